// The left-button press: what a press means from the cell and the zone inside it (the selection
// resize handle, fixed-cell sizing, node glyphs, radio groups, ratings, cell buttons and expand
// glyphs, links, whole-row, whole-column and select-all selection, check boxes, direct editing).
#include "grid/core/KivGrid.h"
#include "drawing/KsgHTMLE.h"

namespace {
bool IsUrlText(const String& S) { return Pos(u"://", S) > 0 || Pos(u"mailto:", LowerCase(S)) > 0; }
}  // namespace

TShiftState TKivStringGrid::KeyboardShift(bool OneOnly) {
    TShiftState S;
    const bool Ctrl = GetKeyState(VK_CONTROL) < 0, Sh = GetKeyState(VK_SHIFT) < 0, Alt = GetKeyState(VK_MENU) < 0;
    if (!OneOnly) {
        if (Ctrl) S.Include(ssCtrl);
        if (Sh) S.Include(ssShift);
        if (Alt) S.Include(ssAlt);
        return S;
    }
    // One key only: Alt wins over Shift, Shift over Ctrl.
    if (Alt) return TShiftState{ssAlt};
    if (Sh) return TShiftState{ssShift};
    if (Ctrl) return TShiftState{ssCtrl};
    return S;
}

// ---- hooks that fire their events

void TKivStringGrid::CheckBoxClick(int ACol, int ARow, bool State) {
    if (OnCheckBoxClick) OnCheckBoxClick(this, ACol, ARow, State);
}
void TKivStringGrid::ClickSort(int ACol) {
    if (OnClickSort) OnClickSort(this, ACol);
}
void TKivStringGrid::SelectionChanged(int ALeft, int ATop, int ARight, int ABottom) {
    if (OnSelectionChanged) OnSelectionChanged(this, ALeft, ATop, ARight, ABottom);
}

bool TKivStringGrid::IsOpenableLink(const String& URL) {
    const String L = LowerCase(Trim(URL));
    return StartsText(u"http://", L) || StartsText(u"https://", L) || StartsText(u"mailto:", L);
}

