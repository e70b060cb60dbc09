// Advancing after Return: the next cell in the navigation's direction, appending a row or a
// column at the end, skipping cells that cannot be edited and reopening the editor.
#include "grid/core/KivGrid.h"

namespace {
bool IsPlainTextEditor(TEditorType E) {
    switch (E) {
    case edNormal: case edNumeric: case edPositiveNumeric: case edFloat: case edCapital: case edMixedCase:
    case edPassword: case edLowerCase: case edUpperCase: case edPositiveFloat: return true;
    default: return false;
    }
}
}  // namespace

// One step from (ACol, ARow); Stop ends the advance where it is. False when nothing moved.
bool TKivStringGrid::AdvanceStep(int& ACol, int& ARow, bool Forward, TPoint Span, bool& Stop) {
    const int StartCol = ACol, StartRow = ARow;
    const TAdvanceDirection Dir = FNavigation->AdvanceDirection;
    const int LastDataRow = RowCount() - FFixedFooters - 1;
    const int LastCol = ColCount() - FFixedRightCols - 1;
    const bool Loop = FNavigation->AdvanceOnEnterLoop;
    if (Forward && (Dir == adLeftRight || Dir == adLeftRightInRow)) {
        if (ACol + Span.X < ColCount() - VisibleFixedRightCols() - 1) {
            ACol += Span.X + 1;
        } else if (Dir == adLeftRightInRow) {
            if (Loop) ACol = FirstDataCol();
        } else if (ARow < LastDataRow) {
            ++ARow;
            ACol = FirstDataCol();
        } else if (FNavigation->AdvanceInsert) {
            bool CanAdd = true;
            CanAddRow(CanAdd);
            ACol = FirstDataCol();
            if (CanAdd) {
                AddRow();
                ++ARow;
                if (OnAutoAddRow) OnAutoAddRow(this, RowCount() - FFixedFooters - 1);
                bool AnyEditable = false;
                for (int c = FixedCols(); c < AllColCount() && !AnyEditable; ++c) AnyEditable = IsEditable(c, ARow);
                if (!AnyEditable) Stop = true;
            }
        } else if (Loop) {
            ARow = FixedRows();
            ACol = FirstDataCol();
        }
    } else if (Forward) {
        if (ARow < LastDataRow) {
            ++ARow;
        } else if (Dir == adTopBottomInCol) {
            ARow = FixedRows();
        } else {
            Invalidate();
            if (ACol < LastCol) {
                ARow = FixedRows();
                ++ACol;
                if (ACol > ColCount() - 1) ACol = FirstDataCol();
            } else if (FNavigation->AdvanceInsert) {
                SetColCount(ColCount() + 1);
                ACol += Span.X + 1;
                ARow = FixedRows();
                if (OnAutoInsertCol) OnAutoInsertCol(this, ColCount() - FFixedRightCols - 1);
            } else {
                ARow = FixedRows();
                ACol = FirstDataCol();
            }
        }
    } else if (Dir == adLeftRight) {
        if (ACol > FirstDataCol()) {
            --ACol;
        } else {
            ACol = LastCol;
            ARow = ARow > FixedRows() ? ARow - 1 : LastDataRow;
        }
    } else if (Dir == adTopBottom) {
        if (ARow > FixedRows()) {
            --ARow;
        } else {
            ARow = LastDataRow;
            ACol = ACol > FirstDataCol() ? ACol - 1 : LastCol;
        }
    }
    return ACol != StartCol || ARow != StartRow;
}

void TKivStringGrid::NavigateOnReturn(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward, bool Nested,
                                      bool EditAfter) {
    if (!FNavigation->AdvanceOnEnter && !Force) return;
    if (RowCount() <= FixedRows() || ColCount() <= FixedCols()) return;
    if (FMouseActions->RangeSelectAndEdit && !Options().Contains(goEditing)) {
        TGridOptions O = Options();
        O.Include(goEditing);
        SetOptions(O);
    }
    if (!Nested) {
        FAECol = ACol;
        FAERow = ARow;
    }
    const int StartCol = ACol, StartRow = ARow;
    FStartEditChar = 0;
    // Read-only cells are skipped for at most one pass over the data cells.
    const long long MaxSkips = (long long)(AllColCount() + 1) * (RowCount() + 1);
    bool Moved = false;
    for (long long Skips = 0;; ++Skips) {
        const TPoint Span = CellSpan(ACol, ARow);
        bool Stop = false;
        const bool Stepped = AdvanceStep(ACol, ARow, Forward, Span, Stop);
        if (Stop) return;
        const int rc = DisplToRealCol(ACol);
        const bool Editable = GetCellEditable(rc, ARow) && !ReadOnly(rc, ARow);
        if (Editable) {
            bool Allow = true;
            if (OnAutoAdvance) OnAutoAdvance(this, FAERow, FAECol, ARow, ACol, Allow);
            FDisableChange = true;
            if (Allow) {
                if (OnCellChanging) OnCellChanging(this, FAERow, FAECol, ARow, ACol, Allow);
                if (Allow) {
                    SetCol(ACol);
                    SetRow(ARow);
                    Moved = true;
                } else {
                    SelectCell(StartCol, StartRow);
                }
            } else {
                SelectCell(StartCol, StartRow);
            }
            FDisableChange = false;
            break;
        }
        if (!FNavigation->AdvanceSkipReadOnlyCells || !Stepped || Skips >= MaxSkips) {
            // Nothing editable anywhere: the current cell stays where the advance began.
            if (FNavigation->AdvanceSkipReadOnlyCells && Stepped) return;
            SetCol(ACol);
            SetRow(ARow);
            Moved = true;
            break;
        }
    }
    if (EditAfter && Moved) AdvanceEditAfter(StartCol, StartRow, AutoEdit);
    if (FMouseActions->DisjunctRowSelect) {
        ClearRowSelect();
        SetRowSelect(Row(), true);
    }
}

void TKivStringGrid::AdvanceEditAfter(int StartCol, int StartRow, bool AutoEdit) {
    const int ACol = Col(), ARow = Row();
    const bool ControlCell = IsControlCell(ACol, ARow);
    if (!(AutoEdit && FNavigation->AdvanceAutoEdit) && !ControlCell) return;
    if (!IsEditable(DisplToRealCol(ACol), ARow)) return;
    ShowEditor();
    if (!ControlCell) return;
    FDisableChange = true;
    SetCol(StartCol);
    SetRow(StartRow);
    SetCol(ACol);
    SetRow(ARow);
    if (!IsControlCell(StartCol, StartRow)) {
        const TRect R = CellRect(ACol, ARow);
        MouseDown(mbLeft, TShiftState{}, R.Left + 2, R.Top + 2);
        MouseUp(mbLeft, TShiftState{}, R.Left + 2, R.Top + 2);
        if (FNavigation->AdvanceDirection != adLeftRight) HideEditor();
    }
    FDisableChange = false;
    bool Allow = true;
    if (OnCellChanging) OnCellChanging(this, StartRow, StartCol, Row(), Col(), Allow);
    const TCellProperties* P = PropertiesAt(DisplToRealCol(StartCol), StartRow);
    if (!IsPlainTextEditor(P ? P->Editor : edNormal)) HideEditor();
}
