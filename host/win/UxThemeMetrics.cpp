// Themed sizes, rectangles, colours, fonts and the other properties of the parts.
#include <algorithm>
#include <cstring>
#include "host/win/UxThemeInternal.h"
#include "host/win/WinUser.h"

namespace UxTheme {
namespace {
using Platform::StyleMetric;
using Platform::TStyleColor;
using Platform::TStyleMetric;

// The part's own size where it has one (glyphs, arrows, thumbs); false for parts that stretch
// to any rectangle.
bool TrueSize(TClass Class, int Part, SIZE& Size) {
    const int Scroll = GetSystemMetrics(SM_CXVSCROLL);
    switch (Class) {
        case TClass::Button:
            if (Part == BP_CHECKBOX || Part == BP_RADIOBUTTON) {
                const int S = StyleMetric(Part == BP_CHECKBOX ? TStyleMetric::CheckBoxSize : TStyleMetric::RadioButtonSize);
                Size = SIZE{S, S};
                return true;
            }
            return false;
        case TClass::ComboBox:
            if (Part == CP_DROPDOWNBUTTON || Part == CP_DROPDOWNBUTTONRIGHT || Part == CP_DROPDOWNBUTTONLEFT) {
                Size = SIZE{GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYVSCROLL)};
                return true;
            }
            return false;
        case TClass::ScrollBar:
            if (Part == SBP_ARROWBTN || Part == SBP_SIZEBOX || Part == SBP_GRIPPERHORZ || Part == SBP_GRIPPERVERT) {
                Size = SIZE{Scroll, Scroll};
                return true;
            }
            return false;
        case TClass::Spin:
            Size = (Part == SPNP_UP || Part == SPNP_DOWN) ? SIZE{Scroll - 2, Scroll / 2 + 1} : SIZE{Scroll / 2 + 1, Scroll - 2};
            return true;
        case TClass::Header:
            if (Part == HP_HEADERSORTARROW) {
                Size = SIZE{9, 5};
                return true;
            }
            return false;
        case TClass::TreeView:
            if (Part == TVP_GLYPH || Part == TVP_HOTGLYPH) {
                const int S = StyleMetric(TStyleMetric::TreeExpanderSize);
                Size = SIZE{S, S};
                return true;
            }
            return false;
        case TClass::TrackBar:
            if (Part >= TKP_THUMB && Part <= TKP_THUMBRIGHT) {
                const int L = StyleMetric(TStyleMetric::SliderLength), T = StyleMetric(TStyleMetric::SliderThickness);
                Size = Part <= TKP_THUMBTOP ? SIZE{L, T} : SIZE{T, L};
                return true;
            }
            if (Part == TKP_TRACK || Part == TKP_TRACKVERT) {
                Size = Part == TKP_TRACK ? SIZE{4, 4} : SIZE{4, 4};
                return true;
            }
            if (Part == TKP_TICS || Part == TKP_TICSVERT) {
                Size = Part == TKP_TICS ? SIZE{1, 4} : SIZE{4, 1};
                return true;
            }
            return false;
        case TClass::Window:
            if (Part >= WP_SYSBUTTON && Part <= WP_MDIHELPBUTTON) {
                const int S = std::max(16, StyleMetric(TStyleMetric::TitleBarHeight) - 4);
                Size = SIZE{S, S};
                return true;
            }
            return false;
        case TClass::DatePicker:
            if (Part == DP_SHOWCALENDARBUTTONRIGHT) {
                Size = SIZE{Scroll, Scroll};
                return true;
            }
            return false;
        case TClass::Status:
            if (Part == SP_GRIPPER) {
                const int S = StyleMetric(TStyleMetric::SizeGripSize);
                Size = SIZE{S, S};
                return true;
            }
            return false;
        case TClass::ToolTip:
            if (Part == TTP_CLOSE) {
                Size = SIZE{10, 10};
                return true;
            }
            return false;
        default: return false;
    }
}

HRESULT CopyOut(const String& Text, LPWSTR Buffer, int MaxChars) {
    if (!Buffer || MaxChars <= 0) return E_INVALIDARG;
    const size_t N = std::min(Text.size(), static_cast<size_t>(MaxChars - 1));
    std::copy_n(Text.data(), N, Buffer);
    Buffer[N] = 0;
    return S_OK;
}

// The desktop's user-interface font as a LOGFONT.
LOGFONTW InterfaceFont() {
    NONCLIENTMETRICSW Metrics{};
    Metrics.cbSize = sizeof(Metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(Metrics), &Metrics, 0);
    return Metrics.lfMessageFont;
}

}  // namespace
}  // namespace UxTheme

