// Bitmaps in every depth, DIB rows, block transfers with stretching, transparency and alpha.
#include <cstring>
#include "tests/host/win/GdiTestUtil.h"

using GdiTest::TCanvasFixture;

namespace {

struct TInfo {
    BITMAPINFOHEADER Header;
    RGBQUAD Colors[256];
};

TInfo MakeInfo(int W, int H, int Bits) {
    TInfo I{};   // every colour black
    I.Header.biWidth = W;
    I.Header.biHeight = H;
    I.Header.biBitCount = WORD(Bits);
    return I;
}

BITMAPINFO* Info(TInfo& I) { return reinterpret_cast<BITMAPINFO*>(&I); }

struct TMemDC {
    HDC DC;
    HGDIOBJ Old;
    explicit TMemDC(HBITMAP B) : DC(CreateCompatibleDC(nullptr)), Old(SelectObject(DC, B)) {}
    ~TMemDC() {
        SelectObject(DC, Old);
        DeleteDC(DC);
    }
};

}  // namespace

TEST(GdiBitmaps, DibSectionsOfEveryDepthKeepTheirColours) {
    struct TCase { int Bits; std::vector<COLORREF> Colors; };
    const TCase Cases[] = {
        {1, {RGB(0, 0, 0), RGB(255, 255, 255)}},
        {4, {RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 0, 255), RGB(255, 255, 255)}},
        {8, {RGB(0, 0, 0), RGB(255, 0, 0), RGB(51, 102, 153), RGB(255, 255, 255)}},
        {16, {RGB(0, 0, 0), RGB(255, 0, 0), RGB(132, 66, 255), RGB(255, 255, 255)}},   // 5-bit values widen exactly
        {24, {RGB(1, 2, 3), RGB(250, 128, 7), RGB(0, 0, 0), RGB(255, 255, 255)}},
        {32, {RGB(1, 2, 3), RGB(250, 128, 7), RGB(0, 0, 0), RGB(255, 255, 255)}},
    };
    for (const TCase& T : Cases) {
        for (int Height : {5, -5}) {
            TInfo I = MakeInfo(9, Height, T.Bits);
            if (T.Bits == 4) {
                const COLORREF Pal[4] = {RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
                for (int K = 0; K < 4; ++K) {
                    I.Colors[K].rgbRed = GetRValue(Pal[K]); I.Colors[K].rgbGreen = GetGValue(Pal[K]); I.Colors[K].rgbBlue = GetBValue(Pal[K]);
                }
                I.Header.biClrUsed = 4;
            } else if (T.Bits == 8) {
                I.Header.biClrUsed = 4;
                const COLORREF Pal[4] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(51, 102, 153), RGB(255, 255, 255)};
                for (int K = 0; K < 4; ++K) {
                    I.Colors[K].rgbRed = GetRValue(Pal[K]); I.Colors[K].rgbGreen = GetGValue(Pal[K]); I.Colors[K].rgbBlue = GetBValue(Pal[K]);
                }
            } else if (T.Bits == 1) {
                I.Colors[1] = {255, 255, 255, 0};
            }
            void* Bits = nullptr;
            HBITMAP B = CreateDIBSection(nullptr, Info(I), DIB_RGB_COLORS, &Bits, nullptr, 0);
            ASSERT_NE(B, nullptr) << T.Bits;
            ASSERT_NE(Bits, nullptr);
            DIBSECTION DS;
            ASSERT_EQ(GetObject(B, sizeof(DS), &DS), int(sizeof(DS)));
            EXPECT_EQ(DS.dsBm.bmBitsPixel, T.Bits);
            EXPECT_EQ(DS.dsBm.bmWidthBytes % 4, 0);
            EXPECT_EQ(DS.dsBm.bmWidthBytes, ((9 * T.Bits + 31) / 32) * 4);
            EXPECT_EQ(DS.dsBm.bmBits, Bits);
            EXPECT_EQ(DS.dsBmih.biHeight, Height);
            TMemDC M(B);
            for (size_t K = 0; K < T.Colors.size(); ++K) SetPixel(M.DC, int(K) * 2, 1, T.Colors[K]);
            for (size_t K = 0; K < T.Colors.size(); ++K)
                EXPECT_EQ(GetPixel(M.DC, int(K) * 2, 1), T.Colors[K]) << T.Bits << " bits, colour " << K;
            // The row lies where the orientation says: bottom-up rows start with the last one.
            SetPixel(M.DC, 0, 0, T.Colors.back());
            const auto* Base = static_cast<const uint8_t*>(Bits);
            const uint8_t* TopRow = Height < 0 ? Base : Base + 4 * DS.dsBm.bmWidthBytes;
            EXPECT_NE(TopRow[0], 0) << T.Bits << " bits, height " << Height;
            DeleteObject(B);
        }
    }
}

