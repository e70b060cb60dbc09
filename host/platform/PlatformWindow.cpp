// A native top-level window: a raster window that shows the windowing layer's back buffer and
// reports the desktop's input and window events.
#include "host/platform/Platform.h"
#include "host/platform/PlatformInternal.h"
#include "host/platform/PlatformTesting.h"
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QWheelEvent>
#include <cmath>

namespace Platform {
namespace {

unsigned ModifierBits(Qt::KeyboardModifiers M) {
    unsigned R = 0;
    if (M & Qt::ShiftModifier) R |= ModShift;
    if (M & Qt::ControlModifier) R |= ModControl;
    if (M & Qt::AltModifier) R |= ModAlt;
    if (M & Qt::MetaModifier) R |= ModMeta;
    return R;
}

TButton ButtonOf(Qt::MouseButton B) {
    switch (B) {
        case Qt::LeftButton: return TButton::Left;
        case Qt::RightButton: return TButton::Right;
        case Qt::MiddleButton: return TButton::Middle;
        case Qt::BackButton: return TButton::X1;
        case Qt::ForwardButton: return TButton::X2;
        default: return TButton::None;
    }
}

Qt::CursorShape QtShape(TCursorShape S) {
    switch (S) {
        case TCursorShape::Arrow: return Qt::ArrowCursor;
        case TCursorShape::IBeam: return Qt::IBeamCursor;
        case TCursorShape::Wait: return Qt::WaitCursor;
        case TCursorShape::Cross: return Qt::CrossCursor;
        case TCursorShape::UpArrow: return Qt::UpArrowCursor;
        case TCursorShape::SizeNWSE: return Qt::SizeFDiagCursor;
        case TCursorShape::SizeNESW: return Qt::SizeBDiagCursor;
        case TCursorShape::SizeWE: return Qt::SizeHorCursor;
        case TCursorShape::SizeNS: return Qt::SizeVerCursor;
        case TCursorShape::SizeAll: return Qt::SizeAllCursor;
        case TCursorShape::No: return Qt::ForbiddenCursor;
        case TCursorShape::Hand: return Qt::PointingHandCursor;
        case TCursorShape::AppStarting: return Qt::BusyCursor;
        case TCursorShape::Help: return Qt::WhatsThisCursor;
        case TCursorShape::Blank: return Qt::BlankCursor;
        case TCursorShape::Custom: return Qt::BitmapCursor;
    }
    return Qt::ArrowCursor;
}

class TQtWindow final : public QRasterWindow {
public:
    explicit TQtWindow(uintptr_t Cookie) : FCookie(Cookie) {}
    uintptr_t Cookie() const { return FCookie; }

    void SetBufferPointer(const uint32_t* Pixels, int W, int H) {
        FPixels = Pixels;
        FWidth = W;
        FHeight = H;
    }
    void SetTranslucent(bool On) { FTranslucent = On; }
    // The geometries the windowing layer asked for lately: the desktop's reports of them (which
    // may arrive late and out of step) are not news. Only other sizes and places come from the
    // user or the window manager.
    void Requested(const QRect& R) {
        FRequested.push_back(R);
        if (FRequested.size() > 16) FRequested.erase(FRequested.begin());
    }
    bool WasRequestedPos(const QPoint& P) const {
        for (const QRect& R : FRequested)
            if (R.topLeft() == P) return true;
        return false;
    }
    bool WasRequestedSize(const QSize& S) const {
        for (const QRect& R : FRequested)
            if (R.size() == S) return true;
        return false;
    }

protected:
    void paintEvent(QPaintEvent* Event) override {
        QPainter P(this);
        if (FTranslucent) P.setCompositionMode(QPainter::CompositionMode_Source);
        if (!FPixels || FWidth <= 0 || FHeight <= 0) {
            P.fillRect(Event->rect(), FTranslucent ? QColor(0, 0, 0, 0) : QColor(240, 240, 240));
            return;
        }
        const QImage Image(reinterpret_cast<const uchar*>(FPixels), FWidth, FHeight, FWidth * 4,
                           QImage::Format_ARGB32_Premultiplied);
        for (const QRect& R : Event->region()) P.drawImage(R, Image, R);
    }

    void mouseMoveEvent(QMouseEvent* E) override { SendMouse(TEventKind::MouseMove, E); }
    void mousePressEvent(QMouseEvent* E) override { SendMouse(TEventKind::MouseDown, E); }
    // The desktop reports a double click as a second press followed by a double-click event; the
    // press is the button-down the windowing layer needs (it decides about double clicks itself),
    // so the double-click event carries nothing more.
    void mouseDoubleClickEvent(QMouseEvent* E) override { E->accept(); }
    void mouseReleaseEvent(QMouseEvent* E) override { SendMouse(TEventKind::MouseUp, E); }

