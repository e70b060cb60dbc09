#include <gtest/gtest.h>
#include <limits>
#include "host/rtl/SysUtils.h"
#include "tests/host/rtl/LocaleRecords.h"

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

String FormatMessage(const String& Fmt, std::initializer_list<TVarRec> Args) {
    try {
        Format(Fmt, Args, DecimalPointRecord());
    } catch (const EConvertError& E) {
        return E.Message();
    }
    return u"(no exception)";
}
}  // namespace

TEST(Format, IntegersTextAndLayout) {
    const TFormatSettings US = DecimalPointRecord();
    struct Case { const char16_t* Fmt; std::initializer_list<TVarRec> Args; const char16_t* Text; };
    const Case Cases[] = {
        {u"%d|%5d|%-5d|%.3d", {7, 7, 7, 7}, u"7|    7|7    |007"},
        {u"%.3d|%5.3d", {-7, -7}, u"-007| -007"},
        {u"%d|%d", {INT64_MAX, INT64_MIN}, u"9223372036854775807|-9223372036854775808"},
        {u"%u|%u", {-1, 5u}, u"4294967295|5"},
        {u"%x|%.4x|%4x|%X", {255, 255, 10, -1}, u"FF|00FF|   A|FFFFFFFF"},
        {u"%x", {int64_t(-1)}, u"FFFFFFFFFFFFFFFF"},
        {u"%s-%s|%.2s|%5s|%-5s|", {u"a", String(u"b"), u"abcdef", u"ab", u"ab"}, u"a-b|ab|   ab|ab   |"},
        {u"%s", {char16_t(u'Z')}, u"Z"},
        {u"%1:s %0:s", {u"world", u"hello"}, u"hello world"},
        {u"%1:s %s %0:s", {u"a", u"b", u"c"}, u"b c a"},
        {u"%0:-4d|", {5}, u"5   |"},
        {u"%*d|%-*d|", {4, 3, 3, 1}, u"   3|1  |"},
        {u"%.*f|%*.*f", {1, 2.25, 8, 2, 3.14159}, u"2.3|    3.14"},
        {u"100%%", {}, u"100%"},
        {u"%p", {static_cast<const void*>(nullptr)}, u"0000000000000000"},
    };
    for (const auto& C : Cases) EXPECT_EQ(Format(C.Fmt, C.Args, US), C.Text) << StringToUtf8(C.Fmt);
}

TEST(Format, FloatConversionsUnderBothRecords) {
    const TFormatSettings US = DecimalPointRecord();
    const TFormatSettings Comma = DecimalCommaRecord();
    struct Case { const char16_t* Fmt; TVarRec Arg; const TFormatSettings* FS; const char16_t* Text; };
    const Case Cases[] = {
        {u"%f", 1234.5, &US, u"1234.50"},                    {u"%.0f", 2.5, &US, u"3"},
        {u"%.1f", -0.04, &US, u"0.0"},                       {u"%10.2f", 1234.5, &US, u"   1234.50"},
        {u"%.3f", 1e-10, &US, u"0.000"},                     {u"%.2f", 1e25, &US, u"1.00000000000000009E25"},   // 18 digits of the binary value
        {u"%n", 1234567.891, &US, u"1,234,567.89"},          {u"%.0n", 1234.5, &US, u"1,235"},
        {u"%m", 1234.5, &US, u"$1,234.50"},                  {u"%m", -1234.5, &US, u"($1,234.50)"},
        {u"%.0m", 1234.5, &US, u"$1,235"},
        {u"%e", 1234.5, &US, u"1.23450000000000E+003"},      {u"%.3e", -0.000123456, &US, u"-1.23E-004"},
        {u"%e", 0.0, &US, u"0.00000000000000E+000"},         {u"%.2e", 1e300, &US, u"1.0E+300"},
        {u"%g", 1234.5, &US, u"1234.5"},                     {u"%g", 1e20, &US, u"1E020"},
        {u"%g", 0.00001, &US, u"1E-005"},                    {u"%g", 0.0001, &US, u"0.0001"},
        {u"%.3g", 1234.5, &US, u"1.23E003"},                 {u"%g", 0.0, &US, u"0"},
        {u"%g", 1.0 / 3, &US, u"0.333333333333333"},         {u"%g", -0.0, &US, u"0"},
        {u"%f", NaN, &US, u"NAN"},                           {u"%e", Inf, &US, u"INF"},
        {u"%g", -Inf, &US, u"-INF"},                         {u"%m", NaN, &US, u"NAN"},
        {u"%f", Currency(1.005), &US, u"1.01"},              {u"%m", Currency(-2), &US, u"($2.00)"},
        {u"%g", Currency::FromScaled(12345), &US, u"1.2345"}, {u"%.2e", Currency(1500), &US, u"1.5E+003"},
        {u"%f", 1234.5, &Comma, u"1234,50"},                 {u"%n", 1234567.891, &Comma, u"1.234.567,89"},
        {u"%m", 1234.5, &Comma, u"1.234,50 \u20AC"},         {u"%m", -1234.5, &Comma, u"-1.234,50 \u20AC"},
        {u"%e", 1234.5, &Comma, u"1,23450000000000E+003"},   {u"%g", 0.5, &Comma, u"0,5"},
    };
    for (const auto& C : Cases) EXPECT_EQ(Format(C.Fmt, {C.Arg}, *C.FS), C.Text) << StringToUtf8(C.Fmt) << " " << StringToUtf8(C.Text);
}

TEST(Format, UsesTheCurrentRecordWhenNoneIsGiven) {
    TScopedFormatSettings Scope(DecimalCommaRecord());
    EXPECT_EQ(Format(u"%.1f", {2.25}), u"2,3");
    FormatSettings.CurrencyDecimals = 0;
    EXPECT_EQ(Format(u"%m", {1234.5}), u"1.235 \u20AC");
}

TEST(Format, BadFormatsAndArgumentsRaiseConvertError) {
    struct Case { const char16_t* Fmt; std::initializer_list<TVarRec> Args; };
    const Case Cases[] = {
        {u"%d", {u"text"}}, {u"%d", {1.5}},       {u"%d", {true}},     {u"%u", {1.5}},      {u"%x", {1.5}},
        {u"%s", {5}},       {u"%s", {1.5}},       {u"%s", {true}},     {u"%f", {5}},        {u"%e", {u"1.5"}},
        {u"%g", {true}},    {u"%m", {char16_t(u'x')}}, {u"%n", {nullptr}}, {u"%p", {5}},   {u"%q", {5}},
        {u"%", {}},         {u"%5", {5}},         {u"%-", {5}},        {u"%1:", {5, 6}},    {u"%d %d", {1}},
        {u"%2:d", {1, 2}},  {u"%*d", {u"4", 3}},  {u"%.*f", {1.5, 2.0}}, {u"abc%", {}},     {u"%99999999d", {1}},
        {u"%*d", {2000000000, 1}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(FormatMessage(C.Fmt, C.Args), u"Format '" + String(C.Fmt) + u"' invalid or incompatible with argument")
            << StringToUtf8(C.Fmt);
}
