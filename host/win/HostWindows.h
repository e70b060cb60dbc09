#pragma once
// What the windowing layer offers beyond the platform's calls: the receiver of desktop events
// and the back buffers of top-level windows (their "screenshots").
#include "host/platform/Platform.h"
#include "host/win/Surface.h"
#include "host/win/WinDef.h"

namespace WinHost {
// Turns one desktop event into the messages the platform would queue (mouse messages for the
// window under the pointer or the capturing window, key messages for the focus window, window
// moves, sizes, activation and close requests). Event.Window is the top-level window's HWND.
void DeliverDesktopEvent(const Platform::TEvent& Event);

// The back buffer of the top-level window Wnd belongs to (null for a stale handle). Pixel (0,0)
// is the top-left corner of the top-level window.
const TSurface* WindowBackBuffer(HWND Wnd);

// The shape or pixels behind a cursor handle; false for a stale handle.
bool CursorImage(HCURSOR Cursor, Platform::TCursorImage& Image);
}  // namespace WinHost
