#pragma once
// The frame of a panel: custom bevels and border, a standard border style, a Windows edge on
// chosen sides, or the window's own client edge; and how far the frame reaches in.
#include "host/vcl/Graphics.h"
#include "panels/WendoGraphics.h"

enum TWendoBevelMode : uint8_t { bmCustom, bmStandard, bmEdge, bmWindows };
enum TWendoEdgeStyle : uint8_t { etRaisedInner, etRaisedOuter, etSunkenInner, etSunkenOuter, etBump, etEtched, etRaised, etSunken };
enum TWendoFrameSide : uint8_t { fsBottom, fsLeft, fsRight, fsTop };
using TWendoFrameSides = Set<TWendoFrameSide>;

class TWendoBevel : public TWendoObject {
public:
    explicit TWendoBevel(TPersistent* AOwner);
    void Assign(TPersistent* Source) override;
    void Change() override;
    String GetSetStr() const override;

    TWendoBevelStyle StyleInner() const { return FBevelStyleInner; }
    void SetStyleInner(TWendoBevelStyle Value);
    TWendoBevelStyle StyleOuter() const { return FBevelStyleOuter; }
    void SetStyleOuter(TWendoBevelStyle Value);
    int WidthInner() const { return FBevelWidthInner; }
    void SetWidthInner(TWendoBevelWidth Value);
    int WidthOuter() const { return FBevelWidthOuter; }
    void SetWidthOuter(TWendoBevelWidth Value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value) { SetColor(0, Value); }
    int BorderInnerWidth() const { return FBorderSpace; }
    void SetBorderInnerWidth(TWendoBorderWidth Value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(TWendoBorderWidth Value);
    TWendoFrameSides BorderSides() const { return FBorderSides; }
    void SetBorderSides(TWendoFrameSides Value);
    TWendoEdgeStyle EdgeStyle() const { return FEdgeStyle; }
    void SetEdgeStyle(TWendoEdgeStyle Value);
    TColor LightColor() const { return FLightColor; }
    void SetLightColor(TColor Value) { SetColor(1, Value); }
    TWendoBevelMode Mode() const { return FMode; }
    void SetMode(TWendoBevelMode Value);
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value) { SetColor(2, Value); }
    TWendoBorderStyle StandardStyle() const { return FStyle; }
    void SetStandardStyle(TWendoBorderStyle Value);
    bool SupportWindowsMode() const { return FSupport; }
    void SetSupportWindowsMode(bool Value);
    bool ModeChanging() const { return FModeChanging; }
    int BevelExtend() const { return FExt; }
    int BevelExtendRight() const { return FExtr; }

    TRect ClientRect(const TRect& ControlRect) const;
    virtual TRect PaintBevel(TCanvas* aCanvas, const TRect& aRect, bool Transparent);

private:
    void SetColor(int Index, TColor Value);
    void ComputeExtent();
    TWendoBevelStyle FBevelStyleInner = bvNone;
    TWendoBevelStyle FBevelStyleOuter = bvNone;
    TWendoBevelWidth FBevelWidthInner = 1;
    TWendoBevelWidth FBevelWidthOuter = 1;
    TColor FBorderColor = clBtnFace;
    TWendoBorderWidth FBorderSpace = 0;
    TWendoBorderWidth FBorderWidth = 0;
    TWendoFrameSides FBorderSides{fsBottom, fsLeft, fsRight, fsTop};
    TWendoEdgeStyle FEdgeStyle = etEtched;
    int FExt = 0;
    int FExtr = 0;
    TColor FLightColor = clBtnHighlight;
    TWendoBevelMode FMode = bmCustom;
    TColor FShadowColor = clBtnShadow;
    TWendoBorderStyle FStyle = lsSingleLowered;
    bool FSupport = false;
    bool FModeChanging = false;
};
