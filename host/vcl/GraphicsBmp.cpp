// BMP files: reading every header (core, info, version 4 and 5, OS/2), depth and compression
// (RGB, bit fields, RLE 4 and 8), top-down and bottom-up; writing in the bitmap's own format.
#include <algorithm>
#include <cstring>
#include "host/rtl/Resources.h"
#include "host/vcl/GraphicsInternal.h"
#include "host/win/ImageLimits.h"

namespace GraphicsImpl {

namespace {

const char16_t* const kInvalidBitmap = u"Bitmap image is not valid";

uint16_t U16(const uint8_t* P) { return uint16_t(P[0] | (P[1] << 8)); }
uint32_t U32(const uint8_t* P) { return uint32_t(P[0]) | (uint32_t(P[1]) << 8) | (uint32_t(P[2]) << 16) | (uint32_t(P[3]) << 24); }

// Expands run-length encoded rows (always bottom-up) into one palette index per pixel.
std::vector<uint8_t> DecodeRle(const std::vector<uint8_t>& In, int W, int H, bool Four) {
    std::vector<uint8_t> Out(size_t(W) * size_t(H), 0);
    size_t I = 0;
    int X = 0, Y = 0;
    auto Put = [&](uint8_t V) {
        if (X < W && Y < H) Out[size_t(Y) * W + X] = V;
        ++X;
    };
    while (I + 1 < In.size() && Y < H) {
        const uint8_t Count = In[I], Value = In[I + 1];
        I += 2;
        if (Count > 0) {
            for (int K = 0; K < Count; ++K) Put(Four ? uint8_t((K & 1) ? (Value & 0x0F) : (Value >> 4)) : Value);
            continue;
        }
        if (Value == 0) { X = 0; ++Y; continue; }   // end of line
        if (Value == 1) break;                       // end of bitmap
        if (Value == 2) {                            // move
            if (I + 1 >= In.size()) break;
            X += In[I];
            Y += In[I + 1];
            I += 2;
            continue;
        }
        // Absolute run of Value pixels, padded to a 16-bit boundary.
        const size_t Bytes = Four ? (Value + 1) / 2 : Value;
        if (I + Bytes > In.size()) break;
        for (int K = 0; K < Value; ++K) Put(Four ? uint8_t((K & 1) ? (In[I + K / 2] & 0x0F) : (In[I + K / 2] >> 4)) : In[I + K]);
        I += Bytes + (Bytes & 1);
    }
    return Out;
}

}  // namespace

void ReadExact(TStream& S, void* Buffer, int64_t Count, const char16_t* Message) {
    if (Count < 0 || S.Read(Buffer, Count) != Count) throw EInvalidGraphic(Message);
}

std::vector<uint8_t> ReadRest(TStream& S) {
    const int64_t Left = std::max<int64_t>(0, S.Size() - S.Position());
    std::vector<uint8_t> Out(static_cast<size_t>(Left));
    if (Left) Out.resize(size_t(S.Read(Out.data(), Left)));
    return Out;
}

bool FindGraphicsResource(const String& Name, const String& Type, std::vector<uint8_t>& Data) {
    const TEmbeddedResource* R = FindEmbeddedResource(Name, Type);
    if (!R) return false;
    Data.assign(R->Data, R->Data + R->Size);
    return true;
}

DWORD PackedDibHeaderSize(const std::vector<uint8_t>& Dib) {
    if (Dib.size() < 12) return 0;
    const uint32_t Size = U32(Dib.data());
    if (Size == 12) {
        const int Bits = U16(Dib.data() + 10);
        return 12 + (Bits <= 8 ? 3u << Bits : 0);
    }
    if (Dib.size() < 40) return Size;
    const int Bits = U16(Dib.data() + 14);
    const uint32_t Compression = U32(Dib.data() + 16), Used = U32(Dib.data() + 32);
    DWORD N = Size;
    if (Bits <= 8) N += 4 * (Used ? std::min<uint32_t>(Used, 1u << Bits) : (1u << Bits));
    if (Compression == BI_BITFIELDS && Size == 40) N += 12;
    return N;
}

}  // namespace GraphicsImpl

using namespace GraphicsImpl;

