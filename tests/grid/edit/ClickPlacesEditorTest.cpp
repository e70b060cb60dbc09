// The press that opens an editor: with CaretPositioning the caret lands at the pressed
// character, and a press on a cell's always-visible spin button steps the spin that opens.
#include "grid/edit/KivGridEditorControls.h"
#include "tests/grid/edit/EditTestUtil.h"

using namespace EditTests;
using namespace TestSupport;

namespace {
class ClickPlacesEditor : public EditFixture {
protected:
    // Opens the editor of the current cell (2, 3) by a press at x pixels from its left edge.
    void ClickAt(int x, int y = -1) {
        const TRect R = Grid->CellRect(2, 3);
        TestSupport::Click(Wnd, POINT{R.Left + x, y < 0 ? (R.Top + R.Bottom) / 2 : R.Top + y});
        PumpUntilIdle();
    }
};
}  // namespace

TEST_F(ClickPlacesEditor, CaretGoesToThePressedCharacterOnlyWithCaretPositioning) {
    Grid->SetCells(2, 3, u"abcdefghij");
    Go(2, 3);
    Settle();
    // Without the setting the edit opens as usual (the whole text selected or the caret at the end).
    ClickAt(12);
    TKivInplaceEdit* E = Grid->NormalEdit();
    ASSERT_TRUE(E && Grid->EditMode);
    const bool Usual = E->SelLength() == 10 || (E->SelStart() == 10 && E->SelLength() == 0);
    EXPECT_TRUE(Usual) << E->SelStart() << "+" << E->SelLength();
    Key(VK_ESCAPE);
    Settle();
    Grid->MouseActions()->CaretPositioning = true;
    // Near the left edge, then further right: the caret follows the press, with no selection.
    int Near = -1, Far = -1;
    for (int* At : {&Near, &Far}) {
        ClickAt(At == &Near ? 6 : 40);
        ASSERT_TRUE(Grid->EditMode);
        EXPECT_EQ(E->SelLength(), 0);
        *At = E->SelStart();
        EXPECT_FALSE(Grid->LButFlg);   // used once
        Key(VK_ESCAPE);
        Settle();
    }
    EXPECT_LE(Near, 1);
    EXPECT_GT(Far, Near);
    EXPECT_LT(Far, 10);
    EXPECT_EQ(Text(2, 3), "abcdefghij");
}

TEST_F(ClickPlacesEditor, SpinButtonPressStepsTheSpinThatOpens) {
    Kind = edSpinEdit;
    Grid->ControlLook()->SpinButtonsAlwaysVisible = true;
    const int H = Grid->CellRect(2, 3).Height(), W = Grid->CellRect(2, 3).Width();
    struct {
        int X, Y;
        const char* Shown;
    } const Cases[] = {
        {W - 6, 3, "6"},        // the upper half of the button
        {W - 6, H - 3, "4"},    // the lower half
        {W / 3, H / 2, "5"},    // the text part: no step
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Shown);
        Grid->SetCells(2, 3, u"5");
        Go(2, 3);
        Settle();
        ClickAt(C.X, C.Y);
        ASSERT_TRUE(Grid->EditMode);
        EXPECT_EQ(StringToUtf8(Grid->SpinEdit()->Text()), C.Shown);
        EXPECT_FALSE(Grid->FSpinUpClick || Grid->FSpinDnClick);   // used once
        Key(VK_RETURN);
        EXPECT_EQ(Text(2, 3), C.Shown);
        Settle();
    }
    // A press on the button of a cell that is not the current one only selects it; the spin
    // opened afterwards by a key does not step.
    Grid->SetCells(3, 4, u"5");
    Go(2, 3);
    Settle();
    const TRect R = Grid->CellRect(3, 4);
    TestSupport::Click(Wnd, POINT{R.Right - 6, R.Top + 3});
    PumpUntilIdle();
    EXPECT_EQ(Grid->Col(), 3);
    ASSERT_FALSE(Grid->EditMode);
    Settle();
    Key(VK_F2);
    ASSERT_TRUE(Grid->EditMode);
    EXPECT_EQ(StringToUtf8(Grid->SpinEdit()->Text()), "5");
}
