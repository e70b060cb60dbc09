// Autosizing columns and rows (merged and wrapped cells, check boxes, limits, grow-only, a grid
// whose rows are all hidden), stretching columns over the width, and autonumbering.
#include "grid/core/KivGrid.h"
#include "host/vcl/Forms.h"
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {

class AutoSize : public GridTest {
protected:
    TForm* Form = nullptr;
    TTestGrid* Grid = nullptr;
    void SetUp() override {
        GridTest::SetUp();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 520, 320);
        Grid = new TTestGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 500, 300);
        Grid->SetColCount(4);
        Grid->SetRowCount(6);
        Form->Show();
        TestSupport::PumpUntilIdle();
    }
    void TearDown() override {
        delete Form;
        GridTest::TearDown();
    }
    int TextWidth(const String& S) {
        Grid->GetCellTextSize(1, 1, false, false);   // the canvas as painting sets it
        return Grid->Canvas()->TextWidth(S);
    }
};

TEST_F(AutoSize, ColumnFitsItsWidestTextWithinLimits) {
    const String Long = u"a rather long text for one cell";
    Grid->SetCells(1, 2, Long);
    Grid->SetCells(1, 3, u"short");
    Grid->AutoSizeCol(1, 0);
    const int Want = 2 * Grid->XYOffset().X + TextWidth(Long) + 2 * Grid->GridLineWidthEx() + 2;
    EXPECT_EQ(Grid->ColWidths(1), Want);
    // Limits: equal limits limit nothing; a maximum caps; a minimum lifts.
    Grid->MinColWidth = 0;
    Grid->MaxColWidth = 0;
    Grid->AutoFitColumn(1, false);
    EXPECT_EQ(Grid->ColWidths(1), Want);
    Grid->MaxColWidth = 50;
    Grid->AutoFitColumn(1, false);
    EXPECT_EQ(Grid->ColWidths(1), 50);
    Grid->MaxColWidth = 0;
    Grid->MinColWidth = 400;
    Grid->AutoFitColumn(1, false);
    EXPECT_EQ(Grid->ColWidths(1), 400);
    // Grow only: a column already wider stays as it is.
    Grid->MinColWidth = 0;
    Grid->SizeGrowOnly = true;
    Grid->SetColWidths(1, 450);
    Grid->AutoSizeCol(1, 0);
    EXPECT_EQ(Grid->ColWidths(1), 450);
    // The application has the last word.
    Grid->SizeGrowOnly = false;
    Grid->OnUpdateColumnSize = [](TObject*, int, int& W) { W = 123; };
    Grid->AutoSizeCol(1, 5);
    EXPECT_EQ(Grid->ColWidths(1), 128);
}

TEST_F(AutoSize, MergedCellsWidenNeitherColumnsNorRows) {
    Grid->SetColWidths(1, 30);
    Grid->SetColWidths(2, 30);
    Grid->SetCells(1, 2, u"a text that is much wider than thirty pixels");
    Grid->MergeCells(1, 2, 2, 2);
    Grid->AutoSizeCells(false, 0, 0);
    EXPECT_LT(Grid->ColWidths(1), 60);
    Grid->ColumnSizeRows = arNormal;
    Grid->AutoFitColumn(1, false);
    EXPECT_LT(Grid->ColWidths(1), 60);
    const int Before = Grid->RowHeights(2);
    Grid->AutoFitRow(2, true, 0);
    EXPECT_EQ(Grid->RowHeights(2), Before);
}

TEST_F(AutoSize, WrappedTextAndCheckBoxesSizeTheirRows) {
    Grid->SetColWidths(1, 60);
    Grid->SetWordWrap(true);
    Grid->SetCells(1, 1, u"one two three four five six seven");
    Grid->AutoSizeRow(1, 0);
    const int Line = Grid->Canvas()->TextHeight(u"gh");
    EXPECT_GE(Grid->RowHeights(1), 3 * Line);
    // Without wrapping the row holds its lines only.
    Grid->SetWordWrap(false);
    Grid->AutoSizeRows(false, 0);
    EXPECT_LT(Grid->RowHeights(1), 2 * Line + 8);
    // A check box makes a row at least the default height.
    Grid->SetWordWrap(true);
    Grid->SetRowHeights(3, 5);
    Grid->AddCheckBox(2, 3, true, false);
    Grid->AutoFitRow(3, false, 0);
    EXPECT_GE(Grid->RowHeights(3), Grid->DefaultRowHeight());
}

TEST_F(AutoSize, RowHeightForLines) {
    Grid->GetCellTextSize(Grid->FixedCols(), 2, false, false);
    const int h = Grid->Canvas()->TextHeight(u"gh");
    Grid->SetRowHeightForLines(2, 3, 4);
    EXPECT_EQ(Grid->RowHeights(2), 4 + 3 * (h + h / 8));
}

