// Cell value records: values read from hand-built records that are written back unchanged, the
// RK encoding, splitting MULRK and MULBLANK records, joining runs back into them, Boolean and
// error cells, and records too short for their fields.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include "tests/xlsAdapter/RecordClassTestKit.h"
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsCellRecords.h"

using namespace xlstest;

namespace {

Bytes Cell(Word Row, Word Col, Word XF, const Bytes& Value) { return Concat({Words({Row, Col, XF}), Value}); }

Bytes DoubleBytes(double V) {
    uint64_t Bits;
    std::memcpy(&Bits, &V, 8);
    Bytes B;
    PutCardinal(B, static_cast<uint32_t>(Bits));
    PutCardinal(B, static_cast<uint32_t>(Bits >> 32));
    return B;
}

Bytes RK(uint32_t V) {
    Bytes B;
    PutCardinal(B, V);
    return B;
}

// The bytes a row of cells writes, as the cell list joins them, over a range of columns.
Bytes RowBytes(const TCellRecordList& Row, int Left = 0, int Right = 255) {
    const TXlsCellRange Range{Left, 0, Right, 65535};
    const int64_t Size = Row.TotalRangeSize(Range, false);
    const Bytes B = Written([&](TOle2File& F) { Row.SaveRangeToStream(F, Range); }, static_cast<size_t>(Size));
    EXPECT_EQ(static_cast<int64_t>(B.size()), Size);
    return B;
}

}  // namespace

TEST(CellValueRecords, ReadTheirValuesAndWriteBackTheSameBytes) {
    {
        const Bytes F = Frame(0x0201, Cell(4, 7, 21, {}));
        auto R = ReadAs<TBlankRecord>(F);
        EXPECT_EQ(R->Row(), 4);
        EXPECT_EQ(R->Column(), 7);
        EXPECT_EQ(R->XF(), 21);
        EXPECT_TRUE(R->GetValue().IsEmpty());
        EXPECT_EQ(SavedBytes(*R), F);
    }
    {
        const Bytes F = Frame(0x0203, Cell(1, 2, 15, DoubleBytes(3.14159)));
        auto R = ReadAs<TNumberRecord>(F);
        EXPECT_EQ(R->GetValue().AsDouble(), 3.14159);
        EXPECT_EQ(SavedBytes(*R), F);
        R->SetValue(Variant(-2.5));
        EXPECT_EQ(SavedBytes(*R), Frame(0x0203, Cell(1, 2, 15, DoubleBytes(-2.5))));
    }
    {
        const Bytes F = Frame(0x027E, Cell(0, 0, 15, RK(0x3FF80000)));
        auto R = ReadAs<TRKRecord>(F);
        EXPECT_EQ(R->GetValue().AsDouble(), 1.5);
        EXPECT_EQ(SavedBytes(*R), F);
    }
    {
        const Bytes True = Frame(0x0205, Cell(9, 9, 15, {1, 0}));
        auto R = ReadAs<TBoolErrRecord>(True);
        EXPECT_EQ(R->GetValue().VType(), varBoolean);
        EXPECT_TRUE(R->GetValue().AsBoolean());
        EXPECT_EQ(SavedBytes(*R), True);
        const Bytes Div0 = Frame(0x0205, Cell(9, 9, 15, {0x07, 1}));
        EXPECT_EQ(ReadAs<TBoolErrRecord>(Div0)->GetValue().AsString(), u"#DIV/0!");
        EXPECT_EQ(SavedBytes(*ReadAs<TBoolErrRecord>(Div0)), Div0);
    }
    // New cells: zeroed values at the given position and format.
    auto Blank = TBlankRecord::CreateFromData(3, 4, 17);
    EXPECT_EQ(SavedBytes(*Blank), Frame(0x0201, Cell(3, 4, 17, {})));
    auto Number = TNumberRecord::CreateFromData(3, 4, 17);
    EXPECT_EQ(SavedBytes(*Number), Frame(0x0203, Cell(3, 4, 17, Bytes(8, 0))));
    auto Rk = TRKRecord::CreateFromData(3, 4, 17);
    Rk->SetValue(Variant(7654321));
    EXPECT_EQ(SavedBytes(*Rk), Frame(0x027E, Cell(3, 4, 17, RK(0x01D32EC6))));
    auto Bool = TBoolErrRecord::CreateFromData(3, 4, 17);
    Bool->SetValue(Variant(true));
    EXPECT_EQ(SavedBytes(*Bool), Frame(0x0205, Cell(3, 4, 17, {1, 0})));
}

