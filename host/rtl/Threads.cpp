#include "host/rtl/Threads.h"
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include "host/rtl/Strings.h"

namespace {

struct TSyncItem {
    TThread* Thread;
    TThreadMethod Method;
    bool Synchronous;
    bool Done = false;
    std::exception_ptr Error;
};

// One lock and one condition for the queue, the completion of synchronized work and the end
// of threads: every change wakes everybody, who then look at what concerns them.
struct TSyncState {
    std::mutex Lock;
    std::condition_variable Changed;
    std::deque<std::shared_ptr<TSyncItem>> Queue;
    TNotifyEvent Wake;
};

TSyncState& Sync() {
    static TSyncState* S = new TSyncState;   // threads may outlive static destruction
    return *S;
}

// Captured while static objects are built, which happens on the thread that starts the program.
const std::thread::id CapturedMainThread = MainThreadID();

void Hand(TThread* Thread, const std::shared_ptr<TSyncItem>& Item) {
    TSyncState& S = Sync();
    TNotifyEvent Wake;
    {
        std::lock_guard<std::mutex> G(S.Lock);
        S.Queue.push_back(Item);
        Wake = S.Wake;
    }
    S.Changed.notify_all();
    if (Wake) Wake(Thread);
}

}  // namespace

std::thread::id MainThreadID() {
    static const std::thread::id Id = std::this_thread::get_id();
    return Id;
}

bool IsMainThread() {
    (void)CapturedMainThread;
    return std::this_thread::get_id() == MainThreadID();
}

void SetWakeMainThread(TNotifyEvent Handler) {
    TSyncState& S = Sync();
    std::lock_guard<std::mutex> G(S.Lock);
    S.Wake = std::move(Handler);
}

bool CheckSynchronize(int Timeout) {
    if (!IsMainThread()) {
        auto Id = std::hash<std::thread::id>()(std::this_thread::get_id());
        throw EThread(u"CheckSynchronize called from thread $%s, which is NOT the main thread",
                      {IntToHex(static_cast<int64_t>(Id & 0xFFFFFFFF), 8)});
    }
    TSyncState& S = Sync();
    bool Ran = false;
    std::unique_lock<std::mutex> L(S.Lock);
    if (S.Queue.empty() && Timeout > 0)
        S.Changed.wait_for(L, std::chrono::milliseconds(Timeout), [&] { return !S.Queue.empty(); });
    while (!S.Queue.empty()) {
        std::shared_ptr<TSyncItem> Item = S.Queue.front();
        S.Queue.pop_front();
        L.unlock();
        Ran = true;
        if (Item->Synchronous) {
            try {
                Item->Method();
            } catch (...) {
                Item->Error = std::current_exception();
            }
            {
                std::lock_guard<std::mutex> G(S.Lock);
                Item->Done = true;
            }
            S.Changed.notify_all();
        } else {
            Item->Method();   // an exception leaves the rest queued for the next call
        }
        L.lock();
    }
    return Ran;
}

// ---------------------------------------------------------------------------------------------

TThread::TThread() = default;

TThread::~TThread() {
    if (FStarted && !FFinished && std::this_thread::get_id() != FThreadID) {
        Terminate();
        WaitFor();
    }
    if (FThread.joinable()) {
        if (std::this_thread::get_id() == FThread.get_id()) FThread.detach();
        else FThread.join();
    }
    RemoveQueuedEvents(this);
}

void TThread::Start() {
    bool Expected = false;
    if (!FStarted.compare_exchange_strong(Expected, true))
        throw EThread(u"Cannot call Start on a running or suspended thread");
    // The new thread waits until FThread is assigned: a short Execute with FreeOnTerminate
    // would otherwise detach and delete the object while it is still being set up here.
    std::lock_guard<std::mutex> G(FStartLock);
    FThread = std::thread([this] {
        { std::lock_guard<std::mutex> Wait(FStartLock); }
        Run();
    });
    FThreadID = FThread.get_id();
}

void TThread::Run() {
    try {
        Execute();
    } catch (...) {
        FFatalException = std::current_exception();
    }
    bool FreeThread = FFreeOnTerminate;
    try {
        DoTerminate();
    } catch (...) {
        if (!FFatalException) FFatalException = std::current_exception();
    }
    TSyncState& S = Sync();
    {
        std::lock_guard<std::mutex> G(S.Lock);
        FFinished = true;
    }
    S.Changed.notify_all();
    if (FreeThread) {
        FThread.detach();
        delete this;
    }
}

void TThread::Terminate() {
    FTerminated = true;
    TerminatedSet();
}

int TThread::WaitFor() {
    if (!FStarted) return FReturnValue;
    TSyncState& S = Sync();
    if (IsMainThread()) {
        // Keep running synchronized work, or a thread waiting for it would never end.
        while (true) {
            {
                std::unique_lock<std::mutex> L(S.Lock);
                S.Changed.wait(L, [&] { return FFinished || !S.Queue.empty(); });
                if (FFinished) break;
            }
            CheckSynchronize(0);
        }
    } else {
        std::unique_lock<std::mutex> L(S.Lock);
        S.Changed.wait(L, [&] { return FFinished.load(); });
    }
    if (FThread.joinable() && std::this_thread::get_id() != FThread.get_id()) FThread.join();
    return FReturnValue;
}

void TThread::DoTerminate() {
    if (OnTerminate) Synchronize([this] { OnTerminate(this); });
}

void TThread::Synchronize(TThread* AThread, const TThreadMethod& Method) {
    if (IsMainThread()) {
        Method();
        return;
    }
    auto Item = std::make_shared<TSyncItem>(TSyncItem{AThread, Method, true, false, nullptr});
    Hand(AThread, Item);
    TSyncState& S = Sync();
    {
        std::unique_lock<std::mutex> L(S.Lock);
        S.Changed.wait(L, [&] { return Item->Done; });
    }
    if (Item->Error) std::rethrow_exception(Item->Error);
}

void TThread::Queue(TThread* AThread, const TThreadMethod& Method) {
    if (IsMainThread()) {
        Method();
        return;
    }
    Hand(AThread, std::make_shared<TSyncItem>(TSyncItem{AThread, Method, false, false, nullptr}));
}

void TThread::RemoveQueuedEvents(TThread* AThread) {
    TSyncState& S = Sync();
    std::lock_guard<std::mutex> G(S.Lock);
    std::erase_if(S.Queue, [&](const std::shared_ptr<TSyncItem>& I) { return !I->Synchronous && I->Thread == AThread; });
}

void TThread::Sleep(int Milliseconds) {
    if (Milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}

// ---------------------------------------------------------------------------------------------

void TEvent::SetEvent() {
    {
        std::lock_guard<std::mutex> G(FMutex);
        FSignaled = true;
    }
    if (FManualReset) FCond.notify_all();
    else FCond.notify_one();
}

void TEvent::ResetEvent() {
    std::lock_guard<std::mutex> G(FMutex);
    FSignaled = false;
}

TWaitResult TEvent::WaitFor(LongWord Timeout) {
    std::unique_lock<std::mutex> L(FMutex);
    auto Ready = [&] { return FSignaled; };
    if (Timeout == Infinite) FCond.wait(L, Ready);
    else if (!FCond.wait_for(L, std::chrono::milliseconds(Timeout), Ready)) return wrTimeout;
    if (!FManualReset) FSignaled = false;
    return wrSignaled;
}
