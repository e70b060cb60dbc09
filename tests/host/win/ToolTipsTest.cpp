// The tool-tip control: tools watched through their windows, the tip shown after the initial
// delay with the text its tool supplies, hidden by TTM_POP, the automatic delay or the pointer
// leaving; plain and balloon looks.
#include <algorithm>
#include "host/win/HostWindows.h"
#include "host/win/WinToolTips.h"
#include "tests/host/win/WindowTestUtil.h"
#include "tests/support/InputSim.h"

using namespace WinTests;
using namespace TestSupport;

namespace {
struct TToolLog {
    std::vector<UINT> Codes;
    String Answer = u"Cell hint";
};

TToolLog& ToolLog() {
    static TToolLog L;
    return L;
}

class ToolTips : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ToolLog() = TToolLog();
        RegisterTestClass(u"ToolOwner", [](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
            if (Msg == WM_NOTIFY) {
                auto* H = reinterpret_cast<NMHDR*>(L);
                ToolLog().Codes.push_back(H->code);
                if (H->code == TTN_GETDISPINFOW) reinterpret_cast<NMTTDISPINFOW*>(L)->lpszText = ToolLog().Answer.data();
                return 0;
            }
            return DefWindowProcW(Wnd, Msg, W, L);
        }, CS_DBLCLKS, GetSysColorBrush(COLOR_WINDOW));
        Top = CreateWindowExW(0, u"ToolOwner", u"Top", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 300, 200, nullptr,
                              nullptr, nullptr, nullptr);
        Other = MakeChild(Top, 200, 10, 80, 80);
        MouseMove(Other, POINT{5, 5});   // the pointer starts outside the tools
        PumpUntilIdle();
        EnsureToolTipsClass();
    }
    HWND MakeTip(DWORD Style) {
        HWND Tip = CreateWindowExW(0, ToolTipsClassName, nullptr, Style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, Top, nullptr, nullptr, nullptr);
        TTTOOLINFOW Info;
        Info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        Info.hwnd = Top;
        Info.uId = reinterpret_cast<UINT_PTR>(Top);
        Info.lpszText = LPSTR_TEXTCALLBACKW;
        EXPECT_TRUE(SendMessageW(Tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Info)));
        SendMessageW(Tip, TTM_SETDELAYTIME, TTDT_INITIAL, 30);
        SendMessageW(Tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 400);
        return Tip;
    }
    static std::vector<UINT> Codes() { return ToolLog().Codes; }
    HWND Top = nullptr, Other = nullptr;
};
}  // namespace

TEST_F(ToolTips, TheTipShowsAfterTheDelayWithTheToolsTextAndPopsOnRequest) {
    HWND Tip = MakeTip(TTS_ALWAYSTIP | TTS_NOPREFIX);
    EXPECT_EQ(SendMessageW(Tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageW(Tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 30);
    MouseMove(Top, POINT{40, 40});
    EXPECT_FALSE(IsWindowVisible(Tip));   // not before the delay
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(Tip) != FALSE; }, 2000));
    EXPECT_EQ(Codes(), (std::vector<UINT>{TTN_GETDISPINFOW, TTN_SHOW}));
    RECT R;
    GetWindowRect(Tip, &R);
    EXPECT_GT(R.Width(), 30);
    EXPECT_GE(R.Top, 100 + 40);   // below the pointer
    UpdateWindow(Tip);
    const TSurface* S = WinHost::WindowBackBuffer(Tip);
    const COLORREF Info = GetSysColor(COLOR_INFOBK);
    EXPECT_EQ(S->Pixel(R.Width() - 3, R.Height() - 3) & 0xFFFFFF,
              (uint32_t(GetRValue(Info)) << 16) | (uint32_t(GetGValue(Info)) << 8) | GetBValue(Info));
    SendMessageW(Tip, TTM_POP, 0, 0);
    EXPECT_FALSE(IsWindowVisible(Tip));
    EXPECT_EQ(Codes().back(), TTN_POP);
}

TEST_F(ToolTips, LeavingTheToolOrWaitingHidesTheTip) {
    HWND Tip = MakeTip(TTS_ALWAYSTIP);
    MouseMove(Top, POINT{40, 40});
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(Tip) != FALSE; }, 2000));
    MouseMove(Other, POINT{5, 5});   // another window: the pointer left the tool
    EXPECT_FALSE(IsWindowVisible(Tip));
    MouseMove(Top, POINT{50, 50});
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(Tip) != FALSE; }, 2000));
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(Tip); }, 3000));   // the automatic delay
    // Nothing to say: no tip.
    ToolLog().Answer.clear();
    MouseMove(Other, POINT{5, 5});
    MouseMove(Top, POINT{60, 60});
    PumpFor(150);
    EXPECT_FALSE(IsWindowVisible(Tip));
    // Deleting the tool gives the window back its own procedure.
    TTTOOLINFOW Info;
    Info.hwnd = Top;
    Info.uId = reinterpret_cast<UINT_PTR>(Top);
    SendMessageW(Tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&Info));
    EXPECT_EQ(SendMessageW(Tip, TTM_GETTOOLCOUNT, 0, 0), 0);
    ToolLog().Codes.clear();
    MouseMove(Top, POINT{70, 70});
    PumpFor(100);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(ToolTips, BalloonsHaveATitleAStemAndTransparentCorners) {
    HWND Tip = MakeTip(TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON);
    const String Title = u"ToolTipText";
    EXPECT_TRUE(SendMessageW(Tip, TTM_SETTITLEW, TTI_ERROR, reinterpret_cast<LPARAM>(Title.c_str())));
    SendMessageW(Tip, TTM_SETMAXTIPWIDTH, 0, 120);
    ToolLog().Answer = u"A longer text that has to wrap over several lines of the balloon";
    MouseMove(Top, POINT{40, 40});
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(Tip) != FALSE; }, 2000));
    EXPECT_TRUE(GetWindowLongPtrW(Tip, GWL_EXSTYLE) & WS_EX_LAYERED);
    RECT R;
    GetWindowRect(Tip, &R);
    EXPECT_LE(R.Width(), 120 + 20);
    EXPECT_GT(R.Height(), 50);   // title and wrapped lines
    const TSurface* S = WinHost::WindowBackBuffer(Tip);
    EXPECT_EQ(S->Pixel(R.Width() - 1, R.Height() - 1) >> 24, 0u);   // outside the rounded body
    EXPECT_EQ(S->Pixel(R.Width() - 1, 0) >> 24, 0u);                 // beside the stem
    EXPECT_EQ(S->Pixel(R.Width() / 2, R.Height() - 4) >> 24, 0xFFu); // inside
    // The error icon's red.
    bool Red = false;
    for (int Y = 12; Y < 40 && !Red; ++Y)
        for (int X = 4; X < 30 && !Red; ++X) Red = (S->Pixel(X, Y) & 0xFFFFFF) == 0xD21E1Eu;
    EXPECT_TRUE(Red);
}
