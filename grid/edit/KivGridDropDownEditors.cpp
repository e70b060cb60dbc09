// The grid binding shared by the dropdown cell editors: the edit-key protocol, key presses,
// change reports, the special keys they claim, closing on exit and the caret at the click.
#include "grid/edit/KivGridDropDownEditors.h"
#include "grid/core/KivGrid.h"
#include "grid/edit/KivGridEditorControls.h"
#include "grid/edit/KivGridEditorKeys.h"
#include "host/win/WinKeys.h"

namespace KivGridDropDownEditing {
namespace {
// The text shown in the edit, written as the masked edit writes it (no formatting by edit type).
void ShowText(TKivCustomDropDown* E, const String& Text) { E->TControl::SetText(Text); }
}  // namespace

TDropDownEditorBinding::TDropDownEditorBinding(TKivCustomDropDown* Editor, TComponent* AOwner, TKeyRules Rules)
    : FEditor(Editor), FGrid(EditorGridOf(AOwner)), FRules(Rules) {}

// Writes the editor's text into the cell and validates it; a refused value stays in the
// editor with the grid's refusal text. True when accepted.
bool TDropDownEditorBinding::Committed(WORD& Key, bool TabKey, const String& Value) {
    // A typed masked text with required places still blank is not written: the mask puts the
    // caret on the first of them and the key is kept back.
    if (FEditor->IsMasked() && FEditor->Modified()) {
        try {
            FEditor->ValidateEdit();
        } catch (const EDBEditError&) {
            if (!TabKey) FGrid->FNoAutoAdvance = true;
            Key = 0;
            return false;
        }
    }
    if (!KivGridEdit::CommitText(*FGrid, Value)) {
        ShowText(FEditor, FGrid->FNewCellText);
        if (TabKey) {
            FEditor->SetSelStart(int(FEditor->Text().size()));
            FEditor->SetSelLength(0);
        } else {
            FEditor->SelectAll();
            FGrid->FNoAutoAdvance = true;
        }
        Key = 0;
        FEditor->Invalidate();
        return false;
    }
    ShowText(FEditor, FGrid->CurrentCell());
    return true;
}

bool TDropDownEditorBinding::KeyDown(WORD& Key, TShiftState Shift, const std::function<void()>& Commit,
                                     const std::function<String()>& Value) {
    Forced = false;
    WorkMode = Key != VK_BACK && Key != VK_DELETE;
    if (Key == VK_DOWN && Shift.Contains(ssAlt)) return true;   // the list opens
    const bool Dropped = FEditor->DroppedDown();
    bool Handled = false;
    switch (Key) {
    case VK_TAB: case VK_RETURN: case VK_ESCAPE: Handled = true; break;
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_UP: case VK_DOWN:
        Handled = !(FRules.ColorRules && Dropped);
        break;
    case VK_HOME: Handled = FRules.ColorRules && !Dropped; break;
    default: break;
    }
    if (!Handled) return true;
    if (Key == VK_ESCAPE) {
        ShowText(FEditor, FGrid->CurrentCell());
        FGrid->FEditCancelled = true;
        KivGridEdit::CloseToGrid(*FGrid);
        return false;
    }
    const bool Commits = Key == VK_RETURN || (!FRules.ColorRules && (Key == VK_UP || Key == VK_DOWN));
    if (Commits) {
        if (Key == VK_RETURN && Commit) Commit();
        if (!Committed(Key, false, Value())) return false;
    }
    if (Key == VK_TAB && FGrid->EditorWantsTab()) {
        if (!Committed(Key, true, Value())) return false;
        if (KivGridEdit::TabAfterCommit(*FGrid, Shift)) return false;
    }
    if (Dropped) {
        FGrid->HideInplaceEdit();
        if (Key == VK_PRIOR || Key == VK_NEXT || (Key >= VK_LEFT && Key <= VK_DOWN)) Key = 0;
    } else if (Key == VK_END) {
        return true;   // the caret goes to the end of the text
    }
    KivGridEdit::LeaveByKey(*FGrid, Key, Shift);
    Key = 0;
    return true;
}

void TDropDownEditorBinding::KeyPress(Char& Key) {
    if (FGrid->OnKeyPress) FGrid->OnKeyPress(FEditor, Key);
    if (Key == VK_ESCAPE || Key == VK_RETURN || Key == VK_TAB) Key = 0;
}

void TDropDownEditorBinding::WantSpecialKey(TMessage& Message) {
    if (Message.WParam == VK_TAB && FGrid->EditorWantsTab()) Message.Result = 1;
    if (FRules.ClaimReturnEscape && (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE)) Message.Result = 1;
}

void TDropDownEditorBinding::Changed() {
    if (!FGrid->OnEditChange) return;
    String Value = FEditor->Text();
    FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Value);
}

void TDropDownEditorBinding::Exit() { FGrid->HideInplaceEdit(); }

void TDropDownEditorBinding::SetFocusAtClick() {
    if (!FRules.CaretAtClick || !FGrid->LButFlg || !FEditor->HandleAllocated()) return;
    POINT P;
    GetCursorPos(&P);
    ::ScreenToClient(FEditor->Handle(), &P);
    const TRect R = FEditor->ClientRect();
    if (P.X < R.Left || P.Y < R.Top || P.X >= R.Right || P.Y >= R.Bottom) return;
    const LRESULT Pos = SendMessageW(FEditor->Handle(), EM_CHARFROMPOS, 0, MAKELPARAM(P.X, P.Y));
    if (Pos == -1) return;
    FEditor->SetSelStart(int(LOWORD(Pos)));
    FEditor->SetSelLength(0);
    FGrid->LButFlg = false;
}
}  // namespace KivGridDropDownEditing

TKivStringGrid* TGridKivGridDropDown::Grid() const { return GetColGrid(); }

String TGridImageDropDown::EditorValue() {
    TKivStringGrid* G = GridOwner();
    const int RC = G->RealCol(), R = G->Row();
    if (G->GetCellType(RC, R) == ctDataImage) return IntToStr(ImageIndex());
    return G->CurrentCell();
}

String TGridMemoDropDown::LinesText() const {
    const TStrings* L = DroppedDown() && Memo() ? static_cast<const TStrings*>(Memo()->Lines()) : MemoText();
    String S;
    for (int i = 0; i < L->Count(); ++i) S += (i ? u"\r\n" : u"") + L->Strings(i);
    return S;
}
