// The markup renderer's pictures (IMG), backgrounds (BODY), inline controls (CONTROL) and colour values.
#include <cmath>
#include "drawing/KsgHTMLEInternal.h"
#include "drawing/KivXPVS.h"

namespace Markup {
namespace {

int RoundHalfEven(double V) { return static_cast<int>(std::nearbyint(V)); }

int MulDiv96(int V, int Dpi) { return static_cast<int>((static_cast<int64_t>(V) * Dpi + (V >= 0 ? 48 : -48)) / 96); }
int ScaleX(TState& S, int V) { return MulDiv96(V, GetDeviceCaps(S.Canvas->Handle(), LOGPIXELSX)); }
int ScaleY(TState& S, int V) { return MulDiv96(V, GetDeviceCaps(S.Canvas->Handle(), LOGPIXELSY)); }

// A picture by name (container) or by source URL (cache, loaded on first use).
THTMLPicture* FindMarkupPicture(TState& S, const String& Source) {
    if (Source.find(u':') == String::npos) return S.Container ? S.Container->FindPicture(Source) : nullptr;
    if (Source.find(u"://") == String::npos || !S.Cache) return nullptr;
    THTMLPicture* P = S.Cache->FindPicture(Source);
    if (!P) {
        P = S.Cache->AddPicture();
        P->SetAsynch(false);
        P->LoadFromURL(Source);
        P = S.Cache->FindPicture(Source);
    }
    return P;
}

// Advances the line by an item of R x Sz, or wraps it onto the next line.
void FitItem(TState& S, int R, int Sz) {
    const int Avail = S.XR - S.XL;
    if (R + S.LineWidth > Avail && R < Avail) {
        S.ItemWraps = true;
        return;
    }
    S.LineWidth += R;
    S.RunLeft += R;
    S.LineHeight = std::max(S.LineHeight, Sz);
    if (R > 0) S.TrailingSpace = 0;   // a space before an item is no longer at the line's end
}

bool InItem(TState& S, int R, int Sz) {
    const int Rel = S.HitX - S.XL;
    return S.LineWidth < Rel && Rel < S.LineWidth + R && S.YT < S.HitY && S.HitY < S.YT + Sz;
}

void ThemedPart(TState& S, const char16_t* Class, int Part, int State, const TRect& R) {
    HTHEME Theme = KivXPVS::OpenThemeData ? KivXPVS::OpenThemeData(S.ThemeWindow, Class) : nullptr;
    if (Theme) {
        RECT Box = R;
        KivXPVS::DrawThemeBackground(Theme, S.Canvas->Handle(), Part, State, &Box, nullptr);
        KivXPVS::CloseThemeData(Theme);
    }
}

void FrameControl(TState& S, const TRect& R, UINT Type, UINT State) {
    RECT Box = R;
    DrawFrameControl(S.Canvas->Handle(), &Box, Type, State);
}

void ControlText(TState& S, const TRect& R, const String& Text, UINT Flags) {
    String Copy = Text;
    RECT Box = R;
    HDC DC = S.Canvas->Handle();
    SelectObject(DC, S.Canvas->Font()->Handle());
    SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(S.Canvas->Font()->Color())));
    SetBkMode(DC, TRANSPARENT);
    DrawText(DC, Copy.data(), Length(Copy), &Box, Flags);
}

void EditBox(TState& S, int W, int LH, TColor Border) {
    TBrush* B = S.Canvas->Brush();
    TPen* P = S.Canvas->Pen();
    const TColor OldBrush = B->Color(), OldPen = P->Color();
    B->SetColor(clWhite);
    P->SetColor(Border);
    S.Canvas->Rectangle(S.RunLeft, S.YB - LH + 4, S.RunLeft + W, S.YB + 2);
    B->SetColor(OldBrush);
    P->SetColor(OldPen);
}

}  // namespace

TColor AttributeColor(const String& Value) {
    if (!Value.empty() && Value[0] == u'#') return ParseHexColor(UpperCase(Value));
    return ColorFromName(LowerCase(Value));
}

