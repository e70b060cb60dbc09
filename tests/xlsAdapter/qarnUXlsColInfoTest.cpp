// Column information: COLINFO records split into per-column entries, written back as runs,
// the worksheet's column operations, and columns inserted, deleted and copied.
#include <gtest/gtest.h>

#include "tests/xlsAdapter/RecordUnitsTestKit.h"
#include "xlsAdapter/qarnUXlsColInfo.h"

using namespace xlsunits;

namespace {

Bytes ColInfoFrame(int First, int Last, int Width, int XF, int Options) {
    return Frame(recid::ColInfo, Words({uint32_t(First), uint32_t(Last), uint32_t(Width), uint32_t(XF), uint32_t(Options), 0}));
}

// A list loaded from COLINFO frames, read through the framing.
std::unique_ptr<TColInfoList> Load(const Bytes& Frames) {
    auto List = std::make_unique<TColInfoList>();
    for (auto& R : ReadFrames(Frames)) {
        auto* C = dynamic_cast<TColInfoRecord*>(R.get());
        if (!C) throw std::runtime_error("not a COLINFO record");
        R.release();
        List->AddRecord(std::unique_ptr<TColInfoRecord>(C));
    }
    return List;
}

Bytes Saved(const TColInfoList& L) {
    return Written([&](TOle2File& F) { L.SaveToStream(F); }, L.TotalSize());
}

TSheetInfo SameSheet() {
    TSheetInfo S;
    S.InsSheet = 0;
    S.FormulaSheet = 0;
    return S;
}

std::vector<int> Columns(const TColInfoList& L) {
    std::vector<int> C;
    for (int I = 0; I < L.Count(); ++I) C.push_back(L.Items(I)->Column);
    return C;
}

}  // namespace

using ColInfoClasses = TWithRecordClasses<&RegisterColInfoRecordClasses, recid::ColInfo>;
class ColInfoRecord : public ColInfoClasses {};
class ColInfoList : public ColInfoClasses {};

TEST_F(ColInfoRecord, ReadsItsFieldsAndWritesItsBytesBack) {
    const Bytes F = ColInfoFrame(2, 5, 3000, 17, 0x0201);
    auto R = ReadAs<TColInfoRecord>(F);
    const TColInfoDat D = R->D();
    EXPECT_EQ(D.FirstColumn, 2);
    EXPECT_EQ(D.LastColumn, 5);
    EXPECT_EQ(D.Width, 3000);
    EXPECT_EQ(D.XF, 17);
    EXPECT_EQ(D.Options, 0x0201);
    EXPECT_EQ(SavedBytes(*R), F);
}

TEST_F(ColInfoRecord, ShortRecordIsRefused) {
    EXPECT_EQ(MessageOf([] { ReadFrames(Frame(recid::ColInfo, Words({0, 1, 2, 3}))); }),
              Msg(ErrRecordIdInvalid, {int(recid::ColInfo)}));
}

TEST_F(ColInfoList, RecordsBecomeOneEntryPerColumnAndRunsOnSave) {
    struct Case {
        const char* What;
        Bytes In;
        Bytes Out;
        int Entries;
    };
    const Case Cases[] = {
        {"whole row", ColInfoFrame(0, 255, 2000, 15, 0), ColInfoFrame(0, 255, 2000, 15, 0), 256},
        {"last column 256", ColInfoFrame(0, 256, 2000, 15, 0), ColInfoFrame(0, 256, 2000, 15, 0), 257},
        {"gap column", Concat({ColInfoFrame(1, 1, 900, 15, 0), ColInfoFrame(3, 3, 900, 15, 0)}),
         Concat({ColInfoFrame(1, 1, 900, 15, 0), ColInfoFrame(3, 3, 900, 15, 0)}), 2},
        {"equal neighbours join", Concat({ColInfoFrame(1, 2, 900, 15, 0), ColInfoFrame(3, 4, 900, 15, 0)}),
         ColInfoFrame(1, 4, 900, 15, 0), 4},
        {"different options split",
         Concat({ColInfoFrame(0, 1, 900, 15, 0), ColInfoFrame(2, 2, 900, 15, 1), ColInfoFrame(3, 3, 900, 16, 0)}),
         Concat({ColInfoFrame(0, 1, 900, 15, 0), ColInfoFrame(2, 2, 900, 15, 1), ColInfoFrame(3, 3, 900, 16, 0)}), 4},
        {"beyond the sheet", ColInfoFrame(256, 300, 900, 15, 0), Bytes(), 1},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        auto L = Load(C.In);
        EXPECT_EQ(L->Count(), C.Entries);
        EXPECT_EQ(L->TotalSize(), static_cast<int64_t>(C.Out.size()));
        EXPECT_EQ(Saved(*L), C.Out);
    }
}

