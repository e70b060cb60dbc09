// Actions and control links: what a control takes from its action when the action is set,
// which changes of the action still reach it, and what a click runs.
#include "host/vcl/ActnList.h"
#include "tests/support/HostTest.h"

namespace {

class Actions : public TestSupport::HostTest {};

// A loading action: the control keeps what it already has.
class TLoadingAction : public TAction {
public:
    explicit TLoadingAction(TComponent* AOwner) : TAction(AOwner) { FComponentState.Include(csLoading); }
};

}  // namespace

TEST_F(Actions, SettingAnActionCopiesItsValuesExceptOverOwnValuesWhileLoading) {
    struct Case {
        bool Loading;
        const char16_t* OwnCaption;
        const char16_t* OwnHint;
        const char16_t* Caption;
        const char16_t* Hint;
        bool Enabled;
    } Cases[] = {{false, u"Mine", u"my hint", u"Act", u"act hint", false},
                 {true, u"Mine", u"my hint", u"Mine", u"my hint", false},
                 {true, u"", u"", u"Act", u"act hint", false}};
    for (const Case& C : Cases) {
        std::unique_ptr<TAction> Action(C.Loading ? new TLoadingAction(nullptr) : new TAction(nullptr));
        Action->SetCaption(u"Act");
        Action->SetHint(u"act hint");
        Action->SetEnabled(false);
        TControl Control(nullptr);
        Control.SetCaption(C.OwnCaption);
        Control.SetHint(C.OwnHint);
        Control.SetAction(Action.get());
        EXPECT_EQ(Control.Caption(), String(C.Caption)) << C.Loading;
        EXPECT_EQ(Control.Hint(), String(C.Hint)) << C.Loading;
        EXPECT_EQ(Control.Enabled(), C.Enabled) << C.Loading;
    }
}

TEST_F(Actions, ChangesReachControlsThatStillShowTheActionsValue) {
    TAction Action(nullptr);
    Action.SetCaption(u"Open");
    Action.SetHint(u"Opens");
    TControl Follows(nullptr), Own(nullptr);
    Follows.SetAction(&Action);
    Own.SetAction(&Action);
    EXPECT_EQ(Action.LinkCount(), 2);
    Own.SetCaption(u"Load");
    Own.SetHint(u"Loads");
    Own.SetEnabled(false);
    Action.SetCaption(u"Open file");
    Action.SetHint(u"Opens a file");
    Action.SetEnabled(false);
    EXPECT_EQ(Follows.Caption(), u"Open file");
    EXPECT_EQ(Follows.Hint(), u"Opens a file");
    EXPECT_FALSE(Follows.Enabled());
    EXPECT_EQ(Own.Caption(), u"Load");
    EXPECT_EQ(Own.Hint(), u"Loads");
    // The own control was disabled already, so it matches the action again and follows it.
    Action.SetEnabled(true);
    EXPECT_TRUE(Own.Enabled());
    EXPECT_TRUE(Follows.Enabled());
}

TEST_F(Actions, AClickRunsOnClickWhenSetElseTheAction) {
    TAction Action(nullptr);
    int Executed = 0, Clicked = 0;
    Action.OnExecute = [&](TObject*) { ++Executed; };
    TControl Control(nullptr);
    Control.SetAction(&Action);
    Control.Click();
    EXPECT_EQ(Executed, 1);
    Control.OnClick = [&](TObject*) { ++Clicked; };
    Control.Click();
    EXPECT_EQ(Clicked, 1);
    EXPECT_EQ(Executed, 1);
    Control.SetAction(nullptr);
    EXPECT_EQ(Control.ActionLink(), nullptr);
    EXPECT_EQ(Action.LinkCount(), 0);
    EXPECT_FALSE(TBasicAction(nullptr).Execute());   // no handler: nothing ran
}

TEST_F(Actions, AnActionOwnedWithTheControlIsForgottenWhenDeleted) {
    TComponent Owner(nullptr);
    auto* Control = new TControl(&Owner);
    auto* Action = new TAction(&Owner);
    Control->SetAction(Action);
    delete Action;
    EXPECT_EQ(Control->Action(), nullptr);
    Control->Click();   // nothing left to run
    Control->SetAction(nullptr);
}
