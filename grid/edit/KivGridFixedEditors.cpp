// Editing fixed cells in place: opening the edit or combo over a header cell, validating its
// value with OnCellValidate and storing it when the editor loses the focus.
#include "grid/edit/KivGridFixedEditors.h"
#include "grid/core/KivGrid.h"
#include "host/win/WinKeys.h"

bool KivGridFixedEditing::StopEdit(TKivStringGrid* Grid, TWinControl* Editor, int Col, int Row,
                                   const String& Text) {
    if (!Grid) {
        Editor->SetVisible(false);
        return true;
    }
    String T = Text;
    bool Valid = true;
    if (Grid->OnCellValidate) Grid->OnCellValidate(Grid, Col, Row, T, Valid);
    if (Valid) {
        if (Grid->OnEditingDone) Grid->OnEditingDone(Grid);
        Grid->SetCells(Col, Row, T);
        Editor->SetVisible(false);
        return true;
    }
    // Refused: the edit stays open on the fixed cell.
    Grid->SetCol(Col);
    Grid->SetRow(Row);
    if (Editor->CanFocus()) Editor->SetFocus();
    return false;
}

TGridTransEdit::TGridTransEdit(TComponent* AOwner)
    : TCustomEdit(AOwner), FGrid(dynamic_cast<TKivStringGrid*>(AOwner)) {
    SetVisible(false);
}

void TGridTransEdit::DoExit() {
    TCustomEdit::DoExit();
    StopEdit();
}

void TGridTransEdit::KeyPress(Char& Key) {
    if (Key == VK_RETURN) {
        Key = 0;
        return;
    }
    TCustomEdit::KeyPress(Key);
}

TGridTransCombo::TGridTransCombo(TComponent* AOwner)
    : TCustomComboBox(AOwner), FGrid(dynamic_cast<TKivStringGrid*>(AOwner)) {
    SetVisible(false);
}

void TGridTransCombo::DoExit() {
    TCustomComboBox::DoExit();
    StopEdit();
}

void TGridTransCombo::KeyPress(Char& Key) {
    if (Key == VK_RETURN) {
        Key = 0;
        return;
    }
    TCustomComboBox::KeyPress(Key);
}

// ---- the grid's side

TGridTransEdit* TKivStringGrid::EditTrans() {
    if (!FEditTrans) {
        FEditTrans = new TGridTransEdit(this);
        FEditTrans->SetBorderStyle(bsNone);
        FEditTrans->SetParent(this);
    }
    return FEditTrans;
}

TGridTransCombo* TKivStringGrid::ComboTrans() {
    if (!FComboTrans) {
        FComboTrans = new TGridTransCombo(this);
        FComboTrans->SetParent(this);
    }
    return FComboTrans;
}

bool TKivStringGrid::FixedCellEditing() const {
    return (FEditTrans && FEditTrans->Visible()) || (FComboTrans && FComboTrans->Visible());
}

bool TKivStringGrid::EditFixedCell(int ACol, int ARow) {
    // An open fixed-cell edit ends first; while it refuses its value nothing else opens.
    if (FEditTrans && FEditTrans->Visible() && !FEditTrans->StopEdit()) return false;
    if (FComboTrans && FComboTrans->Visible() && !FComboTrans->StopEdit()) return false;
    bool CanEdit = true;
    if (OnCanEditCell) OnCanEditCell(this, ARow, ACol, CanEdit);
    if (!CanEdit) return false;
    FFixedColEdit = ACol;
    FFixedRowEdit = ARow;
    TGridFixedCellEditor Kind = ACol == 0 ? FMouseActions->FixedColsEditor : FMouseActions->FixedRowsEditor;
    TGridTransCombo* Combo = ComboTrans();
    Combo->Items()->Assign(FMouseActions->FixedComboValues());
    FixedEdit(ACol, ARow, Kind, Combo->Items());
    TRect R = CellRect(ACol, ARow);
    R.Left += 1;
    R.Top += 1;
    R.Right -= 1;
    R.Bottom -= 1;
    const int RC = RealColIndex(ACol);
    auto Changed = [this](TObject* Sender) {
        if (!OnEditChange) return;
        String V = static_cast<TControl*>(Sender)->Text();
        OnEditChange(this, FFixedColEdit, FFixedRowEdit, V);
    };
    if (Kind == fceComboEdit || Kind == fceComboList) {
        Combo->SetStyle(Kind == fceComboEdit ? csDropDown : csDropDownList);
        Combo->SetBounds(R.Left - 1, R.Top - 1, R.Right - R.Left + 1, R.Bottom - R.Top);
        Combo->OnChange = Changed;
        const String Text = Cells(RC, ARow);
        const int Index = Combo->Items()->IndexOf(Text);
        Combo->SetText(Text);
        if (Index >= 0) Combo->SetItemIndex(Index);
        Combo->SetCol(RC);
        Combo->SetRow(ARow);
        Combo->SetVisible(true);
        Combo->SetFocus();
        return true;
    }
    TGridTransEdit* Edit = EditTrans();
    Edit->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    Edit->OnChange = Changed;
    Edit->SetText(Cells(RC, ARow));
    Edit->SetCol(RC);
    Edit->SetRow(ARow);
    Edit->SetVisible(true);
    Edit->SetFocus();
    return true;
}

bool TKivStringGrid::FixedCellEditClick(int ACol, int ARow, TGridFixedCellEdit Action) {
    if (ACol < 0 || ARow < 0 || Action == fceNone) return false;
    TGridFixedCellEdit Wanted = fceNone;
    if (ACol < FixedCols()) Wanted = FMouseActions->FixedColsEdit;
    else if (ARow < FixedRows()) Wanted = FMouseActions->FixedRowsEdit;
    if (Wanted != Action) return false;
    return EditFixedCell(ACol, ARow);
}
