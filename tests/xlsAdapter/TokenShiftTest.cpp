// Reference shifting: rows and columns inserted, deleted and copied move the references of a
// token array the way a spreadsheet program moves them; destroyed references become #REF!
// tokens of the same size; sheet copies, shared formulas and refused tokens.
#include <gtest/gtest.h>

#include "tests/xlsAdapter/FormulaTestBytes.h"
#include "tests/xlsAdapter/FormulaTestReferences.h"
#include "xlsAdapter/qarnUXlsEncodeFormula.h"
#include "xlsAdapter/qarnUXlsFormulaParser.h"
#include "xlsAdapter/qarnUXlsTokenArray.h"

using namespace xlstest;

namespace {

using Bytes = std::vector<uint8_t>;

struct TShift {
    int RowPos = 0, RowCount = 0, RowOffset = 0, ColPos = 0, ColCount = 0, ColOffset = 0;
    bool RelativeOnly = true;
};

// The formula (on sheet FormulaSheet, 0-based) after the change on sheet InsSheet.
String Shifted(const String& Formula, const TShift& S, int InsSheet = 0, int FormulaSheet = 0) {
    TFakeFormulaReferences Refs;
    Bytes B = Parse(Formula, &Refs);
    TSheetInfo Info;
    Info.InsSheet = InsSheet;
    Info.FormulaSheet = FormulaSheet;
    Info.GetSheet = [&Refs](Word Index) {
        const auto& E = Refs.Entries.at(Index);
        return E.First == E.Last ? E.First : -1;
    };
    const size_t Before = B.size();
    ArrangeTokensInsertRowsAndCols(B.data(), 2, 2 + GetWord(B.data(), 0), S.RowPos, S.RowCount, S.RowOffset, S.ColPos,
                                   S.ColCount, S.ColOffset, Info, S.RelativeOnly);
    EXPECT_EQ(B.size(), Before);
    return TokensToFormulaText(B, 2, &Refs);
}

struct TCase {
    const char16_t* Formula;
    TShift Shift;
    const char16_t* Expected;
};

void Check(const std::vector<TCase>& Cases) {
    for (const TCase& C : Cases) EXPECT_EQ(Shifted(C.Formula, C.Shift), String(C.Expected)) << StringToUtf8(C.Formula);
}

TShift InsertRows(int Pos, int Count) { return TShift{Pos, Count, 0, 0, 0, 0, true}; }
TShift InsertCols(int Pos, int Count) { return TShift{0, 0, 0, Pos, Count, 0, true}; }
TShift CopyBy(int Rows, int Cols, bool RelativeOnly = true) { return TShift{0, 0, Rows, 0, 0, Cols, RelativeOnly}; }

}  // namespace

TEST(TokenShift, InsertingRows) {
    Check({
        {u"=A6", InsertRows(5, 2), u"=A8"},
        {u"=A5", InsertRows(5, 2), u"=A5"},
        {u"=$A$6", InsertRows(5, 2), u"=$A$8"},
        {u"=A4:A7", InsertRows(5, 2), u"=A4:A9"},
        {u"=A6:A7", InsertRows(5, 2), u"=A8:A9"},
        {u"=SUM(A1:A5)+A5", InsertRows(5, 2), u"=SUM(A1:A5)+A5"},
        {u"=A:A", InsertRows(0, 3), u"=A:A"},
        {u"=5:6", InsertRows(5, 2), u"=5:8"},
        {u"=A10:A65536", InsertRows(0, 2), u"=A12:A65536"},
        {u"=A65535", InsertRows(0, 2), u"=#REF!"},
        {u"=Sheet1!A6+Sheet2!A6", InsertRows(5, 2), u"=Sheet1!A8+Sheet2!A6"},
    });
}

