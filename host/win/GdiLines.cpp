// Pens: styled one-pixel lines, wide lines with caps, and the line calls.
#include <algorithm>
#include "host/win/GdiInternal.h"

namespace Gdi {

TPenInfo PenInfo(const TDC& DC) {
    TPenInfo I;
    const TPenObj* P = DC.S.Pen.get();
    if (!P || P->PenStyle() == PS_NULL) return I;
    I.Null = false;
    I.Style = P->PenStyle();
    I.InsideFrame = I.Style == PS_INSIDEFRAME;
    I.EndCap = P->Style & PS_ENDCAP_MASK;
    const bool Cosmetic = P->Extended ? !P->Geometric() : P->Width <= 1;
    I.Width = Cosmetic ? 1 : std::clamp(int(std::min(P->Width * DC.ScaleX(), 4096.0) + 0.5), 1, 4096);
    return I;
}

TRect RasterRect(const TDC& DC, int L, int T, int R, int B) {
    const TPoint A = DC.ToRaster(L, T), C = DC.ToRaster(R, B);
    return TRect(std::min(A.X, C.X), std::min(A.Y, C.Y), std::max(A.X, C.X), std::max(A.Y, C.Y));
}

void PaintWithPen(TDC& DC, const TRegion& Area) {
    const TRaster R = DC.Raster();
    if (!R.Valid() || Area.Empty()) return;
    FillRegion(R, DC.RasterClip(), Area, SolidFill(R, DC.PenColor()), DC.S.Rop2);
}

void PaintWithBrush(TDC& DC, const TRegion& Area) {
    const TRaster R = DC.Raster();
    if (!R.Valid() || Area.Empty()) return;
    FillRegion(R, DC.RasterClip(), Area, BrushFill(DC, R, DC.S.Brush.get()), DC.S.Rop2);
}

namespace {

// Dash and gap lengths in pixels, starting with a dash.
std::vector<int> DashPattern(const TDC& DC, int Style) {
    switch (Style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE: return {1, 1};
    case PS_USERSTYLE: {
        std::vector<int> P;
        for (DWORD V : DC.S.Pen->UserStyle) P.push_back(std::max(1, int(V)));
        if (P.size() % 2) P.insert(P.end(), P.begin(), P.end());   // odd lists repeat with roles swapped
        return P;
    }
    default: return {};
    }
}

TRegion PixelsToRegion(const std::vector<TPoint>& Pixels) {
    TSpans Spans;
    Spans.reserve(Pixels.size());
    for (const TPoint& P : Pixels) Spans.push_back({P.Y, P.X, P.X + 1});
    return TRegion::FromSpans(std::move(Spans));
}

void StrokeThin(TDC& DC, const std::vector<TPoint>& Points, bool Closed, int Style) {
    std::vector<TPoint> Pixels;
    const size_t N = Points.size();
    const size_t Segments = Closed ? N : N - 1;
    const TRect Lim = DrawLimit(DC, 2);
    if (N == 2 && !Closed) {
        // A solid horizontal or vertical line is one rectangle of pixels (its end point left out).
        const TPoint A = Points[0], B = Points[1];
        if (!(A == B) && (A.X == B.X || A.Y == B.Y) && Lim.Contains(A) && Lim.Contains(B) &&
            DashPattern(DC, Style).empty()) {
            TRect Line = A.Y == B.Y ? (A.X < B.X ? TRect(A.X, A.Y, B.X, A.Y + 1) : TRect(B.X + 1, A.Y, A.X + 1, A.Y + 1))
                                    : (A.Y < B.Y ? TRect(A.X, A.Y, A.X + 1, B.Y) : TRect(A.X, B.Y + 1, A.X + 1, A.Y + 1));
            PaintWithPen(DC, TRegion(Line));
            return;
        }
    }
    for (size_t I = 0; I < Segments; ++I) {
        const TPoint A = Points[I], B = Points[(I + 1) % N];
        if (Lim.Contains(A) && Lim.Contains(B)) {
            AddLinePixels(Pixels, A, B);
            continue;
        }
        // Only the part that can show is drawn.
        double X0 = A.X, Y0 = A.Y, X1 = B.X, Y1 = B.Y;
        if (!ClipSegment(X0, Y0, X1, Y1, Lim)) continue;
        const TPoint CA(int(std::lround(X0)), int(std::lround(Y0))), CB(int(std::lround(X1)), int(std::lround(Y1)));
        AddLinePixels(Pixels, CA, CB, !(CB == B));
    }
    const std::vector<int> Dashes = DashPattern(DC, Style);
    if (Dashes.empty()) {
        PaintWithPen(DC, PixelsToRegion(Pixels));
        return;
    }
    std::vector<TPoint> On, Off;
    size_t Part = 0;
    int Left = Dashes[0];
    for (const TPoint& P : Pixels) {
        (Part % 2 == 0 ? On : Off).push_back(P);
        if (--Left == 0) {
            Part = (Part + 1) % Dashes.size();
            Left = Dashes[Part];
        }
    }
    PaintWithPen(DC, PixelsToRegion(On));
    if (DC.S.BkMode == OPAQUE && !Off.empty()) {
        const TRaster R = DC.Raster();
        if (R.Valid()) FillRegion(R, DC.RasterClip(), PixelsToRegion(Off), SolidFill(R, DC.S.BkColor), DC.S.Rop2);
    }
}

void AddDisc(TSpans& Spans, double CX, double CY, int Width, const TRect& Lim) {
    const double L = CX - Width / 2.0 + 0.5, T = CY - Width / 2.0 + 0.5;
    AddEllipseSpans(Spans, L, T, L + Width, T + Width, &Lim);
}

void StrokeWide(TDC& DC, const std::vector<TPoint>& Points, bool Closed, const TPenInfo& Pen) {
    const int W = Pen.Width;
    // Even widths sit half a pixel up and left so that a line at x covers x - W/2 .. x + W/2 - 1.
    const double Shift = (W % 2 == 0) ? -0.5 : 0.0;
    const TRect Lim = DrawLimit(DC, W + 2);
    TSpans Spans;
    const size_t N = Points.size();
    const size_t Segments = Closed ? N : N - 1;
    for (size_t I = 0; I < Segments; ++I) {
        const TPoint A = Points[I], B = Points[(I + 1) % N];
        double AX = A.X + Shift, AY = A.Y + Shift, BX = B.X + Shift, BY = B.Y + Shift;
        const double DX = BX - AX, DY = BY - AY, Len = std::hypot(DX, DY);
        const bool Round = Pen.EndCap == PS_ENDCAP_ROUND;
        if (Len > 0) {
            const double UX = DX / Len, UY = DY / Len;
            if (Pen.EndCap == PS_ENDCAP_SQUARE) {
                AX -= UX * W / 2.0; AY -= UY * W / 2.0; BX += UX * W / 2.0; BY += UY * W / 2.0;
            }
            const double NX = -UY * W / 2.0, NY = UX * W / 2.0;
            // Sample points sit on pixel corners: move the quad by half a pixel to centre it.
            std::vector<std::vector<std::pair<double, double>>> Quad = {{{AX + NX + 0.5, AY + NY + 0.5},
                                                                         {BX + NX + 0.5, BY + NY + 0.5},
                                                                         {BX - NX + 0.5, BY - NY + 0.5},
                                                                         {AX - NX + 0.5, AY - NY + 0.5}}};
            AddPolygonSpans(Spans, Quad, WINDING, &Lim);
        }
        if (Round || Closed || I > 0) AddDisc(Spans, A.X + Shift, A.Y + Shift, W, Lim);
        if (Round || Closed || I + 1 < Segments) AddDisc(Spans, B.X + Shift, B.Y + Shift, W, Lim);
    }
    PaintWithPen(DC, TRegion::FromSpans(std::move(Spans)));
}

std::vector<TPoint> ToRasterPoints(const TDC& DC, const POINT* Points, size_t Count) {
    std::vector<TPoint> Out;
    Out.reserve(Count);
    for (size_t I = 0; I < Count; ++I) Out.push_back(DC.ToRaster(Points[I].X, Points[I].Y));
    return Out;
}

// Cubic Bezier segments (start, control, control, end, control, control, end ...) as points.
std::vector<POINT> FlattenBeziers(const POINT* Points, size_t Count) {
    std::vector<POINT> Out;
    if (Count < 1) return Out;
    Out.push_back(Points[0]);
    for (size_t I = 0; I + 3 < Count; I += 3) {
        const POINT P0 = Points[I], P1 = Points[I + 1], P2 = Points[I + 2], P3 = Points[I + 3];
        const double Len = std::hypot(P1.X - P0.X, P1.Y - P0.Y) + std::hypot(P2.X - P1.X, P2.Y - P1.Y) +
                           std::hypot(P3.X - P2.X, P3.Y - P2.Y);
        const int Steps = std::clamp(int(Len / 4), 4, 256);
        for (int S = 1; S <= Steps; ++S) {
            const double T = double(S) / Steps, U = 1 - T;
            const double X = U * U * U * P0.X + 3 * U * U * T * P1.X + 3 * U * T * T * P2.X + T * T * T * P3.X;
            const double Y = U * U * U * P0.Y + 3 * U * U * T * P1.Y + 3 * U * T * T * P2.Y + T * T * T * P3.Y;
            const POINT Q(int(std::lround(X)), int(std::lround(Y)));
            if (!(Q == Out.back())) Out.push_back(Q);
        }
    }
    return Out;
}

}  // namespace

void StrokePath(TDC& DC, const std::vector<TPoint>& Points, bool Closed) {
    const TPenInfo Pen = PenInfo(DC);
    if (Pen.Null || Points.size() < 2) return;
    if (Pen.Wide()) StrokeWide(DC, Points, Closed, Pen);
    else StrokeThin(DC, Points, Closed, Pen.Style);
}

}  // namespace Gdi

