// Column and row moving: the floating image of the dragged header cell, the feedback while the
// mouse moves, the move on release, and the grid's own data following a move.
#include "grid/core/GridOverlays.h"
#include "grid/core/KivGrid.h"
#include "host/vcl/Forms.h"

namespace {
// One entry moves from From to To; the entries between shift toward From's side.
template <typename V>
void MoveEntry(V& Items, int From, int To) {
    if (From < 0 || To < 0 || From >= int(Items.size()) || To >= int(Items.size()) || From == To) return;
    auto Item = Items[size_t(From)];
    Items.erase(Items.begin() + From);
    Items.insert(Items.begin() + To, Item);
}

int FollowMove(int Index, int From, int To) {
    if (Index == From) return To;
    if (From < To && Index > From && Index <= To) return Index - 1;
    if (From > To && Index >= To && Index < From) return Index + 1;
    return Index;
}

// Past the fixed cells or the grid's far edge the hidden columns (rows) scroll in, one a move.
void MoveScroll(TKivStringGrid* G, bool Cols, int X, int Y) {
    const int Fixed = Cols ? G->FixedCols() : G->FixedRows(), Count = Cols ? G->ColCount() : G->RowCount();
    const int First = Cols ? G->LeftCol() : G->TopRow(), Visible = Cols ? G->VisibleColCount() : G->VisibleRowCount();
    if (Fixed + Visible >= Count) return;
    int FixedSize = 0;
    for (int i = 0; i < Fixed; ++i) FixedSize += Cols ? G->ColWidths(i) : G->RowHeights(i);
    const int Pos = Cols ? X : Y;
    int NewFirst = First;
    if (Pos < FixedSize && First > Fixed) NewFirst = First - 1;
    else if (Pos > (Cols ? G->Width() : G->Height()) && First + Visible < Count) NewFirst = First + 1;
    if (NewFirst == First) return;
    if (Cols) G->SetLeftCol(NewFirst);
    else G->SetTopRow(NewFirst);
    G->Repaint();
}
}  // namespace

void TKivStringGrid::ShowMoveArrow(TArrowDirection Direction, TPoint ScreenPos) {
    TArrowWindow* A = ArrowWindow(Direction);
    if (!A) return;
    A->HandleNeeded();
    SetWindowPos(A->Handle(), HWND_TOPMOST, ScreenPos.X, ScreenPos.Y, MoveArrowSize, MoveArrowSize, SWP_NOACTIVATE);
    if (!IsWindowVisible(A->Handle())) ShowWindow(A->Handle(), SW_SHOWNOACTIVATE);
}

void TKivStringGrid::HideMoveArrow(TArrowDirection Direction) {
    TArrowWindow* A = ArrowWindow(Direction);
    if (A && A->HandleAllocated() && IsWindowVisible(A->Handle())) ShowWindow(A->Handle(), SW_HIDE);
}

void TKivStringGrid::HideMoveArrows() {
    for (TArrowDirection D : {arrUp, arrDown, arrLeft, arrRight}) HideMoveArrow(D);
}

