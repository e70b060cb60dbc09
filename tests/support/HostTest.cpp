#include "tests/support/HostTest.h"
#include <chrono>
#include <map>
#include "host/platform/Platform.h"

namespace TestSupport {

void EnsureHostApplication() {
    Platform::EnsureApplication();
    MSG M;
    PeekMessageW(&M, nullptr, 0, 0, PM_NOREMOVE);   // makes this the GUI thread
}

namespace {
std::function<bool()>& Handler() {
    static std::function<bool()> H;
    return H;
}
}  // namespace

void SetMessageHandler(std::function<bool()> HandleOne) { Handler() = std::move(HandleOne); }

int PumpUntilIdle(int MaxMessages) {
    int Count = 0;
    if (Handler()) {
        while (Count < MaxMessages && Handler()()) ++Count;
        return Count;
    }
    MSG M;
    while (Count < MaxMessages && PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
        if (M.message == WM_QUIT) {
            PostQuitMessage(int(M.wParam));   // left for the loop that owns it
            break;
        }
        TranslateMessage(&M);
        DispatchMessageW(&M);
        ++Count;
    }
    return Count;
}

void PumpFor(int Milliseconds) {
    const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(Milliseconds);
    while (std::chrono::steady_clock::now() < End) {
        PumpUntilIdle();
        const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(End - std::chrono::steady_clock::now()).count();
        if (Left > 0) MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(Left), QS_ALLINPUT);
    }
    PumpUntilIdle();
}

bool PumpUntil(const std::function<bool()>& Done, int TimeoutMs) {
    const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    while (!Done()) {
        if (std::chrono::steady_clock::now() >= End) return Done();
        PumpUntilIdle();
        if (Done()) return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

void DestroyAllWindows() {
    ReleaseCapture();
    std::vector<HWND> All;
    EnumWindows([](HWND W, LPARAM P) { reinterpret_cast<std::vector<HWND>*>(P)->push_back(W); return TRUE; },
                reinterpret_cast<LPARAM>(&All));
    for (HWND W : All)
        if (IsWindow(W)) DestroyWindow(W);
    PumpUntilIdle();
}

namespace {
std::map<String, TWindowFunction>& Functions() {
    static std::map<String, TWindowFunction> F;
    return F;
}

LRESULT CALLBACK_Dispatch(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
    char16_t Name[128];
    GetClassNameW(Wnd, Name, 128);
    auto It = Functions().find(Name);
    if (It == Functions().end() || !It->second) return DefWindowProcW(Wnd, Msg, W, L);
    return It->second(Wnd, Msg, W, L);
}
}  // namespace

void RegisterTestClass(const String& Name, TWindowFunction Fn, UINT Style, HBRUSH Background) {
    Functions()[Name] = std::move(Fn);
    UnregisterClassW(Name.c_str(), nullptr);
    WNDCLASSEXW C;
    C.style = Style;
    C.lpfnWndProc = &CALLBACK_Dispatch;
    C.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    C.hbrBackground = Background;
    C.lpszClassName = Name.c_str();
    RegisterClassExW(&C);
}

void HostTest::SetUp() {
    EnsureHostApplication();
    DestroyAllWindows();
}

void HostTest::TearDown() {
    DestroyAllWindows();
    Platform::SetDialogResponder(nullptr);
}

}  // namespace TestSupport
