// The label layers: the bases the simple label is built on, bounds-change events, the update
// counter, the accelerator that focuses a control, hints from the label text and the jump
// target, validator messages, the legacy jump flag and font smoothing.
#include <gtest/gtest.h>
#include "host/win/WinClipboard.h"
#include "host/rtl/Filer.h"
#include "host/vcl/ControlsMessages.h"
#include "host/vcl/Forms.h"
#include "host/vcl/StdCtrls.h"
#include "panels/WendoPanelFill.h"
#include "panels/WendoStartup.h"
#include "panels/WendoSimpleLabel.h"
#include "tests/support/HostTest.h"

using namespace TestSupport;

namespace {
class TProbeLabel : public TWendoSimpleLabel {
public:
    using TWendoSimpleLabel::TWendoSimpleLabel;
    using TWendoCustomSimpleLabel::Loaded;
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        TWendoSimpleLabel::Paint();
    }
};

class LabelChain : public HostTest {};
}  // namespace

TEST_F(LabelChain, TheSimpleLabelIsBuiltOnTheLabelLayers) {
    TWendoSimpleLabel L(nullptr);
    TControl* C = &L;
    EXPECT_NE(dynamic_cast<TWendoCustomSimpleLabel*>(C), nullptr);
    EXPECT_NE(dynamic_cast<TWendoBaseLabel*>(C), nullptr);
    EXPECT_NE(dynamic_cast<TWendoBaseGraphicControl*>(C), nullptr);
    EXPECT_NE(dynamic_cast<TWendoBaseControl*>(C), nullptr);
    EXPECT_NE(dynamic_cast<IWendoBackground*>(C), nullptr);
    EXPECT_TRUE(L.Transparent());
    EXPECT_FALSE(L.ControlStyle().Contains(csOpaque));
    EXPECT_TRUE(L.ControlStyle().Contains(csReplicatable));
    EXPECT_EQ(L.ThemeMode(), ttmNone);
    EXPECT_EQ(L.Alignment(), waTopLeft);
    EXPECT_TRUE(L.AutoSize());
    EXPECT_TRUE(L.ShowAccelChar());
    EXPECT_EQ(L.TwinkleVisible(), 700);
    EXPECT_EQ(L.JumpMode(), jmNone);
    EXPECT_FALSE(L.BackFX()->Enabled());
    L.SetTransparent(false);
    EXPECT_TRUE(L.ControlStyle().Contains(csOpaque));
}

TEST_F(LabelChain, BoundsChangesReportPositionAndSize) {
    TWendoSimpleLabel L(nullptr);
    L.SetAutoSize(false);
    L.SetBounds(0, 0, 50, 20);
    std::vector<TWendoBoundsChangeStates> Seen;
    L.OnBoundsChange = [&](TObject*, TWendoBoundsChangeStates S) { Seen.push_back(S); };
    struct TCase {
        TRect R;
        TWendoBoundsChangeStates Want;
    };
    const TCase Cases[] = {
        {TRect(5, 0, 55, 20), TWendoBoundsChangeStates{bcPos}},
        {TRect(5, 0, 65, 20), TWendoBoundsChangeStates{bcSize}},
        {TRect(0, 3, 40, 13), TWendoBoundsChangeStates{bcPos, bcSize}},
    };
    for (const TCase& C : Cases) {
        L.SetBounds(C.R.Left, C.R.Top, C.R.Width(), C.R.Height());
        ASSERT_FALSE(Seen.empty());
        EXPECT_EQ(Seen.back(), C.Want);
    }
    const size_t N = Seen.size();
    L.SetBounds(0, 3, 40, 12);
    L.SetBounds(0, 3, 40, 12);   // unchanged: no event
    EXPECT_EQ(Seen.size(), N + 1);
}

TEST_F(LabelChain, UpdatesHoldRepaintsAndAutoSizeUntilTheEnd) {
    auto* Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 200, 80);
    auto* L = new TProbeLabel(Form);
    L->SetParent(Form);
    L->SetCaption(u"Short");
    Form->Show();
    PumpUntilIdle();
    const int W = L->Width();
    L->BeginUpdate();
    L->BeginUpdate();
    L->Font3D()->SetStyle(tdShadow);   // a change while updating: no resize
    EXPECT_EQ(L->Width(), W);
    L->EndUpdate(true);
    EXPECT_EQ(L->Width(), W);
    L->EndUpdate(true);
    EXPECT_GT(L->Width(), W);   // room for the shadow once the last update ends
    delete Form;
}

TEST_F(LabelChain, TheAcceleratorFocusesTheFocusControl) {
    auto* Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 200, 80);
    auto* Edit = new TEdit(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(60, 10, 100, 20);
    auto* Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(60, 40, 100, 20);
    auto* L = new TWendoSimpleLabel(Form);
    L->SetParent(Form);
    L->SetCaption(u"&Name");
    L->SetFocusControl(Edit);
    Form->Show();
    PumpUntilIdle();
    Other->SetFocus();
    EXPECT_EQ(L->Perform(CM_DIALOGCHAR, 'X'), 0);
    EXPECT_FALSE(Edit->Focused());
    EXPECT_EQ(L->Perform(CM_DIALOGCHAR, 'N'), 1);
    EXPECT_TRUE(Edit->Focused());
    // Without ShowAccelChar the "&" is plain text.
    Other->SetFocus();
    L->SetShowAccelChar(false);
    EXPECT_EQ(L->Perform(CM_DIALOGCHAR, 'N'), 0);
    EXPECT_TRUE(Other->Focused());
    delete Edit;   // the label lets go of a freed focus control
    EXPECT_EQ(L->FocusControl(), nullptr);
    delete Form;
}

