// The GUI thread's message queue: sent, posted and input messages, then WM_PAINT and WM_TIMER
// when nothing else waits; registered message ids.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include "host/rtl/Strings.h"
#include "host/win/WinInternal.h"

namespace WinHost {
namespace {

struct TCrossSend {
    MSG Msg;
    LRESULT Result = 0;
    bool Done = false;
};

struct TQueue {
    std::mutex Lock;
    std::condition_variable Replied;
    std::deque<MSG> Posted;
    std::deque<MSG> Input;
    std::deque<TCrossSend*> Sent;
    bool QuitPosted = false;
    int QuitCode = 0;
    DWORD LastMessageTime = 0;
    POINT LastMessagePos;
    int SendDepth = 0;
};

TQueue& Queue() {
    static TQueue Q;
    return Q;
}

std::atomic<bool> GuiThreadKnown{false};
std::thread::id GuiThreadId;
std::once_flag GuiOnce;
DWORD GuiThreadNumber = 0;

const auto StartTime = std::chrono::steady_clock::now();

void ProcessCrossThreadSends() {
    TQueue& Q = Queue();
    for (;;) {
        TCrossSend* S = nullptr;
        {
            std::lock_guard<std::mutex> G(Q.Lock);
            if (Q.Sent.empty()) return;
            S = Q.Sent.front();
            Q.Sent.pop_front();
        }
        const LRESULT R = SendMessageW(S->Msg.hwnd, S->Msg.message, S->Msg.wParam, S->Msg.lParam);
        {
            std::lock_guard<std::mutex> G(Q.Lock);
            S->Result = R;
            S->Done = true;
        }
        Q.Replied.notify_all();
    }
}

bool TakeFrom(std::deque<MSG>& D, HWND Filter, UINT Min, UINT Max, bool Remove, MSG& Out) {
    for (auto It = D.begin(); It != D.end(); ++It) {
        if (!MatchesFilter(*It, Filter, Min, Max)) continue;
        Out = *It;
        if (Remove) D.erase(It);
        return true;
    }
    return false;
}

// Drops one input message found without removing it (a hook swallowed it).
void DropInput(const MSG& M) {
    TQueue& Q = Queue();
    std::lock_guard<std::mutex> G(Q.Lock);
    for (auto It = Q.Input.begin(); It != Q.Input.end(); ++It)
        if (It->hwnd == M.hwnd && It->message == M.message && It->time == M.time && It->lParam == M.lParam) {
            Q.Input.erase(It);
            return;
        }
}

bool RangeIncludes(UINT Min, UINT Max, UINT Msg) { return (Min == 0 && Max == 0) || (Msg >= Min && Msg <= Max); }

// One attempt at finding a message, in the platform's order of priority.
bool FindMessage(MSG& Out, HWND Filter, UINT Min, UINT Max, UINT RemoveFlags) {
    const bool Remove = (RemoveFlags & PM_REMOVE) != 0;
    TQueue& Q = Queue();
    ProcessCrossThreadSends();
    {
        std::unique_lock<std::mutex> G(Q.Lock);
        if (TakeFrom(Q.Posted, Filter, Min, Max, Remove, Out)) return true;
        if (Q.QuitPosted && (Filter == nullptr) && RangeIncludes(Min, Max, WM_QUIT)) {
            Out = MSG();
            Out.message = WM_QUIT;
            Out.wParam = WPARAM(Q.QuitCode);
            Out.time = Now();
            if (Remove) Q.QuitPosted = false;
            return true;
        }
    }
    for (;;) {
        MSG In;
        {
            std::unique_lock<std::mutex> G(Q.Lock);
            if (!TakeFrom(Q.Input, Filter, Min, Max, Remove, In)) break;
        }
        if (!Find(In.hwnd)) continue;
        // Hooks may swallow input; a swallowed message is gone.
        if (In.message >= WM_MOUSEFIRST && In.message <= WM_MOUSELAST && HasHooks(WH_MOUSE)) {
            MOUSEHOOKSTRUCT H;
            H.pt = In.pt;
            H.hwnd = In.hwnd;
            H.wHitTestCode = UINT(HTCLIENT);
            if (CallHooks(WH_MOUSE, Remove ? HC_ACTION : HC_NOREMOVE, In.message, reinterpret_cast<LPARAM>(&H))) {
                if (!Remove) DropInput(In);
                continue;
            }
        } else if (In.message >= WM_KEYFIRST && In.message <= WM_KEYLAST && HasHooks(WH_KEYBOARD)) {
            if (CallHooks(WH_KEYBOARD, Remove ? HC_ACTION : HC_NOREMOVE, In.wParam, In.lParam)) {
                if (!Remove) DropInput(In);
                continue;
            }
        }
        if (Remove) OnKeyMessageRemoved(In);
        Out = In;
        return true;
    }
    if (RangeIncludes(Min, Max, WM_PAINT)) {
        if (HWND P = NextWindowToPaint(Filter)) {
            Out = MSG();
            Out.hwnd = P;
            Out.message = WM_PAINT;
            Out.time = Now();
            return true;
        }
    }
    return NextTimerMessage(Filter, Min, Max, Remove, Out);
}

}  // namespace

DWORD Now() {
    return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - StartTime).count());
}

