// Picture data into blip store entries.
#include "xlsAdapter/qarnUEscherGraphToBSE.h"

#include <zlib.h>
#include <algorithm>

namespace {

struct TBlipKind {
    uint8_t WinType;
    Word BlipId;
    Word Instance;
    bool Metafile;
};

TBlipKind KindOf(TXlsImgTypes DataType) {
    switch (DataType) {
        case xli_Emf: return {2, 0xF01A, 0x3D4, true};
        case xli_Wmf: return {3, 0xF01B, 0x216, true};
        case xli_Jpeg: return {5, 0xF01D, 0x46A, false};
        case xli_Png: return {6, 0xF01E, 0x6E0, false};
        case xli_Bmp: return {7, 0xF01F, 0x7A8, false};
        default: return {1, 0xF019, 0x000, true};
    }
}

[[noreturn]] void RaiseWmfInvalid() { throw Exception(SVeskWmfInvalid); }

// A 16- or 32-bit value of the picture data; bytes beyond the data read as zero.
uint32_t DataWordAt(const ByteArray& Data, size_t Pos) {
    return Pos + 2 <= Data.size() ? GetWord(Data.data(), static_cast<int64_t>(Pos)) : 0;
}
uint32_t DataCardinalAt(const ByteArray& Data, size_t Pos) {
    return Pos + 4 <= Data.size() ? GetCardinal(Data.data(), static_cast<int64_t>(Pos)) : 0;
}

void Append32(ByteArray& Out, uint32_t Value) {
    const size_t At = Out.size();
    Out.resize(At + 4);
    SetCardinal(Out.data(), static_cast<int64_t>(At), Value);
}

// Deflates Count bytes in the zlib format at level 9, through an output buffer of 2048 bytes.
void Deflate(const uint8_t* Input, size_t Count, ByteArray& Out) {
    z_stream Z{};
    if (deflateInit(&Z, 9) != Z_OK) RaiseWmfInvalid();
    uint8_t Buffer[2048];
    bool Failed = false;
    auto Step = [&](int Flush) {
        Z.next_out = Buffer;
        Z.avail_out = sizeof(Buffer);
        const int Result = deflate(&Z, Flush);
        Out.insert(Out.end(), Buffer, Buffer + (sizeof(Buffer) - Z.avail_out));
        return Result;
    };
    // zlib takes at most 4 GB per call: the input is fed in pieces.
    while (Count > 0 && !Failed) {
        const uInt Piece = static_cast<uInt>(std::min<size_t>(Count, 1u << 30));
        Z.next_in = const_cast<Bytef*>(Input);
        Z.avail_in = Piece;
        while (Z.avail_in > 0 && !Failed) {
            const int Result = Step(Z_NO_FLUSH);
            if (Result != Z_OK && Result != Z_BUF_ERROR) Failed = true;
        }
        Input += Piece;
        Count -= Piece;
    }
    int Result = Z_OK;
    while (!Failed && Result != Z_STREAM_END) {
        Result = Step(Z_FINISH);
        if (Result != Z_OK && Result != Z_STREAM_END && Result != Z_BUF_ERROR) Failed = true;
    }
    if (deflateEnd(&Z) != Z_OK || Failed) RaiseWmfInvalid();
}

}  // namespace

