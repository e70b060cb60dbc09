// Defined names: NAME records read and written back, their range corners, new names from named
// ranges, and names following inserted, deleted and copied sheets, rows and columns.
#include <gtest/gtest.h>

#include "tests/xlsAdapter/WorkbookReferencesFixture.h"
#include "xlsAdapter/qarnUXlsFormulaParser.h"

using namespace xlsunits;

namespace {

constexpr int BuiltIn = 0x0020;
const String PrintArea(1, char16_t(6));

class NameRecord : public TWithRecordClasses<&RegisterFormulaRecordClasses, recid::Formula, recid::Array, recid::Table,
                                              recid::ShrFmla, recid::Name> {
protected:
    void SetUp() override {
        TWithRecordClasses::SetUp();
        // EXTERNSHEET entries 0, 1, 2 for the sheets 0, 1, 2 of this workbook.
        for (int S = 0; S < 3; ++S) G.References.AddSheet(3, S, S);
    }
    // The name's formula text (its tokens put behind their count, as formula text reads them).
    String Text(const TNameRecord& N) {
        TTestSheetReferences Refs(G.References, G, 0);
        std::vector<uint8_t> B = Words({uint32_t(N.Cce())});
        B.insert(B.end(), N.DataSpan().begin() + N.TokenStart(), N.DataSpan().end());
        return TokensToFormulaText(B, 2, &Refs);
    }
    TTestGlobals G;
};

}  // namespace

TEST_F(NameRecord, ReadsItsFieldsAndWritesItsBytesBack) {
    const Bytes Data = NameData(BuiltIn, PrintArea, 1, Area3dToken(0, 0, 19, 0, 3));
    TNameRecord* N = G.AddName(Data);
    EXPECT_EQ(N->Name(), PrintArea);
    EXPECT_EQ(N->RangeSheet(), 0);
    EXPECT_EQ(N->OptionFlags(), BuiltIn);
    EXPECT_EQ((std::vector<int>{N->GetR1(), N->GetR2(), N->GetC1(), N->GetC2()}), (std::vector<int>{0, 19, 0, 3}));
    EXPECT_EQ(N->RefersToSheet([&](Word R) { return G.References.GetSheet(R); }), 0);
    EXPECT_EQ(Text(*N), u"=Sheet1!$A$1:$D$20");
    EXPECT_EQ(SavedBytes(*N), Frame(recid::Name, Data));

    const Bytes Wide = NameData(0, u"\u0421\u0443\u043c\u043c\u0430", 0, Ref3dToken(1, 4, 2), true);
    TNameRecord* W = G.AddName(Wide);
    EXPECT_EQ(W->Name(), u"\u0421\u0443\u043c\u043c\u0430");
    EXPECT_EQ(W->RangeSheet(), -1);
    EXPECT_EQ((std::vector<int>{W->GetR1(), W->GetR2(), W->GetC1(), W->GetC2()}), (std::vector<int>{4, 4, 2, 2}));
    EXPECT_EQ(SavedBytes(*W), Frame(recid::Name, Wide));
    EXPECT_EQ(G.Names.TotalSize(), static_cast<int64_t>(Data.size() + Wide.size() + 8));
}

TEST_F(NameRecord, DamagedRecordsAreRefused) {
    Bytes Long = NameData(0, u"Abc", 0, IntToken(1));
    SetWord(Long.data(), 4, 4);   // one token byte more than there is
    for (const Bytes& D : {Bytes(14, 0), Long})
        EXPECT_EQ(MessageOf([&] { ReadFrames(Frame(recid::Name, D)); }), Msg(ErrRecordIdInvalid, {0x18}));
}

