// Cursors from .cur files: the program's own cursors embedded from resources/cursor/ and files
// named by the caller. The first image of the file is used; its colours come from the device-
// independent bitmap inside (1, 4, 8, 24 or 32 bits per pixel, with the AND mask for
// transparency).
#include <fstream>
#include <iterator>
#include "host/rtl/Resources.h"
#include "host/rtl/Strings.h"
#include "host/win/WinInternal.h"

namespace {

uint16_t Le16(const uint8_t* P) { return uint16_t(P[0] | (P[1] << 8)); }
uint32_t Le32(const uint8_t* P) { return uint32_t(P[0]) | (uint32_t(P[1]) << 8) | (uint32_t(P[2]) << 16) | (uint32_t(P[3]) << 24); }

HCURSOR CursorFromBytes(const uint8_t* Data, size_t Size) {
    if (!Data || Size < 6 + 16 || Le16(Data) != 0 || Le16(Data + 2) != 2 || Le16(Data + 4) == 0) return nullptr;
    const uint8_t* Entry = Data + 6;
    const int HotX = Le16(Entry + 4), HotY = Le16(Entry + 6);
    const uint32_t Length = Le32(Entry + 8), Offset = Le32(Entry + 12);
    if (Offset >= Size || Length > Size - Offset || Length < 40) return nullptr;
    const uint8_t* Dib = Data + Offset;
    const uint32_t HeaderSize = Le32(Dib);
    const int W = int(int32_t(Le32(Dib + 4)));
    const int H = int(int32_t(Le32(Dib + 8))) / 2;   // colour rows, then the mask rows
    const int Bits = Le16(Dib + 14);
    const uint32_t Compression = Le32(Dib + 16);
    uint32_t Colours = Le32(Dib + 32);
    if (HeaderSize < 40 || W <= 0 || H <= 0 || W > 256 || H > 256 || Compression != 0) return nullptr;
    if (Bits != 1 && Bits != 4 && Bits != 8 && Bits != 24 && Bits != 32) return nullptr;
    if (Bits <= 8 && Colours == 0) Colours = 1u << Bits;
    if (Bits > 8) Colours = 0;
    const size_t PaletteAt = HeaderSize;
    const size_t XorAt = PaletteAt + size_t(Colours) * 4;
    const size_t XorStride = ((size_t(W) * size_t(Bits) + 31) / 32) * 4;
    const size_t AndAt = XorAt + XorStride * size_t(H);
    const size_t AndStride = ((size_t(W) + 31) / 32) * 4;
    if (AndAt + AndStride * size_t(H) > Length) return nullptr;
    std::vector<uint32_t> Pixels(size_t(W) * size_t(H));
    std::vector<bool> Masked(Pixels.size());
    bool AnyAlpha = false;
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t* Row = Dib + XorAt + XorStride * size_t(H - 1 - Y);   // rows run bottom-up
        const uint8_t* Mask = Dib + AndAt + AndStride * size_t(H - 1 - Y);
        for (int X = 0; X < W; ++X) {
            uint32_t Argb = 0;
            if (Bits == 32) {
                Argb = Le32(Row + X * 4);
                AnyAlpha |= (Argb >> 24) != 0;
            } else if (Bits == 24) {
                Argb = 0xFF000000 | uint32_t(Row[X * 3]) | (uint32_t(Row[X * 3 + 1]) << 8) | (uint32_t(Row[X * 3 + 2]) << 16);
            } else {
                const int PerByte = 8 / Bits;
                const int Shift = (PerByte - 1 - X % PerByte) * Bits;
                const uint32_t Index = (Row[X / PerByte] >> Shift) & ((1u << Bits) - 1);
                if (Index < Colours) Argb = 0xFF000000 | (Le32(Dib + PaletteAt + Index * 4) & 0xFFFFFF);
            }
            const size_t I = size_t(Y) * size_t(W) + size_t(X);
            Pixels[I] = Argb;
            Masked[I] = (Mask[X / 8] >> (7 - X % 8)) & 1;
        }
    }
    for (size_t I = 0; I < Pixels.size(); ++I) {
        uint32_t P = Pixels[I];
        if (Bits != 32 || !AnyAlpha) {
            // The mask decides: transparent, or (with a colour) inverting, which shows black here.
            if (Masked[I]) P = (P & 0xFFFFFF) ? 0xFF000000 : 0;
            else P |= 0xFF000000;
        }
        const uint32_t A = P >> 24;
        auto Mul = [A](uint32_t C) { return (C * A + 127) / 255; };
        Pixels[I] = (A << 24) | (Mul((P >> 16) & 0xFF) << 16) | (Mul((P >> 8) & 0xFF) << 8) | Mul(P & 0xFF);
    }
    return CreateCursorFromPixels(Pixels.data(), W, H, HotX, HotY);
}
}  // namespace

HCURSOR LoadCursorFromFileW(LPCWSTR FileName) {
    if (!FileName) return nullptr;
    std::ifstream In(StringToUtf8(FileName), std::ios::binary);
    if (!In) return nullptr;
    const std::vector<uint8_t> Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    return CursorFromBytes(Bytes.data(), Bytes.size());
}

namespace WinHost {
HCURSOR LoadCursorResource(LPCWSTR Name) {
    const String Key = IS_INTRESOURCE(Name) ? u"#" + IntToStr(int64_t(reinterpret_cast<uintptr_t>(Name))) : String(Name);
    const TEmbeddedResource* R = FindEmbeddedResource(Key, u"CURSOR");
    return R ? CursorFromBytes(R->Data, R->Size) : nullptr;
}
}  // namespace WinHost
