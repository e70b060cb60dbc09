// The left release (fixed-cell sizing, pushed buttons, disjunct rows, moves, resize drags, the
// header sort), the double click (auto-size, editing) and the right button.
#include "grid/core/KivGrid.h"
#include "host/vcl/Forms.h"

// A fixed column's width is where the user let go, measured from the column's own left edge
// (the grid lines before it included), so the border lands under the pointer.
void TKivStringGrid::EndFixedSizing(int X, int Y) {
    if (FFixedColSizing) {
        DrawColSizingLine(FSizingFixedPos);
        FSizeFixed = FFixedColSizing = false;
        if (FSizingFixedCol >= 0) {
            int Left = 0;
            for (int i = 0; i < FSizingFixedCol; ++i) Left += ColWidths(i) + GridLineWidth();
            int W = std::max(1, X - Left);
            SetColWidths(FSizingFixedCol, W);
            if (OnEndColumnSize) OnEndColumnSize(this, FSizingFixedCol);
            int Updated = W;
            UpdateColumnSize(FSizingFixedCol, Updated);
            if (Updated != W && Updated > 0) SetColWidths(FSizingFixedCol, Updated);
        }
        ColSizeFlg = true;
    }
    if (FFixedRowSizing) {
        DrawRowSizingLine(FSizingFixedRowPos);
        FSizeFixedR = FFixedRowSizing = false;
        if (FSizingFixedRow >= 0) {
            int Top = 0;
            for (int i = 0; i < FSizingFixedRow; ++i) Top += RowHeights(i) + GridLineWidth();
            SetRowHeights(FSizingFixedRow, std::max(1, Y - Top));
            if (OnEndRowSize) OnEndRowSize(this, FSizingFixedRow);
        }
        ColSizeFlg = true;
    }
}

void TKivStringGrid::HeaderSort(int ACol, int ARow, int X, int Y) {
    const TRect R = CellRect(ACol, ARow);
    if (ARow == 0 && Options().Contains(goColSizing) && (X - R.Left < 4 || R.Right - X < 4)) return;
    int PCol = -1, PRow = -1;
    MouseToCell(Clickposx, Clickposy, PCol, PRow);
    if (InHeaderButtonZone(ACol, ARow, X)) return;
    const int RCol = DisplToRealCol(ACol);
    TSortSettings* S = SortSettings();
    const bool Sortable = ARow == S->Row && PRow == S->Row && FixedRows() > 0 && !IsInCheckBox(ACol, ARow, X, Y) &&
                          S->Show && RowCount() > 2;
    if (!Sortable) return;
    bool DoSort = !IsIgnoredColumn(RCol);
    if (OnCanSort) OnCanSort(this, RCol, DoSort);
    if (!DoSort) {
        RepaintCell(ACol, S->Row);
        return;
    }
    HideInplaceEdit();
    const int KeepLeft = LeftCol();
    const bool Keep = Navigation()->KeepHorizScroll && Options().Contains(goRowSelect);
    if (Keep) BeginUpdate();
    SortColumnMerge(false);   // gdata1: merged columns split for the sort
    try {
        if (S->IndexShow) {
            const bool Key = S->IndexSortKey == ikCtrl ? GetKeyState(VK_CONTROL) < 0 : GetKeyState(VK_SHIFT) < 0;
            TSortIndexList* L = SortIndexes();
            const int Idx = L->FindIndex(RCol);
            if (Key) {
                if (Idx < 0) L->AddIndex(RCol, S->InitSortDirection == sdAscending);
                else L->ToggleIndex(RCol);
            } else if (L->Count() == 1 && Idx == 0) {
                L->ToggleIndex(RCol);
            } else {
                L->Clear();
                L->AddIndex(RCol, S->InitSortDirection == sdAscending);
            }
            if (HasNodes()) QSortGroupIndexed();
            else QSortIndexed();
            S->Column = L->Count() > 0 ? L->GetSortColumns(0) : -1;
        } else if (S->Column == RCol) {
            if (S->Direction != S->InitSortDirection && S->UndoSort) {
                QUnSort();
                S->Column = -1;
            } else {
                S->ToggleDirection();
                if (HasNodes()) QSortGroup();
                else QSort();
            }
        } else {
            S->Direction = S->InitSortDirection;
            S->Column = RCol;
            if (HasNodes()) QSortGroup();
            else QSort();
        }
    } catch (...) {
        if (Keep) {
            SetLeftCol(KeepLeft);
            EndUpdate();
        }
        throw;
    }
    if (Keep) {
        SetLeftCol(KeepLeft);
        EndUpdate();
    }
    SortColumnMerge(true);   // gdata1: merged columns merged again
    if (FNumCellControls > 0) CellControlsUpdate(false);
    Invalidate();
    ClickSort(S->Column);
}

