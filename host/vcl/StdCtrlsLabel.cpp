// TCustomLabel: text drawn on the parent, sized to its text, with an accelerator that focuses
// another control.
#include "host/vcl/StdCtrlsInternal.h"

namespace {
constexpr UINT AlignmentFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};

HDC MeasureDC() {
    static HDC Dc = CreateCompatibleDC(nullptr);
    return Dc;
}
}  // namespace

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    FControlStyle.Include(csOpaque);
    FControlStyle.Include(csReplicatable);
    FWidth = 65;
    FHeight = 17;
}

TCustomLabel::~TCustomLabel() = default;

UINT TCustomLabel::DrawTextFlags() const {
    UINT Flags = DT_EXPANDTABS | AlignmentFlags[FAlignment];
    if (FWordWrap) Flags |= DT_WORDBREAK;
    if (!FShowAccelChar) Flags |= DT_NOPREFIX;
    return Flags;
}

void TCustomLabel::DoDrawText(TRect& Rect, UINT Flags) {
    String Text = GetLabelText();
    if ((Flags & DT_CALCRECT) && (Text.empty() || (FShowAccelChar && Text == u"&"))) Text += u' ';
    if (!FShowAccelChar) Flags |= DT_NOPREFIX;
    TCanvas* C = Canvas();
    C->Font()->Assign(FFont.get());
    HDC DC = C->Handle();
    SetBkMode(DC, TRANSPARENT);
    if (!(Flags & DT_CALCRECT) && !Enabled()) {
        OffsetRect(Rect, 1, 1);
        SetTextColor(DC, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawText(DC, Text.c_str(), -1, &Rect, Flags);
        OffsetRect(Rect, -1, -1);
        SetTextColor(DC, GetSysColor(COLOR_BTNSHADOW));
        DrawText(DC, Text.c_str(), -1, &Rect, Flags);
        return;
    }
    SetTextColor(DC, COLORREF(ColorToRGB(FFont->Color())));
    DrawText(DC, Text.c_str(), -1, &Rect, Flags);
}

void TCustomLabel::Paint() {
    TCanvas* C = Canvas();
    TRect R = ClientRect();
    if (!Transparent()) {
        C->Brush()->SetColor(FColor);
        C->Brush()->SetStyle(bsSolid);
        C->FillRect(R);
    }
    C->Brush()->SetStyle(bsClear);
    const UINT Flags = DrawTextFlags();
    if (FLayout != tlTop) {
        TRect Measured = R;
        DoDrawText(Measured, Flags | DT_CALCRECT);
        const int Spare = FHeight - Measured.Bottom;
        OffsetRect(R, 0, FLayout == tlBottom ? Spare : Spare / 2);
    }
    DoDrawText(R, Flags);
}

void TCustomLabel::AdjustBounds() {
    if (!FAutoSize || FComponentState.Contains(csLoading)) return;
    TRect R = ClientRect();
    TCanvas* C = Canvas();
    C->SetHandle(MeasureDC());
    DoDrawText(R, DT_EXPANDTABS | DT_CALCRECT | (FWordWrap ? DT_WORDBREAK : 0));
    C->SetHandle(nullptr);
    int X = FLeft;
    if (FAlignment == taRightJustify) X += FWidth - R.Right;   // the right edge stays
    SetBounds(X, FTop, R.Right, R.Bottom);
}

void TCustomLabel::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case CM_TEXTCHANGED:
            Invalidate();
            AdjustBounds();
            return;
        case CM_FONTCHANGED:
            TGraphicControl::DispatchMessage(Message);
            AdjustBounds();
            return;
        case CM_DIALOGCHAR:
            if (FFocusControl && Enabled() && FShowAccelChar && IsAccel(WORD(Message.WParam), GetText()) &&
                FFocusControl->CanFocus()) {
                FFocusControl->SetFocus();
                Message.Result = 1;
                return;
            }
            break;
        default: break;
    }
    TGraphicControl::DispatchMessage(Message);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    AdjustBounds();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
    if (FFocusControl == Value) return;
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TCustomLabel::SetLayout(TTextLayout Value) {
    if (FLayout == Value) return;
    FLayout = Value;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
    if (FShowAccelChar == Value) return;
    FShowAccelChar = Value;
    Invalidate();
    AdjustBounds();
}

void TCustomLabel::SetTransparent(bool Value) {
    if (Transparent() == Value) return;
    if (Value) FControlStyle.Exclude(csOpaque);
    else FControlStyle.Include(csOpaque);
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    AdjustBounds();
    Invalidate();
}
