// Real workbooks: the external references, defined names, hyperlinks, formulas, conditional formats
// and column information of the shared corpus, read through their classes and written back.
// Skipped when the corpus is not there (the LibreOffice fixture of RecordUnitsFixtureTest runs the
// same checks always).
#include <gtest/gtest.h>
#include "tests/xlsAdapter/XlsWorkbookTestSupport.h"

#include <algorithm>
#include <filesystem>
#include "tests/xlsAdapter/RecordUnitsWorkbookChecks.h"

using namespace xlsunits;
namespace fs = std::filesystem;

namespace {

using RecordUnitsCorpus = TWithAllRecordUnits;

}  // namespace

TEST_F(RecordUnitsCorpus, EveryWorkbookWritesBackWhatItRead) {
    SKIP_WITHOUT_CORPUS();
    const std::vector<std::filesystem::path> Files = xlsbooktest::CorpusWorkbooks();

    TWorkbookCounts Counts;
    for (const auto& Path : Files) {
        SCOPED_TRACE(Path.string());
        CheckWorkbook(Path, Counts);
    }
    for (const auto& [What, Count] : Counts.Checked) RecordProperty(What, Count);
    // Enough of every kind was there to check.
    EXPECT_EQ(Counts.Checked["workbooks"], xlsbooktest::OpenedCorpusWorkbookCount);
    EXPECT_EQ(Counts.Checked["references"], 24);
    EXPECT_EQ(Counts.Checked["names"], 400);
    EXPECT_EQ(Counts.Checked["hyperlinks"], 12);
    EXPECT_EQ(Counts.Checked["formulas"], 2945);
    EXPECT_EQ(Counts.Checked["conditional formats"], 15);
    EXPECT_EQ(Counts.Checked["column information"], 118);
}
