// Client data of drawing shapes: objects (OBJ with IMDATA or an embedded chart) and text objects
// (TXO with its text and runs).
#include "xlsAdapter/qarnUXlsClientData.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "xlsAdapter/qarnUXlsRecordCast.h"

#include <iconv.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsBaseRecordsChecks.h"
#include "xlsAdapter/qarnUXlsCellRecords.h"
#include "xlsAdapter/qarnUXlsChart.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"
#include "xlsAdapter/qarnUXlsSST.h"

namespace {


// OBJ data offset of the object id, and of the TXO's character count and runs length.
constexpr int ObjIdOffset = 6;
constexpr int TxoCharCountOffset = 10;
constexpr int TxoRunsOffset = 12;
constexpr int TxoSize = 18;

// The OBJ records of new objects; the object id at offset 6 is set by ArrangeId.
const uint8_t EmptyImg[38] = {0x15, 0x00, 0x12, 0x00, 0x08, 0x00, 0x01, 0x00, 0x11, 0x60, 0, 0, 0, 0, 0, 0, 0, 0,
                              0,    0,    0,    0,    0x07, 0x00, 0x02, 0x00, 0xFF, 0xFF, 0x08, 0x00, 0x02, 0x00,
                              0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
const uint8_t EmptyNote[52] = {0x15, 0x00, 0x12, 0x00, 0x19, 0x00, 0x01, 0x00, 0x11, 0x40, 0,    0,    0,
                               0,    0,    0,    0,    0,    0,    0,    0,    0,    0x0D, 0x00, 0x16, 0x00,
                               0x00, 0x12, 0x23, 0x8C, 0x6C, 0x50, 0x8B, 0x4D, 0xA8, 0xC5, 0x7B, 0x64, 0xFF,
                               0xA8, 0xC5, 0xA3, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
const uint8_t EmptyAutoFilter[70] = {
    0x15, 0x00, 0x12, 0x00, 0x14, 0x00, 0x01, 0x00, 0x01, 0x21, 0,    0,    0,    0,    0,    0,    0,    0,
    0,    0,    0,    0,    0x0C, 0x00, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x64, 0x00,
    0x01, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x10, 0x00, 0x01, 0x00, 0x13, 0x00, 0xEE, 0x1F, 0x00, 0x00, 0x00, 0x00,
    0x04, 0x00, 0x01, 0x03, 0x00, 0x00, 0x02, 0x00, 0x08, 0x00, 0x6C, 0x00, 0x00, 0x00, 0x00, 0x00};

// The CONTINUE records after Piece, detached from it.
std::unique_ptr<TContinueRecord> DetachAfter(TBaseRecord& Piece) { return std::move(Piece.Continue); }

std::unique_ptr<TBaseRecord> AsRecord(std::unique_ptr<TContinueRecord> R) {
    return std::unique_ptr<TBaseRecord>(R.release());
}

std::unique_ptr<TContinueRecord> NewContinue(const std::vector<uint8_t>& Bytes) {
    return NewRecordFromBytes<TContinueRecord>(recid::Continue, Bytes);
}

// The text of a TXO as stored: the character count and runs length it declares, and the piece
// after its characters (the runs); false when the record or its pieces are too short.
struct TTXOText {
    String Text;
    TBaseRecord* TextEnd = nullptr;   // the last piece that holds characters
};

bool ReadTXOText(const TTXORecord& TXO, Word CodePage, TTXOText& Result) {
    Result = TTXOText{};
    if (TXO.DataSize() < TxoRunsOffset + 2 || !TXO.Continue) return false;
    const int CharCount = TXO.ReadWord(TxoCharCountOffset);
    if (CharCount == 0) return false;
    TBaseRecord* Piece = TXO.Continue.get();
    int Read = 0;
    while (Read < CharCount) {
        if (!Piece || Piece->DataSize() < 2) return false;   // a flag byte and at least one byte
        const uint8_t* P = Piece->DataSpan().data();   // DataSize() bytes, checked above
        const bool Wide = (P[0] & 0x01) != 0;
        const int Avail = (Piece->DataSize() - 1) / (Wide ? 2 : 1);
        if (Avail == 0) return false;
        const int Take = std::min(Avail, CharCount - Read);
        if (Wide) {
            for (int I = 0; I < Take; ++I) Result.Text.push_back(static_cast<char16_t>(GetWord(P, 1 + 2 * I)));
        } else {
            Result.Text += WidenCodePage(P + 1, Take, CodePage);
        }
        Read += Take;
        Result.TextEnd = Piece;
        if (Read < CharCount) Piece = Piece->Continue.get();
    }
    return true;
}

// Pieces of the text: each a flag byte and the characters that fit in one record.
void AppendTextPieces(const String& Text, bool Wide, std::vector<std::vector<uint8_t>>& Pieces) {
    const size_t PerPiece = Wide ? (MaxRecordDataSize - 1) / 2 : MaxRecordDataSize - 1;
    for (size_t Start = 0; Start < Text.size(); Start += PerPiece) {
        const size_t Count = std::min(PerPiece, Text.size() - Start);
        std::vector<uint8_t> Bytes(1 + Count * (Wide ? 2 : 1), 0);
        Bytes[0] = Wide ? 1 : 0;
        for (size_t I = 0; I < Count; ++I) {
            const char16_t C = Text[Start + I];
            if (Wide) SetWord(Bytes.data(), static_cast<int64_t>(1 + 2 * I), C);
            else Bytes[1 + I] = static_cast<uint8_t>(C);
        }
        Pieces.push_back(std::move(Bytes));
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Code pages
// ---------------------------------------------------------------------------------------------
namespace {

// The converter name of a single- or multi-byte Windows code page; empty for Latin-1.
std::string CodePageName(Word CodePage) {
    switch (CodePage) {
        case 0:
        case 1200:
        case 1201:
        case 28591:
            return std::string();
        case 367:
            return "ASCII";
        case 10000:
            return "MACINTOSH";
        case 65001:
            return "UTF-8";
        default:
            return "CP" + std::to_string(CodePage);
    }
}

String Latin1(const uint8_t* Bytes, int Count) {
    String Result(static_cast<size_t>(Count), u'\0');
    for (int I = 0; I < Count; ++I) Result[I] = Bytes[I];
    return Result;
}

}  // namespace

String WidenCodePage(const uint8_t* Bytes, int Count, Word CodePage) {
    if (Count <= 0) return String();
    const std::string Name = CodePageName(CodePage);
    if (Name.empty()) return Latin1(Bytes, Count);
    iconv_t Cd = iconv_open("UTF-16LE", Name.c_str());
    if (Cd == reinterpret_cast<iconv_t>(-1)) return Latin1(Bytes, Count);
    std::vector<char> In(Bytes, Bytes + Count);
    std::vector<char> Out(static_cast<size_t>(Count) * 4 + 8);
    char* InPtr = In.data();
    size_t InLeft = In.size();
    char* OutPtr = Out.data();
    size_t OutLeft = Out.size();
    String Result;
    while (InLeft > 0) {
        const size_t Done = iconv(Cd, &InPtr, &InLeft, &OutPtr, &OutLeft);
        if (Done != static_cast<size_t>(-1)) break;
        // A byte the code page does not map: keep it as its Latin-1 character and go on.
        const size_t Produced = static_cast<size_t>(OutPtr - Out.data());
        for (size_t I = 0; I + 1 < Produced; I += 2)
            Result.push_back(static_cast<char16_t>(static_cast<uint8_t>(Out[I]) | (static_cast<uint8_t>(Out[I + 1]) << 8)));
        OutPtr = Out.data();
        OutLeft = Out.size();
        if (InLeft == 0) break;
        Result.push_back(static_cast<uint8_t>(*InPtr));
        ++InPtr;
        --InLeft;
    }
    const size_t Produced = static_cast<size_t>(OutPtr - Out.data());
    for (size_t I = 0; I + 1 < Produced; I += 2)
        Result.push_back(static_cast<char16_t>(static_cast<uint8_t>(Out[I]) | (static_cast<uint8_t>(Out[I + 1]) << 8)));
    iconv_close(Cd);
    return Result;
}

bool FitsCodePage(const String& Text, Word CodePage) {
    const char16_t Limit = CodePageName(CodePage).empty() ? 0xFF : 0x7F;
    return std::all_of(Text.begin(), Text.end(), [Limit](char16_t C) { return C <= Limit; });
}

// ---------------------------------------------------------------------------------------------
// ZEzObj
// ---------------------------------------------------------------------------------------------
const TClientDataClassInfo ZEzObj::ClassInfo{recid::Obj, [] { return std::unique_ptr<TBaseClientData>(new ZEzObj); }};

ZEzObj::ZEzObj() = default;
ZEzObj::~ZEzObj() = default;

std::unique_ptr<ZEzObj> ZEzObj::CreateEmpty(const uint8_t* Bytes, int Size, Word& MaxId) {
    auto Result = std::make_unique<ZEzObj>();
    Result->FObjRecord = NewRecordFromBytes<TObjRecord>(recid::Obj, std::vector<uint8_t>(Bytes, Bytes + Size));
    Result->ArrangeId(MaxId);
    return Result;
}

std::unique_ptr<ZEzObj> ZEzObj::CreateEmptyImg(Word& MaxId) { return CreateEmpty(EmptyImg, sizeof EmptyImg, MaxId); }
std::unique_ptr<ZEzObj> ZEzObj::CreateEmptyNote(Word& MaxId) { return CreateEmpty(EmptyNote, sizeof EmptyNote, MaxId); }
std::unique_ptr<ZEzObj> ZEzObj::CreateEmptyAutoFilter(Word& MaxId) {
    return CreateEmpty(EmptyAutoFilter, sizeof EmptyAutoFilter, MaxId);
}

Word ZEzObj::Id() const {
    return FObjRecord && FObjRecord->DataSize() >= ObjIdOffset + 2 ? FObjRecord->ReadWord(ObjIdOffset) : 0;
}

void ZEzObj::SetId(Word Value) {
    if (FObjRecord && FObjRecord->DataSize() >= ObjIdOffset + 2) FObjRecord->WriteWord(ObjIdOffset, Value);
}

void ZEzObj::ArrangeId(Word& MaxId) {
    ++MaxId;
    SetId(MaxId);
}

Word ZEzObj::ObjectType() const { return FObjRecord && FObjRecord->ObjId == 0x0015 ? FObjRecord->CmoId : 0; }

void ZEzObj::Clear() {
    FObjRecord.reset();
    FChart.reset();
    FImData.reset();
    RemainingData.reset();
    HasPictFmla = false;
}

std::unique_ptr<TBaseClientData> ZEzObj::CopyTo() const {
    if (HasPictFmla) throw Exception(ErrCantCopyOleObjects);
    auto Copy = std::make_unique<ZEzObj>();
    if (FObjRecord) Copy->FObjRecord = TakeRecordAs<TObjRecord>(FObjRecord->DoCopyTo());
    if (FChart) Copy->FChart.reset(static_cast<TVeskChart*>(TSheet::CopyTo(FChart.get()).release()));
    Copy->FImData = TBaseRecord::CopyTo(FImData.get());
    return Copy;
}

void ZEzObj::WalkSubrecords() {
    TBaseRecord* Piece = FObjRecord.get();
    int Pos = 0;
    for (;;) {
        uint8_t Head[4];
        const TBaseRecord* Reader = Piece;
        int ReadPos = Pos;
        try {
            ReadRecordData(Reader, ReadPos, 4, Head);
        } catch (const Exception&) {
            return;   // a subrecord header cut short: nothing is detached
        }
        Piece = const_cast<TBaseRecord*>(Reader);
        Pos = ReadPos;
        const Word Ft = GetWord(Head, 0);
        const Word Cb = GetWord(Head, 2);
        if (Ft == 0x0009) HasPictFmla = true;
        if (Ft == 0x0000 || Pos + Cb > Piece->DataSize()) break;
        Pos += Cb;
    }
    if (Piece->Continue) RemainingData = AsRecord(DetachAfter(*Piece));
}

void ZEzObj::LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBaseRecord> First,
                            TSST* SST) {
    Clear();
    if (!dynamic_cast<TObjRecord*>(First.get())) throw Exception(ErrUnsupportedDrawing);
    FObjRecord = TakeRecordAs<TObjRecord>(std::move(First));
    const Word Type = ObjectType();
    if (Type == xlsobj::Chart) {
        if (RecordHeader.Id != recid::Bof) throw Exception(ErrExcelRecordsInvalid);
        // A chart without the workbook's globals: its formulas are kept, not rendered.
        FChart = TVeskChart::LoadEmbedded(DataStream, RecordHeader, nullptr, SST);
    } else if (Type == xlsobj::Picture && RecordHeader.Id == recid::ImData) {
        FImData = ReadRecordById(DataStream, RecordHeader);
    }
    WalkSubrecords();
    // The drawing's data may go on in the CONTINUE record after the chart's EOF.
    if (FChart && !RemainingData) RemainingData = std::move(FChart->RemainingData);
}

void ZEzObj::SaveToStream(TOle2File& DataStream) const {
    if (!FObjRecord) throw Exception(ErrExcelRecordsInvalid);
    FObjRecord->SaveToStream(DataStream);
    if (FImData) FImData->SaveToStream(DataStream);
    if (FChart) FChart->SaveToStream(DataStream);
}

int64_t ZEzObj::TotalSize() const {
    if (!FObjRecord) throw Exception(ErrExcelRecordsInvalid);
    return FObjRecord->TotalSize() + (FImData ? FImData->TotalSize() : 0) + (FChart ? FChart->TotalSize() : 0);
}

void ZEzObj::ArrangeCopyRowsAndCols(int RowOfs, int ColOfs) {
    if (FChart) FChart->ArrangeCopyRowsAndCols(RowOfs, ColOfs);
}

void ZEzObj::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                      const TSheetInfo& SheetInfo) {
    if (FChart) FChart->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
}

void ZEzObj::ArrangeCopySheet(const TSheetInfo& SheetInfo) {
    if (FChart) FChart->ArrangeCopySheet(SheetInfo);
}

bool ZEzObj::IsAutoFilter() const {
    if (!FObjRecord || FObjRecord->DataSize() != sizeof EmptyAutoFilter) return false;
    const uint8_t* D = FObjRecord->DataSpan(0, sizeof EmptyAutoFilter).data();
    return D[0] == 0x15 && D[22] == 0x0C && D[46] == 0x13 && D[56] == 0x01 && D[57] == 0x03;
}

// ---------------------------------------------------------------------------------------------
// TTXO
// ---------------------------------------------------------------------------------------------
const TClientDataClassInfo TTXO::ClassInfo{recid::Txo, [] { return std::unique_ptr<TBaseClientData>(new TTXO); }};

TTXO::TTXO() = default;
TTXO::~TTXO() = default;

std::unique_ptr<TTXO> TTXO::CreateFromData() {
    auto Result = std::make_unique<TTXO>();
    Result->FTXO = TTXORecord::CreateFromData();
    return Result;
}

void TTXO::Clear() {
    FTXO.reset();
    RemainingData.reset();
}

std::unique_ptr<TBaseClientData> TTXO::CopyTo() const {
    auto Copy = std::make_unique<TTXO>();
    if (FTXO) Copy->FTXO = TakeRecordAs<TTXORecord>(FTXO->DoCopyTo());
    Copy->FCodePage = FCodePage;
    return Copy;
}

void TTXO::LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBaseRecord> First,
                          TSST* SST) {
    (void)DataStream, (void)RecordHeader, (void)SST;
    Clear();
    if (!dynamic_cast<TTXORecord*>(First.get())) throw Exception(ErrUnsupportedDrawing);
    FTXO = TakeRecordAs<TTXORecord>(std::move(First));
    if (!FTXO->Continue) return;
    const bool NoText = FTXO->DataSize() < TxoRunsOffset + 2 || FTXO->ReadWord(TxoCharCountOffset) == 0;
    if (NoText) {
        RemainingData = AsRecord(DetachAfter(*FTXO));
        return;
    }
    TTXOText Text;
    if (!ReadTXOText(*FTXO, FCodePage, Text)) return;   // a damaged text keeps all its pieces
    // The runs follow in the next piece; what comes after them is drawing data. Without runs the
    // drawing data starts right after the text.
    TBaseRecord* Last = Text.TextEnd;
    if (FTXO->ReadWord(TxoRunsOffset) > 0 && Last->Continue) Last = Last->Continue.get();
    if (Last->Continue) RemainingData = AsRecord(DetachAfter(*Last));
}

void TTXO::SaveToStream(TOle2File& DataStream) const {
    if (!FTXO) throw Exception(ErrExcelRecordsInvalid);
    FTXO->SaveToStream(DataStream);
}

int64_t TTXO::TotalSize() const {
    if (!FTXO) throw Exception(ErrExcelRecordsInvalid);
    return FTXO->TotalSize();
}

String TTXO::Value() const {
    if (!FTXO) return String();
    TTXOText Text;
    return ReadTXOText(*FTXO, FCodePage, Text) ? Text.Text : String();
}

void TTXO::SetValue(const String& aValue) {
    if (aValue.size() > 0xFFFF) throw Exception(ErrInvalidStringRecord);
    if (!FTXO) FTXO = TTXORecord::CreateFromData();
    if (FTXO->DataSize() < TxoSize) {
        std::vector<uint8_t> Bytes(TxoSize, 0);
        std::copy(FTXO->DataSpan().begin(), FTXO->DataSpan().end(), Bytes.begin());
        FTXO->ReplaceData(Bytes, ErrInvalidStringRecord);
    }
    const Word N = static_cast<Word>(aValue.size());
    FTXO->WriteWord(TxoCharCountOffset, N);
    FTXO->WriteWord(TxoRunsOffset, N > 0 ? 16 : 0);
    FTXO->Continue.reset();
    if (N == 0) return;
    std::vector<std::vector<uint8_t>> Pieces;
    AppendTextPieces(aValue, !FitsCodePage(aValue, FCodePage), Pieces);
    std::vector<uint8_t> Runs(16, 0);
    SetWord(Runs.data(), 8, N);
    Pieces.push_back(std::move(Runs));
    // Chained from the last piece back to the first.
    std::unique_ptr<TContinueRecord> Chain;
    for (auto It = Pieces.rbegin(); It != Pieces.rend(); ++It) {
        auto Piece = NewContinue(*It);
        Piece->Continue = std::move(Chain);
        Chain = std::move(Piece);
    }
    FTXO->Continue = std::move(Chain);
}
