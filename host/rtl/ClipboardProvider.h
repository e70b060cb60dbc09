#pragma once
// The clipboard for code that links only the runtime (the spreadsheet engine, for one): a small
// provider interface that the desktop installs at start-up. Without an installed provider there
// is no clipboard, and callers refuse their clipboard operations with a message of their own.
//
// Formats are numbers: RegisterFormat gives the number of a named format (the same number for the
// same name every time); the plain-text format is reached through GetText and SetText. Every call
// opens the clipboard, does its work and closes it again before it returns, also when it fails, so
// that no caller ever leaves the clipboard open.
//
// Putting several formats on the clipboard at once: Clear, then SetBytes and SetText for each
// format; each adds its format to what Clear left.
#include <cstdint>
#include <vector>
#include "host/rtl/SysUtils.h"

class TClipboardProvider {
public:
    virtual ~TClipboardProvider() = default;

    // The number of the format registered under Name.
    virtual unsigned RegisterFormat(const String& Name) = 0;
    // Whether the clipboard holds Format / plain text.
    virtual bool HasFormat(unsigned Format) = 0;
    virtual bool HasText() = 0;
    // The bytes of Format (empty when the clipboard does not hold it) / the plain text.
    virtual std::vector<uint8_t> GetBytes(unsigned Format) = 0;
    virtual String GetText() = 0;

    // Empties the clipboard.
    virtual void Clear() = 0;
    // Adds Format with its bytes / the plain text to the clipboard.
    virtual void SetBytes(unsigned Format, const std::vector<uint8_t>& Bytes) = 0;
    virtual void SetText(const String& Text) = 0;
};

// The installed provider (none at first). The caller keeps ownership and uninstalls it (passes
// null) before freeing it.
TClipboardProvider* ClipboardProvider();
void SetClipboardProvider(TClipboardProvider* Provider);
