// External references: SUPBOOK, EXTERNNAME and EXTERNSHEET records read and written back, sheets
// and names behind EXTERNSHEET entries, entries following inserted and deleted sheets, and the
// formula code's view of a workbook with other books, add-ins and defined names.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include "tests/xlsAdapter/WorkbookReferencesFixture.h"
#include "xlsAdapter/qarnUXlsEncodeFormula.h"
#include "xlsAdapter/qarnUXlsFormulaParser.h"

using namespace xlsunits;

namespace {

Bytes String16(const String& Text, bool Wide = false) {
    Bytes B = Words({uint32_t(Text.size())});
    B.push_back(Wide ? 1 : 0);
    for (char16_t C : Text) {
        B.push_back(static_cast<uint8_t>(C));
        if (Wide) B.push_back(static_cast<uint8_t>(C >> 8));
    }
    return B;
}

Bytes SupBookFrame(const String& Path, std::initializer_list<String> Sheets) {
    Bytes B = Words({uint32_t(Sheets.size())});
    B = Concat({B, String16(Path)});
    for (const String& S : Sheets) B = Concat({B, String16(S)});
    return Frame(recid::SupBook, B);
}
Bytes LocalSupBookFrame(int Sheets) { return Frame(recid::SupBook, Words({uint32_t(Sheets), 0x0401})); }
Bytes AddInSupBookFrame() { return Frame(recid::SupBook, Words({1, 0x3A01})); }

// EXTERNNAME with an 8-bit name and a formula of #REF!.
Bytes ExternNameFrame(const String& Name) {
    Bytes B = Words({0, 0, 0});
    B.push_back(static_cast<uint8_t>(Name.size()));
    B.push_back(0);
    for (char16_t C : Name) B.push_back(static_cast<uint8_t>(C));
    B = Concat({B, Words({2}), Bytes{0x1C, 0x17}});
    return Frame(recid::ExternName, B);
}

Bytes ExternSheetFrame(std::initializer_list<std::array<int, 3>> Entries) {
    Bytes B = Words({uint32_t(Entries.size())});
    for (const auto& E : Entries) B = Concat({B, Words({uint32_t(E[0]), uint32_t(E[1]), uint32_t(E[2])})});
    return Frame(recid::ExternSheet, B);
}

// Feeds globals records to the references as the workbook globals do.
void Load(TReferences& R, const Bytes& Frames) {
    for (auto& Rec : ReadFrames(Frames)) {
        if (auto* S = dynamic_cast<TSupBookRecord*>(Rec.get())) {
            Rec.release();
            R.AddSupBook(std::unique_ptr<TSupBookRecord>(S));
        } else if (auto* N = dynamic_cast<TExternNameRecord*>(Rec.get())) {
            Rec.release();
            R.AddExternName(std::unique_ptr<TExternNameRecord>(N));
        } else if (Rec->Id == recid::ExternSheet) {
            R.AddExternRef(*Rec);
        } else {
            throw std::runtime_error("unexpected record");
        }
    }
}

Bytes Saved(const TReferences& R) { return Written([&](TOle2File& F) { R.SaveToStream(F); }, R.TotalSize()); }

// A workbook of sheets Sheet1, Sheet2, It's with another book (C:\dir\Book.xls: Jan, Feb, Mar and
// the name Price), the add-in functions (MYADDIN) and its own local SUPBOOK.
const Bytes WorkbookFrames = Concat({
    SupBookFrame(u"\x01\x01" u"Cdir\x03" u"Book.xls", {u"Jan", u"Feb", u"Mar"}),
    ExternNameFrame(u"Price"),
    AddInSupBookFrame(),
    ExternNameFrame(u"MYADDIN"),
    LocalSupBookFrame(3),
    ExternSheetFrame({{2, 0, 0}, {2, 1, 2}, {0, 0, 2}, {1, 0xFFFE, 0xFFFE}, {2, 0xFFFE, 0xFFFE}}),
});

void RegisterClasses() {
    RegisterReferencesRecordClasses();
    RegisterFormulaRecordClasses();
}
using ReferenceClasses = TWithRecordClasses<&RegisterClasses, recid::ExternSheet, recid::ExternName, recid::ExternName2,
                                            recid::SupBook, recid::Formula, recid::Array, recid::Table, recid::ShrFmla, recid::Name>;

class References : public ReferenceClasses {
protected:
    void SetUp() override {
        ReferenceClasses::SetUp();
        Load(G.References, WorkbookFrames);
    }
    TTestGlobals G;
};
class ReferencesRecords : public ReferenceClasses {};

}  // namespace

