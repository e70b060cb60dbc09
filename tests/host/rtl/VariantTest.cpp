#include <gtest/gtest.h>
#include "host/rtl/SysUtils.h"
#include "host/rtl/Variants.h"

namespace {
// Runs each test with a known current locale record and puts the previous one back.
class VariantTest : public ::testing::Test {
protected:
    void SetUp() override {
        Saved = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
    }
    void TearDown() override { FormatSettings = Saved; }
    TFormatSettings Saved;
};

template <typename F>
String MessageOf(F Fn) {
    try {
        Fn();
    } catch (const Exception& E) {
        return String(u"") + Utf8ToString(E.ClassName()) + u": " + E.Message();
    }
    return u"(no exception)";
}
}  // namespace

TEST_F(VariantTest, TypeCodesAreTheRuntimes) {
    struct Case { Variant V; TVarType Type; const char16_t* Name; };
    const Case Cases[] = {
        {Variant(), 0, u"Empty"},                        {Null(), 1, u"Null"},
        {Variant(short(1)), 2, u"Smallint"},             {Variant(1), 3, u"Integer"},
        {Variant(1.5f), 4, u"Single"},                   {Variant(1.5), 5, u"Double"},
        {Variant(Currency(1)), 6, u"Currency"},          {VarFromDateTime(1), 7, u"Date"},
        {Variant::FromOleStr(u"x"), 8, u"OleStr"},       {VarAsError(5), 10, u"Error"},
        {Variant(true), 11, u"Boolean"},                 {Variant((signed char)1), 16, u"ShortInt"},
        {Variant((unsigned char)1), 17, u"Byte"},        {Variant((unsigned short)1), 18, u"Word"},
        {Variant(1u), 19, u"LongWord"},                  {Variant(int64_t(1)), 20, u"Int64"},
        {Variant(u"x"), 0x102, u"UnicodeString"},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(VarType(C.V), C.Type);
        EXPECT_EQ(VarTypeAsText(VarType(C.V)), C.Name);
    }
    EXPECT_EQ(VarType(Variant("utf-8 \xC3\xA9")), varUString);
    EXPECT_EQ(VarToStr(Variant("utf-8 \xC3\xA9")), U("utf-8 \xC3\xA9"));
    EXPECT_EQ(VarToStr(Variant(u'x')), u"x");
    EXPECT_TRUE(VarIsNull(Null()));
    EXPECT_TRUE(VarIsEmpty(Unassigned()));
    EXPECT_FALSE(VarIsEmpty(Null()));
}

TEST_F(VariantTest, ToText) {
    struct Case { Variant V; const char16_t* Text; };
    const Case Cases[] = {
        {Variant(), u""},                     {Variant(true), u"True"},          {Variant(false), u"False"},
        {Variant(-42), u"-42"},               {Variant(4294967295u), u"4294967295"},
        {Variant(int64_t(-9007199254740993)), u"-9007199254740993"},
        {Variant(2.5), u"2.5"},               {Variant(1.0 / 3), u"0.333333333333333"},
        {Variant(0.1f), u"0.100000001490116"},
        {Variant(Currency::FromScaled(12345)), u"1.2345"},
        {VarFromDateTime(EncodeDate(2024, 2, 29) + 0.5), u"2/29/2024 12:00:00 PM"},
        {Variant(u"text"), u"text"},
    };
    for (const auto& C : Cases) EXPECT_EQ(VarToStr(C.V), C.Text) << StringToUtf8(C.Text);
    EXPECT_EQ(VarToStr(Null()), u"");
    EXPECT_EQ(VarToStrDef(Null(), u"-"), u"-");
    EXPECT_EQ(MessageOf([] { Null().AsString(); }),
              u"EVariantTypeCastError: Could not convert variant of type (Null) into type (OleStr)");
}

