#pragma once
// A stable merge sort that stays inside its range whatever its comparer answers.
//
// The standard library's sorts assume a strict weak order and may step past the ends of the
// range when the comparer breaks it. A grid's comparer can come from a user's compare event, so
// the grid sorts with this one: for an inconsistent comparer the order is unspecified, but every
// element is kept exactly once and no read or write leaves the range.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

template <class T, class Less>
void BoundedStableSort(std::vector<T>& Items, Less less) {
    const size_t N = Items.size();
    if (N < 2) return;
    constexpr size_t Run = 16;
    // Short runs by insertion, with the front of the range checked at every step.
    for (size_t Start = 0; Start < N; Start += Run) {
        const size_t End = std::min(N, Start + Run);
        for (size_t i = Start + 1; i < End; ++i) {
            T Value = std::move(Items[i]);
            size_t j = i;
            for (; j > Start && less(Value, Items[j - 1]); --j) Items[j] = std::move(Items[j - 1]);
            Items[j] = std::move(Value);
        }
    }
    if (N <= Run) return;
    // Then pairs of runs merged back and forth between the items and one buffer. The merge takes
    // from the left run unless the right one is less, which keeps equal items in their order.
    std::vector<T> Buffer(N);
    std::vector<T>* From = &Items;
    std::vector<T>* To = &Buffer;
    for (size_t Width = Run; Width < N; Width *= 2) {
        for (size_t Left = 0; Left < N; Left += 2 * Width) {
            const size_t Mid = std::min(N, Left + Width), Right = std::min(N, Left + 2 * Width);
            auto A = std::make_move_iterator(From->begin() + std::ptrdiff_t(Left));
            auto M = std::make_move_iterator(From->begin() + std::ptrdiff_t(Mid));
            auto B = std::make_move_iterator(From->begin() + std::ptrdiff_t(Right));
            std::merge(A, M, M, B, To->begin() + std::ptrdiff_t(Left), less);
        }
        std::swap(From, To);
    }
    if (From != &Items) Items = std::move(*From);
}
