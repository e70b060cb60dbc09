// Row sorting: styles and directions, several columns, blanks, index lists, groups, hidden rows,
// merged cells and undoing.
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {
class Sorting : public GridTest {
protected:
    // One fixed row, then the texts of column 0 (and of column 1 when given), one per row.
    void Load(const std::vector<std::string>& Col0, const std::vector<std::string>& Col1 = {}) {
        G->SetColCount(3);
        G->SetRowCount(int(Col0.size()) + 1);
        for (size_t i = 0; i < Col0.size(); ++i) {
            G->SetCells(0, int(i) + 1, Utf8ToString(Col0[i]));
            if (i < Col1.size()) G->SetCells(1, int(i) + 1, Utf8ToString(Col1[i]));
            G->SetCells(2, int(i) + 1, Utf8ToString("id" + std::to_string(i)));
        }
    }
    std::vector<std::string> Column(int c) {
        std::vector<std::string> V;
        for (int r = G->FixedRows(); r < G->RowCount() - G->FixedFooters(); ++r) V.push_back(Text(c, r));
        return V;
    }
};

struct TStyleCase {
    const char* Name;
    TSortStyle Style;
    TSortDirection Dir;
    std::vector<std::string> In, Out;
    String Prefix{};
};

TEST_F(Sorting, EachStyleAndDirection) {
    const std::vector<TStyleCase> Cases = {
        {"automatic numbers", ssAutomatic, sdAscending, {"10", "9", "100"}, {"9", "10", "100"}},
        {"automatic numbers down", ssAutomatic, sdDescending, {"10", "9", "100"}, {"100", "10", "9"}},
        {"alphabetic", ssAlphabetic, sdAscending, {"10", "9", "100"}, {"10", "100", "9"}},
        {"alphabetic case", ssAlphaCase, sdAscending, {"b", "B", "a", "A"}, {"A", "B", "a", "b"}},
        {"no case is stable", ssAlphaNoCase, sdAscending, {"b", "a", "B", "A"}, {"a", "A", "b", "B"}},
        {"no case down stable", ssAlphaNoCase, sdDescending, {"b", "a", "B", "A"}, {"b", "B", "a", "A"}},
        {"unicode ordinal", ssAlphabetic, sdAscending, {"\xc3\xa9t\xc3\xa9", "zoo", "\xe4\xb8\xad", "abc"},
         {"abc", "zoo", "\xc3\xa9t\xc3\xa9", "\xe4\xb8\xad"}},
        {"markup stripped", ssHTML, sdAscending, {"<b>b</b>", "a", "<i>c</i>"}, {"a", "<b>b</b>", "<i>c</i>"}},
        {"numeric prefix", ssNumeric, sdAscending, {"$40", "$5", "$100"}, {"$5", "$40", "$100"}, u"$"},
        {"financial", ssFinancial, sdAscending, {"1,200.5", "99", "1,000"}, {"99", "1,000", "1,200.5"}},
        {"numeric empty is 0", ssNumeric, sdAscending, {"3", "", "-2"}, {"-2", "", "3"}},
        {"date EU", ssShortDateEU, sdAscending, {"02/01/2020", "01/02/2020", "31/12/2019"},
         {"31/12/2019", "02/01/2020", "01/02/2020"}},
        {"date US", ssShortDateUS, sdAscending, {"02/01/2020", "01/02/2020", "12/31/2019"},
         {"12/31/2019", "01/02/2020", "02/01/2020"}},
        {"alphanumeric mixed", ssAlphaNumeric, sdAscending, {"b", "20", "3", "a"}, {"3", "20", "a", "b"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        G = std::make_unique<TTestGrid>();
        Load(C.In);
        G->SortSettings()->Full = false;   // equal rows keep their order, no tie-break
        const TSortStyle Style = C.Style;
        const String Prefix = C.Prefix;
        G->OnGetFormat = [Style, Prefix](TObject*, int, TSortStyle& S, String& P, String&) {
            S = Style;
            P = Prefix;
        };
        G->Sort(0, C.Dir);
        EXPECT_EQ(Column(0), C.Out);
    }
}

TEST_F(Sorting, BlanksStayWhereAskedInBothDirections) {
    for (TSortDirection Dir : {sdAscending, sdDescending})
        for (TSortBlankPosition Pos : {blFirst, blLast}) {
            G = std::make_unique<TTestGrid>();
            Load({"b", "", "c", "", "a"});
            G->SortSettings()->IgnoreBlanks = true;
            G->SortSettings()->BlankPos = Pos;
            G->Sort(0, Dir);
            const auto V = Column(0);
            const std::vector<std::string> Letters =
                Dir == sdAscending ? std::vector<std::string>{"a", "b", "c"} : std::vector<std::string>{"c", "b", "a"};
            std::vector<std::string> Want;
            if (Pos == blFirst) Want = {"", ""};
            Want.insert(Want.end(), Letters.begin(), Letters.end());
            if (Pos == blLast) Want.insert(Want.end(), {"", ""});
            EXPECT_EQ(V, Want) << int(Dir) << int(Pos);
        }
}

TEST_F(Sorting, TiesGoOnToTheNextColumnsOnlyWithFull) {
    Load({"x", "x", "a"}, {"2", "1", "3"});
    G->Sort(0, sdAscending);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"3", "1", "2"}));
    G = std::make_unique<TTestGrid>();
    Load({"x", "x", "a"}, {"2", "1", "3"});
    G->SortSettings()->Full = false;
    G->Sort(0, sdAscending);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"3", "2", "1"}));   // equal rows keep their order
}

