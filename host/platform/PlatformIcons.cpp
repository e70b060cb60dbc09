// Icons of the desktop: the icon theme's picture at the size asked, else one drawn here with
// anti-aliased edges.
#include "host/platform/PlatformIcons.h"
#include <QIcon>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstring>
#include "host/platform/Platform.h"

namespace Platform {
namespace {

const char* ThemeName(TDesktopIcon Icon) {
    switch (Icon) {
        case TDesktopIcon::Folder: return "folder";
    }
    return "";
}

// A closed folder: the back with its tab, and a lighter front face, both with a darker edge.
void DrawFolder(QPainter& P, qreal S) {
    const qreal M = S / 16;   // one pixel of a 16-pixel icon
    const QColor Edge(0xA8, 0x74, 0x1A), BackTop(0xE9, 0xB0, 0x48), BackBottom(0xD3, 0x93, 0x2A);
    const QColor FrontTop(0xFB, 0xD7, 0x7C), FrontBottom(0xF0, 0xB9, 0x4A);
    QPainterPath Back;
    Back.moveTo(1.5 * M, 4 * M);
    Back.lineTo(1.5 * M, 3 * M);
    Back.quadTo(1.5 * M, 2.5 * M, 2 * M, 2.5 * M);
    Back.lineTo(6 * M, 2.5 * M);
    Back.lineTo(7 * M, 3.5 * M);
    Back.lineTo(14 * M, 3.5 * M);
    Back.quadTo(14.5 * M, 3.5 * M, 14.5 * M, 4 * M);
    Back.lineTo(14.5 * M, 13.5 * M);
    Back.lineTo(1.5 * M, 13.5 * M);
    Back.closeSubpath();
    QLinearGradient BackFill(0, 2 * M, 0, 13.5 * M);
    BackFill.setColorAt(0, BackTop);
    BackFill.setColorAt(1, BackBottom);
    P.setPen(QPen(Edge, M, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    P.setBrush(BackFill);
    P.drawPath(Back);
    QPainterPath Front;
    Front.addRoundedRect(QRectF(1.5 * M, 5.5 * M, 13 * M, 8 * M), 0.8 * M, 0.8 * M);
    QLinearGradient FrontFill(0, 5.5 * M, 0, 13.5 * M);
    FrontFill.setColorAt(0, FrontTop);
    FrontFill.setColorAt(1, FrontBottom);
    P.setBrush(FrontFill);
    P.drawPath(Front);
}

QImage Drawn(TDesktopIcon Icon, int Side) {
    QImage Image(Side, Side, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing);
    switch (Icon) {
        case TDesktopIcon::Folder: DrawFolder(P, Side); break;
    }
    return Image;
}

}  // namespace

TIconPixels DesktopIcon(TDesktopIcon Icon, int Side) {
    EnsureApplication();
    Side = std::clamp(Side, 1, 1024);
    QImage Square;
    const QIcon Themed = QIcon::fromTheme(QString::fromLatin1(ThemeName(Icon)));
    if (!Themed.isNull()) {
        // The theme may hand over a smaller picture: centred on a transparent square of the size asked.
        const QImage Picture = Themed.pixmap(QSize(Side, Side), 1.0).toImage();
        if (!Picture.isNull()) {
            Square = QImage(Side, Side, QImage::Format_ARGB32_Premultiplied);
            Square.fill(Qt::transparent);
            QPainter P(&Square);
            P.drawImage((Side - Picture.width()) / 2, (Side - Picture.height()) / 2, Picture);
        }
    }
    if (Square.isNull()) Square = Drawn(Icon, Side);
    TIconPixels Out;
    Out.Width = Out.Height = Side;
    Out.Pixels.resize(size_t(Side) * size_t(Side));
    for (int Y = 0; Y < Side; ++Y)
        std::memcpy(Out.Pixels.data() + size_t(Y) * size_t(Side), Square.constScanLine(Y), size_t(Side) * 4);
    return Out;
}

}  // namespace Platform