void ApplyImageTag(TState& S, const String& Tag) {
    const String U = UpperCase(Tag);
    const int Number = ++S.PictureCount;
    // Sources keep their letter case: file names are case-sensitive on this platform.
    String Source = QuotedAfter(Tag, U, u"SRC");
    if (U.find(u"ALT") != String::npos && Number == S.HoverPicture) Source = QuotedAfter(Tag, U, u"ALT");
    const int Width = IntOfText(QuotedAfter(Tag, U, u"WIDTH"));
    const int Height = IntOfText(QuotedAfter(Tag, U, u"HEIGHT"));
    int R = 0, Sz = 0;
    const String UpperSource = UpperCase(Source);
    THTMLPicture* Picture = nullptr;
    if (UpperSource.find(u"IDX:") != String::npos) {
        const int Index = IntOfText(Source.substr(UpperSource.find(u"IDX:") + 4));
        if (S.ImageList && Index >= 0 && Index < S.ImageList->Count()) {
            R = ScaleX(S, S.ImageList->Width());
            Sz = ScaleY(S, S.ImageList->Height());
            if (S.Drawing()) {
                if (!S.ScaleIcons) {
                    S.ImageList->Draw(S.Canvas, S.RunLeft, S.YT, Index, true);
                } else {
                    TBitmap Image;
                    S.ImageList->GetBitmap(Index, &Image);
                    StretchBitmapToRect(S.Canvas,
                                        TRect(S.RunLeft, S.YT, S.RunLeft + RoundHalfEven(S.ImageList->Width() * S.ScaleFactor),
                                              S.YT + RoundHalfEven(S.ImageList->Height() * S.ScaleFactor)),
                                        &Image);
                }
            }
        }
    } else if (UpperSource.find(u"SSYS:") != String::npos || UpperSource.find(u"LSYS:") != String::npos) {
        // The desktop offers no shell image list: system icons take no room and draw nothing.
    } else {
        Picture = FindMarkupPicture(S, Source);
    }
    if (Picture && !Picture->Empty() && Picture->Width() > 0 && Picture->Height() > 0) {
        int W = Picture->Width(), H = Picture->Height();
        if (Width > 0 && Height > 0) W = Width, H = Height;
        else if (Width > 0) W = Width, H = RoundHalfEven(static_cast<double>(Picture->Height()) * Width / Picture->Width());
        else if (Height > 0) H = Height, W = RoundHalfEven(static_cast<double>(Picture->Width()) * Height / Picture->Height());
        const bool Sized = Width > 0 || Height > 0;
        if (S.Drawing()) {
            if (Sized) {
                Picture->SetStretch(true);
                S.Canvas->StretchDraw(TRect(S.RunLeft, S.YT, S.RunLeft + W, S.YT + H), Picture);
            } else {
                if (Picture->FrameCount() > 1)
                    FillBand(S, TRect(S.RunLeft, S.YT, S.RunLeft + Picture->MaxWidth(), S.YT + Picture->MaxHeight()),
                             S.EntryBrushColor);
                Picture->SetStretch(false);
                S.Canvas->Draw(S.RunLeft + Picture->FrameXPos(), S.YT + Picture->FrameYPos(), Picture);
            }
        }
        R = ScaleX(S, Sized ? W : Picture->MaxWidth());
        Sz = ScaleY(S, Sized ? H : Picture->MaxHeight());
    }
    if (S.Measuring() && S.InAnchor && R > 0 && InItem(S, R, Sz)) {
        S.ItemHit = true;
        S.HitHref = S.Href;
        S.HitTitle = S.Title;
        S.HoverPicture = Number;
    }
    FitItem(S, R, Sz);
    if (S.ItemWraps) {
        --S.PictureCount;   // counted again on the next line
        return;
    }
    if (U.find(u"ALIGN") != String::npos) {
        const int Gh = S.GhHeight();
        if (U.find(u"\"TOP") != String::npos) S.TextShift = S.LineHeight - Gh;
        else if (U.find(u"\"MIDDLE") != String::npos) S.TextShift = (S.LineHeight - Gh) / 2;
    }
}

