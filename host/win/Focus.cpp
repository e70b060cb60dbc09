// Keyboard focus and window activation: WM_SETFOCUS/WM_KILLFOCUS, WM_ACTIVATE, WM_NCACTIVATE and
// WM_ACTIVATEAPP in the platform's order, and what happens when a window goes away.
#include <algorithm>
#include "host/win/WinInternal.h"

namespace WinHost {
namespace {
struct TFocusState {
    HWND Focus = nullptr;
    HWND Active = nullptr;
    bool AppActive = false;
    HWND RequestedNative = nullptr;   // the desktop window asked to take the focus last
};

TFocusState& F() {
    static TFocusState S;
    return S;
}

bool CanActivate(TWindow* W) {
    return W && !W->IsChild() && (W->Style & WS_VISIBLE) && !(W->Style & WS_DISABLED) && !W->MessageOnly &&
           !(W->ExStyle & WS_EX_NOACTIVATE) && !W->Destroying;
}

void RaiseTopLevel(TWindow* W) {
    auto& L = TopLevelList();
    auto It = std::find(L.begin(), L.end(), W->Handle);
    if (It == L.end()) return;
    L.erase(It);
    auto P = L.begin();
    if (!(W->ExStyle & WS_EX_TOPMOST))
        while (P != L.end() && Find(*P) && (Find(*P)->ExStyle & WS_EX_TOPMOST)) ++P;
    L.insert(P, W->Handle);
}

void SendAppActivation(bool Active) {
    for (HWND T : TopLevelWindows())
        if (Find(T)) SendMessageW(T, WM_ACTIVATEAPP, Active ? TRUE : FALSE, 0);
}
}  // namespace

void ActivateWindow(HWND Wnd, WORD How) {
    TFocusState& S = F();
    if (Wnd == S.Active) return;
    TWindow* W = Find(Wnd);
    if (Wnd && (!W || W->IsChild())) return;
    const HWND Old = S.Active;
    if (TWindow* O = Find(Old)) {
        SendMessageW(Old, WM_NCACTIVATE, FALSE, 0);
        if ((O = Find(Old)))
            SendMessageW(Old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, (O->Style & WS_MINIMIZE) ? 1 : 0), reinterpret_cast<LPARAM>(Wnd));
    }
    if (S.Active != Old) return;   // someone else changed the activation meanwhile
    if (!(W = Find(Wnd))) Wnd = nullptr;
    S.Active = Wnd;
    if (!Wnd) {
        if (S.AppActive) {
            S.AppActive = false;
            SendAppActivation(false);
        }
        if (const HWND Lost = S.Focus) {
            S.Focus = nullptr;
            if (Find(Lost)) SendMessageW(Lost, WM_KILLFOCUS, 0, 0);
        }
        return;
    }
    if (!S.AppActive) {
        S.AppActive = true;
        SendAppActivation(true);
        if (!(W = Find(Wnd)) || S.Active != Wnd) return;
    }
    RaiseTopLevel(W);
    if (W->Top && W->Top->Native && (W->Top->NativeShown || W->Top->MapPending)) {
        // A window not yet on the desktop asks for the focus once it appears; until then the
        // desktop's news about other windows is old news.
        S.RequestedNative = Wnd;
        if (W->Top->NativeShown) {
            W->Top->Native->Raise();
            W->Top->Native->Activate();
        }
    }
    SendMessageW(Wnd, WM_NCACTIVATE, TRUE, 0);
    if (!(W = Find(Wnd)) || S.Active != Wnd) return;
    SendMessageW(Wnd, WM_ACTIVATE, MAKEWPARAM(How, (W->Style & WS_MINIMIZE) ? 1 : 0), reinterpret_cast<LPARAM>(Old));
    // The focus belongs inside the active window.
    if (S.Active == Wnd && S.Focus && !IsDescendant(Wnd, S.Focus)) SetFocus(nullptr);
}

