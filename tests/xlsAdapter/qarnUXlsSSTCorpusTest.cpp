// Real workbooks: the shared string table of a workbook loads through the compound file and the
// record framing, its text cells attach to it, and it saves back at the same stream position.
//  - every workbook of the shared corpus (skipped when the corpus is not there);
//  - a workbook that LibreOffice writes from generated texts long enough that the table spans
//    many CONTINUE records, with 8-bit and 16-bit strings split across them (skipped when
//    LibreOffice is not installed).
#include <gtest/gtest.h>
#include "tests/xlsAdapter/XlsWorkbookTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>
#include "tests/xlsAdapter/LibreOfficeSupport.h"
#include "tests/xlsAdapter/RecordClassTestKit.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"
#include "xlsAdapter/qarnUXlsSST.h"

using namespace xlstest;
namespace fs = std::filesystem;

namespace {

struct TWorkbookStream {
    Bytes Stream;
    std::vector<std::unique_ptr<TBaseRecord>> Records;
};

// The "Workbook" stream of a file framed into records; false for files that hold no BIFF8
// workbook stream or that the engine refuses (older versions, encrypted or damaged files).
bool LoadStream(const fs::path& Path, TWorkbookStream& W) {
    try {
        TMemoryStream Source;
        Source.LoadFromFile(Utf8ToString(Path.string()));
        TOle2File File(&Source);
        File.SelectStream(u"Workbook");
        W.Stream.resize(static_cast<size_t>(File.Length()));
        if (!W.Stream.empty()) File.ReadMem(W.Stream.data(), static_cast<int64_t>(W.Stream.size()));
        File.SelectStream(u"Workbook");
        W.Records = FrameAll(File);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// Where the SST record starts in the stream, where its last CONTINUE record ends, and where
// the EXTSST record that follows it ends (equal to TableEnd when there is none).
bool FindTable(const Bytes& Stream, size_t& Start, size_t& TableEnd, size_t& ExtEnd) {
    size_t Pos = 0;
    bool InTable = false;
    while (Stream.size() - Pos >= 4) {
        const Word Id = GetWord(Stream.data(), Pos);
        const size_t Next = Pos + 4 + GetWord(Stream.data(), Pos + 2);
        if (Id == 0x00FC && !InTable) {
            Start = Pos;
            InTable = true;
        } else if (InTable && Id != recid::Continue) {
            TableEnd = Pos;
            ExtEnd = Id == 0x00FF ? Next : Pos;
            return true;
        }
        Pos = Next;
    }
    return false;
}

struct TTableOutcome {
    bool Found = false;
    bool Split = false;             // the table spans CONTINUE records
    bool AllUsed = false;           // every string is used by a cell (none dropped on save)
    bool TableIdentical = false;    // SST and CONTINUE records saved byte for byte
    bool IndexIdentical = false;    // and the EXTSST record too
};

// Loads the table of W as the workbook does (file order, every text cell attached), checks that
// what it saves reads back with the same strings and an index that points at them, and compares
// the saved bytes with the original ones.
TTableOutcome CheckTable(TWorkbookStream& W, TSST& SST) {
    TTableOutcome Result;
    auto It = std::find_if(W.Records.begin(), W.Records.end(), [](const auto& R) { return dynamic_cast<TSSTRecord*>(R.get()); });
    size_t Start = 0, TableEnd = 0, ExtEnd = 0;
    if (It == W.Records.end() || !FindTable(W.Stream, Start, TableEnd, ExtEnd)) return Result;
    Result.Found = true;
    Result.Split = (*It)->Continue != nullptr;

    SST.Load(static_cast<const TSSTRecord&>(**It));
    const int Loaded = SST.Count();
    for (const auto& R : W.Records)
        if (auto* Cell = dynamic_cast<TLabelSSTRecord*>(R.get())) Cell->AttachToSST(&SST);
    SST.FixRefs();
    Result.AllUsed = SST.Count() == Loaded;

    // Saved at the same stream position, after the bytes that stood before it.
    const Bytes Prefix(W.Stream.begin(), W.Stream.begin() + Start);
    const int64_t Size = SST.TotalSize();
    const Bytes Out = Written(
        [&](TOle2File& F) {
            if (!Prefix.empty()) F.WriteMem(Prefix.data(), static_cast<int64_t>(Prefix.size()));
            SST.SaveToStream(F);
        },
        Prefix.size() + static_cast<size_t>(Size));
    EXPECT_EQ(static_cast<int64_t>(Out.size() - Prefix.size()), Size);
    const Bytes Saved(Out.begin() + Start, Out.end());

    auto Reread = ReadFrames(Saved);
    TSST Again;
    Again.Load(dynamic_cast<const TSSTRecord&>(*Reread.at(0)));
    EXPECT_EQ(Again.Count(), SST.Count());
    for (int I = 0; I < std::min(SST.Count(), Again.Count()); ++I) {
        const TRichString A = SST.EntryValue(SST.Items(I)), B = Again.EntryValue(Again.Items(I));
        EXPECT_EQ(A.Value, B.Value) << "string " << I;
        EXPECT_EQ(A.RTFRuns.size(), B.RTFRuns.size()) << "string " << I;
        const uint8_t FlagsA = SST.GetEntry(SST.Items(I))[TSST::EntryHeaderSize + 2];
        const uint8_t FlagsB = Again.GetEntry(Again.Items(I))[TSST::EntryHeaderSize + 2];
        EXPECT_EQ(FlagsA & 0x04, FlagsB & 0x04) << "far-east data of string " << I;
    }

    // The index: every bucket names the stream position and record offset of its first string.
    size_t SavedTableSize = 0;
    while (GetWord(Saved.data(), SavedTableSize) != 0x00FF) SavedTableSize += 4 + GetWord(Saved.data(), SavedTableSize + 2);
    const uint8_t* X = Out.data() + Start + SavedTableSize;
    const int PerBucket = GetWord(X, 4);
    for (int K = 0; K * PerBucket < SST.Count(); ++K) {
        const uint32_t Pos = GetCardinal(X, 6 + 8 * K);
        const Word Ofs = GetWord(X, 10 + 8 * K);
        const Word RecordId = GetWord(Out.data(), Pos - Ofs);
        EXPECT_TRUE(RecordId == 0x00FC || RecordId == recid::Continue);
        EXPECT_EQ(GetWord(Out.data(), Pos), SST.EntryValue(SST.Items(K * PerBucket)).Value.size());
    }

    const Bytes OriginalTable(W.Stream.begin() + Start, W.Stream.begin() + TableEnd);
    const Bytes SavedTable(Saved.begin(), Saved.begin() + SavedTableSize);
    Result.TableIdentical = Result.AllUsed && SavedTable == OriginalTable;
    Result.IndexIdentical = Result.TableIdentical && Bytes(Saved.begin() + SavedTableSize, Saved.end()) ==
                                                         Bytes(W.Stream.begin() + TableEnd, W.Stream.begin() + ExtEnd);
    return Result;
}

// ---------------------------------------------------------------------------------------------
// A workbook written by LibreOffice
// ---------------------------------------------------------------------------------------------

// Where the next string starts, after one of Chars characters (16-bit when Wide), when the
// current record holds Filled bytes (header included): the table's writer splits the
// characters into CONTINUE records of 8224 data bytes, each starting with a width byte.
int Place(int Filled, size_t Chars, bool Wide) {
    constexpr int Capacity = 8228;
    if (Capacity - Filled < 32) Filled = 4;
    Filled += 3;
    size_t Remaining = Chars;
    for (;;) {
        const size_t Room = static_cast<size_t>(Capacity - Filled) / (Wide ? 2 : 1);
        const size_t Count = std::min(Room, Remaining);
        Filled += static_cast<int>(Count * (Wide ? 2 : 1));
        Remaining -= Count;
        if (Remaining == 0) return Filled;
        Filled = 5;
    }
}

// Texts of 8-bit and of 16-bit words. Every 16-bit text ends with a letter above 255, so that
// every piece of it is written 16-bit, as LibreOffice writes it; each text leaves either no room
// or at least 32 bytes in its record, as the engine needs to start the next one there.
std::vector<String> GeneratedTexts() {
    const String Latin[] = {u"alpha", u"beta", u"gamma", u"caf\u00E9", u"na\u00EFve", u"\u00C5ngstr\u00F6m"};
    const String Cyrillic[] = {u"\u0436\u0443\u0440\u043D\u0430\u043B", u"\u0434\u043E\u043C", u"\u043A\u043D\u0438\u0433\u0430"};
    std::mt19937 Random(11);
    std::vector<String> Texts;
    int Filled = 12;
    for (int I = 0; I < 120; ++I) {
        const bool Wide = I % 3 == 1;
        for (;;) {
            String T = IntToStr(I);
            const int Words = 30 + static_cast<int>(Random() % 470);
            for (int K = 0; K < Words; ++K) T += u" " + (Wide ? Cyrillic[Random() % 3] : Latin[Random() % 6]);
            const int Next = Place(Filled, T.size(), Wide);
            if (Next == 8228 || 8228 - Next >= 32) {
                Filled = Next;
                Texts.push_back(T);
                break;
            }
        }
    }
    return Texts;
}

}  // namespace

TEST(SharedStringsCorpus, EveryTableLoadsAndSavesBack) {
    SKIP_WITHOUT_CORPUS();
    const std::vector<std::filesystem::path> Files = xlsbooktest::CorpusWorkbooks();

    int Tables = 0, Identical = 0, IndexIdentical = 0;
    std::string Different;
    for (const auto& Path : Files) {
        SCOPED_TRACE(Path.string());
        TSST SST;   // outlives the text cells of W, which release their strings into it
        TWorkbookStream W;
        if (!LoadStream(Path, W)) continue;
        const TTableOutcome O = CheckTable(W, SST);
        if (!O.Found) continue;
        ++Tables;
        Identical += O.TableIdentical;
        IndexIdentical += O.IndexIdentical;
        if (!O.TableIdentical) Different += "\n  " + Path.filename().string();
    }
    std::cout << "[ corpus ] " << Tables << " string tables; " << Identical << " saved byte for byte, " << IndexIdentical
              << " of them with the same EXTSST; others (written by programs that lay the table out otherwise):"
              << Different << "\n";
    EXPECT_EQ(Tables, 96);
    EXPECT_GE(Identical * 4, Tables * 3);
}

TEST(SharedStringsLibreOffice, ATableSpanningContinueRecordsSavesByteForByte) {
    if (!lotest::HasLibreOffice()) GTEST_SKIP() << "LibreOffice is not installed";
    const fs::path Dir = fs::temp_directory_path() / ("sst-lo-" + std::to_string(::getpid()));
    fs::create_directories(Dir);
    const std::vector<String> Texts = GeneratedTexts();
    {
        std::ofstream Csv(Dir / "texts.csv", std::ios::binary);
        for (size_t I = 0; I < Texts.size(); ++I)
            Csv << '"' << StringToUtf8(Texts[I]) << '"' << ((I % 3 == 2 || I + 1 == Texts.size()) ? "\n" : ",");
    }
    ASSERT_TRUE(lotest::Convert(Dir, {"texts.csv"}, "xls:MS Excel 97", "", "--infilter=CSV:44,34,76,1"));

    TSST SST;
    TWorkbookStream W;
    ASSERT_TRUE(LoadStream(Dir / "texts.xls", W));
    const TTableOutcome O = CheckTable(W, SST);
    ASSERT_TRUE(O.Found);
    EXPECT_TRUE(O.Split);
    EXPECT_TRUE(O.AllUsed);
    EXPECT_TRUE(O.TableIdentical);
    // The table holds every text, 8-bit and 16-bit ones split across CONTINUE records among them.
    ASSERT_EQ(SST.Count(), static_cast<int>(Texts.size()));
    for (int I = 0; I < SST.Count(); ++I) EXPECT_EQ(SST.EntryValue(SST.Items(I)).Value, Texts[I]);
    int Pieces = 0;
    for (const auto& R : W.Records)
        if (dynamic_cast<TSSTRecord*>(R.get()))
            for (const TBaseRecord* P = R->Continue.get(); P; P = P->Continue.get()) ++Pieces;
    EXPECT_EQ(Pieces, 30);
    W.Records.clear();
    fs::remove_all(Dir);
}
