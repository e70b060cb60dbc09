// Window data: styles, procedures, ids, user data, text, properties, and the relations between
// windows (parent, owner, siblings).
#include <algorithm>
#include <cstring>
#include "host/rtl/Strings.h"
#include "host/win/WinInternal.h"

using namespace WinHost;

namespace {
void SetStyle(HWND Wnd, int Index, DWORD New) {
    TWindow* W = Find(Wnd);
    STYLESTRUCT S;
    S.styleOld = Index == GWL_STYLE ? W->Style : W->ExStyle;
    S.styleNew = New;
    Send(Wnd, WM_STYLECHANGING, WPARAM(Index), reinterpret_cast<LPARAM>(&S));
    if (!(W = Find(Wnd))) return;
    if (Index == GWL_STYLE) {
        W->Style = S.styleNew;
    } else {
        // The topmost state changes through SetWindowPos only.
        W->ExStyle = (S.styleNew & ~WS_EX_TOPMOST) | (W->ExStyle & WS_EX_TOPMOST);
        if (W->Top) UpdateNativeWindow(W);
    }
    Send(Wnd, WM_STYLECHANGED, WPARAM(Index), reinterpret_cast<LPARAM>(&S));
}

void EnumTree(HWND Parent, std::vector<HWND>& Out) {
    TWindow* P = Find(Parent);
    if (!P) return;
    for (HWND K : P->Children) {
        Out.push_back(K);
        EnumTree(K, Out);
    }
}

const std::vector<HWND>* Siblings(TWindow* W) {
    if (W->IsChild()) {
        TWindow* P = Find(W->Parent);
        return P ? &P->Children : nullptr;
    }
    return &TopLevelList();
}
}  // namespace

LONG_PTR GetWindowLongPtrW(HWND Wnd, int Index) {
    TWindow* W = Find(Wnd);
    if (!W) return 0;
    switch (Index) {
        case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(W->Proc);
        case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(W->Instance);
        case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(W->IsChild() ? W->Parent : W->Owner);
        case GWLP_ID: return W->Id;
        case GWL_STYLE: return LONG_PTR(W->Style);
        case GWL_EXSTYLE: return LONG_PTR(W->ExStyle);
        case GWLP_USERDATA: return W->UserData;
        default: break;
    }
    if (Index >= 0 && size_t(Index) + sizeof(LONG_PTR) <= W->Extra.size()) {
        LONG_PTR V;
        std::memcpy(&V, W->Extra.data() + Index, sizeof V);
        return V;
    }
    return 0;
}

LONG_PTR SetWindowLongPtrW(HWND Wnd, int Index, LONG_PTR Value) {
    TWindow* W = Require(Wnd);
    if (!W) return 0;
    const LONG_PTR Old = GetWindowLongPtrW(Wnd, Index);
    switch (Index) {
        case GWLP_WNDPROC: W->Proc = reinterpret_cast<WNDPROC>(Value); return Old;
        case GWLP_HINSTANCE: W->Instance = reinterpret_cast<HINSTANCE>(Value); return Old;
        case GWLP_HWNDPARENT:
            if (!W->IsChild()) {
                TWindow* O = Find(reinterpret_cast<HWND>(Value));
                W->Owner = O ? TopLevelOf(O)->Handle : nullptr;
                if (W->Top) UpdateNativeWindow(W);
            }
            return Old;
        case GWLP_ID: W->Id = Value; return Old;
        case GWL_STYLE:
        case GWL_EXSTYLE: SetStyle(Wnd, Index, DWORD(Value)); return Old;
        case GWLP_USERDATA: W->UserData = Value; return Old;
        default: break;
    }
    if (Index >= 0 && size_t(Index) + sizeof(LONG_PTR) <= W->Extra.size())
        std::memcpy(W->Extra.data() + Index, &Value, sizeof Value);
    return Old;
}

int GetWindowTextW(HWND Wnd, LPWSTR Buffer, int MaxCount) {
    if (!Buffer || MaxCount <= 0 || !Find(Wnd)) return 0;
    return int(Send(Wnd, WM_GETTEXT, WPARAM(MaxCount), reinterpret_cast<LPARAM>(Buffer)));
}

int GetWindowTextLengthW(HWND Wnd) { return Find(Wnd) ? int(Send(Wnd, WM_GETTEXTLENGTH, 0, 0)) : 0; }

