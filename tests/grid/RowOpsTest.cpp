// Inserting, removing, moving and swapping rows and columns: texts, objects, heights, hidden
// rows and columns, merged cells, nodes, per-row lists and embedded controls stay together.
#include <set>
#include "grid/core/KivGrid.h"
#include "host/vcl/StdCtrls.h"
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {

class RowOps : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Fresh();
    }
    // A new 5 x 8 grid with "c,r" in every cell.
    void Fresh() {
        G = std::make_unique<TTestGrid>();
        G->SetColCount(5);
        G->SetRowCount(8);
        FillCoords();
    }
    // The texts of column 1 from row 1 down ("1,r" becomes "r").
    std::string Column1() {
        std::string S;
        for (int r = 1; r < G->RowCount(); ++r) {
            std::string T = Text(1, r);
            S += (T.empty() ? "-" : T.substr(2)) + (r + 1 < G->RowCount() ? " " : "");
        }
        return S;
    }
};

struct TRowCase {
    const char* Name;
    std::function<void(TKivStringGrid*)> Action;
    const char* Column1;   // texts of column 1, rows 1 .. RowCount - 1
};

TEST_F(RowOps, StructuralEditsMoveTextsAndHeights) {
    const TRowCase Cases[] = {
        {"insert two", [](TKivStringGrid* g) { g->InsertRows(3, 2); }, "1 2 - - 3 4 5 6 7"},
        {"insert at end", [](TKivStringGrid* g) { g->InsertRows(8, 1); }, "1 2 3 4 5 6 7 -"},
        {"add row", [](TKivStringGrid* g) { g->AddRow(); }, "1 2 3 4 5 6 7 -"},
        {"remove two", [](TKivStringGrid* g) { g->RemoveRows(2, 2); }, "1 4 5 6 7"},
        {"remove past end clipped", [](TKivStringGrid* g) { g->RemoveRows(6, 9); }, "1 2 3 4 5"},
        {"remove nothing", [](TKivStringGrid* g) { g->RemoveRows(2, 0); }, "1 2 3 4 5 6 7"},
        {"remove ex", [](TKivStringGrid* g) { g->RemoveRowsEx(1, 3); }, "4 5 6 7"},
        {"delete range", [](TKivStringGrid* g) { g->DeleteRowRange(5, 1); }, "1 2 3 4 6 7"},
        {"delete set", [](TKivStringGrid* g) { g->DeleteRowSet({2, 4, 4, 7, 99}); }, "1 3 5 6"},
        {"insert set", [](TKivStringGrid* g) { g->InsertRowSet({2, 2, 8}); }, "1 - - 2 3 4 5 6 7 -"},
        {"move rows forward", [](TKivStringGrid* g) { g->MoveRows(2, 5, 2); }, "1 4 2 3 5 6 7"},
        {"move rows back", [](TKivStringGrid* g) { g->MoveRows(5, 1, 2); }, "5 6 1 2 3 4 7"},
        {"move row", [](TKivStringGrid* g) { g->MoveRow(1, 3); }, "2 3 1 4 5 6 7"},
        {"swap rows", [](TKivStringGrid* g) { g->SwapRows(2, 6); }, "1 6 3 4 5 2 7"},
        {"swap out of range", [](TKivStringGrid* g) { g->SwapRows(2, 60); }, "1 2 3 4 5 6 7"},
    };
    for (const auto& C : Cases) {
        Fresh();
        G->SetRowHeights(2, 40);
        C.Action(G.get());
        EXPECT_EQ(Column1(), C.Column1) << C.Name;
        // Row 2's height went wherever row 2's text went.
        for (int r = 1; r < G->RowCount(); ++r)
            if (Text(1, r) == "1,2") EXPECT_EQ(G->RowHeights(r), 40) << C.Name;
            else EXPECT_NE(G->RowHeights(r), 40) << C.Name << " row " << r;
    }
}

TEST_F(RowOps, RemovingLastRowsMovesCurrentRowAndHidesSelectionWhenNoneLeft) {
    G->SetRow(7);
    G->RemoveRows(6, 2);
    EXPECT_EQ(G->Row(), 5);
    EXPECT_FALSE(G->SelectionHidden());
    G->RemoveRows(1, 5);
    EXPECT_TRUE(G->SelectionHidden());
}

