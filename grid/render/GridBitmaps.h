#pragma once
// Bitmap resources the grid paints (check-box and radio glyphs, node glyphs, the design box's
// close mark), loaded once and drawn transparent by their lower-left pixel's colour.
#include "host/vcl/Graphics.h"

// The named bitmap resource, or null when it cannot be loaded (callers draw a stand-in).
TBitmap* GridBitmapResource(const String& Name);
