#pragma once
// The library's process-wide companion of the host application: theme switches, the
// previous-instance check, the timer pool the library's timers share, a settings store, the
// application log, a stopwatch and a cached dither pattern.
#include <cstdint>
#include <memory>
#include "host/vcl/Graphics.h"
#include "panels/WendoClasses.h"
#include "panels/WendoFileUtils.h"
#include "panels/WendoIniCtrl.h"
#include "panels/WendoTimers.h"

enum TWendoApplicationOption : uint8_t {
    aoAutoRealizePalette, aoMouseCtrlActive, aoLogAlwaysClear, aoLogException, aoLogHeader, aoLogNr, aoLogTime, aoLogDate
};
using TWendoApplicationOptions = Set<TWendoApplicationOption>;
enum TWendoEditMode : uint8_t { emInsert, emShift, emCtrl, emAlt, emCaps, emNum, emScroll };
using TWendoEditModes = Set<TWendoEditMode>;
enum TWendoLogAction : uint8_t { laNone, laClearLog, laBackupLog };
enum TWendoExitCode : uint8_t { ecQuit, ecReboot, ecRestart };
enum TWendoThemeMode : uint8_t { ttmNone, ttmPlatform, ttmNative };

using TWendoMaxLogSizeEvent = std::function<void(TObject* Sender, const String& LogName, bool& Cancel)>;
using TWendoOnHeaderWrite = std::function<void(TObject* Sender, TStringList* Target)>;
using TWendoExceptionEvent = std::function<void(TObject* Sender, const Exception& E, bool& Cancel)>;

class TWendoApplication : public TComponent {
public:
    explicit TWendoApplication(TComponent* aOwner);
    ~TWendoApplication() override;

    bool ForceANSI = false;
    String LogMask = u"#tdl";
    String Company;
    String Version;
    TWendoApplicationOptions Options{aoMouseCtrlActive, aoLogAlwaysClear, aoLogHeader, aoLogNr};
    Byte DlgEffectDelay = 3;
    int LogMaxsize = -1;
    TWendoLogAction LogMaxAction = laNone;
    TObject* MsgBox = nullptr;
    bool XPManifestAvailable = false;
    bool ThemeUseColorProperty = true;
    TNotifyEvent OnEditModeChange;
    TWendoMaxLogSizeEvent OnMaxLogSize;
    TWendoOnHeaderWrite OnHeaderWrite;
    TWendoExceptionEvent OnException;

    TWendoIniCtrl* Ini() const { return FIni.get(); }
    TWendoTimerPool* Timers() const { return FTimers.get(); }
    TWendoEditModes EditMode() const { return FEditMode; }
    void SetEditMode(TWendoEditModes Value);
    TBitmap* PatternBitmap();
    TWendoPathPrefix LogPrefix() const { return FLogPrefix; }
    void SetLogPrefix(TWendoPathPrefix Value);
    const String& LogName() const { return FLogName; }
    void SetLogName(const String& Value);
    Extended TimerFrequency() const { return FTimerFrequency; }
    TBitmap* CheckBitmap() const { return FCheckBitmap.get(); }
    void SetCheckBitmap(TBitmap* Value);
    int CheckCustomWidth() const;
    int CheckCustomHeight() const;
    int CheckDefWidth() const { return FCheckDefWidth; }
    int CheckDefHeight() const { return FCheckDefHeight; }
    bool IsPrevRunning() const { return FIsPrevRunning; }
    HWND PreviouseAppWin() const { return FPreviousAppWin; }

    bool XPThemesSupported() const;
    bool UseXPThemes() const;
    void SetUseXPThemes(bool Value);
    bool UseXPThemesWendoOnly() const { return FUseXPThemesWendoOnly; }
    void SetUseXPThemesWendoOnly(bool Value);
    TWendoThemeMode ThemeGlobalMode() const { return FThemeGlobalMode; }
    void SetThemeGlobalMode(TWendoThemeMode Value);
    TWendoString UnicodeTitle() const;
    void SetUnicodeTitle(const TWendoString& Value);

    Word AddTimer(Word wInterval, TNotifyEvent CallProc);
    Word AddTimerExt(Word wInterval, int iCallCount, bool bEnabled, TNotifyEvent CallProc);
    void RemoveTimer(Word Ident);
    TWendoTimerItem* GetTimer(Word Ident) const;

    void LogWrite(const String& aValue);
    void LogException(TObject* Sender);
    void HandleException(TObject* Sender, const Exception& E);
    String GetDefaultRegPath() const;
    // Shutting down, rebooting or logging off the desktop is not for a program to ask for here:
    // always False.
    bool QuitWindows(TWendoExitCode aValue);
    void STWStart();
    int STWStop();
    Extended STWStopExt();
    TBitmap* GetBrushBitmap(TColor aColor);
    void DoThemeChange();
    bool GetThemeModeSupported(TWendoThemeMode index) const;

    // The previous-instance check for an executable name (run by the constructor with the
    // program's own name). The lock lives in the user's runtime folder; see the .cpp.
    void CheckPrevInstance(const String& ExeName);

private:
    void WriteHeader(std::vector<String>& Lines);
    TWendoEditModes FEditMode{emInsert};
    TWendoPathPrefix FLogPrefix = ppProgram;
    String FLogName;
    Extended FTimerFrequency = 1e9L;
    std::unique_ptr<TWendoIniCtrl> FIni;
    std::unique_ptr<TWendoTimerPool> FTimers;
    std::unique_ptr<TBitmap> FPattern, FBrushBitmap, FCheckBitmap;
    TColor FLastDitherColor = clNone;
    int FCheckDefWidth = 13, FCheckDefHeight = 13;
    bool FIsPrevRunning = false;
    HWND FPreviousAppWin = nullptr;
    int FInstanceLock = -1;
    bool FUseXPThemes = true;
    bool FUseXPThemesWendoOnly = false;
    TWendoThemeMode FThemeGlobalMode = ttmPlatform;
    bool FLogWritten = false;
    int FLogCount = 0;
    int64_t FStopwatchStart = 0;
    bool FTimerSlots[250] = {};
};

// The one application object of the library, from start-up to shut-down (null outside).
extern TWendoApplication* WendoApplication;
// The default registry path of the settings stores: the application object's, or the same rule
// without one.
String WendoDefaultRegPath();
// The lock name of the previous-instance check for an executable path: its file name upper-cased
// (ASCII letters only).
String WendoInstanceName(const String& ExePath);
