// The GDI+ object layer: start-up and shut-down, allocation, and the thin calls of each class.
#include "drawing/KivGDIP.h"
#include <cmath>
#include <new>
#include "host/rtl/UnitRegistry.h"

using namespace Gdiplus;

namespace {

ULONG_PTR StartupToken = 0;
GdiplusStartupInput StartupInput;
GdiplusStartupOutput StartupOutput;
Status StartupResult = GdiplusNotInitialized;

void StartGdiplus() {
    StartupInput = GdiplusStartupInput();
    StartupInput.SuppressBackgroundThread = TRUE;
    StartupOutput = GdiplusStartupOutput();
    StartupResult = GdiplusStartup(&StartupToken, &StartupInput, &StartupOutput);
}

void StopGdiplus() {
    if (StartupResult == Ok) GdiplusShutdown(StartupToken);
    StartupToken = 0;
    StartupResult = GdiplusNotInitialized;
}

// GDI+ runs from the program's start (the unit start-up finds it running), so drawing done
// before the unit start-ups, or by objects that live on the stack, finds it too.
const bool StartedAtLoad = (StartGdiplus(), true);

TUnitRegistration KivGDIPUnit("KivGDIP", 600, [] { if (!GdiplusRunning()) StartGdiplus(); }, [] { StopGdiplus(); });

TGPFontFamily* SansSerif = nullptr;
TGPFontFamily* Serif = nullptr;
TGPFontFamily* Monospace = nullptr;

TGPFontFamily* GenericFamily(TGPFontFamily*& Slot, Status (*Get)(GpFontFamily**)) {
    if (!Slot) {
        Slot = new TGPFontFamily(nullptr, Ok);
        Slot->lastResult = Get(&Slot->nativeFamily);
    }
    return Slot;
}

}  // namespace

Status GdiplusStartupStatus() { return StartupResult; }

ARGB ColorToGPColor(TColor Color) {
    const uint32_t C = static_cast<uint32_t>(ColorToRGB(Color));
    return GPMakeARGB(255, C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF);
}
ARGB GPMakeARGB(uint8_t A, uint8_t R, uint8_t G, uint8_t B) { return (ARGB(A) << 24) | (ARGB(R) << 16) | (ARGB(G) << 8) | B; }
ARGB GPMakeRGB(uint8_t R, uint8_t G, uint8_t B) { return GPMakeARGB(255, R, G, B); }
uint8_t GPRedOf(ARGB C) { return (C >> 16) & 0xFF; }
uint8_t GPGreenOf(ARGB C) { return (C >> 8) & 0xFF; }
uint8_t GPBlueOf(ARGB C) { return C & 0xFF; }
TGPPoint GPPoint(int X, int Y) { return {X, Y}; }
TGPRectF GPRectF(float X, float Y, float Width, float Height) { return {X, Y, Width, Height}; }

void* TGdiplusBase::operator new(size_t Size) {
    void* P = GdipAlloc(Size);
    if (!P) {
        StartGdiplus();   // GDI+ was not running: start it on demand
        P = GdipAlloc(Size);
    }
    if (!P) throw std::bad_alloc();
    return P;
}

void TGdiplusBase::operator delete(void* Ptr) { GdipFree(Ptr); }

