// The popup's life cycle: creating it, sizing and placing it beside the edit on the monitor's
// work area, showing and hiding it with the dropdown's events in their order, the reopen guard
// of the drop button, and the routing of keys and the wheel.
#include "dropdowns/KivDropDown.h"
#include "dropdowns/KivHeaderFooter.h"
#include "host/win/Windows.h"

void TKivCustomDropDown::CreateDropDownForm() {
    if (!FDropDownForm) FDropDownForm = new TDropDownForm(this);
    FDropDownForm->KivDropDown = this;
    FDropDownForm->SetVisible(false);
    FDropDownForm->SetBounds(0, 0, FDropDownWidth, FDropDownHeight);
    FDropDownForm->SetDoubleBuffered(true);
    FDropDownForm->OnHide = [this](TObject*) { DropDownFormHide(); };
    FDropDownForm->OnKeyDown = [this](TObject*, WORD& Key, TShiftState Shift) { DropDownFormKeyDown(Key, Shift); };
    FDropDownForm->OnKeyPress = [this](TObject*, Char& Key) {
        if (FHandle) SendMessageW(FHandle, WM_CHAR, WPARAM(Key), 0);
    };
    FDropDownForm->OnMouseWheel = [this](TObject*, TShiftState, int Delta, TPoint, bool& Handled) {
        if (Delta < 0) SelectNextItem();
        else SelectPreviousItem();
        Handled = true;
    };
}

void TKivCustomDropDown::DropDownFormKeyDown(WORD& Key, TShiftState) {
    if (FHandle) SendMessageW(FHandle, WM_KEYDOWN, WPARAM(Key), 0);
}

void TKivCustomDropDown::SetControl(TWinControl* AControl) {
    if (AControl == FControl) return;
    FControl = AControl;
    if (AControl) AControl->FreeNotification(this);
    if (!FComponentState.Contains(csDesigning)) PlaceDropDownControl();
}

void TKivCustomDropDown::BeforeDropDown() {
    if (OnBeforeDropDown) OnBeforeDropDown(this);
}

void TKivCustomDropDown::AdaptDropDownSize() {
    if (!FDropDownForm) return;
    int W = FDropDownWidth;
    if (W <= 0) W = (FControl && FControl->Visible()) ? FControl->Width() : Width();
    int H = FDropDownHeight;
    if (H <= 0) {
        H = 2 * DropDownBorderWidth;
        if (FHeaderAppearance->Visible()) H += FHeaderAppearance->Height;
        if (FFooterAppearance->Visible()) H += FFooterAppearance->Height;
        if (FControl && FControl->Visible()) H += FControl->Height();
    }
    FDropDownForm->SetBounds(FDropDownForm->Left(), FDropDownForm->Top(), W, H);
}

void TKivCustomDropDown::PlaceDropDownControl() {
    if (!FDropDownForm || !FControl) return;
    FControl->SetParent(FDropDownForm);
    FControl->SetTop(FHeaderAppearance->Visible() ? FHeaderAppearance->Height + 2 : DropDownBorderWidth);
    // Filling the popup waits for the popup's size: the control's own size decides that size.
    if (FPlacing) FControl->SetAlign(alClient);
}

TRect TKivCustomDropDown::PopupWorkArea() const {
    const TPoint P = FParent ? FParent->ClientToScreen(TPoint(FLeft, FTop)) : ClientToScreen(TPoint(0, 0));
    return WorkAreaNear(Bounds(P.X, P.Y, FWidth, FHeight));
}

