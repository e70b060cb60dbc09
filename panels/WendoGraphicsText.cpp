// Measuring and drawing captions in their 3D styles, optionally rotated or traced.
#include <cmath>
#include <memory>
#include "panels/WendoGraphics.h"
#include "panels/WendoUtils.h"

namespace {
int Extension(const TWendo3DCaption* C) {
    if (!C) return 0;
    switch (C->Style()) {
        case tdSunken:
        case tdRaised: return C->LightDepth();
        case tdSunkenShadow:
        case tdRaisedShadow:
        case tdPColorSunken:
        case tdPColorRaised: return C->LightDepth() + C->ShadowDepth();
        case tdShadow:
        case tdOutline:
        case tdExtrude:
        case tdExtrudeEnh: return C->ShadowDepth();
        default: return 0;
    }
}

// The lines of a text split at line feeds; a carriage return before a line feed is dropped
// (only a carriage return: a line ending in LF alone keeps its last character).
std::vector<String> SplitLines(const String& Text) {
    std::vector<String> Lines;
    size_t Start = 0;
    for (;;) {
        const size_t Lf = Text.find(u'\n', Start);
        if (Lf == String::npos) {
            Lines.push_back(Text.substr(Start));
            return Lines;
        }
        size_t End = Lf;
        if (End > Start && Text[End - 1] == u'\r') --End;
        Lines.push_back(Text.substr(Start, End - Start));
        Start = Lf + 1;
    }
}

TSize MeasureLines(TCanvas* Canvas, const String& Text) {
    const std::vector<String> Lines = SplitLines(Text);
    TSize S;
    for (const String& L : Lines) {
        const TSize E = Canvas->TextExtent(L + u" ");
        S.cx = std::max(S.cx, E.cx);
        S.cy += E.cy;
    }
    if (Lines.size() > 1) S.cy += Canvas->TextExtent(u"W").cy;
    return S;
}
}  // namespace

void WendoCalcTextRect(TCanvas* Canvas, const String& Text, TWendo3DCaption* Caption, UINT Flags, int Margin,
                       bool Accel, bool MultiLine, TFont* Font, TRect& R) {
    if (Font) Canvas->Font()->Assign(Font);
    HDC DC = Canvas->Handle();
    auto* Fx = dynamic_cast<TWendoFxCaption*>(Caption);
    const int OldExtra = GetTextCharacterExtra(DC);
    if (Fx && Fx->Angle() != 0) {
        if (Fx->Tracing()) SetTextCharacterExtra(DC, Fx->Tracing());
        const TSize S = MeasureLines(Canvas, Text);
        R = TRect(0, 0, S.cx, S.cy);
        const int W2 = S.cx / 2, H2 = S.cy / 2;
        R.Right += Extension(Caption);
        R.Bottom += Extension(Caption);
        WendoRotatedBounds(R, Fx->Angle());
        int Ext = 0;
        switch (Fx->Style()) {
            case tdSunken:
            case tdRaised: Ext = Fx->LightDepth() / 2 - 1; break;
            case tdSunkenShadow:
            case tdRaisedShadow:
            case tdPColorSunken:
            case tdPColorRaised: Ext = (Fx->LightDepth() + Fx->ShadowDepth()) / 2 - 1; break;
            case tdShadow:
            case tdExtrude:
            case tdExtrudeEnh: Ext = Fx->ShadowDepth() / 2 - 1; break;
            default: break;
        }
        Ext = std::max(0, Ext);
        const double A = Fx->Angle() * M_PI / 180.0;
        const double Cs = Fx->Angle() % 90 == 0 ? std::round(std::cos(A)) : std::cos(A);
        const double Sn = Fx->Angle() % 90 == 0 ? std::round(std::sin(A)) : std::sin(A);
        const int Cx = R.Width() / 2, Cy = R.Height() / 2;
        Fx->SetPosX(Word(WendoRound(Cx - W2 * Cs - H2 * Sn) - Ext));
        Fx->SetPosY(Word(WendoRound(W2 * Sn + Cy - H2 * Cs) - Ext));
    } else {
        if (Fx) Fx->SetPosXY(0, 0);
        UINT F = Flags | DT_CALCRECT | DT_EXPANDTABS;
        if (MultiLine) F |= DT_WORDBREAK;
        if (!Accel) F |= DT_NOPREFIX;
        const String T = Text.empty() || (Accel && Text == u"&") ? String(u" ") : Text;
        if (Caption && Caption->Tracing() != 0) {
            SetTextCharacterExtra(DC, Caption->Tracing());
            const TSize S = MeasureLines(Canvas, T);
            R = TRect(R.Left, R.Top, R.Left + S.cx, R.Top + S.cy);
        } else {
            DrawText(DC, T.c_str(), int(T.size()), &R, F);
        }
        if (Caption) {
            R.Right += Extension(Caption);
            R.Bottom += Extension(Caption);
        }
    }
    SetTextCharacterExtra(DC, OldExtra);
    R.Right += 2 * Margin + 2;
    R.Bottom += 2 * Margin + 2;
}

