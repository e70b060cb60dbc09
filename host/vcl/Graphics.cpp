// Colours and the graphics objects: fonts, pens and brushes with their handles.
#include "host/vcl/Graphics.h"
#include "host/platform/PlatformSettings.h"
#include "host/rtl/SysUtils.h"
#include "host/win/DesktopSettings.h"

// ---- colours -------------------------------------------------------------------------------------

TColor ColorToRGB(TColor Color) {
    if (Color < 0) return TColor(GetSysColor(int(Color & 0xFF)));
    return Color;
}

namespace {

struct TColorName {
    TColor Value;
    const char16_t* Name;
};

// The standard colour names, in the order they are looked up.
const TColorName kColorNames[] = {
    {clBlack, u"clBlack"}, {clMaroon, u"clMaroon"}, {clGreen, u"clGreen"}, {clOlive, u"clOlive"},
    {clNavy, u"clNavy"}, {clPurple, u"clPurple"}, {clTeal, u"clTeal"}, {clGray, u"clGray"},
    {clSilver, u"clSilver"}, {clRed, u"clRed"}, {clLime, u"clLime"}, {clYellow, u"clYellow"},
    {clBlue, u"clBlue"}, {clFuchsia, u"clFuchsia"}, {clAqua, u"clAqua"}, {clWhite, u"clWhite"},
    {clMoneyGreen, u"clMoneyGreen"}, {clSkyBlue, u"clSkyBlue"}, {clCream, u"clCream"}, {clMedGray, u"clMedGray"},
    {clActiveBorder, u"clActiveBorder"}, {clActiveCaption, u"clActiveCaption"}, {clAppWorkSpace, u"clAppWorkSpace"},
    {clBackground, u"clBackground"}, {clBtnFace, u"clBtnFace"}, {clBtnHighlight, u"clBtnHighlight"},
    {clBtnShadow, u"clBtnShadow"}, {clBtnText, u"clBtnText"}, {clCaptionText, u"clCaptionText"},
    {clDefault, u"clDefault"}, {clGradientActiveCaption, u"clGradientActiveCaption"},
    {clGradientInactiveCaption, u"clGradientInactiveCaption"}, {clGrayText, u"clGrayText"},
    {clHighlight, u"clHighlight"}, {clHighlightText, u"clHighlightText"}, {clHotLight, u"clHotLight"},
    {clInactiveBorder, u"clInactiveBorder"}, {clInactiveCaption, u"clInactiveCaption"},
    {clInactiveCaptionText, u"clInactiveCaptionText"}, {clInfoBk, u"clInfoBk"}, {clInfoText, u"clInfoText"},
    {clMenu, u"clMenu"}, {clMenuBar, u"clMenuBar"}, {clMenuHighlight, u"clMenuHighlight"}, {clMenuText, u"clMenuText"},
    {clNone, u"clNone"}, {clScrollBar, u"clScrollBar"}, {cl3DDkShadow, u"cl3DDkShadow"}, {cl3DLight, u"cl3DLight"},
    {clWindow, u"clWindow"}, {clWindowFrame, u"clWindowFrame"}, {clWindowText, u"clWindowText"},
};

}  // namespace

bool ColorToIdent(TColor Color, String& Ident) {
    for (const TColorName& N : kColorNames)
        if (N.Value == Color) {
            Ident = N.Name;
            return true;
        }
    return false;
}

bool IdentToColor(const String& Ident, TColor& Color) {
    for (const TColorName& N : kColorNames)
        if (SameText(Ident, N.Name)) {
            Color = N.Value;
            return true;
        }
    return false;
}

String ColorToString(TColor Color) {
    String S;
    if (ColorToIdent(Color, S)) return S;
    return u"$" + IntToHex(uint32_t(Color), 8);
}

TColor StringToColor(const String& S) {
    TColor C;
    if (IdentToColor(S, C)) return C;
    return TColor(StrToInt(S));
}

void GetColorValues(const std::function<void(const String&)>& Proc) {
    for (const TColorName& N : kColorNames) Proc(N.Name);
}

// ---- graphics objects ----------------------------------------------------------------------------

void TGraphicsObject::Changed() {
    if (OnChange) OnChange(this);
}

