#pragma once
// Device contexts on a window's back buffer: what GetDC, GetWindowDC and BeginPaint are built on.
#include <vector>
#include "host/win/Surface.h"
#include "host/win/WinGdi.h"

// A DC drawing into Surface: logical (0,0) of a fresh DC is the surface pixel Origin, and nothing
// is drawn outside the union of VisibleRects (surface coordinates; an empty list clips everything).
// Window is remembered for WindowFromDC. A null Surface gives a DC that measures (text, device
// caps) and draws nothing. The surface is read through the pointer at each call, so it may be
// resized while the DC lives; it must outlive the DC.
HDC CreateSurfaceDC(TSurface* Surface, TPoint Origin, const std::vector<TRect>& VisibleRects, HWND Window);
void DeleteSurfaceDC(HDC DC);
// Replaces the visible rectangles (surface coordinates), for example when siblings move.
void SetSurfaceDCVisibleRects(HDC DC, const std::vector<TRect>& VisibleRects);
// The window given at creation; null for other DCs and stale handles.
HWND SurfaceDCWindow(HDC DC);

// The rectangles of a region (device units, top to bottom then left to right, not overlapping);
// empty for a stale handle.
std::vector<TRect> GetRegionRects(HRGN Region);
// Makes an object permanent, as stock objects are: DeleteObject then leaves it alone (the system
// colour brushes use this).
void SetGdiObjectPermanent(HGDIOBJ Object);
