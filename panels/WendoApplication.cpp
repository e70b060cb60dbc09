#include "panels/WendoApplication.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include "host/rtl/SysUtils.h"
#include "host/vcl/ControlsMessages.h"
#include "host/vcl/Forms.h"
#include "host/win/UxTheme.h"
#include "panels/WendoUtils.h"

TWendoApplication* WendoApplication = nullptr;

namespace {
constexpr Word TimerIdentBase = 0xFD00;

int64_t CounterNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

String DefaultRegPath(const String& Company, const String& Version) {
    String R = u"Software\\";
    if (!WendoIsBlank(Company)) R += WendoIncludeBackslash(Company);
    const String Title = Application ? Application->Title() : String();
    R += WendoIncludeBackslash(WendoIsBlank(Title) ? ParamStr(0) : Title);
    if (!WendoIsBlank(Version)) R += WendoIncludeBackslash(Version);
    return R;
}

// The user's runtime folder when it is private to the user (owned by them, no access for
// others); empty otherwise.
std::string PrivateRuntimeDir() {
    const char* Dir = std::getenv("XDG_RUNTIME_DIR");
    if (!Dir || !*Dir) return std::string();
    struct stat St{};
    if (lstat(Dir, &St) != 0 || !S_ISDIR(St.st_mode) || St.st_uid != getuid() || (St.st_mode & 077) != 0)
        return std::string();
    return Dir;
}
}  // namespace

String WendoDefaultRegPath() {
    return WendoApplication ? WendoApplication->GetDefaultRegPath() : DefaultRegPath(String(), String());
}

String WendoInstanceName(const String& ExePath) { return ExtractFileName(UpperCase(ExePath)); }

TWendoApplication::TWendoApplication(TComponent* aOwner) : TComponent(aOwner) {
    SetLogName(String());
    if (!ComponentState().Contains(csDesigning)) CheckPrevInstance(ParamStr(0));
    FTimers.reset(TWendoTimerPool::CreateRunTime(nullptr, 50));
    FIni = std::make_unique<TWendoIniCtrl>(nullptr);
    FTimerFrequency = 1e9L;   // the stopwatch counts nanoseconds
}

TWendoApplication::~TWendoApplication() {
    if (WendoApplication == this) WendoApplication = nullptr;
    FIni.reset();
    FTimers.reset();
    if (FInstanceLock >= 0) ::close(FInstanceLock);
}

// The previous-instance check: one lock file per executable name in the user's private runtime
// folder, so only programs of the same desktop login meet. The first instance holds an
// exclusive lock for its lifetime and keeps 16 bytes there (its instance and application
// window); later instances find the lock taken. What they read is never trusted: a file of
// another size, owner or type counts for nothing, and the window value is only reported.
void TWendoApplication::CheckPrevInstance(const String& ExeName) {
    FIsPrevRunning = false;
    FPreviousAppWin = nullptr;
    if (FInstanceLock >= 0) {
        ::close(FInstanceLock);
        FInstanceLock = -1;
    }
    const std::string Dir = PrivateRuntimeDir();
    if (Dir.empty()) return;
    std::string Name;
    for (char C : StringToUtf8(WendoInstanceName(ExeName)))   // keep the name one plain file name
        Name += (std::isalnum(static_cast<unsigned char>(C)) || C == '.' || C == '-' || C == '_') ? C : '_';
    const std::string Path = Dir + "/wendo-instance-" + Name + ".lock";
    const int Fd = ::open(Path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (Fd < 0) return;
    struct stat St{};
    if (fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode) || St.st_uid != getuid()) {
        ::close(Fd);
        return;
    }
    if (flock(Fd, LOCK_EX | LOCK_NB) != 0) {
        FIsPrevRunning = true;
        uint32_t Cells[4] = {};
        if (St.st_size == int64_t(sizeof(Cells)) && pread(Fd, Cells, sizeof(Cells), 0) == ssize_t(sizeof(Cells)))
            FPreviousAppWin = reinterpret_cast<HWND>(uintptr_t(Cells[1]));
        ::close(Fd);
        return;
    }
    uint32_t Cells[4] = {uint32_t(getpid()), 0, 0, 0};
    if (Application) Cells[1] = uint32_t(reinterpret_cast<uintptr_t>(Application->Handle()));
    if (Application && Application->MainForm() && Application->MainForm()->HandleAllocated())
        Cells[2] = uint32_t(reinterpret_cast<uintptr_t>(Application->MainForm()->Handle()));
    if (ftruncate(Fd, 0) == 0) (void)!pwrite(Fd, Cells, sizeof(Cells), 0);
    FInstanceLock = Fd;
}

