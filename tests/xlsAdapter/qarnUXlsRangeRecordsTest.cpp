// Range groups and merged cells: record arithmetic, loading and saving MERGECELLS records,
// merging and unmerging, and ranges that follow inserted, copied and deleted rows and columns.
#include <gtest/gtest.h>

#include "tests/xlsAdapter/RecordClassTestKit.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"
#include "xlsAdapter/qarnUXlsRangeRecords.h"
#include "xlsAdapter/qarnUXlsRowColEntriesRanges.h"

using namespace xlstest;

namespace {

const TSheetInfo NoSheet;

std::vector<TExcelRange> Ranges(const TMergedCells& M) {
    std::vector<TExcelRange> R;
    for (int I = 0; I < M.MergedCount(); ++I) R.push_back(M.RangeValuesList().Items(I));
    return R;
}

Bytes MergeRecord(std::initializer_list<TExcelRange> Items) {
    Bytes B = Words({static_cast<uint32_t>(Items.size())});
    for (const TExcelRange& R : Items) B = Concat({B, Words({R.R1, R.R2, R.C1, R.C2})});
    return Frame(0x00E5, B);
}

std::unique_ptr<TMergedCells> Loaded(const Bytes& Frames) {
    auto Records = ReadFrames(Frames);
    auto M = std::make_unique<TMergedCells>();
    TOpenWorkbook W = OpenStream(Bytes());
    TRecordHeader Header;
    M->LoadFromStream(*W.File, Header, std::move(Records.at(0)));
    return M;
}

Bytes Saved(const TMergedCells& M) {
    return Written([&](TOle2File& F) { M.SaveToStream(F); }, static_cast<size_t>(M.TotalSize()));
}

}  // namespace

TEST(MergedCells, RecordsLoadAndSaveBack) {
    const Bytes F = MergeRecord({{0, 1, 0, 2}, {5, 9, 3, 3}});
    auto M = Loaded(F);
    EXPECT_EQ(M->MergedCount(), 2);
    EXPECT_EQ(Saved(*M), F);
    const TXlsCellRange R = M->MergedCell(1);
    EXPECT_EQ(R.Left, 3);
    EXPECT_EQ(R.Top, 5);
    EXPECT_EQ(R.Right, 3);
    EXPECT_EQ(R.Bottom, 9);

    TXlsCellRange Bounds{};
    EXPECT_TRUE(M->CheckCell(7, 3, Bounds));
    EXPECT_EQ(Bounds.Top, 5);
    EXPECT_FALSE(M->CheckCell(7, 4, Bounds));

    // A count beyond the record's data is refused.
    EXPECT_EQ(MessageOf([] { Loaded(Frame(0x00E5, Concat({Words({3}), Words({0, 1, 0, 1})}))); }), Msg(ErrReadingRecord));
    // An entry without ranges writes nothing.
    TMergedCells Empty;
    EXPECT_EQ(Empty.TotalSize(), 0);
    EXPECT_TRUE(Saved(Empty).empty());
}

TEST(MergedCells, ManyRangesSplitIntoRecordsOf513) {
    TMergedCells M;
    for (int I = 0; I < 1000; ++I) M.MergeCells(I * 2, 0, I * 2 + 1, 0);
    EXPECT_EQ(M.TotalSize(), 8012);
    const Bytes B = Saved(M);
    ASSERT_EQ(B.size(), 8012u);
    EXPECT_EQ(GetWord(B.data(), 2), 4106);
    EXPECT_EQ(GetWord(B.data(), 4), 513);
    EXPECT_EQ(GetWord(B.data(), 4 + 4106 + 2), 3898);
    EXPECT_EQ(GetWord(B.data(), 4 + 4106 + 4), 487);
    // Reading both records back gives the same ranges.
    auto Records = ReadFrames(B);
    ASSERT_EQ(Records.size(), 2u);
    TMergedCells Back;
    TOpenWorkbook W = OpenStream(Bytes());
    TRecordHeader Header;
    Back.LoadFromStream(*W.File, Header, std::move(Records[0]));
    TMergedCells Second;
    Second.LoadFromStream(*W.File, Header, std::move(Records[1]));
    EXPECT_EQ(Back.MergedCount() + Second.MergedCount(), 1000);

    // A range save of 600 ranges: records of 513 and 87, the second with the 514th to 600th.
    const TXlsCellRange Range{0, 0, 0, 1199};
    EXPECT_EQ(M.RangeValuesList().CountRangeRecords(Range), 600);
    const int64_t Size = M.TotalRangeSize(Range);
    EXPECT_EQ(Size, 2 * 6 + 8 * 600);
    const Bytes R = Written([&](TOle2File& F) { M.SaveRangeToStream(F, Range); }, static_cast<size_t>(Size));
    ASSERT_EQ(static_cast<int64_t>(R.size()), Size);
    const size_t Second0 = 4 + 2 + 8 * 513;
    EXPECT_EQ(GetWord(R.data(), Second0 + 4), 87);
    EXPECT_EQ(GetWord(R.data(), Second0 + 6), 2 * 513);      // R1 of the 514th range
    EXPECT_EQ(GetWord(R.data(), R.size() - 8), 2 * 599);     // R1 of the 600th

    TRangeValuesList L(513, 0);
    EXPECT_EQ(L.RepeatCountR(0), 1);
    EXPECT_EQ(L.RepeatCountR(513), 1);
    EXPECT_EQ(L.RepeatCountR(514), 2);
    EXPECT_EQ(L.RecordSizeR(1, 1000), 3898);
    EXPECT_EQ(L.TotalSizeR(1000), 8012);
}

