// Moving and swapping rows, columns and cells, and removing or hiding the rows and columns
// that are selected, not selected, checked or duplicate. Embedded controls stay on their cells.
#include <set>
#include "grid/core/KivGrid.h"
#include "host/rtl/Strings.h"

namespace {
// Closes an update block however the work ends.
struct TUpdateBlock {
    explicit TUpdateBlock(TKivStringGrid* AGrid) : Grid(AGrid) { Grid->BeginUpdate(); }
    ~TUpdateBlock() { Grid->EndUpdate(); }
    TKivStringGrid* Grid;
};
}  // namespace

void TKivStringGrid::MoveRows(int FromIndex, int ToIndex, int Count) {
    if (FromIndex == ToIndex || Count <= 0) return;
    if (FromIndex < 0 || ToIndex < 0 || FromIndex + Count > RowCount()) return;
    std::vector<std::vector<std::pair<String, TObject*>>> Moved;
    std::vector<int> Heights;
    for (int i = 0; i < Count; ++i) {
        Moved.push_back(TakeRowCells(FromIndex + i));
        Heights.push_back(RowHeights(FromIndex + i));
        // The moved row's records travel in Moved: the removal below must not free them.
        for (int c = 0; c < TotalColCount(); ++c) TStringGrid::SetObjects(c, FromIndex + i, nullptr);
    }
    // Controls of the moved rows travel with them; the others follow the shift.
    std::vector<std::pair<TControlItem*, int>> Travelling;
    for (int i = 0; i < FControlList->Count(); ++i) {
        TControlItem* C = FControlList->GetControl(i);
        if (C->Y >= FromIndex && C->Y < FromIndex + Count) Travelling.push_back({C, C->Y - FromIndex});
    }
    if (FromIndex + Count < ToIndex) ToIndex -= Count;
    ToIndex = std::min(ToIndex, RowCount() - Count);
    for (auto& T : Travelling) T.first->Y = -1;
    for (int i = 0; i < FControlList->Count(); ++i)
        if (FControlList->GetControl(i)->Y > FromIndex) FControlList->GetControl(i)->Y -= Count;
    TUpdateBlock Block(this);
    RemoveRowsEx(FromIndex, Count);
    InsertRows(ToIndex, Count, true);
    for (int i = 0; i < Count; ++i) {
        PutRowCells(ToIndex + i, Moved[size_t(i)]);
        SetRowHeights(ToIndex + i, Heights[size_t(i)]);
    }
    for (auto& T : Travelling) T.first->Y = ToIndex + T.second;
    if (FControlList->Count() > 0) CellControlsUpdate(false);
}

void TKivStringGrid::MoveLineControls(int FromIndex, int ToIndex, bool Rows) {
    if (FControlList->Count() == 0) return;
    for (int i = 0; i < FControlList->Count(); ++i) {
        TControlItem* C = FControlList->GetControl(i);
        int& At = Rows ? C->Y : C->X;
        if (At == FromIndex) At = ToIndex;
        else if (ToIndex < FromIndex && At >= ToIndex && At < FromIndex) ++At;
        else if (ToIndex > FromIndex && At > FromIndex && At <= ToIndex) --At;
    }
    CellControlsUpdate(false);
}

void TKivStringGrid::MoveRow(int FromIndex, int ToIndex) {
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= RowCount() || ToIndex >= RowCount())
        return;
    TBaseGrid::MoveRow(FromIndex, ToIndex);
    // Properties objects learn the row their cell now lies in.
    for (int r = std::min(FromIndex, ToIndex); r <= std::max(FromIndex, ToIndex); ++r)
        for (int c = 0; c < TotalColCount(); ++c)
            if (auto* P = dynamic_cast<TCellProperties*>(TStringGrid::Objects(c, r))) P->OwnerRow = r;
    MoveLineControls(FromIndex, ToIndex, true);
}

void TKivStringGrid::MoveColumn(int FromIndex, int ToIndex) {
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= ColCount() || ToIndex >= ColCount())
        return;
    if (FColumnOrder->Count() == 0)
        for (int c = 0; c < AllColCount(); ++c) FColumnOrder->Add(c);
    TBaseGrid::MoveColumn(FromIndex, ToIndex);
    for (int c = std::min(FromIndex, ToIndex); c <= std::max(FromIndex, ToIndex); ++c)
        for (int r = 0; r < RowCount(); ++r)
            if (auto* P = dynamic_cast<TCellProperties*>(TStringGrid::Objects(c, r))) P->OwnerCol = c;
    MoveLineControls(FromIndex, ToIndex, false);
}

