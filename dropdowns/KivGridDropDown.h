#pragma once
// The grid dropdown: an edit whose popup hosts a full grid component as its list. In item mode the
// rows are the dropdown's items; in grid mode the application fills the list grid itself. One column
// (LookupColumn) gives the value; typing in the edit completes from it, typing in the popup jumps to
// the first matching row or narrows the rows to the matching ones. The list grid's events are raised
// again as the dropdown's OnGrid... events.
#include <functional>
#include <memory>
#include "dropdowns/KivDropDownListGrid.h"
#include "grid/core/KivGrid.h"

class TCustomKivGridDropDown;

// The columns and rows are those both list dropdowns share; the row collection and the list grid
// are this unit's own (the multi-column dropdown has its own under the same names).
namespace KivCustomGridDropDown {

using namespace KivDropDownList;

class TDropDownItems : public KivDropDownList::TDropDownItemCollection {
public:
    explicit TDropDownItems(TPersistent* AOwner) : TDropDownItems(AOwner, ClassOf<TDropDownItem>()) {}
    // The class of the items; a descendant collection made for its own item class answers that.
    virtual TClass GetItemClass() const { return ItemClass(); }

protected:
    // A descendant passes its own item class (derived from TDropDownItem).
    TDropDownItems(TPersistent* AOwner, TClass AItemClass) : TDropDownItemCollection(AOwner, AItemClass) {}
};

// The list in the popup: the grid component, filled from the dropdown at each opening.
class TKivColGrid : public KivDropDownList::TDropDownListGrid<TKivStringGrid> {
public:
    explicit TKivColGrid(TComponent* AOwner);
    ~TKivColGrid() override;
    void SetDropDown(TCustomKivGridDropDown* Dropdown);
    TCustomKivGridDropDown* DropDown() const;
    void FillFromDropDown(TCustomKivGridDropDown* D);
    // Writes the dropdown's headers and items into the cells; column 0 keeps each row's item index.
    void FillCells();
    using TDropDownListGrid::KeyDown;
    using TKivStringGrid::MouseCoord;

protected:
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DispatchMessage(TMessage& Message) override;
    void WndProc(TMessage& Message) override;

private:
    friend class ::TCustomKivGridDropDown;
};

}  // namespace KivCustomGridDropDown

enum TLookupMethod : uint8_t { lmLookup, lmNarrowDown, lmNone };
enum TDropDownStyle : uint8_t { dsDropDown, dsDropDownList };
enum TGridSorting : uint8_t { gsNone, gsSingleColumn, gsMultiColumn };

class TCustomKivGridDropDown : public TKivColumnListDropDown {
public:
    using TDropDownItems = KivCustomGridDropDown::TDropDownItems;
    using TKivColGrid = KivCustomGridDropDown::TKivColGrid;

    explicit TCustomKivGridDropDown(TComponent* AOwner);
    ~TCustomKivGridDropDown() override;
    int GetVersionNr() const override { return 0x06000102; }

    // ---- the list and its value
    bool UseItems = true;
    TDropDownItems* Items() const { return static_cast<TDropDownItems*>(FItems.get()); }
    void SetItems(TDropDownItems* Value) { FItems->Assign(Value); }
    void SetItemIndex(int Value) override;
    TLookupMethod LookupMethod = lmLookup;
    TDropDownStyle Style() const { return FStyle; }
    void SetStyle(TDropDownStyle Value);
    bool AutoShowDropDown = false;
    bool AutoSizeColumns = true;
    bool ColumnMoving = false, RowSizing = false, RowMoving = false;
    bool RowSelect = true;
    bool GridEditable = false;
    TCustomImageList* GridImages() const { return FGridImages; }
    void SetGridImages(TCustomImageList* Value);
    bool HoverRow = false;
    TColor HoverRowColor = clInfoBk, HoverRowColorTo = clNone;
    TGridSorting Sorting = gsNone;
    TSearchFooter* SearchFooter() const { return FSearchFooter.get(); }
    void SetSearchFooter(TSearchFooter* Value) { FSearchFooter->Assign(Value); }
    TNavigation* Navigation() const { return FNavigation.get(); }
    void SetNavigation(TNavigation* Value) { FNavigation->Assign(Value); }
    TMouseActions* MouseActions() const { return FMouseActions.get(); }
    void SetMouseActions(TMouseActions* Value) { FMouseActions->Assign(Value); }
    TBands* Bands() const { return FBands.get(); }
    void SetBands(TBands* Value) { FBands->Assign(Value); }

    // The list grid; grid-mode applications fill and read it through this.
    TKivColGrid* GetColGrid() const { return FKivColGrid; }
    void Loaded() override;
    // Item mode: the first item whose lookup line starts with Text; grid mode: the first data row
    // whose lookup cell does (Index is then the grid row). Upper-cased unless CaseSensitive.
    bool FindLookupMatch(const String& Text, String& Found, int& Index);
    // The rows, or the list grid's data rows in grid mode.
    int ItemCount() const override;
    // The item a list grid row shows, and the row that shows an item.
    int ItemOfRow(int R);
    int RowOfItem(int I);
    int SelRow() const { return FSelRow; }
    void SetComponentStyle(TQarnStyle AStyle) override;

    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;