void TBitmap::LoadFromStream(TStream& Stream) {
    const int64_t Start = Stream.Position();
    BITMAPFILEHEADER F;
    ReadExact(Stream, &F, sizeof(F), kInvalidBitmap);
    if (F.bfType != 0x4D42) throw EInvalidGraphic(kInvalidBitmap);
    uint8_t H[124] = {};
    ReadExact(Stream, H, 4, kInvalidBitmap);
    const uint32_t HSize = U32(H);
    if (HSize != 12 && (HSize < 16 || HSize > 4096)) throw EInvalidGraphic(kInvalidBitmap);
    ReadExact(Stream, H + 4, std::min<uint32_t>(HSize, 124) - 4, kInvalidBitmap);
    if (HSize > 124) Stream.Seek(HSize - 124, soCurrent);
    const bool Core = HSize == 12;
    int W, Ht, Bits;
    uint32_t Compression = BI_RGB, Used = 0;
    if (Core) {
        W = U16(H + 4);
        Ht = U16(H + 6);
        Bits = U16(H + 10);
    } else {
        W = int32_t(U32(H + 4));
        Ht = int32_t(U32(H + 8));
        Bits = U16(H + 14);
        if (HSize >= 20) Compression = U32(H + 16);
        if (HSize >= 36) Used = U32(H + 32);
        // OS/2 version 2 headers use 3 and 4 for Huffman and 24-bit RLE, which are not read.
        if (HSize == 64 && (Compression == 3 || Compression == 4)) throw EInvalidGraphic(kInvalidBitmap);
    }
    const int64_t ClaimedHeight = Ht < 0 ? -int64_t(Ht) : Ht;
    const bool Rle = Compression == BI_RLE8 || Compression == BI_RLE4;
    if (!ImageSizeAllowed(W, ClaimedHeight) ||
        (Bits != 1 && Bits != 4 && Bits != 8 && Bits != 16 && Bits != 24 && Bits != 32) ||
        (Compression == BI_RLE8 && Bits != 8) || (Compression == BI_RLE4 && Bits != 4) || (Rle && Ht < 0) ||
        ((Compression == BI_BITFIELDS || Compression == 6) && Bits != 16 && Bits != 32) ||
        (Compression != BI_RGB && !Rle && Compression != BI_BITFIELDS && Compression != 6))
        throw EInvalidGraphic(kInvalidBitmap);
    const int AbsH = int(ClaimedHeight);
    uint32_t Masks[3] = {0, 0, 0};
    if (Compression == BI_BITFIELDS || Compression == 6) {
        if (HSize >= 52) {
            for (int I = 0; I < 3; ++I) Masks[I] = U32(H + 40 + 4 * I);
        } else {
            uint8_t M[16];
            ReadExact(Stream, M, Compression == 6 ? 16 : 12, kInvalidBitmap);
            for (int I = 0; I < 3; ++I) Masks[I] = U32(M + 4 * I);
        }
        if (!Masks[0] || !Masks[1] || !Masks[2]) throw EInvalidGraphic(kInvalidBitmap);
    }
    std::vector<RGBQUAD> Colors;
    if (Bits <= 8) {
        const uint32_t Max = 1u << Bits;
        uint32_t N = Used ? std::min(Used, Max) : Max;
        const int Entry = Core ? 3 : 4;
        // Some writers store a shorter table than the depth needs: the pixel offset tells.
        const int64_t TableStart = Stream.Position() - Start;
        if (F.bfOffBits > TableStart && (F.bfOffBits - TableStart) / Entry < N) N = uint32_t((F.bfOffBits - TableStart) / Entry);
        std::vector<uint8_t> T(size_t(N) * Entry);
        ReadExact(Stream, T.data(), int64_t(T.size()), kInvalidBitmap);
        for (uint32_t I = 0; I < N; ++I) {
            RGBQUAD Q;
            Q.rgbBlue = T[I * Entry];
            Q.rgbGreen = T[I * Entry + 1];
            Q.rgbRed = T[I * Entry + 2];
            Colors.push_back(Q);
        }
    }
    // The pixels start where the file header says, when that is a sensible place.
    const int64_t Here = Stream.Position();
    if (F.bfOffBits >= 14 + HSize && Start + int64_t(F.bfOffBits) <= Stream.Size() && Start + int64_t(F.bfOffBits) != Here)
        Stream.SetPosition(Start + int64_t(F.bfOffBits));

    // The bitmap's own format where there is one; unusual bit fields become 32 bits.
    TPixelFormat Format;
    switch (Bits) {
    case 1: Format = pf1bit; break;
    case 4: Format = pf4bit; break;
    case 8: Format = pf8bit; break;
    case 16:
        if (!Masks[0] || (Masks[0] == 0x7C00 && Masks[1] == 0x03E0 && Masks[2] == 0x001F)) Format = pf15bit;
        else if (Masks[0] == 0xF800 && Masks[1] == 0x07E0 && Masks[2] == 0x001F) Format = pf16bit;
        else Format = pf32bit;
        break;
    case 24: Format = pf24bit; break;
    default: Format = pf32bit; break;
    }
    const int Stride = ((W * Bits + 31) / 32) * 4;
    std::vector<uint8_t> Pixels;
    if (Rle) {
        const std::vector<uint8_t> Packed = ReadRest(Stream);
        const std::vector<uint8_t> Index = DecodeRle(Packed, W, AbsH, Compression == BI_RLE4);
        Pixels.assign(size_t(Stride) * AbsH, 0);
        for (int Y = 0; Y < AbsH; ++Y)
            for (int X = 0; X < W; ++X) {
                const uint8_t V = Index[size_t(Y) * W + X];
                uint8_t* Row = Pixels.data() + size_t(Y) * Stride;
                if (Bits == 8) Row[X] = V;
                else Row[X / 2] |= uint8_t((X & 1) ? (V & 0x0F) : (V << 4));
            }
    } else {
        const int64_t Bytes = DibRowBytes(W, AbsH, Bits);
        if (Stream.Size() - Stream.Position() < Bytes) throw EInvalidGraphic(kInvalidBitmap);
        Pixels.resize(size_t(Bytes));
        ReadExact(Stream, Pixels.data(), Bytes, kInvalidBitmap);
    }

    // The rows go into a new DIB through SetDIBits: like formats copy raw, others convert.
    TDibInfo Src;
    Src.Header.biWidth = W;
    Src.Header.biHeight = Ht;
    Src.Header.biBitCount = WORD(Bits);
    Src.Header.biCompression = Masks[0] ? BI_BITFIELDS : BI_RGB;
    if (Bits <= 8) {
        std::copy(Colors.begin(), Colors.end(), Src.Colors);   // the table may be empty
        Src.Header.biClrUsed = DWORD(Colors.size());
    } else if (Masks[0]) {
        std::memcpy(Src.Colors, Masks, sizeof(Masks));
    }
    HBITMAP New = MakeDib(W, AbsH, Format, &Colors, nullptr);
    if (!New) throw EOutOfResources(u"Out of system resources");
    SetDIBits(nullptr, New, 0, UINT(AbsH), Pixels.data(), Src.Info(), DIB_RGB_COLORS);
    FreeCanvasHandle();
    FreeMask();
    if (FHandle) DeleteObject(FHandle);
    FHandle = New;
    FWidth = W;
    FHeight = AbsH;
    FPixelFormat = Format;
    FHandleType = bmDIB;
    Changed(this);
}

