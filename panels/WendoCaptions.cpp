#include "panels/WendoCaptions.h"

#include <cstdlib>
#include "host/rtl/Filer.h"
#include "host/rtl/SysUtils.h"

int WendoMulDiv(int A, int B, int C) {
    if (C == 0) return -1;
    const int64_t P = int64_t(A) * B;
    const int64_t Q = P / C, R = P % C;
    if (std::llabs(R) * 2 >= std::llabs(int64_t(C))) return int(Q + (((P < 0) != (C < 0)) ? -1 : 1));
    return int(Q);
}

String WendoThreeDStyleName(TWendoThreeDStyle S) {
    static const char16_t* Names[] = {u"None", u"Sunken", u"Raised", u"SunkenShadow", u"RaisedShadow", u"PColorSunken",
                                      u"PColorRaised", u"Shadow", u"Outline", u"Extrude", u"ExtrudeEnh"};
    return Names[S];
}

String WendoGradientStyleName(TWendoGradientStyle S) {
    static const char16_t* Names[] = {u"Horizontal", u"Vertical", u"Square", u"Elliptic", u"TopLeft", u"TopRight",
                                      u"BottomLeft", u"BottomRight", u"TopLeftDiagonal", u"TopRightDiagonal"};
    return Names[S];
}

// ---------------------------------------------------------------------------------------------

TWendo3DCaption::TWendo3DCaption(TPersistent* AOwner) : TWendoObject(AOwner) {}

void TWendo3DCaption::SetDisabledStyle(TWendoDisabledStyle Value) { Store(FDisabledStyle, Value); }
void TWendo3DCaption::SetLightDepth(Byte Value) { Store(FLightDepth, Value); }
void TWendo3DCaption::SetShadowDepth(Byte Value) { Store(FShadowDepth, Value); }
void TWendo3DCaption::SetLightColor(TColor Value) { Store(FLightColor, Value); }
void TWendo3DCaption::SetShadowColor(TColor Value) { Store(FShadowColor, Value); }
void TWendo3DCaption::SetStyle(TWendoThreeDStyle Value) { Store(FStyle, Value); }
void TWendo3DCaption::SetOrientation(TWendoThreeDOrientation Value) { Store(FOrientation, Value); }
void TWendo3DCaption::SetTracing(int Value) { Store(FTracing, Value); }

void TWendo3DCaption::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TWendo3DCaption*>(Source);
    if (!S) {
        TWendoObject::Assign(Source);
        return;
    }
    FDisabledStyle = S->FDisabledStyle;
    FLightDepth = S->FLightDepth;
    FShadowDepth = S->FShadowDepth;
    FLightColor = S->FLightColor;
    FShadowColor = S->FShadowColor;
    FStyle = S->FStyle;
    FTracing = S->FTracing;
    Change();
}

String TWendo3DCaption::GetSetStr() const { return u"{" + WendoThreeDStyleName(FStyle) + u"}"; }

TWendoFxCaption::TWendoFxCaption(TPersistent* AOwner) : TWendo3DCaption(AOwner) {}

void TWendoFxCaption::SetAngle(TWendoAngle Value) {
    if (Value == 360) Value = 0;
    if (Value == FAngle) return;
    FAngle = Value;
    Change();
}

void TWendoFxCaption::SetPosXY(Word X, Word Y) {
    BeginUpdate();
    FPosX = X;
    FPosY = Y;
    EndUpdate(false);
}

void TWendoFxCaption::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TWendoFxCaption*>(Source);
    if (!S) {
        TWendo3DCaption::Assign(Source);
        return;
    }
    BeginUpdate();
    TWendo3DCaption::Assign(Source);
    FPosX = S->FPosX;
    FPosY = S->FPosY;
    FAngle = S->FAngle;
    EndUpdate(true);
}

String TWendoFxCaption::GetSetStr() const {
    String S = TWendo3DCaption::GetSetStr();
    if (FAngle == 0) return S;
    return S.substr(0, S.size() - 1) + u", rot: " + IntToStr(FAngle) + u"\u00B0}";
}

// ---------------------------------------------------------------------------------------------

void WendoColorRamp(TColor A, TColor B, Word N, bool NewList, std::vector<TColor>& List) {
    if (N == 0) return;
    if (NewList) List.clear();
    const TColor CA = A == clNone ? clWhite : ColorToRGB(A);
    const TColor CB = B == clNone ? clWhite : ColorToRGB(B);
    const int D = int(N) - 1;
    const int First = NewList ? 0 : 1;
    if (D < First) return;
    for (int K = First; K <= D; ++K) {
        TColor C = 0;
        for (int Shift : {0, 8, 16}) {
            const int Ca = (CA >> Shift) & 0xFF, Cb = (CB >> Shift) & 0xFF;
            const int V = D == 0 ? Ca : Ca + WendoMulDiv(K, Cb - Ca, D);
            C |= TColor(V & 0xFF) << Shift;
        }
        List.push_back(C);
    }
}

