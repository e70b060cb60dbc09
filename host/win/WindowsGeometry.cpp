// Window geometry: rectangles, coordinate mapping, visible areas, hit-testing, positioning,
// z-order, showing and hiding, monitors.
#include <algorithm>
#include "host/win/WinInternal.h"

namespace WinHost {

TWindow* TopLevelOf(TWindow* W) {
    while (W && W->IsChild()) {
        TWindow* P = Find(W->Parent);
        if (!P) break;
        W = P;
    }
    return W;
}

bool IsDescendant(HWND Ancestor, HWND Wnd) {
    for (TWindow* W = Find(Wnd); W; W = W->IsChild() ? Find(W->Parent) : nullptr)
        if (W->Handle == Ancestor) return true;
    return false;
}

bool IsShown(TWindow* W) {
    for (; W; W = W->IsChild() ? Find(W->Parent) : nullptr)
        if (!(W->Style & WS_VISIBLE)) return false;
    return true;
}

TPoint WindowScreenOrigin(TWindow* W) {
    if (!W->IsChild()) return W->Rect.TopLeft();
    const TPoint P = ClientScreenOrigin(Find(W->Parent));
    return {P.X + W->Rect.Left, P.Y + W->Rect.Top};
}

TPoint ClientScreenOrigin(TWindow* W) {
    const TPoint P = WindowScreenOrigin(W);
    return {P.X + W->Client.Left, P.Y + W->Client.Top};
}

TPoint WindowSurfaceOrigin(TWindow* W) {
    if (!W->IsChild()) return {0, 0};
    const TPoint P = ClientSurfaceOrigin(Find(W->Parent));
    return {P.X + W->Rect.Left, P.Y + W->Rect.Top};
}

TPoint ClientSurfaceOrigin(TWindow* W) {
    const TPoint P = WindowSurfaceOrigin(W);
    return {P.X + W->Client.Left, P.Y + W->Client.Top};
}

namespace {
TRect SurfaceWindowRect(TWindow* W) {
    const TPoint O = WindowSurfaceOrigin(W);
    return Bounds(O.X, O.Y, W->Rect.Width(), W->Rect.Height());
}

TRect SurfaceClientRect(TWindow* W) {
    const TPoint O = ClientSurfaceOrigin(W);
    return Bounds(O.X, O.Y, W->Client.Width(), W->Client.Height());
}

// Siblings above W in the z-order, as back-buffer rectangles.
void SubtractSiblingsAbove(TWindow* W, TRectList& L) {
    TWindow* P = Find(W->Parent);
    if (!P) return;
    for (HWND S : P->Children) {
        if (S == W->Handle) break;
        TWindow* SW = Find(S);
        if (SW && (SW->Style & WS_VISIBLE)) L.Subtract(SurfaceWindowRect(SW));
    }
}
}  // namespace

TRectList VisibleSurfaceRects(TWindow* W, bool WholeWindow, bool ClipChildren, bool ClipSiblings) {
    if (!W || !IsShown(W)) return {};
    TRectList L(WholeWindow ? SurfaceWindowRect(W) : SurfaceClientRect(W));
    if (W->IsChild() && ClipSiblings) SubtractSiblingsAbove(W, L);
    for (TWindow* C = W; C->IsChild();) {
        TWindow* P = Find(C->Parent);
        if (!P) break;
        L.Intersect(SurfaceClientRect(P));
        if (P->IsChild() && (P->Style & WS_CLIPSIBLINGS)) SubtractSiblingsAbove(P, L);
        C = P;
    }
    if (TWindow* T = TopLevelOf(W); T && T->Top) L.Intersect(TRect(0, 0, T->Top->Surface.Width, T->Top->Surface.Height));
    if (ClipChildren)
        for (HWND K : W->Children) {
            TWindow* KW = Find(K);
            if (KW && (KW->Style & WS_VISIBLE)) L.Subtract(SurfaceWindowRect(KW));
        }
    return L;
}

HWND HitTestTree(HWND Top, TPoint Screen, LRESULT& HitCode) {
    HitCode = Send(Top, WM_NCHITTEST, 0, MAKELPARAM(WORD(Screen.X), WORD(Screen.Y)));
    TWindow* W = Find(Top);
    while (W) {
        const TPoint CO = ClientScreenOrigin(W);
        if (!TRect(CO.X, CO.Y, CO.X + W->Client.Width(), CO.Y + W->Client.Height()).Contains(Screen)) break;
        TWindow* Found = nullptr;
        LRESULT FoundCode = HTNOWHERE;
        const std::vector<HWND> Kids = W->Children;
        for (HWND K : Kids) {
            TWindow* C = Find(K);
            if (!C || !(C->Style & WS_VISIBLE)) continue;
            const TPoint O = WindowScreenOrigin(C);
            if (!Bounds(O.X, O.Y, C->Rect.Width(), C->Rect.Height()).Contains(Screen)) continue;
            if (C->Style & WS_DISABLED) break;   // a disabled child leaves the point to its parent
            const LRESULT Code = Send(K, WM_NCHITTEST, 0, MAKELPARAM(WORD(Screen.X), WORD(Screen.Y)));
            if (!Find(K)) break;
            if (Code == HTTRANSPARENT) continue;
            Found = Find(K);
            FoundCode = Code;
            break;
        }
        if (!Found) break;
        W = Found;
        HitCode = FoundCode;
    }
    return W ? W->Handle : nullptr;
}

}  // namespace WinHost

