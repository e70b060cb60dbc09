// The class library's date and time picker: its value in the platform's picker and back, typed
// changes firing OnChange, kinds and modes, the check box, the range, the calendar's events.
#include "host/rtl/DateTime.h"
#include "host/vcl/ComCtrlsDateTime.h"
#include "tests/host/vcl/StdCtrlsTestUtil.h"

using namespace VclTests;
using namespace TestSupport;
using namespace StdCtrlsTests;

namespace {
class DateTimePicker : public VclTest {
protected:
    TDateTimePicker* Make() {
        TForm* Form = MakeForm(300, 100);
        auto* P = Place<TDateTimePicker>(Form, 10, 10, 180, 22);
        P->SetFormat(u"dd/MM/yyyy");
        P->OnChange = [this](TObject*) { ++Changes; };
        P->OnDropDown = [this](TObject*) { Events.push_back(u"dropdown"); };
        P->OnCloseUp = [this](TObject*) { Events.push_back(u"closeup"); };
        Form->Show();
        P->SetFocus();
        PumpUntilIdle();
        return P;
    }
    static SYSTEMTIME Shown(TDateTimePicker* P, WPARAM* Flag = nullptr) {
        SYSTEMTIME S;
        const LRESULT R = SendMessageW(P->Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&S));
        if (Flag) *Flag = WPARAM(R);
        return S;
    }
    int Changes = 0;
    std::vector<String> Events;
};
}  // namespace

TEST_F(DateTimePicker, TheValueGoesToThePlatformAndTypedChangesComeBack) {
    TDateTimePicker* P = Make();
    P->SetDateTime(EncodeDate(2024, 3, 15) + EncodeTime(10, 30, 0, 0));
    SYSTEMTIME S = Shown(P);
    EXPECT_EQ(S.wYear, 2024);
    EXPECT_EQ(S.wDay, 15);
    EXPECT_EQ(S.wHour, 10);
    TypeText(u"01");   // the day
    EXPECT_EQ(P->Date(), EncodeDate(2024, 3, 1));
    EXPECT_NEAR(P->Time(), EncodeTime(10, 30, 0, 0), 1e-9);   // the time of day stays
    EXPECT_EQ(Changes, 1);
    P->SetTime(EncodeTime(8, 0, 0, 0));
    EXPECT_EQ(Shown(P).wHour, 8);
    EXPECT_EQ(Shown(P).wDay, 1);
    // The range brings the value within it.
    P->SetMaxDate(EncodeDate(2024, 2, 1));
    EXPECT_EQ(P->Date(), EncodeDate(2024, 2, 1));
    EXPECT_EQ(Shown(P).wMonth, 2);
}

TEST_F(DateTimePicker, KindsCheckBoxAndCalendarEvents) {
    TDateTimePicker* P = Make();
    P->SetDateTime(EncodeDate(2024, 7, 4) + EncodeTime(14, 5, 0, 0));
    P->SetShowCheckbox(true);
    EXPECT_TRUE(GetWindowLongPtrW(P->Handle(), GWL_STYLE) & DTS_SHOWNONE);
    P->SetChecked(false);
    WPARAM Flag = 0;
    Shown(P, &Flag);
    EXPECT_EQ(Flag, GDT_NONE);
    P->SetFocus();
    PumpUntilIdle();
    TypeText(u" ");
    EXPECT_TRUE(P->Checked());
    EXPECT_EQ(Changes, 1);
    // The calendar drops with F4 and closes with Escape.
    PressKey(VK_F4);
    EXPECT_TRUE(P->DroppedDown());
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(P->DroppedDown());
    EXPECT_EQ(Events, (std::vector<String>{u"dropdown", u"closeup"}));
    // A time picker: a new window in the time format, with up-down buttons instead of a calendar.
    P->SetFormat(u"HH:mm");
    P->SetKind(dtkTime);
    EXPECT_EQ((GetWindowLongPtrW(P->Handle(), GWL_STYLE) & DTS_TIMEFORMAT), LONG_PTR(DTS_TIMEFORMAT));
    EXPECT_EQ(Shown(P).wHour, 14);
    P->SetFocus();
    PumpUntilIdle();
    PressKey(VK_UP);
    EXPECT_NEAR(P->Time(), EncodeTime(15, 5, 0, 0), 1e-9);
    PressKey(VK_F4);
    EXPECT_FALSE(P->DroppedDown());
}
