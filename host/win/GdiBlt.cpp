// Block transfers: PatBlt, BitBlt, StretchBlt, MaskBlt, PlgBlt and TransparentBlt, with ternary
// raster operations on raw pixel values.
#include <cstring>
#include "host/win/GdiInternal.h"

namespace Gdi {

namespace {

struct TMaskInfo {
    TRaster R;
    int X = 0, Y = 0;         // mask pixel for the destination rectangle's top-left
    uint8_t Back = 0xAA;      // operation for 0 bits (the foreground one is the Rop's)
};

bool Standard32(const TRaster& R) {
    return R.BitCount == 32 && R.Masks[0] == 0xFF0000 && R.Masks[1] == 0xFF00 && R.Masks[2] == 0xFF;
}

// Keeps a copy of the source pixels when source and destination share memory (scrolling).
struct TSourceCopy {
    std::shared_ptr<TBitmapObj> Copy;
    TRaster Use(const TRaster& Src, const TRaster& Dst) {
        if (Src.Top != Dst.Top) return Src;
        Copy = TBitmapObj::Make(Src.Width, Src.Height, Src.BitCount, true);
        Copy->Colors.assign(Src.Colors, Src.Colors + Src.NumColors);
        for (int I = 0; I < 3; ++I) Copy->Masks[I] = Src.Masks[I];
        TRaster R = Copy->Raster();
        const size_t Bytes = size_t((Src.Width * Src.BitCount + 7) / 8);
        for (int Y = 0; Y < Src.Height; ++Y) std::memcpy(R.Row(Y), Src.Row(Y), Bytes);
        R.OpaqueAlpha = false;
        return R;
    }
};

void Transfer(TDC& Dest, TRect DestRect, const TBltSource& Source, TRect SrcRect, DWORD Rop, const TMaskInfo* Mask) {
    const TRaster D = Dest.Raster();
    if (!D.Valid()) return;
    int DW = DestRect.Right - DestRect.Left, DH = DestRect.Bottom - DestRect.Top;
    int SW = SrcRect.Right - SrcRect.Left, SH = SrcRect.Bottom - SrcRect.Top;
    if (DW == 0 || DH == 0) return;
    const uint8_t Table = uint8_t((Rop >> 16) & 0xFF);
    const bool UsesSrc = RopUsesSource(Table) || (Mask && RopUsesSource(Mask->Back));
    if (UsesSrc && (SW == 0 || SH == 0 || !Source.R.Valid())) return;
    // Mirroring: a negative extent on one side only flips the image.
    const bool FlipX = (DW < 0) != (SW < 0), FlipY = (DH < 0) != (SH < 0);
    // A negative extent runs from the start pixel leftwards (or upwards), that pixel included.
    auto Normal = [](TRect R) {
        if (R.Right < R.Left) { const int L = R.Right + 1; R.Right = R.Left + 1; R.Left = L; }
        if (R.Bottom < R.Top) { const int T = R.Bottom + 1; R.Bottom = R.Top + 1; R.Top = T; }
        return R;
    };
    const TRect DR = Normal(DestRect), SR = Normal(SrcRect);
    DW = DR.Width(); DH = DR.Height(); SW = SR.Width(); SH = SR.Height();
    const TRegion Area = TRegion::Combine(Dest.RasterClip(), TRegion(DR), RGN_AND);
    if (Area.Empty()) return;
    TSourceCopy Keep;
    const TRaster S = UsesSrc ? Keep.Use(Source.R, D) : TRaster();
    const TFill Pat = RopUsesPattern(Table) || (Mask && RopUsesPattern(Mask->Back)) ? BrushFill(Dest, D, Dest.S.Brush.get()) : TFill();
    const uint32_t RawMask = D.RawMask();
    const bool OneToOne = SW == DW && SH == DH && !FlipX && !FlipY;
    const bool Shrinking = SW > DW || SH > DH;
    const int Mode = Dest.S.StretchMode;

    // The straight copy between like 32-bit rasters, the common case of double buffering.
    if (OneToOne && !Mask && Table == 0xCC && Standard32(S) && Standard32(D)) {
        for (const TRect& Box : Area.Rects()) {
            for (int Y = Box.Top; Y < Box.Bottom; ++Y) {
                const int SY = SR.Top + (Y - DR.Top);
                if (SY < 0 || SY >= S.Height) continue;
                int X0 = Box.Left, X1 = Box.Right;
                const int Off = SR.Left - DR.Left;
                X0 = std::max(X0, -Off);
                X1 = std::min(X1, S.Width - Off);
                if (X1 <= X0) continue;
                auto* To = reinterpret_cast<uint32_t*>(D.Row(Y)) + X0;
                const auto* From = reinterpret_cast<const uint32_t*>(S.Row(SY)) + X0 + Off;
                if (D.OpaqueAlpha) for (int I = 0; I < X1 - X0; ++I) To[I] = From[I] | 0xFF000000u;
                else std::memcpy(To, From, size_t(X1 - X0) * 4);
            }
        }
        return;
    }

    auto SourceX = [&](int X) {
        const int I = X - DR.Left;
        const int K = OneToOne ? I : int((int64_t(I) * SW * 2 + SW) / (int64_t(DW) * 2));
        return FlipX ? SR.Right - 1 - K : SR.Left + K;
    };
    auto SourceY = [&](int Y) {
        const int I = Y - DR.Top;
        const int K = OneToOne ? I : int((int64_t(I) * SH * 2 + SH) / (int64_t(DH) * 2));
        return FlipY ? SR.Bottom - 1 - K : SR.Top + K;
    };
    // The source pixel (converted) for a destination pixel; false when it lies off the source.
    auto SourcePixel = [&](int X, int Y, uint32_t& Out) -> bool {
        if (!Shrinking || Mode == COLORONCOLOR) {
            const int SX = SourceX(X), SY = SourceY(Y);
            if (SX < 0 || SY < 0 || SX >= S.Width || SY >= S.Height) return false;
            Out = ConvertPixel(S, S.GetRaw(SX, SY), Source.BkColor, D, Dest);
            return true;
        }
        // Shrinking: combine the block of source pixels that lands on this pixel.
        const int IX = X - DR.Left, IY = Y - DR.Top;
        int X0 = int(int64_t(IX) * SW / DW), X1 = std::max(X0 + 1, int(int64_t(IX + 1) * SW / DW));
        int Y0 = int(int64_t(IY) * SH / DH), Y1 = std::max(Y0 + 1, int(int64_t(IY + 1) * SH / DH));
        uint32_t Acc = Mode == BLACKONWHITE ? 0xFFFFFFFFu : 0;
        uint64_t R = 0, G = 0, B = 0, N = 0;
        for (int K = Y0; K < Y1; ++K)
            for (int J = X0; J < X1; ++J) {
                const int SX = FlipX ? SR.Right - 1 - J : SR.Left + J, SY = FlipY ? SR.Bottom - 1 - K : SR.Top + K;
                if (SX < 0 || SY < 0 || SX >= S.Width || SY >= S.Height) continue;
                const uint32_t V = ConvertPixel(S, S.GetRaw(SX, SY), Source.BkColor, D, Dest);
                if (Mode == HALFTONE) {
                    const uint32_t C = D.RawToRgb(V);
                    R += (C >> 16) & 0xFF; G += (C >> 8) & 0xFF; B += C & 0xFF;
                } else if (Mode == BLACKONWHITE) {
                    Acc &= V;
                } else {
                    Acc |= V;
                }
                ++N;
            }
        if (!N) return false;
        if (Mode == HALFTONE) Out = D.RgbToRaw(uint32_t(((R + N / 2) / N) << 16 | ((G + N / 2) / N) << 8 | ((B + N / 2) / N)));
        else Out = Acc & RawMask;
        return true;
    };

    const bool KeepAlpha = Table == 0xCC && !Mask && Standard32(S) && Standard32(D) && !Shrinking;
    for (const TRect& Box : Area.Rects()) {
        for (int Y = Box.Top; Y < Box.Bottom; ++Y) {
            for (int X = Box.Left; X < Box.Right; ++X) {
                uint8_t T = Table;
                if (Mask) {
                    const int MX = Mask->X + (X - DR.Left), MY = Mask->Y + (Y - DR.Top);
                    const bool Fore = MX >= 0 && MY >= 0 && MX < Mask->R.Width && MY < Mask->R.Height && Mask->R.GetRaw(MX, MY);
                    if (!Fore) T = Mask->Back;
                }
                if (KeepAlpha) {
                    const int SX = SourceX(X), SY = SourceY(Y);
                    if (SX < 0 || SY < 0 || SX >= S.Width || SY >= S.Height) continue;
                    D.PutArgb(X, Y, S.GetArgb(SX, SY));
                    continue;
                }
                uint32_t Src = 0, P = 0;
                if (RopUsesSource(T) && !SourcePixel(X, Y, Src)) continue;
                if (RopUsesPattern(T) && !Pat.None && !Pat.At(X, Y, P)) continue;
                if (T == 0xCC) { D.PutRaw(X, Y, Src); continue; }
                const uint32_t Dst = RopUsesDest(T) ? D.GetRaw(X, Y) : 0;
                D.PutRaw(X, Y, Rop3(T, P, Src, Dst) & RawMask);
            }
        }
    }
}

// A DC as a transfer source.
bool SourceOf(HDC DC, TDC*& D, TBltSource& Out) {
    D = LookupDC(DC);
    if (!D) return false;
    Out.R = D->Raster();
    Out.BkColor = D->S.BkColor;
    return true;
}

TRect SourceRect(const TDC& S, int X, int Y, int W, int H) {
    const TPoint A = S.ToRaster(X, Y), B = S.ToRaster(X + W, Y + H);
    return TRect(A.X, A.Y, B.X, B.Y);
}

TRect DestRect(const TDC& D, int X, int Y, int W, int H) {
    const TPoint A = D.ToRaster(X, Y), B = D.ToRaster(X + W, Y + H);
    return TRect(A.X, A.Y, B.X, B.Y);
}

}  // namespace

void StretchRaster(TDC& Dest, TRect DestRect, const TBltSource& Src, TRect SrcRect, DWORD Rop) {
    Transfer(Dest, DestRect, Src, SrcRect, Rop, nullptr);
}

}  // namespace Gdi

