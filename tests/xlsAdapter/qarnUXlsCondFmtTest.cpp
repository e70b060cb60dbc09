// Conditional formats: CONDFMT and CF records read and written back, formats over many ranges,
// and formats following inserted, copied and deleted rows and columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include "tests/xlsAdapter/FormulaRecordBytes.h"
#include "xlsAdapter/qarnUXlsCondFmt.h"
#include "xlsAdapter/qarnUXlsFormulaParser.h"

using namespace xlsunits;

namespace {

using Range = std::array<int, 4>;   // first row, last row, first column, last column

Bytes CondFmtFrame(int Rules, const Range& All, const std::vector<Range>& Ranges) {
    Bytes B = Words({uint32_t(Rules), 1, uint32_t(All[0]), uint32_t(All[1]), uint32_t(All[2]), uint32_t(All[3]),
                     uint32_t(Ranges.size())});
    for (const Range& R : Ranges) B = Concat({B, Words({uint32_t(R[0]), uint32_t(R[1]), uint32_t(R[2]), uint32_t(R[3])})});
    return Frame(recid::CondFmt, B);
}
// A rule: type, operator, the formula sizes, no formatting blocks, then the formulas.
Bytes CFFrame(int Type, int Op, const Bytes& F1, const Bytes& F2) {
    Bytes B = {static_cast<uint8_t>(Type), static_cast<uint8_t>(Op)};
    B = Concat({B, Words({uint32_t(F1.size()), uint32_t(F2.size()), 0, 0, 0}), F1, F2});
    return Frame(recid::CF, B);
}

// A conditional format loaded from frames as the worksheet loads it.
std::unique_ptr<TCondFmt> Load(const Bytes& Frames) {
    xlstest::TOpenWorkbook W = xlstest::OpenStream(Frames);
    uint8_t Head[4];
    W.File->ReadMem(Head, 4);
    TRecordHeader Header{GetWord(Head, 0), GetWord(Head, 2)};
    auto Entry = std::make_unique<TCondFmt>();
    Entry->LoadFromStream(*W.File, Header, ReadRecordById(*W.File, Header));
    return Entry;
}

Bytes Saved(const TCondFmt& C) { return Written([&](TOle2File& F) { C.SaveToStream(F); }, C.TotalSize()); }

std::vector<Range> Ranges(const TCondFmt& C) {
    std::vector<Range> R;
    for (int I = 0; I < C.RangeValuesList().Count(); ++I) {
        const TExcelRange& E = C.RangeValuesList().Items(I);
        R.push_back({E.R1, E.R2, E.C1, E.C2});
    }
    return R;
}
Range All(const TCondFmt& C) { return {C.AllRange.R1, C.AllRange.R2, C.AllRange.C1, C.AllRange.C2}; }

String RuleText(const TCFRecord& R, int Which) {
    const int Start = Which == 1 ? R.Formula1Start() : R.Formula2Start();
    const int Cce = Which == 1 ? R.Cce1() : R.Cce2();
    std::vector<uint8_t> B = Words({uint32_t(Cce)});
    const auto Tokens = R.DataSpan(int(Start), int(Cce));
    B.insert(B.end(), Tokens.begin(), Tokens.end());
    return TokensToFormulaText(B, 2, nullptr);
}

TSheetInfo OnSheet() {
    TSheetInfo S;
    S.InsSheet = 0;
    S.FormulaSheet = 0;
    return S;
}

// Between 5 and A10; and a formula rule =$B$1>0.
const Bytes TwoRules = Concat({CFFrame(1, 1, IntToken(5), RefToken(9, 0)),
                               CFFrame(2, 0, Concat({RefToken(0, 1, false, false), IntToken(0), Bytes{0x0D}}), Bytes())});

}  // namespace

class CondFmt : public TWithRecordClasses<&RegisterCondFmtRecordClasses, recid::CondFmt, recid::CF> {};

TEST_F(CondFmt, ReadsAFormatWithItsRulesAndWritesItBack) {
    const Bytes In = Concat({CondFmtFrame(2, {1, 8, 0, 3}, {{1, 4, 0, 0}, {6, 8, 2, 3}}), TwoRules});
    auto C = Load(In);
    EXPECT_EQ(C->Flag, 1);
    EXPECT_EQ(All(*C), (Range{1, 8, 0, 3}));
    EXPECT_EQ(Ranges(*C), (std::vector<Range>{{1, 4, 0, 0}, {6, 8, 2, 3}}));
    ASSERT_EQ(C->CFs().Count(), 2);
    const TCFRecord& Between = *C->CFs().Items(0);
    EXPECT_EQ(Between.CfType(), 1);
    EXPECT_EQ(Between.Op(), 1);
    EXPECT_EQ(RuleText(Between, 1), u"=5");
    EXPECT_EQ(RuleText(Between, 2), u"=A10");
    EXPECT_EQ(RuleText(*C->CFs().Items(1), 1), u"=$B$1>0");
    EXPECT_EQ(C->TotalSize(), static_cast<int64_t>(In.size()));
    EXPECT_EQ(Saved(*C), In);
    auto Copy = C->DoCopyTo();
    C->Clear();
    EXPECT_EQ(C->TotalSize(), 0);
    EXPECT_EQ(Saved(static_cast<TCondFmt&>(*Copy)), In);
}

