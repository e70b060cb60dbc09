// Column and row calculations: numbers, empty cells, texts, merged cells and the custom event.
#include <gtest/gtest.h>
#include <cmath>
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {
class Calculations : public GridTest {
protected:
    void SetUp() override {
        G->SetColCount(5);
        G->SetRowCount(5);
        const char* Col1[4] = {"1", "2", "", "abc"};
        for (int r = 0; r < 4; ++r) G->SetCells(1, r + 1, Utf8ToString(Col1[r]));
        const char* Row1[4] = {"4", "x", "6", ""};
        for (int c = 0; c < 4; ++c) G->SetCells(c + 1, 1, Utf8ToString(Row1[c]));
    }
};

TEST_F(Calculations, AveragesDivideByTheWholeRange) {
    G->SetCells(1, 1, u"1");
    struct TCase {
        const char* Name;
        double Want;
        double Got;
    };
    const std::vector<TCase> Cases = {
        {"sum", 3, G->ColumnSum(1, -1, -1)},
        {"average over the four rows: 1, 2, the empty cell and the text", 0.75, G->ColumnAvg(1, -1, -1)},
        {"average of two number rows", 1.5, G->ColumnAvg(1, 1, 2)},
        {"minimum with the empty cell as 0", 0, G->ColumnMin(1, -1, -1)},
        {"maximum", 2, G->ColumnMax(1, -1, -1)},
        {"distinct texts", 4, double(G->ColumnDistinct(1, -1, -1))},
        {"row sum skips text", 1 + 6, G->RowSum(1, 1, 4)},
        {"row average over the four columns", (1 + 6 + 0) / 4.0, G->RowAvg(1, 1, 4)},
        {"row minimum", 0, G->RowMin(1, 1, 4)},
        {"row maximum", 6, G->RowMax(1, 1, 4)},
        {"empty row range", 0, G->RowAvg(1, 3, 2)},
    };
    for (const auto& C : Cases) EXPECT_DOUBLE_EQ(C.Got, C.Want) << C.Name;
}

TEST_F(Calculations, StandardDeviationOverEveryRowOfTheRange) {
    G->SetCells(1, 1, u"1");
    // 1, 2 and the empty cell: mean 1, squared differences 0, 1 and 1 over three rows.
    EXPECT_DOUBLE_EQ(G->ColumnStdDev(1, 1, 3), std::sqrt(2.0 / 3.0));
    EXPECT_THROW(G->ColumnStdDev(1, 1, 4), EKivGridError);
    EXPECT_DOUBLE_EQ(G->ColumnStdDev(1, 3, 2), 0);
}

TEST_F(Calculations, FirstCellThatIsNotANumberRaises) {
    EXPECT_THROW(G->ColumnMin(1, 4, 4), EKivGridError);
    EXPECT_THROW(G->RowMax(1, 2, 3), EKivGridError);
}

TEST_F(Calculations, MergedCellCountsOnce) {
    G->SetCells(2, 2, u"5");
    G->MergeCells(2, 2, 1, 3);
    EXPECT_DOUBLE_EQ(G->ColumnSum(2, 2, 4), 5);
}

TEST_F(Calculations, CustomCalculationComesFromTheEvent) {
    EXPECT_DOUBLE_EQ(G->ColumnCustomCalc(1, 1, 4), 0);
    G->OnColumnCalc = [](TObject*, int ACol, int FromRow, int ToRow, double& Res) { Res = ACol * 100 + FromRow * 10 + ToRow; };
    EXPECT_DOUBLE_EQ(G->ColumnCustomCalc(1, 2, 3), 123);
}
}  // namespace