using namespace UxTheme;

HRESULT GetThemePartSize(HTHEME Theme, HDC, int PartId, int StateId, const RECT* Rect, THEMESIZE SizeKind, SIZE* Result) {
    const TThemeData* Data = Find(Theme);
    if (!Data || !Result) return E_INVALIDARG;
    Platform::TStyleRequest R;
    if (MapPart(Data->Class, PartId, StateId == 0 ? 1 : StateId, R) == TPartKind::Undefined) return E_INVALIDARG;
    SIZE Own;
    const bool Fixed = TrueSize(Data->Class, PartId, Own);
    if (SizeKind == TS_DRAW && Rect && !Fixed) {
        *Result = SIZE{Rect->Right - Rect->Left, Rect->Bottom - Rect->Top};
        return S_OK;
    }
    if (Fixed) {
        *Result = Own;
        return S_OK;
    }
    // Stretching parts: the least that shows their margins.
    const MARGINS M = ContentMargins(Data->Class, PartId);
    *Result = SIZE{std::max(1, M.cxLeftWidth + M.cxRightWidth), std::max(1, M.cyTopHeight + M.cyBottomHeight)};
    return S_OK;
}

HRESULT GetThemeBackgroundContentRect(HTHEME Theme, HDC, int PartId, int, const RECT* BoundingRect, RECT* ContentRect) {
    const TThemeData* Data = Find(Theme);
    if (!Data || !BoundingRect || !ContentRect) return E_INVALIDARG;
    const MARGINS M = ContentMargins(Data->Class, PartId);
    RECT R{BoundingRect->Left + M.cxLeftWidth, BoundingRect->Top + M.cyTopHeight,
           BoundingRect->Right - M.cxRightWidth, BoundingRect->Bottom - M.cyBottomHeight};
    if (R.Right < R.Left) R.Right = R.Left;
    if (R.Bottom < R.Top) R.Bottom = R.Top;
    *ContentRect = R;
    return S_OK;
}

HRESULT GetThemeBackgroundExtent(HTHEME Theme, HDC, int PartId, int, const RECT* ContentRect, RECT* ExtentRect) {
    const TThemeData* Data = Find(Theme);
    if (!Data || !ContentRect || !ExtentRect) return E_INVALIDARG;
    const MARGINS M = ContentMargins(Data->Class, PartId);
    *ExtentRect = RECT{ContentRect->Left - M.cxLeftWidth, ContentRect->Top - M.cyTopHeight,
                       ContentRect->Right + M.cxRightWidth, ContentRect->Bottom + M.cyBottomHeight};
    return S_OK;
}

HRESULT GetThemeBackgroundRegion(HTHEME Theme, HDC, int PartId, int StateId, const RECT* Rect, HRGN* Region) {
    const TThemeData* Data = Find(Theme);
    if (!Data || !Rect || !Region) return E_INVALIDARG;
    Platform::TStyleRequest R;
    if (MapPart(Data->Class, PartId, StateId, R) == TPartKind::Undefined) return E_INVALIDARG;
    // Round glyphs are ellipses; everything else fills its rectangle.
    *Region = R.Element == Platform::TStyleElement::RadioButton ? CreateEllipticRgn(Rect->Left, Rect->Top, Rect->Right + 1, Rect->Bottom + 1)
                                                                : CreateRectRgn(Rect->Left, Rect->Top, Rect->Right, Rect->Bottom);
    return *Region ? S_OK : E_FAIL;
}

