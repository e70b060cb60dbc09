// TCustomGrid: counts and sizes, options, the layout of the visible cells (draw info), cell
// rectangles and hit-testing, the current cell and the selection, moving and deleting columns
// and rows, invalidation.
#include "host/vcl/Grids.h"
#include "host/vcl/GridsInternal.h"

using namespace GridsImpl;

TGridRect GridRect(TGridCoord Coord1, TGridCoord Coord2) {
    TGridRect R;
    R.Left = std::min(Coord1.X, Coord2.X);
    R.Right = std::max(Coord1.X, Coord2.X);
    R.Top = std::min(Coord1.Y, Coord2.Y);
    R.Bottom = std::max(Coord1.Y, Coord2.Y);
    return R;
}

bool PointInGridRect(int Col, int Row, const TGridRect& Rect) {
    return Col >= Rect.Left && Col <= Rect.Right && Row >= Rect.Top && Row <= Rect.Bottom;
}

namespace GridsImpl {
[[noreturn]] void InvalidOp(const char16_t* Message) { throw EInvalidGridOperation(Message); }

void MoveAdjust(int& CellPos, int FromIndex, int ToIndex) {
    if (CellPos == FromIndex) {
        CellPos = ToIndex;
        return;
    }
    const int Min = std::min(FromIndex, ToIndex), Max = std::max(FromIndex, ToIndex);
    if (CellPos >= Min && CellPos <= Max) CellPos += FromIndex > ToIndex ? 1 : -1;
}
}  // namespace GridsImpl

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
    // The grid raises its own clicks (csClickEvents would add the control's).
    FControlStyle = TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks, csNeedsBorderPaint};
    SetColor(clWindow);
    FParentColor = false;
    FTabStop = true;
    SetBounds(FLeft, FTop, FColCount * FDefaultColWidth, FRowCount * FDefaultRowHeight);
    Initialize();
}

TCustomGrid::~TCustomGrid() {
    // The editor goes first, cut off from the grid. Its window taking the focus with it hands the
    // focus to the grid, which must not open a new editor now (UpdateEdit refuses while destroying):
    // one made here would outlive this destructor and reach back into a grid no longer whole.
    Destroying();
    if (TInplaceEdit* E = FInplaceEdit) {
        FInplaceEdit = nullptr;
        E->SetGrid(nullptr);
        delete E;
    }
}

void TCustomGrid::Initialize() {
    FTopLeft = TGridCoord{FFixedCols, FFixedRows};
    FCurrent = FTopLeft;
    FAnchor = FCurrent;
    if (FOptions.Contains(goRowSelect)) FAnchor.X = FColCount - 1;
}

// ---- counts and sizes

void TCustomGrid::SetColCount(int Value) {
    if (FColCount == Value) return;
    if (Value < 1) Value = 1;
    if (Value <= FFixedCols) SetFixedCols(Value - 1);
    ChangeSize(Value, FRowCount);
    if (FOptions.Contains(goRowSelect)) {
        FAnchor.X = FColCount - 1;
        TCustomControl::Invalidate();
    }
}

void TCustomGrid::SetRowCount(int Value) {
    if (FRowCount == Value) return;
    if (Value < 1) Value = 1;
    if (Value <= FFixedRows) SetFixedRows(Value - 1);
    ChangeSize(FColCount, Value);
}

void TCustomGrid::SetFixedCols(int Value) {
    if (FFixedCols == Value) return;
    if (Value < 0) InvalidOp(SIndexOutOfRange);
    if (Value >= FColCount) InvalidOp(SFixedColTooBig);
    FFixedCols = Value;
    Initialize();
    InvalidateGrid();
}

void TCustomGrid::SetFixedRows(int Value) {
    if (FFixedRows == Value) return;
    if (Value < 0) InvalidOp(SIndexOutOfRange);
    if (Value >= FRowCount) InvalidOp(SFixedRowTooBig);
    FFixedRows = Value;
    Initialize();
    InvalidateGrid();
}

