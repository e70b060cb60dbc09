// File dialogs: the toolkit's dialog on the desktop, the scripted stand-in in tests.
#include "host/platform/PlatformFileDialogs.h"
#include <QDir>
#include <QFileDialog>
#include <QWindow>
#include <filesystem>
#include <memory>
#include "host/platform/PlatformInternal.h"
#include "host/rtl/Strings.h"

namespace Platform {
namespace {

TFileDialogResponder& Responder() {
    static TFileDialogResponder R;
    return R;
}

namespace fs = std::filesystem;

fs::path PathOf(const String& S) { return fs::path(StringToUtf8(S)); }
String StringOf(const fs::path& P) { return Utf8ToString(P.string()); }

String TitleOf(const TFileDialogRequest& R) {
    if (!R.Title.empty()) return R.Title;
    return DesktopText(R.Kind == TFileDialogKind::Save ? u"Save As" : u"Open");
}

// A name as the dialog gives it back: a full path, with the default extension when it has none.
String Complete(const String& Name, const TFileDialogRequest& R) {
    fs::path P = PathOf(Name);
    if (P.is_relative()) {
        std::error_code Ec;
        const fs::path Base = R.InitialDir.empty() ? fs::current_path(Ec) : PathOf(R.InitialDir);
        P = Base / P;
    }
    P = P.lexically_normal();
    if (!R.DefaultExt.empty() && !P.has_extension() && !P.filename().empty()) P += "." + StringToUtf8(R.DefaultExt);
    return StringOf(P);
}

// A question or warning the dialog itself puts, answered by the message-box stand-in.
int Ask(const TFileDialogRequest& R, const String& Text, TDialogIcon Icon, std::vector<int> Buttons, int Default) {
    if (!HasDialogResponder()) return Default;
    TDialogRequest Q;
    Q.Kind = u"MessageBox";
    Q.Caption = TitleOf(R);
    Q.Text = Text;
    Q.Buttons = std::move(Buttons);
    Q.DefaultButton = Default;
    Q.Icon = Icon;
    return AskDialogResponder(Q);
}

// One of the dialog's messages about a path, in the desktop's language.
String Said(const char16_t* English, const fs::path& About) {
    return StringReplace(DesktopText(English), u"%s", StringOf(About), {});
}

// What a real dialog checks before it closes with these files.
bool Acceptable(const TFileDialogResult& A, const TFileDialogRequest& R) {
    if (A.Files.empty()) return false;
    const bool Open = R.Kind == TFileDialogKind::Open;
    for (const String& F : A.Files) {
        std::error_code Ec;
        const fs::path P = PathOf(F);
        if ((R.PathMustExist || (Open && R.FileMustExist)) && !fs::is_directory(P.parent_path(), Ec)) {
            Ask(R, Said(u"%s\nPath does not exist.\nCheck the path and try again.", P.parent_path()), TDialogIcon::Warning,
                {daOk}, daOk);
            return false;
        }
        if (Open && R.FileMustExist && !fs::exists(P, Ec)) {
            Ask(R, Said(u"%s\nFile not found.\nCheck the file name and try again.", P.filename()), TDialogIcon::Warning,
                {daOk}, daOk);
            return false;
        }
        if (!Open && R.OverwritePrompt && fs::exists(P, Ec) &&
            Ask(R, Said(u"%s already exists.\nDo you want to replace it?", P.filename()), TDialogIcon::Warning, {daYes, daNo},
                daNo) != daYes)
            return false;
    }
    return true;
}

QString ToQt(const String& S) { return QString::fromStdU16String(S); }

QStringList QtFilters(const TFileDialogRequest& R) {
    QStringList L;
    for (const TFileFilter& F : R.Filters) {
        QStringList Patterns;
        for (const String& P : F.Patterns) Patterns << ToQt(P);
        L << ToQt(F.Name) + QStringLiteral(" (") + Patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return L;
}

// The toolkit's dialog, asking CanClose before it closes with files chosen.
class TQtFileDialog : public QFileDialog {
public:
    TQtFileDialog(const TFileDialogRequest& R, TFileDialogCanClose CanClose)
        : QFileDialog(nullptr, ToQt(TitleOf(R))), FCanClose(std::move(CanClose)), FFilters(QtFilters(R)) {
        const bool Save = R.Kind == TFileDialogKind::Save;
        setAcceptMode(Save ? AcceptSave : AcceptOpen);
        setFileMode(Save ? AnyFile : R.MultiSelect ? ExistingFiles : R.FileMustExist ? ExistingFile : AnyFile);
        setOption(DontConfirmOverwrite, !R.OverwritePrompt);
        if (FCanClose) setOption(DontUseNativeDialog, true);   // only the toolkit's own dialog can be held open
        if (R.ShowHidden) setFilter(filter() | QDir::Hidden);
        if (!FFilters.isEmpty()) {
            setNameFilters(FFilters);
            selectNameFilter(FFilters.value(qBound(0, R.FilterIndex, int(FFilters.size()) - 1)));
        }
        if (!R.DefaultExt.empty()) setDefaultSuffix(ToQt(R.DefaultExt));
        if (!R.InitialDir.empty()) setDirectory(ToQt(R.InitialDir));
        if (!R.FileName.empty()) selectFile(ToQt(R.FileName));
    }

    TFileDialogResult Result(bool Accepted) const {
        TFileDialogResult A;
        A.Accepted = Accepted;
        if (Accepted)
            for (const QString& F : selectedFiles()) A.Files.push_back(QDir::toNativeSeparators(F).toStdU16String());
        A.FilterIndex = std::max(0, int(FFilters.indexOf(selectedNameFilter())));
        return A;
    }

protected:
    void done(int R) override {
        if (R == Accepted && FCanClose && !FCanClose(Result(true))) return;   // stays open
        QFileDialog::done(R);
    }

private:
    TFileDialogCanClose FCanClose;
    QStringList FFilters;
};
}  // namespace

void SetFileDialogResponder(TFileDialogResponder R) { Responder() = std::move(R); }
bool HasFileDialogResponder() { return static_cast<bool>(Responder()); }

TFileDialogResult AskFileDialogResponder(const TFileDialogRequest& Request, const TFileDialogCanClose& CanClose) {
    // A stand-in that keeps giving answers the dialog refuses is a user who never gives up: stop.
    for (int Attempt = 0; Attempt < 100 && Responder(); ++Attempt) {
        TFileDialogResult A = Responder()(Request);
        if (!A.Accepted) return TFileDialogResult();
        if (!Request.MultiSelect && A.Files.size() > 1) A.Files.resize(1);
        for (String& F : A.Files) F = Complete(F, Request);
        A.FilterIndex = Request.Filters.empty() ? 0 : std::clamp(A.FilterIndex, 0, int(Request.Filters.size()) - 1);
        if (!Acceptable(A, Request)) continue;
        if (CanClose && !CanClose(A)) continue;
        return A;
    }
    return TFileDialogResult();
}

void ShowFileDialogAsync(const TFileDialogRequest& Request, TNativeWindow* Owner, TFileDialogCanClose CanClose,
                         std::function<void(const TFileDialogResult&)> Done) {
    EnsureApplication();
    auto* D = new TQtFileDialog(Request, std::move(CanClose));
    D->setAttribute(Qt::WA_DeleteOnClose);
    D->winId();   // make the window now, so it can be told whose it is
    if (QWindow* Parent = ToolkitWindowOf(Owner)) {
        D->windowHandle()->setTransientParent(Parent);
        D->setWindowModality(Qt::WindowModal);
    } else {
        D->setWindowModality(Qt::ApplicationModal);
    }
    auto Finished = std::make_shared<bool>(false);
    QObject::connect(D, &QDialog::finished, D, [D, Done, Finished](int R) {
        if (*Finished) return;
        *Finished = true;
        Done(D->Result(R == QDialog::Accepted));
    });
    D->open();
}

}  // namespace Platform
