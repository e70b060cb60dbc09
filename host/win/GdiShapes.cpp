// Scan conversion: which pixels polygons, ellipses, rounded rectangles and lines cover.
//
// Polygons and rectangles cover the pixels whose top-left corner lies inside (left and top edges
// in, right and bottom edges out), so a polygon on (0,0)-(10,0)-(10,10)-(0,10) covers the same
// 10x10 pixels a rectangle region does. Ellipses cover the pixels whose centre lies inside the
// ellipse inscribed in the bounding box.
#include <algorithm>
#include "host/win/GdiInternal.h"

namespace Gdi {

namespace {

constexpr double kEps = 1e-9;

int CeilEps(double V) { return int(std::ceil(V - kEps)); }

const TRect kDefaultLimit(-(1 << 18), -(1 << 18), 1 << 18, 1 << 18);

}  // namespace

void AddPolygonSpans(TSpans& Out, const std::vector<std::vector<std::pair<double, double>>>& Polys, int FillMode,
                     const TRect* Limit) {
    const TRect& Lim = Limit ? *Limit : kDefaultLimit;
    struct TEdge { double X0, Y0, X1, Y1; int Dir; };
    std::vector<TEdge> Edges;
    double MinY = 1e18, MaxY = -1e18;
    for (const auto& P : Polys) {
        const size_t N = P.size();
        if (N < 3) continue;
        for (size_t I = 0; I < N; ++I) {
            auto A = P[I], B = P[(I + 1) % N];
            if (A.second == B.second) continue;
            const int Dir = B.second > A.second ? 1 : -1;
            if (Dir < 0) std::swap(A, B);
            Edges.push_back({A.first, A.second, B.first, B.second, Dir});
            MinY = std::min(MinY, A.second);
            MaxY = std::max(MaxY, B.second);
        }
    }
    if (Edges.empty()) return;
    std::vector<std::pair<double, int>> Cross;
    auto Emit = [&](int Y, int X0, int X1) {
        X0 = std::max(X0, Lim.Left);
        X1 = std::min(X1, Lim.Right);
        if (X1 > X0) Out.push_back({Y, X0, X1});
    };
    const double FirstY = std::max(MinY, double(Lim.Top)), EndY = std::min(MaxY, double(Lim.Bottom));
    for (int Y = CeilEps(FirstY); Y < CeilEps(EndY); ++Y) {
        Cross.clear();
        for (const TEdge& E : Edges) {
            if (!(E.Y0 <= Y + kEps && Y + kEps < E.Y1)) continue;
            const double X = E.X0 + (Y - E.Y0) * (E.X1 - E.X0) / (E.Y1 - E.Y0);
            Cross.push_back({X, E.Dir});
        }
        std::sort(Cross.begin(), Cross.end(), [](auto& A, auto& B) { return A.first < B.first; });
        if (FillMode == WINDING) {
            int Wind = 0;
            for (size_t I = 0; I + 1 < Cross.size(); ++I) {
                Wind += Cross[I].second;
                if (Wind != 0) {
                    Emit(Y, CeilEps(std::max(Cross[I].first, Lim.Left - 1.0)), CeilEps(std::min(Cross[I + 1].first, Lim.Right + 1.0)));
                }
            }
        } else {
            for (size_t I = 0; I + 1 < Cross.size(); I += 2)
                Emit(Y, CeilEps(std::max(Cross[I].first, Lim.Left - 1.0)), CeilEps(std::min(Cross[I + 1].first, Lim.Right + 1.0)));
        }
    }
}

namespace {

// First pixel (from the left edge of the box) of row Y of the ellipse inscribed in a W x H box
// whose top row is 0; -1 when the row is empty.
int EllipseInset(double W, double H, int Y) {
    const double RX = W / 2, RY = H / 2;
    if (RX <= 0 || RY <= 0) return -1;
    const double DY = (Y + 0.5 - RY) / RY;
    if (DY <= -1 || DY >= 1) return -1;
    const double HW = RX * std::sqrt(1 - DY * DY);
    const int First = CeilEps(RX - HW - 0.5);
    return std::max(First, 0);
}

}  // namespace

void AddEllipseSpans(TSpans& Out, double L, double T, double R, double B, const TRect* Limit) {
    const TRect& Lim = Limit ? *Limit : kDefaultLimit;
    auto Clamp = [](double V) { return std::clamp(V, -1e9, 1e9); };
    const int64_t IL = std::llround(Clamp(L)), IT = std::llround(Clamp(T)), IR = std::llround(Clamp(R)), IB = std::llround(Clamp(B));
    const int64_t W = IR - IL, H = IB - IT;
    if (W <= 0 || H <= 0) return;
    for (int64_t Y = std::max<int64_t>(0, Lim.Top - IT); Y < H && IT + Y < Lim.Bottom; ++Y) {
        const int Inset = EllipseInset(double(W), double(H), int(Y));
        if (Inset < 0 || 2 * int64_t(Inset) >= W) continue;
        const int64_t X0 = std::max<int64_t>(IL + Inset, Lim.Left), X1 = std::min<int64_t>(IR - Inset, Lim.Right);
        if (X1 > X0) Out.push_back({int(IT + Y), int(X0), int(X1)});
    }
}

void AddRoundRectSpans(TSpans& Out, int L, int T, int R, int B, int EW, int EH, const TRect* Limit) {
    const TRect& Lim = Limit ? *Limit : kDefaultLimit;
    const int64_t W64 = int64_t(R) - L, H64 = int64_t(B) - T;
    if (W64 <= 0 || H64 <= 0 || W64 > (1 << 30) || H64 > (1 << 30)) return;
    const int W = int(W64), H = int(H64);
    EW = std::clamp(std::abs(EW), 0, W);
    EH = std::clamp(std::abs(EH), 0, H);
    const int Half = (EH + 1) / 2;
    for (int Y = std::max(0, Lim.Top - T); Y < H && T + Y < Lim.Bottom; ++Y) {
        const int D = std::min(Y, H - 1 - Y);   // rows from the nearer edge
        int Inset = 0;
        if (EW > 0 && EH > 0 && D < Half) {
            Inset = EllipseInset(EW, EH, D);
            if (Inset < 0) continue;
        }
        if (2 * Inset >= W) continue;
        const int X0 = std::max(L + Inset, Lim.Left), X1 = std::min(R - Inset, Lim.Right);
        if (X1 > X0) Out.push_back({T + Y, X0, X1});
    }
}

TRect DrawLimit(const TDC& DC, int Margin) {
    TRect B = DC.RasterClip().Box();
    InflateRect(B, Margin, Margin);
    return B;
}

bool ClipSegment(double& X0, double& Y0, double& X1, double& Y1, const TRect& Box) {
    double T0 = 0, T1 = 1;
    const double DX = X1 - X0, DY = Y1 - Y0;
    const double P[4] = {-DX, DX, -DY, DY};
    const double Q[4] = {X0 - Box.Left, Box.Right - 1 - X0, Y0 - Box.Top, Box.Bottom - 1 - Y0};
    for (int I = 0; I < 4; ++I) {
        if (P[I] == 0) {
            if (Q[I] < 0) return false;
            continue;
        }
        const double T = Q[I] / P[I];
        if (P[I] < 0) T0 = std::max(T0, T);
        else T1 = std::min(T1, T);
        if (T0 > T1) return false;
    }
    const double NX0 = X0 + T0 * DX, NY0 = Y0 + T0 * DY, NX1 = X0 + T1 * DX, NY1 = Y0 + T1 * DY;
    X0 = NX0; Y0 = NY0; X1 = NX1; Y1 = NY1;
    return true;
}

void AddLinePixels(std::vector<TPoint>& Out, TPoint A, TPoint B, bool IncludeEnd) {
    int X = A.X, Y = A.Y;
    const int DX = std::abs(B.X - A.X), DY = std::abs(B.Y - A.Y);
    const int SX = B.X > A.X ? 1 : -1, SY = B.Y > A.Y ? 1 : -1;
    if (DX >= DY) {
        int Err = 2 * DY - DX;
        for (int I = 0; I < DX; ++I) {
            Out.push_back({X, Y});
            if (Err > 0) { Y += SY; Err -= 2 * DX; }
            Err += 2 * DY;
            X += SX;
        }
    } else {
        int Err = 2 * DX - DY;
        for (int I = 0; I < DY; ++I) {
            Out.push_back({X, Y});
            if (Err > 0) { X += SX; Err -= 2 * DY; }
            Err += 2 * DX;
            Y += SY;
        }
    }
    if (IncludeEnd) Out.push_back(B);
}

}  // namespace Gdi
