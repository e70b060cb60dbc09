// Paint messages under the update lock, and the lock's further forms.
#include "grid/core/KivGrid.h"

void TKivStringGrid::StartUpdate() { ++FUpdateCount; }

void TKivStringGrid::ResetUpdate() { FUpdateCount = 0; }

void TKivStringGrid::SetLockUpdate(bool Value) {
    if (Value) BeginUpdate();
    else EndUpdate();
}

void TKivStringGrid::WndProc(TMessage& Message) {
    if (InputWndProc(Message)) return;
    if (Message.Msg == WM_PAINT && FUpdateCount > 0) {
        // Locked: nothing is painted; the EndUpdate that frees the lock repaints everything.
        if (Message.WParam == 0 && HandleAllocated()) {
            PAINTSTRUCT PS;
            BeginPaint(Handle(), &PS);
            EndPaint(Handle(), &PS);
        }
        Message.Result = 0;
        return;
    }
    if (Message.Msg == WM_HSCROLL || Message.Msg == WM_VSCROLL) ScrollMessageHints(Message);
    TBaseGrid::WndProc(Message);
    switch (Message.Msg) {
        case WM_VSCROLL:
        case WM_MOUSEWHEEL:
        case WM_KEYDOWN:
        case WM_SIZE:
            UpdateVertScrollBar();
            if (Message.Msg != WM_VSCROLL) UpdateHorzScrollBar();
            break;
        case WM_HSCROLL:
            UpdateHorzScrollBar();
            break;
        default:
            break;
    }
}
