// Token arrays rendered as formula text: every token kind, whitespace attributes, sheet prefixes
// with the quoting a spreadsheet program uses, anchors, numbers in the file format's notation
// and the failures of malformed arrays.
#include <gtest/gtest.h>

#include <cstring>
#include "tests/xlsAdapter/FormulaTestBytes.h"
#include "tests/xlsAdapter/FormulaTestReferences.h"
#include "xlsAdapter/qarnUXlsEncodeFormula.h"
#include "xlsAdapter/qarnUXlsFormulaParser.h"

using namespace xlstest;

namespace {

using Bytes = std::vector<uint8_t>;

// A parser-style buffer: cce, tokens, extra data.
Bytes Tokens(const Bytes& T, const Bytes& Extra = {}) {
    Bytes B = {static_cast<uint8_t>(T.size()), static_cast<uint8_t>(T.size() >> 8)};
    B.insert(B.end(), T.begin(), T.end());
    B.insert(B.end(), Extra.begin(), Extra.end());
    return B;
}

String Render(const Bytes& T, const Bytes& Extra = {}, TFormulaReferences* Refs = nullptr) {
    return TokensToFormulaText(Tokens(T, Extra), 2, Refs);
}

Bytes Num(double V) {
    Bytes B(9);
    B[0] = 0x1F;
    std::memcpy(B.data() + 1, &V, 8);
    return B;
}

// The 8 bytes of a double.
Bytes Raw(double V) {
    Bytes B(8);
    std::memcpy(B.data(), &V, 8);
    return B;
}

Bytes Cat(std::initializer_list<Bytes> Parts) {
    Bytes B;
    for (const Bytes& P : Parts) B.insert(B.end(), P.begin(), P.end());
    return B;
}

}  // namespace

