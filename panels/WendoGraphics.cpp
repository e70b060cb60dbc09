#include "panels/WendoGraphics.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include "panels/WendoApplication.h"
#include "panels/WendoUtils.h"

namespace {
TRect OffsetBy(TRect R, int32_t Offset) {
    OffsetRect(R, int16_t(Offset & 0xFFFF), int16_t((Offset >> 16) & 0xFFFF));
    return R;
}

// Selects a clip region of R for the life of the object and restores the previous one.
class TClipScope {
public:
    TClipScope(HDC DC, const TRect& R) : FDC(DC) {
        FOld = CreateRectRgn(0, 0, 0, 0);
        if (GetClipRgn(DC, FOld) != 1) {
            DeleteObject(FOld);
            FOld = nullptr;
        }
        HRGN Clip = CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom);
        if (FOld) CombineRgn(Clip, Clip, FOld, RGN_AND);
        SelectClipRgn(DC, Clip);
        DeleteObject(Clip);
    }
    ~TClipScope() {
        SelectClipRgn(FDC, FOld);
        if (FOld) DeleteObject(FOld);
    }

private:
    HDC FDC;
    HRGN FOld = nullptr;
};

bool SkipPalette() {
    return WendoApplication && WendoApplication->Options.Contains(aoAutoRealizePalette) && WendoColorDepth() <= 8;
}
}  // namespace

