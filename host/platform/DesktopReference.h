// The desktop toolkit's own widgets and font metrics, measured for comparing the host's look with
// them (text widths, where a line edit puts its text). Nothing in the class library draws by it.
#pragma once
#include <cstdint>
#include <vector>
#include "host/rtl/System.h"

namespace Platform {

// The family of the desktop's default font.
String DesktopFontFamily();
// The width of Text and the line height in the desktop's font Family at PointSize.
int DesktopTextWidth(const String& Family, int PointSize, const String& Text);
int DesktopTextHeight(const String& Family, int PointSize);

// A picture: Width * Height 0xRRGGBB pixels, row by row.
struct TDesktopPicture {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    uint32_t Pixel(int X, int Y) const { return Pixels[static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X)]; }
};
// The desktop's own line edit sized Width by Height, showing Text in Family at PointSize.
TDesktopPicture DesktopLineEditPicture(const String& Family, int PointSize, const String& Text, int Width, int Height);

}  // namespace Platform