// ---- matrix --------------------------------------------------------------------------------------
TGPMatrix::TGPMatrix() { lastResult = GdipCreateMatrix(&nativeMatrix); }
TGPMatrix::TGPMatrix(float m11, float m12, float m21, float m22, float dx, float dy) {
    lastResult = GdipCreateMatrix2(m11, m12, m21, m22, dx, dy, &nativeMatrix);
}
TGPMatrix::TGPMatrix(const TGPRectF& rect, const TGPPointF* dstplg) { lastResult = GdipCreateMatrix3(&rect, dstplg, &nativeMatrix); }
TGPMatrix::TGPMatrix(const TGPRect& rect, const TGPPoint* dstplg) { lastResult = GdipCreateMatrix3I(&rect, dstplg, &nativeMatrix); }
TGPMatrix::~TGPMatrix() { GdipDeleteMatrix(nativeMatrix); }
TGPMatrix* TGPMatrix::Clone() {
    GpMatrix* Copy = nullptr;
    if (SetStatus(GdipCloneMatrix(nativeMatrix, &Copy)) != Ok) return nullptr;
    return new TGPMatrix(Copy, lastResult);
}
Status TGPMatrix::GetElements(TMatrixArray& m) { return SetStatus(GdipGetMatrixElements(nativeMatrix, m)); }
Status TGPMatrix::SetElements(float m11, float m12, float m21, float m22, float dx, float dy) {
    return SetStatus(GdipSetMatrixElements(nativeMatrix, m11, m12, m21, m22, dx, dy));
}
float TGPMatrix::OffsetX() {
    TMatrixArray M;
    return GetElements(M) == Ok ? M[4] : 0;
}
float TGPMatrix::OffsetY() {
    TMatrixArray M;
    return GetElements(M) == Ok ? M[5] : 0;
}
Status TGPMatrix::Multiply(TGPMatrix* matrix, MatrixOrder order) {
    return SetStatus(GdipMultiplyMatrix(nativeMatrix, matrix ? matrix->nativeMatrix : nullptr, order));
}
Status TGPMatrix::Translate(float x, float y, MatrixOrder order) { return SetStatus(GdipTranslateMatrix(nativeMatrix, x, y, order)); }
Status TGPMatrix::Scale(float x, float y, MatrixOrder order) { return SetStatus(GdipScaleMatrix(nativeMatrix, x, y, order)); }
Status TGPMatrix::Rotate(float angle, MatrixOrder order) { return SetStatus(GdipRotateMatrix(nativeMatrix, angle, order)); }
Status TGPMatrix::RotateAt(float angle, const TGPPointF& center, MatrixOrder order) {
    if (order == MatrixOrderAppend) {
        SetStatus(GdipTranslateMatrix(nativeMatrix, -center.X, -center.Y, order));
        SetStatus(GdipRotateMatrix(nativeMatrix, angle, order));
        return SetStatus(GdipTranslateMatrix(nativeMatrix, center.X, center.Y, order));
    }
    SetStatus(GdipTranslateMatrix(nativeMatrix, center.X, center.Y, order));
    SetStatus(GdipRotateMatrix(nativeMatrix, angle, order));
    return SetStatus(GdipTranslateMatrix(nativeMatrix, -center.X, -center.Y, order));
}
Status TGPMatrix::Shear(float x, float y, MatrixOrder order) { return SetStatus(GdipShearMatrix(nativeMatrix, x, y, order)); }
Status TGPMatrix::Invert() { return SetStatus(GdipInvertMatrix(nativeMatrix)); }
Status TGPMatrix::TransformPoints(TGPPointF* pts, int count) { return SetStatus(GdipTransformMatrixPoints(nativeMatrix, pts, count)); }
Status TGPMatrix::TransformPoints(TGPPoint* pts, int count) { return SetStatus(GdipTransformMatrixPointsI(nativeMatrix, pts, count)); }
Status TGPMatrix::TransformVectors(TGPPointF* pts, int count) {
    return SetStatus(GdipVectorTransformMatrixPoints(nativeMatrix, pts, count));
}
Status TGPMatrix::TransformVectors(TGPPoint* pts, int count) {
    return SetStatus(GdipVectorTransformMatrixPointsI(nativeMatrix, pts, count));
}
bool TGPMatrix::IsInvertible() {
    BOOL R = FALSE;
    SetStatus(GdipIsMatrixInvertible(nativeMatrix, &R));
    return R;
}
bool TGPMatrix::IsIdentity() {
    BOOL R = FALSE;
    SetStatus(GdipIsMatrixIdentity(nativeMatrix, &R));
    return R;
}
Status TGPMatrix::GetLastStatus() {
    const Status S = lastResult;
    lastResult = Ok;
    return S;
}

