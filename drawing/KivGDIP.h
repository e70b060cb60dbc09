#pragma once
// The object layer over the GDI+ flat API: graphics, pens, brushes, images, matrices, regions,
// fonts, paths and string formats. Each object owns its handle and frees it with itself; each
// keeps the status of its last failed call (lastResult) instead of raising. The enumerations and
// value types are those of the flat API (namespace Gdiplus).
#include "host/vcl/Graphics.h"
#include "host/win/GdiPlus.h"

using TGPPointF = Gdiplus::GpPointF;
using TGPPoint = Gdiplus::GpPoint;
using TGPRectF = Gdiplus::GpRectF;
using TGPRect = Gdiplus::GpRect;
using TMatrixArray = Gdiplus::REAL[6];

enum TGPImageFormat : uint8_t { ifUndefined, ifMemoryBMP, ifBMP, ifEMF, ifWMF, ifJPEG, ifPNG, ifGIF, ifTIFF, ifEXIF, ifIcon };

// The host colour as an opaque ARGB value (system colours resolved).
Gdiplus::ARGB ColorToGPColor(TColor Color);
Gdiplus::ARGB GPMakeARGB(uint8_t A, uint8_t R, uint8_t G, uint8_t B);
Gdiplus::ARGB GPMakeRGB(uint8_t R, uint8_t G, uint8_t B);
uint8_t GPRedOf(Gdiplus::ARGB C);
uint8_t GPGreenOf(Gdiplus::ARGB C);
uint8_t GPBlueOf(Gdiplus::ARGB C);
TGPPoint GPPoint(int X, int Y);
TGPRectF GPRectF(float X, float Y, float Width, float Height);
// The status of the GDI+ start-up of the program (Ok once it runs).
Gdiplus::Status GdiplusStartupStatus();

// Objects live in GDI+'s memory; an object made while GDI+ is not running starts it.
class TGdiplusBase {
public:
    virtual ~TGdiplusBase() = default;
    static void* operator new(size_t Size);
    static void operator delete(void* Ptr);
};

