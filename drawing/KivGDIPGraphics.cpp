// The GDI+ object layer: images, bitmaps, image attributes and the graphics object with its
// text helpers over host fonts.
#include <cmath>
#include "drawing/KivGDIP.h"
#include "host/rtl/Strings.h"

using namespace Gdiplus;

namespace {
int RoundHalfEven(double V) { return static_cast<int>(std::nearbyint(V)); }
}  // namespace

// ---- images -------------------------------------------------------------------------------------
TGPImage::TGPImage(const String& filename, bool icm) {
    lastResult = icm ? GdipLoadImageFromFileICM(filename.c_str(), &nativeImage) : GdipLoadImageFromFile(filename.c_str(), &nativeImage);
}
TGPImage::TGPImage(IStream* stream, bool icm) {
    lastResult = icm ? GdipLoadImageFromStreamICM(stream, &nativeImage) : GdipLoadImageFromStream(stream, &nativeImage);
}
TGPImage::~TGPImage() { GdipDisposeImage(nativeImage); }

TGPImageFormat TGPImage::GetFormat() {
    GUID G{};
    if (GdipGetImageRawFormat(nativeImage, &G) != Ok) return ifUndefined;
    const std::pair<const GUID*, TGPImageFormat> Formats[] = {
        {&ImageFormatMemoryBMP, ifMemoryBMP}, {&ImageFormatBMP, ifBMP},   {&ImageFormatEMF, ifEMF},
        {&ImageFormatWMF, ifWMF},             {&ImageFormatJPEG, ifJPEG}, {&ImageFormatPNG, ifPNG},
        {&ImageFormatGIF, ifGIF},             {&ImageFormatTIFF, ifTIFF}, {&ImageFormatEXIF, ifEXIF},
        {&ImageFormatIcon, ifIcon}};
    for (auto [Guid, Format] : Formats)
        if (*Guid == G) return Format;
    return ifUndefined;
}
unsigned TGPImage::GetWidth() {
    UINT W = 0;
    return SetStatus(GdipGetImageWidth(nativeImage, &W)) == Ok ? W : 0;
}
unsigned TGPImage::GetHeight() {
    UINT H = 0;
    return SetStatus(GdipGetImageHeight(nativeImage, &H)) == Ok ? H : 0;
}
PixelFormat TGPImage::GetPixelFormat() {
    PixelFormat F = 0;
    SetStatus(GdipGetImagePixelFormat(nativeImage, &F));
    return F;
}
TGPImage* TGPImage::GetThumbnailImage(unsigned w, unsigned h, GetThumbnailImageAbort callback, void* data) {
    GpImage* T = nullptr;
    const Status S = SetStatus(GdipGetImageThumbnail(nativeImage, w, h, &T, callback, data));
    return new TGPImage(T, S);
}
Status TGPImage::RotateFlip(RotateFlipType t) { return SetStatus(GdipImageRotateFlip(nativeImage, t)); }
Status TGPImage::Save(const String& filename, const CLSID& encoder, const EncoderParameters* params) {
    return SetStatus(GdipSaveImageToFile(nativeImage, filename.c_str(), &encoder, params));
}
Status TGPImage::Save(IStream* stream, const CLSID& encoder, const EncoderParameters* params) {
    return SetStatus(GdipSaveImageToStream(nativeImage, stream, &encoder, params));
}
Status TGPImage::SaveAdd(TGPImage* newImage, const EncoderParameters* params) {
    if (!newImage) return SetStatus(InvalidParameter);
    return SetStatus(GdipSaveAddImage(nativeImage, newImage->nativeImage, params));
}