HRESULT GetThemeTextExtent(HTHEME Theme, HDC DC, int, int, LPCWSTR Text, int CharCount, DWORD TextFlags,
                           const RECT* BoundingRect, RECT* ExtentRect) {
    if (!Find(Theme) || !DC || !Text || !ExtentRect) return E_INVALIDARG;
    RECT R = BoundingRect ? *BoundingRect : RECT{0, 0, 0, 0};
    DrawText(DC, Text, CharCount, &R, TextFlags | DT_CALCRECT);
    *ExtentRect = R;
    return S_OK;
}

HRESULT GetThemeTextMetrics(HTHEME Theme, HDC DC, int, int, TEXTMETRICW* Metrics) {
    if (!Find(Theme) || !DC || !Metrics) return E_INVALIDARG;
    return GetTextMetrics(DC, Metrics) ? S_OK : E_FAIL;
}

HRESULT HitTestThemeBackground(HTHEME Theme, HDC, int PartId, int, DWORD Options, const RECT* Rect, HRGN Region,
                               POINT Test, WORD* HitTestCode) {
    const TThemeData* Data = Find(Theme);
    if (!Data || !Rect || !HitTestCode) return E_INVALIDARG;
    const bool Inside = Region ? PtInRegion(Region, Test.X, Test.Y) != FALSE : Rect->Contains(Test);
    if (!Inside) {
        *HitTestCode = WORD(HTNOWHERE);
        return S_OK;
    }
    *HitTestCode = WORD(HTCLIENT);
    if (Options & (HTTB_RESIZINGBORDER | HTTB_FIXEDBORDER)) {
        const MARGINS M = ContentMargins(Data->Class, PartId);
        const int B = std::max({1, M.cxLeftWidth, M.cyTopHeight});
        const bool L = Test.X < Rect->Left + B, T = Test.Y < Rect->Top + B;
        const bool Ri = Test.X >= Rect->Right - B, Bo = Test.Y >= Rect->Bottom - B;
        if (Options & HTTB_RESIZINGBORDER) {
            const LRESULT Code = T ? (L ? HTTOPLEFT : Ri ? HTTOPRIGHT : HTTOP)
                                 : Bo ? (L ? HTBOTTOMLEFT : Ri ? HTBOTTOMRIGHT : HTBOTTOM)
                                 : L ? HTLEFT : Ri ? HTRIGHT : HTCLIENT;
            *HitTestCode = WORD(Code);
        } else if (L || T || Ri || Bo) {
            *HitTestCode = WORD(HTBORDER);
        }
    }
    return S_OK;
}

