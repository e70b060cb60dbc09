#pragma once
// Helpers shared by the graphics units (bitmaps, icons, metafiles, JPEG and PNG images).
#include <cstring>
#include <vector>
#include "host/rtl/SysUtils.h"
#include "host/vcl/Graphics.h"

namespace GraphicsImpl {

// A BITMAPINFO with room for a full colour table (or the three bit-field masks).
struct TDibInfo {
    BITMAPINFOHEADER Header;
    RGBQUAD Colors[256];
    TDibInfo() = default;
    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(this); }
};

int BitCountOf(TPixelFormat F);
// The colour table a new bitmap of that depth gets: black and white, the 16 VGA colours, or a
// halftone palette.
std::vector<RGBQUAD> StandardColors(int BitCount);
// A bottom-up DIB section in the pixel format (Colors: the table for 1, 4 and 8 bits, or null).
HBITMAP MakeDib(int Width, int Height, TPixelFormat Format, const std::vector<RGBQUAD>* Colors, void** Bits);
TPixelFormat FormatOfBitmap(HBITMAP B);

// 0xAARRGGBB with straight alpha to premultiplied, and back.
inline uint32_t Premultiply(uint32_t P) {
    const uint32_t A = P >> 24;
    auto C = [&](int Shift) { return ((((P >> Shift) & 0xFF) * A + 127) / 255) << Shift; };
    return (A << 24) | C(16) | C(8) | C(0);
}
inline uint32_t Unpremultiply(uint32_t P) {
    const uint32_t A = P >> 24;
    if (A == 0) return 0;
    auto C = [&](int Shift) { return std::min<uint32_t>(255, (((P >> Shift) & 0xFF) * 255 + A / 2) / A) << Shift; };
    return (A << 24) | C(16) | C(8) | C(0);
}

// The bytes of an embedded resource of the program; false when there is none.
bool FindGraphicsResource(const String& Name, const String& Type, std::vector<uint8_t>& Data);
// Bytes of header and colour table at the start of a packed DIB.
DWORD PackedDibHeaderSize(const std::vector<uint8_t>& Dib);

// Reads exactly Count bytes or raises EInvalidGraphic with Message.
void ReadExact(TStream& S, void* Buffer, int64_t Count, const char16_t* Message);
// All the bytes from the stream's position to its end.
std::vector<uint8_t> ReadRest(TStream& S);

}  // namespace GraphicsImpl
