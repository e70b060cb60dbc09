// Record lists: ownership, exact cached sizes, typed lists, search by column and the joining
// walk of a row's cells.
#include <gtest/gtest.h>
#include <algorithm>

#include <thread>

#include "tests/xlsAdapter/XlsRecordStreams.h"
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "host/rtl/HeapMemory.h"
#include "xlsAdapter/qarnUXlsSortedSearch.h"

using namespace xlstest;

namespace {

TRecordData DataOf(const Bytes& B) {
    if (B.empty()) return nullptr;
    TRecordData D(new uint8_t[B.size()]);
    std::copy(B.begin(), B.end(), D.get());
    return D;
}

std::unique_ptr<TBaseRecord> Raw(Word Id, size_t Size) {
    return std::make_unique<TBaseRecord>(Id, static_cast<Word>(Size), DataOf(Filler(Size)));
}

std::unique_ptr<TBaseRowColRecord> At(int Row, int Col, size_t Size = 6) {
    Bytes B = Filler(Size);
    B[0] = uint8_t(Row);
    B[1] = uint8_t(Row >> 8);
    B[2] = uint8_t(Col);
    B[3] = uint8_t(Col >> 8);
    return std::make_unique<TBaseRowColRecord>(0x0208, static_cast<Word>(Size), DataOf(B));
}

// A cell that joins the cell in the next column into one multiple-cell record, as RK cells do:
// first piece header, row, column, XF and value; middle pieces XF and value; the last piece XF,
// value and the last column.
class TJoiningCell : public TCellRecord {
public:
    using TCellRecord::TCellRecord;
    TBaseRecordClass ClassType() const override { return &CreateRecord<TJoiningCell>; }
    static std::unique_ptr<TJoiningCell> Make(int Row, int Col, uint32_t Value) {
        auto R = CreateFromData<TJoiningCell>(0x027E, 10, Word(Row), Word(Col), 15);
        R->WriteCardinal(6, Value);
        return R;
    }
    bool CanJoinNext(const TCellRecord* NextRecord, int MaxCol) const override {
        return dynamic_cast<const TJoiningCell*>(NextRecord) && NextRecord->Column() == Column() + 1 &&
               NextRecord->Column() <= MaxCol;
    }
    void SaveFirstMul(TOle2File& W, int JoinedRecordSize) const override {
        W.WriteHeader(0x00BD, static_cast<Word>(JoinedRecordSize - 4));
        W.Write16(Row());
        W.Write16(Column());
        SaveMidMul(W);
    }
    void SaveMidMul(TOle2File& W) const override {
        W.Write16(XF());
        W.Write32(ReadCardinal(6));
    }
    void SaveLastMul(TOle2File& W) const override {
        SaveMidMul(W);
        W.Write16(Column());
    }
    int64_t TotalSizeFirst() const override { return 14; }
    int64_t TotalSizeMid() const override { return 6; }
    int64_t TotalSizeLast() const override { return 8; }
};

Bytes WrittenPrefix(const std::function<void(TOle2File&)>& Save, int64_t Size) {
    Bytes W = WriteStream(Save);
    W.resize(static_cast<size_t>(Size));
    return W;
}

}  // namespace

