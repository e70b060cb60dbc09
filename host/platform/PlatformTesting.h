#pragma once
// What tests on the headless platform use to reach the desktop layer's own windows.
#include <cstdint>

namespace Platform {
// Hands the native window created with Cookie the toolkit's mouse events of a double click at
// (X, Y) (window coordinates), in the order the toolkit delivers them: press, release, press,
// double-click, release. False when no such window exists.
bool SimulateToolkitDoubleClick(uintptr_t Cookie, int X, int Y);
}  // namespace Platform
