// Row and column counts, fixed rows and columns with their minimums, fixed sizes, footers at
// the bottom, fixed columns on the right, default alignment and word wrap.
#include "grid/core/KivGrid.h"
#include "grid/render/ScrollControl.h"

void TKivStringGrid::SetRowCount(int Value) {
    const int OldCount = RowCount();
    if (OldCount == TBaseGrid::FixedRows() && FFixedRowAlways && FSelectionHidden) UnHideSelection();
    TBaseGrid::SetRowCount(Value);
    if (FFixedRowAlways && FFixedRowsMin < RowCount() && TBaseGrid::FixedRows() != FFixedRowsMin)
        TBaseGrid::SetFixedRows(FFixedRowsMin);
    FMaxRowCount = std::max(FMaxRowCount, Value);
    FNormalRowCount = Value;
    // The floating footer's row stays the last row.
    if (FFloatingFooter->Visible && Value != OldCount && OldCount > 0 && RowCount() > 1) {
        const int NewLast = RowCount() - 1, OldLast = OldCount - 1;
        if (NewLast != OldLast && OldLast >= 0) {
            auto Cells = TakeRowCells(OldLast);
            const bool Keep = NilObjects;
            NilObjects = true;   // the objects now belong to the moved row
            if (OldLast < RowCount()) ClearRows(OldLast, 1);
            else
                for (int c = 0; c < TotalColCount(); ++c) {
                    TStringGrid::SetObjects(c, OldLast, nullptr);
                    TStringGrid::SetCells(c, OldLast, String());
                }
            NilObjects = Keep;
            PutRowCells(NewLast, Cells);
            CalcFooter(-1);
        }
    }
}

void TKivStringGrid::SetColCount(int Value) {
    TBaseGrid::SetColCount(Value);
    if (FFixedColAlways && FFixedColsMin < ColCount() && TBaseGrid::FixedCols() != FFixedColsMin)
        TBaseGrid::SetFixedCols(FFixedColsMin);
    FMaxColCount = std::max(FMaxColCount, Value);
    SetBounds(Left(), Top(), Width(), Height());
}

int TKivStringGrid::FixedRows() const {
    const int F = TBaseGrid::FixedRows();
    return F == 0 && FFixedRowAlways ? 1 : F;
}

int TKivStringGrid::FixedCols() const {
    const int F = TBaseGrid::FixedCols();
    return F == 0 && FFixedColAlways ? 1 : F;
}

void TKivStringGrid::SetFixedRows(int Value) {
    TBaseGrid::SetFixedRows(Value >= RowCount() && FFixedRowAlways ? RowCount() - 1 : Value);
    if (!ComponentState().Contains(csLoading)) FFixedRowsMin = Value;
}

void TKivStringGrid::SetFixedCols(int Value) {
    TBaseGrid::SetFixedCols(Value >= ColCount() && FFixedColAlways ? ColCount() - 1 : Value);
    if (!ComponentState().Contains(csLoading)) FFixedColsMin = Value;
}

void TKivStringGrid::SetFixedColWidth(int Value) {
    if (ComponentState().Contains(csLoading) || Value == DefaultColWidth()) return;
    for (int c = 0; c < TBaseGrid::FixedCols(); ++c) SetColWidths(c, Value);
}

void TKivStringGrid::SetFixedRowHeight(int Value) {
    FFixedRowHeight = Value;
    if (ComponentState().Contains(csLoading)) return;
    if (Value == DefaultRowHeight()) SetDefaultRowHeight(Value);
    else
        for (int r = 0; r < TBaseGrid::FixedRows(); ++r) SetRowHeights(r, Value);
}

void TKivStringGrid::SetDefaultRowHeight(int Value) {
    TBaseGrid::SetDefaultRowHeight(Value);
    if (ComponentState().Contains(csDesigning)) FFixedRowHeight = Value;
}

void TKivStringGrid::SetFixedFooters(int Value) {
    FFixedFooters = Value;
    Invalidate();
}

void TKivStringGrid::SetFixedRightCols(int Value) {
    FFixedRightCols = Value;
    Invalidate();
}

