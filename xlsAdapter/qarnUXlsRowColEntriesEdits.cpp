// The cell store's row and column edits: ROW records and cells move with inserted, copied and
// deleted rows and columns, the column information follows inserted columns, and every formula
// follows the change.
#include <algorithm>
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"
#include "xlsAdapter/qarnUXlsColInfo.h"
#include "xlsAdapter/qarnUXlsRowColEntries.h"

namespace {

bool OnChangedSheet(const TSheetInfo& SheetInfo) {
    return SheetInfo.InsSheet >= 0 && SheetInfo.InsSheet == SheetInfo.FormulaSheet;
}

// The ROW record's row moved by Delta; "Too many entries ..." past the sheet.
void MoveRow(TRowRecord& R, int Delta) {
    const int64_t NewRow = int64_t(R.Row()) + Delta;
    if (NewRow < 0 || NewRow > MaxSheetRow) throw Exception(ErrTooManyEntries, {NewRow, int64_t(MaxSheetRow)});
    R.SetRow(static_cast<Word>(NewRow));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TRowRecordList
// ---------------------------------------------------------------------------------------------
void TRowRecordList::InsertAndCopyRows(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo) {
    const int N = LastRow - FirstRow + 1;
    if (N <= 0 || aCount <= 0 || !OnChangedSheet(SheetInfo)) return;
    for (int I = std::max(DestRow, 0); I < Count(); ++I)
        if (TRowRecord* R = Row(I)) MoveRow(*R, aCount * N);
    int Index = DestRow;
    int K = 0;
    for (int Copy = 0; Copy < aCount; ++Copy)
        for (int Source = FirstRow; Source <= LastRow; ++Source) {
            std::unique_ptr<TBaseRecord> New;
            if (const TRowRecord* R = Row(Source + K)) {
                New = TBaseRecord::CopyTo(R);
                static_cast<TRowRecord&>(*New).SetRow(static_cast<Word>(Index));
            }
            while (Count() < Index) TBaseRecordList::Add(nullptr);
            Insert(Index, std::move(New));
            ++Index;
            if (FirstRow >= DestRow) ++K;
        }
}

void TRowRecordList::DeleteRows(int aRow, int aRowCount, const TSheetInfo& SheetInfo) {
    if (aRowCount <= 0 || !OnChangedSheet(SheetInfo)) return;
    for (int I = std::min(aRow + aRowCount, Count()) - 1; I >= aRow; --I) Delete(I);
    for (int I = std::max(aRow, 0); I < Count(); ++I)
        if (TRowRecord* R = Row(I)) MoveRow(*R, -aRowCount);
}

void TRowRecordList::TrimEmptyEnd() {
    while (Count() > 0 && !HasRow(Count() - 1)) DeleteLast();
}

// ---------------------------------------------------------------------------------------------
// TCellList
// ---------------------------------------------------------------------------------------------
void TCellList::ArrangeInsertRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                         const TSheetInfo& SheetInfo) {
    TBaseRowColList<TCellRecordList>::ArrangeInsertRowsAndCols(InsRowPos, InsRowCount, InsColPos, InsColCount, SheetInfo);
    if (InsColCount > 0 && FColInfoList && OnChangedSheet(SheetInfo))
        FColInfoList->ArrangeInsertCols(InsColPos, InsColCount, SheetInfo);
}

void TCellList::InsertAndCopyCols(int FirstCol, int LastCol, int DestCol, int aCount, const TSheetInfo& SheetInfo,
                                  bool OnlyFormulas) {
    TBaseRowColList<TCellRecordList>::InsertAndCopyCols(FirstCol, LastCol, DestCol, aCount, SheetInfo, OnlyFormulas);
    if (aCount <= 0 || !FColInfoList || !OnChangedSheet(SheetInfo)) return;
    const int Shift = FirstCol >= DestCol ? aCount * (LastCol - FirstCol + 1) : 0;
    FColInfoList->CopyCols(FirstCol + Shift, LastCol + Shift, SheetInfo, aCount, DestCol);
}

// ---------------------------------------------------------------------------------------------
// TCells
// ---------------------------------------------------------------------------------------------
void TCells::InsertAndCopyRows(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo,
                               bool OnlyFormulas) {
    FRowList.InsertAndCopyRows(FirstRow, LastRow, DestRow, aCount, SheetInfo);
    FCellList->InsertAndCopyRows(FirstRow, LastRow, DestRow, aCount, SheetInfo, OnlyFormulas);
    TrimEmptyEnd();
}

void TCells::InsertAndCopyCols(int FirstCol, int LastCol, int DestCol, int aCount, const TSheetInfo& SheetInfo,
                               bool OnlyFormulas) {
    FCellList->InsertAndCopyCols(FirstCol, LastCol, DestCol, aCount, SheetInfo, OnlyFormulas);
    FixMinMaxCols();
}

void TCells::DeleteRows(int aRow, int aCount, const TSheetInfo& SheetInfo) {
    FRowList.DeleteRows(aRow, aCount, SheetInfo);
    FCellList->DeleteRows(aRow, aCount, SheetInfo);
    TrimEmptyEnd();
}

void TCells::DeleteCols(int aCol, int aCount, const TSheetInfo& SheetInfo) {
    FCellList->DeleteCols(aCol, aCount, SheetInfo);
    FixMinMaxCols();
}

void TCells::ArrangeInsertRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                      const TSheetInfo& SheetInfo) {
    // ROW records only move on the sheet being changed, where the edits above move them.
    FCellList->ArrangeInsertRowsAndCols(InsRowPos, InsRowCount, InsColPos, InsColCount, SheetInfo);
}

void TCells::FixMinMaxCols() {
    for (int I = 0; I < FRowList.Count(); ++I) {
        TRowRecord* R = FRowList.Row(I);
        if (!R) continue;
        TCellRecordList* L = FCellList->FindRow(I);
        int Index = 0;
        if (L && L->Count() > 0) {
            L->Find(0, Index);   // sorts the row
            R->SetMinCol(L->Items(0)->Column());
            R->SetMaxCol(static_cast<Word>(L->Items(L->Count() - 1)->Column() + 1));
        } else {
            R->SetMinCol(0);
            R->SetMaxCol(0);
        }
    }
}

void TCells::TrimEmptyEnd() {
    FCellList->TrimEmptyEnd();
    FRowList.TrimEmptyEnd();
}

int TCells::LastUsedRow() const {
    int Last = -1;
    for (int I = FRowList.Count() - 1; I >= 0; --I)
        if (FRowList.HasRow(I)) {
            Last = I;
            break;
        }
    for (int I = FCellList->Count() - 1; I > Last; --I)
        if (const TCellRecordList* L = FCellList->FindRow(I); L && L->Count() > 0) return I;
    return Last;
}

int TCells::LastUsedCol() const {
    int Last = -1;
    for (int I = 0; I < FCellList->Count(); ++I) {
        TCellRecordList* L = FCellList->FindRow(I);
        if (!L || L->Count() == 0) continue;
        int Index = 0;
        L->Find(0, Index);   // sorts the row
        Last = std::max<int>(Last, L->Items(L->Count() - 1)->Column());
    }
    return Last;
}
