// The grid's look at every message before the host's dispatch (the edit-done message, the
// housekeeping timer, wheel steps and wheel panning), the routing of the messages it handles
// itself, and the wheel overrides of the host's dispatch.
#include "grid/core/KivGrid.h"
#include "grid/edit/KivGridCombo.h"
#include <cmath>
#include "host/vcl/Forms.h"

UINT TKivStringGrid::GridEditDoneMessage() {
    static const UINT Msg = RegisterWindowMessageW(u"GridEditDone");
    return Msg;
}

void TKivStringGrid::EnsureGridTimer() {
    if (FGridTimerOn || !HandleAllocated() || ComponentState().Contains(csDesigning)) return;
    SetTimer(Handle(), GridTimerID, 500, nullptr);
    FGridTimerOn = true;
}

void TKivStringGrid::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_LBUTTONDOWN: WMLButtonDown(Message); return;
        case WM_LBUTTONUP: WMLButtonUp(Message); return;
        case WM_LBUTTONDBLCLK: WMLButtonDblClk(Message); return;
        case WM_RBUTTONDOWN: WMRButtonDown(Message); return;
        case WM_RBUTTONUP: WMRButtonUp(Message); return;
        case WM_KEYDOWN: WMKeyDown(Message); return;
        case WM_CHAR: WMChar(Message); return;
        case WM_TIMER: WMTimer(Message); return;
        case CM_MOUSELEAVE: CMMouseLeave(Message); return;
        case CM_STYLECHANGED: ApplyActiveStyleColors(); return;
        case CM_HINTSHOW: CMHintShow(Message); return;
        case WM_SETCURSOR: WMSetCursor(Message); return;
        default: TBaseGrid::DispatchMessage(Message); return;
    }
}

bool TKivStringGrid::InputWndProc(TMessage& Message) {
    if (Message.Msg == WM_DESTROY) {
        if (FGridTimerOn && HandleAllocated()) KillTimer(Handle(), GridTimerID);
        FGridTimerOn = false;
        if (FWheelPan) StopPanning();
        HideFocusWindow();
        return false;
    }
    if (IsDestroying()) return false;
    EnsureGridTimer();
    if (Message.Msg == GridEditDoneMessage()) {
        if (OnEditCellDone) OnEditCellDone(this, int(Message.WParam), int(Message.LParam));
        if (MouseActions()->EditOnDblClickOnly) {
            HideInplaceEdit();
            SetOptions(Options() - TGridOptions{goEditing});
        }
        return true;
    }
    if (Message.Msg == WM_CANCELMODE && (GridState() == gsColMoving || GridState() == gsRowMoving) && EnhRowColMove) {
        if (Screen) Screen->SetCursor(crDefault);
        if (FMoveButton) FMoveButton->SetVisible(false);
        FGridState = gsNormal;
    }
    if (Message.Msg == WM_COMMAND && Message.LParam && reinterpret_cast<HWND>(Message.LParam) != Handle()) {
        // A child's notification goes back to the child once: a control of the class library
        // (the editors' combos) takes it as its own notification.
        const HWND Child = reinterpret_cast<HWND>(Message.LParam);
        if (TWinControl* C = FindControl(Child))
            Message.Result = C->Perform(CN_COMMAND, Message.WParam, Message.LParam);
        else
            SendMessageW(Child, WM_COMMAND, Message.WParam, Message.LParam);
        if (FEditCombo && FEditCombo->HandleAllocated() && Child == FEditCombo->Handle())
            ComboNotification(HIWORD(Message.WParam));
        return true;
    }
    if (Message.Msg == WM_TIMER && Message.WParam == PanTimerID && FWheelPan) {
        PanTick();
        return true;
    }
    if (Message.Msg == WM_MBUTTONDOWN && !FWheelPan && IntelliPan != ipNone && RowCount() > FixedRows()) {
        StartPanning(Message);
        return true;
    }
    if (FWheelPan && (Message.Msg == WM_MBUTTONDOWN || Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_RBUTTONDOWN ||
                      Message.Msg == WM_KEYDOWN)) {
        StopPanning();
        return Message.Msg == WM_MBUTTONDOWN;
    }
    if (Message.Msg == WM_MOUSEWHEEL && !FWheelPan) {
        LRESULT ParentTook = 0;
        if (Parent()) ParentTook = Parent()->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
        if (ParentTook != 0) return false;
        WheelStep(Message);
        return true;
    }
    return false;
}

void TKivStringGrid::WMTimer(TMessage& Message) {
    if (Message.WParam == GridTimerID) HousekeepingTick();
    else Inherited(Message);
}