TEST_F(NameRecord, AConstantFormulaHasNoCornersAndIgnoresTheSetters) {
    TNameRecord* N = G.AddName(NameData(0, u"Rate", 0, IntToken(7)));
    EXPECT_EQ((std::vector<int>{N->GetR1(), N->GetR2(), N->GetC1(), N->GetC2()}), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(N->RefersToSheet([](Word) { return 5; }), -1);
    const Bytes Before = SavedBytes(*N);
    EXPECT_EQ(N->SetR1(3) + N->SetC2(3), 0);
    EXPECT_EQ(SavedBytes(*N), Before);
}

TEST_F(NameRecord, SettingACornerOfASingleCellMakesItAnArea) {
    TNameRecord* N = G.AddName(NameData(0, u"Cell", 0, Concat({Ref3dToken(0, 2, 1), IntToken(5), Bytes{0x03}})));
    EXPECT_EQ(Text(*N), u"=Sheet1!$B$3+5");
    const int Size = N->DataSize();
    const int Grown = N->SetR2(40);
    G.Names.AdaptSize(Grown);
    EXPECT_EQ(Grown, 4);
    EXPECT_EQ(N->DataSize(), Size + 4);
    EXPECT_EQ(N->Cce(), 11 + 4);
    EXPECT_EQ(Text(*N), u"=Sheet1!$B$3:$B$41+5");
    EXPECT_EQ(N->SetC2(0x4103), 0);   // the relative bits are cleared
    EXPECT_EQ(Text(*N), u"=Sheet1!$B$3:$D$41+5");
    EXPECT_EQ(G.Names.TotalSize(), N->TotalSize());
}

TEST_F(NameRecord, LocalNamesFollowInsertedAndDeletedSheets) {
    TNameRecord* Local = G.AddName(NameData(0, u"L", 2, IntToken(1)));
    TNameRecord* Global = G.AddName(NameData(0, u"G", 0, IntToken(1)));
    Local->ArrangeInsertSheets(0, 2);
    Global->ArrangeInsertSheets(0, 2);
    EXPECT_EQ(Local->RangeSheet(), 3);
    EXPECT_EQ(Global->RangeSheet(), -1);
    Local->ArrangeInsertSheets(4, 2);   // after the name's sheet: nothing
    EXPECT_EQ(Local->RangeSheet(), 3);
    TNameRecord* Far = G.AddName(NameData(0, u"F", 65000, IntToken(1)));
    EXPECT_EQ(MessageOf([&] { Far->ArrangeInsertSheets(0, 2); }), Msg(ErrTooManyEntries, {65002, 65001}));
    EXPECT_EQ(Far->RangeSheet(), 64999);
}

TEST_F(NameRecord, NewNamesAreParsedAsAbsoluteReferencesToTheirSheet) {
    TTestSheetReferences Refs(G.References, G, 0);
    TXlsNamedRange Range;
    Range.Name = u"Area";
    Range.RangeFormula = u"=A1:D20";
    Range.OptionFlags = 0;
    Range.NameSheetIndex = 2;
    auto N = TNameRecord::CreateFromData(Range, &Refs, u"It's");
    EXPECT_EQ(N->ReadWord(6), 3);
    EXPECT_EQ(N->ReadWord(8), 3);
    EXPECT_EQ(N->RangeSheet(), 2);
    EXPECT_EQ(N->Name(), u"Area");
    EXPECT_EQ(Text(*N), u"='It''s'!$A$1:$D$20");
    EXPECT_EQ((std::vector<int>{N->GetR1(), N->GetR2(), N->GetC1(), N->GetC2()}), (std::vector<int>{0, 19, 0, 3}));
    // Read back through the framing it is the same record.
    auto Again = ReadAs<TNameRecord>(SavedBytes(*N));
    EXPECT_EQ(SavedBytes(*Again), SavedBytes(*N));

    Range.Name = u"\u0421\u0443\u043c\u043c\u0430";
    Range.RangeFormula = u"=Sheet2!$B$2*2";
    Range.NameSheetIndex = -1;
    auto W = TNameRecord::CreateFromData(Range, &Refs, u"Sheet1");
    EXPECT_EQ(W->RangeSheet(), -1);
    EXPECT_EQ(W->ReadWord(6), 0);
    EXPECT_EQ(W->ReadByte(14), 1);
    EXPECT_EQ(W->Name(), Range.Name);
    EXPECT_EQ(Text(*W), u"=Sheet2!$B$2*2");
}

TEST_F(NameRecord, ABlankFormulaGivesANameWithoutTokens) {
    TTestSheetReferences Refs(G.References, G, 0);
    TXlsNamedRange Range;
    Range.Name = u"Empty";
    Range.RangeFormula = u"   ";
    Range.NameSheetIndex = 0;
    auto N = TNameRecord::CreateFromData(Range, &Refs, u"Sheet1");
    EXPECT_EQ(N->DataSize(), 14 + 1 + 5);
    EXPECT_EQ(N->Cce(), 0);
    EXPECT_EQ(N->Name(), u"Empty");
    EXPECT_EQ(N->GetR1(), -1);
    auto Again = ReadAs<TNameRecord>(SavedBytes(*N));
    EXPECT_EQ(Again->Name(), u"Empty");
    EXPECT_EQ(Again->RangeSheet(), 0);

    Range.Name = String(256, u'n');
    EXPECT_EQ(MessageOf([&] { TNameRecord::CreateFromData(Range, &Refs, u"Sheet1"); }),
              Msg(SVeskInvalidNamedRange, {Range.Name}));
    Range.Name = u"Bad";
    Range.RangeFormula = u"=NOSUCH(1)";
    EXPECT_EQ(MessageOf([&] { TNameRecord::CreateFromData(Range, &Refs, u"Sheet1"); }),
              Msg(ErrFunctionNotFound, {u"NOSUCH", u"=NOSUCH(1)"}));
}

TEST_F(NameRecord, RangesFollowRowsAndColumnsOfTheirSheet) {
    TNameRecord* N = G.AddName(NameData(BuiltIn, PrintArea, 1, Area3dToken(0, 0, 19, 0, 3)));
    N->ArrangeInsertRowsAndCols(5, 2, 300, 0, G.Info(1, -1));   // another sheet: nothing
    EXPECT_EQ(Text(*N), u"=Sheet1!$A$1:$D$20");
    G.Names.ArrangeInsertRowsAndCols(5, 2, 1, 1, G.Info(0, -1));
    EXPECT_EQ(Text(*N), u"=Sheet1!$A$1:$E$22");
    G.Names.ArrangeInsertRowsAndCols(0, -2, 300, 0, G.Info(0, -1));
    EXPECT_EQ(Text(*N), u"=Sheet1!$A$1:$E$20");
    G.Names.ArrangeInsertRowsAndCols(0, -30, 300, 0, G.Info(0, -1));
    EXPECT_EQ(Text(*N), u"=#REF!");

    TNameRecord* Bad = G.AddName(NameData(0, u"Mem", 0, Concat({Bytes{0x26, 0, 0, 0, 0, 11, 0}, Area3dToken(0, 0, 1, 0, 0)})));
    const Bytes Before = SavedBytes(*Bad);
    EXPECT_EQ(MessageOf([&] { Bad->ArrangeInsertRowsAndCols(0, 1, 300, 0, G.Info(0, -1)); }),
              Msg(ErrWorksheetNameToken, {u"Mem", 0x26}));
    EXPECT_EQ(SavedBytes(*Bad), Before);
}

TEST_F(NameRecord, DeletingSheetsDropsTheirLocalNames) {
    for (int S : {1, 2, 3}) G.AddName(NameData(0, u"N" + IntToStr(S - 1), S, IntToken(1)));
    G.AddName(NameData(0, u"Global", 0, IntToken(1)));
    G.Names.DeleteSheets(1, 1);
    ASSERT_EQ(G.Names.Count(), 3);
    EXPECT_EQ(G.Names.Items(0)->Name(), u"N0");
    EXPECT_EQ(G.Names.Items(0)->RangeSheet(), 0);
    EXPECT_EQ(G.Names.Items(1)->Name(), u"N2");
    EXPECT_EQ(G.Names.Items(1)->RangeSheet(), 1);
    EXPECT_EQ(G.Names.Items(2)->RangeSheet(), -1);
}

TEST_F(NameRecord, ACopiedSheetGetsItsOwnCopiesOfItsNames) {
    G.AddName(NameData(BuiltIn, PrintArea, 1, Area3dToken(0, 0, 19, 0, 3)));   // local to sheet 0
    G.AddName(NameData(0, u"OnFirst", 0, Ref3dToken(0, 1, 1)));               // global, on sheet 0
    G.AddName(NameData(0, u"OnSecond", 0, Ref3dToken(1, 1, 1)));              // global, on sheet 1
    G.AddName(NameData(0, u"Second", 2, IntToken(1)));                         // local to sheet 1
    // Sheet 0 copied to a new sheet at 1, as the workbook globals do it.
    G.Sheets.insert(G.Sheets.begin() + 1, u"Sheet1 (2)");
    G.References.InsertSheets(1, 1);
    G.Names.InsertSheets(0, 1, 1, G.Info(-1, 0));
    ASSERT_EQ(G.Names.Count(), 6);
    EXPECT_EQ(G.Names.Items(0)->RangeSheet(), 0);
    EXPECT_EQ(Text(*G.Names.Items(0)), u"=Sheet1!$A$1:$D$20");
    EXPECT_EQ(Text(*G.Names.Items(1)), u"=Sheet1!$B$2");
    EXPECT_EQ(Text(*G.Names.Items(2)), u"=Sheet2!$B$2");
    EXPECT_EQ(G.Names.Items(3)->RangeSheet(), 2);   // the second sheet moved to 2
    const TNameRecord* CopyArea = G.Names.Items(4);
    const TNameRecord* CopyFirst = G.Names.Items(5);
    EXPECT_EQ(CopyArea->Name(), PrintArea);
    EXPECT_EQ(CopyArea->RangeSheet(), 1);
    EXPECT_EQ(Text(*CopyArea), u"='Sheet1 (2)'!$A$1:$D$20");
    EXPECT_EQ(CopyFirst->Name(), u"OnFirst");
    EXPECT_EQ(CopyFirst->RangeSheet(), 1);
    EXPECT_EQ(Text(*CopyFirst), u"='Sheet1 (2)'!$B$2");
}
