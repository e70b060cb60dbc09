// Fill objects in every style and tile mode, the fill panel with its back buffer and bevel, and
// shadowed labels over it, in pixel checks on the offscreen platform.
#include <gtest/gtest.h>
#include "host/vcl/Forms.h"
#include "panels/WendoPanelFill.h"
#include "panels/WendoSimpleLabel.h"
#include "tests/support/HostTest.h"

using namespace TestSupport;

namespace {
TColor At(TBitmap& B, int X, int Y) {
    const auto* P = static_cast<const uint8_t*>(B.ScanLine(Y)) + X * (B.PixelFormat() == pf32bit ? 4 : 3);
    return TColor(P[2] | P[1] << 8 | P[0] << 16);
}

std::unique_ptr<TBitmap> Canvas(int W, int H, TColor C) {
    auto B = std::make_unique<TBitmap>();
    B->SetPixelFormat(pf24bit);
    B->SetSize(W, H);
    B->Canvas()->Brush()->SetColor(C);
    B->Canvas()->FillRect(TRect(0, 0, W, H));
    return B;
}

// A bitmap of W x 1 pixels in the given colours, left to right.
void Strip(TBitmap* B, std::initializer_list<TColor> Colors) {
    B->SetPixelFormat(pf24bit);
    B->SetSize(int(Colors.size()), 1);
    int X = 0;
    for (TColor C : Colors) {
        auto* P = static_cast<uint8_t*>(B->ScanLine(0)) + 3 * X++;
        P[0] = uint8_t(C >> 16); P[1] = uint8_t(C >> 8); P[2] = uint8_t(C);
    }
}

class PanelFill : public HostTest {};
}  // namespace

TEST_F(PanelFill, FillObjectPaintsEveryStyleAndTileMode) {
    const TColor Red = TColor(0x0000FF), Blue = TColor(0xFF0000), White = TColor(0xFFFFFF), Grey = TColor(0x808080);
    {
        TWendoFillObject F(nullptr);
        auto B = Canvas(10, 10, Grey);
        EXPECT_TRUE(F.Empty());
        EXPECT_FALSE(F.FillCanvas(B->Canvas(), TRect(0, 0, 10, 10), White));
        EXPECT_EQ(At(*B, 5, 5), Grey);
        F.SetStyle(sfBrush);
        F.Brush()->SetColor(Red);
        EXPECT_TRUE(F.FillCanvas(B->Canvas(), TRect(0, 0, 10, 10), White));
        EXPECT_EQ(At(*B, 9, 9), Red);
    }
    struct TTile {
        TWendoTileMode Mode;
        TPoint P;
        TColor Want;
    };
    const TTile Tiles[] = {
        {tmStretch, {1, 5}, Red}, {tmStretch, {8, 5}, Blue},        // 2 x 1 stretched over 10 x 10
        {tmTile, {2, 7}, Red},    {tmTile, {3, 0}, Blue},           // repeated every 2 pixels
        {tmCenter, {0, 0}, White}, {tmCenter, {4, 4}, Red},         // centred, fill-inner around it
        {tmNone, {0, 0}, Red},    {tmNone, {2, 0}, White},          // top left, fill-inner elsewhere
        {tmVerticalTile, {1, 9}, Red}, {tmVerticalTile, {8, 0}, Blue},
        {tmHorizontalTile, {0, 9}, Red}, {tmHorizontalTile, {1, 3}, Blue},
    };
    for (const TTile& T : Tiles) {
        SCOPED_TRACE(int(T.Mode));
        TWendoFillObject F(nullptr);
        F.SetStyle(sfBitmap);
        Strip(F.Bitmap(), {Red, Blue});
        F.SetTileMode(T.Mode);
        auto B = Canvas(10, 10, Grey);
        EXPECT_TRUE(F.FillCanvas(B->Canvas(), TRect(0, 0, 10, 10), White));
        EXPECT_EQ(At(*B, T.P.X, T.P.Y), T.Want);
    }
    {
        // Untiled bitmap placed bottom right and moved by the offsets.
        TWendoFillObject F(nullptr);
        F.SetStyle(sfBitmap);
        Strip(F.Bitmap(), {Red});
        F.SetTileMode(tmNone);
        F.SetAlignment(waBottomRight);
        F.SetOffsetX(-1);
        auto B = Canvas(10, 10, Grey);
        F.FillCanvas(B->Canvas(), TRect(0, 0, 10, 10), White);
        EXPECT_EQ(At(*B, 8, 9), Red);
        EXPECT_EQ(At(*B, 9, 9), White);
    }
    {
        // Gradient: the two ends differ; a half-opaque fill blends with what was there.
        TWendoFillObject F(nullptr);
        F.SetStyle(sfGradient);
        F.Gradient()->SetStyle(gstHorizontal);
        F.Gradient()->SetColor(clBlack);
        F.Gradient()->SetEndColor(clWhite);
        auto B = Canvas(64, 4, Grey);
        EXPECT_TRUE(F.FillCanvas(B->Canvas(), TRect(0, 0, 64, 4), White));
        EXPECT_NE(At(*B, 0, 2), At(*B, 63, 2));
        TWendoFillObject H(nullptr);
        H.SetStyle(sfBrush);
        H.Brush()->SetColor(clBlack);
        H.SetAlphaLevel(128);
        auto C = Canvas(4, 4, White);
        H.FillCanvas(C->Canvas(), TRect(0, 0, 4, 4), White);
        const int Red8 = int(At(*C, 1, 1) & 0xFF);
        EXPECT_NEAR(Red8, 127, 2);
    }
    {
        // A PNG with alpha: clear pixels keep the background.
        TWendoFillObject F(nullptr);
        F.SetStyle(sfPng);
        F.SetTileMode(tmStretch);
        TWendoPNGObject P(6, 8, 2, 1);
        P.SetPixels(0, 0, Red);
        P.SetPixels(1, 0, Red);
        P.AlphaScanline(0)[0] = 255;
        P.AlphaScanline(0)[1] = 0;
        F.SetPng(&P);
        auto B = Canvas(10, 10, Grey);
        F.FillCanvas(B->Canvas(), TRect(0, 0, 10, 10), White);
        EXPECT_EQ(At(*B, 2, 5), Red);
        EXPECT_EQ(At(*B, 7, 5), Grey);
    }
}

