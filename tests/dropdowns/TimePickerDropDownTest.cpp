// The time dropdown end to end: its text and value, Up and Down on the field under the caret,
// typed and assigned times, and the popup with the clock (keys, clicks, Return, Escape, a click
// outside, automatic mode, the time picker under the clock).
#include <cmath>
#include "dropdowns/KivTimePickerDropDown.h"
#include "host/rtl/DateFormat.h"
#include "tests/dropdowns/DropDownTestUtil.h"

using namespace DropDownTests;
using namespace TestSupport;

namespace {

class TimePickerTest : public DropDownTest {
protected:
    TKivTimePickerDropDown* Edit = nullptr;
    TForm* Form = nullptr;
    int TimeChanges = 0;
    std::vector<std::string> Events;
    void SetUp() override {
        DropDownTest::SetUp();
        Form = ShownForm(420, 320);
        Edit = Place<TKivTimePickerDropDown>(Form, 10, 10, 120);
        Edit->Animation = false;
        Edit->OnTimeChange = [this](TObject*) { ++TimeChanges; };
        Edit->OnDropUp = [this](TObject*, bool Cancelled) { Events.push_back(Cancelled ? "cancelled" : "accepted"); };
        Edit->SetFocus();
        PumpUntilIdle();
    }
    std::string Text() { return U8(Edit->RawText()); }
    std::string Value(TDateTime T) {
        Word H, M, S, Ms;
        DecodeTime(T, H, M, S, Ms);
        char B[24];   // room for any Word value
        std::snprintf(B, sizeof B, "%02d:%02d:%02d", H, M, S);
        return B;
    }
    std::string Value() { return Value(Edit->Time()); }
    TDateTime At(int H, int M, int S = 0) { return EncodeTime(Word(H), Word(M), Word(S), 0); }
    void Open() {
        TDropDownEditButton* B = Edit->Button();
        Click(B->Handle(), POINT{B->Width() / 2, B->Height() / 2});
        ASSERT_TRUE(Edit->DroppedDown());
    }
};

TEST_F(TimePickerTest, ANewEditShowsMidnightAndTheSecondsComeAndGo) {
    EXPECT_EQ(Text(), "00:00:00");
    EXPECT_EQ(Edit->Time(), 0.0);
    Edit->SetTime(At(7, 5, 9));
    EXPECT_EQ(Text(), "07:05:09");
    Edit->SetShowSeconds(false);
    EXPECT_EQ(Text(), "07:05");
    EXPECT_EQ(Value(), "07:05:09") << "the value keeps its seconds";
    Edit->SetShowSeconds(true);
    EXPECT_EQ(Text(), "07:05:09");
}

struct TStepCase {
    int H, M, S, Caret;
    WORD Key;
    const char* Want;
};

TEST_F(TimePickerTest, TheClockLookFollowsTheComponentStyleAndReachesTheClockAtOpening) {
    EXPECT_EQ(Edit->WatchAppearance()->BackgroundColor(), TColor(0xFFEFE3)) << "the initial style's colour set";
    Edit->SetComponentStyle(tsOffice2010Black);
    EXPECT_EQ(Edit->WatchAppearance()->BackgroundColor(), TColor(0xBFBFBF));
    Edit->WatchAppearance()->SetBorderWidth(2);
    Edit->ShowWatchNumbers = false;
    Edit->AnimationFactor = 4;
    Open();
    EXPECT_EQ(Edit->Watch()->Appearance()->BackgroundColor(), TColor(0xBFBFBF));
    EXPECT_EQ(Edit->Watch()->Appearance()->BorderWidth(), 2);
    EXPECT_FALSE(Edit->Watch()->ShowNumbers());
    EXPECT_EQ(Edit->Watch()->AnimationFactor, 4);
    PressKey(VK_ESCAPE);
}

TEST_F(TimePickerTest, UpLowersAndDownRaisesTheFieldUnderTheCaret) {
    const TStepCase Cases[] = {
        {0, 10, 0, 0, VK_UP, "23:10:00"},  {0, 10, 0, 2, VK_UP, "23:10:00"},  {23, 10, 0, 1, VK_DOWN, "00:10:00"},
        {8, 0, 30, 3, VK_UP, "08:59:30"},  {8, 59, 30, 5, VK_DOWN, "08:00:30"}, {8, 0, 30, 6, VK_UP, "08:00:29"},
        {8, 0, 59, 8, VK_DOWN, "08:00:00"}, {12, 34, 56, 4, VK_DOWN, "12:35:56"},
    };
    for (const TStepCase& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Caret) + " " + C.Want);
        Edit->SetTime(At(C.H, C.M, C.S));
        Edit->SetSelStart(C.Caret);
        Edit->SetSelLength(0);
        TimeChanges = 0;
        PressKey(C.Key);
        EXPECT_EQ(Text(), C.Want);
        EXPECT_EQ(Value(), C.Want);
        EXPECT_EQ(TimeChanges, 1);
        EXPECT_EQ(Edit->SelStart(), C.Caret) << "the caret stays";
    }
    Edit->SetTime(At(10, 0));
    Edit->SetSelStart(0);
    PressKey(VK_UP, Ctrl);
    EXPECT_EQ(Text(), "10:00:00") << "Ctrl+Up changes nothing";
    PressKey(VK_DOWN, Alt);
    EXPECT_TRUE(Edit->DroppedDown()) << "Alt+Down opens the popup";
    EXPECT_EQ(Text(), "10:00:00");
}

