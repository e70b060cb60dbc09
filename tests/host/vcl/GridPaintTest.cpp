// Painting the grid: only the visible cells are drawn (as many for a million rows as for a
// hundred), fixed and scrollable areas, lines by the options, selection and focus, the area
// beyond the cells.
#include "tests/host/vcl/GridTestUtil.h"
#include "tests/host/vcl/ThemeTestUtil.h"

using namespace VclTests;
using namespace TestSupport;

namespace {
class GridPaint : public VclTest {
protected:
    // 4 columns of 40 and 5 rows of 20, one fixed of each, in a client area wider and taller
    // than the cells (so that some of it lies beyond them).
    TRecordingGrid* MakeGrid(int Rows = 5, int Width = 200, int Height = 130) {
        TForm* Form = MakeForm(400, 300);
        auto* G = MakeRecordingGrid(Form, Width, Height, 4, Rows);
        G->SetParent(Form);
        Form->Show();
        PumpUntilIdle();
        return G;
    }
    // Paints the whole grid now and counts the cells drawn.
    int Repaint(TRecordingGrid* G) {
        G->DrawCount = 0;
        G->Drawn.clear();
        G->InvalidateGrid();
        UpdateWindow(G->Handle());
        return G->DrawCount;
    }
};
}  // namespace

TEST_F(GridPaint, AMillionRowsDrawAsManyCellsAsAHundred) {
    TRecordingGrid* Small = MakeGrid(100, 200, 105);
    TRecordingGrid* Large = MakeGrid(1000000, 200, 105);
    Small->SetColCount(50);
    Large->SetColCount(50);
    const int SmallCount = Repaint(Small);
    const int LargeCount = Repaint(Large);
    // 5 columns (the fifth partly) by 5 rows show.
    EXPECT_EQ(SmallCount, 25);
    EXPECT_EQ(LargeCount, SmallCount);
    Large->KeepDrawn = true;
    Large->SetTopRow(999990);
    Repaint(Large);
    for (const auto& [C, R] : Large->Drawn) {
        EXPECT_LE(C, 4);
        EXPECT_TRUE(R == 0 || (R >= 999990 && R <= 999993)) << R;
    }
    EXPECT_EQ(Large->DrawCount, SmallCount);
    // Only the damaged part is drawn when one cell changes.
    Large->DrawCount = 0;
    Large->SetCells(2, 999991, u"x");
    UpdateWindow(Large->Handle());
    EXPECT_EQ(Large->DrawCount, 1);
}

