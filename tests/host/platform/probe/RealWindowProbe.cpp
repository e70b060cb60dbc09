// A window with one control on a real X server. It reports what reaches the control, one line
// each, to the file named by its first argument:
//   ready <x> <y>       the control's centre on the screen, once it is painted and shown
//   click <x> <y>       WM_LBUTTONDOWN with client coordinates
//   char <hex>          WM_CHAR with the UTF-16 unit
// The control is filled with pure red; the program ends on WM_CHAR '!' (or after
// ProbeLifetimeMs).
#include <cstdio>
#include <string>
#include "host/win/Windows.h"
#include "tests/support/XSession.h"

namespace {
FILE* Out = nullptr;

void Report(const std::string& Line) {
    std::fputs((Line + "\n").c_str(), Out);
    std::fflush(Out);
}

LRESULT ControlProc(HWND W, UINT M, WPARAM Wp, LPARAM Lp) {
    switch (M) {
        case WM_LBUTTONDOWN:
            SetFocus(W);
            Report("click " + std::to_string(GET_X_LPARAM(Lp)) + " " + std::to_string(GET_Y_LPARAM(Lp)));
            return 0;
        case WM_CHAR: {
            char Hex[16];
            std::snprintf(Hex, sizeof Hex, "%04X", unsigned(Wp));
            Report(std::string("char ") + Hex);
            if (Wp == '!') PostQuitMessage(0);
            return 0;
        }
        default: return DefWindowProcW(W, M, Wp, Lp);
    }
}

void Register(LPCWSTR Name, WNDPROC Proc, HBRUSH Brush) {
    WNDCLASSEXW C;
    C.style = CS_DBLCLKS;
    C.lpfnWndProc = Proc;
    C.hbrBackground = Brush;
    C.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    C.lpszClassName = Name;
    RegisterClassExW(&C);
}
}  // namespace

int main(int Argc, char** Argv) {
    if (Argc < 2 || !(Out = std::fopen(Argv[1], "w"))) return 2;
    Register(u"ProbeForm", &DefWindowProcW, reinterpret_cast<HBRUSH>(intptr_t(COLOR_BTNFACE + 1)));
    Register(u"ProbeControl", &ControlProc, CreateSolidBrush(RGB(255, 0, 0)));
    HWND Form = CreateWindowExW(0, u"ProbeForm", u"Probe", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 100, 100, 300, 200,
                                nullptr, nullptr, nullptr, nullptr);
    HWND Control = CreateWindowExW(0, u"ProbeControl", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 20, 20, 120, 80, Form,
                                   nullptr, nullptr, nullptr);
    ShowWindow(Form, SW_SHOW);
    UpdateWindow(Form);
    SetFocus(Control);
    const UINT_PTR Ready = SetTimer(nullptr, 0, 500, nullptr);   // give the server time to map the window
    const UINT_PTR Limit = SetTimer(nullptr, 0, TestSupport::ProbeLifetimeMs, nullptr);
    MSG M;
    while (GetMessageW(&M, nullptr, 0, 0)) {
        if (M.message == WM_TIMER && !M.hwnd && M.wParam == Ready) {
            KillTimer(nullptr, Ready);
            POINT C{60, 40};
            ClientToScreen(Control, &C);
            Report("ready " + std::to_string(C.X) + " " + std::to_string(C.Y));
            continue;
        }
        if (M.message == WM_TIMER && !M.hwnd && M.wParam == Limit) break;
        TranslateMessage(&M);
        DispatchMessageW(&M);
    }
    std::fclose(Out);
    return 0;
}
