#pragma once
// The class library's grids: TCustomGrid (counts and sizes, fixed and scrollable areas, the
// current cell and the selection, painting of the visible cells only, mouse and keyboard, sizing
// and moving of columns and rows, scroll bars, the in-place editor), TDrawGrid (the same with
// events), TStringGrid (a text and an object for every cell in a sparse store) and TInplaceEdit.
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>
#include "host/rtl/StringList.h"
#include "host/vcl/BiDiMode.h"
#include "host/vcl/Controls.h"
#include "host/vcl/StdCtrls.h"

RTL_DECLARE_EXCEPTION(EInvalidGridOperation, Exception);

struct TGridCoord {
    int X = 0;
    int Y = 0;
    constexpr bool operator==(const TGridCoord&) const = default;
};

// A block of cells, both corners included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr TGridCoord TopLeft() const { return {Left, Top}; }
    constexpr TGridCoord BottomRight() const { return {Right, Bottom}; }
    constexpr bool operator==(const TGridRect&) const = default;
};

// The block spanned by two cells, in either order.
TGridRect GridRect(TGridCoord Coord1, TGridCoord Coord2);
bool PointInGridRect(int Col, int Row, const TGridRect& Rect);

enum TGridOption : uint8_t {
    goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected, goRowSizing,
    goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect, goAlwaysShowEditor, goThumbTracking
};
using TGridOptions = Set<TGridOption>;
enum TGridDrawStateItem : uint8_t { gdSelected, gdFocused, gdFixed, gdHotTrack, gdPressed };
using TGridDrawState = Set<TGridDrawStateItem>;
enum TGridState : uint8_t { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };

// How one axis of the grid lies in the window, as painting and hit-testing need it. Only the
// fixed cells and the cells from the first visible one up to the window's edge are looked at.
struct TGridAxisDrawInfo {
    int EffectiveLineWidth = 0;   // GridLineWidth, or 0 when no line of this axis is drawn
    int FixedBoundary = 0;        // end of the fixed cells (their lines included)
    int GridBoundary = 0;         // end of the last visible cell, at most GridExtent
    int GridExtent = 0;           // the client size along the axis
    int LastFullVisibleCell = 0;
    int FullVisBoundary = 0;      // end of the last fully visible cell
    int FixedCellCount = 0;
    int FirstGridCell = 0;        // LeftCol or TopRow
    int GridCellCount = 0;        // ColCount or RowCount
    std::function<int(int)> GetExtent;
};

struct TGridDrawInfo {
    TGridAxisDrawInfo Horz;
    TGridAxisDrawInfo Vert;
};

class TCustomGrid;

// The edit the grid places over the current cell. The grid makes it (CreateEditor) the first
// time editing starts and keeps it, hidden while no cell is edited.
class TInplaceEdit : public TCustomEdit {
public:
    explicit TInplaceEdit(TComponent* AOwner);
    ~TInplaceEdit() override;

    void Deselect();
    void Hide();
    void Invalidate() override;
    // Shows the edit over Loc (a rectangle of the grid's client area); an empty one hides it.
    void Move(const TRect& Loc);
    bool PosEqual(const TRect& Rect) const;
    void SetFocus() override;
    void UpdateLoc(const TRect& Loc);
    bool Visible() const;
    TCustomGrid* Grid() const { return FGrid; }
    // The edit mask the grid gave for the cell (GetEditMask); kept, not enforced.
    String EditMask() const { return FEditMask; }
    void SetEditMask(const String& Value) { FEditMask = Value; }

protected:
    friend class TCustomGrid;
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    void DispatchMessage(TMessage& Message) override;
    void DblClick() override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void Change() override;
    virtual bool EditCanModify();
    // Places the text inside the edit after its bounds change.
    virtual void BoundsChanged();
    // Takes the cell's mask, text and limit from the grid.
    virtual void UpdateContents();
    void SetGrid(TCustomGrid* Value) { FGrid = Value; }

private:
    void InternalMove(const TRect& Loc, bool Redraw);
    TCustomGrid* FGrid = nullptr;
    String FEditMask;
    String FOriginalText;   // the cell's text when editing began (Escape brings it back)
    bool FFilling = false;  // UpdateContents is writing the text: no SetEditText
    LONG FClickTime = 0;    // when the grid was clicked under the edit (a second click is a double-click)
};

class TCustomGrid : public TCustomControl {
public:
    explicit TCustomGrid(TComponent* AOwner);
    ~TCustomGrid() override;

