#pragma once
// The string grid's cell store: a text and an object for any cell at or beyond the grid's
// counts. Rows sit in pages of a directory, so the rows of an ordinary grid are found by two
// index steps; the texts of a row sit in one array indexed by column, short texts (numbers,
// codes, dates) inside the array itself, and the row's objects in a second array made with its
// first object. Rows and columns far from the others (a single cell at column 100,000, say) go
// to ordered side maps instead, so that a stray index never makes the store allocate room for
// everything before it.
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>
#include "host/rtl/HeapMemory.h"
#include "host/rtl/System.h"

class TObject;

namespace GridsImpl {

// A cell text of up to 11 UTF-16 units kept in place; a longer one in carved memory.
class TCellText {
public:
    TCellText() = default;
    ~TCellText() { Free(); }
    TCellText(TCellText&& Other) noexcept { Take(Other); }
    TCellText& operator=(TCellText&& Other) noexcept;
    TCellText(const TCellText&) = delete;
    TCellText& operator=(const TCellText&) = delete;

    bool Empty() const { return FLen == 0; }
    String Get() const { return String(View()); }
    std::u16string_view View() const;
    void Set(std::u16string_view Value) {
        Fill(Value.size(), [&](char16_t* To) {
            if (!Value.empty()) std::memcpy(To, Value.data(), Value.size() * sizeof(char16_t));   // data() may be null
        });
    }
    // Makes room for Length units and has Write put the text there.
    template <class F>
    void Fill(size_t Length, F&& Write);

private:
    static constexpr size_t InlineUnits = 11;
    static constexpr uint16_t OnHeap = 0xFFFF;
    struct THeap {
        char16_t* Chars;
        size_t Length;
    };
    THeap Heap() const;
    void Free();
    void Take(TCellText& Other);
    char16_t FUnits[InlineUnits] = {};   // the text, or a THeap copied in bytewise
    uint16_t FLen = 0;                   // units in place, or OnHeap
};
static_assert(sizeof(TCellText) == 24);

template <class F>
void TCellText::Fill(size_t Length, F&& Write) {
    if (Length <= InlineUnits) {
        Free();
        Write(FUnits);
        FLen = uint16_t(Length);
        return;
    }
    if (FLen == OnHeap && Heap().Length == Length) {
        Write(Heap().Chars);
        return;
    }
    auto* Chars = static_cast<char16_t*>(TakeCarvedMemory(Length * sizeof(char16_t)));
    try {
        Write(Chars);
    } catch (...) {
        FreeCarvedMemory(Chars, Length * sizeof(char16_t));
        throw;
    }
    Free();
    const THeap H{Chars, Length};
    std::memcpy(FUnits, &H, sizeof H);
    FLen = OnHeap;
}

// Writes a cell's text into the room given to it.
using TTextFill = std::function<void(char16_t*)>;

class TCellStore {
public:
    TCellStore();
    ~TCellStore();
    TCellStore(const TCellStore&) = delete;
    TCellStore& operator=(const TCellStore&) = delete;

    String Text(int ACol, int ARow) const { return String(TextView(ACol, ARow)); }
    // The text in place: valid until the store changes.
    std::u16string_view TextView(int ACol, int ARow) const;
    TObject* Object(int ACol, int ARow) const;
    // Coordinates must not be negative. ColsHint (the grid's column count) sizes a new row.
    void SetText(int ACol, int ARow, const String& Value, int ColsHint);
    // The text of Length units that Fill writes straight into the cell's room.
    void FillText(int ACol, int ARow, size_t Length, const TTextFill& Fill, int ColsHint);
    void SetObject(int ACol, int ARow, TObject* Value, int ColsHint);
    // The line at FromIndex moves to ToIndex; the lines between shift one place towards From.
    void MoveRow(int FromIndex, int ToIndex);
    void MoveCol(int FromIndex, int ToIndex);
    // The lines From .. Limit - 1 move by Delta in one pass. Delta < 0: the lines From + Delta ..
    // From - 1 are dropped first; Delta > 0: the lines Limit .. Limit + Delta - 1 are dropped first.
    void ShiftRows(int From, int Delta, int Limit);
    void ShiftCols(int From, int Delta, int Limit);
    // Row First + i takes the content row Source[i] had, for every i; Source must name each row
    // of First .. First + Source.size() - 1 once (false and nothing moved otherwise). Rows move
    // whole, without copying a cell. OnObject (may be empty) is told each object and its new row.
    bool PermuteRows(int First, const std::vector<int>& Source, const std::function<void(int, TObject*)>& OnObject);
    // The texts of columns FromCol .. ToCol of a row go, with their room; a row left holding
    // nothing gives its room back at once.
    void DropTexts(int ARow, int FromCol, int ToCol);
    // Whether the row is stored at all: a row whose last cell is emptied gives its room back.
    bool HoldsRow(int ARow) const { return RowAt(ARow) != nullptr; }
    // Indexes of the cells of a row (columns) or of a column (rows) that hold something.
    std::vector<int> HeldInRow(int ARow) const;
    std::vector<int> HeldInCol(int ACol) const;

private:
    struct TRow;
    struct TPage;
    static constexpr int PageBits = 6;
    static constexpr int PageSize = 1 << PageBits;
    static constexpr int DirectoryPages = 1 << 18;   // rows below 16,777,216 are paged

    TRow* RowAt(int ARow) const;
    TRow& EnsureRow(int ARow);
    TRow& PlaceRow(int ARow, TRow&& Row);
    // A new row with room for as many columns as the row above holds (a narrow one): rows
    // written one after another mostly look alike, and a row grown cell by cell moves each time.
    TRow& NewRowLikeTheOneAbove(int ARow);
    void FreeRow(int ARow);
    // Calls Visit for every stored row, in no particular order.
    void ForEachRow(const std::function<void(int, TRow&)>& Visit) const;
    template <class F>
    void Modify(int ACol, int ARow, int ColsHint, bool Clearing, F Change);

    std::vector<std::unique_ptr<TPage>> FPages;
    std::map<int, TRow> FFarRows;
    // The row found last: writes and reads usually stay on one row for a while.
    mutable int FLastRowIndex = -1;
    mutable TRow* FLastRow = nullptr;
};

}  // namespace GridsImpl
