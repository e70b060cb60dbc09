// The grid's combo editor: its keys, completion, wheel and focus inside the grid.
#include "grid/edit/KivGridCombo.h"
#include "grid/core/KivGrid.h"
#include "grid/edit/KivGridEditorControls.h"
#include "grid/edit/KivGridEditorKeys.h"
#include "host/win/WinKeys.h"
#include "host/win/WinListBox.h"

using namespace KivGridEdit;

TGridCombo::TGridCombo(TComponent* AOwner) : TKsgComboBox(AOwner), FGrid(EditorGridOf(AOwner)) {
    SetButtonWidth(16);
}

void TGridCombo::ShowCellText() {
    const String T = FGrid->CurrentCell();
    if (ListStyle()) {
        const int I = Items()->IndexOf(T);
        if (I >= 0) SetItemIndex(I);
    } else {
        SetText(T);
    }
}

bool TGridCombo::Commit(WORD& Key, bool TabKey) {
    if (CommitText(*FGrid, Text())) {
        ShowCellText();
        return true;
    }
    SetText(FGrid->FNewCellText);
    if (TabKey) {
        SetSelStart(int(Text().size()));
        SetSelLength(0);
    } else {
        SelectAll();
        FGrid->FNoAutoAdvance = true;
    }
    Key = 0;
    Invalidate();
    return false;
}

void TGridCombo::KeyDown(WORD& Key, TShiftState Shift) {
    Forced = false;
    WorkMode = Key != VK_BACK && Key != VK_DELETE;
    if (Key == VK_DOWN && Shift.Contains(ssAlt)) {
        TKsgComboBox::KeyDown(Key, Shift);   // the list opens
        return;
    }
    const bool Open = DroppedDown() || ListStyle();
    if ((Key == VK_UP || Key == VK_DOWN) && !FGrid->Navigation()->ComboGetUpDown && !DroppedDown()) {
        // Up and Down belong to the grid: the edit ends and the grid moves.
        FGrid->HideInplaceEdit();
        TNavigation* N = FGrid->Navigation();
        const bool AlwaysEdit = N->AlwaysEdit;
        N->AlwaysEdit = false;
        FocusGrid(*FGrid);
        N->AlwaysEdit = AlwaysEdit;
        FGrid->GridKeyDown(Key, Shift);
        // The key has moved the grid; it does not go on to write this editor's text into the
        // cell it moved to.
        Key = 0;
        return;
    }
    bool Handled = false;
    switch (Key) {
    case VK_TAB: case VK_RETURN: case VK_ESCAPE: Handled = true; break;
    case VK_LEFT: case VK_RIGHT: Handled = Open; break;
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_UP: case VK_DOWN: Handled = !Open; break;
    default: break;
    }
    if (!Handled) {
        TKsgComboBox::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_ESCAPE) {
        const String T = FGrid->CurrentCell();
        SetText(T);
        const int I = Items()->IndexOf(T);
        if (I >= 0) SetItemIndex(I);
        Cancelled = true;
        CloseToGrid(*FGrid);
        return;
    }
    const bool Commits = Key == VK_RETURN || (!Open && (Key == VK_UP || Key == VK_DOWN));
    if (Commits && !Commit(Key, false)) return;
    if (Key == VK_TAB && FGrid->EditorWantsTab()) {
        if (!Commit(Key, true)) return;
        if (TabAfterCommit(*FGrid, Shift)) return;
    }
    if (Open) {
        TMouseActions* MA = FGrid->MouseActions();
        const bool DirectClose = MA->DirectComboClose;
        MA->DirectComboClose = false;
        FGrid->HideInplaceEdit();
        MA->DirectComboClose = DirectClose;
        if (Key == VK_LEFT || Key == VK_RIGHT) FGrid->GridKeyDown(Key, Shift);
        if (Key == VK_PRIOR || Key == VK_NEXT || (Key >= VK_LEFT && Key <= VK_DOWN)) Key = 0;
    } else if (Key == VK_END) {
        TKsgComboBox::KeyDown(Key, Shift);   // the caret goes to the end
        return;
    }
    LeaveByKey(*FGrid, Key, Shift);
    Key = 0;
    TKsgComboBox::KeyDown(Key, Shift);
}