void TCustomGrid::ChangeSize(int NewColCount, int NewRowCount) {
    if (NewColCount >= MaxGridCount || NewRowCount >= MaxGridCount) InvalidOp(SGridTooLarge);
    TGridDrawInfo Old;
    if (HandleAllocated()) CalcDrawInfo(Old);
    const int OldColCount = FColCount, OldRowCount = FRowCount;
    auto DoChange = [&] {
        if (!FColWidths.empty()) FColWidths.resize(size_t(FColCount), FDefaultColWidth);
        if (!FRowHeights.empty()) FRowHeights.resize(size_t(FRowCount), FDefaultRowHeight);
        TGridCoord Coord = FCurrent;
        if (FCurrent.Y >= FRowCount) Coord.Y = FRowCount - 1;
        if (FCurrent.X >= FColCount) Coord.X = FColCount - 1;
        if (!(Coord == FCurrent)) MoveCurrent(Coord.X, Coord.Y, true, true);
        if (!(FAnchor == Coord)) MoveAnchor(Coord);
        InvalidateGrid();
        UpdateScrollRange();
        SizeChanged(OldColCount, OldRowCount);
    };
    FColCount = NewColCount;
    FRowCount = NewRowCount;
    if (FFixedCols > NewColCount) FFixedCols = NewColCount - 1;
    if (FFixedRows > NewRowCount) FFixedRows = NewRowCount - 1;
    try {
        DoChange();
    } catch (...) {
        // The new size could not be taken: back to the old one.
        FColCount = OldColCount;
        FRowCount = OldRowCount;
        DoChange();
        InvalidateGrid();
        throw;
    }
}

int TCustomGrid::ColWidths(int Index) const {
    if (FColWidths.empty() || Index < 0 || Index >= FColCount) return FDefaultColWidth;
    return FColWidths[size_t(Index)];
}

int TCustomGrid::RowHeights(int Index) const {
    if (FRowHeights.empty() || Index < 0 || Index >= FRowCount) return FDefaultRowHeight;
    return FRowHeights[size_t(Index)];
}

void TCustomGrid::SetAxisExtent(std::vector<int>& Extents, int Count, int Index, int Value, int Default) {
    if (Index < 0 || Index >= Count) InvalidOp(SIndexOutOfRange);
    if (Extents.empty()) Extents.assign(size_t(Count), Default);
    Extents[size_t(Index)] = Value;
}

void TCustomGrid::SetColWidths(int Index, int Value) {
    if (Index >= 0 && Index < FColCount && ColWidths(Index) == Value) return;
    SetAxisExtent(FColWidths, FColCount, Index, Value, FDefaultColWidth);
    InvalidateGrid();
    ColWidthsChanged();
}

void TCustomGrid::SetRowHeights(int Index, int Value) {
    if (Index >= 0 && Index < FRowCount && RowHeights(Index) == Value) return;
    SetAxisExtent(FRowHeights, FRowCount, Index, Value, FDefaultRowHeight);
    InvalidateGrid();
    RowHeightsChanged();
}

void TCustomGrid::SetDefaultColWidth(int Value) {
    FColWidths.clear();
    FDefaultColWidth = Value;
    ColWidthsChanged();
    InvalidateGrid();
}

void TCustomGrid::SetDefaultRowHeight(int Value) {
    FRowHeights.clear();
    FDefaultRowHeight = Value;
    RowHeightsChanged();
    InvalidateGrid();
}

void TCustomGrid::SetGridLineWidth(int Value) {
    if (FGridLineWidth == Value) return;
    FGridLineWidth = Value;
    InvalidateGrid();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
    if (FOptions == Value) return;
    if (Value.Contains(goRowSelect)) Value.Exclude(goAlwaysShowEditor);
    FOptions = Value;
    if (!FEditorMode) {
        if (Value.Contains(goAlwaysShowEditor)) ShowEditor();
        else HideEditor();
    }
    if (Value.Contains(goRowSelect)) MoveCurrent(FCurrent.X, FCurrent.Y, true, false);
    InvalidateGrid();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
    if (FScrollBars == Value) return;
    FScrollBars = Value;
    RecreateWnd();
}

void TCustomGrid::SetBorderStyle(TBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    RecreateWnd();
}

void TCustomGrid::SetFixedColor(TColor Value) {
    if (FFixedColor == Value) return;
    FFixedColor = Value;
    InvalidateGrid();
}

void TCustomGrid::SetDefaultDrawing(bool Value) {
    if (FDefaultDrawing == Value) return;
    FDefaultDrawing = Value;
    TCustomControl::Invalidate();
}

void TCustomGrid::ColWidthsChanged() {
    UpdateScrollRange();
    UpdateEdit();
}

void TCustomGrid::RowHeightsChanged() {
    UpdateScrollRange();
    UpdateEdit();
}

