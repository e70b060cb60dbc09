// The flat combo box: colours on focus, the flat look, the drop button's custom, themed and
// classic looks, border colours and the attached label.
#include "editors/KsgCombo.h"
#include "drawing/KivXPVS.h"
#include "host/vcl/Forms.h"
#include "host/win/ThemedParts.h"

TKsgCustomCombo::TKsgCustomCombo(TComponent* AOwner) : TCustomComboBox(AOwner), FLabelFont(std::make_unique<TFont>()) {
    FButtonWidth = GetSystemMetrics(SM_CXVSCROLL) + 2;
    // A combo that is never loaded still returns to its own colour after the focus leaves.
    FNormalColor = Color();
}

TKsgCustomCombo::~TKsgCustomCombo() = default;

void TKsgCustomCombo::SetButtonWidth(int Value) {
    if (Value < 14 || Value > 32) return;
    FButtonWidth = Value;
    Invalidate();
}

void TKsgCustomCombo::SetFlat(bool Value) {
    if (Value == FFlat) return;
    FFlat = Value;
    if (FFlatParentColor && FFlat) {
        if (FParent) TControl::SetColor(FParent->Brush()->Color());
    } else {
        TControl::SetColor(FLoadedColor);
    }
    Invalidate();
}

void TKsgCustomCombo::SetEtched(bool Value) {
    if (Value == FEtched) return;
    FEtched = Value;
    Invalidate();
}

void TKsgCustomCombo::SetFlatParentColor(bool Value) {
    FFlatParentColor = Value;
    Invalidate();
}

void TKsgCustomCombo::SetFlatLineColor(TColor Value) {
    FFlatLineColor = Value;
    Invalidate();
}

void TKsgCustomCombo::SetBorderColor(TColor Value) {
    if (Value == FBorderColor) return;
    FBorderColor = Value;
    if (HandleAllocated()) SendMessageW(Handle(), WM_NCPAINT, 0, 0);
}

void TKsgCustomCombo::SetColor(TColor Value) {
    if (FComponentState.Contains(csLoading)) FLoadedColor = Value;
    TControl::SetColor(Value);
}

void TKsgCustomCombo::SetDropWidth(int Value) {
    FDropWidth = Value;
    if (Value > 0 && HandleAllocated()) SendMessageW(Handle(), CB_SETDROPPEDWIDTH, WPARAM(Value), 0);
}

void TKsgCustomCombo::SelectItem(const String& AString) {
    const int I = Items()->IndexOf(AString);
    if (I >= 0) SetItemIndex(I);
}

void TKsgCustomCombo::Init() { FNormalColor = Color(); }

void TKsgCustomCombo::SetEnabled(bool Value) {
    const bool Old = Enabled();
    TCustomComboBox::SetEnabled(Value);
    if (FComponentState.Contains(csLoading) || FComponentState.Contains(csDesigning) || Old == Value) return;
    if (FLabel && !FLabelAlwaysEnabled) {
        FLabel->SetEnabled(Value);
        PlaceLabel();
    }
}

void TKsgCustomCombo::SetVisible(bool Value) {
    TControl::SetVisible(Value);
    if (FLabel) FLabel->SetVisible(Value);
}

void TKsgCustomCombo::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TCustomComboBox::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (!FComponentState.Contains(csDestroying)) PlaceLabel();
}

void TKsgCustomCombo::Loaded() {
    TCustomComboBox::Loaded();
    SetDropWidth(FDropWidth);
    FOldColor = FLoadedColor;
    if (!FFlatParentColor || FFlat) TControl::SetColor(FLoadedColor);
    if (FLabel && !FLabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
    if (FLabel && ParentFont()) FLabel->Font()->Assign(Font());
    PlaceLabel();
    Init();
}

void TKsgCustomCombo::CloseUp() {
    TCustomComboBox::CloseUp();
    if (OnDropUp) OnDropUp(this);
}

// ---- label

void TKsgCustomCombo::SetLabelCaption(const String& Value) {
    if (!FLabel) {
        FLabel = new TLabel(this);
        FLabel->SetParent(FParent);
        FLabel->SetFocusControl(this);
        FLabel->Font()->Assign(FLabelFont.get());
        FLabel->SetParentFont(ParentFont());
    }
    FLabel->SetCaption(Value);
    PlaceLabel();
}

void TKsgCustomCombo::PlaceLabel() {
    if (!FLabel) return;
    FLabel->SetTransparent(FLabelTransparent);
    if (!ParentFont() && !FLabel->Font()->Style().Contains(fsBold)) FLabel->Font()->Assign(FLabelFont.get());
    PlaceAttachedLabel(FLabel, this, FLabelPosition, FLabelMargin);
}

void TKsgCustomCombo::SetLabelPosition(TLabelPosition Value) {
    FLabelPosition = Value;
    PlaceLabel();
}

void TKsgCustomCombo::SetLabelMargin(int Value) {
    FLabelMargin = Value;
    PlaceLabel();
}

void TKsgCustomCombo::SetLabelAlwaysEnabled(bool Value) {
    FLabelAlwaysEnabled = Value;
    PlaceLabel();
}

void TKsgCustomCombo::SetLabelTransparent(bool Value) {
    FLabelTransparent = Value;
    PlaceLabel();
}

void TKsgCustomCombo::SetLabelBold(bool Bold) {
    if (!FocusLabel || !FLabel) return;
    TFontStyles S = FLabel->Font()->Style();
    if (Bold) S.Include(fsBold);
    else S.Exclude(fsBold);
    FLabel->Font()->SetStyle(S);
}

// ---- focus and pointer

void TKsgCustomCombo::RestoreNormalColor() {
    if (FocusColor != clNone && FNormalColor != clNone) SetColor(FNormalColor);
    SetLabelBold(false);
}

void TKsgCustomCombo::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomComboBox::MouseMove(Shift, X, Y);
    const bool Hover = X > Width() - FButtonWidth && X < Width();
    if (Hover != FButtonHover) {
        FButtonHover = Hover;
        Invalidate();
    }
}

