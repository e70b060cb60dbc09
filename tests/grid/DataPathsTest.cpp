// The quick ways of sorting and filtering give what the general comparison and the condition
// language give: column sorts on values read once against a stable sort by CompareRows, number
// conditions read once against MatchFilterExpression; and the wide find.
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include "drawing/KivUtil.h"
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {
class DataPaths : public GridTest {};

// Texts of one style's kind, with repeats, blanks and texts that give no value.
std::vector<std::string> Sample(TSortStyle Style, std::mt19937& Rng) {
    std::vector<std::string> Pool;
    switch (Style) {
    case ssNumeric: Pool = {"5", "40", "-3", "2.5", "007", "", "abc", "5", "1e3", " 12 ", "x1"}; break;
    case ssFinancial: Pool = {"1,200.5", "99", "1,000", "", "99", "-5", "n/a"}; break;
    case ssDate:
    case ssDateTime: Pool = {"01/02/2020", "31/12/2019", "", "junk", "01/02/2020", "15/06/2021 10:30"}; break;
    case ssTime: Pool = {"10:30", "09:15", "", "23:59:59", "10:30", "late"}; break;
    case ssShortDateEU:
    case ssShortDateUS: Pool = {"02/01/2020", "01/02/2020", "12.31.19", "", "bad", "02/01/2020"}; break;
    case ssHTML: Pool = {"<b>b</b>", "a", "<i>c</i>", "", "b", "<u>a</u>"}; break;
    default: Pool = {"b", "B", "a", "A", "", "\xc3\xa9t\xc3\xa9", "abc", "ab", "b", "zz"}; break;
    }
    std::vector<std::string> V;
    for (int i = 0; i < 40; ++i) V.push_back(Pool[Rng() % Pool.size()]);
    return V;
}

TEST_F(DataPaths, ColumnSortsOnReadValuesMatchTheGeneralComparison) {
    const TSortStyle Styles[] = {ssAlphabetic, ssAlphaCase, ssAlphaNoCase, ssHTML, ssNumeric, ssFinancial,
                                 ssDate, ssDateTime, ssTime, ssShortDateEU, ssShortDateUS};
    std::mt19937 Rng(7);
    int Cases = 0;
    for (TSortStyle Style : Styles)
        for (TSortDirection Dir : {sdAscending, sdDescending})
            for (int Blanks = 0; Blanks < 3; ++Blanks)
                for (bool Full : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "style " << int(Style) << " dir " << int(Dir) << " blanks "
                                                    << Blanks << " full " << Full);
                    G = std::make_unique<TTestGrid>();
                    const auto V = Sample(Style, Rng);
                    G->SetColCount(4);
                    G->SetRowCount(int(V.size()) + 1);
                    for (size_t i = 0; i < V.size(); ++i) {
                        G->SetCells(1, int(i) + 1, Utf8ToString(V[i]));
                        G->SetCells(2, int(i) + 1, Utf8ToString(std::to_string(Rng() % 3)));   // tie-break
                        G->SetCells(3, int(i) + 1, Utf8ToString("r" + std::to_string(100 + i)));
                    }
                    G->OnGetFormat = [Style](TObject*, int ACol, TSortStyle& S, String&, String&) {
                        if (ACol == 1) S = Style;
                        else S = ssAlphabetic;
                    };
                    TSortSettings* SS = G->SortSettings();
                    SS->Full = Full;
                    SS->IgnoreBlanks = Blanks > 0;
                    SS->BlankPos = Blanks == 2 ? blLast : blFirst;
                    SS->Direction = Dir;
                    // The expected order: a stable sort by the general comparison, ties going on to
                    // the next columns with Full (the last column is the row's name, so with Full
                    // only identical rows stay tied).
                    std::vector<int> Rows;
                    for (int r = 1; r < G->RowCount(); ++r) Rows.push_back(r);
                    auto Cmp = [&](int a, int b) {
                        for (int c = 1; c < 4; ++c) {
                            const int Res = G->CompareRows(c, a, Dir, b);
                            if (Res != 0) return Dir == sdDescending ? -Res : Res;
                            if (!Full || c > 2) break;
                        }
                        return 0;
                    };
                    std::stable_sort(Rows.begin(), Rows.end(), [&](int a, int b) { return Cmp(a, b) < 0; });
                    std::vector<std::string> Expected;
                    for (int r : Rows) Expected.push_back(Text(3, r));
                    G->Sort(1, Dir);
                    std::vector<std::string> Got;
                    for (int r = 1; r < G->RowCount(); ++r) Got.push_back(Text(3, r));
                    EXPECT_EQ(Got, Expected);
                    ++Cases;
                }
    EXPECT_EQ(Cases, 11 * 2 * 3 * 2);
}