void EnsureHost() {
    std::call_once(GuiOnce, [] {
        GuiThreadId = std::this_thread::get_id();
        GuiThreadNumber = GetCurrentThreadId();
        GuiThreadKnown = true;
        Platform::EnsureApplication();
        Platform::SetEventSink(&HandlePlatformEvent);
    });
}

bool IsGuiThread() {
    if (!GuiThreadKnown) EnsureHost();
    return std::this_thread::get_id() == GuiThreadId;
}

void WakeQueue() { Platform::WakeUp(); }

bool MatchesFilter(const MSG& M, HWND Filter, UINT Min, UINT Max) {
    if (!RangeIncludes(Min, Max, M.message)) return false;
    if (!Filter) return true;
    if (Filter == reinterpret_cast<HWND>(intptr_t(-1))) return M.hwnd == nullptr;   // thread messages only
    return M.hwnd == Filter || IsDescendant(Filter, M.hwnd);
}

LRESULT Send(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
    TWindow* Win = Find(Wnd);
    if (!Win) return 0;
    WNDPROC Proc = Win->Proc;
    TQueue& Q = Queue();
    ++Q.SendDepth;
    struct TDepth {
        ~TDepth() { --Queue().SendDepth; }
    } Depth;
    return CallWindowProcW(Proc, Wnd, Msg, W, L);
}

void PostInput(const MSG& Msg) {
    TQueue& Q = Queue();
    {
        std::lock_guard<std::mutex> G(Q.Lock);
        // Consecutive moves to the same window fold into the latest, as the platform does.
        if (Msg.message == WM_MOUSEMOVE && !Q.Input.empty() && Q.Input.back().message == WM_MOUSEMOVE &&
            Q.Input.back().hwnd == Msg.hwnd && Q.Input.back().wParam == Msg.wParam)
            Q.Input.back() = Msg;
        else
            Q.Input.push_back(Msg);
    }
    WakeQueue();
}

void PostFront(const MSG& Msg) {
    TQueue& Q = Queue();
    {
        std::lock_guard<std::mutex> G(Q.Lock);
        Q.Posted.push_front(Msg);
    }
    WakeQueue();
}

void PurgeMessages(HWND Wnd) {
    TQueue& Q = Queue();
    std::lock_guard<std::mutex> G(Q.Lock);
    auto Gone = [Wnd](const MSG& M) { return M.hwnd == Wnd; };
    Q.Posted.erase(std::remove_if(Q.Posted.begin(), Q.Posted.end(), Gone), Q.Posted.end());
    Q.Input.erase(std::remove_if(Q.Input.begin(), Q.Input.end(), Gone), Q.Input.end());
}

}  // namespace WinHost

using namespace WinHost;

LRESULT CallWindowProcW(WNDPROC Proc, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (!Proc) return DefWindowProcW(Wnd, Msg, WParam, LParam);
    return Proc(Wnd, Msg, WParam, LParam);
}

LRESULT SendMessageW(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Wnd == HWND_BROADCAST) {
        for (HWND T : TopLevelWindows()) SendMessageW(T, Msg, WParam, LParam);
        return 0;
    }
    if (!IsGuiThread()) {
        // From another thread: the GUI thread runs it and this one waits for the answer.
        TCrossSend S;
        S.Msg.hwnd = Wnd;
        S.Msg.message = Msg;
        S.Msg.wParam = WParam;
        S.Msg.lParam = LParam;
        TQueue& Q = Queue();
        std::unique_lock<std::mutex> G(Q.Lock);
        Q.Sent.push_back(&S);
        WakeQueue();
        Q.Replied.wait(G, [&S] { return S.Done; });
        return S.Result;
    }
    if (!Find(Wnd)) return 0;
    if (HasHooks(WH_CALLWNDPROC)) {
        CWPSTRUCT C;
        C.hwnd = Wnd;
        C.message = Msg;
        C.wParam = WParam;
        C.lParam = LParam;
        CallHooks(WH_CALLWNDPROC, HC_ACTION, 1, reinterpret_cast<LPARAM>(&C));
        // A hook may change nothing of the message: the window gets what was sent.
    }
    const LRESULT R = Send(Wnd, Msg, WParam, LParam);
    if (HasHooks(WH_CALLWNDPROCRET)) {
        CWPRETSTRUCT C;
        C.lResult = R;
        C.hwnd = Wnd;
        C.message = Msg;
        C.wParam = WParam;
        C.lParam = LParam;
        CallHooks(WH_CALLWNDPROCRET, HC_ACTION, 1, reinterpret_cast<LPARAM>(&C));
    }
    return R;
}

