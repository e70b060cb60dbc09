#pragma once
// Types of the grid's in-place editing: the refusal balloon's icon and the events of validation,
// editor set-up, spin steps and date reading.
#include <functional>
#include "host/rtl/DateTime.h"
#include "host/rtl/Classes.h"

class TEditLink;

// The icon of the balloon tip shown on a refused value (the edit control's TTI_ values).
enum TInvalidEntryIcon : uint8_t { ieNone, ieInfo, ieWarning, ieError };

using TCellValidateEvent = std::function<void(TObject* Sender, int ACol, int ARow, String& Value, bool& Valid)>;
using TCellValidateWideEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, WideString& Value, bool& Valid)>;
using TGetEditorPropEvent = std::function<void(TObject* Sender, int ACol, int ARow, TEditLink* AEditLink)>;
using TSpinClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, int AValue, bool UpDown)>;
using TFloatSpinClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, double AValue, bool UpDown)>;
using TDateTimeSpinClickEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TDateTime AValue, bool UpDown)>;
using TCustomStrToDateEvent = std::function<void(TObject* Sender, const String& Value, TDateTime& ADate)>;