void TCustomGrid::SizeChanged(int, int) {}

// ---- draw info

void TCustomGrid::CalcFixedInfo(TGridDrawInfo& DrawInfo) const {
    auto Axis = [this](TGridAxisDrawInfo& A, TGridOptions LineOptions, int FixedCount, int FirstCell, int CellCount,
                       std::function<int(int)> Extent) {
        A.EffectiveLineWidth = (LineOptions * FOptions).Empty() ? 0 : FGridLineWidth;
        A.GetExtent = std::move(Extent);
        A.FixedBoundary = 0;
        for (int I = 0; I < FixedCount; ++I) A.FixedBoundary += Advance(A, I);
        A.FixedCellCount = FixedCount;
        A.FirstGridCell = FirstCell;
        A.GridCellCount = CellCount;
    };
    Axis(DrawInfo.Horz, TGridOptions{goFixedVertLine, goVertLine}, FFixedCols, FTopLeft.X, FColCount,
         [this](int I) { return ColWidths(I); });
    Axis(DrawInfo.Vert, TGridOptions{goFixedHorzLine, goHorzLine}, FFixedRows, FTopLeft.Y, FRowCount,
         [this](int I) { return RowHeights(I); });
}

void TCustomGrid::CalcDrawInfoXY(TGridDrawInfo& DrawInfo, int UseWidth, int UseHeight) const {
    CalcFixedInfo(DrawInfo);
    auto Axis = [](TGridAxisDrawInfo& A, int UseExtent) {
        A.GridExtent = UseExtent;
        A.GridBoundary = A.FixedBoundary;
        A.FullVisBoundary = A.FixedBoundary;
        A.LastFullVisibleCell = A.FirstGridCell;
        // Only the cells up to the window's edge: the cost does not depend on the count.
        for (int I = A.FirstGridCell; I < A.GridCellCount; ++I) {
            A.GridBoundary += Advance(A, I);
            if (A.GridBoundary > A.GridExtent + A.EffectiveLineWidth) {
                A.GridBoundary = A.GridExtent;
                break;
            }
            A.LastFullVisibleCell = I;
            A.FullVisBoundary = A.GridBoundary;
        }
    };
    Axis(DrawInfo.Horz, UseWidth);
    Axis(DrawInfo.Vert, UseHeight);
}

void TCustomGrid::CalcDrawInfo(TGridDrawInfo& DrawInfo) const {
    const TRect C = ClientRect();
    CalcDrawInfoXY(DrawInfo, C.Width(), C.Height());
}

TGridCoord TCustomGrid::CalcMaxTopLeft(const TGridCoord& Coord, const TGridDrawInfo& DrawInfo) const {
    // The smallest first cell that still shows Start at the far edge, counted back from Start.
    auto MaxCell = [](const TGridAxisDrawInfo& A, int Start) {
        int Result = Start;
        int Line = A.GridExtent + A.EffectiveLineWidth;
        for (int I = Start; I >= A.FixedCellCount; --I) {
            const int Extent = A.GetExtent(I);
            if (Extent <= 0) continue;
            Line -= Extent + A.EffectiveLineWidth;
            if (Line < A.FixedBoundary) {
                if (Result == Start && A.GetExtent(Start) <= 0) Result = I;
                break;
            }
            Result = I;
        }
        return Result;
    };
    return TGridCoord{MaxCell(DrawInfo.Horz, Coord.X), MaxCell(DrawInfo.Vert, Coord.Y)};
}

TGridCoord TCustomGrid::CalcCoordFromPoint(int X, int Y, const TGridDrawInfo& DrawInfo) const {
    X = LayoutX(X);
    auto DoCalc = [](const TGridAxisDrawInfo& A, int N) {
        int Start, Stop, Line;
        if (N < A.FixedBoundary) {
            Start = 0;
            Stop = A.FixedCellCount - 1;
            Line = 0;
        } else {
            Start = A.FirstGridCell;
            Stop = A.GridCellCount - 1;
            Line = A.FixedBoundary;
        }
        for (int I = Start; I <= Stop; ++I) {
            Line += Advance(A, I);
            if (N < Line) return I;
        }
        return -1;
    };
    return TGridCoord{DoCalc(DrawInfo.Horz, X), DoCalc(DrawInfo.Vert, Y)};
}

