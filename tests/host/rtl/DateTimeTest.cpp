#include <gtest/gtest.h>
#include <cmath>
#include "host/rtl/SysUtils.h"
#include "tests/host/rtl/LocaleRecords.h"

namespace {
// Tuesday 5 March 2024, 14:07:09.045
TDateTime Sample() { return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45); }

int ThisYear() {
    Word Y, M, D;
    DecodeDate(Now(), Y, M, D);
    return Y;
}

::testing::AssertionResult SameMoment(TDateTime A, TDateTime B) {
    if (std::fabs(A - B) < 0.5 / MSecsPerDay) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << A << " vs " << B;
}
}  // namespace

TEST(DateTime, EncodeDecodeRoundTrip) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 3, 1), 61.0);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
    EXPECT_THROW(EncodeDate(2001, 2, 29), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    for (double Serial : {-693593.0, -1.0, 0.0, 1.0, 59.0, 60.0, 36526.0, 45000.0, 2958465.0}) {
        Word Y, M, D;
        DecodeDate(Serial, Y, M, D);
        EXPECT_EQ(EncodeDate(Y, M, D), Serial) << Serial;
    }
    Word H, Mi, S, Ms;
    DecodeTime(0.75 + 1.0 / MSecsPerDay * 1234, H, Mi, S, Ms);
    EXPECT_EQ(H, 18); EXPECT_EQ(Mi, 0); EXPECT_EQ(S, 1); EXPECT_EQ(Ms, 234);
    DecodeTime(-1.25, H, Mi, S, Ms);   // negative serials keep their time of day
    EXPECT_EQ(H, 6);
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 12)), 7);   // a Saturday
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
}