bool WendoIsTrueTypeFont(TCanvas* Canvas) {
    TEXTMETRIC TM{};
    GetTextMetrics(Canvas->Handle(), &TM);
    return (TM.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
}

void WendoBlendDC(HDC DestDC, const TRect& DestRect, HDC SrcDC, bool UseConstant, Byte Alpha, const TRect& SrcRect) {
    const int W = DestRect.Width(), H = DestRect.Height();
    if (W <= 0 || H <= 0) return;
    TBitmap A, B;
    A.SetPixelFormat(pf32bit);
    B.SetPixelFormat(pf32bit);
    A.SetSize(W, H);
    B.SetSize(W, H);
    if (SrcRect.Width() == W && SrcRect.Height() == H) {
        BitBlt(A.Canvas()->Handle(), 0, 0, W, H, SrcDC, SrcRect.Left, SrcRect.Top, SRCCOPY);
    } else {
        StretchBlt(A.Canvas()->Handle(), 0, 0, W, H, SrcDC, SrcRect.Left, SrcRect.Top, SrcRect.Width(),
                   SrcRect.Height(), SRCCOPY);
    }
    BitBlt(B.Canvas()->Handle(), 0, 0, W, H, DestDC, DestRect.Left, DestRect.Top, SRCCOPY);
    for (int Y = 0; Y < H; ++Y) {
        auto* S = static_cast<uint8_t*>(A.ScanLine(Y));
        const auto* D = static_cast<const uint8_t*>(B.ScanLine(Y));
        for (int X = 0; X < W; ++X, S += 4, D += 4) {
            const int Al = UseConstant ? Alpha : S[3];
            for (int C = 0; C < 3; ++C) S[C] = uint8_t((Al * S[C] + (255 - Al) * D[C] + 127) / 255);
        }
    }
    BitBlt(DestDC, DestRect.Left, DestRect.Top, W, H, A.Canvas()->Handle(), 0, 0, SRCCOPY);
}

void WendoMakeMask(TCanvas* Canvas, const TRect& Rect, TBitmap* Mask, TColor Color, TBitmap* Image) {
    const int W = Rect.Width(), H = Rect.Height();
    const TRect Whole(0, 0, W, H);
    Image->SetPixelFormat(pf24bit);
    Image->SetSize(W, H);
    Image->Canvas()->CopyRect(Whole, Canvas, Rect);
    Mask->SetPixelFormat(pf24bit);
    Mask->SetSize(W, H);
    // the mask is white where the pixel has the colour and black elsewhere; the image turns
    // black there, so that AND with the mask and OR with the image leave the background
    const TColor Key = ColorToRGB(Color);
    const uint8_t KB = uint8_t(Key >> 16), KG = uint8_t(Key >> 8), KR = uint8_t(Key);
    for (int Y = 0; Y < H; ++Y) {
        auto* I = static_cast<uint8_t*>(Image->ScanLine(Y));
        auto* M = static_cast<uint8_t*>(Mask->ScanLine(Y));
        for (int X = 0; X < W; ++X, I += 3, M += 3) {
            const bool IsKey = I[0] == KB && I[1] == KG && I[2] == KR;
            M[0] = M[1] = M[2] = IsKey ? 255 : 0;
            if (IsKey) I[0] = I[1] = I[2] = 0;
        }
    }
}

void WendoDrawTransparentBitmap(TCanvas* Target, const TRect& R, TCanvas* Source, TRect& Drawn, TBitmap* Bitmap,
                                HPALETTE Palette, TColor Color, unsigned Flags, const TRect& SourceRect,
                                TBitmap* Mask) {
    Drawn = TRect();
    if (R.IsEmpty()) return;
    const int SW = SourceRect.Width(), SH = SourceRect.Height();
    if (SW <= 0 || SH <= 0) return;
    std::vector<TRect> Copies;
    if (Flags & wdCenter) {
        const int L = R.Left + (R.Width() - SW) / 2, T = R.Top + (R.Height() - SH) / 2;
        Copies.push_back(TRect(L, T, L + SW, T + SH));
    } else if (Flags & wdStretch) {
        SetStretchBltMode(Target->Handle(), COLORONCOLOR);
        int W = R.Width(), H = R.Height();
        if ((Flags & wdAspectHeight) && (Flags & wdAspectWidth)) {
            const double F = std::min(double(R.Width()) / SW, double(R.Height()) / SH);
            W = int(SW * F);
            H = int(SH * F);
        } else if (Flags & wdAspectWidth) {
            H = WendoRound(double(R.Width()) / SW * SH);
        } else if (Flags & wdAspectHeight) {
            W = WendoRound(double(R.Height()) / SH * SW);
        }
        Copies.push_back(TRect(R.Left, R.Top, R.Left + W, R.Top + H));
    } else if (Flags & wdTile) {
        for (int X = R.Left; X < R.Right; X += SW)
            for (int Y = R.Top; Y < R.Bottom; Y += SH) Copies.push_back(TRect(X, Y, X + SW, Y + SH));
    } else {
        Copies.push_back(TRect(R.Left, R.Top, R.Left + SW, R.Top + SH));
    }
    std::unique_ptr<TBitmap> MadeMask, MadeImage;
    if ((Flags & wdTransparentMask) && !(Flags & wdBrushCopy) && Source) {
        MadeMask = std::make_unique<TBitmap>();
        MadeImage = std::make_unique<TBitmap>();
        WendoMakeMask(Source, SourceRect, MadeMask.get(), Color, MadeImage.get());
        if (Palette) SelectPalette(MadeImage->Canvas()->Handle(), Palette, FALSE);
    }
    HDC DC = Target->Handle();
    for (const TRect& D : Copies) {
        if ((Flags & wdBrushCopy) && Bitmap) {
            Target->Brush()->SetColor(Color);
            Target->BrushCopy(D, Bitmap, SourceRect, Bitmap->TransparentColor());
        } else if (((Flags & wdOwnMask) && Mask) || MadeMask) {
            TBitmap* M = MadeMask ? MadeMask.get() : Mask;
            TCanvas* Img = MadeImage ? MadeImage->Canvas() : Source;
            const TRect MaskRect = MadeMask ? TRect(0, 0, SW, SH) : SourceRect;
            const COLORREF OldBk = SetBkColor(DC, RGB(255, 255, 255));
            const COLORREF OldText = SetTextColor(DC, RGB(0, 0, 0));
            StretchBlt(DC, D.Left, D.Top, D.Width(), D.Height(), M->Canvas()->Handle(), MaskRect.Left, MaskRect.Top,
                       SW, SH, SRCAND);
            StretchBlt(DC, D.Left, D.Top, D.Width(), D.Height(), Img->Handle(), MaskRect.Left, MaskRect.Top, SW, SH,
                       SRCPAINT);
            SetBkColor(DC, OldBk);
            SetTextColor(DC, OldText);
        } else if (Source) {
            Target->CopyRect(D, Source, SourceRect);
        }
    }
    Drawn = Copies.front();
}

void WendoDrawBitmapClipped(TCanvas* Canvas, const TRect& R, TBitmap* Bitmap, TRect& Drawn, TColor Color,
                            unsigned Flags, int32_t Offset) {
    Drawn = TRect();
    if (!Bitmap || Bitmap->Empty()) return;
    if (Bitmap->Canvas()->PenPos().X == -1) return;
    WendoDrawTransparentBitmapClipped(Canvas, R, (Flags & wdBrushCopy) ? nullptr : Bitmap->Canvas(), Drawn, Bitmap,
                                      Color, Flags, Offset, TRect(0, 0, Bitmap->Width(), Bitmap->Height()));
}

void WendoDrawTransparentBitmapClipped(TCanvas* Target, const TRect& R, TCanvas* Source, TRect& Drawn,
                                       TBitmap* Bitmap, TColor Color, unsigned Flags, int32_t Offset,
                                       const TRect& SourceRect, TBitmap* Mask) {
    std::unique_ptr<TClipScope> Clip;
    if (Flags & wdClip) Clip = std::make_unique<TClipScope>(Target->Handle(), Offset ? OffsetBy(R, Offset) : R);
    WendoDrawTransparentBitmap(Target, R, Source, Drawn, Bitmap, nullptr, Color, Flags, SourceRect, Mask);
}

void WendoDrawBitmap(TCanvas* Canvas, const TRect& R, TBitmap* Bitmap, TRect& Drawn, TColor Color, unsigned Flags) {
    WendoDrawBitmapClipped(Canvas, R, Bitmap, Drawn, Color, Flags & ~wdClip, 0);
}

void WendoFillBitmap(TBitmap* Bitmap, const TRect& Rect, TColor Color) {
    if (Color == clNone || !Bitmap) return;
    Bitmap->SetSize(Rect.Width(), Rect.Height());
    Bitmap->Canvas()->Brush()->SetColor(Color);
    Bitmap->Canvas()->Brush()->SetStyle(bsSolid);
    Bitmap->Canvas()->FillRect(TRect(0, 0, Rect.Width(), Rect.Height()));
}

void WendoGradientFill(TCanvas* Canvas, const TRect& R, TWendoGradientStyle Style, int32_t Offset, unsigned Flags,
                       HPALETTE Palette, const std::vector<TColor>& Colors) {
    const int N = int(Colors.size());
    if (N == 0 || R.IsEmpty()) return;
    const int W = R.Width(), H = R.Height();
    const bool UsePalette = (Flags & wgRealizePalette) && Palette && !SkipPalette();
    TRect O;
    switch (Style) {
        case gstHorizontal:
        case gstVertical: O = TRect(0, 0, W, H); break;
        case gstSquare:
        case gstElliptic: O = TRect(W / 2, H / 2, W / 2, H / 2); break;
        case gstTopLeft:
        case gstTopLeftDiagonal: O = TRect(0, 0, 1, 1); break;
        case gstTopRight: O = TRect(W, 1, W + 1, 0); break;
        case gstBottomLeft: O = TRect(1, H, 0, H + 1); break;
        case gstBottomRight: O = TRect(W, H, W + 1, H + 1); break;
        case gstTopRightDiagonal: O = TRect(W, 0, W + 1, 0); break;
    }
    std::unique_ptr<TBitmap> Off;
    std::unique_ptr<TClipScope> Clip;
    TCanvas* C = Canvas;
    if (Flags & wgOffscreen) {
        Off = std::make_unique<TBitmap>();
        Off->SetSize(W, H);
        C = Off->Canvas();
    } else {
        OffsetRect(O, R.Left, R.Top);
        if (Flags & wgClip) Clip = std::make_unique<TClipScope>(Canvas->Handle(), Offset ? OffsetBy(R, Offset) : R);
    }
    if (UsePalette) {
        SelectPalette(C->Handle(), Palette, FALSE);
        RealizePalette(C->Handle());
    }
    C->Brush()->SetStyle(bsSolid);
    C->Pen()->SetStyle(psClear);
    auto SetColour = [&](int I) {
        TColor Col = Colors[size_t(I)];
        if (UsePalette) Col = TColor((Col & 0xFFFFFF) | 0x02000000);
        C->Brush()->SetColor(Col);
    };
    const int Cx = O.Left, Cy = O.Top;
    if (Style == gstHorizontal) {
        for (int I = 0; I < N; ++I) {
            SetColour(I);
            C->FillRect(TRect(O.Left + WendoMulDiv(I, W, N), O.Top, O.Left + WendoMulDiv(I + 1, W, N), O.Bottom));
        }
    } else {
        for (int I = N - 1; I >= 0; --I) {
            SetColour(I);
            const int Dx = WendoMulDiv(I + 1, W, N), Dy = WendoMulDiv(I + 1, H, N);
            switch (Style) {
                case gstVertical:
                    C->FillRect(TRect(O.Left, O.Top + WendoMulDiv(I, H, N), O.Right, O.Top + WendoMulDiv(I + 1, H, N)));
                    break;
                case gstSquare: {
                    const int Hx = Dx / 2, Hy = Dy / 2;
                    C->FillRect(TRect(Cx - Hx, Cy - Hy, Cx + Hx + 2, Cy + Hy + 2));
                    break;
                }
                case gstElliptic: {
                    const int Ex = WendoRound(WendoMulDiv(I + 1, W + 1, N) / 1.4);
                    const int Ey = WendoRound(WendoMulDiv(I + 1, H + 1, N) / 1.4);
                    C->Ellipse(Cx - Ex, Cy - Ey, Cx + Ex, Cy + Ey);
                    break;
                }
                case gstTopLeft: C->FillRect(TRect(O.Left, O.Top, O.Right + Dx, O.Bottom + Dy)); break;
                case gstTopRight: C->FillRect(TRect(O.Left - Dx, O.Top + Dy, O.Right, O.Bottom)); break;
                case gstBottomLeft: C->FillRect(TRect(O.Left + Dx, O.Top - Dy, O.Right, O.Bottom)); break;
                case gstBottomRight: C->FillRect(TRect(O.Left - Dx, O.Top - Dy, O.Right, O.Bottom)); break;
                case gstTopLeftDiagonal:
                    C->Polygon({{O.Left, O.Top}, {O.Left + 2 * Dx, O.Top}, {O.Left, O.Bottom + 2 * Dy}});
                    break;
                case gstTopRightDiagonal:
                    C->Polygon({{O.Right, O.Top}, {O.Right - 2 * Dx, O.Top}, {O.Right, O.Bottom + 2 * Dy}});
                    break;
                default: break;
            }
        }
    }
    C->Pen()->SetStyle(psSolid);
    if (Off) Canvas->Draw(R.Left, R.Top, Off.get());
    if (UsePalette) SelectPalette(Canvas->Handle(), Palette, FALSE);
}

bool WendoDrawFrame(TCanvas* Canvas, TRect& R, TWendoBevelStyle Style, int Width, TColor Shadow, TColor Light) {
    if (Width == 0 || Style == bvNone || Style == bvShadow) return false;
    TColor TL = Light, BR = Shadow;
    if (Style == bvLowered || Style == bvFrameLowered) {
        TL = Shadow;
        BR = Light;
    } else if (Style == bvNormal) {
        TL = BR = clBlack;
    }
    Canvas->Brush()->SetStyle(bsSolid);
    switch (Style) {
        case bvFrameLowered:
        case bvFrameRaised:
            for (int K = 0; K < Width; ++K) {
                Canvas->Brush()->SetColor(BR);
                Canvas->FrameRect(TRect(R.Left + K + 1, R.Top + K + 1, R.Right, R.Bottom));
                Canvas->Brush()->SetColor(TL);
                Canvas->FrameRect(TRect(R.Left, R.Top, R.Right - K - 1, R.Bottom - K - 1));
            }
            InflateRect(R, -(Width + 1), -(Width + 1));
            return true;
        case bvSpace: return false;
        case bvFlat:
            Canvas->Brush()->SetColor(Shadow);
            Canvas->FrameRect(R);
            return false;
        default: break;
    }
    R.Bottom -= 1;
    if (Width == 1) {
        R.Right -= 1;
        Canvas->Pen()->SetStyle(psSolid);
        Canvas->Pen()->SetWidth(1);
        Canvas->Pen()->SetColor(TL);
        Canvas->Polyline({{R.Left, R.Bottom}, {R.Left, R.Top}, {R.Right, R.Top}});
        Canvas->Pen()->SetColor(BR);
        Canvas->Polyline({{R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left, R.Bottom}});
        InflateRect(R, -1, -1);
    } else {
        TRect I = R;
        InflateRect(I, -Width, -Width);
        Canvas->Pen()->SetStyle(psClear);
        Canvas->Brush()->SetColor(BR);
        Canvas->Polygon({{R.Left, R.Bottom + 1}, {I.Left, I.Bottom}, {I.Right, I.Bottom}, {I.Right, I.Top},
                         {R.Right, R.Top}, {R.Right, R.Bottom + 1}});
        Canvas->Brush()->SetColor(TL);
        Canvas->Polygon({{R.Left, R.Bottom}, {I.Left, I.Bottom}, {I.Left, I.Top}, {I.Right - 1, I.Top},
                         {R.Right - 1, R.Top}, {R.Left, R.Top}});
        Canvas->Pen()->SetStyle(psSolid);
        InflateRect(R, -Width, -Width);
        R.Right -= 1;
    }
    R.Right += 1;
    R.Bottom += 1;
    return true;
}

void WendoDrawShadowFrame(TCanvas* Canvas, TRect& R, TColor Face, bool Transparent, int FrameWidth, int ShadowWidth,
                          TColor Corner, TColor Shadow) {
    const int S = ShadowWidth;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Shadow);
    Canvas->FillRect(TRect(R.Right - S, R.Top + S, R.Right, R.Bottom));
    Canvas->FillRect(TRect(R.Left + S, R.Bottom - S, R.Right, R.Bottom));
    if (!Transparent) {
        Canvas->Brush()->SetColor(Corner);
        Canvas->FillRect(TRect(R.Right - S, R.Top, R.Right, R.Top + S));
        Canvas->FillRect(TRect(R.Left, R.Bottom - S, R.Left + S, R.Bottom));
    }
    R = TRect(R.Left, R.Top, R.Right - S, R.Bottom - S);
    Canvas->Brush()->SetColor(Face);
    for (int I = 0; I < FrameWidth; ++I) {
        Canvas->FrameRect(R);
        InflateRect(R, -1, -1);
    }
}

