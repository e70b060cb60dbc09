// Conditional formats: CONDFMT and CF records and the range entry that keeps them.
#include "xlsAdapter/qarnUXlsCondFmt.h"

#include <algorithm>
#include <cstring>
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsTokenArray.h"

namespace {

constexpr int RangesPerRecord = 513;
constexpr int OtherData = 12;        // rule count, flags, bounding range
constexpr int CFHeader = 6;          // type, operator, formula sizes
constexpr int MaxRow = 65535;
constexpr int MaxCol = 255;
constexpr int Untouched = 1 << 20;   // a position past every row and column

const TRecordClassRegistration Registrations[] = {
    {{recid::CondFmt}, &CreateRecord<TCondFmtRecord>},
    {{recid::CF}, &CreateRecord<TCFRecord>},
};

// A bound moved by Count rows (columns) at Pos and kept within Min..Max.
int Clamped(int Value, int Count, int Min, int Max) { return std::clamp(Value + Count, Min, Max); }

}  // namespace

void RegisterCondFmtRecordClasses() { RegisterRecordClasses(Registrations); }

// ---------------------------------------------------------------------------------------------
// CONDFMT and CF records
// ---------------------------------------------------------------------------------------------
TCondFmtRecord::TCondFmtRecord(Word aId, Word aDataSize, TRecordData aData) : TRangeRecord(aId, aDataSize, std::move(aData)) {
    if (DataSize() < OtherData + 2) throw Exception(ErrRecordIdInvalid, {int(Id)});
}

TBaseRecordClass TCondFmtRecord::ClassType() const { return &CreateRecord<TCondFmtRecord>; }

TCFRecord::TCFRecord(Word aId, Word aDataSize, TRecordData aData) : TBaseRecord(aId, aDataSize, std::move(aData)) {
    if (DataSize() < CFHeader || CFHeader + Cce1() + Cce2() > DataSize()) throw Exception(ErrRecordIdInvalid, {int(Id)});
}

TBaseRecordClass TCFRecord::ClassType() const { return &CreateRecord<TCFRecord>; }

std::vector<uint8_t> TCFRecord::ArrangedData(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                             const TSheetInfo& SheetInfo) const {
    std::vector<uint8_t> D(DataSpan().begin(), DataSpan().end());
    try {
        if (Cce1() != 0)
            ArrangeTokensInsertRowsAndCols(D.data(), Formula1Start(), Formula1Start() + Cce1(), aRowPos, aRowCount, 0, aColPos,
                                           aColCount, 0, SheetInfo, true);
        if (Cce2() != 0)
            ArrangeTokensInsertRowsAndCols(D.data(), Formula2Start(), Formula2Start() + Cce2(), aRowPos, aRowCount, 0, aColPos,
                                           aColCount, 0, SheetInfo, true);
    } catch (const ETokenException& E) {
        throw Exception(ErrCondFormatToken, {E.Token});
    }
    return D;
}

void TCFRecord::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo) {
    const std::vector<uint8_t> D = ArrangedData(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
    WriteBytes(0, D);
}

void TCFRecord::ArrangeCopyRowsAndCols(int RowOffset, int ColOffset) {
    (void)RowOffset;
    (void)ColOffset;
}

void TCFRecordList::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                             const TSheetInfo& SheetInfo) {
    std::vector<std::vector<uint8_t>> New;
    for (int I = 0; I < Count(); ++I)
        New.push_back(Items(I)->ArrangedData(aRowPos, aRowCount, aColPos, aColCount, SheetInfo));
    for (int I = 0; I < Count(); ++I) Items(I)->WriteBytes(0, New[I]);
}

// ---------------------------------------------------------------------------------------------
// TCondFmt: loading, saving, sizes
// ---------------------------------------------------------------------------------------------
TCondFmt::TCondFmt() { FRangeValuesList = std::make_unique<TRangeValuesList>(RangesPerRecord, OtherData); }

void TCondFmt::Clear() {
    FCFs.Clear();
    FRangeValuesList->Clear();
}

std::unique_ptr<TRangeEntry> TCondFmt::DoCopyTo() const {
    auto Copy = std::make_unique<TCondFmt>();
    Copy->RestoreFrom(*this);
    return Copy;
}

void TCondFmt::RestoreFrom(const TCondFmt& Backup) {
    if (&Backup == this) return;
    Clear();
    FRangeValuesList->CopyFrom(*Backup.FRangeValuesList);
    Flag = Backup.Flag;
    AllRange = Backup.AllRange;
    FCFs.CopyFrom(&Backup.FCFs);
}

