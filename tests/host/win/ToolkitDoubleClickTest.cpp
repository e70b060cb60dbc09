// A double click as the desktop's toolkit delivers it to a real native window of the headless
// platform reaches the host window as button down, up, double click, up: nothing more.
#include <gtest/gtest.h>
#include "host/platform/PlatformTesting.h"
#include "tests/host/win/WindowTestUtil.h"

using namespace WinTests;
using TestSupport::PumpUntilIdle;

namespace {
class ToolkitDoubleClick : public TestSupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        RegisterRecorder();
        Log().clear();
    }
};

TEST_F(ToolkitDoubleClick, DeliversDownUpDoubleClickUpAndNothingElse) {
    HWND Top = MakeTopLevel(50, 50, 200, 150, WS_POPUP | WS_VISIBLE);
    ASSERT_NE(Top, nullptr);
    PumpUntilIdle();
    Log().clear();
    ASSERT_TRUE(Platform::SimulateToolkitDoubleClick(reinterpret_cast<uintptr_t>(Top), 30, 40));
    PumpUntilIdle();
    EXPECT_EQ(MessagesOf(Top, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    const auto Double = RecordsOf(Top, WM_LBUTTONDBLCLK);
    ASSERT_EQ(Double.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(Double[0].L), 30);
    EXPECT_EQ(GET_Y_LPARAM(Double[0].L), 40);
    EXPECT_FALSE(Platform::SimulateToolkitDoubleClick(0x1234, 1, 1));
}
}  // namespace
