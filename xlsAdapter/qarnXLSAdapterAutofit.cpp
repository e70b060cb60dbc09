// The access class: automatic row heights and column widths.
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnXLSAdapter.h"

void TXLSFile::AutofitRow(int, int, bool, bool, Extended) { NotSupported(u"automatic row heights"); }
void TXLSFile::AutofitCol(int, int, bool, Extended) { NotSupported(u"automatic column widths"); }
void TXLSFile::AutofitRowsOnWorkbook(bool, bool, Extended) { NotSupported(u"automatic row heights"); }
