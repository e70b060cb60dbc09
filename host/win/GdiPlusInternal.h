#pragma once
// The GDI+ objects behind the flat API's handles: plain descriptions that the drawing code turns
// into the platform painter's objects when it draws. Internal to GdiPlus*.cpp.
#include <memory>
#include <vector>
#include "host/rtl/System.h"
#include "host/win/GdiPlus.h"

namespace Gdiplus {

struct GpMatrix {
    REAL M[6] = {1, 0, 0, 1, 0, 0};   // m11 m12 m21 m22 dx dy
};

struct GpImage {
    virtual ~GpImage() = default;
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;   // 0xAARRGGBB, straight alpha, rows top-down
    GUID Raw = ImageFormatMemoryBMP;
    PixelFormat Format = PixelFormat32bppARGB;
};
struct GpBitmap : GpImage {};

struct GpBrush {
    virtual ~GpBrush() = default;
    BrushType Type = BrushTypeSolidColor;
    ARGB Color = 0xFF000000;                 // solid
    HatchStyle Hatch = HatchStyleHorizontal;  // hatch
    ARGB Fore = 0, Back = 0;
    std::shared_ptr<GpImage> Texture;         // texture
    WrapMode Wrap = WrapModeTile;
    GpMatrix Transform;
    GpPointF P1, P2;                          // linear gradient
    ARGB C1 = 0, C2 = 0;
    std::vector<ARGB> BlendColors;            // preset blends of both gradients
    std::vector<REAL> BlendPositions;
    bool Gamma = false;
    std::vector<GpPointF> PathPoints;         // path gradient
    ARGB CenterColor = 0xFFFFFFFF;
    GpPointF CenterPoint;
    std::vector<ARGB> Surround;
};
struct GpSolidFill : GpBrush {};
struct GpHatch : GpBrush {};
struct GpTexture : GpBrush {};
struct GpLineGradient : GpBrush {};
struct GpPathGradient : GpBrush {};

struct GpPen {
    ARGB Color = 0xFF000000;
    REAL Width = 1;
    DashStyle Dash = DashStyleSolid;
    LineCap EndCap = LineCapFlat;
    std::unique_ptr<GpBrush> Brush;   // a pen made from a brush
};

// Figures of points with the flat API's point types: 0 start, 1 line, 3 Bezier, 0x80 closes.
struct GpPath {
    FillMode Mode = FillModeAlternate;
    std::vector<GpPointF> Points;
    std::vector<BYTE> Types;
    bool StartNew = true;
};

// A region: everything (Infinite), or the area of Shape (winding rule).
struct GpRegion {
    bool Infinite = false;
    GpPath Shape;
};

struct GpFontFamily {
    String Name;
};
struct GpFont {
    String Family;
    REAL Size = 10;
    INT Style = 0;
    Unit U = UnitPoint;
};
struct GpFontCollection {};

struct GpStringFormat {
    INT Flags = 0;
    StringAlignment Align = StringAlignmentNear;
    StringAlignment LineAlign = StringAlignmentNear;
    StringTrimming Trimming = StringTrimmingCharacter;
    INT Hotkey = HotkeyPrefixNone;
};

// The colour adjustments of one kind of object (bitmaps, brushes, pens, text, or the default for
// all of them), applied to a colour in this order: remap table, colour key, colour matrix (grey
// pixels by the grey matrix, or left alone, as the flags say), gamma.
struct GpColorAdjustment {
    bool InUse = false;   // something was set for this kind; a kind without falls back to the default
    bool NoOp = false;
    std::vector<ColorMap> Remap;
    bool ColorKey = false;
    ARGB KeyLow = 0, KeyHigh = 0;
    bool HasMatrix = false;
    ColorMatrix Matrix{};
    ColorMatrix GrayMatrix{};
    ColorMatrixFlags MatrixFlags = ColorMatrixFlagsDefault;
    bool HasGamma = false;
    REAL GammaValue = 1;
    std::u16string OutputProfile;   // accepted and kept: output channels are not separated here

    bool Changes() const { return !NoOp && (!Remap.empty() || ColorKey || HasMatrix || HasGamma); }
    ARGB Apply(ARGB Color) const;
    void Apply(std::vector<uint32_t>& Pixels) const;
};

struct GpImageAttributes {
    GpColorAdjustment Types[ColorAdjustTypeCount];
    WrapMode Wrap = WrapModeTile;
    ARGB WrapColor = 0xFF000000;
    // The adjustments that apply to Type: its own when any were set, else the default ones.
    const GpColorAdjustment& For(ColorAdjustType Type) const;
};

struct GpGraphics {
    HDC DC = nullptr;
    GpImage* Image = nullptr;
    GpMatrix World;
    SmoothingMode Smoothing = SmoothingModeDefault;
    TextRenderingHint Hint = TextRenderingHintSystemDefault;
    CompositingQuality Quality = CompositingQualityDefault;
    GpRegion Clip{true, {}};
};

// The flat API refuses calls while GDI+ is not running.
inline Status Running() { return GdiplusRunning() ? Ok : GdiplusNotInitialized; }

// Premultiplies / un-premultiplies one 0xAARRGGBB pixel.
uint32_t Premultiply(uint32_t P);
uint32_t Unpremultiply(uint32_t P);

}  // namespace Gdiplus
