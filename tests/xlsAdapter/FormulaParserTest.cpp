// The formula parser: a table of formulas of every kind parsed and rendered back to the same
// text, the token bytes of formulas whose encoding is fixed, operand classes, forced 3-D
// references, and the engine's messages for wrong formulas.
#include <gtest/gtest.h>

#include <cstring>
#include "tests/xlsAdapter/FormulaTestBytes.h"
#include "tests/xlsAdapter/FormulaTestReferences.h"
#include "xlsAdapter/qarnUXlsEncodeFormula.h"
#include "xlsAdapter/qarnUXlsFormulaParser.h"

using namespace xlstest;

namespace {

using Bytes = std::vector<uint8_t>;

// A workbook with sheets that need quoting, defined names, an external book and add-ins.
struct TWorkbook : TFakeFormulaReferences {
    TWorkbook() {
        Sheets = {u"Sheet1", u"Sheet2", u"Sheet3", u"My Sheet", u"It's", u"2010", u"A1"};
        Names = {u"Rate", u"Total", u"Ümlaut", u"Итого", u"管累计"};
        AddIns = {u"MYADDIN"};
        const int Ext = AddExternBookSheet(u"C:\\dir\\Book.xls", String(), String());
        Entries[static_cast<size_t>(Ext)].Names = {u"Price"};
        const int Short = AddExternBookSheet(u"Book.xls", String(), String());
        Entries[static_cast<size_t>(Short)].Names = {u"Price"};
    }
};

// The tokens alone (without the count and the extra data).
Bytes TokensOf(const Bytes& Buffer) {
    const size_t Cce = GetWord(Buffer.data(), 0);
    return Bytes(Buffer.begin() + 2, Buffer.begin() + 2 + static_cast<std::ptrdiff_t>(Cce));
}

}  // namespace

TEST(FormulaParser, FormulasRenderBackToTheSameText) {
    const char16_t* const Formulas[] = {
        // Operators, precedence, signs and percent
        u"=1+2*3", u"=(1+2)*3", u"=1-2-3", u"=2^3^2", u"=-2^2", u"=-1", u"=-+1", u"=--A1", u"=+A1",
        u"=A1%", u"=-A1%", u"=50%%", u"=1&\"a\"&B2", u"=A1=B1", u"=A1<>B1", u"=A1<=B1", u"=A1>=B1",
        u"=A1<B1", u"=A1>B1", u"=1+2=3", u"=(A1+B1)/(C1-D1)", u"=((1))",
        // Constants
        u"=\"a\"\"b\"", u"=\"\"", u"=\"ação\"", u"=\"Ωmega\"", u"=TRUE", u"=FALSE", u"=#NULL!", u"=#DIV/0!",
        u"=#VALUE!", u"=#REF!", u"=#NAME?", u"=#NUM!", u"=#N/A", u"=1.5", u"=0.1", u"=0", u"=65535",
        u"=65536", u"=123456", u"=1E+20", u"=1E-20", u"=0.000123",
        // References
        u"=A1", u"=$A$1", u"=A$1", u"=$A1", u"=IV65536", u"=A1:B2", u"=$A$1:$B$2", u"=A1:$B2",
        u"=A:A", u"=$A:$C", u"=B:IV", u"=1:1", u"=$2:$5", u"=3:65536",
        u"=Sheet2!A1", u"=Sheet2!$B$3:C4", u"=Sheet2!A:A", u"=Sheet3!1:2", u"=Sheet1:Sheet3!A1",
        u"=Sheet1:Sheet3!A1:B2", u"='My Sheet'!A1", u"='It''s'!A1", u"='2010'!A1", u"='A1'!B2",
        u"=SUM(Sheet1:Sheet3!A1)+'My Sheet'!A1",
        // Names, external references
        u"=Rate*2", u"=SUM(Total)", u"=Sheet2!Rate", u"='C:\\dir\\Book.xls'!Price", u"=[Book.xls]!Price",
        u"=[Book.xls]Sheet1!A1", u"='C:\\dir\\[Book.xls]Sheet1'!$A$1", u"='C:\\dir\\[Book.xls]Jan:Mar'!B2",
        // Functions with fixed and variable argument counts, missing arguments, add-ins
        u"=SUM(1,2)", u"=PI()", u"=ROUND(1.5,0)", u"=IF(A1>0,B1,C1)", u"=IF(A1,,2)", u"=IF(A1,2,)", u"=SUM()",
        u"=COUNT(A1:A3,B1)", u"=SUM((A1,B1))", u"=SUM((A1,B1),C1)", u"=INDEX(A1:B2,1,1)",
        u"=VLOOKUP(1,A1:B3,2,FALSE)", u"=ERROR.TYPE(A1)", u"=LOG10(100)", u"=ATAN2(1,2)", u"=DAYS360(A1,B1)",
        u"=TRUE()", u"=SUM(IF(A1:A3>0,1,0))", u"=Ümlaut+Итого+管累计", u"=MYADDIN(1,A1)", u"=MYADDIN()", u"=MYADDIN(SUM(1),\"x\")",
        // Array constants
        u"={1,2;3,4}", u"=SUM({1,2,3})", u"={\"a\",TRUE;#N/A,-1.5}", u"={1;2;3}*2",
        // Reference operators and whitespace
        u"=A1:B2 B1:C3", u"=A1:B2  B1:C3", u"=(A1:B2) (B1:C3)", u"=A1:B2:C3", u"=A1 + B1", u"= 1",
        u"=( 1 )", u"= (1)", u"=SUM( 1, 2 )", u"=PI( )", u"=IF(A1, ,2)", u"=1  -  2", u"=- 1", u"=1 %",
        u"=A1 & B1", u"=A1 = B1",
    };
    for (const char16_t* F : Formulas) {
        TWorkbook Book;
        try {
            EXPECT_EQ(TokensToFormulaText(Parse(F, &Book), 2, &Book), String(F)) << StringToUtf8(F);
        } catch (const Exception& E) {
            ADD_FAILURE() << StringToUtf8(F) << ": " << E.what();
        }
    }
}

