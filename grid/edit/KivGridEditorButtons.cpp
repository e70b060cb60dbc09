// The edit with an ellipsis button (plain, numeric, float and masked cells) and the value-and-
// unit edit: their keys, character filters, button clicks, paste, and their opening over a cell
// and their value written back.
#include "grid/edit/KivGridEditorControls.h"
#include "grid/edit/KivGridEditorKeys.h"
#include "grid/edit/KivGridEditorKinds.h"
#include "host/rtl/SysUtils.h"
#include "host/vcl/ControlsMessages.h"

using namespace KivGridEdit;

// ---- TGridEditBtn

TGridEditBtn::TGridEditBtn(TComponent* AOwner) : TKsgEditBtn(AOwner), FGrid(EditorGridOf(AOwner)) {
    OnClickBtn = [this](TObject* Sender) { BtnClick(Sender); };
}

void TGridEditBtn::BtnClick(TObject* Sender) {
    (void)Sender;
    SetText(FGrid->EllipsClick(Text()));
    SelectAll();
    Invalidate();
    if (StopEditAfterClick) CloseToGrid(*FGrid);
}

void TGridEditBtn::KeyDown(WORD& Key, TShiftState Shift) {
    TKivStringGrid& G = *FGrid;
    FSelKeyDown = SelStart();
    WorkMode = Key != VK_BACK && Key != VK_DELETE;
    const bool Handled = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR || Key == VK_NEXT ||
                         Key == VK_UP || Key == VK_DOWN;
    if (Shift.Contains(ssCtrl) || !Handled) {
        if (!Shift.Contains(ssCtrl) && G.OnKeyDown) G.OnKeyDown(&G, Key, Shift);
        TKsgEditBtn::KeyDown(Key, Shift);
        return;
    }
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
    if (Key == VK_ESCAPE) {
        SetText(G.CellCache());
        G.FEditCancelled = true;   // a masked or filtered editor may not show the text as it was
    } else if (Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN || (Key == VK_TAB && G.EditorWantsTab())) {
        // A typed masked text with required places still blank is not written: the mask puts
        // the caret on the first of them and the key is kept back.
        if (IsMasked() && Modified()) {
            try {
                ValidateEdit();
            } catch (const EDBEditError&) {
                if (Key != VK_TAB) G.FNoAutoAdvance = true;
                Key = 0;
                return;
            }
        }
        const TEditorType Before = G.EditControl;
        const bool Accepted = CommitText(G, Text());
        SetText(G.FNewCellText);
        if (!Accepted) {
            G.EditControl = Before;
            SelectAll();
            Key = 0;
            Invalidate();
            return;
        }
        if (Key == VK_TAB && TabAfterCommit(G, Shift)) {
            Key = 0;
            return;
        }
    }
    const WORD K = Key;
    Key = 0;
    G.DoneInplaceEdit(K, Shift);
}

void TGridEditBtn::KeyUp(WORD& Key, TShiftState Shift) {
    TKivStringGrid& G = *FGrid;
    if (G.OnKeyUp) G.OnKeyUp(&G, Key, Shift);
    TNavigation* N = G.Navigation();
    const int Len = int(Text().size());
    const bool Left = Key == VK_LEFT && SelLength() == 0 && FSelKeyDown == 0 && SelStart() == 0;
    const bool Right = Key == VK_RIGHT && SelLength() == 0 && SelStart() == Len;
    if (N->CursorWalkEditor && !Shift.Contains(ssShift) && (Left || Right)) {
        Key = 0;
        const int C = G.Col();
        const bool Exists = Left ? C > G.FixedCols() : C < G.ColCount() - G.FixedRightCols() - 1;
        const int Target = Left ? C - 1 : C + G.CellSpan(G.RealCol(), G.Row()).X + 1;
        if (Exists && G.IsControlCell(G.RealColIndex(Target), G.Row())) {
            if (G.ValidateCell(Text())) {
                G.HideInplaceEdit();
                G.SetCol(Target);
            }
            return;
        }
        FocusGrid(G);
        const TAdvanceDirection D = N->AdvanceDirection;
        N->AdvanceDirection = adLeftRight;
        G.NavigateOnReturn(G.Col(), G.Row(), true, true, Right, false, false);
        N->AdvanceDirection = D;
        if (N->CursorWalkAlwaysEdit) G.ShowInplaceEdit();
        return;
    }
    if (Key != VK_RETURN) TKsgEditBtn::KeyUp(Key, Shift);
    // Completion from the grid's lookup list.
    if (!WorkMode || SelLength() != 0 || !G.Lookup || G.LookupItems()->Count() == 0) return;
    const String Typed = Text().substr(0, size_t(SelStart()));
    if (Typed.empty()) return;
    const String P = G.LookupCaseSensitive ? Typed : AnsiUpperCase(Typed);
    for (int i = 0; i < G.LookupItems()->Count(); ++i) {
        const String Item = G.LookupItems()->Strings(i);
        const String Cmp = G.LookupCaseSensitive ? Item : AnsiUpperCase(Item);
        if (Cmp.compare(0, P.size(), P) == 0 && Cmp.size() >= P.size()) {
            const String Done = Typed + Item.substr(P.size(), 255);
            SetText(Done);
            SetSelStart(int(P.size()));
            SetSelLength(int(Done.size() - P.size()));
            return;
        }
    }
}

