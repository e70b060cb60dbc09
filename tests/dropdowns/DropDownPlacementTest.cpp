// Where the popup opens: below, above, kept inside the work area at each edge, and on the
// monitor the edit is on when two stand side by side.
#include "tests/dropdowns/DropDownTestUtil.h"

using namespace DropDownTests;

namespace {

struct TPlaceCase {
    const char* Name;
    TRect Edit;
    TDropPosition Position;
    TPoint Expected;
};

TEST(DropDownPosition, BelowAboveAndClampedAtEachEdgeOfTheWorkArea) {
    const TRect Work(0, 0, 1024, 728);
    const int W = 150, H = 100;
    const std::vector<TPlaceCase> Cases = {
        {"room below", Bounds(100, 100, 200, 21), dpAuto, TPoint(100, 120)},
        {"no room below: above", Bounds(100, 650, 200, 21), dpAuto, TPoint(100, 550)},
        {"exactly fits below", Bounds(100, 608, 200, 21), dpAuto, TPoint(100, 628)},
        {"dpDown off the bottom", Bounds(100, 650, 200, 21), dpDown, TPoint(100, 670)},
        {"dpUp", Bounds(100, 300, 200, 21), dpUp, TPoint(100, 200)},
        {"right edge", Bounds(950, 100, 60, 21), dpAuto, TPoint(1024 - W, 120)},
        {"left edge", Bounds(-40, 100, 60, 21), dpAuto, TPoint(0, 120)},
        {"top edge, no room above or below: the roomier side", Bounds(100, 40, 200, 21), dpAuto, TPoint(100, 60)},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TPoint P = DropDownPosition(C.Edit, W, C.Name[0] == 't' ? 700 : H, C.Position, Work);
        EXPECT_EQ(P.X, C.Expected.X);
        EXPECT_EQ(P.Y, C.Expected.Y);
    }
}

TEST(DropDownPosition, AWorkAreaLeftOfZeroStillClampsBothWays) {
    const TRect Work(-1280, 0, 0, 1024);
    EXPECT_EQ(DropDownPosition(Bounds(-60, 10, 50, 21), 150, 100, dpAuto, Work).X, -150);
    EXPECT_EQ(DropDownPosition(Bounds(-1300, 10, 50, 21), 150, 100, dpAuto, Work).X, -1280);
}

TEST_F(DropDownTest, PopupOpensOnTheMonitorOfTheEditWithinItsWorkArea) {
    TwoMonitors();
    TForm* Main = MakeForm(300, 120);
    Main->Show();
    TestSupport::PumpUntilIdle();
    auto* D = Place<TProbeDropDown>(Main, 10, 10, 100);
    struct TCase {
        const char* Name;
        TPoint FormAt;
        bool Above;
        int ExpectedLeft;   // -1: at the edit
    };
    const std::vector<TCase> Cases = {
        {"primary, room below", TPoint(100, 100), false, -1},
        {"primary, above its panel", TPoint(100, 640), true, -1},
        {"primary, right edge meets the second monitor", TPoint(930, 100), false, 1024 - 120},
        {"second monitor, left part", TPoint(1030, 100), false, -1},
        {"second monitor, bottom has no panel", TPoint(1100, 600), false, -1},
        {"second monitor, right edge", TPoint(1990, 100), false, 2048 - 120},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Main->SetBounds(C.FormAt.X, C.FormAt.Y, Main->Width(), Main->Height());
        TestSupport::PumpUntilIdle();
        D->ShowDropDown();
        ASSERT_TRUE(D->DroppedDown());
        const TRect EditScreen = Bounds(Main->ClientToScreen(TPoint(D->Left(), D->Top())).X,
                                        Main->ClientToScreen(TPoint(D->Left(), D->Top())).Y, D->Width(), D->Height());
        RECT R;
        GetWindowRect(D->DropDownForm()->Handle(), &R);
        const TRect Work = D->PopupWorkArea();
        EXPECT_GE(R.Left, Work.Left);
        EXPECT_LE(R.Right, Work.Right);
        const int ExpectedTop = C.Above ? EditScreen.Top - R.Height() : EditScreen.Bottom - 1;
        EXPECT_EQ(R.Top, ExpectedTop);
        EXPECT_EQ(R.Left, C.ExpectedLeft < 0 ? EditScreen.Left : C.ExpectedLeft);
        D->HideDropDown(false);
    }
}
}  // namespace
