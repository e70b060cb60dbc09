// Number formats: section choice, flags, colours kept, locale tags and the value kinds.
#include <gtest/gtest.h>
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUVeskNumberFormat.h"
#include <bit>
#include <cmath>
#include <vector>
#include <cstring>
#include "host/rtl/FloatFormat.h"
#include "xlsAdapter/qarnUVeskNumberFormatImpl.h"

namespace {

class NumberFormatRules : public ::testing::Test {
protected:
    void SetUp() override {
        FSaved = FormatSettings;
        FSavedDefault = DefaultFormatSettings();
        FormatSettings = TFormatSettings::EnglishUS();
        DefaultFormatSettings() = TFormatSettings::EnglishUS();
    }
    void TearDown() override {
        FormatSettings = FSaved;
        DefaultFormatSettings() = FSavedDefault;
    }

    static String Render(const Variant& V, const char* Format, int32_t* Colour = nullptr) {
        int32_t Local = -1;
        return FormatCellValue(V, U(Format), false, Colour ? *Colour : Local);
    }

private:
    TFormatSettings FSaved, FSavedDefault;
};

TEST_F(NumberFormatRules, SectionsBySign) {
    EXPECT_EQ(Render(-1.5, "0.00"), u"-1.50");         // one section keeps the minus sign
    EXPECT_EQ(Render(-1.5, "0.00;0.00"), u"1.50");     // the negative section drops it
    EXPECT_EQ(Render(0.0, "0;0;\"zero\""), u"zero");   // three sections: zero has its own
    EXPECT_EQ(Render(0.0, "0;0"), u"0");               // two sections: zero uses the first
    EXPECT_EQ(Render(-5.0, "0;0"), u"5");
}

TEST_F(NumberFormatRules, SectionsByCondition) {
    EXPECT_EQ(Render(5.0, "[>100]\"big\";\"small\""), u"small");
    // a failed condition in the first section leaves the minus sign to the second
    EXPECT_EQ(Render(-5.0, "[>100]0;0"), u"-5");
    EXPECT_EQ(Render(-5.0, "[<0]0;0"), u"5");
    EXPECT_EQ(Render(50.0, "[>100]0;[<0]0"), NoSectionText);
    EXPECT_EQ(Render(5.0, "[>abc]0;\"x\""), u"5");   // an operand that is no number is no condition
    EXPECT_EQ(Render(2.5, "[>=2.5]\"yes\";\"no\""), u"yes");
    EXPECT_EQ(Render(3.0, "[<>3]\"other\";\"three\""), u"three");
    EXPECT_EQ(Render(-2.0, "[<=-1]0.0;0"), u"2.0");    // a bound at or below 0 drops the minus sign
}

TEST_F(NumberFormatRules, ColourIsKeptUnlessTheChosenSectionNamesOne) {
    int32_t Colour = 123;
    EXPECT_EQ(Render(5.0, "0.00", &Colour), u"5.00");
    EXPECT_EQ(Colour, 123);
    EXPECT_EQ(Render(5.0, "[>0][Red]0", &Colour), u"5");   // a colour must come first
    EXPECT_EQ(Colour, 123);
    EXPECT_EQ(Render(5.0, "[red]0.00", &Colour), u"5.00");
    EXPECT_EQ(Colour, 0x0000FF);
    Colour = 123;
    EXPECT_EQ(Render(5.0, "[Blue]0;[Red]0", &Colour), u"5");
    EXPECT_EQ(Colour, 0xFF0000);
    Colour = 123;
    EXPECT_EQ(Render(Variant(U("t")), "[Red]", &Colour), u"t");
    EXPECT_EQ(Colour, 0x0000FF);
    Colour = 123;
    EXPECT_EQ(Render(Variant(U("t")), "0;0;0;[Magenta]@", &Colour), u"t");
    EXPECT_EQ(Colour, 0xFF00FF);
}

TEST_F(NumberFormatRules, DateAndTimeFlags) {
    struct {
        const char* Format;
        bool Date, Time;
    } Cases[] = {
        {"0.00", false, false},       {"General", false, false},      {"dd/mm/yyyy", true, false},
        {"h:mm AM/PM", false, true},  {"mm:ss", false, true},         {"[h]:mm", false, true},
        {"[$-F800]", true, false},    {"[$-F400]", false, true},      {"yyyy-mm-dd hh:mm", true, true},
        {"mmm", true, false},         {"0.00;dd/mm/yyyy", false, false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Format);
        bool HasDate = true, HasTime = true;
        EXPECT_EQ(IsDateTimeFormat(U(C.Format), HasDate, HasTime), C.Date || C.Time);
        EXPECT_EQ(HasDate, C.Date);
        EXPECT_EQ(HasTime, C.Time);
    }
}

TEST_F(NumberFormatRules, ElapsedTokenNeedsOneLetterKind) {
    int32_t Colour = -1;
    bool HasDate = false, HasTime = false;
    EXPECT_EQ(FormatValueText(1.5, u"[hm]", false, Colour, HasDate, HasTime), u"");
    EXPECT_FALSE(HasTime);
    EXPECT_EQ(FormatValueText(1.5, u"[hh]", false, Colour, HasDate, HasTime), u"36");
    EXPECT_TRUE(HasTime);
}

TEST_F(NumberFormatRules, ValueKinds) {
    EXPECT_EQ(Render(Null(), "0.00"), u"");
    EXPECT_EQ(Render(Variant(), "0.00"), u"");
    EXPECT_EQ(Render(Variant(true), "0.00;;;@"), u"TRUE");
    EXPECT_EQ(Render(Variant(false), ""), u"FALSE");
    EXPECT_EQ(Render(Variant(static_cast<long long>(9007199254740993LL)), ""), u"9007199254740993");
    EXPECT_EQ(Render(Variant(static_cast<short>(-7)), "0.0"), u"-7.0");
    EXPECT_EQ(Render(Variant(static_cast<unsigned char>(200)), "#,##0"), u"200");
    EXPECT_EQ(Render(Variant(Currency(1.5)), "0.00"), u"1.50");
    EXPECT_EQ(Render(Variant(1.5f), "0.0"), u"1.5");
    EXPECT_EQ(Render(Variant::FromDateTime(45000.25), "dd/mm/yyyy hh:mm"), u"15/03/2023 06:00");
    EXPECT_EQ(Render(Variant::FromDateTime(-3), "dd/mm/yyyy"), NoSectionText);
    EXPECT_EQ(Render(Variant(static_cast<unsigned short>(65535)), "0.00"), u"65535");   // shown as its text
}

TEST_F(NumberFormatRules, UnreadableSectionsShowThePlainValue) {
    EXPECT_EQ(Render(3.0, "0 kg"), u"3");
    EXPECT_EQ(Render(-3.0, "0 kg;0 kg"), u"3");    // without the suppressed minus sign
    EXPECT_EQ(Render(5.25, "0.0[Red"), u"5.25");   // an unclosed bracket
    EXPECT_EQ(Render(Variant(U("abc")), "\"a\"@x"), u"abc");
}

TEST_F(NumberFormatRules, DateFormatterFailureShowsTwoHashes) {
    EXPECT_EQ(Render(3000000.0, "dd/mm/yyyy"), u"##");   // past the year 9999
    EXPECT_EQ(Render(3000000.5, "[h]"), u"72000012");     // elapsed counts have no such limit
}

TEST_F(NumberFormatRules, LocaleTagsSwitchOneSectionOnly) {
    TFormatSettings German = TFormatSettings::EnglishUS();
    German.LongMonthNames[2] = U("März");
    DefaultFormatSettings() = German;
    EXPECT_EQ(Render(45000.0, "mmmm"), U("März"));
    EXPECT_EQ(Render(45000.0, "[$-409]mmmm"), u"March");
    EXPECT_EQ(Render(45000.0, "[$-10409]mmmm"), u"March");   // only the last four digits count
    EXPECT_EQ(Render(45000.0, "mmmm"), U("März"));            // the next call is back to the default
    EXPECT_EQ(Render(45000.0, "[$-4X9]mmmm"), U("März"));     // not a locale id: nothing changes
}

TEST_F(NumberFormatRules, SystemTagsUseTheCallersLongFormats) {
    TFormatSettings Settings = TFormatSettings::EnglishUS();
    Settings.LongDateFormat = u"yyyy MMMM d";
    Settings.LongTimeFormat = u"HH:mm";
    int32_t Colour = -1;
    bool HasDate = false, HasTime = false;
    EXPECT_EQ(FormatValueText(45000.75, u"[$-F800]", false, Colour, HasDate, HasTime, &Settings), u"2023 March 15");
    EXPECT_TRUE(HasDate);
    EXPECT_FALSE(HasTime);
    EXPECT_EQ(FormatValueText(45000.75, u"[$-f400]dddd", false, Colour, HasDate, HasTime, &Settings), u"18:00");
    EXPECT_FALSE(HasDate);
    EXPECT_TRUE(HasTime);
    EXPECT_EQ(FormatValueText(1.0, u"[$-F800]", true, Colour, HasDate, HasTime, &Settings), u"1904 January 2");
}

TEST_F(NumberFormatRules, EmptyAmPmStringsBecomeAmAndPm) {
    DefaultFormatSettings().TimeAMString.clear();
    DefaultFormatSettings().TimePMString.clear();
    EXPECT_EQ(Render(0.75, "h AM/PM"), u"6 PM");
    EXPECT_EQ(DefaultFormatSettings().TimeAMString, u"AM");
    EXPECT_EQ(DefaultFormatSettings().TimePMString, u"PM");
}

TEST_F(NumberFormatRules, GeneralNumberText) {
    EXPECT_EQ(GeneralNumberText(0), u"0");
    EXPECT_EQ(GeneralNumberText(-0.0), u"0");
    EXPECT_EQ(GeneralNumberText(0.1 + 0.2), u"0.3");
    EXPECT_EQ(GeneralNumberText(1e16), u"1E+16");
    EXPECT_EQ(GeneralNumberText(-1.5e-10), u"-1.5E-10");
    FormatSettings.DecimalSeparator = u',';
    EXPECT_EQ(GeneralNumberText(2.5), u"2,5");
}

}  // namespace

