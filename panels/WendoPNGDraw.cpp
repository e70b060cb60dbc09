// Drawing of a PNG image in its three transparency modes, single pixels and rows, the transparent
// colour, adding and removing transparency, and resizing.
#include <algorithm>
#include <cmath>
#include <cstring>
#include "panels/WendoPNGImage.h"

using namespace WendoPNG;

namespace {
inline unsigned StoreIndex(const uint8_t* Row, int X, int Bits) {
    if (Bits == 8) return Row[X];
    const int PerByte = 8 / Bits;
    return (Row[X / PerByte] >> ((PerByte - 1 - X % PerByte) * Bits)) & ((1u << Bits) - 1);
}
inline uint8_t Blend(uint8_t S, uint8_t D, uint8_t A) { return uint8_t((S * A + (255 - A) * D + 255) >> 8); }
}  // namespace

uint8_t* TWendoPNGObject::Scanline(int LineIndex) const {
    TWendoPNGChunkIHDR* H = Header();
    if (LineIndex < 0 || Cardinal(LineIndex) >= H->Height()) return nullptr;
    return H->StoreRow(LineIndex);
}

uint8_t* TWendoPNGObject::AlphaScanline(int LineIndex) const {
    TWendoPNGChunkIHDR* H = Header();
    if (LineIndex < 0 || Cardinal(LineIndex) >= H->Height()) return nullptr;
    return (H->ColorType() == 4 || H->ColorType() == 6) ? H->AlphaRow(LineIndex) : nullptr;
}

TColor TWendoPNGObject::TransparentColor() const {
    auto* T = fChunkList.FindChunk<TWendoPNGChunktRNS>();
    return T ? TColor(T->TransparentColor()) : TColor(0);
}

void TWendoPNGObject::SetTransparentColor(TColor Value) {
    if (!HasHeader()) return;
    switch (Header()->ColorType()) {
        case 0: case 2: case 3: {
            auto* T = fChunkList.FindChunk<TWendoPNGChunktRNS>();
            if (!T) T = fChunkList.Add<TWendoPNGChunktRNS>();
            T->SetTransparentColor(Cardinal(ColorToRGB(Value)));
            Changed(this);
            break;
        }
        case 4: case 6: RaiseError(pekCannotChangeTransparent);
        default: break;
    }
}

TColor TWendoPNGObject::GetPixels(int X, int Y) const {
    if (!HasHeader()) return 0;
    TWendoPNGChunkIHDR* H = Header();
    if (X < 0 || Y < 0 || Cardinal(X) >= H->Width() || Cardinal(Y) >= H->Height()) return 0;
    const uint8_t* Row = H->StoreRow(Y);
    switch (H->ColorType()) {
        case 0: case 3: {
            const int Bits = H->StoreBits();
            const unsigned I = StoreIndex(Row, X, Bits);
            if (H->ColorType() == 3) {
                const RGBQUAD& Q = H->BitmapInfo.bmiColors[I];
                return TColor(GammaTable[Q.rgbRed] | GammaTable[Q.rgbGreen] << 8 | GammaTable[Q.rgbBlue] << 16);
            }
            const unsigned V = Bits == 1 ? I * 255 : Bits == 4 ? I * 17 : I;
            return TColor(GammaTable[V] * 65793u);
        }
        case 4: return TColor(Row[X] * 65793u);
        case 2: case 6: return TColor(Row[3 * X + 2] | Row[3 * X + 1] << 8 | Row[3 * X] << 16);
        default: return 0;
    }
}

void TWendoPNGObject::SetPixels(int X, int Y, TColor Value) {
    if (!HasHeader()) return;
    TWendoPNGChunkIHDR* H = Header();
    if (X < 0 || Y < 0 || Cardinal(X) >= H->Width() || Cardinal(Y) >= H->Height()) return;
    uint8_t* Row = H->StoreRow(Y);
    switch (H->ColorType()) {
        case 0: case 3: {
            const int Bits = H->StoreBits();
            const unsigned I = GetNearestPaletteIndex(H->ImagePalette, COLORREF(ColorToRGB(Value)));
            if (Bits == 8) { Row[X] = uint8_t(I); break; }
            const int PerByte = 8 / Bits, Shift = (PerByte - 1 - X % PerByte) * Bits;
            uint8_t& B = Row[X / PerByte];
            B = uint8_t((B & ~(((1u << Bits) - 1) << Shift)) | ((I & ((1u << Bits) - 1)) << Shift));
            break;
        }
        case 4: Row[X] = uint8_t(Value); break;
        case 2: case 6:
            Row[3 * X] = uint8_t(Value >> 16);
            Row[3 * X + 1] = uint8_t(Value >> 8);
            Row[3 * X + 2] = uint8_t(Value);
            break;
        default: break;
    }
}