TEST(DateTime, FormatDateTimePatternTable) {
    const TFormatSettings US = DecimalPointRecord();
    const TDateTime T = Sample();
    struct Case { const char16_t* Pattern; TDateTime Value; const char16_t* Text; };
    const Case Cases[] = {
        {u"d/m/yy", T, u"5/3/24"},                 {u"dd/mm/yyyy", T, u"05/03/2024"},     {u"ddd", T, u"Tue"},
        {u"dddd", T, u"Tuesday"},                  {u"ddddd", T, u"3/5/2024"},            {u"dddddd", T, u"Tuesday, March 5, 2024"},
        {u"m mm mmm mmmm", T, u"3 03 Mar March"},  {u"yy yyyy y", T, u"24 2024 24"},      {u"h:n:s", T, u"14:7:9"},
        {u"hh:nn:ss.zzz", T, u"14:07:09.045"},     {u"z", T, u"45"},                      {u"hh:mm", T, u"14:07"},
        {u"h mm", T, u"14 07"},                    {u"h:mm am/pm", T, u"2:07 pm"},        {u"h:mm AM/PM", T, u"2:07 PM"},
        {u"h:mm Am/pM", T, u"2:07 pM"},            {u"h a/p", T, u"2 p"},                 {u"h A/P", T, u"2 P"},
        {u"h:mm ampm", T, u"2:07 PM"},             {u"t", T, u"2:07 PM"},                 {u"tt", T, u"2:07:09 PM"},
        {u"c", T, u"3/5/2024 2:07:09 PM"},         {u"", T, u"3/5/2024 2:07:09 PM"},      {u"c", EncodeDate(2024, 3, 5), u"3/5/2024"},
        {u"\"Day\" d", T, u"Day 5"},               {u"'at' h", T, u"at 14"},              {u"yyyy-mm-dd", T, u"2024-03-05"},
        {u"hh \"am/pm\"", T, u"14 am/pm"},         {u"abc", T, u"ab3/5/2024 2:07:09 PM"},                   {u"h am/pm", EncodeTime(0, 5, 0, 0), u"12 am"},
        {u"h am/pm", EncodeTime(12, 0, 0, 0), u"12 pm"},                                  {u"hh:nn", 0.0, u"00:00"},
        {u"dd/mm/yyyy", 0.0, u"30/12/1899"},       {u"dd/mm/yyyy hh:nn", -1.25, u"29/12/1899 06:00"},
        {u"dddd d mmmm yyyy", EncodeDate(9999, 12, 31), u"Friday 31 December 9999"},
        {u"hhh:nnn:sss zz", T, u"14:07:09 45"},  {u"zz", EncodeTime(0, 0, 0, 5), u"05"},   {u"zzzz", T, u"045"},
        {u"aaa aaaa", T, u"Tue Tuesday"},         {u"yyy", T, u"2024"},                   {u"dddddddd", T, u"Tuesday, March 5, 2024"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(FormatDateTime(C.Pattern, C.Value, US), C.Text) << StringToUtf8(C.Pattern);
}

TEST(DateTime, FormatDateTimeUnderDecimalCommaRecord) {
    const TFormatSettings De = DecimalCommaRecord();
    const TDateTime T = Sample();
    EXPECT_EQ(FormatDateTime(u"dd/mm/yyyy hh:nn", T, De), u"05.03.2024 14:07");
    EXPECT_EQ(FormatDateTime(u"ddddd", T, De), u"05.03.2024");
    EXPECT_EQ(FormatDateTime(u"dddddd", T, De), u"Dienstag, 5. M\u00E4rz 2024");
    EXPECT_EQ(FormatDateTime(u"c", T, De), u"05.03.2024 14:07:09");
    EXPECT_EQ(DateToStr(T, De), u"05.03.2024");
    EXPECT_EQ(TimeToStr(T, De), u"14:07:09");
    EXPECT_EQ(DateTimeToStr(T, De), u"05.03.2024 14:07:09");
    TScopedFormatSettings Scope(De);
    EXPECT_EQ(DateToStr(T), u"05.03.2024");
    EXPECT_EQ(FormatDateTime(u"mmm", T), u"M\u00E4r");
}

TEST(DateTime, FormatsNamingEachOtherStopExpanding) {
    TFormatSettings F = DecimalPointRecord();
    F.ShortDateFormat = u"ddddd";   // names itself
    F.LongTimeFormat = u"tt";
    EXPECT_EQ(FormatDateTime(u"c", Sample(), F), u" ");
}

TEST(DateTime, StrToDateFollowsTheRecord) {
    const TFormatSettings US = DecimalPointRecord();
    const TFormatSettings De = DecimalCommaRecord();
    struct Case { const char16_t* Text; const TFormatSettings* FS; bool Ok; int Y, M, D; };
    const int Now = ThisYear();
    const Case Cases[] = {
        {u"3/5/2024", &US, true, 2024, 3, 5},     {u" 3 / 5 / 2024 ", &US, true, 2024, 3, 5},
        {u"3/5", &US, true, Now, 3, 5},           {u"3/5/", &US, false, 0, 0, 0},
        {u"2/29/2024", &US, true, 2024, 2, 29},   {u"2/29/2023", &US, false, 0, 0, 0},
        {u"13/5/2024", &US, false, 0, 0, 0},      {u"3-5-2024", &US, false, 0, 0, 0},
        {u"2024", &US, false, 0, 0, 0},           {u"", &US, false, 0, 0, 0},
        {u"3/5/2024x", &US, false, 0, 0, 0},      {u"3/5/2024/1", &US, false, 0, 0, 0},
        {u"0/5/2024", &US, false, 0, 0, 0},
        {u"05.03.2024", &De, true, 2024, 3, 5},   {u"5.3.2024.", &De, true, 2024, 3, 5},
        {u"5.3", &De, true, Now, 3, 5},           {u"5.3.", &De, false, 0, 0, 0},
        {u"3/5/2024", &De, false, 0, 0, 0},
    };
    for (const auto& C : Cases) {
        TDateTime V = -1;
        EXPECT_EQ(TryStrToDate(C.Text, V, *C.FS), C.Ok) << StringToUtf8(C.Text);
        if (C.Ok) {
            EXPECT_EQ(V, EncodeDate(C.Y, C.M, C.D)) << StringToUtf8(C.Text);
        }
    }
    try {
        StrToDate(u"31/31/2024", US);
        FAIL() << "no exception";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), u"'31/31/2024' is not a valid date");
    }
    EXPECT_EQ(StrToDateDef(u"x", 7, US), 7);
}

