#pragma once
// The base grid: the layer between the class library's string grid and the grid component. It
// gives every cell an optional properties object, merges blocks of cells into one area read,
// written, painted and navigated through its base cell, routes text reads through display
// hooks, paints cells in its own way and links an undo/redo component.
#include <memory>
#include "grid/core/GridTypes.h"

class TBaseGrid;
class TKivGridUndoRedo;
class TCellGraphic;

// Per-cell appearance and behaviour, created on demand and kept in the cell's object slot.
class TCellProperties : public TPersistent {
public:
    TCellProperties(TBaseGrid* AOwner, int ACol, int ARow);
    ~TCellProperties() override;

    TBaseGrid* OwnerGrid = nullptr;
    int OwnerCol = 0;
    int OwnerRow = 0;
    uintptr_t CellObject = 0;        // the user's object for the cell (Objects)
    TObject* GraphicObject = nullptr;   // the cell graphic; freed with the properties
    TBrushStyle BrushStyle = bsSolid;
    int FontSize = 0;
    TColor FontColor = clNone;
    TFontStyles FontStyle;
    int CellSpanY = -1;
    int CellSpanX = -1;
    int BorderWidth = 0;
    TColor BorderColor = clBlack;
    TAlignment Alignment = taLeftJustify;
    int PaintID = 0;
    bool IsBaseCell = true;
    TColumnCalcType CalcType = acNONE;
    TObject* CalcObject = nullptr;
    int NodeLevel = 0;
    TEditorType Editor = edNormal;
    String FontName;
    bool ReadOnly = false;
    TCellGradientDirection GradientDirection = GradientVertical;
    TControl* Control = nullptr;

    // The setters of these four repaint the owner cell.
    TColor BrushColor() const { return FBrushColor; }
    void SetBrushColor(TColor Value);
    TColor BrushColorTo() const { return FBrushColorTo; }
    void SetBrushColorTo(TColor Value);
    TVAlignment VAlignment() const { return FVAlignment; }
    void SetVAlignment(TVAlignment Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

    // The base of the merged area holding (c, r): (c - CellSpanX, r - CellSpanY) for a non-base
    // cell, else the cell itself.
    TGridCoord GetBaseCell(int c, int r) const;

    // Puts the font fields that are set (colour, style, size, name) on the font.
    void ApplyFontTo(TFont* F) const;

    // Copies the streamed fields of another properties object straight, without repainting;
    // OwnerGrid, GraphicObject, BrushColorTo, PaintID, CalcType, CalcObject and
    // GradientDirection stay.
    void Assign(TPersistent* Source) override;

private:
    void RepaintOwner();
    TColor FBrushColor = clNone;
    TColor FBrushColorTo = clNone;
    TVAlignment FVAlignment = vtaTop;
    bool FWordWrap = true;
};

class TObjStringGrid : public TStringGrid {
public:
    using TStringGrid::TStringGrid;
};

class TBaseGrid : public TObjStringGrid {
public:
    explicit TBaseGrid(TComponent* AOwner);
    ~TBaseGrid() override;

    // ---- cells (column first)
    // Merge-aware text through the display hooks.
    String Cells(int c, int r);
    void SetCells(int c, int r, const String& Value) { SetCellEx(c, r, Value); }
    // Stored text of exactly this cell: no merging, no hooks, no repaint.
    String GridCells(int c, int r) const { return TStringGrid::Cells(c, r); }
    void SetGridCells(int c, int r, const String& Value);
    // The user's object kept in the cell's properties; nullptr without properties.
    TObject* Objects(int c, int r) const;
    void SetObjects(int c, int r, TObject* Value);
    TObject* GraphicObjects(int c, int r) const;
    void SetGraphicObjects(int c, int r, TObject* Value);
    // Created on first read.
    TCellProperties* CellProperties(int c, int r);
    // Frees the object in the slot and takes Value over.
    void SetCellProperties(int c, int r, TCellProperties* Value);
    // The raw slot: nothing created or freed.
    TObject* GridObjects(int c, int r) const { return TStringGrid::Objects(c, r); }
    void SetGridObjects(int c, int r, TObject* Value) { TStringGrid::SetObjects(c, r, Value); }

    String GetCellEx(int c, int r);
    void SetCellEx(int c, int r, const String& Value);

    // ---- merged cells
    virtual void MergeCells(int c, int r, int spanx, int spany);
    virtual void SplitCells(int c, int r);
    TPoint CellSpan(int c, int r) const;
    TPoint CellExt(int c, int r) const;
    TGridRect FullCell(int c, int r) const;
    TPoint BaseCell(int c, int r) const;
    bool IsBaseCell(int c, int r) const;
    bool IsMergedCell(int c, int r) const;
    bool IsMergedNonBaseCell(int c, int r) const;
    bool IsXMergedCell(int c, int r) const;
    bool IsYMergedCell(int c, int r) const;
    int MinRowSpan(int ARow) const;
    int MaxRowSpan(int ARow) const;
    bool RowSpanIdentical(int ARow1, int ARow2) const;
    bool ColSpanIdentical(int ACol1, int ACol2) const;
    int MergeCount() const { return FMergeCount; }

