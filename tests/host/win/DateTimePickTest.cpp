// The date and time picker and its month calendar: fields typed with digits and stepped with
// arrows, the range, the check box, the calendar dropped and picked from by keys and mouse, and
// the notifications the parent gets.
#include <algorithm>
#include "host/rtl/DateTime.h"
#include "host/win/HostWindows.h"
#include "host/win/WinDateTime.h"
#include "tests/host/win/WindowTestUtil.h"
#include "tests/support/InputSim.h"

using namespace WinTests;
using namespace TestSupport;

namespace {
struct TPickLog {
    std::vector<UINT> Codes;
    std::vector<NMDATETIMECHANGE> Changes;
};

TPickLog& PickLog() {
    static TPickLog L;
    return L;
}

SYSTEMTIME St(WORD Y, WORD M, WORD D, WORD H = 0, WORD Mi = 0) {
    SYSTEMTIME S;
    S.wYear = Y;
    S.wMonth = M;
    S.wDay = D;
    S.wHour = H;
    S.wMinute = Mi;
    return S;
}

class DateTimePick : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        PickLog() = TPickLog();
        RegisterTestClass(u"PickParent", [](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
            if (Msg == WM_NOTIFY) {
                const auto* H = reinterpret_cast<const NMHDR*>(L);
                PickLog().Codes.push_back(H->code);
                if (H->code == DTN_DATETIMECHANGE) PickLog().Changes.push_back(*reinterpret_cast<const NMDATETIMECHANGE*>(L));
                return 0;
            }
            return DefWindowProcW(Wnd, Msg, W, L);
        }, CS_DBLCLKS, GetSysColorBrush(COLOR_BTNFACE));
        Top = CreateWindowExW(0, u"PickParent", u"Top", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
        EnsureDateTimePickClass();
    }
    HWND Make(DWORD Style, const char16_t* Format, SYSTEMTIME Value) {
        HWND P = CreateWindowExW(0, DateTimePickClassName, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | Style, 10, 10, 160, 22, Top,
                                 reinterpret_cast<HMENU>(intptr_t(5)), nullptr, nullptr);
        if (Format) SendMessageW(P, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(Format));
        SendMessageW(P, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&Value));
        SetFocus(P);
        PumpUntilIdle();
        PickLog() = TPickLog();
        return P;
    }
    static SYSTEMTIME Value(HWND P, WPARAM* Flag = nullptr) {
        SYSTEMTIME S;
        const LRESULT R = SendMessageW(P, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&S));
        if (Flag) *Flag = WPARAM(R);
        return S;
    }
    static std::string Ymd(const SYSTEMTIME& S) {
        char B[40];
        std::snprintf(B, sizeof B, "%04d-%02d-%02d %02d:%02d", S.wYear, S.wMonth, S.wDay, S.wHour, S.wMinute);
        return B;
    }
    HWND Top = nullptr;
};
}  // namespace

TEST_F(DateTimePick, DigitsFillTheFieldsOneAfterTheOther) {
    HWND P = Make(0, u"dd.MM.yyyy", St(2024, 3, 15));
    TypeText(u"07");
    TypeText(u"11");
    TypeText(u"2021");
    EXPECT_EQ(Ymd(Value(P)), "2021-11-07 00:00");
    ASSERT_FALSE(PickLog().Changes.empty());
    EXPECT_EQ(Ymd(PickLog().Changes.back().st), "2021-11-07 00:00");
    EXPECT_EQ(PickLog().Changes.back().dwFlags, DWORD(GDT_VALID));
    // A first digit that no second could follow fills the field at once: 4 in the month.
    HWND Q = Make(0, u"MM/dd/yyyy", St(2024, 1, 1));
    TypeText(u"4");
    TypeText(u"9");
    EXPECT_EQ(Ymd(Value(Q)), "2024-04-09 00:00");
}

TEST_F(DateTimePick, ArrowsStepAndWrapTheFieldsWithinTheRange) {
    HWND P = Make(0, u"dd/MM/yyyy", St(2024, 1, 31));
    PressKey(VK_UP);   // day 31 wraps to 1
    EXPECT_EQ(Ymd(Value(P)), "2024-01-01 00:00");
    PressKey(VK_DOWN);
    PressKey(VK_RIGHT);
    PressKey(VK_UP);   // February keeps the day within its 29 days
    EXPECT_EQ(Ymd(Value(P)), "2024-02-29 00:00");
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);   // January wraps to December
    EXPECT_EQ(Ymd(Value(P)), "2024-12-29 00:00");
    SYSTEMTIME Range[2] = {St(2024, 1, 1), St(2024, 6, 30)};
    SendMessageW(P, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(Range));
    EXPECT_EQ(Ymd(Value(P)), "2024-06-30 00:00");   // brought into the range
    PressKey(VK_UP);
    EXPECT_EQ(Ymd(Value(P)), "2024-06-30 00:00");   // July is out of range
    EXPECT_EQ(SendMessageW(P, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(Range)), LRESULT(GDTR_MIN | GDTR_MAX));
}

