// Disjunct row selection: a flag per row, the list of selected rows in the order they were
// picked, and the events that may refuse a change.
#include <algorithm>
#include "grid/core/KivGrid.h"

bool TKivStringGrid::GetRowSelect(int ARow) {
    if ((ARow >= RowCount() + NumHiddenRows() || ARow < 0) && !FMouseActions->RowSelectPersistent)
        throw EKivGridError(u"Invalid row " + IntToStr(ARow) + u" accessed");
    if (FMouseActions->DisjunctRowSelect) {
        if (ARow < 0) return false;
        if (ARow >= int(FRowSelect.size())) FRowSelect.resize(size_t(ARow) + 1, false);
        return FRowSelect[size_t(ARow)];
    }
    const TGridRect S = Selection();
    return ARow >= std::min(S.Top, S.Bottom) && ARow <= std::max(S.Top, S.Bottom);
}

void TKivStringGrid::SetRowSelect(int ARow, bool Value) {
    if ((ARow >= RowCount() + NumHiddenRows() && FixedRows() < RowCount()) || ARow < 0)
        throw EKivGridError(u"Invalid row accessed");
    const bool Change = ARow >= int(FRowSelect.size()) || FRowSelect[size_t(ARow)] != Value;
    bool Allow = true;
    if (Change && OnRowDisjunctSelect) OnRowDisjunctSelect(this, ARow, Value, Allow);
    if (!Allow) return;
    if (ARow >= int(FRowSelect.size())) FRowSelect.resize(size_t(ARow) + 1, false);
    const bool Was = FRowSelect[size_t(ARow)];
    FRowSelect[size_t(ARow)] = Value;
    if (Was != Value && ARow < RowCount()) InvalidateRow(ARow);
    if (Value) {
        if (!FSelectedRows->HasValue(ARow) && ARow >= FixedRows()) FSelectedRows->Add(ARow);
    } else {
        const int i = FSelectedRows->IndexOf(ARow);
        if (i >= 0) FSelectedRows->Delete(i);
    }
    if (Change && OnRowDisjunctSelected) OnRowDisjunctSelected(this, ARow);
}

bool TKivStringGrid::GetColSelect(int ACol) {
    if (ACol >= ColCount() || ACol < 0) throw EKivGridError(u"Invalid column accessed");
    if (ACol >= int(FColSelect.size())) FColSelect.resize(size_t(ACol) + 1, false);
    return FColSelect[size_t(ACol)];
}

void TKivStringGrid::SetColSelect(int ACol, bool Value) {
    if (ACol >= ColCount() || ACol < 0) throw EKivGridError(u"Invalid column accessed");
    if (ACol >= int(FColSelect.size())) FColSelect.resize(size_t(ACol) + 1, false);
    if (FColSelect[size_t(ACol)] != Value) InvalidateCol(ACol);
    FColSelect[size_t(ACol)] = Value;
}

void TKivStringGrid::SelectRows(int RowIndex, int RCount) {
    RCount = std::min(RCount, RowCount() - RowIndex);
    if (FMouseActions->DisjunctRowSelect) {
        for (int r = RowIndex; r < RowIndex + RCount; ++r) {
            const int i = FMouseActions->RowSelectPersistent ? DisplToRealRow(r) : r;
            if (i >= 0 && i < RowCount()) SetRowSelect(i, true);
        }
    } else if (RCount > 0) {
        SetSelection(TGridRect{FixedCols(), RowIndex, ColCount() - 1, RowIndex + RCount - 1});
    }
}

void TKivStringGrid::UnSelectRows(int RowIndex, int RCount) {
    if (!FMouseActions->DisjunctRowSelect) return;
    RCount = std::min(RCount, RowCount() - RowIndex);
    for (int r = RowIndex; r < RowIndex + RCount; ++r) {
        const int i = FMouseActions->RowSelectPersistent ? DisplToRealRow(r) : r;
        if (i >= 0 && i < RowCount()) SetRowSelect(i, false);
    }
}

void TKivStringGrid::SelectCols(int ColIndex, int CCount) {
    if (FMouseActions->DisjunctColSelect) {
        for (int c = ColIndex; c < ColIndex + CCount && c < ColCount(); ++c)
            if (c >= 0) SetColSelect(c, true);
    } else if (CCount > 0) {
        SetSelection(TGridRect{ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - 1});
    }
}