TEST(TokenShift, OnlyReferencesToTheChangedSheetMove) {
    EXPECT_EQ(Shifted(u"=A6+Sheet2!A6+Sheet1!A6", InsertRows(5, 2), 1, 0), u"=A6+Sheet2!A8+Sheet1!A6");
    EXPECT_EQ(Shifted(u"=A6+Sheet2!A6", InsertRows(5, 2), 1, 1), u"=A8+Sheet2!A8");
    // A reference across several sheets cannot be told apart and stays.
    EXPECT_EQ(Shifted(u"=Sheet1:Sheet3!A6", InsertRows(5, 2), 0, 0), u"=Sheet1:Sheet3!A6");
}

TEST(TokenShift, DeletingRows) {
    const TShift Delete56 = InsertRows(5, -2);   // rows 6 and 7
    Check({
        {u"=A6", Delete56, u"=#REF!"},
        {u"=A7", Delete56, u"=#REF!"},
        {u"=A8", Delete56, u"=A6"},
        {u"=A5", Delete56, u"=A5"},
        {u"=A4:A7", Delete56, u"=A4:A5"},
        {u"=A6:A7", Delete56, u"=#REF!"},
        {u"=A6:A9", Delete56, u"=A6:A7"},
        {u"=A7:A10", Delete56, u"=A6:A8"},
        {u"=A5:A8", Delete56, u"=A5:A6"},   // ends on the row right after the deleted block
        {u"=A6:A8", Delete56, u"=A6:A6"},
        {u"=A8:A8", Delete56, u"=A6:A6"},
        {u"=A1:A6", Delete56, u"=A1:A5"},
        {u"=A1:A20", Delete56, u"=A1:A18"},
        {u"=A:A", Delete56, u"=A:A"},
        {u"=A10:A65536", Delete56, u"=A8:A65536"},
        {u"=SUM(A6,A8)", Delete56, u"=SUM(#REF!,A6)"},
    });
}

TEST(TokenShift, InsertingAndDeletingColumns) {
    const TShift DeleteBC = InsertCols(1, -2);   // columns B and C
    Check({
        {u"=C1", InsertCols(1, 2), u"=E1"},
        {u"=A1:D5", InsertCols(1, 2), u"=A1:F5"},
        {u"=IV1", InsertCols(3, 1), u"=#REF!"},
        {u"=1:1", InsertCols(0, 4), u"=1:1"},
        {u"=D1", DeleteBC, u"=B1"},
        {u"=B1", DeleteBC, u"=#REF!"},
        {u"=A1:D5", DeleteBC, u"=A1:B5"},   // areas follow a column deletion too
        {u"=B1:C5", DeleteBC, u"=#REF!"},
        {u"=C1:E1", DeleteBC, u"=B1:C1"},
        {u"=$A$1:$IV$1", DeleteBC, u"=$1:$1"},
        {u"=E:G", DeleteBC, u"=C:E"},
        {u"=1:1", DeleteBC, u"=1:1"},
    });
}

TEST(TokenShift, CopyingMovesRelativeReferences) {
    Check({
        {u"=A1", CopyBy(1, 0), u"=A2"},
        {u"=$A$1", CopyBy(1, 0), u"=$A$1"},
        {u"=A$1+$A1", CopyBy(2, 3), u"=D$1+$A3"},
        {u"=A1:B2", CopyBy(1, 1), u"=B2:C3"},
        {u"=SUM(A:A)+SUM(1:1)", CopyBy(5, 5), u"=SUM(F:F)+SUM(6:6)"},
        {u"=SUM($A:$A)+SUM($1:$1)", CopyBy(5, 5), u"=SUM($A:$A)+SUM($1:$1)"},
        {u"=Sheet2!B2", CopyBy(1, 1), u"=Sheet2!C3"},
        {u"=$A$1", CopyBy(1, 1, false), u"=$B$2"},
    });
}

