// The export direction of the grid-spreadsheet bridge: the grid, or every sheet of the bound
// workbook, into an .xls file through the spreadsheet engine's access class.
#include "grid/core/KivGrid.h"
#include "app/KivGridWorkbook.h"
#include "app/qarnKivGridExcel.h"
#include "app/qarnKivGridExcelExportState.h"
#include <cmath>
#include "host/rtl/FileUtils.h"
#include "host/rtl/Format.h"
#include "host/rtl/SysUtils.h"
#include "host/vcl/Dialogs.h"
#include "host/win/WinUser.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {
const char16_t NoGridMessage[] = u"There is no KivStringGrid assigned to this component";

int FindSheetByName(TExcelFile& Reader, const String& Name) {
    const String Wanted = UpperCaseUnicode(Name);
    for (int i = 1; i <= Reader.SheetCount(); ++i) {
        Reader.SetActiveSheet(i);
        if (UpperCaseUnicode(Reader.GetActiveSheetName()) == Wanted) return i;
    }
    return 0;
}

// The grid's column count raised over the hidden columns for the time of an export, so that
// their cells can be read; put back whatever happens.
struct TColCountBracket {
    TKivStringGrid& Grid;
    int Saved;
    explicit TColCountBracket(TKivStringGrid& G) : Grid(G), Saved(G.ColCount()) {
        if (Grid.NumHiddenColumns() > 0) static_cast<TBaseGrid&>(Grid).SetColCount(Saved + Grid.NumHiddenColumns());
    }
    ~TColCountBracket() {
        if (Grid.ColCount() != Saved) static_cast<TBaseGrid&>(Grid).SetColCount(Saved);
    }
};

// The new file is written beside the target and takes its place only once complete, so a
// failing save never costs the user the file that was there.
String TemporaryNameFor(const String& FileName) { return FileName + u".~export"; }
}  // namespace