TEST_F(AutoSize, LinesOfARowCountWithMultilineCellsOnly) {
    Grid->SetCells(1, 2, u"one\r\ntwo");
    Grid->SetCells(2, 2, u"a\r\nb\r\nc");
    Grid->SetCells(3, 2, u"x\r\ny\r\nz\r\nw");
    EXPECT_EQ(Grid->MaxLinesInRow(2), 1) << "without multi-line cells every row has one line";
    Grid->Multilinecells = true;
    EXPECT_EQ(Grid->MaxLinesInRow(2), 4);
    Grid->HideColumn(3);
    EXPECT_EQ(Grid->MaxLinesInRow(2), 3) << "a hidden column's cell does not count";
    EXPECT_EQ(Grid->MaxLinesInRow(3), 1);
    Grid->AutoSizeRows(false, 0);
    EXPECT_GT(Grid->RowHeights(2), 2 * Grid->RowHeights(3)) << "three lines against one";
}

TEST_F(AutoSize, GridWithAllRowsHiddenAndEmptyWidths) {
    for (int r = 1; r < 6; ++r) Grid->SetCells(1, r, u"text");
    Grid->HideRows(1, 5);
    Grid->AutoSizeRows(false, 2);
    Grid->AutoSizeColumns(false, 2);
    Grid->AutoSizeCells(true, 1, 1);
    EXPECT_EQ(Grid->NumHiddenRows(), 5);
    Grid->UnHideRowsAll();
    EXPECT_EQ(Grid->RowCount(), 6);
    // Columns of no width at all share the room instead of dividing by nothing.
    for (int c = 1; c < 4; ++c) Grid->SetColWidths(c, 0);
    Grid->AutoFitColumns(false);
    int Sum = 0;
    for (int c = 1; c < 4; ++c) Sum += Grid->ColWidths(c);
    EXPECT_GT(Sum, 0);
}

TEST_F(AutoSize, StretchingColumnsOverTheWidth) {
    Grid->SetBorderStyle(bsNone);
    Grid->SetScrollBars(ssNone);
    Grid->SetColWidths(1, 50);
    Grid->SetColWidths(2, 100);
    Grid->SetColWidths(3, 50);
    Grid->AutoFitColumns(false);
    const int Room = Grid->Width() - Grid->ColWidths(0);
    EXPECT_EQ(Grid->ColWidths(1) + Grid->ColWidths(2) + Grid->ColWidths(3), Room);
    EXPECT_NEAR(Grid->ColWidths(2), 2 * Grid->ColWidths(1), 3);
    // Already filling the width: nothing changes.
    const int W1 = Grid->ColWidths(1), W2 = Grid->ColWidths(2);
    Grid->AutoFitColumns(false);
    EXPECT_EQ(Grid->ColWidths(1), W1);
    EXPECT_EQ(Grid->ColWidths(2), W2);
}

TEST_F(AutoSize, SizingTheControlToItsCells) {
    Grid->SetColWidths(1, 40);
    Grid->SizeToCols();
    int W = 0;
    for (int c = 0; c < 4; ++c) W += Grid->ColWidths(c);
    EXPECT_EQ(Grid->ClientWidth(), W);
    Grid->SizeToCells();
    int H = 0;
    for (int r = 0; r < 6; ++r) H += Grid->RowHeights(r);
    EXPECT_EQ(Grid->ClientHeight(), H);
}

struct TNumberCase {
    const char* Name;
    int Start, Offset;
    TSortDirection Dir;
    const char* Column;   // rows 1..5
};

TEST_F(AutoSize, AutoNumbering) {
    const TNumberCase Cases[] = {
        {"plain", 0, 0, sdAscending, "1 2 3 4 5"},
        {"start two", 2, 0, sdAscending, "- - 3 4 5"},
        {"offset", 0, 10, sdAscending, "11 12 13 14 15"},
        {"descending", 0, 0, sdDescending, "5 4 3 2 1"},
    };
    for (const auto& C : Cases) {
        for (int r = 1; r < 6; ++r) Grid->SetCells(2, r, String());
        Grid->AutoNumberStart = C.Start;
        Grid->AutoNumberOffset = C.Offset;
        Grid->AutoNumberDirection = C.Dir;
        Grid->AutoNumberCol(2);
        std::string S;
        for (int r = 1; r < 6; ++r) {
            const std::string T = StringToUtf8(Grid->Cells(2, r));
            S += (T.empty() ? "-" : T) + (r < 5 ? " " : "");
        }
        EXPECT_EQ(S, C.Column) << C.Name;
    }
    Grid->AutoNumberStart = 0;
    Grid->AutoNumberOffset = 0;
    Grid->AutoNumberDirection = sdAscending;
    Grid->AutoNumberRow(4);
    EXPECT_EQ(StringToUtf8(Grid->Cells(1, 4)), "1");
    EXPECT_EQ(StringToUtf8(Grid->Cells(3, 4)), "3");
}

}  // namespace
