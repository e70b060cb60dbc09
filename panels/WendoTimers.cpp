#include "panels/WendoTimers.h"

#include <climits>
#include "host/rtl/SysUtils.h"
#include "host/vcl/Forms.h"
#include "panels/WendoApplication.h"

namespace {
constexpr UINT_PTR PoolTimerId = 1;

int NextCount(int V) { return V == INT_MAX ? 0 : V + 1; }

// An exception from a handler goes to the application's handler (or is dropped without one);
// it never stops the pool.
void ReportHandlerException(TObject* Sender) {
    if (Application) {
        try {
            Application->HandleException(Sender);
        } catch (...) {
        }
    }
}
}  // namespace

TWendoTimerItem::TWendoTimerItem(TWendoTimerPool* aOwner, TWendoTimerList* aList, Word aIndex)
    : FIdent(aIndex), FList(aList), FOwner(aOwner) {
    if (!aOwner || !aList) throw EInvalidOperation(ClassName() + u": Invalid Owner or List");
    FHitValue = std::max(1, 1000 / int(aOwner->MinInterval()));
}

TWendoTimerItem::~TWendoTimerItem() {
    FEnabled = false;
    OnTimer = nullptr;
    if (FList) std::erase(*FList, this);
}

void TWendoTimerItem::SetCallCount(int Value) {
    if (Value == FCallCount) return;
    FCallCount = Value < -1 ? -1 : Value;
    if (FCallCount == 0) FEnabled = false;
}

void TWendoTimerItem::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    if (Value && FCallCount == 0) return;
    FEnabled = Value;
    FCounter = 0;
}

void TWendoTimerItem::SetInterval(Word Value) {
    if (Value == FInterval) return;
    const Word Min = FOwner->MinInterval();
    if (Value == 0) Value = Min;
    if (Value % Min != 0) return;
    FInterval = Value;
    FHitValue = Value / Min;
    FCounter = 0;
}

void TWendoTimerItem::Timer() {
    if (!FEnabled) return;
    FCounter = NextCount(FCounter);
    if (FCounter == FCallCount) FEnabled = false;
    if (OnTimer) {
        OnTimer(FOwner);
    } else if (FOwner->OnTimer) {
        FOwner->OnTimer(FOwner, FIdent, FCounter);
    }
}

TWendoTimerPool::TWendoTimerPool(TComponent* AOwner) : TWendoCustomComponent(AOwner) {}

TWendoTimerPool* TWendoTimerPool::CreateRunTime(TComponent* aOwner, TWendoTimerInterval MinInterval) {
    auto* P = new TWendoTimerPool(aOwner);
    P->FMinInterval = MinInterval;
    return P;
}

TWendoTimerPool::~TWendoTimerPool() {
    ClearTimers();
    if (FWindow) DeallocateHWnd(FWindow);
}

void TWendoTimerPool::SetMinInterval(TWendoTimerInterval Value) {
    const TComponentState S = ComponentState();
    if (S.Contains(csLoading) || S.Contains(csDesigning)) FMinInterval = Value;
}

int TWendoTimerPool::ActiveTimers() const {
    int N = 0;
    for (auto* I : FList) N += I->Enabled() ? 1 : 0;
    return N;
}

int TWendoTimerPool::IndexOf(Word Ident) const {
    for (size_t I = 0; I < FList.size(); ++I)
        if (FList[I]->Ident() == Ident) return int(I);
    return -1;
}

TWendoTimerItem* TWendoTimerPool::GetTimer(Word Ident) const {
    const int I = IndexOf(Ident);
    return I < 0 ? nullptr : FList[size_t(I)];
}

void TWendoTimerPool::UpdateTimer(bool Active) {
    if (ComponentState().Contains(csDesigning)) return;
    if (Active && !FWindow) FWindow = AllocateHWnd([this](TMessage& M) { WndProc(M); });
    FActive = false;
    if (FWindow) KillTimer(FWindow, PoolTimerId);
    if (Active && ActiveTimers() > 0) {
        if (!SetTimer(FWindow, PoolTimerId, FMinInterval, nullptr))
            throw EOutOfResources(u"Not enough timers available");
        FTick = 1;
        FActive = true;
    }
}

