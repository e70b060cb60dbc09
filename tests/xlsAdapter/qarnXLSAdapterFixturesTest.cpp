// Workbooks written by two spreadsheet programs (LibreOffice Calc and Python's xlwt, made by
// data/make_fixtures.py) open through TXLSFile, and every cell shows the text LibreOffice shows.
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include "XlsWorkbookTestSupport.h"
#include "xlsAdapter/qarnUVeskNumberFormat.h"

namespace {

using namespace xlsbooktest;
using TCellKey = std::tuple<int, int, int>;   // sheet, row, column

std::string Unescaped(const std::string& S) {
    std::string R;
    for (size_t I = 0; I < S.size(); ++I) {
        if (S[I] == '\\' && I + 1 < S.size()) {
            const char N = S[++I];
            R += N == 't' ? '\t' : N == 'n' ? '\n' : N;
        } else {
            R += S[I];
        }
    }
    return R;
}

std::map<TCellKey, std::string> ReadShown(const std::filesystem::path& File) {
    std::map<TCellKey, std::string> Result;
    std::ifstream In(File);
    std::string Line;
    while (std::getline(In, Line)) {
        std::istringstream Fields(Line);
        std::string Sheet, Row, Col, Text;
        std::getline(Fields, Sheet, '\t');
        std::getline(Fields, Row, '\t');
        std::getline(Fields, Col, '\t');
        std::getline(Fields, Text);
        if (Sheet.empty()) continue;
        Result[{std::stoi(Sheet), std::stoi(Row), std::stoi(Col)}] = Unescaped(Text);
    }
    return Result;
}

// The engine's shown text of every non-empty cell. LibreOffice shows the Boolean cells of these
// files as 1 and 0 (their number format is General); the engine shows TRUE and FALSE, so they
// are compared as 1 and 0. A formula whose writer cached no result (xlwt caches none) has no
// value to show before a program calculates it; those cells are listed in NoCachedResult.
std::vector<TCellKey> NoCachedResult;
std::map<TCellKey, std::string> EngineShown(TXLSFile& Xls) {
    std::map<TCellKey, std::string> Result;
    for (int S = 1; S <= Xls.SheetCount(); ++S) {
        Xls.SetActiveSheet(S);
        for (int R = 1; R <= Xls.MaxRow(); ++R)
            for (int I = 1; I <= Xls.ColIndexCount(R); ++I) {
                const int C = Xls.ColByIndex(R, I);
                const TXlsCellValue V = Xls.GetCellValueX(R, C);
                if (V.Value.IsEmpty()) {
                    if (V.IsFormula) NoCachedResult.push_back({S, R, C});
                    continue;
                }
                if (V.Value.VType() == varBoolean) {
                    Result[{S, R, C}] = V.Value.AsBoolean() ? "1" : "0";
                    continue;
                }
                int32_t Color = 0;
                Result[{S, R, C}] = StringToUtf8(
                    FormatCellValue(V.Value, Xls.GetFormatList(V.XF).Format, Xls.GetOptions1904Dates(), Color));
            }
    }
    return Result;
}

class FixtureTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FixtureTest, CellsShowWhatLibreOfficeShows) {
    TEnglishLocale Locale;
    const std::filesystem::path Xls = DataFolder() / (std::string(GetParam()) + ".xls");
    const auto Expected = ReadShown(DataFolder() / (std::string(GetParam()) + ".shown.tsv"));
    ASSERT_FALSE(Expected.empty());
    auto File = OpenFile(Xls);
    NoCachedResult.clear();
    const auto Actual = EngineShown(*File);
    for (const auto& [Key, Text] : Expected) {
        if (std::find(NoCachedResult.begin(), NoCachedResult.end(), Key) != NoCachedResult.end()) continue;
        const auto It = Actual.find(Key);
        ASSERT_NE(It, Actual.end()) << "missing cell " << std::get<0>(Key) << "," << std::get<1>(Key) << ","
                                    << std::get<2>(Key);
        EXPECT_EQ(It->second, Text) << "cell " << std::get<0>(Key) << "," << std::get<1>(Key) << "," << std::get<2>(Key);
    }
    EXPECT_EQ(Actual.size() + NoCachedResult.size(), Expected.size());
    EXPECT_LE(NoCachedResult.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Programs, FixtureTest, ::testing::Values("lo_values", "xlwt_values"));

TEST(FixtureTest, SheetNamesKindsAndMergedRanges) {
    auto Lo = OpenFile(DataFolder() / "lo_values.xls");
    ASSERT_EQ(Lo->SheetCount(), 3);
    const char16_t* Names[] = {u"Numbers", u"Dates & Times", u"Text and Formulas"};
    for (int S = 1; S <= 3; ++S) {
        Lo->SetActiveSheet(S);
        EXPECT_EQ(Lo->GetActiveSheetName(), Names[S - 1]);
    }
    EXPECT_EQ(Lo->GetCellValueX(9, 1).IsFormula, true);
    EXPECT_EQ(Lo->GetCellValue(9, 1).AsDouble(), 3);
    EXPECT_EQ(Lo->GetCellValue(10, 1).AsString(), u"Hello world");
    EXPECT_EQ(Lo->GetCellValue(11, 1).AsString(), u"#DIV/0!");
    ASSERT_EQ(Lo->CellMergedListCount(), 1);
    const TXlsCellRange M = Lo->GetCellMergedList(0);
    EXPECT_EQ((std::tuple{M.Left, M.Top, M.Right, M.Bottom}), (std::tuple{1, 15, 3, 16}));
    const TXlsCellRange B = Lo->GetCellMergedBounds(16, 2);
    EXPECT_EQ((std::tuple{B.Left, B.Top, B.Right, B.Bottom}), (std::tuple{1, 15, 3, 16}));

    auto Xlwt = OpenFile(DataFolder() / "xlwt_values.xls");
    ASSERT_EQ(Xlwt->SheetCount(), 2);
    Xlwt->SetActiveSheet(2);
    EXPECT_EQ(Xlwt->GetActiveSheetName(), u"Second sheet");
    EXPECT_EQ(Xlwt->MaxRow(), 40);
    EXPECT_EQ(Xlwt->MaxCol(), 2);
    Xlwt->SetActiveSheet(1);
    EXPECT_EQ(Xlwt->GetCellValue(5, 1).VType(), varBoolean);
    EXPECT_EQ(Xlwt->CellMergedListCount(), 1);
}

}  // namespace
