// Formula records: cached results, the ARRAY, TABLE and STRING records around a formula, shared
// formulas, copies, and formula cells following inserted, deleted and copied rows and columns.
#include <gtest/gtest.h>

#include "tests/xlsAdapter/FormulaRecordBytes.h"
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnUXlsFormulaParser.h"

using namespace xlsunits;

namespace {

// =A6+1 in the value class.
Bytes PlusOne(int Row, int Col) { return Concat({RefToken(Row, Col), IntToken(1), Bytes{0x03}}); }

String TextOf(const TFormulaRecord& F) { return TokensToFormulaText(F.DataSpan().data(), F.DataSize(), 22, nullptr); }

String ArrayText(const TArrayRecord& A) { return TokensToFormulaText(A.DataSpan().data(), A.DataSize(), 14, nullptr); }

// A formula read through the framing, with the STRING record's text given to it as the sheet
// loader does.
std::unique_ptr<TFormulaRecord> ReadFormula(const Bytes& Frames) {
    auto Records = ReadFrames(Frames);
    auto* F = dynamic_cast<TFormulaRecord*>(Records.at(0).get());
    if (!F) throw std::runtime_error("not a formula");
    if (Records.size() > 1)
        if (auto* S = dynamic_cast<TStringRecord*>(Records[1].get())) F->SetFormulaValue(S->Value());
    Records[0].release();
    return std::unique_ptr<TFormulaRecord>(F);
}

TSheetInfo OnSheet(int Sheet = 0) {
    TSheetInfo S;
    S.InsSheet = Sheet;
    S.FormulaSheet = Sheet;
    return S;
}

Bytes StringFrame(const String& Text) {
    Bytes B = Words({uint32_t(Text.size())});
    B.push_back(0);
    for (char16_t C : Text) B.push_back(static_cast<uint8_t>(C));
    return Frame(0x0207, B);
}

}  // namespace

class FormulaRecord : public TWithRecordClasses<&RegisterFormulaRecordClasses, recid::Formula, recid::Array, recid::Table,
                                                 recid::ShrFmla, recid::Name> {};

TEST_F(FormulaRecord, CachedResultsAreReadAndWrittenBackUnchanged) {
    struct Case {
        const char* What;
        Bytes Result;
        Variant Expected;
        Bytes After;   // frames that follow the formula
    };
    const Case Cases[] = {
        {"number", NumberResult(2.5), Variant(2.5), Bytes()},
        {"text", TypedResult(0), Variant(u"caf\u00e9 \"x\""), StringFrame(u"caf\u00e9 \"x\"")},
        {"true", TypedResult(1, 1), Variant(true), Bytes()},
        {"false", TypedResult(1, 0), Variant(false), Bytes()},
        {"error", TypedResult(2, 7), Variant(u"#DIV/0!"), Bytes()},
        {"N/A", TypedResult(2, 42), Variant(u"#N/A"), Bytes()},
        {"unknown error", TypedResult(2, 99), Variant(), Bytes()},
        {"empty text", TypedResult(3), Variant(), Bytes()},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        const Bytes In = Concat({FormulaFrame(5, 2, C.Result, PlusOne(5, 0)), C.After});
        auto F = ReadFormula(In);
        const Variant V = F->GetValue();
        EXPECT_EQ(V.VType(), C.Expected.VType());
        if (!C.Expected.IsEmpty()) { EXPECT_TRUE(V == C.Expected); }
        EXPECT_EQ(TextOf(*F), u"=A6+1");
        EXPECT_EQ(F->TotalSize(), static_cast<int64_t>(In.size()));
        EXPECT_EQ(SavedBytes(*F), In);
    }
}

TEST_F(FormulaRecord, LoadingSetsCalculateOnLoad) {
    auto F = ReadFormula(FormulaFrame(0, 0, NumberResult(1), IntToken(1), 0x0000));
    EXPECT_EQ(F->ReadWord(14), 0x0002);
}