void TKivStringGrid::UnSelectCols(int ColIndex, int CCount) {
    if (!FMouseActions->DisjunctColSelect) return;
    for (int c = ColIndex; c < ColIndex + CCount && c < ColCount(); ++c)
        if (c >= 0) SetColSelect(c, false);
}

void TKivStringGrid::ClearRowSelect() {
    for (size_t r = 0; r < FRowSelect.size(); ++r) {
        if (FRowSelect[r] && int(r) < RowCount()) InvalidateRow(int(r));
        FRowSelect[r] = false;
    }
    if (!FRowSelect.empty()) FSelectedRows->Clear();
}

void TKivStringGrid::ClearColSelect() {
    for (size_t c = 0; c < FColSelect.size(); ++c) {
        if (FColSelect[c] && int(c) < ColCount()) InvalidateCol(int(c));
        FColSelect[c] = false;
    }
}

int TKivStringGrid::RowSelectCount() {
    if (FMouseActions->DisjunctRowSelect) {
        const size_t n = std::min(FRowSelect.size(), size_t(std::max(0, RowCount() + NumHiddenRows())));
        return int(std::count(FRowSelect.begin(), FRowSelect.begin() + std::ptrdiff_t(n), true));
    }
    return std::abs(Selection().Bottom - Selection().Top) + 1;
}

int TKivStringGrid::ColSelectCount() {
    if (FMouseActions->DisjunctColSelect) return int(std::count(FColSelect.begin(), FColSelect.end(), true));
    return Selection().Right - Selection().Left + 1;
}

int TKivStringGrid::SelectedRow(int i) {
    if (FMouseActions->DisjunctRowSelect) return i >= 0 && i < FSelectedRows->Count() ? FSelectedRows->GetInteger(i) : -1;
    const TGridRect S = Selection();
    const int r = std::min(S.Top, S.Bottom) + i;
    return i >= 0 && r <= std::max(S.Top, S.Bottom) ? r : -1;
}

namespace {
bool CellCodeFits(int i, int j) { return i >= 0 && i <= 0xFFFF && j >= 0 && j <= 0x7FFF; }
int CellCode(int i, int j) { return j * 65536 + (i & 0xFFFF); }
}  // namespace

TGridCoord TKivStringGrid::SelectedCell(int i) const {
    const int V = FSelectedCells->GetInteger(i);
    return TGridCoord{V & 0xFFFF, int(uint32_t(V) >> 16)};
}

bool TKivStringGrid::SelectedCells(int i, int j) {
    if (FMouseActions->DisjunctCellSelect) return CellCodeFits(i, j) && FSelectedCells->HasValue(CellCode(i, j));
    const TGridRect S = Selection();
    return i >= std::min(S.Left, S.Right) && i <= std::max(S.Left, S.Right) && j >= std::min(S.Top, S.Bottom) &&
           j <= std::max(S.Top, S.Bottom);
}

void TKivStringGrid::SetSelectedCells(int i, int j, bool Value) {
    // A code past these bounds would stand for another cell.
    if (!CellCodeFits(i, j)) return;
    const int Code = CellCode(i, j);
    const int Idx = FSelectedCells->IndexOf(Code);
    if (Value && Idx < 0) FSelectedCells->Add(Code);
    else if (!Value && Idx >= 0) FSelectedCells->Delete(Idx);
    RepaintCell(i, j);
}

void TKivStringGrid::ClearSelectedCells() {
    SetSelection(TGridRect{FixedCols(), FixedRows(), FixedCols(), FixedRows()});
    FSelectedCells->Clear();
    Invalidate();
}

void TKivStringGrid::SelectCells(int FromCol, int FromRow, int ToCol, int ToRow) {
    SetSelection(TGridRect{FromCol, FromRow, ToCol, ToRow});
}

void TKivStringGrid::SelectRange(int FromCol, int ToCol, int FromRow, int ToRow) {
    SetRow(ToRow);
    SetCol(ToCol);
    SetSelection(TGridRect{FromCol, FromRow, ToCol, ToRow});
}

bool TKivStringGrid::GetRowModified(int ARow) const {
    return ARow >= 0 && ARow < FModifiedRows->Count() && FModifiedRows->GetInteger(ARow) == 1;
}

