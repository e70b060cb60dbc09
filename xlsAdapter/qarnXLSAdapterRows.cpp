// The access class: inserting, copying and deleting rows and columns; hyperlinks.
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnXLSAdapter.h"

void TXLSFile::DeleteMarkedRows(const String&) { NotSupported(u"deleting rows"); }
void TXLSFile::InsertAndCopyRows(int, int, int, int, bool) { NotSupported(u"inserting rows"); }
void TXLSFile::InsertAndCopyCols(int, int, int, int, bool) { NotSupported(u"inserting columns"); }
void TXLSFile::DeleteRows(int, int) { NotSupported(u"deleting rows"); }
void TXLSFile::DeleteCols(int, int) { NotSupported(u"deleting columns"); }


int TXLSFile::HyperLinkCount() {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W || W->HyperLinkRecordCount() == 0) return 0;
    NotSupported(u"hyperlinks");
}
THyperLink TXLSFile::GetHyperLink(int) { NotSupported(u"hyperlinks"); }
void TXLSFile::SetHyperLink(int, const THyperLink&) { NotSupported(u"hyperlinks"); }
TXlsCellRange TXLSFile::GetHyperLinkCellRange(int) { NotSupported(u"hyperlinks"); }
void TXLSFile::SetHyperLinkCellRange(int, const TXlsCellRange&) { NotSupported(u"hyperlinks"); }
void TXLSFile::AddHyperLink(const TXlsCellRange&, const THyperLink&) { NotSupported(u"hyperlinks"); }
void TXLSFile::DeleteHyperLink(int) { NotSupported(u"hyperlinks"); }
