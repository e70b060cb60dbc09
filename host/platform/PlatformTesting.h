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

// A control of an open dialog of the toolkit as the user sees it: its text (with its "&" marks)
// and its place on the screen.
struct TShownControl {
    String Kind;   // "title", "button" or "label"
    String Text;
    int X = 0, Y = 0, Width = 0, Height = 0;
};
// The title, buttons and labels with text of the newest visible dialog of the toolkit (message
// box or file dialog); empty when none is open.
std::vector<TShownControl> ShownDialogControls();

// Screens that stand in for the desktop's until cleared with an empty list: tests place monitors
// side by side with work areas of their choice. The primary one comes first.
void SetFakeScreens(const std::vector<TScreenInfo>& Screens);
std::vector<TScreenInfo>& FakeScreens();
}  // namespace Platform
