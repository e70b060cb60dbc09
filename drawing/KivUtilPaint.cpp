// Gradient, frame and bar painters of the grid's cells, selection frames and indicators.
#include <algorithm>
#include <cmath>
#include <vector>
#include "drawing/KivUtil.h"

namespace {

int RoundHalfEven(double V) { return static_cast<int>(std::nearbyint(V)); }

void SetFillColor(TCanvas* Canvas, TColor Color) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color);
    Canvas->Pen()->SetColor(Color);
}

void Line(TCanvas* Canvas, TColor Color, int X1, int Y1, int X2, int Y2) {
    Canvas->Pen()->SetColor(Color);
    Canvas->MoveTo(X1, Y1);
    Canvas->LineTo(X2, Y2);
}

}  // namespace

namespace {
// With a thin solid copying pen a rectangle in the pen's and brush's colour covers exactly the
// pixels a brush fill covers: the fill is the cheaper way to the same pixels.
bool FillCoversRectangle(TCanvas* Canvas) {
    const TPen* P = Canvas->Pen();
    return P->Width() <= 1 && P->Style() == psSolid && P->Mode() == pmCopy;
}
}  // namespace

void GradientFillRect(TCanvas* Canvas, TColor ColorFrom, TColor ColorTo, bool Horizontal, const TRect& Rect, int Steps) {
    if (!Canvas || Rect.Top == Rect.Bottom) return;
    TRect R = Rect;
    if (R.Top > R.Bottom) std::swap(R.Top, R.Bottom);
    const bool Fill = FillCoversRectangle(Canvas);
    if (ColorFrom == clNone || ColorTo == clNone) {
        TColor Solid = ColorFrom == clNone ? ColorTo : ColorFrom;
        if (Solid == clNone) return;   // no colour at all: nothing to fill with
        SetFillColor(Canvas, Solid);
        if (Fill) Canvas->FillRect(R);
        else Canvas->Rectangle(R);
        return;
    }
    if (Fill) {
        // The stripes in the brush alone; the pen ends in the last colour as with rectangles.
        const COLORREF From = static_cast<COLORREF>(ColorToRGB(ColorFrom));
        const COLORREF To = static_cast<COLORREF>(ColorToRGB(ColorTo));
        const int Size = (Horizontal ? R.Width() : R.Height()) - 1;
        const int N = std::max(1, std::min(Steps, Size));
        const double Stripe = static_cast<double>(std::max(Size, 0)) / N;
        auto Mix = [N](int A, int B, int I) { return RoundHalfEven(A + static_cast<double>(I) * (B - A) / N); };
        Canvas->Brush()->SetStyle(bsSolid);
        TColor C = clNone;
        for (int I = 0; I <= N; ++I) {
            C = static_cast<TColor>(RGB(Mix(GetRValue(From), GetRValue(To), I), Mix(GetGValue(From), GetGValue(To), I),
                                        Mix(GetBValue(From), GetBValue(To), I)));
            Canvas->Brush()->SetColor(C);
            const int Offset = static_cast<int>(std::trunc(I * Stripe));
            const int Length = static_cast<int>(std::trunc(Stripe + 1));
            if (Horizontal)
                Canvas->FillRect(TRect(R.Left + Offset, R.Top, std::min(R.Left + Offset + Length, R.Right), R.Bottom));
            else
                Canvas->FillRect(TRect(R.Left, R.Top + Offset, R.Right, std::min(R.Top + Offset + Length, R.Bottom)));
        }
        Canvas->Pen()->SetColor(C);
        return;
    }
    const COLORREF From = static_cast<COLORREF>(ColorToRGB(ColorFrom));
    const COLORREF To = static_cast<COLORREF>(ColorToRGB(ColorTo));
    const int Size = (Horizontal ? R.Width() : R.Height()) - 1;
    int N = std::max(1, std::min(Steps, Size));
    const double Stripe = static_cast<double>(std::max(Size, 0)) / N;
    auto Mix = [N](int A, int B, int I) { return RoundHalfEven(A + static_cast<double>(I) * (B - A) / N); };
    for (int I = 0; I <= N; ++I) {
        TColor C = static_cast<TColor>(RGB(Mix(GetRValue(From), GetRValue(To), I), Mix(GetGValue(From), GetGValue(To), I),
                                           Mix(GetBValue(From), GetBValue(To), I)));
        SetFillColor(Canvas, C);
        const int Offset = static_cast<int>(std::trunc(I * Stripe));
        const int Length = static_cast<int>(std::trunc(Stripe + 1));
        if (Horizontal)
            Canvas->Rectangle(R.Left + Offset, R.Top, std::min(R.Left + Offset + Length, R.Right), R.Bottom);
        else
            Canvas->Rectangle(R.Left, R.Top + Offset, R.Right, std::min(R.Top + Offset + Length, R.Bottom));
    }
}

