// Gradients, frames and bevels checked pixel by pixel; captions and their settings.
#include <gtest/gtest.h>
#include "panels/WendoBevel.h"
#include "panels/WendoCaptions.h"
#include "panels/WendoGraphics.h"
#include "tests/support/HostTest.h"

namespace {
class DrawingTest : public TestSupport::HostTest {
protected:
    std::unique_ptr<TBitmap> Canvas(int W, int H, TColor Fill = clWhite) {
        auto B = std::make_unique<TBitmap>();
        B->SetPixelFormat(pf24bit);
        B->SetSize(W, H);
        B->Canvas()->Brush()->SetColor(Fill);
        B->Canvas()->FillRect(TRect(0, 0, W, H));
        return B;
    }
};

TColor Px(TBitmap* B, int X, int Y) { return B->Canvas()->Pixels(X, Y); }
}  // namespace

TEST(WendoCaptions, ColourRampsAndStops) {
    std::vector<TColor> L;
    WendoColorRamp(clBlack, clWhite, 2, true, L);
    EXPECT_EQ(L, (std::vector<TColor>{0x000000, 0xFFFFFF}));
    WendoColorRamp(clBlack, TColor(0x0000FF), 3, true, L);
    EXPECT_EQ(L, (std::vector<TColor>{0x000000, 0x000080, 0x0000FF}));
    WendoColorRamp(TColor(0x0000FF), clBlack, 3, false, L);
    EXPECT_EQ(L.size(), 5u);
    EXPECT_EQ(L.back(), 0);
    WendoColorRamp(clRed, clBlue, 1, true, L);
    EXPECT_EQ(L, (std::vector<TColor>{clRed}));

    TWendoGradient G(nullptr);
    EXPECT_EQ(G.ColorList().size(), 16u);
    EXPECT_EQ(G.ColorList().front(), clBlue);
    EXPECT_EQ(G.ColorList().back(), clBlack);
    G.SetColorCount(2);
    EXPECT_EQ(G.ColorList(), (std::vector<TColor>{clBlue, clBlack}));
    G.SetColorCount(16);
    G.SetTwoColors(false);
    G.SetColors({clRed, clNone, clBlue});
    ASSERT_EQ(G.ColorList().size(), 2u + 16 / 2 - 1);
    EXPECT_EQ(G.ColorList()[0], clRed);
    EXPECT_EQ(G.ColorList()[1], clWhite);
    EXPECT_EQ(G.ColorList().back(), clBlue);
    // a clNone stop in the middle is a hard step through white
    G.SetColors({clRed, clLime, clNone, clBlue});
    const auto& M = G.ColorList();
    EXPECT_EQ(M[0], clRed);
    EXPECT_EQ(M[16 / 4 - 1], clLime);
    EXPECT_EQ(M[16 / 4], clWhite);
    EXPECT_EQ(M.back(), clBlue);
    EXPECT_EQ(G.GetSetStr(), u"Vertical, Col: 16, mult. col mode");

    TWendoFxCaption A(nullptr), B(nullptr);
    A.SetAngle(360);
    EXPECT_EQ(A.Angle(), 0);
    A.SetAngle(90);
    A.SetStyle(tdShadow);
    A.SetOrientation(toBottomRight);
    B.Assign(&A);
    EXPECT_EQ(B.Angle(), 90);
    EXPECT_EQ(B.Style(), tdShadow);
    EXPECT_EQ(B.Orientation(), toTopLeft);
    EXPECT_EQ(B.GetSetStr(), u"{Shadow, rot: 90\u00B0}");
    int Changes = 0;
    B.OnChange = [&](TObject*) { ++Changes; };
    B.SetPosXY(3, 4);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(B.PosX(), 3);
}

