// Bitmaps and DIB sections: creation, DIB headers, reading and writing rows in any depth.
#include <cstddef>
#include <cstring>
#include "host/win/GdiInternal.h"

namespace Gdi {

namespace {

int NormalBitCount(int Bits) {
    if (Bits <= 1) return 1;
    if (Bits <= 4) return 4;
    if (Bits <= 8) return 8;
    if (Bits <= 16) return 16;
    if (Bits <= 24) return 24;
    return 32;
}

// A value at P: DIBs from files and the clipboard need not align their parts (a header may have
// an odd size).
template <typename T>
T LoadUnaligned(const uint8_t* P) {
    T V;
    std::memcpy(&V, P, sizeof V);
    return V;
}

// The colours of a table of 16-bit indices into the DC's palette.
std::vector<RGBQUAD> PaletteColors(const TDC* DC, const uint8_t* Indices, size_t Count) {
    std::vector<PALETTEENTRY> Entries;
    if (DC) {
        UINT N = GetPaletteEntries(DC->S.PaletteHandle, 0, 0, nullptr);
        Entries.resize(N);
        GetPaletteEntries(DC->S.PaletteHandle, 0, N, Entries.data());
    }
    std::vector<RGBQUAD> Out(Count);
    for (size_t I = 0; I < Count; ++I) {
        const WORD Index = LoadUnaligned<WORD>(Indices + 2 * I);
        if (Index < Entries.size()) {
            Out[I].rgbRed = Entries[Index].peRed;
            Out[I].rgbGreen = Entries[Index].peGreen;
            Out[I].rgbBlue = Entries[Index].peBlue;
        }
    }
    return Out;
}

bool IsMono(const TRaster& R) {
    if (R.BitCount != 1 || R.NumColors < 2) return false;
    const RGBQUAD& A = R.Colors[0];
    const RGBQUAD& B = R.Colors[1];
    return A.rgbRed == 0 && A.rgbGreen == 0 && A.rgbBlue == 0 && B.rgbRed == 255 && B.rgbGreen == 255 && B.rgbBlue == 255;
}

bool SameFormat(const TRaster& A, const TRaster& B) {
    if (A.BitCount != B.BitCount) return false;
    if (A.BitCount >= 16) return A.BitCount == 24 || std::memcmp(A.Masks, B.Masks, sizeof(A.Masks)) == 0;
    if (A.NumColors != B.NumColors) return false;
    return std::memcmp(A.Colors, B.Colors, size_t(A.NumColors) * sizeof(RGBQUAD)) == 0;
}

// Copies one row between rasters of the same width: raw when the formats agree (32-bit rows keep
// their alpha), by colour otherwise.
void CopyRow(const TRaster& From, int FromY, const TRaster& To, int ToY, int Width) {
    if (SameFormat(From, To)) {
        std::memcpy(To.Row(ToY), From.Row(FromY), size_t((Width * From.BitCount + 7) / 8));
        return;
    }
    if (From.BitCount == 32 && To.BitCount == 32) {
        for (int X = 0; X < Width; ++X) To.PutArgb(X, ToY, From.GetArgb(X, FromY));
        return;
    }
    for (int X = 0; X < Width; ++X) To.PutRaw(X, ToY, To.RgbToRaw(From.GetRgb(X, FromY)));
}

HBITMAP RegisterBitmap(std::shared_ptr<TBitmapObj> B) { return static_cast<HBITMAP>(Register(B)); }

}  // namespace

bool ParseDibInfo(const BITMAPINFO* Info, UINT Usage, const TDC* DC, TDibFormat& Out) {
    if (!Info) return false;
    const auto* Bytes = reinterpret_cast<const uint8_t*>(Info);
    const DWORD Size = LoadUnaligned<DWORD>(Bytes);
    const uint8_t* Table = Bytes + Size;
    size_t ColorCount = 0;
    if (Size == sizeof(BITMAPCOREHEADER)) {
        const auto C = LoadUnaligned<BITMAPCOREHEADER>(Bytes);
        Out.Width = C.bcWidth;
        Out.Height = C.bcHeight;
        Out.TopDown = false;
        Out.BitCount = C.bcBitCount;
        Out.Compression = BI_RGB;
        if (Out.BitCount <= 8) {
            ColorCount = size_t(1) << Out.BitCount;
            if (Usage == DIB_PAL_COLORS) {
                Out.Colors = PaletteColors(DC, Table, ColorCount);
            } else {
                const auto* T = reinterpret_cast<const RGBTRIPLE*>(Table);
                for (size_t I = 0; I < ColorCount; ++I) {
                    RGBQUAD Q;
                    Q.rgbRed = T[I].rgbtRed; Q.rgbGreen = T[I].rgbtGreen; Q.rgbBlue = T[I].rgbtBlue;
                    Out.Colors.push_back(Q);
                }
            }
        }
    } else if (Size >= sizeof(BITMAPINFOHEADER)) {
        const auto H = LoadUnaligned<BITMAPINFOHEADER>(Bytes);
        if (H.biWidth <= 0 || H.biHeight == 0 || H.biWidth > 0x8000 || std::abs(H.biHeight) > 0x8000) return false;
        Out.Width = H.biWidth;
        Out.Height = std::abs(H.biHeight);
        Out.TopDown = H.biHeight < 0;
        Out.BitCount = H.biBitCount;
        Out.Compression = H.biCompression;
        if (Out.Compression != BI_RGB && Out.Compression != BI_BITFIELDS) return false;
        if (Out.BitCount <= 8) {
            const size_t Max = size_t(1) << Out.BitCount;
            ColorCount = H.biClrUsed ? std::min<size_t>(H.biClrUsed, Max) : Max;
            if (Usage == DIB_PAL_COLORS) {
                Out.Colors = PaletteColors(DC, Table, ColorCount);
            } else {
                const auto* Q = reinterpret_cast<const RGBQUAD*>(Table);
                Out.Colors.assign(Q, Q + ColorCount);
            }
        } else if (Out.Compression == BI_BITFIELDS) {
            if (Out.BitCount != 16 && Out.BitCount != 32) return false;
            // Version 4 and 5 headers carry the masks inside; the short header has them after it.
            const uint8_t* M = Size >= sizeof(BITMAPV4HEADER) ? Bytes + offsetof(BITMAPV4HEADER, bV4RedMask) : Table;
            for (int I = 0; I < 3; ++I) Out.Masks[I] = LoadUnaligned<uint32_t>(M + 4 * I);
            if (!Out.Masks[0] || !Out.Masks[1] || !Out.Masks[2]) return false;
        }
    } else {
        return false;
    }
    if (Out.BitCount != 1 && Out.BitCount != 4 && Out.BitCount != 8 && Out.BitCount != 16 && Out.BitCount != 24 &&
        Out.BitCount != 32)
        return false;
    if (Out.Width <= 0 || Out.Height <= 0) return false;
    if (Out.BitCount == 16 && !Out.Masks[0]) { Out.Masks[0] = 0x7C00; Out.Masks[1] = 0x03E0; Out.Masks[2] = 0x001F; }
    if (Out.BitCount == 32 && !Out.Masks[0]) { Out.Masks[0] = 0xFF0000; Out.Masks[1] = 0xFF00; Out.Masks[2] = 0xFF; }
    Out.Stride = ((Out.Width * Out.BitCount + 31) / 32) * 4;
    return true;
}

TRaster DibRaster(const TDibFormat& F, const void* Bits) {
    TRaster R;
    if (!Bits) return R;
    auto* B = static_cast<uint8_t*>(const_cast<void*>(Bits));
    R.Width = F.Width;
    R.Height = F.Height;
    R.BitCount = F.BitCount;
    R.Stride = F.TopDown ? F.Stride : -F.Stride;
    R.Top = F.TopDown ? B : B + size_t(F.Height - 1) * size_t(F.Stride);
    R.Colors = F.Colors.data();
    R.NumColors = int(F.Colors.size());
    for (int I = 0; I < 3; ++I) R.Masks[I] = F.Masks[I];
    return R;
}

uint32_t ConvertPixel(const TRaster& From, uint32_t FromRaw, COLORREF FromBk, const TRaster& To, const TDC& ToDC) {
    const bool MonoFrom = IsMono(From), MonoTo = IsMono(To);
    if (MonoFrom && MonoTo) return FromRaw;
    if (MonoFrom) return To.RgbToRaw(ToRgb(FromRaw ? ToDC.S.BkColor : ToDC.S.TextColor));
    if (MonoTo) return From.RawToRgb(FromRaw) == ToRgb(FromBk) ? 1u : 0u;
    if (SameFormat(From, To)) return FromRaw;
    return To.RgbToRaw(From.RawToRgb(FromRaw));
}

}  // namespace Gdi

