// Filled figures (rectangles, ellipses, rounded rectangles, polygons), rectangle calls, pixels and
// flood fills.
//
// A figure's right and bottom edges are exclusive: Rectangle(0, 0, 10, 10) with a one-pixel pen
// covers x and y 0..9, the frame in the pen and the inside in the brush. Without a pen the figure
// loses one more pixel at the right and bottom, as on Windows.
#include <algorithm>
#include "host/win/GdiInternal.h"

namespace Gdi {

namespace {

// A filled figure and its outline, given as the spans of the figure for a box (raster coordinates).
template <typename MakeSpans>
void DrawFigure(TDC& D, TRect Box, MakeSpans&& Make) {
    const TPenInfo Pen = PenInfo(D);
    const TRect Lim = DrawLimit(D, Pen.Width + 2);
    if (Pen.Null) {
        TSpans S;
        Make(S, TRect(Box.Left, Box.Top, Box.Right - 1, Box.Bottom - 1), Lim);
        PaintWithBrush(D, TRegion::FromSpans(std::move(S)));
        return;
    }
    if (!Pen.Wide()) {
        TSpans S;
        Make(S, Box, Lim);
        const TRegion Shape = TRegion::FromSpans(std::move(S));
        const TRegion Edge = Outline(Shape);
        PaintWithBrush(D, TRegion::Combine(Shape, Edge, RGN_DIFF));
        PaintWithPen(D, Edge);
        return;
    }
    const int W = Pen.Width;
    TRect Outer = Box;
    if (!Pen.InsideFrame) Outer = TRect(Box.Left - W / 2, Box.Top - W / 2, Box.Right - 1 - W / 2 + W, Box.Bottom - 1 - W / 2 + W);
    TRect Inner = Outer;
    InflateRect(Inner, -W, -W);
    TSpans SO, SI;
    Make(SO, Outer, Lim);
    if (!Inner.IsEmpty()) Make(SI, Inner, Lim);
    const TRegion RO = TRegion::FromSpans(std::move(SO)), RI = TRegion::FromSpans(std::move(SI));
    PaintWithBrush(D, RI);
    PaintWithPen(D, TRegion::Combine(RO, RI, RGN_DIFF));
}

std::vector<std::pair<double, double>> RasterPolygon(const TDC& D, const std::vector<std::pair<double, double>>& Logical) {
    const TMatrix M = D.Transform();
    std::vector<std::pair<double, double>> Out;
    for (auto& P : Logical) Out.push_back({std::floor(M.X(P.first, P.second) + 0.5), std::floor(M.Y(P.first, P.second) + 0.5)});
    return Out;
}

// Fills polygons (raster coordinates) with the brush and strokes each one closed with the pen.
void DrawPolygons(TDC& D, const std::vector<std::vector<std::pair<double, double>>>& Polys) {
    TSpans S;
    const TRect Lim = DrawLimit(D, 2);
    AddPolygonSpans(S, Polys, D.S.PolyFillMode, &Lim);
    PaintWithBrush(D, TRegion::FromSpans(std::move(S)));
    for (auto& P : Polys) {
        std::vector<TPoint> Pts;
        for (auto& Q : P) Pts.push_back({int(Q.first), int(Q.second)});
        StrokePath(D, Pts, true);
    }
}

// An ellipse inscribed in a logical box as a polygon (used when the transform turns figures).
std::vector<std::pair<double, double>> EllipsePoints(double L, double T, double R, double B, int N = 72) {
    std::vector<std::pair<double, double>> Out;
    const double CX = (L + R) / 2, CY = (T + B) / 2, RX = (R - L) / 2, RY = (B - T) / 2;
    for (int I = 0; I < N; ++I) {
        const double A = 2 * M_PI * I / N;
        Out.push_back({CX + RX * std::cos(A), CY - RY * std::sin(A)});
    }
    return Out;
}

}  // namespace

}  // namespace Gdi

using namespace Gdi;

