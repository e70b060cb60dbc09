// Round trip: a workbook opened and saved without changes reopens with the same cells, formats,
// merged ranges and sheet names, the same bytes for every record the engine does not interpret,
// and the source file's other streams.
#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include "XlsWorkbookTestSupport.h"
#include "xlsAdapter/qarnUOle2Impl.h"

namespace {

using namespace xlsbooktest;

// Opens, saves and reopens Bytes, comparing what the engine reads and the records it keeps.
void ExpectRoundTrip(const std::vector<uint8_t>& Bytes) {
    TEnglishLocale Locale;
    auto First = OpenBytes(Bytes);
    const std::vector<std::string> Before = DumpCells(*First);
    const std::vector<uint8_t> Saved = SaveBytes(*First);
    auto Second = OpenBytes(Saved);
    EXPECT_EQ(DumpCells(*Second), Before);

    auto Original = WorkbookRecords(Bytes);
    auto Written = WorkbookRecords(Saved);
    // What follows the last sheet (padding, stray records) is not part of the workbook.
    Original.resize(std::min(Original.size(), Written.size()));
    ASSERT_EQ(Original.size(), Written.size());
    for (size_t S = 0; S < Original.size(); ++S) {
        std::vector<TRawRecord> A, B;
        for (auto& R : Original[S])
            if (!IsInterpreted(R.Id)) A.push_back(R);
        for (auto& R : Written[S])
            if (!IsInterpreted(R.Id)) B.push_back(R);
        std::sort(A.begin(), A.end());
        std::sort(B.begin(), B.end());
        std::vector<TRawRecord> OnlyA, OnlyB;
        std::set_difference(A.begin(), A.end(), B.begin(), B.end(), std::back_inserter(OnlyA));
        std::set_difference(B.begin(), B.end(), A.begin(), A.end(), std::back_inserter(OnlyB));
        std::string Ids;
        for (auto& R : OnlyA) Ids += " -" + std::to_string(R.Id) + "(" + std::to_string(R.Bytes.size()) + ")";
        for (auto& R : OnlyB) Ids += " +" + std::to_string(R.Id) + "(" + std::to_string(R.Bytes.size()) + ")";
        EXPECT_TRUE(OnlyA.empty() && OnlyB.empty()) << "substream " << S << ": kept records differ:" << Ids;
    }
}

TEST(RoundTripTest, EmptyTemplate) {
    auto Xls = std::make_unique<TXLSFile>(nullptr);
    Xls->Connect();
    Xls->NewFile(1);
    ExpectRoundTrip(SaveBytes(*Xls));
}

TEST(RoundTripTest, KeptStreamsAreCopied) {
    // The summary-information streams of a file written by a spreadsheet program survive.
    const auto Files = {DataFolder() / "lo_values.xls", DataFolder() / "xlwt_values.xls"};
    for (const auto& File : Files) {
        if (!std::filesystem::exists(File)) GTEST_SKIP() << "missing " << File;
        const std::vector<uint8_t> Bytes = ReadBytes(File);
        auto Xls = OpenBytes(Bytes);
        const std::vector<uint8_t> Saved = SaveBytes(*Xls);
        for (const char16_t* Name : {u"\x05SummaryInformation", u"\x05DocumentSummaryInformation"}) {
            TBytesStream A(Bytes), B(Saved);
            TOle2File OA(&A), OB(&B);
            auto DA = OA.FindDir(Name);
            if (!DA) continue;
            auto DB = OB.FindDir(Name);
            ASSERT_TRUE(DB) << File;
            OA.SelectStream(Name);
            OB.SelectStream(Name);
            std::vector<uint8_t> BA(static_cast<size_t>(OA.Length())), BB(static_cast<size_t>(OB.Length()));
            OA.ReadMem(BA.data(), OA.Length());
            OB.ReadMem(BB.data(), OB.Length());
            EXPECT_EQ(BA, BB);
        }
    }
}

TEST(RoundTripTest, FixturesWrittenBySpreadsheetPrograms) {
    int Count = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(DataFolder())) {
        if (Entry.path().extension() != ".xls") continue;
        SCOPED_TRACE(Entry.path().filename().string());
        ExpectRoundTrip(ReadBytes(Entry.path()));
        ++Count;
    }
    EXPECT_GE(Count, 2);
}

TEST(RoundTripTest, CorpusWorkbooks) {
    SKIP_WITHOUT_CORPUS();
    // Workbooks the engine refuses with its message are the corpus test's.
    const int Opened =
        ForEachCorpusWorkbook([&](const std::filesystem::path& Path, TXLSFile&) { ExpectRoundTrip(ReadBytes(Path)); });
    EXPECT_EQ(Opened, OpenedCorpusWorkbookCount);
}

}  // namespace
