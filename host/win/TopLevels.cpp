// The desktop windows that show top-level windows: created when first shown, kept in step with
// the window's rectangle, styles, text and owner.
#include "host/win/WinInternal.h"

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
    if (Show != T->NativeShown) {
        T->NativeShown = Show;
        T->Native->SetVisible(Show, false);
        if (Show) T->Native->Present(0, 0, T->Surface.Width, T->Surface.Height);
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
