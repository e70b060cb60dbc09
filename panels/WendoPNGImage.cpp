// The PNG image object, its chunk list, the chunk classes' data and the pixel store.
#include "panels/WendoPNGImage.h"
#include <zlib.h>
#include <algorithm>
#include <cstring>
#include "panels/WendoFileUtils.h"

namespace WendoPNG {
const uint8_t Signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

uint32_t ReadBE32(const uint8_t* P) { return uint32_t(P[0]) << 24 | uint32_t(P[1]) << 16 | uint32_t(P[2]) << 8 | P[3]; }
void WriteBE32(uint8_t* P, uint32_t V) {
    P[0] = uint8_t(V >> 24); P[1] = uint8_t(V >> 16); P[2] = uint8_t(V >> 8); P[3] = uint8_t(V);
}

int RowBytes(int ColorType, int BitDepth, int N) {
    const int64_t n = N, d = BitDepth;
    switch (ColorType) {
        case 0: case 3: return int((n * d + 7) / 8);
        case 2: return int(n * d * 3 / 8);
        case 4: return int(n * d * 2 / 8);
        case 6: return int(n * d * 4 / 8);
        default: return 0;
    }
}

int FilterOffset(int ColorType, int BitDepth) {
    switch (ColorType) {
        case 0: return BitDepth == 16 ? 2 : 1;
        case 3: return 1;
        case 2: return BitDepth * 3 / 8;
        case 4: return BitDepth / 4;
        case 6: return BitDepth / 2;
        default: return 0;
    }
}

uint8_t Paeth(uint8_t A, uint8_t B, uint8_t C) {
    const int P = int(A) + B - C;
    const int PA = std::abs(P - A), PB = std::abs(P - B), PC = std::abs(P - C);
    if (PA <= PB && PA <= PC) return A;
    return PB <= PC ? B : C;
}

void Raise(int Kind, const String& Extra) {
    static const char* const Q = "\"Portable Network Graphics\"";
    auto S = [](const std::string& T) { return Utf8ToString(T); };
    const std::string P = Q;
    switch (Kind) {
        case pekOutMemory:
            throw EWendoPNGOutMemory(S("Some operation could not be performed because the system is out of resources. "
                                       "Close some windows and try again."));
        case pekCriticalChunk:
            throw EWendoPNGError(S("The program tried to add a existent critical chunk to the current image which is "
                                   "not allowed."));
        case pekInvalidImage:
            throw EWendoPNGError(S("It's not allowed to add a new chunk because the current image is invalid."));
        case pekIncompatibleChunks: throw EWendoPNGError(S("The chunks must be compatible to be assigned."));
        case pekNoPaletteEntry: throw EWendoPNGError(S("There is no such palette entry."));
        case pekUnexpectedEnd:
            throw EWendoPNGUnexpectedEnd(S("This " + P + " image is invalid because the decoder found an unexpected "
                                           "end of the file."));
        case pekInvalidIHDR:
            throw EWendoPNGInvalidIHDR(S("The " + P + " image could not be loaded because one of its main piece of "
                                         "data (ihdr) might be corrupted"));
        case pekMissingMultipleIDAT:
            throw EWendoPNGMissingMultipleIDAT(S("This " + P + " image is invalid because it has missing image parts."));
        case pekZLIB:
            throw EWendoPNGZLIBError(S("Could not decompress the image because it contains invalid compressed data.\r\n"
                                       " Description: ") + Extra);
        case pekInvalidPalette:
            throw EWendoPNGInvalidPalette(S("The " + P + " image contains an invalid palette."));
        case pekInvalidFileHeader:
            throw EWendoPNGInvalidFileHeader(S("The file being readed is not a valid " + P + " image because it "
                                               "contains an invalid header. This file may be corrupted, try obtaining "
                                               "it again."));
        case pekIHDRNotFirst:
            throw EWendoPNGIHDRNotFirst(S("This " + P + " image is not supported or it might be invalid.\r\n"
                                          "(IHDR chunk is not the first)"));
        case pekSizeExceeds:
            throw EWendoPNGSizeExceeds(S("This " + P + " image is not supported because either it's width or height "
                                         "exceeds the maximum size, which is 65535 pixels length."));
        case pekUnknownCompression:
            throw EWendoPNGUnknownCompression(S("This " + P + " image is encoded with an unknown compression scheme "
                                                "which could not be decoded."));
        case pekUnknownInterlace:
            throw EWendoPNGUnknownInterlace(S("This " + P + " image uses an unknown interlace scheme which could not "
                                              "be decoded."));
        case pekNoImageData: throw EWendoPNGNoImageData(S("This " + P + " image contains no data."));
        case pekCouldNotLoadResource:
            throw EWendoPNGCouldNotLoadResource(S("The png image could not be loaded from the resource ID."));
        case pekCannotChangeTransparent:
            throw EWendoPNGCannotChangeTransparent(S("Setting bit transparency color is not allowed for png images "
                                                     "containing alpha value for each pixel (COLOR_RGBALPHA and "
                                                     "COLOR_GRAYSCALEALPHA)"));
        case pekHeaderNotPresent:
            throw EWendoPNGHeaderNotPresent(S("This operation is not valid because the current image contains no "
                                              "valid header."));
        case pekInvalidNewSize:
            throw EWendoPNGInvalidNewSize(S("The new size provided for image resizing is invalid."));
        case pekInvalidSpec:
            throw EWendoPNGInvalidSpec(S("The " + P + " could not be created because invalid image type parameters "
                                         "have being provided."));
        case pekInvalidSourceSize:
            throw EWendoPNGInvalidSourceSize(S("Source rect is bigger than destination size"));
        case pekDifferentBitDepth:
            throw EWendoPNGDifferentBitDepth(S("Source and destanation have different bit depth"));
        default:
            throw EWendoPNGChecksum(S("This " + P + " image is damaged: the checksum of its " ) + Extra +
                                    S(" chunk does not match."));
    }
}
}  // namespace WendoPNG

