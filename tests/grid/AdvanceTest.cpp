// Advancing after Return in every direction setting, appending rows and columns at the end,
// skipping read-only cells, the application's say, and bringing cells into view.
#include "grid/core/KivGrid.h"
#include "host/vcl/Forms.h"
#include "tests/grid/GridTestUtil.h"
#include "tests/support/InputSim.h"

using namespace GridTests;

namespace {

class Advance : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Fresh();
    }
    // Data columns 1..3 and data rows 1..3.
    void Fresh() {
        G = std::make_unique<TTestGrid>();
        G->SetColCount(4);
        G->SetRowCount(4);
        TGridOptions O = G->Options();
        O.Include(goEditing);
        G->SetOptions(O);
        G->Navigation()->AdvanceOnEnter = true;
    }
    void Start(int c, int r) {
        G->SetCol(c);
        G->SetRow(r);
    }
};

struct TAdvanceCase {
    const char* Name;
    TAdvanceDirection Dir;
    bool Loop, Insert, Forward;
    int FromCol, FromRow, ToCol, ToRow, Rows, Cols;
};

TEST_F(Advance, EveryDirectionSetting) {
    const TAdvanceDirection LR = adLeftRight, TB = adTopBottom, LRR = adLeftRightInRow, TBC = adTopBottomInCol;
    const TAdvanceCase Cases[] = {
        {"lr next column", LR, true, false, true, 1, 1, 2, 1, 4, 4},
        {"lr next row", LR, true, false, true, 3, 1, 1, 2, 4, 4},
        {"lr loop to top", LR, true, false, true, 3, 3, 1, 1, 4, 4},
        {"lr no loop stays", LR, false, false, true, 3, 3, 3, 3, 4, 4},
        {"lr appends a row", LR, true, true, true, 3, 3, 1, 4, 5, 4},
        {"lr in row loops", LRR, true, false, true, 3, 2, 1, 2, 4, 4},
        {"lr in row stays", LRR, false, false, true, 3, 2, 3, 2, 4, 4},
        {"tb next row", TB, true, false, true, 1, 1, 1, 2, 4, 4},
        {"tb next column", TB, true, false, true, 1, 3, 2, 1, 4, 4},
        {"tb wraps to first", TB, true, false, true, 3, 3, 1, 1, 4, 4},
        {"tb appends a column", TB, true, true, true, 3, 3, 4, 1, 4, 5},
        {"tb in column", TBC, true, false, true, 2, 3, 2, 1, 4, 4},
        {"lr back one column", LR, true, false, false, 2, 2, 1, 2, 4, 4},
        {"lr back to row above", LR, true, false, false, 1, 2, 3, 1, 4, 4},
        {"lr back to last cell", LR, true, false, false, 1, 1, 3, 3, 4, 4},
        {"tb back one row", TB, true, false, false, 2, 2, 2, 1, 4, 4},
        {"tb back to column left", TB, true, false, false, 2, 1, 1, 3, 4, 4},
        {"tb back to last cell", TB, true, false, false, 1, 1, 3, 3, 4, 4},
        {"in row has no back", LRR, true, false, false, 2, 2, 2, 2, 4, 4},
    };
    for (const auto& C : Cases) {
        Fresh();
        G->Navigation()->AdvanceDirection = C.Dir;
        G->Navigation()->AdvanceOnEnterLoop = C.Loop;
        G->Navigation()->AdvanceInsert = C.Insert;
        Start(C.FromCol, C.FromRow);
        G->NavigateOnReturn(C.FromCol, C.FromRow, false, false, C.Forward, false, false);
        EXPECT_EQ(G->Col(), C.ToCol) << C.Name;
        EXPECT_EQ(G->Row(), C.ToRow) << C.Name;
        EXPECT_EQ(G->RowCount(), C.Rows) << C.Name;
        EXPECT_EQ(G->ColCount(), C.Cols) << C.Name;
    }
}

