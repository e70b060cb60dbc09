// Printing through Qt: the PDF printer is Qt's PDF writer on a file; the desktop's printers come
// from its print support (CUPS where installed). Pages arrive as an image of the printable area
// and the text runs over it, so the text stays text in the PDF.
#include "host/platform/PlatformPrint.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <mutex>
#include "host/rtl/Types.h"

namespace Platform {
namespace {

QString ToQ(const String& S) { return QString::fromUtf16(S.data(), qsizetype(S.size())); }
String FromQ(const QString& S) { return String(reinterpret_cast<const char16_t*>(S.utf16()), size_t(S.size())); }

constexpr int JobDpi = 300;   // the resolution device contexts see; real printers are asked for it too

// DMPAPER_ codes of the standard sizes.
struct TPaperCode { int Id; QPageSize::PageSizeId Qt; };
constexpr TPaperCode PaperCodes[] = {
    {1, QPageSize::Letter}, {5, QPageSize::Legal}, {7, QPageSize::Executive}, {8, QPageSize::A3},
    {9, QPageSize::A4}, {11, QPageSize::A5}, {12, QPageSize::B4}, {13, QPageSize::B5},
    {3, QPageSize::Tabloid}, {4, QPageSize::Ledger}, {20, QPageSize::Envelope10}, {27, QPageSize::EnvelopeDL},
    {28, QPageSize::EnvelopeC5}, {34, QPageSize::EnvelopeB5}, {37, QPageSize::EnvelopeMonarch},
    {70, QPageSize::A6}, {66, QPageSize::A2}, {14, QPageSize::Folio},
};

int PaperIdOf(const QPageSize& S) {
    for (const TPaperCode& C : PaperCodes)
        if (C.Qt == S.id()) return C.Id;
    return 0;
}

TPaperDesc Describe(const QPageSize& S) {
    TPaperDesc D;
    D.Id = PaperIdOf(S);
    D.Name = FromQ(S.name());
    const QSizeF Mm = S.size(QPageSize::Millimeter);
    D.Width = int(std::lround(std::min(Mm.width(), Mm.height()) * 10));
    D.Height = int(std::lround(std::max(Mm.width(), Mm.height()) * 10));
    return D;
}

std::mutex& FolderLock() { static std::mutex M; return M; }
QString& FolderSetting() { static QString F; return F; }

bool IsPdfPrinter(const String& Name) { return Name.empty() || Name == PdfPrinterName(); }

QPageSize PageSizeOf(const TPrintSetup& S) {
    if (S.PaperId != 0)
        for (const TPaperCode& C : PaperCodes)
            if (C.Id == S.PaperId) return QPageSize(C.Qt);
    if (S.PaperId == 0 && S.PaperWidth > 0 && S.PaperHeight > 0)
        return QPageSize(QSizeF(S.PaperWidth / 10.0, S.PaperHeight / 10.0), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    const TPaperDesc D = DefaultPaper(S.Printer.empty() ? DefaultPrinterName() : S.Printer);
    for (const TPaperCode& C : PaperCodes)
        if (C.Id == D.Id) return QPageSize(C.Qt);
    return QPageSize(QPageSize::A4);
}

// A file name from the title that is safe in a folder: no separators, no control characters.
QString SafeBaseName(const String& Title) {
    QString B = ToQ(Title).trimmed();
    for (QChar& C : B)
        if (C == u'/' || C == u'\\' || C.unicode() < 32 || C == u':' || C == u'*' || C == u'?' || C == u'"' ||
            C == u'<' || C == u'>' || C == u'|')
            C = u'_';
    while (B.startsWith(u'.')) B.remove(0, 1);
    if (B.size() > 120) B.truncate(120);
    return B.isEmpty() ? QStringLiteral("Document") : B;
}

// Creates a new, empty file in the PDF folder: Title.pdf, else Title (2).pdf and so on. The file
// is created exclusively, so a file that exists is never taken.
QString ReserveNewFile(const String& Title, QString& Error) {
    const QString Folder = ToQ(PdfFolder());
    if (!QDir().mkpath(Folder)) { Error = QStringLiteral("Cannot create the folder ") + Folder; return {}; }
    const QString Base = SafeBaseName(Title);
    for (int N = 1; N < 10000; ++N) {
        const QString Name = QDir(Folder).filePath(N == 1 ? Base + ".pdf" : QStringLiteral("%1 (%2).pdf").arg(Base).arg(N));
        QFile F(Name);
        if (F.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return Name;
        if (!QFileInfo::exists(Name)) { Error = F.errorString(); return {}; }
    }
    Error = QStringLiteral("No free file name in ") + Folder;
    return {};
}

void DrawTexts(QPainter& P, const std::vector<TPrintText>& Texts) {
    for (const TPrintText& T : Texts) {
        QFont F(ToQ(T.Face));
        F.setPixelSize(std::max(1, T.PixelSize));
        F.setWeight(QFont::Weight(std::clamp(T.Weight / 1, 1, 1000)));
        F.setItalic(T.Italic);
        F.setUnderline(T.Underline);
        F.setStrikeOut(T.StrikeOut);
        F.setKerning(false);
        P.save();
        if (!T.Clip.empty()) {
            QRegion R;
            for (const TRect& C : T.Clip) R += QRect(C.Left, C.Top, C.Right - C.Left, C.Bottom - C.Top);
            P.setClipRegion(R);
        }
        P.setFont(F);
        P.setPen(QColor(QRgb(0xFF000000u | T.Rgb)));
        P.translate(T.OriginX, T.OriginY);
        if (T.Angle != 0) P.rotate(-T.Angle);
        // Runs of characters that sit where the font itself would put them are drawn together, so
        // words stay words for programs that read the text back.
        const size_t N = T.Text.size();
        size_t I = 0;
        while (I < N) {
            size_t J = I + 1;
            while (J < N && (T.Text[J] >= 0xDC00 && T.Text[J] < 0xE000)) ++J;   // keep surrogate pairs
            QString Run = QString::fromUtf16(T.Text.data() + I, qsizetype(J - I));
            const double Start = I < T.X.size() ? T.X[I] : 0;
            QFontMetricsF M(F, P.device());
            while (J < N) {
                size_t K = J + 1;
                while (K < N && (T.Text[K] >= 0xDC00 && T.Text[K] < 0xE000)) ++K;
                const double Want = J < T.X.size() ? T.X[J] : Start;
                const double Have = Start + M.horizontalAdvance(Run);
                if (std::abs(Want - Have) > std::max(1.0, T.PixelSize * 0.06)) break;
                Run += QString::fromUtf16(T.Text.data() + J, qsizetype(K - J));
                J = K;
            }
            P.drawText(QPointF(Start, 0), Run);
            I = J;
        }
        P.restore();
    }
}

// One job on a paged device (the PDF writer or a desktop printer).
class TQtPrintJob : public TPrintJob {
public:
    ~TQtPrintJob() override { if (!FDone) Abort(); }

    bool Begin(const TPrintSetup& S, String& Error) {
        FCopies = std::clamp(S.Copies, 1, 999);
        const QPageLayout Layout(PageSizeOf(S), S.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
        QString Err;
        if (!S.OutputFile.empty() || IsPdfPrinter(S.Printer)) {
            if (!S.OutputFile.empty()) {
                FFileName = QFileInfo(ToQ(S.OutputFile)).absoluteFilePath();
            } else {
                FFileName = ReserveNewFile(S.Title, Err);
                FReserved = !FFileName.isEmpty();
            }
            if (FFileName.isEmpty()) { Error = FromQ(Err); return false; }
            // Written beside the target and moved over it only when complete.
            FFile = std::make_unique<QSaveFile>(FFileName);
            if (!FFile->open(QIODevice::WriteOnly)) {
                Error = FromQ(FFile->errorString());
                Drop();
                return false;
            }
            auto W = std::make_unique<QPdfWriter>(FFile.get());
            W->setResolution(JobDpi);
            W->setPageLayout(Layout);
            W->setTitle(ToQ(S.Title));
            W->setCreator(QStringLiteral("host print"));
            FDevice = std::move(W);
        } else {
            auto P = std::make_unique<QPrinter>(QPrinter::HighResolution);
            P->setPrinterName(ToQ(S.Printer));
            if (!P->isValid()) { Error = u"The printer is not available: " + S.Printer; return false; }
            P->setResolution(JobDpi);
            P->setFullPage(false);
            P->setPageLayout(Layout);
            P->setDocName(ToQ(S.Title));
            P->setCopyCount(FCopies);
            FCopies = 1;   // the print system makes the copies
            FDevice = std::move(P);
        }
        return true;
    }

    bool NewPage() override {
        if (FDone) return false;
        if (!FPainter) {
            FPainter = std::make_unique<QPainter>();
            FPainter->begin(FDevice.get());
        }
        return FPainter->isActive();
    }

    void DrawPage(const uint32_t* Pixels, int Stride, const TRect& Box, const std::vector<TPrintText>& Texts) override {
        if (!FPainter || !FPainter->isActive()) return;
        const int W = Box.Right - Box.Left, H = Box.Bottom - Box.Top;
        QImage Part;
        if (W > 0 && H > 0) {
            const QImage Whole(reinterpret_cast<const uchar*>(Pixels + size_t(Box.Top) * size_t(Stride) + size_t(Box.Left)), W, H,
                               qsizetype(Stride) * 4, QImage::Format_RGB32);
            Part = Whole.copy();
        }
        // Copies the print system does not make are the page repeated (uncollated).
        for (int C = 0; C < FCopies; ++C) {
            if (FPages > 0) static_cast<QPagedPaintDevice*>(FDevice.get())->newPage();
            ++FPages;
            if (!Part.isNull()) FPainter->drawImage(QPointF(Box.Left, Box.Top), Part);
            DrawTexts(*FPainter, Texts);
        }
    }

    bool Finish() override {
        if (FDone) return false;
        FDone = true;
        bool Ok = true;
        if (FPainter && FPainter->isActive()) Ok = FPainter->end();
        else if (!FPainter) {
            // A document without pages still makes a (one blank page) file, as the writer does.
            QPainter P;
            Ok = P.begin(FDevice.get()) && P.end();
        }
        FPainter.reset();
        FDevice.reset();
        if (FFile) {
            Ok = Ok && FFile->commit();
            FFile.reset();
            if (!Ok && FReserved) QFile::remove(FFileName);
        }
        return Ok;
    }

    void Abort() override {
        if (FDone) return;
        FDone = true;
        if (auto* P = dynamic_cast<QPrinter*>(FDevice.get())) P->abort();
        if (FPainter && FPainter->isActive()) FPainter->end();
        FPainter.reset();
        FDevice.reset();
        Drop();
    }

    String FileName() const override { return FromQ(FFileName); }

private:
    void Drop() {
        if (FFile) { FFile->cancelWriting(); FFile->commit(); FFile.reset(); }
        if (FReserved) QFile::remove(FFileName);
        FReserved = false;
    }

    std::unique_ptr<QSaveFile> FFile;
    std::unique_ptr<QPaintDevice> FDevice;
    std::unique_ptr<QPainter> FPainter;
    QString FFileName;
    bool FReserved = false;
    int FPages = 0;
    bool FDone = false;
    int FCopies = 1;
};

}  // namespace

String PdfPrinterName() { return u"PDF"; }

std::vector<TPrinterDesc> PrinterList() {
    EnsureApplication();
    std::vector<TPrinterDesc> L;
    const String Default = DefaultPrinterName();
    L.push_back({PdfPrinterName(), true, Default == PdfPrinterName()});
    for (const QPrinterInfo& I : QPrinterInfo::availablePrinters()) {
        const String N = FromQ(I.printerName());
        if (N.empty() || N == PdfPrinterName()) continue;
        L.push_back({N, false, N == Default});
    }
    return L;
}

String DefaultPrinterName() {
    EnsureApplication();
    const QPrinterInfo I = QPrinterInfo::defaultPrinter();
    return I.isNull() || I.printerName().isEmpty() ? PdfPrinterName() : FromQ(I.printerName());
}

bool PrinterExists(const String& Name) {
    if (IsPdfPrinter(Name)) return true;
    EnsureApplication();
    return !QPrinterInfo::printerInfo(ToQ(Name)).isNull();
}

std::vector<TPaperDesc> PaperSizes(const String& Printer) {
    std::vector<TPaperDesc> L;
    if (IsPdfPrinter(Printer)) {
        for (const TPaperCode& C : PaperCodes) L.push_back(Describe(QPageSize(C.Qt)));
        return L;
    }
    EnsureApplication();
    const QPrinterInfo I = QPrinterInfo::printerInfo(ToQ(Printer));
    if (I.isNull()) return L;
    for (const QPageSize& S : I.supportedPageSizes()) L.push_back(Describe(S));
    return L;
}

TPaperDesc DefaultPaper(const String& Printer) {
    if (!IsPdfPrinter(Printer)) {
        EnsureApplication();
        const QPrinterInfo I = QPrinterInfo::printerInfo(ToQ(Printer));
        if (!I.isNull() && I.defaultPageSize().isValid()) return Describe(I.defaultPageSize());
    }
    // The PDF printer follows the locale: Letter where it is the custom, A4 elsewhere.
    const QLocale::Territory T = QLocale().territory();
    const bool Letter = T == QLocale::UnitedStates || T == QLocale::Canada || T == QLocale::Mexico;
    return Describe(QPageSize(Letter ? QPageSize::Letter : QPageSize::A4));
}

bool PageGeometry(const TPrintSetup& Setup, TPageGeometry& Out) {
    if (!PrinterExists(Setup.Printer)) return false;
    const QPageLayout Layout(PageSizeOf(Setup), Setup.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    Out.Dpi = JobDpi;
    const QRect Full = Layout.fullRectPixels(JobDpi);
    Out.PhysicalWidth = Full.width();
    Out.PhysicalHeight = Full.height();
    Out.OffsetX = Out.OffsetY = 0;
    Out.PrintableWidth = Full.width();
    Out.PrintableHeight = Full.height();
    if (Setup.OutputFile.empty() && !IsPdfPrinter(Setup.Printer)) {
        // A desktop printer's unprintable margins.
        EnsureApplication();
        QPrinter P(QPrinterInfo::printerInfo(ToQ(Setup.Printer)), QPrinter::HighResolution);
        P.setResolution(JobDpi);
        P.setFullPage(false);
        P.setPageLayout(Layout);
        const QRect Paint = P.pageLayout().paintRectPixels(JobDpi);
        if (Paint.isValid() && !Paint.isEmpty()) {
            Out.OffsetX = Paint.left();
            Out.OffsetY = Paint.top();
            Out.PrintableWidth = Paint.width();
            Out.PrintableHeight = Paint.height();
        }
    }
    return true;
}

std::unique_ptr<TPrintJob> StartPrintJob(const TPrintSetup& Setup, String& Error) {
    EnsureApplication();
    if (!PrinterExists(Setup.Printer)) { Error = u"Unknown printer: " + Setup.Printer; return nullptr; }
    auto J = std::make_unique<TQtPrintJob>();
    if (!J->Begin(Setup, Error)) return nullptr;
    return J;
}

void SetPdfFolder(const String& Folder) {
    std::lock_guard<std::mutex> L(FolderLock());
    FolderSetting() = ToQ(Folder);
}

String PdfFolder() {
    std::lock_guard<std::mutex> L(FolderLock());
    if (!FolderSetting().isEmpty()) return FromQ(FolderSetting());
    QString D = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (D.isEmpty()) D = QDir::homePath();
    return FromQ(D);
}

}  // namespace Platform