TEST_F(FormulaRecord, DamagedRecordsAreRefused) {
    Bytes Short = FormulaData(0, 0, 15, NumberResult(1), 2, IntToken(1));
    Short.resize(21);
    Bytes Overlong = FormulaData(0, 0, 15, NumberResult(1), 2, IntToken(1));
    SetWord(Overlong.data(), 20, 4);   // counts one token byte more than there is
    for (const Bytes& D : {Short, Overlong})
        EXPECT_EQ(MessageOf([&] { ReadFrames(Frame(0x0006, D)); }), Msg(ErrRecordIdInvalid, {6}));
    const Bytes Host = FormulaFrame(0, 0, NumberResult(0), Bytes{0x01, 0, 0, 0, 0});
    EXPECT_EQ(MessageOf([&] { ReadFrames(Concat({Host, Frame(0x0221, Bytes(13))})); }), Msg(ErrRecordIdInvalid, {0x221}));
    EXPECT_EQ(MessageOf([&] { ReadFrames(Concat({Host, Frame(0x0236, Bytes(15))})); }), Msg(ErrRecordIdInvalid, {0x236}));
    EXPECT_EQ(MessageOf([] { ReadFrames(Frame(0x04BC, Words({0, 0, 0, 9}))); }), Msg(ErrRecordIdInvalid, {0x4BC}));
}

TEST_F(FormulaRecord, LongTextResultIsSplitIntoStringAndContinueRecords) {
    auto F = ReadFormula(FormulaFrame(0, 0, TypedResult(0), IntToken(1)));
    F->SetFormulaValue(String(10000, u'\u0416'));   // 20003 bytes as a UTF-16 string
    const Bytes Out = Written([&](TOle2File& W) { F->SaveToStream(W); }, F->TotalSize());
    size_t Pos = 4 + F->DataSize();
    std::vector<std::pair<int, int>> Pieces;
    while (Pos + 4 <= Out.size()) {
        Pieces.emplace_back(GetWord(Out.data(), Pos), GetWord(Out.data(), Pos + 2));
        Pos += 4 + GetWord(Out.data(), Pos + 2);
    }
    EXPECT_EQ(Pieces, (std::vector<std::pair<int, int>>{{0x0207, 8219}, {0x003C, 8219}, {0x003C, 3567}}));
    EXPECT_EQ(Pos, Out.size());
    EXPECT_TRUE(WritesExactly([&](TOle2File& W) { F->SaveToStream(W); }, F->TotalSize()));
    EXPECT_EQ(F->TotalSizeNoHeaders(), F->DataSize() + 20003 + 2);
    // Read back through the framing, the text is whole again.
    auto Again = ReadFormula(Out);
    EXPECT_EQ(Again->GetValue().AsString(), String(10000, u'\u0416'));
}

TEST_F(FormulaRecord, ArrayAndTableRecordsFollowTheirFormula) {
    const Bytes Array = Frame(0x0221, ArrayData(3, 4, 1, 1, AreaToken(0, 1, 0, 0, false, 0x65)));
    const Bytes Table = Frame(0x0236, TableData(2, 5, 2, 3, 0x0003, 0, 1, 0xFFFF, 255));
    const Bytes Anchor = Bytes{0x01, 3, 0, 1, 0};
    const Bytes In = Concat({FormulaFrame(3, 1, NumberResult(4), Anchor), Array, FormulaFrame(2, 2, NumberResult(0), Bytes{0x02, 2, 0, 2, 0}), Table});
    auto Records = ReadFrames(In);
    ASSERT_EQ(Records.size(), 2u);
    auto* A = dynamic_cast<TFormulaRecord*>(Records[0].get());
    auto* T = dynamic_cast<TFormulaRecord*>(Records[1].get());
    ASSERT_TRUE(A && A->ArrayRecord() && !A->TableRecord());
    ASSERT_TRUE(T && T->TableRecord() && !T->ArrayRecord());
    EXPECT_EQ(A->ArrayRecord()->FirstRow(), 3);
    EXPECT_EQ(A->ArrayRecord()->LastCol(), 1);
    EXPECT_EQ(ArrayText(*A->ArrayRecord()), u"=$A$1:$A$2");
    EXPECT_EQ(T->TableRecord()->LastCol(), 3);
    EXPECT_EQ(Concat({SavedBytes(*A), SavedBytes(*T)}), In);
}

TEST_F(FormulaRecord, TableOptionsGetCalculationBitsOnLoad) {
    auto Records = ReadFrames(Concat({FormulaFrame(2, 2, NumberResult(0), Bytes{0x02, 2, 0, 2, 0}),
                                      Frame(0x0236, TableData(2, 5, 2, 3, 0x0004, 0, 1, 0xFFFF, 255))}));
    auto* F = static_cast<TFormulaRecord*>(Records[0].get());
    EXPECT_EQ(F->TableRecord()->ReadWord(6), 0x0007);
}

