// The clock's painting: the face (background, marks, numbers, AM/PM box) kept in a cache, the
// hands drawn over a copy of it, and the rolling AM/PM box.
#include <algorithm>
#include <cmath>
#include <thread>
#include "dropdowns/KivClock.h"
#include "dropdowns/KivDropDownUtil.h"
#include "host/vcl/PngImage.h"
#include "host/rtl/Strings.h"
#include "host/win/Windows.h"

namespace {
constexpr double Pi = 3.14159265358979323846;
int RoundEven(double V) { return int(std::nearbyint(V)); }
double Rad(double Degrees) { return Degrees * Pi / 180.0; }
// A colour's red, green and blue with the given alpha; system colours are resolved first.
Gdiplus::ARGB Alpha(uint8_t A, TColor C) { return (ColorToGPColor(C) & 0x00FFFFFF) | (Gdiplus::ARGB(A) << 24); }
Gdiplus::ARGB Opaque(TColor C) { return ColorToGPColor(C); }
TGPRectF RectF(double X, double Y, double W, double H) { return GPRectF(float(X), float(Y), float(W), float(H)); }
}  // namespace

// ---- painting

void TKivWatch::Paint() {
    const TRect Client = ClientRect();
    if (Client.Width() <= 0 || Client.Height() <= 0) return;
    if (FSettings->Auto()) {
        // The automatic mode keeps the AM flag in step with the running time.
        Word H, M, S, Ms;
        DecodeTime(GetDisplayTime(), H, M, S, Ms);
        FInternalSet = true;
        SetAM(H < 12);
        FInternalSet = false;
    }
    if (!FFaceValid || FBKGCache->Width() != Client.Width() || FBKGCache->Height() != Client.Height()) {
        FBKGCache->SetSize(Client.Width(), Client.Height());
        PaintFace(FBKGCache->Canvas()->Handle());
        FFaceValid = true;
    }
    TBitmap Frame(Client.Width(), Client.Height());
    Frame.Canvas()->CopyRect(Client, FBKGCache->Canvas(), Client);
    {
        TGPGraphics G(Frame.Canvas()->Handle());
        G.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        DrawHands(G);
    }
    Canvas()->CopyRect(Client, Frame.Canvas(), Client);
}

void TKivWatch::PaintFace(HDC DC) {
    TCanvas C;
    C.SetHandle(DC);
    const TRect Client = ClientRect();
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(Color());
    C.FillRect(Client);
    {
        TGPGraphics G(DC);
        G.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        DrawBackground(G, Client);
        DrawTickMarks(G);
    }
    DrawNumbers(&C);
    {
        TGPGraphics G(DC);
        G.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        DrawAMPM(&C, G);
    }
    C.SetHandle(nullptr);
}