// A header of an odd size (clipboard bitmaps, pictures in files) leaves the masks or the palette
// indices after it unaligned: they are read all the same.
TEST(GdiBitmaps, TablesAfterAHeaderOfOddSizeAreRead) {
    constexpr DWORD OddSize = sizeof(BITMAPINFOHEADER) + 1;
    alignas(8) uint8_t Buffer[OddSize + 3 * sizeof(DWORD)] = {};
    auto Header = [&](int Bits, DWORD Compression) {
        BITMAPINFOHEADER H;
        H.biSize = OddSize;
        H.biWidth = 2;
        H.biHeight = -1;
        H.biBitCount = WORD(Bits);
        H.biCompression = Compression;
        H.biClrUsed = Bits <= 8 ? 2 : 0;
        std::memcpy(Buffer, &H, sizeof H);
    };
    auto Pixels = [](HBITMAP B) {
        TMemDC M(B);
        return std::vector<COLORREF>{GetPixel(M.DC, 0, 0), GetPixel(M.DC, 1, 0)};
    };

    // 5-6-5 masks: without them a 16-bit DIB would be read as 5-5-5.
    Header(16, BI_BITFIELDS);
    const DWORD Masks[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(Buffer + OddSize, Masks, sizeof Masks);
    void* Bits = nullptr;
    HBITMAP B = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(Buffer), DIB_RGB_COLORS, &Bits, nullptr, 0);
    ASSERT_NE(B, nullptr);
    const WORD Row[2] = {0x07E0, 0xF800};
    std::memcpy(Bits, Row, sizeof Row);
    EXPECT_EQ(Pixels(B), (std::vector<COLORREF>{RGB(0, 255, 0), RGB(255, 0, 0)}));
    DeleteObject(B);

    // Indices into the palette of the DC: entry 0 is red, entry 5 does not exist.
    Header(8, BI_RGB);
    const WORD Indices[2] = {0, 5};
    std::memcpy(Buffer + OddSize, Indices, sizeof Indices);
    LOGPALETTE Log;
    Log.palNumEntries = 1;
    Log.palPalEntry[0] = {255, 0, 0, 0};
    HPALETTE Palette = CreatePalette(&Log);
    HDC DC = CreateCompatibleDC(nullptr);
    HPALETTE Old = SelectPalette(DC, Palette, FALSE);
    B = CreateDIBSection(DC, reinterpret_cast<BITMAPINFO*>(Buffer), DIB_PAL_COLORS, &Bits, nullptr, 0);
    ASSERT_NE(B, nullptr);
    static_cast<uint8_t*>(Bits)[1] = 1;
    EXPECT_EQ(Pixels(B), (std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 0, 0)}));
    DeleteObject(B);
    SelectPalette(DC, Old, FALSE);
    DeleteDC(DC);
    DeleteObject(Palette);
}

