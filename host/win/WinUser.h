#pragma once
// Windows, window classes and procedures, the message queue, timers, hooks, painting, input,
// focus, caret, cursors, system metrics and colours, message boxes and the shell.
#include <vector>
#include "host/win/WinConstants.h"
#include "host/win/WinDef.h"
#include "host/win/WinGdi.h"
#include "host/win/WinKeys.h"
#include "host/win/WinMessages.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using HOOKPROC = LRESULT (*)(int Code, WPARAM, LPARAM);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
    DWORD lPrivate = 0;   // the host layer keeps the typed text of keyboard messages here
};
using LPMSG = MSG*;

struct WNDCLASSEXW {
    UINT cbSize = sizeof(WNDCLASSEXW);
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;   // a brush, or (COLOR_xxx + 1) cast to HBRUSH
    LPCWSTR lpszMenuName = nullptr;
    LPCWSTR lpszClassName = nullptr;
    HICON hIconSm = nullptr;
};
using WNDCLASSEX = WNDCLASSEXW;

struct CREATESTRUCTW {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    LPCWSTR lpszName = nullptr;
    LPCWSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
using CREATESTRUCT = CREATESTRUCTW;

struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    WINDOWPOS* lppos = nullptr;
};

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

struct TRACKMOUSEEVENT {
    DWORD cbSize = sizeof(TRACKMOUSEEVENT);
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = 0;
};

struct CWPSTRUCT {
    LPARAM lParam = 0;
    WPARAM wParam = 0;
    UINT message = 0;
    HWND hwnd = nullptr;
};

struct CWPRETSTRUCT {
    LRESULT lResult = 0;
    LPARAM lParam = 0;
    WPARAM wParam = 0;
    UINT message = 0;
    HWND hwnd = nullptr;
};

struct MOUSEHOOKSTRUCT {
    POINT pt;
    HWND hwnd = nullptr;
    UINT wHitTestCode = 0;
    ULONG_PTR dwExtraInfo = 0;
};

struct STYLESTRUCT {
    DWORD styleOld = 0;
    DWORD styleNew = 0;
};

struct NONCLIENTMETRICSW {
    UINT cbSize = sizeof(NONCLIENTMETRICSW);
    int iBorderWidth = 0;
    int iScrollWidth = 0;
    int iScrollHeight = 0;
    int iCaptionWidth = 0;
    int iCaptionHeight = 0;
    LOGFONTW lfCaptionFont;
    int iSmCaptionWidth = 0;
    int iSmCaptionHeight = 0;
    LOGFONTW lfSmCaptionFont;
    int iMenuWidth = 0;
    int iMenuHeight = 0;
    LOGFONTW lfMenuFont;
    LOGFONTW lfStatusFont;
    LOGFONTW lfMessageFont;
    int iPaddedBorderWidth = 0;
};
using NONCLIENTMETRICS = NONCLIENTMETRICSW;

struct MONITORINFO {
    DWORD cbSize = sizeof(MONITORINFO);
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags = 0;
};
constexpr DWORD MONITORINFOF_PRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;

// ---- window classes
ATOM RegisterClassExW(const WNDCLASSEXW* Class);
inline ATOM RegisterClassEx(const WNDCLASSEXW* Class) { return RegisterClassExW(Class); }
BOOL UnregisterClassW(LPCWSTR ClassName, HINSTANCE Instance);
BOOL GetClassInfoExW(HINSTANCE Instance, LPCWSTR ClassName, WNDCLASSEXW* Out);
int GetClassNameW(HWND Wnd, LPWSTR Buffer, int MaxCount);
ULONG_PTR GetClassLongPtrW(HWND Wnd, int Index);
ULONG_PTR SetClassLongPtrW(HWND Wnd, int Index, LONG_PTR Value);
HINSTANCE GetModuleHandleW(LPCWSTR ModuleName);

