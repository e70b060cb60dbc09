#include "panels/WendoBevel.h"

#include <algorithm>

namespace {
bool IsFrameStyle(TWendoBevelStyle S) { return S == bvFrameLowered || S == bvFrameRaised; }

const char16_t* ModeName(TWendoBevelMode M) {
    static const char16_t* Names[] = {u"Custom", u"Standard", u"Edge", u"Windows"};
    return Names[M];
}

UINT EdgeOf(TWendoEdgeStyle S) {
    static const UINT Edges[] = {BDR_RAISEDINNER, BDR_RAISEDOUTER, BDR_SUNKENINNER, BDR_SUNKENOUTER,
                                 EDGE_BUMP, EDGE_ETCHED, EDGE_RAISED, EDGE_SUNKEN};
    return Edges[S];
}
}  // namespace

TWendoBevel::TWendoBevel(TPersistent* AOwner) : TWendoObject(AOwner) { ComputeExtent(); }

void TWendoBevel::ComputeExtent() {
    switch (FMode) {
        case bmCustom:
            if (FBevelStyleInner == bvShadow) {
                FExt = FBevelWidthInner + FBorderSpace;
            } else if (FBevelStyleInner == bvNone && FBevelStyleOuter == bvNone) {
                FExt = FBorderWidth + FBorderSpace;
            } else {
                FExt = FBorderWidth + FBorderSpace + (FBevelStyleOuter != bvNone ? int(FBevelWidthOuter) : 0) +
                       (IsFrameStyle(FBevelStyleOuter) ? 1 : 0) + (FBevelStyleInner != bvNone ? int(FBevelWidthInner) : 0) +
                       (IsFrameStyle(FBevelStyleInner) ? 1 : 0);
            }
            break;
        case bmStandard: FExt = WendoStandardBorderWidth(FStyle) + FBorderSpace; break;
        case bmEdge: FExt = (FBorderSides.Empty() ? 0 : 2) + FBorderSpace; break;
        case bmWindows: FExt = FSupport ? 0 : FBorderSpace + 2; break;
    }
    FExtr = (FMode == bmCustom && FBevelStyleOuter == bvShadow) ? FBevelWidthInner + FBevelWidthOuter + FBorderSpace : FExt;
}

void TWendoBevel::Change() {
    ComputeExtent();
    TWendoObject::Change();
}

void TWendoBevel::SetStyleInner(TWendoBevelStyle Value) {
    if (Value == FBevelStyleInner) return;
    if (FBevelStyleInner == bvShadow && Value != bvShadow) FBevelStyleOuter = bvNone;
    if (Value == bvShadow) FBevelStyleOuter = bvShadow;
    FBevelStyleInner = Value;
    Change();
}

void TWendoBevel::SetStyleOuter(TWendoBevelStyle Value) {
    if (Value == FBevelStyleOuter) return;
    if (FBevelStyleOuter == bvShadow && Value != bvShadow) FBevelStyleInner = bvNone;
    if (Value == bvShadow) FBevelStyleInner = bvShadow;
    FBevelStyleOuter = Value;
    Change();
}

void TWendoBevel::SetWidthInner(TWendoBevelWidth Value) {
    if (int(Value) == int(FBevelWidthInner)) return;
    FBevelWidthInner = Value;
    Change();
}

void TWendoBevel::SetWidthOuter(TWendoBevelWidth Value) {
    if (int(Value) == int(FBevelWidthOuter)) return;
    FBevelWidthOuter = Value;
    Change();
}

void TWendoBevel::SetBorderInnerWidth(TWendoBorderWidth Value) {
    if (int(Value) == int(FBorderSpace)) return;
    FBorderSpace = Value;
    Change();
}

void TWendoBevel::SetBorderWidth(TWendoBorderWidth Value) {
    if (int(Value) == int(FBorderWidth)) return;
    FBorderWidth = Value;
    Change();
}

void TWendoBevel::SetBorderSides(TWendoFrameSides Value) {
    if (Value == FBorderSides) return;
    FBorderSides = Value;
    Change();
}

void TWendoBevel::SetEdgeStyle(TWendoEdgeStyle Value) {
    if (Value == FEdgeStyle) return;
    FEdgeStyle = Value;
    Change();
}

void TWendoBevel::SetMode(TWendoBevelMode Value) {
    if (Value == FMode) return;
    FMode = Value;
    FModeChanging = true;
    try {
        Change();
    } catch (...) {
        FModeChanging = false;
        throw;
    }
    FModeChanging = false;
}

void TWendoBevel::SetStandardStyle(TWendoBorderStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    if (FMode == bmStandard) Change();
    else ComputeExtent();
}

void TWendoBevel::SetSupportWindowsMode(bool Value) {
    if (Value == FSupport) return;
    FSupport = Value;
    Change();
}

void TWendoBevel::SetColor(int Index, TColor Value) {
    TColor& Field = Index == 0 ? FBorderColor : Index == 1 ? FLightColor : FShadowColor;
    if (Field == Value) return;
    Field = Value;
    Change();
}

