// Files the engine saves open in LibreOffice with the same values: a workbook written by
// LibreOffice, opened, changed and saved, and a new workbook, are converted to CSV by a headless
// LibreOffice. Skipped when LibreOffice is not installed.
#include <gtest/gtest.h>
#include "LibreOfficeSupport.h"
#include "XlsWorkbookTestSupport.h"

namespace {

using namespace xlsbooktest;
using namespace lotest;

TEST(LibreOfficeTest, SavedWorkbooksOpenWithTheSameValues) {
    if (!HasLibreOffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    TEnglishLocale Locale;
    const std::filesystem::path Folder = TempFolder("xlsadapter_lo");

    // A workbook LibreOffice wrote, opened, changed and saved by the engine.
    auto Lo = OpenFile(DataFolder() / "lo_values.xls");
    Lo->SetCellValue(16, 1, Variant(u"added"));
    Lo->SetCellValue(16, 2, Variant(2.5));
    Lo->SetCellValue(1, 2, Variant(43));
    WriteFile(Folder / "changed.xls", SaveBytes(*Lo));
    // A new workbook with a number, a text, a date and a Boolean.
    {
        TXLSFile New(nullptr);
        New.Connect();
        New.NewFile(1);
        New.SetCellValue(1, 1, Variant(42));
        New.SetCellValue(1, 2, Variant(u"text, with comma"));
        New.SetCellString(1, 3, u"12/31/2023", u"", u"");
        New.SetCellValue(1, 4, Variant(true));
        New.SetCellValue(2, 1, Variant(-0.5));
        WriteFile(Folder / "new.xls", SaveBytes(New));
    }
    // The first sheet of each file as CSV, as LibreOffice shows the cells.
    ASSERT_TRUE(Convert(Folder, {"changed.xls", "new.xls"}, "csv"));

    std::string Expected;
    const char* Labels[] = {"integer", "negative", "thousands", "percent", "percent 2", "scientific", "third",
                            "fraction", "red negative", "leading zeros", "one decimal", "big", "small", "zero", "currency"};
    // LibreOffice's CSV export writes numbers as values and percentages and dates as shown.
    const char* Shown[] = {"43", "-3.5", "1234567.891", "25%", "12.34%", "12345.678", "0.333333333333333",
                           "0.75", "-1234.5", "5", "123.456", "98765432109", "0.000123", "0", "1234.5"};
    for (int I = 0; I < 15; ++I) Expected += std::string(Labels[I]) + "," + Shown[I] + "\n";
    Expected += "added,2.5\n";
    EXPECT_EQ(ReadText(Folder / "changed.csv"), Expected);
    EXPECT_EQ(ReadText(Folder / "new.csv"), "42,\"text, with comma\",12/31/2023,1\n-0.5,,,\n");
    std::filesystem::remove_all(Folder);
}

}  // namespace
