// What the cell model needs of in-place editing: hiding the editor with write-back, the fixed
// and editable tests, the cell-selection check and the cells-changed notification.
#include "grid/core/KivGrid.h"

void TKivStringGrid::HideInplaceEdit() {
    if (!EditorMode()) return;
    HideEditor();
    SetEditorMode(false);
}

bool TKivStringGrid::IsFixed(int ACol, int ARow) {
    return ACol < TBaseGrid::FixedCols() || ARow < TBaseGrid::FixedRows() ||
           (FFixedRightCols > 0 && ACol >= ColCount() - FFixedRightCols) ||
           (FFixedFooters > 0 && ARow >= RowCount() - FFixedFooters) || IsFixedCell(ACol, ARow);
}

bool TKivStringGrid::IsEditable(int ACol, int ARow) {
    return Options().Contains(goEditing) && GetCellEditable(ACol, ARow) && !ReadOnly(ACol, ARow);
}

bool TKivStringGrid::SelectCell(int ACol, int ARow) {
    const int Current = Col();
    const bool Allowed = TBaseGrid::SelectCell(ACol, ARow);
    if (Allowed && FSelListener) FSelListener->SelectionMoved(Current, ARow);
    return Allowed;
}

void TKivStringGrid::CellsChanged(const TRect& R) {
    if (OnCellsChanged) OnCellsChanged(this, R);
    for (TGridChangeNotifier* N : FNotifierList) N->CellsChanged(R);
    CalcFooter(-1);
}
