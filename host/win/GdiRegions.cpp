// Regions as banded rectangles, the region calls and clipping.
#include <algorithm>
#include <cstring>
#include "host/win/GdiInternal.h"

namespace Gdi {

namespace {

using TIntervals = std::vector<std::pair<int, int>>;   // sorted, disjoint [X0, X1)

TIntervals CombineIntervals(const TIntervals& A, const TIntervals& B, int Mode) {
    std::vector<int> Xs;
    Xs.reserve((A.size() + B.size()) * 2);
    for (auto& I : A) { Xs.push_back(I.first); Xs.push_back(I.second); }
    for (auto& I : B) { Xs.push_back(I.first); Xs.push_back(I.second); }
    std::sort(Xs.begin(), Xs.end());
    Xs.erase(std::unique(Xs.begin(), Xs.end()), Xs.end());
    auto In = [](const TIntervals& L, size_t& K, int X) {
        while (K < L.size() && L[K].second <= X) ++K;
        return K < L.size() && L[K].first <= X;
    };
    TIntervals Out;
    size_t KA = 0, KB = 0;
    for (size_t I = 0; I + 1 < Xs.size(); ++I) {
        const int X = Xs[I];
        const bool InA = In(A, KA, X), InB = In(B, KB, X);
        bool Keep = false;
        switch (Mode) {
        case RGN_AND: Keep = InA && InB; break;
        case RGN_OR: Keep = InA || InB; break;
        case RGN_XOR: Keep = InA != InB; break;
        case RGN_DIFF: Keep = InA && !InB; break;
        default: Keep = InA; break;
        }
        if (!Keep) continue;
        if (!Out.empty() && Out.back().second == X) Out.back().second = Xs[I + 1];
        else Out.push_back({X, Xs[I + 1]});
    }
    return Out;
}

}  // namespace

// Adds bands to a region, merging a band into the one above when they touch and match.
struct TRegionBuilder {
    std::vector<TRect> Rects;
    size_t LastBandStart = 0;
    bool HaveBand = false;

    void AddBand(int Top, int Bottom, const TIntervals& Spans) {
        if (Spans.empty() || Bottom <= Top) return;
        if (HaveBand) {
            const size_t N = Rects.size() - LastBandStart;
            if (Rects.back().Bottom == Top && N == Spans.size()) {
                bool Same = true;
                for (size_t I = 0; I < N && Same; ++I)
                    Same = Rects[LastBandStart + I].Left == Spans[I].first && Rects[LastBandStart + I].Right == Spans[I].second;
                if (Same) {
                    for (size_t I = LastBandStart; I < Rects.size(); ++I) Rects[I].Bottom = Bottom;
                    return;
                }
            }
        }
        LastBandStart = Rects.size();
        HaveBand = true;
        for (auto& S : Spans) Rects.push_back(TRect(S.first, Top, S.second, Bottom));
    }

    TRegion Finish() {
        TRegion R;
        R.FRects = std::move(Rects);
        return R;
    }
};

TRegion::TRegion(const TRect& R) {
    TRect N(std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right), std::max(R.Top, R.Bottom));
    if (!N.IsEmpty()) FRects.push_back(N);
}

TRegion TRegion::FromSpans(std::vector<TSpan> Spans) {
    std::sort(Spans.begin(), Spans.end(), [](const TSpan& A, const TSpan& B) {
        return A.Y != B.Y ? A.Y < B.Y : A.X0 < B.X0;
    });
    TRegionBuilder B;
    size_t I = 0;
    while (I < Spans.size()) {
        const int Y = Spans[I].Y;
        TIntervals Row;
        for (; I < Spans.size() && Spans[I].Y == Y; ++I) {
            const TSpan& S = Spans[I];
            if (S.X1 <= S.X0) continue;
            if (!Row.empty() && S.X0 <= Row.back().second) Row.back().second = std::max(Row.back().second, S.X1);
            else Row.push_back({S.X0, S.X1});
        }
        B.AddBand(Y, Y + 1, Row);
    }
    return B.Finish();
}

