// Sheets as a whole through the access class: copies whose formulas, names and 3-D references
// follow the copy, deleted sheets whose names go while the formulas on other sheets keep the
// names that stay, the active and the selected sheet, code names; files LibreOffice opens with the
// same formulas.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include "LibreOfficeSupport.h"
#include "XlsRecordStreams.h"
#include "XlsWorkbookTestSupport.h"
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUXlsChart.h"
#include "xlsAdapter/qarnUXlsClientData.h"
#include "xlsAdapter/qarnUXlsEscher.h"

namespace {

using namespace xlsbooktest;

std::string Utf8(const String& S) { return StringToUtf8(S); }

std::string Message(const std::function<void()>& Call) {
    try {
        Call();
    } catch (const Exception& E) {
        return Utf8(E.Message());
    }
    return "no exception";
}

// Two sheets, First and Second, with names of every kind and formulas that use them:
//   Local  local to First, =First!$A$1      Glob   global, =Second!$A$1
//   GFirst global, =First!$A$1              (the last refers to the sheet that is copied)
// (The access class counts a name's sheet from 1, 0 for a global name.)
void MakeWorkbook(TXLSFile& Xls) {
    Xls.Connect();
    Xls.NewFile(2);
    Xls.SetActiveSheet(2);
    Xls.SetActiveSheetName(u"Second");
    Xls.SetCellValue(1, 1, Variant(7));
    Xls.SetActiveSheet(1);
    Xls.SetActiveSheetName(u"First");
    Xls.SetCellValue(1, 1, Variant(5));
    TXlsNamedRange Local{u"Local", u"=First!$A$1", 0, 1};
    TXlsNamedRange Glob{u"Glob", u"=Second!$A$1", 0, 0};
    TXlsNamedRange GFirst{u"GFirst", u"=First!$A$1", 0, 0};
    Xls.AddRange(Local);
    Xls.AddRange(Glob);
    Xls.AddRange(GFirst);
    Xls.SetCellFormula(1, 2, u"=A1*2");
    Xls.SetCellFormula(2, 2, u"=First!A1+Second!A1");
    Xls.SetCellFormula(3, 2, u"=SUM(First:Second!A1)");
    Xls.SetCellFormula(4, 2, u"=Local*2");
    Xls.SetCellFormula(5, 2, u"=Glob+GFirst");
    Xls.SetCellFormula(6, 2, u"='C:\\Data\\[Book.xls]Prices'!A1+1");
    Xls.SetActiveSheetCodeName(u"FirstCode");
    Xls.SetActiveSheet(2);
    Xls.SetCellFormula(1, 2, u"=First!A1*3");
}

struct TFormulaAt {
    int Row;
    int Col;
    const char* Text;
};

void ExpectFormulas(TXLSFile& Xls, int Sheet, std::initializer_list<TFormulaAt> Cases) {
    Xls.SetActiveSheet(Sheet);
    for (const TFormulaAt& C : Cases)
        EXPECT_EQ(Utf8(Xls.GetCellFormula(C.Row, C.Col)), C.Text) << "sheet " << Sheet << " " << C.Row << "," << C.Col;
}

// The copy of First, inserted before First itself (so the source moves on by one).
TEST(SheetsTest, CopiedSheetFormulasReferToTheCopy) {
    TXLSFile Xls(nullptr);
    MakeWorkbook(Xls);
    Xls.InsertAndCopySheets(1, 1, 1);
    ASSERT_EQ(Xls.SheetCount(), 3);
    Xls.SetActiveSheet(1);
    EXPECT_EQ(Utf8(Xls.GetActiveSheetName()), "Sheet");
    const std::initializer_list<TFormulaAt> CopyFormulas = {
        {1, 2, "=A1*2"},        {2, 2, "=Sheet!A1+Second!A1"}, {3, 2, "=SUM(First:Second!A1)"},
        {4, 2, "=Local*2"},     {5, 2, "=Glob+GFirst"},           {6, 2, "='C:\\Data\\[Book.xls]Prices'!A1+1"},
    };
    ExpectFormulas(Xls, 1, CopyFormulas);
    ExpectFormulas(Xls, 2, {{2, 2, "=First!A1+Second!A1"}, {4, 2, "=Local*2"}, {5, 2, "=Glob+GFirst"}});
    ExpectFormulas(Xls, 3, {{1, 2, "=First!A1*3"}});

    // The copy has its own names: copies of First's local name and of the global name that
    // refers to First, local to the copy and appended after the names formulas already use.
    ASSERT_EQ(Xls.GetExcelNameCount(), 5);
    EXPECT_EQ(Utf8(Xls.GetRangeName(4)), "Local");
    EXPECT_EQ(Utf8(Xls.GetRangeName(5)), "GFirst");
    EXPECT_EQ(Xls.GetRangeSheet(4), 1);
    EXPECT_EQ(Xls.GetRangeSheet(5), 1);
    EXPECT_EQ(Xls.GetRangeSheet(1), 2);   // First's own name followed its sheet

    // No code name, and records of its own: a change on the copy leaves the source alone.
    Xls.SetActiveSheet(1);
    EXPECT_EQ(Xls.GetActiveSheetCodeName(), u"");
    Xls.SetCellValue(1, 1, Variant(100));
    Xls.MergeCells(8, 1, 9, 2);
    const int Zoom = Xls.GetSheetZoom();
    Xls.SetSheetZoom(150);
    Xls.SetActiveSheet(2);
    EXPECT_EQ(Utf8(Xls.GetActiveSheetCodeName()), "FirstCode");
    EXPECT_EQ(Xls.GetCellValue(1, 1).AsDouble(), 5);
    EXPECT_EQ(Xls.CellMergedListCount(), 0);
    EXPECT_EQ(Xls.GetSheetZoom(), Zoom);

    auto Back = OpenBytes(SaveBytes(Xls));
    ExpectFormulas(*Back, 1, CopyFormulas);
    EXPECT_EQ(Back->GetExcelNameCount(), 5);
    EXPECT_EQ(Back->GetActiveSheetCodeName(), u"");
}

// Deleting the source afterwards: its names go, formulas that used them read #REF!, and the
// copy's formulas keep the copy's names, which moved up in the list.
TEST(SheetsTest, DeletedSheetTakesItsNamesAndFormulasKeepTheOthers) {
    TXLSFile Xls(nullptr);
    MakeWorkbook(Xls);
    Xls.InsertAndCopySheets(1, 1, 1);
    Xls.SetActiveSheet(1);
    Xls.SetCellValue(1, 1, Variant(100));
    Xls.SetActiveSheet(2);   // First
    Xls.DeleteSheet(1);
    ASSERT_EQ(Xls.SheetCount(), 2);
    EXPECT_EQ(Xls.GetActiveSheet(), 2);
    ASSERT_EQ(Xls.GetExcelNameCount(), 4);
    EXPECT_EQ(Utf8(Xls.GetRangeName(3)), "Local");
    EXPECT_EQ(Xls.GetRangeSheet(3), 1);
    const std::initializer_list<TFormulaAt> CopyFormulas = {
        {2, 2, "=Sheet!A1+Second!A1"}, {3, 2, "=SUM(Second!A1)"}, {4, 2, "=Local*2"}, {5, 2, "=Glob+GFirst"},
        {6, 2, "='C:\\Data\\[Book.xls]Prices'!A1+1"},
    };
    ExpectFormulas(Xls, 1, CopyFormulas);
    ExpectFormulas(Xls, 2, {{1, 2, "=#REF!A1*3"}});
    auto Back = OpenBytes(SaveBytes(Xls));
    ExpectFormulas(*Back, 1, CopyFormulas);
    ExpectFormulas(*Back, 2, {{1, 2, "=#REF!A1*3"}});
}

// Sheet names with an apostrophe are quoted with the apostrophe doubled, also in a copy.
TEST(SheetsTest, ApostropheInSheetNamesIsDoubledInFormulas) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(2);
    Xls.SetActiveSheet(2);
    Xls.SetActiveSheetName(u"It's");
    Xls.SetCellFormula(1, 1, u"='It''s'!B1+1");
    EXPECT_EQ(Utf8(Xls.GetCellFormula(1, 1)), "='It''s'!B1+1");
    Xls.InsertAndCopySheets(2, 3, 1);
    Xls.SetActiveSheet(3);
    Xls.SetActiveSheetName(u"O'Neil's");
    EXPECT_EQ(Utf8(Xls.GetCellFormula(1, 1)), "='O''Neil''s'!B1+1");
    Xls.SetActiveSheet(1);
    Xls.SetCellFormula(1, 1, u"='It''s'!B1+'O''Neil''s'!B1");
    EXPECT_EQ(Utf8(Xls.GetCellFormula(1, 1)), "='It''s'!B1+'O''Neil''s'!B1");
}

