#pragma once
// Bitmap resources the grid paints (node glyphs, the design box's close mark), loaded once and
// drawn transparent.
#include "host/vcl/Graphics.h"

// The named bitmap resource, or null when it cannot be loaded (callers draw a stand-in).
TBitmap* GridBitmapResource(const String& Name);
