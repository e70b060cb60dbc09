// Editing in the grid: TInplaceEdit, the edit placed over the current cell, and the grid's side
// of it (showing and hiding the editor, filling it from GetEditText, writing back through
// SetEditText as the user types, Escape bringing the cell's text back).
#include "host/vcl/GridsInternal.h"

using namespace GridsImpl;

// ---- TInplaceEdit

TInplaceEdit::TInplaceEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    SetTabStop(false);
    SetBorderStyle(bsNone);
    SetDoubleBuffered(false);
}

TInplaceEdit::~TInplaceEdit() {
    if (FGrid && FGrid->FInplaceEdit == this) FGrid->FInplaceEdit = nullptr;
}

void TInplaceEdit::CreateParams(TCreateParams& Params) {
    TCustomEdit::CreateParams(Params);
    Params.Style |= ES_MULTILINE;
}

void TInplaceEdit::WndProc(TMessage& Message) {
    if (Message.Msg == WM_LBUTTONDOWN) {
        // The grid was clicked just before, where the edit now is: that makes a double-click.
        if (FClickTime != 0 && UINT(GetMessageTime() - FClickTime) < GetDoubleClickTime()) Message.Msg = WM_LBUTTONDBLCLK;
        FClickTime = 0;
    }
    TCustomEdit::WndProc(Message);
}

void TInplaceEdit::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_SETFOCUS: {
            // The form sees the grid as the control with the focus.
            TCustomForm* Form = GetParentForm(this);
            if (!Form || !FGrid || Form->SetFocusedControl(FGrid)) DefaultHandler(Message);
            return;
        }
        case WM_GETDLGCODE:
            TCustomEdit::DispatchMessage(Message);
            if (FGrid && FGrid->Options().Contains(goTabs)) Message.Result |= DLGC_WANTTAB;
            return;
        case WM_PASTE: case WM_CUT: case WM_CLEAR:
            if (EditCanModify()) TCustomEdit::DispatchMessage(Message);
            return;
        case CM_SHOWINGCHANGED:
            // Shown and hidden by the grid only, never with its parent.
            return;
        default: TCustomEdit::DispatchMessage(Message); return;
    }
}

void TInplaceEdit::DblClick() {
    if (FGrid) FGrid->DblClick();
}

bool TInplaceEdit::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    return FGrid ? FGrid->DoMouseWheel(Shift, WheelDelta, MousePos) : false;
}

bool TInplaceEdit::EditCanModify() { return FGrid ? FGrid->CanEditModify() : true; }

void TInplaceEdit::KeyDown(WORD& Key, TShiftState Shift) {
    auto SendToParent = [&] {
        FGrid->KeyDown(Key, Shift);
        Key = 0;
    };
    auto ParentEvent = [&] {
        if (FGrid->OnKeyDown) FGrid->OnKeyDown(FGrid, Key, Shift);
    };
    // With goAlwaysShowEditor the arrows leave the cell once the caret is at the text's end.
    const bool ForwardMovement = FGrid && FGrid->Options().Contains(goAlwaysShowEditor);
    const bool Ctrl = Shift.Contains(ssCtrl);
    auto Sel = [&](int& Start, int& End) {
        DWORD S = 0, E = 0;
        SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&S), reinterpret_cast<LPARAM>(&E));
        Start = int(S);
        End = int(E);
    };
    auto RightSide = [&] {
        int S, E;
        Sel(S, E);
        const int Len = int(Text().size());
        return E == Len && (S == 0 || S == E);
    };
    auto LeftSide = [&] {
        int S, E;
        Sel(S, E);
        const int Len = int(Text().size());
        return S == 0 && (E == 0 || E == Len);
    };
    if (!FGrid) {
        TCustomEdit::KeyDown(Key, Shift);
        return;
    }
    switch (Key) {
        case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_ESCAPE: SendToParent(); break;
        case VK_INSERT:
            if (Shift.Empty()) SendToParent();
            else if (Shift == TShiftState{ssShift} && !FGrid->CanEditModify()) Key = 0;
            break;
        case VK_LEFT: case VK_HOME:
            if (ForwardMovement && (Ctrl || LeftSide())) SendToParent();
            break;
        case VK_RIGHT: case VK_END:
            if (ForwardMovement && (Ctrl || RightSide())) SendToParent();
            break;
        case VK_F2:
            ParentEvent();
            if (Key == VK_F2) {
                Deselect();
                return;
            }
            break;
        case VK_TAB:
            if (!Shift.Contains(ssAlt)) SendToParent();
            break;
        case VK_DELETE:
            if (Ctrl) SendToParent();
            else if (!FGrid->CanEditModify()) Key = 0;
            break;
        default: break;
    }
    if (Key != 0) {
        ParentEvent();
        TCustomEdit::KeyDown(Key, Shift);
    }
}