    // ---- counts and sizes
    int ColCount() const { return FColCount; }
    void SetColCount(int Value);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int Value);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int Value);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int Value);
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int Value);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int Value);
    // A negative size hides the column or row.
    int ColWidths(int Index) const;
    void SetColWidths(int Index, int Value);
    int RowHeights(int Index) const;
    void SetRowHeights(int Index, int Value);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int Value);
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor Value);
    // The grid fills each cell and draws the texts and focus rectangle itself before DrawCell.
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value);

    // ---- position
    int Col() const { return FCurrent.X; }
    void SetCol(int Value);
    int Row() const { return FCurrent.Y; }
    void SetRow(int Value);
    TGridRect Selection() const { return GridRect(FCurrent, FAnchor); }
    void SetSelection(const TGridRect& Value);
    int LeftCol() const { return FTopLeft.X; }
    void SetLeftCol(int Value);
    int TopRow() const { return FTopLeft.Y; }
    void SetTopRow(int Value);
    int VisibleColCount() const;
    int VisibleRowCount() const;
    int GridWidth() const;
    int GridHeight() const;

    // ---- geometry
    // The cell's rectangle in the client area, clipped to it; empty for a cell not in view.
    TRect CellRect(int ACol, int ARow) const;
    TRect BoxRect(int ALeft, int ATop, int ARight, int ABottom) const;
    // The cell under a client point; (-1, -1) outside the cells.
    TGridCoord MouseCoord(int X, int Y) const;
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;

    // ---- editing
    bool EditorMode() const { return FEditorMode; }
    void SetEditorMode(bool Value);
    TInplaceEdit* InplaceEditor() const { return FInplaceEdit; }
    TGridState GridState() const { return FGridState; }

    // ---- right-to-left layout
    // With bdRightToLeft the cells are laid out from the right edge: the first column is the
    // rightmost, CellRect, BoxRect and the hit tests take mirrored client coordinates, and painting
    // runs on a canvas whose orientation maps x to ClientWidth - x.
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode Value);
    bool UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }
    bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
    // DrawText flags for this mode: left and right swap with right-to-left alignment (centred
    // text stays), DT_RTLREADING is added with right-to-left reading.
    UINT DrawTextBiDiModeFlags(UINT Flags) const;
    UINT DrawTextBiDiModeFlagsReadingOnly() const;
    // R mirrored within the client width.
    TRect MirrorRect(const TRect& R) const;
    int MirrorX(int X) const { return ClientWidth() - 1 - X; }
    // Switches the canvas's mirrored orientation on or off (painting turns it on for the whole
    // pass in right-to-left mode; drawing that must not be mirrored turns it off around itself).
    void ChangeGridOrientation(bool RightToLeftOrientation);
    bool GridOrientationMirrored() const { return FOrientationMirrored; }