void TKivStringGrid::HousekeepingTick() {
    ++FTimerTicks;
    if (Navigation()->AutoGotoIncremental && ++FSearchTics >= 4) {
        FSearchInc.clear();
        FSearchTics = 0;
    }
    if (Hovering && !ComponentState().Contains(csDesigning) && HandleAllocated()) {
        POINT P;
        GetCursorPos(&P);
        if (WindowFromPoint(P) == Handle()) {
            ::ScreenToClient(Handle(), &P);
            int c = -1, r = -1;
            MouseToCell(P.X, P.Y, c, r);
            if (c >= FixedCols() && c < ColCount() && r >= FixedRows() && r < RowCount()) {
                if (CanFocus() && !Focused()) SetFocus();
                if (r != Row()) SetRow(r);
                if (c != Col()) SetCol(c);
            }
        }
    }
    if (EnableBlink) {
        FGridBlink = !FGridBlink;
        auto Blinks = [this](int RealC, int r) { return Pos(u"<BLI", UpperCase(Cells(RealC, r))) > 0; };
        const int LastRow = std::min(RowCount() - 1, TopRow() + VisibleRowCount());
        const int LastCol = std::min(ColCount() - 1, LeftCol() + VisibleColCount());
        for (int r = TopRow(); r <= LastRow; ++r)
            for (int c = LeftCol(); c <= LastCol; ++c)
                if (Blinks(DisplToRealCol(c), r)) RepaintCell(c, r);
        for (int r = 0; r < FixedRows(); ++r)
            for (int c = LeftCol(); c <= LastCol; ++c)
                if (Blinks(DisplToRealCol(c), r)) RepaintCell(c, r);
        for (int c = 0; c < FixedCols(); ++c)
            for (int r = TopRow(); r <= LastRow; ++r)
                if (Blinks(c, r)) RepaintCell(c, r);
    }
}

// One wheel notch: zoom with Ctrl, else scroll or move the current row by the step.
void TKivStringGrid::WheelStep(TMessage& Message) {
    const int Delta = GET_WHEEL_DELTA_WPARAM(Message.WParam);
    const bool TowardUser = Delta < 0;
    UINT Lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
    const int WheelScrl = Lines == UINT(-1) ? std::max(1, VisibleRowCount()) : int(Lines);
    if (GetKeyState(VK_CONTROL) < 0 && IntelliZoom) {
        Zoom(TowardUser ? WheelScrl : -WheelScrl);
        return;
    }
    if (!EnableWheel || (FFixedRowAlways && RowCount() == 1)) return;
    TMouseActions* MA = MouseActions();
    int Step = MA->WheelIncrement > 0 ? MA->WheelIncrement : WheelScrl;
    int Target = Row();
    if (MA->WheelAction == waScroll) {
        if (TowardUser) {
            if (TopRow() < RowCount() - VisibleRowCount() && TopRow() + Step >= FixedRows())
                SetTopRow(std::min(TopRow() + Step, std::max(FixedRows(), RowCount() - VisibleRowCount())));
        } else {
            if (TopRow() - Step < FixedRows()) Step = TopRow() - FixedRows();
            if (TopRow() > FixedRows()) SetTopRow(TopRow() - Step);
        }
    } else {
        Target = TowardUser ? Row() + Step : Row() - Step;
    }
    Target = std::clamp(Target, FixedRows(), std::max(FixedRows(), RowCount() - FixedFooters() - 1));
    int RowDelta = 0;
    if (Target >= 0 && Target < RowCount()) {
        const int KeepLeft = LeftCol();
        if (MA->DisjunctRowSelect && MA->WheelAction == waMoveSelection) ClearRowSelect();
        RowDelta = Target - Row();
        if (MA->WheelAction == waMoveSelection && Target != Row()) {
            FocusCell(Col(), Target, true);
            if (Row() != Target) {
                // Hidden, disabled or merged rows: half the rest of the way.
                const int Half = int(std::nearbyint((Target - Row()) / 2.0));
                if (Half != 0) FocusCell(Col(), std::clamp(Row() + Half, FixedRows(), RowCount() - 1), true);
            }
        }
        if (Options().Contains(goRowSelect) && Navigation()->KeepHorizScroll) SetLeftCol(KeepLeft);
    }
    bool DoEvents = true;
    MouseWheelHook(RowDelta, DoEvents);
    if ((MA->WheelIncrement != 0 || MA->DisjunctRowSelect) && DoEvents) {
        Message.Result = 1;
        const TShiftState Shift = MA->DisjunctRowSelect ? KeyboardShift(false) : TShiftState();
        const TPoint Pos = MA->DisjunctRowSelect ? TPoint(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)) : TPoint(0, 0);
        bool Handled = false;
        if (TowardUser && OnMouseWheelDown) OnMouseWheelDown(this, Shift, Pos, Handled);
        if (!TowardUser && OnMouseWheelUp) OnMouseWheelUp(this, Shift, Pos, Handled);
    }
    const TGridRect S = Selection();
    if (!(S == FMoveSelection)) {
        FMoveSelection = S;
        SelectionChanged(S.Left, S.Top, S.Right, S.Bottom);
    }
    UpdateVertScrollBar();
}

