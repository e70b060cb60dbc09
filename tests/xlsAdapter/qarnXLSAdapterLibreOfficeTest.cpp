// Files the engine saves open in LibreOffice with the same values: a workbook written by
// LibreOffice, opened, changed and saved, and a new workbook, are converted to CSV by a headless
// LibreOffice. Skipped when LibreOffice is not installed.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "XlsWorkbookTestSupport.h"

namespace {

using namespace xlsbooktest;

bool HasLibreOffice() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

std::string ReadText(const std::filesystem::path& File) {
    std::ifstream In(File, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

// The first sheet of each file as CSV, as LibreOffice shows the cells.
void ConvertToCsv(const std::filesystem::path& Folder, const std::vector<std::string>& Files) {
    std::string Command = "cd '" + Folder.string() + "' && HOME='" + Folder.string() +
                          "' soffice --headless --norestore -env:UserInstallation=file://" + Folder.string() +
                          "/profile --convert-to csv --outdir '" + Folder.string() + "'";
    for (const std::string& F : Files) Command += " '" + F + "'";
    Command += " >/dev/null 2>&1";
    ASSERT_EQ(std::system(Command.c_str()), 0) << Command;
}

TEST(LibreOfficeTest, SavedWorkbooksOpenWithTheSameValues) {
    if (!HasLibreOffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    TEnglishLocale Locale;
    const std::filesystem::path Folder =
        std::filesystem::temp_directory_path() / ("xlsadapter_lo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(Folder);

    // A workbook LibreOffice wrote, opened, changed and saved by the engine.
    auto Lo = OpenFile(DataFolder() / "lo_values.xls");
    Lo->SetCellValue(16, 1, Variant(u"added"));
    Lo->SetCellValue(16, 2, Variant(2.5));
    Lo->SetCellValue(1, 2, Variant(43));
    {
        const std::vector<uint8_t> Bytes = SaveBytes(*Lo);
        std::ofstream(Folder / "changed.xls", std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
    }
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
        const std::vector<uint8_t> Bytes = SaveBytes(New);
        std::ofstream(Folder / "new.xls", std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
    }
    ConvertToCsv(Folder, {"changed.xls", "new.xls"});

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
