// Real workbooks: every record of the shared corpus and of the project's empty-workbook template
// that belongs to one of the typed record classes is made by its class and written back with the
// bytes it was read with (less the fields the classes normalise on purpose). Skipped for the
// corpus when it is not there.
#include <gtest/gtest.h>
#include "tests/xlsAdapter/XlsWorkbookTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include "host/rtl/Resources.h"
#include "tests/xlsAdapter/RecordClassTestKit.h"
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"
#include "xlsAdapter/qarnUXlsCellRecords.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"
#include "xlsAdapter/qarnUXlsPageBreaks.h"
#include "xlsAdapter/qarnUXlsPalette.h"
#include "xlsAdapter/qarnUXlsSST.h"
#include "xlsAdapter/qarnUXlsXF.h"

using namespace xlstest;
namespace fs = std::filesystem;

namespace {

// The ids of the classes these record units register.
const Word TypedIds[] = {
    0x0809, 0x000A, 0x0085, 0x01BA, 0x0060, 0x00FC, 0x005D, 0x01B6, 0x0080, 0x0041, 0x00E5, 0x01B2, 0x00D3,   // substreams
    0x00FD, 0x0204, 0x00D6, 0x0201, 0x0203, 0x0205, 0x027E, 0x00BD, 0x00BE,                                   // cells
    0x0208, 0x0200, 0x003D, 0x023E, 0x00A0, 0x0055, 0x0099, 0x0225, 0x0014, 0x0015, 0x002B, 0x0083, 0x0084,   // settings
    0x0026, 0x0027, 0x0028, 0x0029, 0x00A1, 0x004D, 0x0081, 0x0022, 0x000F, 0x000E, 0x00DA, 0x009D,
    0x00E0, 0x0031, 0x041E, 0x0293, 0x0092, 0x001B, 0x001A,                                                     // formats, breaks
};

// The bytes a record of a typed class writes when it was read from Original: the same, except
// the fields the classes set on purpose.
Bytes ExpectedAfterSave(Word Id, Bytes Original) {
    uint8_t* D = Original.data() + 4;
    const size_t Size = Original.size() - 4;
    if (Id == 0x0208 && Size >= 10) SetWord(D, 8, 0);                        // ROW: cleared when read
    if (Id == 0x003D && Size >= 8) {                                          // WINDOW1: no empty window
        if (GetWord(D, 4) == 0) SetWord(D, 4, 1);
        if (GetWord(D, 6) == 0) SetWord(D, 6, 1);
    }
    if (Id == 0x0055 && Size >= 2 && GetWord(D, 0) >= 256) SetWord(D, 0, 255);   // DEFCOLWIDTH
    return Original;
}

struct TCounts {
    std::map<Word, int> Written;   // records written back as read, by id
    int Refused = 0;               // records a class refused (damaged files)
};

// Makes every record of a typed class in the stream through its class (with the CONTINUE
// records after it) and compares what it writes with the original bytes.
void CheckStream(const Bytes& Stream, TCounts& Counts) {
    size_t Pos = 0;
    while (Stream.size() - Pos >= 4) {
        const Word Id = GetWord(Stream.data(), Pos);
        size_t End = Pos + 4 + GetWord(Stream.data(), Pos + 2);
        if (End > Stream.size()) return;
        while (Stream.size() - End >= 4 && GetWord(Stream.data(), End) == recid::Continue) {
            const size_t Next = End + 4 + GetWord(Stream.data(), End + 2);
            if (Next > Stream.size()) break;
            End = Next;
        }
        const Bytes Original(Stream.begin() + Pos, Stream.begin() + End);
        Pos = End;
        if (std::find(std::begin(TypedIds), std::end(TypedIds), Id) == std::end(TypedIds)) continue;
        std::vector<std::unique_ptr<TBaseRecord>> Records;
        try {
            Records = ReadFrames(Original);
        } catch (const Exception&) {
            ++Counts.Refused;
            continue;
        }
        ASSERT_EQ(Records.size(), 1u) << "record 0x" << std::hex << Id;
        EXPECT_NE(ClassOf(Records[0]), typeid(TBaseRecord)) << "record 0x" << std::hex << Id;
        EXPECT_EQ(SavedBytes(*Records[0]), ExpectedAfterSave(Id, Original)) << "record 0x" << std::hex << Id;
        ++Counts.Written[Id];
    }
}

Bytes WorkbookStream(TStream& Source) {
    TOle2File File(&Source);
    File.SelectStream(u"Workbook");
    Bytes Stream(static_cast<size_t>(File.Length()));
    if (!Stream.empty()) File.ReadMem(Stream.data(), static_cast<int64_t>(Stream.size()));
    return Stream;
}

struct TScopedBofClass {
    TBaseRecordClass Previous = RegisterRecordClass(0x0809, &CreateRecord<TBOFRecord>);
    ~TScopedBofClass() { RegisterRecordClass(0x0809, Previous); }
};

}  // namespace

