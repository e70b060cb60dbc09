#pragma once
// Test helpers for drawing record trees: a sheet with sizes, client data that keeps the BIFF
// records after a client data atom as they are, reading drawing group and sheet drawing trees out
// of a workbook stream the way the sheet objects do, and the stream positions of the drawings of
// a workbook.
#include <zlib.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>
#include "tests/xlsAdapter/XlsRecordStreams.h"
#include "xlsAdapter/qarnUEscherRecords.h"

namespace escher_test {

using xlstest::Bytes;
using xlstest::ClassOf;

// A sheet whose columns and rows have the given sizes (the last size repeats), with hidden ones.
class TFakeSheet : public IEscherSheetSizes {
public:
    std::vector<int> Widths{1024};
    std::vector<int> Heights{255};
    std::vector<int> HiddenCols, HiddenRows;
    mutable int Calls = 0;

    int GetColWidth(int Col, bool HiddenIsZero) const override {
        ++Calls;
        if (HiddenIsZero && std::count(HiddenCols.begin(), HiddenCols.end(), Col)) return 0;
        return Widths[std::min<size_t>(static_cast<size_t>(Col), Widths.size() - 1)];
    }
    int GetRowHeight(int Row, bool HiddenIsZero) const override {
        ++Calls;
        if (HiddenIsZero && std::count(HiddenRows.begin(), HiddenRows.end(), Row)) return 0;
        return Heights[std::min<size_t>(static_cast<size_t>(Row), Heights.size() - 1)];
    }
};

// Client data that keeps its records as read: an OBJ with an IMDATA record or a chart substream
// after it, or a TXO whose CONTINUE records after its text and runs are drawing data.
class TRawClientData : public TBaseClientData {
public:
    std::vector<std::unique_ptr<TBaseRecord>> Records;
    Word FId = 0;
    int* CopyRowOffset = nullptr;   // where ArrangeCopyRowsAndCols reports its row offset

    Word Id() const override { return FId; }
    void SetId(Word Value) override { FId = Value; }
    void ArrangeId(Word& MaxId) override { FId = ++MaxId; }
    void Clear() override { Records.clear(); }
    std::unique_ptr<TBaseClientData> CopyTo() const override;
    void LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBaseRecord> First,
                        TSST* SST) override;
    void SaveToStream(TOle2File& DataStream) const override {
        for (const auto& R : Records) R->SaveToStream(DataStream);
    }
    int64_t TotalSize() const override {
        int64_t Size = 0;
        for (const auto& R : Records) Size += R->TotalSize();
        return Size;
    }
    void ArrangeCopyRowsAndCols(int RowOfs, int ColOfs) override {
        (void)ColOfs;
        if (CopyRowOffset) *CopyRowOffset = RowOfs;
    }
    void ArrangeInsertRowsAndCols(int, int, int, int, const TSheetInfo&) override {}
    void ArrangeCopySheet(const TSheetInfo&) override {}
    TClientDataClass ClientDataClass() const override;
};

inline const TClientDataClassInfo RawObjClass{0x005D, [] { return std::unique_ptr<TBaseClientData>(new TRawClientData); }};
inline const TClientDataClassInfo RawTxoClass{0x01B6, [] { return std::unique_ptr<TBaseClientData>(new TRawClientData); }};

inline TClientDataClass TRawClientData::ClientDataClass() const {
    return !Records.empty() && Records[0]->Id == 0x01B6 ? &RawTxoClass : &RawObjClass;
}

inline std::unique_ptr<TBaseClientData> TRawClientData::CopyTo() const {
    auto Copy = std::make_unique<TRawClientData>();
    for (const auto& R : Records) Copy->Records.push_back(R->DoCopyTo());
    Copy->FId = FId;
    Copy->CopyRowOffset = CopyRowOffset;
    return Copy;
}

