// The simple label: painting with the 3D text style, alignment flags and sizing to the text.
#include "panels/WendoSimpleLabel.h"
#include <algorithm>
#include "host/rtl/Strings.h"
#include "host/vcl/ControlsMessages.h"
#include "panels/WendoFileUtils.h"
#include "panels/WendoPanelFill.h"
#include "panels/WendoTimers.h"

std::function<bool(const String&)> WendoLabelOpenURL = [](const String& URL) { return WendoOpenURL(URL, false); };

TWendoSimpleLabel::TWendoSimpleLabel(TComponent* AOwner)
    : TGraphicControl(AOwner), FFont3D(std::make_unique<TWendo3DCaption>(nullptr)) {
    TControlStyle S = ControlStyle();
    S.Exclude(csOpaque);
    S.Include(csReplicatable);
    SetControlStyle(S);
    SetBounds(0, 0, 30, 30);
    FFont3D->OnChange = [this](TObject* Sender) { GetChange(Sender); };
}

TWendoSimpleLabel::~TWendoSimpleLabel() {
    FTwinkleTimer.reset();
    FFont3D->OnChange = nullptr;
}

void TWendoSimpleLabel::SetJumpMode(TWendoJumpModes Value) {
    FJumpMode = Value;
    if (ComponentState().Contains(csLoading) && Value == jmNone) return;
    if (Value == jmNone) {
        SetCursor(crDefault);
        Font()->SetColor(clBlack);
        if (FJumpUnderline) {
            TFontStyles S = Font()->Style();
            S.Exclude(fsUnderline);
            Font()->SetStyle(S);
        }
    } else {
        ResetCounter();
        SetCursor(crHandPoint);
    }
}

void TWendoSimpleLabel::SetJumpUnderline(bool Value) { FJumpUnderline = Value; }

void TWendoSimpleLabel::ResetCounter() {
    FCounter = 0;
    Font()->SetColor(FInActiveColor);
    if (FJumpUnderline) {
        TFontStyles S = Font()->Style();
        S.Include(fsUnderline);
        Font()->SetStyle(S);
    }
}

String TWendoSimpleLabel::JumpTarget() const {
    String T = FJump;
    while (!T.empty() && T.front() < 33) T.erase(T.begin());
    while (!T.empty() && T.back() < 33) T.pop_back();
    return T.empty() ? Caption() : FJump;
}

void TWendoSimpleLabel::Execute() {
    if (FJumpMode != jmNone) {
        ++FCounter;
        Font()->SetColor(FActiveColor);
    }
    Click();
}

void TWendoSimpleLabel::Click() {
    if (FJumpMode == jmNone || FJumpMode == jmCustom) {
        TGraphicControl::Click();
        return;
    }
    // Both jump modes open only web and mail addresses through the desktop's opener: a label's
    // text never starts a program or reaches a shell.
    const String Target = WendoCompleteURL(JumpTarget(), false);
    const String Lower = LowerCase(Target);
    const bool Allowed = StartsStr(u"http://", Lower) || StartsStr(u"https://", Lower) || StartsStr(u"mailto:", Lower);
    if (!Allowed || !WendoLabelOpenURL(Target)) {
        SetJumpMode(jmNone);
        SetEnabled(false);
    }
}

void TWendoSimpleLabel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && FJumpMode != jmNone) {
        ++FCounter;
        Font()->SetColor(FActiveColor);
    }
    TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TWendoSimpleLabel::SetTwinkle(bool Value) {
    FTwinkle = Value;
    FTwinkleTimer.reset();
    if (Value && !ComponentState().Contains(csDesigning)) {
        FTwinkleTimer = std::make_unique<TWendoTimer>(Word(std::clamp(FTwinkleVisible, 1, 65535)),
                                                      [this](TObject* S) { TwinkleTick(S); }, Enabled(), false);
    } else {
        FTwinkleFlag = true;
        Invalidate();
    }
}

void TWendoSimpleLabel::TwinkleTick(TObject*) {
    FTwinkleFlag = !FTwinkleFlag;
    if (FTwinkleTimer)
        FTwinkleTimer->SetInterval(Word(std::clamp(FTwinkleFlag ? FTwinkleVisible : FTwinkleInVisible, 1, 65535)));
    if (Visible()) Invalidate();
}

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
    if (!FTwinkleFlag) {
        // The hidden phase shows the text only in the twinkle colour, when one is set.
        if (FTwinkleColor == clNone) return;
        Canvas()->Font()->SetColor(FTwinkleColor);
        WendoDrawTextExt(Canvas(), S, FFont3D.get(), nullptr, Enabled() ? wtEnabled : wtDisabled, Flags, R);
        return;
    }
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
