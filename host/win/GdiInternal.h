#pragma once
// GDI's inside: the object table, device contexts, regions and the pixel access every drawing
// call goes through. Private to host/win's Gdi*.cpp files.
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include "host/win/GdiSurfaceDC.h"
#include "host/win/WinGdi.h"

namespace Gdi {

// ---- colours -----------------------------------------------------------------------------------
// Inside GDI colours are 0x00RRGGBB (the surface's order); COLORREF is 0x00BBGGRR.
inline uint32_t ToRgb(COLORREF C) { return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF); }
inline COLORREF ToColorRef(uint32_t Rgb) { return ((Rgb & 0xFF) << 16) | (Rgb & 0xFF00) | ((Rgb >> 16) & 0xFF); }
// The system colours GDI's own drawing needs (edges, frame controls, COLOR_x + 1 brushes).
COLORREF SysColor(int Index);
enum : int {
    kColorScrollbar = 0, kColorBackground = 1, kColorActiveCaption = 2, kColorInactiveCaption = 3,
    kColorMenu = 4, kColorWindow = 5, kColorWindowFrame = 6, kColorMenuText = 7, kColorWindowText = 8,
    kColorCaptionText = 9, kColorActiveBorder = 10, kColorInactiveBorder = 11, kColorAppWorkspace = 12,
    kColorHighlight = 13, kColorHighlightText = 14, kColorBtnFace = 15, kColorBtnShadow = 16,
    kColorGrayText = 17, kColorBtnText = 18, kColorInactiveCaptionText = 19, kColorBtnHighlight = 20,
    kColor3DDkShadow = 21, kColor3DLight = 22, kColorInfoText = 23, kColorInfoBk = 24
};

// ---- regions -----------------------------------------------------------------------------------
// A set of pixels as non-overlapping rectangles in bands: sorted by Top, then Left; rectangles of
// one band share Top and Bottom; touching bands with equal spans are merged.
class TRegion {
public:
    TRegion() = default;
    explicit TRegion(const TRect& R);
    // Rows of spans: each span is [X0, X1) on row Y. Spans may overlap and come in any order.
    struct TSpan { int Y, X0, X1; };
    static TRegion FromSpans(std::vector<TSpan> Spans);
    static TRegion FromRects(const std::vector<TRect>& Rects);   // any rectangles, overlaps allowed
    static TRegion Combine(const TRegion& A, const TRegion& B, int Mode);

    const std::vector<TRect>& Rects() const { return FRects; }
    bool Empty() const { return FRects.empty(); }
    TRect Box() const;
    bool Contains(int X, int Y) const;
    bool Intersects(const TRect& R) const;
    void Offset(int DX, int DY);
    int Complexity() const { return FRects.empty() ? NULLREGION : FRects.size() == 1 ? SIMPLEREGION : COMPLEXREGION; }
    bool operator==(const TRegion& O) const { return FRects == O.FRects; }
    TRegion Intersect(const TRect& R) const;
    // Calls F(X0, X1) for each part of row Y inside the region.
    template <typename F> void ForRow(int Y, F&& Fn) const {
        for (const TRect& R : FRects) {
            if (R.Top > Y) break;
            if (R.Bottom > Y) Fn(R.Left, R.Right);
        }
    }

private:
    std::vector<TRect> FRects;
    friend struct TRegionBuilder;
};

// ---- pixels ------------------------------------------------------------------------------------
// A view of the pixels a DC draws on: a window surface or a bitmap of any depth. "Raw" values are
// what the memory holds (palette index, 16-bit word, 0x00RRGGBB for 24/32 bits); raster
// operations work on raw values, as on Windows.
struct TRaster {
    uint8_t* Top = nullptr;      // first (topmost) row
    ptrdiff_t Stride = 0;        // bytes from one row to the one below (negative for bottom-up DIBs)
    int Width = 0;
    int Height = 0;
    int BitCount = 32;
    const RGBQUAD* Colors = nullptr;
    int NumColors = 0;
    uint32_t Masks[3] = {0, 0, 0};   // 16 and 32 bits: red, green, blue
    bool OpaqueAlpha = false;        // window surfaces: every written pixel gets alpha 0xFF