void TCustomGrid::GridRectToScreenRect(const TGridRect& GridRect, TRect& ScreenRect, bool IncludeLine) const {
    ScreenRect = TRect();
    if (GridRect.Left > GridRect.Right || GridRect.Top > GridRect.Bottom) return;
    TGridDrawInfo DrawInfo;
    CalcDrawInfo(DrawInfo);
    // Where a cell starts, or 0 when it is out of view.
    auto LinePos = [](const TGridAxisDrawInfo& A, int Line) {
        int Result = 0, Start;
        if (Line < A.FixedCellCount) {
            Start = 0;
        } else {
            if (Line >= A.FirstGridCell) Result = A.FixedBoundary;
            Start = A.FirstGridCell;
        }
        for (int I = Start; I < Line; ++I) {
            Result += Advance(A, I);
            if (Result > A.GridExtent) return 0;
        }
        return Result;
    };
    auto CalcAxis = [&](const TGridAxisDrawInfo& A, int Min, int Max, int& ScreenMin, int& ScreenMax) {
        if (Min >= A.FixedCellCount && Min < A.FirstGridCell) {
            if (Max < A.FirstGridCell) return false;
            Min = A.FirstGridCell;
        }
        if (Max > A.LastFullVisibleCell) {
            Max = A.LastFullVisibleCell;
            if (Max < A.GridCellCount - 1) ++Max;
            if (LinePos(A, Max) == 0) --Max;
        }
        ScreenMin = LinePos(A, Min);
        ScreenMax = LinePos(A, Max);
        if (ScreenMax == 0) ScreenMax = ScreenMin + std::max(A.GetExtent(Min), 0);
        else ScreenMax += std::max(A.GetExtent(Max), 0);
        if (ScreenMax > A.GridExtent) ScreenMax = A.GridExtent;
        if (IncludeLine) ScreenMax += A.EffectiveLineWidth;
        return true;
    };
    if (GridRect.Left > DrawInfo.Horz.LastFullVisibleCell + 1) return;
    if (GridRect.Top > DrawInfo.Vert.LastFullVisibleCell + 1) return;
    TRect R;
    if (!CalcAxis(DrawInfo.Horz, GridRect.Left, GridRect.Right, R.Left, R.Right)) return;
    if (!CalcAxis(DrawInfo.Vert, GridRect.Top, GridRect.Bottom, R.Top, R.Bottom)) return;
    ScreenRect = UseRightToLeftAlignment() ? MirrorRect(R) : R;
}

TRect TCustomGrid::BoxRect(int ALeft, int ATop, int ARight, int ABottom) const {
    TRect R;
    GridRectToScreenRect(TGridRect{ALeft, ATop, ARight, ABottom}, R, false);
    return R;
}

TRect TCustomGrid::CellRect(int ACol, int ARow) const { return BoxRect(ACol, ARow, ACol, ARow); }

TGridCoord TCustomGrid::MouseCoord(int X, int Y) const {
    TGridDrawInfo DrawInfo;
    CalcDrawInfo(DrawInfo);
    TGridCoord Result = CalcCoordFromPoint(X, Y, DrawInfo);
    if (Result.X < 0) Result.Y = -1;
    else if (Result.Y < 0) Result.X = -1;
    return Result;
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
    const TGridCoord C = MouseCoord(X, Y);
    ACol = C.X;
    ARow = C.Y;
}

int TCustomGrid::VisibleColCount() const {
    TGridDrawInfo D;
    CalcDrawInfo(D);
    return D.Horz.LastFullVisibleCell - FTopLeft.X + 1;
}

int TCustomGrid::VisibleRowCount() const {
    TGridDrawInfo D;
    CalcDrawInfo(D);
    return D.Vert.LastFullVisibleCell - FTopLeft.Y + 1;
}

int TCustomGrid::GridWidth() const {
    TGridDrawInfo D;
    CalcDrawInfo(D);
    return D.Horz.GridBoundary;
}

int TCustomGrid::GridHeight() const {
    TGridDrawInfo D;
    CalcDrawInfo(D);
    return D.Vert.GridBoundary;
}

// ---- the current cell and the selection

bool TCustomGrid::SelectCell(int, int) { return true; }

void TCustomGrid::SetCol(int Value) {
    if (FCurrent.X != Value) FocusCell(Value, FCurrent.Y, true);
}

void TCustomGrid::SetRow(int Value) {
    if (FCurrent.Y != Value) FocusCell(FCurrent.X, Value, true);
}