void DrawGradientBackground(TCanvas* Canvas, const TRect& Rect, TColor Color, bool Fill, bool SideLinesOnly,
                            TColor BorderColor, bool Vertical, TColor MirrorColorTo, TColor MirrorColor, TColor ColorTo) {
    if (!Canvas) return;
    if (Fill && Color != clNone) {
        if (MirrorColor == clNone && ColorTo == clNone) {
            SetFillColor(Canvas, Color);
            Canvas->Pen()->SetStyle(psSolid);
            Canvas->Pen()->SetWidth(1);
            Canvas->Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom + 1);
        } else if (MirrorColor == clNone) {
            GradientFillRect(Canvas, Color, ColorTo, !Vertical, Rect, 128);
        } else {
            TRect First = Rect, Second = Rect;
            if (Vertical) First.Bottom = Second.Top = Rect.Top + Rect.Height() / 2;
            else First.Right = Second.Left = Rect.Left + Rect.Width() / 2;
            GradientFillRect(Canvas, Color, ColorTo, !Vertical, First, 128);
            GradientFillRect(Canvas, MirrorColor, MirrorColorTo, !Vertical, Second, 128);
        }
    }
    if (BorderColor == clNone) return;
    if (SideLinesOnly) {
        Line(Canvas, BorderColor, Rect.Left, Rect.Top, Rect.Left, Rect.Bottom);
        Line(Canvas, BorderColor, Rect.Right - 1, Rect.Top, Rect.Right - 1, Rect.Bottom);
    } else {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(BorderColor);
        Canvas->FrameRect(Rect);
    }
}

void DrawGlossyFrame(TCanvas* Canvas, TColor Color, TColor ColorTo, int EndType, const TRect& Rect,
                     TColor BackgroundColor, TColor EdgeColor, TColor FrameColor, TColor BottomLineColor,
                     TColor TopLineColor, TColor MirrorColorTo, TColor MirrorColor) {
    if (!Canvas) return;
    const int L = Rect.Left, T = Rect.Top, R = Rect.Right - 1, B = Rect.Bottom - 2, M = T + (B - T) / 2;
    const bool LeftEnd = EndType == 0 || EndType == 1;
    const bool RightEnd = EndType == 0 || EndType == 2;
    Line(Canvas, TopLineColor, L, T + 1, R, T + 1);
    if (LeftEnd) Line(Canvas, TopLineColor, L + 1, T + 1, L + 1, M);
    if (RightEnd) Line(Canvas, TopLineColor, R - 2, T + 1, R - 2, M);
    Line(Canvas, BottomLineColor, L, B - 1, R, B - 1);
    if (LeftEnd) Line(Canvas, BottomLineColor, L + 1, M, L + 1, B - 1);
    if (RightEnd) Line(Canvas, BottomLineColor, R - 2, M, R - 2, B - 1);
    const int LeftInset = (EndType == 2 || EndType == 3) ? 0 : 2;
    const int RightInset = (EndType == 1 || EndType == 3) ? 0 : 2;
    Line(Canvas, FrameColor, L + LeftInset, T, R - RightInset, T);
    Line(Canvas, FrameColor, L + LeftInset, B, R - RightInset, B);
    if (RightEnd) Line(Canvas, FrameColor, R - 1, T + 2, R - 1, B - 1);
    if (LeftEnd) Line(Canvas, FrameColor, L, T + 2, L, B - 1);
    if (LeftEnd) {
        for (TPoint P : {TPoint(L + 1, T), TPoint(L + 1, T + 1), TPoint(L, T + 1), TPoint(L + 1, B), TPoint(L + 1, B - 1),
                         TPoint(L, B - 1)})
            Canvas->SetPixels(P.X, P.Y, EdgeColor);
        Canvas->SetPixels(L, T, BackgroundColor);
        Canvas->SetPixels(L, B, BackgroundColor);
    }
    if (RightEnd) {
        for (TPoint P : {TPoint(R - 2, T), TPoint(R - 2, T + 1), TPoint(R - 1, T + 1), TPoint(R - 2, B),
                         TPoint(R - 2, B - 1), TPoint(R - 1, B - 1)})
            Canvas->SetPixels(P.X, P.Y, EdgeColor);
        Canvas->SetPixels(R - 1, T, BackgroundColor);
        Canvas->SetPixels(R - 1, B, BackgroundColor);
    }
    const TRect Inside(L + LeftInset, T + 2, R - RightInset, B - 1);
    if (ColorTo == clNone) {
        SetFillColor(Canvas, Color);
        Canvas->Rectangle(Inside);
    } else if (MirrorColor == clNone) {
        GradientFillRect(Canvas, Color, ColorTo, false, Inside, 16);
    } else {
        TRect Upper = Inside, Lower = Inside;
        Upper.Bottom = Lower.Top = Inside.Top + Inside.Height() / 2;
        GradientFillRect(Canvas, Color, ColorTo, false, Upper, 16);
        GradientFillRect(Canvas, MirrorColor, MirrorColorTo, false, Lower, 16);
    }
}

