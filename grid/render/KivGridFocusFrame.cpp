// The translucent light-blue ring round the cell being edited: a layered, never-activated tool
// window over the grid, 4 pixels outside the cell on the left and top and 5 on the right and
// bottom, whose region is the ring only.
#include "grid/core/KivGrid.h"
#include "grid/core/GridOverlays.h"
#include "host/vcl/Forms.h"
#include "host/win/WinLayered.h"

namespace {
constexpr TColor RingColor = TColor(0xFDD397);   // $BBGGRR
constexpr uint8_t RingOpacity = 230;

// Shows a 32-bit alpha bitmap as the content of a layered window.
void SetLayeredAlphaWindow(HWND Wnd, TGridAlphaMask* Mask) {
    if (!Mask || Mask->Height() == 0) return;
    SetWindowLongPtrW(Wnd, GWL_EXSTYLE, GetWindowLongPtrW(Wnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetWindowPos(Wnd, nullptr, 0, 0, Mask->Width(), Mask->Height(), SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    RECT R;
    GetWindowRect(Wnd, &R);
    POINT At{R.Left, R.Top}, Src{0, 0};
    SIZE Size{Mask->Width(), Mask->Height()};
    BLENDFUNCTION Blend{AC_SRC_OVER, 0, Mask->Opacity, AC_SRC_ALPHA};
    HDC Screen = GetDC(nullptr);
    UpdateLayeredWindow(Wnd, Screen, &At, &Size, Mask->Canvas()->Handle(), &Src, 0, &Blend, ULW_ALPHA);
    ReleaseDC(nullptr, Screen);
}

TKivStringGrid* FollowedGrid = nullptr;
}  // namespace

void TKivStringGrid::ShowFocusWindow(const TRect& ARect) {
    if (!FocusHelper()->Enabled || ComponentState().Contains(csDesigning) || !HandleAllocated()) return;
    FollowedGrid = this;
    if (!FFocusWindow) FFocusWindow = new TGridFocusWindow(this);
    TCustomControl* F = FFocusWindow;
    F->HandleNeeded();
    ShowWindow(F->Handle(), SW_HIDE);
    const int W = ARect.Width() + 9, H = ARect.Height() + 9;
    // A blurred white rounded outline on black is the ring's alpha; its colour is the ring's.
    TBitmap Mask;
    DrawRoundRectMask(&Mask, W, H, 4, 5, 3);
    TBitmap Colour;
    Colour.SetPixelFormat(pf24bit);
    Colour.SetSize(W, H);
    Colour.Canvas()->Brush()->SetColor(RingColor);
    Colour.Canvas()->FillRect(TRect(0, 0, W, H));
    TGridAlphaMask Alpha;
    Alpha.MergeMask(&Mask, &Colour, RingColor);
    Alpha.Opacity = RingOpacity;
    const TPoint P = ClientToScreen(TPoint(ARect.Left, ARect.Top));
    SetWindowPos(F->Handle(), HWND_TOPMOST, P.X - 4, P.Y - 4, W, H, SWP_NOACTIVATE);
    SetLayeredAlphaWindow(F->Handle(), &Alpha);
    HRGN Outer = CreateRectRgn(0, 0, W, H);
    HRGN Hole = CreateRectRgn(4, 4, 4 + ARect.Width(), 4 + ARect.Height());
    CombineRgn(Outer, Outer, Hole, RGN_DIFF);
    DeleteObject(Hole);
    SetWindowRgn(F->Handle(), Outer, TRUE);
    ShowWindow(F->Handle(), SW_SHOWNOACTIVATE);
}

void TKivStringGrid::MoveFocusWindow() {
    if (!FFocusWindow || FollowedGrid != this || !FFocusWindow->HandleAllocated()) return;
    const TRect R = CellRect(Col(), Row());
    if (R.IsEmpty()) return;
    const TPoint P = ClientToScreen(TPoint(R.Left, R.Top));
    SetWindowPos(FFocusWindow->Handle(), HWND_TOPMOST, P.X - 4, P.Y - 4, R.Width() + 9, R.Height() + 9,
                 SWP_NOACTIVATE);
}

void TKivStringGrid::HideFocusWindow() {
    if (FollowedGrid == this) FollowedGrid = nullptr;
    if (FFocusWindow && FFocusWindow->HandleAllocated()) ShowWindow(FFocusWindow->Handle(), SW_HIDE);
}

String TKivStringGrid::EllipsClick(const String& EditText) {
    String S = EditText;
    if (OnEllipsClick) OnEllipsClick(this, RealCol(), Row(), S);
    return S;
}
