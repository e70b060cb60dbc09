// Message boxes: the scripted responder of tests, or a real window-modal box of the toolkit.
#include "host/platform/Platform.h"
#include "host/platform/PlatformInternal.h"
#include "host/platform/PlatformTesting.h"
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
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

// The icon as a smooth picture drawn here, for desktops whose icon theme has none: a red disc with
// a cross, a blue disc with a question mark or an "i", an amber triangle with "!".
QPixmap DrawnDialogIcon(TDialogIcon I, int Size, qreal Scale) {
    QImage Image(QSize(Size, Size) * Scale, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing);
    P.scale(Scale, Scale);
    const qreal S = Size, M = S / 16;   // a margin
    const QColor White(255, 255, 255);
    auto Disc = [&](const QColor& C) {
        P.setPen(Qt::NoPen);
        P.setBrush(C);
        P.drawEllipse(QRectF(M, M, S - 2 * M, S - 2 * M));
    };
    auto Stroke = [&](const QColor& C, qreal Width) {
        QPen Pen(C, Width);
        Pen.setCapStyle(Qt::RoundCap);
        P.setPen(Pen);
        P.setBrush(Qt::NoBrush);
    };
    switch (I) {
        case TDialogIcon::Error:
            Disc(QColor(0xD3, 0x2F, 0x2F));
            Stroke(White, S / 9);
            P.drawLine(QPointF(S * 0.34, S * 0.34), QPointF(S * 0.66, S * 0.66));
            P.drawLine(QPointF(S * 0.66, S * 0.34), QPointF(S * 0.34, S * 0.66));
            break;
        case TDialogIcon::Information:
            Disc(QColor(0x1E, 0x74, 0xD2));
            Stroke(White, S / 9);
            P.drawLine(QPointF(S / 2, S * 0.46), QPointF(S / 2, S * 0.72));
            P.setPen(Qt::NoPen);
            P.setBrush(White);
            P.drawEllipse(QPointF(S / 2, S * 0.3), S / 14, S / 14);
            break;
        case TDialogIcon::Question: {
            Disc(QColor(0x1E, 0x74, 0xD2));
            Stroke(White, S / 10);
            QPainterPath Hook;
            Hook.moveTo(S * 0.37, S * 0.38);
            Hook.cubicTo(S * 0.37, S * 0.2, S * 0.63, S * 0.2, S * 0.63, S * 0.37);
            Hook.cubicTo(S * 0.63, S * 0.48, S * 0.5, S * 0.48, S * 0.5, S * 0.6);
            P.drawPath(Hook);
            P.setPen(Qt::NoPen);
            P.setBrush(White);
            P.drawEllipse(QPointF(S / 2, S * 0.75), S / 15, S / 15);
            break;
        }
        case TDialogIcon::Warning: {
            QPainterPath Triangle;
            Triangle.moveTo(S / 2, M * 1.5);
            Triangle.lineTo(S - M, S - M * 1.5);
            Triangle.lineTo(M, S - M * 1.5);
            Triangle.closeSubpath();
            QPen Edge(QColor(0xF2, 0xA6, 0x00), S / 12);
            Edge.setJoinStyle(Qt::RoundJoin);
            P.setPen(Edge);
            P.setBrush(QColor(0xF2, 0xA6, 0x00));
            P.drawPath(Triangle);
            Stroke(QColor(0x33, 0x33, 0x33), S / 10);
            P.drawLine(QPointF(S / 2, S * 0.36), QPointF(S / 2, S * 0.62));
            P.setPen(Qt::NoPen);
            P.setBrush(QColor(0x33, 0x33, 0x33));
            P.drawEllipse(QPointF(S / 2, S * 0.76), S / 15, S / 15);
            break;
        }
        case TDialogIcon::None: break;
    }
    P.end();
    QPixmap Pixmap = QPixmap::fromImage(Image);
    Pixmap.setDevicePixelRatio(Scale);
    return Pixmap;
}

// The message box's icon from the desktop's icon theme, else drawn smooth, at the screen's scale.
QPixmap DialogIconPixmap(TDialogIcon I, const QWidget* For) {
    const char* Name = nullptr;
    switch (I) {
        case TDialogIcon::Error: Name = "dialog-error"; break;
        case TDialogIcon::Question: Name = "dialog-question"; break;
        case TDialogIcon::Warning: Name = "dialog-warning"; break;
        case TDialogIcon::Information: Name = "dialog-information"; break;
        case TDialogIcon::None: return QPixmap();
    }
    const int Size = For->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, For);
    const qreal Scale = For->devicePixelRatioF();
    const QIcon Themed = QIcon::fromTheme(QString::fromLatin1(Name));
    if (!Themed.isNull()) return Themed.pixmap(QSize(Size, Size), Scale);
    return DrawnDialogIcon(I, Size, Scale);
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
    if (Request.Icon != TDialogIcon::None) Box->setIconPixmap(DialogIconPixmap(Request.Icon, Box));
    std::vector<std::pair<QAbstractButton*, int>> Map;
    int EscapeAnswer = daNone;
    for (int Answer : Request.Buttons) {
        QAbstractButton* B = Box->addButton(QtButton(Answer));
        if (Answer == daTryAgain) B->setText(QString::fromStdU16String(DesktopText(u"Try Again")));
        if (Answer == daContinue) B->setText(QString::fromStdU16String(DesktopText(u"Continue")));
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

std::vector<TShownControl> ShownDialogControls() {
    EnsureApplication();
    QDialog* Newest = nullptr;
    for (QWidget* W : QApplication::topLevelWidgets())
        if (auto* D = qobject_cast<QDialog*>(W); D && D->isVisible()) Newest = D;
    std::vector<TShownControl> Shown;
    if (!Newest) return Shown;
    auto Add = [&Shown](const char16_t* Kind, const QString& Text, const QWidget* W) {
        const QPoint At = W->mapToGlobal(QPoint(0, 0));
        Shown.push_back({Kind, Text.toStdU16String(), At.x(), At.y(), W->width(), W->height()});
    };
    Add(u"title", Newest->windowTitle(), Newest);
    for (const QAbstractButton* B : Newest->findChildren<QAbstractButton*>())
        if (B->isVisible() && !B->text().isEmpty()) Add(u"button", B->text(), B);
    for (const QLabel* L : Newest->findChildren<QLabel*>())
        if (L->isVisible() && !L->text().isEmpty()) Add(u"label", L->text(), L);
    return Shown;
}

}  // namespace Platform
