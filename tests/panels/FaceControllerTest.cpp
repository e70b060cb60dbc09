// The face controller: a control's state from its flags, the look of each state with the
// control's own values where the state defines none, registration, the linked style manager with
// its state styles, and a fill panel whose pixels follow its state.
#include <gtest/gtest.h>
#include "host/vcl/Forms.h"
#include "panels/WendoFaceController.h"
#include "panels/WendoPanelFill.h"
#include "panels/WendoSimpleLabel.h"
#include "tests/support/HostTest.h"

using namespace TestSupport;

namespace {
// A control that answers every question a face controller may ask.
class TProbeControl : public TGraphicControl,
                      public IWendoFaceController,
                      public IWendoFaceControllerDown,
                      public IWendoFaceControllerData {
public:
    using TGraphicControl::TGraphicControl;
    bool Focus = false, Mouse = false, Transp = false, XP = true, C3D = true, On = true;
    bool Pressed = false, Modified = false, RO = false, Wrong = false;
    TColor Back = clTeal;
    TWendoFaceController* Controller = nullptr;
    bool FCFocused() override { return Focus; }
    bool FCMouseAbove() override { return Mouse; }
    bool FCTransparent() override { return Transp; }
    bool FCCtlXP() override { return XP; }
    bool FCCtl3D() override { return C3D; }
    bool FCEnabled() override { return On; }
    TColor FCColor() override { return Back; }
    void FCSetController(TWendoFaceController* A) override {
        if (Controller) Controller->UnregisterControl(this);
        Controller = A;
        if (A) A->RegisterControl(this);
    }
    bool FCDown() override { return Pressed; }
    bool FCModified() override { return Modified; }
    bool FCReadOnly() override { return RO; }
    bool FCWrongData() override { return Wrong; }
};

String NameOfState(const TWendoStateList& L) {
    for (const TWendoStateEntry& E : WendoStateNames())
        if (E.Kind == L) return E.Name;
    return u"?";
}

class FaceController : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 200, 120);
        FC = new TWendoFaceController(Form);
        Probe = new TProbeControl(Form);
        Probe->SetParent(Form);
    }
    void TearDown() override {
        delete Form;
        HostTest::TearDown();
    }
    // A state object for the named state holding the given setting objects (added first to Settings).
    TWendoCFCStateObject* State(const char16_t* Name, std::initializer_list<TWendoCFCSettingObjectKind> Kinds,
                                std::vector<TPersistent*>* Made = nullptr) {
        TWendoCFCStateObject* S = FC->States()->Add();
        for (const TWendoStateEntry& E : WendoStateNames())
            if (E.Name == Name) S->setKind(E.Kind);
        for (TWendoCFCSettingObjectKind K : Kinds) {
            TPersistent* O = FC->Settings()->Items(FC->AddSettingObject(K));
            EXPECT_TRUE(S->Add(O, false));
            if (Made) Made->push_back(O);
        }
        return S;
    }
    TForm* Form = nullptr;
    TWendoFaceController* FC = nullptr;
    TProbeControl* Probe = nullptr;
};
}  // namespace

TEST_F(FaceController, AControlsFlagsGiveItsNamedState) {
    struct TCase {
        bool Focus, Mouse, Down, Modified, ReadOnly, Wrong, Enabled;
        const char16_t* Want;
    };
    const TCase Cases[] = {
        {false, false, false, false, false, false, true, u"Normal"},
        {true, true, true, true, true, true, false, u"Disabled"},   // disabled whatever else
        {false, false, false, false, false, true, true, u"Error"},
        {true, true, false, false, false, false, true, u"Focused"},  // focused wins over hot
        {false, false, false, false, true, false, true, u"ReadOnly"},
        {false, true, false, false, false, false, true, u"Hot"},
        {false, false, true, false, false, false, true, u"Pressed"},
        {false, false, false, true, false, false, true, u"Modified"},
        {false, true, true, true, false, false, true, u"Hot"},
    };
    for (const TCase& C : Cases) {
        Probe->Focus = C.Focus;
        Probe->Mouse = C.Mouse;
        Probe->Pressed = C.Down;
        Probe->Modified = C.Modified;
        Probe->RO = C.ReadOnly;
        Probe->Wrong = C.Wrong;
        Probe->On = C.Enabled;
        EXPECT_EQ(NameOfState(TWendoFaceController::StateListOf(Probe)), C.Want) << StringToUtf8(C.Want);
    }
    auto* Plain = new TWendoSimpleLabel(Form);   // no face-controller interface: every flag clear
    EXPECT_EQ(NameOfState(TWendoFaceController::StateListOf(Plain)), u"Normal");
}