inline void TRawClientData::LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader,
                                           std::unique_ptr<TBaseRecord> First, TSST* SST) {
    (void)SST;
    TBaseRecord* Head = First.get();
    Records.push_back(std::move(First));
    if (Head->Id == 0x005D) {
        if (Head->DataSize() >= 8) FId = Head->ReadWord(6);
        // CONTINUE records after an OBJ carry drawing data.
        RemainingData = std::move(Head->Continue);
        const bool Chart = Head->DataSize() >= 6 && Head->ReadWord(4) == 5;
        if (RecordHeader.Id == 0x007F) {
            Records.push_back(ReadRecordById(DataStream, RecordHeader));
        } else if (Chart && RecordHeader.Id == 0x0809) {
            int Depth = 0;
            do {
                const Word Id = RecordHeader.Id;
                Records.push_back(ReadRecordById(DataStream, RecordHeader));
                if (Id == 0x0809) ++Depth;
                if (Id == 0x000A) --Depth;
            } while (Depth > 0);
        }
        return;
    }
    // A TXO: the first CONTINUE holds the text, the next the runs; any after them are drawing data.
    if (!Head->Continue || Head->DataSize() < 14 || Head->ReadWord(10) == 0) {
        RemainingData = std::move(Head->Continue);
        return;
    }
    try {
        const TBaseRecord* Piece = Head->Continue.get();
        int Pos = 1;
        AnsiString Short;
        String Wide;
        uint8_t ResultFlags = 0, OptionFlags = Piece->DataSize() > 0 ? Piece->ReadByte(0) : 0;
        int CharsRead = 0;
        ReadRecordChars(Piece, Pos, Short, Wide, ResultFlags, OptionFlags, CharsRead, Head->ReadWord(10));
        TBaseRecord* Runs = const_cast<TBaseRecord*>(Piece)->Continue.get();
        if (Runs && Runs->Continue) RemainingData = std::move(Runs->Continue);
    } catch (const Exception&) {
        // A damaged text keeps all its pieces.
    }
}

// One drawing tree read from a stream, with the caches it needs. Freed the way its sheet frees
// it: the drawing is marked as being destroyed first.
struct TLoadedTree {
    TEscherDwgCache Cache;
    std::unique_ptr<TEscherContainerRecord> Root;
    int64_t Start = 0;   // stream position of the first carrier record
    int64_t End = 0;     // stream position after the drawing's last record

    TLoadedTree() { Cache.Reset(); }
    ~TLoadedTree() {
        Cache.Destroying = true;
        Root.reset();
    }
};

// True when the piece at aPos is used up and nothing follows it.
inline bool UsedUp(const TBaseRecord* Current, int Pos) { return Pos >= Current->DataSize() && !Current->Continue; }

// Reads the drawing tree that starts with the record whose header is in Header (stream just after
// it): a drawing group (Carrier 0xEB) or a sheet drawing with its client data (0xEC).
inline void LoadTree(TOle2File& DataStream, TRecordHeader& Header, Word Carrier, TEscherDwgGroupCache& Group,
                     TLoadedTree& Tree) {
    Tree.Start = DataStream.Position() - 4;
    std::unique_ptr<TBaseRecord> Owned = ReadRecordById(DataStream, Header);
    const TBaseRecord* Current = Owned.get();
    int Pos = 0;
    const TEscherRecordHeader RootHeader = ReadEscherHeader(Current, Pos);
    Tree.Root = std::make_unique<TEscherContainerRecord>(RootHeader, &Group, &Tree.Cache, nullptr);
    for (;;) {
        TClientDataClass Class = nullptr;
        const bool Waiting = Tree.Root->WaitingClientData(Class);
        if (Tree.Root->Loaded() && !Waiting) break;
        if (!Waiting) {
            if (UsedUp(Current, Pos)) {
                if (Header.Id != Carrier) throw Exception(ErrExcelRecordsInvalid);
                Owned = ReadRecordById(DataStream, Header);
                Current = Owned.get();
                Pos = 0;
            }
            Tree.Root->Load(Current, Pos);
            continue;
        }
        if (!UsedUp(Current, Pos)) throw Exception(ErrExcelRecordsInvalid);
        if (!Class || Header.Id != Class->ObjRecordId) throw Exception(ErrUnsupportedDrawing);
        std::unique_ptr<TBaseRecord> Start = ReadRecordById(DataStream, Header);
        std::unique_ptr<TBaseClientData> Data = Class->Create();
        Data->LoadFromStream(DataStream, Header, std::move(Start), nullptr);
        std::unique_ptr<TBaseRecord> Remaining = std::move(Data->RemainingData);
        Tree.Root->AssignClientData(std::move(Data));
        if (Remaining) {
            Owned = std::move(Remaining);
            Current = Owned.get();
            Pos = 0;
            Tree.Root->Load(Current, Pos);
        }
    }
    Tree.End = DataStream.Position() - 4;   // the header of the record after the drawing was read
}

