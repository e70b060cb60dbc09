// The base grid's cell model: properties objects, merge-aware texts and objects, merged areas
// and their queries, cell rectangles, and the life cycle of the properties.
#include "grid/core/BaseGrid.h"
#include <algorithm>
#include "grid/core/CellGraphic.h"
#include "grid/core/UndoRedo.h"
#include "drawing/KivUtil.h"

// ---- TCellProperties

TCellProperties::TCellProperties(TBaseGrid* AOwner, int ACol, int ARow)
    : OwnerGrid(AOwner), OwnerCol(ACol), OwnerRow(ARow) {
    if (AOwner) {
        FWordWrap = AOwner->BaseWordWrap();
        AOwner->FHasCellProps = true;
    }
}

TCellProperties::~TCellProperties() {
    if (auto* G = dynamic_cast<TCellGraphic*>(GraphicObject)) delete G;
}

void TCellProperties::RepaintOwner() {
    if (OwnerGrid) OwnerGrid->RepaintCell(OwnerCol, OwnerRow);
}

void TCellProperties::SetBrushColor(TColor Value) {
    FBrushColor = Value;
    RepaintOwner();
}

void TCellProperties::ApplyFontTo(TFont* F) const {
    if (FontColor != clNone) F->SetColor(FontColor);
    if (!FontStyle.Empty()) F->SetStyle(FontStyle);
    if (FontSize != 0) F->SetSize(FontSize);
    if (!FontName.empty()) F->SetName(FontName);
}

void TCellProperties::SetBrushColorTo(TColor Value) {
    FBrushColorTo = Value;
    RepaintOwner();
}

void TCellProperties::SetVAlignment(TVAlignment Value) {
    FVAlignment = Value;
    RepaintOwner();
}

void TCellProperties::SetWordWrap(bool Value) {
    FWordWrap = Value;
    RepaintOwner();
}

TGridCoord TCellProperties::GetBaseCell(int c, int r) const {
    if (!IsBaseCell && CellSpanX != -1 && CellSpanY != -1) return TGridCoord{c - CellSpanX, r - CellSpanY};
    return TGridCoord{c, r};
}

void TCellProperties::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TCellProperties*>(Source);
    if (!S) {
        TPersistent::Assign(Source);
        return;
    }
    IsBaseCell = S->IsBaseCell;
    CellSpanX = S->CellSpanX;
    CellSpanY = S->CellSpanY;
    OwnerRow = S->OwnerRow;
    OwnerCol = S->OwnerCol;
    CellObject = S->CellObject;
    Alignment = S->Alignment;
    BorderColor = S->BorderColor;
    BorderWidth = S->BorderWidth;
    FBrushColor = S->FBrushColor;
    BrushStyle = S->BrushStyle;
    FontColor = S->FontColor;
    FontStyle = S->FontStyle;
    FontName = S->FontName;
    FontSize = S->FontSize;
    ReadOnly = S->ReadOnly;
    Editor = S->Editor;
    FVAlignment = S->FVAlignment;
    FWordWrap = S->FWordWrap;
    NodeLevel = S->NodeLevel;
    Control = S->Control;
}

// ---- TBaseGrid: life cycle

TBaseGrid::TBaseGrid(TComponent* AOwner) : TObjStringGrid(AOwner) {
    TCustomGrid::SetDefaultDrawing(false);
    TCustomGrid::SetGridLineWidth(0);
}

TBaseGrid::~TBaseGrid() {
    Destroying();
    FreeAllCellProperties();
}

void TBaseGrid::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent == FUndoRedo) FUndoRedo = nullptr;
    TObjStringGrid::Notification(AComponent, Operation);
}

void TBaseGrid::SetUndoRedo(TKivGridUndoRedo* Value) {
    FUndoRedo = Value;
    if (Value) {
        Value->SetGrid(this);
        Value->FreeNotification(this);
    }
}

// ---- properties objects

TCellProperties* TBaseGrid::PropertiesAt(int c, int r) const {
    if (c < 0 || r < 0 || c >= TotalColCount() || r >= RowCount()) return nullptr;
    return dynamic_cast<TCellProperties*>(TStringGrid::Objects(c, r));
}

bool TBaseGrid::HasCellProperties(int c, int r) const { return PropertiesAt(c, r) != nullptr; }

