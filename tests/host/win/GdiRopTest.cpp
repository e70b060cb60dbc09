// Raster operations are bitwise operations on the pixels.
#include "tests/host/win/GdiTestUtil.h"

using GdiTest::TCanvasFixture;

namespace {

// A memory DC on a 32-bit DIB section: direct access to the pixels.
struct TDib {
    HDC DC = nullptr;
    HBITMAP Bitmap = nullptr;
    uint32_t* Bits = nullptr;
    int W, H;
    TDib(int AW, int AH, uint32_t Fill) : W(AW), H(AH) {
        BITMAPINFO Info;
        Info.bmiHeader.biWidth = W;
        Info.bmiHeader.biHeight = -H;
        Info.bmiHeader.biBitCount = 32;
        void* P = nullptr;
        Bitmap = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &P, nullptr, 0);
        Bits = static_cast<uint32_t*>(P);
        for (int I = 0; I < W * H; ++I) Bits[I] = Fill;
        DC = CreateCompatibleDC(nullptr);
        SelectObject(DC, Bitmap);
    }
    ~TDib() {
        DeleteDC(DC);
        DeleteObject(Bitmap);
    }
    uint32_t At(int X, int Y) const { return Bits[Y * W + X] & 0xFFFFFF; }
};

}  // namespace

TEST(GdiRop, XorPenInvertsAndRestores) {
    TCanvasFixture C(20, 20, 0xFF336699);
    const std::vector<uint32_t> Before = C.Surface.Pixels;
    SetROP2(C.DC, R2_XORPEN);
    HPEN P = CreatePen(PS_SOLID, 1, RGB(0xFF, 0x0F, 0xF0));
    SelectObject(C.DC, P);
    SelectObject(C.DC, GetStockObject(NULL_BRUSH));
    Rectangle(C.DC, 2, 2, 15, 12);
    EXPECT_EQ(C.At(2, 2), 0x336699u ^ 0xFF0FF0u);
    EXPECT_EQ(C.At(5, 5), 0x336699u);
    Rectangle(C.DC, 2, 2, 15, 12);
    EXPECT_EQ(C.Surface.Pixels, Before);
    SelectObject(C.DC, GetStockObject(BLACK_PEN));
    DeleteObject(P);
}

TEST(GdiRop, NotInvertsWhateverThePenAndRestores) {
    TCanvasFixture C(20, 20, 0xFF123456);
    const std::vector<uint32_t> Before = C.Surface.Pixels;
    SetROP2(C.DC, R2_NOT);
    SelectObject(C.DC, GetStockObject(BLACK_BRUSH));
    Ellipse(C.DC, 1, 1, 18, 15);
    EXPECT_EQ(C.At(9, 8), 0xEDCBA9u);
    MoveToEx(C.DC, 0, 19, nullptr);
    LineTo(C.DC, 19, 19);
    EXPECT_EQ(C.At(5, 19), 0xEDCBA9u);
    Ellipse(C.DC, 1, 1, 18, 15);
    MoveToEx(C.DC, 0, 19, nullptr);
    LineTo(C.DC, 19, 19);
    EXPECT_EQ(C.Surface.Pixels, Before);
}

TEST(GdiRop, BinaryMixModesMatchTheirFormulas) {
    const uint32_t Dst = 0x5A3CC3, Pen = 0x0FF00F;
    struct TCase { int Mode; uint32_t Want; };
    const TCase Cases[] = {
        {R2_BLACK, 0}, {R2_WHITE, 0xFFFFFF}, {R2_NOP, Dst}, {R2_NOT, ~Dst & 0xFFFFFF},
        {R2_COPYPEN, Pen}, {R2_NOTCOPYPEN, ~Pen & 0xFFFFFF}, {R2_MERGEPEN, Pen | Dst},
        {R2_MASKPEN, Pen & Dst}, {R2_XORPEN, Pen ^ Dst}, {R2_NOTXORPEN, ~(Pen ^ Dst) & 0xFFFFFF},
        {R2_MASKPENNOT, Pen & ~Dst & 0xFFFFFF}, {R2_MERGENOTPEN, (~Pen | Dst) & 0xFFFFFF},
    };
    for (const TCase& T : Cases) {
        TCanvasFixture C(4, 4, 0xFF000000 | Dst);
        SetROP2(C.DC, T.Mode);
        SelectObject(C.DC, GetStockObject(DC_PEN));
        SetDCPenColor(C.DC, RGB(0x0F, 0xF0, 0x0F));
        MoveToEx(C.DC, 0, 1, nullptr);
        LineTo(C.DC, 4, 1);
        EXPECT_EQ(C.At(2, 1), T.Want) << "mode " << T.Mode;
        EXPECT_EQ(C.At(2, 2), Dst);
    }
}

