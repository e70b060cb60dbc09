// The library's start-up and shut-down, run with the program's unit initialisation.
#include "host/rtl/UnitRegistry.h"
#include "panels/WendoApplication.h"
#include "panels/WendoClasses.h"
#include "panels/WendoStartup.h"

void WendoLibraryStartup() {
    WendoSysInfo = WendoDetectWindowsVersion(WendoHostOSVersion());
    WendoSysInfo.WendoSIReady = true;
    // The entry points of the original platform's libraries stay null here (nothing calls them).
    if (!WendoApplication) WendoApplication = new TWendoApplication(nullptr);
    WendoContainerStartup();
}

void WendoLibraryShutdown() {
    WendoContainerShutdown();
    delete WendoApplication;
    WendoApplication = nullptr;
}

namespace {
TUnitRegistration PanelsUnit("panels.Wendo", 1000, WendoLibraryStartup, WendoLibraryShutdown);
}
