// The life cycle of an edit: starting it, choosing the editor of the cell, the editable and
// fixed-cell tests, moving the current cell while an edit is open, and the focus frame that
// follows the edited cell.
#include "grid/core/KivGrid.h"
#include "grid/core/GridUnit.h"
#include "grid/edit/KivGridEditorKinds.h"
#include "grid/edit/KivGridEditorInplace.h"

TKivStringGrid::TFollowedGridGuard::~TFollowedGridGuard() {
    KivGridUnit::TUnitState& S = KivGridUnit::UnitState();
    if (S.ActiveGrid == Grid) S.ActiveGrid = nullptr;
}

void TKivStringGrid::ShowFocusFrame() {
    if (!FocusHelper()->Enabled) return;
    KivGridUnit::SetEditorPlacer([](TKivStringGrid* G) { G->MoveFocusWindow(); });
    KivGridUnit::UnitState().ActiveGrid = this;
    ShowFocusWindow(CellRect(Col(), Row()));
}

void TKivStringGrid::ShowInplaceEdit() {
    if (IsControlCell(RealCol(), Row())) return;
    if (Row() < TopRow()) SetTopRow(Row());
    if (Col() < LeftCol()) SetLeftCol(Col());
    FEditText = Cells(RealCol(), Row());
    ShowEditor();
}

void TKivStringGrid::ShowCellEdit() {
    if (HandleAllocated()) SendMessageW(Handle(), WM_KEYDOWN, VK_F2, 0);
}

bool TKivStringGrid::CanEditShow() { return CanShowInplaceEdit(); }

bool TKivStringGrid::CanShowInplaceEdit() {
    if (FValidating) return false;
    // While an editor's value is being stored no editor opens: the cell write would otherwise
    // open one over the cell just left.
    if (FBlockKill) return false;
    // While a special editor is open the host edit stays hidden, whoever asks.
    if (FSpecialEditor && EditMode) return false;
    bool Result = TBaseGrid::CanEditShow();
    if (IsDesigning()) return Result;
    // The host moves its edit to another cell: that cell gets the editor of its own type.
    const bool Moving = EditMode && FInplaceCol != -1 && (FInplaceCol != Col() || FInplaceRow != Row());
    if (Moving) EditMode = false;
    const TGridCoord B = FindBaseCell(RealCol(), Row());
    if (Result && !EditMode && (IsControlCell(B.X, B.Y) || !CanEditBaseCell(RealCol(), Row()))) {
        if (Moving) HideEdit();
        return false;
    }
    if (Result && !EditMode) {
        // Validation compares with the cell being edited, however the current cell got there.
        if (!FEditing && (FOldCol != Col() || FOldCellRow != Row())) RememberCellValue(Col(), Row());
        FNoEditChange = true;
        FCellCache = GridCells(B.X, B.Y);
        EditControl = DefaultEditor;
        GetEditorType(B.X, B.Y, EditControl);
        if (EditControl == edNone) {
            if (Moving) HideEdit();
            return false;
        }
        EditMode = true;
        if (KivGridEdit::IsTextEditor(EditControl)) {
            FShowEditProcess = true;
        } else {
            if (Moving) HideEdit();
            const TGridCoord B2 = FindBaseCell(Col(), Row());
            ShowCellEditorControl(B2.X, B2.Y);
            FEntered = true;
            ShowFocusFrame();
            return false;
        }
    }
    if (Result) {
        FEntered = true;
        FEditing = true;
        ShowFocusFrame();
    }
    return Result;
}

void TKivStringGrid::ShowEditorChar(Char Ch) {
    if (EditMode && FSpecialEditor && EditCtrl && EditCtrl->HandleAllocated()) {
        // Typed ahead of the open special editor: the character goes on to it. The host grid's
        // own character handling comes here too, after the editor opened on the character (it
        // has taken it as its start character, or takes none): that one is not sent again.
        if (FStartEditChar != Ch) return;
        FStartEditChar = 0;
        PostMessageW(EditCtrl->Handle(), WM_CHAR, WPARAM(Ch), 0);
        return;
    }
    ShowEditor();
    // A special editor took the character from FStartEditChar when it opened.
    if (EditMode && !FSpecialEditor && InplaceEditor() && InplaceEditor()->Visible())
        PostMessageW(InplaceEditor()->Handle(), WM_CHAR, WPARAM(Ch), 0);
}

