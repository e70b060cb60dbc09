// The desktop's services: the bell, the pointer position and the opener of documents and URLs.
#include "host/platform/Platform.h"
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace Platform {

void Beep() {
    EnsureApplication();
    QApplication::beep();
}

void GetPointerPos(int& X, int& Y) {
    EnsureApplication();
    const QPoint P = QCursor::pos();
    X = P.x();
    Y = P.y();
}

void SetPointerPos(int X, int Y) {
    EnsureApplication();
    QCursor::setPos(X, Y);
}

bool OpenWithDesktop(const String& Target) {
    EnsureApplication();
    const QString T = QString::fromStdU16String(Target).trimmed();
    if (T.isEmpty()) return false;
    QUrl Url;
    const QFileInfo File(T);
    if (File.isAbsolute() || File.exists()) {
        if (!File.exists()) return false;
        Url = QUrl::fromLocalFile(File.absoluteFilePath());
    } else {
        Url = QUrl(T, QUrl::StrictMode);
        // Only well-formed URLs with a scheme of their own; anything else is not ours to guess.
        if (!Url.isValid() || Url.scheme().size() < 2) return false;
    }
    if (IsOffscreen()) return false;   // no desktop to open it with
    return QDesktopServices::openUrl(Url);
}

}  // namespace Platform

// ---- the desktop's settings
#include "host/platform/PlatformSettings.h"
#include <QGuiApplication>
#include <QScreen>
#include <QFont>
#include <QStyleHints>

namespace Platform {

TDesktopSettings DesktopSettings() {
    TDesktopSettings S;
    EnsureApplication();
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return S;   // no desktop: Windows defaults
    if (const QStyleHints* H = QGuiApplication::styleHints()) {
        if (H->mouseDoubleClickInterval() > 0) S.DoubleClickTime = H->mouseDoubleClickInterval();
        if (H->mouseDoubleClickDistance() > 0) S.DoubleClickDistance = 2 * H->mouseDoubleClickDistance();
        if (H->startDragDistance() > 0) S.DragDistance = H->startDragDistance();
        if (H->wheelScrollLines() > 0) S.WheelScrollLines = H->wheelScrollLines();
        // The desktop gives a whole on-and-off cycle; 0 means a caret that does not blink.
        S.CaretBlinkTime = H->cursorFlashTime() > 0 ? H->cursorFlashTime() / 2 : -1;
    }
    if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
        const int Dpi = int(Screen->logicalDotsPerInch() + 0.5);
        if (Dpi >= 48 && Dpi <= 480) S.LogicalDpi = Dpi;
    }
    // Anti-aliasing follows the desktop's font configuration; fonts decide per face when drawn.
    const QFont Font = QGuiApplication::font();
    S.FontSmoothing = !(Font.styleStrategy() & QFont::NoAntialias);
    S.SubpixelSmoothing = false;
    return S;
}

}  // namespace Platform

namespace Platform {

bool RealDesktopRunning() {
    return QCoreApplication::instance() && QGuiApplication::platformName() != QLatin1String("offscreen");
}

}  // namespace Platform

namespace Platform {

bool DesktopApplicationExists() { return QCoreApplication::instance() != nullptr; }

}  // namespace Platform
