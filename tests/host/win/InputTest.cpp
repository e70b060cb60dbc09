// Mouse and keyboard input through the desktop-event path: targets, coordinates, modifiers,
// double-clicks, typed characters, capture, focus, activation, mouse tracking.
#include "tests/host/win/WindowTestUtil.h"
#include "tests/support/InputSim.h"

using namespace WinTests;
using namespace TestSupport;

namespace {
class Input : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Log().clear();
        Top = MakeTopLevel(200, 100, 400, 300, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
        A = MakeChild(Top, 10, 10, 100, 80, 1, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
        B = MakeChild(Top, 150, 10, 100, 80, 2);
        PumpUntilIdle();
        Log().clear();
    }
    HWND Top = nullptr, A = nullptr, B = nullptr;
};

std::vector<TRecorded> MouseRecords(HWND W) {
    std::vector<TRecorded> R;
    for (const auto& X : Log())
        if (X.Wnd == W && X.Msg >= WM_MOUSEFIRST && X.Msg <= WM_MOUSELAST) R.push_back(X);
    return R;
}

String CharsOf(HWND W) {
    String S;
    for (const auto& X : Log())
        if (X.Wnd == W && X.Msg == WM_CHAR) S += char16_t(X.W);
    return S;
}
}  // namespace

TEST_F(Input, ClickReachesTheChildUnderThePointerWithClientCoordinates) {
    Click(A, POINT{30, 40});
    const auto R = MouseRecords(A);
    ASSERT_EQ(R.size(), 3u);
    EXPECT_EQ(R[0].Msg, WM_MOUSEMOVE);
    EXPECT_EQ(R[1].Msg, WM_LBUTTONDOWN);
    EXPECT_EQ(R[2].Msg, WM_LBUTTONUP);
    EXPECT_EQ(GET_X_LPARAM(R[1].L), 30);
    EXPECT_EQ(GET_Y_LPARAM(R[1].L), 40);
    EXPECT_EQ(R[1].W, MK_LBUTTON);
    EXPECT_EQ(R[2].W, 0u);
    EXPECT_TRUE(MouseRecords(B).empty());
    // The pointer went over A: it was asked for its cursor first.
    EXPECT_FALSE(RecordsOf(A, WM_SETCURSOR).empty());
    EXPECT_EQ(LOWORD(RecordsOf(A, WM_SETCURSOR)[0].L), HTCLIENT);
}

TEST_F(Input, ModifiersAndOtherButtonsAreReported) {
    MouseDown(B, POINT{5, 6}, TMouseButtonKind::Right, Shift | Ctrl);
    MouseUp(B, POINT{5, 6}, TMouseButtonKind::Right, Shift | Ctrl);
    const auto R = MouseRecords(B);
    ASSERT_EQ(R.size(), 2u);
    EXPECT_EQ(R[0].Msg, WM_RBUTTONDOWN);
    EXPECT_EQ(R[0].W, MK_RBUTTON | MK_SHIFT | MK_CONTROL);
    EXPECT_EQ(R[1].Msg, WM_RBUTTONUP);
}

TEST_F(Input, BordersAreNonClientArea) {
    Click(Top, POINT{10, 10});   // A's one-pixel border
    const auto R = RecordsOf(A, WM_NCLBUTTONDOWN);
    ASSERT_EQ(R.size(), 1u);
    EXPECT_EQ(R[0].W, WPARAM(HTBORDER));
    EXPECT_EQ(GET_X_LPARAM(R[0].L), 210);   // screen coordinates
    EXPECT_EQ(GET_Y_LPARAM(R[0].L), 110);
}

