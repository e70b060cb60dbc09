#include "dropdowns/KivDropDownAppearance.h"

TKivButtonAppearance::TKivButtonAppearance() : FFont(std::make_unique<TFont>()) {
    FFont->SetName(u"Tahoma");
    // The latched-down look starts as the hot look a tenth darker in red and green.
    FColorChecked = ScaleColor(FColorHot, -10, -10, 0);
    FColorCheckedTo = ScaleColor(FColorHotTo, -10, -10, 0);
}
TKivButtonAppearance::~TKivButtonAppearance() = default;

void TKivButtonAppearance::SetGradient(TGradientDirection V) {
    if (FGradient == V) return;
    FGradient = V;
    if (OnChange) OnChange(this);
}

void TKivButtonAppearance::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TKivButtonAppearance*>(Source);
    if (!S) {
        TPersistent::Assign(Source);
        return;
    }
    SetColor(S->Color()); SetColorTo(S->ColorTo());
    SetColorHot(S->ColorHot()); SetColorHotTo(S->ColorHotTo());
    SetColorDown(S->ColorDown()); SetColorDownTo(S->ColorDownTo());
    SetColorDisabled(S->ColorDisabled()); SetColorDisabledTo(S->ColorDisabledTo());
    SetBorderColor(S->BorderColor()); SetBorderColorHot(S->BorderColorHot());
    SetBorderColorDown(S->BorderColorDown()); SetBorderColorDisabled(S->BorderColorDisabled());
    SetColorChecked(S->ColorChecked()); SetColorCheckedTo(S->ColorCheckedTo());
    SetBorderColorChecked(S->BorderColorChecked());
    SetGradient(S->Gradient());
}

void THeaderButton::Changed() {
    if (FCollection && FCollection->OnChange) FCollection->OnChange(nullptr);
}
void THeaderButton::SetCaption(const String& V) {
    if (FCaption == V) return;
    FCaption = V;
    Changed();
}
void THeaderButton::SetEnabled(bool V) {
    if (FEnabled == V) return;
    FEnabled = V;
    Changed();
}
void THeaderButton::SetWidth(int V) {
    if (FWidth == V) return;
    FWidth = V;
    Changed();
}
void THeaderButton::Assign(const THeaderButton& S) {
    SetCaption(S.FCaption);
    ImageIndex = S.ImageIndex;
    SetEnabled(S.FEnabled);
    ModalResult = S.ModalResult;
    SetWidth(S.FWidth);
    SetHeight(S.FHeight);
}

THeaderButton* THeaderButtons::Add() {
    FItems.push_back(std::make_unique<THeaderButton>());
    FItems.back()->FCollection = this;
    return FItems.back().get();
}
void THeaderButtons::Delete(int Index) { FItems.erase(FItems.begin() + Index); }
void THeaderButtons::Assign(const THeaderButtons& Source) {
    if (&Source == this) return;
    FItems.clear();
    for (const auto& I : Source.FItems) Add()->Assign(*I);
    if (OnChange) OnChange(nullptr);
}

THeaderAppearance::THeaderAppearance(TPersistent* AOwner, bool Footer)
    : FOwner(AOwner), FFooter(Footer), FFont(std::make_unique<TFont>()), FButtons(std::make_unique<THeaderButtons>()) {
    if (!Footer) FFont->SetName(u"Tahoma");
    FButtons->OnChange = [this](TObject*) {
        if (OnButtonsChanged) OnButtonsChanged(this);
    };
}
THeaderAppearance::~THeaderAppearance() = default;

void THeaderAppearance::SetVisible(bool V) {
    if (FVisible == V) return;
    FVisible = V;
    if (OnChange) OnChange(this);
}

void THeaderAppearance::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<THeaderAppearance*>(Source);
    if (!S || S->FFooter != FFooter) return;   // another kind of strip: nothing to take
    ColorTo = S->ColorTo;
    Color = S->Color;
    BorderColor = S->BorderColor;
    Caption = S->Caption;
    FFont->Assign(S->Font());
    ImageIndex = S->ImageIndex;
    BorderWidth = S->BorderWidth;
    GradientDirection = S->GradientDirection;
    Height = S->Height;
    SizeGrip = S->SizeGrip;
    SetVisible(S->Visible());
    ButtonAlignment = S->ButtonAlignment;
    FButtons->Assign(*S->Buttons());
}

void THeaderAppearance::AssignColors(THeaderAppearance* S) {
    if (!S || S->FFooter != FFooter) return;
    ColorTo = S->ColorTo;
    Color = S->Color;
    BorderColor = S->BorderColor;
    FFont->Assign(S->Font());
    GradientDirection = S->GradientDirection;
}