TEST(FormulaText, OperandsAndOperators) {
    struct TCase {
        Bytes T;
        Bytes Extra;
        const char16_t* Text;
    };
    const TCase Cases[] = {
        {{0x24, 0, 0, 0x01, 0xC0}, {}, u"=B1"},
        {{0x24, 0, 0, 0x01, 0x00}, {}, u"=$B$1"},
        {{0x44, 9, 0, 0x02, 0x40}, {}, u"=C$10"},
        {{0x64, 9, 0, 0x02, 0x80}, {}, u"=$C10"},
        {{0x25, 0, 0, 0xFF, 0xFF, 0x00, 0xC0, 0x01, 0xC0}, {}, u"=A:B"},
        {{0x25, 0, 0, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}, {}, u"=$A:$B"},
        {{0x25, 0, 0, 2, 0, 0x00, 0x80, 0xFF, 0x80}, {}, u"=1:3"},
        {{0x25, 0, 0, 2, 0, 0x00, 0xC0, 0x01, 0xC0}, {}, u"=A1:B3"},
        {{0x24, 0xFF, 0xFF, 0xFF, 0xC0}, {}, u"=IV65536"},
        {{0x2A, 0, 0, 0, 0}, {}, u"=#REF!"},
        {{0x2B, 0, 0, 0, 0, 0, 0, 0, 0}, {}, u"=#REF!"},
        {{0x1E, 1, 0, 0x1E, 2, 0, 0x1E, 3, 0, 0x05, 0x03}, {}, u"=1+2*3"},
        {{0x1E, 1, 0, 0x1E, 2, 0, 0x03, 0x15, 0x1E, 3, 0, 0x05}, {}, u"=(1+2)*3"},
        {{0x1E, 1, 0, 0x12, 0x13}, {}, u"=-+1"},
        {{0x1E, 50, 0, 0x14}, {}, u"=50%"},
        {{0x1E, 2, 0, 0x1E, 3, 0, 0x07, 0x1E, 4, 0, 0x06, 0x1E, 5, 0, 0x04}, {}, u"=2^3/4-5"},
        {{0x17, 1, 0, 'a', 0x17, 1, 1, 0x3B, 0x04, 0x08}, {}, u"=\"a\"&\"л\""},
        {{0x17, 3, 0, 'a', '"', 'b'}, {}, u"=\"a\"\"b\""},
        {{0x17, 0, 0}, {}, u"=\"\""},
        {{0x1D, 1, 0x1D, 0, 0x0B}, {}, u"=TRUE=FALSE"},
        {{0x1E, 1, 0, 0x1E, 2, 0, 0x09, 0x1E, 1, 0, 0x1E, 2, 0, 0x0A, 0x0E}, {}, u"=1<2<>1<=2"},
        {{0x1E, 1, 0, 0x1E, 2, 0, 0x0C, 0x1E, 3, 0, 0x0D}, {}, u"=1>=2>3"},
        {{0x1C, 0}, {}, u"=#NULL!"},
        {{0x1C, 7}, {}, u"=#DIV/0!"},
        {{0x1C, 15}, {}, u"=#VALUE!"},
        {{0x1C, 23}, {}, u"=#REF!"},
        {{0x1C, 29}, {}, u"=#NAME?"},
        {{0x1C, 36}, {}, u"=#NUM!"},
        {{0x1C, 42}, {}, u"=#N/A"},
        {{0x1C, 99}, {}, u"=#VESK_UNKNOWN"},
        {{0x42, 0, 4, 0}, {}, u"=SUM()"},
        {{0x41, 19, 0}, {}, u"=PI()"},
        {Cat({Num(1.5), {0x1E, 0, 0, 0x41, 27, 0}}), {}, u"=ROUND(1.5,0)"},
        {{0x24, 0, 0, 0, 0xC0, 0x16, 0x1E, 2, 0, 0x42, 3, 1, 0}, {}, u"=IF(A1,,2)"},
        // Union inside a memory function, as a spreadsheet program writes SUM((A1,B2)).
        {{0x29, 11, 0, 0x24, 0, 0, 0, 0xC0, 0x24, 1, 0, 1, 0xC0, 0x10, 0x15, 0x19, 0x10, 0, 0}, {}, u"=SUM((A1,B2))"},
        {{0x25, 0, 0, 1, 0, 0, 0xC0, 1, 0xC0, 0x25, 0, 0, 2, 0, 1, 0xC0, 2, 0xC0, 0x0F}, {}, u"=A1:B2 B1:C3"},
        {{0x24, 0, 0, 0, 0xC0, 0x24, 1, 0, 1, 0xC0, 0x11}, {}, u"=A1:B2"},
        // Volatile and IF/skip attributes render nothing; the choose jump table is passed over.
        {{0x19, 0x01, 0, 0, 0x41, 74, 0}, {}, u"=NOW()"},
        {{0x1E, 1, 0, 0x19, 0x04, 1, 0, 4, 0, 8, 0, 0x1E, 7, 0, 0x19, 0x08, 3, 0, 0x42, 2, 100, 0}, {}, u"=CHOOSE(1,7)"},
        // Array constant: numbers, text, Boolean, error.
        {{0x20, 0, 0, 0, 0, 0, 0, 0},
         Cat({{1, 1, 0}, {1}, Raw(1), {2, 2, 0, 0, 'a', '"'},
              {4, 1, 0, 0, 0, 0, 0, 0, 0}, {16, 42, 0, 0, 0, 0, 0, 0, 0}}),
         u"={1,\"a\"\"\";TRUE,#N/A}"},
    };
    for (const TCase& C : Cases) EXPECT_EQ(Render(C.T, C.Extra), String(C.Text)) << StringToUtf8(C.Text);
}