void NativeWindowMapped(TWindow* Top) {
    TFocusState& S = F();
    if (S.Active != Top->Handle || !Top->Top || !Top->Top->Native) return;
    S.RequestedNative = Top->Handle;
    Top->Top->Native->Raise();
    Top->Top->Native->Activate();
}

void NativeActivated(HWND Top) {
    TFocusState& S = F();
    if (S.RequestedNative) {
        if (S.RequestedNative != Top) return;   // an older request the desktop is still catching up with
        S.RequestedNative = nullptr;
    }
    TWindow* W = Find(Top);
    if (S.Active != Top && CanActivate(W)) ActivateWindow(Top, WA_ACTIVE);
}

void NativeDeactivated(HWND Top) {
    TFocusState& S = F();
    if (S.RequestedNative) return;
    if (S.Active == Top) ActivateWindow(nullptr, WA_INACTIVE);   // another program took the focus
}

void WindowHidden(TWindow* W) {
    TFocusState& S = F();
    const HWND H = W->Handle;
    if (GetCapture() && IsDescendant(H, GetCapture())) ReleaseCapture();
    if (!(W = Find(H))) return;
    if (W->IsChild()) {
        if (S.Focus && IsDescendant(H, S.Focus)) SetFocus(W->Parent);
        return;
    }
    if (S.Active != H) {
        if (S.Focus && IsDescendant(H, S.Focus)) S.Focus = nullptr;
        return;
    }
    // The owner takes over, else the next window that can.
    TWindow* Next = Find(W->Owner);
    if (!CanActivate(Next)) {
        Next = nullptr;
        for (HWND T : TopLevelWindows()) {
            TWindow* C = Find(T);
            if (T != H && CanActivate(C) && !(C->ExStyle & WS_EX_TOOLWINDOW)) {
                Next = C;
                break;
            }
        }
    }
    ActivateWindow(Next ? Next->Handle : nullptr, WA_ACTIVE);
}

void WindowGoingAway(TWindow* W) {
    TFocusState& S = F();
    const HWND H = W->Handle;
    if (S.Focus == H) S.Focus = nullptr;
    if (S.Active == H) S.Active = nullptr;
    if (S.RequestedNative == H) S.RequestedNative = nullptr;
    InputWindowGone(H);
    CaretWindowGone(H);
}

}  // namespace WinHost

using namespace WinHost;

HWND SetFocus(HWND Wnd) {
    if (!IsGuiThread()) return nullptr;
    TFocusState& S = F();
    if (Wnd) {
        TWindow* W = Find(Wnd);
        if (!W) return nullptr;
        for (TWindow* X = W; X; X = X->IsChild() ? Find(X->Parent) : nullptr)
            if (X->Style & (WS_DISABLED | WS_MINIMIZE)) return nullptr;
        TWindow* Top = TopLevelOf(W);
        if (S.Active != Top->Handle) {
            ActivateWindow(Top->Handle, WA_ACTIVE);
            if (!Find(Wnd)) return nullptr;
        }
        if (S.Focus == Wnd) return Wnd;
    } else if (!S.Focus) {
        return nullptr;
    }
    const HWND Old = S.Focus;
    S.Focus = Wnd;
    if (Old && Find(Old)) SendMessageW(Old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(Wnd), 0);
    if (Wnd && S.Focus == Wnd && Find(Wnd)) SendMessageW(Wnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(Old), 0);
    return Old;
}

HWND GetFocus() {
    TFocusState& S = F();
    if (S.Focus && !Find(S.Focus)) S.Focus = nullptr;
    return S.Focus;
}

HWND SetActiveWindow(HWND Wnd) {
    TFocusState& S = F();
    const HWND Old = S.Active;
    TWindow* W = Find(Wnd);
    if (!W) return nullptr;
    ActivateWindow(TopLevelOf(W)->Handle, WA_ACTIVE);
    return Old;
}

HWND GetActiveWindow() {
    TFocusState& S = F();
    if (S.Active && !Find(S.Active)) S.Active = nullptr;
    return S.Active;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

BOOL SetForegroundWindow(HWND Wnd) { return SetActiveWindow(Wnd) || GetActiveWindow() == Wnd; }
