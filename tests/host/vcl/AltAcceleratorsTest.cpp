// Alt+letter: the form hands it to its controls as a dialog character, so that the accelerators
// of labels and buttons work also where the focused control takes characters.
#include "tests/host/vcl/StdCtrlsTestUtil.h"

using namespace VclTests;
using namespace TestSupport;
using namespace StdCtrlsTests;

namespace {
class AltAccelerators : public VclTest {};
}  // namespace

TEST_F(AltAccelerators, AltLetterReachesLabelsAndButtonsFromAnEdit) {
    TAcceleratorForm F(MakeForm(300, 150));
    auto* NameEdit = F.NameEdit;
    auto* CityEdit = F.CityEdit;
    const int& GoClicks = F.GoClicks;
    F.Form->Show();
    NameEdit->SetFocus();
    PumpUntilIdle();

    PressKey('T', Alt);   // the edit would take a plain "t"; with Alt it is the label's
    EXPECT_TRUE(CityEdit->Focused());
    EXPECT_EQ(CityEdit->Text(), u"");
    EXPECT_EQ(NameEdit->Text(), u"");
    PressKey('N', Alt);
    EXPECT_TRUE(NameEdit->Focused());
    PressKey('G', Alt);
    EXPECT_EQ(GoClicks, 1);
    EXPECT_EQ(NameEdit->Text(), u"");
}

TEST_F(AltAccelerators, AltWithALetterNobodyUsesChangesNothing) {
    TForm* Form = MakeForm(300, 150);
    auto* Edit = Place<TEdit>(Form, 80, 10, 100, 21);
    auto* Go = Place<::TButton>(Form, 10, 80, 75, 25, u"&Go");
    int GoClicks = 0;
    Go->OnClick = [&GoClicks](TObject*) { ++GoClicks; };
    Form->Show();
    Edit->SetFocus();
    PumpUntilIdle();
    PressKey('Q', Alt);
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(Edit->Text(), u"");
    EXPECT_EQ(GoClicks, 0);
}
