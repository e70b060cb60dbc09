// The timer pool: intervals, call counts, removal during a tick, handler errors.
#include <gtest/gtest.h>
#include "host/vcl/Forms.h"
#include "panels/WendoApplication.h"
#include "panels/WendoTimers.h"
#include "tests/support/HostTest.h"

namespace {
class TimersTest : public TestSupport::HostTest {};

void Tick(TWendoTimerPool& P, int Times = 1) {
    for (int I = 0; I < Times; ++I) SendMessage(P.WindowHandle(), WM_TIMER, 1, 0);
}
}  // namespace

TEST_F(TimersTest, IntervalsTable) {
    std::unique_ptr<TWendoTimerPool> P(TWendoTimerPool::CreateRunTime(nullptr, 50));
    struct Case { Word Interval; std::vector<int> Expected; };
    const Case Cases[] = {{50, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {150, {3, 6, 9}}, {200, {4, 8}}, {450, {9}}};
    std::vector<std::vector<int>> Fired(4);
    Word Id = 1;
    for (size_t I = 0; I < 4; ++I)
        P->AddTimer(Id++, Cases[I].Interval, [&, I](TObject*) { Fired[I].push_back(P->TickCounter()); });
    EXPECT_TRUE(P->Active());
    EXPECT_EQ(P->TickCounter(), 1);
    Tick(*P, 9);
    for (size_t I = 0; I < 4; ++I) EXPECT_EQ(Fired[I], Cases[I].Expected) << Cases[I].Interval;
    EXPECT_THROW(P->AddTimer(9, 75, nullptr), Exception);
    EXPECT_THROW(P->AddTimer(9, 0, nullptr), Exception);
    try {
        P->AddTimer(1, 50, nullptr);
        FAIL();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), u"List index out of bounds (1)");
    }
    P->SetMinInterval(10);   // ignored at run time
    EXPECT_EQ(P->MinInterval(), 50);
}

TEST_F(TimersTest, CallCountsAndReEnabling) {
    std::unique_ptr<TWendoTimerPool> P(TWendoTimerPool::CreateRunTime(nullptr, 50));
    int Fires = 0;
    P->AddTimerExt(5, 50, 3, true, [&](TObject*) { ++Fires; });
    Tick(*P, 6);
    EXPECT_EQ(Fires, 3);
    TWendoTimerItem* Item = P->GetTimer(5);
    EXPECT_FALSE(Item->Enabled());
    Item->SetEnabled(true);
    EXPECT_EQ(Item->Counter(), 0);
    Tick(*P, 5);
    EXPECT_EQ(Fires, 6);
    P->AddTimerExt(6, 50, 0, true, nullptr);
    EXPECT_FALSE(P->GetTimer(6)->Enabled());
    // the pool's own event serves items without a handler
    std::vector<int> PoolEvents;
    P->OnTimer = [&](TObject*, Word Ident, int Counter) { PoolEvents.push_back(Ident * 100 + Counter); };
    P->AddTimer(7, 50, nullptr);
    Tick(*P, 2);
    EXPECT_EQ(PoolEvents, (std::vector<int>{701, 702}));
}

TEST_F(TimersTest, RemovalDuringTickAndRaisingHandlers) {
    std::unique_ptr<TWendoTimerPool> P(TWendoTimerPool::CreateRunTime(nullptr, 50));
    int A = 0, B = 0, C = 0;
    P->AddTimer(1, 50, [&](TObject*) { ++A; P->RemoveTimer(2); });
    P->AddTimer(2, 50, [&](TObject*) { ++B; });
    P->AddTimer(3, 50, [&](TObject*) { ++C; throw Exception(u"handler failed"); });
    Application->OnException = [](TObject*, const Exception&) {};
    Tick(*P, 3);
    Application->OnException = nullptr;
    EXPECT_EQ(A, 3);
    EXPECT_EQ(B, 0);
    EXPECT_EQ(C, 3);   // a raising handler does not stop the pool
    EXPECT_EQ(P->Count(), 2);
    P->RemoveTimer(1);
    P->RemoveTimer(3);
    EXPECT_FALSE(P->Active());
    P->AddTimer(4, 100, nullptr);
    EXPECT_EQ(P->TickCounter(), 1);
}

TEST_F(TimersTest, GlobalModeRoundsIntervalsAndAppSlots) {
    EXPECT_EQ(WendoGlobalTimerInterval(120), 150);
    EXPECT_EQ(WendoGlobalTimerInterval(150), 150);
    EXPECT_EQ(WendoGlobalTimerInterval(65510), 65500);
    EXPECT_EQ(WendoGlobalTimerInterval(0), 50);
    std::unique_ptr<TWendoApplication> Own;
    TWendoApplication* Saved = WendoApplication;
    if (!WendoApplication) {
        Own = std::make_unique<TWendoApplication>(nullptr);
        WendoApplication = Own.get();
    }
    {
        TWendoTimer T(120, nullptr, true, true);
        ASSERT_NE(T.PoolIdent(), 0);
        EXPECT_EQ(WendoApplication->GetTimer(T.PoolIdent())->Interval(), 150);
        T.SetInterval(70);
        EXPECT_EQ(WendoApplication->GetTimer(T.PoolIdent())->Interval(), 100);
    }
    std::vector<Word> Ids;
    for (int I = 0; I < 250; ++I) Ids.push_back(WendoApplication->AddTimer(50, nullptr));
    EXPECT_EQ(Ids.front(), 64769);
    EXPECT_EQ(Ids.back(), 65018);
    EXPECT_EQ(WendoApplication->AddTimer(50, nullptr), 0);
    for (Word Id : Ids) WendoApplication->RemoveTimer(Id);
    WendoApplication = Saved;
}