TEST_F(FormulaRecord, CopiesDropTheCachedResultAndOwnTheirRecords) {
    auto Records = ReadFrames(Concat({FormulaFrame(3, 1, NumberResult(4), Bytes{0x01, 3, 0, 1, 0}),
                                      Frame(0x0221, ArrayData(3, 4, 1, 1, RefToken(0, 0)))}));
    auto* F = static_cast<TFormulaRecord*>(Records[0].get());
    std::unique_ptr<TBaseRecord> C = F->DoCopyTo();
    auto* Copy = dynamic_cast<TFormulaRecord*>(C.get());
    ASSERT_TRUE(Copy);
    EXPECT_TRUE(Copy->GetValue().IsEmpty());
    EXPECT_EQ(Copy->ReadByte(6), 2);        // error 0, to be calculated again
    EXPECT_EQ(Copy->ReadByte(8), 0);
    EXPECT_EQ(Copy->ReadWord(12), 0xFFFF);
    ASSERT_TRUE(Copy->ArrayRecord());
    EXPECT_NE(Copy->ArrayRecord(), F->ArrayRecord());
    EXPECT_EQ(F->GetValue().AsDouble(), 4);   // the original keeps its result
    EXPECT_EQ(F->FixTotalSize(true), F->TotalSize());
    EXPECT_TRUE(F->GetValue().IsEmpty());
}

TEST_F(FormulaRecord, NewRecordsCacheTheValueByKind) {
    struct Case {
        const char* What;
        Variant Value;
        bool Is1904;
        Bytes Result;
        Variant Expected;
    };
    const Case Cases[] = {
        {"empty", Variant(), false, Bytes(8, 0), Variant()},
        {"number", Variant(7), false, NumberResult(7), Variant(7.0)},
        {"date 1904", Variant::FromDateTime(40000), true, NumberResult(40000 - 1462), Variant(40000.0 - 1462)},
        {"date", Variant::FromDateTime(40000), false, NumberResult(40000), Variant(40000.0)},
        {"text", Variant(u"ab"), false, TypedResult(0), Variant(u"ab")},
        {"boolean", Variant(true), false, TypedResult(1, 1), Variant(true)},
        {"error", Variant::FromError(7), false, Bytes(8, 0), Variant()},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        auto F = TFormulaRecord::CreateFromData(0x0006, C.Is1904, C.Value, 21, 3, 9, 25);
        EXPECT_EQ(F->Row(), 9);
        EXPECT_EQ(F->Column(), 3);
        EXPECT_EQ(F->XF(), 21);
        EXPECT_EQ(Bytes(F->DataSpan(6, 8).begin(), F->DataSpan(6, 8).end()), C.Result);
        EXPECT_EQ(F->GetValue().VType(), C.Expected.VType());
        if (!C.Expected.IsEmpty()) { EXPECT_TRUE(F->GetValue() == C.Expected); }
    }
}

TEST_F(FormulaRecord, SharedFormulasExpandIntoTheCellsThatUseThem) {
    // A SHRFMLA for B10:B12 holding (+"row above, same column"); its cells point at B10.
    const Bytes Shared = ShrFmlaData(9, 11, 1, 1, Concat({RefToken(0xFFFF, 0, true, true, 0x4C), Bytes{0x12, 0x15}}));
    ASSERT_EQ(Shared.size(), 8u + 2 + 7);
    TShrFmlaRecordList List;
    for (const auto& [Key, Row] : {std::pair<uint32_t, int>{(1u << 16) | 30, 30}, {(1u << 16) | 9, 9}}) {
        auto R = ReadAs<TShrFmlaRecord>(Frame(0x04BC, Shared));
        R->Key = Key;
        (void)Row;
        List.Add(std::move(R));
    }
    EXPECT_FALSE(List.Sorted());
    for (int Row : {9, 10, 11}) {
        SCOPED_TRACE(Row);
        auto F = ReadFormula(FormulaFrame(Row, 1, NumberResult(0), Bytes{0x01, 9, 0, 1, 0}));
        uint32_t Key = 0;
        ASSERT_TRUE(F->IsExp(Key));
        EXPECT_EQ(Key, (1u << 16) | 9);
        int Index = -1;
        ASSERT_TRUE(List.Find(Key, Index));
        const TShrFmlaRecord* S = List.Items(Index);
        EXPECT_EQ(F->MixShared(S->DataSpan()), 2);
        EXPECT_EQ(F->DataSize(), 29);
        EXPECT_EQ(TextOf(*F), u"=(+B" + IntToStr(Row) + u")");
        EXPECT_FALSE(F->IsExp(Key));
    }
    EXPECT_TRUE(List.Sorted());
    std::unique_ptr<TBaseRecord> Copy = List.Items(1)->DoCopyTo();
    EXPECT_EQ(static_cast<TShrFmlaRecord&>(*Copy).Key, (1u << 16) | 30);
}

