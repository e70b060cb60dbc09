// The two visual-styles tables. On this platform the API is part of the host layer, so binding
// cannot fail: every entry point is there, and a missing one could never stop start-up. The tables
// are bound from the program's start (so code run before the unit start-ups, tests among it, finds
// them) and cleared by the unit shut-downs.
#include "drawing/KivXPVS.h"
#include "host/rtl/UnitRegistry.h"

#define KIV_THEME_DEFINE_ENTRY(Name) decltype(&::Name) Name = &::Name;
#define KIV_THEME_BIND_ENTRY(Name) Name = &::Name;
#define KIV_THEME_CLEAR_ENTRY(Name) Name = nullptr;

#define KIV_THEME_UNIT(Unit)                                            \
    namespace Unit {                                                    \
    bool ThemeAPILoaded = true;                                         \
    KIV_THEME_ENTRY_POINTS(KIV_THEME_DEFINE_ENTRY)                      \
    void BindThemeAPI() {                                               \
        if (ThemeAPILoaded) return;                                     \
        ThemeAPILoaded = true;                                          \
        KIV_THEME_ENTRY_POINTS(KIV_THEME_BIND_ENTRY)                    \
    }                                                                   \
    void UnbindThemeAPI() {                                             \
        if (!ThemeAPILoaded) return;                                    \
        ThemeAPILoaded = false;                                         \
        KIV_THEME_ENTRY_POINTS(KIV_THEME_CLEAR_ENTRY)                   \
    }                                                                   \
    }

KIV_THEME_UNIT(KivXPVS)
KIV_THEME_UNIT(ktxpvs)

namespace {
TUnitRegistration KivXPVSUnit("KivXPVS", 600, [] { KivXPVS::BindThemeAPI(); }, [] { KivXPVS::UnbindThemeAPI(); });
TUnitRegistration ktxpvsUnit("ktxpvs", 600, [] { ktxpvs::BindThemeAPI(); }, [] { ktxpvs::UnbindThemeAPI(); });
}  // namespace