TEST(FormulaText, SpaceAttributes) {
    // Kind 0 before an operator, before an operand and before a function's name.
    EXPECT_EQ(Render({0x24, 0, 0, 0, 0xC0, 0x24, 0, 0, 1, 0xC0, 0x19, 0x40, 0, 2, 0x03}), u"=A1  +B1");
    EXPECT_EQ(Render({0x19, 0x40, 0, 2, 0x41, 19, 0}), u"=  PI()");
    // Kind 1: carriage returns; kinds 2 and 4: before the parentheses.
    EXPECT_EQ(Render({0x19, 0x40, 1, 1, 0x1E, 1, 0}), u"=\r1");
    EXPECT_EQ(Render({0x1E, 1, 0, 0x19, 0x40, 2, 1, 0x19, 0x40, 4, 2, 0x15}), u"= (1  )");
    EXPECT_EQ(Render({0x1E, 1, 0, 0x19, 0x40, 4, 1, 0x42, 1, 4, 0}), u"=SUM(1 )");
    EXPECT_EQ(Render({0x1E, 1, 0, 0x19, 0x40, 0, 1, 0x13}), u"= -1");
    EXPECT_EQ(Render({0x1E, 1, 0, 0x19, 0x40, 0, 1, 0x14}), u"=1 %");
    // A spaces attribute that is also volatile still gives its spaces.
    EXPECT_EQ(Render({0x19, 0x41, 0, 1, 0x41, 63, 0}), u"= RAND()");
}

TEST(FormulaText, SumAttributeAndAddInCalls) {
    EXPECT_EQ(Render({0x25, 0, 0, 2, 0, 0, 0xC0, 0, 0xC0, 0x19, 0x10, 0, 0}), u"=SUM(A1:A3)");
    TFakeFormulaReferences Refs;
    Refs.AddIns = {u"EDATE", u"MYFUNC"};
    TAddInFunctionRef Ref;
    ASSERT_TRUE(Refs.FindAddInFunction(u"MYFUNC", Ref));
    // The first argument of function 255 is the function's name: an external name of the add-in book.
    EXPECT_EQ(Render({0x39, static_cast<uint8_t>(Ref.ExternSheet), 0, 2, 0, 0, 0, 0x1E, 5, 0, 0x24, 0, 0, 0, 0xC0,
                      0x42, 3, 0xFF, 0},
                     {}, &Refs),
              u"=MYFUNC(5,A1)");
    // A user-defined function reached through a defined name.
    Refs.Names = {u"Udf"};
    EXPECT_EQ(Render({0x23, 1, 0, 0, 0, 0x42, 1, 0xFF, 0}, {}, &Refs), u"=Udf()");
}

TEST(FormulaText, SheetPrefixesQuoteWhatNeedsQuotes) {
    struct TCase {
        const char16_t* Sheet;
        const char16_t* Prefix;
    };
    const TCase Cases[] = {
        {u"Sheet1", u"Sheet1!"},       {u"Data.2024", u"Data.2024!"}, {u"Übersicht", u"Übersicht!"},
        {u"_x", u"_x!"},               {u"My Sheet", u"'My Sheet'!"}, {u"It's", u"'It''s'!"},
        {u"2010", u"'2010'!"},         {u"1st", u"'1st'!"},           {u"A1", u"'A1'!"},
        {u"iv65536", u"'iv65536'!"},   {u"R1C1", u"'R1C1'!"},         {u"R", u"'R'!"},
        {u"C3", u"'C3'!"},             {u"RC", u"'RC'!"},             {u"TRUE", u"'TRUE'!"},
        {u"Q-1", u"'Q-1'!"},           {u"a+b", u"'a+b'!"},           {u"Sales(EU)", u"'Sales(EU)'!"},
        {u"ABCD1", u"ABCD1!"},         {u"Rates", u"Rates!"},
    };
    for (const TCase& C : Cases) {
        TExternSheetNames N;
        N.FirstSheet = N.LastSheet = C.Sheet;
        EXPECT_EQ(ExternSheetPrefix(N), String(C.Prefix)) << StringToUtf8(C.Sheet);
    }
    TExternSheetNames Range;
    Range.FirstSheet = u"Sheet1";
    Range.LastSheet = u"Sheet3";
    EXPECT_EQ(ExternSheetPrefix(Range), u"Sheet1:Sheet3!");
    Range.LastSheet = u"Last sheet";
    EXPECT_EQ(ExternSheetPrefix(Range), u"'Sheet1:Last sheet'!");
    TExternSheetNames Deleted;
    Deleted.Deleted = true;
    EXPECT_EQ(ExternSheetPrefix(Deleted), u"#REF!");
    TExternSheetNames Itself;   // this workbook, for its global names
    EXPECT_EQ(ExternSheetPrefix(Itself), u"");
    TExternSheetNames AddIn;
    AddIn.Kind = ebAddIn;
    EXPECT_EQ(ExternSheetPrefix(AddIn), u"");

    TExternSheetNames Ext;
    Ext.Kind = ebExternal;
    Ext.Book = u"Book.xls";
    Ext.FirstSheet = Ext.LastSheet = u"Sheet1";
    EXPECT_EQ(ExternSheetPrefix(Ext), u"[Book.xls]Sheet1!");
    Ext.Book = u"C:\\dir\\Book.xls";
    EXPECT_EQ(ExternSheetPrefix(Ext), u"'C:\\dir\\[Book.xls]Sheet1'!");
    Ext.Book = u"\\\\server\\share\\Tom's.xls";
    EXPECT_EQ(ExternSheetPrefix(Ext), u"'\\\\server\\share\\[Tom''s.xls]Sheet1'!");
    Ext.FirstSheet = Ext.LastSheet = String();
    EXPECT_EQ(ExternSheetPrefix(Ext), u"'\\\\server\\share\\Tom''s.xls'!");
    Ext.Book = u"Book.xls";
    EXPECT_EQ(ExternSheetPrefix(Ext), u"[Book.xls]!");
}

