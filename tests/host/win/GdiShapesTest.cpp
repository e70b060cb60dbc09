// Which pixels lines, rectangles, ellipses, polygons and arcs cover.
#include <limits>
#include "tests/host/win/GdiTestUtil.h"

using GdiTest::TCanvasFixture;

namespace {

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0;

struct TPenBrush {
    HDC DC;
    HGDIOBJ OldPen, OldBrush;
    TPenBrush(HDC D, HPEN P, HBRUSH B) : DC(D) {
        OldPen = SelectObject(DC, P);
        OldBrush = SelectObject(DC, B);
    }
    ~TPenBrush() {
        DeleteObject(SelectObject(DC, OldPen));
        DeleteObject(SelectObject(DC, OldBrush));
    }
};

}  // namespace

TEST(GdiShapes, FillRectExcludesRightAndBottomEdges) {
    TCanvasFixture C(20, 20);
    HBRUSH B = CreateSolidBrush(RGB(255, 0, 0));
    RECT R(2, 3, 7, 9);
    FillRect(C.DC, &R, B);
    EXPECT_EQ(C.Ink(), TRect(2, 3, 7, 9));
    EXPECT_EQ(C.Count(kRed), 5 * 6);
    DeleteObject(B);
}

TEST(GdiShapes, RectangleFramesWithPenAndFillsWithBrush) {
    TCanvasFixture C(12, 10);
    TPenBrush PB(C.DC, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), CreateSolidBrush(RGB(255, 0, 0)));
    Rectangle(C.DC, 1, 1, 7, 6);
    EXPECT_EQ(C.Picture(0, 0, 9, 7),
              ".........\n"
              ".######..\n"
              ".#oooo#..\n"
              ".#oooo#..\n"
              ".#oooo#..\n"
              ".######..\n"
              ".........\n");
    EXPECT_EQ(C.At(1, 1), kBlack);
    EXPECT_EQ(C.At(6, 5), kBlack);
    EXPECT_EQ(C.At(2, 2), kRed);
    EXPECT_EQ(C.Count(kRed), 4 * 3);
}

TEST(GdiShapes, RectangleWithoutPenLosesRightAndBottomPixel) {
    TCanvasFixture C(12, 10);
    TPenBrush PB(C.DC, static_cast<HPEN>(GetStockObject(NULL_PEN)), CreateSolidBrush(RGB(0, 0, 255)));
    Rectangle(C.DC, 1, 1, 7, 6);
    EXPECT_EQ(C.Ink(), TRect(1, 1, 6, 5));
}

