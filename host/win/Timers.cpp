// Timers: WM_TIMER when a timer is due and nothing else waits in the queue.
#include <algorithm>
#include "host/win/WinInternal.h"

namespace WinHost {
namespace {
struct TTimer {
    HWND Wnd = nullptr;
    UINT_PTR Id = 0;
    UINT Interval = 0;
    DWORD Due = 0;
    TIMERPROC Proc = nullptr;
};

std::vector<TTimer>& Timers() {
    static std::vector<TTimer> T;
    return T;
}

// Time comparisons that survive the tick counter wrapping.
bool Reached(DWORD Now, DWORD Due) { return int32_t(Now - Due) >= 0; }
}  // namespace

bool NextTimerMessage(HWND Filter, UINT Min, UINT Max, bool Remove, MSG& Out) {
    if (!((Min == 0 && Max == 0) || (WM_TIMER >= Min && WM_TIMER <= Max))) return false;
    const DWORD T = Now();
    // The most overdue timer first.
    TTimer* Best = nullptr;
    for (TTimer& X : Timers()) {
        if (!Reached(T, X.Due)) continue;
        if (Filter && X.Wnd != Filter && !IsDescendant(Filter, X.Wnd)) continue;
        if (X.Wnd && !Find(X.Wnd)) continue;
        if (!Best || int32_t(X.Due - Best->Due) < 0) Best = &X;
    }
    if (!Best) return false;
    Out = MSG();
    Out.hwnd = Best->Wnd;
    Out.message = WM_TIMER;
    Out.wParam = WPARAM(Best->Id);
    Out.lParam = reinterpret_cast<LPARAM>(Best->Proc);
    Out.time = T;
    if (Remove) Best->Due = T + Best->Interval;   // one WM_TIMER at a time, however late
    return true;
}

int TimerNextDeadline() {
    if (Timers().empty()) return -1;
    const DWORD T = Now();
    int Best = -1;
    for (const TTimer& X : Timers()) {
        const int Left = Reached(T, X.Due) ? 0 : int(X.Due - T);
        if (Best < 0 || Left < Best) Best = Left;
    }
    return Best;
}

void KillTimersOf(HWND Wnd) {
    auto& L = Timers();
    L.erase(std::remove_if(L.begin(), L.end(), [Wnd](const TTimer& X) { return X.Wnd == Wnd; }), L.end());
}

}  // namespace WinHost

using namespace WinHost;

UINT_PTR SetTimer(HWND Wnd, UINT_PTR IdEvent, UINT Elapse, TIMERPROC TimerFunc) {
    if (!IsGuiThread()) return 0;
    if (Wnd && !Find(Wnd)) return 0;
    Elapse = std::clamp<UINT>(Elapse, 10, 0x7FFFFFFF);   // the platform's minimum and maximum
    auto& L = Timers();
    if (!Wnd) {
        // Thread timers: the id is the one given when it names an existing timer, else a new one.
        auto It = std::find_if(L.begin(), L.end(), [IdEvent](const TTimer& X) { return !X.Wnd && X.Id == IdEvent; });
        if (IdEvent == 0 || It == L.end()) {
            static UINT_PTR NextId = 0x7FF0;
            do {
                ++NextId;
            } while (std::any_of(L.begin(), L.end(), [](const TTimer& X) { return !X.Wnd && X.Id == NextId; }));
            IdEvent = NextId;
        }
    }
    for (TTimer& X : L)
        if (X.Wnd == Wnd && X.Id == IdEvent) {
            X.Interval = Elapse;
            X.Due = Now() + Elapse;
            X.Proc = TimerFunc;
            return Wnd ? 1 : IdEvent;
        }
    TTimer X;
    X.Wnd = Wnd;
    X.Id = IdEvent;
    X.Interval = Elapse;
    X.Due = Now() + Elapse;
    X.Proc = TimerFunc;
    L.push_back(X);
    WakeQueue();
    return Wnd ? (IdEvent ? IdEvent : 1) : IdEvent;
}

BOOL KillTimer(HWND Wnd, UINT_PTR IdEvent) {
    auto& L = Timers();
    auto It = std::find_if(L.begin(), L.end(), [&](const TTimer& X) { return X.Wnd == Wnd && X.Id == IdEvent; });
    if (It == L.end()) return FALSE;
    L.erase(It);
    return TRUE;
}