    void wheelEvent(QWheelEvent* E) override {
        TEvent Ev = Base(TEventKind::Wheel);
        const QPointF P = E->position();
        Ev.X = int(std::floor(P.x()));
        Ev.Y = int(std::floor(P.y()));
        const QPoint A = E->angleDelta();   // eighths of a degree: 120 per notch
        Ev.Horizontal = A.y() == 0 && A.x() != 0;
        Ev.WheelDelta = Ev.Horizontal ? -A.x() : A.y();
        Ev.Modifiers = ModifierBits(E->modifiers());
        if (Ev.WheelDelta != 0) Deliver(Ev);
        E->accept();
    }

    void keyPressEvent(QKeyEvent* E) override { SendKey(TEventKind::KeyDown, E); }
    void keyReleaseEvent(QKeyEvent* E) override { SendKey(TEventKind::KeyUp, E); }

    void focusInEvent(QFocusEvent*) override { Deliver(Base(TEventKind::Activated)); }
    void focusOutEvent(QFocusEvent*) override { Deliver(Base(TEventKind::Deactivated)); }

    void closeEvent(QCloseEvent* E) override {
        E->ignore();   // the windowing layer decides (WM_CLOSE)
        Deliver(Base(TEventKind::CloseRequested));
    }

    void moveEvent(QMoveEvent* E) override {
        if (IsOffscreen() || WasRequestedPos(E->pos())) return;
        TEvent Ev = Base(TEventKind::Moved);
        Ev.X = E->pos().x();
        Ev.Y = E->pos().y();
        Deliver(Ev);
    }

    void resizeEvent(QResizeEvent* E) override {
        QRasterWindow::resizeEvent(E);
        if (IsOffscreen() || WasRequestedSize(E->size())) return;
        TEvent Ev = Base(TEventKind::Resized);
        Ev.Width = E->size().width();
        Ev.Height = E->size().height();
        Deliver(Ev);
    }

    bool event(QEvent* E) override {
        if (E->type() == QEvent::Leave) Deliver(Base(TEventKind::MouseLeave));
        return QRasterWindow::event(E);
    }

private:
    TEvent Base(TEventKind Kind) const {
        TEvent Ev;
        Ev.Kind = Kind;
        Ev.Window = FCookie;
        return Ev;
    }

    void SendMouse(TEventKind Kind, QMouseEvent* E) {
        TEvent Ev = Base(Kind);
        const QPointF P = E->position();
        Ev.X = int(std::floor(P.x()));
        Ev.Y = int(std::floor(P.y()));
        Ev.Button = Kind == TEventKind::MouseMove ? TButton::None : ButtonOf(E->button());
        Ev.Modifiers = ModifierBits(E->modifiers());
        if (Kind != TEventKind::MouseMove && Ev.Button == TButton::None) return;
        Deliver(Ev);
        E->accept();
    }

    void SendKey(TEventKind Kind, QKeyEvent* E) {
        TEvent Ev = Base(Kind);
        Ev.VirtualKey = VirtualKeyFromToolkitKey(E->key(), unsigned(E->modifiers()), Ev.Extended);
        Ev.AutoRepeat = E->isAutoRepeat();
        Ev.Modifiers = ModifierBits(E->modifiers());
        if (Kind == TEventKind::KeyDown) Ev.Text = E->text().toStdU16String();
        Deliver(Ev);
        E->accept();
    }

    uintptr_t FCookie;
    std::vector<QRect> FRequested;
    const uint32_t* FPixels = nullptr;
    int FWidth = 0;
    int FHeight = 0;
    bool FTranslucent = false;
};

class TQtNativeWindow final : public TNativeWindow {
public:
    TQtNativeWindow(uintptr_t Cookie, unsigned Flags) : FWindow(new TQtWindow(Cookie)) {
        FWindow->setFlags(QtFlags(Flags));
        if (Flags & WindowTranslucent) {
            QSurfaceFormat F = FWindow->format();
            F.setAlphaBufferSize(8);
            FWindow->setFormat(F);
            FWindow->SetTranslucent(true);
        }
        FFlags = Flags;
    }
    ~TQtNativeWindow() override { delete FWindow; }

