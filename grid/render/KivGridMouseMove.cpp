// The grid's mouse methods under the host grid: the press override (editing by
// RangeSelectAndEdit), mouse movement (hover, the zone under the pointer, fixed-cell sizing, row
// and column selection by dragging, link cursors and anchor events, sizing events and the sizing
// hint, the move feedback), the release override and the pointer leaving the grid.
#include "grid/core/KivGrid.h"
#include "host/vcl/Forms.h"

void TKivStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    int ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    TMouseActions* MA = MouseActions();
    if (Button == mbLeft && MA->RangeSelectAndEdit && !MA->EditOnDblClickOnly && ACol >= 0 && ARow >= 0 &&
        !Shift.Contains(ssDouble)) {
        if (ACol == Col() && ARow == Row() && !Options().Contains(goEditing) &&
            GetCellEditable(DisplToRealCol(ACol), ARow) && !ReadOnly(DisplToRealCol(ACol), ARow)) {
            SetOptions(Options() + TGridOptions{goEditing});
            TBaseGrid::MouseDown(Button, Shift, X, Y);
            ShowEditor();
            return;
        }
        if ((ACol != Col() || ARow != Row()) && Options().Contains(goEditing) && Shift.Contains(ssShift)) {
            SetOptions(Options() - TGridOptions{goEditing});
            TBaseGrid::MouseDown(Button, Shift, X, Y);
            return;
        }
    }
    if (Button == mbLeft && FixedDropDownPress(ACol, ARow, X, Y)) return;
    if (Button == mbLeft && ACol >= 0 && ARow == FixedRows() - 1 && HoverAppliesToFixedCell(ACol, ARow) &&
        ControlLook()->FixedGradientDownFrom() != clNone)
        RepaintCell(ACol, ARow);
    OleDragMouseDown(Button, X, Y);
    FEditStart = true;
    try {
        TBaseGrid::MouseDown(Button, Shift, X, Y);
    } catch (...) {
        FEditStart = false;
        throw;
    }
    FEditStart = false;
    if (auto* Other = dynamic_cast<TKivStringGrid*>(SyncGrid()->Grid); Other && Other != this) {
        if (SyncGrid()->SelectionColumn) Other->SetCol(Col());
        if (SyncGrid()->SelectionRow) Other->SetRow(Row());
    }
}

// ---- the zone under the pointer

void TKivStringGrid::UpdateZoneMode(int X, int Y, int ACol, int ARow) {
    const bool OnHandle = SelectionResizer() && SelectionRectangle() && PressOnResizeHandle(X, Y);
    FMouseSelectMode = OnHandle ? msResize : msNormal;
    if (ACol < 0 || ARow < 0) return;
    TMouseActions* MA = MouseActions();
    if (ACol < FixedCols() && ARow < FixedRows()) {
        if (MA->AllSelect) FMouseSelectMode = msAll;
    } else if (ARow < FixedRows() && ACol >= FixedCols()) {
        if (MA->ColSelect && !IsOnSizingBorder(X, Y)) FMouseSelectMode = msColumn;
    } else if (ACol < FixedCols() && ARow >= FixedRows() && ARow <= RowCount() - 1) {
        if (MA->RowSelect && !IsOnSizingBorder(X, Y) && !(IsNode(ARow) && IsOnNodeGlyph(ARow, X)))
            FMouseSelectMode = msRow;
    }
}

void TKivStringGrid::UpdateFixedSizingMove(int X, int Y, int ACol, int ARow) {
    const bool Designing = ComponentState().Contains(csDesigning);
    int Index = -1;
    FSizeFixed = false;
    if (ACol >= 0 && ARow >= 0 && !Designing && FixedColumnEdge(X, Index) >= 0) FSizeFixed = MouseActions()->SizeFixedCol;
    if (FFixedColSizing) {
        DrawColSizingLine(FSizingFixedPos);
        FSizingFixedPos = X;
        DrawColSizingLine(X);
    }
    FSizeFixedR = false;
    if (ACol >= 0 && ARow >= 0 && !Designing && FixedRowEdge(Y, Index) >= 0) FSizeFixedR = MouseActions()->SizeFixedRow;
    if (FFixedRowSizing) {
        DrawRowSizingLine(FSizingFixedRowPos);
        FSizingFixedRowPos = Y;
        DrawRowSizingLine(Y);
    }
}

void TKivStringGrid::FireSizingEvents(int X, int Y) {
    if (GridState() == gsColSizing) ColSized = true;
    if (GridState() == gsRowSizing) Rowsized = true;
    if (GridState() == gsColSizing || FFixedColSizing) {
        if (!OnColumnSizing) return;
        if (FFixedColSizing) OnColumnSizing(this, 0, FSizingFixedPos);
        else if (Colclicked >= 0 && Rowclicked >= 0) {
            const TRect R = CellRect(Colclicked, Rowclicked);
            OnColumnSizing(this, Colclicked, X - R.Left - Clickposdx);
        }
    }
    if (GridState() == gsRowSizing || FFixedRowSizing) {
        if (!OnRowSizing) return;
        if (FFixedRowSizing) OnRowSizing(this, 0, FSizingFixedRowPos);
        else if (Colclicked >= 0 && Rowclicked >= 0) {
            const TRect R = CellRect(Colclicked, Rowclicked);
            OnRowSizing(this, Rowclicked, Y - R.Top - Clickposdy);
        }
    }
}