// Copies of a copy-free workbook: several copies at once, each with its own names.
TEST(SheetsTest, SeveralCopiesEachGetTheirOwnNames) {
    TXLSFile Xls(nullptr);
    MakeWorkbook(Xls);
    Xls.InsertAndCopySheets(1, 3, 2);   // two copies of First between Second and the end
    ASSERT_EQ(Xls.SheetCount(), 4);
    for (int Sheet = 3; Sheet <= 4; ++Sheet) {
        Xls.SetActiveSheet(Sheet);
        EXPECT_EQ(Utf8(Xls.GetCellFormula(2, 2)), "=" + Utf8(Xls.GetActiveSheetName()) + "!A1+Second!A1");
        EXPECT_EQ(Utf8(Xls.GetCellFormula(4, 2)), "=Local*2");
    }
    EXPECT_EQ(Xls.GetExcelNameCount(), 3 + 2 * 2);
    std::vector<int> LocalSheets;
    for (int I = 1; I <= Xls.GetExcelNameCount(); ++I)
        if (Xls.GetRangeName(I) == u"Local") LocalSheets.push_back(Xls.GetRangeSheet(I));
    EXPECT_EQ(LocalSheets, (std::vector<int>{1, 3, 4}));
}

// A copy of a sheet whose formulas hold a token the engine cannot move fails before anything
// changes.
TEST(SheetsTest, CopyThatCannotBeMadeChangesNothing) {
    TXLSFile Xls(nullptr);
    MakeWorkbook(Xls);
    TWorkSheet& First = Xls.GetTWorkbook()->WorkSheets(0);
    auto* F = dynamic_cast<TFormulaRecord*>(First.Cells().CellList().Cell(0, 1));
    ASSERT_NE(F, nullptr);
    // =A1*2 becomes a memory-area token of the same size the walker refuses.
    F->WriteByte(TFormulaRecord::TokensOffset, 0x26);
    const int Names = Xls.GetExcelNameCount();
    EXPECT_EQ(Message([&] { Xls.InsertAndCopySheets(1, 1, 1); }),
              "Formula at Row 1, column 2 is not supported. Token Id: 0x26");
    EXPECT_EQ(Xls.SheetCount(), 2);
    EXPECT_EQ(Xls.GetTWorkbook()->Sheets().Count(), 2);
    EXPECT_EQ(Xls.GetExcelNameCount(), Names);
}

