#pragma once
// Helpers of the GDI pixel tests: a surface with a DC on it, and pixel checks.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "host/win/GdiSurfaceDC.h"

namespace GdiTest {

// A white surface of the given size with a DC covering all of it.
struct TCanvasFixture {
    TSurface Surface;
    HDC DC = nullptr;
    explicit TCanvasFixture(int W = 40, int H = 30, uint32_t Fill = 0xFFFFFFFF) {
        Surface.Resize(W, H, Fill);
        DC = CreateSurfaceDC(&Surface, TPoint(0, 0), {TRect(0, 0, W, H)}, nullptr);
    }
    ~TCanvasFixture() { DeleteSurfaceDC(DC); }
    TCanvasFixture(const TCanvasFixture&) = delete;
    TCanvasFixture& operator=(const TCanvasFixture&) = delete;
    // 0x00RRGGBB of a pixel (alpha dropped).
    uint32_t At(int X, int Y) const { return Surface.Pixel(X, Y) & 0xFFFFFF; }
    // A part of the surface as a picture: '.' background, '#' black, 'o' any other colour.
    std::string Picture(int X0, int Y0, int X1, int Y1, uint32_t Background = 0xFFFFFF) const {
        std::string S;
        for (int Y = Y0; Y < Y1; ++Y) {
            for (int X = X0; X < X1; ++X) S += At(X, Y) == Background ? '.' : At(X, Y) == 0 ? '#' : 'o';
            S += '\n';
        }
        return S;
    }
    int Count(uint32_t Rgb) const {
        int N = 0;
        for (uint32_t P : Surface.Pixels) N += (P & 0xFFFFFF) == Rgb;
        return N;
    }
    // The box of the pixels different from Background: {minX, minY, maxX + 1, maxY + 1}.
    TRect Ink(uint32_t Background = 0xFFFFFF) const {
        TRect R(1 << 30, 1 << 30, -1, -1);
        for (int Y = 0; Y < Surface.Height; ++Y)
            for (int X = 0; X < Surface.Width; ++X)
                if (At(X, Y) != Background) {
                    R.Left = std::min(R.Left, X); R.Top = std::min(R.Top, Y);
                    R.Right = std::max(R.Right, X + 1); R.Bottom = std::max(R.Bottom, Y + 1);
                }
        return R.Right < 0 ? TRect() : R;
    }
};

}  // namespace GdiTest
