// Screens given by tests in place of the desktop's.
#include "host/platform/PlatformTesting.h"

namespace Platform {
std::vector<TScreenInfo>& FakeScreens() {
    static std::vector<TScreenInfo> Screens;
    return Screens;
}
void SetFakeScreens(const std::vector<TScreenInfo>& Screens) { FakeScreens() = Screens; }
}  // namespace Platform
