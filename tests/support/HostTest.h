#pragma once
// The offscreen desktop for tests of windows: the application object, a clean slate after each
// test, and pumping the message queue.
#include <gtest/gtest.h>
#include "host/win/Windows.h"

namespace TestSupport {

// Creates the desktop application (Qt's offscreen platform under CTest) and the windowing layer.
void EnsureHostApplication();

// Handles queued messages (with TranslateMessage and DispatchMessage) until none is waiting,
// painting included; returns how many were handled. Stops after MaxMessages.
int PumpUntilIdle(int MaxMessages = 100000);
// Replaces how one message is taken and handled (the class library's tests hand it to their
// application object, which preprocesses keys); the function returns false when none waited.
// An empty function restores the plain loop.
void SetMessageHandler(std::function<bool()> HandleOne);
// Keeps pumping for the given time (timers fire meanwhile).
void PumpFor(int Milliseconds);
// Pumps until Done() holds or the time runs out; returns Done().
bool PumpUntil(const std::function<bool()>& Done, int TimeoutMs = 2000);

// Destroys every top-level window and releases capture: the state a test starts from.
void DestroyAllWindows();

// A window class with a procedure given as a function, registered once per name.
using TWindowFunction = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
// Registers (or re-points) class Name so that its windows call Fn; Style are class styles.
void RegisterTestClass(const String& Name, TWindowFunction Fn, UINT Style = CS_DBLCLKS, HBRUSH Background = nullptr);

// Base fixture: offscreen application before, no windows left after.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace TestSupport