ByteArray MetafileBlipData(const ByteArray& Data, TXlsImgTypes DataType) {
    ByteArray Out;
    Append32(Out, static_cast<uint32_t>(Data.size()));
    size_t Skip = 0;
    if (DataType == xli_Wmf) {
        // The bounding box of the placeable header, each 16-bit value widened; size 0xFFF018 EMU.
        for (size_t Pos : {6u, 8u, 10u, 12u}) Append32(Out, DataWordAt(Data, Pos));
        Append32(Out, 0x00FFF018);
        Append32(Out, 0x00FFF018);
        static const uint8_t PlaceableKey[4] = {0xD7, 0xCD, 0xC6, 0x9A};
        if (Data.size() > 4 && std::equal(PlaceableKey, PlaceableKey + 4, Data.begin())) Skip = std::min<size_t>(22, Data.size());
    } else {
        // The bounds of the EMF header, and its frame (in 0.01 mm) in EMU.
        for (size_t Pos = 8; Pos < 24; Pos += 4) Append32(Out, DataCardinalAt(Data, Pos));
        const auto Frame = [&](size_t Pos) { return static_cast<int32_t>(DataCardinalAt(Data, Pos)); };
        Append32(Out, static_cast<uint32_t>((int64_t(Frame(32)) - Frame(24)) * 360));
        Append32(Out, static_cast<uint32_t>((int64_t(Frame(36)) - Frame(28)) * 360));
    }
    const size_t SizeField = Out.size();
    Append32(Out, 0);      // compressed size, known below
    Out.push_back(0x00);   // deflate
    Out.push_back(0xFE);   // no filter
    const size_t Start = Out.size();
    Deflate(Data.data() + Skip, Data.size() - Skip, Out);
    SetCardinal(Out.data(), static_cast<int64_t>(SizeField), static_cast<uint32_t>(Out.size() - Start));
    return Out;
}

std::unique_ptr<TEscherBSERecord> ConvertGraphicToBSE(const ByteArray& Data, TXlsImgTypes DataType,
                                                      TEscherDwgGroupCache* aDwgGroupCache,
                                                      TEscherDwgCache* aDwgCache) {
    const TBlipKind Kind = KindOf(DataType);
    const TMd5Digest Uid = Md5Of(Data.data(), static_cast<int64_t>(Data.size()));

    ByteArray Blip(Uid.begin(), Uid.end());
    if (Kind.Metafile) {
        const ByteArray Meta = MetafileBlipData(Data, DataType);
        Blip.insert(Blip.end(), Meta.begin(), Meta.end());
    } else {
        Blip.push_back(0xFF);
        Blip.insert(Blip.end(), Data.begin(), Data.end());
    }
    if (Blip.size() > static_cast<size_t>(INT32_MAX - bse::HeaderSize - bse::BlipHeaderSize)) RaiseWmfInvalid();
    const int BlipSize = static_cast<int>(Blip.size());

    uint8_t Header[bse::HeaderSize] = {};
    Header[0] = Kind.WinType;
    Header[1] = 4;   // Mac blip type
    std::copy(Uid.begin(), Uid.end(), Header + bse::UidOffset);
    SetWord(Header, 18, 0x00FF);
    SetCardinal(Header, bse::BlipSizeOffset, static_cast<uint32_t>(BlipSize + bse::BlipHeaderSize));
    uint8_t BlipHeader[bse::BlipHeaderSize];
    SetWord(BlipHeader, 0, static_cast<Word>(Kind.Instance << 4));
    SetWord(BlipHeader, 2, Kind.BlipId);
    SetCardinal(BlipHeader, 4, static_cast<uint32_t>(BlipSize));

    TEscherBStoreRecord* Store = aDwgGroupCache ? aDwgGroupCache->BStore : nullptr;
    auto Result = std::make_unique<TEscherBSERecord>(
        TEscherRecordHeader{static_cast<Word>(Kind.WinType * 16 + 2), escher::BSE,
                            bse::HeaderSize + bse::BlipHeaderSize + BlipSize},
        aDwgGroupCache, aDwgCache, Store);
    Result->CopyFromData(Header, BlipHeader, Blip.data(), BlipSize);
    Result->AfterCreate();
    return Result;
}

ByteArray EmptyBitmap() {
    ByteArray Bmp(52, 0);
    uint8_t* B = Bmp.data();
    SetCardinal(B, 0, 40);     // header size
    SetCardinal(B, 4, 1);      // width
    SetCardinal(B, 8, 1);      // height
    SetWord(B, 12, 1);         // planes
    SetWord(B, 14, 1);         // bits per pixel
    SetCardinal(B, 20, 4);     // image size: one row of 4 bytes
    SetCardinal(B, 24, 2834);  // pixels per metre
    SetCardinal(B, 28, 2834);
    SetCardinal(B, 40, 0x00FFFFFF);   // white
    SetCardinal(B, 44, 0x00000000);   // black
    return Bmp;
}
