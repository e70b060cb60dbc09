// Rich-text cells painted through the hidden rich edit: the text shows in its own colours inside
// the cell (never the rich-text source), a selected cell takes the selection text colour, and the
// rich edit's range drawing stays inside the box it is given.
#include "tests/grid/GridInputTest.h"

using namespace GridTests;

namespace {
const char* const RedWord = "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\cf1 RED}";

class GridRichPaint : public GridInput {
protected:
    // Counts pixels of a cell whose colour is near Want (RGB), and pixels that are not background.
    struct TInk {
        int Near = 0, Any = 0;
    };
    TInk InkIn(int c, int r, uint32_t Want, uint32_t Background) {
        Grid->Invalidate();
        TestSupport::PumpUntilIdle();
        const TRect R = Grid->CellRect(c, r);
        TInk Ink;
        for (int y = R.Top + 1; y < R.Bottom - 1; ++y)
            for (int x = R.Left + 1; x < R.Right - 1; ++x) {
                const uint32_t P = ShownPixel(Form, Grid, x, y);
                auto Close = [](uint32_t A, uint32_t B) {
                    for (int s = 0; s < 24; s += 8)
                        if (std::abs(int((A >> s) & 0xFF) - int((B >> s) & 0xFF)) > 60) return false;
                    return true;
                };
                if (Close(P, Want)) ++Ink.Near;
                if (!Close(P, Background)) ++Ink.Any;
            }
        return Ink;
    }
};
}  // namespace

TEST_F(GridRichPaint, RichTextShowsInItsOwnColoursNotAsSource) {
    Grid->SetColWidths(2, 200);
    Grid->SetCells(2, 3, Utf8ToString(RedWord));
    Grid->SetCells(3, 3, u"RED");
    const TInk Rich = InkIn(2, 3, 0xFF0000, 0xFFFFFF);
    EXPECT_GT(Rich.Near, 10) << "the rich text's red word is drawn";
    // The source text would be some 50 characters wide; the word is three.
    const TRect R = Grid->CellRect(2, 3);
    int Rightmost = R.Left;
    for (int y = R.Top + 1; y < R.Bottom - 1; ++y)
        for (int x = R.Left + 1; x < R.Right - 1; ++x)
            if ((ShownPixel(Form, Grid, x, y) & 0xFFFFFF) != 0xFFFFFF) Rightmost = std::max(Rightmost, x);
    EXPECT_LT(Rightmost - R.Left, 60);
    EXPECT_EQ(InkIn(3, 3, 0xFF0000, 0xFFFFFF).Near, 0) << "plain text stays in the grid's font colour";
}

TEST_F(GridRichPaint, SelectedRichCellTakesTheSelectionTextColour) {
    Grid->SetColWidths(2, 200);
    Grid->SetCells(2, 4, Utf8ToString(RedWord));
    Grid->SelectionColor = TColor(0x000000);
    Grid->SelectionTextColor = TColor(0x00FF00);   // green
    Grid->FocusCell(1, 1, true);
    TGridRect S;
    S.Left = 1, S.Top = 4, S.Right = 3, S.Bottom = 4;
    Grid->SetSelection(S);
    const TInk Selected = InkIn(2, 4, 0x00FF00, 0x000000);
    EXPECT_GT(Selected.Near, 10);
    EXPECT_EQ(InkIn(2, 4, 0xFF0000, 0x000000).Near, 0);
}
