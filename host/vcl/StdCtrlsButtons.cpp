// Push buttons, check boxes and radio buttons. The press itself (left button or space bar) and
// the BM_ messages are handled where the platform's button would see them: in DefaultHandler,
// after the control's own handlers and events.
#include <functional>
#include "host/vcl/StdCtrlsInternal.h"
#include "host/win/ThemedParts.h"

namespace {
constexpr int CheckSize = 13;   // the check box and radio circle
constexpr int CheckGap = 4;     // between them and the caption

// The themed state of a check box or radio button of the classic DFCS_ state.
int ThemedCheckState(UINT State, bool Hot) {
    const int Group = (State & DFCS_BUTTON3STATE) ? 8 : (State & DFCS_CHECKED) ? 4 : 0;   // mixed, checked, unchecked
    const int Look = (State & DFCS_INACTIVE) ? 4 : (State & DFCS_PUSHED) ? 3 : Hot ? 2 : 1;
    return Group + Look;
}

// A check box or radio button: the mark at one side, the caption at the other.
void DrawCheckLike(HWND Wnd, HDC DC, const TRect& Client, bool LeftText, UINT State, bool Hot,
                   const std::function<TRect(TRect, UINT)>& Caption, bool Focused) {
    const int Y = Client.Top + (Client.Height() - CheckSize) / 2;
    const int X = LeftText ? Client.Right - CheckSize : Client.Left;
    RECT Box = Bounds(X, Y, CheckSize, CheckSize);
    const bool Radio = (State & 0xFF) == DFCS_BUTTONRADIO;
    if (!DrawThemedPart(Wnd, DC, u"BUTTON", Radio ? BP_RADIOBUTTON : BP_CHECKBOX, ThemedCheckState(State, Hot), Box))
        DrawFrameControl(DC, &Box, DFC_BUTTON, State);
    const TRect Text = LeftText ? TRect(Client.Left, Client.Top, X - CheckGap, Client.Bottom)
                                : TRect(X + CheckSize + CheckGap, Client.Top, Client.Right, Client.Bottom);
    Caption(Text, DT_VCENTER | (LeftText ? DT_RIGHT : DT_LEFT));
    if (!Focused) return;
    // The focus rectangle goes round the caption.
    const TRect Size = Caption(Text, DT_CALCRECT | DT_LEFT);
    const int W = std::min(Size.Width(), Text.Width());
    const int H = Size.Height();
    const int Top = Client.Top + (Client.Height() - H) / 2;
    RECT F = LeftText ? TRect(Text.Right - W, Top, Text.Right, Top + H) : TRect(Text.Left, Top, Text.Left + W, Top + H);
    InflateRect(F, 1, 1);
    DrawFocusRect(DC, &F);
}
}  // namespace

// ---- TButtonControl

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
    // Clicks come from the press itself (released over the control), not from the mouse events.
    FControlStyle = TControlStyle{csSetCaption, csDoubleClicks};
    FTabStop = true;
}

TButtonControl::~TButtonControl() = default;

void TButtonControl::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    Params.Style |= ButtonStyle();
    if (FWordWrap) Params.Style |= BS_MULTILINE;
}

void TButtonControl::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    UpdateStyle();
}

void TButtonControl::UpdateStyle() {
    if (FHandle) {
        const DWORD Old = DWORD(GetWindowLongPtrW(FHandle, GWL_STYLE));
        const DWORD New = (Old & ~(BS_TYPEMASK | BS_LEFTTEXT | BS_MULTILINE)) | ButtonStyle() | (FWordWrap ? BS_MULTILINE : 0);
        if (New != Old) SetWindowLongPtrW(FHandle, GWL_STYLE, LONG_PTR(New));
    }
    Invalidate();
}

void TButtonControl::SetPushedByMouse(bool Value) {
    if (FPushedByMouse == Value) return;
    FPushedByMouse = Value;
    Invalidate();
}