TEST(FormulaText, ThreeDReferencesAndNames) {
    TFakeFormulaReferences Refs;
    Refs.Sheets = {u"Sheet1", u"My Sheet", u"It's"};
    const int S2 = Refs.AddExternSheet(1, 1), S3 = Refs.AddExternSheet(2, 2), R = Refs.AddExternSheet(0, 2);
    const int Ext = Refs.AddExternBookSheet(u"C:\\dir\\Book.xls", u"Prices", u"Prices");
    Refs.Entries[static_cast<size_t>(Ext)].Names = {u"Rate"};
    Refs.Names = {u"Total"};
    auto U8 = [](int V) { return static_cast<uint8_t>(V); };
    EXPECT_EQ(Render({0x3A, U8(S2), 0, 2, 0, 1, 0xC0}, {}, &Refs), u"='My Sheet'!B3");
    EXPECT_EQ(Render({0x5B, U8(S3), 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0}, {}, &Refs), u"='It''s'!$A:$A");
    EXPECT_EQ(Render({0x3B, U8(R), 0, 0, 0, 1, 0, 0, 0xC0, 1, 0xC0}, {}, &Refs), u"='Sheet1:It''s'!A1:B2");
    EXPECT_EQ(Render({0x3A, U8(Ext), 0, 0, 0, 0, 0}, {}, &Refs), u"='C:\\dir\\[Book.xls]Prices'!$A$1");
    EXPECT_EQ(Render({0x39, U8(Ext), 0, 1, 0, 0, 0}, {}, &Refs), u"='C:\\dir\\[Book.xls]Prices'!Rate");
    EXPECT_EQ(Render({0x43, 1, 0, 0, 0, 0x1E, 2, 0, 0x05}, {}, &Refs), u"=Total*2");
    EXPECT_EQ(Render({0x3C, U8(S2), 0, 0, 0, 0, 0}, {}, &Refs), u"=#REF!");
    // Without the workbook around it, a formula that needs it cannot be rendered.
    EXPECT_THROW(Render({0x3A, 0, 0, 0, 0, 0, 0}), EAssertionFailed);
    EXPECT_EQ(Msg([] { Render({0x23, 1, 0, 0, 0}); }), "References must not be nil");
}

