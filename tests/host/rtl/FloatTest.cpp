#include <gtest/gtest.h>
#include <vector>
#include <string>
#include <cstdio>
#include <cstring>
#include <random>
#include <cmath>
#include <limits>
#include "host/rtl/SysUtils.h"
#include "tests/host/rtl/LocaleRecords.h"

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
}  // namespace

TEST(FloatToStr, GeneralFormatWithFifteenDigits) {
    const TFormatSettings US = DecimalPointRecord();
    struct Case { double Value; const char16_t* Text; };
    const Case Cases[] = {
        {0.0, u"0"},                 {-0.0, u"0"},                   {1.5, u"1.5"},
        {-1.5, u"-1.5"},             {100, u"100"},                  {1.0 / 3, u"0.333333333333333"},
        {2.0 / 3, u"0.666666666666667"}, {0.1 + 0.2, u"0.3"},       {123456789012345.0, u"123456789012345"},
        {1e15, u"1E15"},             {1234567890123456.0, u"1.23456789012346E15"},
        {0.0001, u"0.0001"},         {0.00001, u"1E-5"},             {-1.25e-7, u"-1.25E-7"},
        {1.7976931348623157e308, u"1.79769313486232E308"},          {4.9406564584124654e-324, u"4.94065645841247E-324"},
        {NaN, u"NAN"},               {Inf, u"INF"},                  {-Inf, u"-INF"},
    };
    for (const auto& C : Cases) EXPECT_EQ(FloatToStr(C.Value, US), C.Text) << C.Value;
    const TFormatSettings Comma = DecimalCommaRecord();
    EXPECT_EQ(FloatToStr(-1234.5, Comma), u"-1234,5");
    EXPECT_EQ(FloatToStr(2.5e-9, Comma), u"2,5E-9");
}

// The decimal digits of a double (taken through to_chars) are those of the long double printf,
// for values whose 18th digit rounds either way, halves, extremes and random bit patterns.
TEST(FloatToDecimal, DoublesGiveTheExactDigitsOfTheLongDoublePrintf) {
    std::vector<double> Values = {0.1, 0.3, 2.675, 1.005, 123456789012345680.0, 5e-324, 1.7976931348623157e308,
                                  0.5, 1e15, 999999999999999.9, 4.35, 1.0 / 3, 2.0 / 3, 1e-7, 12345.678};
    std::mt19937_64 Random(2026);
    for (int I = 0; I < 20000; ++I) {
        uint64_t Bits = Random();
        double D;
        std::memcpy(&D, &Bits, sizeof D);
        if (std::isfinite(D)) Values.push_back(D);
    }
    for (double V : Values) {
        TFloatRec Rec;
        FloatToDecimal(Rec, V, 18, 9999);
        char Buf[64];
        std::snprintf(Buf, sizeof Buf, "%.17Le", static_cast<long double>(std::fabs(V)));
        std::string Digits;
        for (const char* P = Buf; *P != 'e'; ++P)
            if (*P != '.') Digits += *P;
        while (!Digits.empty() && Digits.back() == '0') Digits.pop_back();
        ASSERT_EQ(std::string(Rec.Digits), Digits) << Buf;
        ASSERT_EQ(Rec.Exponent, std::atoi(std::strchr(Buf, 'e') + 1) + 1) << Buf;
        ASSERT_EQ(Rec.Negative, V < 0) << Buf;
    }
    // Rounding to the digits asked for works on those exact digits: 2.675 is 2.67499999...
    EXPECT_EQ(FloatToStrF(2.675, ffFixed, 15, 2, TFormatSettings::EnglishUS()), u"2.67");
    EXPECT_EQ(FloatToStrF(0.125, ffFixed, 15, 2, TFormatSettings::EnglishUS()), u"0.13");
}

