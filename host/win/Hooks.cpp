// Thread hooks: chains of procedures called for messages, newest first.
#include <algorithm>
#include "host/win/WinInternal.h"

namespace WinHost {
namespace {
struct THook {
    HHOOK Handle = nullptr;
    int Id = 0;
    HOOKPROC Proc = nullptr;
};

std::vector<THook>& Hooks() {
    static std::vector<THook> H;   // newest first
    return H;
}

// The first hook of kind Id after position Start.
const THook* NextOf(int Id, size_t Start) {
    auto& H = Hooks();
    for (size_t I = Start; I < H.size(); ++I)
        if (H[I].Id == Id) return &H[I];
    return nullptr;
}
}  // namespace

bool HasHooks(int IdHook) { return NextOf(IdHook, 0) != nullptr; }

LRESULT CallHooks(int IdHook, int Code, WPARAM W, LPARAM L) {
    const THook* First = NextOf(IdHook, 0);
    if (!First) return 0;
    HOOKPROC Proc = First->Proc;
    return Proc(Code, W, L);
}

}  // namespace WinHost

using namespace WinHost;

HHOOK SetWindowsHookExW(int IdHook, HOOKPROC Proc, HINSTANCE, DWORD) {
    if (!Proc) return nullptr;
    switch (IdHook) {
        case WH_CALLWNDPROC: case WH_CALLWNDPROCRET: case WH_GETMESSAGE: case WH_MOUSE: case WH_KEYBOARD: break;
        default: return nullptr;
    }
    static uintptr_t Next = 0x1000;
    THook H;
    H.Handle = reinterpret_cast<HHOOK>(Next++);
    H.Id = IdHook;
    H.Proc = Proc;
    Hooks().insert(Hooks().begin(), H);
    return H.Handle;
}

BOOL UnhookWindowsHookEx(HHOOK Hook) {
    auto& H = Hooks();
    auto It = std::find_if(H.begin(), H.end(), [Hook](const THook& X) { return X.Handle == Hook; });
    if (It == H.end()) return FALSE;
    H.erase(It);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK Hook, int Code, WPARAM W, LPARAM L) {
    auto& H = Hooks();
    auto It = std::find_if(H.begin(), H.end(), [Hook](const THook& X) { return X.Handle == Hook; });
    if (It == H.end()) return 0;
    const THook* Next = NextOf(It->Id, size_t(It - H.begin()) + 1);
    if (!Next) return 0;
    HOOKPROC Proc = Next->Proc;
    return Proc(Code, W, L);
}