bool TKivGridExcelIO::XLSExport(const String& FileName, const String& SheetName, int SheetPos, int SelectSheet,
                                TInsertInSheet InsertInSheet) {
    if (!CurrentGrid()) throw Exception(NoGridMessage);
    bool IntoExisting = FileExists(FileName);
    if (IntoExisting && FOptions->ExportOverwrite == omWarn) {
        // The message is a setting: the checked formatter refuses placeholders it has no value for.
        const String Msg = Format(FOptions->ExportOverwriteMessage, {FileName});
        if (MessageDlg(Msg, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes) return false;
    }
    if (FOptions->ExportOverwrite != omNever) IntoExisting = false;
    const bool WholeWorkbook = FKivGridWorkbook && SheetName.empty() && SheetPos == -1;

    std::unique_ptr<TExcelFile> Reader = ObtainReader();
    KivGridExcel::TReaderGuard Guard{Reader};
    Reader->Connect();
    if (WholeWorkbook) {
        const int n = std::max(1, FKivGridWorkbook->Sheets()->Count());
        Reader->NewFile(n);
        for (int i = 1; i <= n; ++i) {
            Reader->SetActiveSheet(i);
            Reader->SetActiveSheetName(u"_xx_@" + IntToStr(i) + u"__" + IntToStr(i));
        }
    } else if (IntoExisting) {
        Reader->OpenFile(FileName);
        PrepareTargetSheet(*Reader, SheetName, SheetPos, InsertInSheet);
    } else {
        Reader->NewFile(1);
    }

    if (WholeWorkbook) {
        FWorkSheetNum = FKivGridWorkbook->Sheets()->Count();
        const int ActiveBefore = FKivGridWorkbook->ActiveSheet();
        for (int i = 1; i <= FWorkSheetNum; ++i) {
            FWorkSheet = i;
            Reader->SetActiveSheet(i);
            FKivGridWorkbook->SetActiveSheet(i - 1);
            ExportGridToSheet(Reader.get());
            Reader->SetActiveSheetName(FKivGridWorkbook->Sheets()->GetItem(i - 1)->Name());
        }
        if (ActiveBefore >= 0) FKivGridWorkbook->SetActiveSheet(ActiveBefore);
    } else {
        FWorkSheetNum = 1;
        FWorkSheet = 1;
        ExportGridToSheet(Reader.get());
    }
    if (!SheetName.empty()) Reader->SetActiveSheetName(SheetName);

    const String Temporary = TemporaryNameFor(FileName);
    if (FileExists(Temporary)) DeleteFile(Temporary);
    if (SelectSheet >= 1 && SelectSheet <= Reader->SheetCount()) Reader->SelectSheet(SelectSheet);
    try {
        Reader->Save(true, Temporary, nullptr, nullptr, nullptr);
    } catch (...) {
        if (FileExists(Temporary)) DeleteFile(Temporary);
        throw;
    }
    if (FileExists(FileName) && !DeleteFile(FileName)) {
        DeleteFile(Temporary);
        throw EInOutError(Format(u"Cannot replace file \"%s\"", {FileName}));
    }
    if (!RenameFile(Temporary, FileName)) throw EInOutError(Format(u"Cannot write file \"%s\"", {FileName}));
    if (FOptions->ExportShowInExcel) ShellExecuteW(nullptr, u"open", FileName.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return true;
}

void TKivGridExcelIO::PrepareTargetSheet(TExcelFile& Reader, const String& SheetName, int SheetPos,
                                         TInsertInSheet InsertInSheet) {
    const int Found = SheetName.empty() ? 0 : FindSheetByName(Reader, SheetName);
    if (Found == 0) {
        const int Count = Reader.SheetCount();
        const int Before = SheetPos >= 1 && SheetPos <= Count ? SheetPos : Count + 1;
        Reader.InsertAndCopySheets(-1, Before, 1);
        Reader.SetActiveSheet(Before);
        return;
    }
    Reader.SetActiveSheet(Found);
    TKivStringGrid& Grid = *CurrentGrid();
    switch (InsertInSheet) {
        case InsertInSheet_Clear: Reader.ClearSheet(); break;
        case InsertInSheet_OverwriteCells: break;
        case InsertInSheet_InsertRows:
        case InsertInSheet_InsertRowsExceptFirstAndSecond: {
            const int k = InsertInSheet == InsertInSheet_InsertRows ? 0 : 1;
            const int Rows = Grid.RowCount() + (FOptions->FExportHiddenRows ? Grid.NumHiddenRows() : 0);
            const int n = Rows - FGridStartRow - 2 * k;
            if (n > 0) Reader.InsertAndCopyRows(65536, 65536, FXlsStartRow + k, n, true);
            break;
        }
        case InsertInSheet_InsertCols:
        case InsertInSheet_InsertColsExceptFirstAndSecond: {
            const int k = InsertInSheet == InsertInSheet_InsertCols ? 0 : 1;
            const int Cols = Grid.ColCount() + (FOptions->ExportHiddenColumns ? Grid.NumHiddenColumns() : 0);
            const int n = Cols - FGridStartCol - 2 * k;
            if (n > 0) Reader.InsertAndCopyCols(256, 256, FXlsStartCol + k, n, true);
            break;
        }
    }
}

void TKivGridExcelIO::ExportGridToSheet(TExcelFile* ReaderPtr) {
    if (!ReaderPtr) throw EAssertionFailed(u"The spreadsheet reader can't be nil");
    TKivStringGrid* GridPtr = CurrentGrid();
    if (!GridPtr) throw EAssertionFailed(u"KivStringGrid can't be nil");
    TExcelFile& Reader = *ReaderPtr;
    TKivStringGrid& Grid = *GridPtr;
    TExportState St;
    if (!FOptions->ExportCellMargins) St.Offset = Grid.XYOffset();

    if (FOptions->ExportPrintOptions) {
        Reader.SetPrintScale(100);
        uint8_t P = Reader.GetPrintOptions() & ~uint8_t(4);
        if (Grid.PrintSettings()->Orientation == poPortrait) P |= 2;
        else P &= ~uint8_t(2);
        Reader.SetPrintOptions(P);
        String Rows, Cols;
        if (Grid.PrintSettings()->RepeatFixedRows && Grid.FixedRows() > 0)
            Rows = u"=$A$1:$" + ColumnToLetters(256) + u"$" + IntToStr(Grid.FixedRows());
        if (Grid.PrintSettings()->RepeatFixedCols && Grid.FixedCols() > 0)
            Cols = u"$A$1:$" + ColumnToLetters(Grid.FixedCols()) + u"$65536";
        if (!Rows.empty() || !Cols.empty()) {
            TXlsNamedRange Name;
            InitNamedRange(Name);
            Name.Name = String(1, Char(7));
            Name.NameSheetIndex = Reader.GetActiveSheet();
            Name.RangeFormula = Rows.empty() ? u"=" + Cols : Cols.empty() ? Rows : Rows + u", " + Cols;
            Reader.AddRange(Name);
        }
    }
    Reader.SetOutlineSummaryRowsBelowDetail(FOptions->ExportSummaryRowsBelowDetail);
    Reader.SetOutlineSummaryColsRightOfDetail(FOptions->ExportSummaryRowsBelowDetail);
    Reader.SetShowGridLines(FOptions->ExportShowGridLines);
    St.AdaptPalette = !FOptions->UseExcelStandardColorPalette;
    if (St.AdaptPalette) {
        const BooleanArray Used = Reader.GetUsedPaletteColors();
        St.UsedColors.assign(57, false);
        for (size_t i = 0; i < Used.size() && i + 1 < St.UsedColors.size(); ++i) St.UsedColors[i + 1] = Used[i];
    }

    Grid.ExportNotification(esExportStart, -1);
    const int ColLimit = Grid.ColCount() + (FOptions->ExportHiddenColumns ? Grid.NumHiddenColumns() : 0);
    TColCountBracket Bracket(Grid);

    // The rows written: display rows, or every real row (hidden ones too) when those are exported.
    const bool HiddenRowsToo = FOptions->FExportHiddenRows && Grid.NumHiddenRows() > 0;
    const int RowTotal = HiddenRowsToo ? Grid.AllRowCount() : Grid.RowCount();

    if (FOptions->ExportCellSizes) {
        int r = FXlsStartRow;
        for (int q = FGridStartRow; q < RowTotal; ++q, ++r) {
            if (HiddenRowsToo && Grid.IsHiddenRow(q)) {
                Reader.SetRowHidden(r, true);
                continue;
            }
            const int dr = HiddenRowsToo ? Grid.DisplRowIndex(q) : q;
            const long H = std::lround((Grid.RowHeights(dr) - St.Offset.Y) * 15.0);
            Reader.SetRowHeight(r, H > 0 ? int(H) : 0);
        }
        int c = FXlsStartCol;
        for (int s = FGridStartCol; s < Grid.ColCount(); ++s) {
            const bool Hidden = Grid.IsHiddenColumn(s);
            if (Hidden && !FOptions->ExportHiddenColumns) continue;
            if (Hidden) Reader.SetColumnHidden(c, true);
            const long W = std::lround((Grid.AllColWidths(s) - St.Offset.X) * 256.0 / 7.0);
            Reader.SetColumnWidth(c, W > 0 ? int(W) : 0);
            ++c;
        }
    }

    St.Carry.assign(size_t(std::max(ColLimit, Grid.ColCount()) + 2), TExportState::TCarry{});
    try {
        for (int q = FGridStartRow; q < RowTotal; ++q) {
            Grid.ExportNotification(esExportNewRow, q);
            const bool HiddenRow = HiddenRowsToo && Grid.IsHiddenRow(q);
            const int dr = HiddenRowsToo && !HiddenRow ? Grid.DisplRowIndex(q) : q;
            const int r = q - FGridStartRow + FXlsStartRow;
            for (int s = FGridStartCol; s < ColLimit; ++s) {
                const int rc = FOptions->ExportHiddenColumns ? s : Grid.RealColIndex(s);
                const int c = s - FGridStartCol + FXlsStartCol;
                if (HiddenRow) {
                    // A row kept outside the grid: its text, with the sheet's own format.
                    const String Text = PrepareExportText(Grid, Grid.AllCells(rc, q));
                    if (!Text.empty()) Reader.SetCellValue(r, c, Variant(Text));
                    continue;
                }
                ExportCell(Reader, Grid, St, q, rc, dr, r, c);
            }
            if (!HiddenRow && FOptions->ExportCellProperties) {
                const int Level = Grid.GetNodeLevel(dr);
                const int Span = Grid.GetNodeSpan(dr);
                if (Level >= 0 && Level <= 7 && Span > 1) Reader.SetRowOutlineLevel(r + 1, r + Span - 1, Level + 1);
            }
            if (OnProgress) OnProgress(this, FWorkSheet, FWorkSheetNum, q - FGridStartRow, RowTotal - 1 - FGridStartRow);
        }
    } catch (...) {
        Grid.ExportNotification(esExportFail, -1);
        throw;
    }
    Grid.ExportNotification(esExportDone, -1);
}