void TWendoBevel::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TWendoBevel*>(Source);
    if (!S) {
        TWendoObject::Assign(Source);
        return;
    }
    FBevelStyleInner = S->FBevelStyleInner;
    FBevelStyleOuter = S->FBevelStyleOuter;
    FBevelWidthInner = S->FBevelWidthInner;
    FBevelWidthOuter = S->FBevelWidthOuter;
    FBorderSides = S->FBorderSides;
    FBorderSpace = S->FBorderSpace;
    FBorderWidth = S->FBorderWidth;
    FBorderColor = S->FBorderColor;
    FLightColor = S->FLightColor;
    FShadowColor = S->FShadowColor;
    FMode = S->FMode;
    FStyle = S->FStyle;
    FEdgeStyle = S->FEdgeStyle;
    FSupport = S->FSupport;
    Change();
}

String TWendoBevel::GetSetStr() const { return u"{" + String(ModeName(FMode)) + u"}"; }

TRect TWendoBevel::ClientRect(const TRect& ControlRect) const {
    TRect R = ControlRect;
    if (FMode == bmCustom && FBevelStyleOuter == bvShadow) {
        R.Left += FBevelWidthInner + FBorderSpace;
        R.Top += FBevelWidthInner + FBorderSpace;
        R.Right -= FBevelWidthInner + FBevelWidthOuter + FBorderSpace;
        R.Bottom -= FBevelWidthInner + FBevelWidthOuter + FBorderSpace;
        return R;
    }
    InflateRect(R, -FExt, -FExt);
    return R;
}

TRect TWendoBevel::PaintBevel(TCanvas* aCanvas, const TRect& aRect, bool Transparent) {
    TRect R = aRect;
    if (FExt == 0) return R;
    HDC DC = aCanvas->Handle();
    switch (FMode) {
        case bmCustom:
            if (FBevelStyleOuter == bvShadow) {
                WendoDrawShadowFrame(aCanvas, R, FLightColor, Transparent, FBevelWidthInner, FBevelWidthOuter,
                                     FBorderColor, FShadowColor);
            } else {
                WendoDrawFrame(aCanvas, R, FBevelStyleOuter, FBevelWidthOuter, FShadowColor, FLightColor);
                if (Transparent) {
                    InflateRect(R, -FBorderWidth, -FBorderWidth);
                } else {
                    aCanvas->Brush()->SetStyle(bsSolid);
                    aCanvas->Brush()->SetColor(FBorderColor);
                    for (int I = 0; I < FBorderWidth; ++I) {
                        aCanvas->FrameRect(R);
                        InflateRect(R, -1, -1);
                    }
                }
                WendoDrawFrame(aCanvas, R, FBevelStyleInner, FBevelWidthInner, FShadowColor, FLightColor);
            }
            break;
        case bmStandard: WendoDrawStandardBorder(DC, R, FStyle); break;
        case bmEdge:
            if (!FBorderSides.Empty()) {
                UINT Sides = 0;
                if (FBorderSides.Contains(fsBottom)) Sides |= BF_BOTTOM;
                if (FBorderSides.Contains(fsTop)) Sides |= BF_TOP;
                if (FBorderSides.Contains(fsRight)) Sides |= BF_RIGHT;
                if (FBorderSides.Contains(fsLeft)) Sides |= BF_LEFT;
                TRect E = R;
                DrawEdge(DC, &E, EdgeOf(FEdgeStyle), Sides | BF_ADJUST);
                TRect Inner = R;
                if (Sides & BF_LEFT) Inner.Left += 2;
                if (Sides & BF_TOP) Inner.Top += 2;
                if (Sides & BF_RIGHT) Inner.Right -= 2;
                if (Sides & BF_BOTTOM) Inner.Bottom -= 2;
                if (!Transparent) {
                    // the strips of the sides without an edge take the canvas brush
                    aCanvas->Brush()->SetStyle(bsSolid);
                    if (!(Sides & BF_LEFT)) aCanvas->FillRect(TRect(R.Left, R.Top, R.Left + 2, R.Bottom));
                    if (!(Sides & BF_TOP)) aCanvas->FillRect(TRect(R.Left, R.Top, R.Right, R.Top + 2));
                    if (!(Sides & BF_RIGHT)) aCanvas->FillRect(TRect(R.Right - 2, R.Top, R.Right, R.Bottom));
                    if (!(Sides & BF_BOTTOM)) aCanvas->FillRect(TRect(R.Left, R.Bottom - 2, R.Right, R.Bottom));
                }
                R = Inner;
            }
            break;
        case bmWindows:
            if (!FSupport) WendoDrawStandardBorder(DC, R, lsLoweredExt);
            break;
    }
    if (Transparent) {
        InflateRect(R, -FBorderSpace, -FBorderSpace);
    } else {
        aCanvas->Brush()->SetStyle(bsSolid);
        aCanvas->Brush()->SetColor(FBorderColor);
        for (int I = 0; I < FBorderSpace; ++I) {
            aCanvas->FrameRect(R);
            InflateRect(R, -1, -1);
        }
    }
    return R;
}
