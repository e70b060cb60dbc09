// The edit side: formatting by edit type, prefix and suffix, numbers, typing filters, caret rules.
#include "tests/dropdowns/DropDownTestUtil.h"

using namespace DropDownTests;
using namespace TestSupport;

namespace {

TEST_F(DropDownTest, SetTextFormatsByEditTypeAndGetTextStripsPrefixAndSuffix) {
    TForm* F = ShownForm();
    auto* D = Place<TKivCustomDropDown>(F, 10, 10);
    struct TCase {
        TDropDownEditType Type;
        int Precision;
        const char* In;
        const char* Shown;
    };
    const std::vector<TCase> Cases = {
        {etFloat, 2, "3", "3.00"},       {etFloat, 2, "", "0.00"},        {etFloat, 2, "Error", "Error"},
        {etMoney, 2, "1234.5", "1,234.50"}, {etHex, 0, "ff", "FF"},       {etNumeric, 0, "", "0"},
        {etString, 0, "", ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.In);
        D->SetEditType(etString);
        D->SetPrecision(0);
        D->SetEditType(C.Type);
        if (C.Precision) D->SetPrecision(C.Precision);
        D->SetText(Utf8ToString(C.In));
        EXPECT_EQ(U8(D->GetText()), C.Shown);
    }
    D->SetEditType(etHex);
    D->SetText(u"ff");
    EXPECT_EQ(D->GetFloatValue(), 255);
    D->SetEditType(etString);
    D->SetPrefix(u"$ ");
    D->SetSuffix(u" EUR");
    D->SetText(u"12");
    EXPECT_EQ(U8(D->RawText()), "$ 12 EUR");
    EXPECT_EQ(U8(D->GetText()), "12");
    EXPECT_EQ(U8(D->Version()), "1.2.1.4");
}

TEST_F(DropDownTest, MoneyValueReadsWithoutSeparatorsAndPrecisionLeavesAPlainTextAlone) {
    TForm* F = ShownForm();
    auto* D = Place<TKivCustomDropDown>(F, 10, 10);
    D->SetEditType(etMoney);
    D->SetRawText(u"1,234.");
    EXPECT_EQ(D->GetFloatValue(), 1234);
    D->SetEditType(etString);
    D->SetText(u"hello");
    D->SetPrecision(2);
    EXPECT_EQ(U8(D->GetText()), "hello") << "a word is not turned into a formatted zero";
}

TEST_F(DropDownTest, RawTextLeavesModifiedStateAndNumbersAlone) {
    TForm* F = ShownForm();
    auto* D = Place<TKivCustomDropDown>(F, 10, 10);
    D->SetEditType(etNumeric);
    D->SetText(u"5");
    D->SetRawText(u"abc");
    EXPECT_EQ(U8(D->GetText()), "abc");
    EXPECT_FALSE(D->GetModifiedState());
}

TEST_F(DropDownTest, TypingIsFilteredByEditType) {
    TForm* F = ShownForm();
    auto* D = Place<TKivCustomDropDown>(F, 10, 10);
    struct TCase {
        TDropDownEditType Type;
        bool Signed;
        const char* Typed;
        const char* Result;
    };
    const std::vector<TCase> Cases = {
        {etNumeric, false, "12a-3", "123"}, {etNumeric, true, "12-", "-12"}, {etHex, false, "1fz", "1f"},
        {etAlphaNumeric, false, "a-b1", "ab1"}, {etUppercase, false, "abc", "ABC"}, {etLowerCase, false, "AbC", "abc"},
        {etRange, false, "1-5;7", "1-5;7"}, {etRange, false, "-1--5", "1-5"}, {etMoney, false, "1234", "1,234"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Typed);
        D->SetEditType(etString);
        D->SetEditType(C.Type);
        D->Signed = C.Signed;
        D->SetRawText(u"");
        D->SetFocus();
        PumpUntilIdle();
        SendMessageW(D->Handle(), EM_SETSEL, 0, 0);
        TypeText(Utf8ToString(C.Typed));
        EXPECT_EQ(U8(D->GetText()), C.Result);
    }
}

TEST_F(DropDownTest, FloatDecimalsAreOvertypedAndTheSeparatorJumps) {
    TForm* F = ShownForm();
    auto* D = Place<TKivCustomDropDown>(F, 10, 10);
    D->SetEditType(etFloat);
    D->SetPrecision(2);
    D->SetText(u"1.25");
    D->SetFocus();
    PumpUntilIdle();
    SendMessageW(D->Handle(), EM_SETSEL, 4, 4);
    TypeText(u"9");
    EXPECT_EQ(U8(D->GetText()), "1.25") << "all decimals present: refused at the end";
    SendMessageW(D->Handle(), EM_SETSEL, 2, 2);
    TypeText(u"7");
    EXPECT_EQ(U8(D->GetText()), "1.75");
    SendMessageW(D->Handle(), EM_SETSEL, 0, 0);
    TypeText(u".");
    DWORD S = 0, E = 0;
    SendMessageW(D->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&S), reinterpret_cast<LPARAM>(&E));
    EXPECT_EQ(S, 2u) << "the caret jumps behind the separator";
    D->SetRawText(u"");
    SendMessageW(D->Handle(), EM_SETSEL, 0, 0);
    TypeText(u".");
    EXPECT_EQ(U8(D->GetText()), "0.");
}

