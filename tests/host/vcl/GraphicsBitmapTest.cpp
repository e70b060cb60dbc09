// Bitmaps: pixel formats, scan lines, BMP files of every kind, transparency and alpha.
#include <gtest/gtest.h>
#include <cstring>
#include <random>
#include "host/platform/Platform.h"
#include "host/vcl/Graphics.h"

namespace {

uint32_t Rgb(TCanvas* C, int X, int Y) {
    const COLORREF P = COLORREF(C->Pixels(X, Y));
    return (uint32_t(GetRValue(P)) << 16) | (uint32_t(GetGValue(P)) << 8) | GetBValue(P);
}

int RowBytes(const TBitmap& B, TPixelFormat F) {
    const int Bits = F == pf1bit ? 1 : F == pf4bit ? 4 : F == pf8bit ? 8 : F == pf15bit || F == pf16bit ? 16 : F == pf24bit ? 24 : 32;
    return (B.Width() * Bits + 7) / 8;
}

std::vector<uint8_t> Bytes(TMemoryStream& S) { return std::vector<uint8_t>(S.Bytes().begin(), S.Bytes().begin() + S.Size()); }

// Little helpers to write BMP files by hand.
struct TBmpWriter {
    std::vector<uint8_t> B;
    void U8(int V) { B.push_back(uint8_t(V)); }
    void U16(int V) { U8(V & 0xFF); U8((V >> 8) & 0xFF); }
    void U32(uint32_t V) { U16(int(V & 0xFFFF)); U16(int(V >> 16)); }
    void FileHeader(uint32_t OffBits) {
        U8('B'); U8('M'); U32(0); U32(0); U32(OffBits);
    }
    void InfoHeader(int W, int H, int Bits, uint32_t Compression = BI_RGB, uint32_t Used = 0, uint32_t Size = 40) {
        U32(Size); U32(uint32_t(W)); U32(uint32_t(H)); U16(1); U16(Bits); U32(Compression); U32(0); U32(0); U32(0); U32(Used); U32(0);
    }
    void FixSize() { const uint32_t S = uint32_t(B.size()); std::memcpy(B.data() + 2, &S, 4); }
};

std::unique_ptr<TBitmap> Load(const std::vector<uint8_t>& Data) {
    Platform::EnsureApplication();
    TBytesStream S(Data);
    auto B = std::make_unique<TBitmap>();
    B->LoadFromStream(S);
    return B;
}

}  // namespace

