// Inserting and removing rows and columns, keeping hidden rows, per-row lists, embedded
// controls, the current cell and the footers in step. Rows move in the host store in one pass
// per operation (texts, objects and heights), never cell by cell.
#include <algorithm>
#include "grid/core/KivGrid.h"

namespace {
// Deletes the entries of a per-row list at Index, as far as the list reaches.
void DeleteEntries(TIntList* L, int Index, int Count) {
    for (int i = 0; i < Count && Index < L->Count(); ++i) L->Delete(Index);
}
void DeleteFlags(std::vector<bool>& L, int Index, int Count) {
    if (Index >= int(L.size()) || Count <= 0) return;
    L.erase(L.begin() + Index, L.begin() + std::min(int(L.size()), Index + Count));
}

// Closes an update block however the work ends.
struct TUpdateBlock {
    explicit TUpdateBlock(TKivStringGrid* AGrid) : Grid(AGrid) { Grid->BeginUpdate(); }
    ~TUpdateBlock() { Grid->EndUpdate(); }
    TKivStringGrid* Grid;
};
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

void TKivStringGrid::EmptyRowSlots(int ARow) {
    for (int c = 0; c < TotalColCount(); ++c) {
        if (!TStringGrid::Objects(c, ARow) && TStringGrid::Cells(c, ARow).empty()) continue;
        TStringGrid::SetObjects(c, ARow, nullptr);
        TStringGrid::SetCells(c, ARow, String());
    }
}

void TKivStringGrid::FixOwnerRows(int FromRow) {
    if (!FHasCellProps) return;
    for (int r = std::max(0, FromRow); r < RowCount(); ++r)
        for (int c = 0; c < TotalColCount(); ++c)
            if (auto* P = dynamic_cast<TCellProperties*>(TStringGrid::Objects(c, r))) P->OwnerRow = r;
}

// The count after taking rows out. The host grid would turn fixed rows into data rows once no
// data row is left; instead one empty row stays below the fixed rows, out of sight, and the
// next row that comes in takes its place.
void TKivStringGrid::SetCountAfterRemoval(int NewCount) {
    const int Fixed = TBaseGrid::FixedRows();
    if (NewCount > Fixed) {
        TBaseGrid::SetRowCount(NewCount);
        FEmptyRowKept = false;
        return;
    }
    TBaseGrid::SetRowCount(Fixed + 1);
    EmptyRowSlots(Fixed);
    SetRowHeights(Fixed, DefaultRowHeight());
    FEmptyRowKept = true;
    HideSelection();
}

// Grows the count for RCount rows at RowIndex; a kept empty row is taken over by the first.
int TKivStringGrid::GrowForInsert(int& RowIndex, int RCount) {
    const int Fixed = TBaseGrid::FixedRows();
    if (FEmptyRowKept && RowCount() == Fixed + 1 && RowIndex >= Fixed) {
        FEmptyRowKept = false;
        RowIndex = Fixed;
        TBaseGrid::SetRowCount(Fixed + RCount);
        return 0;   // nothing below to move
    }
    FEmptyRowKept = false;
    const int Old = RowCount();
    TBaseGrid::SetRowCount(Old + RCount);
    return Old;
}

void TKivStringGrid::InsertRows(int RowIndex, int RCount, bool UpdateCellControls) {
    InsertRowRange(RowIndex, RCount, UpdateCellControls);
}

void TKivStringGrid::InsertRowRange(int RowIndex, int RCount, bool UpdateCellControls) {
    if (RCount <= 0 || RowIndex < 0) return;
    RowIndex = std::min(RowIndex, RowCount());
    const int LastWidth = ColWidths(ColCount() - 1);
    if (FSelectionHidden || Col() >= ColCount() || Row() >= RowCount()) UnHideSelection();
    {
        TUpdateBlock Block(this);
        const int Old = GrowForInsert(RowIndex, RCount);
        FNormalRowCount = RowCount();
        FMaxRowCount = std::max(FMaxRowCount, RowCount());
        // The rows below move down with their heights (a visible floating footer stays last).
        ShiftRowCells(RowIndex, RCount, Old);
        ShiftRowHeights(RowIndex, RCount);
        for (int i = RowIndex; i < RowIndex + RCount; ++i) {
            EmptyRowSlots(i);
            SetRowHeights(i, DefaultRowHeight());
        }
        FixOwnerRows(RowIndex + RCount);
    }
    if (FShowModified->Enabled && RowIndex <= FModifiedRows->Count())
        for (int i = 0; i < RCount; ++i) FModifiedRows->Insert(RowIndex, 0);
    if (FUseEnabledRows && RowIndex <= FEnabledRows->Count())
        for (int i = 0; i < RCount; ++i) FEnabledRows->Insert(RowIndex, 0);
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

void TKivStringGrid::ShiftHiddenAfterRemoval(int RowIndex, int RCount) {
    if (FGridItems.empty()) return;
    // Each stored row moves up by the number of removed real rows below it.
    std::vector<int> Removed;
    for (int d = RowIndex; d < RowIndex + RCount; ++d) Removed.push_back(RealRowIndex(d));
    std::sort(Removed.begin(), Removed.end());
    for (auto& I : FGridItems)
        I->Idx -= int(std::lower_bound(Removed.begin(), Removed.end(), I->Idx) - Removed.begin());
}

void TKivStringGrid::TakeOutControls(int RowIndex, int RCount) {
    if (FControlList->Count() == 0) return;
    std::vector<int> Removed;
    for (int d = RowIndex; d < RowIndex + RCount; ++d) Removed.push_back(RealRowIndex(d));
    std::sort(Removed.begin(), Removed.end());
    for (int i = FControlList->Count() - 1; i >= 0; --i) {
        TControlItem* C = FControlList->GetControl(i);
        if (std::binary_search(Removed.begin(), Removed.end(), C->Y)) {
            if (C->Control) C->Control->SetVisible(false);
            FControlList->RemoveControl(i);
        } else {
            C->Y -= int(std::lower_bound(Removed.begin(), Removed.end(), C->Y) - Removed.begin());
        }
    }
}

void TKivStringGrid::RemoveRows(int RowIndex, int RCount) {
    if (RowIndex > RowCount() || RCount <= 0 || RowIndex < 0) return;
    RCount = std::min(RCount, RowCount() - RowIndex);
    if (RCount <= 0) return;
    // Controls of the removed rows go with them; those below move up.
    TakeOutControls(RowIndex, RCount);
    FreeCellProperties(0, RowIndex, TotalColCount() - 1, RowIndex + RCount - 1);
    const int LastWidth = ColWidths(ColCount() - 1);
    const bool Entered = FEntered;
    FEntered = false;
    SelectCell(Col(), Row());
    {
        TUpdateBlock Block(this);
        const int OldTop = TopRow(), OldRow = Row();
        ShiftHiddenAfterRemoval(RowIndex, RCount);
        if (FShowModified->Enabled) DeleteEntries(FModifiedRows.get(), RowIndex, RCount);
        if (FUseEnabledRows) DeleteEntries(FEnabledRows.get(), RowIndex, RCount);
        if (FMouseActions->DisjunctRowSelect) DeleteFlags(FRowSelect, RowIndex, RCount);
        const int N = RowCount();
        ShiftRowCells(RowIndex + RCount, -RCount, N);
        ShiftRowHeights(RowIndex + RCount, -RCount);
        // The position just past the old end holds nothing either.
        EmptyRowSlots(N);
        SetCountAfterRemoval(N - RCount);
        FNormalRowCount = RowCount();
        FMaxRowCount = std::max(RowCount(), FMaxRowCount - RCount);
        FixOwnerRows(RowIndex);
        if (FEmptyRowKept) {
            HideSelection();
        } else if (OldRow < RowCount() - FFixedFooters) {
            if (!FMouseActions->DisjunctRowSelect) TBaseGrid::SetRow(OldRow);
            SetTopRow(OldTop);
        } else if (TBaseGrid::FixedRows() < RowCount() - FFixedFooters) {
            TBaseGrid::SetRow(RowCount() - FFixedFooters - 1);
        } else {
            HideSelection();
        }
        SetColWidths(ColCount() - 1, LastWidth);
    }
    FEntered = Entered;
    CellsChanged(TRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
    const int t = RowCount() - VisibleRowCount() + FixedRows() - 2;
    if (TopRow() >= t && RowCount() - VisibleRowCount() - 1 > 0) SetTopRow(t);
    if (FControlList->Count() > 0) CellControlsUpdate(false);
}

void TKivStringGrid::RemoveRowsEx(int RowIndex, int RCount) {
    if (RowIndex < 0 || RowIndex >= RowCount() || RCount <= 0) return;
    RCount = std::min(RCount, RowCount() - RowIndex);
    // The removed rows' properties records go with them (never the user's objects they carry).
    FreeCellProperties(0, RowIndex, TotalColCount() - 1, RowIndex + RCount - 1);
    const int LastWidth = ColWidths(ColCount() - 1);
    const int OldRow = Row(), OldTop = TopRow();
    {
        TUpdateBlock Block(this);
        const int N = RowCount();
        // Rows and their heights move up; positions past the new end hold no slot that a
        // moved row owns, so growing the grid again cannot give an object two cells.
        ShiftRowCells(RowIndex + RCount, -RCount, N);
        ShiftRowHeights(RowIndex + RCount, -RCount);
        if (FMouseActions->DisjunctRowSelect) DeleteFlags(FRowSelect, RowIndex, RCount);
        SetCountAfterRemoval(N - RCount);
        FNormalRowCount = RowCount();
        FMaxRowCount = std::max(RowCount(), FMaxRowCount - RCount);
        FixOwnerRows(RowIndex);
        SetColWidths(ColCount() - 1, LastWidth);
        if (OldRow < RowCount()) {
            TBaseGrid::SetRow(OldRow);
            SetTopRow(OldTop);
        } else if (TBaseGrid::FixedRows() < RowCount()) {
            TBaseGrid::SetRow(TBaseGrid::FixedRows());
            SetTopRow(TBaseGrid::FixedRows());
        }
    }
    // Rows after the removed block are RCount real rows nearer the top.
    for (auto& I : FGridItems)
        if (I->Idx > RowIndex + RCount - 1) I->Idx -= RCount;
    CellsChanged(TRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
}

void TKivStringGrid::DeleteRowRange(int RowIndex, int RCount) {
    if (RowIndex < 0 || RCount <= 0 || RowIndex >= RowCount()) return;
    RCount = std::min(RCount, RowCount() - RowIndex);
    FreeCellProperties(0, RowIndex, TotalColCount() - 1, RowIndex + RCount - 1);
    DeleteRowBlock(RowIndex, RCount, true);
}

void TKivStringGrid::DeleteRowBlock(int RowIndex, int RCount, bool AdjustHidden) {
    if (RowIndex >= RowCount() || RowIndex < 0 || RCount <= 0) return;
    RCount = std::min(RCount, RowCount() - RowIndex);
    // Really removed rows take their controls along and the controls below move up; rows that
    // are only being hidden keep their real index, and so do their controls.
    if (AdjustHidden) TakeOutControls(RowIndex, RCount);
    const int Footers = FFixedFooters;
    FFixedFooters = 0;
    const bool Disjunct = FMouseActions->DisjunctRowSelect;
    FMouseActions->DisjunctRowSelect = false;
    const int LastWidth = ColWidths(ColCount() - 1);
    const bool Entered = FEntered;
    FEntered = false;
    const bool RowSelectOption = Options().Contains(goRowSelect) && TBaseGrid::FixedRows() < RowCount() - 1;
    {
        TUpdateBlock Block(this);
        const int OldTop = TopRow(), OldRow = Row();
        if (RowSelectOption) {
            TGridOptions O = Options();
            O.Exclude(goRowSelect);
            SetOptions(O);
        }
        if (HasNodes() && Row() < RowCount() && Col() != FixedCols()) TBaseGrid::SetCol(FixedCols());
        if (AdjustHidden) {
            ShiftHiddenAfterRemoval(RowIndex, RCount);
            if (FShowModified->Enabled) DeleteEntries(FModifiedRows.get(), RowIndex, RCount);
            if (FUseEnabledRows) DeleteEntries(FEnabledRows.get(), RowIndex, RCount);
        }
        if (Disjunct && !FMouseActions->RowSelectPersistent) DeleteFlags(FRowSelect, RowIndex, RCount);
        const int N = RowCount();
        ShiftRowCells(RowIndex + RCount, -RCount, N);
        ShiftRowHeights(RowIndex + RCount, -RCount);
        SetCountAfterRemoval(N - RCount);
        FNormalRowCount = RowCount();
        FixOwnerRows(RowIndex);
        if (FEmptyRowKept) {
            HideSelection();
        } else if (OldRow < RowCount()) {
            TBaseGrid::SetRow(OldRow);
            SetTopRow(OldTop);
        } else if (TBaseGrid::FixedRows() < RowCount()) {
            TBaseGrid::SetRow(RowCount() - 1);
        } else {
            HideSelection();
        }
        SetColWidths(ColCount() - 1, LastWidth);
    }
    FEntered = Entered;
    CellsChanged(TRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
    if (TopRow() >= RowCount() - 1 && RowCount() - 1 >= TBaseGrid::FixedRows()) SetTopRow(RowCount() - 1);
    if (RowSelectOption) {
        TGridOptions O = Options();
        O.Include(goRowSelect);
        SetOptions(O);
    }
    FMouseActions->DisjunctRowSelect = Disjunct;
    if (FControlList->Count() > 0) CellControlsUpdate(false);
    FFixedFooters = Footers;
}

// ---- many rows in one pass (grouping)

void TKivStringGrid::InsertRowSet(const std::vector<int>& Before) {
    if (Before.empty()) return;
    const int Old = RowCount(), K = int(Before.size());
    std::vector<int> At(Before);
    for (int& a : At) a = std::clamp(a, 0, Old);
    std::sort(At.begin(), At.end());
    const int LastWidth = ColWidths(ColCount() - 1);
    {
        TUpdateBlock Block(this);
        int First = At[0];
        const int Held = GrowForInsert(First, K);
        if (Held == 0) {
            // The kept empty row was taken over: the new rows are all there is.
            for (int i = 0; i < K; ++i) EmptyRowSlots(First + i);
            FNormalRowCount = RowCount();
            At.assign(size_t(K), First);
        }
        FNormalRowCount = RowCount();
        FMaxRowCount = std::max(FMaxRowCount, RowCount());
        // From the last gap upwards the rows between two gaps move down by the gaps above them.
        if (Held > 0) {
            for (int i = K - 1; i >= 0; --i)
                ShiftRowCells(At[size_t(i)], i + 1, i + 1 < K ? At[size_t(i) + 1] : Old);
            for (int i = 0; i < K; ++i) ShiftRowHeights(At[size_t(i)] + i, 1);
            for (int i = 0; i < K; ++i) EmptyRowSlots(At[size_t(i)] + i);
        }
        FixOwnerRows(At[0]);
    }
    for (int i = K - 1; i >= 0; --i) {
        if (FShowModified->Enabled && At[size_t(i)] <= FModifiedRows->Count()) FModifiedRows->Insert(At[size_t(i)], 0);
        if (FUseEnabledRows && At[size_t(i)] <= FEnabledRows->Count()) FEnabledRows->Insert(At[size_t(i)], 0);
    }
    for (int c = 0; c < FControlList->Count(); ++c) {
        TControlItem* I = FControlList->GetControl(c);
        I->Y += int(std::upper_bound(At.begin(), At.end(), RealToDisplRow(I->Y)) - At.begin());
    }
    SetColWidths(ColCount() - 1, LastWidth);
    if (FControlList->Count() > 0) CellControlsUpdate(false);
    CellsChanged(TRect{0, At[0], ColCount() - 1, RowCount() - 1});
}

void TKivStringGrid::DeleteRowSet(const std::vector<int>& Rows) {
    std::vector<int> R;
    for (int r : Rows)
        if (r >= 0 && r < RowCount()) R.push_back(r);
    std::sort(R.begin(), R.end());
    R.erase(std::unique(R.begin(), R.end()), R.end());
    if (R.empty()) return;
    const int Old = RowCount(), K = int(R.size());
    for (int r : R) FreeCellProperties(0, r, TotalColCount() - 1, r);
    // Controls of removed rows go, the others move up past the removed rows below them.
    std::vector<int> Real;
    for (int r : R) Real.push_back(RealRowIndex(r));
    for (int i = FControlList->Count() - 1; i >= 0; --i) {
        TControlItem* C = FControlList->GetControl(i);
        if (std::binary_search(Real.begin(), Real.end(), C->Y)) {
            if (C->Control) C->Control->SetVisible(false);
            FControlList->RemoveControl(i);
        } else {
            C->Y -= int(std::lower_bound(Real.begin(), Real.end(), C->Y) - Real.begin());
        }
    }
    for (auto& I : FGridItems) I->Idx -= int(std::lower_bound(Real.begin(), Real.end(), I->Idx) - Real.begin());
    for (int i = K - 1; i >= 0; --i) {
        if (FShowModified->Enabled) DeleteEntries(FModifiedRows.get(), R[size_t(i)], 1);
        if (FUseEnabledRows) DeleteEntries(FEnabledRows.get(), R[size_t(i)], 1);
        if (FMouseActions->DisjunctRowSelect && !FMouseActions->RowSelectPersistent) DeleteFlags(FRowSelect, R[size_t(i)], 1);
    }
    const int LastWidth = ColWidths(ColCount() - 1);
    {
        TUpdateBlock Block(this);
        const int OldRow = Row(), OldTop = TopRow();
        for (int i = 0; i < K; ++i) {
            ShiftRowCells(R[size_t(i)] + 1, -(i + 1), i + 1 < K ? R[size_t(i) + 1] : Old);
            ShiftRowHeights(R[size_t(i)] - i + 1, -1);
        }
        const int Fixed = TBaseGrid::FixedRows();
        SetCountAfterRemoval(Old - K);
        FNormalRowCount = RowCount();
        FMaxRowCount = std::max(RowCount(), FMaxRowCount - K);
        FixOwnerRows(R[0]);
        const int NewRow = OldRow - int(std::lower_bound(R.begin(), R.end(), OldRow) - R.begin());
        if (NewRow >= Fixed && NewRow < RowCount()) TBaseGrid::SetRow(NewRow);
        else if (Fixed < RowCount()) TBaseGrid::SetRow(std::min(RowCount() - 1, std::max(Fixed, NewRow)));
        SetTopRow(std::min(OldTop, RowCount() - 1));
        SetColWidths(ColCount() - 1, LastWidth);
    }
    if (FControlList->Count() > 0) CellControlsUpdate(false);
    CellsChanged(TRect{0, R[0], ColCount() - 1, Old - 1});
}

// ---- columns

void TKivStringGrid::InsertCols(int ColIndex, int CCount) {
    if (CCount <= 0 || ColIndex < 0) return;
    const int OldTotal = AllColCount();
    ColIndex = std::min(ColIndex, OldTotal);
    TBaseGrid::SetColCount(ColCount() + CCount);
    // Cells of every real column from ColIndex on (hidden ones too) move right with their objects.
    ShiftColCells(ColIndex, CCount, OldTotal);
    if (FHasCellProps) FixOwnerCols(ColIndex);
    for (int i = ColCount() - 1; i >= ColIndex + CCount; --i) SetColWidths(i, ColWidths(i - CCount));
    // Visibility flags exist for real columns 0..MaxHiddenCols only: the shift stops there.
    for (int i = MaxHiddenCols; i >= ColIndex + CCount; --i) FVisibleCol[size_t(i)] = FVisibleCol[size_t(i - CCount)];
    for (int i = ColIndex; i < ColIndex + CCount; ++i) {
        if (i < ColCount()) SetColWidths(i, DefaultColWidth());
        if (i <= MaxHiddenCols) FVisibleCol[size_t(i)] = true;
    }
    CellsChanged(TRect{ColIndex, 0, ColIndex + CCount, RowCount() - 1});
}

void TKivStringGrid::RemoveCols(int ColIndex, int CCount) {
    if (ColIndex < 0 || CCount <= 0) return;
    const int OldTotal = AllColCount();
    CCount = std::min(CCount, OldTotal - ColIndex);
    if (CCount <= 0) return;
    ClearCols(ColIndex, CCount);
    // Removed hidden columns no longer count as hidden.
    int HiddenRemoved = 0;
    for (int i = ColIndex; i < ColIndex + CCount && i < MaxHiddenCols; ++i)
        if (!FVisibleCol[size_t(i)]) ++HiddenRemoved;
    const bool PlainWidths = FNumHidden == 0;
    ShiftColCells(ColIndex + CCount, -CCount, OldTotal);
    if (FHasCellProps) FixOwnerCols(ColIndex);
    if (PlainWidths)
        for (int i = ColIndex; i + CCount < ColCount(); ++i) SetColWidths(i, ColWidths(i + CCount));
    for (int i = ColIndex; i <= MaxHiddenCols; ++i)
        FVisibleCol[size_t(i)] = i + CCount <= MaxHiddenCols ? FVisibleCol[size_t(i + CCount)] : true;
    FNumHidden -= HiddenRemoved;
    TBaseGrid::SetColCount(std::max(1, ColCount() - (CCount - HiddenRemoved)));
    CellsChanged(TRect{ColIndex, 0, ColIndex + CCount, RowCount() - 1});
}

void TKivStringGrid::FixOwnerCols(int FromCol) {
    for (int r = 0; r < RowCount(); ++r)
        for (int c = std::max(0, FromCol); c < TotalColCount(); ++c)
            if (auto* P = dynamic_cast<TCellProperties*>(TStringGrid::Objects(c, r))) P->OwnerCol = c;
}
