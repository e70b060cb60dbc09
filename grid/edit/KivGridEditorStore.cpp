// How an edit ends: the special editor's value written into the cell, the editor closed, the
// edit-done notification (OnEditingDone at once, the posted "GridEditDone" message later), the
// leaving keys handed back to the grid, and the cell's text from before the edit put back.
#include "grid/core/KivGrid.h"
#include "grid/edit/KivGridEditorKinds.h"

void TKivStringGrid::HideInplaceEdit() {
    if (!EditMode) {
        // No edit of the grid's own is open; the host edit may still show (goAlwaysShowEditor).
        if (EditorMode()) TBaseGrid::HideEditor();
        return;
    }
    TBaseGrid::HideEditor();
    StoreEditorValue(Col(), Row());
    EditMode = false;
    HideEntryBalloon();
    SelectCell(Col(), Row());
}

void TKivStringGrid::HideCellEdit() { StoreEditorValue(Col(), Row()); }

void TKivStringGrid::StoreEditorValue(int ACol, int ARow) {
    if (IsDestroying()) return;
    FSpecialEditor = false;
    FBlockKill = true;
    const int RC = RealColIndex(ACol);
    FStartEditChar = 0;
    // A cancelled edit closes its editor and writes nothing (a date or colour editor would
    // otherwise turn the cell's text into its own value).
    FStoringCancelled = FEditCancelled;
    FEditCancelled = false;
    try {
        const KivGridEdit::TEditorKind& K = KivGridEdit::EditorKind(EditControl);
        if (K.Store) K.Store(*this, RC, ARow);
        if (EditControl != edNormal && FEditActive) PostEditDone(RC, ARow);
    } catch (...) {
        FBlockKill = false;
        FEditActive = false;
        FStoringCancelled = false;
        throw;
    }
    FBlockKill = false;
    FEditActive = false;
    FStoringCancelled = false;
}

void TKivStringGrid::WriteEditText(int ACol, int ARow, const String& Text) {
    if (FStoringCancelled) return;
    // One write into the base cell of the real column: a second write through the display index
    // would reach another cell when columns are hidden.
    SetCellEx(ACol, ARow, Text);
}

void TKivStringGrid::SetCurrentCellText(const String& Text) {
    const TGridCoord B = FindBaseCell(RealCol(), Row());
    SetEditText(RealToDisplCol(B.X), B.Y, Text);
}

void TKivStringGrid::PostEditDone(int ACol, int ARow) {
    if (OnEditingDone) OnEditingDone(this);
    EditMode = false;
    if (HandleAllocated()) PostMessageW(Handle(), GridEditDoneMessage(), WPARAM(ACol), LPARAM(ARow));
}

void TKivStringGrid::DoneInplaceEdit(WORD Key, TShiftState Shift) {
    FBlockFocus = true;
    FEditing = false;
    TNavigation* N = Navigation();
    const bool AlwaysEdit = N->AlwaysEdit;
    try {
        HideInplaceEdit();
        if (N->AppendOnArrowDown && Key == VK_DOWN && IsLastDataRow()) AutoAppendRow();
        if (Key == VK_TAB || (Key >= VK_LEFT && Key <= VK_DOWN)) {
            WORD K = Key;
            KeyDown(K, Shift);
        }
        N->AlwaysEdit = false;
        if (CanFocus()) SetFocus();
        if (Key == VK_RETURN) NavigateOnReturn(Col(), Row(), false, false, true, false, false);
    } catch (...) {
        N->AlwaysEdit = AlwaysEdit;
        FBlockFocus = false;
        throw;
    }
    N->AlwaysEdit = AlwaysEdit;
    FBlockFocus = false;
}

void TKivStringGrid::RestoreCellCache() {
    // The cached text goes back into the current cell only; it is not written a second time
    // through the display index, which names another cell when columns are hidden.
    SetCellEx(RealCol(), Row(), FCellCache);
}