TEST_F(ColInfoList, RangeSaveWritesTheColumnsOfTheRangeOnly) {
    auto L = Load(Concat({ColInfoFrame(0, 9, 1000, 15, 0)}));
    const TXlsCellRange R{5, 0, 7, 10};
    const Bytes Expected = ColInfoFrame(5, 7, 1000, 15, 0);
    EXPECT_EQ(L->TotalRangeSize(R), static_cast<int64_t>(Expected.size()));
    EXPECT_EQ(Written([&](TOle2File& F) { L->SaveRangeToStream(F, R); }, L->TotalRangeSize(R)), Expected);
    const TXlsCellRange Outside{20, 0, 30, 10};
    EXPECT_EQ(L->TotalRangeSize(Outside), 0);
}

TEST_F(ColInfoList, FindSortsAndReportsTheInsertionPoint) {
    TColInfoList L;
    for (int C : {7, 2, 5}) L.Add(std::make_unique<TColInfo>(C, 100, 15, 0));
    EXPECT_FALSE(L.Sorted());
    int Index = -1;
    EXPECT_TRUE(L.Find(5, Index));
    EXPECT_EQ(Index, 1);
    EXPECT_TRUE(L.Sorted());
    EXPECT_FALSE(L.Find(6, Index));
    EXPECT_EQ(Index, 2);
    EXPECT_FALSE(L.Find(200, Index));
    EXPECT_EQ(Index, 3);
}

TEST_F(ColInfoList, WorksheetColumnOperations) {
    TColInfoList L;
    constexpr int Def = 2344;
    EXPECT_EQ(L.GetColWidth(3, Def), Def);
    EXPECT_EQ(L.GetColFormat(3), -1);
    EXPECT_FALSE(L.GetColHidden(3));
    L.SetColHidden(3, false, Def);   // nothing to show: no entry is made
    EXPECT_EQ(L.Count(), 0);

    L.SetColWidth(3, 0);
    L.SetColHidden(3, true, Def);
    EXPECT_TRUE(L.GetColHidden(3));
    EXPECT_EQ(L.GetColWidth(3, Def, true), 0);
    L.SetColHidden(3, false, Def);   // a hidden column of width 0 gets the default width back
    EXPECT_EQ(L.GetColWidth(3, Def), Def);

    L.SetColFormat(4, 21, Def);
    EXPECT_EQ(L.GetColFormat(4), 21);
    EXPECT_EQ(L.GetColWidth(4, 999), Def);
    L.SetColOulineLevel(9, 5, Def);
    L.SetColOulineLevel(8, 10, Def);   // only the low three bits count
    EXPECT_EQ(L.GetColOutlineLevel(9), 5);
    EXPECT_EQ(L.GetColOutlineLevel(8), 2);
    EXPECT_EQ(L.MaxOutlineLevel(), 5);
    EXPECT_EQ(L.Items(L.Count() - 1)->Options, 0x0500);
    EXPECT_EQ(Columns(L), (std::vector<int>{3, 4, 8, 9}));

    EXPECT_EQ(MessageOf([&] { L.SetColWidth(256, 10); }), Msg(ErrInvalidColumn, {256}));
    EXPECT_EQ(MessageOf([&] { L.GetColWidth(-1, Def); }), Msg(ErrInvalidColumn, {-1}));
}