// ---- string format ---------------------------------------------------------------------------------
TGPStringFormat::TGPStringFormat(int formatFlags, uint16_t language) {
    lastError = GdipCreateStringFormat(formatFlags, language, &nativeFormat);
}
TGPStringFormat::TGPStringFormat(TGPStringFormat* format) {
    lastError = GdipCloneStringFormat(format ? format->nativeFormat : nullptr, &nativeFormat);
}
TGPStringFormat::~TGPStringFormat() { GdipDeleteStringFormat(nativeFormat); }
Status TGPStringFormat::SetAlignment(StringAlignment align) { return SetStatus(GdipSetStringFormatAlign(nativeFormat, align)); }
StringAlignment TGPStringFormat::GetAlignment() {
    StringAlignment A = StringAlignmentNear;
    SetStatus(GdipGetStringFormatAlign(nativeFormat, &A));
    return A;
}
Status TGPStringFormat::SetLineAlignment(StringAlignment align) {
    return SetStatus(GdipSetStringFormatLineAlign(nativeFormat, align));
}
StringAlignment TGPStringFormat::GetLineAlignment() {
    StringAlignment A = StringAlignmentNear;
    SetStatus(GdipGetStringFormatLineAlign(nativeFormat, &A));
    return A;
}
Status TGPStringFormat::SetFormatFlags(int flags) { return SetStatus(GdipSetStringFormatFlags(nativeFormat, flags)); }
int TGPStringFormat::GetFormatFlags() {
    INT F = 0;
    SetStatus(GdipGetStringFormatFlags(nativeFormat, &F));
    return F;
}
Status TGPStringFormat::SetTrimming(StringTrimming trimming) { return SetStatus(GdipSetStringFormatTrimming(nativeFormat, trimming)); }
StringTrimming TGPStringFormat::GetTrimming() {
    StringTrimming T = StringTrimmingNone;
    SetStatus(GdipGetStringFormatTrimming(nativeFormat, &T));
    return T;
}
Status TGPStringFormat::SetHotkeyPrefix(HotkeyPrefix prefix) { return SetStatus(GdipSetStringFormatHotkeyPrefix(nativeFormat, prefix)); }
HotkeyPrefix TGPStringFormat::GetHotkeyPrefix() {
    INT P = 0;
    SetStatus(GdipGetStringFormatHotkeyPrefix(nativeFormat, &P));
    return static_cast<HotkeyPrefix>(P);
}

// ---- brushes ---------------------------------------------------------------------------------------
TGPBrush::~TGPBrush() { GdipDeleteBrush(nativeBrush); }

TGPSolidBrush::TGPSolidBrush(ARGB color) {
    GpSolidFill* B = nullptr;
    lastResult = GdipCreateSolidFill(color, &B);
    nativeBrush = reinterpret_cast<GpBrush*>(B);
}

TGPHatchBrush::TGPHatchBrush(HatchStyle hatchStyle, ARGB foreColor, ARGB backColor) {
    GpHatch* B = nullptr;
    lastResult = GdipCreateHatchBrush(hatchStyle, foreColor, backColor, &B);
    nativeBrush = reinterpret_cast<GpBrush*>(B);
}
HatchStyle TGPHatchBrush::GetHatchStyle() {
    HatchStyle S = HatchStyleHorizontal;
    SetStatus(GdipGetHatchStyle(reinterpret_cast<GpHatch*>(nativeBrush), &S));
    return S;
}
Status TGPHatchBrush::GetForegroundColor(ARGB& color) {
    return SetStatus(GdipGetHatchForegroundColor(reinterpret_cast<GpHatch*>(nativeBrush), &color));
}
Status TGPHatchBrush::GetBackgroundColor(ARGB& color) {
    return SetStatus(GdipGetHatchBackgroundColor(reinterpret_cast<GpHatch*>(nativeBrush), &color));
}

#define TEXTURE reinterpret_cast<GpTexture*>(nativeBrush)
TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode) {
    GpTexture* B = nullptr;
    lastResult = GdipCreateTexture(image ? image->nativeImage : nullptr, wrapMode, &B);
    nativeBrush = reinterpret_cast<GpBrush*>(B);
}
TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode, const TGPRectF& r)
    : TGPTextureBrush(image, wrapMode, r.X, r.Y, r.Width, r.Height) {}
TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode, const TGPRect& r) {
    GpTexture* B = nullptr;
    lastResult = GdipCreateTexture2I(image ? image->nativeImage : nullptr, wrapMode, r.X, r.Y, r.Width, r.Height, &B);
    nativeBrush = reinterpret_cast<GpBrush*>(B);
}
TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode, float x, float y, float w, float h) {
    GpTexture* B = nullptr;
    lastResult = GdipCreateTexture2(image ? image->nativeImage : nullptr, wrapMode, x, y, w, h, &B);
    nativeBrush = reinterpret_cast<GpBrush*>(B);
}
TGPTextureBrush::TGPTextureBrush(TGPImage* image, const TGPRectF& r, TGPImageAttributes* attributes) {
    GpTexture* B = nullptr;
    lastResult = GdipCreateTextureIA(image ? image->nativeImage : nullptr, attributes ? attributes->nativeImageAttr : nullptr,
                                     r.X, r.Y, r.Width, r.Height, &B);
    nativeBrush = reinterpret_cast<GpBrush*>(B);
}
TGPTextureBrush::TGPTextureBrush(TGPImage* image, const TGPRect& r, TGPImageAttributes* attributes) {
    GpTexture* B = nullptr;
    lastResult = GdipCreateTextureIAI(image ? image->nativeImage : nullptr, attributes ? attributes->nativeImageAttr : nullptr,
                                      r.X, r.Y, r.Width, r.Height, &B);
    nativeBrush = reinterpret_cast<GpBrush*>(B);
}
Status TGPTextureBrush::ResetTransform() { return SetStatus(GdipResetTextureTransform(TEXTURE)); }
Status TGPTextureBrush::TranslateTransform(float dx, float dy, MatrixOrder o) {
    return SetStatus(GdipTranslateTextureTransform(TEXTURE, dx, dy, o));
}
Status TGPTextureBrush::ScaleTransform(float sx, float sy, MatrixOrder o) { return SetStatus(GdipScaleTextureTransform(TEXTURE, sx, sy, o)); }
Status TGPTextureBrush::RotateTransform(float angle, MatrixOrder o) { return SetStatus(GdipRotateTextureTransform(TEXTURE, angle, o)); }
Status TGPTextureBrush::SetWrapMode(WrapMode wrapMode) { return SetStatus(GdipSetTextureWrapMode(TEXTURE, wrapMode)); }
WrapMode TGPTextureBrush::GetWrapMode() {
    WrapMode M = WrapModeTile;
    SetStatus(GdipGetTextureWrapMode(TEXTURE, &M));
    return M;
}
TGPImage* TGPTextureBrush::GetImage() {
    GpImage* Image = nullptr;
    const Status S = SetStatus(GdipGetTextureImage(TEXTURE, &Image));
    return new TGPImage(Image, S);
}
#undef TEXTURE

#define LINE reinterpret_cast<GpLineGradient*>(nativeBrush)
#define MAKE_LINE(CALL)                                  \
    GpLineGradient* B = nullptr;                         \
    lastResult = CALL;                                   \
    nativeBrush = reinterpret_cast<GpBrush*>(B);
TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPointF& p1, const TGPPointF& p2, ARGB c1, ARGB c2) {
    MAKE_LINE(GdipCreateLineBrush(&p1, &p2, c1, c2, WrapModeTile, &B))
}
TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPoint& p1, const TGPPoint& p2, ARGB c1, ARGB c2) {
    MAKE_LINE(GdipCreateLineBrushI(&p1, &p2, c1, c2, WrapModeTile, &B))
}
TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& r, ARGB c1, ARGB c2, LinearGradientMode mode) {
    MAKE_LINE(GdipCreateLineBrushFromRect(&r, c1, c2, mode, WrapModeTile, &B))
}
TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRect& r, ARGB c1, ARGB c2, LinearGradientMode mode) {
    MAKE_LINE(GdipCreateLineBrushFromRectI(&r, c1, c2, mode, WrapModeTile, &B))
}
TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& r, ARGB c1, ARGB c2, float angle, bool scalable) {
    MAKE_LINE(GdipCreateLineBrushFromRectWithAngle(&r, c1, c2, angle, scalable, WrapModeTile, &B))
}
TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRect& r, ARGB c1, ARGB c2, float angle, bool scalable) {
    MAKE_LINE(GdipCreateLineBrushFromRectWithAngleI(&r, c1, c2, angle, scalable, WrapModeTile, &B))
}
#undef MAKE_LINE
Status TGPLinearGradientBrush::SetGammaCorrection(bool use) { return SetStatus(GdipSetLineGammaCorrection(LINE, use)); }
Status TGPLinearGradientBrush::SetInterpolationColors(const ARGB* colors, const float* positions, int count) {
    if (count <= 0) return SetStatus(InvalidParameter);
    return SetStatus(GdipSetLinePresetBlend(LINE, colors, positions, count));
}
#undef LINE