TGPBitmap::TGPBitmap(IStream* stream, bool icm) {
    GpBitmap* B = nullptr;
    lastResult = icm ? GdipCreateBitmapFromStreamICM(stream, &B) : GdipCreateBitmapFromStream(stream, &B);
    nativeImage = reinterpret_cast<GpImage*>(B);
}
TGPBitmap::TGPBitmap(GpBitmap* nativeBitmap) { nativeImage = reinterpret_cast<GpImage*>(nativeBitmap); }
TGPBitmap::TGPBitmap(int width, int height, PixelFormat format) {
    GpBitmap* B = nullptr;
    lastResult = GdipCreateBitmapFromScan0(width, height, 0, format, nullptr, &B);
    nativeImage = reinterpret_cast<GpImage*>(B);
}
Status TGPBitmap::GetHBITMAP(ARGB background, HBITMAP& hbm) {
    return SetStatus(GdipCreateHBITMAPFromBitmap(reinterpret_cast<GpBitmap*>(nativeImage), &hbm, background));
}
Status TGPBitmap::GetPixel(int x, int y, ARGB& color) {
    return SetStatus(GdipBitmapGetPixel(reinterpret_cast<GpBitmap*>(nativeImage), x, y, &color));
}
Status TGPBitmap::SetPixel(int x, int y, ARGB color) {
    return SetStatus(GdipBitmapSetPixel(reinterpret_cast<GpBitmap*>(nativeImage), x, y, color));
}

// ---- image attributes -----------------------------------------------------------------------------
TGPImageAttributes::TGPImageAttributes() { lastResult = GdipCreateImageAttributes(&nativeImageAttr); }
TGPImageAttributes::~TGPImageAttributes() { GdipDisposeImageAttributes(nativeImageAttr); }
TGPImageAttributes* TGPImageAttributes::Clone() {
    GpImageAttributes* C = nullptr;
    const Status S = SetStatus(GdipCloneImageAttributes(nativeImageAttr, &C));
    return new TGPImageAttributes(C, S);
}
Status TGPImageAttributes::SetToIdentity(ColorAdjustType t) { return SetStatus(GdipSetImageAttributesToIdentity(nativeImageAttr, t)); }
Status TGPImageAttributes::Reset(ColorAdjustType t) { return SetStatus(GdipResetImageAttributes(nativeImageAttr, t)); }
Status TGPImageAttributes::SetColorMatrix(const ColorMatrix& m, ColorMatrixFlags mode, ColorAdjustType t) {
    return SetStatus(GdipSetImageAttributesColorMatrix(nativeImageAttr, t, TRUE, &m, nullptr, mode));
}
Status TGPImageAttributes::ClearColorMatrix(ColorAdjustType t) {
    return SetStatus(GdipSetImageAttributesColorMatrix(nativeImageAttr, t, FALSE, nullptr, nullptr, ColorMatrixFlagsDefault));
}
Status TGPImageAttributes::SetColorMatrices(const ColorMatrix& m, const ColorMatrix& gray, ColorMatrixFlags mode,
                                            ColorAdjustType t) {
    return SetStatus(GdipSetImageAttributesColorMatrix(nativeImageAttr, t, TRUE, &m, &gray, mode));
}
Status TGPImageAttributes::ClearColorMatrices(ColorAdjustType t) { return ClearColorMatrix(t); }
Status TGPImageAttributes::SetOutputChannelColorProfile(const String& file, ColorAdjustType t) {
    return SetStatus(GdipSetImageAttributesOutputChannelColorProfile(nativeImageAttr, t, TRUE,
                                                                     reinterpret_cast<const WCHAR*>(file.c_str())));
}
Status TGPImageAttributes::ClearOutputChannelColorProfile(ColorAdjustType t) {
    return SetStatus(GdipSetImageAttributesOutputChannelColorProfile(nativeImageAttr, t, FALSE, nullptr));
}
Status TGPImageAttributes::SetRemapTable(unsigned mapSize, const ColorMap* map, ColorAdjustType t) {
    return SetStatus(GdipSetImageAttributesRemapTable(nativeImageAttr, t, TRUE, mapSize, map));
}
Status TGPImageAttributes::ClearRemapTable(ColorAdjustType t) {
    return SetStatus(GdipSetImageAttributesRemapTable(nativeImageAttr, t, FALSE, 0, nullptr));
}
Status TGPImageAttributes::GetAdjustedPalette(ColorPalette* palette, ColorAdjustType t) {
    return SetStatus(GdipGetImageAttributesAdjustedPalette(nativeImageAttr, palette, t));
}
Status TGPImageAttributes::SetThreshold(float v, ColorAdjustType t) {
    return SetStatus(GdipSetImageAttributesThreshold(nativeImageAttr, t, TRUE, v));
}
Status TGPImageAttributes::SetGamma(float g, ColorAdjustType t) { return SetStatus(GdipSetImageAttributesGamma(nativeImageAttr, t, TRUE, g)); }
Status TGPImageAttributes::ClearGamma(ColorAdjustType t) { return SetStatus(GdipSetImageAttributesGamma(nativeImageAttr, t, FALSE, 0)); }
Status TGPImageAttributes::SetNoOp(ColorAdjustType t) { return SetStatus(GdipSetImageAttributesNoOp(nativeImageAttr, t, TRUE)); }
Status TGPImageAttributes::SetColorKey(ARGB low, ARGB high, ColorAdjustType t) {
    return SetStatus(GdipSetImageAttributesColorKeys(nativeImageAttr, t, TRUE, low, high));
}
Status TGPImageAttributes::ClearColorKey(ColorAdjustType t) {
    return SetStatus(GdipSetImageAttributesColorKeys(nativeImageAttr, t, FALSE, 0, 0));
}
Status TGPImageAttributes::SetWrapMode(WrapMode wrap, ARGB color, bool clamp) {
    return SetStatus(GdipSetImageAttributesWrapMode(nativeImageAttr, wrap, color, clamp));
}
Status TGPImageAttributes::GetLastStatus() {
    const Status S = lastResult;
    lastResult = Ok;
    return S;
}

