#pragma once
// What the visual-styles files share: the theme classes, the open theme data and the translation
// of a class's part and state into an element of the desktop's style.
#include "host/platform/PlatformStyle.h"
#include "host/win/UxTheme.h"

namespace UxTheme {

// The result codes the visual-styles calls give (the COM values).
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001u);
constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);
constexpr bool FAILED(HRESULT R) { return R < 0; }

enum class TClass : uint8_t {
    Button, Edit, ComboBox, ScrollBar, Spin, Header, Tab, Progress, ToolTip, TreeView, Window, TrackBar,
    DatePicker, ToolBar, Status, ListView
};

struct TThemeData {
    TClass Class = TClass::Button;
    HWND Window = nullptr;
};

// The open theme data behind a handle; null for stale or foreign handles.
const TThemeData* Find(HTHEME Theme);
// The class of one name ("Button", "Explorer::TreeView" ...); false when unknown.
bool ClassFromName(const String& Name, TClass& Class);

// How a part is drawn: by the style (Drawn), by nobody (Empty: a text-only part such as a date
// picker's text), or not at all because the class has no such part (Undefined).
enum class TPartKind : uint8_t { Undefined, Empty, Drawn };
TPartKind MapPart(TClass Class, int PartId, int StateId, Platform::TStyleRequest& Request);

// Draws premultiplied 0xAARRGGBB pixels (Width x Height) over Rect of DC, blending by their alpha,
// limited to Clip when given.
bool BlendPixels(HDC DC, const RECT& Rect, const uint32_t* Pixels, int Width, int Height, const RECT* Clip);

// The theme's colours as COLORREF.
COLORREF StyleColorRef(Platform::TStyleColor Color, bool Disabled = false);
// The colour a part's text is drawn in.
COLORREF TextColor(TClass Class, int PartId, int StateId);
// Whether the part and state is one of the class's disabled states.
bool IsDisabledState(TClass Class, int PartId, int StateId);
// The part's content margins (the inside that holds its text or content).
MARGINS ContentMargins(TClass Class, int PartId);

}  // namespace UxTheme