TEST(GdiBitmaps, GetAndSetDIBitsConvertBetweenDepths) {
    TInfo I = MakeInfo(4, 2, 32);
    void* Bits = nullptr;
    HBITMAP B = CreateDIBSection(nullptr, Info(I), DIB_RGB_COLORS, &Bits, nullptr, 0);
    auto* P = static_cast<uint32_t*>(Bits);   // bottom-up: P[0..3] is the lower row
    const uint32_t Lower[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
    const uint32_t Upper[4] = {0, 0x00808080, 0x00FF00FF, 0x0000FFFF};
    for (int X = 0; X < 4; ++X) { P[X] = Lower[X]; P[4 + X] = Upper[X]; }
    TInfo Q = MakeInfo(0, 0, 0);
    HDC Screen = CreateDC(u"DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_TRUE(GetDIBits(Screen, B, 0, 0, nullptr, Info(Q), DIB_RGB_COLORS));
    EXPECT_EQ(Q.Header.biWidth, 4);
    EXPECT_EQ(Q.Header.biHeight, 2);
    EXPECT_EQ(Q.Header.biBitCount, 32);
    // To 24 bits, top-down.
    TInfo T24 = MakeInfo(4, -2, 24);
    uint8_t Out24[2 * 12] = {};
    EXPECT_EQ(GetDIBits(Screen, B, 0, 2, Out24, Info(T24), DIB_RGB_COLORS), 2);
    EXPECT_EQ(Out24[2], 0x00);   // upper row first: black
    EXPECT_EQ(Out24[3 * 1 + 0], 0x80);
    EXPECT_EQ(Out24[12 + 2], 0xFF);   // lower row: red (B G R order)
    EXPECT_EQ(Out24[12 + 0], 0x00);
    // To 8 bits: the standard palette has these colours.
    TInfo T8 = MakeInfo(4, 2, 8);
    uint8_t Out8[2 * 4] = {};
    EXPECT_EQ(GetDIBits(Screen, B, 0, 2, Out8, Info(T8), DIB_RGB_COLORS), 2);
    const RGBQUAD Red = T8.Colors[Out8[0]];
    EXPECT_EQ(Red.rgbRed, 255);
    EXPECT_EQ(Red.rgbGreen, 0);
    // And back from 24 bits into a 16-bit bitmap.
    TInfo I16 = MakeInfo(4, 2, 16);
    HBITMAP B16 = CreateDIBSection(nullptr, Info(I16), DIB_RGB_COLORS, &Bits, nullptr, 0);
    EXPECT_EQ(SetDIBits(Screen, B16, 0, 2, Out24, Info(T24), DIB_RGB_COLORS), 2);
    TMemDC M(B16);
    EXPECT_EQ(GetPixel(M.DC, 0, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(M.DC, 3, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(M.DC, 2, 0), RGB(255, 0, 255));
    DeleteDC(Screen);
    DeleteObject(B);
    DeleteObject(B16);
}

TEST(GdiBitmaps, MonochromeBlitsUseTextAndBackgroundColours) {
    const uint8_t Rows[2 * 2] = {0xA0, 0x00, 0x50, 0x00};   // 1010.... / 0101....
    HBITMAP Mono = CreateBitmap(4, 2, 1, 1, Rows);
    BITMAP Bm;
    GetObject(Mono, sizeof(Bm), &Bm);
    EXPECT_EQ(Bm.bmBitsPixel, 1);
    EXPECT_EQ(Bm.bmWidthBytes, 2);
    TMemDC Src(Mono);
    TCanvasFixture C(8, 4);
    SetTextColor(C.DC, RGB(255, 0, 0));   // 0 bits
    SetBkColor(C.DC, RGB(0, 0, 255));     // 1 bits
    BitBlt(C.DC, 0, 0, 4, 2, Src.DC, 0, 0, SRCCOPY);
    EXPECT_EQ(C.At(0, 0), 0x0000FFu);
    EXPECT_EQ(C.At(1, 0), 0xFF0000u);
    EXPECT_EQ(C.At(0, 1), 0xFF0000u);
    // Colour to monochrome: the source's background colour becomes 1 (white).
    HDC MonoDC = CreateCompatibleDC(nullptr);
    HBITMAP Mask = CreateCompatibleBitmap(MonoDC, 8, 4);   // a fresh memory DC makes monochrome bitmaps
    GetObject(Mask, sizeof(Bm), &Bm);
    EXPECT_EQ(Bm.bmBitsPixel, 1);
    SelectObject(MonoDC, Mask);
    SetBkColor(C.DC, RGB(0, 0, 255));
    BitBlt(MonoDC, 0, 0, 8, 4, C.DC, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(MonoDC, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(MonoDC, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(MonoDC, 6, 3), RGB(0, 0, 0));   // white is not the key colour
    DeleteDC(MonoDC);
    DeleteObject(Mask);
    DeleteObject(Mono);
}

TEST(GdiBitmaps, StretchBltScalesAndMirrors) {
    TInfo I = MakeInfo(2, -2, 32);
    void* Bits = nullptr;
    HBITMAP B = CreateDIBSection(nullptr, Info(I), DIB_RGB_COLORS, &Bits, nullptr, 0);
    auto* P = static_cast<uint32_t*>(Bits);
    P[0] = 0xFF0000; P[1] = 0x00FF00; P[2] = 0x0000FF; P[3] = 0xFFFF00;
    TMemDC Src(B);
    TCanvasFixture C(10, 10);
    SetStretchBltMode(C.DC, COLORONCOLOR);
    StretchBlt(C.DC, 0, 0, 8, 8, Src.DC, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(C.At(0, 0), 0xFF0000u);
    EXPECT_EQ(C.At(3, 3), 0xFF0000u);
    EXPECT_EQ(C.At(4, 0), 0x00FF00u);
    EXPECT_EQ(C.At(7, 7), 0xFFFF00u);
    EXPECT_EQ(C.At(8, 8), 0xFFFFFFu);
    TCanvasFixture M(10, 10);
    StretchBlt(M.DC, 1, 0, -2, 2, Src.DC, 0, 0, 2, 2, SRCCOPY);   // mirrored: pixels 1 and 0
    EXPECT_EQ(M.At(0, 0), 0x00FF00u);
    EXPECT_EQ(M.At(1, 0), 0xFF0000u);
    EXPECT_EQ(M.At(0, 1), 0xFFFF00u);
    EXPECT_EQ(M.At(2, 0), 0xFFFFFFu);
    // Halftone shrinking averages.
    TCanvasFixture H(4, 4);
    SetStretchBltMode(H.DC, HALFTONE);
    StretchBlt(H.DC, 0, 0, 1, 1, Src.DC, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(H.At(0, 0), 0x808040u);
    DeleteObject(B);
}

TEST(GdiBitmaps, BitBltWithinOneSurfaceScrolls) {
    TCanvasFixture C(10, 10);
    for (int Y = 0; Y < 10; ++Y) SetPixel(C.DC, 0, Y, RGB(Y * 20, 0, 0));
    BitBlt(C.DC, 0, 0, 10, 9, C.DC, 0, 1, SRCCOPY);
    for (int Y = 0; Y < 9; ++Y) EXPECT_EQ(GetPixel(C.DC, 0, Y), RGB((Y + 1) * 20, 0, 0));
}

TEST(GdiBitmaps, TransparentBltSkipsTheKeyColour) {
    TInfo I = MakeInfo(2, -1, 24);
    void* Bits = nullptr;
    HBITMAP B = CreateDIBSection(nullptr, Info(I), DIB_RGB_COLORS, &Bits, nullptr, 0);
    TMemDC Src(B);
    SetPixel(Src.DC, 0, 0, RGB(255, 0, 255));
    SetPixel(Src.DC, 1, 0, RGB(0, 128, 0));
    TCanvasFixture C(8, 4, 0xFF112233);
    EXPECT_TRUE(TransparentBlt(C.DC, 0, 0, 4, 2, Src.DC, 0, 0, 2, 1, RGB(255, 0, 255)));
    EXPECT_EQ(C.At(0, 0), 0x112233u);
    EXPECT_EQ(C.At(1, 1), 0x112233u);
    EXPECT_EQ(C.At(2, 0), 0x008000u);
    EXPECT_EQ(C.At(3, 1), 0x008000u);
    EXPECT_EQ(C.At(4, 0), 0x112233u);
    EXPECT_FALSE(TransparentBlt(C.DC, 0, 0, 4, 2, Src.DC, 0, 0, 3, 1, 0));   // source rectangle too big
    DeleteObject(B);
}

TEST(GdiBitmaps, AlphaBlendFollowsTheBlendFunction) {
    TInfo I = MakeInfo(2, -1, 32);
    void* Bits = nullptr;
    HBITMAP B = CreateDIBSection(nullptr, Info(I), DIB_RGB_COLORS, &Bits, nullptr, 0);
    auto* P = static_cast<uint32_t*>(Bits);
    P[0] = 0x80800000;   // premultiplied red at half opacity
    P[1] = 0x00000000;   // fully transparent
    TMemDC Src(B);
    TCanvasFixture C(4, 2);
    BLENDFUNCTION F;
    F.AlphaFormat = AC_SRC_ALPHA;
    EXPECT_TRUE(AlphaBlend(C.DC, 0, 0, 2, 1, Src.DC, 0, 0, 2, 1, F));
    EXPECT_EQ(C.At(0, 0), 0xFF7F7Fu);   // 0x80 + 0xFF * 0x7F / 0xFF, and 0xFF * 0x7F / 0xFF
    EXPECT_EQ(C.At(1, 0), 0xFFFFFFu);
    // Constant alpha only: half the source over the destination.
    TCanvasFixture K(4, 2, 0xFF000000);
    P[0] = 0x00FFFFFF;
    BLENDFUNCTION Half;
    Half.SourceConstantAlpha = 128;
    AlphaBlend(K.DC, 0, 0, 1, 1, Src.DC, 0, 0, 1, 1, Half);
    EXPECT_EQ(K.At(0, 0), 0x808080u);
    // Both: the constant scales the premultiplied pixel first.
    TCanvasFixture Both(4, 2);
    P[0] = 0xFF0000FF;
    BLENDFUNCTION Mix;
    Mix.AlphaFormat = AC_SRC_ALPHA;
    Mix.SourceConstantAlpha = 51;   // 20 %
    AlphaBlend(Both.DC, 0, 0, 1, 1, Src.DC, 0, 0, 1, 1, Mix);
    EXPECT_EQ(Both.At(0, 0), 0xCCCCFFu);
    // A 32-bit destination bitmap gets the blended alpha.
    TInfo D = MakeInfo(1, 1, 32);
    void* DB = nullptr;
    HBITMAP Dst = CreateDIBSection(nullptr, Info(D), DIB_RGB_COLORS, &DB, nullptr, 0);
    TMemDC DM(Dst);
    P[0] = 0x80800000;
    AlphaBlend(DM.DC, 0, 0, 1, 1, Src.DC, 0, 0, 1, 1, F);
    EXPECT_EQ(*static_cast<uint32_t*>(DB), 0x80800000u);
    EXPECT_FALSE(AlphaBlend(C.DC, 0, 0, 2, 1, Src.DC, 1, 0, 2, 1, F));   // outside the source
    DeleteObject(B);
    DeleteObject(Dst);
}

TEST(GdiBitmaps, MaskBltChoosesTheOperationByMaskBit) {
    const uint8_t MaskRows[2] = {0xC0, 0x00};   // 11000000
    HBITMAP Mask = CreateBitmap(4, 1, 1, 1, MaskRows);
    TInfo I = MakeInfo(4, -1, 32);
    void* Bits = nullptr;
    HBITMAP B = CreateDIBSection(nullptr, Info(I), DIB_RGB_COLORS, &Bits, nullptr, 0);
    for (int X = 0; X < 4; ++X) static_cast<uint32_t*>(Bits)[X] = 0x00FF00;
    TMemDC Src(B);
    TCanvasFixture C(4, 1, 0xFF0000FF);
    // Foreground (mask 1): copy the source; background (mask 0): keep the destination.
    EXPECT_TRUE(MaskBlt(C.DC, 0, 0, 4, 1, Src.DC, 0, 0, Mask, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029)));
    EXPECT_EQ(C.At(0, 0), 0x00FF00u);
    EXPECT_EQ(C.At(1, 0), 0x00FF00u);
    EXPECT_EQ(C.At(2, 0), 0x0000FFu);
    DeleteObject(Mask);
    DeleteObject(B);
}

TEST(GdiBitmaps, GradientsRunBetweenTheirCorners) {
    TCanvasFixture C(10, 4);
    TRIVERTEX V[2];
    V[0].x = 0; V[0].y = 0; V[0].Red = 0; V[0].Green = 0; V[0].Blue = 0;
    V[1].x = 10; V[1].y = 4; V[1].Red = 0xFF00; V[1].Green = 0xFF00; V[1].Blue = 0xFF00;
    GRADIENT_RECT R{0, 1};
    EXPECT_TRUE(GradientFill(C.DC, V, 2, &R, 1, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(C.At(0, 0), 0u);
    EXPECT_EQ(C.At(5, 3), 0x7F7F7Fu);
    for (int X = 1; X < 10; ++X) EXPECT_GT(C.At(X, 0), C.At(X - 1, 0));
    TCanvasFixture T(20, 20);
    TRIVERTEX TV[3];
    TV[0].x = 0; TV[0].y = 0; TV[0].Red = 0xFF00;
    TV[1].x = 20; TV[1].y = 0; TV[1].Green = 0xFF00;
    TV[2].x = 0; TV[2].y = 20; TV[2].Blue = 0xFF00;
    GRADIENT_TRIANGLE Tri{0, 1, 2};
    EXPECT_TRUE(GradientFill(T.DC, TV, 3, &Tri, 1, GRADIENT_FILL_TRIANGLE));
    EXPECT_EQ(T.At(0, 0), 0xFF0000u);
    EXPECT_EQ(T.At(19, 19), 0xFFFFFFu);   // outside the triangle
    EXPECT_GT((T.At(15, 1) >> 8) & 0xFF, 0xB0u);
}

TEST(GdiBitmaps, PatternBrushesTileFromTheBrushOrigin) {
    const uint8_t Rows[4] = {0x80, 0, 0x40, 0};   // 2x2: 10 / 01
    HBITMAP Pat = CreateBitmap(2, 2, 1, 1, Rows);
    HBRUSH Brush = CreatePatternBrush(Pat);
    DeleteObject(Pat);   // the brush keeps its own copy
    TCanvasFixture C(6, 2);
    RECT R(0, 0, 6, 2);
    FillRect(C.DC, &R, Brush);   // 0 bits in the text colour (black), 1 bits in the background (white)
    EXPECT_EQ(C.Picture(0, 0, 6, 2), ".#.#.#\n#.#.#.\n");
    SetBrushOrgEx(C.DC, 1, 0, nullptr);
    FillRect(C.DC, &R, Brush);
    EXPECT_EQ(C.Picture(0, 0, 6, 2), "#.#.#.\n.#.#.#\n");
    LOGBRUSH L;
    EXPECT_EQ(GetObject(Brush, sizeof(L), &L), int(sizeof(L)));
    EXPECT_EQ(L.lbStyle, BS_PATTERN);
    DeleteObject(Brush);
    HBRUSH Hatch = CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 0));
    TCanvasFixture H(8, 8, 0xFF00FF00);
    SetBkMode(H.DC, TRANSPARENT);
    RECT All(0, 0, 8, 8);
    FillRect(H.DC, &All, Hatch);
    EXPECT_EQ(H.Count(0), 8);          // one line of the hatch
    EXPECT_EQ(H.Count(0x00FF00), 56);  // the rest shows through
    DeleteObject(Hatch);
}
