// The date/time picker with a label: the time picker inside the date-and-time kind, values without
// milliseconds, AutoTab over typed digits, the check box, the user's typed texts, the label's
// placement and focus look, the drop-down calendar, and its looks in pixels.
#include "editors/KivDateTimePicker.h"
#include "host/rtl/DateFormat.h"
#include "host/rtl/DateTime.h"
#include "tests/editors/EditorsTestUtil.h"

using namespace EditorsTests;
using namespace TestSupport;

namespace {
class KivDateTimePickerTest : public EditorsTest {
protected:
    TKivDateTimePicker* Picker(TForm* F, int X = 120, int Y = 40, int W = 220) {
        auto* P = new TKivDateTimePicker(F);
        P->SetBounds(X, Y, W, 24);
        P->SetParent(F);
        P->SetDateTime(EncodeDate(2025, 3, 14) + EncodeTime(9, 30, 0, 0));
        PumpUntilIdle();
        return P;
    }
    uint32_t At(HWND Wnd, int X, int Y) {
        HDC Dc = GetWindowDC(Wnd);
        const COLORREF V = GetPixel(Dc, X, Y);
        ReleaseDC(Wnd, Dc);
        return ((V & 0xFF) << 16) | (V & 0xFF00) | ((V >> 16) & 0xFF);
    }
    static std::string Day(TDateTime V) { return U8(FormatDateTime(u"yyyy-mm-dd hh:nn:ss.zzz", V)); }
    NMDATETIMESTRINGW UserString(TKivDateTimePicker* P, const String& Text) {
        NMDATETIMESTRINGW N;
        N.nmhdr.hwndFrom = P->Handle();
        N.nmhdr.code = DTN_USERSTRINGW;
        N.pszUserString = Text.c_str();
        SendMessageW(P->Handle(), CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&N));
        return N;
    }
};
}  // namespace

TEST_F(KivDateTimePickerTest, TheDateAndTimeKindShowsATimePickerInItsRightPart) {
    TForm* F = ShownForm();
    auto* P = Picker(F);
    EXPECT_EQ(P->Version(), u"1.2.0.2");
    EXPECT_EQ(P->Kind(), dkDateTime);
    ASSERT_NE(P->TimePicker(), nullptr);
    TCustomDateTimePicker* T = P->TimePicker();
    EXPECT_TRUE(T->Visible());
    EXPECT_EQ(T->Parent(), P);
    EXPECT_EQ(T->Kind(), dtkTime);
    EXPECT_GT(T->Left(), P->Width() / 3);
    EXPECT_LT(T->Left() + T->Width(), P->Width());
    EXPECT_EQ(Day(T->TDateTimePicker::DateTime()).substr(11, 8), "09:30:00");
    P->SetKind(dkDate);
    EXPECT_EQ(P->TimePicker(), nullptr);
    P->SetKind(dkTime);
    EXPECT_EQ(P->TDateTimePicker::Kind(), dtkTime);
    EXPECT_EQ(P->TimePicker(), nullptr);
    P->SetKind(dkDateTime);
    EXPECT_NE(P->TimePicker(), nullptr);
}

TEST_F(KivDateTimePickerTest, ValuesDropMillisecondsAndTheDateKeepsTheTime) {
    TForm* F = ShownForm();
    auto* P = Picker(F);
    P->SetDateTime(EncodeDate(2024, 3, 15) + EncodeTime(10, 20, 30, 500));
    EXPECT_EQ(Day(P->DateTime()), "2024-03-15 10:20:30.000");
    EXPECT_EQ(Day(P->TimePicker()->TDateTimePicker::DateTime()).substr(11), "10:20:30.000");
    P->SetDate(EncodeDate(2024, 4, 1));
    EXPECT_EQ(Day(P->DateTime()), "2024-04-01 10:20:30.000");
    // A time typed into the time picker is part of the value.
    P->TimePicker()->SetTime(EncodeTime(23, 59, 58, 0));
    EXPECT_EQ(Day(P->DateTime()), "2024-04-01 23:59:58.000");
    EXPECT_EQ(Day(P->Time()).substr(11), "23:59:58.000");
}