// The arrows point at the edge of the target the previous move step found, on the side the
// moved column or row would land.
void TKivStringGrid::MoveArrows(bool Cols, int ACol, int ARow) {
    if (Cols) {
        const int T = FMoveTargetCol;
        const bool Visible = T >= FixedCols() && T >= LeftCol() && T < LeftCol() + VisibleColCount() + 1 && T < ColCount();
        if (!Visible || ACol < 0) {
            HideMoveArrow(arrUp);
            HideMoveArrow(arrDown);
            return;
        }
        const TRect R = CellRect(T, 0);
        const TPoint TL = ClientToScreen(TPoint(R.Left, R.Top)), BR = ClientToScreen(TPoint(R.Right, R.Bottom));
        const int X = T < Movecell ? TL.X - 5 : TL.X + ColWidths(T) - 5;
        ShowMoveArrow(arrUp, TPoint(X, BR.Y));
        ShowMoveArrow(arrDown, TPoint(X, TL.Y - 8));
        return;
    }
    const int T = FMoveTargetRow;
    TFloatingFooter* FF = FloatingFooter();
    if (FF->Visible && FF->FooterStyle == fsFixedLastRow && T == RowCount() - 1) return;
    const bool Visible = T >= FixedRows() && T >= TopRow() && T < TopRow() + VisibleRowCount() + 1 && T < RowCount();
    if (!Visible || ARow < 0) {
        HideMoveArrow(arrLeft);
        HideMoveArrow(arrRight);
        return;
    }
    const TRect R = CellRect(0, T);
    const TPoint TL = ClientToScreen(TPoint(R.Left, R.Top)), BR = ClientToScreen(TPoint(R.Right, R.Bottom));
    const int Y = T < Movecell ? TL.Y - 5 : TL.Y + RowHeights(T) - 5;
    ShowMoveArrow(arrLeft, TPoint(TL.X - 10, Y));
    ShowMoveArrow(arrRight, TPoint(BR.X, Y));
}

