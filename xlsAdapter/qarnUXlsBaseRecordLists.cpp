#include "xlsAdapter/qarnUXlsBaseRecordLists.h"

#include <algorithm>
#include <climits>
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsSortedSearch.h"

// ---------------------------------------------------------------------------------------------
// TBaseRecordList
// ---------------------------------------------------------------------------------------------
std::unique_ptr<TBaseRecord> TRecordListCore::Checked(std::unique_ptr<TBaseRecord> aRecord) const {
    if (aRecord && !Accepts(*aRecord)) throw EInvalidCast(u"Invalid class typecast");
    return aRecord;
}

void TBaseRecordList::Notify(TBaseRecord* Item, TListNotification Action) {
    if (Action == lnAdded) FTotalSize += Item->TotalSize();
    else FTotalSize -= Item->TotalSize();
}

void TRecordListCore::CopyFrom(const TRecordListCore* aList) {
    if (!aList) return;
    const int N = aList->Count();   // copying a list into itself copies what it held before
    for (int I = 0; I < N; ++I) {
        std::unique_ptr<TBaseRecord> Copy = TBaseRecord::CopyTo(aList->Items(I));
        if (Copy) Add(std::move(Copy));
    }
}

int64_t TRecordListCore::GetTotalSize() const {
    int64_t Sum = 0;
    for (const auto& Item : FList)
        if (Item) Sum += Item->TotalSize();
    return Sum;
}

void TRecordListCore::SaveToStream(TOle2File& DataStream) const {
    for (const auto& Item : FList)
        if (Item) Item->SaveToStream(DataStream);
}

// ---------------------------------------------------------------------------------------------
// TBaseRowColRecordList
// ---------------------------------------------------------------------------------------------
namespace {

// Column order; empty elements go last.
bool ColumnBefore(const std::unique_ptr<TBaseRecord>& A, const std::unique_ptr<TBaseRecord>& B) {
    if (!A || !B) return A && !B;
    return static_cast<const TBaseRowColRecord*>(A.get())->Column() <
           static_cast<const TBaseRowColRecord*>(B.get())->Column();
}

bool InRange(const TBaseRowColRecord& R, const TXlsCellRange& CellRange) {
    return R.Row() >= CellRange.Top && R.Row() <= CellRange.Bottom && R.Column() >= CellRange.Left &&
           R.Column() <= CellRange.Right;
}

}  // namespace

void TBaseRowColRecordList::Sort() {
    // Rows are usually read in column order already: checking is cheaper than a stable sort.
    if (!std::is_sorted(FList.begin(), FList.end(), ColumnBefore)) std::stable_sort(FList.begin(), FList.end(), ColumnBefore);
    FList.SetTag(true);
}

bool TBaseRowColRecordList::Find(int aItem, int& Index, int Guess) {
    if (!FList.Tag()) Sort();
    // Empty elements sort last.
    const auto ColumnAt = [this](int I) {
        const TBaseRecord* R = I < Count() ? FList[static_cast<size_t>(I)].get() : nullptr;
        return R ? int(static_cast<const TBaseRowColRecord*>(R)->Column()) : INT_MAX;
    };
    // Where a search would end, when the records around H say so: the first record at or right of
    // aItem (the first of several in one column, in damaged files).
    const auto EndsAt = [&](int H) { return H >= 0 && H <= Count() && (H == 0 || ColumnAt(H - 1) < aItem) && aItem <= ColumnAt(H); };
    // A row filled from its first column holds column C at position C.
    if (EndsAt(Guess)) Index = Guess;
    else if (EndsAt(Guess + 1)) Index = Guess + 1;
    else if (EndsAt(aItem)) Index = aItem;
    else FindSorted(FList.begin(), FList.end(),
                    [aItem](const std::unique_ptr<TBaseRecord>& R) {
                        return R ? static_cast<const TBaseRowColRecord*>(R.get())->Column() - aItem : 1;
                    },
                    Index);
    return ColumnAt(Index) == aItem;
}

void TBaseRowColRecordList::ArrangeCopyRowsAndCols(int RowOffset, int ColOffset) {
    for (int I = 0; I < Count(); ++I)
        if (TBaseRowColRecord* R = Items(I)) R->ArrangeCopyRowsAndCols(RowOffset, ColOffset);
}

void TBaseRowColRecordList::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                                     const TSheetInfo& SheetInfo) {
    for (int I = 0; I < Count(); ++I)
        if (TBaseRowColRecord* R = Items(I)) R->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
}

void TBaseRowColRecordList::SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const {
    for (int I = 0; I < Count(); ++I) {
        const TBaseRowColRecord* R = Items(I);
        if (R && InRange(*R, CellRange)) R->SaveToStream(DataStream);
    }
}

int64_t TBaseRowColRecordList::TotalRangeSize(const TXlsCellRange& CellRange, bool NeedsRecalc) const {
    int64_t Result = 0;
    for (int I = 0; I < Count(); ++I) {
        TBaseRowColRecord* R = Items(I);
        if (R && InRange(*R, CellRange)) Result += R->FixTotalSize(NeedsRecalc);
    }
    return Result;
}

// ---------------------------------------------------------------------------------------------
// TCellRecordList
// ---------------------------------------------------------------------------------------------
namespace {
constexpr TXlsCellRange WholeSheet{0, 0, 255, 65535};
}  // namespace

int64_t TCellRecordList::JoinWalk(TOle2File* DataStream, const TXlsCellRange& CellRange, bool NeedsRecalc) const {
    const int N = Count();
    if (N == 0) return 0;
    const TCellRecord* First = Items(0);
    if (!First || First->Row() < CellRange.Top || First->Row() > CellRange.Bottom) return 0;

    auto At = [&](int I) -> TCellRecord* { return I < N ? Items(I) : nullptr; };
    auto Joins = [&](int I) { return At(I + 1) && At(I)->CanJoinNext(At(I + 1), CellRange.Right); };
    int64_t Result = 0;
    for (int I = 0; I < N; ++I) {
        TCellRecord* R = Items(I);
        if (!R || R->Column() < CellRange.Left || R->Column() > CellRange.Right) continue;
        if (!Joins(I)) {
            if (DataStream) R->SaveToStream(*DataStream);
            else Result += R->FixTotalSize(NeedsRecalc);
            continue;
        }
        // A run: this cell, the following cells that join their next one, and the first that does not.
        int Last = I + 1;
        int64_t Joined = R->TotalSizeFirst();
        while (Joins(Last)) Joined += At(Last++)->TotalSizeMid();
        Joined += At(Last)->TotalSizeLast();
        if (DataStream) {
            R->SaveFirstMul(*DataStream, static_cast<int>(Joined));
            for (int J = I + 1; J < Last; ++J) At(J)->SaveMidMul(*DataStream);
            At(Last)->SaveLastMul(*DataStream);
        }
        Result += Joined;
        I = Last;
    }
    return Result;
}

void TCellRecordList::SaveToStream(TOle2File& DataStream) const { SaveRangeToStream(DataStream, WholeSheet); }

void TCellRecordList::SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const {
    JoinWalk(&DataStream, CellRange, false);
}

int64_t TCellRecordList::TotalRangeSize(const TXlsCellRange& CellRange, bool NeedsRecalc) const {
    return JoinWalk(nullptr, CellRange, NeedsRecalc);
}

int64_t TCellRecordList::FixTotalSize(bool NeedsRecalc) const { return TotalRangeSize(WholeSheet, NeedsRecalc); }

int64_t TCellRecordList::GetTotalSize() const { return FixTotalSize(false); }