void TKivStringGrid::SwapRows(int ARow1, int ARow2) {
    if (ARow1 == ARow2 || ARow1 < 0 || ARow2 < 0 || ARow1 >= RowCount() || ARow2 >= RowCount()) return;
    // Exchanged in place: each object keeps exactly one cell.
    auto Row1 = TakeRowCells(ARow1);
    PutRowCells(ARow1, TakeRowCells(ARow2));
    PutRowCells(ARow2, Row1);
    const int H = RowHeights(ARow1);
    SetRowHeights(ARow1, RowHeights(ARow2));
    SetRowHeights(ARow2, H);
    const int Real1 = RealRowIndex(ARow1), Real2 = RealRowIndex(ARow2);
    for (int i = 0; i < FControlList->Count(); ++i) {
        TControlItem* C = FControlList->GetControl(i);
        if (C->Y == Real1) C->Y = Real2;
        else if (C->Y == Real2) C->Y = Real1;
    }
    if (FControlList->Count() > 0) CellControlsUpdate(false);
}

void TKivStringGrid::SwapColumns(int ACol1, int ACol2) {
    const int Total = AllColCount();
    if (ACol1 == ACol2 || ACol1 < 0 || ACol2 < 0 || ACol1 >= Total || ACol2 >= Total) return;
    for (int r = 0; r < RowCount(); ++r) {
        const String T1 = TStringGrid::Cells(ACol1, r);
        TObject* O1 = TStringGrid::Objects(ACol1, r);
        TStringGrid::SetObjects(ACol1, r, TStringGrid::Objects(ACol2, r));
        TStringGrid::SetCells(ACol1, r, TStringGrid::Cells(ACol2, r));
        TStringGrid::SetObjects(ACol2, r, O1);
        TStringGrid::SetCells(ACol2, r, T1);
        if (auto* P = dynamic_cast<TCellProperties*>(O1)) P->OwnerCol = ACol2;
        if (auto* P = dynamic_cast<TCellProperties*>(TStringGrid::Objects(ACol1, r))) P->OwnerCol = ACol1;
    }
    if (ACol1 < ColCount() && ACol2 < ColCount()) {
        const int W = ColWidths(ACol1);
        SetColWidths(ACol1, ColWidths(ACol2));
        SetColWidths(ACol2, W);
    }
    if (FSortSettings->Column == ACol1) FSortSettings->Column = ACol2;
    else if (FSortSettings->Column == ACol2) FSortSettings->Column = ACol1;
    for (int i = 0; i < FControlList->Count(); ++i) {
        TControlItem* C = FControlList->GetControl(i);
        if (C->X == ACol1) C->X = ACol2;
        else if (C->X == ACol2) C->X = ACol1;
    }
    if (FControlList->Count() > 0) CellControlsUpdate(false);
}

void TKivStringGrid::SwapCells(TGridCoord FromCell, TGridCoord ToCell) {
    auto Inside = [this](TGridCoord C) { return C.X >= 0 && C.Y >= 0 && C.X < AllColCount() && C.Y < RowCount(); };
    if (!Inside(FromCell) || !Inside(ToCell) || (FromCell.X == ToCell.X && FromCell.Y == ToCell.Y)) return;
    const String T = TStringGrid::Cells(FromCell.X, FromCell.Y);
    TObject* O = TStringGrid::Objects(FromCell.X, FromCell.Y);
    TStringGrid::SetObjects(FromCell.X, FromCell.Y, TStringGrid::Objects(ToCell.X, ToCell.Y));
    TStringGrid::SetCells(FromCell.X, FromCell.Y, TStringGrid::Cells(ToCell.X, ToCell.Y));
    TStringGrid::SetObjects(ToCell.X, ToCell.Y, O);
    TStringGrid::SetCells(ToCell.X, ToCell.Y, T);
    if (auto* P = dynamic_cast<TCellProperties*>(O)) P->OwnerCol = ToCell.X, P->OwnerRow = ToCell.Y;
    if (auto* P = dynamic_cast<TCellProperties*>(TStringGrid::Objects(FromCell.X, FromCell.Y)))
        P->OwnerCol = FromCell.X, P->OwnerRow = FromCell.Y;
}

// ---- removing and hiding by selection, check box or duplicate text

