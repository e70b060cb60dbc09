#pragma once
// One system timer at a base period (MinInterval) drives any number of items, each firing
// every n-th tick. The application object owns the process-wide pool (50 ms); TWendoTimer is the
// small object a control holds: a private host timer, or an item of that pool in global mode.
#include <memory>
#include <vector>
#include "host/vcl/Controls.h"
#include "host/vcl/ExtCtrls.h"
#include "panels/WendoClasses.h"

class TWendoTimerPool;
class TWendoTimerItem;

using TWendoTimerPoolEvent = std::function<void(TObject* Sender, Word Ident, int Counter)>;
using TWendoTimerList = std::vector<TWendoTimerItem*>;

class TWendoTimerItem : public TObject {
public:
    // EInvalidOperation "<class>: Invalid Owner or List" without both.
    TWendoTimerItem(TWendoTimerPool* aOwner, TWendoTimerList* aList, Word aIndex);
    ~TWendoTimerItem() override;

    int CallCount() const { return FCallCount; }
    void SetCallCount(int Value);
    int Counter() const { return FCounter; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    Word Ident() const { return FIdent; }
    Word Interval() const { return FInterval; }
    void SetInterval(Word Value);
    int HitValue() const { return FHitValue; }
    TWendoTimerPool* Pool() const { return FOwner; }
    // One fire attempt.
    void Timer();

    TNotifyEvent OnTimer;

private:
    friend class TWendoTimerPool;
    int FCallCount = -1;
    int FCounter = 0;
    bool FEnabled = true;
    Word FIdent;
    Word FInterval = 1000;
    int FHitValue = 1;
    TWendoTimerList* FList;
    TWendoTimerPool* FOwner;
};

class TWendoTimerPool : public TWendoCustomComponent {
public:
    explicit TWendoTimerPool(TComponent* AOwner);
    static TWendoTimerPool* CreateRunTime(TComponent* aOwner, TWendoTimerInterval MinInterval);
    ~TWendoTimerPool() override;

    Word MinInterval() const { return FMinInterval; }
    // Only takes effect while the pool is loaded or designed.
    void SetMinInterval(TWendoTimerInterval Value);
    int ActiveTimers() const;
    int Count() const { return int(FList.size()); }

    int AddTimer(Word Ident, Word wInterval, TNotifyEvent CallProc);
    int AddTimerExt(Word Ident, Word wInterval, int iCallCount, bool bEnabled, TNotifyEvent CallProc);
    void RemoveTimer(Word Ident);
    void ClearTimers();
    int IndexOf(Word Ident) const;
    TWendoTimerItem* GetTimer(Word Ident) const;
    bool HasTimerProc() const { return bool(OnTimer); }
    bool Active() const { return FActive; }
    int TickCounter() const { return FTick; }
    HWND WindowHandle() const { return FWindow; }

    TWendoTimerPoolEvent OnTimer;

private:
    friend class TWendoTimerItem;
    void UpdateTimer(bool Active);
    void WndProc(TMessage& Message);
    void Tick();
    bool FActive = false;
    bool FBusy = false;
    bool FRemoving = false;
    HWND FWindow = nullptr;
    int FTick = 0;
    TWendoTimerInterval FMinInterval = 1000;
    TWendoTimerList FList;
};

// The timer a control holds.
class TWendoTimer : public TObject {
public:
    TWendoTimer(Word gInterval, TNotifyEvent gTimer, bool gEnabled, bool gmode);
    ~TWendoTimer() override;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    Word Interval() const { return FInterval; }
    void SetInterval(Word Value);
    bool GlobalMode() const { return FGlobalMode; }
    void SetGlobalMode(bool Value);
    // The pool identifier in global mode (0 otherwise).
    Word PoolIdent() const { return FIdent; }

    TNotifyEvent OnTimer;

private:
    void Release();
    void SetUp();
    void Fire(TObject*);
    std::unique_ptr<TTimer> FTimer;
    Word FIdent = 0;
    bool FGlobalMode;
    bool FEnabled;
    Word FInterval;
};

// The interval of a global-mode timer: rounded up to a multiple of 50 ms, at most 65500.
Word WendoGlobalTimerInterval(Word Interval);
