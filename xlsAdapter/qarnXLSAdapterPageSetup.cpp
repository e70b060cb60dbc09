// The access class: page setup, sheet view, panes, outline and the autofilter of the active
// sheet; the reference style option.
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnXLSAdapter.h"

String TXLSFile::GetPageFooter() { NotSupported(u"page setup"); }
String TXLSFile::GetPageHeader() { NotSupported(u"page setup"); }
void TXLSFile::SetPageFooter(const String&) { NotSupported(u"page setup"); }
void TXLSFile::SetPageHeader(const String&) { NotSupported(u"page setup"); }
bool TXLSFile::GetShowGridLines() { NotSupported(u"sheet view settings"); }
void TXLSFile::SetShowGridLines(bool) { NotSupported(u"sheet view settings"); }
bool TXLSFile::GetShowGridHeaders() { NotSupported(u"sheet view settings"); }
void TXLSFile::SetShowGridHeaders(bool) { NotSupported(u"sheet view settings"); }
bool TXLSFile::GetPrintGridLines() { NotSupported(u"page setup"); }
void TXLSFile::SetPrintGridLines(bool) { NotSupported(u"page setup"); }
int TXLSFile::GetSheetZoom() { NotSupported(u"sheet view settings"); }
void TXLSFile::SetSheetZoom(int) { NotSupported(u"sheet view settings"); }
TXlsMargins TXLSFile::GetMargins() { NotSupported(u"page setup"); }
void TXLSFile::SetMargins(const TXlsMargins&) { NotSupported(u"page setup"); }
Word TXLSFile::GetPrintNumberOfHorizontalPages() { NotSupported(u"page setup"); }
Word TXLSFile::GetPrintNumberOfVerticalPages() { NotSupported(u"page setup"); }
int TXLSFile::GetPrintScale() { NotSupported(u"page setup"); }
uint8_t TXLSFile::GetPrintOptions() { NotSupported(u"page setup"); }
bool TXLSFile::GetPrintToFit() { NotSupported(u"page setup"); }
void TXLSFile::SetPrintNumberOfHorizontalPages(Word) { NotSupported(u"page setup"); }
void TXLSFile::SetPrintNumberOfVerticalPages(Word) { NotSupported(u"page setup"); }
void TXLSFile::SetPrintScale(int) { NotSupported(u"page setup"); }
void TXLSFile::SetPrintOptions(uint8_t) { NotSupported(u"page setup"); }
void TXLSFile::SetPrintToFit(bool) { NotSupported(u"page setup"); }
bool TXLSFile::GetPrintHCentered() { NotSupported(u"page setup"); }
bool TXLSFile::GetPrintVCentered() { NotSupported(u"page setup"); }
void TXLSFile::SetPrintHCentered(bool) { NotSupported(u"page setup"); }
void TXLSFile::SetPrintVCentered(bool) { NotSupported(u"page setup"); }
int TXLSFile::GetPrintCopies() { NotSupported(u"page setup"); }
TPrinterDriverSettings TXLSFile::GetPrinterDriverSettings() { NotSupported(u"page setup"); }
int TXLSFile::GetPrintPaperSize() { NotSupported(u"page setup"); }
int TXLSFile::GetPrintXResolution() { NotSupported(u"page setup"); }
int TXLSFile::GetPrintYResolution() { NotSupported(u"page setup"); }
void TXLSFile::SetPrintCopies(int) { NotSupported(u"page setup"); }
void TXLSFile::SetPrinterDriverSettings(const TPrinterDriverSettings&) { NotSupported(u"page setup"); }
void TXLSFile::SetPrintPaperSize(int) { NotSupported(u"page setup"); }
void TXLSFile::SetPrintXResolution(int) { NotSupported(u"page setup"); }
void TXLSFile::SetPrintYResolution(int) { NotSupported(u"page setup"); }

bool TXLSFile::GetOptionsR1C1() { NotSupported(u"the reference style option"); }
void TXLSFile::SetOptionsR1C1(bool) { NotSupported(u"the reference style option"); }
bool TXLSFile::GetOutlineSummaryColsRightOfDetail() { NotSupported(u"outline options"); }
bool TXLSFile::GetOutlineSummaryRowsBelowDetail() { NotSupported(u"outline options"); }
bool TXLSFile::GetOutlineAutomaticStyles() { NotSupported(u"outline options"); }
void TXLSFile::SetOutlineSummaryColsRightOfDetail(bool) { NotSupported(u"outline options"); }
void TXLSFile::SetOutlineSummaryRowsBelowDetail(bool) { NotSupported(u"outline options"); }
void TXLSFile::SetOutlineAutomaticStyles(bool) { NotSupported(u"outline options"); }
void TXLSFile::SetRowOutlineLevel(int, int, int) { NotSupported(u"outline levels"); }
void TXLSFile::SetColOutlineLevel(int, int, int) { NotSupported(u"outline levels"); }


void TXLSFile::FreezePanes(int, int) { NotSupported(u"panes"); }
void TXLSFile::GetFrozenPanes(int& Row, int& Col) {
    Row = Col = 0;
    NotSupported(u"panes");
}
void TXLSFile::SplitWindow(int, int) { NotSupported(u"panes"); }
void TXLSFile::GetSplitWindow(int& xOffset, int& yOffset) {
    xOffset = yOffset = 0;
    NotSupported(u"panes");
}


void TXLSFile::SetAutoFilter(int, int, int) { NotSupported(u"the autofilter"); }
void TXLSFile::RemoveAutoFilter() { NotSupported(u"the autofilter"); }
bool TXLSFile::HasAutoFilter() { NotSupported(u"the autofilter"); }
bool TXLSFile::HasAutoFilter(int, int) { NotSupported(u"the autofilter"); }
TXlsCellRange TXLSFile::GetAutoFilterRange() { NotSupported(u"the autofilter"); }
