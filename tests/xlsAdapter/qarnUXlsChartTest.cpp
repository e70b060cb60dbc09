// Chart substreams: reading the records of a chart with their nesting, writing them back, the AI
// records' formulas following rows, columns and sheets, copies, the zoom record, and refusal of
// damaged substreams and records.
#include <gtest/gtest.h>
#include "tests/xlsAdapter/XlsRecordStreams.h"
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"
#include "xlsAdapter/qarnUXlsChart.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"

using xlstest::Bytes;
using xlstest::Concat;
using xlstest::Frame;
using xlstest::MessageOf;
using xlstest::Msg;

namespace {

constexpr Word BeginId = 0x1033, EndId = 0x1034, AIId = 0x1051, SclId = 0x00A0;

Bytes Chunk(std::initializer_list<int> Values) {
    Bytes B;
    for (int V : Values) B.push_back(static_cast<uint8_t>(V));
    return B;
}
Bytes Bof() { return Frame(0x0809, Chunk({0x00, 0x06, 0x20, 0x00, 0x1C, 0x0E, 0xCC, 0x07, 1, 0, 0, 0, 6, 0, 0, 0})); }
Bytes Eof() { return Frame(0x000A, {}); }
Bytes Begin() { return Frame(BeginId, {}); }
Bytes End() { return Frame(EndId, {}); }
Bytes Scl(int Num, int Den) { return Frame(SclId, Chunk({Num, 0, Den, 0})); }
// An AI record whose formula is one 3-D area: sheet entry 0, rows Row1..Row2, column Col (both
// ends absolute unless Relative).
Bytes AreaAI(int Row1, int Row2, int Col, bool Relative = false) {
    const int Flags = Relative ? 0xC0 : 0;
    return Frame(AIId, Chunk({0x01, 0x02, 0, 0, 0, 0, 11, 0, 0x3B, 0, 0, Row1, 0, Row2, 0, Col, Flags, Col, Flags}));
}
Bytes CodeName(const String& Name) {
    auto R = TCodeNameRecord::CreateNew(Name);
    return Frame(R->Id, Bytes(R->DataSpan().begin(), R->DataSpan().end()));
}

// A chart three blocks deep, with records of the kinds the reader drops or moves.
Bytes NestedChart() {
    return Concat({Bof(), Frame(0x0014, {}), Frame(0x1060, Bytes(10, 1)),
                   Frame(0x0200, Chunk({0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 1, 0, 0, 0})), Frame(0x1002, Bytes(16, 2)),
                   Begin(), Frame(0x1003, Bytes(12, 3)), Begin(), AreaAI(1, 3, 1), Begin(), Scl(1, 1),
                   Frame(0x1025, Bytes(32, 4)), End(), End(), End(), CodeName(u"Graph"), Scl(3, 2), Eof()});
}
// What the chart writes for NestedChart: the chart font basis left out, the code name where it was.
Bytes NestedChartWritten(bool WithCodeName = true) {
    return Concat({Bof(), Frame(0x0014, {}), Frame(0x0200, Chunk({0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 1, 0, 0, 0})),
                   Frame(0x1002, Bytes(16, 2)), Begin(), Frame(0x1003, Bytes(12, 3)), Begin(), AreaAI(1, 3, 1), Begin(),
                   Scl(1, 1), Frame(0x1025, Bytes(32, 4)), End(), End(), End(),
                   WithCodeName ? CodeName(u"Graph") : Bytes(), Scl(3, 2), Eof()});
}

class ChartTest : public ::testing::Test {
protected:
    TWorkbook Book;   // registers the record classes, and gives the globals and their strings

