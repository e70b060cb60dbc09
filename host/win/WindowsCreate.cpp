// Creating and destroying windows, with the notifications in the platform's order.
#include <algorithm>
#include "host/win/WinInternal.h"

using namespace WinHost;

namespace {

// Where a window without a position or size of its own goes.
TRect DefaultPlacement(int X, int Y, int W, int H) {
    static int Cascade = 0;
    if (X == CW_USEDEFAULT) {
        const auto Screens = Platform::Screens();
        const Platform::TScreenInfo& S = Screens.front();
        X = S.WorkLeft + 40 + (Cascade % 8) * 26;
        Y = S.WorkTop + 40 + (Cascade % 8) * 26;
        ++Cascade;
    }
    if (W == CW_USEDEFAULT) {
        W = 640;
        H = 480;
    }
    return Bounds(X, Y, std::max(W, 0), std::max(H, 0));
}

void SendDestroyTree(HWND Wnd) {
    Send(Wnd, WM_DESTROY, 0, 0);
    TWindow* W = Find(Wnd);
    if (!W) return;
    const std::vector<HWND> Kids = W->Children;
    for (HWND K : Kids)
        if (Find(K)) SendDestroyTree(K);
}

void MarkDestroying(TWindow* W) {
    W->Destroying = true;
    for (HWND K : W->Children)
        if (TWindow* C = Find(K)) MarkDestroying(C);
}

void FreeTree(HWND Wnd) {
    TWindow* W = Find(Wnd);
    if (!W) return;
    const std::vector<HWND> Kids = W->Children;
    for (HWND K : Kids) FreeTree(K);
    W = Find(Wnd);
    if (!W) return;
    WindowGoingAway(W);
    KillTimersOf(Wnd);
    PurgeMessages(Wnd);
    ForgetDCsOf(Wnd);
    Send(Wnd, WM_NCDESTROY, 0, 0);
    W = Find(Wnd);
    if (!W) return;
    if (TWindow* P = Find(W->Parent)) {
        auto& C = P->Children;
        C.erase(std::remove(C.begin(), C.end(), Wnd), C.end());
    }
    if (W->Top) DestroyNativeWindow(W);
    ReleaseWindow(Wnd);
}

void InsertTopLevel(HWND Wnd, bool Topmost) {
    auto& L = TopLevelList();
    auto It = L.begin();
    if (!Topmost)
        while (It != L.end() && Find(*It) && (Find(*It)->ExStyle & WS_EX_TOPMOST)) ++It;
    L.insert(It, Wnd);
}
}  // namespace

