// The flat scroll bar entry points over the window's standard scroll bars (the style, colour and
// size properties are kept per window; the bars keep the host layer's look), and entry points
// found by name.
#include <cstring>
#include <map>
#include <string>
#include "host/win/WinLayered.h"

namespace {
struct TFlat {
    std::map<int, INT_PTR> Props;
};

std::map<HWND, TFlat>& Flats() {
    static std::map<HWND, TFlat> M;
    return M;
}

TFlat* FlatOf(HWND Wnd) {
    auto It = Flats().find(Wnd);
    if (It == Flats().end()) return nullptr;
    if (!IsWindow(Wnd)) {
        Flats().erase(It);
        return nullptr;
    }
    return &It->second;
}

INT_PTR DefaultProp(HWND Wnd, int Index) {
    switch (Index) {
        case WSB_PROP_CYVSCROLL: case WSB_PROP_CYHSCROLL: return GetSystemMetrics(SM_CYHSCROLL);
        case WSB_PROP_CXVSCROLL: case WSB_PROP_CXHSCROLL: return GetSystemMetrics(SM_CXVSCROLL);
        case WSB_PROP_CXHTHUMB: return GetSystemMetrics(SM_CXHTHUMB);
        case WSB_PROP_CYVTHUMB: return GetSystemMetrics(SM_CYVTHUMB);
        case WSB_PROP_VBKGCOLOR: case WSB_PROP_HBKGCOLOR: return INT_PTR(GetSysColor(COLOR_SCROLLBAR));
        case WSB_PROP_VSTYLE: case WSB_PROP_HSTYLE: return FSB_REGULAR_MODE;
        case WSB_PROP_WINSTYLE: return INT_PTR(GetWindowLongPtrW(Wnd, GWL_STYLE));
        default: return 0;
    }
}

constexpr int Known = WSB_PROP_CYVSCROLL | WSB_PROP_CXHSCROLL | WSB_PROP_CYHSCROLL | WSB_PROP_CXVSCROLL | WSB_PROP_CXHTHUMB |
                      WSB_PROP_CYVTHUMB | WSB_PROP_VBKGCOLOR | WSB_PROP_HBKGCOLOR | WSB_PROP_VSTYLE | WSB_PROP_HSTYLE |
                      WSB_PROP_WINSTYLE | WSB_PROP_PALETTE;
}  // namespace

BOOL InitializeFlatSB(HWND Wnd) {
    if (!IsWindow(Wnd)) return FALSE;
    Flats()[Wnd];
    return TRUE;
}

HRESULT UninitializeFlatSB(HWND Wnd) {
    Flats().erase(Wnd);
    return 0;
}

BOOL FlatSB_GetScrollProp(HWND Wnd, int Index, INT_PTR* Value) {
    TFlat* F = FlatOf(Wnd);
    if (!F || !Value || !(Index & Known)) return FALSE;
    auto It = F->Props.find(Index);
    *Value = It != F->Props.end() ? It->second : DefaultProp(Wnd, Index);
    return TRUE;
}

BOOL FlatSB_SetScrollProp(HWND Wnd, UINT Index, INT_PTR Value, BOOL Redraw) {
    TFlat* F = FlatOf(Wnd);
    if (!F || !(Index & Known)) return FALSE;
    // One call may name several properties (their bits).
    for (int Bit = 1; Bit <= WSB_PROP_PALETTE; Bit <<= 1)
        if (Index & UINT(Bit)) F->Props[Bit] = Value;
    if (Redraw) RedrawWindow(Wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    return TRUE;
}

int FlatSB_SetScrollInfo(HWND Wnd, int Bar, const SCROLLINFO* Info, BOOL Redraw) { return SetScrollInfo(Wnd, Bar, Info, Redraw); }
BOOL FlatSB_GetScrollInfo(HWND Wnd, int Bar, SCROLLINFO* Info) { return GetScrollInfo(Wnd, Bar, Info); }
BOOL FlatSB_ShowScrollBar(HWND Wnd, int Bar, BOOL Show) { return ShowScrollBar(Wnd, Bar, Show); }
BOOL FlatSB_EnableScrollBar(HWND Wnd, int Bar, UINT Arrows) { return EnableScrollBar(Wnd, UINT(Bar), Arrows); }
int FlatSB_SetScrollPos(HWND Wnd, int Bar, int Pos, BOOL Redraw) { return SetScrollPos(Wnd, Bar, Pos, Redraw); }
int FlatSB_GetScrollPos(HWND Wnd, int Bar) { return GetScrollPos(Wnd, Bar); }
BOOL FlatSB_SetScrollRange(HWND Wnd, int Bar, int Min, int Max, BOOL Redraw) { return SetScrollRange(Wnd, Bar, Min, Max, Redraw); }
BOOL FlatSB_GetScrollRange(HWND Wnd, int Bar, int* Min, int* Max) { return GetScrollRange(Wnd, Bar, Min, Max); }

// ---- entry points by name

HMODULE LoadLibraryW(LPCWSTR Name) { return Name ? GetModuleHandleW(Name) : nullptr; }
BOOL FreeLibrary(HMODULE Module) { return Module ? TRUE : FALSE; }

FARPROC GetProcAddress(HMODULE Module, const char* Name) {
    if (!Module || !Name) return nullptr;
    static const std::map<std::string, FARPROC> Entries = {
        {"InitializeFlatSB", reinterpret_cast<FARPROC>(&InitializeFlatSB)},
        {"UninitializeFlatSB", reinterpret_cast<FARPROC>(&UninitializeFlatSB)},
        {"FlatSB_GetScrollProp", reinterpret_cast<FARPROC>(&FlatSB_GetScrollProp)},
        {"FlatSB_SetScrollProp", reinterpret_cast<FARPROC>(&FlatSB_SetScrollProp)},
        {"FlatSB_SetScrollInfo", reinterpret_cast<FARPROC>(&FlatSB_SetScrollInfo)},
        {"FlatSB_GetScrollInfo", reinterpret_cast<FARPROC>(&FlatSB_GetScrollInfo)},
        {"FlatSB_ShowScrollBar", reinterpret_cast<FARPROC>(&FlatSB_ShowScrollBar)},
        {"FlatSB_EnableScrollBar", reinterpret_cast<FARPROC>(&FlatSB_EnableScrollBar)},
        {"FlatSB_SetScrollPos", reinterpret_cast<FARPROC>(&FlatSB_SetScrollPos)},
        {"FlatSB_GetScrollPos", reinterpret_cast<FARPROC>(&FlatSB_GetScrollPos)},
        {"FlatSB_SetScrollRange", reinterpret_cast<FARPROC>(&FlatSB_SetScrollRange)},
        {"FlatSB_GetScrollRange", reinterpret_cast<FARPROC>(&FlatSB_GetScrollRange)},
        {"UpdateLayeredWindow", reinterpret_cast<FARPROC>(&UpdateLayeredWindow)},
        {"SetLayeredWindowAttributes", reinterpret_cast<FARPROC>(&SetLayeredWindowAttributes)},
        {"AlphaBlend", reinterpret_cast<FARPROC>(&AlphaBlend)},
        {"TransparentBlt", reinterpret_cast<FARPROC>(&TransparentBlt)},
    };
    auto It = Entries.find(Name);
    return It == Entries.end() ? nullptr : It->second;
}
