#pragma once
// TKivStringGrid: the grid component. One class whose members are grouped below by the part of
// the grid that defines them: the cell model and its structure (grid/core), painting and input
// (grid/render), in-place editing (grid/edit) and data, exchange and printing (grid/exchange).
// Virtual operations stay overridable: the grid dropdown's list grid derives from this class.
#include <array>
#include <bitset>
#include <memory>
#include <vector>
#include "grid/core/BaseGrid.h"
#include "grid/core/CellGraphic.h"
#include "grid/core/CellObjectTypes.h"
#include "grid/core/ControlList.h"
#include "grid/core/GridSettings.h"
#include "grid/core/IntList.h"
#include "grid/core/GridPartsTypes.h"
#include "grid/core/HintInfo.h"
#include "editors/KsgCheck.h"
#include "grid/exchange/ExchangeSettings.h"
#include "grid/exchange/KivGridClipboard.h"
#include "grid/exchange/FilterSettings.h"
#include "grid/exchange/GridPrintSettings.h"
#include "grid/render/RenderSettings.h"
#include "grid/render/LookSettings.h"
#include "grid/render/InputTypes.h"
#include "grid/edit/KivGridEditorTypes.h"

class TCustomForm;
class TDropList;
class TDropCheckList;
class TCustomRichEdit;
class TCustomListBox;
// In-place editing (grid/edit).
class TEditLink;
class TKivInplaceEdit;
class TGridSpin;
class TGridEditBtn;
class TGridUnitEditBtn;
class TGridCheckBox;
class TGridButton;
class TGridDatePicker;
class TGridDateTimePicker;
class TGridFocusWindow;
class TArrowWindow;
class TScrollBar;
class TScrollControl;
enum TScrollCode : uint8_t;
enum TArrowDirection : uint8_t;
class TKivRichEdit;
class TEditLink;
class TControlEdit;
class TControlCombo;
class TGridTransEdit;
class TGridTransCombo;
class TGridCombo;
class TKivCustomDropDown;
class TGridTrackbarDropDown;
class TGridMemoDropDown;
class TGridCalculatorDropDown;
class TGridTimepickerDropDown;
class TGridDetailPickerDropDown;
class TGridGridDropDown;
class TGridKivGridDropDown;
class TGridColorDropDown;
class TGridImageDropDown;
class THTMLPictureCache;
#include "grid/render/BehaviourSettings.h"
#include "grid/render/ExportSettings.h"

// One hidden row: its cells (texts with their objects, by real column), height and filter level.
struct TGridItem {
    int Idx = 0;
    int Height = 0;
    int Level = 0;   // the row set (filter level, 1 for the first) it was hidden with; 0: hidden otherwise
    std::vector<std::pair<String, TObject*>> Items;
};

// Which rows a column fit measures.
// TAutoSizeRows (arAll, arNormal, arFixed) comes with the column-size settings.

// Told by the grid when the current cell moves.
class ITKivStringGridSelect {
public:
    virtual ~ITKivStringGridSelect() = default;
    virtual void SelectionMoved(int ACol, int ARow) = 0;
};

class TKivStringGrid : public TBaseGrid {
public:
    static constexpr int MaxHiddenCols = 512;   // real columns 0..511 can be hidden

    explicit TKivStringGrid(TComponent* AOwner);
    ~TKivStringGrid() override;

    // =========================================================================================
    // Grid core: life cycle (KivGrid.cpp)
    // =========================================================================================
    void Loaded() override;
    void Assign(TPersistent* Source) override;
    virtual void AssignCells(TPersistent* Source);
    void Invalidate() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool Value);
    bool IsLoaded() const { return FLoaded; }
    // An editor's change asks for one repaint less: the next Invalidate only clears the flag.
    void SetEditChange(bool Value) { FEditChange = Value; }
    bool EditChange() const { return FEditChange; }

    // =========================================================================================
    // Grid core: window life cycle (KivGridWindow.cpp): the wheel settings read when the window
    // is made, resizing with the owner form, scroll bars shown always, the border colour
    // =========================================================================================
    // The wheel message the grid reacts to and the rows one notch moves, read when the window
    // is made (the visible row count when the desktop scrolls a page per notch).
    UINT WheelMessage() const { return wheelmsg; }
    int WheelScrollLines() const { return wheelscrl; }
    // Resize with the owner form: the grid grows and shrinks by the form's change in size.
    bool SizeWithForm = false;
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    // Shows the bars ScrollBarAlways asks for even when every line fits (disabled then); with
    // saNone and Force, hides the bars whose lines all fit.
    void UpdateScrollBarsAlways(bool Force);
    // The first form up the parent chain; nil when none.
    static TCustomForm* FindParentForm(TControl* Control);
    // The four arrows shown while lines are dragged; nil at design time.
    TArrowWindow* ArrowWindow(int Direction) const { return FArrows[size_t(Direction & 3)]; }
    // The colour of the four arrows; clNone when there are none.
    TColor ArrowColor() const;
    void SetArrowColor(TColor Value);
    // The application's hints drawn as markup, in the grid's markup hint window.
    bool UseHTMLHints() const { return FUseHTMLHints; }
    void SetUseHTMLHints(bool Value);
    // Platform facts read at creation.
    bool IsWinXP() const { return FIsWinXP; }

    // =========================================================================================
    // Grid core: rich text in cells and the edited cell's cache (KivGridRich.cpp)
    // =========================================================================================
    // An empty cell empties the editor; rich text (RTF) is loaded as such, characters past
    // ASCII kept as escapes; any other text (or damaged rich text) goes in as plain text.
    void CellToRich(int Col, int Row, TCustomRichEdit* Richeditor);
    // The editor's content as rich text (its plain text when the editor is set to plain text).
    String RichToString(TCustomRichEdit* Richeditor);
    void RichToCell(int Col, int Row, TCustomRichEdit* Richeditor);
    // The raw text of a cell kept before editing; put back into the current cell on Escape.
    virtual void RememberCellValue(int ACol, int ARow);
    virtual void RestoreCellCache();
    String CellCache() const { return FCellCache; }
    // The editor gets a cell's text with its markup (otherwise the markup is stripped).
    bool EditWithTags = false;
    // Set when the editor was last filled from a cell: its text is the cell's, not an edit.
    bool NoEditChange() const { return FNoEditChange; }
    void SetNoEditChange(bool Value) { FNoEditChange = Value; }
    // The editor centres its text vertically (the cell it was filled from is centred).
    bool EditVCenter() const { return FEditVCenter; }
    // The marker at the origin of a wheel-button pan ("INTLI3" vertical, "INTLI2" horizontal,
    // "INTLI1" both); the invalidation covers its 32 x 32 square without erasing.
    void DrawWheelPanMarker();
    void InvalidateWheelPanMarker();

protected:
    void CreateWnd() override;
    void Resize() override;
    void UpdateScrollRange() override;
    String GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const String& Value) override;

private:
    friend struct TGridFormResize;
    void InstallFormResize();
    void RemoveFormResize();
    void FormResized(TObject* Sender);
    UINT wheelmsg = 0;
    int wheelscrl = 3;
    TColor FBorderColor = TColor(0xB99D7F);
    bool FIsWinXP = true;
    bool FIsWin7 = true;
    bool FIsComCtl6 = true;
    bool FEditChange = false;
    bool FNoEditChange = false;
    bool FEditVCenter = false;
    String FCellCache;
    bool FInScrollBarsAlways = false;
    TCustomForm* FResizeForm = nullptr;   // the owner form whose resize handler the grid chained
    TNotifyEvent FOnResize;               // that form's previous handler
    bool ResizeAssigned = false;
    int PrevSizeX = 0;
    int PrevSizeY = 0;
    std::array<TArrowWindow*, 4> FArrows{};
    bool FUseHTMLHints = false;

public:
    // =========================================================================================
    // Grid in-place editing: the combo, rich-text, custom and dropdown editors and the editors
    // outside the cell model's text path (grid/edit: KivGridCombo*.cpp, KivGridRichEditor.cpp,
    // KivGridCustomEditor.cpp, KivGridDropDownEditors*.cpp, KivGridFormControls.cpp,
    // KivGridFixedEditors.cpp)
    // =========================================================================================
    // The in-place rich edit of edRichEdit cells and the hidden control that measures rich
    // text; each is made on first use.
    TKivRichEdit* InplaceRichEdit();
    TKivRichEdit* RichEdit();
    // Set while a custom link's popup hands the focus back: the grid and its rich edit then
    // ignore their focus messages.
    bool InvokedFocusChange = false;
    // Every cell holds several lines: Up and Down stay inside an editor.
    bool Multilinecells = false;
    TNotifyEvent OnRichEditSelectionChange;
    // The application's editor for edCustom cells (not owned).
    TEditLink* EditLink = nullptr;
    // Text-entry CONTROL tags of a cell's markup edited in place (EDIT, PASSWORD, MASK, COMBO).
    void StartControlEdit(const String& CellText, const String& CtrlType, const String& CtrlID,
                          const String& CtrlVal, const TRect& CtrlRect, int ACol, int ARealCol, int ARow);
    void EndControlEdit(TObject* Sender);
    // Opens the first text-entry control of the cell after the one named AfterID (wrapping);
    // false when the cell has none.
    bool EditNamedCellControl(int ACol, int ARow, const String& AfterID);
    // The inline control of a cell's markup under the client point (X, Y), or the one named
    // CtrlID when CtrlID is given; false when none.
    bool CellControlAt(int ACol, int ARow, int X, int Y, TRect& CtrlRect, String& CtrlID, String& CtrlType,
                       String& CtrlValue);
    // A left click at (X, Y) in a cell: an open control edit ends; a control under the point
    // of an editable cell is clicked (a check box toggles, a radio button is chosen, a button
    // goes down), OnControlClick fires and a text-entry control opens its editor. True when a
    // control took the click.
    bool ClickCellControl(int ACol, int ARow, int X, int Y);
    // The button control held down by the mouse: its cell (real column, row).
    bool ControlButtonDown() const { return FCtrlDown; }
    // The mouse lets go of a held button control.
    void ReleaseControlButton();
    bool ControlEditing() const { return FCtrlEditing; }
    String ControlEditID() const { return FCtrlID; }
    // The cell holding the edited control (real column, row).
    TPoint ControlEditCell() const { return FCtrlXY; }
    TControlEdit* ControlEdit();
    TControlCombo* ControlCombo();
    std::function<void(TObject* Sender, int ARow, int ACol, const String& CtrlID, const String& CtrlType,
                       const String& CtrlVal, TStrings* Values, bool& Edit, int& DropCount)>
        OnControlComboList;
    std::function<void(TObject* Sender, int ARow, int ACol, int ItemIndex, const String& CtrlID,
                       const String& CtrlValue)>
        OnControlComboSelect;
    std::function<void(TObject* Sender, int ARow, int ACol, const String& CtrlID, const String& CtrlType,
                       const String& CtrlVal)>
        OnControlEditDone;
    std::function<void(TObject* Sender, int ARow, int ACol, const String& CtrlID, const String& CtrlType,
                       const String& CtrlVal)>
        OnControlClick;
    // Fixed cells edited in place (MouseActions: FixedColsEdit, FixedRowsEdit): the edit or
    // combo over the cell. False when nothing opened (an open one refusing its value, or the
    // cell not editable).
    bool EditFixedCell(int ACol, int ARow);
    // A mouse action on a cell: opens its fixed-cell editor when the action is the one
    // MouseActions names for fixed columns (FixedColsEdit) or fixed rows (FixedRowsEdit).
    bool FixedCellEditClick(int ACol, int ARow, TGridFixedCellEdit Action);
    bool FixedCellEditing() const;
    TGridTransEdit* EditTrans();
    TGridTransCombo* ComboTrans();

    // The combo editor of edComboEdit and edComboList cells (made on first use) and the item
    // list all combo cells share; OnGetEditorProp refills it per cell.
    TGridCombo* Combobox();
    TGridCombo* UniCombo() { return Combobox(); }
    void ClearComboString();
    void AddComboString(const String& S);
    void AddComboStringObject(const String& S, TObject* AObject);
    bool RemoveComboString(const String& S);
    // The item a combo opens on when the cell's text selects none (-1: none); kept until changed.
    void SetComboSelection(int Index) { FComboIdx = Index; }
    bool SetComboSelectionString(const String& S);
    int GetComboCount();
    int GetComboIndex(int ACol, int ARow);
    void SetComboIndex(int ACol, int ARow, int Index);
    int MaxComboLength = 0;
    std::function<void(TObject* Sender, int ACol, int ARow, int AItemIndex, const String& ASelection)> OnComboChange;
    std::function<void(TObject* Sender, int ACol, int ARow, int AItemIndex, const String& ASelection,
                       TObject* AObject)>
        OnComboObjectChange;

    // The dropdown editors, each made on first use with the grid's style and colour tones.
    TGridTrackbarDropDown* TrackbarDropDown();
    TGridMemoDropDown* MemoDropDown();
    TGridCalculatorDropDown* CalculatorDropDown();
    TGridTimepickerDropDown* TimePickerDropDown();
    TGridDetailPickerDropDown* DetailPickerDropDown();
    TGridGridDropDown* GridDropDown();
    TGridKivGridDropDown* KivGridDropDown();
    TGridColorDropDown* ColorPickerDropDown();
    TGridImageDropDown* ImagePickerDropDown();
    // The dropdown editor of an editor type; nullptr for the other types.
    TKivCustomDropDown* DropDownEditor(TEditorType Kind);
    std::function<void(TObject* Sender, int ACol, int ARow, int ButtonIndex)> OnDropDownHeaderButtonClick;
    std::function<void(TObject* Sender, int ACol, int ARow, int ButtonIndex)> OnDropDownFooterButtonClick;
    // A colour or image picked in the open picker.
    std::function<void(TObject* Sender, int ACol, int ARow, TColor Color)> OnColorSelect;
    std::function<void(TObject* Sender, int ACol, int ARow, int ImageIndex)> OnImageSelect;
    // The picked colour or image as it is stored; the handler may change it.
    std::function<void(TObject* Sender, int ACol, int ARow, TColor& Color, String& Value)> OnColorSelected;
    std::function<void(TObject* Sender, int ACol, int ARow, int& Index)> OnImageSelected;

private:
    friend class TKivRichEdit;
    friend class TEditLink;
    friend class TControlEdit;
    friend class TControlCombo;
    void ControlComboSelect(TObject* Sender);
    TKivRichEdit* FInplaceRichEdit = nullptr;
    TKivRichEdit* FRichEdit = nullptr;
    TControlEdit* FEditControl = nullptr;
    TControlCombo* FComboControl = nullptr;
    TGridTransEdit* FEditTrans = nullptr;
    TGridTransCombo* FComboTrans = nullptr;
    int FFixedColEdit = -1;
    int FFixedRowEdit = -1;
    TGridCombo* FEditCombo = nullptr;
    TGridTrackbarDropDown* FEditTrackBar = nullptr;
    TGridMemoDropDown* FEditMemo = nullptr;
    TGridCalculatorDropDown* FEditCalculator = nullptr;
    TGridTimepickerDropDown* FEditTimePicker = nullptr;
    TGridDetailPickerDropDown* FEditDetailPicker = nullptr;
    TGridGridDropDown* FEditGridPicker = nullptr;
    TGridKivGridDropDown* FEditKivGridPicker = nullptr;
    TGridColorDropDown* FEditColorPicker = nullptr;
    TGridImageDropDown* FEditImagePicker = nullptr;
    bool FCtrlEditing = false;
    bool FCtrlDown = false;
    TPoint FCtrlXY;
    String FCtrlID;
    String FCtrlType;

