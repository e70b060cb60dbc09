// Invalidation, WM_PAINT order, erasing with the class brush, clipping of window DCs, the caret.
#include "host/win/HostWindows.h"
#include "tests/host/win/WindowTestUtil.h"

using namespace WinTests;
using namespace TestSupport;

namespace {
class Paint : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Log().clear();
    }
};

// The back-buffer pixel at a client point of Wnd, as 0x00RRGGBB.
uint32_t PixelAt(HWND Wnd, int X, int Y) {
    POINT P{X, Y};
    ClientToScreen(Wnd, &P);
    RECT Top;
    GetWindowRect(GetAncestor(Wnd, GA_ROOT), &Top);
    const TSurface* S = WinHost::WindowBackBuffer(Wnd);
    return S->Pixel(P.X - Top.Left, P.Y - Top.Top) & 0xFFFFFF;
}

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Red = 0xFF0000;
}  // namespace

TEST_F(Paint, ParentsPaintBeforeChildrenAndEraseFirst) {
    HWND Top = MakeTopLevel(0, 0, 200, 150, WS_POPUP | WS_CLIPCHILDREN);
    HWND A = MakeChild(Top, 10, 10, 50, 50, 1, WS_CHILD | WS_VISIBLE | WS_BORDER);
    HWND B = MakeChild(A, 5, 5, 20, 20, 2);
    ShowWindow(Top, SW_SHOW);
    Log().clear();
    PumpUntilIdle();
    std::vector<std::pair<HWND, UINT>> Order;
    for (const auto& R : Log())
        if (R.Msg == WM_PAINT || R.Msg == WM_ERASEBKGND || R.Msg == WM_NCPAINT) Order.push_back({R.Wnd, R.Msg});
    const std::vector<std::pair<HWND, UINT>> Expected{
        {Top, WM_PAINT}, {Top, WM_ERASEBKGND}, {A, WM_PAINT}, {A, WM_NCPAINT}, {A, WM_ERASEBKGND},
        {B, WM_PAINT}, {B, WM_ERASEBKGND}};
    EXPECT_EQ(Order, Expected);
    // Painting validated everything.
    RECT U;
    EXPECT_FALSE(GetUpdateRect(Top, &U, FALSE));
    EXPECT_EQ(PumpUntilIdle(), 0);
    // The class brush (the window colour) filled the client areas; the border is the frame colour.
    EXPECT_EQ(PixelAt(B, 3, 3), White);
    POINT Corner{0, 0};
    MapWindowPoints(A, Top, &Corner, 1);
    EXPECT_EQ(WinHost::WindowBackBuffer(Top)->Pixel(Corner.X - 1, Corner.Y - 1) & 0xFFFFFF, 0x646464u);
}

TEST_F(Paint, InvalidateAccumulatesAndValidateRemoves) {
    HWND Top = MakeTopLevel(0, 0, 200, 150, WS_POPUP | WS_VISIBLE);
    PumpUntilIdle();
    RECT R1{10, 10, 20, 20}, R2{30, 5, 40, 15};
    InvalidateRect(Top, &R1, FALSE);
    InvalidateRect(Top, &R2, TRUE);
    RECT U;
    ASSERT_TRUE(GetUpdateRect(Top, &U, FALSE));
    EXPECT_EQ(U, (RECT{10, 5, 40, 20}));
    ValidateRect(Top, &R1);
    GetUpdateRect(Top, &U, FALSE);
    EXPECT_EQ(U, R2);
    HRGN Rgn = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(Top, Rgn, FALSE), SIMPLEREGION);
    RECT Box;
    GetRgnBox(Rgn, &Box);
    EXPECT_EQ(Box, R2);
    DeleteObject(Rgn);
    ValidateRect(Top, nullptr);
    EXPECT_FALSE(GetUpdateRect(Top, &U, FALSE));
    // Hidden windows collect nothing.
    ShowWindow(Top, SW_HIDE);
    InvalidateRect(Top, nullptr, TRUE);
    EXPECT_FALSE(GetUpdateRect(Top, &U, FALSE));
}

