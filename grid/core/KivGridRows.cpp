// Inserting and removing rows and columns, keeping hidden rows, per-row lists, embedded
// controls, the current cell and the footers in step.
#include "grid/core/KivGrid.h"

namespace {
// Deletes the entries of a per-row list at Index, as far as the list reaches.
void DeleteEntries(TIntList* L, int Index, int Count) {
    for (int i = 0; i < Count && Index < L->Count(); ++i) L->Delete(Index);
}
void DeleteFlags(std::vector<bool>& L, int Index, int Count) {
    for (int i = 0; i < Count && Index < int(L.size()); ++i) L.erase(L.begin() + Index);
}
}  // namespace

void TKivStringGrid::HideSelection() { FSelectionHidden = true; }

void TKivStringGrid::UnHideSelection() {
    FSelectionHidden = false;
    if (Col() >= ColCount() || Row() >= RowCount())
        MoveColRow(std::min(FixedCols(), ColCount() - 1), std::min(FixedRows(), RowCount() - 1), true, false);
}

void TKivStringGrid::FocusCell(int ACol, int ARow, bool MoveAnchor) {
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return;
    TBaseGrid::FocusCell(ACol, ARow, MoveAnchor);
}

void TKivStringGrid::InsertRows(int RowIndex, int RCount, bool UpdateCellControls) {
    InsertRowRange(RowIndex, RCount, UpdateCellControls);
}

