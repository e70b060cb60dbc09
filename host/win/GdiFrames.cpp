// DrawEdge and DrawFrameControl: three-dimensional edges, buttons, check boxes, radio buttons,
// scroll arrows, caption buttons and menu marks in the system colours.
#include <algorithm>
#include "host/win/GdiInternal.h"

namespace Gdi {

namespace {

void Fill(TDC& D, const TRect& R, COLORREF C) {
    const TRaster Ras = D.Raster();
    if (!Ras.Valid() || R.IsEmpty()) return;
    FillRect(Ras, D.RasterClip(), R, SolidFill(Ras, C), R2_COPYPEN);
}

void FillArea(TDC& D, const TRegion& Area, COLORREF C) {
    const TRaster Ras = D.Raster();
    if (!Ras.Valid()) return;
    FillRegion(Ras, D.RasterClip(), Area, SolidFill(Ras, C), R2_COPYPEN);
}

// One ring of an edge: top and left in TopLeft, bottom and right in BottomRight (which owns the
// top-right and bottom-left corners). Rect is in raster coordinates.
void Ring(TDC& D, const TRect& R, UINT Sides, COLORREF TopLeft, COLORREF BottomRight) {
    if (R.IsEmpty()) return;
    if (Sides & BF_TOP) Fill(D, TRect(R.Left, R.Top, R.Right - 1, R.Top + 1), TopLeft);
    if (Sides & BF_LEFT) Fill(D, TRect(R.Left, R.Top, R.Left + 1, R.Bottom - 1), TopLeft);
    if (Sides & BF_BOTTOM) Fill(D, TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom), BottomRight);
    if (Sides & BF_RIGHT) Fill(D, TRect(R.Right - 1, R.Top, R.Right, R.Bottom), BottomRight);
}

void Shrink(TRect& R, UINT Sides) {
    if (Sides & BF_LEFT) ++R.Left;
    if (Sides & BF_TOP) ++R.Top;
    if (Sides & BF_RIGHT) --R.Right;
    if (Sides & BF_BOTTOM) --R.Bottom;
}

// Edge drawing on a raster rectangle; returns the inside.
TRect Edge(TDC& D, TRect R, UINT EdgeType, UINT Flags) {
    const UINT Sides = Flags & BF_RECT;
    const UINT Outer = EdgeType & BDR_OUTER, Inner = EdgeType & BDR_INNER;
    COLORREF OTL = 0, OBR = 0, ITL = 0, IBR = 0;
    const bool Soft = (Flags & BF_SOFT) != 0;
    if (Flags & BF_MONO) {
        OTL = OBR = SysColor(kColorWindowFrame);
        ITL = IBR = SysColor(kColorWindow);
    } else if (Flags & BF_FLAT) {
        OTL = OBR = SysColor(kColorBtnShadow);
        ITL = IBR = SysColor(kColorBtnFace);
    } else {
        if (Outer == BDR_RAISEDOUTER) {
            OTL = SysColor(Soft ? kColorBtnHighlight : kColor3DLight);
            OBR = SysColor(kColor3DDkShadow);
        } else if (Outer == BDR_SUNKENOUTER) {
            OTL = SysColor(Soft ? kColor3DDkShadow : kColorBtnShadow);
            OBR = SysColor(kColorBtnHighlight);
        }
        if (Inner == BDR_RAISEDINNER) {
            ITL = SysColor(Soft ? kColor3DLight : kColorBtnHighlight);
            IBR = SysColor(kColorBtnShadow);
        } else if (Inner == BDR_SUNKENINNER) {
            ITL = SysColor(Soft ? kColorBtnShadow : kColor3DDkShadow);
            IBR = SysColor(kColor3DLight);
        }
    }
    if (Flags & BF_DIAGONAL) {
        // A diagonal edge: one line across the box in the outer colours.
        const bool Up = (Flags & (BF_TOP | BF_RIGHT)) == (BF_TOP | BF_RIGHT) || (Flags & (BF_BOTTOM | BF_LEFT)) == (BF_BOTTOM | BF_LEFT);
        std::vector<TPoint> Px;
        if (Up) AddLinePixels(Px, {R.Left, R.Bottom - 1}, {R.Right - 1, R.Top}, true);
        else AddLinePixels(Px, {R.Left, R.Top}, {R.Right - 1, R.Bottom - 1}, true);
        TSpans S;
        for (const TPoint& P : Px) S.push_back({P.Y, P.X, P.X + 1});
        FillArea(D, TRegion::FromSpans(std::move(S)), Outer ? OTL : ITL);
        return R;
    }
    if (Outer) {
        Ring(D, R, Sides, OTL, OBR);
        Shrink(R, Sides);
    }
    if (Inner) {
        Ring(D, R, Sides, ITL, IBR);
        Shrink(R, Sides);
    }
    if (Flags & BF_MIDDLE) Fill(D, R, SysColor((Flags & BF_MONO) ? kColorWindow : kColorBtnFace));
    return R;
}

TRect ToRasterRect(const TDC& D, const RECT& R) { return RasterRect(D, R.Left, R.Top, R.Right, R.Bottom); }

RECT ToLogicalRect(const TDC& D, const TRect& R) {
    TMatrix Inv;
    if (!D.Transform().Invert(Inv)) return R;
    return RECT(int(std::lround(Inv.X(R.Left, R.Top))), int(std::lround(Inv.Y(R.Left, R.Top))),
                int(std::lround(Inv.X(R.Right, R.Bottom))), int(std::lround(Inv.Y(R.Right, R.Bottom))));
}

// A filled triangle pointing Dir (0 up, 1 down, 2 left, 3 right) centred in R.
void Arrow(TDC& D, const TRect& R, int Dir, COLORREF C, int Shift) {
    const int S = std::min(R.Width(), R.Height());
    const int H = std::max(1, (S + 1) / 4);   // rows of the arrow; its base is 2H - 1 wide
    const int CX = R.Left + R.Width() / 2 + Shift, CY = R.Top + R.Height() / 2 + Shift;
    TSpans Spans;
    for (int I = 0; I < H; ++I) {
        const int Half = I;   // row I from the tip is 2I + 1 wide
        switch (Dir) {
        case 0: Spans.push_back({CY - H / 2 + I, CX - Half, CX + Half + 1}); break;
        case 1: Spans.push_back({CY + (H - 1) / 2 - I, CX - Half, CX + Half + 1}); break;
        case 2: for (int K = -Half; K <= Half; ++K) Spans.push_back({CY + K, CX - H / 2 + I, CX - H / 2 + I + 1}); break;
        default: for (int K = -Half; K <= Half; ++K) Spans.push_back({CY + K, CX + (H - 1) / 2 - I, CX + (H - 1) / 2 - I + 1}); break;
        }
    }
    FillArea(D, TRegion::FromSpans(std::move(Spans)), C);
}

// The check mark: a 7 x 7 pattern, three pixels high in each column, scaled to the box.
void CheckMark(TDC& D, const TRect& Inner, COLORREF C) {
    static const int Tops[7] = {2, 3, 4, 3, 2, 1, 0};
    const int Scale = std::max(1, std::min(Inner.Width(), Inner.Height()) / 9);
    const int W = 7 * Scale;
    const int X0 = Inner.Left + (Inner.Width() - W) / 2, Y0 = Inner.Top + (Inner.Height() - W) / 2;
    TSpans S;
    for (int Col = 0; Col < 7; ++Col)
        for (int Row = Tops[Col]; Row < Tops[Col] + 3; ++Row)
            for (int K = 0; K < Scale; ++K) S.push_back({Y0 + Row * Scale + K, X0 + Col * Scale, X0 + (Col + 1) * Scale});
    FillArea(D, TRegion::FromSpans(std::move(S)), C);
}

TRegion EllipseIn(const TRect& R) {
    TSpans S;
    AddEllipseSpans(S, R.Left, R.Top, R.Right, R.Bottom);
    return TRegion::FromSpans(std::move(S));
}

void Dither(TDC& D, const TRect& R, COLORREF A, COLORREF B) {
    const TRaster Ras = D.Raster();
    if (!Ras.Valid()) return;
    TFill F;
    F.None = false;
    F.Solid = false;
    F.W = F.H = 2;
    F.OrgX = D.Origin.X;
    F.OrgY = D.Origin.Y;
    const uint32_t RA = Ras.RgbToRaw(ToRgb(A)), RB = Ras.RgbToRaw(ToRgb(B));
    F.Pattern = {RA, RB, RB, RA};
    F.Opaque = {1, 1, 1, 1};
    FillRect(Ras, D.RasterClip(), R, F, R2_COPYPEN);
}

void Button(TDC& D, TRect R, UINT State) {
    if (State & DFCS_FLAT) {
        Ring(D, R, BF_RECT, SysColor(kColorBtnShadow), SysColor(kColorBtnShadow));
        InflateRect(R, -1, -1);
        Fill(D, R, SysColor(kColorBtnFace));
        return;
    }
    const bool Down = State & (DFCS_PUSHED | DFCS_CHECKED);
    const TRect In = Edge(D, R, Down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | ((State & DFCS_MONO) ? BF_MONO : 0));
    if ((State & DFCS_CHECKED) && !(State & DFCS_PUSHED)) Dither(D, In, SysColor(kColorBtnHighlight), SysColor(kColorBtnFace));
    else Fill(D, In, SysColor(kColorBtnFace));
}

void CheckBox(TDC& D, TRect R, UINT State) {
    const int S = std::min(R.Width(), R.Height());
    TRect Box(R.Left, R.Top + (R.Height() - S) / 2, R.Left + S, R.Top + (R.Height() - S) / 2 + S);
    UINT Flags = BF_RECT;
    if (State & DFCS_FLAT) Flags |= BF_FLAT;
    if (State & DFCS_MONO) Flags |= BF_MONO;
    const TRect In = Edge(D, Box, EDGE_SUNKEN, Flags);
    const bool Grey = (State & (DFCS_PUSHED | DFCS_INACTIVE)) != 0;
    const bool ThirdState = (State & DFCS_BUTTON3STATE) && (State & DFCS_CHECKED);
    if (ThirdState) Dither(D, In, SysColor(kColorBtnHighlight), SysColor(kColorBtnFace));
    else Fill(D, In, SysColor(Grey ? kColorBtnFace : kColorWindow));
    if (State & DFCS_CHECKED) CheckMark(D, In, SysColor(Grey || ThirdState ? kColorBtnShadow : kColorWindowText));
}

void RadioButton(TDC& D, TRect R, UINT State) {
    const int S = std::min(R.Width(), R.Height());
    const TRect Box(R.Left, R.Top + (R.Height() - S) / 2, R.Left + S, R.Top + (R.Height() - S) / 2 + S);
    if (State & DFCS_BUTTONRADIOMASK) {
        Fill(D, Box, RGB(255, 255, 255));
        FillArea(D, EllipseIn(Box), RGB(0, 0, 0));
        return;
    }
    TRect B1 = Box, B2 = Box, B3 = Box;
    InflateRect(B2, -1, -1);
    InflateRect(B3, -2, -2);
    const TRegion E1 = EllipseIn(B1), E2 = EllipseIn(B2), E3 = EllipseIn(B3);
    const TRegion Outer = TRegion::Combine(E1, E2, RGN_DIFF), Inner = TRegion::Combine(E2, E3, RGN_DIFF);
    const double CX = (Box.Left + Box.Right) / 2.0, CY = (Box.Top + Box.Bottom) / 2.0;
    // Upper-left half in the shadow colours, lower-right in the light ones.
    auto Split = [&](const TRegion& Ring, COLORREF UpperLeft, COLORREF LowerRight) {
        TSpans A, B;
        for (const TRect& Rc : Ring.Rects())
            for (int Y = Rc.Top; Y < Rc.Bottom; ++Y)
                for (int X = Rc.Left; X < Rc.Right; ++X)
                    ((X + 0.5 - CX) + (Y + 0.5 - CY) < 0 ? A : B).push_back({Y, X, X + 1});
        FillArea(D, TRegion::FromSpans(std::move(A)), UpperLeft);
        FillArea(D, TRegion::FromSpans(std::move(B)), LowerRight);
    };
    const bool Flat = State & (DFCS_FLAT | DFCS_MONO);
    Split(Outer, SysColor(Flat ? kColorBtnShadow : kColorBtnShadow), SysColor(Flat ? kColorBtnShadow : kColorBtnHighlight));
    Split(Inner, SysColor(Flat ? kColorWindow : kColor3DDkShadow), SysColor(Flat ? kColorWindow : kColor3DLight));
    const bool Grey = (State & (DFCS_PUSHED | DFCS_INACTIVE)) != 0;
    FillArea(D, E3, SysColor(Grey ? kColorBtnFace : kColorWindow));
    if (State & DFCS_CHECKED) {
        const int Dot = std::max(2, S / 3);
        const TRect DotBox(int(CX - Dot / 2.0 + 0.5), int(CY - Dot / 2.0 + 0.5), int(CX - Dot / 2.0 + 0.5) + Dot, int(CY - Dot / 2.0 + 0.5) + Dot);
        FillArea(D, EllipseIn(DotBox), SysColor(Grey ? kColorBtnShadow : kColorWindowText));
    }
}

void ScrollButton(TDC& D, TRect R, UINT State) {
    const UINT Kind = State & 0x1F;
    if (Kind == DFCS_SCROLLSIZEGRIP || Kind == DFCS_SCROLLSIZEGRIPRIGHT) {
        Fill(D, R, SysColor(kColorBtnFace));
        // Three pairs of diagonal lines in the bottom-right corner.
        const int S = std::min(R.Width(), R.Height());
        for (int K = 0; K < 3; ++K) {
            const int Off = S - 1 - 4 * K;
            for (int Line = 0; Line < 3 && Off - Line >= 0; ++Line) {
                std::vector<TPoint> Px;
                AddLinePixels(Px, {R.Right - 1 - (Off - Line), R.Bottom - 1}, {R.Right - 1, R.Bottom - 1 - (Off - Line)}, true);
                TSpans Sp;
                for (const TPoint& P : Px) Sp.push_back({P.Y, P.X, P.X + 1});
                FillArea(D, TRegion::FromSpans(std::move(Sp)), SysColor(Line == 0 ? kColorBtnHighlight : kColorBtnShadow));
            }
        }
        return;
    }
    const bool Pushed = (State & DFCS_PUSHED) != 0;
    if (State & DFCS_FLAT) {
        Ring(D, R, BF_RECT, SysColor(kColorBtnShadow), SysColor(kColorBtnShadow));
        TRect In = R;
        InflateRect(In, -1, -1);
        Fill(D, In, SysColor(kColorBtnFace));
    } else if (Pushed) {
        Ring(D, R, BF_RECT, SysColor(kColorBtnShadow), SysColor(kColorBtnShadow));
        TRect In = R;
        InflateRect(In, -1, -1);
        Fill(D, In, SysColor(kColorBtnFace));
    } else {
        Edge(D, R, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    int Dir = 0;
    switch (Kind) {
    case DFCS_SCROLLUP: Dir = 0; break;
    case DFCS_SCROLLDOWN:
    case DFCS_SCROLLCOMBOBOX: Dir = 1; break;
    case DFCS_SCROLLLEFT: Dir = 2; break;
    default: Dir = 3; break;
    }
    const int Shift = Pushed ? 1 : 0;
    if (State & DFCS_INACTIVE) {
        Arrow(D, R, Dir, SysColor(kColorBtnHighlight), Shift + 1);
        Arrow(D, R, Dir, SysColor(kColorBtnShadow), Shift);
    } else {
        Arrow(D, R, Dir, SysColor(kColorBtnText), Shift);
    }
}

void Stroke(TDC& D, TPoint A, TPoint B, int Thick, COLORREF C) {
    TSpans S;
    for (int K = 0; K < Thick; ++K) {
        std::vector<TPoint> Px;
        AddLinePixels(Px, {A.X + K, A.Y}, {B.X + K, B.Y}, true);
        for (const TPoint& P : Px) S.push_back({P.Y, P.X, P.X + 1});
    }
    FillArea(D, TRegion::FromSpans(std::move(S)), C);
}

void CaptionButton(TDC& D, TRect R, UINT State) {
    Button(D, R, State & ~DFCS_CHECKED);
    const UINT Kind = State & 0xFF;
    const COLORREF C = SysColor((State & DFCS_INACTIVE) ? kColorGrayText : kColorBtnText);
    const int Shift = (State & DFCS_PUSHED) ? 1 : 0;
    const int S = std::min(R.Width(), R.Height());
    const int G = std::max(3, S / 2 - 1);   // glyph size
    const int X0 = R.Left + (R.Width() - G) / 2 + Shift, Y0 = R.Top + (R.Height() - G) / 2 + Shift;
    const int Thick = std::max(1, S / 9);
    switch (Kind) {
    case DFCS_CAPTIONCLOSE:
        Stroke(D, {X0, Y0}, {X0 + G - 1, Y0 + G - 1}, Thick, C);
        Stroke(D, {X0, Y0 + G - 1}, {X0 + G - 1, Y0}, Thick, C);
        break;
    case DFCS_CAPTIONMIN: Fill(D, TRect(X0, Y0 + G - 2, X0 + G - 1, Y0 + G), C); break;
    case DFCS_CAPTIONMAX:
        Fill(D, TRect(X0, Y0, X0 + G, Y0 + 2), C);
        Ring(D, TRect(X0, Y0, X0 + G, Y0 + G), BF_RECT, C, C);
        break;
    case DFCS_CAPTIONRESTORE: {
        const int H = G * 2 / 3;
        Fill(D, TRect(X0 + G - H, Y0, X0 + G, Y0 + 2), C);
        Ring(D, TRect(X0 + G - H, Y0, X0 + G, Y0 + H), BF_RECT, C, C);
        Fill(D, TRect(X0, Y0 + G - H, X0 + H, Y0 + G - H + 2), C);
        Fill(D, TRect(X0 + 1, Y0 + G - H + 2, X0 + H - 1, Y0 + G - 1), SysColor(kColorBtnFace));
        Ring(D, TRect(X0, Y0 + G - H, X0 + H, Y0 + G), BF_RECT, C, C);
        break;
    }
    case DFCS_CAPTIONHELP: {
        // A question mark: hook, stem and dot.
        const int M = X0 + G / 2;
        Fill(D, TRect(X0 + 1, Y0, X0 + G - 1, Y0 + Thick), C);
        Fill(D, TRect(X0 + G - 1 - Thick, Y0, X0 + G - 1, Y0 + G / 2), C);
        Fill(D, TRect(M - Thick / 2, Y0 + G / 2 - Thick, X0 + G - 1, Y0 + G / 2), C);
        Fill(D, TRect(M - Thick / 2, Y0 + G / 2, M - Thick / 2 + Thick, Y0 + G * 3 / 4), C);
        Fill(D, TRect(M - Thick / 2, Y0 + G - Thick, M - Thick / 2 + Thick, Y0 + G), C);
        break;
    }
    default: break;
    }
}

void MenuMark(TDC& D, TRect R, UINT State) {
    // Menu marks are masks: black marks on white.
    Fill(D, R, RGB(255, 255, 255));
    switch (State & 0xFF) {
    case DFCS_MENUCHECK: CheckMark(D, R, RGB(0, 0, 0)); break;
    case DFCS_MENUBULLET: {
        const int S = std::max(2, std::min(R.Width(), R.Height()) / 3);
        const TRect B(R.Left + (R.Width() - S) / 2, R.Top + (R.Height() - S) / 2, R.Left + (R.Width() - S) / 2 + S, R.Top + (R.Height() - S) / 2 + S);
        FillArea(D, EllipseIn(B), RGB(0, 0, 0));
        break;
    }
    case DFCS_MENUARROWRIGHT: Arrow(D, R, 2, RGB(0, 0, 0), 0); break;
    default: Arrow(D, R, 3, RGB(0, 0, 0), 0); break;
    }
}

}  // namespace

}  // namespace Gdi

using namespace Gdi;

BOOL DrawEdge(HDC DC, RECT* Rect, UINT EdgeType, UINT Flags) {
    TDC* D = LookupDC(DC);
    if (!D || !Rect) return FALSE;
    const TRect In = Edge(*D, ToRasterRect(*D, *Rect), EdgeType, Flags);
    if (Flags & BF_ADJUST) *Rect = ToLogicalRect(*D, In);
    return TRUE;
}

BOOL DrawFrameControl(HDC DC, RECT* Rect, UINT Type, UINT State) {
    TDC* D = LookupDC(DC);
    if (!D || !Rect) return FALSE;
    const TRect R = ToRasterRect(*D, *Rect);
    if (R.Width() > 16384 || R.Height() > 16384) return FALSE;
    switch (Type) {
    case DFC_BUTTON:
        if (State & DFCS_BUTTONPUSH) {
            Button(*D, R, State);
            if (State & DFCS_ADJUSTRECT) {
                TRect In = R;
                InflateRect(In, -2, -2);
                *Rect = ToLogicalRect(*D, In);
            }
        } else if (State & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) {
            RadioButton(*D, R, State);
        } else {
            CheckBox(*D, R, State);
        }
        return TRUE;
    case DFC_SCROLL: ScrollButton(*D, R, State); return TRUE;
    case DFC_CAPTION: CaptionButton(*D, R, State); return TRUE;
    case DFC_MENU:
    case DFC_POPUPMENU: MenuMark(*D, R, State); return TRUE;
    default: return FALSE;
    }
}