TEST(DateTime, TwoDigitYearsUseTheCenturyWindow) {
    TFormatSettings F = DecimalPointRecord();
    const int Now = ThisYear();
    F.TwoDigitYearCenturyWindow = 50;   // the 100 years ending 49 years from now
    for (int YY : {0, 24, 49, 50, 75, 99}) {
        TDateTime V;
        ASSERT_TRUE(TryStrToDate(u"1/1/" + IntToStr(YY), V, F));
        Word Y, M, D;
        DecodeDate(V, Y, M, D);
        EXPECT_EQ(Y % 100, YY);
        EXPECT_GE(Y, Now - 50);
        EXPECT_LT(Y, Now + 50);
    }
    TDateTime V;
    ASSERT_TRUE(TryStrToDate(u"1/1/024", V, F));   // three digits are taken as written
    EXPECT_EQ(V, EncodeDate(24, 1, 1));
}

TEST(DateTime, StrToTimeAndDateTime) {
    const TFormatSettings US = DecimalPointRecord();
    struct Case { const char16_t* Text; bool Ok; int H, N, S, Ms; };
    const Case Cases[] = {
        {u"14:07", true, 14, 7, 0, 0},       {u"14:07:09", true, 14, 7, 9, 0},     {u"14:07:09.045", true, 14, 7, 9, 45},
        {u"2:07 PM", true, 14, 7, 0, 0},     {u"2:07pm", true, 14, 7, 0, 0},       {u"PM 2:07", true, 14, 7, 0, 0},
        {u"12:00 AM", true, 0, 0, 0, 0},     {u"12:30 PM", true, 12, 30, 0, 0},    {u"9", true, 9, 0, 0, 0},
        {u"13:00 PM", false, 0, 0, 0, 0},    {u"0:30 AM", false, 0, 0, 0, 0},      {u"25:00", false, 0, 0, 0, 0},
        {u"14:60", false, 0, 0, 0, 0},       {u"14:", false, 0, 0, 0, 0},          {u"x", false, 0, 0, 0, 0},
        {u"14:07 x", false, 0, 0, 0, 0},
    };
    for (const auto& C : Cases) {
        TDateTime V = -1;
        EXPECT_EQ(TryStrToTime(C.Text, V, US), C.Ok) << StringToUtf8(C.Text);
        if (C.Ok) {
            EXPECT_TRUE(SameMoment(V, EncodeTime(C.H, C.N, C.S, C.Ms))) << StringToUtf8(C.Text);
        }
    }
    EXPECT_THROW(StrToTime(u"25:00", US), EConvertError);
    EXPECT_EQ(StrToTimeDef(u"25:00", 0.5, US), 0.5);

    EXPECT_TRUE(SameMoment(StrToDateTime(u"3/5/2024 2:07:09 PM", US), Sample() - 45.0 / MSecsPerDay));
    EXPECT_EQ(StrToDateTime(u"3/5/2024", US), EncodeDate(2024, 3, 5));
    EXPECT_TRUE(SameMoment(StrToDateTime(u"14:07", US), EncodeTime(14, 7, 0, 0)));
    EXPECT_TRUE(SameMoment(StrToDateTime(u"12/29/1899 6:00", US), -1.25));
    try {
        StrToDateTime(u"3/5/2024 99:00", US);
        FAIL() << "no exception";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), u"'3/5/2024 99:00' is not a valid date and time");
    }
    EXPECT_EQ(StrToDateTimeDef(u"?", 3, US), 3);
    // the text written by DateTimeToStr reads back under both records
    for (const TFormatSettings& F : {US, DecimalCommaRecord()}) {
        TDateTime Back;
        ASSERT_TRUE(TryStrToDateTime(DateTimeToStr(Sample(), F), Back, F));
        EXPECT_TRUE(SameMoment(Back, Sample() - 45.0 / MSecsPerDay));
    }
}

TEST(DateTime, ClockIsLocalAndConsistent) {
    TDateTime A = Now();
    TDateTime D = Date();
    TDateTime T = Time();
    EXPECT_GT(A, EncodeDate(2020, 1, 1));
    EXPECT_EQ(D, std::floor(D));
    EXPECT_GE(T, 0);
    EXPECT_LT(T, 1);
    EXPECT_LE(std::fabs((D + T) - A), 2.0 / SecsPerDay + (D > std::floor(A) ? 1 : 0));
}