BOOL Rectangle(HDC DC, int Left, int Top, int Right, int Bottom) {
    TDC* D = LookupDC(DC);
    if (!D) return FALSE;
    if (!D->Transform().AxisAligned()) {
        DrawPolygons(*D, {RasterPolygon(*D, {{Left, Top}, {Right, Top}, {Right, Bottom}, {Left, Bottom}})});
        return TRUE;
    }
    const TRect Box = RasterRect(*D, Left, Top, Right, Bottom);
    const TPenInfo Pen = PenInfo(*D);
    if (!Pen.Null && !Pen.Wide() && Pen.Style != PS_SOLID && Pen.Style != PS_INSIDEFRAME) {
        // Styled frames follow the dash pattern around the figure.
        PaintWithBrush(*D, TRegion(TRect(Box.Left + 1, Box.Top + 1, Box.Right - 1, Box.Bottom - 1)));
        StrokePath(*D, {{Box.Left, Box.Top}, {Box.Right - 1, Box.Top}, {Box.Right - 1, Box.Bottom - 1}, {Box.Left, Box.Bottom - 1}}, true);
        return TRUE;
    }
    if (!Pen.Wide()) {
        // The figure is one rectangle: its inside in the brush, its edge pixels in the pen.
        const TRect Lim = DrawLimit(*D, Pen.Width + 2);
        TRect C;
        const TRect Figure = Pen.Null ? TRect(Box.Left, Box.Top, Box.Right - 1, Box.Bottom - 1) : Box;
        if (!IntersectRect(C, Figure, Lim)) return TRUE;
        if (Pen.Null) {
            PaintWithBrush(*D, TRegion(C));
            return TRUE;
        }
        const TRegion Shape(C);
        const TRegion Edge = Outline(Shape);
        if (C.Right - C.Left > 2 && C.Bottom - C.Top > 2)
            PaintWithBrush(*D, TRegion(TRect(C.Left + 1, C.Top + 1, C.Right - 1, C.Bottom - 1)));
        PaintWithPen(*D, Edge);
        return TRUE;
    }
    DrawFigure(*D, Box, [](TSpans& S, const TRect& R, const TRect& Lim) {
        TRect C;
        if (IntersectRect(C, R, Lim))
            for (int Y = C.Top; Y < C.Bottom; ++Y) S.push_back({Y, C.Left, C.Right});
    });
    return TRUE;
}

BOOL Ellipse(HDC DC, int Left, int Top, int Right, int Bottom) {
    TDC* D = LookupDC(DC);
    if (!D) return FALSE;
    if (!D->Transform().AxisAligned()) {
        DrawPolygons(*D, {RasterPolygon(*D, EllipsePoints(Left, Top, Right, Bottom))});
        return TRUE;
    }
    DrawFigure(*D, RasterRect(*D, Left, Top, Right, Bottom),
               [](TSpans& S, const TRect& R, const TRect& Lim) { AddEllipseSpans(S, R.Left, R.Top, R.Right, R.Bottom, &Lim); });
    return TRUE;
}

BOOL RoundRect(HDC DC, int Left, int Top, int Right, int Bottom, int Width, int Height) {
    TDC* D = LookupDC(DC);
    if (!D) return FALSE;
    const int EW = int(std::lround(std::abs(Width) * D->ScaleX()));
    const int EH = int(std::lround(std::abs(Height) * D->ScaleY()));
    DrawFigure(*D, RasterRect(*D, Left, Top, Right, Bottom),
               [&](TSpans& S, const TRect& R, const TRect& Lim) { AddRoundRectSpans(S, R.Left, R.Top, R.Right, R.Bottom, EW, EH, &Lim); });
    return TRUE;
}

BOOL Polygon(HDC DC, const POINT* Points, int Count) {
    TDC* D = LookupDC(DC);
    if (!D || !Points || Count < 2) return FALSE;
    std::vector<std::pair<double, double>> P;
    for (int I = 0; I < Count; ++I) P.push_back({double(Points[I].X), double(Points[I].Y)});
    DrawPolygons(*D, {RasterPolygon(*D, P)});
    return TRUE;
}