TEST(RecordLists, TotalSizeFollowsEveryChange) {
    TBaseRecordList L;
    EXPECT_EQ(L.TotalSize(), 0);
    L.Add(Raw(0x0867, 10));
    auto WithChain = Raw(0x00FC, 20);
    WithChain->AddContinue(std::make_unique<TContinueRecord>(recid::Continue, 5, DataOf(Filler(5))));
    L.Add(std::move(WithChain));
    L.Insert(0, Raw(0x0001, 0));
    L.Add(std::make_unique<TIgnoreRecord>(Word(0x00D7), Word(8), DataOf(Filler(8))));
    EXPECT_EQ(L.Count(), 4);
    EXPECT_EQ(L.TotalSize(), 4 + 14 + (24 + 9) + 0);

    L.Delete(1);   // the 14-byte record
    EXPECT_EQ(L.TotalSize(), 4 + 33);
    L.SetItems(1, nullptr);   // replaced by an empty element
    EXPECT_EQ(L.TotalSize(), 4);
    L.SetItems(1, Raw(0x0867, 100));
    EXPECT_EQ(L.TotalSize(), 108);
    L.AdaptSize(-3);
    EXPECT_EQ(L.TotalSize(), 105);
    L.AdaptSize(3);

    // What the list writes is what it counts; empty elements are skipped.
    L.Insert(0, nullptr);
    const Bytes W = WriteStream([&](TOle2File& F) { L.SaveToStream(F); });
    EXPECT_EQ(Bytes(W.begin(), W.begin() + 108), Concat({Frame(0x0001, {}), Frame(0x0867, Filler(100))}));
    L.Clear();
    EXPECT_EQ(L.TotalSize(), 0);
    EXPECT_EQ(L.Count(), 0);
}

// A row's list keeps no sum: its size is counted from its records, so a record that grows while
// in the list is counted as it is now.
TEST(RecordLists, RowListsCountTheirSizeWhenAsked) {
    TBaseRowColRecordList L;
    EXPECT_EQ(L.TotalSize(), 0);
    L.Add(At(1, 4, 6));
    L.Add(At(1, 2, 10));
    L.Insert(1, nullptr);
    EXPECT_EQ(L.TotalSize(), (4 + 6) + (4 + 10));
    L.SetItems(1, At(1, 3, 8));
    EXPECT_EQ(L.TotalSize(), (4 + 6) + (4 + 8) + (4 + 10));
    L.Delete(0);
    EXPECT_EQ(L.TotalSize(), (4 + 8) + (4 + 10));
    L.Items(0)->AddContinue(std::make_unique<TContinueRecord>(recid::Continue, 5, DataOf(Filler(5))));
    EXPECT_EQ(L.TotalSize(), (4 + 8) + (4 + 5) + (4 + 10));
    EXPECT_LT(sizeof(TCellRecordList), sizeof(TBaseRecordList));
}

TEST(RecordLists, IndexErrorsAndCopies) {
    TBaseRecordList L;
    L.Add(Raw(0x0867, 3));
    EXPECT_THROW(L.Items(1), EListError);
    EXPECT_THROW(L.Items(-1), EListError);
    EXPECT_THROW(L.Delete(1), EListError);
    EXPECT_THROW(L.Insert(2, Raw(1, 0)), EListError);
    try {
        L.Items(5);
    } catch (const EListError& E) {
        EXPECT_STREQ(E.what(), "List index out of bounds (5)");
    }

    TBaseRecordList Copy;
    Copy.CopyFrom(&L);
    Copy.CopyFrom(nullptr);
    Copy.CopyFrom(&Copy);   // a list copied into itself doubles once
    ASSERT_EQ(Copy.Count(), 2);
    EXPECT_NE(Copy.Items(0), L.Items(0));
    EXPECT_EQ(Copy.TotalSize(), 2 * L.TotalSize());
}

TEST(RecordLists, TypedListsTakeTheirOwnClassOnly) {
    TBaseRowColRecordList L;
    L.Add(At(1, 4));
    TRecordListCore& AsBase = L;
    EXPECT_THROW(AsBase.Add(Raw(0x0867, 4)), EInvalidCast);
    EXPECT_THROW(AsBase.SetItems(0, Raw(0x0867, 4)), EInvalidCast);
    EXPECT_EQ(L.Count(), 1);
    EXPECT_EQ(L.Items(0)->Column(), 4);

    TCellRecordList Cells;
    TBaseRowColRecordList& CellsAsRowCol = Cells;
    EXPECT_THROW(CellsAsRowCol.Add(At(1, 2)), EInvalidCast);
}

