// The keyboard while the grid has the focus: the key-down handler (keys it ends itself before
// the host grid's navigation, and the clipboard, row insert and delete, select-all and disjunct
// lists after it), typing that starts editing, the key-up override and the key-down override
// (moving rows with Ctrl+Up and Ctrl+Down, wrapping the cursor, skipping disabled rows).
#include "grid/core/GridSearchPanel.h"
#include "grid/core/KivGrid.h"
#include "host/vcl/Forms.h"

namespace {
bool IsNavKey(WORD Key) {
    return Key == VK_PRIOR || Key == VK_NEXT || Key == VK_HOME || Key == VK_END || Key == VK_LEFT || Key == VK_RIGHT ||
           Key == VK_UP || Key == VK_DOWN;
}
bool IsArrow(WORD Key) { return Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN; }
}  // namespace

void TKivStringGrid::ScrollOnlyKey(WORD Key) {
    const int V = VisibleRowCount(), F = FixedRows(), T = TopRow();
    switch (Key) {
        case VK_PRIOR: SetTopRow(T > V + F ? T - V : F); break;
        case VK_NEXT:
            if (T + V < RowCount()) SetTopRow(std::min(T + V, std::max(F, RowCount() - V)));
            break;
        case VK_END: SetTopRow(std::max(F, RowCount() - V)); break;
        case VK_HOME: SetTopRow(F); break;
        case VK_UP:
            if (T > F) SetTopRow(T - 1);
            break;
        case VK_DOWN:
            if (T + V < RowCount()) SetTopRow(T + 1);
            break;
        default: break;
    }
}

bool TKivStringGrid::SpaceOrEnterOnControlCell(WORD Key) {
    const int RCol = RealCol(), R = Row();
    bool Editable = (Options().Contains(goEditing) || MouseActions()->RangeSelectAndEdit) &&
                    GetCellEditable(RCol, R) && !ReadOnly(RCol, R);
    if (Key == VK_SPACE) {
        if (HasCheckBox(RCol, R) && (Editable || ControlLook()->CheckAlwaysActive)) {
            ToggleCheckBox(RCol, DisplToRealRow(R), true);
            if (ShowModified()->Enabled) {
                SetRowModified(R, true);
                RepaintCell(0, R);
            }
            bool State = false;
            GetCheckBoxState(RCol, DisplToRealRow(R), State);
            CheckBoxClick(Col(), R, State);
        } else if (IsRadio(RCol, R) && (Editable || ControlLook()->RadioAlwaysActive)) {
            NextRadioItem(RCol, R, true);
            int Idx = 0;
            GetRadioIdx(RCol, R, Idx);
            if (OnRadioClick) OnRadioClick(this, Col(), R, Idx);
        } else if (HasRadioButton(RCol, R) && (Editable || ControlLook()->RadioAlwaysActive)) {
            ToggleRadioButton(RCol, R, false);
            if (OnRadioButtonClick) OnRadioButtonClick(this, Col(), R);
        }
    }
    if (HasButton(RCol, R) && Editable) ButtonClick(Col(), R);
    RepaintCell(Col(), R);
    return true;
}

