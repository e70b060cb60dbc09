// What the paint pass shows of the tree, of the area outside the cells and of formula cells:
// tree lines on the child rows of a node, the background outside the cells tiled from the first
// scrollable cell and kept off the floating footer, and formula cells aligned by their value.
#include "drawing/KivUtil.h"
#include "tests/grid/GridPixelFixture.h"

using namespace GridTests;

namespace {
class GridTreeLines : public GridPixels {
protected:
    void SetUp() override {
        GridPixels::SetUp();
        Grid->SetColWidths(0, 40);
        Grid->CellNode()->SetTreeColor(clRed);
        Grid->AddNode(1, 4);   // rows 2 to 4 are its children, row 4 the last
        Repaint();
    }
    bool Tree(int X, int Y) { return Near(At(X, Y), Rgb(clRed), 10); }
    int Middle(int r) {
        const TRect R = Grid->CellRect(0, r);
        return (R.Top + R.Bottom - 1) / 2;   // the middle inside the cell's lines
    }
};
}  // namespace

TEST_F(GridTreeLines, ChildRowsShowTheirBranchAndTheLinkUp) {
    const int X = 12 - 12 + 12 / 2 + 2;   // the level-1 line: indent - NodeIndent + NodeIndent div 2 + 2
    for (int r : {2, 3, 4}) {
        SCOPED_TRACE(r);
        const TRect R = Grid->CellRect(0, r);
        EXPECT_TRUE(Tree(X, R.Top + 2));                 // the link up to the row above
        EXPECT_TRUE(Tree(R.Right - 3, Middle(r)));       // the branch runs to the cell's edge
        EXPECT_TRUE(Tree(X + 10, Middle(r)));
    }
    // Inner children continue down to the next row; the last child stops at its middle.
    EXPECT_TRUE(Tree(X, Grid->CellRect(0, 3).Bottom - 3));
    EXPECT_FALSE(Tree(X, Grid->CellRect(0, 4).Bottom - 3));
    // No lines outside the node, and none in the other columns.
    EXPECT_EQ(Count(0, 5, Is(clRed, 10)), 0);
    EXPECT_EQ(Count(1, 3, Is(clRed, 10)), 0);
}

TEST_F(GridTreeLines, WithoutShowTreeFullTheBranchIsShort) {
    Grid->CellNode()->SetShowTreeFull(false);
    Repaint();
    const int X = 8;
    EXPECT_TRUE(Tree(X + 4, Middle(3)));
    EXPECT_FALSE(Tree(12 + 4 + 3, Middle(3)));   // the branch ends at the indent + 4
    Grid->CellNode()->SetShowTree(false);
    Repaint();
    EXPECT_EQ(Count(0, 3, Is(clRed, 10)), 0);
}

namespace {
class GridOutside : public GridPixels {
protected:
    // An 8 x 8 picture, blue but for a red top-left pixel: the tiles' origins show in red.
    static std::unique_ptr<TBitmap> Dotted() {
        auto B = std::make_unique<TBitmap>();
        B->SetSize(8, 8);
        B->Canvas()->Brush()->SetColor(clBlue);
        B->Canvas()->FillRect(TRect(0, 0, 8, 8));
        B->Canvas()->SetPixels(0, 0, clRed);
        return B;
    }
};
int Mod(int A, int N) { return ((A % N) + N) % N; }
}  // namespace

TEST_F(GridOutside, TheTilesOutsideTheCellsStartAtTheFirstScrollableCell) {
    auto Picture = Dotted();
    Grid->BackGround()->Bitmap()->Assign(Picture.get());
    Grid->BackGround()->Display = bdTile;
    Grid->BackGround()->Cells = bcNormal;
    Repaint();
    const TRect First = Grid->CellRect(Grid->LeftCol(), Grid->TopRow());
    const int OX = First.Left + Grid->XYOffset().X - 1, OY = First.Top + Grid->XYOffset().Y - 1;
    const int Below = Grid->CellRect(0, Grid->RowCount() - 1).Bottom + 2;
    int Y = Below;
    while (Mod(Y - OY, 8) != 0) ++Y;
    int X = OX + 8;   // the tiles cover the client from the first scrollable cell on
    while (Mod(X - OX, 8) != 0) ++X;
    EXPECT_EQ(At(X, Y), Rgb(clRed));
    EXPECT_EQ(At(X + 1, Y), Rgb(clBlue));
    EXPECT_EQ(At(X, Y + 1), Rgb(clBlue));
    EXPECT_EQ(At(X + 8, Y + 8), Rgb(clRed));
    // Left of the first scrollable cell no tile reaches.
    EXPECT_NE(At(OX - 3, Y), Rgb(clBlue));
}

