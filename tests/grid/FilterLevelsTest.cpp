// Stacked filter levels: every sequence of applying, narrowing and removing filters leaves exactly
// the rows the remaining filters pass, each with its own cells, and no row lost in the store.
#include <gtest/gtest.h>
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {
// Name and number of each data row, in real order.
const std::vector<std::pair<std::string, int>> Table = {
    {"abc", 10}, {"xab", 20}, {"abd", 30}, {"xy", 40}, {"b", 50}, {"zabcz", 60}, {"axy", 70}, {"q", 80}};

enum TStepKind { Apply, Narrow, RemoveLast, RemoveAll, Active, HideRealRow, UnHideAll };

struct TStep {
    TStepKind Kind;
    std::string Arg;   // Apply: "column:condition"; Narrow: the typed text; Active: "on"/"off";
                       // HideRealRow: the real row
    std::vector<std::string> Want;   // the names visible afterwards, in order; "*" for all rows
};

struct TSequence {
    const char* Name;
    std::vector<TStep> Steps;
};

const std::vector<std::string> All = {"*"};

class FilterLevels : public GridTest {
protected:
    void SetUp() override {
        G->SetColCount(2);
        G->SetRowCount(int(Table.size()) + 1);
        for (size_t i = 0; i < Table.size(); ++i) {
            G->SetCells(0, int(i) + 1, Utf8ToString(Table[i].first));
            G->SetInts(1, int(i) + 1, Table[i].second);
        }
    }

    void Run(const TStep& S) {
        switch (S.Kind) {
        case Apply: {
            const size_t Colon = S.Arg.find(':');
            G->Filter()->Clear();
            TFilterData* F = G->Filter()->Add();
            F->Column = int16_t(std::stoi(S.Arg.substr(0, Colon)));
            F->Condition = Utf8ToString(S.Arg.substr(Colon + 1));
            G->ApplyFilter();
            break;
        }
        case Narrow: G->NarrowDown(Utf8ToString(S.Arg), 0); break;
        case RemoveLast: G->RemoveLastFilter(); break;
        case RemoveAll: G->RemoveAllFilters(); break;
        case Active: G->SetFilterActive(S.Arg == "on"); break;
        case HideRealRow: G->HideRow(std::stoi(S.Arg)); break;
        case UnHideAll: G->UnHideRowsAll(); break;
        }
    }

    // The visible names; each row must still carry its own number.
    std::vector<std::string> Visible() {
        std::vector<std::string> V;
        for (int r = G->FixedRows(); r < G->RowCount(); ++r) {
            const std::string Name = Text(0, r);
            int Number = -1;
            for (const auto& [N, Num] : Table)
                if (N == Name) Number = Num;
            EXPECT_EQ(Text(1, r), std::to_string(Number)) << "the cells of row " << Name << " were mixed up";
            V.push_back(Name);
        }
        return V;
    }
};

TEST_F(FilterLevels, EverySequenceEndsWithTheRowsItsFiltersPass) {
    const std::vector<TSequence> Sequences = {
        {"two applied levels, then all removed",
         {{Apply, "1:>=30", {"abd", "xy", "b", "zabcz", "axy", "q"}},
          {Apply, "1:<=60", {"abd", "xy", "b", "zabcz"}},
          {RemoveAll, "", All}}},
        {"narrowing down, back one character, then another text",
         {{Narrow, "a", {"abc", "xab", "abd", "zabcz", "axy"}},
          {Narrow, "ab", {"abc", "xab", "abd", "zabcz"}},
          {Narrow, "abc", {"abc", "zabcz"}},
          {Narrow, "ab", {"abc", "xab", "abd", "zabcz"}},
          {Narrow, "xy", {"xy", "axy"}},
          {RemoveLast, "", All}}},
        {"backspace below the first text typed",
         {{Narrow, "ab", {"abc", "xab", "abd", "zabcz"}},
          {Narrow, "a", {"abc", "xab", "abd", "zabcz", "axy"}},
          {Narrow, "", All}}},
        {"levels peeled one at a time",
         {{Apply, "1:>=20", {"xab", "abd", "xy", "b", "zabcz", "axy", "q"}},
          {Apply, "1:<=70", {"xab", "abd", "xy", "b", "zabcz", "axy"}},
          {Apply, "0:*a*", {"xab", "abd", "zabcz", "axy"}},
          {RemoveLast, "", {"xab", "abd", "xy", "b", "zabcz", "axy"}},
          {RemoveLast, "", {"xab", "abd", "xy", "b", "zabcz", "axy", "q"}},
          {RemoveLast, "", All},
          {RemoveLast, "", All}}},
        {"a level that hides nothing is peeled in its turn",
         {{Apply, "1:>0", All},
          {Apply, "1:<50", {"abc", "xab", "abd", "xy"}},
          {RemoveLast, "", All},
          {Apply, "1:>50", {"zabcz", "axy", "q"}},
          {Apply, "1:<1", {}},
          {RemoveLast, "", {"zabcz", "axy", "q"}},
          {RemoveAll, "", All}}},
        {"narrowing on top of an applied filter",
         {{Apply, "1:>=30", {"abd", "xy", "b", "zabcz", "axy", "q"}},
          {Narrow, "a", {"abd", "zabcz", "axy"}},
          {Narrow, "ab", {"abd", "zabcz"}},
          {RemoveLast, "", {"abd", "zabcz", "axy"}},
          {RemoveAll, "", All}}},
        {"the filter switched off and on again",
         {{Apply, "1:<=40", {"abc", "xab", "abd", "xy"}},
          {Active, "on", {"abc", "xab", "abd", "xy"}},
          {Active, "off", {"abc", "xab", "abd", "xy"}},
          {RemoveAll, "", All},
          {Active, "on", {"abc", "xab", "abd", "xy"}},
          {Active, "off", All},
          {Active, "on", {"abc", "xab", "abd", "xy"}},
          {RemoveAll, "", All}}},
        {"typing on after all filters were removed",
         {{Narrow, "a", {"abc", "xab", "abd", "zabcz", "axy"}},
          {Narrow, "ab", {"abc", "xab", "abd", "zabcz"}},
          {RemoveAll, "", All},
          {Narrow, "abc", {"abc", "zabcz"}},
          {Narrow, "", All}}},
        {"back one character after the last level was removed",
         {{Narrow, "x", {"xab", "xy", "axy"}},
          {Narrow, "xy", {"xy", "axy"}},
          {RemoveLast, "", {"xab", "xy", "axy"}},
          {Narrow, "x", {"xab", "xy", "axy"}},
          {Narrow, "xyz", {}},
          {RemoveLast, "", All}}},
        {"a row hidden by hand stays hidden under the filters and keeps its cells",
         {{HideRealRow, "5", {"abc", "xab", "abd", "xy", "zabcz", "axy", "q"}},
          {Apply, "1:>=30", {"abd", "xy", "zabcz", "axy", "q"}},
          {Apply, "1:<70", {"abd", "xy", "zabcz"}},
          {RemoveAll, "", {"abc", "xab", "abd", "xy", "zabcz", "axy", "q"}},
          {UnHideAll, "", All}}},
    };
    std::vector<std::string> Everything;
    for (const auto& Row : Table) Everything.push_back(Row.first);
    for (const TSequence& Seq : Sequences) {
        SCOPED_TRACE(Seq.Name);
        G = std::make_unique<TTestGrid>();
        SetUp();
        G->NarrowDown(u"", 0);
        for (size_t i = 0; i < Seq.Steps.size(); ++i) {
            const TStep& S = Seq.Steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1) + " " + S.Arg);
            Run(S);
            EXPECT_EQ(Visible(), S.Want == All ? Everything : S.Want);
            EXPECT_EQ(G->RowCount() + G->NumHiddenRows(), int(Table.size()) + 1) << "a row was lost";
        }
        G->RemoveAllFilters();
        G->UnHideRowsAll();
        EXPECT_EQ(Visible(), Everything);
    }
}

TEST_F(FilterLevels, RemovingTheLastLevelSaysWhetherMoreThanOneRemains) {
    G->NarrowDown(u"a", 0);
    G->NarrowDown(u"ab", 0);
    G->NarrowDown(u"abc", 0);
    EXPECT_EQ(G->FilterLevels(), 3);
    EXPECT_TRUE(G->RemoveLastFilter());
    EXPECT_EQ(G->FilterLevels(), 2);
    EXPECT_FALSE(G->RemoveLastFilter());
    EXPECT_FALSE(G->RemoveLastFilter());
    EXPECT_EQ(G->FilterLevels(), 0);
    EXPECT_EQ(G->FilterLevel(), 0);
}
}  // namespace