// Names removed from the list: the name tokens of formulas follow their names; a token of a name
// that is gone becomes a deleted reference of the same size and class; names of other books stay.
TEST(SheetsTest, NameTokensFollowRemovedNames) {
    TNameIndexMap Map;
    Map.NewIndex = {0, 1, 2};   // the first of three names is gone
    Map.IsLocalBook = [](Word SheetRef) { return SheetRef == 0; };
    std::vector<uint8_t> Tokens = {
        0x23, 2, 0, 0, 0,          // name 2 -> 1
        0x43, 1, 0, 0, 0,          // name 1 (value class) -> deleted reference (value class)
        0x39, 0, 0, 3, 0, 0, 0,    // name 3 of this book -> 2
        0x39, 1, 0, 1, 0, 0, 0,    // name 1 of another book: stays
        0x59, 0, 0, 1, 0, 0, 0,    // name 1 of this book (value class) -> deleted 3-D reference
        0x03,
    };
    ArrangeTokensNameIndexes(Tokens.data(), 0, static_cast<int64_t>(Tokens.size()), Map);
    const std::vector<uint8_t> Expected = {
        0x23, 1, 0, 0, 0,
        0x4A, 0, 0, 0, 0,
        0x39, 0, 0, 2, 0, 0, 0,
        0x39, 1, 0, 1, 0, 0, 0,
        0x5C, 0, 0, 0, 0, 0, 0,
        0x03,
    };
    EXPECT_EQ(Tokens, Expected);
    EXPECT_FALSE(IsIdentity(Map));
    EXPECT_TRUE(IsIdentity(Identity(Map)));
}