TCellProperties* TBaseGrid::CellProperties(int c, int r) {
    if (TCellProperties* P = dynamic_cast<TCellProperties*>(TStringGrid::Objects(c, r))) return P;
    auto* P = new TCellProperties(this, c, r);
    TStringGrid::SetObjects(c, r, P);
    auto Font = std::make_unique<TFont>();
    auto Brush = std::make_unique<TBrush>();
    TColor ColorTo = clNone, Mirror = clNone, MirrorTo = clNone;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    bool WW = FWordWrap;
    TCellGradientDirection GD = GradientVertical;
    GetCellAppearance(c, r, Font.get(), Brush.get(), ColorTo, Mirror, MirrorTo, HA, VA, WW, GD);
    P->CalcType = acNONE;
    P->Alignment = HA;
    P->SetVAlignment(VA);
    P->SetWordWrap(WW);
    P->FontName = Font->Name();
    P->FontSize = Font->Size();
    P->FontStyle = Font->Style();
    P->FontColor = Font->Color();
    P->SetBrushColor(Brush->Color());
    P->SetBrushColorTo(ColorTo);
    P->GradientDirection = GD;
    return P;
}

void TBaseGrid::SetCellProperties(int c, int r, TCellProperties* Value) {
    delete TStringGrid::Objects(c, r);
    TStringGrid::SetObjects(c, r, Value);
}

void TBaseGrid::GetCellAppearance(int ACol, int ARow, TFont* AFont, TBrush* ABrush, TColor& ColorTo,
                                  TColor& MirrorColor, TColor& MirrorColorTo, TAlignment& HA, TVAlignment& VA,
                                  bool& WW, TCellGradientDirection& GD) {
    (void)ACol, (void)ARow;
    AFont->Assign(Font());
    ABrush->SetColor(Color());
    ColorTo = MirrorColor = MirrorColorTo = clNone;
    HA = taLeftJustify;
    VA = vtaTop;
    WW = FWordWrap;
    GD = GradientVertical;
}

TCellGraphic* TBaseGrid::GraphicObjectOf(const TCellProperties* P) {
    return P ? dynamic_cast<TCellGraphic*>(P->GraphicObject) : nullptr;
}

void TBaseGrid::FreeCellPropertiesAt(int c, int r) {
    TObject* O = TStringGrid::Objects(c, r);
    if (auto* P = dynamic_cast<TCellProperties*>(O)) {
        TStringGrid::SetObjects(c, r, nullptr);
        delete P;   // frees its cell graphic, never the user's object
    }
}

void TBaseGrid::FreeCellProperties(int FromCol, int FromRow, int ToCol, int ToRow) {
    for (int r = FromRow; r <= ToRow; ++r)
        for (int c = FromCol; c <= ToCol; ++c) FreeCellPropertiesAt(c, r);
}

void TBaseGrid::FreeAllCellProperties() {
    if (!FHasCellProps) return;
    FreeCellProperties(0, 0, TotalColCount() - 1, RowCount() - 1);
}

void TBaseGrid::ResetColSlots(int c) {
    for (int r = 0; r < RowCount(); ++r) {
        TStringGrid::SetObjects(c, r, nullptr);
        SetCellEx(c, r, String());
    }
}

void TBaseGrid::ResetRowSlots(int r) {
    for (int c = 0; c < TotalColCount(); ++c) {
        TStringGrid::SetObjects(c, r, nullptr);
        SetCellEx(c, r, String());
    }
}

void TBaseGrid::ResetCellSlot(int c, int r) {
    SetCellEx(c, r, String());
    TStringGrid::SetObjects(c, r, nullptr);
}

// ---- texts and objects

void TBaseGrid::GetDisplText(int ACol, int ARow, String& Value) {
    if (OnGetDisplText) OnGetDisplText(this, ACol, ARow, Value);
}

void TBaseGrid::GetDisplWideText(int ACol, int ARow, WideString& Value) {
    if (OnGetDisplWideText) OnGetDisplWideText(this, ACol, ARow, Value);
}

TGridCoord TBaseGrid::FindBaseCell(int c, int r) const {
    if (const TCellProperties* P = PropertiesAt(c, r)) return P->GetBaseCell(c, r);
    return TGridCoord{c, r};
}

String TBaseGrid::GetCellEx(int c, int r) {
    const TGridCoord B = FindBaseCell(c, r);
    String S = TStringGrid::Cells(B.X, B.Y);
    if (B.Y < FNormalRowCount) {
        GetDisplText(B.X, B.Y, S);
        if (OnGetDisplWideText) {
            WideString W = DecodeWideCellText(S);
            GetDisplWideText(B.X, B.Y, W);
            S = EncodeWideCellText(W);
        }
    }
    return S;
}