void TKivStringGrid::MouseMove(TShiftState Shift, int X, int Y) {
    if (DragDropSettings()->OleDropSource && OleDragMouseMove(Shift, X, Y)) return;
    const TGridRect S0 = Selection();
    int ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    TMouseActions* MA = MouseActions();
    const bool Designing = ComponentState().Contains(csDesigning);
    if (FMouseDownMove && MA->RangeSelectAndEdit && Options().Contains(goEditing) && !EditorMode())
        SetOptions(Options() - TGridOptions{goEditing});
    if (ACol >= 0 && ARow >= 0 && !Designing && HoverRow() && ARow != FHoverRowIdx) {
        const int Old = FHoverRowIdx;
        FHoverRowIdx = ARow;
        InvalidateRow(ARow);
        if (Old >= 0 && Old < RowCount()) InvalidateRow(Old);
    }
    TrackHoverFixedCell(ACol, ARow);
    TrackHotFixedCell(ACol, ARow);
    if (!Designing) TrackCellScrollBar(ACol, ARow);
    // Hovered cell buttons and expand glyphs.
    TPoint NewHover(-1, -1);
    if (ACol >= 0 && ARow >= 0) {
        const int RCol = DisplToRealCol(ACol);
        if ((HasButton(RCol, ARow) && GetCellGraphicRect(ACol, ARow).Contains(TPoint(X, Y))) ||
            (HasExpand(RCol, ARow) && GetExpandGlyphRect(ACol, ARow).Contains(TPoint(X, Y))))
            NewHover = TPoint(ACol, ARow);
    }
    if (NewHover != FHoverButton) {
        if (FHoverButton.X >= 0) RepaintCell(FHoverButton.X, FHoverButton.Y);
        FHoverButton = NewHover;
        if (NewHover.X >= 0) RepaintCell(NewHover.X, NewHover.Y);
    }
    // Whole rows or columns follow a drag that started in the fixed cells.
    if (FMouseSelectStart >= 0 && FMouseKeepDown && MA->RowSelect && FMouseSelectMode == msRow && ARow >= FixedRows() &&
        ARow < RowCount() - FixedFooters()) {
        const int To = std::max(FixedRows(), ARow);
        SetSelection(TGridRect{FixedCols(), std::min(FMouseSelectStart, To), ColCount() - 1, std::max(FMouseSelectStart, To)});
        if (Y > Height() - 4 && TopRow() + VisibleRowCount() < RowCount()) SetTopRow(TopRow() + 1);
        else if (FixedRows() > 0 && Y < RowHeights(0) && TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
    } else if (FMouseSelectStart >= 0 && FMouseKeepDown && FMouseSelectMode == msColumn && ACol >= 0) {
        const int To = std::max(FixedCols(), ACol);
        SetSelection(TGridRect{std::min(FMouseSelectStart, To), FixedRows(), std::max(FMouseSelectStart, To), RowCount() - 1});
    }
    UpdateFixedSizingMove(X, Y, ACol, ARow);
    if (!Designing) {
        if (GridState() == gsColMoving || GridState() == gsRowMoving) MoveFeedback(X, Y);
    }
    // The zone mode is kept while a row or column selection drag runs.
    if (!(FMouseKeepDown && FMouseSelectStart >= 0)) UpdateZoneMode(X, Y, ACol, ARow);
    // Links: the hand cursor over URLs and anchors, anchor events.
    bool Special = FMouseSelectMode != msNormal && FMouseSelectMode != msResize;
    if (ACol >= 0 && ARow >= 0 && (EnableHTML || URLShow)) {
        String Anchor, Title;
        int Index = 0;
        if (AnchorAt(ACol, ARow, X, Y, Anchor, Title, &Index)) {
            TrackHoverAnchor(ACol, ARow, Index);
            Special = true;
            if (Cursor() != crHandPoint) {
                if (FAnchor.empty() && Cursor() != crHandPoint) FOldCursor = Cursor();
                SetCursor(crHandPoint);
            }
            String Hint = Title.empty() ? Anchor : Title;
            if (OnAnchorHint) OnAnchorHint(this, ARow, ACol, Hint);
            FLastAnchorHint = Hint;
            if (Anchor != FAnchor) {
                if (OnAnchorEnter) OnAnchorEnter(this, ARow, ACol, Anchor);
                FAnchor = Anchor;
            }
        } else {
            TrackHoverAnchor(-1, -1, -1);
            if (!FAnchor.empty()) {
                if (OnAnchorExit) OnAnchorExit(this, ARow, ACol, FAnchor);
                FAnchor.clear();
            }
        }
    }
    if (!Special && Cursor() == crHandPoint) SetCursor(FOldCursor);
    // A cell hint ends when the pointer leaves its cell.
    if (FLastHintPos.X >= 0) {
        const TGridCoord B = ACol >= 0 && ARow >= 0 ? FindBaseCell(ACol, ARow) : TGridCoord{-1, -1};
        if (B.X != FLastHintPos.X || B.Y != FLastHintPos.Y) {
            if (Application) Application->CancelHint();
            FLastHintPos = TPoint(-1, -1);
        }
    }
    TBaseGrid::MouseMove(Shift, X, Y);
    if (Navigation()->KeepHorizScroll && FMouseKeepDown && GridState() != gsColMoving && LeftCol() != FOldKeepLeftCol)
        SetLeftCol(FOldKeepLeftCol);
    FireSizingEvents(X, Y);
    if (HintShowSizing && (GridState() == gsColSizing || GridState() == gsRowSizing || FFixedColSizing || FFixedRowSizing))
        ShowSizingHint(X, Y);
    if (EnhRowColMove) Update();
    const TGridRect S1 = Selection();
    if (!(S1 == S0)) SelectionChanged(S1.Left, S1.Top, S1.Right, S1.Bottom);
}

void TKivStringGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (ComponentState().Contains(csDesigning)) {
        TBaseGrid::MouseUp(Button, Shift, X, Y);
        return;
    }
    const bool Notify = Button == mbLeft || (Button == mbRight && MouseActions()->SelectOnRightClick);
    const TGridRect S1 = Selection();
    int ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    FilterButtonRelease(ACol, ARow, X, Y);
    FDropDownDown = false;
    // Sizing released beyond the grid leaves the size as it was.
    if ((GridState() == gsColSizing && X > Width()) || (GridState() == gsRowSizing && Y > Height())) {
        TGridDrawInfo D;
        CalcDrawInfo(D);
        DrawSizingLine(D);
        FGridState = gsNormal;
        ColSized = Rowsized = false;
        return;
    }
    if (Button == mbLeft && MouseActions()->DisjunctCellSelect && ACol >= 0 && ARow >= 0) {
        const TGridCoord B = FindBaseCell(ACol, ARow);
        if (IsFixed(B.X, B.Y)) {
            if (!Shift.Contains(ssCtrl) && !IsFixed(ACol, ARow)) {
                ClearSelectedCells();
                Invalidate();
            }
        } else {
            bool CanSelect = true;
            if (OnSelectCell) OnSelectCell(this, B.X, B.Y, CanSelect);
            if (!CanSelect) return;
            if (Shift.Contains(ssCtrl)) SetSelectedCells(B.X, B.Y, !SelectedCells(B.X, B.Y));
            else {
                if (!Shift.Contains(ssShift)) ClearSelectedCells();
                SetSelectedCells(B.X, B.Y, true);
            }
            if (!(S1.Left == S1.Right && S1.Top == S1.Bottom))
                for (int r = S1.Top; r <= S1.Bottom; ++r)
                    for (int c = S1.Left; c <= S1.Right; ++c)
                        if (!(c == B.X && r == B.Y) && !SelectedCells(c, r)) SetSelectedCells(c, r, true);
            Invalidate();
        }
    }
    if (Notify) SelectionChanged(S1.Left, S1.Top, S1.Right, S1.Bottom);
    if (!(GridState() == gsColMoving && Button == mbRight)) {
        TBaseGrid::MouseUp(Button, Shift, X, Y);
        ColSized = Rowsized = false;   // a sizing that changed nothing leaves no flag behind
        if (ACol >= 0 && ARow == FixedRows() - 1 && HoverAppliesToFixedCell(ACol, ARow) &&
            ControlLook()->FixedGradientDownFrom() != clNone)
            RepaintCell(ACol, ARow);
        const TGridRect S2 = Selection();
        if (!(S2 == S1)) SelectionChanged(S2.Left, S2.Top, S2.Right, S2.Bottom);
    }
}

void TKivStringGrid::CMMouseLeave(TMessage& Message) {
    Inherited(Message);
    FMouseSelectMode = msNormal;
    FSizeFixed = FSizeFixedR = false;
    LeaveHoverFixedCell();
    TrackHoverAnchor(-1, -1, -1);
    TrackHotFixedCell(-1, -1);
    if (HoverRow() && FHoverRowIdx >= 0) {
        const int Old = FHoverRowIdx;
        FHoverRowIdx = -1;
        if (Old < RowCount()) InvalidateRow(Old);
    }
    if (FHoverButton.X >= 0) {
        RepaintCell(FHoverButton.X, FHoverButton.Y);
        FHoverButton = TPoint(-1, -1);
    }
}
