// The fill panel: back-buffer rendering, painting with bevel and caption, and the background
// protocol its transparent children use.
#include "panels/WendoPanelFill.h"
#include "host/win/ThemedParts.h"
#include "panels/WendoFaceController.h"
#include "host/vcl/ControlsMessages.h"

UINT WendoAlignmentFlags(TWendoAlignment Alignment) {
    static const UINT Flags[] = {0, DT_CENTER, DT_RIGHT, DT_VCENTER, DT_VCENTER | DT_CENTER, DT_VCENTER | DT_RIGHT,
                                 DT_BOTTOM, DT_BOTTOM | DT_CENTER, DT_BOTTOM | DT_RIGHT};
    return Flags[Alignment];
}

TWendoPanelFill::TWendoPanelFill(TComponent* AOwner)
    : TCustomControl(AOwner),
      FFontFx(std::make_unique<TWendoFxCaption>(nullptr)),
      FFillObject(std::make_unique<TWendoFillObject>(nullptr)),
      FBevel(std::make_unique<TWendoBevel>(nullptr)) {
    TControlStyle S = ControlStyle();
    S.Include(csSetCaption);
    S.Include(csAcceptsControls);
    S.Include(csOpaque);
    S.Exclude(csParentBackground);
    SetControlStyle(S);
    SetColor(clBtnFace);
    SetParentColor(false);
    SetBounds(0, 0, 185, 41);
    auto Wire = [this](TObject* Sender) { GetChange(Sender); };
    FFillObject->OnChange = Wire;
    FFontFx->OnChange = Wire;
    FBevel->OnChange = Wire;
}

TWendoPanelFill::~TWendoPanelFill() {
    if (FFaceController) {
        FFaceController->UnregisterControl(this);
        FFaceController->RemoveFreeNotification(this);
        FFaceController = nullptr;
    }
    FFillObject->OnChange = nullptr;
    FFontFx->OnChange = nullptr;
    FBevel->OnChange = nullptr;
}

void TWendoPanelFill::SetAlignment(TWendoAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    GetChange(FFontFx.get());
}

void TWendoPanelFill::SetImageList(TWendoCustomContainer* Value) {
    FImageList = Value;
    ImageListChange(Value);
}

void TWendoPanelFill::SetImageIndex(int Value) {
    FIndex = Value;
    ImageListChange(FImageList);
}

void TWendoPanelFill::SetListIndex(int Value) {
    FListIndex = Value;
    ImageListChange(FImageList);
}

void TWendoPanelFill::ImageListChange(TObject*) {
    WendoImageListGetBitmap(FImageList, FListIndex, FIndex, FFillObject->ListBitmap());
    GetChange(FFillObject.get());
}

void TWendoPanelFill::SetTransparentBorder(bool Value) {
    FTransparentBorder = Value;
    Invalidate();
}

bool TWendoPanelFill::GetEmpty() const {
    return FBevel->Mode() != bmWindows && FBevel->BevelExtend() == 0 &&
           !WendoImageListValid(FImageList, FListIndex, FIndex) &&
           Caption().empty() && FFillObject->Empty();
}

void TWendoPanelFill::GetChange(TObject* Sender) {
    if (Sender == FFontFx.get()) {
        Canvas()->SetFont(Font());
        if (FFontFx->Angle() != 0 && HandleAllocated() && !WendoIsTrueTypeFont(Canvas())) Font()->SetName(u"Arial");
        BackUpdate();
        return;
    }
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading) ||
        ComponentState().Contains(csDestroying))
        return;
    UpdateBack(true);
    if (Sender == FBevel.get()) {
        for (int I = 0; I < ControlCount(); ++I) Controls(I)->Perform(CM_COLORCHANGED);
        Invalidate();
        return;
    }
    Invalidate();
    if (Sender == FFillObject.get()) BackUpdate();
}

void TWendoPanelFill::UpdateBack(bool Force) {
    if (!HandleAllocated()) return;
    TWendoFillObject* Fill = GetFillObject();
    if (Fill->Empty()) {
        FBack.reset();
        return;
    }
    const TRect Client = ClientRect();
    if (!Force && FBack && Fill->Style() != sfGradient && Client.Right < FBack->Width() &&
        Client.Bottom < FBack->Height())
        return;   // a smaller client area keeps the larger buffer
    if (!FBack) FBack = std::make_unique<TBitmap>();
    FBack->SetPixelFormat(pf24bit);
    FBack->SetSize(Width(), Height());
    Fill->FillCanvas(FBack->Canvas(), TRect(0, 0, FBack->Width(), FBack->Height()), Color());
}

void TWendoPanelFill::BackUpdate() {
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    Invalidate();
    WendoBackNotifyChildren(this);
}

