#pragma once
// Where a typed edit keeps its text and lookup history between runs, and the history itself.
#include <memory>
#include <vector>
#include "host/vcl/Graphics.h"
#include "host/rtl/Classes.h"
#include "host/rtl/StringList.h"

enum TPersistenceLocation : uint8_t { plInifile, plRegistry };

class TPersistence : public TPersistent {
public:
    bool Enable = false;
    String Key;       // INI file name, or registry key path
    String Section;   // section (INI) or subkey (registry)
    TPersistenceLocation Location = plInifile;
};

// The lookup list's settings: the display texts searched while typing and the values they stand
// for, and how the search runs.
class TLookupSettings : public TPersistent {
public:
    TLookupSettings() : DisplayList(std::make_unique<TStringList>()), ValueList(std::make_unique<TStringList>()) {}
    void AddPair(const String& Display, const String& Value) {
        DisplayList->Add(Display);
        ValueList->Add(Value);
    }
    void Assign(TPersistent* Source) override;
    int NumChars() const { return FNumChars; }
    void SetNumChars(int Value) {
        if (Value > 0) FNumChars = Value;
    }
    // One row the search found: the text shown and the index of its entry.
    struct TMatch {
        String Text;
        int Index;
    };
    // The rows for the value typed so far (the part after the last separator with Multi), sorted;
    // none while fewer than NumChars characters are typed.
    std::vector<TMatch> Matches(const String& Value, bool FullTextSearch) const;
    // The text an accepted row writes: its value when it has one, else the row as shown.
    String ChosenText(const TMatch& Row) const;
    // The edit's new value once Chosen is accepted after Value.
    String AcceptedValue(const String& Value, const String& Chosen) const;

    std::unique_ptr<TStringList> DisplayList;
    std::unique_ptr<TStringList> ValueList;
    int DisplayCount = 4;
    TColor Color = clWindow;
    bool Enabled = false;
    bool CaseSensitive = false;
    bool History = false;
    bool Multi = false;
    Char Separator = u';';
    bool AcceptOnTab = false;
    bool ShowValue = false;

private:
    int FNumChars = 2;
};
using TLookupHistory = TLookupSettings;
