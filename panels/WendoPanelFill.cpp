// The fill panel: back-buffer rendering of its fill object, painting with bevel and caption.
#include "panels/WendoPanelFill.h"
#include "host/vcl/ControlsMessages.h"
#include "panels/WendoFaceController.h"

UINT WendoAlignmentFlags(TWendoAlignment Alignment) {
    static const UINT Flags[] = {0, DT_CENTER, DT_RIGHT, DT_VCENTER, DT_VCENTER | DT_CENTER, DT_VCENTER | DT_RIGHT,
                                 DT_BOTTOM, DT_BOTTOM | DT_CENTER, DT_BOTTOM | DT_RIGHT};
    return Flags[Alignment];
}

TWendoCustomPanelFill::TWendoCustomPanelFill(TComponent* AOwner)
    : TWendoCustomParentPanel(AOwner),
      FFontFx(std::make_unique<TWendoFxCaption>(nullptr)),
      FFillObject(std::make_unique<TWendoFillObject>(nullptr)) {
    TControlStyle S = ControlStyle();
    S.Include(csSetCaption);
    SetControlStyle(S);
    auto Wire = [this](TObject* Sender) { GetChange(Sender); };
    FFillObject->OnChange = Wire;
    FFontFx->OnChange = Wire;
}

TWendoCustomPanelFill::~TWendoCustomPanelFill() {
    FFillObject->OnChange = nullptr;
    FFontFx->OnChange = nullptr;
}

TWendoPanelFill::TWendoPanelFill(TComponent* AOwner) : TWendoCustomPanelFill(AOwner) {
    SetParentColor(false);
    SetThemeMode(ttmPlatform);
    TControlStyle S = ControlStyle();
    S.Include(csOpaque);
    S.Exclude(csParentBackground);
    SetControlStyle(S);
}

void TWendoCustomPanelFill::SetAlignment(TWendoAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    GetChange(FFontFx.get());
}

void TWendoCustomPanelFill::SetTransparentBorder(bool Value) {
    FTransparentBorder = Value;
    Invalidate();
}

TWendoFillObject* TWendoCustomPanelFill::GetFillObject() const {
    TWendoFillObject* F = TWendoCustomParentPanel::GetFillObject();
    return F ? F : FFillObject.get();
}

TWendo3DCaption* TWendoCustomPanelFill::GetFont3D() const {
    TWendo3DCaption* F = TWendoCustomParentPanel::GetFont3D();
    return F ? F : FFontFx.get();
}

void TWendoCustomPanelFill::ImageListChange(TObject*) {
    if (IMLEmpty())
        FFillObject->ListBitmap()->SetSize(0, 0);
    else
        WendoImageListGetBitmap(FImageList, FListIndex, FIndex, FFillObject->ListBitmap());
    GetChange(FFillObject.get());
}

bool TWendoCustomPanelFill::GetEmpty() const {
    return TWendoCustomParentPanel::GetEmpty() && Caption().empty() && GetFillObject()->Empty();
}

void TWendoCustomPanelFill::GetChange(TObject* Sender) {
    if (UpdateCount() != 0) return;
    if (Sender == FFontFx.get()) {
        Canvas()->SetFont(Font());
        if (FFontFx->Angle() != 0 && HandleAllocated() && !WendoIsTrueTypeFont(Canvas())) Font()->SetName(u"Arial");
        BackUpdate();
        return;
    }
    if (Busy()) return;
    UpdateBack(true);
    if (Sender == FBevel.get()) {
        Perform(CM_BEVELCHANGED);
        for (int I = 0; I < ControlCount(); ++I) Controls(I)->Perform(CM_COLORCHANGED);
        return;
    }
    Invalidate();
    if (Sender == FFillObject.get() || Sender == GetBackFX()) BackUpdate();
}

void TWendoCustomPanelFill::UpdateBack(bool Force) {
    if (!HandleAllocated()) return;
    const bool T = GetTransparent();
    TWendoFillObject* Fill = GetFillObject();
    TWendoBitmapEffectObject* FX = GetBackFX();
    if ((Fill->Empty() && !T) || (T && !(FX->Enabled() && FFwdBackFX))) {
        FBack.reset();
        FNeedInvalidate = true;
        return;
    }
    if (!FBack) FBack = std::make_unique<TBitmap>();
    else if (!Force && Fill->Style() != sfGradient && BufferCovers()) return;
    FBack->SetSize(Width(), Height());
    if (T && FFwdBackFX) {
        FBack.reset();
        if (!BackBitmap()) return;
        TBitmap Scratch(Width() + 1, Height() + 1);
        TRect R = ClientRect();
        TPoint P(0, 0);
        BackDrawArea(Scratch.Canvas(), R, P, 0);
        FBack = std::make_unique<TBitmap>();
        FBack->Assign(&Scratch);
    } else {
        Fill->FillCanvas(FBack->Canvas(), TRect(0, 0, FBack->Width(), FBack->Height()), Color());
    }
    FBack->SetPixelFormat(pf24bit);
    FX->Draw(FBack.get());
}

void TWendoCustomPanelFill::Paint() {
    if (Loading()) return;
    if (Owner() && dynamic_cast<TCustomForm*>(Owner()) && !Showing()) return;
    PaintBackground();
    if (!GetEmpty()) {
        TRect Inner = ClientRect();
        if (!FFlat || FEntered || (FFaceController && FFaceController->GetBevel(this)))
            Inner = GetBevel()->PaintBevel(Canvas(), ClientRect(), FTransparentBorder);
        DrawCaption(Inner, FAlignment);
    } else if (ComponentState().Contains(csDesigning)) {
        DrawDesignFrame();
    }
}

void TWendoCustomPanelFill::DrawCaption(const TRect& R, TWendoAlignment Alignment) {
    const String Text = Caption();
    if (Text.empty()) return;
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->Brush()->SetColor(Color());
    Canvas()->SetFont(GetFont());
    TRect Place = R;
    UINT Flags = 0;
    TWendo3DCaption* Font3D = GetFont3D();
    auto* Fx = dynamic_cast<TWendoFxCaption*>(Font3D);
    if (Fx && Fx->Angle() != 0 && Alignment != waTopLeft)
        WendoCaptionAlignedRect(Alignment, Text, Fx, Place, Flags, false, false, GetFont(), R);
    Flags |= WendoAlignmentFlags(Alignment) | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX;
    const unsigned State = (Enabled() ? wtEnabled : wtDisabled) | wtClip;
    WendoDrawTextExt(Canvas(), Text, Font3D, &Place, State, Flags, Place);
}

void TWendoCustomPanelFill::Resize() {
    TWendoCustomParentPanel::Resize();
    if (GetFillObject()->Style() == sfGradient)
        for (int I = 0; I < ControlCount(); ++I) Controls(I)->Perform(CM_COLORCHANGED);
}

void TWendoCustomPanelFill::Loaded() {
    TWendoCustomParentPanel::Loaded();
    if (ComponentState().Contains(csDesigning) && HasBackground()) BackUpdate();
    if (FFwdBackFX) BackFXChanged();
}

void TWendoCustomPanelFill::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case CM_ENABLEDCHANGED:
            TWendoCustomParentPanel::DispatchMessage(Message);
            GetChange(nullptr);
            return;
        case CM_FONTCHANGED:
            TWendoCustomParentPanel::DispatchMessage(Message);
            SetParentFont(false);
            GetChange(FFontFx.get());
            return;
        case CM_TEXTCHANGED:
            TWendoCustomParentPanel::DispatchMessage(Message);
            GetChange(nullptr);
            return;
        default: TWendoCustomParentPanel::DispatchMessage(Message);
    }
}