TEST(GdiRop, BlitOperationsCombineSourcePatternAndDestination) {
    const uint32_t S = 0xF0F0F0 & 0x12F3C4, D = 0x6655AA, P = 0x0FF00F;
    struct TCase { DWORD Rop; uint32_t Want; };
    const uint32_t M = 0xFFFFFF;
    const TCase Cases[] = {
        {SRCCOPY, S}, {SRCPAINT, S | D}, {SRCAND, S & D}, {SRCINVERT, S ^ D}, {SRCERASE, S & ~D & M},
        {NOTSRCCOPY, ~S & M}, {NOTSRCERASE, ~(S | D) & M}, {MERGECOPY, S & P}, {MERGEPAINT, (~S | D) & M},
        {PATCOPY, P}, {PATPAINT, (P | ~S | D) & M}, {PATINVERT, P ^ D}, {DSTINVERT, ~D & M},
        {BLACKNESS, 0}, {WHITENESS, M}, {0x00E20746 /* DSPDxax */, ((P ^ D) & S) ^ D},
    };
    TDib Src(4, 4, S);
    for (const TCase& T : Cases) {
        TDib Dst(4, 4, D);
        HBRUSH B = CreateSolidBrush(RGB(0x0F, 0xF0, 0x0F));
        SelectObject(Dst.DC, B);
        EXPECT_TRUE(BitBlt(Dst.DC, 1, 1, 2, 2, Src.DC, 0, 0, T.Rop));
        EXPECT_EQ(Dst.At(1, 1), T.Want) << std::hex << T.Rop;
        EXPECT_EQ(Dst.At(0, 0), D);
        EXPECT_EQ(Dst.At(3, 3), D);
        SelectObject(Dst.DC, GetStockObject(WHITE_BRUSH));
        DeleteObject(B);
    }
}

TEST(GdiRop, PatInvertAndInvertRectTwiceRestore) {
    TCanvasFixture C(30, 30, 0xFF808040);
    const std::vector<uint32_t> Before = C.Surface.Pixels;
    SelectObject(C.DC, CreateHatchBrush(HS_CROSS, RGB(255, 0, 0)));
    PatBlt(C.DC, 3, 3, 20, 20, PATINVERT);
    EXPECT_NE(C.Surface.Pixels, Before);
    PatBlt(C.DC, 3, 3, 20, 20, PATINVERT);
    EXPECT_EQ(C.Surface.Pixels, Before);
    DeleteObject(SelectObject(C.DC, GetStockObject(WHITE_BRUSH)));
    RECT R(5, 5, 25, 25);
    InvertRect(C.DC, &R);
    EXPECT_EQ(C.At(5, 5), 0x7F7FBFu);
    EXPECT_EQ(C.At(25, 25), 0x808040u);
    InvertRect(C.DC, &R);
    EXPECT_EQ(C.Surface.Pixels, Before);
}

TEST(GdiRop, FocusRectangleIsADottedFrameThatUndoesItself) {
    TCanvasFixture C(20, 20);
    RECT R(2, 2, 12, 10);
    DrawFocusRect(C.DC, &R);
    // Every other pixel of the one-pixel frame is inverted; the inside is untouched.
    EXPECT_EQ(C.Picture(2, 2, 12, 4), "#.#.#.#.#.\n.........#\n");
    EXPECT_EQ(C.At(5, 5), 0xFFFFFFu);
    EXPECT_EQ(C.Count(0), 16);
    DrawFocusRect(C.DC, &R);
    EXPECT_EQ(C.Count(0), 0);
}