TRegion TRegion::FromRects(const std::vector<TRect>& Rects) {
    TRegion R;
    for (const TRect& X : Rects) R = Combine(R, TRegion(X), RGN_OR);
    return R;
}

TRegion TRegion::Combine(const TRegion& A, const TRegion& B, int Mode) {
    if (Mode == RGN_COPY) return A;
    if (Mode == RGN_AND && (A.Empty() || B.Empty())) return TRegion();
    if ((Mode == RGN_OR || Mode == RGN_XOR) && B.Empty()) return A;
    if ((Mode == RGN_OR || Mode == RGN_XOR) && A.Empty()) return B;
    if (Mode == RGN_DIFF && (A.Empty() || B.Empty())) return A;
    std::vector<int> Ys;
    Ys.reserve((A.FRects.size() + B.FRects.size()) * 2);
    for (auto& R : A.FRects) { Ys.push_back(R.Top); Ys.push_back(R.Bottom); }
    for (auto& R : B.FRects) { Ys.push_back(R.Top); Ys.push_back(R.Bottom); }
    std::sort(Ys.begin(), Ys.end());
    Ys.erase(std::unique(Ys.begin(), Ys.end()), Ys.end());
    auto Band = [](const std::vector<TRect>& Rs, size_t& Start, int Y0, int Y1) {
        while (Start < Rs.size() && Rs[Start].Bottom <= Y0) ++Start;
        TIntervals Out;
        for (size_t I = Start; I < Rs.size() && Rs[I].Top < Y1; ++I)
            if (Rs[I].Top <= Y0 && Rs[I].Bottom >= Y1) Out.push_back({Rs[I].Left, Rs[I].Right});
        return Out;
    };
    TRegionBuilder Builder;
    size_t SA = 0, SB = 0;
    for (size_t I = 0; I + 1 < Ys.size(); ++I) {
        const int Y0 = Ys[I], Y1 = Ys[I + 1];
        Builder.AddBand(Y0, Y1, CombineIntervals(Band(A.FRects, SA, Y0, Y1), Band(B.FRects, SB, Y0, Y1), Mode));
    }
    return Builder.Finish();
}

TRect TRegion::Box() const {
    if (FRects.empty()) return TRect();
    TRect B = FRects.front();
    for (const TRect& R : FRects) {
        B.Left = std::min(B.Left, R.Left);
        B.Right = std::max(B.Right, R.Right);
        B.Bottom = std::max(B.Bottom, R.Bottom);
    }
    return B;
}

bool TRegion::Contains(int X, int Y) const {
    for (const TRect& R : FRects) {
        if (R.Top > Y) break;
        if (R.Contains({X, Y})) return true;
    }
    return false;
}

bool TRegion::Intersects(const TRect& X) const {
    for (const TRect& R : FRects) {
        if (R.Top >= X.Bottom) break;
        if (R.Left < X.Right && X.Left < R.Right && R.Top < X.Bottom && X.Top < R.Bottom) return true;
    }
    return false;
}

void TRegion::Offset(int DX, int DY) {
    for (TRect& R : FRects) OffsetRect(R, DX, DY);
}

TRegion TRegion::Intersect(const TRect& R) const { return Combine(*this, TRegion(R), RGN_AND); }

TRegion Outline(const TRegion& Shape) {
    // The pixels of the shape with a 4-neighbour outside it.
    if (Shape.Rects().size() == 1) {
        // A rectangle's inside is the rectangle one pixel smaller on every side.
        const TRect& R = Shape.Rects().front();
        if (R.Right - R.Left <= 2 || R.Bottom - R.Top <= 2) return Shape;
        return TRegion::Combine(Shape, TRegion(TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1)), RGN_DIFF);
    }
    TRegion Inner = Shape;
    for (auto [DX, DY] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        TRegion S = Shape;
        S.Offset(DX, DY);
        Inner = TRegion::Combine(Inner, S, RGN_AND);
    }
    return TRegion::Combine(Shape, Inner, RGN_DIFF);
}

}  // namespace Gdi

