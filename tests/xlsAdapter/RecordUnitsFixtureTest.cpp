// A workbook LibreOffice wrote (fixtures/records/RecordUnits.xls, made by make_record_units.py):
// its names, external references, hyperlinks, formulas, conditional formats and column information
// read as the program wrote them, written back, and following rows and columns inserted and deleted
// on its first sheet the way a spreadsheet program moves them.
#include <gtest/gtest.h>

#include <map>
#include "tests/xlsAdapter/RecordUnitsWorkbookChecks.h"

using namespace xlsunits;

namespace {

const std::filesystem::path Fixture = std::filesystem::path(XLS_TEST_DIR) / "fixtures" / "records" / "RecordUnits.xls";

// The records of the fixture's first sheet, with the formula context of that sheet.
class RecordUnitsFixture : public TWithAllRecordUnits {
protected:
    class TRefs : public TSheetFormulaReferences {
    public:
        using TSheetFormulaReferences::TSheetFormulaReferences;
        std::map<std::pair<int, int>, TFormulaRecord*> Formulas;
        std::vector<uint8_t> ArrayFormula(int Row, int Col) override {
            const TArrayRecord* A = Formulas.at({Row, Col})->ArrayRecord();
            if (!A) throw Exception(ErrSharedFormulaNotFound);
            return std::vector<uint8_t>(A->DataSpan().begin(), A->DataSpan().end());
        }
        std::vector<uint8_t> TableFormula(int, int) override { throw Exception(ErrSharedFormulaNotFound); }
    };

    void SetUp() override {
        TWithAllRecordUnits::SetUp();
        Records = ReadWorkbook(WorkbookStream(Fixture));
        Bytes ReferenceBytes, NameBytes;
        LoadGlobals(Records, G, ReferenceBytes, NameBytes);
        Refs = std::make_unique<TRefs>(G.References, G, 0);
        for (TReadRecord& R : Records) {
            if (R.Substream != 1 || !R.Record) continue;
            TBaseRecord* Rec = R.Record.get();
            if (auto* F = dynamic_cast<TFormulaRecord*>(Rec)) Refs->Formulas[{F->Row(), F->Column()}] = F;
            else if (auto* H = dynamic_cast<THLinkRecord*>(Rec)) {
                R.Record.release();
                Links.Add(std::unique_ptr<THLinkRecord>(H));
            }
            else if (auto* C = dynamic_cast<TColInfoRecord*>(Rec)) {
                R.Record.release();
                Columns.AddRecord(std::unique_ptr<TColInfoRecord>(C));
            } else if (Rec->Id == recid::CondFmt) {
                CondFmtBytes.emplace_back(R.Original);
            } else if (Rec->Id == recid::CF) {
                CondFmtBytes.back().insert(CondFmtBytes.back().end(), R.Original.begin(), R.Original.end());
            }
        }
        for (const Bytes& B : CondFmtBytes) {
            xlstest::TOpenWorkbook W = xlstest::OpenStream(B);
            uint8_t Head[4];
            W.File->ReadMem(Head, 4);
            TRecordHeader Header{GetWord(Head, 0), GetWord(Head, 2)};
            CondFmts.push_back(std::make_unique<TCondFmt>());
            CondFmts.back()->LoadFromStream(*W.File, Header, ReadRecordById(*W.File, Header));
        }
    }

    String FormulaAt(int Row, int Col) {
        TFormulaRecord* F = Refs->Formulas.at({Row, Col});
        return TokensToFormulaText(F->DataSpan().data(), F->DataSize(), TFormulaRecord::TokensOffset, Refs.get());
    }
    String NameText(const String& Name) {
        for (int I = 0; I < G.Names.Count(); ++I)
            if (BuiltInNameText(G.Names.Items(I)->Name()) == Name) return NameFormulaText(*G.Names.Items(I), *Refs);
        return u"?";
    }
    std::vector<std::array<int, 4>> LinkRanges() const {
        std::vector<std::array<int, 4>> R;
        for (int I = 0; I < Links.Count(); ++I)
            R.push_back({Links.Items(I)->FirstRow(), Links.Items(I)->LastRow(), Links.Items(I)->FirstCol(), Links.Items(I)->LastCol()});
        return R;
    }
    std::vector<std::array<int, 4>> CondFmtRanges() const {
        std::vector<std::array<int, 4>> R;
        for (const auto& C : CondFmts)
            for (int I = 0; I < C->RangeValuesList().Count(); ++I) {
                const TExcelRange& E = C->RangeValuesList().Items(I);
                R.push_back({E.R1, E.R2, E.C1, E.C2});
            }
        return R;
    }
    // Rows inserted (Count > 0) or deleted on the first sheet, as the worksheet applies it to the
    // lists the record units keep (the cell store drops the formulas of deleted rows).
    void ChangeRows(int Pos, int Count) {
        const TSheetInfo Info = G.Info(0, 0);
        if (Count < 0)
            for (auto It = Refs->Formulas.begin(); It != Refs->Formulas.end();)
                It = It->first.first >= Pos && It->first.first < Pos - Count ? Refs->Formulas.erase(It) : std::next(It);
        G.Names.ArrangeInsertRowsAndCols(Pos, Count, 300, 0, G.Info(0, -1));
        for (auto& [Cell, F] : Refs->Formulas) F->ArrangeInsertRowsAndCols(Pos, Count, 300, 0, Info);
        if (Count > 0) {
            for (int I = 0; I < Links.Count(); ++I)
                Links.Items(I)->ArrangeInsertRange(TXlsCellRange{0, Pos, 255, Pos + Count - 1}, 1, 0, Info);
            for (auto& C : CondFmts) C->ArrangeInsertRowsAndCols(Pos, Count, 300, 0, Info);
        } else {
            Links.DeleteRange(TXlsCellRange{0, Pos, 255, Pos - Count - 1}, 1, 0, Info);
            for (auto& C : CondFmts) C->DeleteRowsOrCols(Pos, -Count, Info, false);
        }
        RekeyFormulas();
    }
    void RekeyFormulas() {
        std::map<std::pair<int, int>, TFormulaRecord*> Moved;
        for (auto& [Cell, F] : Refs->Formulas) Moved[{F->Row(), F->Column()}] = F;
        Refs->Formulas = Moved;
    }

