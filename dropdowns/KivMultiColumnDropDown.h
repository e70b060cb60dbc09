#pragma once
// The multi-column dropdown: an edit whose popup lists rows of several columns in a plain string
// grid that draws every cell itself. One column (LookupColumn) gives the value: choosing a row
// writes its text, typing in the edit completes from that column, typing in the popup jumps to
// the first row that starts with what was typed.
#include <functional>
#include <memory>
#include "dropdowns/KivDropDown.h"
#include "dropdowns/KivDropDownListModel.h"
#include "host/vcl/Grids.h"

class TKivMultiColumnDropDown;

// The columns and rows are those both list dropdowns share; the row collection and the list grid
// are this unit's own (the grid dropdown has its own under the same names).
namespace KivMultiColumnDropDown {

using KivDropDownList::TColumnType;
using KivDropDownList::ctText;
using KivDropDownList::ctImage;

using KivDropDownList::TDropDownColumn;
using KivDropDownList::TDropDownColumns;
using KivDropDownList::TDropDownItem;

class TDropDownItems : public KivDropDownList::TDropDownItemCollection {
public:
    explicit TDropDownItems(TPersistent* AOwner) : TDropDownItemCollection(AOwner, ClassOf<TDropDownItem>()) {}
    // The first item whose line Column equals Value (case-sensitive); items with fewer lines are
    // skipped; -1 when none.
    int IndexInColumn(int Column, const String& Value) const;
};

using KivDropDownList::TDrawCellEvent;
using KivDropDownList::TGetCellTextEvent;
using KivDropDownList::TGetCellPropEvent;

// The list in the popup: a plain string grid that draws its cells from the dropdown's items.
class TKivColGrid : public TStringGrid {
public:
    explicit TKivColGrid(TComponent* AOwner);
    ~TKivColGrid() override;
    TDropDownColumns* Columns() const { return FColumns.get(); }
    TColor HeaderColor = clWhite, HeaderColorTo = clGray;
    int HeaderHeight = 25;
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    TColor LineColor = clGray, FixedLineColor = clBlack;
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int Value);
    TCustomImageList* Images = nullptr;
    TNotifyEvent OnSelect;
    TDrawCellEvent OnDrawCell;
    TGetCellPropEvent OnGetCellProp;
    TGetCellTextEvent OnGetCellText;

    void SetDropDown(TKivMultiColumnDropDown* Dropdown) { FKivDropDown = Dropdown; }
    TKivMultiColumnDropDown* DropDown() const { return FKivDropDown; }
    void FillFromDropDown(TKivMultiColumnDropDown* Dropdown);
    int GetTotalWidth();
    TRect CellRectFull(int ACol, int ARow) const;
    bool ConfirmSelection() const { return FConfirmSelection; }
    bool MouseWheelSelection() const { return FMouseWheelSelection; }
    using TCustomGrid::Canvas;
    using TCustomGrid::MouseCoord;

protected:
    virtual void DoSelect();
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void DispatchMessage(TMessage& Message) override;

private:
    friend class ::TKivMultiColumnDropDown;
    void AutoSizeColumn(int ACol);
    void UpdateWordWrapHeights();
    TKivMultiColumnDropDown* FKivDropDown = nullptr;
    std::unique_ptr<TDropDownColumns> FColumns;
    std::unique_ptr<TFont> FHeaderFont;
    int FGridLineWidth = 1;
    bool FMouseWheelSelection = false;
    bool FConfirmSelection = false;
};

}  // namespace KivMultiColumnDropDown

class TKivMultiColumnDropDown : public TKivCustomDropDown {
public:
    using TDropDownColumns = KivMultiColumnDropDown::TDropDownColumns;
    using TDropDownItems = KivMultiColumnDropDown::TDropDownItems;
    using TKivColGrid = KivMultiColumnDropDown::TKivColGrid;

    explicit TKivMultiColumnDropDown(TComponent* AOwner);
    ~TKivMultiColumnDropDown() override;