bool TKivStringGrid::HomeEndKey(WORD Key, TShiftState Shift) {
    const THomeEndAction A = Navigation()->HomeEndKey;
    const bool Ctrl = Shift.Contains(ssCtrl), Sh = Shift.Contains(ssShift);
    const int EntryRow = Row(), EntryLeft = LeftCol();
    auto MoveTo = [this](int c, int r) {
        const TGridCoord B = FindBaseCell(c, r);
        FocusCell(B.X, B.Y, true);
    };
    auto KeepLeft = [&] {
        if (Options().Contains(goRowSelect) && Navigation()->KeepHorizScroll) SetLeftCol(EntryLeft);
    };
    if (Ctrl && !(Key == VK_HOME && A == heFirstLastColumn)) return false;
    if (A == heFirstLastColumn && !Ctrl && Options().Contains(goRowSelect)) return false;
    if (FFixedRowAlways && RowCount() == 1 && !Ctrl && A != heFirstLastCell) return false;
    if (Key == VK_HOME) {
        if (A == heFirstLastCell) MoveTo(FixedCols(), FixedRows());
        else if (A == heFirstLastRow) {
            if (Sh) SetSelection(TGridRect{0, FixedRows(), ColCount() - 1, EntryRow});
            else MoveTo(Col(), FixedRows());
            KeepLeft();
        } else if (Ctrl) {
            const int C = std::max(FirstNavigableCol(FixedRows()), FixedCols());
            MoveTo(C, FixedRows());
            SetLeftCol(FirstDataCol());
        } else if (Sh) {
            SetSelection(TGridRect{FixedCols(), Row(), Col(), Row()});
            InvalidateRow(Row());
        } else {
            MoveTo(std::max(FirstNavigableCol(Row()), FixedCols()), Row());
            SetLeftCol(FirstDataCol());
        }
    } else {
        if (A == heFirstLastCell) MoveTo(ColCount() - 1, RowCount() - 1);
        else if (A == heFirstLastRow) {
            const int Last = FloatingFooter()->Visible && RowCount() > 2 ? RowCount() - 2 : RowCount() - FixedFooters() - 1;
            if (Sh) SetSelection(TGridRect{0, EntryRow, ColCount() - 1, Last});
            else MoveTo(Col(), Last);
            KeepLeft();
        } else if (Sh) {
            SetSelection(TGridRect{Col(), Row(), ColCount() - FixedRightCols() - 1, Row()});
            InvalidateRow(Row());
        } else {
            MoveTo(ColCount() - 1, Row());
            SetLeftCol(std::max(FixedCols(), ColCount() - VisibleColCount()));
        }
    }
    if (MouseActions()->DisjunctRowSelect && A == heFirstLastRow) {
        if (!Sh) ClearRowSelect();
        const TGridRect S = Selection();
        for (int r = S.Top; r <= S.Bottom; ++r) SetRowSelect(r, true);
    }
    if (OnKeyDown) {
        WORD K = Key;
        OnKeyDown(this, K, Shift);
    }
    return true;
}

bool TKivStringGrid::SkipFixedCellsKey(WORD Key) {
    int c = Col(), r = Row();
    // rtl: Left walks to the following columns and Right back.
    if (UseRightToLeftAlignment() && (Key == VK_LEFT || Key == VK_RIGHT)) Key = Key == VK_LEFT ? VK_RIGHT : VK_LEFT;
    switch (Key) {
        case VK_RIGHT:
            if (c + 1 < ColCount() && IsFixed(c + 1, r)) {
                int n = c + 1;
                while (n < ColCount() - FixedRightCols() && IsFixed(n, r)) ++n;
                if (n < ColCount() && !IsFixed(n, r)) c = n;
                else return false;
            } else return false;
            break;
        case VK_LEFT:
            if (c - 1 >= FixedCols() && IsFixed(c - 1, r)) {
                int n = c - 1;
                while (n >= FixedCols() && IsFixed(n, r)) --n;
                if (n >= FixedCols()) c = n;
                else return false;
            } else return false;
            break;
        case VK_UP:
            if (r - 1 >= FixedRows() && IsFixed(c, r - 1)) {
                int n = r - 1;
                if (!Options().Contains(goRowSelect))
                    while (n >= FixedRows() && IsFixed(c, n)) --n;
                if (n >= FixedRows()) r = n;
                else return false;
            } else return false;
            break;
        case VK_DOWN:
            if (r + 1 < RowCount() - FixedFooters() && IsFixed(c, r + 1)) {
                int n = r + 1;
                if (!Options().Contains(goRowSelect))
                    while (n < RowCount() - FixedFooters() && IsFixed(c, n)) ++n;
                if (n < RowCount() - FixedFooters()) r = n;
                else return false;
            } else return false;
            break;
        default: return false;
    }
    FocusCell(c, r, true);
    return true;
}

// The clipboard keys: the application may refuse each, then the exchange's clipboard routines run.
void TKivStringGrid::ClipboardKey(int Which) {
    bool Allow = true;
    const TGridClipboardEvent& E = Which == 0 ? OnClipboardCut : Which == 1 ? OnClipboardCopy : OnClipboardPaste;
    if (E) E(this, Allow);
    if (!Allow) return;
    if (Which == 0) CutSelectionToClipboard();
    else if (Which == 1) CopySelectionToClipboard();
    else PasteSelectionFromClipboard();
}