namespace {

// A * B / C rounded to the nearest integer, halves away from zero.
int MulDivInt(int A, int B, int C) {
    if (C == 0) return -1;
    const int64_t P = int64_t(A) * B;
    const int64_t Q = (P >= 0) == (C > 0) ? (std::abs(P) + std::abs(int64_t(C)) / 2) / std::abs(int64_t(C))
                                          : -((std::abs(P) + std::abs(int64_t(C)) / 2) / std::abs(int64_t(C)));
    return int(Q);
}

}  // namespace

// ---- font ----------------------------------------------------------------------------------------

TFont::TFont() : FName(u"Tahoma") {
    // Points are points of the screen (Screen.PixelsPerInch): the default 8 points too. Before the
    // desktop is up (programs without windows) the screen counts as the unscaled 96 dpi.
    if (!Platform::DesktopApplicationExists()) return;
    FPixelsPerInch = ScreenLogicalDpi();
    FHeight = -MulDivInt(8, FPixelsPerInch, 72);
}

TFont::~TFont() { FreeHandle(); }

void TFont::FreeHandle() {
    if (FHandle) DeleteObject(FHandle);
    FHandle = nullptr;
}

void TFont::Changed() {
    FreeHandle();
    TGraphicsObject::Changed();
}

void TFont::Assign(TPersistent* Source) {
    if (auto* F = dynamic_cast<TFont*>(Source)) {
        if (F == this) return;
        FName = F->FName;
        FHeight = F->FHeight;
        FColor = F->FColor;
        FStyle = F->FStyle;
        FCharset = F->FCharset;
        FPitch = F->FPitch;
        FOrientation = F->FOrientation;
        FQuality = F->FQuality;
        FPixelsPerInch = F->FPixelsPerInch;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

HFONT TFont::Handle() {
    if (!FHandle) {
        LOGFONT L;
        L.lfHeight = FHeight;
        L.lfEscapement = FOrientation;
        L.lfOrientation = FOrientation;
        L.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
        L.lfItalic = FStyle.Contains(fsItalic);
        L.lfUnderline = FStyle.Contains(fsUnderline);
        L.lfStrikeOut = FStyle.Contains(fsStrikeOut);
        L.lfCharSet = FCharset;
        L.lfQuality = BYTE(FQuality);
        L.lfPitchAndFamily = FPitch == fpFixed ? FIXED_PITCH : FPitch == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
        for (size_t I = 0; I < FName.size() && I < LF_FACESIZE - 1; ++I) L.lfFaceName[I] = FName[I];
        FHandle = CreateFontIndirect(&L);
    }
    return FHandle;
}

void TFont::SetHandle(HFONT Value) {
    LOGFONT L;
    if (Value && GetObject(Value, sizeof(L), &L) == int(sizeof(L))) {
        FName = String(L.lfFaceName);
        FHeight = L.lfHeight;
        FOrientation = L.lfEscapement;
        TFontStyles S;
        if (L.lfWeight >= FW_BOLD) S.Include(fsBold);
        if (L.lfItalic) S.Include(fsItalic);
        if (L.lfUnderline) S.Include(fsUnderline);
        if (L.lfStrikeOut) S.Include(fsStrikeOut);
        FStyle = S;
        FCharset = L.lfCharSet;
        FQuality = L.lfQuality <= fqClearTypeNatural ? TFontQuality(L.lfQuality) : fqDefault;
        const int Pitch = L.lfPitchAndFamily & 3;
        FPitch = Pitch == FIXED_PITCH ? fpFixed : Pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
    }
    Changed();
    FHandle = Value;
}

int TFont::Size() const { return -MulDivInt(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(int Value) { SetHeight(-MulDivInt(Value, FPixelsPerInch, 72)); }

#define FONT_SETTER(Name, Type, Field)   \
    void TFont::Name(Type Value) {       \
        if (Field == Value) return;      \
        Field = Value;                   \
        Changed();                       \
    }
FONT_SETTER(SetName, const String&, FName)
FONT_SETTER(SetHeight, int, FHeight)
FONT_SETTER(SetColor, TColor, FColor)
FONT_SETTER(SetStyle, TFontStyles, FStyle)
FONT_SETTER(SetCharset, TFontCharset, FCharset)
FONT_SETTER(SetPitch, TFontPitch, FPitch)
FONT_SETTER(SetOrientation, int, FOrientation)
FONT_SETTER(SetQuality, TFontQuality, FQuality)
#undef FONT_SETTER

// ---- pen -----------------------------------------------------------------------------------------

TPen::TPen() = default;

TPen::~TPen() { FreeHandle(); }

void TPen::FreeHandle() {
    if (FHandle) DeleteObject(FHandle);
    FHandle = nullptr;
}

void TPen::Changed() {
    FreeHandle();
    TGraphicsObject::Changed();
}

void TPen::Assign(TPersistent* Source) {
    if (auto* P = dynamic_cast<TPen*>(Source)) {
        if (P == this) return;
        FColor = P->FColor;
        FWidth = P->FWidth;
        FStyle = P->FStyle;
        FMode = P->FMode;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

HPEN TPen::Handle() {
    if (!FHandle) {
        const COLORREF C = COLORREF(ColorToRGB(FColor));
        if (FStyle == psUserStyle || FStyle == psAlternate) {
            LOGBRUSH B;
            B.lbColor = C;
            FHandle = ExtCreatePen(PS_COSMETIC | (FStyle == psAlternate ? PS_ALTERNATE : PS_SOLID), 1, &B, 0, nullptr);
        } else {
            static const int Styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
            FHandle = CreatePen(Styles[FStyle], FWidth, C);
        }
    }
    return FHandle;
}

void TPen::SetHandle(HPEN Value) {
    LOGPEN L;
    if (Value && GetObject(Value, sizeof(L), &L) == int(sizeof(L))) {
        FColor = TColor(L.lopnColor);
        FWidth = L.lopnWidth.X;
        const UINT S = L.lopnStyle & PS_STYLE_MASK;
        FStyle = S == PS_NULL ? psClear : S <= PS_INSIDEFRAME ? TPenStyle(S) : psSolid;
    }
    Changed();
    FHandle = Value;
}

void TPen::SetColor(TColor Value) {
    if (FColor == Value) return;
    FColor = Value;
    Changed();
}

void TPen::SetWidth(int Value) {
    if (Value < 0 || FWidth == Value) return;
    FWidth = Value;
    Changed();
}

void TPen::SetStyle(TPenStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    Changed();
}

void TPen::SetMode(TPenMode Value) {
    if (FMode == Value) return;
    FMode = Value;
    Changed();
}

// ---- brush ---------------------------------------------------------------------------------------

TBrush::TBrush() = default;

TBrush::~TBrush() { FreeHandle(); }

void TBrush::FreeHandle() {
    if (FHandle) DeleteObject(FHandle);
    FHandle = nullptr;
}

void TBrush::Changed() {
    FreeHandle();
    TGraphicsObject::Changed();
}

void TBrush::Assign(TPersistent* Source) {
    if (auto* B = dynamic_cast<TBrush*>(Source)) {
        if (B == this) return;
        FColor = B->FColor;
        FStyle = B->FStyle;
        FBitmap = B->FBitmap;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

HBRUSH TBrush::Handle() {
    if (!FHandle) {
        if (FBitmap && !FBitmap->Empty()) {
            FHandle = CreatePatternBrush(FBitmap->Handle());
        } else if (FStyle == bsSolid) {
            FHandle = CreateSolidBrush(COLORREF(ColorToRGB(FColor)));
        } else if (FStyle == bsClear) {
            FHandle = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));   // stock: deleting it is harmless
        } else {
            FHandle = CreateHatchBrush(int(FStyle) - int(bsHorizontal) + HS_HORIZONTAL, COLORREF(ColorToRGB(FColor)));
        }
    }
    return FHandle;
}

void TBrush::SetHandle(HBRUSH Value) {
    LOGBRUSH L;
    if (Value && GetObject(Value, sizeof(L), &L) == int(sizeof(L))) {
        FColor = TColor(L.lbColor);
        FBitmap = nullptr;
        if (L.lbStyle == BS_NULL) FStyle = bsClear;
        else if (L.lbStyle == BS_HATCHED) FStyle = TBrushStyle(bsHorizontal + L.lbHatch);
        else FStyle = bsSolid;
    }
    Changed();
    FHandle = Value;
}

void TBrush::SetColor(TColor Value) {
    if (FColor == Value && FStyle != bsClear) return;
    FColor = Value;
    if (FStyle == bsClear) FStyle = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
    if (FStyle == Value && !FBitmap) return;
    FStyle = Value;
    if (FStyle == bsClear) FBitmap = nullptr;
    Changed();
}

void TBrush::SetBitmap(TBitmap* Value) {
    FBitmap = Value;
    Changed();
}