void TButtonControl::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_SETFOCUS: case WM_KILLFOCUS: case WM_ENABLE:
            Invalidate();   // the focus rectangle, the greyed caption
            break;
        case CM_MOUSEENTER: case CM_MOUSELEAVE:
            if (ThemedControls()) Invalidate();   // the themed look shows where the mouse is
            break;
        default: break;
    }
    TWinControl::DispatchMessage(Message);
}

void TButtonControl::DefaultHandler(TMessage& Message) {
    const bool Enabled = FHandle && IsWindowEnabled(FHandle);
    switch (Message.Msg) {
        case WM_GETDLGCODE: Message.Result = DialogCode(); return;
        case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
            if (!Enabled) break;
            if (!Focused() && CanFocus()) SetFocus();
            if (!FHandle) return;
            FTracking = true;
            SetCapture(FHandle);
            SetPushedByMouse(true);
            return;
        case WM_MOUSEMOVE:
            if (FTracking) SetPushedByMouse(ClientRect().Contains(TPoint(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam))));
            break;
        case WM_LBUTTONUP: {
            if (!FTracking) break;
            FTracking = false;
            const bool Pressed = FPushedByMouse;
            SetPushedByMouse(false);
            if (GetCapture() == FHandle) ReleaseCapture();
            if (Pressed) ButtonPressed();
            return;
        }
        case WM_CAPTURECHANGED:
            if (FTracking && reinterpret_cast<HWND>(Message.LParam) != FHandle) {
                FTracking = false;
                SetPushedByMouse(false);
            }
            break;
        case WM_KEYDOWN:
            if (Message.WParam == VK_SPACE && Enabled && !FPushedByKey) {
                FPushedByKey = true;
                Invalidate();
            }
            return;
        case WM_KEYUP:
            if (Message.WParam == VK_SPACE && FPushedByKey) {
                FPushedByKey = false;
                Invalidate();
                ButtonPressed();
            }
            return;
        case WM_KILLFOCUS:
            FPushedByKey = false;
            break;
        case BM_GETCHECK: Message.Result = GetCheckState(); return;
        case BM_SETCHECK:
            SetCheckState(LRESULT(Message.WParam));
            Invalidate();
            return;
        case BM_GETSTATE:
            Message.Result = GetCheckState() | (Pushed() ? BST_PUSHED : 0) | (Focused() ? BST_FOCUS : 0);
            return;
        case BM_SETSTATE: SetPushedByMouse(Message.WParam != 0); return;
        case BM_SETSTYLE:
            if (FHandle) {
                const DWORD S = DWORD(GetWindowLongPtrW(FHandle, GWL_STYLE));
                SetWindowLongPtrW(FHandle, GWL_STYLE, LONG_PTR((S & ~BS_TYPEMASK) | (DWORD(Message.WParam) & BS_TYPEMASK)));
                if (Message.LParam) Invalidate();
            }
            return;
        case BM_CLICK:
            if (Enabled) ButtonPressed();
            return;
        default: break;
    }
    TWinControl::DefaultHandler(Message);
}

void TButtonControl::PaintWindow(HDC DC) { DrawButton(DC, ClientRect()); }

TRect TButtonControl::DrawCaption(HDC DC, TRect Rect, UINT Flags) {
    const String Caption = GetText();
    const int Saved = SaveDC(DC);
    SelectObject(DC, FFont->Handle());
    SetBkMode(DC, TRANSPARENT);
    Flags |= FWordWrap ? DT_WORDBREAK : DT_SINGLELINE;
    RECT R = Rect;
    if (!(Flags & DT_CALCRECT) && !Enabled()) {
        OffsetRect(R, 1, 1);
        SetTextColor(DC, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawText(DC, Caption.c_str(), -1, &R, Flags);
        OffsetRect(R, -1, -1);
        SetTextColor(DC, GetSysColor(COLOR_BTNSHADOW));
    } else {
        SetTextColor(DC, COLORREF(ColorToRGB(FFont->Color())));
    }
    DrawText(DC, Caption.c_str(), -1, &R, Flags);
    RestoreDC(DC, Saved);
    return R;
}

// ---- TButton

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
    FWidth = 75;
    FHeight = 25;
    FParentColor = false;
    SetColor(clBtnFace);
}