TEST_F(PanelFill, MainWindowPanelStretchesItsBitmapAndLabelsDrawShadows) {
    auto* Form = new TForm(nullptr);
    Form->SetBounds(100, 100, 300, 200);
    Form->SetClientWidth(300);
    Form->SetClientHeight(200);
    // As the import program's main window sets them up.
    auto* Panel = new TWendoPanelFill(Form);
    Panel->SetParent(Form);
    Panel->SetAlign(alClient);
    Panel->FillObject()->SetStyle(sfBitmap);
    Panel->FillObject()->SetTileMode(tmStretch);
    TBitmap Pic;
    Strip(&Pic, {TColor(0x804000), TColor(0x004080)});
    Panel->FillObject()->SetBitmap(&Pic);
    Panel->FillObject()->Gradient()->SetColor(clGray);
    Panel->FillObject()->Gradient()->SetColorCount(236);
    auto* Label = new TWendoSimpleLabel(Form);
    Label->SetParent(Panel);
    Label->SetBounds(16, 3, 75, 26);
    Label->SetAutoSize(false);
    Label->SetAlignment(waCenterLeft);
    Label->Font()->SetName(u"Tahoma");
    Label->Font()->SetHeight(-17);
    Label->Font()->SetStyle(TFontStyles{fsBold});
    Label->Font()->SetColor(clWhite);
    Label->Font3D()->SetStyle(tdShadow);
    Label->Font3D()->SetShadowColor(clBlack);
    Label->SetCaption(u"Brelmo");
    auto* Small = new TWendoSimpleLabel(Form);
    Small->SetParent(Panel);
    Small->SetBounds(89, 8, 35, 19);
    Small->Font()->SetName(u"Tahoma");
    Small->Font()->SetHeight(-13);
    Small->Font()->SetColor(clWhite);
    Small->Font3D()->SetStyle(tdShadow);
    Small->Font3D()->SetShadowColor(clBlack);
    Small->SetCaption(u"2014");
    Form->Show();
    PumpUntilIdle();

    ASSERT_NE(Panel->Back(), nullptr);
    EXPECT_EQ(Panel->Back()->Width(), 300);
    EXPECT_EQ(Panel->Back()->Height(), 200);
    TBitmap Shot;
    Shot.SetPixelFormat(pf24bit);
    Shot.SetSize(300, 200);
    Form->PaintTo(Shot.Canvas()->Handle(), 0, 0);
    EXPECT_EQ(At(Shot, 20, 150), TColor(0x804000));
    EXPECT_EQ(At(Shot, 280, 150), TColor(0x004080));
    // The label shows white text with a black shadow, and the fill between the letters.
    int WhiteN = 0, BlackN = 0, FillN = 0;
    for (int Y = 3; Y < 29; ++Y)
        for (int X = 16; X < 91; ++X) {
            const TColor C = At(Shot, X, Y);
            WhiteN += C == TColor(0xFFFFFF);
            BlackN += (ColorToRGB(C) & 0xE0E0E0) == 0;   // the shadow's ink, nearly or fully covered
            FillN += C == TColor(0x804000);
        }
    EXPECT_GT(WhiteN, 20);
    EXPECT_GT(BlackN, 20);
    EXPECT_GT(FillN, 500);
    // The auto-sized label fits its text plus the shadow.
    EXPECT_GT(Small->Width(), 10);
    EXPECT_LT(Small->Width(), 60);

    // Shrinking in both directions keeps the larger buffer; growing re-renders it.
    Panel->SetAlign(alNone);
    Panel->SetBounds(0, 0, 200, 150);
    PumpUntilIdle();
    EXPECT_EQ(Panel->Back()->Width(), 300);
    Panel->SetBounds(0, 0, 320, 150);
    PumpUntilIdle();
    EXPECT_EQ(Panel->Back()->Width(), 320);
    delete Form;
}