using namespace WinHost;

namespace {

void ReorderZ(TWindow* W, HWND After) {
    std::vector<HWND>* L = W->IsChild() ? (Find(W->Parent) ? &Find(W->Parent)->Children : nullptr) : &TopLevelList();
    if (!L) return;
    const HWND Self = W->Handle;
    if (After == Self) return;
    auto It = std::find(L->begin(), L->end(), Self);
    if (It == L->end()) return;
    L->erase(It);
    auto IsTopmost = [](HWND H) { TWindow* X = Find(H); return X && (X->ExStyle & WS_EX_TOPMOST); };
    auto AfterTopmost = [&] {
        auto P = L->begin();
        while (P != L->end() && IsTopmost(*P)) ++P;
        return P;
    };
    if (!W->IsChild()) {
        if (After == HWND_TOPMOST) W->ExStyle |= WS_EX_TOPMOST;
        else if (After == HWND_NOTOPMOST) W->ExStyle &= ~WS_EX_TOPMOST;
    }
    if (After == HWND_BOTTOM) {
        L->push_back(Self);
    } else if (After == HWND_TOP || After == HWND_TOPMOST || After == HWND_NOTOPMOST) {
        L->insert((W->IsChild() || (W->ExStyle & WS_EX_TOPMOST)) ? L->begin() : AfterTopmost(), Self);
    } else {
        auto P = std::find(L->begin(), L->end(), After);
        L->insert(P == L->end() ? L->begin() : P + 1, Self);
    }
}

bool SameZPlace(TWindow* W, HWND After) {
    if (After == HWND_TOPMOST || After == HWND_NOTOPMOST) return false;
    const std::vector<HWND>* L = W->IsChild() ? (Find(W->Parent) ? &Find(W->Parent)->Children : nullptr) : &TopLevelList();
    if (!L || L->empty()) return true;
    if (After == HWND_TOP) return L->front() == W->Handle;
    if (After == HWND_BOTTOM) return L->back() == W->Handle;
    auto P = std::find(L->begin(), L->end(), After);
    return P != L->end() && P + 1 != L->end() && *(P + 1) == W->Handle;
}
}  // namespace