TEST(GdiShapes, WidePenIsCentredOnTheFrameAndInsideFrameStaysInside) {
    TCanvasFixture C(30, 30);
    {
        TPenBrush PB(C.DC, CreatePen(PS_SOLID, 3, RGB(0, 0, 0)), static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
        Rectangle(C.DC, 5, 5, 15, 15);
    }
    EXPECT_EQ(C.Ink(), TRect(4, 4, 16, 16));
    EXPECT_EQ(C.At(6, 10), kBlack);
    EXPECT_EQ(C.At(7, 10), kWhite);
    TCanvasFixture D(30, 30);
    {
        TPenBrush PB(D.DC, CreatePen(PS_INSIDEFRAME, 3, RGB(0, 0, 0)), static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
        Rectangle(D.DC, 5, 5, 15, 15);
    }
    EXPECT_EQ(D.Ink(), TRect(5, 5, 15, 15));
    EXPECT_EQ(D.At(7, 10), kBlack);
    EXPECT_EQ(D.At(8, 10), kWhite);
}

TEST(GdiShapes, LinesLeaveOutTheirEndPoint) {
    struct TCase { TPoint A, B; int Count; TPoint First, Last; };
    const TCase Cases[] = {
        {{2, 5}, {9, 5}, 7, {2, 5}, {8, 5}},     // horizontal
        {{4, 1}, {4, 8}, 7, {4, 1}, {4, 7}},     // vertical
        {{1, 1}, {7, 7}, 6, {1, 1}, {6, 6}},     // diagonal
        {{9, 8}, {3, 2}, 6, {9, 8}, {4, 3}},     // diagonal backwards
        {{3, 3}, {3, 3}, 0, {0, 0}, {0, 0}},     // a point draws nothing
    };
    for (const TCase& T : Cases) {
        TCanvasFixture C(12, 12);
        MoveToEx(C.DC, T.A.X, T.A.Y, nullptr);
        LineTo(C.DC, T.B.X, T.B.Y);
        EXPECT_EQ(C.Count(kBlack), T.Count) << T.A.X << "," << T.A.Y << " -> " << T.B.X << "," << T.B.Y;
        if (T.Count) {
            EXPECT_EQ(C.At(T.First.X, T.First.Y), kBlack);
            EXPECT_EQ(C.At(T.Last.X, T.Last.Y), kBlack);
            EXPECT_EQ(C.At(T.B.X, T.B.Y), kWhite);
        }
        POINT P;
        GetCurrentPositionEx(C.DC, &P);
        EXPECT_EQ(P, T.B);
    }
}

TEST(GdiShapes, PolylineJoinsSegmentsWithoutGapsOrDoubles) {
    TCanvasFixture C(12, 12);
    SetROP2(C.DC, R2_XORPEN);
    SelectObject(C.DC, GetStockObject(WHITE_PEN));
    const POINT Pts[] = {{1, 1}, {8, 1}, {8, 8}, {1, 8}, {1, 1}};
    Polyline(C.DC, Pts, 5);
    // XOR with white turns white into black; a pixel drawn twice would turn back to white.
    EXPECT_EQ(C.Count(kBlack), 28);
    EXPECT_EQ(C.At(8, 1), kBlack);
    EXPECT_EQ(C.At(1, 8), kBlack);
}

TEST(GdiShapes, DashedPenFollowsItsPattern) {
    TCanvasFixture C(40, 4);
    SelectObject(C.DC, CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
    SetBkMode(C.DC, TRANSPARENT);
    MoveToEx(C.DC, 0, 1, nullptr);
    LineTo(C.DC, 12, 1);
    EXPECT_EQ(C.Picture(0, 1, 12, 2), "###...###...\n");
    DeleteObject(SelectObject(C.DC, GetStockObject(BLACK_PEN)));
}

TEST(GdiShapes, EllipseFitsItsBoxSymmetrically) {
    TCanvasFixture C(30, 30);
    TPenBrush PB(C.DC, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), CreateSolidBrush(RGB(255, 0, 0)));
    Ellipse(C.DC, 5, 6, 21, 18);
    EXPECT_EQ(C.Ink(), TRect(5, 6, 21, 18));
    EXPECT_EQ(C.At(5, 6), kWhite);     // corners stay empty
    EXPECT_EQ(C.At(20, 17), kWhite);
    EXPECT_EQ(C.At(13, 12), kRed);     // the middle takes the brush
    for (int Y = 6; Y < 18; ++Y)
        for (int X = 5; X < 21; ++X) {
            EXPECT_EQ(C.At(X, Y), C.At(5 + 20 - X, Y)) << X << "," << Y;   // mirror images
            EXPECT_EQ(C.At(X, Y), C.At(X, 6 + 17 - Y)) << X << "," << Y;
        }
    // The outline is closed: every row inside has black at both ends.
    for (int Y = 6; Y < 18; ++Y) {
        int First = -1;
        for (int X = 5; X < 21 && First < 0; ++X) if (C.At(X, Y) != kWhite) First = X;
        ASSERT_GE(First, 0);
        EXPECT_EQ(C.At(First, Y), kBlack);
    }
}

TEST(GdiShapes, PolygonFillsInsideAndOutlinesItsEdges) {
    TCanvasFixture C(20, 20);
    TPenBrush PB(C.DC, static_cast<HPEN>(GetStockObject(NULL_PEN)), CreateSolidBrush(RGB(0, 0, 255)));
    const POINT Square[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    Polygon(C.DC, Square, 4);
    EXPECT_EQ(C.Ink(), TRect(2, 2, 12, 12));   // the same pixels as a 10x10 rectangle region
    EXPECT_EQ(C.Count(kBlue), 100);
    SelectObject(C.DC, GetStockObject(BLACK_PEN));
    Polygon(C.DC, Square, 4);
    EXPECT_EQ(C.Ink(), TRect(2, 2, 13, 13));   // the outline includes the far edges
}

TEST(GdiShapes, PolygonFillModesDifferOnAStar) {
    const POINT Star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    TCanvasFixture A(21, 21), W(21, 21);
    for (TCanvasFixture* C : {&A, &W}) {
        SelectObject(C->DC, GetStockObject(NULL_PEN));
        SelectObject(C->DC, GetStockObject(BLACK_BRUSH));
    }
    SetPolyFillMode(A.DC, ALTERNATE);
    SetPolyFillMode(W.DC, WINDING);
    Polygon(A.DC, Star, 5);
    Polygon(W.DC, Star, 5);
    EXPECT_EQ(A.At(10, 11), kWhite);   // the centre pentagon is a hole with the even-odd rule
    EXPECT_EQ(W.At(10, 11), kBlack);
    EXPECT_GT(W.Count(kBlack), A.Count(kBlack));
}

TEST(GdiShapes, RoundRectRoundsOnlyItsCorners) {
    TCanvasFixture C(30, 30);
    TPenBrush PB(C.DC, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    RoundRect(C.DC, 2, 2, 22, 18, 8, 8);
    EXPECT_EQ(C.Ink(), TRect(2, 2, 22, 18));
    EXPECT_EQ(C.At(2, 2), kWhite);
    EXPECT_EQ(C.At(12, 2), kBlack);
    EXPECT_EQ(C.At(2, 10), kBlack);
    EXPECT_EQ(C.At(21, 10), kBlack);
    EXPECT_EQ(C.At(12, 17), kBlack);
}

TEST(GdiShapes, PieAndChordCoverTheirPart) {
    TCanvasFixture P(30, 30), Ch(30, 30);
    for (TCanvasFixture* C : {&P, &Ch}) {
        SelectObject(C->DC, GetStockObject(NULL_PEN));
        SelectObject(C->DC, GetStockObject(BLACK_BRUSH));
    }
    // The upper-right quarter: counter-clockwise from the ray to the right to the ray upwards.
    Pie(P.DC, 0, 0, 30, 30, 30, 15, 15, 0);
    EXPECT_EQ(P.At(22, 8), kBlack);
    EXPECT_EQ(P.At(8, 8), kWhite);
    EXPECT_EQ(P.At(22, 22), kWhite);
    EXPECT_EQ(P.At(8, 22), kWhite);
    Chord(Ch.DC, 0, 0, 30, 30, 30, 15, 15, 0);
    EXPECT_EQ(Ch.At(25, 5), kBlack);    // beyond the chord
    EXPECT_EQ(Ch.At(17, 13), kWhite);   // between chord and centre
    TCanvasFixture A(30, 30);
    Arc(A.DC, 0, 0, 30, 30, 0, 15, 30, 15);   // the lower half
    EXPECT_EQ(A.Ink().Top, 15);
    EXPECT_EQ(A.At(15, 29), kBlack);
}

// Boxes as wide as the integer range (pictures from damaged files) are drawn as the huge
// ellipses they are: the canvas sits just below and right of their centre.
TEST(GdiShapes, ArcsOfBoxesAtTheIntegerLimits) {
    constexpr int Min = std::numeric_limits<int>::min(), Max = std::numeric_limits<int>::max();
    struct TCase {
        const char* What;
        BOOL (*Draw)(HDC, int, int, int, int, int, int, int, int);
        POINT From, To;
        bool CoversCanvas;
    };
    // Counter-clockwise from the ray through From to the ray through To: downwards then to the
    // right sweeps the quarter holding the canvas, the other way round everything else.
    const TCase Cases[] = {
        {"pie over the canvas", Pie, {0, 40}, {40, 0}, true},
        {"pie beside the canvas", Pie, {40, 0}, {0, 40}, false},
        {"chord cutting the canvas off", Chord, {0, 40}, {40, 0}, false},
        {"chord keeping the canvas", Chord, {40, 0}, {0, 40}, true},
    };
    for (const TCase& K : Cases) {
        SCOPED_TRACE(K.What);
        TCanvasFixture C(40, 40);
        SelectObject(C.DC, GetStockObject(NULL_PEN));
        SelectObject(C.DC, GetStockObject(BLACK_BRUSH));
        K.Draw(C.DC, Min, Min, Max, Max, K.From.X, K.From.Y, K.To.X, K.To.Y);
        EXPECT_EQ(C.At(20, 20), K.CoversCanvas ? kBlack : kWhite);
        EXPECT_EQ(C.At(35, 35), K.CoversCanvas ? kBlack : kWhite);
    }
    // ArcTo draws the line to the arc's start (straight down, far off) and ends at its end.
    TCanvasFixture A(40, 40);
    MoveToEx(A.DC, 20, 10, nullptr);
    ArcTo(A.DC, Min, Min, Max, Max, 20, Max, Max, 20);
    EXPECT_EQ(A.At(20, 30), kBlack);
    EXPECT_EQ(A.At(10, 30), kWhite);
    POINT End;
    GetCurrentPositionEx(A.DC, &End);
    EXPECT_GT(End.X, 1 << 29);
    EXPECT_LT(std::abs(End.Y), 1 << 20);
}

TEST(GdiShapes, FloodFillStopsAtTheBorderColour) {
    TCanvasFixture C(20, 20);
    SelectObject(C.DC, GetStockObject(NULL_BRUSH));
    Rectangle(C.DC, 2, 2, 12, 12);
    HBRUSH Red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(C.DC, Red);
    EXPECT_TRUE(FloodFill(C.DC, 5, 5, RGB(0, 0, 0)));
    EXPECT_EQ(C.Count(kRed), 8 * 8);
    EXPECT_EQ(C.At(15, 15), kWhite);
    EXPECT_TRUE(ExtFloodFill(C.DC, 15, 15, RGB(255, 255, 255), FLOODFILLSURFACE));
    EXPECT_EQ(C.At(0, 0), kRed);
    EXPECT_EQ(C.At(5, 5), kRed);
    EXPECT_EQ(C.At(2, 2), kBlack);
    SelectObject(C.DC, GetStockObject(WHITE_BRUSH));
    DeleteObject(Red);
}

TEST(GdiShapes, PixelsReadBackAndOutsideIsInvalid) {
    TCanvasFixture C(10, 10);
    EXPECT_EQ(SetPixel(C.DC, 3, 4, RGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(C.DC, 3, 4), RGB(10, 20, 30));
    EXPECT_EQ(C.At(3, 4), 0x0A141Eu);
    EXPECT_EQ(GetPixel(C.DC, 10, 4), COLORREF(CLR_INVALID));
    EXPECT_EQ(GetPixel(C.DC, -1, 0), COLORREF(CLR_INVALID));
    EXPECT_EQ(C.Surface.Pixel(3, 4) >> 24, 0xFFu);   // window surfaces stay opaque
}
