// The simple label: painting with the 3D text style, alignment flags and sizing to the text.
#include "panels/WendoSimpleLabel.h"
#include "host/vcl/ControlsMessages.h"
#include "panels/WendoPanelFill.h"

TWendoSimpleLabel::TWendoSimpleLabel(TComponent* AOwner)
    : TGraphicControl(AOwner), FFont3D(std::make_unique<TWendo3DCaption>(nullptr)) {
    TControlStyle S = ControlStyle();
    S.Exclude(csOpaque);
    S.Include(csReplicatable);
    SetControlStyle(S);
    SetBounds(0, 0, 30, 30);
    FFont3D->OnChange = [this](TObject* Sender) { GetChange(Sender); };
}

TWendoSimpleLabel::~TWendoSimpleLabel() { FFont3D->OnChange = nullptr; }

void TWendoSimpleLabel::GetChange(TObject*) {
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading) ||
        ComponentState().Contains(csDestroying))
        return;
    CorrectBounds();
    Invalidate();
}

void TWendoSimpleLabel::SetAlignment(TWendoAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    GetChange(nullptr);
}

void TWendoSimpleLabel::SetAutoSize(bool Value) {
    FAutoSize = Value;
    CorrectBounds();
}

void TWendoSimpleLabel::SetMultiLine(bool Value) {
    FMultiLine = Value;
    GetChange(nullptr);
}

void TWendoSimpleLabel::SetShowAccelChar(bool Value) {
    FAccelChar = Value;
    GetChange(nullptr);
}

void TWendoSimpleLabel::SetOptions(TWendoLabelOptions Value) {
    FOptions = Value;
    GetChange(nullptr);
}

void TWendoSimpleLabel::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    TControlStyle S = ControlStyle();
    if (Value) S.Exclude(csOpaque); else S.Include(csOpaque);
    SetControlStyle(S);
    Invalidate();
}

UINT TWendoSimpleLabel::OptionFlags() const {
    UINT F = 0;
    if (FOptions.Contains(loPathEllipsis)) F |= DT_PATH_ELLIPSIS;
    if (FOptions.Contains(loEndEllipsis)) F |= DT_END_ELLIPSIS;
    if (FOptions.Contains(loEditControl)) F |= DT_EDITCONTROL;
    return F;
}

void TWendoSimpleLabel::CorrectBounds() {
    if (Align() != alNone || !FAutoSize || ComponentState().Contains(csLoading) ||
        ComponentState().Contains(csReading))
        return;
    TRect R = ClientRect();
    UINT Flags = OptionFlags();
    if (!FMultiLine) Flags |= DT_SINGLELINE;
    TCanvas Measure;
    HDC Screen = GetDC(nullptr);
    Measure.SetHandle(Screen);
    WendoCalcTextRect(&Measure, Caption(), FFont3D.get(), Flags, 0, FAccelChar, FMultiLine, Font(), R);
    Measure.SetHandle(nullptr);
    ReleaseDC(nullptr, Screen);
    SetBounds(Left(), Top(), R.Right, R.Bottom);
}

void TWendoSimpleLabel::Paint() {
    if (FPainting || ComponentState().Contains(csLoading) || GetEmpty()) return;
    FPainting = true;
    struct TDone {
        bool& F;
        ~TDone() { F = false; }
    } Done{FPainting};
    const String S = Caption();
    TRect R = ClientRect();
    if (!FTransparent) {
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->Brush()->SetColor(Color());
        Canvas()->Pen()->SetStyle(psClear);
        Canvas()->FillRect(R);
    }
    UINT Flags = FMultiLine ? 0 : DT_SINGLELINE;
    if (FMultiLine && FAlignment >= waCenterLeft) {
        TRect Aligned;
        WendoCaptionAlignedRect(FAlignment, S, FFont3D.get(), Aligned, Flags, FAccelChar, true, Font(), R);
        R = Aligned;
    }
    Flags |= OptionFlags() | DT_EXPANDTABS | DT_WORDBREAK | WendoAlignmentFlags(FAlignment);
    if (!FAccelChar) Flags |= DT_NOPREFIX;
    Canvas()->SetFont(Font());
    Canvas()->Brush()->SetColor(Color());
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->Font()->SetColor(Font()->Color());
    WendoDrawTextExt(Canvas(), S, FFont3D.get(), nullptr, Enabled() ? wtEnabled : wtDisabled, Flags, R);
}

void TWendoSimpleLabel::Loaded() {
    TGraphicControl::Loaded();
    CorrectBounds();
}

void TWendoSimpleLabel::DispatchMessage(TMessage& Message) {
    TGraphicControl::DispatchMessage(Message);
    switch (Message.Msg) {
        case CM_TEXTCHANGED:
        case CM_FONTCHANGED:
            CorrectBounds();
            Invalidate();
            break;
        default: break;
    }
}