using namespace WendoPNG;

// ---------------------------------------------------------------------------------------------
// Chunk base

TWendoPNGChunk::TWendoPNGChunk(TWendoPNGObject* Owner) : FOwner(Owner) {}

void TWendoPNGChunk::ResizeData(Cardinal NewSize) {
    FDataSize = NewSize;
    FData.assign(size_t(NewSize) + 1, 0);
}

int TWendoPNGChunk::Index() const { return FOwner ? FOwner->Chunks().IndexOf(this) : -1; }

TWendoPNGChunkIHDR* TWendoPNGChunk::Header() const {
    return FOwner ? dynamic_cast<TWendoPNGChunkIHDR*>(FOwner->Chunks().Item(0)) : nullptr;
}

void TWendoPNGChunk::Assign(TWendoPNGChunk* Source) {
    std::memcpy(FName, Source->FName, 4);
    FData = Source->FData;
    FDataSize = Source->FDataSize;
}

bool TWendoPNGChunk::LoadFromStream(TStream& Stream, const char* ChunkName, int Size) {
    ResizeData(Cardinal(Size));
    if (Size > 0 && Stream.Read(FData.data(), Size) != Size) Raise(pekUnexpectedEnd);
    uint8_t Crc[4];
    if (Stream.Read(Crc, 4) != 4) Raise(pekUnexpectedEnd);
    uLong Sum = crc32(0, reinterpret_cast<const Bytef*>(ChunkName), 4);
    Sum = crc32(Sum, FData.data(), uInt(Size));
    if (ReadBE32(Crc) != uint32_t(Sum)) Raise(pekChecksum, Utf8ToString(std::string(ChunkName, 4)));
    return true;
}

bool TWendoPNGChunk::SaveData(TStream& Stream) {
    // Chunks made by the program (not loaded) take their class's type.
    if (!FName[0] && !FName[1] && !FName[2] && !FName[3] && ChunkType()[0]) SetName(ChunkType());
    uint8_t Head[8];
    WriteBE32(Head, FDataSize);
    std::memcpy(Head + 4, FName, 4);
    Stream.WriteBuffer(Head, 8);
    if (FDataSize) Stream.WriteBuffer(FData.data(), FDataSize);
    uLong Sum = crc32(0, reinterpret_cast<const Bytef*>(FName), 4);
    Sum = crc32(Sum, FData.data(), FDataSize);
    uint8_t Crc[4];
    WriteBE32(Crc, uint32_t(Sum));
    Stream.WriteBuffer(Crc, 4);
    return true;
}

