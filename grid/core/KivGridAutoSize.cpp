// Sizing columns and rows to their contents (measured with the canvas set up as painting sets
// it for each cell), stretching the columns over the control's width, sizing the control to
// its cells, and running numbers down a column or along a row.
#include <cmath>
#include "grid/core/KivGrid.h"
#include "host/win/Windows.h"

namespace {
struct TUpdateBlock {
    explicit TUpdateBlock(TKivStringGrid* AGrid) : Grid(AGrid) { Grid->BeginUpdate(); }
    ~TUpdateBlock() { Grid->EndUpdate(); }
    TKivStringGrid* Grid;
};
}  // namespace

int TKivStringGrid::LimitSize(int Value, int Min, int Max) {
    if (Min == Max) return Value;
    if (Min > 0 && Value < Min) return Min;
    if (Max > 0 && Value > Max) return Max;
    return Value;
}

int TKivStringGrid::TextMargin(bool Across) const {
    const int m = Across ? XYOffset().X : XYOffset().Y;
    return XYOffsetTopLeftOnly ? m : 2 * m;
}

// The room the cell's graphic takes beside (X) and above or below (Y) its text.
TPoint TKivStringGrid::MeasureGraphic(int ACol, int ARow) {
    TCellGraphic* CG = GetCellGraphic(ACol, ARow);
    if (!CG) return TPoint{0, 0};
    switch (CG->CellType) {
        case ctCheckBox: case ctDataCheckBox: case ctVirtCheckBox: case ctRowCheckBox: case ctTriStateCheckBox:
            return TPoint{FControlLook->CheckSize + 4, FControlLook->CheckSize + 4};
        case ctRadioButton:
            return TPoint{FControlLook->RadioSize + 4, FControlLook->RadioSize + 4};
        case ctNode:
            return TPoint{FCellNode->NodeIndent, 0};
        case ctBitmap: case ctIcon: case ctPicture: case ctFilePicture: {
            TPoint P{0, 0};
            CG->GetPictureSize(65535, 65535, !GridCells(ACol, ARow).empty(), P);
            if (P.X == 0 && P.Y == 0) {
                if (auto* B = dynamic_cast<TGraphic*>(CG->CellBitmap())) P = TPoint{B->Width(), B->Height()};
                else if (auto* I = dynamic_cast<TGraphic*>(CG->CellIcon())) P = TPoint{I->Width(), I->Height()};
            }
            return TPoint{P.X + 2, P.Y + 2};
        }
        default:
            return TPoint{0, 0};
    }
}

void TKivStringGrid::AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY) {
    const int StartCol = DoFixedCells ? 0 : FixedCols(), StartRow = DoFixedCells ? 0 : FixedRows();
    TUpdateBlock Block(this);
    for (int c = StartCol; c < ColCount(); ++c) {
        const int rc = DisplToRealCol(c);
        int w = SizeGrowOnly ? ColWidths(c) : 0;
        for (int r = StartRow; r < RowCount(); ++r) {
            const int h = RowHeights(r);
            const TSize T = GetCellTextSize(rc, r, false, false);
            const TPoint G = MeasureGraphic(rc, r);
            const int sx = T.cx + G.X + PaddingX + XYOffset().X, sy = T.cy + G.Y + PaddingY + XYOffset().Y;
            if (!IsXMergedCell(c, r) && w < sx) {
                const int v = LimitColWidth(sx);
                if (w < v) {
                    SetColWidths(c, v);
                    w = v;
                }
            }
            if (!IsYMergedCell(c, r) && h < sy) {
                const int v = LimitRowHeight(sy);
                if (h < v) SetRowHeights(r, v);
            }
        }
    }
}

void TKivStringGrid::AutoSizeColumns(bool DoFixedCols, int Padding) {
    const int First = DoFixedCols ? 0 : FixedCols();
    const int Last = DoFixedCols ? ColCount() - 1 : ColCount() - FFixedRightCols - 1;
    TUpdateBlock Block(this);
    for (int c = First; c <= Last; ++c) AutoSizeCol(c, Padding);
}

void TKivStringGrid::AutoSizeCol(int ACol, int Padding) {
    if (ACol < 0 || ACol >= ColCount()) return;
    AutoFitColumn(ACol, SizeGrowOnly);
    if (Padding != 0) SetColWidths(ACol, LimitColWidth(ColWidths(ACol) + Padding));
}

