#pragma once
// Settings objects of the library's painting: the relief of a caption (TWendo3DCaption), a
// rotated caption with a computed text origin (TWendoFxCaption), and a colour gradient with its
// pre-computed band colours (TWendoGradient). The drawing itself is WendoGraphics'.
#include <vector>
#include "host/vcl/Graphics.h"
#include "panels/WendoClasses.h"

enum TWendoDisabledStyle : uint8_t { dsAuto, dsStandard, ds3d, dsNone };
enum TWendoThreeDStyle : uint8_t {
    tdNone, tdSunken, tdRaised, tdSunkenShadow, tdRaisedShadow, tdPColorSunken, tdPColorRaised, tdShadow, tdOutline,
    tdExtrude, tdExtrudeEnh
};
enum TWendoThreeDOrientation : uint8_t { toBottomLeft, toBottomRight, toTopLeft, toTopRight };
enum TWendoGradientStyle : uint8_t {
    gstHorizontal, gstVertical, gstSquare, gstElliptic, gstTopLeft, gstTopRight, gstBottomLeft, gstBottomRight,
    gstTopLeftDiagonal, gstTopRightDiagonal
};

class TWendo3DCaption : public TWendoObject {
public:
    explicit TWendo3DCaption(TPersistent* AOwner);
    void Assign(TPersistent* Source) override;
    String GetSetStr() const override;

    TWendoDisabledStyle DisabledStyle() const { return FDisabledStyle; }
    void SetDisabledStyle(TWendoDisabledStyle Value);
    Byte LightDepth() const { return FLightDepth; }
    void SetLightDepth(Byte Value);
    Byte ShadowDepth() const { return FShadowDepth; }
    void SetShadowDepth(Byte Value);
    TColor LightColor() const { return FLightColor; }
    void SetLightColor(TColor Value);
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value);
    TWendoThreeDStyle Style() const { return FStyle; }
    void SetStyle(TWendoThreeDStyle Value);
    TWendoThreeDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TWendoThreeDOrientation Value);
    int Tracing() const { return FTracing; }
    void SetTracing(int Value);

protected:
    template <class T> void Store(T& Field, T Value) {
        if (Field == Value) return;
        Field = Value;
        Change();
    }

private:
    TWendoDisabledStyle FDisabledStyle = dsAuto;
    Byte FLightDepth = 1;
    Byte FShadowDepth = 1;
    TColor FLightColor = clBtnHighlight;
    TColor FShadowColor = clBtnShadow;
    TWendoThreeDStyle FStyle = tdNone;
    TWendoThreeDOrientation FOrientation = toTopLeft;
    int FTracing = 0;
};

class TWendoFxCaption : public TWendo3DCaption {
public:
    explicit TWendoFxCaption(TPersistent* AOwner);
    void Assign(TPersistent* Source) override;
    String GetSetStr() const override;
    Word Angle() const { return FAngle; }
    void SetAngle(TWendoAngle Value);   // 360 is kept as 0
    Word PosX() const { return FPosX; }
    void SetPosX(Word Value) { Store(FPosX, Value); }
    Word PosY() const { return FPosY; }
    void SetPosY(Word Value) { Store(FPosY, Value); }
    // Sets both inside an update bracket, without notification.
    void SetPosXY(Word X, Word Y);

private:
    TWendoAngle FAngle = 0;
    Word FPosX = 0;
    Word FPosY = 0;
};

class TWendoGradient : public TWendoObject {
public:
    explicit TWendoGradient(TPersistent* AOwner);
    ~TWendoGradient() override;
    void Assign(TPersistent* Source) override;
    void Change() override;
    String GetSetStr() const override;

    Word ColorCount() const { return FColorCount; }
    void SetColorCount(TWendoColorCount Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor EndColor() const { return FEndColor; }
    void SetEndColor(TColor Value);
    bool PaletteRealize() const { return FPaletteRealize; }
    void SetPaletteRealize(bool Value);
    TWendoGradientStyle Style() const { return FStyle; }
    void SetStyle(TWendoGradientStyle Value);
    bool TwoColors() const { return FTwoColors; }
    void SetTwoColors(bool Value);
    // The colour stops of the multi-colour mode (clNone stands for a hard step through white).
    const std::vector<TColor>& Colors() const { return FColors; }
    void SetColors(const std::vector<TColor>& Value);
    // The computed band colours (0x00BBGGRR).
    const std::vector<TColor>& ColorList() const { return FColorList; }
    HPALETTE Palette() const { return FPalette; }

    void InitPalette();
    void PaintGradient(TCanvas* aCanvas, const TRect& aRect);
    void SetRealPalette(TCanvas* aCanvas);

protected:
    // "ColorList": the stops as a list of integers, stored while there are any.
    void DefineProperties(TFiler* Filer) override;

private:
    template <class T> void Store(T& Field, T Value) {
        if (Field == Value) return;
        Field = Value;
        Change();
    }
    void DeletePalette();
    TWendoColorCount FColorCount = 16;
    TColor FColor = clBlue;
    std::vector<TColor> FColorList;
    TColor FEndColor = clBlack;
    bool FPaletteRealize = false;
    HPALETTE FPalette = nullptr;
    TWendoGradientStyle FStyle = gstVertical;
    std::vector<TColor> FColors;
    bool FTwoColors = true;
};

// The colour ramp from A to B with N entries: a new list (NewList) gets N entries from A to B
// inclusive; an appended segment N - 1 entries ending with B. clNone counts as white.
void WendoColorRamp(TColor A, TColor B, Word N, bool NewList, std::vector<TColor>& List);
HPALETTE WendoCreateGradientPalette(const std::vector<TColor>& List);
// a * b / c rounded to the nearest integer, halves away from zero; -1 for c = 0.
int WendoMulDiv(int A, int B, int C);
// The display names of the enumerations, without their prefixes.
String WendoThreeDStyleName(TWendoThreeDStyle S);
String WendoGradientStyleName(TWendoGradientStyle S);