TEST(FloatToStr, FormatsPrecisionAndDigits) {
    const TFormatSettings US = DecimalPointRecord();
    const TFormatSettings Comma = DecimalCommaRecord();
    struct Case { double Value; TFloatFormat Format; int Precision, Digits; const TFormatSettings* FS; const char16_t* Text; };
    const Case Cases[] = {
        {1234.5678, ffFixed, 15, 2, &US, u"1234.57"},
        {1234.5678, ffNumber, 15, 2, &US, u"1,234.57"},
        {1234.5678, ffCurrency, 15, 2, &US, u"$1,234.57"},
        {-1234.5678, ffCurrency, 15, 2, &US, u"($1,234.57)"},
        {1234.5678, ffExponent, 15, 3, &US, u"1.23456780000000E+003"},
        {1234.5678, ffExponent, 4, 0, &US, u"1.235E+3"},
        {0.0, ffExponent, 3, 2, &US, u"0.00E+00"},
        {1234.5678, ffGeneral, 4, 0, &US, u"1235"},
        {1234.5678, ffGeneral, 3, 0, &US, u"1.23E3"},
        {1234.5678, ffGeneral, 3, 3, &US, u"1.23E003"},
        {0.125, ffFixed, 15, 2, &US, u"0.13"},           // decimal halves round away from zero
        {-0.125, ffFixed, 15, 2, &US, u"-0.13"},
        {-0.001, ffFixed, 15, 2, &US, u"0.00"},           // no sign once rounded to zero
        {0.5, ffFixed, 15, 0, &US, u"1"},
        {999.999, ffNumber, 15, 2, &US, u"1,000.00"},
        {1e20, ffFixed, 15, 2, &US, u"1E20"},             // wider than the precision: general
        {123.0, ffFixed, 2, 2, &US, u"1.2E02"},         // the exponent gets Digits digits
        {NaN, ffFixed, 15, 2, &US, u"NAN"},
        {-Inf, ffNumber, 15, 2, &US, u"-INF"},
        {1234567.891, ffNumber, 15, 2, &Comma, u"1.234.567,89"},
        {1234567.891, ffCurrency, 15, 2, &Comma, u"1.234.567,89 \u20AC"},
        {-1234567.891, ffCurrency, 15, 2, &Comma, u"-1.234.567,89 \u20AC"},
        {0.5, ffFixed, 15, 3, &Comma, u"0,500"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(FloatToStrF(C.Value, C.Format, C.Precision, C.Digits, *C.FS), C.Text) << StringToUtf8(C.Text);
}

TEST(FloatToStr, CurrencyLayouts) {
    TFormatSettings F = DecimalPointRecord();
    F.CurrencyString = u"$";
    const char16_t* Positive[4] = {u"$1.50", u"1.50$", u"$ 1.50", u"1.50 $"};
    for (int I = 0; I < 4; ++I) {
        F.CurrencyFormat = static_cast<Byte>(I);
        EXPECT_EQ(FloatToStrF(1.5, ffCurrency, 15, 2, F), Positive[I]);
    }
    const char16_t* Negative[16] = {u"($1.50)", u"-$1.50",   u"$-1.50",   u"$1.50-",  u"(1.50$)",   u"-1.50$",
                                    u"1.50-$",  u"1.50$-",   u"-1.50 $",  u"-$ 1.50", u"1.50 $-",   u"$ 1.50-",
                                    u"$ -1.50", u"1.50- $",  u"($ 1.50)", u"(1.50 $)"};
    for (int I = 0; I < 16; ++I) {
        F.NegCurrFormat = static_cast<Byte>(I);
        EXPECT_EQ(FloatToStrF(-1.5, ffCurrency, 15, 2, F), Negative[I]) << I;
    }
}

TEST(FloatToStr, CurrencyText) {
    const TFormatSettings US = DecimalPointRecord();
    EXPECT_EQ(CurrToStr(Currency(1234.5), US), u"1234.5");
    EXPECT_EQ(CurrToStr(Currency(), US), u"0");
    EXPECT_EQ(CurrToStr(Currency::FromScaled(1), US), u"0.0001");
    EXPECT_EQ(CurrToStr(Currency::MinValue(), US), u"-922337203685477.5808");
    EXPECT_EQ(CurrToStr(Currency::MaxValue(), DecimalCommaRecord()), u"922337203685477,5807");
    EXPECT_EQ(CurrToStrF(Currency(1234.5), ffCurrency, 2, US), u"$1,234.50");
    EXPECT_EQ(CurrToStrF(Currency::FromScaled(12345), ffFixed, 2, US), u"1.23");
    EXPECT_EQ(CurrToStrF(Currency::FromScaled(12355), ffFixed, 2, US), u"1.24");
    EXPECT_EQ(CurrToStrF(Currency::FromScaled(-50), ffFixed, 2, US), u"-0.01");
    EXPECT_EQ(CurrToStrF(Currency(-1), ffNumber, 0, US), u"-1");
}

TEST(StrToFloat, ReadsUnderBothRecords) {
    const TFormatSettings US = DecimalPointRecord();
    const TFormatSettings Comma = DecimalCommaRecord();
    struct Case { const char16_t* Text; const TFormatSettings* FS; bool Ok; double Value; };
    const Case Cases[] = {
        {u"1.5", &US, true, 1.5},          {u"  -1.5e3  ", &US, true, -1500},  {u"1E+2", &US, true, 100},
        {u"+.5", &US, true, 0.5},          {u"5.", &US, true, 5},              {u"1e-400", &US, true, 0},
        {u"0.1", &US, true, 0.1},          {u"1,5", &US, false, 0},            {u"1,000", &US, false, 0},
        {u"", &US, false, 0},              {u"  ", &US, false, 0},             {u"abc", &US, false, 0},
        {u"1.5x", &US, false, 0},          {u"1e", &US, false, 0},             {u"1e+", &US, false, 0},
        {u"--1", &US, false, 0},           {u".", &US, false, 0},              {u"1.2.3", &US, false, 0},
        {u"$1", &US, false, 0},            {u"0x10", &US, false, 0},           {u"1e400", &US, false, 0},
        {u"\t1", &US, false, 0},
        {u"1,5", &Comma, true, 1.5},       {u"-0,25E1", &Comma, true, -2.5},   {u"1.5", &Comma, false, 0},
        {u"1.000,5", &Comma, false, 0},
    };
    for (const auto& C : Cases) {
        double V = -7;
        EXPECT_EQ(TryStrToFloat(C.Text, V, *C.FS), C.Ok) << StringToUtf8(C.Text);
        if (C.Ok) {
            EXPECT_EQ(V, C.Value) << StringToUtf8(C.Text);
        } else {
            EXPECT_EQ(V, -7) << StringToUtf8(C.Text);   // untouched on failure
        }
        EXPECT_EQ(StrToFloatDef(C.Text, 99, *C.FS), C.Ok ? C.Value : 99);
    }
    for (const char16_t* Special : {u"NAN", u"nan", u"INF", u"-INF", u"+inf"}) {
        double V;
        EXPECT_FALSE(TryStrToFloat(Special, V, US)) << StringToUtf8(Special);   // printed, never read
    }
    try {
        StrToFloat(u"12abc", US);
        FAIL() << "no exception";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), u"'12abc' is not a valid floating point value");
    }
}