TEST_F(Input, DoubleClicksNeedTheClassStyle) {
    DoubleClick(A, POINT{20, 20});
    EXPECT_EQ(RecordsOf(A, WM_LBUTTONDBLCLK).size(), 1u);
    EXPECT_EQ(RecordsOf(A, WM_LBUTTONDOWN).size(), 1u);
    RegisterTestClass(u"NoDouble", [](HWND W, UINT M, WPARAM Wp, LPARAM Lp) -> LRESULT {
        Log().push_back({W, M, Wp, Lp});
        return DefWindowProcW(W, M, Wp, Lp);
    }, 0);
    HWND C = CreateWindowExW(0, u"NoDouble", u"", WS_CHILD | WS_VISIBLE, 10, 200, 50, 50, Top, nullptr, nullptr, nullptr);
    DoubleClick(C, POINT{5, 5});
    EXPECT_EQ(RecordsOf(C, WM_LBUTTONDOWN).size(), 2u);
    EXPECT_TRUE(RecordsOf(C, WM_LBUTTONDBLCLK).empty());
}

TEST_F(Input, CaptureSendsTheMouseToTheCapturingWindow) {
    SetCapture(A);
    EXPECT_EQ(GetCapture(), A);
    Click(B, POINT{10, 10});   // over B, but A has the mouse
    EXPECT_TRUE(MouseRecords(B).empty());
    const auto R = MouseRecords(A);
    ASSERT_EQ(R.size(), 3u);
    // B's client (10,10) is at Top's client (160,20); A's client starts at (11,11).
    EXPECT_EQ(GET_X_LPARAM(R[1].L), 149);
    EXPECT_EQ(GET_Y_LPARAM(R[1].L), 9);
    SetCapture(B);
    auto Lost = RecordsOf(A, WM_CAPTURECHANGED);
    ASSERT_EQ(Lost.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HWND>(Lost[0].L), B);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(RecordsOf(B, WM_CAPTURECHANGED).size(), 1u);
}

TEST_F(Input, KeysGoToTheFocusWindowWithTypedCharacters) {
    SetFocus(A);
    EXPECT_EQ(GetFocus(), A);
    TypeText(U("aB1 é€😀"));
    EXPECT_EQ(CharsOf(A), U("aB1 é€😀"));
    const auto Downs = RecordsOf(A, WM_KEYDOWN);
    ASSERT_GE(Downs.size(), 3u);
    EXPECT_EQ(Downs[0].W, WPARAM('A'));
    EXPECT_EQ(Downs[1].W, WPARAM(VK_SHIFT));
    EXPECT_EQ(Downs[2].W, WPARAM('B'));
    EXPECT_TRUE(RecordsOf(B, WM_CHAR).empty());
    EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);   // released again
}

TEST_F(Input, KeysWithModifiersAndKeysThatTypeNothing) {
    SetFocus(A);
    PressKey('C', Ctrl);
    PressKey(VK_LEFT);
    PressKey(VK_DELETE);
    PressKey(VK_RETURN);
    EXPECT_EQ(CharsOf(A), String(u"\x03\r"));
    const auto Left = RecordsOf(A, WM_KEYDOWN);
    bool SawLeft = false;
    for (const auto& K : Left)
        if (K.W == VK_LEFT) {
            SawLeft = true;
            EXPECT_TRUE((K.L >> 24) & 1) << "extended key";
        }
    EXPECT_TRUE(SawLeft);
    PressKey('X', Alt);
    EXPECT_FALSE(RecordsOf(A, WM_SYSKEYDOWN).empty());
    EXPECT_EQ(RecordsOf(A, WM_SYSCHAR).size(), 1u);
    EXPECT_EQ(RecordsOf(A, WM_SYSCHAR)[0].W, WPARAM('x'));
}

TEST_F(Input, KeyStateFollowsTheMessagesTaken) {
    SetFocus(A);
    KeyDown(VK_SHIFT, Shift, String(), false);
    EXPECT_TRUE(GetAsyncKeyState(VK_SHIFT) < 0);
    EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);   // not yet taken from the queue
    PumpUntilIdle();
    EXPECT_TRUE(GetKeyState(VK_SHIFT) < 0);
    KeyUp(VK_SHIFT, 0);
    EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);
    EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) < 0);
}