void TKivStringGrid::SetRowModified(int ARow, bool Value) {
    if (ARow < 0) return;
    while (FModifiedRows->Count() <= ARow) FModifiedRows->Insert(FModifiedRows->Count(), 0);
    FModifiedRows->SetInteger(ARow, Value ? 1 : 0);
    RepaintCell(0, ARow);
}

int TKivStringGrid::ModifiedRowCount() const {
    int n = 0;
    for (int v : FModifiedRows->Items()) n += v == 1 ? 1 : 0;
    return n;
}

void TKivStringGrid::ClearModifiedRows() {
    FModifiedRows->Clear();
    Invalidate();
}

int TKivStringGrid::SelectedCellsCount() {
    if (FMouseActions->DisjunctCellSelect) return FSelectedCells->Count();
    FSelectedCells->Clear();
    const TGridRect S = Selection();
    if (S.Left == S.Right && S.Top == S.Bottom) {
        if (CellCodeFits(Col(), Row())) FSelectedCells->Insert(0, CellCode(Col(), Row()));
        return FSelectedCells->Count();
    }
    for (int c = std::min(S.Left, S.Right); c <= std::max(S.Left, S.Right); ++c)
        for (int r = std::min(S.Top, S.Bottom); r <= std::max(S.Top, S.Bottom); ++r)
            if (CellCodeFits(c, r) && !FSelectedCells->HasValue(CellCode(c, r)))
                FSelectedCells->Insert(FSelectedCells->Count(), CellCode(c, r));
    return FSelectedCells->Count();
}

int TKivStringGrid::SelectedRowCount() {
    if (FMouseActions->DisjunctRowSelect) return FSelectedRows->Count();
    TGridRect S = Selection();
    S.Bottom = std::min(S.Bottom, RowCount() - FFixedFooters - 1);
    const TPoint TopSpan = CellSpan(S.Left, S.Top), BottomSpan = CellSpan(S.Left, S.Bottom);
    if (TopSpan.Y > 0 && S.Bottom < S.Top + TopSpan.Y) return TopSpan.Y + 1;
    if (BottomSpan.Y > 0) return std::abs(S.Top - S.Bottom) + BottomSpan.Y + 1;
    return std::abs(S.Top - S.Bottom) + 1;
}

int TKivStringGrid::SelectedColCount() {
    // Only the columns actually picked count.
    if (FMouseActions->DisjunctColSelect) return int(std::count(FColSelect.begin(), FColSelect.end(), true));
    const TGridRect S = Selection();
    const TPoint LeftSpan = CellSpan(S.Left, S.Top), RightSpan = CellSpan(S.Right, S.Top);
    if (LeftSpan.X > 0 && S.Right < S.Left + LeftSpan.X) return LeftSpan.X + 1;
    if (RightSpan.X > 0) return std::abs(S.Left - S.Right) + RightSpan.X + 1;
    return std::abs(S.Left - S.Right) + 1;
}

bool TKivStringGrid::IsSelected(int ACol, int ARow) {
    if (ARow < FixedRows() || ACol < FixedCols()) return false;
    if (FMouseActions->DisjunctCellSelect) return CellCodeFits(ACol, ARow) && FSelectedCells->HasValue(CellCode(ACol, ARow));
    if (FMouseActions->DisjunctRowSelect)
        return GetRowSelect(FMouseActions->RowSelectPersistent ? DisplToRealRow(ARow) : ARow);
    if (FMouseActions->DisjunctColSelect) return ACol < ColCount() && GetColSelect(ACol);
    const TGridRect S = Selection();
    return ACol >= S.Left && ACol <= S.Right && ARow >= S.Top && ARow <= S.Bottom;
}

bool TKivStringGrid::GetRowEnabled(int ARow) const {
    return ARow < 0 || ARow >= FEnabledRows->Count() || FEnabledRows->GetInteger(ARow) == 0;
}

void TKivStringGrid::SetRowEnabled(int ARow, bool Value) {
    if (ARow < 0) return;
    if (ARow == Row())
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (r != ARow && GetRowEnabled(r)) {
                SetRow(r);
                break;
            }
    FUseEnabledRows = true;
    while (FEnabledRows->Count() <= ARow) FEnabledRows->Insert(FEnabledRows->Count(), 0);
    FEnabledRows->SetInteger(ARow, Value ? 0 : 1);
    InvalidateRow(ARow);
}