TEST(FormulaText, ArrayAndTableAnchors) {
    TFakeFormulaReferences Refs;
    TParseString P(u"=SUM(A1:A3*B1:B3)", &Refs, fmArray);
    P.Parse();
    Bytes Array(14 + static_cast<size_t>(P.TotalSize()) - 2 + 2, 0);   // range and options, then cce and tokens
    P.CopyToPtr(Array.data(), 12);
    Refs.Arrays[{4, 2}] = Array;
    EXPECT_EQ(Render({0x01, 4, 0, 2, 0}, {}, &Refs), u"{=SUM(A1:A3*B1:B3)}");

    Bytes Table(16, 0);
    SetWord(Table.data(), 6, 0x08);   // two input cells
    SetWord(Table.data(), 8, 0);
    SetWord(Table.data(), 10, 1);
    SetWord(Table.data(), 12, 4);
    SetWord(Table.data(), 14, 2);
    Refs.Tables[{7, 3}] = Table;
    EXPECT_EQ(Render({0x02, 7, 0, 3, 0}, {}, &Refs), u"{=TABLE(B1,C5)}");
    SetWord(Refs.Tables[{7, 3}].data(), 6, 0x04);   // one row input cell
    EXPECT_EQ(Render({0x02, 7, 0, 3, 0}, {}, &Refs), u"{=TABLE(B1,)}");
    SetWord(Refs.Tables[{7, 3}].data(), 6, 0x00);   // one column input cell
    EXPECT_EQ(Render({0x02, 7, 0, 3, 0}, {}, &Refs), u"{=TABLE(,B1)}");
    EXPECT_EQ(Msg([&] { Render({0x01, 9, 0, 9, 0}, {}, &Refs); }), "Can't find Shared Formula");
}

TEST(FormulaText, NumbersUseThePointWhateverTheLocale) {
    const TFormatSettings Saved = FormatSettings;
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    struct TCase {
        double Value;
        const char16_t* Text;
    };
    const TCase Cases[] = {
        {0.1, u"0.1"},     {1.5, u"1.5"},       {-2.25, u"-2.25"}, {123456, u"123456"}, {1e20, u"1E+20"},
        {1e-20, u"1E-20"}, {1.0 / 3, u"0.333333333333333"},      {123456789012345678.0, u"1.23456789012346E+17"},
    };
    for (const TCase& C : Cases) {
        EXPECT_EQ(FloatToInvariantText(C.Value), String(C.Text));
        EXPECT_EQ(Render(Num(C.Value)), String(u"=") + C.Text);
        EXPECT_DOUBLE_EQ(InvariantTextToFloat(C.Text), std::stod(StringToUtf8(C.Text)));
    }
    EXPECT_THROW(InvariantTextToFloat(u"1,5"), EConvertError);
    FormatSettings = Saved;
}

TEST(FormulaText, MalformedArraysRaiseTheEngineMessages) {
    EXPECT_EQ(Msg([] { Render({0x18, 0, 0}); }), "Error reading formula, Token Id: 0x18 is not supported");
    EXPECT_EQ(Msg([] { Render({0x30}); }), "Error reading formula, Token Id: 0x30 is not supported");
    EXPECT_EQ(Msg([] { Render({0x41, 0x70, 0x01}); }), "The index \"368\" of the property \"Function name\" is not in the range 0-367");
    EXPECT_EQ(Msg([] { Render({0x03}); }), "String Stack is empty");
    EXPECT_EQ(Msg([] { Render({}); }), "String Stack is empty");
    // An array value of an unknown type.
    EXPECT_EQ(Msg([] { Render({0x20, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0}); }),
              "Error reading formula, Token Id: 0x 7 is not supported");
    // Token count or operands beyond the buffer.
    EXPECT_EQ(Msg([] { TokensToFormulaText(Bytes{9, 0, 0x1E, 1, 0}, 2, nullptr); }), "Error reading record");
    EXPECT_EQ(Msg([] { Render({0x1E, 1}); }), "Error reading record");
    EXPECT_EQ(Msg([] { Render({0x17, 5, 0, 'a'}); }), "Error reading record");
    EXPECT_EQ(Msg([] { Render({0x20, 0, 0, 0, 0, 0, 0, 0}, {1, 0}); }), "Error reading record");
}