TEST_F(GridOutside, TheGradientOutsideTheCellsEndsAboveTheFloatingFooter) {
    Grid->BackGround()->Display = bdGradientVert;
    Grid->BackGround()->Color = clWhite;
    Grid->BackGround()->ColorTo = clBlue;
    Grid->FloatingFooter()->SetVisible(true);
    TestSupport::PumpUntilIdle();
    Repaint();
    const int Footer = Grid->FloatingFooterHeight();
    const int Last = Grid->ClientHeight() - Footer - 1;
    const int Below = Grid->CellRect(0, Grid->RowCount() - 1).Bottom + 2;
    ASSERT_LT(Below, Last);
    EXPECT_TRUE(Near(At(20, Last), Rgb(clBlue), 12)) << std::hex << At(20, Last);
    EXPECT_TRUE(Near(At(20, 1), Rgb(clWhite), 12) || At(20, 1) != At(20, Last));
}

namespace {
// A grid whose formulas all show the value the test gives them.
class TFormulaGrid : public TTestGrid {
public:
    explicit TFormulaGrid(TComponent* AOwner) : TTestGrid(AOwner) {}
    String Value = u"3";

protected:
    String GetCellValue(int, int) override { return Value; }
};

class GridFormulaAlign : public GridTest {
protected:
    TForm* Form = nullptr;
    TFormulaGrid* F = nullptr;
    void SetUp() override {
        GridTest::SetUp();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 460, 300);
        F = new TFormulaGrid(Form);
        F->SetParent(Form);
        F->SetBounds(0, 0, 440, 260);
        F->SetColCount(4);
        F->SetRowCount(6);
        F->SetDefaultColWidth(100);
        F->SetDefaultRowHeight(30);
        F->SetLook(glStandard);
        F->AutoNumAlign = true;
        Form->Show();
        TestSupport::PumpUntilIdle();
    }
    void TearDown() override {
        delete Form;
        GridTest::TearDown();
    }
    // Where the cell's ink starts, from the cell's left edge.
    int InkLeft(int c, int r) {
        F->Invalidate();
        TestSupport::PumpUntilIdle();
        const TRect R = F->CellRect(c, r);
        for (int x = R.Left + 2; x < R.Right - 1; ++x)
            for (int y = R.Top; y < R.Bottom - 1; ++y)
                if (Dark(ShownPixel(Form, F, x, y))) return x - R.Left;
        return -1;
    }
};
}  // namespace

TEST_F(GridFormulaAlign, AFormulaIsAlignedByTheValueItShows) {
    struct TCase {
        const char* Name;
        String Text;
        String Value;
        bool Right;
    } Cases[] = {
        {"number value", u"=1+2", u"3", true},
        {"text value", u"=1+2", u"three", false},
        {"wide formula", EncodeWideCellText(u"=1+2"), u"3", true},
        {"plain number", u"12", u"", true},
        {"plain text", u"abc", u"", false},
    };
    for (const TCase& K : Cases) {
        SCOPED_TRACE(K.Name);
        F->Value = K.Value;
        F->SetCells(2, 3, K.Text);
        const int Left = InkLeft(2, 3);
        ASSERT_GE(Left, 0);
        if (K.Right) EXPECT_GT(Left, 50);
        else EXPECT_LT(Left, 10);
    }
    // A formula keeps the automatic alignment over its cell's own.
    F->Value = Cases[0].Value;
    F->SetCells(2, 3, Cases[0].Text);
    F->SetAlignments(2, 3, taLeftJustify);
    EXPECT_GT(InkLeft(2, 3), 50);
    F->SetCells(2, 3, u"12");
    EXPECT_LT(InkLeft(2, 3), 10);
}

TEST_F(GridFormulaAlign, TextIsMeasuredInTheCellsOwnFontAndBoldHeaders) {
    F->SetCells(2, 3, u"Measured");
    F->SetCells(1, 2, u"Measured");
    F->SetFontSizes(1, 2, 24);
    EXPECT_GT(F->GetCellTextSize(1, 2, false, false).cx, F->GetCellTextSize(1, 1, false, false).cx);
    F->SetCells(2, 0, u"Header");
    const int Plain = F->GetCellTextSize(2, 0, false, false).cx;
    F->SetActiveCellShow(true);
    F->ActiveCellFont()->SetStyle(TFontStyles{fsBold});
    EXPECT_GT(F->GetCellTextSize(2, 0, false, false).cx, Plain);
}
