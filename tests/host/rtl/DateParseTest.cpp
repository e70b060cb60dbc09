#include <gtest/gtest.h>
#include <cmath>
#include "host/rtl/SysUtils.h"
#include "tests/host/rtl/LocaleRecords.h"

namespace {
int ThisYear() {
    Word Y, M, D;
    DecodeDate(Now(), Y, M, D);
    return Y;
}

struct TParseCase {
    const char16_t* Text;
    bool Ok;
    int Y = 0, M = 0, D = 0;   // Y 0: no date part
    int H = 0, N = 0, S = 0;
};

void Check(const TParseCase* Cases, size_t Count, const TFormatSettings& FS) {
    for (size_t I = 0; I < Count; ++I) {
        const TParseCase& C = Cases[I];
        TDateTime V = -12345;
        EXPECT_EQ(TryVarDateFromStr(C.Text, V, FS), C.Ok) << StringToUtf8(C.Text);
        if (!C.Ok) {
            EXPECT_EQ(V, -12345) << StringToUtf8(C.Text);
            continue;
        }
        TDateTime Expected = (C.Y ? EncodeDate(C.Y, C.M, C.D) : 0) + EncodeTime(C.H, C.N, C.S, 0);
        EXPECT_NEAR(V, Expected, 1e-9) << StringToUtf8(C.Text);
    }
}
}  // namespace

TEST(DateParse, EnglishRecord) {
    const int Y = ThisYear();
    const TParseCase Cases[] = {
        {u"3/5/2024", true, 2024, 3, 5, 0, 0, 0},           {u" 3/5/2024 ", true, 2024, 3, 5, 0, 0, 0},
        {u"3-5-2024", true, 2024, 3, 5, 0, 0, 0},           {u"3.5.2024", true, 2024, 3, 5, 0, 0, 0},
        {u"13/5/2024", true, 2024, 5, 13, 0, 0, 0},         // no month 13: day and month swap
        {u"2024-03-05", true, 2024, 3, 5, 0, 0, 0},         {u"2024/3/5", true, 2024, 3, 5, 0, 0, 0},
        {u"3/5/24", true, 2024, 3, 5, 0, 0, 0},             {u"3/5/29", true, 2029, 3, 5, 0, 0, 0},
        {u"3/5/30", true, 1930, 3, 5, 0, 0, 0},             {u"3/5/99", true, 1999, 3, 5, 0, 0, 0},
        {u"3/5", true, Y, 3, 5, 0, 0, 0},                   {u"25/5", true, Y, 5, 25, 0, 0, 0},
        {u"3/2024", true, 2024, 3, 1, 0, 0, 0},             {u"1.5", true, Y, 1, 5, 0, 0, 0},
        {u"5-Mar-2024", true, 2024, 3, 5, 0, 0, 0},         {u"5 mar 24", true, 2024, 3, 5, 0, 0, 0},
        {u"March 5, 2024", true, 2024, 3, 5, 0, 0, 0},      {u"Tuesday, March 5, 2024", true, 2024, 3, 5, 0, 0, 0},
        {u"Mar. 5 2024", true, 2024, 3, 5, 0, 0, 0},        {u"Mar 2024", true, 2024, 3, 1, 0, 0, 0},
        {u"5 March", true, Y, 3, 5, 0, 0, 0},
        {u"12:30", true, 0, 0, 0, 12, 30, 0},               {u"12:30:15", true, 0, 0, 0, 12, 30, 15},
        {u"12:30 PM", true, 0, 0, 0, 12, 30, 0},            {u"12:30 am", true, 0, 0, 0, 0, 30, 0},
        {u"3 PM", true, 0, 0, 0, 15, 0, 0},                 {u"3pm", true, 0, 0, 0, 15, 0, 0},
        {u"3:15 p", true, 0, 0, 0, 15, 15, 0},              {u"0:00", true, 0, 0, 0, 0, 0, 0},
        {u"3/5/2024 2:30 PM", true, 2024, 3, 5, 14, 30, 0}, {u"2:30 PM 3/5/2024", true, 2024, 3, 5, 14, 30, 0},
        {u"2024-03-05 23:59:59", true, 2024, 3, 5, 23, 59, 59},
        {u"", false},            {u"   ", false},           {u"abc", false},          {u"12", false},
        {u"2024", false},        {u"3/5/2024/1", false},    {u"2/30/2024", false},    {u"31/31/2024", false},
        {u"25:00", false},       {u"12:60", false},         {u"13 PM", false},        {u"0 AM", false},
        {u"12:30:15:10", false}, {u"3/5/2024 x", false},    {u"Mar Apr 5", false},    {u"PM 3 AM", false},
        {u"1.5.6.7", false},     {u"3/5/2024 12:", false},  {u"\u00BD", false},       {u"123:30", false},
        {u"$5", false},          {u"Mar", false},           {u"A1", false},           {u"PM 3", false},
        {u"TRUE", false},        {u"1e5", false},           {u"5%", false},           {u"am", false},
        {u"PM 3:15", true, 0, 0, 0, 15, 15, 0},             {u"Jan1", true, Y, 1, 1, 0, 0, 0},
    };
    Check(Cases, std::size(Cases), DecimalPointRecord());
}