void TKsgCustomCombo::MouseEnter() {
    TCustomComboBox::MouseEnter();
    if (!FMouseInControl && Enabled()) {
        FMouseInControl = true;
        DrawBorders();
    }
    if (AutoFocus && !FComponentState.Contains(csDesigning)) {
        TCustomForm* Form = GetParentForm(this);
        if (!Form || (Form->HandleAllocated() && GetActiveWindow() == Form->Handle())) SetFocus();
    }
    if (IsWinXP) Invalidate();
}

void TKsgCustomCombo::MouseLeave() {
    TCustomComboBox::MouseLeave();
    if (FMouseInControl && Enabled()) {
        FMouseInControl = false;
        DrawBorders();
    }
    FButtonHover = false;
    if (IsWinXP) Invalidate();
}

// ---- painting

bool TKsgCustomCombo::CustomPainting() const {
    if (IsVista && ButtonColor == clNone) return false;
    return FFlat || ButtonColor != clNone || FBorderColor != clNone || (FocusBorderColor != clNone && FHasFocus) ||
           (!Enabled() && ThemedControls() && !DisabledBorder);
}

void TKsgCustomCombo::DrawButton(HDC DC) {
    RECT W;
    GetWindowRect(Handle(), &W);
    TRect B(0, 0, W.Right - W.Left, W.Bottom - W.Top);
    B.Left = ClientWidth() - FButtonWidth + 2;
    InflateRect(B, -1, -1);
    const bool Down = GetAsyncKeyState(VK_LBUTTON) < 0 || GetAsyncKeyState(VK_RBUTTON) < 0;
    if (ButtonColor != clNone) {
        TColor Fill = ButtonColor;
        if (FButtonHover) Fill = Down && ButtonColorDown != clNone ? ButtonColorDown : ButtonColorHot != clNone ? ButtonColorHot : ButtonColor;
        B.Left += 1;
        B.Right -= 1;
        B.Bottom -= 1;
        B.Top += 1;
        HBRUSH Br = CreateSolidBrush(ColorToRGB(Fill));
        FillRect(DC, &B, Br);
        DeleteObject(Br);
        if (ButtonBorderColor != clNone) {
            HPEN Pen = CreatePen(PS_SOLID, 1, ColorToRGB(ButtonBorderColor));
            HGDIOBJ Old = SelectObject(DC, Pen);
            MoveToEx(DC, B.Left, B.Top, nullptr);
            LineTo(DC, B.Left, B.Bottom);
            SelectObject(DC, Old);
            DeleteObject(Pen);
        }
        const TColor Arrow = Down && ButtonTextColorDown != clNone ? ButtonTextColorDown
                                                                     : ButtonTextColor != clNone ? ButtonTextColor : clBlack;
        HBRUSH Ab = CreateSolidBrush(ColorToRGB(Arrow));
        HPEN Ap = CreatePen(PS_SOLID, 1, ColorToRGB(Arrow));
        HGDIOBJ OldB = SelectObject(DC, Ab), OldP = SelectObject(DC, Ap);
        const int Cx = B.Left + (B.Width()) / 2, Cy = B.Top + B.Height() / 2;
        POINT Tri[3] = {{Cx - 3, Cy - 1}, {Cx + 3, Cy - 1}, {Cx, Cy + 2}};
        Polygon(DC, Tri, 3);
        SelectObject(DC, OldB);
        SelectObject(DC, OldP);
        DeleteObject(Ab);
        DeleteObject(Ap);
    } else {
        if (!KivXPVS::ThemeAPILoaded) KivXPVS::BindThemeAPI();
        HTHEME Theme = ThemedControls() && KivXPVS::OpenThemeData ? KivXPVS::OpenThemeData(Handle(), u"combobox") : nullptr;
        if (Theme) {
            const bool Dropped = const_cast<TKsgCustomCombo*>(this)->DroppedDown();
            const int State = !Enabled() ? 4 : Down && Dropped ? 3 : !Down && FButtonHover && !Dropped ? 2 : 1;
            KivXPVS::DrawThemeBackground(Theme, DC, 1, State, &B, nullptr);
            KivXPVS::CloseThemeData(Theme);
        } else {
            B.Left -= 4;
            B.Top += 1;
            B.Bottom -= 1;
            UINT Flags = DFCS_SCROLLCOMBOBOX;
            Flags |= Enabled() ? DFCS_FLAT : DFCS_INACTIVE;
            DrawFrameControl(DC, &B, DFC_SCROLL, Flags);
        }
    }
    ExcludeClipRect(DC, ClientWidth() - FButtonWidth - 4, 0, ClientWidth() + 2, ClientHeight());
}

