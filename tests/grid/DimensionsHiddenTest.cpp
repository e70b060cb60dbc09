// Grid dimensions and fixed rows, hidden columns and rows with the index maps, and the
// structural edits they lean on.
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {
class Dimensions : public GridTest {};
class Hidden : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        G->SetColCount(6);
        G->SetRowCount(10);
        FillCoords();
    }
    // Column 1 texts of rows 0..RowCount-1: the row part of "c,r".
    std::string Column1() {
        std::string S;
        for (int r = 0; r < G->RowCount(); ++r) S += (r ? " " : "") + Text(1, r).substr(2);
        return S;
    }
};
}  // namespace

TEST_F(Dimensions, DefaultsOfAGridMadeInCode) {
    EXPECT_EQ(G->RowCount(), 10);
    EXPECT_EQ(G->ColCount(), 5);
    EXPECT_EQ(G->FixedRows(), 1);
    EXPECT_EQ(G->FixedCols(), 1);
    EXPECT_EQ(G->DefaultRowHeight(), 22);
    EXPECT_EQ(G->FixedRowHeight(), 22);
    EXPECT_EQ(G->FixedColWidth(), 64);
    EXPECT_EQ(G->Width(), 400);
    EXPECT_EQ(G->Height(), 250);
    EXPECT_EQ(G->FloatFormat(), u"%.2f");
}

TEST_F(Dimensions, FixedRowAlwaysKeepsTheRequestedMinimum) {
    G->SetFixedRowAlways(true);
    G->SetRowCount(3);
    G->SetFixedRows(3);
    EXPECT_EQ(G->FixedRows(), 2);
    G->SetRowCount(5);
    EXPECT_EQ(G->FixedRows(), 3);
}

TEST_F(Dimensions, FixedColWidthEqualToTheDefaultChangesNothing) {
    G->SetColWidths(0, 30);
    G->SetFixedColWidth(G->DefaultColWidth());
    EXPECT_EQ(G->ColWidths(0), 30);
    G->SetFixedColWidth(50);
    EXPECT_EQ(G->ColWidths(0), 50);
}

TEST_F(Dimensions, FloatingFooterRowStaysLast) {
    FillCoords();
    G->FloatingFooter()->SetVisible(true);
    G->SetRowCount(12);
    EXPECT_EQ(Text(1, 11), "1,9");
    EXPECT_EQ(Text(1, 9), "");
    G->SetRowCount(8);
    EXPECT_EQ(Text(1, 7), "1,9");
}

TEST_F(Dimensions, MaxRowCountOnlyGrows) {
    G->SetRowCount(30);
    G->SetRowCount(5);
    EXPECT_EQ(G->MaxRowCount(), 30);
}

TEST_F(Hidden, MapsAreIdentityWithNothingHidden) {
    for (int i : {-1, 0, 3, 9}) {
        EXPECT_EQ(G->DisplToRealRow(i), i);
        EXPECT_EQ(G->RealToDisplRow(i), i);
        EXPECT_EQ(G->DisplToRealCol(i), i);
        EXPECT_EQ(G->RealToDisplCol(i), i);
    }
}

TEST_F(Hidden, HidingColumnsKeepsTheirCellsAndMapsIndexes) {
    G->SetColWidths(2, 33);
    G->HideColumn(2);
    EXPECT_EQ(G->ColCount(), 5);
    EXPECT_EQ(G->NumHiddenColumns(), 1);
    EXPECT_EQ(G->AllColCount(), 6);
    EXPECT_EQ(G->DisplToRealCol(2), 3);
    EXPECT_EQ(G->RealToDisplCol(3), 2);
    EXPECT_EQ(G->DisplToRealCol(-1), 0);
    EXPECT_EQ(G->RealToDisplCol(-1), -1);
    EXPECT_EQ(G->DisplToRealCol(600), 600);
    EXPECT_FALSE(G->IsHiddenColumn(512));
    EXPECT_EQ(StringToUtf8(G->AllCells(2, 4)), "2,4");
    EXPECT_EQ(G->AllColWidths(2), 33);
    G->UnHideColumn(2);
    EXPECT_EQ(G->ColCount(), 6);
    EXPECT_EQ(G->ColWidths(2), 33);
    EXPECT_EQ(Text(2, 4), "2,4");
}

