// The access class: formats, fonts, palette, sizes, merged ranges and workbook options.
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"
#include "xlsAdapter/qarnUXlsXF.h"
#include "xlsAdapter/qarnXLSAdapter.h"

// ---------------------------------------------------------------------------------------------
// Formats and fonts
// ---------------------------------------------------------------------------------------------
int TXLSFile::GetCellFormat(int aRow, int aCol) {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? W->Cells().CellList().CellXF(aRow - 1, aCol - 1) : -1;
}

void TXLSFile::SetCellFormat(int aRow, int aCol, int Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->Cells().CellList().SetFormat(aRow - 1, aCol - 1, Value);
}

int TXLSFile::GetRowFormat(int aRow) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return 0;
    const TRowRecord* R = W->Cells().RowList().Row(aRow - 1);
    return R && R->IsFormatted() ? R->XF() : -1;
}

void TXLSFile::SetRowFormat(int aRow, int Value) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    CheckRowAndCol(aRow - 1, 0);
    TCells& Cells = W->Cells();
    Cells.RowList().AddRow(aRow - 1);
    Cells.RowList().GetItems(aRow - 1)->SetXF(static_cast<Word>(Value));
    if (TCellRecordList* L = Cells.CellList().FindRow(aRow - 1))
        for (int I = 0; I < L->Count(); ++I) L->Items(I)->SetXF(static_cast<Word>(Value));
}

int TXLSFile::GetColumnFormat(int aColumn) {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? W->Columns().GetColFormat(aColumn - 1) : -1;
}

void TXLSFile::SetColumnFormat(int aColumn, int Value) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    W->Columns().SetColFormat(aColumn - 1, Value, W->DefColWidth());
    // The column's existing cells take the format; no cell is made.
    TCellList& Cells = W->Cells().CellList();
    for (int R = 0; R < Cells.Count(); ++R)
        if (TCellRecord* C = Cells.Cell(R, aColumn - 1)) C->SetXF(static_cast<Word>(Value));
}

TVeskFormat TXLSFile::GetFormatList(int index) {
    TWorkbookGlobals& G = Book().Globals();
    if (G.XF().Count() == 0) return TVeskFormat();
    if (index < 0 || index >= G.XF().Count()) index = 0;
    return G.XF().Items(index)->VeskFormat(G.Fonts(), G.Formats());
}

void TXLSFile::SetFormatList(int index, const TVeskFormat& Value) {
    TWorkbookGlobals& G = Book().Globals();
    std::unique_ptr<TXFRecord> XF = TXFRecord::CreateFromFormat(Value, G.Fonts(), G.Formats());
    if (G.XF().Count() == 0) {
        G.XF().Add(std::move(XF));
        return;
    }
    if (index < 0 || index >= G.XF().Count()) index = 0;
    G.XF().SetItems(index, std::move(XF));
}

int TXLSFile::FormatListCount() { return Book().Globals().XF().Count(); }

int TXLSFile::AddFormat(const TVeskFormat& Fmt) {
    TWorkbookGlobals& G = Book().Globals();
    std::unique_ptr<TXFRecord> XF = TXFRecord::CreateFromFormat(Fmt, G.Fonts(), G.Formats());
    int Index;
    if (G.XF().FindFormat(*XF, Index)) return Index;
    return G.XF().Add(std::move(XF));
}

TVeskFont TXLSFile::GetFontList(int index) {
    TWorkbookGlobals& G = Book().Globals();
    if (G.Fonts().Count() == 0) return TVeskFont();
    int Position = index < 4 ? index : index - 1;
    if (index == 4 || Position < 0 || Position >= G.Fonts().Count()) Position = 0;
    return G.Fonts().Items(Position)->VeskFont();
}

void TXLSFile::SetFontList(int index, const TVeskFont& Value) {
    if (index == 4) return;
    TWorkbookGlobals& G = Book().Globals();
    std::unique_ptr<TFontRecord> Font = TFontRecord::CreateFromVeskFont(Value);
    if (G.Fonts().Count() == 0) {
        G.Fonts().Add(std::move(Font));
        return;
    }
    int Position = index < 4 ? index : index - 1;
    if (Position < 0 || Position >= G.Fonts().Count()) Position = 0;
    G.Fonts().SetItems(Position, std::move(Font));
}

int TXLSFile::FontListCount() { return Book().Globals().Fonts().Count() + 1; }

int TXLSFile::AddFont(const TVeskFont& Fmt) { return Book().Globals().Fonts().AddFont(Fmt); }

uint32_t TXLSFile::GetColorPalette(TColorPaletteRange Index) { return Book().Globals().GetColorPalette(Index - 1); }

void TXLSFile::SetColorPalette(TColorPaletteRange Index, uint32_t Value) {
    Book().Globals().SetColorPalette((Index & 0xFF) - 1, Value);
}

BooleanArray TXLSFile::GetUsedPaletteColors() {
    TWorkbookGlobals& G = Book().Globals();
    return G.XF().GetUsedColors(57, G.Fonts());
}

// ---------------------------------------------------------------------------------------------
// Sizes
// ---------------------------------------------------------------------------------------------
int TXLSFile::GetColumnWidth(int aCol) {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? W->Columns().GetColWidth(aCol - 1, W->DefColWidth()) : 0;
}

