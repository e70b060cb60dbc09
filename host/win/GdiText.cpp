// Text output and measuring: TextOut, ExtTextOut, tabbed text, extents and metrics.
#include <algorithm>
#include <climits>
#include <optional>
#include "host/rtl/Strings.h"
#include "host/win/GdiInternal.h"
#include "host/win/GdiPrinterInternal.h"

namespace Gdi {

namespace {

bool IsRtl(char16_t C) {
    return (C >= 0x0590 && C <= 0x08FF) || (C >= 0xFB1D && C <= 0xFDFF) || (C >= 0xFE70 && C <= 0xFEFF);
}
bool IsLtr(char16_t C) {
    return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z') || (C >= 0xC0 && C < 0x0590 && C != 0xD7 && C != 0xF7) ||
           (C >= 0x0900 && C < 0xFB1D) || (C >= u'0' && C <= u'9');
}

// Visual order of the characters: runs of right-to-left letters are reversed, and with a
// right-to-left paragraph the runs themselves go from right to left. Neutral characters take the
// direction of the run they sit in, or the paragraph's between runs.
// Empty when the order is the logical one (no right-to-left text).
std::vector<int> VisualOrder(const char16_t* Text, int Count, bool RtlParagraph) {
    std::vector<int> Order;
    bool Any = RtlParagraph;
    for (int I = 0; I < Count && !Any; ++I) Any = IsRtl(Text[I]);
    if (!Any) return Order;
    std::vector<bool> Rtl(static_cast<size_t>(Count));
    for (int I = 0; I < Count; ++I) {
        if (IsRtl(Text[I])) { Rtl[size_t(I)] = true; continue; }
        if (IsLtr(Text[I])) { Rtl[size_t(I)] = false; continue; }
        // Neutral: right-to-left when the strong characters around it both are (or the edge is the paragraph's).
        int P = I - 1, N = I + 1;
        while (P >= 0 && !IsRtl(Text[P]) && !IsLtr(Text[P])) --P;
        while (N < Count && !IsRtl(Text[N]) && !IsLtr(Text[N])) ++N;
        const bool Before = P >= 0 ? IsRtl(Text[P]) : RtlParagraph;
        const bool After = N < Count ? IsRtl(Text[N]) : RtlParagraph;
        Rtl[size_t(I)] = Before == After ? Before : RtlParagraph;
    }
    std::vector<std::pair<int, int>> Runs;   // [start, end)
    for (int I = 0; I < Count;) {
        int J = I;
        while (J < Count && Rtl[size_t(J)] == Rtl[size_t(I)]) ++J;
        Runs.push_back({I, J});
        I = J;
    }
    if (RtlParagraph) std::reverse(Runs.begin(), Runs.end());
    Order.clear();
    for (auto [A, B] : Runs) {
        if (Rtl[size_t(A)]) for (int K = B - 1; K >= A; --K) Order.push_back(K);
        else for (int K = A; K < B; ++K) Order.push_back(K);
    }
    return Order;
}

// Where each character's pen position lies (pixels, in visual order) and the total advance.
struct TTextLayout {
    std::vector<TShapedChar> Chars;
    std::vector<int> X, Y;
    int Width = 0;
};

TTextLayout LayOut(const TDC& D, TFontEngine& E, const char16_t* Text, int Count, const int* Dx, bool Pdy, bool Rtl) {
    TTextLayout L;
    thread_local std::vector<TShapedChar> Logical;
    thread_local std::vector<int> Adv, AdvY;
    ShapeText(E, Text, Count, Logical);
    const double SX = D.ScaleX(), SY = D.ScaleY();
    const int Extra = int(std::lround(D.S.TextExtra * SX));
    Adv.assign(size_t(std::max(Count, 0)), 0);
    AdvY.assign(size_t(std::max(Count, 0)), 0);
    if (Dx) {
        // Caller's advances in logical units, summed before rounding so errors do not add up.
        double Sum = 0, SumY = 0;
        int Prev = 0, PrevY = 0;
        for (int I = 0; I < Count; ++I) {
            Sum += (Pdy ? Dx[2 * I] : Dx[I]) * SX;
            if (Pdy) SumY += Dx[2 * I + 1] * SY;
            const int Now = int(std::lround(Sum)), NowY = int(std::lround(SumY));
            Adv[size_t(I)] = Now - Prev;
            AdvY[size_t(I)] = NowY - PrevY;
            Prev = Now;
            PrevY = NowY;
        }
    } else {
        for (int I = 0; I < Count; ++I) {
            const bool Trail = Text[I] >= 0xDC00 && Text[I] < 0xE000 && I > 0 && Text[I - 1] >= 0xD800 && Text[I - 1] < 0xDC00;
            Adv[size_t(I)] = Logical[size_t(I)].Advance + (Trail ? 0 : Extra);
        }
    }
    const std::vector<int> Order = Dx ? std::vector<int>() : VisualOrder(Text, Count, Rtl);
    int Pen = 0, PenY = 0;
    L.Chars.reserve(size_t(std::max(Count, 0)));
    L.X.reserve(size_t(std::max(Count, 0)));
    L.Y.reserve(size_t(std::max(Count, 0)));
    for (int K = 0; K < Count; ++K) {
        const int I = Order.empty() ? K : Order[size_t(K)];
        L.Chars.push_back(Logical[size_t(I)]);
        L.X.push_back(Pen);
        L.Y.push_back(PenY);
        Pen += Adv[size_t(I)];
        PenY += AdvY[size_t(I)];
    }
    L.Width = Pen;
    return L;
}

// Mixes coverage A (1..254) of colour Rgb over the pixel Dst, both 0x00RRGGBB.
inline uint32_t Mix(uint32_t Rgb, uint32_t Dst, uint32_t A) {
    uint32_t Out = 0;
    for (int Shift = 0; Shift <= 16; Shift += 8) {
        const uint32_t C = (Rgb >> Shift) & 0xFF, E = (Dst >> Shift) & 0xFF;
        Out |= ((C * A + E * (255 - A) + 127) / 255) << Shift;
    }
    return Out;
}

// Mixes already worked out for one background colour: text mostly lies on a plain fill, so the
// same few coverages meet the same background again and again.
class TMixes {
public:
    uint32_t Get(uint32_t Rgb, uint32_t Dst, uint32_t A) {
        if (Dst != FDst || Rgb != FRgb) {
            FDst = Dst;
            FRgb = Rgb;
            if (++FStamp == 0) {
                std::fill(std::begin(FStamps), std::end(FStamps), 0);
                FStamp = 1;
            }
        }
        if (FStamps[A] != FStamp) {
            FStamps[A] = FStamp;
            FMixed[A] = Mix(Rgb, Dst, A);
        }
        return FMixed[A];
    }

private:
    uint32_t FDst = 0xFFFFFFFFu, FRgb = 0;   // no 0x00RRGGBB value: nothing worked out yet
    uint32_t FStamp = 0;
    uint32_t FStamps[256] = {};
    uint32_t FMixed[256];
};

// Draws the mask at Origin inside Clip and the rectangle Limit.
void Composite(const TRaster& R, const TRegion& Clip, const TRect& Limit, const TGlyphMask& M, TPoint Origin,
               COLORREF Color, bool Antialiased) {
    if (M.Alpha.empty()) return;
    const TRect Box(Origin.X + M.Left, Origin.Y + M.Top, Origin.X + M.Left + M.Width, Origin.Y + M.Top + M.Height);
    const TRect Lim(std::max(Box.Left, Limit.Left), std::max(Box.Top, Limit.Top), std::min(Box.Right, Limit.Right),
                    std::min(Box.Bottom, Limit.Bottom));
    const uint32_t Rgb = ToRgb(Color), Raw = R.RgbToRaw(Rgb);
    // Window surfaces and 32-bit bitmaps with the usual channel order hold 0x00RRGGBB words
    // (window surfaces with an opaque alpha byte): mixed in place.
    const bool Direct = R.BitCount == 32 && R.Masks[0] == 0xFF0000 && R.Masks[1] == 0xFF00 && R.Masks[2] == 0xFF;
    const uint32_t Alpha = R.OpaqueAlpha ? 0xFF000000u : 0u;
    thread_local TMixes Mixes;
    for (const TRect& Part : Clip.Rects()) {
        if (Part.Top >= Lim.Bottom) break;   // the rectangles come row band by row band
        const int X0 = std::max(Part.Left, Lim.Left), X1 = std::min(Part.Right, Lim.Right);
        const int Y0 = std::max(Part.Top, Lim.Top), Y1 = std::min(Part.Bottom, Lim.Bottom);
        if (X0 >= X1 || Y0 >= Y1) continue;
        for (int Y = Y0; Y < Y1; ++Y) {
            const uint8_t* Row = M.Alpha.data() + size_t(Y - Box.Top) * size_t(M.Width) - Box.Left;
            if (Direct) {
                uint32_t* Px = reinterpret_cast<uint32_t*>(R.Row(Y));
                for (int X = X0; X < X1; ++X) {
                    const uint32_t A = Row[X];
                    if (!Antialiased) {
                        if (A >= 128) Px[X] = Rgb | Alpha;
                    } else if (A == 255) {
                        Px[X] = Rgb | Alpha;
                    } else if (A) {
                        Px[X] = Mixes.Get(Rgb, Px[X] & 0xFFFFFF, A) | Alpha;
                    }
                }
                continue;
            }
            for (int X = X0; X < X1; ++X) {
                const uint32_t A = Row[X];
                if (!Antialiased) {
                    if (A >= 128) R.PutRaw(X, Y, Raw);
                } else if (A == 255) {
                    R.PutRaw(X, Y, Raw);
                } else if (A) {
                    R.PutRaw(X, Y, R.RgbToRaw(Mix(Rgb, R.GetRgb(X, Y), A)));
                }
            }
        }
    }
}

// The raster point (rounded) at distance U along the baseline and V across it from Origin.
TPoint Along(double OX, double OY, double U, double V, double Angle) {
    const double A = Angle * M_PI / 180.0, C = std::cos(A), S = std::sin(A);
    return {int(std::floor(OX + U * C + V * S + 0.5)), int(std::floor(OY - U * S + V * C + 0.5))};
}

int LogicalX(const TDC& D, int Pixels) { return int(std::lround(Pixels / std::max(D.ScaleX(), 1e-9))); }
int LogicalY(const TDC& D, int Pixels) { return int(std::lround(Pixels / std::max(D.ScaleY(), 1e-9))); }

}  // namespace

}  // namespace Gdi

