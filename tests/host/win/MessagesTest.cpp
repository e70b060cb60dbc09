// The message queue: sent and posted messages, filters, quit, registered ids, timers, hooks and
// subclassing.
#include <thread>
#include "tests/host/win/WindowTestUtil.h"
#include "tests/support/InputSim.h"

using namespace WinTests;
using TestSupport::PumpUntilIdle;

namespace {
class Messages : public TestSupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Log().clear();
        // Nothing left over from other tests.
        MSG M;
        while (PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {}
    }
};

std::vector<UINT> UserMessages(HWND W) {
    std::vector<UINT> R;
    for (UINT M : MessagesOf(W))
        if (M >= WM_USER) R.push_back(M);
    return R;
}
}  // namespace

TEST_F(Messages, SentMessagesRunAtOncePostedOnesInOrderLater) {
    HWND W = MakeTopLevel(0, 0, 50, 50);
    PostMessageW(W, WM_USER + 1, 0, 0);
    PostMessageW(W, WM_USER + 2, 0, 0);
    SendMessageW(W, WM_USER + 3, 0, 0);
    EXPECT_EQ(UserMessages(W), (std::vector<UINT>{WM_USER + 3}));
    PumpUntilIdle();
    EXPECT_EQ(UserMessages(W), (std::vector<UINT>{WM_USER + 3, WM_USER + 1, WM_USER + 2}));
}

