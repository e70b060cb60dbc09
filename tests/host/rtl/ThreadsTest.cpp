#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <string>
#include <vector>
#include "host/rtl/Threads.h"

namespace {

// A thread that runs the function it is given.
class TLambdaThread : public TThread {
public:
    explicit TLambdaThread(std::function<void(TLambdaThread&)> Body) : FBody(std::move(Body)) {}
    using TThread::ReturnValue;
    using TThread::SetReturnValue;
    std::atomic<bool>* DeletedFlag = nullptr;
    ~TLambdaThread() override {
        if (!FreeOnTerminate()) {   // stop Execute before FBody goes
            Terminate();
            WaitFor();
        }
        if (DeletedFlag) *DeletedFlag = true;
    }

protected:
    void Execute() override { FBody(*this); }

private:
    std::function<void(TLambdaThread&)> FBody;
};

std::string MessageOf(std::exception_ptr E) {
    try {
        if (E) std::rethrow_exception(E);
    } catch (const Exception& X) {
        return StringToUtf8(X.Message());
    } catch (...) {
        return "unknown";
    }
    return "none";
}

// Waits on the main thread, running handed-over work, until Done holds.
template <class F>
bool PumpUntil(F Done, int Ms = 5000) {
    auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms);
    while (!Done()) {
        if (std::chrono::steady_clock::now() > End) return false;
        CheckSynchronize(10);
    }
    return true;
}

}  // namespace

TEST(ThreadsTest, ExecuteRunsOnItsOwnThreadAndWaitForReturnsTheResult) {
    std::thread::id Ran;
    TLambdaThread T([&](TLambdaThread& Self) {
        Ran = std::this_thread::get_id();
        Self.SetReturnValue(42);
    });
    EXPECT_FALSE(T.Started());
    EXPECT_EQ(T.WaitFor(), 0);   // never started: nothing to wait for
    T.Start();
    EXPECT_EQ(T.WaitFor(), 42);
    EXPECT_TRUE(T.Finished());
    EXPECT_NE(Ran, std::this_thread::get_id());
    EXPECT_EQ(Ran, T.ThreadID());
    EXPECT_TRUE(IsMainThread());
    try {
        T.Start();
        FAIL();
    } catch (const EThread& E) {
        EXPECT_EQ(E.Message(), u"Cannot call Start on a running or suspended thread");
    }
}

TEST(ThreadsTest, TerminateEndsALoopingThread) {
    std::atomic<int> Rounds{0};
    TLambdaThread T([&](TLambdaThread& Self) {
        while (!Self.Terminated()) {
            ++Rounds;
            TThread::Sleep(1);
        }
    });
    T.Start();
    while (Rounds < 3) TThread::Sleep(1);
    T.Terminate();
    EXPECT_TRUE(T.Terminated());
    T.WaitFor();
    EXPECT_TRUE(T.Finished());
}

TEST(ThreadsTest, DeletingARunningThreadTerminatesAndWaits) {
    std::atomic<bool> Ended{false};
    auto* T = new TLambdaThread([&](TLambdaThread& Self) {
        while (!Self.Terminated()) TThread::Sleep(1);
        Ended = true;
    });
    T->Start();
    delete T;
    EXPECT_TRUE(Ended);
}

TEST(ThreadsTest, SynchronizeRunsOnTheMainThreadAndWaits) {
    std::vector<std::string> Log;   // touched only on the main thread
    std::atomic<bool> SawMain{false};
    TLambdaThread T([&](TLambdaThread& Self) {
        Self.Synchronize([&] {
            SawMain = IsMainThread();
            Log.push_back("sync 1");
        });
        Self.Synchronize([&] { Log.push_back("sync 2"); });
    });
    T.Start();
    T.WaitFor();   // runs the handed-over work while it waits
    EXPECT_TRUE(SawMain);
    EXPECT_EQ(Log, (std::vector<std::string>{"sync 1", "sync 2"}));
    TThread::Synchronize(nullptr, [&] { Log.push_back("direct"); });   // on the main thread: at once
    EXPECT_EQ(Log.back(), "direct");
}