void ApplyBodyTag(TState& S, const String& Tag) {
    const String U = UpperCase(Tag);
    if (U.find(u"BACKGROUND") != String::npos && S.Drawing()) {
        THTMLPicture* Picture = FindMarkupPicture(S, QuotedAfter(Tag, U, u"BACKGROUND"));
        if (Picture && !Picture->Empty() && Picture->Width() > 0 && Picture->Height() > 0) {
            HDC DC = S.Canvas->Handle();
            const int Saved = SaveDC(DC);
            IntersectClipRect(DC, S.Rect.Left, S.Rect.Top, S.Rect.Right, S.Rect.Bottom);
            Picture->SetStretch(false);
            for (int Y = 0; Y < S.Rect.Height(); Y += Picture->Height())
                for (int X = 0; X < S.Rect.Width(); X += Picture->Width())
                    S.Canvas->Draw(S.Rect.Left + X, S.Rect.Top + Y, Picture);
            RestoreDC(DC, Saved);
        }
    }
    if (U.find(u"BGCOLOR") != String::npos) {
        const String Value = QuotedAfter(U, U, u"BGCOLOR");
        TColor Color = S.BrushColor;
        if (Value.find(u"CL") != String::npos) Color = ColorFromName(LowerCase(Value));
        else if (Value.find(u'#') != String::npos) Color = ParseHexColor(Value);
        if (S.Drawing()) {
            S.FontBrushSave = S.BrushColor;
            S.BrushColor = Color;
            FillBand(S, S.Rect, Color);
        }
    }
}

