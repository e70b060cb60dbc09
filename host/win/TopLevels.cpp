// The desktop windows that show top-level windows: created when first shown, kept in step with
// the window's rectangle, styles, text and owner.
#include "host/win/WinInternal.h"
#include "host/win/WinLayered.h"

namespace WinHost {
namespace {

unsigned NativeFlags(TWindow* W) {
    unsigned F = 0;
    const bool Framed = !(W->Style & WS_POPUP) || (W->Style & WS_CAPTION) == WS_CAPTION;
    F |= Framed ? Platform::WindowFramed : Platform::WindowPopup;
    if (W->ExStyle & WS_EX_TOOLWINDOW) F |= Platform::WindowTool;
    if (W->ExStyle & WS_EX_TOPMOST) F |= Platform::WindowStayOnTop;
    if (W->ExStyle & WS_EX_LAYERED) F |= Platform::WindowTranslucent;
    // Drop-downs, hints and other tool pop-ups never take the focus from their owner.
    if ((W->ExStyle & WS_EX_NOACTIVATE) || (!Framed && (W->ExStyle & WS_EX_TOOLWINDOW)))
        F |= Platform::WindowNoActivate;
    if (Framed && !(W->Style & WS_THICKFRAME)) F |= Platform::WindowFixedSize;
    if (W->ExStyle & WS_EX_TRANSPARENT) F |= Platform::WindowPassInput;
    return F;
}

std::map<HWND, unsigned>& AppliedFlags() {
    static std::map<HWND, unsigned> M;
    return M;
}
}  // namespace

bool HostDrawsFrame(TWindow* W) {
    // The desktop decorates captioned top-level windows; everything else is drawn here.
    if (!W || W->IsChild()) return true;
    return (W->Style & WS_POPUP) && (W->Style & WS_CAPTION) != WS_CAPTION;
}

void UpdateNativeWindow(TWindow* W) {
    if (!W || !W->Top || W->MessageOnly) return;
    TTopLevel* T = W->Top.get();
    const bool Show = (W->Style & WS_VISIBLE) && !(W->Style & WS_MINIMIZE);
    const unsigned Flags = NativeFlags(W);
    if (!T->Native) {
        if (!Show) return;
        T->Native = Platform::CreateNativeWindow(reinterpret_cast<uintptr_t>(W->Handle), Flags);
        AppliedFlags()[W->Handle] = Flags;
        T->Native->SetBuffer(T->Surface.Pixels.data(), T->Surface.Width, T->Surface.Height);
    } else if (AppliedFlags()[W->Handle] != Flags) {
        AppliedFlags()[W->Handle] = Flags;
        T->Native->SetFlags(Flags);
    }
    TWindow* Owner = Find(W->Owner);
    if (Owner && Owner->Top && !Owner->Top->Native) UpdateNativeWindow(Owner);
    T->Native->SetTransientParent(Owner && Owner->Top ? Owner->Top->Native.get() : nullptr);
    T->Native->SetTitle(W->Text);
    T->Native->SetGeometry(W->Rect.Left, W->Rect.Top, W->Rect.Width(), W->Rect.Height());
    T->Native->SetOpacity(T->Opacity);
    if (!Show) {
        T->MapPending = false;
        if (T->NativeShown) {
            T->NativeShown = false;
            T->Native->SetVisible(false, false);
        }
    } else if (!T->NativeShown && !T->MapPending) {
        T->MapPending = true;   // MapPaintedWindows shows it once it has painted
        T->MapPendingSince = Now();
    }
}

void MapPaintedWindows() {
    // A window that keeps asking to be painted appears after a while all the same.
    constexpr DWORD LongestWait = 1000;
    for (HWND H : TopLevelWindows()) {
        TWindow* W = Find(H);
        if (!W || !W->Top || !W->Top->MapPending || !W->Top->Native) continue;
        if (NeedsPaintInTree(W) && Now() - W->Top->MapPendingSince < LongestWait) continue;
        TTopLevel* T = W->Top.get();
        T->MapPending = false;
        T->NativeShown = true;
        T->Native->SetVisible(true, false);
        T->Native->Present(0, 0, T->Surface.Width, T->Surface.Height);
        NativeWindowMapped(W);
    }
}

void DestroyNativeWindow(TWindow* W) {
    if (!W || !W->Top) return;
    // Owned windows lose their transient parent first.
    for (HWND H : TopLevelWindows())
        if (TWindow* O = Find(H); O && O->Owner == W->Handle && O->Top && O->Top->Native)
            O->Top->Native->SetTransientParent(nullptr);
    W->Top->Native.reset();
    W->Top->NativeShown = false;
    AppliedFlags().erase(W->Handle);
}

}  // namespace WinHost

