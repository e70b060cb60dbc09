// Formula texts of a workbook LibreOffice wrote (data/formula_texts.xls, made from the hand-made
// data/formula_texts.fods by data/make_formula_texts.py): one formula of every kind, read as
// LibreOffice shows them (data/formula_texts.expected.tsv, its own texts, compared after the
// notation differences of NormaliseLibreOfficeFormula are taken out). When LibreOffice is
// installed, the table is also checked to be what it shows now.
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>
#include "tests/xlsAdapter/LibreOfficeFormulaTexts.h"
#include "tests/xlsAdapter/XlsWorkbookTestSupport.h"

using namespace loformula;
using namespace xlsbooktest;

namespace {

std::map<TCellKey, TLoFormula> ExpectedTable() {
    std::map<TCellKey, TLoFormula> R;
    std::ifstream In(DataFolder() / "formula_texts.expected.tsv");
    for (std::string Line; std::getline(In, Line);) {
        std::vector<std::string> F;
        for (size_t P = 0;; ) {
            const size_t Tab = Line.find('\t', P);
            F.push_back(Line.substr(P, Tab == std::string::npos ? std::string::npos : Tab - P));
            if (Tab == std::string::npos) break;
            P = Tab + 1;
        }
        if (F.size() != 4) continue;
        int Row = 0, Col = 0;
        for (char C : F[1]) {
            if (C >= 'A' && C <= 'Z') Col = Col * 26 + (C - 'A' + 1);
            else Row = Row * 10 + (C - '0');
        }
        TLoFormula L;
        L.Text = F[3];
        L.IsArray = F[2] == "array";
        R[{F[0], Row, Col}] = L;
    }
    return R;
}

}  // namespace

TEST(FormulaFixtureText, EveryKindReadsAsLibreOfficeShowsIt) {
    TEnglishLocale Locale;
    const auto Expected = ExpectedTable();
    ASSERT_GE(Expected.size(), 30u);
    auto Xls = OpenFile(DataFolder() / "formula_texts.xls");
    const TEngineBook Engine = EngineFormulas(*Xls);
    // Where LibreOffice shows the file's formula differently, the engine's text as the file has it.
    const std::map<std::string, std::string> LibreOfficeDiffers = {
        {"Calc!B12", "=IF(A1,,2)"},   // the file keeps the missing argument; LibreOffice writes 0 for it
    };
    int Compared = 0;
    for (const auto& [Key, L] : Expected) {
        const auto It = Engine.Formulas.find(Key);
        const std::string Where = std::get<0>(Key) + "!" + CellName(std::get<1>(Key), std::get<2>(Key));
        ASSERT_NE(It, Engine.Formulas.end()) << Where;
        const auto Differs = LibreOfficeDiffers.find(Where);
        if (Differs != LibreOfficeDiffers.end()) EXPECT_EQ(It->second, Differs->second) << Where;
        else EXPECT_EQ(NormaliseEngineFormula(It->second), NormaliseLibreOfficeFormula(L)) << Where << ": " << It->second;
        ++Compared;
    }
    // The array's second cell reads as its anchor; no other cell holds a formula.
    EXPECT_EQ(Engine.Formulas.size(), Expected.size() + 1);
    EXPECT_EQ(Engine.Formulas.at({"Calc", Expected.size() + 1, 2}), Engine.Formulas.at({"Calc", Expected.size(), 2}));
    EXPECT_EQ(Compared, static_cast<int>(Expected.size()));
}

TEST(FormulaFixtureText, TableIsWhatLibreOfficeShows) {
    if (!HasLibreOffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const auto Folder = std::filesystem::temp_directory_path() / ("xlsadapter_formula_texts_" + std::to_string(::getpid()));
    std::filesystem::remove_all(Folder);
    ASSERT_TRUE(ConvertToXlsx({DataFolder() / "formula_texts.xls"}, Folder, Folder / "profile"));
    const auto Now = XlsxFormulas(Folder / "formula_texts.xlsx");
    std::filesystem::remove_all(Folder);
    const auto Table = ExpectedTable();
    ASSERT_EQ(Now.size(), Table.size());
    for (const auto& [Key, L] : Table) {
        ASSERT_TRUE(Now.count(Key));
        EXPECT_EQ(Now.at(Key).Text, L.Text);
        EXPECT_EQ(Now.at(Key).IsArray, L.IsArray);
    }
}
