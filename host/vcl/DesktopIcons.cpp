// The desktop's icons copied into class-library bitmaps at the screen's scale.
#include "host/vcl/DesktopIcons.h"
#include <cstring>
#include "host/vcl/Graphics.h"
#include "host/win/DesktopSettings.h"

void LoadDesktopIcon(TBitmap* Into, Platform::TDesktopIcon Icon, int Side) {
    if (!Into) return;
    const int Scaled = std::max(1, (Side * ScreenLogicalDpi() + 48) / 96);
    const Platform::TIconPixels Pixels = Platform::DesktopIcon(Icon, Scaled);
    Into->SetPixelFormat(pf32bit);
    Into->SetSize(Pixels.Width, Pixels.Height);
    for (int Y = 0; Y < Pixels.Height; ++Y)
        std::memcpy(Into->ScanLine(Y), Pixels.Pixels.data() + size_t(Y) * size_t(Pixels.Width), size_t(Pixels.Width) * 4);
    Into->SetAlphaFormat(afPremultiplied);
}
