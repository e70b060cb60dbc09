// The columns and rows of the list dropdowns.
#include "dropdowns/KivDropDownListModel.h"

namespace KivDropDownList {

TDropDownColumn::TDropDownColumn(TCollection* Collection)
    : TCollectionItem(Collection), FFont(std::make_unique<TFont>()) {}
TDropDownColumn::~TDropDownColumn() = default;

void TDropDownColumn::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TDropDownColumn*>(Source);
    if (!S) {
        TCollectionItem::Assign(Source);
        return;
    }
    Width = S->Width;
    Color = S->Color;
    Alignment = S->Alignment;
    Ellipsis = S->Ellipsis;
    FFont->Assign(S->Font());
    ColumnType = S->ColumnType;
    Header = S->Header;
    Wordwrap = S->Wordwrap;
    AutoSize = S->AutoSize;
}

TDropDownItem::TDropDownItem(TCollection* Collection)
    : TCollectionItem(Collection), FText(std::make_unique<TStringList>()) {}
TDropDownItem::~TDropDownItem() = default;

void TDropDownItem::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TDropDownItem*>(Source);
    if (!S) {
        TCollectionItem::Assign(Source);
        return;
    }
    ImageIndex = S->ImageIndex;
    FText->Assign(S->Text());
}

String TDropDownItem::Line(int Index) const { return HasLine(Index) ? FText->Strings(Index) : String(); }

}  // namespace KivDropDownList