TEST(StrToFloat, CurrencyReadsExactDecimals) {
    const TFormatSettings US = DecimalPointRecord();
    const TFormatSettings Comma = DecimalCommaRecord();
    struct Case { const char16_t* Text; const TFormatSettings* FS; bool Ok; int64_t Scaled; };
    const Case Cases[] = {
        {u"1.23456", &US, true, 12346},            {u"1.23455", &US, true, 12346},     {u"1.23465", &US, true, 12346},
        {u"1.234650001", &US, true, 12347},        {u"-0.00005", &US, true, 0},        {u"0.00015", &US, true, 2},
        {u"1e3", &US, true, 10000000},             {u"12.5e-5", &US, true, 1},         {u"0", &US, true, 0},
        {u"922337203685477.5807", &US, true, INT64_MAX},
        {u"-922337203685477.5808", &US, true, INT64_MIN},
        {u"922337203685477.5808", &US, false, 0},  {u"1e20", &US, false, 0},           {u"NAN", &US, false, 0},
        {u"INF", &US, false, 0},                   {u"abc", &US, false, 0},
        {u"12,34", &Comma, true, 123400},          {u"12.34", &Comma, false, 0},
    };
    for (const auto& C : Cases) {
        Currency V;
        EXPECT_EQ(TryStrToCurr(C.Text, V, *C.FS), C.Ok) << StringToUtf8(C.Text);
        if (C.Ok) {
            EXPECT_EQ(V.Scaled(), C.Scaled) << StringToUtf8(C.Text);
        }
        EXPECT_EQ(StrToCurrDef(C.Text, Currency(-1), *C.FS).Scaled(), C.Ok ? C.Scaled : -10000) << StringToUtf8(C.Text);
    }
    EXPECT_THROW(StrToCurr(u"x", US), EConvertError);
}

TEST(StrToFloat, UsesTheCurrentRecordWhenNoneIsGiven) {
    TScopedFormatSettings Scope(DecimalCommaRecord());
    EXPECT_EQ(StrToFloat(u"2,5"), 2.5);
    EXPECT_EQ(FloatToStr(2.5), u"2,5");
    EXPECT_EQ(StrToCurrDef(u"2.5", Currency(7)), Currency(7));
}

