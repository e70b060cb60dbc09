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
