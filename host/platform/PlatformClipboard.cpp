// The desktop's clipboard through the toolkit.
#include "host/platform/PlatformClipboard.h"
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QGuiApplication>
#include <QMimeData>
#include "host/platform/Platform.h"

namespace Platform {
namespace {
QString ToQt(const String& S) { return QString::fromStdU16String(S); }
String FromQt(const QString& S) { return S.toStdU16String(); }

uint32_t& Changes() {
    static uint32_t N = 0;
    return N;
}

// Counts every change of the clipboard from the moment anybody first asks.
void WatchClipboard() {
    static bool Watching = false;
    if (Watching) return;
    Watching = true;
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [] { ++Changes(); });
}
}  // namespace

void SetClipboardContents(const std::vector<TClipboardItem>& Items) {
    EnsureApplication();
    WatchClipboard();
    auto* Data = new QMimeData;
    for (const TClipboardItem& I : Items) {
        const QString Type = ToQt(I.MimeType);
        if (Type == QLatin1String("text/plain")) Data->setText(QString::fromUtf8(I.Bytes.data(), qsizetype(I.Bytes.size())));
        else if (Type == QLatin1String("image/bmp")) {
            QImage Picture;
            if (Picture.loadFromData(reinterpret_cast<const uchar*>(I.Bytes.data()), int(I.Bytes.size()), "BMP"))
                Data->setImageData(Picture);
        }
        else Data->setData(Type, QByteArray(I.Bytes.data(), qsizetype(I.Bytes.size())));
    }
    QGuiApplication::clipboard()->setMimeData(Data);   // the clipboard owns it
}

std::vector<String> ClipboardMimeTypes() {
    EnsureApplication();
    WatchClipboard();
    std::vector<String> Result;
    if (const QMimeData* D = QGuiApplication::clipboard()->mimeData())
        for (const QString& F : D->formats()) Result.push_back(FromQt(F));
    return Result;
}

bool ClipboardData(const String& MimeType, std::string& Bytes) {
    EnsureApplication();
    WatchClipboard();
    const QMimeData* D = QGuiApplication::clipboard()->mimeData();
    const QString Type = ToQt(MimeType);
    if (!D || !D->hasFormat(Type)) return false;
    const QByteArray B = D->data(Type);
    Bytes.assign(B.constData(), size_t(B.size()));
    return true;
}

bool ClipboardText(String& Text) {
    EnsureApplication();
    WatchClipboard();
    const QMimeData* D = QGuiApplication::clipboard()->mimeData();
    if (!D || !D->hasText()) return false;
    Text = FromQt(D->text());
    return true;
}

bool ClipboardHasImage() {
    EnsureApplication();
    WatchClipboard();
    const QMimeData* D = QGuiApplication::clipboard()->mimeData();
    return D && D->hasImage();
}

bool ClipboardImage(std::string& BmpBytes) {
    EnsureApplication();
    WatchClipboard();
    const QMimeData* D = QGuiApplication::clipboard()->mimeData();
    if (!D || !D->hasImage()) return false;
    const QImage Picture = qvariant_cast<QImage>(D->imageData());
    if (Picture.isNull()) return false;
    QByteArray Bytes;
    QBuffer Out(&Bytes);
    Out.open(QIODevice::WriteOnly);
    if (!Picture.convertToFormat(Picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32).save(&Out, "BMP"))
        return false;
    BmpBytes.assign(Bytes.constData(), size_t(Bytes.size()));
    return true;
}

uint32_t ClipboardSequence() {
    EnsureApplication();
    WatchClipboard();
    return Changes();
}

}  // namespace Platform