using namespace Gdi;

BOOL PatBlt(HDC DC, int X, int Y, int Width, int Height, DWORD Rop) {
    TDC* D = LookupDC(DC);
    if (!D) return FALSE;
    const uint8_t T = uint8_t((Rop >> 16) & 0xFF);
    if (RopUsesSource(T)) return FALSE;
    Transfer(*D, DestRect(*D, X, Y, Width, Height), TBltSource(), TRect(0, 0, Width, Height), Rop, nullptr);
    return TRUE;
}

BOOL BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc, DWORD Rop) {
    TDC* D = LookupDC(Dest);
    if (!D) return FALSE;
    const uint8_t T = uint8_t((Rop >> 16) & 0xFF);
    if (!RopUsesSource(T)) return PatBlt(Dest, X, Y, Width, Height, Rop);
    TDC* S = nullptr;
    TBltSource Source;
    if (!SourceOf(Src, S, Source)) return FALSE;
    Transfer(*D, DestRect(*D, X, Y, Width, Height), Source, SourceRect(*S, XSrc, YSrc, Width, Height), Rop, nullptr);
    return TRUE;
}

BOOL StretchBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc, int SrcWidth,
                int SrcHeight, DWORD Rop) {
    TDC* D = LookupDC(Dest);
    if (!D) return FALSE;
    const uint8_t T = uint8_t((Rop >> 16) & 0xFF);
    if (!RopUsesSource(T)) return PatBlt(Dest, X, Y, Width, Height, Rop);
    TDC* S = nullptr;
    TBltSource Source;
    if (!SourceOf(Src, S, Source)) return FALSE;
    Transfer(*D, DestRect(*D, X, Y, Width, Height), Source, SourceRect(*S, XSrc, YSrc, SrcWidth, SrcHeight), Rop, nullptr);
    return TRUE;
}