bool TKivStringGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    if (MouseActions()->WheelAction == waScroll || !EnableWheel) {
        bool Handled = false;
        if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, Handled);
        return Handled;
    }
    const bool Direct = MouseActions()->DirectEdit;
    MouseActions()->DirectEdit = false;
    const int KeepLeft = LeftCol();
    const bool WasEditing = EditorMode();
    const bool R = TBaseGrid::DoMouseWheelDown(Shift, MousePos);
    if (Options().Contains(goRowSelect) && Navigation()->KeepHorizScroll) SetLeftCol(KeepLeft);
    if (WasEditing && CanFocus()) SetFocus();
    MouseActions()->DirectEdit = Direct;
    return R;
}

bool TKivStringGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    if (MouseActions()->WheelAction == waScroll || !EnableWheel) {
        bool Handled = false;
        if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, Handled);
        return Handled;
    }
    if (Row() >= RowCount() || Col() >= ColCount()) return true;
    const bool Direct = MouseActions()->DirectEdit;
    MouseActions()->DirectEdit = false;
    const int KeepLeft = LeftCol();
    const bool WasEditing = EditorMode();
    const bool R = TBaseGrid::DoMouseWheelUp(Shift, MousePos);
    if (Options().Contains(goRowSelect) && Navigation()->KeepHorizScroll) SetLeftCol(KeepLeft);
    if (WasEditing && CanFocus()) SetFocus();
    MouseActions()->DirectEdit = Direct;
    return R;
}

// ---- wheel panning with the middle button

void TKivStringGrid::StartPanning(TMessage& Message) {
    FPrevCursor = Cursor();
    SetCursor(crSizeAll);
    FWheelPan = true;
    SetTimer(Handle(), PanTimerID, 10, nullptr);
    FWheelPanPos = TPoint(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
    SetCapture(Handle());
    SetShowHint(false);
    DrawWheelPanMarker();
}

void TKivStringGrid::StopPanning() {
    ReleaseCapture();
    if (HandleAllocated()) KillTimer(Handle(), PanTimerID);
    SetCursor(FPrevCursor);
    SetShowHint(true);
    FWheelPan = false;
    InvalidateWheelPanMarker();
    Invalidate();
}

void TKivStringGrid::PanTick() {
    POINT P;
    GetCursorPos(&P);
    ::ScreenToClient(Handle(), &P);
    int V = P.Y > FWheelPanPos.Y + 5 ? 1 : P.Y < FWheelPanPos.Y - 5 ? -1 : 0;
    int H = P.X > FWheelPanPos.X + 5 ? 1 : P.X < FWheelPanPos.X - 5 ? -1 : 0;
    if (IntelliPan == ipHorizontal) V = 0;
    if (IntelliPan == ipVertical) H = 0;
    const TGridRect S0 = Selection();
    if (MouseActions()->WheelAction == waScroll) {
        if (H < 0 && LeftCol() > FixedCols()) SetLeftCol(LeftCol() - 1);
        if (H > 0 && LeftCol() < ColCount() - VisibleColCount()) SetLeftCol(LeftCol() + 1);
        if (V < 0 && TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
        if (V > 0 && TopRow() < RowCount() - VisibleRowCount()) SetTopRow(TopRow() + 1);
    } else {
        int c = std::clamp(Col(), FixedCols(), ColCount() - FixedRightCols() - 1);
        int r = std::clamp(Row(), FixedRows(), RowCount() - FixedFooters() - 1);
        if (H < 0 && c > FixedCols()) --c;
        if (H > 0 && c < ColCount() - FixedRightCols() - 1) ++c;
        if (V < 0 && r > FixedRows()) --r;
        if (V > 0 && r < RowCount() - FixedFooters() - 1) ++r;
        if (c != Col() || r != Row()) FocusCell(c, r, true);
    }
    const TGridRect S = Selection();
    if (!(S == S0)) SelectionChanged(S.Left, S.Top, S.Right, S.Bottom);
    if (H != 0 || V != 0) {
        // The scrolled picture is painted first, then the marker over it.
        Update();
        DrawWheelPanMarker();
    }
}
