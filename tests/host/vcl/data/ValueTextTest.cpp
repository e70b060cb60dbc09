#include <gtest/gtest.h>

#include "host/vcl/data/ValueText.h"

using namespace Data;

TEST(ValueTextTest, DateTimeTextRoundTrips) {
    const TDateTime Stamp = EncodeDate(2024, 3, 5) + EncodeTime(14, 30, 0, 250);
    EXPECT_EQ(DateTimeToIsoText(Stamp), u"2024-03-05 14:30:00.250");
    EXPECT_EQ(DateTimeToIsoText(EncodeDate(1999, 12, 31)), u"1999-12-31 00:00:00");
    EXPECT_EQ(DateTimeToIsoText(CombineDateTime(EncodeDate(1899, 12, 29), EncodeTime(6, 0, 0, 0))), u"1899-12-29 06:00:00");
    TDateTime Back = 0;
    ASSERT_TRUE(TryIsoTextToDateTime(u"2024-03-05 14:30:00.250", Back));
    EXPECT_EQ(DateTimeToIsoText(Back), u"2024-03-05 14:30:00.250");
}

TEST(ValueTextTest, ReadsTheDatabasesDateForms) {
    struct Case { const char16_t* Text; const char16_t* Iso; };
    for (const Case& C : {Case{u"2024-03-05", u"2024-03-05 00:00:00"}, Case{u"2024-03-05T07:08", u"2024-03-05 07:08:00"},
                          Case{u" 2024-03-05 07:08:09.5Z ", u"2024-03-05 07:08:09.500"},
                          Case{u"2024-03-05 07:08:09.123456", u"2024-03-05 07:08:09.123"},
                          Case{u"1899-12-29 18:00:00", u"1899-12-29 18:00:00"}}) {
        TDateTime V = 0;
        ASSERT_TRUE(TryIsoTextToDateTime(C.Text, V)) << StringToUtf8(C.Text);
        EXPECT_EQ(DateTimeToIsoText(V), C.Iso);
    }
    TDateTime T = 0;
    ASSERT_TRUE(TryIsoTextToDateTime(u"12:00", T));
    EXPECT_DOUBLE_EQ(T, 0.5);
    for (const char16_t* Bad : {u"", u"2024-13-01", u"2024-02-30", u"2024-3-5", u"05/03/2024", u"2024-03-05 25:00", u"2024-03-05x"}) {
        TDateTime V = 0;
        EXPECT_FALSE(TryIsoTextToDateTime(Bad, V)) << StringToUtf8(Bad);
    }
}

TEST(ValueTextTest, CurrencyTextIsExact) {
    EXPECT_EQ(CurrencyToDecimalText(Currency::FromScaled(12345678)), u"1234.5678");
    EXPECT_EQ(CurrencyToDecimalText(Currency::FromScaled(-5)), u"-0.0005");
    EXPECT_EQ(CurrencyToDecimalText(Currency::MinValue()), u"-922337203685477.5808");
    struct Case { const char16_t* Text; int64_t Scaled; };
    for (const Case& C : {Case{u"1234.5678", 12345678}, Case{u" -0.5 ", -5000}, Case{u"12", 120000}, Case{u".25", 2500},
                          Case{u"1.23455", 12346}, Case{u"-1.23454", -12345}, Case{u"922337203685477.5807", INT64_MAX},
                          Case{u"-922337203685477.5808", INT64_MIN}, Case{u"+7.", 70000}}) {
        Currency V;
        ASSERT_TRUE(TryDecimalTextToCurrency(C.Text, V)) << StringToUtf8(C.Text);
        EXPECT_EQ(V.Scaled(), C.Scaled) << StringToUtf8(C.Text);
    }
    for (const char16_t* Bad : {u"", u".", u"-", u"1e3", u"1,5", u"922337203685477.5808", u"922337203685477.58075", u"abc"}) {
        Currency V;
        EXPECT_FALSE(TryDecimalTextToCurrency(Bad, V)) << StringToUtf8(Bad);
    }
}

TEST(ValueTextTest, DecimalTextRoundsToFewerDecimals) {
    struct Case { const char16_t* Text; int Decimals; int64_t Scaled; };
    for (const Case& C : {Case{u"1.235", 2, 12400}, Case{u"-1.235", 2, -12400}, Case{u"0.995", 2, 10000}, Case{u"9.5", 0, 100000},
                          Case{u"1.2349", 2, 12300}, Case{u"7", 2, 70000}, Case{u"1.23456", 4, 12346}}) {
        Currency V;
        ASSERT_TRUE(Data::TryDecimalTextToCurrency(C.Text, V, C.Decimals)) << StringToUtf8(C.Text);
        EXPECT_EQ(V.Scaled(), C.Scaled) << StringToUtf8(C.Text) << " to " << C.Decimals;
    }
    EXPECT_EQ(Data::DoubleToDecimalText(1.235), u"1.235");
    EXPECT_EQ(Data::DoubleToDecimalText(-0.1), u"-0.1");
    EXPECT_EQ(Data::DoubleToDecimalText(1e-7), u"0.0000001");
}