void TKivWatch::DrawBackground(TGPGraphics& G, const TRect& Client) {
    TWatchAppearance* A = FAppearance.get();
    const TPoint Ct = GetCenter();
    const double R = GetRadius();
    const int L = Client.Left, T = Client.Top, W = Client.Width(), H = Client.Height();
    TGraphic* Pic = A->Picture()->Graphic();
    if (Pic && !Pic->Empty()) {
        HDC DC = G.GetHDC();
        if (dynamic_cast<TPngImage*>(Pic)) {
            // A PNG brings its own transparency and keeps its size.
            TCanvas C;
            C.SetHandle(DC);
            C.Draw(L, T, Pic);
            C.SetHandle(nullptr);
        } else {
            // Stretched over the client area with the colour of its top-left pixel transparent.
            TBitmap Natural(Pic->Width(), Pic->Height());
            Natural.Canvas()->Draw(0, 0, Pic);
            const TColor Key = Natural.Canvas()->Pixels(0, 0);
            TBitmap Stretched(W, H);
            Stretched.Canvas()->StretchDraw(TRect(0, 0, W, H), &Natural);
            TransparentBlt(DC, L, T, W, H, Stretched.Canvas()->Handle(), 0, 0, W, H, UINT(ColorToRGB(Key)));
        }
        G.ReleaseHDC(DC);
    } else {
        const TColor To = A->BackgroundColorTo() == clNone ? A->BackgroundColor() : A->BackgroundColorTo();
        std::unique_ptr<TGPGraphicsPath> Shape;
        if (A->Shape() == wsRect) Shape.reset(CreateRectPath(TRect(L, T, W, H)));
        else if (A->Shape() == wsRoundRect) Shape.reset(CreateRoundRectPath(TRect(L, T, W, H), 8));
        else {
            Shape.reset(new TGPGraphicsPath());
            Shape->AddEllipse(RectF(Ct.X - R, Ct.Y - R, 2 * R, 2 * R));
        }
        if (A->BackgroundGradient() == wgRadial) {
            TGPPathGradientBrush B(Shape.get());
            B.SetCenterColor(Opaque(A->BackgroundColor()));
            B.SetCenterPoint(TGPPointF{float(Ct.X), float(Ct.Y)});
            // The rim colour is resolved like every other colour (a system colour's raw bytes are
            // no colour).
            Gdiplus::ARGB Rim = Opaque(To);
            int Count = 1;
            B.SetSurroundColors(&Rim, Count);
            G.FillPath(&B, Shape.get());
        } else {
            const Gdiplus::LinearGradientMode Mode = A->BackgroundGradient() == wgVertical ? Gdiplus::LinearGradientModeVertical
                                                     : A->BackgroundGradient() == wgDiagonalForward
                                                         ? Gdiplus::LinearGradientModeForwardDiagonal
                                                         : Gdiplus::LinearGradientModeBackwardDiagonal;
            TGPLinearGradientBrush B(RectF(L, T, W, H), Opaque(A->BackgroundColor()), Opaque(To), Mode);
            G.FillPath(&B, Shape.get());
        }
    }
    if (A->BorderStyle() == wbNone || A->BorderWidth() < 1 || A->BorderColor() == clNone) return;
    TGPPen P(Opaque(A->BorderColor()), float(A->BorderWidth()));
    if (A->Shape() == wsCircle) G.DrawEllipse(&P, RectF(Ct.X - R, Ct.Y - R, 2 * R, 2 * R));
    else if (A->Shape() == wsRect) G.DrawRectangle(&P, RectF(L, T, W - 1, H - 1));
    else DrawRoundRect(&G, &P, L, T, W - 1, H - 1, 8);
}

void TKivWatch::DrawTickMarks(TGPGraphics& G) {
    TWatchAppearance* A = FAppearance.get();
    if (A->TickMarks() == tmNone) return;
    const TPoint C = GetCenter();
    const double Ro = GetRadius() - A->BorderWidth() / 2;
    const double Ri = A->HourMarkLength() ? Ro - A->HourMarkLength() : 0.9 * Ro;
    auto Mark = [&](double B, double From, double To, TColor Colour, int Width, double Dx, double Dy) {
        TGPPen P(Opaque(Colour), float(Width));
        TGPGraphicsPath Path;
        const double Cb = std::cos(Rad(B)), Sb = std::sin(Rad(B));
        Path.AddLine(float(C.X + Cb * From + Dx), float(C.Y + Sb * From + Dy), float(C.X + Cb * To + Dx),
                     float(C.Y + Sb * To + Dy));
        G.DrawPath(&P, &Path);
    };
    for (int I = 0; I < 4; ++I) {
        if (A->HourMarkStyle() == hmsQuartDblLine) {
            const bool Horizontal = I % 2 == 0;
            Mark(I * 90, Ri, Ro, A->HourColor(), A->HourMarkWidth(), Horizontal ? 0 : -2, Horizontal ? -2 : 0);
            Mark(I * 90, Ri, Ro, A->HourColor(), A->HourMarkWidth(), Horizontal ? 0 : 2, Horizontal ? 2 : 0);
        } else {
            Mark(I * 90, Ri, Ro, A->HourColor(), A->HourMarkWidth(), 0, 0);
        }
    }
    if (A->TickMarks() == tmAll || A->TickMarks() == tmHours)
        for (int I = 0; I < 12; ++I)
            if (I % 3 != 0) Mark(I * 30, Ri, Ro, A->HourColor(), A->HourMarkWidth(), 0, 0);
    if (A->TickMarks() == tmAll) {
        const double Rm = A->MinuteMarkLength() ? Ro - A->MinuteMarkLength() : 0.95 * Ro;
        for (int I = 0; I < 60; ++I)
            if (I % 5 != 0) Mark(I * 6, Rm, Ro, A->MinuteColor(), A->MinuteMarkWidth(), 0, 0);
    }
}

