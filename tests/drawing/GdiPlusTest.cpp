// The GDI+ wrapper over the host's flat API: anti-aliased shapes, gradients, images and text on
// bitmaps (pixel checks with a tolerance), statuses, and the GDI+ and markup pictures.
#include <gtest/gtest.h>
#include <cstdlib>
#include "drawing/GDIPicture.h"
#include "drawing/KivGDIP.h"
#include "drawing/PictureContainer.h"
#include "drawing/PictureDecoder.h"
#include "tests/support/HostTest.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Gdiplus;

bool Near(TColor A, TColor B, int Tolerance = 40) {
    for (int Shift = 0; Shift < 24; Shift += 8)
        if (std::abs(int((A >> Shift) & 0xFF) - int((B >> Shift) & 0xFF)) > Tolerance) return false;
    return true;
}

// A 2-frame GIF of 1 x 1 pixels: frame 1 red, frame 2 the second colour (blue); 10 and 20
// hundredths of a second.
std::vector<uint8_t> TwoFrameGif() {
    std::vector<uint8_t> G = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF};
    const uint8_t Frame1[] = {0x21, 0xF9, 4, 0, 10, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0};
    const uint8_t Frame2[] = {0x21, 0xF9, 4, 0, 20, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 1, 0};
    G.insert(G.end(), std::begin(Frame1), std::end(Frame1));
    G.insert(G.end(), std::begin(Frame2), std::end(Frame2));
    G.push_back(0x3B);
    return G;
}

class GdiPlus : public TestSupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        FBitmap = std::make_unique<TBitmap>(100, 100);
        FBitmap->SetPixelFormat(pf32bit);
        C()->Brush()->SetColor(clWhite);
        C()->FillRect(TRect(0, 0, 100, 100));
    }
    TCanvas* C() { return FBitmap->Canvas(); }
    std::unique_ptr<TBitmap> FBitmap;
};

TEST_F(GdiPlus, AntiAliasedEllipseAndRectangles) {
    {
        TGPGraphics G(C()->Handle());
        ASSERT_EQ(G.lastResult, Ok);
        G.SetSmoothingMode(SmoothingModeAntiAlias);
        EXPECT_EQ(G.GetSmoothingMode(), SmoothingModeAntiAlias);
        TGPSolidBrush Red(GPMakeRGB(255, 0, 0));
        EXPECT_EQ(G.FillEllipse(&Red, 10.0f, 10.0f, 40.0f, 40.0f), Ok);
        TGPPen Blue(GPMakeRGB(0, 0, 255), 3);
        EXPECT_EQ(G.DrawRectangle(&Blue, 60.0f, 60.0f, 30.0f, 30.0f), Ok);
    }
    EXPECT_TRUE(Near(C()->Pixels(30, 30), clRed, 2));
    EXPECT_TRUE(Near(C()->Pixels(12, 12), clWhite, 2));
    // The rim is blended: neither the fill nor the background.
    int Blended = 0;
    for (int Y = 8; Y < 52; ++Y)
        for (int X = 8; X < 52; ++X) {
            const TColor P = C()->Pixels(X, Y);
            Blended += !Near(P, clRed, 20) && !Near(P, clWhite, 20);
        }
    EXPECT_GT(Blended, 20);
    EXPECT_TRUE(Near(C()->Pixels(75, 60), clBlue, 10));
    EXPECT_TRUE(Near(C()->Pixels(75, 75), clWhite, 2));
}

