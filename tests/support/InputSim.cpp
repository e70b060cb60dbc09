#include "tests/support/InputSim.h"
#include "host/win/HostWindows.h"
#include "tests/support/HostTest.h"

namespace TestSupport {
namespace {

HWND TopOf(HWND Wnd) { return GetAncestor(Wnd, GA_ROOT); }

Platform::TEvent MouseEvent(Platform::TEventKind Kind, HWND Wnd, POINT Point, unsigned Modifiers) {
    POINT S = Point;
    ClientToScreen(Wnd, &S);
    RECT Top;
    GetWindowRect(TopOf(Wnd), &Top);
    Platform::TEvent E;
    E.Kind = Kind;
    E.Window = reinterpret_cast<uintptr_t>(TopOf(Wnd));
    E.X = S.X - Top.Left;
    E.Y = S.Y - Top.Top;
    E.Modifiers = Modifiers;
    return E;
}

Platform::TButton ButtonOf(TMouseButtonKind B) {
    switch (B) {
        case TMouseButtonKind::Right: return Platform::TButton::Right;
        case TMouseButtonKind::Middle: return Platform::TButton::Middle;
        default: return Platform::TButton::Left;
    }
}

void Deliver(const Platform::TEvent& E, bool Pump) {
    WinHost::DeliverDesktopEvent(E);
    if (Pump) PumpUntilIdle();
}

void KeyEvent(bool Down, WORD Vk, unsigned Modifiers, const String& Text, bool Pump) {
    Platform::TEvent E;
    E.Kind = Down ? Platform::TEventKind::KeyDown : Platform::TEventKind::KeyUp;
    HWND Target = GetFocus() ? GetFocus() : GetActiveWindow();
    E.Window = reinterpret_cast<uintptr_t>(Target ? TopOf(Target) : nullptr);
    E.VirtualKey = Vk;
    E.Text = Text;
    E.Modifiers = Modifiers;
    E.Extended = (Vk >= VK_PRIOR && Vk <= VK_DOWN) || Vk == VK_INSERT || Vk == VK_DELETE;
    Deliver(E, Pump);
}

struct TModifierKey {
    unsigned Bit;
    WORD Vk;
};
constexpr TModifierKey ModifierKeys[] = {{Ctrl, VK_CONTROL}, {Alt, VK_MENU}, {Shift, VK_SHIFT}};
}  // namespace

void MouseMove(HWND Wnd, POINT Point, unsigned Modifiers, bool Pump) {
    Deliver(MouseEvent(Platform::TEventKind::MouseMove, Wnd, Point, Modifiers), Pump);
}

void MouseDown(HWND Wnd, POINT Point, TMouseButtonKind Button, unsigned Modifiers, bool Pump) {
    auto E = MouseEvent(Platform::TEventKind::MouseDown, Wnd, Point, Modifiers);
    E.Button = ButtonOf(Button);
    Deliver(E, Pump);
}

void MouseUp(HWND Wnd, POINT Point, TMouseButtonKind Button, unsigned Modifiers, bool Pump) {
    auto E = MouseEvent(Platform::TEventKind::MouseUp, Wnd, Point, Modifiers);
    E.Button = ButtonOf(Button);
    Deliver(E, Pump);
}

void Click(HWND Wnd, POINT Point, TMouseButtonKind Button, unsigned Modifiers, bool Pump) {
    MouseMove(Wnd, Point, Modifiers, false);
    MouseDown(Wnd, Point, Button, Modifiers, false);
    MouseUp(Wnd, Point, Button, Modifiers, Pump);
}

void DoubleClick(HWND Wnd, POINT Point, unsigned Modifiers, bool Pump) {
    Click(Wnd, Point, TMouseButtonKind::Left, Modifiers, false);
    MouseDown(Wnd, Point, TMouseButtonKind::Left, Modifiers, false);
    MouseUp(Wnd, Point, TMouseButtonKind::Left, Modifiers, Pump);
}

void Wheel(HWND Wnd, POINT Point, int Notches, unsigned Modifiers, bool Pump) {
    auto E = MouseEvent(Platform::TEventKind::Wheel, Wnd, Point, Modifiers);
    E.WheelDelta = Notches * WHEEL_DELTA;
    Deliver(E, Pump);
}

void MouseLeaveWindow(HWND Wnd, bool Pump) {
    Platform::TEvent E;
    E.Kind = Platform::TEventKind::MouseLeave;
    E.Window = reinterpret_cast<uintptr_t>(TopOf(Wnd));
    Deliver(E, Pump);
}

void KeyDown(WORD VirtualKey, unsigned Modifiers, const String& Text, bool Pump) {
    KeyEvent(true, VirtualKey, Modifiers, Text, Pump);
}

void KeyUp(WORD VirtualKey, unsigned Modifiers, bool Pump) { KeyEvent(false, VirtualKey, Modifiers, String(), Pump); }

void PressKey(WORD VirtualKey, unsigned Modifiers, bool Pump) {
    unsigned Held = 0;
    for (const TModifierKey& M : ModifierKeys)
        if (Modifiers & M.Bit) {
            Held |= M.Bit;
            KeyEvent(true, M.Vk, Held, String(), false);
        }
    KeyEvent(true, VirtualKey, Held, String(), false);
    KeyEvent(false, VirtualKey, Held, String(), false);
    for (auto It = std::rbegin(ModifierKeys); It != std::rend(ModifierKeys); ++It)
        if (Modifiers & It->Bit) {
            Held &= ~It->Bit;
            KeyEvent(false, It->Vk, Held, String(), false);
        }
    if (Pump) PumpUntilIdle();
}

void TypeText(const String& Text, bool Pump) {
    for (size_t I = 0; I < Text.size(); ++I) {
        String Unit(1, Text[I]);
        // A surrogate pair is one keystroke typing two units.
        if (Text[I] >= 0xD800 && Text[I] < 0xDC00 && I + 1 < Text.size()) Unit += Text[++I];
        const SHORT Scan = Unit.size() == 1 ? VkKeyScanW(Unit[0]) : SHORT(-1);
        const WORD Vk = Scan == -1 ? VK_PACKET : WORD(Scan & 0xFF);
        const bool NeedsShift = Scan != -1 && (Scan & 0x100);
        if (NeedsShift) KeyEvent(true, VK_SHIFT, Shift, String(), false);
        KeyEvent(true, Vk, NeedsShift ? Shift : 0, Unit, false);
        KeyEvent(false, Vk, NeedsShift ? Shift : 0, String(), false);
        if (NeedsShift) KeyEvent(false, VK_SHIFT, 0, String(), false);
    }
    if (Pump) PumpUntilIdle();
}

void RequestClose(HWND TopLevel, bool Pump) {
    Platform::TEvent E;
    E.Kind = Platform::TEventKind::CloseRequested;
    E.Window = reinterpret_cast<uintptr_t>(TopLevel);
    Deliver(E, Pump);
}

}  // namespace TestSupport
