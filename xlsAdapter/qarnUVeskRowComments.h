#pragma once
// The per-row index of a sheet's drawing objects that the access class keeps for the active
// sheet: for each row (1-based) that holds objects, the numbers of the drawing objects anchored
// in it, in the order they were added. Rows without objects answer with one shared empty slot.
#include <cstdint>
#include <memory>
#include <vector>
#include "host/rtl/Classes.h"

// The drawing numbers anchored in one row. Positions are 0-based; outside the list the host
// list's index error "List index out of bounds (%d)" is raised.
class TCommentRowPos : public TObject {
public:
    explicit TCommentRowPos(int aRow = 0) : Row(aRow) {}
    int Row;

    int Count() const { return static_cast<int>(FItems.size()); }
    int32_t Items(int Index) const;
    int32_t operator[](int Index) const { return Items(Index); }
    void Add(int32_t Value) { FItems.push_back(Value); }
    void Delete(int Index);
    // Every number above Value lowered by 1.
    void LowerAbove(int32_t Value);

private:
    std::vector<int32_t> FItems;
};

class TRowComments : public TObject {
public:
    TRowComments();
    ~TRowComments() override;
    TRowComments(const TRowComments&) = delete;
    TRowComments& operator=(const TRowComments&) = delete;

    // The item of row aRow, or the empty slot when the row has none.
    const TCommentRowPos& GetItems(int aRow) const;
    const TCommentRowPos& operator[](int aRow) const { return GetItems(aRow); }
    // Appends drawing number aPos to row aRow (making the row's item when needed).
    void Add(int aRow, int32_t aPos);
    // Removes the number at position aCol of row aRow; every number above it moves down by 1 in
    // every row. Nothing for a row without item.
    void Delete(int aRow, int aCol);
    // Number of rows that have an item.
    int Count() const { return static_cast<int>(FItems.size()); }

private:
    // Binary search by Row: true on a hit with Index its position, else Index the insertion place.
    bool Find(int aRow, int& Index) const;

    std::vector<std::unique_ptr<TCommentRowPos>> FItems;
    std::unique_ptr<TCommentRowPos> FEmptySlot;
};
