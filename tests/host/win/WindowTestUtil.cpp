#include "tests/host/win/WindowTestUtil.h"
#include <algorithm>

namespace WinTests {

std::vector<TRecorded>& Log() {
    static std::vector<TRecorded> L;
    return L;
}

std::vector<UINT> MessagesOf(HWND Wnd, const std::vector<UINT>& Filter) {
    std::vector<UINT> R;
    for (const TRecorded& X : Log())
        if (X.Wnd == Wnd && (Filter.empty() || std::find(Filter.begin(), Filter.end(), X.Msg) != Filter.end()))
            R.push_back(X.Msg);
    return R;
}

std::vector<TRecorded> RecordsOf(HWND Wnd, UINT Msg) {
    std::vector<TRecorded> R;
    for (const TRecorded& X : Log())
        if (X.Wnd == Wnd && X.Msg == Msg) R.push_back(X);
    return R;
}

void RegisterRecorder() {
    TestSupport::RegisterTestClass(u"Recorder", [](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
        Log().push_back({Wnd, Msg, W, L});
        return DefWindowProcW(Wnd, Msg, W, L);
    }, CS_DBLCLKS, GetSysColorBrush(COLOR_WINDOW));
}

HWND MakeTopLevel(int X, int Y, int W, int H, DWORD Style, DWORD ExStyle) {
    RegisterRecorder();
    return CreateWindowExW(ExStyle, u"Recorder", u"Top", Style, X, Y, W, H, nullptr, nullptr, nullptr, nullptr);
}

HWND MakeChild(HWND Parent, int X, int Y, int W, int H, int Id, DWORD Style, DWORD ExStyle) {
    RegisterRecorder();
    return CreateWindowExW(ExStyle, u"Recorder", u"", Style, X, Y, W, H, Parent,
                           reinterpret_cast<HMENU>(intptr_t(Id)), nullptr, nullptr);
}

}  // namespace WinTests
