#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "grid/exchange/BoundedStableSort.h"

namespace {

using Item = std::pair<int, int>;   // key, original place

std::vector<Item> RandomItems(size_t N, int Keys, unsigned Seed) {
    std::mt19937 Random(Seed);
    std::vector<Item> Items(N);
    for (size_t i = 0; i < N; ++i) Items[i] = {int(Random() % unsigned(Keys)), int(i)};
    return Items;
}

}  // namespace

// Sizes around the insertion runs and the merge passes, with few keys so that equal items abound.
TEST(BoundedStableSort, OrdersLikeAStableSortAndKeepsEqualItemsInTheirOrder) {
    for (size_t N : {0u, 1u, 2u, 15u, 16u, 17u, 31u, 32u, 33u, 100u, 1000u, 4099u}) {
        for (int Keys : {1, 3, 1000}) {
            auto Items = RandomItems(N, Keys, unsigned(N * 31 + size_t(Keys)));
            auto Expected = Items;
            auto ByKey = [](const Item& a, const Item& b) { return a.first < b.first; };
            std::stable_sort(Expected.begin(), Expected.end(), ByKey);
            BoundedStableSort(Items, ByKey);
            EXPECT_EQ(Items, Expected) << N << " items, " << Keys << " keys";
        }
    }
}

// A comparer that answers at random is no order at all: every item must still come out once.
TEST(BoundedStableSort, KeepsEveryItemOnceWhateverTheComparerAnswers) {
    for (size_t N : {2u, 16u, 17u, 257u, 5000u}) {
        auto Items = RandomItems(N, 7, unsigned(N));
        std::mt19937 Random(unsigned(N) + 1);
        BoundedStableSort(Items, [&](const Item&, const Item&) { return Random() % 2 == 0; });
        std::vector<int> Places;
        for (const Item& I : Items) Places.push_back(I.second);
        std::sort(Places.begin(), Places.end());
        for (size_t i = 0; i < N; ++i) ASSERT_EQ(Places[i], int(i)) << N << " items";
    }
}
