// GDI+ paths, regions, fonts and drawing: every operation is painted with QPainter (anti-aliased
// where the graphics asks for it) into a scratch image that is then blended onto the device
// context, or straight into the pixels of an image.
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstring>
#include "host/win/GdiPlusInternal.h"

namespace Gdiplus {
namespace {

template <class T>
Status Make(T** Out, T* Value) {
    if (!Out) {
        delete Value;
        return InvalidParameter;
    }
    *Out = Value;
    return Ok;
}

QTransform ToQt(const GpMatrix& M) { return QTransform(M.M[0], M.M[1], M.M[2], M.M[3], M.M[4], M.M[5]); }
QColor ToQColor(ARGB C) { return QColor::fromRgba(C); }
QString ToQString(const WCHAR* Text, INT Length) {
    if (!Text) return QString();
    if (Length < 0) return QString::fromUtf16(Text);
    return QString::fromUtf16(Text, Length);
}

QPainterPath ToQPath(const GpPath& P) {
    QPainterPath Q;
    Q.setFillRule(P.Mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    for (size_t I = 0; I < P.Points.size(); ++I) {
        const BYTE T = P.Types[I] & 7;
        const QPointF Pt(P.Points[I].X, P.Points[I].Y);
        if (T == 0) Q.moveTo(Pt);
        else if (T == 3 && I + 2 < P.Points.size()) {
            Q.cubicTo(Pt, QPointF(P.Points[I + 1].X, P.Points[I + 1].Y), QPointF(P.Points[I + 2].X, P.Points[I + 2].Y));
            I += 2;
        } else {
            Q.lineTo(Pt);
        }
        const size_t Last = (T == 3) ? I : I;
        if (P.Types[Last] & 0x80) Q.closeSubpath();
    }
    return Q;
}

// Appends Qt's path to a GDI+ path; with Connect the first figure continues the open figure.
void AppendQPath(GpPath& P, const QPainterPath& Q, bool Connect = false) {
    for (int I = 0; I < Q.elementCount(); ++I) {
        const QPainterPath::Element E = Q.elementAt(I);
        BYTE Type = 1;
        if (E.type == QPainterPath::MoveToElement) Type = (Connect && I == 0 && !P.StartNew) ? 1 : 0;
        else if (E.type == QPainterPath::CurveToElement || E.type == QPainterPath::CurveToDataElement) Type = 3;
        P.Points.push_back({REAL(E.x), REAL(E.y)});
        P.Types.push_back(Type);
    }
    P.StartNew = false;
}

void AddFigure(GpPath& P, const QPainterPath& Q) {
    P.StartNew = true;
    AppendQPath(P, Q);
    P.StartNew = true;
}

void AddOpen(GpPath& P, const std::vector<GpPointF>& Points, bool Bezier = false) {
    for (size_t I = 0; I < Points.size(); ++I) {
        P.Points.push_back(Points[I]);
        P.Types.push_back(I == 0 && P.StartNew ? 0 : (Bezier ? 3 : 1));
    }
    P.StartNew = false;
}

QPainterPath ArcPath(REAL X, REAL Y, REAL W, REAL H, REAL Start, REAL Sweep) {
    QPainterPath Q;
    const QRectF R(X, Y, W, H);
    Q.arcMoveTo(R, -Start);
    Q.arcTo(R, -Start, -Sweep);
    return Q;
}

bool KnownFace(const QString& Name) {
    static const char* const Substituted[] = {"Arial", "Tahoma", "Segoe UI", "MS Sans Serif", "Microsoft Sans Serif",
                                              "Courier New", "Times New Roman", "Verdana"};
    for (const char* S : Substituted)
        if (Name.compare(QLatin1String(S), Qt::CaseInsensitive) == 0) return true;
    for (const QString& F : QFontDatabase::families())
        if (F.compare(Name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QFont ToQFont(const GpFont& F) {
    QFont Q(QString::fromStdU16String(F.Family));
    double Pixels = F.Size;
    switch (F.U) {
        case UnitPoint: Pixels = F.Size * 96.0 / 72.0; break;
        case UnitInch: Pixels = F.Size * 96.0; break;
        case UnitMillimeter: Pixels = F.Size * 96.0 / 25.4; break;
        case UnitDocument: Pixels = F.Size * 96.0 / 300.0; break;
        default: break;
    }
    Q.setPointSizeF(std::max(1.0, Pixels * 72.0 / 96.0));
    Q.setBold(F.Style & FontStyleBold);
    Q.setItalic(F.Style & FontStyleItalic);
    Q.setUnderline(F.Style & FontStyleUnderline);
    Q.setStrikeOut(F.Style & FontStyleStrikeout);
    return Q;
}

QGradientStops Stops(const GpBrush& B, ARGB From, ARGB To) {
    QGradientStops S;
    if (B.BlendColors.size() >= 2) {
        for (size_t I = 0; I < B.BlendColors.size(); ++I) S.append({B.BlendPositions[I], ToQColor(B.BlendColors[I])});
    } else {
        S.append({0.0, ToQColor(From)});
        S.append({1.0, ToQColor(To)});
    }
    return S;
}

QBrush ToQBrush(const GpBrush& B) {
    switch (B.Type) {
        case BrushTypeSolidColor: return QBrush(ToQColor(B.Color));
        case BrushTypeHatchFill: {
            static const Qt::BrushStyle Styles[] = {Qt::HorPattern,     Qt::VerPattern,    Qt::FDiagPattern, Qt::BDiagPattern,
                                                    Qt::CrossPattern,   Qt::DiagCrossPattern, Qt::Dense7Pattern,
                                                    Qt::Dense7Pattern,  Qt::Dense6Pattern, Qt::Dense6Pattern,
                                                    Qt::Dense5Pattern,  Qt::Dense5Pattern, Qt::Dense4Pattern,
                                                    Qt::Dense3Pattern,  Qt::Dense3Pattern, Qt::Dense2Pattern,
                                                    Qt::Dense2Pattern,  Qt::Dense1Pattern};
            QImage Tile(8, 8, QImage::Format_ARGB32);
            Tile.fill(ToQColor(B.Back));
            QPainter P(&Tile);
            P.fillRect(Tile.rect(), QBrush(ToQColor(B.Fore), Styles[std::clamp<int>(B.Hatch, 0, 17)]));
            P.end();
            return QBrush(Tile);
        }
        case BrushTypeTextureFill: {
            if (!B.Texture) return QBrush();
            QImage Img(reinterpret_cast<const uchar*>(B.Texture->Pixels.data()), B.Texture->Width, B.Texture->Height,
                       QImage::Format_ARGB32);
            QBrush Q(Img.copy());
            Q.setTransform(ToQt(B.Transform));
            return Q;
        }
        case BrushTypeLinearGradient: {
            QLinearGradient G(QPointF(B.P1.X, B.P1.Y), QPointF(B.P2.X, B.P2.Y));
            G.setStops(Stops(B, B.C1, B.C2));
            G.setSpread(B.Wrap == WrapModeClamp ? QGradient::PadSpread
                        : B.Wrap == WrapModeTile ? QGradient::RepeatSpread
                                                 : QGradient::ReflectSpread);
            return QBrush(G);
        }
        case BrushTypePathGradient: {
            double Radius = 1;
            for (const GpPointF& P : B.PathPoints)
                Radius = std::max(Radius, double(std::hypot(P.X - B.CenterPoint.X, P.Y - B.CenterPoint.Y)));
            QRadialGradient G(QPointF(B.CenterPoint.X, B.CenterPoint.Y), Radius);
            const ARGB Edge = B.Surround.empty() ? 0xFFFFFFFF : B.Surround.front();
            if (B.BlendColors.size() >= 2) G.setStops(Stops(B, Edge, B.CenterColor));
            else G.setStops({{0.0, ToQColor(B.CenterColor)}, {1.0, ToQColor(Edge)}});
            return QBrush(G);
        }
    }
    return QBrush();
}

QPen ToQPen(const GpPen& P) {
    QPen Q(P.Brush ? ToQBrush(*P.Brush) : QBrush(ToQColor(P.Color)), std::max<REAL>(P.Width, 0.0f));
    static const Qt::PenStyle Dashes[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine,
                                          Qt::SolidLine};
    Q.setStyle(Dashes[std::clamp<int>(P.Dash, 0, 5)]);
    Q.setCapStyle(P.EndCap == LineCapRound ? Qt::RoundCap : P.EndCap == LineCapSquare ? Qt::SquareCap : Qt::FlatCap);
    Q.setJoinStyle(Qt::MiterJoin);
    return Q;
}

QPainterPath RegionPath(const GpRegion& R) {
    if (R.Infinite) {
        QPainterPath All;
        All.addRect(QRectF(-1e6, -1e6, 2e6, 2e6));
        return All;
    }
    QPainterPath Q = ToQPath(R.Shape);
    Q.setFillRule(Qt::WindingFill);
    return Q;
}

void SetRegionPath(GpRegion& R, const QPainterPath& Q) {
    R.Infinite = false;
    R.Shape = GpPath();
    R.Shape.Mode = FillModeWinding;
    AppendQPath(R.Shape, Q.simplified());
}

void CombineRegion(GpRegion& R, const QPainterPath& Other, CombineMode Mode) {
    const QPainterPath Mine = RegionPath(R);
    switch (Mode) {
        case CombineModeReplace: SetRegionPath(R, Other); break;
        case CombineModeIntersect: SetRegionPath(R, Mine.intersected(Other)); break;
        case CombineModeUnion: SetRegionPath(R, Mine.united(Other)); break;
        case CombineModeXor: SetRegionPath(R, Mine.united(Other).subtracted(Mine.intersected(Other))); break;
        case CombineModeExclude: SetRegionPath(R, Mine.subtracted(Other)); break;
        case CombineModeComplement: SetRegionPath(R, Other.subtracted(Mine)); break;
    }
}

void Setup(QPainter& P, const GpGraphics& G) {
    const bool Smooth = G.Smoothing == SmoothingModeAntiAlias || G.Smoothing == SmoothingModeHighQuality;
    P.setRenderHint(QPainter::Antialiasing, Smooth);
    P.setRenderHint(QPainter::SmoothPixmapTransform, true);
    P.setRenderHint(QPainter::TextAntialiasing, G.Hint != TextRenderingHintSingleBitPerPixel &&
                                                     G.Hint != TextRenderingHintSingleBitPerPixelGridFit);
}

// Paints one operation whose world-space extent is Bounds (null: everything the target shows).
template <class F>
Status Paint(GpGraphics* G, const QRectF& Bounds, F Draw) {
    if (!G) return InvalidParameter;
    if (G->Image) {
        QImage Img(reinterpret_cast<uchar*>(G->Image->Pixels.data()), G->Image->Width, G->Image->Height,
                   QImage::Format_ARGB32);
        QPainter P(&Img);
        Setup(P, *G);
        if (!G->Clip.Infinite) P.setClipPath(RegionPath(G->Clip));
        P.setTransform(ToQt(G->World));
        Draw(P);
        return Ok;
    }
    RECT Clip;
    if (GetClipBox(G->DC, &Clip) == ERROR) return Win32Error;
    QRect Area(Clip.Left, Clip.Top, Clip.Right - Clip.Left, Clip.Bottom - Clip.Top);
    if (!Bounds.isNull()) Area &= ToQt(G->World).mapRect(Bounds).toAlignedRect().adjusted(-2, -2, 2, 2);
    if (Area.isEmpty()) return Ok;
    QImage Buffer(Area.size(), QImage::Format_ARGB32_Premultiplied);
    Buffer.setDotsPerMeterX(3780);
    Buffer.setDotsPerMeterY(3780);
    Buffer.fill(Qt::transparent);
    {
        QPainter P(&Buffer);
        Setup(P, *G);
        P.translate(-Area.topLeft());
        if (!G->Clip.Infinite) P.setClipPath(RegionPath(G->Clip));
        P.setTransform(ToQt(G->World), true);
        Draw(P);
    }
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    Info.bmiHeader.biWidth = Area.width();
    Info.bmiHeader.biHeight = -Area.height();
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    HBITMAP Dib = CreateDIBSection(G->DC, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    if (!Dib || !Bits) return OutOfMemory;
    std::memcpy(Bits, Buffer.constBits(), size_t(Area.width()) * Area.height() * 4);
    HDC Mem = CreateCompatibleDC(G->DC);
    HGDIOBJ Old = SelectObject(Mem, Dib);
    BLENDFUNCTION Blend;
    Blend.BlendOp = AC_SRC_OVER;
    Blend.BlendFlags = 0;
    Blend.SourceConstantAlpha = 255;
    Blend.AlphaFormat = AC_SRC_ALPHA;
    AlphaBlend(G->DC, Area.x(), Area.y(), Area.width(), Area.height(), Mem, 0, 0, Area.width(), Area.height(), Blend);
    SelectObject(Mem, Old);
    DeleteDC(Mem);
    DeleteObject(Dib);
    return Ok;
}

QRectF PenBounds(const QRectF& R, const GpPen* Pen) {
    const qreal M = Pen ? Pen->Width + 1 : 1;
    return R.normalized().adjusted(-M, -M, M, M);
}

int TextFlags(const GpStringFormat* F, bool Bounded) {
    int Flags = 0;
    const StringAlignment A = F ? F->Align : StringAlignmentNear, L = F ? F->LineAlign : StringAlignmentNear;
    Flags |= A == StringAlignmentCenter ? Qt::AlignHCenter : A == StringAlignmentFar ? Qt::AlignRight : Qt::AlignLeft;
    Flags |= L == StringAlignmentCenter ? Qt::AlignVCenter : L == StringAlignmentFar ? Qt::AlignBottom : Qt::AlignTop;
    if (Bounded && !(F && (F->Flags & 0x1000))) Flags |= Qt::TextWordWrap;   // StringFormatFlagsNoWrap
    if (F && F->Hotkey == HotkeyPrefixShow) Flags |= Qt::TextShowMnemonic;
    if (F && F->Hotkey == HotkeyPrefixHide) Flags |= Qt::TextHideMnemonic;
    return Flags;
}

QRectF Layout(const GpRectF* R) {
    if (!R) return QRectF(0, 0, 0, 0);
    return QRectF(R->X, R->Y, R->Width, R->Height);
}

}  // namespace

// ---- graphics ------------------------------------------------------------------------------------
Status GdipCreateFromHDC(HDC DC, GpGraphics** Graphics) {
    if (Status S = Running()) return S;
    RECT Box;
    if (!DC || GetClipBox(DC, &Box) == ERROR) return OutOfMemory;
    auto* G = new GpGraphics;
    G->DC = DC;
    return Make(Graphics, G);
}

Status GdipGetImageGraphicsContext(GpImage* Image, GpGraphics** Graphics) {
    if (Status S = Running()) return S;
    if (!Image) return InvalidParameter;
    auto* G = new GpGraphics;
    G->Image = Image;
    return Make(Graphics, G);
}

Status GdipDeleteGraphics(GpGraphics* Graphics) {
    delete Graphics;
    return Ok;
}

Status GdipFlush(GpGraphics* Graphics, FlushIntention) { return Graphics ? Ok : InvalidParameter; }

Status GdipGraphicsClear(GpGraphics* Graphics, ARGB Color) {
    return Paint(Graphics, QRectF(), [&](QPainter& P) {
        P.resetTransform();
        P.setCompositionMode(QPainter::CompositionMode_Source);
        P.fillRect(QRectF(-1e5, -1e5, 2e5, 2e5), ToQColor(Color));
    });
}

Status GdipGetDC(GpGraphics* Graphics, HDC* DC) {
    if (!Graphics || !DC) return InvalidParameter;
    *DC = Graphics->DC;
    return Graphics->DC ? Ok : NotImplemented;
}

Status GdipReleaseDC(GpGraphics* Graphics, HDC DC) { return Graphics && DC == Graphics->DC ? Ok : InvalidParameter; }

Status GdipSetWorldTransform(GpGraphics* Graphics, GpMatrix* Matrix) {
    if (!Graphics || !Matrix) return InvalidParameter;
    Graphics->World = *Matrix;
    return Ok;
}

Status GdipResetWorldTransform(GpGraphics* Graphics) {
    if (!Graphics) return InvalidParameter;
    Graphics->World = GpMatrix();
    return Ok;
}

#define GDIP_GRAPHICS_PROPERTY(Set, Get, Type, Field)       \
    Status Set(GpGraphics* Graphics, Type Value) {          \
        if (!Graphics) return InvalidParameter;             \
        Graphics->Field = Value;                            \
        return Ok;                                          \
    }                                                       \
    Status Get(GpGraphics* Graphics, Type* Value) {         \
        if (!Graphics || !Value) return InvalidParameter;   \
        *Value = Graphics->Field;                           \
        return Ok;                                          \
    }
GDIP_GRAPHICS_PROPERTY(GdipSetSmoothingMode, GdipGetSmoothingMode, SmoothingMode, Smoothing)
GDIP_GRAPHICS_PROPERTY(GdipSetTextRenderingHint, GdipGetTextRenderingHint, TextRenderingHint, Hint)
GDIP_GRAPHICS_PROPERTY(GdipSetCompositingQuality, GdipGetCompositingQuality, CompositingQuality, Quality)
#undef GDIP_GRAPHICS_PROPERTY

Status GdipDrawPath(GpGraphics* Graphics, GpPen* Pen, GpPath* Path) {
    if (!Pen || !Path) return InvalidParameter;
    const QPainterPath Q = ToQPath(*Path);
    return Paint(Graphics, PenBounds(Q.controlPointRect(), Pen), [&](QPainter& P) { P.strokePath(Q, ToQPen(*Pen)); });
}

Status GdipFillPath(GpGraphics* Graphics, GpBrush* Brush, GpPath* Path) {
    if (!Brush || !Path) return InvalidParameter;
    const QPainterPath Q = ToQPath(*Path);
    return Paint(Graphics, PenBounds(Q.controlPointRect(), nullptr), [&](QPainter& P) { P.fillPath(Q, ToQBrush(*Brush)); });
}

Status GdipFillRectangle(GpGraphics* Graphics, GpBrush* Brush, REAL X, REAL Y, REAL Width, REAL Height) {
    if (!Brush) return InvalidParameter;
    const QRectF R(X, Y, Width, Height);
    return Paint(Graphics, PenBounds(R, nullptr), [&](QPainter& P) { P.fillRect(R, ToQBrush(*Brush)); });
}

Status GdipFillRectangleI(GpGraphics* Graphics, GpBrush* Brush, INT X, INT Y, INT Width, INT Height) {
    return GdipFillRectangle(Graphics, Brush, REAL(X), REAL(Y), REAL(Width), REAL(Height));
}

Status GdipFillEllipse(GpGraphics* Graphics, GpBrush* Brush, REAL X, REAL Y, REAL Width, REAL Height) {
    if (!Brush) return InvalidParameter;
    const QRectF R(X, Y, Width, Height);
    return Paint(Graphics, PenBounds(R, nullptr), [&](QPainter& P) {
        P.setPen(Qt::NoPen);
        P.setBrush(ToQBrush(*Brush));
        P.drawEllipse(R);
    });
}

Status GdipFillEllipseI(GpGraphics* Graphics, GpBrush* Brush, INT X, INT Y, INT Width, INT Height) {
    return GdipFillEllipse(Graphics, Brush, REAL(X), REAL(Y), REAL(Width), REAL(Height));
}

Status GdipDrawEllipse(GpGraphics* Graphics, GpPen* Pen, REAL X, REAL Y, REAL Width, REAL Height) {
    if (!Pen) return InvalidParameter;
    const QRectF R(X, Y, Width, Height);
    return Paint(Graphics, PenBounds(R, Pen), [&](QPainter& P) {
        P.setPen(ToQPen(*Pen));
        P.setBrush(Qt::NoBrush);
        P.drawEllipse(R);
    });
}

Status GdipDrawEllipseI(GpGraphics* Graphics, GpPen* Pen, INT X, INT Y, INT Width, INT Height) {
    return GdipDrawEllipse(Graphics, Pen, REAL(X), REAL(Y), REAL(Width), REAL(Height));
}

Status GdipDrawRectangle(GpGraphics* Graphics, GpPen* Pen, REAL X, REAL Y, REAL Width, REAL Height) {
    if (!Pen) return InvalidParameter;
    const QRectF R(X, Y, Width, Height);
    return Paint(Graphics, PenBounds(R, Pen), [&](QPainter& P) {
        P.setPen(ToQPen(*Pen));
        P.setBrush(Qt::NoBrush);
        P.drawRect(R);
    });
}

Status GdipDrawRectangleI(GpGraphics* Graphics, GpPen* Pen, INT X, INT Y, INT Width, INT Height) {
    return GdipDrawRectangle(Graphics, Pen, REAL(X), REAL(Y), REAL(Width), REAL(Height));
}

Status GdipDrawLine(GpGraphics* Graphics, GpPen* Pen, REAL X1, REAL Y1, REAL X2, REAL Y2) {
    if (!Pen) return InvalidParameter;
    return Paint(Graphics, PenBounds(QRectF(QPointF(X1, Y1), QPointF(X2, Y2)), Pen), [&](QPainter& P) {
        P.setPen(ToQPen(*Pen));
        P.drawLine(QPointF(X1, Y1), QPointF(X2, Y2));
    });
}

Status GdipDrawLineI(GpGraphics* Graphics, GpPen* Pen, INT X1, INT Y1, INT X2, INT Y2) {
    return GdipDrawLine(Graphics, Pen, REAL(X1), REAL(Y1), REAL(X2), REAL(Y2));
}

Status GdipDrawArc(GpGraphics* Graphics, GpPen* Pen, REAL X, REAL Y, REAL Width, REAL Height, REAL Start, REAL Sweep) {
    if (!Pen) return InvalidParameter;
    const QPainterPath Q = ArcPath(X, Y, Width, Height, Start, Sweep);
    return Paint(Graphics, PenBounds(QRectF(X, Y, Width, Height), Pen), [&](QPainter& P) { P.strokePath(Q, ToQPen(*Pen)); });
}

Status GdipDrawArcI(GpGraphics* Graphics, GpPen* Pen, INT X, INT Y, INT Width, INT Height, REAL Start, REAL Sweep) {
    return GdipDrawArc(Graphics, Pen, REAL(X), REAL(Y), REAL(Width), REAL(Height), Start, Sweep);
}

Status GdipFillPolygon(GpGraphics* Graphics, GpBrush* Brush, const GpPointF* Points, INT Count, FillMode Mode) {
    if (!Brush || !Points || Count <= 0) return InvalidParameter;
    QPolygonF Poly;
    for (INT I = 0; I < Count; ++I) Poly << QPointF(Points[I].X, Points[I].Y);
    return Paint(Graphics, PenBounds(Poly.boundingRect(), nullptr), [&](QPainter& P) {
        P.setPen(Qt::NoPen);
        P.setBrush(ToQBrush(*Brush));
        P.drawPolygon(Poly, Mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    });
}

Status GdipFillPolygonI(GpGraphics* Graphics, GpBrush* Brush, const GpPoint* Points, INT Count, FillMode Mode) {
    if (!Points || Count <= 0) return InvalidParameter;
    std::vector<GpPointF> F;
    for (INT I = 0; I < Count; ++I) F.push_back({REAL(Points[I].X), REAL(Points[I].Y)});
    return GdipFillPolygon(Graphics, Brush, F.data(), Count, Mode);
}

Status GdipDrawImageRectRect(GpGraphics* Graphics, GpImage* Image, REAL DstX, REAL DstY, REAL DstWidth, REAL DstHeight,
                             REAL SrcX, REAL SrcY, REAL SrcWidth, REAL SrcHeight, Unit, GpImageAttributes* Attributes,
                             DrawImageAbort, void*) {
    if (!Image || Image->Width == 0) return InvalidParameter;
    QImage Img = QImage(reinterpret_cast<const uchar*>(Image->Pixels.data()), Image->Width, Image->Height,
                        QImage::Format_ARGB32)
                     .copy();
    if (Attributes) {
        const GpColorAdjustment& A = Attributes->For(ColorAdjustTypeBitmap);
        if (A.Changes())
            for (int Y = 0; Y < Img.height(); ++Y) {
                QRgb* Row = reinterpret_cast<QRgb*>(Img.scanLine(Y));
                for (int X = 0; X < Img.width(); ++X) Row[X] = A.Apply(Row[X]);
            }
    }
    const QRectF Dest(DstX, DstY, DstWidth, DstHeight), Source(SrcX, SrcY, SrcWidth, SrcHeight);
    return Paint(Graphics, PenBounds(Dest, nullptr), [&](QPainter& P) { P.drawImage(Dest, Img, Source); });
}

Status GdipDrawImageRect(GpGraphics* Graphics, GpImage* Image, REAL X, REAL Y, REAL Width, REAL Height) {
    if (!Image) return InvalidParameter;
    return GdipDrawImageRectRect(Graphics, Image, X, Y, Width, Height, 0, 0, REAL(Image->Width), REAL(Image->Height),
                                 UnitPixel, nullptr, nullptr, nullptr);
}

Status GdipDrawImageRectI(GpGraphics* Graphics, GpImage* Image, INT X, INT Y, INT Width, INT Height) {
    return GdipDrawImageRect(Graphics, Image, REAL(X), REAL(Y), REAL(Width), REAL(Height));
}

Status GdipDrawImageI(GpGraphics* Graphics, GpImage* Image, INT X, INT Y) {
    if (!Image) return InvalidParameter;
    return GdipDrawImageRect(Graphics, Image, REAL(X), REAL(Y), REAL(Image->Width), REAL(Image->Height));
}

Status GdipSetClipRect(GpGraphics* Graphics, REAL X, REAL Y, REAL Width, REAL Height, CombineMode Mode) {
    if (!Graphics) return InvalidParameter;
    QPainterPath Q;
    Q.addRect(QRectF(X, Y, Width, Height));
    CombineRegion(Graphics->Clip, ToQt(Graphics->World).map(Q), Mode);
    return Ok;
}

Status GdipSetClipRegion(GpGraphics* Graphics, GpRegion* Region, CombineMode Mode) {
    if (!Graphics || !Region) return InvalidParameter;
    CombineRegion(Graphics->Clip, ToQt(Graphics->World).map(RegionPath(*Region)), Mode);
    return Ok;
}

Status GdipSetClipPath(GpGraphics* Graphics, GpPath* Path, CombineMode Mode) {
    if (!Graphics || !Path) return InvalidParameter;
    CombineRegion(Graphics->Clip, ToQt(Graphics->World).map(ToQPath(*Path)), Mode);
    return Ok;
}

Status GdipResetClip(GpGraphics* Graphics) {
    if (!Graphics) return InvalidParameter;
    Graphics->Clip = GpRegion{true, {}};
    return Ok;
}

Status GdipMeasureString(GpGraphics* Graphics, const WCHAR* Text, INT Length, GpFont* Font, const GpRectF* LayoutRect,
                         GpStringFormat* Format, GpRectF* BoundingBox, INT* CodepointsFitted, INT* LinesFilled) {
    if (!Graphics || !Text || !Font || !BoundingBox) return InvalidParameter;
    const QString S = ToQString(Text, Length);
    const QRectF L = Layout(LayoutRect);
    const bool Bounded = L.width() > 0 && L.height() > 0;
    const QFontMetricsF M(ToQFont(*Font));
    const int Flags = TextFlags(Format, Bounded) & ~int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
    const QRectF Box = M.boundingRect(Bounded ? L : QRectF(L.topLeft(), QSizeF(1e6, 1e6)), Flags, S);
    *BoundingBox = {REAL(L.x()), REAL(L.y()), REAL(Box.width()), REAL(Box.height())};
    if (CodepointsFitted) *CodepointsFitted = S.size();
    if (LinesFilled) *LinesFilled = std::max(1, int(std::lround(Box.height() / std::max(1.0, M.lineSpacing()))));
    return Ok;
}

Status GdipDrawString(GpGraphics* Graphics, const WCHAR* Text, INT Length, GpFont* Font, const GpRectF* LayoutRect,
                      GpStringFormat* Format, GpBrush* Brush) {
    if (!Text || !Font || !Brush) return InvalidParameter;
    const QString S = ToQString(Text, Length);
    const QRectF L = Layout(LayoutRect);
    const bool Bounded = L.width() > 0 && L.height() > 0;
    const QFont F = ToQFont(*Font);
    const QRectF Area = Bounded ? L : QRectF(L.topLeft(), QSizeF(1e5, 1e5));
    const QRectF Extent = QFontMetricsF(F).boundingRect(Area, TextFlags(Format, Bounded), S);
    return Paint(Graphics, PenBounds(Bounded ? L : Extent, nullptr), [&](QPainter& P) {
        P.setFont(F);
        P.setPen(QPen(ToQBrush(*Brush), 1));
        P.drawText(Area, TextFlags(Format, Bounded), S);
    });
}

// ---- paths and regions ------------------------------------------------------------------------
Status GdipCreatePath(FillMode Mode, GpPath** Path) {
    if (Status S = Running()) return S;
    auto* P = new GpPath;
    P->Mode = Mode;
    return Make(Path, P);
}

Status GdipDeletePath(GpPath* Path) {
    delete Path;
    return Ok;
}

Status GdipResetPath(GpPath* Path) {
    if (!Path) return InvalidParameter;
    const FillMode Mode = Path->Mode;
    *Path = GpPath();
    Path->Mode = Mode;
    return Ok;
}

Status GdipGetPointCount(GpPath* Path, INT* Count) {
    if (!Path || !Count) return InvalidParameter;
    *Count = INT(Path->Points.size());
    return Ok;
}

Status GdipClosePathFigure(GpPath* Path) {
    if (!Path) return InvalidParameter;
    if (!Path->Types.empty()) Path->Types.back() |= 0x80;
    Path->StartNew = true;
    return Ok;
}

Status GdipAddPathLine(GpPath* Path, REAL X1, REAL Y1, REAL X2, REAL Y2) {
    if (!Path) return InvalidParameter;
    AddOpen(*Path, {{X1, Y1}, {X2, Y2}});
    return Ok;
}

Status GdipAddPathLineI(GpPath* Path, INT X1, INT Y1, INT X2, INT Y2) {
    return GdipAddPathLine(Path, REAL(X1), REAL(Y1), REAL(X2), REAL(Y2));
}

Status GdipAddPathLine2I(GpPath* Path, const GpPoint* Points, INT Count) {
    if (!Path || !Points || Count <= 0) return InvalidParameter;
    std::vector<GpPointF> F;
    for (INT I = 0; I < Count; ++I) F.push_back({REAL(Points[I].X), REAL(Points[I].Y)});
    AddOpen(*Path, F);
    return Ok;
}

Status GdipAddPathRectangle(GpPath* Path, REAL X, REAL Y, REAL Width, REAL Height) {
    if (!Path) return InvalidParameter;
    QPainterPath Q;
    Q.addRect(QRectF(X, Y, Width, Height));
    AddFigure(*Path, Q);
    GdipClosePathFigure(Path);
    return Ok;
}

Status GdipAddPathRectangleI(GpPath* Path, INT X, INT Y, INT Width, INT Height) {
    return GdipAddPathRectangle(Path, REAL(X), REAL(Y), REAL(Width), REAL(Height));
}

Status GdipAddPathArc(GpPath* Path, REAL X, REAL Y, REAL Width, REAL Height, REAL Start, REAL Sweep) {
    if (!Path) return InvalidParameter;
    AppendQPath(*Path, ArcPath(X, Y, Width, Height, Start, Sweep), true);
    return Ok;
}

Status GdipAddPathArcI(GpPath* Path, INT X, INT Y, INT Width, INT Height, REAL Start, REAL Sweep) {
    return GdipAddPathArc(Path, REAL(X), REAL(Y), REAL(Width), REAL(Height), Start, Sweep);
}

Status GdipAddPathEllipse(GpPath* Path, REAL X, REAL Y, REAL Width, REAL Height) {
    if (!Path) return InvalidParameter;
    QPainterPath Q;
    Q.addEllipse(QRectF(X, Y, Width, Height));
    AddFigure(*Path, Q);
    GdipClosePathFigure(Path);
    return Ok;
}

Status GdipAddPathEllipseI(GpPath* Path, INT X, INT Y, INT Width, INT Height) {
    return GdipAddPathEllipse(Path, REAL(X), REAL(Y), REAL(Width), REAL(Height));
}

Status GdipAddPathPie(GpPath* Path, REAL X, REAL Y, REAL Width, REAL Height, REAL Start, REAL Sweep) {
    if (!Path) return InvalidParameter;
    QPainterPath Q;
    Q.moveTo(QRectF(X, Y, Width, Height).center());
    Q.arcTo(QRectF(X, Y, Width, Height), -Start, -Sweep);
    Q.closeSubpath();
    AddFigure(*Path, Q);
    GdipClosePathFigure(Path);
    return Ok;
}

Status GdipAddPathPieI(GpPath* Path, INT X, INT Y, INT Width, INT Height, REAL Start, REAL Sweep) {
    return GdipAddPathPie(Path, REAL(X), REAL(Y), REAL(Width), REAL(Height), Start, Sweep);
}

Status GdipAddPathPolygon(GpPath* Path, const GpPointF* Points, INT Count) {
    if (!Path || !Points || Count < 3) return InvalidParameter;
    Path->StartNew = true;
    AddOpen(*Path, std::vector<GpPointF>(Points, Points + Count));
    GdipClosePathFigure(Path);
    return Ok;
}

Status GdipAddPathPolygonI(GpPath* Path, const GpPoint* Points, INT Count) {
    if (!Points || Count < 3) return InvalidParameter;
    std::vector<GpPointF> F;
    for (INT I = 0; I < Count; ++I) F.push_back({REAL(Points[I].X), REAL(Points[I].Y)});
    return GdipAddPathPolygon(Path, F.data(), Count);
}

Status GdipAddPathCurve2(GpPath* Path, const GpPointF* Points, INT Count, REAL Tension) {
    if (!Path || !Points || Count < 2) return InvalidParameter;
    // A cardinal spline through the points, as cubic Bezier segments.
    std::vector<GpPointF> Out{Points[0]};
    const REAL T = Tension / 3;
    for (INT I = 0; I + 1 < Count; ++I) {
        const GpPointF P0 = Points[std::max(I - 1, 0)], P1 = Points[I], P2 = Points[I + 1], P3 = Points[std::min(I + 2, Count - 1)];
        Out.push_back({P1.X + T * (P2.X - P0.X), P1.Y + T * (P2.Y - P0.Y)});
        Out.push_back({P2.X - T * (P3.X - P1.X), P2.Y - T * (P3.Y - P1.Y)});
        Out.push_back(P2);
    }
    for (size_t I = 0; I < Out.size(); ++I) {
        Path->Points.push_back(Out[I]);
        Path->Types.push_back(I == 0 ? (Path->StartNew ? 0 : 1) : 3);
    }
    Path->StartNew = false;
    return Ok;
}

Status GdipAddPathCurve(GpPath* Path, const GpPointF* Points, INT Count) { return GdipAddPathCurve2(Path, Points, Count, 0.5f); }

Status GdipAddPathCurve2I(GpPath* Path, const GpPoint* Points, INT Count, REAL Tension) {
    if (!Points || Count < 2) return InvalidParameter;
    std::vector<GpPointF> F;
    for (INT I = 0; I < Count; ++I) F.push_back({REAL(Points[I].X), REAL(Points[I].Y)});
    return GdipAddPathCurve2(Path, F.data(), Count, Tension);
}

Status GdipAddPathCurveI(GpPath* Path, const GpPoint* Points, INT Count) { return GdipAddPathCurve2I(Path, Points, Count, 0.5f); }

Status GdipAddPathBezier(GpPath* Path, REAL X1, REAL Y1, REAL X2, REAL Y2, REAL X3, REAL Y3, REAL X4, REAL Y4) {
    if (!Path) return InvalidParameter;
    Path->Points.push_back({X1, Y1});
    Path->Types.push_back(Path->StartNew ? 0 : 1);
    for (GpPointF P : {GpPointF{X2, Y2}, GpPointF{X3, Y3}, GpPointF{X4, Y4}}) {
        Path->Points.push_back(P);
        Path->Types.push_back(3);
    }
    Path->StartNew = false;
    return Ok;
}

Status GdipAddPathString(GpPath* Path, const WCHAR* Text, INT Length, const GpFontFamily* Family, INT Style, REAL EmSize,
                         const GpRectF* LayoutRect, const GpStringFormat*) {
    if (!Path || !Text || !Family) return InvalidParameter;
    GpFont F;
    F.Family = Family->Name;
    F.Size = EmSize;
    F.Style = Style;
    F.U = UnitPixel;
    const QFont Q = ToQFont(F);
    QPainterPath Glyphs;
    const QRectF L = Layout(LayoutRect);
    Glyphs.addText(L.topLeft() + QPointF(0, QFontMetricsF(Q).ascent()), Q, ToQString(Text, Length));
    AddFigure(*Path, Glyphs);
    return Ok;
}

Status GdipCreateRegionRect(const GpRectF* Rect, GpRegion** Region) {
    if (Status S = Running()) return S;
    if (!Rect) return InvalidParameter;
    auto* R = new GpRegion;
    QPainterPath Q;
    Q.addRect(QRectF(Rect->X, Rect->Y, Rect->Width, Rect->Height));
    SetRegionPath(*R, Q);
    return Make(Region, R);
}

Status GdipCreateRegionPath(GpPath* Path, GpRegion** Region) {
    if (Status S = Running()) return S;
    if (!Path) return InvalidParameter;
    auto* R = new GpRegion;
    SetRegionPath(*R, ToQPath(*Path));
    return Make(Region, R);
}

Status GdipCombineRegionPath(GpRegion* Region, GpPath* Path, CombineMode Mode) {
    if (!Region || !Path) return InvalidParameter;
    CombineRegion(*Region, ToQPath(*Path), Mode);
    return Ok;
}

Status GdipCombineRegionRegion(GpRegion* Region, GpRegion* Other, CombineMode Mode) {
    if (!Region || !Other) return InvalidParameter;
    CombineRegion(*Region, RegionPath(*Other), Mode);
    return Ok;
}

Status GdipDeleteRegion(GpRegion* Region) {
    delete Region;
    return Ok;
}

// ---- fonts ---------------------------------------------------------------------------------------
Status GdipCreateFontFamilyFromName(const WCHAR* Name, GpFontCollection*, GpFontFamily** Family) {
    if (Status S = Running()) return S;
    if (!Name || !Family) return InvalidParameter;
    if (!KnownFace(QString::fromUtf16(Name))) return FontFamilyNotFound;
    auto* F = new GpFontFamily;
    F->Name = Name;
    return Make(Family, F);
}

Status GdipDeleteFontFamily(GpFontFamily* Family) {
    delete Family;
    return Ok;
}

static Status Generic(const char16_t* Name, GpFontFamily** Family) {
    if (Status S = Running()) return S;
    auto* F = new GpFontFamily;
    F->Name = Name;
    return Make(Family, F);
}
Status GdipGetGenericFontFamilySansSerif(GpFontFamily** Family) { return Generic(u"Sans Serif", Family); }
Status GdipGetGenericFontFamilySerif(GpFontFamily** Family) { return Generic(u"Serif", Family); }
Status GdipGetGenericFontFamilyMonospace(GpFontFamily** Family) { return Generic(u"Monospace", Family); }

Status GdipCreateFont(const GpFontFamily* Family, REAL EmSize, INT Style, Unit U, GpFont** Font) {
    if (Status S = Running()) return S;
    if (!Family || EmSize <= 0) return InvalidParameter;
    auto* F = new GpFont;
    F->Family = Family->Name;
    F->Size = EmSize;
    F->Style = Style;
    F->U = U;
    return Make(Font, F);
}

Status GdipDeleteFont(GpFont* Font) {
    delete Font;
    return Ok;
}

}  // namespace Gdiplus
