// Manual page breaks: loading, adding and testing breaks, moving them with inserted and
// deleted rows and columns, and writing each kind as one record.
#include <gtest/gtest.h>

#include "tests/xlsAdapter/RecordClassTestKit.h"
#include "xlsAdapter/qarnUXlsPageBreaks.h"

using namespace xlstest;

namespace {

Bytes Breaks(Word Id, std::initializer_list<std::array<Word, 3>> Items) {
    Bytes B = Words({static_cast<uint32_t>(Items.size())});
    for (const auto& I : Items) B = Concat({B, Words({I[0], I[1], I[2]})});
    return Frame(Id, B);
}

template <class TList>
std::vector<int> Keys(const TList& L) {
    std::vector<int> R;
    for (int I = 0; I < L.Count(); ++I) R.push_back(L.Items(I)->Key());
    return R;
}

template <class TList>
Bytes Saved(TList& L) {
    const int64_t Size = L.TotalSize();
    const Bytes B = Written([&](TOle2File& F) { L.SaveToStream(F); }, static_cast<size_t>(Size));
    EXPECT_EQ(static_cast<int64_t>(B.size()), Size);
    return B;
}

}  // namespace

TEST(PageBreaks, LoadedBreaksAreSortedWithoutDuplicatesAndWrittenBack) {
    THPageBreakList H;
    H.AddRecord(ReadAs<THPageBreakRecord>(Breaks(0x001B, {{20, 0, 255}, {5, 0, 100}, {20, 0, 7}})));
    EXPECT_EQ(Keys(H), (std::vector<int>{5, 20}));
    EXPECT_EQ(H.Items(1)->BreakData.Col2, 255);   // the first of the duplicates stays
    EXPECT_EQ(Saved(H), Breaks(0x001B, {{5, 0, 100}, {20, 0, 255}}));

    TVPageBreakList V;
    V.AddBreak(3);
    V.AddBreak(1);
    EXPECT_TRUE(V.HasPageBreak(3));
    EXPECT_FALSE(V.HasPageBreak(2));
    EXPECT_EQ(Saved(V), Breaks(0x001A, {{1, 0, 0xFFFF}, {3, 0, 0xFFFF}}));

    // A sheet without breaks writes neither record.
    THPageBreakList None;
    EXPECT_EQ(None.TotalSize(), 0);
    EXPECT_TRUE(Saved(None).empty());

    // A range save writes the breaks of the range with their keys unchanged.
    const TXlsCellRange Range{0, 10, 255, 30};
    EXPECT_EQ(H.TotalRangeSize(Range), 12);
    EXPECT_EQ(Written([&](TOle2File& F) { H.SaveRangeToStream(F, Range); }, 12), Breaks(0x001B, {{20, 0, 255}}));

    // A record whose breaks run past its data is refused.
    THPageBreakList Damaged;
    EXPECT_EQ(MessageOf([&] { Damaged.AddRecord(ReadAs<THPageBreakRecord>(Frame(0x001B, Words({3, 1, 0, 255})))); }),
              Msg(ErrRecordIdInvalid, {0x1B}));
}

TEST(PageBreaks, AddingAndDeletingBreaks) {
    THPageBreakList H;
    H.AddBreak(10);
    H.AddBreak(10);   // already there: nothing changes
    EXPECT_EQ(H.Count(), 1);
    H.DeleteBreak(11);
    H.DeleteBreak(10);
    EXPECT_EQ(H.Count(), 0);
    for (int I = 0; I < 1026; ++I) H.AddBreak(static_cast<Word>(I));
    EXPECT_EQ(MessageOf([&] { H.AddBreak(5000); }), Msg(ErrTooManyPageBreaks));
    EXPECT_EQ(MessageOf([&] { H.AddBreak(5); }), Msg(ErrTooManyPageBreaks));   // the limit comes first
    EXPECT_EQ(H.TotalSize(), 6 + 6 * 1026);

    THPageBreakList Copy;
    Copy.CopyFrom(H);
    EXPECT_EQ(Keys(Copy), Keys(H));
}

TEST(PageBreaks, BreaksFollowInsertedAndDeletedRowsAndColumns) {
    THPageBreakList H;
    for (Word R : {9, 10, 12, 14, 20}) H.AddBreak(R);
    H.DeleteRows(10, 5);
    EXPECT_EQ(Keys(H), (std::vector<int>{9, 15}));
    H.InsertRows(10, 5);
    EXPECT_EQ(Keys(H), (std::vector<int>{9, 20}));

    TVPageBreakList V;
    for (Word C : {2, 200, 250}) V.AddBreak(C);
    // Moving a break past the last column fails and moves nothing.
    EXPECT_EQ(MessageOf([&] { V.InsertCols(100, 10); }), Msg(ErrTooManyEntries, {260, 255}));
    EXPECT_EQ(Keys(V), (std::vector<int>{2, 200, 250}));
    V.InsertCols(100, 5);
    EXPECT_EQ(Keys(V), (std::vector<int>{2, 205, 255}));
    V.DeleteCols(0, 3);
    EXPECT_EQ(Keys(V), (std::vector<int>{202, 252}));

    THPageBreakList Last;
    Last.AddBreak(65530);
    EXPECT_EQ(MessageOf([&] { Last.InsertRows(0, 6); }), Msg(ErrTooManyEntries, {65536, 65535}));
    Last.InsertRows(0, 5);
    EXPECT_EQ(Keys(Last), (std::vector<int>{65535}));
}
