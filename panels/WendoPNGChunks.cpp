// The PNG chunk classes: the header with its pixel store, palette, transparency, gamma, physical
// size, time and the two text chunks (loading and saving of their fields).
#include <zlib.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include "panels/WendoPNGImage.h"

using namespace WendoPNG;

namespace {
// Appends what zlib makes of Input (deflate or inflate) through a 256-byte output buffer.
bool ZlibText(const std::string& Input, bool Compress, int Level, std::string& Out) {
    z_stream Z{};
    if ((Compress ? deflateInit(&Z, Level) : inflateInit(&Z)) != Z_OK) return false;
    Z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Input.data()));
    Z.avail_in = uInt(Input.size());
    unsigned char Buf[256];
    int R = Z_OK;
    // Inflated text is bounded so that a small chunk cannot grow without limit.
    const size_t MaxText = size_t(1) << 24;
    do {
        Z.next_out = Buf;
        Z.avail_out = sizeof(Buf);
        R = Compress ? deflate(&Z, Z_FINISH) : inflate(&Z, Z_NO_FLUSH);
        Out.append(reinterpret_cast<char*>(Buf), sizeof(Buf) - Z.avail_out);
        if (R == Z_BUF_ERROR && Z.avail_in == 0 && !Compress) break;
    } while ((R == Z_OK || (R == Z_BUF_ERROR && Z.avail_out == 0)) && Out.size() < MaxText);
    Compress ? deflateEnd(&Z) : inflateEnd(&Z);
    return R == Z_STREAM_END;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Header and pixel store

TWendoPNGChunkIHDR::TWendoPNGChunkIHDR(TWendoPNGObject* Owner) : TWendoPNGChunk(Owner) { SetName("IHDR"); }

TWendoPNGChunkIHDR::~TWendoPNGChunkIHDR() { FreeImageData(); }

void TWendoPNGChunkIHDR::FreeImageData() {
    if (ImageHandle) {
        SelectObject(ImageDC, OldImageHandle);
        DeleteObject(ImageHandle);
    }
    if (FOwner && ImageDC) FOwner->fCanvas->SetHandle(nullptr);
    if (ImageDC) DeleteDC(ImageDC);
    if (ImagePalette) DeleteObject(ImagePalette);
    FAlpha.clear();
    FAlpha.shrink_to_fit();
    ImageLow.clear();
    ImageLow.shrink_to_fit();
    ImageHandle = nullptr;
    OldImageHandle = nullptr;
    ImageDC = nullptr;
    ImagePalette = nullptr;
    ImageData = nullptr;
    ImageAlpha = nullptr;
}

int TWendoPNGChunkIHDR::LowBytesPerPixel() const {
    if (IHDRData.BitDepth != 16) return 0;
    switch (IHDRData.ColorType) {
        case 0: case 3: return 1;
        case 2: return 3;
        case 4: return 2;
        case 6: return 4;
        default: return 0;
    }
}

void TWendoPNGChunkIHDR::ApplyColorTable(int Count) {
    Count = std::clamp(Count, 0, 256);
    if (ImageDC && HasPalette) SetDIBColorTable(ImageDC, 0, UINT(Count), BitmapInfo.bmiColors);
    if (ImagePalette) DeleteObject(ImagePalette);
    ImagePalette = nullptr;
    if (Count == 0) return;
    std::vector<uint8_t> Buf(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * size_t(Count));
    auto* L = reinterpret_cast<LOGPALETTE*>(Buf.data());
    L->palVersion = 0x300;
    L->palNumEntries = WORD(Count);
    for (int I = 0; I < Count; ++I) {
        const RGBQUAD& Q = BitmapInfo.bmiColors[I];
        L->palPalEntry[I] = PALETTEENTRY{Q.rgbRed, Q.rgbGreen, Q.rgbBlue, 0};
    }
    ImagePalette = CreatePalette(L);
}