TEST(CellValueRecords, RKNumbersEncodeAndDecode) {
    struct TCase {
        double Value;
        bool HasForm;
        uint32_t RK;
    };
    const TCase Cases[] = {
        {1, true, 0x3FF00000},          {1.5, true, 0x3FF80000},      {0.01, true, 0x3FF00001},
        {7654321, true, 0x01D32EC6},    {-1, true, 0xBFF00000},       {536870911, true, 0x7FFFFFFE},
        {100, true, 0x40590000},        {123.45, true, 0x40C81C81},   {0.1, true, 0x40240001},
        {3.14159, false, 0},            {1e300, false, 0},            {1.0 / 3, false, 0},
        {987654321, false, 0},          {-536870912, true, 0xC1C00000},  {-3, true, 0xC0080000}, {-7654321, true, 0xFE2CD13E}, {std::nan(""), false, 0},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Value);
        uint32_t Got = 0;
        ASSERT_EQ(TryEncodeRK(C.Value, Got), C.HasForm);
        if (!C.HasForm) continue;
        EXPECT_EQ(Got, C.RK);
        EXPECT_EQ(DecodeRK(Got), C.Value);
    }
    EXPECT_EQ(DecodeRK(0xFFFFFFFE), -1);
    EXPECT_EQ(DecodeRK(0x00000006), 1);
    EXPECT_EQ(DecodeRK(0x00000007), 0.01);

    // 0.049999999999999996 times 100 is exactly 5, but 5 / 100 is 0.05: that form would change
    // the cell's value, so the number has none.
    uint32_t Got = 0;
    EXPECT_FALSE(TryEncodeRK(0.049999999999999996, Got));
    auto R = TRKRecord::CreateFromData(0, 0, 15);
    EXPECT_EQ(MessageOf([&] { R->SetValue(Variant(3.14159)); }), Msg(ErrInvalidCellValue, {u"3.14159"}));
}

TEST(CellValueRecords, MultipleCellRecordsSplitIntoSingleCells) {
    // MULRK: row 2, columns 5..7.
    const Bytes MulRK = Frame(0x00BD, Concat({Words({2, 5}), Words({15}), RK(0x3FF00000), Words({16}), RK(0x00000006),
                                             Words({17}), RK(0x3FF00001), Words({7})}));
    auto M = ReadAs<TMulRKRecord>(MulRK);
    std::vector<std::unique_ptr<TCellRecord>> Cells;
    while (!M->Eof()) Cells.push_back(M->ExtractOneRecord());
    ASSERT_EQ(Cells.size(), 3u);
    for (int I = 0; I < 3; ++I) {
        auto* R = dynamic_cast<TRKRecord*>(Cells[I].get());
        ASSERT_NE(R, nullptr);
        EXPECT_EQ(R->Row(), 2);
        EXPECT_EQ(R->Column(), 5 + I);
        EXPECT_EQ(R->XF(), 15 + I);
    }
    EXPECT_EQ(Cells[2]->GetValue().AsDouble(), 0.01);
    EXPECT_EQ(MessageOf([&] { M->ExtractOneRecord(); }), Msg(ErrRecordIdInvalid, {0xBD}));

    // MULBLANK: row 1, columns 0..3.
    auto B = ReadAs<TMulBlankRecord>(Frame(0x00BE, Concat({Words({1, 0}), Words({20, 21, 22, 23}), Words({3})})));
    int N = 0;
    while (!B->Eof()) {
        auto C = B->ExtractOneRecord();
        EXPECT_NE(dynamic_cast<TBlankRecord*>(C.get()), nullptr);
        EXPECT_EQ(C->XF(), 20 + N);
        EXPECT_EQ(C->Column(), N++);
    }
    EXPECT_EQ(N, 4);

    // Records shorter than their entries are split only as far as their data reaches.
    auto Short = ReadAs<TMulRKRecord>(Frame(0x00BD, Concat({Words({2, 5}), Words({15}), RK(1), Words({16}), RK(2)})));
    N = 0;
    while (!Short->Eof()) {
        Short->ExtractOneRecord();
        ++N;
    }
    EXPECT_EQ(N, 1);
    EXPECT_TRUE(ReadAs<TMulBlankRecord>(Frame(0x00BE, Words({1})))->Eof());
}

