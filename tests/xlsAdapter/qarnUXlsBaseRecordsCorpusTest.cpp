// Real workbooks: every "Workbook" stream of the shared corpus is either framed into records and
// written back byte for byte (less the records the engine drops on purpose), or refused with the
// engine's message. Skipped when the corpus is not there.
#include <gtest/gtest.h>
#include "tests/xlsAdapter/XlsWorkbookTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include "tests/xlsAdapter/XlsRecordStreams.h"
#include "xlsAdapter/qarnUXlsWorkbookStream.h"

using namespace xlstest;

namespace {


// The stream as the engine writes it back: every frame in order, less the frames of records it
// reads and drops (and their CONTINUE pieces), and less the 1 to 3 bytes after the last frame.
Bytes ExpectedAfterSave(const Bytes& Stream) {
    const std::set<Word> Dropped = {0x0059, 0x005A, 0x00D7, 0x00ED, 0x00FF, 0x013D, 0x01C1, 0x020B, 0x1060, 0x0207};
    Bytes Result;
    size_t Pos = 0;
    bool DropPiece = false;
    bool AfterRecord = false;
    while (Stream.size() - Pos >= 4) {
        const Word Id = GetWord(Stream.data(), Pos);
        const size_t End = Pos + 4 + GetWord(Stream.data(), Pos + 2);
        if (Id != recid::Continue || !AfterRecord) DropPiece = Dropped.count(Id) > 0;
        AfterRecord = true;
        if (!DropPiece) Result.insert(Result.end(), Stream.begin() + Pos, Stream.begin() + End);
        Pos = End;
    }
    return Result;
}

struct TOutcome {
    int RoundTripped = 0;
    int Refused = 0;
    int NotBiff8 = 0;
    std::set<std::string> Messages;
};

}  // namespace

TEST(RecordFramingCorpus, EveryWorkbookStreamRoundTripsOrIsRefused) {
    SKIP_WITHOUT_CORPUS();
    const std::vector<std::filesystem::path> Files = xlsbooktest::CorpusWorkbooks();

    TOutcome Outcome;
    for (const auto& Path : Files) {
        SCOPED_TRACE(Path.string());
        TMemoryStream Source;
        Source.LoadFromFile(Utf8ToString(Path.string()));
        Bytes Stream;
        std::unique_ptr<TOle2File> File;
        try {
            File = std::make_unique<TOle2File>(&Source);
            SelectWorkbookStream(*File);
            Stream.resize(static_cast<size_t>(File->Length()));
            if (!Stream.empty()) File->ReadMem(Stream.data(), static_cast<int64_t>(Stream.size()));
            SelectWorkbookStream(*File);   // back to the start
        } catch (const Exception&) {
            ++Outcome.NotBiff8;   // not a compound file, damaged, or an older version
            continue;
        }

        std::vector<std::unique_ptr<TBaseRecord>> Records;
        try {
            Records = FrameAll(*File);
        } catch (const Exception& E) {
            ++Outcome.Refused;
            Outcome.Messages.insert(E.what());
            continue;
        }
        const Bytes Expected = ExpectedAfterSave(Stream);
        int64_t Counted = 0;
        for (const auto& R : Records) Counted += R->TotalSize();
        EXPECT_EQ(Counted, static_cast<int64_t>(Expected.size()));
        Bytes Written = WriteStream([&](TOle2File& F) {
            for (const auto& R : Records) R->SaveToStream(F);
        });
        ASSERT_GE(Written.size(), Expected.size());
        EXPECT_TRUE(std::all_of(Written.begin() + Expected.size(), Written.end(), [](uint8_t B) { return B == 0; }));
        Written.resize(Expected.size());
        EXPECT_TRUE(Written == Expected);
        ++Outcome.RoundTripped;
    }
    RecordProperty("RoundTripped", Outcome.RoundTripped);
    RecordProperty("Refused", Outcome.Refused);
    RecordProperty("NotBiff8", Outcome.NotBiff8);
    std::string Messages;
    for (const std::string& M : Outcome.Messages) Messages += M + "; ";
    RecordProperty("RefusedWith", Messages);
    // The refusals seen are the engine's own: encrypted workbooks and damaged record sequences.
    for (const std::string& M : Outcome.Messages)
        EXPECT_TRUE(M == "File is password protected" || M == "Error reading Excel records. File invalid" ||
                    M.rfind("Record with ID 0x", 0) == 0 || M.rfind("End of stream reached", 0) == 0)
            << M;
    EXPECT_EQ(Outcome.RoundTripped, xlsbooktest::OpenedCorpusWorkbookCount);
}
