// System metrics, parameters and colours: the values of a classic light desktop, with the screen
// sizes, the logical resolution, the double-click, drag, wheel and font-smoothing settings taken
// from the real desktop where it has them (the headless platform keeps the Windows defaults).
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include "host/platform/PlatformSettings.h"
#include "host/platform/PlatformStyle.h"
#include "host/win/UxTheme.h"
#include "host/win/DesktopSettings.h"
#include "host/win/GdiSurfaceDC.h"
#include "host/win/WinInternal.h"

namespace {

// The desktop's settings, read once; the program's own changes (SystemParametersInfo) override them.
const Platform::TDesktopSettings& Desktop() {
    static const Platform::TDesktopSettings S = Platform::DesktopSettings();
    return S;
}
std::atomic<int> FontSmoothingSet{-1};      // -1: not set by the program
std::atomic<int> WheelLinesSet{-1};
std::atomic<int> DoubleClickTimeSet{-1};

std::atomic<int> EnvironmentSmoothingRead{-2};   // -2: not read yet (every text drawn asks)

// HOST_FONT_SMOOTHING=0 (or off, no, false) turns smoothing off where the program did not choose.
int EnvironmentSmoothing() {
    int Known = EnvironmentSmoothingRead.load();
    if (Known != -2) return Known;
    const char* V = std::getenv("HOST_FONT_SMOOTHING");
    if (!V || !*V) {
        Known = -1;
    } else {
        const std::string S(V);
        Known = (S == "0" || S == "off" || S == "no" || S == "false" || S == "OFF" || S == "FALSE") ? 0 : 1;
    }
    EnvironmentSmoothingRead = Known;
    return Known;
}

const Platform::TScreenInfo& PrimaryScreen() {
    static thread_local Platform::TScreenInfo S;
    S = Platform::Screens().front();
    return S;
}

constexpr COLORREF SysColors[COLOR_ENDCOLORS + 1] = {
    RGB(200, 200, 200),   // COLOR_SCROLLBAR
    RGB(0, 0, 0),         // COLOR_BACKGROUND
    RGB(153, 180, 209),   // COLOR_ACTIVECAPTION
    RGB(191, 205, 219),   // COLOR_INACTIVECAPTION
    RGB(240, 240, 240),   // COLOR_MENU
    RGB(255, 255, 255),   // COLOR_WINDOW
    RGB(100, 100, 100),   // COLOR_WINDOWFRAME
    RGB(0, 0, 0),         // COLOR_MENUTEXT
    RGB(0, 0, 0),         // COLOR_WINDOWTEXT
    RGB(0, 0, 0),         // COLOR_CAPTIONTEXT
    RGB(180, 180, 180),   // COLOR_ACTIVEBORDER
    RGB(244, 247, 252),   // COLOR_INACTIVEBORDER
    RGB(171, 171, 171),   // COLOR_APPWORKSPACE
    RGB(0, 120, 215),     // COLOR_HIGHLIGHT
    RGB(255, 255, 255),   // COLOR_HIGHLIGHTTEXT
    RGB(240, 240, 240),   // COLOR_BTNFACE
    RGB(160, 160, 160),   // COLOR_BTNSHADOW
    RGB(109, 109, 109),   // COLOR_GRAYTEXT
    RGB(0, 0, 0),         // COLOR_BTNTEXT
    RGB(0, 0, 0),         // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),   // COLOR_BTNHIGHLIGHT
    RGB(105, 105, 105),   // COLOR_3DDKSHADOW
    RGB(227, 227, 227),   // COLOR_3DLIGHT
    RGB(0, 0, 0),         // COLOR_INFOTEXT
    RGB(255, 255, 225),   // COLOR_INFOBK
    RGB(0, 0, 0),         // (unused)
    RGB(0, 102, 204),     // COLOR_HOTLIGHT
    RGB(185, 209, 234),   // COLOR_GRADIENTACTIVECAPTION
    RGB(215, 228, 242),   // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 120, 215),     // COLOR_MENUHILIGHT
    RGB(240, 240, 240),   // COLOR_MENUBAR
};

void DefaultFont(LOGFONTW& F, int Height = -12) {
    F = LOGFONTW();
    F.lfHeight = Height;
    F.lfWeight = 400;
    F.lfCharSet = 1;   // DEFAULT_CHARSET
    const char16_t Face[] = u"Segoe UI";
    std::copy(std::begin(Face), std::end(Face), F.lfFaceName);
}
}  // namespace