// ---- graphics -----------------------------------------------------------------------------------
TGPGraphics::TGPGraphics(HDC hdc) { lastResult = GdipCreateFromHDC(hdc, &nativeGraphics); }
TGPGraphics::TGPGraphics(TGPImage* image) {
    if (image) lastResult = GdipGetImageGraphicsContext(image->nativeImage, &nativeGraphics);
}
TGPGraphics::~TGPGraphics() { GdipDeleteGraphics(nativeGraphics); }
void TGPGraphics::Flush(FlushIntention i) { GdipFlush(nativeGraphics, i); }
Status TGPGraphics::Clear(ARGB color) { return SetStatus(GdipGraphicsClear(nativeGraphics, color)); }
HDC TGPGraphics::GetHDC() {
    HDC DC = nullptr;
    SetStatus(GdipGetDC(nativeGraphics, &DC));
    return DC;
}
void TGPGraphics::ReleaseHDC(HDC hdc) { SetStatus(GdipReleaseDC(nativeGraphics, hdc)); }
Status TGPGraphics::SetTransform(TGPMatrix* m) { return SetStatus(GdipSetWorldTransform(nativeGraphics, m ? m->nativeMatrix : nullptr)); }
Status TGPGraphics::ResetTransform() { return SetStatus(GdipResetWorldTransform(nativeGraphics)); }
Status TGPGraphics::SetTextRenderingHint(TextRenderingHint h) { return SetStatus(GdipSetTextRenderingHint(nativeGraphics, h)); }
TextRenderingHint TGPGraphics::GetTextRenderingHint() {
    TextRenderingHint H = TextRenderingHintSystemDefault;
    SetStatus(GdipGetTextRenderingHint(nativeGraphics, &H));
    return H;
}
Status TGPGraphics::SetSmoothingMode(SmoothingMode m) { return SetStatus(GdipSetSmoothingMode(nativeGraphics, m)); }
SmoothingMode TGPGraphics::GetSmoothingMode() {
    SmoothingMode M = SmoothingModeInvalid;
    if (SetStatus(GdipGetSmoothingMode(nativeGraphics, &M)) != Ok) return SmoothingModeInvalid;
    return M;
}
Status TGPGraphics::SetCompositingQuality(CompositingQuality q) { return SetStatus(GdipSetCompositingQuality(nativeGraphics, q)); }
CompositingQuality TGPGraphics::GetCompositingQuality() {
    CompositingQuality Q = CompositingQualityInvalid;
    SetStatus(GdipGetCompositingQuality(nativeGraphics, &Q));
    return Q;
}