HRESULT GetThemeColor(HTHEME Theme, int PartId, int StateId, int PropId, COLORREF* Color) {
    const TThemeData* Data = Find(Theme);
    if (!Data || !Color) return E_INVALIDARG;
    const bool Disabled = IsDisabledState(Data->Class, PartId, StateId);
    const bool Field = Data->Class == TClass::Edit || Data->Class == TClass::ComboBox ||
                       Data->Class == TClass::DatePicker || Data->Class == TClass::ListView ||
                       Data->Class == TClass::TreeView;
    switch (PropId) {
        case TMT_TEXTCOLOR:
        case TMT_TEXTCOLORHINT: *Color = TextColor(Data->Class, PartId, StateId); return S_OK;
        case TMT_FILLCOLOR:
        case TMT_FILLCOLORHINT:
        case TMT_EDGEFILLCOLOR:
            *Color = StyleColorRef(Data->Class == TClass::ToolTip ? TStyleColor::ToolTipBase
                                   : Field                        ? TStyleColor::Base
                                   : Data->Class == TClass::Tab || Data->Class == TClass::Window ? TStyleColor::Window
                                                                                                  : TStyleColor::Button,
                                   Disabled);
            return S_OK;
        case TMT_BORDERCOLOR:
        case TMT_BORDERCOLORHINT:
        case TMT_EDGESHADOWCOLOR: *Color = StyleColorRef(TStyleColor::Mid, Disabled); return S_OK;
        case TMT_EDGEDKSHADOWCOLOR:
        case TMT_SHADOWCOLOR: *Color = StyleColorRef(TStyleColor::Shadow, Disabled); return S_OK;
        case TMT_EDGELIGHTCOLOR: *Color = StyleColorRef(TStyleColor::Midlight, Disabled); return S_OK;
        case TMT_EDGEHIGHLIGHTCOLOR: *Color = StyleColorRef(TStyleColor::Light, Disabled); return S_OK;
        case TMT_GRADIENTCOLOR1:
        case TMT_GRADIENTCOLOR2: *Color = StyleColorRef(TStyleColor::Light, Disabled); return S_OK;
        case TMT_GRADIENTCOLOR3:
        case TMT_GRADIENTCOLOR4:
        case TMT_GRADIENTCOLOR5: *Color = StyleColorRef(TStyleColor::Button, Disabled); return S_OK;
        case TMT_ACCENTCOLORHINT:
        case TMT_GLOWCOLOR: *Color = StyleColorRef(TStyleColor::Highlight, Disabled); return S_OK;
        case TMT_GLYPHTEXTCOLOR: *Color = StyleColorRef(TStyleColor::ButtonText, Disabled); return S_OK;
    }
    return E_PROP_ID_UNSUPPORTED;
}

HRESULT GetThemeMetric(HTHEME Theme, HDC DC, int PartId, int StateId, int PropId, int* Value) {
    const TThemeData* Data = Find(Theme);
    if (!Data || !Value) return E_INVALIDARG;
    switch (PropId) {
        case TMT_BORDERSIZE: *Value = StyleMetric(TStyleMetric::FrameWidth); return S_OK;
        case TMT_TEXTBORDERSIZE: *Value = 0; return S_OK;
        case TMT_ROUNDCORNERWIDTH:
        case TMT_ROUNDCORNERHEIGHT: *Value = 2; return S_OK;
        case TMT_PROGRESSCHUNKSIZE: *Value = std::max(1, StyleMetric(TStyleMetric::ProgressChunkWidth)); return S_OK;
        case TMT_PROGRESSSPACESIZE: *Value = 0; return S_OK;
        case TMT_WIDTH:
        case TMT_HEIGHT: {
            SIZE S;
            if (FAILED(GetThemePartSize(Theme, DC, PartId, StateId, nullptr, TS_TRUE, &S))) return E_INVALIDARG;
            *Value = PropId == TMT_WIDTH ? S.cx : S.cy;
            return S_OK;
        }
    }
    return E_PROP_ID_UNSUPPORTED;
}

HRESULT GetThemeInt(HTHEME Theme, int PartId, int StateId, int PropId, int* Value) {
    if (!Find(Theme) || !Value) return E_INVALIDARG;
    switch (PropId) {
        case TMT_IMAGECOUNT: *Value = 1; return S_OK;
        case TMT_ALPHALEVEL: *Value = 255; return S_OK;
        case TMT_MINCOLORDEPTH: *Value = 32; return S_OK;
    }
    return GetThemeMetric(Theme, nullptr, PartId, StateId, PropId, Value);
}

HRESULT GetThemeEnumValue(HTHEME Theme, int, int, int, int* Value) {
    if (!Find(Theme) || !Value) return E_INVALIDARG;
    return E_PROP_ID_UNSUPPORTED;
}

HRESULT GetThemeBool(HTHEME Theme, int, int, int PropId, BOOL* Value) {
    if (!Find(Theme) || !Value) return E_INVALIDARG;
    if (PropId == TMT_FLATMENUS) {
        *Value = TRUE;
        return S_OK;
    }
    return E_PROP_ID_UNSUPPORTED;
}