TEST_F(Hidden, TheLastVisibleColumnIsNeverHidden) {
    G->HideColumns(0, 10);
    EXPECT_EQ(G->ColCount(), 1);
    EXPECT_EQ(G->NumHiddenColumns(), 5);
    G->UnHideColumnsAll();
    EXPECT_EQ(G->ColCount(), 6);
}

TEST_F(Hidden, HidingTheCurrentLastColumnMovesColLeft) {
    G->SetCol(5);
    G->HideColumn(5);
    EXPECT_EQ(G->Col(), 4);
}

TEST_F(Hidden, RowsHideAndComeBackInTheirOrder) {
    G->SetRowHeights(3, 40);
    G->HideRows(2, 4);
    EXPECT_EQ(G->RowCount(), 7);
    EXPECT_EQ(G->AllRowCount(), 10);
    EXPECT_EQ(Column1(), "0 1 5 6 7 8 9");
    EXPECT_EQ(G->DisplToRealRow(2), 5);
    EXPECT_EQ(G->RealToDisplRow(3), 2);   // a hidden row maps to the next visible one
    EXPECT_TRUE(G->IsHiddenRow(3));
    EXPECT_EQ(StringToUtf8(G->AllCells(1, 3)), "1,3");
    G->UnHideRows(2, 4);
    EXPECT_EQ(Column1(), "0 1 2 3 4 5 6 7 8 9");
    EXPECT_EQ(G->RowHeights(3), 40);
}

TEST_F(Hidden, HidingARangeWithAHiddenRowHidesOnlyTheNewOnes) {
    G->HideRow(3);
    G->HideRows(2, 5);
    EXPECT_EQ(G->RowCount(), 6);
    EXPECT_EQ(Column1(), "0 1 6 7 8 9");
    G->UnHideRowsAll();
    EXPECT_EQ(Column1(), "0 1 2 3 4 5 6 7 8 9");
}

TEST_F(Hidden, UnHideRowsAllRestoresRunsAtTheirRealPositions) {
    G->HideRows(2, 4);
    G->HideRow(7);
    G->UnHideRowsAll();
    EXPECT_EQ(Column1(), "0 1 2 3 4 5 6 7 8 9");
    EXPECT_EQ(G->NumHiddenRows(), 0);
}

TEST_F(Hidden, UnHidingAroundAVisibleRowKeepsItBetween) {
    G->HideRow(5);
    G->HideRow(7);
    G->SetCells(1, 5, u"six");   // display row 5 is real row 6
    G->UnHideRows(5, 7);
    EXPECT_EQ(Text(1, 5), "1,5");
    EXPECT_EQ(Text(1, 6), "six");
    EXPECT_EQ(Text(1, 7), "1,7");
}

TEST_F(Hidden, RowListsHideAsFilterLevelsAndComeBack) {
    TIntList L(0, 0);
    for (int r : {2, 4, 6}) L.Add(r);
    G->HideRowList(&L);
    EXPECT_EQ(G->FilterLevel(), 1);
    EXPECT_EQ(Column1(), "0 1 3 5 7 8 9");
    G->UnHideRowList();
    G->SetFilterLevel(G->FilterLevel() - 1);
    EXPECT_EQ(Column1(), "0 1 2 3 4 5 6 7 8 9");
}

TEST_F(Hidden, WritingAHiddenRowBeyondItsTextsExtendsIt) {
    G->HideRow(3);
    G->SetAllCells(7, 3, u"far");
    EXPECT_EQ(StringToUtf8(G->AllCells(7, 3)), "far");
    EXPECT_EQ(StringToUtf8(G->AllCells(-1, 3)), "");
    EXPECT_THROW(G->SetAllGridCells(9, 3, u"x"), EStringListError);
}

TEST_F(Hidden, HiddenRowsKeepTheirPropertiesAndFreeThemWithTheGrid) {
    G->SetColors(2, 3, clRed);
    G->HideRow(3);
    EXPECT_EQ(G->Colors(2, 3), clNone);   // display row 3 is real row 4 now
    G->UnHideRow(3);
    EXPECT_EQ(G->Colors(2, 3), clRed);
    G->HideRow(3);   // and the grid frees it while hidden (checked by the sanitizers)
}

