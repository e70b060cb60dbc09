#pragma once
// The host layer's one door to the real desktop. Nothing here exposes Qt types: the windowing
// layer above talks to native windows, input events, screens, dialogs and the desktop's opener
// through this interface only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "host/rtl/System.h"

namespace Platform {
// Creates the desktop application object once (Qt's "offscreen" platform when QT_QPA_PLATFORM
// says so, as in tests). Everything that measures or draws text calls this first.
void EnsureApplication();
// True on the headless platform (tests): no display, windows exist but nobody sees them.
bool IsOffscreen();

// ---- screens, in desktop pixels
struct TScreenInfo {
    int Left = 0, Top = 0, Width = 0, Height = 0;                  // the whole screen
    int WorkLeft = 0, WorkTop = 0, WorkWidth = 0, WorkHeight = 0;  // less panels and docks
    bool Primary = false;
};
// Every screen, the primary one first; never empty (a 1024x768 screen stands in without any).
std::vector<TScreenInfo> Screens();

// ---- input and window events the desktop reports
enum class TEventKind : uint8_t {
    MouseMove, MouseDown, MouseUp, Wheel, MouseLeave,
    KeyDown, KeyUp,
    Activated, Deactivated, CloseRequested, Moved, Resized
};
enum class TButton : uint8_t { None, Left, Right, Middle, X1, X2 };
// Modifier bits of TEvent::Modifiers
constexpr unsigned ModShift = 1, ModControl = 2, ModAlt = 4, ModMeta = 8;

struct TEvent {
    TEventKind Kind = TEventKind::MouseMove;
    uintptr_t Window = 0;     // the cookie the native window was created with
    int X = 0, Y = 0;         // pointer position relative to the window; new position for Moved
    int Width = 0, Height = 0;   // new size for Resized
    TButton Button = TButton::None;
    int WheelDelta = 0;       // in 1/120 notches, positive away from the user
    bool Horizontal = false;  // horizontal wheel
    uint16_t VirtualKey = 0;  // the platform's virtual-key code for key events
    bool Extended = false;    // an extended key (arrows, navigation block, right Ctrl/Alt, keypad Enter)
    bool AutoRepeat = false;
    String Text;              // the text the key typed (may be empty, may be several characters)
    unsigned Modifiers = 0;   // Mod* bits held at the time of the event
};
using TEventSink = std::function<void(const TEvent&)>;
// The windowing layer installs the one receiver of every desktop event.
void SetEventSink(TEventSink Sink);

// ---- event loop
// Handles the desktop events that are waiting, without blocking.
void ProcessEvents();
// Blocks until some desktop event arrives, WakeUp is called or TimeoutMs passes (negative: no
// limit), then handles what arrived.
void WaitForEvents(int TimeoutMs);
// Ends a WaitForEvents early; callable from any thread.
void WakeUp();

// ---- cursors
enum class TCursorShape : uint8_t {
    Arrow, IBeam, Wait, Cross, UpArrow, SizeNWSE, SizeNESW, SizeWE, SizeNS, SizeAll, No, Hand,
    AppStarting, Help, Blank, Custom
};
struct TCursorImage {
    TCursorShape Shape = TCursorShape::Arrow;
    // For Custom: premultiplied 0xAARRGGBB pixels, top-down, and the hot spot.
    std::vector<uint32_t> Pixels;
    int Width = 0, Height = 0, HotX = 0, HotY = 0;
};
// Where the desktop's pointer is, in desktop pixels; moving it is honoured where the desktop allows.
void GetPointerPos(int& X, int& Y);
void SetPointerPos(int X, int Y);

// ---- native top-level windows
// Window flags for CreateNativeWindow
constexpr unsigned WindowFramed = 1;        // decorated by the desktop (caption, borders)
constexpr unsigned WindowPopup = 2;         // undecorated, transient for its owner (menus, drop-downs, hints)
constexpr unsigned WindowTool = 4;          // a tool window (no task-bar entry)
constexpr unsigned WindowStayOnTop = 8;
constexpr unsigned WindowTranslucent = 16;  // per-pixel alpha from the buffer
constexpr unsigned WindowNoActivate = 32;   // never takes the keyboard focus
constexpr unsigned WindowFixedSize = 64;    // the user cannot resize it
constexpr unsigned WindowPassInput = 128;   // the pointer passes through it to what lies below (hints)

class TNativeWindow {
public:
    virtual ~TNativeWindow() = default;
    // Position and size of the area the buffer fills, in desktop pixels.
    virtual void SetGeometry(int X, int Y, int Width, int Height) = 0;
    virtual void SetVisible(bool Visible, bool Activate) = 0;
    virtual void SetTitle(const String& Title) = 0;
    virtual void SetOpacity(double Opacity) = 0;
    virtual void SetFlags(unsigned Flags) = 0;
    virtual void SetTransientParent(TNativeWindow* Owner) = 0;
    // The pixels shown: premultiplied 0xAARRGGBB, top-down, Width*Height, owned by the caller and
    // kept alive (and unmoved) until the next SetBuffer or the window's end.
    virtual void SetBuffer(const uint32_t* Pixels, int Width, int Height) = 0;
    // Shows the buffer's area again (after drawing into it); drawn on the next paint.
    virtual void Present(int X, int Y, int Width, int Height) = 0;
    virtual void SetCursor(const TCursorImage& Cursor) = 0;
    virtual void Activate() = 0;
    virtual void Raise() = 0;
};
// Cookie comes back in every TEvent of the window.
std::unique_ptr<TNativeWindow> CreateNativeWindow(uintptr_t Cookie, unsigned Flags);

// ---- dialogs and message boxes
// Answers have the same numbers as the answers of the windowing layer's message box.
enum TDialogAnswer : int {
    daNone = 0, daOk = 1, daCancel = 2, daAbort = 3, daRetry = 4, daIgnore = 5, daYes = 6, daNo = 7,
    daClose = 8, daHelp = 9, daTryAgain = 10, daContinue = 11
};
enum class TDialogIcon : uint8_t { None, Error, Question, Warning, Information };
struct TDialogRequest {
    String Kind;                   // "MessageBox", or the dialog's kind for other modal dialogs
    String Caption;
    String Text;
    std::vector<int> Buttons;      // TDialogAnswer values, in display order
    int DefaultButton = daNone;
    TDialogIcon Icon = TDialogIcon::None;
};
// A stand-in that answers every dialog instead of showing it (tests). Empty: real dialogs.
using TDialogResponder = std::function<int(const TDialogRequest&)>;
void SetDialogResponder(TDialogResponder Responder);
bool HasDialogResponder();
int AskDialogResponder(const TDialogRequest& Request);
// Opens a real, window-modal message box and returns at once; Done receives the answer (the
// Escape key or closing the box gives Cancel, or the only button there is). The caller runs its
// own loop until then.
void ShowMessageBoxAsync(const TDialogRequest& Request, TNativeWindow* Owner, std::function<void(int)> Done);
// Presses, from the desktop's own event loop, the button giving Answer in the newest open
// message box, as a person would; waits for a box to open for up to WithinMs. Drives real boxes
// headless.
void PressMessageBoxButton(int Answer, int WithinMs = 2000);

// ---- the desktop's language
// What the platform itself supplies (message-box buttons, the file dialogs, default captions, the
// data engine's own messages) comes in the desktop's language, as the desktop's locale names it
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): Portuguese or English, English where no translation
// exists. The program's own texts are never translated.
// The desktop's language as a locale name: "pt_PT", "en_US", "C".
String DesktopLanguage();
// Speaks another language from now on (tests; "" goes back to the desktop's): the platform's own
// texts and, once the application exists, the toolkit's dialogs follow it.
void SetDesktopLanguage(const String& Locale);
// One of the platform's own texts, given in English, in the desktop's language. A format keeps
// its %s and %d.
String DesktopText(const String& English);

// ---- the desktop
void Beep();
// Opens a document (an existing file) or a URL (with a scheme) with the desktop's opener. Only
// the named target is passed on, never through a command shell. False when nothing opened it.
bool OpenWithDesktop(const String& Target);
}  // namespace Platform
