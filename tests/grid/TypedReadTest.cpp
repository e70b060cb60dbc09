// Typed reads of plain and formatted numbers in both separator conventions, and the integer
// range.
#include "host/rtl/FormatSettings.h"
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {
class TypedRead : public GridTest {
protected:
    TFormatSettings Saved = FormatSettings;
    void TearDown() override {
        FormatSettings = Saved;
        GridTest::TearDown();
    }
};

struct TFloatCase {
    Char Decimal, Thousand;
    const char16_t* Text;
    double Value;
};

TEST_F(TypedRead, FloatsOfPlainAndFormattedTextsInBothConventions) {
    const TFloatCase Cases[] = {
        {u'.', u',', u"3.14", 3.14},         {u'.', u',', u"-0.5", -0.5},     {u'.', u',', u"1,234.5", 1234.5},
        {u'.', u',', u" 7.25 ", 7.25},       {u'.', u',', u"0.1", 0.1},       {u'.', u',', u"007", 7},
        {u'.', u',', u"(2.5)", -2.5},        {u'.', u',', u"-", 0},           {u'.', u',', u"64999.80", 64999.8},
        {u',', u'.', u"3,14", 3.14},         {u',', u'.', u"1.234", 1234},    {u',', u'.', u"-0,5", -0.5},
        {u',', u'.', u"1.234,5", 1234.5},    {u',', u'.', u"<b>2,5</b>", 2.5},
    };
    for (const TFloatCase& C : Cases) {
        SCOPED_TRACE(StringToUtf8(C.Text));
        FormatSettings.DecimalSeparator = C.Decimal;
        FormatSettings.ThousandSeparator = C.Thousand;
        G->SetCells(1, 1, C.Text);
        EXPECT_EQ(G->Floats(1, 1), C.Value);
    }
}

TEST_F(TypedRead, IntegersAtTheEdgesOfTheirRange) {
    struct Case {
        const char16_t* Text;
        bool Ok;
        int Value;
    };
    const Case Cases[] = {
        {u"2147483647", true, 2147483647},   {u"-2147483648", true, -2147483647 - 1},
        {u"+5", true, 5},                    {u"0000000000000000000000000012", true, 12},
        {u"2147483648", false, 0},           {u"99999999999999999999999", false, 0},
        {u"--1", false, 0},                  {u"+", false, 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(StringToUtf8(C.Text));
        G->SetCells(2, 1, C.Text);
        if (C.Ok) EXPECT_EQ(G->Ints(2, 1), C.Value);
        else EXPECT_THROW(G->Ints(2, 1), EKivGridError);
    }
}

TEST_F(TypedRead, WrittenFloatsReadBackInTheCurrentConvention) {
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    G->SetFloats(1, 1, 1234.5678);
    EXPECT_EQ(Text(1, 1), "1234,57");
    EXPECT_EQ(G->Floats(1, 1), 1234.57);
}
}  // namespace