    // ---- the list grid's events raised again
    TAnchorClickEvent OnGridAnchorClick;
    TAnchorEvent OnGridAnchorEnter, OnGridAnchorExit;
    TAnchorHintEvent OnGridAnchorHint;
    std::function<void(TObject* Sender, int ARow)> OnGridAutoAddRow;
    TIndexEvent OnGridInsertRow, OnGridDeleteRow;
    std::function<void(TObject* Sender, int ACol)> OnGridInsertCol;
    TCanAddRowEvent OnGridCanAddRow;
    TAllowEvent OnGridCanDeleteRow;
    TCanInsertRowEvent OnGridCanInsertRow;
    TClickCellEvent OnGridButtonClick;
    TCanEditCellEvent OnGridCanEditCell;
    TCheckBoxClickEvent OnGridCheckBoxClick;
    TAllowEvent OnGridCanSort;
    TIndexEvent OnGridClickSort;
    TCustomCompareEvent OnGridCustomCompare;
    TRawCompareEvent OnGridRawCompare;
    TAllowEvent OnGridColumnSize;
    TIndexEvent OnGridEndColumnSize;
    TSizingEvent OnGridColumnSizing;
    TAllowEvent OnGridRowSize;
    TSizingEvent OnGridRowSizing;
    TIndexEvent OnGridEndRowSize;
    TAllowEvent OnGridRowMove, OnGridRowMoving;
    TMovedEvent OnGridRowMoved;
    TAllowEvent OnGridColumnMove, OnGridColumnMoving;
    TMovedEvent OnGridColumnMoved;
    TCustomCellDrawEvent OnGridCustomCellDraw, OnGridCustomCellBkgDraw;
    TGridAlignEvent OnGridGetAlignment;
    TGridColorEvent OnGridGetCellColor;
    TCellGradientEvent OnGridGetCellGradient;
    TFloatFormatEvent OnGridGetFloatFormat;
    TGetEditorTypeEvent OnGridGetEditorType;
    TClickCellEvent OnGridGetEditorProp;
    TEllipsClickEvent OnGridEllipsClick;
    TGetDisplTextEvent OnGridGetDiplText;
    TGetFormatEvent OnGridGetFormat;
    TGridHintEvent OnGridHint;
    TOfficeHintEvent OnGridOfficeHint;
    std::function<void(TObject* Sender, int ACol, int ARow, String& ATitle, String& AText, TBalloonIcon& AIcon)>
        OnGridCellBalloon;
    TMouseMoveEvent OnGridMouseMove;
    TMouseEvent OnGridMouseDown, OnGridMouseUp;
    TKeyEvent OnGridKeyDown, OnGridKeyUp;
    TKeyPressEvent OnGridKeyPress;
    TRowColClickEvent OnGridRightClickCell;
    std::function<void(TObject* Sender, int ARow, String& HintStr)> OnGridScrollHint;
    TNotifyEvent OnGridTopLeftChanged;
    decltype(TKivStringGrid::OnSearchEditChange) OnGridSearchEditChange;
    TSpinClickEvent OnGridSpinClick;

protected:
    virtual TDropDownItems* CreateItems(TPersistent* AOwner);
    // Forwarders, hooked to the list grid at each opening (a descendant's override counts from the
    // next opening on).
    virtual void DoGridAnchorClick(TObject* Sender, int ARow, int ACol, const String& Anchor, bool& AutoHandle);
    virtual void DoGridAnchorEnter(TObject* Sender, int ARow, int ACol, const String& Anchor);
    virtual void DoGridAnchorExit(TObject* Sender, int ARow, int ACol, const String& Anchor);
    virtual void DoGridAnchorHint(TObject* Sender, int ARow, int ACol, String& Anchor);
    virtual void DoGridButtonClick(TObject* Sender, int ACol, int ARow);
    virtual void DoGridCanSort(TObject* Sender, int ACol, bool& DoSort);
    virtual void DoGridClickSort(TObject* Sender, int ACol);
    virtual void DoGridCustomCompare(TObject* Sender, const String& Str1, const String& Str2, int& Res);
    virtual void DoGridRawCompare(TObject* Sender, int ACol, int Row1, int Row2, int& Res);
    virtual void DoGridColumnSize(TObject* Sender, int ACol, bool& Allow);
    virtual void DoGridColumnSizing(TObject* Sender, int ACol, int ColumnSize);
    virtual void DoGridEndColumnSize(TObject* Sender, int ACol);
    virtual void DoGridRowSize(TObject* Sender, int ARow, bool& Allow);
    virtual void DoGridRowSizing(TObject* Sender, int ARow, int RowSize);
    virtual void DoGridEndRowSize(TObject* Sender, int ARow);
    virtual void DoGridRowMove(TObject* Sender, int ARow, bool& Allow);
    virtual void DoGridRowMoving(TObject* Sender, int ARow, bool& Allow);
    virtual void DoGridRowMoved(TObject* Sender, int FromIndex, int ToIndex);
    virtual void DoGridColumnMove(TObject* Sender, int ACol, bool& Allow);
    virtual void DoGridColumnMoving(TObject* Sender, int ACol, bool& Allow);
    virtual void DoGridColumnMoved(TObject* Sender, int FromIndex, int ToIndex);
    virtual void DoGridCustomCellDraw(TObject* Sender, TCanvas* Canvas, int ACol, int ARow, TGridDrawState AState,
                                      TRect ARect, bool Printing);
    virtual void DoGridCustomCellBkgDraw(TObject* Sender, TCanvas* Canvas, int ACol, int ARow,
                                         TGridDrawState AState, TRect ARect, bool Printing);
    virtual void DoGridCellBalloon(TObject* Sender, int ACol, int ARow, String& ATitle, String& AText,
                                   TBalloonIcon& AIcon);
    virtual void DoGridGetAlignment(TObject* Sender, int ARow, int ACol, TAlignment& HAlign, TVAlignment& VAlign);
    virtual void DoGridGetCellColor(TObject* Sender, int ARow, int ACol, TGridDrawState AState, TBrush* ABrush,
                                    TFont* AFont);
    virtual void DoGridGetCellGradient(TObject* Sender, int ARow, int ACol, TColor& Color, TColor& ColorTo,
                                       TColor& ColorMirror, TColor& ColorMirrorTo, TCellGradientDirection& GD);
    virtual void DoGridGetFloatFormat(TObject* Sender, int ACol, int ARow, bool& IsFloat, String& FloatFormat);
    virtual void DoGridGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
    virtual void DoGridGetEditorProp(TObject* Sender, int ACol, int ARow);
    virtual void DoGridCanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit);
    virtual void DoGridEllipsClick(TObject* Sender, int ACol, int ARow, String& S);
    virtual void DoGridGetDiplText(TObject* Sender, int ACol, int ARow, String& Value);
    virtual void DoGridGetFormat(TObject* Sender, int ACol, TSortStyle& AStyle, String& APrefix, String& ASuffix);
    virtual void DoGridHint(TObject* Sender, int ARow, int ACol, String& HintStr);
    virtual void DoGridOfficeHint(TObject* Sender, int ACol, int ARow, TKivHintInfo* OfficeHint);
    virtual void DoGridMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    virtual void DoGridMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void DoGridMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void DoGridKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    virtual void DoGridKeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
    virtual void DoGridKeyPress(TObject* Sender, Char& Key);
    virtual void DoGridRightClickCell(TObject* Sender, int ARow, int ACol);
    virtual void DoGridScrollHint(TObject* Sender, int ARow, String& HintStr);
    virtual void DoGridTopLeftChanged(TObject* Sender);
    virtual void DoGridSearchEditChange(TObject* Sender, const String& Value, bool& DefaultSearch);
    virtual void DoGridSpinClick(TObject* Sender, int ACol, int ARow, int AValue, bool UpDown);
    virtual void DoGridAutoAddRow(TObject* Sender, int ARow);
    virtual void DoGridInsertRow(TObject* Sender, int ARow);
    virtual void DoGridInsertCol(TObject* Sender, int ACol);
    virtual void DoGridDeleteRow(TObject* Sender, int ARow);
    virtual void DoGridCanAddRow(TObject* Sender, bool& CanAdd);
    virtual void DoGridCanInsertRow(TObject* Sender, int ARow, bool& CanInsert);
    virtual void DoGridCanDeleteRow(TObject* Sender, int ARow, bool& CanDelete);
    void DoGridCheckBoxClick(TObject* Sender, int ACol, int ARow, bool State);

    IDropDownListGrid* ListGrid() const override { return FKivColGrid; }
    bool HomeEndSelect() const override;
    int IndexOfValue(const String& Text) const override;
    String ValueOfIndex(int Index) const override;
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
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void DoEnter() override;
    void DispatchMessage(TMessage& Message) override;

private:
    friend class KivCustomGridDropDown::TKivColGrid;
    int TypeAhead(Char Ch, bool FromEdit);
    int Narrow();
    void RemoveNarrowing();
    void HookGridEvents();
    void GridSelectCell(int ARow);
    void GridSelect();
    void WheelMove(int Delta);
    void WriteText(const String& Text);   // a program write: no completion, caret at the end
    void Block(bool Value);

    TKivColGrid* FKivColGrid = nullptr;
    std::unique_ptr<TSearchFooter> FSearchFooter;
    std::unique_ptr<TBands> FBands;
    std::unique_ptr<TNavigation> FNavigation;
    std::unique_ptr<TMouseActions> FMouseActions;
    TCustomImageList* FGridImages = nullptr;
    TDropDownStyle FStyle = dsDropDown;
    int FSelRow = -1;
    int FTempItemIndex = -1;
    bool FBalloonInit = false;
    bool FDesignTime = false;
};
