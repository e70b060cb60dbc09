// Desktop input to window messages: the window under the pointer or the capturing window gets
// the mouse, the focus window gets the keys; key state, double-clicks, mouse tracking, capture.
#include <algorithm>
#include <cstdlib>
#include "host/win/DesktopSettings.h"
#include "host/win/HostWindows.h"
#include "host/win/WinInternal.h"

namespace WinHost {
namespace {

struct TInputState {
    BYTE Async[256] = {};
    BYTE Sync[256] = {};
    HWND Capture = nullptr;
    HWND Under = nullptr;           // the window the pointer is over
    HWND PointerTop = nullptr;
    TPoint Cursor;
    bool CursorKnown = false;
    // TrackMouseEvent
    HWND LeaveWnd = nullptr;
    HWND HoverWnd = nullptr;
    DWORD HoverTime = 400;
    DWORD LastMove = 0;
    // double-clicks
    HWND ClickWnd = nullptr;
    UINT ClickButton = 0;
    DWORD ClickTime = 0;
    TPoint ClickPoint;
    // typed text of keyboard messages
    std::map<DWORD, String> Texts;
    DWORD NextText = 1;
};

TInputState& In() {
    static TInputState S;
    return S;
}

WORD ButtonKey(Platform::TButton B) {
    switch (B) {
        case Platform::TButton::Left: return VK_LBUTTON;
        case Platform::TButton::Right: return VK_RBUTTON;
        case Platform::TButton::Middle: return VK_MBUTTON;
        case Platform::TButton::X1: return VK_XBUTTON1;
        case Platform::TButton::X2: return VK_XBUTTON2;
        default: return 0;
    }
}

// The client message of a button: down; up is +1, double-click +2.
UINT ButtonDownMessage(WORD Vk) {
    switch (Vk) {
        case VK_LBUTTON: return WM_LBUTTONDOWN;
        case VK_RBUTTON: return WM_RBUTTONDOWN;
        case VK_MBUTTON: return WM_MBUTTONDOWN;
        default: return 0;
    }
}

WPARAM MouseKeys(unsigned Modifiers) {
    const TInputState& S = In();
    WPARAM Mk = 0;
    if (S.Async[VK_LBUTTON] & 0x80) Mk |= MK_LBUTTON;
    if (S.Async[VK_RBUTTON] & 0x80) Mk |= MK_RBUTTON;
    if (S.Async[VK_MBUTTON] & 0x80) Mk |= MK_MBUTTON;
    if (S.Async[VK_XBUTTON1] & 0x80) Mk |= MK_XBUTTON1;
    if (S.Async[VK_XBUTTON2] & 0x80) Mk |= MK_XBUTTON2;
    if (Modifiers & Platform::ModShift) Mk |= MK_SHIFT;
    if (Modifiers & Platform::ModControl) Mk |= MK_CONTROL;
    return Mk;
}

void SetKey(BYTE* Table, WORD Vk, bool Down) {
    if (Down && !(Table[Vk] & 0x80)) Table[Vk] ^= 1;   // toggled on each press
    Table[Vk] = BYTE((Table[Vk] & 1) | (Down ? 0x80 : 0));
}

// A key and its left/right twin move together.
void SetKeyWithSide(BYTE* Table, WORD Vk, bool Down, bool Extended) {
    SetKey(Table, Vk, Down);
    switch (Vk) {
        case VK_SHIFT: SetKey(Table, VK_LSHIFT, Down); break;
        case VK_CONTROL: SetKey(Table, Extended ? VK_RCONTROL : VK_LCONTROL, Down); break;
        case VK_MENU: SetKey(Table, Extended ? VK_RMENU : VK_LMENU, Down); break;
        default: break;
    }
}

HWND TopLevelAt(TPoint Screen) {
    for (HWND T : TopLevelWindows()) {
        TWindow* W = Find(T);
        if (W && (W->Style & WS_VISIBLE) && !(W->Style & WS_MINIMIZE) && !(W->ExStyle & WS_EX_TRANSPARENT) &&
            W->Rect.Contains(Screen))
            return T;
    }
    return nullptr;
}

void LeaveTracked(HWND NewUnder) {
    TInputState& S = In();
    if (S.LeaveWnd && S.LeaveWnd != NewUnder) {
        MSG M;
        M.hwnd = S.LeaveWnd;
        M.message = WM_MOUSELEAVE;
        M.time = Now();
        M.pt = S.Cursor;
        S.LeaveWnd = nullptr;
        if (Find(M.hwnd)) PostInput(M);
    }
    if (S.HoverWnd && S.HoverWnd != NewUnder) S.HoverWnd = nullptr;
}

void MouseEvent(TWindow* T, const Platform::TEvent& Ev) {
    TInputState& S = In();
    const TPoint Screen(T->Rect.Left + Ev.X, T->Rect.Top + Ev.Y);
    const bool Moved = !S.CursorKnown || Screen != S.Cursor;
    S.Cursor = Screen;
    S.CursorKnown = true;
    const WORD Vk = ButtonKey(Ev.Button);
    const bool Down = Ev.Kind == Platform::TEventKind::MouseDown;
    const bool Up = Ev.Kind == Platform::TEventKind::MouseUp;
    if (Vk && (Down || Up)) SetKey(S.Async, Vk, Down);
    if (Ev.Kind == Platform::TEventKind::MouseMove) S.LastMove = Now();

    const HWND Over = T->Rect.Contains(Screen) ? T->Handle : TopLevelAt(Screen);
    S.PointerTop = Over ? Over : T->Handle;
    LRESULT Hit = HTNOWHERE;
    HWND Under = nullptr;
    if (Over) {
        TWindow* O = Find(Over);
        if (O && !(O->Style & WS_DISABLED)) Under = HitTestTree(Over, Screen, Hit);
    }
    HWND Target = Under;
    if (S.Capture && Find(S.Capture)) {
        Target = S.Capture;
        Hit = HTCLIENT;
    }
    LeaveTracked(Under);
    S.Under = Under;
    if (!Target || !Find(Target)) return;
    if (Ev.Kind == Platform::TEventKind::MouseMove && !Moved) return;

    UINT Msg = WM_MOUSEMOVE;
    if (Vk && (Down || Up)) {
        const UINT Base = ButtonDownMessage(Vk);
        if (!Base) return;   // extra buttons carry no messages here
        Msg = Up ? Base + 1 : Base;
    }
    if (!S.Capture) {
        SendMessageW(Target, WM_SETCURSOR, reinterpret_cast<WPARAM>(Target), MAKELPARAM(WORD(Hit), WORD(Msg)));
        if (!Find(Target)) return;
    }
    if (Down) {
        TWindow* Top = TopLevelOf(Find(Target));
        if (Top && Top->Handle != GetActiveWindow() && !(Top->ExStyle & WS_EX_NOACTIVATE)) {
            const LRESULT Ma = SendMessageW(Target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Top->Handle),
                                            MAKELPARAM(WORD(Hit), WORD(Msg)));
            if ((Ma == MA_ACTIVATE || Ma == MA_ACTIVATEANDEAT) && Find(Top->Handle)) ActivateWindow(Top->Handle, WA_CLICKACTIVE);
            if (Ma == MA_ACTIVATEANDEAT || Ma == MA_NOACTIVATEANDEAT) return;
            if (!Find(Target)) return;
        }
        TWindow* W = Find(Target);
        const bool Dbl = (W->Class->Info.style & CS_DBLCLKS) && S.ClickWnd == Target && S.ClickButton == Msg &&
                         Now() - S.ClickTime <= GetDoubleClickTime() &&
                         std::abs(Screen.X - S.ClickPoint.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                         std::abs(Screen.Y - S.ClickPoint.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        if (Dbl) {
            Msg += 2;
            S.ClickWnd = nullptr;
        } else {
            S.ClickWnd = Target;
            S.ClickButton = Msg;
            S.ClickTime = Now();
            S.ClickPoint = Screen;
        }
    }
    MSG M;
    M.hwnd = Target;
    M.time = Now();
    M.pt = Screen;
    if (Hit == HTCLIENT) {
        TPoint P = Screen;
        ScreenToClient(Target, &P);
        M.message = Msg;
        M.wParam = MouseKeys(Ev.Modifiers);
        M.lParam = MAKELPARAM(WORD(P.X), WORD(P.Y));
    } else {
        M.message = Msg - (WM_MOUSEMOVE - WM_NCMOUSEMOVE);
        M.wParam = WPARAM(Hit);
        M.lParam = MAKELPARAM(WORD(Screen.X), WORD(Screen.Y));
    }
    PostInput(M);
}

void WheelEvent(TWindow* T, const Platform::TEvent& Ev) {
    TInputState& S = In();
    const TPoint Screen(T->Rect.Left + Ev.X, T->Rect.Top + Ev.Y);
    S.Cursor = Screen;
    S.CursorKnown = true;
    HWND Target = GetFocus();
    if (!Target) {
        LRESULT Hit;
        Target = HitTestTree(T->Handle, Screen, Hit);
    }
    if (!Target) return;
    MSG M;
    M.hwnd = Target;
    M.message = Ev.Horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL;
    M.wParam = MAKEWPARAM(WORD(MouseKeys(Ev.Modifiers)), WORD(short(Ev.WheelDelta)));
    M.lParam = MAKELPARAM(WORD(Screen.X), WORD(Screen.Y));
    M.time = Now();
    M.pt = Screen;
    PostInput(M);
}

void KeyEvent(const Platform::TEvent& Ev) {
    TInputState& S = In();
    const WORD Vk = Ev.VirtualKey & 0xFF;
    if (!Vk) return;
    const bool Down = Ev.Kind == Platform::TEventKind::KeyDown;
    const bool Was = (S.Async[Vk] & 0x80) != 0;
    SetKeyWithSide(S.Async, Vk, Down, Ev.Extended);
    HWND Target = GetFocus();
    const bool NoFocus = !Target;
    if (!Target) Target = GetActiveWindow();
    TWindow* W = Find(Target);
    if (!W || (TopLevelOf(W)->Style & WS_DISABLED)) return;
    const bool Alt = (Ev.Modifiers & Platform::ModAlt) || (Vk == VK_MENU && Down);
    const bool Ctrl = (Ev.Modifiers & Platform::ModControl) != 0;
    const bool Sys = (Alt && !Ctrl) || Vk == VK_F10 || NoFocus;
    MSG M;
    M.hwnd = Target;
    M.message = Down ? (Sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (Sys ? WM_SYSKEYUP : WM_KEYUP);
    M.wParam = Vk;
    LPARAM L = 1 | (LPARAM(MapVirtualKeyW(Vk, 0) & 0xFF) << 16);
    if (Ev.Extended) L |= LPARAM(1) << 24;
    if (Alt && !Ctrl) L |= LPARAM(1) << 29;
    if (Down ? Was : true) L |= LPARAM(1) << 30;
    if (!Down) L |= LPARAM(1) << 31;
    M.lParam = L;
    M.time = Now();
    M.pt = S.Cursor;
    if (Down && !Ev.Text.empty()) M.lPrivate = StoreTypedText(Ev.Text);
    PostInput(M);
}

void ResizeOrMove(TWindow* T, const Platform::TEvent& Ev) {
    if (Ev.Kind == Platform::TEventKind::Moved)
        SetWindowPos(T->Handle, nullptr, Ev.X, Ev.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(T->Handle, nullptr, 0, 0, Ev.Width, Ev.Height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
}  // namespace

void HandlePlatformEvent(const Platform::TEvent& Ev) {
    TWindow* T = Find(reinterpret_cast<HWND>(Ev.Window));
    if (!T || !T->Top) return;
    using K = Platform::TEventKind;
    switch (Ev.Kind) {
        case K::MouseMove: case K::MouseDown: case K::MouseUp: MouseEvent(T, Ev); break;
        case K::Wheel: WheelEvent(T, Ev); break;
        case K::MouseLeave:
            if (!In().Capture) {
                LeaveTracked(nullptr);
                In().Under = nullptr;
            }
            break;
        case K::KeyDown: case K::KeyUp: KeyEvent(Ev); break;
        case K::Activated: NativeActivated(T->Handle); break;
        case K::Deactivated: NativeDeactivated(T->Handle); break;
        case K::CloseRequested:
            if (!(T->Style & WS_DISABLED)) PostMessageW(T->Handle, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case K::Moved: case K::Resized: ResizeOrMove(T, Ev); break;
    }
}

void OnKeyMessageRemoved(const MSG& M) {
    TInputState& S = In();
    switch (M.message) {
        case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_KEYUP: case WM_SYSKEYUP:
            SetKeyWithSide(S.Sync, WORD(M.wParam & 0xFF), M.message == WM_KEYDOWN || M.message == WM_SYSKEYDOWN,
                           (M.lParam >> 24) & 1);
            break;
        case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: SetKey(S.Sync, VK_LBUTTON, true); break;
        case WM_LBUTTONUP: SetKey(S.Sync, VK_LBUTTON, false); break;
        case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: SetKey(S.Sync, VK_RBUTTON, true); break;
        case WM_RBUTTONUP: SetKey(S.Sync, VK_RBUTTON, false); break;
        case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: SetKey(S.Sync, VK_MBUTTON, true); break;
        case WM_MBUTTONUP: SetKey(S.Sync, VK_MBUTTON, false); break;
        default: break;
    }
}

DWORD StoreTypedText(const String& Text) {
    TInputState& S = In();
    const DWORD Id = S.NextText++;
    if (S.NextText == 0) S.NextText = 1;
    S.Texts[Id] = Text;
    while (S.Texts.size() > 256) S.Texts.erase(S.Texts.begin());
    return Id;
}

String TypedText(DWORD Id) {
    auto& T = In().Texts;
    auto It = T.find(Id);
    return It == T.end() ? String() : It->second;
}

bool KeyDownSync(WORD Vk) { return (In().Sync[Vk] & 0x80) != 0; }
bool KeyToggledSync(WORD Vk) { return (In().Sync[Vk] & 1) != 0; }

void InputWindowGone(HWND Wnd) {
    TInputState& S = In();
    if (S.Capture == Wnd) S.Capture = nullptr;
    if (S.Under == Wnd) S.Under = nullptr;
    if (S.LeaveWnd == Wnd) S.LeaveWnd = nullptr;
    if (S.HoverWnd == Wnd) S.HoverWnd = nullptr;
    if (S.ClickWnd == Wnd) S.ClickWnd = nullptr;
    if (S.PointerTop == Wnd) S.PointerTop = nullptr;
}

void InputTick() {
    TInputState& S = In();
    if (!S.HoverWnd || !Find(S.HoverWnd) || Now() - S.LastMove < S.HoverTime) return;
    TPoint P = S.Cursor;
    ScreenToClient(S.HoverWnd, &P);
    MSG M;
    M.hwnd = S.HoverWnd;
    M.message = WM_MOUSEHOVER;
    M.wParam = MouseKeys(0);
    M.lParam = MAKELPARAM(WORD(P.X), WORD(P.Y));
    M.time = Now();
    M.pt = S.Cursor;
    S.HoverWnd = nullptr;
    PostInput(M);
}

int InputNextDeadline() {
    const TInputState& S = In();
    if (!S.HoverWnd) return -1;
    const DWORD Spent = Now() - S.LastMove;
    return Spent >= S.HoverTime ? 0 : int(S.HoverTime - Spent);
}

TWindow* PointerTopLevel() { return Find(In().PointerTop); }
TPoint CursorPosition() {
    TInputState& S = In();
    if (!S.CursorKnown) {
        Platform::GetPointerPos(S.Cursor.X, S.Cursor.Y);
        S.CursorKnown = true;
    }
    return S.Cursor;
}
void SetCursorPosition(TPoint P) {
    In().Cursor = P;
    In().CursorKnown = true;
}

}  // namespace WinHost

using namespace WinHost;

HWND SetCapture(HWND Wnd) {
    if (!Require(Wnd)) return nullptr;
    TInputState& S = In();
    const HWND Old = S.Capture;
    S.Capture = Wnd;
    if (Old && Old != Wnd && Find(Old)) SendMessageW(Old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(Wnd));
    return Old;
}

BOOL ReleaseCapture() {
    TInputState& S = In();
    const HWND Old = S.Capture;
    S.Capture = nullptr;
    if (Old && Find(Old)) SendMessageW(Old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    TInputState& S = In();
    if (S.Capture && !Find(S.Capture)) S.Capture = nullptr;
    return S.Capture;
}

SHORT GetKeyState(int VirtKey) {
    const BYTE B = In().Sync[VirtKey & 0xFF];
    return SHORT(((B & 0x80) ? 0xFF80 : 0) | (B & 1));
}

SHORT GetAsyncKeyState(int VirtKey) { return (In().Async[VirtKey & 0xFF] & 0x80) ? SHORT(0x8000) : 0; }

BOOL GetKeyboardState(BYTE* KeyState) {
    if (!KeyState) return FALSE;
    std::copy(In().Sync, In().Sync + 256, KeyState);
    return TRUE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* Track) {
    if (!Track) return FALSE;
    TInputState& S = In();
    if (Track->dwFlags & TME_QUERY) {
        Track->dwFlags = (S.LeaveWnd ? TME_LEAVE : 0) | (S.HoverWnd ? TME_HOVER : 0);
        Track->hwndTrack = S.LeaveWnd ? S.LeaveWnd : S.HoverWnd;
        Track->dwHoverTime = S.HoverTime;
        return TRUE;
    }
    if (!Find(Track->hwndTrack)) return FALSE;
    if (Track->dwFlags & TME_CANCEL) {
        if ((Track->dwFlags & TME_LEAVE) && S.LeaveWnd == Track->hwndTrack) S.LeaveWnd = nullptr;
        if ((Track->dwFlags & TME_HOVER) && S.HoverWnd == Track->hwndTrack) S.HoverWnd = nullptr;
        return TRUE;
    }
    if (Track->dwFlags & TME_LEAVE) {
        S.LeaveWnd = Track->hwndTrack;
        if (S.Under != Track->hwndTrack) LeaveTracked(S.Under);   // already outside: the message comes at once
    }
    if (Track->dwFlags & TME_HOVER) {
        S.HoverWnd = Track->hwndTrack;
        S.HoverTime = Track->dwHoverTime == HOVER_DEFAULT ? 400 : Track->dwHoverTime;
        S.LastMove = Now();
    }
    return TRUE;
}

UINT GetDoubleClickTime() { return DesktopDoubleClickTime(); }

void WinHost::DeliverDesktopEvent(const Platform::TEvent& Event) {
    EnsureHost();
    HandlePlatformEvent(Event);
}