void TKivCustomDropDown::DoShowDropDown() {
    if (FComponentState.Contains(csDesigning) || !FDropDownForm || FDropDownForm->Visible() || !Enabled() ||
        ReadOnly())
        return;
    // What a cancel puts back: the text as it stands now, however it was written.
    FOpenText = RawText();
    BeforeDropDown();
    FDropDownForm->Shadow = DropDownShadow;
    FDropDownForm->InitializeAndUpdate();
    AdaptDropDownSize();
    FPlacing = true;
    PlaceDropDownControl();
    FPlacing = false;
    if (auto* W = dynamic_cast<TWinControl*>(FControl)) {
        // Keys of the hosted control reach the edit after the control's own handling.
        W->OnKeyDown = [this](TObject*, WORD& Key, TShiftState Shift) { DropDownControlKeyDown(Key, Shift); };
        W->OnKeyUp = [this](TObject*, WORD& Key, TShiftState Shift) { DropDownControlKeyUp(Key, Shift); };
        W->OnKeyPress = [this](TObject*, Char& Key) { DropDownControlKeyPress(Key); };
    }
    int W = std::max(80, FDropDownForm->Width());
    int H = std::max(50, FDropDownForm->Height());
    if (FUserDropDownWidth != -1) W = std::max(80, FUserDropDownWidth);
    if (FUserDropDownHeight != -1) H = std::max(50, FUserDropDownHeight);
    AdjustDropDownHeight(H);
    const TPoint P = FParent ? FParent->ClientToScreen(TPoint(FLeft, FTop)) : ClientToScreen(TPoint(0, 0));
    const TRect EditRect = Bounds(P.X, P.Y, FWidth, FHeight);
    // Placed with its final size, inside the work area of the monitor the edit is on.
    const TPoint At = DropDownPosition(EditRect, W, H, DropPosition, WorkAreaNear(EditRect));
    bool Allow = true;
    if (OnDropDown) OnDropDown(this, Allow);
    if (!Allow) return;
    FDropDownForm->SetBounds(At.X, At.Y, W, H);
    HWND Wnd = FDropDownForm->Handle();
    const LONG_PTR Style = LONG_PTR(GetClassLongPtrW(Wnd, GCL_STYLE));
    SetClassLongPtrW(Wnd, GCL_STYLE, FDropDownForm->Shadow ? (Style | CS_DROPSHADOW) : (Style & ~LONG_PTR(CS_DROPSHADOW)));
    FDroppedDown = true;
    FDropDownForm->Show();
    SetWindowPos(Wnd, HWND_TOPMOST, At.X, At.Y, W, H, 0);
    // Painted whole at its final place and size, not only where the last size left off.
    RedrawWindow(Wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    FocusDropDownControl();
}

void TKivCustomDropDown::FocusDropDownControl() {
    if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
        FFocusControl->SetFocus();
}

void TKivCustomDropDown::DoHideDropDown(bool Cancelled) {
    if (FComponentState.Contains(csDesigning) || !FDropDownForm || !FDropDownForm->Visible()) return;
    if (OnBeforeDropUp) OnBeforeDropUp(this);
    FUserDropDownWidth = FDropDownForm->Width();
    FUserDropDownHeight = FDropDownForm->Height();
    FDropDownForm->Hide();
    if (Application) Application->CancelHint();
    // A cancel restores the text the edit had when the popup opened, also when it had been
    // written unformatted; the modified state goes back with it.
    if (Cancelled && RawText() != FOpenText) {
        const bool WasModified = FIsModified;
        SetRawText(FOpenText);
        FIsModified = WasModified;
    }
    if (OnDropUp) OnDropUp(this, Cancelled);
}

void TKivCustomDropDown::DropDownFormHide() {
    FDroppedDown = false;
    if (TabStop() && CanFocus() && !Focused() && !FComponentState.Contains(csDestroying)) SetFocus();
}

void TKivCustomDropDown::DoDropDownClick() {
    if (FComponentState.Contains(csDesigning) || !FDropDownForm || FDropDownForm->Visible()) return;
    // The press that closed the popup by deactivating it must not reopen it on release.
    if (FDropDownForm->DeActivateTime() != 0 && GetTickCount() - FDropDownForm->DeActivateTime() <= 250) return;
    DoShowDropDown();
}

void TKivCustomDropDown::DropDownControlKeyDown(WORD& Key, TShiftState) {
    if (FHandle) SendMessageW(FHandle, WM_KEYDOWN, WPARAM(Key), 0);
}
void TKivCustomDropDown::DropDownControlKeyUp(WORD& Key, TShiftState) {
    if (FHandle) SendMessageW(FHandle, WM_KEYUP, WPARAM(Key), 0);
}
void TKivCustomDropDown::DropDownControlKeyPress(Char& Key) {
    if (FHandle) SendMessageW(FHandle, WM_CHAR, WPARAM(Key), 0);
}

bool TKivCustomDropDown::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    const bool Handled = TCustomMaskEdit::DoMouseWheel(Shift, WheelDelta, MousePos);
    if (WheelDelta < 0) SelectNextItem();
    else SelectPreviousItem();
    return Handled;
}
