// Filtering: conditions and their combinations, stacked levels, the narrowing filter, nodes,
// Unicode and case, and conditions that do not parse.
#include <gtest/gtest.h>
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {
class Filtering : public GridTest {
protected:
    void SetUp() override {
        const std::vector<std::pair<std::string, std::string>> Rows = {
            {"Apple", "12"}, {"banana", "5"}, {"Cherry pie", "42"}, {"\xc3\xa9" "clair", "18"},
            {"apricot", "20"}, {"a&b", "7"}};
        G->SetColCount(2);
        G->SetRowCount(int(Rows.size()) + 1);
        for (size_t i = 0; i < Rows.size(); ++i) {
            G->SetCells(0, int(i) + 1, Utf8ToString(Rows[i].first));
            G->SetCells(1, int(i) + 1, Utf8ToString(Rows[i].second));
        }
    }
    std::vector<std::string> Visible() {
        std::vector<std::string> V;
        for (int r = G->FixedRows(); r < G->RowCount(); ++r) V.push_back(Text(0, r));
        return V;
    }
};

struct TFilterCase {
    const char* Name;
    int Column;
    const char* Condition;
    bool CaseSensitive;
    std::vector<std::string> Want;
};

TEST_F(Filtering, ConditionsOnOneColumn) {
    const std::vector<TFilterCase> Cases = {
        {"starts with a, any case", 0, "a*", false, {"Apple", "apricot", "a&b"}},
        {"starts with a, case", 0, "a*", true, {"apricot", "a&b"}},
        {"either letter", 0, "A*|B*", false, {"Apple", "banana", "apricot", "a&b"}},
        {"between numbers", 1, ">10 & <20", false, {"Apple", "\xc3\xa9" "clair"}},
        {"negated contains", 0, "!*an*", false, {"Apple", "Cherry pie", "\xc3\xa9" "clair", "apricot", "a&b"}},
        {"quoted blank", 0, "\"Cherry pie\"", true, {"Cherry pie"}},
        {"unicode", 0, "\xc3\xa9*", true, {"\xc3\xa9" "clair"}},
        {"unicode any case", 0, "\xc3\x89*", false, {"\xc3\xa9" "clair"}},
        {"single character", 0, "?pple", true, {"Apple"}},
        {"empty passes all", 0, "", true, {"Apple", "banana", "Cherry pie", "\xc3\xa9" "clair", "apricot", "a&b"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        G->RemoveAllFilters();
        G->Filter()->Clear();
        TFilterData* F = G->Filter()->Add();
        F->Column = int16_t(C.Column);
        F->Condition = Utf8ToString(C.Condition);
        F->CaseSensitive = C.CaseSensitive;
        G->SetFilterActive(true);
        EXPECT_EQ(Visible(), C.Want);
        G->SetFilterActive(false);
        EXPECT_EQ(G->RowCount(), 7);
    }
}

TEST_F(Filtering, ItemsCombineInOrder) {
    TFilterData* A = G->Filter()->Add();
    A->Condition = u"A*";
    A->CaseSensitive = false;
    TFilterData* B = G->Filter()->Add();
    B->Column = 1;
    B->Condition = u">15";
    EXPECT_EQ(B->Operation, foAND);
    G->ApplyFilter();
    EXPECT_EQ(Visible(), (std::vector<std::string>{"apricot"}));
    G->RemoveAllFilters();
    B->Operation = foOR;
    G->ApplyFilter();
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Apple", "Cherry pie", "\xc3\xa9" "clair", "apricot", "a&b"}));
    G->RemoveAllFilters();
    A->Operation = foSHORT;
    int Custom = 0;
    G->OnCustomFilter = [&](TObject*, int, bool&) { ++Custom; };
    G->ApplyFilter();
    // Rows failing the first item are rejected at once; the others pass the "or".
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Apple", "apricot", "a&b"}));
    EXPECT_EQ(Custom, 6);
}

TEST_F(Filtering, RowItemFindsTextInAnyCell) {
    TFilterData* F = G->Filter()->Add();
    F->Data = fcRow;
    F->Condition = u"42";
    G->ApplyFilter();
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Cherry pie"}));
}

TEST_F(Filtering, LevelsStackAndPeel) {
    G->NarrowDown(u"a", 0);
    G->NarrowDown(u"ap", 0);
    G->NarrowDown(u"apr", 0);
    EXPECT_EQ(G->FilterLevels(), 3);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"apricot"}));
    G->NarrowDown(u"ap", 0);
    EXPECT_EQ(G->FilterLevels(), 2);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Apple", "apricot"}));
    G->NarrowDown(u"xy", 0);
    EXPECT_EQ(G->FilterLevels(), 1);
    EXPECT_TRUE(Visible().empty());
    G->NarrowDown(u"", 0);
    EXPECT_EQ(G->FilterLevels(), 0);
    EXPECT_EQ(G->RowCount(), 7);
}

TEST_F(Filtering, NarrowDownTakesTypedOperatorsAsText) {
    for (const char* Typed : {"a&b", "&", "!", "<"}) {
        G->NarrowDown(u"", 0);
        G->NarrowDown(Utf8ToString(Typed), 0);
        const auto V = Visible();
        if (std::string(Typed) == "a&b" || std::string(Typed) == "&")
            EXPECT_EQ(V, (std::vector<std::string>{"a&b"})) << Typed;
        else
            EXPECT_TRUE(V.empty()) << Typed;
    }
    G->NarrowDown(u"", 0);
    G->NarrowDown(u"y p", 0);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Cherry pie"}));
}

TEST_F(Filtering, RemoveLastFilterReportsWhetherMoreThanOneRemains) {
    EXPECT_FALSE(G->RemoveLastFilter());
    G->NarrowDown(u"a", 0);
    G->NarrowDown(u"ap", 0);
    G->NarrowDown(u"apr", 0);
    EXPECT_TRUE(G->RemoveLastFilter());
    EXPECT_FALSE(G->RemoveLastFilter());
}

TEST_F(Filtering, ConditionThatDoesNotParseIsRefused) {
    for (const char* Bad : {"(A*", "\"abc", "A*)"}) {
        G->Filter()->Clear();
        TFilterData* F = G->Filter()->Add();
        F->Condition = Utf8ToString(Bad);
        EXPECT_THROW(G->SetFilterActive(true), EKivGridError) << Bad;
        EXPECT_FALSE(G->FilterActive());
        EXPECT_EQ(G->RowCount(), 7);
    }
}

TEST_F(Filtering, NodeRowsStayWithNormalCellsOnly) {
    G->AddNode(1, 3);
    TFilterData* F = G->Filter()->Add();
    F->Condition = u"zzz";
    G->ApplyFilter();
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Apple"}));
}

TEST_F(Filtering, ProgressEndsAtHundred) {
    std::vector<int> Seen;
    G->OnFilterProgress = [&](TObject*, int16_t P) { Seen.push_back(P); };
    G->Filter()->Add()->Condition = u"*";
    G->ApplyFilter();
    ASSERT_EQ(Seen.size(), 7u);
    EXPECT_EQ(Seen[2], 50);
    EXPECT_EQ(Seen.back(), 100);
}
}  // namespace
