// The visual-styles service: whether themes are on, the open theme data of each window, and the
// service's settings.
#include "host/win/UxTheme.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include "host/win/UxThemeInternal.h"
#include "host/win/WinUser.h"

namespace UxTheme {
namespace {

struct TState {
    std::mutex Lock;
    std::map<uintptr_t, TThemeData> Open;
    uintptr_t NextHandle = 0x7E000;
    std::map<HWND, HTHEME> WindowThemes;
    std::set<HWND> Unthemed;          // SetWindowTheme(w, L"", L"")
    std::set<HWND> DialogTexture;
    bool Enabled = true;
    DWORD AppProperties = STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT;
};

TState& State() {
    static TState S;
    return S;
}

// HOST_VISUAL_STYLES=0 (or off, no, false, classic) asks for the classic look.
bool EnvironmentAllowsThemes() {
    const char* V = std::getenv("HOST_VISUAL_STYLES");
    if (!V) return true;
    std::string S(V);
    std::transform(S.begin(), S.end(), S.begin(), [](unsigned char C) { return char(std::tolower(C)); });
    return !(S == "0" || S == "off" || S == "no" || S == "false" || S == "classic");
}

String Upper(String S) {
    for (char16_t& C : S)
        if (C >= u'a' && C <= u'z') C = char16_t(C - 32);
    return S;
}

HRESULT CopyOut(const String& Text, LPWSTR Buffer, int MaxChars) {
    if (!Buffer || MaxChars <= 0) return E_INVALIDARG;
    const size_t N = std::min(Text.size(), static_cast<size_t>(MaxChars - 1));
    std::copy_n(Text.data(), N, Buffer);
    Buffer[N] = 0;
    return N == Text.size() ? S_OK : E_INVALIDARG;   // a short buffer gets the truncated text
}

}  // namespace

const TThemeData* Find(HTHEME Theme) {
    TState& S = State();
    std::lock_guard<std::mutex> G(S.Lock);
    auto It = S.Open.find(reinterpret_cast<uintptr_t>(Theme));
    return It == S.Open.end() ? nullptr : &It->second;
}

bool ClassFromName(const String& Name, TClass& Class) {
    String N = Upper(Name);
    const size_t Scope = N.rfind(u"::");   // "Explorer::TreeView": a sub-application's class
    if (Scope != String::npos) N = N.substr(Scope + 2);
    static const std::pair<const char16_t*, TClass> Names[] = {
        {u"BUTTON", TClass::Button},       {u"EDIT", TClass::Edit},         {u"COMBOBOX", TClass::ComboBox},
        {u"SCROLLBAR", TClass::ScrollBar}, {u"SPIN", TClass::Spin},         {u"HEADER", TClass::Header},
        {u"TAB", TClass::Tab},             {u"PROGRESS", TClass::Progress}, {u"TOOLTIP", TClass::ToolTip},
        {u"TREEVIEW", TClass::TreeView},   {u"WINDOW", TClass::Window},     {u"TRACKBAR", TClass::TrackBar},
        {u"DATEPICKER", TClass::DatePicker}, {u"TOOLBAR", TClass::ToolBar}, {u"STATUS", TClass::Status},
        {u"LISTVIEW", TClass::ListView}};
    for (const auto& [Text, C] : Names)
        if (N == Text) {
            Class = C;
            return true;
        }
    return false;
}

}  // namespace UxTheme

using namespace UxTheme;

BOOL IsThemeActive() {
    TState& S = State();
    std::lock_guard<std::mutex> G(S.Lock);
    return S.Enabled && EnvironmentAllowsThemes();
}

BOOL IsAppThemed() {
    if (!IsThemeActive()) return FALSE;
    TState& S = State();
    std::lock_guard<std::mutex> G(S.Lock);
    return (S.AppProperties & STAP_ALLOW_CONTROLS) != 0;
}

HRESULT EnableTheming(BOOL Enable) {
    TState& S = State();
    {
        std::lock_guard<std::mutex> G(S.Lock);
        S.Enabled = Enable != FALSE;
    }
    return S_OK;
}

DWORD GetThemeAppProperties() {
    TState& S = State();
    std::lock_guard<std::mutex> G(S.Lock);
    return S.AppProperties;
}

void SetThemeAppProperties(DWORD Flags) {
    TState& S = State();
    std::lock_guard<std::mutex> G(S.Lock);
    S.AppProperties = Flags & (STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT);
}

