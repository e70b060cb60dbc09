// Real workbooks: the external references, defined names, hyperlinks, formulas, conditional formats
// and column information of the shared corpus, read through their classes and written back.
// Skipped when the corpus is not there (the LibreOffice fixture of RecordUnitsFixtureTest runs the
// same checks always).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include "tests/xlsAdapter/RecordUnitsWorkbookChecks.h"

using namespace xlsunits;
namespace fs = std::filesystem;

namespace {

const char* const CorpusFolder = "/work/shared/corpus/xls";

using RecordUnitsCorpus = TWithAllRecordUnits;

}  // namespace

TEST_F(RecordUnitsCorpus, EveryWorkbookWritesBackWhatItRead) {
    if (!fs::is_directory(CorpusFolder)) GTEST_SKIP() << "no corpus at " << CorpusFolder;
    std::vector<fs::path> Files;
    for (const auto& E : fs::recursive_directory_iterator(CorpusFolder))
        if (E.is_regular_file() && E.path().extension() == ".xls") Files.push_back(E.path());
    std::sort(Files.begin(), Files.end());

    TWorkbookCounts Counts;
    for (const auto& Path : Files) {
        SCOPED_TRACE(Path.string());
        CheckWorkbook(Path, Counts);
    }
    for (const auto& [What, Count] : Counts.Checked) RecordProperty(What, Count);
    // Enough of every kind was there to check.
    EXPECT_GT(Counts.Checked["workbooks"], 80);
    EXPECT_GT(Counts.Checked["references"], 15);
    EXPECT_GT(Counts.Checked["names"], 300);
    EXPECT_GT(Counts.Checked["hyperlinks"], 10);
    EXPECT_GT(Counts.Checked["formulas"], 2500);
    EXPECT_GT(Counts.Checked["conditional formats"], 10);
    EXPECT_GT(Counts.Checked["column information"], 100);
}