TEST_F(GdiPlus, GradientsAndPaths) {
    {
        TGPGraphics G(C()->Handle());
        TGPLinearGradientBrush Grad(TGPRectF{0, 0, 100, 20}, GPMakeRGB(0, 0, 0), GPMakeRGB(255, 255, 255),
                                    LinearGradientModeHorizontal);
        EXPECT_EQ(G.FillRectangle(&Grad, 0, 0, 100, 20), Ok);
        EXPECT_EQ(Grad.SetInterpolationColors(nullptr, nullptr, 0), InvalidParameter);
        TGPGraphicsPath Path;
        Path.AddEllipse(20.0f, 40.0f, 60.0f, 40.0f);
        EXPECT_GT(Path.GetPointCount(), 4);
        TGPPathGradientBrush Radial(&Path);
        Radial.SetCenterColor(GPMakeRGB(0, 255, 0));
        ARGB Edge = GPMakeRGB(0, 0, 255);
        int Count = 1;
        EXPECT_EQ(Radial.SetSurroundColors(&Edge, Count), Ok);
        ARGB Out[1];
        int Small = 0;
        EXPECT_EQ(Radial.GetSurroundColors(Out, Small), InsufficientBuffer);
        EXPECT_EQ(G.FillPath(&Radial, &Path), Ok);
    }
    EXPECT_TRUE(Near(C()->Pixels(1, 10), clBlack, 10));
    EXPECT_TRUE(Near(C()->Pixels(98, 10), clWhite, 10));
    EXPECT_TRUE(Near(C()->Pixels(50, 10), 0x808080, 15));
    EXPECT_TRUE(Near(C()->Pixels(50, 60), clLime, 40));   // the centre colour
    EXPECT_TRUE(Near(C()->Pixels(50, 90), clWhite, 2));   // outside the path
}

TEST_F(GdiPlus, ImagesWithAlpha) {
    TGPBitmap Source(4, 4);
    ASSERT_EQ(Source.lastResult, Ok);
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 4; ++X) Source.SetPixel(X, Y, X < 2 ? GPMakeARGB(255, 0, 0, 255) : GPMakeARGB(128, 255, 0, 0));
    ARGB P = 0;
    EXPECT_EQ(Source.GetPixel(3, 0, P), Ok);
    EXPECT_EQ(P, GPMakeARGB(128, 255, 0, 0));
    EXPECT_EQ(Source.GetPixel(9, 0, P), InvalidParameter);
    // A PNG made by GDI+ reads back as a PNG of the same size.
    std::unique_ptr<IStream> Png(SHCreateMemStream(nullptr, 0));
    ASSERT_EQ(Source.Save(Png.get(), ImageFormatPNG), Ok);
    Png->Seek(0, 0, nullptr);
    TGPImage Loaded(Png.get());
    ASSERT_EQ(Loaded.lastResult, Ok);
    EXPECT_EQ(Loaded.GetFormat(), ifPNG);
    EXPECT_EQ(Loaded.Width(), 4u);
    EXPECT_TRUE(Loaded.HasAlphaChannel());
    {
        TGPGraphics G(C()->Handle());
        EXPECT_EQ(G.DrawImage(&Loaded, 0.0f, 0.0f, 40.0f, 40.0f), Ok);
    }
    EXPECT_TRUE(Near(C()->Pixels(5, 20), clBlue, 10));
    EXPECT_TRUE(Near(C()->Pixels(35, 20), 0x7F7FFF, 20));   // half red over white
    // A colour key makes the blue part transparent.
    TGPImageAttributes Attributes;
    Attributes.SetColorKey(GPMakeRGB(0, 0, 250), GPMakeRGB(0, 0, 255));
    C()->FillRect(TRect(0, 0, 100, 100));
    {
        TGPGraphics G(C()->Handle());
        G.DrawImage(&Loaded, TGPRectF{0, 0, 40, 40}, 0, 0, 4, 4, UnitPixel, &Attributes);
    }
    EXPECT_TRUE(Near(C()->Pixels(5, 20), clWhite, 2));
    // A missing file reports its status and makes an object without handle.
    TGPImage Missing(u"/nonexistent/file.png");
    EXPECT_EQ(Missing.lastResult, FileNotFound);
    EXPECT_EQ(Missing.nativeImage, nullptr);
    EXPECT_EQ(Missing.Width(), 0u);
}

