// Invalidation, WM_PAINT and the device contexts of windows (GetDC, GetWindowDC, BeginPaint),
// drawing into the top-level window's back buffer.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "host/win/GdiSurfaceDC.h"
#include "host/win/HostWindows.h"
#include "host/win/WinInternal.h"

namespace WinHost {
namespace {

bool HasFrame(TWindow* W) { return W->Client != TRect(0, 0, W->Rect.Width(), W->Rect.Height()); }

bool NeedsPaint(TWindow* W) { return !W->Update.Empty() || W->NcPaintPending || W->InternalPaint; }

// The window DCs handed out and not yet released.
struct TWindowDC {
    HDC Dc = nullptr;
    HWND Wnd = nullptr;
    HWND Top = nullptr;
    TRect Drawn;   // back-buffer area the DC may touch
};

std::vector<TWindowDC>& WindowDCs() {
    static std::vector<TWindowDC> L;
    return L;
}

HDC MakeWindowDC(TWindow* W, bool WholeWindow, bool ClipChildren, bool ClipSiblings, const TRectList* Limit) {
    TWindow* Top = TopLevelOf(W);
    if (!Top || !Top->Top) return nullptr;
    TRectList Vis = VisibleSurfaceRects(W, WholeWindow, ClipChildren, ClipSiblings);
    if (Limit) Vis.Intersect(*Limit);
    CaretBeforeDraw(Top);
    const TPoint Origin = WholeWindow ? WindowSurfaceOrigin(W) : ClientSurfaceOrigin(W);
    HDC Dc = CreateSurfaceDC(&Top->Top->Surface, Origin, Vis.Rects(), W->Handle);
    if (!Dc) {
        CaretAfterDraw(Top);
        return nullptr;
    }
    WindowDCs().push_back({Dc, W->Handle, Top->Handle, Vis.Bounds()});
    return Dc;
}

bool ReleaseWindowDC(HDC Dc) {
    auto& L = WindowDCs();
    auto It = std::find_if(L.begin(), L.end(), [Dc](const TWindowDC& X) { return X.Dc == Dc; });
    if (It == L.end()) return false;
    const TWindowDC D = *It;
    L.erase(It);
    DeleteSurfaceDC(Dc);
    if (TWindow* Top = Find(D.Top)) {
        PresentSurface(Top, D.Drawn);
        CaretAfterDraw(Top);
    }
    return true;
}

HWND FirstToPaint(TWindow* W, HWND Filter) {
    if (!(W->Style & WS_VISIBLE)) return nullptr;
    if (NeedsPaint(W) && (!Filter || W->Handle == Filter || IsDescendant(Filter, W->Handle))) return W->Handle;
    const std::vector<HWND> Kids = W->Children;
    for (HWND K : Kids)
        if (TWindow* C = Find(K))
            if (HWND P = FirstToPaint(C, Filter)) return P;
    return nullptr;
}

void PaintNow(HWND Wnd, bool WithChildren) {
    TWindow* W = Find(Wnd);
    if (!W || !IsShown(W)) return;
    if (NeedsPaint(W)) {
        Send(Wnd, WM_PAINT, 0, 0);
        if (!(W = Find(Wnd))) return;
    }
    if (!WithChildren) return;
    const std::vector<HWND> Kids = W->Children;
    for (HWND K : Kids) PaintNow(K, true);
}

void Redraw(TWindow* W, const TRectList* Area, UINT Flags) {
    TRectList All(W->ClientSize());
    const TRectList& A = Area ? *Area : All;
    if ((Flags & RDW_FRAME) && (Flags & RDW_INVALIDATE) && HasFrame(W) && IsShown(W)) W->NcPaintPending = true;
    if ((Flags & RDW_NOFRAME) && (Flags & RDW_VALIDATE)) W->NcPaintPending = false;
    InvalidateTree(W, A, Flags);
    const HWND H = W->Handle;
    if (Flags & (RDW_UPDATENOW | RDW_ERASENOW)) PaintNow(H, (Flags & RDW_ALLCHILDREN) != 0);
}

TRectList RegionList(HRGN Rgn) {
    TRectList L;
    for (const TRect& R : GetRegionRects(Rgn)) L.Add(R);
    return L;
}
}  // namespace

void InvalidateTree(TWindow* W, const TRectList& ClientArea, UINT Flags) {
    if (!IsShown(W)) return;
    TRectList A = ClientArea;
    A.Intersect(W->ClientSize());
    if (Flags & RDW_INVALIDATE) {
        if (!A.Empty()) {
            W->Update.Add(A);
            if (Flags & RDW_ERASE) W->UpdateErase = true;
        }
        if (Flags & RDW_INTERNALPAINT) W->InternalPaint = true;
    } else if (Flags & RDW_VALIDATE) {
        W->Update.Subtract(A);
        if (W->Update.Empty() && (Flags & RDW_NOERASE)) W->UpdateErase = false;
        if (Flags & RDW_NOINTERNALPAINT) W->InternalPaint = false;
    }
    const bool Kids = (Flags & RDW_ALLCHILDREN) || (!(Flags & RDW_NOCHILDREN) && !(W->Style & WS_CLIPCHILDREN));
    if (!Kids || A.Empty()) return;
    const std::vector<HWND> Children = W->Children;
    for (HWND K : Children) {
        TWindow* C = Find(K);
        if (!C || !(C->Style & WS_VISIBLE) || !A.Intersects(C->Rect)) continue;
        TRectList InWindow = A;
        InWindow.Offset(-C->Rect.Left, -C->Rect.Top);
        if (Flags & RDW_INVALIDATE) {
            TRectList Frame = InWindow;
            Frame.Intersect(TRect(0, 0, C->Rect.Width(), C->Rect.Height()));
            Frame.Subtract(C->Client);
            if (!Frame.Empty()) C->NcPaintPending = true;
        }
        InWindow.Offset(-C->Client.Left, -C->Client.Top);
        InvalidateTree(C, InWindow, Flags);
    }
}

void InvalidateWhole(TWindow* W) {
    if (!IsShown(W)) return;
    if (HasFrame(W)) W->NcPaintPending = true;
    InvalidateTree(W, TRectList(W->ClientSize()), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void InvalidateInParent(TWindow* W, const TRect& RectInParent) {
    TWindow* P = Find(W->Parent);
    if (!P || !IsShown(P)) return;
    // What lies in the parent's frame is not ours to repaint; children cover client coordinates.
    InvalidateTree(P, TRectList(RectInParent), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool NeedsPaintInTree(TWindow* W) { return FirstToPaint(W, nullptr) != nullptr; }

HWND NextWindowToPaint(HWND Filter) {
    for (HWND T : TopLevelWindows())
        if (TWindow* W = Find(T))
            if (HWND P = FirstToPaint(W, Filter)) return P;
    return nullptr;
}

void PresentSurface(TWindow* Top, const TRect& Area) {
    if (!Top || !Top->Top || !Top->Top->Native || !Top->Top->NativeShown || Area.IsEmpty()) return;
    Top->Top->Native->Present(Area.Left, Area.Top, Area.Width(), Area.Height());
}

void ResizeSurface(TWindow* Top) {
    TTopLevel* T = Top->Top.get();
    if (!T) return;
    T->Surface.Resize(Top->Rect.Width(), Top->Rect.Height(), 0xFFF0F0F0);
    if (T->Native) T->Native->SetBuffer(T->Surface.Pixels.data(), T->Surface.Width, T->Surface.Height);
}

// Moves the pixels of Area (client coordinates) by Dx, Dy in the back buffer when all of it is drawn
// and uncovered; returns what is left to repaint (all of Area when nothing could be moved).
static TRectList ScrollPixels(TWindow* W, const TRect& Area, int Dx, int Dy) {
    const TRectList All(Area);
    TWindow* Top = TopLevelOf(W);
    if (!Top || !Top->Top || !IsShown(W) || (Dx == 0 && Dy == 0)) return All;
    if (std::abs(Dx) >= Area.Width() || std::abs(Dy) >= Area.Height() || W->Update.Intersects(Area)) return All;
    // Only pixels that are drawn and uncovered can be moved: no child or sibling over the area.
    const TPoint O = ClientSurfaceOrigin(W);
    const TRect S(Area.Left + O.X, Area.Top + O.Y, Area.Right + O.X, Area.Bottom + O.Y);
    TSurface& Sf = Top->Top->Surface;
    if (S.Left < 0 || S.Top < 0 || S.Right > Sf.Width || S.Bottom > Sf.Height) return All;
    TRectList Covered(S);
    Covered.Subtract(VisibleSurfaceRects(W, false, true, true));
    if (!Covered.Empty()) return All;
    const TRect D(std::max(S.Left, S.Left + Dx), std::max(S.Top, S.Top + Dy), std::min(S.Right, S.Right + Dx),
                  std::min(S.Bottom, S.Bottom + Dy));
    const size_t Bytes = static_cast<size_t>(D.Width()) * sizeof(uint32_t);
    CaretBeforeDraw(Top);
    if (Dy > 0)
        for (int Y = D.Bottom - 1; Y >= D.Top; --Y) std::memmove(Sf.Row(Y) + D.Left, Sf.Row(Y - Dy) + D.Left - Dx, Bytes);
    else
        for (int Y = D.Top; Y < D.Bottom; ++Y) std::memmove(Sf.Row(Y) + D.Left, Sf.Row(Y - Dy) + D.Left - Dx, Bytes);
    CaretAfterDraw(Top);
    PresentSurface(Top, D);
    TRectList Exposed(Area);
    Exposed.Subtract(TRect(D.Left - O.X, D.Top - O.Y, D.Right - O.X, D.Bottom - O.Y));
    return Exposed;
}

void ForgetDCsOf(HWND Wnd) {
    std::vector<HDC> Gone;
    for (const TWindowDC& D : WindowDCs())
        if (D.Wnd == Wnd) Gone.push_back(D.Dc);
    for (HDC Dc : Gone) ReleaseWindowDC(Dc);
}

}  // namespace WinHost

using namespace WinHost;

BOOL RedrawWindow(HWND Wnd, const RECT* Update, HRGN UpdateRgn, UINT Flags) {
    if (!IsGuiThread()) return FALSE;
    if (!Wnd) {
        for (HWND T : TopLevelWindows()) RedrawWindow(T, nullptr, nullptr, Flags);
        return TRUE;
    }
    TWindow* W = Find(Wnd);
    if (!W) return FALSE;
    if (UpdateRgn) {
        const TRectList L = RegionList(UpdateRgn);
        Redraw(W, &L, Flags);
    } else if (Update) {
        const TRectList L(*Update);
        Redraw(W, &L, Flags);
    } else {
        Redraw(W, nullptr, Flags);
    }
    return TRUE;
}

BOOL InvalidateRect(HWND Wnd, const RECT* Rect, BOOL Erase) {
    return RedrawWindow(Wnd, Rect, nullptr, RDW_INVALIDATE | (Erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND Wnd, HRGN Rgn, BOOL Erase) {
    if (!Rgn) return InvalidateRect(Wnd, nullptr, Erase);
    return RedrawWindow(Wnd, nullptr, Rgn, RDW_INVALIDATE | (Erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND Wnd, const RECT* Rect) {
    return RedrawWindow(Wnd, Rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN | (Rect ? 0 : RDW_NOERASE | RDW_NOFRAME));
}

BOOL ValidateRgn(HWND Wnd, HRGN Rgn) {
    if (!Rgn) return ValidateRect(Wnd, nullptr);
    return RedrawWindow(Wnd, nullptr, Rgn, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL GetUpdateRect(HWND Wnd, RECT* Rect, BOOL) {
    TWindow* W = Find(Wnd);
    if (!W) return FALSE;
    const TRect B = W->Update.Bounds();
    if (Rect) *Rect = B;
    return B.IsEmpty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND Wnd, HRGN Rgn, BOOL) {
    TWindow* W = Find(Wnd);
    if (!W || !Rgn) return 0;   // ERROR
    SetRectRgn(Rgn, 0, 0, 0, 0);
    for (const TRect& R : W->Update.Rects()) {
        HRGN Piece = CreateRectRgnIndirect(&R);
        CombineRgn(Rgn, Rgn, Piece, RGN_OR);
        DeleteObject(Piece);
    }
    const size_t N = W->Update.Rects().size();
    return N == 0 ? NULLREGION : (N == 1 ? SIMPLEREGION : COMPLEXREGION);
}

BOOL UpdateWindow(HWND Wnd) {
    if (!Find(Wnd)) return FALSE;
    PaintNow(Wnd, false);
    return TRUE;
}

HDC BeginPaint(HWND Wnd, PAINTSTRUCT* Paint) {
    TWindow* W = Require(Wnd);
    if (!W || !Paint) return nullptr;
    if (W->NcPaintPending) {
        W->NcPaintPending = false;
        Send(Wnd, WM_NCPAINT, 1, 0);
        if (!(W = Find(Wnd))) return nullptr;
    }
    TRectList Area = W->Update;
    const bool Erase = W->UpdateErase;
    W->Update.Clear();
    W->UpdateErase = false;
    W->InternalPaint = false;
    *Paint = PAINTSTRUCT();
    Paint->rcPaint = Area.Bounds();
    const TPoint O = ClientSurfaceOrigin(W);
    Area.Offset(O.X, O.Y);
    HDC Dc = MakeWindowDC(W, false, (W->Style & WS_CLIPCHILDREN) != 0, (W->Style & WS_CLIPSIBLINGS) != 0, &Area);
    Paint->hdc = Dc;
    if (Dc && Erase) Paint->fErase = Send(Wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(Dc), 0) ? FALSE : TRUE;
    return Dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* Paint) {
    if (!Paint || !Paint->hdc) return FALSE;
    ReleaseWindowDC(Paint->hdc);
    return TRUE;
}

HDC GetDCEx(HWND Wnd, HRGN Clip, DWORD Flags) {
    if (!Wnd) return CreateSurfaceDC(nullptr, TPoint(), {}, nullptr);   // the screen: measures, draws nothing
    TWindow* W = Require(Wnd);
    if (!W) return nullptr;
    const bool Whole = (Flags & DCX_WINDOW) != 0;
    const bool ClipChildren = (Flags & DCX_CLIPCHILDREN) || (W->Style & WS_CLIPCHILDREN);
    const bool ClipSiblings = (Flags & DCX_CLIPSIBLINGS) || (W->Style & WS_CLIPSIBLINGS);
    // A clip region is in screen coordinates; the value 1 (what WM_NCPAINT carries) means all.
    if (Clip && Clip != reinterpret_cast<HRGN>(uintptr_t(1)) && (Flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
        TWindow* Top = TopLevelOf(W);
        TRectList L;
        for (TRect R : GetRegionRects(Clip)) {
            OffsetRect(R, -Top->Rect.Left, -Top->Rect.Top);
            L.Add(R);
        }
        if (Flags & DCX_EXCLUDERGN) {
            TRectList All = VisibleSurfaceRects(W, Whole, ClipChildren, ClipSiblings);
            All.Subtract(L);
            L = All;
        }
        return MakeWindowDC(W, Whole, ClipChildren, ClipSiblings, &L);
    }
    return MakeWindowDC(W, Whole, ClipChildren, ClipSiblings, nullptr);
}

HDC GetDC(HWND Wnd) { return GetDCEx(Wnd, nullptr, 0); }
HDC GetWindowDC(HWND Wnd) { return GetDCEx(Wnd, nullptr, DCX_WINDOW); }

int ReleaseDC(HWND, HDC Dc) {
    if (!Dc) return 0;
    if (ReleaseWindowDC(Dc)) return 1;
    if (!SurfaceDCWindow(Dc)) {
        DeleteSurfaceDC(Dc);   // a screen DC
        return 1;
    }
    return 0;
}

HWND WindowFromDC(HDC Dc) { return SurfaceDCWindow(Dc); }

BOOL ScrollWindow(HWND Wnd, int Dx, int Dy, const RECT* Rect, const RECT* ClipRect) {
    return ScrollWindowEx(Wnd, Dx, Dy, Rect, ClipRect, nullptr, nullptr, SW_INVALIDATE | (Rect ? 0 : SW_SCROLLCHILDREN)) != 0;
}

int ScrollWindowEx(HWND Wnd, int Dx, int Dy, const RECT* Scroll, const RECT* Clip, HRGN Update, RECT* UpdateRect,
                   UINT Flags) {
    TWindow* W = Require(Wnd);
    if (!W) return 0;
    // The scrolled area is repainted rather than copied: the result on screen is the same.
    TRect Area = Scroll ? *Scroll : W->ClientSize();
    if (Clip) IntersectRect(Area, Area, *Clip);
    IntersectRect(Area, Area, W->ClientSize());
    if (Flags & SW_SCROLLCHILDREN) {
        const std::vector<HWND> Kids = W->Children;
        for (HWND K : Kids) {
            TWindow* C = Find(K);
            if (!C) continue;
            if (Scroll) {
                TRect X;
                if (!IntersectRect(X, C->Rect, *Scroll)) continue;
            }
            SetWindowPos(K, nullptr, C->Rect.Left + Dx, C->Rect.Top + Dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    const TRectList Exposed = Area.IsEmpty() ? TRectList() : ScrollPixels(W, Area, Dx, Dy);
    const TRect Bounds = Exposed.Bounds();
    if (Update) {
        SetRectRgn(Update, 0, 0, 0, 0);
        for (const TRect& R : Exposed.Rects()) {
            HRGN Part = CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom);
            CombineRgn(Update, Update, Part, RGN_OR);
            DeleteObject(Part);
        }
    }
    if (UpdateRect) *UpdateRect = Bounds;
    if (!Exposed.Empty()) Redraw(W, &Exposed, RDW_INVALIDATE | ((Flags & SW_ERASE) ? RDW_ERASE : 0));
    if (Exposed.Empty()) return NULLREGION;
    return Exposed.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL LockWindowUpdate(HWND) { return TRUE; }

const TSurface* WinHost::WindowBackBuffer(HWND Wnd) {
    TWindow* W = Find(Wnd);
    TWindow* Top = W ? TopLevelOf(W) : nullptr;
    return Top && Top->Top ? &Top->Top->Surface : nullptr;
}