TEST_F(References, RecordsAreReadAndWrittenBackUnchanged) {
    const TReferences& R = G.References;
    EXPECT_EQ(R.SupBooks().Count(), 3);
    EXPECT_EQ(R.LocalSupBook(), 2);
    EXPECT_EQ(R.ExternRefs().Count(), 5);
    EXPECT_TRUE(R.Book(2).IsLocal());
    EXPECT_TRUE(R.Book(1).IsAddIn());
    EXPECT_EQ(R.Book(0).BookName(), u"C:\\dir\\Book.xls");
    EXPECT_EQ(R.Book(0).SheetName(2, G), u"Mar");
    EXPECT_EQ(R.Book(0).SheetName(3, G), u"");
    EXPECT_EQ(R.Book(2).SheetName(2, G), u"It's");
    EXPECT_EQ(R.Book(0).ExternNames().Items(0)->Name(), u"Price");
    EXPECT_EQ(R.TotalSize(), static_cast<int64_t>(WorkbookFrames.size()));
    EXPECT_EQ(Saved(R), WorkbookFrames);
}

TEST_F(ReferencesRecords, BookPathsAreDecoded) {
    TTestGlobals G;
    struct Case {
        String Stored;
        String Shown;
    };
    const Case Cases[] = {
        {u"\x01\x01@server\x03share\x03" u"a.xls", u"\\\\server\\share\\a.xls"},
        {u"\x01\x01" u"Dx\x03y.xls", u"D:\\x\\y.xls"},
        {u"\x01\x04\x04up.xls", u"..\\..\\up.xls"},
        {u"\x01\x02root.xls", u"\\root.xls"},
        {u"\x02", u""},
        {u"plain.xls", u"plain.xls"},
        {u"", u""},
    };
    for (const Case& C : Cases) {
        TReferences R;
        Load(R, SupBookFrame(C.Stored, {u"S"}));
        EXPECT_EQ(R.Book(0).BookName(), C.Shown) << StringToUtf8(C.Shown);
    }
}

TEST_F(ReferencesRecords, DamagedRecordsAreRefused) {
    EXPECT_EQ(MessageOf([] { ReadFrames(Frame(recid::SupBook, Words({1}))); }), Msg(ErrRecordIdInvalid, {0x1AE}));
    EXPECT_EQ(MessageOf([] { ReadFrames(Frame(recid::ExternName, Bytes{0, 0, 0, 0, 0, 0, 9, 0, 'a'})); }),
              Msg(ErrRecordIdInvalid, {0x23}));
    TReferences R;
    EXPECT_EQ(MessageOf([&] { Load(R, ExternNameFrame(u"X")); }), Msg(ErrExcelRecordsInvalid));
    // An EXTERNSHEET record that counts more entries than it holds.
    EXPECT_EQ(MessageOf([&] { Load(R, Frame(recid::ExternSheet, Words({3, 0, 0, 0}))); }), Msg(ErrReadingRecord));
    // A sheet name that runs past the SUPBOOK record.
    Load(R, Frame(recid::SupBook, Concat({Words({1}), String16(u"a.xls"), Words({40}), Bytes{0, 'x'}})));
    TTestGlobals G;
    EXPECT_EQ(MessageOf([&] { R.Book(0).SheetName(0, G); }), Msg(ErrReadingRecord));
}

TEST_F(References, EntriesNameTheirSheetsAndBooks) {
    TReferences& R = G.References;
    EXPECT_EQ(R.GetSheet(0), 0);
    EXPECT_EQ(R.GetSheet(1), -1);   // a range of sheets
    EXPECT_EQ(R.GetSheet(2), -1);   // another book
    EXPECT_EQ(R.GetSheetName(0, G), u"Sheet1!");
    EXPECT_EQ(R.GetSheetName(1, G), u"'Sheet2:It''s'!");
    EXPECT_EQ(R.GetSheetName(2, G), u"'C:\\dir\\[Book.xls]Jan:Mar'!");
    EXPECT_EQ(R.GetSheetName(3, G), u"");
    EXPECT_EQ(R.GetSheetName(4, G), u"");   // the workbook itself, for its global names
    EXPECT_EQ(R.GetName(2, 0, G), u"Price");
    EXPECT_EQ(R.GetName(3, 0, G), u"MYADDIN");
    EXPECT_EQ(MessageOf([&] { R.GetSheet(5); }), Msg(ErrPropertyIndexRange, {5, u"Sheet Reference", 0, 4}));
    EXPECT_EQ(MessageOf([&] { R.GetName(2, 1, G); }), Msg(ErrPropertyIndexRange, {1, u"Name Index", 0, 0}));
    EXPECT_EQ(MessageOf([&] { R.GetName(-1, 0, G); }), Msg(ErrPropertyIndexRange, {0, u"Name Index", 0, -1}));
    G.AddName(NameData(0, u"Rate", 0, IntToken(1)));
    EXPECT_EQ(R.GetName(-1, 0, G), u"Rate");
    EXPECT_EQ(R.GetName(0, 0, G), u"Rate");

    EXPECT_EQ(R.SetSheet(0), 0);
    EXPECT_EQ(R.SetSheet(2), 5);
    EXPECT_EQ(R.AddSheet(3, 1, 2), 1);
    EXPECT_EQ(R.AddSheet(3, 0, 1), 6);
    EXPECT_EQ(R.GetSheet(5), 2);
}

