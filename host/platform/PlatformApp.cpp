// The desktop application object, screens, the event loop and the receiver of desktop events.
#include "host/platform/Platform.h"
#include "host/platform/PlatformInternal.h"
#include "host/platform/PlatformTesting.h"
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdlib>

namespace Platform {
namespace {
std::atomic<QAbstractEventDispatcher*> MainDispatcher{nullptr};
TEventSink& Sink() {
    static TEventSink S;
    return S;
}
}  // namespace

void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    static int Argc = 1;
    static char Arg0[] = "CatalogueImporter";
    static char* Argv[] = {Arg0, nullptr};
    // Without any display the program still runs (tests, headless use).
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(Argc, Argv);   // lives for the whole process
    QGuiApplication::setQuitOnLastWindowClosed(false);   // the windowing layer decides when to stop
    LoadToolkitTranslations();
    MainDispatcher.store(QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread()));
}

bool IsOffscreen() {
    EnsureApplication();
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

std::vector<TScreenInfo> Screens() {
    if (!FakeScreens().empty()) return FakeScreens();   // tests laying out several monitors
    EnsureApplication();
    std::vector<TScreenInfo> Result;
    QScreen* PrimaryScreen = QGuiApplication::primaryScreen();
    auto Add = [&Result](QScreen* S, bool Primary) {
        const QRect G = S->geometry();
        const QRect W = S->availableGeometry();
        TScreenInfo I;
        I.Left = G.x(); I.Top = G.y(); I.Width = G.width(); I.Height = G.height();
        I.WorkLeft = W.x(); I.WorkTop = W.y(); I.WorkWidth = W.width(); I.WorkHeight = W.height();
        I.Primary = Primary;
        Result.push_back(I);
    };
    if (PrimaryScreen) Add(PrimaryScreen, true);
    for (QScreen* S : QGuiApplication::screens())
        if (S != PrimaryScreen) Add(S, false);
    if (Result.empty() || Result.front().Width <= 0 || Result.front().Height <= 0) {
        Result.clear();
        TScreenInfo I;
        I.Width = I.WorkWidth = 1024;
        I.Height = I.WorkHeight = 768;
        I.Primary = true;
        Result.push_back(I);
    }
    return Result;
}

void SetEventSink(TEventSink S) { Sink() = std::move(S); }

void Deliver(const TEvent& Event) {
    if (Sink()) Sink()(Event);
}

void ProcessEvents() {
    EnsureApplication();
    QCoreApplication::sendPostedEvents();
    QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
}

void WaitForEvents(int TimeoutMs) {
    EnsureApplication();
    QTimer Limit;   // a timer firing is an event: it ends the wait
    if (TimeoutMs >= 0) {
        Limit.setSingleShot(true);
        Limit.setTimerType(Qt::PreciseTimer);
        Limit.start(TimeoutMs);
    }
    QCoreApplication::sendPostedEvents();
    QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void WakeUp() {
    if (QAbstractEventDispatcher* D = MainDispatcher.load()) D->wakeUp();
}

}  // namespace Platform
