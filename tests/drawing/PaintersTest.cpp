// Gradient, frame, bar and shape painters: pixel checks on bitmaps.
#include <gtest/gtest.h>
#include "drawing/KivUtil.h"
#include "tests/support/HostTest.h"

namespace {

class Painters : public TestSupport::HostTest {
protected:
    std::unique_ptr<TBitmap> Canvas(int W, int H, TColor Background = clWhite) {
        auto B = std::make_unique<TBitmap>(W, H);
        B->SetPixelFormat(pf24bit);
        B->Canvas()->Brush()->SetColor(Background);
        B->Canvas()->FillRect(TRect(0, 0, W, H));
        return B;
    }
};

TEST_F(Painters, GradientFillRectStripes) {
    auto B = Canvas(101, 10);
    GradientFillRect(B->Canvas(), clBlack, clWhite, true, TRect(0, 0, 101, 10), 128);
    EXPECT_EQ(B->Canvas()->Pixels(0, 5), clBlack);        // the first stripe is exactly the start colour
    EXPECT_EQ(B->Canvas()->Pixels(100, 5), clWhite);      // the last exactly the end colour
    EXPECT_EQ(B->Canvas()->Pixels(50, 5), 0x808080);      // 100 steps: stripe 50 is half-way (128)
    auto V = Canvas(10, 20);
    GradientFillRect(V->Canvas(), clRed, clBlue, false, TRect(0, 0, 10, 20), 4);
    EXPECT_EQ(V->Canvas()->Pixels(5, 0), clRed);
    EXPECT_EQ(V->Canvas()->Pixels(5, 19), clBlue);
}

TEST_F(Painters, GradientFillRectEdgeCases) {
    auto B = Canvas(10, 10);
    GradientFillRect(B->Canvas(), clRed, clBlue, true, TRect(0, 5, 10, 5), 8);   // no height: nothing
    EXPECT_EQ(B->Canvas()->Pixels(5, 5), clWhite);
    GradientFillRect(B->Canvas(), clRed, clNone, true, TRect(0, 0, 10, 10), 8);
    EXPECT_EQ(B->Canvas()->Pixels(9, 9), clRed);
    GradientFillRect(B->Canvas(), clNone, clLime, true, TRect(0, 8, 10, 0), 8);  // reversed rectangle
    EXPECT_EQ(B->Canvas()->Pixels(4, 4), clLime);
}

TEST_F(Painters, GradientBackgroundAndMirror) {
    auto B = Canvas(20, 40);
    DrawGradientBackground(B->Canvas(), TRect(0, 0, 20, 40), clRed, true, false, clNone, true, clBlue, clLime, clWhite);
    EXPECT_EQ(B->Canvas()->Pixels(10, 0), clRed);     // upper half starts at Color
    EXPECT_EQ(B->Canvas()->Pixels(10, 19), clWhite);  // and ends at ColorTo
    EXPECT_EQ(B->Canvas()->Pixels(10, 20), clLime);   // lower half starts at MirrorColor
    EXPECT_EQ(B->Canvas()->Pixels(10, 39), clBlue);
    DrawGradientBackground(B->Canvas(), TRect(0, 0, 20, 40), clRed, false, false, clBlack, true, clNone, clNone, clNone);
    EXPECT_EQ(B->Canvas()->Pixels(0, 10), clBlack);   // the frame
    auto S = Canvas(20, 20);
    DrawGradientBackground(S->Canvas(), TRect(0, 0, 20, 20), clRed, false, true, clBlack, true, clNone, clNone, clNone);
    EXPECT_EQ(S->Canvas()->Pixels(0, 10), clBlack);
    EXPECT_EQ(S->Canvas()->Pixels(19, 10), clBlack);
    EXPECT_EQ(S->Canvas()->Pixels(10, 0), clWhite);   // side lines only, no fill
    EXPECT_EQ(S->Canvas()->Pixels(10, 10), clWhite);
}

TEST_F(Painters, GlossyFrame) {
    auto B = Canvas(40, 20, clWhite);
    DrawGlossyFrame(B->Canvas(), clYellow, clNone, 0, TRect(0, 0, 40, 20), clAqua, clGray, clNavy, clMaroon, clSilver,
                    clNone, clNone);
    TCanvas* C = B->Canvas();
    EXPECT_EQ(C->Pixels(0, 0), clAqua);      // behind the rounded corner
    EXPECT_EQ(C->Pixels(1, 0), clGray);      // corner edge
    EXPECT_EQ(C->Pixels(10, 0), clNavy);     // outline
    EXPECT_EQ(C->Pixels(0, 10), clNavy);     // left end
    EXPECT_EQ(C->Pixels(20, 10), clYellow);  // inside
    EXPECT_EQ(C->Pixels(20, 17), clMaroon);  // inner bottom line at B - 1
}

TEST_F(Painters, BlendAndCenterBar) {
    EXPECT_EQ(BlendColorAt(clBlack, clWhite, 0, 0, 10), clBlack);
    EXPECT_EQ(BlendColorAt(clBlack, clWhite, 0, 10, 10), clWhite);
    EXPECT_EQ(BlendColorAt(clBlack, clNone, 0, 5, 10), clBlack);
    EXPECT_EQ(BlendColorAt(clBlack, clWhite, 3, 3, 3), clBlack);   // no range: the start colour
    auto B = Canvas(104, 10);
    DrawCenterBar(B->Canvas(), TRect(0, 0, 104, 10), 150, clGreen, clRed, false, 100);
    EXPECT_EQ(B->Canvas()->Pixels(60, 5), clGreen);
    EXPECT_EQ(B->Canvas()->Pixels(100, 5), clGreen);
    EXPECT_EQ(B->Canvas()->Pixels(40, 5), clWhite);
    auto N = Canvas(104, 10);
    DrawCenterBar(N->Canvas(), TRect(0, 0, 104, 10), -50, clGreen, clRed, false, 100);
    EXPECT_EQ(N->Canvas()->Pixels(45, 5), clRed);
    EXPECT_EQ(N->Canvas()->Pixels(20, 5), clWhite);
    auto Z = Canvas(104, 10);
    DrawCenterBar(Z->Canvas(), TRect(0, 0, 104, 10), 5, clGreen, clRed, true, 0);   // no range: nothing
    EXPECT_EQ(Z->Canvas()->Pixels(52, 5), clWhite);
}

TEST_F(Painters, ProgressBar) {
    auto B = Canvas(104, 20);
    DrawProgressBar(B->Canvas(), TRect(2, 2, 102, 18), clBlue, false, clBlack, u"%d", 200, 0, 0, 0, 250, clBlack, clWhite,
                    clWhite);
    EXPECT_EQ(B->Canvas()->Pixels(95, 4), clBlue);   // 250 of 200: a full bar
    EXPECT_EQ(B->Canvas()->Pixels(1, 10), clBlack);  // border
    auto H = Canvas(104, 20);
    DrawProgressBar(H->Canvas(), TRect(2, 2, 102, 18), clBlue, false, clNone, u"", 100, 0, 0, 0, 42.6, clBlack, clYellow,
                    clWhite);
    EXPECT_EQ(H->Canvas()->Pixels(4, 3), clBlue);      // 43 %: done part
    EXPECT_EQ(H->Canvas()->Pixels(80, 3), clYellow);   // remainder
    auto Z = Canvas(104, 20);
    DrawProgressBar(Z->Canvas(), TRect(2, 2, 102, 18), clBlue, false, clNone, u"%s", 5, 5, 0, 0, 3, clBlack, clYellow,
                    clWhite);   // no range and a format that does not fit: an empty bar, no failure
    EXPECT_EQ(Z->Canvas()->Pixels(4, 3), clYellow);
}

// The pie on a pixel canvas and on one mapped in tenths of a millimetre with y growing upwards,
// as printing draws it: the sector from twelve o'clock clockwise to the hand is filled, the rest
// of the disc is not.
TEST_F(Painters, ProgressPieFillsTheSectorWhicheverWayTheYAxisPoints) {
    struct TCase {
        int Percent;
        // Which quarters (upper right, lower right, lower left, upper left) are filled.
        bool Filled[4];
    } Cases[] = {{0, {false, false, false, false}},
                 {25, {true, false, false, false}},
                 {50, {true, true, false, false}},
                 {75, {true, true, true, false}},
                 {100, {true, true, true, true}}};
    // Diameters in pixels and, at 96 pixels per inch, in tenths of a millimetre (20 pixels is a
    // printed cell pie).
    const std::pair<int, int> Sizes[] = {{41, 108}, {21, 56}};
    for (bool Upward : {false, true}) {
        for (const auto& [Pixels, Tenths] : Sizes) {
            for (const TCase& K : Cases) {
                SCOPED_TRACE(std::string(Upward ? "y upwards, " : "y downwards, ") + std::to_string(Pixels) + " pixels, " +
                             std::to_string(K.Percent) + "%");
                auto B = Canvas(60, 60);
                TCanvas* C = B->Canvas();
                TRect Pie(10, 10, 10 + Pixels, 10 + Pixels);
                if (Upward) {
                    SetMapMode(C->Handle(), MM_LOMETRIC);
                    SetWindowOrgEx(C->Handle(), 0, 0, nullptr);
                    SetViewportOrgEx(C->Handle(), 10, 10, nullptr);
                    Pie = TRect(0, 0, Tenths, -Tenths);
                }
                DrawProgressPie(C, Pie, clRed, Upward, K.Percent);
                if (Upward) SetMapMode(C->Handle(), MM_TEXT), SetViewportOrgEx(C->Handle(), 0, 0, nullptr);
                // The middle of each quarter, a quarter of the diameter off the centre along both axes.
                const int M = 10 + Pixels / 2, Q = Pixels / 4;
                const TPoint Probes[4] = {{M + Q, M - Q}, {M + Q, M + Q}, {M - Q, M + Q}, {M - Q, M - Q}};
                for (int q = 0; q < 4; ++q)
                    EXPECT_EQ(C->Pixels(Probes[q].X, Probes[q].Y), K.Filled[q] ? clRed : clWhite) << "quarter " << q;
                EXPECT_EQ(C->Pixels(5, 5), clWhite);   // outside the disc
                // The vertical radius (within a pixel of the middle where the mapping rounds) and
                // the outline stay grey.
                int Radius = 0;
                for (int x = M - 1; x <= M + 1; ++x) Radius += C->Pixels(x, M - Q) == 0x808080;
                EXPECT_GE(Radius, 1);
                EXPECT_EQ(C->Pixels(10, M), 0x808080);
            }
        }
    }
}

TEST_F(Painters, LevelProgressBarStacked) {
    auto B = Canvas(110, 12);
    TLevelBarStyle Style;
    Style.Level0Color = clLime;
    Style.Level1Color = clYellow;
    Style.Level3Color = clRed;
    Style.Level1Perc = 30;
    Style.Level2Perc = 70;
    Style.Stacked = true;
    Style.ShowPercentage = false;
    DrawLevelProgressBar(B->Canvas(), TRect(0, 0, 102, 12), 50, Style);
    TCanvas* C = B->Canvas();
    EXPECT_EQ(C->Pixels(1, 5), clLime);
    EXPECT_EQ(C->Pixels(30, 5), clLime);     // 30 pixels of level 0
    EXPECT_EQ(C->Pixels(31, 5), clYellow);   // then 20 of level 1
    EXPECT_EQ(C->Pixels(50, 5), clYellow);
    EXPECT_EQ(C->Pixels(51, 5), clWhite);
    EXPECT_EQ(C->Pixels(0, 5), clBlack);     // border
    Style.Stacked = false;
    DrawLevelProgressBar(C, TRect(0, 0, 102, 12), 100, Style);
    EXPECT_EQ(C->Pixels(90, 5), clRed);
}

TEST_F(Painters, LevelProgressBarBlocks) {
    auto B = Canvas(110, 12);
    TLevelBarStyle Style;
    Style.CompletionSmooth = false;
    Style.ShowPercentage = false;
    Style.Level0Color = clBlue;
    Style.Level1Perc = 90;
    DrawLevelProgressBar(B->Canvas(), TRect(0, 0, 102, 12), 25, Style);   // t = 25
    TCanvas* C = B->Canvas();
    EXPECT_EQ(C->Pixels(2, 5), clBlue);
    EXPECT_EQ(C->Pixels(8, 5), clBlue);
    EXPECT_EQ(C->Pixels(9, 5), clWhite);    // the gap
    EXPECT_EQ(C->Pixels(11, 5), clBlue);
    EXPECT_EQ(C->Pixels(20, 5), clBlue);    // last block of 6 pixels: 20 .. 25
    EXPECT_EQ(C->Pixels(25, 5), clBlue);
    EXPECT_EQ(C->Pixels(26, 5), clWhite);
}

TEST_F(Painters, CellShapes) {
    auto B = Canvas(30, 20);
    DrawCellShape(B->Canvas(), 0, 0, 20, 10, csCircle, clRed, clRed);
    EXPECT_EQ(B->Canvas()->Pixels(5, 5), clRed);    // a 10 x 10 circle at the top-left
    EXPECT_EQ(B->Canvas()->Pixels(15, 5), clWhite);
    auto S = Canvas(30, 30);
    DrawCellShape(S->Canvas(), 0, 0, 30, 30, csStar, clBlue, clBlue);
    EXPECT_EQ(S->Canvas()->Pixels(15, 15), clBlue);
    EXPECT_EQ(S->Canvas()->Pixels(2, 2), clWhite);
    auto A = Canvas(30, 30);
    DrawCellShape(A->Canvas(), 0, 0, 20, 20, csArrowUp, clGreen, clGreen);
    EXPECT_EQ(A->Canvas()->Pixels(10, 3), clGreen);   // tip
    EXPECT_EQ(A->Canvas()->Pixels(10, 17), clGreen);  // shaft
    EXPECT_EQ(A->Canvas()->Pixels(2, 17), clWhite);
    auto D = Canvas(10, 10);
    DrawDropMarker(D->Canvas(), 5, 2, clBlack);
    EXPECT_EQ(D->Canvas()->Pixels(5, 3), clBlack);
    FillRectColor(D->Canvas(), TRect(0, 8, 10, 10), clRed);
    EXPECT_EQ(D->Canvas()->Pixels(3, 9), clRed);
}

}  // namespace