TEST_F(Advance, AppendingAsksTheApplication) {
    G->Navigation()->AdvanceInsert = true;
    int Added = -1;
    G->OnAutoAddRow = [&](TObject*, int ARow) { Added = ARow; };
    Start(3, 3);
    G->NavigateOnReturn(3, 3, false, false, true, false, false);
    EXPECT_EQ(Added, 4);
    // Refused: the current cell goes to the first data column of the last row.
    Fresh();
    G->Navigation()->AdvanceInsert = true;
    G->OnCanAddRow = [](TObject*, bool& CanAdd) { CanAdd = false; };
    Start(3, 3);
    G->NavigateOnReturn(3, 3, false, false, true, false, false);
    EXPECT_EQ(G->RowCount(), 4);
    EXPECT_EQ(G->Col(), 1);
    EXPECT_EQ(G->Row(), 3);
}

TEST_F(Advance, OffUnlessForcedAndTheApplicationMayRedirectOrRefuse) {
    G->Navigation()->AdvanceOnEnter = false;
    Start(1, 1);
    G->NavigateOnReturn(1, 1, false, false, true, false, false);
    EXPECT_EQ(G->Col(), 1);
    G->NavigateOnReturn(1, 1, true, false, true, false, false);
    EXPECT_EQ(G->Col(), 2);

    Fresh();
    G->OnAutoAdvance = [](TObject*, int OldRow, int OldCol, int& NewRow, int& NewCol, bool&) {
        EXPECT_EQ(OldRow, 1);
        EXPECT_EQ(OldCol, 1);
        NewRow = 3;
        NewCol = 3;
    };
    Start(1, 1);
    G->NavigateOnReturn(1, 1, false, false, true, false, false);
    EXPECT_EQ(G->Col(), 3);
    EXPECT_EQ(G->Row(), 3);

    Fresh();
    G->OnCellChanging = [](TObject*, int, int, int, int, bool& Allow) { Allow = false; };
    Start(1, 1);
    G->NavigateOnReturn(1, 1, false, false, true, false, false);
    EXPECT_EQ(G->Col(), 1);
    EXPECT_EQ(G->Row(), 1);
}

TEST_F(Advance, ReadOnlyCellsAreSkippedAndAGridWithoutEditableCellsStops) {
    G->SetReadOnly(2, 1, true);
    G->SetReadOnly(3, 1, true);
    Start(1, 1);
    G->NavigateOnReturn(1, 1, false, false, true, false, false);
    EXPECT_EQ(G->Col(), 1);
    EXPECT_EQ(G->Row(), 2);
    // Every data cell read-only, in every direction and with appending on: the advance ends
    // and the current cell stays.
    for (TAdvanceDirection Dir : {adLeftRight, adTopBottom, adLeftRightInRow, adTopBottomInCol})
        for (bool Insert : {false, true}) {
            Fresh();
            for (int c = 1; c < 4; ++c)
                for (int r = 1; r < 4; ++r) G->SetReadOnly(c, r, true);
            G->Navigation()->AdvanceDirection = Dir;
            G->Navigation()->AdvanceInsert = Insert;
            Start(2, 2);
            G->NavigateOnReturn(2, 2, false, false, true, false, false);
            EXPECT_LE(G->RowCount(), 5) << int(Dir);
            EXPECT_LE(G->ColCount(), 5) << int(Dir);
        }
    // Without skipping, the read-only cell is simply entered.
    Fresh();
    G->Navigation()->AdvanceSkipReadOnlyCells = false;
    G->SetReadOnly(2, 1, true);
    Start(1, 1);
    G->NavigateOnReturn(1, 1, false, false, true, false, false);
    EXPECT_EQ(G->Col(), 2);
}

