// The screen's logical resolution is the desktop's, as GDI reports it (96 on the headless platform).
#include "tests/host/vcl/VclTestUtil.h"

using namespace VclTests;

namespace {
class ScreenResolution : public VclTest {};

TEST_F(ScreenResolution, PixelsPerInchIsTheDesktopsLogicalResolution) {
    HDC Dc = CreateCompatibleDC(nullptr);
    const int Dpi = GetDeviceCaps(Dc, LOGPIXELSY);
    DeleteDC(Dc);
    EXPECT_EQ(Screen->PixelsPerInch(), Dpi);
    EXPECT_EQ(Screen->PixelsPerInch(), 96);   // the headless desktop is unscaled
}
}  // namespace
