// Substream and object records: BOF versions, sheet directory entries, code names, the template
// marker, the SST and OBJ records as read, text objects, outline gutters and panes.
#include <gtest/gtest.h>

#include "tests/xlsAdapter/RecordClassTestKit.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"

using namespace xlstest;

namespace {

// Registers the BOF class for the life of the object (see qarnUXlsOtherRecords.cpp).
struct TScopedBofClass {
    TBaseRecordClass Previous = RegisterRecordClass(0x0809, &CreateRecord<TBOFRecord>);
    ~TScopedBofClass() { RegisterRecordClass(0x0809, Previous); }
};

Bytes BoundSheet(uint32_t Offset, Word Flags, const Bytes& Name) {
    Bytes B;
    PutCardinal(B, Offset);
    PutWord(B, Flags);
    return Concat({B, Name});
}

}  // namespace

TEST(SubstreamRecords, EveryClassIsReadForItsIdAndWrittenBackUnchanged) {
    TScopedBofClass Bof;
    struct TCase {
        Word Id;
        Bytes Data;
        const std::type_info& Class;
    };
    const TCase Cases[] = {
        {0x0809, Concat({Words({0x0600, 0x0010}), Filler(12)}), typeid(TBOFRecord)},
        {0x000A, {}, typeid(TEOFRecord)},
        {0x0085, BoundSheet(0x1234, 0x0001, {5, 0, 'S', 'h', 'e', 'e', 't'}), typeid(TBoundSheetRecord)},
        {0x01BA, Concat({Words({5}), {0, 'S', 'h', 'e', 'e', 't'}}), typeid(TCodeNameRecord)},
        {0x0060, {}, typeid(TTemplateRecord)},
        {0x00FC, Concat({Words({1, 0, 1, 0}), Words({1}), {0, 'a'}}), typeid(TSSTRecord)},
        {0x005D, Concat({Words({0x15, 0x12, 0x19, 1}), Filler(14)}), typeid(TObjRecord)},
        {0x01B6, Concat({Words({0x0212}), Filler(16)}), typeid(TTXORecord)},
        {0x0080, Words({0, 0, 0, 0}), typeid(TGutsRecord)},
        {0x0041, Words({0, 5, 5, 0, 2}), typeid(TPaneRecord)},
        {0x00E5, Concat({Words({1}), Words({0, 1, 0, 1})}), typeid(TCellMergingRecord)},
        {0x01B2, Filler(18), typeid(TDValRecord)},
        {0x00D3, {}, typeid(TObProjRecord)},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Id);
        auto Records = ReadFrames(Frame(C.Id, C.Data));
        ASSERT_EQ(Records.size(), 1u);
        EXPECT_EQ(ClassOf(Records[0]), C.Class);
        EXPECT_EQ(SavedBytes(*Records[0]), Frame(C.Id, C.Data));
        EXPECT_EQ(ClassOf(Records[0]->DoCopyTo()), C.Class);
    }
}

TEST(SubstreamRecords, OnlyBiff8WorkbooksAreRead) {
    TScopedBofClass Bof;
    auto B = ReadAs<TBOFRecord>(Frame(0x0809, Concat({Words({0x0600, 0x0005}), Filler(12)})));
    EXPECT_EQ(B->BOFType(), xlsbof::Globals);
    // A BIFF5 workbook fails at its first BOF, whatever substream it heads.
    for (Word Version : {0x0500, 0x0400, 0x0700})
        EXPECT_EQ(MessageOf([&] { ReadFrames(Concat({Frame(0x0809, Words({Version, 0x0010, 0, 0})), Frame(0x000A, {})})); }),
                  Msg(ErrTemplateVersion));
    EXPECT_EQ(MessageOf([] { ReadFrames(Frame(0x0809, Words({0x0600}))); }), Msg(ErrRecordIdInvalid, {0x809}));
}

TEST(SubstreamRecords, SheetDirectoryEntriesRenameInPlace) {
    auto R = ReadAs<TBoundSheetRecord>(Frame(0x0085, BoundSheet(0x1234, 0x0201, {2, 0, 'S', '1'})));
    EXPECT_EQ(R->SheetName(), u"S1");
    EXPECT_EQ(R->Offset(), 0x1234u);
    EXPECT_EQ(R->OptionFlags(), 0x0201);
    R->SetSheetName(u"A longer name \u0416");
    EXPECT_EQ(R->SheetName(), u"A longer name \u0416");
    EXPECT_EQ(R->Offset(), 0x1234u);
    EXPECT_EQ(R->OptionFlags(), 0x0201);
    EXPECT_EQ(R->DataSize(), 6 + 2 + 2 * 15);
    R->SetOffset(0xABCDEF);
    R->SetOptionFlags(2);
    EXPECT_EQ(SavedBytes(*R), Frame(0x0085, Concat({BoundSheet(0xABCDEF, 2, {15, 1}),
                                                    Words({'A', ' ', 'l', 'o', 'n', 'g', 'e', 'r', ' ', 'n', 'a', 'm', 'e', ' ', 0x0416})})));
    EXPECT_EQ(SavedBytes(*TBoundSheetRecord::CreateNew(0x0100, u"New")),
              Frame(0x0085, BoundSheet(0, 0x0100, {3, 0, 'N', 'e', 'w'})));
    EXPECT_EQ(MessageOf([&] { R->SetSheetName(String(256, u'x')); }), Msg(ErrInvalidStringRecord));
    EXPECT_EQ(R->SheetName(), u"A longer name \u0416");
    // A name that runs past the record.
    auto Cut = ReadAs<TBoundSheetRecord>(Frame(0x0085, BoundSheet(0, 0, {9, 0, 'a'})));
    EXPECT_EQ(MessageOf([&] { Cut->SheetName(); }), Msg(ErrReadingRecord));

    auto C = TCodeNameRecord::CreateNew(u"ThisWorkbook");
    EXPECT_EQ(C->SheetName(), u"ThisWorkbook");
    C->SetSheetName(u"Sheet1");
    EXPECT_EQ(SavedBytes(*C), Frame(0x01BA, Concat({Words({6}), {0, 'S', 'h', 'e', 'e', 't', '1'}})));
}

