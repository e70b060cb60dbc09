#include <gtest/gtest.h>
#include <locale.h>
#include <cstdlib>
#include "host/rtl/SysUtils.h"
#include "tests/host/rtl/LocaleRecords.h"

namespace {
// What glibc reports for de_DE.UTF-8 (names shortened to what the checks need).
TPosixLocaleData GermanData() {
    TPosixLocaleData D;
    D.DecimalPoint = ",";
    D.ThousandsSep = ".";
    D.CurrencySymbol = "\xE2\x82\xAC";
    D.FracDigits = 2;
    D.PCsPrecedes = 0; D.PSepBySpace = 1;
    D.NCsPrecedes = 0; D.NSepBySpace = 1; D.NSignPosn = 1;
    D.DateFmt = "%d.%m.%Y";
    D.TimeFmt = "%T";
    D.DateTimeFmt = "%a %d %b %Y %T %Z";
    D.AmStr = "";
    D.PmStr = "";
    D.Months[2] = "M\xC3\xA4rz";
    D.AbMonths[2] = "M\xC3\xA4r";
    D.Days[2] = "Dienstag";
    D.AbDays[2] = "Di";
    return D;
}
}  // namespace

TEST(FormatSettings, EnglishUnitedStatesRecordIsFixed) {
    const TFormatSettings F = TFormatSettings::EnglishUS();
    EXPECT_EQ(F.DecimalSeparator, u'.');
    EXPECT_EQ(F.ThousandSeparator, u',');
    EXPECT_EQ(F.ShortDateFormat, u"M/d/yyyy");
    EXPECT_EQ(F.LongTimeFormat, u"h:mm:ss AMPM");
    EXPECT_EQ(F.CurrencyString, u"$");
    EXPECT_EQ(F.NegCurrFormat, 0);
    EXPECT_EQ(F.LongMonthNames[11], u"December");
    EXPECT_EQ(F.ShortDayNames[0], u"Sun");
    EXPECT_EQ(F, TFormatSettings::Create(u"C"));
    EXPECT_EQ(F, TFormatSettings::Create(u"POSIX"));
    EXPECT_EQ(F, TFormatSettings::Create(u"C.UTF-8"));
    EXPECT_EQ(F, TFormatSettings::Create(u"xx_NOWHERE.UTF-8"));   // not installed
}

TEST(FormatSettings, GermanLocaleData) {
    const TFormatSettings F = FormatSettingsFromPosix(GermanData());
    EXPECT_EQ(F.DecimalSeparator, u',');
    EXPECT_EQ(F.ThousandSeparator, u'.');
    EXPECT_EQ(F.ListSeparator, u';');
    EXPECT_EQ(F.CurrencyString, u"\u20AC");
    EXPECT_EQ(F.CurrencyFormat, 3);
    EXPECT_EQ(F.NegCurrFormat, 8);
    EXPECT_EQ(F.DateSeparator, u'.');
    EXPECT_EQ(F.TimeSeparator, u':');
    EXPECT_EQ(F.ShortDateFormat, u"dd.MM.yyyy");
    EXPECT_EQ(F.LongDateFormat, u"dddd d MMMM yyyy");
    EXPECT_EQ(F.LongTimeFormat, u"hh:mm:ss");
    EXPECT_EQ(F.ShortTimeFormat, u"hh:mm");
    EXPECT_EQ(F.TimeAMString, u"");
    EXPECT_EQ(F.LongMonthNames[2], u"M\u00E4rz");
    EXPECT_EQ(F.LongMonthNames[0], u"January");   // not given: kept
    const TDateTime T = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
    EXPECT_EQ(DateTimeToStr(T, F), u"05.03.2024 14:07:09");
    EXPECT_EQ(FormatDateTime(u"dddddd", T, F), u"Dienstag 5 M\u00E4rz 2024");
    EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2, F), u"-1.234,50 \u20AC");
    TDateTime Back;
    ASSERT_TRUE(TryStrToDateTime(DateTimeToStr(T, F), Back, F));
    EXPECT_EQ(FormatDateTime(u"c", Back, F), DateTimeToStr(T, F));
}

TEST(FormatSettings, EnglishLocaleDataAndTwelveHourClock) {
    const TFormatSettings F = FormatSettingsFromPosix(TPosixLocaleData());
    EXPECT_EQ(F.ShortDateFormat, u"MM/dd/yyyy");
    EXPECT_EQ(F.LongTimeFormat, u"hh:mm:ss AMPM");
    EXPECT_EQ(F.ShortTimeFormat, u"hh:mm AMPM");
    EXPECT_EQ(F.LongDateFormat, u"dddd d MMMM yyyy");
    EXPECT_EQ(F.CurrencyFormat, 0);
    EXPECT_EQ(F.NegCurrFormat, 1);
    EXPECT_EQ(FormatDateTime(u"t", EncodeTime(14, 7, 0, 0), F), u"02:07 PM");
}