int WendoStandardBorderWidth(TWendoBorderStyle Style) {
    switch (Style) {
        case lsNone: return 0;
        case lsSingle:
        case lsSingleRaised:
        case lsSingleLowered: return 1;
        default: return 2;
    }
}

void WendoDrawStandardBorder(HDC DC, TRect& R, TWendoBorderStyle Style, UINT ExtraFlags) {
    const UINT A = BF_ADJUST | ExtraFlags;
    auto Edge = [&](UINT E, UINT F) { DrawEdge(DC, &R, E, F); };
    switch (Style) {
        case lsNone: break;
        case lsSingle:
            Edge(BDR_SUNKENOUTER, BF_LEFT | BF_TOP | BF_SOFT | A);
            Edge(BDR_RAISEDOUTER, BF_RIGHT | BF_BOTTOM | ExtraFlags);
            break;
        case lsLowered: Edge(EDGE_SUNKEN, BF_RECT | BF_SOFT | A); break;
        case lsRaised: Edge(EDGE_RAISED, BF_RECT | BF_SOFT | A); break;
        case lsRaisedspb:
        case lsRaisedExt:
            Edge(BDR_RAISEDOUTER, BF_RECT | BF_SOFT | A);
            Edge(BDR_RAISEDINNER, BF_RIGHT | BF_BOTTOM | A);
            if (Style == lsRaisedExt) {
                R.Left += 1;
                R.Top += 1;
            }
            break;
        case lsLoweredspb:
        case lsLoweredExt:
            Edge(BDR_SUNKENOUTER, BF_RECT | A);
            Edge(BDR_SUNKENINNER, BF_LEFT | BF_TOP | A);
            if (Style == lsLoweredExt) {
                R.Right -= 1;
                R.Bottom -= 1;
            }
            break;
        case lsFrameInset: Edge(EDGE_ETCHED, BF_RECT | A); break;
        case lsFrameOffset:
            Edge(BDR_RAISEDINNER, BF_RECT | A);
            Edge(BDR_SUNKENOUTER, BF_RECT | A);
            break;
        case lsWindowBorder:
            Edge(BDR_RAISEDOUTER, BF_RIGHT | BF_BOTTOM | A);
            R.Left += 1;
            R.Top += 1;
            Edge(BDR_RAISEDINNER, BF_RECT | A);
            break;
        case lsSingleRaised: Edge(BDR_RAISEDINNER, BF_RECT | A); break;
        case lsSingleLowered: Edge(BDR_SUNKENOUTER, BF_RECT | A); break;
        case lsDoubleRaised:
            Edge(BDR_RAISEDINNER, BF_RECT | A);
            Edge(BDR_RAISEDINNER, BF_RECT | A);
            break;
        case lsDoubleLowered:
            Edge(BDR_SUNKENOUTER, BF_RECT | A);
            Edge(BDR_SUNKENOUTER, BF_RECT | A);
            break;
    }
}

void WendoAlignRect(TWendoAlignment Alignment, const TRect& Inner, const TRect& Outer, TRect& Out) {
    const int W = Inner.Width(), H = Inner.Height();
    const int Row = Alignment / 3, Col = Alignment % 3;
    const int Top = Row == 0 ? 0 : Row == 1 ? (Outer.Height() - H) / 2 : Outer.Height() - H;
    const int Left = Col == 0 ? 0 : Col == 1 ? (Outer.Width() - W) / 2 : Outer.Width() - W;
    Out = Bounds(Outer.Left + Left, Outer.Top + Top, W, H);
}

void TWendoGradient::PaintGradient(TCanvas* aCanvas, const TRect& aRect) {
    WendoGradientFill(aCanvas, aRect, FStyle, 0, FPaletteRealize ? wgRealizePalette : 0, FPalette, FColorList);
}