bool TKivStringGrid::OpenLink(const String& URL) {
    if (!URLOpenOnClick || !IsOpenableLink(URL)) return false;
    const String Target = Trim(URL);
    return intptr_t(ShellExecute(Handle(), u"open", Target.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

// ---- the resize handle: the 6 by 6 corner of the selection's last cell

bool TKivStringGrid::PressOnResizeHandle(int X, int Y) {
    const TGridRect S = Selection();
    const TRect R = CellRect(S.Right, S.Bottom);
    if (R.IsEmpty()) return false;
    const bool RTL = UseRightToLeftAlignment();   // rtl: the handle is at the bottom-left
    const int L = RTL ? R.Left : R.Right - 6;
    return X >= L && X < L + 6 && Y >= R.Bottom - 6 && Y < R.Bottom;
}

// The block is kept in the grid, never on the user's clipboard; the release repeats it over the
// new selection.
void TKivStringGrid::StartResizeDrag() {
    const TGridRect S = Selection();
    FDropSelection = S;
    FResizeBlock.clear();
    for (int r = S.Top; r <= S.Bottom; ++r) {
        std::vector<String> Line;
        for (int c = S.Left; c <= S.Right; ++c) Line.push_back(Cells(DisplToRealCol(c), r));
        FResizeBlock.push_back(std::move(Line));
    }
    FMouseResize = true;
    // The drag grows the selection from its top-left corner.
    MoveCurrent(S.Left, S.Top, true, false);
    MoveAnchor(TGridCoord{S.Right, S.Bottom});
    FGridState = gsSelecting;
    SetCaptureControl(this);
}

void TKivStringGrid::EndResizeDrag() {
    const TGridRect N = Selection();
    if (OnSelectionResize) OnSelectionResize(this, FDropSelection, N);
    FEditDisable = true;
    const int H = int(FResizeBlock.size()), W = H ? int(FResizeBlock[0].size()) : 0;
    if (H && W) {
        BeginUpdate();
        for (int r = N.Top; r <= N.Bottom; ++r)
            for (int c = N.Left; c <= N.Right; ++c)
                SetCells(DisplToRealCol(c), r, FResizeBlock[size_t((r - N.Top) % H)][size_t((c - N.Left) % W)]);
        EndUpdate();
    }
    FMouseResize = FEditDisable = false;
    FResizeBlock.clear();
    if (OnSelectionResized) OnSelectionResized(this, FDropSelection, N);
}

// ---- fixed-cell sizing: borders of the fixed columns and rows, one grid-line pixel each

int TKivStringGrid::FixedColumnEdge(int X, int& Index) const {
    Index = -1;
    int Sum = 0, Found = -1;
    for (int i = 0; i < TBaseGrid::FixedCols(); ++i) {
        const int Edge = Sum + ColWidths(i);
        if (std::abs(Edge - X) < 3) {
            Index = i;
            Found = Sum;
        }
        Sum = Edge + GridLineWidth();
    }
    return Found;   // the left edge of the column found
}

int TKivStringGrid::FixedRowEdge(int Y, int& Index) const {
    Index = -1;
    int Sum = 0, Found = -1;
    for (int i = 0; i < TBaseGrid::FixedRows(); ++i) {
        const int Edge = Sum + RowHeights(i);
        if (std::abs(Edge - Y) < 3) {
            Index = i;
            Found = Sum;
        }
        Sum = Edge + GridLineWidth();
    }
    return Found;
}

// ---- anchors: a URL text, or the markup's anchor under the point

bool TKivStringGrid::AnchorAt(int ACol, int ARow, int X, int Y, String& Anchor, String& Title, int* Index) {
    const String Text = Cells(DisplToRealCol(ACol), ARow);
    Anchor.clear();
    Title.clear();
    if (Index) *Index = 0;
    const bool Markup = EnableHTML && Pos(u"</", Text) > 0;
    if (!Markup) {
        if (URLShow && IsUrlText(Text)) Anchor = Trim(Text);
        return !Anchor.empty();
    }
    TRect R = CellRect(ACol, ARow);
    R.Right -= XYOffset().X;
    R.Left += XYOffset().X + 1;
    R.Top += XYOffset().Y + 1;
    if (HasCheckBox(DisplToRealCol(ACol), ARow)) R.Left += ControlLook()->CheckSize;
    Canvas()->Font()->Assign(ARow < FixedRows() || ACol < FixedCols() ? FixedFont() : Font());
    String HitHref, Plain, Focus, HitTitle, CID, CVal, CType;
    int W = 0, H = 0, Count = 0, Idx = 0;
    TRect AR, CR;
    DrawMarkup(Canvas(), Text, R, nullptr, X, Y, -1, -1, 1, true, false, false, false, true, false, true, false, 1.0,
               URLColor, clNone, clNone, clGray, HitHref, Plain, Focus, HitTitle, W, H, Count, Idx, AR, CR, CID, CVal,
               CType, nullptr, PictureContainer, Handle(), bdLeftToRight);
    Anchor = HitHref;
    Title = HitTitle;
    if (Index) *Index = Idx;
    return !Anchor.empty();
}

void TKivStringGrid::TrackHoverAnchor(int ACol, int ARow, int Index) {
    if (!URLUnderlineOnHover || (FHoverAnchorCell == TPoint(ACol, ARow) && FHoverAnchorIndex == Index)) return;
    const TPoint Old = FHoverAnchorCell;
    FHoverAnchorCell = TPoint(ACol, ARow);
    FHoverAnchorIndex = Index;
    if (Old.X >= 0 && Old.Y >= 0 && Old.X < ColCount() && Old.Y < RowCount()) RepaintCell(Old.X, Old.Y);
    if (ACol >= 0 && ARow >= 0) RepaintCell(ACol, ARow);
}

bool TKivStringGrid::PressOnAnchor(int ACol, int ARow, int X, int Y, const TRect&) {
    String Anchor, Title;
    if (!AnchorAt(ACol, ARow, X, Y, Anchor, Title)) return false;
    bool AutoHandle = true;
    if (OnAnchorClick) OnAnchorClick(this, ARow, ACol, Anchor, AutoHandle);
    if (!AutoHandle) return true;
    if (Pos(u"CELL://", UpperCase(Anchor)) > 0) {
        // A jump inside the grid: "cell://R<row>C<col>".
        const String Ref = UpperCase(Copy(Anchor, Pos(u"CELL://", UpperCase(Anchor)) + 7, int(Anchor.size())));
        const int CPos = Pos(u"C", Ref);
        int Rw = 0, Cl = 0;
        if (Ref.size() > 1 && Ref[0] == u'R' && CPos > 2 && TryStrToInt(Copy(Ref, 2, CPos - 2), Rw) &&
            TryStrToInt(Copy(Ref, CPos + 1, int(Ref.size())), Cl) && Rw >= 0 && Rw < RowCount() && Cl >= 0 && Cl < ColCount()) {
            FocusCell(Cl, Rw, true);
        }
        return true;
    }
    OpenLink(Anchor);
    return true;
}

// ---- zones inside a cell

bool TKivStringGrid::PressZones(int ACol, int ARow, int X, int Y, const TRect& R, TShiftState Shift) {
    const int RCol = DisplToRealCol(ACol);
    const bool Designing = ComponentState().Contains(csDesigning);
    if (!Designing) {
        // Node glyph of a data row: expand or contract.
        if (ACol == 0 && ARow >= FixedRows() && IsNode(ARow) &&
            (!MouseActions()->PreciseNodeClick || IsOnNodeGlyph(ARow, X))) {
            if (OnMouseDown) OnMouseDown(this, mbLeft, Shift, X, Y);
            if (OnClickCell) OnClickCell(this, ARow, ACol);
            const int Real = DisplToRealRow(ARow);
            bool Allow = true;
            if (GetNodeState(ARow)) {
                if (OnBeforeExpandNode) OnBeforeExpandNode(this, ARow, Real, Allow);
                if (Allow) {
                    ExpandNode(Real);
                    if (OnExpandNode) OnExpandNode(this, ARow, Real);
                }
            } else {
                if (OnBeforeContractNode) OnBeforeContractNode(this, ARow, Real, Allow);
                if (Allow) {
                    ContractNode(Real);
                    if (OnContractNode) OnContractNode(this, ARow, Real);
                }
            }
            if (MouseActions()->MoveRowOnNodeClick) SetRow(ARow);
            return true;
        }
        if (IsRadio(RCol, ARow) && (IsEditable(RCol, ARow) || ControlLook()->RadioAlwaysActive)) {
            HideInplaceEdit();
            RadioGroupClick(RCol, ARow, LayoutX(X) - LayoutCellRect(ACol, ARow).Left, Y - R.Top);   // rtl: mirrored cell
            if (CanFocus()) SetFocus();
            return true;
        }
        if (ACol == 0 && ARow >= FixedRows() && HasNodes() && !MouseActions()->RowSelect &&
            !Options().Contains(goRowSizing)) {
            if (OnMouseDown) OnMouseDown(this, mbLeft, Shift, X, Y);
            if (OnClickCell) OnClickCell(this, ARow, ACol);
            return true;
        }
    }
    if (HasRating(RCol, ARow)) {
        if (!IsEditable(RCol, ARow)) return false;
        HideInplaceEdit();
        // Half stars of 9 pixels, never past the last star.
        TCellGraphic* G = GetCellGraphic(RCol, ARow);
        const int Stars = G ? std::max(1, int(G->CellAngle)) : 5;
        // rtl: the stars run from the cell's right edge.
        const int Into = LayoutX(X) - LayoutCellRect(ACol, ARow).Left;
        double NewRate = std::clamp(int(Into / 9) / 2.0, 0.0, double(Stars));
        if (RatingChange(RCol, ARow, NewRate)) {
            SetFloats(RCol, ARow, std::clamp(NewRate, 0.0, double(Stars)));
            RepaintCell(ACol, ARow);
        }
        return true;
    }
    auto PressButton = [&](const TRect& BR) {
        HideInplaceEdit();
        if (!IsFixed(ACol, ARow)) {
            FForceSel = true;
            FocusCell(ACol, ARow, true);
            FForceSel = false;
        }
        if (!BR.Contains(TPoint(X, Y))) return false;
        PushButton(ACol, ARow, true);
        FPushedCellButton = TPoint(ACol, ARow);
        SetCapture(Handle());
        if (OnClickCell) OnClickCell(this, ARow, ACol);
        return true;
    };
    if (HasButton(RCol, ARow) && PressButton(GetCellGraphicRect(ACol, ARow))) return true;
    if (HasExpand(RCol, ARow) && PressButton(GetExpandGlyphRect(ACol, ARow))) return true;
    return false;
}

void TKivStringGrid::RadioGroupClick(int ACol, int ARow, int X, int Y) {
    const TGridCoord B = FindBaseCell(RealToDisplCol(ACol), ARow);
    if (!IsFixed(B.X, B.Y)) FocusCell(B.X, B.Y, true);
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    TStrings* Items = GetRadioStrings(ACol, ARow);
    if (!G || !Items) return;
    TCanvas* C = Canvas();
    C->Font()->Assign(Font());
    const int Size = ControlLook()->ControlStyle > KivGridLook::csFlat ? 16 : ControlLook()->RadioSize;
    const bool Horizontal = G->CellBoolean;
    int Start = 0;
    for (int i = 0; i < Items->Count(); ++i) {
        const int Extent = Horizontal ? C->TextWidth(Items->Strings(i)) + Size : std::max(Size, C->TextHeight(u"gh"));
        const int V = Horizontal ? X : Y;
        if (V > Start && V < Start + Extent) {
            SetRadioIdx(ACol, ARow, i);
            if (OnRadioClick) OnRadioClick(this, ACol, ARow, i);
            return;
        }
        Start += Extent;
    }
}

// Check boxes and radio buttons toggle on the box (PreciseCheckBoxCheck) or on the whole cell.
bool TKivStringGrid::PressOnCheckBox(int ACol, int ARow, int X, int Y, TShiftState Shift) {
    const int RCol = DisplToRealCol(ACol);
    bool CanEdit = Options().Contains(goEditing) || MouseActions()->RangeSelectAndEdit;
    CanEdit = CanEdit && GetCellEditable(RCol, ARow) && !ReadOnly(RCol, ARow);
    if (!(CanEdit || ControlLook()->CheckAlwaysActive || (ACol == 0 && MouseActions()->HotmailRowSelect))) return false;
    const bool Radio = HasRadioButton(RCol, ARow);
    if (!Radio && !HasCheckBox(RCol, ARow)) return false;
    if (MouseActions()->PreciseCheckBoxCheck && !IsInCheckBox(ACol, ARow, X, Y)) return false;
    HideInplaceEdit();
    if (CanFocus()) SetFocus();
    if (Radio) {
        ToggleRadioButton(RCol, ARow, true);
        if (OnRadioButtonClick) OnRadioButtonClick(this, RCol, ARow);
    } else {
        ToggleCheckBox(RCol, DisplToRealRow(ARow), true);
    }
    if (ShowModified()->Enabled) {
        SetRowModified(ARow, true);
        RepaintCell(0, ARow);
    }
    bool State = false;
    if (!Radio) GetCheckBoxState(RCol, DisplToRealRow(ARow), State);
    else State = IsRadioButtonChecked(RCol, ARow);
    if (!Navigation()->AlwaysEdit && !IsFixed(ACol, ARow)) MoveColRow(ACol, ARow, true, true);
    if (!Radio) CheckBoxClick(ACol, ARow, State);
    if (!Radio && ARow < FixedRows() && MouseActions()->CheckAllCheck) {
        for (int r = FixedRows(); r < RowCount() - FixedFooters(); ++r)
            if (HasCheckBox(RCol, r)) SetCheckBoxState(RCol, DisplToRealRow(r), State);
        Invalidate();
    }
    RepaintCell(ACol, ARow);
    if (OnMouseDown) OnMouseDown(this, mbLeft, Shift, X, Y);
    Click();
    return true;
}

// Select-all, whole rows from the fixed column, whole columns from the fixed row.
bool TKivStringGrid::PressFixedSelection(int ACol, int ARow, TShiftState Shift, const TGridRect& S0) {
    const bool InFixedCol = ACol < FixedCols(), InFixedRow = ARow < FixedRows();
    if (InFixedCol && InFixedRow && MouseActions()->AllSelect && Options().Contains(goRangeSelect) &&
        FMouseSelectMode == msAll) {
        if (CanFocus()) SetFocus();
        TGridRect All{FixedCols(), FixedRows(), ColCount() - 1, RowCount() - 1};
        SelectAllHook(All);
        SetSelection(All);
        return true;
    }
    if (InFixedCol && !InFixedRow && MouseActions()->RowSelect && FMouseSelectMode == msRow) {
        if (MouseActions()->DisjunctCellSelect) ClearSelectedCells();
        const int From = Shift.Contains(ssShift) ? S0.Top : ARow;
        SetSelection(TGridRect{FixedCols(), std::min(From, ARow), ColCount() - 1, std::max(From, ARow)});
        FMouseSelectStart = Shift.Contains(ssShift) ? From : ARow;
        return true;
    }
    if (InFixedRow && !InFixedCol && MouseActions()->ColSelect && Options().Contains(goRangeSelect) &&
        FMouseSelectMode == msColumn) {
        if (MouseActions()->DisjunctCellSelect) ClearSelectedCells();
        int L = ACol, Rt = ACol;
        if (Shift.Contains(ssShift)) {
            if (ACol < S0.Left) Rt = S0.Right;
            else L = S0.Left;
        }
        SetSelection(TGridRect{L, FixedRows(), Rt, RowCount() - 1});
        FMouseSelectStart = Shift.Contains(ssShift) ? (ACol < S0.Left ? S0.Right : S0.Left) : ACol;
        return true;
    }
    return false;
}

void TKivStringGrid::WMLButtonDown(TMessage& Message) {
    const int X = GET_X_LPARAM(Message.LParam), Y = GET_Y_LPARAM(Message.LParam);
    FDoOnClick = FMouseDownMove = FMouseKeepDown = true;
    FSpinUpClick = FSpinDnClick = false;   // editcore: set again below by a press on a spin button
    if (SelectionResizer() && SelectionRectangle() && PressOnResizeHandle(X, Y)) {
        StartResizeDrag();
        Message.Result = 1;
        return;
    }
    int ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    const TGridRect S0 = Selection();
    TMouseActions* MA = MouseActions();
    if (Options().Contains(goEditing) && MA->RangeSelectAndEdit && ACol >= 0 && ARow >= 0 && !PointInGridRect(ACol, ARow, S0))
        SetOptions(Options() - TGridOptions{goEditing});
    bool Allow = true;
    if (OnCanClickCell) OnCanClickCell(this, ARow, ACol, Allow);
    if (!Allow) return;
    if (FMouseSelectMode == msResize) {
        StartResizeDrag();
        return;
    }
    const TShiftState Shift = KeyboardShift(true);
    if (MA->DisjunctCellSelect && !Shift.Contains(ssCtrl) && ACol >= 0 && ARow >= 0 && !IsFixed(ACol, ARow)) {
        ClearSelectedCells();
        Invalidate();
    }
    FSearchInc.clear();
    FMoveTargetCol = FMoveTargetRow = -1;
    FSelectionClick = false;
    FPushedCellButton = TPoint(-1, -1);
    FOldTopRow = TopRow();
    FOldKeepLeftCol = LeftCol();
    // The cell whose right or bottom border was grabbed.
    MouseToCell(ACol != 0 ? X - 5 : X, ARow != 0 ? Y - 4 : Y, Colclicked, Rowclicked);
    if (Colclicked >= 0 && Rowclicked >= 0) {
        Colclickedsize = ColWidths(Colclicked);
        Rowclickedsize = RowHeights(Rowclicked);
    }
    Clickposx = X;
    Clickposy = Y;
    if (ACol < 0 || ARow < 0) {
        HideInplaceEdit();
        if (!FFixedRowAlways) Inherited(Message);
        return;
    }
    const TGridCoord B = FindBaseCell(ACol, ARow);
    ACol = B.X;
    ARow = B.Y;
    const TRect R = CellRect(ACol, ARow);
    // editcore: the editor this press opens puts its caret at the pressed character.
    if (MA->CaretPositioning) LButFlg = true;
    // editcore: a press on the right 18 pixels of a cell with always-visible spin buttons steps
    // the spin editor it opens (below the middle down, else up); a press that only selects the
    // cell opens no editor and leaves no step behind for a later one.
    const bool OpensEditor = (ACol == Col() && ARow == Row()) || MA->DirectEdit;
    if (!ComponentState().Contains(csDesigning) && ControlLook()->SpinButtonsAlwaysVisible &&
        LayoutX(X) > LayoutCellRect(ACol, ARow).Right - 18 &&   // rtl: the buttons are at the left
        OpensEditor && HasSpinEdit(ACol, ARow)) {
        if (Y > R.Top + (R.Bottom - R.Top) / 2) FSpinDnClick = true;
        else FSpinUpClick = true;
    }
    if (FSizeFixed) {
        FFixedColSizing = true;
        FSizingFixedPos = X;
        DrawColSizingLine(X);
        FixedColumnEdge(X, FSizingFixedCol);
        return;
    }
    if (FSizeFixedR) {
        FFixedRowSizing = true;
        FSizingFixedRowPos = Y;
        DrawRowSizingLine(Y);
        FixedRowEdge(Y, FSizingFixedRow);
        return;
    }
    const bool InFixedArea = ACol < FixedCols() || ARow < FixedRows();
    if (InFixedArea || IsFixed(ACol, ARow)) HideInplaceEdit();
    if ((InFixedArea || IsFixed(ACol, ARow)) && FixedCellEditClick(ACol, ARow, fceLeftClick)) return;
    if ((InFixedArea || IsFixed(ACol, ARow)) && FixedAsButtons) {
        FPushedFixedCell = R;
        FPushedCellButton = TPoint(ACol, ARow);
        FFixedCellPushed = true;
        TRect E = R;
        DrawEdge(Canvas()->Handle(), &E, BDR_SUNKENINNER, BF_BOTTOMRIGHT);
        DrawEdge(Canvas()->Handle(), &E, BDR_SUNKENINNER, BF_TOPLEFT);
    }
    if (PressZones(ACol, ARow, X, Y, R, Shift)) return;
    if (ACol >= ColCount() || ARow >= RowCount()) return;
    const TRect CR = Colclicked >= 0 && Rowclicked >= 0 ? CellRect(Colclicked, Rowclicked) : TRect();
    Clickposdx = X - CR.Right;
    Clickposdy = Y - CR.Bottom;
    if (MA->DisjunctRowSelect && ARow >= FixedRows() && !(ACol == 0 && MA->HotmailRowSelect)) {
        if (Shift.Contains(ssCtrl) || MA->DisjunctRowSelectNoCtrl) {
            const int RR = MA->RowSelectPersistent ? DisplToRealRow(ARow) : ARow;
            if (GetRowSelect(RR)) FDeselectState = true;
        } else {
            FMouseDownDisjunct = true;
            if (!Shift.Contains(ssAlt)) ClearRowSelect();
        }
    }
    if (MA->DisjunctColSelect && ACol >= FixedCols()) {
        if (Shift.Contains(ssCtrl)) {
            if (GetColSelect(ACol)) FDeselectState = true;
        } else {
            FMouseDownDisjunct = true;
            ClearColSelect();
        }
    }
    if ((EnableHTML || URLShow) && PressOnAnchor(ACol, ARow, X, Y, R)) return;
    Movecell = -1;
    PressFixedSelection(ACol, ARow, Shift, S0);
    if (ARow < FixedRows() && ACol >= FixedCols()) Movecell = ACol;
    else if (ACol < FixedCols() && ARow >= FixedRows()) Movecell = ARow;
    MoveOfsX = X - R.Left;
    MoveOfsY = Y - R.Top;
    if (PressOnCheckBox(ACol, ARow, X, Y, Shift)) return;
    if (EnableHTML && !InFixedArea && ClickCellControl(ACol, ARow, X, Y)) return;
    const int RCol = DisplToRealCol(ACol);
    const bool CanEdit = IsEditable(RCol, ARow);
    if (!InFixedArea && CanEdit && MA->DirectEdit) HideInplaceEdit();
    const bool InSel = S0.Left == ACol && S0.Right == ACol && S0.Top == ARow && S0.Bottom == ARow;
    const bool DropEditing = !InSel && MA->RangeSelectAndEdit && !IsFixed(ACol, ARow) && !CanEdit;
    if (DropEditing) SetOptions(Options() - TGridOptions{goEditing});
    if (!InFixedArea && IsFixed(ACol, ARow)) {
        if (OnClickCell) OnClickCell(this, ARow, ACol);
        return;
    }
    // Other cells: the host grid's press (selection, sizing, moving, the editor).
    const int OldTop = TopRow();
    const bool Edge = ARow > TopRow() + VisibleRowCount() - 1 || ACol > LeftCol() + VisibleColCount() - 1 ||
                      (ACol == LeftCol() && LeftCol() > FixedCols());
    const bool KeepLeft = Options().Contains(goRowSelect) && Navigation()->KeepHorizScroll;
    if (KeepLeft) BeginUpdate();
    try {
        if (!FSelectionHidden) {
            const bool AlwaysEdit = Navigation()->AlwaysEdit;
            Navigation()->AlwaysEdit = false;
            Inherited(Message);
            Navigation()->AlwaysEdit = AlwaysEdit;
        }
    } catch (...) {
        if (KeepLeft) {
            SetLeftCol(FOldKeepLeftCol);
            EndUpdate();
        }
        throw;
    }
    if (KeepLeft) {
        SetLeftCol(FOldKeepLeftCol);
        EndUpdate();
    }
    if (DropEditing && GridState() == gsNormal) FGridState = gsSelecting;
    if (GridState() == gsSelecting && Edge && MA->NoAutoRangeScroll) FGridState = gsNormal;
    if (TopRow() != OldTop && MA->NoScrollOnPartialRow) {
        SetTopRow(OldTop);
        SendMessageW(Handle(), WM_LBUTTONUP, 0, 0);
    }
    const bool SizingPress = ARow < FixedRows() && Options().Contains(goColSizing) &&
                             (X - R.Left < 4 || R.Right - X < 4);
    if (!SizingPress && OnClickCell) OnClickCell(this, ARow, ACol);
    // Direct editing: more than 3 pixels inside the side borders of an editable data cell.
    if (!InFixedArea && CanEdit && MA->DirectEdit && X - R.Left > 3 && R.Right - X > 3 && !IsControlCell(RCol, ARow)) {
        bool AllowMove = true;
        if (Row() != ARow && OnRowChanging) OnRowChanging(this, Row(), ARow, AllowMove);
        if (Col() != ACol && OnColChanging) OnColChanging(this, Col(), ACol, AllowMove);
        if ((Row() != ARow || Col() != ACol) && OnCellChanging) OnCellChanging(this, Row(), Col(), ARow, ACol, AllowMove);
        if (AllowMove) {
            SetSelection(TGridRect{ACol, ARow, ACol, ARow});
            ShowEditor();
        }
    }
}