void WendoCaptionAlignedRect(TWendoAlignment Alignment, const String& Text, TWendo3DCaption* Caption, TRect& Out,
                             UINT Flags, bool Accel, bool MultiLine, TFont* Font, const TRect& R) {
    TBitmap Temp;
    Temp.SetSize(1, 1);
    TRect M(R.Left, R.Top, R.Right - 1, R.Bottom);
    WendoCalcTextRect(Temp.Canvas(), Text, Caption, Flags, 0, Accel, MultiLine, Font, M);
    WendoAlignRect(Alignment, M, R, Out);
}

namespace {
struct TPass {
    int Dx, Dy;
    TColor Color;
};

TColor Between(TColor Shadow, TColor Light, int K, int S) {
    TColor C = 0;
    for (int Shift : {0, 8, 16}) {
        const int Sh = (Shadow >> Shift) & 0xFF, Li = (Light >> Shift) & 0xFF;
        C |= TColor(int(std::trunc(double(K - 1) * (Li - Sh) / S + Sh)) & 0xFF) << Shift;
    }
    return C;
}
}  // namespace

void WendoDrawTextExt(TCanvas* Canvas, const String& Text, TWendo3DCaption* Caption, const TRect* ClipRect,
                      unsigned State, UINT Flags, const TRect& R) {
    if (Text.empty() || R.IsEmpty()) return;
    HDC DC = Canvas->Handle();
    if (!Caption) {
        TRect T = R;
        DrawText(DC, Text.c_str(), int(Text.size()), &T, Flags);
        return;
    }
    auto* Fx = dynamic_cast<TWendoFxCaption*>(Caption);
    const int Mode = !Fx ? 0 : (Fx->Angle() == 0 && Fx->Tracing() == 0) ? 1 : 2;
    HRGN OldClip = nullptr;
    bool HadClip = false;
    if (State & wtClip) {
        OldClip = CreateRectRgn(0, 0, 0, 0);
        HadClip = GetClipRgn(DC, OldClip) == 1;
        const TRect C = ClipRect ? *ClipRect : R;
        HRGN Clip = CreateRectRgn(C.Left, C.Top, C.Right, C.Bottom);
        if (HadClip) CombineRgn(Clip, Clip, OldClip, RGN_AND);
        SelectClipRgn(DC, Clip);
        DeleteObject(Clip);
    }
    TWendoThreeDStyle Style = Caption->Style();
    TColor Face;
    if ((State & wtEnabled) || Caption->DisabledStyle() == dsNone) {
        Face = (Style == tdPColorSunken || Style == tdPColorRaised) ? Canvas->Brush()->Color() : Canvas->Font()->Color();
    } else {
        Face = clGrayText;
        if (Caption->DisabledStyle() == ds3d || (Caption->DisabledStyle() == dsAuto && (State & wtDisabled3D)))
            Style = tdSunken;
    }
    std::unique_ptr<TFont> SavedFont;
    if (Fx && Mode == 2 && Fx->Angle() != 0) {
        SavedFont = std::make_unique<TFont>();
        SavedFont->Assign(Canvas->Font());
        Canvas->Font()->SetOrientation(Fx->Angle() * 10);
    }
    TRect T = R;
    if (Fx) T = TRect(R.Left + Fx->PosX(), R.Top + Fx->PosY(), R.Right, R.Bottom);
    if (Caption->Tracing()) SetTextCharacterExtra(DC, Caption->Tracing());
    const int L = Caption->LightDepth(), S = Caption->ShadowDepth();
    std::vector<TPass> Passes;
    switch (Style) {
        case tdNone: Passes = {{0, 0, Face}}; break;
        case tdSunken: T.Right -= L; Passes = {{L, L, Caption->LightColor()}, {-L, -L, Face}}; break;
        case tdRaised: T.Right -= L; Passes = {{0, 0, Caption->LightColor()}, {L, L, Face}}; break;
        case tdSunkenShadow:
        case tdPColorSunken:
            T.Right -= L + S;
            Passes = {{0, 0, Caption->ShadowColor()}, {L + S, L + S, Caption->LightColor()}, {-L, -L, Face}};
            break;
        case tdRaisedShadow:
        case tdPColorRaised:
            T.Right -= L + S;
            Passes = {{L + S, L + S, Caption->ShadowColor()}, {-(L + S), -(L + S), Caption->LightColor()}, {L, L, Face}};
            break;
        case tdShadow: T.Right -= S; Passes = {{S, S, Caption->ShadowColor()}, {-S, -S, Face}}; break;
        case tdOutline: {
            // no path stroking on the host: the face is drawn at every offset within half the
            // depth around its place (shifted by half the depth), which gives the same outline
            const int H = std::max(1, S / 2);
            for (int Dy = -H; Dy <= H; ++Dy)
                for (int Dx = -H; Dx <= H; ++Dx) Passes.push_back({S / 2 + Dx, S / 2 + Dy, Face});
            break;
        }
        case tdExtrude:
        case tdExtrudeEnh: {
            int Sx = 1, Sy = 1;
            switch (Caption->Orientation()) {
                case toBottomLeft: Sx = 1; Sy = -1; OffsetRect(T, 0, S + 1); break;
                case toBottomRight: Sx = -1; Sy = -1; OffsetRect(T, S + 1, S + 1); break;
                case toTopLeft: Sx = 1; Sy = 1; break;
                case toTopRight: Sx = -1; Sy = 1; OffsetRect(T, S + 1, 0); break;
            }
            for (int K = S; K >= 1; --K)
                Passes.push_back({Sx, Sy, Style == tdExtrude ? Caption->ShadowColor()
                                                             : Between(Caption->ShadowColor(), Caption->LightColor(), K, S)});
            Passes.push_back({0, 0, Face});
            break;
        }
    }
    SetBkMode(DC, TRANSPARENT);
    Canvas->Brush()->SetStyle(bsClear);
    const TColor OldColor = Canvas->Font()->Color();
    const bool Absolute = Style == tdOutline;   // the outline passes are offsets from one place
    const TRect Base = T;
    for (const TPass& P : Passes) {
        Canvas->Font()->SetColor(P.Color);
        if (Absolute) {
            T = Base;
            OffsetRect(T, P.Dx, P.Dy);
        } else {
            OffsetRect(T, P.Dx, P.Dy);
        }
        if (Mode < 2) {
            TRect D = T;
            DrawText(Canvas->Handle(), Text.c_str(), int(Text.size()), &D, Flags);
        } else {
            TPoint Pt = T.TopLeft();
            const bool Multi = !(Flags & DT_SINGLELINE) && Text.find(u'\n') != String::npos;
            const std::vector<String> Lines = Multi ? SplitLines(Text) : std::vector<String>{Text};
            const double A = Fx ? Fx->Angle() * M_PI / 180.0 : 0.0;
            const int LineH = Canvas->TextHeight(u"W");
            UINT OldAlign = 0;
            const bool Aligned = (Flags & (DT_CENTER | DT_RIGHT)) && (Multi || Caption->Tracing() != 0);
            if (Aligned) {
                const bool Center = (Flags & DT_CENTER) != 0;
                const int Dw = Center ? T.Width() / 2 : T.Width(), Dh = Center ? T.Height() / 2 : T.Height();
                OldAlign = SetTextAlign(Canvas->Handle(), Center ? TA_CENTER : TA_RIGHT);
                if (Fx) {
                    const int D = std::max(Dw, Dh);
                    Pt.X += WendoRound(std::cos(A) * D);
                    Pt.Y -= WendoRound(std::sin(A) * D);
                } else {
                    Pt.X += Dw;
                }
            }
            for (const String& Line : Lines) {
                Canvas->TextOut(Pt.X, Pt.Y, Line);
                Pt.X += WendoRound(std::sin(A) * LineH);
                Pt.Y += WendoRound(std::cos(A) * LineH);
            }
            if (Aligned) SetTextAlign(Canvas->Handle(), OldAlign);
        }
    }
    Canvas->Font()->SetColor(OldColor);
    if (Caption->Tracing()) SetTextCharacterExtra(DC, 0);
    if (SavedFont) Canvas->Font()->Assign(SavedFont.get());
    if (State & wtClip) {
        SelectClipRgn(DC, HadClip ? OldClip : nullptr);
        DeleteObject(OldClip);
    }
}
