#pragma once
// The run-time binding of the visual-styles entry points the edit with a button paints with.
// Every entry stays empty while no visual-styles service is available; callers then use their
// colour or classic looks. A missing entry is never an error.
#include <functional>
#include "host/win/Windows.h"

namespace kebxpvs {

using HTHEME = void*;

struct TThemeAPI {
    bool Loaded = false;
    std::function<HTHEME(HWND Wnd, LPCWSTR ClassList)> OpenThemeData;
    std::function<int32_t(HTHEME Theme)> CloseThemeData;
    std::function<int32_t(HTHEME Theme, HDC DC, int Part, int State, const RECT* Rect, const RECT* Clip)> DrawThemeBackground;
    std::function<BOOL()> IsThemeActive;
};

// The table (filled by BindThemeAPI at start-up; tests may fill it with their own service).
TThemeAPI& ThemeAPI();
void BindThemeAPI();
void UnbindThemeAPI();
// True when the entries needed for themed painting are bound and a visual style is active.
bool ThemeActive();

}  // namespace kebxpvs