// A sheet with drawing objects is copied with them: the copy has a drawing of its own.
TEST(SheetsTest, SheetWithDrawingIsCopiedWithIt) {
    auto Xls = OpenFile(DataFolder() / "lo_values.xls");
    TWorkbook* Book = Xls->GetTWorkbook();
    ASSERT_TRUE(Book->WorkSheets(2).HasDrawing());
    const int Count = Xls->SheetCount();
    Xls->InsertAndCopySheets(3, 1, 1);
    ASSERT_EQ(Xls->SheetCount(), Count + 1);
    const TDrawing& Source = Book->WorkSheets(3).Drawing();
    const TDrawing& Copy = Book->WorkSheets(0).Drawing();
    ASSERT_TRUE(Copy.HasTree());
    EXPECT_NE(Copy.RecordCache().Dg->DrawingId(), Source.RecordCache().Dg->DrawingId());
    EXPECT_EQ(Copy.TotalSize(), Source.TotalSize());
    auto Again = OpenBytes(SaveBytes(*Xls));
    EXPECT_EQ(Again->SheetCount(), Count + 1);
    EXPECT_TRUE(Again->GetTWorkbook()->WorkSheets(0).HasDrawing());
}

// The flat document LibreOffice makes of a workbook (LibreOffice must be installed).
std::string LibreOfficeDocument(const std::vector<uint8_t>& Bytes, const std::string& Name) {
    const std::filesystem::path Folder = lotest::TempFolder("xlsadapter_sheets_" + Name);
    lotest::WriteFile(Folder / (Name + ".xls"), Bytes);
    const std::string Text = lotest::FlatDocument(Folder, Name + ".xls");
    std::filesystem::remove_all(Folder);
    return Text;
}

// A data validation whose list is the name at NameIndex (1-based), on A5 (raw DVAL and DV
// records), and a conditional format on B5 whose rule is the name at RuleName.
std::vector<TRawRecord> ValidationAndFormat(int ListName, int RuleName) {
    using namespace xlstest;
    Bytes Dval;
    PutWord(Dval, 0);
    PutCardinal(Dval, 0);
    PutCardinal(Dval, 0);
    PutCardinal(Dval, 0xFFFFFFFF);
    PutCardinal(Dval, 1);
    Bytes Dv;
    PutCardinal(Dv, 0x00000103);   // a list, blanks allowed
    for (int Text = 0; Text < 4; ++Text) Dv.insert(Dv.end(), {1, 0, 0, 0});
    Dv.insert(Dv.end(), {5, 0, 0, 0, 0x23, static_cast<uint8_t>(ListName), 0, 0, 0});
    Dv.insert(Dv.end(), {0, 0, 0, 0});
    Dv.insert(Dv.end(), {1, 0, 4, 0, 4, 0, 0, 0, 0, 0});
    Bytes CondFmt = {1, 0, 1, 0, 4, 0, 4, 0, 1, 0, 1, 0, 1, 0, 4, 0, 4, 0, 1, 0, 1, 0};
    Bytes Cf = {2, 0, 5, 0, 0, 0, 0xFF, 0xFF, 0x3F, 0x00, 0, 0, 0x43, static_cast<uint8_t>(RuleName), 0, 0, 0};
    return {{0x01B0, CondFmt}, {0x01B1, Cf}, {0x01B2, Dval}, {0x01BE, Dv}};
}

// The name tokens of a data validation (its list) and of a conditional format's rule.
std::pair<int, int> ValidationAndRuleNames(const std::vector<TRawRecord>& Sheet) {
    int List = -1, Rule = -1;
    for (const TRawRecord& R : Sheet) {
        if (R.Id == 0x01BE) List = R.Bytes[4 + 16 + 4 + 1];
        if (R.Id == 0x01B1) Rule = R.Bytes[12 + 1];
    }
    return {List, Rule};
}

