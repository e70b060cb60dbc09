#pragma once
// The grid's filter: a collection of conditions, each on one column or on the whole row, and how
// each one's match combines with the result of the items before it.
#include <functional>
#include <memory>
#include "host/rtl/Classes.h"
#include "host/vcl/Graphics.h"

enum TFilterCells : uint8_t { fcVirtual, fcNormal, fcStripHTML, fcCalculated, fcRow };
enum TFilterOperation : uint8_t { foSHORT, foNONE, foAND, foXOR, foOR };
enum TFilterMethod : uint8_t { fmExpression, fmLiteral };

using TCustomFilterEvent = std::function<void(TObject* Sender, int ARow, bool& AcceptRow)>;

class TFilterData : public TCollectionItem {
public:
    explicit TFilterData(TCollection* Collection) : TCollectionItem(Collection) {}
    int16_t Column = 0;
    String Condition;
    bool CaseSensitive = true;
    TFilterCells Data = fcVirtual;
    String Prefix;
    String Suffix;
    TFilterOperation Operation = foNONE;
    TFilterMethod Method = fmExpression;
    // Set by the narrowing filter that follows typing: the condition "*text*" is looked for as
    // plain text, so that operator characters the user types mean themselves.
    bool TypedText = false;
    // Copies everything but Method.
    void Assign(TPersistent* Source) override;
};

class TFilter : public TCollection {
public:
    explicit TFilter(TPersistent* AOwner) : TCollection(ClassOf<TFilterData>()), FOwner(AOwner) {}
    TPersistent* GetOwner() const override { return FOwner; }
    // The only item gets foNONE, every later one foAND.
    TFilterData* Add();
    // Appends too: the index is not used.
    TFilterData* Insert(int Index);
    TFilterData* Items(int Index) const { return static_cast<TFilterData*>(TCollection::Items(Index)); }
    // The first item on the column, or a new one on it.
    TFilterData* ColumnFilter(int Col);
    bool HasFilter(int Col) const;
    // Deletes every item on the column; the owner repaints its header through OnColumnRemoved.
    void RemoveColumnFilter(int Col);
    std::function<void(int Col)> OnColumnRemoved;

private:
    TPersistent* FOwner;
};

// The look of a header's filter dropdown list and of its header button.
class TFilterDropDown : public TPersistent {
public:
    TFilterDropDown();
    ~TFilterDropDown() override;
    bool AutoSize = false;   // sized to its entries
    TColor Color = clWindow;
    bool ColumnWidth = false;   // as wide as the column
    int Height = 150;
    int Width = 150;
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    // The header button's image without and with an active filter; changing either fires OnChange.
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* Value);
    TBitmap* GlyphActive() const { return FGlyphActive.get(); }
    void SetGlyphActive(TBitmap* Value);
    TNotifyEvent OnChange;
    // Copies everything but AutoSize.
    void Assign(TPersistent* Source) override;

private:
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TBitmap> FGlyph;
    std::unique_ptr<TBitmap> FGlyphActive;
};
