// Cell comments as records: NOTE records, the notes of a sheet by row in column order, writing and
// sizes, and rows and columns inserted, copied and deleted (the comment boxes are tested with the
// sheet, qarnXLSAdapterCommentsTest.cpp).
#include <gtest/gtest.h>

#include "tests/xlsAdapter/XlsRecordStreams.h"
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsNotes.h"

using namespace xlstest;

namespace {

TSheetInfo OwnSheet() {
    TSheetInfo Info;
    Info.InsSheet = 0;
    Info.FormulaSheet = 0;
    return Info;
}

// The data of a NOTE record as a file holds it: row, column, flags, object id and an author.
Bytes NoteBytes(int Row, int Col, Word ObjId = 1, const std::string& Author = "Ann") {
    Bytes B;
    PutWord(B, Row);
    PutWord(B, Col);
    PutWord(B, 0);
    PutWord(B, ObjId);
    PutWord(B, static_cast<uint32_t>(Author.size()));
    B.push_back(0);
    B.insert(B.end(), Author.begin(), Author.end());
    B.push_back(0);
    return B;
}

std::unique_ptr<TNoteRecord> NoteAt(int Row, int Col, Word ObjId = 1, const std::string& Author = "Ann") {
    const Bytes B = NoteBytes(Row, Col, ObjId, Author);
    TRecordData D(new uint8_t[B.size()]);
    std::copy(B.begin(), B.end(), D.get());
    return std::make_unique<TNoteRecord>(Word(0x001C), static_cast<Word>(B.size()), std::move(D));
}

// Every note as "row:col", row by row, in list order.
std::string Layout(const TNoteList& L) {
    std::string S;
    for (int I = 0; I < L.Count(); ++I)
        for (int J = 0; J < L.Items(I)->Count(); ++J) {
            const TNoteRecord* N = L.Items(I)->Items(J);
            if (!S.empty()) S += " ";
            S += std::to_string(N->Row()) + ":" + std::to_string(N->Column());
            if (N->Row() != I) S += "(in list " + std::to_string(I) + ")";
        }
    return S;
}

}  // namespace

TEST(NoteRecords, NewNotesAreRangeChecked) {
    struct Case {
        int Row, Col;
        std::string Message;
    };
    const Case Cases[] = {
        {0, 0, ""},
        {65535, 255, ""},
        {-1, 0, Msg(ErrPropertyIndexRange, {-1, String(u"Row"), 0, 65535})},
        {65536, 0, Msg(ErrPropertyIndexRange, {65536, String(u"Row"), 0, 65535})},
        {0, 256, Msg(ErrPropertyIndexRange, {256, String(u"Column"), 0, 255})},
        {0, -1, Msg(ErrPropertyIndexRange, {-1, String(u"Column"), 0, 255})},
    };
    for (const Case& C : Cases) {
        std::unique_ptr<TNoteRecord> N;
        EXPECT_EQ(MessageOf([&] { N = TNoteRecord::CreateFromData(C.Row, C.Col); }), C.Message) << C.Row << "," << C.Col;
        if (!N) continue;
        EXPECT_EQ(N->DataSize(), 12);
        EXPECT_EQ(N->Row(), C.Row);
        EXPECT_EQ(N->Column(), C.Col);
        EXPECT_EQ(N->ObjId(), 0);
        EXPECT_EQ(N->Author(), u"");
        // Without a comment box the text is empty and writing it does nothing.
        N->SetText(u"lost");
        EXPECT_EQ(N->Text(), u"");
    }
}

TEST(NoteRecords, FieldsAreReadFromTheRecord) {
    auto N = NoteAt(4, 2, 17, "Maria");
    EXPECT_EQ(N->Row(), 4);
    EXPECT_EQ(N->Column(), 2);
    EXPECT_EQ(N->ObjId(), 17);
    EXPECT_EQ(N->Author(), u"Maria");
    // A record cut short has no author and no object id, and reading it raises nothing.
    TRecordData D(new uint8_t[6]{1, 0, 2, 0, 0, 0});
    TNoteRecord Short(0x001C, 6, std::move(D));
    EXPECT_EQ(Short.ObjId(), 0);
    EXPECT_EQ(Short.Author(), u"");
    TRecordData Bad(new uint8_t[11]{1, 0, 2, 0, 0, 0, 1, 0, 9, 0, 0});   // an author of 9 characters, none there
    TNoteRecord Damaged(0x001C, 11, std::move(Bad));
    EXPECT_EQ(Damaged.Author(), u"");
}

TEST(NoteList, NotesAreKeptByRowInColumnOrder) {
    TNoteList L;
    L.AddRecord(NoteAt(3, 5));
    L.AddRecord(NoteAt(3, 1));
    L.AddRecord(NoteAt(0, 2));
    L.AddRecord(NoteAt(3, 3));
    EXPECT_EQ(Layout(L), "0:2 3:1 3:3 3:5");
    EXPECT_EQ(L.NoteCount(), 4);
    int Index = 0;
    ASSERT_NE(L.Find(3, 3, Index), nullptr);
    EXPECT_EQ(Index, 1);
    EXPECT_EQ(L.Find(3, 4, Index), nullptr);
    EXPECT_EQ(L.Find(7, 0, Index), nullptr);
    EXPECT_EQ(L.Find(-1, 0, Index), nullptr);
}