BOOL InSendMessage() { return Queue().SendDepth > 0 ? TRUE : FALSE; }

BOOL PostMessageW(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Wnd == HWND_BROADCAST) {
        for (HWND T : TopLevelWindows()) PostMessageW(T, Msg, WParam, LParam);
        return TRUE;
    }
    // From the GUI thread the handle is checked now; from others, when the message is dispatched.
    if (Wnd && IsGuiThread() && !Find(Wnd)) return FALSE;
    MSG M;
    M.hwnd = Wnd;
    M.message = Msg;
    M.wParam = WParam;
    M.lParam = LParam;
    M.time = Now();
    TQueue& Q = Queue();
    {
        std::lock_guard<std::mutex> G(Q.Lock);
        M.pt = Q.LastMessagePos;
        Q.Posted.push_back(M);
    }
    WakeQueue();
    return TRUE;
}

BOOL PostThreadMessageW(DWORD ThreadId, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (ThreadId != 0 && ThreadId != GetWindowThreadProcessId(nullptr, nullptr)) return FALSE;
    MSG M;
    M.message = Msg;
    M.wParam = WParam;
    M.lParam = LParam;
    M.time = Now();
    TQueue& Q = Queue();
    {
        std::lock_guard<std::mutex> G(Q.Lock);
        Q.Posted.push_back(M);
    }
    WakeQueue();
    return TRUE;
}

void PostQuitMessage(int ExitCode) {
    TQueue& Q = Queue();
    {
        std::lock_guard<std::mutex> G(Q.Lock);
        Q.QuitPosted = true;
        Q.QuitCode = ExitCode;
    }
    WakeQueue();
}

BOOL PeekMessageW(MSG* Msg, HWND Wnd, UINT FilterMin, UINT FilterMax, UINT RemoveMsg) {
    if (!Msg || !IsGuiThread()) return FALSE;
    // Windows painted since the last look appear first, so that the desktop's answers to their
    // appearing (activation, exposure) come in with the events taken now.
    MapPaintedWindows();
    Platform::ProcessEvents();
    CaretTick();
    InputTick();
    MSG Found;
    if (!FindMessage(Found, Wnd, FilterMin, FilterMax, RemoveMsg)) return FALSE;
    if (HasHooks(WH_GETMESSAGE))
        CallHooks(WH_GETMESSAGE, HC_ACTION, (RemoveMsg & PM_REMOVE) ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(&Found));
    if (RemoveMsg & PM_REMOVE) {
        Queue().LastMessageTime = Found.time;
        Queue().LastMessagePos = Found.pt;
    }
    *Msg = Found;
    return TRUE;
}

namespace {
int WaitLimit() {
    int Limit = TimerNextDeadline();
    for (int Other : {CaretNextDeadline(), InputNextDeadline()})
        if (Other >= 0 && (Limit < 0 || Other < Limit)) Limit = Other;
    return Limit;
}
}  // namespace