TButton::~TButton() = default;

void TButton::CreateWnd() {
    TButtonControl::CreateWnd();
    FActive = FDefault;
    SetButtonStyle(FActive);
}

DWORD TButton::ButtonStyle() const { return FActive ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }

LRESULT TButton::DialogCode() const { return DLGC_BUTTON | (FActive ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON); }

void TButton::SetButtonStyle(bool ADefault) {
    if (!FHandle) return;
    const bool IsDefault = (GetWindowLongPtrW(FHandle, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    if (IsDefault != ADefault) SendMessageW(FHandle, BM_SETSTYLE, ADefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::SetDefault(bool Value) {
    FDefault = Value;
    if (!FHandle) return;
    if (TCustomForm* Form = GetParentForm(this))
        Form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Form->ActiveControl()));
}

void TButton::Click() {
    if (TCustomForm* Form = GetParentForm(this)) Form->SetModalResult(FModalResult);
    TButtonControl::Click();
}

void TButton::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case CM_DIALOGKEY: {
            const bool Return = Message.WParam == VK_RETURN && FActive;
            const bool Escape = Message.WParam == VK_ESCAPE && FCancel;
            if ((Return || Escape) && KeyDataToShiftState(Message.LParam).Empty() && CanFocus()) {
                Click();
                Message.Result = 1;
                return;
            }
            break;
        }
        case CM_DIALOGCHAR:
            if (IsAccel(WORD(Message.WParam), GetText()) && CanFocus()) {
                Click();
                Message.Result = 1;
                return;
            }
            break;
        case CM_FOCUSCHANGED: {
            auto* Sender = reinterpret_cast<TWinControl*>(Message.LParam);
            FActive = dynamic_cast<TButton*>(Sender) ? Sender == this : FDefault;
            SetButtonStyle(FActive);
            break;
        }
        default: break;
    }
    TButtonControl::DispatchMessage(Message);
}

