// The workbook model: rows and columns inserted, copied and deleted on one sheet, with the
// formulas of every sheet and the defined names following.
#include <cstdint>
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUXlsFormula.h"

namespace {

// The checks of one direction: the source block First..Last, copied Count times to Dest, must lie
// on the sheet, Dest must not fall inside the block (after its first row), and the inserted rows
// must end on the sheet. Computed without 16-bit wrapping.
void CheckInsertArguments(int64_t First, int64_t Last, int64_t Dest, int64_t Count, int64_t Max) {
    const bool Bad = First > Last || First < 0 || Last > Max || (Dest > First && Dest <= Last) || Count < 0 ||
                     Dest + Count * (Last - First + 1) > Max || Dest < 0;
    if (Bad) throw Exception(ErrInsertAndCopyRowsArgs);
}

// Name formulas use 3-D references: plain ones belong to no sheet.
TSheetInfo NameSheetInfo(TSheetInfo Info) {
    Info.FormulaSheet = -1;
    return Info;
}

}  // namespace

void TWorkbook::InsertAndCopyRowsAndCols(int SheetNo, int FirstRow, int LastRow, int DestRow, int aRowCount,
                                         int FirstCol, int LastCol, int DestCol, int aColCount, bool OnlyFormulas) {
    CheckInsertArguments(FirstRow, LastRow, DestRow, aRowCount, MaxSheetRow);
    CheckInsertArguments(FirstCol, LastCol, DestCol, aColCount, MaxSheetCol);
    CheckSheetNumber(SheetNo);
    const int RowsIn = aRowCount * (LastRow - FirstRow + 1);
    const int ColsIn = aColCount * (LastCol - FirstCol + 1);
    if (RowsIn == 0 && ColsIn == 0) return;

    TSheetInfo Info = FGlobals->FormulaSheetInfo(SheetNo);
    TNameRecordList& Names = FGlobals->Names();
    // Everything that could fail is tried first, so that a failure changes nothing.
    for (int I = 0; I < FSheets.Count(); ++I) {
        Info.FormulaSheet = I;
        FSheets.Items(I)->CheckRowsAndCols(DestRow, RowsIn, DestCol, ColsIn, Info);
    }
    for (int I = 0; I < Names.Count(); ++I)
        if (const TNameRecord* N = Names.Items(I)) {
            std::unique_ptr<TBaseRecord> Copy = N->DoCopyTo();
            static_cast<TNameRecord&>(*Copy).ArrangeInsertRowsAndCols(DestRow, RowsIn, DestCol, ColsIn, NameSheetInfo(Info));
        }

    for (int I = 0; I < FSheets.Count(); ++I) {
        Info.FormulaSheet = I;
        if (I == SheetNo)
            FSheets.Items(I)->InsertAndCopyRowsAndCols(FirstRow, LastRow, DestRow, aRowCount, FirstCol, LastCol, DestCol,
                                                       aColCount, Info, OnlyFormulas);
        else
            FSheets.Items(I)->ArrangeInsertRowsAndCols(DestRow, RowsIn, DestCol, ColsIn, Info);
    }
    Names.ArrangeInsertRowsAndCols(DestRow, RowsIn, DestCol, ColsIn, NameSheetInfo(Info));
}

void TWorkbook::DeleteRowsAndCols(int SheetNo, int aRow, int aRowCount, int aCol, int aColCount) {
    if (SheetNo < 0 || SheetNo >= FSheets.Count())
        throw Exception(ErrInvalidSheetNumber, {SheetNo, 0, FSheets.Count() - 1});
    if (aRow < 0 || aRow > MaxSheetRow || aRowCount < 0) throw Exception(ErrInvalidRow, {aRow});
    if (aCol < 0 || aCol > MaxSheetCol || aColCount < 0) throw Exception(ErrInvalidColumn, {aCol});
    // Rows and columns past the end of the sheet are not there to delete.
    aRowCount = static_cast<int>(std::min<int64_t>(aRowCount, MaxSheetRow + 1 - aRow));
    aColCount = static_cast<int>(std::min<int64_t>(aColCount, MaxSheetCol + 1 - aCol));
    if (aRowCount == 0 && aColCount == 0) return;

    TSheetInfo Info = FGlobals->FormulaSheetInfo(SheetNo);
    TNameRecordList& Names = FGlobals->Names();
    for (int I = 0; I < FSheets.Count(); ++I) {
        Info.FormulaSheet = I;
        FSheets.Items(I)->CheckRowsAndCols(aRow, -aRowCount, aCol, -aColCount, Info);
    }
    for (int I = 0; I < Names.Count(); ++I)
        if (const TNameRecord* N = Names.Items(I)) {
            std::unique_ptr<TBaseRecord> Copy = N->DoCopyTo();
            static_cast<TNameRecord&>(*Copy).ArrangeInsertRowsAndCols(aRow, -aRowCount, aCol, -aColCount,
                                                                      NameSheetInfo(Info));
        }

    for (int I = 0; I < FSheets.Count(); ++I) {
        Info.FormulaSheet = I;
        if (I == SheetNo) FSheets.Items(I)->DeleteRowsAndCols(aRow, aRowCount, aCol, aColCount, Info);
        else FSheets.Items(I)->ArrangeInsertRowsAndCols(aRow, -aRowCount, aCol, -aColCount, Info);
    }
    Names.ArrangeInsertRowsAndCols(aRow, -aRowCount, aCol, -aColCount, NameSheetInfo(Info));
}
