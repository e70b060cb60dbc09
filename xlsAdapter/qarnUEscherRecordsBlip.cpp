// Pictures as blips: the blip store of the drawing group and its entries, and the extraction of
// an entry's picture back to a stream.
#include <algorithm>
#include "xlsAdapter/qarnUEscherRecords.h"

namespace {

constexpr int UidSize = 16;

[[noreturn]] void RaiseProcessingEscher() { throw Exception(ErrProcessingEscher); }

// The picture kind of a Windows blip type.
TXlsImgTypes KindOfBlipType(uint8_t BlipType) {
    switch (BlipType) {
        case 2: return xli_Emf;
        case 3: return xli_Wmf;
        case 5: return xli_Jpeg;
        case 6: return xli_Png;
        case 7: return xli_Bmp;
        default: return xli_Unknown;
    }
}

// Blip instances whose record carries a second 16-byte uid after the first.
bool HasSecondUid(Word Instance) {
    switch (Instance) {
        case 0x3D5:   // EMF
        case 0x217:   // WMF
        case 0x543:   // PICT
        case 0x46B:   // JPEG (RGB)
        case 0x6E3:   // JPEG (CMYK)
        case 0x6E1:   // PNG
        case 0x7A9:   // DIB
        case 0x6E5:   // TIFF
            return true;
        default:
            return false;
    }
}

// The 14-byte file header in front of a device-independent bitmap of Size bytes: "BM", the file
// size, and the offset of the pixels after the bitmap header, its colour masks and its palette.
void WriteBitmapFileHeader(TStream& aData, const uint8_t* Dib, int64_t Size) {
    auto Get16 = [&](int64_t Pos) -> uint32_t { return Pos + 2 <= Size ? GetWord(Dib, Pos) : 0; };
    auto Get32 = [&](int64_t Pos) -> uint32_t { return Pos + 4 <= Size ? GetCardinal(Dib, Pos) : 0; };
    const uint32_t HeaderSize = Get32(0);
    int64_t Offset = HeaderSize;
    if (HeaderSize == 12) {   // the OS/2 core header: 3-byte palette entries
        const uint32_t Bits = Get16(10);
        if (Bits <= 8) Offset += 3 * (int64_t(1) << Bits);
    } else if (HeaderSize >= 40) {
        const uint32_t Bits = Get16(14);
        const uint32_t Compression = Get32(16);
        const uint32_t ColorsUsed = Get32(32);
        if (HeaderSize == 40 && Compression == 3) Offset += 12;   // three colour masks
        if (HeaderSize == 40 && Compression == 6) Offset += 16;   // four colour masks
        if (ColorsUsed != 0) Offset += 4 * int64_t(ColorsUsed);
        else if (Bits <= 8) Offset += 4 * (int64_t(1) << Bits);
    }
    Offset = std::clamp<int64_t>(Offset, 0, Size);
    uint8_t Header[14] = {'B', 'M'};
    SetCardinal(Header, 2, static_cast<uint32_t>(std::min<int64_t>(14 + Size, UINT32_MAX)));
    SetCardinal(Header, 10, static_cast<uint32_t>(14 + Offset));
    aData.WriteBuffer(Header, 14);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TEscherBStoreRecord
// ---------------------------------------------------------------------------------------------
TEscherBStoreRecord::TEscherBStoreRecord(const TEscherRecordHeader& aEscherHeader,
                                         TEscherDwgGroupCache* aDwgGroupCache, TEscherDwgCache* aDwgCache,
                                         TEscherContainerRecord* aParent)
    : TEscherContainerRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent) {
    if (DwgGroupCache) {
        if (DwgGroupCache->BStore) throw Exception(ErrEscherDuplicatedBStore);
        DwgGroupCache->BStore = this;
    }
}

TEscherBStoreRecord::~TEscherBStoreRecord() {
    FContainedRecords->Clear();
    if (DwgGroupCache && DwgGroupCache->BStore == this) DwgGroupCache->BStore = nullptr;
}

void TEscherBStoreRecord::SaveToStream(TOle2File& DataStream, TBreakList& BreakList) {
    for (int I = 0; I < FContainedRecords->Count(); ++I)
        if (auto* Entry = dynamic_cast<TEscherBSERecord*>(FContainedRecords->Items(I)))
            Entry->BStorePos = static_cast<uint32_t>(I + 1);
    TEscherContainerRecord::SaveToStream(DataStream, BreakList);
}

TEscherBSERecord* TEscherBStoreRecord::Entry(int BlipPos) const {
    TEscherRecord* R = FContainedRecords->Items(BlipPos - 1);
    auto* Result = dynamic_cast<TEscherBSERecord*>(R);
    if (!Result) throw EListError(u"List index out of bounds (%d)", {BlipPos - 1});
    return Result;
}

void TEscherBStoreRecord::AddRef(int BlipPos) {
    if (BlipPos < 1 || BlipPos > FContainedRecords->Count()) throw Exception(ErrExcelRecordsInvalid);
    Entry(BlipPos)->AddRef();
}

void TEscherBStoreRecord::Release(int BlipPos) {
    if (BlipPos < 1 || BlipPos > FContainedRecords->Count()) throw Exception(ErrExcelRecordsInvalid);
    Entry(BlipPos)->Release();
}

// ---------------------------------------------------------------------------------------------
// TEscherBSERecord
// ---------------------------------------------------------------------------------------------
TEscherBSERecord::TEscherBSERecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                                   TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
    : TEscherDataRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent) {
    CheckMinSize(aEscherHeader, bse::HeaderSize);
}

