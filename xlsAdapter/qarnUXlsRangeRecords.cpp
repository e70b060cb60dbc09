// Range groups and merged cells.
#include "xlsAdapter/qarnUXlsRangeRecords.h"

#include <algorithm>
#include <climits>
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsBaseRecordsChecks.h"

namespace {

constexpr int MaxRow = 65535;
constexpr int MaxCol = 255;
constexpr int RangeSize = 8;

bool Inside(const TExcelRange& R, const TXlsCellRange& Range) {
    return R.R1 >= Range.Top && R.R2 <= Range.Bottom && R.C1 >= Range.Left && R.C2 <= Range.Right;
}

// A position no row or column reaches: the dimension is left alone.
constexpr int Untouched = INT_MAX;

}  // namespace

// ---------------------------------------------------------------------------------------------
// TRangeValuesList
// ---------------------------------------------------------------------------------------------
TRangeValuesList::TRangeValuesList(int aMaxRangesPerRecord, int aOtherDataLen)
    : FMaxRangesPerRecord(std::max(aMaxRangesPerRecord, 1)), FOtherDataLen(aOtherDataLen) {}

const TExcelRange& TRangeValuesList::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (%d)", {Index});
    return FRanges[Index];
}

void TRangeValuesList::Delete(int Index) {
    Items(Index);
    FRanges.erase(FRanges.begin() + Index);
}

void TRangeValuesList::Load(const TBaseRecord* aRecord, int aPos) {
    uint8_t Buf[RangeSize];
    ReadRecordData(aRecord, aPos, 2, Buf);
    const int N = GetWord(Buf, 0);
    if (!ChainHoldsBytes(aRecord, aPos, int64_t(N) * RangeSize)) throw Exception(ErrReadingRecord);
    FRanges.reserve(FRanges.size() + N);
    for (int I = 0; I < N; ++I) {
        ReadRecordData(aRecord, aPos, RangeSize, Buf);
        FRanges.push_back(TExcelRange{GetWord(Buf, 0), GetWord(Buf, 2), GetWord(Buf, 4), GetWord(Buf, 6)});
    }
}

int TRangeValuesList::RepeatCountR(int aCount) const {
    return aCount <= 0 ? 1 : (aCount - 1) / FMaxRangesPerRecord + 1;
}

int TRangeValuesList::RecordSizeR(int Line, int aCount) const {
    const int Records = RepeatCountR(aCount);
    const int InLine = Line < Records - 1 ? FMaxRangesPerRecord : std::max(aCount - Line * FMaxRangesPerRecord, 0);
    return FOtherDataLen + 2 + RangeSize * InLine;
}

int64_t TRangeValuesList::TotalSizeR(int aCount) const {
    return int64_t(RepeatCountR(aCount)) * (FOtherDataLen + 6) + int64_t(RangeSize) * std::max(aCount, 0);
}

void TRangeValuesList::WriteLine(TOle2File& DataStream, int Line, const std::vector<TExcelRange>& Ranges) const {
    const int N = static_cast<int>(Ranges.size());
    const int First = Line * FMaxRangesPerRecord;
    const int InLine = std::clamp(N - First, 0, FMaxRangesPerRecord);
    DataStream.Write16(static_cast<Word>(InLine));
    for (int I = First; I < First + InLine; ++I) {
        DataStream.Write16(Ranges[I].R1);
        DataStream.Write16(Ranges[I].R2);
        DataStream.Write16(Ranges[I].C1);
        DataStream.Write16(Ranges[I].C2);
    }
}

void TRangeValuesList::SaveToStreamR(TOle2File& DataStream, int Line) const { WriteLine(DataStream, Line, FRanges); }

int TRangeValuesList::CountRangeRecords(const TXlsCellRange& Range) const {
    return static_cast<int>(std::count_if(FRanges.begin(), FRanges.end(), [&](const TExcelRange& R) { return Inside(R, Range); }));
}

void TRangeValuesList::SaveRangeToStreamR(TOle2File& DataStream, int Line, int aCount, const TXlsCellRange& Range) const {
    std::vector<TExcelRange> Selected;
    Selected.reserve(aCount > 0 ? aCount : 0);
    for (const TExcelRange& R : FRanges)
        if (Inside(R, Range)) Selected.push_back(R);
    WriteLine(DataStream, Line, Selected);
}

void TRangeValuesList::CopyFrom(const TRangeValuesList& RVL) {
    const std::vector<TExcelRange> Source = RVL.FRanges;   // copying a list into itself copies what it held
    FRanges.insert(FRanges.end(), Source.begin(), Source.end());
}