String TBaseGrid::Cells(int c, int r) { return GetCellEx(c, r); }

void TBaseGrid::SetCellEx(int c, int r, const String& Value) {
    if (HasCellProperties(c, r)) {
        const TGridCoord B = FindBaseCell(c, r);
        TStringGrid::SetCells(B.X, B.Y, Value);
        CellTextChanged(B.X, B.Y);
        if (Parent()) RepaintCell(c, r);
    } else {
        TStringGrid::SetCells(c, r, Value);
    }
    if (FHideLastRow && r == RowCount() - 1) LastRowChanged();
}

void TBaseGrid::SetGridCells(int c, int r, const String& Value) { TStringGrid::SetCells(c, r, Value); }

TObject* TBaseGrid::Objects(int c, int r) const {
    const TCellProperties* P = PropertiesAt(c, r);
    return P ? reinterpret_cast<TObject*>(P->CellObject) : nullptr;
}

void TBaseGrid::SetObjects(int c, int r, TObject* Value) {
    const bool Empty = Cells(c, r).empty();
    if (Empty) SetCellEx(c, r, u" ");
    CellProperties(c, r)->CellObject = reinterpret_cast<uintptr_t>(Value);
    if (Empty) SetCellEx(c, r, String());
}

TObject* TBaseGrid::GraphicObjects(int c, int r) const {
    const TCellProperties* P = PropertiesAt(c, r);
    return P ? P->GraphicObject : nullptr;
}

void TBaseGrid::SetGraphicObjects(int c, int r, TObject* Value) {
    if (IsDestroying()) return;
    const bool Empty = Cells(c, r).empty();
    if (Empty) SetCellEx(c, r, u" ");
    CellProperties(c, r)->GraphicObject = Value;
    if (Empty) SetCellEx(c, r, String());
}

// ---- merged cells

void TBaseGrid::MergeCells(int c, int r, int spanx, int spany) {
    ++FMergeCount;
    if (spanx < 1 || spany < 1) return;
    // The span is kept as asked; cells of it that lie outside the grid get no record (there is no
    // slot to keep one in).
    const int FromX = std::max(c, 0), FromY = std::max(r, 0);
    const int ToX = std::min(c + spanx, TotalColCount()), ToY = std::min(r + spany, RowCount());
    for (int x = FromX; x < ToX; ++x)
        for (int y = FromY; y < ToY; ++y) {
            TCellProperties* P = CellProperties(x, y);
            if (x == c && y == r) {
                P->IsBaseCell = true;
                P->CellSpanX = spanx - 1;
                P->CellSpanY = spany - 1;
            } else {
                P->IsBaseCell = false;
                P->CellSpanX = x - c;
                P->CellSpanY = y - r;
            }
        }
    // The area's cells now paint as one rectangle, from its first to its last cell: one repaint
    // covers them all (a repaint per cell measured the area once per cell).
    if (FromX >= ToX || FromY >= ToY || !CellsRepaintOnTheirOwn()) return;
    TRect Area;
    if (UnionRect(Area, CellRect(FromX, FromY), CellRect(ToX - 1, ToY - 1))) ::InvalidateRect(Handle(), &Area, TRUE);
}

void TBaseGrid::SplitCells(int c, int r) {
    --FMergeCount;
    const TGridCoord B = FindBaseCell(c, r);
    const TCellProperties* BP = PropertiesAt(B.X, B.Y);
    if (!BP) return;
    const int SX = std::max(0, BP->CellSpanX), SY = std::max(0, BP->CellSpanY);
    for (int x = B.X; x <= B.X + SX; ++x)
        for (int y = B.Y; y <= B.Y + SY; ++y)
            if (TCellProperties* P = PropertiesAt(x, y)) {
                P->IsBaseCell = true;
                P->CellSpanX = -1;
                P->CellSpanY = -1;
                RepaintCell(x, y);
            }
}

TPoint TBaseGrid::CellSpan(int c, int r) const {
    const TCellProperties* P = PropertiesAt(c, r);
    if (!P || P->CellSpanX == -1 || P->CellSpanY == -1) return TPoint{0, 0};
    const TGridCoord B = P->GetBaseCell(c, r);
    const TCellProperties* BP = PropertiesAt(B.X, B.Y);
    return BP ? TPoint{BP->CellSpanX, BP->CellSpanY} : TPoint{0, 0};
}

