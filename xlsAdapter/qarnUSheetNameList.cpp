// The index of sheet names.
#include "xlsAdapter/qarnUSheetNameList.h"

#include "xlsAdapter/qarnXlsMessages.h"
#include "xlsAdapter/qarnUXlsSortedSearch.h"

namespace {

// Length first, then code unit by code unit.
int CompareNames(const String& A, const String& B) {
    if (A.size() != B.size()) return A.size() < B.size() ? -1 : 1;
    const int C = A.compare(B);
    return C < 0 ? -1 : (C > 0 ? 1 : 0);
}

[[noreturn]] void RaiseMissingName() { throw Exception(ErrLogicalError); }

}  // namespace

String TWideContainer::FullName() const { return n == 0 ? S : S + IntToStr(n); }

const TWideContainer& TSheetNameList::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (%d)", {Index});
    return *FList[Index];
}

template <class Key>
bool TSheetNameList::Search(const String& S, int& Index, Key KeyOf) const {
    return FindSorted(FList.begin(), FList.end(), [&](const auto& E) { return CompareNames(KeyOf(*E), S); }, Index);
}

bool TSheetNameList::FindRootString(const String& S, int& Index) const {
    return Search(S, Index, [](const TWideContainer& E) -> const String& { return E.S; });
}

bool TSheetNameList::FindFullString(const String& S, int& Index) const {
    return Search(S, Index, [](const TWideContainer& E) { return E.FullName(); });
}

void TSheetNameList::Add(const String& Name) {
    int Index;
    if (FindFullString(Name, Index)) throw Exception(ErrSheetNameExists, {Name});
    FList.insert(FList.begin() + Index, std::make_unique<TWideContainer>(TWideContainer{Name, 0}));
}

String TSheetNameList::AddUniqueName(const String& Name) {
    int32_t k = 0;
    int Index;
    if (FindRootString(Name, Index)) {
        k = FList[Index]->n + 1;
        while (FindFullString(Name + IntToStr(k), Index)) ++k;
    } else if (FindFullString(Name, Index)) {
        // The root search missed a name that is there already: number it like any other.
        k = 1;
        while (FindFullString(Name + IntToStr(k), Index)) ++k;
    }
    auto Entry = std::make_unique<TWideContainer>(TWideContainer{Name, k});
    String Result = Entry->FullName();
    FList.insert(FList.begin() + Index, std::move(Entry));
    return Result;
}

void TSheetNameList::DeleteSheet(const String& SheetName) {
    int Index;
    if (!FindFullString(SheetName, Index)) RaiseMissingName();
    FList.erase(FList.begin() + Index);
}

void TSheetNameList::Rename(const String& OldName, const String& NewName) {
    if (OldName == NewName) return;
    int Index;
    if (FindFullString(NewName, Index)) throw Exception(ErrSheetNameExists, {NewName});
    if (!FindFullString(OldName, Index)) RaiseMissingName();
    FList.erase(FList.begin() + Index);
    Add(NewName);
}

String TSheetNameList::MakeValidSheetName(const String& Name) {
    String Result = Name.substr(0, 31);
    for (char16_t& C : Result) {
        switch (C) {
            case u'/':
            case u'\\':
            case u'?':
            case u'[':
            case u']':
            case u'*':
                C = u'_';
                break;
            case u':':
                C = u'.';
                break;
            default:
                break;
        }
    }
    return Result;
}
