#pragma once
// The clipboard (OpenClipboard ... CloseClipboard, data as global memory blocks in the standard
// text formats and in registered formats) and the global memory calls it needs.
#include <cstddef>
#include "host/win/WinUser.h"

// ---- standard clipboard formats
constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_HDROP = 15;
constexpr UINT CF_LOCALE = 16;

// ---- global memory: blocks the clipboard hands over; a handle is valid until GlobalFree
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
HGLOBAL GlobalAlloc(UINT Flags, size_t Bytes);
HGLOBAL GlobalFree(HGLOBAL Mem);          // null on success
void* GlobalLock(HGLOBAL Mem);
BOOL GlobalUnlock(HGLOBAL Mem);
size_t GlobalSize(HGLOBAL Mem);

// ---- the clipboard
// One window (or the program, with a null owner) has it open at a time.
BOOL OpenClipboard(HWND Owner);
BOOL CloseClipboard();
// Clears the clipboard; the opener becomes its owner.
BOOL EmptyClipboard();
// Puts a block on the clipboard, which then owns it (the caller must not free it). CF_UNICODETEXT
// and CF_TEXT are zero-terminated texts; registered formats carry their bytes as they are.
// Delayed rendering (a null block) is not offered: the call fails.
HANDLE SetClipboardData(UINT Format, HANDLE Mem);
// A block owned by the clipboard (valid until the clipboard is closed), or null when the format
// is not there. The text formats convert into each other.
HANDLE GetClipboardData(UINT Format);
BOOL IsClipboardFormatAvailable(UINT Format);
int CountClipboardFormats();
// The formats on offer one after the other: start with 0; 0 after the last.
UINT EnumClipboardFormats(UINT Format);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
DWORD GetClipboardSequenceNumber();
