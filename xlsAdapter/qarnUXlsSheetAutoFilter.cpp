// Worksheets: the autofilter. An autofilter is the AUTOFILTERINFO record with the number of
// drop-down buttons, one drop-down object of the drawing per filtered column, and the sheet's
// built-in filter-database name (one character of code 13) over the filtered cells. The
// AUTOFILTER records of the filter conditions and FILTERMODE are kept as read while their
// columns stay in the filter.
#include "xlsAdapter/qarnUXlsBaseRecordsChecks.h"
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnUXlsSheet.h"
#include "xlsAdapter/qarnUXlsWorkbookGlobals.h"

namespace {

namespace id {
constexpr Word DefColWidth = 0x0055;
constexpr Word FilterMode = 0x009B;
constexpr Word AutoFilterInfo = 0x009D;
constexpr Word AutoFilter = 0x009E;
constexpr Word Dimensions = 0x0200;
}  // namespace id

// The name of the filtered cells of a sheet.
const String FilterDatabaseName(1, char16_t(13));
// Hidden (0x0001) and built-in (0x0020).
constexpr int FilterDatabaseFlags = 0x0021;

// The last name of sheet Sheet called Name.
const TNameRecord* FindName(const TWorkbookGlobals& Globals, int Sheet, const String& Name) {
    const TNameRecordList& Names = Globals.Names();
    for (int I = Names.Count() - 1; I >= 0; --I) {
        const TNameRecord* N = Names.Items(I);
        if (N && N->RangeSheet() == Sheet && N->Name() == Name) return N;
    }
    return nullptr;
}

// "=$C$1:$E$1" for row 0, columns 2 to 4.
String FilterDatabaseFormula(int aRow, int Col1, int Col2) {
    const String Row = IntToStr(aRow + 1);
    return u"=$" + ColumnToLetters(Col1 + 1) + u"$" + Row + u":$" + ColumnToLetters(Col2 + 1) + u"$" + Row;
}

// The filter conditions (AUTOFILTER records) count their column from the filter's first column.
// When the filter moves from OldCol1 to Col1..Col2, the conditions of columns that stay in it
// follow; those of other columns go, and with the last condition the filter mode.
void FollowFilterColumns(TBaseRecordList& List, int OldCol1, int Col1, int Col2) {
    bool Conditions = false;
    for (int I = List.Count() - 1; I >= 0; --I) {
        TBaseRecord* R = List.Items(I);
        if (!R || R->Id != id::AutoFilter) continue;
        const int Col = OldCol1 < 0 || R->DataSize() < 2 ? -1 : OldCol1 + R->ReadWord(0);
        if (Col < Col1 || Col > Col2) {
            List.Delete(I);
            continue;
        }
        R->WriteWord(0, static_cast<uint32_t>(Col - Col1));
        Conditions = true;
    }
    if (Conditions) return;
    for (int I = List.Count() - 1; I >= 0; --I)
        if (List.Items(I) && List.Items(I)->Id == id::FilterMode) List.Delete(I);
}

}  // namespace

void TWorkSheet::SetAutoFilter(int SheetIndex, int aRow, int Col1, int Col2) {
    if (Col2 < Col1) {
        RemoveAutoFilter();
        return;
    }
    // Cells outside the sheet would make a name and buttons no program can read.
    CheckRowAndCol(aRow, Col1);
    CheckRowAndCol(aRow, Col2);
    if (!FAutoFilterInfo) {
        auto Info = NewRecordFromBytes<TAutoFilterInfoRecord>(id::AutoFilterInfo, std::vector<uint8_t>(2, 0));
        FAutoFilterInfo = Info.get();
        int At = -1;
        for (int I = 0; I < FMiscRecords1.Count() && At < 0; ++I) {
            const TBaseRecord* R = FMiscRecords1.Items(I);
            if (R && (R->Id == id::DefColWidth || R->Id == id::Dimensions)) At = I;
        }
        if (At >= 0) FMiscRecords1.Insert(At, std::move(Info));
        else FMiscRecords1.Add(std::move(Info));
    }
    FollowFilterColumns(FMiscRecords1, GetAutoFilterRange(SheetIndex).Left, Col1, Col2);
    FAutoFilterInfo->SetDropDownCount(static_cast<Word>(Col2 - Col1 + 1));

    FDrawing->RemoveAutoFilter();
    FDrawing->AddAutoFilter(aRow, Col1, Col2, this);

    TXlsNamedRange Range{FilterDatabaseName, FilterDatabaseFormula(aRow, Col1, Col2), FilterDatabaseFlags, SheetIndex};
    std::unique_ptr<TFormulaReferences> Context = FCells->CellList().FormulaContext(SheetIndex);
    FWorkbookGlobals->AddName(Range, Context.get(), FWorkbookGlobals->GetSheetName(SheetIndex));
}

void TWorkSheet::RemoveAutoFilter() {
    for (int I = FMiscRecords1.Count() - 1; I >= 0; --I) {
        const TBaseRecord* R = FMiscRecords1.Items(I);
        if (R && (R->Id == id::AutoFilter || R->Id == id::AutoFilterInfo || R->Id == id::FilterMode))
            FMiscRecords1.Delete(I);
    }
    FAutoFilterInfo = nullptr;
    FDrawing->RemoveAutoFilter();
}

bool TWorkSheet::HasAutoFilter() const { return FAutoFilterInfo != nullptr; }

TXlsCellRange TWorkSheet::GetAutoFilterRange(int Sheet) const {
    const TNameRecord* N = FAutoFilterInfo ? FindName(*FWorkbookGlobals, Sheet, FilterDatabaseName) : nullptr;
    if (!N) return TXlsCellRange{-1, -1, -1, -1};
    return TXlsCellRange{N->GetC1(), N->GetR1(), N->GetC2(), N->GetR2()};
}

bool TWorkSheet::HasAutoFilter(int Sheet, int aRow, int aCol) const {
    if (!FAutoFilterInfo) return false;
    const TXlsCellRange R = GetAutoFilterRange(Sheet);
    return aRow >= R.Top && aRow <= R.Bottom && aCol >= R.Left && aCol <= R.Right;
}