bool TWendoPNGChunk::SaveToStream(TStream& Stream) { return SaveData(Stream); }

// ---------------------------------------------------------------------------------------------
// Chunk list

int TWendoPNGList::IndexOf(const TWendoPNGChunk* Chunk) const {
    for (size_t I = 0; I < fItems.size(); ++I)
        if (fItems[I] == Chunk) return int(I);
    return -1;
}

void TWendoPNGList::Insert(int Index, TWendoPNGChunk* Chunk) {
    Index = std::clamp(Index, 0, Count());
    fItems.insert(fItems.begin() + Index, Chunk);
}

void TWendoPNGList::RemoveChunk(TWendoPNGChunk* Chunk) {
    const int I = IndexOf(Chunk);
    if (I >= 0) fItems.erase(fItems.begin() + I);
    delete Chunk;
}

void TWendoPNGList::Clear() {
    // The header goes last: the other chunks may look at it while they are freed.
    for (size_t I = fItems.size(); I-- > 0;) delete fItems[I];
    fItems.clear();
}

void TWendoPNGList::Place(TWendoPNGChunk* C) {
    const bool Critical = dynamic_cast<TWendoPNGChunkIHDR*>(C) || dynamic_cast<TWendoPNGChunkIDAT*>(C) ||
                          dynamic_cast<TWendoPNGChunkPLTE*>(C) || dynamic_cast<TWendoPNGChunkIEND*>(C);
    const bool Creating = fOwner && fOwner->BeingCreated;
    if (Critical && !Creating) Raise(pekCriticalChunk);
    if ((dynamic_cast<TWendoPNGChunkgAMA*>(C) && FindChunk<TWendoPNGChunkgAMA>()) ||
        (dynamic_cast<TWendoPNGChunktRNS*>(C) && FindChunk<TWendoPNGChunktRNS>()) ||
        (dynamic_cast<TWendoPNGChunkpHYs*>(C) && FindChunk<TWendoPNGChunkpHYs>()))
        Raise(pekCriticalChunk);
    if ((!FindChunk<TWendoPNGChunkIEND>() || !FindChunk<TWendoPNGChunkIHDR>()) && !Creating) Raise(pekInvalidImage);
    auto Pos = [&](const TWendoPNGChunk* X) { return X ? IndexOf(X) : -1; };
    const int HeaderPos = Pos(FindChunk<TWendoPNGChunkIHDR>());
    if (dynamic_cast<TWendoPNGChunkIHDR*>(C)) Insert(0, C);
    else if (dynamic_cast<TWendoPNGChunkIEND*>(C)) Insert(Count(), C);
    else if (dynamic_cast<TWendoPNGChunkgAMA*>(C) || dynamic_cast<TWendoPNGChunkpHYs*>(C) ||
             dynamic_cast<TWendoPNGChunkPLTE*>(C))
        Insert(HeaderPos + 1, C);
    else if (dynamic_cast<TWendoPNGChunktRNS*>(C)) {
        const int Plte = Pos(FindChunk<TWendoPNGChunkPLTE>());
        const int Idat = Pos(FindChunk<TWendoPNGChunkIDAT>());
        Insert(Plte >= 0 ? Plte + 1 : Idat >= 0 ? Idat : HeaderPos + 1, C);
    } else {
        const int End = Pos(FindChunk<TWendoPNGChunkIEND>());
        Insert(End >= 0 ? End : Count(), C);
    }
}

// ---------------------------------------------------------------------------------------------
// Image object

TWendoPNGObject::TWendoPNGObject() : fCanvas(std::make_unique<TCanvas>()) {
    for (int I = 0; I < 256; ++I) GammaTable[I] = InverseGamma[I] = uint8_t(I);
}