TEST_F(ReferencesRecords, AWorkbookWithoutALocalBookGetsOneForItsFirst3dReference) {
    TTestGlobals G;
    Load(G.References, SupBookFrame(u"\x01x.xls", {u"A"}));
    TReferences& R = G.References;
    EXPECT_EQ(R.LocalSupBook(), -1);
    EXPECT_EQ(R.AddSheet(3, 1, 1), 0);
    EXPECT_EQ(R.LocalSupBook(), 1);
    EXPECT_EQ(R.Book(1).SheetCount(), 3);
    EXPECT_EQ(R.GetSheetName(0, G), u"Sheet2!");
    const Bytes Out = Saved(R);
    EXPECT_EQ(Out, Concat({SupBookFrame(u"\x01x.xls", {u"A"}), LocalSupBookFrame(3), ExternSheetFrame({{1, 1, 1}})}));
}

TEST_F(References, EntriesFollowInsertedAndDeletedSheets) {
    TReferences& R = G.References;
    // Entries 5.. of this workbook: 2, 3, 5, 1..4, 2..4 and the book itself.
    for (auto [F, L] : {std::pair{2, 2}, {3, 3}, {5, 5}, {1, 4}, {2, 4}}) R.AddSheet(3, F, L);
    R.ExternRefs().Items(1)->FirstSheet = 1;   // entry 1: 1..2
    R.InsertSheets(2, -2);
    auto Entry = [&](int I) { return std::pair<int, int>{R.Entry(I).FirstSheet, R.Entry(I).LastSheet}; };
    EXPECT_EQ(Entry(5), (std::pair<int, int>{0xFFFF, 0xFFFF}));
    EXPECT_EQ(Entry(6), (std::pair<int, int>{0xFFFF, 0xFFFF}));
    EXPECT_EQ(Entry(7), (std::pair<int, int>{3, 3}));
    EXPECT_EQ(Entry(8), (std::pair<int, int>{1, 2}));
    EXPECT_EQ(Entry(9), (std::pair<int, int>{2, 2}));   // a range losing its first sheets keeps the rest
    EXPECT_EQ(Entry(1), (std::pair<int, int>{1, 1}));   // and one losing its last sheets too
    EXPECT_EQ(Entry(2), (std::pair<int, int>{0, 2}));   // another book: unchanged
    EXPECT_EQ(Entry(4), (std::pair<int, int>{0xFFFE, 0xFFFE}));
    EXPECT_EQ(R.Book(2).SheetCount(), 1);
    EXPECT_EQ(R.GetSheet(5), -1);

    R.InsertSheets(0, 3);
    EXPECT_EQ(Entry(7), (std::pair<int, int>{6, 6}));
    EXPECT_EQ(Entry(5), (std::pair<int, int>{0xFFFF, 0xFFFF}));
    EXPECT_EQ(R.Book(2).SheetCount(), 4);
    EXPECT_EQ(R.TotalSize(), static_cast<int64_t>(Saved(R).size()));

    const Bytes Before = Saved(R);
    EXPECT_EQ(MessageOf([&] { R.InsertSheets(0, 64996); }), Msg(ErrTooManyEntries, {65002, 65000}));
    EXPECT_EQ(Saved(R), Before);
}

TEST_F(ReferencesRecords, AnEmptyExternSheetRecordStaysWithItsBooks) {
    TTestGlobals G;
    const Bytes In = Concat({LocalSupBookFrame(2), ExternSheetFrame({})});
    Load(G.References, In);
    EXPECT_EQ(G.References.TotalSize(), static_cast<int64_t>(In.size()));
    EXPECT_EQ(Saved(G.References), In);
    TReferences None;
    EXPECT_EQ(None.TotalSize(), 0);
    Load(None, ExternSheetFrame({}));
    EXPECT_EQ(None.TotalSize(), 0);   // no book, no table
}