TEST_F(Hidden, RowWritesFireRowUpdateOnlyOnChange) {
    int Calls = 0;
    G->OnRowUpdate = [&](TObject*, int, int) { ++Calls; };
    G->SetRow(3);
    G->SetRow(3);
    EXPECT_EQ(Calls, 1);
}

TEST_F(Hidden, RemovingRowsMovesHiddenRowIndexes) {
    G->HideRow(7);
    G->RemoveRows(2, 2);
    EXPECT_EQ(G->RowCount(), 7);
    EXPECT_TRUE(G->IsHiddenRow(5));
    G->UnHideRowsAll();
    EXPECT_EQ(Column1(), "0 1 4 5 6 7 8 9");
}

TEST_F(Hidden, InsertAndRemoveColumnsMoveCells) {
    G->InsertCols(2, 1);
    EXPECT_EQ(G->ColCount(), 7);
    EXPECT_EQ(Text(2, 1), "");
    EXPECT_EQ(Text(3, 1), "2,1");
    G->RemoveCols(2, 1);
    EXPECT_EQ(Text(2, 1), "2,1");
    EXPECT_EQ(G->ColCount(), 6);
}

TEST_F(Hidden, FilterLevelsKeepTheFloatingFooterRowLast) {
    G->FloatingFooter()->SetVisible(true);
    G->SetCells(1, 9, u"footer");
    TIntList L(0, 0);
    for (int r : {2, 3}) L.Add(r);
    G->HideRowList(&L);
    EXPECT_EQ(Text(1, 7), "footer");
    G->UnHideRowList();
    G->SetFilterLevel(0);
    EXPECT_EQ(G->RowCount(), 10);
    EXPECT_EQ(Text(1, 9), "footer");
    EXPECT_EQ(Text(1, 2), "1,2");
    EXPECT_EQ(Text(1, 8), "1,8");
}

TEST_F(Dimensions, IntegralHeightRoundsToWholeRows) {
    G->SetBorderStyle(bsSingle);
    G->SetIntegralHeight(true);
    G->SetBounds(0, 0, 400, 100);
    EXPECT_EQ(G->Height(), 92);   // 4 rows of 22 and the border twice
    G->SetIntegralHeight(false);
    G->SetBounds(0, 0, 400, 100);
    EXPECT_EQ(G->Height(), 100);
}

TEST_F(Hidden, RowsHiddenThroughRemovalKeepTheirIndexesAndHeights) {
    G->HideRow(7);
    G->SetRowHeights(3, 35);
    G->HideRowsEx(2, 3);
    EXPECT_EQ(Column1(), "0 1 4 5 6 8 9");
    EXPECT_TRUE(G->IsHiddenRow(7));   // a later hidden row keeps its real index
    G->UnHideRowsAll();
    EXPECT_EQ(Column1(), "0 1 2 3 4 5 6 7 8 9");
    EXPECT_EQ(G->RowHeights(3), 35);
    // Growing the count again shows no cell twice.
    G->SetRowCount(14);
    for (int r = 10; r < 14; ++r) EXPECT_EQ(Text(1, r), "");
}

TEST_F(Dimensions, TypingSearchesTheSortedColumn) {
    G->SetRowCount(5);
    const char16_t* Names[] = {u"", u"apple", u"<b>Banana</b>", u"berry", u"cherry"};
    for (int r = 0; r < 5; ++r) G->SetCells(1, r, Names[r]);
    G->SortSettings()->Column = 1;
    G->Navigation()->AutoGotoWhenSorted = true;
    G->Navigation()->AutoGotoIncremental = true;
    EXPECT_EQ(G->Search(u"BA"), 2);
    EXPECT_EQ(G->Search(u"x"), -1);
    for (Char K : {u'b', u'e'}) {
        Char Key = K;
        G->KeyPress(Key);
    }
    EXPECT_EQ(G->Row(), 3);
    Char Miss = u'z';
    G->KeyPress(Miss);   // nothing found: the buffer empties and the next key starts anew
    Char C = u'c';
    G->KeyPress(C);
    EXPECT_EQ(G->Row(), 4);
}
