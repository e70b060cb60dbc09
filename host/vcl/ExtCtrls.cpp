// TTimer.
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
    FWindowHandle = AllocateHWnd([this](TMessage& M) { WndProc(M); });
    UpdateTimer();
}

TTimer::~TTimer() {
    FEnabled = false;
    if (FWindowHandle) {
        KillTimer(FWindowHandle, 1);
        DeallocateHWnd(FWindowHandle);
    }
}

void TTimer::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(UINT Value) {
    if (FInterval == Value) return;
    FInterval = Value;
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    if (!FWindowHandle) return;
    KillTimer(FWindowHandle, 1);
    // Running whenever enabled with an interval; without OnTimer a tick does nothing.
    if (FInterval != 0 && FEnabled && !SetTimer(FWindowHandle, 1, FInterval, nullptr))
        throw EOutOfResources(u"Not enough timers available");
}

void TTimer::WndProc(TMessage& Message) {
    if (Message.Msg == WM_TIMER) {
        try {
            Timer();
        } catch (...) {
            Application->HandleException(this);
        }
        return;
    }
    Message.Result = DefWindowProcW(FWindowHandle, Message.Msg, Message.WParam, Message.LParam);
}

void TTimer::Timer() {
    if (FEnabled && OnTimer) OnTimer(this);
}