void TWendoTimerPool::WndProc(TMessage& Message) {
    if (Message.Msg != WM_TIMER) {
        Message.Result = DefWindowProc(FWindow, Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    if (FBusy) return;
    FBusy = true;
    Tick();
    FBusy = false;
}

void TWendoTimerPool::Tick() {
    if (FRemoving) return;
    // Handlers may add or remove items: walk a copy and skip items that left meanwhile.
    const TWendoTimerList Items = FList;
    for (TWendoTimerItem* Item : Items) {
        if (std::find(FList.begin(), FList.end(), Item) == FList.end()) continue;
        if (!Item->Enabled() || FTick % Item->HitValue() != 0) continue;
        try {
            Item->Timer();
        } catch (...) {
            ReportHandlerException(this);
        }
    }
    FTick = NextCount(FTick);
}

int TWendoTimerPool::AddTimer(Word Ident, Word wInterval, TNotifyEvent CallProc) {
    if (!FList.empty() && IndexOf(Ident) >= 0)
        throw Exception(u"List index out of bounds (" + IntToStr(Ident) + u")");
    if (wInterval < FMinInterval || wInterval % FMinInterval != 0)
        throw Exception(u"Interval not compatible with MinInterval property!");
    auto* Item = new TWendoTimerItem(this, &FList, Ident);
    FList.push_back(Item);
    Item->SetInterval(wInterval);
    Item->OnTimer = std::move(CallProc);
    UpdateTimer(true);
    return int(FList.size()) - 1;
}

int TWendoTimerPool::AddTimerExt(Word Ident, Word wInterval, int iCallCount, bool bEnabled, TNotifyEvent CallProc) {
    const int Index = AddTimer(Ident, wInterval, std::move(CallProc));
    TWendoTimerItem* Item = FList[size_t(Index)];
    Item->SetCallCount(iCallCount);
    Item->SetEnabled(bEnabled);
    return Index;
}

void TWendoTimerPool::RemoveTimer(Word Ident) {
    FRemoving = true;
    if (TWendoTimerItem* Item = GetTimer(Ident)) {
        Item->SetEnabled(false);
        Item->OnTimer = nullptr;
        delete Item;
    }
    if (FList.empty()) UpdateTimer(false);
    FRemoving = false;
}

void TWendoTimerPool::ClearTimers() {
    UpdateTimer(false);
    while (!FList.empty()) delete FList.back();
}

Word WendoGlobalTimerInterval(Word Interval) {
    int V = Interval;
    if (V % 50 != 0) V = V / 50 * 50 + 50;
    if (V > 65500) V = 65500;
    if (V == 0) V = 50;
    return Word(V);
}

TWendoTimer::TWendoTimer(Word gInterval, TNotifyEvent gTimer, bool gEnabled, bool gmode)
    : OnTimer(std::move(gTimer)), FGlobalMode(gmode), FEnabled(gEnabled), FInterval(gInterval) {
    SetUp();
}

TWendoTimer::~TWendoTimer() { Release(); }

void TWendoTimer::Fire(TObject*) {
    if (OnTimer) OnTimer(this);
}

void TWendoTimer::Release() {
    if (FIdent != 0) {
        if (WendoApplication) {
            if (TWendoTimerItem* Item = WendoApplication->GetTimer(FIdent)) {
                Item->SetEnabled(false);
                Item->OnTimer = nullptr;
            }
            WendoApplication->RemoveTimer(FIdent);
        }
        FIdent = 0;
    }
    if (FTimer) {
        FTimer->SetEnabled(false);
        FTimer.reset();
    }
}

void TWendoTimer::SetUp() {
    Release();
    if (!FGlobalMode) {
        FTimer = std::make_unique<TTimer>(nullptr);
        FTimer->SetEnabled(false);
        FTimer->SetInterval(FInterval);
        FTimer->OnTimer = [this](TObject* S) { Fire(S); };
        FTimer->SetEnabled(FEnabled);
        return;
    }
    if (!WendoApplication) throw EOutOfResources(u"Not enough timers available");
    FIdent = WendoApplication->AddTimer(WendoGlobalTimerInterval(FInterval), [this](TObject* S) { Fire(S); });
    if (FIdent == 0) throw EOutOfResources(u"Not enough timers available");
    if (TWendoTimerItem* Item = WendoApplication->GetTimer(FIdent)) Item->SetEnabled(FEnabled);
}

void TWendoTimer::SetEnabled(bool Value) {
    FEnabled = Value;
    if (FTimer) FTimer->SetEnabled(Value);
    if (FIdent != 0 && WendoApplication)
        if (TWendoTimerItem* Item = WendoApplication->GetTimer(FIdent)) Item->SetEnabled(Value);
}

void TWendoTimer::SetInterval(Word Value) {
    FInterval = Value;
    if (FTimer) FTimer->SetInterval(Value);
    if (FIdent != 0 && WendoApplication)
        if (TWendoTimerItem* Item = WendoApplication->GetTimer(FIdent))
            Item->SetInterval(WendoGlobalTimerInterval(Value));
}

void TWendoTimer::SetGlobalMode(bool Value) {
    if (Value == FGlobalMode) return;
    FGlobalMode = Value;
    SetUp();
}
