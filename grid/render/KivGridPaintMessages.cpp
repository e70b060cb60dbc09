// Paint messages under the update lock, the lock's further forms, and the balloon tool tip's
// request for a cell's text.
#include <map>
#include "grid/core/KivGrid.h"
#include "host/win/WinToolTips.h"

namespace {
// The text handed to the tool tip must outlive the notification: one buffer per grid.
String& BalloonBuffer(const TKivStringGrid* Grid) {
    static auto* Buffers = new std::map<const TKivStringGrid*, String>;
    return (*Buffers)[Grid];
}
}  // namespace

// The balloon asks for the text of the cell under the pointer (markup stripped, cut to the tool
// tip's limits); the tool tip gets the width, colours, title and icon to show it with.
bool TKivStringGrid::BalloonNotify(TMessage& Message) {
    auto* H = reinterpret_cast<NMHDR*>(Message.LParam);
    if (!H) return false;
    if (H->code == TTN_SHOW || H->code == TTN_POP) {
        Message.Result = 0;
        return true;
    }
    if (H->code != TTN_GETDISPINFOW) return false;
    Message.Result = 0;
    if (!Balloon()->Enable) return true;
    POINT P{0, 0};
    GetCursorPos(&P);
    const TPoint C = ScreenToClient(P);
    int ACol = -1, ARow = -1;
    MouseToCell(C.X, C.Y, ACol, ARow);
    String Title, Text;
    TBalloonIcon Icon = biInfo;
    BalloonTextFor(ACol, ARow, Title, Text, Icon);
    String& Buffer = BalloonBuffer(this);
    Buffer = Text;
    auto* Info = reinterpret_cast<NMTTDISPINFOW*>(H);
    Info->lpszText = const_cast<LPWSTR>(Buffer.c_str());
    if (HWND Tip = H->hwndFrom) {
        SendMessageW(Tip, TTM_SETMAXTIPWIDTH, 0, 300);
        if (Balloon()->TextColor != clNone) SendMessageW(Tip, TTM_SETTIPTEXTCOLOR, WPARAM(ColorToRGB(Balloon()->TextColor)), 0);
        if (Balloon()->BackgroundColor != clNone)
            SendMessageW(Tip, TTM_SETTIPBKCOLOR, WPARAM(ColorToRGB(Balloon()->BackgroundColor)), 0);
        SendMessageW(Tip, TTM_SETTITLEW, WPARAM(Icon), reinterpret_cast<LPARAM>(Title.c_str()));
    }
    return true;
}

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
    if (Message.Msg == WM_NOTIFY && BalloonNotify(Message)) return;
    if (Message.Msg == WM_HSCROLL || Message.Msg == WM_VSCROLL) ScrollMessageHints(Message);
    TBaseGrid::WndProc(Message);
    switch (Message.Msg) {
        case WM_NCPAINT:
            if (FUpdateCount <= 0) {
                PaintBorder();
                Message.Result = 0;
            }
            break;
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