// The client data classes of the raw client data, registered while a test runs.
struct TRawClientDataRegistration {
    TClientDataClass PreviousObj, PreviousTxo;
    TRawClientDataRegistration()
        : PreviousObj(RegisterClientDataClass(escher::ClientData, &RawObjClass)),
          PreviousTxo(RegisterClientDataClass(escher::ClientTextbox, &RawTxoClass)) {}
    ~TRawClientDataRegistration() {
        RegisterClientDataClass(escher::ClientData, PreviousObj);
        RegisterClientDataClass(escher::ClientTextbox, PreviousTxo);
    }
};

// The "Workbook" stream of a compound file on disk.
inline Bytes ReadWorkbookStream(const std::filesystem::path& Path) {
    TMemoryStream Source;
    Source.LoadFromFile(Utf8ToString(Path.string()));
    TOle2File File(&Source);
    File.SelectStream(u"Workbook");
    Bytes Stream(static_cast<size_t>(File.Length()));
    if (!Stream.empty()) File.ReadMem(Stream.data(), static_cast<int64_t>(Stream.size()));
    return Stream;
}

// The stream positions of the records with the given id, walking the stream frame by frame.
inline std::vector<int64_t> RecordPositions(const Bytes& Stream, Word Id) {
    std::vector<int64_t> Result;
    size_t Pos = 0;
    while (Pos + 4 <= Stream.size()) {
        if (GetWord(Stream.data(), static_cast<int64_t>(Pos)) == Id) Result.push_back(static_cast<int64_t>(Pos));
        Pos += 4 + GetWord(Stream.data(), static_cast<int64_t>(Pos) + 2);
    }
    return Result;
}

// Opens Stream and reads the header of the record at Pos; the stream is left just after it.
inline void SeekRecord(TOle2File& File, int64_t Pos, TRecordHeader& Header) {
    File.SelectStream(u"Workbook");
    File.SeekForward(Pos);
    uint8_t Head[4];
    File.ReadMem(Head, 4);
    Header = TRecordHeader{GetWord(Head, 0), GetWord(Head, 2)};
}

// The bytes SaveEscherTree writes for Root.
inline Bytes SaveTree(TEscherRecord& Root, Word Carrier) {
    const int64_t Size = EscherTreeTotalSize(Root, Carrier);
    Bytes Written = xlstest::WriteStream([&](TOle2File& W) { SaveEscherTree(Root, W, Carrier); });
    return xlstest::WithoutPadding(Written, static_cast<size_t>(Size));
}

inline Bytes Slice(const Bytes& B, int64_t From, int64_t To) {
    return Bytes(B.begin() + From, B.begin() + To);
}

// ---------------------------------------------------------------------------------------------
// Drawing records made by hand
// ---------------------------------------------------------------------------------------------
// An atom: header and body.
inline Bytes Atom(Word Pre, Word Id, const Bytes& Body) {
    Bytes B;
    xlstest::PutWord(B, Pre);
    xlstest::PutWord(B, Id);
    xlstest::PutCardinal(B, static_cast<uint32_t>(Body.size()));
    B.insert(B.end(), Body.begin(), Body.end());
    return B;
}
// A container (version 0xF) of the given children.
inline Bytes Container(Word Id, std::initializer_list<Bytes> Children, Word Instance = 0) {
    Bytes Body = xlstest::Concat(Children);
    return Atom(static_cast<Word>((Instance << 4) | 0xF), Id, Body);
}
inline Bytes Le32(std::initializer_list<uint32_t> Values) {
    Bytes B;
    for (uint32_t V : Values) xlstest::PutCardinal(B, V);
    return B;
}
inline Bytes Le16(std::initializer_list<uint32_t> Values) {
    Bytes B;
    for (uint32_t V : Values) xlstest::PutWord(B, V);
    return B;
}
// A shape container with an SP of the given id, and the anchor when given.
inline Bytes Shape(uint32_t ShapeId, const Bytes& Anchor = Bytes(), const Bytes& More = Bytes()) {
    Bytes Sp = Atom(0x04B2, escher::Sp, Le32({ShapeId, 0xA00}));
    Bytes A = Anchor.empty() ? Bytes() : Atom(0x0000, escher::ClientAnchor, Anchor);
    return Container(escher::SpContainer, {Sp, A, More});
}
inline Bytes AnchorBody(Word Flag, Word Col1, Word Dx1, Word Row1, Word Dy1, Word Col2, Word Dx2, Word Row2, Word Dy2) {
    return Le16({Flag, Col1, Dx1, Row1, Dy1, Col2, Dx2, Row2, Dy2});
}

