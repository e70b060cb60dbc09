#pragma once
// The index of a workbook's sheet names, kept next to its BOUNDSHEET records: refuses duplicate
// names, invents unique names for inserted sheets by appending a number to a base name, and
// turns any text into a legal sheet name.
//
// Names are ordered by length first, then by their 16-bit code units; the comparison is
// case-sensitive, so names that differ only in case are different names.
#include <cstdint>
#include <memory>
#include <vector>
#include "host/rtl/SysUtils.h"

// One name: its root S and the number n appended to it (none when 0).
struct TWideContainer {
    String S;
    int32_t n = 0;
    String FullName() const;
};

class TSheetNameList {
public:
    TSheetNameList() = default;
    virtual ~TSheetNameList() = default;
    TSheetNameList(const TSheetNameList&) = delete;
    TSheetNameList& operator=(const TSheetNameList&) = delete;

    int Count() const { return static_cast<int>(FList.size()); }
    const TWideContainer& Items(int Index) const;
    void Clear() { FList.clear(); }

    // Bisection over the full names (or the roots): true when a probe compared equal; Index is
    // the final lower bound, the first equal entry or the insertion position.
    virtual bool FindRootString(const String& S, int& Index) const;
    virtual bool FindFullString(const String& S, int& Index) const;

    // Fails with "Sheet name already exists: %s" for a name the list holds.
    void Add(const String& Name);
    // Registers and returns a unique name made from Name and a number.
    String AddUniqueName(const String& Name);
    // A name the list does not hold fails; the list is unchanged then.
    void DeleteSheet(const String& SheetName);
    // Nothing when the names are equal; a new name another sheet has fails with "Sheet name
    // already exists: %s", an old name the list does not hold fails; the list is unchanged then.
    void Rename(const String& OldName, const String& NewName);

    // The first 31 characters with / \ ? [ ] * replaced by _ and : by .
    static String MakeValidSheetName(const String& Name);

private:
    template <class Key>
    bool Search(const String& S, int& Index, Key KeyOf) const;

    std::vector<std::unique_ptr<TWideContainer>> FList;
};