BOOL PolyPolygon(HDC DC, const POINT* Points, const INT* Counts, int PolygonCount) {
    TDC* D = LookupDC(DC);
    if (!D || !Points || !Counts || PolygonCount <= 0) return FALSE;
    std::vector<std::vector<std::pair<double, double>>> Polys;
    const POINT* Q = Points;
    for (int I = 0; I < PolygonCount; ++I) {
        if (Counts[I] < 2) return FALSE;
        std::vector<std::pair<double, double>> P;
        for (int K = 0; K < Counts[I]; ++K) P.push_back({double(Q[K].X), double(Q[K].Y)});
        Q += Counts[I];
        Polys.push_back(RasterPolygon(*D, P));
    }
    DrawPolygons(*D, Polys);
    return TRUE;
}

// ---- rectangles with a brush ---------------------------------------------------------------------

int FillRect(HDC DC, const RECT* Rect, HBRUSH Brush) {
    TDC* D = LookupDC(DC);
    auto B = ResolveBrush(Brush);
    if (!D || !Rect || !B) return 0;
    const TRaster R = D->Raster();
    if (!R.Valid()) return 1;
    const TRect Box = RasterRect(*D, Rect->Left, Rect->Top, Rect->Right, Rect->Bottom);
    Gdi::FillRect(R, D->RasterClip(), Box, BrushFill(*D, R, B.get()), R2_COPYPEN);
    return 1;
}

int FrameRect(HDC DC, const RECT* Rect, HBRUSH Brush) {
    TDC* D = LookupDC(DC);
    auto B = ResolveBrush(Brush);
    if (!D || !Rect || !B) return 0;
    const TRaster R = D->Raster();
    if (!R.Valid()) return 1;
    const TRect Box = RasterRect(*D, Rect->Left, Rect->Top, Rect->Right, Rect->Bottom);
    if (Box.IsEmpty()) return 1;
    TRect Inner = Box;
    InflateRect(Inner, -1, -1);
    const TRegion Frame = TRegion::Combine(TRegion(Box), TRegion(Inner), RGN_DIFF);
    FillRegion(R, D->RasterClip(), Frame, BrushFill(*D, R, B.get()), R2_COPYPEN);
    return 1;
}

BOOL InvertRect(HDC DC, const RECT* Rect) {
    TDC* D = LookupDC(DC);
    if (!D || !Rect) return FALSE;
    const TRaster R = D->Raster();
    if (!R.Valid()) return TRUE;
    Gdi::FillRect(R, D->RasterClip(), RasterRect(*D, Rect->Left, Rect->Top, Rect->Right, Rect->Bottom), SolidFill(R, 0), R2_NOT);
    return TRUE;
}

BOOL DrawFocusRect(HDC DC, const RECT* Rect) {
    TDC* D = LookupDC(DC);
    if (!D || !Rect) return FALSE;
    const TRaster R = D->Raster();
    if (!R.Valid()) return TRUE;
    const TRect Box = RasterRect(*D, Rect->Left, Rect->Top, Rect->Right, Rect->Bottom);
    if (Box.IsEmpty()) return TRUE;
    TRect Inner = Box;
    InflateRect(Inner, -1, -1);
    const TRegion Frame = TRegion::Combine(TRegion(Box), TRegion(Inner), RGN_DIFF);
    // A checkerboard of the background colour (on) and the text colour (off), XORed onto the
    // pixels: with the usual black on white every other pixel is inverted and the rest kept.
    TFill F;
    F.None = false;
    F.Solid = false;
    F.W = F.H = 2;
    F.OrgX = D->Origin.X;
    F.OrgY = D->Origin.Y;
    const uint32_t On = R.RgbToRaw(ToRgb(D->S.BkColor)), Off = R.RgbToRaw(ToRgb(D->S.TextColor));
    F.Pattern = {On, Off, Off, On};
    F.Opaque = {1, 1, 1, 1};
    FillRegion(R, D->RasterClip(), Frame, F, R2_XORPEN);
    return TRUE;
}