TEST_F(RowOps, HiddenRowsComeBackAtTheirShiftedPlaces) {
    G->HideRow(6);   // real row 6 ("1,6") is out of the grid
    EXPECT_EQ(G->RowCount(), 7);
    G->RemoveRows(2, 2);   // real rows 2 and 3
    G->UnHideRowsAll();
    EXPECT_EQ(Column1(), "1 4 5 6 7");
    // A hidden row inside the removed block of display rows keeps its own place.
    Fresh();
    G->HideRow(3);
    G->DeleteRowRange(2, 2);   // display 2, 3 are real 2 and 4
    G->UnHideRowsAll();
    EXPECT_EQ(Column1(), "1 3 5 6 7");
    // Rows inserted in a node's run through the node operations keep hidden rows in step.
    Fresh();
    G->HideRow(6);
    G->InsertNormalRow(2);
    G->UnHideRowsAll();
    EXPECT_EQ(Column1(), "1 - 2 3 4 5 6 7");
}

TEST_F(RowOps, MergesNodesListsAndControlsFollowTheirRows) {
    G->MergeCells(1, 5, 2, 1);
    G->AddNode(2, 3);
    G->ShowModified()->Enabled = true;
    G->SetRowModified(4, true);
    TEdit* E = new TEdit(nullptr);
    std::unique_ptr<TEdit> Owned(E);
    G->SetCellControls(2, 6, E);
    ASSERT_EQ(G->ControlList()->Count(), 1);

    G->InsertRows(1, 1);
    EXPECT_TRUE(G->IsMergedCell(2, 6));
    EXPECT_TRUE(G->IsBaseCell(1, 6));
    EXPECT_TRUE(G->IsNode(3));
    EXPECT_EQ(G->GetNodeSpan(3), 3);
    EXPECT_TRUE(G->GetRowModified(5));
    EXPECT_FALSE(G->GetRowModified(4));
    EXPECT_EQ(G->ControlList()->GetControl(0)->Y, 7);

    G->RemoveRows(1, 1);
    EXPECT_TRUE(G->IsMergedCell(2, 5));
    EXPECT_TRUE(G->IsNode(2));
    EXPECT_TRUE(G->GetRowModified(4));
    EXPECT_EQ(G->ControlList()->GetControl(0)->Y, 6);

    G->SwapRows(6, 1);
    EXPECT_EQ(G->ControlList()->GetControl(0)->Y, 1);
    G->MoveRows(1, 4, 1);
    EXPECT_EQ(G->ControlList()->GetControl(0)->Y, 3);
    EXPECT_EQ(Text(2, 3), "2,6");

    // A removed row takes its control out of the grid.
    G->RemoveRows(3, 1);
    EXPECT_EQ(G->ControlList()->Count(), 0);
    EXPECT_FALSE(E->Visible());
}

TEST_F(RowOps, ObjectsKeepOneCellAndAreNeverFreed) {
    int Deleted = 0;
    std::vector<std::unique_ptr<TCounted>> Objs;
    for (int r = 1; r < 8; ++r) {
        Objs.push_back(std::make_unique<TCounted>(Deleted));
        G->SetObjects(2, r, Objs.back().get());
    }
    G->SwapRows(1, 7);
    EXPECT_EQ(G->Objects(2, 1), Objs[6].get());
    EXPECT_EQ(G->Objects(2, 7), Objs[0].get());
    G->MoveRows(1, 4, 2);
    G->RemoveRowsEx(2, 2);
    // The rows past the new end hold no slot a moved row owns.
    G->SetRowCount(G->RowCount() + 3);
    std::set<TObject*> Seen;
    for (int r = 0; r < G->RowCount(); ++r)
        if (TObject* O = G->Objects(2, r)) { EXPECT_TRUE(Seen.insert(O).second) << "row " << r; }
    for (int r = G->RowCount() - 3; r < G->RowCount(); ++r) EXPECT_EQ(G->GridObjects(2, r), nullptr);
    G->RemoveRows(1, 3);
    G->DeleteRowRange(1, 1);
    EXPECT_EQ(Deleted, 0);
}