#define PEN(P) ((P) ? (P)->nativePen : nullptr)
#define BRUSH(B) ((B) ? (B)->nativeBrush : nullptr)
#define IMAGE(I) ((I) ? (I)->nativeImage : nullptr)
Status TGPGraphics::DrawPath(TGPPen* pen, TGPGraphicsPath* path) {
    return SetStatus(GdipDrawPath(nativeGraphics, PEN(pen), path ? path->nativePath : nullptr));
}
Status TGPGraphics::FillPath(TGPBrush* brush, TGPGraphicsPath* path) {
    return SetStatus(GdipFillPath(nativeGraphics, BRUSH(brush), path ? path->nativePath : nullptr));
}
Status TGPGraphics::FillRectangle(TGPBrush* b, const TGPRectF& r) { return FillRectangle(b, r.X, r.Y, r.Width, r.Height); }
Status TGPGraphics::FillRectangle(TGPBrush* b, float x, float y, float w, float h) {
    return SetStatus(GdipFillRectangle(nativeGraphics, BRUSH(b), x, y, w, h));
}
Status TGPGraphics::FillRectangle(TGPBrush* b, const TGPRect& r) { return FillRectangle(b, r.X, r.Y, r.Width, r.Height); }
Status TGPGraphics::FillRectangle(TGPBrush* b, int x, int y, int w, int h) {
    return SetStatus(GdipFillRectangleI(nativeGraphics, BRUSH(b), x, y, w, h));
}
Status TGPGraphics::FillEllipse(TGPBrush* b, const TGPRectF& r) { return FillEllipse(b, r.X, r.Y, r.Width, r.Height); }
Status TGPGraphics::FillEllipse(TGPBrush* b, float x, float y, float w, float h) {
    return SetStatus(GdipFillEllipse(nativeGraphics, BRUSH(b), x, y, w, h));
}
Status TGPGraphics::FillEllipse(TGPBrush* b, const TGPRect& r) { return FillEllipse(b, r.X, r.Y, r.Width, r.Height); }
Status TGPGraphics::FillEllipse(TGPBrush* b, int x, int y, int w, int h) {
    return SetStatus(GdipFillEllipseI(nativeGraphics, BRUSH(b), x, y, w, h));
}
Status TGPGraphics::DrawEllipse(TGPPen* p, const TGPRectF& r) { return DrawEllipse(p, r.X, r.Y, r.Width, r.Height); }
Status TGPGraphics::DrawEllipse(TGPPen* p, float x, float y, float w, float h) {
    return SetStatus(GdipDrawEllipse(nativeGraphics, PEN(p), x, y, w, h));
}
Status TGPGraphics::DrawEllipse(TGPPen* p, const TGPRect& r) { return DrawEllipse(p, r.X, r.Y, r.Width, r.Height); }
Status TGPGraphics::DrawEllipse(TGPPen* p, int x, int y, int w, int h) {
    return SetStatus(GdipDrawEllipseI(nativeGraphics, PEN(p), x, y, w, h));
}
Status TGPGraphics::DrawRectangle(TGPPen* p, const TGPRectF& r) { return DrawRectangle(p, r.X, r.Y, r.Width, r.Height); }
Status TGPGraphics::DrawRectangle(TGPPen* p, float x, float y, float w, float h) {
    return SetStatus(GdipDrawRectangle(nativeGraphics, PEN(p), x, y, w, h));
}
Status TGPGraphics::DrawLine(TGPPen* p, float x1, float y1, float x2, float y2) {
    return SetStatus(GdipDrawLine(nativeGraphics, PEN(p), x1, y1, x2, y2));
}
Status TGPGraphics::DrawArc(TGPPen* p, const TGPRectF& r, float s, float w) { return DrawArc(p, r.X, r.Y, r.Width, r.Height, s, w); }
Status TGPGraphics::DrawArc(TGPPen* p, float x, float y, float w, float h, float s, float sw) {
    return SetStatus(GdipDrawArc(nativeGraphics, PEN(p), x, y, w, h, s, sw));
}
Status TGPGraphics::FillPolygon(TGPBrush* b, const TGPPointF* pts, int n, FillMode m) {
    return SetStatus(GdipFillPolygon(nativeGraphics, BRUSH(b), pts, n, m));
}
Status TGPGraphics::FillPolygon(TGPBrush* b, const TGPPoint* pts, int n, FillMode m) {
    return SetStatus(GdipFillPolygonI(nativeGraphics, BRUSH(b), pts, n, m));
}
Status TGPGraphics::DrawImage(TGPImage* i, float x, float y, float w, float h) {
    return SetStatus(GdipDrawImageRect(nativeGraphics, IMAGE(i), x, y, w, h));
}
Status TGPGraphics::DrawImage(TGPImage* i, const TGPRectF& r) { return DrawImage(i, r.X, r.Y, r.Width, r.Height); }
Status TGPGraphics::DrawImage(TGPImage* i, int x, int y) { return SetStatus(GdipDrawImageI(nativeGraphics, IMAGE(i), x, y)); }
Status TGPGraphics::DrawImageRect(TGPImage* i, int x, int y, int w, int h) {
    return SetStatus(GdipDrawImageRect(nativeGraphics, IMAGE(i), float(x), float(y), float(w), float(h)));
}
Status TGPGraphics::DrawImageRect(TGPImage* i, const TGPRectF& r) {
    return DrawImageRect(i, RoundHalfEven(r.X), RoundHalfEven(r.Y), RoundHalfEven(r.Width), RoundHalfEven(r.Height));
}
Status TGPGraphics::DrawImage(TGPImage* i, const TGPRectF& d, float sx, float sy, float sw, float sh, Unit u,
                              TGPImageAttributes* a, DrawImageAbort cb, void* data) {
    return SetStatus(GdipDrawImageRectRect(nativeGraphics, IMAGE(i), d.X, d.Y, d.Width, d.Height, sx, sy, sw, sh, u,
                                           a ? a->nativeImageAttr : nullptr, cb, data));
}
Status TGPGraphics::ExcludeClip(const TGPRectF& r) {
    return SetStatus(GdipSetClipRect(nativeGraphics, r.X, r.Y, r.Width, r.Height, CombineModeExclude));
}
Status TGPGraphics::ExcludeClip(TGPRegion* r) {
    return SetStatus(GdipSetClipRegion(nativeGraphics, r ? r->nativeRegion : nullptr, CombineModeExclude));
}
Status TGPGraphics::SetClip(TGPRegion* r, CombineMode m) {
    return SetStatus(GdipSetClipRegion(nativeGraphics, r ? r->nativeRegion : nullptr, m));
}
Status TGPGraphics::SetClip(TGPGraphicsPath* p, CombineMode m) {
    return SetStatus(GdipSetClipPath(nativeGraphics, p ? p->nativePath : nullptr, m));
}
Status TGPGraphics::ResetClip() { return SetStatus(GdipResetClip(nativeGraphics)); }

