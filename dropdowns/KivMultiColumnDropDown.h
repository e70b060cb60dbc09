#pragma once
// The multi-column dropdown: an edit whose popup lists rows of several columns in a plain string
// grid that draws every cell itself. One column (LookupColumn) gives the value: choosing a row
// writes its text, typing in the edit completes from that column, typing in the popup jumps to
// the first row that starts with what was typed.
#include <functional>
#include <memory>
#include "dropdowns/KivDropDownListGrid.h"
#include "host/vcl/Grids.h"

class TKivMultiColumnDropDown;

// The columns and rows are those both list dropdowns share; the row collection and the list grid
// are this unit's own (the grid dropdown has its own under the same names).
namespace KivMultiColumnDropDown {

using namespace KivDropDownList;

class TDropDownItems : public KivDropDownList::TDropDownItemCollection {
public:
    explicit TDropDownItems(TPersistent* AOwner) : TDropDownItemCollection(AOwner, ClassOf<TDropDownItem>()) {}
    // The first item whose line Column equals Value (case-sensitive); items with fewer lines are
    // skipped; -1 when none.
    int IndexInColumn(int Column, const String& Value) const;
};

// The list in the popup: a plain string grid that draws its cells from the dropdown's items.
class TKivColGrid : public KivDropDownList::TDropDownListGrid<TStringGrid> {
public:
    explicit TKivColGrid(TComponent* AOwner);
    ~TKivColGrid() override;
    void SetDropDown(TKivMultiColumnDropDown* Dropdown);
    TKivMultiColumnDropDown* DropDown() const;
    void FillFromDropDown(TKivMultiColumnDropDown* Dropdown);
    TRect CellRectFull(int ACol, int ARow) const;
    using TCustomGrid::Canvas;
    using TCustomGrid::MouseCoord;

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
};

}  // namespace KivMultiColumnDropDown

class TKivMultiColumnDropDown : public TKivColumnListDropDown {
public:
    using TDropDownColumns = KivMultiColumnDropDown::TDropDownColumns;
    using TDropDownItems = KivMultiColumnDropDown::TDropDownItems;
    using TKivColGrid = KivMultiColumnDropDown::TKivColGrid;

    explicit TKivMultiColumnDropDown(TComponent* AOwner);
    ~TKivMultiColumnDropDown() override;

    TDropDownItems* Items() const { return static_cast<TDropDownItems*>(FItems.get()); }
    void SetItems(TDropDownItems* Value) { FItems->Assign(Value); }
    void SetItemIndex(int Value) override;
    KivMultiColumnDropDown::TDrawCellEvent OnDropDownDrawItem;
    KivMultiColumnDropDown::TGetCellTextEvent OnDropDownGetItemText;
    KivMultiColumnDropDown::TGetCellPropEvent OnDropDownGetItemProp;

    // The first item whose LookupColumn line equals Value exactly; -1 when none (items without
    // that line do not match).
    int GetItemIndex(const String& Value) const;
    void Assign(TPersistent* Source) override;
    void SetComponentStyle(TQarnStyle AStyle) override;
    TKivColGrid* ColGrid() const { return FKivColGrid; }
    // The first item whose LookupColumn line starts with Text (upper-cased unless CaseSensitive).
    bool FindLookupMatch(const String& Text, String& Found, int& Index) const;

protected:
    IDropDownListGrid* ListGrid() const override { return FKivColGrid; }
    IDropDownListGrid* CreateListGrid() override;
    void BeforeDropDown() override;
    void AdjustDropDownHeight(int& H) override;
    void DoShowDropDown() override;
    void DoHideDropDown(bool Cancelled) override;
    void DropDownControlKeyDown(WORD& Key, TShiftState Shift) override;
    void DropDownControlKeyUp(WORD& Key, TShiftState Shift) override;
    void DropDownControlKeyPress(Char& Key) override;
    void SelectNextItem() override;
    void SelectPreviousItem() override;
    void DispatchMessage(TMessage& Message) override;

private:
    int TypeAhead(Char Ch);
    void SetItemIndexText(const String& Text);   // a program write, caret at the end

    TKivColGrid* FKivColGrid = nullptr;
};