int GetSystemMetrics(int Index) {
    switch (Index) {
        case SM_CXSCREEN: case SM_CXFULLSCREEN: return PrimaryScreen().Width;
        case SM_CYSCREEN: return PrimaryScreen().Height;
        case SM_CYFULLSCREEN: return PrimaryScreen().WorkHeight;
        case SM_CXVIRTUALSCREEN: case SM_CYVIRTUALSCREEN: case SM_XVIRTUALSCREEN: case SM_YVIRTUALSCREEN: {
            TRect All;
            for (const auto& S : Platform::Screens()) UnionRect(All, All, Bounds(S.Left, S.Top, S.Width, S.Height));
            return Index == SM_CXVIRTUALSCREEN ? All.Width() : Index == SM_CYVIRTUALSCREEN ? All.Height()
                 : Index == SM_XVIRTUALSCREEN ? All.Left : All.Top;
        }
        case SM_CMONITORS: return int(Platform::Screens().size());
        case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL:
        case SM_CYVTHUMB: case SM_CXHTHUMB: return 17;
        case SM_CYCAPTION: return 23;
        case SM_CYSMCAPTION: return 17;
        case SM_CXBORDER: case SM_CYBORDER: return 1;
        case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
        case SM_CXFRAME: case SM_CYFRAME: return 4;
        case SM_CXEDGE: case SM_CYEDGE: return 2;
        case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
        case SM_CXSMICON: case SM_CYSMICON: return 16;
        case SM_CXICONSPACING: case SM_CYICONSPACING: return 75;
        case SM_CYMENU: return 20;
        case SM_CXSIZE: case SM_CYSIZE: return 18;
        case SM_CXMIN: return 136;
        case SM_CYMIN: return 39;
        case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return std::max(2, Desktop().DoubleClickDistance);
        case SM_CXDRAG: case SM_CYDRAG: return std::max(1, Desktop().DragDistance);
        case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 13;
        case SM_CXFOCUSBORDER: case SM_CYFOCUSBORDER: return 1;
        case SM_MOUSEWHEELPRESENT: return 1;
        case SM_SWAPBUTTON: case SM_MENUDROPALIGNMENT: case SM_TABLETPC: case SM_MEDIACENTER:
        case SM_REMOTESESSION: return 0;
        default: return 0;
    }
}

int ScreenLogicalDpi() { return Desktop().LogicalDpi; }

int DesktopCaretBlinkTime() { return Desktop().CaretBlinkTime; }