TEST_F(Input, FocusMovesWithNotifications) {
    SetFocus(A);
    Log().clear();
    EXPECT_EQ(SetFocus(B), A);
    std::vector<std::pair<HWND, UINT>> Order;
    for (const auto& R : Log())
        if (R.Msg == WM_SETFOCUS || R.Msg == WM_KILLFOCUS) Order.push_back({R.Wnd, R.Msg});
    EXPECT_EQ(Order, (std::vector<std::pair<HWND, UINT>>{{A, WM_KILLFOCUS}, {B, WM_SETFOCUS}}));
    EXPECT_EQ(reinterpret_cast<HWND>(RecordsOf(A, WM_KILLFOCUS)[0].W), B);
    // Hiding the focus window hands the focus to its parent; disabled windows refuse it.
    ShowWindow(B, SW_HIDE);
    EXPECT_EQ(GetFocus(), Top);
    EnableWindow(A, FALSE);
    EXPECT_EQ(SetFocus(A), nullptr);
    EXPECT_EQ(GetFocus(), Top);
}

TEST_F(Input, ActivationMessagesComeInOrder) {
    HWND Other = MakeTopLevel(700, 100, 100, 100, WS_POPUP | WS_VISIBLE);
    PumpUntilIdle();
    ASSERT_EQ(GetActiveWindow(), Other);
    Log().clear();
    SetActiveWindow(Top);
    std::vector<std::pair<HWND, UINT>> Order;
    for (const auto& R : Log())
        if (R.Msg == WM_ACTIVATE || R.Msg == WM_NCACTIVATE || R.Msg == WM_SETFOCUS) Order.push_back({R.Wnd, R.Msg});
    const std::vector<std::pair<HWND, UINT>> Expected{
        {Other, WM_NCACTIVATE}, {Other, WM_ACTIVATE}, {Top, WM_NCACTIVATE}, {Top, WM_ACTIVATE}, {Top, WM_SETFOCUS}};
    EXPECT_EQ(Order, Expected);
    EXPECT_EQ(LOWORD(RecordsOf(Top, WM_ACTIVATE)[0].W), WA_ACTIVE);
    EXPECT_EQ(LOWORD(RecordsOf(Other, WM_ACTIVATE)[0].W), WA_INACTIVE);
    // A click in an inactive window activates it.
    Log().clear();
    Click(Other, POINT{5, 5});
    EXPECT_EQ(GetActiveWindow(), Other);
    EXPECT_EQ(RecordsOf(Other, WM_MOUSEACTIVATE).size(), 1u);
    EXPECT_EQ(LOWORD(RecordsOf(Other, WM_ACTIVATE)[0].W), WA_CLICKACTIVE);
}

TEST_F(Input, WheelGoesToTheFocusWindowAndUpToItsParent) {
    SetFocus(A);
    Wheel(B, POINT{5, 5}, -2, Ctrl);
    const auto R = RecordsOf(A, WM_MOUSEWHEEL);
    ASSERT_EQ(R.size(), 1u);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(R[0].W), -240);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(R[0].W), MK_CONTROL);
    EXPECT_EQ(RecordsOf(Top, WM_MOUSEWHEEL).size(), 1u);   // DefWindowProc passed it up
}

TEST_F(Input, TrackMouseEventReportsLeaving) {
    MouseMove(A, POINT{5, 5});
    TRACKMOUSEEVENT T;
    T.dwFlags = TME_LEAVE;
    T.hwndTrack = A;
    ASSERT_TRUE(TrackMouseEvent(&T));
    MouseMove(A, POINT{20, 20});
    EXPECT_TRUE(RecordsOf(A, WM_MOUSELEAVE).empty());
    MouseMove(B, POINT{5, 5});
    EXPECT_EQ(RecordsOf(A, WM_MOUSELEAVE).size(), 1u);
    // Tracking ends with the message.
    MouseMove(A, POINT{5, 5});
    MouseLeaveWindow(A);
    EXPECT_EQ(RecordsOf(A, WM_MOUSELEAVE).size(), 1u);
}

TEST_F(Input, DisabledWindowsGetNoInput) {
    EnableWindow(Top, FALSE);
    Click(A, POINT{5, 5});
    EXPECT_TRUE(MouseRecords(A).empty());
    EXPECT_TRUE(MouseRecords(Top).empty());
}
