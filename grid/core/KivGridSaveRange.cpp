// The save range, cell hit tests and the floating footer's calculations.
#include "grid/core/KivGrid.h"

int TKivStringGrid::SaveStartCol() const { return SaveFixedCells || SaveFixedCols ? 0 : FixedCols(); }
int TKivStringGrid::SaveEndCol() const {
    return SaveFixedCells || SaveFixedCols ? ColCount() - 1 : ColCount() - FFixedRightCols - 1;
}
int TKivStringGrid::SaveColCount() const {
    return SaveFixedCells || SaveFixedCols ? ColCount() : ColCount() - FixedCols() - FFixedRightCols;
}
int TKivStringGrid::SaveStartRow() const { return SaveFixedCells || SaveFixedRows ? 0 : FixedRows(); }
int TKivStringGrid::SaveEndRow() const {
    return SaveFixedCells || SaveFixedRows ? RowCount() - 1 : RowCount() - FFixedFooters - 1;
}
int TKivStringGrid::SaveRowCount() const {
    return SaveFixedCells || SaveFixedRows ? RowCount() : RowCount() - FixedRows() - FFixedFooters;
}

void TKivStringGrid::ScreenToCell(TPoint P, int& ACol, int& ARow) {
    const TPoint C = ScreenToClient(P);
    MouseToCell(C.X, C.Y, ACol, ARow);
}

bool TKivStringGrid::IsOnSizingBorder(int X, int Y) {
    int c, r;
    MouseToCell(X, Y, c, r);
    if (c < 0 || r < 0) return false;
    const TRect R = CellRect(c, r);
    bool Result = false;
    if (r <= FixedRows() && Options().Contains(goColSizing)) Result = X - R.Left < 4 || R.Right - X < 4;
    if (c <= FixedCols() && Options().Contains(goRowSizing)) Result = Y - R.Top < 4 || R.Bottom - Y < 4;
    return Result;
}

void TKivStringGrid::CalcFooter(int ACol) { CalcFooterValues(ACol); }

void TKivStringGrid::CalcFooterValues(int ACol) {
    if (!FFloatingFooter->Visible || FFloatingFooter->FooterStyle != fsFixedLastRow ||
        !FFloatingFooter->EnableCalculation)
        return;
    const int First = ACol == -1 ? 0 : ACol, Last = ACol == -1 ? TotalColCount() - 1 : ACol;
    const int F = RowCount() - 1;
    const int H = FFloatingFooter->CalculateHiddenRows ? NumHiddenRows() : 0;
    const int FromRow = FixedRows(), ToRow = RowCount() + H - 2;
    for (int c = First; c <= Last; ++c) {
        const TCellProperties* P = PropertiesAt(c, F);
        if (!P) continue;
        switch (P->CalcType) {
            case acSUM: SetFloats(c, F, ColumnSum(c, FromRow, ToRow)); break;
            case acAVG: SetFloats(c, F, ColumnAvg(c, FromRow, ToRow)); break;
            case acMIN: SetFloats(c, F, ColumnMin(c, FromRow, ToRow)); break;
            case acMAX: SetFloats(c, F, ColumnMax(c, FromRow, ToRow)); break;
            case acDISTINCT: SetFloats(c, F, ColumnDistinct(c, FromRow, ToRow)); break;
            case acSTDDEV: SetFloats(c, F, ColumnStdDev(c, FromRow, ToRow)); break;
            case acCOUNT: SetInts(c, F, RowCount() + H - FixedRows() - 1); break;
            case acCUSTOM: {
                String V;
                if (OnFooterCalc) OnFooterCalc(this, c, RowCount() + H - 1, V);
                else if (FFloatingFooter->OnCalcFooter) FFloatingFooter->OnCalcFooter(this, c, RowCount() + H - 1, V);
                SetCellEx(c, F, V);
                break;
            }
            default:
                break;
        }
    }
}

void TKivStringGrid::UpdateFooter() { Invalidate(); }

void TKivStringGrid::LastRowChanged() {
    TBaseGrid::LastRowChanged();
    UpdateFooter();
}