void TKivWatch::DrawNumbers(TCanvas* Cv) {
    TWatchAppearance* A = FAppearance.get();
    if (!FShowNumbers || A->TickMarks() == tmNone || A->TickMarks() == tmHours) return;
    Cv->Font()->Assign(A->HourFont());
    Cv->Brush()->SetStyle(bsClear);
    const TPoint C = GetCenter();
    const double Ro = GetRadius() - A->BorderWidth() / 2;
    const int M = A->HourMarkLength() ? A->HourMarkLength() : RoundEven(Ro - 0.9 * Ro) + 2;
    const double Rn = Ro - 2 * M - 2;
    for (int I = 1; I <= 12; ++I) {
        if (A->TickMarks() == tmQuartHours && I % 3 != 0) continue;
        const double Ang = (I * 500) * Pi / 3000;
        const String Txt = IntToStr(I);
        const TSize Sz = GetTextSize(Cv, Txt);
        const int Pull = I == 10 ? RoundEven(0.2 * Sz.cy) : I == 11 ? RoundEven(0.15 * Sz.cy) : 0;
        const int X = RoundEven(std::sin(Ang) * (Rn - Pull + M / 2)) + C.X + 1;
        const int Y = C.Y + 1 - RoundEven(std::cos(Ang) * (Rn - Pull + M / 2));
        Cv->TextOut(X - Sz.cx / 2 - 1, Y - Sz.cy / 2 - 1, Txt);
    }
}

void TKivWatch::DrawAMPM(TCanvas* Cv, TGPGraphics& G) {
    if (!FShowAMPM) return;
    TWatchAppearance* A = FAppearance.get();
    const TRect B = GetAMPMRect();
    if (A->AMPMColor() != clNone || A->AMPMBorderColor() != clNone) {
        Cv->Brush()->SetStyle(A->AMPMColor() == clNone ? bsClear : bsSolid);
        if (A->AMPMColor() != clNone) Cv->Brush()->SetColor(A->AMPMColor());
        Cv->Pen()->SetStyle(A->AMPMBorderColor() == clNone ? psClear : psSolid);
        Cv->Pen()->SetColor(A->AMPMBorderColor() == clNone ? clBlack : A->AMPMBorderColor());
        if (A->AMPMFrame() == apRect) Cv->Rectangle(B);
        else Cv->RoundRect(B, 5, 5);
        Cv->Pen()->SetStyle(psSolid);
    }
    Cv->Brush()->SetStyle(bsClear);
    DrawGDIPText(&G, B, FAM ? u"AM" : u"PM", A->AMPMFont());
}