using namespace Gdi;

// ---- creating regions ----------------------------------------------------------------------------

namespace {

HRGN NewRegion(TRegion R) {
    auto O = std::make_shared<TRegionObj>();
    O->Rgn = std::move(R);
    return static_cast<HRGN>(Register(O));
}

// The device area a DC without a clip region may draw on, in device units.
TRegion DeviceArea(const TDC& D) {
    const TRaster R = D.Raster();
    if (!R.Valid()) return TRegion(TRect(-0x4000000, -0x4000000, 0x4000000, 0x4000000));
    return TRegion(TRect(-D.Origin.X, -D.Origin.Y, R.Width - D.Origin.X, R.Height - D.Origin.Y));
}

// A logical rectangle in device units (the bounding box when the transform turns it).
TRect LogicalRectToDevice(const TDC& D, int L, int T, int R, int B) {
    const TPoint P[4] = {D.ToRaster(L, T), D.ToRaster(R, B), D.ToRaster(L, B), D.ToRaster(R, T)};
    TRect Out(P[0].X, P[0].Y, P[0].X, P[0].Y);
    for (const TPoint& Q : P) {
        Out.Left = std::min(Out.Left, Q.X); Out.Right = std::max(Out.Right, Q.X);
        Out.Top = std::min(Out.Top, Q.Y); Out.Bottom = std::max(Out.Bottom, Q.Y);
    }
    OffsetRect(Out, -D.Origin.X, -D.Origin.Y);
    return Out;
}

int ClipComplexity(const TDC& D) { return D.RasterClip().Complexity(); }

}  // namespace

HRGN CreateRectRgn(int Left, int Top, int Right, int Bottom) { return NewRegion(TRegion(TRect(Left, Top, Right, Bottom))); }