    bool Valid() const { return Top && Width > 0 && Height > 0; }
    uint8_t* Row(int Y) const { return Top + Y * Stride; }
    uint32_t RawMask() const { return BitCount >= 24 ? 0xFFFFFFu : BitCount == 16 ? 0xFFFFu : (1u << BitCount) - 1; }
    uint32_t GetRaw(int X, int Y) const;
    void PutRaw(int X, int Y, uint32_t Raw) const;
    void FillRaw(int X0, int X1, int Y, uint32_t Raw) const;   // row Y, [X0, X1), no checks
    uint32_t RawToRgb(uint32_t Raw) const;
    uint32_t RgbToRaw(uint32_t Rgb) const;
    uint32_t GetRgb(int X, int Y) const { return RawToRgb(GetRaw(X, Y)); }
    // 32-bit pixels with their alpha byte, for alpha blending (other depths answer alpha 0xFF).
    uint32_t GetArgb(int X, int Y) const;
    void PutArgb(int X, int Y, uint32_t Argb) const;
};

// Binary raster operation (R2_x) on raw values.
inline uint32_t Rop2(int Code, uint32_t Pen, uint32_t Dst) {
    const int T = (Code - 1) & 15;
    uint32_t R = 0;
    if (T & 1) R |= ~Pen & ~Dst;
    if (T & 2) R |= ~Pen & Dst;
    if (T & 4) R |= Pen & ~Dst;
    if (T & 8) R |= Pen & Dst;
    return R;
}
// Ternary raster operation (the high byte's truth table of a BitBlt code) on raw values.
inline uint32_t Rop3(uint8_t Table, uint32_t Pat, uint32_t Src, uint32_t Dst) {
    uint32_t R = 0;
    for (int I = 0; I < 8; ++I) {
        if (!(Table & (1 << I))) continue;
        R |= ((I & 4) ? Pat : ~Pat) & ((I & 2) ? Src : ~Src) & ((I & 1) ? Dst : ~Dst);
    }
    return R;
}
inline bool RopUsesSource(uint8_t T) { return ((T >> 2) & 0x33) != (T & 0x33); }
inline bool RopUsesPattern(uint8_t T) { return ((T >> 4) & 0x0F) != (T & 0x0F); }
inline bool RopUsesDest(uint8_t T) { return ((T >> 1) & 0x55) != (T & 0x55); }

// ---- objects -----------------------------------------------------------------------------------
enum class TKind : uint8_t { Pen, ExtPen, Brush, Font, Bitmap, Region, Palette };

struct TObject {
    explicit TObject(TKind K) : Kind(K) {}
    virtual ~TObject() = default;
    TKind Kind;
    bool Permanent = false;
};

struct TBitmapObj;

struct TPenObj : TObject {
    TPenObj() : TObject(TKind::Pen) {}
    int Style = PS_SOLID;           // PS_ style bits (type, end cap, join, style)
    int Width = 1;                  // logical units; 0 and cosmetic pens draw one pixel
    COLORREF Color = 0;
    bool Extended = false;
    bool DCPen = false;             // the DC_PEN stock pen: its colour is the DC's pen colour
    std::vector<DWORD> UserStyle;   // PS_USERSTYLE dashes and gaps
    LOGBRUSH Brush;                 // ExtCreatePen's brush (solid colour used)
    int PenStyle() const { return Style & PS_STYLE_MASK; }
    bool Geometric() const { return (Style & PS_TYPE_MASK) == PS_GEOMETRIC; }
};

struct TBrushObj : TObject {
    TBrushObj() : TObject(TKind::Brush) {}
    UINT Style = BS_SOLID;
    COLORREF Color = 0;
    int Hatch = 0;
    bool DCBrush = false;                  // the DC_BRUSH stock brush
    std::shared_ptr<TBitmapObj> Pattern;   // BS_PATTERN / BS_DIBPATTERN: a private copy
    HBITMAP PatternHandle = nullptr;       // what GetObject reports
};

