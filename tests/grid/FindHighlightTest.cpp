// Find, replace, highlighting and marking over grid cells.
#include <gtest/gtest.h>
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {
class Finding : public GridTest {
protected:
    // 3 x 3 data cells below one fixed row and right of one fixed column.
    void SetUp() override {
        G->SetColCount(4);
        G->SetRowCount(4);
        const char* T[3][3] = {{"abc", "cab", ""}, {"AB", "x", "\xc3\xa9t\xc3\xa9"}, {"ab", "zab", "\xc3\x89T\xc3\x89"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) G->SetCells(c + 1, r + 1, Utf8ToString(T[r][c]));
        G->SetCells(1, 0, u"ab header");
    }
};

struct TFindCase {
    const char* Name;
    const char* Text;
    TFindParameters P;
    std::vector<std::pair<int, int>> Hits;   // successive matches from (-1, -1)
};

TEST_F(Finding, MatchesInOrder) {
    const std::vector<TFindCase> Cases = {
        {"column order, any case", "ab", {}, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}}},
        {"row order", "ab", {fnDirectionLeftRight}, {{1, 1}, {2, 1}, {1, 2}, {1, 3}, {2, 3}}},
        {"case", "ab", {fnMatchCase}, {{1, 1}, {1, 3}, {2, 1}, {2, 3}}},
        {"start", "ab", {fnMatchStart}, {{1, 1}, {1, 2}, {1, 3}}},
        {"full", "ab", {fnMatchFull}, {{1, 2}, {1, 3}}},
        {"full and case", "ab", {fnMatchFull, fnMatchCase}, {{1, 3}}},
        {"backward", "ab", {fnBackward}, {{2, 3}, {2, 1}, {1, 3}, {1, 2}, {1, 1}}},
        {"empty cell", "\"\"", {}, {{3, 1}}},
        {"unicode any case", "\xc3\xa9t\xc3\xa9", {}, {{3, 2}, {3, 3}}},
        {"unicode case", "\xc3\xa9t\xc3\xa9", {fnMatchCase}, {{3, 2}}},
        {"wildcards", "?AB", {fnMatchRegular}, {{2, 1}, {2, 3}}},
        {"fixed cells too", "header", {fnIncludeFixed}, {{1, 0}}},
        {"nothing", "qq", {}, {}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        std::vector<std::pair<int, int>> Hits;
        TPoint P = G->FindFirst(Utf8ToString(C.Text), C.P);
        for (int Guard = 0; P.X >= 0 && Guard < 20; ++Guard) {
            Hits.push_back({P.X, P.Y});
            P = G->FindNext();
        }
        EXPECT_EQ(Hits, C.Hits);
        EXPECT_FALSE(G->FindBusy());
    }
}

TEST_F(Finding, IgnoredColumnsOnlyInRowOrder) {
    G->IgnoreColumns()->Add(1);
    EXPECT_EQ(G->FindFirst(u"ab", TFindParameters{fnDirectionLeftRight}).X, 2);
    EXPECT_EQ(G->FindFirst(u"ab", TFindParameters{}).X, 1);
    EXPECT_TRUE(G->FindBusy());
}

TEST_F(Finding, ReplaceEndsWhenTheReplacementHoldsTheText) {
    EXPECT_EQ(G->Replace(u"ab", u"abab", TFindParameters{}), 5);
    EXPECT_EQ(Text(1, 1), "ababc");
    EXPECT_EQ(Text(2, 3), "zabab");
    EXPECT_EQ(Text(1, 2), "abab");
    EXPECT_EQ(Text(1, 0), "ab header");
}

TEST_F(Finding, ReplaceWithCaseTouchesOnlyMatchingOccurrences) {
    G->SetCells(1, 1, u"ab AB");
    EXPECT_EQ(G->Replace(u"ab", u"xy", TFindParameters{fnMatchCase}), 4);
    EXPECT_EQ(Text(1, 1), "xy AB");
    EXPECT_EQ(Text(1, 2), "AB");
}

TEST_F(Finding, HighlightAndUnhighlightAreInverse) {
    G->SetCells(1, 1, u"a <b> & abc");
    G->SetCells(3, 1, u"&lt; plain");
    G->HilightInGrid(false, false, u"ab");
    EXPECT_EQ(Text(1, 1), "a &lt;b&gt; &amp; <hi>ab</hi>c");
    EXPECT_EQ(Text(2, 1), "c<hi>ab</hi>");   // "cab"
    EXPECT_EQ(Text(1, 0), "ab header");        // fixed row untouched
    G->UnHilightInGrid(false);
    EXPECT_EQ(Text(1, 1), "a <b> & abc");
    EXPECT_EQ(Text(3, 1), "&lt; plain");   // unmatched cell never rewritten
    EXPECT_EQ(Text(2, 1), "cab");
}

TEST_F(Finding, HighlightCaseAndMarks) {
    EXPECT_EQ(StringToUtf8(TKivStringGrid::HilightText(false, u"Abc abc", u"abc")), "<hi>Abc</hi> <hi>abc</hi>");
    EXPECT_EQ(StringToUtf8(TKivStringGrid::HilightText(true, u"Abc abc", u"abc")), "Abc <hi>abc</hi>");
    G->MarkInRow(false, true, 2, u"x");
    G->HilightInRow(false, true, 2, u"AB");
    EXPECT_EQ(Text(2, 2), "<e>x</e>");
    EXPECT_EQ(Text(1, 2), "<hi>AB</hi>");
    G->UnMarkInRow(false, 2);
    EXPECT_EQ(Text(2, 2), "x");
    EXPECT_EQ(Text(1, 2), "<hi>AB</hi>");
}

TEST_F(Finding, MergedCellsOnlyThroughTheirBase) {
    G->MergeCells(1, 1, 2, 1);
    const String Covered = G->GridCells(2, 1);   // "cab", under the merged area
    G->HilightInRow(false, false, 1, u"ab");
    EXPECT_EQ(Text(1, 1), "<hi>ab</hi>c");
    EXPECT_EQ(G->GridCells(2, 1), Covered);
}
}  // namespace