TEST_F(TimePickerTest, AssignedAndTypedTextsBecomeTheValueOnlyWhenTheyAreTimes) {
    Edit->SetText(u"07:45:30");
    EXPECT_EQ(Value(), "07:45:30");
    EXPECT_NO_THROW(Edit->SetText(u"25:00:00"));
    EXPECT_EQ(Value(), "07:45:30") << "an hour that does not exist is refused";
    EXPECT_NO_THROW(Edit->SetText(u"12:61:00"));
    EXPECT_EQ(Value(), "07:45:30");
    Edit->SetShowSeconds(false);
    Edit->SetText(u"06:15");
    EXPECT_EQ(Value(), "06:15:00");
    Edit->SetText(u"1 :00");
    EXPECT_EQ(Value(), "06:15:00") << "an hour not typed to its end is not 10";
    // Typed over the edit with real keys.
    Edit->SetEditorEnabled(true);
    Edit->SetText(u"06:15");
    Edit->SetSelStart(0);
    Edit->SetSelLength(0);
    EXPECT_NO_THROW(TypeText(u"2"));
    EXPECT_NO_THROW(TypeText(u"9"));
    EXPECT_EQ(Text(), "29:15");
    EXPECT_EQ(Value(), "06:15:00") << "29:15 is refused without an exception";
    Edit->SetSelStart(0);
    TypeText(u"11");
    EXPECT_EQ(Text(), "11:15");
    EXPECT_EQ(Value(), "11:15:00");
}

TEST_F(TimePickerTest, ThePopupClockTakesTheTimeAndKeysAndReturnGiveItBack) {
    Edit->SetTime(At(9, 30));
    Open();
    TKivWatch* W = Edit->Watch();
    ASSERT_TRUE(W);
    EXPECT_EQ(Value(W->Time()), "09:30:00");
    EXPECT_TRUE(W->Focused());
    EXPECT_EQ(Edit->Panel()->Height(), 170);
    PressKey(VK_PRIOR);
    EXPECT_EQ(Value(W->Time()), "10:30:00");
    EXPECT_EQ(Text(), "10:30:00") << "clock changes reach the text at once";
    PressKey(VK_RIGHT);
    PressKey('P');
    EXPECT_EQ(Value(W->Time()), "22:31:00");
    PressKey(VK_RETURN);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Value(), "22:31:00");
    EXPECT_EQ(Text(), "22:31:00");
    EXPECT_EQ(Events, std::vector<std::string>{"accepted"});
}

TEST_F(TimePickerTest, EscapeRestoresTheTimeOfTheOpeningAndAClickOutsideKeepsTheClocks) {
    Edit->SetTime(At(9, 30));   // written without the edit's formatted text path
    Open();
    const TPoint C = Edit->Watch()->GetCenter();
    Click(Edit->Watch()->Handle(), POINT{C.X + 40, C.Y});   // 3 o'clock
    EXPECT_EQ(Text(), "03:30:00");
    PressKey(VK_END);
    EXPECT_EQ(Text(), "03:00:00");
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Value(), "09:30:00");
    EXPECT_EQ(Text(), "09:30:00");
    EXPECT_EQ(Value(Edit->Watch()->Time()), "09:30:00");
    EXPECT_EQ(Events.back(), "cancelled");

    Open();
    Click(Edit->Watch()->Handle(), POINT{C.X - 40, C.Y});   // 9 o'clock
    Click(Form->Handle(), POINT{380, 300});
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Value(), "09:30:00");
    PumpFor(300);   // the press that closed the popup does not reopen it at once
    Open();
    Click(Edit->Watch()->Handle(), POINT{C.X, C.Y + 40});   // 6 o'clock
    Click(Form->Handle(), POINT{380, 300});
    EXPECT_EQ(Value(), "06:30:00");
    EXPECT_EQ(Events.back(), "accepted");
}

TEST_F(TimePickerTest, InAutomaticModeClosingGivesTheTimeTheClockShows) {
    Edit->WatchSettings()->SetAuto(true);
    Edit->WatchSettings()->SetTimeOffset(60);
    Open();
    PumpFor(120);
    PressKey(VK_RETURN);
    const TDateTime N = Now();
    double Want = (N - std::floor(N)) + 60 / 1440.0;
    Want -= std::floor(Want);
    EXPECT_NEAR(Edit->Time(), Want, 3 / 86400.0) << "the running time plus the offset, not the moment automatic mode began";
}

TEST_F(TimePickerTest, ThePickerUnderTheClockMovesTheClockQuietly) {
    Edit->ShowTimePicker = true;
    Edit->SetShowSeconds(false);
    Edit->SetTime(At(8, 15));
    Open();
    TDateTimePicker* P = Edit->Picker();
    ASSERT_TRUE(P);
    EXPECT_TRUE(P->Visible());
    EXPECT_EQ(U8(P->Format()), "HH:mm");
    EXPECT_EQ(Edit->Panel()->Height(), 170 + P->Height());
    TimeChanges = 0;
    P->SetTime(At(11, 40));
    if (P->OnChange) P->OnChange(P);   // the picker's own change notification
    EXPECT_EQ(Value(Edit->Watch()->Time()), "11:40:00");
    EXPECT_EQ(TimeChanges, 0);
    PressKey(VK_PRIOR);
    EXPECT_EQ(Value(P->Time()), "12:40:00") << "clock changes move the picker";
    EXPECT_EQ(TimeChanges, 1);
    PressKey(VK_RETURN);
    EXPECT_EQ(Value(), "12:40:00");
}

}  // namespace