using namespace Gdi;

BOOL ExtTextOut(HDC DC, int X, int Y, UINT Options, const RECT* Rect, LPCWSTR Text, UINT Count, const int* Dx) {
    TDC* D = LookupDC(DC);
    if (!D || (!Text && Count > 0)) return FALSE;
    const TRaster R = D->Raster();
    const TRegion& DCClip = D->RasterClip();
    if ((Options & ETO_OPAQUE) && Rect && R.Valid())
        Gdi::FillRect(R, DCClip, RasterRect(*D, Rect->Left, Rect->Top, Rect->Right, Rect->Bottom), SolidFill(R, D->S.BkColor), R2_COPYPEN);
    // Clipping to the rectangle: glyphs are limited by it directly, the other uses get the region.
    const bool ClipToRect = (Options & ETO_CLIPPED) && Rect;
    const TRect Limit = ClipToRect ? RasterRect(*D, Rect->Left, Rect->Top, Rect->Right, Rect->Bottom)
                                   : TRect(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2);
    std::optional<TRegion> Clipped;
    auto Clip = [&]() -> const TRegion& {
        if (!ClipToRect) return DCClip;
        if (!Clipped) Clipped = DCClip.Intersect(Limit);
        return *Clipped;
    };
    const UINT Align = D->S.TextAlign;
    if (Align & TA_UPDATECP) { X = D->S.CurPos.X; Y = D->S.CurPos.Y; }
    auto E = FontEngine(*D);
    const TFontMetrics& M = EngineMetrics(*E);
    const TTextLayout L = LayOut(*D, *E, Text, int(Count), Dx, (Options & ETO_PDY) != 0,
                                 (Options & ETO_RTLREADING) || (Align & TA_RTLREADING));
    const double Angle = D->S.Font ? D->S.Font->Log.lfEscapement / 10.0 : 0.0;
    const TPoint P = D->ToRaster(X, Y);
    // On a mirrored x axis (a right-to-left orientation) glyphs stay readable: the run lands on
    // the mirror image of its box, so its left and right reference points swap.
    UINT HAlign = Align & TA_CENTER;
    if (HAlign != TA_CENTER && D->Transform().M11 < 0) HAlign ^= TA_RIGHT;
    double U = 0, V = 0;
    if (HAlign == TA_CENTER) U = -L.Width / 2.0;
    else if (HAlign & TA_RIGHT) U = -L.Width;
    if ((Align & TA_BASELINE) == TA_BASELINE) V = 0;
    else if (Align & TA_BOTTOM) V = -M.Descent;
    else V = M.Ascent;
    const TPoint O = Along(P.X, P.Y, U, V, Angle);
    if (R.Valid() && Count > 0) {
        if (D->S.BkMode == OPAQUE) {
            // The character cells in the background colour.
            if (Angle == 0) {
                Gdi::FillRect(R, Clip(), TRect(O.X, O.Y - M.Ascent, O.X + L.Width, O.Y + M.Descent), SolidFill(R, D->S.BkColor), R2_COPYPEN);
            } else {
                std::vector<std::vector<std::pair<double, double>>> Box(1);
                for (auto [BU, BV] : {std::pair<double, double>{0, -M.Ascent}, {L.Width, -M.Ascent}, {L.Width, M.Descent}, {0, M.Descent}}) {
                    const TPoint Q = Along(O.X, O.Y, BU, BV, Angle);
                    Box[0].push_back({double(Q.X), double(Q.Y)});
                }
                TSpans S;
                const TRect Lim = DrawLimit(*D, 1);
                AddPolygonSpans(S, Box, WINDING, &Lim);
                FillRegion(R, Clip(), TRegion::FromSpans(std::move(S)), SolidFill(R, D->S.BkColor), R2_COPYPEN);
            }
        }
        if (RecordsPrinterText(DC)) {
            // Printed documents keep text as text: the run goes to the document with its places.
            const bool Rtl = (Options & ETO_RTLREADING) || (Align & TA_RTLREADING);
            const std::vector<int> Order = Dx ? std::vector<int>() : VisualOrder(Text, int(Count), Rtl);
            Platform::TPrintText T;
            for (UINT K = 0; K < Count; ++K) {
                T.Text.push_back(Text[Order.empty() ? K : size_t(Order[K])]);
                T.X.push_back(L.X[K]);
            }
            T.OriginX = O.X;
            T.OriginY = O.Y;
            T.Angle = Angle;
            T.Face = M.Face;
            T.PixelSize = EnginePixelSize(*E);
            T.Weight = M.Weight;
            T.Italic = M.Italic;
            T.Underline = M.Underline;
            T.StrikeOut = M.StrikeOut;
            T.Rgb = ToRgb(D->S.TextColor);
            T.Clip = Clip().Rects();
            RecordPrinterText(DC, std::move(T));
        } else {
            // Only what can show is drawn: long runs mostly lie outside the clip.
            const TRect Seen = DCClip.Box();
            auto From = [](int64_t V, int64_t Origin) { return int(std::clamp<int64_t>(V - Origin, INT_MIN / 2, INT_MAX / 2)); };
            const TRect Wanted(From(std::max(Seen.Left, Limit.Left), O.X), From(std::max(Seen.Top, Limit.Top), O.Y),
                               From(std::min(Seen.Right, Limit.Right), O.X), From(std::min(Seen.Bottom, Limit.Bottom), O.Y));
            RenderGlyphs(*E, L.Chars, L.X, L.Y, Angle, L.Width, Wanted, [&](const TGlyphMask& Mask) {
                Composite(R, DCClip, Limit, Mask, O, D->S.TextColor, EngineAntialiased(*E));
            });
        }
    }
    if (Align & TA_UPDATECP) {
        const int W = LogicalX(*D, L.Width);
        if ((Align & TA_CENTER) == TA_CENTER) {
        } else if (Align & TA_RIGHT) {
            D->S.CurPos.X -= W;
        } else {
            D->S.CurPos.X += W;
        }
    }
    return TRUE;
}