// A BIFF record with its CONTINUE pieces.
inline std::unique_ptr<TBaseRecord> Biff(Word Id, const Bytes& Data, std::initializer_list<Bytes> Continues = {}) {
    auto Copy = [](const Bytes& B) {
        TRecordData D(B.empty() ? nullptr : new uint8_t[B.size()]);
        if (!B.empty()) std::copy(B.begin(), B.end(), D.get());
        return D;
    };
    auto R = std::make_unique<TBaseRecord>(Id, static_cast<Word>(Data.size()), Copy(Data));
    TBaseRecord* Last = R.get();
    for (const Bytes& C : Continues) {
        auto Piece = std::make_unique<TContinueRecord>(recid::Continue, static_cast<Word>(C.size()), Copy(C));
        TBaseRecord* Next = Piece.get();
        Last->AddContinue(std::move(Piece));
        Last = Next;
    }
    return R;
}

// Reads a tree from records handed one after another (as a drawing does with its carrier records).
inline void LoadFromRecords(TLoadedTree& Tree, TEscherDwgGroupCache& Group,
                            const std::vector<std::unique_ptr<TBaseRecord>>& Records) {
    const TBaseRecord* Current = Records.at(0).get();
    int Pos = 0;
    const TEscherRecordHeader RootHeader = ReadEscherHeader(Current, Pos);
    Tree.Root = std::make_unique<TEscherContainerRecord>(RootHeader, &Group, &Tree.Cache, nullptr);
    size_t Next = 1;
    for (;;) {
        Tree.Root->Load(Current, Pos);
        if (Tree.Root->Loaded() || Next >= Records.size()) return;
        Current = Records[Next++].get();
        Pos = 0;
    }
}

// A tree read from one record holding the bytes (with CONTINUE pieces of the given sizes).
inline void LoadFromBytes(TLoadedTree& Tree, TEscherDwgGroupCache& Group, const Bytes& Data,
                          const std::vector<size_t>& Split = {}) {
    std::vector<Bytes> Pieces;
    size_t Pos = 0;
    for (size_t Size : Split) {
        Pieces.push_back(Slice(Data, static_cast<int64_t>(Pos), static_cast<int64_t>(std::min(Pos + Size, Data.size()))));
        Pos = std::min(Pos + Size, Data.size());
    }
    Pieces.push_back(Slice(Data, static_cast<int64_t>(Pos), static_cast<int64_t>(Data.size())));
    auto R = Biff(recid::MsoDrawing, Pieces[0]);
    TBaseRecord* Last = R.get();
    for (size_t I = 1; I < Pieces.size(); ++I) {
        auto P = Biff(recid::Continue, Pieces[I]);
        const Word Size = P->DataSize();
        auto Piece = std::make_unique<TContinueRecord>(recid::Continue, Size, P->ReleaseData());
        TBaseRecord* NextPiece = Piece.get();
        Last->AddContinue(std::move(Piece));
        Last = NextPiece;
    }
    std::vector<std::unique_ptr<TBaseRecord>> Records;
    Records.push_back(std::move(R));
    LoadFromRecords(Tree, Group, Records);
}

// The data of a zlib stream.
inline Bytes Inflate(const uint8_t* Data, size_t Size) {
    Bytes Out;
    z_stream Z{};
    if (inflateInit(&Z) != Z_OK) return Out;
    Z.next_in = const_cast<Bytef*>(Data);
    Z.avail_in = static_cast<uInt>(Size);
    uint8_t Buffer[4096];
    int Result = Z_OK;
    while (Result == Z_OK) {
        Z.next_out = Buffer;
        Z.avail_out = sizeof(Buffer);
        Result = inflate(&Z, Z_NO_FLUSH);
        Out.insert(Out.end(), Buffer, Buffer + (sizeof(Buffer) - Z.avail_out));
    }
    inflateEnd(&Z);
    if (Result != Z_STREAM_END) Out.clear();
    return Out;
}

// The picture of a metafile blip as extracted: 34-byte header, then zlib data.
inline Bytes InflateMetafile(const Bytes& Extracted) {
    return Extracted.size() < 34 ? Bytes() : Inflate(Extracted.data() + 34, Extracted.size() - 34);
}

inline std::filesystem::path FixtureFolder() {
    return std::filesystem::path(XLS_TEST_DIR) / "fixtures" / "escher";
}

inline Bytes ReadFile(const std::filesystem::path& Path) {
    TMemoryStream S;
    S.LoadFromFile(Utf8ToString(Path.string()));
    return S.Bytes();
}

}  // namespace escher_test
