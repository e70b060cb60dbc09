#pragma once
// The largest pictures the decoders take from outside data: at most MaxImageSide pixels a side and
// MaxImagePixels pixels in all (1 GiB at 32 bits a pixel). A larger picture is refused from its
// header, before anything is allocated for it.
#include <cstdint>

constexpr int64_t MaxImageSide = 32768;
constexpr int64_t MaxImagePixels = int64_t(1) << 28;

inline bool ImageSizeAllowed(int64_t Width, int64_t Height) {
    return Width > 0 && Height > 0 && Width <= MaxImageSide && Height <= MaxImageSide &&
           Width * Height <= MaxImagePixels;
}

// The bytes the rows of an uncompressed bitmap take, each row padded to 32 bits, for any size a
// header can claim (sides below 2^32, depths below 2^16): INT64_MAX where that does not fit in 64
// bits. A bitmap file shorter than its header and these rows is missing pixels and is refused
// before any is made.
inline int64_t DibRowBytes(int64_t Width, int64_t Height, int Bits) {
    const int64_t Row = (Width * Bits + 31) / 32 * 4;
    return Height > 0 && Row > INT64_MAX / Height ? INT64_MAX : Row * Height;
}
