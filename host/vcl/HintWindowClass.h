#pragma once
// The kind of window the application shows its hints in: THintWindow unless a program names a
// kind of its own (a window that draws markup, say).
#include <functional>
#include "host/vcl/Forms.h"

using THintWindowClass = std::function<THintWindow*(TComponent* AOwner)>;

// An empty value goes back to THintWindow. The application's next hint uses the new kind.
void SetHintWindowClass(THintWindowClass Value);
// A hint window of the current kind, owned by AOwner.
THintWindow* MakeHintWindow(TComponent* AOwner);