public:

    // Companion settings
    TMouseActions* MouseActions() const { return FMouseActions.get(); }
    TNavigation* Navigation() const { return FNavigation.get(); }
    TGrouping* Grouping() const { return FGrouping.get(); }
    TSearchFooter* SearchFooter() const { return FSearchFooter.get(); }
    TSyncGrid* SyncGrid() const { return FSyncGrid.get(); }
    TCellNode* CellNode() const { return FCellNode.get(); }
    TShowModified* ShowModified() const { return FShowModified.get(); }
    TControlLook* ControlLook() const { return FControlLook.get(); }
    TFloatingFooter* FloatingFooter() const { return FFloatingFooter.get(); }
    TSortSettings* SortSettings() const { return FSortSettings.get(); }
    TControlList* ControlList() const { return FControlList.get(); }
    TIntList* SortRowXRef() const { return FSortRowXRef.get(); }
    TIntList* IgnoreColumns() const { return FIgnoreColumns.get(); }
    TIntList* MergedColumns() const { return FMergedColumns.get(); }
    TIntList* ModifiedRows() const { return FModifiedRows.get(); }
    TIntList* EnabledRows() const { return FEnabledRows.get(); }
    TSortIndexList* SortIndexes() const { return FSortIndexes.get(); }

    // =========================================================================================
    // Grid core: dimensions (KivGridDimensions.cpp)
    // =========================================================================================
    int RowCount() const { return TBaseGrid::RowCount(); }
    void SetRowCount(int Value);
    int ColCount() const { return TBaseGrid::ColCount(); }
    void SetColCount(int Value);
    int FixedRows() const;
    void SetFixedRows(int Value);
    int FixedCols() const;
    void SetFixedCols(int Value);
    int FixedColWidth() const { return ColWidths(0); }
    void SetFixedColWidth(int Value);
    int FixedRowHeight() const { return FFixedRowHeight; }
    void SetFixedRowHeight(int Value);
    int DefaultRowHeight() const { return TBaseGrid::DefaultRowHeight(); }
    void SetDefaultRowHeight(int Value);
    int FixedFooters() const { return FFixedFooters; }
    void SetFixedFooters(int Value);
    int FixedRightCols() const { return FFixedRightCols; }
    void SetFixedRightCols(int Value);
    bool FixedRowAlways() const { return FFixedRowAlways; }
    void SetFixedRowAlways(bool Value) { FFixedRowAlways = Value; }
    bool FixedColAlways() const { return FFixedColAlways; }
    void SetFixedColAlways(bool Value) { FFixedColAlways = Value; }
    TAlignment DefaultAlignment() const { return FDefaultAlignment; }
    void SetDefaultAlignment(TAlignment Value);
    bool WordWrap() const { return FWordWrapEx; }
    void SetWordWrap(bool Value);
    int Col() const { return TBaseGrid::Col(); }
    void SetCol(int Value);
    int AllRowCount() const { return RowCount() + NumHiddenRows(); }
    int AllColCount() const { return ColCount() + FNumHidden; }
    int MaxRowCount() const { return FMaxRowCount; }
    // Asked before a column or row is sized from the fixed area; Allow false refuses.
    TAllowEvent OnColumnSize;
    TAllowEvent OnRowSize;

    // =========================================================================================
    // Grid core: hidden rows and columns (KivGridHidden.cpp, KivGridHiddenRows.cpp)
    // =========================================================================================
    bool IsColVisible(int ACol) const { return FVisibleCol[size_t(ACol)]; }
    void SetColVisible(int ACol, bool Value) { FVisibleCol[size_t(ACol)] = Value; }
    bool IsHiddenColumn(int ColIndex) const;
    int NumHiddenColumns() const { return FNumHidden; }
    int TotalColCount() const override { return ColCount() + FNumHidden; }
    int RealToDisplCol(int ACol) const;
    int DisplToRealCol(int ACol) const;
    int RealColIndex(int ACol) const { return DisplToRealCol(ACol); }
    int DisplColIndex(int ACol) const override { return RealToDisplCol(ACol); }
    int RealCol() const { return DisplToRealCol(Col()); }
    bool IsIgnoredColumn(int ACol) const { return FIgnoreColumns->HasValue(ACol); }
    void HideColumn(int ColIndex) { HideColumns(ColIndex, ColIndex); }
    void HideColumns(int FromCol, int ToCol);
    void UnHideColumn(int ColIndex) { UnHideColumns(ColIndex, ColIndex); }
    void UnHideColumns(int FromCol, int ToCol);
    void UnHideColumnsAll() { UnHideColumns(0, ColCount() + FNumHidden); }

    bool IsHiddenRow(int RowIndex) const;
    bool IsHiddenRow(int RowIndex, std::unique_ptr<TIntList>& ListHidden) const;
    int NumHiddenRows() const { return int(FGridItems.size()); }
    int TotalRowCount() const { return RowCount() + NumHiddenRows(); }
    int DisplToRealRow(int ARow) const;
    int RealToDisplRow(int ARow) const;
    int RealRowIndex(int ARow) const { return DisplToRealRow(ARow); }
    int DisplRowIndex(int ARow) const { return RealToDisplRow(ARow); }
    int RealRow() const { return DisplToRealRow(Row()); }
    void HideRow(int RowIndex) { HideRows(RowIndex, RowIndex); }
    void HideRows(int FromRow, int ToRow);
    void HideRowsEx(int FromRow, int ToRow);
    // Hides a set of display rows (ascending) as one new level, even an empty set.
    void HideRowList(TIntList* RowList);
    void UnHideRow(int RowIndex);
    void UnHideRows(int FromRow, int ToRow);
    void UnHideRowsAll();
    // Shows the rows of the latest level again; the caller then lowers FilterLevel.
    void UnHideRowList();
    int FilterLevel() const { return FFilterLevel; }
    void SetFilterLevel(int Value) { FFilterLevel = Value; }
    const std::vector<std::unique_ptr<TGridItem>>& HiddenRowStore() const { return FGridItems; }
    int Row() const { return TBaseGrid::Row(); }
    void SetRow(int Value);
    int TopRow() const { return TBaseGrid::TopRow(); }
    void SetTopRow(int Value);

    // =========================================================================================
    // Grid core: row and column insertion and removal (KivGridRows.cpp)
    // =========================================================================================
    virtual void InsertRows(int RowIndex, int RCount, bool UpdateCellControls = true);
    void InsertRowRange(int RowIndex, int RCount, bool UpdateCellControls);
    void AddRow();
    virtual void RemoveRows(int RowIndex, int RCount);
    virtual void RemoveRowsEx(int RowIndex, int RCount);
    virtual void DeleteRowRange(int RowIndex, int RCount);
    void DeleteRowBlock(int RowIndex, int RCount, bool AdjustHidden);
    virtual void InsertCols(int ColIndex, int CCount);
    void AddColumn() { InsertCols(ColCount(), 1); }
    virtual void RemoveCols(int ColIndex, int CCount);
    // Selection kept out of sight while the grid has no data rows.
    void HideSelection();
    void UnHideSelection();
    bool SelectionHidden() const { return FSelectionHidden; }
    void FocusCell(int ACol, int ARow, bool MoveAnchor) override;
    // Empty rows inserted before each of the given rows (RowCount appends; a row named twice
    // gets two), and the given rows taken out, each in one pass over the grid.
    void InsertRowSet(const std::vector<int>& Before);
    void DeleteRowSet(const std::vector<int>& Rows);

private:
    void EmptyRowSlots(int ARow);
    void FixOwnerRows(int FromRow);
    void FixOwnerCols(int FromCol);
    void ShiftHiddenAfterRemoval(int RowIndex, int RCount);
    void TakeOutControls(int RowIndex, int RCount);
    void SetCountAfterRemoval(int NewCount);
    int GrowForInsert(int& RowIndex, int RCount);
    bool FEmptyRowKept = false;

public:

    // =========================================================================================
    // Grid core: current cell, scrolling, repainting, advancing after Return
    // (KivGridCurrentCell.cpp, KivGridAdvance.cpp)
    // =========================================================================================
    void GotoCell(int ACol, int ARow);
    void EditCell(int ACol, int ARow);
    void UpdateEditMode();
    void ScrollInView(int ColIndex, int RowIndex);
    bool IsLastRowAboveSearchPanel();
    void ScrollAboveSearchPanel();
    void RepaintRow(int ARow);
    void RepaintCol(int ACol);
    void RepaintRect(TGridRect r);
    void InvalidateCellRange(TGridRect r);
    // The height the search bar takes at the bottom of the grid (0 while it is hidden).
    int SearchPanelHeight() const { return FSearchFooter->Visible ? FSearchPanelHeight : 0; }
    int FSearchPanelHeight = 32;
    // The first column navigation enters; the right-hand fixed columns that are not hidden.
    int FirstDataCol();
    int VisibleFixedRightCols() const;
    // Moves on from (ACol, ARow) after Return (Forward false: Shift+Return). Read-only cells are
    // skipped at most one full pass over the data cells, so a grid without an editable cell stops.
    void NavigateOnReturn(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward, bool Nested, bool EditAfter);
    std::function<void(TObject* Sender, int OldRow, int OldCol, int& NewRow, int& NewCol, bool& Allow)> OnAutoAdvance;
    std::function<void(TObject* Sender, int OldRow, int OldCol, int NewRow, int NewCol, bool& Allow)> OnCellChanging;
    std::function<void(TObject* Sender, int ARow)> OnAutoAddRow;
    std::function<void(TObject* Sender, int ACol)> OnAutoInsertCol;

protected:
    int FAECol = 0;
    int FAERow = 0;
    Char FStartEditChar = 0;
    bool FDisableChange = false;
    bool FEntered = false;

private:
    bool AdvanceStep(int& ACol, int& ARow, bool Forward, TPoint Span, bool& Stop);
    void AdvanceEditAfter(int StartCol, int StartRow, bool AutoEdit);

public:
    // =========================================================================================
    // Grid core: moving, swapping and conditional removal of rows and columns (KivGridMoveRows.cpp)
    // =========================================================================================
    void MoveRows(int FromIndex, int ToIndex, int Count);
    void MoveRow(int FromIndex, int ToIndex);
    void MoveColumn(int FromIndex, int ToIndex);
    void SwapRows(int ARow1, int ARow2);
    void SwapColumns(int ACol1, int ACol2);
    void SwapCells(TGridCoord FromCell, TGridCoord ToCell);
    void RemoveSelectedRows();
    void RemoveUnSelectedRows();
    void RemoveSelectedCols();
    void RemoveUnSelectedCols();
    void HideSelectedRows();
    void HideUnSelectedRows();
    // Only rows that carry a check box in the column are weighed.
    void RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked);
    void RemoveDuplicates(int ACol, bool DoCase);

private:
    // Embedded controls follow a line moved from FromIndex to ToIndex (rows, or columns).
    void MoveLineControls(int FromIndex, int ToIndex, bool Rows);

public:
    // =========================================================================================
    // Grid core: grouping and group calculations (KivGridGrouping.cpp)
    // =========================================================================================
    int GroupColumn() const { return FGroupColumn; }
    void SetGroupColumn(int Value);
    virtual void Group(int Colindex);
    virtual void UnGroup();
    virtual void SubGroup(int Colindex);
    virtual void SubUnGroup(int Colindex);
    // Method 1 sum, 2 average, 3 minimum, 4 maximum, 5 count, 6 custom, 7 distinct, 8 deviation.
    void GroupCalc(int Colindex, int method);
    void GroupSum(int Colindex);
    void GroupAvg(int Colindex);
    void GroupMin(int Colindex);
    void GroupMax(int Colindex);
    void GroupCount(int Colindex);
    void GroupCustomCalc(int Colindex);
    void GroupDistinct(int Colindex);
    void GroupStdDev(int Colindex);
    std::function<void(TObject* Sender, int ACol, int FromRow, int ToRow, double& Res)> OnGroupCalc;

private:
    int FGroupColumn = -1;
    String FGroupCaption;
    String FGroupFooter;
    int FGroupWidth = 0;
    void ColorGroupRow(int ARow, bool Header, int Col, bool AsSet);
    void UncolorGroupRow(int ARow, bool Header, int MergeCol);

public:
    // =========================================================================================
    // Grid core: autosizing and autonumbering (KivGridAutoSize.cpp)
    // =========================================================================================
    int MinColWidth = 0;
    int MaxColWidth = 0;
    int MinRowHeight = 0;
    int MaxRowHeight = 0;
    bool SizeGrowOnly = false;
    TAutoSizeRows ColumnSizeRows = arAll;
    bool SizeWhileTypingHeight = false;
    int AutoNumberStart = 0;
    int AutoNumberOffset = 0;
    TSortDirection AutoNumberDirection = sdAscending;
    std::function<void(TObject* Sender, int ACol, int& AWidth)> OnUpdateColumnSize;
    // A column width the user has just set (UpdateColumnSize) or that sizing to the contents has
    // computed (UpdateAutoColumnSize), before it is applied: both fire OnUpdateColumnSize, which
    // may change it.
    virtual void UpdateColumnSize(int ACol, int& AWidth);
    virtual void UpdateAutoColumnSize(int ACol, int& AWidth);
    void AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY);
    void AutoSizeColumns(bool DoFixedCols, int Padding);
    void AutoSizeCol(int ACol, int Padding);
    void AutoFitColumn(int ACol, bool GrowOnly);
    void AutoSizeRows(bool DoFixedRows, int Padding);
    void AutoSizeRow(int ARow, int Padding);
    void AutoFitRow(int ARow, bool GrowOnly, int Padding);
    void SetRowHeightForLines(int ARow, int Lines, int Padding);
    // The most text lines a visible cell of the row holds with Multilinecells; 1 without.
    int MaxLinesInRow(int ARow);
    void AutoFitColumns(bool DoFixedCells);
    void SizeToCols();
    void SizeToRows();
    void SizeToCells();
    void AutoNumberCol(int ACol);
    void AutoNumberRow(int ARow);
    int LimitColWidth(int Value) const { return LimitSize(Value, MinColWidth, MaxColWidth); }
    int LimitRowHeight(int Value) const { return LimitSize(Value, MinRowHeight, MaxRowHeight); }

private:
    static int LimitSize(int Value, int Min, int Max);
    // The room a cell's graphic takes beside and above its text.
    TPoint MeasureGraphic(int ACol, int ARow);
    int TextMargin(bool Across) const;

