#pragma once
// The GDI+ flat API: anti-aliased drawing of paths, shapes, images and text on device contexts
// and images, with pens, solid, hatch, texture, linear- and path-gradient brushes, matrices,
// regions, fonts and string formats. Objects are opaque handles made and freed by the Gdip*
// functions; every function returns a Status. Drawing on a device context paints with the
// platform's anti-aliased painter and blends the result onto the DC's pixels.
#include <cstdint>
#include "host/win/WinDef.h"
#include "host/win/WinGdi.h"

namespace Gdiplus {

enum Status : int {
    Ok = 0, GenericError = 1, InvalidParameter = 2, OutOfMemory = 3, ObjectBusy = 4, InsufficientBuffer = 5,
    NotImplemented = 6, Win32Error = 7, WrongState = 8, Aborted = 9, FileNotFound = 10, ValueOverflow = 11,
    AccessDenied = 12, UnknownImageFormat = 13, FontFamilyNotFound = 14, FontStyleNotFound = 15,
    NotTrueTypeFont = 16, UnsupportedGdiplusVersion = 17, GdiplusNotInitialized = 18, PropertyNotFound = 19,
    PropertyNotSupported = 20
};

enum FillMode : int { FillModeAlternate = 0, FillModeWinding = 1 };
enum Unit : int { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3, UnitInch = 4, UnitDocument = 5, UnitMillimeter = 6 };
enum HatchStyle : int {
    HatchStyleHorizontal = 0, HatchStyleVertical = 1, HatchStyleForwardDiagonal = 2, HatchStyleBackwardDiagonal = 3,
    HatchStyleCross = 4, HatchStyleDiagonalCross = 5, HatchStyle05Percent = 6, HatchStyle10Percent = 7,
    HatchStyle20Percent = 8, HatchStyle25Percent = 9, HatchStyle30Percent = 10, HatchStyle40Percent = 11,
    HatchStyle50Percent = 12, HatchStyle60Percent = 13, HatchStyle70Percent = 14, HatchStyle75Percent = 15,
    HatchStyle80Percent = 16, HatchStyle90Percent = 17
};
enum DashStyle : int { DashStyleSolid = 0, DashStyleDash = 1, DashStyleDot = 2, DashStyleDashDot = 3, DashStyleDashDotDot = 4, DashStyleCustom = 5 };
enum LineCap : int { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2, LineCapTriangle = 3 };
enum WrapMode : int { WrapModeTile = 0, WrapModeTileFlipX = 1, WrapModeTileFlipY = 2, WrapModeTileFlipXY = 3, WrapModeClamp = 4 };
enum LinearGradientMode : int {
    LinearGradientModeHorizontal = 0, LinearGradientModeVertical = 1, LinearGradientModeForwardDiagonal = 2,
    LinearGradientModeBackwardDiagonal = 3
};
enum CombineMode : int { CombineModeReplace = 0, CombineModeIntersect = 1, CombineModeUnion = 2, CombineModeXor = 3, CombineModeExclude = 4, CombineModeComplement = 5 };
enum MatrixOrder : int { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };
enum SmoothingMode : int { SmoothingModeInvalid = -1, SmoothingModeDefault = 0, SmoothingModeHighSpeed = 1, SmoothingModeHighQuality = 2, SmoothingModeNone = 3, SmoothingModeAntiAlias = 4 };
enum CompositingQuality : int { CompositingQualityInvalid = -1, CompositingQualityDefault = 0, CompositingQualityHighSpeed = 1, CompositingQualityHighQuality = 2, CompositingQualityGammaCorrected = 3, CompositingQualityAssumeLinear = 4 };
enum TextRenderingHint : int {
    TextRenderingHintSystemDefault = 0, TextRenderingHintSingleBitPerPixelGridFit = 1, TextRenderingHintSingleBitPerPixel = 2,
    TextRenderingHintAntiAliasGridFit = 3, TextRenderingHintAntiAlias = 4, TextRenderingHintClearTypeGridFit = 5
};
enum StringAlignment : int { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
enum StringTrimming : int { StringTrimmingNone = 0, StringTrimmingCharacter = 1, StringTrimmingWord = 2, StringTrimmingEllipsisCharacter = 3, StringTrimmingEllipsisWord = 4, StringTrimmingEllipsisPath = 5 };
enum HotkeyPrefix : int { HotkeyPrefixNone = 0, HotkeyPrefixShow = 1, HotkeyPrefixHide = 2 };
enum FlushIntention : int { FlushIntentionFlush = 0, FlushIntentionSync = 1 };
enum RotateFlipType : int { RotateNoneFlipNone = 0, Rotate90FlipNone = 1, Rotate180FlipNone = 2, Rotate270FlipNone = 3, RotateNoneFlipX = 4, Rotate90FlipX = 5, Rotate180FlipX = 6, Rotate270FlipX = 7 };
enum ColorAdjustType : int { ColorAdjustTypeDefault = 0, ColorAdjustTypeBitmap = 1, ColorAdjustTypeBrush = 2, ColorAdjustTypePen = 3, ColorAdjustTypeText = 4, ColorAdjustTypeCount = 5, ColorAdjustTypeAny = 6 };
enum ColorMatrixFlags : int { ColorMatrixFlagsDefault = 0, ColorMatrixFlagsSkipGrays = 1, ColorMatrixFlagsAltGray = 2 };
enum ColorChannelFlags : int { ColorChannelFlagsC = 0, ColorChannelFlagsM, ColorChannelFlagsY, ColorChannelFlagsK, ColorChannelFlagsLast };
enum BrushType : int { BrushTypeSolidColor = 0, BrushTypeHatchFill = 1, BrushTypeTextureFill = 2, BrushTypePathGradient = 3, BrushTypeLinearGradient = 4 };
enum PenType : int { PenTypeSolidColor = 0, PenTypeHatchFill = 1, PenTypeTextureFill = 2, PenTypePathGradient = 3, PenTypeLinearGradient = 4, PenTypeUnknown = -1 };
enum FontStyle : int { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleBoldItalic = 3, FontStyleUnderline = 4, FontStyleStrikeout = 8 };

using ARGB = uint32_t;
using REAL = float;
using PixelFormat = int;
constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;

struct GpPointF { REAL X = 0, Y = 0; };
struct GpPoint { INT X = 0, Y = 0; };
struct GpRectF { REAL X = 0, Y = 0, Width = 0, Height = 0; };
struct GpRect { INT X = 0, Y = 0, Width = 0, Height = 0; };

struct GUID {
    uint32_t Data1;
    uint16_t Data2, Data3;
    uint8_t Data4[8];
    bool operator==(const GUID&) const = default;
};
using CLSID = GUID;

// The raw formats images report.
extern const GUID ImageFormatUndefined, ImageFormatMemoryBMP, ImageFormatBMP, ImageFormatEMF, ImageFormatWMF,
    ImageFormatJPEG, ImageFormatPNG, ImageFormatGIF, ImageFormatTIFF, ImageFormatEXIF, ImageFormatIcon;
// Encoders for saving: the image format's GUID doubles as its encoder's CLSID here.

struct ColorMatrix { REAL m[5][5]; };
struct ColorMap { ARGB oldColor, newColor; };
struct ColorPalette { UINT Flags; UINT Count; ARGB Entries[1]; };
struct EncoderParameter { GUID Guid; ULONG NumberOfValues; ULONG Type; void* Value; };
struct EncoderParameters { UINT Count; EncoderParameter Parameter[1]; };

struct GdiplusStartupInput {
    uint32_t GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};
using NotificationHookProc = Status (*)(ULONG_PTR* Token);
using NotificationUnhookProc = void (*)(ULONG_PTR Token);
struct GdiplusStartupOutput {
    NotificationHookProc NotificationHook = nullptr;
    NotificationUnhookProc NotificationUnhook = nullptr;
};

// A stream of bytes images are read from and written to (what the platform's COM stream offers).
class IStream {
public:
    virtual ~IStream() = default;
    // Reads up to Count bytes; Read receives the number read.
    virtual int32_t Read(void* Buffer, ULONG Count, ULONG* ReadCount) = 0;
    virtual int32_t Write(const void* Buffer, ULONG Count, ULONG* Written) = 0;
    // Origin 0 start, 1 current, 2 end.
    virtual int32_t Seek(int64_t Move, DWORD Origin, uint64_t* NewPosition) = 0;
    virtual uint64_t Size() = 0;
};

using DrawImageAbort = BOOL (*)(void*);
using GetThumbnailImageAbort = BOOL (*)(void*);

struct GpGraphics;
struct GpImage;
struct GpBitmap;
struct GpPen;
struct GpBrush;
struct GpSolidFill;
struct GpHatch;
struct GpTexture;
struct GpLineGradient;
struct GpPathGradient;
struct GpPath;
struct GpMatrix;
struct GpRegion;
struct GpFontFamily;
struct GpFont;
struct GpFontCollection;
struct GpStringFormat;
struct GpImageAttributes;
using GpStatus = Status;

}  // namespace Gdiplus

// A memory stream over a copy of Data (null Data: an empty stream); the caller deletes it.
Gdiplus::IStream* SHCreateMemStream(const BYTE* Data, UINT Size);

namespace Gdiplus {

Status GdiplusStartup(ULONG_PTR* Token, const GdiplusStartupInput* Input, GdiplusStartupOutput* Output);
void GdiplusShutdown(ULONG_PTR Token);
// True between a successful start-up and the matching shut-down.
bool GdiplusRunning();
void* GdipAlloc(size_t Size);   // null while GDI+ is not running
void GdipFree(void* Ptr);

// ---- graphics
Status GdipCreateFromHDC(HDC DC, GpGraphics** Graphics);
Status GdipGetImageGraphicsContext(GpImage* Image, GpGraphics** Graphics);
Status GdipDeleteGraphics(GpGraphics* Graphics);
Status GdipFlush(GpGraphics* Graphics, FlushIntention Intention);
Status GdipGraphicsClear(GpGraphics* Graphics, ARGB Color);
Status GdipGetDC(GpGraphics* Graphics, HDC* DC);
Status GdipReleaseDC(GpGraphics* Graphics, HDC DC);
Status GdipSetWorldTransform(GpGraphics* Graphics, GpMatrix* Matrix);
Status GdipResetWorldTransform(GpGraphics* Graphics);
Status GdipSetSmoothingMode(GpGraphics* Graphics, SmoothingMode Mode);
Status GdipGetSmoothingMode(GpGraphics* Graphics, SmoothingMode* Mode);
Status GdipSetTextRenderingHint(GpGraphics* Graphics, TextRenderingHint Hint);
Status GdipGetTextRenderingHint(GpGraphics* Graphics, TextRenderingHint* Hint);
Status GdipSetCompositingQuality(GpGraphics* Graphics, CompositingQuality Quality);
Status GdipGetCompositingQuality(GpGraphics* Graphics, CompositingQuality* Quality);
Status GdipDrawPath(GpGraphics* Graphics, GpPen* Pen, GpPath* Path);
Status GdipFillPath(GpGraphics* Graphics, GpBrush* Brush, GpPath* Path);
Status GdipFillRectangle(GpGraphics* Graphics, GpBrush* Brush, REAL X, REAL Y, REAL Width, REAL Height);
Status GdipFillRectangleI(GpGraphics* Graphics, GpBrush* Brush, INT X, INT Y, INT Width, INT Height);
Status GdipFillEllipse(GpGraphics* Graphics, GpBrush* Brush, REAL X, REAL Y, REAL Width, REAL Height);
Status GdipFillEllipseI(GpGraphics* Graphics, GpBrush* Brush, INT X, INT Y, INT Width, INT Height);
Status GdipDrawEllipse(GpGraphics* Graphics, GpPen* Pen, REAL X, REAL Y, REAL Width, REAL Height);
Status GdipDrawEllipseI(GpGraphics* Graphics, GpPen* Pen, INT X, INT Y, INT Width, INT Height);
Status GdipDrawRectangle(GpGraphics* Graphics, GpPen* Pen, REAL X, REAL Y, REAL Width, REAL Height);
Status GdipDrawRectangleI(GpGraphics* Graphics, GpPen* Pen, INT X, INT Y, INT Width, INT Height);
Status GdipDrawLine(GpGraphics* Graphics, GpPen* Pen, REAL X1, REAL Y1, REAL X2, REAL Y2);
Status GdipDrawLineI(GpGraphics* Graphics, GpPen* Pen, INT X1, INT Y1, INT X2, INT Y2);
Status GdipDrawArc(GpGraphics* Graphics, GpPen* Pen, REAL X, REAL Y, REAL Width, REAL Height, REAL StartAngle, REAL SweepAngle);
Status GdipDrawArcI(GpGraphics* Graphics, GpPen* Pen, INT X, INT Y, INT Width, INT Height, REAL StartAngle, REAL SweepAngle);
Status GdipFillPolygon(GpGraphics* Graphics, GpBrush* Brush, const GpPointF* Points, INT Count, FillMode Mode);
Status GdipFillPolygonI(GpGraphics* Graphics, GpBrush* Brush, const GpPoint* Points, INT Count, FillMode Mode);
Status GdipDrawImageI(GpGraphics* Graphics, GpImage* Image, INT X, INT Y);
Status GdipDrawImageRect(GpGraphics* Graphics, GpImage* Image, REAL X, REAL Y, REAL Width, REAL Height);
Status GdipDrawImageRectI(GpGraphics* Graphics, GpImage* Image, INT X, INT Y, INT Width, INT Height);
Status GdipDrawImageRectRect(GpGraphics* Graphics, GpImage* Image, REAL DstX, REAL DstY, REAL DstWidth, REAL DstHeight,
                             REAL SrcX, REAL SrcY, REAL SrcWidth, REAL SrcHeight, Unit SrcUnit,
                             GpImageAttributes* Attributes, DrawImageAbort Callback, void* CallbackData);
Status GdipSetClipRect(GpGraphics* Graphics, REAL X, REAL Y, REAL Width, REAL Height, CombineMode Mode);
Status GdipSetClipRegion(GpGraphics* Graphics, GpRegion* Region, CombineMode Mode);
Status GdipSetClipPath(GpGraphics* Graphics, GpPath* Path, CombineMode Mode);
Status GdipResetClip(GpGraphics* Graphics);
Status GdipMeasureString(GpGraphics* Graphics, const WCHAR* Text, INT Length, GpFont* Font, const GpRectF* LayoutRect,
                         GpStringFormat* Format, GpRectF* BoundingBox, INT* CodepointsFitted, INT* LinesFilled);
Status GdipDrawString(GpGraphics* Graphics, const WCHAR* Text, INT Length, GpFont* Font, const GpRectF* LayoutRect,
                      GpStringFormat* Format, GpBrush* Brush);

// ---- pens
Status GdipCreatePen1(ARGB Color, REAL Width, Unit U, GpPen** Pen);
Status GdipCreatePen2(GpBrush* Brush, REAL Width, Unit U, GpPen** Pen);
Status GdipDeletePen(GpPen* Pen);
Status GdipSetPenBrushFill(GpPen* Pen, GpBrush* Brush);
// A new brush (the caller deletes it) with the pen's fill.
Status GdipGetPenBrushFill(GpPen* Pen, GpBrush** Brush);
Status GdipGetPenFillType(GpPen* Pen, PenType* Type);
Status GdipSetPenDashStyle(GpPen* Pen, DashStyle Style);
Status GdipGetPenDashStyle(GpPen* Pen, DashStyle* Style);
Status GdipSetPenEndCap(GpPen* Pen, LineCap Cap);

// ---- brushes
Status GdipCreateSolidFill(ARGB Color, GpSolidFill** Brush);
Status GdipCreateHatchBrush(HatchStyle Style, ARGB Fore, ARGB Back, GpHatch** Brush);
Status GdipGetHatchStyle(GpHatch* Brush, HatchStyle* Style);
Status GdipGetHatchForegroundColor(GpHatch* Brush, ARGB* Color);
Status GdipGetHatchBackgroundColor(GpHatch* Brush, ARGB* Color);
Status GdipCreateTexture(GpImage* Image, WrapMode Mode, GpTexture** Brush);
Status GdipCreateTexture2(GpImage* Image, WrapMode Mode, REAL X, REAL Y, REAL Width, REAL Height, GpTexture** Brush);
Status GdipCreateTexture2I(GpImage* Image, WrapMode Mode, INT X, INT Y, INT Width, INT Height, GpTexture** Brush);
// A texture of the image's rectangle with the brush adjustments of the attributes applied, tiled
// by the attributes' wrap mode.
Status GdipCreateTextureIA(GpImage* Image, const GpImageAttributes* Attributes, REAL X, REAL Y, REAL Width, REAL Height,
                           GpTexture** Brush);
Status GdipCreateTextureIAI(GpImage* Image, const GpImageAttributes* Attributes, INT X, INT Y, INT Width, INT Height,
                            GpTexture** Brush);
Status GdipResetTextureTransform(GpTexture* Brush);
Status GdipTranslateTextureTransform(GpTexture* Brush, REAL DX, REAL DY, MatrixOrder Order);
Status GdipScaleTextureTransform(GpTexture* Brush, REAL SX, REAL SY, MatrixOrder Order);
Status GdipRotateTextureTransform(GpTexture* Brush, REAL Angle, MatrixOrder Order);
Status GdipSetTextureWrapMode(GpTexture* Brush, WrapMode Mode);
Status GdipGetTextureWrapMode(GpTexture* Brush, WrapMode* Mode);
// A copy of the texture's image (the caller disposes of it).
Status GdipGetTextureImage(GpTexture* Brush, GpImage** Image);
Status GdipCreateLineBrush(const GpPointF* P1, const GpPointF* P2, ARGB C1, ARGB C2, WrapMode Mode, GpLineGradient** Brush);
Status GdipCreateLineBrushI(const GpPoint* P1, const GpPoint* P2, ARGB C1, ARGB C2, WrapMode Mode, GpLineGradient** Brush);
Status GdipCreateLineBrushFromRect(const GpRectF* Rect, ARGB C1, ARGB C2, LinearGradientMode GradientMode, WrapMode Mode, GpLineGradient** Brush);
Status GdipCreateLineBrushFromRectI(const GpRect* Rect, ARGB C1, ARGB C2, LinearGradientMode GradientMode, WrapMode Mode, GpLineGradient** Brush);
Status GdipCreateLineBrushFromRectWithAngle(const GpRectF* Rect, ARGB C1, ARGB C2, REAL Angle, BOOL Scalable, WrapMode Mode, GpLineGradient** Brush);
Status GdipCreateLineBrushFromRectWithAngleI(const GpRect* Rect, ARGB C1, ARGB C2, REAL Angle, BOOL Scalable, WrapMode Mode, GpLineGradient** Brush);
Status GdipSetLineGammaCorrection(GpLineGradient* Brush, BOOL UseGamma);
Status GdipSetLinePresetBlend(GpLineGradient* Brush, const ARGB* Colors, const REAL* Positions, INT Count);
Status GdipCreatePathGradientFromPath(const GpPath* Path, GpPathGradient** Brush);
Status GdipSetPathGradientPresetBlend(GpPathGradient* Brush, const ARGB* Colors, const REAL* Positions, INT Count);
Status GdipSetPathGradientGammaCorrection(GpPathGradient* Brush, BOOL UseGamma);
Status GdipSetPathGradientWrapMode(GpPathGradient* Brush, WrapMode Mode);
Status GdipGetPathGradientCenterColor(GpPathGradient* Brush, ARGB* Color);
Status GdipSetPathGradientCenterColor(GpPathGradient* Brush, ARGB Color);
Status GdipGetPathGradientPointCount(GpPathGradient* Brush, INT* Count);
Status GdipGetPathGradientSurroundColorCount(GpPathGradient* Brush, INT* Count);
Status GdipGetPathGradientSurroundColorsWithCount(GpPathGradient* Brush, ARGB* Colors, INT* Count);
Status GdipSetPathGradientSurroundColorsWithCount(GpPathGradient* Brush, const ARGB* Colors, INT* Count);
Status GdipGetPathGradientCenterPoint(GpPathGradient* Brush, GpPointF* Point);
Status GdipGetPathGradientCenterPointI(GpPathGradient* Brush, GpPoint* Point);
Status GdipSetPathGradientCenterPoint(GpPathGradient* Brush, const GpPointF* Point);
Status GdipSetPathGradientCenterPointI(GpPathGradient* Brush, const GpPoint* Point);
Status GdipGetBrushType(GpBrush* Brush, BrushType* Type);
Status GdipDeleteBrush(GpBrush* Brush);

// ---- paths
Status GdipCreatePath(FillMode Mode, GpPath** Path);
Status GdipDeletePath(GpPath* Path);
Status GdipResetPath(GpPath* Path);
Status GdipGetPointCount(GpPath* Path, INT* Count);
Status GdipClosePathFigure(GpPath* Path);
Status GdipAddPathLine(GpPath* Path, REAL X1, REAL Y1, REAL X2, REAL Y2);
Status GdipAddPathLineI(GpPath* Path, INT X1, INT Y1, INT X2, INT Y2);
Status GdipAddPathLine2I(GpPath* Path, const GpPoint* Points, INT Count);
Status GdipAddPathRectangle(GpPath* Path, REAL X, REAL Y, REAL Width, REAL Height);
Status GdipAddPathRectangleI(GpPath* Path, INT X, INT Y, INT Width, INT Height);
Status GdipAddPathArc(GpPath* Path, REAL X, REAL Y, REAL Width, REAL Height, REAL StartAngle, REAL SweepAngle);
Status GdipAddPathArcI(GpPath* Path, INT X, INT Y, INT Width, INT Height, REAL StartAngle, REAL SweepAngle);
Status GdipAddPathEllipse(GpPath* Path, REAL X, REAL Y, REAL Width, REAL Height);
Status GdipAddPathEllipseI(GpPath* Path, INT X, INT Y, INT Width, INT Height);
Status GdipAddPathPie(GpPath* Path, REAL X, REAL Y, REAL Width, REAL Height, REAL StartAngle, REAL SweepAngle);
Status GdipAddPathPieI(GpPath* Path, INT X, INT Y, INT Width, INT Height, REAL StartAngle, REAL SweepAngle);
Status GdipAddPathPolygon(GpPath* Path, const GpPointF* Points, INT Count);
Status GdipAddPathPolygonI(GpPath* Path, const GpPoint* Points, INT Count);
Status GdipAddPathCurve(GpPath* Path, const GpPointF* Points, INT Count);
Status GdipAddPathCurveI(GpPath* Path, const GpPoint* Points, INT Count);
Status GdipAddPathCurve2I(GpPath* Path, const GpPoint* Points, INT Count, REAL Tension);
Status GdipAddPathBezier(GpPath* Path, REAL X1, REAL Y1, REAL X2, REAL Y2, REAL X3, REAL Y3, REAL X4, REAL Y4);
Status GdipAddPathString(GpPath* Path, const WCHAR* Text, INT Length, const GpFontFamily* Family, INT Style,
                         REAL EmSize, const GpRectF* LayoutRect, const GpStringFormat* Format);

// ---- matrices
Status GdipCreateMatrix(GpMatrix** Matrix);
Status GdipCreateMatrix2(REAL M11, REAL M12, REAL M21, REAL M22, REAL DX, REAL DY, GpMatrix** Matrix);
Status GdipCreateMatrix3(const GpRectF* Rect, const GpPointF* DstPlg, GpMatrix** Matrix);
Status GdipCreateMatrix3I(const GpRect* Rect, const GpPoint* DstPlg, GpMatrix** Matrix);
Status GdipCloneMatrix(GpMatrix* Matrix, GpMatrix** Clone);
Status GdipDeleteMatrix(GpMatrix* Matrix);
Status GdipGetMatrixElements(const GpMatrix* Matrix, REAL* Elements);
Status GdipSetMatrixElements(GpMatrix* Matrix, REAL M11, REAL M12, REAL M21, REAL M22, REAL DX, REAL DY);
Status GdipMultiplyMatrix(GpMatrix* Matrix, GpMatrix* Other, MatrixOrder Order);
Status GdipTranslateMatrix(GpMatrix* Matrix, REAL DX, REAL DY, MatrixOrder Order);
Status GdipScaleMatrix(GpMatrix* Matrix, REAL SX, REAL SY, MatrixOrder Order);
Status GdipRotateMatrix(GpMatrix* Matrix, REAL Angle, MatrixOrder Order);
Status GdipShearMatrix(GpMatrix* Matrix, REAL SX, REAL SY, MatrixOrder Order);
Status GdipInvertMatrix(GpMatrix* Matrix);
Status GdipTransformMatrixPoints(GpMatrix* Matrix, GpPointF* Points, INT Count);
Status GdipTransformMatrixPointsI(GpMatrix* Matrix, GpPoint* Points, INT Count);
Status GdipVectorTransformMatrixPoints(GpMatrix* Matrix, GpPointF* Points, INT Count);
Status GdipVectorTransformMatrixPointsI(GpMatrix* Matrix, GpPoint* Points, INT Count);
Status GdipIsMatrixInvertible(const GpMatrix* Matrix, BOOL* Result);
Status GdipIsMatrixIdentity(const GpMatrix* Matrix, BOOL* Result);

// ---- regions
Status GdipCreateRegionRect(const GpRectF* Rect, GpRegion** Region);
Status GdipCreateRegionPath(GpPath* Path, GpRegion** Region);
Status GdipCombineRegionPath(GpRegion* Region, GpPath* Path, CombineMode Mode);
Status GdipCombineRegionRegion(GpRegion* Region, GpRegion* Other, CombineMode Mode);
Status GdipDeleteRegion(GpRegion* Region);

// ---- fonts and string formats
Status GdipCreateFontFamilyFromName(const WCHAR* Name, GpFontCollection* Collection, GpFontFamily** Family);
Status GdipDeleteFontFamily(GpFontFamily* Family);
Status GdipGetGenericFontFamilySansSerif(GpFontFamily** Family);
Status GdipGetGenericFontFamilySerif(GpFontFamily** Family);
Status GdipGetGenericFontFamilyMonospace(GpFontFamily** Family);
Status GdipCreateFont(const GpFontFamily* Family, REAL EmSize, INT Style, Unit U, GpFont** Font);
Status GdipDeleteFont(GpFont* Font);
Status GdipCreateStringFormat(INT Flags, WORD Language, GpStringFormat** Format);
Status GdipCloneStringFormat(const GpStringFormat* Format, GpStringFormat** Clone);
Status GdipDeleteStringFormat(GpStringFormat* Format);
Status GdipSetStringFormatAlign(GpStringFormat* Format, StringAlignment Align);
Status GdipGetStringFormatAlign(GpStringFormat* Format, StringAlignment* Align);
Status GdipSetStringFormatLineAlign(GpStringFormat* Format, StringAlignment Align);
Status GdipGetStringFormatLineAlign(GpStringFormat* Format, StringAlignment* Align);
Status GdipSetStringFormatFlags(GpStringFormat* Format, INT Flags);
Status GdipGetStringFormatFlags(GpStringFormat* Format, INT* Flags);
Status GdipSetStringFormatTrimming(GpStringFormat* Format, StringTrimming Trimming);
Status GdipGetStringFormatTrimming(GpStringFormat* Format, StringTrimming* Trimming);
Status GdipSetStringFormatHotkeyPrefix(GpStringFormat* Format, INT Prefix);
Status GdipGetStringFormatHotkeyPrefix(GpStringFormat* Format, INT* Prefix);

// ---- images
Status GdipLoadImageFromFile(const WCHAR* FileName, GpImage** Image);
Status GdipLoadImageFromFileICM(const WCHAR* FileName, GpImage** Image);
Status GdipLoadImageFromStream(IStream* Stream, GpImage** Image);
Status GdipLoadImageFromStreamICM(IStream* Stream, GpImage** Image);
Status GdipCreateBitmapFromStream(IStream* Stream, GpBitmap** Bitmap);
Status GdipCreateBitmapFromStreamICM(IStream* Stream, GpBitmap** Bitmap);
Status GdipCreateBitmapFromScan0(INT Width, INT Height, INT Stride, PixelFormat Format, BYTE* Scan0, GpBitmap** Bitmap);
Status GdipDisposeImage(GpImage* Image);
Status GdipGetImageWidth(GpImage* Image, UINT* Width);
Status GdipGetImageHeight(GpImage* Image, UINT* Height);
Status GdipGetImagePixelFormat(GpImage* Image, PixelFormat* Format);
Status GdipGetImageRawFormat(GpImage* Image, GUID* Format);
Status GdipGetImageThumbnail(GpImage* Image, UINT Width, UINT Height, GpImage** Thumbnail,
                             GetThumbnailImageAbort Callback, void* CallbackData);
Status GdipImageRotateFlip(GpImage* Image, RotateFlipType Type);
// Encoders: the PNG, BMP and JPEG format GUIDs.
Status GdipSaveImageToFile(GpImage* Image, const WCHAR* FileName, const CLSID* Encoder, const EncoderParameters* Params);
Status GdipSaveImageToStream(GpImage* Image, IStream* Stream, const CLSID* Encoder, const EncoderParameters* Params);
Status GdipSaveAddImage(GpImage* Image, GpImage* NewImage, const EncoderParameters* Params);
// A 32-bit DIB section of the bitmap over Background (the caller deletes it).
Status GdipCreateHBITMAPFromBitmap(GpBitmap* Bitmap, HBITMAP* Result, ARGB Background);
Status GdipBitmapGetPixel(GpBitmap* Bitmap, INT X, INT Y, ARGB* Color);
Status GdipBitmapSetPixel(GpBitmap* Bitmap, INT X, INT Y, ARGB Color);

// ---- image attributes
Status GdipCreateImageAttributes(GpImageAttributes** Attributes);
Status GdipCloneImageAttributes(const GpImageAttributes* Attributes, GpImageAttributes** Clone);
Status GdipDisposeImageAttributes(GpImageAttributes* Attributes);
Status GdipResetImageAttributes(GpImageAttributes* Attributes, ColorAdjustType Type);
Status GdipSetImageAttributesToIdentity(GpImageAttributes* Attributes, ColorAdjustType Type);
Status GdipSetImageAttributesColorKeys(GpImageAttributes* Attributes, ColorAdjustType Type, BOOL Enable, ARGB Low, ARGB High);
Status GdipSetImageAttributesColorMatrix(GpImageAttributes* Attributes, ColorAdjustType Type, BOOL Enable,
                                         const ColorMatrix* Matrix, const ColorMatrix* GrayMatrix, ColorMatrixFlags Flags);
Status GdipSetImageAttributesThreshold(GpImageAttributes* Attributes, ColorAdjustType Type, BOOL Enable, REAL Threshold);
Status GdipSetImageAttributesGamma(GpImageAttributes* Attributes, ColorAdjustType Type, BOOL Enable, REAL Gamma);
Status GdipSetImageAttributesNoOp(GpImageAttributes* Attributes, ColorAdjustType Type, BOOL Enable);
Status GdipSetImageAttributesOutputChannel(GpImageAttributes* Attributes, ColorAdjustType Type, BOOL Enable, ColorChannelFlags Flags);
Status GdipSetImageAttributesOutputChannelColorProfile(GpImageAttributes* Attributes, ColorAdjustType Type, BOOL Enable, const WCHAR* FileName);
Status GdipSetImageAttributesRemapTable(GpImageAttributes* Attributes, ColorAdjustType Type, BOOL Enable, UINT MapSize, const ColorMap* Map);
Status GdipSetImageAttributesWrapMode(GpImageAttributes* Attributes, WrapMode Wrap, ARGB Color, BOOL Clamp);
Status GdipGetImageAttributesAdjustedPalette(GpImageAttributes* Attributes, ColorPalette* Palette, ColorAdjustType Type);

}  // namespace Gdiplus