TEST_F(ColInfoList, InsertedColumnsMoveEntriesOnTheChangedSheetOnly) {
    TColInfoList L;
    for (int C : {1, 4, 250}) L.Add(std::make_unique<TColInfo>(C, 100 + C, 15, 0));
    TSheetInfo Other;
    Other.InsSheet = 0;
    Other.FormulaSheet = 1;
    L.ArrangeInsertCols(2, 3, Other);
    EXPECT_EQ(Columns(L), (std::vector<int>{1, 4, 250}));
    L.ArrangeInsertCols(2, 10, SameSheet());
    // Column 250 + 10 leaves the sheet: its entry goes instead of wrapping to the left edge.
    EXPECT_EQ(Columns(L), (std::vector<int>{1, 14}));
    EXPECT_EQ(L.Items(1)->Width, 104);
}

TEST_F(ColInfoList, DeletedColumnsTakeTheirEntriesAndMoveTheRestLeft) {
    TColInfoList L;
    for (int C : {0, 3, 4, 5, 9}) L.Add(std::make_unique<TColInfo>(C, 100 + C, 15, 0));
    L.DeleteCols(3, 2, SameSheet());
    EXPECT_EQ(Columns(L), (std::vector<int>{0, 3, 7}));
    EXPECT_EQ(L.Items(1)->Width, 105);
    EXPECT_EQ(L.Items(2)->Width, 109);
}

TEST_F(ColInfoList, CopiedColumnsLandInEachInsertedBlock) {
    TColInfoList L;
    L.Add(std::make_unique<TColInfo>(1, 500, 20, 0));
    L.Add(std::make_unique<TColInfo>(2, 600, 21, 1));
    L.Add(std::make_unique<TColInfo>(9, 700, 22, 0));   // replaced by a copy
    // Two copies of columns 1..2 inserted at column 8: first the gap, then the copies.
    L.ArrangeInsertCols(8, 4, SameSheet());
    EXPECT_EQ(Columns(L), (std::vector<int>{1, 2, 13}));
    L.Add(std::make_unique<TColInfo>(9, 700, 22, 0));
    L.CopyCols(1, 2, SameSheet(), 2, 8);
    EXPECT_EQ(Columns(L), (std::vector<int>{1, 2, 8, 9, 10, 11, 13}));
    for (int I : {2, 4}) EXPECT_EQ(L.Items(I)->Width, 500);
    for (int I : {3, 5}) {
        EXPECT_EQ(L.Items(I)->Width, 600);
        EXPECT_EQ(L.Items(I)->Options, 1);
    }
    const Bytes Out = Saved(L);
    EXPECT_EQ(Out, Concat({ColInfoFrame(1, 1, 500, 20, 0), ColInfoFrame(2, 2, 600, 21, 1), ColInfoFrame(8, 8, 500, 20, 0),
                           ColInfoFrame(9, 9, 600, 21, 1), ColInfoFrame(10, 10, 500, 20, 0), ColInfoFrame(11, 11, 600, 21, 1),
                           ColInfoFrame(13, 13, 700, 22, 0)}));
}

TEST_F(ColInfoList, CopyFromCopiesEveryEntry) {
    auto L = Load(ColInfoFrame(3, 6, 800, 15, 0));
    TColInfoList Copy;
    Copy.Add(std::make_unique<TColInfo>(100, 1, 1, 1));
    Copy.CopyFrom(*L);
    EXPECT_EQ(Columns(Copy), (std::vector<int>{3, 4, 5, 6}));
    L->SetColWidth(3, 1);
    EXPECT_EQ(Copy.Items(0)->Width, 800);
}
