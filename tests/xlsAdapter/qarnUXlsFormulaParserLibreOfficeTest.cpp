// Formula texts against LibreOffice: every formula of the corpus workbooks that the engine opens
// reads as LibreOffice shows it. LibreOffice converts the workbooks to .xlsx in a few headless
// runs side by side (one run takes 7 seconds for the corpus alone and a minute on a busy machine);
// the formulas of its sheet XML are compared cell by cell with the
// engine's, after the notation differences listed at NormaliseLibreOfficeFormula are taken out.
// What still differs must be LibreOffice's doing (see TExplained) or a listed case. Skipped when
// LibreOffice or the corpus is absent.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <unistd.h>
#include "tests/xlsAdapter/LibreOfficeFormulaTexts.h"
#include "tests/xlsAdapter/XlsWorkbookTestSupport.h"

using namespace loformula;
using namespace xlsbooktest;

namespace {

struct TTempFolder {
    std::filesystem::path Path;
    explicit TTempFolder(const std::string& Name)
        : Path(std::filesystem::temp_directory_path() / (Name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TTempFolder() { std::filesystem::remove_all(Path); }
};

// LibreOffice converts one file at a time: four runs share the corpus.
constexpr int ConversionRuns = 4;

}  // namespace

TEST(FormulaLibreOfficeTest, CorpusFormulasReadAsLibreOfficeShowsThem) {
    if (!HasLibreOffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    SKIP_WITHOUT_CORPUS();
    TEnglishLocale Locale;
    TTempFolder Temp("xlsadapter_lo_formulas");

    // The workbooks the engine opens, with their formulas; each is linked under a name of its own
    // (the corpus folders repeat file names).
    std::vector<std::filesystem::path> Links;
    std::vector<TEngineBook> Engine;
    std::vector<std::string> Names;
    ForEachCorpusWorkbook([&](const std::filesystem::path& File, TXLSFile& Xls) {
        TEngineBook Formulas;
        try {
            Formulas = EngineFormulas(Xls);
        } catch (const Exception&) {
            return;   // refused by the engine
        }
        const auto Link = Temp.Path / ("book" + std::to_string(Links.size()) + ".xls");
        std::filesystem::create_symlink(File, Link);
        Links.push_back(Link);
        Engine.push_back(std::move(Formulas));
        Names.push_back(std::filesystem::relative(File, CorpusFolder).string());
    });
    ASSERT_FALSE(Links.empty());

    const auto Start = std::chrono::steady_clock::now();
    ASSERT_TRUE(ConvertToXlsx(Links, Temp.Path / "out", Temp.Path / "profile", ConversionRuns));
    const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();

    TComparison Result;
    Result.Known = {
        {"python-excel/tests_samples_namesdemo.xls", "Sheet3", "A6",
         "a natural-language formula (token 0x18), which is not in the token set the engine reads: it refuses "
         "with its message"},
        {"SheetJS/formula_stress_test.xls", "Statistical", "B34",
         "LibreOffice reads HYPGEOMDIST as its HYPGEOM.DIST with a fifth argument 0"},
    };
    int Converted = 0;
    for (size_t I = 0; I < Links.size(); ++I) {
        const auto Xlsx = Temp.Path / "out" / (Links[I].stem().string() + ".xlsx");
        if (!std::filesystem::exists(Xlsx)) continue;   // LibreOffice could not read it either
        ++Converted;
        Result.Add(Names[I], Engine[I], XlsxFormulas(Xlsx));
    }
    const int Differing = Result.Compared - Result.Equal;
    std::cout << "LibreOffice converted " << Converted << " of " << Links.size() << " workbooks in " << Seconds
              << " s; formulas compared " << Result.Compared << " (" << Result.ArrayMembers
              << " array members), equal " << Result.Equal << ", differing " << Differing << "; only the engine "
              << Result.OnlyEngine << ", only LibreOffice " << Result.OnlyLibreOffice << ", shared without text "
              << Result.SharedWithoutText << "\n  LibreOffice's: value cells written as formulas "
              << Result.ExplainedCount[exLoValueAsFormula] << ", unreadable functions or names "
              << Result.ExplainedCount[exLoUnreadable] << ", error constants dropped "
              << Result.ExplainedCount[exLoDropsErrors] << "; listed cases " << Result.ExplainedCount[exKnown]
              << "; unexplained " << Result.Unexplained.size() << "\n";
    for (const auto& D : Result.Explained) std::cout << "  explained: " << D << "\n";
    for (const auto& D : Result.Unexplained) std::cout << "  UNEXPLAINED: " << D << "\n";
    EXPECT_EQ(Result.Compared, 2945);
    EXPECT_TRUE(Result.Unexplained.empty());
}
