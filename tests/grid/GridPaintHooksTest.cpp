// A descendant's colour and alignment hooks decide what the paint pass shows: the grid asks its
// overridable hooks for every painted cell, with the real column, and their answer reaches the pixels.
#include "tests/grid/GridPixelFixture.h"

using namespace GridTests;

namespace {
// Paints one real cell lime and right-bottom aligns one real cell, on top of the grid's own answers.
class THookGrid : public TTestGrid {
public:
    explicit THookGrid(TComponent* AOwner) : TTestGrid(AOwner) {}
    TPoint Coloured{-1, -1};
    TPoint Aligned{-1, -1};

protected:
    void GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont) override {
        TTestGrid::GetCellColor(ACol, ARow, AState, ABrush, AFont);
        if (ACol == Coloured.X && ARow == Coloured.Y) ABrush->SetColor(clLime);
    }
    void GetAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign) override {
        TTestGrid::GetAlignment(ACol, ARow, HAlign, VAlign);
        if (ACol == Aligned.X && ARow == Aligned.Y) {
            HAlign = taRightJustify;
            VAlign = vtaBottom;
        }
    }
};

class GridPaintHooks : public GridTest {
protected:
    TForm* Form = nullptr;
    THookGrid* G = nullptr;
    void SetUp() override {
        GridTest::SetUp();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 460, 300);
        G = new THookGrid(Form);
        G->SetParent(Form);
        G->SetBounds(0, 0, 440, 260);
        G->SetColCount(4);
        G->SetRowCount(6);
        G->SetDefaultColWidth(100);
        G->SetDefaultRowHeight(40);
        G->SetLook(glStandard);
        for (int c = 1; c < 4; ++c) G->SetCells(c, 3, u"Text");
        Form->Show();
        TestSupport::PumpUntilIdle();
    }
    void TearDown() override {
        delete Form;
        GridTest::TearDown();
    }
    void Repaint() {
        G->Invalidate();
        TestSupport::PumpUntilIdle();
    }
    // Pixels of the shown cell (inside its lines) for which Test holds.
    int Count(int c, int r, const std::function<bool(uint32_t)>& Test) {
        const TRect R = G->CellRect(c, r);
        int N = 0;
        for (int y = R.Top; y < R.Bottom - 1; ++y)
            for (int x = R.Left; x < R.Right - 1; ++x)
                if (Test(ShownPixel(Form, G, x, y))) ++N;
        return N;
    }
    // The left and top edges of the shown cell's ink, from the cell's corner; (-1, -1) without ink.
    TPoint InkCorner(int c, int r) {
        const TRect R = G->CellRect(c, r);
        TPoint Corner{-1, -1};
        for (int y = R.Top + 1; y < R.Bottom - 1; ++y)
            for (int x = R.Left + 1; x < R.Right - 1; ++x)
                if (Dark(ShownPixel(Form, G, x, y))) {
                    if (Corner.X < 0 || x - R.Left < Corner.X) Corner.X = x - R.Left;
                    if (Corner.Y < 0) Corner.Y = y - R.Top;
                }
        return Corner;
    }
    static bool Lime(uint32_t P) { return Near(P, Rgb(clLime), 10); }
};
}  // namespace

TEST_F(GridPaintHooks, ADescendantsCellColourIsPainted) {
    struct TCase {
        const char* Name;
        int HiddenCol;   // -1: none hidden
        int RealCol, ShownCol;
    } Cases[] = {
        {"plain cell", -1, 2, 2},
        {"over the cell's own colour", -1, 3, 3},
        {"real column behind a hidden one", 1, 3, 2},
    };
    G->SetColors(3, 3, clYellow);
    for (const TCase& K : Cases) {
        SCOPED_TRACE(K.Name);
        if (K.HiddenCol >= 0) G->HideColumn(K.HiddenCol);
        G->Coloured = TPoint{K.RealCol, 3};
        Repaint();
        const TRect R = G->CellRect(K.ShownCol, 3);
        const int Area = (R.Right - R.Left - 1) * (R.Bottom - R.Top - 1);
        EXPECT_GT(Count(K.ShownCol, 3, Lime), Area / 2);
        for (int c = 1; c < G->ColCount(); ++c) {
            if (c == K.ShownCol) continue;
            EXPECT_EQ(Count(c, 3, Lime), 0) << c;
        }
        if (K.HiddenCol >= 0) G->UnHideColumn(K.HiddenCol);
    }
    // The override runs after the grid's own answer, which keeps firing the colour event.
    G->OnGetCellColor = [](TObject*, int ARow, int ACol, TGridDrawState, TBrush* B, TFont*) {
        if (ARow == 4 && ACol == 1) B->SetColor(clLime);
    };
    G->Coloured = TPoint{2, 3};
    Repaint();
    EXPECT_GT(Count(1, 4, Lime), 0);
    EXPECT_GT(Count(2, 3, Lime), 0);
}

TEST_F(GridPaintHooks, ADescendantsAlignmentPlacesTheText) {
    const TPoint Plain = InkCorner(2, 3);
    ASSERT_GE(Plain.X, 0);
    EXPECT_LT(Plain.X, 10);
    EXPECT_LT(Plain.Y, 15);
    G->Aligned = TPoint{2, 3};
    Repaint();
    const TPoint Moved = InkCorner(2, 3);
    EXPECT_GT(Moved.X, 50);
    EXPECT_GT(Moved.Y, 20);
    EXPECT_EQ(InkCorner(1, 3).X, Plain.X);   // other cells keep the grid's alignment
    // The hook is given the real column: behind a hidden column the same real cell moves its text.
    G->HideColumn(1);
    Repaint();
    EXPECT_GT(InkCorner(1, 3).X, 50);
    EXPECT_LT(InkCorner(2, 3).X, 10);
}