BOOL SetWindowPos(HWND Wnd, HWND InsertAfter, int X, int Y, int Cx, int Cy, UINT Flags) {
    TWindow* W = Require(Wnd);
    if (!W) return FALSE;
    if ((Flags & SWP_SHOWWINDOW) && ((W->Style & WS_VISIBLE) || W->Destroying)) Flags &= ~SWP_SHOWWINDOW;
    if ((Flags & SWP_HIDEWINDOW) && !(W->Style & WS_VISIBLE)) Flags &= ~SWP_HIDEWINDOW;
    WINDOWPOS Pos;
    Pos.hwnd = Wnd;
    Pos.hwndInsertAfter = InsertAfter;
    Pos.x = (Flags & SWP_NOMOVE) ? W->Rect.Left : X;
    Pos.y = (Flags & SWP_NOMOVE) ? W->Rect.Top : Y;
    Pos.cx = (Flags & SWP_NOSIZE) ? W->Rect.Width() : std::max(Cx, 0);
    Pos.cy = (Flags & SWP_NOSIZE) ? W->Rect.Height() : std::max(Cy, 0);
    Pos.flags = Flags;
    if (Pos.x == W->Rect.Left && Pos.y == W->Rect.Top) Pos.flags |= SWP_NOMOVE;
    if (Pos.cx == W->Rect.Width() && Pos.cy == W->Rect.Height()) Pos.flags |= SWP_NOSIZE;
    if (!(Pos.flags & SWP_NOZORDER) && SameZPlace(W, InsertAfter)) Pos.flags |= SWP_NOZORDER;
    if (!(Pos.flags & SWP_NOSENDCHANGING)) {
        Send(Wnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&Pos));
        if (!(W = Find(Wnd))) return FALSE;
        // The window may have changed the values or set the flags: the flags win.
        if (Pos.flags & SWP_NOMOVE) {
            Pos.x = W->Rect.Left;
            Pos.y = W->Rect.Top;
        }
        if (Pos.flags & SWP_NOSIZE) {
            Pos.cx = W->Rect.Width();
            Pos.cy = W->Rect.Height();
        }
        Pos.cx = std::max(Pos.cx, 0);
        Pos.cy = std::max(Pos.cy, 0);
        if (Pos.x == W->Rect.Left && Pos.y == W->Rect.Top) Pos.flags |= SWP_NOMOVE;
        else Pos.flags &= ~SWP_NOMOVE;
        if (Pos.cx == W->Rect.Width() && Pos.cy == W->Rect.Height()) Pos.flags |= SWP_NOSIZE;
        else Pos.flags &= ~SWP_NOSIZE;
    }
    Flags = Pos.flags;
    const bool WasShown = IsShown(W);
    const TRect OldRect = W->Rect;
    const TRect OldClient = W->Client;
    const bool Moves = !(Flags & SWP_NOMOVE);
    const bool Sizes = !(Flags & SWP_NOSIZE);

    if (Moves || Sizes || (Flags & SWP_FRAMECHANGED)) {
        W->Rect = Bounds(Pos.x, Pos.y, Pos.cx, Pos.cy);
        RecalcClient(W, &Pos);
        if (!(W = Find(Wnd))) return FALSE;
    }
    if (!(Flags & SWP_NOZORDER)) ReorderZ(W, Pos.hwndInsertAfter);
    if (Flags & SWP_SHOWWINDOW) W->Style |= WS_VISIBLE;
    if (Flags & SWP_HIDEWINDOW) W->Style &= ~WS_VISIBLE;
    const bool NowShown = IsShown(W);
    const bool ClientChanged = W->Client.Width() != OldClient.Width() || W->Client.Height() != OldClient.Height() ||
                               W->Client.TopLeft() != OldClient.TopLeft();

    if (W->Top) {
        if (W->Rect.Width() != OldRect.Width() || W->Rect.Height() != OldRect.Height()) ResizeSurface(W);
        UpdateNativeWindow(W);
    }
    const bool Changed = Moves || Sizes || !(Flags & SWP_NOZORDER) || (Flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED));
    if (!(Flags & SWP_NOREDRAW) && Changed) {
        if (W->IsChild()) {
            if (WasShown) InvalidateInParent(W, OldRect);
            if (NowShown) {
                if (Moves || Sizes || (Flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED)) || ClientChanged)
                    InvalidateWhole(W);
                else
                    InvalidateInParent(W, W->Rect);   // only the z-order changed: what was covered shows now
            }
        } else if (NowShown && (Sizes || (Flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED)) || ClientChanged)) {
            InvalidateWhole(W);
        }
    }
    if (Flags & SWP_HIDEWINDOW) {
        WindowHidden(W);
        if (!(W = Find(Wnd))) return TRUE;
    }
    Send(Wnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&Pos));
    if (!(W = Find(Wnd))) return TRUE;
    if (!W->IsChild() && NowShown && !(Flags & SWP_NOACTIVATE) &&
        ((Flags & SWP_SHOWWINDOW) || !(Flags & SWP_NOZORDER)) && !(W->ExStyle & WS_EX_NOACTIVATE))
        ActivateWindow(Wnd, WA_ACTIVE);
    return TRUE;
}

