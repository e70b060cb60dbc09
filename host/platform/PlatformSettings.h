#pragma once
// The desktop's user settings the windowing layer follows: double clicks, dragging, the wheel,
// the caret, font smoothing and the screen's logical resolution. On the headless platform (and
// where the desktop has no such setting) the values are the Windows defaults.
namespace Platform {

struct TDesktopSettings {
    int DoubleClickTime = 500;      // milliseconds between the clicks of a double click
    int DoubleClickDistance = 4;    // width of the box the pointer stays in between the clicks
    int DragDistance = 4;           // pixels the pointer moves before a drag starts
    int WheelScrollLines = 3;       // lines one wheel notch scrolls
    int CaretBlinkTime = 530;       // milliseconds the caret stays on (and off)
    int LogicalDpi = 96;            // the primary screen's logical dots per inch
    bool FontSmoothing = true;      // text drawn anti-aliased
    bool SubpixelSmoothing = false; // ... with sub-pixel (coloured) anti-aliasing
};

// Read from the desktop on each call (the values may change while the program runs).
TDesktopSettings DesktopSettings();

}  // namespace Platform

namespace Platform {
// True once the desktop application runs on a real display (not the headless platform); never
// starts the application itself.
bool RealDesktopRunning();
}  // namespace Platform

namespace Platform {
// True once the desktop application object exists (headless or not).
bool DesktopApplicationExists();
}  // namespace Platform
