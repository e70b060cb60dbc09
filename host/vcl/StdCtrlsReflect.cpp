// Notifications of child windows handed back to their controls as CN_ messages.
#include <unordered_map>
#include "host/vcl/StdCtrlsInternal.h"

namespace StdCtrlsImpl {
namespace {

std::unordered_map<HWND, WNDPROC>& Originals() {
    static std::unordered_map<HWND, WNDPROC> M;
    return M;
}

// The child window a notification comes from, for the messages that are reflected.
HWND NotifyingChild(UINT Msg, LPARAM L) {
    switch (Msg) {
        case WM_COMMAND: case WM_HSCROLL: case WM_VSCROLL:
        case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
            return reinterpret_cast<HWND>(L);
        case WM_NOTIFY: return L ? reinterpret_cast<const NMHDR*>(L)->hwndFrom : nullptr;
        default: return nullptr;
    }
}

bool IsColourMessage(UINT Msg) { return Msg >= WM_CTLCOLORMSGBOX && Msg <= WM_CTLCOLORSTATIC; }

LRESULT ReflectingProc(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
    auto It = Originals().find(Wnd);
    const WNDPROC Original = It == Originals().end() ? &DefWindowProcW : It->second;
    if (HWND Child = NotifyingChild(Msg, L); Child && Child != Wnd && GetParent(Child) == Wnd) {
        if (TWinControl* Control = FindControl(Child)) {
            const LRESULT R = Control->Perform(CN_BASE + Msg, W, L);
            // A colour nobody chose falls to the parent as before.
            if (!(IsColourMessage(Msg) && R == 0)) return R;
        }
    }
    if (Msg == WM_NCDESTROY) {
        const LRESULT R = CallWindowProcW(Original, Wnd, Msg, W, L);
        Originals().erase(Wnd);
        return R;
    }
    return CallWindowProcW(Original, Wnd, Msg, W, L);
}
}  // namespace

void EnsureReflection(HWND Parent) {
    if (!Parent || !IsWindow(Parent) || !FindControl(Parent)) return;
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(Parent, GWLP_WNDPROC)) == &ReflectingProc) return;
    if (Originals().count(Parent)) return;   // subclassed again by someone else since: still ours below
    const WNDPROC Old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(Parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ReflectingProc)));
    Originals()[Parent] = Old;
}

TEXTMETRIC FontMetrics(TFont* Font) {
    static HDC Dc = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(Dc, Font->Handle());
    TEXTMETRIC Tm;
    GetTextMetrics(Dc, &Tm);
    SelectObject(Dc, Old);
    return Tm;
}

}  // namespace StdCtrlsImpl