HRESULT GetThemeString(HTHEME Theme, int, int, int PropId, LPWSTR Buffer, int MaxChars) {
    if (!Find(Theme) || !Buffer) return E_INVALIDARG;
    if (PropId == TMT_DISPLAYNAME) return CopyOut(Platform::StyleName(), Buffer, MaxChars);
    return E_PROP_ID_UNSUPPORTED;
}

HRESULT GetThemePosition(HTHEME Theme, int, int, int, POINT* Point) {
    if (!Find(Theme) || !Point) return E_INVALIDARG;
    return E_PROP_ID_UNSUPPORTED;
}

HRESULT GetThemeRect(HTHEME Theme, int, int, int, RECT* Rect) {
    if (!Find(Theme) || !Rect) return E_INVALIDARG;
    return E_PROP_ID_UNSUPPORTED;
}

HRESULT GetThemeFont(HTHEME Theme, HDC, int, int, int PropId, LOGFONTW* Font) {
    if (!Find(Theme) || !Font) return E_INVALIDARG;
    if (PropId != TMT_FONT) return E_PROP_ID_UNSUPPORTED;
    *Font = InterfaceFont();
    return S_OK;
}

HRESULT GetThemeMargins(HTHEME Theme, HDC, int PartId, int, int PropId, const RECT*, MARGINS* Margins) {
    const TThemeData* Data = Find(Theme);
    if (!Data || !Margins) return E_INVALIDARG;
    switch (PropId) {
        case TMT_CONTENTMARGINS: *Margins = ContentMargins(Data->Class, PartId); return S_OK;
        case TMT_SIZINGMARGINS: {
            const int F = StyleMetric(TStyleMetric::FrameWidth);
            *Margins = MARGINS{F, F, F, F};
            return S_OK;
        }
        case TMT_CAPTIONMARGINS: *Margins = MARGINS{}; return S_OK;
    }
    return E_PROP_ID_UNSUPPORTED;
}

HRESULT GetThemeIntList(HTHEME Theme, int, int, int, INTLIST* List) {
    if (!Find(Theme) || !List) return E_INVALIDARG;
    return E_PROP_ID_UNSUPPORTED;
}

HRESULT GetThemeFilename(HTHEME Theme, int, int, int, LPWSTR Buffer, int) {
    if (!Find(Theme) || !Buffer) return E_INVALIDARG;
    return E_PROP_ID_UNSUPPORTED;   // parts are drawn by the desktop's style, not from image files
}

COLORREF GetThemeSysColor(HTHEME, int ColorId) { return GetSysColor(ColorId); }
HBRUSH GetThemeSysColorBrush(HTHEME, int ColorId) { return GetSysColorBrush(ColorId); }
BOOL GetThemeSysBool(HTHEME, int BoolId) { return BoolId == TMT_FLATMENUS ? TRUE : FALSE; }
int GetThemeSysSize(HTHEME, int SizeId) { return GetSystemMetrics(SizeId); }

HRESULT GetThemeSysFont(HTHEME, int FontId, LOGFONTW* Font) {
    if (!Font) return E_INVALIDARG;
    if (FontId < TMT_CAPTIONFONT || FontId > TMT_ICONTITLEFONT) return E_PROP_ID_UNSUPPORTED;
    *Font = InterfaceFont();
    if (FontId == TMT_CAPTIONFONT) Font->lfWeight = FW_BOLD;
    return S_OK;
}

HRESULT GetThemeSysString(HTHEME, int StringId, LPWSTR Buffer, int MaxChars) {
    if (!Buffer) return E_INVALIDARG;
    if (StringId == TMT_DISPLAYNAME) return CopyOut(Platform::StyleName(), Buffer, MaxChars);
    return E_PROP_ID_UNSUPPORTED;
}

HRESULT GetThemeSysInt(HTHEME, int IntId, int* Value) {
    if (!Value) return E_INVALIDARG;
    if (IntId == TMT_MINCOLORDEPTH) {
        *Value = 32;
        return S_OK;
    }
    return E_PROP_ID_UNSUPPORTED;
}
