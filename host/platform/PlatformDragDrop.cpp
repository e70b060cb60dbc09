// The desktop's drag and drop through Qt: drags of the program run QDrag with the items as MIME
// data; drags over the program's windows (from the program itself or from other programs) reach
// the windowing layer's drop handler through an application-wide event filter.
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QMimeData>
#include <QUrl>
#include <QWindow>
#include "host/platform/PlatformDragDrop.h"
#include "host/platform/PlatformInternal.h"

namespace Platform {
namespace {
TDropHandler& Handler() {
    static TDropHandler H;
    return H;
}

Qt::DropActions ToQt(unsigned A) {
    Qt::DropActions R;
    if (A & DropCopy) R |= Qt::CopyAction;
    if (A & DropMove) R |= Qt::MoveAction;
    if (A & DropLink) R |= Qt::LinkAction;
    return R;
}

unsigned FromQt(Qt::DropActions A) {
    unsigned R = 0;
    if (A & Qt::CopyAction) R |= DropCopy;
    if (A & Qt::MoveAction) R |= DropMove;
    if (A & Qt::LinkAction) R |= DropLink;
    return R;
}

unsigned ModifierBitsOf(Qt::KeyboardModifiers M) {
    unsigned R = 0;
    if (M & Qt::ShiftModifier) R |= ModShift;
    if (M & Qt::ControlModifier) R |= ModControl;
    if (M & Qt::AltModifier) R |= ModAlt;
    if (M & Qt::MetaModifier) R |= ModMeta;
    return R;
}

unsigned ButtonBitsOf(Qt::MouseButtons B) {
    unsigned R = 0;
    if (B & Qt::LeftButton) R |= 1;
    if (B & Qt::RightButton) R |= 2;
    if (B & Qt::MiddleButton) R |= 4;
    return R;
}

class TDropFilter final : public QObject {
protected:
    bool eventFilter(QObject* Object, QEvent* E) override {
        const QEvent::Type T = E->type();
        if (T != QEvent::DragEnter && T != QEvent::DragMove && T != QEvent::DragLeave && T != QEvent::Drop) return false;
        auto* Window = qobject_cast<QWindow*>(Object);
        if (!Window || !Handler()) return false;
        TDropEvent Ev;
        if (T == QEvent::DragLeave) {
            Ev.Kind = TDropEventKind::Leave;
            Handler()(Ev);
            return true;
        }
        auto* D = static_cast<QDropEvent*>(E);
        Ev.Kind = T == QEvent::DragEnter ? TDropEventKind::Enter : T == QEvent::Drop ? TDropEventKind::Drop : TDropEventKind::Move;
        const QPoint G = Window->mapToGlobal(D->position().toPoint());
        Ev.ScreenX = G.x();
        Ev.ScreenY = G.y();
        Ev.Modifiers = ModifierBitsOf(D->modifiers());
        Ev.Buttons = ButtonBitsOf(D->buttons());
        Ev.Allowed = FromQt(D->possibleActions());
        const QMimeData* Mime = D->mimeData();
        if (Mime)
            for (const QString& F : Mime->formats()) Ev.MimeTypes.push_back(F.toStdU16String());
        Ev.Read = [Mime](const String& Type, std::string& Bytes) {
            const QString Q = QString::fromStdU16String(Type);
            if (!Mime || !Mime->hasFormat(Q)) return false;
            const QByteArray B = Mime->data(Q);
            Bytes.assign(B.constData(), size_t(B.size()));
            return true;
        };
        const unsigned Action = Handler()(Ev);
        if (Action) {
            D->setDropAction(Action & DropMove ? Qt::MoveAction : Action & DropCopy ? Qt::CopyAction : Qt::LinkAction);
            D->accept();
        } else {
            D->setDropAction(Qt::IgnoreAction);
            D->ignore();
        }
        return true;
    }
};
}  // namespace

void SetDropHandler(TDropHandler H) {
    EnsureApplication();
    static TDropFilter* Filter = nullptr;
    Handler() = std::move(H);
    if (!Filter) {
        Filter = new TDropFilter();
        QGuiApplication::instance()->installEventFilter(Filter);
    }
}

unsigned RunDesktopDrag(const std::vector<TClipboardItem>& Items, unsigned Allowed, const TDragPicture* Picture) {
    EnsureApplication();
    if (Allowed == 0) return 0;
    auto* Mime = new QMimeData();
    for (const TClipboardItem& I : Items) {
        const QString Type = QString::fromStdU16String(I.MimeType);
        const QByteArray Bytes(I.Bytes.data(), qsizetype(I.Bytes.size()));
        if (Type == u"text/plain") Mime->setText(QString::fromUtf8(Bytes));
        else Mime->setData(Type, Bytes);
    }
    static QObject Source;
    auto* Drag = new QDrag(&Source);   // deleted by Qt once the drag is over
    Drag->setMimeData(Mime);
    if (Picture && Picture->Width > 0 && Picture->Height > 0 &&
        Picture->Pixels.size() == size_t(Picture->Width) * size_t(Picture->Height)) {
        QImage Image(Picture->Width, Picture->Height, QImage::Format_ARGB32);
        for (int Y = 0; Y < Picture->Height; ++Y)
            std::copy_n(Picture->Pixels.data() + size_t(Y) * size_t(Picture->Width), Picture->Width,
                        reinterpret_cast<uint32_t*>(Image.scanLine(Y)));
        Drag->setPixmap(QPixmap::fromImage(Image));
        Drag->setHotSpot(QPoint(Picture->HotX, Picture->HotY));
    }
    const bool Copy = (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) || !(Allowed & DropMove);
    const Qt::DropAction Result = Drag->exec(ToQt(Allowed), Copy ? Qt::CopyAction : Qt::MoveAction);
    return FromQt(Result) & Allowed;
}

}  // namespace Platform