    // ---- geometry and painting
    TRect CellRect(int c, int r) const;
    TPoint CellSize(int c, int r) const;
    TRect UnclippedCellRect(int c, int r) const;
    void RepaintCell(int c, int r);
    bool CellsRepaintOnTheirOwn();
    void PaintCell(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
    void PaintCellExt(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
    // The part of a cell's rectangle its content is drawn in (inside its grid lines).
    TRect CellBodyRect(const TRect& ARect, bool Fixed) const;
    int PaintPass() const { return FPaintID; }

    // ---- virtual slots of the base grid
    virtual bool IsFixed(int ACol, int ARow);
    virtual int GetNodeIndent(int ARow);
    virtual bool HasNodes();
    virtual void DrawCellBody(TCanvas* Canvas, int ACol, int ARow, TRect Rect, TGridDrawState State);
    virtual void LastRowChanged() {}
    virtual void GetDisplText(int ACol, int ARow, String& Value);
    virtual void GetDisplWideText(int ACol, int ARow, WideString& Value);
    virtual void GetCellAppearance(int ACol, int ARow, TFont* AFont, TBrush* ABrush, TColor& ColorTo,
                                   TColor& MirrorColor, TColor& MirrorColorTo, TAlignment& HA, TVAlignment& VA,
                                   bool& WW, TCellGradientDirection& GD);
    virtual void CellTextChanged(int ACol, int ARow) { (void)ACol, (void)ARow; }
    virtual bool HasCellBorderEvent() { return false; }
    virtual bool IsStyled() { return false; }
    virtual void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select,
                                     bool Remap, TBrush* ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                     TColor& AMirrorColorTo, TFont* AFont, TAlignment& HA, TVAlignment& VA,
                                     bool& WW, TCellGradientDirection& GD);
    virtual int DisplColIndex(int ACol) const { return ACol; }
    virtual int TotalColCount() const { return ColCount(); }

    // ---- helpers the grid's parts share
    bool HasCellProperties(int c, int r) const;
    TCellProperties* PropertiesAt(int c, int r) const;   // nullptr when none
    // The base cell of (c, r): the cell itself when it has no properties or is not merged.
    TGridCoord FindBaseCell(int c, int r) const;
    void GotoBaseCell();
    static TCellGraphic* GraphicObjectOf(const TCellProperties* P);
    void ResetColSlots(int c);
    void ResetRowSlots(int r);
    void ResetCellSlot(int c, int r);
    void FreeCellProperties(int FromCol, int FromRow, int ToCol, int ToRow);
    void FreeCellPropertiesAt(int c, int r);
    void FreeAllCellProperties();

    // ---- properties
    bool DefaultDrawingEx() const { return FDefaultDrawing; }
    void SetDefaultDrawingEx(bool Value) { FDefaultDrawing = Value; }
    int GridLineWidthEx() const { return FGridLineWidth2; }
    void SetGridLineWidthEx(int Value);
    TColor GridLineColor() const { return FGridLineColor; }
    void SetGridLineColor(TColor Value);
    TColor GridFixedLineColor() const { return FGridFixedLineColor; }
    void SetGridFixedLineColor(TColor Value);
    bool BaseWordWrap() const { return FWordWrap; }
    void SetBaseWordWrap(bool Value) { FWordWrap = Value; }
    bool ActiveRowShow() const { return FActiveRowShow; }
    void SetActiveRowShow(bool Value);
    TColor ActiveRowColor() const { return FActiveRowColor; }
    void SetActiveRowColor(TColor Value);
    TGridSelectionStyle SelectionStyle() const { return FSelectionStyle; }
    void SetSelectionStyle(TGridSelectionStyle Value);
    bool HoverRow() const { return FHoverRow; }
    void SetHoverRow(bool Value) { FHoverRow = Value; }
    TKivGridUndoRedo* UndoRedo() const { return FUndoRedo; }
    void SetUndoRedo(TKivGridUndoRedo* Value);

    TGetDisplTextEvent OnGetDisplText;
    TGetDisplWideTextEvent OnGetDisplWideText;

    // Fields other parts of the grid read and write.
    bool FHideLastRow = false;
    int FNormalRowCount = 0;
    bool FHasCellProps = false;
    int FHoverRowIdx = -1;
    bool FShowSel = true;
    THoverRowCells FHoverRowCells{hcNormal, hcSelected};
    TColor FHoverRowColor = clInfoBk;
    TColor FHoverRowColorTo = clNone;
    TColor FActiveRowColorTo = clNone;
    TColor FActiveRowMirrorColor = clNone;
    TColor FActiveRowMirrorColorTo = clNone;

protected:
    void Paint() override;
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void TopLeftChanged() override;
    void RenderCell(TCanvas* Canvas, int ACol, int ARow, TRect ARect, TGridDrawState AState, bool GridMode);
    // True while the destructor runs (no repaints, no new properties).
    bool IsDestroying() const { return ComponentState().Contains(csDestroying); }

    bool FDefaultDrawing = false;
    int FGridLineWidth2 = 1;
    TColor FGridLineColor = clSilver;
    TColor FGridFixedLineColor = clGray;
    int FPaintID = 1;
    TKivGridUndoRedo* FUndoRedo = nullptr;
    bool FWordWrap = true;
    bool FActiveRowShow = false;
    TColor FActiveRowColor = clInfoBk;
    TGridSelectionStyle FSelectionStyle = ssDefault;
    bool FHoverRow = false;
    int FMergeCount = 0;

private:
    void RepaintFixedMerges();
};
