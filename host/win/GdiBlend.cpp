// AlphaBlend and GradientFill.
//
// AlphaBlend follows the documented rules. Without AC_SRC_ALPHA every channel is
//   Dst = Src * SCA / 255 + Dst * (255 - SCA) / 255;
// with AC_SRC_ALPHA the source is premultiplied: first Src' = Src * SCA / 255 (alpha included), then
//   Dst = Src' + Dst * (255 - Src'.Alpha) / 255.
#include "host/win/GdiInternal.h"

namespace Gdi {

namespace {

inline uint32_t Div255(uint32_t V) { return (V + 127) / 255; }

uint32_t Blend(uint32_t Src, uint32_t Dst, BLENDFUNCTION F, bool PixelAlpha) {
    const uint32_t SCA = F.SourceConstantAlpha;
    uint32_t Out = 0;
    if (PixelAlpha) {
        uint32_t S[4];
        for (int C = 0; C < 4; ++C) S[C] = Div255(((Src >> (8 * C)) & 0xFF) * SCA);
        const uint32_t Inv = 255 - S[3];
        for (int C = 0; C < 4; ++C) {
            const uint32_t D = (Dst >> (8 * C)) & 0xFF;
            Out |= std::min<uint32_t>(255, S[C] + Div255(D * Inv)) << (8 * C);
        }
        return Out;
    }
    for (int C = 0; C < 4; ++C) {
        const uint32_t S = (Src >> (8 * C)) & 0xFF, D = (Dst >> (8 * C)) & 0xFF;
        Out |= Div255(S * SCA + D * (255 - SCA)) << (8 * C);
    }
    return Out;
}

}  // namespace

}  // namespace Gdi

using namespace Gdi;

BOOL AlphaBlend(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc, int SrcWidth,
                int SrcHeight, BLENDFUNCTION Blend) {
    TDC* D = LookupDC(Dest);
    TDC* S = LookupDC(Src);
    if (!D || !S || Blend.BlendOp != AC_SRC_OVER || Width < 0 || Height < 0 || SrcWidth < 0 || SrcHeight < 0) return FALSE;
    const TRaster DR = D->Raster(), SR = S->Raster();
    if (!DR.Valid() || !SR.Valid()) return TRUE;
    const TPoint DA = D->ToRaster(X, Y), DB = D->ToRaster(X + Width, Y + Height);
    const TPoint SA = S->ToRaster(XSrc, YSrc), SB = S->ToRaster(XSrc + SrcWidth, YSrc + SrcHeight);
    const TRect DRect(std::min(DA.X, DB.X), std::min(DA.Y, DB.Y), std::max(DA.X, DB.X), std::max(DA.Y, DB.Y));
    const TRect SRect(std::min(SA.X, SB.X), std::min(SA.Y, SB.Y), std::max(SA.X, SB.X), std::max(SA.Y, SB.Y));
    // The source rectangle must lie inside the source surface.
    if (SRect.Left < 0 || SRect.Top < 0 || SRect.Right > SR.Width || SRect.Bottom > SR.Height) return FALSE;
    if (DRect.IsEmpty() || SRect.IsEmpty()) return TRUE;
    const bool PixelAlpha = (Blend.AlphaFormat & AC_SRC_ALPHA) && SR.BitCount == 32;
    const TRegion Area = D->RasterClip().Intersect(DRect);
    const int DW = DRect.Width(), DH = DRect.Height(), SW = SRect.Width(), SH = SRect.Height();
    // A copy keeps the source intact when both sides share pixels.
    std::vector<uint32_t> Copy;
    Copy.reserve(size_t(SW) * size_t(SH));
    for (int YY = 0; YY < SH; ++YY)
        for (int XX = 0; XX < SW; ++XX) {
            uint32_t P = SR.GetArgb(SRect.Left + XX, SRect.Top + YY);
            if (SR.BitCount != 32) P |= 0xFF000000u;
            Copy.push_back(P);
        }
    for (const TRect& B : Area.Rects())
        for (int PY = B.Top; PY < B.Bottom; ++PY) {
            const int SY = int((int64_t(PY - DRect.Top) * SH * 2 + SH) / (int64_t(DH) * 2));
            for (int PX = B.Left; PX < B.Right; ++PX) {
                const int SX = int((int64_t(PX - DRect.Left) * SW * 2 + SW) / (int64_t(DW) * 2));
                const uint32_t P = Copy[size_t(SY) * size_t(SW) + size_t(SX)];
                DR.PutArgb(PX, PY, Gdi::Blend(P, DR.GetArgb(PX, PY), Blend, PixelAlpha));
            }
        }
    return TRUE;
}

namespace {

// Puts a gradient colour (16 bits per channel) on a pixel; 32-bit bitmaps take the alpha too.
void PutGradient(const TRaster& R, int X, int Y, double Red, double Green, double Blue, double Alpha) {
    auto C8 = [](double V) { return uint32_t(std::clamp(int(V) >> 8, 0, 255)); };
    const uint32_t Argb = (C8(Alpha) << 24) | (C8(Red) << 16) | (C8(Green) << 8) | C8(Blue);
    if (R.BitCount == 32 && !R.OpaqueAlpha) R.PutArgb(X, Y, Argb);
    else R.PutRaw(X, Y, R.RgbToRaw(Argb & 0xFFFFFF));
}

}  // namespace

