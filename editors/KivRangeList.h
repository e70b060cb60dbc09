#pragma once
// A list of integers written as numbers and ranges ("1-3,5;7-8"), as an etRange edit holds it.
#include "host/rtl/Lists.h"

class TKivEdit;

class TRangeList : public TList {
public:
    TRangeList() = default;
    int GetInteger(int Index) const { return int(reinterpret_cast<intptr_t>(Items(Index))); }
    void SetInteger(int Index, int Value) { SetItems(Index, reinterpret_cast<void*>(intptr_t(Value))); }
    // Appends Value unless it is in the list already.
    void Add(int Value);
    void AddMultiple(int Value, int Count);
    bool InList(int Value) const;
    // Every item, in decimal, to the debugger output.
    void Show() const;
    // Clears the list and fills it from a range text; true when every part converted.
    bool StrToList(const String& Text);
    // The list sorted and written as runs of consecutive integers; empty for an empty list.
    String ToRangeStr();

private:
    bool AddRangeText(const String& Part);
};
