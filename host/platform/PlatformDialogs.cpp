// Message boxes: the scripted responder of tests, or a real window-modal box of the toolkit.
#include "host/platform/Platform.h"
#include "host/platform/PlatformInternal.h"
#include <QMessageBox>
#include <QPushButton>
#include <QApplication>
#include <QTimer>
#include <QWindow>

namespace Platform {
namespace {
TDialogResponder& Responder() {
    static TDialogResponder R;
    return R;
}

QMessageBox::Icon QtIcon(TDialogIcon I) {
    switch (I) {
        case TDialogIcon::Error: return QMessageBox::Critical;
        case TDialogIcon::Question: return QMessageBox::Question;
        case TDialogIcon::Warning: return QMessageBox::Warning;
        case TDialogIcon::Information: return QMessageBox::Information;
        case TDialogIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton QtButton(int Answer) {
    switch (Answer) {
        case daOk: return QMessageBox::Ok;
        case daCancel: return QMessageBox::Cancel;
        case daAbort: return QMessageBox::Abort;
        case daRetry: return QMessageBox::Retry;
        case daIgnore: return QMessageBox::Ignore;
        case daYes: return QMessageBox::Yes;
        case daNo: return QMessageBox::No;
        case daClose: return QMessageBox::Close;
        case daHelp: return QMessageBox::Help;
        case daTryAgain: return QMessageBox::Retry;
        case daContinue: return QMessageBox::Ignore;
        default: return QMessageBox::NoButton;
    }
}
}  // namespace

void SetDialogResponder(TDialogResponder R) { Responder() = std::move(R); }
bool HasDialogResponder() { return static_cast<bool>(Responder()); }
int AskDialogResponder(const TDialogRequest& Request) { return Responder() ? Responder()(Request) : daNone; }

void ShowMessageBoxAsync(const TDialogRequest& Request, TNativeWindow* Owner, std::function<void(int)> Done) {
    EnsureApplication();
    auto* Box = new QMessageBox(QtIcon(Request.Icon), QString::fromStdU16String(Request.Caption),
                                QString::fromStdU16String(Request.Text));
    Box->setAttribute(Qt::WA_DeleteOnClose);
    std::vector<std::pair<QAbstractButton*, int>> Map;
    int EscapeAnswer = daNone;
    for (int Answer : Request.Buttons) {
        QAbstractButton* B = Box->addButton(QtButton(Answer));
        if (Answer == daTryAgain) B->setText(QStringLiteral("Try Again"));
        if (Answer == daContinue) B->setText(QStringLiteral("Continue"));
        Map.emplace_back(B, Answer);
        if (Answer == Request.DefaultButton) Box->setDefaultButton(static_cast<QPushButton*>(B));
        if (Answer == daCancel || (EscapeAnswer == daNone && Answer == daNo)) EscapeAnswer = Answer;
    }
    if (Request.Buttons.size() == 1) EscapeAnswer = Request.Buttons.front();
    Box->winId();   // make the window now, so it can be told whose it is
    if (QWindow* Parent = ToolkitWindowOf(Owner)) {
        Box->windowHandle()->setTransientParent(Parent);
        Box->setWindowModality(Qt::WindowModal);
    } else {
        Box->setWindowModality(Qt::ApplicationModal);
    }
    auto Finished = std::make_shared<bool>(false);
    QObject::connect(Box, &QMessageBox::finished, Box, [Box, Map, EscapeAnswer, Done, Finished](int) {
        if (*Finished) return;
        *Finished = true;
        int Answer = EscapeAnswer;
        for (const auto& [Button, A] : Map)
            if (Box->clickedButton() == Button) Answer = A;
        if (Answer == daNone) Answer = daCancel;
        Done(Answer);
    });
    Box->open();
}

void PressMessageBoxButton(int Answer, int WithinMs) {
    EnsureApplication();
    QTimer::singleShot(10, qApp, [Answer, WithinMs] {
        QMessageBox* Newest = nullptr;
        for (QWidget* W : QApplication::topLevelWidgets())
            if (auto* Box = qobject_cast<QMessageBox*>(W); Box && Box->isVisible()) Newest = Box;
        if (!Newest) {
            if (WithinMs > 0) PressMessageBoxButton(Answer, WithinMs - 10);
            return;
        }
        if (QAbstractButton* B = Newest->button(QtButton(Answer))) B->click();
    });
}

}  // namespace Platform