BOOL SystemParametersInfoW(UINT Action, UINT Param, void* Value, UINT) {
    auto SetInt = [Value](int V) { if (Value) *static_cast<int*>(Value) = V; return Value ? TRUE : FALSE; };
    auto SetUInt = [Value](UINT V) { if (Value) *static_cast<UINT*>(Value) = V; return Value ? TRUE : FALSE; };
    auto SetBool = [Value](BOOL V) { if (Value) *static_cast<BOOL*>(Value) = V; return Value ? TRUE : FALSE; };
    switch (Action) {
        case SPI_GETWORKAREA: {
            if (!Value) return FALSE;
            const auto& S = PrimaryScreen();
            *static_cast<RECT*>(Value) = Bounds(S.WorkLeft, S.WorkTop, S.WorkWidth, S.WorkHeight);
            return TRUE;
        }
        case SPI_GETWHEELSCROLLLINES: {
            const int Set = WheelLinesSet.load();
            return SetUInt(UINT(Set >= 0 ? Set : Desktop().WheelScrollLines));
        }
        case SPI_GETWHEELSCROLLCHARS: return SetUInt(3);
        case SPI_SETWHEELSCROLLLINES: WheelLinesSet = int(std::min<UINT>(Param, 1000)); return TRUE;
        case SPI_SETDOUBLECLICKTIME: DoubleClickTimeSet = Param ? int(std::min<UINT>(Param, 5000)) : -1; return TRUE;
        case SPI_GETFONTSMOOTHING: {
            int On = FontSmoothingSet.load();
            if (On < 0) On = EnvironmentSmoothing();
            if (On < 0) On = Desktop().FontSmoothing ? 1 : 0;
            return SetBool(On ? TRUE : FALSE);
        }
        case SPI_SETFONTSMOOTHING: FontSmoothingSet = Param ? 1 : 0; return TRUE;
        case SPI_GETNONCLIENTMETRICS: {
            auto* M = static_cast<NONCLIENTMETRICSW*>(Value);
            if (!M) return FALSE;
            const UINT Size = M->cbSize;
            *M = NONCLIENTMETRICSW();
            M->cbSize = Size;
            M->iBorderWidth = 1;
            M->iScrollWidth = M->iScrollHeight = 17;
            M->iCaptionWidth = M->iCaptionHeight = 22;
            M->iSmCaptionWidth = M->iSmCaptionHeight = 16;
            M->iMenuWidth = M->iMenuHeight = 19;
            DefaultFont(M->lfCaptionFont);
            DefaultFont(M->lfSmCaptionFont);
            DefaultFont(M->lfMenuFont);
            DefaultFont(M->lfStatusFont);
            DefaultFont(M->lfMessageFont);
            return TRUE;
        }
        case SPI_GETICONTITLELOGFONT:
            if (!Value) return FALSE;
            DefaultFont(*static_cast<LOGFONTW*>(Value));
            return TRUE;
        case SPI_GETKEYBOARDDELAY: return SetInt(1);
        case SPI_GETKEYBOARDSPEED: return SetInt(31);
        case SPI_GETBORDER: return SetInt(1);
        case SPI_GETFOCUSBORDERWIDTH: case SPI_GETFOCUSBORDERHEIGHT: return SetUInt(1);
        case SPI_ICONHORIZONTALSPACING: case SPI_ICONVERTICALSPACING: return SetInt(75);
        case SPI_GETDRAGFULLWINDOWS: case SPI_GETKEYBOARDCUES: case SPI_GETGRADIENTCAPTIONS:
        case SPI_GETICONTITLEWRAP: case SPI_GETUIEFFECTS: return SetBool(TRUE);
        case SPI_GETBEEP: case SPI_GETMENUANIMATION: case SPI_GETCOMBOBOXANIMATION: case SPI_GETLISTBOXSMOOTHSCROLLING:
        case SPI_GETHOTTRACKING: case SPI_GETMENUFADE: case SPI_GETSELECTIONFADE: case SPI_GETTOOLTIPANIMATION:
        case SPI_GETTOOLTIPFADE: case SPI_GETCURSORSHADOW: case SPI_GETDROPSHADOW: case SPI_GETMENUDROPALIGNMENT:
        case SPI_GETSCREENREADER: case SPI_GETKEYBOARDPREF: case SPI_GETWINDOWSEXTENSION: return SetBool(FALSE);
        case SPI_GETFONTSMOOTHINGTYPE:
            return SetUInt(Desktop().SubpixelSmoothing ? FE_FONTSMOOTHINGCLEARTYPE : FE_FONTSMOOTHINGSTANDARD);
        default: return FALSE;
    }
}