TEST_F(Sorting, IndexedSortUsesEachEntrysDirection) {
    Load({"1", "2", "1", "2"}, {"a", "b", "c", "d"});
    EXPECT_THROW(G->QSortIndexed(), EKivGridError);
    G->SortIndexes()->AddIndex(0, false);
    G->SortIndexes()->AddIndex(1, true);
    G->QSortIndexed();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"b", "d", "a", "c"}));
    G->SortSettings()->Full = false;
    G->SortIndexes()->Clear();
    G->SortIndexes()->AddIndex(0, true);
    G->QSortIndexed();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"a", "c", "b", "d"}));
}

TEST_F(Sorting, UnsortGivesBackTheOriginalOrderAfterManySorts) {
    Load({"5", "3", "9", "1", "3"}, {"e", "c", "i", "a", "c2"});
    const auto Original = Column(2);
    G->Sort(0, sdAscending);
    G->Sort(1, sdDescending);
    G->Sort(0, sdDescending);
    EXPECT_NE(Column(2), Original);
    G->QUnSort();
    EXPECT_EQ(Column(2), Original);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"5", "3", "9", "1", "3"}));
}

TEST_F(Sorting, FooterRowsAndFixedRowsStay) {
    Load({"c", "a", "b", "TOTAL"});
    G->SetFixedFooters(1);
    G->Sort(0, sdAscending);
    EXPECT_EQ(Text(0, 4), "TOTAL");
    EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(Sorting, NeverLosesOrDuplicatesARowWithAnInconsistentComparer) {
    Load({"9", "x", "1", "b", "", "5", "a", "3/4", "12:00"});
    G->OnGetFormat = [](TObject*, int, TSortStyle& S, String&, String&) { S = ssCustom; };
    int Calls = 0;
    G->OnCustomCompare = [&Calls](TObject*, const String&, const String&, int& Res) { Res = (++Calls % 3) - 1; };
    G->Sort(0, sdAscending);
    auto Ids = Column(2);
    std::sort(Ids.begin(), Ids.end());
    EXPECT_EQ(Ids, (std::vector<std::string>{"id0", "id1", "id2", "id3", "id4", "id5", "id6", "id7", "id8"}));
    EXPECT_GT(Calls, 0);
}

TEST_F(Sorting, ObjectsHeightsAndMergedCellsMoveWithTheirRow) {
    Load({"c", "a", "b"});
    G->SetRowHeights(1, 40);
    G->MergeCells(1, 1, 2, 1);   // "c" row: columns 1 and 2 merged
    G->Sort(0, sdAscending);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(G->RowHeights(3), 40);
    EXPECT_TRUE(G->IsBaseCell(1, 3));
    EXPECT_FALSE(G->IsBaseCell(2, 3));
    EXPECT_TRUE(G->IsBaseCell(2, 1));
}

TEST_F(Sorting, HiddenRowsAreKeptAndComeBack) {
    Load({"c", "a", "d", "b"});
    G->HideRow(3);   // "d"
    G->Sort(0, sdAscending);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "b", "c"}));
    G->UnHideRowsAll();
    auto V = Column(0);
    std::sort(V.begin(), V.end());
    EXPECT_EQ(V, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(Sorting, GroupSortOrdersChildRowsInsideEachNode) {
    Load({"g1", "c", "a", "b", "g2", "z", "y"});
    G->AddNode(1, 4);
    G->AddNode(5, 3);
    G->SortSettings()->Column = 0;
    G->QSortGroup();
    EXPECT_EQ(Column(0), (std::vector<std::string>{"g1", "a", "b", "c", "g2", "y", "z"}));
}

TEST_F(Sorting, RawCompareSeesRowIndexes) {
    Load({"a", "b", "c"});
    G->OnGetFormat = [](TObject*, int, TSortStyle& S, String&, String&) { S = ssRaw; };
    G->OnRawCompare = [](TObject*, int, int R1, int R2, int& Res) { Res = R2 - R1; };
    G->Sort(0, sdAscending);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"c", "b", "a"}));
}
}  // namespace

