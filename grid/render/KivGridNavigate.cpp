// Tab navigation over the cells that may be entered (row by row or column by column, wrapping
// at the edges, adding a row at the end or handing the Tab to the form), the row appended by
// Down on the last data row, and the simulated click that opens the editor after a move.
#include "grid/core/KivGrid.h"

bool TKivStringGrid::CanNavigateToCell(int ACol, int ARow) {
    bool Can = Options().Contains(goEditing) ? IsEditable(DisplToRealCol(ACol), ARow) && !IsFixed(ACol, ARow)
                                             : !IsFixed(ACol, ARow);
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, Can);
    return Can;
}

int TKivStringGrid::FirstNavigableCol(int ARow) {
    if (ARow < 0 || ARow >= RowCount()) return -1;
    for (int c = 0; c < ColCount(); ++c)
        if (CanNavigateToCell(c, ARow)) return c;
    return -1;
}

int TKivStringGrid::LastNavigableCol(int ARow) {
    if (ARow < 0 || ARow >= RowCount()) return -1;
    for (int c = ColCount() - 1; c >= 0; --c)
        if (CanNavigateToCell(c, ARow)) return c;
    return -1;
}

void TKivStringGrid::GotoFirstDataRow() { SetRow(FixedRows()); }

bool TKivStringGrid::IsLastDataRow() {
    return RowCount() - FixedFooters() == Row() + 1 || (FloatingFooter()->Visible && RowCount() == Row() + 2);
}

void TKivStringGrid::AutoAppendRow() {
    bool CanAdd = true;
    CanAddRow(CanAdd);
    if (!CanAdd) return;
    const int NewRow = RowCount() - FixedFooters();
    if (FixedFooters() > 0) InsertRows(NewRow, 1);
    else SetRowCount(RowCount() + 1);
    for (int c = 0; c < AllColCount(); ++c) {
        SetCells(c, NewRow, String());
        SetObjects(c, NewRow, nullptr);
    }
    if (FixedFooters() > 0) SetRow(Row() + 1);
    if (OnAutoAddRow) OnAutoAddRow(this, RowCount() - FixedFooters() - 1);
}

void TKivStringGrid::SimulateCellClick(int ACol, int ARow) {
    const TRect R = CellRect(ACol, ARow);
    if (R.IsEmpty()) return;
    TMouseEvent Down = std::move(OnMouseDown), Up = std::move(OnMouseUp);
    OnMouseDown = nullptr;
    OnMouseUp = nullptr;
    FForceSel = true;
    try {
        TBaseGrid::MouseDown(mbLeft, TShiftState(), R.Left + 2, R.Top + 2);
        TBaseGrid::MouseUp(mbLeft, TShiftState(), R.Left + 2, R.Top + 2);
    } catch (...) {
        FForceSel = false;
        OnMouseDown = std::move(Down);
        OnMouseUp = std::move(Up);
        throw;
    }
    FForceSel = false;
    OnMouseDown = std::move(Down);
    OnMouseUp = std::move(Up);
}

