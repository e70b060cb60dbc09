// GDI+ start-up, allocation, pens, brushes, matrices, fonts, string formats and image attributes.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include "host/win/GdiPlusInternal.h"
#include "host/rtl/FileUtils.h"

namespace Gdiplus {

const GUID ImageFormatUndefined = {0xb96b3ca9, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatMemoryBMP = {0xb96b3caa, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatBMP = {0xb96b3cab, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatEMF = {0xb96b3cac, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatWMF = {0xb96b3cad, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatJPEG = {0xb96b3cae, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatPNG = {0xb96b3caf, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatGIF = {0xb96b3cb0, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatTIFF = {0xb96b3cb1, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatEXIF = {0xb96b3cb2, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatIcon = {0xb96b3cb5, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

namespace {

std::mutex StartLock;
int StartCount = 0;
std::atomic<ULONG_PTR> NextToken{1};

Status HookProc(ULONG_PTR* Token) {
    if (Token) *Token = 1;
    return Ok;
}
void UnhookProc(ULONG_PTR) {}

template <class T>
Status Make(T** Out, T* Value) {
    if (!Out) {
        delete Value;
        return InvalidParameter;
    }
    *Out = Value;
    return Ok;
}

void Multiply(REAL* R, const REAL* A, const REAL* B) {   // R = A x B (row vectors: A first)
    REAL T[6] = {A[0] * B[0] + A[1] * B[2],        A[0] * B[1] + A[1] * B[3],
                 A[2] * B[0] + A[3] * B[2],        A[2] * B[1] + A[3] * B[3],
                 A[4] * B[0] + A[5] * B[2] + B[4], A[4] * B[1] + A[5] * B[3] + B[5]};
    std::copy(T, T + 6, R);
}

Status Combine(GpMatrix* M, const REAL* Op, MatrixOrder Order) {
    if (!M) return InvalidParameter;
    if (Order == MatrixOrderAppend) Multiply(M->M, M->M, Op);
    else Multiply(M->M, Op, M->M);
    return Ok;
}

Status SetBlend(GpBrush* B, const ARGB* Colors, const REAL* Positions, INT Count) {
    if (!B || !Colors || !Positions || Count < 2) return InvalidParameter;
    B->BlendColors.assign(Colors, Colors + Count);
    B->BlendPositions.assign(Positions, Positions + Count);
    return Ok;
}

}  // namespace

uint32_t Premultiply(uint32_t P) {
    const uint32_t A = P >> 24;
    if (A == 255) return P;
    auto C = [A](uint32_t V) { return (V * A + 127) / 255; };
    return (A << 24) | (C((P >> 16) & 0xFF) << 16) | (C((P >> 8) & 0xFF) << 8) | C(P & 0xFF);
}

uint32_t Unpremultiply(uint32_t P) {
    const uint32_t A = P >> 24;
    if (A == 255 || A == 0) return A == 0 ? 0 : P;
    auto C = [A](uint32_t V) { return std::min<uint32_t>(255, (V * 255 + A / 2) / A); };
    return (A << 24) | (C((P >> 16) & 0xFF) << 16) | (C((P >> 8) & 0xFF) << 8) | C(P & 0xFF);
}

Status GdiplusStartup(ULONG_PTR* Token, const GdiplusStartupInput* Input, GdiplusStartupOutput* Output) {
    if (!Token || !Input) return InvalidParameter;
    if (Input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
    std::lock_guard<std::mutex> L(StartLock);
    ++StartCount;
    *Token = NextToken++;
    if (Output) {
        Output->NotificationHook = HookProc;
        Output->NotificationUnhook = UnhookProc;
    }
    return Ok;
}

void GdiplusShutdown(ULONG_PTR Token) {
    if (Token == 0) return;
    std::lock_guard<std::mutex> L(StartLock);
    if (StartCount > 0) --StartCount;
}

bool GdiplusRunning() {
    std::lock_guard<std::mutex> L(StartLock);
    return StartCount > 0;
}

void* GdipAlloc(size_t Size) { return GdiplusRunning() ? std::malloc(Size ? Size : 1) : nullptr; }
void GdipFree(void* Ptr) { std::free(Ptr); }

// ---- pens ------------------------------------------------------------------------------------------
Status GdipCreatePen1(ARGB Color, REAL Width, Unit, GpPen** Pen) {
    if (Status S = Running()) return S;
    auto* P = new GpPen;
    P->Color = Color;
    P->Width = Width;
    return Make(Pen, P);
}

Status GdipCreatePen2(GpBrush* Brush, REAL Width, Unit, GpPen** Pen) {
    if (Status S = Running()) return S;
    if (!Brush) return InvalidParameter;
    auto* P = new GpPen;
    P->Width = Width;
    P->Brush = std::make_unique<GpBrush>(*Brush);
    P->Color = Brush->Color;
    return Make(Pen, P);
}

Status GdipDeletePen(GpPen* Pen) {
    delete Pen;
    return Ok;
}

Status GdipSetPenBrushFill(GpPen* Pen, GpBrush* Brush) {
    if (!Pen || !Brush) return InvalidParameter;
    Pen->Brush = std::make_unique<GpBrush>(*Brush);
    Pen->Color = Brush->Color;
    return Ok;
}

Status GdipGetPenBrushFill(GpPen* Pen, GpBrush** Brush) {
    if (!Pen || !Brush) return InvalidParameter;
    if (Pen->Brush) {
        *Brush = new GpBrush(*Pen->Brush);
    } else {
        auto* B = new GpSolidFill;
        B->Color = Pen->Color;
        *Brush = B;
    }
    return Ok;
}

Status GdipGetPenFillType(GpPen* Pen, PenType* Type) {
    if (!Pen || !Type) return InvalidParameter;
    *Type = Pen->Brush ? static_cast<PenType>(Pen->Brush->Type) : PenTypeSolidColor;
    return Ok;
}

Status GdipSetPenDashStyle(GpPen* Pen, DashStyle Style) {
    if (!Pen) return InvalidParameter;
    Pen->Dash = Style;
    return Ok;
}

Status GdipGetPenDashStyle(GpPen* Pen, DashStyle* Style) {
    if (!Pen || !Style) return InvalidParameter;
    *Style = Pen->Dash;
    return Ok;
}

Status GdipSetPenEndCap(GpPen* Pen, LineCap Cap) {
    if (!Pen) return InvalidParameter;
    Pen->EndCap = Cap;
    return Ok;
}

// ---- brushes ---------------------------------------------------------------------------------------
Status GdipCreateSolidFill(ARGB Color, GpSolidFill** Brush) {
    if (Status S = Running()) return S;
    auto* B = new GpSolidFill;
    B->Color = Color;
    return Make(Brush, B);
}

Status GdipCreateHatchBrush(HatchStyle Style, ARGB Fore, ARGB Back, GpHatch** Brush) {
    if (Status S = Running()) return S;
    if (Style < HatchStyleHorizontal || Style > HatchStyle90Percent) return InvalidParameter;
    auto* B = new GpHatch;
    B->Type = BrushTypeHatchFill;
    B->Hatch = Style;
    B->Fore = Fore;
    B->Back = Back;
    B->Color = Fore;
    return Make(Brush, B);
}

Status GdipGetHatchStyle(GpHatch* Brush, HatchStyle* Style) {
    if (!Brush || !Style) return InvalidParameter;
    *Style = Brush->Hatch;
    return Ok;
}

Status GdipGetHatchForegroundColor(GpHatch* Brush, ARGB* Color) {
    if (!Brush || !Color) return InvalidParameter;
    *Color = Brush->Fore;
    return Ok;
}

Status GdipGetHatchBackgroundColor(GpHatch* Brush, ARGB* Color) {
    if (!Brush || !Color) return InvalidParameter;
    *Color = Brush->Back;
    return Ok;
}

Status GdipCreateTexture2(GpImage* Image, WrapMode Mode, REAL X, REAL Y, REAL Width, REAL Height, GpTexture** Brush) {
    if (Status S = Running()) return S;
    if (!Image || Image->Width == 0) return InvalidParameter;
    const int L = std::max(0, int(X)), T = std::max(0, int(Y));
    const int W = std::min(Image->Width - L, int(Width)), H = std::min(Image->Height - T, int(Height));
    if (W <= 0 || H <= 0) return InvalidParameter;
    auto Part = std::make_shared<GpImage>();
    Part->Width = W;
    Part->Height = H;
    Part->Pixels.resize(size_t(W) * H);
    for (int Row = 0; Row < H; ++Row)
        std::copy_n(Image->Pixels.begin() + (size_t(T + Row) * Image->Width + L), W, Part->Pixels.begin() + size_t(Row) * W);
    auto* B = new GpTexture;
    B->Type = BrushTypeTextureFill;
    B->Texture = Part;
    B->Wrap = Mode;
    return Make(Brush, B);
}

Status GdipCreateTextureIA(GpImage* Image, const GpImageAttributes* Attributes, REAL X, REAL Y, REAL Width,
                           REAL Height, GpTexture** Brush) {
    const Status S = GdipCreateTexture2(Image, Attributes ? Attributes->Wrap : WrapModeTile, X, Y, Width, Height, Brush);
    if (S == Ok && Attributes) Attributes->For(ColorAdjustTypeBrush).Apply((*Brush)->Texture->Pixels);
    return S;
}

Status GdipCreateTextureIAI(GpImage* Image, const GpImageAttributes* Attributes, INT X, INT Y, INT Width, INT Height,
                            GpTexture** Brush) {
    return GdipCreateTextureIA(Image, Attributes, REAL(X), REAL(Y), REAL(Width), REAL(Height), Brush);
}

Status GdipCreateTexture(GpImage* Image, WrapMode Mode, GpTexture** Brush) {
    if (!Image) return InvalidParameter;
    return GdipCreateTexture2(Image, Mode, 0, 0, REAL(Image->Width), REAL(Image->Height), Brush);
}

Status GdipCreateTexture2I(GpImage* Image, WrapMode Mode, INT X, INT Y, INT Width, INT Height, GpTexture** Brush) {
    return GdipCreateTexture2(Image, Mode, REAL(X), REAL(Y), REAL(Width), REAL(Height), Brush);
}

Status GdipResetTextureTransform(GpTexture* Brush) {
    if (!Brush) return InvalidParameter;
    Brush->Transform = GpMatrix();
    return Ok;
}

Status GdipTranslateTextureTransform(GpTexture* Brush, REAL DX, REAL DY, MatrixOrder Order) {
    const REAL Op[6] = {1, 0, 0, 1, DX, DY};
    return Brush ? Combine(&Brush->Transform, Op, Order) : InvalidParameter;
}

Status GdipScaleTextureTransform(GpTexture* Brush, REAL SX, REAL SY, MatrixOrder Order) {
    const REAL Op[6] = {SX, 0, 0, SY, 0, 0};
    return Brush ? Combine(&Brush->Transform, Op, Order) : InvalidParameter;
}

Status GdipRotateTextureTransform(GpTexture* Brush, REAL Angle, MatrixOrder Order) {
    const double R = Angle * M_PI / 180;
    const REAL Op[6] = {REAL(std::cos(R)), REAL(std::sin(R)), REAL(-std::sin(R)), REAL(std::cos(R)), 0, 0};
    return Brush ? Combine(&Brush->Transform, Op, Order) : InvalidParameter;
}

Status GdipSetTextureWrapMode(GpTexture* Brush, WrapMode Mode) {
    if (!Brush) return InvalidParameter;
    Brush->Wrap = Mode;
    return Ok;
}

Status GdipGetTextureWrapMode(GpTexture* Brush, WrapMode* Mode) {
    if (!Brush || !Mode) return InvalidParameter;
    *Mode = Brush->Wrap;
    return Ok;
}

Status GdipGetTextureImage(GpTexture* Brush, GpImage** Image) {
    if (!Brush || !Image || !Brush->Texture) return InvalidParameter;
    auto* Copy = new GpBitmap;
    static_cast<GpImage&>(*Copy) = *Brush->Texture;
    *Image = Copy;
    return Ok;
}

Status GdipCreateLineBrush(const GpPointF* P1, const GpPointF* P2, ARGB C1, ARGB C2, WrapMode Mode, GpLineGradient** Brush) {
    if (Status S = Running()) return S;
    if (!P1 || !P2) return InvalidParameter;
    auto* B = new GpLineGradient;
    B->Type = BrushTypeLinearGradient;
    B->P1 = *P1;
    B->P2 = *P2;
    B->C1 = C1;
    B->C2 = C2;
    B->Color = C1;
    B->Wrap = Mode;
    return Make(Brush, B);
}

Status GdipCreateLineBrushI(const GpPoint* P1, const GpPoint* P2, ARGB C1, ARGB C2, WrapMode Mode, GpLineGradient** Brush) {
    if (!P1 || !P2) return InvalidParameter;
    const GpPointF A{REAL(P1->X), REAL(P1->Y)}, B{REAL(P2->X), REAL(P2->Y)};
    return GdipCreateLineBrush(&A, &B, C1, C2, Mode, Brush);
}

Status GdipCreateLineBrushFromRectWithAngle(const GpRectF* Rect, ARGB C1, ARGB C2, REAL Angle, BOOL, WrapMode Mode,
                                            GpLineGradient** Brush) {
    if (!Rect) return InvalidParameter;
    // The gradient runs through the rectangle's centre at the angle, across its whole extent.
    const double R = Angle * M_PI / 180, DX = std::cos(R), DY = std::sin(R);
    const double Half = (std::abs(DX) * Rect->Width + std::abs(DY) * Rect->Height) / 2;
    const double CX = Rect->X + Rect->Width / 2.0, CY = Rect->Y + Rect->Height / 2.0;
    const GpPointF A{REAL(CX - DX * Half), REAL(CY - DY * Half)}, B{REAL(CX + DX * Half), REAL(CY + DY * Half)};
    return GdipCreateLineBrush(&A, &B, C1, C2, Mode, Brush);
}

Status GdipCreateLineBrushFromRect(const GpRectF* Rect, ARGB C1, ARGB C2, LinearGradientMode GradientMode, WrapMode Mode,
                                   GpLineGradient** Brush) {
    static const REAL Angles[] = {0, 90, 45, 135};
    if (!Rect || GradientMode < 0 || GradientMode > 3) return InvalidParameter;
    return GdipCreateLineBrushFromRectWithAngle(Rect, C1, C2, Angles[GradientMode], FALSE, Mode, Brush);
}

Status GdipCreateLineBrushFromRectI(const GpRect* Rect, ARGB C1, ARGB C2, LinearGradientMode GradientMode, WrapMode Mode,
                                    GpLineGradient** Brush) {
    if (!Rect) return InvalidParameter;
    const GpRectF R{REAL(Rect->X), REAL(Rect->Y), REAL(Rect->Width), REAL(Rect->Height)};
    return GdipCreateLineBrushFromRect(&R, C1, C2, GradientMode, Mode, Brush);
}

Status GdipCreateLineBrushFromRectWithAngleI(const GpRect* Rect, ARGB C1, ARGB C2, REAL Angle, BOOL Scalable,
                                             WrapMode Mode, GpLineGradient** Brush) {
    if (!Rect) return InvalidParameter;
    const GpRectF R{REAL(Rect->X), REAL(Rect->Y), REAL(Rect->Width), REAL(Rect->Height)};
    return GdipCreateLineBrushFromRectWithAngle(&R, C1, C2, Angle, Scalable, Mode, Brush);
}

Status GdipSetLineGammaCorrection(GpLineGradient* Brush, BOOL UseGamma) {
    if (!Brush) return InvalidParameter;
    Brush->Gamma = UseGamma != FALSE;
    return Ok;
}

Status GdipSetLinePresetBlend(GpLineGradient* Brush, const ARGB* Colors, const REAL* Positions, INT Count) {
    return SetBlend(Brush, Colors, Positions, Count);
}

Status GdipSetPathGradientPresetBlend(GpPathGradient* Brush, const ARGB* Colors, const REAL* Positions, INT Count) {
    return SetBlend(Brush, Colors, Positions, Count);
}

Status GdipCreatePathGradientFromPath(const GpPath* Path, GpPathGradient** Brush) {
    if (Status S = Running()) return S;
    if (!Path || Path->Points.empty()) return OutOfMemory;
    auto* B = new GpPathGradient;
    B->Type = BrushTypePathGradient;
    B->PathPoints = Path->Points;
    double SX = 0, SY = 0;
    for (const GpPointF& P : Path->Points) SX += P.X, SY += P.Y;
    B->CenterPoint = {REAL(SX / Path->Points.size()), REAL(SY / Path->Points.size())};
    B->Surround.assign(1, 0xFFFFFFFF);
    B->Wrap = WrapModeClamp;
    return Make(Brush, B);
}

Status GdipSetPathGradientGammaCorrection(GpPathGradient* Brush, BOOL UseGamma) {
    if (!Brush) return InvalidParameter;
    Brush->Gamma = UseGamma != FALSE;
    return Ok;
}

Status GdipSetPathGradientWrapMode(GpPathGradient* Brush, WrapMode Mode) {
    if (!Brush) return InvalidParameter;
    Brush->Wrap = Mode;
    return Ok;
}

Status GdipGetPathGradientCenterColor(GpPathGradient* Brush, ARGB* Color) {
    if (!Brush || !Color) return InvalidParameter;
    *Color = Brush->CenterColor;
    return Ok;
}

Status GdipSetPathGradientCenterColor(GpPathGradient* Brush, ARGB Color) {
    if (!Brush) return InvalidParameter;
    Brush->CenterColor = Color;
    return Ok;
}

Status GdipGetPathGradientPointCount(GpPathGradient* Brush, INT* Count) {
    if (!Brush || !Count) return InvalidParameter;
    *Count = INT(Brush->PathPoints.size());
    return Ok;
}

Status GdipGetPathGradientSurroundColorCount(GpPathGradient* Brush, INT* Count) {
    if (!Brush || !Count) return InvalidParameter;
    *Count = INT(Brush->Surround.size());
    return Ok;
}

Status GdipGetPathGradientSurroundColorsWithCount(GpPathGradient* Brush, ARGB* Colors, INT* Count) {
    if (!Brush || !Colors || !Count) return InvalidParameter;
    if (*Count < INT(Brush->Surround.size())) return InsufficientBuffer;
    std::copy(Brush->Surround.begin(), Brush->Surround.end(), Colors);
    *Count = INT(Brush->Surround.size());
    return Ok;
}

Status GdipSetPathGradientSurroundColorsWithCount(GpPathGradient* Brush, const ARGB* Colors, INT* Count) {
    if (!Brush || !Colors || !Count || *Count <= 0 || *Count > INT(Brush->PathPoints.size())) return InvalidParameter;
    Brush->Surround.assign(Colors, Colors + *Count);
    return Ok;
}

Status GdipGetPathGradientCenterPoint(GpPathGradient* Brush, GpPointF* Point) {
    if (!Brush || !Point) return InvalidParameter;
    *Point = Brush->CenterPoint;
    return Ok;
}

Status GdipGetPathGradientCenterPointI(GpPathGradient* Brush, GpPoint* Point) {
    if (!Brush || !Point) return InvalidParameter;
    *Point = {INT(std::lround(Brush->CenterPoint.X)), INT(std::lround(Brush->CenterPoint.Y))};
    return Ok;
}

Status GdipSetPathGradientCenterPoint(GpPathGradient* Brush, const GpPointF* Point) {
    if (!Brush || !Point) return InvalidParameter;
    Brush->CenterPoint = *Point;
    return Ok;
}

Status GdipSetPathGradientCenterPointI(GpPathGradient* Brush, const GpPoint* Point) {
    if (!Point) return InvalidParameter;
    const GpPointF P{REAL(Point->X), REAL(Point->Y)};
    return GdipSetPathGradientCenterPoint(Brush, &P);
}

Status GdipGetBrushType(GpBrush* Brush, BrushType* Type) {
    if (!Brush || !Type) return InvalidParameter;
    *Type = Brush->Type;
    return Ok;
}

Status GdipDeleteBrush(GpBrush* Brush) {
    delete Brush;
    return Ok;
}

// ---- matrices ------------------------------------------------------------------------------------
Status GdipCreateMatrix(GpMatrix** Matrix) {
    if (Status S = Running()) return S;
    return Make(Matrix, new GpMatrix);
}

Status GdipCreateMatrix2(REAL M11, REAL M12, REAL M21, REAL M22, REAL DX, REAL DY, GpMatrix** Matrix) {
    if (Status S = Running()) return S;
    auto* M = new GpMatrix;
    const REAL E[6] = {M11, M12, M21, M22, DX, DY};
    std::copy(E, E + 6, M->M);
    return Make(Matrix, M);
}

Status GdipCreateMatrix3(const GpRectF* Rect, const GpPointF* Dst, GpMatrix** Matrix) {
    if (!Rect || !Dst || Rect->Width == 0 || Rect->Height == 0) return InvalidParameter;
    // Maps the rectangle's corners (top-left, top-right, bottom-left) onto the three points.
    const REAL M11 = (Dst[1].X - Dst[0].X) / Rect->Width, M12 = (Dst[1].Y - Dst[0].Y) / Rect->Width;
    const REAL M21 = (Dst[2].X - Dst[0].X) / Rect->Height, M22 = (Dst[2].Y - Dst[0].Y) / Rect->Height;
    const REAL DX = Dst[0].X - Rect->X * M11 - Rect->Y * M21, DY = Dst[0].Y - Rect->X * M12 - Rect->Y * M22;
    return GdipCreateMatrix2(M11, M12, M21, M22, DX, DY, Matrix);
}

Status GdipCreateMatrix3I(const GpRect* Rect, const GpPoint* Dst, GpMatrix** Matrix) {
    if (!Rect || !Dst) return InvalidParameter;
    const GpRectF R{REAL(Rect->X), REAL(Rect->Y), REAL(Rect->Width), REAL(Rect->Height)};
    const GpPointF P[3] = {{REAL(Dst[0].X), REAL(Dst[0].Y)}, {REAL(Dst[1].X), REAL(Dst[1].Y)}, {REAL(Dst[2].X), REAL(Dst[2].Y)}};
    return GdipCreateMatrix3(&R, P, Matrix);
}

Status GdipCloneMatrix(GpMatrix* Matrix, GpMatrix** Clone) {
    if (!Matrix) return InvalidParameter;
    return Make(Clone, new GpMatrix(*Matrix));
}

Status GdipDeleteMatrix(GpMatrix* Matrix) {
    delete Matrix;
    return Ok;
}

Status GdipGetMatrixElements(const GpMatrix* Matrix, REAL* Elements) {
    if (!Matrix || !Elements) return InvalidParameter;
    std::copy(Matrix->M, Matrix->M + 6, Elements);
    return Ok;
}

Status GdipSetMatrixElements(GpMatrix* Matrix, REAL M11, REAL M12, REAL M21, REAL M22, REAL DX, REAL DY) {
    if (!Matrix) return InvalidParameter;
    const REAL E[6] = {M11, M12, M21, M22, DX, DY};
    std::copy(E, E + 6, Matrix->M);
    return Ok;
}

Status GdipMultiplyMatrix(GpMatrix* Matrix, GpMatrix* Other, MatrixOrder Order) {
    if (!Other) return InvalidParameter;
    return Combine(Matrix, Other->M, Order);
}

Status GdipTranslateMatrix(GpMatrix* Matrix, REAL DX, REAL DY, MatrixOrder Order) {
    const REAL Op[6] = {1, 0, 0, 1, DX, DY};
    return Combine(Matrix, Op, Order);
}

Status GdipScaleMatrix(GpMatrix* Matrix, REAL SX, REAL SY, MatrixOrder Order) {
    const REAL Op[6] = {SX, 0, 0, SY, 0, 0};
    return Combine(Matrix, Op, Order);
}

Status GdipRotateMatrix(GpMatrix* Matrix, REAL Angle, MatrixOrder Order) {
    const double R = Angle * M_PI / 180;
    const REAL Op[6] = {REAL(std::cos(R)), REAL(std::sin(R)), REAL(-std::sin(R)), REAL(std::cos(R)), 0, 0};
    return Combine(Matrix, Op, Order);
}

Status GdipShearMatrix(GpMatrix* Matrix, REAL SX, REAL SY, MatrixOrder Order) {
    const REAL Op[6] = {1, SY, SX, 1, 0, 0};
    return Combine(Matrix, Op, Order);
}

Status GdipInvertMatrix(GpMatrix* Matrix) {
    if (!Matrix) return InvalidParameter;
    REAL* M = Matrix->M;
    const double Det = double(M[0]) * M[3] - double(M[1]) * M[2];
    if (std::abs(Det) < 1e-12) return InvalidParameter;
    const REAL I[6] = {REAL(M[3] / Det),  REAL(-M[1] / Det), REAL(-M[2] / Det), REAL(M[0] / Det),
                       REAL((M[2] * M[5] - M[3] * M[4]) / Det), REAL((M[1] * M[4] - M[0] * M[5]) / Det)};
    std::copy(I, I + 6, M);
    return Ok;
}

Status GdipTransformMatrixPoints(GpMatrix* Matrix, GpPointF* Points, INT Count) {
    if (!Matrix || !Points || Count <= 0) return InvalidParameter;
    const REAL* M = Matrix->M;
    for (INT I = 0; I < Count; ++I) {
        const REAL X = Points[I].X, Y = Points[I].Y;
        Points[I] = {X * M[0] + Y * M[2] + M[4], X * M[1] + Y * M[3] + M[5]};
    }
    return Ok;
}

Status GdipTransformMatrixPointsI(GpMatrix* Matrix, GpPoint* Points, INT Count) {
    if (!Matrix || !Points || Count <= 0) return InvalidParameter;
    for (INT I = 0; I < Count; ++I) {
        GpPointF P{REAL(Points[I].X), REAL(Points[I].Y)};
        GdipTransformMatrixPoints(Matrix, &P, 1);
        Points[I] = {INT(std::lround(P.X)), INT(std::lround(P.Y))};
    }
    return Ok;
}

Status GdipVectorTransformMatrixPoints(GpMatrix* Matrix, GpPointF* Points, INT Count) {
    if (!Matrix || !Points || Count <= 0) return InvalidParameter;
    const REAL* M = Matrix->M;
    for (INT I = 0; I < Count; ++I) {
        const REAL X = Points[I].X, Y = Points[I].Y;
        Points[I] = {X * M[0] + Y * M[2], X * M[1] + Y * M[3]};
    }
    return Ok;
}

Status GdipVectorTransformMatrixPointsI(GpMatrix* Matrix, GpPoint* Points, INT Count) {
    if (!Matrix || !Points || Count <= 0) return InvalidParameter;
    for (INT I = 0; I < Count; ++I) {
        GpPointF P{REAL(Points[I].X), REAL(Points[I].Y)};
        GdipVectorTransformMatrixPoints(Matrix, &P, 1);
        Points[I] = {INT(std::lround(P.X)), INT(std::lround(P.Y))};
    }
    return Ok;
}

Status GdipIsMatrixInvertible(const GpMatrix* Matrix, BOOL* Result) {
    if (!Matrix || !Result) return InvalidParameter;
    *Result = std::abs(double(Matrix->M[0]) * Matrix->M[3] - double(Matrix->M[1]) * Matrix->M[2]) >= 1e-12;
    return Ok;
}

Status GdipIsMatrixIdentity(const GpMatrix* Matrix, BOOL* Result) {
    if (!Matrix || !Result) return InvalidParameter;
    const REAL* M = Matrix->M;
    *Result = M[0] == 1 && M[1] == 0 && M[2] == 0 && M[3] == 1 && M[4] == 0 && M[5] == 0;
    return Ok;
}

// ---- string formats -----------------------------------------------------------------------------
Status GdipCreateStringFormat(INT Flags, WORD, GpStringFormat** Format) {
    if (Status S = Running()) return S;
    auto* F = new GpStringFormat;
    F->Flags = Flags;
    return Make(Format, F);
}

Status GdipCloneStringFormat(const GpStringFormat* Format, GpStringFormat** Clone) {
    if (!Format) return InvalidParameter;
    return Make(Clone, new GpStringFormat(*Format));
}

Status GdipDeleteStringFormat(GpStringFormat* Format) {
    delete Format;
    return Ok;
}

#define GDIP_FORMAT_PROPERTY(Set, Get, Type, Field)              \
    Status Set(GpStringFormat* Format, Type Value) {             \
        if (!Format) return InvalidParameter;                    \
        Format->Field = Value;                                   \
        return Ok;                                               \
    }                                                            \
    Status Get(GpStringFormat* Format, Type* Value) {            \
        if (!Format || !Value) return InvalidParameter;          \
        *Value = Format->Field;                                  \
        return Ok;                                               \
    }
GDIP_FORMAT_PROPERTY(GdipSetStringFormatAlign, GdipGetStringFormatAlign, StringAlignment, Align)
GDIP_FORMAT_PROPERTY(GdipSetStringFormatLineAlign, GdipGetStringFormatLineAlign, StringAlignment, LineAlign)
GDIP_FORMAT_PROPERTY(GdipSetStringFormatFlags, GdipGetStringFormatFlags, INT, Flags)
GDIP_FORMAT_PROPERTY(GdipSetStringFormatTrimming, GdipGetStringFormatTrimming, StringTrimming, Trimming)
GDIP_FORMAT_PROPERTY(GdipSetStringFormatHotkeyPrefix, GdipGetStringFormatHotkeyPrefix, INT, Hotkey)
#undef GDIP_FORMAT_PROPERTY

// ---- image attributes ---------------------------------------------------------------------------
Status GdipCreateImageAttributes(GpImageAttributes** Attributes) {
    if (Status S = Running()) return S;
    return Make(Attributes, new GpImageAttributes);
}

Status GdipCloneImageAttributes(const GpImageAttributes* Attributes, GpImageAttributes** Clone) {
    if (!Attributes) return InvalidParameter;
    return Make(Clone, new GpImageAttributes(*Attributes));
}

Status GdipDisposeImageAttributes(GpImageAttributes* Attributes) {
    delete Attributes;
    return Ok;
}

ARGB GpColorAdjustment::Apply(ARGB Color) const {
    if (!Changes()) return Color;
    for (const ColorMap& M : Remap)
        if (M.oldColor == Color) {
            Color = M.newColor;
            break;
        }
    int C[4] = {int((Color >> 16) & 0xFF), int((Color >> 8) & 0xFF), int(Color & 0xFF), int(Color >> 24)};
    if (ColorKey) {
        auto In = [&](int V, int Shift) {
            return V >= int((KeyLow >> Shift) & 0xFF) && V <= int((KeyHigh >> Shift) & 0xFF);
        };
        if (In(C[0], 16) && In(C[1], 8) && In(C[2], 0)) C[3] = 0;
    }
    const bool Gray = C[0] == C[1] && C[1] == C[2];
    const ColorMatrix* M = !HasMatrix ? nullptr
                           : !Gray    ? &Matrix
                           : MatrixFlags == ColorMatrixFlagsSkipGrays ? nullptr
                           : MatrixFlags == ColorMatrixFlagsAltGray   ? &GrayMatrix
                                                                      : &Matrix;
    if (M) {
        double V[4];
        for (int J = 0; J < 4; ++J) {
            double Sum = M->m[4][J] * 255;
            for (int K = 0; K < 4; ++K) Sum += C[K] * M->m[K][J];
            V[J] = Sum;
        }
        for (int J = 0; J < 4; ++J) C[J] = std::clamp(int(std::lround(V[J])), 0, 255);
    }
    if (HasGamma)
        for (int J = 0; J < 3; ++J) C[J] = int(std::lround(255 * std::pow(C[J] / 255.0, GammaValue)));
    return (ARGB(C[3]) << 24) | (ARGB(C[0]) << 16) | (ARGB(C[1]) << 8) | ARGB(C[2]);
}

void GpColorAdjustment::Apply(std::vector<uint32_t>& Pixels) const {
    if (!Changes()) return;
    for (uint32_t& P : Pixels) P = Apply(ARGB(P));
}

const GpColorAdjustment& GpImageAttributes::For(ColorAdjustType Type) const {
    const GpColorAdjustment& Own = Types[Type >= ColorAdjustTypeDefault && Type < ColorAdjustTypeCount ? Type : 0];
    return Own.InUse ? Own : Types[ColorAdjustTypeDefault];
}

namespace {
// The adjustments of one kind for a change; nullptr for a missing object or a kind outside the
// five the flat API names.
GpColorAdjustment* Kind(GpImageAttributes* Attributes, ColorAdjustType Type) {
    if (!Attributes || Type < ColorAdjustTypeDefault || Type >= ColorAdjustTypeCount) return nullptr;
    GpColorAdjustment* A = &Attributes->Types[Type];
    A->InUse = true;
    return A;
}
}  // namespace

Status GdipResetImageAttributes(GpImageAttributes* Attributes, ColorAdjustType Type) {
    if (!Attributes || Type < ColorAdjustTypeDefault || Type >= ColorAdjustTypeCount) return InvalidParameter;
    Attributes->Types[Type] = GpColorAdjustment();
    return Ok;
}

Status GdipSetImageAttributesToIdentity(GpImageAttributes* Attributes, ColorAdjustType Type) {
    return GdipResetImageAttributes(Attributes, Type);
}

Status GdipSetImageAttributesColorKeys(GpImageAttributes* Attributes, ColorAdjustType Type, BOOL Enable, ARGB Low,
                                       ARGB High) {
    GpColorAdjustment* A = Kind(Attributes, Type);
    if (!A) return InvalidParameter;
    A->ColorKey = Enable != FALSE;
    A->KeyLow = Low;
    A->KeyHigh = High;
    return Ok;
}

Status GdipSetImageAttributesColorMatrix(GpImageAttributes* Attributes, ColorAdjustType Type, BOOL Enable,
                                         const ColorMatrix* Matrix, const ColorMatrix* GrayMatrix,
                                         ColorMatrixFlags Flags) {
    if (Enable && (!Matrix || (Flags == ColorMatrixFlagsAltGray && !GrayMatrix))) return InvalidParameter;
    if (Flags < ColorMatrixFlagsDefault || Flags > ColorMatrixFlagsAltGray) return InvalidParameter;
    GpColorAdjustment* A = Kind(Attributes, Type);
    if (!A) return InvalidParameter;
    A->HasMatrix = Enable != FALSE;
    A->MatrixFlags = Flags;
    if (Matrix) A->Matrix = *Matrix;
    if (GrayMatrix) A->GrayMatrix = *GrayMatrix;
    return Ok;
}

Status GdipSetImageAttributesGamma(GpImageAttributes* Attributes, ColorAdjustType Type, BOOL Enable, REAL Gamma) {
    if (Enable && Gamma <= 0) return InvalidParameter;
    GpColorAdjustment* A = Kind(Attributes, Type);
    if (!A) return InvalidParameter;
    A->HasGamma = Enable != FALSE;
    A->GammaValue = Gamma;
    return Ok;
}

Status GdipSetImageAttributesNoOp(GpImageAttributes* Attributes, ColorAdjustType Type, BOOL Enable) {
    GpColorAdjustment* A = Kind(Attributes, Type);
    if (!A) return InvalidParameter;
    A->NoOp = Enable != FALSE;
    return Ok;
}

Status GdipSetImageAttributesRemapTable(GpImageAttributes* Attributes, ColorAdjustType Type, BOOL Enable, UINT MapSize,
                                        const ColorMap* Map) {
    if (Enable && (MapSize == 0 || !Map)) return InvalidParameter;
    GpColorAdjustment* A = Kind(Attributes, Type);
    if (!A) return InvalidParameter;
    A->Remap.clear();
    if (Enable) A->Remap.assign(Map, Map + MapSize);
    return Ok;
}

// A profile must be a readable file; separating output channels is not done on this platform, so
// it changes no drawing.
Status GdipSetImageAttributesOutputChannelColorProfile(GpImageAttributes* Attributes, ColorAdjustType Type, BOOL Enable,
                                                       const WCHAR* FileName) {
    if (Enable && (!FileName || !*FileName)) return InvalidParameter;
    GpColorAdjustment* A = Kind(Attributes, Type);
    if (!A) return InvalidParameter;
    if (!Enable) {
        A->OutputProfile.clear();
        return Ok;
    }
    const std::u16string Name(reinterpret_cast<const char16_t*>(FileName));
    if (!FileExists(Name)) return FileNotFound;
    A->OutputProfile = Name;
    return Ok;
}

// Threshold and output channels are accepted and have no effect on this platform's drawing.
Status GdipSetImageAttributesThreshold(GpImageAttributes* A, ColorAdjustType Type, BOOL, REAL) {
    return Kind(A, Type) ? Ok : InvalidParameter;
}
Status GdipSetImageAttributesOutputChannel(GpImageAttributes* A, ColorAdjustType Type, BOOL, ColorChannelFlags) {
    return Kind(A, Type) ? Ok : InvalidParameter;
}

Status GdipSetImageAttributesWrapMode(GpImageAttributes* Attributes, WrapMode Wrap, ARGB Color, BOOL) {
    if (!Attributes) return InvalidParameter;
    Attributes->Wrap = Wrap;
    Attributes->WrapColor = Color;
    return Ok;
}

Status GdipGetImageAttributesAdjustedPalette(GpImageAttributes* Attributes, ColorPalette* Palette,
                                             ColorAdjustType Type) {
    if (!Attributes || !Palette || Type < ColorAdjustTypeDefault || Type >= ColorAdjustTypeCount) return InvalidParameter;
    const GpColorAdjustment& A = Attributes->For(Type);
    for (UINT I = 0; I < Palette->Count; ++I) Palette->Entries[I] = A.Apply(Palette->Entries[I]);
    return Ok;
}

}  // namespace Gdiplus