TEST_F(Paint, UpdateWindowPaintsAtOnce) {
    HWND Top = MakeTopLevel(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    PumpUntilIdle();
    Log().clear();
    InvalidateRect(Top, nullptr, TRUE);
    UpdateWindow(Top);
    EXPECT_EQ(MessagesOf(Top, {WM_PAINT}).size(), 1u);
    UpdateWindow(Top);   // nothing left to paint
    EXPECT_EQ(MessagesOf(Top, {WM_PAINT}).size(), 1u);
}

TEST_F(Paint, WindowDCsAreClippedToTheVisibleArea) {
    HWND Top = MakeTopLevel(0, 0, 200, 150, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND Child = MakeChild(Top, 50, 50, 40, 40);
    PumpUntilIdle();
    HBRUSH RedBrush = CreateSolidBrush(RGB(255, 0, 0));
    HDC Dc = GetDC(Top);
    RECT All{0, 0, 200, 150};
    FillRect(Dc, &All, RedBrush);
    ReleaseDC(Top, Dc);
    EXPECT_EQ(PixelAt(Top, 10, 10), Red);
    EXPECT_EQ(PixelAt(Child, 10, 10), White);   // WS_CLIPCHILDREN kept the child
    // A child's DC stays inside the child.
    Dc = GetDC(Child);
    RECT Big{-100, -100, 500, 500};
    HBRUSH Blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(Dc, &Big, Blue);
    ReleaseDC(Child, Dc);
    EXPECT_EQ(PixelAt(Child, 39, 39), 0x0000FFu);
    EXPECT_EQ(PixelAt(Top, 49, 49), Red);
    EXPECT_EQ(WindowFromDC(Dc), nullptr);   // released
    DeleteObject(RedBrush);
    DeleteObject(Blue);
}

TEST_F(Paint, SiblingsClipWithClipSiblings) {
    HWND Top = MakeTopLevel(0, 0, 200, 150, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND Under = MakeChild(Top, 10, 10, 60, 60, 1);
    HWND Over = MakeChild(Top, 40, 40, 60, 60, 2);
    SetWindowPos(Over, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    PumpUntilIdle();
    HBRUSH Green = CreateSolidBrush(RGB(0, 255, 0));
    HDC Dc = GetDC(Under);
    RECT All{0, 0, 60, 60};
    FillRect(Dc, &All, Green);
    ReleaseDC(Under, Dc);
    DeleteObject(Green);
    EXPECT_EQ(PixelAt(Under, 5, 5), 0x00FF00u);
    EXPECT_EQ(PixelAt(Over, 5, 5), White);   // the sibling on top was left alone
}

TEST_F(Paint, MovingAChildRepaintsWhatItUncovered) {
    HWND Top = MakeTopLevel(0, 0, 200, 150, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    RegisterTestClass(u"RedBox", [](HWND W, UINT M, WPARAM Wp, LPARAM Lp) -> LRESULT { return DefWindowProcW(W, M, Wp, Lp); },
                      0, CreateSolidBrush(RGB(255, 0, 0)));
    HWND Box = CreateWindowExW(0, u"RedBox", u"", WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, Top, nullptr, nullptr, nullptr);
    PumpUntilIdle();
    EXPECT_EQ(PixelAt(Top, 15, 15), Red);
    MoveWindow(Box, 100, 10, 30, 30, TRUE);
    PumpUntilIdle();
    EXPECT_EQ(PixelAt(Top, 15, 15), White);
    EXPECT_EQ(PixelAt(Top, 105, 15), Red);
}

TEST_F(Paint, TheCaretInvertsAndBlinks) {
    HWND Top = MakeTopLevel(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    PumpUntilIdle();
    ASSERT_EQ(PixelAt(Top, 11, 12), White);
    ASSERT_TRUE(CreateCaret(Top, nullptr, 2, 10));
    SetCaretPos(10, 10);
    EXPECT_EQ(PixelAt(Top, 11, 12), White);   // a new caret is hidden
    ShowCaret(Top);
    EXPECT_EQ(PixelAt(Top, 11, 12), 0u);
    EXPECT_EQ(PixelAt(Top, 12, 12), White);   // two pixels wide
    SetCaretBlinkTime(30);
    EXPECT_TRUE(PumpUntil([&] { return PixelAt(Top, 11, 12) == White; }, 500));
    EXPECT_TRUE(PumpUntil([&] { return PixelAt(Top, 11, 12) == 0; }, 500));
    // Painting under the caret neither leaves it nor smears it.
    InvalidateRect(Top, nullptr, TRUE);
    UpdateWindow(Top);
    HideCaret(Top);
    EXPECT_EQ(PixelAt(Top, 11, 12), White);
    DestroyCaret();
    SetCaretBlinkTime(530);
    EXPECT_EQ(PixelAt(Top, 11, 12), White);
}
