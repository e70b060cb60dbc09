// The scroll bar of a cell: painted into the cell's right edge, shifting the text up by its
// position; the live bar over the hovered cell scrolls the text and reports it.
#include "host/vcl/ExtCtrlsScrollBar.h"
#include "tests/grid/GridInputTest.h"
#include "tests/grid/GridPixelFixture.h"

using namespace GridTests;

namespace {
class CellScrollPixels : public GridPixels {
protected:
    int StripInk(int c, int r, int FromRight, int Width) {
        const TRect R = Grid->CellRect(c, r);
        int N = 0;
        for (int y = R.Top + 1; y < R.Bottom - 2; ++y)
            for (int x = R.Right - FromRight; x < R.Right - FromRight + Width; ++x)
                if (!Near(At(x, y), Rgb(Grid->Color()), 12)) ++N;
        return N;
    }
};
}  // namespace

TEST_F(CellScrollPixels, BarIsPaintedOnlyWhileTheTextIsTallerThanThePage) {
    Grid->SetColor(clWhite);
    Grid->AddScrollBar(1, 2, false);
    Grid->SetScrollProp(1, 2, TScrollProp{30, 30});   // the page shows everything: no bar
    Repaint();
    EXPECT_EQ(StripInk(1, 2, 18, 16), 0);
    Grid->SetScrollProp(1, 2, TScrollProp{20, 100});
    Repaint();
    EXPECT_GT(StripInk(1, 2, 18, 16), 100);
    EXPECT_EQ(StripInk(2, 2, 18, 16), 0);
}

TEST_F(CellScrollPixels, TextIsShiftedUpByTheScrollPosition) {
    Grid->SetDefaultRowHeight(60);
    Grid->Multilinecells = true;
    Grid->SetCells(1, 2, u"Wide\r\nWide\r\nWide\r\nWide\r\nWide\r\nWide");
    Grid->AddScrollBar(1, 2, false);
    Grid->SetScrollProp(1, 2, TScrollProp{60, 200});
    Repaint();
    const TRect R = Grid->CellRect(1, 2);
    auto InkRows = [&] {
        std::vector<bool> Rows;
        for (int y = R.Top; y < R.Bottom - 1; ++y) {
            bool Ink = false;
            for (int x = R.Left + 2; x < R.Right - 20 && !Ink; ++x) Ink = Dark(At(x, y));
            Rows.push_back(Ink);
        }
        return Rows;
    };
    const std::vector<bool> Before = InkRows();
    const int AboveBefore = Count(1, 1, Dark);
    Grid->SetScrollPosition(1, 2, 9);
    Repaint();
    const std::vector<bool> After = InkRows();
    // Every row of the cell shows what was 9 pixels lower.
    int Same = 0, Seen = 0;
    for (size_t y = 3; y + 9 + 3 < Before.size(); ++y, ++Seen) Same += After[y] == Before[y + 9];
    EXPECT_EQ(Same, Seen);
    EXPECT_NE(After, Before);
    EXPECT_EQ(Count(1, 1, Dark), AboveBefore);   // nothing runs over the cell above
}

namespace {
class CellScrollInput : public GridInput {};
}  // namespace

TEST_F(CellScrollInput, HoveredCellGetsALiveBarThatScrollsItsText) {
    Grid->AddScrollBar(2, 3, false);
    Grid->SetScrollProp(2, 3, TScrollProp{20, 100});
    std::vector<std::array<int, 5>> Scrolled;
    Grid->OnScrollCell = [&](TObject*, int c, int r, int Pos, int Min, int Max) {
        Scrolled.push_back({c, r, Pos, Min, Max});
    };
    TestSupport::MouseMove(Wnd, Mid(1, 3));
    EXPECT_TRUE(Grid->CellScrollBar() == nullptr || !Grid->CellScrollBar()->Visible());
    TestSupport::MouseMove(Wnd, Mid(2, 3));
    TScrollBar* Bar = Grid->CellScrollBar();
    ASSERT_NE(Bar, nullptr);
    ASSERT_TRUE(Bar->Visible());
    const TRect R = Grid->CellRect(2, 3);
    EXPECT_EQ(Bar->Left() + Bar->Width(), R.Right - Grid->GridLineWidthEx());
    EXPECT_EQ(Bar->Top(), R.Top + Grid->GridLineWidthEx());
    // A click on the bar's down arrow scrolls the text by 10 pixels.
    TestSupport::Click(Bar->Handle(), POINT{Bar->Width() / 2, Bar->Height() - 3});
    ASSERT_EQ(Scrolled.size(), 1u);
    EXPECT_EQ(Scrolled[0], (std::array<int, 5>{2, 3, 10, 0, 100}));
    EXPECT_EQ(Grid->GetScrollPosition(2, 3), 10);
    // Pages never leave the range.
    for (int i = 0; i < 3; ++i) TestSupport::Click(Bar->Handle(), POINT{Bar->Width() / 2, Bar->Height() - 20});
    EXPECT_LE(Grid->GetScrollPosition(2, 3), 100);
    for (const auto& S : Scrolled) EXPECT_LE(S[2], S[4]);
    // Away from the cell the bar goes.
    TestSupport::MouseMove(Wnd, Mid(4, 6));
    EXPECT_FALSE(Bar->Visible());
}
