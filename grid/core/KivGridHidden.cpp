// Hidden columns (dropped from the count, cells kept at their real column), hidden rows (moved
// into the hidden-row store), the maps between display and real indexes, and the current and
// top row.
#include "grid/core/KivGrid.h"

// ---- row cells as one unit

std::vector<std::pair<String, TObject*>> TKivStringGrid::TakeRowCells(int ARow) const {
    std::vector<std::pair<String, TObject*>> Cells(static_cast<size_t>(TotalColCount()), {String(), nullptr});
    for (int c = 0; c < TotalColCount(); ++c)
        Cells[size_t(c)] = {TStringGrid::Cells(c, ARow), TStringGrid::Objects(c, ARow)};
    return Cells;
}

void TKivStringGrid::PutRowCells(int ARow, const std::vector<std::pair<String, TObject*>>& Cells) {
    const int N = std::max(TotalColCount(), int(Cells.size()));
    for (int c = 0; c < N; ++c) {
        const bool Has = c < int(Cells.size());
        // An empty cell onto an empty cell changes nothing (and the store keeps no entry).
        if ((!Has || (Cells[size_t(c)].first.empty() && !Cells[size_t(c)].second)) &&
            !TStringGrid::Objects(c, ARow) && TStringGrid::Cells(c, ARow).empty())
            continue;
        TStringGrid::SetObjects(c, ARow, Has ? Cells[size_t(c)].second : nullptr);
        TStringGrid::SetCells(c, ARow, Has ? Cells[size_t(c)].first : String());
        // A properties object follows its cell: its owner row is where it now lies.
        if (auto* P = dynamic_cast<TCellProperties*>(TStringGrid::Objects(c, ARow))) P->OwnerRow = ARow;
    }
}

void TKivStringGrid::CopyRow(int FromRow, int ToRow) { PutRowCells(ToRow, TakeRowCells(FromRow)); }

// ---- columns

bool TKivStringGrid::IsHiddenColumn(int ColIndex) const {
    if (ColIndex > MaxHiddenCols - 1 || ColIndex < 0) return false;
    return !FVisibleCol[size_t(ColIndex)];
}

int TKivStringGrid::RealToDisplCol(int ACol) const {
    if (ACol >= MaxHiddenCols || FNumHidden == 0) return ACol;
    int Hidden = 0;
    for (int c = 0; c < ACol; ++c)
        if (!FVisibleCol[size_t(c)]) ++Hidden;
    return ACol - Hidden;
}

int TKivStringGrid::DisplToRealCol(int ACol) const {
    if (ACol >= MaxHiddenCols || FNumHidden == 0) return ACol;
    int Visible = 0;
    for (int c = 0; c < MaxHiddenCols; ++c) {
        if (!FVisibleCol[size_t(c)]) continue;
        if (Visible == ACol) return c;
        ++Visible;
    }
    return 0;
}

void TKivStringGrid::HideColumns(int FromCol, int ToCol) {
    HideInplaceEdit();
    for (int c = std::max(0, FromCol); c <= ToCol && c < MaxHiddenCols; ++c) {
        if (!FVisibleCol[size_t(c)] || c >= ColCount() + FNumHidden || ColCount() < 2) continue;
        const int D = RealToDisplCol(c);
        FAllColWidths[size_t(c)] = int16_t(ColWidths(D));
        for (int i = D; i <= ColCount() - 2; ++i) SetColWidths(i, ColWidths(i + 1));
        ++FNumHidden;
        FVisibleCol[size_t(c)] = false;
        if (Col() == ColCount() - 1) SetCol(Col() - 1);
        TBaseGrid::SetColCount(ColCount() - 1);
    }
    Invalidate();
}

void TKivStringGrid::UnHideColumns(int FromCol, int ToCol) {
    HideInplaceEdit();
    for (int c = std::max(0, FromCol); c <= ToCol && c < MaxHiddenCols; ++c) {
        if (FVisibleCol[size_t(c)]) continue;
        --FNumHidden;
        FVisibleCol[size_t(c)] = true;
        TBaseGrid::SetColCount(ColCount() + 1);
        for (int i = ColCount() - 1; i >= RealToDisplCol(c + 1) && i > 0; --i) SetColWidths(i, ColWidths(i - 1));
        SetColWidths(RealToDisplCol(c), FAllColWidths[size_t(c)]);
    }
    Invalidate();
}

// ---- row maps

bool TKivStringGrid::IsHiddenRow(int RowIndex) const {
    for (const auto& I : FGridItems)
        if (I->Idx == RowIndex) return true;
    return false;
}

bool TKivStringGrid::IsHiddenRow(int RowIndex, std::unique_ptr<TIntList>& ListHidden) const {
    if (!ListHidden) {
        ListHidden = std::make_unique<TIntList>(0, 0);
        for (const auto& I : FGridItems) ListHidden->Add(I->Idx);
    }
    return ListHidden->HasValue(RowIndex);
}

int TKivStringGrid::DisplToRealRow(int ARow) const {
    if (FGridItems.empty()) return ARow;
    if (ARow < 0) return -1;
    std::vector<int> Hidden;
    Hidden.reserve(FGridItems.size());
    for (const auto& I : FGridItems) Hidden.push_back(I->Idx);
    std::sort(Hidden.begin(), Hidden.end());
    // The d-th visible real row: walk the sorted hidden indexes instead of every row.
    int r = ARow;
    for (int H : Hidden) {
        if (H <= r) ++r;
        else break;
    }
    return r;
}

int TKivStringGrid::RealToDisplRow(int ARow) const {
    int Below = 0;
    for (const auto& I : FGridItems)
        if (I->Idx < ARow) ++Below;
    return ARow - Below;
}

// ---- current and top row

void TKivStringGrid::SetRow(int Value) {
    if (Col() < 0 || Col() > ColCount() - 1) MoveColRow(FixedCols(), Value, true, true);
    TBaseGrid::SetRow(Value);
    if (Row() != FOldRow && OnRowUpdate) {
        OnRowUpdate(this, FOldRow, Row());
        FOldRow = Row();
    }
    if (FSyncGrid->Grid && FSyncGrid->SelectionRow && FSyncGrid->Grid != this) FSyncGrid->Grid->SetRow(Row());
    if (Value == RowCount() - 1 && FSearchFooter->Visible) ScrollAboveSearchPanel();
}

void TKivStringGrid::SetTopRow(int Value) {
    if (Value >= TBaseGrid::FixedRows() && Value <= RowCount() - 1) TBaseGrid::SetTopRow(Value);
}