void TKivStringGrid::HideEditor() {
    TBaseGrid::HideEditor();
    // The host closing its edit (Return, Escape) ends a text edit; a special editor ends by
    // storing its value.
    if (EditMode && !FSpecialEditor && !FValidating && KivGridEdit::IsTextEditor(EditControl)) EditMode = false;
}

TInplaceEdit* TKivStringGrid::CreateEditor() { return new TKivInplaceEdit(this); }

TKivInplaceEdit* TKivStringGrid::NormalEdit() const { return dynamic_cast<TKivInplaceEdit*>(InplaceEditor()); }

int TKivStringGrid::GetEditLimit() { return FMaxEditLength; }

void TKivStringGrid::PostStartEditChar(TWinControl* Editor) {
    if (FStartEditChar == 0 || !Editor) return;
    // Posted after the editor has the focus, so that it arrives as the first keystroke.
    PostMessageW(Editor->Handle(), WM_CHAR, WPARAM(FStartEditChar), 0);
}

// ---- editable and fixed cells

bool TKivStringGrid::IsEditable(int ACol, int ARow) {
    if (!Options().Contains(goEditing) && !MouseActions()->RangeSelectAndEdit && !FEditDisable) return false;
    return CanEditBaseCell(ACol, ARow);
}

bool TKivStringGrid::CanEditBaseCell(int ACol, int ARow) {
    const TGridCoord B = IsMergedNonBaseCell(ACol, ARow) ? FindBaseCell(ACol, ARow) : TGridCoord{ACol, ARow};
    bool CanEdit = true;
    GetCellEditable(B.X, B.Y, CanEdit);
    bool Fixed = false;
    IsFixedCell(RealColIndex(B.X), B.Y, Fixed);
    return CanEdit && !Fixed;
}

bool TKivStringGrid::IsFixed(int ACol, int ARow) {
    const int RC = DisplToRealCol(ACol);
    const TGridCoord B = FindBaseCell(RC, ARow);
    const int X = RealToDisplCol(B.X), Y = B.Y;
    if (FFixedFooters > 0 && Y >= RowCount() - FFixedFooters) return true;
    if (FFixedRightCols > 0 && X >= ColCount() - FFixedRightCols && X < ColCount()) return true;
    bool F = false;
    IsFixedCell(X, Y, F);
    return F;
}

bool TKivStringGrid::IsPasswordCell(int ACol, int ARow) {
    bool IsPassword = false;
    QueryPasswordCell(ACol, ARow, IsPassword);
    return IsPassword;
}

String TKivStringGrid::MaskedForDisplay(int ACol, int ARow, const String& Text) {
    if (Text.empty() || !IsPasswordCell(ACol, ARow)) return Text;
    return String(Text.size(), PasswordChar);
}

// ---- event-firing hooks

void TKivStringGrid::GetEditorProp(int ACol, int ARow, TEditLink* AEditLink) {
    if (OnGetEditorProp) OnGetEditorProp(this, ACol, ARow, AEditLink);
    if (OnGetEditorPropInt) OnGetEditorPropInt(this, ACol, ARow);
}

void TKivStringGrid::CellChanging(int ACol, int ARow, bool& Allow) {
    if (ARow != Row() && OnRowChanging) OnRowChanging(this, Row(), ARow, Allow);
    if (ACol != Col() && OnColChanging) OnColChanging(this, Col(), ACol, Allow);
    if ((ARow != Row() || ACol != Col()) && !FDisableChange && OnCellChanging)
        OnCellChanging(this, Row(), Col(), ARow, ACol, Allow);
}

bool TKivStringGrid::CanShowFixedDropDown(int ACol) {
    bool CanShow = true;
    if (OnCanShowFixedDropDown) OnCanShowFixedDropDown(this, ACol, CanShow);
    return CanShow;
}

void TKivStringGrid::StartBlockFocus() {
    if (OnStartBlockFocus) OnStartBlockFocus(this);
}

void TKivStringGrid::EndBlockFocus() {
    if (OnEndBlockFocus) OnEndBlockFocus(this);
}

// ---- moving the current cell