TEST(ThreadsTest, AnExceptionInSynchronizedWorkGoesBackToTheThread) {
    std::string Seen;
    TLambdaThread T([&](TLambdaThread& Self) {
        try {
            Self.Synchronize([] { throw EConvertError(u"bad value"); });
        } catch (const EConvertError& E) {
            Seen = StringToUtf8(E.Message());
        }
    });
    T.Start();
    T.WaitFor();
    EXPECT_EQ(Seen, "bad value");
}

TEST(ThreadsTest, QueuedWorkRunsInOrderAtCheckSynchronize) {
    std::vector<int> Log;
    std::atomic<bool> Queued{false};
    TLambdaThread T([&](TLambdaThread& Self) {
        for (int I = 1; I <= 3; ++I) Self.Queue([&Log, I] { Log.push_back(I); });
        Queued = true;
    });
    std::atomic<int> Wakes{0};
    SetWakeMainThread([&](TObject* Sender) {
        EXPECT_EQ(Sender, &T);
        ++Wakes;
    });
    T.Start();
    while (!Queued) TThread::Sleep(1);
    EXPECT_TRUE(Log.empty());   // nothing runs until the main thread asks
    EXPECT_EQ(Wakes, 3);
    EXPECT_TRUE(CheckSynchronize());
    EXPECT_EQ(Log, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(CheckSynchronize());
    SetWakeMainThread(nullptr);
    T.WaitFor();
}

TEST(ThreadsTest, AQueuedExceptionPropagatesAndLeavesTheRestQueued) {
    std::vector<int> Log;
    TLambdaThread T([&](TLambdaThread& Self) {
        Self.Queue([] { throw EConvertError(u"queued failure"); });
        Self.Queue([&] { Log.push_back(2); });
    });
    T.Start();
    while (!T.Finished()) TThread::Sleep(1);   // queued work does not hold the thread up
    EXPECT_THROW(CheckSynchronize(), EConvertError);
    EXPECT_TRUE(Log.empty());
    EXPECT_TRUE(CheckSynchronize());
    EXPECT_EQ(Log, (std::vector<int>{2}));
}

TEST(ThreadsTest, RemoveQueuedEventsDropsAThreadsPendingWork) {
    int Runs = 0;
    {
        TLambdaThread T([&](TLambdaThread& Self) { Self.Queue([&] { ++Runs; }); });
        T.Start();
        while (!T.Finished()) TThread::Sleep(1);
        T.WaitFor();   // a finished thread is not waited for, and its queued work stays queued
    }   // deleting the thread drops what it queued
    EXPECT_FALSE(CheckSynchronize());
    EXPECT_EQ(Runs, 0);
}

TEST(ThreadsTest, CheckSynchronizeWaitsUpToItsTimeout) {
    auto Start = std::chrono::steady_clock::now();
    EXPECT_FALSE(CheckSynchronize(30));
    EXPECT_GE(std::chrono::steady_clock::now() - Start, std::chrono::milliseconds(25));
    bool Ran = false;
    TLambdaThread T([&](TLambdaThread& Self) {
        TThread::Sleep(20);
        Self.Queue([&] { Ran = true; });
    });
    T.Start();
    EXPECT_TRUE(PumpUntil([&] { return Ran; }));
    T.WaitFor();
}

TEST(ThreadsTest, CheckSynchronizeBelongsToTheMainThread) {
    std::string Message;
    TLambdaThread T([&](TLambdaThread&) {
        try {
            CheckSynchronize();
        } catch (const EThread& E) {
            Message = StringToUtf8(E.Message());
        }
    });
    T.Start();
    T.WaitFor();
    EXPECT_EQ(Message.rfind("CheckSynchronize called from thread $", 0), 0u) << Message;
    EXPECT_NE(Message.find("which is NOT the main thread"), std::string::npos);
}

TEST(ThreadsTest, OnTerminateRunsOnTheMainThreadAndFatalExceptionIsKept) {
    bool TerminatedOnMain = false;
    TObject* Sender = nullptr;
    TLambdaThread T([](TLambdaThread&) { throw EConvertError(u"died"); });
    T.OnTerminate = [&](TObject* S) {
        TerminatedOnMain = IsMainThread();
        Sender = S;
    };
    T.Start();
    T.WaitFor();
    EXPECT_TRUE(TerminatedOnMain);
    EXPECT_EQ(Sender, &T);
    EXPECT_EQ(MessageOf(T.FatalException()), "died");
}

TEST(ThreadsTest, FreeOnTerminateDeletesTheThread) {
    std::atomic<bool> Deleted{false};
    bool Told = false;
    auto* T = new TLambdaThread([](TLambdaThread&) {});
    T->DeletedFlag = &Deleted;
    T->SetFreeOnTerminate(true);
    T->OnTerminate = [&](TObject*) { Told = true; };
    T->Start();   // from here on T belongs to itself
    EXPECT_TRUE(PumpUntil([&] { return Deleted.load(); }));
    EXPECT_TRUE(Told);

    std::atomic<bool> Deleted2{false};
    for (int I = 0; I < 20; ++I) {   // short lives, no OnTerminate: no help from the main thread
        Deleted2 = false;
        auto* Q = new TLambdaThread([](TLambdaThread&) {});
        Q->DeletedFlag = &Deleted2;
        Q->SetFreeOnTerminate(true);
        Q->Start();
        while (!Deleted2) TThread::Sleep(1);
    }
}

TEST(ThreadsTest, EventsManualAndAutomatic) {
    TEvent Manual;   // manual reset, not signaled
    EXPECT_EQ(Manual.WaitFor(10), wrTimeout);
    Manual.SetEvent();
    EXPECT_EQ(Manual.WaitFor(0), wrSignaled);
    EXPECT_EQ(Manual.WaitFor(0), wrSignaled);   // stays signaled
    Manual.ResetEvent();
    EXPECT_EQ(Manual.WaitFor(0), wrTimeout);

    TEvent Auto(false, true);
    EXPECT_EQ(Auto.WaitFor(0), wrSignaled);
    EXPECT_EQ(Auto.WaitFor(0), wrTimeout);   // it reset itself

    TEvent Go;
    std::atomic<int> Through{0};
    TLambdaThread A([&](TLambdaThread&) {
        if (Go.WaitFor() == wrSignaled) ++Through;
    });
    TLambdaThread B([&](TLambdaThread&) {
        if (Go.WaitFor(TEvent::Infinite) == wrSignaled) ++Through;
    });
    A.Start();
    B.Start();
    TThread::Sleep(10);
    EXPECT_EQ(Through, 0);
    Go.SetEvent();
    A.WaitFor();
    B.WaitFor();
    EXPECT_EQ(Through, 2);
}

TEST(ThreadsTest, CriticalSectionKeepsOneThreadAtATime) {
    TCriticalSection Lock;
    int Counter = 0;   // guarded by Lock
    auto Body = [&](TLambdaThread&) {
        for (int I = 0; I < 20000; ++I) {
            Lock.Enter();
            Lock.Acquire();   // re-entrant for its holder
            ++Counter;
            Lock.Release();
            Lock.Leave();
        }
    };
    TLambdaThread A(Body), B(Body), C(Body);
    A.Start();
    B.Start();
    C.Start();
    A.WaitFor();
    B.WaitFor();
    C.WaitFor();
    EXPECT_EQ(Counter, 60000);
    EXPECT_TRUE(Lock.TryEnter());
    Lock.Leave();
}
