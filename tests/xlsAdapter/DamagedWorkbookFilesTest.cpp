// Damaged workbooks read through the access class: files whose records contradict each other or
// carry lengths and counts beyond their data. Each must either be refused with the engine's own
// exception or be read soundly, save, and open again showing the same.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include "CompoundFileBuilder.h"
#include "XlsRecordStreams.h"
#include "XlsWorkbookTestSupport.h"
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {

using namespace xlsbooktest;
using namespace xlstest;

// The workbook stream the engine writes for a new one-sheet workbook that Fill has filled.
Bytes NewWorkbookStream(const std::function<void(TXLSFile&)>& Fill) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(1);
    Fill(Xls);
    return WorkbookStream(SaveBytes(Xls));
}

// The offset of the data of the Nth (0-based) record with this id; fails the test when absent.
size_t RecordData(const Bytes& Stream, Word Id, int Nth = 0) {
    for (size_t I = 0; I + 4 <= Stream.size(); I += 4 + GetWord(&Stream[I], 2))
        if (GetWord(&Stream[I], 0) == Id && Nth-- == 0) return I + 4;
    ADD_FAILURE() << "no record 0x" << std::hex << Id;
    return 0;
}

// Opens the bytes, saves the workbook and opens the result: both must show the same cells.
std::vector<std::string> OpenSaveOpen(const Bytes& CompoundFile) {
    auto Xls = OpenBytes(CompoundFile);
    const std::vector<std::string> Cells = DumpCells(*Xls);
    auto Again = OpenBytes(SaveBytes(*Xls));
    EXPECT_EQ(DumpCells(*Again), Cells);
    return Cells;
}

// ---------------------------------------------------------------------------------------------
// Cached formula results
// ---------------------------------------------------------------------------------------------

// A STRING record after a formula whose cached result is a number belongs to no text result: the
// cell shows the number, before and after saving.
TEST(DamagedWorkbookFiles, StringRecordAfterANumberResultIsIgnored) {
    Bytes Stream = NewWorkbookStream([](TXLSFile& X) { X.SetCellFormulaX(1, 1, u"=\"ab\"", Variant(u"ab")); });
    const size_t F = RecordData(Stream, 0x0006);
    ASSERT_EQ(GetWord(&Stream[F], 12), 0xFFFFu);   // a text result, its STRING record after it
    RecordData(Stream, 0x0207);
    const double Number = 2.5;
    std::memcpy(&Stream[F + 6], &Number, sizeof Number);
    auto Xls = OpenBytes(BuildCompoundFile(Stream));
    EXPECT_EQ(Xls->GetCellValue(1, 1).AsDouble(), 2.5);
    OpenSaveOpen(BuildCompoundFile(Stream));
}

// ---------------------------------------------------------------------------------------------
// Compound files
// ---------------------------------------------------------------------------------------------

// A workbook small enough for the mini stream, in a compound file whose root entry records the
// mini stream (the root's chain) as empty while the mini FAT describes it: other readers open such
// files, and so does the engine, reading the chain; the saved workbook shows the same cells.
TEST(DamagedWorkbookFiles, MiniStreamRecordedAsEmptyIsReadFromTheRootsChain) {
    Bytes Stream = NewWorkbookStream([](TXLSFile& X) {
        X.SetCellValue(1, 1, Variant(41.5));
        X.SetCellValue(2, 1, Variant(u"kept"));
        X.SetCellFormulaX(3, 2, u"=A1*2", Variant(83.0));
    });
    size_t End = 0;   // the records, without the zero bytes that padded the stream to the cutoff
    while (End + 4 <= Stream.size() && !(GetWord(&Stream[End], 0) == 0 && GetWord(&Stream[End], 2) == 0))
        End += 4 + GetWord(&Stream[End], 2);
    Stream.resize(End);
    ASSERT_LT(Stream.size(), 4096u);
    const Bytes Good = BuildCompoundFile(Stream);
    Bytes Damaged = Good;
    const size_t RootSize = (GetCardinal(Good.data(), 48) + 1) * 512 + 120;
    ASSERT_GT(GetCardinal(Good.data(), int64_t(RootSize)), 0u);
    for (size_t I = 0; I < 4; ++I) Damaged[RootSize + I] = 0;
    const std::vector<std::string> Cells = OpenSaveOpen(Damaged);
    EXPECT_EQ(Cells, DumpCells(*OpenBytes(Good)));
    auto Xls = OpenBytes(Damaged);
    EXPECT_EQ(Xls->GetCellValue(1, 1).AsDouble(), 41.5);
    EXPECT_EQ(Xls->GetCellValue(2, 1).AsString(), u"kept");
    EXPECT_EQ(StringToUtf8(Xls->GetCellFormula(3, 2)), "=A1*2");
}

// A workbook in a stream named "Book", in a compound file whose header counts one mini FAT sector
// while the mini FAT's chain is empty (it starts at the end of a chain), and whose root records an
// empty mini stream starting at the workbook's first sector: other programs write such files. The
// file has no small streams; the workbook reads, and the saved file counts no mini FAT and keeps
// no copy of the workbook's sectors as a mini stream.
TEST(DamagedWorkbookFiles, MiniFatCountedButAbsentMeansNoSmallStreams) {
    const Bytes Stream = NewWorkbookStream([](TXLSFile& X) {
        X.SetCellValue(1, 1, Variant(u"NAVNETYPE"));
        X.SetCellValue(1, 2, Variant(u"NAVNEKODE"));
        X.SetCellValue(2, 1, Variant(6087.0));
    });
    ASSERT_GE(Stream.size(), 4096u);   // in ordinary sectors: no small stream at all
    TCfbBuilder B;
    B.AddStream(u"Book", Stream);
    TCfbLayout L;
    const Bytes Good = B.Build(&L);
    ASSERT_EQ(Get32(Good, 60), 0xFFFFFFFEu);
    ASSERT_EQ(Get32(Good, 64), 0u);
    Bytes File = Good;
    Put32(File, 64, 1);
    Put32(File, L.DirEntryPos(0) + 116, L.StartOf[1]);
    Put32(File, L.DirEntryPos(0) + 120, 0);

    const std::vector<std::string> Cells = OpenSaveOpen(File);
    EXPECT_EQ(Cells, DumpCells(*OpenBytes(Good)));
    auto Xls = OpenBytes(File);
    EXPECT_EQ(Xls->GetCellValue(1, 1).AsString(), u"NAVNETYPE");
    EXPECT_EQ(Xls->GetCellValue(2, 1).AsDouble(), 6087.0);
    const Bytes Saved = SaveBytes(*Xls);
    EXPECT_EQ(Get32(Saved, 60), 0xFFFFFFFEu);
    EXPECT_EQ(Get32(Saved, 64), 0u);
    EXPECT_LT(Saved.size(), File.size() + 4096);   // the workbook once, not again as a mini stream
}

}  // namespace
