// Moving the current cell, bringing a cell into view, keeping the last row clear of the search
// bar, and repainting rows, columns and ranges of cells.
#include "grid/core/KivGrid.h"
#include "host/win/Windows.h"

void TKivStringGrid::GotoCell(int ACol, int ARow) {
    SetRow(ARow);
    SetCol(ACol);
}

void TKivStringGrid::EditCell(int ACol, int ARow) {
    if (HandleAllocated() && CanFocus()) SetFocus();
    GotoCell(ACol, ARow);
    if (Options().Contains(goEditing)) ShowEditor();
}

void TKivStringGrid::UpdateEditMode() { SelectCell(Col(), Row()); }

int TKivStringGrid::FirstDataCol() {
    if (FixedCols() == 0 && HasNodes()) return std::min(1, ColCount() - 1);
    return FixedCols();
}

int TKivStringGrid::VisibleFixedRightCols() const {
    int n = 0;
    for (int c = ColCount() - FFixedRightCols; c < ColCount(); ++c)
        if (c >= 0 && ColWidths(c) > 0) ++n;
    return n;
}

void TKivStringGrid::ScrollInView(int ColIndex, int RowIndex) {
    if (ColIndex >= ColCount() || RowIndex >= RowCount() || ColIndex < 0 || RowIndex < 0) return;
    int L = LeftCol(), T = TopRow();
    const int VC = VisibleColCount(), VR = VisibleRowCount();
    if (ColIndex < LeftCol() || ColIndex >= LeftCol() + VC) {
        SetCol(ColIndex);
        L = std::max(FixedCols(), ColIndex - VC / 2);
    }
    if (RowIndex < TopRow() || RowIndex >= TopRow() + VR) {
        SetRow(RowIndex);
        T = std::max(FixedRows(), RowIndex - VR / 2);
    }
    L = std::min(L, ColCount() - VC + 1);
    if (FixedCols() + VC < ColCount() && L >= FixedCols() && L < ColCount()) SetLeftCol(L);
    T = std::min(T, RowCount() - VR + 1);
    if (FixedRows() + VR >= RowCount()) return;
    SetTopRow(T);
    if (!FSearchFooter->Visible) return;
    int h = Height() - SearchPanelHeight();
    if (VisibleColCount() + FixedCols() < ColCount()) h -= GetSystemMetrics(SM_CYHSCROLL);
    // Step down until the row's bottom clears the bar; stop as soon as the view cannot move.
    for (int Guard = RowCount(); Guard > 0; --Guard) {
        const TRect R = UnclippedCellRect(0, RowIndex);
        if (R.Bottom <= h) break;
        const int Before = TopRow();
        SetTopRow(TopRow() + 1);
        if (TopRow() == Before) break;
    }
}

bool TKivStringGrid::IsLastRowAboveSearchPanel() {
    if (!FSearchFooter->Visible) return false;
    if (TopRow() + VisibleRowCount() < RowCount() - 1) return false;
    const TRect R = UnclippedCellRect(0, RowCount() - 1);
    return R.Bottom < ClientHeight() - SearchPanelHeight() + 2;
}

void TKivStringGrid::ScrollAboveSearchPanel() {
    if (!FSearchFooter->Visible || ClientHeight() <= DefaultRowHeight() + SearchPanelHeight()) return;
    for (int Guard = RowCount(); Guard > 0; --Guard) {
        const TRect R = UnclippedCellRect(0, RowCount() - 1);
        if (R.Bottom <= ClientHeight() - SearchPanelHeight() + 2) break;
        if (Row() > RowCount() - 1 || TopRow() >= RowCount()) break;
        const int Before = TopRow();
        SetTopRow(TopRow() + 1);
        if (TopRow() == Before) break;
    }
}

namespace {
TRect UnionOf(const TRect& A, const TRect& B) {
    return TRect{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                 std::max(A.Bottom, B.Bottom)};
}
bool IsEmptyRect(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }
}  // namespace

void TKivStringGrid::RepaintRow(int ARow) {
    if (!HandleAllocated() || ARow < 0 || ARow >= RowCount()) return;
    const TRect A = CellRect(0, ARow);
    const TRect B = CellRect(std::min(LeftCol() + VisibleColCount(), ColCount() - 1), ARow);
    if (IsEmptyRect(A) && IsEmptyRect(B)) return;
    const TRect R = UnionOf(A, B);
    ::InvalidateRect(Handle(), &R, FALSE);
}

void TKivStringGrid::RepaintCol(int ACol) {
    if (!HandleAllocated() || ACol < 0 || ACol >= ColCount()) return;
    const TRect A = CellRect(ACol, TopRow());
    const TRect B = CellRect(ACol, std::min(TopRow() + VisibleRowCount(), RowCount() - 1));
    if (IsEmptyRect(A) && IsEmptyRect(B)) return;
    const TRect R = UnionOf(A, B);
    ::InvalidateRect(Handle(), &R, FALSE);
}

void TKivStringGrid::RepaintRect(TGridRect r) {
    if (r.Left < 0 || r.Top < 0 || r.Right < 0 || r.Bottom < 0) return;
    if (!HandleAllocated()) return;
    const TRect A = CellRect(r.Left, r.Top);
    const TRect B = CellRect(std::min(VisibleColCount() + FixedCols(), r.Right), r.Bottom);
    if (IsEmptyRect(A) || IsEmptyRect(B)) {
        Invalidate();
        return;
    }
    const TRect R = UnionOf(A, B);
    ::InvalidateRect(Handle(), &R, TRUE);
}

void TKivStringGrid::InvalidateCellRange(TGridRect r) {
    if (!HandleAllocated()) return;
    const TRect R = UnionOf(CellRect(r.Left, r.Top), CellRect(r.Right, r.Bottom));
    ::InvalidateRect(Handle(), &R, FALSE);
}
