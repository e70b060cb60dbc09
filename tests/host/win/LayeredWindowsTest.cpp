// Per-pixel layered windows, window regions, the flat scroll bar entry points and entry points
// found by name.
#include "host/win/HostWindows.h"
#include "host/win/WinLayered.h"
#include "tests/host/win/WindowTestUtil.h"

using namespace WinTests;
using namespace TestSupport;

namespace {
class Layered : public HostTest {
protected:
    HWND MakeLayered(DWORD ExStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW) {
        RegisterRecorder();
        HWND W = CreateWindowExW(ExStyle, u"Recorder", u"", WS_POPUP | WS_VISIBLE, 50, 60, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
        PumpUntilIdle();
        return W;
    }
    // A 32-bit bitmap of W x H premultiplied pixels: Pixel(x, y).
    static HBITMAP Image(int W, int H, const std::function<uint32_t(int, int)>& Pixel) {
        BITMAPINFO Bi{};
        Bi.bmiHeader.biWidth = W;
        Bi.bmiHeader.biHeight = -H;
        Bi.bmiHeader.biPlanes = 1;
        Bi.bmiHeader.biBitCount = 32;
        void* Bits = nullptr;
        HBITMAP B = CreateDIBSection(nullptr, &Bi, DIB_RGB_COLORS, &Bits, nullptr, 0);
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) static_cast<uint32_t*>(Bits)[Y * W + X] = Pixel(X, Y);
        return B;
    }
    static uint32_t Shown(HWND Wnd, int X, int Y) { return WinHost::WindowBackBuffer(Wnd)->Pixel(X, Y); }
};
}  // namespace

TEST_F(Layered, UpdateLayeredWindowShowsPremultipliedPixelsTimesTheConstantAlpha) {
    HWND W = MakeLayered();
    // Left half: opaque red; right half: half-transparent blue (premultiplied 0x80).
    HBITMAP B = Image(20, 8, [](int X, int) { return X < 10 ? 0xFFFF0000u : 0x80000080u; });
    HDC Mem = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(Mem, B);
    const POINT To{200, 100}, From{0, 0};
    const SIZE Size{20, 8};
    BLENDFUNCTION Blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(UpdateLayeredWindow(W, nullptr, &To, &Size, Mem, &From, 0, &Blend, ULW_ALPHA));
    RECT R;
    GetWindowRect(W, &R);
    EXPECT_EQ(R, (RECT{200, 100, 220, 108}));
    EXPECT_EQ(Shown(W, 2, 2), 0xFFFF0000u);
    EXPECT_EQ(Shown(W, 15, 2), 0x80000080u);
    // The constant alpha scales everything.
    Blend.SourceConstantAlpha = 128;
    ASSERT_TRUE(UpdateLayeredWindow(W, nullptr, nullptr, &Size, Mem, &From, 0, &Blend, ULW_ALPHA));
    EXPECT_EQ(Shown(W, 2, 2), 0x80800000u);
    // A colour key: its pixels vanish.
    ASSERT_TRUE(UpdateLayeredWindow(W, nullptr, nullptr, &Size, Mem, &From, RGB(255, 0, 0), nullptr, ULW_COLORKEY));
    EXPECT_EQ(Shown(W, 2, 2) >> 24, 0u);
    SelectObject(Mem, Old);
    DeleteDC(Mem);
    DeleteObject(B);
    // Only layered windows take an image.
    HWND Plain = MakeLayered(WS_EX_TOOLWINDOW);
    EXPECT_FALSE(UpdateLayeredWindow(Plain, nullptr, nullptr, &Size, nullptr, nullptr, 0, nullptr, ULW_OPAQUE));
}

TEST_F(Layered, ARegionCutsALayeredWindowAndReadsBack) {
    HWND W = MakeLayered();
    HBITMAP B = Image(10, 10, [](int, int) { return 0xFF00FF00u; });
    HDC Mem = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(Mem, B);
    const SIZE Size{10, 10};
    const POINT From{0, 0};
    // A frame: the rectangle less its inside.
    HRGN Frame = CreateRectRgn(0, 0, 10, 10);
    HRGN Hole = CreateRectRgn(3, 3, 7, 7);
    CombineRgn(Frame, Frame, Hole, RGN_DIFF);
    DeleteObject(Hole);
    EXPECT_EQ(SetWindowRgn(W, Frame, TRUE), 1);
    ASSERT_TRUE(UpdateLayeredWindow(W, nullptr, nullptr, &Size, Mem, &From, 0, nullptr, ULW_OPAQUE));
    EXPECT_EQ(Shown(W, 1, 1), 0xFF00FF00u);
    EXPECT_EQ(Shown(W, 5, 5), 0u);
    HRGN Copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(W, Copy), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(Copy, 1, 1));
    EXPECT_FALSE(PtInRegion(Copy, 5, 5));
    EXPECT_EQ(SetWindowRgn(W, nullptr, FALSE), 1);
    EXPECT_EQ(GetWindowRgn(W, Copy), ERROR);
    DeleteObject(Copy);
    SelectObject(Mem, Old);
    DeleteDC(Mem);
    DeleteObject(B);
}

TEST_F(Layered, FlatScrollBarsAreFoundByNameAndWorkTheWindowsBars) {
    HWND Top = MakeTopLevel(0, 0, 200, 200, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND Wnd = MakeChild(Top, 10, 10, 100, 100);
    HMODULE Comctl = GetModuleHandleW(u"comctl32.dll");
    ASSERT_NE(Comctl, nullptr);
    using TInit = BOOL (*)(HWND);
    using TSetInfo = int (*)(HWND, int, const SCROLLINFO*, BOOL);
    auto Init = reinterpret_cast<TInit>(GetProcAddress(Comctl, "InitializeFlatSB"));
    auto SetInfo = reinterpret_cast<TSetInfo>(GetProcAddress(Comctl, "FlatSB_SetScrollInfo"));
    ASSERT_NE(Init, nullptr);
    ASSERT_NE(SetInfo, nullptr);
    EXPECT_EQ(GetProcAddress(Comctl, "NoSuchEntry"), nullptr);
    ASSERT_TRUE(Init(Wnd));
    SCROLLINFO Si;
    Si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    Si.nMin = 0;
    Si.nMax = 99;
    Si.nPage = 10;
    Si.nPos = 40;
    SetInfo(Wnd, SB_VERT, &Si, TRUE);
    EXPECT_TRUE(GetWindowLongPtrW(Wnd, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(FlatSB_GetScrollPos(Wnd, SB_VERT), 40);
    INT_PTR Style = -1;
    EXPECT_TRUE(FlatSB_GetScrollProp(Wnd, WSB_PROP_VSTYLE, &Style));
    EXPECT_EQ(Style, FSB_REGULAR_MODE);
    EXPECT_TRUE(FlatSB_SetScrollProp(Wnd, WSB_PROP_VSTYLE | WSB_PROP_HSTYLE, FSB_FLAT_MODE, TRUE));
    EXPECT_TRUE(FlatSB_GetScrollProp(Wnd, WSB_PROP_HSTYLE, &Style));
    EXPECT_EQ(Style, FSB_FLAT_MODE);
    EXPECT_TRUE(FlatSB_ShowScrollBar(Wnd, SB_VERT, FALSE));
    EXPECT_FALSE(GetWindowLongPtrW(Wnd, GWL_STYLE) & WS_VSCROLL);
    UninitializeFlatSB(Wnd);
    EXPECT_FALSE(FlatSB_GetScrollProp(Wnd, WSB_PROP_HSTYLE, &Style));   // no longer flat
}
