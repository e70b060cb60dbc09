// Creating, destroying, positioning and relating windows.
#include "tests/host/win/WindowTestUtil.h"

using namespace WinTests;

namespace {
class Windows : public TestSupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Log().clear();
    }
};
}  // namespace

TEST_F(Windows, CreationSendsNotificationsInOrder) {
    HWND Top = MakeTopLevel(10, 20, 300, 200);
    ASSERT_TRUE(IsWindow(Top));
    const std::vector<UINT> Expected{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE};
    EXPECT_EQ(MessagesOf(Top, Expected), Expected);
    HWND Child = MakeChild(Top, 5, 6, 50, 40, 7);
    EXPECT_EQ(MessagesOf(Child, Expected), Expected);
    // The parent hears of the child.
    auto Notes = RecordsOf(Top, WM_PARENTNOTIFY);
    ASSERT_EQ(Notes.size(), 1u);
    EXPECT_EQ(LOWORD(Notes[0].W), WM_CREATE);
    EXPECT_EQ(HIWORD(Notes[0].W), 7);
    EXPECT_EQ(reinterpret_cast<HWND>(Notes[0].L), Child);
    auto Size = RecordsOf(Child, WM_SIZE);
    ASSERT_EQ(Size.size(), 1u);
    EXPECT_EQ(LOWORD(Size[0].L), 50);
    EXPECT_EQ(HIWORD(Size[0].L), 40);
}