void TRangeValuesList::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount) {
    for (int I = Count() - 1; I >= 0; --I) {
        TExcelRange& R = FRanges[I];
        if (R.R1 >= aRowPos) IncWordClamped(R.R1, aRowCount, MaxRow, aRowPos);
        if (R.R2 >= aRowPos) IncWordClamped(R.R2, aRowCount, MaxRow, R.R1);
        if (R.C1 >= aColPos) IncWordClamped(R.C1, aColCount, MaxCol, aColPos);
        if (R.C2 >= aColPos) IncWordClamped(R.C2, aColCount, MaxCol, R.C1);
    }
}

void TRangeValuesList::CopyRowsExclusive(int FirstRow, int LastRow, int DestRow, int aCount, bool UseCols) {
    const int N = LastRow - FirstRow + 1;
    if (N <= 0 || aCount <= 0) return;
    const int Max = UseCols ? MaxCol : MaxRow;
    const int SourceStart = FirstRow >= DestRow ? FirstRow + aCount * N : FirstRow;
    const int SourceEnd = SourceStart + N - 1;
    std::vector<TExcelRange> Copies;
    for (const TExcelRange& R : FRanges) {
        const int First = UseCols ? R.C1 : R.R1;
        const int Last = UseCols ? R.C2 : R.R2;
        if (First < SourceStart || Last > SourceEnd) continue;
        for (int I = 0; I < aCount; ++I) {
            const int64_t Offset = int64_t(DestRow) + int64_t(I) * N - SourceStart;
            const int64_t NewFirst = First + Offset, NewLast = Last + Offset;
            if (NewFirst < 0) throw Exception(ErrTooManyEntries, {NewFirst, Max});
            if (NewLast > Max) throw Exception(ErrTooManyEntries, {NewLast, Max});
            TExcelRange C = R;
            if (UseCols) {
                C.C1 = static_cast<Word>(NewFirst);
                C.C2 = static_cast<Word>(NewLast);
            } else {
                C.R1 = static_cast<Word>(NewFirst);
                C.R2 = static_cast<Word>(NewLast);
            }
            Copies.push_back(C);
        }
    }
    FRanges.insert(FRanges.end(), Copies.begin(), Copies.end());
}

void TRangeValuesList::DeleteRows(int aRow, int aCount, bool Allow1Cell, bool UseCols) {
    const int64_t End = int64_t(aRow) + aCount;
    for (int I = Count() - 1; I >= 0; --I) {
        const TExcelRange& R = FRanges[I];
        const int First = UseCols ? R.C1 : R.R1;
        const int Last = UseCols ? R.C2 : R.R2;
        const bool OneWide = UseCols ? R.R1 == R.R2 : R.C1 == R.C2;
        if (First >= aRow && (Last < End || (!Allow1Cell && Last == End && OneWide))) FRanges.erase(FRanges.begin() + I);
    }
}

bool TRangeValuesList::ValidNewRange(int R1, int C1, int R2, int C2) {
    if (R1 < 0 || R2 < R1 || R2 > MaxRow || C1 < 0 || C2 < C1 || C2 > MaxCol) return false;
    return !(R1 == R2 && C1 == C2);
}

void TRangeValuesList::PreAddNewRange(int& R1, int& C1, int& R2, int& C2) {
    if (!ValidNewRange(R1, C1, R2, C2)) return;
    for (int I = Count() - 1; I >= 0; --I) {
        const TExcelRange R = FRanges[I];
        if (R.R2 < R1 || R.R1 > R2 || R.C2 < C1 || R.C1 > C2) continue;
        FRanges.erase(FRanges.begin() + I);
        R1 = std::min<int>(R1, R.R1);
        C1 = std::min<int>(C1, R.C1);
        R2 = std::max<int>(R2, R.R2);
        C2 = std::max<int>(C2, R.C2);
    }
}

void TRangeValuesList::AddNewRange(int FirstRow, int FirstCol, int LastRow, int LastCol) {
    if (!ValidNewRange(FirstRow, FirstCol, LastRow, LastCol)) return;
    FRanges.push_back(TExcelRange{static_cast<Word>(FirstRow), static_cast<Word>(LastRow), static_cast<Word>(FirstCol),
                                  static_cast<Word>(LastCol)});
}

// ---------------------------------------------------------------------------------------------
// TRangeEntry
// ---------------------------------------------------------------------------------------------
void TRangeEntry::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo&) {
    FRangeValuesList->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount);
}

void TRangeEntry::InsertAndCopyRowsOrCols(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo&,
                                          bool UseCols) {
    const int Inserted = aCount * (LastRow - FirstRow + 1);
    if (UseCols) FRangeValuesList->ArrangeInsertRowsAndCols(Untouched, 0, DestRow, Inserted);
    else FRangeValuesList->ArrangeInsertRowsAndCols(DestRow, Inserted, Untouched, 0);
}