Status TGPGraphics::MeasureString(const String& s, int length, TGPFont* font, const TGPRectF& layout, TGPStringFormat* format,
                                  TGPRectF& box, int* fitted, int* lines) {
    return SetStatus(GdipMeasureString(nativeGraphics, s.c_str(), length, font ? font->nativeFont : nullptr, &layout,
                                       format ? format->nativeFormat : nullptr, &box, fitted, lines));
}
Status TGPGraphics::MeasureString(const String& s, int length, TGPFont* font, const TGPPointF& origin, TGPStringFormat* format,
                                  TGPRectF& box) {
    return MeasureString(s, length, font, TGPRectF{origin.X, origin.Y, 0, 0}, format, box);
}
Status TGPGraphics::MeasureString(const String& s, int length, TGPFont* font, const TGPRectF& layout, TGPRectF& box) {
    return MeasureString(s, length, font, layout, nullptr, box);
}
Status TGPGraphics::DrawString(const String& s, int length, TGPFont* font, const TGPRectF& layout, TGPStringFormat* format,
                               TGPBrush* brush) {
    // The given number of characters, as MeasureString measures them.
    const int Count = length < 0 ? Length(s) : std::min(length, Length(s));
    return SetStatus(GdipDrawString(nativeGraphics, s.c_str(), Count, font ? font->nativeFont : nullptr, &layout,
                                    format ? format->nativeFormat : nullptr, BRUSH(brush)));
}
Status TGPGraphics::DrawString(const String& s, int length, TGPFont* font, const TGPPointF& origin, TGPBrush* brush) {
    return DrawString(s, length, font, TGPRectF{origin.X, origin.Y, 0, 0}, nullptr, brush);
}
Status TGPGraphics::DrawString(const String& s, int length, TGPFont* font, const TGPPointF& origin, TGPStringFormat* format,
                               TGPBrush* brush) {
    return DrawString(s, length, font, TGPRectF{origin.X, origin.Y, 0, 0}, format, brush);
}
#undef PEN
#undef BRUSH
#undef IMAGE

