#pragma once
// Icons of the desktop for the host layer's own controls: taken from the desktop's icon theme, or
// drawn smooth where the theme has none. No toolkit types here.
#include <cstdint>
#include <vector>

namespace Platform {

enum class TDesktopIcon : uint8_t { Folder };

struct TIconPixels {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;   // premultiplied 0xAARRGGBB, top-down, Width a row
};

// The icon, Side x Side pixels, with its own transparency (never an opaque square).
TIconPixels DesktopIcon(TDesktopIcon Icon, int Side);

}  // namespace Platform