void TKivStringGrid::InsertRowKey() {
    bool CanInsert = true;
    CanInsertRow(Row(), CanInsert);
    if (!CanInsert) return;
    const bool WasFilter = FilterActive();
    FFilterActive = false;
    int At = DisplToRealRow(Row()), Back = Row();
    if (Navigation()->InsertPosition == pInsertAfter) {
        At = Row() + 1;
        if (Row() + 1 < RowCount() + 1) Back = Row() + 1;
    }
    InsertRowAt(At);
    if (OnAutoInsertRow) OnAutoInsertRow(this, At);
    FFilterActive = WasFilter;
    SetRow(std::min(Back, RowCount() - 1));
    CalcFooter(-1);
}

void TKivStringGrid::DeleteRowKey() {
    if (RowCount() - FixedRows() - FixedFooters() <= 0) return;
    const int Real = DisplToRealRow(Row());
    const bool WasFilter = FilterActive();
    FFilterActive = false;
    bool CanDelete = true;
    if (OnCanDeleteRow) OnCanDeleteRow(this, Real, CanDelete);
    if (!CanDelete) {
        FFilterActive = WasFilter;
        return;
    }
    AutoDeleteRow(Row());
    FFilterActive = WasFilter;
    CalcFooter(-1);
}

void TKivStringGrid::SelectAllKey() {
    if (!Options().Contains(goRowSelect) && !Options().Contains(goRangeSelect)) return;
    TGridRect R{FirstDataCol(), FixedRows(), ColCount() - FixedRightCols() - 1, RowCount() - FixedFooters() - 1};
    if (R.Right < R.Left || R.Bottom < R.Top) return;
    if (MouseActions()->DisjunctRowSelect)
        for (int r = R.Top; r <= R.Bottom; ++r) SetRowSelect(r, true);
    SelectAllHook(R);
    SetSelection(R);
}

void TKivStringGrid::UpdateDisjunctLists(WORD Key, TShiftState Shift) {
    TMouseActions* MA = MouseActions();
    const bool Sh = Shift.Contains(ssShift), Ctrl = Shift.Contains(ssCtrl);
    const int RowIdx = MA->DisjunctRowSelect && MA->RowSelectPersistent ? DisplToRealRow(Row()) : Row();
    if (IsNavKey(Key)) {
        if (MA->DisjunctRowSelect) {
            if (!Sh && !Ctrl) ClearRowSelect();
            if (Sh) {
                const TGridRect S = Selection();
                for (int r = S.Top; r <= S.Bottom; ++r) SetRowSelect(r, true);
            } else SetRowSelect(RowIdx, true);
        }
        if (MA->DisjunctColSelect) {
            if (!Sh && !Ctrl) ClearColSelect();
            if (Sh) {
                const TGridRect S = Selection();
                for (int c = S.Left; c <= S.Right; ++c) SetColSelect(c, true);
            } else SetColSelect(Col(), true);
        }
    } else if (Key == VK_SPACE) {
        if (MA->DisjunctRowSelect) SetRowSelect(RowIdx, !GetRowSelect(RowIdx));
        if (MA->DisjunctColSelect) SetColSelect(Col(), !GetColSelect(Col()));
    }
}

