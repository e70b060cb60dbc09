// The desktop's language: the toolkit's own translations for its dialogs and standard buttons, and
// the platform's own texts from the table of PlatformTexts.cpp.
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>
#include <memory>
#include <mutex>
#include "host/platform/Platform.h"
#include "host/platform/PlatformInternal.h"

namespace Platform {
namespace {

std::mutex& LanguageLock() {
    static std::mutex M;
    return M;
}

String& ChosenLanguage() {   // empty: the desktop's
    static String L;
    return L;
}

// The first language the desktop's locale asks for, as "pt_PT".
String SystemLanguage() {
    const QLocale System = QLocale::system();
    const QStringList Wanted = System.uiLanguages();
    QString Name = Wanted.isEmpty() ? System.name() : Wanted.front();
    Name.replace(QLatin1Char('-'), QLatin1Char('_'));
    return Name.toStdU16String();
}

bool IsPortuguese(const String& Locale) { return Locale.compare(0, 2, u"pt") == 0 && (Locale.size() == 2 || Locale[2] == u'_'); }
bool IsBrazil(const String& Locale) { return Locale == u"pt_BR"; }

bool SameText(const char* Utf8, const char16_t* Text) { return QString::fromUtf8(Utf8) == QString::fromUtf16(Text); }

// The toolkit's texts where Portugal's wording differs from the toolkit's Brazilian translation.
class TPortugalTranslator : public QTranslator {
public:
    QString translate(const char* Context, const char* Source, const char*, int) const override {
        if (!Context || !Source) return QString();
        for (const TTextTranslation& T : TextTranslations())
            if (T.Context && std::strcmp(T.Context, Context) == 0 && SameText(Source, T.English))
                return QString::fromUtf16(T.Portuguese);
        return QString();
    }
    bool isEmpty() const override { return false; }
};

// The toolkit's translation for the locale; when it has none for that country, the same language
// as another country speaks it (Brazil's Portuguese for Portugal's).
std::unique_ptr<QTranslator> ToolkitTranslation(const QLocale& Locale) {
    const QString Folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto T = std::make_unique<QTranslator>();
    if (T->load(Locale, QStringLiteral("qtbase"), QStringLiteral("_"), Folder)) return T;
    if (Locale.language() == QLocale::C) return nullptr;
    const QString Pattern = QStringLiteral("qtbase_") + QLocale::languageToCode(Locale.language()) + QStringLiteral("_*.qm");
    for (const QString& File : QDir(Folder).entryList({Pattern}, QDir::Files, QDir::Name))
        if (T->load(File, Folder)) return T;
    return nullptr;
}

struct TInstalled {
    std::unique_ptr<QTranslator> Toolkit;
    std::unique_ptr<QTranslator> Portugal;
};
TInstalled& Installed() {
    static TInstalled I;
    return I;
}
}  // namespace

String DesktopLanguage() {
    std::lock_guard<std::mutex> Guard(LanguageLock());
    return ChosenLanguage().empty() ? SystemLanguage() : ChosenLanguage();
}

void SetDesktopLanguage(const String& Locale) {
    {
        std::lock_guard<std::mutex> Guard(LanguageLock());
        ChosenLanguage() = Locale;
    }
    if (QCoreApplication::instance()) LoadToolkitTranslations();
}

String DesktopText(const String& English) {
    if (!IsPortuguese(DesktopLanguage())) return English;
    for (const TTextTranslation& T : TextTranslations())
        if (!T.Context && English == T.English) return T.Portuguese;
    return English;
}

void LoadToolkitTranslations() {
    TInstalled& I = Installed();
    for (auto* T : {&I.Toolkit, &I.Portugal})
        if (*T) {
            QCoreApplication::removeTranslator(T->get());
            T->reset();
        }
    const String Language = DesktopLanguage();
    I.Toolkit = ToolkitTranslation(QLocale(QString::fromStdU16String(Language)));
    if (I.Toolkit) QCoreApplication::installTranslator(I.Toolkit.get());
    if (IsPortuguese(Language) && !IsBrazil(Language)) {
        I.Portugal = std::make_unique<TPortugalTranslator>();
        QCoreApplication::installTranslator(I.Portugal.get());   // asked before the toolkit's own
    }
}

}  // namespace Platform