namespace {
// Highlighting a text as a table: case, Unicode beyond ASCII, markup and entities in the text,
// repeated and overlapping occurrences; unhighlighting always gives the text back.
TEST(Highlighting, TextsAsATable) {
    struct TCase {
        const char* Name;
        bool DoCase;
        const char* Text;
        const char* Find;
        const char* Want;
    };
    const std::vector<TCase> Cases = {
        {"any case", false, "Abc abc", "abc", "<hi>Abc</hi> <hi>abc</hi>"},
        {"case", true, "Abc abc", "abc", "Abc <hi>abc</hi>"},
        {"unicode any case", false, "\xc3\x89t\xc3\xa9 \xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9",
         "<hi>\xc3\x89t\xc3\xa9</hi> <hi>\xc3\xa9t\xc3\xa9</hi>"},
        {"unicode case", true, "\xc3\x89t\xc3\xa9 \xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9",
         "\xc3\x89t\xc3\xa9 <hi>\xc3\xa9t\xc3\xa9</hi>"},
        {"cjk", true, "\xe4\xb8\xad\xe6\x96\x87\xe4\xb8\xad", "\xe4\xb8\xad", "<hi>\xe4\xb8\xad</hi>\xe6\x96\x87<hi>\xe4\xb8\xad</hi>"},
        {"inside markup only the text", false, "<b>ab</b>", "b", "<b>a<hi>b</hi></b>"},
        {"repeats do not overlap", true, "aaa", "aa", "<hi>aa</hi>a"},
        {"not found", false, "xyz", "q", "xyz"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const String Lit = TKivStringGrid::HilightText(C.DoCase, Utf8ToString(C.Text), Utf8ToString(C.Find));
        EXPECT_EQ(StringToUtf8(Lit), C.Want);
        EXPECT_EQ(StringToUtf8(TKivStringGrid::UnHilightText(Lit)), C.Text);
    }
}
}  // namespace
