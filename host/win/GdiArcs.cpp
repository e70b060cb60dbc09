// Arcs, pies and chords: parts of the ellipse inscribed in a box, between the rays through two
// points, counter-clockwise (or clockwise by SetArcDirection).
#include <algorithm>
#include "host/win/GdiInternal.h"

namespace Gdi {

TRegion Erode(const TRegion& Shape, int Width) {
    // Exact for the convex shapes it serves (pies, chords): the shifts in between add nothing.
    TRegion Inner = Shape;
    for (auto [DX, DY] : {std::pair{Width, 0}, {-Width, 0}, {0, Width}, {0, -Width}}) {
        TRegion S = Shape;
        S.Offset(DX, DY);
        Inner = TRegion::Combine(Inner, S, RGN_AND);
    }
    return Inner;
}

namespace {

constexpr double kTwoPi = 2 * M_PI;

struct TArc {
    double CX = 0, CY = 0; // centre in raster coordinates (pixel centres sit at +0.5)
    double RX = 0, RY = 0; // radii (a box may span the whole raster range: more than an int holds)
    double Start = 0, Sweep = kTwoPi;
    TRegion Ellipse;

    double AngleOf(double X, double Y) const { return std::atan2(-(Y - CY), X - CX); }
    bool InSweep(double A) const {
        double D = std::fmod(A - Start, kTwoPi);
        if (D < 0) D += kTwoPi;
        return D <= Sweep + 1e-9;
    }
    // The point of the ellipse on the ray at angle A (raster coordinates).
    std::pair<double, double> PointAt(double A) const {
        const double C = std::cos(A), S = std::sin(A);
        const double R = 1 / std::sqrt((C / RX) * (C / RX) + (S / RY) * (S / RY));
        return {CX + R * C, CY - R * S};
    }
    TRegion Filter(const TRegion& Area, bool (*Keep)(const TArc&, double, double)) const {
        TSpans Out;
        for (const TRect& B : Area.Rects())
            for (int Y = B.Top; Y < B.Bottom; ++Y)
                for (int X = B.Left; X < B.Right; ++X)
                    if (Keep(*this, X + 0.5, Y + 0.5)) Out.push_back({Y, X, X + 1});
        return TRegion::FromSpans(std::move(Out));
    }
};

bool MakeArc(TDC& D, int L, int T, int R, int B, int XS, int YS, int XE, int YE, TArc& A) {
    const TRect Box = RasterRect(D, L, T, R, B);
    const double Left = Box.Left, Top = Box.Top, Right = Box.Right, Bottom = Box.Bottom;
    if (Right - Left < 1 || Bottom - Top < 1) return false;
    A.CX = (Left + Right) / 2;
    A.CY = (Top + Bottom) / 2;
    A.RX = (Right - Left) / 2;
    A.RY = (Bottom - Top) / 2;
    const TPoint PS = D.ToRaster(XS, YS), PE = D.ToRaster(XE, YE);
    double S = A.AngleOf(PS.X + 0.5, PS.Y + 0.5), E = A.AngleOf(PE.X + 0.5, PE.Y + 0.5);
    if (D.S.ArcDirection == AD_CLOCKWISE) std::swap(S, E);
    double Sweep = std::fmod(E - S, kTwoPi);
    if (Sweep <= 1e-9) Sweep += kTwoPi;
    A.Start = S;
    A.Sweep = Sweep;
    TSpans Spans;
    const TRect Lim = DrawLimit(D, PenInfo(D).Width + 2);
    AddEllipseSpans(Spans, Left, Top, Right, Bottom, &Lim);
    A.Ellipse = TRegion::FromSpans(std::move(Spans));
    return true;
}

TRegion Rim(const TDC& D, const TRegion& Shape) {
    const TPenInfo Pen = PenInfo(D);
    if (Pen.Null) return TRegion();
    if (!Pen.Wide()) return Outline(Shape);
    return TRegion::Combine(Shape, Erode(Shape, Pen.Width), RGN_DIFF);
}

void FillAndFrame(TDC& D, const TRegion& Shape) {
    const TRegion Edge = Rim(D, Shape);
    PaintWithBrush(D, TRegion::Combine(Shape, Edge, RGN_DIFF));
    PaintWithPen(D, Edge);
}

bool InWedge(const TArc& A, double X, double Y) {
    if (std::fabs(X - A.CX) < 0.5 && std::fabs(Y - A.CY) < 0.5) return true;
    return A.InSweep(A.AngleOf(X, Y));
}

bool OnArcSide(const TArc& A, double X, double Y) {
    const auto P0 = A.PointAt(A.Start), P1 = A.PointAt(A.Start + A.Sweep);
    const auto M = A.PointAt(A.Start + A.Sweep / 2);
    auto Side = [&](double PX, double PY) { return (P1.first - P0.first) * (PY - P0.second) - (P1.second - P0.second) * (PX - P0.first); };
    const double SM = Side(M.first, M.second), SP = Side(X, Y);
    if (A.Sweep >= kTwoPi - 1e-9) return true;
    return SM >= 0 ? SP >= -0.5 : SP <= 0.5;
}

TPoint LogicalOf(const TDC& D, std::pair<double, double> P) {
    TMatrix Inv;
    if (!D.Transform().Invert(Inv)) return {};
    return {int(std::lround(Inv.X(P.first, P.second))), int(std::lround(Inv.Y(P.first, P.second)))};
}

}  // namespace

}  // namespace Gdi