void TGridEditBtn::KeyPress(Char& Key) {
    if (FGrid->OnKeyPress) FGrid->OnKeyPress(FGrid, Key);
    if (Key == 9) {
        Key = 0;
        return;
    }
    TKsgEditBtn::KeyPress(Key);
}

void TGridEditBtn::Change() {
    TKsgEditBtn::Change();
    if (FGrid->OnEditChange && FGrid->EditMode && Visible()) {
        String V = Text();
        FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), V);
    }
}

void TGridEditBtn::DoExit() {
    FGrid->HideInplaceEdit();
    // Closed by the grid, which has stored the value: the mask's check on leaving could only
    // try to give the focus back to the hidden editor.
    if (!Visible()) SetModified(false);
    TKsgEditBtn::DoExit();
}

void TGridEditBtn::Paste() {
    TKivStringGrid& G = *FGrid;
    String S;
    bool Allow = KivGridEdit::ClipboardText(Handle(), S);
    if (G.OnClipboardPaste) G.OnClipboardPaste(this, Allow);
    if (!Allow) return;
    if (G.OnClipboardBeforePasteCell) G.OnClipboardBeforePasteCell(this, G.Col(), G.Row(), S, Allow);
    if (!Allow) return;
    const size_t First = S.find(u"\r\n");
    if (First != String::npos && First + 2 == S.size()) S.resize(First);
    const int SS = SelStart(), SL = SelLength();
    const String T = Text();
    SetText(T.substr(0, size_t(SS)) + S + T.substr(size_t(SS + SL)));
    G.SetCurrentCellText(Text());
    if (SL > 0) {
        SetSelStart(SS);
        SetSelLength(int(S.size()));
    } else {
        SetSelStart(SS + int(S.size()));
        SetSelLength(0);
    }
}

void TGridEditBtn::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_CHAR: {
            const Char Ch = Char(Message.WParam);
            if (Ch == 13 || Ch == 9) return;
            const bool Ctrl = GetKeyState(VK_CONTROL) < 0;
            switch (FGrid->EditControl) {
                case edEditBtn: case edMaskEditBtn: break;
                case edNumericEditBtn:
                    if (!NumericCharAllowed(Ch, Text(), SelStart(), SelLength())) return;
                    break;
                case edFloatEditBtn:
                    if (!FloatCharAllowed(Ch, Text(), SelStart(), SelLength(), Ctrl)) return;
                    break;
                default: return;
            }
            break;
        }
        case CM_WANTSPECIALKEY: {
            if (IsEditorSpecialKey(Message.WParam, FGrid->EditorWantsTab())) {
                Message.Result = 1;
                return;
            }
            break;
        }
        case WM_PASTE: Paste(); return;
        case WM_LBUTTONDBLCLK:
            TKsgEditBtn::DispatchMessage(Message);
            if (FGrid->OnDblClickCell) FGrid->OnDblClickCell(FGrid, FGrid->Row(), FGrid->Col());
            return;
        default: break;
    }
    TKsgEditBtn::DispatchMessage(Message);
}

// ---- TGridUnitEditBtn

TGridUnitEditBtn::TGridUnitEditBtn(TComponent* AOwner) : TKsgUnitEditBtn(AOwner), FGrid(EditorGridOf(AOwner)) {
    OnClickBtn = [this](TObject* Sender) { BtnClick(Sender); };
}

void TGridUnitEditBtn::BtnClick(TObject* Sender) {
    (void)Sender;
    SetText(FGrid->EllipsClick(Text()));
    SelectAll();
    Invalidate();
}

void TGridUnitEditBtn::KeyDown(WORD& Key, TShiftState Shift) {
    TKivStringGrid& G = *FGrid;
    const bool Handled = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR || Key == VK_NEXT ||
                         Key == VK_UP || Key == VK_DOWN;
    if (!Handled) {
        TKsgUnitEditBtn::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_TAB || Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN) {
        if (!CommitText(G, TextAndUnit())) {
            SetText(G.CurrentCell());
            return;
        }
        SetTextAndUnit(G.CurrentCell());
    }
    if (Key == VK_RETURN && G.Navigation()->AdvanceOnEnter) {
        CloseToGrid(G);
        Key = 0;
        G.NavigateOnReturn(G.Col(), G.Row(), false, true, true, false, true);
        return;
    }
    if (Key == VK_TAB && G.Options().Contains(goTabs)) {
        CloseToGrid(G);
        G.NavigateOnEditKey(Shift.Contains(ssShift));
        Key = 0;
        return;
    }
    if (Key == VK_ESCAPE) {
        SetUnitID(String());
        SetText(G.CurrentCell());
        G.FEditCancelled = true;   // the cell keeps its text
    }
    const WORD K = Key;
    Key = 0;
    G.DoneInplaceEdit(K, Shift);
}