void TKivStringGrid::WMKeyDown(TMessage& Message) {
    WORD Key = WORD(Message.WParam);
    const TShiftState Shift = KeyboardShift(false);
    const bool Ctrl = Shift.Contains(ssCtrl), Sh = Shift.Contains(ssShift), Alt = Shift.Contains(ssAlt);
    TNavigation* N = Navigation();
    TMouseActions* MA = MouseActions();
    FMoveSelection = Selection();
    const int EntryLeft = LeftCol();
    auto FireKeyDown = [&] {
        if (OnKeyDown) {
            WORD K = Key;
            OnKeyDown(this, K, Shift);
        }
    };
    if (N->MoveScrollOnly && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_HOME || Key == VK_END || Key == VK_UP || Key == VK_DOWN)) {
        ScrollOnlyKey(Key);
        Message.Result = 1;
        return;
    }
    const int RCol = RealCol();
    const String CellText = Cells(RCol, Row());
    if (Key == 'F' && Ctrl && SearchFooter()->Visible && SearchPanel()) {
        TRetEdit* Edit = SearchPanel()->EditControl();
        if (Edit && Edit->CanFocus()) Edit->SetFocus();
    }
    if (Key == VK_RETURN || Key == VK_F2) {
        const bool Editable = GetCellEditable(RCol, Row()) && !ReadOnly(RCol, Row());
        if (MA->EditOnDblClickOnly && !Options().Contains(goEditing)) {
            if (Editable) SetOptions(Options() + TGridOptions{goEditing});
        } else if (MA->RangeSelectAndEdit && !Options().Contains(goEditing)) {
            if (!Editable) {
                FireKeyDown();
                Message.Result = 1;
                return;
            }
            SetOptions(Options() + TGridOptions{goEditing});
            ShowEditor();
            Message.Result = 1;
            return;
        }
        if (Options().Contains(goEditing) && !IsEditable(RCol, Row())) {
            FireKeyDown();
            Message.Result = 1;
            return;
        }
        if (EnableHTML && Pos(u"</", CellText) > 0 && Pos(u"<CONTROL", UpperCase(CellText)) > 0) {
            Message.Result = 1;
            return;
        }
        if (Key == VK_RETURN && !IsEditable(RCol, Row()) && !IsControlCell(RCol, Row())) {
            TCustomForm* Form = GetParentForm(this);
            if (Form && Form->KeyPreview()) Inherited(Message);
            else {
                FireKeyDown();
                Message.Result = 1;
            }
            return;
        }
    }
    if ((Key == VK_RETURN || Key == VK_SPACE) && IsControlCell(RCol, Row())) SpaceOrEnterOnControlCell(Key);
    if ((Key == VK_HOME || Key == VK_END) && HomeEndKey(Key, Shift)) {
        Message.Result = 0;
        return;
    }
    if ((Key == VK_RIGHT || Key == VK_LEFT) && IsNode(Row())) {
        const TCellProperties* P = PropertiesAt(Col(), Row());
        if (P && (P->CellSpanX > 0 || P->CellSpanY > 0)) {
            if (Key == VK_RIGHT && GetNodeState(Row())) ExpandNode(DisplToRealRow(Row()));
            else if (Key == VK_LEFT && !GetNodeState(Row())) ContractNode(DisplToRealRow(Row()));
        }
    }
    if ((Key == VK_LEFT || Key == VK_RIGHT) && Options().Contains(goRowSelect) && !IsNode(Row()) &&
        VisibleColCount() < ColCount() - FixedCols()) {
        const bool Step = N->LeftRightRowSelect ? Ctrl : true;
        if (Step) {
            if (Key == VK_LEFT && LeftCol() > FixedCols()) SetLeftCol(LeftCol() - 1);
            if (Key == VK_RIGHT && LeftCol() + VisibleColCount() < ColCount()) SetLeftCol(LeftCol() + 1);
        }
        if (!N->LeftRightRowSelect) {
            FireKeyDown();
            Message.Result = 0;
            return;
        }
    }
    if (Key == VK_TAB && Options().Contains(goTabs)) {
        NavigateOnEditKey(Sh);
        const TGridRect S = Selection();
        if (!(S == FMoveSelection)) SelectionChanged(S.Left, S.Top, S.Right, S.Bottom);
        Message.Result = 0;
        return;
    }
    if (N->SkipFixedCells && IsArrow(Key) && !Ctrl && !Sh && SkipFixedCellsKey(Key)) {
        FireKeyDown();
        Message.Result = 0;
        return;
    }
    if (Key == VK_DOWN && N->AppendOnArrowDown && IsLastDataRow() && !Ctrl) AutoAppendRow();
    const bool KeepHoriz = (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN) &&
                           Options().Contains(goRowSelect) && LeftCol() != FixedCols() && N->KeepHorizScroll;
    if (KeepHoriz) BeginUpdate();
    try {
        Inherited(Message);   // the host's key dispatch: OnKeyDown, then KeyDown
    } catch (...) {
        if (KeepHoriz) EndUpdate();
        throw;
    }
    if (KeepHoriz) {
        SetLeftCol(EntryLeft);
        EndUpdate();
    }
    if (N->AllowClipboardShortCuts) {
        if ((Ctrl && Key == 'X') || (Sh && Key == VK_DELETE)) ClipboardKey(0);
        else if ((Ctrl && Key == 'C') || (Ctrl && Key == VK_INSERT)) ClipboardKey(1);
        else if ((Ctrl && Key == 'V') || (Sh && Key == VK_INSERT)) ClipboardKey(2);
    }
    if (Key == VK_INSERT && N->AllowInsertRow && !Ctrl && !Sh && !Alt) InsertRowKey();
    if (Key == 'A' && Ctrl && !Sh && !Alt) SelectAllKey();
    if (MA->DisjunctRowSelect || MA->DisjunctColSelect) UpdateDisjunctLists(Key, Shift);
    if (Key == VK_DELETE && N->AllowDeleteRow && !Alt && !Sh && !Ctrl) DeleteRowKey();
    if (Key == VK_F2) F2KeyHook();
    const TGridRect S = Selection();
    if (!(S == FMoveSelection)) {
        if (SelectionRectangle()) Invalidate();
        SelectionChanged(S.Left, S.Top, S.Right, S.Bottom);
        FMoveSelection = S;
    }
}

