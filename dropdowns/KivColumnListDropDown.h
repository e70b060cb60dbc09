#pragma once
// What the multi-column and the grid dropdown share: the columns and rows, the value taken from
// the lookup column, completion while typing in the edit, the edit's keys, the popup sized to the
// columns, and the list colours of the styles. Each adds its own list grid and popup behaviour.
#include <functional>
#include <memory>
#include <vector>
#include "dropdowns/KivDropDown.h"
#include "dropdowns/KivDropDownListModel.h"

// What the shared dropdown code asks of the list grid in its popup, whichever grid that is.
class IDropDownListGrid {
public:
    virtual TWinControl* ListControl() = 0;
    // The width that shows every column (and the vertical scroll bar when rows are hidden).
    virtual int GetTotalWidth() = 0;
    // Scales the widths of Columns to fill Width and gives them to the grid's columns.
    virtual void ScaleColumns(int Width, const KivDropDownList::TDropDownColumns* Columns) = 0;

protected:
    ~IDropDownListGrid() = default;
};

class TKivColumnListDropDown : public TKivCustomDropDown {
public:
    using TDropDownColumns = KivDropDownList::TDropDownColumns;

    ~TKivColumnListDropDown() override;

    TDropDownColumns* Columns() const { return FColumns.get(); }
    void SetColumns(TDropDownColumns* Value) { FColumns->Assign(Value); }
    KivDropDownList::TDropDownItemCollection* Items() const { return FItems.get(); }
    int ItemIndex() const { return FItemIndex; }
    virtual void SetItemIndex(int Value) = 0;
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

    int RowCount() const { return FItems->Count(); }
    bool ReturnIsTab = false;   // Enter moves on like Tab (this class's own switch)
    bool MatchCase = false;
    bool MatchStart = true;

    void BeginUpdate() {}
    // Rebuilds the lookup list from the items.
    void EndUpdate();
    void Loaded() override;
    String LookupEntry() const { return FLookupEntry; }
    void SetSelectionColorStyle(TSelectionColorStyle Value) override;

    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void Change() override;

protected:
    explicit TKivColumnListDropDown(TComponent* AOwner);

    virtual IDropDownListGrid* ListGrid() const = 0;
    // Makes the list grid, linked to this dropdown (once, when the popup is made).
    virtual IDropDownListGrid* CreateListGrid() = 0;
    // The rows the arrow and page keys move through.
    virtual int ItemCount() const { return FItems->Count(); }
    // Home and End in the edit select the first and the last row.
    virtual bool HomeEndSelect() const { return !FEditorEnabled; }
    // The row a text names (case-free; -1 for a free text) and the value of a row.
    virtual int IndexOfValue(const String& Text) const { return SnapshotIndexOf(Text); }
    virtual String ValueOfIndex(int Index) const { return LookupText(Index); }
    // Escape leaves the index on the row the text names, taking that row's own text; a free text
    // keeps its words and names no row. A row whose value the text still is stays chosen.
    void MatchIndexToText();
    void DispatchMessage(TMessage& Message) override;

    void CreateDropDownForm() override;
    void AdaptDropDownSize() override;
    void PlaceDropDownControl() override;
    void DropDownFormSizing();
    void SizeColumnsToDropDown();
    // The header, selection and line colours of a component style (tsCustom changes nothing).
    void ApplyListStyle(TQarnStyle AStyle);

    void RebuildLookup();
    String LookupText(int Index) const;
    int SnapshotIndexOf(const String& Text) const;   // case-insensitive, -1 when absent
    // Text upper-cased unless CaseSensitive: what the lookup compares the heads of lines with.
    String LookupKey(const String& Text) const;
    bool StartsWithKey(const String& Line, const String& Key) const;
    // The first item whose lookup line starts with Key (items without that line do not match).
    bool FindItemMatch(const String& Key, String& Found, int& Index) const;
    void SetSelRange(int Start, int End);
    void MoveBy(WORD Key);
    // A completion made while typing takes the item's own text once the key is up.
    void ApplyPendingCompletion();

    std::unique_ptr<TDropDownColumns> FColumns;
    std::unique_ptr<KivDropDownList::TDropDownItemCollection> FItems;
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