protected:
    friend class TInplaceEdit;

    // ---- hooks
    virtual void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) = 0;
    virtual bool SelectCell(int ACol, int ARow);
    virtual void TopLeftChanged();
    virtual void ColumnMoved(int FromIndex, int ToIndex);
    virtual void RowMoved(int FromIndex, int ToIndex);
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    virtual void SizeChanged(int OldColCount, int OldRowCount);
    // Whether (X, Y) lies on a line that dragging would size: State gsColSizing or gsRowSizing
    // with the line's cell (Index), the line's position (SizingPos) and the pointer's distance
    // to it (SizingOfs). FixedSizing tells whether the line found ends a fixed column or row
    // (a descendant clearing it together with State refuses that sizing).
    virtual void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs,
                                 bool& FixedSizing);
    // The line shown while a column or row is sized (drawn with XOR: twice removes it).
    virtual void DrawSizingLine(const TGridDrawInfo& DrawInfo);
    virtual bool CanEditShow();
    virtual bool CanEditModify();
    virtual bool CanEditAcceptKey(Char Key);
    virtual String GetEditText(int ACol, int ARow);
    virtual void SetEditText(int ACol, int ARow, const String& Value);
    virtual String GetEditMask(int ACol, int ARow);
    // The edit's MaxLength (0: no limit; -1: the cell cannot be changed).
    virtual int GetEditLimit();
    // The in-place editor's class: a new editor owned by the grid.
    virtual TInplaceEdit* CreateEditor();
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
    virtual void InvalidateCell(int ACol, int ARow);
    virtual void InvalidateCol(int ACol);
    virtual void InvalidateRow(int ARow);
    virtual void InvalidateGrid();
    void InvalidateRect(const TGridRect& ARect);
    void InvalidateEditor();
    // Makes (ACol, ARow) current when SelectCell allows it; MoveAnchor collapses the selection,
    // Show scrolls the cell into view.
    virtual void MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show);
    // MoveColRow with the view following, then the editor and Click.
    virtual void FocusCell(int ACol, int ARow, bool MoveAnchor);
    // The cells moved by DX, DY pixels: the moved areas are repainted.
    virtual void ScrollData(int DX, int DY);
    virtual void UpdateScrollRange();
    virtual void ShowEditor();
    virtual void HideEditor();
    virtual void ShowEditorChar(Char Ch);
    void UpdateEdit();
    void HideEdit();
    void UpdateText();

    // Row heights from From on move by Delta in one pass: Delta > 0 opens Delta rows of the
    // default height at From, Delta < 0 takes out the -Delta rows above From. RowCount stays.
    void ShiftRowHeights(int From, int Delta);
    void MoveColumn(int FromIndex, int ToIndex);
    void MoveRow(int FromIndex, int ToIndex);
    // The column or row moves to the end and the count drops by one.
    void DeleteColumn(int ACol);
    void DeleteRow(int ARow);

    // ---- the grid's own machinery, for descendants
    void CalcDrawInfo(TGridDrawInfo& DrawInfo) const;
    void CalcDrawInfoXY(TGridDrawInfo& DrawInfo, int UseWidth, int UseHeight) const;
    void CalcFixedInfo(TGridDrawInfo& DrawInfo) const;
    TGridCoord CalcCoordFromPoint(int X, int Y, const TGridDrawInfo& DrawInfo) const;
    TGridCoord CalcMaxTopLeft(const TGridCoord& Coord, const TGridDrawInfo& DrawInfo) const;
    void GridRectToScreenRect(const TGridRect& GridRect, TRect& ScreenRect, bool IncludeLine) const;
    void MoveAnchor(const TGridCoord& NewAnchor);
    void MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show);
    void MoveTopLeft(int ALeft, int ATop);
    void TopLeftMoved(const TGridCoord& OldTopLeft);
    void ClampInView(const TGridCoord& Coord);
    void SelectionMoved(const TGridRect& OldSel);
    void UpdateScrollPos();
    void ModifyScrollBar(int ScrollBar, int ScrollCode, int Pos);
    void ChangeSize(int NewColCount, int NewRowCount);
    void Initialize();
    bool IsActiveControl() const;
    void CancelMode();
    void DrawMove();

    void CreateParams(TCreateParams& Params) override;
    void DispatchMessage(TMessage& Message) override;
    void Paint() override;

    TGridCoord FCurrent;
    TGridCoord FAnchor;
    TGridCoord FTopLeft;
    TGridState FGridState = gsNormal;
    TInplaceEdit* FInplaceEdit = nullptr;
    int FInplaceCol = -1;
    int FInplaceRow = -1;
    bool FEditorMode = false;
    bool FCanEditModify = true;
    int FGridLineWidth = 1;
    int FSizingIndex = 0;
    int FSizingPos = 0;
    int FSizingOfs = 0;
    bool FSizingFixed = false;
    int FMoveIndex = 0;
    int FMovePos = 0;

private:
    void SetAxisExtent(std::vector<int>& Extents, int Count, int Index, int Value, int Default);
    void MoveAndScroll(int Mouse, int CellHit, TGridDrawInfo& DrawInfo, bool Horz);
    void TimedScroll();
    void ResizeLine(const TGridDrawInfo& DrawInfo);
    void HandleScroll(int Bar, TMessage& Message);
    bool HandleSetCursor(TMessage& Message);

    int FColCount = 5;
    int FRowCount = 5;
    int FFixedCols = 1;
    int FFixedRows = 1;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    std::vector<int> FColWidths;    // empty while every column has the default width
    std::vector<int> FRowHeights;   // empty while every row has the default height
    TGridOptions FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    TScrollStyle FScrollBars = ssBoth;
    TBorderStyle FBorderStyle = bsSingle;
    TColor FFixedColor = clBtnFace;
    bool FDefaultDrawing = true;
    int FWheelAccumulator = 0;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FOrientationMirrored = false;
    // A client x in the grid's own left-to-right layout (mirrored in right-to-left mode).
    int LayoutX(int X) const { return UseRightToLeftAlignment() ? MirrorX(X) : X; }
};

class TDrawGrid;
using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TMovedEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex)>;
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, String& Value)>;
using TSetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, const String& Value)>;

