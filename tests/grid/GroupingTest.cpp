// Grouping on a column: header nodes over the runs of equal values, summary rows, merged and
// coloured header and summary rows, every group calculation, sub-groups and ungrouping.
#include "grid/core/KivGrid.h"
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {

class Grouping : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Fresh();
    }
    // Five data rows: column 1 holds three runs (A, A, B, B, C), column 2 numbers, column 3 names.
    void Fresh() {
        G = std::make_unique<TTestGrid>();
        G->SetColCount(4);
        G->SetRowCount(6);
        G->SetCells(1, 0, u"Kind");
        const char* Kinds[] = {"A", "A", "B", "B", "C"};
        const int Values[] = {1, 3, 10, 30, 7};
        const char* Names[] = {"n1", "n2", "n3", "n4", "n5"};
        for (int r = 1; r <= 5; ++r) {
            G->SetCells(1, r, Utf8ToString(Kinds[r - 1]));
            G->SetInts(2, r, Values[r - 1]);
            G->SetCells(3, r, Utf8ToString(Names[r - 1]));
        }
        G->SetColWidths(1, 77);
    }
    // One word per row: "H:text" for a header, "S" for a summary, else the name in column 2.
    std::string Shape() {
        std::string S;
        for (int r = 1; r < G->RowCount(); ++r) {
            if (!S.empty()) S += " ";
            if (G->IsNode(r)) S += "H:" + StringToUtf8(G->GridCells(1, r)) + "/" + std::to_string(G->GetNodeSpan(r));
            else if (G->IsSummary(r)) S += "S";
            else S += StringToUtf8(G->GridCells(2, r));
        }
        return S;
    }
};

TEST_F(Grouping, HeadersOverRunsAndTheColumnRemoved) {
    G->Group(1);
    EXPECT_EQ(G->GroupColumn(), 1);
    EXPECT_EQ(G->ColCount(), 3);
    EXPECT_EQ(Shape(), "H:A/3 n1 n2 H:B/3 n3 n4 H:C/2 n5");
    EXPECT_EQ(G->Row(), 1);
    G->UnGroup();
    EXPECT_EQ(G->GroupColumn(), -1);
    EXPECT_EQ(G->ColCount(), 4);
    EXPECT_EQ(G->RowCount(), 6);
    EXPECT_EQ(G->ColWidths(1), 77);
    EXPECT_EQ(StringToUtf8(G->GridCells(1, 0)), "Kind");
    const char* Kinds[] = {"A", "A", "B", "B", "C"};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(StringToUtf8(G->GridCells(1, r)), Kinds[r - 1]) << r;
        EXPECT_EQ(StringToUtf8(G->GridCells(3, r)), "n" + std::to_string(r)) << r;
        EXPECT_FALSE(G->IsNode(r));
    }
    EXPECT_EQ(G->NumNodes(), 0);
}

TEST_F(Grouping, SummaryRowsFollowEachGroupOutsideItsSpan) {
    G->Grouping()->Summary = true;
    G->Group(1);
    EXPECT_EQ(Shape(), "H:A/3 n1 n2 S H:B/3 n3 n4 S H:C/2 n5 S");
    G->UnGroup();
    EXPECT_EQ(G->RowCount(), 6);
    EXPECT_EQ(StringToUtf8(G->GridCells(1, 5)), "C");
}

struct TCalcCase {
    const char* Name;
    void (TKivStringGrid::*Calc)(int);
    double A, B, C;
};

TEST_F(Grouping, EveryCalculationIntoSummaryOrHeaderRows) {
    const TCalcCase Cases[] = {
        {"sum", &TKivStringGrid::GroupSum, 4, 40, 7},
        {"average", &TKivStringGrid::GroupAvg, 2, 20, 7},
        {"minimum", &TKivStringGrid::GroupMin, 1, 10, 7},
        {"maximum", &TKivStringGrid::GroupMax, 3, 30, 7},
        {"count", &TKivStringGrid::GroupCount, 2, 2, 1},
        {"custom", &TKivStringGrid::GroupCustomCalc, 2, 2, 1},
        {"distinct", &TKivStringGrid::GroupDistinct, 2, 2, 1},
        {"deviation", &TKivStringGrid::GroupStdDev, -1, -1, -1},
    };
    for (bool Summary : {true, false})
        for (const auto& C : Cases) {
            Fresh();
            G->Grouping()->Summary = Summary;
            G->OnGroupCalc = [](TObject*, int, int FromRow, int ToRow, double& Res) { Res = ToRow - FromRow + 1; };
            G->Group(1);
            const int Step = Summary ? 4 : 3;
            const int Target0 = Summary ? 3 : 0;
            double Want[] = {C.A, C.B, C.C};
            // The deviation is the column calculation's own, over each group's data rows.
            if (C.A < 0)
                for (int g = 0; g < 3; ++g) Want[g] = G->ColumnStdDev(1, 2 + g * Step, 2 + g * Step + (g == 2 ? 0 : 1));
            (G.get()->*C.Calc)(1);   // the numbers are in column 1 once the kinds are gone
            for (int g = 0; g < 3; ++g) {
                const int t = 1 + g * Step + (Summary ? (g == 2 ? 2 : Target0) : 0);
                EXPECT_NEAR(G->Floats(1, t), Want[g], 1e-9) << C.Name << " group " << g << " summary " << Summary;
            }
        }
}