TEST(FormatFloat, PatternTable) {
    const TFormatSettings US = DecimalPointRecord();
    struct Case { const char16_t* Pattern; double Value; const char16_t* Text; };
    const Case Cases[] = {
        // the classic table: 1234, -1234, 0.5 and 0 under each pattern
        {u"", 1234, u"1234"},                     {u"", -1234, u"-1234"},          {u"", 0.5, u"0.5"},            {u"", 0, u"0"},
        {u"0", 1234, u"1234"},                    {u"0", -1234, u"-1234"},         {u"0", 0.5, u"1"},             {u"0", 0, u"0"},
        {u"0.00", 1234, u"1234.00"},              {u"0.00", -1234, u"-1234.00"},   {u"0.00", 0.5, u"0.50"},       {u"0.00", 0, u"0.00"},
        {u"#.##", 1234, u"1234"},                 {u"#.##", -1234, u"-1234"},      {u"#.##", 0.5, u".5"},         {u"#.##", 0, u""},
        {u"#,##0.00", 1234, u"1,234.00"},         {u"#,##0.00", -1234, u"-1,234.00"}, {u"#,##0.00", 0.5, u"0.50"}, {u"#,##0.00", 0, u"0.00"},
        {u"#,##0.00;(#,##0.00)", 1234, u"1,234.00"}, {u"#,##0.00;(#,##0.00)", -1234, u"(1,234.00)"},
        {u"#,##0.00;(#,##0.00)", 0.5, u"0.50"},   {u"#,##0.00;(#,##0.00)", 0, u"0.00"},
        {u"#,##0.00;;Zero", 1234, u"1,234.00"},   {u"#,##0.00;;Zero", -1234, u"-1,234.00"},
        {u"#,##0.00;;Zero", 0.5, u"0.50"},        {u"#,##0.00;;Zero", 0, u"Zero"},
        {u"0.000E+00", 1234, u"1.234E+03"},       {u"0.000E+00", -1234, u"-1.234E+03"},
        {u"0.000E+00", 0.5, u"5.000E-01"},        {u"0.000E+00", 0, u"0.000E+00"},
        {u"#.###E-0", 1234, u"1.234E3"},          {u"#.###E-0", -1234, u"-1.234E3"},
        {u"#.###E-0", 0.5, u"5E-1"},              {u"#.###E-0", 0, u"0E0"},
        // more of the language
        {u"0.00", 0.125, u"0.13"},                {u"000", 5, u"005"},             {u"#0#", 5, u"05"},
        {u"0", 123456, u"123456"},                {u"#,##0", 1234567, u"1,234,567"}, {u"#,#", 1234567.8, u"1,234,568"},
        {u".00", 12.5, u"12.50"},                 {u"0.0", -0.04, u"0.0"},         {u"0.0;;\"nil\"", -0.04, u"nil"},
        {u"0;(0);\"nil\"", -5, u"(5)"},           {u"0;(0);\"nil\"", 0.4, u"nil"},  {u"0.0;;", -2, u"-2.0"},
        {u"\"Total: \"0.00", 5, u"Total: 5.00"},  {u"'x'0", 5, u"x5"},             {u"0 kg", 5, u"5 kg"},
        {u"0%", 50, u"50%"},                      {u"0.0E-00", 12345, u"1.2E04"},  {u"0.0E-00", 0.00012, u"1.2E-04"},
        {u"0.00e+0", 12345, u"1.23e+4"},          {u"00.0E+0", 12345, u"12.3E+3"},  {u"0.00", 1e25, u"1E25"},
        {u"0.00", NaN, u"NAN"},                   {u"0.00", -Inf, u"-INF"},        {u"0.00;(0.00)", Inf, u"INF"},
        {u"0.##", 2.999, u"3"},                   {u"0.0#", 2.5, u"2.5"},          {u"0.0#", 2.0, u"2.0"},
        {u"#", 0.4, u""},                         {u"0.#####", 0.00001, u"0.00001"},
        {u"000-00-0000", 123456789, u"123-45-6789"}, {u"(000) 000-0000", 5551234567.0, u"(555) 123-4567"},
        {u"0.00", -1e-300, u"0.00"},              {u"#,##0", 1e17, u"100,000,000,000,000,000"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(FormatFloat(C.Pattern, C.Value, US), C.Text) << StringToUtf8(C.Pattern) << " " << C.Value;
}

TEST(FormatFloat, DecimalCommaRecordAndCurrency) {
    const TFormatSettings Comma = DecimalCommaRecord();
    EXPECT_EQ(FormatFloat(u"#,##0.00 \u20AC", 1234567.891, Comma), u"1.234.567,89 \u20AC");
    EXPECT_EQ(FormatFloat(u"0.0", 0.25, Comma), u"0,3");
    EXPECT_EQ(FormatFloat(u"", 0.25, Comma), u"0,25");
    EXPECT_EQ(FormatCurr(u"#,##0.00", Currency::FromScaled(12345678), DecimalPointRecord()), u"1,234.57");
    EXPECT_EQ(FormatCurr(u"0.0000", Currency::MinValue(), DecimalPointRecord()), u"-922337203685477.5808");
    TScopedFormatSettings Scope(Comma);
    EXPECT_EQ(FormatFloat(u"0.00", 3.14159), u"3,14");
}