BOOL MoveWindow(HWND Wnd, int X, int Y, int Width, int Height, BOOL Repaint) {
    return SetWindowPos(Wnd, nullptr, X, Y, Width, Height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (Repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND Wnd) { return SetWindowPos(Wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL ShowWindow(HWND Wnd, int Cmd) {
    TWindow* W = Require(Wnd);
    if (!W) return FALSE;
    const BOOL WasVisible = (W->Style & WS_VISIBLE) ? TRUE : FALSE;
    if (Cmd == SW_HIDE) {
        if (!WasVisible) return FALSE;
        Send(Wnd, WM_SHOWWINDOW, FALSE, 0);
        if (!Find(Wnd)) return WasVisible;
        SetWindowPos(Wnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return WasVisible;
    }
    UINT Flags = SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE;
    const bool NoActivate = Cmd == SW_SHOWNOACTIVATE || Cmd == SW_SHOWNA || Cmd == SW_SHOWMINNOACTIVE || Cmd == SW_MINIMIZE;
    if (NoActivate) Flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    if (W->IsChild()) Flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    TRect Target = W->Rect;
    if (!W->IsChild()) {
        const bool Maximize = Cmd == SW_SHOWMAXIMIZED;
        const bool Minimize = Cmd == SW_MINIMIZE || Cmd == SW_SHOWMINIMIZED || Cmd == SW_SHOWMINNOACTIVE;
        const bool Restore = Cmd == SW_RESTORE || Cmd == SW_SHOWNORMAL;
        if (Maximize && !(W->Style & WS_MAXIMIZE)) {
            W->RestoreRect = W->Rect;
            W->Style = (W->Style | WS_MAXIMIZE) & ~WS_MINIMIZE;
            MONITORINFO Mi;
            GetMonitorInfoW(MonitorFromWindow(Wnd, MONITOR_DEFAULTTONEAREST), &Mi);
            Target = Mi.rcWork;
            Flags &= ~(SWP_NOSIZE | SWP_NOMOVE);
            Flags |= SWP_FRAMECHANGED;
        } else if (Minimize) {
            W->Style |= WS_MINIMIZE;
        } else if (Restore && (W->Style & (WS_MAXIMIZE | WS_MINIMIZE))) {
            if (W->Style & WS_MAXIMIZE) {
                Target = W->RestoreRect;
                Flags &= ~(SWP_NOSIZE | SWP_NOMOVE);
                Flags |= SWP_FRAMECHANGED;
            }
            W->Style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
        }
    }
    if (!WasVisible) {
        Send(Wnd, WM_SHOWWINDOW, TRUE, 0);
        if (!Find(Wnd)) return WasVisible;
    } else if (Flags & SWP_NOSIZE) {
        Flags &= ~SWP_SHOWWINDOW;
        if (!W->IsChild()) {
            UpdateNativeWindow(W);   // a minimized or restored window changes only on the desktop
            if (!NoActivate) ActivateWindow(Wnd, WA_ACTIVE);
        }
        return WasVisible;
    }
    SetWindowPos(Wnd, HWND_TOP, Target.Left, Target.Top, Target.Width(), Target.Height(), Flags);
    return WasVisible;
}

BOOL GetWindowRect(HWND Wnd, RECT* Rect) {
    TWindow* W = Find(Wnd);
    if (!W || !Rect) return FALSE;
    const TPoint O = WindowScreenOrigin(W);
    *Rect = Bounds(O.X, O.Y, W->Rect.Width(), W->Rect.Height());
    return TRUE;
}

BOOL GetClientRect(HWND Wnd, RECT* Rect) {
    TWindow* W = Find(Wnd);
    if (!W || !Rect) return FALSE;
    *Rect = W->ClientSize();
    return TRUE;
}

BOOL ClientToScreen(HWND Wnd, POINT* Point) {
    TWindow* W = Find(Wnd);
    if (!W || !Point) return FALSE;
    const TPoint O = ClientScreenOrigin(W);
    Point->X += O.X;
    Point->Y += O.Y;
    return TRUE;
}

BOOL ScreenToClient(HWND Wnd, POINT* Point) {
    TWindow* W = Find(Wnd);
    if (!W || !Point) return FALSE;
    const TPoint O = ClientScreenOrigin(W);
    Point->X -= O.X;
    Point->Y -= O.Y;
    return TRUE;
}

int MapWindowPoints(HWND From, HWND To, POINT* Points, UINT Count) {
    TPoint A, B;
    if (From) {
        TWindow* W = Find(From);
        if (!W) return 0;
        A = ClientScreenOrigin(W);
    }
    if (To) {
        TWindow* W = Find(To);
        if (!W) return 0;
        B = ClientScreenOrigin(W);
    }
    const int DX = A.X - B.X, DY = A.Y - B.Y;
    for (UINT I = 0; Points && I < Count; ++I) {
        Points[I].X += DX;
        Points[I].Y += DY;
    }
    return int(MAKELONG(WORD(DX), WORD(DY)));
}

HWND WindowFromPoint(POINT Point) {
    for (HWND T : TopLevelWindows()) {
        TWindow* W = Find(T);
        if (!W || !(W->Style & WS_VISIBLE) || (W->Style & WS_MINIMIZE) || !W->Rect.Contains(Point)) continue;
        LRESULT Code;
        return HitTestTree(T, Point, Code);
    }
    return nullptr;
}

HWND ChildWindowFromPointEx(HWND Parent, POINT Point, UINT Flags) {
    TWindow* P = Find(Parent);
    if (!P || !P->ClientSize().Contains(Point)) return nullptr;
    for (HWND K : P->Children) {
        TWindow* C = Find(K);
        if (!C || !C->Rect.Contains(Point)) continue;
        if ((Flags & CWP_SKIPINVISIBLE) && !(C->Style & WS_VISIBLE)) continue;
        if ((Flags & CWP_SKIPDISABLED) && (C->Style & WS_DISABLED)) continue;
        if ((Flags & CWP_SKIPTRANSPARENT) && (C->ExStyle & WS_EX_TRANSPARENT)) continue;
        return K;
    }
    return Parent;
}

HWND ChildWindowFromPoint(HWND Parent, POINT Point) { return ChildWindowFromPointEx(Parent, Point, CWP_ALL); }

BOOL AdjustWindowRectEx(RECT* Rect, DWORD Style, BOOL, DWORD ExStyle) {
    if (!Rect) return FALSE;
    const TRect I = NonClientInsets(nullptr, Style & ~(WS_HSCROLL | WS_VSCROLL), ExStyle);
    Rect->Left -= I.Left;
    Rect->Top -= I.Top;
    Rect->Right += I.Right;
    Rect->Bottom += I.Bottom;
    return TRUE;
}

// ---- monitors: one per screen, numbered from 1 in the platform's order (primary first)

namespace {
HMONITOR MonitorHandle(size_t Index) { return reinterpret_cast<HMONITOR>(uintptr_t(Index + 1)); }

HMONITOR Nearest(const TRect& R, DWORD Flags) {
    const auto Screens = Platform::Screens();
    long Best = -1;
    size_t BestIndex = 0;
    for (size_t I = 0; I < Screens.size(); ++I) {
        const auto& S = Screens[I];
        TRect X;
        IntersectRect(X, R, Bounds(S.Left, S.Top, S.Width, S.Height));
        const long Area = long(X.Width()) * long(X.Height());
        if (Area > Best) {
            Best = Area;
            BestIndex = I;
        }
    }
    if (Best <= 0 && Flags == MONITOR_DEFAULTTONULL) return nullptr;
    return MonitorHandle(Best > 0 ? BestIndex : 0);
}
}  // namespace

HMONITOR MonitorFromRect(const RECT* Rect, DWORD Flags) {
    TRect R = Rect ? *Rect : TRect();
    if (R.IsEmpty()) R = TRect(R.Left, R.Top, R.Left + 1, R.Top + 1);
    return Nearest(R, Flags);
}

HMONITOR MonitorFromPoint(POINT Point, DWORD Flags) {
    const TRect R(Point.X, Point.Y, Point.X + 1, Point.Y + 1);
    return MonitorFromRect(&R, Flags);
}

HMONITOR MonitorFromWindow(HWND Wnd, DWORD Flags) {
    RECT R;
    if (!GetWindowRect(Wnd, &R)) return Flags == MONITOR_DEFAULTTONULL ? nullptr : MonitorHandle(0);
    return MonitorFromRect(&R, Flags);
}

BOOL GetMonitorInfoW(HMONITOR Monitor, MONITORINFO* Info) {
    const size_t Index = size_t(reinterpret_cast<uintptr_t>(Monitor));
    const auto Screens = Platform::Screens();
    if (!Info || Index == 0 || Index > Screens.size()) return FALSE;
    const auto& S = Screens[Index - 1];
    Info->rcMonitor = Bounds(S.Left, S.Top, S.Width, S.Height);
    Info->rcWork = Bounds(S.WorkLeft, S.WorkTop, S.WorkWidth, S.WorkHeight);
    Info->dwFlags = S.Primary ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}