    std::vector<TReadRecord> Records;
    TTestGlobals G;
    std::unique_ptr<TRefs> Refs;
    THLinkList Links;
    TColInfoList Columns;
    std::vector<Bytes> CondFmtBytes;
    std::vector<std::unique_ptr<TCondFmt>> CondFmts;
};

}  // namespace

TEST_F(RecordUnitsFixture, EverythingIsWrittenBackAsRead) {
    TWorkbookCounts Counts;
    CheckWorkbook(Fixture, Counts);
    EXPECT_EQ(Counts.Checked["references"], 1);
    EXPECT_EQ(Counts.Checked["names"], 4);
    EXPECT_EQ(Counts.Checked["hyperlinks"], 4);
    EXPECT_EQ(Counts.Checked["conditional formats"], 2);
    EXPECT_EQ(Counts.Checked["column information"], 3);
    EXPECT_GE(Counts.Checked["formulas"], 12);
}

TEST_F(RecordUnitsFixture, NamesAndReferencesReadAsTheProgramWroteThem) {
    EXPECT_EQ(NameText(u"Print_Area"), u"=Data!$A$1:$D$20");
    EXPECT_EQ(NameText(u"Prices"), u"=Data!$A$1:$A$5");
    EXPECT_EQ(NameText(u"Rate"), u"=0.25");
    EXPECT_EQ(NameText(u"Local"), u"=Data!$A$2");
    const TNameRecord* Area = G.Names.Items(0);
    EXPECT_EQ(Area->RangeSheet(), 0);
    EXPECT_EQ((std::array<int, 4>{Area->GetR1(), Area->GetR2(), Area->GetC1(), Area->GetC2()}), (std::array<int, 4>{0, 19, 0, 3}));
    ASSERT_EQ(G.References.SupBooks().Count(), 2);
    EXPECT_TRUE(G.References.Book(0).IsLocal());
    EXPECT_EQ(G.References.Book(1).BookName(), u"\\nowhere\\Book.xls");
    EXPECT_EQ(FormulaAt(0, 3), u"=Other!A1*2");
    EXPECT_EQ(FormulaAt(1, 3), u"=SUM('It''s'!A1:B2)");
    EXPECT_EQ(FormulaAt(3, 3), u"=SUM(Prices)*Rate+Local");
    EXPECT_EQ(FormulaAt(4, 3), u"='\\nowhere\\Book.xls'!A1+1");
    EXPECT_EQ(FormulaAt(5, 1), u"{=A1:A2*2}");
    EXPECT_EQ(Refs->Formulas.at({2, 1})->GetValue().AsString(), u"#DIV/0!");
    EXPECT_DOUBLE_EQ(Refs->Formulas.at({3, 3})->GetValue().AsDouble(), 5.75);
}

TEST_F(RecordUnitsFixture, HyperlinksConditionalFormatsAndColumnsReadAsTheProgramWroteThem) {
    ASSERT_EQ(Links.Count(), 4);
    const THyperLink Web = Links.Items(0)->GetProperties(), Mail = Links.Items(1)->GetProperties(),
                     File = Links.Items(2)->GetProperties(), Place = Links.Items(3)->GetProperties();
    EXPECT_EQ(Web.LinkType, hl_URL);
    EXPECT_EQ(Web.Text, u"https://example.com/page?id=7");
    EXPECT_EQ(Web.Description, u"Web");
    EXPECT_EQ(Mail.Text, u"mailto:someone@example.com");
    EXPECT_EQ(File.LinkType, hl_LocalFile);
    EXPECT_EQ(File.Text, u"..\\docs/report.xls");
    EXPECT_EQ(Place.LinkType, hl_CurrentWorkbook);
    EXPECT_EQ(Place.TextMark, u"Other!B2");
    EXPECT_EQ(LinkRanges(), (std::vector<std::array<int, 4>>{{0, 0, 2, 2}, {1, 1, 2, 2}, {2, 2, 2, 2}, {3, 3, 2, 2}}));

    EXPECT_EQ(CondFmtRanges(), (std::vector<std::array<int, 4>>{{0, 4, 0, 0}, {0, 1, 1, 1}}));
    EXPECT_EQ(CondFmts[0]->CFs().Items(0)->CfType(), 1);   // the cell's value ...
    EXPECT_EQ(CondFmts[1]->CFs().Items(0)->CfType(), 2);   // ... a formula

    EXPECT_EQ(Columns.GetColWidth(0, 0), 3322);
    EXPECT_EQ(Columns.GetColWidth(1, 0), Columns.GetColWidth(2, 0));
    EXPECT_TRUE(Columns.GetColHidden(3));
    EXPECT_EQ(Columns.GetColOutlineLevel(4), 1);
    EXPECT_EQ(Columns.GetColOutlineLevel(6), 0);
}

