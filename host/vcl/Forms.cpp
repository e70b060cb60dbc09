// TCustomForm: a top-level window with caption and borders, its position, showing (also modally),
// activation and focus of its controls, and the close protocol.
#include "host/vcl/Forms.h"

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
    FVisible = false;
    FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    FParentColor = false;
    FParentFont = false;
    FColor = clBtnFace;
    FBrush->SetColor(FColor);
    FWidth = 320;
    FHeight = 240;
    if (Screen) Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
    DoDestroy();
    if (Screen) Screen->RemoveForm(this);
    if (Application && Application->FMainForm == this) Application->FMainForm = nullptr;
}

void TCustomForm::AfterConstruction() {
    if (FCreated) return;
    FCreated = true;
    DoCreate();
}

void TCustomForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

void TCustomForm::DoDestroy() {
    if (OnDestroy) OnDestroy(this);
}

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& Action) {
    if (OnClose) OnClose(this, Action);
}

void TCustomForm::Activate() {
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
    if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::CreateParams(TCreateParams& P) {
    TWinControl::CreateParams(P);
    P.Style &= ~(WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP);
    P.Style |= WS_CLIPCHILDREN;
    P.ExStyle = 0;
    switch (FBorderStyle) {
        case bsNone: P.Style |= WS_POPUP; break;
        case bsSingle: case bsToolWindow: P.Style |= WS_CAPTION | WS_BORDER; break;
        case bsSizeable: case bsSizeToolWin: P.Style |= WS_CAPTION | WS_THICKFRAME; break;
        case bsDialog:
            P.Style |= WS_POPUP | WS_CAPTION;
            P.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
            break;
    }
    if (FBorderStyle != bsNone && FBorderIcons.Contains(biSystemMenu)) {
        P.Style |= WS_SYSMENU;
        if (FBorderStyle == bsSingle || FBorderStyle == bsSizeable) {
            if (FBorderIcons.Contains(biMinimize)) P.Style |= WS_MINIMIZEBOX;
            if (FBorderIcons.Contains(biMaximize)) P.Style |= WS_MAXIMIZEBOX;
        }
    }
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) P.ExStyle |= WS_EX_TOOLWINDOW;
    if (FFormStyle == fsStayOnTop) P.ExStyle |= WS_EX_TOPMOST;
    if (FAlphaBlend) P.ExStyle |= WS_EX_LAYERED;
    P.WndParent = nullptr;
    if (Application && Application->MainForm() && Application->MainForm() != this &&
        Application->MainForm()->HandleAllocated())
        P.WndParent = Application->MainForm()->FHandle;
    P.WindowClassStyle = CS_DBLCLKS;
}