struct TFontEngine;   // the measuring and drawing side of a font (GdiFontEngine.cpp)
struct TFontObj : TObject {
    TFontObj() : TObject(TKind::Font) {}
    LOGFONT Log;
    // Engines by the pixel height the font is drawn at (mapping modes scale fonts).
    mutable std::vector<std::pair<int, std::shared_ptr<TFontEngine>>> Engines;
};

struct TBitmapObj : TObject {
    TBitmapObj() : TObject(TKind::Bitmap) {}
    int Width = 0;
    int Height = 0;
    int BitCount = 1;
    int Stride = 0;              // bytes per row in memory (4-byte aligned)
    bool TopDown = true;         // memory order of the rows
    bool DIBSection = false;
    DWORD Compression = BI_RGB;
    uint32_t Masks[3] = {0, 0, 0};
    std::vector<RGBQUAD> Colors;
    std::vector<uint8_t> Bits;   // the pixels; never reallocated after creation
    SIZE Dimension;
    HDC SelectedInto = nullptr;
    TRaster Raster();
    // A new bitmap of the given format; Colors defaults to the standard table for the depth.
    static std::shared_ptr<TBitmapObj> Make(int W, int H, int BitCount, bool TopDown,
                                             const std::vector<RGBQUAD>* Colors = nullptr,
                                             const uint32_t* Masks = nullptr);
    std::shared_ptr<TBitmapObj> Clone() const;
};

struct TRegionObj : TObject {
    TRegionObj() : TObject(TKind::Region) {}
    TRegion Rgn;
};

struct TPaletteObj : TObject {
    TPaletteObj() : TObject(TKind::Palette) {}
    std::vector<PALETTEENTRY> Entries;
};

HGDIOBJ Register(std::shared_ptr<TObject> Object);
std::shared_ptr<TObject> Lookup(HGDIOBJ Handle);
template <typename T> std::shared_ptr<T> LookupAs(HGDIOBJ Handle, TKind Kind) {
    auto O = Lookup(Handle);
    if (!O || O->Kind != Kind) return nullptr;
    return std::static_pointer_cast<T>(O);
}
inline std::shared_ptr<TPenObj> LookupPen(HGDIOBJ H) {
    auto O = Lookup(H);
    if (!O || (O->Kind != TKind::Pen && O->Kind != TKind::ExtPen)) return nullptr;
    return std::static_pointer_cast<TPenObj>(O);
}
inline std::shared_ptr<TBrushObj> LookupBrush(HGDIOBJ H) { return LookupAs<TBrushObj>(H, TKind::Brush); }
inline std::shared_ptr<TFontObj> LookupFont(HGDIOBJ H) { return LookupAs<TFontObj>(H, TKind::Font); }
inline std::shared_ptr<TBitmapObj> LookupBitmap(HGDIOBJ H) { return LookupAs<TBitmapObj>(H, TKind::Bitmap); }
inline std::shared_ptr<TRegionObj> LookupRegion(HGDIOBJ H) { return LookupAs<TRegionObj>(H, TKind::Region); }
// The default palettes: 2 (black, white), 16 (the VGA colours) and 256 (a halftone palette).
const std::vector<RGBQUAD>& DefaultColors(int BitCount);
HBITMAP DefaultBitmap();   // the 1x1 monochrome bitmap of a fresh memory DC

// ---- device contexts ---------------------------------------------------------------------------
// Logical to device: a 2x3 affine matrix (world transform, then window/viewport mapping).
struct TMatrix {
    double M11 = 1, M12 = 0, M21 = 0, M22 = 1, Dx = 0, Dy = 0;
    double X(double Px, double Py) const { return M11 * Px + M21 * Py + Dx; }
    double Y(double Px, double Py) const { return M12 * Px + M22 * Py + Dy; }
    bool AxisAligned() const { return M12 == 0 && M21 == 0; }
    TMatrix Then(const TMatrix& B) const;   // this, then B
    bool Invert(TMatrix& Out) const;
};