TEST_F(Messages, PeekFiltersByWindowAndRangeAndCanLeaveMessages) {
    HWND A = MakeTopLevel(0, 0, 50, 50);
    HWND B = MakeTopLevel(0, 0, 50, 50);
    HWND AChild = MakeChild(A, 0, 0, 5, 5);
    PostMessageW(A, WM_USER + 1, 11, 0);
    PostMessageW(B, WM_USER + 2, 22, 0);
    PostMessageW(AChild, WM_USER + 3, 33, 0);
    PostThreadMessageW(GetCurrentThreadId(), WM_USER + 4, 44, 0);
    MSG M;
    ASSERT_TRUE(PeekMessageW(&M, B, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(M.wParam, 22u);
    ASSERT_TRUE(PeekMessageW(&M, B, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessageW(&M, B, WM_USER, WM_USER + 10, PM_REMOVE));
    // A window's filter takes its children's messages too.
    ASSERT_TRUE(PeekMessageW(&M, A, WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(M.hwnd, AChild);
    ASSERT_TRUE(PeekMessageW(&M, reinterpret_cast<HWND>(intptr_t(-1)), 0, 0, PM_REMOVE));
    EXPECT_EQ(M.hwnd, nullptr);
    EXPECT_EQ(M.wParam, 44u);
    ASSERT_TRUE(PeekMessageW(&M, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(M.wParam, 11u);
    EXPECT_FALSE(PeekMessageW(&M, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
}

TEST_F(Messages, QuitEndsGetMessageAfterPostedMessages) {
    HWND W = MakeTopLevel(0, 0, 50, 50);
    PostMessageW(W, WM_USER + 1, 0, 0);
    PostQuitMessage(7);
    MSG M;
    ASSERT_TRUE(GetMessageW(&M, nullptr, 0, 0));
    EXPECT_EQ(M.message, WM_USER + 1u);
    EXPECT_FALSE(GetMessageW(&M, nullptr, 0, 0));
    EXPECT_EQ(M.message, WM_QUIT);
    EXPECT_EQ(M.wParam, 7u);
}

TEST_F(Messages, GetMessageWakesForAPostFromAnotherThread) {
    HWND W = MakeTopLevel(0, 0, 50, 50);
    std::thread T([W] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        PostMessageW(W, WM_USER + 9, 99, 0);
    });
    MSG M;
    ASSERT_TRUE(GetMessageW(&M, nullptr, WM_USER + 9, WM_USER + 9));
    EXPECT_EQ(M.wParam, 99u);
    T.join();
}

TEST_F(Messages, SendFromAnotherThreadRunsOnTheGuiThread) {
    std::thread::id Seen;
    TestSupport::RegisterTestClass(u"ThreadProbe", [&Seen](HWND W, UINT M, WPARAM Wp, LPARAM Lp) -> LRESULT {
        if (M == WM_USER) {
            Seen = std::this_thread::get_id();
            return LRESULT(Wp * 2);
        }
        return DefWindowProcW(W, M, Wp, Lp);
    });
    HWND W = CreateWindowExW(0, u"ThreadProbe", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    LRESULT Result = 0;
    std::thread T([&] { Result = SendMessageW(W, WM_USER, 21, 0); });
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return Result != 0; }));
    T.join();
    EXPECT_EQ(Result, 42);
    EXPECT_EQ(Seen, std::this_thread::get_id());
}

TEST_F(Messages, RegisteredMessagesShareIdsByNameWithoutCase) {
    const UINT A = RegisterWindowMessageW(u"Host.Test.Message");
    const UINT B = RegisterWindowMessageW(u"HOST.TEST.MESSAGE");
    const UINT C = RegisterWindowMessageW(u"Host.Test.Other");
    const UINT F = RegisterClipboardFormatW(u"host.test.message");
    EXPECT_GE(A, 0xC000u);
    EXPECT_LE(A, 0xFFFFu);
    EXPECT_EQ(A, B);
    EXPECT_EQ(A, F);
    EXPECT_NE(A, C);
    EXPECT_EQ(RegisterWindowMessageW(u""), 0u);
    char16_t Name[64];
    EXPECT_EQ(GetClipboardFormatNameW(C, Name, 64), 15);
    EXPECT_EQ(String(Name), u"Host.Test.Other");
    HWND W = MakeTopLevel(0, 0, 10, 10);
    PostMessageW(W, A, 1, 2);
    PumpUntilIdle();
    EXPECT_EQ(RecordsOf(W, A).size(), 1u);
}

TEST_F(Messages, TimersFireWhenDueAndStopWhenKilled) {
    HWND W = MakeTopLevel(0, 0, 10, 10);
    EXPECT_NE(SetTimer(W, 5, 20, nullptr), 0u);
    TestSupport::PumpFor(130);
    const auto Ticks = RecordsOf(W, WM_TIMER);
    EXPECT_GE(Ticks.size(), 2u);
    EXPECT_LE(Ticks.size(), 7u);
    for (const auto& T : Ticks) EXPECT_EQ(T.W, 5u);
    EXPECT_TRUE(KillTimer(W, 5));
    EXPECT_FALSE(KillTimer(W, 5));
    Log().clear();
    TestSupport::PumpFor(60);
    EXPECT_TRUE(RecordsOf(W, WM_TIMER).empty());
}

namespace {
int ProcTicks = 0;
void CALLBACK_Tick(HWND, UINT Msg, UINT_PTR, DWORD) {
    if (Msg == WM_TIMER) ++ProcTicks;
}
}  // namespace

TEST_F(Messages, ThreadTimersCallTheirProcedure) {
    ProcTicks = 0;
    const UINT_PTR Id = SetTimer(nullptr, 0, 15, &CALLBACK_Tick);
    ASSERT_NE(Id, 0u);
    EXPECT_TRUE(TestSupport::PumpUntil([] { return ProcTicks >= 2; }));
    EXPECT_TRUE(KillTimer(nullptr, Id));
}

TEST_F(Messages, TimerMessagesComeAfterPostedMessages) {
    HWND W = MakeTopLevel(0, 0, 10, 10);
    SetTimer(W, 1, 10, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PostMessageW(W, WM_USER, 0, 0);
    MSG M;
    ASSERT_TRUE(PeekMessageW(&M, W, 0, 0, PM_REMOVE));
    EXPECT_EQ(M.message, WM_USER);
    ASSERT_TRUE(PeekMessageW(&M, W, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(M.message, WM_TIMER);
    // One WM_TIMER at a time, however late the queue is.
    EXPECT_FALSE(PeekMessageW(&M, W, WM_TIMER, WM_TIMER, PM_REMOVE));
    KillTimer(W, 1);
}

namespace {
std::vector<UINT> HookSeen;
HHOOK TheHook = nullptr;
LRESULT CALLBACK_CallWndHook(int Code, WPARAM W, LPARAM L) {
    const auto* C = reinterpret_cast<const CWPSTRUCT*>(L);
    if (Code == HC_ACTION && C->message >= WM_USER) HookSeen.push_back(C->message);
    return CallNextHookEx(TheHook, Code, W, L);
}
HHOOK SecondHook = nullptr;
std::vector<int> HookOrder;
LRESULT CALLBACK_First(int Code, WPARAM W, LPARAM L) {
    HookOrder.push_back(1);
    return CallNextHookEx(TheHook, Code, W, L);
}
LRESULT CALLBACK_Second(int Code, WPARAM W, LPARAM L) {
    HookOrder.push_back(2);
    return CallNextHookEx(SecondHook, Code, W, L);
}
}  // namespace

TEST_F(Messages, CallWndProcHookSeesSentMessagesBeforeTheWindow) {
    HookSeen.clear();
    HWND W = MakeTopLevel(0, 0, 10, 10);
    TheHook = SetWindowsHookExW(WH_CALLWNDPROC, &CALLBACK_CallWndHook, nullptr, GetCurrentThreadId());
    ASSERT_NE(TheHook, nullptr);
    SendMessageW(W, WM_USER + 5, 0, 0);
    PostMessageW(W, WM_USER + 6, 0, 0);   // dispatched, not sent: the hook does not see it
    PumpUntilIdle();
    EXPECT_EQ(HookSeen, (std::vector<UINT>{WM_USER + 5}));
    EXPECT_EQ(UserMessages(W), (std::vector<UINT>{WM_USER + 5, WM_USER + 6}));
    EXPECT_TRUE(UnhookWindowsHookEx(TheHook));
    EXPECT_FALSE(UnhookWindowsHookEx(TheHook));
    SendMessageW(W, WM_USER + 7, 0, 0);
    EXPECT_EQ(HookSeen.size(), 1u);
}

TEST_F(Messages, HooksChainNewestFirst) {
    HookOrder.clear();
    HWND W = MakeTopLevel(0, 0, 10, 10);
    TheHook = SetWindowsHookExW(WH_CALLWNDPROC, &CALLBACK_First, nullptr, 0);
    SecondHook = SetWindowsHookExW(WH_CALLWNDPROC, &CALLBACK_Second, nullptr, 0);
    SendMessageW(W, WM_USER, 0, 0);
    EXPECT_EQ(HookOrder, (std::vector<int>{2, 1}));
    UnhookWindowsHookEx(SecondHook);
    UnhookWindowsHookEx(TheHook);
}

namespace {
WNDPROC OriginalProc = nullptr;
int Swallowed = 0;
LRESULT CALLBACK_Subclass(HWND W, UINT M, WPARAM Wp, LPARAM Lp) {
    if (M == WM_USER + 1) {
        ++Swallowed;
        return 77;
    }
    return CallWindowProcW(OriginalProc, W, M, Wp, Lp);
}
}  // namespace

TEST_F(Messages, SubclassingReplacesTheProcedureAndChainsToTheOld) {
    HWND W = MakeTopLevel(0, 0, 10, 10);
    Swallowed = 0;
    OriginalProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(W, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CALLBACK_Subclass)));
    ASSERT_NE(OriginalProc, nullptr);
    EXPECT_EQ(GetWindowLongPtrW(W, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&CALLBACK_Subclass));
    EXPECT_EQ(SendMessageW(W, WM_USER + 1, 0, 0), 77);
    SendMessageW(W, WM_USER + 2, 0, 0);
    EXPECT_EQ(Swallowed, 1);
    EXPECT_EQ(UserMessages(W), (std::vector<UINT>{WM_USER + 2}));   // the original got only what was passed on
    SetWindowLongPtrW(W, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OriginalProc));
    SendMessageW(W, WM_USER + 1, 0, 0);
    EXPECT_EQ(Swallowed, 1);
}

TEST_F(Messages, CloseDestroysByDefault) {
    HWND W = MakeTopLevel(0, 0, 10, 10);
    PostMessageW(W, WM_CLOSE, 0, 0);
    PumpUntilIdle();
    EXPECT_FALSE(IsWindow(W));
    HWND V = MakeTopLevel(0, 0, 10, 10, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    TestSupport::RequestClose(V);   // the desktop's close button
    EXPECT_FALSE(IsWindow(V));
}

namespace {
HHOOK InputHook = nullptr;
int Swallow = 0;
LRESULT CALLBACK_MouseHook(int Code, WPARAM W, LPARAM L) {
    if (Code == HC_ACTION && W == WM_LBUTTONDOWN && Swallow > 0) {
        --Swallow;
        return 1;
    }
    return CallNextHookEx(InputHook, Code, W, L);
}
LRESULT CALLBACK_KeyHook(int Code, WPARAM W, LPARAM L) {
    if (Code == HC_ACTION && W == 'Q') return 1;   // the Q key never arrives
    return CallNextHookEx(InputHook, Code, W, L);
}
LRESULT CALLBACK_GetMessageHook(int Code, WPARAM W, LPARAM L) {
    auto* M = reinterpret_cast<MSG*>(L);
    if (Code == HC_ACTION && W == PM_REMOVE && M->message == WM_USER + 20) M->wParam = 99;   // hooks may edit
    return CallNextHookEx(InputHook, Code, W, L);
}
}  // namespace

TEST_F(Messages, InputHooksCanSwallowMouseAndKeys) {
    HWND W = MakeTopLevel(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    PumpUntilIdle();
    SetFocus(W);
    Swallow = 1;
    InputHook = SetWindowsHookExW(WH_MOUSE, &CALLBACK_MouseHook, nullptr, GetCurrentThreadId());
    TestSupport::Click(W, POINT{5, 5});
    TestSupport::Click(W, POINT{50, 50});   // far away: not a double-click
    ASSERT_EQ(RecordsOf(W, WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(RecordsOf(W, WM_LBUTTONDOWN)[0].L), 50);
    EXPECT_EQ(RecordsOf(W, WM_LBUTTONUP).size(), 2u);
    UnhookWindowsHookEx(InputHook);
    InputHook = SetWindowsHookExW(WH_KEYBOARD, &CALLBACK_KeyHook, nullptr, GetCurrentThreadId());
    TestSupport::TypeText(u"aqa");
    String Typed;
    for (const auto& R : RecordsOf(W, WM_CHAR)) Typed += char16_t(R.W);
    EXPECT_EQ(Typed, u"aa");
    UnhookWindowsHookEx(InputHook);
    InputHook = SetWindowsHookExW(WH_GETMESSAGE, &CALLBACK_GetMessageHook, nullptr, GetCurrentThreadId());
    PostMessageW(W, WM_USER + 20, 1, 0);
    PumpUntilIdle();
    ASSERT_EQ(RecordsOf(W, WM_USER + 20).size(), 1u);
    EXPECT_EQ(RecordsOf(W, WM_USER + 20)[0].W, 99u);
    UnhookWindowsHookEx(InputHook);
}
