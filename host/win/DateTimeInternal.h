#pragma once
// What the date and time picker and its month calendar share.
#include "host/rtl/DateTime.h"
#include "host/win/WinDateTime.h"

namespace DateCtl {
TDateTime FromSystemTime(const SYSTEMTIME& St);   // date and time of day; 0 for a zero date
SYSTEMTIME ToSystemTime(TDateTime Value);
bool ValidSystemTime(const SYSTEMTIME& St);
// The calendar tells the picker that owns it that a press outside closed it without a choice.
constexpr UINT MCN_DISMISSED = MCN_FIRST - 20;
}  // namespace DateCtl