// The workbook's stream with Added put into its last sheet, before that sheet's EOF, opened.
std::unique_ptr<TXLSFile> WithRecordsInLastSheet(TXLSFile& Xls, const std::vector<TRawRecord>& Added) {
    std::vector<std::vector<TRawRecord>> Streams = WorkbookRecords(SaveBytes(Xls));
    std::vector<TRawRecord>& Last = Streams.back();
    const auto Eof = std::find_if(Last.begin(), Last.end(), [](const TRawRecord& R) { return R.Id == 0x000A; });
    if (Eof == Last.end()) return nullptr;
    Last.erase(Eof + 1, Last.end());   // the stream's padding after the last EOF
    Last.insert(Last.end() - 1, Added.begin(), Added.end());
    xlstest::Bytes Stream;
    for (const auto& Sub : Streams)
        for (const TRawRecord& R : Sub) {
            const xlstest::Bytes F = xlstest::Frame(R.Id, R.Bytes);
            Stream.insert(Stream.end(), F.begin(), F.end());
        }
    return OpenBytes(xlstest::BuildCompoundFile(Stream));
}

// A copied sheet's data validation and conditional format use the copy's own names.
TEST(SheetsTest, CopiedValidationsAndFormatsUseTheCopysNames) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(2);
    Xls.SetActiveSheet(2);
    Xls.SetActiveSheetName(u"Source");
    for (int R = 1; R <= 3; ++R) Xls.SetCellValue(R, 1, Variant(R));
    TXlsNamedRange Pick{u"Pick", u"=Source!$A$1:$A$3", 0, 2};
    Xls.AddRange(Pick);
    auto Book = WithRecordsInLastSheet(Xls, ValidationAndFormat(1, 1));
    ASSERT_NE(Book, nullptr);
    Book->InsertAndCopySheets(2, 3, 1);
    ASSERT_EQ(Book->GetExcelNameCount(), 2);
    const std::vector<std::vector<TRawRecord>> Saved = WorkbookRecords(SaveBytes(*Book));
    ASSERT_EQ(Saved.size(), 4u);
    EXPECT_EQ(ValidationAndRuleNames(Saved[2]), std::make_pair(1, 1));
    EXPECT_EQ(ValidationAndRuleNames(Saved[3]), std::make_pair(2, 2));
}

// Deleting a sheet whose own name stands ahead of the global names: the names a data validation
// and a conditional format on another sheet use are renumbered with those of the cells.
TEST(SheetsTest, ValidationsAndFormatsKeepTheirNamesWhenASheetGoes) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(2);
    Xls.SetActiveSheetName(u"Gone");
    TXlsNamedRange Here{u"Here", u"=Gone!$A$1", 0, 1};
    Xls.AddRange(Here);
    Xls.SetActiveSheet(2);
    Xls.SetActiveSheetName(u"Stay");
    for (int R = 1; R <= 3; ++R) Xls.SetCellValue(R, 1, Variant(R * 10));
    Xls.SetCellValue(1, 2, Variant(15));
    TXlsNamedRange Choices{u"Choices", u"=Stay!$A$1:$A$3", 0, 0};
    TXlsNamedRange Limit{u"Limit", u"=Stay!$B$1", 0, 0};
    Xls.AddRange(Choices);
    Xls.AddRange(Limit);
    Xls.SetCellFormula(1, 3, u"=Limit*2");
    // The validation and the format go into the last sheet's records, before its EOF.
    auto Book = WithRecordsInLastSheet(Xls, ValidationAndFormat(2, 3));
    ASSERT_NE(Book, nullptr);
    EXPECT_EQ(ValidationAndRuleNames(WorkbookRecords(SaveBytes(*Book)).back()), std::make_pair(2, 3));

    Book->SetActiveSheet(1);
    Book->DeleteSheet(1);
    ASSERT_EQ(Book->GetExcelNameCount(), 2);
    EXPECT_EQ(Utf8(Book->GetRangeName(1)), "Choices");
    const std::vector<std::vector<TRawRecord>> Saved = WorkbookRecords(SaveBytes(*Book));
    EXPECT_EQ(ValidationAndRuleNames(Saved.back()), std::make_pair(1, 2));
    auto Back = OpenBytes(SaveBytes(*Book));
    EXPECT_EQ(Utf8(Back->GetCellFormula(1, 3)), "=Limit*2");
    // LibreOffice sees the same names in the validation and in the format.
    if (!lotest::HasLibreOffice()) return;
    const std::string Text = LibreOfficeDocument(SaveBytes(*Book), "names");
    EXPECT_NE(Text.find(R"x(table:condition="of:cell-content-is-in-list(Choices)")x"), std::string::npos);
    EXPECT_NE(Text.find(R"x(calcext:value="formula-is(Limit)")x"), std::string::npos);
}