TEST_F(CondFmt, DamagedFormatsAreRefused) {
    const Bytes NotARule = Frame(0x0203, Bytes(14));
    EXPECT_EQ(MessageOf([&] { Load(Concat({CondFmtFrame(1, {0, 0, 0, 0}, {{0, 0, 0, 0}}), NotARule})); }),
              Msg(ErrInvalidCondFormat));
    EXPECT_EQ(MessageOf([&] { Load(CondFmtFrame(1, {0, 0, 0, 0}, {{0, 0, 0, 0}})); }), Msg(ErrInvalidCondFormat));
    EXPECT_EQ(MessageOf([] { ReadFrames(Frame(recid::CF, Bytes{1, 1, 9, 0, 0, 0})); }), Msg(ErrRecordIdInvalid, {0x1B1}));
    EXPECT_EQ(MessageOf([] { ReadFrames(Frame(recid::CondFmt, Bytes(13))); }), Msg(ErrRecordIdInvalid, {0x1B0}));
    // A range count beyond the record.
    Bytes Short = CondFmtFrame(0, {0, 0, 0, 0}, {{0, 0, 0, 0}});
    SetWord(Short.data(), 4 + 12, 2);
    EXPECT_EQ(MessageOf([&] { Load(Short); }), Msg(ErrReadingRecord));
}

TEST_F(CondFmt, ManyRangesRepeatTheRulesAfterEachRecord) {
    std::vector<Range> Many;
    for (int I = 0; I < 600; ++I) Many.push_back({I, I, 1, 1});
    auto C = Load(Concat({CondFmtFrame(2, {0, 599, 1, 1}, Many), TwoRules}));
    const int64_t Rules = static_cast<int64_t>(TwoRules.size());
    EXPECT_EQ(C->TotalSize(), 2 * 18 + 600 * 8 + 2 * Rules);
    const Bytes Out = Saved(*C);
    const std::vector<Range> First(Many.begin(), Many.begin() + 513), Second(Many.begin() + 513, Many.end());
    EXPECT_EQ(Out, Concat({CondFmtFrame(2, {0, 599, 1, 1}, First), TwoRules, CondFmtFrame(2, {0, 599, 1, 1}, Second), TwoRules}));
    // A range save writes the ranges inside it only.
    const TXlsCellRange Inside{0, 100, 255, 109};
    EXPECT_EQ(C->TotalRangeSize(Inside), 18 + 10 * 8 + Rules);
    const Bytes Part = Written([&](TOle2File& F) { C->SaveRangeToStream(F, Inside); }, C->TotalRangeSize(Inside));
    EXPECT_EQ(Part, Concat({CondFmtFrame(2, {0, 599, 1, 1}, std::vector<Range>(Many.begin() + 100, Many.begin() + 110)), TwoRules}));
}