BOOL SetWindowTextW(HWND Wnd, LPCWSTR Text) {
    if (!Find(Wnd)) return FALSE;
    return Send(Wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text ? Text : u"")) ? TRUE : FALSE;
}

String GetWindowTextString(HWND Wnd) {
    const int N = GetWindowTextLengthW(Wnd);
    if (N <= 0) return String();
    String S(size_t(N) + 1, u'\0');
    const int Got = GetWindowTextW(Wnd, S.data(), N + 1);
    S.resize(size_t(std::max(0, Got)));
    return S;
}

int GetDlgCtrlID(HWND Wnd) {
    TWindow* W = Find(Wnd);
    return W && W->IsChild() ? int(W->Id) : 0;
}

HWND GetDlgItem(HWND Dialog, int Id) {
    TWindow* D = Find(Dialog);
    if (!D) return nullptr;
    for (HWND K : D->Children)
        if (TWindow* C = Find(K); C && C->Id == Id) return K;
    return nullptr;
}

BOOL SetPropW(HWND Wnd, LPCWSTR Name, HANDLE Data) {
    TWindow* W = Find(Wnd);
    if (!W || !Name) return FALSE;
    W->Props[UpperCase(String(Name))] = Data;
    return TRUE;
}

HANDLE GetPropW(HWND Wnd, LPCWSTR Name) {
    TWindow* W = Find(Wnd);
    if (!W || !Name) return nullptr;
    auto It = W->Props.find(UpperCase(String(Name)));
    return It == W->Props.end() ? nullptr : It->second;
}

HANDLE RemovePropW(HWND Wnd, LPCWSTR Name) {
    TWindow* W = Find(Wnd);
    if (!W || !Name) return nullptr;
    auto It = W->Props.find(UpperCase(String(Name)));
    if (It == W->Props.end()) return nullptr;
    HANDLE H = It->second;
    W->Props.erase(It);
    return H;
}

// ---- relations

HWND GetParent(HWND Wnd) {
    TWindow* W = Find(Wnd);
    if (!W) return nullptr;
    if (W->IsChild()) return W->Parent;
    return (W->Style & WS_POPUP) ? W->Owner : nullptr;
}

HWND GetAncestor(HWND Wnd, UINT Flags) {
    TWindow* W = Find(Wnd);
    if (!W) return nullptr;
    switch (Flags) {
        case GA_PARENT: return W->IsChild() ? W->Parent : GetDesktopWindow();
        case GA_ROOT: return TopLevelOf(W)->Handle;
        case GA_ROOTOWNER: {
            TWindow* R = TopLevelOf(W);
            while (TWindow* O = Find(R->Owner)) R = O;
            return R->Handle;
        }
        default: return nullptr;
    }
}

HWND GetDesktopWindow() { return nullptr; }   // the desktop is not a window of this layer

HWND GetWindow(HWND Wnd, UINT Cmd) {
    TWindow* W = Find(Wnd);
    if (!W) return nullptr;
    if (Cmd == GW_CHILD) return W->Children.empty() ? nullptr : W->Children.front();
    if (Cmd == GW_OWNER) return W->IsChild() ? nullptr : W->Owner;
    const std::vector<HWND>* S = Siblings(W);
    if (!S || S->empty()) return nullptr;
    auto It = std::find(S->begin(), S->end(), Wnd);
    switch (Cmd) {
        case GW_HWNDFIRST: return S->front();
        case GW_HWNDLAST: return S->back();
        case GW_HWNDNEXT: return (It == S->end() || It + 1 == S->end()) ? nullptr : *(It + 1);
        case GW_HWNDPREV: return (It == S->end() || It == S->begin()) ? nullptr : *(It - 1);
        default: return nullptr;
    }
}

HWND GetTopWindow(HWND Wnd) {
    if (!Wnd) return TopLevelList().empty() ? nullptr : TopLevelList().front();
    return GetWindow(Wnd, GW_CHILD);
}

HWND GetNextWindow(HWND Wnd, UINT Cmd) { return GetWindow(Wnd, Cmd); }

BOOL IsChild(HWND Parent, HWND Wnd) {
    TWindow* W = Find(Wnd);
    while (W && W->IsChild()) {
        if (W->Parent == Parent) return TRUE;
        W = Find(W->Parent);
    }
    return FALSE;
}

