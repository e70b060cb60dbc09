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

}  // namespace

void AddPolygonSpans(TSpans& Out, const std::vector<std::vector<std::pair<double, double>>>& Polys, int FillMode) {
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
    for (int Y = CeilEps(MinY); Y < CeilEps(MaxY); ++Y) {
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
                    const int X0 = CeilEps(Cross[I].first), X1 = CeilEps(Cross[I + 1].first);
                    if (X1 > X0) Out.push_back({Y, X0, X1});
                }
            }
        } else {
            for (size_t I = 0; I + 1 < Cross.size(); I += 2) {
                const int X0 = CeilEps(Cross[I].first), X1 = CeilEps(Cross[I + 1].first);
                if (X1 > X0) Out.push_back({Y, X0, X1});
            }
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

void AddEllipseSpans(TSpans& Out, double L, double T, double R, double B) {
    const int IL = int(std::lround(L)), IT = int(std::lround(T)), IR = int(std::lround(R)), IB = int(std::lround(B));
    const int W = IR - IL, H = IB - IT;
    if (W <= 0 || H <= 0) return;
    for (int Y = 0; Y < H; ++Y) {
        const int Inset = EllipseInset(W, H, Y);
        if (Inset < 0 || 2 * Inset >= W) continue;
        Out.push_back({IT + Y, IL + Inset, IR - Inset});
    }
}

void AddRoundRectSpans(TSpans& Out, int L, int T, int R, int B, int EW, int EH) {
    const int W = R - L, H = B - T;
    if (W <= 0 || H <= 0) return;
    EW = std::clamp(std::abs(EW), 0, W);
    EH = std::clamp(std::abs(EH), 0, H);
    const int Half = (EH + 1) / 2;
    for (int Y = 0; Y < H; ++Y) {
        const int D = std::min(Y, H - 1 - Y);   // rows from the nearer edge
        int Inset = 0;
        if (EW > 0 && EH > 0 && D < Half) {
            Inset = EllipseInset(EW, EH, D);
            if (Inset < 0) continue;
        }
        if (2 * Inset >= W) continue;
        Out.push_back({T + Y, L + Inset, R - Inset});
    }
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