TEST_F(ReferencesRecords, ManyEntriesSpillIntoContinueRecords) {
    TTestGlobals G;
    TReferences& R = G.References;
    for (int I = 0; I < 1371; ++I) R.AddSheet(3, I % 3, I);
    EXPECT_EQ(R.ExternRefs().TotalSize(), 8236);
    const Bytes Out = Saved(R);
    const size_t Es = 4 + 4;   // the local SUPBOOK before it
    EXPECT_EQ(GetWord(Out.data(), Es), recid::ExternSheet);
    EXPECT_EQ(GetWord(Out.data(), Es + 2), 8222);
    EXPECT_EQ(GetWord(Out.data(), Es + 4), 1371);
    EXPECT_EQ(GetWord(Out.data(), Es + 4 + 8222), recid::Continue);
    EXPECT_EQ(GetWord(Out.data(), Es + 4 + 8222 + 2), 6);
    EXPECT_EQ(Out.size(), Es + 8236);
    // Read back across the CONTINUE record, the entries are the same.
    TReferences Again;
    Load(Again, Out);
    ASSERT_EQ(Again.ExternRefs().Count(), 1371);
    EXPECT_EQ(Again.Entry(1370).LastSheet, 1370);
    EXPECT_EQ(Again.Entry(1370).FirstSheet, 1370 % 3);
}

TEST_F(References, FormulasOfEveryKindParseAndRenderThroughTheWorkbook) {
    G.AddName(NameData(0, u"Rate", 0, IntToken(2)));
    G.AddName(NameData(0, u"Total", 1, Ref3dToken(0, 0, 0)));
    G.AddName(NameData(0x0020, String(1, char16_t(6)), 1, Area3dToken(0, 0, 9, 0, 1)));
    TTestSheetReferences Refs(G.References, G, 0);
    const char16_t* const Formulas[] = {
        u"=Rate*2", u"=SUM(Total)", u"=Sheet2!A1", u"='It''s'!A1:B2", u"=Sheet1:Sheet2!A1",
        u"='C:\\dir\\[Book.xls]Jan:Mar'!B2", u"='C:\\dir\\[Book.xls]Feb'!$C$3", u"='C:\\dir\\Book.xls'!Price",
        u"=MYADDIN(1,A1)", u"=Sheet2!Rate", u"=Print_Area", u"=[New.xls]Sheet1!A1", u"=[New.xls]Sheet1!B2",
    };
    for (const char16_t* F : Formulas) {
        SCOPED_TRACE(StringToUtf8(F));
        TParseString P(F, &Refs, fmValue);
        P.Parse();
        std::vector<uint8_t> B(static_cast<size_t>(P.TotalSize()));
        P.CopyToPtr(B.data(), 0);
        EXPECT_EQ(TokensToFormulaText(B, 2, &Refs), String(F));
    }
    // The new book got a SUPBOOK of its own; saved and loaded again it names the same sheets.
    EXPECT_EQ(G.References.SupBooks().Count(), 4);
    TTestGlobals Again;
    Load(Again.References, Saved(G.References));
    EXPECT_EQ(Saved(Again.References), Saved(G.References));
    EXPECT_EQ(Again.References.Book(3).BookName(), u"New.xls");
    EXPECT_EQ(Again.References.Book(3).SheetName(0, Again), u"Sheet1");

    TParseString Bad(u"='C:\\dir\\[Book.xls]Apr'!A1", &Refs, fmValue);
    EXPECT_EQ(MessageOf([&] { Bad.Parse(); }), Msg(ErrInvalidSheet, {u"Apr"}));
}

TEST_F(References, NamesAreFoundForTheFormulaSheetFirst) {
    G.AddName(NameData(0, u"Tax", 0, IntToken(1)));
    G.AddName(NameData(0, u"tax", 2, IntToken(2)));
    G.AddName(NameData(0x0002, u"MyFunc", 0, Bytes()));
    TTestSheetReferences Refs(G.References, G, 0);
    int Index = -1;
    ASSERT_TRUE(Refs.FindName(u"TAX", Index));
    EXPECT_EQ(Index, 0);
    Refs.SetFormulaSheet(1);
    ASSERT_TRUE(Refs.FindName(u"Tax", Index));
    EXPECT_EQ(Index, 1);
    EXPECT_FALSE(Refs.FindName(u"None", Index));
    TAddInFunctionRef Ref;
    ASSERT_TRUE(Refs.FindAddInFunction(u"myaddin", Ref));
    EXPECT_TRUE(Ref.IsExternName);
    EXPECT_EQ(Ref.ExternSheet, 3);
    ASSERT_TRUE(Refs.FindAddInFunction(u"MYFUNC", Ref));
    EXPECT_FALSE(Ref.IsExternName);
    EXPECT_EQ(Ref.NameIndex, 2);
    EXPECT_FALSE(Refs.FindAddInFunction(u"Tax", Ref));
}
