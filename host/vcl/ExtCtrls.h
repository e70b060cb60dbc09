#pragma once
// Extra controls of the class library: TTimer.
#include "host/vcl/Controls.h"

// Calls OnTimer every Interval milliseconds while Enabled (through a hidden window's WM_TIMER).
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    UINT Interval() const { return FInterval; }
    void SetInterval(UINT Value);
    TNotifyEvent OnTimer;

protected:
    virtual void Timer();

private:
    void UpdateTimer();
    void WndProc(TMessage& Message);
    HWND FWindowHandle = nullptr;
    bool FEnabled = true;
    UINT FInterval = 1000;
};
