// The simple label: painting with the 3D text style, sizing to the text, and jumps.
#include "panels/WendoSimpleLabel.h"
#include <algorithm>
#include "host/win/WinClipboard.h"
#include "host/rtl/Strings.h"
#include "host/rtl/Filer.h"
#include "host/vcl/ControlsMessages.h"
#include "host/vcl/Menus.h"
#include "panels/WendoFileUtils.h"
#include "panels/WendoPanelFill.h"

std::function<bool(const String&)> WendoLabelOpenURL = [](const String& URL) { return WendoOpenURL(URL, false); };

TWendoCustomSimpleLabel::TWendoCustomSimpleLabel(TComponent* AOwner)
    : TWendoBaseLabel(AOwner), FFont3D(std::make_unique<TWendo3DCaption>(nullptr)) {
    FFont3D->OnChange = [this](TObject* Sender) { FontChange(Sender); };
}

TWendoCustomSimpleLabel::~TWendoCustomSimpleLabel() { FFont3D->OnChange = nullptr; }

void TWendoCustomSimpleLabel::FontChange(TObject* Sender) { TWendoBaseLabel::FontChange(Sender); }

void TWendoCustomSimpleLabel::SetJumpMode(TWendoJumpModes Value) {
    FJumpMode = Value;
    if (ComponentState().Contains(csLoading) && Value == jmNone) return;
    const bool Designing = ComponentState().Contains(csDesigning);
    if (Value == jmNone) {
        if (!Designing) SetCursor(crDefault);
        Font()->SetColor(clBlack);
        if (FJumpUnderline) {
            TFontStyles S = Font()->Style();
            S.Exclude(fsUnderline);
            Font()->SetStyle(S);
        }
    } else {
        ResetCounter();
        if (!Designing) SetCursor(crHandPoint);
    }
}

void TWendoCustomSimpleLabel::SetJumpUnderline(bool Value) {
    FJumpUnderline = Value;
    if (!FUseAsJump) return;
    TFontStyles S = Font()->Style();
    if (Value) S.Include(fsUnderline);
    else S.Exclude(fsUnderline);
    Font()->SetStyle(S);
}

void TWendoCustomSimpleLabel::SetInActiveColor(TColor Value) {
    FInActiveColor = Value;
    if (FUseAsJump) Font()->SetColor(Value);
}

void TWendoCustomSimpleLabel::ResetCounter() {
    FCounter = 0;
    Font()->SetColor(FInActiveColor);
    if (FJumpUnderline) {
        TFontStyles S = Font()->Style();
        S.Include(fsUnderline);
        Font()->SetStyle(S);
    }
}

String TWendoCustomSimpleLabel::JumpTarget() const {
    String T = FJump;
    while (!T.empty() && T.front() < 33) T.erase(T.begin());
    while (!T.empty() && T.back() < 33) T.pop_back();
    return T.empty() ? LabelText() : FJump;
}

void TWendoCustomSimpleLabel::Execute() {
    if (FJumpMode != jmNone) {
        ++FCounter;
        Font()->SetColor(FActiveColor);
    }
    Click();
}

void TWendoCustomSimpleLabel::Click() {
    if (FJumpMode == jmNone || FJumpMode == jmCustom) {
        TWendoBaseLabel::Click();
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

void TWendoCustomSimpleLabel::CopyURL() {
    const String Text = JumpTarget();
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    HGLOBAL Mem = GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * sizeof(char16_t));
    if (auto* P = static_cast<char16_t*>(GlobalLock(Mem))) {
        std::copy(Text.begin(), Text.end(), P);
        P[Text.size()] = 0;
        GlobalUnlock(Mem);
        SetClipboardData(CF_UNICODETEXT, Mem);
    }
    CloseClipboard();
}

TPopupMenu* TWendoCustomSimpleLabel::GetPopupMenu() {
    if (TPopupMenu* Assigned = TWendoBaseLabel::GetPopupMenu()) return Assigned;
    if (!FShowURLMenu || FJumpMode != jmInternet || ComponentState().Contains(csDesigning)) return nullptr;
    if (!FURLMenu) {
        FURLMenu = new TPopupMenu(this);
        auto AddItem = [this](const char16_t* Caption, std::function<void()> Run) {
            auto* Item = new TMenuItem(FURLMenu);
            Item->SetCaption(Caption);
            Item->OnClick = [Run = std::move(Run)](TObject*) { Run(); };
            FURLMenu->Items()->Add(Item);
        };
        AddItem(u"&Open URL", [this] { Click(); });
        AddItem(u"&Copy URL", [this] { CopyURL(); });
    }
    return FURLMenu;
}

void TWendoCustomSimpleLabel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && FJumpMode != jmNone) {
        ++FCounter;
        Font()->SetColor(FActiveColor);
    }
    TWendoBaseLabel::MouseDown(Button, Shift, X, Y);
}

void TWendoCustomSimpleLabel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && FUseAsJump) Font()->SetColor(FInActiveColor);
    TWendoBaseLabel::MouseUp(Button, Shift, X, Y);
}

void TWendoCustomSimpleLabel::CorrectBounds() {
    if (Align() != alNone || IsUpdating() || ComponentState().Contains(csLoading) ||
        ComponentState().Contains(csReading) || !(FAutoSize || FControl))
        return;
    TRect R = ClientRect();
    UINT Flags = OptionFlags();
    if (!FMultiLine) Flags |= DT_SINGLELINE;
    TCanvas Measure;
    HDC Screen = GetDC(nullptr);
    Measure.SetHandle(Screen);
    WendoCalcTextRect(&Measure, LabelText(), FFont3D.get(), Flags, 0, FAccelChar, FMultiLine, Font(), R);
    Measure.SetHandle(nullptr);
    ReleaseDC(nullptr, Screen);
    SetBounds(Left(), Top(), R.Right, R.Bottom);
}

void TWendoCustomSimpleLabel::Paint() {
    if (Painting || ComponentState().Contains(csLoading)) return;
    if (GetEmpty()) {
        if (ComponentState().Contains(csDesigning)) DrawDesignFrame();
        return;
    }
    const String S = LabelText();
    Painting = true;
    struct TDone {
        bool& F;
        ~TDone() { F = false; }
    } Done{Painting};
    TRect R = ClientRect();
    if (!Transparent()) {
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
    }
    WendoDrawTextExt(Canvas(), S, FFont3D.get(), nullptr, Enabled() ? wtEnabled : wtDisabled, Flags, R);
}

void TWendoCustomSimpleLabel::DefineProperties(TFiler* Filer) {
    TWendoBaseLabel::DefineProperties(Filer);
    Filer->DefineProperty(u"UseAsJump", [this](TReader& R) { FUseAsJump = R.ReadBoolean(); }, nullptr, false);
}

void TWendoCustomSimpleLabel::Loaded() {
    TWendoBaseLabel::Loaded();
    if (FUseAsJump) SetJumpMode(jmInternet);
}

void TWendoCustomSimpleLabel::DispatchMessage(TMessage& Message) {
    TWendoBaseLabel::DispatchMessage(Message);
    if (Message.Msg != CM_HINTSHOW) return;
    auto* Info = reinterpret_cast<THintInfo*>(Message.LParam);
    if (Info && Hint().empty() && FShowURLInHint && FJumpMode == jmInternet && Info->HintControl == this)
        Info->HintStr = JumpTarget();
}