TEST(TokenShift, CopiesThatLeaveTheSheetGiveRefInsteadOfWrapping) {
    Check({
        {u"=A65536", CopyBy(1, 0), u"=#REF!"},
        {u"=A65535", CopyBy(1, 0), u"=A65536"},
        {u"=IV1", CopyBy(0, 1), u"=#REF!"},
        {u"=A1", CopyBy(-1, 0), u"=#REF!"},
        {u"=B1", CopyBy(0, -2), u"=#REF!"},
        {u"=A65530:A65536", CopyBy(1, 0), u"=#REF!"},
        {u"=Sheet2!IV1", CopyBy(0, 1), u"=#REF!"},
    });
}

TEST(TokenShift, DeletedReferencesKeepTheirSizeAndClass) {
    TFakeFormulaReferences Refs;
    Refs.AddExternSheet(0, 0);
    TParseString P(u"=A6+Sheet1!A6:B6+C6:D6", &Refs, fmValue);
    P.Parse();
    Bytes B(static_cast<size_t>(P.TotalSize()));
    P.CopyToPtr(B.data(), 0);
    TSheetInfo Info;
    Info.InsSheet = Info.FormulaSheet = 0;
    Info.GetSheet = [](Word) { return 0; };
    ArrangeTokensInsertRowsAndCols(B.data(), 2, 2 + GetWord(B.data(), 0), 5, -1, 0, 0, 0, 0, Info, true);
    EXPECT_EQ(B, Bytes(Hex("1b00 4a 0500 00c0 5d 0000 0500 0500 00c0 01c0 03 4b 0500 0500 02c0 03c0 03")));
}

TEST(TokenShift, SheetCopiesPointAtTheCopy) {
    TFakeFormulaReferences Refs;
    TParseString P(u"=Sheet1!A1+Sheet2!A1+Rate", &Refs, fmValue);
    Refs.Names = {u"Rate"};
    P.Parse();
    Bytes B(static_cast<size_t>(P.TotalSize()));
    P.CopyToPtr(B.data(), 0);

    struct TNames : TFormulaNameList {
        int NameCount() const override { return 3; }
        int NameSheet(int Index) const override { return Index == 0 ? 0 : Index == 1 ? 1 : 2; }
        String NameText(int) const override { return u"Rate"; }
    } Names;
    TSheetInfo Info;
    Info.FormulaSheet = 0;
    Info.InsSheet = 2;   // sheet 1 was copied as sheet 3
    Info.GetSheet = [&Refs](Word Index) { return Refs.Entries.at(Index).First; };
    Info.SetSheet = [&Refs](Word Sheet) { return Refs.AddExternSheet(Sheet, Sheet); };
    ArrangeTokensCopySheet(B.data(), 2, 2 + GetWord(B.data(), 0), Info, &Names);
    Refs.Names = {u"Rate", u"Rate1", u"Rate2"};
    EXPECT_EQ(TokensToFormulaText(B, 2, &Refs), u"=Sheet3!A1+Sheet2!A1+Rate2");
}

TEST(TokenShift, SharedFormulasBecomePlainReferences) {
    // Relative tokens hold signed offsets: row -1 (0xFFFF) and column -1 (0xFF) from the cell.
    Bytes B = Hex("0f00 4c ffff ffc0 2d 0000 0200 00c0 01c0 0f");
    ArrangeTokensSharedFormula(B.data(), 2, 2 + 15, 10, 3);
    EXPECT_EQ(B, Hex("0f00 44 0900 02c0 25 0a00 0c00 03c0 04c0 0f"));
    EXPECT_EQ(TokensToFormulaText(B, 2, nullptr), u"=C10 D11:E13");
    // An absolute part stays as it is.
    Bytes A = Hex("0500 2c 0500 0300");
    ArrangeTokensSharedFormula(A.data(), 2, 7, 10, 3);
    EXPECT_EQ(A, Hex("0500 24 0500 0300"));
}