TEST(GraphicsBitmap, EveryPixelFormatRoundTripsThroughBmpExactly) {
    Platform::EnsureApplication();
    std::mt19937 Rng(7);
    for (TPixelFormat F : {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
        TBitmap B;
        B.SetPixelFormat(F);
        B.SetSize(13, 7);   // odd sizes exercise the row padding
        EXPECT_EQ(B.PixelFormat(), F);
        for (int Y = 0; Y < 7; ++Y) {
            auto* Row = static_cast<uint8_t*>(B.ScanLine(Y));
            for (int I = 0; I < RowBytes(B, F); ++I) Row[I] = uint8_t(Rng());
            if (F == pf15bit)
                for (int X = 0; X < 13; ++X) Row[2 * X + 1] &= 0x7F;   // 5-5-5 has a spare top bit
        }
        TMemoryStream S;
        B.SaveToStream(S);
        const std::vector<uint8_t> File = Bytes(S);
        ASSERT_GE(File.size(), 54u);
        uint32_t FileSize, OffBits;
        std::memcpy(&FileSize, File.data() + 2, 4);
        std::memcpy(&OffBits, File.data() + 10, 4);
        EXPECT_EQ(FileSize, File.size()) << int(F);
        EXPECT_EQ(File[0], 'B');
        S.SetPosition(0);
        TBitmap C;
        C.LoadFromStream(S);
        EXPECT_EQ(C.PixelFormat(), F) << int(F);
        ASSERT_EQ(C.Width(), 13);
        ASSERT_EQ(C.Height(), 7);
        for (int Y = 0; Y < 7; ++Y)
            EXPECT_EQ(std::memcmp(B.ScanLine(Y), C.ScanLine(Y), size_t(RowBytes(B, F))), 0) << int(F) << " row " << Y;
        // And the colours agree through the canvas.
        for (int X = 0; X < 13; X += 4) EXPECT_EQ(Rgb(B.Canvas(), X, 3), Rgb(C.Canvas(), X, 3)) << int(F);
        // Saving again gives the same file.
        TMemoryStream S2;
        C.SaveToStream(S2);
        EXPECT_EQ(Bytes(S2), File) << int(F);
    }
}

TEST(GraphicsBitmap, ScanLineZeroIsTheTopRow) {
    Platform::EnsureApplication();
    TBitmap B(4, 3);
    B.SetPixelFormat(pf24bit);
    B.Canvas()->Brush()->SetColor(clWhite);
    B.Canvas()->FillRect(TRect(0, 0, 4, 3));
    B.Canvas()->SetPixels(0, 0, clRed);
    const auto* Top = static_cast<const uint8_t*>(B.ScanLine(0));
    EXPECT_EQ(Top[2], 0xFF);
    EXPECT_EQ(Top[0], 0x00);
    EXPECT_THROW(B.ScanLine(3), ERangeError);
    EXPECT_THROW(B.ScanLine(-1), ERangeError);
}

TEST(GraphicsBitmap, ResizingKeepsTheTopLeftAndFormatsConvert) {
    Platform::EnsureApplication();
    TBitmap B(10, 10);
    B.Canvas()->Brush()->SetColor(clBlue);
    B.Canvas()->FillRect(TRect(0, 0, 10, 10));
    B.SetSize(20, 5);
    EXPECT_EQ(Rgb(B.Canvas(), 9, 4), 0x0000FFu);
    B.SetPixelFormat(pf8bit);
    EXPECT_EQ(Rgb(B.Canvas(), 3, 3), 0x0000FFu);   // pure blue is in the standard palette
    B.SetPixelFormat(pf1bit);
    EXPECT_TRUE(B.Monochrome());
    EXPECT_EQ(Rgb(B.Canvas(), 3, 3), 0x000000u);
    B.SetSize(0, 0);
    EXPECT_TRUE(B.Empty());
}

TEST(GraphicsBitmap, ReadsCoreTopDownRleAndBitFieldFiles) {
    // OS/2 core header, 8 bits, colour table of RGB triples.
    {
        TBmpWriter W;
        W.FileHeader(14 + 12 + 2 * 3);
        W.U32(12); W.U16(2); W.U16(1); W.U16(1); W.U16(8);
        W.U8(0x00); W.U8(0x00); W.U8(0xFF);   // 0: red (B G R)
        W.U8(0xFF); W.U8(0x00); W.U8(0x00);   // 1: blue
        W.U8(0); W.U8(1); W.U8(0); W.U8(0);   // one row: red, blue, padding
        W.FixSize();
        auto Loaded = Load(W.B);
        TBitmap& B = *Loaded;
        EXPECT_EQ(B.PixelFormat(), pf8bit);
        EXPECT_EQ(Rgb(B.Canvas(), 0, 0), 0xFF0000u);
        EXPECT_EQ(Rgb(B.Canvas(), 1, 0), 0x0000FFu);
    }
    // Top-down 24 bits: the first row in the file is the top.
    {
        TBmpWriter W;
        W.FileHeader(54);
        W.InfoHeader(1, -2, 24);
        W.U8(0); W.U8(0); W.U8(0xFF); W.U8(0);      // top: red
        W.U8(0); W.U8(0xFF); W.U8(0); W.U8(0);      // bottom: green
        W.FixSize();
        auto Loaded = Load(W.B);
        TBitmap& B = *Loaded;
        EXPECT_EQ(Rgb(B.Canvas(), 0, 0), 0xFF0000u);
        EXPECT_EQ(Rgb(B.Canvas(), 0, 1), 0x00FF00u);
    }
    // RLE8: a run, an absolute run and end-of-line codes.
    {
        TBmpWriter W;
        W.FileHeader(14 + 40 + 3 * 4);
        W.InfoHeader(6, 2, 8, BI_RLE8, 3);
        W.U32(0x000000); W.U32(0xFF0000); W.U32(0x00FF00);   // black, red, green (as 0x00RRGGBB quads)
        W.U8(3); W.U8(1);                                     // bottom row: three reds,
        W.U8(0); W.U8(3); W.U8(2); W.U8(2); W.U8(2); W.U8(0); // three greens as an absolute run (padded),
        W.U8(0); W.U8(0);                                     // end of line
        W.U8(6); W.U8(2); W.U8(0); W.U8(1);                   // top row: six greens, end of bitmap
        W.FixSize();
        auto Loaded = Load(W.B);
        TBitmap& B = *Loaded;
        EXPECT_EQ(B.PixelFormat(), pf8bit);
        EXPECT_EQ(Rgb(B.Canvas(), 0, 1), 0xFF0000u);
        EXPECT_EQ(Rgb(B.Canvas(), 2, 1), 0xFF0000u);
        EXPECT_EQ(Rgb(B.Canvas(), 3, 1), 0x00FF00u);
        EXPECT_EQ(Rgb(B.Canvas(), 5, 1), 0x00FF00u);
        EXPECT_EQ(Rgb(B.Canvas(), 5, 0), 0x00FF00u);
    }
    // 16 bits 5-6-5 with bit fields, and a version 5 header with 32-bit masks.
    {
        TBmpWriter W;
        W.FileHeader(14 + 40 + 12);
        W.InfoHeader(2, 1, 16, BI_BITFIELDS);
        W.U32(0xF800); W.U32(0x07E0); W.U32(0x001F);
        W.U16(0xF800); W.U16(0x07E0);
        W.FixSize();
        auto Loaded = Load(W.B);
        TBitmap& B = *Loaded;
        EXPECT_EQ(B.PixelFormat(), pf16bit);
        EXPECT_EQ(Rgb(B.Canvas(), 0, 0), 0xFF0000u);
        EXPECT_EQ(Rgb(B.Canvas(), 1, 0), 0x00FF00u);
    }
    {
        TBmpWriter W;
        W.FileHeader(14 + 124);
        W.InfoHeader(1, 1, 32, BI_BITFIELDS, 0, 124);
        W.U32(0x0000FF00); W.U32(0x00FF0000); W.U32(0xFF000000); W.U32(0x000000FF);   // unusual masks: R G B A
        while (W.B.size() < 14 + 124) W.U8(0);
        W.U32(0x00FF00FFu);   // red bits 8-15 = 0x00, green bits 16-23 = 0xFF, blue bits 24-31 = 0x00
        W.FixSize();
        auto Loaded = Load(W.B);
        TBitmap& B = *Loaded;
        EXPECT_EQ(B.PixelFormat(), pf32bit);
        EXPECT_EQ(Rgb(B.Canvas(), 0, 0), 0x00FF00u);
    }
}

TEST(GraphicsBitmap, DamagedFilesRaiseAndLeaveTheBitmapAlone) {
    Platform::EnsureApplication();
    TBitmap B(3, 3);
    const std::vector<std::vector<uint8_t>> Bad = {
        {},
        {'B', 'M'},
        {'X', 'Y', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0},
    };
    for (const auto& D : Bad) {
        TBytesStream S(D);
        EXPECT_THROW(B.LoadFromStream(S), EInvalidGraphic);
    }
    TBmpWriter W;   // truncated pixels
    W.FileHeader(54);
    W.InfoHeader(100, 100, 24);
    W.U32(0);
    W.FixSize();
    TBytesStream S(W.B);
    EXPECT_THROW(B.LoadFromStream(S), EInvalidGraphic);
    TBmpWriter Huge;   // absurd size
    Huge.FileHeader(54);
    Huge.InfoHeader(1 << 20, 1 << 20, 24);
    Huge.FixSize();
    TBytesStream H(Huge.B);
    EXPECT_THROW(B.LoadFromStream(H), EInvalidGraphic);
    EXPECT_EQ(B.Width(), 3);
    // Random bytes after a valid header never crash.
    std::mt19937 Rng(11);
    for (int T = 0; T < 200; ++T) {
        TBmpWriter R;
        R.FileHeader(Rng() % 200);
        R.InfoHeader(int(Rng() % 40) - 5, int(Rng() % 40) - 20, int(Rng() % 40), Rng() % 8, Rng() % 300, (Rng() % 2) ? 40 : 12 + Rng() % 120);
        for (int I = 0; I < int(Rng() % 400); ++I) R.U8(int(Rng()));
        TBytesStream RS(R.B);
        try {
            B.LoadFromStream(RS);
        } catch (const EInvalidGraphic&) {
        }
    }
}

TEST(GraphicsBitmap, DataPropertyCarriesSizeAndFile) {
    Platform::EnsureApplication();
    TBitmap B(5, 4);
    B.Canvas()->SetPixels(1, 1, clRed);
    TMemoryStream S;
    B.WriteData(S);
    uint32_t Size = 0;
    std::memcpy(&Size, S.Memory(), 4);
    EXPECT_EQ(int64_t(Size) + 4, S.Size());
    EXPECT_EQ(S.Memory()[4], 'B');
    S.SetPosition(0);
    TBitmap C;
    C.ReadData(S);
    EXPECT_EQ(C.Width(), 5);
    EXPECT_EQ(Rgb(C.Canvas(), 1, 1), 0xFF0000u);
}

TEST(GraphicsBitmap, TransparentBitmapsLeaveTheirKeyColourOut) {
    Platform::EnsureApplication();
    TBitmap Glyph(4, 4);
    Glyph.Canvas()->Brush()->SetColor(clFuchsia);
    Glyph.Canvas()->FillRect(TRect(0, 0, 4, 4));
    Glyph.Canvas()->Brush()->SetColor(clNavy);
    Glyph.Canvas()->FillRect(TRect(1, 0, 3, 3));   // the bottom-left pixel stays fuchsia: the automatic key
    EXPECT_EQ(Glyph.TransparentColor(), clFuchsia);
    Glyph.SetTransparent(true);
    TBitmap Back(8, 8);
    Back.Canvas()->Brush()->SetColor(clYellow);
    Back.Canvas()->FillRect(TRect(0, 0, 8, 8));
    Back.Canvas()->Draw(2, 2, &Glyph);
    EXPECT_EQ(Rgb(Back.Canvas(), 2, 2), 0xFFFF00u);
    EXPECT_EQ(Rgb(Back.Canvas(), 3, 2), 0x000080u);
    Glyph.SetTransparentColor(clNavy);
    EXPECT_EQ(Glyph.TransparentMode(), tmFixed);
    Back.Canvas()->Draw(2, 2, &Glyph);
    EXPECT_EQ(Rgb(Back.Canvas(), 2, 2), 0xFF00FFu);
    EXPECT_EQ(Rgb(Back.Canvas(), 3, 2), 0x000080u);   // from the first drawing, left alone now
    // The mask marks the key colour.
    HBITMAP Mask = Glyph.MaskHandle();
    HDC M = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(M, Mask);
    EXPECT_EQ(GetPixel(M, 1, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(M, 0, 0), RGB(0, 0, 0));
    SelectObject(M, Old);
    DeleteDC(M);
}

// Shrinking drops pixels rather than averaging them, whatever mode the target was left in, and the
// target gets its own mode back.
TEST(GraphicsBitmap, ShrinkingPicksSourcePixelsAndRestoresTheTargetsMode) {
    Platform::EnsureApplication();
    TBitmap Stripes(4, 1);
    for (int X = 0; X < 4; ++X) Stripes.Canvas()->SetPixels(X, 0, X % 2 ? clWhite : clBlack);
    TBitmap Back(1, 1);
    const HDC DC = Back.Canvas()->Handle();
    SetStretchBltMode(DC, HALFTONE);
    Back.Canvas()->StretchDraw(TRect(0, 0, 1, 1), &Stripes);
    const uint32_t Shown = Rgb(Back.Canvas(), 0, 0);
    EXPECT_TRUE(Shown == 0x000000u || Shown == 0xFFFFFFu) << std::hex << Shown;
    EXPECT_EQ(GetStretchBltMode(DC), HALFTONE);
}

TEST(GraphicsBitmap, AlphaBitmapsBlendByTheirAlphaFormat) {
    Platform::EnsureApplication();
    TBitmap A;
    A.SetPixelFormat(pf32bit);
    A.SetSize(1, 1);
    *static_cast<uint32_t*>(A.ScanLine(0)) = 0x80FF0000;   // red, half opaque, straight
    A.SetAlphaFormat(afDefined);
    TBitmap Back(2, 1);
    Back.Canvas()->Brush()->SetColor(clWhite);
    Back.Canvas()->FillRect(TRect(0, 0, 2, 1));
    Back.Canvas()->Draw(0, 0, &A);
    EXPECT_EQ(Rgb(Back.Canvas(), 0, 0), 0xFF7F7Fu);
    // With opacity, a plain bitmap blends as a whole.
    TBitmap Solid(1, 1);
    Solid.Canvas()->SetPixels(0, 0, clBlack);
    Back.Canvas()->Draw(1, 0, &Solid, 128);
    EXPECT_EQ(Rgb(Back.Canvas(), 1, 0), 0x7F7F7Fu);
}

TEST(GraphicsBitmap, AssignCopiesAndHandlesAreAdopted) {
    Platform::EnsureApplication();
    TBitmap A(6, 6);
    A.SetPixelFormat(pf8bit);
    A.Canvas()->SetPixels(2, 2, clRed);
    TBitmap B;
    B.Assign(&A);
    EXPECT_EQ(B.PixelFormat(), pf8bit);
    EXPECT_EQ(Rgb(B.Canvas(), 2, 2), 0xFF0000u);
    A.Canvas()->SetPixels(2, 2, clBlue);
    EXPECT_EQ(Rgb(B.Canvas(), 2, 2), 0xFF0000u);   // a copy, not a share
    HBITMAP Raw = CreateBitmap(3, 2, 1, 32, nullptr);
    TBitmap C;
    C.SetHandle(Raw);
    EXPECT_EQ(C.Width(), 3);
    EXPECT_EQ(C.HandleType(), bmDDB);
    EXPECT_NE(C.ScanLine(1), nullptr);
    HBITMAP Given = C.ReleaseHandle();
    EXPECT_TRUE(C.Empty());
    EXPECT_TRUE(DeleteObject(Given));
    EXPECT_THROW(C.LoadFromResourceName(nullptr, u"NO_SUCH_BITMAP_RESOURCE"), EResNotFound);
}