void TCustomForm::CreateWnd() {
    TWinControl::CreateWnd();
    if (FAlphaBlend) SetLayeredWindowAttributes(FHandle, 0, FAlphaBlendValue, LWA_ALPHA);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
    if (FBorderIcons == Value) return;
    FBorderIcons = Value;
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
    if (FFormStyle == Value) return;
    FFormStyle = Value;
    if (FHandle)
        SetWindowPos(FHandle, Value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetWindowState(TWindowState Value) {
    if (FWindowState == Value) return;
    FWindowState = Value;
    if (FHandle && FShowing)
        ShowWindow(FHandle, Value == wsMaximized ? SW_SHOWMAXIMIZED : Value == wsMinimized ? SW_MINIMIZE : SW_RESTORE);
}

void TCustomForm::SetAlphaBlend(bool Value) {
    if (FAlphaBlend == Value) return;
    FAlphaBlend = Value;
    if (!FHandle) return;
    const DWORD Ex = DWORD(GetWindowLongPtrW(FHandle, GWL_EXSTYLE));
    SetWindowLongPtrW(FHandle, GWL_EXSTYLE, Value ? (Ex | WS_EX_LAYERED) : (Ex & ~WS_EX_LAYERED));
    if (Value) SetLayeredWindowAttributes(FHandle, 0, FAlphaBlendValue, LWA_ALPHA);
}

void TCustomForm::SetAlphaBlendValue(Byte Value) {
    FAlphaBlendValue = Value;
    if (FHandle && FAlphaBlend) SetLayeredWindowAttributes(FHandle, 0, Value, LWA_ALPHA);
}

void TCustomForm::ApplyPosition() {
    if (FPositioned) return;
    FPositioned = true;
    TRect Area;
    switch (FPosition) {
        case poScreenCenter: case poDesktopCenter: Area = Screen->WorkAreaRect(); break;
        case poMainFormCenter:
            if (Application->MainForm() && Application->MainForm() != this) Area = Application->MainForm()->BoundsRect();
            else Area = Screen->WorkAreaRect();
            break;
        case poOwnerFormCenter:
            if (auto* O = dynamic_cast<TCustomForm*>(Owner()); O && O != this) Area = O->BoundsRect();
            else Area = Screen->WorkAreaRect();
            break;
        default: return;
    }
    SetBounds(Area.Left + (Area.Width() - FWidth) / 2, Area.Top + (Area.Height() - FHeight) / 2, FWidth, FHeight);
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
    if (FActiveControl == Control) return;
    if (Control && (Control == this || GetParentForm(Control) != this || !Control->CanFocus()))
        throw EInvalidOperation(u"Cannot focus a disabled or invisible window");
    FActiveControl = Control;
    if (FActive) SetWindowFocus();
}

void TCustomForm::SetWindowFocus() {
    HWND Target = (FActiveControl && FActiveControl->CanFocus()) ? FActiveControl->Handle() : Handle();
    if (Target && GetFocus() != Target) ::SetFocus(Target);
}

void TCustomForm::SetFocus() {
    if (!FActive) {
        if (!(FVisible && FEnabled)) throw EInvalidOperation(u"Cannot focus a disabled or invisible window");
        SetWindowFocus();
    }
}

void TCustomForm::FocusControl(TWinControl* Control) {
    const bool WasActive = FActive;
    SetActiveControl(Control);
    if (!WasActive) SetFocus();
}

bool TCustomForm::SetFocusedControl(TWinControl* Control) {
    if (FFocusedControl == Control && FActiveControl == Control) return true;
    TWinControl* Old = FFocusedControl;
    FFocusedControl = Control;
    if (Control != this) FActiveControl = Control;
    if (Screen) Screen->SetActive(this, Control);
    // OnExit from the old control up to the common container, OnEnter down to the new one.
    for (TWinControl* C = Old; C && C != this && !C->ContainsControl(Control); C = C->Parent())
        C->Perform(CM_EXIT, 0, 0);
    std::vector<TWinControl*> Entering;
    for (TWinControl* C = Control; C && C != this && !(Old && C->ContainsControl(Old)); C = C->Parent())
        Entering.push_back(C);
    for (auto It = Entering.rbegin(); It != Entering.rend(); ++It) (*It)->Perform(CM_ENTER, 0, 0);
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
    return true;
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
    if (Removing && FFocusedControl && Control->ContainsControl(FFocusedControl))
        FFocusedControl = Control->Parent() != this ? Control->Parent() : nullptr;
    if (FActiveControl && Control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
}

bool TCustomForm::CloseQuery() {
    bool CanClose = true;
    if (OnCloseQuery) OnCloseQuery(this, CanClose);
    return CanClose;
}

void TCustomForm::Close() {
    if (FFormState.Contains(fsModal)) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction Action = caHide;
    if (Application && Application->MainForm() == this) Action = caFree;
    DoClose(Action);
    if (Action == caNone) return;
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
    } else if (Action == caHide) {
        Hide();
    } else if (Action == caMinimize) {
        SetWindowState(wsMinimized);
    } else {
        Release();
    }
}

void TCustomForm::CloseModal() {
    TCloseAction Action = caNone;
    if (CloseQuery()) {
        Action = caHide;
        DoClose(Action);
    }
    if (Action == caNone) FModalResult = mrNone;
    else if (Action == caFree) Release();
}

TModalResult TCustomForm::ShowModal() {
    if (FVisible || !FEnabled || FFormState.Contains(fsModal))
        throw EInvalidOperation(u"Cannot make a visible window modal");
    if (HWND C = GetCapture()) SendMessageW(C, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    FFormState.Include(fsModal);
    const HWND WasActive = GetActiveWindow();
    // Every other window of the program waits while this one is open.
    std::vector<HWND> Disabled;
    HandleNeeded();
    EnumWindows([](HWND W, LPARAM P) {
        auto* L = reinterpret_cast<std::vector<HWND>*>(P);
        if (IsWindowVisible(W) && IsWindowEnabled(W)) L->push_back(W);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&Disabled));
    Disabled.erase(std::remove(Disabled.begin(), Disabled.end(), FHandle), Disabled.end());
    for (HWND W : Disabled) EnableWindow(W, FALSE);
    TModalResult Result = mrNone;
    try {
        Show();
        FModalResult = mrNone;
        do {
            try {
                Application->HandleMessage();
            } catch (...) {
                Application->HandleException(this);
            }
            if (Application->Terminated()) FModalResult = mrCancel;
            else if (FModalResult != mrNone) CloseModal();
        } while (FModalResult == mrNone);
        Result = FModalResult;
    } catch (...) {
        for (HWND W : Disabled) if (IsWindow(W)) EnableWindow(W, TRUE);
        FFormState.Exclude(fsModal);
        throw;
    }
    Hide();
    for (HWND W : Disabled)
        if (IsWindow(W)) EnableWindow(W, TRUE);
    if (WasActive && IsWindow(WasActive)) SetActiveWindow(WasActive);
    FFormState.Exclude(fsModal);
    return Result;
}

void TCustomForm::Release() {
    if (FHandle) PostMessageW(FHandle, CM_RELEASE, 0, 0);
    else delete this;
}

void TCustomForm::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case CM_SHOWINGCHANGED:
            if (FShowing) {
                ApplyPosition();
                DoShow();
                FFormState.Include(fsVisible);
                ShowWindow(FHandle, FWindowState == wsMaximized ? SW_SHOWMAXIMIZED
                                    : FWindowState == wsMinimized ? SW_SHOWMINIMIZED : SW_SHOW);
            } else {
                DoHide();
                FFormState.Exclude(fsVisible);
                ShowWindow(FHandle, SW_HIDE);
            }
            return;
        case WM_ACTIVATE:
            if (LOWORD(Message.WParam) != WA_INACTIVE) {
                FActive = true;
                // A form shown without an active control starts at the first control of its tab order.
                if (!FActiveControl && FWindowState != wsMinimized)
                    if (TWinControl* First = FindNextControl(nullptr, true, true, false)) FActiveControl = First;
                if (Screen) Screen->SetActive(this, FActiveControl);
                Activate();
                SetWindowFocus();
            } else {
                FActive = false;
                Deactivate();
            }
            return;
        case WM_SETFOCUS:
            if (FActiveControl && FActiveControl != this && FActiveControl->CanFocus()) {
                ::SetFocus(FActiveControl->Handle());
                return;
            }
            SetFocusedControl(this);
            DefaultHandler(Message);
            return;
        case WM_CLOSE: Close(); return;
        case CM_RELEASE: delete this; return;
        case CM_DIALOGKEY:
            if (GetKeyState(VK_MENU) >= 0) {
                switch (Message.WParam) {
                    case VK_TAB:
                        if (GetKeyState(VK_CONTROL) >= 0) {
                            SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
                            Message.Result = 1;
                            return;
                        }
                        break;
                    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
                        if (FActiveControl && FActiveControl->Parent()) {
                            FActiveControl->Parent()->SelectNext(FActiveControl,
                                                                 Message.WParam == VK_RIGHT || Message.WParam == VK_DOWN, false);
                            Message.Result = 1;
                            return;
                        }
                        break;
                    default: break;
                }
            }
            TWinControl::DispatchMessage(Message);
            return;
        default: TWinControl::DispatchMessage(Message); return;
    }
}
