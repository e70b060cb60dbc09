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

TFilterDropDown::TFilterDropDown()
    : FFont(std::make_unique<TFont>()), FGlyph(std::make_unique<TBitmap>()), FGlyphActive(std::make_unique<TBitmap>()) {
    FGlyph->OnChange = [this](TObject*) {
        if (OnChange) OnChange(this);
    };
    FGlyphActive->OnChange = FGlyph->OnChange;
}

TFilterDropDown::~TFilterDropDown() = default;

void TFilterDropDown::SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }

void TFilterDropDown::SetGlyphActive(TBitmap* Value) { FGlyphActive->Assign(Value); }

void TFilterDropDown::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TFilterDropDown*>(Source);
    if (!S) return;
    Color = S->Color;
    ColumnWidth = S->ColumnWidth;
    FFont->Assign(S->FFont.get());
    Height = S->Height;
    Width = S->Width;
    FGlyph->Assign(S->FGlyph.get());
    FGlyphActive->Assign(S->FGlyphActive.get());
}
