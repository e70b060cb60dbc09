// The filter collection and its items.
#include "grid/exchange/FilterSettings.h"

void TFilterData::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TFilterData*>(Source);
    if (!S) return TCollectionItem::Assign(Source);
    Column = S->Column;
    Condition = S->Condition;
    CaseSensitive = S->CaseSensitive;
    Data = S->Data;
    Prefix = S->Prefix;
    Suffix = S->Suffix;
    Operation = S->Operation;
    TypedText = S->TypedText;
}

TFilterData* TFilter::Add() {
    auto* Item = static_cast<TFilterData*>(TCollection::Add());
    Item->Operation = Count() == 1 ? foNONE : foAND;
    return Item;
}

TFilterData* TFilter::Insert(int Index) {
    (void)Index;
    return Add();
}

TFilterData* TFilter::ColumnFilter(int Col) {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Column == Col) return Items(i);
    TFilterData* Item = Add();
    Item->Column = int16_t(Col);
    return Item;
}

bool TFilter::HasFilter(int Col) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Column == Col) return true;
    return false;
}

void TFilter::RemoveColumnFilter(int Col) {
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Column == Col) Delete(i);
    if (OnColumnRemoved) OnColumnRemoved(Col);
}