BOOL GetMessageW(MSG* Msg, HWND Wnd, UINT FilterMin, UINT FilterMax) {
    if (!Msg || !IsGuiThread()) return -1;
    while (!PeekMessageW(Msg, Wnd, FilterMin, FilterMax, PM_REMOVE)) Platform::WaitForEvents(WaitLimit());
    return Msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WaitMessage() {
    if (!IsGuiThread()) return FALSE;
    MSG M;
    while (!PeekMessageW(&M, nullptr, 0, 0, PM_NOREMOVE)) Platform::WaitForEvents(WaitLimit());
    return TRUE;
}

DWORD MsgWaitForMultipleObjects(DWORD Count, const HANDLE*, BOOL, DWORD Milliseconds, DWORD) {
    // No kernel objects here: only the queue is waited for.
    const DWORD Start = Now();
    MSG M;
    for (;;) {
        if (PeekMessageW(&M, nullptr, 0, 0, PM_NOREMOVE)) return WAIT_OBJECT_0 + Count;
        const DWORD Spent = Now() - Start;
        if (Milliseconds != INFINITE && Spent >= Milliseconds) return WAIT_TIMEOUT;
        int Limit = WaitLimit();
        if (Milliseconds != INFINITE) {
            const int Left = int(Milliseconds - Spent);
            Limit = Limit < 0 ? Left : std::min(Limit, Left);
        }
        Platform::WaitForEvents(Limit);
    }
}

DWORD GetQueueStatus(UINT Flags) {
    TQueue& Q = Queue();
    DWORD Status = 0;
    {
        std::lock_guard<std::mutex> G(Q.Lock);
        if (!Q.Posted.empty()) Status |= QS_POSTMESSAGE;
        if (!Q.Sent.empty()) Status |= QS_SENDMESSAGE;
        for (const MSG& M : Q.Input) {
            if (M.message >= WM_KEYFIRST && M.message <= WM_KEYLAST) Status |= QS_KEY;
            else if (M.message == WM_MOUSEMOVE) Status |= QS_MOUSEMOVE;
            else Status |= QS_MOUSEBUTTON;
        }
    }
    if (NextWindowToPaint(nullptr)) Status |= QS_PAINT;
    if (TimerNextDeadline() == 0) Status |= QS_TIMER;
    Status &= Flags;
    return (Status << 16) | Status;
}

LRESULT DispatchMessageW(const MSG* Msg) {
    if (!Msg) return 0;
    if (Msg->message == WM_TIMER && Msg->lParam) {
        reinterpret_cast<TIMERPROC>(Msg->lParam)(Msg->hwnd, WM_TIMER, UINT_PTR(Msg->wParam), Now());
        return 0;
    }
    TWindow* W = Find(Msg->hwnd);
    if (!W) return 0;
    return Send(Msg->hwnd, Msg->message, Msg->wParam, Msg->lParam);
}

DWORD GetMessagePos() {
    const POINT P = Queue().LastMessagePos;
    return MAKELONG(WORD(P.X), WORD(P.Y));
}

LONG GetMessageTime() { return LONG(Queue().LastMessageTime); }

DWORD GetCurrentThreadId() {
    static std::atomic<DWORD> Next{1};
    thread_local DWORD Id = Next++;
    return Id;
}

DWORD GetWindowThreadProcessId(HWND Wnd, DWORD* ProcessId) {
    if (ProcessId) *ProcessId = 1;
    if (Wnd && !Find(Wnd)) return 0;
    // Windows all belong to the GUI thread.
    EnsureHost();
    return GuiThreadNumber;
}

// ---- registered names: messages and clipboard formats share one table, as on the platform

namespace {
struct TAtoms {
    std::mutex Lock;
    std::map<String, UINT> Ids;
    std::vector<String> Names;
};
TAtoms& Atoms() {
    static TAtoms A;
    return A;
}

UINT RegisterName(LPCWSTR Name) {
    if (!Name || !*Name) return 0;
    TAtoms& A = Atoms();
    std::lock_guard<std::mutex> G(A.Lock);
    const String Key = AnsiUpperCase(String(Name));
    auto It = A.Ids.find(Key);
    if (It != A.Ids.end()) return It->second;
    if (A.Names.size() >= 0x3FFF) return 0;
    const UINT Id = UINT(0xC000 + A.Names.size());
    A.Ids[Key] = Id;
    A.Names.emplace_back(Name);
    return Id;
}
}  // namespace

UINT RegisterWindowMessageW(LPCWSTR Name) { return RegisterName(Name); }
UINT RegisterClipboardFormatW(LPCWSTR Name) { return RegisterName(Name); }

int GetClipboardFormatNameW(UINT Format, LPWSTR Buffer, int MaxCount) {
    TAtoms& A = Atoms();
    std::lock_guard<std::mutex> G(A.Lock);
    if (Format < 0xC000 || Format - 0xC000 >= A.Names.size() || !Buffer || MaxCount <= 0) return 0;
    const String& N = A.Names[Format - 0xC000];
    const int Count = std::min<int>(int(N.size()), MaxCount - 1);
    std::copy(N.begin(), N.begin() + Count, Buffer);
    Buffer[Count] = 0;
    return Count;
}

DWORD GetTickCount() { return Now(); }
uint64_t GetTickCount64() { return Now(); }