void TInplaceEdit::KeyPress(Char& Key) {
    if (!FGrid) {
        TCustomEdit::KeyPress(Key);
        return;
    }
    FGrid->KeyPress(Key);
    if (Key >= 32 && !FGrid->CanEditAcceptKey(Key)) {
        Key = 0;
        MessageBeep(0);
    }
    switch (Key) {
        case 9: case 27: Key = 0; break;
        case 13: {
            // Return while the editor stays: select all, or drop the selection when all is selected.
            int S = SelStart(), L = SelLength();
            if (S == 0 && L == int(Text().size())) Deselect();
            else SelectAll();
            Key = 0;
            break;
        }
        default:
            if ((Key == 8 || Key == 22 || Key == 24 || Key >= 32) && !FGrid->CanEditModify()) Key = 0;
            break;
    }
    if (Key != 0) TCustomEdit::KeyPress(Key);
}

void TInplaceEdit::KeyUp(WORD& Key, TShiftState Shift) {
    if (FGrid) FGrid->KeyUp(Key, Shift);
}

void TInplaceEdit::Change() {
    TCustomEdit::Change();
    if (FGrid && !FFilling && FGrid->FInplaceCol != -1 && FGrid->FInplaceRow != -1)
        FGrid->SetEditText(FGrid->FInplaceCol, FGrid->FInplaceRow, Text());
}

void TInplaceEdit::BoundsChanged() {
    RECT R(2, 2, Width() - 2, Height());
    SendMessageW(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R));
    SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
}

void TInplaceEdit::UpdateContents() {
    FFilling = true;
    try {
        SetText(String());
        const int C = FGrid->Col(), R = FGrid->Row();
        FEditMask = FGrid->GetEditMask(C, R);
        FOriginalText = FGrid->GetEditText(C, R);
        SetText(FOriginalText);
        SetMaxLength(FGrid->GetEditLimit());
    } catch (...) {
        FFilling = false;
        throw;
    }
    FFilling = false;
}

void TInplaceEdit::Deselect() { SendMessageW(Handle(), EM_SETSEL, 0x7FFFFFFF, LPARAM(-1)); }

void TInplaceEdit::Hide() {
    if (!HandleAllocated() || !IsWindowVisible(FHandle)) return;
    Invalidate();
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOREDRAW);
    if (Focused() && FGrid) ::SetFocus(FGrid->Handle());
}

void TInplaceEdit::Invalidate() {
    if (!HandleAllocated()) return;
    ValidateRect(FHandle, nullptr);
    ::InvalidateRect(FHandle, nullptr, TRUE);
    if (!FGrid || !FGrid->HandleAllocated()) return;
    RECT Cur;
    ::GetClientRect(FHandle, &Cur);
    MapWindowPoints(FHandle, FGrid->Handle(), &Cur, 1);
    ValidateRect(FGrid->Handle(), &Cur);
    ::InvalidateRect(FGrid->Handle(), &Cur, FALSE);
}

void TInplaceEdit::InternalMove(const TRect& Loc, bool Redraw) {
    if (Loc.IsEmpty()) {
        Hide();
        return;
    }
    HandleNeeded();
    Redraw = Redraw || !IsWindowVisible(FHandle);
    Invalidate();
    SetWindowPos(FHandle, HWND_TOP, Loc.Left, Loc.Top, Loc.Width(), Loc.Height(), SWP_SHOWWINDOW | SWP_NOREDRAW);
    BoundsChanged();
    if (Redraw) Invalidate();
    if (FGrid && FGrid->Focused()) ::SetFocus(FHandle);
}