TEST(RecordLists, FindSortsOnceAndAddClearsSorted) {
    TBaseRowColRecordList L;
    int Index = -1;
    EXPECT_FALSE(L.Find(3, Index));
    EXPECT_EQ(Index, 0);

    for (int Col : {10, 2, 7, 4}) L.Add(At(0, Col));
    EXPECT_FALSE(L.Sorted());
    EXPECT_TRUE(L.Find(7, Index));
    EXPECT_TRUE(L.Sorted());
    EXPECT_EQ(Index, 2);
    EXPECT_FALSE(L.Find(200, Index));
    EXPECT_EQ(Index, L.Count());
    EXPECT_FALSE(L.Find(5, Index));
    EXPECT_EQ(Index, 2);
    L.Insert(Index, At(0, 5));
    EXPECT_TRUE(L.Sorted());
    EXPECT_TRUE(L.Find(5, Index));
    EXPECT_EQ(Index, 2);
    L.Add(At(0, 1));
    EXPECT_FALSE(L.Sorted());
    EXPECT_TRUE(L.Find(1, Index));
    EXPECT_EQ(Index, 0);
    const std::vector<int> Columns = {1, 2, 4, 5, 7, 10};
    ASSERT_EQ(L.Count(), 6);
    for (int I = 0; I < L.Count(); ++I) EXPECT_EQ(L.Items(I)->Column(), Columns[I]);
}

// A column found at its own position and one found by searching give the same answer, also among
// equal columns of damaged files (the first of them) and with empty elements at the end.
TEST(RecordLists, FindGivesTheFirstRecordOfAColumn) {
    struct TCase {
        std::vector<int> Columns;   // -1: an empty element
        int Column;
        bool Found;
        int Index;
    };
    const TCase Cases[] = {
        {{0, 1, 2, 3}, 2, true, 2},   {{0, 1, 2, 3}, 0, true, 0},   {{0, 1, 2, 3}, 4, false, 4},
        {{0, 2, 2, 3}, 2, true, 1},   {{0, 0, 2}, 0, true, 0},      {{0, 0, 2}, 2, true, 2},
        {{1, 2, 3}, 2, true, 1},      {{1, 2, 3}, 0, false, 0},     {{0, 1, 2, -1}, 2, true, 2},
        {{0, 1, -1, -1}, 2, false, 2}, {{0, 1, 2}, -1, false, 0},
    };
    for (const TCase& C : Cases) {
        TBaseRowColRecordList L;
        for (int Col : C.Columns) L.Add(Col < 0 ? nullptr : At(0, Col));
        int Index = -1;
        SCOPED_TRACE(::testing::PrintToString(C.Columns) + " column " + std::to_string(C.Column));
        EXPECT_EQ(L.Find(C.Column, Index), C.Found);
        EXPECT_EQ(Index, C.Index);
    }
}

// A search that looks first where the last one ended: columns asked for in order, backwards,
// again, and after the row changed, each get the answer of a search from scratch.
TEST(RecordLists, FindAnswersTheSameInAnyOrderOfColumns) {
    std::vector<int> Columns = {0, 2, 3, 3, 7, 9};
    TBaseRowColRecordList L;
    for (int Col : Columns) L.Add(At(0, Col));
    int LastEnd = 0;
    auto Check = [&](int Column) {
        SCOPED_TRACE("column " + std::to_string(Column));
        const auto First = std::lower_bound(Columns.begin(), Columns.end(), Column);
        int Index = -1;
        EXPECT_EQ(L.Find(Column, Index, LastEnd), First != Columns.end() && *First == Column);
        EXPECT_EQ(Index, int(First - Columns.begin()));
        LastEnd = Index;
    };
    std::vector<int> Asked;
    for (int C = 0; C <= 10; ++C) Asked.push_back(C);
    for (int C = 10; C >= 0; --C) Asked.push_back(C);
    for (int C : {3, 3, 9, 0, 10, 4, 2, 2}) Asked.push_back(C);
    for (int C : Asked) Check(C);
    int Index = -1;
    L.Find(3, Index);
    L.Delete(Index);   // the first of the two in column 3
    Columns.erase(Columns.begin() + Index);
    L.Insert(0, At(0, 0));
    Columns.insert(Columns.begin(), 0);
    for (int C : Asked) Check(C);
}

