// TWinControl: its window (created when needed, with the parameters CreateParams gives), its
// children, bounds, painting and the messages of windowed controls.
#include <unordered_map>
#include "host/vcl/Controls.h"
#include "host/vcl/Forms.h"

namespace {
std::unordered_map<HWND, TWinControl*>& Windows() {
    static std::unordered_map<HWND, TWinControl*> M;
    return M;
}
TWinControl* CreationControl = nullptr;   // the control whose window is being made

void MoveWindowOrg(HDC DC, int DX, int DY) {
    POINT O;
    GetWindowOrgEx(DC, &O);
    SetWindowOrgEx(DC, O.X - DX, O.Y - DY, nullptr);
}
}  // namespace

TWinControl* FindControl(HWND Wnd) { return TWinControl::FromHandle(Wnd); }

TWinControl* TWinControl::FromHandle(HWND Wnd) {
    auto It = Windows().find(Wnd);
    return It == Windows().end() ? nullptr : It->second;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), FBrush(std::make_unique<TBrush>()) {
    FBrush->SetColor(FColor);
}

TWinControl::~TWinControl() {
    FComponentState.Include(csDestroying);
    if (FParent) FParent->RemoveControl(this);   // before the window goes: the parent may realign
    // Child controls go with their parent, whoever owns them (they leave their owner's list).
    while (!FControls.empty()) delete FControls.back();
    if (FHandle) DestroyWnd();
}

HWND TWinControl::Handle() {
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded() {
    if (FHandle) return;
    if (FParent) FParent->HandleNeeded();
    CreateHandle();
}

void TWinControl::CreateParams(TCreateParams& P) {
    P.Caption = FText;
    P.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (FControlStyle.Contains(csAcceptsControls)) P.Style |= WS_CLIPCHILDREN;
    if (FTabStop) P.Style |= WS_TABSTOP;
    if (!FEnabled) P.Style |= WS_DISABLED;
    P.X = FLeft;
    P.Y = FTop;
    P.Width = FWidth;
    P.Height = FHeight;
    P.WndParent = FParent ? FParent->Handle() : FParentWindow;
    P.WindowClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    P.ClassCursor = LoadCursorW(nullptr, IDC_ARROW);
    P.WinClassName = ClassName();
}

LRESULT TWinControl::InitialWndProc(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
    TWinControl* C = FromHandle(Wnd);
    if (!C && CreationControl) {
        C = CreationControl;
        CreationControl = nullptr;
        C->FHandle = Wnd;
        Windows()[Wnd] = C;
    }
    if (!C) return DefWindowProcW(Wnd, Msg, W, L);
    TMessage M;
    M.Msg = Msg;
    M.WParam = W;
    M.LParam = L;
    C->MainWndProc(M);
    return M.Result;
}

void TWinControl::MainWndProc(TMessage& Message) {
    try {
        if (WindowProc) WindowProc(Message);
        else WndProc(Message);
    } catch (std::exception& E) {
        if (Application) Application->HandleException(this);
        else throw;
    }
    if (Message.Msg == WM_NCDESTROY) {
        Windows().erase(FHandle);
        FHandle = nullptr;
        FShowing = false;
    }
}

void TWinControl::CreateWindowHandle(const TCreateParams& P) {
    CreationControl = this;
    CreateWindowExW(P.ExStyle, P.WinClassName.c_str(), P.Caption.c_str(), P.Style, P.X, P.Y, P.Width, P.Height,
                    P.WndParent, nullptr, GetModuleHandleW(nullptr), P.Param);
    CreationControl = nullptr;
}

void TWinControl::CreateWnd() {
    TCreateParams P;
    CreateParams(P);
    if (!P.WndParent && (P.Style & WS_CHILD)) throw EInvalidOperation(u"Control '%s' has no parent window", {Name()});
    FDefWndProc = &DefWindowProcW;
    WNDCLASSEXW Existing;
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), P.WinClassName.c_str(), &Existing)) {
        WNDCLASSEXW C;
        C.style = P.WindowClassStyle;
        C.lpfnWndProc = &InitialWndProc;
        C.hCursor = P.ClassCursor;
        C.hbrBackground = P.ClassBackground;
        C.hInstance = GetModuleHandleW(nullptr);
        C.lpszClassName = P.WinClassName.c_str();
        RegisterClassExW(&C);
    }
    CreateWindowHandle(P);
    if (!FHandle) throw EOSError(u"Error creating window");
}