void ApplyControlTag(TState& S, const String& Tag) {
    String Type, ID, Value, WidthText, HeightText, Prop, MaxLen;
    ParseControlTag(Tag.size() > 8 ? Tag.substr(8) : String(), Type, ID, Value, WidthText, HeightText, Prop, MaxLen);
    int CH = 25;
    if (!TryStrToInt(HeightText, CH)) CH = 25;
    if (UpperCase(Tag).find(u"WIDTH") == String::npos) return;   // a control without WIDTH is ignored
    int W = 0, R = 0, Sz = 0;
    if (TryStrToInt(WidthText, W)) {
        R = W;
        Sz = S.GhHeight() + 10;
    }
    const bool Box = Type == u"CHECK" || Type == u"RADIO";
    S.LineHeight = CH > 25 ? CH - 2 : (Box ? 16 : 23);
    const bool On = UpperCase(Value) == u"TRUE";
    if (S.Drawing()) {
        const TColor Border = S.Themed ? TColor(0xB99D7F) : clGray;
        const int LH = S.LineHeight;
        const int Left = S.RunLeft, YB = S.YB;
        auto Hot = [&](int RR, int SS) {
            return Left - 2 < S.HitX && S.HitX < Left + RR - 2 && YB - SS - 2 < S.HitY && S.HitY < YB - 2;
        };
        if (Type == u"EDIT" || Type == u"PASSWORD" || Type == u"MASK") {
            EditBox(S, W, LH, Border);
            ControlText(S, TRect(Left + 2, YB - LH + 4, Left + W, YB), Type == u"PASSWORD" ? PasswordMask(Value) : Value,
                        DT_SINGLELINE | DT_VCENTER);
        } else if (Type == u"COMBO") {
            EditBox(S, W, LH, Border);
            ControlText(S, TRect(Left + 4, YB - LH + 4, Left + W - 18, YB), Value, DT_SINGLELINE | DT_VCENTER);
            const TRect Button(Left + W - 18, YB - LH + 5, Left + W - 1, YB + 1);
            if (S.Themed) ThemedPart(S, u"combobox", 1, Hot(R, 25) ? 2 : 1, Button);
            else FrameControl(S, Button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
        } else if (Type == u"CHECK") {
            const TRect Check(Left + 2, YB - 15, Left + 15, YB);
            if (S.Themed) ThemedPart(S, u"button", 3, On ? 5 : 1, Check);
            else FrameControl(S, Check, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (On ? DFCS_CHECKED : 0));
        } else if (Type == u"RADIO") {
            const TRect Radio(Left + 2, YB - 14, Left + 14, YB);
            if (S.Themed) ThemedPart(S, u"button", 2, On ? 5 : 1, Radio);
            else FrameControl(S, Radio, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_FLAT | (On ? DFCS_CHECKED : 0));
        } else if (Type == u"BUTTON") {
            const TRect Face(Left + 2, YB - CH, Left + W - 2, YB);
            const bool IsHot = Hot(R, 24);
            if (S.Themed) ThemedPart(S, u"button", 1, IsHot && S.MouseDown ? 3 : (IsHot ? 2 : 1), Face);
            else FrameControl(S, Face, DFC_BUTTON, DFCS_BUTTONPUSH | (IsHot && S.MouseDown ? DFCS_PUSHED : 0));
            TRect Inner = Face;
            InflateRect(Inner, -2, -2);
            ControlText(S, Inner, Value, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        }
    }
    if (Type == u"BUTTON" || Type == u"COMBO") Sz = 25;
    if (Box) R = Sz = 16;
    if (S.Measuring() && (InItem(S, R, Sz) || (S.HitTestOnly && !S.HitControlID.empty() && S.HitControlID == ID))) {
        S.ItemHit = true;
        S.HitHref = u"ctrl";
        S.HitControlRect = TRect(S.XL + S.LineWidth, S.YT, S.XL + S.LineWidth + R, S.YT + Sz);
        S.HitControlValue = Value;
        S.HitControlID = ID;
        S.HitControlType = Type;
    }
    FitItem(S, R, Sz);
}

}  // namespace Markup

int HexPairValue(const String& Text) {
    if (Text.size() < 2) return 0;
    auto D = [](Char C) { return C <= 64 ? C - 48 : C - 55; };
    return 16 * D(Text[0]) + D(Text[1]);
}

TColor ParseHexColor(const String& Text) {
    if (Text.size() < 7) return 0;
    const int R = HexPairValue(Text.substr(1, 2)), G = HexPairValue(Text.substr(3, 2)), B = HexPairValue(Text.substr(5, 2));
    return static_cast<TColor>((R & 0xFF) + (G & 0xFF) * 256 + (B & 0xFF) * 65536);
}

TColor ColorFromName(const String& Name) {
    static const std::pair<const char16_t*, TColor> Basic[] = {
        {u"clred", 0x0000FF},  {u"clblack", 0x000000}, {u"clblue", 0xFF0000},   {u"clgreen", 0x008000},
        {u"claqua", 0xFFFF00}, {u"clyellow", 0x00FFFF}, {u"clfuchsia", 0xFF00FF}, {u"clwhite", 0xFFFFFF},
        {u"cllime", 0x00FF00}, {u"clsilver", 0xC0C0C0}, {u"clgray", 0x808080},   {u"clolive", 0x008080},
        {u"clnavy", 0x800000}, {u"clpurple", 0x800080}, {u"clteal", 0x808000},   {u"clmaroon", 0x000080}};
    static const char16_t* const System[] = {
        u"clbackground", u"clactivecaption", u"clinactivecaption", u"clmenu", u"clwindow", u"clwindowframe",
        u"clmenutext", u"clwindowtext", u"clcaptiontext", u"clactiveborder", u"clinactiveborder", u"clappworkspace",
        u"clhighlight", u"clhighlighttext", u"clbtnface", u"clbtnshadow", u"clgraytext", u"clbtntext",
        u"clinactivecaptiontext", u"clbtnhighlight", u"cl3ddkshadow", u"cl3dlight", u"clinfotext", u"clinfobk"};
    for (auto [N, C] : Basic)
        if (Name == N) return C;
    for (size_t I = 0; I < std::size(System); ++I)
        if (Name == System[I]) return static_cast<TColor>(0xFF000001u + I);
    return 0;
}

void StretchBitmapToRect(TCanvas* Canvas, const TRect& Rect, TBitmap* Bitmap) {
    if (!Canvas || !Bitmap || Bitmap->Empty()) return;
    const int OldMode = SetStretchBltMode(Canvas->Handle(), COLORONCOLOR);
    StretchBlt(Canvas->Handle(), Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Bitmap->Canvas()->Handle(), 0, 0,
               Bitmap->Width(), Bitmap->Height(), SRCCOPY);
    SetStretchBltMode(Canvas->Handle(), OldMode);
}
