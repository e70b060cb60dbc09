// The string grid's cell store against a plain ordered map of the same cells: writes, clears and
// line moves at ordinary, page-boundary and far coordinates must leave both holding the same.
#include <gtest/gtest.h>
#include <map>
#include <random>
#include "host/vcl/GridsCellStore.h"
#include "host/vcl/GridsInternal.h"

using GridsImpl::TCellStore;

namespace {
struct TRef {
    String Text;
    TObject* Object = nullptr;
};
using TRefMap = std::map<std::pair<int, int>, TRef>;   // (row, column)

// Lines as the store moves them, applied to the reference.
void MoveRefRows(TRefMap& Ref, int From, int To) {
    TRefMap Out;
    for (auto& [Key, Cell] : Ref) {
        int R = Key.first;
        GridsImpl::MoveAdjust(R, From, To);
        Out[{R, Key.second}] = Cell;
    }
    Ref.swap(Out);
}

void MoveRefCols(TRefMap& Ref, int From, int To) {
    TRefMap Out;
    for (auto& [Key, Cell] : Ref) {
        int C = Key.second;
        GridsImpl::MoveAdjust(C, From, To);
        Out[{Key.first, C}] = Cell;
    }
    Ref.swap(Out);
}

void ExpectSame(const TCellStore& S, const TRefMap& Ref, const std::vector<int>& Rows, const std::vector<int>& Cols) {
    for (int R : Rows)
        for (int C : Cols) {
            auto It = Ref.find({R, C});
            const TRef Want = It == Ref.end() ? TRef() : It->second;
            ASSERT_EQ(S.Text(C, R), Want.Text) << "cell " << C << "," << R;
            ASSERT_EQ(S.Object(C, R), Want.Object) << "cell " << C << "," << R;
        }
}

TEST(GridCellStore, MatchesAPlainMapUnderRandomWritesClearsAndMoves) {
    // Near columns, page boundaries, a column far beyond any array, rows past the page directory.
    const std::vector<int> Rows = {0, 1, 2, 255, 256, 257, 511, 4000, 16777215, 16777216, 20000000};
    const std::vector<int> Cols = {0, 1, 5, 31, 32, 40, 63, 64, 200, 70000};
    TObject* Objs[] = {nullptr, reinterpret_cast<TObject*>(0x1000), reinterpret_cast<TObject*>(0x2000)};
    std::mt19937 Rng(1234);
    auto Pick = [&](const std::vector<int>& V) { return V[Rng() % V.size()]; };
    TCellStore S;
    TRefMap Ref;
    for (int Step = 0; Step < 4000; ++Step) {
        const int R = Pick(Rows), C = Pick(Cols);
        switch (Rng() % 6) {
            case 0:
            case 1: {
                // Empty, short (kept in place), at the in-place limit and past it.
                static const size_t Lengths[] = {0, 1, 11, 12, 40};
                const String T(Lengths[Rng() % 5], char16_t(u'a' + Step % 26));
                S.SetText(C, R, T, 10);
                Ref[{R, C}].Text = T;
                break;
            }
            case 2: {
                TObject* O = Objs[Rng() % 3];
                S.SetObject(C, R, O, 10);
                Ref[{R, C}].Object = O;
                break;
            }
            case 3: {
                const int To = Pick(Rows);
                S.MoveRow(R, To);
                MoveRefRows(Ref, R, To);
                break;
            }
            case 4: {
                const int To = Pick(Cols);
                S.MoveCol(C, To);
                MoveRefCols(Ref, C, To);
                break;
            }
            default:
                S.SetText(C, R, String(), 10);
                S.SetObject(C, R, nullptr, 10);
                Ref.erase({R, C});
                break;
        }
        if (Step % 50 == 0) ExpectSame(S, Ref, Rows, Cols);
    }
    ExpectSame(S, Ref, Rows, Cols);
}

struct TMoveCase {
    const char* Name;
    bool Rows;
    int From, To;
};

TEST(GridCellStore, LineMovesCarryHeldCellsAndShiftTheOthers) {
    const TMoveCase Cases[] = {
        {"row forward", true, 2, 6},
        {"row backward", true, 6, 2},
        {"row across a page", true, 250, 260},
        {"row to a far row", true, 3, 16777300},
        {"column forward within the array", false, 1, 4},
        {"column backward within the array", false, 4, 1},
        {"column beyond the array", false, 2, 80000},
        {"column back from far", false, 80000, 2},
    };
    for (const TMoveCase& K : Cases) {
        SCOPED_TRACE(K.Name);
        TCellStore S;
        const int Next = K.From < K.To ? K.From + 1 : K.From - 1;
        auto Put = [&](int Line, const String& T) {
            if (K.Rows) S.SetText(3, Line, T, 10);
            else S.SetText(Line, 3, T, 10);
        };
        auto Get = [&](int Line) { return K.Rows ? S.Text(3, Line) : S.Text(Line, 3); };
        Put(K.From, u"moved");
        Put(Next, u"next");
        if (K.Rows) S.SetText(0, 30000000, u"outside", 10);   // a row out of every range stays
        if (K.Rows) S.MoveRow(K.From, K.To);
        else S.MoveCol(K.From, K.To);
        EXPECT_EQ(Get(K.To), u"moved");
        EXPECT_EQ(Get(Next + (K.From < K.To ? -1 : 1)), u"next");
        if (K.Rows) {
            EXPECT_EQ(S.Text(0, 30000000), u"outside");
        }
    }
}

TEST(GridCellStore, EmptiedCellsAndRowsHoldNothing) {
    TCellStore S;
    S.SetText(2, 7, u"x", 5);
    S.SetObject(90000, 7, reinterpret_cast<TObject*>(0x10), 5);
    EXPECT_EQ(S.HeldInRow(7), (std::vector<int>{2, 90000}));
    EXPECT_EQ(S.HeldInCol(2), (std::vector<int>{7}));
    S.SetText(2, 7, String(), 5);
    EXPECT_EQ(S.Text(2, 7), u"");
    EXPECT_EQ(S.HeldInRow(7), (std::vector<int>{90000}));
    S.SetObject(90000, 7, nullptr, 5);
    EXPECT_TRUE(S.HeldInRow(7).empty());
    // Clearing a cell of a row never written makes no room and reads nothing.
    S.SetText(1, 500, String(), 5);
    EXPECT_TRUE(S.HeldInRow(500).empty());
    EXPECT_EQ(S.Text(-1, 7), u"");
    EXPECT_EQ(S.Object(1, -7), nullptr);
}

struct TDropCase {
    const char* Name;
    int From, To;
    bool WithObject;          // column 1 holds an object too
    std::vector<int> Held;    // what the row holds afterwards
};

// Row 70 holds short, long and far texts (columns 0, 1, 2 and 90000); row 71 must never change.
TEST(GridCellStore, DroppedTextsGoAndEverythingElseStays) {
    const TDropCase Cases[] = {
        {"the whole row", 0, 90000, false, {}},
        {"the whole row, its object stays", 0, 90000, true, {1}},
        {"the array's columns only", 0, 2, false, {90000}},
        {"a middle column", 1, 1, false, {0, 2, 90000}},
        {"the far column only", 3, 90000, false, {0, 1, 2}},
        {"an empty range", 2, 1, false, {0, 1, 2, 90000}},
    };
    for (const TDropCase& K : Cases) {
        SCOPED_TRACE(K.Name);
        TCellStore S;
        const String Long(40, u'L');
        S.SetText(0, 70, u"a", 4);
        S.SetText(1, 70, Long, 4);
        S.SetText(2, 70, u"c", 4);
        S.SetText(90000, 70, u"far", 4);
        S.SetText(1, 71, u"next row", 4);
        if (K.WithObject) S.SetObject(1, 70, reinterpret_cast<TObject*>(0x40), 4);
        S.DropTexts(70, K.From, K.To);
        EXPECT_EQ(S.HeldInRow(70), K.Held);
        const std::pair<int, String> Before[] = {{0, u"a"}, {1, Long}, {2, u"c"}, {90000, u"far"}};
        for (const auto& [Col, Text] : Before)
            EXPECT_EQ(S.Text(Col, 70), Col >= K.From && Col <= K.To ? String() : Text) << Col;
        EXPECT_EQ(S.Object(1, 70), K.WithObject ? reinterpret_cast<TObject*>(0x40) : nullptr);
        EXPECT_EQ(S.Text(1, 71), u"next row");
        // The row takes texts again afterwards.
        S.SetText(2, 70, u"again", 4);
        EXPECT_EQ(S.Text(2, 70), u"again");
    }
    TCellStore Empty;
    Empty.DropTexts(5, 0, 10);   // a row that was never written
    EXPECT_TRUE(Empty.HeldInRow(5).empty());
}

TEST(GridCellStore, TextsOfEveryLengthComeBackWhole) {
    TCellStore S;
    const size_t Lengths[] = {1, 7, 11, 12, 100, 70000};
    for (size_t I = 0; I < std::size(Lengths); ++I) {
        String T(Lengths[I], u'x');
        T[0] = u'\u00e9';
        T.back() = char16_t(0xD83D);   // any UTF-16 unit, even half a pair, is kept as it is
        S.SetText(int(I), 3, T, 8);
        EXPECT_EQ(S.Text(int(I), 3), T) << Lengths[I];
    }
    // Rewriting a long text with a short one and back.
    S.SetText(5, 3, u"short", 8);
    EXPECT_EQ(S.Text(5, 3), u"short");
    S.SetText(5, 3, String(30, u'y'), 8);
    EXPECT_EQ(S.Text(5, 3), String(30, u'y'));
}
}  // namespace
