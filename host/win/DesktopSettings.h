#pragma once
// The desktop's settings as the windowing layer uses them (SysMetrics.cpp reads them from the
// platform once; the program's SystemParametersInfo changes override them).
#include "host/win/WinDef.h"

// The primary screen's logical dots per inch (96 unscaled), as GetDeviceCaps(LOGPIXELSX) reports it.
int ScreenLogicalDpi();
// The desktop's caret blink time in milliseconds (-1: a caret that does not blink).
int DesktopCaretBlinkTime();
// The double-click time: the program's SPI_SETDOUBLECLICKTIME value, else the desktop's.
UINT DesktopDoubleClickTime();
// Forgets the program's own SystemParametersInfo changes (font smoothing, wheel lines, double-click
// time), so that the desktop's settings apply again, and reads HOST_FONT_SMOOTHING again.
void ForgetProgramSettings();
