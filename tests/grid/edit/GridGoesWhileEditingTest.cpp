// A grid that goes while one of its drop-down editors holds the focus: the change the editor makes
// as the focus leaves it reaches a grid that is still whole.
#include <vector>
#include "tests/grid/edit/EditTestUtil.h"

using namespace EditTests;
using namespace TestSupport;

namespace {

using GridGoesWhileEditing = EditFixture;

TEST_F(GridGoesWhileEditing, TheEditorsLastChangeReachesAWholeGrid) {
    Kind = edCalculatorDropDown;
    Go(2, 3);
    Type(u"5");
    PumpUntilIdle();
    ASSERT_TRUE(Grid->EditMode);
    std::vector<bool> Whole;
    Grid->OnEditChange = [&Whole](TObject* Sender, int, int, String&) {
        Whole.push_back(dynamic_cast<TKivStringGrid*>(Sender) != nullptr);
    };
    delete Form;
    Form = nullptr;
    ASSERT_FALSE(Whole.empty()) << "the calculator writes its value back as the focus leaves it";
    for (bool W : Whole) EXPECT_TRUE(W);
}

}  // namespace