// One step of the walk from (c, r), without moving the current cell: 0 moved on, 1 moved on
// and handed the Tab to the form, 2 refused (an OnRowChanging-style event said no).
int TKivStringGrid::NavigateStep(bool Backward, int& c, int& r) {
    const int Last = RowCount() - FixedFooters() - 1;
    const int RightEnd = ColCount() - VisibleFixedRightCols();
    const int FirstCol = FirstDataCol();
    TNavigation* N = Navigation();
    auto HandToParent = [this, N] { return N->TabToNextAtEnd && Parent() && Parent()->HandleAllocated() ? 1 : 0; };
    const TGridCoord B = FindBaseCell(c, r);
    const TCellProperties* BP = PropertiesAt(B.X, B.Y);
    const int SpanX = BP ? std::max(0, BP->CellSpanX) : 0, SpanY = BP ? std::max(0, BP->CellSpanY) : 0;
    if (N->TabAdvanceDirection != adLeftRight) {
        if (Backward) {
            if (r > FixedRows()) --r;
            else {
                c = c > FirstCol ? c - 1 : RightEnd - 1;
                r = Last;
            }
            return 0;
        }
        if (B.Y + SpanY + 1 <= Last) {
            r = B.Y + SpanY + 1;
            return 0;
        }
        r = FixedRows();
        if (c < RightEnd - 1) {
            ++c;
            return 0;
        }
        c = FirstCol;
        return HandToParent();
    }
    if (Backward) {
        for (int x = c - 1; x >= FirstCol; --x) {
            const TGridCoord CB = FindBaseCell(x, r);
            if (CB.X == x && CB.Y == r && CanNavigateToCell(x, r)) {
                c = x;
                return 0;
            }
        }
        r = r > FixedRows() ? r - 1 : Last;
        const int L = LastNavigableCol(r);
        c = L >= 0 ? L : RightEnd - 1;
        return 0;
    }
    for (int x = B.X + SpanX + 1; x < RightEnd; ++x)
        if (CanNavigateToCell(x, r)) {
            const TGridCoord CB = FindBaseCell(x, r);
            c = CB.X;
            r = CB.Y;
            return 0;
        }
    // No enterable column to the right: the next row, or the end of the data.
    if (r < Last) {
        bool Allow = true;
        const int Target = r + 1;
        const int F = FirstNavigableCol(Target);
        const int TC = F >= 0 ? F : FixedCols();
        if (OnRowChanging) OnRowChanging(this, r, Target, Allow);
        if (OnCellChanging) OnCellChanging(this, r, c, Target, TC, Allow);
        if (OnColChanging) OnColChanging(this, c, TC, Allow);
        if (!Allow) return 2;
        c = TC;
        r = Target;
        return 0;
    }
    r = FixedRows();
    if (!N->TabToNextAtEnd && N->AdvanceInsert) {
        bool CanAdd = true;
        CanAddRow(CanAdd);
        if (CanAdd) {
            SetRowCount(RowCount() + 1);
            r = RowCount() - 1;
            for (int x = 0; x < AllColCount(); ++x) SetCells(x, r, String());
            if (OnAutoAddRow) OnAutoAddRow(this, RowCount() - FixedFooters() - 1);
        }
    }
    const int F = FirstNavigableCol(r);
    c = F >= 0 ? F : FirstCol;
    return HandToParent();
}

// The walk repeats its step until it reaches a cell that may be entered, then moves there once.
// A grid where no cell may be entered brings the walk back round, and the current cell stays.
bool TKivStringGrid::NavigateOnEditKey(bool Backward) {
    if (OnKeyDown) {
        WORD Key = VK_TAB;
        OnKeyDown(this, Key, Backward ? TShiftState{ssShift} : TShiftState());
        if (Key != VK_TAB) return true;
    }
    if (Col() == FLastTabCol && Row() == FLastTabRow) return true;
    FLastTabCol = Col();
    FLastTabRow = Row();
    bool ToParent = false, Found = false;
    int c = Col(), r = Row();
    const int64_t Limit = int64_t(ColCount()) * RowCount() + 2;
    for (int64_t Step = 0; Step < Limit; ++Step) {
        const int Res = NavigateStep(Backward, c, r);
        if (Res == 2) break;
        ToParent = ToParent || Res == 1;
        if (c == FLastTabCol && r == FLastTabRow) break;   // went round
        const TGridCoord B = FindBaseCell(c, r);
        if (B.X == c && B.Y == r && !IsFixed(c, r) && CanNavigateToCell(c, r)) {
            Found = true;
            break;
        }
    }
    FLastTabCol = FLastTabRow = -1;
    if (Found) {
        FForceSel = true;
        MoveColRow(c, r, true, true);
        FForceSel = false;
    }
    if (ToParent) PostMessageW(Parent()->Handle(), WM_KEYDOWN, VK_TAB, 0);
    if (Found && Navigation()->AdvanceAutoEdit && Options().Contains(goEditing) && !IsControlCell(RealCol(), Row()) &&
        IsEditable(RealCol(), Row()))
        SimulateCellClick(Col(), Row());
    if (Navigation()->AlwaysEdit && CanFocus()) SetFocus();
    return !ToParent;
}