void TKivStringGrid::WMChar(TMessage& Message) {
    Char Ch = Char(Message.WParam);
    const int RCol = RealCol(), R = Row();
    const String Text = Cells(RCol, R);
    TMouseActions* MA = MouseActions();
    if (EnableHTML && Pos(u"</", Text) > 0 && Pos(u"<CONTROL", UpperCase(Text)) > 0) {
        Message.Result = 1;
        return;
    }
    const bool Ctrl = GetKeyState(VK_CONTROL) < 0;
    // The editable test starts from the grid's own editing switches.
    const bool Editable = (Options().Contains(goEditing) || MA->RangeSelectAndEdit) && GetCellEditable(RCol, R) &&
                          !ReadOnly(RCol, R) && !IsFixed(Col(), R);
    if (MA->EditOnDblClickOnly && Editable) SetOptions(Options() + TGridOptions{goEditing});
    if (Navigation()->AllowClipboardShortCuts && Ctrl && (Ch == 3 || Ch == 22 || Ch == 24)) return;
    if (MA->RangeSelectAndEdit && !IsControlCell(RCol, R) && Editable && Ch != 9 && Ch != 27 && !Ctrl && Ch >= 32) {
        Char Copy = Ch;
        if (OnKeyPress) OnKeyPress(this, Copy);
        FStartEditChar = Ch;
        SetOptions(Options() + TGridOptions{goEditing});
        MoveColRow(Col(), R, false, true);
        const TRect CR = CellRect(Col(), R);
        TBaseGrid::MouseDown(mbLeft, TShiftState(), CR.Left + 2, CR.Top + 2);
        Inherited(Message);
        return;
    }
    if (IsControlCell(RCol, R) && Ch == u'\r' && Navigation()->AdvanceOnEnter) {
        Inherited(Message);
        return;
    }
    if (Options().Contains(goEditing) && (Ch == 8 || (Ch >= 32 && Ch <= 255))) {
        if (OnKeyPress) OnKeyPress(this, Ch);
        if (Ch == 0) return;
        FStartEditChar = Ch;
        if (!IsControlCell(RCol, R) && IsEditable(RCol, R)) ShowEditorChar(Ch);
        return;
    }
    if (Ch > 255) {
        // Not an editing key: past the host grid's typing, to the key press (incremental search).
        TCustomControl::DispatchMessage(Message);
        return;
    }
    Inherited(Message);
}