HTHEME OpenThemeData(HWND Window, LPCWSTR ClassList) {
    if (!ClassList || !IsAppThemed()) return nullptr;
    TState& S = State();
    {
        std::lock_guard<std::mutex> G(S.Lock);
        if (Window && S.Unthemed.count(Window)) return nullptr;
    }
    const String List(ClassList);
    size_t Start = 0;
    while (Start <= List.size()) {
        size_t End = List.find(u';', Start);
        if (End == String::npos) End = List.size();
        String Name = List.substr(Start, End - Start);
        while (!Name.empty() && Name.front() == u' ') Name.erase(Name.begin());
        while (!Name.empty() && Name.back() == u' ') Name.pop_back();
        TClass Class;
        if (ClassFromName(Name, Class)) {
            std::lock_guard<std::mutex> G(S.Lock);
            const uintptr_t Id = ++S.NextHandle;
            S.Open[Id] = TThemeData{Class, Window};
            HTHEME Handle = reinterpret_cast<HTHEME>(Id);
            if (Window) S.WindowThemes[Window] = Handle;
            return Handle;
        }
        Start = End + 1;
    }
    return nullptr;
}

HRESULT CloseThemeData(HTHEME Theme) {
    TState& S = State();
    std::lock_guard<std::mutex> G(S.Lock);
    auto It = S.Open.find(reinterpret_cast<uintptr_t>(Theme));
    if (It == S.Open.end()) return E_INVALIDARG;
    for (auto W = S.WindowThemes.begin(); W != S.WindowThemes.end();) {
        if (W->second == Theme) W = S.WindowThemes.erase(W);
        else ++W;
    }
    S.Open.erase(It);
    return S_OK;
}

HTHEME GetWindowTheme(HWND Window) {
    TState& S = State();
    std::lock_guard<std::mutex> G(S.Lock);
    auto It = S.WindowThemes.find(Window);
    return It == S.WindowThemes.end() ? nullptr : It->second;
}

HRESULT SetWindowTheme(HWND Window, LPCWSTR SubAppName, LPCWSTR SubIdList) {
    if (!Window || !IsWindow(Window)) return E_INVALIDARG;
    TState& S = State();
    const bool Off = SubAppName && SubIdList && !*SubAppName && !*SubIdList;
    {
        std::lock_guard<std::mutex> G(S.Lock);
        if (Off) S.Unthemed.insert(Window);
        else S.Unthemed.erase(Window);
    }
    SendMessage(Window, WM_THEMECHANGED, 0, 0);
    return S_OK;
}

HRESULT EnableThemeDialogTexture(HWND Window, DWORD Flags) {
    if (!Window || !IsWindow(Window)) return E_INVALIDARG;
    TState& S = State();
    std::lock_guard<std::mutex> G(S.Lock);
    if (Flags & ETDT_DISABLE) S.DialogTexture.erase(Window);
    else if (Flags & ETDT_ENABLE) S.DialogTexture.insert(Window);
    return S_OK;
}

BOOL IsThemeDialogTextureEnabled(HWND Window) {
    TState& S = State();
    std::lock_guard<std::mutex> G(S.Lock);
    return S.DialogTexture.count(Window) ? TRUE : FALSE;
}

HRESULT GetCurrentThemeName(LPWSTR ThemeFileName, int MaxNameChars, LPWSTR ColorBuff, int MaxColorChars,
                            LPWSTR SizeBuff, int MaxSizeChars) {
    if (!IsThemeActive()) return E_FAIL;
    if (ThemeFileName) CopyOut(Platform::StyleName() + u".msstyles", ThemeFileName, MaxNameChars);
    if (ColorBuff) CopyOut(u"NormalColor", ColorBuff, MaxColorChars);
    if (SizeBuff) CopyOut(u"NormalSize", SizeBuff, MaxSizeChars);
    return S_OK;
}

HRESULT GetThemeDocumentationProperty(LPCWSTR ThemeName, LPCWSTR PropertyName, LPWSTR ValueBuff, int MaxValChars) {
    if (!ThemeName || !PropertyName) return E_INVALIDARG;
    const String Property = Upper(PropertyName);
    const String Style = Platform::StyleName();
    if (Property == u"DISPLAYNAME") return CopyOut(Style, ValueBuff, MaxValChars);
    if (Property == u"TOOLTIP") return CopyOut(u"The desktop's " + Style + u" style", ValueBuff, MaxValChars);
    if (Property == u"VERSION") return CopyOut(u"1.0", ValueBuff, MaxValChars);
    return E_PROP_ID_UNSUPPORTED;
}
