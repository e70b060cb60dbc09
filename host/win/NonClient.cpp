// The non-client area drawn by this layer: borders, edges and the standard scroll bars.
#include <algorithm>
#include "host/win/ThemedParts.h"
#include "host/win/WinGdi.h"
#include "host/win/WinInternal.h"

namespace WinHost {

TRect NonClientInsets(TWindow* W, DWORD Style, DWORD ExStyle) {
    TRect I;
    const bool Framed = W ? !HostDrawsFrame(W) : (!(Style & WS_CHILD) && (!(Style & WS_POPUP) || (Style & WS_CAPTION) == WS_CAPTION));
    if (!Framed) {
        int B = 0;
        if (Style & WS_THICKFRAME) B += GetSystemMetrics(SM_CXFRAME);
        else if (Style & WS_DLGFRAME) B += GetSystemMetrics(SM_CXDLGFRAME);
        else if (Style & WS_BORDER) B += GetSystemMetrics(SM_CXBORDER);
        if (ExStyle & WS_EX_CLIENTEDGE) B += GetSystemMetrics(SM_CXEDGE);
        if (ExStyle & WS_EX_STATICEDGE) B += GetSystemMetrics(SM_CXBORDER);
        I = TRect(B, B, B, B);
    } else if (ExStyle & WS_EX_CLIENTEDGE) {
        const int B = GetSystemMetrics(SM_CXEDGE);
        I = TRect(B, B, B, B);
    }
    if (Style & WS_VSCROLL) I.Right += GetSystemMetrics(SM_CXVSCROLL);
    if (Style & WS_HSCROLL) I.Bottom += GetSystemMetrics(SM_CYHSCROLL);
    return I;
}

LRESULT DefNcCalcSize(TWindow* W, WPARAM WParam, LPARAM LParam) {
    RECT* R = WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(LParam)->rgrc[0] : reinterpret_cast<RECT*>(LParam);
    if (!R) return 0;
    const TRect I = NonClientInsets(W, W->Style, W->ExStyle);
    R->Left += I.Left;
    R->Top += I.Top;
    R->Right = std::max(R->Left, R->Right - I.Right);
    R->Bottom = std::max(R->Top, R->Bottom - I.Bottom);
    return 0;
}

void RecalcClient(TWindow* W, WINDOWPOS* Pos) {
    const HWND H = W->Handle;
    const TRect Old(W->Rect.Left + W->Client.Left, W->Rect.Top + W->Client.Top, W->Rect.Left + W->Client.Right,
                    W->Rect.Top + W->Client.Bottom);
    TRect R = W->Rect;
    if (Pos) {
        NCCALCSIZE_PARAMS P;
        P.rgrc[0] = R;
        P.rgrc[1] = R;
        P.rgrc[2] = Old;
        P.lppos = Pos;
        Send(H, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&P));
        R = P.rgrc[0];
    } else {
        Send(H, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&R));
    }
    if (!(W = Find(H))) return;
    TRect C;
    IntersectRect(C, R, W->Rect);
    if (C.IsEmpty()) C = TRect(R.Left, R.Top, R.Left, R.Top);
    OffsetRect(C, -W->Rect.Left, -W->Rect.Top);
    C.Left = std::clamp(C.Left, 0, W->Rect.Width());
    C.Top = std::clamp(C.Top, 0, W->Rect.Height());
    C.Right = std::clamp(C.Right, C.Left, W->Rect.Width());
    C.Bottom = std::clamp(C.Bottom, C.Top, W->Rect.Height());
    W->Client = C;
}

LRESULT DefNcHitTest(TWindow* W, TPoint Screen) {
    const TPoint O = WindowScreenOrigin(W);
    const TPoint P(Screen.X - O.X, Screen.Y - O.Y);
    if (!TRect(0, 0, W->Rect.Width(), W->Rect.Height()).Contains(P)) return HTNOWHERE;
    if (W->Client.Contains(P)) return HTCLIENT;
    if (ScrollBarRect(W, SB_VERT).Contains(P)) return HTVSCROLL;
    if (ScrollBarRect(W, SB_HORZ).Contains(P)) return HTHSCROLL;
    if ((W->Style & WS_VSCROLL) && (W->Style & WS_HSCROLL)) {
        const TRect V = ScrollBarRect(W, SB_VERT), Hz = ScrollBarRect(W, SB_HORZ);
        if (TRect(V.Left, Hz.Top, V.Right, Hz.Bottom).Contains(P)) return HTNOWHERE;   // the corner
    }
    return HTBORDER;
}

// The sunken client edge: the theme's edit border where themes are in use (in its focused look
// while the window has the focus), the classic edge otherwise. R shrinks by the edge.
static void DrawClientEdge(TWindow* W, HDC Dc, RECT& R) {
    const int State = (W->Style & WS_DISABLED) ? ETS_DISABLED : GetFocus() == W->Handle ? ETS_FOCUSED : ETS_NORMAL;
    DrawParentUnderThemedPart(W->Handle, Dc, u"EDIT", EP_EDITTEXT, State, R, true);
    if (DrawThemedPart(W->Handle, Dc, u"EDIT", EP_EDITTEXT, State, R)) {
        InflateRect(R, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
        return;
    }
    DrawEdge(Dc, &R, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
}

void DefNcPaintTo(TWindow* W, HDC Dc) {
    if (!Dc) return;
    RECT R(0, 0, W->Rect.Width(), W->Rect.Height());
    if (HostDrawsFrame(W)) {
        if (W->Style & WS_THICKFRAME) {
            DrawEdge(Dc, &R, EDGE_RAISED, BF_RECT | BF_ADJUST);
            for (int I = 0; I < GetSystemMetrics(SM_CXFRAME) - 2; ++I) {
                FrameRect(Dc, &R, GetSysColorBrush(COLOR_3DFACE));
                InflateRect(R, -1, -1);
            }
        } else if (W->Style & WS_DLGFRAME) {
            DrawEdge(Dc, &R, EDGE_RAISED, BF_RECT | BF_ADJUST);
            FrameRect(Dc, &R, GetSysColorBrush(COLOR_3DFACE));
            InflateRect(R, -1, -1);
        } else if (W->Style & WS_BORDER) {
            FrameRect(Dc, &R, GetSysColorBrush(COLOR_WINDOWFRAME));
            InflateRect(R, -1, -1);
        }
        if (W->ExStyle & WS_EX_CLIENTEDGE) DrawClientEdge(W, Dc, R);
        if (W->ExStyle & WS_EX_STATICEDGE) DrawEdge(Dc, &R, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    } else if (W->ExStyle & WS_EX_CLIENTEDGE) {
        DrawClientEdge(W, Dc, R);
    }
    DrawScrollBars(W, Dc);
}

void DefNcPaint(TWindow* W) {
    if (W->Client == TRect(0, 0, W->Rect.Width(), W->Rect.Height())) return;
    HDC Dc = GetWindowDC(W->Handle);
    if (!Dc) return;
    // Only the frame: the client area belongs to WM_PAINT.
    ExcludeClipRect(Dc, W->Client.Left, W->Client.Top, W->Client.Right, W->Client.Bottom);
    DefNcPaintTo(W, Dc);
    ReleaseDC(W->Handle, Dc);
}

}  // namespace WinHost