TEST(RecordLists, ArrangePassesToEveryRecord) {
    TBaseRowColRecordList L;
    L.Add(At(3, 1));
    L.Add(nullptr);
    L.Add(At(8, 9));
    TSheetInfo Info;
    Info.InsSheet = 0;
    Info.FormulaSheet = 0;
    L.ArrangeInsertRowsAndCols(5, 2, 0, 0, Info);
    EXPECT_EQ(L.Items(0)->Row(), 3);
    EXPECT_EQ(L.Items(2)->Row(), 10);
    L.ArrangeCopyRowsAndCols(1, 1);
    EXPECT_EQ(L.Items(0)->Row(), 4);
    EXPECT_EQ(L.Items(2)->Column(), 10);
}

TEST(RecordLists, RangeSaveWritesWhatItCounts) {
    TBaseRowColRecordList L;
    L.Add(At(1, 1, 8));
    L.Add(At(2, 5, 12));
    L.Add(At(3, 2, 6));
    L.Add(At(2, 9, 4));
    const TXlsCellRange Range{1, 2, 6, 3};   // columns 1..6, rows 2..3
    EXPECT_EQ(L.TotalRangeSize(Range, false), 16 + 10);
    const Bytes W = WrittenPrefix([&](TOle2File& F) { L.SaveRangeToStream(F, Range); }, 26);
    Bytes Expected;
    for (int I : {1, 2}) {
        const TBaseRowColRecord* R = L.Items(I);
        Expected = Concat({Expected, Frame(R->Id, Bytes(R->DataSpan().begin(), R->DataSpan().end()))});
    }
    EXPECT_EQ(W, Expected);
}

TEST(CellRecordLists, RunsOfJoiningCellsAreWrittenAsOneRecord) {
    // Three joining cells in columns 2, 3, 4, another in column 6 and a plain cell in column 7.
    TCellRecordList Row;
    for (int Col : {2, 3, 4, 6}) Row.Add(TJoiningCell::Make(5, Col, 0x3FF00000u + Col));
    Row.Add(TCellRecord::CreateFromData(0x0201, 6, 5, 7, 15));
    const int64_t Size = Row.TotalSize();
    EXPECT_EQ(Size, (4 + 24) + 14 + 10);
    EXPECT_EQ(Row.FixTotalSize(true), Size);

    const Bytes W = WrittenPrefix([&](TOle2File& F) { Row.SaveToStream(F); }, Size);
    Bytes Mul;
    for (uint32_t V : {5u, 2u}) PutWord(Mul, V);
    for (int Col : {2, 3, 4}) {
        PutWord(Mul, 15);
        PutCardinal(Mul, 0x3FF00000u + Col);
    }
    PutWord(Mul, 4);
    Bytes Single = {5, 0, 6, 0, 15, 0};
    PutCardinal(Single, 0x3FF00006u);
    EXPECT_EQ(W, Concat({Frame(0x00BD, Mul), Frame(0x027E, Single), Frame(0x0201, Bytes{5, 0, 7, 0, 15, 0})}));
}

TEST(CellRecordLists, RangeLimitsTheRunAndRowsOutsideWriteNothing) {
    TCellRecordList Row;
    for (int Col : {2, 3, 4, 5}) Row.Add(TJoiningCell::Make(9, Col, Col));
    // Right = 3: one record for columns 2 and 3 only.
    const TXlsCellRange Range{0, 0, 3, 65535};
    EXPECT_EQ(Row.TotalRangeSize(Range, false), 14 + 8);
    const Bytes W = WrittenPrefix([&](TOle2File& F) { Row.SaveRangeToStream(F, Range); }, 22);
    EXPECT_EQ(GetWord(W.data(), 0), 0x00BD);
    EXPECT_EQ(GetWord(W.data(), 2), 18);
    EXPECT_EQ(GetWord(W.data(), 20), 3);   // the last column

    EXPECT_EQ(Row.TotalRangeSize(TXlsCellRange{0, 10, 255, 20}, false), 0);
    TCellRecordList Empty;
    EXPECT_EQ(Empty.TotalSize(), 0);
}

