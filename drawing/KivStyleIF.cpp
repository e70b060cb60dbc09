// Colour-scheme detection and the theme notifier with its registry watcher.
#include "drawing/KivStyleIF.h"
#include <algorithm>
#include "drawing/KivXPVS.h"
#include "host/rtl/SysUtils.h"
#include "host/rtl/StringList.h"
#include "host/rtl/UnitRegistry.h"
#include "host/vcl/Forms.h"

const char16_t* const OfficeCommonKey2010 = u"Software\\Microsoft\\Office\\14.0\\Common";
const char16_t* const OfficeCommonKey2007 = u"Software\\Microsoft\\Office\\12.0\\Common";

namespace {

TThemeNotifier* TheNotifier = nullptr;

bool KeyExistsUnderCurrentUser(const String& Key) {
    TRegistry Reg;
    Reg.SetRootKey(HKEY_CURRENT_USER);
    return Reg.KeyExists(Key);
}

TUnitRegistration KivStyleIFUnit("KivStyleIF", 600, [] { TheNotifier = nullptr; }, [] {});

}  // namespace

int ReadOfficeThemeValue(TRegistry* Registry, const String& Key) {
    if (!Registry || !Registry->KeyExists(Key)) return -1;
    if (!Registry->OpenKeyReadOnly(Key)) return -1;
    int Result = -1;
    try {
        if (Registry->ValueExists(u"Theme")) Result = Registry->ReadInteger(u"Theme");
    } catch (const Exception&) {
        Result = -1;   // a "Theme" of another type is no theme number
    }
    Registry->CloseKey();
    return Result;
}

int InstalledOfficeVersion() {
    if (KeyExistsUnderCurrentUser(String(OfficeCommonKey2010) + u"\\General")) return 2;
    if (KeyExistsUnderCurrentUser(String(OfficeCommonKey2007) + u"\\General")) return 1;
    return 0;
}

int CurrentXPColorScheme() {
    if (!IsWinXPOrLater()) return 0;
    if (!KivXPVS::IsThemeActive || !KivXPVS::IsThemeActive() || !UsesComCtl6()) return 0;
    if (!KivXPVS::GetCurrentThemeName) return 0;
    WCHAR FileName[255] = {}, ColorName[255] = {}, SizeName[255] = {};
    if (KivXPVS::GetCurrentThemeName(FileName, 255, ColorName, 255, SizeName, 255) != 0) return 0;
    const String Color(reinterpret_cast<const char16_t*>(ColorName));
    if (Pos(u"NormalColor", Color) > 0) return 1;
    if (Pos(u"HomeStead", Color) > 0) return 2;
    if (Pos(u"Metallic", Color) > 0) return 3;
    return 0;
}

TOfficeTheme CurrentOfficeTheme() {
    TRegistry Reg;
    Reg.SetRootKey(HKEY_CURRENT_USER);
    switch (ReadOfficeThemeValue(&Reg, OfficeCommonKey2010)) {
        case 1: return ot2010Blue;
        case 2: return ot2010Silver;
        case 3: return ot2010Black;
        case -1: break;
        default: return ot2003Blue;
    }
    switch (ReadOfficeThemeValue(&Reg, OfficeCommonKey2007)) {
        case 1: return ot2007Blue;
        case 2: return ot2007Silver;
        case 3: return ot2007Black;
        case -1: break;
        default: return ot2003Blue;
    }
    switch (CurrentXPColorScheme()) {
        case 1: return ot2003Blue;
        case 2: return ot2003Olive;
        case 3: return ot2003Silver;
        default: return ot2003Classic;
    }
}

// The host layer offers the newest common controls and the newer desktop's services.
bool UsesComCtl6() { return true; }
bool IsWinXPOrLater() { return true; }
bool IsWinVistaOrLater() { return true; }
String DefaultUIFontName() { return IsWinVistaOrLater() ? u"Segoe UI" : u"Tahoma"; }