void TKivWatch::DrawHands(TGPGraphics& G) {
    TWatchAppearance* A = FAppearance.get();
    Word H, M, S, Ms;
    DecodeTime(GetDisplayTime(), H, M, S, Ms);
    H %= 12;
    const TPoint C = GetCenter();
    const double R = GetRadius();
    const double Ah = H * 30 + M / 12.0 * 6, Am = M * 6.0, As = S * 6.0;
    auto At = [&](double Ang, double F, double Dx = 0, double Dy = 0) {
        return TGPPointF{float(C.X + std::sin(Rad(Ang)) * F * R + Dx), float(C.Y - std::cos(Rad(Ang)) * F * R + Dy)};
    };
    auto Line = [&](double Ang, double From, double To, Gdiplus::ARGB Colour, int Width, double Dx, double Dy) {
        TGPPen P(Colour, float(Width));
        const TGPPointF P1 = At(Ang, From, Dx, Dy), P2 = At(Ang, To, Dx, Dy);
        G.DrawLine(&P, P1.X, P1.Y, P2.X, P2.Y);
    };
    auto Pointer = [&](double Ang, double Tip, Gdiplus::ARGB Colour, double Dx, double Dy) {
        const TGPPointF Pts[4] = {At(Ang, -0.1, Dx, Dy), At(Ang + 90, 0.05, Dx, Dy), At(Ang, Tip, Dx, Dy),
                                  At(Ang - 90, 0.05, Dx, Dy)};
        TGPSolidBrush B(Colour);
        G.FillPolygon(&B, Pts, 4);
    };
    // Shadows take the resolved colour of their setting at alpha 80.
    if (A->PointerStyle() == psLine) {
        if (A->HourPointerShadow() != clNone)
            Line(Ah, -0.1, 0.46, Alpha(80, A->HourPointerShadow()), A->HourPointerSize(), -1, 3);
        Line(Ah, -0.1, 0.5, Opaque(A->HourPointer()), A->HourPointerSize(), 0, 0);
        if (A->MinutePointerShadow() != clNone)
            Line(Am, -0.1, 0.65, Alpha(80, A->MinutePointerShadow()), A->MinutePointerSize(), 0, 3);
        Line(Am, -0.1, 0.7, Opaque(A->MinutePointer()), A->MinutePointerSize(), 0, 0);
    } else if (A->PointerStyle() == psPointer) {
        if (A->HourPointerShadow() != clNone) Pointer(Ah, 0.5, Alpha(80, A->HourPointerShadow()), 1, 3);
        Pointer(Ah, 0.5, Opaque(A->HourPointer()), 0, 0);
        if (A->MinutePointerShadow() != clNone) Pointer(Am, 0.7, Alpha(80, A->MinutePointerShadow()), 1, 3);
        Pointer(Am, 0.7, Opaque(A->MinutePointer()), 0, 0);
    }
    if ((A->PointerStyle() == psLine || A->PointerStyle() == psPointer) && FSettings->Auto() && FSettings->Second())
        Line(As, -0.2, 0.9, Opaque(A->SecondPointer()), A->SecondPointerSize(), 0, 0);
    const int D = A->CenterPointSize();
    if (D <= 0) return;
    const TGPRectF Dot = RectF(C.X - D / 2.0, C.Y - D / 2.0, D, D);
    if (A->CenterPointColor() != clNone) {
        TGPSolidBrush B(Opaque(A->CenterPointColor()));
        G.FillEllipse(&B, Dot);
    }
    int O = 0;
    if (A->CenterPointOuterBorderColor() != clNone) {
        O = RoundEven(0.2 * D);
        TGPPen P(Opaque(A->CenterPointOuterBorderColor()), float(O));
        G.DrawEllipse(&P, Dot);
    }
    if (A->CenterPointBorderColor() != clNone) {
        const double Di = D - O;
        TGPPen P(Opaque(A->CenterPointBorderColor()), float(RoundEven(0.1 * D)));
        G.DrawEllipse(&P, RectF(C.X - Di / 2, C.Y - Di / 2, Di, Di));
    }
}

void TKivWatch::RollAMPM(bool ToAM) {
    if (!HandleAllocated() || !IsWindowVisible(FHandle)) return;
    const TRect Client = ClientRect();
    if (!FFaceValid || FBKGCache->Width() != Client.Width()) return;
    const TRect B = GetAMPMRect();
    const TRect I(B.Left + 1, B.Top + 1, B.Right - 1, B.Bottom - 1);
    const int W = I.Width(), H = I.Height();
    if (W <= 0 || H <= 0) return;
    TWatchAppearance* A = FAppearance.get();
    // A strip of "AM" over "PM" slides through the box one row a frame.
    TBitmap Strip(W, 2 * H);
    Strip.Canvas()->Brush()->SetColor(A->AMPMColor());
    Strip.Canvas()->FillRect(TRect(0, 0, W, 2 * H));
    {
        TGPGraphics G(Strip.Canvas()->Handle());
        G.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        DrawGDIPText(&G, TRect(0, 0, W, H), u"AM", A->AMPMFont());
        DrawGDIPText(&G, TRect(0, H, W, 2 * H), u"PM", A->AMPMFont());
    }
    int Top = ToAM ? H : 0;
    for (int Row = 0; Row < H; ++Row) {
        TBitmap Frame(Client.Width(), Client.Height());
        Frame.Canvas()->CopyRect(Client, FBKGCache->Canvas(), Client);
        Frame.Canvas()->CopyRect(I, Strip.Canvas(), TRect(0, Top, W, Top + H));
        Frame.Canvas()->Brush()->SetStyle(bsClear);
        Frame.Canvas()->Pen()->SetColor(A->AMPMBorderColor());
        if (A->AMPMBorderColor() != clNone) {
            if (A->AMPMFrame() == apRect) Frame.Canvas()->Rectangle(B);
            else Frame.Canvas()->RoundRect(B, 5, 5);
        }
        {
            TGPGraphics G(Frame.Canvas()->Handle());
            G.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            DrawHands(G);
        }
        HDC DC = GetDC(FHandle);
        BitBlt(DC, 0, 0, Client.Width(), Client.Height(), Frame.Canvas()->Handle(), 0, 0, SRCCOPY);
        ReleaseDC(FHandle, DC);
        Top += ToAM ? -1 : 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

