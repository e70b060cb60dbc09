#pragma once
// Helpers of the workbook tests: reading files, saving and reopening through TXLSFile, a dump of
// every cell, and the records of a workbook stream grouped by substream.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace xlsbooktest {

// The folder of the workbooks the tests keep (tests/xlsAdapter/data).
std::filesystem::path DataFolder();
// The corpus of real workbooks, when it is there: in the shared folder beside the work tree
// (wherever the work tree is cloned, as in CI), else in the workplace's shared folder.
inline const std::string CorpusFolderPath = [] {
    const auto Beside = (std::filesystem::path(XLS_TEST_DIR) / "../../../shared/corpus/xls").lexically_normal();
    return std::filesystem::is_directory(Beside) ? Beside.string() : std::string("/work/shared/corpus/xls");
}();
inline const char* const CorpusFolder = CorpusFolderPath.c_str();

std::vector<uint8_t> ReadBytes(const std::filesystem::path& File);
// A connected access object with the bytes loaded.
std::unique_ptr<TXLSFile> OpenBytes(const std::vector<uint8_t>& Bytes);
std::unique_ptr<TXLSFile> OpenFile(const std::filesystem::path& File);
// The native workbook Save writes.
std::vector<uint8_t> SaveBytes(TXLSFile& Xls);
// The bytes of the workbook stream of a compound file ("Workbook", or "Book" as older writers name it).
std::vector<uint8_t> WorkbookStream(const std::vector<uint8_t>& CompoundFile);

// The corpus workbooks (its .xls files) in path order; none without the corpus.
std::vector<std::filesystem::path> CorpusWorkbooks();
// The corpus as it stands: how many .xls files it holds and how many of them the engine opens.
constexpr int CorpusWorkbookCount = 147;
constexpr int OpenedCorpusWorkbookCount = 98;
// The corpus files the engine refuses (file name without folder) and the reason: older BIFF
// versions, encryption, files that are no workbook and damaged files.
const std::map<std::string, std::string>& RefusedCorpusWorkbooks();
// Whether the tests run in CI (the environment variable CI is set), where a missing corpus fails
// the tests that need it instead of skipping them.
bool InContinuousIntegration();
// Calls Visit, under a trace naming the file, for every corpus workbook the engine opens, in path
// order; returns how many it visited. A refusal of a file not listed as refused, and a number of
// opened workbooks other than OpenedCorpusWorkbookCount, fail the calling test.
int ForEachCorpusWorkbook(const std::function<void(const std::filesystem::path&, TXLSFile&)>& Visit);

// One line per non-empty cell of every worksheet: sheet, row, column, XF, kind of value, value,
// shown text; then column widths and formats, row heights and formats, and the merged ranges.
// Sheet names head their sheets.
std::vector<std::string> DumpCells(TXLSFile& Xls);

// The records of a "Workbook" stream, per substream: id and data bytes (CONTINUE pieces
// appended), in stream order.
struct TRawRecord {
    uint16_t Id;
    std::vector<uint8_t> Bytes;
    bool operator<(const TRawRecord& O) const { return Id != O.Id ? Id < O.Id : Bytes < O.Bytes; }
    bool operator==(const TRawRecord& O) const = default;
};
std::vector<std::vector<TRawRecord>> WorkbookRecords(const std::vector<uint8_t>& CompoundFile);
// Whether the engine reads the record's content (cells, rows, strings, formats, sheet entries,
// dimensions and the records it writes anew), as opposed to keeping its bytes.
bool IsInterpreted(uint16_t Id);

// The English (United States) locale record for numbers and dates, for the length of a test.
class TEnglishLocale {
public:
    TEnglishLocale();
    ~TEnglishLocale();

private:
    TFormatSettings FSaved;
    TFormatSettings FSavedDefault;
};

}  // namespace xlsbooktest

// Skips the test when the corpus is not there, or fails it in CI, where the corpus must be.
#define SKIP_WITHOUT_CORPUS()                                                                          \
    do {                                                                                               \
        if (!std::filesystem::is_directory(xlsbooktest::CorpusFolder)) {                               \
            if (xlsbooktest::InContinuousIntegration()) FAIL() << "no corpus at " << xlsbooktest::CorpusFolder; \
            GTEST_SKIP() << "no corpus at " << xlsbooktest::CorpusFolder;                              \
        }                                                                                              \
    } while (0)