bool TWendoPanelFill::BackDrawArea(TCanvas* Canvas, TRect& dest, TPoint& src, Word) {
    if (!FBack || !Canvas) return false;
    BitBlt(Canvas->Handle(), dest.Left, dest.Top, dest.Width(), dest.Height(), FBack->Canvas()->Handle(), src.X,
           src.Y, SRCCOPY);
    return true;
}

TControl* TWendoPanelFill::BackControl(int index) {
    return index >= 0 && index < ControlCount() ? Controls(index) : nullptr;
}
int TWendoPanelFill::BackControlCount() { return ControlCount(); }

void TWendoPanelFill::Paint() {
    if (ComponentState().Contains(csLoading)) return;
    TRect Client = ClientRect();
    TPoint Origin(0, 0);
    if (!BackDrawArea(Canvas(), Client, Origin, 0)) {
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->Brush()->SetColor(Color());
        Canvas()->FillRect(Client);
    }
    if (GetEmpty()) return;
    const TRect Inner = GetBevel()->PaintBevel(Canvas(), ClientRect(), FTransparentBorder);
    DrawCaption(Inner, FAlignment);
}

void TWendoPanelFill::DrawCaption(const TRect& R, TWendoAlignment Alignment) {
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

void TWendoPanelFill::Resize() {
    TCustomControl::Resize();
    UpdateBack(false);
    if (FFillObject->Style() == sfGradient)
        for (int I = 0; I < ControlCount(); ++I) Controls(I)->Perform(CM_COLORCHANGED);
}

void TWendoPanelFill::Loaded() {
    TCustomControl::Loaded();
    UpdateBack(true);
}

void TWendoPanelFill::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_ERASEBKGND:
            // The back buffer (or the colour) is painted whole by Paint.
            Message.Result = 1;
            return;
        case CM_FONTCHANGED:
            TCustomControl::DispatchMessage(Message);
            GetChange(FFontFx.get());
            return;
        case CM_TEXTCHANGED:
            TCustomControl::DispatchMessage(Message);
            Invalidate();
            return;
        case CM_ENABLEDCHANGED:
            TCustomControl::DispatchMessage(Message);
            if (FFaceController) FaceStateChanged();
            Invalidate();
            return;
        case WM_SIZE:
            TCustomControl::DispatchMessage(Message);
            UpdateBack(false);
            return;
        default: TCustomControl::DispatchMessage(Message);
    }
}

// ---- face controller

TWendoFillObject* TWendoPanelFill::GetFillObject() const {
    TWendoFillObject* F = FFaceController ? FFaceController->GetFillObject(const_cast<TWendoPanelFill*>(this)) : nullptr;
    return F ? F : FFillObject.get();
}

TWendo3DCaption* TWendoPanelFill::GetFont3D() const {
    TWendo3DCaption* F = FFaceController ? FFaceController->GetFont3D(const_cast<TWendoPanelFill*>(this)) : nullptr;
    return F ? F : FFontFx.get();
}

TWendoBevel* TWendoPanelFill::GetBevel() const {
    TWendoBevel* B = FFaceController ? FFaceController->GetBevel(const_cast<TWendoPanelFill*>(this)) : nullptr;
    return B ? B : FBevel.get();
}

TFont* TWendoPanelFill::GetFont() const {
    TFont* F = FFaceController ? FFaceController->GetFont(const_cast<TWendoPanelFill*>(this)) : nullptr;
    return F ? F : Font();
}

bool TWendoPanelFill::FCCtlXP() { return ThemedControls(); }

void TWendoPanelFill::SetFaceController(TWendoFaceController* Value) {
    if (Value == FFaceController) return;
    if (FFaceController) {
        FFaceController->UnregisterControl(this);
        FFaceController->RemoveFreeNotification(this);
    }
    FFaceController = Value;
    if (FFaceController) {
        FFaceController->FreeNotification(this);
        FFaceController->RegisterControl(this);
    }
    FaceStateChanged();
}

void TWendoPanelFill::FaceStateChanged() {
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    if (FFaceController) FFaceController->StateChanged(this);
    UpdateBack(true);
    Invalidate();
}

void TWendoPanelFill::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFaceController) {
        FFaceController = nullptr;
        if (!ComponentState().Contains(csDestroying)) FaceStateChanged();
    }
}

void TWendoPanelFill::DoEnter() {
    TCustomControl::DoEnter();
    if (FFaceController) FaceStateChanged();
}

void TWendoPanelFill::DoExit() {
    if (FFaceController) FaceStateChanged();
    TCustomControl::DoExit();
}

void TWendoPanelFill::MouseEnter() {
    TCustomControl::MouseEnter();
    FMouseAbove = true;
    if (FFaceController) FaceStateChanged();
}

void TWendoPanelFill::MouseLeave() {
    FMouseAbove = false;
    if (FFaceController) FaceStateChanged();
    TCustomControl::MouseLeave();
}