TEST_F(FormulaRecord, SharedFormulaAndArrayRecordsReadTheirRangesAndWriteTheirBytesBack) {
    const Bytes Shared = Frame(0x04BC, ShrFmlaData(9, 11, 1, 2, PlusOne(0, 0)));
    auto S = ReadAs<TShrFmlaRecord>(Shared);
    EXPECT_EQ((std::vector<int>{S->FirstRow(), S->LastRow(), S->FirstCol(), S->LastCol()}), (std::vector<int>{9, 11, 1, 2}));
    EXPECT_EQ(SavedBytes(*S), Shared);
    const Bytes Array = Frame(0x0221, ArrayData(3, 4, 1, 2, PlusOne(0, 0)));
    auto F = ReadFormula(Concat({FormulaFrame(3, 1, NumberResult(0), Bytes{0x01, 3, 0, 1, 0}), Array}));
    ASSERT_TRUE(F->ArrayRecord());
    EXPECT_EQ(SavedBytes(*F->ArrayRecord()), Array);
    // A shared formula the walker cannot make the cell's own leaves the cell as it was.
    const Bytes Bad = ShrFmlaData(9, 11, 1, 1, Concat({Bytes{0x26, 0, 0, 0, 0, 0, 0}, RefToken(0, 0, true, true, 0x4C)}));
    auto Cell = ReadFormula(FormulaFrame(10, 1, NumberResult(0), Bytes{0x01, 9, 0, 1, 0}));
    const Bytes Before = SavedBytes(*Cell);
    EXPECT_EQ(MessageOf([&] { Cell->MixShared(Bad); }), Msg(ErrFormulaAtCellUnsupported, {11, 2, 0x26}));
    EXPECT_EQ(SavedBytes(*Cell), Before);
}

TEST_F(FormulaRecord, InsertedRowsMoveTheCellItsReferencesAndItsArray) {
    // B6: {=A6:A7*2} over B6:B7, with a data table elsewhere.
    const Bytes Tokens = Concat({AreaToken(5, 6, 0, 0, true, 0x65), IntToken(2), Bytes{0x05}});
    auto Records = ReadFrames(Concat({FormulaFrame(5, 1, NumberResult(0), Bytes{0x01, 5, 0, 1, 0}),
                                      Frame(0x0221, ArrayData(5, 6, 1, 1, Tokens))}));
    auto* F = static_cast<TFormulaRecord*>(Records[0].get());
    F->ArrangeInsertRowsAndCols(5, 2, 300, 0, OnSheet());
    EXPECT_EQ(F->Row(), 7);
    EXPECT_EQ(F->ReadWord(23), 7);   // the anchor follows its cell
    const TArrayRecord* A = F->ArrayRecord();
    EXPECT_EQ(A->FirstRow(), 7);
    EXPECT_EQ(A->LastRow(), 8);
    EXPECT_EQ(ArrayText(*A), u"=A8:A9*2");

    // Columns deleted to the left move the array with the cell.
    F->ArrangeInsertRowsAndCols(70000, 0, 0, -1, OnSheet());
    EXPECT_EQ(F->Column(), 0);
    EXPECT_EQ(A->FirstCol(), 0);
    EXPECT_EQ(ArrayText(*A), u"=#REF!*2");

    // Rows inserted on another sheet move neither the cell nor the array.
    TSheetInfo Other = OnSheet(1);
    Other.FormulaSheet = 0;
    F->ArrangeInsertRowsAndCols(0, 5, 300, 0, Other);
    EXPECT_EQ(F->Row(), 7);
    EXPECT_EQ(A->FirstRow(), 7);
}