TEST_F(DrawingTest, GradientFillsByStyle) {
    const std::vector<TColor> Two = {clRed, clBlue};
    auto B = Canvas(20, 10);
    WendoGradientFill(B->Canvas(), TRect(0, 0, 20, 10), gstHorizontal, 0, 0, nullptr, Two);
    EXPECT_EQ(Px(B.get(), 2, 5), clRed);
    EXPECT_EQ(Px(B.get(), 17, 5), clBlue);
    WendoGradientFill(B->Canvas(), TRect(0, 0, 20, 10), gstVertical, 0, 0, nullptr, Two);
    EXPECT_EQ(Px(B.get(), 10, 1), clRed);
    EXPECT_EQ(Px(B.get(), 10, 8), clBlue);
    WendoGradientFill(B->Canvas(), TRect(0, 0, 20, 10), gstSquare, 0, 0, nullptr, Two);
    EXPECT_EQ(Px(B.get(), 10, 5), clRed);   // colour 0 at the centre
    EXPECT_EQ(Px(B.get(), 0, 0), clBlue);
    WendoGradientFill(B->Canvas(), TRect(0, 0, 20, 10), gstTopLeft, 0, 0, nullptr, Two);
    EXPECT_EQ(Px(B.get(), 1, 1), clRed);
    EXPECT_EQ(Px(B.get(), 19, 9), clBlue);
    auto One = Canvas(8, 8);
    WendoGradientFill(One->Canvas(), TRect(0, 0, 8, 8), gstElliptic, 0, wgOffscreen, nullptr, {clGreen});
    EXPECT_EQ(Px(One.get(), 4, 4), clGreen);
    // clipped to a part of the rectangle
    auto C = Canvas(20, 10);
    WendoGradientFill(C->Canvas(), TRect(0, 0, 10, 10), gstVertical, 0, wgClip, nullptr, Two);
    EXPECT_EQ(Px(C.get(), 15, 5), clWhite);
    auto Empty = Canvas(4, 4);
    WendoGradientFill(Empty->Canvas(), TRect(0, 0, 4, 4), gstVertical, 0, 0, nullptr, {});
    EXPECT_EQ(Px(Empty.get(), 1, 1), clWhite);
}

TEST_F(DrawingTest, FramesAndShadowFrames) {
    auto B = Canvas(10, 10);
    TRect R(0, 0, 10, 10);
    EXPECT_TRUE(WendoDrawFrame(B->Canvas(), R, bvRaised, 1, clBlack, clRed));
    EXPECT_EQ(R, TRect(1, 1, 9, 9));
    EXPECT_EQ(Px(B.get(), 0, 0), clRed);   // top-left in the light colour
    EXPECT_EQ(Px(B.get(), 9, 9), clBlack);
    R = TRect(0, 0, 10, 10);
    EXPECT_FALSE(WendoDrawFrame(B->Canvas(), R, bvSpace, 3, clBlack, clRed));
    EXPECT_EQ(R, TRect(0, 0, 10, 10));
    auto F = Canvas(10, 10);
    R = TRect(0, 0, 10, 10);
    WendoDrawFrame(F->Canvas(), R, bvFrameLowered, 1, clBlack, clRed);
    EXPECT_EQ(R, TRect(2, 2, 8, 8));
    EXPECT_EQ(Px(F.get(), 0, 0), clBlack);
    auto S = Canvas(10, 10);
    R = TRect(0, 0, 10, 10);
    WendoDrawShadowFrame(S->Canvas(), R, clRed, false, 1, 2, clLime, clBlue);
    EXPECT_EQ(Px(S.get(), 9, 5), clBlue);
    EXPECT_EQ(Px(S.get(), 9, 0), clLime);
    EXPECT_EQ(Px(S.get(), 0, 0), clRed);
    EXPECT_EQ(R, TRect(1, 1, 7, 7));
    TRect Out;
    WendoAlignRect(waBottomRight, TRect(0, 0, 4, 2), TRect(10, 10, 20, 20), Out);
    EXPECT_EQ(Out, TRect(16, 18, 20, 20));
    WendoAlignRect(waCenter, TRect(0, 0, 4, 2), TRect(10, 10, 20, 20), Out);
    EXPECT_EQ(Out, TRect(13, 14, 17, 16));
}