void TKivStringGrid::MoveFeedback(int X, int Y) {
    const bool Cols = GridState() == gsColMoving;
    bool Allow = true;
    if (Cols && OnColumnMove) OnColumnMove(this, Movecell, Allow);
    if (!Cols && OnRowMove) OnRowMove(this, Movecell, Allow);
    if (!Allow) {
        CancelMode();
        HideMoveArrows();
        Invalidate();
        return;
    }
    if (!EnhRowColMove || RowCount() <= 1 || (X == Clickposx && Y == Clickposy) || FFixedColSizing || FFixedRowSizing)
        return;
    StartBlockFocus();
    int ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    if (!FMoveButton) FMoveButton = new THeaderDragButton(this);
    auto* B = static_cast<THeaderDragButton*>(FMoveButton);
    const bool ShowCells = FDragDropSettings->ShowCells;
    const bool Moving = Cols ? Movecell >= FixedCols() && Movecell < ColCount() && ARow >= 0
                             : Movecell >= FixedRows() && Movecell < RowCount() && ACol >= 0;
    if (Moving) {
        // The picture of the moved cells (or the header button) keeps the offset at which the
        // cell was grabbed.
        if (ShowCells && !FMoveForm) {
            FMoveForm = Cols ? SelectionToForm(TGridRect{Movecell, 0, Movecell, TopRow() + VisibleRowCount() - FixedRows()})
                             : SelectionToForm(TGridRect{0, Movecell, LeftCol() + VisibleColCount() - FixedCols(), Movecell});
        }
        const TPoint P = ClientToScreen(TPoint(X - MoveOfsX, Y - MoveOfsY));
        if (ShowCells && FMoveForm) {
            const int Left = UseRightToLeftAlignment() ? ColWidths(0) + P.X - FMoveForm->Width() : P.X;
            SetWindowPos(FMoveForm->Handle(), HWND_TOPMOST, Left, P.Y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else {
            B->SetCaption(Cols ? Cells(DisplToRealCol(Movecell), 0) : Cells(0, Movecell));
            const int W = Cols ? ColWidths(Movecell) : ColWidths(std::max(ACol, 0));
            const int H = Cols ? RowHeights(std::max(ARow, 0)) : RowHeights(Movecell);
            B->ActivateHint(TRect(P.X, P.Y, P.X + W, P.Y + H), B->Caption());
        }
        MoveArrows(Cols, ACol, ARow);
        if (Cols && ACol >= 0) {
            FMoveTargetCol = ACol;
            FMoveTargetRow = 0;
            if (OnColumnMoving) OnColumnMoving(this, FMoveTargetCol, Allow);
        } else if (!Cols && ARow >= 0) {
            FMoveTargetCol = 0;
            FMoveTargetRow = ARow;
            if (OnRowMoving) OnRowMoving(this, FMoveTargetRow, Allow);
        }
    }
    MoveScroll(this, Cols, X, Y);
    if (Screen) Screen->SetCursor(Allow ? crDrag : crNoDrop);
}

// The release of a move with the image: the grid moves the column or row itself.
void TKivStringGrid::EndMove(int ACol, int ARow) {
    const bool Cols = GridState() == gsColMoving;
    if (auto* B = dynamic_cast<THeaderDragButton*>(FMoveButton)) B->ReleaseHandle();
    delete FMoveForm;
    FMoveForm = nullptr;
    HideMoveArrows();
    EndBlockFocus();
    const bool Accepted = !Screen || Screen->Cursor() != crNoDrop;
    if (Screen) Screen->SetCursor(crDefault);
    if (HandleAllocated()) KillTimer(Handle(), 1);
    FGridState = gsNormal;
    if (Accepted && Cols && Movecell >= FixedCols() && ACol >= FixedCols() && ACol != Movecell) MoveColumn(Movecell, ACol);
    else if (Accepted && !Cols && Movecell >= FixedRows() && ARow >= FixedRows() && ARow != Movecell) MoveRow(Movecell, ARow);
    Invalidate();
}

void TKivStringGrid::ColumnMoved(int FromIndex, int ToIndex) {
    const int RFrom = DisplToRealCol(FromIndex), RTo = DisplToRealCol(ToIndex);
    if (FColumnOrder && RFrom < FColumnOrder->Count() && RTo < FColumnOrder->Count()) {
        const int V = FColumnOrder->GetInteger(RFrom);
        FColumnOrder->Delete(RFrom);
        FColumnOrder->Insert(RTo, V);
    }
    if (FNumHidden > 0) {
        MoveEntry(FVisibleCol, RFrom, RTo);
        MoveEntry(FAllColWidths, RFrom, RTo);
    }
    TBaseGrid::ColumnMoved(FNumHidden > 0 ? RFrom : FromIndex, FNumHidden > 0 ? RTo : ToIndex);
    ColMoveFlg = true;
    TSortSettings* S = SortSettings();
    if (S->Column >= 0) S->Column = FollowMove(S->Column, RFrom, RTo);
    if (S->IndexShow)
        for (int i = 0; i < SortIndexes()->Count(); ++i)
            SortIndexes()->SetSortColumns(i, FollowMove(SortIndexes()->GetSortColumns(i), RFrom, RTo));
    auto* Other = dynamic_cast<TKivStringGrid*>(SyncGrid()->Grid);
    if (Other && Other != this && !FSyncedMove && SyncGrid()->MoveColumn) {
        Other->FSyncedMove = true;
        Other->MoveColumn(FromIndex, ToIndex);
        Other->FSyncedMove = false;
    }
}

void TKivStringGrid::RowMoved(int FromIndex, int ToIndex) {
    if (FloatingFooter()->Visible && ToIndex == RowCount() - 1) return;
    TMovedEvent Saved = std::move(OnRowMoved);
    OnRowMoved = nullptr;
    TBaseGrid::RowMoved(FromIndex, ToIndex);
    OnRowMoved = std::move(Saved);
    ColMoveFlg = true;
    if (OnRowMoved) OnRowMoved(this, FromIndex, ToIndex);
    auto* Other = dynamic_cast<TKivStringGrid*>(SyncGrid()->Grid);
    if (Other && Other != this && !FSyncedMove && SyncGrid()->MoveRow) {
        Other->FSyncedMove = true;
        Other->MoveRow(FromIndex, ToIndex);
        Other->FSyncedMove = false;
    }
}

TColor TKivStringGrid::ArrowColor() const { return FArrows[0] ? FArrows[0]->Color() : clNone; }

void TKivStringGrid::SetArrowColor(TColor Value) {
    for (TArrowWindow* A : FArrows)
        if (A) A->SetColor(Value);
}
