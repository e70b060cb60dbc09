#include "dropdowns/KivDropDownUtil.h"
#include <cmath>
#include "drawing/KsgHTMLE.h"
#include "editors/KivEdit.h"
#include "host/rtl/FormatSettings.h"
#include "host/rtl/SysUtils.h"

namespace {
int RoundEven(double X) { return int(std::nearbyint(X)); }
int R(TColor C) { return int(C & 0xFF); }
int G(TColor C) { return int((C >> 8) & 0xFF); }
int B(TColor C) { return int((C >> 16) & 0xFF); }
TColor Rgb(int Rd, int Gr, int Bl) { return TColor(Rd | (Gr << 8) | (Bl << 16)); }
}  // namespace

void DrawGradient(TCanvas* Canvas, TColor FromColor, TColor ToColor, int Steps, const TRect& Rect, bool Horizontal) {
    if (!Canvas) return;
    if (Steps <= 0) Steps = 1;
    const TColor F = ColorToRGB(FromColor), T = ColorToRGB(ToColor);
    TRect Area = Rect;
    if (Horizontal) Area.Right -= 1;
    else Area.Bottom -= 1;
    const double D = double(Horizontal ? Area.Width() : Area.Height()) / Steps;
    for (int I = 0; I < Steps; ++I) {
        const TColor C = Rgb(R(F) + RoundEven(double(I) * (R(T) - R(F)) / Steps),
                             G(F) + RoundEven(double(I) * (G(T) - G(F)) / Steps),
                             B(F) + RoundEven(double(I) * (B(T) - B(F)) / Steps));
        Canvas->Pen()->SetColor(C);
        Canvas->Brush()->SetColor(C);
        const int Start = RoundEven(I * D);
        const int End = Start + RoundEven(D) + 1;
        if (Horizontal) Canvas->Rectangle(Area.Left + Start, Area.Top, Area.Left + End, Area.Bottom);
        else Canvas->Rectangle(Area.Left, Area.Top + Start, Area.Right, Area.Top + End);
    }
}

TColor BlendColor(TColor Color1, TColor Color2, int P) {
    const TColor A = ColorToRGB(Color1), Bc = ColorToRGB(Color2);
    if (P >= 100) return A;
    if (P <= 0) return Bc;
    const double F = P / 100.0;
    return Rgb(RoundEven(F * R(A) + (1 - F) * R(Bc)), RoundEven(F * G(A) + (1 - F) * G(Bc)),
               RoundEven(F * B(A) + (1 - F) * B(Bc)));
}

TColor ScaleColor(TColor Color, int RedPercent, int GreenPercent, int BluePercent) {
    const TColor C = ColorToRGB(Color);
    auto Scale = [](int Channel, int Percent) {
        if (Channel == 0) return std::max(0, Percent);
        return RoundEven(std::min(100, 100 + Percent) / 100.0 * Channel);
    };
    return Rgb(Scale(R(C), RedPercent), Scale(G(C), GreenPercent), Scale(B(C), BluePercent));
}

void DrawFrameFill(TCanvas* Canvas, const TRect& Rect, TColor Color, TColor ColorTo, TGradientDirection Direction,
                   TColor BorderColor, int BorderWidth) {
    if (!Canvas) return;
    if (ColorTo != clNone) {
        DrawGradient(Canvas, Color, ColorTo, 80, Rect, Direction == gdHorizontal);
    } else if (Color != clNone) {
        Canvas->Brush()->SetColor(Color);
        Canvas->FillRect(Rect);
    }
    if (BorderColor != clNone && BorderWidth > 0) {
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->Pen()->SetWidth(BorderWidth);
        Canvas->Pen()->SetColor(BorderColor);
        Canvas->Rectangle(Rect);
        Canvas->Pen()->SetWidth(1);
    }
}

void DrawImageText(TCanvas* Canvas, const TRect& Rect, const String& Text, int ImageIndex, TCustomImageList* Images) {
    if (!Canvas) return;
    TRect T = Rect;
    bool Image = false;
    if (ImageIndex >= 0 && Images) {
        Images->Draw(Canvas, Rect.Left + 4, Rect.Top + (Rect.Height() - Images->Height()) / 2, ImageIndex, true);
        T.Left = Rect.Left + Images->Width() + 8;
        Image = true;
    }
    if (Text.empty()) return;
    UINT Flags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    if (!Image) Flags |= DT_CENTER;
    RECT RR = T;
    DrawText(Canvas->Handle(), Text.c_str(), int(Text.size()), &RR, Flags);
}