// ---- creation and destruction
HWND CreateWindowExW(DWORD ExStyle, LPCWSTR ClassName, LPCWSTR WindowName, DWORD Style, int X, int Y, int Width,
                     int Height, HWND Parent, HMENU Menu, HINSTANCE Instance, void* Param);
inline HWND CreateWindowEx(DWORD ExStyle, LPCWSTR ClassName, LPCWSTR WindowName, DWORD Style, int X, int Y,
                           int Width, int Height, HWND Parent, HMENU Menu, HINSTANCE Instance, void* Param) {
    return CreateWindowExW(ExStyle, ClassName, WindowName, Style, X, Y, Width, Height, Parent, Menu, Instance, Param);
}
BOOL DestroyWindow(HWND Wnd);
BOOL IsWindow(HWND Wnd);

// ---- procedures and window data
LRESULT DefWindowProcW(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
inline LRESULT DefWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) { return DefWindowProcW(Wnd, Msg, WParam, LParam); }
LRESULT CallWindowProcW(WNDPROC Proc, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
inline LRESULT CallWindowProc(WNDPROC Proc, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) { return CallWindowProcW(Proc, Wnd, Msg, WParam, LParam); }
LONG_PTR GetWindowLongPtrW(HWND Wnd, int Index);
LONG_PTR SetWindowLongPtrW(HWND Wnd, int Index, LONG_PTR Value);
inline LONG_PTR GetWindowLongPtr(HWND Wnd, int Index) { return GetWindowLongPtrW(Wnd, Index); }
inline LONG_PTR SetWindowLongPtr(HWND Wnd, int Index, LONG_PTR Value) { return SetWindowLongPtrW(Wnd, Index, Value); }
inline LONG GetWindowLong(HWND Wnd, int Index) { return static_cast<LONG>(GetWindowLongPtrW(Wnd, Index)); }
inline LONG SetWindowLong(HWND Wnd, int Index, LONG Value) { return static_cast<LONG>(SetWindowLongPtrW(Wnd, Index, Value)); }
int GetWindowTextW(HWND Wnd, LPWSTR Buffer, int MaxCount);
int GetWindowTextLengthW(HWND Wnd);
BOOL SetWindowTextW(HWND Wnd, LPCWSTR Text);
// The window's text as a string (the host layer's convenience form of GetWindowText).
String GetWindowTextString(HWND Wnd);
int GetDlgCtrlID(HWND Wnd);
HWND GetDlgItem(HWND Dialog, int Id);
BOOL SetPropW(HWND Wnd, LPCWSTR Name, HANDLE Data);
HANDLE GetPropW(HWND Wnd, LPCWSTR Name);
HANDLE RemovePropW(HWND Wnd, LPCWSTR Name);

// ---- relations
HWND GetParent(HWND Wnd);
HWND SetParent(HWND Child, HWND NewParent);
HWND GetAncestor(HWND Wnd, UINT Flags);
HWND GetWindow(HWND Wnd, UINT Cmd);
HWND GetTopWindow(HWND Wnd);
HWND GetNextWindow(HWND Wnd, UINT Cmd);
HWND GetDesktopWindow();
BOOL IsChild(HWND Parent, HWND Wnd);
BOOL EnumChildWindows(HWND Parent, WNDENUMPROC Func, LPARAM Param);
BOOL EnumWindows(WNDENUMPROC Func, LPARAM Param);
BOOL EnumThreadWindows(DWORD ThreadId, WNDENUMPROC Func, LPARAM Param);
HWND FindWindowW(LPCWSTR ClassName, LPCWSTR WindowName);

// ---- state
BOOL IsWindowVisible(HWND Wnd);
BOOL IsWindowEnabled(HWND Wnd);
BOOL EnableWindow(HWND Wnd, BOOL Enable);
BOOL ShowWindow(HWND Wnd, int CmdShow);
BOOL IsIconic(HWND Wnd);
BOOL IsZoomed(HWND Wnd);

// ---- geometry and z-order
BOOL SetWindowPos(HWND Wnd, HWND InsertAfter, int X, int Y, int Cx, int Cy, UINT Flags);
BOOL MoveWindow(HWND Wnd, int X, int Y, int Width, int Height, BOOL Repaint);
BOOL BringWindowToTop(HWND Wnd);
BOOL GetWindowRect(HWND Wnd, RECT* Rect);
BOOL GetClientRect(HWND Wnd, RECT* Rect);
BOOL ClientToScreen(HWND Wnd, POINT* Point);
BOOL ScreenToClient(HWND Wnd, POINT* Point);
int MapWindowPoints(HWND From, HWND To, POINT* Points, UINT Count);
inline int MapWindowPoints(HWND From, HWND To, RECT* Rect, UINT Count) {
    return MapWindowPoints(From, To, reinterpret_cast<POINT*>(Rect), Count * 2);
}
HWND WindowFromPoint(POINT Point);
HWND ChildWindowFromPoint(HWND Parent, POINT Point);
HWND ChildWindowFromPointEx(HWND Parent, POINT Point, UINT Flags);
BOOL AdjustWindowRectEx(RECT* Rect, DWORD Style, BOOL Menu, DWORD ExStyle);

// ---- monitors
HMONITOR MonitorFromWindow(HWND Wnd, DWORD Flags);
HMONITOR MonitorFromPoint(POINT Point, DWORD Flags);
HMONITOR MonitorFromRect(const RECT* Rect, DWORD Flags);
BOOL GetMonitorInfoW(HMONITOR Monitor, MONITORINFO* Info);

// ---- messages
LRESULT SendMessageW(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
inline LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) { return SendMessageW(Wnd, Msg, WParam, LParam); }
BOOL PostMessageW(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
inline BOOL PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) { return PostMessageW(Wnd, Msg, WParam, LParam); }
BOOL PostThreadMessageW(DWORD ThreadId, UINT Msg, WPARAM WParam, LPARAM LParam);
void PostQuitMessage(int ExitCode);
BOOL PeekMessageW(MSG* Msg, HWND Wnd, UINT FilterMin, UINT FilterMax, UINT RemoveMsg);
inline BOOL PeekMessage(MSG* Msg, HWND Wnd, UINT FilterMin, UINT FilterMax, UINT RemoveMsg) { return PeekMessageW(Msg, Wnd, FilterMin, FilterMax, RemoveMsg); }
BOOL GetMessageW(MSG* Msg, HWND Wnd, UINT FilterMin, UINT FilterMax);
inline BOOL GetMessage(MSG* Msg, HWND Wnd, UINT FilterMin, UINT FilterMax) { return GetMessageW(Msg, Wnd, FilterMin, FilterMax); }
BOOL TranslateMessage(const MSG* Msg);
LRESULT DispatchMessageW(const MSG* Msg);
inline LRESULT DispatchMessage(const MSG* Msg) { return DispatchMessageW(Msg); }
BOOL WaitMessage();
DWORD MsgWaitForMultipleObjects(DWORD Count, const HANDLE* Handles, BOOL WaitAll, DWORD Milliseconds, DWORD WakeMask);
DWORD GetQueueStatus(UINT Flags);
BOOL InSendMessage();
DWORD GetMessagePos();
LONG GetMessageTime();
UINT RegisterWindowMessageW(LPCWSTR Name);
inline UINT RegisterWindowMessage(LPCWSTR Name) { return RegisterWindowMessageW(Name); }
UINT RegisterClipboardFormatW(LPCWSTR Name);
inline UINT RegisterClipboardFormat(LPCWSTR Name) { return RegisterClipboardFormatW(Name); }
int GetClipboardFormatNameW(UINT Format, LPWSTR Buffer, int MaxCount);
DWORD GetCurrentThreadId();
DWORD GetWindowThreadProcessId(HWND Wnd, DWORD* ProcessId);

// ---- timers
UINT_PTR SetTimer(HWND Wnd, UINT_PTR IdEvent, UINT Elapse, TIMERPROC TimerFunc);
BOOL KillTimer(HWND Wnd, UINT_PTR IdEvent);

// ---- hooks
HHOOK SetWindowsHookExW(int IdHook, HOOKPROC Proc, HINSTANCE Module, DWORD ThreadId);
inline HHOOK SetWindowsHookEx(int IdHook, HOOKPROC Proc, HINSTANCE Module, DWORD ThreadId) { return SetWindowsHookExW(IdHook, Proc, Module, ThreadId); }
BOOL UnhookWindowsHookEx(HHOOK Hook);
LRESULT CallNextHookEx(HHOOK Hook, int Code, WPARAM WParam, LPARAM LParam);

// ---- painting
BOOL InvalidateRect(HWND Wnd, const RECT* Rect, BOOL Erase);
BOOL InvalidateRgn(HWND Wnd, HRGN Rgn, BOOL Erase);
BOOL ValidateRect(HWND Wnd, const RECT* Rect);
BOOL ValidateRgn(HWND Wnd, HRGN Rgn);
BOOL GetUpdateRect(HWND Wnd, RECT* Rect, BOOL Erase);
int GetUpdateRgn(HWND Wnd, HRGN Rgn, BOOL Erase);
BOOL RedrawWindow(HWND Wnd, const RECT* Update, HRGN UpdateRgn, UINT Flags);
BOOL UpdateWindow(HWND Wnd);
HDC BeginPaint(HWND Wnd, PAINTSTRUCT* Paint);
BOOL EndPaint(HWND Wnd, const PAINTSTRUCT* Paint);
HDC GetDC(HWND Wnd);
HDC GetWindowDC(HWND Wnd);
HDC GetDCEx(HWND Wnd, HRGN Clip, DWORD Flags);
int ReleaseDC(HWND Wnd, HDC Dc);
HWND WindowFromDC(HDC Dc);
BOOL ScrollWindow(HWND Wnd, int Dx, int Dy, const RECT* Rect, const RECT* ClipRect);
int ScrollWindowEx(HWND Wnd, int Dx, int Dy, const RECT* Scroll, const RECT* Clip, HRGN Update, RECT* UpdateRect, UINT Flags);
BOOL LockWindowUpdate(HWND Wnd);
constexpr DWORD DCX_WINDOW = 0x00000001;
constexpr DWORD DCX_CACHE = 0x00000002;
constexpr DWORD DCX_CLIPCHILDREN = 0x00000008;
constexpr DWORD DCX_CLIPSIBLINGS = 0x00000010;
constexpr DWORD DCX_PARENTCLIP = 0x00000020;
constexpr DWORD DCX_EXCLUDERGN = 0x00000040;
constexpr DWORD DCX_INTERSECTRGN = 0x00000080;
// WM_PRINT flags
constexpr LPARAM PRF_CHECKVISIBLE = 0x1;
constexpr LPARAM PRF_NONCLIENT = 0x2;
constexpr LPARAM PRF_CLIENT = 0x4;
constexpr LPARAM PRF_ERASEBKGND = 0x8;
constexpr LPARAM PRF_CHILDREN = 0x10;

// ---- layered windows (a constant opacity; LWA_ALPHA)
constexpr DWORD LWA_COLORKEY = 0x1;
constexpr DWORD LWA_ALPHA = 0x2;
BOOL SetLayeredWindowAttributes(HWND Wnd, COLORREF Key, BYTE Alpha, DWORD Flags);

// ---- scroll bars
int SetScrollInfo(HWND Wnd, int Bar, const SCROLLINFO* Info, BOOL Redraw);
BOOL GetScrollInfo(HWND Wnd, int Bar, SCROLLINFO* Info);
int SetScrollPos(HWND Wnd, int Bar, int Pos, BOOL Redraw);
int GetScrollPos(HWND Wnd, int Bar);
BOOL SetScrollRange(HWND Wnd, int Bar, int Min, int Max, BOOL Redraw);
BOOL GetScrollRange(HWND Wnd, int Bar, int* Min, int* Max);
BOOL ShowScrollBar(HWND Wnd, int Bar, BOOL Show);
BOOL EnableScrollBar(HWND Wnd, UINT Bar, UINT Arrows);

// ---- input, capture, focus, activation
HWND SetCapture(HWND Wnd);
BOOL ReleaseCapture();
HWND GetCapture();
HWND SetFocus(HWND Wnd);
HWND GetFocus();
HWND SetActiveWindow(HWND Wnd);
HWND GetActiveWindow();
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND Wnd);
SHORT GetKeyState(int VirtKey);
SHORT GetAsyncKeyState(int VirtKey);
BOOL GetKeyboardState(BYTE* KeyState);
BOOL TrackMouseEvent(TRACKMOUSEEVENT* Track);
inline BOOL _TrackMouseEvent(TRACKMOUSEEVENT* Track) { return TrackMouseEvent(Track); }
UINT GetDoubleClickTime();
UINT MapVirtualKeyW(UINT Code, UINT MapType);
SHORT VkKeyScanW(WCHAR Ch);

