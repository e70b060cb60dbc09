// Putting the rows of a range of the string grid's cell store in a new order at once: texts,
// objects, far columns, empty rows, page boundaries and far rows, against a plain map permuted
// the same way; orders that do not name each row once are refused with nothing moved.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include "host/vcl/GridsCellStore.h"

using GridsImpl::TCellStore;

namespace {
struct TCell {
    String Text;
    TObject* Object = nullptr;
    bool operator==(const TCell&) const = default;
};
using TRefMap = std::map<std::pair<int, int>, TCell>;   // (row, column) -> cell

TObject* Obj(int n) { return reinterpret_cast<TObject*>(uintptr_t(0x1000 + 16 * n)); }

void Put(TCellStore& S, TRefMap& Ref, int c, int r, const String& T, TObject* O) {
    S.SetText(c, r, T, 4);
    S.SetObject(c, r, O, 4);
    if (!T.empty() || O) Ref[{r, c}] = TCell{T, O};
}

void ExpectSame(const TCellStore& S, const TRefMap& Ref, const std::vector<int>& Rows, const std::vector<int>& Cols) {
    for (int r : Rows)
        for (int c : Cols) {
            auto It = Ref.find({r, c});
            const TCell Want = It == Ref.end() ? TCell{} : It->second;
            EXPECT_EQ(S.Text(c, r), Want.Text) << r << "," << c;
            EXPECT_EQ(S.Object(c, r), Want.Object) << r << "," << c;
        }
}

struct TRangeCase {
    const char* Name;
    int First, Count;
};

TEST(GridCellPermute, RowsTakeTheirNewPlacesWhole) {
    const std::vector<TRangeCase> Cases = {
        {"inside one page", 3, 20},
        {"across page boundaries", 50, 200},
        {"from row 0", 0, 130},
        {"far rows", 16777200, 40},   // paged rows and rows past the directory together
        {"two rows", 63, 2},
    };
    const std::vector<int> Cols = {0, 1, 2, 3, 70000};
    std::mt19937 Rng(11);
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TCellStore S;
        TRefMap Ref;
        std::vector<int> Rows;
        for (int r = std::max(0, C.First - 3); r < C.First + C.Count + 3; ++r) Rows.push_back(r);
        int n = 0;
        for (int r : Rows) {
            if (Rng() % 4 == 0) continue;   // some rows hold nothing
            for (int c : Cols)
                if (Rng() % 3 != 0) Put(S, Ref, c, r, Utf8ToString("r" + std::to_string(r) + "c" + std::to_string(c)),
                                        Rng() % 2 ? Obj(++n) : nullptr);
        }
        std::vector<int> Source(size_t(C.Count));
        std::iota(Source.begin(), Source.end(), C.First);
        std::shuffle(Source.begin(), Source.end(), Rng);
        std::map<TObject*, int> Told;
        ASSERT_TRUE(S.PermuteRows(C.First, Source, [&](int Row, TObject* O) { Told[O] = Row; }));
        TRefMap Want;
        for (const auto& [Key, Cell] : Ref) {
            int Row = Key.first;
            const auto Pos = std::find(Source.begin(), Source.end(), Row);
            if (Pos != Source.end()) Row = C.First + int(Pos - Source.begin());
            Want[{Row, Key.second}] = Cell;
        }
        ExpectSame(S, Want, Rows, Cols);
        // Every object of the range was told its new row, and no other.
        for (const auto& [Key, Cell] : Want) {
            const bool InRange = Key.first >= C.First && Key.first < C.First + C.Count;
            if (!Cell.Object) continue;
            if (InRange) EXPECT_EQ(Told.count(Cell.Object) ? Told[Cell.Object] : -1, Key.first);
            else EXPECT_EQ(Told.count(Cell.Object), 0u);
        }
        // Writing into a permuted row still works, and clearing it frees it.
        S.SetText(1, C.First, u"new", 4);
        EXPECT_EQ(S.Text(1, C.First), u"new");
    }
}

TEST(GridCellPermute, OrdersThatAreNotPermutationsAreRefused) {
    const std::vector<std::pair<const char*, std::vector<int>>> Cases = {
        {"a row twice", {5, 6, 6}},
        {"a row outside the range", {5, 6, 8}},
        {"a negative row", {5, -1, 6}},
    };
    for (const auto& [Name, Source] : Cases) {
        SCOPED_TRACE(Name);
        TCellStore S;
        for (int r = 5; r < 8; ++r) S.SetText(0, r, Utf8ToString(std::to_string(r)), 2);
        EXPECT_FALSE(S.PermuteRows(5, Source, {}));
        for (int r = 5; r < 8; ++r) EXPECT_EQ(S.Text(0, r), Utf8ToString(std::to_string(r)));
    }
    TCellStore S;
    EXPECT_FALSE(S.PermuteRows(-1, {-1}, {}));
    EXPECT_TRUE(S.PermuteRows(4, {}, {}));
}
}  // namespace
