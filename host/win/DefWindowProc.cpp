// The default window procedure: what a window does with a message its own procedure leaves alone.
#include <algorithm>
#include "host/win/WinGdi.h"
#include "host/win/WinInternal.h"

using namespace WinHost;

namespace {

// WM_CONTEXTMENU's position when the keyboard asked for the menu: (-1, -1).
constexpr LPARAM KeyboardContextMenu = LPARAM(0xFFFFFFFF);

HBRUSH ClassBrush(TWindow* W) {
    HBRUSH B = W->Class->Info.hbrBackground;
    const uintptr_t V = reinterpret_cast<uintptr_t>(B);
    if (V > 0 && V <= uintptr_t(COLOR_ENDCOLORS + 1)) return GetSysColorBrush(int(V - 1));   // COLOR_x + 1
    return B;
}

LRESULT SetCursorDefault(HWND Wnd, WPARAM WParam, LPARAM LParam) {
    TWindow* W = Find(Wnd);
    if (!W) return FALSE;
    // The parent may decide first.
    if (W->IsChild() && SendMessageW(W->Parent, WM_SETCURSOR, WParam, LParam)) return TRUE;
    if (!(W = Find(Wnd))) return FALSE;
    const short Hit = short(LOWORD(LParam));
    if (Hit == HTERROR) {
        const UINT Mouse = HIWORD(LParam);
        if (Mouse == WM_LBUTTONDOWN || Mouse == WM_RBUTTONDOWN || Mouse == WM_MBUTTONDOWN) MessageBeep(0);
        return FALSE;
    }
    if (Hit == HTCLIENT) {
        if (W->Class->Info.hCursor) {
            SetCursor(W->Class->Info.hCursor);
            return TRUE;
        }
        return FALSE;
    }
    LPCWSTR Shape = IDC_ARROW;
    switch (Hit) {
        case HTLEFT: case HTRIGHT: Shape = IDC_SIZEWE; break;
        case HTTOP: case HTBOTTOM: Shape = IDC_SIZENS; break;
        case HTTOPLEFT: case HTBOTTOMRIGHT: Shape = IDC_SIZENWSE; break;
        case HTTOPRIGHT: case HTBOTTOMLEFT: Shape = IDC_SIZENESW; break;
        default: break;
    }
    SetCursor(LoadCursorW(nullptr, Shape));
    return FALSE;
}

LRESULT CtlColorDefault(UINT Msg, HDC Dc) {
    const bool Window = Msg == WM_CTLCOLOREDIT || Msg == WM_CTLCOLORLISTBOX;
    SetTextColor(Dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(Dc, GetSysColor(Window ? COLOR_WINDOW : COLOR_3DFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(Window ? COLOR_WINDOW : COLOR_3DFACE));
}
}  // namespace

LRESULT DefWindowProcW(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TWindow* W = Find(Wnd);
    if (!W) return 0;
    switch (Msg) {
        case WM_NCCREATE: return TRUE;
        case WM_NCCALCSIZE: return DefNcCalcSize(W, WParam, LParam);
        case WM_NCHITTEST: return DefNcHitTest(W, TPoint(GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)));
        case WM_NCPAINT: DefNcPaint(W); return 0;
        case WM_NCACTIVATE: return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT Ps;
            BeginPaint(Wnd, &Ps);
            EndPaint(Wnd, &Ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            HBRUSH B = ClassBrush(W);
            if (!B) return 0;
            RECT R = W->ClientSize();
            FillRect(reinterpret_cast<HDC>(WParam), &R, B);
            return 1;
        }
        case WM_PRINT:
            if (LParam & PRF_NONCLIENT) DefNcPaintTo(W, reinterpret_cast<HDC>(WParam));
            return 0;
        case WM_SETCURSOR: return SetCursorDefault(Wnd, WParam, LParam);
        case WM_MOUSEACTIVATE:
            if (W->IsChild()) {
                const LRESULT R = SendMessageW(W->Parent, WM_MOUSEACTIVATE, WParam, LParam);
                if (R) return R;
            }
            return MA_ACTIVATE;
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
        case WM_CONTEXTMENU:
            if (W->IsChild()) return SendMessageW(W->Parent, Msg, WParam, LParam);
            return 0;
        case WM_CLOSE: DestroyWindow(Wnd); return 0;
        case WM_SYSCOMMAND:
            switch (WParam & 0xFFF0) {
                case SC_CLOSE: SendMessageW(Wnd, WM_CLOSE, 0, 0); break;
                case SC_MINIMIZE: ShowWindow(Wnd, SW_MINIMIZE); break;
                case SC_MAXIMIZE: ShowWindow(Wnd, SW_MAXIMIZE); break;
                case SC_RESTORE: ShowWindow(Wnd, SW_RESTORE); break;
                default: break;
            }
            return 0;
        case WM_RBUTTONUP: {
            POINT At{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
            ClientToScreen(Wnd, &At);
            SendMessageW(Wnd, WM_CONTEXTMENU, WPARAM(Wnd), MAKELPARAM(WORD(At.X), WORD(At.Y)));
            return 0;
        }
        case WM_SYSKEYDOWN:
            if (WParam == VK_F4 && (LParam & (LPARAM(1) << 29)))
                SendMessageW(TopLevelOf(W)->Handle, WM_SYSCOMMAND, SC_CLOSE, 0);
            else if (WParam == VK_F10 && GetKeyState(VK_SHIFT) < 0)
                SendMessageW(Wnd, WM_CONTEXTMENU, WPARAM(Wnd), KeyboardContextMenu);
            return 0;
        case WM_KEYUP: case WM_SYSKEYUP:
            if (WParam == VK_APPS) SendMessageW(Wnd, WM_CONTEXTMENU, WPARAM(Wnd), KeyboardContextMenu);
            return 0;
        case WM_WINDOWPOSCHANGED: {
            const WINDOWPOS* P = reinterpret_cast<const WINDOWPOS*>(LParam);
            if (!P) return 0;
            const bool Frame = (P->flags & SWP_FRAMECHANGED) != 0;
            if (!(P->flags & SWP_NOMOVE) || Frame)
                SendMessageW(Wnd, WM_MOVE, 0, MAKELPARAM(WORD(W->Rect.Left + W->Client.Left), WORD(W->Rect.Top + W->Client.Top)));
            if (!(W = Find(Wnd))) return 0;
            if (!(P->flags & SWP_NOSIZE) || Frame) {
                const WPARAM Kind = (W->Style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : (W->Style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED;
                SendMessageW(Wnd, WM_SIZE, Kind, MAKELPARAM(WORD(W->Client.Width()), WORD(W->Client.Height())));
            }
            return 0;
        }
        case WM_SETTEXT: {
            const LPCWSTR T = reinterpret_cast<LPCWSTR>(LParam);
            W->Text = T ? String(T) : String();
            if (W->Top && W->Top->Native) W->Top->Native->SetTitle(W->Text);
            if (HostDrawsFrame(W) && W->Client != TRect(0, 0, W->Rect.Width(), W->Rect.Height())) W->NcPaintPending = IsShown(W);
            return TRUE;
        }
        case WM_GETTEXT: {
            LPWSTR Buffer = reinterpret_cast<LPWSTR>(LParam);
            const int Max = int(WParam);
            if (!Buffer || Max <= 0) return 0;
            const int N = std::min<int>(int(W->Text.size()), Max - 1);
            std::copy(W->Text.begin(), W->Text.begin() + N, Buffer);
            Buffer[N] = 0;
            return N;
        }
        case WM_GETTEXTLENGTH: return LRESULT(W->Text.size());
        case WM_ACTIVATE:
            if (LOWORD(WParam) != WA_INACTIVE && !(W->Style & WS_MINIMIZE)) SetFocus(Wnd);
            return 0;
        case WM_SETREDRAW:
            // Drawing off: the window counts as hidden until drawing is on again (no repaint by itself).
            if (WParam) W->Style |= WS_VISIBLE;
            else W->Style &= ~WS_VISIBLE;
            return 0;
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            if (WParam == WPARAM(HTVSCROLL) || WParam == WPARAM(HTHSCROLL))
                TrackScrollBar(Wnd, WParam == WPARAM(HTVSCROLL) ? SB_VERT : SB_HORZ,
                               TPoint(GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)));
            return 0;
        case WM_CANCELMODE:
            if (GetCapture() == Wnd) ReleaseCapture();
            return 0;
        case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
            return CtlColorDefault(Msg, reinterpret_cast<HDC>(WParam));
        case WM_QUERYENDSESSION: return TRUE;
        default: return 0;
    }
}