TGPFont* TGPGraphics::MakeFont(TFont* AFont) {
    auto* Family = new TGPFontFamily(AFont->Name());
    if (Family->lastResult == FontFamilyNotFound || Family->lastResult == FontStyleNotFound) {
        delete Family;
        Family = new TGPFontFamily(u"Arial");
    }
    int Style = 0;
    if (AFont->Style().Contains(fsBold)) Style |= FontStyleBold;
    if (AFont->Style().Contains(fsItalic)) Style |= FontStyleItalic;
    if (AFont->Style().Contains(fsUnderline)) Style |= FontStyleUnderline;
    auto* Font = new TGPFont(Family, float(AFont->Size()), Style, UnitPoint);
    delete Family;
    return Font;
}

int TGPGraphics::TextWidth(const String& s, TFont* font) {
    std::unique_ptr<TGPFont> F(MakeFont(font));
    TGPRectF Box;
    MeasureString(s, Length(s), F.get(), TGPRectF{0, 0, 10000, 10000}, Box);
    return RoundHalfEven(Box.Width);
}

int TGPGraphics::TextHeight(const String& s, TFont* font) {
    std::unique_ptr<TGPFont> F(MakeFont(font));
    TGPRectF Box;
    MeasureString(s, Length(s), F.get(), TGPRectF{0, 0, 10000, 10000}, Box);
    return RoundHalfEven(Box.Height);
}

int TGPGraphics::DrawText(const String& s, int len, TRect& rect, TFont* font, UINT style, TColor bkColor) {
    std::unique_ptr<TGPFont> F(MakeFont(font));
    const bool Calc = (style & 1024) != 0;
    double BoxWidth = 0, BoxHeight = 0, Correction = 0;
    if (Calc || bkColor != clNone) {
        String Copy = s;
        const int Size = font->Size();
        Correction = Size > 8 ? 2 + RoundHalfEven((Size - 8) / 1.5) : 2;
        if (Copy.size() > 1 && Copy.back() == u' ') Copy.back() = u'i';   // a trailing blank counts
        TGPRectF Box;
        MeasureString(Copy, len, F.get(), TGPRectF{float(rect.Left), float(rect.Top), float(rect.Width() + 1000), float(rect.Height())},
                      Box);
        BoxWidth = Box.Width;
        BoxHeight = Box.Height;
        rect.Right = rect.Left + RoundHalfEven(BoxWidth - Correction);
        rect.Bottom = rect.Top + RoundHalfEven(BoxHeight);
    }
    if (bkColor != clNone) {
        TGPSolidBrush Back(ColorToGPColor(bkColor));
        FillRectangle(&Back, float(rect.Left + 1), float(rect.Top), float(BoxWidth - Correction + 1), float(BoxHeight));
    }
    if (!Calc) {
        TGPSolidBrush Fore(ColorToGPColor(font->Color()));
        DrawString(s, -1, F.get(), TGPPointF{float(rect.Left), float(rect.Top)}, &Fore);
    }
    return rect.Bottom - rect.Top;
}

Status TGPGraphics::GetLastStatus() {
    const Status S = lastResult;
    lastResult = Ok;
    return S;
}
