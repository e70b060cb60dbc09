// The default edit over a cell centred vertically keeps its line in the middle of the cell.
#include "tests/grid/edit/EditTestUtil.h"

using namespace EditTests;
using namespace TestSupport;

namespace {
class EditorVCenter : public EditFixture {};
}  // namespace

TEST_F(EditorVCenter, DefaultEditCentresItsLineInAVerticallyCentredCell) {
    Grid->SetRowHeights(3, 60);
    // Column 2 is centred vertically, column 3 keeps the top alignment.
    Grid->OnGetAlignment = [](TObject*, int, int ACol, TAlignment&, TVAlignment& VA) {
        if (ACol == 2) VA = vtaCenter;
    };
    int Tops[2] = {0, 0};
    for (int c : {2, 3}) {
        Go(c, 3);
        Key(VK_F2);
        ASSERT_TRUE(Grid->EditMode);
        TKivInplaceEdit* E = Grid->NormalEdit();
        RECT Fmt{};
        SendMessageW(E->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Fmt));
        Tops[c - 2] = Fmt.Top;
        // The line fits below the top of the formatting rectangle inside the edit.
        EXPECT_LT(Fmt.Top, E->Height() / 2) << c;
        Key(VK_ESCAPE);
    }
    EXPECT_EQ(Tops[1], 3);
    // Centred: roughly half of the room the line leaves (row 60, a line of about 13 to 20 pixels).
    EXPECT_GE(Tops[0], 15);
    EXPECT_LE(Tops[0], 25);
    EXPECT_EQ(Text(2, 3), "2,3");
}
