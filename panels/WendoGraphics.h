#pragma once
// The drawing routines of the panel library: bitmaps (plain, centred, stretched, tiled,
// transparent), blending, gradients, bevels, shadow frames, standard borders, caption placement
// and 3D text. Stateless; GUI thread.
#include <vector>
#include "host/vcl/Graphics.h"
#include "panels/WendoCaptions.h"

enum TWendoBevelStyle : uint8_t { bvNone, bvLowered, bvRaised, bvFrameLowered, bvFrameRaised, bvNormal, bvShadow, bvSpace, bvFlat };
enum TWendoBorderStyle : uint8_t {
    lsNone, lsSingle, lsLowered, lsRaised, lsRaisedspb, lsLoweredspb, lsRaisedExt, lsLoweredExt, lsFrameInset,
    lsFrameOffset, lsWindowBorder, lsSingleRaised, lsSingleLowered, lsDoubleRaised, lsDoubleLowered
};
// Where a rectangle sits in another: rows top, centre, bottom; columns left, centre, right.
enum TWendoAlignment : uint8_t {
    waTopLeft, waTopCenter, waTopRight, waCenterLeft, waCenter, waCenterRight, waBottomLeft, waBottomCenter, waBottomRight
};

// Flags of the bitmap routines.
constexpr unsigned wdClip = 0x1, wdCenter = 0x8, wdStretch = 0x10, wdTile = 0x20, wdTransparentMask = 0x40,
                   wdBrushCopy = 0x80, wdOwnMask = 0x100, wdAspectHeight = 0x200, wdAspectWidth = 0x400,
                   wdRealizePalette = 0x1000;
// Flags of the gradient fill.
constexpr unsigned wgClip = 0x1, wgOffscreen = 0x4, wgRealizePalette = 0x1000;
// State of the text drawing.
constexpr unsigned wtDisabled = 1, wtEnabled = 2, wtDisabled3D = 4, wtClip = 8;

bool WendoIsTrueTypeFont(TCanvas* Canvas);
// Blends Src over Dest: each channel a * src + (255 - a) * dest over 255, a the constant alpha or
// the source pixel's top byte; so opacity 255 copies the source and 0 keeps the destination.
void WendoBlendDC(HDC DestDC, const TRect& DestRect, HDC SrcDC, bool UseConstant, Byte Alpha, const TRect& SrcRect);
void WendoDrawTransparentBitmap(TCanvas* Target, const TRect& R, TCanvas* Source, TRect& Drawn, TBitmap* Bitmap,
                                HPALETTE Palette, TColor Color, unsigned Flags, const TRect& SourceRect,
                                TBitmap* Mask = nullptr);
// The same, clipped to R moved by Offset (horizontal in the low 16 bits, vertical in the high 16)
// when Flags has wdClip.
void WendoDrawTransparentBitmapClipped(TCanvas* Target, const TRect& R, TCanvas* Source, TRect& Drawn,
                                       TBitmap* Bitmap, TColor Color, unsigned Flags, int32_t Offset,
                                       const TRect& SourceRect, TBitmap* Mask = nullptr);
void WendoDrawBitmap(TCanvas* Canvas, const TRect& R, TBitmap* Bitmap, TRect& Drawn, TColor Color, unsigned Flags);
void WendoDrawBitmapClipped(TCanvas* Canvas, const TRect& R, TBitmap* Bitmap, TRect& Drawn, TColor Color,
                            unsigned Flags, int32_t Offset);
void WendoMakeMask(TCanvas* Canvas, const TRect& Rect, TBitmap* Mask, TColor Color, TBitmap* Image);
void WendoFillBitmap(TBitmap* Bitmap, const TRect& Rect, TColor Color);
void WendoGradientFill(TCanvas* Canvas, const TRect& R, TWendoGradientStyle Style, int32_t Offset, unsigned Flags,
                       HPALETTE Palette, const std::vector<TColor>& Colors);
bool WendoDrawFrame(TCanvas* Canvas, TRect& R, TWendoBevelStyle Style, int Width, TColor Shadow, TColor Light);
void WendoDrawShadowFrame(TCanvas* Canvas, TRect& R, TColor Face, bool Transparent, int FrameWidth, int ShadowWidth,
                          TColor Corner, TColor Shadow);
void WendoDrawStandardBorder(HDC DC, TRect& R, TWendoBorderStyle Style, UINT ExtraFlags = 0);
int WendoStandardBorderWidth(TWendoBorderStyle Style);
void WendoAlignRect(TWendoAlignment Alignment, const TRect& Inner, const TRect& Outer, TRect& Out);
void WendoCaptionAlignedRect(TWendoAlignment Alignment, const String& Text, TWendo3DCaption* Caption, TRect& Out,
                             UINT Flags, bool Accel, bool MultiLine, TFont* Font, const TRect& R);
void WendoCalcTextRect(TCanvas* Canvas, const String& Text, TWendo3DCaption* Caption, UINT Flags, int Margin,
                       bool Accel, bool MultiLine, TFont* Font, TRect& R);
void WendoDrawTextExt(TCanvas* Canvas, const String& Text, TWendo3DCaption* Caption, const TRect* ClipRect,
                      unsigned State, UINT Flags, const TRect& R);