#define PATHB reinterpret_cast<GpPathGradient*>(nativeBrush)
TGPPathGradientBrush::TGPPathGradientBrush(TGPGraphicsPath* path) {
    GpPathGradient* B = nullptr;
    lastResult = GdipCreatePathGradientFromPath(path ? path->nativePath : nullptr, &B);
    nativeBrush = reinterpret_cast<GpBrush*>(B);
}
Status TGPPathGradientBrush::SetInterpolationColors(const ARGB* colors, const float* positions, int count) {
    if (count <= 0 || !colors) return SetStatus(InvalidParameter);
    return SetStatus(GdipSetPathGradientPresetBlend(PATHB, colors, positions, count));
}
Status TGPPathGradientBrush::SetGammaCorrection(bool use) { return SetStatus(GdipSetPathGradientGammaCorrection(PATHB, use)); }
Status TGPPathGradientBrush::SetWrapMode(WrapMode m) { return SetStatus(GdipSetPathGradientWrapMode(PATHB, m)); }
Status TGPPathGradientBrush::GetCenterColor(ARGB& color) {
    SetStatus(GdipGetPathGradientCenterColor(PATHB, &color));
    return lastResult;
}
Status TGPPathGradientBrush::SetCenterColor(ARGB color) {
    SetStatus(GdipSetPathGradientCenterColor(PATHB, color));
    return lastResult;
}
int TGPPathGradientBrush::GetPointCount() {
    INT N = 0;
    SetStatus(GdipGetPathGradientPointCount(PATHB, &N));
    return N;
}
Status TGPPathGradientBrush::GetSurroundColors(ARGB* colors, int& count) {
    if (!colors) return SetStatus(InvalidParameter);
    INT N = 0;
    const Status S = SetStatus(GdipGetPathGradientSurroundColorCount(PATHB, &N));
    if (S != Ok) return S;
    if (count < N || N <= 0) return SetStatus(InsufficientBuffer);
    const Status R = SetStatus(GdipGetPathGradientSurroundColorsWithCount(PATHB, colors, &N));
    if (R == Ok) count = N;
    return R;
}
Status TGPPathGradientBrush::SetSurroundColors(const ARGB* colors, int& count) {
    if (!colors || count <= 0 || GetPointCount() < count) return SetStatus(InvalidParameter);
    INT N = count;
    const Status S = SetStatus(GdipSetPathGradientSurroundColorsWithCount(PATHB, colors, &N));
    if (S == Ok) count = N;
    return S;
}
Status TGPPathGradientBrush::GetCenterPoint(TGPPointF& p) { return SetStatus(GdipGetPathGradientCenterPoint(PATHB, &p)); }
Status TGPPathGradientBrush::GetCenterPoint(TGPPoint& p) { return SetStatus(GdipGetPathGradientCenterPointI(PATHB, &p)); }
Status TGPPathGradientBrush::SetCenterPoint(const TGPPointF& p) { return SetStatus(GdipSetPathGradientCenterPoint(PATHB, &p)); }
Status TGPPathGradientBrush::SetCenterPoint(const TGPPoint& p) { return SetStatus(GdipSetPathGradientCenterPointI(PATHB, &p)); }
#undef PATHB

