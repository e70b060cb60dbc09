// The custom editor link: the keys that end its edit, its popup form and the window procedure
// the grid puts in front of an in-place editor.
#include "grid/edit/KivGridCustomEditor.h"
#include "grid/core/KivGrid.h"
#include "grid/edit/KivGridEditorKinds.h"
#include "host/vcl/Forms.h"
#include "host/win/WinKeys.h"

TEditLink::TEditLink(TComponent* AOwner) : TComponent(AOwner) {}

TEditLink::~TEditLink() {
    // The popup form outlives the link (the application owns it): it no longer calls back here.
    if (FPopupForm) FPopupForm->OnDeactivate = nullptr;
    if (FGrid && FGrid->EditLink == this) FGrid->EditLink = nullptr;
}

void TEditLink::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FPopupForm) FPopupForm = nullptr;
    if (AComponent == FGrid) FGrid = nullptr;
}

bool TEditLink::IsLeavingKey(WORD Key, TShiftState Shift) const {
    // Home ends the edit as End does: WantKeyHomeEnd keeps both.
    switch (Key) {
    case VK_TAB: return !WantTabs;
    case VK_RETURN: return !WantKeyReturn;
    case VK_ESCAPE: return !WantKeyEscape;
    case VK_PRIOR: case VK_NEXT: return !WantKeyPriorNext;
    case VK_END: case VK_HOME: return !WantKeyHomeEnd;
    case VK_LEFT: case VK_RIGHT: return !WantKeyLeftRight;
    case VK_UP: case VK_DOWN: return !WantKeyUpDown;
    default: return Shift.Contains(ssAlt);
    }
}

void TEditLink::ForcedExit() {
    FForcedExit = true;
    FGrid->SetFocus();
    FForcedExit = false;
    FGrid->StoreEditorValue(FGrid->Col(), FGrid->Row());
}

void TEditLink::EditKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
    (void)Sender;
    if (!FGrid || !IsLeavingKey(Key, Shift)) return;
    TKivStringGrid* G = FGrid;
    if (Key == VK_TAB) {
        if (G->Navigation()->TabToNextAtEnd) {
            ForcedExit();
            if (EditStyle == esPopup && FPopupForm) EditExit(this);
            G->EditMode = false;
            // The stored value is checked before the grid moves on, as on the other leaving
            // keys: a refused value brings the editor back on the cell.
            G->SelectCell(G->Col(), G->Row());
            if (!G->FLastValidation) {
                G->FLastValidation = true;
                G->ShowCellEditorControl(G->Col(), G->Row());
                Key = 0;
                return;
            }
            const bool Moved = G->NavigateOnEditKey(Shift.Contains(ssShift));
            if (Moved && !G->IsControlCell(G->Col(), G->Row())) {
                PostMessageW(G->Handle(), WM_KEYDOWN, VK_F2, 0);
                Key = 0;
                return;
            }
        }
        Key = 0;
    }
    if (Key == VK_ESCAPE) SetEditorValue(G->CellCache());
    ForcedExit();
    if (EditStyle == esPopup && FPopupForm) EditExit(this);
    G->EditMode = false;
    G->SelectCell(G->Col(), G->Row());
    if (!G->FLastValidation) {
        // Validation moved the cell back and restored it: the editor opens there again.
        G->FLastValidation = true;
        G->ShowCellEditorControl(G->Col(), G->Row());
        return;
    }
    G->FLastValidation = true;
    if (Key == VK_RETURN) {
        G->NavigateOnReturn(G->Col(), G->Row(), false, true, !Shift.Contains(ssShift), false, true);
        Key = 0;
        return;
    }
    if (Key == VK_ESCAPE) {
        Key = 0;
        return;
    }
    if (Key >= VK_LEFT && Key <= VK_DOWN) G->GridKeyDown(Key, Shift);
    if (TWinControl* E = GetEditControl()) E->SetEnabled(false);
    FForcedExit = true;
    G->SetFocus();
    FForcedExit = false;
}

void TEditLink::SetFocus(bool Value) {
    TWinControl* E = GetEditControl();
    if (!E || !FGrid) return;
    if (Value) {
        if (!E->Visible()) E->SetVisible(true);
        if (!E->Enabled()) E->SetEnabled(true);
        if (EditStyle == esInplace && !FSubclassed) {
            FGrid->HookCustomEditor(E);
            FSubclassed = true;
        }
        E->SetFocus();
    } else {
        FGrid->SetFocus();
    }
}

void TEditLink::SetRect(TRect R) {
    TWinControl* E = GetEditControl();
    if (!E) return;
    const int L = FGrid ? FGrid->GridLineWidth() : 0;
    E->SetBounds(R.Left, R.Top, R.Right - R.Left - L, R.Bottom - R.Top - L);
}

void TEditLink::SetVisible(bool Value) {
    if (TWinControl* E = GetEditControl()) E->SetVisible(Value);
}

String TEditLink::GetCellValue() {
    if (!FGrid) return String();
    return FGrid->Cells(FGrid->RealCol(), FGrid->Row());
}

