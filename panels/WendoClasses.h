#pragma once
// The panel library's foundation: the bases of its painting objects and non-visual components,
// the system information measured once at start-up, and a few small platform helpers.
#include <cstdint>
#include "host/rtl/Classes.h"

// An integer of the library limited to [Lo, Hi] and kept in a field of type T. A value outside the
// range is brought to the nearer end, so a setter or a stream reader given one stores that end.
template <class T, int64_t Lo, int64_t Hi>
class TWendoRange {
public:
    static constexpr int64_t Min = Lo, Max = Hi;
    constexpr TWendoRange() : FValue(T(Lo)) {}
    constexpr TWendoRange(int64_t Value) : FValue(T(Value < Lo ? Lo : Value > Hi ? Hi : Value)) {}
    constexpr operator T() const { return FValue; }

private:
    T FValue;
};

using TWendoAngle = TWendoRange<Word, 0, 360>;              // degrees of a rotated caption
using TWendoBevelWidth = TWendoRange<Byte, 0, 50>;          // width of one bevel
using TWendoBorderWidth = TWendoRange<Byte, 0, 255>;        // border and inner-border width
using TWendoColorCount = TWendoRange<Word, 2, 65535>;       // bands of a gradient
using TWendoTimerInterval = TWendoRange<Word, 1, 65535>;    // base period of a timer pool, in ms
using TWendoString = String;
using TWendoAboutVar = String;                              // design-time information only

// Base of every painting and settings sub-object. Changes are batched by one flag (not a
// counter): the first EndUpdate ends the batch.
class TWendoObject : public TPersistent {
public:
    explicit TWendoObject(TPersistent* AOwner);
    TPersistent* Owner() const { return FOwner; }
    TPersistent* GetOwner() const override { return FOwner; }

    void BeginUpdate() { FUpdating = true; }
    void EndUpdate(bool aValue);
    bool IsUpdating() const { return FUpdating; }

    // Raises OnChange unless an update batch is open.
    virtual void Change();
    // The handler owners attach to the OnChange of their own sub-objects.
    virtual void GetChange(TObject* Sender);
    // A short summary of the settings for display; the base has none.
    virtual String GetSetStr() const { return String(); }

    TNotifyEvent OnChange;

private:
    TPersistent* FOwner;
    bool FUpdating = false;
};

// Base of the library's non-visual components: a nesting update counter and a change event.
class TWendoCustomComponent : public TComponent {
public:
    explicit TWendoCustomComponent(TComponent* AOwner);

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate(bool aValue);
    bool IsUpdating() const { return FUpdateCount != 0; }
    bool IsLoading() const { return ComponentState().Contains(csLoading); }

    virtual void Change();
    virtual void GetChange(TObject* Sender);
    // Design-time information only.
    virtual String getWendoPackage() const { return u"WendoPanels"; }

    TWendoAboutVar About;
    TNotifyEvent OnChange;

protected:
    int16_t UpdateCount() const { return FUpdateCount; }

private:
    int16_t FUpdateCount = 0;
};

// ---------------------------------------------------------------------------------------------
// System information, written once by WendoDetectWindowsVersion and read-only afterwards.

struct TWendoSysInfo {
    int WendoSIWindowsVersion = 0;   // 0 "Windows 95" .. 8 "Windows 7"
    bool WendoSIWin95 = false, WendoSIWin98 = false, WendoSIWinME = false;
    bool WendoSIPlus = false, WendoSIWinNT = false;
    bool WendoSIWin2000 = false, WendoSIWinXP = false, WendoSIXPSP2 = false, WendoSIXPSP3 = false;
    bool WendoSIWin2003 = false;
    bool WendoSIXPMediaCenter = false, WendoSIXPTablet = false, WendoSIXPStandard = false;
    bool WendoSIWinVista = false, WendoSIWin7 = false;
    bool WendoSIWin2000Up = false, WendoSIXPUp = false, WendoSI2003Up = false, WendoSIVistaUp = false;
    bool WendoSIWin7Up = false, WendoSIXPSP2Up = false;
    bool WendoSINTFamily = false;
    bool WendoSIReady = false;
};

// What the version query reports: platform id (1 9x, 2 NT), version, service-pack text and the
// few system answers detection asks for.
struct TWendoOSVersion {
    int PlatformId = 2;
    int Major = 6;
    int Minor = 1;
    String ServicePack;
    bool WindowsExtension = false;   // 9x: the desktop extension is present
    bool MediaCenter = false;
    bool TabletPC = false;
};

// The values of the running program (all False until start-up detects them).
extern TWendoSysInfo WendoSysInfo;
// Detection from a version record; the start-up passes the host platform's record.
TWendoSysInfo WendoDetectWindowsVersion(const TWendoOSVersion& V);
// The version record the host platform reports (an NT platform of version 6.1).
TWendoOSVersion WendoHostOSVersion();

// Entry points bound at start-up on the platform the library was written for. The host has no
// such libraries, so they stay null; nothing calls them.
using TWendoEntryPoint = void*;
extern TWendoEntryPoint WendoChangeWindowMessageFilter;
extern TWendoEntryPoint WendoChangeWindowMessageFilterEx;
extern TWendoEntryPoint WendoAlphaBlend;
extern TWendoEntryPoint WendoTransparentBlt;

// True: the host's window-text calls are always the wide ones.
bool WendoIsUnicodePlatform();
// Writes Count 16-bit cells with Value; nothing for Count <= 0.
void WendoFillWord(void* Dest, int Count, Word Value);
bool WendoFontSmoothing();
// Colour planes times bits per pixel of the display.
Byte WendoColorDepth();
// The logon name of the current user, "(Unknown)" when it cannot be found.
String WendoUserName();

// True with Intf set when the component implements the interface I.
template <class I>
bool WendoSupports(TObject* Component, I*& Intf) {
    Intf = Component ? dynamic_cast<I*>(Component) : nullptr;
    return Intf != nullptr;
}

// The library's private control messages (CM_TRANSPARENTCHANGED ... CM_THEMEMODECHANGED) are the
// class library's own: host/vcl/ControlsMessages.h.