TColor BlendColorAt(TColor Color, TColor ColorTo, int Start, int Position, int Finish) {
    if (ColorTo == clNone || Finish == Start) return Color;
    const COLORREF From = static_cast<COLORREF>(ColorToRGB(Color));
    const COLORREF To = static_cast<COLORREF>(ColorToRGB(ColorTo));
    auto Mix = [&](int A, int B) {
        return std::clamp(A + RoundHalfEven(static_cast<double>(B - A) / (Finish - Start) * Position), 0, 255);
    };
    return static_cast<TColor>(RGB(Mix(GetRValue(From), GetRValue(To)), Mix(GetGValue(From), GetGValue(To)),
                                   Mix(GetBValue(From), GetBValue(To))));
}

void DrawCenterBar(TCanvas* Canvas, const TRect& Rect, int Value, TColor PositiveColor, TColor NegativeColor,
                   bool ShowValue, int Maximum) {
    if (!Canvas || Maximum <= 0) return;   // no range: an empty bar
    TRect R = Rect;
    InflateRect(R, -2, -2);
    const int Half = R.Width() / 2;
    const int V = std::clamp(Value, -Maximum, Maximum);
    const double X = static_cast<double>(Half) * V / Maximum;
    if (V < 0) {
        SetFillColor(Canvas, NegativeColor);
        Canvas->Rectangle(R.Left + Half + RoundHalfEven(X), R.Top, R.Left + Half, R.Bottom);
    } else {
        SetFillColor(Canvas, PositiveColor);
        Canvas->Rectangle(R.Left + Half, R.Top, R.Left + Half + RoundHalfEven(X), R.Bottom);
    }
    if (ShowValue) {
        // The value is written centred over the bar.
        SetBkMode(Canvas->Handle(), TRANSPARENT);
        const String Text = IntToStr(Value);
        const TSize Size = Canvas->TextExtent(Text);
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->TextOut(R.Left + (R.Width() - Size.cx) / 2, R.Top + (R.Height() - Size.cy) / 2, Text);
    }
}