void TKivStringGrid::SetDefaultAlignment(TAlignment Value) {
    if (FDefaultAlignment == Value) return;
    FDefaultAlignment = Value;
    Invalidate();
}

void TKivStringGrid::SetWordWrap(bool Value) {
    SetBaseWordWrap(Value);
    FWordWrapEx = Value;
    if (FUpdateCount == 0) Invalidate();
}

void TKivStringGrid::SetCol(int Value) {
    TBaseGrid::SetCol(Value);
    if (FSyncGrid->Grid && FSyncGrid->SelectionColumn && FSyncGrid->Grid != this) FSyncGrid->Grid->SetCol(Col());
}

void TKivStringGrid::SizeChanged(int OldColCount, int OldRowCount) {
    TBaseGrid::SizeChanged(OldColCount, OldRowCount);
    RepaintSlimScrollBars(this);   // the thumb's length follows the counts
}

void TKivStringGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs,
                                     bool& FixedSizing) {
    TBaseGrid::CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs, FixedSizing);
    int c, r;
    MouseToCell(UseRightToLeftAlignment() ? X + 6 : X - 6, Y, c, r);   // rtl: the column before the line
    if (c >= 0 && r >= 0 && r < TBaseGrid::FixedRows() && OnColumnSize && State == gsColSizing) {
        bool Allow = true;
        OnColumnSize(this, c, Allow);
        if (!Allow) {
            State = gsNormal;
            FixedSizing = false;
        }
    }
    MouseToCell(X, Y - 6, c, r);
    if (c >= 0 && r >= 0 && c < TBaseGrid::FixedCols() && OnRowSize && State == gsRowSizing) {
        bool Allow = true;
        OnRowSize(this, r, Allow);
        if (!Allow) {
            State = gsNormal;
            FixedSizing = false;
        }
    }
}

// Keys the grid takes before the class library's grid. Escape during an edit puts the cell's
// text from before the edit back (markup included) after the library's grid has closed the
// editor. A Return on a cell that cannot be edited is swallowed unless Return advances; a Return
// while the grid window lacks the focus, or on a check box, radio or button cell, advances the
// current cell here. Typing searches the sorted column when the grid is not editable.
void TKivStringGrid::KeyPress(Char& Key) {
    if (Key == 27) {
        const bool Editing = Options().Contains(goEditing) && EditorMode();
        TBaseGrid::KeyPress(Key);   // fires OnKeyPress; the editor takes its first text and closes
        if (Editing) RestoreCellCache();
        Key = 0;
        return;
    }
    const int RC = RealCol(), R = Row();
    if (Key == u'\r' && !FNavigation->AdvanceOnEnter && !IsEditable(RC, R)) {
        if (OnKeyPress) OnKeyPress(this, Key);
        Key = 0;
        return;
    }
    if (Key == u'\r' && (!Focused() || IsControlCell(RC, R))) {
        const bool ControlCell = IsControlCell(RC, R);
        NavigateOnReturn(Col(), R, false, false, GetKeyState(VK_SHIFT) >= 0, false, false);
        if (!FNavigation->AdvanceAutoEdit) {
            if (OnKeyPress) OnKeyPress(this, Key);
            Key = 0;
            return;
        }
        if (ControlCell) {
            if (OnKeyPress) OnKeyPress(this, Key);
            if (FNavigation->AdvanceOnEnter) ShowEditor();
            Key = 0;
            return;
        }
    }
    if (!Options().Contains(goEditing) && FNavigation->AutoGotoWhenSorted && Key != u'\r') {
        if (FNavigation->AutoGotoIncremental) {
            if (Key == 8) {
                if (!FSearchInc.empty()) FSearchInc.pop_back();
            } else {
                FSearchInc += Key;
            }
            FSearchTics = 0;
        } else {
            FSearchInc = String(1, Key);
        }
        const int Found = Search(FSearchInc);
        if (Found == -1) FSearchInc.clear();
        else SetRow(Found);
    }
    TBaseGrid::KeyPress(Key);
}