// The first chart of the workbook: a chart sheet, or a chart embedded in a worksheet's drawing.
TVeskChart* FirstChart(TXLSFile& Xls) {
    const TSheetList& Sheets = Xls.GetTWorkbook()->Sheets();
    for (int I = 0; I < Sheets.Count(); ++I) {
        if (auto* Chart = dynamic_cast<TVeskChart*>(Sheets.Items(I))) return Chart;
        auto* Sheet = dynamic_cast<TWorkSheet*>(Sheets.Items(I));
        const TEscherObjCache* Objects = Sheet ? Sheet->Drawing().RecordCache().Obj.get() : nullptr;
        for (int K = 0; Objects && K < Objects->Count(); ++K)
            if (auto* Obj = dynamic_cast<const ZEzObj*>(Objects->Items(K)->ClientData()); Obj && Obj->Chart())
                return Obj->Chart();
    }
    return nullptr;
}

// The chart's first series formula of 11 bytes (a 3-D area).
TChartAIRecord* FirstSeries(TVeskChart& Chart) {
    const TChartAIRecordCache& Formulas = Chart.ChartRecords().AICache();
    for (int I = 0; I < Formulas.Count(); ++I)
        if (Formulas.Items(I)->ReadWord(6) == 11) return Formulas.Items(I);
    return nullptr;
}

// A chart's series formula that uses a name keeps it when a sheet with a name of its own ahead of
// it goes, whether the chart is a sheet or embedded in a sheet's drawing; a series token the
// renumbering cannot follow stops the deletion before anything changes.
TEST(SheetsTest, ChartFormulasKeepTheirNamesWhenASheetGoes) {
    for (const char* File : {"chart_sheet.xls", "charts.xls"}) {
        SCOPED_TRACE(File);
        auto Xls = OpenFile(DataFolder() / File);
        Xls->InsertAndCopySheets(0, 1, 1);
        Xls->SetActiveSheet(1);
        TXlsNamedRange Here{u"Here", u"=Sheet!$A$1", 0, 1};
        Xls->AddRange(Here);
        TXlsNamedRange Sales{u"Sales", u"=Data!$B$2:$B$4", 0, 0};
        Xls->AddRange(Sales);
        TVeskChart* Chart = FirstChart(*Xls);
        ASSERT_NE(Chart, nullptr);
        TChartAIRecord* Series = FirstSeries(*Chart);
        ASSERT_NE(Series, nullptr);
        // A memory-area token the walker cannot handle: nothing changes.
        Series->WriteByte(8, 0x26);
        const std::vector<std::string> Before = DumpCells(*Xls);
        const int Count = Xls->SheetCount();
        Xls->SetActiveSheet(1);
        EXPECT_EQ(Message([&] { Xls->DeleteSheet(1); }), "Error in Chart formula. Token Id: 0x26");
        EXPECT_EQ(Xls->SheetCount(), Count);
        EXPECT_EQ(Xls->GetExcelNameCount(), 2);
        EXPECT_EQ(DumpCells(*Xls), Before);
        // The series becomes the name Sales (2) in parentheses and a space token of the same size.
        const uint8_t Tokens[11] = {0x23, 2, 0, 0, 0, 0x15, 0x15, 0x19, 0x40, 0, 0};
        Series->WriteBytes(8, Tokens);
        Xls->SetActiveSheet(1);
        Xls->DeleteSheet(1);
        EXPECT_EQ(Xls->SheetCount(), Count - 1);
        EXPECT_EQ(Utf8(Xls->GetRangeName(1)), "Sales");
        const uint8_t Renumbered[11] = {0x23, 1, 0, 0, 0, 0x15, 0x15, 0x19, 0x40, 0, 0};
        EXPECT_TRUE(std::ranges::equal(Renumbered, Series->DataSpan(8, int(std::size(Renumbered)))));
        // Saved and read again, the series still uses the name.
        auto Back = OpenBytes(SaveBytes(*Xls));
        TVeskChart* BackChart = FirstChart(*Back);
        ASSERT_NE(BackChart, nullptr);
        const TChartAIRecordCache& Formulas = BackChart->ChartRecords().AICache();
        bool Found = false;
        for (int I = 0; I < Formulas.Count(); ++I)
            Found = Found || (Formulas.Items(I)->ReadWord(6) == 11 &&
                              std::ranges::equal(Renumbered, Formulas.Items(I)->DataSpan(8, int(std::size(Renumbered)))));
        EXPECT_TRUE(Found);
    }
}