void TCondFmt::LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBaseRecord> First) {
    Clear();
    if (!First || First->DataSize() < OtherData + 2) throw Exception(ErrRecordIdInvalid, {int(recid::CondFmt)});
    const uint8_t* D = First->DataSpan(0, OtherData).data();
    const int RuleCount = GetWord(D, 0);
    Flag = GetWord(D, 2);
    AllRange = TExcelRange{GetWord(D, 4), GetWord(D, 6), GetWord(D, 8), GetWord(D, 10)};
    FRangeValuesList->Load(First.get(), OtherData);
    First.reset();
    for (int I = 0; I < RuleCount; ++I) {
        std::unique_ptr<TBaseRecord> R = ReadRecordById(DataStream, RecordHeader);
        auto* Rule = dynamic_cast<TCFRecord*>(R.get());
        if (!Rule) throw Exception(ErrInvalidCondFormat);
        R.release();
        FCFs.Add(std::unique_ptr<TCFRecord>(Rule));
    }
}

template <class WriteRanges>
void TCondFmt::WriteGroup(TOle2File& DataStream, int Count, WriteRanges&& Ranges) const {
    for (int Line = 0; Line < FRangeValuesList->RepeatCountR(Count); ++Line) {
        DataStream.WriteHeader(recid::CondFmt, static_cast<Word>(FRangeValuesList->RecordSizeR(Line, Count)));
        DataStream.Write16(static_cast<Word>(FCFs.Count()));
        DataStream.Write16(Flag);
        for (Word W : {AllRange.R1, AllRange.R2, AllRange.C1, AllRange.C2}) DataStream.Write16(W);
        Ranges(Line);
        FCFs.SaveToStream(DataStream);
    }
}

void TCondFmt::SaveToStream(TOle2File& DataStream) const {
    const int N = FRangeValuesList->Count();
    if (N == 0) return;
    WriteGroup(DataStream, N, [&](int Line) { FRangeValuesList->SaveToStreamR(DataStream, Line); });
}

void TCondFmt::SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const {
    const int N = FRangeValuesList->CountRangeRecords(CellRange);
    if (N == 0) return;
    WriteGroup(DataStream, N, [&](int Line) { FRangeValuesList->SaveRangeToStreamR(DataStream, Line, N, CellRange); });
}

int64_t TCondFmt::TotalSize() const {
    const int N = FRangeValuesList->Count();
    if (N == 0) return 0;
    return FRangeValuesList->TotalSizeR(N) + FRangeValuesList->RepeatCountR(N) * FCFs.TotalSize();
}

int64_t TCondFmt::TotalRangeSize(const TXlsCellRange& CellRange) const {
    const int N = FRangeValuesList->CountRangeRecords(CellRange);
    if (N == 0) return 0;
    return FRangeValuesList->TotalSizeR(N) + FRangeValuesList->RepeatCountR(N) * FCFs.TotalSize();
}

// ---------------------------------------------------------------------------------------------
// TCondFmt: rows and columns
// ---------------------------------------------------------------------------------------------
void TCondFmt::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo) {
    // The rules first: a formula that cannot follow leaves the whole format as it was.
    FCFs.ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
    if (AllRange.R2 >= aRowPos || AllRange.C2 >= aColPos)
        TRangeEntry::ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
    if (AllRange.R2 >= aRowPos) {
        int R1 = AllRange.R1;
        if (R1 >= aRowPos) R1 = Clamped(R1, aRowCount, aRowPos, MaxRow);
        AllRange.R1 = static_cast<Word>(R1);
        AllRange.R2 = static_cast<Word>(Clamped(AllRange.R2, aRowCount, R1, MaxRow));
    }
    if (AllRange.C2 >= aColPos) {
        int C1 = AllRange.C1;
        if (C1 >= aColPos) C1 = Clamped(C1, aColCount, aColPos, MaxCol);
        AllRange.C1 = static_cast<Word>(C1);
        AllRange.C2 = static_cast<Word>(Clamped(AllRange.C2, aColCount, C1, MaxCol));
    }
}

void TCondFmt::DeleteRowsOrCols(int aRow, int aCount, const TSheetInfo& SheetInfo, bool UseCols) {
    const auto Backup = DoCopyTo();
    try {
        FRangeValuesList->DeleteRows(aRow, aCount, true, UseCols);
        if (UseCols) ArrangeInsertRowsAndCols(Untouched, 0, aRow, -aCount, SheetInfo);
        else ArrangeInsertRowsAndCols(aRow, -aCount, Untouched, 0, SheetInfo);
    } catch (...) {
        RestoreFrom(static_cast<const TCondFmt&>(*Backup));
        throw;
    }
}

