// The access class: automatic row heights and column widths, measured with the installed text
// measurer (qarnUXlsAutofit.h); without one they fail with ErrNoTextMeasurer and change nothing.
// After sizes changed, the sheet's drawing objects take their places again from their cells.
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUXlsAutofit.h"
#include "xlsAdapter/qarnUXlsSheet.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {

TAutofitSheet AutofitSheetOf(TWorkSheet& W) {
    TAutofitSheet S;
    S.ColWidth = [&W](int Col) { return W.Columns().GetColWidth(Col, W.DefColWidth(), true); };
    for (int I = 0; I < W.CellMergedListCount(); ++I) S.Merged.push_back(W.CellMergedList(I));
    return S;
}

// The drawing objects take their places again from their cells after sizes changed.
void SizesChanged(TWorkSheet& W) { W.RestoreObjectCoords(); }

}  // namespace

void TXLSFile::AutofitRow(int row1, int row2, bool AutofitNotAutofittingRows, bool keepHeightAutomatic,
                          Extended adjustment) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    W->Cells().CellList().RecalcRowHeights(*this, row1 - 1, row2 - 1, AutofitNotAutofittingRows, keepHeightAutomatic,
                                           adjustment, AutofitSheetOf(*W));
    SizesChanged(*W);
}

void TXLSFile::AutofitCol(int Col1, int Col2, bool IgnoreStrings, Extended Adjustment) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    W->Cells().CellList().RecalcColWidths(*this, Col1 - 1, Col2 - 1, IgnoreStrings, Adjustment, AutofitSheetOf(*W));
    SizesChanged(*W);
}

void TXLSFile::AutofitRowsOnWorkbook(bool AutofitNotAutofittingRows, bool KeepSizesAutomatic, Extended Adjustment) {
    RequireTextMeasurer();   // refused before any sheet changes
    TSheetList& Sheets = Book().Sheets();
    for (int I = 0; I < Sheets.Count(); ++I) {
        auto* W = dynamic_cast<TWorkSheet*>(Sheets.Items(I));
        if (!W) continue;
        W->Cells().CellList().RecalcRowHeights(*this, 0, W->Cells().RowList().Count() - 1, AutofitNotAutofittingRows,
                                               KeepSizesAutomatic, Adjustment, AutofitSheetOf(*W));
        SizesChanged(*W);
    }
}