HWND CreateWindowExW(DWORD ExStyle, LPCWSTR ClassName, LPCWSTR WindowName, DWORD Style, int X, int Y, int Width,
                     int Height, HWND Parent, HMENU Menu, HINSTANCE Instance, void* Param) {
    if (!IsGuiThread()) return nullptr;
    Platform::EnsureApplication();
    auto Class = FindClass(ClassName);
    if (!Class) return nullptr;
    const bool MessageOnly = Parent == HWND_MESSAGE;
    TWindow* ParentW = MessageOnly ? nullptr : Find(Parent);
    const bool Child = (Style & WS_CHILD) != 0;
    if (Child && !ParentW) return nullptr;

    auto Obj = std::make_unique<TWindow>();
    Obj->Class = Class;
    Obj->Proc = Class->Info.lpfnWndProc;
    Obj->ExStyle = ExStyle;
    Obj->Text = WindowName ? String(WindowName) : String();
    Obj->Instance = Instance;
    Obj->Extra.assign(size_t(std::max(0, Class->Info.cbWndExtra)), 0);
    const bool Visible = (Style & WS_VISIBLE) != 0;
    Style &= ~WS_VISIBLE;
    if (Child) {
        Obj->Parent = Parent;
        Obj->Id = reinterpret_cast<LONG_PTR>(Menu);
        Obj->Rect = Bounds(X == CW_USEDEFAULT ? 0 : X, Y == CW_USEDEFAULT ? 0 : Y,
                           Width == CW_USEDEFAULT ? 0 : std::max(Width, 0), Height == CW_USEDEFAULT ? 0 : std::max(Height, 0));
    } else {
        if (!(Style & WS_POPUP)) Style |= WS_CAPTION | WS_CLIPSIBLINGS;   // overlapped windows always have a caption
        Obj->Owner = ParentW ? TopLevelOf(ParentW)->Handle : nullptr;
        Obj->Rect = DefaultPlacement(X, Y, Width, Height);
        Obj->Top = std::make_unique<TTopLevel>();
        Obj->Top->Surface.Resize(Obj->Rect.Width(), Obj->Rect.Height());
    }
    Obj->Style = Style;
    Obj->MessageOnly = MessageOnly;
    Obj->Client = TRect(0, 0, Obj->Rect.Width(), Obj->Rect.Height());
    const HWND Wnd = AllocateWindow(std::move(Obj));
    if (Child) {
        ParentW->Children.push_back(Wnd);   // new children go below their siblings (tab order is creation order)
    } else if (!MessageOnly) {
        InsertTopLevel(Wnd, (ExStyle & WS_EX_TOPMOST) != 0);
    }

    CREATESTRUCTW Cs;
    Cs.lpCreateParams = Param;
    Cs.hInstance = Instance;
    Cs.hMenu = Menu;
    Cs.hwndParent = MessageOnly ? nullptr : Parent;
    TWindow* W = Find(Wnd);
    Cs.x = W->Rect.Left;
    Cs.y = W->Rect.Top;
    Cs.cx = W->Rect.Width();
    Cs.cy = W->Rect.Height();
    Cs.style = LONG(Style | (Visible ? WS_VISIBLE : 0));
    Cs.lpszName = WindowName;
    Cs.lpszClass = ClassName;
    Cs.dwExStyle = ExStyle;

    if (!Send(Wnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&Cs))) {
        if (Find(Wnd)) {
            MarkDestroying(Find(Wnd));
            FreeTree(Wnd);
        }
        return nullptr;
    }
    if (!Find(Wnd)) return nullptr;
    RecalcClient(Find(Wnd), nullptr);
    if (Send(Wnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&Cs)) == -1) {
        DestroyWindow(Wnd);
        return nullptr;
    }
    W = Find(Wnd);
    if (!W) return nullptr;
    Send(Wnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(W->Client.Width()), WORD(W->Client.Height())));
    if (!(W = Find(Wnd))) return nullptr;
    // The client area's corner: in the parent's client coordinates, or on the screen.
    const TPoint ClientPos(W->Rect.Left + W->Client.Left, W->Rect.Top + W->Client.Top);
    Send(Wnd, WM_MOVE, 0, MAKELPARAM(WORD(ClientPos.X), WORD(ClientPos.Y)));
    if (!(W = Find(Wnd))) return nullptr;
    if (Child && !(ExStyle & WS_EX_NOPARENTNOTIFY))
        Send(W->Parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, WORD(W->Id)), reinterpret_cast<LPARAM>(Wnd));
    if (!(W = Find(Wnd))) return nullptr;
    if (Visible) {
        if (Child) {
            W->Style |= WS_VISIBLE;
            InvalidateWhole(W);
        } else {
            ShowWindow(Wnd, SW_SHOW);
        }
    }
    return Find(Wnd) ? Wnd : nullptr;
}

BOOL DestroyWindow(HWND Wnd) {
    TWindow* W = Require(Wnd);
    if (!W || W->Destroying) return FALSE;
    if (W->Style & WS_VISIBLE)
        SetWindowPos(Wnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    if (!Find(Wnd)) return TRUE;
    // Owned windows go first.
    for (HWND T : TopLevelWindows()) {
        TWindow* O = Find(T);
        if (O && O->Owner == Wnd && !O->Destroying) DestroyWindow(T);
    }
    if (!(W = Find(Wnd))) return TRUE;
    if (W->IsChild() && !(W->ExStyle & WS_EX_NOPARENTNOTIFY))
        Send(W->Parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, WORD(W->Id)), reinterpret_cast<LPARAM>(Wnd));
    if (!(W = Find(Wnd)) || W->Destroying) return TRUE;
    MarkDestroying(W);
    SendDestroyTree(Wnd);
    FreeTree(Wnd);
    return TRUE;
}

BOOL IsWindow(HWND Wnd) { return Find(Wnd) != nullptr; }
