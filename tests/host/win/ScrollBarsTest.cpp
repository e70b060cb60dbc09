// The standard scroll bars: their state, their room in the window, and the requests the mouse
// makes of them.
#include "tests/host/win/WindowTestUtil.h"
#include "tests/support/InputSim.h"

using namespace WinTests;
using namespace TestSupport;

namespace {
class ScrollBars : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Log().clear();
        Top = MakeTopLevel(0, 0, 300, 200, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
        Wnd = MakeChild(Top, 10, 10, 100, 100);
        PumpUntilIdle();
    }
    void SetInfo(int Max, UINT Page, int Pos) {
        SCROLLINFO Si;
        Si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        Si.nMin = 0;
        Si.nMax = Max;
        Si.nPage = Page;
        Si.nPos = Pos;
        SetScrollInfo(Wnd, SB_VERT, &Si, TRUE);
    }
    std::vector<std::pair<WORD, WORD>> Requests() {
        std::vector<std::pair<WORD, WORD>> R;
        for (const auto& X : RecordsOf(Wnd, WM_VSCROLL)) R.push_back({LOWORD(X.W), HIWORD(X.W)});
        return R;
    }
    HWND Top = nullptr, Wnd = nullptr;
};
}  // namespace

TEST_F(ScrollBars, SetScrollInfoShowsTheBarClampsAndHidesIt) {
    SetInfo(99, 20, 50);
    EXPECT_TRUE(GetWindowLongPtrW(Wnd, GWL_STYLE) & WS_VSCROLL);
    RECT C;
    GetClientRect(Wnd, &C);
    EXPECT_EQ(C.Right, 100 - GetSystemMetrics(SM_CXVSCROLL));
    const auto Sizes = RecordsOf(Wnd, WM_SIZE);
    ASSERT_FALSE(Sizes.empty());
    EXPECT_EQ(LOWORD(Sizes.back().L), 83);
    SCROLLINFO Si;
    Si.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(Wnd, SB_VERT, &Si));
    EXPECT_EQ(Si.nPos, 50);
    EXPECT_EQ(Si.nPage, 20u);
    EXPECT_EQ(SetScrollPos(Wnd, SB_VERT, 500, TRUE), 50);
    EXPECT_EQ(GetScrollPos(Wnd, SB_VERT), 80);   // the last position shows the last page
    // Nothing left to scroll: the bar goes.
    SetInfo(10, 20, 0);
    EXPECT_FALSE(GetWindowLongPtrW(Wnd, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(Wnd, &C);
    EXPECT_EQ(C.Right, 100);
    // Unless it is told to stay, disabled.
    Si.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
    Si.nMax = 10;
    SetScrollInfo(Wnd, SB_VERT, &Si, TRUE);
    EXPECT_TRUE(GetWindowLongPtrW(Wnd, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ScrollBars, ArrowsAndTheTrackSendRequests) {
    SetInfo(99, 20, 0);
    PumpUntilIdle();
    // The bar is x 83..100 of the window; arrows are 17 high; the thumb starts at 17.
    Click(Top, POINT{10 + 90, 10 + 95});
    EXPECT_EQ(Requests(), (std::vector<std::pair<WORD, WORD>>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
    Log().clear();
    Click(Top, POINT{10 + 90, 10 + 5});
    EXPECT_EQ(Requests(), (std::vector<std::pair<WORD, WORD>>{{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}));
    Log().clear();
    Click(Top, POINT{10 + 90, 10 + 60});
    EXPECT_EQ(Requests(), (std::vector<std::pair<WORD, WORD>>{{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBars, DraggingTheThumbTracksAndEndsAtAPosition) {
    SetInfo(99, 20, 0);
    PumpUntilIdle();
    // Track 66 pixels, thumb 13: 53 pixels of travel for positions 0..80.
    MouseMove(Top, POINT{100, 10 + 20});
    MouseDown(Top, POINT{100, 10 + 20}, TMouseButtonKind::Left, 0, false);
    MouseMove(Top, POINT{100, 10 + 20 + 33}, 0, false);
    MouseUp(Top, POINT{100, 10 + 20 + 33}, TMouseButtonKind::Left, 0, true);
    const WORD Expected = WORD((33 * 80 + 26) / 53);
    EXPECT_EQ(Requests(), (std::vector<std::pair<WORD, WORD>>{{SB_THUMBTRACK, Expected}, {SB_THUMBPOSITION, Expected},
                                                             {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(GetScrollPos(Wnd, SB_VERT), 0);   // the window itself decides where to scroll
}

TEST_F(ScrollBars, TheBarIsNonClientAreaForTheMouse) {
    SetInfo(99, 20, 0);
    POINT P{10 + 90, 10 + 50};
    ClientToScreen(Top, &P);
    EXPECT_EQ(SendMessageW(Wnd, WM_NCHITTEST, 0, MAKELPARAM(WORD(P.X), WORD(P.Y))), HTVSCROLL);
}