HPALETTE WendoCreateGradientPalette(const std::vector<TColor>& List) {
    if (List.empty()) return nullptr;
    std::vector<uint8_t> Buf(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * List.size());
    auto* P = reinterpret_cast<LOGPALETTE*>(Buf.data());
    P->palVersion = 0x300;
    P->palNumEntries = WORD(List.size());
    for (size_t I = 0; I < List.size(); ++I) {
        PALETTEENTRY& E = P->palPalEntry[I];
        E.peRed = BYTE(List[I]);
        E.peGreen = BYTE(List[I] >> 8);
        E.peBlue = BYTE(List[I] >> 16);
        E.peFlags = 0x04;   // PC_NOCOLLAPSE
    }
    return CreatePalette(P);
}

TWendoGradient::TWendoGradient(TPersistent* AOwner) : TWendoObject(AOwner) { InitPalette(); }

TWendoGradient::~TWendoGradient() { DeletePalette(); }

void TWendoGradient::DeletePalette() {
    if (FPalette && DeleteObject(FPalette)) FPalette = nullptr;
}

void TWendoGradient::SetColorCount(TWendoColorCount Value) {
    if (Value == FColorCount) return;
    FColorCount = Value;
    Change();
}
void TWendoGradient::SetEndColor(TColor Value) { Store(FEndColor, Value); }
void TWendoGradient::SetPaletteRealize(bool Value) { Store(FPaletteRealize, Value); }
void TWendoGradient::SetStyle(TWendoGradientStyle Value) { Store(FStyle, Value); }
void TWendoGradient::SetTwoColors(bool Value) { Store(FTwoColors, Value); }

void TWendoGradient::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    InitPalette();
    Change();
}

void TWendoGradient::SetColors(const std::vector<TColor>& Value) {
    FColors = Value;
    Change();
}

void TWendoGradient::DefineProperties(TFiler* Filer) {
    TWendoObject::DefineProperties(Filer);
    Filer->DefineProperty(
        u"ColorList",
        [this](TReader& R) {
            // all stops or none: a bad entry leaves the gradient as it was
            std::vector<TColor> Stops;
            R.ReadListBegin();
            while (!R.EndOfList()) Stops.push_back(TColor(R.ReadInteger()));
            R.ReadListEnd();
            SetColors(Stops);
        },
        [this](TWriter& W) {
            W.WriteListBegin();
            for (TColor C : FColors) W.WriteInteger(int32_t(C));
            W.WriteListEnd();
        },
        !FColors.empty());
}

void TWendoGradient::Change() {
    InitPalette();
    TWendoObject::Change();
}

void TWendoGradient::InitPalette() {
    DeletePalette();
    FColorList.clear();
    if (FTwoColors) {
        WendoColorRamp(FColor, FEndColor, FColorCount, true, FColorList);
    } else if (FColors.size() >= 2) {
        const int K = int(FColors.size());
        int M = 0;
        for (TColor C : FColors) M += C != clNone ? 1 : 0;
        const Word PerStop = Word(FColorCount / K);
        const Word PerSegment = Word(M > 0 ? FColorCount / M : 2);
        if (FColors[1] == clNone) WendoColorRamp(FColors[0], FColors[1], 2, true, FColorList);
        else WendoColorRamp(FColors[0], FColors[1], PerStop, true, FColorList);
        int I = 1;
        while (I <= K - 2) {
            if (FColors[size_t(I + 1)] != clNone) {
                WendoColorRamp(FColors[size_t(I)], FColors[size_t(I + 1)], PerSegment, false, FColorList);
                I += 1;
            } else {
                // a hard step through white: into the clNone stop, then out of it
                if (FColors[size_t(I)] != clNone) WendoColorRamp(FColors[size_t(I)], clNone, 2, false, FColorList);
                if (I + 2 < K) WendoColorRamp(clNone, FColors[size_t(I + 2)], 2, false, FColorList);
                I += 2;
            }
        }
    }
    if (FPaletteRealize) FPalette = WendoCreateGradientPalette(FColorList);
}

void TWendoGradient::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TWendoGradient*>(Source);
    if (!S) {
        TWendoObject::Assign(Source);
        return;
    }
    BeginUpdate();
    FColorCount = S->FColorCount;
    FColor = S->FColor;
    FStyle = S->FStyle;
    FEndColor = S->FEndColor;
    FPaletteRealize = S->FPaletteRealize;
    FTwoColors = S->FTwoColors;
    FColors = S->FColors;
    EndUpdate(true);
}

String TWendoGradient::GetSetStr() const {
    return WendoGradientStyleName(FStyle) + u", Col: " + IntToStr(FColorCount) +
           (FTwoColors ? u", 2 col mode" : u", mult. col mode");
}

void TWendoGradient::SetRealPalette(TCanvas* aCanvas) {
    if (!FPaletteRealize || !FPalette) return;
    SelectPalette(aCanvas->Handle(), FPalette, FALSE);
    RealizePalette(aCanvas->Handle());
}
