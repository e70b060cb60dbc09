#include "host/rtl/StringList.h"
#include <utility>
#include "host/rtl/Strings.h"

// ---------------------------------------------------------------------------------------------
// TStrings

void TStrings::Error(const char16_t* Msg, int Data) { throw EStringListError(Msg, {Data}); }

int TStrings::Add(const String& S) {
    int Result = GetCount();
    Insert(Result, S);
    return Result;
}

int TStrings::AddObject(const String& S, TObject* AObject) {
    int Result = Add(S);
    PutObject(Result, AObject);
    return Result;
}

int TStrings::AddPair(const String& Name, const String& Value) {
    return Add(Name + String(1, FNameValueSeparator) + Value);
}

void TStrings::AddStrings(TStrings* Strings) {
    BeginUpdate();
    try {
        for (int I = 0; I < Strings->Count(); ++I) AddObject(Strings->Get(I), Strings->GetObject(I));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Assign(TPersistent* Source) {
    auto* Src = dynamic_cast<TStrings*>(Source);
    if (!Src) {
        TPersistent::Assign(Source);
        return;
    }
    if (Src == this) return;
    BeginUpdate();
    try {
        Clear();
        FDelimiter = Src->FDelimiter;
        FQuoteChar = Src->FQuoteChar;
        FNameValueSeparator = Src->FNameValueSeparator;
        FStrictDelimiter = Src->FStrictDelimiter;
        FLineBreak = Src->FLineBreak;
        AddStrings(Src);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::BeginUpdate() {
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate() {
    if (FUpdateCount <= 0) return;
    --FUpdateCount;
    if (FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::InsertObject(int Index, const String& S, TObject* AObject) {
    Insert(Index, S);
    PutObject(Index, AObject);
}

void TStrings::Exchange(int Index1, int Index2) {
    BeginUpdate();
    try {
        String TempString = Get(Index1);
        TObject* TempObject = GetObject(Index1);
        Put(Index1, Get(Index2));
        PutObject(Index1, GetObject(Index2));
        Put(Index2, TempString);
        PutObject(Index2, TempObject);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    BeginUpdate();
    try {
        String TempString = Get(CurIndex);
        // Checked before anything moves, so that a bad target loses no string.
        if (NewIndex < 0 || NewIndex >= GetCount()) Error(u"List index out of bounds (%d)", NewIndex);
        TObject* TempObject = GetObject(CurIndex);
        PutObject(CurIndex, nullptr);   // an owning list must not delete it on the way
        Delete(CurIndex);
        InsertObject(NewIndex, TempString, TempObject);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

bool TStrings::Equals(TStrings* Strings) const {
    if (!Strings || Strings->Count() != Count()) return false;
    for (int I = 0; I < Count(); ++I)
        if (Get(I) != Strings->Get(I)) return false;
    return true;
}

int TStrings::IndexOf(const String& S) const {
    for (int I = 0; I < GetCount(); ++I)
        if (CompareStrings(Get(I), S) == 0) return I;
    return -1;
}

int TStrings::IndexOfName(const String& Name) const {
    for (int I = 0; I < GetCount(); ++I) {
        String S = Get(I);
        size_t P = S.find(FNameValueSeparator);
        if (P != String::npos && CompareStrings(S.substr(0, P), Name) == 0) return I;
    }
    return -1;
}

int TStrings::IndexOfObject(TObject* AObject) const {
    for (int I = 0; I < GetCount(); ++I)
        if (GetObject(I) == AObject) return I;
    return -1;
}

String TStrings::Names(int Index) const {
    String S = Get(Index);
    size_t P = S.find(FNameValueSeparator);
    return P == String::npos ? String() : S.substr(0, P);
}

String TStrings::Values(const String& Name) const {
    int I = IndexOfName(Name);
    return I >= 0 ? ValueFromIndex(I) : String();
}

void TStrings::SetValues(const String& Name, const String& Value) {
    int I = IndexOfName(Name);
    if (!Value.empty()) {
        if (I < 0) I = Add(String());
        Put(I, Name + String(1, FNameValueSeparator) + Value);
    } else if (I >= 0) {
        Delete(I);
    }
}

String TStrings::ValueFromIndex(int Index) const {
    if (Index < 0) return String();
    String S = Get(Index);
    size_t P = S.find(FNameValueSeparator);
    return P == String::npos ? String() : S.substr(P + 1);
}

void TStrings::SetValueFromIndex(int Index, const String& Value) {
    if (!Value.empty()) {
        if (Index < 0) Index = Add(String());
        Put(Index, Names(Index) + String(1, FNameValueSeparator) + Value);
    } else if (Index >= 0) {
        Delete(Index);
    }
}

void TStrings::Put(int Index, const String& S) {
    TObject* TempObject = GetObject(Index);
    BeginUpdate();
    try {
        PutObject(Index, nullptr);
        Delete(Index);
        InsertObject(Index, S, TempObject);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

int TStrings::CompareStrings(const String& S1, const String& S2) const { return AnsiCompareText(S1, S2); }

// ---------------------------------------------------------------------------------------------
// TStringList

TStringList::~TStringList() {
    OnChange = nullptr;
    OnChanging = nullptr;
    if (FOwnsObjects)
        for (TStringItem& Item : FList) delete Item.FObject;
}

void TStringList::CheckIndex(int Index) const {
    if (Index < 0 || Index >= GetCount()) Error(u"List index out of bounds (%d)", Index);
}

int TStringList::Add(const String& S) { return AddObject(S, nullptr); }

int TStringList::AddObject(const String& S, TObject* AObject) {
    int Result;
    if (!FSorted) {
        Result = GetCount();
    } else if (Find(S, Result)) {
        if (FDuplicates == dupIgnore) return Result;
        if (FDuplicates == dupError) Error(u"String list does not allow duplicates", 0);
    }
    InsertItem(Result, S, AObject);
    return Result;
}

void TStringList::Clear() {
    if (FList.empty()) return;
    Changing();
    std::vector<TStringItem> Old;
    Old.swap(FList);
    if (FOwnsObjects)
        for (TStringItem& Item : Old) delete Item.FObject;
    Changed();
}

void TStringList::Delete(int Index) {
    CheckIndex(Index);
    Changing();
    TObject* Obj = FOwnsObjects ? FList[static_cast<size_t>(Index)].FObject : nullptr;
    FList.erase(FList.begin() + Index);
    delete Obj;
    Changed();
}

void TStringList::Exchange(int Index1, int Index2) {
    CheckIndex(Index1);
    CheckIndex(Index2);
    Changing();
    ExchangeItems(Index1, Index2);
    Changed();
}

void TStringList::ExchangeItems(int Index1, int Index2) {
    std::swap(FList[static_cast<size_t>(Index1)], FList[static_cast<size_t>(Index2)]);
}

void TStringList::Insert(int Index, const String& S) { InsertObject(Index, S, nullptr); }

void TStringList::InsertObject(int Index, const String& S, TObject* AObject) {
    if (FSorted) Error(u"Operation not allowed on sorted list", 0);
    if (Index < 0 || Index > GetCount()) Error(u"List index out of bounds (%d)", Index);
    InsertItem(Index, S, AObject);
}

void TStringList::InsertItem(int Index, const String& S, TObject* AObject) {
    Changing();
    FList.insert(FList.begin() + Index, TStringItem{S, AObject});
    Changed();
}

int TStringList::IndexOf(const String& S) const {
    if (!FSorted) return TStrings::IndexOf(S);
    int Result;
    return Find(S, Result) ? Result : -1;
}

bool TStringList::Find(const String& S, int& Index) const {
    bool Result = false;
    int L = 0, H = GetCount() - 1;
    while (L <= H) {
        int I = (L + H) >> 1;
        int C = CompareStrings(FList[static_cast<size_t>(I)].FString, S);
        if (C < 0) {
            L = I + 1;
        } else {
            H = I - 1;
            if (C == 0) {
                Result = true;
                if (FDuplicates != dupAccept) L = I;
            }
        }
    }
    Index = L;
    return Result;
}

void TStringList::Sort() {
    CustomSort([](TStringList* List, int Index1, int Index2) {
        return List->CompareStrings(List->FList[static_cast<size_t>(Index1)].FString,
                                    List->FList[static_cast<size_t>(Index2)].FString);
    });
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
    if (FSorted || GetCount() <= 1) return;
    Changing();
    QuickSort(0, GetCount() - 1, Compare);
    Changed();
}

// The runtime's quicksort by index, following the pivot as items move. The inner scans stop at
// the ends of the range, so a comparison that is not a consistent order cannot run them off.
void TStringList::QuickSort(int L, int R, const TStringListSortCompare& Compare) {
    int I;
    do {
        I = L;
        int J = R;
        int P = (L + R) >> 1;
        do {
            while (I < R && Compare(this, I, P) < 0) ++I;
            while (J > L && Compare(this, J, P) > 0) --J;
            if (I <= J) {
                if (I != J) ExchangeItems(I, J);
                if (P == I) P = J;
                else if (P == J) P = I;
                ++I;
                --J;
            }
        } while (I <= J);
        if (L < J) QuickSort(L, J, Compare);
        L = I;
    } while (I < R);
}

void TStringList::SetSorted(bool Value) {
    if (FSorted == Value) return;
    if (Value) Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
    if (FCaseSensitive == Value) return;
    FCaseSensitive = Value;
    if (FSorted) {
        FSorted = false;
        SetSorted(true);
    }
}

void TStringList::SetCapacity(int NewCapacity) {
    if (NewCapacity < GetCount()) Error(u"List capacity out of bounds (%d)", NewCapacity);
    FList.reserve(static_cast<size_t>(NewCapacity));
}

String TStringList::Get(int Index) const {
    CheckIndex(Index);
    return FList[static_cast<size_t>(Index)].FString;
}

TObject* TStringList::GetObject(int Index) const {
    CheckIndex(Index);
    return FList[static_cast<size_t>(Index)].FObject;
}

void TStringList::Put(int Index, const String& S) {
    if (FSorted) Error(u"Operation not allowed on sorted list", 0);
    CheckIndex(Index);
    Changing();
    FList[static_cast<size_t>(Index)].FString = S;
    Changed();
}

void TStringList::PutObject(int Index, TObject* AObject) {
    CheckIndex(Index);
    Changing();
    FList[static_cast<size_t>(Index)].FObject = AObject;
    Changed();
}

void TStringList::SetUpdateState(bool Updating) {
    if (Updating) Changing();
    else Changed();
}

int TStringList::CompareStrings(const String& S1, const String& S2) const {
    return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

void TStringList::Changed() {
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
    if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}
