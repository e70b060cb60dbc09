// Filter conditions, locale date-times, fixed-order date parsing and date stepping.
#include <gtest/gtest.h>
#include "drawing/KivUtil.h"

namespace {

std::string S8(const String& S) { return StringToUtf8(S); }

class LocaleScope {
public:
    LocaleScope(Char Decimal, Char Thousand, const String& ShortDate, Char DateSep)
        : FSaved(FormatSettings) {
        FormatSettings.DecimalSeparator = Decimal;
        FormatSettings.ThousandSeparator = Thousand;
        FormatSettings.ShortDateFormat = ShortDate;
        FormatSettings.DateSeparator = DateSep;
        FormatSettings.TimeSeparator = u':';
    }
    ~LocaleScope() { FormatSettings = FSaved; }

private:
    TFormatSettings FSaved;
};

TEST(FilterConditions, TableOfCases) {
    LocaleScope Locale(u'.', u',', u"d/M/yyyy", u'/');
    struct Case {
        const char16_t* Condition;
        const char16_t* Value;
        bool Match;
    };
    const Case Cases[] = {
        {u"a*", u"abc", true},       {u"a*", u"a", true},          {u"*c", u"abc", true},
        {u"a?c", u"abc", true},      {u"a?c", u"ac", false},       {u"!a*", u"bcd", true},
        {u"!a*", u"abc", false},     {u"", u"", true},             {u"", u"x", false},
        {u"=", u"", true},           {u"=", u"x", false},          {u">5", u"10", true},
        {u">5", u"4", false},        {u">=b", u"b", true},         {u"<b", u"a", true},
        {u"<b", u"c", false},        {u"a|b", u"b", true},         {u"a;b", u"b", true},
        {u"a^b", u"b", true},        {u"a|b", u"c", false},        {u"a*&*b", u"axb", true},
        {u"a*&*b", u"ax", false},    {u"(a|b)&c*", u"cat", false}, {u"(c*|b)&*t", u"cat", true},
        {u"x|y&y", u"x", false},     {u"x|y&*", u"x", true},   // strictly left to right      {u"a|", u"a", true},
        {u"a|", u"", true},          {u"a&", u"a", false},         {u"a&", u"", false},
        {u"> 5", u"6", true},        {u">\"10\"", u"11", true},    {u">1/2/2014", u"15/3/2014", true},
        {u">1/2/2014", u"15/1/2014", false},                         {u"<=10", u"10", true},
        {u"(a|b", u"b", true},       // a group without ")" runs to the end and the match ends
        {u"((a", u"a", true},        {u"\"a b\"", u"a b", true},   {u"x&(a|b)", u"x", false},
    };
    for (const Case& K : Cases)
        EXPECT_EQ(MatchFilterExpression(K.Condition, K.Value, true), K.Match)
            << S8(K.Condition) << " / " << S8(K.Value);
    EXPECT_TRUE(MatchFilterExpression(u"ABC*", u"abcd", false));
    EXPECT_FALSE(MatchFilterExpression(u"ABC*", u"abcd", true));
}

TEST(FilterConditions, CommaDecimalSeparator) {
    LocaleScope Locale(u',', u'.', u"d/M/yyyy", u'/');
    EXPECT_FALSE(MatchFilterExpression(u">5", u"4,5", true));
    EXPECT_TRUE(MatchFilterExpression(u">4", u"4,5", true));
    EXPECT_EQ(S8(NormalizeDecimalText(u"1.234,5")), "1234.5");
}

TEST(FilterConditions, Helpers) {
    EXPECT_EQ(S8(RemoveSpacesOutsideQuotes(u"a b \"c d\" e")), "ab\"c d\"e");
    EXPECT_EQ(MatchingParenPos(u"(a(b)c)d"), 7);
    EXPECT_EQ(MatchingParenPos(u"(a"), 0);
    int P = 0;
    EXPECT_EQ(FindDelimiterOutsideQuotes({u'&', u'|'}, u"\"a&b\"|c", P), u'|');
    EXPECT_EQ(P, 6);
    EXPECT_EQ(FindDelimiterOutsideQuotes({u'&'}, u"abc", P), 0);
    EXPECT_EQ(P, -1);
}

TEST(FilterConditions, LocaleDateTimes) {
    LocaleScope Locale(u'.', u',', u"M/d/yyyy", u'/');
    TDateTime D = 0;
    ASSERT_TRUE(ParseLocaleDateTime(u"3/15/2014 10:30:15", D));
    EXPECT_DOUBLE_EQ(D, EncodeDate(2014, 3, 15) + EncodeTime(10, 30, 15, 0));
    ASSERT_TRUE(ParseLocaleDateTime(u"3/15/14", D));
    EXPECT_DOUBLE_EQ(D, EncodeDate(14, 3, 15));   // years as written
    const char16_t* Bad[] = {u"2/30/2014", u"13/1/2014", u"1/32/2014", u"1/2", u"a/b/c", u"1/2/2014 24:00",
                             u"1/2/2014 10:60", u"1/2/0"};
    for (const char16_t* B : Bad) EXPECT_FALSE(ParseLocaleDateTime(B, D)) << S8(B);
}

TEST(DateParsing, FixedOrders) {
    EXPECT_DOUBLE_EQ(ParseMDYDate(u"12/31/99"), EncodeDate(1999, 12, 31));
    EXPECT_DOUBLE_EQ(ParseMDYDate(u"1-2-03"), EncodeDate(2003, 1, 2));
    EXPECT_EQ(ParseMDYDate(u"1.2"), 0);
    EXPECT_EQ(ParseMDYDate(u"a/b/c"), 0);
    EXPECT_EQ(ParseMDYDate(u"nothing"), 0);
    EXPECT_DOUBLE_EQ(ParseDMYDate(u"31.12.25"), EncodeDate(2025, 12, 31));
    EXPECT_DOUBLE_EQ(ParseDMYDate(u"31.12.26"), EncodeDate(1926, 12, 31));
    EXPECT_THROW(ParseMDYDate(u"2/30/12"), EConvertError);
    // Four-digit years stay in their year, so mixed two- and four-digit texts keep their order.
    EXPECT_DOUBLE_EQ(ParseMDYDate(u"3/1/2014"), EncodeDate(2014, 3, 1));
    EXPECT_LT(ParseDMYDate(u"1/1/2013"), ParseDMYDate(u"1/1/14"));
    EXPECT_LT(ParseDMYDate(u"1/1/1999"), ParseDMYDate(u"1/1/2000"));
}

TEST(DateParsing, StepDate) {
    const double Day = 1;
    EXPECT_DOUBLE_EQ(StepDate(EncodeDate(2014, 1, 15), 0, 0, -1, Day), EncodeDate(2014, 1, 14));
    EXPECT_DOUBLE_EQ(StepDate(EncodeDate(2014, 1, 10), 0, -1, 0, Day), EncodeDate(2013, 12, 10));
    EXPECT_DOUBLE_EQ(StepDate(EncodeDate(2014, 11, 10), 0, 2, 0, Day), EncodeDate(2015, 1, 10));
    EXPECT_DOUBLE_EQ(StepDate(EncodeDate(2014, 1, 10), 2, 0, 0, Day), EncodeDate(2016, 1, 10));
    EXPECT_DOUBLE_EQ(StepDate(EncodeDate(2014, 1, 10), 0, 1, 1, 7), EncodeDate(2014, 1, 17));
    EXPECT_DOUBLE_EQ(StepDate(EncodeDate(2014, 1, 10), 0, 0, 0, 3), EncodeDate(2014, 1, 13));
    // Month steps past the month's end take its last day instead of failing.
    EXPECT_DOUBLE_EQ(StepDate(EncodeDate(2014, 1, 31), 0, 1, 0, Day), EncodeDate(2014, 2, 28));
    EXPECT_DOUBLE_EQ(StepDate(EncodeDate(2016, 2, 29), 1, 0, 0, Day), EncodeDate(2017, 2, 28));
    EXPECT_DOUBLE_EQ(StepDate(EncodeDate(2014, 1, 15), 0, -2, 0, Day), EncodeDate(2013, 11, 15));
    EXPECT_DOUBLE_EQ(StepDate(EncodeDate(2014, 5, 15), 0, 30, 0, Day), EncodeDate(2016, 11, 15));
}

}  // namespace
