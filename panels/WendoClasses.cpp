#include "panels/WendoClasses.h"

#include <pwd.h>
#include <unistd.h>
#include <cstring>
#include "host/win/Windows.h"

TWendoSysInfo WendoSysInfo;
TWendoEntryPoint WendoChangeWindowMessageFilter = nullptr;
TWendoEntryPoint WendoChangeWindowMessageFilterEx = nullptr;
TWendoEntryPoint WendoAlphaBlend = nullptr;
TWendoEntryPoint WendoTransparentBlt = nullptr;

TWendoObject::TWendoObject(TPersistent* AOwner) : FOwner(AOwner) {}

void TWendoObject::EndUpdate(bool aValue) {
    FUpdating = false;
    if (aValue) Change();
}

void TWendoObject::Change() {
    if (!FUpdating && OnChange) OnChange(this);
}

void TWendoObject::GetChange(TObject*) { Change(); }

TWendoCustomComponent::TWendoCustomComponent(TComponent* AOwner) : TComponent(AOwner) {}

void TWendoCustomComponent::EndUpdate(bool aValue) {
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount == 0 && aValue) Change();
}

void TWendoCustomComponent::Change() {
    if (!IsUpdating() && OnChange) OnChange(this);
}

void TWendoCustomComponent::GetChange(TObject*) { Change(); }

TWendoSysInfo WendoDetectWindowsVersion(const TWendoOSVersion& V) {
    TWendoSysInfo S;
    if (V.PlatformId == 1) {
        if (V.Major >= 4 && V.Minor >= 90) {
            S.WendoSIWindowsVersion = 2;
            S.WendoSIWinME = true;
        } else if (V.Minor >= 10) {
            S.WendoSIWindowsVersion = 1;
            S.WendoSIWin98 = true;
        } else {
            S.WendoSIWindowsVersion = 0;
            S.WendoSIWin95 = true;
        }
        S.WendoSIPlus = V.WindowsExtension;
        return S;
    }
    S.WendoSIPlus = true;
    S.WendoSIWinNT = V.PlatformId == 2;
    if (V.Major == 5 && V.Minor == 0) {
        S.WendoSIWin2000 = true;
        S.WendoSIWindowsVersion = 4;
    } else if (V.Major == 5) {
        S.WendoSIWinXP = true;
        S.WendoSIXPSP3 = V.ServicePack == u"Service Pack 3";
        S.WendoSIXPSP2 = S.WendoSIXPSP3 || V.ServicePack == u"Service Pack 2";
        S.WendoSIWindowsVersion = 5;
        if (V.Minor > 1) {
            S.WendoSIWin2003 = true;
            S.WendoSIWindowsVersion = 6;
        } else if (V.MediaCenter) {
            S.WendoSIXPMediaCenter = true;
        } else if (V.TabletPC) {
            S.WendoSIXPTablet = true;
        } else {
            S.WendoSIXPStandard = true;
        }
    } else if (V.Major == 6) {
        if (V.Minor == 1) {
            S.WendoSIWin7 = true;
            S.WendoSIWindowsVersion = 8;
        } else {
            S.WendoSIWinVista = true;
            S.WendoSIWindowsVersion = 7;
        }
    } else {
        S.WendoSIWindowsVersion = 3;
    }
    if (S.WendoSIWinNT) {
        S.WendoSIWin2000Up = V.Major >= 5;
        S.WendoSINTFamily = S.WendoSIWinNT || S.WendoSIWin2000Up;
        S.WendoSIVistaUp = V.Major >= 6;
        S.WendoSIWin7Up = (V.Major == 6 && V.Minor >= 1) || V.Major >= 7;
        S.WendoSIXPUp = (V.Major >= 5 && V.Minor >= 1) || S.WendoSIVistaUp;
        S.WendoSI2003Up = (V.Major >= 5 && V.Minor >= 2) || S.WendoSIVistaUp;
        S.WendoSIXPSP2Up = S.WendoSIXPSP2 || S.WendoSI2003Up || S.WendoSIVistaUp;
    }
    return S;
}

TWendoOSVersion WendoHostOSVersion() { return TWendoOSVersion{}; }

bool WendoIsUnicodePlatform() { return true; }

void WendoFillWord(void* Dest, int Count, Word Value) {
    if (Count <= 0 || !Dest) return;
    auto* P = static_cast<uint8_t*>(Dest);
    const uint32_t Pair = uint32_t(Value) | (uint32_t(Value) << 16);
    int I = 0;
    for (; I + 1 < Count; I += 2) std::memcpy(P + I * 2, &Pair, 4);
    if (I < Count) std::memcpy(P + I * 2, &Value, 2);
}

bool WendoFontSmoothing() {
    BOOL Value = FALSE;
    SystemParametersInfo(SPI_GETFONTSMOOTHING, 0, &Value, 0);
    return Value != FALSE;
}

Byte WendoColorDepth() {
    HDC DC = CreateCompatibleDC(nullptr);
    if (!DC) return 0;
    const int Depth = GetDeviceCaps(DC, PLANES) * GetDeviceCaps(DC, BITSPIXEL);
    DeleteDC(DC);
    return Byte(Depth);
}

String WendoUserName() {
    std::vector<char> Buf(1024);
    passwd Entry{};
    passwd* Found = nullptr;
    if (getpwuid_r(getuid(), &Entry, Buf.data(), Buf.size(), &Found) == 0 && Found && Found->pw_name &&
        *Found->pw_name)
        return Utf8ToString(Found->pw_name);
    return u"(Unknown)";
}