TEST_F(FaceController, LooksComeFromTheStateOrFallBackToTheControl) {
    std::vector<TPersistent*> Hot;
    State(u"Hot", {cfcFont, cfcFontFX, cfcFillObject, cfcBevel, cfcColor, cfcCtlSettings}, &Hot);
    static_cast<TWendoColorObject*>(Hot[4])->SetColor(clFuchsia);
    static_cast<TWendoCtlSettings*>(Hot[5])->SetTransparent(true);
    static_cast<TWendoCtlSettings*>(Hot[5])->SetCtlXP(false);
    struct TCase {
        const char* What;
        bool Mouse;
        bool HasLook;
        TColor Back;
        bool Transparent, BorderXP;
    };
    const TCase Cases[] = {
        {"normal: no state object, the control's own values", false, false, clTeal, false, true},
        {"hot: the state's objects and switches", true, true, clFuchsia, true, false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        Probe->Mouse = C.Mouse;
        EXPECT_EQ(FC->findState(Probe) != nullptr, C.HasLook);
        EXPECT_EQ(FC->GetFont(Probe), C.HasLook ? Hot[0] : nullptr);
        EXPECT_EQ(FC->GetFont3D(Probe), C.HasLook ? Hot[1] : nullptr) << "an FX caption counts as a 3D caption";
        EXPECT_EQ(FC->GetFillObject(Probe), C.HasLook ? Hot[2] : nullptr);
        EXPECT_EQ(FC->GetBevel(Probe), C.HasLook ? Hot[3] : nullptr);
        EXPECT_EQ(FC->GetBackColor(Probe), C.Back);
        EXPECT_EQ(FC->GetTransparent(Probe), C.Transparent);
        EXPECT_EQ(FC->GetBorderCtlXP(Probe), C.BorderXP);
        EXPECT_TRUE(FC->GetBackCtlXP(Probe)) << "always the control's own";
        EXPECT_TRUE(FC->GetBorderCtl3D(Probe));
        EXPECT_FALSE(FC->Paint(Probe));
    }
    auto* Plain = new TWendoSimpleLabel(Form);
    EXPECT_EQ(FC->GetBackColor(Plain), clBackground);
    EXPECT_FALSE(FC->GetTransparent(Plain));
}

TEST_F(FaceController, ControlsAreHeldOnceAndFillControlListHonoursTheVeto) {
    FC->RegisterControl(Probe);
    FC->RegisterControl(Probe);
    EXPECT_EQ(FC->ControlCount(), 1);
    FC->UnregisterControl(Probe);
    EXPECT_EQ(FC->ControlCount(), 0) << "one unregistration leaves nothing behind to dangle";
    auto* Second = new TProbeControl(Form);
    auto* Third = new TProbeControl(Form);
    FC->OnSetFaceController = [&](TObject*, TControl* C, bool& Can) {
        if (C == Second) Can = false;
    };
    FC->FillControlList();
    EXPECT_EQ(Probe->Controller, FC);
    EXPECT_EQ(Second->Controller, nullptr);
    EXPECT_EQ(Third->Controller, FC);
    EXPECT_EQ(FC->ControlCount(), 2);
    delete Third;   // a freed control leaves the list through the owner's notification
    Third = nullptr;
    FC->RegisterControl(Second);
    FC->UpdateControls();
    EXPECT_EQ(FC->ControlCount(), 2);
}

TEST_F(FaceController, RemovingASettingObjectDropsItFromEveryState) {
    std::vector<TPersistent*> Made;
    TWendoCFCStateObject* Hot = State(u"Hot", {cfcBevel, cfcColor}, &Made);
    TWendoCFCStateObject* Focused = FC->States()->Add();
    EXPECT_TRUE(Focused->Add(Made[0], false));
    EXPECT_FALSE(Focused->Add(Made[0], false)) << "one object per class unless replacing";
    FC->RemoveSettingObject(Made[0]);
    EXPECT_EQ(Hot->Settings()->Count(), 1);
    EXPECT_EQ(Focused->Settings()->Count(), 0);
    EXPECT_EQ(FC->Settings()->Count(), 1);
}

TEST_F(FaceController, TheStyleManagersStyleFollowsTheStyleNameChangesAndStates) {
    auto* Mgr = new TWendoStyleManager(Form);
    Mgr->WritePropValue(u"Blue", u"Font.Color", u"TColor", int(clBlue));
    Mgr->WritePropValue(u"Blue|Blue.hot", u"Font.Color", u"TColor", int(clRed));
    Mgr->WritePropValue(u"Green", u"Font.Color", u"TColor", int(clGreen));
    auto* Label = new TWendoSimpleLabel(Form);
    Label->SetParent(Form);
    FC->RegisterControl(Label);
    FC->RegisterControl(Probe);
    FC->SetStyleManager(Mgr);
    FC->SetStyleName(u"Blue");
    EXPECT_EQ(Label->Font()->Color(), clBlue);
    Label->Font()->SetColor(clBlack);
    FC->SetStyleName(u"Blue");
    EXPECT_EQ(Label->Font()->Color(), clBlack) << "the same name again does nothing";
    Mgr->WritePropValue(u"Blue", u"Font.Size", u"Integer", 13);
    EXPECT_EQ(Label->Font()->Color(), clBlue) << "a change of the styles reaches the registered controls";
    EXPECT_EQ(Label->Font()->Size(), 13);

    // States: with a style object the state's style joins the style name.
    TWendoCFCStateObject* Hot = State(u"Hot", {cfcStyle});
    static_cast<TWendoStyleObject*>(Hot->Settings()->Objects(0))->SetStyleName(u"Blue.hot");
    Probe->Font()->SetColor(clBlack);
    Probe->Mouse = true;
    FC->StateChanged(Probe);
    EXPECT_EQ(Probe->Font()->Color(), clRed);
    Probe->Mouse = false;
    FC->StateChanged(Probe);
    EXPECT_EQ(Probe->Font()->Color(), clBlue) << "back to normal: the plain style";
    State(u"Focused", {cfcColor});   // a state without a style object
    Probe->Font()->SetColor(clBlack);
    Probe->Focus = true;
    FC->StateChanged(Probe);
    EXPECT_EQ(Probe->Font()->Color(), clBlack) << "no style object: the control keeps its look";
    Probe->Focus = false;
    Probe->Pressed = true;   // no state object for Pressed: the plain style again
    FC->StateChanged(Probe);
    EXPECT_EQ(Probe->Font()->Color(), clBlue);

    auto* Lonely = new TWendoFaceController(Form);
    Lonely->SetStyleName(u"Green");
    EXPECT_EQ(Lonely->StyleName(), u"Green") << "stored without registered controls";
    delete Mgr;
    EXPECT_EQ(FC->StyleManager(), nullptr) << "freeing the manager clears the link";
    FC->StateChanged(Probe);   // nothing to apply, nothing to crash
}

// A fill panel takes the fill of its state: blue normally, red while the mouse is over it.
TEST_F(FaceController, AFillPanelShowsTheFillOfItsState) {
    auto* Panel = new TWendoPanelFill(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(10, 10, 80, 50);
    Panel->FillObject()->SetStyle(sfBrush);
    Panel->FillObject()->Brush()->SetColor(clBlue);
    std::vector<TPersistent*> Made;
    State(u"Hot", {cfcFillObject}, &Made);
    auto* HotFill = static_cast<TWendoFillObject*>(Made[0]);
    HotFill->SetStyle(sfBrush);
    HotFill->Brush()->SetColor(clRed);
    Panel->SetFaceController(FC);
    EXPECT_EQ(FC->ControlCount(), 1);
    Form->Show();
    PumpUntilIdle();
    auto Centre = [&] {
        TBitmap Shot;
        Shot.SetPixelFormat(pf24bit);
        Shot.SetSize(80, 50);
        Panel->PaintTo(Shot.Canvas()->Handle(), 0, 0);
        return Shot.Canvas()->Pixels(40, 25);
    };
    struct TStep {
        UINT Message;
        TColor Want;
    };
    const TStep Steps[] = {{0, clBlue}, {CM_MOUSEENTER, clRed}, {CM_MOUSELEAVE, clBlue}};
    for (const TStep& S : Steps) {
        // The pointer leaves the panel before it hears so (over a child it would stay hot).
        if (S.Message == CM_MOUSELEAVE) SetCursorPos(500, 500);
        if (S.Message) Panel->Perform(S.Message);
        PumpUntilIdle();
        EXPECT_EQ(Centre(), S.Want) << S.Message;
    }
    delete FC;
    FC = nullptr;
    EXPECT_EQ(Panel->FaceController(), nullptr) << "the panel lets go of a freed controller";
    Panel->Perform(CM_MOUSEENTER);
    PumpUntilIdle();
    EXPECT_EQ(Centre(), clBlue);
}