TPoint TBaseGrid::CellExt(int c, int r) const {
    const TCellProperties* P = PropertiesAt(c, r);
    if (!P || P->CellSpanX == -1 || P->CellSpanY == -1) return TPoint{0, 0};
    const TGridCoord B = P->GetBaseCell(c, r);
    const TCellProperties* BP = PropertiesAt(B.X, B.Y);
    if (!BP) return TPoint{0, 0};
    return TPoint{B.X + BP->CellSpanX - c, B.Y + BP->CellSpanY - r};
}

TGridRect TBaseGrid::FullCell(int c, int r) const {
    const TPoint B = BaseCell(c, r);
    const TPoint S = CellSpan(c, r);
    return TGridRect{B.X, B.Y, B.X + S.X, B.Y + S.Y};
}

TPoint TBaseGrid::BaseCell(int c, int r) const {
    const TGridCoord B = FindBaseCell(c, r);
    return TPoint{B.X, B.Y};
}

bool TBaseGrid::IsBaseCell(int c, int r) const {
    const TCellProperties* P = PropertiesAt(c, r);
    return !P || P->IsBaseCell;
}

bool TBaseGrid::IsMergedCell(int c, int r) const {
    const TCellProperties* P = PropertiesAt(c, r);
    return P && (P->CellSpanX > 0 || P->CellSpanY > 0);
}

bool TBaseGrid::IsMergedNonBaseCell(int c, int r) const { return IsMergedCell(c, r) && !IsBaseCell(c, r); }

bool TBaseGrid::IsXMergedCell(int c, int r) const {
    if (!PropertiesAt(c, r)) return false;
    const TGridCoord B = FindBaseCell(c, r);
    const TCellProperties* BP = PropertiesAt(B.X, B.Y);
    return BP && BP->CellSpanX > 0;
}

bool TBaseGrid::IsYMergedCell(int c, int r) const {
    if (!PropertiesAt(c, r)) return false;
    const TGridCoord B = FindBaseCell(c, r);
    const TCellProperties* BP = PropertiesAt(B.X, B.Y);
    return BP && BP->CellSpanY > 0;
}

int TBaseGrid::MinRowSpan(int ARow) const {
    int M = RowCount();
    for (int c = 0; c < ColCount(); ++c) {
        const int S = CellSpan(c, ARow).Y;
        if (S > 0 && S < M) M = S;
    }
    return M;
}

int TBaseGrid::MaxRowSpan(int ARow) const {
    int M = 0;
    for (int c = 0; c < ColCount(); ++c) M = std::max(M, CellSpan(c, ARow).Y);
    return M;
}

bool TBaseGrid::RowSpanIdentical(int ARow1, int ARow2) const {
    bool Result = false;
    for (int c = 0; c < ColCount(); ++c) {
        if (CellSpan(c, ARow1).Y <= 0 || CellSpan(c, ARow2).Y <= 0) continue;
        if (BaseCell(c, ARow1).Y != BaseCell(c, ARow2).Y) return false;
        Result = true;
    }
    return Result;
}

// The column counterpart of RowSpanIdentical: true only when at least one row merges both
// columns and every such row merges them into the same area.
bool TBaseGrid::ColSpanIdentical(int ACol1, int ACol2) const {
    bool Result = false;
    for (int r = 0; r < RowCount(); ++r) {
        if (CellSpan(ACol1, r).X <= 0 || CellSpan(ACol2, r).X <= 0) continue;
        if (BaseCell(ACol1, r).X != BaseCell(ACol2, r).X) return false;
        Result = true;
    }
    return Result;
}

// ---- geometry

TRect TBaseGrid::UnclippedCellRect(int c, int r) const {
    int X = 0, Y = 0;
    for (int i = 0; i < c; ++i) X += ColWidths(i);
    for (int i = 0; i < r; ++i) Y += RowHeights(i);
    TRect R{X, Y, X + ColWidths(c), Y + RowHeights(r)};
    int DX = 0, DY = 0;
    if (c >= FixedCols())
        for (int i = FixedCols(); i < LeftCol(); ++i) DX += ColWidths(i);
    if (r >= FixedRows())
        for (int i = FixedRows(); i < TopRow(); ++i) DY += RowHeights(i);
    R.Left -= DX;
    R.Right -= DX;
    R.Top -= DY;
    R.Bottom -= DY;
    return R;
}