void TGridUnitEditBtn::DoExit() {
    FGrid->HideInplaceEdit();
    TKsgUnitEditBtn::DoExit();
}

void TGridUnitEditBtn::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_CHAR: {
            const Char Ch = Char(Message.WParam);
            if (Ch == 13) return;
            const bool Ctrl = GetKeyState(VK_CONTROL) < 0;
            if (FGrid->EditControl == edNumericUnitEditBtn && !NumericCharAllowed(Ch, Text(), SelStart(), SelLength()))
                return;
            if (FGrid->EditControl == edFloatUnitEditBtn && !FloatCharAllowed(Ch, Text(), SelStart(), SelLength(), Ctrl))
                return;
            break;
        }
        case CM_WANTSPECIALKEY: {
            if (IsEditorSpecialKey(Message.WParam, FGrid->Options().Contains(goTabs))) {
                Message.Result = 1;
                return;
            }
            break;
        }
        default: break;
    }
    TKsgUnitEditBtn::DispatchMessage(Message);
}

// ---- the grid's side

TGridEditBtn* TKivStringGrid::BtnEdit() {
    if (!FEditBtn) {
        FEditBtn = new TGridEditBtn(this);
        FEditBtn->SetVisible(false);
        FEditBtn->SetEnabled(false);
        FEditBtn->SetBorderStyle(bsNone);
        FEditBtn->SetIsWinXP(IsWinXP());
        FEditBtn->Button()->Button()->SetCaption(u"...");
        FEditBtn->SetParent(this);
    }
    return FEditBtn;
}

TGridUnitEditBtn* TKivStringGrid::BtnUnitEdit() {
    if (!FUnitEditBtn) {
        FUnitEditBtn = new TGridUnitEditBtn(this);
        FUnitEditBtn->SetVisible(false);
        FUnitEditBtn->SetEnabled(false);
        FUnitEditBtn->SetBorderStyle(bsNone);
        FUnitEditBtn->Button()->Button()->SetCaption(u"...");
        FUnitEditBtn->OnUnitChanged = [this](TObject*, const String& U) { UnitChanged(U); };
        FUnitEditBtn->SetParent(this);
    }
    return FUnitEditBtn;
}

namespace KivGridEdit {

void OpenEditBtn(TKivStringGrid& G, const TOpenContext& C) {
    TGridEditBtn* E = G.BtnEdit();
    G.EditMode = true;
    E->ReCreate();
    E->SetBounds(C.R.Left, C.R.Top, C.W, E->Height());
    E->SetEditMask(String());
    E->SetText(C.Text);
    E->SetMaxLength(G.MaxEditLength());
    E->SetVisible(true);
    E->SetEnabled(true);
    E->SetColor(C.Clr);
    E->SetFocus();
    E->SetHeight(C.H);
    if (G.EditControl == edMaskEditBtn) {
        E->SetEditMask(G.EditMaskOf(C.ACol, C.ARow));
    }
    G.PostStartEditChar(E);
    G.EditCtrl = E;
}

void StoreEditBtn(TKivStringGrid& G, int RC, int ARow) {
    TGridEditBtn* E = G.BtnEdit();
    if (G.EditMode) {
        G.EditMode = false;
        G.WriteEditText(RC, ARow, E->Text());
    }
    E->SetEnabled(false);
    E->SetVisible(false);
}

void OpenUnitEditBtn(TKivStringGrid& G, const TOpenContext& C) {
    TGridUnitEditBtn* E = G.BtnUnitEdit();
    G.EditMode = true;
    E->ReCreate();
    E->SetBounds(C.R.Left, C.R.Top, C.W, E->Height());
    E->SetMaxLength(G.MaxEditLength());
    E->SetUnitID(String());
    E->SetText(String());
    E->SetTextAndUnit(C.Text);
    G.GetEditorProp(C.RC, C.ARow, nullptr);
    E->SetVisible(true);
    E->SetEnabled(true);
    E->SetColor(C.Clr);
    E->SetFocus();
    E->SetHeight(C.H);
    G.PostStartEditChar(E);
    G.EditCtrl = E;
}

void StoreUnitEditBtn(TKivStringGrid& G, int RC, int ARow) {
    TGridUnitEditBtn* E = G.BtnUnitEdit();
    G.WriteEditText(RC, ARow, E->Text() + E->UnitID());
    E->SetEnabled(false);
    E->SetVisible(false);
    G.EditMode = false;
}

}  // namespace KivGridEdit
