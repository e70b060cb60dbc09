#pragma once
// What the grid's .cpp files share: the class library's messages and small helpers.
#include "host/vcl/Forms.h"
#include "host/vcl/Grids.h"

namespace GridsImpl {
inline constexpr const char16_t* SIndexOutOfRange = u"Grid index out of range";
inline constexpr const char16_t* SFixedColTooBig = u"Fixed column count must be less than column count";
inline constexpr const char16_t* SFixedRowTooBig = u"Fixed row count must be less than row count";
inline constexpr const char16_t* SGridTooLarge = u"Grid too large for operation";
inline constexpr const char16_t* SInvalidStringGridOp = u"Cannot insert or delete rows from grid";

// Counts from this one on are more than the grid's lists can hold.
inline constexpr int MaxGridCount = 0x7FFFFFFF / 16 - 1;
// The thumb of a grid's scroll bars always runs from 0 to this, whatever the count.
inline constexpr int ThumbRange = 127;
// The timer that scrolls while the mouse selects or moves beyond the cells.
inline constexpr UINT_PTR ScrollTimer = 1;

[[noreturn]] void InvalidOp(const char16_t* Message);

// The room a cell takes along its axis: its extent and its line; none when hidden.
inline int Advance(const TGridAxisDrawInfo& A, int Index) {
    const int E = A.GetExtent(Index);
    return E < 0 ? 0 : E + A.EffectiveLineWidth;
}

// Where a cell index goes when the line at FromIndex moves to ToIndex.
void MoveAdjust(int& CellPos, int FromIndex, int ToIndex);
}  // namespace GridsImpl
