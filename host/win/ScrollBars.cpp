// The standard scroll bars of a window: their state, layout, drawing and mouse tracking, which
// sends WM_HSCROLL / WM_VSCROLL with the SB_ request codes.
#include <algorithm>
#include "host/win/WinGdi.h"
#include "host/win/ThemedParts.h"
#include "host/win/WinInternal.h"

namespace WinHost {
namespace {

TScrollState* StateOf(TWindow* W, int Bar) {
    if (!W) return nullptr;
    if (Bar == SB_HORZ) return &W->HScroll;
    if (Bar == SB_VERT) return &W->VScroll;
    return nullptr;   // scroll bar controls are not standard scroll bars
}

DWORD StyleOf(int Bar) { return Bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

int MaxPos(const TScrollState& S) { return S.Max - std::max(int(S.Page) - 1, 0); }

// Where the parts of a scroll bar lie, along its axis, from its start.
struct TLayout {
    TRect Bar;          // window coordinates
    int Length = 0;     // along the axis
    int Arrow = 0;
    int ThumbStart = 0;
    int ThumbLength = 0;
    bool Thumb = false;
};

TLayout LayoutOf(TWindow* W, int Bar, int Pos) {
    TLayout L;
    L.Bar = ScrollBarRect(W, Bar);
    const TScrollState& S = *StateOf(W, Bar);
    const bool Horz = Bar == SB_HORZ;
    L.Length = Horz ? L.Bar.Width() : L.Bar.Height();
    const int Across = Horz ? GetSystemMetrics(SM_CXHSCROLL) : GetSystemMetrics(SM_CYVSCROLL);
    L.Arrow = L.Length < 2 * Across ? L.Length / 2 : Across;
    const int Track = L.Length - 2 * L.Arrow;
    const int Range = S.Max - S.Min + 1;
    const bool Usable = S.Disabled != ESB_DISABLE_BOTH && Range > 0 && (S.Page == 0 || int(S.Page) < Range) && S.Max > S.Min;
    if (!Usable || Track < 8) return L;
    L.ThumbLength = S.Page ? std::max<int>(int(int64_t(Track) * S.Page / Range), 8) : Across;
    L.ThumbLength = std::min(L.ThumbLength, Track);
    const int Span = MaxPos(S) - S.Min;
    const int Room = Track - L.ThumbLength;
    L.ThumbStart = L.Arrow + (Span > 0 ? int(int64_t(std::clamp(Pos, S.Min, MaxPos(S)) - S.Min) * Room / Span) : 0);
    L.Thumb = true;
    return L;
}

TRect PartRect(const TLayout& L, bool Horz, int From, int To) {
    return Horz ? TRect(L.Bar.Left + From, L.Bar.Top, L.Bar.Left + To, L.Bar.Bottom)
                : TRect(L.Bar.Left, L.Bar.Top + From, L.Bar.Right, L.Bar.Top + To);
}

void DrawBar(TWindow* W, int Bar, HDC Dc) {
    TScrollState& S = *StateOf(W, Bar);
    const TLayout L = LayoutOf(W, Bar, S.Tracking ? S.TrackPos : S.Pos);
    if (L.Bar.IsEmpty()) return;
    const bool Horz = Bar == SB_HORZ;
    const bool Dead = !L.Thumb;
    TThemedScrollBar Themed;
    Themed.Horizontal = Horz;
    Themed.LineUp = PartRect(L, Horz, 0, L.Arrow);
    Themed.LineDown = PartRect(L, Horz, L.Length - L.Arrow, L.Length);
    Themed.Track = PartRect(L, Horz, L.Arrow, L.Length - L.Arrow);
    Themed.Thumb = L.Thumb ? PartRect(L, Horz, L.ThumbStart, L.ThumbStart + L.ThumbLength) : RECT{0, 0, 0, 0};
    Themed.UpDisabled = Dead || (S.Disabled & ESB_DISABLE_LTUP);
    Themed.DownDisabled = Dead || (S.Disabled & ESB_DISABLE_RTDN);
    if (S.Tracking) Themed.Pressed = TThemedScrollBar::ThumbPart;
    if (DrawThemedScrollBar(W->Handle, Dc, Themed)) return;
    RECT A = PartRect(L, Horz, 0, L.Arrow);
    DrawFrameControl(Dc, &A, DFC_SCROLL, (Horz ? DFCS_SCROLLLEFT : DFCS_SCROLLUP) |
                                             ((Dead || (S.Disabled & ESB_DISABLE_LTUP)) ? DFCS_INACTIVE : 0));
    RECT B = PartRect(L, Horz, L.Length - L.Arrow, L.Length);
    DrawFrameControl(Dc, &B, DFC_SCROLL, (Horz ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN) |
                                             ((Dead || (S.Disabled & ESB_DISABLE_RTDN)) ? DFCS_INACTIVE : 0));
    RECT Track = PartRect(L, Horz, L.Arrow, L.Length - L.Arrow);
    FillRect(Dc, &Track, GetSysColorBrush(COLOR_SCROLLBAR));
    if (L.Thumb) {
        RECT T = PartRect(L, Horz, L.ThumbStart, L.ThumbStart + L.ThumbLength);
        FillRect(Dc, &T, GetSysColorBrush(COLOR_3DFACE));
        DrawEdge(Dc, &T, EDGE_RAISED, BF_RECT);
    }
}

void RedrawBars(TWindow* W) {
    if (!IsShown(W)) return;
    HDC Dc = GetWindowDC(W->Handle);
    if (!Dc) return;
    DrawScrollBars(W, Dc);
    ReleaseDC(W->Handle, Dc);
}

enum TPart { ptNone, ptLineUp, ptLineDown, ptPageUp, ptPageDown, ptThumb };

TPart PartAt(const TLayout& L, int Along) {
    if (Along < 0 || Along >= L.Length) return ptNone;
    if (Along < L.Arrow) return ptLineUp;
    if (Along >= L.Length - L.Arrow) return ptLineDown;
    if (!L.Thumb) return ptNone;
    if (Along < L.ThumbStart) return ptPageUp;
    if (Along >= L.ThumbStart + L.ThumbLength) return ptPageDown;
    return ptThumb;
}

int AlongOf(TWindow* W, const TLayout& L, bool Horz, TPoint Screen) {
    const TPoint O = WindowScreenOrigin(W);
    return Horz ? Screen.X - O.X - L.Bar.Left : Screen.Y - O.Y - L.Bar.Top;
}
}  // namespace

TRect ScrollBarRect(TWindow* W, int Bar) {
    if (!W || !(W->Style & StyleOf(Bar))) return TRect();
    // The bars sit just inside the borders: the client rectangle extended by the bars' sizes.
    const TRect C = W->Client;
    const int VW = (W->Style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int HH = (W->Style & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    const TRect Limit(0, 0, W->Rect.Width(), W->Rect.Height());
    TRect R = Bar == SB_VERT ? TRect(C.Right, C.Top, C.Right + VW, C.Bottom) : TRect(C.Left, C.Bottom, C.Right, C.Bottom + HH);
    IntersectRect(R, R, Limit);
    return R;
}

void DrawScrollBars(TWindow* W, HDC Dc) {
    if (W->Style & WS_VSCROLL) DrawBar(W, SB_VERT, Dc);
    if (W->Style & WS_HSCROLL) DrawBar(W, SB_HORZ, Dc);
    if ((W->Style & WS_VSCROLL) && (W->Style & WS_HSCROLL)) {
        const TRect V = ScrollBarRect(W, SB_VERT), H = ScrollBarRect(W, SB_HORZ);
        RECT Corner(V.Left, H.Top, V.Right, H.Bottom);
        FillRect(Dc, &Corner, GetSysColorBrush(COLOR_3DFACE));
    }
}

void TrackScrollBar(HWND Wnd, int Bar, TPoint Screen) {
    TWindow* W = Find(Wnd);
    if (!W || !StateOf(W, Bar)) return;
    const bool Horz = Bar == SB_HORZ;
    const UINT Msg = Horz ? WM_HSCROLL : WM_VSCROLL;
    TLayout L = LayoutOf(W, Bar, StateOf(W, Bar)->Pos);
    const TPart Part = PartAt(L, AlongOf(W, L, Horz, Screen));
    if (Part == ptNone) return;
    const int Grab = AlongOf(W, L, Horz, Screen) - L.ThumbStart;
    SetCapture(Wnd);
    auto Request = [&](TPart P) -> WORD {
        switch (P) {
            case ptLineUp: return SB_LINEUP;
            case ptLineDown: return SB_LINEDOWN;
            case ptPageUp: return SB_PAGEUP;
            default: return SB_PAGEDOWN;
        }
    };
    if (Part == ptThumb) {
        TScrollState* S = StateOf(W, Bar);
        S->Tracking = true;
        S->TrackPos = S->Pos;
    } else {
        SendMessageW(Wnd, Msg, Request(Part), 0);
    }
    DWORD NextRepeat = Now() + 200;   // the first repeat comes later than the following ones
    TPoint Pointer = Screen;
    for (;;) {
        if (!(W = Find(Wnd)) || GetCapture() != Wnd) break;
        MSG M;
        if (!PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
            if (Part != ptThumb && int32_t(Now() - NextRepeat) >= 0) {
                L = LayoutOf(W, Bar, StateOf(W, Bar)->Pos);
                if (PartAt(L, AlongOf(W, L, Horz, Pointer)) == Part) SendMessageW(Wnd, Msg, Request(Part), 0);
                NextRepeat = Now() + 50;
                continue;
            }
            Platform::WaitForEvents(Part == ptThumb ? -1 : std::max(1, int(NextRepeat - Now())));
            continue;
        }
        if (M.message == WM_QUIT) {
            PostQuitMessage(int(M.wParam));
            break;
        }
        // Mouse input queued before the capture was taken may still be addressed as non-client.
        const bool Move = M.message == WM_MOUSEMOVE || M.message == WM_NCMOUSEMOVE;
        const bool Up = M.message == WM_LBUTTONUP || M.message == WM_NCLBUTTONUP;
        if (Move || Up) {
            Pointer = M.pt;
            if (Part == ptThumb) {
                TScrollState* S = StateOf(W, Bar);
                L = LayoutOf(W, Bar, S->Pos);
                const int Track = L.Length - 2 * L.Arrow - L.ThumbLength;
                const int Start = std::clamp(AlongOf(W, L, Horz, Pointer) - Grab, L.Arrow, L.Arrow + Track);
                const int Span = MaxPos(*S) - S->Min;
                const int NewPos = S->Min + (Track > 0 ? int((int64_t(Start - L.Arrow) * Span + Track / 2) / Track) : 0);
                if (NewPos != S->TrackPos) {
                    S->TrackPos = NewPos;
                    RedrawBars(W);
                    SendMessageW(Wnd, Msg, MAKEWPARAM(SB_THUMBTRACK, WORD(NewPos)), 0);
                }
            }
            if (Up) break;
            continue;
        }
        if ((M.message >= WM_MOUSEFIRST && M.message <= WM_MOUSELAST) ||
            (M.message >= WM_NCMOUSEMOVE && M.message <= WM_NCMBUTTONDBLCLK))
            continue;   // the bar owns the mouse now
        TranslateMessage(&M);
        DispatchMessageW(&M);
    }
    if ((W = Find(Wnd))) {
        TScrollState* S = StateOf(W, Bar);
        if (Part == ptThumb) {
            const int Final = S->TrackPos;
            SendMessageW(Wnd, Msg, MAKEWPARAM(SB_THUMBPOSITION, WORD(Final)), 0);
            if ((W = Find(Wnd))) StateOf(W, Bar)->Tracking = false;
        }
        if (Find(Wnd)) SendMessageW(Wnd, Msg, SB_ENDSCROLL, 0);
        if ((W = Find(Wnd))) RedrawBars(W);
    }
    if (GetCapture() == Wnd) ReleaseCapture();
}

}  // namespace WinHost

using namespace WinHost;

int SetScrollInfo(HWND Wnd, int Bar, const SCROLLINFO* Info, BOOL Redraw) {
    TWindow* W = Require(Wnd);
    TScrollState* S = StateOf(W, Bar);
    if (!S || !Info) return 0;
    if (Info->fMask & SIF_RANGE) {
        S->Min = Info->nMin;
        S->Max = std::max(Info->nMin, Info->nMax);
    }
    if (Info->fMask & SIF_PAGE) S->Page = Info->nPage;
    if (S->Page > UINT(S->Max - S->Min + 1)) S->Page = UINT(S->Max - S->Min + 1);
    if (Info->fMask & SIF_POS) S->Pos = Info->nPos;
    S->Pos = std::clamp(S->Pos, S->Min, std::max(S->Min, MaxPos(*S)));
    const int Pos = S->Pos;
    if (Info->fMask & (SIF_RANGE | SIF_PAGE)) {
        // A bar with nothing to scroll goes away (or is disabled with SIF_DISABLENOSCROLL).
        const bool Needed = S->Page == 0 ? S->Max > S->Min : int(S->Page) <= S->Max - S->Min;
        const bool Has = (W->Style & StyleOf(Bar)) != 0;
        if (Info->fMask & SIF_DISABLENOSCROLL) {
            S->Disabled = Needed ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
            if (!Has) ShowScrollBar(Wnd, Bar, TRUE);
        } else if (Needed != Has) {
            ShowScrollBar(Wnd, Bar, Needed);
        }
    }
    if (Redraw && (W = Find(Wnd))) RedrawBars(W);
    return Pos;
}

BOOL GetScrollInfo(HWND Wnd, int Bar, SCROLLINFO* Info) {
    TScrollState* S = StateOf(Find(Wnd), Bar);
    if (!S || !Info) return FALSE;
    if (Info->fMask & SIF_RANGE) {
        Info->nMin = S->Min;
        Info->nMax = S->Max;
    }
    if (Info->fMask & SIF_PAGE) Info->nPage = S->Page;
    if (Info->fMask & SIF_POS) Info->nPos = S->Pos;
    if (Info->fMask & SIF_TRACKPOS) Info->nTrackPos = S->Tracking ? S->TrackPos : S->Pos;
    return TRUE;
}

int SetScrollPos(HWND Wnd, int Bar, int Pos, BOOL Redraw) {
    TScrollState* S = StateOf(Find(Wnd), Bar);
    if (!S) return 0;
    const int Old = S->Pos;
    SCROLLINFO I;
    I.fMask = SIF_POS;
    I.nPos = Pos;
    SetScrollInfo(Wnd, Bar, &I, Redraw);
    return Old;
}

int GetScrollPos(HWND Wnd, int Bar) {
    TScrollState* S = StateOf(Find(Wnd), Bar);
    return S ? S->Pos : 0;
}

BOOL SetScrollRange(HWND Wnd, int Bar, int Min, int Max, BOOL Redraw) {
    if (!StateOf(Find(Wnd), Bar)) return FALSE;
    SCROLLINFO I;
    I.fMask = SIF_RANGE;
    I.nMin = Min;
    I.nMax = Max;
    SetScrollInfo(Wnd, Bar, &I, Redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND Wnd, int Bar, int* Min, int* Max) {
    TScrollState* S = StateOf(Find(Wnd), Bar);
    if (!S) return FALSE;
    if (Min) *Min = S->Min;
    if (Max) *Max = S->Max;
    return TRUE;
}

BOOL ShowScrollBar(HWND Wnd, int Bar, BOOL Show) {
    TWindow* W = Require(Wnd);
    if (!W || Bar == SB_CTL) return FALSE;
    DWORD Bits = Bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : StyleOf(Bar);
    const DWORD New = Show ? (W->Style | Bits) : (W->Style & ~Bits);
    if (New == W->Style) return TRUE;
    W->Style = New;
    SetWindowPos(Wnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL EnableScrollBar(HWND Wnd, UINT Bar, UINT Arrows) {
    TWindow* W = Require(Wnd);
    if (!W) return FALSE;
    bool Changed = false;
    for (int B : {SB_HORZ, SB_VERT}) {
        if (int(Bar) != B && Bar != UINT(SB_BOTH)) continue;
        TScrollState* S = StateOf(W, B);
        Changed |= S->Disabled != Arrows;
        S->Disabled = Arrows;
    }
    if (Changed) RedrawBars(W);
    return Changed ? TRUE : FALSE;
}