void TWendoApplication::SetEditMode(TWendoEditModes Value) {
    if (Value == FEditMode) return;
    FEditMode = Value;
    if (OnEditModeChange) OnEditModeChange(this);
}

TBitmap* TWendoApplication::PatternBitmap() {
    if (!FPattern) {
        FPattern = std::make_unique<TBitmap>();
        FPattern->Assign(GetBrushBitmap(clBlack));
    }
    return FPattern.get();
}

void TWendoApplication::SetLogPrefix(TWendoPathPrefix Value) {
    FLogPrefix = Value;
    SetLogName(FLogName);
}

void TWendoApplication::SetLogName(const String& Value) {
    String V = Value.empty() ? ChangeFileExt(ParamStr(0), u".LOG") : Value;
    if (ExtractFileExt(V).empty()) V += u".LOG";
    FLogName = FLogPrefix == ppFixed ? V : WendoPathPrefixFolder(FLogPrefix, true) + ExtractFileName(V);
}

void TWendoApplication::SetCheckBitmap(TBitmap* Value) {
    if (!FCheckBitmap) FCheckBitmap = std::make_unique<TBitmap>();
    FCheckBitmap->Assign(Value);
}

int TWendoApplication::CheckCustomWidth() const { return FCheckBitmap ? FCheckBitmap->Width() / 6 : 0; }
int TWendoApplication::CheckCustomHeight() const { return FCheckBitmap ? FCheckBitmap->Height() : 0; }

bool TWendoApplication::XPThemesSupported() const { return IsThemeActive() != FALSE; }

bool TWendoApplication::UseXPThemes() const { return FUseXPThemes && XPThemesSupported(); }

void TWendoApplication::SetUseXPThemes(bool Value) {
    if (Value == FUseXPThemes || (Value && !XPThemesSupported())) return;
    FUseXPThemes = Value;
    if (ComponentState().Contains(csDesigning) || !XPThemesSupported()) return;
    if (Application) SendMessage(Application->Handle(), WM_THEMECHANGED, 0, 0);
    if (Value) SetThemeAppProperties(3);
    else if (!FUseXPThemesWendoOnly) SetThemeAppProperties(0);
    DoThemeChange();
}

void TWendoApplication::SetUseXPThemesWendoOnly(bool Value) {
    if (Value == FUseXPThemesWendoOnly) return;
    FUseXPThemesWendoOnly = Value;
    if (Value && FThemeGlobalMode != ttmPlatform) {
        SetThemeAppProperties(3);
        DoThemeChange();
    }
}

void TWendoApplication::SetThemeGlobalMode(TWendoThemeMode Value) {
    if (Value == FThemeGlobalMode) return;
    FThemeGlobalMode = Value;
    DoThemeChange();
}

namespace {
void SendThemeChangedDown(TWinControl* Parent) {
    for (int I = 0; I < Parent->ControlCount(); ++I) {
        if (auto* W = dynamic_cast<TWinControl*>(Parent->Controls(I))) {
            if (W->HandleAllocated()) SendMessage(W->Handle(), WM_THEMECHANGED, 0, 0);
            SendThemeChangedDown(W);
        }
    }
}
}  // namespace