struct TDCState {
    HPEN PenHandle = nullptr;
    std::shared_ptr<TPenObj> Pen;
    HBRUSH BrushHandle = nullptr;
    std::shared_ptr<TBrushObj> Brush;
    HFONT FontHandle = nullptr;
    std::shared_ptr<TFontObj> Font;
    HPALETTE PaletteHandle = nullptr;
    HBITMAP BitmapHandle = nullptr;
    std::shared_ptr<TBitmapObj> Bitmap;   // memory DCs
    COLORREF TextColor = 0;
    COLORREF BkColor = 0xFFFFFF;
    int BkMode = OPAQUE;
    int Rop2 = R2_COPYPEN;
    UINT TextAlign = TA_LEFT | TA_TOP;
    int StretchMode = BLACKONWHITE;
    int PolyFillMode = ALTERNATE;
    int ArcDirection = AD_COUNTERCLOCKWISE;
    int GraphicsMode = GM_COMPATIBLE;
    TPoint BrushOrg;
    int MapMode = MM_TEXT;
    TPoint WindowOrg, ViewportOrg;
    TSize WindowExt{1, 1}, ViewportExt{1, 1};
    XFORM World;
    TPoint CurPos;
    std::optional<TRegion> Clip;     // device units
    int TextExtra = 0;
    COLORREF DCBrushColor = 0xFFFFFF;
    COLORREF DCPenColor = 0;
};

enum class TDCKind : uint8_t { Surface, Memory, Display };

struct TDC {
    TDCKind Kind = TDCKind::Memory;
    TSurface* Surface = nullptr;
    TPoint Origin;                   // device (0,0) on the raster
    TRegion Visible;                 // surface DCs: raster coordinates
    HWND Window = nullptr;
    TDCState S;
    std::vector<TDCState> Saved;
    // The last clip worked out and what it was worked out from: drawing calls ask for it many
    // times while none of its inputs changes.
    struct TClipCache {
        bool Valid = false;
        TDCKind Kind = TDCKind::Memory;
        int Width = 0, Height = 0;
        TPoint Origin;
        TRegion Visible;
        std::optional<TRegion> Clip;
        TRegion Result;
    };
    mutable TClipCache ClipCache[2];   // the two latest (text drawing switches between two clips)
    mutable int LatestClip = 0;        // which of the two was used last; the other is replaced next

    // The pixels drawn on (invalid for display DCs and empty bitmaps).
    TRaster Raster() const;
    // Where drawing may reach, in raster coordinates.
    // The reference stays good until the next call on this DC.
    const TRegion& RasterClip() const;
    TMatrix Transform() const;   // logical to raster
    TPoint ToRaster(int X, int Y) const;
    TPoint ToRaster(double X, double Y) const;
    // Logical lengths to device pixels (pens, font heights), by the transform's scale.
    double ScaleX() const;
    double ScaleY() const;
    bool Identity() const;   // logical == device (before the origin)
    COLORREF PenColor() const;
    COLORREF BrushColor() const;
};

TDC* LookupDC(HDC DC);
HDC RegisterDC(std::unique_ptr<TDC> DC);
// Bitmap formats a DC makes compatible bitmaps in.
int CompatibleBitCount(const TDC* DC);

// ---- filling -----------------------------------------------------------------------------------
// What a fill paints with: a solid raw value or a brush pattern (with transparent pixels for
// hatches in TRANSPARENT mode).
struct TFill {
    bool None = true;
    bool Solid = true;
    uint32_t Raw = 0;
    int W = 0, H = 0, OrgX = 0, OrgY = 0;   // pattern size; pattern origin on the raster
    std::vector<uint32_t> Pattern;         // raw values
    std::vector<uint8_t> Opaque;           // 0: leave the pixel alone
    bool At(int X, int Y, uint32_t& Out) const {
        if (Solid) { Out = Raw; return true; }
        int PX = (X - OrgX) % W, PY = (Y - OrgY) % H;
        if (PX < 0) PX += W;
        if (PY < 0) PY += H;
        const size_t I = size_t(PY) * W + PX;
        if (!Opaque[I]) return false;
        Out = Pattern[I];
        return true;
    }
};
TFill SolidFill(const TRaster& R, COLORREF Color);
// The DC's selected brush (or Brush) prepared for the DC's raster; None for a null brush.
TFill BrushFill(const TDC& DC, const TRaster& R, const TBrushObj* Brush);
// Paints the spans (raster coordinates) with Fill through the binary raster operation, inside Clip.
// Overlapping spans are painted once.
void FillRegion(const TRaster& R, const TRegion& Clip, const TRegion& Area, const TFill& Fill, int Mix);
void FillRect(const TRaster& R, const TRegion& Clip, const TRect& Area, const TFill& Fill, int Mix);
// The brush handle as FillRect understands it (COLOR_x + 1 values included).
std::shared_ptr<TBrushObj> ResolveBrush(HBRUSH Brush);