BOOL MaskBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc, HBITMAP Mask, int XMask,
             int YMask, DWORD Rop) {
    if (!Mask) return BitBlt(Dest, X, Y, Width, Height, Src, XSrc, YSrc, Rop & 0xFFFFFF);
    TDC* D = LookupDC(Dest);
    auto M = LookupBitmap(Mask);
    if (!D || !M || M->BitCount != 1) return FALSE;
    TMaskInfo Info;
    Info.R = M->Raster();
    Info.X = XMask;
    Info.Y = YMask;
    Info.Back = uint8_t((Rop >> 24) & 0xFF);
    TDC* S = nullptr;
    TBltSource Source;
    if (Src && !SourceOf(Src, S, Source)) return FALSE;
    const TRect SR = S ? SourceRect(*S, XSrc, YSrc, Width, Height) : TRect(0, 0, Width, Height);
    Transfer(*D, DestRect(*D, X, Y, Width, Height), Source, SR, Rop & 0x00FFFFFF, &Info);
    return TRUE;
}

BOOL PlgBlt(HDC Dest, const POINT* Points, HDC Src, int XSrc, int YSrc, int Width, int Height, HBITMAP Mask, int XMask,
            int YMask) {
    TDC* D = LookupDC(Dest);
    TDC* S = LookupDC(Src);
    if (!D || !S || !Points || Width <= 0 || Height <= 0) return FALSE;
    auto M = Mask ? LookupBitmap(Mask) : nullptr;
    const TRaster DR = D->Raster(), SRs = S->Raster();
    if (!DR.Valid() || !SRs.Valid()) return TRUE;
    // The parallelogram: P0 upper-left, P1 upper-right, P2 lower-left of the source rectangle.
    const TPoint P0 = D->ToRaster(Points[0].X, Points[0].Y), P1 = D->ToRaster(Points[1].X, Points[1].Y),
                 P2 = D->ToRaster(Points[2].X, Points[2].Y);
    const double AX = P1.X - P0.X, AY = P1.Y - P0.Y, BX = P2.X - P0.X, BY = P2.Y - P0.Y;
    const double Det = AX * BY - AY * BX;
    if (std::fabs(Det) < 1e-9) return FALSE;
    const TPoint S0 = S->ToRaster(XSrc, YSrc);
    std::vector<std::vector<std::pair<double, double>>> Poly = {
        {{double(P0.X), double(P0.Y)}, {double(P1.X), double(P1.Y)}, {P1.X + BX, P1.Y + BY}, {double(P2.X), double(P2.Y)}}};
    TSpans Spans;
    const TRect Lim = DrawLimit(*D, 1);
    AddPolygonSpans(Spans, Poly, ALTERNATE, &Lim);
    const TRegion Area = TRegion::Combine(TRegion::FromSpans(std::move(Spans)), D->RasterClip(), RGN_AND);
    TSourceCopy Keep;
    const TRaster SR = Keep.Use(SRs, DR);
    const TRaster MR = M ? M->Raster() : TRaster();
    for (const TRect& Box : Area.Rects())
        for (int Y = Box.Top; Y < Box.Bottom; ++Y)
            for (int X = Box.Left; X < Box.Right; ++X) {
                const double PX = X + 0.5 - P0.X, PY = Y + 0.5 - P0.Y;
                const double U = (PX * BY - PY * BX) / Det, V = (AX * PY - AY * PX) / Det;
                const int IX = int(std::floor(U * Width)), IY = int(std::floor(V * Height));
                if (IX < 0 || IY < 0 || IX >= Width || IY >= Height) continue;
                if (M && MR.Valid()) {
                    const int MX = XMask + IX, MY = YMask + IY;
                    if (MX < 0 || MY < 0 || MX >= MR.Width || MY >= MR.Height || !MR.GetRaw(MX, MY)) continue;
                }
                const int SX = S0.X + IX, SY = S0.Y + IY;
                if (SX < 0 || SY < 0 || SX >= SR.Width || SY >= SR.Height) continue;
                DR.PutRaw(X, Y, ConvertPixel(SR, SR.GetRaw(SX, SY), S->S.BkColor, DR, *D));
            }
    return TRUE;
}

