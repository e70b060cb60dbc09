// Shifting blocks of rows and columns in the string grid's cell store, against a plain map
// shifted the same way: near, page-boundary and far lines, openings and removals.
#include <gtest/gtest.h>
#include <map>
#include <random>
#include "host/vcl/GridsCellStore.h"

using GridsImpl::TCellStore;

namespace {
using TRefMap = std::map<std::pair<int, int>, String>;   // (row, column) -> text

// Lines From .. Limit - 1 (of the row index when Rows, else the column) move by Delta; the
// lines they replace and, for removals, the lines just above From, are dropped.
TRefMap ShiftRef(const TRefMap& Ref, bool Rows, int From, int Delta, int Limit) {
    TRefMap Out;
    const int DropFirst = Delta < 0 ? From + Delta : Limit, DropLast = Delta < 0 ? From : Limit + Delta;
    for (const auto& [Key, Text] : Ref) {
        int Line = Rows ? Key.first : Key.second;
        if (Line >= DropFirst && Line < DropLast) continue;
        if (Line >= From && Line < Limit) Line += Delta;
        Out[Rows ? std::make_pair(Line, Key.second) : std::make_pair(Key.first, Line)] = Text;
    }
    return Out;
}

void ExpectSame(const TCellStore& S, const TRefMap& Ref, const std::vector<int>& Lines) {
    for (int r : Lines)
        for (int c : Lines) {
            auto It = Ref.find({r, c});
            EXPECT_EQ(S.Text(c, r), It == Ref.end() ? String() : It->second) << r << "," << c;
        }
}

TEST(GridCellShift, RowsAndColumnsMoveAsBlocks) {
    const std::vector<int> Lines = {0, 1, 2, 3, 5, 8, 13, 254, 255, 256, 257, 300, 511, 512, 70000, 70001};
    std::mt19937 Rng(7);
    for (int Round = 0; Round < 60; ++Round) {
        TCellStore S;
        TRefMap Ref;
        for (int i = 0; i < 80; ++i) {
            const int r = Lines[Rng() % Lines.size()], c = Lines[Rng() % Lines.size()];
            const String T = u"t" + String(1, char16_t(u'a' + i % 26));
            S.SetText(c, r, T, 8);
            Ref[{r, c}] = T;
        }
        const bool Rows = Round % 2 == 0;
        const int From = Lines[Rng() % 12], Limit = From + 1 + int(Rng() % 300);
        int Delta = int(Rng() % 7) - 3;
        if (Delta == 0) Delta = 2;
        if (From + Delta < 0) Delta = -From;
        if (Delta == 0) continue;
        if (Rows) S.ShiftRows(From, Delta, Limit);
        else S.ShiftCols(From, Delta, Limit);
        Ref = ShiftRef(Ref, Rows, From, Delta, Limit);
        std::vector<int> Probe = Lines;
        for (int L : Lines)
            for (int d = -3; d <= 3; ++d)
                if (L + d >= 0) Probe.push_back(L + d);
        ExpectSame(S, Ref, Probe);
    }
}

TEST(GridCellShift, EmptiedRowsGiveTheirRoomBack) {
    TCellStore S;
    S.SetText(2, 5, u"x", 4);
    S.ShiftCols(2, -2, 3);   // column 2 to column 0
    ASSERT_EQ(S.Text(0, 5), u"x");
    EXPECT_EQ(S.Text(2, 5), u"");
    S.ShiftRows(5, -5, 6);   // row 5 to row 0
    EXPECT_EQ(S.Text(0, 5), u"");
    ASSERT_EQ(S.Text(0, 0), u"x");
    S.ShiftRows(1, -1, 2);   // row 0 dropped, nothing moves in
    EXPECT_EQ(S.Text(0, 0), u"");
    EXPECT_TRUE(S.HeldInRow(0).empty());
}

}  // namespace