TWendoPNGObject::TWendoPNGObject(Cardinal ColorType, Cardinal Bitdepth, int cx, int cy) : TWendoPNGObject() {
    const bool DepthOk = Bitdepth == 1 || Bitdepth == 2 || Bitdepth == 4 || Bitdepth == 8 || Bitdepth == 16;
    const bool TypeOk = ColorType == 0 || ColorType == 2 || ColorType == 3 || ColorType == 4 || ColorType == 6;
    if (!DepthOk || !TypeOk || (ColorType == 3 && Bitdepth == 16) ||
        ((ColorType == 2 || ColorType == 4 || ColorType == 6) && Bitdepth < 8) || cx < 1 || cy < 1 ||
        cx > 65535 || cy > 65535 || uint64_t(cx) * uint64_t(cy) > WendoPNGMaxPixels)
        RaiseError(pekInvalidSpec);
    if (Bitdepth == 2) Bitdepth = 4;
    BeingCreated = true;
    ClearChunks();
    fChunkList.Add<TWendoPNGChunkIEND>();
    auto* H = fChunkList.Add<TWendoPNGChunkIHDR>();
    H->IHDRData.ColorType = Byte(ColorType);
    H->IHDRData.BitDepth = Byte(Bitdepth);
    H->IHDRData.Width = Cardinal(cx);
    H->IHDRData.Height = Cardinal(cy);
    H->PrepareImageData();
    if (H->HasPalette) fChunkList.Add<TWendoPNGChunkPLTE>()->SetCount(1 << (Bitdepth == 16 ? 8 : Bitdepth));
    fChunkList.Add<TWendoPNGChunkIDAT>();
    BeingCreated = false;
}

TWendoPNGObject::~TWendoPNGObject() { ClearChunks(); }

void TWendoPNGObject::RaiseError(int Kind) const { Raise(Kind); }

void TWendoPNGObject::ClearChunks() {
    fChunkList.Clear();
    for (int I = 0; I < 256; ++I) GammaTable[I] = InverseGamma[I] = uint8_t(I);
}

bool TWendoPNGObject::HasHeader() const { return dynamic_cast<TWendoPNGChunkIHDR*>(fChunkList.Item(0)) != nullptr; }

TWendoPNGChunkIHDR* TWendoPNGObject::Header() const {
    auto* H = dynamic_cast<TWendoPNGChunkIHDR*>(fChunkList.Item(0));
    if (!H) Raise(pekHeaderNotPresent);
    return H;
}

int TWendoPNGObject::GetWidth() const { return HasHeader() ? int(Header()->Width()) : 0; }
int TWendoPNGObject::GetHeight() const { return HasHeader() ? int(Header()->Height()) : 0; }
HPALETTE TWendoPNGObject::Palette() const { return HasHeader() ? Header()->ImagePalette : nullptr; }

TWendoPNGTransparencyMode TWendoPNGObject::TransparencyMode() const {
    if (!HasHeader()) return ptmNone;
    auto* T = fChunkList.FindChunk<TWendoPNGChunktRNS>();
    switch (Header()->ColorType()) {
        case 0: case 2: return T ? ptmBit : ptmNone;
        case 3: return T ? (T->BitTransparency() ? ptmBit : ptmPartial) : ptmNone;
        case 4: case 6: return ptmPartial;
        default: return ptmNone;
    }
}

TWendoPNGChunkpHYs* TWendoPNGObject::PixelInformation() {
    auto* P = fChunkList.FindChunk<TWendoPNGChunkpHYs>();
    if (!P) {
        P = fChunkList.Add<TWendoPNGChunkpHYs>();
        P->UnitType = utMeter;
    }
    return P;
}

void TWendoPNGObject::AddtEXt(const std::string& Keyword, const std::string& Text) {
    auto* C = fChunkList.Add<TWendoPNGChunkTEXT>();
    C->Keyword = Keyword;
    C->Text = Text;
}

void TWendoPNGObject::AddzTXt(const std::string& Keyword, const std::string& Text) {
    auto* C = fChunkList.Add<TWendoPNGChunkzTXT>();
    C->Keyword = Keyword;
    C->Text = Text;
}