void TWendoPNGChunkIHDR::PrepareImageData() {
    FreeImageData();
    BitmapInfo = TMAXBITMAPINFO{};
    const int Depth = IHDRData.BitDepth, Type = IHDRData.ColorType;
    int Bits = 24;
    HasPalette = Type == 0 || Type == 3 || Type == 4;
    if (HasPalette) Bits = Depth == 2 ? 4 : Depth == 16 ? 8 : Depth;
    BITMAPINFOHEADER& B = BitmapInfo.bmiHeader;
    B.biSize = 40;
    B.biWidth = LONG(IHDRData.Width);
    B.biHeight = LONG(IHDRData.Height);
    B.biPlanes = 1;
    B.biBitCount = WORD(Bits);
    B.biCompression = BI_RGB;
    BytesPerRow = int(((int64_t(Bits) * IHDRData.Width + 31) / 32) * 4);
    const size_t Pixels = size_t(IHDRData.Width) * IHDRData.Height;
    if (Type == 4 || Type == 6) {
        FAlpha.assign(Pixels, 0);
        ImageAlpha = FAlpha.data();
    }
    if (LowBytesPerPixel()) ImageLow.assign(Pixels * size_t(LowBytesPerPixel()), 0);
    ImageDC = CreateCompatibleDC(nullptr);
    if (FOwner) FOwner->fCanvas->SetHandle(ImageDC);
    if (HasPalette) {
        const int Entries = 1 << Bits;
        if (Type != 3) {
            const int Levels = Entries;
            const uint8_t* Gamma = FOwner ? FOwner->GammaTable : nullptr;
            for (int I = 0; I < Levels; ++I) {
                const int V = Levels > 1 ? I * 255 / (Levels - 1) : 0;
                const uint8_t G = Gamma ? Gamma[V] : uint8_t(V);
                BitmapInfo.bmiColors[I] = RGBQUAD{G, G, G, 0};
            }
        }
        B.biClrUsed = DWORD(Entries);
    }
    void* Bits_ = nullptr;
    ImageHandle = CreateDIBSection(ImageDC, reinterpret_cast<BITMAPINFO*>(&BitmapInfo), DIB_RGB_COLORS, &Bits_,
                                   nullptr, 0);
    if (!ImageHandle || !Bits_) {
        FreeImageData();
        Raise(pekOutMemory);
    }
    OldImageHandle = SelectObject(ImageDC, ImageHandle);
    ImageData = static_cast<uint8_t*>(Bits_);
    std::memset(ImageData, 0, size_t(BytesPerRow) * IHDRData.Height);
    if (HasPalette) ApplyColorTable(int(B.biClrUsed));
}

uint8_t* TWendoPNGChunkIHDR::StoreRow(int LineIndex) const {
    return ImageData + size_t(BytesPerRow) * (IHDRData.Height - 1 - Cardinal(LineIndex));
}

uint8_t* TWendoPNGChunkIHDR::AlphaRow(int LineIndex) const {
    return ImageAlpha ? ImageAlpha + size_t(LineIndex) * IHDRData.Width : nullptr;
}

uint8_t* TWendoPNGChunkIHDR::LowRow(int LineIndex) {
    const int N = LowBytesPerPixel();
    return N && !ImageLow.empty() ? ImageLow.data() + size_t(LineIndex) * IHDRData.Width * size_t(N) : nullptr;
}

void TWendoPNGChunkIHDR::Assign(TWendoPNGChunk* Source) {
    auto* S = dynamic_cast<TWendoPNGChunkIHDR*>(Source);
    if (!S) Raise(pekIncompatibleChunks);
    IHDRData = S->IHDRData;
    PrepareImageData();
    std::memcpy(ImageData, S->ImageData, size_t(BytesPerRow) * IHDRData.Height);
    if (ImageAlpha && S->ImageAlpha) std::memcpy(ImageAlpha, S->ImageAlpha, FAlpha.size());
    ImageLow = S->ImageLow;
    std::memcpy(BitmapInfo.bmiColors, S->BitmapInfo.bmiColors, sizeof(BitmapInfo.bmiColors));
    BitmapInfo.bmiHeader.biClrUsed = S->BitmapInfo.bmiHeader.biClrUsed;
    if (HasPalette) ApplyColorTable(int(BitmapInfo.bmiHeader.biClrUsed));
}

