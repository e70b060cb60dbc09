#pragma once
// Metafile parsing and playback, shared by the metafile graphic's units.
#include <cstdint>
#include <cstring>
#include <vector>
#include "host/vcl/Graphics.h"

namespace MetafileImpl {

// Bounded little-endian reads: out-of-range reads give 0, so damaged data never reads past its end.
struct TBytes {
    const uint8_t* P = nullptr;
    size_t N = 0;
    bool Has(size_t Off, size_t Len) const { return Off <= N && Len <= N - Off; }
    uint8_t U8(size_t Off) const { return Has(Off, 1) ? P[Off] : 0; }
    uint16_t U16(size_t Off) const { return Has(Off, 2) ? uint16_t(P[Off] | (P[Off + 1] << 8)) : 0; }
    int16_t I16(size_t Off) const { return int16_t(U16(Off)); }
    uint32_t U32(size_t Off) const {
        return Has(Off, 4) ? uint32_t(P[Off]) | (uint32_t(P[Off + 1]) << 8) | (uint32_t(P[Off + 2]) << 16) | (uint32_t(P[Off + 3]) << 24) : 0;
    }
    int32_t I32(size_t Off) const { return int32_t(U32(Off)); }
    float F32(size_t Off) const {
        const uint32_t V = U32(Off);
        float F;
        std::memcpy(&F, &V, 4);
        return F;
    }
    TBytes Sub(size_t Off, size_t Len) const {
        if (!Has(Off, Len)) return TBytes();
        return TBytes{P + Off, Len};
    }
};

constexpr uint32_t kEmfSignature = 0x464D4520;   // " EMF"
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;

struct TMetafileInfo {
    bool Enhanced = false;
    bool Placeable = false;
    int MMWidth = 0, MMHeight = 0;   // 0.01 mm
    int Inch = 0;
    TRect Bounds;                    // WMF: the picture's logical rectangle
    String CreatedBy, Description;
};

// Reads the header; false when the bytes are no metafile.
bool ParseMetafile(const std::vector<uint8_t>& Data, TMetafileInfo& Info);
// Plays the records onto DC so that the picture fills Dest (logical units of DC).
void PlayEnhanced(HDC DC, const std::vector<uint8_t>& Data, const TRect& Dest);
void PlayWindows(HDC DC, const std::vector<uint8_t>& Data, const TRect& Dest, const TMetafileInfo& Info);

// True when a packed DIB (header at Bmi, pixels at Bits) is complete and in a format GDI draws.
bool DibComplete(const TBytes& Bmi, size_t BitsSize);
// Text in an 8-bit code page (1252 and Latin-1) as UTF-16.
String AnsiToString(const uint8_t* Text, size_t Count);

}  // namespace MetafileImpl
