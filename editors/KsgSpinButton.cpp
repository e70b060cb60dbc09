// The spin button pair: two step buttons that repeat while held (400 ms, then every 100 ms), the
// pair's layout, keys and focus, and the buttons' high-contrast, colour, themed and classic looks.
#include "editors/KsgSpin.h"
#include "drawing/KivXPVS.h"

namespace ksgspin {
std::function<bool()> HighContrastQuery = [] { return false; };

void LoadDefaultGlyph(TBitmap* Glyph, bool Up) {
    Glyph->SetPixelFormat(pf4bit);
    Glyph->SetSize(9, 6);
    TCanvas* C = Glyph->Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(TColor(0x008080));   // olive: red 128, green 128, blue 0
    C->FillRect(TRect(0, 0, 9, 6));
    for (int Row = 1; Row <= 4; ++Row) {
        const int Half = Up ? Row - 1 : 4 - Row;   // 1, 3, 5, 7 pixels wide (up) or 7, 5, 3, 1
        for (int X = 4 - Half; X <= 4 + Half; ++X) C->SetPixels(X, Row, clBlack);
    }
}
}  // namespace ksgspin

namespace {
constexpr UINT RepeatDelay = 400, RepeatInterval = 100;

void FilledTriangle(TCanvas* C, TColor Colour, std::vector<TPoint> Corners) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Colour);
    C->Pen()->SetColor(Colour);
    C->Polygon(Corners);
}
}  // namespace

// ---- TKivTimerSpeedButton

TKivTimerSpeedButton::TKivTimerSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner) {}

TKivTimerSpeedButton::~TKivTimerSpeedButton() {
    delete FRepeatTimer;
    FRepeatTimer = nullptr;
}

void TKivTimerSpeedButton::SetButtonDirection(TButtonDirection Value) {
    FButtonDirection = Value;
    Invalidate();
}

void TKivTimerSpeedButton::InvalidateParent() {
    if (TWinControl* P = Parent(); P && P->HandleAllocated()) InvalidateRect(P->Handle(), nullptr, TRUE);
}

void TKivTimerSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TSpeedButton::MouseDown(Button, Shift, X, Y);
    if (FTimeBtnState.Contains(tbAllowTimer)) {
        if (!FRepeatTimer) FRepeatTimer = new TKsgRepeatTimer(nullptr);
        FRepeatTimer->OnTimer = [this](TObject* Sender) { TimerExpired(Sender); };
        FRepeatTimer->SetInterval(RepeatDelay);
        FRepeatTimer->SetEnabled(true);
    }
    InvalidateParent();
}

void TKivTimerSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TSpeedButton::MouseUp(Button, Shift, X, Y);
    if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
    InvalidateParent();
}

void TKivTimerSpeedButton::TimerExpired(TObject*) {
    FRepeatTimer->SetInterval(RepeatInterval);
    if (FState != bsDown || GetCaptureControl() != this) return;
    try {
        Click();
    } catch (...) {
        FRepeatTimer->SetEnabled(false);
        throw;
    }
}

void TKivTimerSpeedButton::MouseEnter() {
    TSpeedButton::MouseEnter();
    FHasMouse = true;
    Invalidate();
}

void TKivTimerSpeedButton::MouseLeave() {
    TSpeedButton::MouseLeave();
    FHasMouse = false;
    Invalidate();
}

