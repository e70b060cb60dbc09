// The slim scroll bar: the thumb's place from the grid's view, the transparent paint, and paging
// and dragging with the mouse.
#include "grid/render/ScrollControl.h"
#include <cmath>
#include "grid/core/KivGrid.h"

TScrollControl::TScrollControl(TComponent* AOwner) : TCustomControl(AOwner) {
    SetColor(clSilver);
    SetTabStop(false);
}

void TScrollControl::SetScrollWidth(int Value) {
    if (FScrollWidth == Value) return;
    FScrollWidth = Value;
    Invalidate();
}

void TScrollControl::SetDirection(TScrollDirection Value) {
    if (FDirection == Value) return;
    FDirection = Value;
    Invalidate();
}

TKivStringGrid* TScrollControl::Grid() const { return dynamic_cast<TKivStringGrid*>(Parent()); }

int TScrollControl::TrackOffset() const {
    const TKivStringGrid* G = Grid();
    if (!G) return 0;
    int Offset = 0;
    if (Vertical())
        for (int r = 0; r < G->FixedRows(); ++r) Offset += G->RowHeights(r);
    else
        for (int c = 0; c < G->FixedCols(); ++c) Offset += G->ColWidths(c);
    return Offset;
}

int TScrollControl::TrackLength() const {
    const TKivStringGrid* G = Grid();
    if (!G) return Extent();
    int Fixed = TrackOffset();
    if (Vertical())
        for (int r = G->RowCount() - G->FixedFooters(); r < G->RowCount(); ++r) Fixed += G->RowHeights(r);
    else
        for (int c = G->ColCount() - G->FixedRightCols(); c < G->ColCount(); ++c) Fixed += G->ColWidths(c);
    return Extent() - Fixed;
}

void TScrollControl::ThumbRect(int& Position, int& Size) const {
    Position = Size = 0;
    const TKivStringGrid* G = Grid();
    if (!G) return;
    double Frac, Part;
    if (Vertical()) {
        Frac = double(G->TopRow() - G->FixedRows()) / std::max(1, G->RowCount() - G->FixedRows());
        Part = double(G->VisibleRowCount()) / std::max(1, G->RowCount());
    } else {
        Frac = double(G->LeftCol() - G->FixedCols()) / std::max(1, G->ColCount() - G->FixedCols());
        Part = double(G->VisibleColCount()) / std::max(1, G->ColCount());
    }
    const int Length = TrackLength();
    Position = TrackOffset() + int(std::lround(Length * Frac));
    Size = std::max(20, int(std::lround(Length * Part)));
    if (Position + Size > Extent()) Position = Extent() - Size;
}

bool TScrollControl::HasThumb() const {
    const TKivStringGrid* G = Grid();
    if (!G) return false;
    return Vertical() ? G->VisibleRowCount() + G->FixedRows() < G->RowCount()
                      : G->VisibleColCount() + G->FixedCols() < G->ColCount();
}

void TScrollControl::Paint() {
    TCanvas* C = Canvas();
    C->Pen()->SetColor(Color());
    C->Brush()->SetColor(Color());
    if (!HasThumb()) return;
    int Position = 0, Size = 0;
    ThumbRect(Position, Size);
    if (Vertical()) C->Rectangle(0, Position, FScrollWidth, Position + Size);
    else C->Rectangle(Position, 0, Position + Size, FScrollWidth);
}

void TScrollControl::DispatchMessage(TMessage& Message) {
    if (Message.Msg == WM_PAINT) {
        WMPaint(Message);
        return;
    }
    TCustomControl::DispatchMessage(Message);
}

// The grid paints itself under the strip first, so that only the thumb covers it.
void TScrollControl::WMPaint(TMessage& Message) {
    if (HDC DC = reinterpret_cast<HDC>(Message.WParam)) {
        if (TWinControl* P = Parent(); P && P->HandleAllocated()) {
            const int Saved = SaveDC(DC);
            OffsetWindowOrgEx(DC, Left(), Top(), nullptr);
            P->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0);
            P->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
            RestoreDC(DC, Saved);
        }
        TCustomControl::DispatchMessage(Message);
        return;
    }
    if (!DoubleBuffered()) {
        TCustomControl::DispatchMessage(Message);
        return;
    }
    PAINTSTRUCT PS;
    HDC Target = BeginPaint(Handle(), &PS);
    if (Target) {
        const TRect R = ClientRect();
        HDC Mem = CreateCompatibleDC(Target);
        HBITMAP Bmp = CreateCompatibleBitmap(Target, std::max(int(R.Right), 1), std::max(int(R.Bottom), 1));
        HGDIOBJ Old = SelectObject(Mem, Bmp);
        Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(Mem), reinterpret_cast<LPARAM>(Mem));
        Perform(WM_PAINT, reinterpret_cast<WPARAM>(Mem), 0);
        BitBlt(Target, 0, 0, R.Right, R.Bottom, Mem, 0, 0, SRCCOPY);
        SelectObject(Mem, Old);
        DeleteObject(Bmp);
        DeleteDC(Mem);
    }
    EndPaint(Handle(), &PS);
}

void TScrollControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    TKivStringGrid* G = Grid();
    if (!G || Button != mbLeft || !HasThumb()) return;
    int Position = 0, Size = 0;
    ThumbRect(Position, Size);
    const int At = Vertical() ? Y : X;
    const int Current = Vertical() ? G->TopRow() : G->LeftCol();
    const int First = Vertical() ? G->FixedRows() : G->FixedCols();
    const int Visible = Vertical() ? G->VisibleRowCount() : G->VisibleColCount();
    const int Count = Vertical() ? G->RowCount() : G->ColCount();
    int Target = Current;
    if (At < Position) {
        Target = std::max(First, Current - Visible);
    } else if (At > Position + Size) {
        Target = std::min(Current + Visible, Count - Visible);
    } else {
        FDownOnScroller = true;
        FDownPos = At;
        FDownRow = Current;
        return;
    }
    if (Vertical()) G->SetTopRow(Target);
    else G->SetLeftCol(Target);
}

void TScrollControl::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    TKivStringGrid* G = Grid();
    if (!FDownOnScroller || !G) return;
    if (Vertical()) {
        const int Span = std::max(1, Height() - G->RowHeights(0));
        const int N = int(std::lround(double(Y - FDownPos) / Span * G->RowCount()));
        G->SetTopRow(std::max(G->FixedRows(), std::min(N + FDownRow, G->RowCount() - G->VisibleRowCount())));
    } else {
        const int Span = std::max(1, Width() - G->ColWidths(0));
        const int N = int(std::lround(double(X - FDownPos) / Span * G->ColCount()));
        G->SetLeftCol(std::max(G->FixedCols(), std::min(N + FDownRow, G->ColCount() - G->VisibleColCount())));
    }
}

void TScrollControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    FDownOnScroller = false;
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void RepaintSlimScrollBars(TKivStringGrid* Grid) {
    for (TScrollControl* Bar : {Grid->SlimScrollVert(), Grid->SlimScrollHorz()})
        if (Bar && Bar->HandleAllocated()) Bar->Invalidate();
}