TEST_F(GdiPlus, TextAndFonts) {
    TFont Font;
    Font.SetName(u"Tahoma");
    Font.SetSize(12);
    Font.SetColor(clBlack);
    TGPGraphics G(C()->Handle());
    TRect R(5, 5, 95, 40);
    EXPECT_GT(G.DrawText(u"Www", -1, R, &Font, 0, clNone), 0);
    EXPECT_EQ(R, TRect(5, 5, 95, 40));   // no measuring: the rectangle stays
    bool Dark = false;
    for (int Y = 5; Y < 30 && !Dark; ++Y)
        for (int X = 5; X < 40 && !Dark; ++X) Dark = Near(C()->Pixels(X, Y), clBlack, 80);
    EXPECT_TRUE(Dark);
    TRect M(0, 0, 100, 50);
    G.DrawText(u"ab ", 3, M, &Font, 1024, clNone);
    TRect N(0, 0, 100, 50);
    G.DrawText(u"abi", 3, N, &Font, 1024, clNone);
    EXPECT_EQ(M, N);   // a trailing blank measures as "i"
    EXPECT_GT(G.TextWidth(u"WWWW", &Font), G.TextWidth(u"ii", &Font));
    EXPECT_GT(G.TextHeight(u"x", &Font), 0);
    // A face that is not installed gives an "Arial" font; strike-out is not carried.
    TFont Odd;
    Odd.SetName(u"No Such Face 123");
    Odd.SetStyle(TFontStyles{fsBold, fsStrikeOut});
    std::unique_ptr<TGPFont> F(G.MakeFont(&Odd));
    EXPECT_EQ(F->lastResult, Ok);
    TGPFontFamily Missing(u"No Such Face 123");
    EXPECT_EQ(Missing.lastResult, FontFamilyNotFound);
    EXPECT_EQ(TGPFontFamily::GenericSansSerif(), TGPFontFamily::GenericSansSerif());
}

TEST_F(GdiPlus, StatusesAndMatrices) {
    TGPMatrix M;
    EXPECT_TRUE(M.IsIdentity());
    M.Translate(10, 20);
    M.Scale(2, 2);
    TGPPointF P{1, 1};
    M.TransformPoints(&P);
    EXPECT_FLOAT_EQ(P.X, 12);
    EXPECT_FLOAT_EQ(P.Y, 22);
    EXPECT_FLOAT_EQ(M.OffsetX(), 10);
    TGPMatrix Singular(0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(Singular.IsInvertible());
    EXPECT_EQ(Singular.Invert(), InvalidParameter);
    EXPECT_EQ(Singular.GetLastStatus(), InvalidParameter);   // once
    EXPECT_EQ(Singular.GetLastStatus(), Ok);
    std::unique_ptr<TGPMatrix> Copy(M.Clone());
    ASSERT_NE(Copy, nullptr);
    EXPECT_FLOAT_EQ(Copy->OffsetY(), 20);
    TGPPen Pen(GPMakeRGB(1, 2, 3), 2);
    std::unique_ptr<TGPBrush> B(Pen.GetBrush());
    ASSERT_NE(B, nullptr);
    EXPECT_NE(dynamic_cast<TGPSolidBrush*>(B.get()), nullptr);
    TGPStringFormat Format;
    Format.SetAlignment(StringAlignmentCenter);
    TGPStringFormat Clone(&Format);
    EXPECT_EQ(Clone.GetAlignment(), StringAlignmentCenter);
    EXPECT_EQ(ColorToGPColor(clRed), 0xFFFF0000u);
    EXPECT_EQ(ColorToGPColor(clBtnFace) >> 24, 0xFFu);
    EXPECT_EQ(GPRedOf(GPMakeARGB(1, 2, 3, 4)), 2);
}

TEST_F(GdiPlus, GdipPictureLoadsAndDraws) {
    TGPBitmap Source(10, 10);
    for (int Y = 0; Y < 10; ++Y)
        for (int X = 0; X < 10; ++X) Source.SetPixel(X, Y, GPMakeRGB(0, 128, 0));
    TestSupport::TTempFolder Folder;
    const String Path = Utf8ToString((Folder / "green.png").string());
    ASSERT_EQ(Source.Save(Path, ImageFormatPNG), Ok);
    TGDIPPicture Picture;
    int Cleared = 0, ChangedCount = 0;
    Picture.OnClear = [&](TObject*) { ++Cleared; };
    Picture.OnChange = [&](TObject*) { ++ChangedCount; };
    Picture.LoadFromURL(u"FILE://" + Path);
    EXPECT_FALSE(Picture.Empty());
    EXPECT_EQ(Picture.Width(), 10);
    EXPECT_EQ(Picture.Height(), 10);
    EXPECT_EQ(Cleared, 1);
    C()->StretchDraw(TRect(0, 0, 50, 50), &Picture);
    EXPECT_TRUE(Near(C()->Pixels(25, 25), clGreen, 10));
    TGDIPPicture Copy;
    Copy.Assign(&Picture);
    EXPECT_EQ(Copy.Width(), 10);
    Picture.Assign(nullptr);
    EXPECT_TRUE(Picture.Empty());
    EXPECT_EQ(Cleared, 2);
    EXPECT_GE(ChangedCount, 2);
    Picture.LoadFromFile(u"/nonexistent.png");
    EXPECT_TRUE(Picture.Empty());
    Picture.LoadFromURL(u"http://example.com/a.png");
    EXPECT_TRUE(Picture.Empty());
}

TEST_F(GdiPlus, AnimatedGifFrames) {
    const std::vector<uint8_t> Gif = TwoFrameGif();
    THTMLPicture P;
    TMemoryStream S;
    S.Write(Gif.data(), int64_t(Gif.size()));
    S.SetPosition(0);
    P.LoadFromStream(S);
    ASSERT_FALSE(P.Empty());
    EXPECT_TRUE(P.IsGIF());
    EXPECT_EQ(P.FrameCount(), 2);
    EXPECT_EQ(P.GetFrameTime(1), 10);
    EXPECT_EQ(P.GetFrameTime(2), 20);
    EXPECT_EQ(P.GetFrameTime(3), -1);
    EXPECT_EQ(P.MaxWidth(), 1);
    C()->Draw(0, 0, &P);
    EXPECT_TRUE(Near(C()->Pixels(0, 0), clRed, 10));
    int Frames = 0;
    P.OnFrameChange = [&](TObject*) { ++Frames; };
    P.FrameNext();
    EXPECT_EQ(P.Frame(), 2);
    C()->Draw(0, 0, &P);
    EXPECT_TRUE(Near(C()->Pixels(0, 0), clBlue, 10));   // the second frame's colour
    P.FrameNext();
    EXPECT_EQ(P.Frame(), 1);
    P.FramePrev();
    EXPECT_EQ(P.Frame(), 2);
    EXPECT_EQ(Frames, 3);
    // The clock: a step per 10 ms tick; the frame changes when its delay has passed (ticks 2 and 4).
    THTMLPictureCache Cache;
    THTMLPicture* Cached = Cache.AddPicture();
    S.SetPosition(0);
    Cached->LoadFromStream(S);
    int Changes = 0;
    for (int Tick = 0; Tick < 5; ++Tick) Changes += Cache.Animate() ? 1 : 0;
    EXPECT_EQ(Changes, 2);
}

}  // namespace