// ---- caret
BOOL CreateCaret(HWND Wnd, HBITMAP Bitmap, int Width, int Height);
BOOL DestroyCaret();
BOOL ShowCaret(HWND Wnd);
BOOL HideCaret(HWND Wnd);
BOOL SetCaretPos(int X, int Y);
BOOL GetCaretPos(POINT* Point);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT Milliseconds);

// ---- cursors
HCURSOR LoadCursorW(HINSTANCE Instance, LPCWSTR Name);
inline HCURSOR LoadCursor(HINSTANCE Instance, LPCWSTR Name) { return LoadCursorW(Instance, Name); }
// A cursor from a .cur file (the first image; 1 to 32 bits per pixel); null when unreadable.
HCURSOR LoadCursorFromFileW(LPCWSTR FileName);
HCURSOR CreateCursor(HINSTANCE Instance, int HotX, int HotY, int Width, int Height, const void* AndPlane, const void* XorPlane);
BOOL DestroyCursor(HCURSOR Cursor);
HCURSOR SetCursor(HCURSOR Cursor);
HCURSOR GetCursor();
BOOL GetCursorPos(POINT* Point);
BOOL SetCursorPos(int X, int Y);
int ShowCursor(BOOL Show);
// A cursor from premultiplied 0xAARRGGBB pixels (top-down) and its hot spot: the form the
// project's own cursor images take.
HCURSOR CreateCursorFromPixels(const uint32_t* Pixels, int Width, int Height, int HotX, int HotY);