TEST_F(VariantTest, ToNumbersAndBoolean) {
    EXPECT_EQ(Variant(true).AsDouble(), -1);
    EXPECT_EQ(Variant(true).AsInteger(), -1);
    EXPECT_EQ(Variant(false).AsInt64(), 0);
    EXPECT_EQ(Variant(u" 12.5 ").AsDouble(), 12.5);
    EXPECT_EQ(Variant(u"True").AsInteger(), -1);
    EXPECT_EQ(Variant(u"$1F").AsInteger(), 31);
    EXPECT_EQ(Variant(2.5).AsInteger(), 2);      // halves to even
    EXPECT_EQ(Variant(3.5).AsInteger(), 4);
    EXPECT_EQ(Variant(u"-2.5").AsInteger(), -2);
    EXPECT_EQ(Variant(Currency::FromScaled(25000)).AsInteger(), 2);
    EXPECT_EQ(Variant().AsInteger(), 0);
    EXPECT_TRUE(Variant(u"true").AsBoolean());
    EXPECT_TRUE(Variant(u"3").AsBoolean());
    EXPECT_FALSE(Variant(0.0).AsBoolean());
    EXPECT_EQ(Variant(u"1.23456").AsCurrency().Scaled(), 12346);
    EXPECT_EQ(Variant(1.5).AsCurrency().Scaled(), 15000);

    EXPECT_EQ(MessageOf([] { Variant(u"abc").AsDouble(); }),
              u"EVariantTypeCastError: Could not convert variant of type (UnicodeString) into type (Double)");
    EXPECT_EQ(MessageOf([] { Variant(u"abc").AsInteger(); }),
              u"EVariantTypeCastError: Could not convert variant of type (UnicodeString) into type (Integer)");
    EXPECT_EQ(MessageOf([] { Null().AsInteger(); }),
              u"EVariantTypeCastError: Could not convert variant of type (Null) into type (Integer)");
    EXPECT_EQ(MessageOf([] { Variant(1e10).AsInteger(); }),
              u"EVariantOverflowError: Range check error while converting variant of type (Double) into type (Integer)");
    EXPECT_EQ(MessageOf([] { Variant(u"1e30").AsInteger(); }),
              u"EVariantOverflowError: Range check error while converting variant of type (UnicodeString) into type (Integer)");
    EXPECT_EQ(MessageOf([] { Variant(int64_t(1) << 40).AsInteger(); }),
              u"EVariantOverflowError: Range check error while converting variant of type (Int64) into type (Integer)");
    EXPECT_EQ(MessageOf([] { Variant(u"maybe").AsBoolean(); }),
              u"EVariantTypeCastError: Could not convert variant of type (UnicodeString) into type (Boolean)");
}

TEST_F(VariantTest, TextToNumberFollowsTheLocale) {
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    EXPECT_EQ(Variant(u"12,5").AsDouble(), 12.5);
    EXPECT_THROW(Variant(u"12.5").AsDouble(), EVariantTypeCastError);
    EXPECT_EQ(VarToStr(Variant(12.5)), u"12,5");
}

TEST_F(VariantTest, VarAsTypeChecksRanges) {
    EXPECT_EQ(VarType(VarAsType(Variant(100), varByte)), varByte);
    EXPECT_THROW(VarAsType(Variant(300), varByte), EVariantOverflowError);
    EXPECT_THROW(VarAsType(Variant(-1), varWord), EVariantOverflowError);
    EXPECT_THROW(VarAsType(Variant(40000), varSmallint), EVariantOverflowError);
    EXPECT_EQ(VarAsType(Variant(u"7"), varInteger).AsInteger(), 7);
    EXPECT_EQ(VarToStr(VarAsType(Variant(true), varOleStr)), u"True");
    EXPECT_EQ(VarType(VarAsType(Variant(1), varOleStr)), varOleStr);
    EXPECT_THROW(VarAsType(Null(), varInteger), EVariantTypeCastError);
    EXPECT_THROW(VarAsType(Variant(1), 0x0999), EVariantBadVarTypeError);
    EXPECT_EQ(VarAsError(7).ErrorCode(), 7);
    EXPECT_THROW(VarToStr(VarAsError(7)), EVariantTypeCastError);
}

TEST_F(VariantTest, Equality) {
    EXPECT_TRUE(Null() == Null());
    EXPECT_FALSE(Null() == Variant(0));
    EXPECT_TRUE(Unassigned() == Variant(0));
    EXPECT_TRUE(Unassigned() == Variant(u""));
    EXPECT_FALSE(Unassigned() == Variant(1));
    EXPECT_TRUE(Variant(1) == Variant(1.0));
    EXPECT_TRUE(Variant(u"1.5") == Variant(1.5));
    EXPECT_FALSE(Variant(u"abc") == Variant(u"ABC"));
    EXPECT_TRUE(Variant(true) == Variant(-1));
    EXPECT_TRUE(Variant(Currency(2)) == Variant(2));
    EXPECT_TRUE(Variant(18446744073709551615ull) != Variant(-1));
    EXPECT_THROW((void)(Variant(u"abc") == Variant(1)), EVariantTypeCastError);
    EXPECT_EQ(VarCompareValue(Variant(1), Variant(2)), vrLessThan);
    EXPECT_EQ(VarCompareValue(Variant(u"b"), Variant(u"a")), vrGreaterThan);
    EXPECT_EQ(VarCompareValue(Null(), Variant(2)), vrNotEqual);
}

TEST_F(VariantTest, TextToDate) {
    EXPECT_EQ(Variant(u"2/29/2024").AsDateTime(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(Variant(u"29 Feb 2024").AsDateTime(), EncodeDate(2024, 2, 29));
    EXPECT_THROW(Variant(u"no date").AsDateTime(), EVariantTypeCastError);
    EXPECT_EQ(Variant(3.25).AsDateTime(), 3.25);
}