void TBitmap::SaveToStream(TStream& Stream) {
    if (Empty() || !FHandle) return;
    DIBSECTION D;
    if (GetObject(FHandle, sizeof(D), &D) != int(sizeof(D))) throw EInvalidGraphic(kInvalidBitmap);
    const int Bits = D.dsBm.bmBitsPixel;
    const int Stride = D.dsBm.bmWidthBytes;
    std::vector<RGBQUAD> Colors;
    if (Bits <= 8) {
        RGBQUAD Table[256];
        const UINT N = GetDIBColorTable(Canvas()->Handle(), 0, 256, Table);
        Colors.assign(Table, Table + N);
    }
    const bool Fields = FPixelFormat == pf16bit;
    BITMAPINFOHEADER I;
    I.biWidth = FWidth;
    I.biHeight = FHeight;
    I.biBitCount = WORD(Bits);
    I.biCompression = Fields ? BI_BITFIELDS : BI_RGB;
    I.biSizeImage = DWORD(Stride) * DWORD(FHeight);
    I.biClrUsed = DWORD(Colors.size());
    BITMAPFILEHEADER F;
    F.bfOffBits = DWORD(sizeof(F) + sizeof(I) + Colors.size() * sizeof(RGBQUAD) + (Fields ? 12 : 0));
    F.bfSize = F.bfOffBits + I.biSizeImage;
    Stream.WriteBuffer(&F, sizeof(F));
    Stream.WriteBuffer(&I, sizeof(I));
    if (!Colors.empty()) Stream.WriteBuffer(Colors.data(), int64_t(Colors.size() * sizeof(RGBQUAD)));
    if (Fields) {
        const DWORD Masks[3] = {0xF800, 0x07E0, 0x001F};
        Stream.WriteBuffer(Masks, sizeof(Masks));
    }
    // The DIB is bottom-up in memory, as the file is; a top-down one is written row by row.
    GdiFlush();
    const auto* Base = static_cast<const uint8_t*>(D.dsBm.bmBits);
    if (D.dsBmih.biHeight > 0) {
        Stream.WriteBuffer(Base, int64_t(Stride) * FHeight);
    } else {
        for (int Y = FHeight - 1; Y >= 0; --Y) Stream.WriteBuffer(Base + size_t(Y) * Stride, Stride);
    }
}
