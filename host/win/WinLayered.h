#pragma once
// Per-pixel layered windows (UpdateLayeredWindow), window regions, the flat scroll bar entry
// points of the common controls, and finding entry points by name (GetProcAddress).
#include "host/win/WinGdi.h"
#include "host/win/WinUser.h"

using INT_PTR = intptr_t;
using HRESULT = int32_t;

// ---- layered windows with their own image
constexpr DWORD ULW_COLORKEY = 0x1;
constexpr DWORD ULW_ALPHA = 0x2;
constexpr DWORD ULW_OPAQUE = 0x4;
// Gives a WS_EX_LAYERED top-level window the image at PtSrc of Src (Size pixels; premultiplied
// per-pixel alpha with AC_SRC_ALPHA under ULW_ALPHA, times the blend's constant alpha; Key's
// pixels transparent with ULW_COLORKEY), and moves it to PtDst when given. The window's region,
// when it has one, cuts the image. FALSE for other windows or a missing source.
BOOL UpdateLayeredWindow(HWND Wnd, HDC Dst, const POINT* PtDst, const SIZE* Size, HDC Src, const POINT* PtSrc,
                         COLORREF Key, const BLENDFUNCTION* Blend, DWORD Flags);

// ---- window regions
// The window takes the region (and deletes it later); null removes it. The region is kept and
// read back (GetWindowRgn); a layered window shows only its region.
int SetWindowRgn(HWND Wnd, HRGN Region, BOOL Redraw);
// Copies the window's region into Region: its kind (SIMPLEREGION, COMPLEXREGION), ERROR when none.
int GetWindowRgn(HWND Wnd, HRGN Region);

// ---- flat scroll bars: the window's standard scroll bars with a style kept per bar
constexpr int WSB_PROP_CYVSCROLL = 0x00000001;
constexpr int WSB_PROP_CXHSCROLL = 0x00000002;
constexpr int WSB_PROP_CYHSCROLL = 0x00000004;
constexpr int WSB_PROP_CXVSCROLL = 0x00000008;
constexpr int WSB_PROP_CXHTHUMB = 0x00000010;
constexpr int WSB_PROP_CYVTHUMB = 0x00000020;
constexpr int WSB_PROP_VBKGCOLOR = 0x00000040;
constexpr int WSB_PROP_HBKGCOLOR = 0x00000080;
constexpr int WSB_PROP_VSTYLE = 0x00000100;
constexpr int WSB_PROP_HSTYLE = 0x00000200;
constexpr int WSB_PROP_WINSTYLE = 0x00000400;
constexpr int WSB_PROP_PALETTE = 0x00000800;
constexpr int FSB_FLAT_MODE = 2;
constexpr int FSB_ENCARTA_MODE = 1;
constexpr int FSB_REGULAR_MODE = 0;
BOOL InitializeFlatSB(HWND Wnd);
HRESULT UninitializeFlatSB(HWND Wnd);
BOOL FlatSB_GetScrollProp(HWND Wnd, int Index, INT_PTR* Value);
BOOL FlatSB_SetScrollProp(HWND Wnd, UINT Index, INT_PTR Value, BOOL Redraw);
int FlatSB_SetScrollInfo(HWND Wnd, int Bar, const SCROLLINFO* Info, BOOL Redraw);
BOOL FlatSB_GetScrollInfo(HWND Wnd, int Bar, SCROLLINFO* Info);
BOOL FlatSB_ShowScrollBar(HWND Wnd, int Bar, BOOL Show);
BOOL FlatSB_EnableScrollBar(HWND Wnd, int Bar, UINT Arrows);
int FlatSB_SetScrollPos(HWND Wnd, int Bar, int Pos, BOOL Redraw);
int FlatSB_GetScrollPos(HWND Wnd, int Bar);
BOOL FlatSB_SetScrollRange(HWND Wnd, int Bar, int Min, int Max, BOOL Redraw);
BOOL FlatSB_GetScrollRange(HWND Wnd, int Bar, int* Min, int* Max);

// ---- entry points by name
// Every module name stands for this program; the entry points offered by name are the layered
// window, flat scroll bar and blending calls above. Null for any other name.
using FARPROC = void (*)();
HMODULE LoadLibraryW(LPCWSTR Name);
BOOL FreeLibrary(HMODULE Module);
FARPROC GetProcAddress(HMODULE Module, const char* Name);
