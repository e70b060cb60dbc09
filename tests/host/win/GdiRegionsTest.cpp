// Regions, clipping and the window surface's visible part.
#include "tests/host/win/GdiTestUtil.h"

using GdiTest::TCanvasFixture;

namespace {

std::vector<TRect> Rects(HRGN R) { return GetRegionRects(R); }

}  // namespace

TEST(GdiRegions, CombineModesGiveTheirPixels) {
    HRGN A = CreateRectRgn(0, 0, 10, 10), B = CreateRectRgn(5, 5, 15, 15), D = CreateRectRgn(0, 0, 0, 0);
    struct TCase { int Mode; int Type; int Area; bool In37, In77, In1212; };
    const TCase Cases[] = {
        {RGN_AND, SIMPLEREGION, 25, false, true, false},
        {RGN_OR, COMPLEXREGION, 175, true, true, true},
        {RGN_XOR, COMPLEXREGION, 150, true, false, true},
        {RGN_DIFF, COMPLEXREGION, 75, true, false, false},
        {RGN_COPY, SIMPLEREGION, 100, true, true, false},
    };
    for (const TCase& T : Cases) {
        EXPECT_EQ(CombineRgn(D, A, B, T.Mode), T.Type);
        int Area = 0;
        for (const TRect& R : Rects(D)) Area += R.Width() * R.Height();
        EXPECT_EQ(Area, T.Area) << T.Mode;
        EXPECT_EQ(bool(PtInRegion(D, 3, 7)), T.In37) << T.Mode;
        EXPECT_EQ(bool(PtInRegion(D, 7, 7)), T.In77) << T.Mode;
        EXPECT_EQ(bool(PtInRegion(D, 12, 12)), T.In1212) << T.Mode;
    }
    // The rectangles never overlap and come in bands.
    CombineRgn(D, A, B, RGN_OR);
    const auto Rs = Rects(D);
    for (size_t I = 0; I < Rs.size(); ++I)
        for (size_t K = I + 1; K < Rs.size(); ++K) {
            TRect X;
            EXPECT_FALSE(IntersectRect(X, Rs[I], Rs[K]));
        }
    RECT Box;
    EXPECT_EQ(GetRgnBox(D, &Box), COMPLEXREGION);
    EXPECT_EQ(Box, TRect(0, 0, 15, 15));
    EXPECT_FALSE(PtInRegion(A, 10, 5));   // right and bottom edges are outside
    EXPECT_TRUE(PtInRegion(A, 9, 9));
    const RECT Probe(9, 9, 20, 20), Away(10, 0, 20, 5);
    EXPECT_TRUE(RectInRegion(A, &Probe));
    EXPECT_FALSE(RectInRegion(A, &Away));
    HRGN Same = CreateRectRgn(0, 0, 5, 10), Other = CreateRectRgn(5, 0, 10, 10);
    CombineRgn(Same, Same, Other, RGN_OR);
    EXPECT_TRUE(EqualRgn(Same, A));   // pieces that join make the same region
    OffsetRgn(Same, 3, 4);
    GetRgnBox(Same, &Box);
    EXPECT_EQ(Box, TRect(3, 4, 13, 14));
    for (HRGN H : {A, B, D, Same, Other}) DeleteObject(H);
    // A stale handle is refused quietly.
    EXPECT_EQ(CombineRgn(D, A, B, RGN_OR), ERROR);
    EXPECT_FALSE(PtInRegion(A, 1, 1));
}