bool TKivStringGrid::SelectCell(int ACol, int ARow) {
    const TGridRect S = Selection();
    const bool RowIndicatorShown = RowIndicator() && !RowIndicator()->Empty() && FixedCols() > 0;
    if (FForceSel) {
        if (RowIndicatorShown) {
            RepaintCell(0, Row());
            RepaintCell(0, ARow);
        }
        return true;
    }
    if (!Parent()) return true;
    bool Result = false, Allow = true;
    const bool InRange = ACol >= 0 && ARow >= 0;
    FEditText = InRange ? Cells(RealColIndex(ACol), ARow) : String();
    TFloatingFooter* FF = FloatingFooter();
    if (FF->Visible && FF->FooterStyle == fsFixedLastRow && ARow == RowCount() - 1) return false;
    if (!InRange) return false;

    TMouseActions* MA = MouseActions();
    if (IsMergedNonBaseCell(ACol, ARow) && !Options().Contains(goRangeSelect)) {
        const TGridCoord B = FindBaseCell(ACol, ARow);
        MoveCurrent(B.X, B.Y, true, true);
        RepaintCell(B.X, B.Y);
        TEditorType E = DefaultEditor;
        GetEditorType(RealColIndex(B.X), B.Y, E);
        if (MA->DirectEdit || (ControlLook()->DropDownAlwaysVisible &&
                               (HasComboBox(RealColIndex(B.X), B.Y) || E == edComboEdit || E == edComboList)))
            ShowInplaceEdit();
        return false;
    }
    if (ACol == 0 && HasNodes() && !Options().Contains(goRowSelect)) return false;

    const int R = RealColIndex(ACol);
    String T = Cells(R, ARow);
    TKivInplaceEdit* Ed = NormalEdit();
    const bool F = Ed && Ed->HandleAllocated() && Ed->Focused();
    // The editing option stays as the application set it: a cell that may not be edited keeps
    // its editor closed through CanShowInplaceEdit instead of switching goEditing per cell.
    if (!IsControlCell(R, ARow)) {
        bool E = Options().Contains(goEditing) || FEditDisable;
        GetCellEditable(R, ARow, E);
        if (E && MA->DirectEdit) {
            EditControl = DefaultEditor;
            TEditorType Q = edNormal;
            GetEditorType(R, ARow, Q);
            if (Q == edNone) E = false;
        }
        if (MA->EditOnDblClickOnly) E = false;
        if (FEditing) {
            HideInplaceEdit();
            T = Cells(R, ARow);
        }
        if (!E && Options().Contains(goEditing)) {
            EditMode = false;
            TBaseGrid::HideEditor();
        }
    }

    auto FixedAnswer = [&] {
        if (Allow && Options().Contains(goRowSelect)) return true;
        if (FixedRowAlways()) return RowCount() == FixedRows();
        return false;
    };
    if (!FEditing || F) {
        CellChanging(ACol, ARow, Allow);
        if (IsFixed(ACol, ARow) || !Allow) Result = FixedAnswer();
        else Result = TBaseGrid::SelectCell(ACol, ARow);
    } else {
        const String Cached = FCellCache;
        const int CurReal = RealCol();
        Result = IsWideCell(CurReal, Row()) ? ValidateCellWide(FEditWideText) : ValidateCell(Cells(CurReal, Row()));
        CellChanging(ACol, ARow, Allow);
        if (!Allow) Result = false;
        if (Result) Result = TBaseGrid::SelectCell(ACol, ARow);
        if (!Result) T = Cached;
    }

    if (RowIndicatorShown) {
        RepaintCell(0, Row());
        RepaintCell(0, ARow);
    }
    if (FSelListener) FSelListener->SelectionMoved(Col(), ARow);
    if (ActiveCellShow()) {
        RepaintHeaderCells(Col(), Row(), ACol, ARow);
        if (S.Left != Col() && S.Top != Row()) RepaintHeaderCells(S.Left, S.Top, ACol, ARow);
    }
    if (ActiveRowShow()) {
        RepaintRow(ARow);
        RepaintRow(S.Top);
    }
    if (SelectionRectangle()) RepaintRect(S);
    if (!ComponentState().Contains(csLoading)) {
        if (FOldRowSel != ARow && OnRowChanged) {
            OnRowChanged(this, FOldRowSel, ARow);
            FOldRowSel = ARow;
        }
        if (OnGetCellBorder) RepaintRect(TGridRect{LeftCol(), S.Top, ColCount() - 1, S.Bottom});
    }
    FCellCache = T;
    return Result;
}