TEST_F(Grouping, CollapsedGroupsGetNoCalculation) {
    G->Group(1);
    G->SetNodeState(4, true);   // group B collapsed
    G->GroupSum(1);
    EXPECT_EQ(StringToUtf8(G->GridCells(1, 1)), "4.00");
    EXPECT_NE(StringToUtf8(G->GridCells(1, 4)), "40.00");
}

TEST_F(Grouping, HeaderTextColumnWhenGroupingOnColumnTwoAndSettersThatDoNothing) {
    G->Group(2);   // the numbers: five runs of one row; header texts stand in column 1
    EXPECT_EQ(Shape().substr(0, 4), "H:1/");
    EXPECT_EQ(G->ColCount(), 3);
    G->UnGroup();
    Fresh();
    G->SetGroupColumn(0);
    EXPECT_EQ(G->GroupColumn(), -1);
    G->UnGroup();
    EXPECT_EQ(G->RowCount(), 6);
    G->Group(0);   // a fixed column
    EXPECT_EQ(G->GroupColumn(), -1);
    G->SetGroupColumn(1);
    EXPECT_EQ(G->GroupColumn(), 1);
    G->SetGroupColumn(-1);
    EXPECT_EQ(G->GroupColumn(), -1);
    EXPECT_EQ(G->RowCount(), 6);
}

TEST_F(Grouping, MergedAndColouredHeaderAndSummaryRows) {
    G->Grouping()->Summary = true;
    G->Grouping()->MergeHeader = true;
    G->Grouping()->MergeSummary = true;
    G->Grouping()->HeaderColor = clYellow;
    G->Grouping()->SummaryColor = clAqua;
    G->Group(1);
    EXPECT_TRUE(G->IsMergedCell(1, 1));
    EXPECT_TRUE(G->IsMergedCell(2, 1));
    EXPECT_EQ(G->Colors(1, 1), clYellow);
    EXPECT_TRUE(G->IsMergedCell(2, 4));
    EXPECT_EQ(G->Colors(1, 4), clAqua);
    G->UnGroup();
    EXPECT_EQ(G->MergeCount(), 0);

    Fresh();
    G->Grouping()->HeaderColor = clYellow;
    G->Grouping()->HeaderTextColor = clRed;
    G->Group(1);
    EXPECT_EQ(G->Colors(2, 1), clYellow);
    EXPECT_EQ(G->FontColors(2, 1), clRed);
    EXPECT_EQ(G->Colors(2, 2), clNone);
}

TEST_F(Grouping, GroupingAGroupedGridRegroupsAndEmptyGridsAreLeftAlone) {
    G->Group(1);
    G->Group(2);   // ungroups first, then groups on the numbers (column 2 of the whole grid)
    EXPECT_EQ(G->GroupColumn(), 2);
    EXPECT_EQ(G->NumNodes(), 5);
    G->UnGroup();
    EXPECT_EQ(G->RowCount(), 6);
    Fresh();
    G->RemoveRows(1, 5);   // no data rows: one empty row is kept out of sight
    ASSERT_EQ(G->RowCount(), 2);
    EXPECT_TRUE(G->SelectionHidden());
    G->Group(1);
    EXPECT_EQ(G->RowCount(), 2);
    EXPECT_EQ(G->GroupColumn(), -1);
}

TEST_F(Grouping, SubGroupsInsideGroupsAndBack) {
    G->SetColCount(5);   // room for the sub-header texts right of the names
    G->SetCells(3, 1, u"x");
    G->SetCells(3, 2, u"y");
    G->SetCells(3, 3, u"z");
    G->SetCells(3, 4, u"z");
    G->SetCells(3, 5, u"w");
    G->Group(1);   // kinds gone; names now in column 2
    const int Before = G->RowCount();
    G->SubGroup(2);
    EXPECT_GT(G->RowCount(), Before);
    int SubHeaders = 0;
    for (int r = 1; r < G->RowCount(); ++r)
        if (G->IsNode(r) && G->GetNodeLevel(r) > 1) ++SubHeaders;
    EXPECT_GE(SubHeaders, 3);
    G->SubUnGroup(2);
    EXPECT_EQ(G->RowCount(), Before);
}

}  // namespace
