#pragma once
// The pixels a top-level window's back buffer or a bitmap holds: 32 bits per pixel, top-down rows,
// each pixel 0xAARRGGBB premultiplied (the layout QImage::Format_ARGB32_Premultiplied uses on
// little-endian machines, so the platform can wrap the buffer without copying). Window back
// buffers keep alpha at 0xFF.
#include <cstdint>
#include <vector>
#include "host/rtl/Types.h"

struct TSurface {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;

    void Resize(int W, int H, uint32_t Fill = 0xFFFFFFFF) {
        Width = W > 0 ? W : 0;
        Height = H > 0 ? H : 0;
        Pixels.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height), Fill);
    }
    uint32_t* Row(int Y) { return Pixels.data() + static_cast<size_t>(Y) * static_cast<size_t>(Width); }
    const uint32_t* Row(int Y) const { return Pixels.data() + static_cast<size_t>(Y) * static_cast<size_t>(Width); }
    uint32_t Pixel(int X, int Y) const { return Row(Y)[X]; }
};