// ---- pixels --------------------------------------------------------------------------------------

COLORREF SetPixel(HDC DC, int X, int Y, COLORREF Color) {
    TDC* D = LookupDC(DC);
    if (!D) return COLORREF(CLR_INVALID);
    const TRaster R = D->Raster();
    const TPoint P = D->ToRaster(X, Y);
    if (!R.Valid() || !D->RasterClip().Contains(P.X, P.Y)) return COLORREF(CLR_INVALID);
    const uint32_t Raw = R.RgbToRaw(ToRgb(Color));
    R.PutRaw(P.X, P.Y, Raw);
    return ToColorRef(R.RawToRgb(Raw));
}

BOOL SetPixelV(HDC DC, int X, int Y, COLORREF Color) {
    return SetPixel(DC, X, Y, Color) == COLORREF(CLR_INVALID) ? FALSE : TRUE;
}

COLORREF GetPixel(HDC DC, int X, int Y) {
    TDC* D = LookupDC(DC);
    if (!D) return COLORREF(CLR_INVALID);
    const TRaster R = D->Raster();
    const TPoint P = D->ToRaster(X, Y);
    if (!R.Valid() || !D->RasterClip().Contains(P.X, P.Y)) return COLORREF(CLR_INVALID);
    return ToColorRef(R.GetRgb(P.X, P.Y));
}

// ---- flood fill ----------------------------------------------------------------------------------

BOOL ExtFloodFill(HDC DC, int X, int Y, COLORREF Color, UINT Type) {
    TDC* D = LookupDC(DC);
    if (!D) return FALSE;
    const TRaster R = D->Raster();
    const TPoint Seed = D->ToRaster(X, Y);
    const TRegion Clip = D->RasterClip();
    if (!R.Valid() || !Clip.Contains(Seed.X, Seed.Y)) return FALSE;
    const uint32_t Ref = R.RgbToRaw(ToRgb(Color));
    auto Inside = [&](int PX, int PY) {
        const uint32_t V = R.GetRaw(PX, PY);
        return Type == FLOODFILLSURFACE ? V == Ref : V != Ref;
    };
    if (!Inside(Seed.X, Seed.Y)) return FALSE;
    const TRect Box = Clip.Box();
    std::vector<uint8_t> Seen(size_t(Box.Width()) * size_t(Box.Height()), 0);
    auto Mark = [&](int PX, int PY) -> uint8_t& { return Seen[size_t(PY - Box.Top) * size_t(Box.Width()) + size_t(PX - Box.Left)]; };
    TSpans Spans;
    std::vector<TPoint> Stack = {Seed};
    while (!Stack.empty()) {
        const TPoint P = Stack.back();
        Stack.pop_back();
        if (Mark(P.X, P.Y) || !Inside(P.X, P.Y) || !Clip.Contains(P.X, P.Y)) continue;
        int L = P.X, Rt = P.X;
        while (L - 1 >= Box.Left && !Mark(L - 1, P.Y) && Clip.Contains(L - 1, P.Y) && Inside(L - 1, P.Y)) --L;
        while (Rt + 1 < Box.Right && !Mark(Rt + 1, P.Y) && Clip.Contains(Rt + 1, P.Y) && Inside(Rt + 1, P.Y)) ++Rt;
        for (int I = L; I <= Rt; ++I) Mark(I, P.Y) = 1;
        Spans.push_back({P.Y, L, Rt + 1});
        for (int NY : {P.Y - 1, P.Y + 1}) {
            if (NY < Box.Top || NY >= Box.Bottom) continue;
            for (int I = L; I <= Rt; ++I)
                if (!Mark(I, NY)) Stack.push_back({I, NY});
        }
    }
    Gdi::FillRegion(R, Clip, TRegion::FromSpans(std::move(Spans)), BrushFill(*D, R, D->S.Brush.get()), R2_COPYPEN);
    return TRUE;
}

BOOL FloodFill(HDC DC, int X, int Y, COLORREF Border) { return ExtFloodFill(DC, X, Y, Border, FLOODFILLBORDER); }