TEST(SubstreamRecords, TemplateTxoSstAndObjRecords) {
    EXPECT_EQ(TTemplateRecord::GetSize(true), 4);
    EXPECT_EQ(TTemplateRecord::GetSize(false), 0);
    EXPECT_EQ(Written([](TOle2File& F) { TTemplateRecord::SaveNewRecord(F); }, 4), (Bytes{0x60, 0, 0, 0}));
    EXPECT_EQ(SavedBytes(*TTXORecord::CreateFromData()), Frame(0x01B6, Concat({Words({0x0212}), Bytes(16, 0)})));

    EXPECT_EQ(ReadAs<TSSTRecord>(Frame(0x00FC, Concat({Words({7, 0, 3, 0})})))->Count, 3u);
    auto Obj = ReadAs<TObjRecord>(Frame(0x005D, Concat({Words({0x15, 0x12, 0x19, 1}), Filler(14)})));
    EXPECT_EQ(Obj->ObjId, 0x15);
    EXPECT_EQ(Obj->CmoId, 0x19);
    EXPECT_EQ(ReadAs<TObjRecord>(Frame(0x005D, Words({0x07, 2, 9})))->CmoId, 0);
    EXPECT_EQ(MessageOf([] { ReadFrames(Frame(0x005D, Words({0x15, 2}))); }), Msg(ErrRecordIdInvalid, {0x5D}));
}

TEST(SubstreamRecords, OutlineGuttersFollowTheLevels) {
    auto G = ReadAs<TGutsRecord>(Frame(0x0080, Words({0, 0, 0, 0})));
    struct TCase {
        int Level;
        Word Gutter;
        Word Levels;
    };
    for (const TCase C : {TCase{3, 65, 4}, TCase{9, 113, 8}, TCase{0, 0, 0}, TCase{-2, 0, 0}, TCase{1, 41, 2}, TCase{7, 113, 8}}) {
        G->SetRowLevel(C.Level);
        G->SetColLevel(C.Level);
        EXPECT_EQ(G->RowLevel(), C.Levels);
        EXPECT_EQ(G->ColLevel(), C.Levels);
        EXPECT_EQ(SavedBytes(*G), Frame(0x0080, Words({C.Gutter, C.Gutter, C.Levels, C.Levels})));
    }
    G->RecalcNeeded = true;
    EXPECT_TRUE(static_cast<TGutsRecord&>(*G->DoCopyTo()).RecalcNeeded);
}

TEST(SubstreamRecords, TheActivePaneIsOneThatExists) {
    struct TCase {
        Word ColSplit, RowSplit, Active, Expected;
    };
    const TCase Cases[] = {
        {3, 5, 0, 0}, {3, 0, 0, 1}, {0, 5, 0, 2}, {0, 0, 0, 3}, {3, 0, 1, 1}, {0, 5, 1, 3},
        {0, 5, 2, 2}, {3, 0, 2, 3}, {0, 0, 3, 3}, {0, 0, 7, 7},
    };
    for (const TCase& C : Cases) {
        auto P = ReadAs<TPaneRecord>(Frame(0x0041, Words({C.ColSplit, C.RowSplit, 1, 2, C.Active})));
        P->EnsureSelectedVisible();
        EXPECT_EQ(P->ActivePane(), C.Expected) << C.ColSplit << "," << C.RowSplit << "," << C.Active;
    }
    auto P = ReadAs<TPaneRecord>(Frame(0x0041, Words({1, 2, 3, 4, 0})));
    EXPECT_EQ(P->FirstVisibleRow(), 3);
    EXPECT_EQ(P->FirstVisibleCol(), 4);
    P->SetRowSplit(9);
    P->SetFirstVisibleCol(8);
    EXPECT_EQ(SavedBytes(*P), Frame(0x0041, Words({1, 9, 3, 8, 0})));
    auto Short = ReadAs<TPaneRecord>(Frame(0x0041, Words({1, 2, 3})));
    EXPECT_EQ(MessageOf([&] { Short->EnsureSelectedVisible(); }), Msg(ErrRecordIdInvalid, {0x41}));
}