// A chart sheet whose series formula holds a token the engine cannot follow is not copied, and
// nothing changes.
TEST(SheetsTest, ChartSheetThatCannotFollowIsNotCopied) {
    auto Xls = OpenFile(DataFolder() / "chart_sheet.xls");
    int ChartSheet = 0;
    for (int S = 1; S <= Xls->SheetCount() && !ChartSheet; ++S)
        if (!Xls->IsWorksheet(S)) ChartSheet = S;
    ASSERT_GT(ChartSheet, 0);
    auto* Chart = dynamic_cast<TVeskChart*>(Xls->GetTWorkbook()->Sheets().Items(ChartSheet - 1));
    ASSERT_NE(Chart, nullptr);
    TChartAIRecord* Series = FirstSeries(*Chart);
    ASSERT_NE(Series, nullptr);
    Series->WriteByte(8, 0x26);   // a memory-area token in place of the 3-D area
    const int Count = Xls->SheetCount(), Names = Xls->GetExcelNameCount();
    EXPECT_EQ(Message([&] { Xls->InsertAndCopySheets(ChartSheet, 1, 1); }), "Error in Chart formula. Token Id: 0x26");
    EXPECT_EQ(Xls->SheetCount(), Count);
    EXPECT_EQ(Xls->GetTWorkbook()->Sheets().Count(), Count);
    EXPECT_EQ(Xls->GetExcelNameCount(), Names);
}

// The edge cases of sheets through the access class.
TEST(SheetsTest, ActiveSelectedAndDeletedSheets) {
    struct TCase {
        const char* What;
        std::function<void(TXLSFile&)> Act;
        int Count, Active, SelectedAfterReopen;
    };
    const TCase Cases[] = {
        {"SetActiveSheet does not select a tab", [](TXLSFile& X) { X.SetActiveSheet(2); }, 3, 2, 1},
        {"SelectSheet does not change the active sheet",
         [](TXLSFile& X) {
             X.SetActiveSheet(3);
             X.SelectSheet(2);
         },
         3, 3, 2},
        {"deleting the last sheet while it is active leaves the new last one active",
         [](TXLSFile& X) {
             X.SetActiveSheet(3);
             X.DeleteSheet(1);
         },
         2, 2, 1},
        {"deleting as many sheets as there are fails and deletes nothing",
         [](TXLSFile& X) {
             X.SetActiveSheet(1);
             EXPECT_EQ(Message([&] { X.DeleteSheet(X.SheetCount()); }), "There are not visible sheets on the file");
         },
         3, 1, 1},
        {"deleting past the last sheet fails and deletes nothing",
         [](TXLSFile& X) {
             X.SetActiveSheet(3);
             EXPECT_THROW(X.DeleteSheet(2), Exception);
         },
         3, 3, 1},
        {"a copy's tab is not selected; the selected tab stays on its sheet",
         [](TXLSFile& X) {
             X.SetActiveSheet(1);
             X.InsertAndCopySheets(1, 1, 1);
         },
         4, 1, 2},
        {"empty sheets inserted before the selected tab: it moves with its sheet",
         [](TXLSFile& X) { X.InsertAndCopySheets(0, 1, 2); }, 5, 1, 3},
        {"deleting the selected sheet selects a visible neighbour, so the file still saves",
         [](TXLSFile& X) {
             X.SetActiveSheet(3);
             X.SetActiveSheetVisible(sv_Hidden);
             X.SelectSheet(2);
             X.SetActiveSheet(2);
             X.DeleteSheet(1);
         },
         2, 2, 1},
        {"ClearSheet empties the active sheet and selects it",
         [](TXLSFile& X) {
             X.SetActiveSheet(2);
             X.SetCellValue(1, 1, Variant(5));
             X.ClearSheet();
             EXPECT_TRUE(X.GetCellValue(1, 1).IsEmpty());
         },
         3, 2, 2},
        {"inserting sheets after the selected tab leaves it", [](TXLSFile& X) { X.InsertAndCopySheets(0, 2, 2); }, 5, 1, 1},
        {"deleting sheets before the selected tab keeps it on its sheet",
         [](TXLSFile& X) {
             X.SelectSheet(3);
             X.SetActiveSheet(1);
             X.DeleteSheet(1);
         },
         2, 1, 2},
        {"deleting the selected sheet selects the one that took its place",
         [](TXLSFile& X) {
             X.SelectSheet(2);
             X.SetActiveSheet(2);
             X.DeleteSheet(1);
         },
         2, 2, 2},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        TXLSFile Xls(nullptr);
        Xls.Connect();
        Xls.NewFile(3);
        C.Act(Xls);
        EXPECT_EQ(Xls.SheetCount(), C.Count);
        EXPECT_EQ(Xls.GetTWorkbook()->Sheets().Count(), C.Count);
        EXPECT_EQ(Xls.GetActiveSheet(), C.Active);
        auto Back = OpenBytes(SaveBytes(Xls));
        EXPECT_EQ(Back->GetActiveSheet(), C.SelectedAfterReopen);
    }
}