TEST(RecordClassesCorpus, EveryTypedRecordWritesBackItsBytes) {
    SKIP_WITHOUT_CORPUS();
    TScopedBofClass Bof;
    const std::vector<std::filesystem::path> Files = xlsbooktest::CorpusWorkbooks();
    TCounts Counts;
    int Streams = 0;
    for (const auto& Path : Files) {
        SCOPED_TRACE(Path.string());
        Bytes Stream;
        try {
            TMemoryStream Source;
            Source.LoadFromFile(Utf8ToString(Path.string()));
            Stream = WorkbookStream(Source);
        } catch (const Exception&) {
            continue;   // no BIFF8 workbook stream
        }
        ++Streams;
        CheckStream(Stream, Counts);
    }
    int Total = 0;
    for (const auto& [Id, N] : Counts.Written) Total += N;
    std::cout << "[ corpus ] " << Streams << " workbook streams, " << Total << " typed records of " << Counts.Written.size()
              << " kinds written back, " << Counts.Refused << " refused as damaged\n";
    EXPECT_EQ(Streams, 107);
    for (Word Id : {0x0809, 0x0085, 0x00FD, 0x0203, 0x027E, 0x00BD, 0x0208, 0x00E0, 0x0031, 0x041E, 0x023E, 0x00E5})
        EXPECT_GT(Counts.Written[Id], 0) << "no record 0x" << std::hex << Id << " in the corpus";
}

TEST(RecordClassesCorpus, TheEmptyWorkbookTemplateReadsAndWritesBack) {
    TScopedBofClass Bof;
    const TEmbeddedResource* Template = FindEmbeddedResource(u"VIDEZOZIZUZEZOVADI", u"RCDATA");
    if (!Template) Template = FindEmbeddedResource(u"EmptyWorkbook", u"XLS");
    if (!Template) GTEST_SKIP() << "the empty workbook is not embedded";
    TBytesStream Source(Bytes(Template->Data, Template->Data + Template->Size));
    const Bytes Stream = WorkbookStream(Source);
    TCounts Counts;
    CheckStream(Stream, Counts);
    EXPECT_EQ(Counts.Refused, 0);
    EXPECT_GT(Counts.Written[0x00E0], 15);   // the built-in XF records
    EXPECT_GT(Counts.Written[0x0031], 3);

    // Its formats convert to the interface's records and back to the same XF bytes where the
    // XF is a cell format with every used-attribute flag set.
    TFontRecordList Fonts;
    TFormatRecordList Formats;
    TXFRecordList XFs;
    for (auto& R : ReadFrames(Stream)) {
        if (dynamic_cast<TFontRecord*>(R.get())) Fonts.Add(std::unique_ptr<TFontRecord>(static_cast<TFontRecord*>(R.release())));
        else if (dynamic_cast<TFormatRecord*>(R.get())) Formats.Add(std::unique_ptr<TFormatRecord>(static_cast<TFormatRecord*>(R.release())));
        else if (dynamic_cast<TXFRecord*>(R.get())) XFs.Add(std::unique_ptr<TXFRecord>(static_cast<TXFRecord*>(R.release())));
    }
    ASSERT_GT(XFs.Count(), 15);
    for (int I = 0; I < XFs.Count(); ++I) {
        const TVeskFormat F = XFs.Items(I)->VeskFormat(Fonts, Formats);
        auto Again = TXFRecord::CreateFromFormat(F, Fonts, Formats);
        const TVeskFormat G = Again->VeskFormat(Fonts, Formats);
        EXPECT_EQ(F.Font.Name, G.Font.Name) << "XF " << I;
        EXPECT_EQ(F.Format, G.Format) << "XF " << I;
        EXPECT_EQ(F.HAlignment, G.HAlignment) << "XF " << I;
        EXPECT_EQ(F.FillPattern.Pattern, G.FillPattern.Pattern) << "XF " << I;
        EXPECT_EQ(F.FillPattern.FgColorIndex, G.FillPattern.FgColorIndex) << "XF " << I;
    }
}