TRect TBaseGrid::CellRect(int c, int r) const {
    if (const TCellProperties* P = PropertiesAt(c, r)) {
        if (P->CellSpanX != -1 || P->CellSpanY != -1) {
            const TGridCoord B = P->GetBaseCell(c, r);
            const TCellProperties* BP = PropertiesAt(B.X, B.Y);
            const int SX = BP ? std::max(0, BP->CellSpanX) : 0, SY = BP ? std::max(0, BP->CellSpanY) : 0;
            TRect R1 = UnclippedCellRect(B.X, B.Y);
            if (R1.Right <= R1.Left) R1.Right = R1.Left + 1;
            TRect R2 = UnclippedCellRect(B.X + SX, B.Y + SY);
            if (R2.Right <= R2.Left) R2.Left = R2.Right - 1;
            return TRect{std::min(R1.Left, R2.Left), std::min(R1.Top, R2.Top), std::max(R1.Right, R2.Right),
                         std::max(R1.Bottom, R2.Bottom)};
        }
        if (P->Control) return UnclippedCellRect(c, r);
    }
    TRect R = TCustomGrid::CellRect(c, r);
    if (R.Right > R.Left || R.Bottom > R.Top) {
        // rtl: right to left a cell the window's edge cuts is cut at its left.
        if (UseRightToLeftAlignment()) R.Left = R.Right - ColWidths(c);
        else R.Right = R.Left + ColWidths(c);
        R.Bottom = R.Top + RowHeights(r);
    }
    return R;
}

TPoint TBaseGrid::CellSize(int c, int r) const {
    TRect R;
    if (IsMergedCell(c, r) || !IsBaseCell(c, r)) {
        const TGridCoord B = FindBaseCell(c, r);
        const TPoint S = CellSpan(c, r);
        const TRect R1 = UnclippedCellRect(B.X, B.Y), R2 = UnclippedCellRect(B.X + S.X, B.Y + S.Y);
        R = TRect{std::min(R1.Left, R2.Left), std::min(R1.Top, R2.Top), std::max(R1.Right, R2.Right),
                  std::max(R1.Bottom, R2.Bottom)};
    } else {
        R = UnclippedCellRect(c, r);
    }
    return TPoint{R.Right - R.Left, R.Bottom - R.Top};
}

// A window not on show, or with drawing off during an update, is painted whole when it shows
// again: its cells need no repaint of their own, nor the measuring that finds their rectangles.
bool TBaseGrid::CellsRepaintOnTheirOwn() {
    return HandleAllocated() && !IsDestroying() && IsWindowVisible(Handle());
}

void TBaseGrid::RepaintCell(int c, int r) {
    if (!CellsRepaintOnTheirOwn()) return;
    const TRect R = CellRect(c, r);
    ::InvalidateRect(Handle(), &R, TRUE);
}

// ---- properties with repaint

void TBaseGrid::SetGridLineWidthEx(int Value) {
    FGridLineWidth2 = Value;
    TCustomGrid::SetGridLineWidth(0);
    Invalidate();
}

void TBaseGrid::SetGridLineColor(TColor Value) {
    FGridLineColor = Value;
    Invalidate();
}

void TBaseGrid::SetGridFixedLineColor(TColor Value) {
    FGridFixedLineColor = Value;
    Invalidate();
}

void TBaseGrid::SetActiveRowShow(bool Value) {
    if (FActiveRowShow == Value) return;
    FActiveRowShow = Value;
    Invalidate();
}

void TBaseGrid::SetActiveRowColor(TColor Value) {
    if (FActiveRowColor == Value) return;
    FActiveRowColor = Value;
    Invalidate();
}

void TBaseGrid::SetSelectionStyle(TGridSelectionStyle Value) {
    if (FSelectionStyle == Value) return;
    FSelectionStyle = Value;
    Invalidate();
}

// ---- slots with plain answers here

bool TBaseGrid::IsFixed(int ACol, int ARow) { return (void)ACol, (void)ARow, false; }
int TBaseGrid::GetNodeIndent(int ARow) { return (void)ARow, 0; }
bool TBaseGrid::HasNodes() { return false; }
void TBaseGrid::GetVisualProperties(int, int, TGridDrawState&, bool, bool, bool, TBrush*, TColor&, TColor&, TColor&,
                                    TFont*, TAlignment&, TVAlignment&, bool&, TCellGradientDirection&) {}