void TWendoPNGObject::Draw(TCanvas* ACanvas, const TRect& Rect) {
    if (Empty() || !HasHeader() || !ACanvas) return;
    TWendoPNGChunkIHDR* H = Header();
    HDC DC = ACanvas->Handle();
    const int W = int(H->Width()), Ht = int(H->Height());
    switch (TransparencyMode()) {
        case ptmPartial: DrawPartialTrans(DC, Rect); break;
        case ptmBit: DrawTransparentKey(DC, Rect, COLORREF(ColorToRGB(TransparentColor()))); break;
        default:
            SetStretchBltMode(DC, COLORONCOLOR);
            StretchDIBits(DC, Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top, 0, 0, W, Ht,
                          H->ImageData, reinterpret_cast<BITMAPINFO*>(&H->BitmapInfo), DIB_RGB_COLORS, SRCCOPY);
            break;
    }
}

void TWendoPNGObject::DrawTransparentKey(HDC DC, const TRect& Rect, COLORREF Key) {
    TWendoPNGChunkIHDR* H = Header();
    TransparentBlt(DC, Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top, H->ImageDC, 0, 0,
                   int(H->Width()), int(H->Height()), Key);
}

void TWendoPNGObject::DrawPartialTrans(HDC DC, TRect Rect) {
    if (Rect.Left == Rect.Right || Rect.Top == Rect.Bottom) return;
    if (Rect.Left > Rect.Right) std::swap(Rect.Left, Rect.Right);
    if (Rect.Top > Rect.Bottom) std::swap(Rect.Top, Rect.Bottom);
    TWendoPNGChunkIHDR* H = Header();
    const int W = Rect.Right - Rect.Left, Ht = Rect.Bottom - Rect.Top;
    const int SW = int(H->Width()), SH = int(H->Height());
    HDC Buffer = CreateCompatibleDC(nullptr);
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = 40;
    Info.bmiHeader.biWidth = W;
    Info.bmiHeader.biHeight = -Ht;
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    Info.bmiHeader.biCompression = BI_RGB;
    void* Bits = nullptr;
    HBITMAP Dib = Buffer ? CreateDIBSection(Buffer, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0) : nullptr;
    if (!Dib || !Bits) {
        if (Dib) DeleteObject(Dib);
        if (Buffer) DeleteDC(Buffer);
        RaiseError(pekOutMemory);
    }
    HGDIOBJ Old = SelectObject(Buffer, Dib);
    BitBlt(Buffer, 0, 0, W, Ht, DC, Rect.Left, Rect.Top, SRCCOPY);
    const bool Stretch = W != SW || Ht != SH;
    const double FX = double(W) / SW, FY = double(Ht) / SH;
    const int Type = H->ColorType(), StoreBits = H->StoreBits();
    auto* Trns = fChunkList.FindChunk<TWendoPNGChunktRNS>();
    for (int J = 0; J < Ht; ++J) {
        const int SY = !Stretch ? J : J == 0 ? 0 : std::min(SH - 1, int(J / FY));
        const uint8_t* Src = H->StoreRow(SY);
        const uint8_t* A = H->AlphaRow(SY);
        uint8_t* D = static_cast<uint8_t*>(Bits) + size_t(J) * size_t(W) * 4;
        for (int I = 0; I < W; ++I, D += 4) {
            const int SX = !Stretch ? I : std::min(SW - 1, int(I / FX));
            if (Type == 4) {
                const uint8_t S = uint8_t(StoreIndex(Src, SX, StoreBits)), Al = A[SX];
                D[0] = Blend(S, D[0], Al); D[1] = Blend(S, D[1], Al); D[2] = Blend(S, D[2], Al);
            } else if (H->HasPalette) {
                const unsigned Idx = StoreIndex(Src, SX, StoreBits);
                const RGBQUAD& Q = H->BitmapInfo.bmiColors[Idx];
                const uint8_t Al = Trns ? Trns->PaletteValues[Idx] : 255;
                D[0] = Blend(Q.rgbBlue, D[0], Al); D[1] = Blend(Q.rgbGreen, D[1], Al); D[2] = Blend(Q.rgbRed, D[2], Al);
            } else {
                const uint8_t* S = Src + 3 * SX;
                const uint8_t Al = A ? A[SX] : 255;
                if (Al == 0) continue;
                if (Al == 255) {
                    D[0] = S[0]; D[1] = S[1]; D[2] = S[2]; D[3] = 255;
                } else {
                    D[0] = Blend(S[0], D[0], Al); D[1] = Blend(S[1], D[1], Al); D[2] = Blend(S[2], D[2], Al);
                    D[3] = uint8_t(255 - (((255 - D[3]) * (255 - Al) + 255) >> 8));
                }
            }
        }
    }
    BitBlt(DC, Rect.Left, Rect.Top, W, Ht, Buffer, 0, 0, SRCCOPY);
    SelectObject(Buffer, Old);
    DeleteObject(Dib);
    DeleteDC(Buffer);
}