bool TWendoPNGChunkIHDR::LoadFromStream(TStream& Stream, const char* ChunkName, int Size) {
    TWendoPNGChunk::LoadFromStream(Stream, ChunkName, Size);
    if (FDataSize < 13) Raise(pekInvalidIHDR);
    IHDRData.Width = ReadBE32(FData.data());
    IHDRData.Height = ReadBE32(FData.data() + 4);
    IHDRData.BitDepth = FData[8];
    IHDRData.ColorType = FData[9];
    IHDRData.CompressionMethod = FData[10];
    IHDRData.FilterMethod = FData[11];
    IHDRData.InterlaceMethod = FData[12];
    if (IHDRData.Width > 65535 || IHDRData.Height > 65535) Raise(pekSizeExceeds);
    if (IHDRData.CompressionMethod != 0) Raise(pekUnknownCompression);
    if (IHDRData.InterlaceMethod > 1) Raise(pekUnknownInterlace);
    // Only the pairs that have a row decoder, and a size the store can hold.
    const int D = IHDRData.BitDepth, T = IHDRData.ColorType;
    const bool Packed = D == 1 || D == 2 || D == 4 || D == 8 || D == 16;
    const bool Pair = ((T == 0 || T == 3) && Packed) || ((T == 2 || T == 4 || T == 6) && (D == 8 || D == 16));
    const uint64_t Pixels = uint64_t(IHDRData.Width) * IHDRData.Height;
    if (!Pair || Pixels == 0 || Pixels > WendoPNGMaxPixels) Raise(pekInvalidIHDR);
    // Deflate packs at most 1032 output bytes into one input byte: a file far too short for its
    // stated size is refused before its store is allocated.
    const int64_t Remaining = Stream.Size() - Stream.Position();
    const uint64_t Decoded = uint64_t(RowBytes(T, D, int(IHDRData.Width)) + 1) * IHDRData.Height;
    if (Decoded > uint64_t(std::max<int64_t>(Remaining, 0)) * 1032 + 1032) Raise(pekUnexpectedEnd);
    FOwner->SetInterlaceMethod(IHDRData.InterlaceMethod ? imAdam7 : imNone);
    PrepareImageData();
    return true;
}

bool TWendoPNGChunkIHDR::SaveToStream(TStream& Stream) {
    if (IHDRData.BitDepth == 2) {
        // The store holds 2-bit samples as 4-bit ones; a grey key moves to the same scale.
        IHDRData.BitDepth = 4;
        auto* T = FOwner->Chunks().FindChunk<TWendoPNGChunktRNS>();
        if (T && IHDRData.ColorType == 0 && T->DataSize() >= 2) {
            T->Data()[1] = uint8_t((T->Data()[1] & 3) * 5);
            T->PaletteValues[1] = T->Data()[1];
        }
    }
    ResizeData(13);
    WriteBE32(FData.data(), IHDRData.Width);
    WriteBE32(FData.data() + 4, IHDRData.Height);
    FData[8] = IHDRData.BitDepth;
    FData[9] = IHDRData.ColorType;
    FData[10] = IHDRData.CompressionMethod;
    FData[11] = IHDRData.FilterMethod;
    FData[12] = FOwner->InterlaceMethod() == imAdam7 ? 1 : 0;
    return SaveData(Stream);
}

// ---------------------------------------------------------------------------------------------
// Palette

void TWendoPNGChunkPLTE::Assign(TWendoPNGChunk* Source) {
    auto* S = dynamic_cast<TWendoPNGChunkPLTE*>(Source);
    if (!S) Raise(pekIncompatibleChunks);
    FCount = S->FCount;
}

RGBQUAD TWendoPNGChunkPLTE::GetPaletteItem(Byte Index) const {
    if (Index >= FCount || !Header()) Raise(pekNoPaletteEntry);
    return Header()->BitmapInfo.bmiColors[Index];
}

