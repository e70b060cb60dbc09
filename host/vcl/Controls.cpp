// TControl: place, state, text, colour and font with parent inheritance, mouse handling and the
// message dispatch every control shares.
#include "host/vcl/Controls.h"
#include "host/vcl/ActnList.h"
#include "host/vcl/Forms.h"
#include "host/vcl/Menus.h"

namespace {
TControl* CaptureControl = nullptr;   // a graphic control holding its parent's mouse capture
}

TControl* GetCaptureControl() {
    HWND C = GetCapture();
    if (!C) return nullptr;
    if (CaptureControl && CaptureControl->Parent() && CaptureControl->Parent()->HandleAllocated() &&
        CaptureControl->Parent()->Handle() == C)
        return CaptureControl;
    return FindControl(C);
}

void SetCaptureControl(TControl* Control) {
    ReleaseCapture();
    CaptureControl = nullptr;
    if (!Control) return;
    TWinControl* W = dynamic_cast<TWinControl*>(Control);
    if (!W) {
        if (!Control->Parent()) return;
        CaptureControl = Control;
        W = Control->Parent();
    }
    SetCapture(W->Handle());
}

void ForgetCaptureControl(TControl* Control) {
    if (CaptureControl == Control) CaptureControl = nullptr;
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
    FFont->OnChange = [this](TObject* S) { FontChangedHandler(S); };
    WindowProc = [this](TMessage& M) { WndProc(M); };
}

