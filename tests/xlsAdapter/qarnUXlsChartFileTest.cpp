// Workbooks with charts made by a spreadsheet program: a chart sheet and a chart embedded in a
// sheet's drawing (with a connector rule and other solver rules beside it) open, are written back
// byte for byte, the chart sheet's series follow rows inserted on the sheet they show, and
// LibreOffice opens the saved files with their charts. Real workbooks of the corpus with charts
// open and keep their chart records (skipped when the corpus is absent).
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include "LibreOfficeSupport.h"
#include "XlsRecordStreams.h"
#include "XlsWorkbookTestSupport.h"
#include "host/rtl/Streams.h"
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsChart.h"

namespace {

using namespace xlsbooktest;
using namespace lotest;
using Bytes = std::vector<uint8_t>;

Bytes Fixture(const char* Name) {
    const std::filesystem::path File = DataFolder() / Name;
    if (!std::filesystem::exists(File)) ADD_FAILURE() << "missing " << File;
    return ReadBytes(File);
}

// The records of every chart substream (BOF type 0x20) of a workbook stream, chart font bases
// (which the engine drops) left out, and the drawing records of the sheets, in stream order.
using TRecords = std::vector<std::pair<uint16_t, Bytes>>;
std::vector<TRecords> ChartAndDrawingRecords(const Bytes& Stream) {
    std::vector<TRecords> Parts(1);   // the drawing records first, then one part per chart
    int Depth = 0;
    size_t Pos = 0;
    bool InChart = false;
    while (Pos + 4 <= Stream.size()) {
        const uint16_t Id = GetWord(Stream.data(), static_cast<int64_t>(Pos));
        const uint16_t Size = GetWord(Stream.data(), static_cast<int64_t>(Pos) + 2);
        if (Pos + 4 + Size > Stream.size()) break;
        const Bytes Data(Stream.begin() + Pos + 4, Stream.begin() + Pos + 4 + Size);
        if (Id == 0x0809) {
            ++Depth;
            if (!InChart && Size >= 4 && GetWord(Data.data(), 2) == 0x20) {
                InChart = true;
                Depth = 1;
                Parts.emplace_back();
            }
        }
        if (InChart && Id != 0x1060) Parts.back().emplace_back(Id, Data);
        if (!InChart && (Id == 0x00EC || Id == 0x005D || Id == 0x01B6)) Parts[0].emplace_back(Id, Data);
        if (Id == 0x000A && InChart && --Depth == 0) InChart = false;
        Pos += 4 + Size;
    }
    return Parts;
}

TEST(ChartFileTest, ChartsAndSolverRulesAreWrittenBackByteForByte) {
    for (const char* Name : {"charts.xls", "chart_sheet.xls", "solver_rules.xls"}) {
        SCOPED_TRACE(Name);
        const Bytes Original = Fixture(Name);
        auto Xls = OpenBytes(Original);
        const auto Before = ChartAndDrawingRecords(WorkbookStream(Original));
        ASSERT_EQ(Before.size(), 2u);   // one chart
        EXPECT_EQ(ChartAndDrawingRecords(WorkbookStream(SaveBytes(*Xls))), Before);
    }
}

// The rows (0-based) of the 3-D area in column B a chart's series values refer to.
std::vector<int> ValueRows(const TVeskChart& Chart) {
    for (int I = 0; I < Chart.ChartRecords().AICache().Count(); ++I) {
        const TChartAIRecord& AI = *Chart.ChartRecords().AICache().Items(I);
        if (AI.FLen == 11 && (AI.ReadByte(8) & 0x1F) == 0x1B && (AI.ReadWord(15) & 0xFF) == 1)
            return {AI.ReadWord(11), AI.ReadWord(13)};
    }
    return {};
}

// Two empty rows inserted above Jan on Data, then the first of them deleted again; the chart
// sheet's zoom set (the access class sets it on worksheets only, the sheet object on any).
void EditChartSheetWorkbook(TXLSFile& Xls) {
    Xls.SetActiveSheet(1);
    Xls.InsertAndCopyRows(20, 20, 2, 2, false);
    Xls.DeleteRows(2, 1);
    Xls.GetTWorkbook()->Sheets()[1]->SetSheetZoom(150);
}

TEST(ChartFileTest, AChartSheetsSeriesFollowRowsOfTheirSheet) {
    auto Xls = OpenBytes(Fixture("chart_sheet.xls"));
    TWorkbook& Book = *Xls->GetTWorkbook();
    ASSERT_EQ(Book.Sheets().Count(), 2);
    EXPECT_TRUE(Book.IsWorksheet(0));
    auto* Chart = dynamic_cast<TVeskChart*>(Book.Sheets()[1]);
    ASSERT_NE(Chart, nullptr);
    // The links of the series (name, values, categories, sizes) and of the title.
    EXPECT_EQ(Chart->ChartRecords().AICache().Count(), 5);
    EXPECT_EQ(ValueRows(*Chart), (std::vector<int>{1, 3}));
    Xls->SetActiveSheet(1);
    Xls->InsertAndCopyRows(20, 20, 2, 2, false);
    EXPECT_EQ(ValueRows(*Chart), (std::vector<int>{3, 5}));
    Xls->DeleteRows(2, 1);
    Chart->SetSheetZoom(150);
    auto Again = OpenBytes(SaveBytes(*Xls));
    auto* Reread = dynamic_cast<TVeskChart*>(Again->GetTWorkbook()->Sheets()[1]);
    ASSERT_NE(Reread, nullptr);
    EXPECT_EQ(ValueRows(*Reread), (std::vector<int>{2, 4}));
    Again->SetActiveSheet(2);
    EXPECT_EQ(Again->GetSheetZoom(), 150);
}

// The rows of the values area (a 3-D area in column B) of the first chart of a workbook stream.
std::vector<int> StreamValueRows(const Bytes& Stream) {
    const auto Parts = ChartAndDrawingRecords(Stream);
    for (size_t P = 1; P < Parts.size(); ++P)
        for (const auto& [Id, Data] : Parts[P])
            if (Id == 0x1051 && Data.size() == 19 && (Data[8] & 0x1F) == 0x1B && Data[15] == 1)
                return {GetWord(Data.data(), 11), GetWord(Data.data(), 13)};
    return {};
}

// Two rows inserted above Jan on Data, whose drawing holds the chart and the connected boxes (the
// workbook model's edit: the access class still refuses row edits on such sheets).
void InsertRowsUnderTheEmbeddedChart(TXLSFile& Xls) {
    Xls.GetTWorkbook()->InsertAndCopyRowsAndCols(0, 19, 19, 1, 2, 0, 0, 0, 0, false);
}

TEST(ChartFileTest, AnEmbeddedChartsSeriesFollowRowsInsertedOnItsSheet) {
    auto Xls = OpenBytes(Fixture("solver_rules.xls"));
    EXPECT_EQ(StreamValueRows(WorkbookStream(SaveBytes(*Xls))), (std::vector<int>{1, 3}));
    InsertRowsUnderTheEmbeddedChart(*Xls);
    const Bytes Saved = SaveBytes(*Xls);
    EXPECT_EQ(StreamValueRows(WorkbookStream(Saved)), (std::vector<int>{3, 5}));
    // The drawing with its rules reads back.
    auto Again = OpenBytes(Saved);
    EXPECT_EQ(StreamValueRows(WorkbookStream(SaveBytes(*Again))), (std::vector<int>{3, 5}));
}

TEST(ChartFileTest, AChartEmbeddedInAnotherSheetFollowsRowsOfItsDataAndStaysInPlace) {
    auto Xls = OpenBytes(Fixture("chart_elsewhere.xls"));
    const auto Before = ChartAndDrawingRecords(WorkbookStream(SaveBytes(*Xls)));
    EXPECT_EQ(StreamValueRows(WorkbookStream(SaveBytes(*Xls))), (std::vector<int>{1, 3}));
    Xls->SetActiveSheet(1);
    Xls->InsertAndCopyRows(20, 20, 2, 2, false);
    Xls->DeleteRows(2, 1);
    const Bytes Saved = WorkbookStream(SaveBytes(*Xls));
    EXPECT_EQ(StreamValueRows(Saved), (std::vector<int>{2, 4}));
    // The drawing records of both sheets, the chart's anchor on Report among them, are unchanged.
    EXPECT_EQ(ChartAndDrawingRecords(Saved)[0], Before[0]);
}

TEST(ChartFileTest, ACopiedSheetsEmbeddedChartAndConnectorBelongToTheCopy) {
    auto Xls = OpenBytes(Fixture("charts.xls"));
    Xls->InsertAndCopySheets(1, 2, 1);
    auto Again = OpenBytes(SaveBytes(*Xls));
    const auto Parts = ChartAndDrawingRecords(WorkbookStream(SaveBytes(*Again)));
    ASSERT_EQ(Parts.size(), 3u);   // the drawing records, two charts
    // Each chart's values refer to the sheet it stands on.
    TSheetInfo Info = Again->GetTWorkbook()->Globals().FormulaSheetInfo(0);
    for (int Chart = 0; Chart < 2; ++Chart) {
        int Sheet = -1;
        for (const auto& [Id, Data] : Parts[static_cast<size_t>(Chart) + 1])
            if (Id == 0x1051 && Data.size() == 19 && (Data[8] & 0x1F) == 0x1B && Data[15] == 1)
                Sheet = Info.GetSheet(GetWord(Data.data(), 9));
        EXPECT_EQ(Sheet, Chart);
    }
    // Both drawings keep a connector rule.
    int Rules = 0;
    const Bytes RuleHeader = {0x12, 0xF0, 0x18, 0x00, 0x00, 0x00};
    for (const auto& [Id, Data] : Parts[0]) {
        auto It = Data.begin();
        while ((It = std::search(It, Data.end(), RuleHeader.begin(), RuleHeader.end())) != Data.end()) {
            ++Rules;
            ++It;
        }
    }
    EXPECT_EQ(Rules, 2);
}

TEST(ChartFileTest, AChartSheetsPageSettingsAreItsOwnRecords) {
    auto Xls = OpenBytes(Fixture("chart_sheet.xls"));
    Xls->SetActiveSheet(1);
    const String DataHeader = Xls->GetPageHeader();
    Xls->SetActiveSheet(2);
    Xls->SetPageHeader(u"&CSales by month");
    Xls->SetPageFooter(u"&P of &N");
    TXlsMargins Margins = Xls->GetMargins();
    Margins.Left = 1.5;
    Xls->SetMargins(Margins);
    auto Again = OpenBytes(SaveBytes(*Xls));
    Again->SetActiveSheet(2);
    EXPECT_EQ(Again->GetPageHeader(), u"&CSales by month");
    EXPECT_EQ(Again->GetPageFooter(), u"&P of &N");
    EXPECT_DOUBLE_EQ(Again->GetMargins().Left, 1.5);
    Again->SetActiveSheet(1);
    EXPECT_EQ(Again->GetPageHeader(), DataHeader);
    // The chart itself is untouched.
    EXPECT_EQ(ValueRows(*dynamic_cast<TVeskChart*>(Again->GetTWorkbook()->Sheets()[1])), (std::vector<int>{1, 3}));
}

TEST(ChartFileTest, ACopiedChartSheetFollowsItsSheetOnItsOwn) {
    auto Xls = OpenBytes(Fixture("chart_sheet.xls"));
    Xls->InsertAndCopySheets(2, 3, 1);
    TWorkbook& Book = *Xls->GetTWorkbook();
    ASSERT_EQ(Book.Sheets().Count(), 3);
    auto* Chart = dynamic_cast<TVeskChart*>(Book.Sheets()[1]);
    auto* Copy = dynamic_cast<TVeskChart*>(Book.Sheets()[2]);
    ASSERT_NE(Copy, nullptr);
    ASSERT_NE(Copy, Chart);
    EXPECT_EQ(ValueRows(*Copy), (std::vector<int>{1, 3}));
    Xls->SetActiveSheet(1);
    Xls->InsertAndCopyRows(20, 20, 1, 1, false);
    EXPECT_EQ(ValueRows(*Chart), (std::vector<int>{2, 4}));
    EXPECT_EQ(ValueRows(*Copy), (std::vector<int>{2, 4}));
    auto Again = OpenBytes(SaveBytes(*Xls));
    ASSERT_EQ(Again->GetTWorkbook()->Sheets().Count(), 3);
    auto* Reread = dynamic_cast<TVeskChart*>(Again->GetTWorkbook()->Sheets()[2]);
    ASSERT_NE(Reread, nullptr);
    EXPECT_EQ(ValueRows(*Reread), (std::vector<int>{2, 4}));
}

// The stream positions of the records with Id.
std::vector<size_t> Positions(const Bytes& Stream, uint16_t Id) {
    std::vector<size_t> Result;
    for (size_t Pos = 0; Pos + 4 <= Stream.size(); Pos += 4 + GetWord(Stream.data(), static_cast<int64_t>(Pos) + 2))
        if (GetWord(Stream.data(), static_cast<int64_t>(Pos)) == Id) Result.push_back(Pos);
    return Result;
}

void PutWord(Bytes& B, size_t Pos, uint32_t Value) { SetWord(B.data(), static_cast<int64_t>(Pos), Value); }
void AddToCardinal(Bytes& B, size_t Pos, int Delta) { IncCardinal(B.data(), static_cast<int64_t>(Pos), Delta); }

TEST(ChartFileTest, DamagedChartAndRuleRecordsAreRefused) {
    const Bytes ChartStream = WorkbookStream(Fixture("chart_sheet.xls"));
    // A series formula longer than its record.
    Bytes LongFormula = ChartStream;
    PutWord(LongFormula, Positions(LongFormula, 0x1051).at(1) + 4 + 6, 200);
    // A block that is never closed: the chart's last END made another record.
    Bytes Unclosed = ChartStream;
    PutWord(Unclosed, Positions(Unclosed, 0x1034).back(), 0x1035);
    // An arc rule four bytes short of its shape id, the containers and the carrier record around
    // it four bytes shorter too.
    Bytes ShortRule = WorkbookStream(Fixture("solver_rules.xls"));
    const Bytes ArcHeader = {0x00, 0x00, 0x14, 0xF0, 0x08, 0x00, 0x00, 0x00};
    const auto ArcAt = std::search(ShortRule.begin(), ShortRule.end(), ArcHeader.begin(), ArcHeader.end());
    const size_t Arc = static_cast<size_t>(ArcAt - ShortRule.begin());
    ASSERT_LT(Arc, ShortRule.size());
    const std::vector<size_t> Drawings = Positions(ShortRule, 0x00EC);
    const size_t Carrier = *std::prev(std::upper_bound(Drawings.begin(), Drawings.end(), Arc));
    ShortRule[Arc + 4] = 4;
    ShortRule.erase(ShortRule.begin() + static_cast<std::ptrdiff_t>(Arc + 8 + 4),
                    ShortRule.begin() + static_cast<std::ptrdiff_t>(Arc + 8 + 8));
    PutWord(ShortRule, Carrier + 2, GetWord(ShortRule.data(), static_cast<int64_t>(Carrier) + 2) - 4u);
    AddToCardinal(ShortRule, Carrier + 4 + 4, -4);         // the solver container
    AddToCardinal(ShortRule, Drawings.front() + 4 + 4, -4);   // the drawing container

    struct TCase {
        const char* Name;
        const Bytes& Stream;
        std::string Message;
    };
    const TCase Cases[] = {
        {"series formula beyond its record", LongFormula, xlstest::Msg(ErrRecordIdInvalid, {0x1051})},
        {"block never closed", Unclosed, xlstest::Msg(ErrExcelRecordsInvalid)},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(xlstest::MessageOf([&] { OpenBytes(xlstest::BuildCompoundFile(C.Stream)); }), C.Message);
    }
    // A sheet drawing whose rule cannot be read leaves the workbook readable: the drawing is kept
    // as it was read and written back unchanged.
    auto Xls = OpenBytes(xlstest::BuildCompoundFile(ShortRule));
    EXPECT_EQ(ChartAndDrawingRecords(WorkbookStream(SaveBytes(*Xls))), ChartAndDrawingRecords(ShortRule));
}

// ---------------------------------------------------------------------------------------------
// LibreOffice
// ---------------------------------------------------------------------------------------------
// The value of attribute Name of every element Element of a flat document that has one.
std::vector<std::string> Values(const std::string& Xml, const std::string& Element, const std::string& Name) {
    std::vector<std::string> Result;
    for (const std::string& Tag : StartTags(Xml, Element))
        if (std::string V = Attribute(Tag, Name); !V.empty()) Result.push_back(V);
    return Result;
}

std::vector<std::string> SeriesRanges(const std::string& Xml) {
    return Values(Xml, "chart:series", "chart:values-cell-range-address");
}

std::vector<std::string> TableNames(const std::string& Xml) { return Values(Xml, "table:table", "table:name"); }

// Connectors joining two shapes.
size_t JoiningConnectors(const std::string& Xml) {
    const std::vector<std::string> Tags = StartTags(Xml, "draw:connector");
    return static_cast<size_t>(std::count_if(Tags.begin(), Tags.end(), [](const std::string& Tag) {
        return !Attribute(Tag, "draw:start-shape").empty() && !Attribute(Tag, "draw:end-shape").empty();
    }));
}

TEST(ChartFileTest, LibreOfficeOpensTheSavedFilesWithTheirCharts) {
    if (!HasLibreOffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const std::filesystem::path Folder = TempFolder("xlsadapter_charts");
    // Each fixture opened, edited and saved under a name of its own.
    struct TSaved {
        const char* Fixture;
        const char* Saved;
        std::function<void(TXLSFile&)> Edit;
    };
    const TSaved Files[] = {
        {"charts.xls", "charts.xls", [](TXLSFile&) {}},
        {"solver_rules.xls", "solver_rules.xls", [](TXLSFile&) {}},
        {"solver_rules.xls", "embedded_moved.xls", [](TXLSFile& X) { InsertRowsUnderTheEmbeddedChart(X); }},
        {"charts.xls", "sheet_copied.xls", [](TXLSFile& X) { X.InsertAndCopySheets(1, 2, 1); }},
        {"chart_elsewhere.xls", "elsewhere_moved.xls",
         [](TXLSFile& X) {
             X.SetActiveSheet(1);
             X.InsertAndCopyRows(20, 20, 2, 2, false);
             X.DeleteRows(2, 1);
         }},
        {"chart_sheet.xls", "chart_sheet.xls", [](TXLSFile& X) { EditChartSheetWorkbook(X); }},
        {"chart_sheet.xls", "chart_copied.xls", [](TXLSFile& X) { X.InsertAndCopySheets(2, 3, 1); }},
    };
    std::vector<std::string> SavedNames;
    for (const TSaved& F : Files) {
        auto Xls = OpenBytes(Fixture(F.Fixture));
        F.Edit(*Xls);
        WriteFile(Folder / F.Saved, SaveBytes(*Xls));
        SavedNames.push_back(F.Saved);
    }
    ASSERT_TRUE(Convert(Folder, SavedNames, "fods"));

    for (const char* Name : {"charts", "solver_rules"}) {
        SCOPED_TRACE(Name);
        const std::string Flat = ReadText(Folder / (std::string(Name) + ".fods"));
        EXPECT_EQ(SeriesRanges(Flat), std::vector<std::string>{"Data.B2:Data.B4"});
        EXPECT_EQ(JoiningConnectors(Flat), 1u);   // still joining the two boxes
    }
    const std::string Moved = ReadText(Folder / "embedded_moved.fods");
    EXPECT_EQ(SeriesRanges(Moved), std::vector<std::string>{"Data.B4:Data.B6"});
    EXPECT_EQ(Values(Moved, "chart:categories", "table:cell-range-address"), std::vector<std::string>{"Data.A4:Data.A6"});
    EXPECT_EQ(JoiningConnectors(Moved), 1u);
    const std::string Elsewhere = ReadText(Folder / "elsewhere_moved.fods");
    EXPECT_EQ(SeriesRanges(Elsewhere), std::vector<std::string>{"Data.B3:Data.B5"});
    // The copy of Data shows its own cells, its boxes joined like the original's.
    const std::string SheetCopied = ReadText(Folder / "sheet_copied.fods");
    const std::vector<std::string> Names = TableNames(SheetCopied);
    ASSERT_EQ(Names.size(), 4u);   // Data, its chart's table, the copy, its chart's table
    const std::string CopyRange = Names[2] + ".B2:" + Names[2] + ".B4";
    EXPECT_EQ(SeriesRanges(SheetCopied), (std::vector<std::string>{"Data.B2:Data.B4", CopyRange}));
    EXPECT_EQ(JoiningConnectors(SheetCopied), 2u);
    const std::string Sheet = ReadText(Folder / "chart_sheet.fods");
    const std::vector<std::string> SheetNames = TableNames(Sheet);
    EXPECT_EQ(std::count(SheetNames.begin(), SheetNames.end(), "Chart1"), 1);
    EXPECT_EQ(SeriesRanges(Sheet), std::vector<std::string>{"Data.B3:Data.B5"});
    const std::string Copied = ReadText(Folder / "chart_copied.fods");
    // Three sheets, each chart sheet with the chart's own table of cached values.
    EXPECT_EQ(TableNames(Copied).size(), 5u);
    EXPECT_EQ(SeriesRanges(Copied), (std::vector<std::string>{"Data.B2:Data.B4", "Data.B2:Data.B4"}));
    std::filesystem::remove_all(Folder);
}

// ---------------------------------------------------------------------------------------------
// Corpus
// ---------------------------------------------------------------------------------------------
TEST(ChartFileTest, CorpusWorkbooksWithChartsKeepTheirChartRecords) {
    SKIP_WITHOUT_CORPUS();
    for (const char* Name : {"SheetJS/BlankSheetTypes.xls", "SheetJS/pivot_table_test.xls",
                             "python-excel/tests_samples_Formate.xls"}) {
        const std::filesystem::path File = std::filesystem::path(CorpusFolder) / Name;
        SCOPED_TRACE(Name);
        ASSERT_TRUE(std::filesystem::exists(File));
        const Bytes Original = ReadBytes(File);
        auto Xls = OpenBytes(Original);
        const auto Before = ChartAndDrawingRecords(WorkbookStream(Original));
        ASSERT_GT(Before.size(), 1u);
        EXPECT_EQ(ChartAndDrawingRecords(WorkbookStream(SaveBytes(*Xls))), Before);
    }
}

}  // namespace