TEST_F(DateTimePick, TimesAndTheCheckBox) {
    HWND P = Make(DTS_TIMEFORMAT | DTS_SHOWNONE, u"HH:mm", St(2024, 5, 5, 13, 45));
    TypeText(u"0930");
    EXPECT_EQ(Ymd(Value(P)), "2024-05-05 09:30");
    SendMessageW(P, DTM_SETSYSTEMTIME, GDT_NONE, 0);
    WPARAM Flag = 0;
    Value(P, &Flag);
    EXPECT_EQ(Flag, GDT_NONE);
    PickLog() = TPickLog();
    TypeText(u" ");   // the space bar checks it
    Value(P, &Flag);
    EXPECT_EQ(Flag, GDT_VALID);
    ASSERT_EQ(PickLog().Changes.size(), 1u);
    EXPECT_EQ(PickLog().Changes[0].dwFlags, DWORD(GDT_VALID));
}

TEST_F(DateTimePick, TheCalendarDropsAndPicksByKeysAndMouse) {
    HWND P = Make(0, u"dd/MM/yyyy", St(2024, 3, 15));
    PressKey(VK_DOWN, Alt);
    HWND Cal = reinterpret_cast<HWND>(SendMessageW(P, DTM_GETMONTHCAL, 0, 0));
    ASSERT_NE(Cal, nullptr);
    EXPECT_TRUE(IsWindowVisible(Cal));
    EXPECT_EQ(PickLog().Codes, (std::vector<UINT>{DTN_DROPDOWN}));
    PressKey(VK_RIGHT);   // the next day in the calendar
    PressKey(VK_RETURN);
    EXPECT_EQ(SendMessageW(P, DTM_GETMONTHCAL, 0, 0), 0);
    EXPECT_EQ(Ymd(Value(P)), "2024-03-16 00:00");
    EXPECT_EQ(PickLog().Codes, (std::vector<UINT>{DTN_DROPDOWN, DTN_CLOSEUP, DTN_DATETIMECHANGE}));
    // The mouse: the drop button, then the day left of the selected one (found by its highlight).
    RECT C;
    GetClientRect(P, &C);
    Click(P, POINT{C.Right - 5, C.Bottom / 2});
    Cal = reinterpret_cast<HWND>(SendMessageW(P, DTM_GETMONTHCAL, 0, 0));
    ASSERT_NE(Cal, nullptr);
    UpdateWindow(Cal);
    const TSurface* S = WinHost::WindowBackBuffer(Cal);
    const COLORREF H = GetSysColor(COLOR_HIGHLIGHT);
    const uint32_t Hi = (uint32_t(GetRValue(H)) << 16) | (uint32_t(GetGValue(H)) << 8) | GetBValue(H);
    // The first row with a short run of the highlight: the selected day (the title is wider).
    int L = -1, R = -1, Tp = -1;
    for (int Y = 0; Y < S->Height && Tp < 0; ++Y) {
        int First = -1, Last = -1;
        for (int X = 0; X < S->Width; ++X)
            if ((S->Pixel(X, Y) & 0xFFFFFF) == Hi) {
                if (First < 0) First = X;
                Last = X;
            }
        if (First >= 0 && Last - First + 1 < S->Width / 2) {
            Tp = Y;
            L = First;
            R = Last;
        }
    }
    ASSERT_GE(Tp, 0) << "no selected day shows";
    const int CellW = R - L + 1;
    Click(Cal, POINT{L - 1 - CellW / 2, Tp + 3});   // client = window less the 1-pixel border
    EXPECT_EQ(Ymd(Value(P)), "2024-03-15 00:00");
    EXPECT_EQ(SendMessageW(P, DTM_GETMONTHCAL, 0, 0), 0);
    // A press outside closes it without a change.
    PressKey(VK_F4);
    Cal = reinterpret_cast<HWND>(SendMessageW(P, DTM_GETMONTHCAL, 0, 0));
    ASSERT_NE(Cal, nullptr);
    PickLog() = TPickLog();
    Click(Top, POINT{380, 280});
    EXPECT_EQ(SendMessageW(P, DTM_GETMONTHCAL, 0, 0), 0);
    EXPECT_EQ(Ymd(Value(P)), "2024-03-15 00:00");
    EXPECT_EQ(PickLog().Codes, (std::vector<UINT>{DTN_CLOSEUP}));
}