using namespace Gdi;

// ---- creation ------------------------------------------------------------------------------------

HBITMAP CreateBitmap(int Width, int Height, UINT Planes, UINT BitCount, const void* Bits) {
    if (Width < 0 || Height < 0 || (Planes > 1 && BitCount > 1)) return nullptr;
    if (Width == 0 || Height == 0) return DefaultBitmap();
    if (Width > 0x8000 || Height > 0x8000) return nullptr;
    const int BC = NormalBitCount(int(BitCount * std::max(Planes, 1u)));
    auto B = TBitmapObj::Make(Width, Height, BC, true);
    if (Bits) {
        // Device bitmap rows are padded to 2 bytes.
        const int SrcStride = ((Width * BC + 15) / 16) * 2;
        const int Row = (Width * BC + 7) / 8;
        const auto* S = static_cast<const uint8_t*>(Bits);
        for (int Y = 0; Y < Height; ++Y) std::memcpy(B->Bits.data() + size_t(Y) * B->Stride, S + size_t(Y) * SrcStride, size_t(Row));
    }
    return RegisterBitmap(B);
}

HBITMAP CreateBitmapIndirect(const BITMAP* Bitmap) {
    if (!Bitmap) return nullptr;
    return CreateBitmap(Bitmap->bmWidth, Bitmap->bmHeight, Bitmap->bmPlanes, Bitmap->bmBitsPixel, Bitmap->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC DC, int Width, int Height) {
    TDC* D = LookupDC(DC);
    if (!D || Width < 0 || Height < 0) return nullptr;
    if (Width == 0 || Height == 0) return DefaultBitmap();
    if (Width > 0x8000 || Height > 0x8000) return nullptr;
    const int BC = CompatibleBitCount(D);
    const std::vector<RGBQUAD>* Colors = nullptr;
    if (BC <= 8 && D->S.Bitmap) Colors = &D->S.Bitmap->Colors;
    return RegisterBitmap(TBitmapObj::Make(Width, Height, BC, true, Colors));
}

HBITMAP CreateDiscardableBitmap(HDC DC, int Width, int Height) { return CreateCompatibleBitmap(DC, Width, Height); }

HBITMAP CreateDIBSection(HDC DC, const BITMAPINFO* Info, UINT Usage, void** Bits, HANDLE Section, DWORD Offset) {
    if (Bits) *Bits = nullptr;
    TDibFormat F;
    if (Section || Offset || !ParseDibInfo(Info, Usage, LookupDC(DC), F)) return nullptr;
    auto B = TBitmapObj::Make(F.Width, F.Height, F.BitCount, F.TopDown, &F.Colors,
                              F.Compression == BI_BITFIELDS ? F.Masks : nullptr);
    B->DIBSection = true;
    if (F.BitCount <= 8 && F.Colors.size() < (size_t(1) << F.BitCount)) B->Colors = F.Colors;
    if (Bits) *Bits = B->Bits.data();
    return RegisterBitmap(B);
}

HBITMAP CreateDIBitmap(HDC DC, const BITMAPINFOHEADER* Header, DWORD Init, const void* Bits, const BITMAPINFO* Info, UINT Usage) {
    if (!Header) return nullptr;
    int W = 0, H = 0;
    if (Header->biSize == sizeof(BITMAPCOREHEADER)) {
        const auto* C = reinterpret_cast<const BITMAPCOREHEADER*>(Header);
        W = C->bcWidth;
        H = C->bcHeight;
    } else {
        W = Header->biWidth;
        H = std::abs(Header->biHeight);
    }
    HBITMAP B = nullptr;
    if (DC) {
        B = CreateCompatibleBitmap(DC, W, H);
    } else {
        // Without a DC the bitmap takes the screen's format.
        if (W <= 0 || H <= 0 || W > 0x8000 || H > 0x8000) return nullptr;
        B = RegisterBitmap(TBitmapObj::Make(W, H, 32, true));
    }
    if (B && (Init & CBM_INIT) && Bits && Info) SetDIBits(DC, B, 0, UINT(H), Bits, Info, Usage);
    return B;
}

// ---- reading and writing rows --------------------------------------------------------------------

int GetDIBits(HDC DC, HBITMAP Bitmap, UINT Start, UINT Lines, void* Bits, BITMAPINFO* Info, UINT Usage) {
    auto B = LookupBitmap(Bitmap);
    if (!B || !Info || Info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    BITMAPINFOHEADER& H = Info->bmiHeader;
    if (!Bits && H.biBitCount == 0) {
        H.biWidth = B->Width;
        H.biHeight = B->Height;
        H.biPlanes = 1;
        H.biBitCount = WORD(B->BitCount);
        H.biCompression = B->Compression;
        H.biSizeImage = DWORD(B->Stride) * DWORD(B->Height);
        H.biClrUsed = 0;
        H.biClrImportant = 0;
        if (B->Compression == BI_BITFIELDS) std::memcpy(Info->bmiColors, B->Masks, sizeof(B->Masks));
        return B->Height > 0 ? 1 : 0;
    }
    if (H.biWidth <= 0) H.biWidth = B->Width;
    if (H.biHeight == 0) H.biHeight = B->Height;
    if (H.biCompression != BI_RGB && H.biCompression != BI_BITFIELDS) return 0;
    const int BC = H.biBitCount;
    if (BC != 1 && BC != 4 && BC != 8 && BC != 16 && BC != 24 && BC != 32) return 0;
    H.biPlanes = 1;
    // The colour table: the bitmap's own for its depth, the standard one otherwise.
    if (BC <= 8) {
        const std::vector<RGBQUAD>& Table = (B->BitCount == BC && !B->Colors.empty()) ? B->Colors : DefaultColors(BC);
        std::vector<RGBQUAD> Full(size_t(1) << BC);
        std::copy(Table.begin(), Table.begin() + std::min(Table.size(), Full.size()), Full.begin());
        if (Usage == DIB_PAL_COLORS) {
            auto* W = reinterpret_cast<WORD*>(Info->bmiColors);
            for (size_t I = 0; I < Full.size(); ++I) W[I] = WORD(I);
        } else {
            std::memcpy(Info->bmiColors, Full.data(), Full.size() * sizeof(RGBQUAD));
        }
        H.biClrUsed = 0;
    } else if (H.biCompression == BI_BITFIELDS && !Bits) {
        const uint32_t M16[3] = {0xF800, 0x07E0, 0x001F}, M32[3] = {0xFF0000, 0xFF00, 0xFF};
        std::memcpy(Info->bmiColors, BC == 16 ? M16 : M32, sizeof(M16));
    }
    const int Stride = ((H.biWidth * BC + 31) / 32) * 4;
    H.biSizeImage = DWORD(Stride) * DWORD(std::abs(H.biHeight));
    if (!Bits) return B->Height;
    TDibFormat F;
    if (!ParseDibInfo(Info, DIB_RGB_COLORS, LookupDC(DC), F)) return 0;
    TRaster To = DibRaster(F, Bits);
    TRaster From = B->Raster();
    if (!From.Valid()) return 0;
    const int Width = std::min(F.Width, From.Width);
    int Copied = 0;
    for (UINT I = 0; I < Lines; ++I) {
        const int Scan = int(Start + I);   // scan lines count from the bottom in bottom-up DIBs
        if (Scan >= F.Height) break;
        const int SrcRow = F.TopDown ? Scan : From.Height - 1 - Scan;
        if (SrcRow < 0 || SrcRow >= From.Height) continue;
        // The caller's buffer holds Lines rows in the DIB's memory order, from the start line on.
        TRaster Band = To;
        Band.Top = static_cast<uint8_t*>(Bits) + size_t(I) * F.Stride;
        CopyRow(From, SrcRow, Band, 0, Width);
        ++Copied;
    }
    return Copied;
}

int SetDIBits(HDC DC, HBITMAP Bitmap, UINT Start, UINT Lines, const void* Bits, const BITMAPINFO* Info, UINT Usage) {
    auto B = LookupBitmap(Bitmap);
    TDibFormat F;
    if (!B || !Bits || !ParseDibInfo(Info, Usage, LookupDC(DC), F)) return 0;
    TRaster To = B->Raster();
    if (!To.Valid()) return 0;
    TRaster From = DibRaster(F, Bits);
    const int Width = std::min(F.Width, To.Width);
    int Copied = 0;
    for (UINT I = 0; I < Lines; ++I) {
        const int Scan = int(Start + I);
        if (Scan >= F.Height) break;
        const int DstRow = F.TopDown ? Scan : To.Height - 1 - Scan;
        if (DstRow < 0 || DstRow >= To.Height) continue;
        TRaster Band = From;
        Band.Top = static_cast<uint8_t*>(const_cast<void*>(Bits)) + size_t(I) * F.Stride;
        CopyRow(Band, 0, To, DstRow, Width);
        ++Copied;
    }
    return Copied;
}

int StretchDIBits(HDC DC, int XDest, int YDest, int DestWidth, int DestHeight, int XSrc, int YSrc, int SrcWidth,
                  int SrcHeight, const void* Bits, const BITMAPINFO* Info, UINT Usage, DWORD Rop) {
    TDC* D = LookupDC(DC);
    TDibFormat F;
    if (!D || !Bits || !ParseDibInfo(Info, Usage, D, F)) return 0;
    TBltSource Src;
    Src.R = DibRaster(F, Bits);
    // For bottom-up DIBs the source origin is the lower-left corner.
    const int Top = F.TopDown ? YSrc : F.Height - (YSrc + SrcHeight);
    const TPoint A = D->ToRaster(XDest, YDest), C = D->ToRaster(XDest + DestWidth, YDest + DestHeight);
    StretchRaster(*D, TRect(A.X, A.Y, C.X, C.Y), Src, TRect(XSrc, Top, XSrc + SrcWidth, Top + SrcHeight), Rop);
    return SrcHeight;
}

int SetDIBitsToDevice(HDC DC, int XDest, int YDest, DWORD Width, DWORD Height, int XSrc, int YSrc, UINT StartScan,
                      UINT Lines, const void* Bits, const BITMAPINFO* Info, UINT Usage) {
    TDC* D = LookupDC(DC);
    TDibFormat F;
    if (!D || !Bits || !ParseDibInfo(Info, Usage, D, F)) return 0;
    // Bits hold Lines scan lines from StartScan; lay them into a full-size copy of the image.
    auto Full = TBitmapObj::Make(F.Width, F.Height, F.BitCount, F.TopDown, &F.Colors,
                                 F.Compression == BI_BITFIELDS ? F.Masks : nullptr);
    const UINT Have = std::min<UINT>(Lines, UINT(std::max(0, F.Height - int(StartScan))));
    for (UINT I = 0; I < Have; ++I) {
        const int Scan = int(StartScan + I);   // from the top for top-down DIBs, from the bottom otherwise
        std::memcpy(Full->Bits.data() + size_t(Scan) * F.Stride, static_cast<const uint8_t*>(Bits) + size_t(I) * F.Stride,
                    size_t(F.Stride));
    }
    TBltSource Src;
    Src.R = Full->Raster();
    const int Top = F.TopDown ? YSrc : F.Height - (YSrc + int(Height));
    const TPoint A = D->ToRaster(XDest, YDest);
    StretchRaster(*D, TRect(A.X, A.Y, A.X + int(Width), A.Y + int(Height)), Src,
                  TRect(XSrc, Top, XSrc + int(Width), Top + int(Height)), SRCCOPY);
    return int(Have);
}

UINT GetDIBColorTable(HDC DC, UINT Start, UINT Count, RGBQUAD* Colors) {
    TDC* D = LookupDC(DC);
    if (!D || !Colors || D->Kind != TDCKind::Memory || !D->S.Bitmap || D->S.Bitmap->BitCount > 8) return 0;
    const auto& T = D->S.Bitmap->Colors;
    UINT N = 0;
    for (UINT I = Start; I < T.size() && N < Count; ++I) Colors[N++] = T[I];
    return N;
}

UINT SetDIBColorTable(HDC DC, UINT Start, UINT Count, const RGBQUAD* Colors) {
    TDC* D = LookupDC(DC);
    if (!D || !Colors || D->Kind != TDCKind::Memory || !D->S.Bitmap || D->S.Bitmap->BitCount > 8) return 0;
    auto& T = D->S.Bitmap->Colors;
    if (T.size() < (size_t(1) << D->S.Bitmap->BitCount)) T.resize(size_t(1) << D->S.Bitmap->BitCount);
    UINT N = 0;
    for (UINT I = Start; I < T.size() && N < Count; ++I) T[I] = Colors[N++];
    return N;
}

LONG GetBitmapBits(HBITMAP Bitmap, LONG Count, void* Bits) {
    auto B = LookupBitmap(Bitmap);
    if (!B) return 0;
    const int Stride = ((B->Width * B->BitCount + 15) / 16) * 2;
    const LONG Total = LONG(Stride) * B->Height;
    if (!Bits) return Total;
    TRaster R = B->Raster();
    LONG Done = 0;
    auto* Out = static_cast<uint8_t*>(Bits);
    for (int Y = 0; Y < B->Height && Done + Stride <= Count; ++Y, Done += Stride) {
        std::memset(Out + Done, 0, size_t(Stride));
        std::memcpy(Out + Done, R.Row(Y), size_t((B->Width * B->BitCount + 7) / 8));
    }
    return Done;
}

LONG SetBitmapBits(HBITMAP Bitmap, DWORD Count, const void* Bits) {
    auto B = LookupBitmap(Bitmap);
    if (!B || !Bits) return 0;
    const int Stride = ((B->Width * B->BitCount + 15) / 16) * 2;
    TRaster R = B->Raster();
    DWORD Done = 0;
    const auto* In = static_cast<const uint8_t*>(Bits);
    for (int Y = 0; Y < B->Height && Done + DWORD(Stride) <= Count; ++Y, Done += DWORD(Stride))
        std::memcpy(R.Row(Y), In + Done, size_t((B->Width * B->BitCount + 7) / 8));
    return LONG(Done);
}

BOOL GetBitmapDimensionEx(HBITMAP Bitmap, SIZE* Size) {
    auto B = LookupBitmap(Bitmap);
    if (!B || !Size) return FALSE;
    *Size = B->Dimension;
    return TRUE;
}

BOOL SetBitmapDimensionEx(HBITMAP Bitmap, int Width, int Height, SIZE* Previous) {
    auto B = LookupBitmap(Bitmap);
    if (!B) return FALSE;
    if (Previous) *Previous = B->Dimension;
    B->Dimension = {Width, Height};
    return TRUE;
}

BOOL GdiFlush() { return TRUE; }