bool TWendoPNGChunkPLTE::LoadFromStream(TStream& Stream, const char* ChunkName, int Size) {
    TWendoPNGChunk::LoadFromStream(Stream, ChunkName, Size);
    if (FDataSize % 3 != 0 || FDataSize / 3 > 256) Raise(pekInvalidPalette);
    FCount = int(FDataSize / 3);
    TWendoPNGChunkIHDR* H = Header();
    if (H && H->HasPalette) {
        const uint8_t* G = FOwner->GammaTable;
        for (int I = 0; I < FCount; ++I)
            H->BitmapInfo.bmiColors[I] = RGBQUAD{G[FData[size_t(I) * 3 + 2]], G[FData[size_t(I) * 3 + 1]],
                                                 G[FData[size_t(I) * 3]], 0};
        H->ApplyColorTable(int(H->BitmapInfo.bmiHeader.biClrUsed));
    }
    return true;
}

bool TWendoPNGChunkPLTE::SaveToStream(TStream& Stream) {
    TWendoPNGChunkIHDR* H = Header();
    if (FCount == 0 && H) FCount = int(H->BitmapInfo.bmiHeader.biClrUsed);
    FCount = std::clamp(FCount, 0, 256);
    ResizeData(Cardinal(FCount) * 3);
    const uint8_t* Inv = FOwner->InverseGamma;
    for (int I = 0; I < FCount && H; ++I) {
        const RGBQUAD& Q = H->BitmapInfo.bmiColors[I];
        FData[size_t(I) * 3] = Inv[Q.rgbRed];
        FData[size_t(I) * 3 + 1] = Inv[Q.rgbGreen];
        FData[size_t(I) * 3 + 2] = Inv[Q.rgbBlue];
    }
    return SaveData(Stream);
}

// ---------------------------------------------------------------------------------------------
// Transparency

void TWendoPNGChunktRNS::Assign(TWendoPNGChunk* Source) {
    if (auto* S = dynamic_cast<TWendoPNGChunktRNS*>(Source)) {
        std::memcpy(PaletteValues, S->PaletteValues, 256);
        fBitTransparency = S->fBitTransparency;
    }
    TWendoPNGChunk::Assign(Source);
}

bool TWendoPNGChunktRNS::LoadFromStream(TStream& Stream, const char* ChunkName, int Size) {
    TWendoPNGChunk::LoadFromStream(Stream, ChunkName, Size);
    if (FDataSize > 256) Raise(pekInvalidPalette);
    std::memset(PaletteValues, 255, 256);
    std::memcpy(PaletteValues, FData.data(), FDataSize);
    const int Type = Header() ? Header()->ColorType() : -1;
    if (Type == 0 || Type == 2) fBitTransparency = true;
    else if (Type == 3) {
        int NotOpaque = 0;
        for (Cardinal I = 0; I < FDataSize; ++I) NotOpaque += FData[I] != 255;
        fBitTransparency = NotOpaque == 1;
        // Exactly one non-opaque entry: bit transparency only when that entry is fully clear.
        if (fBitTransparency)
            for (Cardinal I = 0; I < FDataSize; ++I)
                if (FData[I] != 255 && FData[I] != 0) fBitTransparency = false;
    }
    return true;
}

bool TWendoPNGChunktRNS::SaveToStream(TStream& Stream) {
    if (FDataSize <= 256) std::memcpy(FData.data(), PaletteValues, FDataSize);
    return SaveData(Stream);
}

Cardinal TWendoPNGChunktRNS::TransparentColor() const {
    TWendoPNGChunkIHDR* H = Header();
    if (!H) return 0;
    switch (H->ColorType()) {
        case 0: {
            if (FDataSize < 2) return 0;
            const RGBQUAD Q = H->BitmapInfo.bmiColors[FData[1]];
            return Cardinal(Q.rgbRed) * 0x010101;
        }
        case 2: {
            if (FDataSize < 6) return 0;
            const uint8_t* G = FOwner->GammaTable;
            return Cardinal(G[FData[1]]) | Cardinal(G[FData[3]]) << 8 | Cardinal(G[FData[5]]) << 16;
        }
        case 3:
            for (Cardinal I = 0; I < FDataSize; ++I)
                if (PaletteValues[I] == 0) {
                    const RGBQUAD Q = H->BitmapInfo.bmiColors[I];
                    return Cardinal(Q.rgbRed) | Cardinal(Q.rgbGreen) << 8 | Cardinal(Q.rgbBlue) << 16;
                }
            return 0;
        default: return 0;
    }
}