TControl::~TControl() {
    if (Application) Application->ControlDestroyed(this);
    ForgetCaptureControl(this);
    if (FParent) FParent->RemoveControl(this);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParent(TWinControl* AParent) {
    if (FParent == AParent) return;
    if (AParent == this) throw EInvalidOperation(u"A control cannot have itself as its parent");
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    InvalidateControl(Visible(), false);
    const bool Sized = AWidth != FWidth || AHeight != FHeight;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    UpdateAnchorRules();
    Invalidate();
    RequestAlign();
    if (Sized) Resize();
}

TRect TControl::ClientRect() const { return TRect(0, 0, FWidth, FHeight); }

void TControl::SetClientWidth(int Value) { SetWidth(FWidth - ClientWidth() + Value); }
void TControl::SetClientHeight(int Value) { SetHeight(FHeight - ClientHeight() + Value); }

TPoint TControl::ClientOrigin() const {
    if (!FParent) return TPoint(FLeft, FTop);
    const TPoint P = FParent->ClientOrigin();
    return TPoint(P.X + FLeft, P.Y + FTop);
}

TPoint TControl::ClientToScreen(const TPoint& P) const {
    const TPoint O = ClientOrigin();
    return TPoint(P.X + O.X, P.Y + O.Y);
}

TPoint TControl::ScreenToClient(const TPoint& P) const {
    const TPoint O = ClientOrigin();
    return TPoint(P.X - O.X, P.Y - O.Y);
}

TPoint TControl::ClientToParent(const TPoint& P, TWinControl* AParent) const {
    if (!AParent) AParent = FParent;
    if (!AParent) throw EInvalidOperation(u"Control '%s' has no parent window", {Name()});
    TPoint R(P.X, P.Y);
    const TControl* C = this;
    while (C && C != AParent) {
        R.X += C->FLeft;
        R.Y += C->FTop;
        C = C->FParent;
    }
    if (!C) throw EInvalidOperation(u"Control '%s' has no parent window", {Name()});
    return R;
}

void TControl::SetAlign(TAlign Value) {
    if (FAlign == Value) return;
    const TAlign Old = FAlign;
    FAlign = Value;
    FAnchors = TAnchors{akLeft, akTop};
    if (Old == alNone || Value != alNone) RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
    if (FAnchors == Value) return;
    FAnchors = Value;
    UpdateAnchorRules();
}

void TControl::BringToFront() {
    if (!FParent) return;
    auto& L = FParent->FControls;
    L.erase(std::remove(L.begin(), L.end(), this), L.end());
    L.push_back(this);
    if (auto* W = dynamic_cast<TWinControl*>(this); W && W->HandleAllocated())
        SetWindowPos(W->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    InvalidateControl(Visible(), true);
}

void TControl::SendToBack() {
    if (!FParent) return;
    auto& L = FParent->FControls;
    L.erase(std::remove(L.begin(), L.end(), this), L.end());
    L.insert(L.begin(), this);
    if (auto* W = dynamic_cast<TWinControl*>(this); W && W->HandleAllocated())
        SetWindowPos(W->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    InvalidateControl(Visible(), true);
}

void TControl::SetVisible(bool Value) {
    if (FVisible == Value) return;
    VisibleChanging();
    FVisible = Value;
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
    RequestAlign();
}

void TControl::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

bool TControl::IsVisibleOnScreen() const { return FVisible && FParent && FParent->IsVisibleOnScreen(); }

void TControl::SetText(const String& Value) {
    if (GetText() == Value) return;
    SetTextValue(Value);
    Perform(CM_TEXTCHANGED, 0, 0);
}

String TControl::GetText() const { return FText; }
void TControl::SetTextValue(const String& Value) { FText = Value; }

void TControl::SetColor(TColor Value) {
    if (FColor == Value) {
        FParentColor = false;
        return;
    }
    FColor = Value;
    FParentColor = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
    if (FParentColor == Value) return;
    FParentColor = Value;
    if (FParent && Value) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
    if (FParentFont == Value) return;
    FParentFont = Value;
    if (FParent && Value) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetShowHint(bool Value) {
    FShowHint = Value;
    FParentShowHint = false;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value) {
    if (FParentShowHint == Value) return;
    FParentShowHint = Value;
    if (FParent && Value) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::FontChangedHandler(TObject*) {
    FParentFont = false;
    FontChanged();
}

void TControl::FontChanged() { Perform(CM_FONTCHANGED, 0, 0); }

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    TMessage M;
    M.Msg = Msg;
    M.WParam = WParam;
    M.LParam = LParam;
    if (WindowProc) WindowProc(M);
    else WndProc(M);
    return M.Result;
}

void TControl::Invalidate() { InvalidateControl(Visible(), FControlStyle.Contains(csOpaque)); }

void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
    if (!IsVisible || !FParent || !FParent->HandleAllocated()) return;
    RECT R = BoundsRect();
    InvalidateRect(FParent->Handle(), &R, !IsOpaque);
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::Click() {
    if (OnClick) OnClick(this);
    else if (FActionLink && !ComponentState().Contains(csDesigning)) FActionLink->Execute(this);
}

TBasicAction* TControl::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TControl::SetAction(TBasicAction* Value) {
    if (!Value) {
        FActionLink.reset();
        return;
    }
    if (!FActionLink) FActionLink = CreateActionLink();
    FActionLink->SetAction(Value);
    ActionChange(Value, Value->ComponentState().Contains(csLoading));
    Value->FreeNotification(this);
}

std::unique_ptr<TControlActionLink> TControl::CreateActionLink() { return std::make_unique<TControlActionLink>(this); }

void TControl::ActionChange(TBasicAction* Sender, bool CheckDefaults) {
    auto* A = dynamic_cast<TCustomAction*>(Sender);
    if (!A) return;
    if (!CheckDefaults || Caption().empty() || Caption() == Name()) SetCaption(A->Caption());
    if (!CheckDefaults || Enabled()) SetEnabled(A->Enabled());
    if (!CheckDefaults || Hint().empty()) SetHint(A->Hint());
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && FActionLink && AComponent == FActionLink->Action()) SetAction(nullptr);
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
    if (FPopupMenu == Value) return;
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (Value) Value->FreeNotification(this);
}

void TControl::DoContextPopup(const TPoint& MousePos, bool& Handled) {
    if (OnContextPopup) OnContextPopup(this, MousePos, Handled);
}

// A context-menu request: lParam is the pointer's screen position, or (-1, -1) from the keyboard.
// A graphic child under the pointer is asked first; a control without a menu passes the request
// on to its parent window.
void TControl::HandleContextMenu(TMessage& Message) {
    if (Message.Result != 0 || FComponentState.Contains(csDesigning)) return;
    TPoint At(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
    const bool FromKeyboard = At.X == -1 && At.Y == -1;
    if (auto* Self = dynamic_cast<TWinControl*>(this); Self && !FromKeyboard) {
        if (TControl* Child = Self->ControlAtPos(ScreenToClient(At), false)) {
            Message.Result = Child->Perform(WM_CONTEXTMENU, 0, Message.LParam);
            if (Message.Result != 0) return;
        }
    }
    bool Handled = false;
    DoContextPopup(FromKeyboard ? TPoint(-1, -1) : ScreenToClient(At), Handled);
    if (Handled) {
        Message.Result = 1;
        return;
    }
    if (TPopupMenu* Menu = GetPopupMenu()) {
        if (GetCaptureControl()) SetCaptureControl(nullptr);
        Menu->SetPopupComponent(this);
        if (FromKeyboard) At = ClientToScreen(TPoint(0, 0));
        Menu->Popup(At.X, At.Y);
        Message.Result = 1;
        return;
    }
    DefaultHandler(Message);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

void TControl::Changed() { Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this)); }

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    bool Handled = false;
    if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, Handled);
    return Handled;
}

void TControl::MouseEnter() {
    if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::MouseLeave() {
    if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::RequestAlign() {
    if (FParent) FParent->AlignControls(this);
}

void TControl::UpdateAnchorRules() {
    if (!FParent) return;
    const TRect PC = FParent->ClientRect();
    FAnchorOrigin = TPoint(PC.Width(), PC.Height());
    FAnchorRules = TRect(FLeft, FTop, PC.Width() - (FLeft + FWidth), PC.Height() - (FTop + FHeight));
}

void TControl::WndProc(TMessage& Message) {
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) {
        if (!FControlStyle.Contains(csDoubleClicks) &&
            (Message.Msg == WM_LBUTTONDBLCLK || Message.Msg == WM_RBUTTONDBLCLK || Message.Msg == WM_MBUTTONDBLCLK))
            Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        switch (Message.Msg) {
            case WM_MOUSEMOVE:
                if (Application) {
                    Application->SetMouseControl(this);
                    Application->HintMouseMessage(this, Message);
                }
                break;
            case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: FControlState.Include(csLButtonDown); break;
            case WM_LBUTTONUP: FControlState.Exclude(csLButtonDown); break;
            default: break;
        }
    }
    DispatchMessage(Message);
}

void TControl::HandleMouse(TMessage& Message) {
    const TWMMouse M{Message};
    TShiftState Shift = KeysToShiftState(M.Keys());
    auto Capture = [this](bool On) {
        if (!FControlStyle.Contains(csCaptureMouse)) return;
        if (On) SetCaptureControl(this);
        else if (GetCaptureControl() == this) SetCaptureControl(nullptr);
    };
    switch (Message.Msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            Capture(true);
            if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
            if (Message.Msg == WM_LBUTTONDBLCLK) {
                Shift.Include(ssDouble);
                if (FControlStyle.Contains(csClickEvents)) DblClick();
            }
            if (!FControlStyle.Contains(csNoStdEvents)) MouseDown(mbLeft, Shift, M.XPos(), M.YPos());
            break;
        case WM_LBUTTONUP: {
            Capture(false);
            const bool Clicked = FControlState.Contains(csClicked);
            FControlState.Exclude(csClicked);
            if (Clicked && ClientRect().Contains(M.Pos())) Click();
            if (!FControlStyle.Contains(csNoStdEvents)) MouseUp(mbLeft, Shift, M.XPos(), M.YPos());
            break;
        }
        case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
            if (Message.Msg == WM_RBUTTONDBLCLK) Shift.Include(ssDouble);
            if (!FControlStyle.Contains(csNoStdEvents)) MouseDown(mbRight, Shift, M.XPos(), M.YPos());
            break;
        case WM_RBUTTONUP:
            if (!FControlStyle.Contains(csNoStdEvents)) MouseUp(mbRight, Shift, M.XPos(), M.YPos());
            break;
        case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK:
            if (Message.Msg == WM_MBUTTONDBLCLK) Shift.Include(ssDouble);
            if (!FControlStyle.Contains(csNoStdEvents)) MouseDown(mbMiddle, Shift, M.XPos(), M.YPos());
            break;
        case WM_MBUTTONUP:
            if (!FControlStyle.Contains(csNoStdEvents)) MouseUp(mbMiddle, Shift, M.XPos(), M.YPos());
            break;
        case WM_MOUSEMOVE:
            if (!FControlStyle.Contains(csNoStdEvents)) MouseMove(Shift, M.XPos(), M.YPos());
            break;
        default: break;
    }
}

void TControl::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
        case WM_RBUTTONUP: case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_MBUTTONUP: case WM_MOUSEMOVE:
            DefaultHandler(Message);
            HandleMouse(Message);
            return;
        case CM_MOUSEWHEEL: {
            const TPoint P(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
            TShiftState Shift = KeysToShiftState(LOWORD(Message.WParam));
            Message.Result = DoMouseWheel(Shift, GET_WHEEL_DELTA_WPARAM(Message.WParam), P) ? 1 : 0;
            return;
        }
        case CM_MOUSEENTER:
            if (Message.LParam == 0) {
                FMouseInClient = true;
                MouseEnter();
                if (FParent) FParent->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(this));
            }
            return;
        case CM_MOUSELEAVE:
            if (Message.LParam == 0) {
                FMouseInClient = false;
                MouseLeave();
                if (FParent) FParent->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(this));
            }
            return;
        case CM_VISIBLECHANGED: InvalidateControl(true, FVisible && FControlStyle.Contains(csOpaque)); return;
        case CM_ENABLEDCHANGED: Invalidate(); return;
        case CM_FONTCHANGED: Invalidate(); return;
        case CM_COLORCHANGED: Invalidate(); return;
        case CM_TEXTCHANGED: return;
        case CM_PARENTCOLORCHANGED:
            if (FParentColor && FParent) {
                SetColor(Message.WParam ? TColor(Message.LParam) : FParent->Color());
                FParentColor = true;
            }
            return;
        case CM_PARENTFONTCHANGED:
            if (FParentFont && FParent) {
                FFont->Assign(FParent->Font());   // the change notification clears FParentFont: set it back
                FParentFont = true;
            }
            return;
        case CM_PARENTSHOWHINTCHANGED:
            if (FParentShowHint && FParent) {
                FShowHint = FParent->ShowHint();
                FParentShowHint = true;
            }
            return;
        case CM_HITTEST: Message.Result = HTCLIENT; return;
        case WM_CONTEXTMENU: HandleContextMenu(Message); return;
        case WM_CANCELMODE:
            if (GetCaptureControl() == this) SetCaptureControl(nullptr);
            return;
        case WM_SETTEXT:
            SetTextValue(Message.LParam ? String(reinterpret_cast<LPCWSTR>(Message.LParam)) : String());
            Message.Result = TRUE;
            return;
        case WM_GETTEXTLENGTH: Message.Result = LRESULT(GetText().size()); return;
        default: DefaultHandler(Message); return;
    }
}

