#pragma once
// The windowing layer's own state, shared by its .cpp files and never seen by the components:
// window objects and their handle table, window classes, rectangle lists, top-level back buffers.
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include "host/platform/Platform.h"
#include "host/win/Surface.h"
#include "host/win/WinUser.h"

namespace WinHost {

// A set of pixels as non-overlapping rectangles (the update regions and visible regions).
class TRectList {
public:
    TRectList() = default;
    explicit TRectList(const TRect& R) { Add(R); }
    explicit TRectList(std::vector<TRect> Disjoint) : FRects(std::move(Disjoint)) {}
    const std::vector<TRect>& Rects() const { return FRects; }
    bool Empty() const { return FRects.empty(); }
    void Clear() { FRects.clear(); }
    TRect Bounds() const;
    bool Contains(TPoint P) const;
    bool Intersects(const TRect& R) const;
    void Add(const TRect& R);
    void Add(const TRectList& L);
    void Subtract(const TRect& R);
    void Subtract(const TRectList& L);
    void Intersect(const TRect& R);
    void Intersect(const TRectList& L);
    void Offset(int DX, int DY);

private:
    std::vector<TRect> FRects;
};

struct TWindowClass {
    String Name;
    WNDCLASSEXW Info;
    std::vector<uint8_t> Extra;
};

// One standard scroll bar of a window (shown while the window has WS_HSCROLL / WS_VSCROLL).
struct TScrollState {
    int Min = 0;
    int Max = 100;
    UINT Page = 0;
    int Pos = 0;
    int TrackPos = 0;
    bool Tracking = false;
    UINT Disabled = 0;   // ESB_DISABLE_* arrows
};

// What only a top-level window has: the back buffer and the desktop window showing it.
struct TTopLevel {
    TSurface Surface;
    std::unique_ptr<Platform::TNativeWindow> Native;
    bool NativeShown = false;
    // Shown by the windowing layer, but not yet on the desktop: the desktop window appears once
    // every window of it has painted, so that its first frame is the finished one.
    bool MapPending = false;
    DWORD MapPendingSince = 0;
    double Opacity = 1.0;
};

struct TWindow {
    HWND Handle = nullptr;
    std::shared_ptr<TWindowClass> Class;
    WNDPROC Proc = nullptr;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    HWND Parent = nullptr;             // children: the parent window
    HWND Owner = nullptr;              // top-level windows: the owner
    std::vector<HWND> Children;        // z-order, topmost first
    TRect Rect;                        // children: in the parent's client coordinates; top-level: screen
    TRect Client;                      // relative to the window rectangle's top-left corner
    String Text;
    LONG_PTR Id = 0;
    LONG_PTR UserData = 0;
    HINSTANCE Instance = nullptr;
    std::vector<uint8_t> Extra;
    std::map<String, HANDLE> Props;
    TRectList Update;                  // client coordinates
    bool UpdateErase = false;
    bool NcPaintPending = false;
    bool InternalPaint = false;
    TScrollState HScroll;
    TScrollState VScroll;
    bool Destroying = false;
    bool MessageOnly = false;          // created under HWND_MESSAGE: never shown
    TRect RestoreRect;                 // top-level: the rectangle before maximizing
    std::unique_ptr<TTopLevel> Top;