TEST_F(GdiPlus, PicturesClaimingHugeSizesAreRefusedFromTheirHeaders) {
    // A BMP header claiming 393,248 x 57 pixels at 24 bits (too wide for the class library's
    // bitmap, which hands it on), and a GIF whose screen and image claim 40,000 x 40,000.
    std::vector<uint8_t> Bmp(392, 0);
    const auto Put32 = [&](size_t At, uint32_t V) {
        for (int I = 0; I < 4; ++I) Bmp[At + size_t(I)] = uint8_t(V >> (8 * I));
    };
    Bmp[0] = 'B';
    Bmp[1] = 'M';
    Put32(2, 392);
    Put32(10, 54);
    Put32(14, 40);
    Put32(18, 393248);
    Put32(22, 57);
    Bmp[26] = 1;
    Bmp[28] = 24;
    std::vector<uint8_t> Gif = {'G', 'I', 'F', '8', '9', 'a', 0x40, 0x9C, 0x40, 0x9C, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF,
                                0xFF, 0x2C, 0, 0, 0, 0, 0x40, 0x9C, 0x40, 0x9C, 0, 2, 2, 0x44, 1, 0, 0x3B};
    for (const std::vector<uint8_t>* Picture : {&Bmp, &Gif}) {
        std::unique_ptr<IStream> Stream(SHCreateMemStream(Picture->data(), UINT(Picture->size())));
        GpImage* Image = nullptr;
        EXPECT_EQ(GdipLoadImageFromStream(Stream.get(), &Image), OutOfMemory);
        EXPECT_EQ(Image, nullptr);
        EXPECT_EQ(DecodePictureBytes(*Picture), nullptr);
    }
}

