#include "host/platform/DesktopReference.h"
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include "host/platform/Platform.h"

namespace Platform {

namespace {
QFont DesktopFont(const String& Family, int PointSize) {
    QFont Font(QString::fromStdU16String(Family));
    Font.setPointSize(PointSize);
    return Font;
}
}  // namespace

String DesktopFontFamily() {
    EnsureApplication();
    return QApplication::font().family().toStdU16String();
}

int DesktopTextWidth(const String& Family, int PointSize, const String& Text) {
    EnsureApplication();
    return QFontMetrics(DesktopFont(Family, PointSize)).horizontalAdvance(QString::fromStdU16String(Text));
}

int DesktopTextHeight(const String& Family, int PointSize) {
    EnsureApplication();
    return QFontMetrics(DesktopFont(Family, PointSize)).height();
}

TDesktopPicture DesktopLineEditPicture(const String& Family, int PointSize, const String& Text, int Width, int Height) {
    EnsureApplication();
    QLineEdit Line;
    Line.setFont(DesktopFont(Family, PointSize));
    Line.setText(QString::fromStdU16String(Text));
    Line.resize(Width, Height);
    const QImage Shot = Line.grab().toImage();
    TDesktopPicture Picture;
    Picture.Width = Shot.width();
    Picture.Height = Shot.height();
    Picture.Pixels.reserve(static_cast<size_t>(Picture.Width) * static_cast<size_t>(Picture.Height));
    for (int Y = 0; Y < Picture.Height; ++Y)
        for (int X = 0; X < Picture.Width; ++X) Picture.Pixels.push_back(Shot.pixel(X, Y) & 0xFFFFFF);
    return Picture;
}

}  // namespace Platform