void TWinControl::CreateHandle() {
    if (FHandle) return;
    CreateWnd();
    // The window's place among its siblings follows the control list.
    if (FParent) {
        HWND After = HWND_TOP;
        const auto& L = FParent->FControls;
        auto It = std::find(L.begin(), L.end(), this);
        for (++It; It != L.end(); ++It)
            if (auto* W = dynamic_cast<TWinControl*>(*It); W && W->FHandle) {
                After = W->FHandle;
                break;
            }
        if (After != HWND_TOP) {
            // Below the next windowed sibling: insert after it.
            SetWindowPos(FHandle, After, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        } else {
            SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    for (TControl* C : FControls)
        if (auto* W = dynamic_cast<TWinControl*>(C); W && W->FVisible) W->HandleNeeded();
    Perform(WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), 0);
    UpdateShowing();
}

void TWinControl::DestroyWnd() { DestroyHandle(); }

void TWinControl::DestroyHandle() {
    if (!FHandle) return;
    // The text stays with the control while it has no window (the next window shows it again).
    FText = GetWindowTextString(FHandle);
    FControlState.Include(csDestroyingHandle);
    for (TControl* C : FControls)
        if (auto* W = dynamic_cast<TWinControl*>(C); W && W->FHandle) W->DestroyHandle();
    const HWND H = FHandle;
    ::DestroyWindow(H);
    Windows().erase(H);
    FHandle = nullptr;
    FShowing = false;
    FControlState.Exclude(csDestroyingHandle);
}

void TWinControl::RecreateWnd() {
    if (!FHandle) return;
    // The control whose window has the focus, this one or one inside it, gets it back.
    const HWND Focus = GetFocus();
    TWinControl* HadFocus = Focus && (Focus == FHandle || IsChild(FHandle, Focus)) ? FindControl(Focus) : nullptr;
    DestroyHandle();
    UpdateControlState();
    // The form's active control has not changed: the new window takes the focus directly.
    if (HadFocus && FHandle && HadFocus->FHandle && HadFocus->CanFocus()) ::SetFocus(HadFocus->FHandle);
}

void TWinControl::SetParentWindow(HWND Value) {
    if (FParent || FParentWindow == Value) return;
    if (FHandle && Value) {
        ::SetParent(FHandle, Value);
    } else if (FHandle) {
        DestroyHandle();
    }
    FParentWindow = Value;
    UpdateControlState();
}

bool TWinControl::IsVisibleOnScreen() const {
    if (!FVisible) return false;
    if (FParent) return FParent->IsVisibleOnScreen();
    return FParentWindow ? IsWindowVisible(FParentWindow) != FALSE : FShowing;
}

void TWinControl::UpdateShowing() {
    // Whether the parents show is UpdateControlState's question; a child's window follows its
    // own Visible and appears with its parent.
    const bool ShowIt = FVisible;
    if (ShowIt) {
        if (!FHandle) CreateHandle();
        for (TControl* C : FControls)
            if (auto* W = dynamic_cast<TWinControl*>(C)) W->UpdateShowing();
    }
    if (FHandle && FShowing != ShowIt) {
        FShowing = ShowIt;
        Perform(CM_SHOWINGCHANGED, 0, 0);
    }
}

void TWinControl::UpdateControlState() {
    // A control shows only inside a showing parent, in a foreign window, or as a form of its own.
    if (!FParent && !FParentWindow && !dynamic_cast<TCustomForm*>(this)) return;
    for (TWinControl* P = FParent; P; P = P->FParent)
        if (!P->FShowing) {
            if (FShowing) UpdateShowing();
            return;
        }
    UpdateShowing();
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    if (FHandle) {
        // The window reports the result through WM_WINDOWPOSCHANGED.
        SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        const bool Sized = AWidth != FWidth || AHeight != FHeight;
        FLeft = ALeft;
        FTop = ATop;
        FWidth = AWidth;
        FHeight = AHeight;
        if (Sized) {
            Realign();
            Resize();
        }
    }
    UpdateAnchorRules();
    RequestAlign();
}

TRect TWinControl::ClientRect() const {
    if (FHandle) {
        RECT R;
        ::GetClientRect(FHandle, &R);
        return R;
    }
    return TRect(0, 0, FWidth, FHeight);
}

TPoint TWinControl::ClientOrigin() const {
    if (FHandle) {
        POINT P{0, 0};
        ::ClientToScreen(FHandle, &P);
        return P;
    }
    return TControl::ClientOrigin();
}

void TWinControl::SetParent(TWinControl* AParent) {
    if (FParent == AParent) return;
    if (FParent == nullptr && AParent && FHandle && !FParentWindow) DestroyHandle();   // a top window becomes a child
    TControl::SetParent(AParent);
    if (FHandle && !AParent && !FParentWindow) DestroyHandle();
}

void TWinControl::InsertControl(TControl* AControl) {
    AControl->FParent = this;
    FControls.push_back(AControl);
    if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
        FTabList.push_back(W);
        if (W->FHandle) {
            if (FHandle) ::SetParent(W->FHandle, FHandle);
            else W->DestroyHandle();
        }
    }
    AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    AControl->UpdateAnchorRules();
    if (auto* W = dynamic_cast<TWinControl*>(AControl)) W->UpdateControlState();
    else AControl->Invalidate();
    AlignControls(AControl);
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
}

void TWinControl::RemoveControl(TControl* AControl) {
    auto It = std::find(FControls.begin(), FControls.end(), AControl);
    if (It == FControls.end()) return;
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
    AControl->InvalidateControl(AControl->Visible(), false);
    if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
        if (TCustomForm* Form = GetParentForm(this, false)) Form->DefocusControl(W, true);
        if (W->FHandle) W->DestroyHandle();
        FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), W), FTabList.end());
    }
    FControls.erase(std::find(FControls.begin(), FControls.end(), AControl));
    AControl->FParent = nullptr;
    if (!FComponentState.Contains(csDestroying)) Realign();
}