namespace {
// On a real desktop in the themed look, the desktop palette's colours for the system colours it
// has; the classic table otherwise (the headless platform keeps the table, so pixels are the same
// everywhere tests run).
struct TDesktopColors {
    bool Known = false;
    COLORREF Colors[COLOR_ENDCOLORS + 1];
};
const TDesktopColors& DesktopColors() {
    static std::mutex Lock;
    static TDesktopColors D;
    static std::atomic<int> Headless{-1};   // -1: not known yet (no application), 1: headless, 0: real
    if (Headless.load() == 1) return D;
    std::lock_guard<std::mutex> G(Lock);
    if (D.Known) return D;
    if (!Platform::RealDesktopRunning()) {
        if (Platform::DesktopApplicationExists()) Headless = 1;
        return D;
    }
    Headless = 0;
    using Platform::TStyleColor;
    auto Ref = [](TStyleColor C, bool Disabled = false) {
        const uint32_t Rgb = Platform::StyleColor(C, Disabled);
        return RGB(BYTE(Rgb >> 16), BYTE(Rgb >> 8), BYTE(Rgb));
    };
    std::copy(std::begin(SysColors), std::end(SysColors), D.Colors);
    D.Colors[COLOR_WINDOW] = Ref(TStyleColor::Base);
    D.Colors[COLOR_WINDOWTEXT] = Ref(TStyleColor::Text);
    D.Colors[COLOR_BTNFACE] = D.Colors[COLOR_MENU] = D.Colors[COLOR_MENUBAR] = Ref(TStyleColor::Button);
    D.Colors[COLOR_BTNTEXT] = D.Colors[COLOR_MENUTEXT] = Ref(TStyleColor::ButtonText);
    D.Colors[COLOR_HIGHLIGHT] = D.Colors[COLOR_MENUHILIGHT] = Ref(TStyleColor::Highlight);
    D.Colors[COLOR_HIGHLIGHTTEXT] = Ref(TStyleColor::HighlightedText);
    D.Colors[COLOR_GRAYTEXT] = Ref(TStyleColor::Text, true);
    D.Colors[COLOR_BTNSHADOW] = Ref(TStyleColor::Mid);
    D.Colors[COLOR_3DDKSHADOW] = Ref(TStyleColor::Shadow);
    D.Colors[COLOR_BTNHIGHLIGHT] = Ref(TStyleColor::Light);
    D.Colors[COLOR_3DLIGHT] = Ref(TStyleColor::Midlight);
    D.Colors[COLOR_INFOBK] = Ref(TStyleColor::ToolTipBase);
    D.Colors[COLOR_INFOTEXT] = Ref(TStyleColor::ToolTipText);
    D.Colors[COLOR_HOTLIGHT] = Ref(TStyleColor::Link);
    D.Known = true;
    return D;
}
}  // namespace

DWORD GetSysColor(int Index) {
    if (Index < 0 || Index > COLOR_ENDCOLORS) return 0;
    const TDesktopColors& D = DesktopColors();
    return D.Known && IsThemeActive() ? D.Colors[Index] : SysColors[Index];
}

HBRUSH GetSysColorBrush(int Index) {
    if (Index < 0 || Index > COLOR_ENDCOLORS) return nullptr;
    // One brush per colour index and look (the classic table's and the desktop's colours).
    static HBRUSH Brushes[2][COLOR_ENDCOLORS + 1] = {};
    const COLORREF Colour = GetSysColor(Index);
    const int Look = Colour == SysColors[Index] ? 0 : 1;
    if (!Brushes[Look][Index]) {
        Brushes[Look][Index] = CreateSolidBrush(Colour);
        SetGdiObjectPermanent(Brushes[Look][Index]);
    }
    return Brushes[Look][Index];
}

void ForgetProgramSettings() {
    FontSmoothingSet = -1;
    EnvironmentSmoothingRead = -2;
    WheelLinesSet = -1;
    DoubleClickTimeSet = -1;
}

UINT DesktopDoubleClickTime() {
    const int Set = DoubleClickTimeSet.load();
    return UINT(Set > 0 ? Set : std::max(100, Desktop().DoubleClickTime));
}

BOOL MessageBeep(UINT) {
    Platform::Beep();
    return TRUE;
}