public:

    // =========================================================================================
    // Grid core: typed cell access (KivGridTyped.cpp, KivGridCellProps.cpp)
    // =========================================================================================
    int Ints(int c, int r);
    void SetInts(int c, int r, int Value);
    int AllInts(int c, int r);
    void SetAllInts(int c, int r, int Value);
    double Floats(int c, int r);
    void SetFloats(int c, int r, double Value);
    double AllFloats(int c, int r);
    void SetAllFloats(int c, int r, double Value);
    String AllCells(int c, int r);
    void SetAllCells(int c, int r, const String& Value);
    String AllGridCells(int c, int r);
    void SetAllGridCells(int c, int r, const String& Value);
    WideString AllWideCells(int c, int r) { return AllCells(c, r); }
    void SetAllWideCells(int c, int r, const WideString& Value) { SetAllCells(c, r, Value); }
    TObject* AllObjects(int c, int r);
    void SetAllObjects(int c, int r, TObject* Value);
    String UnSortedCells(int c, int r);
    void SetUnSortedCells(int c, int r, const String& Value);
    String StrippedCells(int c, int r);
    int LinesInCell(int c, int r);
    String ControlValues(int c, int r, const String& ID);
    void SetControlValues(int c, int r, const String& ID, const String& Value);
    int SortedRowIndex(int ARow) const;
    int UnSortedRowIndex(int ARow) const;
    virtual String GetFloatFormat(int ACol, int ARow);
    String FloatFormat() const { return FFloatFormat; }
    void SetFloatFormat(const String& Value) { FFloatFormat = Value; }
    String CurrentCell();
    void SetCurrentCell(const String& Value);
    int AllColWidths(int c) const;
    void SetAllColWidths(int c, int Value);
    int PrintColWidth(int c) const;
    int PrintColOffset(int c) const;
    void Zoom(int x);
    int ZoomFactor() const { return FZoomFactor; }
    TStringList* ColumnHeaders() const { return FColumnHeaders.get(); }
    void SetColumnHeaders(TStrings* Value);
    TStringList* RowHeaders() const { return FRowHeaders.get(); }
    void SetRowHeaders(TStrings* Value);
    void ShowColumnHeaders();
    void ClearColumnHeaders();
    void ShowRowHeaders();
    void ClearRowHeaders();

    TColor Colors(int c, int r) const;
    void SetColors(int c, int r, TColor Value);
    TColor ColorsTo(int c, int r) const;
    void SetColorsTo(int c, int r, TColor Value);
    TCellGradientDirection Gradients(int c, int r) const;
    void SetGradients(int c, int r, TCellGradientDirection Value);
    TColor FontColors(int c, int r) const;
    void SetFontColors(int c, int r, TColor Value);
    TFontStyles FontStyles(int c, int r) const;
    void SetFontStyles(int c, int r, TFontStyles Value);
    int FontSizes(int c, int r) const;
    void SetFontSizes(int c, int r, int Value);
    String FontNames(int c, int r) const;
    void SetFontNames(int c, int r, const String& Value);
    TFont* Fonts(int c, int r);
    void SetFonts(int c, int r, TFont* Value);
    TAlignment Alignments(int c, int r) const;
    void SetAlignments(int c, int r, TAlignment Value);
    bool ReadOnly(int c, int r) const;
    void SetReadOnly(int c, int r, bool Value);
    bool WordWraps(int c, int r);
    void SetWordWraps(int c, int r, bool Value);
    TControl* CellControls(int c, int r) const;
    void SetCellControls(int c, int r, TControl* AControl);
    void SetRowColor(int r, TColor Value);
    void SetRowColorTo(int r, TColor Value);
    void SetRowFontColor(int r, TColor Value);

    // =========================================================================================
    // Grid core: cell graphics (KivGridGraphics.cpp)
    // =========================================================================================
    virtual TCellGraphic* GetCellGraphic(int ACol, int ARow);
    virtual TCellType GetCellType(int ACol, int ARow);
    bool HasCellType(int ACol, int ARow, TCellTypes Types);
    TCellGraphic* CreateCellGraphic(int ACol, int ARow);
    bool RemoveCellGraphic(int ACol, int ARow);
    bool RemoveCellGraphicOfType(int ACol, int ARow, TCellType Kind);
    bool IsControlCell(int ACol, int ARow);
    bool IsDataGraphicCell(int ACol, int ARow);
    TIntList* GetCellImages(int ACol, int ARow);
    int GetCellImageKey(int ACol, int ARow);

    // =========================================================================================
    // Grid core: save range, hit tests, footer (KivGridSaveRange.cpp)
    // =========================================================================================
    bool SaveFixedCells = true;
    bool SaveFixedRows = false;
    bool SaveFixedCols = false;
    bool SaveHiddenCells = false;
    int SaveStartCol() const;
    int SaveEndCol() const;
    int SaveColCount() const;
    int SaveStartRow() const;
    int SaveEndRow() const;
    int SaveRowCount() const;
    void ScreenToCell(TPoint P, int& ACol, int& ARow);
    bool IsOnSizingBorder(int X, int Y);
    virtual void CalcFooter(int ACol);
    virtual void CalcFooterValues(int ACol);
    void UpdateFooter();
    void LastRowChanged() override;
    TCalcFooterEvent OnFooterCalc;

    // =========================================================================================
    // Grid core: selection, listener, notifiers, snapshot (KivGridSelection.cpp)
    // =========================================================================================
    TGridRect Selection() const { return TBaseGrid::Selection(); }
    void SetSelection(const TGridRect& Value);
    void RegisterSelListener(std::shared_ptr<ITKivStringGridSelect> AListener);
    void UnRegisterSelListener(std::shared_ptr<ITKivStringGridSelect> AListener);
    ITKivStringGridSelect* SelListener() const { return FSelListener.get(); }
    void RegisterNotifier(TGridChangeNotifier* ANotifier);
    void UnRegisterNotifier(TGridChangeNotifier* ANotifier);
    int NotifierCount() const { return int(FNotifierList.size()); }
    // A borderless, never-activating, translucent form showing the cells of ARect; the grid owns
    // it; it is not shown.
    TForm* SelectionToForm(TGridRect ARect);
    bool ActiveCellShow() const { return FActiveCellShow; }
    void SetActiveCellShow(bool Value) { FActiveCellShow = Value; }

    // =========================================================================================
    // Grid core: nodes and expand cells (KivGridNodes.cpp)
    // =========================================================================================
    void AddNode(int ARow, int Span);
    void AddSummaryRow(int ARow);
    void RemoveNode(int ARow);
    void RemoveAllNodes();
    bool IsNode(int ARow);
    bool IsSummary(int ARow);
    bool GetNodeState(int ARow);
    void SetNodeState(int ARow, bool Value);
    int GetNodeLevel(int ARow);
    int GetNodeSpan(int ARow);
    void SetNodeSpan(int ARow, int Span);
    void UpdateNodeSpan(int ARow, int Delta);
    int GetSubNodeCount(int ARow);
    void UpdateSubNodeCount(int ARow, int Delta);
    int GetNodeSpanType(int ARow);
    int GetParentRow(int ARow);
    void ExpandNode(int ARow);
    void ContractNode(int ARow);
    void ExpandAll();
    void ContractAll();
    void InsertChildRow(int ARow, int InsertAt);
    void RemoveChildRow(int ARow);
    void InsertNormalRow(int ARow);
    void RemoveNormalRow(int ARow);
    bool IsOnNodeGlyph(int ARow, int X);
    bool HasNodes() override { return FNumNodes > 0; }
    int GetNodeIndent(int ARow) override;
    int NumNodes() const { return FNumNodes; }
    void AddExpand(int ACol, int ARow, int ExpandedHeight);
    void RemoveExpand(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctExpand); }
    bool HasExpand(int ACol, int ARow) { return HasCellType(ACol, ARow, TCellTypes{ctExpand}); }
    bool ToggleExpand(int ACol, int ARow);
    bool GetExpandState(int ACol, int ARow);
    int GetExpandHeight(int ACol, int ARow, bool Expanded);
    TRect GetExpandGlyphRect(int ACol, int ARow);
    void GetDisplText(int ACol, int ARow, String& Value) override;

    // =========================================================================================
    // Grid core: clearing, trimming, colouring, merging ranges (KivGridRanges.cpp)
    // =========================================================================================
    virtual void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2);
    void ClearRows(int RowIndex, int RCount);
    void ClearCols(int ColIndex, int CCount);
    void ClearNormalRows(int RowIndex, int RCount);
    void ClearNormalCols(int ColIndex, int CCount);
    void ClearNormalCells();
    void ClearSelection();
    void Clear();
    void ClearAll();
    virtual void TrimRect(int ACol1, int ARow1, int ACol2, int ARow2);
    void TrimColumn(int ACol) { TrimRect(ACol, 0, ACol, RowCount() - 1); }
    void TrimRow(int ARow) { TrimRect(0, ARow, ColCount() - 1, ARow); }
    void TrimAll() { TrimRect(0, 0, ColCount() - 1, RowCount() - 1); }
    void ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor);
    void MergeColumnCells(int ColIndex, bool MainMerge);
    void MergeRowCells(int RowIndex, bool MainMerge);
    void MergeCols(int ColIndex1, int ColIndex2, const String& Separator);
    void SplitColumnCells(int ColIndex);
    void SplitRowCells(int RowIndex);
    void SplitAllCells();
    virtual TGridRect GetUsedCells();
    TGridRect UsedCells() { return GetUsedCells(); }
    bool IsCell(const String& SubStr, int& ACol, int& ARow);
    bool IsWideCell(int ACol, int ARow);
    TStringList* DistinctValues(int ACol, bool CaseSensitive);
    bool ClearTextOnly = false;
    bool NilObjects = false;
    bool BlockCellChange = false;

    // =========================================================================================
    // Grid core: binary grid stream (KivGridBinStream.cpp, KivGridBinStreamRead.cpp)
    // =========================================================================================
    void SaveRectToBinStream(TGridRect Rect, TStream& Stream);
    void SaveToBinStream(TStream& Stream);
    // Writes what SaveToBinStream writes and lets go of each row's texts once the row is
    // written, for a caller that refills the grid right after: a large grid and its stream are
    // never held in full at once. Everything but the texts stays until the refill.
    void MoveToBinStream(TStream& Stream);
    void SaveToBinFile(const String& FileName);
    // Reads a whole stream before changing anything: a damaged or truncated stream raises
    // EKivGridError and leaves the grid as it was.
    void LoadAtPointFromBinStream(TPoint Point, TStream& Stream);
    void LoadFromBinStream(TStream& Stream);
    void LoadFromBinFile(const String& FileName);
    // Streams written by this program (the grid workbook's sheets) may restore the users'
    // cell objects and open file pictures; outside streams (clipboard, drag and drop) never do.
    bool BinStreamTrusted = false;
    TGridProgressEvent OnFileProgress;

    // =========================================================================================
    // Grid rendering and input: update lock (grid/render/KivGridUpdate.cpp)
    // =========================================================================================
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }
    virtual void ExportNotification(TGridExportState State, int ARow) { (void)State, (void)ARow; }
    virtual void ImportNotification(TGridImportState State, int ARow) { (void)State, (void)ARow; }
    void CellControlsUpdate(bool Force);

    // =========================================================================================
    // Grid rendering: paint pipeline, cell looks and texts, paint messages (grid/render:
    // KivGridPaint.cpp, KivGridVisual.cpp, KivGridCellText.cpp, KivGridPaintMessages.cpp)
    // =========================================================================================
    TGridLook Look() const { return FLook; }
    void SetLook(TGridLook Value);
    // Flat fixed cells: neither gradients nor 3D edges.
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    bool HideFocusRect = false;
    // With OnDrawCell or OnCustomCellDraw assigned, the default text is not drawn.
    bool NoDefaultDraw = false;
    TBackGround* BackGround() const { return FBackGround.get(); }
    TBands* Bands() const { return FBands.get(); }
    TFont* FixedFont() const { return FFixedFont.get(); }
    TColor SelectionColor = TColor(0xEACAB6);
    TColor SelectionColorTo = clNone;
    TColor SelectionMirrorColor = clNone;
    TColor SelectionMirrorColorTo = clNone;
    TColor SelectionTextColor = clBlack;
    TColor SelectionRectangleColor = clBlack;   // the frame round the selection and its resize handle
    bool SelectionColorMixer = false;
    int SelectionColorMixerFactor = 50;
    bool ShowSelection = true;
    TColor QarnGradientFrom = clWhite;
    TColor QarnGradientTo = clBtnFace;
    TColor QarnGradientMirrorFrom = clNone;
    TColor QarnGradientMirrorTo = clNone;
    TColor DisabledFontColor = TColor(0xC0C0C0);
    TColor ActiveCellColor = TColor(0x808080);
    TColor ActiveCellColorTo = clNone;
    bool UseDisabledFont = true;
    // Cell texts starting with "<" are drawn as markup; pictures come only from the grid's own
    // picture container, never from files or the network.
    bool EnableHTML = true;
    TPictureContainer* PictureContainer = nullptr;
    bool URLShow = false;
    bool URLFull = false;
    bool URLUnderlineOnHover = false;
    TColor URLColor = clBlue;
    bool XYOffsetTopLeftOnly = false;
    TNotifyEvent OnPainted;
    TCustomCellDrawEvent OnCustomCellBkgDraw;
    TCustomCellDrawEvent OnCustomCellDraw;
    TGridColorEvent OnGetCellColor;
    TCellGradientEvent OnGetCellGradient;
    TFloatFormatEvent OnGetFloatFormat;
    TScrollCellEvent OnScrollCell;
    // Fires OnScrollCell.
    virtual void ScrollCell(int ACol, int ARow, int Position, int Min, int Max);
    // The live scroll bar over the hovered cell that has one; nil until first needed.
    TScrollBar* CellScrollBar() const { return FScrollBar; }
    TGridAlignEvent OnGetAlignment;
    // The background outside the cells; the XOR sizing lines (drawn twice they vanish).
    void PaintOutsideCells();
    void DrawColSizingLine(int X);
    void DrawRowSizingLine(int Y);
    // The one-pixel frame in BorderColor round the window, for the looks that have one: one pixel
    // in from the edge, in a ring of the parent's colour, while the cells fit in the grid.
    void PaintBorder();
    bool FitCellsInGrid = true;
    // Horizontal alignment in the low byte, vertical alignment in the high byte.
    int GetCellAlignment(int ACol, int ARow);
    // The font a cell is measured with (RCol: the column whose properties apply).
    void GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState& AState, TFont* AFont, TBrush* ABrush,
                           bool Remap);
    // The cell's text as shown: numbers in the format OnGetFloatFormat chooses.
    virtual String GetFormattedCell(int ACol, int ARow);
    String DisplCells(int ACol, int ARow) { return GetFormattedCell(ACol, ARow); }
    // The pixel extent of a cell's text; VS wraps inside the cell's width, SB keeps 17 pixels free.
    TSize GetCellTextSize(int ACol, int ARow, bool VS, bool SB);
    // Percent of Color1 mixed into Color2.
    static TColor BlendColors(TColor Color1, TColor Color2, int Percent);
    // Update lock: StartUpdate counts without suspending redraw; ResetUpdate forgets every lock.
    void StartUpdate();
    void ResetUpdate();
    bool LockUpdate() const { return FUpdateCount != 0; }
    void SetLockUpdate(bool Value);
    // Scroll bars whose thumb follows the visible part of the grid (positions stay 0 to 127).
    bool ScrollProportional = false;
    void UpdateHorzScrollBar();
    void UpdateVertScrollBar();

protected:
    void Paint() override;
    void WndProc(TMessage& Message) override;
    void DrawCellBody(TCanvas* Canvas, int ACol, int ARow, TRect Rect, TGridDrawState State) override;
    void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select, bool Remap,
                             TBrush* ABrush, TColor& AColorTo, TColor& AMirrorColor, TColor& AMirrorColorTo,
                             TFont* AFont, TAlignment& HA, TVAlignment& VA, bool& WW,
                             TCellGradientDirection& GD) override;
    virtual void DrawCellText(TCanvas* Canvas, int ACol, int ARow, TRect R, TGridDrawState AState, TAlignment HA,
                              TVAlignment VA, bool WW);
    TSize MeasureCellText(int ACol, int DisplayCol, bool VS, bool SB, int ARow);
    // A rich-text cell drawn through the hidden rich edit into ARect (logical units).
    void DrawRichTextCell(int ACol, int ARow, TCanvas* Canvas, const TRect& ARect);

private:
    void WriteBinStream(TGridRect Rect, TStream& Stream, bool DropWrittenTexts);
    // Optional layers of a cell; those that take room return the width they took.
    int DrawRowIndicator(TCanvas* Canvas, int ACol, int ARow, const TRect& Rect);
    void DrawListViewHeader(TCanvas* Canvas, int ACol, int ARow, TRect Rect);
    int DrawEditorButtons(TCanvas* Canvas, int ACol, int ARow, const TRect& Rect);
    void DrawCellBackground(TCanvas* Canvas, int ACol, int ARow, const TRect& R, TGridDrawState State, bool Fixed);
    void DrawCellBackgroundGradient(TCanvas* Canvas, const TRect& R);
    void DrawSelectionFrame(TCanvas* Canvas, int ACol, int ARow, const TRect& R);
    void DrawErrorMarker(TCanvas* Canvas, int ACol, int ARow, const TCellGraphic* Graphic, TRect R);
    int DrawCellScrollBar(TCanvas* Canvas, int ACol, int ARow, const TRect& Rect);
    void TrackCellScrollBar(int ACol, int ARow);
    void CellScrollBarScroll(TScrollCode Code, int& Pos);
    void PlaceCellScrollBar();
    TScrollBar* FScrollBar = nullptr;        // owned by the grid
    TScrollBar* FPaintScrollBar = nullptr;   // owned by the grid, never shown
    int FScrollCol = -1, FScrollRow = -1;
    void DrawFixedBackground(TCanvas* Canvas, int ACol, int ARow, const TRect& R, bool Fixed);
    void DrawFixedEdges(TCanvas* Canvas, TRect& R);
    void DrawCellTreeLines(TCanvas* Canvas, int ARow, const TRect& R);
    bool IsInFixedArea(int ACol, int ARow) const;
    TGridLook FLook = glXP;
    bool FFlat = false;
    std::unique_ptr<TBackGround> FBackGround = std::make_unique<TBackGround>();
    std::unique_ptr<TBands> FBands = std::make_unique<TBands>();
    std::unique_ptr<TFont> FFixedFont = std::make_unique<TFont>();

public:
    // =========================================================================================
    // Grid rendering and input II: mouse, keyboard, Tab navigation, timer and wheel, looks and
    // colour styles, column and row moving, hints, cell controls and the focus frame (grid/render:
    // KivGridMouse*.cpp, KivGridKeys.cpp, KivGridNavigate.cpp, KivGridWheel.cpp, KivGridStyles.cpp,
    // KivGridMoving.cpp, KivGridHints.cpp, KivGridFocusFrame.cpp)
    // =========================================================================================
    // Switches read by the input code.
    bool EnableBlink = false;
    bool EnableWheel = true;
    TIntelliPan IntelliPan = ipVertical;
    bool IntelliZoom = true;
    bool EnhRowColMove = true;         // the grid shows and performs column and row moves itself
    bool FixedAsButtons = false;
    bool HintShowCells = false;
    bool HintShowLargeText = false;
    THintShowLargeTextPos HintShowLargeTextPos = hpCell;
    bool UseInternalHintClass = true;   // markup and wide hints show in the grid's hint window
    bool HintShowSizing = false;
    bool AnchorHint = false;
    bool HTMLHint = false;
    TColor HintColor = clInfoBk;
    // Links in cells open on a click only with this on, and only http, https and mailto links,
    // with the desktop's opener.
    bool URLOpenOnClick = false;

    // Mouse, keyboard and navigation events.
    TCanClickCellEvent OnCanClickCell;
    TRowColClickEvent OnClickCell;
    TRowColClickEvent OnDblClickCell;
    TRowColClickEvent OnRightClickCell;
    TColRowEvent OnFixedCellClick;
    TCheckBoxClickEvent OnCheckBoxClick;
    TCheckBoxClickEvent OnCheckBoxMouseUp;
    TColRowEvent OnRadioButtonClick;
    TRadioClickEvent OnRadioClick;
    TRadioClickEvent OnRadioMouseUp;
    TNodeAllowEvent OnBeforeExpandNode;
    TNodeAllowEvent OnBeforeContractNode;
    TAnchorClickEvent OnAnchorClick;
    TAnchorEvent OnAnchorEnter;
    TAnchorEvent OnAnchorExit;
    TAnchorHintEvent OnAnchorHint;
    TChangingEvent OnRowChanging;
    TChangingEvent OnColChanging;
    TSizingEvent OnColumnSizing;
    TSizingEvent OnRowSizing;
    TIndexEvent OnEndColumnSize;
    TIndexEvent OnEndRowSize;
    TAllowEvent OnCanSort;
    TIndexEvent OnClickSort;
    TSelectionChangedEvent OnSelectionChanged;
    TSelectionResizeEvent OnSelectionResize;
    TSelectionResizeEvent OnSelectionResized;
    TColRowEvent OnEditCellDone;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TGridClipboardEvent OnClipboardCut;
    TGridClipboardEvent OnClipboardCopy;
    TGridClipboardEvent OnClipboardPaste;
    TIndexEvent OnAutoInsertRow;
    TIndexEvent OnAutoDeleteRow;
    TAllowEvent OnCanDeleteRow;
    TAllowEvent OnColumnMove;      // asked on every move of a column drag; false ends it
    TAllowEvent OnColumnMoving;    // asked for the drop target; false shows the no-drop cursor
    TAllowEvent OnRowMove;
    TAllowEvent OnRowMoving;
    TEllipsClickEvent OnEllipsClick;

    // Virtual hooks that fire the events of the same names.
    virtual void CheckBoxClick(int ACol, int ARow, bool State);
    virtual void ClickSort(int ACol);
    virtual void SelectionChanged(int ALeft, int ATop, int ARight, int ABottom);
    virtual void MouseWheelHook(int RowDelta, bool& DoEvents) { (void)RowDelta, (void)DoEvents; }
    virtual void F2KeyHook() {}
    virtual void SelectAllHook(TGridRect& R) { (void)R; }
    virtual void GotoFirstDataRow();
    virtual String EllipsClick(const String& EditText);
    // Opens a link of a cell with the desktop's opener; only http, https and mailto links.
    virtual bool OpenLink(const String& URL);
    static bool IsOpenableLink(const String& URL);

    void RadioGroupClick(int ACol, int ARow, int X, int Y);
    void Select() { SelectCell(Col(), Row()); }

    // Tab navigation over the cells that may be entered.
    bool CanNavigateToCell(int ACol, int ARow);
    int FirstNavigableCol(int ARow);
    int LastNavigableCol(int ARow);
    bool NavigateOnEditKey(bool Backward);
    bool IsLastDataRow();
    void AutoAppendRow();
    void SimulateCellClick(int ACol, int ARow);

    // Looks and colour styles.
    static String LookToString(TGridLook Look);
    static String LookDisplayName(TGridLook Look);
    virtual void SetStyle(TKivGridStyle AStyle);
    void SetComponentStyle(TQarnStyle AStyle);
    TQarnStyle ComponentStyle() const { return FComponentStyle; }
    void PropagateEditorStyle(TQarnStyle AStyle);
    void SetColorTones(const TColorTones& ATones);
    void FollowOfficeTheme();
    // The colours the tones give the in-place editors and dropdown editors made so far.
    void ApplyTonesToEditors(const TColorTones& ATones);
    void SetTheme(TXPColorScheme Scheme);
    TColor QarnGradientHoverFrom = clNone, QarnGradientHoverTo = clNone, QarnGradientHoverMirrorFrom = clNone,
           QarnGradientHoverMirrorTo = clNone, QarnGradientHoverBorder = clNone;
    TColor QarnGradientDownFrom = clNone, QarnGradientDownTo = clNone, QarnGradientDownMirrorFrom = clNone,
           QarnGradientDownMirrorTo = clNone, QarnGradientDownBorder = clNone;
    TColor GridBorderColor = TColor(0xB99D7F);
    TColor SearchFooterColor = clBtnFace, SearchFooterColorTo = clNone;
    TColor SortHeaderColor = clNone, SortHeaderColorTo = clNone, SortHeaderMirrorColor = clNone,
           SortHeaderMirrorColorTo = clNone;
    const TColorTones& ColorTones() const { return FColorTones; }

    // Column and row moving: the header image, the picture of the moved cells, the arrows at the
    // drop place, and the grid's moves.
    TCustomControl* MoveButton() const { return FMoveButton; }
    TForm* MoveForm() const { return FMoveForm; }
    static constexpr int MoveArrowSize = 11;
    void ShowMoveArrow(TArrowDirection Direction, TPoint ScreenPos);
    void HideMoveArrow(TArrowDirection Direction);
    void HideMoveArrows();

    // Hints: the text, place and window of the hint for the cell under HintInfo's cursor, as the
    // application asks for it before a hint shows (CM_HINTSHOW). CanShow is left as it comes.
    void CellHint(String& HintStr, bool& CanShow, THintInfo& HintInfo);
    TCustomControl* HintWindow() const { return FScrollHintWnd; }
    bool SizingHintShowing() const { return FScrollHintShow; }

    // The translucent ring round the edited cell.
    void ShowFocusWindow(const TRect& ARect);
    void MoveFocusWindow();
    void HideFocusWindow();
    TCustomControl* FocusWindow() const { return FFocusWindow; }

    // State the tests and the editing code read.
    TMouseSelectMode MouseSelectMode() const { return FMouseSelectMode; }
    String IncrementalSearchText() const { return FSearchInc; }
    bool WheelPanning() const { return FWheelPan; }
    bool BlinkPhase() const { return FGridBlink; }
    int TimerTicks() const { return FTimerTicks; }
    static constexpr UINT_PTR GridTimerID = 111;
    static constexpr UINT_PTR PanTimerID = 999;
    static UINT GridEditDoneMessage();