BOOL EnumChildWindows(HWND Parent, WNDENUMPROC Func, LPARAM Param) {
    if (!Func) return FALSE;
    std::vector<HWND> All;
    if (Parent) EnumTree(Parent, All);
    else
        for (HWND T : TopLevelWindows()) {
            All.push_back(T);
            EnumTree(T, All);
        }
    for (HWND H : All)
        if (Find(H) && !Func(H, Param)) return FALSE;
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC Func, LPARAM Param) {
    if (!Func) return FALSE;
    for (HWND H : TopLevelWindows())
        if (Find(H) && !Func(H, Param)) return FALSE;
    return TRUE;
}

BOOL EnumThreadWindows(DWORD, WNDENUMPROC Func, LPARAM Param) { return EnumWindows(Func, Param); }

HWND FindWindowW(LPCWSTR ClassName, LPCWSTR WindowName) {
    for (HWND H : TopLevelWindows()) {
        TWindow* W = Find(H);
        if (!W) continue;
        if (ClassName && !IS_INTRESOURCE(ClassName) && !SameText(W->Class->Name, String(ClassName))) continue;
        if (WindowName && W->Text != String(WindowName)) continue;
        return H;
    }
    return nullptr;
}

HWND SetParent(HWND Child, HWND NewParent) {
    TWindow* W = Require(Child);
    if (!W) return nullptr;
    TWindow* NP = Find(NewParent);
    if (NewParent && (!NP || IsDescendant(Child, NewParent))) return nullptr;
    const HWND Old = W->IsChild() ? W->Parent : nullptr;
    if (Old == NewParent && (NP != nullptr) == W->IsChild()) return Old;
    const bool WasVisible = IsShown(W);
    if (WasVisible && W->IsChild()) InvalidateInParent(W, W->Rect);
    // Leave the old place.
    if (TWindow* OP = Find(W->Parent)) {
        auto& C = OP->Children;
        C.erase(std::remove(C.begin(), C.end(), Child), C.end());
    } else {
        auto& L = TopLevelList();
        L.erase(std::remove(L.begin(), L.end(), Child), L.end());
    }
    if (NP) {
        if (W->Top) {
            // A former top-level keeps its screen position relative to its new parent's client area.
            const TPoint O = ClientScreenOrigin(NP);
            OffsetRect(W->Rect, -O.X, -O.Y);
            DestroyNativeWindow(W);
            W->Top.reset();
        }
        W->Parent = NewParent;
        W->Owner = nullptr;
        NP->Children.insert(NP->Children.begin(), Child);
    } else {
        if (W->IsChild() || !W->Top) {
            const TPoint O = WindowScreenOrigin(W);
            W->Rect = Bounds(O.X, O.Y, W->Rect.Width(), W->Rect.Height());
        }
        W->Parent = nullptr;
        W->Style &= ~WS_CHILD;
        if (!W->Top) {
            W->Top = std::make_unique<TTopLevel>();
            W->Top->Surface.Resize(W->Rect.Width(), W->Rect.Height());
        }
        TopLevelList().insert(TopLevelList().begin(), Child);
        if (W->Style & WS_VISIBLE) UpdateNativeWindow(W);
    }
    if (IsShown(W)) InvalidateWhole(W);
    return Old;
}

// ---- state

BOOL IsWindowVisible(HWND Wnd) {
    TWindow* W = Find(Wnd);
    return W && IsShown(W) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND Wnd) {
    TWindow* W = Find(Wnd);
    return W && !(W->Style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND Wnd, BOOL Enable) {
    TWindow* W = Require(Wnd);
    if (!W) return FALSE;
    const BOOL WasDisabled = (W->Style & WS_DISABLED) ? TRUE : FALSE;
    if (bool(Enable) == !WasDisabled) return WasDisabled;
    if (Enable) {
        W->Style &= ~WS_DISABLED;
        Send(Wnd, WM_ENABLE, TRUE, 0);
    } else {
        Send(Wnd, WM_CANCELMODE, 0, 0);
        if (!(W = Find(Wnd))) return WasDisabled;
        W->Style |= WS_DISABLED;
        if (GetFocus() && (GetFocus() == Wnd || IsChild(Wnd, GetFocus()))) SetFocus(nullptr);
        if (GetCapture() == Wnd) ReleaseCapture();
        Send(Wnd, WM_ENABLE, FALSE, 0);
    }
    return WasDisabled;
}

BOOL IsIconic(HWND Wnd) {
    TWindow* W = Find(Wnd);
    return W && (W->Style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND Wnd) {
    TWindow* W = Find(Wnd);
    return W && (W->Style & WS_MAXIMIZE) ? TRUE : FALSE;
}