// ---- THandleList --------------------------------------------------------------------------------
void THandleList::Insert(int Index, HWND Value) {
    FItems.insert(FItems.begin() + std::clamp<size_t>(static_cast<size_t>(std::max(Index, 0)), 0, FItems.size()), Value);
}

void THandleList::Delete(int Index) {
    if (Index >= 0 && Index < Count()) FItems.erase(FItems.begin() + Index);
}

void THandleList::DeleteValue(HWND Value) {
    auto It = std::find(FItems.begin(), FItems.end(), Value);
    if (It != FItems.end()) FItems.erase(It);
}

bool THandleList::HasValue(HWND Value) const { return std::find(FItems.begin(), FItems.end(), Value) != FItems.end(); }

// ---- TRegMonitorThread --------------------------------------------------------------------------
TRegMonitorThread::TRegMonitorThread() : FReg(std::make_unique<TRegistry>()) {}

TRegMonitorThread::~TRegMonitorThread() {
    Stop();
    WaitFor();
}

void TRegMonitorThread::Stop() {
    Terminate();
    std::lock_guard<std::mutex> L(FEventLock);
    FEvent.notify_all();
}

int TRegMonitorThread::Filter() {
    if (FFilter == 0) FFilter = 15;
    return FFilter;
}

void TRegMonitorThread::AddWindow(HWND Value) {
    std::lock_guard<std::mutex> L(FListLock);
    if (!FWinList.HasValue(Value)) FWinList.Add(Value);
}

void TRegMonitorThread::RemoveWindow(HWND Value) {
    std::lock_guard<std::mutex> L(FListLock);
    FWinList.DeleteValue(Value);
}

bool TRegMonitorThread::HasWindow(HWND Value) {
    std::lock_guard<std::mutex> L(FListLock);
    return FWinList.HasValue(Value);
}

int TRegMonitorThread::WindowCount() {
    std::lock_guard<std::mutex> L(FListLock);
    return FWinList.Count();
}

// The values of the key and of every key below it, as one byte string to compare.
std::vector<uint8_t> TRegMonitorThread::Snapshot() {
    std::vector<uint8_t> Out;
    std::vector<String> Pending{FKey};
    while (!Pending.empty()) {
        const String Key = Pending.back();
        Pending.pop_back();
        if (!FReg->OpenKeyReadOnly(Key)) continue;
        const std::string Name = StringToUtf8(Key);
        Out.insert(Out.end(), Name.begin(), Name.end());
        Out.push_back(0);
        TStringList Values, Keys;
        FReg->GetValueNames(&Values);
        FReg->GetKeyNames(&Keys);
        for (int I = 0; I < Values.Count(); ++I) {
            const int Size = FReg->GetDataSize(Values.Strings(I));
            std::vector<uint8_t> Data(static_cast<size_t>(std::max(Size, 0)));
            try {
                TRegDataInfo Info;
                FReg->GetDataInfo(Values.Strings(I), Info);
                String Text = Info.RegData == rdInteger ? IntToStr(FReg->ReadInteger(Values.Strings(I)))
                              : Info.RegData == rdBinary
                                  ? String()
                                  : FReg->ReadString(Values.Strings(I));
                if (Info.RegData == rdBinary && Size > 0) FReg->ReadBinaryData(Values.Strings(I), Data.data(), Size);
                const std::string V = StringToUtf8(Values.Strings(I) + u"=" + Text);
                Out.insert(Out.end(), V.begin(), V.end());
                Out.insert(Out.end(), Data.begin(), Data.end());
                Out.push_back(0);
            } catch (const Exception&) {
                // a value removed between listing and reading shows in the next look
            }
        }
        FReg->CloseKey();
        for (int I = 0; I < Keys.Count(); ++I) Pending.push_back(Key + u"\\" + Keys.Strings(I));
    }
    return Out;
}

