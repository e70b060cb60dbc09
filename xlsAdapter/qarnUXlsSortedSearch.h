#pragma once
// The engine's one search over sorted lists: the lists that find their elements by a key (cells of
// a row, column information, shared formulas, strings, sheet names, drawing records, comments)
// search through these.
#include <algorithm>
#include <iterator>

// Searches the sorted range [First, Last) with a three-way comparison (Compare(element) below 0:
// the element comes before the key; 0: it matches). True with the position of the first match,
// else false with the position where a match would be inserted.
template <class TIter, class TCompare>
bool FindSorted(TIter First, TIter Last, TCompare Compare, int& Index) {
    const TIter It = std::partition_point(First, Last, [&Compare](const auto& E) { return Compare(E) < 0; });
    Index = static_cast<int>(std::distance(First, It));
    return It != Last && Compare(*It) == 0;
}

// The same by a key: KeyOf(element) gives the element's key, sorted ascending.
template <class TRange, class TKeyOf, class TKey>
bool FindSortedKey(const TRange& Items, TKeyOf KeyOf, const TKey& Key, int& Index) {
    return FindSorted(std::begin(Items), std::end(Items),
                      [&](const auto& E) {
                          const auto K = KeyOf(E);
                          return K < Key ? -1 : Key < K ? 1 : 0;
                      },
                      Index);
}