HRGN CreateRectRgnIndirect(const RECT* Rect) {
    return Rect ? CreateRectRgn(Rect->Left, Rect->Top, Rect->Right, Rect->Bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int Left, int Top, int Right, int Bottom, int EllipseWidth, int EllipseHeight) {
    if (Left > Right) std::swap(Left, Right);
    if (Top > Bottom) std::swap(Top, Bottom);
    TSpans Spans;
    AddRoundRectSpans(Spans, Left, Top, Right, Bottom, EllipseWidth, EllipseHeight);
    return NewRegion(TRegion::FromSpans(std::move(Spans)));
}

HRGN CreateEllipticRgn(int Left, int Top, int Right, int Bottom) {
    if (Left > Right) std::swap(Left, Right);
    if (Top > Bottom) std::swap(Top, Bottom);
    TSpans Spans;
    AddEllipseSpans(Spans, Left, Top, Right, Bottom);
    return NewRegion(TRegion::FromSpans(std::move(Spans)));
}

HRGN CreateEllipticRgnIndirect(const RECT* Rect) {
    return Rect ? CreateEllipticRgn(Rect->Left, Rect->Top, Rect->Right, Rect->Bottom) : nullptr;
}

HRGN CreatePolyPolygonRgn(const POINT* Points, const INT* Counts, int PolygonCount, int FillMode) {
    if (!Points || !Counts || PolygonCount <= 0) return nullptr;
    std::vector<std::vector<std::pair<double, double>>> Polys;
    const POINT* P = Points;
    for (int I = 0; I < PolygonCount; ++I) {
        if (Counts[I] < 0) return nullptr;
        std::vector<std::pair<double, double>> Poly;
        for (int K = 0; K < Counts[I]; ++K) Poly.push_back({double(P[K].X), double(P[K].Y)});
        P += Counts[I];
        Polys.push_back(std::move(Poly));
    }
    TSpans Spans;
    AddPolygonSpans(Spans, Polys, FillMode);
    return NewRegion(TRegion::FromSpans(std::move(Spans)));
}

HRGN CreatePolygonRgn(const POINT* Points, int Count, int FillMode) {
    const INT C = Count;
    return CreatePolyPolygonRgn(Points, &C, 1, FillMode);
}

HRGN ExtCreateRegion(const XFORM* Transform, DWORD, const RGNDATA* Data) {
    if (!Data || Data->rdh.iType != RDH_RECTANGLES) return nullptr;
    const RECT* Rs = reinterpret_cast<const RECT*>(reinterpret_cast<const char*>(Data) + Data->rdh.dwSize);
    std::vector<TRect> List;
    for (DWORD I = 0; I < Data->rdh.nCount; ++I) {
        TRect R = Rs[I];
        if (Transform) {
            if (Transform->eM12 != 0 || Transform->eM21 != 0) return nullptr;   // only scaling and moving
            R = TRect(int(std::lround(R.Left * Transform->eM11 + Transform->eDx)),
                      int(std::lround(R.Top * Transform->eM22 + Transform->eDy)),
                      int(std::lround(R.Right * Transform->eM11 + Transform->eDx)),
                      int(std::lround(R.Bottom * Transform->eM22 + Transform->eDy)));
        }
        List.push_back(R);
    }
    return NewRegion(TRegion::FromRects(List));
}

int CombineRgn(HRGN Dest, HRGN Source1, HRGN Source2, int Mode) {
    auto D = LookupRegion(Dest), A = LookupRegion(Source1);
    if (!D || !A || Mode < RGN_AND || Mode > RGN_COPY) return ERROR;
    if (Mode == RGN_COPY) {
        D->Rgn = A->Rgn;
    } else {
        auto B = LookupRegion(Source2);
        if (!B) return ERROR;
        D->Rgn = TRegion::Combine(A->Rgn, B->Rgn, Mode);
    }
    return D->Rgn.Complexity();
}

int OffsetRgn(HRGN Region, int X, int Y) {
    auto R = LookupRegion(Region);
    if (!R) return ERROR;
    R->Rgn.Offset(X, Y);
    return R->Rgn.Complexity();
}

BOOL SetRectRgn(HRGN Region, int Left, int Top, int Right, int Bottom) {
    auto R = LookupRegion(Region);
    if (!R) return FALSE;
    R->Rgn = TRegion(TRect(Left, Top, Right, Bottom));
    return TRUE;
}

BOOL PtInRegion(HRGN Region, int X, int Y) {
    auto R = LookupRegion(Region);
    return R && R->Rgn.Contains(X, Y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN Region, const RECT* Rect) {
    auto R = LookupRegion(Region);
    if (!R || !Rect) return FALSE;
    TRect N(std::min(Rect->Left, Rect->Right), std::min(Rect->Top, Rect->Bottom), std::max(Rect->Left, Rect->Right),
            std::max(Rect->Top, Rect->Bottom));
    return R->Rgn.Intersects(N) ? TRUE : FALSE;
}

int GetRgnBox(HRGN Region, RECT* Box) {
    auto R = LookupRegion(Region);
    if (!R || !Box) return ERROR;
    *Box = R->Rgn.Box();
    return R->Rgn.Complexity();
}

BOOL EqualRgn(HRGN A, HRGN B) {
    auto RA = LookupRegion(A), RB = LookupRegion(B);
    if (!RA || !RB) return ERROR;
    return RA->Rgn == RB->Rgn ? TRUE : FALSE;
}

DWORD GetRegionData(HRGN Region, DWORD Count, RGNDATA* Data) {
    auto R = LookupRegion(Region);
    if (!R) return 0;
    const auto& Rects = R->Rgn.Rects();
    const DWORD Need = DWORD(sizeof(RGNDATAHEADER) + Rects.size() * sizeof(RECT));
    if (!Data) return Need;
    if (Count < Need) return 0;
    Data->rdh = RGNDATAHEADER();
    Data->rdh.nCount = DWORD(Rects.size());
    Data->rdh.nRgnSize = DWORD(Rects.size() * sizeof(RECT));
    Data->rdh.rcBound = R->Rgn.Box();
    std::memcpy(reinterpret_cast<char*>(Data) + sizeof(RGNDATAHEADER), Rects.data(), Rects.size() * sizeof(RECT));
    return Need;
}

std::vector<TRect> GetRegionRects(HRGN Region) {
    auto R = LookupRegion(Region);
    return R ? R->Rgn.Rects() : std::vector<TRect>();
}

// ---- clipping ------------------------------------------------------------------------------------

int ExtSelectClipRgn(HDC DC, HRGN Region, int Mode) {
    TDC* D = LookupDC(DC);
    if (!D || Mode < RGN_AND || Mode > RGN_COPY) return ERROR;
    auto R = LookupRegion(Region);
    if (!R) {
        if (Mode != RGN_COPY) return ERROR;
        D->S.Clip.reset();
        return ClipComplexity(*D);
    }
    if (Mode == RGN_COPY) D->S.Clip = R->Rgn;
    else D->S.Clip = TRegion::Combine(D->S.Clip ? *D->S.Clip : DeviceArea(*D), R->Rgn, Mode);
    return ClipComplexity(*D);
}

int SelectClipRgn(HDC DC, HRGN Region) { return ExtSelectClipRgn(DC, Region, RGN_COPY); }

int IntersectClipRect(HDC DC, int Left, int Top, int Right, int Bottom) {
    TDC* D = LookupDC(DC);
    if (!D) return ERROR;
    const TRegion R(LogicalRectToDevice(*D, Left, Top, Right, Bottom));
    D->S.Clip = TRegion::Combine(D->S.Clip ? *D->S.Clip : DeviceArea(*D), R, RGN_AND);
    return ClipComplexity(*D);
}

int ExcludeClipRect(HDC DC, int Left, int Top, int Right, int Bottom) {
    TDC* D = LookupDC(DC);
    if (!D) return ERROR;
    const TRegion R(LogicalRectToDevice(*D, Left, Top, Right, Bottom));
    D->S.Clip = TRegion::Combine(D->S.Clip ? *D->S.Clip : DeviceArea(*D), R, RGN_DIFF);
    return ClipComplexity(*D);
}

int OffsetClipRgn(HDC DC, int X, int Y) {
    TDC* D = LookupDC(DC);
    if (!D) return ERROR;
    if (D->S.Clip) {
        // Logical offsets become device offsets through the mapping's scale.
        const TPoint A = D->ToRaster(0, 0), B = D->ToRaster(X, Y);
        D->S.Clip->Offset(B.X - A.X, B.Y - A.Y);
    }
    return ClipComplexity(*D);
}

int GetClipBox(HDC DC, RECT* Box) {
    TDC* D = LookupDC(DC);
    if (!D || !Box) return ERROR;
    TRegion C = D->RasterClip();
    if (D->Kind == TDCKind::Display) C = TRegion(TRect(0, 0, GetDeviceCaps(DC, HORZRES), GetDeviceCaps(DC, VERTRES)));
    if (C.Empty()) {
        *Box = TRect();
        return NULLREGION;
    }
    const TRect B = C.Box();
    TMatrix Inv;
    if (!D->Transform().Invert(Inv)) return ERROR;
    const double X0 = Inv.X(B.Left, B.Top), Y0 = Inv.Y(B.Left, B.Top);
    const double X1 = Inv.X(B.Right, B.Bottom), Y1 = Inv.Y(B.Right, B.Bottom);
    if (D->Transform().AxisAligned()) {
        // The device box's corners in logical units, as GDI gives them: with a y axis that points
        // up (MM_LOMETRIC and the other metric modes) Bottom lies below Top, so it is the smaller.
        *Box = TRect(int(std::lround(X0)), int(std::lround(Y0)), int(std::lround(X1)), int(std::lround(Y1)));
        return C.Complexity();
    }
    *Box = TRect(int(std::lround(std::min(X0, X1))), int(std::lround(std::min(Y0, Y1))),
                 int(std::lround(std::max(X0, X1))), int(std::lround(std::max(Y0, Y1))));
    return C.Complexity();
}

int GetClipRgn(HDC DC, HRGN Region) {
    TDC* D = LookupDC(DC);
    auto R = LookupRegion(Region);
    if (!D || !R) return -1;
    if (!D->S.Clip) return 0;
    R->Rgn = *D->S.Clip;
    return 1;
}

BOOL PtVisible(HDC DC, int X, int Y) {
    TDC* D = LookupDC(DC);
    if (!D) return FALSE;
    const TPoint P = D->ToRaster(X, Y);
    return D->RasterClip().Contains(P.X, P.Y) ? TRUE : FALSE;
}

BOOL RectVisible(HDC DC, const RECT* Rect) {
    TDC* D = LookupDC(DC);
    if (!D || !Rect) return FALSE;
    TRect R = LogicalRectToDevice(*D, Rect->Left, Rect->Top, Rect->Right, Rect->Bottom);
    OffsetRect(R, D->Origin.X, D->Origin.Y);
    return D->RasterClip().Intersects(R) ? TRUE : FALSE;
}

// ---- painting regions ----------------------------------------------------------------------------

namespace {

BOOL PaintRegionWith(HDC DC, HRGN Region, const TBrushObj* Brush, int Rop2) {
    TDC* D = LookupDC(DC);
    auto R = LookupRegion(Region);
    if (!D || !R) return FALSE;
    const TRaster Ras = D->Raster();
    if (!Ras.Valid()) return TRUE;
    TRegion Area = R->Rgn;
    Area.Offset(D->Origin.X, D->Origin.Y);
    const TFill F = Brush ? BrushFill(*D, Ras, Brush) : SolidFill(Ras, 0);
    FillRegion(Ras, D->RasterClip(), Area, F, Rop2);
    return TRUE;
}

}  // namespace

BOOL FillRgn(HDC DC, HRGN Region, HBRUSH Brush) {
    auto B = ResolveBrush(Brush);
    if (!B) return FALSE;
    TDC* D = LookupDC(DC);
    return PaintRegionWith(DC, Region, B.get(), D ? D->S.Rop2 : R2_COPYPEN);
}

BOOL PaintRgn(HDC DC, HRGN Region) {
    TDC* D = LookupDC(DC);
    if (!D) return FALSE;
    return PaintRegionWith(DC, Region, D->S.Brush.get(), D->S.Rop2);
}

BOOL InvertRgn(HDC DC, HRGN Region) { return PaintRegionWith(DC, Region, nullptr, R2_NOT); }

BOOL FrameRgn(HDC DC, HRGN Region, HBRUSH Brush, int Width, int Height) {
    auto R = LookupRegion(Region);
    auto B = ResolveBrush(Brush);
    TDC* D = LookupDC(DC);
    if (!R || !B || !D || Width <= 0 || Height <= 0) return FALSE;
    TRegion Inner = R->Rgn;
    for (auto [DX, DY] : {std::pair{Width, 0}, {-Width, 0}, {0, Height}, {0, -Height}}) {
        TRegion S = R->Rgn;
        S.Offset(DX, DY);
        Inner = TRegion::Combine(Inner, S, RGN_AND);
    }
    auto Frame = std::make_shared<TRegionObj>();
    Frame->Rgn = TRegion::Combine(R->Rgn, Inner, RGN_DIFF);
    HRGN H = static_cast<HRGN>(Register(Frame));
    const BOOL Ok = PaintRegionWith(DC, H, B.get(), D->S.Rop2);
    DeleteObject(H);
    return Ok;
}