TEST_F(FormulaRecord, DataTablesMoveWithTheirCellsAndLoseInputCellsThatGo) {
    auto Records = ReadFrames(Concat({FormulaFrame(4, 2, NumberResult(0), Bytes{0x02, 4, 0, 2, 0}),
                                      Frame(0x0236, TableData(4, 8, 2, 3, 0x000B, 1, 1, 65534, 0))}));
    auto* F = static_cast<TFormulaRecord*>(Records[0].get());
    const TTableRecord* T = F->TableRecord();
    F->ArrangeInsertRowsAndCols(3, 2, 300, 0, OnSheet());
    EXPECT_EQ(F->Row(), 6);
    EXPECT_EQ(T->FirstRow(), 6);
    EXPECT_EQ(T->LastRow(), 10);
    EXPECT_EQ(T->ReadWord(8), 1);        // above the insertion: stays
    EXPECT_EQ(T->ReadWord(12), 0xFFFF);  // moved past the last row: no cell
    EXPECT_EQ(T->ReadWord(14), 0xFFFF);

    // The row-input cell in deleted rows is no cell any more.
    F->ArrangeInsertRowsAndCols(1, -1, 300, 0, OnSheet());
    EXPECT_EQ(T->ReadWord(8), 0xFFFF);
    EXPECT_EQ(F->Row(), 5);
    EXPECT_EQ(T->FirstRow(), 5);
    EXPECT_EQ(T->LastRow(), 9);

    // Copying moves range and input cells; a range pushed off the sheet is refused unchanged.
    auto Copy = std::unique_ptr<TFormulaRecord>(static_cast<TFormulaRecord*>(F->DoCopyTo().release()));
    EXPECT_EQ(MessageOf([&] { Copy->ArrangeCopyRowsAndCols(65530, 0); }), Msg(ErrTooManyEntries, {65539, 65535}));
    EXPECT_EQ(Copy->Row(), 5);
    EXPECT_EQ(Copy->TableRecord()->FirstRow(), 5);
}

TEST_F(FormulaRecord, CopyingNearTheLastRowOrColumnFailsInsteadOfWrapping) {
    auto F = ReadFormula(FormulaFrame(65530, 250, NumberResult(0), PlusOne(0, 0)));
    const Bytes Before = SavedBytes(*F);
    EXPECT_EQ(MessageOf([&] { F->ArrangeCopyRowsAndCols(10, 0); }), Msg(ErrTooManyEntries, {65540, 65535}));
    EXPECT_EQ(MessageOf([&] { F->ArrangeCopyRowsAndCols(0, 6); }), Msg(ErrTooManyEntries, {256, 255}));
    EXPECT_EQ(SavedBytes(*F), Before);
    F->ArrangeCopyRowsAndCols(5, -250);
    EXPECT_EQ(F->Row(), 65535);
    EXPECT_EQ(F->Column(), 0);
    EXPECT_EQ(TextOf(*F), u"=#REF!+1");   // A1 moved 250 columns left leaves the sheet
}

TEST_F(FormulaRecord, AFormulaTheWalkerCannotHandleStaysAsItWas) {
    // A memory-area token (0x26) before a reference: the walker gives up on it.
    const Bytes Tokens = Concat({Bytes{0x26, 0, 0, 0, 0, 7, 0}, RefToken(9, 0), Bytes{0x11}});
    auto F = ReadFormula(FormulaFrame(9, 4, NumberResult(0), Tokens));
    const Bytes Before = SavedBytes(*F);
    EXPECT_EQ(MessageOf([&] { F->ArrangeInsertRowsAndCols(0, 3, 300, 0, OnSheet()); }),
              Msg(ErrFormulaAtCellUnsupported, {10, 5, 0x26}));
    EXPECT_EQ(SavedBytes(*F), Before);
    // A cell pushed off the sheet leaves its tokens and its ARRAY record as they were.
    auto G = ReadFormula(FormulaFrame(65535, 0, NumberResult(0), PlusOne(0, 0)));
    const Bytes GBefore = SavedBytes(*G);
    EXPECT_EQ(MessageOf([&] { G->ArrangeInsertRowsAndCols(0, 1, 300, 0, OnSheet()); }), Msg(ErrTooManyEntries, {65536, 65535}));
    EXPECT_EQ(SavedBytes(*G), GBefore);
}

TEST_F(FormulaRecord, AFollowerOfAnotherKindIsRefused) {
    auto F = ReadFormula(FormulaFrame(0, 0, NumberResult(0), IntToken(1)));
    TRecordData D(new uint8_t[4]());
    EXPECT_EQ(MessageOf([&] { F->AttachFollower(std::make_unique<TBaseRecord>(0x0203, 4, std::move(D))); }),
              Msg(ErrExcelRecordsInvalid));
    // A plain record of the right id (its class not registered) is taken in its own class.
    F->AttachFollower(std::make_unique<TBaseRecord>(0x0221, 15, TRecordData(new uint8_t[15]())));
    ASSERT_TRUE(F->ArrayRecord());
    EXPECT_EQ(F->TotalSize(), 4 + 25 + 4 + 15);
}