TEST(FormulaParser, CaseAndNotationAreNormalised) {
    struct TCase {
        const char16_t* Text;
        const char16_t* Shown;
    };
    const TCase Cases[] = {
        {u"=sum(a1:b2)", u"=SUM(A1:B2)"}, {u"=true", u"=TRUE"},         {u"=#n/a", u"=#N/A"},
        {u"=1.50", u"=1.5"},              {u"=1e3", u"=1000"},          {u"=.5", u"=0.5"},
        {u"=sheet2!a1", u"=Sheet2!A1"},   {u"='Sheet2'!A1", u"=Sheet2!A1"}, {u"=A1:A65536", u"=A:A"},
        {u"=A1:IV1", u"=1:1"},            {u"=rate", u"=Rate"},          {u"=1E+300*10", u"=1E+300*10"},
    };
    for (const TCase& C : Cases) {
        TWorkbook Book;
        EXPECT_EQ(TokensToFormulaText(Parse(C.Text, &Book), 2, &Book), String(C.Shown)) << StringToUtf8(C.Text);
    }
}

TEST(FormulaParser, TokenBytes) {
    struct TCase {
        const char16_t* Text;
        const char* Tokens;
        const char* Extra;
    };
    const TCase Cases[] = {
        {u"=1+2*3", "1e0100 1e0200 1e0300 05 03", ""},
        {u"=(1+2)*3", "1e0100 1e0200 03 15 1e0300 05", ""},
        {u"=A1", "44 0000 00c0", ""},
        {u"=$A$1", "44 0000 0000", ""},
        {u"=A:A", "45 0000 ffff 0040 0040", ""},
        {u"=1:1", "45 0000 0000 0080 ff80", ""},
        {u"=-+1", "1e0100 12 13", ""},
        {u"=SUM(1,2)", "1e0100 1e0200 42 02 0400", ""},
        {u"=PI()", "41 1300", ""},
        {u"=A1 + B1", "44 0000 00c0 194000 01 44 0000 01c0 194000 01 03", ""},
        {u"=\"a\"\"b\"", "17 03 00 61 22 62", ""},
        {u"=\"Ω\"", "17 01 01 a903", ""},
        {u"=IV65536", "44 ffff ffc0", ""},
        {u"=1.5", "1f 000000000000f83f", ""},
        {u"=65536", "1f 00000000 0000f040", ""},
        {u"=TRUE", "1d 01", ""},
        {u"=#DIV/0!", "1c 07", ""},
        {u"=IF(A1,,2)", "44 0000 00c0 16 1e0200 42 03 0100", ""},
        {u"=SUM((A1,B1))", "24 0000 00c0 24 0000 01c0 10 15 42 01 0400", ""},
        {u"=A1:B2 B1:C3", "25 0000 0100 00c0 01c0 25 0000 0200 01c0 02c0 0f", ""},
        {u"=A1:B2:C3", "25 0000 0100 00c0 01c0 24 0200 02c0 11", ""},
        {u"={1,2;3,4}", "40 00000000000000",
         "01 0100 01 000000000000f03f 01 0000000000000040 01 0000000000000840 01 0000000000001040"},
        {u"={\"ab\",FALSE,#N/A}", "40 00000000000000", "02 0000 02 0200 00 6162 04 00 00000000000000 10 2a 00000000000000"},
        {u"=SUM({1})", "60 00000000000000 42 01 0400", "00 0000 01 000000000000f03f"},
        {u"=Sheet2!B3", "5a 0000 0200 01c0", ""},
        {u"=Rate", "43 0100 0000", ""},
    };
    for (const TCase& C : Cases) {
        TWorkbook Book;
        Book.Entries.clear();   // the first EXTERNSHEET entry a formula asks for is 0
        const Bytes B = Parse(C.Text, &Book);
        EXPECT_EQ(HexOf(TokensOf(B)), HexOf(Hex(C.Tokens))) << StringToUtf8(C.Text);
        EXPECT_EQ(HexOf(Bytes(B.begin() + 2 + static_cast<std::ptrdiff_t>(TokensOf(B).size()), B.end())), HexOf(Hex(C.Extra)))
            << StringToUtf8(C.Text);
    }
}