TEST_F(DrawingTest, BevelExtentsAndPainting) {
    TWendoBevel Bv(nullptr);
    EXPECT_EQ(Bv.BevelExtend(), 0);
    auto B = Canvas(20, 20);
    EXPECT_EQ(Bv.PaintBevel(B->Canvas(), TRect(0, 0, 20, 20), false), TRect(0, 0, 20, 20));
    EXPECT_EQ(Px(B.get(), 0, 0), clWhite);
    struct Case { TWendoBevelMode Mode; TWendoBevelStyle Outer, Inner; int Border, Space; int Ext; };
    const Case Cases[] = {{bmCustom, bvRaised, bvLowered, 2, 1, 1 + 1 + 2 + 1}, {bmCustom, bvFrameRaised, bvNone, 0, 0, 2},
                          {bmCustom, bvSpace, bvFlat, 0, 0, 2}, {bmStandard, bvNone, bvNone, 0, 3, 1 + 3},
                          {bmEdge, bvNone, bvNone, 0, 0, 2}, {bmWindows, bvNone, bvNone, 0, 1, 3}};
    for (const Case& C : Cases) {
        TWendoBevel V(nullptr);
        V.SetMode(C.Mode);
        V.SetStyleOuter(C.Outer);
        V.SetStyleInner(C.Inner);
        V.SetBorderWidth(C.Border);
        V.SetBorderInnerWidth(C.Space);
        EXPECT_EQ(V.BevelExtend(), C.Ext) << int(C.Mode) << " " << int(C.Outer);
        auto P = Canvas(30, 30);
        const TRect Inner = V.PaintBevel(P->Canvas(), TRect(0, 0, 30, 30), false);
        // space and flat bevels inset the client area without moving the painted rectangle
        if (C.Outer != bvSpace && C.Mode != bmEdge) { EXPECT_EQ(Inner, V.ClientRect(TRect(0, 0, 30, 30))); }
    }
    TWendoBevel E(nullptr);
    E.SetMode(bmEdge);
    E.SetBorderSides({fsBottom});
    auto P = Canvas(20, 20);
    EXPECT_EQ(E.PaintBevel(P->Canvas(), TRect(0, 0, 20, 20), true), TRect(0, 0, 20, 18));
    EXPECT_EQ(E.ClientRect(TRect(0, 0, 20, 20)), TRect(2, 2, 18, 18));
    EXPECT_NE(Px(P.get(), 10, 18), clWhite);
    EXPECT_EQ(Px(P.get(), 0, 5), clWhite);
    TWendoBevel Sh(nullptr);
    Sh.SetStyleOuter(bvShadow);
    EXPECT_EQ(Sh.StyleInner(), bvShadow);
    Sh.SetStyleOuter(bvRaised);
    EXPECT_EQ(Sh.StyleInner(), bvNone);
    TWendoBevel W(nullptr);
    W.SetMode(bmWindows);
    W.SetSupportWindowsMode(true);
    auto Q = Canvas(10, 10);
    EXPECT_EQ(W.PaintBevel(Q->Canvas(), TRect(0, 0, 10, 10), false), TRect(0, 0, 10, 10));
    EXPECT_EQ(W.GetSetStr(), u"{Windows}");
    TWendoBevel Copy(nullptr);
    Copy.Assign(&E);
    EXPECT_EQ(Copy.Mode(), bmEdge);
    EXPECT_TRUE(Copy.BorderSides() == TWendoFrameSides{fsBottom});
}

TEST_F(DrawingTest, BitmapPlacementAndBlend) {
    TBitmap Src;
    Src.SetPixelFormat(pf24bit);
    Src.SetSize(4, 4);
    Src.Canvas()->Brush()->SetColor(clRed);
    Src.Canvas()->FillRect(TRect(0, 0, 4, 4));
    Src.Canvas()->SetPixels(0, 0, clLime);
    auto B = Canvas(20, 20);
    TRect Drawn;
    WendoDrawBitmap(B->Canvas(), TRect(0, 0, 20, 20), &Src, Drawn, clNone, wdCenter);
    EXPECT_EQ(Drawn, TRect(8, 8, 12, 12));
    EXPECT_EQ(Px(B.get(), 9, 9), clRed);
    EXPECT_EQ(Px(B.get(), 7, 7), clWhite);
    auto T = Canvas(10, 10);
    WendoDrawBitmap(T->Canvas(), TRect(0, 0, 10, 10), &Src, Drawn, clNone, wdTile);
    EXPECT_EQ(Px(T.get(), 4, 4), clLime);
    EXPECT_EQ(Px(T.get(), 9, 9), clRed);
    auto M = Canvas(10, 10);
    WendoDrawBitmap(M->Canvas(), TRect(0, 0, 10, 10), &Src, Drawn, clLime, wdTransparentMask);
    EXPECT_EQ(Px(M.get(), 0, 0), clWhite);   // the key colour lets the background through
    EXPECT_EQ(Px(M.get(), 1, 1), clRed);
    auto S = Canvas(10, 10);
    WendoDrawBitmap(S->Canvas(), TRect(0, 0, 8, 8), &Src, Drawn, clNone, wdStretch);
    EXPECT_EQ(Drawn, TRect(0, 0, 8, 8));
    EXPECT_EQ(Px(S.get(), 7, 7), clRed);
    // blending: opacity 255 copies the source, 0 keeps the destination
    for (Byte A : {Byte(0), Byte(255), Byte(128)}) {
        auto D = Canvas(4, 4, clBlack);
        WendoBlendDC(D->Canvas()->Handle(), TRect(0, 0, 4, 4), Src.Canvas()->Handle(), true, A, TRect(0, 0, 4, 4));
        const TColor P = Px(D.get(), 2, 2);
        EXPECT_EQ(P & 0xFF, A == 0 ? 0 : A == 255 ? 255 : 128) << int(A);
    }
}