void TControl::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
        case WM_GETTEXT: {
            auto* Buffer = reinterpret_cast<LPWSTR>(Message.LParam);
            const int Max = int(Message.WParam);
            if (!Buffer || Max <= 0) return;
            const String T = GetText();
            const int N = std::min<int>(int(T.size()), Max - 1);
            std::copy(T.begin(), T.begin() + N, Buffer);
            Buffer[N] = 0;
            Message.Result = N;
            return;
        }
        default: return;
    }
}

// ---- shift states

TShiftState KeysToShiftState(WPARAM Keys) {
    TShiftState S;
    if (Keys & MK_SHIFT) S.Include(ssShift);
    if (Keys & MK_CONTROL) S.Include(ssCtrl);
    if (Keys & MK_LBUTTON) S.Include(ssLeft);
    if (Keys & MK_RBUTTON) S.Include(ssRight);
    if (Keys & MK_MBUTTON) S.Include(ssMiddle);
    if (GetKeyState(VK_MENU) < 0) S.Include(ssAlt);
    return S;
}

TShiftState KeyDataToShiftState(LPARAM KeyData) {
    TShiftState S;
    if (GetKeyState(VK_SHIFT) < 0) S.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) S.Include(ssCtrl);
    if (KeyData & (LPARAM(1) << 29)) S.Include(ssAlt);
    return S;
}

TShiftState KeyboardStateToShiftState() {
    TShiftState S;
    if (GetKeyState(VK_SHIFT) < 0) S.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) S.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) S.Include(ssAlt);
    if (GetKeyState(VK_LBUTTON) < 0) S.Include(ssLeft);
    if (GetKeyState(VK_RBUTTON) < 0) S.Include(ssRight);
    if (GetKeyState(VK_MBUTTON) < 0) S.Include(ssMiddle);
    return S;
}
