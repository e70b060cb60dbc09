#pragma once
// Running one of the desktop's own dialogs modally for a window: the window's top-level window
// is disabled and this layer's message loop keeps going until the dialog answers.
#include <functional>
#include "host/platform/Platform.h"
#include "host/win/WinUser.h"

// Open receives the owner's desktop window (null without one) and the function to call once with
// the answer; the answer is returned. A WM_QUIT meanwhile ends the wait with Cancelled (and is
// posted again for the loop that owns it).
using TDesktopDialogOpener = std::function<void(Platform::TNativeWindow* OwnerWindow, std::function<void(int)> Done)>;
int RunDesktopDialog(HWND Owner, const TDesktopDialogOpener& Open, int Cancelled);