void TWendoPNGObject::LoadFromFile(const TWendoString& FileName) {
    TWendoFileStream S(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(S);
}

void TWendoPNGObject::SaveToFile(const TWendoString& FileName) {
    TWendoFileStream S(FileName, fmCreate);
    SaveToStream(S);
}

void TWendoPNGObject::CopyFrom(TWendoPNGObject* Source) {
    fInterlaceMethod = Source->fInterlaceMethod;
    SetMaxIdatSize(Source->fMaxIdatSize);
    fCompressionLevel = Source->fCompressionLevel;
    fFilters = Source->fFilters;
    ClearChunks();
    for (int I = 0; I < Source->fChunkList.Count(); ++I) {
        TWendoPNGChunk* S = Source->fChunkList.Item(I);
        TWendoPNGChunk* C = S->NewOfSameClass(this);
        fChunkList.Append(C);
        C->Assign(S);
    }
}

void TWendoPNGObject::Assign(TPersistent* Source) {
    if (!Source) {
        ClearChunks();
        Changed(this);
    } else if (auto* P = dynamic_cast<TWendoPNGObject*>(Source)) {
        if (P != this) CopyFrom(P);
        Changed(this);
    } else if (auto* B = dynamic_cast<TBitmap*>(Source)) {
        AssignHandle(B->Handle(), B->Transparent(), Cardinal(ColorToRGB(B->TransparentColor())));
    } else {
        TGraphic::Assign(Source);
    }
}

void TWendoPNGObject::AssignTo(TPersistent* Dest) {
    if (auto* P = dynamic_cast<TWendoPNGObject*>(Dest)) {
        P->Assign(this);
    } else if (auto* B = dynamic_cast<TBitmap*>(Dest); B && HasHeader()) {
        TWendoPNGChunkIHDR* H = Header();
        const int W = int(H->Width()), Ht = int(H->Height());
        const bool Alpha = TransparencyMode() == ptmPartial && (H->ColorType() == 4 || H->ColorType() == 6);
        B->SetPixelFormat(Alpha ? pf32bit : pf24bit);
        B->SetSize(W, Ht);
        for (int Y = 0; Y < Ht; ++Y) {
            auto* Row = static_cast<uint8_t*>(B->ScanLine(Y));
            const uint8_t* A = AlphaScanline(Y);
            for (int X = 0; X < W; ++X) {
                const TColor C = GetPixels(X, Y);
                uint8_t* P = Row + X * (Alpha ? 4 : 3);
                P[0] = uint8_t(C >> 16); P[1] = uint8_t(C >> 8); P[2] = uint8_t(C);
                if (Alpha) P[3] = A ? A[X] : 255;
            }
        }
        if (Alpha) B->SetAlphaFormat(afDefined);
        if (TransparencyMode() == ptmBit) {
            B->SetTransparentColor(TransparentColor());
            B->SetTransparent(true);
        }
        B->Modified();
    } else {
        TGraphic::AssignTo(Dest);
    }
}

void TWendoPNGObject::AssignHandle(HBITMAP Handle, bool Transparent, Cardinal TransparentColor) {
    BITMAP Info{};
    if (!Handle || !GetObject(Handle, sizeof(Info), &Info)) return;
    ClearChunks();
    BeingCreated = true;
    auto* H = fChunkList.Add<TWendoPNGChunkIHDR>();
    fChunkList.Add<TWendoPNGChunkIEND>();
    H->IHDRData.Width = Cardinal(Info.bmWidth);
    H->IHDRData.Height = Cardinal(std::abs(Info.bmHeight));
    const int Bits = Info.bmBitsPixel * Info.bmPlanes;
    if (Bits < 16 && Bits != 2) {
        H->IHDRData.ColorType = 3;
        H->IHDRData.BitDepth = Byte(Bits);
    } else {
        H->IHDRData.ColorType = Bits == 32 ? 6 : 2;
        H->IHDRData.BitDepth = 8;
    }
    H->PrepareImageData();
    HDC DC = CreateCompatibleDC(nullptr);
    GetDIBits(DC, Handle, 0, UINT(H->Height()), H->ImageData, reinterpret_cast<BITMAPINFO*>(&H->BitmapInfo),
              DIB_RGB_COLORS);
    DeleteDC(DC);
    if (H->HasPalette) {
        auto* P = fChunkList.Add<TWendoPNGChunkPLTE>();
        P->SetCount(1 << Bits);
        H->ApplyColorTable(1 << Bits);
    }
    if (Transparent) fChunkList.Add<TWendoPNGChunktRNS>()->SetTransparentColor(TransparentColor);
    fChunkList.Add<TWendoPNGChunkIDAT>();
    BeingCreated = false;
    Changed(this);
}
