#include "host/rtl/Lists.h"
#include <utility>

namespace {

// The runtime's quicksort over [L, R]. The inner scans stop at the ends of the range, so a
// comparison that is not a consistent order cannot run them off the list.
void QuickSort(std::vector<void*>& A, int L, int R, const TListSortCompare& Compare) {
    int I;
    do {
        I = L;
        int J = R;
        void* P = A[static_cast<size_t>((L + R) >> 1)];
        do {
            while (I < R && Compare(A[static_cast<size_t>(I)], P) < 0) ++I;
            while (J > L && Compare(A[static_cast<size_t>(J)], P) > 0) --J;
            if (I <= J) {
                if (I != J) std::swap(A[static_cast<size_t>(I)], A[static_cast<size_t>(J)]);
                ++I;
                --J;
            }
        } while (I <= J);
        if (L < J) QuickSort(A, L, J, Compare);
        L = I;
    } while (I < R);
}

}  // namespace

TList::~TList() { Clear(); }

void TList::Error(const char16_t* Msg, int Data) { throw EListError(Msg, {Data}); }

int TList::Add(void* Item) {
    int Result = FCount;
    if (FCount == Capacity()) Grow();
    FList[static_cast<size_t>(FCount)] = Item;
    ++FCount;
    if (Item) Notify(Item, lnAdded);
    return Result;
}

void TList::Insert(int Index, void* Item) {
    if (Index < 0 || Index > FCount) Error(u"List index out of bounds (%d)", Index);
    if (FCount == Capacity()) Grow();
    for (int I = FCount; I > Index; --I) FList[static_cast<size_t>(I)] = FList[static_cast<size_t>(I - 1)];
    FList[static_cast<size_t>(Index)] = Item;
    ++FCount;
    if (Item) Notify(Item, lnAdded);
}

void TList::Delete(int Index) {
    if (Index < 0 || Index >= FCount) Error(u"List index out of bounds (%d)", Index);
    void* Temp = FList[static_cast<size_t>(Index)];
    --FCount;
    for (int I = Index; I < FCount; ++I) FList[static_cast<size_t>(I)] = FList[static_cast<size_t>(I + 1)];
    FList[static_cast<size_t>(FCount)] = nullptr;
    if (Temp) Notify(Temp, lnDeleted);
}

int TList::Remove(void* Item) {
    int Result = IndexOf(Item);
    if (Result >= 0) Delete(Result);
    return Result;
}

void* TList::Extract(void* Item) {
    int I = IndexOf(Item);
    if (I < 0) return nullptr;
    FList[static_cast<size_t>(I)] = nullptr;   // so that Delete sends no deletion notice
    Delete(I);
    if (Item) Notify(Item, lnExtracted);
    return Item;
}

int TList::IndexOf(void* Item) const {
    for (int I = 0; I < FCount; ++I)
        if (FList[static_cast<size_t>(I)] == Item) return I;
    return -1;
}

void TList::Exchange(int Index1, int Index2) {
    if (Index1 < 0 || Index1 >= FCount) Error(u"List index out of bounds (%d)", Index1);
    if (Index2 < 0 || Index2 >= FCount) Error(u"List index out of bounds (%d)", Index2);
    std::swap(FList[static_cast<size_t>(Index1)], FList[static_cast<size_t>(Index2)]);
}

void TList::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    if (NewIndex < 0 || NewIndex >= FCount) Error(u"List index out of bounds (%d)", NewIndex);
    void* Item = Items(CurIndex);
    FList[static_cast<size_t>(CurIndex)] = nullptr;
    Delete(CurIndex);
    Insert(NewIndex, nullptr);
    FList[static_cast<size_t>(NewIndex)] = Item;
}

void TList::Pack() {
    for (int I = FCount - 1; I >= 0; --I)
        if (!FList[static_cast<size_t>(I)]) Delete(I);
}

void TList::Clear() {
    SetCount(0);
    SetCapacity(0);
}

void TList::Sort(const TListSortCompare& Compare) {
    if (FCount > 1) QuickSort(FList, 0, FCount - 1, Compare);
}

void TList::SetCount(int NewCount) {
    if (NewCount < 0) Error(u"List count out of bounds (%d)", NewCount);
    if (NewCount > Capacity()) SetCapacity(NewCount);
    if (NewCount > FCount) {
        for (int I = FCount; I < NewCount; ++I) FList[static_cast<size_t>(I)] = nullptr;
        FCount = NewCount;
    } else {
        for (int I = FCount - 1; I >= NewCount; --I) Delete(I);
    }
}

void TList::SetCapacity(int NewCapacity) {
    if (NewCapacity < FCount) Error(u"List capacity out of bounds (%d)", NewCapacity);
    FList.resize(static_cast<size_t>(NewCapacity), nullptr);
}

void* TList::Items(int Index) const {
    if (Index < 0 || Index >= FCount) Error(u"List index out of bounds (%d)", Index);
    return FList[static_cast<size_t>(Index)];
}

void TList::SetItems(int Index, void* Item) {
    if (Index < 0 || Index >= FCount) Error(u"List index out of bounds (%d)", Index);
    void* Temp = FList[static_cast<size_t>(Index)];
    if (Item == Temp) return;
    FList[static_cast<size_t>(Index)] = Item;
    if (Temp) Notify(Temp, lnDeleted);
    if (Item) Notify(Item, lnAdded);
}

TList* TList::Expand() {
    if (FCount == Capacity()) Grow();
    return this;
}

void TList::Grow() {
    int Cap = Capacity();
    int Delta = Cap > 64 ? Cap / 4 : Cap > 8 ? 16 : 4;
    SetCapacity(Cap + Delta);
}

TObjectList::~TObjectList() { Clear(); }   // here, while Notify still deletes the objects

void TObjectList::Notify(void* Ptr, TListNotification Action) {
    if (FOwnsObjects && Action == lnDeleted) delete static_cast<TObject*>(Ptr);
    TList::Notify(Ptr, Action);
}

int TObjectList::FindInstanceOf(TClass AClass, bool AExact, int AStartAt) const {
    for (int I = AStartAt < 0 ? 0 : AStartAt; I < Count(); ++I) {
        TObject* O = Items(I);
        if (!O) continue;
        if (AExact ? O->ClassType() == AClass : O->InheritsFrom(AClass)) return I;
    }
    return -1;
}