TEST_F(GridPaint, AreasLinesSelectionAndFocus) {
    TClassicLook Classic;   // the classic raised fixed cells
    TRecordingGrid* G = MakeGrid();
    G->SetFocus();
    G->SetSelection(TGridRect{1, 1, 2, 2});   // anchor (1,1), current (2,2)
    PumpUntilIdle();
    // Cells: fixed 0..40 x 0..20; column c starts at 41 * c, row r at 21 * r.
    EXPECT_EQ(ShownColour(G, 20, 10), Rgb(clBtnFace));        // fixed corner
    EXPECT_EQ(ShownColour(G, 100, 10), Rgb(clBtnFace));       // fixed row
    EXPECT_EQ(ShownColour(G, 20, 50), Rgb(clBtnFace));        // fixed column
    EXPECT_EQ(ShownColour(G, 40, 10), Rgb(clBlack));          // line between fixed cells
    EXPECT_EQ(ShownColour(G, 20, 20), Rgb(clBlack));
    EXPECT_EQ(ShownColour(G, 100, 20), Rgb(clBlack));         // below the fixed row
    EXPECT_EQ(ShownColour(G, 150, 92), Rgb(clWindow));        // an unselected scrollable cell
    EXPECT_EQ(ShownColour(G, 81, 80), Rgb(clSilver));         // their lines
    EXPECT_EQ(ShownColour(G, 150, 83), Rgb(clSilver));
    EXPECT_EQ(ShownColour(G, 60, 30), Rgb(clHighlight));      // selected, not focused
    EXPECT_EQ(ShownColour(G, 100, 30), Rgb(clHighlight));
    EXPECT_EQ(ShownColour(G, 60, 52), Rgb(clHighlight));
    EXPECT_EQ(ShownColour(G, 100, 52), Rgb(clWindow));        // the focused cell keeps the grid's colour
    EXPECT_EQ(ShownColour(G, 82, 42), 0x000000u);             // with the dotted focus frame: its corner
    EXPECT_EQ(ShownColour(G, 180, 50), Rgb(clWindow));        // right of the cells
    EXPECT_EQ(ShownColour(G, 100, 120), Rgb(clWindow));       // below them
    EXPECT_EQ(ShownColour(G, 40, 0), Rgb(clBlack));

    // goDrawFocusSelected: the focused cell is painted as selected too.
    G->SetOptions(G->Options() + TGridOptions{goDrawFocusSelected});
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(G, 100, 52), Rgb(clHighlight));
    // Without the line options the lines take the cells' colours.
    G->SetOptions(TGridOptions{goFixedHorzLine});
    G->SetSelection(TGridRect{1, 1, 1, 1});
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(G, 81, 80), Rgb(clWindow));
    EXPECT_EQ(ShownColour(G, 40, 10), Rgb(clBtnFace));
    EXPECT_EQ(ShownColour(G, 100, 20), Rgb(clBlack));   // the fixed horizontal line stays
    // The grid's own colours.
    G->SetColor(clYellow);
    G->SetFixedColor(clAqua);
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(G, 150, 92), Rgb(clYellow));
    EXPECT_EQ(ShownColour(G, 180, 120), Rgb(clYellow));
    EXPECT_EQ(ShownColour(G, 20, 50), Rgb(clAqua));
}

TEST_F(GridPaint, TextsRowSelectAndCustomDrawing) {
    TRecordingGrid* G = MakeGrid();
    G->SetCells(2, 3, u"WWW");
    G->SetFocus();
    PumpUntilIdle();
    // The text is drawn at 2, 2 inside its cell (column 2 at 82, row 3 at 63).
    bool Ink = false;
    for (int X = 84; X < 110 && !Ink; ++X)
        for (int Y = 65; Y < 80 && !Ink; ++Y) Ink = ShownColour(G, X, Y) == Rgb(clWindowText);
    EXPECT_TRUE(Ink);
    // Row selection paints the whole row selected, the current cell included.
    G->SetOptions(G->Options() + TGridOptions{goRowSelect});
    G->MoveColRow(2, 2, true, true);
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(G, 60, 52), Rgb(clHighlight));
    EXPECT_EQ(ShownColour(G, 140, 52), Rgb(clHighlight));
    EXPECT_EQ(ShownColour(G, 60, 30), Rgb(clWindow));
    // Without default drawing the grid leaves the cells to DrawCell and the events.
    TDrawGrid* D = new TDrawGrid(GetParentForm(G));
    D->SetBorderStyle(bsNone);
    D->SetScrollBars(ssNone);
    D->SetBounds(220, 10, 100, 100);
    D->SetDefaultDrawing(false);
    std::vector<std::string> States;
    D->OnDrawCell = [&](TObject*, int C, int R, const TRect& Rc, TGridDrawState S) {
        D->Canvas()->Brush()->SetColor(C == 1 && R == 1 ? clRed : clLime);
        D->Canvas()->FillRect(Rc);
        if (C <= 1 && R <= 1)
            States.push_back(Cell(C, R) + (S.Contains(gdFixed) ? " fixed" : "") + (S.Contains(gdSelected) ? " selected" : "") +
                             (S.Contains(gdFocused) ? " focused" : ""));
    };
    D->SetParent(GetParentForm(G));
    D->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(D, 70, 30), Rgb(clRed));
    EXPECT_EQ(ShownColour(D, 10, 10), Rgb(clLime));
    ASSERT_GE(States.size(), 4u);
    const std::vector<std::string> Last(States.end() - 4, States.end());
    EXPECT_EQ(Last, (std::vector<std::string>{"0,0 fixed", "1,0 fixed", "0,1 fixed", "1,1 selected focused"}));
}