TEST_F(Windows, CreateFailsWhenNcCreateOrCreateRefuses) {
    TestSupport::RegisterTestClass(u"Refuser", [](HWND W, UINT M, WPARAM Wp, LPARAM Lp) -> LRESULT {
        Log().push_back({W, M, Wp, Lp});
        if (M == WM_CREATE) return -1;
        return DefWindowProcW(W, M, Wp, Lp);
    });
    HWND W = CreateWindowExW(0, u"Refuser", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(W, nullptr);
    ASSERT_FALSE(Log().empty());
    const HWND Made = Log().front().Wnd;
    EXPECT_FALSE(IsWindow(Made));
    auto Got = MessagesOf(Made, {WM_CREATE, WM_DESTROY, WM_NCDESTROY});
    EXPECT_EQ(Got, (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(CreateWindowExW(0, u"Refuser", u"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(Windows, DestroySendsDestroyParentFirstAndNcDestroyChildrenFirst) {
    HWND Top = MakeTopLevel(0, 0, 100, 100);
    HWND A = MakeChild(Top, 0, 0, 10, 10);
    HWND B = MakeChild(A, 0, 0, 5, 5);
    Log().clear();
    EXPECT_TRUE(DestroyWindow(Top));
    std::vector<std::pair<HWND, UINT>> Order;
    for (const auto& R : Log())
        if (R.Msg == WM_DESTROY || R.Msg == WM_NCDESTROY) Order.push_back({R.Wnd, R.Msg});
    const std::vector<std::pair<HWND, UINT>> Expected{{Top, WM_DESTROY}, {A, WM_DESTROY}, {B, WM_DESTROY},
                                                      {B, WM_NCDESTROY}, {A, WM_NCDESTROY}, {Top, WM_NCDESTROY}};
    EXPECT_EQ(Order, Expected);
    for (HWND W : {Top, A, B}) EXPECT_FALSE(IsWindow(W));
}

TEST_F(Windows, StaleHandlesAreIgnored) {
    HWND Top = MakeTopLevel(0, 0, 100, 100);
    DestroyWindow(Top);
    HWND Again = MakeTopLevel(0, 0, 100, 100);   // may reuse the slot
    EXPECT_NE(Again, Top);
    EXPECT_FALSE(IsWindow(Top));
    RECT R{1, 2, 3, 4};
    EXPECT_FALSE(GetWindowRect(Top, &R));
    EXPECT_EQ(SendMessageW(Top, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessageW(Top, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(Top));
    EXPECT_FALSE(SetWindowPos(Top, nullptr, 0, 0, 1, 1, SWP_NOZORDER));
    EXPECT_EQ(GetParent(reinterpret_cast<HWND>(uintptr_t(0x12345678))), nullptr);
}

TEST_F(Windows, BordersAndScrollBarsShrinkTheClientArea) {
    HWND Top = MakeTopLevel(100, 100, 300, 200);
    struct TCase {
        DWORD Style, ExStyle;
        RECT Client;
    };
    const TCase Cases[] = {
        {WS_CHILD, 0, {0, 0, 100, 80}},
        {WS_CHILD | WS_BORDER, 0, {0, 0, 98, 78}},
        {WS_CHILD, WS_EX_CLIENTEDGE, {0, 0, 96, 76}},
        {WS_CHILD | WS_VSCROLL, 0, {0, 0, 83, 80}},
        {WS_CHILD | WS_HSCROLL | WS_VSCROLL, WS_EX_CLIENTEDGE, {0, 0, 79, 59}},
    };
    for (const TCase& C : Cases) {
        HWND W = MakeChild(Top, 10, 10, 100, 80, 0, C.Style, C.ExStyle);
        RECT R;
        GetClientRect(W, &R);
        EXPECT_EQ(R, C.Client) << std::hex << C.Style << " " << C.ExStyle;
        POINT P{0, 0};
        ClientToScreen(W, &P);
        const int Inset = (C.ExStyle & WS_EX_CLIENTEDGE) ? 2 : (C.Style & WS_BORDER) ? 1 : 0;
        EXPECT_EQ(P, (POINT{110 + Inset, 110 + Inset}));
    }
    RECT A{0, 0, 50, 40};
    AdjustWindowRectEx(&A, WS_CHILD | WS_BORDER, FALSE, WS_EX_CLIENTEDGE);
    EXPECT_EQ(A, (RECT{-3, -3, 53, 43}));
}

TEST_F(Windows, SetWindowPosMovesSizesAndNotifies) {
    HWND Top = MakeTopLevel(0, 0, 300, 200);
    HWND C = MakeChild(Top, 10, 10, 50, 50);
    Log().clear();
    ASSERT_TRUE(SetWindowPos(C, nullptr, 20, 30, 70, 60, SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_EQ(MessagesOf(C, {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
    RECT R;
    GetWindowRect(C, &R);
    RECT TopR;
    GetWindowRect(Top, &TopR);
    EXPECT_EQ(R, (RECT{TopR.Left + 20, TopR.Top + 30, TopR.Left + 90, TopR.Top + 90}));
    // Only a move: no WM_SIZE.
    Log().clear();
    MoveWindow(C, 0, 0, 70, 60, TRUE);
    EXPECT_EQ(MessagesOf(C, {WM_MOVE, WM_SIZE}), (std::vector<UINT>{WM_MOVE}));
    // Nothing changes: no WM_MOVE or WM_SIZE.
    Log().clear();
    MoveWindow(C, 0, 0, 70, 60, TRUE);
    EXPECT_TRUE(MessagesOf(C, {WM_MOVE, WM_SIZE}).empty());
}

TEST_F(Windows, ChangingPositionCanBeVetoedInWindowPosChanging) {
    TestSupport::RegisterTestClass(u"Fixed", [](HWND W, UINT M, WPARAM Wp, LPARAM Lp) -> LRESULT {
        if (M == WM_WINDOWPOSCHANGING) {
            auto* P = reinterpret_cast<WINDOWPOS*>(Lp);
            P->cx = std::min(P->cx, 40);   // never wider than 40
            P->flags |= SWP_NOMOVE;
        }
        return DefWindowProcW(W, M, Wp, Lp);
    });
    HWND Top = MakeTopLevel(0, 0, 300, 200);
    HWND C = CreateWindowExW(0, u"Fixed", u"", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, Top, nullptr, nullptr, nullptr);
    SetWindowPos(C, nullptr, 50, 50, 100, 30, SWP_NOZORDER);
    RECT R;
    GetClientRect(C, &R);
    EXPECT_EQ(R, (RECT{0, 0, 40, 30}));
    POINT P{0, 0};
    MapWindowPoints(C, Top, &P, 1);
    EXPECT_EQ(P, (POINT{5, 5}));
}

TEST_F(Windows, ZOrderAndRelations) {
    HWND Top = MakeTopLevel(0, 0, 300, 200);
    HWND A = MakeChild(Top, 0, 0, 10, 10, 1);
    HWND B = MakeChild(Top, 0, 0, 10, 10, 2);
    HWND C = MakeChild(Top, 0, 0, 10, 10, 3);
    // New children go below the ones made before them.
    EXPECT_EQ(GetWindow(Top, GW_CHILD), A);
    EXPECT_EQ(GetWindow(A, GW_HWNDNEXT), B);
    EXPECT_EQ(GetWindow(C, GW_HWNDPREV), B);
    EXPECT_EQ(GetWindow(C, GW_HWNDNEXT), nullptr);
    SetWindowPos(C, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(Top, GW_CHILD), C);
    SetWindowPos(C, A, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(A, GW_HWNDNEXT), C);
    SetWindowPos(A, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(C, GW_HWNDLAST), A);
    EXPECT_EQ(GetDlgItem(Top, 2), B);
    EXPECT_EQ(GetDlgCtrlID(B), 2);
    EXPECT_EQ(GetParent(B), Top);
    EXPECT_TRUE(IsChild(Top, B));
    EXPECT_FALSE(IsChild(B, Top));
    EXPECT_EQ(GetAncestor(B, GA_ROOT), Top);
    HWND Other = MakeTopLevel(0, 0, 50, 50);
    EXPECT_EQ(SetParent(B, Other), Top);
    EXPECT_EQ(GetParent(B), Other);
    EXPECT_FALSE(IsChild(Top, B));
    EXPECT_EQ(SetParent(Top, B), nullptr);   // a window cannot go below its own descendant
}

TEST_F(Windows, MappingPointsAndFindingWindowsUnderThem) {
    HWND Top = MakeTopLevel(100, 50, 300, 200, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND A = MakeChild(Top, 10, 10, 100, 100, 1, WS_CHILD | WS_VISIBLE | WS_BORDER);
    HWND B = MakeChild(A, 20, 20, 30, 30, 2);
    HWND Hidden = MakeChild(Top, 200, 10, 50, 50, 3, WS_CHILD);
    HWND Off = MakeChild(Top, 200, 100, 50, 50, 4, WS_CHILD | WS_VISIBLE | WS_DISABLED);
    POINT P{5, 5};
    ClientToScreen(B, &P);
    // B's client corner: top 100,50 + A at 10,10 + A's border 1 + B at 20,20 = 131,81.
    EXPECT_EQ(P, (POINT{136, 86}));
    EXPECT_EQ(WindowFromPoint(P), B);
    ScreenToClient(A, &P);
    EXPECT_EQ(P, (POINT{25, 25}));
    EXPECT_EQ(WindowFromPoint(POINT{100 + 12, 50 + 12}), A);
    EXPECT_EQ(WindowFromPoint(POINT{100 + 220, 50 + 20}), Top);   // hidden windows are passed over
    EXPECT_EQ(WindowFromPoint(POINT{100 + 220, 50 + 120}), Top);  // so are disabled ones
    EXPECT_EQ(WindowFromPoint(POINT{5000, 5000}), nullptr);
    EXPECT_EQ(ChildWindowFromPoint(Top, POINT{220, 20}), Hidden);
    EXPECT_EQ(ChildWindowFromPointEx(Top, POINT{220, 20}, CWP_SKIPINVISIBLE), Top);
    EXPECT_EQ(ChildWindowFromPointEx(Top, POINT{220, 120}, CWP_SKIPDISABLED), Top);
    EXPECT_EQ(ChildWindowFromPoint(Top, POINT{-1, 0}), nullptr);
    (void)Off;
    RECT R{0, 0, 10, 10};
    MapWindowPoints(B, nullptr, &R, 1);
    EXPECT_EQ(R, (RECT{131, 81, 141, 91}));
}

TEST_F(Windows, WindowLongsTextAndProperties) {
    HWND Top = MakeTopLevel(0, 0, 100, 100);
    SetWindowLongPtrW(Top, GWLP_USERDATA, 1234);
    EXPECT_EQ(GetWindowLongPtrW(Top, GWLP_USERDATA), 1234);
    EXPECT_TRUE(GetWindowLongPtrW(Top, GWL_STYLE) & WS_CAPTION);
    Log().clear();
    const LONG_PTR Old = SetWindowLongPtrW(Top, GWL_STYLE, GetWindowLongPtrW(Top, GWL_STYLE) | WS_VSCROLL);
    EXPECT_FALSE(Old & WS_VSCROLL);
    EXPECT_EQ(MessagesOf(Top, {WM_STYLECHANGING, WM_STYLECHANGED}), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
    EXPECT_TRUE(SetWindowTextW(Top, u"Größe ✓"));
    EXPECT_EQ(GetWindowTextLengthW(Top), 7);
    EXPECT_EQ(GetWindowTextString(Top), U("Größe ✓"));
    char16_t Small[4];
    EXPECT_EQ(GetWindowTextW(Top, Small, 4), 3);
    EXPECT_EQ(String(Small), U("Grö"));
    EXPECT_TRUE(SetPropW(Top, u"Tag", reinterpret_cast<HANDLE>(intptr_t(5))));
    EXPECT_EQ(GetPropW(Top, u"TAG"), reinterpret_cast<HANDLE>(intptr_t(5)));
    EXPECT_EQ(RemovePropW(Top, u"tag"), reinterpret_cast<HANDLE>(intptr_t(5)));
    EXPECT_EQ(GetPropW(Top, u"Tag"), nullptr);
}

TEST_F(Windows, ShowHideEnableAndVisibility) {
    HWND Top = MakeTopLevel(0, 0, 100, 100);
    HWND C = MakeChild(Top, 0, 0, 10, 10);
    EXPECT_FALSE(IsWindowVisible(C));   // the parent is hidden
    Log().clear();
    EXPECT_FALSE(ShowWindow(Top, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(Top));
    EXPECT_TRUE(IsWindowVisible(C));
    EXPECT_EQ(MessagesOf(Top, {WM_SHOWWINDOW}).size(), 1u);
    EXPECT_TRUE(ShowWindow(C, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(C));
    Log().clear();
    EXPECT_FALSE(EnableWindow(C, FALSE));
    EXPECT_FALSE(IsWindowEnabled(C));
    EXPECT_TRUE(EnableWindow(C, FALSE));   // it was disabled already
    EXPECT_TRUE(EnableWindow(C, TRUE));
    EXPECT_EQ(MessagesOf(C, {WM_ENABLE}).size(), 2u);
}

TEST_F(Windows, ZeroSizeWindowsWork) {
    HWND Top = MakeTopLevel(0, 0, 0, 0, WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(IsWindow(Top));
    HWND C = MakeChild(Top, 0, 0, 0, 0);
    RECT R{1, 1, 1, 1};
    GetClientRect(C, &R);
    EXPECT_EQ(R, (RECT{0, 0, 0, 0}));
    InvalidateRect(Top, nullptr, TRUE);
    UpdateWindow(Top);
    HDC Dc = GetDC(C);
    ASSERT_NE(Dc, nullptr);
    RECT Box{0, 0, 10, 10};
    FillRect(Dc, &Box, GetSysColorBrush(COLOR_HIGHLIGHT));
    ReleaseDC(C, Dc);
    SetWindowPos(C, nullptr, -5, -5, -3, -3, SWP_NOZORDER);
    GetWindowRect(C, &R);
    EXPECT_EQ(R.Width(), 0);
    TestSupport::PumpUntilIdle();
    SetWindowPos(Top, nullptr, 0, 0, 20, 20, SWP_NOMOVE | SWP_NOZORDER);
    TestSupport::PumpUntilIdle();
    EXPECT_TRUE(DestroyWindow(Top));
}

// A program that closed a window while it ran and ends with others still open exits cleanly: the
// windows left over are not torn down after the desktop layer's own state is gone.
TEST(WindowsAtExit, AProgramEndingWithWindowsOpenExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TestSupport::EnsureHostApplication();
            HWND Main = MakeTopLevel(10, 10, 300, 200);
            HWND Popup = MakeTopLevel(40, 40, 100, 80, WS_POPUP);
            ShowWindow(Main, SW_SHOW);
            ShowWindow(Popup, SW_SHOW);
            TestSupport::PumpUntilIdle();
            DestroyWindow(Popup);
            TestSupport::PumpUntilIdle();
            std::exit(IsWindow(Main) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