void TGridCombo::CursorWalk(WORD& Key, TShiftState Shift) {
    TNavigation* N = FGrid->Navigation();
    if (!N->CursorWalkEditor || Shift.Contains(ssShift) || ListStyle()) return;
    const int Len = int(Text().size());
    const bool Left = Key == VK_LEFT && SelLength() == 0 && SelStart() == 0;
    const bool Right = Key == VK_RIGHT && SelLength() == 0 && SelStart() == Len;
    if (!Left && !Right) return;
    Key = 0;
    const int C = FGrid->Col(), R = FGrid->Row();
    int Target = -1;
    if (Left && C > FGrid->FixedCols()) Target = C - 1;
    if (Right && C < FGrid->ColCount() - FGrid->FixedRightCols() - 1) Target = C + FGrid->CellSpan(C, R).X + 1;
    if (Target >= 0 && Target < FGrid->ColCount() && FGrid->IsControlCell(Target, R)) {
        if (FGrid->ValidateCell(Text())) {
            FGrid->HideInplaceEdit();
            FGrid->SetCol(Target);
        }
        return;
    }
    FocusGrid(*FGrid);
    const TAdvanceDirection Dir = N->AdvanceDirection;
    N->AdvanceDirection = adLeftRight;
    FGrid->NavigateOnReturn(FGrid->Col(), FGrid->Row(), true, false, Right, false, false);
    N->AdvanceDirection = Dir;
    if (N->CursorWalkAlwaysEdit) FGrid->ShowInplaceEdit();
}

void TGridCombo::LookupCompletion() {
    if (!WorkMode || !FGrid->Lookup || ListStyle()) return;
    const String Current = Text();
    const int Caret = SelStart();
    if (Caret <= 0 || Caret > int(Current.size())) return;
    const bool Case = FGrid->LookupCaseSensitive;
    const String Prefix = Case ? Current.substr(0, size_t(Caret)) : AnsiUpperCase(Current.substr(0, size_t(Caret)));
    auto Find = [&](TStrings* L) {
        for (int i = 0; i < L->Count(); ++i) {
            const String E = Case ? L->Strings(i) : AnsiUpperCase(L->Strings(i));
            if (E.size() >= Prefix.size() && E.compare(0, Prefix.size(), Prefix) == 0) return i;
        }
        return -1;
    };
    TStrings* From = Items();
    int I = Find(From);
    if (I < 0) {
        From = FGrid->LookupItems();
        I = Find(From);
    }
    if (I < 0) return;
    const String Entry = From->Strings(I);
    const String Tail = Entry.substr(std::min(Entry.size(), Prefix.size())).substr(0, 255);
    if (From == Items()) SetItemIndex(I);
    SetText(Current.substr(0, Prefix.size()) + Tail);
    SetSelStart(int(Prefix.size()));
    SetSelLength(int(Tail.size()));
    ItemIdx = I;
    ItemChange = true;
}

void TGridCombo::KeyUp(WORD& Key, TShiftState Shift) {
    CursorWalk(Key, Shift);
    FGrid->FNoAutoAdvance = false;
    if (Key != VK_RETURN) TKsgComboBox::KeyUp(Key, Shift);
    LookupCompletion();
}

void TGridCombo::FireComboChange() {
    const int I = ItemIndex();
    const int RC = FGrid->RealColIndex(FGrid->Col());
    const String S = I >= 0 && I < Items()->Count() ? Items()->Strings(I) : Text();
    if (FGrid->OnComboChange) FGrid->OnComboChange(FGrid, RC, FGrid->Row(), I, S);
    if (FGrid->OnComboObjectChange)
        FGrid->OnComboObjectChange(FGrid, RC, FGrid->Row(), I, S, I >= 0 && I < Items()->Count() ? Items()->Objects(I) : nullptr);
}

void TGridCombo::KeyPress(Char& Key) {
    if (FGrid->OnKeyPress) FGrid->OnKeyPress(this, Key);
    if (Key == VK_ESCAPE) Key = 0;
    if (Key == VK_RETURN && OnReturnKey) OnReturnKey(this);
    if (Key == VK_RETURN || Key == VK_TAB) Key = 0;
    const int Before = ItemIndex();
    TKsgComboBox::KeyPress(Key);
    if (ItemIndex() != Before) FireComboChange();
}