BOOL TextOut(HDC DC, int X, int Y, LPCWSTR Text, int Count) {
    if (Count < 0) return FALSE;
    return ExtTextOut(DC, X, Y, 0, nullptr, Text, UINT(Count), nullptr);
}

BOOL GetTextExtentExPoint(HDC DC, LPCWSTR Text, int Count, int MaxExtent, int* Fit, int* Dx, SIZE* Size) {
    TDC* D = LookupDC(DC);
    if (!D || Count < 0 || (!Text && Count > 0)) return FALSE;
    auto E = FontEngine(*D);
    thread_local std::vector<TShapedChar> Chars;
    ShapeText(*E, Text, Count, Chars);
    const int Extra = int(std::lround(D->S.TextExtra * D->ScaleX()));
    int Pen = 0, Fitting = 0;
    const bool PerChar = Dx || Fit;   // a size alone needs only the total
    for (int I = 0; I < Count; ++I) {
        const bool Trail = Text[I] >= 0xDC00 && Text[I] < 0xE000 && I > 0 && Text[I - 1] >= 0xD800 && Text[I - 1] < 0xDC00;
        Pen += Chars[size_t(I)].Advance + (Trail ? 0 : Extra);
        if (!PerChar) continue;
        const int Logical = LogicalX(*D, Pen);
        if (Dx) Dx[I] = Logical;
        if (Logical <= MaxExtent && Fitting == I) Fitting = I + 1;
    }
    if (Fit) *Fit = Fitting;
    if (Size) *Size = TSize(LogicalX(*D, Pen), LogicalY(*D, EngineMetrics(*E).Height));
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC DC, LPCWSTR Text, int Count, SIZE* Size) {
    if (!Size) return FALSE;
    return GetTextExtentExPoint(DC, Text, Count, 0, nullptr, nullptr, Size);
}