void TEditLink::SetCellValue(const String& S) {
    if (FGrid) FGrid->WriteEditText(FGrid->RealCol(), FGrid->Row(), S);
}

TWinControl* TEditLink::GetParent() {
    if (EditStyle == esPopup && FPopupForm) return FPopupForm;
    return FGrid;
}

void TEditLink::HideEditor() {
    // After a forced exit the value is stored and the edit is over: a second write would open
    // the editor over the cell again (the host grid's edit follows its cell) and end it twice.
    if (FGrid && FGrid->EditMode) SetCellValue(GetEditorValue());
    if (FGrid) FGrid->HideInplaceEdit();
    RestoreWinProc();
}

void TEditLink::EditExit(TObject* Sender) {
    (void)Sender;
    HideEditor();
    if (EditStyle == esPopup && FPopupForm) {
        DestroyEditor();
        // Hiding deactivates the form: without the editor that would store an empty value.
        FPopupForm->OnDeactivate = nullptr;
        FPopupForm->Hide();
    }
}

void TEditLink::FormExit(TObject* Sender) {
    if (!FGrid) return;
    if (TInplaceEdit* E = FGrid->InplaceEditor()) E->SetText(GetEditorValue());
    if (FForcedExit) {
        SetCellValue(GetEditorValue());
        return;
    }
    EditExit(Sender);
    FGrid->InvokedFocusChange = true;
}

void TEditLink::RestoreWinProc() {
    TWinControl* E = GetEditControl();
    if (!E || EditStyle != esInplace) return;
    if (FGrid && FSubclassed) FGrid->UnhookCustomEditor();
    FSubclassed = false;
    if (E->HandleAllocated()) ShowWindow(E->Handle(), SW_HIDE);
}

void TEditLink::ShowPopup(TPoint P) {
    if (!FPopupForm) {
        // One "gridform" at a time: a form of that name left by another link goes first.
        TComponent* AppOwner = Application;
        if (AppOwner) {
            if (TComponent* Old = AppOwner->FindComponent(u"gridform")) delete Old;
        }
        FPopupForm = new TForm(AppOwner);
        FPopupForm->SetName(u"gridform");
        FPopupForm->FreeNotification(this);
    }
    FPopupForm->SetLeft(P.X);
    FPopupForm->SetTop(P.Y);
    FPopupForm->OnDeactivate = [this](TObject* Sender) { FormExit(Sender); };
    FPopupForm->SetWidth(0);
    FPopupForm->SetHeight(0);
    FPopupForm->SetFormStyle(fsStayOnTop);
    FPopupForm->SetBorderStyle(bsNone);
    FPopupForm->Show();
    FPopupForm->SetLeft(P.X);
    FPopupForm->SetTop(P.Y);
    FPopupForm->SetWidth(PopupWidth);
    FPopupForm->SetHeight(PopupHeight);
}

// ---- opening and storing edCustom cells

namespace KivGridEdit {
void OpenCustom(TKivStringGrid& G, const TOpenContext& C) {
    TEditLink* L = G.EditLink;
    if (!L) return;   // no link: nothing opens
    G.EditMode = true;
    L->FGrid = &G;
    L->FEditCell = TPoint(C.RC, C.ARow);
    if (L->EditStyle == esPopup) {
        if (L->AutoPopupWidth) L->PopupWidth = C.R.Right - C.R.Left;
        const TPoint P = L->PopupLeft == -1 || L->PopupTop == -1 ? G.ClientToScreen(TPoint(C.R.Left, C.R.Top))
                                                                  : TPoint(L->PopupLeft, L->PopupTop);
        L->ShowPopup(P);
        L->CreateEditor(L->PopupForm());
        L->SetRect(TRect(0, 0, L->PopupWidth, L->PopupHeight));
    } else {
        L->CreateEditor(&G);
        L->SetRect(C.R);
    }
    L->SetVisible(true);
    L->SetCellProps(C.Clr, C.Fnt);
    L->SetProperties();
    G.GetEditorProp(C.RC, C.ARow, L);
    L->SetEditorValue(C.Text);
    const Char Start = G.StartEditChar();   // focusing the editor must not lose it
    L->SetFocus(true);
    G.SetStartEditChar(Start);
    G.FEditActive = true;
    TWinControl* E = L->GetEditControl();
    if (E) G.PostStartEditChar(E);
    G.EditCtrl = E;
}

void StoreCustom(TKivStringGrid& G, int RC, int ARow) {
    if (G.ControlLook()->DropDownAlwaysVisible) {
        TEditorType T = G.DefaultEditor;
        G.QueryEditorType(RC, ARow, T);
        G.EditControl = T;
    }
    TEditLink* L = G.EditLink;
    if (!L) return;   // EditMode stays set until HideInplaceEdit clears it
    // Out of edit mode before the write, as for the other editors (the grid's own inplace edit
    // must not take the cell over and end a second time).
    G.EditMode = false;
    G.WriteEditText(RC, ARow, L->GetEditorValue());
    if (L->EditStyle != esPopup) L->SetVisible(false);
    L->RestoreWinProc();
}
}  // namespace KivGridEdit
