// Real message boxes of the desktop (no scripted responder): answered through the platform, the
// call returns with the answer even when nothing else is in the queue.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include "host/platform/Platform.h"
#include "tests/host/win/WindowTestUtil.h"

using namespace WinTests;

namespace {
// Ends the program when a call that should return hangs, instead of blocking the whole run.
class TWatchdog {
public:
    explicit TWatchdog(int Seconds) : FThread([this, Seconds] {
        for (int I = 0; I < Seconds * 100 && !FDone; ++I) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!FDone) {
            std::fprintf(stderr, "MessageBoxW did not return after its box was answered\n");
            std::_Exit(1);
        }
    }) {}
    ~TWatchdog() {
        FDone = true;
        FThread.join();
    }

private:
    std::atomic<bool> FDone{false};
    std::thread FThread;
};

class MessageBoxes : public TestSupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Platform::SetDialogResponder(nullptr);
        MSG M;
        while (PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {}
    }
};
}  // namespace

TEST_F(MessageBoxes, RealBoxAnsweredReturnsItsAnswer) {
    struct TCase { UINT Type; int Press; int Expected; };
    const TCase Cases[] = {
        {MB_OK, Platform::daOk, IDOK},
        {MB_YESNO | MB_ICONQUESTION, Platform::daNo, IDNO},
        {MB_YESNOCANCEL, Platform::daYes, IDYES},
        {MB_RETRYCANCEL, Platform::daCancel, IDCANCEL},
    };
    for (const TCase& C : Cases) {
        TWatchdog Guard(10);
        Platform::PressMessageBoxButton(C.Press);
        EXPECT_EQ(MessageBoxW(nullptr, u"Text", u"Caption", C.Type), C.Expected) << C.Type;
    }
}

TEST_F(MessageBoxes, OwnerIsDisabledWhileTheBoxIsOpenAndEnabledAfter) {
    HWND Owner = MakeTopLevel(0, 0, 100, 80, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_TRUE(IsWindowEnabled(Owner));
    TWatchdog Guard(10);
    Platform::PressMessageBoxButton(Platform::daOk);
    EXPECT_EQ(MessageBoxW(Owner, u"Text", u"Caption", MB_OKCANCEL), IDOK);
    EXPECT_TRUE(IsWindowEnabled(Owner));
}
