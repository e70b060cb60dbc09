#pragma once
// Windows that record the messages they get, for the windowing tests.
#include <string>
#include <vector>
#include "tests/support/HostTest.h"

namespace WinTests {

struct TRecorded {
    HWND Wnd;
    UINT Msg;
    WPARAM W;
    LPARAM L;
};

// Every message of the recording classes lands here, in order.
std::vector<TRecorded>& Log();
// The messages Wnd got (optionally only those in Filter), in order.
std::vector<UINT> MessagesOf(HWND Wnd, const std::vector<UINT>& Filter = {});
std::vector<TRecorded> RecordsOf(HWND Wnd, UINT Msg);

// Registers "Recorder" (CS_DBLCLKS, white background): records, then DefWindowProc.
void RegisterRecorder();
HWND MakeTopLevel(int X, int Y, int W, int H, DWORD Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, DWORD ExStyle = 0);
HWND MakeChild(HWND Parent, int X, int Y, int W, int H, int Id = 0, DWORD Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, DWORD ExStyle = 0);

}  // namespace WinTests
