// Disjunct row selection: a flag per row, the list of selected rows in the order they were
// picked, and the events that may refuse a change.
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
