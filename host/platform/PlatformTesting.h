#pragma once
// What tests on the headless platform use to reach the desktop layer's own windows.
#include <cstdint>
#include <vector>
#include "host/platform/Platform.h"

namespace Platform {
// Hands the native window created with Cookie the toolkit's mouse events of a double click at
// (X, Y) (window coordinates), in the order the toolkit delivers them: press, release, press,
// double-click, release. False when no such window exists.
bool SimulateToolkitDoubleClick(uintptr_t Cookie, int X, int Y);

// Screens that stand in for the desktop's until cleared with an empty list: tests place monitors
// side by side with work areas of their choice. The primary one comes first.
void SetFakeScreens(const std::vector<TScreenInfo>& Screens);
std::vector<TScreenInfo>& FakeScreens();
}  // namespace Platform
