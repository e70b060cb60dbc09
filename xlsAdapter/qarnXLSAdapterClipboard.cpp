// The access class: the clipboard.
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnXLSAdapter.h"

void TXLSFile::CopyToClipboard() { NotSupported(u"the clipboard"); }
void TXLSFile::CopyToClipboard(const TXlsCellRange&) { NotSupported(u"the clipboard"); }
void TXLSFile::PasteFromClipboard(int, int) { NotSupported(u"the clipboard"); }