TEST_F(DataPaths, NumberConditionsMatchTheConditionLanguage) {
    const std::vector<const char*> Conditions = {
        ">5", ">=5", "<10", "<=10", ">1&<9", ">1 & <9", ">1|<0", ">1^<0", ">1;<0", "=>5", "<5|>8&<20",
        ">-2", ">2.5", ">5&", "<>5", ">5*", "!>5", "(>1&<9)", ">\"5\"", ">abc", ">1&<9|=3",
    };
    const std::vector<const char*> Values = {"5",  "10", "-3",  "2.5", "1e3", "abc", "",   "007", "10.0",
                                             "-0", "8",  "0.5", "19",  "25",  "3",   "-2", "2.",  ".5"};
    G->SetColCount(2);
    G->SetRowCount(int(Values.size()) + 1);
    for (size_t i = 0; i < Values.size(); ++i) G->SetCells(1, int(i) + 1, Utf8ToString(Values[i]));
    for (const char* C : Conditions) {
        SCOPED_TRACE(C);
        G->RemoveAllFilters();
        G->Filter()->Clear();
        TFilterData* F = G->Filter()->Add();
        F->Column = 1;
        F->Condition = Utf8ToString(C);
        std::string Expected;
        for (const char* V : Values)
            if (MatchFilterExpression(Utf8ToString(C), Utf8ToString(V), true)) Expected += std::string(V) + "|";
        try {
            G->ApplyFilter();
        } catch (const EKivGridError&) {
            continue;   // refused conditions are tested elsewhere
        }
        std::string Shown;
        for (int r = 1; r < G->RowCount(); ++r) Shown += Text(1, r) + "|";
        EXPECT_EQ(Shown, Expected);
    }
}

TEST_F(DataPaths, WideFind) {
    G->SetColCount(3);
    G->SetRowCount(5);
    G->SetCells(1, 2, u"\u4e2d\u6587 text");
    G->SetCells(2, 3, u"more \u4e2d\u6587");
    TPoint P = G->FindWide(TPoint{-1, -1}, u"\u4e2d\u6587", TFindParameters{});
    EXPECT_EQ(P.X, 1);
    EXPECT_EQ(P.Y, 2);
    EXPECT_EQ(G->SearchCacheWide, String(u"\u4e2d\u6587"));
    EXPECT_TRUE(G->SearchCache.empty());
    P = G->FindWide(P, u"\u4e2d\u6587", TFindParameters{});
    EXPECT_EQ(P.X, 2);
    EXPECT_EQ(P.Y, 3);
    G->SearchCell = TPoint{1, 2};
    EXPECT_EQ(G->FindNext().X, -1) << "find next continues a plain find only";
    // Conditions are matched against the wide texts.
    P = G->FindWide(TPoint{-1, -1}, u"MORE*", TFindParameters{fnMatchRegular});
    EXPECT_EQ(P.X, 2);
    EXPECT_EQ(P.Y, 3);
    EXPECT_EQ(G->Find(TPoint{-1, -1}, u"", TFindParameters{}).X, -1) << "an empty text finds nothing";
}
}  // namespace