TEST_F(Advance, DisjunctRowSelectionFollowsTheCurrentRow) {
    G->MouseActions()->DisjunctRowSelect = true;
    G->SetRowSelect(1, true);
    Start(3, 1);
    G->NavigateOnReturn(3, 1, false, false, true, false, false);
    EXPECT_FALSE(G->GetRowSelect(1));
    EXPECT_TRUE(G->GetRowSelect(2));
}

class ScrollView : public GridTest {
protected:
    TForm* Form = nullptr;
    TTestGrid* Grid = nullptr;
    void SetUp() override {
        GridTest::SetUp();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 320, 260);
        Grid = new TTestGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 300, 240);
        Grid->SetColCount(30);
        Grid->SetRowCount(200);
        Grid->SetDefaultRowHeight(20);
        Form->Show();
        TestSupport::PumpUntilIdle();
    }
    void TearDown() override {
        delete Form;
        GridTest::TearDown();
    }
};

TEST_F(ScrollView, VisibleCellStaysFarRowIsCentred) {
    Grid->SetRow(3);
    Grid->ScrollInView(2, 4);
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(Grid->TopRow(), 1);
    const int V = Grid->VisibleRowCount();
    Grid->ScrollInView(2, 150);
    EXPECT_EQ(Grid->Row(), 150);
    EXPECT_EQ(Grid->TopRow(), 150 - V / 2);
    Grid->ScrollInView(2, 500);   // past the end: nothing
    EXPECT_EQ(Grid->Row(), 150);
}

TEST_F(ScrollView, SearchBarLoopsEndOnRowsTallerThanTheView) {
    Grid->SearchFooter()->Visible = true;
    // The last row is taller than the whole view: it can never clear the bar.
    Grid->SetRowHeights(199, 1000);
    Grid->SetRow(199);
    Grid->ScrollInView(1, 199);
    Grid->ScrollAboveSearchPanel();
    EXPECT_FALSE(Grid->IsLastRowAboveSearchPanel());
    // A short grid needs no scrolling: its last row is above the bar already.
    Grid->SetRowCount(4);
    Grid->SetRowHeights(3, 20);
    Grid->SetTopRow(1);
    Grid->ScrollAboveSearchPanel();
    EXPECT_EQ(Grid->TopRow(), 1);
    EXPECT_TRUE(Grid->IsLastRowAboveSearchPanel());
}

// With the search bar showing, making the last row current scrolls it clear of the bar, also
// when the row is reached by typing its first letters.
TEST_F(ScrollView, TheLastRowMadeCurrentStandsAboveTheSearchBar) {
    Grid->SearchFooter()->Visible = true;
    Grid->SetRow(Grid->RowCount() - 1);
    EXPECT_TRUE(Grid->IsLastRowAboveSearchPanel());
    Grid->SetRow(5);
    Grid->SetCells(1, Grid->RowCount() - 1, u"zebra");
    Grid->Navigation()->AutoGotoWhenSorted = true;
    Grid->SetFocus();
    TestSupport::PumpUntilIdle();
    TestSupport::TypeText(u"z");
    EXPECT_EQ(Grid->Row(), Grid->RowCount() - 1);
    EXPECT_TRUE(Grid->IsLastRowAboveSearchPanel());
}

TEST_F(ScrollView, RepaintRequestsAndGotoCell) {
    Grid->GotoCell(5, 20);
    EXPECT_EQ(Grid->Col(), 5);
    EXPECT_EQ(Grid->Row(), 20);
    TestSupport::PumpUntilIdle();
    const int Before = Grid->FPaintID;
    Grid->RepaintRect(TGridRect{-1, 0, 2, 2});   // a negative coordinate: nothing
    Grid->RepaintRow(1000);
    TestSupport::PumpUntilIdle();
    EXPECT_EQ(Grid->FPaintID, Before);
    Grid->RepaintRect(TGridRect{1, Grid->TopRow(), 2, Grid->TopRow() + 1});
    TestSupport::PumpUntilIdle();
    EXPECT_GT(Grid->FPaintID, Before);
}

}  // namespace