namespace {

// The 15 significant digits of General and of digit placeholders: the shortest digits where they
// are 15 or fewer, the long rounding otherwise; both give the same digits for every kind of double.
TEST(NumberFormatDigits, ShortestDigitsAgreeWithFifteenDigitRounding) {
    std::vector<double> Values = {1.25, 0.1 + 0.2, 1e15, 999999999999999.0, 9999999999999995.0, 0.5e-300,
                                  1.0 / 3, 2.0 / 3, 123456789012345.6, 5e-324, 2.2250738585072014e-308,
                                  1.7976931348623157e308, 45000.75, 0.000123, 1e22, 100};
    for (int K = 1; K < 3000; ++K) Values.push_back(K * 3.14159), Values.push_back(K / 100.0), Values.push_back(K * 1.25);
    uint64_t Seed = 0x9E3779B97F4A7C15ull;
    for (int K = 0; K < 20000; ++K) {
        Seed ^= Seed << 13, Seed ^= Seed >> 7, Seed ^= Seed << 17;
        const double D = std::bit_cast<double>(Seed);
        if (std::isfinite(D)) Values.push_back(D);
    }
    for (double V : Values) {
        std::string Digits;
        int Exponent = 0;
        VeskNumberFormat::SignificantDigits(V, Digits, Exponent);
        TFloatRec Rec;
        FloatToDecimal(Rec, std::fabs(V), 15, 9999);
        const std::string Expected = Rec.Digits;
        ASSERT_EQ(Digits, Expected) << V;
        ASSERT_EQ(Exponent, Expected.empty() ? 0 : Rec.Exponent) << V;
    }
}

// Any format text, however broken, renders without raising and without running away.
TEST(NumberFormatRobustness, RandomFormatsNeverRaise) {
    const char16_t Alphabet[] = u"0#?.,%E+-e/:;[]$\"\\_*@hmsdyAMP<>=GeneralRed 1234kg!(){}\x20AC";
    const double Values[] = {0, -0.0, 1.5, -1234.5678, 1e300, -1e-300, 45000.75, 60, 0.999999999, 3e6};
    uint32_t Seed = 12345;
    auto Next = [&Seed] { return Seed = Seed * 1103515245u + 12345u; };
    for (int I = 0; I < 20000; ++I) {
        String Format;
        const int Len = static_cast<int>(Next() >> 16) % 16;
        for (int K = 0; K < Len; ++K) Format += Alphabet[(Next() >> 16) % (std::size(Alphabet) - 1)];
        const double V = Values[(Next() >> 16) % std::size(Values)];
        int32_t Colour = -1;
        bool HasDate = false, HasTime = false;
        EXPECT_NO_THROW(FormatValueText(V, Format, (I & 1) != 0, Colour, HasDate, HasTime)) << StringToUtf8(Format);
        EXPECT_NO_THROW(FormatValueText(Variant(U("txt")), Format, false, Colour, HasDate, HasTime))
            << StringToUtf8(Format);
    }
}

}  // namespace