TEST_F(DropDownTest, TypingOverTheWholeSelectedValueIsReported) {
    TForm* F = ShownForm();
    auto* D = Place<TKivCustomDropDown>(F, 10, 10);
    int Changes = 0;
    D->OnChange = [&](TObject*) { ++Changes; };
    D->SetEditType(etNumeric);
    D->SetText(u"42");
    D->SetFocus();
    PumpUntilIdle();
    D->SelectAll();
    Changes = 0;
    TypeText(u"x");   // refused: no change, and nothing is left waiting to swallow a later one
    EXPECT_EQ(Changes, 0);
    TypeText(u"7");
    EXPECT_EQ(U8(D->GetText()), "7");
    EXPECT_EQ(Changes, 1);
}

TEST_F(DropDownTest, PrefixAndSuffixKeepTheCaretOnTheValue) {
    TForm* F = ShownForm();
    auto* D = Place<TKivCustomDropDown>(F, 10, 10);
    D->SetPrefix(u"$ ");
    D->SetSuffix(u" EUR");
    D->SetText(u"12");
    D->SetFocus();
    PumpUntilIdle();
    auto Sel = [D] {
        DWORD S = 0, E = 0;
        SendMessageW(D->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&S), reinterpret_cast<LPARAM>(&E));
        return std::pair<int, int>(int(S), int(E));
    };
    EXPECT_EQ(Sel(), (std::pair<int, int>(2, 4))) << "focus selects the value only";
    PressKey(VK_END);
    EXPECT_EQ(Sel(), (std::pair<int, int>(4, 4)));
    PressKey(VK_RIGHT);
    EXPECT_EQ(Sel(), (std::pair<int, int>(4, 4)));
    PressKey(VK_HOME);
    EXPECT_EQ(Sel(), (std::pair<int, int>(2, 2)));
    PressKey(VK_LEFT);
    EXPECT_EQ(Sel(), (std::pair<int, int>(2, 2)));
}

TEST_F(DropDownTest, ANonEditableDropdownTakesNoTypingButStillOpensWithF4) {
    TForm* F = ShownForm();
    auto* D = Place<TProbeDropDown>(F, 10, 10);
    D->SetText(u"fixed");
    D->SetEditorEnabled(false);
    D->SetFocus();
    PumpUntilIdle();
    TypeText(u"abc");
    EXPECT_EQ(U8(D->GetText()), "fixed");
    PressKey(VK_F4);
    EXPECT_TRUE(D->DroppedDown());
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(D->DroppedDown());
}

TEST_F(DropDownTest, ButtonSitsInTheRightEndAndTheTextStopsShortOfIt) {
    TForm* F = ShownForm();
    auto* D = Place<TKivCustomDropDown>(F, 10, 10);
    EXPECT_EQ(D->Button()->Width(), 17);
    EXPECT_EQ(D->Button()->Left(), D->Width() - 21);
    EXPECT_EQ(D->Button()->Top(), 0);
    EXPECT_EQ(D->GetEditRect().Right, D->ClientWidth() - 20);
    D->SetDropDownButtonWidth(25);
    EXPECT_EQ(D->Button()->Width(), 25);
    EXPECT_EQ(D->GetEditRect().Right, D->ClientWidth() - 28);
}
TEST_F(DropDownTest, EscapeWithThePopupClosedSelectsTheValueAndClearsTheModifiedState) {
    TForm* F = ShownForm();
    auto* D = Place<TKivCustomDropDown>(F, 10, 10);
    D->SetPrefix(u"$ ");
    D->SetText(u"12");
    D->SetFocus();
    PumpUntilIdle();
    PressKey(VK_END);
    TypeText(u"3");
    EXPECT_TRUE(D->GetModifiedState());
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(D->GetModifiedState());
    EXPECT_EQ(U8(D->SelText()), "123");
}
}  // namespace