protected:
    void DispatchMessage(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    void TopLeftChanged() override;
    // Runs before the host's dispatch; true when the message is done.
    bool InputWndProc(TMessage& Message);

    // Message handlers.
    void WMLButtonDown(TMessage& Message);
    void WMLButtonUp(TMessage& Message);
    void WMLButtonDblClk(TMessage& Message);
    void WMRButtonDown(TMessage& Message);
    void WMRButtonUp(TMessage& Message);
    void WMKeyDown(TMessage& Message);
    void WMChar(TMessage& Message);
    void WMTimer(TMessage& Message);
    void CMMouseLeave(TMessage& Message);

private:
    static TShiftState KeyboardShift(bool OneOnly);
    void Inherited(TMessage& Message) { TBaseGrid::DispatchMessage(Message); }
    // Press helpers.
    bool PressOnResizeHandle(int X, int Y);
    void StartResizeDrag();
    bool PressZones(int ACol, int ARow, int X, int Y, const TRect& R, TShiftState Shift);
    bool PressOnAnchor(int ACol, int ARow, int X, int Y, const TRect& R);
    bool PressOnCheckBox(int ACol, int ARow, int X, int Y, TShiftState Shift);
    bool PressFixedSelection(int ACol, int ARow, TShiftState Shift, const TGridRect& S0);
    // Index: the markup link's number in the cell (from 1), 0 for a plain link.
    bool AnchorAt(int ACol, int ARow, int X, int Y, String& Anchor, String& Title, int* Index = nullptr);
    // With URLUnderlineOnHover only the link under the mouse is underlined: its cell and number.
    void TrackHoverAnchor(int ACol, int ARow, int Index);
    void HeaderSort(int ACol, int ARow, int X, int Y);
    void EndFixedSizing(int X, int Y);
    void EndMove(int ACol, int ARow);
    void EndResizeDrag();
    void UpdateZoneMode(int X, int Y, int ACol, int ARow);
    void UpdateFixedSizingMove(int X, int Y, int ACol, int ARow);
    void MoveFeedback(int X, int Y);
    void ShowSizingHint(int X, int Y);
    void FireSizingEvents(int X, int Y);
    int FixedColumnEdge(int X, int& Index) const;
    int FixedRowEdge(int Y, int& Index) const;
    // Keyboard helpers.
    bool HomeEndKey(WORD Key, TShiftState Shift);
    bool SpaceOrEnterOnControlCell(WORD Key);
    void ClipboardKey(int Which);
    void InsertRowKey();
    void DeleteRowKey();
    void SelectAllKey();
    void UpdateDisjunctLists(WORD Key, TShiftState Shift);
    void ScrollOnlyKey(WORD Key);
    bool SkipFixedCellsKey(WORD Key);
    // Wheel and timer helpers.
    void WheelStep(TMessage& Message);
    void HousekeepingTick();
    void StartPanning(TMessage& Message);
    void PanTick();
    void StopPanning();
    void EnsureGridTimer();
    int NavigateStep(bool Backward, int& c, int& r);
    void ApplyStyleTable(TKivGridStyle AStyle);

    int Colclicked = -1, Rowclicked = -1, Colclickedsize = 0, Rowclickedsize = 0;
    bool ColSized = false, Rowsized = false;   // the user is sizing a column or row with the mouse
    TPoint FHotFixedCell{-1, -1};               // the list-view look's header cell under the pointer
    void TrackHotFixedCell(int ACol, int ARow);
    int Clickposx = 0, Clickposy = 0, Clickposdx = 0, Clickposdy = 0;
    int Movecell = -1, MoveOfsX = 0, MoveOfsY = 0, FMoveTargetCol = -1, FMoveTargetRow = -1;
    bool FDoOnClick = false, FMouseDownMove = false, FMouseKeepDown = false, FSelectionClick = false;
    TPoint FPushedCellButton{-1, -1};
    bool FFixedCellPushed = false;
    TRect FPushedFixedCell;
    TMouseSelectMode FMouseSelectMode = msNormal;
    int FMouseSelectStart = -1;
    bool FMouseDownDisjunct = false, FDeselectState = false;
    bool FSizeFixed = false, FSizeFixedR = false, FFixedColSizing = false, FFixedRowSizing = false;
    int FSizingFixedCol = -1, FSizingFixedRow = -1, FSizingFixedPos = 0, FSizingFixedRowPos = 0;
    TGridRect FDropSelection;
    bool FMouseResize = false, FEditDisable = false;
    std::vector<std::vector<String>> FResizeBlock;   // the block a resize-handle drag repeats
    bool FDblClk = false, FEditStart = false, ColMoveFlg = false, ColSizeFlg = false;
    int FOldTopRow = 0, FOldKeepLeftCol = 0;
    TPoint FHoverButton{-1, -1};
    TPoint FLastHintPos{-1, -1};
    // Window messages of hints and the pointer's shape.
    void CMHintShow(TMessage& Message);
    void WMSetCursor(TMessage& Message);
    bool FCellSelectorMode = false;   // the pointer is over the cell-selector area
    String FAnchor, FLastAnchorHint;
    TPoint FHoverAnchorCell{-1, -1};
    int FHoverAnchorIndex = -1;
    TCursor FOldCursor = crDefault;
    bool FScrollHintShow = false;
    TCustomControl* FScrollHintWnd = nullptr;
    TCustomControl* FMoveButton = nullptr;
    TForm* FMoveForm = nullptr;   // owned by the grid; lives from the first move step to the release
    void MoveArrows(bool Cols, int ACol, int ARow);
    TCustomControl* FFocusWindow = nullptr;
    TGridRect FMoveSelection;
    TPoint FLastKeyCell{-1, -1};
    int FLastTabCol = -1, FLastTabRow = -1, FNavigateDepth = 0;
    bool FGridTimerOn = false;
    int FTimerTicks = 0;
    bool FGridBlink = false;
    bool FWheelPan = false;
    TPoint FWheelPanPos;
    TCursor FPrevCursor = crDefault;
    TQarnStyle FComponentStyle = tsWindowsXP;
    TOfficeTheme FOfficeTheme = otUnknown;
    TColorTones FColorTones;
    bool FSyncedMove = false;   // this grid is being moved by its synchronised grid

    // --- integ: fixed-cell hover, dropdown button and menu, header filter button (grid/render/KivGridHeaderButtons.cpp) ---
public:
    THoverFixedCells HoverFixedCells() const { return FHoverFixedCells; }
    void SetHoverFixedCells(THoverFixedCells Value);
    // The menu a fixed cell's dropdown button pops up; the grid does not own it.
    TPopupMenu* FixedDropDownMenu() const { return FFixedDropDownMenu; }
    void SetFixedDropDownMenu(TPopupMenu* Value);
    TFixedDropDownClickEvent OnFixedDropDownClick;
    TCanShowFixedDropDownEvent OnCanShowFixedDropDown;
    bool HoverAppliesToFixedCell(int ACol, int ARow) const;
    void ResetFixedCellHighlight();
    TPoint HoveredFixedCell() const { return TPoint(FHoverFixedX, FHoverFixedY); }
    // Paints the hover or pressed look of a fixed cell with its dropdown button (narrowing Rect
    // by the button) and the filter button of the filter row; returns the room the text leaves
    // for the filter button.
    int DrawHeaderButtons(TCanvas* Canvas, int ACol, int ARow, TRect& Rect, bool Fixed);

private:
    bool FixedDropDownShown(int ACol, int ARow);
    void ForgetFixedDropDownMenu(TComponent* AComponent);
    void TrackHoverFixedCell(int ACol, int ARow);
    void LeaveHoverFixedCell();
    bool FixedDropDownPress(int ACol, int ARow, int X, int Y);
    void FilterButtonRelease(int ACol, int ARow, int X, int Y);
    bool InHeaderButtonZone(int ACol, int ARow, int X);
    THoverFixedCells FHoverFixedCells = hfNone;
    TPopupMenu* FFixedDropDownMenu = nullptr;
    int FHoverFixedX = -1, FHoverFixedY = -1;
    bool FNoMouseLeave = false, FDropDownDown = false, FFixedDropDownOpen = false;
    // --- integ: end ---

public:
    // =========================================================================================
    // Grid rendering: settings objects, cell graphics and glyphs, borders, hooks, stretching
    // (grid/render: KivGridSettings.cpp, KivGridCellGraphic.cpp, KivGridGlyphs.cpp,
    // KivGridBorders.cpp, KivGridHooks.cpp, KivGridStretch.cpp)
    // =========================================================================================
    TGridProgressAppearance* ProgressAppearance() const { return FProgressAppearance.get(); }
    void SetProgressAppearance(TGridProgressAppearance* Value) { FProgressAppearance->Assign(Value); }
    TSizeWhileTyping* SizeWhileTyping() const { return FSizeWhileTyping.get(); }
    TColumnSize* ColumnSize() const { return FColumnSize.get(); }
    THTMLSettings* HTMLSettings() const { return FHTMLSettings.get(); }
    TDragScrollOptions* DragScrollOptions() const { return FDragScrollOptions.get(); }
    TDragDropSettings* DragDropSettings() const { return FDragDropSettings.get(); }
    TBalloonSettings* BalloonSettings() const { return Balloon(); }
    // The fixed cells' gradient colours the painters read (the control look keeps them in step).
    void SetQarnGradientFrom(TColor Value);
    void SetQarnGradientTo(TColor Value);
    void SetQarnGradientMirrorFrom(TColor Value);
    void SetQarnGradientMirrorTo(TColor Value);

    // Cell graphics: the object of a cell with its size, alignments and whether the text shows.
    TCellGraphic* GetCellGraphicLayout(int ACol, int ARow, int& Width, int& Height, bool& DrawText,
                                       TCellHAlign& HAlign, TCellVAlign& VAlign);
    // A percentage clamped to 0 ... 100.
    static double Limit(double Value) { return Value < 0 ? 0 : Value > 100 ? 100 : Value; }
    // Check boxes and radios in the control look's style (TriState decides with IsTriState).
    void DrawCheckGlyph(TCanvas* Canvas, TRect R, bool Checked, bool Enabled, bool Mixed,
                        KivGridLook::TControlStyle Style, bool IsTriState = false,
                        TCheckBoxState TriState = cbUnchecked);
    void DrawRadioGlyph(TCanvas* Canvas, TRect R, int Count, int Index, bool Horizontal, bool Disabled,
                        TStrings* Items, bool Selected, int ACol, int ARow, KivGridLook::TControlStyle Style,
                        int Scale = 1, bool Upward = false);
    // The hovered button cell (display column, row); (-1, -1) when none.
    TPoint HoverButtonCell{-1, -1};
    TColorTones* ButtonTones = nullptr;   // not owned; none: the default tones

    // Per-cell borders: a pen of each side after the border event.
    std::function<void(TObject* Sender, int ARow, int ACol, TPen* LeftPen, TPen* TopPen, TPen* RightPen,
                       TPen* BottomPen)>
        OnGetCellBorderProp;

    // Notifications, hooks and the design-time box.
    bool DesignColumnNumbers = false;
    bool SaveVirtCells = false;
    bool SaveWithHTML = true;
    bool SaveWithRTF = false;
    std::function<void(TObject* Sender, int ACol, int ARow, String& ATitle, String& AText, TBalloonIcon& AIcon)>
        OnCellBalloon;
    std::function<void(TObject* Sender, int ACol, int ARow, TGridFixedCellEditor& AEditor, TStrings* Values)>
        OnFixedEdit;
    TNotifyEvent OnFilterDone;
    std::function<void(TObject* Sender, int ACol, int ARow, String& Value)> OnLoadCell;
    std::function<void(TObject* Sender, int ACol, int ARow, String& Value)> OnSaveCell;
    virtual void FixedEdit(int ACol, int ARow, TGridFixedCellEditor& AEditor, TStrings* Values);
    virtual void EditTextHook(String& Text) { (void)Text; }
    virtual void InsertRowAt(int ARow);
    virtual void AutoDeleteRow(int ARow);
    virtual void FilterDone();
    virtual String GetCellValue(int ACol, int ARow);
    virtual void LoadCell(int ACol, int ARow, String Value);
    virtual String SaveCell(int ACol, int ARow);
    // The text a balloon shows for a cell and its title (cut to the tool tip's limits).
    void BalloonTextFor(int ACol, int ARow, String& Title, String& Text, TBalloonIcon& Icon);
    // The last cell a balloon was asked for.
    TPoint LastBalloonCell() const { return FLastBalloonCell; }
    // WM_NOTIFY from the balloon tool tip: the text request is answered, show and pop ignored.
    bool BalloonNotify(TMessage& Message);
    virtual void DrawDesignHelper();
    // 1 "Allow edit", 2 "Column numbers", 3 the look line, 4 close; 255 elsewhere.
    int DesignHelperHitTest(int X, int Y);
    virtual void DesignHelperClick(int X, int Y);
    bool IsDesigning() const { return ComponentState().Contains(csDesigning); }

    // Column stretching: -1 the last column; a column beyond the count raises.
    void StretchColumn(int ACol);
    void StretchRightColumn() { StretchColumn(ColCount() - 1); }
    // Scroll hints beside the pointer while a scroll bar's thumb is dragged.
    TScrollHintType ScrollHints = shNone;
    bool ScrollSynch = false;
    std::function<void(TObject* Sender, int ARow, String& HintStr)> OnScrollHint;
    // The text shown at a thumb position (0 ... 127); empty when no hint is shown.
    String ScrollHintText(int Bar, int Pos);
    THintWindow* ScrollHintWindow() const { return FThumbHintWnd; }
    bool ScrollHintShowing() const { return FThumbHintShow; }
    // Handles WM_HSCROLL / WM_VSCROLL hints and live tracking before the host grid scrolls.
    void ScrollMessageHints(TMessage& Message);

protected:
    void DrawCellGraphic(TCanvas* Canvas, int ACol, int ARow, TRect& Rect, TCellGraphic* Graphic,
                         TGridDrawState State, TAlignment HA, TVAlignment VA, int GW, int GH, int TextWidth);
    void DrawCellBorders(TCanvas* Canvas, int ACol, int ARow, TRect Rect);
    void DrawNodeGlyph(TCanvas* Canvas, int ARow, TRect Rect, TCellGraphic* Graphic, TGridDrawState State);
    void DrawCellButton(TCanvas* Canvas, int ACol, int ARow, TRect Rect, TCellGraphic* Graphic, int GW, int GH);
    void ColWidthsChanged() override;
    void RowHeightsChanged() override;

private:
    std::unique_ptr<TGridProgressAppearance> MakeProgressAppearance();
    std::unique_ptr<TGridProgressAppearance> FProgressAppearance = MakeProgressAppearance();
    std::unique_ptr<TSizeWhileTyping> FSizeWhileTyping = std::make_unique<TSizeWhileTyping>();
    std::unique_ptr<TColumnSize> FColumnSize = std::make_unique<TColumnSize>(this);
    std::unique_ptr<THTMLSettings> FHTMLSettings = std::make_unique<THTMLSettings>();
    std::unique_ptr<TDragScrollOptions> FDragScrollOptions = std::make_unique<TDragScrollOptions>();
    std::unique_ptr<TDragDropSettings> FDragDropSettings = std::make_unique<TDragDropSettings>(this);
    bool FIsColChanging = false;
    bool FColchgFlg = false;
    TPoint FLastBalloonCell{-1, -1};
    int FDesignHelperEntry = 255;
    THintWindow* FThumbHintWnd = nullptr;   // the scroll thumb's hint
    bool FThumbHintShow = false;
    bool FMeasureText = false;   // the text painter reports the width it drew
    int FDrawnTextWidth = 0;

public:

    // =========================================================================================
    // Grid in-place editing (grid/edit: KivGridEditing.cpp the life cycle, KivGridEditorStore.cpp
    // the write-back and edit-done, KivGridEditorValidate.cpp validation, KivGridEditorKinds.cpp
    // the editor each TEditorType opens, KivGridEditorInplace.cpp the default edit, the other
    // KivGridEditor*.cpp the editor controls). Editing hooks of the grid live in this block only.
    // =========================================================================================
    // Life cycle.
    void ShowInplaceEdit();
    void ShowCellEdit();
    // The host grid's question whether its inplace edit may show; opens the special editors.
    virtual bool CanShowInplaceEdit();
    void HideInplaceEdit();
    void HideCellEdit();
    // ACol a display column: the special editor's value into the cell, the editor closed.
    void StoreEditorValue(int ACol, int ARow);
    // ACol a real column.
    virtual void WriteEditText(int ACol, int ARow, const String& Text);
    void PostEditDone(int ACol, int ARow);
    void DoneInplaceEdit(WORD Key, TShiftState Shift);
    // ACol a display column of a base cell.
    void ShowCellEditorControl(int ACol, int ARow);
    bool IsFixed(int ACol, int ARow) override;
    bool IsEditable(int ACol, int ARow);
    bool CanEditBaseCell(int ACol, int ARow);
    bool IsPasswordCell(int ACol, int ARow);
    // The text as a password cell shows it (ACol a real column): every character PasswordChar.
    String MaskedForDisplay(int ACol, int ARow, const String& Text);
    bool IsFixedCell(int ACol, int ARow) {
        bool F = false;
        IsFixedCell(ACol, ARow, F);
        return F;
    }
    bool GetCellEditable(int ACol, int ARow) {
        bool E = true;
        GetCellEditable(ACol, ARow, E);
        return E;
    }
    bool EditActive() const { return FEditActive; }
    TEditorType CurrentEditor() const { return EditControl; }
    // The character typed into the grid that started the edit (0: none); Start posts it to an
    // editor that has the focus, as its first keystroke.
    Char StartEditChar() const { return FStartEditChar; }
    void SetStartEditChar(Char Value) { FStartEditChar = Value; }
    void PostStartEditChar(TWinControl* Editor);
    // Event-firing hooks of the editing machinery.
    virtual void GetEditorProp(int ACol, int ARow, TEditLink* AEditLink);
    virtual void CellChanging(int ACol, int ARow, bool& Allow);
    virtual bool CanShowFixedDropDown(int ACol);
    virtual void StartBlockFocus();
    virtual void EndBlockFocus();
    void RepaintGrid() { Invalidate(); }
    // The grid's own key handling, for editors that hand a key back.
    void GridKeyDown(WORD& Key, TShiftState Shift) { KeyDown(Key, Shift); }
    void GridKeyPress(Char& Key) { KeyPress(Key); }
    // The current base cell's text through the edit-text write (the path typed text takes).
    virtual void SetCurrentCellText(const String& Text);
    // The cell's colours, font and alignment as it is painted.
    void CellVisualProperties(int ACol, int ARow, TBrush* ABrush, TFont* AFont, TAlignment& HA);
    String EditMaskOf(int ACol, int ARow) { return GetEditMask(ACol, ARow); }
    void DisableEditing() { SetOptions(Options() - TGridOptions{goEditing}); }

    // Validation.
    virtual bool ValidateCell(const String& NewValue);
    virtual bool ValidateCellWide(const WideString& NewValue);
    bool EditorWantsTab();
    virtual void UpdateFooterColumn(int ACol);
    virtual void UpdateFooterAll();
    virtual void CellsChanged(const TRect& R);
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    bool GridModified() const { return FGridModified; }
    String InvalidEntryTitle;
    String InvalidEntryText;
    TInvalidEntryIcon InvalidEntryIcon = ieWarning;
    bool AlwaysValidate = false;
    // The window the last refusal's balloon tip was shown for (nullptr: none shown).
    HWND LastBalloonWindow() const { return FBalloonFor; }
    void HideEntryBalloon() {
        if (FBalloonFor) ShowBalloonOn(nullptr);
    }

    // The editor objects (created on first use, owned and parented by the grid).
    TKivInplaceEdit* NormalEdit() const;
    TGridSpin* SpinEdit();
    TGridEditBtn* BtnEdit();
    TGridUnitEditBtn* BtnUnitEdit();
    TGridCheckBox* EditCheck();
    TGridButton* GridButton();
    TGridDatePicker* GetDatePicker();
    TGridDateTimePicker* DateAndTimePicker();
    // The default edit's settings.
    Char PasswordChar = u'*';
    String ValidChars;
    std::bitset<256> ValidCharSet;
    bool ExcelStyleDecimalSeparator = false;
    bool Lookup = false;
    bool LookupCaseSensitive = false;
    bool LookupHistory = false;
    TStringList* LookupItems() const { return FLookupItems.get(); }

    TCellsChangedEvent OnCellsChanged;
    TNotifyEvent OnEditingDone;
    TCellValidateEvent OnCellValidate;
    TCellValidateWideEvent OnCellValidateWide;
    TGetEditorPropEvent OnGetEditorProp;
    TClickCellEvent OnGetEditorPropInt;
    TSpinClickEvent OnSpinClick;
    TFloatSpinClickEvent OnFloatSpinClick;
    TDateTimeSpinClickEvent OnDateSpinClick;
    TDateTimeSpinClickEvent OnTimeSpinClick;
    TCustomStrToDateEvent OnCustomStrToDate;
    TNotifyEvent OnStartBlockFocus;
    TNotifyEvent OnEndBlockFocus;

    // Editing state; the editor controls read and write it.
    bool EditMode = false;
    bool FEditing = false;
    bool FEditActive = false;
    bool FSpecialEditor = false;
    bool FValidating = false;
    bool FShowEditProcess = false;
    bool FLastValidation = true;
    bool FBlockFocus = false;
    bool FBlockKill = false;
    bool FNoAutoAdvance = false;
    // Set by an editor's Escape: the edit ends without writing its value into the cell.
    bool FEditCancelled = false;
    bool FStoringCancelled = false;   // while such an edit's editor is closed
    bool LButFlg = false;
    bool FSpinUpClick = false;
    bool FSpinDnClick = false;
    bool FModified = false;
    bool FGridModified = false;
    TEditorType EditControl = edNormal;
    String FEditText;
    WideString FEditWideText;
    String FNewCellText;
    TWinControl* EditCtrl = nullptr;
    int FOldCol = -1;
    int FOldCellRow = -1;   // the remembered cell's row
    String FOldCellText;
    WideString FOldCellTextWide;
    bool FOldModifiedValue = false;
    TDateTime FOriginalDateTime = 0;
    int FComboIdx = -1;
    int FOldRowSel = -1;
    // ---- editmore: the application style's colours (grid/edit/KivGridStyleColors.cpp)
    // The grid's colours from the application's visual style when one other than the plain
    // "Windows" style is in use; run when the grid is loaded and when the style changes.
    void ApplyActiveStyleColors();
    // Whether an application style other than the plain one paints fixed and selected cells.
    bool IsStyled() override;
    bool FUseVCLStyles = false;
    // ---- end editmore

protected:
    TInplaceEdit* CreateEditor() override;
    bool CanEditShow() override;
    void ShowEditorChar(Char Ch) override;
    void HideEditor() override;
    void Click() override;
    int GetEditLimit() override;

private:
    void ShowBalloonOn(HWND Window);
    void ShowFocusFrame();
    template <class T> T* MakeEditor(T*& Field);
    TGridSpin* FEditSpin = nullptr;
    TGridEditBtn* FEditBtn = nullptr;
    TGridUnitEditBtn* FUnitEditBtn = nullptr;
    TGridCheckBox* FEditCheck = nullptr;
    TGridButton* FGridButton = nullptr;
    TGridDatePicker* FEditDate = nullptr;
    TGridDateTimePicker* FEditDateTime = nullptr;
    HWND FBalloonFor = nullptr;
    HWND FBalloonTip = nullptr;
    std::unique_ptr<TStringList> FLookupItems = std::make_unique<TStringList>();
    // Forgets this grid as the one whose focus frame follows window moves when it is destroyed.
    struct TFollowedGridGuard {
        TKivStringGrid* Grid = nullptr;
        ~TFollowedGridGuard();
    } FFollowGuard{this};

public:

    // =========================================================================================
    // Grid data and exchange: column calculations (grid/exchange/KivGridCalc.cpp)
    // =========================================================================================
    // The first normal row whose tag-free text in the sort column starts with Text (ignoring
    // case); -1 when none.
    int Search(const String& Text);
    double ColumnSum(int ACol, int FromRow, int ToRow);
    double ColumnAvg(int ACol, int FromRow, int ToRow);
    double ColumnMin(int ACol, int FromRow, int ToRow);
    double ColumnMax(int ACol, int FromRow, int ToRow);
    double ColumnStdDev(int ACol, int FromRow, int ToRow);
    int ColumnDistinct(int ACol, int FromRow, int ToRow);
    // Row calculations (grid/exchange/KivGridRowCalc.cpp) over the base cells FromCol..ToCol.
    double RowSum(int ARow, int FromCol, int ToCol);
    double RowAvg(int ARow, int FromCol, int ToCol);
    double RowMin(int ARow, int FromCol, int ToCol);
    double RowMax(int ARow, int FromCol, int ToCol);
    double ColumnCustomCalc(int ACol, int FromRow, int ToRow);
    std::function<void(TObject* Sender, int ACol, int FromRow, int ToRow, double& Res)> OnColumnCalc;

    // =========================================================================================
    // Grid data and exchange: row sorting (grid/exchange/KivGridSort.cpp)
    // =========================================================================================
    // Sorts are stable: rows that compare equal keep their order. Columns are real columns (hidden
    // columns take part and move with their rows); rows are display rows.
    virtual void QSort();
    void Sort(int Column, TSortDirection Direction);
    void SortByColumn(int Col);
    virtual void QSortIndexed();
    virtual void QSortGroup();
    virtual void QSortGroupIndexed();
    void QuickSort(int Col, int Left, int Right);
    void QuickSortIndexed(int Left, int Right);
    // Puts the rows back in the order they had when sorting began.
    virtual void QUnSort();
    void InitSortXRef();
    // 1 when Row1 sorts after Row2 in ascending order, -1 before, 0 equal.
    int CompareRows(int ACol, int Row1, TSortDirection Direction, int Row2);
    bool SortLine(int Col, int ARow1, int ARow2);
    virtual void SortSwapRows(int ARow1, int ARow2);
    int Compares = 0;
    int Swaps = 0;
    TGetFormatEvent OnGetFormat;
    TCustomCompareEvent OnCustomCompare;
    TRawCompareEvent OnRawCompare;
    TRowUpdateEvent OnRowChanged;

private:
    struct TSortRun;
    int CompareTexts(TSortRun& Run, int ACol, int Row1, int Row2, TSortDirection Direction);
    std::function<int(int, int)> ColumnComparer(TSortRun& Run, int Col);
    std::function<int(int, int)> IndexComparer(TSortRun& Run);
    void SortRowRange(int Left, int Right, const std::function<int(int, int)>& Compare);
    void MoveSortRows(const std::vector<int>& From, const std::vector<int>& To);
    void SortGuarded(const std::function<void()>& Work);
    void SortGroups(bool Indexed);
    bool KeySortRows(TSortRun& Run, int Col, int Left, int Right);

public:

    // =========================================================================================
    // Grid data and exchange: filtering (grid/exchange/KivGridFilter.cpp)
    // =========================================================================================
    TFilter* Filter();
    // True when the display row passes every filter item (and OnCustomFilter).
    virtual bool MatchFilter(int ARow);
    void FilterRow(int ARow);
    // Tests the data rows and hides the failing ones as one new level. A condition that does not
    // parse (unpaired quotes or parentheses) raises EKivGridError before any row is hidden.
    void ApplyFilter();
    bool RemoveLastFilter();
    void RemoveAllFilters();
    bool FilterActive() const { return FFilterActive; }
    void SetFilterActive(bool Value);
    // Narrows the rows while the user types: one level per added character, Backspace peels one.
    void NarrowDown(const String& ACondition, int AColumn);
    int FilterLevels() const { return int(FFilterLevels.size()); }
    bool FilterNormalCellsOnly = true;
    TCustomFilterEvent OnCustomFilter;
    TGridProgressEvent OnFilterProgress;

    // The filter dropdown of a header cell (grid/exchange/KivGridFilterDrop.cpp): a button at the
    // right of each header cell of FilterDropDownRow opens the column's list (ColumnFilterList);
    // choosing an entry (or ticking entries with FilterDropDownCheck) filters on it.
    TFilterDropDown* FilterDropDown() const { return FFilterDropDown.get(); }
    void SetFilterDropDown(TFilterDropDown* Value) { FFilterDropDown->Assign(Value); }
    bool FilterDropDownCheck = false;
    bool AutoFilterUpdate = true;
    int FilterDropDownRow() const { return FFilterDropDownRow; }
    // Only rows above the data are accepted.
    void SetFilterDropDownRow(int Value);
    void SetFilterDropDownAuto(bool Value);
    // The column whose list is open; -1 when none.
    int FilterCol() const { return FFilterCol; }
    void SetFilterCol(int Value) { FFilterCol = Value; }
    // Opens the list of display column ACol under its header button; false when it has no entries.
    bool ShowFilterDropDown(int ACol);
    void HideFilterDropDown();
    // A mouse release at (X, Y) over header cell (ACol, ARow): true when it opened a list.
    bool FilterDropDownClick(int ACol, int ARow, int X, int Y);
    TDropList* DropList() const { return FDropList; }
    TDropCheckList* DropCheckList() const { return FDropCheckList; }
    virtual void FilterSelect(TObject* Sender, int ItemIndex);
    virtual void FilterCheck(TObject* Sender, int ItemIndex);
    std::function<void(TObject* Sender, int Column, int ItemIndex, const String& FriendlyName, String& FilterCondition)>
        OnFilterSelect;
    std::function<void(TObject* Sender, int Column, int ItemIndex, const String& FriendlyName, String& FilterCondition,
                       TCheckListBox* CheckList)>
        OnFilterCheck;

private:
    std::unique_ptr<TFilter> FFilter;
    bool FFilterActive = false;
    int FFilterFixedRows = 0;
    String FLastFilter;
    // Per level the filter applied, oldest first: the typed text of a narrowing level, empty for
    // the others. Each is one level of the hidden-row store.
    std::vector<String> FFilterLevels;
    struct TFilterPlan;
    const TFilterPlan* FFilterPlan = nullptr;   // the conditions read once, while ApplyFilter runs
    std::unique_ptr<TFilterDropDown> FFilterDropDown = std::make_unique<TFilterDropDown>();
    int FFilterDropDownRow = 0;
    int FFilterCol = -1;
    TDropList* FDropList = nullptr;
    TDropCheckList* FDropCheckList = nullptr;
    void EntryOf(int Index, String& FriendlyName, String& Condition);
    String FilterText(const TFilterData* Item, int ARow);
    void CheckFilterConditions();
    void PeelFilterLevel();
    void ApplyNarrowItem(const String& ACondition, int AColumn);

public:

    // =========================================================================================
    // Grid data and exchange: find and replace (grid/exchange/KivGridFind.cpp)
    // =========================================================================================
    // The next matching cell after StartCell ((-1, -1): from the start of the range), or (-1, -1).
    TPoint Find(TPoint StartCell, const String& s, TFindParameters FindParams);
    // The same over the cells' wide texts; FindNext does not continue it.
    TPoint FindWide(TPoint StartCell, const WideString& s, TFindParameters FindParams);
    TPoint FindFirst(const String& s, TFindParameters FindParams);
    TPoint FindNext();
    // Replaces OrigStr by NewStr in every matching cell (with the case rule of fnMatchCase);
    // the number of cells changed.
    int Replace(const String& OrigStr, const String& NewStr, TFindParameters FindParams);
    bool FindBusy() const { return FFindBusy; }
    TPoint SearchCell{-1, -1};
    String SearchCache;
    WideString SearchCacheWide;
    int FindCol = 0;
    int FindRow = 0;

private:
    TFindParameters FFindParams;
    bool FFindBusy = false;
    bool FFindWide = false;
    TPoint FindCell(TPoint StartCell, const String& s, TFindParameters P);
    bool MatchCellText(int X, int Y, const String& Sought, TFindParameters P);

public:

    // =========================================================================================
    // Grid data and exchange: highlighting and marking (grid/exchange/KivGridHighlight.cpp)
    // =========================================================================================
    // Occurrences wrapped in "<hi>" ... "</hi>" (highlight) or "<e>" ... "</e>" (mark). Cells
    // without the text (or the tag, when removing) are left as they are.
    static String HilightText(bool DoCase, const String& S, const String& Text);
    static String UnHilightText(const String& S);
    static String MarkText(bool DoCase, const String& S, const String& Text);
    void HilightInCell(bool DoCase, int Col, int Row, const String& HiText);
    void HilightInCol(bool DoFixed, bool DoCase, int Col, const String& HiText);
    void HilightInRow(bool DoFixed, bool DoCase, int Row, const String& HiText);
    void HilightInGrid(bool DoFixed, bool DoCase, const String& HiText);
    void UnHilightInCell(int Col, int Row);
    void UnHilightInCol(bool DoFixed, int Col);
    void UnHilightInRow(bool DoFixed, int Row);
    void UnHilightInGrid(bool DoFixed);
    void MarkInCell(bool DoCase, int Col, int Row, const String& HiText);
    void MarkInCol(bool DoFixed, bool DoCase, int Col, const String& HiText);
    void MarkInRow(bool DoFixed, bool DoCase, int Row, const String& HiText);
    void MarkInGrid(bool DoFixed, bool DoCase, const String& HiText);
    void UnMarkInCell(int Col, int Row);
    void UnMarkInCol(bool DoFixed, int Col);
    void UnMarkInRow(bool DoFixed, int Row);
    void UnMarkInGrid(bool DoFixed);

private:
    String TagCellText(int c, int r);
    void TagInRange(const String& HiText, const String& Tag, bool DoCase, int FromCol, int FromRow, int ToCol,
                    int ToRow);
    void UnTagInRange(const String& Tag, int FromCol, int FromRow, int ToCol, int ToRow);
    // Kind 0 a column, 1 a row, 2 the grid, with the ranges each operation covers.
    void TagRange(const String& Tag, int Kind, bool DoFixed, bool DoCase, int Index, const String& HiText,
                  bool Remove);

public:

    // =========================================================================================
    // Grid data and exchange: settings persistence (grid/exchange/KivGridPersist*.cpp)
    // =========================================================================================
    // Widths, order and visibility of every column as one line "n#widths#order#visibility".
    // Damaged settings (a line, a stored value or a file) raise before anything changes.
    String ColumnStatesToString();
    void StringToColumnStates(const String& Value);
    // Through ColumnSize (INI file or registry, Key and Section): nothing without both.
    void SaveColSizes();
    void LoadColSizes();
    virtual void SaveColPositions();
    virtual void LoadColPositions();
    void SaveVisualProps(const String& FileName);
    void LoadVisualProps(const String& FileName);
    void SavePrintSettings(const String& Key, const String& Section);
    void LoadPrintSettings(const String& Key, const String& Section);
    // With ColumnSize.Save: LoadColSizes, damaged stored sizes leaving the grid's own.
    void LoadSavedColSizes();

    // =========================================================================================
    // Grid core: per-cell comments and pictures (KivGridCellObjects.cpp)
    // =========================================================================================
    void AddComment(int ACol, int ARow, const String& Comment);
    void AddColorComment(int ACol, int ARow, const String& Comment, TColor AColor);
    bool IsComment(int ACol, int ARow, String& Comment);
    String GetComment(int ACol, int ARow);
    void SetComment(int ACol, int ARow, const String& Value);
    void RemoveComment(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctComment); }
    void RemoveAllComments();
    TPicture* CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int Padding,
                            TCellHAlign hal, TCellVAlign val);
    void AddPicture(int ACol, int ARow, TPicture* APicture, bool Transparent, TStretchMode StretchMode, int Padding,
                    TCellHAlign hal, TCellVAlign val);
    TPicture* GetPicture(int ACol, int ARow);
    bool HasPicture(int ACol, int ARow) { return GetPicture(ACol, ARow) != nullptr; }
    void RemovePicture(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctPicture); }
    // Rotated text: a ctRotated graphic whose angle is in degrees, negative clockwise.
    void SetRotated(int ACol, int ARow, int AAngle);
    void AddRotated(int ACol, int ARow, int AAngle, const String& s);
    bool IsRotated(int ACol, int ARow, int& aAngle);

    // =========================================================================================
    // Grid core: per-cell objects (KivGridCellObjects2.cpp: images, progress kinds, shapes,
    // ratings, scroll bars, buttons, balloons, markers; KivGridCheckBoxes.cpp: check boxes,
    // radio buttons and radio groups)
    // =========================================================================================
    // The texts of a checked and an unchecked data check box, served per cell.
    String CheckTrue = u"Y";
    String CheckFalse = u"N";
    TGetCheckEvent OnGetCheckTrue;
    TGetCheckEvent OnGetCheckFalse;
    virtual String GetCheckTrue(int ACol, int ARow);
    virtual String GetCheckFalse(int ACol, int ARow);
    // The image list of the image kinds; not owned.
    TCustomImageList* GridImages() const { return FGridImages; }
    void SetGridImages(TCustomImageList* Value);
    virtual TCustomImageList* GetGridImages(int ACol, int ARow) { return (void)ACol, (void)ARow, FGridImages; }

    TBitmap* CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign hal, TCellVAlign val);
    void AddBitmap(int ACol, int ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val);
    TBitmap* GetBitmap(int ACol, int ARow);
    bool HasBitmap(int ACol, int ARow) { return GetBitmap(ACol, ARow) != nullptr; }
    void RemoveBitmap(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctBitmap); }
    TIcon* CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val);
    void AddIcon(int ACol, int ARow, TIcon* AIcon, TCellHAlign hal, TCellVAlign val);
    void RemoveIcon(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctIcon); }
    TFilePicture* CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int Padding,
                                    TCellHAlign hal, TCellVAlign val);
    void AddFilePicture(int ACol, int ARow, TFilePicture* AFilePicture, bool Transparent, TStretchMode StretchMode,
                        int Padding, TCellHAlign hal, TCellVAlign val);
    TFilePicture* GetFilePicture(int ACol, int ARow);
    void RemoveFilePicture(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctFilePicture); }
    // The image-list kinds do nothing without GridImages.
    void AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val);
    bool GetImageIdx(int ACol, int ARow, int& idx);
    void SetImageIdx(int ACol, int ARow, int Idx);
    void RemoveImageIdx(int ACol, int ARow);
    void AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val);
    bool HasDataImage(int ACol, int ARow) { return HasCellType(ACol, ARow, TCellTypes{ctDataImage}); }
    void RemoveDataImage(int ACol, int ARow);
    void AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val);
    void RemoveMultiImage(int ACol, int ARow);
    // The object draws itself; the grid never owns it.
    void AddInterfacedCell(int ACol, int ARow, TObject* AObject);
    TObject* GetInterfacedCell(int ACol, int ARow);
    void RemoveInterfacedCell(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctInterface); }

    void AddProgress(int ACol, int ARow, TColor FGColor, TColor BKColor);
    void AddProgressEx(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor, TColor BKTextColor);
    void AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                              TColor BKTextColor, const String& Fmt, int Min, int Max);
    bool HasProgress(int ACol, int ARow) { return HasCellType(ACol, ARow, TCellTypes{ctProgress}); }
    void RemoveProgress(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctProgress); }
    void AddKivProgress(int ACol, int ARow, int Min, int Max);
    void RemoveKivProgress(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctXPProgress); }
    void AddProgressPie(int ACol, int ARow, TColor Color, int Value);
    void SetProgressPie(int ACol, int ARow, int Value);
    void RemoveProgressPie(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctProgressPie); }
    void AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor, bool ShowValue);
    void RemoveRangeIndicator(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctRangeIndicator); }
    void AddShape(int ACol, int ARow, TCellShape Shape, TColor FillColor, TColor LineColor, TCellHAlign hal,
                  TCellVAlign val);
    void SetShapeColor(int ACol, int ARow, TColor FillColor);
    TColor GetShapeColor(int ACol, int ARow);   // clNone without a shape
    void RemoveShape(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctShape); }
    void AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor);
    bool HasRating(int ACol, int ARow) { return HasCellType(ACol, ARow, TCellTypes{ctRating}); }
    void RemoveRating(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctRating); }
    // A scroll bar for a text longer than its cell; with AutoRange the range follows the text.
    void AddScrollBar(int ACol, int ARow, bool AutoRange);
    bool HasScrollBar(int ACol, int ARow) { return HasCellType(ACol, ARow, TCellTypes{ctScrollbar}); }
    bool HasAutoRangeScrollBar(int ACol, int ARow);
    void SetScrollPosition(int ACol, int ARow, int Pos);
    int GetScrollPosition(int ACol, int ARow);   // -1 without a scroll bar
    void SetScrollProp(int ACol, int ARow, TScrollProp Prop);
    TScrollProp GetScrollProp(int ACol, int ARow);   // (-1, -1) without a scroll bar
    void RemoveScrollBar(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctScrollbar); }
    void CellTextChanged(int ACol, int ARow) override;

    void AddButton(int ACol, int ARow, int bw, int bh, const String& Caption, TCellHAlign hal, TCellVAlign val);
    void AddBitButton(int ACol, int ARow, int bw, int bh, const String& Caption, TBitmap* Glyph, TCellHAlign hal,
                      TCellVAlign val);
    TBitmap* CreateBitButton(int ACol, int ARow, int bw, int bh, const String& Caption, TCellHAlign hal,
                             TCellVAlign val);
    // These three take a display column.
    void SetButtonText(int ACol, int ARow, const String& Caption);
    String GetButtonText(int ACol, int ARow);
    void PushButton(int ACol, int ARow, bool Push);
    bool HasButton(int ACol, int ARow) { return HasCellType(ACol, ARow, TCellTypes{ctButton, ctBitButton}); }
    void RemoveButton(int ACol, int ARow);
    void RemoveBitButton(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctBitButton); }
    void RemoveAllButtons();
    // The button's rectangle as last drawn (display column); empty without a graphic.
    TRect GetCellGraphicRect(int ACol, int ARow);

    void AddBalloon(int ACol, int ARow, const String& Title, const String& Text, TBalloonIcon Icon);
    void RemoveBalloon(int ACol, int ARow);
    bool HasBalloon(int ACol, int ARow) { return HasCellType(ACol, ARow, TCellTypes{ctBalloon}); }
    bool IsBalloon(int ACol, int ARow, String& Title, String& Text, TBalloonIcon& Icon);
    // The wavy error underline under ErrLen characters from ErrPos.
    void AddMarker(int ACol, int ARow, int ErrPos, int ErrLen);
    void RemoveMarker(int ACol, int ARow);
    void RemoveAllMarkers();
    void GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen);

    // Check boxes. Rows of the state operations are real rows (a row may be hidden).
    void AddCheckBox(int ACol, int ARow, bool State, bool Data);
    void AddCheckBox(int ACol, int ARow, TCheckBoxState State);
    void AddCheckBoxColumn(int ACol, bool DefaultState = false, bool DataCheckBox = false);
    void AddTriStateCheckBoxColumn(int ACol, TCheckBoxState State);
    void RemoveCheckBox(int ACol, int ARow);
    void RemoveCheckBoxColumn(int ACol);
    bool HasCheckBox(int ACol, int ARow);
    bool HasDataCheckBox(int ACol, int ARow);
    bool IsInCheckBox(int ACol, int ARow, int XPos, int YPos);
    static TCheckBoxState BoolToCheckBoxState(bool bChecked) { return bChecked ? cbChecked : cbUnchecked; }
    bool GetCheckBoxState(int ACol, int ARow, TCheckBoxState& State);
    bool GetCheckBoxState(int ACol, int ARow, bool& State);
    bool SetCheckBoxState(int ACol, int ARow, TCheckBoxState State);
    bool SetCheckBoxState(int ACol, int ARow, bool State);
    bool SetCheckBoxStateDispl(int ACol, int ARow, bool Value);
    // False for a cell without a check box.
    bool IsChecked(int ACol, int ARow);
    void CheckAll(int ACol);
    void UnCheckAll(int ACol);
    bool ToggleCheckBox(int ACol, int ARow) { return ToggleCheckBox(ACol, ARow, false); }
    virtual bool ToggleCheckBox(int ACol, int ARow, bool FromMouse);

    void AddRadioButton(int ACol, int ARow, bool State);
    void AddRadioButtonColumn(int ACol);
    void RemoveRadioButton(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctRadioButton); }
    void RemoveRadioButtonColumn(int ACol);
    bool HasRadioButton(int ACol, int ARow) { return HasCellType(ACol, ARow, TCellTypes{ctRadioButton}); }
    bool IsRadioButtonChecked(int ACol, int ARow);
    bool SetRadioButtonState(int ACol, int ARow, bool State);
    void SetRadioButtonColumnIndex(int ACol, int Index);
    int GetRadioButtonColumnIndex(int ACol);
    virtual bool ToggleRadioButton(int ACol, int ARow, bool FromMouse);

    // Radio groups: one option of a list selected; CreateRadio's list belongs to the cell.
    void AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, TStrings* sl);
    TStrings* CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio);
    bool GetRadioIdx(int ACol, int ARow, int& IdxRadio);
    bool SetRadioIdx(int ACol, int ARow, int IdxRadio);
    TStrings* GetRadioStrings(int ACol, int ARow);
    bool IsRadio(int ACol, int ARow) { return HasCellType(ACol, ARow, TCellTypes{ctRadio}); }
    void RemoveRadio(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctRadio); }
    bool NextRadioItem(int ACol, int ARow, bool Check);

    virtual void CheckBoxChange(int ACol, int ARow, bool State);
    virtual bool RatingChange(int ACol, int ARow, double& NewRate);
    virtual void CanAddRow(bool& CanAdd);
    virtual void CanInsertRow(int ARow, bool& CanInsert);
    TCheckBoxClickEvent OnCheckBoxChange;
    TRatingChangeEvent OnRatingChange;
    TCanAddRowEvent OnCanAddRow;
    TCanInsertRowEvent OnCanInsertRow;
    // Progress bars added with it right-align their cells.
    bool AutoNumAlign = false;

