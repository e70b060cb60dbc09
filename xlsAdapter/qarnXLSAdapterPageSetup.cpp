// The access class: page setup, sheet view, panes, outline levels and options of the active
// sheet; the reference style option of the workbook.
//
// Operations that every sheet kind has (header and footer, zoom, margins, panes) work on the
// active sheet whatever its kind; the others need a worksheet and give the neutral value, or do
// nothing, on other sheets. Rows and columns are 1-based here and 0-based in the sheet.
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUXlsSheet.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {

TSheet& SheetAt(TWorkbook& Book, int Index) { return *Book.Sheets().Items(Index); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Header, footer, view
// ---------------------------------------------------------------------------------------------
String TXLSFile::GetPageHeader() { return SheetAt(Book(), ActiveIndex()).PageHeader(); }
String TXLSFile::GetPageFooter() { return SheetAt(Book(), ActiveIndex()).PageFooter(); }
void TXLSFile::SetPageHeader(const String& Value) { SheetAt(Book(), ActiveIndex()).SetPageHeader(Value); }
void TXLSFile::SetPageFooter(const String& Value) { SheetAt(Book(), ActiveIndex()).SetPageFooter(Value); }

bool TXLSFile::GetShowGridLines() {
    TWorkSheet* W = ActiveWorkSheet();
    return !W || W->ShowGridLines();
}

void TXLSFile::SetShowGridLines(bool Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetShowGridLines(Value);
}

bool TXLSFile::GetShowGridHeaders() {
    TWorkSheet* W = ActiveWorkSheet();
    return !W || W->ShowGridHeaders();
}

void TXLSFile::SetShowGridHeaders(bool Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetShowGridHeaders(Value);
}

bool TXLSFile::GetPrintGridLines() {
    TWorkSheet* W = ActiveWorkSheet();
    return !W || W->PrintGridLines();
}

void TXLSFile::SetPrintGridLines(bool Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetPrintGridLines(Value);
}

int TXLSFile::GetSheetZoom() { return SheetAt(Book(), ActiveIndex()).SheetZoom(); }

void TXLSFile::SetSheetZoom(int Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetSheetZoom(Value);
}

TXlsMargins TXLSFile::GetMargins() { return SheetAt(Book(), ActiveIndex()).Margins(); }
void TXLSFile::SetMargins(const TXlsMargins& Value) { SheetAt(Book(), ActiveIndex()).SetMargins(Value); }

// ---------------------------------------------------------------------------------------------
// Page setup
// ---------------------------------------------------------------------------------------------
Word TXLSFile::GetPrintNumberOfHorizontalPages() {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? static_cast<Word>(W->PrintNumberOfHorizontalPages()) : 1;
}

Word TXLSFile::GetPrintNumberOfVerticalPages() {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? static_cast<Word>(W->PrintNumberOfVerticalPages()) : 1;
}

void TXLSFile::SetPrintNumberOfHorizontalPages(Word Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetPrintNumberOfHorizontalPages(Value);
}

void TXLSFile::SetPrintNumberOfVerticalPages(Word Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetPrintNumberOfVerticalPages(Value);
}

int TXLSFile::GetPrintScale() {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? W->PrintScale() : 100;
}

void TXLSFile::SetPrintScale(int Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetPrintScale(Value);
}

bool TXLSFile::GetPrintToFit() {
    TWorkSheet* W = ActiveWorkSheet();
    return W && W->PrintToFit();
}

void TXLSFile::SetPrintToFit(bool Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetPrintToFit(Value);
}

uint8_t TXLSFile::GetPrintOptions() {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? static_cast<uint8_t>(W->PrintOptions()) : 0;
}

void TXLSFile::SetPrintOptions(uint8_t Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetPrintOptions(Value);
}

bool TXLSFile::GetPrintHCentered() {
    TWorkSheet* W = ActiveWorkSheet();
    return W && W->PrintHCentered();
}

bool TXLSFile::GetPrintVCentered() {
    TWorkSheet* W = ActiveWorkSheet();
    return W && W->PrintVCentered();
}

void TXLSFile::SetPrintHCentered(bool Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetPrintHCentered(Value);
}

void TXLSFile::SetPrintVCentered(bool Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetPrintVCentered(Value);
}

int TXLSFile::GetPrintCopies() {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? W->PrintCopies() : 1;
}

void TXLSFile::SetPrintCopies(int Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetPrintCopies(Value);
}

int TXLSFile::GetPrintPaperSize() {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? W->PrintPaperSize() : 0;
}

void TXLSFile::SetPrintPaperSize(int Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetPrintPaperSize(Value);
}

int TXLSFile::GetPrintXResolution() {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? W->PrintXResolution() : 600;
}

int TXLSFile::GetPrintYResolution() {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? W->PrintYResolution() : 600;
}

void TXLSFile::SetPrintXResolution(int Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetPrintXResolution(Value);
}

void TXLSFile::SetPrintYResolution(int Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetPrintYResolution(Value);
}

TPrinterDriverSettings TXLSFile::GetPrinterDriverSettings() {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? W->PrinterDriverSettings() : TPrinterDriverSettings();
}

void TXLSFile::SetPrinterDriverSettings(const TPrinterDriverSettings& Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetPrinterDriverSettings(Value);
}

// ---------------------------------------------------------------------------------------------
// Reference style and outline options
// ---------------------------------------------------------------------------------------------
bool TXLSFile::GetOptionsR1C1() {
    TSheetList& Sheets = Book().Sheets();
    for (int I = 0; I < Sheets.Count(); ++I)
        if (auto* W = dynamic_cast<TWorkSheet*>(Sheets.Items(I))) return W->IsR1C1();
    return false;
}

void TXLSFile::SetOptionsR1C1(bool Value) {
    TSheetList& Sheets = Book().Sheets();
    for (int I = 0; I < Sheets.Count(); ++I)
        if (auto* W = dynamic_cast<TWorkSheet*>(Sheets.Items(I))) W->SetIsR1C1(Value);
}

bool TXLSFile::GetOutlineSummaryRowsBelowDetail() {
    TWorkSheet* W = ActiveWorkSheet();
    return !W || W->OutlineSummaryRowsBelowDetail();
}

bool TXLSFile::GetOutlineSummaryColsRightOfDetail() {
    TWorkSheet* W = ActiveWorkSheet();
    return !W || W->OutlineSummaryColsRightOfDetail();
}

bool TXLSFile::GetOutlineAutomaticStyles() {
    TWorkSheet* W = ActiveWorkSheet();
    return W && W->OutlineAutomaticStyles();
}

void TXLSFile::SetOutlineSummaryRowsBelowDetail(bool Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetOutlineSummaryRowsBelowDetail(Value);
}

void TXLSFile::SetOutlineSummaryColsRightOfDetail(bool Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetOutlineSummaryColsRightOfDetail(Value);
}

void TXLSFile::SetOutlineAutomaticStyles(bool Value) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetOutlineAutomaticStyles(Value);
}

// ---------------------------------------------------------------------------------------------
// Outline levels
// ---------------------------------------------------------------------------------------------
void TXLSFile::SetRowOutlineLevel(int FirstRow, int LastRow, int Value) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W || LastRow < FirstRow) return;
    // Both ends are checked first, so that a bad range changes no row.
    CheckRowAndCol(FirstRow - 1, 0);
    CheckRowAndCol(LastRow - 1, 0);
    for (int Row = FirstRow; Row <= LastRow; ++Row) W->SetRowOulineLevel(Row - 1, Value);
}

void TXLSFile::SetColOutlineLevel(int FirstCol, int LastCol, int Level) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W || LastCol < FirstCol) return;
    CheckRowAndCol(0, FirstCol - 1);
    CheckRowAndCol(0, LastCol - 1);
    for (int Col = FirstCol; Col <= LastCol; ++Col) W->SetColOulineLevel(Col - 1, Level);
}

// ---------------------------------------------------------------------------------------------
// Panes
// ---------------------------------------------------------------------------------------------
void TXLSFile::FreezePanes(int Row, int Col) { SheetAt(Book(), ActiveIndex()).FreezePanes(Row - 1, Col - 1); }

void TXLSFile::GetFrozenPanes(int& Row, int& Col) {
    SheetAt(Book(), ActiveIndex()).GetFrozenPanes(Row, Col);
    ++Row;
    ++Col;
}

void TXLSFile::SplitWindow(int xOffset, int yOffset) { SheetAt(Book(), ActiveIndex()).SplitWindow(xOffset, yOffset); }

void TXLSFile::GetSplitWindow(int& xOffset, int& yOffset) { SheetAt(Book(), ActiveIndex()).GetSplitWindow(xOffset, yOffset); }