TEST_F(KivDateTimePickerTest, AutoTabMovesOnAfterATypedDigitChangedAField) {
    struct TCase {
        const char* Name;
        bool AutoTab;
        const char16_t* Format;
        TDateTime Start;
        std::vector<WORD> Before;   // keys before typing
        const char* Typed;
        const char* Expected;
        bool TimeFocused;
    };
    const TDateTime Mar14 = EncodeDate(2025, 3, 14), Jan14 = EncodeDate(2025, 1, 14);
    const TCase Cases[] = {
        {"without AutoTab two digits fill the month", false, u"", Mar14, {}, "15", "2025-12-14", false},
        {"a changed month moves on to the day", true, u"", Mar14, {}, "15", "2025-01-05", false},
        {"a digit that changes nothing stays", true, u"", Jan14, {}, "12", "2025-12-14", false},
        {"a changed year goes to the time picker", true, u"", Mar14, {VK_RIGHT, VK_RIGHT}, "2026", "2026-03-14", true},
        {"a format ending in the day: the day goes to the time", true, u"yyyy/MM/dd", Mar14, {VK_RIGHT, VK_RIGHT}, "5",
         "2025-03-05", true},
        {"a format ending in the day: the month moves on", true, u"yyyy/MM/dd", Mar14, {VK_RIGHT}, "1", "2025-01-14",
         false},
        {"then the day's digit goes to the time", true, u"yyyy/MM/dd", Mar14, {VK_RIGHT}, "14", "2025-01-04", true},
        {"a format ending in the year: the year goes to the time", true, u"dd/MM/yyyy", Mar14, {VK_RIGHT, VK_RIGHT},
         "2030", "2030-03-14", true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TForm* F = ShownForm();
        auto* P = Picker(F);
        P->SetFormat(C.Format);
        P->SetAutoTab(C.AutoTab);
        P->SetDateTime(C.Start + EncodeTime(9, 30, 0, 0));
        P->SetFocus();
        PumpUntilIdle();
        for (WORD K : C.Before) PressKey(K);
        TypeText(Utf8ToString(C.Typed));
        PumpUntilIdle();
        EXPECT_EQ(Day(P->DateTime()).substr(0, 10), C.Expected);
        EXPECT_EQ(P->TimePicker()->Focused(), C.TimeFocused);
        F->Hide();
        PumpUntilIdle();
    }
}

TEST_F(KivDateTimePickerTest, TheTimePickerAutoTabsFromHourToMinute) {
    TForm* F = ShownForm();
    auto* P = Picker(F);
    P->SetTimeFormat(u"HH:mm:ss");
    P->SetAutoTab(true);
    P->TimePicker()->SetFocus();
    PumpUntilIdle();
    // "1" sets the hour to 1 and moves on, so "5" is the minute.
    TypeText(u"15");
    EXPECT_EQ(Day(P->DateTime()).substr(11, 8), "01:05:00");
}

TEST_F(KivDateTimePickerTest, TheCheckBoxEnablesTheTimePicker) {
    TForm* F = ShownForm();
    auto* P = Picker(F);
    P->SetShowCheckbox(true);
    P->SetChecked(false);
    PumpUntilIdle();
    ASSERT_NE(P->TimePicker(), nullptr);
    EXPECT_FALSE(P->TimePicker()->Enabled());
    P->SetChecked(true);
    EXPECT_TRUE(P->TimePicker()->Enabled());
    // The check box clicked by the user: the control reports "no value".
    NMDATETIMECHANGE N;
    N.nmhdr.hwndFrom = P->Handle();
    N.nmhdr.code = DTN_DATETIMECHANGE;
    N.dwFlags = GDT_NONE;
    SendMessageW(P->Handle(), CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&N));
    EXPECT_FALSE(P->Checked());
    EXPECT_FALSE(P->TimePicker()->Enabled());
    // A date change by the user starts the focus timer.
    N.dwFlags = GDT_VALID;
    N.st.wYear = 2025, N.st.wMonth = 3, N.st.wDay = 20, N.st.wHour = 9, N.st.wMinute = 30;
    SendMessageW(P->Handle(), CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&N));
    EXPECT_TRUE(P->Checked());
    EXPECT_TRUE(P->TimePicker()->Enabled());
    EXPECT_TRUE(P->FocusTimer()->Enabled());
    // Disabling the picker disables the time picker.
    P->SetEnabled(false);
    EXPECT_FALSE(P->TimePicker()->Enabled());
}

TEST_F(KivDateTimePickerTest, ATypedTextThatDoesNotParseIsRefused) {
    TForm* F = ShownForm();
    auto* P = Picker(F);
    NMDATETIMESTRINGW N = UserString(P, u"not a date");
    EXPECT_EQ(N.dwFlags, DWORD(GDT_ERROR));
    EXPECT_EQ(N.st.wYear, 2025);   // the value the picker holds
    N = UserString(P, u"12/25/2024");
    EXPECT_EQ(N.dwFlags, DWORD(GDT_VALID));
    EXPECT_EQ(N.st.wMonth, 12);
    EXPECT_EQ(N.st.wDay, 25);
    // A handler decides, and may give a value of its own.
    P->OnUserInput = [](TObject*, const String& Text, TDateTime& V, bool& Allow) {
        if (Text == u"today") {
            V = EncodeDate(2030, 1, 2);
            Allow = true;
        }
    };
    N = UserString(P, u"today");
    EXPECT_EQ(N.dwFlags, DWORD(GDT_VALID));
    EXPECT_EQ(N.st.wYear, 2030);
    N = UserString(P, u"never");
    EXPECT_EQ(N.dwFlags, DWORD(GDT_ERROR));
}

