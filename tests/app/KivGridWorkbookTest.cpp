// The grid workbook: sheets stored into and loaded from the one grid, tabs following the sheet
// list, the change veto, inserting and removing sheets, and adopting a grid made beforehand.
#include "app/KivGridWorkbook.h"
#include "tests/host/vcl/VclTestUtil.h"

using namespace VclTests;

namespace {

class KivGridWorkbookTest : public VclTest {
protected:
    TKivGridWorkbook* MakeWorkbook() {
        TForm* F = MakeForm(500, 400);
        auto* W = new TKivGridWorkbook(F);
        W->SetParent(F);
        W->SetBounds(0, 0, 480, 380);
        return W;
    }
    static std::vector<String> TabCaptions(TKivGridWorkbook* W) {
        std::vector<String> R;
        for (int i = 0; i < W->TabSet()->Tabs()->Count(); ++i) R.push_back(W->TabSet()->Tabs()->Strings(i));
        return R;
    }
};

}  // namespace

TEST_F(KivGridWorkbookTest, StartsWithThreeNamedSheetsAndNoGridUntilItHasAWindow) {
    TKivGridWorkbook W(nullptr);
    EXPECT_EQ(W.Sheets()->Count(), 3);
    EXPECT_EQ(W.Sheets()->GetItem(2)->Name(), u"Sheet 3");
    EXPECT_EQ(W.ActiveSheet(), 0);
    EXPECT_EQ(W.Version(), u"3.3.1.0");
    EXPECT_EQ(W.Grid(), nullptr);   // no parent: no window, no grid
    W.SetActiveSheet(1);            // ignored without a grid
    EXPECT_EQ(W.ActiveSheet(), 0);
}

TEST_F(KivGridWorkbookTest, SwitchingSheetsStoresTheShownOneAndBringsItBack) {
    TKivGridWorkbook* W = MakeWorkbook();
    TKivStringGrid* G = W->Grid();
    ASSERT_NE(G, nullptr);
    EXPECT_TRUE(G->Options().Contains(goEditing));
    EXPECT_EQ(TabCaptions(W), (std::vector<String>{u"Sheet 1", u"Sheet 2", u"Sheet 3"}));
    const int Rows = G->RowCount(), Cols = G->ColCount();
    G->SetRowCount(30);
    G->SetCells(1, 1, u"first");
    G->SetCells(2, 20, u"far");
    G->SetColWidths(2, 140);
    G->MergeCells(1, 3, 2, 2);
    G->SortSettings()->Column = 2;

    W->SetActiveSheet(1);
    EXPECT_EQ(W->ActiveSheet(), 1);
    EXPECT_EQ(W->TabSet()->TabIndex(), 1);
    EXPECT_EQ(G->Cells(1, 1), u"");   // a sheet never stored starts empty with the first counts
    EXPECT_EQ(G->RowCount(), Rows);
    EXPECT_EQ(G->ColCount(), Cols);
    G->SetCells(1, 1, u"second");

    W->SetActiveSheet(0);
    EXPECT_EQ(G->Cells(1, 1), u"first");
    EXPECT_EQ(G->Cells(2, 20), u"far");
    EXPECT_EQ(G->RowCount(), 30);
    EXPECT_EQ(G->ColWidths(2), 140);
    EXPECT_TRUE(G->IsMergedCell(1, 3));
    EXPECT_EQ(G->SortSettings()->Column, 2);
    W->SetActiveSheet(1);
    EXPECT_EQ(G->Cells(1, 1), u"second");
}

