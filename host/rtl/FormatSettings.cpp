#include "host/rtl/FormatSettings.h"

TFormatSettings TFormatSettings::EnglishUS() { return TFormatSettings(); }

TFormatSettings FormatSettings;

void InitFormatSettingsFromLocale() { FormatSettings = TFormatSettings::EnglishUS(); }