TEST(CellRecordLists, AFullRowOfJoiningCellsIsOneRecord) {
    TCellRecordList Row;
    for (int Col = 0; Col < 256; ++Col) Row.Add(TJoiningCell::Make(0, Col, Col));
    EXPECT_EQ(Row.TotalSize(), 1546);
    const Bytes W = WrittenPrefix([&](TOle2File& F) { Row.SaveToStream(F); }, 1546);
    EXPECT_EQ(GetWord(W.data(), 2), 1542);
    EXPECT_EQ(GetWord(W.data(), 1544), 255);
}

// A row sized ahead takes its room from the record blocks; past that room it grows on the heap.
// Cells keep their order through adds, inserts and deletes, the sorted mark stays with the list
// when it is cleared, and every block goes back once the lists and cells are freed.
TEST(CellRecordLists, ReservedRowGrowsKeepsOrderAndGivesItsRoomBack) {
    EXPECT_LE(sizeof(TCellRecordList), 32u);
    const size_t HeldBefore = CarvedBytesHeld();
    std::thread Maker([] {
        for (int Reserved : {0, 1, 3, 300}) {
            SCOPED_TRACE(Reserved);
            auto Row = std::make_unique<TCellRecordList>();
            Row->Reserve(Reserved);
            for (int Col : {2, 4, 6, 8, 10}) Row->Add(TCellRecord::CreateFromData(0x0201, 6, 3, Col, 15));
            int Index = -1;
            EXPECT_FALSE(Row->Find(5, Index));
            EXPECT_TRUE(Row->Sorted());
            Row->Insert(Index, TCellRecord::CreateFromData(0x0201, 6, 3, 5, 15));
            Row->Insert(0, TCellRecord::CreateFromData(0x0201, 6, 3, 1, 15));
            Row->Delete(2);   // column 4
            const std::vector<int> Columns = {1, 2, 5, 6, 8, 10};
            ASSERT_EQ(Row->Count(), int(Columns.size()));
            for (int I = 0; I < Row->Count(); ++I) EXPECT_EQ(Row->Items(I)->Column(), Columns[I]);
            EXPECT_EQ(Row->TotalSize(), 6 * 10);
            EXPECT_TRUE(Row->Sorted());
            Row->Clear();
            EXPECT_EQ(Row->Count(), 0);
            EXPECT_TRUE(Row->Sorted());
            Row->Reserve(2);
            Row->Add(TCellRecord::CreateFromData(0x0201, 6, 3, 7, 15));
            EXPECT_FALSE(Row->Sorted());
            EXPECT_EQ(Row->Items(0)->Column(), 7);
        }
    });
    Maker.join();
    EXPECT_EQ(CarvedBytesHeld(), HeldBefore);
}

// The one sorted search of the lists: the first match, or where the key would go.
TEST(SortedSearch, FindsTheFirstMatchOrTheInsertionPosition) {
    struct TCase {
        std::vector<int> Items;
        int Key;
        bool Found;
        int Index;
    };
    const TCase Cases[] = {
        {{}, 5, false, 0},           {{5}, 5, true, 0},          {{5}, 4, false, 0},
        {{5}, 6, false, 1},          {{1, 3, 5, 7}, 1, true, 0}, {{1, 3, 5, 7}, 7, true, 3},
        {{1, 3, 5, 7}, 4, false, 2}, {{1, 3, 5, 7}, 8, false, 4}, {{2, 4, 4, 4, 9}, 4, true, 1},
        {{2, 4, 4, 4, 9}, 5, false, 4},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Key);
        int Index = -1;
        EXPECT_EQ(FindSortedKey(C.Items, [](int V) { return V; }, C.Key, Index), C.Found);
        EXPECT_EQ(Index, C.Index);
        Index = -1;
        EXPECT_EQ(FindSorted(C.Items.begin(), C.Items.end(), [&C](int V) { return V - C.Key; }, Index), C.Found);
        EXPECT_EQ(Index, C.Index);
    }
}