BOOL TransparentBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc, int SrcWidth,
                    int SrcHeight, UINT Transparent) {
    TDC* D = LookupDC(Dest);
    TDC* S = LookupDC(Src);
    if (!D || !S || Width < 0 || Height < 0 || SrcWidth < 0 || SrcHeight < 0) return FALSE;
    const TRaster DR = D->Raster(), SRs = S->Raster();
    if (!DR.Valid() || !SRs.Valid() || !Width || !Height || !SrcWidth || !SrcHeight) return TRUE;
    const TRect DRect = DestRect(*D, X, Y, Width, Height);
    const TRect SRect = SourceRect(*S, XSrc, YSrc, SrcWidth, SrcHeight);
    if (SRect.Left < 0 || SRect.Top < 0 || SRect.Right > SRs.Width || SRect.Bottom > SRs.Height) return FALSE;
    const TRegion Area = TRegion::Combine(D->RasterClip(), TRegion(DRect), RGN_AND);
    TSourceCopy Keep;
    const TRaster SR = Keep.Use(SRs, DR);
    const uint32_t Key = ToRgb(Transparent);
    const int DW = DRect.Width(), DH = DRect.Height(), SW = SRect.Width(), SH = SRect.Height();
    for (const TRect& Box : Area.Rects())
        for (int PY = Box.Top; PY < Box.Bottom; ++PY) {
            const int SY = SRect.Top + int((int64_t(PY - DRect.Top) * SH * 2 + SH) / (int64_t(DH) * 2));
            for (int PX = Box.Left; PX < Box.Right; ++PX) {
                const int SX = SRect.Left + int((int64_t(PX - DRect.Left) * SW * 2 + SW) / (int64_t(DW) * 2));
                const uint32_t Raw = SR.GetRaw(SX, SY);
                if (SR.RawToRgb(Raw) == Key) continue;
                DR.PutRaw(PX, PY, ConvertPixel(SR, Raw, S->S.BkColor, DR, *D));
            }
        }
    return TRUE;
}