TEST_F(RecordUnitsFixture, InsertedRowsMoveEverythingBelowThem) {
    ChangeRows(1, 2);   // two rows inserted above row 2
    EXPECT_EQ(NameText(u"Print_Area"), u"=Data!$A$1:$D$22");
    EXPECT_EQ(NameText(u"Prices"), u"=Data!$A$1:$A$7");
    EXPECT_EQ(NameText(u"Local"), u"=Data!$A$4");
    EXPECT_EQ(FormulaAt(0, 3), u"=Other!A1*2");
    EXPECT_EQ(FormulaAt(3, 1), u"=A1>0");
    EXPECT_EQ(FormulaAt(5, 1), u"=A1*2");
    EXPECT_EQ(FormulaAt(7, 1), u"{=A1:A4*2}");
    EXPECT_EQ(Refs->Formulas.at({7, 1})->ArrayRecord()->FirstRow(), 7);
    EXPECT_EQ(Refs->Formulas.at({7, 1})->ArrayRecord()->LastRow(), 8);
    EXPECT_EQ(LinkRanges(), (std::vector<std::array<int, 4>>{{0, 0, 2, 2}, {3, 3, 2, 2}, {4, 4, 2, 2}, {5, 5, 2, 2}}));
    EXPECT_EQ(CondFmtRanges(), (std::vector<std::array<int, 4>>{{0, 6, 0, 0}, {0, 3, 1, 1}}));

    ChangeRows(1, -2);  // and deleted again: everything is back where it was
    EXPECT_EQ(NameText(u"Prices"), u"=Data!$A$1:$A$5");
    EXPECT_EQ(NameText(u"Local"), u"=Data!$A$2");
    EXPECT_EQ(FormulaAt(5, 1), u"{=A1:A2*2}");
    EXPECT_EQ(LinkRanges(), (std::vector<std::array<int, 4>>{{0, 0, 2, 2}, {1, 1, 2, 2}, {2, 2, 2, 2}, {3, 3, 2, 2}}));
    EXPECT_EQ(CondFmtRanges(), (std::vector<std::array<int, 4>>{{0, 4, 0, 0}, {0, 1, 1, 1}}));

    ChangeRows(1, -1);  // the row of Local deleted, with its formulas and its link
    EXPECT_EQ(NameText(u"Local"), u"=#REF!");
    EXPECT_EQ(NameText(u"Prices"), u"=Data!$A$1:$A$4");
    EXPECT_EQ(FormulaAt(0, 1), u"=\"ab\"&\"c\"");
    EXPECT_EQ(FormulaAt(1, 3), u"=Prices");
    EXPECT_EQ(FormulaAt(2, 3), u"=SUM(Prices)*Rate+Local");
    EXPECT_EQ(FormulaAt(4, 1), u"{=A1:A1*2}");
    EXPECT_EQ(LinkRanges(), (std::vector<std::array<int, 4>>{{0, 0, 2, 2}, {1, 1, 2, 2}, {2, 2, 2, 2}}));
    EXPECT_EQ(CondFmtRanges(), (std::vector<std::array<int, 4>>{{0, 3, 0, 0}, {0, 0, 1, 1}}));
}

TEST_F(RecordUnitsFixture, InsertedAndDeletedColumnsMoveColumnInformation) {
    const int Width0 = Columns.GetColWidth(0, 0), Width1 = Columns.GetColWidth(1, 0);
    const TSheetInfo Info = G.Info(0, 0);
    Columns.ArrangeInsertCols(1, 2, Info);
    Columns.CopyCols(0, 0, Info, 2, 1);   // two copies of column A
    EXPECT_EQ(Columns.GetColWidth(1, 0), Width0);
    EXPECT_EQ(Columns.GetColWidth(2, 0), Width0);
    EXPECT_EQ(Columns.GetColWidth(3, 0), Width1);
    EXPECT_TRUE(Columns.GetColHidden(5));
    Columns.DeleteCols(1, 2, Info);
    EXPECT_EQ(Columns.GetColWidth(1, 0), Width1);
    EXPECT_TRUE(Columns.GetColHidden(3));
    EXPECT_EQ(Columns.GetColOutlineLevel(4), 1);
}
