#pragma once
// The columns and rows of the list dropdowns (the multi-column and the grid dropdown). Both use
// these classes under the names of their own namespaces; only their row collections differ.
#include <functional>
#include <memory>
#include "host/rtl/Classes.h"
#include "host/vcl/Graphics.h"
#include "host/vcl/StdCtrls.h"

namespace KivDropDownList {

enum TColumnType : uint8_t { ctText, ctImage };

// One column: its look in the list and its header text.
class TDropDownColumn : public TCollectionItem {
public:
    explicit TDropDownColumn(TCollection* Collection);
    ~TDropDownColumn() override;
    void Assign(TPersistent* Source) override;
    int Width = 80;
    TColor Color = clWhite;
    TAlignment Alignment = taLeftJustify;
    bool Ellipsis = false;
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    TColumnType ColumnType = ctText;
    String Header;
    bool Wordwrap = false;
    bool AutoSize = false;

private:
    std::unique_ptr<TFont> FFont;
};

class TDropDownColumns : public TCollection {
public:
    explicit TDropDownColumns(TPersistent* AOwner) : TCollection(ClassOf<TDropDownColumn>()), FOwner(AOwner) {}
    TPersistent* GetOwner() const override { return FOwner; }
    TDropDownColumn* Add() { return static_cast<TDropDownColumn*>(TCollection::Add()); }
    TDropDownColumn* Insert(int Index) { return static_cast<TDropDownColumn*>(TCollection::Insert(Index)); }
    TDropDownColumn* Items(int Index) const { return static_cast<TDropDownColumn*>(TCollection::Items(Index)); }
    void SetItem(int Index, TDropDownColumn* Value) { TCollection::SetItems(Index, Value); }
    TNotifyEvent OnChange;

private:
    TPersistent* FOwner;
};

// One row: a text line per column and an image.
class TDropDownItem : public TCollectionItem {
public:
    explicit TDropDownItem(TCollection* Collection);
    ~TDropDownItem() override;
    void Assign(TPersistent* Source) override;
    int ImageIndex = -1;
    // Line i is the text of column i.
    TStringList* Text() const { return FText.get(); }
    void SetText(TStrings* Value) { FText->Assign(Value); }
    // Line Index, or '' for an item with fewer lines.
    String Line(int Index) const;
    bool HasLine(int Index) const { return Index >= 0 && Index < FText->Count(); }

private:
    std::unique_ptr<TStringList> FText;
};

// The rows; each dropdown's own collection derives from this one.
class TDropDownItemCollection : public TCollection {
public:
    TPersistent* GetOwner() const override { return FOwner; }
    TDropDownItem* Add() { return static_cast<TDropDownItem*>(TCollection::Add()); }
    TDropDownItem* Insert(int Index) { return static_cast<TDropDownItem*>(TCollection::Insert(Index)); }
    TDropDownItem* Items(int Index) const { return static_cast<TDropDownItem*>(TCollection::Items(Index)); }
    TNotifyEvent OnChange;

protected:
    TDropDownItemCollection(TPersistent* AOwner, TClass AItemClass) : TCollection(AItemClass), FOwner(AOwner) {}

private:
    TPersistent* FOwner;
};

using TDrawCellEvent = std::function<void(TObject* Sender, int Column, int Row, TCanvas* ACanvas, TRect ARect)>;
using TGetCellTextEvent = std::function<void(TObject* Sender, int Column, int Row, String& Text)>;
using TGetCellPropEvent =
    std::function<void(TObject* Sender, int Column, int Row, TFont* Font, TColor& AColor, TColor& AColorTo)>;

}  // namespace KivDropDownList