using namespace WinHost;

// Layered windows: a constant opacity for the whole window.
BOOL SetLayeredWindowAttributes(HWND Wnd, COLORREF, BYTE Alpha, DWORD Flags) {
    TWindow* W = Find(Wnd);
    if (!W || !W->Top || !(W->ExStyle & WS_EX_LAYERED)) return FALSE;
    if (Flags & LWA_ALPHA) W->Top->Opacity = Alpha / 255.0;
    if (W->Top->Native) W->Top->Native->SetOpacity(W->Top->Opacity);
    return TRUE;
}

// ---- per-pixel layered windows and window regions

namespace {
struct TShape {
    HRGN Region = nullptr;
};

std::map<HWND, TShape>& Shapes() {
    static std::map<HWND, TShape> M;
    return M;
}

HRGN RegionOf(HWND Wnd) {
    auto It = Shapes().find(Wnd);
    if (It == Shapes().end()) return nullptr;
    if (!Find(Wnd)) {   // the window is gone: so is its region
        DeleteObject(It->second.Region);
        Shapes().erase(It);
        return nullptr;
    }
    return It->second.Region;
}

// Pixels outside the region become fully transparent (the buffer is premultiplied).
void CutToRegion(TWindow* W, HRGN Region) {
    if (!Region || !W->Top) return;
    TSurface& S = W->Top->Surface;
    for (int Y = 0; Y < S.Height; ++Y) {
        uint32_t* Row = S.Row(Y);
        for (int X = 0; X < S.Width; ++X)
            if (!PtInRegion(Region, X, Y)) Row[X] = 0;
    }
}
}  // namespace