private:
    TCustomImageList* FGridImages = nullptr;
    // The record and text of a cell of a hidden row (real row), from the hidden-row store.
    TCellGraphic* HiddenRowGraphic(int ACol, int RealRow, String** Text);
    // A check box's record found by real row: in the hidden-row store or in the grid.
    TCellGraphic* CheckBoxRecord(int ACol, int ARow, String** HiddenText);
    // Check boxes and radio buttons take the grid's vertical text alignment.
    TCellVAlign ControlVAlign() const;
    void CheckCellRange(int ACol, int ARow) const;

public:

    // =========================================================================================
    // Grid core: disjunct row, column and cell selection, modified rows (KivGridRowSelect.cpp)
    // =========================================================================================
    bool GetRowSelect(int ARow);
    void SetRowSelect(int ARow, bool Value);
    TRowDisjunctSelectEvent OnRowDisjunctSelect;
    TRowDisjunctSelectedEvent OnRowDisjunctSelected;
    bool GetColSelect(int ACol);
    void SetColSelect(int ACol, bool Value);
    void SelectRows(int RowIndex, int RCount);
    void UnSelectRows(int RowIndex, int RCount);
    void SelectCols(int ColIndex, int CCount);
    void UnSelectCols(int ColIndex, int CCount);
    void ClearRowSelect();
    void ClearColSelect();
    int RowSelectCount();
    int ColSelectCount();
    int SelectedRow(int i);
    // Disjunct cells, each kept as row x 65536 + column; cells beyond 65535 cannot be listed.
    // Outside disjunct cell mode the list is first rebuilt from the selection.
    int SelectedCellsCount();
    TGridCoord SelectedCell(int i) const;
    bool SelectedCells(int i, int j);
    void SetSelectedCells(int i, int j, bool Value);
    void ClearSelectedCells();
    void SelectCells(int FromCol, int FromRow, int ToCol, int ToRow);
    void SelectRange(int FromCol, int ToCol, int FromRow, int ToRow);
    bool GetRowModified(int ARow) const;
    void SetRowModified(int ARow, bool Value);
    int ModifiedRowCount() const;
    void ClearModifiedRows();
    int SelectedRowCount();
    int SelectedColCount();
    bool IsSelected(int ACol, int ARow);
    // A row never written is enabled; changing a row's state moves the current row off it.
    bool GetRowEnabled(int ARow) const;
    void SetRowEnabled(int ARow, bool Value);

    // =========================================================================================
    // Grid core: dates and times (KivGridDates.cpp)
    // =========================================================================================
    // The short date format; 0 (and below) empties the cell unless ShowNullDates.
    void SetDates(int ACol, int ARow, TDateTime Value);
    TDateTime GetDates(int ACol, int ARow);
    // The long time format, also for 0.
    void SetTimes(int ACol, int ARow, TDateTime Value);
    TDateTime GetTimes(int ACol, int ARow);
    bool ShowNullDates = false;

    // =========================================================================================
    // Grid core: checking and filling areas (KivGridDates.cpp)
    // =========================================================================================
    TKivStringGridCheck* CellChecker() const { return FCellChecker; }
    void SetCellChecker(TKivStringGridCheck* Value);
    // Runs the checker over the cells; true when it changed none (always true without one).
    bool CheckCells(int FromCol, int FromRow, int ToCol, int ToRow);
    bool CheckCell(int Col, int Row);
    bool CheckCol(bool DoFixed, int Col);
    bool CheckRow(bool DoFixed, int Row);
    bool CheckGrid(bool DoFixed);
    // Fills the data area, or the whole grid with DoFixed, row by row.
    void TextFill(bool DoFixed, const String& Txt);
    void FormatFill(bool DoFixed, const String& Fmt);   // Fmt takes the column and the row
    void RandomFill(bool DoFixed, int Rnd);
    void LinearFill(bool DoFixed);                       // "column:row"
    // The text without its mark tags ("e").
    static String UnMarkText(const String& S);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TKivStringGridCheck* FCellChecker = nullptr;
    void FillArea(bool DoFixed, const std::function<void(int, int)>& Fill);

