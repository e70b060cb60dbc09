#pragma once
// Where a typed edit keeps its text and lookup history between runs, and the history itself.
#include <memory>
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

// The lookup list's entries that persist: display texts and the values they stand for.
class TLookupHistory : public TPersistent {
public:
    TLookupHistory() : DisplayList(std::make_unique<TStringList>()), ValueList(std::make_unique<TStringList>()) {}
    bool Enabled = false;
    bool History = false;
    std::unique_ptr<TStringList> DisplayList;
    std::unique_ptr<TStringList> ValueList;
};