BOOL UpdateLayeredWindow(HWND Wnd, HDC, const POINT* PtDst, const SIZE* Size, HDC Src, const POINT* PtSrc, COLORREF Key,
                         const BLENDFUNCTION* Blend, DWORD Flags) {
    TWindow* W = Find(Wnd);
    if (!W || !W->Top || !(W->ExStyle & WS_EX_LAYERED)) return FALSE;
    const int Cx = Size ? Size->cx : W->Rect.Width();
    const int Cy = Size ? Size->cy : W->Rect.Height();
    if (Cx <= 0 || Cy <= 0) return FALSE;
    UINT Move = SWP_NOMOVE;
    POINT To{W->Rect.Left, W->Rect.Top};
    if (PtDst) {
        To = *PtDst;
        Move = 0;
    }
    SetWindowPos(Wnd, nullptr, To.X, To.Y, Cx, Cy, Move | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!(W = Find(Wnd)) || !W->Top) return FALSE;
    if (Src) {
        // The source pixels, as 32-bit values with their alpha.
        BITMAPINFO Bi{};
        Bi.bmiHeader.biWidth = Cx;
        Bi.bmiHeader.biHeight = -Cy;
        Bi.bmiHeader.biPlanes = 1;
        Bi.bmiHeader.biBitCount = 32;
        void* Bits = nullptr;
        HBITMAP Tmp = CreateDIBSection(Src, &Bi, DIB_RGB_COLORS, &Bits, nullptr, 0);
        if (!Tmp) return FALSE;
        HDC Mem = CreateCompatibleDC(Src);
        HGDIOBJ Old = SelectObject(Mem, Tmp);
        const POINT From = PtSrc ? *PtSrc : POINT{0, 0};
        BitBlt(Mem, 0, 0, Cx, Cy, Src, From.X, From.Y, SRCCOPY);
        // BitBlt carries colour; the alpha comes from the source bitmap itself when it has one.
        HBITMAP SrcBitmap = static_cast<HBITMAP>(GetCurrentObject(Src, OBJ_BITMAP));
        std::vector<uint32_t> Alpha;
        BITMAP Bm{};
        if (SrcBitmap && GetObject(SrcBitmap, sizeof Bm, &Bm) && Bm.bmBitsPixel == 32) {
            BITMAPINFO Full{};
            Full.bmiHeader.biWidth = Bm.bmWidth;
            Full.bmiHeader.biHeight = -Bm.bmHeight;
            Full.bmiHeader.biPlanes = 1;
            Full.bmiHeader.biBitCount = 32;
            Alpha.assign(size_t(Bm.bmWidth) * size_t(Bm.bmHeight), 0);
            SelectObject(Mem, Old);
            if (GetDIBits(Mem, SrcBitmap, 0, UINT(Bm.bmHeight), Alpha.data(), &Full, DIB_RGB_COLORS) <= 0) Alpha.clear();
            Old = SelectObject(Mem, Tmp);
        }
        const auto* Pixels = static_cast<const uint32_t*>(Bits);
        const unsigned Constant = Blend ? Blend->SourceConstantAlpha : 255;
        const bool PerPixel = (Flags & ULW_ALPHA) && Blend && (Blend->AlphaFormat & AC_SRC_ALPHA) && !Alpha.empty();
        TSurface& S = W->Top->Surface;
        for (int Y = 0; Y < std::min(Cy, S.Height); ++Y) {
            uint32_t* Row = S.Row(Y);
            for (int X = 0; X < std::min(Cx, S.Width); ++X) {
                uint32_t P = Pixels[size_t(Y) * size_t(Cx) + size_t(X)] & 0xFFFFFF;
                unsigned A = 255;
                if (PerPixel) {
                    const int Sx = From.X + X, Sy = From.Y + Y;
                    A = (Sx >= 0 && Sy >= 0 && Sx < Bm.bmWidth && Sy < Bm.bmHeight)
                            ? Alpha[size_t(Sy) * size_t(Bm.bmWidth) + size_t(Sx)] >> 24
                            : 0;
                }
                if ((Flags & ULW_COLORKEY) &&
                    RGB((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF) == (Key & 0xFFFFFF))
                    A = 0;
                if (Flags & ULW_OPAQUE) A = 255;
                // Premultiplied source times the constant alpha; an opaque source is multiplied here.
                auto Ch = [&](int Shift) {
                    unsigned C = (P >> Shift) & 0xFF;
                    if (!PerPixel) C = C * A / 255;
                    return ((C * Constant + 127) / 255) << Shift;
                };
                const unsigned OutA = (A * Constant + 127) / 255;
                Row[X] = (uint32_t(OutA) << 24) | Ch(16) | Ch(8) | Ch(0);
            }
        }
        SelectObject(Mem, Old);
        DeleteDC(Mem);
        DeleteObject(Tmp);
    }
    CutToRegion(W, RegionOf(Wnd));
    if (W->Top->Native && W->Top->NativeShown) W->Top->Native->Present(0, 0, W->Top->Surface.Width, W->Top->Surface.Height);
    return TRUE;
}

int SetWindowRgn(HWND Wnd, HRGN Region, BOOL Redraw) {
    TWindow* W = Find(Wnd);
    if (!W) return 0;
    auto It = Shapes().find(Wnd);
    if (It != Shapes().end()) {
        if (It->second.Region != Region) DeleteObject(It->second.Region);
        Shapes().erase(It);
    }
    if (Region) Shapes()[Wnd].Region = Region;
    if (W->Top && (W->ExStyle & WS_EX_LAYERED)) {
        CutToRegion(W, Region);
        if (W->Top->Native && W->Top->NativeShown) W->Top->Native->Present(0, 0, W->Top->Surface.Width, W->Top->Surface.Height);
    } else if (Redraw) {
        RedrawWindow(Wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    return 1;
}

int GetWindowRgn(HWND Wnd, HRGN Region) {
    HRGN Own = RegionOf(Wnd);
    if (!Own || !Region) return ERROR;
    return CombineRgn(Region, Own, nullptr, RGN_COPY);
}
