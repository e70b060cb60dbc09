// What the paint pipeline shows of a cell's state: password cells masked, links in their colour
// and underlined, multi-line text on one line, disjunct row, column and cell selections, the
// modified-row bar, the frame redrawn after an update lock, the move arrows' colour.
#include "tests/grid/GridPixelFixture.h"
#include "tests/grid/GridHoverHint.h"
#include "drawing/KivUtil.h"
#include "grid/core/GridOverlays.h"
#include "host/vcl/HintWindowClass.h"
#include "tests/support/InputSim.h"

using namespace GridTests;

namespace {
class GridPaintLayers : public GridPixels {
protected:
    void SetUp() override {
        GridPixels::SetUp();
        Grid->SelectionColor = TColor(0xEACAB6);
        Grid->SelectionTextColor = clBlack;
    }
    // The pixels of a cell's inside, row by row, for comparing two cells' pictures.
    std::vector<uint32_t> Picture(int c, int r) {
        const TRect R = Grid->CellRect(c, r);
        std::vector<uint32_t> P;
        for (int y = R.Top + 1; y < R.Bottom - 2; ++y)
            for (int x = R.Left + 1; x < R.Right - 2; ++x) P.push_back(At(x, y));
        return P;
    }
    static bool Ink(uint32_t P) { return Dark(P); }
    static bool BlueInk(uint32_t P) { return Blue(P) > 150 && Red(P) < 110 && Green(P) < 110; }
    // The longest horizontal run of pixels for which Test holds inside the box of all of them:
    // an underline runs under the whole text.
    int LongestRun(int c, int r, const std::function<bool(uint32_t)>& Test) {
        const TRect B = Box(c, r, Test), C = Grid->CellRect(c, r);
        int Longest = 0;
        for (int y = C.Top + B.Top; y < C.Top + B.Bottom; ++y) {
            int Run = 0;
            for (int x = C.Left + B.Left; x < C.Left + B.Right; ++x) Run += Test(At(x, y)) ? 1 : 0;
            Longest = std::max(Longest, Run);
        }
        return Longest;
    }
    uint32_t Middle(int c, int r) {
        const TRect R = Grid->CellRect(c, r);
        return At(R.Right - 12, (R.Top + R.Bottom) / 2);
    }
};

TEST_F(GridPaintLayers, APasswordCellShowsEveryCharacterAsThePasswordChar) {
    Grid->PasswordChar = u'#';
    Grid->OnIsPasswordCell = [](TObject*, int ARow, int ACol, bool& IsPassword) { IsPassword = ACol == 1 && ARow == 1; };
    Grid->SetCells(1, 1, u"abc");
    Grid->SetCells(2, 1, u"###");
    Grid->SetCells(3, 1, u"abc");
    Grid->SetRow(4);
    Repaint();
    ASSERT_GT(Count(1, 1, Ink), 10);
    EXPECT_EQ(Picture(1, 1), Picture(2, 1)) << "the password cell does not show three hash signs";
    EXPECT_NE(Picture(1, 1), Picture(3, 1));
}

TEST_F(GridPaintLayers, APasswordCellsHintAndSizeShowNoSecret) {
    Grid->PasswordChar = u'#';
    Grid->OnIsPasswordCell = [](TObject*, int ARow, int ACol, bool& IsPassword) { IsPassword = ACol == 1 && ARow == 1; };
    Grid->SetCells(1, 1, u"secret");
    Grid->SetCells(2, 1, u"######");
    Grid->HintShowCells = true;
    const TRect R = Grid->CellRect(1, 1);
    const THoverHint Shown = HoverHint(Grid, POINT{R.Left + 5, R.Top + 5});
    ASSERT_TRUE(Shown.Shown);
    EXPECT_EQ(StringToUtf8(Shown.Text), "######");
    Grid->HintShowCells = false;
    Grid->HintShowLargeText = true;
    Grid->SetColWidths(1, 20);
    const THoverHint Large = HoverHint(Grid, POINT{Grid->CellRect(1, 1).Left + 5, R.Top + 5});
    ASSERT_TRUE(Large.Shown);
    EXPECT_EQ(StringToUtf8(Large.Text), "######");
    EXPECT_EQ(Grid->GetCellTextSize(1, 1, false, false).cx, Grid->GetCellTextSize(2, 1, false, false).cx);
}

// A link of a plain cell: in URLColor and underlined, the selection's text colour when selected.
TEST_F(GridPaintLayers, ALinkIsDrawnUnderlinedInTheLinkOrSelectionTextColour) {
    Grid->URLShow = true;
    Grid->URLColor = TColor(0xFF0000);            // blue
    Grid->SelectionTextColor = TColor(0x0000C0);  // red
    Grid->SetColWidths(1, 200);
    Grid->SetCells(1, 1, u"http://example.com");
    Grid->SetCells(1, 3, u"http://example.com");
    Grid->SetRow(3);
    Grid->SetCol(1);
    Repaint();
    auto RedInk = [](uint32_t P) { return Red(P) > 130 && Blue(P) < 100 && Green(P) < 100; };
    ASSERT_GT(Count(1, 1, BlueInk), 30) << "the unselected link is not in URLColor";
    EXPECT_EQ(Count(1, 1, [](uint32_t P) { return Red(P) < 110 && Green(P) < 110 && Blue(P) < 110; }), 0);
    EXPECT_GT(LongestRun(1, 1, BlueInk), Box(1, 1, BlueInk).Width() * 8 / 10) << "the link is not underlined";
    EXPECT_GT(Count(1, 3, RedInk), 30) << "the selected link is not in the selection text colour";
    EXPECT_EQ(Count(1, 3, BlueInk), 0);
    EXPECT_GT(LongestRun(1, 3, RedInk), Box(1, 3, RedInk).Width() * 8 / 10);
}

// With URLUnderlineOnHover a markup link is underlined only while the mouse is over it.
TEST_F(GridPaintLayers, UnderlineOnHoverUnderlinesTheLinkUnderTheMouse) {
    Grid->URLUnderlineOnHover = true;
    Grid->URLColor = TColor(0xFF0000);
    Grid->SetColWidths(1, 200);
    Grid->SetCells(1, 1, u"<a href=\"http://example.com\">example link</a>");
    Grid->SetRow(4);
    Repaint();
    const TRect Text = Box(1, 1, BlueInk);
    ASSERT_FALSE(Text.IsEmpty());
    EXPECT_LT(LongestRun(1, 1, BlueInk), Text.Width() / 2) << "underlined without the mouse over it";
    const TRect C = Grid->CellRect(1, 1);
    TestSupport::MouseMove(Grid->Handle(), POINT{C.Left + Text.Left + 6, C.Top + (Text.Top + Text.Bottom) / 2});
    TestSupport::PumpUntilIdle();
    EXPECT_GT(LongestRun(1, 1, BlueInk), Box(1, 1, BlueInk).Width() * 8 / 10) << "not underlined under the mouse";
    TestSupport::MouseMove(Grid->Handle(), POINT{C.Left + 5, Grid->CellRect(1, 4).Top + 5});
    TestSupport::PumpUntilIdle();
    EXPECT_LT(LongestRun(1, 1, BlueInk), Text.Width() / 2);
}

// Without word wrap and Multilinecells a text of three lines shows its first line alone, placed
// as a single line is (centred vertically here).
TEST_F(GridPaintLayers, AMultiLineTextWithoutWrapShowsItsFirstLineOnly) {
    Grid->SetWordWrap(false);
    Grid->SetVAlignment(vtaCenter);
    Grid->SetRowHeights(1, 60);
    Grid->SetCells(1, 1, u"one\r\ntwo\r\nthree");
    Grid->SetCells(2, 1, u"one");
    Grid->SetRow(4);
    Repaint();
    ASSERT_GT(Count(2, 1, Ink), 5);
    EXPECT_EQ(Picture(1, 1), Picture(2, 1)) << "more than the first line is drawn";
    // With Multilinecells the three lines stand one below the other.
    Grid->Multilinecells = true;
    Repaint();
    EXPECT_GT(Box(1, 1, Ink).Height(), 2 * Box(2, 1, Ink).Height());
}

// Rows, columns and cells of the disjunct selections paint in the selection colour; selected rows
// other than the current one are 7 % lighter, so the current row stands out among them.
TEST_F(GridPaintLayers, DisjunctSelectionsPaintInTheSelectionColour) {
    const uint32_t Sel = Rgb(TColor(0xEACAB6)), Plain = Rgb(clWindow);
    const uint32_t LighterSel = Rgb(AdjustColorPercent(TColor(0xEACAB6), 7));
    ASSERT_FALSE(Near(Sel, LighterSel, 4));
    Grid->SetRow(1);
    Grid->SetCol(1);
    Grid->MouseActions()->DisjunctRowSelect = true;
    Grid->SetRowSelect(3, true);
    Repaint();
    EXPECT_TRUE(Near(Middle(2, 3), LighterSel, 4)) << "a row of the row selection is not painted selected";
    EXPECT_TRUE(Near(Middle(2, 2), Plain));
    EXPECT_TRUE(Near(Middle(2, 1), Plain)) << "the current row is not in the row selection";
    Grid->SetRowSelect(1, true);
    Repaint();
    EXPECT_TRUE(Near(Middle(2, 1), Sel, 4)) << "the selected current row is not in the plain selection colour";
    EXPECT_TRUE(Near(Middle(2, 3), LighterSel, 4));
    Grid->MouseActions()->DisjunctRowSelect = false;
    Grid->ClearRowSelect();

    Grid->MouseActions()->DisjunctColSelect = true;
    Grid->SetColSelect(2, true);
    Repaint();
    EXPECT_TRUE(Near(Middle(2, 4), Sel)) << "a column of the column selection is not painted selected";
    EXPECT_TRUE(Near(Middle(3, 4), Plain));
    Grid->MouseActions()->DisjunctColSelect = false;
    Grid->ClearColSelect();

    Grid->MouseActions()->DisjunctCellSelect = true;
    Grid->SetSelectedCells(3, 4, true);
    Repaint();
    EXPECT_TRUE(Near(Middle(3, 4), Sel)) << "a listed cell is not painted selected";
    EXPECT_TRUE(Near(Middle(2, 4), Plain));
    EXPECT_TRUE(Near(Middle(1, 1), Plain)) << "the current cell is not listed";
}

TEST_F(GridPaintLayers, ModifiedRowsGetABarInTheirOwnRowInTheChosenColour) {
    Grid->ShowModified()->Enabled = true;
    Grid->ShowModified()->SetColor(TColor(0x0000FF));
    Grid->SetRowModified(3, true);
    Repaint();
    auto Bar = [&](int r) {
        const TRect R = Grid->CellRect(0, r);
        return At(R.Right - 3, (R.Top + R.Bottom) / 2);
    };
    EXPECT_TRUE(Near(Bar(3), Rgb(TColor(0x0000FF)))) << "no bar on the modified row";
    for (int r : {0, 1, 2, 4}) EXPECT_FALSE(Near(Bar(r), Rgb(TColor(0x0000FF)))) << "a bar on row " << r;
}

// The modified flag belongs to the data row: with a row hidden above it, the bar follows the
// row to where it shows.
TEST_F(GridPaintLayers, TheModifiedBarFollowsItsRowPastAHiddenRow) {
    Grid->ShowModified()->Enabled = true;
    Grid->ShowModified()->SetColor(TColor(0x0000FF));
    Grid->SetRowModified(4, true);
    Grid->HideRow(2);   // real row 4 now shows as row 3
    Repaint();
    auto Bar = [&](int r) {
        const TRect R = Grid->CellRect(0, r);
        return At(R.Right - 3, (R.Top + R.Bottom) / 2);
    };
    EXPECT_TRUE(Near(Bar(3), Rgb(TColor(0x0000FF)))) << "no bar on the row that shows real row 4";
    for (int r : {1, 2, 4}) EXPECT_FALSE(Near(Bar(r), Rgb(TColor(0x0000FF)))) << "a bar on row " << r;
}

TEST_F(GridPaintLayers, ReplaceMarksTheRowsItChanges) {
    Grid->ShowModified()->Enabled = true;
    Grid->SetCells(1, 2, u"old text");
    Grid->SetCells(2, 4, u"old");
    Grid->SetCells(1, 3, u"new");
    EXPECT_EQ(Grid->Replace(u"old", u"new", TFindParameters()), 2);
    EXPECT_TRUE(Grid->GetRowModified(2));
    EXPECT_TRUE(Grid->GetRowModified(4));
    EXPECT_FALSE(Grid->GetRowModified(3));
    EXPECT_FALSE(Grid->GetRowModified(1));
    // A row hidden above the changed one: the mark goes to the data row that changed.
    for (int r = 0; r < Grid->RowCount(); ++r) Grid->SetRowModified(r, false);
    Grid->SetCells(1, 5, u"old");
    Grid->HideRow(2);   // real row 5 shows as row 4
    EXPECT_EQ(Grid->Replace(u"old", u"new", TFindParameters()), 1);
    EXPECT_EQ(StringToUtf8(Grid->AllCells(1, 5)), "new");
    EXPECT_TRUE(Grid->GetRowModified(5));
    EXPECT_FALSE(Grid->GetRowModified(4));
}

// Scroll bars that come while drawing is locked are drawn when the lock ends.
TEST_F(GridPaintLayers, ScrollBarsShownUnderTheUpdateLockAreDrawnWhenItEnds) {
    Grid->SetRowCount(3);
    Grid->SetColCount(2);
    Repaint();
    Grid->BeginUpdate();
    Grid->SetRowCount(400);
    Grid->SetColCount(30);
    Form->Invalidate();
    TestSupport::PumpUntilIdle();
    Grid->EndUpdate();
    TestSupport::PumpUntilIdle();
    const int W = Grid->ClientWidth(), H = Grid->ClientHeight();
    ASSERT_LT(W, Grid->Width() - 8) << "no vertical scroll bar";
    std::vector<uint32_t> Shown;
    for (int y = 4; y < H; y += 3) Shown.push_back(At(W + 6, y));
    for (int x = 4; x < W; x += 3) Shown.push_back(At(x, H + 6));
    RedrawWindow(Grid->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    TestSupport::PumpUntilIdle();
    std::vector<uint32_t> Drawn;
    for (int y = 4; y < H; y += 3) Drawn.push_back(At(W + 6, y));
    for (int x = 4; x < W; x += 3) Drawn.push_back(At(x, H + 6));
    EXPECT_EQ(Shown, Drawn) << "the scroll bars were not drawn when the lock ended";
}

TEST_F(GridPaintLayers, ArrowColorColoursTheFourMoveArrows) {
    EXPECT_EQ(Grid->ArrowColor(), TColor(0x00FF00));
    Grid->SetArrowColor(TColor(0x0000FF));
    EXPECT_EQ(Grid->ArrowColor(), TColor(0x0000FF));
    for (int d = 0; d < 4; ++d) EXPECT_EQ(Grid->ArrowWindow(d)->Color(), TColor(0x0000FF));
    TArrowWindow* Up = Grid->ArrowWindow(0);
    Up->SetBounds(10, 10, 11, 10);
    Up->Show();
    TestSupport::PumpUntilIdle();
    EXPECT_EQ(WinHost::WindowBackBuffer(Up->Handle())->Pixel(5, 6) & 0xFFFFFF, Rgb(TColor(0x0000FF)));
}

// With UseHTMLHints the application's hints show markup: "<b>ab</b>" needs no room for its tags.
TEST_F(GridPaintLayers, UseHTMLHintsMakesTheApplicationsHintsMarkup) {
    auto Width = [](const String& Text) {
        std::unique_ptr<THintWindow> H(MakeHintWindow(nullptr));
        return H->CalcHintRect(400, Text).Width();
    };
    const int Plain = Width(u"<b>ab</b>");
    Grid->SetUseHTMLHints(true);
    EXPECT_TRUE(Grid->UseHTMLHints());
    EXPECT_LT(Width(u"<b>ab</b>"), Plain - 15);
    Grid->SetUseHTMLHints(false);
    EXPECT_EQ(Width(u"<b>ab</b>"), Plain);
}
}  // namespace
