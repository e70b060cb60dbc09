#pragma once
// The visual-styles entry points bound at start-up into a table, so that code drawing themed parts
// goes through one place and can tell whether the API is there. Two units keep a table each:
// KivXPVS (the grid family, the markup renderer and the cell painters) and ktxpvs (the dropdown
// controls); each loads and releases the API on its own.
#include "host/win/UxTheme.h"

#define KIV_THEME_ENTRY_POINTS(X)                                                                              \
    X(OpenThemeData) X(CloseThemeData) X(DrawThemeBackground) X(DrawThemeText) X(GetThemeBackgroundContentRect) \
    X(GetThemeBackgroundExtent) X(GetThemeTextExtent) X(GetThemeTextMetrics) X(GetThemeBackgroundRegion)        \
    X(HitTestThemeBackground) X(DrawThemeEdge) X(DrawThemeIcon) X(IsThemePartDefined)                           \
    X(IsThemeBackgroundPartiallyTransparent) X(GetThemeColor) X(GetThemeMetric) X(GetThemeString)               \
    X(GetThemeBool) X(GetThemeInt) X(GetThemeEnumValue) X(GetThemePosition) X(GetThemeFont) X(GetThemeRect)     \
    X(GetThemeMargins) X(GetThemeIntList) X(SetWindowTheme) X(GetThemeFilename) X(GetThemeSysColor)             \
    X(GetThemeSysColorBrush) X(GetThemeSysBool) X(GetThemeSysSize) X(GetThemeSysFont) X(GetThemeSysString)      \
    X(GetThemeSysInt) X(IsThemeActive) X(IsAppThemed) X(GetWindowTheme) X(EnableThemeDialogTexture)            \
    X(IsThemeDialogTextureEnabled) X(GetThemeAppProperties) X(SetThemeAppProperties) X(GetCurrentThemeName)    \
    X(GetThemeDocumentationProperty) X(DrawThemeParentBackground) X(EnableTheming)

#define KIV_THEME_DECLARE_ENTRY(Name) extern decltype(&::Name) Name;

namespace KivXPVS {
// True after a successful BindThemeAPI until UnbindThemeAPI.
extern bool ThemeAPILoaded;
// Binds every entry point; a second call while bound does nothing.
void BindThemeAPI();
// Releases the API and clears every entry point, so nothing calls into it afterwards.
void UnbindThemeAPI();
KIV_THEME_ENTRY_POINTS(KIV_THEME_DECLARE_ENTRY)
}  // namespace KivXPVS

namespace ktxpvs {
extern bool ThemeAPILoaded;
void BindThemeAPI();
void UnbindThemeAPI();
KIV_THEME_ENTRY_POINTS(KIV_THEME_DECLARE_ENTRY)
}  // namespace ktxpvs

#undef KIV_THEME_DECLARE_ENTRY
