#pragma once
// The desktop's icons as bitmaps of the class library, for controls that show them.
#include "host/platform/PlatformIcons.h"

class TBitmap;

// Makes Into the desktop's icon: 32 bits a pixel with premultiplied alpha, Side pixels square on
// a 96 dpi screen and proportionally more on a screen of a higher logical resolution.
void LoadDesktopIcon(TBitmap* Into, Platform::TDesktopIcon Icon, int Side);