void TWendoPNGChunktRNS::SetTransparentColor(Cardinal Value) {
    TWendoPNGChunkIHDR* H = Header();
    std::memset(PaletteValues, 0, 256);
    fBitTransparency = true;
    if (!H) return;
    const uint8_t R = uint8_t(Value), G = uint8_t(Value >> 8), B = uint8_t(Value >> 16);
    switch (H->ColorType()) {
        case 0:
            ResizeData(2);
            FData[1] = R;
            break;
        case 2:
            ResizeData(6);
            FData[1] = R; FData[3] = G; FData[5] = B;
            break;
        case 3: {
            int Found = 0;
            for (int I = 0; I < 256; ++I) {
                const RGBQUAD& Q = H->BitmapInfo.bmiColors[I];
                if (Q.rgbRed == R && Q.rgbGreen == G && Q.rgbBlue == B) { Found = I; break; }
            }
            std::memset(PaletteValues, 255, size_t(Found));
            PaletteValues[Found] = 0;
            ResizeData(Cardinal(Found) + 1);
            std::memcpy(FData.data(), PaletteValues, FDataSize);
            break;
        }
        default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Gamma, physical size, time

TWendoPNGChunkgAMA::TWendoPNGChunkgAMA(TWendoPNGObject* Owner) : TWendoPNGChunk(Owner) {
    SetName("gAMA");
    ResizeData(4);
    SetGamma(1);
}

Cardinal TWendoPNGChunkgAMA::Gamma() const { return FDataSize == 4 ? ReadBE32(FData.data()) : 1; }
void TWendoPNGChunkgAMA::SetGamma(Cardinal Value) {
    if (FDataSize != 4) ResizeData(4);
    WriteBE32(FData.data(), Value);
}

void TWendoPNGChunkgAMA::Assign(TWendoPNGChunk* Source) {
    auto* S = dynamic_cast<TWendoPNGChunkgAMA*>(Source);
    if (!S) Raise(pekIncompatibleChunks);
    SetGamma(S->Gamma());
}

bool TWendoPNGChunkgAMA::LoadFromStream(TStream& Stream, const char* ChunkName, int Size) {
    TWendoPNGChunk::LoadFromStream(Stream, ChunkName, Size);
    if (FDataSize != 4) {
        ResizeData(4);
        SetGamma(1);
    }
    const Cardinal Value = Gamma();
    if (Value != 0) {
        const double Exponent = 1.0 / (Value / 100000.0 * 2.2);
        for (int I = 0; I < 256; ++I) FOwner->InverseGamma[I] = uint8_t(I);
        for (int I = 0; I < 256; ++I) {
            const double V = I == 0 ? 0.0 : std::pow(I / 255.0, Exponent) * 255.0;
            const int G = std::clamp(int(std::lround(V)), 0, 255);
            FOwner->GammaTable[I] = uint8_t(G);
            FOwner->InverseGamma[G] = uint8_t(I);
        }
    }
    return true;
}

void TWendoPNGChunkpHYs::Assign(TWendoPNGChunk* Source) {
    if (auto* S = dynamic_cast<TWendoPNGChunkpHYs*>(Source)) {
        PPUnitX = S->PPUnitX; PPUnitY = S->PPUnitY; UnitType = S->UnitType;
    }
}

bool TWendoPNGChunkpHYs::LoadFromStream(TStream& Stream, const char* ChunkName, int Size) {
    TWendoPNGChunk::LoadFromStream(Stream, ChunkName, Size);
    if (FDataSize == 9) {
        PPUnitX = ReadBE32(FData.data());
        PPUnitY = ReadBE32(FData.data() + 4);
        UnitType = FData[8] == 1 ? utMeter : utUnknown;
    }
    return true;
}

bool TWendoPNGChunkpHYs::SaveToStream(TStream& Stream) {
    ResizeData(9);
    WriteBE32(FData.data(), PPUnitX);
    WriteBE32(FData.data() + 4, PPUnitY);
    FData[8] = UnitType == utMeter ? 1 : 0;
    return SaveData(Stream);
}

void TWendoPNGChunktIME::Assign(TWendoPNGChunk* Source) {
    if (auto* S = dynamic_cast<TWendoPNGChunktIME*>(Source)) {
        Year = S->Year; Month = S->Month; Day = S->Day; Hour = S->Hour; Minute = S->Minute; Second = S->Second;
    }
}

bool TWendoPNGChunktIME::LoadFromStream(TStream& Stream, const char* ChunkName, int Size) {
    TWendoPNGChunk::LoadFromStream(Stream, ChunkName, Size);
    if (FDataSize == 7) {
        Year = Word(FData[0] << 8 | FData[1]);
        Month = FData[2]; Day = FData[3]; Hour = FData[4]; Minute = FData[5]; Second = FData[6];
    }
    return true;
}

bool TWendoPNGChunktIME::SaveToStream(TStream& Stream) {
    ResizeData(7);
    FData[0] = uint8_t(Year >> 8); FData[1] = uint8_t(Year);
    FData[2] = Month; FData[3] = Day; FData[4] = Hour; FData[5] = Minute; FData[6] = Second;
    return SaveData(Stream);
}

// ---------------------------------------------------------------------------------------------
// Text chunks

void TWendoPNGChunkTEXT::Assign(TWendoPNGChunk* Source) {
    if (auto* S = dynamic_cast<TWendoPNGChunkTEXT*>(Source)) {
        Keyword = S->Keyword;
        Text = S->Text;
    }
}

bool TWendoPNGChunkTEXT::LoadFromStream(TStream& Stream, const char* ChunkName, int Size) {
    TWendoPNGChunk::LoadFromStream(Stream, ChunkName, Size);
    if (FDataSize >= 3) {
        const char* P = reinterpret_cast<const char*>(FData.data());
        const size_t K = strnlen(P, FDataSize);
        Keyword.assign(P, K);
        Text = K < FDataSize ? std::string(P + K + 1, FDataSize - K - 1) : std::string();
    }
    return true;
}

bool TWendoPNGChunkTEXT::SaveToStream(TStream& Stream) {
    ResizeData(Cardinal(Keyword.size() + Text.size() + 1));
    std::memcpy(FData.data(), Keyword.data(), Keyword.size());
    FData[Keyword.size()] = 0;
    std::memcpy(FData.data() + Keyword.size() + 1, Text.data(), Text.size());
    return SaveData(Stream);
}

bool TWendoPNGChunkzTXT::LoadFromStream(TStream& Stream, const char* ChunkName, int Size) {
    TWendoPNGChunkTEXT::LoadFromStream(Stream, ChunkName, Size);
    if (FDataSize >= 4) {
        const char* P = reinterpret_cast<const char*>(FData.data());
        const size_t K = strnlen(P, FDataSize);
        Keyword.assign(P, K);
        Text.clear();
        if (K + 2 <= FDataSize && FData[K + 1] == 0) {
            std::string Out;
            if (ZlibText(std::string(P + K + 2, FDataSize - K - 2), false, 0, Out)) Text = Out;
        }
    }
    return true;
}

bool TWendoPNGChunkzTXT::SaveToStream(TStream& Stream) {
    if (Text.empty()) Text = " ";
    std::string Packed;
    if (!ZlibText(Text, true, FOwner->CompressionLevel(), Packed)) return false;
    ResizeData(Cardinal(Keyword.size() + 2 + Packed.size()));
    std::memcpy(FData.data(), Keyword.data(), Keyword.size());
    FData[Keyword.size()] = 0;
    FData[Keyword.size() + 1] = 0;
    std::memcpy(FData.data() + Keyword.size() + 2, Packed.data(), Packed.size());
    return SaveData(Stream);
}