void TKivStringGrid::AutoFitColumn(int ACol, bool GrowOnly) {
    if (ACol < 0 || ACol >= ColCount()) return;
    const int rc = DisplToRealCol(ACol);
    int First = 0, Last = RowCount() - 1;
    if (ColumnSizeRows == arNormal) {
        First = FixedRows();
        Last = RowCount() - FFixedFooters - 1;
    } else if (ColumnSizeRows == arFixed) {
        Last = FixedRows() - 1;
    }
    const int Line = GridLineWidthEx();
    int Largest = 0;
    for (int i = First; i <= Last; ++i) {
        if (IsXMergedCell(ACol, i)) continue;
        const int g = MeasureGraphic(rc, i).X;
        int w = g + GetCellTextSize(rc, i, false, false).cx;
        if (TCellGraphic* CG = GetCellGraphic(rc, i); CG && CG->CellHAlign == haFull) w = g - 2 * Line - XYOffset().X - 2;
        Largest = std::max(Largest, w);
    }
    int Total = TextMargin(true) + Largest + 2 * Line + 2;
    if (!GrowOnly || ColWidths(ACol) < Total) {
        UpdateAutoColumnSize(ACol, Total);
        SetColWidths(ACol, LimitColWidth(Total));
    }
}

void TKivStringGrid::UpdateColumnSize(int ACol, int& AWidth) {
    if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
}

void TKivStringGrid::UpdateAutoColumnSize(int ACol, int& AWidth) {
    if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
}

void TKivStringGrid::AutoSizeRow(int ARow, int Padding) {
    if (ARow < 0 || ARow >= RowCount()) return;
    AutoFitRow(ARow, SizeGrowOnly, Padding);
    if (Padding != 0) SetRowHeights(ARow, LimitRowHeight(RowHeights(ARow) + Padding));
}

void TKivStringGrid::AutoFitRow(int ARow, bool GrowOnly, int Padding) {
    if (ARow < 0 || ARow >= RowCount()) return;
    const bool AllVisible = VisibleRowCount() == RowCount();
    int Largest = 0;
    for (int c = 0; c < ColCount(); ++c) {
        const int rc = DisplToRealCol(c);
        if (IsYMergedCell(c, ARow) || IsIgnoredColumn(rc)) continue;
        int h = 0;
        if (IsMergedCell(c, ARow) && !IsBaseCell(c, ARow)) {
            h = 0;
        } else {
            int t = GetCellTextSize(rc, ARow, FWordWrapEx, false).cy;
            int g = MeasureGraphic(rc, ARow).Y;
            if (g > 0) g += Padding;
            TCellGraphic* CG = GetCellGraphic(rc, ARow);
            if (CG) {
                if (CG->CellVAlign == vaFull) g = t != 0 ? 0 : DefaultRowHeight();
                if ((CG->CellType == ctDataCheckBox || CG->CellType == ctVirtCheckBox) && g > 0) t = 0;
            }
            h = t + g;
            if (CG && (CG->CellType == ctCheckBox || CG->CellType == ctDataCheckBox ||
                       CG->CellType == ctVirtCheckBox || CG->CellType == ctRadioButton))
                h = std::max(h, DefaultRowHeight());
        }
        Largest = std::max(Largest, h);
    }
    int Total = TextMargin(false) + Largest + 2 * GridLineWidthEx();
    if (XYOffsetTopLeftOnly) Total += 2;
    if (!GrowOnly || RowHeights(ARow) < Total) SetRowHeights(ARow, LimitRowHeight(Total));
    if (AllVisible && EditorMode() && SizeWhileTypingHeight && VisibleRowCount() != RowCount()) ShowEditor();
}

void TKivStringGrid::SetRowHeightForLines(int ARow, int Lines, int Padding) {
    if (ARow < 0 || ARow >= RowCount()) return;
    // The canvas as painting sets it for the first data cell of the row.
    GetCellTextSize(DisplToRealCol(std::min(FixedCols(), ColCount() - 1)), ARow, false, false);
    const int h = Canvas()->TextHeight(u"gh");
    SetRowHeights(ARow, LimitRowHeight(Padding + Lines * (h + h / 8)));
}

void TKivStringGrid::AutoSizeRows(bool DoFixedRows, int Padding) {
    if (RowCount() == 0) return;
    const int Start = DoFixedRows ? 0 : FixedRows();
    ExportNotification(esExportStart, Start);
    for (int r = Start; r < RowCount(); ++r) {
        ExportNotification(esExportNextRow, r);
        if (FWordWrapEx) {
            AutoSizeRow(r, 0);
            if (Padding != 0) SetRowHeights(r, LimitRowHeight(RowHeights(r) + Padding));
        } else {
            SetRowHeightForLines(r, MaxLinesInRow(r), Padding);
        }
    }
    ExportNotification(esExportDone, -1);
}

