// The break list of a drawing record tree being written.
#include "xlsAdapter/qarnUBreakList.h"

#include "xlsAdapter/qarnXlsMessages.h"

TBreakList::TBreakList(int64_t aZeroPos) : FZeroPos(aZeroPos) {}

void TBreakList::Add(int aId, int aSize) {
    const int64_t Previous = FItems.empty() ? 0 : FItems.back().AcumSize;
    FItems.push_back(TBreakItem{aId, aSize, Previous + aSize});
}

const TBreakList::TBreakItem& TBreakList::Item(int Index) const {
    if (Index < 0 || Index >= Count()) throw Exception(ErrLogicalError);
    return FItems[static_cast<size_t>(Index)];
}

int64_t TBreakList::AcumSize() const {
    return FZeroPos + Item(FCurrentPos).AcumSize + 4 * static_cast<int64_t>(FCurrentPos);
}

int TBreakList::CurrentId() const { return Item(FCurrentPos).Id; }

int TBreakList::CurrentSize() const { return Item(FCurrentPos + 1).Size; }