// ---- system metrics, parameters and colours
int GetSystemMetrics(int Index);
BOOL SystemParametersInfoW(UINT Action, UINT Param, void* Value, UINT WinIni);
inline BOOL SystemParametersInfo(UINT Action, UINT Param, void* Value, UINT WinIni) { return SystemParametersInfoW(Action, Param, Value, WinIni); }
DWORD GetSysColor(int Index);
HBRUSH GetSysColorBrush(int Index);
DWORD GetTickCount();
uint64_t GetTickCount64();
BOOL MessageBeep(UINT Type);

// ---- message boxes and the shell
int MessageBoxW(HWND Owner, LPCWSTR Text, LPCWSTR Caption, UINT Type);
inline int MessageBox(HWND Owner, LPCWSTR Text, LPCWSTR Caption, UINT Type) { return MessageBoxW(Owner, Text, Caption, Type); }
HINSTANCE ShellExecuteW(HWND Owner, LPCWSTR Operation, LPCWSTR File, LPCWSTR Parameters, LPCWSTR Directory, int ShowCmd);
inline HINSTANCE ShellExecute(HWND Owner, LPCWSTR Operation, LPCWSTR File, LPCWSTR Parameters, LPCWSTR Directory, int ShowCmd) {
    return ShellExecuteW(Owner, Operation, File, Parameters, Directory, ShowCmd);
}