TEST(FormulaParser, AddInCallsAreWrittenLikeTheSpreadsheetProgramDoes) {
    // An add-in call: the external name of the add-in book, the arguments (reference class), then
    // function 255 with one argument more than written.
    TWorkbook Book;
    Book.Entries.clear();
    EXPECT_EQ(HexOf(TokensOf(Parse(u"=MYADDIN(1,A1)", &Book))), HexOf(Hex("39 0000 0100 0000 1e0100 24 0000 00c0 42 03 ff00")));
    EXPECT_EQ(Book.Entries.at(0).Kind, ebAddIn);
}

TEST(FormulaParser, OperandClasses) {
    struct TCase {
        const char16_t* Text;
        TFmReturnType Mode;
        const char* Tokens;
    };
    const TCase Cases[] = {
        {u"=A1", fmRef, "24 0000 00c0"},
        {u"=A1", fmArray, "64 0000 00c0"},
        {u"=A1:B2", fmValue, "45 0000 0100 00c0 01c0"},
        {u"=ABS(A1)", fmValue, "44 0000 00c0 41 1800"},           // V argument
        {u"=SUM(A1)", fmValue, "24 0000 00c0 42 01 0400"},        // R argument
        {u"=MMULT(A1:B2,C1:D2)", fmRef, "65 0000 0100 00c0 01c0 65 0000 0100 02c0 03c0 61 a500"},   // A arguments
        {u"=IF(A1>0,B1,C1)", fmValue, "44 0000 00c0 1e0000 0d 24 0000 01c0 24 0000 02c0 42 03 0100"},
        {u"=INDEX(A1:B2,1,1)", fmRef, "25 0000 0100 00c0 01c0 1e0100 1e0100 22 03 1d00"},
        {u"=(A1)+1", fmValue, "44 0000 00c0 15 1e0100 03"},
        {u"=A1&B1", fmRef, "44 0000 00c0 44 0000 01c0 08"},
    };
    for (const TCase& C : Cases) {
        TWorkbook Book;
        EXPECT_EQ(HexOf(TokensOf(Parse(C.Text, &Book, C.Mode))), HexOf(Hex(C.Tokens))) << StringToUtf8(C.Text);
    }
}

TEST(FormulaParser, ForcedThreeDReferencesAreAbsolute) {
    TWorkbook Book;
    Book.Entries.clear();
    TParseString P(u"=A1:B2", &Book, true, u"Sheet2", fmRef);
    P.Parse();
    EXPECT_EQ(HexOf(P.ParsedData()), HexOf(Hex("3b 0000 0000 0100 0000 0100")));
    EXPECT_EQ(Book.Entries.at(0).First, 1);
    TParseString Q(u"=$C$3+Sheet3!C3", &Book, true, u"Sheet2", fmRef);
    Q.Parse();
    EXPECT_EQ(HexOf(Q.ParsedData()), HexOf(Hex("5a 0000 0200 0200 5a 0100 0200 0200 03")));
    TParseString R(u"=A1", &Book, true, u"NoSuchSheet", fmRef);
    EXPECT_EQ(Msg([&] { R.Parse(); }), "Invalid sheet: NoSuchSheet");
}

TEST(FormulaParser, CopiesWithAndWithoutTheCount) {
    TParseString P(u"={1}+1", nullptr, fmValue);
    P.Parse();
    ASSERT_EQ(P.TotalSize(), 2 + 8 + 3 + 1 + 3 + 9);
    Bytes WithLen(static_cast<size_t>(P.TotalSize()) + 3, 0xEE), NoLen(static_cast<size_t>(P.TotalSize()) - 2, 0);
    P.CopyToPtr(WithLen.data(), 3);
    P.CopyToPtrNoLen(NoLen.data(), 0);
    EXPECT_EQ(GetWord(WithLen.data(), 3), 12);   // the tokens only: the array's values follow them
    EXPECT_TRUE(std::equal(NoLen.begin(), NoLen.end(), WithLen.begin() + 5));
    EXPECT_EQ(TokensToFormulaText(WithLen, 5, nullptr), u"={1}+1");
}