void TWendoPNGObject::DrawAt(TCanvas* ACanvas, int X, int Y) {
    Draw(ACanvas, TRect(X, Y, X + Width(), Y + Height()));
}

void TWendoPNGObject::DrawUsingPixelInformation(TCanvas* ACanvas, const TPoint& Point) {
    HDC Screen = GetDC(nullptr);
    const double PPMX = GetDeviceCaps(Screen, LOGPIXELSX) / 0.0254, PPMY = GetDeviceCaps(Screen, LOGPIXELSY) / 0.0254;
    ReleaseDC(nullptr, Screen);
    auto* P = fChunkList.FindChunk<TWendoPNGChunkpHYs>();
    if (P && P->PPUnitX && P->PPUnitY) {
        const int W = int(Width() / (P->PPUnitX / PPMX)), Ht = int(Height() / (P->PPUnitY / PPMY));
        Draw(ACanvas, TRect(Point.X, Point.Y, Point.X + W, Point.Y + Ht));
    } else {
        DrawAt(ACanvas, Point.X, Point.Y);
    }
}

void TWendoPNGObject::CreateAlpha() {
    TWendoPNGChunkIHDR* H = Header();
    const int Type = H->ColorType();
    if (Type == 0 || Type == 2) {
        // The pixels are kept: the store of the new type has the same layout, plus an opaque plane.
        std::vector<uint8_t> Bits(H->ImageData, H->ImageData + size_t(H->BytesPerRow) * H->Height());
        TMAXBITMAPINFO Colors = H->BitmapInfo;
        std::vector<uint8_t> Low = H->ImageLow;
        if (Type == 0 && H->BitDepth() < 8) {
            // Grey with alpha has no depth below 8: widen the indices to 8-bit grey levels.
            std::vector<uint8_t> Wide(size_t(H->Width()) * H->Height());
            for (Cardinal Y = 0; Y < H->Height(); ++Y)
                for (Cardinal X = 0; X < H->Width(); ++X)
                    Wide[Y * H->Width() + X] = uint8_t(GetPixels(int(X), int(Y)));
            H->IHDRData.ColorType = 4;
            H->IHDRData.BitDepth = 8;
            H->PrepareImageData();
            for (Cardinal Y = 0; Y < H->Height(); ++Y)
                std::memcpy(H->StoreRow(int(Y)), Wide.data() + Y * H->Width(), H->Width());
        } else {
            H->IHDRData.ColorType = Type == 0 ? 4 : 6;
            H->PrepareImageData();
            std::memcpy(H->ImageData, Bits.data(), Bits.size());
            if (H->HasPalette) {
                std::memcpy(H->BitmapInfo.bmiColors, Colors.bmiColors, sizeof(Colors.bmiColors));
                H->ApplyColorTable(int(H->BitmapInfo.bmiHeader.biClrUsed));
            }
            if (!Low.empty()) {
                const int N = H->LowBytesPerPixel(), OldN = Type == 0 ? 1 : 3;
                for (size_t P = 0; P < size_t(H->Width()) * H->Height(); ++P)
                    for (int C = 0; C < OldN; ++C) H->ImageLow[P * size_t(N) + size_t(C)] = Low[P * size_t(OldN) + size_t(C)];
            }
        }
        std::memset(H->ImageAlpha, 255, size_t(H->Width()) * H->Height());
        if (auto* T = fChunkList.FindChunk<TWendoPNGChunktRNS>()) fChunkList.RemoveChunk(T);
    } else if (Type == 3) {
        auto* T = fChunkList.FindChunk<TWendoPNGChunktRNS>();
        if (!T) T = fChunkList.Add<TWendoPNGChunktRNS>();
        T->ResizeData(256);
        std::memset(T->PaletteValues, 255, 256);
        std::memset(T->Data(), 255, 256);
        T->ResizeData(Cardinal(1) << H->BitDepth());
        std::memset(T->Data(), 255, T->DataSize());
        T->SetBitTransparency(false);
    }
    Changed(this);
}

