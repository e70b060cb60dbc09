// Disjunct row, column and cell selection and modified rows.
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {
class Selecting : public GridTest {};

TEST_F(Selecting, RowsPickedOneByOneKeepTheirOrderAndMayBeRefused) {
    G->MouseActions()->DisjunctRowSelect = true;
    G->SelectRows(5, 2);
    G->SetRowSelect(2, true);
    EXPECT_EQ(G->RowSelectCount(), 3);
    const int Expected[] = {5, 6, 2, -1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(G->SelectedRow(i), Expected[i]) << i;
    G->OnRowDisjunctSelect = [](TObject*, int ARow, bool, bool& Allow) { Allow = ARow != 6; };
    G->UnSelectRows(5, 2);
    EXPECT_FALSE(G->GetRowSelect(5));
    EXPECT_TRUE(G->GetRowSelect(6));
    G->SelectRows(8, 50);   // limited to the grid
    EXPECT_TRUE(G->GetRowSelect(9));
    G->ClearRowSelect();
    EXPECT_EQ(G->RowSelectCount(), 0);
    EXPECT_EQ(G->SelectedRow(0), -1);
    EXPECT_THROW(G->SetRowSelect(-1, true), EKivGridError);
}

TEST_F(Selecting, WithoutDisjunctModesTheRectangleAnswers) {
    G->SelectRows(3, 3);
    EXPECT_EQ(G->Selection(), (TGridRect{1, 3, G->ColCount() - 1, 5}));
    EXPECT_EQ(G->RowSelectCount(), 3);
    EXPECT_EQ(G->SelectedRow(2), 5);
    EXPECT_EQ(G->SelectedRow(3), -1);
    EXPECT_TRUE(G->GetRowSelect(4));
    EXPECT_FALSE(G->GetRowSelect(6));
    G->SelectCols(2, 2);
    EXPECT_EQ(G->ColSelectCount(), 2);
    EXPECT_TRUE(G->SelectedCells(3, 4));
    EXPECT_FALSE(G->SelectedCells(1, 4));
}

TEST_F(Selecting, ColumnsAndCellsPickedOneByOne) {
    G->MouseActions()->DisjunctColSelect = true;
    G->SelectCols(1, 10);   // columns past the grid are skipped
    EXPECT_EQ(G->ColSelectCount(), G->ColCount() - 1);
    G->UnSelectCols(2, 1);
    EXPECT_FALSE(G->GetColSelect(2));
    EXPECT_THROW(G->GetColSelect(G->ColCount()), EKivGridError);
    G->ClearColSelect();
    EXPECT_EQ(G->ColSelectCount(), 0);

    G->MouseActions()->DisjunctCellSelect = true;
    struct Case {
        int c, r;
        bool Listed;
    } Cases[] = {{1, 2, true}, {3, 7, true}, {70000, 1, false}, {1, 40000, false}};
    for (const auto& C : Cases) G->SetSelectedCells(C.c, C.r, true);
    EXPECT_EQ(G->SelectedCellsCount(), 2);
    for (const auto& C : Cases) EXPECT_EQ(G->SelectedCells(C.c, C.r), C.Listed) << C.c << "," << C.r;
    EXPECT_FALSE(G->SelectedCells(70000 - 65536, 1));   // no alias of a far column
    EXPECT_EQ(G->SelectedCell(1), (TGridCoord{3, 7}));
    G->SetSelectedCells(1, 2, false);
    EXPECT_EQ(G->SelectedCellsCount(), 1);
    G->ClearSelectedCells();
    EXPECT_EQ(G->SelectedCellsCount(), 0);
    EXPECT_EQ(G->Selection(), (TGridRect{1, 1, 1, 1}));
}

TEST_F(Selecting, ModifiedRowsAndRanges) {
    G->SetRowModified(4, true);
    G->SetRowModified(2, true);
    G->SetRowModified(2, false);
    EXPECT_TRUE(G->GetRowModified(4));
    EXPECT_FALSE(G->GetRowModified(2));
    EXPECT_FALSE(G->GetRowModified(50));
    EXPECT_EQ(G->ModifiedRowCount(), 1);
    G->ClearModifiedRows();
    EXPECT_EQ(G->ModifiedRowCount(), 0);
    G->SelectRange(1, 3, 2, 5);
    EXPECT_EQ(G->Row(), 5);
    EXPECT_EQ(G->Col(), 3);
    EXPECT_EQ(G->Selection(), (TGridRect{1, 2, 3, 5}));
}
}  // namespace

namespace {
class SelectionCounts : public GridTest {};

TEST_F(SelectionCounts, CountsFollowTheModeAndMergedCells) {
    G->SetCol(2);
    G->SetRow(3);
    EXPECT_EQ(G->SelectedCellsCount(), 1);
    EXPECT_EQ(G->SelectedCell(0), (TGridCoord{2, 3}));
    G->SelectCells(1, 1, 2, 3);
    EXPECT_EQ(G->SelectedCellsCount(), 6);
    EXPECT_EQ(G->SelectedRowCount(), 3);
    EXPECT_EQ(G->SelectedColCount(), 2);
    G->MergeCells(1, 5, 1, 3);   // rows 5..7 in column 1
    G->SelectCells(1, 5, 1, 5);
    EXPECT_EQ(G->SelectedRowCount(), 3);
    G->MouseActions()->DisjunctColSelect = true;
    G->SetColSelect(3, true);
    G->SetColSelect(1, false);
    EXPECT_EQ(G->SelectedColCount(), 1);   // entries not set do not count
    EXPECT_TRUE(G->IsSelected(3, 4));
    EXPECT_FALSE(G->IsSelected(3, 0));
    EXPECT_FALSE(G->IsSelected(1, 4));
}

TEST_F(SelectionCounts, DisablingARowMovesTheCurrentRowAway) {
    EXPECT_TRUE(G->GetRowEnabled(6));
    G->SetRow(4);
    G->SetRowEnabled(4, false);
    EXPECT_FALSE(G->GetRowEnabled(4));
    EXPECT_EQ(G->Row(), 1);
    G->SetRowEnabled(1, true);   // moves even when enabling
    EXPECT_EQ(G->Row(), 2);
    EXPECT_TRUE(G->GetRowEnabled(1));
}
}  // namespace