    TDropDownColumns* Columns() const { return FColumns.get(); }
    void SetColumns(TDropDownColumns* Value) { FColumns->Assign(Value); }
    TDropDownItems* Items() const { return FItems.get(); }
    void SetItems(TDropDownItems* Value) { FItems->Assign(Value); }
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    int LookupColumn() const { return FLookupColumn; }
    void SetLookupColumn(int Value) { FLookupColumn = Value; }
    bool CaseSensitive = false;
    TColor HeaderColor = clWhite, HeaderColorTo = clGray;
    int HeaderHeight = 25;
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    void SetHeaderFont(TFont* Value) { FHeaderFont->Assign(Value); }
    TColor LineColor = TColor(0xF1EDEB), FixedLineColor = TColor(0xD1BBA4);
    bool ColumnSizing = false;
    bool ColumnSizeWithDropDown = true;
    bool DropDownAutoWidth = true;
    int DropDownRowHeight = 22;
    TColor SelectionTextColor = clBlack;
    TNotifyEvent OnSelect;
    KivMultiColumnDropDown::TDrawCellEvent OnDropDownDrawItem;
    KivMultiColumnDropDown::TGetCellTextEvent OnDropDownGetItemText;
    KivMultiColumnDropDown::TGetCellPropEvent OnDropDownGetItemProp;

    int RowCount() const { return FItems->Count(); }
    bool ReturnIsTab = false;   // Enter moves on like Tab (this class's own switch)
    bool MatchCase = false;
    bool MatchStart = true;

    // The first item whose LookupColumn line equals Value exactly; -1 when none (items without
    // that line do not match).
    int GetItemIndex(const String& Value) const;
    void BeginUpdate() {}
    // Rebuilds the lookup list from the items.
    void EndUpdate();
    void Loaded() override;
    void Assign(TPersistent* Source) override;
    void SetComponentStyle(TQarnStyle AStyle) override;
    void SetSelectionColorStyle(TSelectionColorStyle Value) override;
    TKivColGrid* ColGrid() const { return FKivColGrid; }
    // The first item whose LookupColumn line starts with Text (upper-cased unless CaseSensitive).
    bool FindLookupMatch(const String& Text, String& Found, int& Index) const;
    String LookupEntry() const { return FLookupEntry; }

    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void Change() override;

protected:
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void AdjustDropDownHeight(int& H) override;
    void DoShowDropDown() override;
    void PlaceDropDownControl() override;
    void AdaptDropDownSize() override;
    void DoHideDropDown(bool Cancelled) override;
    void DropDownControlKeyDown(WORD& Key, TShiftState Shift) override;
    void DropDownControlKeyUp(WORD& Key, TShiftState Shift) override;
    void DropDownControlKeyPress(Char& Key) override;
    void SelectNextItem() override;
    void SelectPreviousItem() override;
    void DispatchMessage(TMessage& Message) override;

private:
    friend class KivMultiColumnDropDown::TKivColGrid;
    void RebuildLookup();
    String LookupText(int Index) const;
    int SnapshotIndexOf(const String& Text) const;   // case-insensitive, -1 when absent
    int TypeAhead(Char Ch);
    void SizeColumnsToDropDown();
    void DropDownFormSizing();
    void MoveBy(WORD Key);
    void SetSelRange(int Start, int End);
    void SetItemIndexText(const String& Text);   // a program write, caret at the end

    TKivColGrid* FKivColGrid = nullptr;
    std::unique_ptr<TDropDownColumns> FColumns;
    std::unique_ptr<TDropDownItems> FItems;
    std::unique_ptr<TFont> FHeaderFont;
    std::unique_ptr<TStringList> FLookupItems;
    std::vector<String> FLookupKeys;   // the lookup lines upper-cased, for case-free completion
    int FItemIndex = -1;
    int FLookupColumn = 0;
    bool workmode = true;
    String FLookupEntry;
    bool FItemChange = false;
    int FItemIdx = 0, FItemSel = 0;
    int FOldItemIndex = -1;
    bool FShowing = false;
};

// The header, selection and line colours of a component style, as the list dropdowns take them
// (tsCustom changes nothing).
void ApplyListStyle(TQarnStyle AStyle, TColor& HeaderColor, TColor& HeaderColorTo, TFont* HeaderFont,
                    TKivCustomDropDown* D, const std::function<void(TSelectionColorStyle)>& SetSelectionStyle,
                    TColor& SelectionTextColor, TColor& LineColor, TColor& FixedLineColor);