void TRegMonitorThread::Notify() {
    const std::u16string Path = FKey;
    const LPARAM PathParam = reinterpret_cast<LPARAM>(Path.c_str());
    if (FWnd) SendMessageW(FWnd, WM_OFFICETHEMECHANGE, static_cast<WPARAM>(FRootKey), PathParam);
    std::vector<HWND> Windows;
    {
        std::lock_guard<std::mutex> L(FListLock);
        for (int I = 0; I < FWinList.Count(); ++I) Windows.push_back(FWinList.Items(I));
    }
    for (HWND W : Windows) {
        if (Terminated()) return;
        if (HasWindow(W)) SendMessageW(W, WM_OFFICETHEMECHANGE, static_cast<WPARAM>(FRootKey), PathParam);
    }
}

void TRegMonitorThread::Execute() {
    FReg->SetRootKey(FRootKey);
    if (!FReg->OpenKeyReadOnly(FKey)) throw Exception(u"Unable to open registry key " + FKey);
    FReg->CloseKey();
    std::vector<uint8_t> Last = Snapshot();
    while (!Terminated()) {
        {
            std::unique_lock<std::mutex> L(FEventLock);
            FEvent.wait_for(L, std::chrono::milliseconds(FPollInterval), [this] { return Terminated(); });
        }
        if (Terminated()) break;
        std::vector<uint8_t> Now = Snapshot();
        if (Now == Last) continue;
        Last = std::move(Now);
        Notify();
    }
}

// ---- TThemeNotifierWindow -----------------------------------------------------------------------
TThemeNotifierWindow::TThemeNotifierWindow(TComponent* AOwner) : TWinControl(AOwner) {}

void TThemeNotifierWindow::WndProc(TMessage& Message) {
    if (Message.Msg == WM_OFFICETHEMECHANGE && OnOfficeThemeChange) OnOfficeThemeChange(this);
    TWinControl::WndProc(Message);
}

// ---- TThemeNotifier ------------------------------------------------------------------------------
TThemeNotifier::TThemeNotifier(TComponent* AOwner) : TComponent(AOwner) {
    if (ComponentState().Contains(csDesigning)) return;
    const int Version = InstalledOfficeVersion();
    if (Version != 1 && Version != 2) return;
    FNotifier = new TThemeNotifierWindow(this);
    if (auto* ParentControl = dynamic_cast<TWinControl*>(AOwner)) FNotifier->SetParent(ParentControl);
    FNotifier->SetVisible(false);
    FNotifier->OnOfficeThemeChange = [this](TObject*) {
        if (OnOfficeThemeChange) OnOfficeThemeChange(this);
    };
    FRegMonitorThread = std::make_unique<TRegMonitorThread>();
    FRegMonitorThread->SetWnd(FNotifier->Handle());
    FRegMonitorThread->SetFilter(4);
    FRegMonitorThread->SetKey(Version == 2 ? OfficeCommonKey2010 : OfficeCommonKey2007);
    FRegMonitorThread->SetRootKey(HKEY_CURRENT_USER);
    FRegMonitorThread->SetWatchSub(true);
    FRegMonitorThread->Start();
}

TThemeNotifier::~TThemeNotifier() {
    if (FRegMonitorThread) {
        FRegMonitorThread->Stop();
        // The watcher may be sending to a window of this thread: keep answering until it ends.
        MSG Msg;
        while (!FRegMonitorThread->Finished()) {
            PeekMessageW(&Msg, nullptr, 0, 0, PM_NOREMOVE);
            TThread::Sleep(1);
        }
        FRegMonitorThread.reset();
    }
    if (TheNotifier == this) TheNotifier = nullptr;
}

void TThemeNotifier::RegisterWindow(HWND Value) {
    if (FRegMonitorThread) FRegMonitorThread->AddWindow(Value);
}

void TThemeNotifier::UnRegisterWindow(HWND Value) {
    if (FRegMonitorThread) FRegMonitorThread->RemoveWindow(Value);
}

TThemeNotifier* GetThemeNotifier(TComponent* AOwner) {
    if (!TheNotifier) {
        TComponent* Owner = AOwner;
        if (Application && Application->MainForm() && Application->MainForm()->HandleAllocated())
            Owner = Application->MainForm();
        TheNotifier = new TThemeNotifier(Owner);
    }
    return TheNotifier;
}
