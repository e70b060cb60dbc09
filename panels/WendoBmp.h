#pragma once
// Pixel routines on true-colour bitmaps (24 or 32 bits per pixel): grey, mirrors, invert,
// brightness and the blend of two bitmaps. Source and target may be the same bitmap. Every
// rectangle (and its place in the target) is clamped to the bitmaps, so nothing outside them is
// ever read or written.
#include "host/vcl/Graphics.h"

RTL_DECLARE_EXCEPTION(EWendoWrongPixelFormat, Exception);

// True for 24 and 32 bits per pixel; EWendoWrongPixelFormat "Wrong PixelFormat in <Name> bitmap!".
bool WendoBmpCheckPixelFormat(TBitmap* Bitmap, const String& Name);
bool WendoBmpBytesPerPixel(TBitmap* Bitmap, int& N);
void WendoBmpGrayScale(TBitmap* Source, const TRect& R, TBitmap* Target, const TPoint& P);
void WendoBmpFlipVertical(TBitmap* Source, const TRect& R, TBitmap* Target, const TPoint& P);
void WendoBmpFlipHorizontal(TBitmap* Source, const TRect& R, TBitmap* Target, const TPoint& P);
void WendoBmpInvert(TBitmap* Source, const TRect& R, TBitmap* Target, const TPoint& P);
void WendoBmpBrightness(TBitmap* Source, const TRect& R, TBitmap* Target, const TPoint& P, int16_t Value);
// Target byte := s2 + round((s1 - s2) * Alpha), low 8 bits; Alpha is the weight of Source1.
void WendoBmpAlphaBlend(TBitmap* Source1, TBitmap* Source2, const TRect& R, const TPoint& P2, TBitmap* Target,
                        float Alpha, const TPoint& PT);
