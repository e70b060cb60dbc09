#pragma once
// The desktop's clipboard provider for code that links only the runtime (host/rtl's
// TClipboardProvider, used by the spreadsheet engine): it works over this layer's clipboard
// (OpenClipboard ... CloseClipboard, registered formats, CF_UNICODETEXT) and closes the clipboard
// before each call returns, also when the call fails.
//
// Installing it: the application calls InstallWinClipboardProvider() once at start-up, on the GUI
// thread, after the platform is up (the clipboard works only there), and
// UninstallWinClipboardProvider() before it shuts the platform down. Installing twice is harmless.
// A call finding the clipboard opened by someone else fails with EWinClipboardError.
#include "host/rtl/ClipboardProvider.h"
#include "host/rtl/SysUtils.h"

class EWinClipboardError : public Exception {
public:
    using Exception::Exception;
};

inline constexpr const char16_t ErrClipboardBusy[] = u"The clipboard is in use by another window";

class TWinClipboardProvider : public TClipboardProvider {
public:
    unsigned RegisterFormat(const String& Name) override;
    bool HasFormat(unsigned Format) override;
    bool HasText() override;
    std::vector<uint8_t> GetBytes(unsigned Format) override;
    String GetText() override;
    void Clear() override;
    void SetBytes(unsigned Format, const std::vector<uint8_t>& Bytes) override;
    void SetText(const String& Text) override;
};

// Installs the one provider of this layer (SetClipboardProvider) / removes it when it is the one
// installed.
void InstallWinClipboardProvider();
void UninstallWinClipboardProvider();