// ---- shapes (raster coordinates) ---------------------------------------------------------------
using TSpans = std::vector<TRegion::TSpan>;
// Limit: only rows and columns inside it are produced (the rest could never be seen); without one
// a generous fixed box keeps absurd coordinates from taking forever.
void AddPolygonSpans(TSpans& Out, const std::vector<std::vector<std::pair<double, double>>>& Polys, int FillMode,
                     const TRect* Limit = nullptr);
void AddEllipseSpans(TSpans& Out, double L, double T, double R, double B, const TRect* Limit = nullptr);
void AddRoundRectSpans(TSpans& Out, int L, int T, int R, int B, int EW, int EH, const TRect* Limit = nullptr);
// The part of the raster drawing can reach, with Margin pixels around it.
TRect DrawLimit(const TDC& DC, int Margin);
// Cuts the segment to the box; false when nothing of it is inside.
bool ClipSegment(double& X0, double& Y0, double& X1, double& Y1, const TRect& Box);
// One-pixel line from A to B, the end point left out (or kept with IncludeEnd).
void AddLinePixels(std::vector<TPoint>& Out, TPoint A, TPoint B, bool IncludeEnd = false);
// The region without its inner part: what a one-pixel outline of a filled shape covers.
TRegion Outline(const TRegion& Shape);

}  // namespace Gdi

namespace Gdi {

// ---- pens (GdiLines.cpp) -----------------------------------------------------------------------
struct TPenInfo {
    bool Null = true;
    int Width = 1;            // pixels
    int Style = PS_SOLID;     // PS_SOLID ... PS_ALTERNATE, PS_USERSTYLE
    bool InsideFrame = false;
    int EndCap = PS_ENDCAP_ROUND;
    bool Wide() const { return Width > 1; }
};
TPenInfo PenInfo(const TDC& DC);
// Strokes a path (raster coordinates) with the DC's pen: styles, width, the mix mode and the clip.
void StrokePath(TDC& DC, const std::vector<TPoint>& Points, bool Closed);
// Paints Area with the pen's colour through the mix mode (outlines of filled figures).
void PaintWithPen(TDC& DC, const TRegion& Area);
// Paints Area with the DC's brush through the mix mode.
void PaintWithBrush(TDC& DC, const TRegion& Area);
// A logical rectangle on the raster, normalised.
TRect RasterRect(const TDC& DC, int L, int T, int R, int B);

}  // namespace Gdi

namespace Gdi {

// ---- DIBs and block transfers (GdiBitmaps.cpp, GdiBlt.cpp) ---------------------------------------
// A packed DIB described by a BITMAPINFO (or BITMAPCOREHEADER) and its bits.
struct TDibFormat {
    int Width = 0;
    int Height = 0;             // rows, always positive
    bool TopDown = false;
    int BitCount = 0;
    DWORD Compression = BI_RGB;
    std::vector<RGBQUAD> Colors;
    uint32_t Masks[3] = {0, 0, 0};
    int Stride = 0;
};
// Reads the header, colour table and masks; false for formats GDI does not draw (RLE, JPEG, PNG).
bool ParseDibInfo(const BITMAPINFO* Info, UINT Usage, const TDC* DC, TDibFormat& Out);
// A raster over DIB bits in that format (the bits are only read through it unless the caller writes).
TRaster DibRaster(const TDibFormat& F, const void* Bits);

// A block-transfer source: pixels and the colours that turn them into the destination's format.
struct TBltSource {
    TRaster R;
    COLORREF BkColor = 0xFFFFFF;   // colour-to-monochrome: pixels of this colour become 1 (white)
};
// Copies SrcRect of the source (top-down pixel coordinates) onto DestRect (raster coordinates of
// Dest), stretching and mirroring (negative widths/heights) as needed, through the ternary raster
// operation Rop with Dest's brush. Clipped by Dest's clip region.
void StretchRaster(TDC& Dest, TRect DestRect, const TBltSource& Src, TRect SrcRect, DWORD Rop);
// Turns a source pixel into a destination raw value, by the monochrome rules.
uint32_t ConvertPixel(const TRaster& From, uint32_t FromRaw, COLORREF FromBk, const TRaster& To, const TDC& ToDC);

}  // namespace Gdi

