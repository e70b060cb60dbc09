#pragma once
// Input as the desktop would deliver it: the events go through the windowing layer's input
// translation (hit-testing, capture, activation, double-clicks, key state), then the queue.
// Each helper pumps the queue afterwards unless told not to.
#include "host/win/Windows.h"

namespace TestSupport {

enum class TMouseButtonKind : uint8_t { Left, Right, Middle };
// Modifier keys held around a key or click: bits of these values.
constexpr unsigned Shift = 1, Ctrl = 2, Alt = 4;

// The pointer moves to Point (client coordinates of Wnd).
void MouseMove(HWND Wnd, POINT Point, unsigned Modifiers = 0, bool Pump = true);
void MouseDown(HWND Wnd, POINT Point, TMouseButtonKind Button = TMouseButtonKind::Left, unsigned Modifiers = 0, bool Pump = true);
void MouseUp(HWND Wnd, POINT Point, TMouseButtonKind Button = TMouseButtonKind::Left, unsigned Modifiers = 0, bool Pump = true);
// Move, press and release at Point.
void Click(HWND Wnd, POINT Point, TMouseButtonKind Button = TMouseButtonKind::Left, unsigned Modifiers = 0, bool Pump = true);
void DoubleClick(HWND Wnd, POINT Point, unsigned Modifiers = 0, bool Pump = true);
// A wheel turn of Notches (positive: away from the user) with the pointer at Point.
void Wheel(HWND Wnd, POINT Point, int Notches, unsigned Modifiers = 0, bool Pump = true);
// The pointer leaves the top-level window Wnd belongs to.
void MouseLeaveWindow(HWND Wnd, bool Pump = true);

// Presses and releases a key with modifiers (their keys go down first and up last).
void PressKey(WORD VirtualKey, unsigned Modifiers = 0, bool Pump = true);
void KeyDown(WORD VirtualKey, unsigned Modifiers = 0, const String& Text = String(), bool Pump = true);
void KeyUp(WORD VirtualKey, unsigned Modifiers = 0, bool Pump = true);
// Types Text to the focus window: each character as the keyboard would produce it (Shift for
// capitals and symbols; characters without a key of their own as typed text).
void TypeText(const String& Text, bool Pump = true);

// The desktop asks the top-level window to close (its close button).
void RequestClose(HWND TopLevel, bool Pump = true);

}  // namespace TestSupport
