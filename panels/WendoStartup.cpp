// The library's start-up and shut-down, run with the program's unit initialisation.
#include "host/rtl/UnitRegistry.h"
#include "host/vcl/Graphics.h"
#include "panels/WendoApplication.h"
#include "panels/WendoBevel.h"
#include "panels/WendoCaptions.h"
#include "panels/WendoClasses.h"
#include "panels/WendoStartup.h"

void WendoLibraryStartup() {
    WendoSysInfo = WendoDetectWindowsVersion(WendoHostOSVersion());
    WendoSysInfo.WendoSIReady = true;
    // The entry points of the original platform's libraries stay null here (nothing calls them).
    if (!WendoApplication) WendoApplication = new TWendoApplication(nullptr);
    WendoContainerStartup();
    // the persistent classes of form streaming that this library defines so far
    RegisterClass<TWendoBevel, TWendo3DCaption, TWendoFxCaption, TFont>();
}

void WendoLibraryShutdown() {
    WendoContainerShutdown();
    delete WendoApplication;
    WendoApplication = nullptr;
}

namespace {
TUnitRegistration PanelsUnit("panels.Wendo", 1000, WendoLibraryStartup, WendoLibraryShutdown);
}