public:
    // =========================================================================================
    // Grid data and exchange: text grid file and stream, CSV, fixed-width and column text
    // (grid/exchange: KivGridTextFile.cpp, KivGridCsv.cpp, KivGridFixedText.cpp)
    // =========================================================================================
    // Files from outside are read whole and checked before the grid changes; larger than
    // MaxImportBytes they are refused.
    static constexpr int64_t MaxImportBytes = int64_t(1) << 30;
    // Unicode: UTF-16 LE with its mark; otherwise the desktop's code page (UTF-8, no mark).
    void SaveToFile(const String& FileName, bool Unicode);
    void LoadFromFile(const String& FileName);
    void SaveToStream(TStream& Stream);
    void LoadFromStream(TStream& Stream);
    double CellToReal(int ACol, int ARow);
    // CSV: Delimiter 0 writes "," and detects the delimiter when reading.
    Char Delimiter = 0;
    bool JavaCSV = false;
    bool QuoteEmptyCells = true;
    bool AlwaysQuotes = false;
    bool OemConvert = false;
    bool LoadFirstRow = true;
    // Unicode: UTF-8 with its mark.
    void SaveToCSV(const String& FileName, bool Unicode);
    void AppendToCSV(const String& FileName, bool Unicode);
    void LoadFromCSV(const String& FileName, int MaxRows);
    void InsertFromCSV(const String& FileName, int MaxRows);
    void LoadFromCSVStream(TStream& AStream, int MaxRows);
    // Fixed width: the writer takes widths (missing ones are added to the list), the reader
    // 1-based start positions (sorted in place); MaxRows -1 reads every line.
    void SaveToFixed(const String& FileName, TIntList* Positions);
    void LoadFromFixed(const String& FileName, TIntList* Positions, bool DoTrim, int MaxRows);
    void SaveToASCII(const String& FileName, bool Unicode);
    void AppendToASCII(const String& FileName, bool Unicode);

    // HTML: a table with the cells' looks as CSS classes; pictures as JPEG files in "images"
    // beside the document (SaveToHTMLString: in Dir). Show opens the file with the desktop's opener.
    String SaveToHTMLString(const String& Dir);
    void SaveToHTML(const String& FileName, bool Show, bool Unicode);
    void AppendToHTML(const String& FileName, bool Show, bool Unicode);
    // "HTML Format" (UTF-8, offsets of its bytes) and the same text as plain text; no pictures.
    void CopyToClipBoardAsHTML();
    // XML: list, record and field elements; XMLEncoding names the encoding the file is written
    // in (UTF-8, UTF-16, ISO-8859-1, Windows-1252 or US-ASCII; characters the encoding lacks as
    // character references).
    String XMLEncoding = u"ISO-8859-1";
    void SaveToXML(const String& FileName, const String& ListDescr, const String& RecordDescr, TStrings* FieldDescr,
                   bool ExportEmptyCells);
    void LoadFromXML(const String& FileName, bool LevelToRow, bool LoadFieldDescr);

    // =========================================================================================
    // Grid data and exchange: the clipboard and smart paste (grid/exchange: KivGridClipboard.cpp,
    // KivGridPaste.cpp). Plain text (TAB and CR LF), the grid's own "TKivStringGrid Cells" and
    // "Rich Text Format" travel through the desktop's clipboard; what comes from other programs
    // is bounded and checked before the grid changes.
    // =========================================================================================
    bool ExcelClipboardFormat = false;
    void CopyToClipBoard();
    void CopySelectionToClipboard();
    void CutToClipboard();
    void CutSelectionToClipboard();
    void PasteFromClipboard();
    void PasteSelectionFromClipboard();
    String GetSelectionAsText();
    void SetSelectionAsText(const String& Value);
    // The TAB / CR LF text parser of pastes and drops: cells pasted at (ACol, ARow) on; the
    // number of fields handled, the lines read and the fields of the last line.
    int ParsePastedText(int ACol, int ARow, const String& Text, int& Lines, int& LastFields);
    virtual void PasteCellText(int ACol, int ARow, const String& Value);
    virtual void PasteDone(TPoint FromPoint, TRect ToRect, TClipOperation LastOp);
    virtual bool AllowFmtClipboard();
    virtual void BeforeClipboardPaste() {}
    virtual void AfterClipboardPaste() {}
    virtual void CellSelectorClick(int ACol, int ARow) { (void)ACol, (void)ARow; }
    // What the default in-place edit tells a descendant (empty here): each key message as it
    // arrives, each key before the edit handles it, the caret after a key ((-1, -1) and -1 when
    // the edit closes) and whether the text is a formula (begins with "=").
    virtual void EditorKeyMessage(TMessage& Message) { (void)Message; }
    virtual void EditorKeyDown(WORD& Key, TShiftState Shift) { (void)Key, (void)Shift; }
    virtual void EditorCaretMoved(const String& Text, TPoint CaretPos, int SelStart) {
        (void)Text, (void)CaretPos, (void)SelStart;
    }
    virtual void EditorFormulaState(bool IsFormula) { (void)IsFormula; }
    TPoint ClipTopLeft() const { return FClipTopLeft; }
    TClipOperation ClipLastOp() const { return FClipLastOp; }
    TClipboardPasteCellEvent OnClipboardBeforePasteCell;
    TClipboardAfterPasteCellEvent OnClipboardAfterPasteCell;
    TClipboardPasteWideCellEvent OnClipboardBeforePasteWideCell;
    TClipboardAfterPasteWideCellEvent OnClipboardAfterPasteWideCell;