void TInplaceEdit::Move(const TRect& Loc) { InternalMove(Loc, true); }

void TInplaceEdit::UpdateLoc(const TRect& Loc) { InternalMove(Loc, false); }

bool TInplaceEdit::PosEqual(const TRect& Rect) const {
    if (!FHandle || !FGrid || !FGrid->HandleAllocated()) return false;
    RECT Cur;
    GetWindowRect(FHandle, &Cur);
    MapWindowPoints(nullptr, FGrid->FHandle, &Cur, 1);
    return TRect(Cur) == Rect;
}

void TInplaceEdit::SetFocus() {
    if (HandleAllocated() && IsWindowVisible(FHandle)) ::SetFocus(FHandle);
}

bool TInplaceEdit::Visible() const { return FHandle && IsWindowVisible(FHandle); }

// ---- the grid's side

bool TCustomGrid::CanEditShow() {
    return (FOptions * TGridOptions{goRowSelect, goEditing}) == TGridOptions{goEditing} && FEditorMode &&
           HandleAllocated() && (FOptions.Contains(goAlwaysShowEditor) || IsActiveControl());
}

bool TCustomGrid::CanEditModify() { return FCanEditModify; }
bool TCustomGrid::CanEditAcceptKey(Char) { return true; }
String TCustomGrid::GetEditText(int, int) { return String(); }
void TCustomGrid::SetEditText(int, int, const String&) {}
String TCustomGrid::GetEditMask(int, int) { return String(); }
int TCustomGrid::GetEditLimit() { return 0; }
TInplaceEdit* TCustomGrid::CreateEditor() { return new TInplaceEdit(this); }

void TCustomGrid::SetEditorMode(bool Value) {
    if (!Value) {
        HideEditor();
        return;
    }
    ShowEditor();
    if (FInplaceEdit) FInplaceEdit->Deselect();
}

void TCustomGrid::ShowEditor() {
    FEditorMode = true;
    UpdateEdit();
}

void TCustomGrid::HideEditor() {
    FEditorMode = false;
    HideEdit();
}

void TCustomGrid::ShowEditorChar(Char Ch) {
    ShowEditor();
    if (FInplaceEdit) PostMessageW(FInplaceEdit->Handle(), WM_CHAR, WPARAM(Ch), 0);
}

void TCustomGrid::UpdateEdit() {
    auto UpdateEditor = [this] {
        FInplaceCol = FCurrent.X;
        FInplaceRow = FCurrent.Y;
        FInplaceEdit->UpdateContents();
        FCanEditModify = FInplaceEdit->MaxLength() != -1;
        FInplaceEdit->SelectAll();
    };
    if (FComponentState.Contains(csDestroying) || !CanEditShow()) return;
    if (!FInplaceEdit) {
        FInplaceEdit = CreateEditor();
        FInplaceEdit->SetGrid(this);
        FInplaceEdit->SetParent(this);
        UpdateEditor();
    } else if (FCurrent.X != FInplaceCol || FCurrent.Y != FInplaceRow) {
        HideEdit();
        UpdateEditor();
    }
    if (CanEditShow()) FInplaceEdit->Move(CellRect(FCurrent.X, FCurrent.Y));
}

void TCustomGrid::HideEdit() {
    if (!FInplaceEdit) return;
    try {
        UpdateText();
    } catch (...) {
        FInplaceCol = -1;
        FInplaceRow = -1;
        FInplaceEdit->Hide();
        throw;
    }
    FInplaceCol = -1;
    FInplaceRow = -1;
    FInplaceEdit->Hide();
}

void TCustomGrid::UpdateText() {
    if (FInplaceCol != -1 && FInplaceRow != -1) SetEditText(FInplaceCol, FInplaceRow, FInplaceEdit->Text());
}

void TCustomGrid::InvalidateEditor() {
    FInplaceCol = -1;
    FInplaceRow = -1;
    UpdateEdit();
}
