// Validation of an edited value against the cell it was remembered from: the cell checker's
// correction and marking, OnCellValidate, the undo step, the modified marks and footers, and on
// a refusal the old (or corrected) text back in the cell, the editor open again on it and the
// balloon tip with the invalid-entry message.
#include "grid/core/KivGrid.h"
#include "grid/core/UndoRedo.h"
#include "grid/edit/KivGridEditorInplace.h"
#include "host/win/WinToolTips.h"

namespace {
// The edit control's balloon tip.
constexpr UINT EmShowBalloonTip = 0x1503;
constexpr UINT EmHideBalloonTip = 0x1504;
struct TEditBalloonTip {
    DWORD cbStruct = sizeof(TEditBalloonTip);
    LPCWSTR pszTitle = nullptr;
    LPCWSTR pszText = nullptr;
    INT ttiIcon = 0;
};

// Saves a switch and puts it back however the block ends.
struct TSwitchGuard {
    bool& Ref;
    bool Saved;
    TSwitchGuard(bool& R, bool Value) : Ref(R), Saved(R) { Ref = Value; }
    ~TSwitchGuard() { Ref = Saved; }
};
}  // namespace

void TKivStringGrid::RememberCellValue(int ACol, int ARow) {
    FOldCol = ACol;
    FOldCellRow = ARow;
    const TGridCoord B = FindBaseCell(RealColIndex(ACol), ARow);
    FOldCellText = GridCells(B.X, B.Y);
    FOldCellTextWide = FOldCellText;
    FOldModifiedValue = FModified;
}

void TKivStringGrid::Click() {
    TBaseGrid::Click();
    FEntered = false;
    RememberCellValue(Col(), Row());
}

bool TKivStringGrid::EditorWantsTab() {
    return Options().Contains(goTabs) || bool(OnCellValidate) || bool(OnCellValidateWide);
}

void TKivStringGrid::UpdateFooterColumn(int ACol) { CalcFooter(ACol); }

void TKivStringGrid::UpdateFooterAll() { CalcFooter(-1); }

void TKivStringGrid::CellsChanged(const TRect& R) {
    if (OnCellsChanged) OnCellsChanged(this, R);
    for (TGridChangeNotifier* N : FNotifierList) N->CellsChanged(R);
    CalcFooter(-1);
}

bool TKivStringGrid::ValidateCell(const String& NewValue) {
    if (!FEditing || FValidating) return true;
    // A remembered cell that no longer lies in the grid (or never was set) is the current cell.
    if (FOldCol < 0 || FOldCellRow < 0 || FOldCol >= ColCount() || FOldCellRow >= RowCount()) RememberCellValue(Col(), Row());
    FEditing = false;
    FValidating = true;
    bool Valid = true;
    const int RC = RealColIndex(FOldCol), R = FOldCellRow;
    FNewCellText = NewValue;
    try {
        if (NewValue != FOldCellText || AlwaysValidate) {
            const bool Changed = NewValue != FOldCellText;
            String V = NewValue;
            {
                // Nothing inside validation advances the current cell.
                TSwitchGuard NoAdvance(Navigation()->AdvanceOnEnter, false);
                if (CellChecker() && CellChecker()->AutoCorrect) V = CellChecker()->Correct(RC, R, V);
                if (OnCellValidate) OnCellValidate(this, RC, R, V, Valid);
                if (V != FOldCellText) {
                    FGridModified = true;
                    if (FixedCols() > 0) {
                        SetRowModified(RealRowIndex(Row()), true);
                        if (ShowModified()->Enabled) RepaintCell(0, Row());
                    }
                }
                if (Valid) UpdateFooterColumn(RC);
                if (CellChecker() && CellChecker()->AutoMarkError) V = CellChecker()->MarkError(RC, R, V);
                // One undo step and one change report for each accepted change.
                if (Valid && UndoRedo() && V != FOldCellText) UndoRedo()->RegisterChange(RC, R, FOldCellText, V);
                if (Valid && Changed) CellsChanged(TRect(RC, R, RC, R));
            }
            FNewCellText = V;
            if (Valid) {
                SetCellEx(RC, R, V);
            } else {
                FLastValidation = false;
                TBaseGrid::HideEditor();
                SetCellEx(RC, R, V != NewValue ? V : FOldCellText);
                if (Col() != FOldCol || Row() != R) MoveCurrent(FOldCol, R, true, true);
                FValidating = false;
                FEditing = true;
                ShowInplaceEdit();
                if (V == NewValue && Col() != FOldCol) InvalidateEditor();
                FModified = FOldModifiedValue;
                if (!InvalidEntryText.empty() || !InvalidEntryTitle.empty()) {
                    HWND Target = nullptr;
                    if (!FSpecialEditor && EditMode) {
                        if (TKivInplaceEdit* E = NormalEdit()) Target = E->HandleAllocated() ? E->Handle() : nullptr;
                    } else if (EditCtrl && EditCtrl->HandleAllocated()) {
                        Target = EditCtrl->Handle();
                        COMBOBOXINFO Info;
                        Info.cbSize = sizeof(Info);
                        if (GetComboBoxInfo(Target, &Info) && Info.hwndItem) Target = Info.hwndItem;
                    }
                    if (Target) ShowBalloonOn(Target);
                }
            }
            const TGridCoord B = FindBaseCell(RC, R);
            FOldCellText = GridCells(B.X, B.Y);
        }
    } catch (...) {
        // A value that was never validated does not stay in the cell.
        const TGridCoord B = FindBaseCell(RC, R);
        if (GridCells(B.X, B.Y) != FOldCellText) SetCellEx(RC, R, FOldCellText);
        RememberCellValue(Col(), Row());
        FValidating = false;
        throw;
    }
    RememberCellValue(Col(), Row());
    FValidating = false;
    if (Valid) {
        HideFocusWindow();
        HideEntryBalloon();
    }
    return Valid;
}