TEST(MergedCells, MergingSwallowsOverlappingRanges) {
    TMergedCells M;
    int R1 = 1, C1 = 1, R2 = 2, C2 = 2;   // B2:C3 after A1:B2
    M.MergeCells(0, 0, 1, 1);
    M.PreMerge(R1, C1, R2, C2);
    M.MergeCells(R1, C1, R2, C2);
    EXPECT_EQ(Ranges(M), (std::vector<TExcelRange>{{0, 2, 0, 2}}));

    // Invalid and single-cell ranges are ignored.
    for (const auto& [A, B, C, D] : {std::tuple{3, 3, 3, 3}, std::tuple{-1, 0, 2, 2}, std::tuple{5, 0, 4, 2},
                                     std::tuple{0, 0, 65536, 1}, std::tuple{0, 0, 1, 256}, std::tuple{0, 5, 1, 4}})
        M.MergeCells(A, B, C, D);
    EXPECT_EQ(M.MergedCount(), 1);

    M.MergeCells(10, 0, 12, 3);
    M.UnMergeCells(10, 0, 12, 2);   // not an exact match
    EXPECT_EQ(M.MergedCount(), 2);
    M.UnMergeCells(10, 0, 12, 3);
    EXPECT_EQ(Ranges(M), (std::vector<TExcelRange>{{0, 2, 0, 2}}));
}

TEST(MergedCells, RangesFollowRowAndColumnEdits) {
    TMergedCells M;
    M.MergeCells(3, 1, 4, 2);   // rows 3-4: removed when rows 3-4 go
    M.MergeCells(2, 1, 5, 2);   // rows 2-5: shrinks to 2-3
    M.MergeCells(3, 0, 4, 0);   // one column, rows 3-4
    M.MergeCells(8, 4, 9, 6);   // below: moves up
    M.DeleteRowsOrCols(3, 2, NoSheet, false);
    EXPECT_EQ(Ranges(M), (std::vector<TExcelRange>{{2, 3, 1, 2}, {6, 7, 4, 6}}));

    // Deleting row 3 removes a one-column merge of rows 3-4 that would become one cell.
    TMergedCells N;
    N.MergeCells(3, 0, 4, 0);
    N.DeleteRowsOrCols(3, 1, NoSheet, false);
    EXPECT_EQ(N.MergedCount(), 0);
    // Ranges of other groups (conditional formats) that allow single cells stay as one row.
    TRangeValuesList Cf(1000, 0);
    Cf.Add(TExcelRange{3, 4, 0, 0});
    Cf.DeleteRows(3, 1, true, false);
    Cf.ArrangeInsertRowsAndCols(3, -1, 1 << 30, 0);
    ASSERT_EQ(Cf.Count(), 1);
    EXPECT_EQ(Cf.Items(0), (TExcelRange{3, 3, 0, 0}));

    // Two copies of rows 0-1 inserted at row 10: the merge of rows 0-1 is copied to 10-11 and 12-13.
    TMergedCells C;
    C.MergeCells(0, 0, 1, 3);
    C.MergeCells(10, 0, 10, 2);
    C.InsertAndCopyRowsOrCols(0, 1, 10, 2, NoSheet, false);
    EXPECT_EQ(Ranges(C), (std::vector<TExcelRange>{{0, 1, 0, 3}, {14, 14, 0, 2}, {10, 11, 0, 3}, {12, 13, 0, 3}}));

    // Columns: one copy of columns 0-1 inserted at column 2.
    TMergedCells K;
    K.MergeCells(0, 0, 5, 1);
    K.InsertAndCopyRowsOrCols(0, 1, 2, 1, NoSheet, true);
    EXPECT_EQ(Ranges(K), (std::vector<TExcelRange>{{0, 5, 0, 1}, {0, 5, 2, 3}}));

    // A copy that would leave the sheet fails and changes nothing.
    TMergedCells Edge;
    Edge.MergeCells(100, 0, 101, 1);
    Edge.MergeCells(65534, 0, 65535, 1);
    const auto Before = Ranges(Edge);
    EXPECT_EQ(MessageOf([&] { Edge.InsertAndCopyRowsOrCols(100, 101, 65534, 2, NoSheet, false); }),
              Msg(ErrTooManyEntries, {65537, 65535}));
    EXPECT_EQ(Ranges(Edge), Before);
}

TEST(MergedCells, TheRangeListPassesEveryOperationToItsEntries) {
    TRangeList L;
    auto A = std::make_unique<TMergedCells>();
    A->MergeCells(0, 0, 1, 1);
    auto B = std::make_unique<TMergedCells>();
    B->MergeCells(5, 5, 6, 6);
    B->MergeCells(8, 0, 9, 0);
    L.Add(std::move(A));
    L.Add(std::move(B));
    L.Add(std::make_unique<TMergedCells>());   // an empty entry writes nothing
    EXPECT_EQ(L.TotalSize(), (6 + 8) + (6 + 16));
    const Bytes All = Written([&](TOle2File& F) { L.SaveToStream(F); }, static_cast<size_t>(L.TotalSize()));
    EXPECT_EQ(All, Concat({MergeRecord({{0, 1, 0, 1}}), MergeRecord({{5, 6, 5, 6}, {8, 9, 0, 0}})}));
    const TXlsCellRange Range{0, 4, 255, 9};
    EXPECT_EQ(L.TotalRangeSize(Range), 6 + 16);

    TRangeList Copy;
    Copy.CopyFrom(L);
    L.DeleteRowsOrCols(0, 2, NoSheet, false);
    EXPECT_EQ(L.TotalSize(), 6 + 16);
    EXPECT_EQ(Copy.TotalSize(), (6 + 8) + (6 + 16));
    Copy.InsertAndCopyRowsOrCols(0, 0, 0, 1, NoSheet, false);
    EXPECT_EQ(static_cast<TMergedCells*>(Copy.Items(1))->MergedCell(0).Top, 6);
}