bool TWinControl::ContainsControl(TControl* Control) const {
    while (Control && Control != this) Control = Control->Parent();
    return Control == this;
}

TControl* TWinControl::ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls) const {
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
        TControl* C = *It;
        const bool Windowed = dynamic_cast<TWinControl*>(C) != nullptr;
        if (Windowed && !AllowWinControls) continue;
        if (!C->Visible() || (!AllowDisabled && !C->Enabled())) continue;
        if (!C->BoundsRect().Contains(Pos)) continue;
        if (!Windowed && C->Perform(CM_HITTEST, 0, MAKELPARAM(WORD(Pos.X - C->Left()), WORD(Pos.Y - C->Top()))) == 0) continue;
        return C;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& Message) {
    const std::vector<TControl*> Kids = FControls;
    for (TControl* C : Kids) {
        C->WindowProc(Message);
        if (Message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT Msg) {
    TMessage M;
    M.Msg = Msg;
    Broadcast(M);
}

void TWinControl::EnableAlign() {
    if (--FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Invalidate() {
    if (FHandle) InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
}

void TWinControl::Update() {
    if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
    if (!FHandle) return;
    RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

String TWinControl::GetText() const { return FHandle ? GetWindowTextString(FHandle) : FText; }

void TWinControl::SetTextValue(const String& Value) {
    if (FHandle) SetWindowTextW(FHandle, Value.c_str());
    else FText = Value;
}

void TWinControl::SyncBrushColor() { FBrush->SetColor(FColor); }

// ---- painting

void TWinControl::PaintWindow(HDC) {}

void TWinControl::PaintControls(HDC DC, TControl* First) {
    auto It = FControls.begin();
    if (First) It = std::find(FControls.begin(), FControls.end(), First);
    for (; It != FControls.end(); ++It) {
        TControl* C = *It;
        if (dynamic_cast<TWinControl*>(C) || !C->Visible()) continue;
        RECT Box;
        GetClipBox(DC, &Box);
        TRect X;
        if (!IntersectRect(X, Box, C->BoundsRect())) continue;
        const int Saved = SaveDC(DC);
        MoveWindowOrg(DC, C->Left(), C->Top());
        IntersectClipRect(DC, 0, 0, C->Width(), C->Height());
        C->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
        RestoreDC(DC, Saved);
    }
}

void TWinControl::PaintHandler(HDC DC) {
    const int Saved = SaveDC(DC);
    // Opaque graphic children paint over what the window would paint there.
    for (TControl* C : FControls)
        if (!dynamic_cast<TWinControl*>(C) && C->Visible() && C->ControlStyle().Contains(csOpaque)) {
            const TRect R = C->BoundsRect();
            ExcludeClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
        }
    PaintWindow(DC);
    RestoreDC(DC, Saved);
    PaintControls(DC, nullptr);
}

void TWinControl::PaintTo(HDC DC, int X, int Y) {
    HandleNeeded();
    FControlState.Include(csPaintCopy);
    const int Saved = SaveDC(DC);
    MoveWindowOrg(DC, X, Y);
    IntersectClipRect(DC, 0, 0, FWidth, FHeight);
    // The frame, then the client area at its place in the window.
    SendMessageW(FHandle, WM_PRINT, reinterpret_cast<WPARAM>(DC), PRF_NONCLIENT);
    RECT Wr, Cr;
    ::GetWindowRect(FHandle, &Wr);
    POINT Corner{0, 0};
    ::ClientToScreen(FHandle, &Corner);
    ::GetClientRect(FHandle, &Cr);
    MoveWindowOrg(DC, Corner.X - Wr.Left, Corner.Y - Wr.Top);
    IntersectClipRect(DC, 0, 0, Cr.Right, Cr.Bottom);
    Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0);
    Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    for (TControl* C : FControls)
        if (auto* W = dynamic_cast<TWinControl*>(C); W && W->Visible()) W->PaintTo(DC, W->Left(), W->Top());
    RestoreDC(DC, Saved);
    FControlState.Exclude(csPaintCopy);
}

// ---- messages

bool TWinControl::IsControlMouseMsg(TMessage& Message) {
    TControl* Target = nullptr;
    if (FHandle && GetCapture() == FHandle) {
        TControl* C = GetCaptureControl();
        if (C && C->Parent() == this && !dynamic_cast<TWinControl*>(C)) Target = C;
    } else {
        Target = ControlAtPos(TPoint(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)), false);
    }
    if (!Target) return false;
    const int X = GET_X_LPARAM(Message.LParam) - Target->Left();
    const int Y = GET_Y_LPARAM(Message.LParam) - Target->Top();
    Message.Result = Target->Perform(Message.Msg, Message.WParam, MAKELPARAM(WORD(X), WORD(Y)));
    return true;
}

void TWinControl::WndProc(TMessage& Message) {
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST && Message.Msg != WM_MOUSEWHEEL &&
        Message.Msg != WM_MOUSEHWHEEL) {
        if (Message.Msg == WM_MOUSEMOVE && FHandle) {
            TRACKMOUSEEVENT T;
            T.dwFlags = TME_LEAVE;
            T.hwndTrack = FHandle;
            TrackMouseEvent(&T);
        }
        if (IsControlMouseMsg(Message)) {
            // A right button released over a graphic child still asks for a context menu, which
            // this window hands to the child under the pointer.
            if (Message.Msg == WM_RBUTTONUP && Message.Result == 0 && FHandle)
                DefWindowProcW(FHandle, Message.Msg, Message.WParam, Message.LParam);
            return;
        }
    }
    TControl::WndProc(Message);
}

void TWinControl::DefaultHandler(TMessage& Message) {
    if (!FHandle) {
        TControl::DefaultHandler(Message);
        return;
    }
    Message.Result = CallWindowProcW(FDefWndProc, FHandle, Message.Msg, Message.WParam, Message.LParam);
}