TEST_F(CondFmt, CopiedRowsGrowOrCopyTheFormat) {
    struct Case {
        const char* What;
        std::vector<Range> Before;
        int FirstRow, LastRow, DestRow, Count;
        std::vector<Range> After;
        Range Bounds;
    };
    const Case Cases[] = {
        {"range ending right above the insertion grows", {{2, 6, 0, 0}}, 5, 6, 7, 1, {{2, 8, 0, 0}}, {2, 8, 0, 0}},
        {"copies below", {{5, 6, 0, 0}, {6, 9, 1, 1}}, 5, 6, 20, 1, {{5, 6, 0, 0}, {6, 9, 1, 1}, {20, 21, 0, 0}, {21, 21, 1, 1}}, {5, 21, 0, 1}},
        {"two copies, partial", {{6, 9, 1, 1}}, 5, 6, 20, 2, {{6, 9, 1, 1}, {21, 21, 1, 1}, {23, 23, 1, 1}}, {6, 23, 1, 1}},
        {"copies above", {{10, 11, 0, 0}}, 10, 11, 2, 1, {{12, 13, 0, 0}, {2, 3, 0, 0}}, {2, 13, 0, 0}},
        {"range starting right below grows up", {{2, 11, 0, 0}}, 10, 11, 2, 1, {{2, 13, 0, 0}}, {2, 13, 0, 0}},
        {"untouched rows", {{30, 31, 0, 0}}, 5, 6, 7, 1, {{32, 33, 0, 0}}, {32, 33, 0, 0}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        Range Bounds{65535, 0, 255, 0};
        for (const Range& R : C.Before) Bounds = {std::min(Bounds[0], R[0]), std::max(Bounds[1], R[1]), std::min(Bounds[2], R[2]), std::max(Bounds[3], R[3])};
        auto F = Load(Concat({CondFmtFrame(0, Bounds, C.Before)}));
        F->InsertAndCopyRowsOrCols(C.FirstRow, C.LastRow, C.DestRow, C.Count, OnSheet(), false);
        EXPECT_EQ(Ranges(*F), C.After);
        EXPECT_EQ(All(*F), C.Bounds);
    }
}

TEST_F(CondFmt, CopiedColumnsWorkTheSameWay) {
    auto F = Load(CondFmtFrame(0, {0, 9, 2, 3}, {{0, 9, 2, 3}}));
    F->InsertAndCopyRowsOrCols(2, 3, 10, 1, OnSheet(), true);
    EXPECT_EQ(Ranges(*F), (std::vector<Range>{{0, 9, 2, 3}, {0, 9, 10, 11}}));
    EXPECT_EQ(All(*F), (Range{0, 9, 2, 11}));
}

TEST_F(CondFmt, DeletedRowsKeepSingleCellsAndMoveTheRest) {
    auto F = Load(Concat({CondFmtFrame(2, {3, 20, 0, 2}, {{3, 4, 0, 0}, {3, 3, 1, 1}, {10, 20, 2, 2}}), TwoRules}));
    F->DeleteRowsOrCols(3, 1, OnSheet(), false);
    EXPECT_EQ(Ranges(*F), (std::vector<Range>{{3, 3, 0, 0}, {9, 19, 2, 2}}));
    EXPECT_EQ(All(*F), (Range{3, 19, 0, 2}));
    EXPECT_EQ(RuleText(*F->CFs().Items(0), 2), u"=A9");   // A10 moved up with its row
    F->DeleteRowsOrCols(0, 2, OnSheet(), true);
    EXPECT_EQ(Ranges(*F), (std::vector<Range>{{9, 19, 0, 0}}));
    EXPECT_EQ(RuleText(*F->CFs().Items(1), 1), u"=#REF!>0");
}

TEST_F(CondFmt, RuleFormulasFollowInsertedRowsOrNothingChanges) {
    auto F = Load(Concat({CondFmtFrame(2, {1, 8, 0, 3}, {{1, 8, 0, 3}}), TwoRules}));
    F->ArrangeInsertRowsAndCols(5, 2, 1, 1, OnSheet());
    EXPECT_EQ(RuleText(*F->CFs().Items(0), 2), u"=A12");
    EXPECT_EQ(RuleText(*F->CFs().Items(1), 1), u"=$C$1>0");
    EXPECT_EQ(Ranges(*F), (std::vector<Range>{{1, 10, 0, 4}}));
    EXPECT_EQ(All(*F), (Range{1, 10, 0, 4}));

    // A rule without formulas is never walked; a rule the walker cannot handle stops everything.
    const Bytes Bad = CFFrame(2, 0, Concat({Bytes{0x26, 0, 0, 0, 0, 0, 0}, RefToken(0, 0)}), Bytes());
    auto G = Load(Concat({CondFmtFrame(3, {1, 8, 0, 3}, {{1, 8, 0, 3}}), CFFrame(3, 0, Bytes(), Bytes()), CFFrame(1, 1, IntToken(1), RefToken(9, 0)), Bad}));
    const Bytes Before = Saved(*G);
    EXPECT_EQ(MessageOf([&] { G->InsertAndCopyRowsOrCols(0, 1, 0, 1, OnSheet(), false); }), Msg(ErrCondFormatToken, {0x26}));
    EXPECT_EQ(Saved(*G), Before);
    EXPECT_EQ(MessageOf([&] { G->DeleteRowsOrCols(0, 1, OnSheet(), false); }), Msg(ErrCondFormatToken, {0x26}));
    EXPECT_EQ(Saved(*G), Before);
    // Formatting bytes that would not pass as tokens, in a rule without formulas.
    const Bytes NoFormulas = Frame(recid::CF, Concat({Bytes{3, 0}, Words({0, 0, 0, 0, 0}), Bytes{0x26, 0x26, 0x26}}));
    auto Plain = Load(Concat({CondFmtFrame(1, {1, 8, 0, 3}, {{1, 8, 0, 3}}), NoFormulas}));
    EXPECT_NO_THROW(Plain->ArrangeInsertRowsAndCols(0, 1, 300, 0, OnSheet()));
    EXPECT_EQ(Ranges(*Plain), (std::vector<Range>{{2, 9, 0, 3}}));
}

TEST_F(CondFmt, CopiesPastTheLastRowFailAndChangeNothing) {
    auto F = Load(CondFmtFrame(0, {10, 10, 0, 0}, {{10, 10, 0, 0}}));
    const Bytes Before = Saved(*F);
    EXPECT_EQ(MessageOf([&] { F->InsertAndCopyRowsOrCols(10, 10, 65535, 2, OnSheet(), false); }), Msg(ErrTooManyEntries, {65536, 65535}));
    EXPECT_EQ(Saved(*F), Before);
}