using namespace Gdi;

BOOL Arc(HDC DC, int Left, int Top, int Right, int Bottom, int XStart, int YStart, int XEnd, int YEnd) {
    TDC* D = LookupDC(DC);
    if (!D) return FALSE;
    TArc A;
    if (!MakeArc(*D, Left, Top, Right, Bottom, XStart, YStart, XEnd, YEnd, A)) return TRUE;
    const TRegion Edge = Rim(*D, A.Ellipse);
    PaintWithPen(*D, A.Filter(Edge, [](const TArc& Arc, double X, double Y) { return Arc.InSweep(Arc.AngleOf(X, Y)); }));
    return TRUE;
}

BOOL ArcTo(HDC DC, int Left, int Top, int Right, int Bottom, int XStart, int YStart, int XEnd, int YEnd) {
    TDC* D = LookupDC(DC);
    if (!D) return FALSE;
    TArc A;
    if (!MakeArc(*D, Left, Top, Right, Bottom, XStart, YStart, XEnd, YEnd, A)) return TRUE;
    const bool Clockwise = D->S.ArcDirection == AD_CLOCKWISE;
    const TPoint First = LogicalOf(*D, A.PointAt(Clockwise ? A.Start + A.Sweep : A.Start));
    const TPoint Last = LogicalOf(*D, A.PointAt(Clockwise ? A.Start : A.Start + A.Sweep));
    LineTo(DC, First.X, First.Y);
    Arc(DC, Left, Top, Right, Bottom, XStart, YStart, XEnd, YEnd);
    D->S.CurPos = Last;
    return TRUE;
}

BOOL Pie(HDC DC, int Left, int Top, int Right, int Bottom, int XStart, int YStart, int XEnd, int YEnd) {
    TDC* D = LookupDC(DC);
    if (!D) return FALSE;
    TArc A;
    if (!MakeArc(*D, Left, Top, Right, Bottom, XStart, YStart, XEnd, YEnd, A)) return TRUE;
    FillAndFrame(*D, A.Filter(A.Ellipse, InWedge));
    return TRUE;
}

BOOL Chord(HDC DC, int Left, int Top, int Right, int Bottom, int XStart, int YStart, int XEnd, int YEnd) {
    TDC* D = LookupDC(DC);
    if (!D) return FALSE;
    TArc A;
    if (!MakeArc(*D, Left, Top, Right, Bottom, XStart, YStart, XEnd, YEnd, A)) return TRUE;
    FillAndFrame(*D, A.Filter(A.Ellipse, OnArcSide));
    return TRUE;
}

BOOL AngleArc(HDC DC, int X, int Y, DWORD Radius, float StartAngle, float SweepAngle) {
    TDC* D = LookupDC(DC);
    if (!D) return FALSE;
    const int Steps = std::clamp(int(std::fabs(SweepAngle) / 5) + 2, 2, 180);
    std::vector<POINT> Pts = {D->S.CurPos};
    for (int I = 0; I <= Steps; ++I) {
        const double A = (StartAngle + SweepAngle * I / Steps) * M_PI / 180.0;
        Pts.push_back(POINT(int(std::lround(X + Radius * std::cos(A))), int(std::lround(Y - Radius * std::sin(A)))));
    }
    Polyline(DC, Pts.data(), int(Pts.size()));
    D->S.CurPos = Pts.back();
    return TRUE;
}
