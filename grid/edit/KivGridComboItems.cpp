// The grid's combo editor over a cell: its item list and preselection, opening it for
// edComboEdit and edComboList cells, and writing its text back.
#include "grid/core/KivGrid.h"
#include "grid/edit/KivGridCombo.h"
#include "grid/edit/KivGridEditorKinds.h"
#include "host/win/WinListBox.h"

TGridCombo* TKivStringGrid::Combobox() {
    if (!FEditCombo) {
        FEditCombo = new TGridCombo(this);
        FEditCombo->SetVisible(false);
        FEditCombo->SetEnabled(false);
        FEditCombo->IsWinXP = IsWinXP();
        FEditCombo->IsVista = IsWinXP();
        FEditCombo->SetParent(this);
    }
    return FEditCombo;
}

// ---- the item list

void TKivStringGrid::ClearComboString() { Combobox()->Items()->Clear(); }

void TKivStringGrid::AddComboString(const String& S) { Combobox()->Items()->Add(S); }

void TKivStringGrid::AddComboStringObject(const String& S, TObject* AObject) {
    Combobox()->Items()->AddObject(S, AObject);
}

bool TKivStringGrid::RemoveComboString(const String& S) {
    TStrings* L = Combobox()->Items();
    const int I = L->IndexOf(S);
    if (I < 0) return false;
    L->Delete(I);
    return true;
}

bool TKivStringGrid::SetComboSelectionString(const String& S) {
    const int I = Combobox()->Items()->IndexOf(S);
    if (I < 0) return false;
    FComboIdx = I;
    return true;
}

int TKivStringGrid::GetComboCount() { return Combobox()->Items()->Count(); }

int TKivStringGrid::GetComboIndex(int ACol, int ARow) {
    GetEditorProp(ACol, ARow, nullptr);
    return Combobox()->Items()->IndexOf(Cells(ACol, ARow));
}

void TKivStringGrid::SetComboIndex(int ACol, int ARow, int Index) {
    GetEditorProp(ACol, ARow, nullptr);
    // An index outside the list raises the list's index error.
    SetCells(ACol, ARow, Combobox()->Items()->Strings(Index));
}

// ---- opening and storing

namespace KivGridEdit {
namespace {
bool FlatLook(TGridLook L) {
    switch (L) {
    case glSoft: case glQarn: case glXP: case glListView: case glVista: case glWin7: case glOffice2007: return true;
    default: return false;
    }
}

// What edComboEdit and edComboList share after the value is in: colour, size, look, drop width,
// focus, the list dropped at once when asked, the start character.
void FinishCombo(TKivStringGrid& G, TGridCombo* E, const TOpenContext& C) {
    E->SetColor(C.Clr);
    E->SetVisible(true);
    const bool Flat = FlatLook(G.Look());
    E->SetFlat(Flat);
    E->SetEtched(Flat);
    if (G.Navigation()->AutoComboDropSize) E->SizeDropDownWidth();
    else if (E->DropWidth() > 0) SendMessageW(E->Handle(), CB_SETDROPPEDWIDTH, WPARAM(E->DropWidth()), 0);
    E->SetFocus();
    E->SetDroppedDown(G.MouseActions()->DirectComboDrop || G.ControlLook()->DropDownAlwaysVisible);
    if (G.MouseActions()->DirectEdit && G.MouseActions()->DirectComboDrop) {
        const TGridRect S = G.Selection();
        G.SelectionChanged(S.Left, S.Top, S.Right, S.Bottom);
    }
}
}  // namespace

void OpenCombo(TKivStringGrid& G, const TOpenContext& C) {
    TGridCombo* E = G.Combobox();
    G.EditMode = true;
    E->Cancelled = false;
    E->SetDropDownCount(G.ControlLook()->DropDownCount);
    G.GetEditorProp(C.RC, C.ARow, G.EditLink);
    E->SetBounds(C.R.Left, C.R.Top, 0, 0);
    E->SetEnabled(true);
    E->SetDroppedDown(false);
    const bool List = G.EditControl == edComboList;
    E->SetStyle(List ? csDropDownList : csDropDown);
    bool Picked = false;
    if (!List) {
        SendMessageW(E->Handle(), CB_SETITEMHEIGHT, WPARAM(-1), LPARAM(C.H - 6));   // the selection field
        E->SetBounds(C.R.Left, C.R.Top, C.W, E->ItemHeight() * (E->DropDownCount() + 1) + C.H);
        E->SetText(C.Text);
        if (G.FComboIdx != -1 && E->ItemIndex() == -1) E->SetItemIndex(G.FComboIdx);
        E->SetMaxLength(G.MaxComboLength);
    } else {
        TStrings* Items = E->Items();
        E->SetItemIndex(Items->IndexOf(G.Cells(C.RC, C.ARow)));
        if (G.FComboIdx == -1 && E->ItemIndex() == -1) {
            int I = Items->IndexOf(C.Text);
            if (I == -1) I = 0;
            E->SetItemIndex(I);
            if (G.OnEditChange) {
                String V = E->Text();
                G.OnEditChange(&G, G.Col(), G.Row(), V);
            }
            Picked = true;
        } else if (E->ItemIndex() == -1) {
            E->SetItemIndex(G.FComboIdx);
        }
        E->SetBounds(C.R.Left, C.R.Top, C.W, E->ItemHeight() * (E->DropDownCount() + 1) + C.H);
    }
    FinishCombo(G, E, C);
    const int I = E->ItemIndex();
    if (Picked && I >= 0 && I < E->Items()->Count()) {
        // The item the list shows is the one reported.
        const String S = E->Items()->Strings(I);
        if (G.OnComboChange) G.OnComboChange(&G, C.RC, C.ARow, I, S);
        if (G.OnComboObjectChange) G.OnComboObjectChange(&G, C.RC, C.ARow, I, S, E->Items()->Objects(I));
    }
    if (G.StartEditChar() != 0) {
        // The typed character goes to the combo's edit, or to the combo itself for a pick list.
        const HWND Target = E->EditHandle() ? E->EditHandle() : E->Handle();
        PostMessageW(Target, WM_CHAR, WPARAM(G.StartEditChar()), 0);
    }
    G.EditCtrl = E;
}

void StoreCombo(TKivStringGrid& G, int RC, int ARow) {
    TGridCombo* E = G.Combobox();
    if (G.EditMode) {
        G.EditMode = false;
        if (!E->Cancelled) G.WriteEditText(RC, ARow, E->Text());
    }
    E->Cancelled = false;
    E->SetVisible(false);
    E->SetEnabled(false);
}
}  // namespace KivGridEdit