TEST_F(RowOps, ColumnsWithHiddenColumnsAndSwaps) {
    G->HideColumn(3);
    G->InsertCols(1, 1);
    EXPECT_EQ(Text(1, 2), "");
    EXPECT_EQ(Text(2, 2), "1,2");
    G->UnHideColumnsAll();
    EXPECT_EQ(Text(4, 2), "3,2");
    EXPECT_EQ(G->ColCount(), 6);

    Fresh();
    G->HideColumn(2);
    G->RemoveCols(2, 1);   // the hidden column goes and no longer counts as hidden
    EXPECT_EQ(G->NumHiddenColumns(), 0);
    EXPECT_EQ(G->ColCount(), 4);
    EXPECT_EQ(Text(2, 1), "3,1");

    Fresh();
    G->SetColWidths(1, 90);
    G->SortSettings()->Column = 1;
    G->SwapColumns(1, 3);
    EXPECT_EQ(Text(1, 4), "3,4");
    EXPECT_EQ(Text(3, 4), "1,4");
    EXPECT_EQ(G->ColWidths(3), 90);
    EXPECT_EQ(G->SortSettings()->Column, 3);
    G->SwapCells(TGridCoord{1, 1}, TGridCoord{4, 7});
    EXPECT_EQ(Text(1, 1), "4,7");
    EXPECT_EQ(Text(4, 7), "3,1");
    G->MoveColumn(1, 4);
    EXPECT_EQ(Text(4, 1), "4,7");
    G->RemoveCols(9, 1);   // past the end: nothing
    EXPECT_EQ(G->ColCount(), 5);
}

TEST_F(RowOps, RemovingBySelectionCheckBoxesAndDuplicates) {
    G->MouseActions()->DisjunctRowSelect = true;
    G->SetRowSelect(2, true);
    G->SetRowSelect(5, true);
    G->BeginUpdate();
    G->RemoveSelectedRows();
    EXPECT_EQ(G->UpdateCount(), 1);   // the caller's update block stays open
    G->EndUpdate();
    EXPECT_EQ(Column1(), "1 3 4 6 7");
    EXPECT_EQ(G->RowSelectCount(), 0);

    Fresh();
    G->MouseActions()->DisjunctRowSelect = true;
    G->SetRowSelect(3, true);
    G->RemoveUnSelectedRows();
    EXPECT_EQ(Column1(), "3");

    Fresh();
    G->MouseActions()->DisjunctRowSelect = false;
    // Rows 2 and 4 checked, row 3 unchecked, the others without a check box: only boxes count.
    G->AddCheckBox(4, 2, true, false);
    G->AddCheckBox(4, 3, false, false);
    G->AddCheckBox(4, 4, true, false);
    G->RemoveCheckedRows(4, false);
    EXPECT_EQ(Column1(), "1 2 4 5 6 7");
    G->RemoveCheckedRows(4, true);
    EXPECT_EQ(Column1(), "1 5 6 7");

    Fresh();
    const char* Names[] = {"Ann", "ann", "Bob", "ANN", "Bob", "Cy", "bob"};
    for (int r = 1; r < 8; ++r) G->SetCells(3, r, Utf8ToString(Names[r - 1]));
    G->RemoveDuplicates(3, true);
    EXPECT_EQ(Column1(), "1 2 3 4 6 7");
    G->RemoveDuplicates(3, false);
    EXPECT_EQ(Column1(), "1 3 6");

    Fresh();
    G->MouseActions()->DisjunctColSelect = true;
    G->SetColSelect(2, true);
    G->RemoveSelectedCols();
    EXPECT_EQ(Text(2, 1), "3,1");
    G->SetColSelect(3, true);
    G->RemoveUnSelectedCols();
    EXPECT_EQ(G->ColCount(), 2);
    EXPECT_EQ(Text(1, 1), "4,1");
}

TEST_F(RowOps, HidingByRowSelectionEndsOnAnyGrid) {
    G->MouseActions()->DisjunctRowSelect = true;
    G->SetRowSelect(2, true);
    G->HideUnSelectedRows();
    EXPECT_EQ(G->RowCount(), 2);
    EXPECT_EQ(Text(1, 1), "1,2");
    G->UnHideRowsAll();
    EXPECT_EQ(G->RowCount(), 8);
    // Nothing selected: every data row is hidden, and the walk still ends.
    G->ClearRowSelect();
    G->HideUnSelectedRows();
    EXPECT_EQ(G->NumHiddenRows(), 7);
    G->UnHideRowsAll();
    G->SetRowSelect(4, true);
    G->SetRowSelect(6, true);
    G->HideSelectedRows();
    EXPECT_EQ(G->NumHiddenRows(), 2);
    G->UnHideRowsAll();
    EXPECT_EQ(Column1(), "1 2 3 4 5 6 7");
}

}  // namespace