void TKsgCustomCombo::DrawBorders() {
    if (!HandleAllocated()) return;
    if (Enabled() && !FFlat && FBorderColor == clNone && FocusBorderColor == clNone) return;
    if (IsVista && FBorderColor == clNone) return;
    HDC DC = GetWindowDC(Handle());
    RECT W;
    GetWindowRect(Handle(), &W);
    RECT R{0, 0, W.Right - W.Left, W.Bottom - W.Top};
    auto Frame = [&](TColor C) {
        HBRUSH Br = CreateSolidBrush(ColorToRGB(C));
        FrameRect(DC, &R, Br);
        DeleteObject(Br);
    };
    if (!Enabled() && ThemedControls() && !DisabledBorder) Frame(TColor(0xB99D7F));
    else if (FBorderColor != clNone && !(FHasFocus && FocusBorderColor != clNone)) Frame(FBorderColor);
    else if (FocusBorderColor != clNone) {
        if (FHasFocus) Frame(FocusBorderColor);
    } else if (FFlat) {
        Frame(FMouseInControl || FHasFocus ? clBtnShadow : (FParent ? FParent->Brush()->Color() : clBtnFace));
        if (FFlatLineColor != clNone && !FMouseInControl && !FHasFocus) {
            HPEN Pen = CreatePen(PS_SOLID, 1, ColorToRGB(FFlatLineColor));
            HGDIOBJ Old = SelectObject(DC, Pen);
            MoveToEx(DC, R.Left, R.Bottom - 1, nullptr);
            LineTo(DC, R.Right, R.Bottom - 1);
            SelectObject(DC, Old);
            DeleteObject(Pen);
        }
    }
    ReleaseDC(Handle(), DC);
}

void TKsgCustomCombo::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_PAINT: {
            if (!CustomPainting()) break;
            PAINTSTRUCT Ps{};
            HDC DC = reinterpret_cast<HDC>(Message.WParam);
            const bool Own = DC == nullptr;
            if (Own) DC = BeginPaint(Handle(), &Ps);
            if (Style() != csSimple) {
                RECT C = ClientRect();
                FillRect(DC, &C, Brush()->Handle());
                DrawButton(DC);
            }
            PaintWindow(DC);
            if (Own) EndPaint(Handle(), &Ps);
            DrawBorders();
            Message.Result = 0;
            return;
        }
        case WM_SETFOCUS:
            TCustomComboBox::DispatchMessage(Message);
            if (FocusBorderColor != clNone) Invalidate();
            if (FocusColor != clNone) TControl::SetColor(FocusColor);
            SetLabelBold(true);
            return;
        case WM_KILLFOCUS:
            TCustomComboBox::DispatchMessage(Message);
            FHasFocus = false;
            RestoreNormalColor();
            Invalidate();
            return;
        case CM_ENTER:
            TCustomComboBox::DispatchMessage(Message);
            if (FComponentState.Contains(csDesigning)) return;
            FHasFocus = true;
            DrawBorders();
            if (FocusColor != clNone) SetColor(FocusColor);
            SetLabelBold(true);
            return;
        case CM_EXIT:
            TCustomComboBox::DispatchMessage(Message);
            if (FComponentState.Contains(csDesigning)) return;
            FHasFocus = false;
            DrawBorders();
            RestoreNormalColor();
            return;
        case CM_ENABLEDCHANGED:
            if (FFlat && !FComponentState.Contains(csLoading)) {
                if (!Enabled()) {
                    FOldParentColor = ParentColor();
                    FOldColor = Color();
                    SetParentColor(true);
                } else {
                    SetParentColor(FOldParentColor);
                    TControl::SetColor(FOldColor);
                }
            }
            break;
        case WM_NCPAINT:
            TCustomComboBox::DispatchMessage(Message);
            if (FFlat || (!Enabled() && ThemedControls() && !DisabledBorder)) DrawBorders();
            if (FBorderColor != clNone || (FocusBorderColor != clNone && HandleAllocated() && GetFocus() == Handle()))
                DrawBorders();
            return;
        case CN_COMMAND: {
            TCustomComboBox::DispatchMessage(Message);
            const WORD Code = HIWORD(Message.WParam);
            if ((Code == CBN_DROPDOWN || Code == CBN_CLOSEUP) && HandleAllocated()) {
                RECT B = ClientRect();
                B.Left = B.Right - FButtonWidth;
                InvalidateRect(Handle(), &B, FALSE);
            }
            return;
        }
        default: break;
    }
    TCustomComboBox::DispatchMessage(Message);
}
