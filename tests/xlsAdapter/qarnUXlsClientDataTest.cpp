// Client data of drawing shapes: text objects (text, runs, long texts, code pages, damaged
// texts) and objects (ids, IMDATA, embedded charts, OLE objects, autofilter buttons).
#include <gtest/gtest.h>

#include "tests/xlsAdapter/XlsRecordStreams.h"
#include "xlsAdapter/qarnUEscherRecords.h"
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsClientData.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"

using namespace xlstest;

namespace {

constexpr Word TxoId = 0x01B6;
constexpr Word ObjId = 0x005D;
constexpr Word ContinueId = 0x003C;

// A TXO record of 18 bytes declaring Chars characters and RunsLength bytes of runs.
Bytes TxoData(Word Chars, Word RunsLength) {
    Bytes B(18, 0);
    B[0] = 0x12;
    B[1] = 0x02;
    B[10] = static_cast<uint8_t>(Chars);
    B[11] = static_cast<uint8_t>(Chars >> 8);
    B[12] = static_cast<uint8_t>(RunsLength);
    B[13] = static_cast<uint8_t>(RunsLength >> 8);
    return B;
}

Bytes Runs(Word Chars) {
    Bytes B(16, 0);
    B[8] = static_cast<uint8_t>(Chars);
    B[9] = static_cast<uint8_t>(Chars >> 8);
    return B;
}

// Reads the first record of Stream (with its CONTINUE pieces) into client data of class T.
template <class T>
std::unique_ptr<T> LoadFirst(const Bytes& Stream, Word& NextId, Word CodePage = 1200) {
    TOpenWorkbook W = OpenStream(Stream);
    TRecordHeader Header;
    auto Records = ReadRecords(*W.File, 1, Header);
    auto Result = std::make_unique<T>();
    if constexpr (std::is_same_v<T, TTXO>) Result->SetCodePage(CodePage);
    Result->LoadFromStream(*W.File, Header, std::move(Records[0]), nullptr);
    NextId = Header.Id;
    return Result;
}

// The data pieces of a record: its own data, then each CONTINUE's.
std::vector<Bytes> Pieces(const TBaseRecord& R) {
    std::vector<Bytes> Result;
    for (const TBaseRecord* P = &R; P; P = P->Continue.get()) Result.emplace_back(P->DataSpan().begin(), P->DataSpan().end());
    return Result;
}

Bytes Written(const TBaseClientData& Data) {
    return WriteStream([&](TOle2File& F) { Data.SaveToStream(F); });
}

// An OBJ with the common object data of Type and the given subrecords after it, and the end.
Bytes ObjData(Word Type, Word Id, const Bytes& More = {}) {
    Bytes B{0x15, 0x00, 0x12, 0x00};
    PutWord(B, Type);
    PutWord(B, Id);
    B.resize(B.size() + 14, 0);
    B.insert(B.end(), More.begin(), More.end());
    B.insert(B.end(), {0, 0, 0, 0});
    return B;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Text objects
// ---------------------------------------------------------------------------------------------
TEST(TextObject, NewTextIsWrittenAsTextAndRunPieces) {
    struct Case {
        String Text;
        size_t TextPieceSize;
        uint8_t Flag;
    };
    const Case Cases[] = {{u"abc", 4, 0}, {u"a\u0416c", 7, 1}, {u"\u00e9t\u00e9", 4, 0}};
    for (const Case& C : Cases) {
        auto Txo = TTXO::CreateFromData();
        Txo->SetValue(C.Text);
        const auto P = Pieces(*Txo->TXORecord());
        ASSERT_EQ(P.size(), 3u);
        EXPECT_EQ(GetWord(P[0].data(), 10), C.Text.size());
        EXPECT_EQ(GetWord(P[0].data(), 12), 16);
        EXPECT_EQ(P[1].size(), C.TextPieceSize);
        EXPECT_EQ(P[1][0], C.Flag);
        EXPECT_EQ(P[2], Runs(static_cast<Word>(C.Text.size())));
        EXPECT_EQ(Txo->Value(), C.Text);
        EXPECT_EQ(Txo->TotalSize(), 4 + 18 + 4 + int64_t(C.TextPieceSize) + 4 + 16);
    }
}

TEST(TextObject, EmptyTextLeavesNoContinueRecords) {
    auto Txo = TTXO::CreateFromData();
    Txo->SetValue(u"something");
    Txo->SetValue(String());
    EXPECT_FALSE(Txo->TXORecord()->Continue);
    EXPECT_EQ(Txo->TXORecord()->ReadWord(10), 0);
    EXPECT_EQ(Txo->TXORecord()->ReadWord(12), 0);
    EXPECT_EQ(Txo->Value(), u"");
}

TEST(TextObject, LongTextsAreSplitIntoPiecesOneRecordCarries) {
    struct Case {
        size_t Length;
        char16_t Char;
        std::vector<size_t> TextPieces;   // data sizes of the text pieces
    };
    const Case Cases[] = {{8223, u'x', {8224}},
                          {10000, u'x', {8224, 1 + 1777}},
                          {4111, u'\u0416', {8223}},
                          {9000, u'\u0416', {8223, 8223, 1 + 2 * 778}}};
    for (const Case& C : Cases) {
        auto Txo = TTXO::CreateFromData();
        const String Text(C.Length, C.Char);
        Txo->SetValue(Text);
        const auto P = Pieces(*Txo->TXORecord());
        ASSERT_EQ(P.size(), C.TextPieces.size() + 2) << C.Length;
        for (size_t I = 0; I < C.TextPieces.size(); ++I) EXPECT_EQ(P[1 + I].size(), C.TextPieces[I]);
        for (const Bytes& Piece : P) EXPECT_LE(Piece.size(), 8224u);
        // Written and read back through the record reader, the text is whole.
        Word Next = 0;
        auto Back = LoadFirst<TTXO>(Written(*Txo), Next);
        EXPECT_EQ(Back->Value(), Text);
        EXPECT_FALSE(Back->RemainingData);
    }
}

TEST(TextObject, TextsBeyondTheCountAreRefused) {
    auto Txo = TTXO::CreateFromData();
    EXPECT_EQ(MessageOf([&] { Txo->SetValue(String(65536, u'a')); }), Msg(ErrInvalidStringRecord));
}

TEST(TextObject, DrawingDataAfterTheRunsIsHandedBack) {
    const Bytes Stream = Concat({Frame(TxoId, TxoData(3, 16)), Frame(ContinueId, {0, 'a', 'b', 'c'}),
                                 Frame(ContinueId, Runs(3)), Frame(ContinueId, Filler(20)), Frame(0x000A, {})});
    Word Next = 0;
    auto Txo = LoadFirst<TTXO>(Stream, Next);
    EXPECT_EQ(Txo->Value(), u"abc");
    ASSERT_TRUE(Txo->RemainingData);
    EXPECT_EQ(Txo->RemainingData->DataSize(), 20);
    EXPECT_EQ(Pieces(*Txo->TXORecord()).size(), 3u);
    EXPECT_EQ(Next, 0x000A);
}

TEST(TextObject, WithoutCharactersEveryContinueIsDrawingData) {
    const Bytes Stream = Concat({Frame(TxoId, TxoData(0, 0)), Frame(ContinueId, Filler(12)), Frame(0x000A, {})});
    Word Next = 0;
    auto Txo = LoadFirst<TTXO>(Stream, Next);
    EXPECT_EQ(Txo->Value(), u"");
    ASSERT_TRUE(Txo->RemainingData);
    EXPECT_EQ(Txo->RemainingData->DataSize(), 12);
}

TEST(TextObject, EightBitTextIsWidenedWithTheCodePage) {
    const Bytes Stream = Concat({Frame(TxoId, TxoData(3, 16)), Frame(ContinueId, {0, 0xC4, 0xE0, 0x80}),
                                 Frame(ContinueId, Runs(3)), Frame(0x000A, {})});
    struct Case {
        Word CodePage;
        String Text;
    };
    const Case Cases[] = {{1200, u"\u00c4\u00e0\u0080"}, {1251, u"\u0414\u0430\u0402"}, {1252, u"\u00c4\u00e0\u20ac"}};
    for (const Case& C : Cases) {
        Word Next = 0;
        EXPECT_EQ(LoadFirst<TTXO>(Stream, Next, C.CodePage)->Value(), C.Text) << C.CodePage;
    }
}

TEST(TextObject, TextsThatTheCodePageCannotCarryAreWrittenWide) {
    auto Txo = TTXO::CreateFromData();
    Txo->SetCodePage(1251);
    Txo->SetValue(u"\u00e9");   // 0xE9 would read back as a Cyrillic letter
    EXPECT_EQ(Pieces(*Txo->TXORecord())[1], (Bytes{1, 0xE9, 0x00}));
    EXPECT_EQ(Txo->Value(), u"\u00e9");
    Txo->SetValue(u"abc");
    EXPECT_EQ(Pieces(*Txo->TXORecord())[1], (Bytes{0, 'a', 'b', 'c'}));
}

TEST(TextObject, DamagedTextsReadEmptyAndKeepTheirPieces) {
    struct Case {
        const char* Name;
        Bytes Stream;
    };
    const Case Cases[] = {
        {"fewer characters than declared",
         Concat({Frame(TxoId, TxoData(10, 16)), Frame(ContinueId, {0, 'a', 'b'}), Frame(0x000A, {})})},
        {"half a wide character", Concat({Frame(TxoId, TxoData(2, 16)), Frame(ContinueId, {1, 'a'}), Frame(0x000A, {})})},
        {"an empty text piece", Concat({Frame(TxoId, TxoData(2, 16)), Frame(ContinueId, {}), Frame(0x000A, {})})},
    };
    for (const Case& C : Cases) {
        Word Next = 0;
        std::unique_ptr<TTXO> Txo;
        EXPECT_EQ(MessageOf([&] { Txo = LoadFirst<TTXO>(C.Stream, Next); }), "") << C.Name;
        ASSERT_TRUE(Txo) << C.Name;
        EXPECT_EQ(Txo->Value(), u"") << C.Name;
        EXPECT_EQ(Txo->TotalSize(), int64_t(C.Stream.size()) - 4) << C.Name;
    }
}

TEST(TextObject, ARecordTooShortForTheCountsHoldsNoText) {
    const Bytes Stream = Concat({Frame(TxoId, Bytes(6, 0)), Frame(ContinueId, {0, 'a'}), Frame(0x000A, {})});
    Word Next = 0;
    auto Txo = LoadFirst<TTXO>(Stream, Next);
    EXPECT_EQ(Txo->Value(), u"");
    ASSERT_TRUE(Txo->RemainingData);
    EXPECT_EQ(Txo->TotalSize(), 4 + 6);
    // Writing a text makes the record whole again.
    Txo->SetValue(u"ok");
    EXPECT_EQ(Txo->TXORecord()->DataSize(), 18);
    EXPECT_EQ(Txo->Value(), u"ok");
}

TEST(TextObject, CopiesAreIndependent) {
    auto Txo = TTXO::CreateFromData();
    Txo->SetValue(u"first");
    auto Copy = Txo->CopyTo();
    static_cast<TTXO&>(*Copy).SetValue(u"second");
    EXPECT_EQ(Txo->Value(), u"first");
    EXPECT_EQ(static_cast<TTXO&>(*Copy).Value(), u"second");
}

// ---------------------------------------------------------------------------------------------
// Objects
// ---------------------------------------------------------------------------------------------
TEST(DrawingObject, NewObjectsTakeTheNextId) {
    Word MaxId = 4;
    auto Img = ZEzObj::CreateEmptyImg(MaxId);
    auto Note = ZEzObj::CreateEmptyNote(MaxId);
    auto Filter = ZEzObj::CreateEmptyAutoFilter(MaxId);
    EXPECT_EQ(MaxId, 7);
    EXPECT_EQ(Img->Id(), 5);
    EXPECT_EQ(Note->Id(), 6);
    EXPECT_EQ(Filter->Id(), 7);
    EXPECT_EQ(Img->ObjRecord()->DataSize(), 38);
    EXPECT_EQ(Note->ObjRecord()->DataSize(), 52);
    EXPECT_EQ(Note->ObjectType(), xlsobj::Comment);
    EXPECT_TRUE(Filter->IsAutoFilter());
    EXPECT_FALSE(Img->IsAutoFilter());
    EXPECT_EQ(Note->TotalSize(), 56);
}

TEST(DrawingObject, AnAutofilterButtonIsRecognisedByItsBytes) {
    Word MaxId = 0;
    auto Filter = ZEzObj::CreateEmptyAutoFilter(MaxId);
    Filter->ObjRecord()->WriteByte(57, 0x02);
    EXPECT_FALSE(Filter->IsAutoFilter());
}

TEST(DrawingObject, PictureKeepsItsImDataAndWritesItBack) {
    const Bytes Obj = Frame(ObjId, ObjData(xlsobj::Picture, 3));
    const Bytes ImData = Frame(0x007F, Filler(30));
    const Bytes Stream = Concat({Obj, ImData, Frame(0x00EC, Filler(8))});
    Word Next = 0;
    auto Pic = LoadFirst<ZEzObj>(Stream, Next);
    EXPECT_EQ(Next, 0x00EC);
    EXPECT_TRUE(Pic->HasImData());
    EXPECT_EQ(Pic->Id(), 3);
    EXPECT_EQ(Pic->TotalSize(), int64_t(Obj.size() + ImData.size()));
    EXPECT_EQ(WithoutPadding(Written(*Pic), Obj.size() + ImData.size()), Concat({Obj, ImData}));
}

TEST(DrawingObject, EmbeddedChartIsReadToItsEndAndWrittenBack) {
    const Bytes Obj = Frame(ObjId, ObjData(xlsobj::Chart, 2));
    const Bytes Chart = Concat({Frame(0x0809, {0x00, 0x06, 0x20, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                                Frame(0x1033, {}), Frame(0x1034, {}), Frame(0x000A, {})});
    // The drawing goes on in a CONTINUE record after the chart's EOF: it is handed back.
    const Bytes Stream = Concat({Obj, Chart, Frame(ContinueId, Filler(16)), Frame(0x00EC, Filler(8))});
    Word Next = 0;
    auto Obj2 = LoadFirst<ZEzObj>(Stream, Next);
    EXPECT_EQ(Next, 0x00EC);
    ASSERT_TRUE(Obj2->HasChart());
    ASSERT_TRUE(Obj2->RemainingData);
    EXPECT_EQ(Obj2->RemainingData->DataSize(), 16);
    EXPECT_EQ(Obj2->TotalSize(), int64_t(Obj.size() + Chart.size()));
    EXPECT_EQ(WithoutPadding(Written(*Obj2), Obj.size() + Chart.size()), Concat({Obj, Chart}));
    auto Copy = Obj2->CopyTo();
    EXPECT_EQ(Copy->TotalSize(), Obj2->TotalSize());
    EXPECT_TRUE(static_cast<ZEzObj&>(*Copy).HasChart());
    EXPECT_NE(static_cast<ZEzObj&>(*Copy).Chart(), Obj2->Chart());
}

TEST(DrawingObject, ChartWithoutSubstreamFails) {
    const Bytes Stream = Concat({Frame(ObjId, ObjData(xlsobj::Chart, 2)), Frame(0x00EC, Filler(8))});
    Word Next = 0;
    EXPECT_EQ(MessageOf([&] { LoadFirst<ZEzObj>(Stream, Next); }), Msg(ErrExcelRecordsInvalid));
}

TEST(DrawingObject, EmbeddedOleObjectsAreNotCopied) {
    const Bytes Stream = Concat({Frame(ObjId, ObjData(xlsobj::Picture, 2, {0x09, 0x00, 0x02, 0x00, 0x00, 0x00})),
                                 Frame(0x00EC, Filler(8))});
    Word Next = 0;
    auto Ole = LoadFirst<ZEzObj>(Stream, Next);
    EXPECT_TRUE(Ole->HasPictFmla);
    EXPECT_EQ(MessageOf([&] { Ole->CopyTo(); }), Msg(ErrCantCopyOleObjects));
}

TEST(DrawingObject, DrawingDataContinuedAfterTheObjectIsHandedBack) {
    // A list box subrecord whose stated length runs past the record ends the walk before it.
    Bytes Data = ObjData(xlsobj::DropDown, 9);
    Data.resize(Data.size() - 4);
    Data.insert(Data.end(), {0x13, 0x00, 0xEE, 0x1F, 1, 2, 3, 4});
    const Bytes Stream = Concat({Frame(ObjId, Data), Frame(ContinueId, Filler(24)), Frame(0x000A, {})});
    Word Next = 0;
    auto Obj = LoadFirst<ZEzObj>(Stream, Next);
    ASSERT_TRUE(Obj->RemainingData);
    EXPECT_EQ(Obj->RemainingData->DataSize(), 24);
    EXPECT_FALSE(Obj->ObjRecord()->Continue);
    EXPECT_EQ(Obj->TotalSize(), int64_t(4 + Data.size()));
}

TEST(DrawingObject, AnObjectCutShortKeepsItsPieces) {
    // The second subrecord header would run past the pieces: the walk ends, nothing is detached.
    const Bytes Stream =
        Concat({Frame(ObjId, {0x15, 0x00, 0x02, 0x00, 0x08, 0x00}), Frame(ContinueId, {0x00}), Frame(0x000A, {})});
    Word Next = 0;
    auto Obj = LoadFirst<ZEzObj>(Stream, Next);
    EXPECT_FALSE(Obj->RemainingData);
    EXPECT_EQ(Obj->Id(), 0);
    EXPECT_EQ(Obj->TotalSize(), 4 + 6 + 4 + 1);
}

TEST(DrawingObject, SavingWithoutObjectFails) {
    ZEzObj Empty;
    EXPECT_EQ(MessageOf([&] { Empty.TotalSize(); }), Msg(ErrExcelRecordsInvalid));
    EXPECT_EQ(MessageOf([&] { Written(Empty); }), Msg(ErrExcelRecordsInvalid));
}

TEST(DrawingObject, TheEngineReadsItsOwnClientDataClasses) {
    EXPECT_EQ(ClientDataClassFor(escher::ClientData), &ZEzObj::ClassInfo);
    EXPECT_EQ(ClientDataClassFor(escher::ClientTextbox), &TTXO::ClassInfo);
    EXPECT_EQ(ZEzObj::ClassInfo.ObjRecordId, ObjId);
    EXPECT_EQ(TTXO::ClassInfo.ObjRecordId, TxoId);
}
