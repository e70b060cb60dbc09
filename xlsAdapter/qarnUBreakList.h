#pragma once
// The break list of a drawing record tree being written: where in the workbook stream a BIFF
// record header has to go while the tree's bytes are written, and which record starts there.
//
// A drawing tree is written in two walks. The first computes, for every BIFF record the tree's
// bytes are spread over, the id of the record that starts at a break and the data length of the
// record that ends there; the second writes the tree's bytes and puts a BIFF header at each break.
// Break k lies at ZeroPos + (the data lengths of the records before it) + 4 k, every earlier break
// having added a 4-byte header. Client data written between the drawing records moves the breaks
// after it on (AddToZeroPos).
#include <cstdint>
#include <vector>

class TBreakList {
public:
    explicit TBreakList(int64_t aZeroPos);

    // Appends a break: the record aId starts there, the record that ends there has aSize data bytes.
    void Add(int aId, int aSize);
    // The stream position of the current break.
    int64_t AcumSize() const;
    // The id of the record that starts at the current break.
    int CurrentId() const;
    // The data length of the record that starts at the current break.
    int CurrentSize() const;
    // Moves on to the next break.
    void IncCurrent() { ++FCurrentPos; }
    // Moves every later break by Delta bytes.
    void AddToZeroPos(int64_t Delta) { FZeroPos += Delta; }

    int Count() const { return static_cast<int>(FItems.size()); }
    int CurrentPos() const { return FCurrentPos; }
    int64_t ZeroPos() const { return FZeroPos; }

private:
    struct TBreakItem {
        int Id;
        int Size;
        int64_t AcumSize;   // Size plus the previous item's AcumSize
    };
    // The item at Index; "Vesk: Logical Error" when there is none.
    const TBreakItem& Item(int Index) const;

    std::vector<TBreakItem> FItems;
    int FCurrentPos = 0;
    int64_t FZeroPos;
};