    bool IsChild() const { return (Style & WS_CHILD) != 0 && Parent; }
    TRect ClientSize() const { return TRect(0, 0, Client.Width(), Client.Height()); }
};

// ---- handles and classes
HWND AllocateWindow(std::unique_ptr<TWindow> W);
void ReleaseWindow(HWND Wnd);
std::vector<HWND>& TopLevelList();
std::shared_ptr<TWindowClass> FindClass(LPCWSTR Name);
TWindow* Find(HWND Wnd);                      // null for null, stale or foreign values
TWindow* Require(HWND Wnd);                   // same, after checking the calling thread
std::vector<HWND> TopLevelWindows();          // z-order, topmost first
void ForEachWindow(const std::function<void(TWindow&)>& Fn);
TWindow* TopLevelOf(TWindow* W);
bool IsDescendant(HWND Ancestor, HWND Wnd);   // Wnd is Ancestor or below it
// Visible with every ancestor.
bool IsShown(TWindow* W);
// The window under a screen point below Top (which contains it), asking WM_NCHITTEST on the way;
// HitCode receives the final window's answer.
HWND HitTestTree(HWND Top, TPoint Screen, LRESULT& HitCode);

// ---- coordinates
TPoint ClientScreenOrigin(TWindow* W);         // screen position of the client area's corner
TPoint WindowScreenOrigin(TWindow* W);
TPoint ClientSurfaceOrigin(TWindow* W);        // position in the top-level back buffer
TPoint WindowSurfaceOrigin(TWindow* W);
// The visible part of the window's client (or whole window) area in back-buffer coordinates:
// clipped by the ancestors, less clipped children and siblings.
TRectList VisibleSurfaceRects(TWindow* W, bool WholeWindow, bool ClipChildren, bool ClipSiblings);

// ---- messages, timers, hooks
void EnsureHost();                             // the desktop application and its event receiver
bool NextTimerMessage(HWND Filter, UINT Min, UINT Max, bool Remove, MSG& Out);
int TimerNextDeadline();                       // ms until the next timer is due, -1 for none
bool HasHooks(int IdHook);
LRESULT CallHooks(int IdHook, int Code, WPARAM W, LPARAM L);
bool MatchesFilter(const MSG& M, HWND Filter, UINT Min, UINT Max);
LRESULT Send(HWND Wnd, UINT Msg, WPARAM W, LPARAM L);   // no hooks: the layer's internal notifications
void PostInput(const MSG& Msg);
void PurgeMessages(HWND Wnd);
void KillTimersOf(HWND Wnd);
DWORD Now();
bool IsGuiThread();
void WakeQueue();
// Typed text kept for TranslateMessage; 0 for none.
DWORD StoreTypedText(const String& Text);
String TypedText(DWORD Id);

// ---- painting
void InvalidateTree(TWindow* W, const TRectList& ClientArea, UINT Flags);
void InvalidateWhole(TWindow* W);              // window, frame and children, erasing
void InvalidateInParent(TWindow* W, const TRect& RectInParent);
HWND NextWindowToPaint(HWND Filter);
// Whether a shown window of this tree waits for WM_PAINT.
bool NeedsPaintInTree(TWindow* W);
void PresentSurface(TWindow* Top, const TRect& SurfaceArea);
void ResizeSurface(TWindow* Top);
void UpdateNativeWindow(TWindow* Top);         // create, place and show or hide the desktop window
void DestroyNativeWindow(TWindow* Top);
// Puts on the desktop the shown top-level windows whose windows have all painted.
void MapPaintedWindows();
// A desktop window has just appeared: the active one asks the desktop for the focus.
void NativeWindowMapped(TWindow* Top);
void ForgetDCsOf(HWND Wnd);

// ---- non-client area
TRect NonClientInsets(TWindow* W, DWORD Style, DWORD ExStyle);
bool HostDrawsFrame(TWindow* W);
void RecalcClient(TWindow* W, WINDOWPOS* Pos);  // WM_NCCALCSIZE for the current rectangle
LRESULT DefNcCalcSize(TWindow* W, WPARAM WParam, LPARAM LParam);
LRESULT DefNcHitTest(TWindow* W, TPoint Screen);
void DefNcPaint(TWindow* W);
void DefNcPaintTo(TWindow* W, HDC Dc);         // frame and scroll bars into Dc, window coordinates
void TrackScrollBar(HWND Wnd, int Bar, TPoint Screen);
TRect ScrollBarRect(TWindow* W, int Bar);      // window coordinates; empty when not shown
void DrawScrollBars(TWindow* W, HDC Dc);       // window coordinates

// ---- input, focus, activation, caret, cursor
void HandlePlatformEvent(const Platform::TEvent& Event);
void OnKeyMessageRemoved(const MSG& Msg);      // synchronous key state
void WindowGoingAway(TWindow* W);              // focus, capture, activation, tracking, caret
void WindowHidden(TWindow* W);
void ActivateWindow(HWND Wnd, WORD How);
void CaretBeforeDraw(TWindow* Top);            // takes a blinking caret off the back buffer
void CaretAfterDraw(TWindow* Top);
void CaretTick();
int CaretNextDeadline();                       // ms until the next blink, -1 for none
void CaretWindowGone(HWND Wnd);
void ApplyCursorToDesktop();
HCURSOR LoadCursorResource(LPCWSTR Name);     // an embedded .cur resource, or null
TWindow* PointerTopLevel();
TPoint CursorPosition();
void SetCursorPosition(TPoint P);
bool KeyDownSync(WORD Vk);
bool KeyToggledSync(WORD Vk);
void InputWindowGone(HWND Wnd);
void InputTick();
int InputNextDeadline();
void NativeActivated(HWND Top);
void NativeDeactivated(HWND Top);
void PostFront(const MSG& Msg);                // a posted message ahead of the others (WM_CHAR)
}  // namespace WinHost