TEST_F(LabelChain, HintsComeFromTheLabelTextOrTheJumpTarget) {
    TWendoSimpleLabel L(nullptr);
    L.SetCaption(u"www.example.org");
    auto Ask = [&] {
        THintInfo Info;
        Info.HintControl = &L;
        L.Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info));
        return Info.HintStr;
    };
    EXPECT_EQ(Ask(), u"");
    L.SetOptions(TWendoLabelOptions{loShowLabelHint});
    EXPECT_EQ(Ask(), u"www.example.org");
    L.SetOptions(TWendoLabelOptions{});
    L.SetJump(u"https://example.org/x");
    L.SetShowURLInHint(true);
    EXPECT_EQ(Ask(), u"");   // only in the web jump mode
    L.SetJumpMode(jmInternet);
    EXPECT_EQ(Ask(), u"https://example.org/x");
    L.SetHint(u"own hint");
    EXPECT_EQ(Ask(), u"");   // an own hint is left alone
    L.CopyURL();
    ASSERT_TRUE(OpenClipboard(nullptr));
    String Text;
    if (HANDLE H = GetClipboardData(CF_UNICODETEXT))
        if (const auto* P = static_cast<const char16_t*>(GlobalLock(H))) {
            Text = P;
            GlobalUnlock(H);
        }
    CloseClipboard();
    EXPECT_EQ(Text, u"https://example.org/x");
}

TEST_F(LabelChain, ValidatorMessagesLegacyJumpFlagAndFontSmoothing) {
    TProbeLabel L(nullptr);
    L.SetErrorMessage(u"Value too large", 2);
    EXPECT_EQ(L.Caption(), u"Value too large");
    EXPECT_EQ(L.GetLastErrorMessage(), u"Value too large");
    // A streamed "UseAsJump" makes the label a web jump when it is loaded; False leaves it alone.
    const auto Read = [](TWendoSimpleLabel& Into, bool UseAsJump) {
        TMemoryStream M;
        TComponentStreamWriter W(M);
        W.BeginRecord(u"TWendoSimpleLabel");
        W.WriteBoolean(u"UseAsJump", UseAsJump);
        W.EndRecord();
        M.SetPosition(0);
        TReader(TComponentStreamReader(M).ReadRecord()).ReadComponent(&Into);
    };
    TWendoSimpleLabel Plain(nullptr);
    Read(Plain, false);
    EXPECT_EQ(Plain.JumpMode(), jmNone);
    EXPECT_FALSE(Plain.ComponentState().Contains(csLoading));
    Read(L, true);
    EXPECT_EQ(L.JumpMode(), jmInternet);
    EXPECT_EQ(L.Font()->Color(), clBlue);
    EXPECT_TRUE(L.Font()->Style().Contains(fsUnderline));
    L.SetInActiveColor(clMaroon);
    EXPECT_EQ(L.Font()->Color(), clMaroon);
    EXPECT_EQ(L.Font()->Quality(), fqDefault);
    L.SetFontSmoothing(true);
    EXPECT_EQ(L.Font()->Quality(), fqAntialiased);
    L.SetFontSmoothing(false);
    EXPECT_EQ(L.Font()->Quality(), fqDefault);
}

TEST_F(LabelChain, GlobalListsAreLinkedByNameAndTheLegacyThemeSwitchIsRead) {
    const bool Had = WendoGlobalContainer != nullptr;
    WendoContainerStartup();
    TWendoSimpleLabel L(nullptr);
    TWendoPanelFill P(nullptr);
    TWendoImageList Own(nullptr);
    struct TCase {
        TCustomImageList* List;
        const char16_t* Ref;
    };
    const TCase Cases[] = {
        {WendoGlobalContainer->BitmapList(), u"WENBML30"},
        {WendoGlobalContainer->ImageList(), u"WENIML30"},
        {&Own, u""},
        {nullptr, u""},
    };
    for (const TCase& C : Cases) {
        L.SetImageList(C.List);
        P.SetImageList(C.List);
        EXPECT_EQ(L.InternalRef(), C.Ref);
        EXPECT_EQ(P.InternalRef(), C.Ref);
        EXPECT_EQ(L.ImageListStored(), C.List == &Own);
        TWendoSimpleLabel Back(nullptr);
        Back.ReadInternal(C.Ref);
        EXPECT_EQ(Back.ImageList(), C.List == &Own ? nullptr : C.List);
    }
    P.SetImageList(nullptr);
    L.SetImageList(nullptr);
    // "CtlXP" True selects the platform theme, False none.
    L.ReadCtlXP(true);
    EXPECT_EQ(L.ThemeMode(), ttmPlatform);
    L.ReadCtlXP(false);
    EXPECT_EQ(L.ThemeMode(), ttmNone);
    P.ReadCtlXP(false);
    EXPECT_EQ(P.ThemeMode(), ttmNone);
    P.ReadCtlXP(true);
    EXPECT_EQ(P.ThemeMode(), ttmPlatform);
    if (!Had) WendoContainerShutdown();
}
