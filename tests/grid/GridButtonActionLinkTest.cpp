// The grid button's action link: which of caption, checked state and group index follow the
// action, and what reaches the button when the action changes.
#include "grid/core/KivGridButton.h"
#include "host/vcl/Forms.h"
#include "tests/support/HostTest.h"

namespace {

class GridButtonActionLink : public TestSupport::HostTest {};

struct LinkCase {
    const char* What;
    bool SameCaption;
    int ButtonGroup;
    bool AllowAllUp;
    bool Down;
    bool ActionChecked;
    int ActionGroup;
    bool CaptionLinked, CheckedLinked, GroupLinked;
};

const LinkCase LinkCases[] = {
    {"all linked, down", true, 1, true, true, true, 1, true, true, true},
    {"all linked, up", true, 3, true, false, false, 3, true, true, true},
    {"caption changed on the button", false, 1, true, true, true, 1, false, true, true},
    {"not in a group", true, 0, true, false, false, 0, true, false, true},
    {"group must keep one down", true, 2, false, false, false, 2, true, false, true},
    {"down differs from checked", true, 2, true, false, true, 2, true, false, true},
    {"other group index", true, 2, true, true, true, 4, true, true, false},
};

}  // namespace

TEST_F(GridButtonActionLink, LinkedPropertiesFollowTheActionAndOthersStay) {
    for (const LinkCase& C : LinkCases) {
        SCOPED_TRACE(C.What);
        TAction Action(nullptr);
        Action.SetCaption(u"Find");
        Action.SetGroupIndex(C.ActionGroup);
        Action.SetChecked(C.ActionChecked);
        TKivGridButton Button(nullptr);
        Button.SetAction(&Action);
        ASSERT_EQ(Button.Action(), &Action);
        auto* Link = dynamic_cast<TKivGridButtonActionLink*>(Button.ActionLink());
        ASSERT_NE(Link, nullptr);
        EXPECT_EQ(Button.Caption(), u"Find");   // taken when the action was set
        if (!C.SameCaption) Button.SetCaption(u"Other");
        Button.SetGroupIndex(C.ButtonGroup);
        Button.SetAllowAllUp(C.AllowAllUp);
        Button.SetDown(C.Down);
        ASSERT_EQ(Button.Down(), C.Down);

        EXPECT_EQ(Link->IsCaptionLinked(), C.CaptionLinked);
        EXPECT_EQ(Link->IsCheckedLinked(), C.CheckedLinked);
        EXPECT_EQ(Link->IsGroupIndexLinked(), C.GroupLinked);

        const String Before = Button.Caption();
        Action.SetCaption(u"Find next");
        EXPECT_EQ(Button.Caption(), C.CaptionLinked ? String(u"Find next") : Before);
        Action.SetChecked(!C.ActionChecked);
        EXPECT_EQ(Button.Down(), C.CheckedLinked ? !C.ActionChecked : C.Down);
        Action.SetGroupIndex(9);
        EXPECT_EQ(Button.GroupIndex(), C.GroupLinked ? 9 : C.ButtonGroup);
    }
}

TEST_F(GridButtonActionLink, SettingThroughTheLinkReachesTheButtonOnlyWhenLinked) {
    TAction Action(nullptr);
    Action.SetCaption(u"Highlight");
    Action.SetGroupIndex(5);
    TKivGridButton Button(nullptr);
    Button.SetAction(&Action);
    TActionLink* Link = Button.ActionLink();
    Button.SetGroupIndex(5);
    Button.SetAllowAllUp(true);
    Link->SetChecked(true);
    EXPECT_TRUE(Button.Down());   // linked: the button was up and the action unchecked
    Link->SetChecked(false);
    EXPECT_TRUE(Button.Down());   // no longer linked: the button is down, the action is not checked
    Link->SetGroupIndex(6);
    EXPECT_EQ(Button.GroupIndex(), 6);
    Link->SetGroupIndex(7);
    EXPECT_EQ(Button.GroupIndex(), 6);   // 6 is no longer the action's group
}

TEST_F(GridButtonActionLink, ABasicActionLinksNothingButRunsOnClick) {
    TBasicAction Action(nullptr);
    int Runs = 0;
    Action.OnExecute = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &Action);
        ++Runs;
    };
    TKivGridButton Button(nullptr);
    Button.SetCaption(u"Go");
    Button.SetAction(&Action);
    TActionLink* Link = Button.ActionLink();
    EXPECT_FALSE(Link->IsCaptionLinked());
    EXPECT_FALSE(Link->IsCheckedLinked());
    EXPECT_FALSE(Link->IsGroupIndexLinked());
    Link->SetCaption(u"Stop");
    EXPECT_EQ(Button.Caption(), u"Go");
    Button.Click();
    EXPECT_EQ(Runs, 1);
}

TEST_F(GridButtonActionLink, AButtonReleasedByItsGroupUnchecksItsAction) {
    TForm Form(nullptr);
    auto* A = new TKivGridButton(&Form);
    auto* B = new TKivGridButton(&Form);
    A->SetParent(&Form);
    B->SetParent(&Form);
    TAction ActionA(nullptr), ActionB(nullptr);
    A->SetAction(&ActionA);
    for (TKivGridButton* Button : {A, B}) Button->SetGroupIndex(1);
    A->SetDown(true);
    ActionA.SetChecked(true);
    B->SetAction(&ActionB);
    B->SetDown(true);
    EXPECT_FALSE(A->Down());
    EXPECT_FALSE(ActionA.Checked());
    EXPECT_TRUE(B->Down());
}

TEST_F(GridButtonActionLink, DeletingEitherSideLeavesNoDanglingLink) {
    TKivGridButton Button(nullptr);
    {
        TAction Action(nullptr);
        Button.SetAction(&Action);
        EXPECT_EQ(Action.LinkCount(), 1);
    }
    EXPECT_EQ(Button.Action(), nullptr);
    Button.Click();   // no action left to run

    TAction Action(nullptr);
    {
        TKivGridButton Other(nullptr);
        Other.SetAction(&Action);
        EXPECT_EQ(Action.LinkCount(), 1);
    }
    EXPECT_EQ(Action.LinkCount(), 0);
    Action.SetCaption(u"Still safe");
}
