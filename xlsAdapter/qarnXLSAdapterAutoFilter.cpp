// The access class: the autofilter of the active worksheet (1-based rows and columns).
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUXlsSheet.h"
#include "xlsAdapter/qarnXLSAdapter.h"

void TXLSFile::SetAutoFilter(int row, int col1, int col2) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetAutoFilter(ActiveIndex(), row - 1, col1 - 1, col2 - 1);
}

void TXLSFile::RemoveAutoFilter() {
    if (TWorkSheet* W = ActiveWorkSheet()) W->RemoveAutoFilter();
}

bool TXLSFile::HasAutoFilter() {
    TWorkSheet* W = ActiveWorkSheet();
    return W && W->HasAutoFilter();
}

bool TXLSFile::HasAutoFilter(int row, int col) {
    TWorkSheet* W = ActiveWorkSheet();
    return W && W->HasAutoFilter(ActiveIndex(), row - 1, col - 1);
}

TXlsCellRange TXLSFile::GetAutoFilterRange() {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return TXlsCellRange{-1, -1, -1, -1};
    TXlsCellRange Range = W->GetAutoFilterRange(ActiveIndex());
    ++Range.Left;
    ++Range.Top;
    ++Range.Right;
    ++Range.Bottom;
    return Range;
}