void TCustomGrid::SetSelection(const TGridRect& Value) {
    const TGridRect OldSel = Selection();
    FAnchor = Value.TopLeft();
    FCurrent = Value.BottomRight();
    SelectionMoved(OldSel);
}

void TCustomGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show) {
    if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount) InvalidOp(SIndexOutOfRange);
    if (!SelectCell(ACol, ARow)) return;
    const TGridRect OldSel = Selection();
    const TGridCoord OldCurrent = FCurrent;
    FCurrent = TGridCoord{ACol, ARow};
    if (!FOptions.Contains(goAlwaysShowEditor)) HideEditor();
    if (MoveAnchor || !FOptions.Contains(goRangeSelect)) {
        FAnchor = FCurrent;
        if (FOptions.Contains(goRowSelect)) FAnchor.X = FColCount - 1;
    }
    if (FOptions.Contains(goRowSelect)) FCurrent.X = FFixedCols;
    if (Show) ClampInView(FCurrent);
    SelectionMoved(OldSel);
    InvalidateCell(OldCurrent.X, OldCurrent.Y);
    InvalidateCell(ACol, ARow);
}

void TCustomGrid::MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show) { MoveCurrent(ACol, ARow, MoveAnchor, Show); }

void TCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchor) {
    MoveCurrent(ACol, ARow, MoveAnchor, true);
    UpdateEdit();
    Click();
}

void TCustomGrid::MoveAnchor(const TGridCoord& NewAnchor) {
    if (FOptions.Contains(goRangeSelect) && !FOptions.Contains(goEditing)) {
        const TGridRect OldSel = Selection();
        FAnchor = NewAnchor;
        if (FOptions.Contains(goRowSelect)) FAnchor.X = FColCount - 1;
        ClampInView(NewAnchor);
        SelectionMoved(OldSel);
    } else {
        MoveCurrent(NewAnchor.X, NewAnchor.Y, true, true);
    }
}

void TCustomGrid::SelectionMoved(const TGridRect& OldSel) {
    if (!HandleAllocated()) return;
    const TGridRect NewSel = Selection();
    if (OldSel == NewSel) return;
    InvalidateRect(OldSel);
    InvalidateRect(NewSel);
}

// ---- moving and deleting columns and rows

void TCustomGrid::MoveColumn(int FromIndex, int ToIndex) {
    if (FromIndex == ToIndex) return;
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= FColCount || ToIndex >= FColCount) InvalidOp(SIndexOutOfRange);
    const bool Sized = !FColWidths.empty();
    if (Sized) {
        const int W = FColWidths[size_t(FromIndex)];
        FColWidths.erase(FColWidths.begin() + FromIndex);
        FColWidths.insert(FColWidths.begin() + ToIndex, W);
    }
    MoveAdjust(FCurrent.X, FromIndex, ToIndex);
    MoveAdjust(FAnchor.X, FromIndex, ToIndex);
    MoveAdjust(FInplaceCol, FromIndex, ToIndex);
    InvalidateRect(TGridRect{std::min(FromIndex, ToIndex), 0, std::max(FromIndex, ToIndex), FRowCount - 1});
    ColumnMoved(FromIndex, ToIndex);
    if (Sized) ColWidthsChanged();
    UpdateEdit();
}

void TCustomGrid::MoveRow(int FromIndex, int ToIndex) {
    if (FromIndex == ToIndex) return;
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= FRowCount || ToIndex >= FRowCount) InvalidOp(SIndexOutOfRange);
    const bool Sized = !FRowHeights.empty();
    if (Sized) {
        const int H = FRowHeights[size_t(FromIndex)];
        FRowHeights.erase(FRowHeights.begin() + FromIndex);
        FRowHeights.insert(FRowHeights.begin() + ToIndex, H);
    }
    MoveAdjust(FCurrent.Y, FromIndex, ToIndex);
    MoveAdjust(FAnchor.Y, FromIndex, ToIndex);
    MoveAdjust(FInplaceRow, FromIndex, ToIndex);
    InvalidateRect(TGridRect{0, std::min(FromIndex, ToIndex), FColCount - 1, std::max(FromIndex, ToIndex)});
    RowMoved(FromIndex, ToIndex);
    if (Sized) RowHeightsChanged();
    UpdateEdit();
}

void TCustomGrid::ColumnMoved(int, int) {}
void TCustomGrid::RowMoved(int, int) {}