private:
    String SelectionToText(TGridRect R, bool OnlySelected);
    void CopyCells(TGridRect R, bool OnlySelected);
    void CopyCellsAsRtf(int ACol, int ARow);
    void CopyCellsAsBinary(TGridRect R);
    void ExpandSelectionToMergedCells();
    int ReadClipboardCells(int ACol, int ARow, int& RowFigure, int& ColFigure);
    bool PasteOneCell(int ACol, int ARow, String Value, bool FireAfter);
    TPoint FClipTopLeft{-1, -1};
    TClipOperation FClipLastOp = coCopy;
    bool FPasteAll = false;

private:
    struct THtmlWriter;
    void WriteHtmlFile(const String& FileName, bool Append, bool Show, bool Unicode);
    int LongestColumnLine(int ACol);
    void WriteAsciiText(const String& FileName, bool Append, bool Unicode);
    void WriteCsvFile(const String& FileName, bool Append, bool Unicode);
    void ReadCsv(const String& Text, bool Insert, int MaxRows);
    void AppendCsvField(String& Line, int ACol, int ARow, Char Delim);
    int FileProgress(int Done, int Total, int Last);

public:

    // =========================================================================================
    // Grid appearance read by the cell model and the workbook exchange (KivGridCellObjects.cpp)
    // =========================================================================================
    TVAlignment VAlignment() const { return FVAlignment; }
    void SetVAlignment(TVAlignment Value);
    // The text margin of a cell, across and down.
    TPoint XYOffset() const { return FXYOffset; }
    void SetXYOffset(TPoint Value);
    WideString WideCells(int c, int r) { return GetCellEx(c, r); }
    void SetWideCells(int c, int r, const WideString& Value) { SetCellEx(c, r, Value); }
    TPrintSettings* PrintSettings();

private:
    TVAlignment FVAlignment = vtaTop;
    TPoint FXYOffset{2, 2};
    std::unique_ptr<TPrintSettings> FPrintSettings;

public:
    // =========================================================================================
    // Grid exchange: printing and preview (grid/exchange/KivGridPrint*.cpp). The page engine
    // works in 0.1 mm (MM_LOMETRIC); the preview draws the same pages onto any canvas.
    // =========================================================================================
    void Print();
    void PrintRect(TGridRect Gridrect);
    void PrintSelection();
    void PrintSelectedRows();
    void PrintSelectedCols();
    void PrintPreview(TCanvas* Canvas, TRect Displayrect);
    void PrintPreviewRect(TCanvas* Canvas, TRect Displayrect, TGridRect Gridrect);
    void PrintPreviewSelection(TCanvas* Canvas, TRect Displayrect);
    void PrintPreviewSelectedRows(TCanvas* Canvas, TRect Displayrect);
    void PrintPreviewSelectedCols(TCanvas* Canvas, TRect Displayrect);
    void PrintDraw(TCanvas* Canvas, TRect DrawRect);
    void PrintDrawRect(TCanvas* Canvas, TRect DrawRect, TGridRect Gridrect);
    int PreviewPage() const { return FPrintPageFrom; }
    void SetPreviewPage(int Value) { FPrintPageFrom = FPrintPageTo = Value; }
    int PrintNrOfPages() const { return FPrintPageNum; }
    // A point size as a print font height (negative), scaled by Fontscalefactor; and back.
    int MapFontHeight(int PointSize) const;
    static int MapFontSize(int Height);
    bool IsPrintPreview = false;
    bool FastPrint = false;
    bool PrinterDriverFix = false;
    // --- gprint: printing ---
    // One-line texts that do not fit end in an ellipsis (printed with NoAutoSize).
    bool EnhTextSize = false;
    // The picture following the pointer while cells are dragged from the grid (the move form, or
    // the move button without ShowCells); its window while a drag runs, nil otherwise.
    void OleBeginDragImage(const TGridRect& Cells);
    void OleEndDragImage();
    HWND OleDragImageWindow();
    // Scales the grid by M/D as a form scales its controls (sizes, fonts, column widths, row heights).
    virtual void ChangeScale(int M, int D);
    // --- gprint: end ---
    double Fontscalefactor = 1.0;
    TRect PrintPageRect;
    int PrintPageWidth = 0, PrintColStart = 0, PrintColEnd = 0;
    virtual void PrintGetPageNum(int PageNum, int PageColNum, String& PageNumString);
    std::function<void(TObject* Sender, int ACol, int& Width)> OnPrintSetColumnWidth;
    std::function<void(TObject* Sender, double& ScaleFactor, bool& Allow)> OnFitToPage;
    std::function<void(TObject* Sender, int ARow, int& Height)> OnPrintSetRowHeight;
    std::function<void(TObject* Sender, int ARow, bool& NewPage)> OnPrintNewPage;
    std::function<void(TObject* Sender, TCanvas* Canvas, int PageNr, int PageXSize, int PageYSize)> OnPrintPage;
    std::function<void(TObject* Sender, TCanvas* Canvas, int LastRow, int LastRowOffset, int LastPage, int PageXSize,
                       int PageYSize)> OnPrintPageDone;
    std::function<void(TObject* Sender, int PageNr, bool& Cancel)> OnPrintCancel;
    std::function<void(TObject* Sender, int NrOfPages, int& FromPage, int& ToPage)> OnPrintStart;
    std::function<void(TObject* Sender, int PageNum, int PageColNum, String& PageNumString)> OnPrintGetPageNum;
    std::function<void(TObject* Sender, TCanvas* Canvas, int ACol, int ARow, TPoint& ASize, bool Printing)> OnCustomCellSize;

private:
    friend class TGridPrintEngine;
    void PrintToPrinter(TGridRect Gridrect, bool SelectedOnly);
    void PrintToCanvas(TCanvas* Canvas, TRect Displayrect, bool SelectedOnly, TGridRect Gridrect);
    TGridRect FPrintRect;
    TRect PrevRect;
    int FPrintPageFrom = 1, FPrintPageTo = 1, FPrintPageNum = 0;
    std::vector<int> MaxWidths, Indents;   // per column of the last layout, grown with the print rectangle

public:
    // =========================================================================================
    // Grid exchange: OLE drag and drop (grid/exchange/KivGridDragDrop*.cpp). Dropped files and
    // URLs are data: they are never opened or run.
    // =========================================================================================
    // A column dragged out of a list box of hidden columns: the next column drop shows it.
    void OleColumnDragStart(int ACol, int AIndex, TCustomListBox* AList);
    // Starts a drag when the left button went down on a cell and the pointer moved more than 3
    // pixels; true when a drag ran (the mouse handling then does nothing more).
    bool OleDragMouseDown(TMouseButton Button, int X, int Y);
    bool OleDragMouseMove(TShiftState Shift, int X, int Y);
    std::function<void(TObject* Sender, int ARow, int ACol, const String& Data, bool& Allow)> OnOleDrop;
    std::function<void(TObject* Sender, TGridRect ARect)> OnOleDropped;
    std::function<void(TObject* Sender, int ARow, int ACol, bool& Allow)> OnOleDragOver;
    std::function<void(TObject* Sender, int ARow, int ACol, int DropCol)> OnOleDropCol;
    std::function<void(TObject* Sender, int ARow, int ACol, const String& FileName, bool& Allow)> OnOleDropFile;
    std::function<void(TObject* Sender, int ARow, int ACol, const String& URL, bool& Allow)> OnOleDropURL;
    std::function<void(TObject* Sender, int ARow, int ACol, bool& Allow)> OnOleDrag;
    std::function<void(TObject* Sender, int ARow, int ACol)> OnOleDragStart;
    // A drag of this grid's cells or column ended in a drop, with the effect taken (a cancelled
    // drag reports nothing).
    std::function<void(TObject* Sender, int OLEEffect)> OnOleDragStop;

private:
    friend class TGridDropTarget;
    friend class TGridDropSource;
    struct TGridOleState;
    struct TGridOleStateDeleter {
        void operator()(TGridOleState* S) const;
    };
    std::unique_ptr<TGridOleState, TGridOleStateDeleter> FOle;
    void InitOleDragDrop();
    TGridOleState& OleState();
    // A dropped .csv or .xls file read into the grid as data.
    void OleLoadDroppedFile(const String& FileName, bool Workbook);

public:
    // =========================================================================================
    // Grid exchange: spreadsheet and database exchange (grid/exchange/KivGridAutomation*.cpp).
    // Workbooks go through the project's own spreadsheet engine, databases through the host's
    // data access; word-processor documents need an automation server this system does not
    // have, and raise.
    // =========================================================================================
    std::unique_ptr<TStringList> GetXLSSheets(const String& FileName);
    void LoadFromXLS(const String& Filename);
    void LoadFromXLSSheet(const String& Filename, const String& SheetName);
    void SaveToXLS(const String& Filename, bool CreateNewSheet = true);
    void SaveToXLSSheet(const String& Filename, const String& SheetName);
    void SaveToDOC(const String& Filename, bool CreateNewDocument = true);
    void AppendToDoc(const String& Filename, const String& Bookmark);
    void LoadFromMDBTable(const String& Filename, const String& Table);
    void LoadFromMDBSQL(const String& Filename, const String& SQL);

private:
    void ImportWorkbookSheet(const String& Filename, const String& SheetName);
    void ExportWorkbookSheet(const String& Filename, const String& SheetName);