// Storing a sheet empties the grid for the next one: when the next one cannot be read, the
// stored sheet is shown again, whole, and stays the active one.
TEST_F(KivGridWorkbookTest, ASheetThatCannotBeReadLeavesTheShownSheetWhole) {
    TKivGridWorkbook* W = MakeWorkbook();
    TKivStringGrid* G = W->Grid();
    G->SetRowCount(30);
    G->SetCells(1, 1, u"shown");
    G->SetCells(2, 29, u"last row");
    const uint8_t Damaged[] = {'T', 'P', 'F', '0', 3, 'B', 'a', 'd', 0, 7};
    W->Sheets()->GetItem(1)->Data()->WriteBuffer(Damaged, sizeof Damaged);
    EXPECT_THROW(W->SetActiveSheet(1), EKivGridError);
    EXPECT_EQ(W->ActiveSheet(), 0);
    EXPECT_EQ(G->Cells(1, 1), u"shown");
    EXPECT_EQ(G->Cells(2, 29), u"last row");
    EXPECT_EQ(W->Sheets()->GetItem(0)->Data()->Size(), 0);   // the shown sheet keeps no stream
    // Leaving it for a sound sheet and coming back loses nothing either.
    W->SetActiveSheet(2);
    W->SetActiveSheet(0);
    EXPECT_EQ(G->Cells(2, 29), u"last row");
}

TEST_F(KivGridWorkbookTest, TabsFollowTheSheetListAndTheVetoKeepsTheSheet) {
    TKivGridWorkbook* W = MakeWorkbook();
    W->Grid()->SetCells(1, 1, u"kept");
    W->Sheets()->GetItem(1)->SetName(u"Produtos");
    W->AddSheet(u"Extra");
    EXPECT_EQ(TabCaptions(W), (std::vector<String>{u"Sheet 1", u"Produtos", u"Sheet 3", u"Extra"}));
    EXPECT_EQ(W->ActiveSheet(), 3);

    W->SetActiveSheet(0);
    std::vector<int> Asked;
    W->OnSheetChange = [&](TObject*, int NewSheet, bool& Allow) {
        Asked.push_back(NewSheet);
        Allow = false;
    };
    W->TabSet()->SetTabIndex(2);
    EXPECT_EQ(Asked, std::vector<int>{2});
    EXPECT_EQ(W->ActiveSheet(), 0);
    EXPECT_EQ(W->TabSet()->TabIndex(), 0);
    EXPECT_EQ(W->Grid()->Cells(1, 1), u"kept");
    W->OnSheetChange = nullptr;
    W->TabSet()->SetTabIndex(2);
    EXPECT_EQ(W->ActiveSheet(), 2);
}

TEST_F(KivGridWorkbookTest, InsertingAndRemovingSheets) {
    TKivGridWorkbook* W = MakeWorkbook();
    TKivStringGrid* G = W->Grid();
    G->SetCells(1, 1, u"one");
    W->InsertSheet(3, u"ignored");   // at the count: appending is AddSheet's job
    EXPECT_EQ(W->Sheets()->Count(), 3);
    W->InsertSheet(0, u"Front");
    EXPECT_EQ(W->ActiveSheet(), 0);
    EXPECT_EQ(G->Cells(1, 1), u"");
    EXPECT_EQ(TabCaptions(W).front(), u"Front");
    W->SetActiveSheet(1);
    EXPECT_EQ(G->Cells(1, 1), u"one");

    // Removing every sheet: the last one's cells stay shown and no sheet is active.
    W->Sheets()->Clear();
    EXPECT_EQ(W->Sheets()->Count(), 0);
    EXPECT_EQ(W->ActiveSheet(), -1);
    EXPECT_TRUE(TabCaptions(W).empty());
    W->AddSheet(u"New");
    EXPECT_EQ(W->ActiveSheet(), 0);
    EXPECT_EQ(G->Cells(1, 1), u"");
}

TEST_F(KivGridWorkbookTest, AdoptsAGridMadeBeforeItsWindowAndNamesItsOwnGrid) {
    TForm* F = MakeForm(500, 400);
    auto* W = new TKivGridWorkbook(F);
    W->SetName(u"lista");
    auto* Own = new TKivStringGrid(F);
    Own->SetParent(W);
    W->SetParent(F);
    EXPECT_EQ(W->Grid(), Own);
    EXPECT_TRUE(Own->Options().Contains(goEditing));

    auto* W2 = new TKivGridWorkbook(F);
    W2->SetName(u"outra");
    W2->SetParent(F);
    ASSERT_NE(W2->Grid(), nullptr);
    EXPECT_EQ(W2->Grid()->Name(), u"outraGrid");
}