    // Reads a chart substream (BOF first); Header is left after the chart's EOF.
    std::unique_ptr<TVeskChart> Load(const Bytes& Stream, TRecordHeader* After = nullptr) {
        xlstest::TOpenWorkbook Open = xlstest::OpenStream(Stream);
        TRecordHeader Header;
        auto First = xlstest::ReadRecords(*Open.File, 1, Header);
        auto Chart = std::make_unique<TVeskChart>(&Book.Globals());
        Chart->LoadFromStream(*Open.File, Header, TakeBOFRecord(std::move(First[0])), &Book.Globals().SST());
        if (After) *After = Header;
        return Chart;
    }
    static Bytes Save(TSheet& Sheet) {
        const int64_t Size = Sheet.TotalSize();
        return xlstest::WithoutPadding(xlstest::WriteStream([&](TOle2File& W) { Sheet.SaveToStream(W); }),
                                       static_cast<size_t>(Size));
    }
    static Bytes Written(TSheet& Sheet) {
        Bytes B = Save(Sheet);
        EXPECT_EQ(static_cast<int64_t>(B.size()), Sheet.TotalSize());
        return B;
    }
    static TChartAIRecord& AIOf(TVeskChart& Chart, int Index = 0) {
        return *Chart.ChartRecords().AICache().Items(Index);
    }
    static std::vector<int> Rows(const TChartAIRecord& AI) {
        return {AI.ReadWord(11), AI.ReadWord(13)};
    }
};

TEST_F(ChartTest, NestedRecordsAreWrittenBackInOrderWithTheirNesting) {
    auto Chart = Load(NestedChart());
    EXPECT_EQ(Written(*Chart), NestedChartWritten());
    EXPECT_EQ(Chart->CodeName(), u"Graph");
    EXPECT_EQ(Chart->OriginalDimensions.LastRow, 3u);
    EXPECT_EQ(Chart->OriginalDimensions.LastCol, 1);
    // The typed pointers see the top-level records only: the zoom is the outer SCL's.
    EXPECT_EQ(Chart->SheetZoom(), 150);
    EXPECT_EQ(Chart->RemainingData, nullptr);
    ASSERT_EQ(Chart->ChartRecords().AICache().Count(), 1);
    EXPECT_EQ(AIOf(*Chart).Flags, 0x0201);
    EXPECT_EQ(AIOf(*Chart).FLen, 11);
    // Clearing empties everything; saving then fails.
    Chart->Clear();
    EXPECT_EQ(Chart->ChartRecords().Count(), 0);
    EXPECT_EQ(Chart->ChartRecords().AICache().Count(), 0);
    EXPECT_EQ(Chart->SheetZoom(), 100);
    EXPECT_EQ(MessageOf([&] { Save(*Chart); }), Msg(ErrSectionNotLoaded));
}

TEST_F(ChartTest, AnEmbeddedChartHandsTheContinueAfterItsEofToItsDrawing) {
    const Bytes Stream = Concat({Bof(), Begin(), End(), Eof(), Frame(0x003C, Bytes(5, 7)), Frame(0x00EC, Bytes(3, 8))});
    xlstest::TOpenWorkbook Open = xlstest::OpenStream(Stream);
    TRecordHeader Header;
    xlstest::ReadRecords(*Open.File, 0, Header);
    std::unique_ptr<TVeskChart> Chart = TVeskChart::LoadEmbedded(*Open.File, Header, nullptr, nullptr);
    ASSERT_NE(Chart->RemainingData, nullptr);
    EXPECT_EQ(Chart->RemainingData->Id, 0x003C);
    EXPECT_EQ(Chart->RemainingData->DataSize(), 5);
    EXPECT_EQ(Header.Id, 0x00EC);
    EXPECT_EQ(Written(*Chart), Concat({Bof(), Begin(), End(), Eof()}));
    auto Copy = TSheet::CopyTo(Chart.get());
    EXPECT_EQ(dynamic_cast<TVeskChart&>(*Copy).RemainingData, nullptr);
    // Only a chart's BOF starts an embedded chart.
    Bytes Worksheet = Stream;
    Worksheet[6] = 0x10;
    xlstest::TOpenWorkbook Other = xlstest::OpenStream(Worksheet);
    xlstest::ReadRecords(*Other.File, 0, Header);
    EXPECT_EQ(MessageOf([&] { TVeskChart::LoadEmbedded(*Other.File, Header, nullptr, nullptr); }),
              Msg(ErrExcelRecordsInvalid));
}

TEST_F(ChartTest, DamagedSubstreamsAndRecordsAreRefused) {
    struct TCase {
        const char* Name;
        Bytes Stream;
        std::string Message;
    };
    const std::string Invalid = Msg(ErrExcelRecordsInvalid);
    const TCase Cases[] = {
        {"BOF inside the chart", Concat({Bof(), Begin(), Bof(), End(), Eof()}), Invalid},
        {"END outside any block", Concat({Bof(), End(), Eof()}), Invalid},
        {"EOF inside a block", Concat({Bof(), Begin(), Begin(), End(), Eof(), End(), Eof()}), Invalid},
        {"stream ends inside a block", Concat({Bof(), Begin(), Frame(0x1002, Bytes(16, 2))}), Invalid},
        {"AI shorter than its fixed fields", Concat({Bof(), Frame(AIId, Bytes(7, 0)), Eof()}),
         Msg(ErrRecordIdInvalid, {AIId})},
        {"AI formula beyond its data", Concat({Bof(), Frame(AIId, Chunk({1, 2, 0, 0, 0, 0, 5, 0, 0x3A, 0, 0})), Eof()}),
         Msg(ErrRecordIdInvalid, {AIId})},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(MessageOf([&] { Load(C.Stream); }), C.Message);
    }
}

TEST_F(ChartTest, BlocksNestedDeeperThanAnyChartNeedsAreReadWithoutRecursion) {
    constexpr int Deep = 200000;
    Bytes Stream = Bof();
    const Bytes Open = Begin(), Close = End(), Last = Eof();
    for (int I = 0; I < Deep; ++I) Stream.insert(Stream.end(), Open.begin(), Open.end());
    for (int I = 0; I < Deep; ++I) Stream.insert(Stream.end(), Close.begin(), Close.end());
    Stream.insert(Stream.end(), Last.begin(), Last.end());
    auto Chart = Load(Stream);
    EXPECT_EQ(Chart->ChartRecords().Count(), 2 * Deep);
    EXPECT_EQ(Written(*Chart), Stream);
    // Cut short inside the blocks: refused.
    Stream.resize(Stream.size() - 4 - 4 * (Deep / 2));
    EXPECT_EQ(MessageOf([&] { Load(Stream); }), Msg(ErrExcelRecordsInvalid));
}

TEST_F(ChartTest, TheAICacheFollowsTheList) {
    auto Ai = [](int Row) {
        const Bytes F = AreaAI(Row, Row, 0);
        TRecordData D(new uint8_t[F.size() - 4]);
        std::copy(F.begin() + 4, F.end(), D.get());
        return std::make_unique<TChartAIRecord>(AIId, static_cast<Word>(F.size() - 4), std::move(D));
    };
    TChartRecordList List;
    TChartAIRecord* A = Ai(1).release();
    List.Add(std::unique_ptr<TBaseRecord>(A));
    List.Add(std::make_unique<TBeginRecord>(BeginId, 0, nullptr));
    TChartAIRecord* B = Ai(2).release();
    List.Insert(0, std::unique_ptr<TBaseRecord>(B));
    ASSERT_EQ(List.AICache().Count(), 2);
    EXPECT_EQ(List.AICache().Items(0), A);
    EXPECT_EQ(List.AICache().Items(1), B);
    List.Delete(1);   // A
    ASSERT_EQ(List.AICache().Count(), 1);
    EXPECT_EQ(List.AICache().Items(0), B);
    List.SetItems(0, std::make_unique<TEndRecord>(EndId, 0, nullptr));   // B replaced
    EXPECT_EQ(List.AICache().Count(), 0);
    List.Add(Ai(3));
    List.Clear();
    EXPECT_EQ(List.AICache().Count(), 0);
    EXPECT_THROW(List.AICache().Items(0), EListError);
}

TEST_F(ChartTest, SeriesFormulasFollowRowsColumnsAndSheets) {
    auto Chart = Load(Concat({Bof(), Begin(), AreaAI(1, 3, 1), AreaAI(2, 4, 1, true), End(), Eof()}));
    TSheetInfo Info;
    Info.InsSheet = 0;
    Info.FormulaSheet = 1;
    Info.GetSheet = [](Word ExternSheet) { return int(ExternSheet); };
    // Two rows inserted at row 2 of sheet 0: the rows at and below it move (the check before
    // changes nothing).
    Chart->CheckRowsAndCols(2, 2, 0, 0, Info);
    EXPECT_EQ(Rows(AIOf(*Chart, 0)), (std::vector<int>{1, 3}));
    Chart->ArrangeInsertRowsAndCols(2, 2, 0, 0, Info);
    EXPECT_EQ(Rows(AIOf(*Chart, 0)), (std::vector<int>{1, 5}));
    EXPECT_EQ(Rows(AIOf(*Chart, 1)), (std::vector<int>{4, 6}));
    // Rows inserted on another sheet change nothing.
    Info.InsSheet = 3;
    Chart->ArrangeInsertRowsAndCols(0, 5, 0, 0, Info);
    EXPECT_EQ(Rows(AIOf(*Chart, 0)), (std::vector<int>{1, 5}));
    // A column inserted before column B of sheet 0.
    Info.InsSheet = 0;
    Chart->ArrangeInsertRowsAndCols(0, 0, 1, 1, Info);
    EXPECT_EQ(AIOf(*Chart, 0).ReadWord(15) & 0xFF, 2);
    // The embedding object copied ten rows down: relative references only follow.
    Chart->ArrangeCopyRowsAndCols(10, 0);
    EXPECT_EQ(Rows(AIOf(*Chart, 0)), (std::vector<int>{1, 5}));
    EXPECT_EQ(Rows(AIOf(*Chart, 1)), (std::vector<int>{14, 16}));
    // A sheet copy: references to the copied sheet point at the copy.
    TSheetInfo Copy;
    Copy.InsSheet = 4;
    Copy.FormulaSheet = 0;
    Copy.GetSheet = [](Word ExternSheet) { return int(ExternSheet); };
    Copy.SetSheet = [](Word Sheet) { return int(Sheet) + 10; };
    Chart->ArrangeCopySheet(Copy);
    EXPECT_EQ(AIOf(*Chart, 0).ReadWord(9), 14);
    // Deleting the referenced rows leaves a deleted reference of the same size.
    Info.InsSheet = 14;
    Chart->ArrangeInsertRowsAndCols(0, -20, 0, 0, Info);
    EXPECT_EQ(AIOf(*Chart, 0).ReadByte(8) & 0x1F, 0x1D);
    const Bytes Read = Concat({Bof(), Begin(), AreaAI(1, 3, 1), AreaAI(2, 4, 1, true), End(), Eof()});
    EXPECT_EQ(Written(*Chart).size(), Read.size());
}

TEST_F(ChartTest, AFormulaTokenTheWalkerDoesNotKnowIsAChartFormulaError) {
    auto Chart = Load(Concat({Bof(), Frame(AIId, Chunk({1, 2, 0, 0, 0, 0, 1, 0, 0xFF})), AreaAI(1, 3, 1), Eof()}));
    TSheetInfo Info;
    Info.InsSheet = 0;
    Info.GetSheet = [](Word ExternSheet) { return int(ExternSheet); };
    // The check fails first, changing nothing; the change itself fails the same way.
    EXPECT_EQ(MessageOf([&] { Chart->CheckRowsAndCols(0, 1, 0, 0, Info); }), Msg(ErrChartFormulaToken, {0xFF}));
    EXPECT_EQ(Rows(AIOf(*Chart, 1)), (std::vector<int>{1, 3}));
    EXPECT_EQ(MessageOf([&] { Chart->ArrangeInsertRowsAndCols(0, 1, 0, 0, Info); }), Msg(ErrChartFormulaToken, {0xFF}));
    EXPECT_EQ(MessageOf([&] { Chart->ArrangeCopyRowsAndCols(1, 1); }), Msg(ErrChartFormulaToken, {0xFF}));
    EXPECT_EQ(AIOf(*Chart, 0).ReadByte(8), 0xFF);
    // An empty formula is left alone.
    auto Empty = Load(Concat({Bof(), Frame(AIId, Chunk({0, 1, 0, 0, 0, 0, 0, 0})), Eof()}));
    EXPECT_NO_THROW(Empty->ArrangeInsertRowsAndCols(0, 1, 0, 0, Info));
}

TEST_F(ChartTest, ACopyKeepsItsOwnRecordsAndPointers) {
    auto Chart = Load(NestedChart());
    auto CopySheet = TSheet::CopyTo(Chart.get());
    auto& Copy = dynamic_cast<TVeskChart&>(*CopySheet);
    EXPECT_EQ(Written(Copy), NestedChartWritten(false));   // two sheets never share a code name
    // A code name given later goes before the EOF; a renamed one stays where it was read.
    Copy.SetCodeName(u"Other");
    Bytes WithName = NestedChartWritten(false);
    const Bytes Name = CodeName(u"Other");
    WithName.insert(WithName.end() - 4, Name.begin(), Name.end());
    EXPECT_EQ(Written(Copy), WithName);
    Chart->SetCodeName(u"Graph");
    EXPECT_EQ(Written(*Chart), NestedChartWritten());
    EXPECT_EQ(Copy.ChartRecords().AICache().Count(), 1);
    EXPECT_NE(&AIOf(Copy), &AIOf(*Chart));
    // The copy's zoom is its own SCL record.
    TSCLRecord* OuterScl = nullptr;
    for (int I = 0; I < Chart->ChartRecords().Count(); ++I)
        if (TBaseRecord* R = Chart->ChartRecords().Items(I); R->Id == SclId) OuterScl = static_cast<TSCLRecord*>(R);
    ASSERT_NE(OuterScl, nullptr);
    OuterScl->SetZoom(200);
    EXPECT_EQ(Chart->SheetZoom(), 200);
    EXPECT_EQ(Copy.SheetZoom(), 150);
    // The formulas of the copy move on their own.
    TSheetInfo Info;
    Info.InsSheet = 0;
    Info.GetSheet = [](Word ExternSheet) { return int(ExternSheet); };
    Copy.ArrangeInsertRowsAndCols(0, 1, 0, 0, Info);
    EXPECT_EQ(Rows(AIOf(Copy)), (std::vector<int>{2, 4}));
    EXPECT_EQ(Rows(AIOf(*Chart)), (std::vector<int>{1, 3}));
}

TEST_F(ChartTest, ACopysPointersSeeOnlyItsTopLevelRecords) {
    auto Chart = Load(Concat({Bof(), Scl(3, 2), Begin(), Scl(1, 1), Begin(), End(), Scl(2, 1), End(), Eof()}));
    EXPECT_EQ(Chart->SheetZoom(), 150);
    auto Copy = TSheet::CopyTo(Chart.get());
    EXPECT_EQ(dynamic_cast<TVeskChart&>(*Copy).SheetZoom(), 150);
}

TEST_F(ChartTest, AZoomRecordIsAppendedWhenMissing) {
    auto Chart = Load(Concat({Bof(), Frame(0x0015, {}), Begin(), End(), Eof()}));
    EXPECT_EQ(Chart->SheetZoom(), 100);
    Chart->SetSheetZoom(75);
    ASSERT_EQ(Chart->ChartRecords().Count(), 4);
    EXPECT_EQ(Chart->ChartRecords().Items(3)->Id, SclId);
    EXPECT_EQ(Chart->SheetZoom(), 75);
    Chart->AddZoomRecord();   // once only
    EXPECT_EQ(Chart->ChartRecords().Count(), 4);
    EXPECT_EQ(Written(*Chart), Concat({Bof(), Frame(0x0015, {}), Begin(), End(), Scl(75, 100), Eof()}));
    // Another kind of sheet never gets one.
    TVeskUnsupportedSheet Other(&Book.Globals());
    Other.SetSheetZoom(75);
    EXPECT_EQ(Other.SheetZoom(), 100);
}

TEST_F(ChartTest, HeaderAndFooterTextsKeepTheSizeExact) {
    auto Chart = Load(Concat({Bof(), Frame(0x0014, {}), Frame(0x0015, {}), Eof()}));
    Chart->SetPageHeader(u"&CSales by month");
    Chart->SetPageFooter(u"&P");
    const Bytes B = Written(*Chart);
    EXPECT_EQ(Chart->PageHeader(), u"&CSales by month");
    EXPECT_EQ(Chart->PageFooter(), u"&P");
    EXPECT_GT(B.size(), Concat({Bof(), Frame(0x0014, {}), Frame(0x0015, {}), Eof()}).size());
}

// ---------------------------------------------------------------------------------------------
// Substreams of other kinds (a macro sheet here) are kept as read.
// ---------------------------------------------------------------------------------------------
Bytes MacroBof() {
    return Frame(0x0809, Chunk({0x00, 0x06, 0x40, 0x00, 0x1C, 0x0E, 0xCC, 0x07, 1, 0, 0, 0, 6, 0, 0, 0}));
}

TEST_F(ChartTest, ASheetOfAnotherKindIsKeptAsRead) {
    auto Load = [&](const Bytes& Stream) {
        xlstest::TOpenWorkbook Open = xlstest::OpenStream(Stream);
        TRecordHeader Header;
        auto First = xlstest::ReadRecords(*Open.File, 1, Header);
        auto Sheet = std::make_unique<TVeskUnsupportedSheet>(&Book.Globals());
        Sheet->LoadFromStream(*Open.File, Header, TakeBOFRecord(std::move(First[0])), &Book.Globals().SST());
        return Sheet;
    };
    const Bytes Dimensions = Frame(0x0200, Chunk({0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 3, 0, 0, 0}));
    const Bytes Window = Frame(0x023E, Bytes(18, 0));
    auto Sheet = Load(Concat({MacroBof(), Frame(0x0055, Chunk({8, 0})), Dimensions, Frame(0x00D7, Bytes(4, 0)),
                              Window, Scl(3, 4), CodeName(u"Macros"), Eof()}));
    // The row index is dropped, the code name goes before the EOF, the rest stays in order.
    const Bytes Kept = Concat({MacroBof(), Frame(0x0055, Chunk({8, 0})), Dimensions, Window, Scl(3, 4)});
    EXPECT_EQ(Written(*Sheet), Concat({Kept, CodeName(u"Macros"), Eof()}));
    EXPECT_EQ(Sheet->OriginalDimensions.LastRow, 2u);
    EXPECT_EQ(Sheet->SheetZoom(), 75);
    auto Copy = TSheet::CopyTo(Sheet.get());
    ASSERT_NE(dynamic_cast<TVeskUnsupportedSheet*>(Copy.get()), nullptr);
    EXPECT_EQ(Written(*Copy), Concat({Kept, Eof()}));
    EXPECT_EQ(Copy->SheetZoom(), 75);
    EXPECT_EQ(MessageOf([&] { Load(Concat({MacroBof(), Window, MacroBof(), Eof(), Eof()})); }),
              Msg(ErrExcelRecordsInvalid));
    Sheet->Clear();
    EXPECT_EQ(MessageOf([&] { Save(*Sheet); }), Msg(ErrSectionNotLoaded));
}

}  // namespace
