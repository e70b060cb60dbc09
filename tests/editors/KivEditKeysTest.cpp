// The typed edit's key filter, driven by real key messages on the offscreen desktop: what each
// edit type makes of a key sequence (the value, the window text with prefix and suffix, the
// number it reads as, the change events and the modified flag).
#include "tests/editors/EditorsTestUtil.h"

using namespace EditorsTests;
using namespace TestSupport;

namespace {

struct TKeyCase {
    const char* Name;
    std::function<void(TKivEdit*)> Setup;
    std::vector<TStep> Steps;
    const char* Value;
    const char* Display;   // the window text; null: the value
    double Number;         // FloatValue
    int Changes;           // OnChange events; -1: not counted
    bool Modified;
};

auto Kind(TKivEditType T, std::function<void(TKivEdit*)> More = nullptr) {
    return [T, More](TKivEdit* E) {
        E->SetEditType(T);
        if (More) More(E);
    };
}

class KivEditKeys : public EditorsTest {};

}  // namespace

TEST_F(KivEditKeys, KeySequencesGiveTheValueNumberAndEventsOfEachEditType) {
    const std::vector<TKeyCase> Cases = {
        {"string takes anything", Kind(etString), {Type("a1-,.x")}, "a1-,.x", nullptr, 0, 6, true},
        {"string over a selected value still reports the change", Kind(etString, [](TKivEdit* E) { E->SetText(u"abc"); }),
         {Key('A', Ctrl), Type("x")}, "x", nullptr, 0, 1, true},
        {"numeric keeps digits", Kind(etNumeric), {Type("12a3")}, "123", nullptr, 123, 3, true},
        {"numeric without sign swallows minus", Kind(etNumeric), {Type("-5")}, "5", nullptr, 5, 1, true},
        {"signed numeric toggles a leading minus", Kind(etNumeric, [](TKivEdit* E) { E->SetSigned(true); }),
         {Type("12"), Type("-")}, "-12", nullptr, -12, -1, true},
        {"signed numeric minus twice removes it", Kind(etNumeric, [](TKivEdit* E) { E->SetSigned(true); }),
         {Type("12"), Type("-"), Type("-")}, "12", nullptr, 12, -1, true},
        {"minus on an empty signed numeric", Kind(etNumeric, [](TKivEdit* E) {
             E->SetSigned(true);
             E->SetAllowNumericNullValue(true);
             E->SetText(u"");
         }),
         {Type("-"), Type("5")}, "-5", nullptr, -5, -1, true},
        {"sign toggle keeps prefix and suffix", Kind(etNumeric, [](TKivEdit* E) {
             E->SetSigned(true);
             E->SetPrefix(u"[");
             E->SetSuffix(u"]");
             E->SetText(u"12");
         }),
         {Key(VK_HOME), Key(VK_RIGHT), Type("-")}, "-12", "[-12]", -12, -1, true},
        {"length limit of the integer part", Kind(etNumeric, [](TKivEdit* E) { E->SetLengthLimit(3); }),
         {Type("12345")}, "123", nullptr, 123, 3, true},
        {"float with two decimals", Kind(etFloat, [](TKivEdit* E) { E->SetPrecision(2); E->SetAllowNumericNullValue(true); E->SetText(u""); }),
         {Type("1.523")}, "1.52", nullptr, 1.52, -1, true},
        {"float without decimals refuses the separator", Kind(etFloat, [](TKivEdit* E) { E->SetAllowNumericNullValue(true); E->SetText(u""); }),
         {Type("1.5")}, "15", nullptr, 15, -1, true},
        {"separator first gives 0 and the separator", Kind(etFloat, [](TKivEdit* E) { E->SetPrecision(2); E->SetAllowNumericNullValue(true); E->SetText(u""); }),
         {Type(".5")}, "0.5", nullptr, 0.5, -1, true},
        {"a digit right of the separator overwrites", Kind(etFloat, [](TKivEdit* E) { E->SetPrecision(2); E->SetText(u"12.34"); }),
         {Key(VK_HOME), Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_RIGHT), Type("9")}, "12.94", nullptr, 12.94, -1, true},
        {"float minus toggles the sign", Kind(etFloat, [](TKivEdit* E) { E->SetSigned(true); E->SetPrecision(1); E->SetText(u"2.5"); }),
         {Key(VK_END), Type("-")}, "-2.5", nullptr, -2.5, -1, true},
        {"money groups thousands while typing", Kind(etMoney, [](TKivEdit* E) { E->SetPrecision(2); E->SetAllowNumericNullValue(true); E->SetText(u""); }),
         {Type("1234567")}, "1,234,567", nullptr, 1234567, -1, true},
        {"money decimals after the digits", Kind(etMoney, [](TKivEdit* E) { E->SetPrecision(2); E->SetAllowNumericNullValue(true); E->SetText(u""); }),
         {Type("12345.67")}, "12,345.67", nullptr, 12345.67, -1, true},
        {"upper case", Kind(etUppercase), {Type("abC1")}, "ABC1", nullptr, 0, 4, true},
        {"lower case", Kind(etLowerCase), {Type("AbC1")}, "abc1", nullptr, 0, 4, true},
        {"mixed case Mc", Kind(etMixedCase), {Type("mcdonald")}, "McDonald", nullptr, 0, -1, true},
        {"mixed case roman numerals", Kind(etMixedCase), {Type("john smith iii")}, "John Smith III", nullptr, 0, -1, true},
        {"mixed case apostrophe", Kind(etMixedCase), {Type("o'brien")}, "O'Brien", nullptr, 0, -1, true},
        {"hex digits", Kind(etHex, [](TKivEdit* E) { E->SetAllowNumericNullValue(true); E->SetText(u""); }),
         {Type("1fz")}, "1f", nullptr, 31, 2, true},
        // The first and last character of each range, in both cases, between their neighbours that stay out.
        {"hex takes the ends of its ranges", Kind(etHex, [](TKivEdit* E) { E->SetAllowNumericNullValue(true); E->SetText(u""); }),
         {Type("/0:9@A[F`aGfg")}, "09AFaf", nullptr, 0x09AFAF, 6, true},
        {"alphanumeric", Kind(etAlphaNumeric), {Type("a1-b_2 ")}, "a1b2", nullptr, 0, 4, true},
        {"alphanumeric takes the ends of its ranges", Kind(etAlphaNumeric), {Type("/0:9@A[Z`a{z")}, "09AZaz", nullptr,
         0, 6, true},
        {"numeric takes the ends of its range", Kind(etNumeric), {Type("1/0:9")}, "109", nullptr, 109, 3, true},
        {"valid characters", Kind(etValidChars, [](TKivEdit* E) { E->SetValidChars(u"abc"); }), {Type("abcdcba")}, "abccba",
         nullptr, 0, 6, true},
        {"range refuses doubled separators", Kind(etRange), {Type("1--2,,3")}, "1-2,3", nullptr, 0, -1, true},
        {"range refuses a leading separator", Kind(etRange), {Type(",1;2")}, "1;2", nullptr, 0, -1, true},
        {"password shows stars", Kind(etPassword), {Type("secret")}, "secret", nullptr, 0, 6, true},
    };
    TForm* F = ShownForm();
    for (const TKeyCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto* E = Place<TKivEdit>(F, 10, 10);
        C.Setup(E);
        E->SetFocus();
        PumpUntilIdle();
        int Changes = 0;
        E->OnChange = [&](TObject*) { ++Changes; };
        for (const TStep& S : C.Steps) S();
        EXPECT_EQ(U8(E->Text()), C.Value);
        EXPECT_EQ(U8(static_cast<TControl*>(E)->Text()), C.Display ? C.Display : C.Value);
        EXPECT_DOUBLE_EQ(E->FloatValue(), C.Number);
        if (C.Changes >= 0) { EXPECT_EQ(Changes, C.Changes); }
        EXPECT_EQ(E->Modified(), C.Modified);
        delete E;
    }
}