class TDrawGrid : public TCustomGrid {
public:
    explicit TDrawGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}

    using TCustomGrid::Canvas;

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TMovedEvent OnColumnMoved;
    TMovedEvent OnRowMoved;
    TNotifyEvent OnTopLeftChanged;
    TGetEditEvent OnGetEditMask;
    TGetEditEvent OnGetEditText;
    TSetEditEvent OnSetEditText;

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    void TopLeftChanged() override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    String GetEditMask(int ACol, int ARow) override;
    String GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const String& Value) override;
};

class TStringGrid;
namespace GridsImpl {
class TCellStore;
}

// One row or column of a string grid as a string list: its count is the grid's column or row
// count; strings and objects are the cells'. Adding fills the first empty cell; inserting and
// deleting raise EInvalidGridOperation.
class TStringGridStrings : public TStrings {
public:
    // Index >= 0: that column; Index < 0: row -Index - 1.
    TStringGridStrings(TStringGrid* AGrid, int AIndex) : FGrid(AGrid), FIndex(AIndex) {}
    int Add(const String& S) override;
    // Texts and objects of Source, as far as the row or column reaches; the rest stays.
    void Assign(TPersistent* Source) override;
    void Clear() override;
    void Delete(int Index) override;
    void Insert(int Index, const String& S) override;

protected:
    String Get(int Index) const override;
    int GetCount() const override;
    TObject* GetObject(int Index) const override;
    void Put(int Index, const String& S) override;
    void PutObject(int Index, TObject* AObject) override;
    void SetUpdateState(bool Updating) override;

private:
    void CalcXY(int Index, int& X, int& Y) const;
    TStringGrid* FGrid;
    int FIndex;
};

class TStringGrid : public TDrawGrid {
public:
    explicit TStringGrid(TComponent* AOwner);
    ~TStringGrid() override;

    // Every cell has a text and an object, kept whatever the counts are; the grid never frees
    // the objects.
    String Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const String& Value);
    TObject* Objects(int ACol, int ARow) const;
    void SetObjects(int ACol, int ARow, TObject* Value);
    TStrings* Rows(int Index);
    void SetRows(int Index, TStrings* Value);
    TStrings* Cols(int Index);
    void SetCols(int Index, TStrings* Value);
    // Cell changes between these (they nest) repaint the grid once at the end instead of cell
    // by cell.
    void BeginGridUpdate();
    void EndGridUpdate();

protected:
    friend class TStringGridStrings;
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    String GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const String& Value) override;
    // Repaints the cell (or notes it for the end of an update) and refreshes the editor on it.
    void UpdateCell(int ACol, int ARow);
    // The cells of rows From .. Limit - 1 move by Delta rows in one pass (texts and objects;
    // nothing is freed). Delta < 0: the rows From + Delta .. From - 1 are dropped first; Delta > 0:
    // the rows Limit .. Limit + Delta - 1 the moved rows land on are dropped first.
    void ShiftRowCells(int From, int Delta, int Limit);
    // The same for the columns From .. Limit - 1 of every row.
    void ShiftColCells(int From, int Delta, int Limit);
    // Row First + i takes the cells row Source[i] had (Source names each row of the range once;
    // false and nothing moved otherwise). OnObject hears each object of the range at its new row.
    bool PermuteRowCells(int First, const std::vector<int>& Source, const std::function<void(int, TObject*)>& OnObject);
    // For readers and writers of whole grids: a cell's text in place (valid until the cells
    // change), and a cell's text of Length units that Fill writes straight into the cell.
    std::u16string_view CellTextView(int ACol, int ARow) const;
    void FillCellText(int ACol, int ARow, size_t Length, const std::function<void(char16_t*)>& Fill);
    // For writers that empty the grid as they go: the texts of columns FromCol .. ToCol of a row
    // are dropped with their memory, without a repaint (the caller refills the grid).
    void DropRowTexts(int ARow, int FromCol, int ToCol);
    // False when no cell of the row holds a text or an object: a pass over the cells may skip it.
    bool RowHoldsAnything(int ARow) const;

private:
    std::unique_ptr<GridsImpl::TCellStore> FCells;   // only cells that hold something take room
    std::map<int, std::unique_ptr<TStringGridStrings>> FRowLists;
    std::map<int, std::unique_ptr<TStringGridStrings>> FColLists;
    int FUpdating = 0;
    bool FNeedsUpdating = false;
    int FEditUpdate = 0;
};