public:

    // =========================================================================================
    // Grid core: companion settings and the search bar (KivGridCompanions.cpp), column order,
    // header lookup and version (KivGridColumnOrder.cpp), graphic sizes and display hooks
    // (KivGridGraphicSize.cpp), cell query hooks (KivGridQueryHooks.cpp), appearance and flat
    // scroll bars (KivGridAppearance.cpp), balloon tool-tips (KivGridBalloon.cpp)
    // =========================================================================================
    TFocusHelper* FocusHelper() const { return FFocusHelper.get(); }
    TBalloonSettings* Balloon() const { return FBalloon.get(); }
    void SetBalloon(TBalloonSettings* Value);
    // The search bar under the grid; made on request, then configured from SearchFooter.
    TSearchPanel* SearchPanel() const { return FSearchPanel; }
    TSearchPanel* CreateSearchPanel();
    // The floating footer's panel, made with the window; sized and shown as FloatingFooter says.
    TFooterPanel* FooterPanel() const { return FFooterPanel; }
    TFooterPanel* CreateFooterPanel();
    void UpdateFooterPanel();
    // The footer's content, by the floating footer's style.
    void PaintFloatingFooter(TCanvas* Canvas, const TRect& Client);
    // --- gdata1: floating footer ---
    // The footer's height: its own Height, else the default row height.
    int FloatingFooterHeight() const;
    // The pictures markup loads from "://" sources, kept for the grid's life (made on first use).
    THTMLPictureCache* ImageCache();
    // Paints the footer cell of AColumn (or the whole panel with the custom-paint style).
    std::function<void(TObject* Sender, int AColumn, TCanvas* Canvas, const TRect& ARect)> OnFooterPaint;
    TNotifyEvent OnCreatedFloatingFooter;
    // The sorted column's header cell (KivGridSortPaint.cpp): its colours and sort indicator,
    // drawn over the fixed background; the indicator alone centred near (X, Y).
    bool IsSortedHeader(int ACol, int ARow);
    void PaintSortHeader(TCanvas* Canvas, int ACol, int ARow, const TRect& Rect);
    void DrawSortIndicator(TCanvas* Canvas, int ACol, int X, int Y);
    // With AutoColumnMerge: splits merged columns before a header-click sort (After false) and
    // merges the merged-columns list again after it.
    void SortColumnMerge(bool After);
    // --- gdata1: end ---
    // The search bar's handlers (grid/exchange/KivGridSearch.cpp): find as the user types, find
    // next and previous, highlight all, close.
    void SearchFooterEditChange(TObject* Sender);
    void SearchFooterFindNext(TObject* Sender);
    void SearchFooterFindPrevious(TObject* Sender);
    void SearchFooterHighlight(TObject* Sender);
    void SearchFooterClose(TObject* Sender);
    std::function<void(TObject* Sender, const String& Value, bool& DefaultSearch)> OnSearchEditChange;
    TNotifyEvent OnSearchFooterClose;
    TNotifyEvent OnCreatedSearchFooter;
    void SetSearchFooter(TSearchFooter* Value) { FSearchFooter->Assign(Value); }
    void SetBands(TBands* Value);

    // Column order: entry p is the initial index of the column displayed at position p.
    void SetColumnOrder();
    int ColumnPosition(int ACol);
    int ColumnAtPosition(int ACol);
    void ResetColumnOrder();
    TIntList* ColumnOrder() const { return FColumnOrder.get(); }
    // The first column (hidden ones included) whose row-0 text is exactly AValue; -1 when none.
    int ColumnByHeader(const String& AValue);
    void InitOrigColSizes();
    TIntList* OrigColSizes() const { return FOrigColSizes.get(); }
    int OrigGridWidth() const { return FOrigGridWidth; }
    // Grouping hides one column, which shifts the positions after it: grouping tells the column
    // order which one (-1 when not grouped).
    int GroupedColumn() const { return FGroupColumnEx; }
    void SetGroupedColumn(int Value) { FGroupColumnEx = Value; }
    WideString GetWideCells(int i, int j) { return WideCells(i, j); }
    virtual int GetVersionNr() const { return 0x06020200; }
    virtual String GetVersionString() const;
    int VersionNr() const { return GetVersionNr(); }
    String VersionString() const { return GetVersionString(); }

    // The room a cell's graphic takes beside or above its text: x width, y height.
    virtual TPoint GetCellGraphicSize(int ACol, int ARow) { return CalcCellGraphicSize(ACol, ARow, 0); }
    virtual TPoint CalcCellGraphicSize(int ACol, int ARow, int ExtraY);
    virtual TPoint CalcPrintGraphicSize(int ACol, int ARow, int W, int H, double Factor);
    bool IsSortIndicatorCell(int ACol, int ARow);
    void RepaintHeaderCells(int OldCol, int OldRow, int NewCol, int NewRow);
    // Web addresses in cell texts become links (when the prefix is one of the known ones).
    bool URLShowInText = false;
    int TotalXOffset() const { return XYOffsetTopLeftOnly ? FXYOffset.X : 2 * FXYOffset.X; }
    int TotalYOffset() const { return XYOffsetTopLeftOnly ? FXYOffset.Y : 2 * FXYOffset.Y; }

    // Cell query hooks: the grid's answer, then the application's event.
    virtual void CanEditCell(int ACol, int ARow, bool& CanEdit);
    virtual void SearchFooterAction(const String& Value, int ACol, int ARow, TSearchAction SearchAction);
    virtual void ButtonClick(int ACol, int ARow);
    virtual void ExpandClick(int ACol, int ARow, bool Expanded);
    // Fire OnComboCloseUp and OnComboDropDown (Sender, ARow, ACol): the current row and the
    // real column of the combo editor's cell.
    virtual void ComboCloseUp(int ARow, int ACol);
    virtual void ComboDropDown(int ARow, int ACol);
    // The combo editor's notification (CBN_*) as it reaches the grid.
    void ComboNotification(WORD Code);
    virtual void GetCellCursor(int ACol, int ARow, int X, int Y);
    virtual void GridHint(int ACol, int ARow, String& Hint, WideString& WideHint);
    virtual void GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont);
    virtual void GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont);
    virtual void GetCellBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders);
    virtual void GetCellPrintBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders);
    virtual void GetAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign);
    virtual void GetFormat(int ACol, TSortStyle& AStyle, String& APrefix, String& ASuffix);
    virtual void GetEditorType(int ACol, int ARow, TEditorType& AEditor);
    virtual void QueryEditorType(int ACol, int ARow, TEditorType& AEditor);
    virtual bool HasNoEditor(int ACol, int ARow);
    virtual void IsFixedCell(int ACol, int ARow, bool& IsFixed);
    virtual void GetCellEditable(int ACol, int ARow, bool& CanEdit);
    virtual void QueryPasswordCell(int ACol, int ARow, bool& IsPassword);
    virtual void QueryWordWrap(int ACol, int ARow, bool& WordWrap);
    virtual bool HasComboBox(int ACol, int ARow);
    virtual bool HasSpinEdit(int ACol, int ARow);
    virtual bool GetColumnFilter(int Column);
    void GetCellAppearance(int ACol, int ARow, TFont* AFont, TBrush* ABrush, TColor& ColorTo, TColor& MirrorColor,
                           TColor& MirrorColorTo, TAlignment& HA, TVAlignment& VA, bool& WW,
                           TCellGradientDirection& GD) override;
    // The grid button's click reports the current cell.
    void GridButtonClick(TObject* Sender);
    TEditorType DefaultEditor = edNormal;
    TKivHintInfo* OfficeHint() const { return FOfficeHint.get(); }
    TFont* ActiveCellFont() const { return FActiveCellFont.get(); }
    void SetActiveCellFont(TFont* Value);
    bool FilterDropDownAuto = false;
    TFilterDropDownColumns FilterDropDownColumns = fdNormal;
    bool FilterIncremental = false;
    String FilterDropDownClear = u"(All)";
    TStringList* ColumnFilterList() const { return FColumnFilter.get(); }
    TCanEditCellEvent OnCanEditCell;
    TSearchFooterActionEvent OnSearchFooterAction;
    TClickCellEvent OnButtonClick;
    TExpandClickEvent OnExpandClick;
    TClickCellEvent OnComboCloseUp;
    TClickCellEvent OnComboDropDown;
    TCellCursorEvent OnGetCellCursor;
    TGridHintEvent OnGridHint;
    TGridWideHintEvent OnGridWideHint;
    TOfficeHintEvent OnOfficeHint;
    TGridColorEvent OnGetCellPrintColor;
    TGridBorderEvent OnGetCellBorder;
    TGridBorderEvent OnGetCellPrintBorder;
    TGetEditorTypeEvent OnGetEditorType;
    TIsFixedCellEvent OnIsFixedCell;
    TIsPasswordCellEvent OnIsPasswordCell;
    TWordWrapEvent OnGetWordWrap;
    THasComboEvent OnHasComboBox;
    THasSpinEditEvent OnHasSpinEdit;
    TGetColumnFilterEvent OnGetColumnFilter;
    TDateTimeChangeEvent OnDateTimeChange;
    TEditChangeEvent OnEditChange;
    TClickCellEvent OnDatePickerCloseUp;
    TClickCellEvent OnDatePickerDropDown;
    TUnitChangedEvent OnUnitChanged;
    // The date pickers' handlers: value changes, close-up and drop-down.
    void DateTimePickerChanged(TDateTime Value);
    void DatePickerChanged(TDateTime Value, bool ShowsTime);
    void DatePickerCloseUp();
    // The month calendar's style after the drop-down: MCS_ bits added to Style.
    static DWORD DatePickerCalendarStyle(DWORD Style, bool ShowToday, bool ShowTodayCircle, bool WeekNumbers);
    void UnitChanged(const String& NewUnit);

    // Appearance: setters that repaint or pass the value on.
    void SetSelectionColor(TColor Value);
    void SetSelectionColorTo(TColor Value);
    void SetSelectionMirrorColor(TColor Value);
    void SetSelectionMirrorColorTo(TColor Value);
    void SetSelectionTextColor(TColor Value);
    void SetSelectionColorMixer(bool Value);
    void SetSelectionColorMixerFactor(int Value);   // clamped into 0..100
    bool SelectionRectangle() const { return FSelectionRectangle; }
    void SetSelectionRectangle(bool Value);
    bool SelectionResizer() const { return FSelectionResizer; }
    void SetSelectionResizer(bool Value);
    void SetShowSelection(bool Value);
    bool ShowDesignHelper() const { return FShowDesignHelper; }
    void SetShowDesignHelper(bool Value);
    void SetActiveCellShowEx(bool Value);
    void SetActiveCellColor(TColor Value);
    void SetActiveCellColorTo(TColor Value);
    TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor Value);
    TColor HighlightTextColor() const { return FHighlightTextColor; }
    void SetHighlightTextColor(TColor Value);
    bool Hovering = false;
    void UpdateXYOffset(int X, int Y) { FXYOffset = TPoint(X, Y); }
    int MaxEditLength() const { return FMaxEditLength; }
    void SetMaxEditLength(int Value);
    bool SpreadSheet() const { return FSpreadSheet; }
    void SetSpreadSheet(bool Value);
    bool AutoSizeEx() const { return FAutoSizeEx; }
    void SetAutoSizeEx(bool Value);
    bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
    void SetAutoThemeAdapt(bool Value);
    TBitmap* RowIndicator() const { return FRowIndicator.get(); }
    void SetRowIndicator(TBitmap* Value);
    void SetBackGround(TBackGround* Value);
    TScrollStyle ScrollBarsEx() const { return FScrollBarsEx; }
    void SetScrollBarsEx(TScrollStyle Value);
    TScrollBarAlways ScrollBarAlways() const { return FScrollBarAlways; }
    void SetScrollBarAlways(TScrollBarAlways Value);
    TScrollType ScrollType() const { return FScrollType; }
    void SetScrollType(TScrollType Value);
    TColor ScrollColor() const { return FScrollColor; }
    void SetScrollColor(TColor Value);
    int ScrollWidth() const { return FScrollWidth; }
    void SetScrollWidth(int Value);
    void SetScrollProportional(bool Value);
    bool FlatScrollBarsOn() const { return FFlatInit; }
    void InitFlatScrollBars();
    void DoneFlatScrollBars();
    void FlatShowScrollBar(int Bar, bool Show);
    void UpdateFlatVertScroll();
    void UpdateFlatHorzScroll();
    void UpdateFlatScrollBars();
    // The slim scroll controls of the Metro scroll type; null when absent.
    TScrollControl* SlimScrollVert() const { return FSlimVert; }
    TScrollControl* SlimScrollHorz() const { return FSlimHorz; }
    void CreateScrollControls();

    // Balloon tool-tips of cell hints.
    void BalloonInit();
    void BalloonDone();
    HWND BalloonWindow() const { return FBalloonWnd; }
    // Puts the grid's procedure in front of an in-place custom editor's window procedure.
    void HookCustomEditor(TWinControl* Editor);
    void UnhookCustomEditor();

protected:
    void DestroyWnd() override;

private:
    void InitCompanions();
    void ApplySearchFooter();
    void ApplyFlatStyle();
    void ApplyFlatColor();
    void ApplyFlatWidth();
    void LinkURLInText(String& Value);
    void AddFilterText(const String& Text);
    std::unique_ptr<TFocusHelper> FFocusHelper;
    std::unique_ptr<TBalloonSettings> FBalloon;
    std::unique_ptr<TKivHintInfo> FOfficeHint;
    std::unique_ptr<TFont> FActiveCellFont;
    std::unique_ptr<TStringList> FColumnFilter;
    std::unique_ptr<TBitmap> FRowIndicator;
    TSearchPanel* FSearchPanel = nullptr;
    TFooterPanel* FFooterPanel = nullptr;
    std::shared_ptr<THTMLPictureCache> FImageCache;
    int FOrigGridWidth = -1;
    int FGroupColumnEx = -1;
    bool FSelectionRectangle = false;
    bool FSelectionResizer = false;
    bool FShowDesignHelper = true;
    TColor FHighlightColor = clHighlight;
    TColor FHighlightTextColor = clHighlightText;
    int FMaxEditLength = 0;
    bool FSpreadSheet = false;
    bool FAutoSizeEx = false;
    bool FAutoThemeAdapt = false;
    TScrollStyle FScrollBarsEx = ssBoth;
    TScrollBarAlways FScrollBarAlways = saNone;
    TScrollType FScrollType = ssNormal;
    TColor FScrollColor = clNone;
    int FScrollWidth = 17;
    bool FFlatInit = false;
    TScrollControl* FSlimVert = nullptr;
    TScrollControl* FSlimHorz = nullptr;
    HWND FBalloonWnd = nullptr;
    TWinControl* FHookedEditor = nullptr;
    WNDPROC FSavedEditorProc = nullptr;

public:
    TRowUpdateEvent OnRowUpdate;
    TNodeEvent OnExpandNode;
    TNodeEvent OnContractNode;

protected:
    bool SelectCell(int ACol, int ARow) override;
    void SizeChanged(int OldColCount, int OldRowCount) override;
    void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs,
                         bool& FixedSizing) override;
    void KeyPress(Char& Key) override;

    // A row's cells (texts with objects, real columns) out of and into the host grid.
    std::vector<std::pair<String, TObject*>> TakeRowCells(int ARow) const;
    void PutRowCells(int ARow, const std::vector<std::pair<String, TObject*>>& Cells);
    void CopyRow(int FromRow, int ToRow);
    TCellProperties* PropertiesOfDisplay(int c, int r) const { return PropertiesAt(c, r); }
    void RepaintDisplCell(int RealCol, int r);
    bool ParseInt(const String& Text, int& Value) const;
    bool ParseFloat(const String& Text, double& Value) const;

    // hidden rows and columns
    std::vector<bool> FVisibleCol;
    std::vector<int16_t> FAllColWidths;
    int FNumHidden = 0;
    std::vector<std::unique_ptr<TGridItem>> FGridItems;
    int FFilterLevel = 0;

    // dimensions
    int FFixedFooters = 0;
    int FFixedRightCols = 0;
    int FFixedRowHeight = 22;
    bool FFixedRowAlways = false;
    bool FFixedColAlways = false;
    int FFixedRowsMin = 1;
    int FFixedColsMin = 1;
    int FMaxRowCount = 10;
    int FMaxColCount = 5;
    TAlignment FDefaultAlignment = taLeftJustify;
    bool FWordWrapEx = true;
    bool FIntegralHeight = false;

    // nodes
    int FNumNodes = 0;
    bool FForceSel = false;

    // cell texts and formats
    String FFloatFormat = u"%.2f";
    int FZoomFactor = 0;
    std::unique_ptr<TStringList> FColumnHeaders;
    std::unique_ptr<TStringList> FRowHeaders;
    std::unique_ptr<TFont> FCellFont;
    int FPrintColWidths[512] = {};
    int FPrintColOffsets[512] = {};
    int FNumCellControls = 0;

    // companions and per-row lists
    std::unique_ptr<TMouseActions> FMouseActions;
    std::unique_ptr<TNavigation> FNavigation;
    std::unique_ptr<TGrouping> FGrouping;
    std::unique_ptr<TSearchFooter> FSearchFooter;
    std::unique_ptr<TSyncGrid> FSyncGrid;
    std::unique_ptr<TCellNode> FCellNode;
    std::unique_ptr<TShowModified> FShowModified;
    std::unique_ptr<TControlLook> FControlLook;
    std::unique_ptr<TFloatingFooter> FFloatingFooter;
    std::unique_ptr<TSortSettings> FSortSettings;
    std::unique_ptr<TControlList> FControlList;
    std::unique_ptr<TCellGraphic> FCellGraphic;
    std::unique_ptr<TIntList> FSortRowXRef, FUnSortRowXRef, FMergedColumns, FSelectedCells, FSelectedRows,
        FModifiedRows, FEnabledRows, FColumnOrder, FIgnoreColumns, FOrigColSizes;
    std::unique_ptr<TSortIndexList> FSortIndexes;
    std::vector<bool> FRowSelect;
    std::vector<bool> FColSelect;
    std::vector<TGridChangeNotifier*> FNotifierList;
    std::shared_ptr<ITKivStringGridSelect> FSelListener;
    bool FUseEnabledRows = false;

    // selection and update state
    bool FActiveCellShow = false;
    bool FSelectionHidden = false;
    int FUpdateCount = 0;
    bool FLoaded = false;
    int FOldRow = -1;
    String FSearchInc;
    int FSearchTics = 0;

    // --- render: right-to-left painting (grid/render/KivGridRtl.cpp) ---
public:
    // Whether Canvas is the grid's own canvas while it paints in the mirrored orientation.
    bool MirroredCanvas(TCanvas* Canvas);
    // Drawing that must not come out mirrored (text, bitmaps, icons, pictures, glyphs) turns the
    // orientation off for itself and places its rectangle mirrored within the client width; the
    // orientation comes back when the guard ends. Nothing changes on any other canvas.
    class TUnmirrored {
    public:
        TUnmirrored(TKivStringGrid* Grid, TCanvas* Canvas);
        ~TUnmirrored();
        TUnmirrored(const TUnmirrored&) = delete;
        TUnmirrored& operator=(const TUnmirrored&) = delete;
        bool Active() const { return FGrid != nullptr; }
        TRect Rect(const TRect& R) const { return FGrid ? FGrid->MirrorRect(R) : R; }
        int X(int X) const { return FGrid ? FGrid->ClientWidth() - X : X; }

    private:
        TKivStringGrid* FGrid = nullptr;
    };
    // Right to left a cell is drawn mirrored: a client x and a cell's rectangle as the
    // left-to-right layout has them (what presses inside a cell are measured against).
    int LayoutX(int X) const { return UseRightToLeftAlignment() ? MirrorX(X) : X; }
    TRect LayoutCellRect(int ACol, int ARow);
    // --- render: end ---
};
