// View and print settings of workbooks made by other programs (tests/xlsAdapter/data, written by
// make_view_fixtures.py): read with the values their makers set, kept through saving, and read
// by LibreOffice from the files the engine saves (LibreOffice opens them and saves them again,
// and the engine reads what it wrote; skipped when LibreOffice is not installed).
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include "LibreOfficeSupport.h"
#include "SheetViewTestSupport.h"
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUXlsSheet.h"

namespace {

using namespace xlsbooktest;
using namespace viewtest;

std::string Frozen(TXLSFile& X) {
    int R = 0, C = 0;
    X.GetFrozenPanes(R, C);
    return std::to_string(R) + "," + std::to_string(C);
}

std::string Split(TXLSFile& X) {
    int H = 0, V = 0;
    X.GetSplitWindow(H, V);
    return std::to_string(H) + "," + std::to_string(V);
}

std::string Margins(TXLSFile& X) {
    const TXlsMargins M = X.GetMargins();
    return Num(M.Left) + " " + Num(M.Top) + " " + Num(M.Right) + " " + Num(M.Bottom);
}

std::string Levels(TXLSFile& X, bool Rows, int Count) {
    std::string S;
    for (int I = 1; I <= Count; ++I) S += std::to_string(Rows ? X.GetRowOutlineLevel(I) : X.GetColOutlineLevel(I));
    return S;
}

std::vector<int> FilterRange(TXLSFile& X) {
    const TXlsCellRange R = X.GetAutoFilterRange();
    return {R.Left, R.Top, R.Right, R.Bottom};
}

// The page setup and view of the xlwt workbook's first sheet, as the script set them.
void CheckXlwtSetup(TXLSFile& X) {
    X.SetActiveSheet(1);
    EXPECT_EQ(Frozen(X), "3,2");
    EXPECT_EQ(Split(X), "0,0");
    EXPECT_EQ(X.GetSheetZoom(), 120);
    EXPECT_EQ(StringToUtf8(X.GetPageHeader()), "&CCatalogue");
    EXPECT_EQ(StringToUtf8(X.GetPageFooter()), "&RPage &P");
    EXPECT_EQ(Margins(X), "0.5 0.7 0.6 0.8");
    EXPECT_EQ(Num(X.GetMargins().Header) + " " + Num(X.GetMargins().Footer), "0.3 0.35");
    EXPECT_EQ(X.GetPrintScale(), 85);
    EXPECT_TRUE(X.GetPrintToFit());
    EXPECT_EQ(X.GetPrintNumberOfHorizontalPages(), 2);
    EXPECT_EQ(X.GetPrintNumberOfVerticalPages(), 3);
    EXPECT_EQ(X.GetPrintPaperSize(), 9);
    EXPECT_EQ(X.GetPrintCopies(), 2);
    EXPECT_EQ(X.GetPrintOptions() & 0x02, 0);   // landscape
    EXPECT_TRUE(X.GetPrintGridLines());
    EXPECT_TRUE(X.GetPrintHCentered());
    EXPECT_FALSE(X.GetPrintVCentered());
    EXPECT_EQ(X.GetPrintXResolution(), 300);
    EXPECT_EQ(X.GetPrintYResolution(), 600);
    EXPECT_FALSE(X.GetShowGridLines());
    EXPECT_FALSE(X.GetShowGridHeaders());
    EXPECT_EQ(Levels(X, true, 5), "01210");
    EXPECT_EQ(Levels(X, false, 4), "0110");
    EXPECT_FALSE(X.GetOutlineSummaryRowsBelowDetail());
    EXPECT_FALSE(X.GetOptionsR1C1());
    X.SetActiveSheet(2);
    EXPECT_EQ(Split(X), "1500,900");
    EXPECT_EQ(Frozen(X), "1,1");
    EXPECT_EQ(X.GetSheetZoom(), 75);
    EXPECT_TRUE(X.GetTWorkbook()->WorkSheets(1).IsR1C1());
}

void CheckLoFiltered(TXLSFile& X) {
    X.SetActiveSheet(1);
    EXPECT_TRUE(X.HasAutoFilter());
    EXPECT_EQ(FilterRange(X), (std::vector<int>{1, 1, 3, 5}));
    EXPECT_TRUE(X.HasAutoFilter(5, 3));
    EXPECT_FALSE(X.HasAutoFilter(6, 1));
    // LibreOffice writes the margins in whole twips and adds the header and footer heights to
    // the top and bottom margins.
    const TXlsMargins M = X.GetMargins();
    EXPECT_NEAR(M.Left, 1 / 2.54, 0.001);
    EXPECT_NEAR(M.Right, 1.2 / 2.54, 0.001);
    EXPECT_GT(M.Top, 1.5 / 2.54);
    EXPECT_GT(M.Bottom, 1.6 / 2.54);
    EXPECT_EQ(X.GetPrintScale(), 80);
    EXPECT_TRUE(X.GetPrintHCentered());
    EXPECT_EQ(StringToUtf8(X.GetPageHeader()), "&CCatalogue");
    EXPECT_EQ(StringToUtf8(X.GetPageFooter()), "&CPage 1");
    X.SetActiveSheet(2);
    EXPECT_FALSE(X.HasAutoFilter());
    EXPECT_EQ(FilterRange(X), (std::vector<int>{0, 0, 0, 0}));
}

TEST(ViewFixturesTest, XlwtWorkbookReadsAndRoundTrips) {
    auto X = OpenFile(DataFolder() / "view_xlwt.xls");
    CheckXlwtSetup(*X);
    auto Back = OpenBytes(SaveBytes(*X));
    CheckXlwtSetup(*Back);
}

TEST(ViewFixturesTest, LibreOfficeWorkbookReadsAndRoundTrips) {
    auto X = OpenFile(DataFolder() / "view_lo.xls");
    CheckLoFiltered(*X);
    const std::vector<uint8_t> Saved = SaveBytes(*X);
    auto Back = OpenBytes(Saved);
    CheckLoFiltered(*Back);
    // The filter's records and drop-down objects are written back as read.
    const auto FilterRecords = [](const std::vector<TRawRecord>& Sheet) {
        std::vector<TRawRecord> Result;
        for (const TRawRecord& R : Sheet)
            if (R.Id == 0x009B || R.Id == 0x009D || R.Id == 0x009E || R.Id == 0x005D) Result.push_back(R);
        return Result;
    };
    const std::vector<TRawRecord> Read = FilterRecords(Substreams(ReadBytes(DataFolder() / "view_lo.xls"))[1]);
    EXPECT_EQ(Read.size(), 6u);   // filter mode, drop-down count, one condition, three buttons
    EXPECT_EQ(FilterRecords(Substreams(Saved)[1]), Read);
}

// A filter condition counts its column from the filter's first column: it follows a filter that
// moves and goes when its column leaves the filter.
TEST(ViewFixturesTest, FilterConditionsFollowTheirColumn) {
    auto X = OpenFile(DataFolder() / "view_lo.xls");
    X->SetAutoFilter(1, 2, 3);
    const std::vector<TRawRecord> Moved = Substreams(SaveBytes(*X))[1];
    ASSERT_TRUE(Has(Moved, 0x009E));
    EXPECT_EQ(WordAt(DataOf(Moved, 0x009E), 0), 1);   // still the third column
    EXPECT_TRUE(Has(Moved, 0x009B));
    EXPECT_EQ(DataOf(Moved, 0x009D), (std::vector<uint8_t>{2, 0}));
    X->SetAutoFilter(1, 1, 2);
    const std::vector<TRawRecord> Left = Substreams(SaveBytes(*X))[1];
    EXPECT_FALSE(Has(Left, 0x009E));
    EXPECT_FALSE(Has(Left, 0x009B));
    EXPECT_EQ(FilterRange(*OpenBytes(SaveBytes(*X))), (std::vector<int>{1, 1, 2, 1}));
}

// Changing the settings of a workbook another program wrote.
TEST(ViewFixturesTest, ChangingSettingsOfAnotherProgramsWorkbook) {
    auto X = OpenFile(DataFolder() / "view_lo.xls");
    X->SetActiveSheet(1);
    X->SetAutoFilter(1, 1, 2);
    X->FreezePanes(2, 1);
    X->SetPrintScale(60);
    X->SetActiveSheet(2);
    X->SetAutoFilter(1, 1, 2);
    auto Back = OpenBytes(SaveBytes(*X));
    Back->SetActiveSheet(1);
    EXPECT_EQ(FilterRange(*Back), (std::vector<int>{1, 1, 2, 1}));
    EXPECT_EQ(Frozen(*Back), "2,1");
    EXPECT_EQ(Back->GetPrintScale(), 60);
    Back->SetActiveSheet(2);
    EXPECT_EQ(FilterRange(*Back), (std::vector<int>{1, 1, 2, 1}));
    EXPECT_EQ(Back->GetExcelNameCount(), 2);
}

// LibreOffice opens the files the engine saves and keeps their settings when it saves them again.
TEST(ViewFixturesTest, LibreOfficeReadsTheSavedSettings) {
    if (!lotest::HasLibreOffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const std::filesystem::path Folder = lotest::TempFolder("xlsadapter_view_lo");
    std::filesystem::create_directories(Folder / "out");

    auto New = std::make_unique<TXLSFile>(nullptr);
    New->Connect();
    New->NewFile(1);
    for (int R = 1; R <= 5; ++R)
        for (int C = 1; C <= 3; ++C) New->SetCellValue(R, C, Variant(R * 10 + C));
    New->FreezePanes(2, 2);
    New->SetSheetZoom(130);
    New->SetMargins(TXlsMargins{0.5, 0.75, 0.6, 0.9, 0.2, 0.25});
    New->SetPrintScale(70);
    New->SetPrintPaperSize(8);
    New->SetPageHeader(u"&LLeft text");
    New->SetPageFooter(u"&RPage &P");
    New->SetShowGridLines(false);
    New->SetPrintGridLines(true);
    New->SetRowOutlineLevel(2, 4, 1);
    New->SetColOutlineLevel(2, 2, 1);
    New->SetAutoFilter(1, 1, 3);
    TXlsNamedRange PrintArea{String(1, char16_t(6)), u"=$A$1:$C$4", 0, 1};
    New->AddRange(PrintArea);
    lotest::WriteFile(Folder / "settings.xls", SaveBytes(*New));
    auto Xlwt = OpenFile(DataFolder() / "view_xlwt.xls");
    lotest::WriteFile(Folder / "xlwt.xls", SaveBytes(*Xlwt));

    ASSERT_TRUE(lotest::Convert(Folder, {"settings.xls", "xlwt.xls"}, "xls:MS Excel 97", "out"));

    auto Lo = OpenFile(Folder / "out" / "settings.xls");
    EXPECT_EQ(Frozen(*Lo), "2,2");
    EXPECT_EQ(Lo->GetSheetZoom(), 130);
    EXPECT_EQ(Margins(*Lo), "0.5 0.75 0.6 0.9");
    EXPECT_EQ(Lo->GetPrintScale(), 70);
    EXPECT_EQ(Lo->GetPrintPaperSize(), 8);
    EXPECT_EQ(StringToUtf8(Lo->GetPageHeader()), "&LLeft text");
    EXPECT_EQ(StringToUtf8(Lo->GetPageFooter()), "&RPage &P");
    EXPECT_FALSE(Lo->GetShowGridLines());
    EXPECT_TRUE(Lo->GetPrintGridLines());
    EXPECT_EQ(Levels(*Lo, true, 5), "01110");
    EXPECT_EQ(Levels(*Lo, false, 3), "010");
    EXPECT_TRUE(Lo->HasAutoFilter());
    EXPECT_EQ(FilterRange(*Lo)[0], 1);
    EXPECT_EQ(FilterRange(*Lo)[1], 1);
    EXPECT_EQ(FilterRange(*Lo)[2], 3);
    EXPECT_EQ(Lo->GetCellValue(5, 3).AsInteger(), 53);
    int PrintAreas = 0;
    for (int I = 1; I <= Lo->GetExcelNameCount(); ++I) {
        if (Lo->GetRangeName(I) != String(1, char16_t(6))) continue;
        ++PrintAreas;
        EXPECT_EQ((std::vector<int>{Lo->GetRangeR1(I), Lo->GetRangeC1(I), Lo->GetRangeR2(I), Lo->GetRangeC2(I)}),
                  (std::vector<int>{1, 1, 4, 3}));
    }
    EXPECT_EQ(PrintAreas, 1);

    // The xlwt workbook as the engine wrote it: LibreOffice keeps what it knows of it.
    auto LoXlwt = OpenFile(Folder / "out" / "xlwt.xls");
    LoXlwt->SetActiveSheet(1);
    EXPECT_EQ(Frozen(*LoXlwt), "3,2");
    EXPECT_EQ(LoXlwt->GetSheetZoom(), 120);
    EXPECT_EQ(Margins(*LoXlwt), "0.5 0.7 0.6 0.8");
    EXPECT_EQ(LoXlwt->GetPrintNumberOfHorizontalPages(), 2);
    EXPECT_EQ(LoXlwt->GetPrintNumberOfVerticalPages(), 3);
    EXPECT_EQ(Levels(*LoXlwt, true, 5), "01210");
    LoXlwt->SetActiveSheet(2);
    EXPECT_EQ(Split(*LoXlwt), "1500,900");
    std::filesystem::remove_all(Folder);
}

}  // namespace
