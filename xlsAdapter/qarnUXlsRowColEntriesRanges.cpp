// The range list of a worksheet.
#include "xlsAdapter/qarnUXlsRowColEntriesRanges.h"

void TRangeList::CopyFrom(const TRangeList& aRangeList) {
    const int N = aRangeList.Count();
    for (int I = 0; I < N; ++I)
        if (auto Copy = TRangeEntry::CopyTo(aRangeList.Items(I))) Add(std::move(Copy));
}

void TRangeList::SaveToStream(TOle2File& DataStream) const {
    for (int I = 0; I < Count(); ++I)
        if (const TRangeEntry* E = Items(I)) E->SaveToStream(DataStream);
}

void TRangeList::SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const {
    for (int I = 0; I < Count(); ++I)
        if (const TRangeEntry* E = Items(I)) E->SaveRangeToStream(DataStream, CellRange);
}

int64_t TRangeList::TotalSize() const {
    int64_t Result = 0;
    for (int I = 0; I < Count(); ++I)
        if (const TRangeEntry* E = Items(I)) Result += E->TotalSize();
    return Result;
}

int64_t TRangeList::TotalRangeSize(const TXlsCellRange& CellRange) const {
    int64_t Result = 0;
    for (int I = 0; I < Count(); ++I)
        if (const TRangeEntry* E = Items(I)) Result += E->TotalRangeSize(CellRange);
    return Result;
}

void TRangeList::InsertAndCopyRowsOrCols(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo,
                                         bool UseCols) {
    for (int I = 0; I < Count(); ++I)
        if (TRangeEntry* E = Items(I)) E->InsertAndCopyRowsOrCols(FirstRow, LastRow, DestRow, aCount, SheetInfo, UseCols);
}

void TRangeList::DeleteRowsOrCols(int aRow, int aCount, const TSheetInfo& SheetInfo, bool UseCols) {
    for (int I = 0; I < Count(); ++I)
        if (TRangeEntry* E = Items(I)) E->DeleteRowsOrCols(aRow, aCount, SheetInfo, UseCols);
}