void TButton::DrawButton(HDC DC, const TRect& Client) {
    RECT R = Client;
    const bool IsDefault = FHandle && (GetWindowLongPtrW(FHandle, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    if (ThemedControls()) {
        // The style's button over what the parent shows there (its corners may be round).
        FillRect(DC, &R, GetSysColorBrush(COLOR_BTNFACE));
        const int State = !Enabled() ? PBS_DISABLED : Pushed() ? PBS_PRESSED : MouseInClient() ? PBS_HOT
                          : (IsDefault || Focused()) ? PBS_DEFAULTED : PBS_NORMAL;
        DrawParentUnderThemedPart(FHandle, DC, u"BUTTON", BP_PUSHBUTTON, State, R);
        if (DrawThemedPart(FHandle, DC, u"BUTTON", BP_PUSHBUTTON, State, R)) {
            DrawCaption(DC, Client, DT_CENTER | DT_VCENTER);
            if (Focused()) {
                RECT F = R;
                InflateRect(F, -3, -3);
                DrawFocusRect(DC, &F);
            }
            return;
        }
    }
    if (IsDefault || Focused()) {
        // The button Return would click has a dark frame round it.
        FrameRect(DC, &R, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(R, -1, -1);
    }
    UINT State = DFCS_BUTTONPUSH;
    if (Pushed()) State |= DFCS_PUSHED;
    if (!Enabled()) State |= DFCS_INACTIVE;
    DrawFrameControl(DC, &R, DFC_BUTTON, State);
    TRect Text = R;
    if (Pushed()) OffsetRect(Text, 1, 1);
    DrawCaption(DC, Text, DT_CENTER | DT_VCENTER);
    if (Focused()) {
        RECT F = R;
        InflateRect(F, -3, -3);
        DrawFocusRect(DC, &F);
    }
}

// ---- TCustomCheckBox

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
    FWidth = 97;
    FHeight = 17;
}

TCustomCheckBox::~TCustomCheckBox() = default;

DWORD TCustomCheckBox::ButtonStyle() const { return BS_3STATE | (FAlignment == taLeftJustify ? BS_LEFTTEXT : 0); }

void TCustomCheckBox::SetAlignment(TAlignment Value) {
    if (Value == taCenter || FAlignment == Value) return;
    FAlignment = Value;
    UpdateStyle();
}

void TCustomCheckBox::SetState(TCheckBoxState Value) {
    if (FState == Value) return;
    FState = Value;
    Invalidate();
    if (!ClicksDisabled()) Click();
}

void TCustomCheckBox::SetCheckState(LRESULT Value) {
    FState = Value == BST_CHECKED ? cbChecked : Value == BST_INDETERMINATE ? cbGrayed : cbUnchecked;
}

void TCustomCheckBox::Toggle() {
    switch (FState) {
        case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
        case cbChecked: SetState(cbUnchecked); break;
        case cbGrayed: SetState(cbChecked); break;
    }
}

void TCustomCheckBox::DispatchMessage(TMessage& Message) {
    if (Message.Msg == CM_DIALOGCHAR && IsAccel(WORD(Message.WParam), GetText()) && CanFocus()) {
        SetFocus();
        if (Focused()) Toggle();
        Message.Result = 1;
        return;
    }
    TButtonControl::DispatchMessage(Message);
}

void TCustomCheckBox::DrawButton(HDC DC, const TRect& Client) {
    UINT State = DFCS_BUTTONCHECK;
    if (FState == cbChecked) State |= DFCS_CHECKED;
    if (FState == cbGrayed) State |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (Pushed()) State |= DFCS_PUSHED;
    if (!Enabled()) State |= DFCS_INACTIVE;
    DrawCheckLike(FHandle, DC, Client, FAlignment == taLeftJustify, State, MouseInClient(),
                  [this, DC](TRect R, UINT Flags) { return DrawCaption(DC, R, Flags); }, Focused());
}

// ---- TRadioButton

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
    FWidth = 113;
    FHeight = 17;
}

TRadioButton::~TRadioButton() = default;

DWORD TRadioButton::ButtonStyle() const { return BS_RADIOBUTTON | (FAlignment == taLeftJustify ? BS_LEFTTEXT : 0); }

void TRadioButton::SetAlignment(TAlignment Value) {
    if (Value == taCenter || FAlignment == Value) return;
    FAlignment = Value;
    UpdateStyle();
}

void TRadioButton::SetChecked(bool Value) {
    if (FChecked == Value) return;
    FChecked = Value;
    SetTabStop(Value);
    Invalidate();
    if (!Value) return;
    // The others beside it go off.
    if (FParent)
        for (int I = 0; I < FParent->ControlCount(); ++I)
            if (auto* Sibling = dynamic_cast<TRadioButton*>(FParent->Controls(I)); Sibling && Sibling != this)
                Sibling->SetChecked(false);
    if (!ClicksDisabled()) Click();
}

void TRadioButton::DispatchMessage(TMessage& Message) {
    if (Message.Msg == CM_DIALOGCHAR && IsAccel(WORD(Message.WParam), GetText()) && CanFocus()) {
        SetFocus();
        Message.Result = 1;
        return;
    }
    TButtonControl::DispatchMessage(Message);
}

void TRadioButton::DefaultHandler(TMessage& Message) {
    // Focus arriving by the keyboard (arrows, Tab, an accelerator) checks the button.
    if (Message.Msg == WM_SETFOCUS && !FChecked && GetKeyState(VK_LBUTTON) >= 0) SetChecked(true);
    TButtonControl::DefaultHandler(Message);
}

void TRadioButton::DrawButton(HDC DC, const TRect& Client) {
    UINT State = DFCS_BUTTONRADIO;
    if (FChecked) State |= DFCS_CHECKED;
    if (Pushed()) State |= DFCS_PUSHED;
    if (!Enabled()) State |= DFCS_INACTIVE;
    DrawCheckLike(FHandle, DC, Client, FAlignment == taLeftJustify, State, MouseInClient(),
                  [this, DC](TRect R, UINT Flags) { return DrawCaption(DC, R, Flags); }, Focused());
}
