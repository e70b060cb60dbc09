// The cell store: automatic row heights and column widths, measured by the rules of
// qarnUXlsAutofit.h with the installed text measurer.
#include <algorithm>
#include "xlsAdapter/qarnUExcelAdapter.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "xlsAdapter/qarnUXlsAutofit.h"
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"
#include "xlsAdapter/qarnUXlsRowColEntries.h"
#include "xlsAdapter/qarnUXlsSST.h"

namespace {


bool IsTextCell(const TCellRecord& C) { return C.Id == recid::LabelSST || C.Id == recid::Label || C.Id == recid::RString; }

}  // namespace

void TCellList::RecalcRowHeights(TExcelFile& Workbook, int Row1, int Row2, bool Forced, bool KeepAutofit,
                                 Extended Adjustment, const TAutofitSheet& Sheet) {
    TAutofitMeasure Measure(Workbook, RequireTextMeasurer());
    const int Last = std::min(Row2, FRowRecordList->Count() - 1);
    for (int Row = std::max(Row1, 0); Row <= Last; ++Row) {
        TRowRecord* R = FRowRecordList->Row(Row);
        if (!R || R->IsHidden() || (!Forced && !R->IsAutoHeight())) continue;
        int Height = Measure.HeightTwips(R->XF(), String(), 0);
        if (const TCellRecordList* Cells = FindRow(Row))
            for (int I = 0; I < Cells->Count(); ++I) {
                const TCellRecord* C = Cells->Items(I);
                const int Col = C->Column();
                if (InMergedRange(Sheet, Row, Col)) continue;
                const int ColWidth = Sheet.ColWidth ? Sheet.ColWidth(Col) : 0;
                if (Sheet.ColWidth && ColWidth == 0) continue;   // a hidden column
                TXlsCellValue V;
                TRTFRunList Runs;
                GetValueX2(Row, Col, V, Runs);
                Height = std::max(Height, Measure.HeightTwips(C->XF(), Measure.CellText(V.Value, C->XF()), ColWidth));
            }
        R->SetHeight(static_cast<Word>(AdjustedSize(Height, Adjustment, 0x7FFF)));
        if (!KeepAutofit) R->ManualHeight();
    }
}

void TCellList::RecalcColWidths(TExcelFile& Workbook, int Col1, int Col2, bool IgnoreStrings, Extended Adjustment,
                                const TAutofitSheet& Sheet) {
    TAutofitMeasure Measure(Workbook, RequireTextMeasurer());
    for (int Col = std::max(Col1, 0); Col <= std::min(Col2, MaxSheetCol); ++Col) {
        if (Sheet.ColWidth && Sheet.ColWidth(Col) == 0) continue;   // a hidden column
        int Width = 0;
        for (int Row = Count() - 1; Row >= 0; --Row) {
            const TRowRecord* R = FRowRecordList->Row(Row);
            if (R && R->IsHidden()) continue;
            const TCellRecord* C = Cell(Row, Col);
            if (!C || (IgnoreStrings && IsTextCell(*C)) || InMergedRange(Sheet, Row, Col)) continue;
            TXlsCellValue V;
            TRTFRunList Runs;
            GetValueX2(Row, Col, V, Runs);
            Width = std::max(Width, Measure.Width256(C->XF(), Measure.CellText(V.Value, C->XF())));
        }
        Width = AdjustedSize(Width, Adjustment, 0xFFFF);
        if (Width > 0) Workbook.SetColumnWidth(Col + 1, Width);
    }
}