void TGridCombo::Change() {
    TKsgComboBox::Change();
    if (FGrid->OnEditChange) {
        String V = Text();
        FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), V);
    }
}

void TGridCombo::DoExit() {
    if (FGrid->LookupHistory) {
        const String T = Text();
        if (!T.empty() && Items()->IndexOf(T) < 0) Items()->Add(T);
    }
    FGrid->HideInplaceEdit();
    TKsgComboBox::DoExit();
}

void TGridCombo::SizeDropDownWidth() {
    if (!HandleAllocated()) return;
    TCanvas* C = FGrid->Canvas();
    C->Font()->Assign(Font());
    int W = Width();
    const bool Scrolls = Items()->Count() > DropDownCount();
    for (int i = 0; i < Items()->Count(); ++i) {
        const int Tw = C->TextWidth(Items()->Strings(i));
        if (Scrolls) {
            if (Tw > W - 25) W = Tw + 25;
        } else if (Tw > W - 5) {
            W = Tw + 8;
        }
    }
    SendMessageW(Handle(), CB_SETDROPPEDWIDTH, WPARAM(W), 0);
}

void TGridCombo::CaretAtClick() {
    if (!FGrid->LButFlg || !EditHandle()) return;
    POINT P;
    GetCursorPos(&P);
    ::ScreenToClient(EditHandle(), &P);
    RECT R;
    GetClientRect(EditHandle(), &R);
    if (P.X < R.Left || P.Y < R.Top || P.X >= R.Right || P.Y >= R.Bottom) return;
    const LRESULT Pos = SendMessageW(EditHandle(), EM_CHARFROMPOS, 0, MAKELPARAM(P.X, P.Y));
    if (Pos == -1) return;
    SetSelStart(int(LOWORD(Pos)));
    SetSelLength(0);
    FGrid->LButFlg = false;
}

void TGridCombo::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
    case CM_WANTSPECIALKEY:
        TKsgComboBox::DispatchMessage(Message);
        if (IsEditorSpecialKey(Message.WParam, FGrid->EditorWantsTab())) Message.Result = 1;
        return;
    case WM_MOUSEWHEEL: {
        const int I = ItemIndex();
        if (GET_WHEEL_DELTA_WPARAM(Message.WParam) < 0) {
            if (I + 1 < Items()->Count()) SetItemIndex(I + 1);
        } else if (I > 0) {
            SetItemIndex(I - 1);
        }
        if (FGrid->OnEditChange) {
            String V = Text();
            FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), V);
        }
        FireComboChange();
        Message.Result = 0;
        return;
    }
    case WM_SETFOCUS:
        TKsgComboBox::DispatchMessage(Message);
        if (!ListStyle() && !FGrid->Navigation()->EditSelectAll) {
            SetSelStart(int(Text().size()));
            SetSelLength(1);
        }
        CaretAtClick();
        return;
    default:
        TKsgComboBox::DispatchMessage(Message);
    }
}

// ---- the grid's side: the combo editor's notifications

void TKivStringGrid::ComboNotification(WORD Code) {
    TGridCombo* E = FEditCombo;
    switch (Code) {
        case CBN_SELCHANGE: case CBN_EDITCHANGE:
            if (EditMode) E->FireComboChange();
            return;
        case CBN_DROPDOWN:
            ComboDropDown(Row(), RealColIndex(Col()));
            return;
        case CBN_CLOSEUP:
            if (MouseActions()->DirectComboClose && EditMode) {
                // The picked item is the cell's value at once: the edit ends with it.
                const int I = E->ItemIndex();
                if (I >= 0 && I < E->Items()->Count()) E->SetText(E->Items()->Strings(I));
                E->FireComboChange();
                EditControl = edComboEdit;
                TMouseActions* MA = MouseActions();
                const bool DirectEdit = MA->DirectEdit;
                MA->DirectEdit = false;
                HideInplaceEdit();
                MA->DirectEdit = DirectEdit;
                if (CanFocus()) SetFocus();
            }
            ComboCloseUp(Row(), RealColIndex(Col()));
            return;
        default: return;
    }
}