TEST_F(GdiPlus, BitmapsMissingTheirRowsAreRefusedBeforeAnyPixelIsMade) {
    // A 24-bit BMP header claiming 2000 x 700 pixels (6000 bytes a row), with all its rows, with
    // one byte short, and with none (a damaged file a few bytes long).
    const auto Bmp = [](size_t Size) {
        std::vector<uint8_t> B(Size, 0x80);
        const auto Put32 = [&](size_t At, uint32_t V) {
            for (int I = 0; I < 4; ++I) B[At + size_t(I)] = uint8_t(V >> (8 * I));
        };
        B[0] = 'B';
        B[1] = 'M';
        Put32(2, uint32_t(Size));
        Put32(6, 0);
        Put32(10, 54);
        Put32(14, 40);
        Put32(18, 2000);
        Put32(22, 700);
        Put32(26, 1 | (24 << 16));
        Put32(30, 0);
        return B;
    };
    const size_t Whole = 54 + 6000 * 700;
    const struct {
        size_t Size;
        bool Loads;
    } Cases[] = {{Whole, true}, {Whole - 1, false}, {54, false}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Size);
        const std::vector<uint8_t> Picture = Bmp(C.Size);
        std::unique_ptr<IStream> Stream(SHCreateMemStream(Picture.data(), UINT(Picture.size())));
        GpImage* Image = nullptr;
        EXPECT_EQ(GdipLoadImageFromStream(Stream.get(), &Image) == Ok, C.Loads);
        UINT Width = 0;
        if (Image) GdipGetImageWidth(Image, &Width);
        EXPECT_EQ(Width, C.Loads ? 2000u : 0u);
        GdipDisposeImage(Image);
        EXPECT_EQ(DecodePictureBytes(Picture) != nullptr, C.Loads);
    }
}

namespace {
// A 4 x 2 image: the top row red, the bottom row mid grey.
std::unique_ptr<TGPBitmap> RedOverGrey() {
    auto B = std::make_unique<TGPBitmap>(4, 2);
    for (int X = 0; X < 4; ++X) {
        B->SetPixel(X, 0, GPMakeRGB(255, 0, 0));
        B->SetPixel(X, 1, GPMakeRGB(128, 128, 128));
    }
    return B;
}

ColorMatrix Scaled(float R, float G, float B) {
    ColorMatrix M{};
    M.m[0][0] = R;
    M.m[1][1] = G;
    M.m[2][2] = B;
    M.m[3][3] = 1;
    M.m[4][4] = 1;
    return M;
}
}  // namespace

TEST_F(GdiPlus, ColourMatricesTreatGreyPixelsAsTheModeSays) {
    // Pixels away from the rows' border, where the scaled rows blend.
    auto Image = RedOverGrey();
    const ColorMatrix NoRed = Scaled(0, 1, 1), Dark = Scaled(0.5f, 0.5f, 0.5f);
    struct TCase {
        ColorMatrixFlags Mode;
        TColor Red, Grey;
    };
    for (const TCase& T : {TCase{ColorMatrixFlagsDefault, clBlack, TColor(0x808000)},
                           TCase{ColorMatrixFlagsSkipGrays, clBlack, TColor(0x808080)},
                           TCase{ColorMatrixFlagsAltGray, clBlack, TColor(0x404040)}}) {
        TGPImageAttributes A;
        EXPECT_EQ(A.SetColorMatrices(NoRed, Dark, T.Mode), Ok);
        C()->FillRect(TRect(0, 0, 100, 100));
        {
            TGPGraphics G(C()->Handle());
            G.DrawImage(Image.get(), TGPRectF{0, 0, 40, 20}, 0, 0, 4, 2, UnitPixel, &A);
        }
        EXPECT_TRUE(Near(C()->Pixels(20, 2), T.Red, 2)) << T.Mode;
        EXPECT_TRUE(Near(C()->Pixels(20, 17), T.Grey, 2)) << T.Mode << " " << std::hex << C()->Pixels(20, 17);
    }
}