// ---- pen -----------------------------------------------------------------------------------------
TGPPen::TGPPen(ARGB color, float width) { lastResult = GdipCreatePen1(color, width, UnitWorld, &nativePen); }
TGPPen::TGPPen(TGPBrush* brush, float width) {
    lastResult = GdipCreatePen2(brush ? brush->nativeBrush : nullptr, width, UnitWorld, &nativePen);
}
TGPPen::~TGPPen() { GdipDeletePen(nativePen); }
Status TGPPen::SetBrush(TGPBrush* brush) { return SetStatus(GdipSetPenBrushFill(nativePen, brush ? brush->nativeBrush : nullptr)); }
TGPBrush* TGPPen::GetBrush() {
    TGPBrush* Result = nullptr;
    switch (GetPenType()) {
        case PenTypeSolidColor: Result = new TGPSolidBrush(); break;
        case PenTypeHatchFill: Result = new TGPHatchBrush(); break;
        case PenTypeTextureFill: Result = new TGPTextureBrush(); break;
        case PenTypePathGradient: Result = new TGPBrush(); break;
        case PenTypeLinearGradient: Result = new TGPLinearGradientBrush(); break;
        default: return nullptr;
    }
    SetStatus(GdipGetPenBrushFill(nativePen, &Result->nativeBrush));
    return Result;
}
PenType TGPPen::GetPenType() {
    PenType T = PenTypeUnknown;
    SetStatus(GdipGetPenFillType(nativePen, &T));
    return T;
}
Status TGPPen::SetDashStyle(DashStyle s) { return SetStatus(GdipSetPenDashStyle(nativePen, s)); }
DashStyle TGPPen::GetDashStyle() {
    DashStyle S = DashStyleSolid;
    SetStatus(GdipGetPenDashStyle(nativePen, &S));
    return S;
}
Status TGPPen::SetEndCap(LineCap c) { return SetStatus(GdipSetPenEndCap(nativePen, c)); }

// ---- fonts ---------------------------------------------------------------------------------------
TGPFontFamily::TGPFontFamily(const String& name, TGPFontCollection* fontCollection) {
    lastResult = GdipCreateFontFamilyFromName(name.c_str(), fontCollection ? fontCollection->nativeFontCollection : nullptr,
                                              &nativeFamily);
}
TGPFontFamily::~TGPFontFamily() { GdipDeleteFontFamily(nativeFamily); }
TGPFontFamily* TGPFontFamily::GenericSansSerif() { return GenericFamily(SansSerif, GdipGetGenericFontFamilySansSerif); }
TGPFontFamily* TGPFontFamily::GenericSerif() { return GenericFamily(Serif, GdipGetGenericFontFamilySerif); }
TGPFontFamily* TGPFontFamily::GenericMonospace() { return GenericFamily(Monospace, GdipGetGenericFontFamilyMonospace); }

TGPFont::TGPFont(TGPFontFamily* family, float emSize, int style, Unit unit_) {
    lastResult = GdipCreateFont(family ? family->nativeFamily : nullptr, emSize, style, unit_, &nativeFont);
}
TGPFont::TGPFont(const String& familyName, float emSize, int style, Unit unit_, TGPFontCollection* fontCollection) {
    TGPFontFamily Family(familyName, fontCollection);
    lastResult = GdipCreateFont(Family.nativeFamily, emSize, style, unit_, &nativeFont);
    if (lastResult != Ok)
        lastResult = GdipCreateFont(TGPFontFamily::GenericSansSerif()->nativeFamily, emSize, style, unit_, &nativeFont);
}
TGPFont::~TGPFont() { GdipDeleteFont(nativeFont); }

