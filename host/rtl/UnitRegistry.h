#pragma once
// Unit start-up and shut-down. Each unit registers its initialization and finalization once,
// usually through a static TUnitRegistration in its .cpp file. RunUnitInitializations runs the
// initializations in unit order (Order ascending, then the name) at start-up;
// RunUnitFinalizations runs the finalizations of the units that were initialized in the reverse
// order at exit. Both may be called more than once: each unit is started and stopped at most once.
//
// Suggested orders, by layer: host/rtl 100, host/platform 200, host/win 300, host/vcl 400,
// xlsAdapter 500, drawing 600, editors 700, grid 800, dropdowns 900, panels 1000, app 1100.
#include <functional>
#include "host/rtl/System.h"

// Registers a unit. A unit registered after the initializations have run is initialized at
// once. Registering a name twice raises EInvalidOperation "Unit %s is registered twice".
void RegisterUnit(const char* Name, int Order, std::function<void()> Init, std::function<void()> Fini);
// Runs the initializations not yet run. An exception from one stops the run and propagates;
// the units started before it are finalized by RunUnitFinalizations as usual.
void RunUnitInitializations();
// Runs the finalizations of the initialized units, the last started first. An exception from one
// finalization does not keep the others from running; the first is raised again at the end.
void RunUnitFinalizations();
// True while a unit of that name has been initialized and not yet finalized.
bool UnitInitialized(const char* Name);

struct TUnitRegistration {
    TUnitRegistration(const char* Name, int Order, std::function<void()> Init, std::function<void()> Fini) {
        RegisterUnit(Name, Order, std::move(Init), std::move(Fini));
    }
};

namespace UnitRegistryTesting {
// Forgets every registration (tests only).
void Reset();
}