namespace {
TEST_F(Sorting, HiddenColumnCellsMoveWithTheirRows) {
    Load({"c", "a", "b"}, {"3", "1", "2"});
    G->HideColumn(1);
    G->Sort(0, sdAscending);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "b", "c"}));
    G->UnHideColumn(1);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"1", "2", "3"}));
}
}  // namespace

namespace {
// Cell properties learn their new row; selection flags and heights travel with the rows.
TEST_F(Sorting, CellPropertiesSelectionAndHeightsFollowTheirRows) {
    Load({"c", "a", "b"});
    G->CellProperties(1, 1)->SetBrushColor(clRed);   // row "c"
    G->SetRowHeights(2, 33);                         // row "a"
    G->MouseActions()->DisjunctRowSelect = true;
    G->SetRowSelect(3, true);                        // row "b"
    G->Sort(0, sdAscending);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "b", "c"}));
    auto* P = dynamic_cast<TCellProperties*>(G->GridObjects(1, 3));
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->BrushColor(), clRed);
    EXPECT_EQ(P->OwnerRow, 3);
    EXPECT_EQ(G->GridObjects(1, 1), nullptr);
    EXPECT_EQ(G->RowHeights(1), 33);
    EXPECT_TRUE(G->GetRowSelect(2));
    EXPECT_FALSE(G->GetRowSelect(3));
}

TEST_F(Sorting, SingleColumnMovesOnlyTheSortColumn) {
    Load({"c", "a", "b"}, {"3", "1", "2"});
    G->SortSettings()->SingleColumn = true;
    G->Sort(0, sdAscending);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"3", "1", "2"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"id0", "id1", "id2"}));
}

// Thousands of rows over many store pages, with repeats: the order is the stable order of the
// values in both directions, and undoing gives back the exact original rows.
TEST_F(Sorting, ManyRowsSortStablyAndUnsortExactly) {
    std::mt19937 Rng(5);
    std::vector<std::string> Values, Ids;
    for (int i = 0; i < 5000; ++i) Values.push_back(std::to_string(int(Rng() % 700) - 100));
    Load(Values);
    for (int r = 1; r < G->RowCount(); ++r)
        if (r % 7 == 0) G->SetCells(0, r, u"");   // empty counts as 0
    const auto Original = Column(2);
    const auto OriginalValues = Column(0);
    G->OnGetFormat = [](TObject*, int, TSortStyle& S, String&, String&) { S = ssNumeric; };
    G->SortSettings()->Full = false;
    for (TSortDirection Dir : {sdAscending, sdDescending}) {
        SCOPED_TRACE(int(Dir));
        std::vector<size_t> Order(OriginalValues.size());
        for (size_t i = 0; i < Order.size(); ++i) Order[i] = i;
        auto Num = [&](size_t i) { return OriginalValues[i].empty() ? 0 : std::stoi(OriginalValues[i]); };
        std::stable_sort(Order.begin(), Order.end(), [&](size_t a, size_t b) {
            return Dir == sdAscending ? Num(a) < Num(b) : Num(b) < Num(a);
        });
        std::vector<std::string> Want;
        for (size_t i : Order) Want.push_back(Original[i]);
        G->QUnSort();
        G->Sort(0, Dir);
        EXPECT_EQ(Column(2), Want);
    }
    G->QUnSort();
    EXPECT_EQ(Column(2), Original);
    EXPECT_EQ(Column(0), OriginalValues);
}
}  // namespace

namespace {
// With the floating footer showing the last row, that row stays out of the sort and its values
// are calculated again afterwards.
TEST_F(Sorting, TheFloatingFootersRowStaysLastAndIsCalculatedAgain) {
    Load({"c", "a", "b", "FOOT"});
    G->FloatingFooter()->SetVisible(true);
    G->CellProperties(0, 4)->CalcType = acCUSTOM;
    G->OnFooterCalc = [this](TObject*, int, int, String& V) { V = u"first " + G->Cells(0, 1); };
    for (TSortDirection Dir : {sdAscending, sdDescending}) {
        G->Sort(0, Dir);
        EXPECT_EQ(Column(0), Dir == sdAscending ? (std::vector<std::string>{"a", "b", "c"})
                                                : (std::vector<std::string>{"c", "b", "a"}));
        EXPECT_EQ(Text(0, 4), Dir == sdAscending ? "first a" : "first c");
    }
}
}  // namespace
