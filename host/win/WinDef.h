#pragma once
// The platform's basic types: handles, message parameters, colours, rectangles.
#include <cstdint>
#include "host/rtl/System.h"
#include "host/rtl/Types.h"

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LONG_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using ULONG_PTR = uintptr_t;
using WCHAR = char16_t;
using ATOM = uint16_t;
using COLORREF = uint32_t;   // 0x00BBGGRR
using LPCWSTR = const char16_t*;
using LPWSTR = char16_t*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Handles are opaque values handed out from the host layer's tables; a stale handle is detected
// and ignored. Each kind is its own type so that they cannot be mixed up.
#define HOST_DECLARE_HANDLE(Name) struct Name##__ { int unused; }; using Name = Name##__*
HOST_DECLARE_HANDLE(HWND);
HOST_DECLARE_HANDLE(HDC);
HOST_DECLARE_HANDLE(HGDIOBJ__ALIAS);
HOST_DECLARE_HANDLE(HPEN);
HOST_DECLARE_HANDLE(HBRUSH);
HOST_DECLARE_HANDLE(HFONT);
HOST_DECLARE_HANDLE(HBITMAP);
HOST_DECLARE_HANDLE(HRGN);
HOST_DECLARE_HANDLE(HPALETTE);
HOST_DECLARE_HANDLE(HICON);
HOST_DECLARE_HANDLE(HMENU);
HOST_DECLARE_HANDLE(HINSTANCE);
HOST_DECLARE_HANDLE(HHOOK);
HOST_DECLARE_HANDLE(HMONITOR);
HOST_DECLARE_HANDLE(HENHMETAFILE);
HOST_DECLARE_HANDLE(HMETAFILE);
HOST_DECLARE_HANDLE(HGLOBAL__ALIAS);
#undef HOST_DECLARE_HANDLE
using HGDIOBJ = void*;        // any GDI object handle (pen, brush, font, bitmap, region, palette)
using HCURSOR = HICON;
using HMODULE = HINSTANCE;
using HGLOBAL = void*;
using HANDLE = void*;

// Rectangles and points are the runtime's: right and bottom edges exclusive.
using RECT = TRect;
using POINT = TPoint;
using SIZE = TSize;

constexpr COLORREF RGB(BYTE R, BYTE G, BYTE B) { return COLORREF(R) | (COLORREF(G) << 8) | (COLORREF(B) << 16); }
constexpr BYTE GetRValue(COLORREF C) { return BYTE(C & 0xFF); }
constexpr BYTE GetGValue(COLORREF C) { return BYTE((C >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF C) { return BYTE((C >> 16) & 0xFF); }

constexpr WORD LOWORD(uintptr_t V) { return WORD(V & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t V) { return WORD((V >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(uintptr_t V) { return BYTE(V & 0xFF); }
constexpr BYTE HIBYTE(uintptr_t V) { return BYTE((V >> 8) & 0xFF); }
constexpr DWORD MAKELONG(WORD Lo, WORD Hi) { return DWORD(Lo) | (DWORD(Hi) << 16); }
constexpr WPARAM MAKEWPARAM(WORD Lo, WORD Hi) { return WPARAM(MAKELONG(Lo, Hi)); }
constexpr LPARAM MAKELPARAM(WORD Lo, WORD Hi) { return LPARAM(MAKELONG(Lo, Hi)); }
constexpr int GET_X_LPARAM(LPARAM L) { return int(SHORT(LOWORD(uintptr_t(L)))); }
constexpr int GET_Y_LPARAM(LPARAM L) { return int(SHORT(HIWORD(uintptr_t(L)))); }