TEST(SheetsTest, CodeNamesAreUniqueAcrossSheets) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(2);
    Xls.SetActiveSheetCodeName(u"Alpha");
    EXPECT_EQ(Message([&] { Xls.SetActiveSheetCodeName(u"Alpha"); }), "Sheet name already exists: Alpha");
    Xls.SetActiveSheet(2);
    EXPECT_EQ(Message([&] { Xls.SetActiveSheetCodeName(u"Alpha"); }), "Sheet name already exists: Alpha");
    Xls.SetActiveSheetCodeName(u"alpha");   // code names compare case-sensitively
    auto Back = OpenBytes(SaveBytes(Xls));
    Back->SetActiveSheet(1);
    EXPECT_EQ(Utf8(Back->GetActiveSheetCodeName()), "Alpha");
    Back->SetActiveSheet(2);
    EXPECT_EQ(Utf8(Back->GetActiveSheetCodeName()), "alpha");
}

// Saved after copying and deleting sheets, the file opens in LibreOffice with the same formulas,
// which it calculates from the copy's own cells and names.
TEST(SheetsTest, CopiedAndDeletedSheetsOpenInLibreOffice) {
    if (!lotest::HasLibreOffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const std::filesystem::path Folder = lotest::TempFolder("xlsadapter_sheets_lo");
    {
        TXLSFile Xls(nullptr);
        MakeWorkbook(Xls);
        Xls.InsertAndCopySheets(1, 1, 1);
        Xls.SetActiveSheet(1);
        Xls.SetActiveSheetName(u"Copy");
        Xls.SetCellValue(1, 1, Variant(100));
        Xls.SetActiveSheet(3);
        Xls.InsertAndCopySheets(3, 4, 1);   // a copy of Second at the end
        Xls.SetActiveSheet(2);   // First
        Xls.DeleteSheet(1);
        lotest::WriteFile(Folder / "sheets.xls", SaveBytes(Xls));
    }
    const std::string Text = lotest::FlatDocument(Folder, "sheets.xls");
    ASSERT_FALSE(Text.empty());
    const char* Expected[] = {
        R"x(table:name="Copy")x",
        R"x(table:formula="of:=[.A1]*2" office:value-type="float" office:value="200")x",
        R"x(table:formula="of:=[$Copy.A1]+[$Second.A1]" office:value-type="float" office:value="107")x",
        R"x(table:formula="of:=Local*2" office:value-type="float" office:value="200")x",
        R"x(table:formula="of:=SUM([$Second.A1])" office:value-type="float" office:value="7")x",
        R"x(table:formula="of:=Glob+GFirst" office:value-type="float" office:value="107")x",
        R"x(table:formula="of:=[#REF!]*3")x",
        R"x(table:formula="of:=[&apos;file:///C:/Data/Book.xls&apos;#$Prices.A1]+1")x",
    };
    for (const char* E : Expected) EXPECT_NE(Text.find(E), std::string::npos) << E;
    if (!HasFailure()) std::filesystem::remove_all(Folder);
}

}  // namespace
