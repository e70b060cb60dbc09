// The typed edit's text helpers: number classes, locale-aware reading, hexadecimal values, the
// caret tests and name capitals.
#include "tests/editors/EditorsTestUtil.h"

using namespace EditorsTests;

namespace {
class KivEditHelpers : public EditorsTest {};
}

TEST_F(KivEditHelpers, ClassifyNumber) {
    UseSeparators(u',', u'.');
    const std::vector<std::pair<const char*, TNumberKind>> Cases = {
        {"", nkText}, {"123", nkInteger}, {"-", nkInteger}, {"1-2", nkInteger}, {"12,5", nkDecimal},
        {"1.234,5", nkDecimal}, {"ABC", nkHex}, {"--1", nkText}, {"1,2,3", nkText}, {"x1", nkText}};
    for (const auto& [Text, Kind] : Cases) EXPECT_EQ(ClassifyNumber(Utf8ToString(Text)), Kind) << Text;
    UseSeparators(u'.', u',');
    EXPECT_NE(ClassifyNumber(u",123"), nkDecimal);   // a thousands separator at position 1
}

TEST_F(KivEditHelpers, EditTextToFloatAndHexToInt) {
    UseSeparators(u',', u'.');
    EXPECT_EQ(EditTextToFloat(nullptr, u"1.234,5"), 1234.5L);
    for (const char16_t* Bad : {u"abc", u"", u"-"}) EXPECT_EQ(EditTextToFloat(nullptr, Bad), 0.0L);
    EXPECT_EQ(HexToInt(u"ff"), 255);
    EXPECT_EQ(HexToInt(u"1G"), 16);
    EXPECT_EQ(HexToInt(u"-1F"), -31);   // the sign is kept
}

TEST_F(KivEditHelpers, IntegerLengthDecimalsFullAndThousands) {
    TForm* F = ShownForm();
    auto* E = Place<TKivEdit>(F, 10, 10);
    UseSeparators(u',', u'.');
    EXPECT_EQ(IntegerLength(E, u"1.234,5"), 5);
    E->SetEditType(etNumeric);
    E->SetSigned(true);
    EXPECT_EQ(IntegerLength(E, u"-12"), 3);
    E->SetEditType(etFloat);
    E->SetPrecision(2);
    EXPECT_TRUE(DecimalsFull(E, u"12,34", 5));
    EXPECT_FALSE(DecimalsFull(E, u"12,3", 4));
    EXPECT_FALSE(DecimalsFull(E, u"1234", 4));
    EXPECT_TRUE(ThousandSeparatorMisplaced(E, u"1.234.56", 8));
    EXPECT_FALSE(ThousandSeparatorMisplaced(E, u"1.234.567", 9));
}

TEST_F(KivEditHelpers, CapitalizeName) {
    const std::vector<std::pair<const char*, const char*>> Cases = {
        {"mcdonald", "McDonald"}, {"macleod", "MacLeod"}, {"o'brien", "O'Brien"}, {"anne-marie", "Anne-Marie"},
        {"john smith iii", "John Smith III"}, {"ÉMILE zola", "Émile Zola"}};
    for (const auto& [In, Out] : Cases) EXPECT_EQ(U8(CapitalizeName(Utf8ToString(In))), Out);
}

TEST_F(KivEditHelpers, TextWritesFormatByTypeBetweenPrefixAndSuffix) {
    TForm* F = ShownForm();
    auto* E = Place<TKivEdit>(F, 10, 10);
    E->SetEditType(etNumeric);
    E->SetText(u"");
    EXPECT_EQ(U8(E->Text()), "0");
    E->SetAllowNumericNullValue(true);
    E->SetText(u"");
    EXPECT_EQ(U8(E->Text()), "");
    E->SetEditType(etMoney);
    E->SetPrecision(2);
    E->SetPrefix(u"$ ");
    E->SetSuffix(u" net");
    E->SetText(u"1234.5");
    EXPECT_EQ(U8(static_cast<TControl*>(E)->Text()), "$ 1,234.50 net");
    EXPECT_DOUBLE_EQ(E->FloatValue(), 1234.5);
    EXPECT_FALSE(E->Modified());
    E->SetIntValue(7);
    EXPECT_TRUE(E->Modified());
    E->SetEditType(etHex);
    E->SetText(u"ff");
    EXPECT_EQ(U8(E->Text()), "FF");
    EXPECT_EQ(E->IntValue(), 255);
    EXPECT_EQ(U8(E->Version()), "2.9.5.0");
}

TEST_F(KivEditHelpers, PrecisionOnAPlainTextEditKeepsWordsAndFormatsNumbers) {
    TForm* F = ShownForm();
    auto* E = Place<TKivEdit>(F, 10, 10);
    E->SetText(u"abc");
    E->SetPrecision(2);
    EXPECT_EQ(U8(E->Text()), "abc");
    E->SetText(u"3");
    E->SetPrecision(3);
    EXPECT_EQ(U8(E->Text()), "3.000");
}

TEST_F(KivEditHelpers, ValidationMarksErrorsWithShowError) {
    TForm* F = ShownForm();
    auto* E = Place<TKivEdit>(F, 10, 10);
    E->SetShowError(true);
    E->OnValueValidate = [](TObject*, const String& V, bool& Ok) { Ok = V != u"bad"; };
    E->SetText(u"bad");
    EXPECT_TRUE(E->IsError());
    EXPECT_EQ(E->Color(), clRed);
    E->SetText(u"good");
    EXPECT_FALSE(E->IsError());
    EXPECT_EQ(E->Color(), clWindow);
}