void TKivStringGrid::WMLButtonUp(TMessage& Message) {
    const int X = GET_X_LPARAM(Message.LParam), Y = GET_Y_LPARAM(Message.LParam);
    int ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    ColMoveFlg = ColSizeFlg = false;
    FMouseDownDisjunct = FMouseKeepDown = FMouseDownMove = false;
    FMouseSelectMode = msNormal;
    FMouseSelectStart = -1;
    ReleaseControlButton();
    EndFixedSizing(X, Y);
    if (FFixedCellPushed) {
        TRect E = FPushedFixedCell;
        DrawEdge(Canvas()->Handle(), &E, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
        DrawEdge(Canvas()->Handle(), &E, BDR_RAISEDINNER, BF_TOPLEFT);
        FFixedCellPushed = false;
    }
    if (FPushedCellButton.X >= 0) {
        const TPoint P = FPushedCellButton;
        FPushedCellButton = TPoint(-1, -1);
        ReleaseCapture();
        const bool Valid = ACol >= 0 && ARow >= 0;
        const bool InFixed = P.X < FixedCols() || P.Y < FixedRows();
        bool Enabled = Options().Contains(goEditing);
        if (Valid) {
            const TGridCoord B = FindBaseCell(ACol, ARow);
            Enabled = IsEditable(DisplToRealCol(B.X), B.Y) || Enabled;
        }
        const int PCol = DisplToRealCol(P.X);
        if (Enabled || InFixed || HasButton(PCol, P.Y) || HasExpand(PCol, P.Y)) {
            if (HasButton(PCol, P.Y)) {
                PushButton(P.X, P.Y, false);
                if (Valid && ACol == P.X && ARow == P.Y && GetCellGraphicRect(P.X, P.Y).Contains(TPoint(X, Y)))
                    ButtonClick(P.X, P.Y);
            }
            if (HasExpand(PCol, P.Y) && Valid && ACol == P.X && ARow == P.Y &&
                GetExpandGlyphRect(P.X, P.Y).Contains(TPoint(X, Y))) {
                ToggleExpand(PCol, P.Y);
                ExpandClick(P.X, P.Y, GetExpandState(PCol, P.Y));
            }
        }
    }
    if (FScrollHintShow) {
        if (auto* H = dynamic_cast<THintWindow*>(FScrollHintWnd)) H->ReleaseHandle();
        FScrollHintShow = false;
    }
    if (ACol >= 0 && ARow >= 0) {
        const int RCol = DisplToRealCol(ACol);
        if ((HasButton(RCol, ARow) && GetCellGraphicRect(ACol, ARow).Contains(TPoint(X, Y))) ||
            (HasExpand(RCol, ARow) && GetExpandGlyphRect(ACol, ARow).Contains(TPoint(X, Y))))
            return;
    }
    const bool Sizing = ARow >= 0 && ARow < FixedRows() && ACol >= 0 && Options().Contains(goColSizing) &&
                        IsOnSizingBorder(X, Y);
    if (OnClick && FDoOnClick && !Sizing && ACol >= 0 && ARow >= 0 && (ARow < FixedRows() || ACol < FixedCols()))
        OnClick(this);
    FDoOnClick = false;
    // Disjunct rows: the dragged range becomes row marks; a Ctrl-click on a marked row unmarks it.
    TMouseActions* MA = MouseActions();
    bool Deselected = false;
    if (MA->DisjunctRowSelect && ACol >= 0 && ARow >= FixedRows() && ARow < RowCount() - FixedFooters() &&
        !(ACol == 0 && IsNode(ARow))) {
        const int RR = MA->RowSelectPersistent ? DisplToRealRow(ARow) : ARow;
        if (FDeselectState) {
            SetRowSelect(RR, false);
            Deselected = true;
        } else if (!(ACol == 0 && MA->HotmailRowSelect)) {
            const TGridRect S = Selection();
            for (int r = S.Top; r <= S.Bottom; ++r) SetRowSelect(MA->RowSelectPersistent ? DisplToRealRow(r) : r, true);
        }
    }
    if (MA->DisjunctColSelect && ACol >= FixedCols() && ACol < ColCount() - FixedRightCols()) {
        if (FDeselectState) SetColSelect(ACol, false);
        else {
            const TGridRect S = Selection();
            for (int c = S.Left; c <= S.Right; ++c) SetColSelect(c, true);
        }
    }
    FDeselectState = false;
    bool Moved = false;
    if ((GridState() == gsColMoving || GridState() == gsRowMoving) && EnhRowColMove) {
        EndMove(ACol, ARow);
        Moved = true;
    }
    Inherited(Message);
    if (ACol >= 0 && ARow >= 0 && (ACol < FixedCols() || ARow < FixedRows()) && OnFixedCellClick)
        OnFixedCellClick(this, ACol, ARow);
    (void)Deselected;
    if (GridState() == gsSelecting) FGridState = gsNormal;
    if (FMouseResize) EndResizeDrag();
    if (ColMoveFlg || ColSizeFlg || Moved || ACol < 0 || ARow < 0) return;
    const int RCol = DisplToRealCol(ACol);
    if (ACol >= FixedCols()) {
        if (HasCheckBox(RCol, ARow) && OnCheckBoxMouseUp) {
            bool State = false;
            GetCheckBoxState(RCol, DisplToRealRow(ARow), State);
            OnCheckBoxMouseUp(this, RCol, ARow, State);
        }
        int Idx = 0;
        if (IsRadio(RCol, ARow) && OnRadioMouseUp && GetRadioIdx(RCol, ARow, Idx)) OnRadioMouseUp(this, RCol, ARow, Idx);
    }
    if (FDblClk) FDblClk = false;
    else HeaderSort(ACol, ARow, X, Y);
}

// Widest text of the column, fixed cells included, plus the cell margins.
void TKivStringGrid::WMLButtonDblClk(TMessage& Message) {
    const int X = GET_X_LPARAM(Message.LParam), Y = GET_Y_LPARAM(Message.LParam);
    int ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    TMouseActions* MA = MouseActions();
    if (ACol == -1) {
        if (FFixedRowAlways) {
            Inherited(Message);
            return;
        }
        ACol = ColCount() - 1;
        ARow = 0;
    }
    if (ARow < 0) {
        Inherited(Message);
        return;
    }
    if (FixedCellEditClick(ACol, ARow, fceDblClick)) return;
    const int RCol = DisplToRealCol(ACol);
    if (MA->RangeSelectAndEdit && !IsControlCell(RCol, ARow)) FForceSel = true;
    if (ARow < FixedRows() && Options().Contains(goColSizing) && MA->AutoSizeColOnDblClick) {
        const TRect R = CellRect(ACol, ARow);
        int Sized = -1;
        if (X - R.Left < 4) {
            FDblClk = true;
            if (ACol - 1 >= FixedCols()) Sized = ACol - 1;
        } else if (R.Right - X < 4 && ACol >= FixedCols()) {
            FDblClk = true;
            Sized = ACol;
        }
        if (FDblClk) {
            if (Sized >= 0) {
                bool Allow = true;
                if (OnColumnSize) OnColumnSize(this, Sized, Allow);
                if (Allow) {
                    AutoSizeCol(Sized, 0);
                    if (OnEndColumnSize) OnEndColumnSize(this, Sized);
                }
            }
            FForceSel = false;
            Inherited(Message);
            return;
        }
    }
    if ((HasButton(RCol, ARow) && GetCellGraphicRect(ACol, ARow).Contains(TPoint(X, Y))) ||
        (HasExpand(RCol, ARow) && GetExpandGlyphRect(ACol, ARow).Contains(TPoint(X, Y)))) {
        FForceSel = false;
        return;
    }
    if (IsControlCell(RCol, ARow)) {
        FForceSel = false;
        Inherited(Message);
        return;
    }
    Inherited(Message);
    if (OnDblClickCell) OnDblClickCell(this, ARow, ACol);
    const bool Editable = ARow >= FixedRows() && ACol >= FixedCols() && GetCellEditable(RCol, ARow) && !ReadOnly(RCol, ARow);
    if (MA->EditOnDblClickOnly) {
        if (Editable) {
            SetOptions(Options() + TGridOptions{goEditing});
            ShowEditor();
        }
    } else if (MA->RangeSelectAndEdit && Editable) {
        SetOptions(Options() + TGridOptions{goEditing});
        const TGridCoord B = FindBaseCell(ACol, ARow);
        const TRect R = CellRect(B.X, B.Y);
        TBaseGrid::MouseDown(mbLeft, TShiftState(), R.Left + 4, R.Top + 4);
    }
    FForceSel = false;
}

void TKivStringGrid::WMRButtonDown(TMessage& Message) {
    const int X = GET_X_LPARAM(Message.LParam), Y = GET_Y_LPARAM(Message.LParam);
    Inherited(Message);
    int ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    if (FixedCellEditClick(ACol, ARow, fceRightClick)) return;
    TMouseActions* MA = MouseActions();
    const bool Valid = ACol >= 0 && ARow >= 0;
    if (MA->SelectOnRightClick && Valid && !IsFixed(ACol, ARow) &&
        !(MA->DisjunctCellSelect && SelectedCells(ACol, ARow))) {
        const TGridCoord B = FindBaseCell(ACol, ARow);
        if (IsSelected(ACol, ARow)) {
            bool CanSelect = true;
            if (OnSelectCell) OnSelectCell(this, ACol, ARow, CanSelect);
        } else {
            const int KeepLeft = LeftCol();
            MoveColRow(B.X, B.Y, true, true);
            if (Navigation()->KeepHorizScroll) SetLeftCol(KeepLeft);
        }
        if (MA->DisjunctRowSelect) {
            const int RR = MA->RowSelectPersistent ? DisplToRealRow(ARow) : ARow;
            if (GetKeyState(VK_CONTROL) < 0 || MA->DisjunctRowSelectNoCtrl) SetRowSelect(RR, !GetRowSelect(RR));
            else {   // the grid has no popup menu of its own: the row alone
                ClearRowSelect();
                SetRowSelect(RR, true);
            }
        }
    }
    if (OnRightClickCell) OnRightClickCell(this, ARow, ACol);
}

void TKivStringGrid::WMRButtonUp(TMessage& Message) {
    if ((GridState() == gsColMoving || GridState() == gsRowMoving) && EnhRowColMove) {
        Message.Result = 0;
        return;
    }
    Inherited(Message);
}
