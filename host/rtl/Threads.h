#pragma once
// Threads and the objects that synchronize them. Work that must happen on the main thread
// (anything touching windows) is handed over with Synchronize (the thread waits for it) or Queue
// (it does not); the main thread runs it in CheckSynchronize, which the message loop calls.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include "host/rtl/ClassesBase.h"

using TThreadMethod = std::function<void()>;

enum TWaitResult : uint8_t { wrSignaled, wrTimeout, wrAbandoned, wrError, wrIOCompletion };

// The thread that ran the program's start-up.
std::thread::id MainThreadID();
bool IsMainThread();

// Runs the methods other threads handed to the main thread, in the order they came. Waits up to
// Timeout milliseconds for the first one when none is there. Returns true when it ran any.
// An exception from a queued method propagates (the rest stay queued); one from a synchronized
// method goes back to the thread that waits for it. Only the main thread may call it (EThread
// otherwise).
bool CheckSynchronize(int Timeout = 0);
// Called (on the handing thread) whenever work for the main thread arrives, so that a message
// loop sleeping elsewhere can wake up and call CheckSynchronize.
void SetWakeMainThread(TNotifyEvent Handler);

class TThread : public TObject {
public:
    // The thread is created suspended: Start runs Execute on it.
    TThread();
    // Deleting a running thread terminates it and waits for it. C++ takes a derived class apart
    // before this destructor runs, so a derived class whose thread may still run when it is
    // deleted calls Terminate() and WaitFor() at the top of its own destructor.
    ~TThread() override;

    // EThread "Cannot call Start on a running or suspended thread" when it was started before.
    void Start();
    // Sets Terminated; Execute is expected to look at it and return.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Waits for Execute to end (on the main thread, running synchronized work meanwhile) and
    // returns ReturnValue. A thread never started is not waited for.
    int WaitFor();
    bool Started() const { return FStarted; }
    bool Finished() const { return FFinished; }
    // With FreeOnTerminate the thread deletes itself after OnTerminate; nobody else may touch
    // it after Start.
    bool FreeOnTerminate() const { return FFreeOnTerminate; }
    void SetFreeOnTerminate(bool Value) { FFreeOnTerminate = Value; }
    // The exception that ended Execute, if one did.
    std::exception_ptr FatalException() const { return FFatalException; }
    std::thread::id ThreadID() const { return FThreadID; }

    // Raised through Synchronize once Execute has ended.
    TNotifyEvent OnTerminate;

    // Runs Method on the main thread and waits for it (at once when called on the main thread).
    void Synchronize(const TThreadMethod& Method) { Synchronize(this, Method); }
    static void Synchronize(TThread* AThread, const TThreadMethod& Method);
    // Hands Method to the main thread without waiting (run at once on the main thread).
    void Queue(const TThreadMethod& Method) { Queue(this, Method); }
    static void Queue(TThread* AThread, const TThreadMethod& Method);
    // Drops the queued methods of AThread that have not run yet.
    static void RemoveQueuedEvents(TThread* AThread);
    static void Sleep(int Milliseconds);

protected:
    virtual void Execute() = 0;
    virtual void DoTerminate();
    // Called by Terminate after Terminated is set.
    virtual void TerminatedSet() {}
    int ReturnValue() const { return FReturnValue; }
    void SetReturnValue(int Value) { FReturnValue = Value; }

private:
    void Run();

    std::mutex FStartLock;
    std::thread FThread;
    std::thread::id FThreadID;
    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FStarted{false};
    std::atomic<bool> FFinished{false};
    bool FFreeOnTerminate = false;
    std::atomic<int> FReturnValue{0};
    std::exception_ptr FFatalException;
};

// A critical section: one thread at a time, re-entrant for the thread that holds it.
class TCriticalSection : public TObject {
public:
    void Acquire() { FMutex.lock(); }
    void Release() { FMutex.unlock(); }
    void Enter() { Acquire(); }
    void Leave() { Release(); }
    bool TryEnter() { return FMutex.try_lock(); }

private:
    std::recursive_mutex FMutex;
};

// An event threads wait for. A manual-reset event stays signaled until ResetEvent; an
// automatic one lets one waiter through and resets itself.
class TEvent : public TObject {
public:
    static constexpr LongWord Infinite = 0xFFFFFFFF;

    explicit TEvent(bool ManualReset = true, bool InitialState = false)
        : FManualReset(ManualReset), FSignaled(InitialState) {}
    void SetEvent();
    void ResetEvent();
    // wrSignaled, or wrTimeout after Timeout milliseconds (Infinite: no limit).
    TWaitResult WaitFor(LongWord Timeout = Infinite);

private:
    std::mutex FMutex;
    std::condition_variable FCond;
    bool FManualReset;
    bool FSignaled;
};

using TSimpleEvent = TEvent;
