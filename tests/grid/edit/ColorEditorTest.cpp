// The colour picker over a cell: it opens on the cell's background colour, Return writes the
// colour's text and keeps the colour as the background, Escape writes nothing.
#include "grid/edit/KivGridDropDownEditors.h"
#include "tests/grid/edit/EditTestUtil.h"

using namespace EditTests;
using namespace TestSupport;

namespace {
class ColorEditor : public EditFixture {};
}  // namespace

TEST_F(ColorEditor, OpensOnTheBackgroundWritesItsTextOnReturnAndNothingOnEscape) {
    Kind = edColorPickerDropDown;
    Grid->SetColors(2, 3, clRed);
    Go(2, 3);
    Key(VK_F2);
    ASSERT_TRUE(Grid->EditMode);
    TGridColorDropDown* P = Grid->ColorPickerDropDown();
    EXPECT_EQ(P->SelectedColor(), clRed);
    const std::string Shown = StringToUtf8(P->SelectedColorText());
    EXPECT_FALSE(Shown.empty());
    // Return: the colour's text is validated and written, the background stays the colour.
    Key(VK_RETURN);
    EXPECT_FALSE(Grid->EditMode);
    EXPECT_EQ(Text(2, 3), Shown);
    EXPECT_EQ(Grid->Colors(2, 3), clRed);
    ASSERT_GE(Events.size(), 3u) << Joined();
    EXPECT_EQ(Events[0], "validate 2,3 " + Shown) << Joined();
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "editingdone"), 1) << Joined();
    // Escape: the cell keeps its text and colour.
    Grid->SetCells(2, 3, u"2,3");
    Key(VK_F2);
    ASSERT_TRUE(Grid->EditMode);
    Key(VK_ESCAPE);
    EXPECT_FALSE(Grid->EditMode);
    EXPECT_EQ(Text(2, 3), "2,3");
    EXPECT_EQ(Grid->Colors(2, 3), clRed);
    // OnColorSelected may change both the colour and the text.
    Grid->OnColorSelected = [](TObject*, int, int, TColor& C, String& V) {
        C = clBlue;
        V = u"sea";
    };
    Key(VK_F2);
    Key(VK_RETURN);
    EXPECT_EQ(Text(2, 3), "sea");
    EXPECT_EQ(Grid->Colors(2, 3), clBlue);
}