TEST_F(PanelFill, EmptyPanelPaintsItsColourAndBevelFramesItsCaption) {
    auto* Form = new TForm(nullptr);
    Form->SetBounds(100, 100, 120, 80);
    Form->SetClientWidth(120);
    Form->SetClientHeight(80);
    auto* Panel = new TWendoPanelFill(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(0, 0, 120, 80);
    Panel->SetColor(TColor(0x00FF00));
    Form->Show();
    PumpUntilIdle();
    EXPECT_TRUE(Panel->GetEmpty());
    EXPECT_EQ(Panel->Back(), nullptr);
    TBitmap Shot;
    Shot.SetPixelFormat(pf24bit);
    Shot.SetSize(120, 80);
    Form->PaintTo(Shot.Canvas()->Handle(), 0, 0);
    EXPECT_EQ(At(Shot, 60, 40), TColor(0x00FF00));
    Panel->Font()->SetColor(clBlack);
    Panel->SetCaption(u"WWW");
    EXPECT_FALSE(Panel->GetEmpty());
    PumpUntilIdle();
    Form->PaintTo(Shot.Canvas()->Handle(), 0, 0);
    int TextN = 0, LeftN = 0;
    for (int Y = 0; Y < 80; ++Y)
        for (int X = 0; X < 120; ++X) {
            const bool Text = At(Shot, X, Y) != TColor(0x00FF00);
            TextN += Text;
            LeftN += Text && X < 30;
        }
    EXPECT_GT(TextN, 10);   // the caption, centred
    EXPECT_EQ(LeftN, 0);
    EXPECT_EQ(At(Shot, 2, 2), TColor(0x00FF00));
    delete Form;
}

TEST_F(PanelFill, BevelFramesTheFillAndTheCaptionSitsInsideIt) {
    auto* Form = new TForm(nullptr);
    Form->SetBounds(100, 100, 100, 60);
    Form->SetClientWidth(100);
    Form->SetClientHeight(60);
    auto* Panel = new TWendoPanelFill(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(0, 0, 100, 60);
    Panel->FillObject()->SetStyle(sfBrush);
    Panel->FillObject()->Brush()->SetColor(TColor(0x00FFFF));
    Panel->Bevel()->SetStyleOuter(bvRaised);
    Panel->Bevel()->SetWidthOuter(2);
    Panel->Bevel()->SetLightColor(clWhite);
    Panel->Bevel()->SetShadowColor(TColor(0x0000FF));
    Form->Show();
    PumpUntilIdle();
    ASSERT_GT(Panel->Bevel()->BevelExtend(), 0);
    TBitmap Shot;
    Shot.SetPixelFormat(pf24bit);
    Shot.SetSize(100, 60);
    Form->PaintTo(Shot.Canvas()->Handle(), 0, 0);
    EXPECT_EQ(At(Shot, 0, 30), TColor(0xFFFFFF));    // light on the left and top
    EXPECT_EQ(At(Shot, 50, 1), TColor(0xFFFFFF));
    EXPECT_EQ(At(Shot, 99, 30), TColor(0x0000FF));   // shadow on the right and bottom
    EXPECT_EQ(At(Shot, 50, 58), TColor(0x0000FF));
    EXPECT_EQ(At(Shot, 50, 30), TColor(0x00FFFF));   // the fill inside
    delete Form;
}
