// The analog clock: geometry, hands painted at a table of times (checked on the shown pixels),
// mouse and keys, the hand animation, the range checks, automatic mode, marks and styles.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "dropdowns/KivClock.h"
#include "host/rtl/DateFormat.h"
#include "tests/dropdowns/DropDownTestUtil.h"

using namespace DropDownTests;
using namespace TestSupport;

namespace {

constexpr double Pi = 3.14159265358979323846;

int Luma(uint32_t Rgb) { return (((Rgb >> 16) & 0xFF) + ((Rgb >> 8) & 0xFF) + (Rgb & 0xFF)) / 3; }

class ClockTest : public DropDownTest {
protected:
    TKivWatch* Clock = nullptr;
    int Changes = 0;
    void SetUp() override {
        DropDownTest::SetUp();
        TForm* F = ShownForm(300, 260);
        Clock = new TKivWatch(F);
        Clock->SetParent(F);
        Clock->SetBounds(20, 20, 180, 180);
        Clock->Animation = false;
        Clock->OnChange = [this](TObject*) { ++Changes; };
        PumpUntilIdle();
    }
    TDateTime At(int H, int M, int S = 0) { return EncodeTime(Word(H), Word(M), Word(S), 0); }
    std::string Shown() {
        Word H, M, S, Ms;
        DecodeTime(Clock->Time(), H, M, S, Ms);
        char B[24];   // room for any Word value
        std::snprintf(B, sizeof B, "%02d:%02d:%02d", H, M, S);
        return B;
    }
    // The point at a fraction of the radius along a clock angle (degrees from 12, clockwise).
    POINT Along(double Degrees, double F) {
        const TPoint C = Clock->GetCenter();
        const double R = Clock->GetRadius();
        return POINT{int(std::lround(C.X + std::sin(Degrees * Pi / 180) * F * R)),
                     int(std::lround(C.Y - std::cos(Degrees * Pi / 180) * F * R))};
    }
    // The darkest and the lightest pixel within one pixel of P.
    std::pair<int, int> Around(POINT P) {
        int Dark = 255, Light = 0;
        for (int Dy = -1; Dy <= 1; ++Dy)
            for (int Dx = -1; Dx <= 1; ++Dx) {
                const int L = Luma(VclTests::ShownColour(Clock, P.X + Dx, P.Y + Dy));
                Dark = std::min(Dark, L);
                Light = std::max(Light, L);
            }
        return {Dark, Light};
    }
};

TEST_F(ClockTest, TheDialIsTheCentredSquareLessTheMarginOrTheGivenSize) {
    EXPECT_EQ(Clock->GetWatchRect(), TRect(10, 10, 170, 170));
    EXPECT_EQ(Clock->GetCenter(), TPoint(90, 90));
    EXPECT_EQ(Clock->GetRadius(), 80.0);
    Clock->Appearance()->SetSize(100);
    EXPECT_EQ(Clock->GetWatchRect(), TRect(40, 40, 140, 140));
    Clock->Appearance()->SetSize(500);
    Clock->SetBounds(20, 20, 180, 120);
    EXPECT_EQ(Clock->GetWatchRect(), TRect(30, 0, 150, 120));
    EXPECT_EQ(U8(Clock->Version()), "1.0.0.0");
}

TEST_F(ClockTest, ANewClockShowsMidnightAsAMWithThePlainLook) {
    EXPECT_EQ(Clock->Time(), 0.0);
    EXPECT_TRUE(Clock->AM());
    EXPECT_EQ(Clock->Style(), wsClassic);
    EXPECT_EQ(Clock->Appearance()->HourMarkLength(), 0) << "the wsClassic preset is not applied";
    EXPECT_EQ(Clock->Appearance()->BorderWidth(), 4);
    EXPECT_EQ(Clock->Appearance()->HourPointerShadow(), clBtnShadow);
    EXPECT_EQ(U8(Clock->Appearance()->HourFont()->Name()), "Tahoma");
}

struct THandCase {
    int H, M;
};

TEST_F(ClockTest, HandsEndWhereTheTimeSaysAtATableOfTimes) {
    Clock->SetShowNumbers(false);
    Clock->SetShowAMPM(false);
    const THandCase Cases[] = {{3, 0}, {15, 0}, {1, 20}, {7, 10}, {9, 45}, {11, 50}, {6, 30}, {0, 0}};
    for (const THandCase& C : Cases) {
        SCOPED_TRACE(std::to_string(C.H) + ":" + std::to_string(C.M));
        Clock->SetTime(At(C.H, C.M));
        PumpUntilIdle();
        const double Ah = (C.H % 12) * 30 + C.M * 0.5, Am = C.M * 6.0;
        // The hour hand runs to half the radius, the minute hand to 0.7 of it.
        EXPECT_LT(Around(Along(Ah, 0.25)).first, 80);
        EXPECT_LT(Around(Along(Ah, 0.46)).first, 80) << "near the hour hand's end";
        if (std::fabs(std::remainder(Ah - Am, 360.0)) > 12) {
            EXPECT_GT(Around(Along(Ah, 0.58)).first, 190) << "past the hour hand's end";
        }
        EXPECT_LT(Around(Along(Am, 0.4)).first, 80);
        EXPECT_LT(Around(Along(Am, 0.66)).first, 80) << "near the minute hand's end";
        EXPECT_GT(Around(Along(Am, 0.78)).first, 190) << "past the minute hand's end";
        // The tail reaches a tenth of the radius behind the centre.
        EXPECT_LT(Around(Along(Am + 180, 0.06)).first, 80);
        EXPECT_GT(Around(Along(Am + 180, 0.16)).first, 150);
    }
}

TEST_F(ClockTest, TheHandShadowIsTheResolvedButtonShadowColour) {
    Clock->SetShowNumbers(false);
    Clock->SetShowAMPM(false);
    Clock->SetTime(At(3, 0));
    PumpUntilIdle();
    const TPoint C = Clock->GetCenter();
    // At 3 o'clock the hour hand lies along the centre line, 4 pixels wide; its shadow lies 3
    // pixels lower and 1 to the left: a row only the shadow covers.
    const uint32_t Rgb = VclTests::ShownColour(Clock, C.X + 20, C.Y + 4);
    const uint32_t Shadow = VclTests::Rgb(clBtnShadow);
    for (int Shift : {16, 8, 0}) {
        const int Want = (255 * (255 - 80) + int((Shadow >> Shift) & 0xFF) * 80) / 255;
        EXPECT_NEAR(int((Rgb >> Shift) & 0xFF), Want, 14) << "channel " << Shift;
    }
}

TEST_F(ClockTest, ClicksSetTheHourInsideTheDialAndTheMinuteOutsideIt) {
    const TPoint C = Clock->GetCenter();
    Click(Clock->Handle(), POINT{C.X + 50, C.Y});
    EXPECT_EQ(Shown(), "03:00:00");
    Clock->SetTime(At(14, 10));
    Click(Clock->Handle(), POINT{C.X + 50, C.Y});
    EXPECT_EQ(Shown(), "15:10:00") << "in the afternoon the same place is 15";
    Click(Clock->Handle(), POINT{C.X + 5, C.Y - 60});
    EXPECT_EQ(Shown(), "12:10:00") << "near 12 in the afternoon";
    Clock->SetTime(At(4, 10));
    Click(Clock->Handle(), POINT{C.X - 5, C.Y - 60});
    EXPECT_EQ(Shown(), "00:10:00") << "near 12 in the morning";
    Click(Clock->Handle(), POINT{175, 175});
    Word H, M, S, Ms;
    DecodeTime(Clock->Time(), H, M, S, Ms);
    EXPECT_GT(M, 15);
    EXPECT_LT(M, 30) << "the lower right corner outside the dial";
    Click(Clock->Handle(), POINT{C.X, 3});
    DecodeTime(Clock->Time(), H, M, S, Ms);
    EXPECT_EQ(M, 0) << "straight above the centre in the margin";
    EXPECT_EQ(Clock->XYToMinute(C.X, 3), 0);
    EXPECT_EQ(Clock->XYToMinute(C.X, 178), 30);
    EXPECT_EQ(Clock->XYToMinute(2, C.Y), 45);
}

TEST_F(ClockTest, AClickOnTheAMPMBoxSwitchesTheHalfOfTheDay) {
    Clock->SetTime(At(9, 5));
    const TRect B = Clock->GetAMPMRect();
    ASSERT_GT(B.Width(), 8);
    EXPECT_NEAR((B.Left + B.Right) / 2.0, Clock->GetCenter().X, 1) << "centred under the centre";
    EXPECT_GT(B.Top, Clock->GetCenter().Y);
    Changes = 0;
    Click(Clock->Handle(), POINT{B.Left + 3, B.Top + 2});
    EXPECT_EQ(Shown(), "21:05:00");
    EXPECT_FALSE(Clock->AM());
    EXPECT_EQ(Changes, 1);
    Click(Clock->Handle(), POINT{B.Left + 3, B.Top + 2});
    EXPECT_EQ(Shown(), "09:05:00");
    EXPECT_TRUE(Clock->AM());
    Clock->SetShowAMPM(false);
    EXPECT_EQ(Clock->GetAMPMRect(), TRect(-1, -1, -1, -1));
}

struct TKeyCase {
    int H, M;
    WORD Key;
    const char* Want;
};

TEST_F(ClockTest, KeysStepTheHourAndTheMinute) {
    const TKeyCase Cases[] = {
        {15, 20, 'A', "03:20:00"}, {3, 20, 'P', "15:20:00"}, {3, 20, 'A', "03:20:00"}, {15, 20, 'P', "15:20:00"},
        {10, 59, VK_RIGHT, "11:00:00"}, {23, 59, VK_RIGHT, "00:00:00"}, {0, 0, VK_LEFT, "23:59:00"},
        {5, 7, VK_LEFT, "05:06:00"}, {23, 5, VK_PRIOR, "00:05:00"}, {4, 5, VK_PRIOR, "05:05:00"},
        {0, 5, VK_NEXT, "23:05:00"}, {7, 40, VK_HOME, "12:40:00"}, {7, 20, VK_END, "07:00:00"},
        {7, 40, VK_END, "08:00:00"},   // minute 0 from the second half of the hour passes 12
        {7, 40, VK_UP, "07:40:00"}, {7, 40, VK_DOWN, "07:40:00"},
    };
    for (const TKeyCase& C : Cases) {
        Clock->SetTime(At(C.H, C.M));
        Clock->HandleKey(C.Key);
        EXPECT_EQ(Shown(), C.Want) << C.H << ":" << C.M << " key " << C.Key;
    }
}

TEST_F(ClockTest, MinuteZeroFromTheSecondHalfAdvancesTheHour) {
    Clock->SetTime(At(23, 45));
    Clock->SetMinute(0);
    EXPECT_EQ(Shown(), "00:00:00");
    Clock->SetTime(At(8, 15));
    Clock->SetMinute(0);
    EXPECT_EQ(Shown(), "08:00:00");
}

TEST_F(ClockTest, OutOfRangeHoursAndMinutesAreRefusedWithoutChange) {
    Clock->Animation = true;
    Clock->SetTime(At(10, 10));
    for (int Bad : {24, 60, 255, -1}) {
        try {
            Clock->SetHour(Bad);
            ADD_FAILURE() << "hour " << Bad << " was taken";
        } catch (const Exception& E) {
            EXPECT_EQ(U8(E.Message()), "Invalid time");
        }
        EXPECT_FALSE(Clock->Animating()) << "no animation towards an impossible hour";
    }
    EXPECT_THROW(Clock->SetMinute(60), Exception);
    PumpFor(30);
    EXPECT_EQ(Shown(), "10:10:00");
}

TEST_F(ClockTest, TheAnimationStepsTheHourAndReportsOnceAtTheEnd) {
    Clock->Animation = true;
    std::vector<int> Seen;
    Clock->OnChange = [&](TObject*) { ++Changes; };
    Clock->SetHour(23);
    EXPECT_EQ(Shown(), "00:00:00") << "an animated change starts from where the hand stands";
    EXPECT_TRUE(Clock->Animating());
    ASSERT_TRUE(PumpUntil(
        [&] {
            Word H, M, S, Ms;
            DecodeTime(Clock->Time(), H, M, S, Ms);
            if (Seen.empty() || Seen.back() != H) Seen.push_back(H);
            return !Clock->Animating();
        },
        3000));
    EXPECT_EQ(Shown(), "23:00:00");
    EXPECT_EQ(Changes, 1);
    // Each step is a tenth of the way left, at least one hour: 0, 2, 4, 6, ...
    ASSERT_GE(Seen.size(), 3u);
    for (size_t I = 1; I < Seen.size(); ++I) EXPECT_GT(Seen[I], Seen[I - 1]);
    // 45 to 0 runs forward through 59 and then advances the hour.
    Clock->SetTime(At(6, 45));
    Clock->SetMinute(0);
    ASSERT_TRUE(PumpUntil([&] { return !Clock->Animating(); }, 3000));
    EXPECT_EQ(Shown(), "07:00:00");
}

TEST_F(ClockTest, AutomaticModeShowsTheRunningTimeAndIgnoresInput) {
    Clock->Settings()->SetTimeOffset(60);
    Clock->Settings()->SetAuto(true);
    const TDateTime N = Now();
    const double Want = (N - std::floor(N)) + 60 / 1440.0;
    EXPECT_NEAR(Clock->GetDisplayTime(), Want - std::floor(Want), 3 / 86400.0);
    const TDateTime Stored = Clock->Time();
    const TPoint C = Clock->GetCenter();
    Click(Clock->Handle(), POINT{C.X + 50, C.Y});
    Clock->HandleKey(VK_PRIOR);
    EXPECT_EQ(Clock->Time(), Stored) << "clicks and keys do nothing";
    // The second hand is drawn in its colour where the seconds stood while it was painted.
    Clock->SetShowNumbers(false);
    PumpUntilIdle();
    auto Seconds = [&] {
        Word H, M, S, Ms;
        DecodeTime(Clock->GetDisplayTime(), H, M, S, Ms);
        return int(S);
    };
    // The clock's own timer may paint it again before its pixels are read, so the red angles are
    // collected first and the seconds read afterwards close the range the hand may stand in. The
    // wall clock runs on meanwhile, and on a busy machine one look can straddle a repaint: the
    // hand gets three looks.
    std::string Looks;
    bool Red = false;
    for (int Look = 0; Look < 3 && !Red; ++Look) {
        const int Before = Seconds();
        Clock->Invalidate();
        UpdateWindow(Clock->Handle());
        std::vector<double> RedAngles;
        // An anti-aliased one-pixel line may share its red with what lies under it: reddish is enough.
        // At some angles the rounded point beside it is white: the line may pass within one pixel.
        const auto Reddish = [](uint32_t Rgb) {
            const int R = int((Rgb >> 16) & 0xFF), G = int((Rgb >> 8) & 0xFF), B = int(Rgb & 0xFF);
            return R > 120 && R - G > 60 && R - B > 60;
        };
        for (double D = 0; D < 360; D += 0.5) {
            const POINT P = Along(D, 0.85);
            bool Found = false;
            for (int Dy = -1; Dy <= 1 && !Found; ++Dy)
                for (int Dx = -1; Dx <= 1 && !Found; ++Dx) Found = Reddish(VclTests::ShownColour(Clock, P.X + Dx, P.Y + Dy));
            if (Found) RedAngles.push_back(D);
        }
        int After = Seconds();
        if (After < Before) After += 60;
        const auto InRange = [&](double D) { return D >= Before * 6.0 - 2 && D <= After * 6.0 + 2; };
        Red = std::any_of(RedAngles.begin(), RedAngles.end(), [&](double D) { return InRange(D) || InRange(D + 360); });
        Looks += " [" + std::to_string(Before) + ".." + std::to_string(After) + " s: red at";
        for (double D : RedAngles) Looks += " " + std::to_string(int(D)) + "°";
        Looks += "]";
    }
    EXPECT_TRUE(Red) << "no second hand where the seconds stood:" << Looks;
    Clock->Settings()->SetAuto(false);
    EXPECT_EQ(Clock->GetDisplayTime(), Clock->Time());
}

TEST_F(ClockTest, TickMarksAndNumbersFollowTheSetting) {
    Clock->SetShowAMPM(false);
    Clock->SetTime(At(0, 0));   // both hands straight up
    // A one-pixel mark on a pixel boundary is drawn as two half-dark rows.
    auto Dark = [&](POINT P) { return Around(P).first < 170; };
    const POINT Quarter = Along(90, 0.93), Hour = Along(60, 0.93), Minute = Along(42, 0.94), Three = Along(90, 0.77);
    PumpUntilIdle();
    EXPECT_TRUE(Dark(Quarter));
    EXPECT_TRUE(Dark(Hour));
    EXPECT_LT(Around(Minute).first, 200) << "a grey minute mark";
    EXPECT_TRUE(Dark(Three)) << "the number 3";
    Clock->Appearance()->SetTickMarks(tmHours);
    PumpUntilIdle();
    EXPECT_TRUE(Dark(Hour));
    EXPECT_GT(Around(Minute).first, 200);
    EXPECT_FALSE(Dark(Three)) << "no numbers with hour marks only";
    Clock->Appearance()->SetTickMarks(tmQuartHours);
    PumpUntilIdle();
    EXPECT_TRUE(Dark(Quarter));
    EXPECT_FALSE(Dark(Hour));
    EXPECT_TRUE(Dark(Three));
    Clock->Appearance()->SetTickMarks(tmNone);
    PumpUntilIdle();
    EXPECT_FALSE(Dark(Quarter));
    EXPECT_FALSE(Dark(Three));
}

TEST_F(ClockTest, APictureFaceIsStretchedWithItsTopLeftColourTransparent) {
    Clock->SetShowNumbers(false);
    TBitmap B(20, 20);
    B.Canvas()->Brush()->SetColor(0xFF00FF);
    B.Canvas()->FillRect(TRect(0, 0, 20, 20));
    B.Canvas()->Brush()->SetColor(0x0000FF);
    B.Canvas()->FillRect(TRect(5, 5, 15, 15));
    Clock->Appearance()->Picture()->Assign(&B);
    PumpUntilIdle();
    EXPECT_EQ(VclTests::ShownColour(Clock, 50, 130), 0xFF0000u) << "the picture, stretched";
    EXPECT_EQ(VclTests::ShownColour(Clock, 4, 4), VclTests::Rgb(Clock->Parent()->Color())) << "its key colour lets the parent show";
}

TEST_F(ClockTest, TheAMPMBoxRollsToTheOtherHalfWhenAnimated) {
    Clock->Animation = true;
    Clock->SetTime(At(9, 5));
    PumpUntilIdle();
    const TRect B = Clock->GetAMPMRect();
    Click(Clock->Handle(), POINT{B.Left + 3, B.Top + 2});
    EXPECT_FALSE(Clock->AM());
    EXPECT_EQ(Shown(), "21:05:00") << "the half changes at once, the roll only shows it";
    EXPECT_FALSE(Clock->Animating());
}

TEST_F(ClockTest, StylePresetsAndColourSets) {
    Clock->SetStyle(wsClassic);
    EXPECT_EQ(Clock->Appearance()->HourMarkLength(), 0) << "the style was already wsClassic";
    Clock->SetStyle(wsTower);
    EXPECT_EQ(Clock->Appearance()->Shape(), wsRect);
    EXPECT_EQ(Clock->Appearance()->AMPMColor(), TColor(0xB1F0FE));
    EXPECT_FALSE(Clock->ShowNumbers());
    Clock->SetStyle(wsClassic);
    EXPECT_EQ(Clock->Appearance()->HourMarkLength(), 8);
    EXPECT_EQ(Clock->Appearance()->Shape(), wsCircle) << "the reset comes first";
    EXPECT_EQ(U8(Clock->Appearance()->HourFont()->Name()), "Comic Sans MS");
    Clock->SetStyle(wsSuperNova);
    EXPECT_EQ(Clock->Appearance()->HourMarkLength(), 40);
    EXPECT_EQ(Clock->Appearance()->MinuteMarkLength(), 60);
    Clock->SetStyle(wsSports);
    EXPECT_EQ(Clock->Appearance()->CenterPointSize(), 50);
    Clock->Appearance()->SetBackgroundColor(0x123456);
    Clock->SetComponentStyle(tsCustom);
    EXPECT_EQ(Clock->Appearance()->BackgroundColor(), TColor(0x123456));
    EXPECT_EQ(Clock->Appearance()->CenterPointOuterBorderColor(), clBlack);
    Clock->SetComponentStyle(tsOffice2007Luna);
    EXPECT_EQ(Clock->Appearance()->BackgroundColor(), TColor(0xFFEFE3));
    EXPECT_EQ(Clock->Appearance()->HourPointer(), TColor(0x723708));
    Clock->SetComponentStyle(tsWindows7);
    EXPECT_EQ(Clock->Appearance()->BackgroundColorTo(), TColor(0xFDF3EB));
    // A look painted with a radial gradient of system colours paints their real colours.
    Clock->Appearance()->SetBackgroundGradient(wgRadial);
    Clock->Appearance()->SetBackgroundColor(clBtnFace);
    Clock->Appearance()->SetBackgroundColorTo(clBtnFace);
    Clock->SetShowNumbers(false);
    Clock->SetShowAMPM(false);
    PumpUntilIdle();
    const POINT Rim = Along(135, 0.8);
    EXPECT_EQ(VclTests::ShownColour(Clock, Rim.X, Rim.Y), VclTests::Rgb(clBtnFace));
}

}  // namespace
