#pragma once
// What the library's controls share about looks: the style enumeration and the style and colour
// tone interfaces, the detection of the Office and desktop colour schemes, and the process-wide
// theme notifier that watches the Office settings in the registry and tells registered windows
// when they change (message WM_OFFICETHEMECHANGE).
#include <condition_variable>
#include <mutex>
#include <vector>
#include "host/rtl/Registry.h"
#include "host/rtl/Threads.h"
#include "host/vcl/Controls.h"

enum TQarnStyle : uint8_t {
    tsOffice2003Blue, tsOffice2003Silver, tsOffice2003Olive, tsOffice2003Classic, tsOffice2007Luna,
    tsOffice2007Obsidian, tsWindowsXP, tsWhidbey, tsCustom, tsOffice2007Silver, tsWindowsVista, tsWindows7,
    tsTerminal, tsOffice2010Blue, tsOffice2010Silver, tsOffice2010Black
};

struct TColorTone {
    TColor BrushColor = clNone;
    TColor BorderColor = clNone;
    TColor TextColor = clNone;
};

struct TColorTones {
    TColorTone Background;
    TColorTone Foreground;
    TColorTone Selected;
    TColorTone Hover;
    TColorTone Disabled;
};

enum TOfficeTheme : uint8_t {
    ot2003Blue, ot2003Silver, ot2003Olive, ot2003Classic, ot2007Blue, ot2007Silver, ot2007Black, ot2010Blue,
    ot2010Silver, ot2010Black, otUnknown
};

// Given a set of colour tones by the application.
class IQarnTones {
public:
    virtual ~IQarnTones() = default;
    virtual void SetColorTones(TColorTones& ATones) = 0;
};

// Given a style by the application.
class IQarnStyle {
public:
    virtual ~IQarnStyle() = default;
    virtual void SetComponentStyle(TQarnStyle AStyle) = 0;
};

// Sent to registered windows when the Office colour scheme changed: wParam the watched root key,
// lParam the watched key path (a zero-terminated UTF-16 text, valid while the message is handled).
constexpr UINT WM_OFFICETHEMECHANGE = WM_USER + 1969;

// The registry keys the Office colour schemes are read from.
extern const char16_t* const OfficeCommonKey2010;   // Software\Microsoft\Office\14.0\Common
extern const char16_t* const OfficeCommonKey2007;   // Software\Microsoft\Office\12.0\Common

TOfficeTheme CurrentOfficeTheme();
// 2 with Office 2010 settings, 1 with Office 2007 settings, else 0.
int InstalledOfficeVersion();
// The integer "Theme" of the key (Registry already rooted); -1 when the key or value is missing.
int ReadOfficeThemeValue(TRegistry* Registry, const String& Key);
// 1 "NormalColor", 2 "HomeStead", 3 "Metallic", 0 for none or any other scheme.
int CurrentXPColorScheme();
bool UsesComCtl6();
bool IsWinXPOrLater();
bool IsWinVistaOrLater();
String DefaultUIFontName();

// A list of window handles.
class THandleList {
public:
    void Add(HWND Value) { FItems.push_back(Value); }
    void Insert(int Index, HWND Value);
    void Delete(int Index);
    void DeleteValue(HWND Value);
    bool HasValue(HWND Value) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    HWND Items(int Index) const { return FItems.at(static_cast<size_t>(Index)); }
    void SetItems(int Index, HWND Value) { FItems.at(static_cast<size_t>(Index)) = Value; }

private:
    std::vector<HWND> FItems;
};

// Watches a registry key (and its subkeys) and sends WM_OFFICETHEMECHANGE to Wnd and to every
// registered window when a value below it changes. The window list is guarded: the GUI thread
// changes it while the watcher sends, and no lock is held while a message is being sent.
class TRegMonitorThread : public TThread {
public:
    TRegMonitorThread();
    ~TRegMonitorThread() override;

    // Ends the watch: sets the terminate flag and wakes the thread.
    void Stop();

    String Key() const { return FKey; }
    void SetKey(const String& Value) { FKey = Value; }
    HKEY RootKey() const { return FRootKey; }
    void SetRootKey(HKEY Value) { FRootKey = Value; }
    bool WatchSub() const { return FWatchSub; }
    void SetWatchSub(bool Value) { FWatchSub = Value; }
    // 0 reads as 15: name, attribute, last-set and security changes.
    int Filter();
    void SetFilter(int Value) { FFilter = Value; }
    HWND Wnd() const { return FWnd; }
    void SetWnd(HWND Value) { FWnd = Value; }
    // Adds a window once, removes it; safe while the thread runs.
    void AddWindow(HWND Value);
    void RemoveWindow(HWND Value);
    bool HasWindow(HWND Value);
    int WindowCount();
    // Milliseconds between two looks at the key (the store has no change notification).
    void SetPollInterval(int Value) { FPollInterval = Value; }

protected:
    void Execute() override;

private:
    std::vector<uint8_t> Snapshot();
    void Notify();
    std::unique_ptr<TRegistry> FReg;
    std::mutex FEventLock;
    std::condition_variable FEvent;   // the change and stop event, private to this process
    String FKey;
    HKEY FRootKey = HKEY_CURRENT_USER;
    bool FWatchSub = false;
    int FFilter = 0;
    HWND FWnd = nullptr;
    std::mutex FListLock;
    THandleList FWinList;
    int FPollInterval = 200;
};

// The hidden window that turns WM_OFFICETHEMECHANGE into an event.
class TThemeNotifierWindow : public TWinControl {
public:
    explicit TThemeNotifierWindow(TComponent* AOwner);
    TNotifyEvent OnOfficeThemeChange;

protected:
    void WndProc(TMessage& Message) override;
};

class TThemeNotifier : public TComponent {
public:
    explicit TThemeNotifier(TComponent* AOwner);
    ~TThemeNotifier() override;
    // Adds a window (once) to, or removes it from, the windows told of changes; nothing when no
    // watch runs.
    void RegisterWindow(HWND Value);
    void UnRegisterWindow(HWND Value);
    // The watcher; null when none runs (design time, no Office settings).
    TRegMonitorThread* RegMonitorThread() const { return FRegMonitorThread.get(); }
    TThemeNotifierWindow* NotifierWindow() const { return FNotifier; }

    TNotifyEvent OnOfficeThemeChange;

private:
    std::unique_ptr<TRegMonitorThread> FRegMonitorThread;
    TThemeNotifierWindow* FNotifier = nullptr;
};

// The one notifier of the process, made on first use (owned by the main form when it has a
// window, else by AOwner).
TThemeNotifier* GetThemeNotifier(TComponent* AOwner);