class TGPMatrix : public TGdiplusBase {
public:
    TGPMatrix();
    TGPMatrix(float m11, float m12, float m21, float m22, float dx, float dy);
    TGPMatrix(const TGPRectF& rect, const TGPPointF* dstplg);
    TGPMatrix(const TGPRect& rect, const TGPPoint* dstplg);
    TGPMatrix(Gdiplus::GpMatrix* nativeMatrix, Gdiplus::Status status) : nativeMatrix(nativeMatrix), lastResult(status) {}
    ~TGPMatrix() override;
    TGPMatrix* Clone();
    Gdiplus::Status GetElements(TMatrixArray& m);
    Gdiplus::Status SetElements(float m11, float m12, float m21, float m22, float dx, float dy);
    float OffsetX();
    float OffsetY();
    Gdiplus::Status Reset() { return SetElements(1, 0, 0, 1, 0, 0); }
    Gdiplus::Status Multiply(TGPMatrix* matrix, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    Gdiplus::Status Translate(float offsetX, float offsetY, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    Gdiplus::Status Scale(float scaleX, float scaleY, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    Gdiplus::Status Rotate(float angle, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    Gdiplus::Status RotateAt(float angle, const TGPPointF& center, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    Gdiplus::Status Shear(float shearX, float shearY, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    Gdiplus::Status Invert();
    Gdiplus::Status TransformPoints(TGPPointF* pts, int count = 1);
    Gdiplus::Status TransformPoints(TGPPoint* pts, int count = 1);
    Gdiplus::Status TransformVectors(TGPPointF* pts, int count = 1);
    Gdiplus::Status TransformVectors(TGPPoint* pts, int count = 1);
    bool IsInvertible();
    bool IsIdentity();
    Gdiplus::Status GetLastStatus();
    Gdiplus::GpMatrix* nativeMatrix = nullptr;
    Gdiplus::Status lastResult = Gdiplus::Ok;

protected:
    Gdiplus::Status SetStatus(Gdiplus::Status S) {
        if (S != Gdiplus::Ok) lastResult = S;
        return S;
    }
};

class TGPStringFormat : public TGdiplusBase {
public:
    explicit TGPStringFormat(int formatFlags = 0, uint16_t language = 0);
    explicit TGPStringFormat(TGPStringFormat* format);
    TGPStringFormat(Gdiplus::GpStringFormat* clonedStringFormat, Gdiplus::Status status)
        : nativeFormat(clonedStringFormat), lastError(status) {}
    ~TGPStringFormat() override;
    Gdiplus::Status SetAlignment(Gdiplus::StringAlignment align);
    Gdiplus::StringAlignment GetAlignment();
    Gdiplus::Status SetLineAlignment(Gdiplus::StringAlignment align);
    Gdiplus::StringAlignment GetLineAlignment();
    Gdiplus::Status SetFormatFlags(int flags);
    int GetFormatFlags();
    Gdiplus::Status SetTrimming(Gdiplus::StringTrimming trimming);
    Gdiplus::StringTrimming GetTrimming();
    Gdiplus::Status SetHotkeyPrefix(Gdiplus::HotkeyPrefix hotkeyPrefix);
    Gdiplus::HotkeyPrefix GetHotkeyPrefix();
    Gdiplus::GpStringFormat* nativeFormat = nullptr;
    Gdiplus::Status lastError = Gdiplus::Ok;

private:
    Gdiplus::Status SetStatus(Gdiplus::Status S) {
        if (S != Gdiplus::Ok) lastError = S;
        return S;
    }
};

// The common shape of the handle-holding classes.
#define KIV_GP_STATUS                                        \
    Gdiplus::Status SetStatus(Gdiplus::Status S) {           \
        if (S != Gdiplus::Ok) lastResult = S;                \
        return S;                                            \
    }

class TGPBrush : public TGdiplusBase {
public:
    TGPBrush() : lastResult(Gdiplus::NotImplemented) {}
    TGPBrush(Gdiplus::GpBrush* nativeBrush, Gdiplus::Status status) : nativeBrush(nativeBrush), lastResult(status) {}
    ~TGPBrush() override;
    Gdiplus::GpBrush* nativeBrush = nullptr;
    Gdiplus::Status lastResult = Gdiplus::Ok;

protected:
    KIV_GP_STATUS
};

class TGPSolidBrush : public TGPBrush {
public:
    explicit TGPSolidBrush(Gdiplus::ARGB color);
    TGPSolidBrush() = default;
};

class TGPHatchBrush : public TGPBrush {
public:
    TGPHatchBrush(Gdiplus::HatchStyle hatchStyle, Gdiplus::ARGB foreColor, Gdiplus::ARGB backColor = 0xFF000000);
    TGPHatchBrush() = default;
    Gdiplus::HatchStyle GetHatchStyle();
    Gdiplus::Status GetForegroundColor(Gdiplus::ARGB& color);
    Gdiplus::Status GetBackgroundColor(Gdiplus::ARGB& color);
};

class TGPImage;
class TGPImageAttributes;

class TGPTextureBrush : public TGPBrush {
public:
    TGPTextureBrush(TGPImage* image, Gdiplus::WrapMode wrapMode = Gdiplus::WrapModeTile);
    TGPTextureBrush(TGPImage* image, Gdiplus::WrapMode wrapMode, const TGPRectF& dstRect);
    TGPTextureBrush(TGPImage* image, Gdiplus::WrapMode wrapMode, const TGPRect& dstRect);
    TGPTextureBrush(TGPImage* image, Gdiplus::WrapMode wrapMode, float dstX, float dstY, float dstWidth, float dstHeight);
    // The image's rectangle with the brush adjustments of the attributes (absent: none), tiled by
    // the attributes' wrap mode.
    TGPTextureBrush(TGPImage* image, const TGPRectF& dstRect, TGPImageAttributes* imageAttributes);
    TGPTextureBrush(TGPImage* image, const TGPRect& dstRect, TGPImageAttributes* imageAttributes);
    TGPTextureBrush() = default;
    Gdiplus::Status ResetTransform();
    Gdiplus::Status TranslateTransform(float dx, float dy, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    Gdiplus::Status ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    Gdiplus::Status RotateTransform(float angle, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    Gdiplus::Status SetWrapMode(Gdiplus::WrapMode wrapMode);
    Gdiplus::WrapMode GetWrapMode();
    TGPImage* GetImage();
};

class TGPLinearGradientBrush : public TGPBrush {
public:
    TGPLinearGradientBrush(const TGPPointF& point1, const TGPPointF& point2, Gdiplus::ARGB color1, Gdiplus::ARGB color2);
    TGPLinearGradientBrush(const TGPPoint& point1, const TGPPoint& point2, Gdiplus::ARGB color1, Gdiplus::ARGB color2);
    TGPLinearGradientBrush(const TGPRectF& rect, Gdiplus::ARGB color1, Gdiplus::ARGB color2, Gdiplus::LinearGradientMode mode);
    TGPLinearGradientBrush(const TGPRect& rect, Gdiplus::ARGB color1, Gdiplus::ARGB color2, Gdiplus::LinearGradientMode mode);
    TGPLinearGradientBrush(const TGPRectF& rect, Gdiplus::ARGB color1, Gdiplus::ARGB color2, float angle, bool isAngleScalable);
    TGPLinearGradientBrush(const TGPRect& rect, Gdiplus::ARGB color1, Gdiplus::ARGB color2, float angle, bool isAngleScalable);
    TGPLinearGradientBrush() = default;
    Gdiplus::Status SetGammaCorrection(bool useGammaCorrection);
    Gdiplus::Status SetInterpolationColors(const Gdiplus::ARGB* presetColors, const float* blendPositions, int count);
};

class TGPGraphicsPath;

class TGPPathGradientBrush : public TGPBrush {
public:
    explicit TGPPathGradientBrush(TGPGraphicsPath* path);
    Gdiplus::Status SetInterpolationColors(const Gdiplus::ARGB* presetColors, const float* blendPositions, int count);
    Gdiplus::Status SetGammaCorrection(bool useGammaCorrection);
    Gdiplus::Status SetWrapMode(Gdiplus::WrapMode wrapMode);
    Gdiplus::Status GetCenterColor(Gdiplus::ARGB& color);
    Gdiplus::Status SetCenterColor(Gdiplus::ARGB color);
    int GetPointCount();
    Gdiplus::Status GetSurroundColors(Gdiplus::ARGB* colors, int& count);
    Gdiplus::Status SetSurroundColors(const Gdiplus::ARGB* colors, int& count);
    Gdiplus::Status GetCenterPoint(TGPPointF& point);
    Gdiplus::Status GetCenterPoint(TGPPoint& point);
    Gdiplus::Status SetCenterPoint(const TGPPointF& point);
    Gdiplus::Status SetCenterPoint(const TGPPoint& point);
};

class TGPPen : public TGdiplusBase {
public:
    TGPPen(Gdiplus::ARGB color, float width = 1);
    TGPPen(TGPBrush* brush, float width = 1);
    ~TGPPen() override;
    Gdiplus::Status SetBrush(TGPBrush* brush);
    // A new brush of the pen's fill (the caller frees it); null for an unknown fill.
    TGPBrush* GetBrush();
    Gdiplus::PenType GetPenType();
    Gdiplus::Status SetDashStyle(Gdiplus::DashStyle dashStyle);
    Gdiplus::DashStyle GetDashStyle();
    Gdiplus::Status SetEndCap(Gdiplus::LineCap endCap);
    Gdiplus::GpPen* nativePen = nullptr;
    Gdiplus::Status lastResult = Gdiplus::Ok;

protected:
    KIV_GP_STATUS
};

class TGPFontCollection : public TGdiplusBase {
public:
    TGPFontCollection() = default;
    Gdiplus::GpFontCollection* nativeFontCollection = nullptr;
    Gdiplus::Status lastResult = Gdiplus::Ok;
};

class TGPFontFamily : public TGdiplusBase {
public:
    TGPFontFamily(const String& name, TGPFontCollection* fontCollection = nullptr);
    TGPFontFamily(Gdiplus::GpFontFamily* nativeOrig, Gdiplus::Status status) : nativeFamily(nativeOrig), lastResult(status) {}
    ~TGPFontFamily() override;
    // Made on first request and kept for the life of the process; never freed by callers.
    static TGPFontFamily* GenericSansSerif();
    static TGPFontFamily* GenericSerif();
    static TGPFontFamily* GenericMonospace();
    Gdiplus::GpFontFamily* nativeFamily = nullptr;
    Gdiplus::Status lastResult = Gdiplus::Ok;
};

class TGPFont : public TGdiplusBase {
public:
    TGPFont(TGPFontFamily* family, float emSize, int style = Gdiplus::FontStyleRegular, Gdiplus::Unit unit_ = Gdiplus::UnitPoint);
    TGPFont(const String& familyName, float emSize, int style = Gdiplus::FontStyleRegular,
            Gdiplus::Unit unit_ = Gdiplus::UnitPoint, TGPFontCollection* fontCollection = nullptr);
    TGPFont(Gdiplus::GpFont* font, Gdiplus::Status status) : nativeFont(font), lastResult(status) {}
    ~TGPFont() override;
    Gdiplus::GpFont* nativeFont = nullptr;
    Gdiplus::Status lastResult = Gdiplus::Ok;
};

class TGPGraphicsPath : public TGdiplusBase {
public:
    explicit TGPGraphicsPath(Gdiplus::FillMode fillMode = Gdiplus::FillModeAlternate);
    explicit TGPGraphicsPath(Gdiplus::GpPath* nativePath) : nativePath(nativePath) {}
    ~TGPGraphicsPath() override;
    Gdiplus::Status Reset();
    Gdiplus::Status CloseFigure();
    Gdiplus::Status AddLine(const TGPPointF& pt1, const TGPPointF& pt2);
    Gdiplus::Status AddLine(float x1, float y1, float x2, float y2);
    Gdiplus::Status AddLine(int x1, int y1, int x2, int y2);
    Gdiplus::Status AddLines(const TGPPoint* points, int count);
    Gdiplus::Status AddRectangle(const TGPRectF& rect);
    Gdiplus::Status AddRectangle(const TGPRect& rect);
    Gdiplus::Status AddArc(const TGPRectF& rect, float startAngle, float sweepAngle);
    Gdiplus::Status AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle);
    Gdiplus::Status AddEllipse(const TGPRectF& rect);
    Gdiplus::Status AddEllipse(float x, float y, float width, float height);
    Gdiplus::Status AddPie(const TGPRectF& rect, float startAngle, float sweepAngle);
    Gdiplus::Status AddPie(float x, float y, float width, float height, float startAngle, float sweepAngle);
    Gdiplus::Status AddPolygon(const TGPPointF* points, int count);
    Gdiplus::Status AddPolygon(const TGPPoint* points, int count);
    Gdiplus::Status AddCurve(const TGPPointF* points, int count);
    Gdiplus::Status AddCurve(const TGPPoint* points, int count);
    Gdiplus::Status AddCurve(const TGPPoint* points, int count, float tension);
    Gdiplus::Status AddBezier(const TGPPointF& pt1, const TGPPointF& pt2, const TGPPointF& pt3, const TGPPointF& pt4);
    Gdiplus::Status AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    Gdiplus::Status AddString(const String& string_, int length, TGPFontFamily* family, int style, float emSize,
                              const TGPRectF& layoutRect, TGPStringFormat* format);
    int GetPointCount();
    Gdiplus::GpPath* nativePath = nullptr;
    Gdiplus::Status lastResult = Gdiplus::Ok;

protected:
    KIV_GP_STATUS
};

class TGPRegion : public TGdiplusBase {
public:
    explicit TGPRegion(const TGPRectF& rect);
    explicit TGPRegion(TGPGraphicsPath* path);
    ~TGPRegion() override;
    Gdiplus::Status Exclude(TGPGraphicsPath* path);
    Gdiplus::Status Union(TGPRegion* region);
    Gdiplus::GpRegion* nativeRegion = nullptr;
    Gdiplus::Status lastResult = Gdiplus::Ok;

protected:
    KIV_GP_STATUS
};

class TGPImage : public TGdiplusBase {
public:
    TGPImage(const String& filename, bool useEmbeddedColorManagement = false);
    TGPImage(Gdiplus::IStream* stream, bool useEmbeddedColorManagement = false);
    TGPImage(Gdiplus::GpImage* nativeImage, Gdiplus::Status status) : nativeImage(nativeImage), lastResult(status) {}
    ~TGPImage() override;
    TGPImageFormat GetFormat();
    unsigned GetWidth();
    unsigned GetHeight();
    unsigned Width() { return GetWidth(); }
    unsigned Height() { return GetHeight(); }
    Gdiplus::PixelFormat GetPixelFormat();
    int GetPixelDepth() { return (GetPixelFormat() >> 8) & 0xFF; }
    bool HasPalette() { return (GetPixelFormat() & 0x00010000) != 0; }
    bool HasAlphaChannel() { return (GetPixelFormat() & 0x00040000) != 0; }
    TGPImage* GetThumbnailImage(unsigned thumbWidth, unsigned thumbHeight,
                                Gdiplus::GetThumbnailImageAbort callback = nullptr, void* callbackData = nullptr);
    Gdiplus::Status RotateFlip(Gdiplus::RotateFlipType rotateFlipType);
    Gdiplus::Status Save(const String& filename, const Gdiplus::CLSID& clsidEncoder,
                         const Gdiplus::EncoderParameters* encoderParams = nullptr);
    Gdiplus::Status Save(Gdiplus::IStream* stream, const Gdiplus::CLSID& clsidEncoder,
                         const Gdiplus::EncoderParameters* encoderParams = nullptr);
    Gdiplus::Status SaveAdd(TGPImage* newImage, const Gdiplus::EncoderParameters* encoderParams);
    Gdiplus::GpImage* nativeImage = nullptr;
    Gdiplus::Status lastResult = Gdiplus::Ok;
    Gdiplus::Status loadStatus = Gdiplus::Ok;

protected:
    TGPImage() = default;
    KIV_GP_STATUS
};

class TGPBitmap : public TGPImage {
public:
    TGPBitmap(Gdiplus::IStream* stream, bool useEmbeddedColorManagement = false);
    explicit TGPBitmap(Gdiplus::GpBitmap* nativeBitmap);
    TGPBitmap(int width, int height, Gdiplus::PixelFormat format = Gdiplus::PixelFormat32bppARGB);
    static TGPBitmap* FromStream(Gdiplus::IStream* stream, bool useEmbeddedColorManagement = false) {
        return new TGPBitmap(stream, useEmbeddedColorManagement);
    }
    Gdiplus::Status GetHBITMAP(Gdiplus::ARGB colorBackground, HBITMAP& hbmReturn);
    Gdiplus::Status GetPixel(int x, int y, Gdiplus::ARGB& color);
    Gdiplus::Status SetPixel(int x, int y, Gdiplus::ARGB color);
};

class TGPImageAttributes : public TGdiplusBase {
public:
    TGPImageAttributes();
    TGPImageAttributes(Gdiplus::GpImageAttributes* imageAttr, Gdiplus::Status status) : nativeImageAttr(imageAttr), lastResult(status) {}
    ~TGPImageAttributes() override;
    TGPImageAttributes* Clone();
    Gdiplus::Status SetToIdentity(Gdiplus::ColorAdjustType type_ = Gdiplus::ColorAdjustTypeDefault);
    Gdiplus::Status Reset(Gdiplus::ColorAdjustType type_ = Gdiplus::ColorAdjustTypeDefault);
    Gdiplus::Status SetColorMatrix(const Gdiplus::ColorMatrix& colorMatrix,
                                   Gdiplus::ColorMatrixFlags mode = Gdiplus::ColorMatrixFlagsDefault,
                                   Gdiplus::ColorAdjustType type_ = Gdiplus::ColorAdjustTypeDefault);
    Gdiplus::Status ClearColorMatrix(Gdiplus::ColorAdjustType type_ = Gdiplus::ColorAdjustTypeDefault);
    // A colour matrix with a second one for grey pixels (used as mode says).
    Gdiplus::Status SetColorMatrices(const Gdiplus::ColorMatrix& colorMatrix, const Gdiplus::ColorMatrix& grayMatrix,
                                     Gdiplus::ColorMatrixFlags mode = Gdiplus::ColorMatrixFlagsDefault,
                                     Gdiplus::ColorAdjustType type_ = Gdiplus::ColorAdjustTypeDefault);
    Gdiplus::Status ClearColorMatrices(Gdiplus::ColorAdjustType type_ = Gdiplus::ColorAdjustTypeDefault);
    Gdiplus::Status SetOutputChannelColorProfile(const String& colorProfileFilename,
                                                 Gdiplus::ColorAdjustType type_ = Gdiplus::ColorAdjustTypeDefault);
    Gdiplus::Status ClearOutputChannelColorProfile(Gdiplus::ColorAdjustType type_ = Gdiplus::ColorAdjustTypeDefault);
    // Colours equal to an entry's old colour are drawn in its new colour.
    Gdiplus::Status SetRemapTable(unsigned mapSize, const Gdiplus::ColorMap* map,
                                  Gdiplus::ColorAdjustType type_ = Gdiplus::ColorAdjustTypeDefault);
    Gdiplus::Status ClearRemapTable(Gdiplus::ColorAdjustType type_ = Gdiplus::ColorAdjustTypeDefault);
    Gdiplus::Status SetBrushRemapTable(unsigned mapSize, const Gdiplus::ColorMap* map) {
        return SetRemapTable(mapSize, map, Gdiplus::ColorAdjustTypeBrush);
    }
    Gdiplus::Status ClearBrushRemapTable() { return ClearRemapTable(Gdiplus::ColorAdjustTypeBrush); }
    // Adjusts each entry of the palette as colours of type_ are adjusted.
    Gdiplus::Status GetAdjustedPalette(Gdiplus::ColorPalette* colorPalette, Gdiplus::ColorAdjustType colorAdjustType);
    Gdiplus::Status SetThreshold(float threshold, Gdiplus::ColorAdjustType type_ = Gdiplus::ColorAdjustTypeDefault);
    Gdiplus::Status SetGamma(float gamma, Gdiplus::ColorAdjustType type_ = Gdiplus::ColorAdjustTypeDefault);
    Gdiplus::Status ClearGamma(Gdiplus::ColorAdjustType type_ = Gdiplus::ColorAdjustTypeDefault);
    Gdiplus::Status SetNoOp(Gdiplus::ColorAdjustType type_ = Gdiplus::ColorAdjustTypeDefault);
    Gdiplus::Status SetColorKey(Gdiplus::ARGB colorLow, Gdiplus::ARGB colorHigh,
                                Gdiplus::ColorAdjustType type_ = Gdiplus::ColorAdjustTypeDefault);
    Gdiplus::Status ClearColorKey(Gdiplus::ColorAdjustType type_ = Gdiplus::ColorAdjustTypeDefault);
    Gdiplus::Status SetWrapMode(Gdiplus::WrapMode wrap, Gdiplus::ARGB color = 0xFF000000, bool clamp = false);
    Gdiplus::Status GetLastStatus();
    Gdiplus::GpImageAttributes* nativeImageAttr = nullptr;
    Gdiplus::Status lastResult = Gdiplus::Ok;

protected:
    KIV_GP_STATUS
};

class TGPGraphics : public TGdiplusBase {
public:
    explicit TGPGraphics(HDC hdc);
    explicit TGPGraphics(TGPImage* image);
    static TGPGraphics* FromImage(TGPImage* image) { return new TGPGraphics(image); }
    ~TGPGraphics() override;
    void Flush(Gdiplus::FlushIntention intention = Gdiplus::FlushIntentionFlush);
    Gdiplus::Status Clear(Gdiplus::ARGB color);
    HDC GetHDC();
    void ReleaseHDC(HDC hdc);
    Gdiplus::Status SetTransform(TGPMatrix* matrix);
    Gdiplus::Status ResetTransform();
    Gdiplus::Status SetTextRenderingHint(Gdiplus::TextRenderingHint newMode);
    Gdiplus::TextRenderingHint GetTextRenderingHint();
    Gdiplus::Status SetSmoothingMode(Gdiplus::SmoothingMode smoothingMode);
    Gdiplus::SmoothingMode GetSmoothingMode();
    Gdiplus::Status SetCompositingQuality(Gdiplus::CompositingQuality compositingQuality);
    Gdiplus::CompositingQuality GetCompositingQuality();
    Gdiplus::Status DrawPath(TGPPen* pen, TGPGraphicsPath* path);
    Gdiplus::Status FillPath(TGPBrush* brush, TGPGraphicsPath* path);
    Gdiplus::Status FillRectangle(TGPBrush* brush, const TGPRectF& rect);
    Gdiplus::Status FillRectangle(TGPBrush* brush, float x, float y, float width, float height);
    Gdiplus::Status FillRectangle(TGPBrush* brush, const TGPRect& rect);
    Gdiplus::Status FillRectangle(TGPBrush* brush, int x, int y, int width, int height);
    Gdiplus::Status FillEllipse(TGPBrush* brush, const TGPRectF& rect);
    Gdiplus::Status FillEllipse(TGPBrush* brush, float x, float y, float width, float height);
    Gdiplus::Status FillEllipse(TGPBrush* brush, const TGPRect& rect);
    Gdiplus::Status FillEllipse(TGPBrush* brush, int x, int y, int width, int height);
    Gdiplus::Status DrawEllipse(TGPPen* pen, const TGPRectF& rect);
    Gdiplus::Status DrawEllipse(TGPPen* pen, float x, float y, float width, float height);
    Gdiplus::Status DrawEllipse(TGPPen* pen, const TGPRect& rect);
    Gdiplus::Status DrawEllipse(TGPPen* pen, int x, int y, int width, int height);
    Gdiplus::Status DrawRectangle(TGPPen* pen, const TGPRectF& rect);
    Gdiplus::Status DrawRectangle(TGPPen* pen, float x, float y, float width, float height);
    Gdiplus::Status DrawLine(TGPPen* pen, float x1, float y1, float x2, float y2);
    Gdiplus::Status DrawArc(TGPPen* pen, const TGPRectF& rect, float startAngle, float sweepAngle);
    Gdiplus::Status DrawArc(TGPPen* pen, float x, float y, float width, float height, float startAngle, float sweepAngle);
    Gdiplus::Status FillPolygon(TGPBrush* brush, const TGPPointF* points, int count,
                                Gdiplus::FillMode fillMode = Gdiplus::FillModeAlternate);
    Gdiplus::Status FillPolygon(TGPBrush* brush, const TGPPoint* points, int count,
                                Gdiplus::FillMode fillMode = Gdiplus::FillModeAlternate);
    Gdiplus::Status DrawImage(TGPImage* image, float x, float y, float width, float height);
    Gdiplus::Status DrawImage(TGPImage* image, const TGPRectF& rect);
    Gdiplus::Status DrawImage(TGPImage* image, int x, int y);
    Gdiplus::Status DrawImageRect(TGPImage* image, int x, int y, int w, int h);
    Gdiplus::Status DrawImageRect(TGPImage* image, const TGPRectF& ARect);
    Gdiplus::Status DrawImage(TGPImage* image, const TGPRectF& destRect, float srcx, float srcy, float srcwidth,
                              float srcheight, Gdiplus::Unit srcUnit, TGPImageAttributes* imageAttributes = nullptr,
                              Gdiplus::DrawImageAbort callback = nullptr, void* callbackData = nullptr);
    Gdiplus::Status ExcludeClip(const TGPRectF& rect);
    Gdiplus::Status ExcludeClip(TGPRegion* region);
    Gdiplus::Status SetClip(TGPRegion* region, Gdiplus::CombineMode combineMode = Gdiplus::CombineModeReplace);
    Gdiplus::Status SetClip(TGPGraphicsPath* path, Gdiplus::CombineMode combineMode = Gdiplus::CombineModeReplace);
    Gdiplus::Status ResetClip();
    Gdiplus::Status MeasureString(const String& string_, int length, TGPFont* font, const TGPRectF& layoutRect,
                                  TGPStringFormat* stringFormat, TGPRectF& boundingBox, int* codepointsFitted = nullptr,
                                  int* linesFilled = nullptr);
    Gdiplus::Status MeasureString(const String& string_, int length, TGPFont* font, const TGPPointF& origin,
                                  TGPStringFormat* stringFormat, TGPRectF& boundingBox);
    Gdiplus::Status MeasureString(const String& string_, int length, TGPFont* font, const TGPRectF& layoutRect,
                                  TGPRectF& boundingBox);
    // Draws the first length characters (all of them for a negative length).
    Gdiplus::Status DrawString(const String& string_, int length, TGPFont* font, const TGPRectF& layoutRect,
                               TGPStringFormat* stringFormat, TGPBrush* brush);
    Gdiplus::Status DrawString(const String& string_, int length, TGPFont* font, const TGPPointF& origin, TGPBrush* brush);
    Gdiplus::Status DrawString(const String& string_, int length, TGPFont* font, const TGPPointF& origin,
                               TGPStringFormat* stringFormat, TGPBrush* brush);
    // A new GDI+ font (the caller frees it) for a host font: its face ("Arial" when not installed),
    // point size, bold, italic and underline.
    TGPFont* MakeFont(TFont* AFont);
    int TextWidth(const String& string_, TFont* font);
    int TextHeight(const String& string_, TFont* font);
    // One line at Rect's top-left; with DT_CALCRECT in style only measured; bkColor (clNone: none)
    // fills behind the text. Returns the height; Rect receives the measured box when measuring.
    int DrawText(const String& string_, int len, TRect& rect, TFont* font, UINT style, TColor bkColor);
    Gdiplus::Status GetLastStatus();
    Gdiplus::GpGraphics* nativeGraphics = nullptr;
    Gdiplus::Status lastResult = Gdiplus::Ok;

protected:
    KIV_GP_STATUS
};

#undef KIV_GP_STATUS