TEST_F(DrawingTest, CaptionMeasureAndShadowText) {
    auto B = Canvas(60, 30);
    TWendo3DCaption Cap(nullptr);
    TRect R(0, 0, 60, 30), Plain(0, 0, 60, 30);
    WendoCalcTextRect(B->Canvas(), u"", nullptr, 0, 0, true, false, nullptr, Plain);
    WendoCalcTextRect(B->Canvas(), u"", &Cap, 0, 0, true, false, nullptr, R);
    EXPECT_EQ(R, Plain);
    Cap.SetStyle(tdShadow);
    Cap.SetShadowDepth(3);
    TRect R3(0, 0, 60, 30);
    WendoCalcTextRect(B->Canvas(), u"", &Cap, 0, 0, true, false, nullptr, R3);
    EXPECT_EQ(R3.Width(), Plain.Width() + 3);
    EXPECT_GT(Plain.Width(), 2);
    Cap.SetShadowDepth(1);
    Cap.SetShadowColor(clBlue);
    B->Canvas()->Font()->SetColor(clRed);
    B->Canvas()->Font()->SetSize(14);
    WendoDrawTextExt(B->Canvas(), u"IIII", &Cap, nullptr, wtEnabled, DT_LEFT | DT_TOP | DT_SINGLELINE, TRect(0, 0, 60, 30));
    bool Red = false, Blue = false;
    for (int Y = 0; Y < 30; ++Y)
        for (int X = 0; X < 60; ++X) {
            Red = Red || Px(B.get(), X, Y) == clRed;
            Blue = Blue || Px(B.get(), X, Y) == clBlue;
        }
    EXPECT_TRUE(Red);
    EXPECT_TRUE(Blue);
}

TEST_F(DrawingTest, RotatedAndMultiLineCaptions) {
    auto B = Canvas(80, 80);
    TWendoFxCaption Fx(nullptr);
    TRect Flat(0, 0, 80, 80), Turned(0, 0, 80, 80);
    WendoCalcTextRect(B->Canvas(), u"WWWWW", nullptr, DT_SINGLELINE, 0, false, false, nullptr, Flat);
    Fx.SetAngle(90);
    WendoCalcTextRect(B->Canvas(), u"WWWWW", &Fx, DT_SINGLELINE, 0, false, false, nullptr, Turned);
    EXPECT_GT(Turned.Height(), Turned.Width());
    EXPECT_GT(Flat.Width(), Flat.Height());
    // lines ending in LF alone keep their last character: "ab" and "cd" draw as wide as "ab\r\ncd"
    TWendoFxCaption Traced(nullptr);
    Traced.SetTracing(1);
    auto L1 = Canvas(80, 80), L2 = Canvas(80, 80);
    for (auto* C : {L1.get(), L2.get()}) C->Canvas()->Font()->SetColor(clBlack);
    WendoDrawTextExt(L1->Canvas(), u"WW\nWW", &Traced, nullptr, wtEnabled, DT_LEFT, TRect(0, 0, 80, 80));
    WendoDrawTextExt(L2->Canvas(), u"WW\r\nWW", &Traced, nullptr, wtEnabled, DT_LEFT, TRect(0, 0, 80, 80));
    int Dark1 = 0, Dark2 = 0;
    for (int Y = 0; Y < 80; ++Y)
        for (int X = 0; X < 80; ++X) {
            Dark1 += Px(L1.get(), X, Y) != clWhite;
            Dark2 += Px(L2.get(), X, Y) != clWhite;
        }
    EXPECT_GT(Dark1, 0);
    EXPECT_EQ(Dark1, Dark2);
}