void TWendoPNGObject::RemoveTransparency() {
    TWendoPNGChunkIHDR* H = Header();
    const int Type = H->ColorType();
    if (Type == 0 || Type == 2 || Type == 3) {
        if (auto* T = fChunkList.FindChunk<TWendoPNGChunktRNS>()) fChunkList.RemoveChunk(T);
    } else if (Type == 4 || Type == 6) {
        std::vector<uint8_t> Bits(H->ImageData, H->ImageData + size_t(H->BytesPerRow) * H->Height());
        TMAXBITMAPINFO Colors = H->BitmapInfo;
        H->IHDRData.ColorType = Type == 4 ? 0 : 2;
        H->PrepareImageData();
        std::memcpy(H->ImageData, Bits.data(), Bits.size());
        if (H->HasPalette) {
            std::memcpy(H->BitmapInfo.bmiColors, Colors.bmiColors, sizeof(Colors.bmiColors));
            H->ApplyColorTable(int(H->BitmapInfo.bmiHeader.biClrUsed));
        }
    }
    Changed(this);
}

void TWendoPNGObject::Resize(int CX, int CY) {
    if (CX < 1 || CY < 1 || CX > 65535 || CY > 65535 || uint64_t(CX) * uint64_t(CY) > WendoPNGMaxPixels)
        RaiseError(pekInvalidNewSize);
    TWendoPNGChunkIHDR* H = Header();
    const int OldW = int(H->Width()), OldH = int(H->Height()), OldRow = H->BytesPerRow;
    std::vector<uint8_t> Bits(H->ImageData, H->ImageData + size_t(OldRow) * size_t(OldH));
    std::vector<uint8_t> Alpha;
    if (H->ImageAlpha) Alpha.assign(H->ImageAlpha, H->ImageAlpha + size_t(OldW) * size_t(OldH));
    TMAXBITMAPINFO Colors = H->BitmapInfo;
    const std::vector<uint8_t> Low = H->ImageLow;
    H->IHDRData.Width = Cardinal(CX);
    H->IHDRData.Height = Cardinal(CY);
    H->PrepareImageData();
    const int Rows = std::min(CY, OldH);
    const size_t RowCopy = size_t(std::min(H->BytesPerRow, OldRow));
    for (int Y = 0; Y < Rows; ++Y)
        std::memcpy(H->StoreRow(Y), Bits.data() + size_t(OldRow) * size_t(OldH - 1 - Y), RowCopy);
    if (H->ImageAlpha) {
        std::memset(H->ImageAlpha, 255, size_t(CX) * size_t(CY));
        for (int Y = 0; Y < Rows; ++Y)
            std::memcpy(H->AlphaRow(Y), Alpha.data() + size_t(Y) * size_t(OldW), size_t(std::min(CX, OldW)));
    }
    if (const int N = H->LowBytesPerPixel(); N && !Low.empty())
        for (int Y = 0; Y < Rows; ++Y)
            std::memcpy(H->LowRow(Y), Low.data() + size_t(Y) * size_t(OldW) * size_t(N), size_t(std::min(CX, OldW)) * size_t(N));
    if (H->HasPalette) {
        std::memcpy(H->BitmapInfo.bmiColors, Colors.bmiColors, sizeof(Colors.bmiColors));
        H->ApplyColorTable(int(H->BitmapInfo.bmiHeader.biClrUsed));
    }
    Changed(this);
}