void TWendoApplication::DoThemeChange() {
    if (!Screen) return;
    for (int I = 0; I < Screen->FormCount(); ++I) {
        TCustomForm* F = Screen->Forms(I);
        F->Perform(CM_THEMEMODECHANGED, 0, 0);
        if (!F->Visible()) continue;
        for (int C = 0; C < F->ControlCount(); ++C) F->Controls(C)->Perform(CM_THEMEMODECHANGED, 0, 0);
        SendThemeChangedDown(F);
        if (!FUseXPThemesWendoOnly && F->HandleAllocated()) SendMessage(F->Handle(), WM_THEMECHANGED, 0, 0);
    }
}

bool TWendoApplication::GetThemeModeSupported(TWendoThemeMode index) const {
    switch (index) {
        case ttmNone: return true;
        case ttmPlatform: return XPThemesSupported();
        default: return false;
    }
}

TWendoString TWendoApplication::UnicodeTitle() const {
    if (!Application || !WendoIsUnicodePlatform()) return String();
    HWND W = Application->Handle();
    const int Len = GetWindowTextLengthW(W);
    String Text(size_t(Len) + 1, u'\0');
    const int Got = GetWindowTextW(W, Text.data(), Len + 1);
    Text.resize(size_t(std::max(0, Got)));
    return Text;
}

void TWendoApplication::SetUnicodeTitle(const TWendoString& Value) {
    if (Application && WendoIsUnicodePlatform()) SetWindowTextW(Application->Handle(), Value.c_str());
}

Word TWendoApplication::AddTimer(Word wInterval, TNotifyEvent CallProc) {
    return AddTimerExt(wInterval, -1, true, std::move(CallProc));
}

Word TWendoApplication::AddTimerExt(Word wInterval, int iCallCount, bool bEnabled, TNotifyEvent CallProc) {
    for (int Slot = 1; Slot <= 250; ++Slot) {
        if (FTimerSlots[Slot - 1]) continue;
        const Word Ident = Word(TimerIdentBase + Slot);
        if (FTimers->AddTimerExt(Ident, wInterval, iCallCount, bEnabled, std::move(CallProc)) < 0) return 0;
        FTimerSlots[Slot - 1] = true;
        return Ident;
    }
    return 0;
}

void TWendoApplication::RemoveTimer(Word Ident) {
    if (Ident <= TimerIdentBase) return;
    FTimers->RemoveTimer(Ident);
    const int Slot = Ident - TimerIdentBase;
    if (Slot >= 1 && Slot <= 250) FTimerSlots[Slot - 1] = false;
}

TWendoTimerItem* TWendoApplication::GetTimer(Word Ident) const { return FTimers->GetTimer(Ident); }

String TWendoApplication::GetDefaultRegPath() const { return DefaultRegPath(Company, Version); }

bool TWendoApplication::QuitWindows(TWendoExitCode) { return false; }

void TWendoApplication::STWStart() { FStopwatchStart = CounterNow(); }

Extended TWendoApplication::STWStopExt() {
    if (FStopwatchStart == 0) return 0;
    return Extended(CounterNow() - FStopwatchStart) / FTimerFrequency;
}

int TWendoApplication::STWStop() { return int(STWStopExt() * 1000); }

TBitmap* TWendoApplication::GetBrushBitmap(TColor aColor) {
    if (aColor == FLastDitherColor && FBrushBitmap) return FBrushBitmap.get();
    if (aColor == clNone) {
        // no colour to dither with: the white bitmap (created on first use), unchanged
        if (!FBrushBitmap) GetBrushBitmap(clWhite);
        return FBrushBitmap.get();
    }
    if (!FBrushBitmap) {
        FBrushBitmap = std::make_unique<TBitmap>();
        FBrushBitmap->SetSize(8, 8);
        FBrushBitmap->Canvas()->Brush()->SetColor(clWhite);
        FBrushBitmap->Canvas()->FillRect(TRect(0, 0, 8, 8));
    }
    TCanvas* C = FBrushBitmap->Canvas();
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
            if ((X & 1) != (Y & 1)) C->SetPixels(X, Y, aColor);
    FLastDitherColor = aColor;
    return FBrushBitmap.get();
}
