#pragma once
// The types of the grid's clipboard operations: the last clipboard operation and the paste events.
#include <cstdint>
#include <functional>
#include "host/rtl/SysUtils.h"

class TObject;

enum TClipOperation : uint8_t { coCut, coCopy };

// Before a pasted value is stored: Value may be changed, Allow false skips the cell.
using TClipboardPasteCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, String& Value, bool& Allow)>;
using TClipboardAfterPasteCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, const String& Value)>;
using TClipboardPasteWideCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, WideString& Value, bool& Allow)>;
using TClipboardAfterPasteWideCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const WideString& Value)>;
