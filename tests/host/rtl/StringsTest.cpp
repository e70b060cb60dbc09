#include <gtest/gtest.h>
#include "host/rtl/SysUtils.h"

TEST(Strings, CopyPosDeleteInsertUseOneBasedPositions) {
    struct Case { String S; int Index, Count; String Expected; };
    const Case Cases[] = {
        {u"abcdef", 1, 3, u"abc"}, {u"abcdef", 4, 100, u"def"}, {u"abcdef", 0, 2, u"ab"},
        {u"abcdef", 7, 1, u""},    {u"abcdef", 2, 0, u""},      {u"abcdef", 2, -1, u""},
    };
    for (const auto& C : Cases) EXPECT_EQ(Copy(C.S, C.Index, C.Count), C.Expected) << C.Index << "," << C.Count;

    EXPECT_EQ(Pos(u"cd", u"abcdcd"), 3);
    EXPECT_EQ(Pos(u"x", u"abc"), 0);
    EXPECT_EQ(Pos(u"", u"abc"), 0);
    EXPECT_EQ(PosEx(u"cd", u"abcdcd", 4), 5);
    EXPECT_EQ(PosEx(u"cd", u"abcdcd", 0), 0);
    EXPECT_EQ(PosEx(u"cd", u"abcdcd", 7), 0);

    String S = u"abcdef";
    Delete(S, 2, 2);
    EXPECT_EQ(S, u"adef");
    Delete(S, 0, 2);
    EXPECT_EQ(S, u"adef");
    Delete(S, 3, 100);
    EXPECT_EQ(S, u"ad");
    Insert(u"XY", S, 2);
    EXPECT_EQ(S, u"aXYd");
    Insert(u"!", S, 99);
    EXPECT_EQ(S, u"aXYd!");
}

TEST(Strings, TrimAndCase) {
    EXPECT_EQ(Trim(u" \t a b \r\n"), u"a b");
    EXPECT_EQ(TrimLeft(u"  a "), u"a ");
    EXPECT_EQ(TrimRight(u"  a "), u"  a");
    EXPECT_EQ(UpperCase(U("abcé")), U("ABCé"));          // ASCII only
    EXPECT_EQ(AnsiUpperCase(U("abcéß")), U("ABCÉß"));   // Unicode, length-preserving
    EXPECT_EQ(WideLowerCase(U("ÀÉÎ")), U("àéî"));
    EXPECT_LT(CompareText(u"abc", u"ABD"), 0);
    EXPECT_TRUE(SameText(u"Hello", u"hELLO"));
    EXPECT_FALSE(SameText(u"Hello", u"Hell"));
    EXPECT_TRUE(AnsiSameText(U("ção"), U("ÇÃO")));
}

TEST(Strings, StringReplaceFlags) {
    EXPECT_EQ(StringReplace(u"a-b-c", u"-", u"+", {}), u"a+b-c");
    EXPECT_EQ(StringReplace(u"a-b-c", u"-", u"+", {rfReplaceAll}), u"a+b+c");
    EXPECT_EQ(StringReplace(u"AbAb", u"ab", u"x", {rfReplaceAll}), u"AbAb");
    EXPECT_EQ(StringReplace(u"AbAb", u"ab", u"x", {rfReplaceAll, rfIgnoreCase}), u"xx");
    EXPECT_EQ(StringReplace(u"aaa", u"", u"x", {rfReplaceAll}), u"aaa");
}

TEST(Strings, QuotedStr) {
    EXPECT_EQ(QuotedStr(u"it's"), u"'it''s'");
    EXPECT_EQ(AnsiDequotedStr(u"'it''s'", u'\''), u"it's");
    EXPECT_EQ(AnsiDequotedStr(u"plain", u'\''), u"plain");
}

TEST(Strings, IntegerConversions) {
    EXPECT_EQ(IntToStr(-42), u"-42");
    EXPECT_EQ(IntToHex(255, 4), u"00FF");
    EXPECT_EQ(IntToHex(-1, 2), u"FFFFFFFFFFFFFFFF");
    struct Case { String Text; bool Ok; int Value; };
    const Case Cases[] = {
        {u"123", true, 123},   {u" -7", true, -7},        {u"+5", true, 5},        {u"$1F", true, 31},
        {u"0x10", true, 16},   {u"$FFFFFFFF", true, -1},  {u"2147483647", true, 2147483647},
        {u"2147483648", false, 0}, {u"12a", false, 0},    {u"", false, 0},         {u"1 ", false, 0},
        {u"-", false, 0},      {u"1.5", false, 0},
    };
    for (const auto& C : Cases) {
        int V = 0;
        EXPECT_EQ(TryStrToInt(C.Text, V), C.Ok) << StringToUtf8(C.Text);
        if (C.Ok) {
            EXPECT_EQ(V, C.Value) << StringToUtf8(C.Text);
        }
        EXPECT_EQ(StrToIntDef(C.Text, -99), C.Ok ? C.Value : -99);
    }
    try {
        StrToInt(u"abc");
        FAIL() << "no exception";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), u"'abc' is not a valid integer value");
    }
}

TEST(Strings, Utf8RoundTripAndInvalidBytes) {
    const std::string Text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";   // a é € 😀
    String W = Utf8ToString(Text);
    EXPECT_EQ(W.size(), 5u);
    EXPECT_EQ(StringToUtf8(W), Text);
    EXPECT_EQ(Utf8ToString("\xC3"), String(1, 0xFFFD));
    EXPECT_EQ(Utf8ToString("\xC0\xAF"), String(u"\uFFFD\uFFFD"));   // overlong form refused
}

enum TColourTest : uint8_t { ctRed, ctGreen, ctBlue };

TEST(SetType, MembershipAndAlgebra) {
    Set<TColourTest> A{ctRed, ctBlue};
    Set<TColourTest> B{ctBlue};
    EXPECT_TRUE(A.Contains(ctRed));
    EXPECT_FALSE(A.Contains(ctGreen));
    EXPECT_TRUE(B <= A);
    EXPECT_EQ(A - B, Set<TColourTest>{ctRed});
    EXPECT_EQ(A * B, B);
    EXPECT_EQ((A + Set<TColourTest>{ctGreen}).Count(), 3u);
    EXPECT_EQ(A.ToBits(), 5u);
    EXPECT_EQ(Set<TColourTest>::FromBits(5), A);
}