bool TKivStringGrid::ValidateCellWide(const WideString& NewValue) {
    if (!FEditing || FValidating) return true;
    // A remembered cell that no longer lies in the grid (or never was set) is the current cell.
    if (FOldCol < 0 || FOldCellRow < 0 || FOldCol >= ColCount() || FOldCellRow >= RowCount()) RememberCellValue(Col(), Row());
    FEditing = false;
    FValidating = true;
    bool Valid = true;
    const int RC = RealColIndex(FOldCol), R = FOldCellRow;
    try {
        const bool Changed = NewValue != FOldCellTextWide;
        if (Changed || AlwaysValidate) {
            UpdateFooterColumn(RC);
            WideString V = NewValue;
            if (OnCellValidateWide) OnCellValidateWide(this, RC, R, V, Valid);
            if (Valid) {
                SetWideCells(RC, R, V);
            } else {
                TBaseGrid::HideEditor();
                SetWideCells(RC, R, V != NewValue ? V : FOldCellTextWide);
                if (Col() != FOldCol || Row() != R) MoveCurrent(FOldCol, R, true, true);
                FValidating = false;
                FEditing = true;
                ShowInplaceEdit();
                FModified = FOldModifiedValue;
            }
        }
        if (Changed) {
            FGridModified = true;
            if (ShowModified()->Enabled && FixedCols() > 0) {
                SetRowModified(R, true);
                RepaintCell(0, R);
            }
        }
        if (Valid && Changed) CellsChanged(TRect(RC, R, RC, R));
        FOldCellTextWide = WideCells(RC, R);
    } catch (...) {
        // As ValidateCell: editing stays possible and the unvalidated text leaves the cell.
        if (WideCells(RC, R) != FOldCellTextWide) SetWideCells(RC, R, FOldCellTextWide);
        RememberCellValue(Col(), Row());
        FValidating = false;
        throw;
    }
    RememberCellValue(Col(), Row());
    FValidating = false;
    return Valid;
}

void TKivStringGrid::ShowBalloonOn(HWND Window) {
    // The stand-in balloon is one window of the grid, shown and hidden as needed.
    if (FBalloonFor && IsWindow(FBalloonFor)) SendMessageW(FBalloonFor, EmHideBalloonTip, 0, 0);
    if (FBalloonTip && IsWindow(FBalloonTip) && FBalloonFor) {
        TOOLINFOW Old;
        Old.hwnd = FBalloonFor;
        Old.uId = reinterpret_cast<UINT_PTR>(FBalloonFor);
        SendMessageW(FBalloonTip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&Old));
        SendMessageW(FBalloonTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&Old));
    }
    FBalloonFor = Window;
    if (!Window) return;
    const WideString Title = InvalidEntryTitle, Text = InvalidEntryText;
    TEditBalloonTip B;
    B.pszTitle = reinterpret_cast<LPCWSTR>(Title.c_str());
    B.pszText = reinterpret_cast<LPCWSTR>(Text.c_str());
    B.ttiIcon = INT(InvalidEntryIcon);
    if (SendMessageW(Window, EmShowBalloonTip, 0, reinterpret_cast<LPARAM>(&B)) != 0) return;
    // The control has no balloon of its own: a tracking balloon tip under it stands in.
    if (!FBalloonTip || !IsWindow(FBalloonTip)) {
        EnsureToolTipsClass();
        // A pop-up that never takes the focus from the editor it points at.
        FBalloonTip = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST, ToolTipsClassName, nullptr,
                                      WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
        if (!FBalloonTip) return;
    }
    TOOLINFOW Ti;
    Ti.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_IDISHWND;
    Ti.hwnd = Window;
    Ti.uId = reinterpret_cast<UINT_PTR>(Window);
    Ti.lpszText = const_cast<LPWSTR>(B.pszText);
    SendMessageW(FBalloonTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Ti));
    SendMessageW(FBalloonTip, TTM_SETTITLEW, WPARAM(InvalidEntryIcon), reinterpret_cast<LPARAM>(B.pszTitle));
    RECT WR;
    GetWindowRect(Window, &WR);
    SendMessageW(FBalloonTip, TTM_TRACKPOSITION, 0, MAKELPARAM((WR.Left + WR.Right) / 2, WR.Bottom));
    SendMessageW(FBalloonTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&Ti));
}