void TKivStringGrid::KeyUp(WORD& Key, TShiftState Shift) {
    if (IsNavKey(Key) || Key == VK_INSERT || Key == VK_DELETE) FSearchInc.clear();
    const WORD K = Key;
    TBaseGrid::KeyUp(Key, Shift);
    const bool Moved = IsArrow(K) || (K == VK_TAB && Options().Contains(goTabs));
    if (Navigation()->AlwaysEdit && Moved && !IsControlCell(RealCol(), Row()) && IsEditable(RealCol(), Row())) ShowEditor();
    const TGridRect S = Selection();
    if (Moved && !(S == FMoveSelection)) {
        SelectionChanged(S.Left, S.Top, S.Right, S.Bottom);
        FMoveSelection = S;
    }
    if (MouseActions()->DisjunctCellSelect && K == VK_SPACE && !Options().Contains(goEditing)) {
        const TGridCoord B = FindBaseCell(Col(), Row());
        if (IsFixed(B.X, B.Y)) return;
        bool CanSelect = true;
        if (OnSelectCell) OnSelectCell(this, B.X, B.Y, CanSelect);
        if (!CanSelect) return;
        if (Shift.Contains(ssCtrl)) SetSelectedCells(B.X, B.Y, !SelectedCells(B.X, B.Y));
        else {
            ClearSelectedCells();
            SetSelectedCells(B.X, B.Y, true);
        }
        Invalidate();
    }
}

void TKivStringGrid::KeyDown(WORD& Key, TShiftState Shift) {
    int R0 = Row();
    FLastKeyCell = TPoint(Col(), Row());
    TBaseGrid::KeyDown(Key, Shift);
    TNavigation* N = Navigation();
    TGridRect S = Selection();
    const int T = std::min(S.Top, S.Bottom), B = std::max(S.Top, S.Bottom);
    const bool Ctrl = Shift.Contains(ssCtrl);
    if (Key == VK_DOWN && Ctrl && N->CursorMoveRows && B < RowCount() - 1) {
        if (T == B) {
            MoveRow(T, T + 1);
            SetRow(++R0);
        } else {
            MoveRows(T, T + 1, B - T + 1);
            SetSelection(TGridRect{FixedCols(), T + 1, ColCount() - 1, B + 1});
        }
    } else if (Key == VK_UP && Ctrl && N->CursorMoveRows && T > FixedRows()) {
        if (T == B) {
            MoveRow(T, T - 1);
            SetRow(--R0);
        } else {
            MoveRows(T, T - 1, B - T + 1);
            SetSelection(TGridRect{FixedCols(), T - 1, ColCount() - 1, B - 1});
        }
    }
    if (N->CursorAdvance != caDefault && !Ctrl) {
        const bool Snake = N->CursorAdvance == caSnake;
        if (Key == VK_LEFT && FLastKeyCell.X == FixedCols()) {
            SetCol(ColCount() - FixedRightCols() - 1);
            if (Snake && Row() > FixedRows()) SetRow(Row() - 1);
        } else if (Key == VK_UP && FLastKeyCell.Y == FixedRows()) {
            SetRow(RowCount() - FixedFooters() - 1);
            if (Snake && Col() > FixedCols()) SetCol(Col() - 1);
        } else if (Key == VK_RIGHT && FLastKeyCell.X + 1 == ColCount()) {
            SetCol(FixedCols());
            if (Snake && Row() < RowCount() - FixedFooters() - 1) SetRow(Row() + 1);
        } else if (Key == VK_DOWN && FLastKeyCell.Y + 1 == RowCount()) {
            SetRow(FixedRows());
            if (Snake && Col() < ColCount() - FixedRightCols() - 1) SetCol(Col() + 1);
        }
    }
    if (FUseEnabledRows && N->SkipDisabledRows && Row() == R0) {
        if (Key == VK_UP) {
            int r = R0 - 1;
            while (r > FixedRows() && !GetRowEnabled(r)) --r;
            if (r >= FixedRows() && GetRowEnabled(r)) SetRow(r);
        } else if (Key == VK_DOWN && R0 < RowCount() - 1) {
            int r = R0 + 1;
            while (r < RowCount() - 1 && !GetRowEnabled(r)) ++r;
            if (GetRowEnabled(r)) SetRow(r);
        }
    }
    if (auto* Other = dynamic_cast<TKivStringGrid*>(SyncGrid()->Grid); Other && Other != this) {
        if (SyncGrid()->SelectionColumn) Other->SetCol(Col());
        if (SyncGrid()->SelectionRow) Other->SetRow(Row());
    }
}