TEST_F(KivEditKeys, SeparatorsFollowTheLocaleAtEachKey) {
    TForm* F = ShownForm();
    auto* E = Place<TKivEdit>(F, 10, 10);
    E->SetEditType(etFloat);
    E->SetPrecision(2);
    E->SetAllowNumericNullValue(true);
    E->SetText(u"");
    E->SetFocus();
    PumpUntilIdle();
    // Decimal comma, blank thousands: "," is the separator, "." is refused.
    UseSeparators(u',', u' ');
    TypeText(u"3.1,25");
    EXPECT_EQ(U8(E->Text()), "31,25");
    EXPECT_DOUBLE_EQ(E->FloatValue(), 31.25);
    // Decimal point, blank thousands: a "," is refused.
    UseSeparators(u'.', u' ');
    E->SetText(u"");
    TypeText(u"1,5");
    EXPECT_EQ(U8(E->Text()), "15");
}

TEST_F(KivEditKeys, CtrlASelectsTheValueOnly) {
    TForm* F = ShownForm();
    auto* E = Place<TKivEdit>(F, 10, 10);
    E->SetPrefix(u"<<");
    E->SetSuffix(u">");
    E->SetText(u"abc");
    E->SetFocus();
    PumpUntilIdle();
    PressKey('A', Ctrl);
    EXPECT_EQ(Selection(E->Handle()), std::make_pair(2, 5));
    EXPECT_EQ(U8(E->Text()), "abc");
}

TEST_F(KivEditKeys, ReturnGoesToTheParentWithoutDefaultHandling) {
    TForm* F = ShownForm();
    auto* E = Place<TKivEdit>(F, 10, 10);
    E->SetDefaultHandling(false);
    int Returns = 0;
    E->OnKeyPress = [&](TObject*, Char& K) { Returns += K == 13; };
    F->SetKeyPreview(false);
    E->SetFocus();
    PumpUntilIdle();
    TypeText(u"ab");
    PressKey(VK_RETURN);
    EXPECT_EQ(Returns, 1);
    EXPECT_EQ(U8(E->Text()), "ab");   // no line break in the value
}

TEST_F(KivEditKeys, TabOnFullLengthMovesToTheNextControl) {
    TForm* F = ShownForm();
    auto* A = Place<TKivEdit>(F, 10, 10);
    auto* B = Place<TKivEdit>(F, 10, 50);
    A->SetEditType(etNumeric);
    A->SetAllowNumericNullValue(true);
    A->SetText(u"");
    A->SetLengthLimit(3);
    A->SetTabOnFullLength(true);
    A->SetFocus();
    PumpUntilIdle();
    TypeText(u"12");
    EXPECT_TRUE(A->Focused());
    TypeText(u"3");
    EXPECT_TRUE(B->Focused());
    EXPECT_EQ(U8(A->Text()), "123");
}
