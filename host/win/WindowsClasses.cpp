// Window classes and the handle table of windows.
#include <algorithm>
#include <cstring>
#include <thread>
#include "host/rtl/Strings.h"
#include "host/win/WinInternal.h"

namespace WinHost {
namespace {

struct TSlot {
    std::unique_ptr<TWindow> Window;
    uint32_t Generation = 1;
};

struct TTable {
    std::vector<TSlot> Slots;
    std::vector<uint32_t> Free;
    std::vector<HWND> TopLevels;   // z-order, topmost first
};

// Lives for the whole process, as the desktop application does: windows still open when the
// program ends are not torn down after the toolkit's own state has gone.
TTable& Table() {
    static TTable& T = *new TTable;
    return T;
}

std::map<String, std::shared_ptr<TWindowClass>>& Classes() {
    static std::map<String, std::shared_ptr<TWindowClass>> C;
    return C;
}

constexpr uintptr_t IndexBits = 20;
HWND MakeHandle(uint32_t Index, uint32_t Generation) {
    return reinterpret_cast<HWND>((uintptr_t(Generation) << IndexBits) | uintptr_t(Index + 1));
}

String ClassKey(LPCWSTR Name) {
    if (!Name) return String();
    if (IS_INTRESOURCE(Name)) return u"#" + IntToStr(int64_t(reinterpret_cast<uintptr_t>(Name)));
    return UpperCase(String(Name));
}
}  // namespace

TWindow* Find(HWND Wnd) {
    const uintptr_t V = reinterpret_cast<uintptr_t>(Wnd);
    if (V == 0) return nullptr;
    const uint32_t Index = uint32_t(V & ((uintptr_t(1) << IndexBits) - 1));
    const uint32_t Generation = uint32_t(V >> IndexBits);
    TTable& T = Table();
    if (Index == 0 || Index > T.Slots.size()) return nullptr;
    TSlot& S = T.Slots[Index - 1];
    if (S.Generation != Generation || !S.Window) return nullptr;
    return S.Window.get();
}

TWindow* Require(HWND Wnd) {
    if (!IsGuiThread()) return nullptr;
    return Find(Wnd);
}

HWND AllocateWindow(std::unique_ptr<TWindow> W) {
    TTable& T = Table();
    uint32_t Index;
    if (!T.Free.empty()) {
        Index = T.Free.back();
        T.Free.pop_back();
    } else {
        Index = uint32_t(T.Slots.size());
        T.Slots.emplace_back();
    }
    TSlot& S = T.Slots[Index];
    W->Handle = MakeHandle(Index, S.Generation);
    S.Window = std::move(W);
    return S.Window->Handle;
}

void ReleaseWindow(HWND Wnd) {
    if (!Find(Wnd)) return;
    const uint32_t Index = uint32_t(reinterpret_cast<uintptr_t>(Wnd) & ((uintptr_t(1) << IndexBits) - 1)) - 1;
    TTable& T = Table();
    TSlot& S = T.Slots[Index];
    std::unique_ptr<TWindow> Dying = std::move(S.Window);
    S.Generation = (S.Generation + 1) & 0xFFFFF;
    if (S.Generation == 0) S.Generation = 1;
    T.Free.push_back(Index);
    auto& L = T.TopLevels;
    L.erase(std::remove(L.begin(), L.end(), Wnd), L.end());
}

std::vector<HWND>& TopLevelList() { return Table().TopLevels; }
std::vector<HWND> TopLevelWindows() { return Table().TopLevels; }

void ForEachWindow(const std::function<void(TWindow&)>& Fn) {
    std::vector<HWND> All;
    for (TSlot& S : Table().Slots)
        if (S.Window) All.push_back(S.Window->Handle);
    for (HWND H : All)
        if (TWindow* W = Find(H)) Fn(*W);
}

std::shared_ptr<TWindowClass> FindClass(LPCWSTR Name) {
    auto It = Classes().find(ClassKey(Name));
    return It == Classes().end() ? nullptr : It->second;
}

}  // namespace WinHost

using namespace WinHost;

ATOM RegisterClassExW(const WNDCLASSEXW* Class) {
    static ATOM NextAtom = 0xC100;
    if (!Class || !Class->lpszClassName || !Class->lpfnWndProc) return 0;
    const String Key = ClassKey(Class->lpszClassName);
    if (Classes().count(Key)) return 0;   // already registered: the first registration stays
    auto C = std::make_shared<TWindowClass>();
    C->Name = IS_INTRESOURCE(Class->lpszClassName) ? Key : String(Class->lpszClassName);
    C->Info = *Class;
    C->Info.lpszClassName = nullptr;   // the name lives in C->Name
    C->Info.lpszMenuName = nullptr;
    C->Extra.assign(size_t(std::max(0, Class->cbClsExtra)), 0);
    Classes()[Key] = C;
    return NextAtom++;
}

BOOL UnregisterClassW(LPCWSTR ClassName, HINSTANCE) {
    return Classes().erase(ClassKey(ClassName)) ? TRUE : FALSE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR ClassName, WNDCLASSEXW* Out) {
    auto C = FindClass(ClassName);
    if (!C || !Out) return FALSE;
    *Out = C->Info;
    Out->lpszClassName = ClassName;
    return TRUE;
}

int GetClassNameW(HWND Wnd, LPWSTR Buffer, int MaxCount) {
    TWindow* W = Find(Wnd);
    if (!W || !Buffer || MaxCount <= 0) return 0;
    const String& N = W->Class->Name;
    const int N2 = std::min<int>(int(N.size()), MaxCount - 1);
    std::copy(N.begin(), N.begin() + N2, Buffer);
    Buffer[N2] = 0;
    return N2;
}

ULONG_PTR GetClassLongPtrW(HWND Wnd, int Index) {
    TWindow* W = Find(Wnd);
    if (!W) return 0;
    const WNDCLASSEXW& I = W->Class->Info;
    switch (Index) {
        case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(I.hCursor);
        case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(I.hbrBackground);
        case GCL_STYLE: return I.style;
        case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(I.lpfnWndProc);
        default: break;
    }
    if (Index >= 0 && size_t(Index) + sizeof(LONG_PTR) <= W->Class->Extra.size()) {
        LONG_PTR V;
        std::memcpy(&V, W->Class->Extra.data() + Index, sizeof V);
        return ULONG_PTR(V);
    }
    return 0;
}

ULONG_PTR SetClassLongPtrW(HWND Wnd, int Index, LONG_PTR Value) {
    TWindow* W = Find(Wnd);
    if (!W) return 0;
    const ULONG_PTR Old = GetClassLongPtrW(Wnd, Index);
    WNDCLASSEXW& I = W->Class->Info;
    switch (Index) {
        case GCLP_HCURSOR: I.hCursor = reinterpret_cast<HCURSOR>(Value); return Old;
        case GCLP_HBRBACKGROUND: I.hbrBackground = reinterpret_cast<HBRUSH>(Value); return Old;
        case GCL_STYLE: I.style = UINT(Value); return Old;
        case GCLP_WNDPROC: I.lpfnWndProc = reinterpret_cast<WNDPROC>(Value); return Old;
        default: break;
    }
    if (Index >= 0 && size_t(Index) + sizeof(LONG_PTR) <= W->Class->Extra.size())
        std::memcpy(W->Class->Extra.data() + Index, &Value, sizeof Value);
    return Old;
}

HINSTANCE GetModuleHandleW(LPCWSTR) {
    // One module: the program. A fixed non-null value, as resource lookups need an instance.
    return reinterpret_cast<HINSTANCE>(uintptr_t(0x400000));
}