void DrawProgressBar(TCanvas* Canvas, const TRect& Rect, TColor Color, bool UpwardYAxis, TColor BorderColor,
                     const String& Format, int Maximum, int Minimum, int MarginY, int MarginX, double Value,
                     TColor RemainderTextColor, TColor RemainderColor, TColor TextColor) {
    if (!Canvas) return;
    const TColor OldBrush = Canvas->Brush()->Color();
    SetFillColor(Canvas, Color);
    Canvas->Font()->SetColor(TextColor);
    String Text;
    int Percentage;
    if (Format.empty()) {
        Percentage = RoundHalfEven(Value);
        Text = IntToStr(Percentage) + u"%";
    } else {
        // No range gives an empty bar.
        Percentage = Maximum == Minimum ? 0 : RoundHalfEven((Value - Minimum) * 100.0 / (Maximum - Minimum));
        try {
            if (Format.find(u'd') != String::npos || Format.find(u'u') != String::npos)
                Text = ::Format(Format, {static_cast<int64_t>(RoundHalfEven(Value))});
            else
                Text = ::Format(Format, {Value});
        } catch (const Exception&) {
            Text = FloatToStr(Value);   // a format that does not fit the value shows the plain value
        }
    }
    Percentage = std::clamp(Percentage, 0, 100);
    TRect R = Rect;
    InflateRect(R, -MarginX, -MarginY);
    const TRect Done(R.Left, R.Top, R.Left + RoundHalfEven(R.Width() * Percentage / 100.0), R.Bottom);
    const TSize Size = Canvas->TextExtent(Text);
    const int X = R.Left + (R.Width() - Size.cx) / 2;
    const int Y = UpwardYAxis ? R.Top + (R.Height() + Size.cy) / 2 : R.Top + (R.Height() - Size.cy) / 2;
    Canvas->TextRect(Done, X, Y, Text);
    SetFillColor(Canvas, RemainderColor);
    Canvas->Font()->SetColor(RemainderTextColor);
    Canvas->TextRect(TRect(Done.Right, R.Top, R.Right, R.Bottom), X, Y, Text);
    InflateRect(R, 1, 1);
    if (BorderColor != clNone) {
        Canvas->Brush()->SetColor(BorderColor);
        Canvas->FrameRect(R);
    }
    InflateRect(R, 1, 1);
    Canvas->Brush()->SetColor(OldBrush);
    Canvas->FrameRect(R);
}

void DrawProgressPie(TCanvas* Canvas, const TRect& Rect, TColor Color, bool UpwardYAxis, int Percent) {
    if (!Canvas) return;
    // Rect.Top is the top as the eye sees it: the larger y where y grows upwards.
    TRect R = Rect;
    if (UpwardYAxis != (R.Top > R.Bottom)) std::swap(R.Top, R.Bottom);
    const TColor Grey = static_cast<TColor>(RGB(128, 128, 128));
    Canvas->Pen()->SetColor(Grey);
    Canvas->Pen()->SetWidth(1);
    Canvas->Ellipse(R);
    const int W = R.Width(), H = R.Height();
    const int CX = R.Left + W / 2, CY = R.Top + H / 2;
    if (Percent != 0) {
        // The sector is filled as a shape: a flood fill needs its seed point inside the outline
        // in device pixels, which a few units of a metric mapping do not promise.
        const double Sweep = std::clamp(Percent, 0, 100) / 100.0;
        const int Steps = std::max(2, int(std::ceil(Sweep * 120)));
        // Within the outline: its box ends a device pixel before Right and Bottom.
        POINT Pixel[2] = {{0, 0}, {1, 1}};
        DPtoLP(Canvas->Handle(), Pixel, 2);
        const int PX = std::max(1, std::abs(Pixel[1].X - Pixel[0].X)), PY = std::max(1, std::abs(Pixel[1].Y - Pixel[0].Y));
        const double Down = H >= 0 ? 1 : -1;
        const double RX = (W - 1) / 2.0 - PX * 0.5, RY = (std::abs(H) - 1) / 2.0 - PY * 0.5;
        const double MX = R.Left + (W - 1) / 2.0, MY = R.Top + Down * (std::abs(H) - 1) / 2.0;
        std::vector<TPoint> Sector{TPoint(CX, CY)};
        for (int i = 0; i <= Steps; ++i) {
            const double A = Sweep * i / Steps * 2 * M_PI;
            Sector.push_back(TPoint(int(std::lround(MX + RX * std::sin(A))), int(std::lround(MY - Down * RY * std::cos(A)))));
        }
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(Color);
        Canvas->Pen()->SetStyle(psClear);
        if (Sweep > 0) Canvas->Polygon(Sector);
        Canvas->Pen()->SetStyle(psSolid);
        // The outline again over the sector's edge.
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->Pen()->SetColor(Grey);
        Canvas->Ellipse(R);
        Canvas->Brush()->SetStyle(bsSolid);
    }
    Canvas->MoveTo(CX, R.Top);
    Canvas->LineTo(CX, CY);
    // The hand turns clockwise from twelve o'clock.
    const double A = Percent / 100.0 * 2 * M_PI;
    Canvas->LineTo(R.Left + RoundHalfEven((W + 1) / 2.0 * std::sin(A)) + W / 2, CY - RoundHalfEven((H + 1) / 2.0 * std::cos(A)));
}