// ---- path and region -----------------------------------------------------------------------------
TGPGraphicsPath::TGPGraphicsPath(FillMode fillMode) { lastResult = GdipCreatePath(fillMode, &nativePath); }
TGPGraphicsPath::~TGPGraphicsPath() { GdipDeletePath(nativePath); }
Status TGPGraphicsPath::Reset() { return SetStatus(GdipResetPath(nativePath)); }
Status TGPGraphicsPath::CloseFigure() { return SetStatus(GdipClosePathFigure(nativePath)); }
Status TGPGraphicsPath::AddLine(const TGPPointF& a, const TGPPointF& b) { return AddLine(a.X, a.Y, b.X, b.Y); }
Status TGPGraphicsPath::AddLine(float x1, float y1, float x2, float y2) { return SetStatus(GdipAddPathLine(nativePath, x1, y1, x2, y2)); }
Status TGPGraphicsPath::AddLine(int x1, int y1, int x2, int y2) { return SetStatus(GdipAddPathLineI(nativePath, x1, y1, x2, y2)); }
Status TGPGraphicsPath::AddLines(const TGPPoint* p, int n) { return SetStatus(GdipAddPathLine2I(nativePath, p, n)); }
Status TGPGraphicsPath::AddRectangle(const TGPRectF& r) { return SetStatus(GdipAddPathRectangle(nativePath, r.X, r.Y, r.Width, r.Height)); }
Status TGPGraphicsPath::AddRectangle(const TGPRect& r) { return SetStatus(GdipAddPathRectangleI(nativePath, r.X, r.Y, r.Width, r.Height)); }
Status TGPGraphicsPath::AddArc(const TGPRectF& r, float s, float w) { return AddArc(r.X, r.Y, r.Width, r.Height, s, w); }
Status TGPGraphicsPath::AddArc(float x, float y, float w, float h, float s, float sw) {
    return SetStatus(GdipAddPathArc(nativePath, x, y, w, h, s, sw));
}
Status TGPGraphicsPath::AddEllipse(const TGPRectF& r) { return AddEllipse(r.X, r.Y, r.Width, r.Height); }
Status TGPGraphicsPath::AddEllipse(float x, float y, float w, float h) { return SetStatus(GdipAddPathEllipse(nativePath, x, y, w, h)); }
Status TGPGraphicsPath::AddPie(const TGPRectF& r, float s, float w) { return AddPie(r.X, r.Y, r.Width, r.Height, s, w); }
Status TGPGraphicsPath::AddPie(float x, float y, float w, float h, float s, float sw) {
    return SetStatus(GdipAddPathPie(nativePath, x, y, w, h, s, sw));
}
Status TGPGraphicsPath::AddPolygon(const TGPPointF* p, int n) { return SetStatus(GdipAddPathPolygon(nativePath, p, n)); }
Status TGPGraphicsPath::AddPolygon(const TGPPoint* p, int n) { return SetStatus(GdipAddPathPolygonI(nativePath, p, n)); }
Status TGPGraphicsPath::AddCurve(const TGPPointF* p, int n) { return SetStatus(GdipAddPathCurve(nativePath, p, n)); }
Status TGPGraphicsPath::AddCurve(const TGPPoint* p, int n) { return SetStatus(GdipAddPathCurveI(nativePath, p, n)); }
Status TGPGraphicsPath::AddCurve(const TGPPoint* p, int n, float t) { return SetStatus(GdipAddPathCurve2I(nativePath, p, n, t)); }
Status TGPGraphicsPath::AddBezier(const TGPPointF& a, const TGPPointF& b, const TGPPointF& c, const TGPPointF& d) {
    return AddBezier(a.X, a.Y, b.X, b.Y, c.X, c.Y, d.X, d.Y);
}
Status TGPGraphicsPath::AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    return SetStatus(GdipAddPathBezier(nativePath, x1, y1, x2, y2, x3, y3, x4, y4));
}
Status TGPGraphicsPath::AddString(const String& s, int length, TGPFontFamily* family, int style, float emSize,
                                  const TGPRectF& layoutRect, TGPStringFormat* format) {
    return SetStatus(GdipAddPathString(nativePath, s.c_str(), length, family ? family->nativeFamily : nullptr, style, emSize,
                                       &layoutRect, format ? format->nativeFormat : nullptr));
}
int TGPGraphicsPath::GetPointCount() {
    INT N = 0;
    SetStatus(GdipGetPointCount(nativePath, &N));
    return N;
}

TGPRegion::TGPRegion(const TGPRectF& rect) { lastResult = GdipCreateRegionRect(&rect, &nativeRegion); }
TGPRegion::TGPRegion(TGPGraphicsPath* path) { lastResult = GdipCreateRegionPath(path ? path->nativePath : nullptr, &nativeRegion); }
TGPRegion::~TGPRegion() { GdipDeleteRegion(nativeRegion); }
Status TGPRegion::Exclude(TGPGraphicsPath* path) {
    return SetStatus(GdipCombineRegionPath(nativeRegion, path ? path->nativePath : nullptr, CombineModeExclude));
}
Status TGPRegion::Union(TGPRegion* region) {
    return SetStatus(GdipCombineRegionRegion(nativeRegion, region ? region->nativeRegion : nullptr, CombineModeUnion));
}