namespace Gdi {

// ---- fonts (GdiFontEngine.cpp) ------------------------------------------------------------------
// Metrics of a font at one pixel size, in pixels.
struct TFontMetrics {
    int Height = 0, Ascent = 0, Descent = 0, InternalLeading = 0, ExternalLeading = 0;
    int AveCharWidth = 0, MaxCharWidth = 0, Weight = FW_NORMAL;
    bool Italic = false, Underline = false, StrikeOut = false, FixedPitch = false;
    int UnderlinePos = 0, StrikeOutPos = 0, LineThickness = 1;   // from the baseline, down positive
    String Face;                                                // the face actually used
    uint8_t Family = FF_SWISS;
};
// One UTF-16 unit of a text, shaped: the glyph (of font Font, -1 for nothing) and its advance in
// whole pixels; Exact is the face's own advance, and a text's characters stand where their exact
// advances summed from its start, rounded, put them.
struct TShapedChar {
    int16_t Font = -1;
    uint32_t Glyph = 0;
    int Advance = 0;
    float Exact = 0;
};
// Coverage of drawn glyphs: Alpha (0..255) for a Width x Height box whose top-left is at
// (Left, Top) from the text's origin on the baseline.
struct TGlyphMask {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::vector<uint8_t> Alpha;
};
struct TFontEngine;
// The engine for a font drawn at a pixel height (negative: character height, as lfHeight).
std::shared_ptr<TFontEngine> FontEngine(const TFontObj& Font, int PixelHeight);
// The DC's font at the DC's scale.
std::shared_ptr<TFontEngine> FontEngine(const TDC& DC);
const TFontMetrics& EngineMetrics(const TFontEngine& E);
bool EngineAntialiased(const TFontEngine& E);
// The em size in pixels the engine draws at (printing hands it on with the text).
int EnginePixelSize(const TFontEngine& E);
void ShapeText(TFontEngine& E, const char16_t* Text, int Count, std::vector<TShapedChar>& Out);
// Renders shaped characters at the given pen offsets (X along the baseline, Y across it, pixels)
// turned by Angle degrees counter-clockwise, with underline and strike-out lines of Width pixels,
// and hands the coverage to Draw: one mask for a run that fits a tile (such masks are kept and
// shared when the run is drawn again), else a mask per tile of the run that meets Wanted (a box
// relative to the origin), tiles never overlapping. A mask holds only the box of its pixels with
// ink; none is handed on without ink. The pixels are the same whatever the tiles.
void RenderGlyphs(TFontEngine& E, const std::vector<TShapedChar>& Chars, const std::vector<int>& X,
                  const std::vector<int>& Y, double Angle, int Width, const TRect& Wanted,
                  const std::function<void(const TGlyphMask&)>& Draw);
// The side of the tiles (pixels, 512 unless set) rotated and long runs are drawn in; returns the
// side it replaces. Tests set small tiles to compare the pieces with the whole.
int SetGlyphTileSize(int Pixels);
// Installed face names, sorted.
std::vector<String> InstalledFaces();

}  // namespace Gdi

namespace Gdi {
// The shape without the pixels within Width pixels of its edge (what stays inside a frame).
TRegion Erode(const TRegion& Shape, int Width);
}  // namespace Gdi