TEST(TokenShift, AnchorsMoveWithTheirCell) {
    Bytes B = Hex("0500 01 0500 0200");
    TSheetInfo Info;
    Info.InsSheet = Info.FormulaSheet = 0;
    ArrangeTokensInsertRowsAndCols(B.data(), 2, 7, 3, 2, 0, 1, 1, 0, Info, true);
    EXPECT_EQ(B, Hex("0500 01 0700 0300"));
    Info.InsSheet = 1;   // another sheet changed
    ArrangeTokensInsertRowsAndCols(B.data(), 2, 7, 0, 5, 0, 0, 0, 0, Info, true);
    EXPECT_EQ(B, Hex("0500 01 0700 0300"));
}

TEST(TokenShift, RefusedTokensLeaveTheArrayUnchanged) {
    TSheetInfo Info;
    Info.InsSheet = Info.FormulaSheet = 0;
    struct TCase {
        const char* Tokens;
        int Id;
    };
    const TCase Cases[] = {
        {"0c00 44 0500 00c0 26 00000000 0000 03", 0x26},   // a memory area after a reference that would move
        {"0600 44 0500 00c0 1a", 0x1A},
        {"0600 44 0500 00c0 00", 0x00},
        {"0600 44 0500 00c0 30", 0x30},
        {"0600 44 0500 00c0 49", 0x49},
        {"0800 44 0500 00c0 01 0500", 0x01},              // an anchor cut short
        {"0a00 44 0500 00c0 01 0500 0000", 0x01},         // an anchor whose cell is deleted
        {"0300 3a 0000", 0x3A},                           // a 3-D reference that ends after its sheet
        {"0200 25 00", 0x25},                             // an area reference cut short
    };
    for (const TCase& C : Cases) {
        Bytes B = Hex(C.Tokens);
        const Bytes Before = B;
        try {
            ArrangeTokensInsertRowsAndCols(B.data(), 2, 2 + GetWord(B.data(), 0), 0, (C.Id == 0x01 && B.size() > 10) ? -6 : 2,
                                           0, 0, 0, 0, Info, true);
            ADD_FAILURE() << C.Tokens << ": no exception";
        } catch (const ETokenException& E) {
            EXPECT_EQ(E.Token, C.Id) << C.Tokens;
            EXPECT_EQ(E.Message(), Format(ErrFormulaTokenUnsupported, {C.Id}));
        }
        EXPECT_EQ(B, Before) << C.Tokens;
    }
}

TEST(TokenShift, EveryTokenSizeIsPassedOver) {
    // Strings (8-bit and 16-bit), numbers, functions, attributes with a jump table, names, arrays
    // and memory functions are passed over; the reference after them moves.
    TFakeFormulaReferences Refs;
    Refs.Names = {u"Rate"};
    TParseString P(u"=CHOOSE(1,\"ab\",\"Ω\",1.5,TRUE,#N/A,Rate,{1,2},SUM((A1,B1)),PI(),A6)", &Refs, fmValue);
    P.Parse();
    Bytes B(static_cast<size_t>(P.TotalSize()));
    P.CopyToPtr(B.data(), 0);
    // Put a choose attribute with its jump table in front.
    const Bytes Choose = Hex("19 04 0100 0400 0800");
    B.insert(B.begin() + 2, Choose.begin(), Choose.end());
    SetWord(B.data(), 0, GetWord(B.data(), 0) + static_cast<Word>(Choose.size()));
    TSheetInfo Info;
    Info.InsSheet = Info.FormulaSheet = 0;
    ArrangeTokensInsertRowsAndCols(B.data(), 2, 2 + GetWord(B.data(), 0), 5, 1, 0, 0, 0, 0, Info, true);
    EXPECT_EQ(TokensToFormulaText(B, 2, &Refs), u"=CHOOSE(1,\"ab\",\"Ω\",1.5,TRUE,#N/A,Rate,{1,2},SUM((A1,B1)),PI(),A7)");
}