BOOL GetTextMetrics(HDC DC, TEXTMETRIC* Metrics) {
    TDC* D = LookupDC(DC);
    if (!D || !Metrics) return FALSE;
    auto E = FontEngine(*D);
    const TFontMetrics& M = EngineMetrics(*E);
    TEXTMETRIC T;
    T.tmHeight = LogicalY(*D, M.Height);
    T.tmAscent = LogicalY(*D, M.Ascent);
    T.tmDescent = T.tmHeight - T.tmAscent;
    T.tmInternalLeading = LogicalY(*D, M.InternalLeading);
    T.tmExternalLeading = LogicalY(*D, M.ExternalLeading);
    T.tmAveCharWidth = LogicalX(*D, M.AveCharWidth);
    T.tmMaxCharWidth = LogicalX(*D, M.MaxCharWidth);
    T.tmWeight = M.Weight;
    T.tmOverhang = 0;
    T.tmDigitizedAspectX = 96;
    T.tmDigitizedAspectY = 96;
    T.tmFirstChar = 0x20;
    T.tmLastChar = 0xFFFC;
    T.tmDefaultChar = 0x1F;
    T.tmBreakChar = 0x20;
    T.tmItalic = M.Italic ? 0xFF : 0;
    T.tmUnderlined = M.Underline ? 0xFF : 0;
    T.tmStruckOut = M.StrikeOut ? 0xFF : 0;
    // As on Windows the "fixed pitch" bit is set for variable-pitch fonts.
    T.tmPitchAndFamily = BYTE((M.FixedPitch ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE | M.Family);
    const BYTE CharSet = D->S.Font ? D->S.Font->Log.lfCharSet : ANSI_CHARSET;
    T.tmCharSet = CharSet == DEFAULT_CHARSET ? ANSI_CHARSET : CharSet;
    *Metrics = T;
    return TRUE;
}

BOOL GetCharWidth32(HDC DC, UINT First, UINT Last, int* Widths) {
    TDC* D = LookupDC(DC);
    if (!D || !Widths || Last < First || Last - First > 0x10000) return FALSE;
    auto E = FontEngine(*D);
    for (UINT C = First; C <= Last; ++C) {
        char16_t Units[2];
        int N = 1;
        if (C >= 0x10000) {
            Units[0] = char16_t(0xD800 + ((C - 0x10000) >> 10));
            Units[1] = char16_t(0xDC00 + ((C - 0x10000) & 0x3FF));
            N = 2;
        } else {
            Units[0] = char16_t(C);
        }
        std::vector<TShapedChar> S;
        ShapeText(*E, Units, N, S);
        Widths[C - First] = LogicalX(*D, S[0].Advance);
    }
    return TRUE;
}

BOOL GetCharABCWidths(HDC DC, UINT First, UINT Last, ABC* Widths) {
    if (!Widths || Last < First) return FALSE;
    std::vector<int> W(Last - First + 1);
    if (!GetCharWidth32(DC, First, Last, W.data())) return FALSE;
    for (size_t I = 0; I < W.size(); ++I) {
        Widths[I].abcA = 0;
        Widths[I].abcB = UINT(W[I]);
        Widths[I].abcC = 0;
    }
    return TRUE;
}

int GetTextFace(HDC DC, int Count, LPWSTR FaceName) {
    TDC* D = LookupDC(DC);
    if (!D) return 0;
    const String& Face = EngineMetrics(*FontEngine(*D)).Face;
    if (!FaceName) return int(Face.size()) + 1;
    if (Count <= 0) return 0;
    const int N = std::min(int(Face.size()), Count - 1);
    std::copy(Face.begin(), Face.begin() + N, FaceName);
    FaceName[N] = 0;
    return N + 1;
}

int EnumFontFamiliesEx(HDC DC, const LOGFONT* Font, FONTENUMPROC Proc, LPARAM Data, DWORD) {
    if (!LookupDC(DC) || !Proc) return 0;
    const String Want = Font ? String(Font->lfFaceName) : String();
    int Result = 1;
    for (const String& Face : InstalledFaces()) {
        if (!Want.empty() && !SameText(Want, Face)) continue;
        LOGFONT L;
        L.lfHeight = -12;
        L.lfWeight = FW_NORMAL;
        L.lfCharSet = ANSI_CHARSET;
        for (size_t I = 0; I < Face.size() && I < LF_FACESIZE - 1; ++I) L.lfFaceName[I] = Face[I];
        TFontObj Obj;
        Obj.Log = L;
        const TFontMetrics& M = EngineMetrics(*FontEngine(Obj, -12));
        TEXTMETRIC T;
        T.tmHeight = M.Height;
        T.tmAscent = M.Ascent;
        T.tmDescent = M.Descent;
        T.tmAveCharWidth = M.AveCharWidth;
        T.tmMaxCharWidth = M.MaxCharWidth;
        T.tmWeight = FW_NORMAL;
        T.tmPitchAndFamily = BYTE((M.FixedPitch ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE | M.Family);
        L.lfPitchAndFamily = BYTE((M.FixedPitch ? FIXED_PITCH : VARIABLE_PITCH) | M.Family);
        Result = Proc(&L, &T, TRUETYPE_FONTTYPE, Data);
        if (!Result) break;
    }
    return Result;
}

// ---- tabbed text ---------------------------------------------------------------------------------

namespace {

// Draws (or only measures) text with tab stops; returns the width and height in logical units.
TSize Tabbed(HDC DC, int X, int Y, LPCWSTR Text, int Count, int TabCount, const int* TabStops, int TabOrigin, bool Draw) {
    TEXTMETRIC TM;
    if (!GetTextMetrics(DC, &TM) || !Text || Count < 0) return TSize();
    const int Default = 8 * TM.tmAveCharWidth;
    auto NextStop = [&](int Pos) {
        const int Rel = Pos - TabOrigin;
        if (TabCount <= 0 || !TabStops) return TabOrigin + (Rel / Default + 1) * Default;
        if (TabCount == 1) {
            const int Step = std::max(1, std::abs(TabStops[0]));
            return TabOrigin + (Rel / Step + 1) * Step;
        }
        for (int I = 0; I < TabCount; ++I)
            if (std::abs(TabStops[I]) > Rel) return TabOrigin + std::abs(TabStops[I]);
        return TabOrigin + (Rel / Default + 1) * Default;
    };
    int Pos = X;
    int Start = 0;
    for (int I = 0; I <= Count; ++I) {
        if (I < Count && Text[I] != u'\t') continue;
        SIZE S;
        GetTextExtentPoint32(DC, Text + Start, I - Start, &S);
        if (Draw && I > Start) {
            TDC* D = LookupDC(DC);
            const UINT Align = D->S.TextAlign;
            D->S.TextAlign = (Align & ~(TA_CENTER | TA_UPDATECP));
            ExtTextOut(DC, Pos, Y, 0, nullptr, Text + Start, UINT(I - Start), nullptr);
            D->S.TextAlign = Align;
        }
        Pos += S.cx;
        if (I < Count) Pos = NextStop(Pos);
        Start = I + 1;
    }
    return TSize(Pos - X, TM.tmHeight);
}

}  // namespace

LONG TabbedTextOut(HDC DC, int X, int Y, LPCWSTR Text, int Count, int TabCount, const int* TabStops, int TabOrigin) {
    const TSize S = Tabbed(DC, X, Y, Text, Count, TabCount, TabStops, TabOrigin, true);
    return LONG(MAKELONG(WORD(S.cx), WORD(S.cy)));
}

DWORD GetTabbedTextExtent(HDC DC, LPCWSTR Text, int Count, int TabCount, const int* TabStops) {
    const TSize S = Tabbed(DC, 0, 0, Text, Count, TabCount, TabStops, 0, false);
    return MAKELONG(WORD(S.cx), WORD(S.cy));
}