    void SetGeometry(int X, int Y, int W, int H) override {
        // A window of no size still exists for the desktop with one pixel.
        const QRect R(X, Y, std::max(W, 1), std::max(H, 1));
        FWindow->Requested(R);
        FWindow->setGeometry(R);
        if (FFlags & WindowFixedSize) {
            FWindow->setMinimumSize(R.size());
            FWindow->setMaximumSize(R.size());
        }
    }
    void SetVisible(bool Visible, bool Activate) override {
        if (Visible) {
            FWindow->setVisible(true);
            if (Activate && !(FFlags & WindowNoActivate)) FWindow->requestActivate();
        } else {
            FWindow->setVisible(false);
        }
    }
    void SetTitle(const String& Title) override { FWindow->setTitle(QString::fromStdU16String(Title)); }
    void SetOpacity(double Opacity) override { FWindow->setOpacity(Opacity); }
    void SetFlags(unsigned Flags) override {
        FFlags = Flags;
        FWindow->setFlags(QtFlags(Flags));
    }
    void SetTransientParent(TNativeWindow* Owner) override {
        auto* O = static_cast<TQtNativeWindow*>(Owner);
        FWindow->setTransientParent(O ? O->FWindow : nullptr);
    }
    void SetBuffer(const uint32_t* Pixels, int W, int H) override {
        FWindow->SetBufferPointer(Pixels, W, H);
        FWindow->update();
    }
    void Present(int X, int Y, int W, int H) override {
        if (W > 0 && H > 0) FWindow->update(QRect(X, Y, W, H));
    }
    void SetCursor(const TCursorImage& C) override {
        if (C.Shape == TCursorShape::Custom && C.Width > 0 && C.Height > 0 &&
            C.Pixels.size() >= size_t(C.Width) * size_t(C.Height)) {
            QImage Img(reinterpret_cast<const uchar*>(C.Pixels.data()), C.Width, C.Height, C.Width * 4,
                       QImage::Format_ARGB32_Premultiplied);
            FWindow->setCursor(QCursor(QPixmap::fromImage(Img.copy()), C.HotX, C.HotY));
        } else {
            FWindow->setCursor(QCursor(QtShape(C.Shape == TCursorShape::Custom ? TCursorShape::Arrow : C.Shape)));
        }
    }
    void Activate() override {
        if (!(FFlags & WindowNoActivate)) FWindow->requestActivate();
    }
    void Raise() override {
        if (!IsOffscreen()) FWindow->raise();   // nothing to stack without a display
    }

    QWindow* Window() const { return FWindow; }

private:
    static Qt::WindowFlags QtFlags(unsigned Flags) {
        Qt::WindowFlags F;
        if (Flags & WindowPopup) {
            F = (Flags & WindowNoActivate) ? Qt::ToolTip : ((Flags & WindowTool) ? Qt::Tool : Qt::Window);
            F |= Qt::FramelessWindowHint;
        } else {
            F = (Flags & WindowTool) ? Qt::Tool : Qt::Window;
        }
        if (Flags & WindowStayOnTop) F |= Qt::WindowStaysOnTopHint;
        if (Flags & WindowNoActivate) F |= Qt::WindowDoesNotAcceptFocus;
        if (Flags & WindowPassInput) F |= Qt::WindowTransparentForInput;
        return F;
    }

    TQtWindow* FWindow;
    unsigned FFlags = 0;
};

}  // namespace

std::unique_ptr<TNativeWindow> CreateNativeWindow(uintptr_t Cookie, unsigned Flags) {
    EnsureApplication();
    return std::make_unique<TQtNativeWindow>(Cookie, Flags);
}

QWindow* ToolkitWindowOf(TNativeWindow* W) { return W ? static_cast<TQtNativeWindow*>(W)->Window() : nullptr; }

bool SimulateToolkitDoubleClick(uintptr_t Cookie, int X, int Y) {
    EnsureApplication();
    for (QWindow* W : QGuiApplication::topLevelWindows()) {
        auto* Window = dynamic_cast<TQtWindow*>(W);
        if (!Window || Window->Cookie() != Cookie) continue;
        const QPointF Local(X, Y), Global = Window->mapToGlobal(Local);
        auto Send = [&](QEvent::Type Type, Qt::MouseButtons Held) {
            QMouseEvent E(Type, Local, Local, Global, Qt::LeftButton, Held, Qt::NoModifier);
            QCoreApplication::sendEvent(Window, &E);
        };
        Send(QEvent::MouseButtonPress, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, Qt::NoButton);
        Send(QEvent::MouseButtonPress, Qt::LeftButton);
        Send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, Qt::NoButton);
        return true;
    }
    return false;
}

}  // namespace Platform
