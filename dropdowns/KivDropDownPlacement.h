#pragma once
// Where a popup opens next to its edit on the desktop's monitors.
#include <cstdint>
#include "host/rtl/Types.h"

enum TDropPosition : uint8_t { dpAuto, dpDown, dpUp };

// The work area of the monitor nearest to the rectangle (screen coordinates).
TRect WorkAreaNear(const TRect& ScreenRect);
// Top-left corner for a Width x Height popup beside the edit's screen rectangle: below (one pixel
// over the edit's bottom border) or above, dpAuto choosing the side that fits inside the work
// area (the roomier side when neither does); moved left or right so that it stays inside the
// work area horizontally.
TPoint DropDownPosition(const TRect& EditRect, int Width, int Height, TDropPosition Position, const TRect& WorkArea);
