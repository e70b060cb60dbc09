// The translucent light-blue ring round the cell being edited: a layered, never-activated tool
// window over the grid, 4 pixels outside the cell on the left and top and 5 on the right and
// bottom, whose region is the ring only.
#include "grid/core/KivGrid.h"
#include "host/vcl/Forms.h"
#include "host/win/WinLayered.h"

namespace {
constexpr COLORREF RingColor = 0xFDD397;   // $BBGGRR
constexpr BYTE RingOpacity = 230;

class TGridFocusWindow : public THintWindow {
public:
    explicit TGridFocusWindow(TComponent* AOwner) : THintWindow(AOwner) {}

protected:
    void CreateParams(TCreateParams& P) override {
        THintWindow::CreateParams(P);
        P.Style = WS_POPUP | WS_DISABLED;
        P.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_LAYERED | WS_EX_NOACTIVATE;
    }
    void Paint() override {}
};

// The ring's picture: premultiplied colour with the ring's alpha, softer towards its edges.
void ShowRingImage(HWND Wnd, int W, int H, POINT At) {
    BITMAPINFO BI{};
    BI.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    BI.bmiHeader.biWidth = W;
    BI.bmiHeader.biHeight = -H;
    BI.bmiHeader.biPlanes = 1;
    BI.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    HDC Screen = GetDC(nullptr);
    HDC Mem = CreateCompatibleDC(Screen);
    HBITMAP Bmp = CreateDIBSection(Screen, &BI, DIB_RGB_COLORS, &Bits, nullptr, 0);
    if (!Bmp || !Bits) {
        DeleteDC(Mem);
        ReleaseDC(nullptr, Screen);
        return;
    }
    HGDIOBJ Old = SelectObject(Mem, Bmp);
    auto* Px = static_cast<uint32_t*>(Bits);
    const int R = RingColor & 0xFF, G = (RingColor >> 8) & 0xFF, B = (RingColor >> 16) & 0xFF;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int Edge = std::min({x, y, W - 1 - x, H - 1 - y});
            const int A = Edge >= 1 ? 255 : 128;   // the outermost pixel half covered
            Px[y * W + x] = uint32_t(A << 24) | uint32_t((R * A / 255) << 16) | uint32_t((G * A / 255) << 8) |
                            uint32_t(B * A / 255);
        }
    SIZE Size{W, H};
    POINT Src{0, 0};
    BLENDFUNCTION Blend{AC_SRC_OVER, 0, RingOpacity, AC_SRC_ALPHA};
    UpdateLayeredWindow(Wnd, Screen, &At, &Size, Mem, &Src, 0, &Blend, ULW_ALPHA);
    SelectObject(Mem, Old);
    DeleteObject(Bmp);
    DeleteDC(Mem);
    ReleaseDC(nullptr, Screen);
}

TKivStringGrid* FollowedGrid = nullptr;
}  // namespace

void TKivStringGrid::ShowFocusWindow(const TRect& ARect) {
    if (!FocusHelperEnabled || ComponentState().Contains(csDesigning) || !HandleAllocated()) return;
    FollowedGrid = this;
    if (!FFocusWindow) FFocusWindow = new TGridFocusWindow(this);
    auto* F = static_cast<TGridFocusWindow*>(FFocusWindow);
    const int W = ARect.Width() + 9, H = ARect.Height() + 9;
    const TPoint P = ClientToScreen(TPoint(ARect.Left, ARect.Top));
    F->HandleNeeded();
    SetWindowPos(F->Handle(), HWND_TOPMOST, P.X - 4, P.Y - 4, W, H, SWP_NOACTIVATE);
    F->SetBounds(P.X - 4, P.Y - 4, W, H);
    HRGN Outer = CreateRectRgn(0, 0, W, H);
    HRGN Hole = CreateRectRgn(4, 4, 4 + ARect.Width(), 4 + ARect.Height());
    CombineRgn(Outer, Outer, Hole, RGN_DIFF);
    DeleteObject(Hole);
    SetWindowRgn(F->Handle(), Outer, TRUE);
    ShowRingImage(F->Handle(), W, H, POINT{P.X - 4, P.Y - 4});
    ShowWindow(F->Handle(), SW_SHOWNOACTIVATE);
    F->SetVisible(true);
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
    if (FFocusWindow) FFocusWindow->SetVisible(false);
}

String TKivStringGrid::EllipsClick(const String& EditText) {
    String S = EditText;
    if (OnEllipsClick) OnEllipsClick(this, RealCol(), Row(), S);
    return S;
}
