// The cell store: loading, copying, sizes and the cell block of the sheet substream.
#include <algorithm>
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "xlsAdapter/qarnUXlsCellRecords.h"
#include "xlsAdapter/qarnUXlsRowColEntries.h"
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"

namespace {

constexpr int RowsPerBlock = 32;
constexpr int DimensionsSize = 18;   // header and 14 data bytes

}  // namespace

TCells::TCells(TWorkbookGlobals* aGlobals, TColInfoList* aColInfoList)
    : FCellList(std::make_unique<TCellList>(aGlobals, &FRowList, aColInfoList)) {}

TCells::~TCells() {
    // Cells first: text cells release their strings while the table is still there.
    FCellList.reset();
}

void TCells::Clear() {
    FCellList->Clear();
    FRowList.Clear();
}

void TCells::CopyFrom(const TCells& aList) {
    Clear();
    FRowList.CopyRowsFrom(aList.FRowList);
    for (int I = 0; I < aList.FCellList->Count(); ++I) {
        auto L = std::make_unique<TCellRecordList>();
        L->CopyFrom(aList.FCellList->Items(I));
        L->Sort();
        FCellList->Append(std::move(L));
    }
}

void TCells::AddRow(std::unique_ptr<TRowRecord> aRecord) { FRowList.AddRecord(std::move(aRecord)); }

void TCells::AddCell(std::unique_ptr<TCellRecord> aRecord, int aRow) {
    TCellRecordList* L = FCellList->RowList(aRow);
    // The ROW record, read ahead of its cells, tells how many cells the row will hold.
    if (L->Count() == 0)
        if (const TRowRecord* R = FRowList.Row(aRow)) L->Reserve(std::min<int>(R->MaxCol() - R->MinCol(), MaxSheetCol + 1));
    L->Add(std::move(aRecord));
}

void TCells::AddMultipleCells(TMultipleValueRecord& aRecord) {
    while (!aRecord.Eof()) {
        std::unique_ptr<TCellRecord> Cell = aRecord.ExtractOneRecord();
        const int Row = Cell->Row();
        AddCell(std::move(Cell), Row);
    }
}

void TCells::FixRows() {
    for (int I = 0; I < FCellList->Count(); ++I) {
        TCellRecordList* L = FCellList->Items(I);
        if (!L || L->Count() == 0) continue;
        // One cell per column: of two cells read for the same column the later one stays.
        L->Sort();
        for (int J = L->Count() - 1; J > 0; --J)
            if (L->Items(J - 1)->Column() == L->Items(J)->Column()) L->Delete(J - 1);
        // The ROW record covers exactly the row's cells: the cell block is sized and written
        // from these columns.
        FRowList.AddRow(I);
        TRowRecord* R = FRowList.GetItems(I);
        R->SetMinCol(L->Items(0)->Column());
        R->SetMaxCol(L->Items(L->Count() - 1)->Column() + 1);
    }
}

TXlsCellRange TCells::UsedRange() const {
    TXlsCellRange Range;
    Range.Top = FRowList.Count();
    for (int I = 0; I < FRowList.Count(); ++I)
        if (FRowList.HasRow(I)) {
            Range.Top = I;
            break;
        }
    Range.Bottom = FRowList.Count() - 1;
    Range.Left = 0;
    int Right = 0;
    for (int I = Range.Top; I < FRowList.Count(); ++I)
        if (const TRowRecord* R = FRowList.Row(I)) Right = std::max<int>(Right, R->MaxCol());
    Range.Right = Right > 0 ? Right - 1 : 0;
    return Range;
}

void TCells::SaveToStream(TOle2File& DataStream) { SaveRangeToStream(DataStream, UsedRange()); }

void TCells::SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) {
    uint8_t Dim[14] = {};
    SetCardinal(Dim, 0, static_cast<uint32_t>(std::max(CellRange.Top, 0)));
    SetCardinal(Dim, 4, static_cast<uint32_t>(std::max(CellRange.Bottom + 1, 0)));
    SetWord(Dim, 8, static_cast<uint32_t>(std::max(CellRange.Left, 0)));
    SetWord(Dim, 10, static_cast<uint32_t>(CellRange.Right + 1));
    DataStream.WriteHeader(recid::Dimensions, sizeof Dim);
    DataStream.WriteMem(Dim, sizeof Dim);

    const int Last = std::min(CellRange.Bottom, FRowList.Count() - 1);
    for (int Block = std::max(CellRange.Top, 0); Block <= Last; Block += RowsPerBlock) {
        const int BlockEnd = std::min(Block + RowsPerBlock - 1, Last);
        for (int I = Block; I <= BlockEnd; ++I)
            if (const TRowRecord* R = FRowList.Row(I)) R->SaveRangeToStream(DataStream, CellRange.Left, CellRange.Right);
        for (int I = Block; I <= BlockEnd; ++I)
            if (const TCellRecordList* L = FCellList->FindRow(I)) L->SaveRangeToStream(DataStream, CellRange);
    }
}

int64_t TCells::FixTotalSize(bool NeedsRecalc) {
    return FRowList.TotalSize() + DimensionsSize + FCellList->FixTotalSize(NeedsRecalc);
}

int64_t TCells::TotalRangeSize(const TXlsCellRange& CellRange) {
    int64_t Size = FRowList.TotalRangeSize(CellRange) + DimensionsSize;
    const int Last = std::min(CellRange.Bottom, FRowList.Count() - 1);
    for (int I = std::max(CellRange.Top, 0); I <= Last; ++I)
        if (const TCellRecordList* L = FCellList->FindRow(I)) Size += L->TotalRangeSize(CellRange, false);
    return Size;
}
