#include "host/platform/Platform.h"
#include <QApplication>
#include <cstdlib>

namespace Platform {

void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    static int Argc = 1;
    static char Arg0[] = "CatalogueImporter";
    static char* Argv[] = {Arg0, nullptr};
    // Without any display the program still runs (tests, headless use).
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(Argc, Argv);   // lives for the whole process
}

}  // namespace Platform
