// The level progress bar, the geometric cell shapes, the drop marker and the plain colour fill.
#include <cmath>
#include "drawing/KivUtil.h"

namespace {

int RoundHalfEven(double V) { return static_cast<int>(std::nearbyint(V)); }

// One part of the bar in a colour pair: two gradient halves meeting along the bar's middle, or flat.
void FillPart(TCanvas* Canvas, const TRect& Part, TColor A, TColor B, const TLevelBarStyle& Style) {
    if (Part.IsEmpty()) return;
    if (!Style.ShowGradient) {
        FillRectColor(Canvas, Part, A);
        return;
    }
    TRect First = Part, Second = Part;
    if (Style.Vertical) First.Right = Second.Left = Part.Left + Part.Width() / 2;
    else First.Bottom = Second.Top = Part.Top + Part.Height() / 2;
    GradientFillRect(Canvas, B, A, Style.Vertical, First, Style.Steps);
    GradientFillRect(Canvas, A, B, Style.Vertical, Second, Style.Steps);
}

// A part of length Len that starts where Prev ends (or at the bar's start when Prev is empty).
TRect NextPart(const TRect& Inner, const TRect* Prev, int Len, bool Vertical) {
    if (Vertical) {
        int Bottom = Prev ? Prev->Top : Inner.Bottom;
        return TRect(Inner.Left, Bottom - Len, Inner.Right, Bottom);
    }
    int Left = Prev ? Prev->Right : Inner.Left;
    return TRect(Left, Inner.Top, Left + Len, Inner.Bottom);
}

void DrawBlocks(TCanvas* Canvas, const TRect& Rect, int T, TColor A, TColor B, const TLevelBarStyle& Style) {
    auto Block = [&](int Offset, int Len) {
        TRect R = Style.Vertical ? TRect(Rect.Left + 2, Rect.Bottom - Offset - Len, Rect.Right - 2, Rect.Bottom - Offset)
                                 : TRect(Rect.Left + Offset, Rect.Top + 2, Rect.Left + Offset + Len, Rect.Bottom - 2);
        FillPart(Canvas, R, A, B, Style);
    };
    if (T > 9) {
        int Offset = 2;
        Block(Offset, 7);
        for (int I = 0; I < T / 9 - 1; ++I) {
            Offset += 9;
            Block(Offset, 7);
        }
        if (T % 9 > 2) Block(Offset + 9, T % 9 - 1);
    } else if (T > 1) {
        Block(2, T - 1);
    }
}

std::vector<TPoint> StarPoints(int X, int Y, int W, int H, std::initializer_list<int> Angles) {
    const int CX = X + W / 2, CY = Y + H / 2;
    std::vector<TPoint> Points;
    for (int Degrees : Angles) {
        const bool Outer = (Degrees / 36) % 2 == 0;
        const double RX = Outer ? W / 2 : (W / 2) / 3.0;
        const double RY = Outer ? H / 2 : (H / 2) / 3.0;
        const double A = Degrees * M_PI / 180.0;
        Points.emplace_back(CX + RoundHalfEven(std::sin(A) * RX), CY - RoundHalfEven(std::cos(A) * RY));
    }
    return Points;
}

}  // namespace

void FillRectColor(TCanvas* Canvas, const TRect& Rect, TColor Color) {
    if (!Canvas) return;
    Canvas->Brush()->SetColor(Color);
    Canvas->FillRect(Rect);
}

void DrawDropMarker(TCanvas* Canvas, int X, int Y, TColor Color) {
    if (!Canvas) return;
    Canvas->Brush()->SetColor(Color);
    Canvas->Pen()->SetColor(Color);
    Canvas->Polygon({TPoint(X - 3, Y), TPoint(X + 3, Y), TPoint(X, Y + 3)});
}