int TKivStringGrid::MaxLinesInRow(int ARow) {
    int Lines = 1;
    if (!Multilinecells) return Lines;
    for (int c = 0; c < ColCount(); ++c) Lines = std::max(Lines, LinesInCell(DisplToRealCol(c), ARow));
    return Lines;
}

void TKivStringGrid::AutoFitColumns(bool DoFixedCells) {
    const int s = ScrollBars() != ssNone && VisibleRowCount() + FixedRows() < RowCount()
                      ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int b = BorderStyle() == bsSingle ? 4 : 0;
    int First = 0, Last = ColCount() - 1, W = Width();
    if (!DoFixedCells) {
        First = FixedCols();
        Last = ColCount() - FFixedRightCols - 1;
        for (int c = 0; c < FixedCols(); ++c) W -= ColWidths(c);
        for (int c = Last + 1; c < ColCount(); ++c) W -= ColWidths(c);
    }
    if (Last < First) return;
    const int n = Last - First + 1;
    int l = Options().Contains(goVertLine) ? GridLineWidthEx() * (ColCount() - FixedCols() - FFixedRightCols) : 0;
    if (DoFixedCells && Options().Contains(goFixedVertLine)) l += FixedCols() + FFixedRightCols;
    if (ColCount() == 1) {
        SetColWidths(0, Width() - s - 5);
        return;
    }
    int S = 0;
    for (int c = First; c <= Last; ++c) S += ColWidths(c);
    if (W - s - b == S) return;
    // Columns without any width share the room evenly instead of dividing by nothing.
    if (S <= 0) {
        for (int c = First; c <= Last; ++c) SetColWidths(c, std::max(0, (W - s - b - l) / n));
    } else {
        const double f = double(W - s - b - l) / S;
        long long T = 0;
        for (int c = First; c <= Last; ++c) T += std::llround(ColWidths(c) * f);
        for (int c = First; c <= Last; ++c) SetColWidths(c, int(std::nearbyint(double(ColWidths(c)) * T / S)));
    }
    int Sum = 0;
    for (int c = First; c <= Last; ++c) Sum += ColWidths(c);
    int Rest = W - s - b - Sum;
    if (n > 1 && n < Rest) {
        for (int c = First; c <= Last; ++c) SetColWidths(c, ColWidths(c) + Rest / n);
        Rest %= n;
    }
    int Widest = First;
    for (int c = First + 1; c <= Last; ++c)
        if (ColWidths(c) > ColWidths(Widest)) Widest = c;
    SetColWidths(Widest, ColWidths(Widest) + Rest);
}

void TKivStringGrid::SizeToCols() {
    int w = 0;
    for (int c = 0; c < ColCount(); ++c) w += ColWidths(c);
    SetClientWidth(w);
}

void TKivStringGrid::SizeToRows() {
    int h = 0;
    for (int r = 0; r < RowCount(); ++r) h += RowHeights(r);
    SetClientHeight(h);
}

void TKivStringGrid::SizeToCells() {
    const TScrollStyle Old = ScrollBars();
    SetScrollBars(ssNone);
    SizeToCols();
    SizeToRows();
    SetScrollBars(Old);
}

void TKivStringGrid::AutoNumberCol(int ACol) {
    if (RowCount() <= 0 || ACol < 0 || ACol >= AllColCount()) return;
    const int LastRow = RowCount() - FFixedFooters - 1;
    for (int a = FixedRows() + AutoNumberStart; a <= LastRow; ++a) {
        const int Number = a - FixedRows() + 1 + AutoNumberOffset;
        SetInts(ACol, AutoNumberDirection == sdAscending ? a : FixedRows() + (LastRow - a), Number);
    }
}

void TKivStringGrid::AutoNumberRow(int ARow) {
    if (ColCount() <= 0 || ARow < 0 || ARow >= RowCount()) return;
    const int LastCol = ColCount() - FFixedRightCols - 1;
    for (int a = FixedCols() + AutoNumberStart; a <= LastCol; ++a) {
        const int Number = a - FixedCols() + 1 + AutoNumberOffset;
        SetInts(AutoNumberDirection == sdAscending ? a : FixedCols() + (LastCol - a), ARow, Number);
    }
}