void TKivStringGrid::RemoveSelectedRows() {
    TUpdateBlock Block(this);
    if (FMouseActions->DisjunctRowSelect) {
        const bool Persistent = FMouseActions->RowSelectPersistent;
        std::vector<int> Selected;
        for (int r = RowCount() - FFixedFooters - 1; r >= FixedRows(); --r)
            if (GetRowSelect(Persistent ? RealRowIndex(r) : r)) Selected.push_back(r);
        for (int r : Selected) DeleteRowRange(r, 1);
        ClearRowSelect();
    } else {
        const TGridRect S = Selection();
        for (int r = std::max(S.Top, S.Bottom); r >= std::min(S.Top, S.Bottom); --r)
            if (r >= FixedRows() && r < RowCount() - FFixedFooters) DeleteRowRange(r, 1);
    }
}

void TKivStringGrid::RemoveUnSelectedRows() {
    {
        TUpdateBlock Block(this);
        const bool Persistent = FMouseActions->RowSelectPersistent;
        for (int r = RowCount() - FFixedFooters - 1; r >= FixedRows(); --r)
            if (!GetRowSelect(Persistent ? RealRowIndex(r) : r)) DeleteRowRange(r, 1);
    }
    if (FMouseActions->RowSelectPersistent) SelectRows(FixedRows(), RowCount() - FixedRows());
    else ClearRowSelect();
}

void TKivStringGrid::RemoveSelectedCols() {
    TUpdateBlock Block(this);
    if (FMouseActions->DisjunctColSelect) {
        for (int c = ColCount() - 1; c >= FixedCols(); --c)
            if (GetColSelect(c)) {
                RemoveCols(c, 1);
                if (c < int(FColSelect.size())) FColSelect.erase(FColSelect.begin() + c);
            }
    } else {
        const TGridRect S = Selection();
        const int L = std::max(FixedCols(), std::min(S.Left, S.Right)), R = std::max(S.Left, S.Right);
        if (R >= L) RemoveCols(L, R - L + 1);
    }
}

void TKivStringGrid::RemoveUnSelectedCols() {
    {
        TUpdateBlock Block(this);
        if (FMouseActions->DisjunctColSelect) {
            for (int c = ColCount() - 1; c >= FixedCols(); --c)
                if (!GetColSelect(c)) {
                    RemoveCols(c, 1);
                    if (c < int(FColSelect.size())) FColSelect.erase(FColSelect.begin() + c);
                }
        } else {
            const TGridRect S = Selection();
            const int L = std::min(S.Left, S.Right), R = std::max(S.Left, S.Right);
            if (R + 1 < ColCount()) RemoveCols(R + 1, ColCount() - R - 1);
            if (L > FixedCols()) RemoveCols(FixedCols(), L - FixedCols());
        }
    }
    ClearColSelect();
}

void TKivStringGrid::HideSelectedRows() {
    TUpdateBlock Block(this);
    const bool Persistent = FMouseActions->RowSelectPersistent;
    for (int r = RowCount() - 1; r >= FixedRows(); --r)
        if (GetRowSelect(Persistent ? RealRowIndex(r) : r)) HideRow(RealRowIndex(r));
}

void TKivStringGrid::HideUnSelectedRows() {
    TUpdateBlock Block(this);
    const bool Persistent = FMouseActions->RowSelectPersistent;
    int r = FixedRows();
    // A hidden row's place is taken by the next one: the walk moves on only past selected rows.
    while (r < RowCount()) {
        const int Before = RowCount();
        if (GetRowSelect(Persistent ? RealRowIndex(r) : r)) {
            ++r;
        } else {
            HideRow(RealRowIndex(r));
            if (RowCount() == Before) ++r;   // the row could not be hidden: do not try it again
        }
    }
}

void TKivStringGrid::RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked) {
    TUpdateBlock Block(this);
    for (int r = RowCount() - 1; r >= FixedRows(); --r) {
        bool State = false;
        // A row without a check box in the column is neither checked nor unchecked.
        if (!GetCheckBoxState(CheckBoxColumn, RealRowIndex(r), State)) continue;
        if (State == RemoveChecked) RemoveRows(r, 1);
    }
}

void TKivStringGrid::RemoveDuplicates(int ACol, bool DoCase) {
    TUpdateBlock Block(this);
    const int RealCol = DisplToRealCol(ACol);
    std::set<String> Seen;
    int r = FixedRows();
    while (r < RowCount() - FFixedFooters) {
        const String Key = DoCase ? TStringGrid::Cells(RealCol, r) : AnsiLowerCase(TStringGrid::Cells(RealCol, r));
        if (Seen.count(Key)) {
            const int Before = RowCount();
            DeleteRowRange(r, 1);
            if (RowCount() == Before) ++r;   // nothing taken out: move on rather than loop
        } else {
            Seen.insert(Key);
            ++r;
        }
    }
}