void TRangeEntry::DeleteRowsOrCols(int aRow, int aCount, const TSheetInfo&, bool UseCols) {
    if (UseCols) FRangeValuesList->ArrangeInsertRowsAndCols(Untouched, 0, aRow, -aCount);
    else FRangeValuesList->ArrangeInsertRowsAndCols(aRow, -aCount, Untouched, 0);
}

// ---------------------------------------------------------------------------------------------
// TMergedCells
// ---------------------------------------------------------------------------------------------
TMergedCells::TMergedCells() { FRangeValuesList = std::make_unique<TRangeValuesList>(513, 0); }

std::unique_ptr<TRangeEntry> TMergedCells::DoCopyTo() const {
    auto Result = std::make_unique<TMergedCells>();
    Result->FRangeValuesList->CopyFrom(*FRangeValuesList);
    return Result;
}

void TMergedCells::LoadFromStream(TOle2File&, TRecordHeader&, std::unique_ptr<TBaseRecord> First) {
    Clear();
    FRangeValuesList->Load(First.get(), 0);
}

void TMergedCells::SaveToStream(TOle2File& DataStream) const {
    const int N = FRangeValuesList->Count();
    if (N == 0) return;
    for (int Line = 0; Line < FRangeValuesList->RepeatCountR(N); ++Line) {
        DataStream.WriteHeader(RecordId, static_cast<Word>(FRangeValuesList->RecordSizeR(Line, N)));
        FRangeValuesList->SaveToStreamR(DataStream, Line);
    }
}

void TMergedCells::SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const {
    const int N = FRangeValuesList->CountRangeRecords(CellRange);
    if (N == 0) return;
    for (int Line = 0; Line < FRangeValuesList->RepeatCountR(N); ++Line) {
        DataStream.WriteHeader(RecordId, static_cast<Word>(FRangeValuesList->RecordSizeR(Line, N)));
        FRangeValuesList->SaveRangeToStreamR(DataStream, Line, N, CellRange);
    }
}

int64_t TMergedCells::TotalSize() const {
    const int N = FRangeValuesList->Count();
    return N == 0 ? 0 : FRangeValuesList->TotalSizeR(N);
}

int64_t TMergedCells::TotalRangeSize(const TXlsCellRange& CellRange) const {
    const int N = FRangeValuesList->CountRangeRecords(CellRange);
    return N == 0 ? 0 : FRangeValuesList->TotalSizeR(N);
}

void TMergedCells::InsertAndCopyRowsOrCols(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo,
                                           bool UseCols) {
    // Moving and copying succeed together or leave the merged ranges as they were.
    TRangeValuesList Before(FRangeValuesList->MaxRangesPerRecord(), FRangeValuesList->OtherDataLen());
    Before.CopyFrom(*FRangeValuesList);
    try {
        TRangeEntry::InsertAndCopyRowsOrCols(FirstRow, LastRow, DestRow, aCount, SheetInfo, UseCols);
        FRangeValuesList->CopyRowsExclusive(FirstRow, LastRow, DestRow, aCount, UseCols);
    } catch (...) {
        FRangeValuesList->Clear();
        FRangeValuesList->CopyFrom(Before);
        throw;
    }
}

void TMergedCells::DeleteRowsOrCols(int aRow, int aCount, const TSheetInfo& SheetInfo, bool UseCols) {
    FRangeValuesList->DeleteRows(aRow, aCount, false, UseCols);
    TRangeEntry::DeleteRowsOrCols(aRow, aCount, SheetInfo, UseCols);
}

bool TMergedCells::CheckCell(int aRow, int aCol, TXlsCellRange& CellBounds) const {
    for (int I = 0; I < FRangeValuesList->Count(); ++I) {
        const TExcelRange& R = FRangeValuesList->Items(I);
        if (aRow >= R.R1 && aRow <= R.R2 && aCol >= R.C1 && aCol <= R.C2) {
            CellBounds = TXlsCellRange{R.C1, R.R1, R.C2, R.R2};
            return true;
        }
    }
    return false;
}

TXlsCellRange TMergedCells::MergedCell(int i) const {
    const TExcelRange& R = FRangeValuesList->Items(i);
    return TXlsCellRange{R.C1, R.R1, R.C2, R.R2};
}

void TMergedCells::UnMergeCells(int FirstRow, int FirstCol, int LastRow, int LastCol) {
    for (int I = FRangeValuesList->Count() - 1; I >= 0; --I) {
        const TExcelRange& R = FRangeValuesList->Items(I);
        if (R.R1 == FirstRow && R.R2 == LastRow && R.C1 == FirstCol && R.C2 == LastCol) FRangeValuesList->Delete(I);
    }
}