void DrawLevelProgressBar(TCanvas* Canvas, const TRect& Rect, int Percent, TLevelBarStyle Style) {
    if (!Canvas) return;
    Percent = std::min(Percent, 100);
    int L = Style.Vertical ? Rect.Height() : Rect.Width();
    const TColor FramePen = Style.ShowBorder ? Style.BorderColor : Style.UnCompleteColor;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Style.UnCompleteColor);
    Canvas->Pen()->SetColor(FramePen);
    Canvas->Rectangle(Rect);
    L -= 2;
    const TRect Inner(Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1);
    if (Percent > 0) {
        if (Style.Stacked) {
            const int G1 = RoundHalfEven(std::min(Percent, Style.Level1Perc) / 100.0 * L);
            const TRect P1 = NextPart(Inner, nullptr, G1, Style.Vertical);
            FillPart(Canvas, P1, Style.Level0Color, Style.Level0ColorTo, Style);
            if (Percent >= Style.Level1Perc) {
                const int G2 = RoundHalfEven(L * (std::min(Percent, Style.Level2Perc) - Style.Level1Perc) / 100.0);
                const TRect P2 = NextPart(Inner, &P1, G2, Style.Vertical);
                FillPart(Canvas, P2, Style.Level1Color, Style.Level1ColorTo, Style);
                if (Percent >= Style.Level2Perc) {
                    const int G3 = Percent == 100 ? RoundHalfEven(L - G1 - G2)
                                                  : RoundHalfEven(L * (Percent - Style.Level2Perc) / 100.0);
                    TRect P3 = NextPart(Inner, &P2, G3, Style.Vertical);
                    if (Style.Vertical) OffsetRect(P3, 0, -1);
                    FillPart(Canvas, P3, Style.Level3Color, Style.Level3ColorTo, Style);
                }
            }
        } else {
            TColor A = Style.Level2Color, B = Style.Level2ColorTo;
            if (Percent < Style.Level1Perc) A = Style.Level0Color, B = Style.Level0ColorTo;
            else if (Percent < Style.Level2Perc) A = Style.Level1Color, B = Style.Level1ColorTo;
            else if (Percent >= 100) A = Style.Level3Color, B = Style.Level3ColorTo;
            if (Style.CompletionSmooth) {
                const int T = RoundHalfEven(Percent / 100.0 * L);
                FillPart(Canvas, NextPart(Inner, nullptr, T, Style.Vertical), A, B, Style);
            } else {
                DrawBlocks(Canvas, Rect, RoundHalfEven(Percent * L / 100.0), A, B, Style);
            }
        }
    }
    if (Style.ShowPercentage) {
        TFont Saved;
        Saved.Assign(Canvas->Font());
        if (Style.Font) {
            Canvas->Font()->SetName(Style.Font->Name());
            Canvas->Font()->SetSize(Style.Font->Size());
            Canvas->Font()->SetStyle(Style.Font->Style());
        }
        Canvas->Font()->SetColor(Style.CompleteFontColor);
        Canvas->Brush()->SetStyle(bsClear);
        const String Text = IntToStr(Percent) + u"%";
        const TSize Size = Canvas->TextExtent(Text);
        if (Style.Vertical) {
            Canvas->Font()->SetOrientation(900);
            Canvas->TextOut(Rect.Left + Rect.Width() / 2 - Size.cy / 2, Rect.Top + Rect.Height() / 2 + Size.cx / 2, Text);
        } else {
            Canvas->TextOut(Rect.Left + Rect.Width() / 2 - Size.cx / 2, Rect.Top + Rect.Height() / 2 - Size.cy / 2, Text);
        }
        Canvas->Font()->Assign(&Saved);
    }
    Canvas->Pen()->SetColor(FramePen);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Rectangle(Rect);
    Canvas->Brush()->SetStyle(bsSolid);
}

void DrawCellShape(TCanvas* Canvas, int X, int Y, int Width, int Height, TCellShape Shape, TColor BrushColor,
                   TColor PenColor) {
    if (!Canvas || Shape > csHalfStar) return;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(BrushColor);
    Canvas->Pen()->SetColor(PenColor);
    int W = Width, H = Height;
    if (Shape == csCircle || Shape == csSquare || Shape == csRoundSquare) W = H = std::min(W, H);
    const int CX = X + W / 2, CY = Y + H / 2;
    switch (Shape) {
        case csRectangle:
        case csSquare: Canvas->Rectangle(X + 1, Y + 1, X + W - 1, Y + H - 1); break;
        case csCircle:
        case csEllips: Canvas->Ellipse(X, Y, X + W, Y + H); break;
        case csTriangleLeft: Canvas->Polygon({{X + W, Y}, {X + W, Y + H}, {X, CY}}); break;
        case csTriangleRight: Canvas->Polygon({{X, Y}, {X, Y + H}, {X + W, CY}}); break;
        case csTriangleUp: Canvas->Polygon({{X, Y + H}, {X + W, Y + H}, {CX, Y}}); break;
        case csTriangleDown: Canvas->Polygon({{X, Y}, {X + W, Y}, {CX, Y + H}}); break;
        case csDiamond:
            Canvas->Polygon({{X, Y + H / 2}, {X + W / 2, Y}, {X + 2 * (W / 2), Y + H / 2}, {X + W / 2, Y + 2 * (H / 2)}});
            break;
        case csLineVert: Canvas->Rectangle(CX, Y, CX + 1, Y + H); break;
        case csLineHorz: Canvas->Rectangle(X, CY, X + W, CY + 1); break;
        case csRoundRect:
        case csRoundSquare: Canvas->RoundRect(X, Y, X + W, Y + H, 10, 10); break;
        case csStar: Canvas->Polygon(StarPoints(X, Y, W, H, {0, 36, 72, 108, 144, 180, 216, 252, 288, 324})); break;
        case csHalfStar: Canvas->Polygon(StarPoints(X, Y, W, H, {0, 180, 216, 252, 288, 324})); break;
        case csArrowUp:
        case csArrowDown: {
            W -= W % 2;
            const int Q = W / 4, M = Y + H / 2, Cx = X + W / 2;
            if (Shape == csArrowUp)
                Canvas->Polygon({{X, M}, {Cx, Y}, {X + W, M}, {X + 3 * Q, M}, {X + 3 * Q, Y + H}, {X + Q, Y + H}, {X + Q, M}});
            else
                Canvas->Polygon({{X, M}, {Cx, Y + H}, {X + W, M}, {X + 3 * Q, M}, {X + 3 * Q, Y}, {X + Q, Y}, {X + Q, M}});
            break;
        }
        case csArrowLeft:
        case csArrowRight: {
            H -= H % 2;
            const int Q = H / 4, M = X + W / 2, Cy = Y + H / 2;
            if (Shape == csArrowLeft)
                Canvas->Polygon({{X, Cy}, {M, Y}, {M, Y + Q}, {X + W, Y + Q}, {X + W, Y + 3 * Q}, {M, Y + 3 * Q}, {M, Y + H}});
            else
                Canvas->Polygon({{X + W, Cy}, {M, Y}, {M, Y + Q}, {X, Y + Q}, {X, Y + 3 * Q}, {M, Y + 3 * Q}, {M, Y + H}});
            break;
        }
    }
}
