// The typed edit's attached label: created by the first caption, placed at one of fifteen spots
// round the edit, following its parent, visibility, enabled state and, optionally, its focus.
#include "editors/KivEdit.h"

String TKivEdit::LabelCaption() const { return FLabel ? FLabel->Caption() : String(); }

void TKivEdit::SetLabelCaption(const String& Value) {
    if (!FLabel) {
        if (Value.empty()) return;
        FLabel = new TLabel(this);
        FLabel->SetParent(FParent);
        FLabel->SetFocusControl(this);
        FLabel->Font()->Assign(LabelFont());
        FLabel->OnClick = [this](TObject*) {
            if (OnLabelClick) OnLabelClick(this);
        };
        FLabel->OnDblClick = [this](TObject*) {
            if (OnLabelDblClick) OnLabelDblClick(this);
        };
        FLabel->SetParentFont(ParentFont());
        LabelFollowsEnabled();
    }
    FLabel->SetCaption(Value);
    UpdateLabel();
}

TFont* TKivEdit::LabelFont() const {
    if (!FLabelFont) const_cast<TKivEdit*>(this)->FLabelFont = std::make_unique<TFont>();
    return FLabelFont.get();
}

void TKivEdit::SetLabelFont(TFont* Value) {
    if (!FParentFnt && Value) LabelFont()->Assign(Value);
    UpdateLabel();
}

void TKivEdit::SetLabelPosition(TLabelPosition Value) {
    FLabelPosition = Value;
    UpdateLabel();
}

void TKivEdit::SetLabelMargin(int Value) {
    FLabelMargin = Value;
    UpdateLabel();
}

void TKivEdit::SetLabelTransparent(bool Value) {
    FLabelTransparent = Value;
    UpdateLabel();
}

void TKivEdit::SetLabelAlwaysEnabled(bool Value) {
    FLabelAlwaysEnabled = Value;
    if (Value && FLabel) FLabel->SetEnabled(true);
    UpdateLabel();
}

void TKivEdit::LabelFollowsEnabled() {
    if (FLabel && !FLabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
}

void TKivEdit::SetParent(TWinControl* AParent) {
    TCustomEdit::SetParent(AParent);
    if (FLabel && !FComponentState.Contains(csDestroying)) {
        FLabel->SetParent(AParent);
        UpdateLabel();
    }
}

void TKivEdit::UpdateLabel() {
    if (!FLabel) return;
    FLabel->SetTransparent(FLabelTransparent);
    TFont Bold;
    Bold.Assign(!FParentFnt || ShowError() ? LabelFont() : Font());
    if (FFocusLabel && Focused()) {
        TFontStyles S = Bold.Style();
        S.Include(fsBold);
        Bold.SetStyle(S);
    }
    FLabel->Font()->Assign(&Bold);
    PlaceLabel();
}

void TKivEdit::PlaceLabel() {
    if (FLabel) PlaceAttachedLabel(FLabel, this, FLabelPosition, FLabelMargin);
}

void PlaceAttachedLabel(TLabel* Label, TControl* Owner, TLabelPosition Position, int Margin) {
    RECT R{0, 0, 1000, 255};
    HDC Dc = GetDC(nullptr);
    HGDIOBJ Old = SelectObject(Dc, Label->Font()->Handle());
    const String Cap = Label->Caption();
    DrawText(Dc, Cap.c_str(), int(Cap.size()), &R, DT_CALCRECT | DT_HIDEPREFIX);
    SelectObject(Dc, Old);
    ReleaseDC(nullptr, Dc);
    const int Tw = R.Right - R.Left;
    const int H = Owner->Height(), W = Owner->Width(), M = Margin, T = Owner->Top(), L = Owner->Left();
    const int Lh = Label->Height(), Lw = Label->Width();
    int Y = T, X = L;
    switch (Position) {
        case lpLeftTop: X = L - Tw - M; break;
        case lpLeftCenter: Y = T + (H - Lh) / 2; X = L - Tw - M; break;
        case lpLeftBottom: Y = T + H - Lh; X = L - Tw - M; break;
        case lpTopLeft: Y = T - Lh - M; break;
        case lpBottomLeft: Y = T + H + M; break;
        case lpLeftTopLeft: X = L - M; break;
        case lpLeftCenterLeft: Y = T + (H - Lh) / 2; X = L - M; break;
        case lpLeftBottomLeft: Y = T + H - Lh; X = L - M; break;
        case lpTopCenter: Y = T - Lh - M; X = L + (W - Lw) / 2; break;
        case lpBottomCenter: Y = T + H + M; X = L + (W - Lw) / 2; break;
        case lpRightTop: X = L + W + M; break;
        case lpRightCenter: Y = T + (H - Lh) / 2; X = L + W + M; break;
        case lpRighBottom: Y = T + H - Lh; X = L + W + M; break;
        case lpTopRight: Y = T - Lh - M; X = L + W - Lw; break;
        case lpBottomRight: Y = T + H + M; X = L + W - Lw; break;
    }
    Label->SetBounds(X, Y, Label->Width(), Label->Height());
    Label->SetVisible(Owner->Visible());
}