TEST(DateParse, DecimalCommaRecord) {
    const TParseCase Cases[] = {
        {u"05.03.2024", true, 2024, 3, 5, 0, 0, 0},         {u"5/3/2024", true, 2024, 3, 5, 0, 0, 0},
        {u"5-3-24", true, 2024, 3, 5, 0, 0, 0},             {u"5. M\u00E4rz 2024", true, 2024, 3, 5, 0, 0, 0},
        {u"5 m\u00C4rz 2024", true, 2024, 3, 5, 0, 0, 0},   {u"5 Mar 2024", true, 2024, 3, 5, 0, 0, 0},
        {u"Dienstag, 5. M\u00E4rz 2024", true, 2024, 3, 5, 0, 0, 0},
        {u"3/13/2024", true, 2024, 3, 13, 0, 0, 0},         {u"05.03.2024 14:07", true, 2024, 3, 5, 14, 7, 0},
        {u"14:07:09", true, 0, 0, 0, 14, 7, 9},             {u"31.02.2024", false},
    };
    Check(Cases, std::size(Cases), DecimalCommaRecord());
}

TEST(DateParse, DotAsTimeSeparator) {
    TFormatSettings F = DecimalCommaRecord();
    F.TimeSeparator = u'.';
    F.DateSeparator = u'-';
    F.ShortDateFormat = u"d-M-yyyy";
    const TParseCase Cases[] = {
        {u"1.5", true, 0, 0, 0, 1, 5, 0},     {u"1.2.3", true, 0, 0, 0, 1, 2, 3},
        {u"5-3-2024 10.30", true, 2024, 3, 5, 10, 30, 0},   {u"10:30", true, 0, 0, 0, 10, 30, 0},
    };
    Check(Cases, std::size(Cases), F);
}

TEST(DateParse, YearMonthDayRecordAndNegativeSerials) {
    TFormatSettings F = DecimalPointRecord();
    F.ShortDateFormat = u"yyyy/MM/dd";
    const TParseCase Cases[] = {
        {u"24/3/5", true, 2024, 3, 5, 0, 0, 0},   {u"2024/3/5", true, 2024, 3, 5, 0, 0, 0},
        {u"3/5", true, ThisYear(), 3, 5, 0, 0, 0},
    };
    Check(Cases, std::size(Cases), F);
    TDateTime V;
    ASSERT_TRUE(TryVarDateFromStr(u"1899/12/29 6:00", V, F));
    EXPECT_NEAR(V, -1.25, 1e-9);   // the time of day counts forward from midnight before day 0 too
}