int TEscherBSERecord::CompareRec(const TEscherRecord* aRecord) const {
    const auto* Other = dynamic_cast<const TEscherBSERecord*>(aRecord);
    if (!Other) return -1;
    if (TotalDataSize != Other->TotalDataSize) return TotalDataSize < Other->TotalDataSize ? -1 : 1;
    for (int I = 0; I < UidSize; ++I) {
        const int Pos = bse::UidOffset + I;
        const uint8_t A = Pos < static_cast<int>(Data.size()) ? Data[Pos] : 0;
        const uint8_t B = Pos < static_cast<int>(Other->Data.size()) ? Other->Data[Pos] : 0;
        if (A != B) return A < B ? -1 : 1;
    }
    return 0;
}

void TEscherBSERecord::AddRef() { SetDataCardinal(bse::RefCountOffset, References() + 1); }

void TEscherBSERecord::Release() {
    // The count never goes below none; an entry some shape in memory still shows stays.
    if (References() > 0) SetDataCardinal(bse::RefCountOffset, References() - 1);
    if (References() == 0 && FUsers == 0 && FParent) FParent->ContainedRecords().Remove(this);
}

void TEscherBSERecord::CopyFromData(const uint8_t* BSEHeader, const uint8_t* BlipHeader, const uint8_t* BlipData,
                                    int BlipDataSize) {
    if (BlipDataSize < 0 || int64_t(TotalDataSize) != int64_t(BlipDataSize) + bse::HeaderSize + bse::BlipHeaderSize)
        throw Exception(ErrLogicalError);
    Data.assign(BSEHeader, BSEHeader + bse::HeaderSize);
    Data.insert(Data.end(), BlipHeader, BlipHeader + bse::BlipHeaderSize);
    Data.insert(Data.end(), BlipData, BlipData + BlipDataSize);
    LoadedDataSize = TotalDataSize;
}

void TEscherBSERecord::SaveGraphicToStream(TStream& aData, TXlsImgTypes& aDataType) const {
    if (!Loaded() || TotalDataSize < bse::BlipRecordOffset + bse::BlipHeaderSize) RaiseProcessingEscher();
    aDataType = KindOfBlipType(Data[0]);
    // The blip record: its uid (two of them for some instances), the tag byte of the bitmap
    // kinds, then the picture; it may not claim more than the entry holds.
    const int64_t BlipSize = DataCardinal(bse::BlipRecordOffset + 4);
    const int64_t BlipStart = bse::BlipRecordOffset + bse::BlipHeaderSize;
    if (BlipSize > int64_t(TotalDataSize) - BlipStart) RaiseProcessingEscher();
    const Word Instance = static_cast<Word>(DataWord(bse::BlipRecordOffset) >> 4);
    const bool Bitmap = aDataType == xli_Jpeg || aDataType == xli_Png || aDataType == xli_Bmp;
    const int64_t Skip = UidSize * (HasSecondUid(Instance) ? 2 : 1) + (Bitmap ? 1 : 0);
    if (BlipSize < Skip) RaiseProcessingEscher();
    const uint8_t* Picture = Data.data() + BlipStart + Skip;
    const int64_t PictureSize = BlipSize - Skip;
    if (aDataType == xli_Bmp) WriteBitmapFileHeader(aData, Picture, PictureSize);
    if (PictureSize > 0) aData.WriteBuffer(Picture, PictureSize);
}