TEST(FormulaParser, WrongFormulasRaiseTheEngineMessages) {
    String Long = u"=11", TooLong = u"=1";
    for (int I = 0; I < 510; ++I) Long += u"+1";   // 1023 characters
    for (int I = 0; I < 600; ++I) TooLong += u"+1";
    ASSERT_EQ(Length(Long), 1023);
    struct TCase {
        String Text;
        std::string Message;
    };
    const TCase Cases[] = {
        {u"1+2", "Formula must start with \"=\": \"1+2\""},
        {u" =1", "Formula must start with \"=\": \" =1\""},
        {u"=ROUND(1)", "Invalid number of parameters to function \"ROUND\": Expected 2 and found 1"},
        {u"=PI(1)", "Invalid number of parameters to function \"PI\": Expected 0 and found 1"},
        {u"=NOSUCH(1)", "Function not found: \"NOSUCH\" on formula \"=NOSUCH(1)\""},
        {u"=NotAFunction53()", "Function not found: \"NOTAFUNCTION53\" on formula \"=NotAFunction53()\""},
        {u"=MyName", "Unexpected Identifier: \"MyName\" on formula \"=MyName\""},
        {u"=IW1", "Unexpected Identifier: \"IW1\" on formula \"=IW1\""},
        {u"=A65537", "Unexpected Identifier: \"A65537\" on formula \"=A65537\""},
        {u"=1 ", "Unexpected char \" \" at pos 3 on formula: \"=1 \""},
        {u"=1 2", "Unexpected char \" \" at pos 3 on formula: \"=1 2\""},
        {u"=1)", "Unexpected char \")\" at pos 3 on formula: \"=1)\""},
        {u"=(1", "Missing closing parentheses on formula: \"=(1\""},
        {u"=(1,2", "Missing closing parentheses on formula: \"=(1,2\""},
        {u"=\"abc", "Unterminated string on formula: \"=\"abc\""},
        {u"='Sheet1!A1", "Unterminated string on formula: \"='Sheet1!A1\""},
        {u"=SUM(1", "Unexpected end of formula: \"=SUM(1\""},
        {u"=SUM(1;2)", "Unexpected char \";\" at pos 7 on formula: \"=SUM(1;2)\""},
        {u"=1+", "Unexpected end of formula: \"=1+\""},
        {u"=", "Unexpected end of formula: \"=\""},
        {u"=#FOO!", "Unexpected Identifier: \"#FOO!\" on formula \"=#FOO!\""},
        {u"=#N", "Unexpected Identifier: \"#N\" on formula \"=#N\""},
        {u"=NoSheet!A1", "Invalid sheet: NoSheet"},
        {u"=Sheet1:NoSheet!A1", "Invalid sheet: NoSheet"},
        {u"='Sheet1'A1", "Unexpected char \"A\" at pos 10 on formula: \"='Sheet1'A1\""},
        {u"=Sheet1!Nothing", "Unexpected Identifier: \"Nothing\" on formula \"=Sheet1!Nothing\""},
        {u"={1,2;3}", "Unexpected char \"}\" at pos 8 on formula: \"={1,2;3}\""},
        {u"={1,A1}", "Unexpected Identifier: \"A1\" on formula \"={1,A1}\""},
        {u"={1", "Unexpected end of formula: \"={1\""},
        {u"=\"" + StringOfChar(u'x', 256) + u"\"", "Too many entries for this kind of record (256 out of a maximum of 255)"},
        {u"=1.2.3", "Unexpected Identifier: \"1.2.3\" on formula \"=1.2.3\""},
        {u"=\x2603", "Unexpected char \"\xe2\x98\x83\" at pos 2 on formula: \"=\xe2\x98\x83\""},
        {u"=\x0100", "Unexpected Identifier: \"\xc4\x80\" on formula \"=\xc4\x80\""},
        {TooLong, "Formula too long: \"" + StringToUtf8(TooLong) + "\""},
    };
    for (const TCase& C : Cases) {
        TWorkbook Book;
        EXPECT_EQ(Msg([&] { Parse(C.Text, &Book); }), C.Message) << StringToUtf8(C.Text);
    }
    TWorkbook Book;
    EXPECT_NO_THROW(Parse(Long, &Book));
    // One character more: the 1024th is one too many.
    const String Over = u"=1" + Long.substr(1);
    EXPECT_EQ(Msg([&] { Parse(Over, &Book); }), "Formula too long: \"" + StringToUtf8(Over) + "\"");
    // A formula that names sheets or names needs the workbook around it.
    EXPECT_THROW(Parse(u"=Sheet1!A1"), EAssertionFailed);
    EXPECT_EQ(Msg([] { Parse(u"=Rate"); }), "Unexpected Identifier: \"Rate\" on formula \"=Rate\"");
}
