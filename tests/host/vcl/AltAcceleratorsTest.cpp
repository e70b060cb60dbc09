// Alt+letter: the form hands it to its controls as a dialog character, so that the accelerators
// of labels and buttons work also where the focused control takes characters.
#include "tests/host/vcl/StdCtrlsTestUtil.h"

using namespace VclTests;
using namespace TestSupport;

namespace {
class AltAccelerators : public VclTest {
protected:
    template <class T> T* Place(TForm* Form, int X, int Y, int W, int H, const String& Caption = {}) {
        auto* C = new T(Form);
        C->SetBounds(X, Y, W, H);
        if (!Caption.empty()) C->SetCaption(Caption);
        C->SetParent(Form);
        return C;
    }
};
}  // namespace

TEST_F(AltAccelerators, AltLetterReachesLabelsAndButtonsFromAnEdit) {
    TForm* Form = MakeForm(300, 150);
    auto* Name = Place<TLabel>(Form, 10, 10, 50, 17, u"&Name");
    auto* NameEdit = Place<TEdit>(Form, 80, 10, 100, 21);
    auto* City = Place<TLabel>(Form, 10, 40, 50, 17, u"Ci&ty");
    auto* CityEdit = Place<TEdit>(Form, 80, 40, 100, 21);
    auto* Go = Place<::TButton>(Form, 10, 80, 75, 25, u"&Go");
    Name->SetFocusControl(NameEdit);
    City->SetFocusControl(CityEdit);
    int GoClicks = 0;
    Go->OnClick = [&GoClicks](TObject*) { ++GoClicks; };
    Form->Show();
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