TEST(FormatSettings, CurrencyLayoutsFromSymbolPlaceBlankAndSign) {
    struct Case { int Precedes, Space, SignPosn, Neg; };
    const Case Cases[] = {
        {1, 0, 0, 0},  {1, 0, 1, 1},  {1, 0, 3, 1},  {1, 0, 4, 2},  {1, 0, 2, 3},  {0, 0, 0, 4},
        {0, 0, 1, 5},  {0, 0, 3, 6},  {0, 0, 2, 7},  {0, 0, 4, 7},  {0, 1, 1, 8},  {1, 1, 1, 9},
        {1, 1, 3, 9},  {0, 1, 2, 10}, {0, 1, 4, 10}, {1, 1, 2, 11}, {1, 1, 4, 12}, {0, 1, 3, 13},
        {1, 1, 0, 14}, {0, 1, 0, 15},
    };
    for (const auto& C : Cases) {
        TPosixLocaleData D;
        D.PCsPrecedes = D.NCsPrecedes = C.Precedes;
        D.PSepBySpace = D.NSepBySpace = C.Space;
        D.NSignPosn = C.SignPosn;
        TFormatSettings F = FormatSettingsFromPosix(D);
        EXPECT_EQ(F.NegCurrFormat, C.Neg) << C.Precedes << C.Space << C.SignPosn;
        EXPECT_EQ(F.CurrencyFormat, C.Precedes ? (C.Space ? 2 : 0) : (C.Space ? 3 : 1));
    }
    TPosixLocaleData D;
    D.FracDigits = 127;   // not given: two decimals
    EXPECT_EQ(FormatSettingsFromPosix(D).CurrencyDecimals, 2);
    D.FracDigits = 0;
    EXPECT_EQ(FormatSettingsFromPosix(D).CurrencyDecimals, 0);
}

TEST(FormatSettings, StrftimeFormatsInThePatternLanguage) {
    struct Case { const char* Strftime; Char DateSep, TimeSep; const char16_t* Pattern; };
    const Case Cases[] = {
        {"%d.%m.%Y", u'.', u':', u"dd.MM.yyyy"},           {"%m/%d/%y", u'/', u':', u"MM/dd/yy"},
        {"%Y-%m-%d", u'-', u':', u"yyyy-MM-dd"},           {"%e %B %Y", u'.', u':', u"d MMMM yyyy"},
        {"%d de %B de %Y", u'/', u':', u"dd \"de\" MMMM \"de\" yyyy"},
        {"%H:%M:%S", u'/', u':', u"hh:mm:ss"},             {"%H.%M.%S", u'/', u'.', u"hh.mm.ss"},
        {"%I:%M:%S %p", u'/', u':', u"hh:mm:ss AMPM"},     {"%r", u'/', u':', u"hh:mm:ss AMPM"},
        {"%T", u'/', u':', u"hh:mm:ss"},                   {"%a %d %b %Y %Z", u'/', u':', u"ddd dd MMM yyyy"},
        {"%-d/%-m/%Y", u'/', u':', u"d/M/yyyy"},          {"%k:%M", u'/', u':', u"h:mm"},
        {"%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", u'/', u':', u"yyyy\u5E74MM\u6708dd\u65E5"},
        {"%d/%m", u'.', u':', u"dd\"/\"MM"},         {"%H:%M", u'/', u'.', u"hh\":\"mm"},
    };
    for (const auto& C : Cases) EXPECT_EQ(StrftimeToPattern(C.Strftime, C.DateSep, C.TimeSep), C.Pattern) << C.Strftime;
}

TEST(FormatSettings, UserLocaleFromTheEnvironment) {
    // with LC_ALL=C every category keeps the English (United States) values
    const char* Saved = std::getenv("LC_ALL");
    std::string Keep = Saved ? Saved : "";
    setenv("LC_ALL", "C", 1);
    TScopedFormatSettings Scope(DecimalCommaRecord());
    InitFormatSettingsFromLocale();
    EXPECT_EQ(FormatSettings, TFormatSettings::EnglishUS());
    if (Saved) setenv("LC_ALL", Keep.c_str(), 1); else unsetenv("LC_ALL");
}

TEST(FormatSettings, NamedInstalledLocale) {

    locale_t L = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    if (!L) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    freelocale(L);
    TFormatSettings F = TFormatSettings::Create(u"de_DE.UTF-8");
    EXPECT_EQ(F.DecimalSeparator, u',');
    EXPECT_EQ(F.LongMonthNames[2], u"M\u00E4rz");
    EXPECT_EQ(F.ShortDateFormat, u"dd.MM.yyyy");
}