void TKivStringGrid::InsertRowRange(int RowIndex, int RCount, bool UpdateCellControls) {
    if (RCount <= 0 || RowIndex < 0) return;
    const int LastWidth = ColWidths(ColCount() - 1);
    if (FSelectionHidden || Col() >= ColCount() || Row() >= RowCount()) UnHideSelection();
    BeginUpdate();
    TBaseGrid::SetRowCount(RowCount() + RCount);
    FNormalRowCount = RowCount();
    FMaxRowCount = std::max(FMaxRowCount, RowCount());
    const int f = FFloatingFooter->Visible ? 2 : 1;
    for (int i = RowCount() - f; i >= RowIndex + RCount; --i) {
        CopyRow(i - RCount, i);
        SetRowHeights(i, RowHeights(i - RCount));
    }
    for (int i = RowIndex; i < RowIndex + RCount && i < RowCount(); ++i) {
        SetRowHeights(i, DefaultRowHeight());
        for (int c = 0; c < TotalColCount(); ++c) {
            TStringGrid::SetObjects(c, i, nullptr);
            TStringGrid::SetCells(c, i, String());
        }
    }
    EndUpdate();
    if (FShowModified->Enabled)
        for (int i = 0; i < RCount && RowIndex <= FModifiedRows->Count(); ++i) FModifiedRows->Insert(RowIndex, 0);
    if (FUseEnabledRows)
        for (int i = 0; i < RCount && RowIndex <= FEnabledRows->Count(); ++i) FEnabledRows->Insert(RowIndex, 0);
    SetColWidths(ColCount() - 1, LastWidth);
    if (UpdateCellControls && FControlList->Count() > 0) {
        const int Real = RealRowIndex(RowIndex);
        for (int i = 0; i < FControlList->Count(); ++i)
            if (FControlList->GetControl(i)->Y >= Real) FControlList->GetControl(i)->Y += RCount;
        CellControlsUpdate(false);
    }
    if (!IsDestroying()) CellsChanged(TRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
}

void TKivStringGrid::AddRow() {
    if (FFloatingFooter->Visible) {
        InsertRows(RowCount() - 1, 1, true);
        if (FFloatingFooter->FooterStyle == fsFixedLastRow) ClearRows(RowCount() - 2, 1);
    } else {
        InsertRows(RowCount(), 1, true);
        ClearRows(RowCount() - 1, 1);
    }
}

void TKivStringGrid::RemoveRows(int RowIndex, int RCount) {
    if (RowIndex > RowCount() || RCount <= 0 || RowIndex < 0) return;
    RCount = std::min(RCount, RowCount() - RowIndex);
    if (RCount <= 0) return;
    for (int i = 0; i < FControlList->Count(); ++i)
        if (FControlList->GetControl(i)->Y >= RealRowIndex(RowIndex + RCount)) FControlList->GetControl(i)->Y -= RCount;
    FreeCellProperties(0, RowIndex, TotalColCount() - 1, RowIndex + RCount - 1);
    const int LastWidth = ColWidths(ColCount() - 1);
    BeginUpdate();
    const int OldTop = TopRow(), OldRow = Row();
    if (!FGridItems.empty()) {
        const int Real = RealRowIndex(RowIndex);
        for (auto& I : FGridItems)
            if (I->Idx > Real) I->Idx -= RCount;
    }
    if (FShowModified->Enabled) DeleteEntries(FModifiedRows.get(), RowIndex, RCount);
    if (FUseEnabledRows) DeleteEntries(FEnabledRows.get(), RowIndex, RCount);
    if (FMouseActions->DisjunctRowSelect) DeleteFlags(FRowSelect, RowIndex, RCount);
    const int N = RowCount();
    for (int i = RowIndex; i < N; ++i) {
        if (i + RCount < N) {
            CopyRow(i + RCount, i);
            SetRowHeights(i, RowHeights(i + RCount));
        }
    }
    // Positions past the new end are emptied without freeing: their objects moved up.
    for (int i = std::max(RowIndex, N - RCount); i < N + 1; ++i)
        for (int c = 0; c < TotalColCount(); ++c) {
            TStringGrid::SetObjects(c, i, nullptr);
            TStringGrid::SetCells(c, i, String());
        }
    TBaseGrid::SetRowCount(std::max(1, N - RCount));
    FNormalRowCount = RowCount();
    FMaxRowCount = std::max(RowCount(), FMaxRowCount - RCount);
    if (OldRow < RowCount() - FFixedFooters) {
        if (!FMouseActions->DisjunctRowSelect) TBaseGrid::SetRow(OldRow);
        SetTopRow(OldTop);
    } else if (TBaseGrid::FixedRows() < RowCount() - FFixedFooters) {
        TBaseGrid::SetRow(RowCount() - FFixedFooters - 1);
    } else {
        HideSelection();
    }
    SetColWidths(ColCount() - 1, LastWidth);
    EndUpdate();
    CellsChanged(TRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
    if (FControlList->Count() > 0) CellControlsUpdate(false);
}

void TKivStringGrid::RemoveRowsEx(int RowIndex, int RCount) {
    if (RowIndex < 0 || RowIndex >= RowCount() || RCount <= 0) return;
    RCount = std::min(RCount, RowCount() - RowIndex);
    const int LastWidth = ColWidths(ColCount() - 1);
    const int OldRow = Row(), OldTop = TopRow();
    BeginUpdate();
    const int N = RowCount();
    for (int i = RowIndex; i < N; ++i)
        if (i + RCount < N) CopyRow(i + RCount, i);
    // Emptied as RemoveRows does: no object may be owned by two cells when rows come back.
    for (int i = N - RCount; i < N; ++i)
        for (int c = 0; c < TotalColCount(); ++c) {
            TStringGrid::SetObjects(c, i, nullptr);
            TStringGrid::SetCells(c, i, String());
        }
    if (FMouseActions->DisjunctRowSelect) DeleteFlags(FRowSelect, RowIndex, RCount);
    TBaseGrid::SetRowCount(std::max(1, N - RCount));
    FNormalRowCount = RowCount();
    FMaxRowCount = std::max(RowCount(), FMaxRowCount - RCount);
    SetColWidths(ColCount() - 1, LastWidth);
    if (OldRow < RowCount()) {
        TBaseGrid::SetRow(OldRow);
        SetTopRow(OldTop);
    } else if (TBaseGrid::FixedRows() < RowCount()) {
        TBaseGrid::SetRow(TBaseGrid::FixedRows());
        SetTopRow(TBaseGrid::FixedRows());
    }
    EndUpdate();
    // Rows after the removed block are RCount real rows nearer the top.
    for (auto& I : FGridItems)
        if (I->Idx > RowIndex + RCount - 1) I->Idx -= RCount;
    CellsChanged(TRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
}

void TKivStringGrid::DeleteRowRange(int RowIndex, int RCount) {
    FreeCellProperties(0, RowIndex, TotalColCount() - 1, RowIndex + RCount - 1);
    DeleteRowBlock(RowIndex, RCount, true);
}

void TKivStringGrid::DeleteRowBlock(int RowIndex, int RCount, bool AdjustHidden) {
    if (RowIndex >= RowCount() || RowIndex < 0 || RCount <= 0) return;
    RCount = std::min(RCount, RowCount() - RowIndex);
    if (AdjustHidden)
        for (int i = FControlList->Count() - 1; i >= 0; --i) {
            TControlItem* C = FControlList->GetControl(i);
            if (C->Y >= RowIndex && C->Y < RowIndex + RCount) {
                if (C->Control) C->Control->SetVisible(false);
                FControlList->RemoveControl(i);
            }
        }
    const int LastWidth = ColWidths(ColCount() - 1);
    BeginUpdate();
    const int OldTop = TopRow(), OldRow = Row();
    if (AdjustHidden && !FGridItems.empty()) {
        const int Real = RealRowIndex(RowIndex);
        for (auto& I : FGridItems)
            if (I->Idx > Real) I->Idx -= RCount;
    }
    // Rows move up as whole rows; heights follow them.
    const int N = RowCount();
    for (int i = RowIndex; i + RCount < N; ++i) {
        CopyRow(i + RCount, i);
        SetRowHeights(i, RowHeights(i + RCount));
    }
    for (int i = N - RCount; i < N; ++i)
        for (int c = 0; c < TotalColCount(); ++c) {
            TStringGrid::SetObjects(c, i, nullptr);
            TStringGrid::SetCells(c, i, String());
        }
    if (FMouseActions->DisjunctRowSelect && !FMouseActions->RowSelectPersistent)
        DeleteFlags(FRowSelect, RowIndex, RCount);
    const bool WasFixedLast = TBaseGrid::FixedRows() >= N - RCount;
    if (!WasFixedLast) {
        TBaseGrid::SetRowCount(N - RCount);
    } else {
        TBaseGrid::SetRowCount(std::max(N - RCount, TBaseGrid::FixedRows() + 1));
        HideSelection();
    }
    FNormalRowCount = RowCount();
    if (OldRow < RowCount()) {
        TBaseGrid::SetRow(OldRow);
        SetTopRow(OldTop);
    } else if (TBaseGrid::FixedRows() < RowCount()) {
        TBaseGrid::SetRow(RowCount() - 1);
    } else {
        HideSelection();
    }
    SetColWidths(ColCount() - 1, LastWidth);
    EndUpdate();
    CellsChanged(TRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
    if (FControlList->Count() > 0) CellControlsUpdate(false);
}

void TKivStringGrid::InsertCols(int ColIndex, int CCount) {
    if (CCount <= 0 || ColIndex < 0) return;
    TBaseGrid::SetColCount(ColCount() + CCount);
    for (int i = ColCount() + FNumHidden - 1; i >= ColIndex + CCount; --i) {
        for (int r = 0; r < RowCount(); ++r) {
            TStringGrid::SetObjects(i, r, TStringGrid::Objects(i - CCount, r));
            TStringGrid::SetCells(i, r, TStringGrid::Cells(i - CCount, r));
            if (auto* P = dynamic_cast<TCellProperties*>(TStringGrid::Objects(i, r))) P->OwnerCol = i;
        }
        if (i < ColCount()) SetColWidths(i, ColWidths(i - CCount));
        // The visibility flags exist for real columns 0..512 only.
        if (i <= MaxHiddenCols && i - CCount <= MaxHiddenCols) FVisibleCol[size_t(i)] = FVisibleCol[size_t(i - CCount)];
    }
    for (int i = ColIndex; i < ColIndex + CCount; ++i) {
        if (i < ColCount()) {
            SetColWidths(i, DefaultColWidth());
            if (i <= MaxHiddenCols) FVisibleCol[size_t(i)] = true;
        }
        for (int r = 0; r < RowCount(); ++r) {
            TStringGrid::SetObjects(i, r, nullptr);
            TStringGrid::SetCells(i, r, String());
        }
    }
}

void TKivStringGrid::RemoveCols(int ColIndex, int CCount) {
    if (ColIndex < 0 || CCount <= 0) return;
    const int OldTotal = ColCount() + FNumHidden;
    CCount = std::min(CCount, OldTotal - ColIndex);
    if (CCount <= 0) return;
    ClearCols(ColIndex, CCount);
    // Removed hidden columns no longer count as hidden.
    int HiddenRemoved = 0;
    for (int i = ColIndex; i < ColIndex + CCount && i < MaxHiddenCols; ++i)
        if (!FVisibleCol[size_t(i)]) ++HiddenRemoved;
    const bool PlainWidths = FNumHidden == 0;
    for (int i = ColIndex; i < OldTotal; ++i) {
        const bool Inside = i + CCount < OldTotal;
        for (int r = 0; r < RowCount(); ++r) {
            TStringGrid::SetObjects(i, r, Inside ? TStringGrid::Objects(i + CCount, r) : nullptr);
            TStringGrid::SetCells(i, r, Inside ? TStringGrid::Cells(i + CCount, r) : String());
            if (auto* P = dynamic_cast<TCellProperties*>(TStringGrid::Objects(i, r))) P->OwnerCol = i;
        }
        if (PlainWidths && i + CCount < ColCount()) SetColWidths(i, ColWidths(i + CCount));
        if (i <= MaxHiddenCols) FVisibleCol[size_t(i)] = i + CCount <= MaxHiddenCols ? FVisibleCol[size_t(i + CCount)] : true;
    }
    FNumHidden -= HiddenRemoved;
    TBaseGrid::SetColCount(std::max(1, ColCount() - (CCount - HiddenRemoved)));
    CellsChanged(TRect{ColIndex, 0, ColIndex + CCount, RowCount() - 1});
}