int TXLSFile::GetColumnWidthHiddenIsZero(int aCol) {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? W->Columns().GetColWidth(aCol - 1, W->DefColWidth(), true) : 0;
}

bool TXLSFile::GetColumnHidden(int aCol) {
    if (aCol < 1 || aCol > 256) return false;
    TWorkSheet* W = ActiveWorkSheet();
    return W && W->Columns().GetColHidden(aCol - 1);
}

int TXLSFile::GetColOutlineLevel(int aCol) {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? W->Columns().GetColOutlineLevel(aCol - 1) : 0;
}

void TXLSFile::SetColumnWidth(int aCol, int Value) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    W->Columns().SetColWidth(aCol - 1, Value);
    W->RestoreObjectCoords();
}

void TXLSFile::SetColumnHidden(int aCol, bool Value) {
    if (aCol < 1 || aCol > 256) return;
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    W->Columns().SetColHidden(aCol - 1, Value, W->DefColWidth());
    W->RestoreObjectCoords();
}

int TXLSFile::GetRowHeight(int aRow) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return 0;
    const TRowRecord* R = W->Cells().RowList().Row(aRow - 1);
    return R ? R->Height() : W->DefRowHeight();
}

int TXLSFile::GetRowHeightHiddenIsZero(int aRow) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return 0;
    const TRowRecord* R = W->Cells().RowList().Row(aRow - 1);
    if (R && R->IsHidden()) return 0;
    return R ? R->Height() : W->DefRowHeight();
}

void TXLSFile::SetRowHeight(int aRow, int Value) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    CheckRowAndCol(aRow - 1, 0);
    W->Cells().RowList().SetRowHeight(aRow - 1, Value);
    W->RestoreObjectCoords();
}

bool TXLSFile::GetRowHidden(int aRow) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return false;
    const TRowRecord* R = W->Cells().RowList().Row(aRow - 1);
    return R && R->IsHidden();
}

void TXLSFile::SetRowHidden(int aRow, bool Value) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    CheckRowAndCol(aRow - 1, 0);
    W->Cells().RowList().AddRow(aRow - 1);
    W->Cells().RowList().GetItems(aRow - 1)->Hide(Value);
    W->RestoreObjectCoords();
}

int TXLSFile::GetDefaultColWidth() {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? W->DefColWidth() : 10;
}

int TXLSFile::GetDefaultRowHeight() {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? W->DefRowHeight() : 255;
}

bool TXLSFile::GetAutoRowHeight(int Row) {
    TWorkSheet* W = ActiveWorkSheet();
    return !W || W->Cells().RowList().IsAutoRowHeight(Row - 1);
}

void TXLSFile::SetAutoRowHeight(int Row, bool Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->Cells().RowList().AutoRowHeight(Row - 1, Value);
}

int TXLSFile::GetRowOutlineLevel(int aRow) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return 0;
    const TRowRecord* R = W->Cells().RowList().Row(aRow - 1);
    return R ? R->RowOutlineLevel() : 0;
}

// ---------------------------------------------------------------------------------------------
// Merged ranges
// ---------------------------------------------------------------------------------------------
TXlsCellRange TXLSFile::GetCellMergedBounds(int aRow, int aCol) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return TXlsCellRange{-1, -1, -1, -1};
    return OffsetRange(W->CellMergedBounds(aRow - 1, aCol - 1), 1, 1);
}

TXlsCellRange TXLSFile::GetCellMergedList(int index) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return TXlsCellRange{-1, -1, -1, -1};
    return OffsetRange(W->CellMergedList(index), 1, 1);
}

int TXLSFile::CellMergedListCount() {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? W->CellMergedListCount() : 0;
}

void TXLSFile::MergeCells(int FirstRow, int FirstCol, int LastRow, int LastCol) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->MergeCells(FirstRow - 1, FirstCol - 1, LastRow - 1, LastCol - 1);
}

void TXLSFile::UnMergeCells(int FirstRow, int FirstCol, int LastRow, int LastCol) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->UnMergeCells(FirstRow - 1, FirstCol - 1, LastRow - 1, LastCol - 1);
}

// ---------------------------------------------------------------------------------------------
// Options
// ---------------------------------------------------------------------------------------------
bool TXLSFile::GetOptions1904Dates() { return Book().Globals().Is1904(); }
void TXLSFile::SetOptions1904Dates(bool Value) { Book().Globals().SetIs1904(Value); }
bool TXLSFile::GetOptionsSaveExternalLinkValues() { return Book().Globals().SaveExternalLinkValues(); }
void TXLSFile::SetOptionsSaveExternalLinkValues(bool Value) { Book().Globals().SetSaveExternalLinkValues(Value); }
bool TXLSFile::GetOptionsPrecisionAsDisplayed() { return Book().Globals().PrecisionAsDisplayed(); }
void TXLSFile::SetOptionsPrecisionAsDisplayed(bool Value) { Book().Globals().SetPrecisionAsDisplayed(Value); }
bool TXLSFile::GetIsXltTemplate() { return Book().IsXltTemplate(); }
void TXLSFile::SetIsXltTemplate(bool Value) { Book().SetIsXltTemplate(Value); }