TEST(CellValueRecords, RunsOfRKAndBlankCellsAreJoined) {
    TCellRecordList Row;
    for (int Col : {2, 3, 4, 6}) {
        auto R = TRKRecord::CreateFromData(0, static_cast<Word>(Col), 15);
        R->SetValue(Variant(Col));
        Row.Add(std::move(R));
    }
    auto Value = [](int V) {
        uint32_t R = 0;
        TryEncodeRK(V, R);
        return RK(R);
    };
    const Bytes Expected =
        Concat({Frame(0x00BD, Concat({Words({0, 2, 15}), Value(2), Words({15}), Value(3), Words({15}), Value(4), Words({4})})),
                Frame(0x027E, Cell(0, 6, 15, Value(6)))});
    EXPECT_EQ(RowBytes(Row), Expected);
    // A range that ends at column 3 cuts the run there.
    EXPECT_EQ(RowBytes(Row, 0, 3),
              Frame(0x00BD, Concat({Words({0, 2, 15}), Value(2), Words({15}), Value(3), Words({3})})));

    // An RK cell next to a BLANK cell: two single records.
    TCellRecordList Mixed;
    auto R = TRKRecord::CreateFromData(5, 0, 15);
    R->SetValue(Variant(1));
    Mixed.Add(std::move(R));
    Mixed.Add(TBlankRecord::CreateFromData(5, 1, 20));
    Mixed.Add(TBlankRecord::CreateFromData(5, 2, 21));
    EXPECT_EQ(RowBytes(Mixed), Concat({Frame(0x027E, Cell(5, 0, 15, RK(0x3FF00000))),
                                       Frame(0x00BE, Concat({Words({5, 1, 20}), Words({21}), Words({2})}))}));

    // A whole row of RK cells is one record of 1546 bytes.
    TCellRecordList Full;
    for (int Col = 0; Col < 256; ++Col) Full.Add(TRKRecord::CreateFromData(9, static_cast<Word>(Col), 15));
    EXPECT_EQ(Full.TotalRangeSize(TXlsCellRange{0, 0, 255, 65535}, false), 1546);
}

TEST(CellValueRecords, BooleanAndErrorCellsTakeOnlyValidValues) {
    auto R = TBoolErrRecord::CreateFromData(0, 0, 15);
    R->SetValue(Variant(u"#N/A"));
    EXPECT_EQ(R->GetValue().AsString(), u"#N/A");
    EXPECT_TRUE(R->IsError());
    R->SetValue(Variant(false));
    EXPECT_FALSE(R->IsError());
    EXPECT_EQ(R->GetValue().AsBoolean(), false);

    // Error values of the interface: the cell's code, or 2000 plus it.
    R->SetValue(Variant::FromError(0x24));
    EXPECT_EQ(R->GetValue().AsString(), u"#NUM!");
    R->SetValue(Variant::FromError(2007));
    EXPECT_EQ(R->GetValue().AsString(), u"#DIV/0!");

    // Failures leave the cell as it was.
    R->SetValue(Variant(true));
    const Bytes Before = SavedBytes(*R);
    EXPECT_EQ(MessageOf([&] { R->SetValue(Variant(u"#n/a")); }), Msg(ErrInvalidCellErrorCode, {u"#n/a"}));
    EXPECT_EQ(MessageOf([&] { R->SetValue(Null()); }), Msg(ErrInvalidCellValue, {u""}));
    EXPECT_EQ(MessageOf([&] { R->SetValue(Variant(12)); }), Msg(ErrInvalidCellValue, {u"12"}));
    EXPECT_EQ(MessageOf([&] { R->SetValue(Variant::FromError(5)); }), Msg(ErrInvalidCellErrorCode, {u"5"}));
    EXPECT_EQ(SavedBytes(*R), Before);
    EXPECT_TRUE(R->GetValue().AsBoolean());

    // A code not in the table reads as #NULL!.
    EXPECT_EQ(ReadAs<TBoolErrRecord>(Frame(0x0205, Cell(0, 0, 15, {0x2B, 1})))->GetValue().AsString(), u"#NULL!");
}

TEST(CellValueRecords, RecordsTooShortForTheirFieldsAreRefused) {
    const std::pair<Word, int> Cases[] = {{0x0201, 5}, {0x0205, 7}, {0x0203, 13}, {0x027E, 9}, {0x0201, 3}};
    for (const auto& [Id, Size] : Cases) {
        SCOPED_TRACE(Id);
        EXPECT_EQ(MessageOf([Id = Id, Size = Size] { ReadFrames(Frame(Id, Bytes(Size, 0))); }), Msg(ErrRecordIdInvalid, {int(Id)}));
    }
}
