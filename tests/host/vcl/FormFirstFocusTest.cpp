// A form shown without an active control gives the focus to the first control of its tab order,
// so that the keys typed right after showing it reach that control.
#include "host/vcl/StdCtrls.h"
#include "tests/host/vcl/VclTestUtil.h"

using namespace VclTests;
using namespace TestSupport;

namespace {
class FormFirstFocus : public VclTest {};

TEST_F(FormFirstFocus, TheFirstTabStopTakesTheFocusAndTheFirstKeys) {
    TForm* Form = MakeForm(300, 120);
    auto* Second = new TEdit(Form);
    Second->SetBounds(10, 10, 200, 25);
    Second->SetParent(Form);
    auto* First = new TEdit(Form);
    First->SetBounds(10, 50, 200, 25);
    First->SetParent(Form);
    First->SetTabOrder(0);   // first in the tab order although created last
    auto* NoStop = new TEdit(Form);
    NoStop->SetBounds(10, 90, 200, 25);
    NoStop->SetParent(Form);
    NoStop->SetTabOrder(0);
    NoStop->SetTabStop(false);   // skipped: not a tab stop
    Form->Show();
    PumpUntilIdle();
    EXPECT_EQ(Form->ActiveControl(), First);
    EXPECT_EQ(GetFocus(), First->Handle());
    TypeText(u"typed");
    EXPECT_EQ(First->Text(), u"typed");
    EXPECT_EQ(Second->Text(), u"");
}

TEST_F(FormFirstFocus, AnActiveControlChosenEarlierIsKeptWhenTheFormShowsAgain) {
    TForm* Form = MakeForm(300, 100);
    auto* First = new TEdit(Form);
    First->SetBounds(10, 10, 200, 25);
    First->SetParent(Form);
    auto* Chosen = new TEdit(Form);
    Chosen->SetBounds(10, 50, 200, 25);
    Chosen->SetParent(Form);
    Form->Show();
    PumpUntilIdle();
    Form->SetActiveControl(Chosen);
    Form->Hide();
    PumpUntilIdle();
    Form->Show();
    PumpUntilIdle();
    EXPECT_EQ(Form->ActiveControl(), Chosen);
    EXPECT_EQ(GetFocus(), Chosen->Handle());
}

TEST_F(FormFirstFocus, AFormWithoutFocusableControlsKeepsTheFocusItself) {
    TForm* Form = MakeForm(200, 100);
    auto* Off = new TEdit(Form);
    Off->SetBounds(10, 10, 100, 25);
    Off->SetParent(Form);
    Off->SetEnabled(false);
    Form->Show();
    PumpUntilIdle();
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    EXPECT_EQ(GetFocus(), Form->Handle());
}
}  // namespace