BOOL GradientFill(HDC DC, const TRIVERTEX* Vertices, ULONG VertexCount, const void* Mesh, ULONG MeshCount, ULONG Mode) {
    TDC* D = LookupDC(DC);
    if (!D || !Vertices || !Mesh || Mode > GRADIENT_FILL_TRIANGLE) return FALSE;
    const TRaster R = D->Raster();
    if (!R.Valid()) return TRUE;
    const TRegion Clip = D->RasterClip();
    if (Mode == GRADIENT_FILL_TRIANGLE) {
        const auto* Tri = static_cast<const GRADIENT_TRIANGLE*>(Mesh);
        for (ULONG I = 0; I < MeshCount; ++I) {
            if (Tri[I].Vertex1 >= VertexCount || Tri[I].Vertex2 >= VertexCount || Tri[I].Vertex3 >= VertexCount) return FALSE;
            const TRIVERTEX* V[3] = {&Vertices[Tri[I].Vertex1], &Vertices[Tri[I].Vertex2], &Vertices[Tri[I].Vertex3]};
            TPoint P[3];
            for (int K = 0; K < 3; ++K) P[K] = D->ToRaster(int(V[K]->x), int(V[K]->y));
            const double Det = double(P[1].Y - P[2].Y) * (P[0].X - P[2].X) + double(P[2].X - P[1].X) * (P[0].Y - P[2].Y);
            if (Det == 0) continue;
            TSpans S;
            const TRect Lim = DrawLimit(*D, 1);
            AddPolygonSpans(S, {{{double(P[0].X), double(P[0].Y)}, {double(P[1].X), double(P[1].Y)}, {double(P[2].X), double(P[2].Y)}}}, ALTERNATE, &Lim);
            const TRegion Area = TRegion::Combine(TRegion::FromSpans(std::move(S)), Clip, RGN_AND);
            for (const TRect& B : Area.Rects())
                for (int Y = B.Top; Y < B.Bottom; ++Y)
                    for (int X = B.Left; X < B.Right; ++X) {
                        const double W0 = std::clamp((double(P[1].Y - P[2].Y) * (X - P[2].X) + double(P[2].X - P[1].X) * (Y - P[2].Y)) / Det, 0.0, 1.0);
                        const double W1 = std::clamp((double(P[2].Y - P[0].Y) * (X - P[2].X) + double(P[0].X - P[2].X) * (Y - P[2].Y)) / Det, 0.0, 1.0);
                        const double W2 = std::max(0.0, 1 - W0 - W1);
                        auto Mix = [&](COLOR16 TRIVERTEX::*C) { return W0 * (V[0]->*C) + W1 * (V[1]->*C) + W2 * (V[2]->*C); };
                        PutGradient(R, X, Y, Mix(&TRIVERTEX::Red), Mix(&TRIVERTEX::Green), Mix(&TRIVERTEX::Blue), Mix(&TRIVERTEX::Alpha));
                    }
        }
        return TRUE;
    }
    const auto* Rects = static_cast<const GRADIENT_RECT*>(Mesh);
    for (ULONG I = 0; I < MeshCount; ++I) {
        if (Rects[I].UpperLeft >= VertexCount || Rects[I].LowerRight >= VertexCount) return FALSE;
        const TRIVERTEX& A = Vertices[Rects[I].UpperLeft];
        const TRIVERTEX& B = Vertices[Rects[I].LowerRight];
        const TRect Box = RasterRect(*D, int(A.x), int(A.y), int(B.x), int(B.y));
        if (Box.IsEmpty()) continue;
        // When the corners come right to left (or bottom to top) the colours swap with them.
        const TPoint PA = D->ToRaster(int(A.x), int(A.y));
        const bool Horizontal = Mode == GRADIENT_FILL_RECT_H;
        const bool Reverse = Horizontal ? PA.X != Box.Left : PA.Y != Box.Top;
        const TRIVERTEX& From = Reverse ? B : A;
        const TRIVERTEX& To = Reverse ? A : B;
        const int Span = Horizontal ? Box.Width() : Box.Height();
        const TRegion Area = Clip.Intersect(Box);
        for (const TRect& C : Area.Rects())
            for (int Y = C.Top; Y < C.Bottom; ++Y)
                for (int X = C.Left; X < C.Right; ++X) {
                    const double T = double(Horizontal ? X - Box.Left : Y - Box.Top) / Span;
                    auto Mix = [&](COLOR16 TRIVERTEX::*Ch) { return From.*Ch + (double(To.*Ch) - double(From.*Ch)) * T; };
                    PutGradient(R, X, Y, Mix(&TRIVERTEX::Red), Mix(&TRIVERTEX::Green), Mix(&TRIVERTEX::Blue), Mix(&TRIVERTEX::Alpha));
                }
    }
    return TRUE;
}