void TCondFmt::InsertAndCopyRowsOrCols(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo,
                                       bool UseCols) {
    const int N = LastRow - FirstRow + 1;
    if (N <= 0 || aCount <= 0) return;
    const int First = UseCols ? AllRange.C1 : AllRange.R1;
    const int Last = UseCols ? AllRange.C2 : AllRange.R2;
    const bool Overlapped = First <= LastRow && Last >= FirstRow;
    const auto Backup = DoCopyTo();
    try {
        if (UseCols) ArrangeInsertRowsAndCols(Untouched, 0, DestRow, aCount * N, SheetInfo);
        else ArrangeInsertRowsAndCols(DestRow, aCount * N, Untouched, 0, SheetInfo);
        if (Overlapped) {
            int MinR1 = UseCols ? AllRange.C1 : AllRange.R1;
            int MaxR2 = UseCols ? AllRange.C2 : AllRange.R2;
            CopyRowsInclusive(FirstRow, LastRow, DestRow, aCount, MinR1, MaxR2, UseCols);
            (UseCols ? AllRange.C1 : AllRange.R1) = static_cast<Word>(MinR1);
            (UseCols ? AllRange.C2 : AllRange.R2) = static_cast<Word>(MaxR2);
        }
    } catch (...) {
        RestoreFrom(static_cast<const TCondFmt&>(*Backup));
        throw;
    }
}

void TCondFmt::CopyRowsInclusive(int FirstRow, int LastRow, int DestRow, int aCount, int& MinR1, int& MaxR2, bool UseCols) {
    const int N = LastRow - FirstRow + 1;
    const int C = aCount * N;
    const int Max = UseCols ? MaxCol : MaxRow;
    const bool Above = FirstRow < DestRow;
    const int S1 = Above ? FirstRow : FirstRow + C;
    const int S2 = S1 + N - 1;
    if (DestRow + C - 1 > Max) throw Exception(ErrTooManyEntries, {DestRow + C - 1, Max});

    std::vector<TExcelRange> Ranges;
    for (int I = 0; I < FRangeValuesList->Count(); ++I) Ranges.push_back(FRangeValuesList->Items(I));
    auto Lo = [&](TExcelRange& R) -> Word& { return UseCols ? R.C1 : R.R1; };
    auto Hi = [&](TExcelRange& R) -> Word& { return UseCols ? R.C2 : R.R2; };
    auto Widen = [&](int A, int B) {
        MinR1 = std::min(MinR1, A);
        MaxR2 = std::max(MaxR2, B);
    };
    std::vector<TExcelRange> Added;
    const size_t Present = Ranges.size();
    for (size_t I = 0; I < Present; ++I) {
        TExcelRange& R = Ranges[I];
        const int F = Lo(R), L = Hi(R);
        if (F > S2 || L < S1) continue;
        bool Copy = false;
        if (Above) {
            if (L >= DestRow) continue;   // already stretched by the move
            if (L == DestRow - 1 && F <= S1) {
                Hi(R) = static_cast<Word>(L + C);
                Widen(F, L + C);
            } else {
                Copy = true;
            }
        } else {
            if (F < DestRow + C) continue;
            if (F == DestRow + C && L >= S2) {
                Lo(R) = static_cast<Word>(F - C);
                Widen(F - C, L);
            } else {
                Copy = true;
            }
        }
        if (!Copy) continue;
        if (F <= S1 && L >= S2) {
            TExcelRange New = R;
            Lo(New) = static_cast<Word>(DestRow);
            Hi(New) = static_cast<Word>(DestRow + C - 1);
            Added.push_back(New);
            Widen(DestRow, DestRow + C - 1);
            continue;
        }
        for (int K = 0; K < aCount; ++K) {
            const int Block = DestRow + K * N;
            TExcelRange New = R;
            Lo(New) = static_cast<Word>(Block + std::max(F, S1) - S1);
            Hi(New) = static_cast<Word>(Block + std::min(L, S2) - S1);
            Added.push_back(New);
            Widen(Lo(New), Hi(New));
        }
    }
    FRangeValuesList->Clear();
    for (const TExcelRange& R : Ranges) FRangeValuesList->Add(R);
    for (const TExcelRange& R : Added) FRangeValuesList->Add(R);
}
