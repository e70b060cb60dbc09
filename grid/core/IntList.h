#pragma once
// A list of 32-bit integers that knows the cell it belongs to and reports its changes with that
// cell, and the list of sort keys (a column with a direction bit) built on it.
#include <functional>
#include <vector>
#include "host/rtl/ClassesBase.h"
#include "host/rtl/Exceptions.h"

using TImageChangeEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;

class TIntList : public TObject {
public:
    TIntList(int ACol, int ARow) : FCol(ACol), FRow(ARow) {}

    int Count() const { return int(FItems.size()); }
    int Col() const { return FCol; }
    int Row() const { return FRow; }

    void Add(int Value);                // notifies
    void Insert(int Index, int Value);  // does not notify; Index = Count appends
    void Delete(int Index);             // notifies
    void DeleteValue(int Value);        // notifies when a value was removed
    bool HasValue(int Value) const;
    int IndexOf(int Value) const;
    int GetInteger(int Index) const;
    void SetInteger(int Index, int Value);   // notifies
    int operator[](int Index) const { return GetInteger(Index); }
    void Clear() { FItems.clear(); }    // does not notify
    const std::vector<int>& Items() const { return FItems; }

    // Comma-separated decimal text. Writing splits as a comma text does (commas and blanks
    // separate, quotes group), clears the list and adds each item strictly converted; a bad item
    // raises EConvertError and leaves the items before it in the list.
    String StrValue() const;
    void SetStrValue(const String& Value);

    TImageChangeEvent OnChange;

protected:
    void Changed();
    void CheckIndex(int Index, int Limit) const;
    std::vector<int> FItems;
    int FCol;
    int FRow;
};

// Entries are sort keys: bits 0-30 the column, bit 31 set for descending.
class TSortIndexList : public TIntList {
public:
    TSortIndexList(int ACol = 0, int ARow = 0) : TIntList(ACol, ARow) {}

    void AddIndex(int ColumnIndex, bool Ascending);
    int FindIndex(int ColumnIndex) const;
    void ToggleIndex(int ColumnIndex);
    int GetSortColumns(int i) const;
    void SetSortColumns(int i, int Value);
    bool GetSortDirections(int i) const;   // true: ascending
    void SetSortDirections(int i, bool Value);

    // "u" or "d" plus the column's low 16 bits, joined by ";".
    String SaveToString() const;
    // Refills from that form; never raises (see the .cpp for the reading rules).
    void LoadFromString(const String& S);
};