TEST(GdiRegions, EllipticAndPolygonRegionsAreSymmetricAndFollowTheFillMode) {
    HRGN E = CreateEllipticRgn(0, 0, 20, 12);
    RECT Box;
    GetRgnBox(E, &Box);
    EXPECT_EQ(Box, TRect(0, 0, 20, 12));
    for (int Y = 0; Y < 12; ++Y)
        for (int X = 0; X < 20; ++X) EXPECT_EQ(PtInRegion(E, X, Y), PtInRegion(E, 19 - X, 11 - Y)) << X << "," << Y;
    EXPECT_FALSE(PtInRegion(E, 0, 0));
    EXPECT_TRUE(PtInRegion(E, 10, 6));
    const POINT Star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    HRGN Alt = CreatePolygonRgn(Star, 5, ALTERNATE), Wind = CreatePolygonRgn(Star, 5, WINDING);
    EXPECT_FALSE(PtInRegion(Alt, 10, 11));
    EXPECT_TRUE(PtInRegion(Wind, 10, 11));
    const POINT Sq[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    HRGN P = CreatePolygonRgn(Sq, 4, ALTERNATE), R = CreateRectRgn(2, 2, 12, 12);
    EXPECT_TRUE(EqualRgn(P, R));
    HRGN RR = CreateRoundRectRgn(0, 0, 20, 20, 10, 10);
    EXPECT_FALSE(PtInRegion(RR, 0, 0));
    EXPECT_TRUE(PtInRegion(RR, 10, 0));
    EXPECT_TRUE(PtInRegion(RR, 0, 10));
    for (HRGN H : {E, Alt, Wind, P, R, RR}) DeleteObject(H);
}

TEST(GdiRegions, ClipRegionCutsDrawing) {
    TCanvasFixture C(30, 30);
    HRGN Clip = CreateRectRgn(5, 5, 15, 15);
    EXPECT_EQ(SelectClipRgn(C.DC, Clip), SIMPLEREGION);
    DeleteObject(Clip);   // the DC keeps its own copy
    SelectObject(C.DC, GetStockObject(BLACK_BRUSH));
    Rectangle(C.DC, 0, 0, 30, 30);
    EXPECT_EQ(C.Ink(), TRect(5, 5, 15, 15));
    RECT Box;
    EXPECT_EQ(GetClipBox(C.DC, &Box), SIMPLEREGION);
    EXPECT_EQ(Box, TRect(5, 5, 15, 15));
    ExcludeClipRect(C.DC, 8, 8, 12, 12);
    IntersectClipRect(C.DC, 0, 0, 30, 10);
    TCanvasFixture D(30, 30);
    SelectClipRgn(D.DC, nullptr);
    HRGN Same = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(GetClipRgn(C.DC, Same), 1);
    EXPECT_TRUE(PtInRegion(Same, 5, 5));
    EXPECT_FALSE(PtInRegion(Same, 9, 9));
    EXPECT_FALSE(PtInRegion(Same, 5, 12));
    EXPECT_EQ(GetClipRgn(D.DC, Same), 0);
    DeleteObject(Same);
    HBRUSH Red = CreateSolidBrush(RGB(255, 0, 0));
    RECT All(0, 0, 30, 30);
    FillRect(C.DC, &All, Red);
    EXPECT_EQ(C.At(6, 6), 0xFF0000u);
    EXPECT_EQ(C.At(9, 9), 0u);          // excluded: still black
    EXPECT_EQ(C.At(6, 12), 0u);         // outside the intersected band
    SelectClipRgn(C.DC, nullptr);
    FillRect(C.DC, &All, Red);
    EXPECT_EQ(C.Count(0xFF0000), 900);
    DeleteObject(Red);
}

TEST(GdiRegions, SaveAndRestoreBringBackTheClip) {
    TCanvasFixture C(20, 20);
    const int Level = SaveDC(C.DC);
    IntersectClipRect(C.DC, 0, 0, 5, 5);
    SetTextColor(C.DC, RGB(1, 2, 3));
    RECT Box;
    GetClipBox(C.DC, &Box);
    EXPECT_EQ(Box, TRect(0, 0, 5, 5));
    EXPECT_TRUE(RestoreDC(C.DC, Level));
    GetClipBox(C.DC, &Box);
    EXPECT_EQ(Box, TRect(0, 0, 20, 20));
    EXPECT_EQ(GetTextColor(C.DC), RGB(0, 0, 0));
    EXPECT_FALSE(RestoreDC(C.DC, -1));   // nothing saved any more
    SaveDC(C.DC);
    SaveDC(C.DC);
    EXPECT_TRUE(RestoreDC(C.DC, -2));
    EXPECT_FALSE(RestoreDC(C.DC, 1));
}

TEST(GdiRegions, PaintingRegions) {
    TCanvasFixture C(30, 30);
    HRGN R = CreateEllipticRgn(0, 0, 20, 20);
    HBRUSH Blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRgn(C.DC, R, Blue);
    EXPECT_EQ(C.Ink(), TRect(0, 0, 20, 20));
    const int Filled = C.Count(0x0000FF);
    TCanvasFixture F(30, 30);
    FrameRgn(F.DC, R, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, 1);
    EXPECT_EQ(F.Ink(), TRect(0, 0, 20, 20));
    EXPECT_EQ(F.At(10, 10), 0xFFFFFFu);
    EXPECT_EQ(F.At(10, 0), 0u);
    EXPECT_LT(F.Count(0), Filled / 2);
    InvertRgn(C.DC, R);
    EXPECT_EQ(C.Count(0xFFFF00), Filled);
    DeleteObject(R);
    DeleteObject(Blue);
}

TEST(GdiRegions, SurfaceDCsDrawOnlyOnTheirVisiblePart) {
    TSurface S;
    S.Resize(40, 30, 0xFFFFFFFF);
    // A child window at (10, 5) whose right part is covered by a sibling.
    HDC DC = CreateSurfaceDC(&S, TPoint(10, 5), {TRect(10, 5, 25, 25)}, reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(SurfaceDCWindow(DC), reinterpret_cast<HWND>(0x1234));
    RECT All(0, 0, 100, 100);
    FillRect(DC, &All, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    TRect Ink(1000, 1000, -1, -1);
    for (int Y = 0; Y < 30; ++Y)
        for (int X = 0; X < 40; ++X)
            if ((S.Pixel(X, Y) & 0xFFFFFF) == 0) {
                Ink.Left = std::min(Ink.Left, X); Ink.Top = std::min(Ink.Top, Y);
                Ink.Right = std::max(Ink.Right, X + 1); Ink.Bottom = std::max(Ink.Bottom, Y + 1);
            }
    EXPECT_EQ(Ink, TRect(10, 5, 25, 25));
    RECT Box;
    GetClipBox(DC, &Box);
    EXPECT_EQ(Box, TRect(0, 0, 15, 20));   // in the window's own coordinates
    SetSurfaceDCVisibleRects(DC, {});
    S.Resize(40, 30, 0xFFFFFFFF);
    FillRect(DC, &All, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    for (uint32_t P : S.Pixels) EXPECT_EQ(P, 0xFFFFFFFFu);
    // The surface may be resized (or emptied) while the DC lives.
    S.Resize(0, 0);
    SetSurfaceDCVisibleRects(DC, {TRect(0, 0, 40, 30)});
    FillRect(DC, &All, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    TextOut(DC, 0, 0, u"x", 1);
    DeleteSurfaceDC(DC);
    EXPECT_EQ(SurfaceDCWindow(DC), nullptr);
    EXPECT_EQ(FillRect(DC, &All, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
}