TEST(NoteList, WritesWhatItsSizeSaysInTheOrderRead) {
    TNoteList L;
    L.AddRecord(NoteAt(9, 1, 2, "B"));
    L.AddRecord(NoteAt(2, 7, 1, "Alexandra"));
    // Written as read (row 9 first), although kept by row.
    const Bytes Expected = Concat({Frame(0x001C, NoteBytes(9, 1, 2, "B")), Frame(0x001C, NoteBytes(2, 7, 1, "Alexandra"))});
    EXPECT_EQ(L.TotalSize(), int64_t(Expected.size()));
    EXPECT_EQ(WithoutPadding(WriteStream([&](TOle2File& F) { L.SaveToStream(F); }), Expected.size()), Expected);
    TXlsCellRange Range;   // rows 0-5, columns 0-10: only the first note
    Range.Left = 0;
    Range.Top = 0;
    Range.Right = 10;
    Range.Bottom = 5;
    const size_t First = 4 + NoteBytes(2, 7, 1, "Alexandra").size();
    EXPECT_EQ(L.TotalRangeSize(Range), int64_t(First));
    EXPECT_EQ(WithoutPadding(WriteStream([&](TOle2File& F) { L.SaveRangeToStream(F, Range); }), First),
              Frame(0x001C, NoteBytes(2, 7, 1, "Alexandra")));
}

TEST(NoteList, RowsInsertedCopiedAndDeleted) {
    struct Case {
        const char* Name;
        std::function<void(TNoteList&)> Edit;
        std::string Layout;
    };
    const TSheetInfo Own = OwnSheet();
    const Case Cases[] = {
        {"two copies of rows 1-2 at row 4", [&](TNoteList& L) { L.InsertAndCopyRows(1, 2, 4, 2, Own); },
         "1:0 2:3 4:0 5:3 6:0 7:3 9:1"},
        {"rows 4-5 copied to row 1 (source below)", [&](TNoteList& L) { L.InsertAndCopyRows(4, 5, 1, 1, Own); },
         "2:1 3:0 4:3 7:1"},
        {"rows 2-3 deleted", [&](TNoteList& L) { L.DeleteRows(2, 2, Own); }, "1:0 3:1"},
        {"rows beyond the list deleted", [&](TNoteList& L) { L.DeleteRows(9, 5, Own); }, "1:0 2:3 5:1"},
        {"column 0 deleted", [&](TNoteList& L) { L.DeleteCols(0, 1, Own); }, "2:2 5:0"},
        {"columns 1-2 copied to column 5", [&](TNoteList& L) { L.InsertAndCopyCols(1, 2, 5, 1, Own); },
         "1:0 2:3 5:1 5:5"},
        {"column 0 copied to column 0", [&](TNoteList& L) { L.InsertAndCopyCols(0, 0, 0, 1, Own); },
         "1:0 1:1 2:4 5:2"},
        {"another sheet changed", [&](TNoteList& L) {
             TSheetInfo Other = Own;
             Other.FormulaSheet = 1;
             L.ArrangeInsertRowsAndCols(0, 3, 0, 3, Other);
         },
         "1:0 2:3 5:1"},
    };
    for (const Case& C : Cases) {
        TNoteList L;
        L.AddRecord(NoteAt(1, 0));
        L.AddRecord(NoteAt(2, 3));
        L.AddRecord(NoteAt(5, 1));
        C.Edit(L);
        EXPECT_EQ(Layout(L), C.Layout) << C.Name;
    }
}

TEST(NoteList, MovingPastTheLastRowFails) {
    TNoteList L;
    L.AddRecord(NoteAt(65535, 0));
    EXPECT_EQ(MessageOf([&] { L.ArrangeInsertRowsAndCols(10, 1, 0, 0, OwnSheet()); }),
              Msg(ErrTooManyEntries, {65536, 65535}));
}

TEST(NoteList, CopiesAreIndependentAndWithoutDrawingHaveNoBox) {
    TNoteList L;
    L.AddRecord(NoteAt(1, 1, 3, "X"));
    TNoteList Copy;
    Copy.CopyFrom(L, nullptr);
    EXPECT_EQ(Layout(Copy), "1:1");
    EXPECT_EQ(Copy.Items(1)->Items(0)->Dwg(), nullptr);
    EXPECT_EQ(Copy.Items(1)->Items(0)->ObjId(), 3);
    L.Clear();
    EXPECT_EQ(Copy.NoteCount(), 1);
    EXPECT_EQ(Copy.Items(1)->Items(0)->Author(), u"X");
}