void TCustomGrid::DeleteColumn(int ACol) {
    MoveColumn(ACol, FColCount - 1);
    SetColCount(FColCount - 1);
}

void TCustomGrid::ShiftRowHeights(int From, int Delta) {
    if (FRowHeights.empty() || Delta == 0) return;
    From = std::clamp(From, 0, int(FRowHeights.size()));
    if (Delta > 0) {
        FRowHeights.insert(FRowHeights.begin() + From, size_t(Delta), FDefaultRowHeight);
    } else {
        const int First = std::max(0, From + Delta);
        FRowHeights.erase(FRowHeights.begin() + First, FRowHeights.begin() + From);
    }
    FRowHeights.resize(size_t(FRowCount), FDefaultRowHeight);
    InvalidateGrid();
    RowHeightsChanged();
}

void TCustomGrid::DeleteRow(int ARow) {
    MoveRow(ARow, FRowCount - 1);
    SetRowCount(FRowCount - 1);
}

// ---- invalidation

void TCustomGrid::InvalidateRect(const TGridRect& ARect) {
    // A grid not shown (or drawing switched off) is repainted whole when it shows again: no
    // need to work out where the cells lie now.
    if (!HandleAllocated() || !IsWindowVisible(FHandle)) return;
    TRect R;
    GridRectToScreenRect(ARect, R, true);
    if (!R.IsEmpty()) ::InvalidateRect(FHandle, &R, FALSE);
}

void TCustomGrid::InvalidateCell(int ACol, int ARow) { InvalidateRect(TGridRect{ACol, ARow, ACol, ARow}); }

void TCustomGrid::InvalidateCol(int ACol) {
    if (!HandleAllocated()) return;
    InvalidateRect(TGridRect{ACol, 0, ACol, FRowCount - 1});
}

void TCustomGrid::InvalidateRow(int ARow) {
    if (!HandleAllocated()) return;
    InvalidateRect(TGridRect{0, ARow, FColCount - 1, ARow});
}

void TCustomGrid::InvalidateGrid() { TCustomControl::Invalidate(); }

bool TCustomGrid::IsActiveControl() const {
    if (TCustomForm* Form = GetParentForm(const_cast<TCustomGrid*>(this))) {
        TWinControl* Active = Form->ActiveControl();
        return Active == this || (Active && Active == FInplaceEdit);
    }
    if (!FHandle) return false;
    for (HWND H = GetFocus(); H && IsWindow(H); H = GetParent(H))
        if (H == FHandle) return true;
    return false;
}

// ---- right-to-left layout

void TCustomGrid::SetBiDiMode(TBiDiMode Value) {
    if (FBiDiMode == Value) return;
    FBiDiMode = Value;
    if (FEditorMode && FInplaceEdit) FInplaceEdit->UpdateLoc(CellRect(FCurrent.X, FCurrent.Y));
    InvalidateGrid();
}

UINT TCustomGrid::DrawTextBiDiModeFlags(UINT Flags) const {
    if (UseRightToLeftAlignment() && (Flags & DT_CENTER) == 0) {
        if (Flags & DT_RIGHT) Flags &= ~DT_RIGHT;
        else Flags |= DT_RIGHT;
    }
    if (UseRightToLeftReading()) Flags |= DT_RTLREADING;
    return Flags;
}

UINT TCustomGrid::DrawTextBiDiModeFlagsReadingOnly() const { return UseRightToLeftReading() ? DT_RTLREADING : 0; }

TRect TCustomGrid::MirrorRect(const TRect& R) const {
    const int W = ClientWidth();
    return TRect(W - R.Right, R.Top, W - R.Left, R.Bottom);
}

void TCustomGrid::ChangeGridOrientation(bool RightToLeftOrientation) {
    if (FOrientationMirrored == RightToLeftOrientation) return;
    HDC DC = Canvas()->Handle();
    FOrientationMirrored = RightToLeftOrientation;
    if (RightToLeftOrientation) {
        // x -> ClientWidth - x: a rectangle lands on its mirror image, text stays readable.
        SetMapMode(DC, MM_ANISOTROPIC);
        SetWindowOrgEx(DC, ClientWidth(), 0, nullptr);
        SetWindowExtEx(DC, -1, 1, nullptr);
        SetViewportExtEx(DC, 1, 1, nullptr);
    } else {
        SetMapMode(DC, MM_TEXT);
        SetWindowOrgEx(DC, 0, 0, nullptr);
    }
}