using namespace Gdi;

BOOL MoveToEx(HDC DC, int X, int Y, POINT* Previous) {
    TDC* D = LookupDC(DC);
    if (!D) return FALSE;
    if (Previous) *Previous = D->S.CurPos;
    D->S.CurPos = {X, Y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC DC, POINT* Position) {
    TDC* D = LookupDC(DC);
    if (!D || !Position) return FALSE;
    *Position = D->S.CurPos;
    return TRUE;
}

BOOL LineTo(HDC DC, int X, int Y) {
    TDC* D = LookupDC(DC);
    if (!D) return FALSE;
    StrokePath(*D, {D->ToRaster(D->S.CurPos.X, D->S.CurPos.Y), D->ToRaster(X, Y)}, false);
    D->S.CurPos = {X, Y};
    return TRUE;
}

BOOL Polyline(HDC DC, const POINT* Points, int Count) {
    TDC* D = LookupDC(DC);
    if (!D || !Points || Count < 2) return FALSE;
    StrokePath(*D, ToRasterPoints(*D, Points, size_t(Count)), false);
    return TRUE;
}

BOOL PolylineTo(HDC DC, const POINT* Points, DWORD Count) {
    TDC* D = LookupDC(DC);
    if (!D || !Points || Count < 1) return FALSE;
    std::vector<POINT> All = {D->S.CurPos};
    All.insert(All.end(), Points, Points + Count);
    StrokePath(*D, ToRasterPoints(*D, All.data(), All.size()), false);
    D->S.CurPos = Points[Count - 1];
    return TRUE;
}

BOOL PolyPolyline(HDC DC, const POINT* Points, const DWORD* Counts, DWORD PolylineCount) {
    TDC* D = LookupDC(DC);
    if (!D || !Points || !Counts) return FALSE;
    const POINT* P = Points;
    for (DWORD I = 0; I < PolylineCount; ++I) {
        if (Counts[I] < 2) return FALSE;
        StrokePath(*D, ToRasterPoints(*D, P, Counts[I]), false);
        P += Counts[I];
    }
    return TRUE;
}

BOOL PolyBezier(HDC DC, const POINT* Points, DWORD Count) {
    TDC* D = LookupDC(DC);
    if (!D || !Points || Count < 4 || (Count - 1) % 3 != 0) return FALSE;
    const std::vector<POINT> Flat = FlattenBeziers(Points, Count);
    StrokePath(*D, ToRasterPoints(*D, Flat.data(), Flat.size()), false);
    return TRUE;
}

BOOL PolyBezierTo(HDC DC, const POINT* Points, DWORD Count) {
    TDC* D = LookupDC(DC);
    if (!D || !Points || Count < 3 || Count % 3 != 0) return FALSE;
    std::vector<POINT> All = {D->S.CurPos};
    All.insert(All.end(), Points, Points + Count);
    const std::vector<POINT> Flat = FlattenBeziers(All.data(), All.size());
    StrokePath(*D, ToRasterPoints(*D, Flat.data(), Flat.size()), false);
    D->S.CurPos = Points[Count - 1];
    return TRUE;
}