TSize GetTextSize(TCanvas* Canvas, const String& Text) {
    if (!Canvas || Text.empty()) return TSize(0, 0);
    RECT RR = TRect(0, 0, 1000, 500);
    DrawText(Canvas->Handle(), Text.c_str(), int(Text.size()), &RR, DT_CALCRECT | DT_SINGLELINE);
    return TSize(RR.Width(), RR.Height());
}

String EllipsisText(TCanvas* Canvas, const String& Text, int MaxWidth, bool AddEllipsis) {
    if (GetTextSize(Canvas, Text).cx <= MaxWidth) return Text;
    for (int I = 0; int(Text.size()) - 1 - I > 0; ++I) {
        String S = Text.substr(0, Text.size() - 1 - size_t(I));
        if (AddEllipsis) S += u"...";
        if (GetTextSize(Canvas, S).cx < MaxWidth) return S;
    }
    return Text;
}

namespace {
// The image list as the markup renderer wants it.
class TListImages : public TMarkupImageList {
public:
    explicit TListImages(TCustomImageList* L) : FList(L) {}
    int Count() const override { return FList->Count(); }
    int Width() const override { return FList->Width(); }
    int Height() const override { return FList->Height(); }
    void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) override {
        FList->Draw(Canvas, X, Y, Index, Enabled);
    }
    void GetBitmap(int Index, TBitmap* Image) override { FList->GetBitmap(Index, Image); }

private:
    TCustomImageList* FList;
};
}  // namespace

void DrawMarkupText(TCanvas* Canvas, const String& Text, const TRect& Rect, int& Width, int& Height, HWND Handle,
                    bool Draw, TCustomImageList* Images) {
    Width = Height = 0;
    if (Text.empty() || !Canvas) return;
    TListImages List(Images);
    String HitHref, Plain, FocusHref, Title, CtlId, CtlValue, CtlType;
    int Anchors = 0, HitAnchor = -1;
    TRect HitAnchorRect, HitControlRect;
    DrawMarkup(Canvas, Text, Rect, Images ? &List : nullptr, -1, -1, -1, -1, 1, false, !Draw, false, false, true,
               false, true, false, 1.0, clBlue, clNone, clNone, 0x808080, HitHref, Plain, FocusHref, Title, Width,
               Height, Anchors, HitAnchor, HitAnchorRect, HitControlRect, CtlId, CtlValue, CtlType, nullptr, nullptr,
               Handle, bdLeftToRight);
}

String CaseKey(const String& Text, bool CaseSensitive) { return CaseSensitive ? Text : AnsiUpperCase(Text); }
Char GetThousandSeparator() { return FormatSettings.ThousandSeparator; }
Char GetDecimalSeparator() { return FormatSettings.DecimalSeparator; }

int GetNumberKind(const String& Text) {
    if (Text.empty()) return 2;
    bool Hex = true, Int = true, Flt = true;
    int Minus = 0, Decimals = 0, LastThousand = 0;
    const Char TS = GetThousandSeparator(), DS = GetDecimalSeparator();
    for (size_t I = 0; I < Text.size(); ++I) {
        const Char C = Text[I];
        const bool Digit = C >= u'0' && C <= u'9';
        if (!(Digit || C == u'-' || (C >= u'A' && C <= u'F') || (C >= u'a' && C <= u'f'))) Hex = false;
        if (!(Digit || C == u'-')) Int = false;
        if (!(Digit || C == u',' || C == u'-' || C == u'.' || C == DS || C == TS)) Flt = false;
        if (C == TS) {
            const int Pos1 = int(I) + 1;
            if (Pos1 < 2 || (LastThousand > 0 && Pos1 - LastThousand <= 2)) Flt = false;
            LastThousand = Pos1;
        }
        if (C == u'-') ++Minus;
        if (C == DS) ++Decimals;
    }
    int Result = Int ? 0 : Flt ? 1 : Hex ? 5 : 2;
    if (Minus > 1 || Decimals > 1) Result = 2;
    return Result;
}

long double TextToFloat(const String& Text) { return EditTextToFloat(nullptr, StripThousandSeparators(Text)); }