TEST_F(GdiPlus, RemapTablesApplyToTheirKindOfObjectOnly) {
    auto Image = RedOverGrey();
    const ColorMap RedToBlue{GPMakeRGB(255, 0, 0), GPMakeRGB(0, 0, 255)};
    TGPImageAttributes A;
    ASSERT_EQ(A.SetRemapTable(1, &RedToBlue), Ok);
    {
        TGPGraphics G(C()->Handle());
        G.DrawImage(Image.get(), TGPRectF{0, 0, 40, 20}, 0, 0, 4, 2, UnitPixel, &A);
    }
    EXPECT_TRUE(Near(C()->Pixels(20, 2), clBlue, 2));
    EXPECT_TRUE(Near(C()->Pixels(20, 17), TColor(0x808080), 2));

    // A brush remap table leaves drawn images alone and recolours a texture brush made with it.
    TGPImageAttributes BrushOnly;
    ASSERT_EQ(BrushOnly.SetBrushRemapTable(1, &RedToBlue), Ok);
    C()->FillRect(TRect(0, 0, 100, 100));
    {
        TGPGraphics G(C()->Handle());
        G.DrawImage(Image.get(), TGPRectF{0, 0, 40, 20}, 0, 0, 4, 2, UnitPixel, &BrushOnly);
        TGPTextureBrush Texture(Image.get(), TGPRect{0, 0, 4, 2}, &BrushOnly);
        ASSERT_EQ(Texture.lastResult, Ok);
        EXPECT_EQ(G.FillRectangle(&Texture, TGPRect{50, 50, 8, 8}), Ok);
        TGPTextureBrush Plain(Image.get(), TGPRectF{0, 0, 4, 1}, nullptr);
        EXPECT_EQ(G.FillRectangle(&Plain, TGPRect{70, 50, 8, 8}), Ok);
    }
    EXPECT_TRUE(Near(C()->Pixels(20, 2), clRed, 2));
    EXPECT_TRUE(Near(C()->Pixels(51, 50), clBlue, 2));       // texture row 0, tiled
    EXPECT_TRUE(Near(C()->Pixels(51, 51), TColor(0x808080), 2));
    EXPECT_TRUE(Near(C()->Pixels(51, 52), clBlue, 2));
    EXPECT_TRUE(Near(C()->Pixels(72, 55), clRed, 2));
    EXPECT_EQ(BrushOnly.ClearBrushRemapTable(), Ok);
    EXPECT_EQ(A.SetRemapTable(0, nullptr), InvalidParameter);
    EXPECT_EQ(A.GetLastStatus(), InvalidParameter);
}

TEST_F(GdiPlus, AdjustedPalettesAndColourProfiles) {
    TGPImageAttributes A;
    const ColorMap Map{GPMakeRGB(1, 2, 3), GPMakeRGB(9, 9, 9)};
    A.SetRemapTable(1, &Map, ColorAdjustTypeBitmap);
    A.SetGamma(2.0f);
    struct TPalette {
        UINT Flags, Count;
        ARGB Entries[3];
    } P{0, 3, {GPMakeRGB(1, 2, 3), GPMakeRGB(255, 255, 255), GPMakeRGB(128, 0, 0)}};
    auto* Palette = reinterpret_cast<ColorPalette*>(&P);
    EXPECT_EQ(A.GetAdjustedPalette(Palette, ColorAdjustTypeBitmap), Ok);
    EXPECT_EQ(P.Entries[0], GPMakeRGB(9, 9, 9));
    EXPECT_EQ(P.Entries[2], GPMakeRGB(128, 0, 0));   // the bitmap kind has its own settings: no gamma
    EXPECT_EQ(A.GetAdjustedPalette(Palette, ColorAdjustTypePen), Ok);   // the pen kind takes the default gamma
    EXPECT_EQ(P.Entries[1], GPMakeRGB(255, 255, 255));
    EXPECT_EQ(P.Entries[2], GPMakeRGB(64, 0, 0));

    TestSupport::TTempFolder Temp;
    const String Profile = Utf8ToString(Temp.WriteFile("sRGB.icc", "profile").string());
    EXPECT_EQ(A.SetOutputChannelColorProfile(Profile), Ok);
    EXPECT_EQ(A.SetOutputChannelColorProfile(Utf8ToString((Temp / "missing.icc").string())), FileNotFound);
    EXPECT_EQ(A.ClearOutputChannelColorProfile(), Ok);
}