void TKivTimerSpeedButton::Paint() {
    TCanvas* C = Canvas();
    const TRect R = ClientRect();
    const bool Pressed = FState == bsDown;
    auto* Pair = dynamic_cast<TKsgSpinButton*>(Parent());
    if (ksgspin::HighContrastQuery && ksgspin::HighContrastQuery()) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(clBlack);
        C->Pen()->SetColor(clBlack);
        C->FillRect(R);
        const int Rt = R.Right, T = R.Top;
        switch (FButtonDirection) {
            case bdLeft: FilledTriangle(C, clWhite, {{Rt - 3, T + 5}, {Rt - 6, T + 7}, {Rt - 3, T + 9}}); break;
            case bdRight: FilledTriangle(C, clWhite, {{Rt - 6, T + 5}, {Rt - 3, T + 7}, {Rt - 6, T + 9}}); break;
            case bdUp: FilledTriangle(C, clWhite, {{Rt - 10, T + 6}, {Rt - 4, T + 6}, {Rt - 7, T + 3}}); break;
            case bdDown: FilledTriangle(C, clWhite, {{Rt - 10, T + 3}, {Rt - 4, T + 3}, {Rt - 7, T + 6}}); break;
        }
        return;
    }
    if (Pair && Pair->ButtonColor != clNone) {
        TColor Fill = Pair->ButtonColor;
        if (Pressed) Fill = Pair->ButtonColorDown;
        else if (FHasMouse) Fill = Pair->ButtonColorHot;
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Fill);
        C->Pen()->SetColor(Fill);
        C->FillRect(R);
        const int L = R.Left, T = R.Top;
        switch (FButtonDirection) {
            case bdLeft: FilledTriangle(C, clBlack, {{L + 5, T + 5}, {L + 3, T + 7}, {L + 5, T + 9}}); break;
            case bdRight: FilledTriangle(C, clBlack, {{L + 3, T + 5}, {L + 5, T + 7}, {L + 3, T + 9}}); break;
            case bdUp: FilledTriangle(C, clBlack, {{L + 4, T + 4}, {L + 8, T + 4}, {L + 6, T + 2}}); break;
            case bdDown: FilledTriangle(C, clBlack, {{L + 4, T + 2}, {L + 8, T + 2}, {L + 6, T + 4}}); break;
        }
        return;
    }
    if (FIsWinXP && Pair && Pair->HandleAllocated()) {
        if (!KivXPVS::ThemeAPILoaded) KivXPVS::BindThemeAPI();
        if (KivXPVS::OpenThemeData) {
            if (HTHEME Theme = KivXPVS::OpenThemeData(Pair->Handle(), u"spin")) {
                static constexpr int Parts[] = {4, 3, 1, 2};   // left, right, up, down
                const int State = Pressed ? 3 : FHasMouse ? 2 : 1;
                RECT Rc = R;
                KivXPVS::DrawThemeBackground(Theme, C->Handle(), Parts[FButtonDirection], State, &Rc, nullptr);
                KivXPVS::CloseThemeData(Theme);
                return;
            }
        }
    }
    if (FButtonDirection == bdLeft || FButtonDirection == bdRight) {
        RECT Rc = R;
        UINT Flags = FButtonDirection == bdLeft ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT;
        if (Pressed) Flags |= DFCS_PUSHED;
        if (Flat()) Flags |= DFCS_FLAT;
        DrawFrameControl(C->Handle(), &Rc, DFC_SCROLL, Flags);
        return;
    }
    TSpeedButton::Paint();
}

// ---- TKsgSpinButton

TKsgSpinButton::TKsgSpinButton(TComponent* AOwner) : TWinControl(AOwner) {
    FControlStyle.Exclude(csAcceptsControls);
    FControlStyle.Exclude(csSetCaption);
    FControlStyle.Include(csOpaque);
    FUpButton = CreateButton();
    FDownButton = CreateButton();
    SetUpGlyph(nullptr);
    SetDownGlyph(nullptr);
    FUpButton->SetButtonDirection(bdUp);
    FDownButton->SetButtonDirection(bdDown);
    FWidth = 15;
    FHeight = 25;
    FFocusedButton = FUpButton;
    int W = FWidth, H = FHeight;
    LayOutButtons(W, H);
}

TKivTimerSpeedButton* TKsgSpinButton::CreateButton() {
    auto* B = new TKivTimerSpeedButton(this);
    B->OnClick = [this](TObject* Sender) { BtnClick(Sender); };
    B->OnMouseDown = [this](TObject* S, TMouseButton Btn, TShiftState Sh, int X, int Y) { BtnMouseDown(S, Btn, Sh, X, Y); };
    B->SetVisible(true);
    B->SetEnabled(true);
    B->SetTimeBtnState(TTimeBtnState{tbAllowTimer});
    B->SetParent(this);
    return B;
}

void TKsgSpinButton::LayOutButtons(int& W, int& H) {
    if (!FUpButton || !FDownButton || FComponentState.Contains(csLoading)) return;
    if (FDirection == spVertical) {
        W = std::max(W, 15);
        FUpButton->SetBounds(0, 0, W, H / 2);
        FDownButton->SetBounds(0, FUpButton->Height() - 1, W, H - FUpButton->Height() + 1);
    } else {
        W = std::max(W, 20);
        FDownButton->SetBounds(0, 0, W / 2, H);
        FUpButton->SetBounds(W / 2 + 1, 0, W / 2, H);
    }
}

void TKsgSpinButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    int W = AWidth, H = AHeight;
    LayOutButtons(W, H);
    TWinControl::SetBounds(ALeft, ATop, W, H);
}

void TKsgSpinButton::Loaded() {
    TWinControl::Loaded();
    int W = Width(), H = Height();
    LayOutButtons(W, H);
    if (W != Width() || H != Height()) SetBounds(Left(), Top(), W, H);
}

void TKsgSpinButton::SetDirection(TSpinDirection Value) {
    if (Value == FDirection) return;
    FDirection = Value;
    if (HandleAllocated()) RecreateWnd();
    if (FDirection == spHorizontal) {
        SetWidth(20);
        FUpButton->SetButtonDirection(bdRight);
        FDownButton->SetButtonDirection(bdLeft);
    } else {
        SetWidth(15);
        FUpButton->SetButtonDirection(bdUp);
        FDownButton->SetButtonDirection(bdDown);
    }
    int W = Width(), H = Height();
    LayOutButtons(W, H);
}

void TKsgSpinButton::SetUpGlyph(TBitmap* Value) {
    if (Value) {
        FUpButton->SetGlyph(Value);
        return;
    }
    TBitmap Default;
    ksgspin::LoadDefaultGlyph(&Default, true);
    FUpButton->SetGlyph(&Default);
    FUpButton->SetNumGlyphs(1);
    FUpButton->Invalidate();
}

void TKsgSpinButton::SetDownGlyph(TBitmap* Value) {
    if (Value) {
        FDownButton->SetGlyph(Value);
        return;
    }
    TBitmap Default;
    ksgspin::LoadDefaultGlyph(&Default, false);
    FDownButton->SetGlyph(&Default);
    FDownButton->SetNumGlyphs(1);
    FDownButton->Invalidate();
}

void TKsgSpinButton::SetIsWinXP(bool Value) {
    FIsWinXP = Value;
    FUpButton->SetIsWinXP(Value);
    FDownButton->SetIsWinXP(Value);
}

void TKsgSpinButton::SetFocusControl(TWinControl* Value) {
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TKsgSpinButton::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TKsgSpinButton::BtnClick(TObject* Sender) {
    if (Sender == FUpButton && OnUpClick) OnUpClick(this);
    if (Sender == FDownButton && OnDownClick) OnDownClick(this);
}

void TKsgSpinButton::BtnMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int, int) {
    if (Button != mbLeft) return;
    SetFocusBtn(static_cast<TKivTimerSpeedButton*>(Sender));
    if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
        FFocusControl->SetFocus();
    else if (TabStop() && !Focused() && CanFocus())
        SetFocus();
}

void TKsgSpinButton::SetFocusBtn(TKivTimerSpeedButton* Btn) {
    if (!TabStop() || !CanFocus() || Btn == FFocusedButton) return;
    TTimeBtnState Old = FFocusedButton->TimeBtnState();
    Old.Exclude(tbFocusRect);
    FFocusedButton->SetTimeBtnState(Old);
    FFocusedButton = Btn;
    if (Focused()) {
        TTimeBtnState New = Btn->TimeBtnState();
        New.Include(tbFocusRect);
        Btn->SetTimeBtnState(New);
        Invalidate();
    }
}

void TKsgSpinButton::KeyDown(WORD& Key, TShiftState Shift) {
    switch (Key) {
        case VK_UP:
            SetFocusBtn(FUpButton);
            FUpButton->Click();
            break;
        case VK_DOWN:
            SetFocusBtn(FDownButton);
            FDownButton->Click();
            break;
        case VK_SPACE: FFocusedButton->Click(); break;
        default: break;
    }
    TWinControl::KeyDown(Key, Shift);
}

void TKsgSpinButton::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS; return;
        case WM_SIZE: {
            TWinControl::DispatchMessage(Message);
            int W = Width(), H = Height();
            LayOutButtons(W, H);
            if (W != Width() || H != Height()) SetBounds(Left(), Top(), W, H);
            Message.Result = 0;
            return;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            TTimeBtnState S = FFocusedButton->TimeBtnState();
            if (Message.Msg == WM_SETFOCUS) S.Include(tbFocusRect);
            else S.Exclude(tbFocusRect);
            FFocusedButton->SetTimeBtnState(S);
            FFocusedButton->Invalidate();
            break;
        }
        default: break;
    }
    TWinControl::DispatchMessage(Message);
}
