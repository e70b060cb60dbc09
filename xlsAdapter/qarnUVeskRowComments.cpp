// The per-row index of drawing objects.
#include "xlsAdapter/qarnUVeskRowComments.h"
#include "xlsAdapter/qarnUXlsSortedSearch.h"
#include "host/rtl/Exceptions.h"

int32_t TCommentRowPos::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (%d)", {Index});
    return FItems[static_cast<size_t>(Index)];
}

void TCommentRowPos::Delete(int Index) {
    if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (%d)", {Index});
    FItems.erase(FItems.begin() + Index);
}

void TCommentRowPos::LowerAbove(int32_t Value) {
    for (int32_t& V : FItems)
        if (V > Value) --V;
}

TRowComments::TRowComments() : FEmptySlot(std::make_unique<TCommentRowPos>()) {}

TRowComments::~TRowComments() = default;

bool TRowComments::Find(int aRow, int& Index) const {
    return FindSortedKey(FItems, [](const auto& R) { return R->Row; }, aRow, Index);
}

const TCommentRowPos& TRowComments::GetItems(int aRow) const {
    int Index = 0;
    return Find(aRow, Index) ? *FItems[static_cast<size_t>(Index)] : *FEmptySlot;
}

void TRowComments::Add(int aRow, int32_t aPos) {
    int Index = 0;
    if (!Find(aRow, Index)) FItems.insert(FItems.begin() + Index, std::make_unique<TCommentRowPos>(aRow));
    FItems[static_cast<size_t>(Index)]->Add(aPos);
}

void TRowComments::Delete(int aRow, int aCol) {
    int Index = 0;
    if (!Find(aRow, Index)) return;
    TCommentRowPos& Item = *FItems[static_cast<size_t>(Index)];
    const int32_t Value = Item.Items(aCol);
    Item.Delete(aCol);
    for (auto& Other : FItems) Other->LowerAbove(Value);
}