TEST_F(KivDateTimePickerTest, TheCalendarDropsDownAndReportsWithTheCheckBoxShown) {
    TForm* F = ShownForm(420, 320);
    auto* P = Picker(F);
    P->SetShowCheckbox(true);
    int Drops = 0, Closes = 0, Changes = 0;
    P->OnDropDown = [&](TObject*) { ++Drops; };
    P->OnCloseUp = [&](TObject*) { ++Closes; };
    P->OnChange = [&](TObject*) { ++Changes; };
    P->SetFocus();
    PumpUntilIdle();
    PressKey(VK_F4);
    EXPECT_TRUE(P->DroppedDown());
    EXPECT_EQ(Drops, 1);
    // The calendar takes the arrow keys; Return picks the day.
    PressKey(VK_RIGHT);
    PressKey(VK_RETURN);
    PumpUntilIdle();
    EXPECT_FALSE(P->DroppedDown());
    EXPECT_EQ(Closes, 1);
    EXPECT_GE(Changes, 1);
    EXPECT_EQ(Day(P->DateTime()).substr(0, 10), "2025-03-15");
    // The time of day stayed.
    EXPECT_EQ(Day(P->DateTime()).substr(11, 8), "09:30:00");
}

TEST_F(KivDateTimePickerTest, TheLabelIsPlacedRoundThePickerAndTurnsBoldWithTheFocus) {
    TForm* F = ShownForm();
    auto* P = Picker(F);
    EXPECT_EQ(P->PickerLabel(), nullptr);
    int Clicks = 0;
    P->OnLabelClick = [&](TObject* S) { Clicks += S == P; };
    P->SetLabelCaption(u"Data:");
    TLabel* L = P->PickerLabel();
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(L->Parent(), F);
    P->SetLabelPosition(lpLeftCenter);
    EXPECT_EQ(L->Left() + L->Width(), P->Left() - 4);
    EXPECT_EQ(L->Top(), P->Top() + (P->Height() - L->Height()) / 2);
    P->SetLabelPosition(lpTopLeft);
    EXPECT_EQ(L->Left(), P->Left());
    EXPECT_EQ(L->Top(), P->Top() - L->Height() - 4);
    P->SetLabelMargin(10);
    P->SetLabelPosition(lpRightTop);
    EXPECT_EQ(L->Left(), P->Left() + P->Width() + 10);
    P->SetBounds(130, 60, 200, 24);
    EXPECT_EQ(L->Left(), 340);
    EXPECT_EQ(L->Top(), 60);
    // Focus look, enabled state, visibility, clicks.
    P->FocusLabel = true;
    auto* Other = new TKivEdit(F);
    Other->SetBounds(10, 120, 80, 24);
    Other->SetParent(F);
    P->SetFocus();
    PumpUntilIdle();
    EXPECT_TRUE(L->Font()->Style().Contains(fsBold));
    Other->SetFocus();
    PumpUntilIdle();
    EXPECT_FALSE(L->Font()->Style().Contains(fsBold));
    P->SetEnabled(false);
    EXPECT_FALSE(L->Enabled());
    P->SetLabelAlwaysEnabled(true);
    EXPECT_TRUE(L->Enabled());
    P->SetVisible(false);
    EXPECT_FALSE(L->Visible());
    P->SetVisible(true);
    EXPECT_TRUE(L->Visible());
    L->Click();
    EXPECT_EQ(Clicks, 1);
}

TEST_F(KivDateTimePickerTest, TheMetroLookPaintsTheDropButtonAndTheTimePickerStaysPlain) {
    TForm* F = ShownForm();
    auto* Plain = new TDateTimePicker(F);
    Plain->SetBounds(10, 90, 220, 24);
    Plain->SetParent(F);
    auto* P = Picker(F, 10, 40);
    P->ButtonColor = TColor(0x00FF00);
    P->ButtonTextColor = TColor(0xFF0000);
    P->SetMetroStyle(true);
    P->Invalidate();
    PumpUntilIdle();
    const int Left = P->ClientWidth() - P->ButtonWidth() + 2 + 1;
    EXPECT_EQ(At(P->Handle(), Left + 4, 3), 0x00FF00u);
    EXPECT_EQ(At(P->Handle(), Left + 8, 9), 0x0000FFu);
    // The time picker keeps the plain look: its face is the window colour, no custom button.
    TCustomDateTimePicker* T = P->TimePicker();
    ASSERT_NE(T, nullptr);
    T->SetMetroStyle(true);
    T->Invalidate();
    PumpUntilIdle();
    EXPECT_EQ(At(T->Handle(), T->Width() - 8, T->Height() / 2) == 0x00FF00u, false);
    // Without the Metro look the date part paints like the class library's picker over its left part.
    P->SetMetroStyle(false);
    P->SetDateTime(Plain->DateTime());
    P->Invalidate();
    PumpUntilIdle();
    int Differ = 0;
    for (int Y = 2; Y < 22; ++Y)
        for (int X = 2; X < 60; ++X) Differ += At(Plain->Handle(), X, Y) != At(P->Handle(), X, Y);
    EXPECT_EQ(Differ, 0);
}
