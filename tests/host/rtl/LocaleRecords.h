#pragma once
// Locale records the formatting tests run under: the fixed English (United States) record and a
// decimal-comma record set up field by field.
#include "host/rtl/FormatSettings.h"

inline TFormatSettings DecimalPointRecord() { return TFormatSettings::EnglishUS(); }

inline TFormatSettings DecimalCommaRecord() {
    TFormatSettings F = TFormatSettings::EnglishUS();
    F.DecimalSeparator = u',';
    F.ThousandSeparator = u'.';
    F.CurrencyString = u"\u20AC";
    F.CurrencyFormat = 3;   // "1 €"
    F.NegCurrFormat = 8;    // "-1 €"
    F.DateSeparator = u'.';
    F.TimeSeparator = u':';
    F.ListSeparator = u';';
    F.ShortDateFormat = u"dd.MM.yyyy";
    F.LongDateFormat = u"dddd, d. MMMM yyyy";
    F.ShortTimeFormat = u"hh:mm";
    F.LongTimeFormat = u"hh:mm:ss";
    const char16_t* Long[12] = {u"Januar", u"Februar", u"M\u00E4rz", u"April", u"Mai", u"Juni",
                                u"Juli", u"August", u"September", u"Oktober", u"November", u"Dezember"};
    const char16_t* Short[12] = {u"Jan", u"Feb", u"M\u00E4r", u"Apr", u"Mai", u"Jun",
                                 u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"};
    const char16_t* LongDays[7] = {u"Sonntag", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag"};
    const char16_t* ShortDays[7] = {u"So", u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa"};
    for (int I = 0; I < 12; ++I) {
        F.LongMonthNames[I] = Long[I];
        F.ShortMonthNames[I] = Short[I];
    }
    for (int I = 0; I < 7; ++I) {
        F.LongDayNames[I] = LongDays[I];
        F.ShortDayNames[I] = ShortDays[I];
    }
    return F;
}

// Sets the process-wide record for the life of the object.
class TScopedFormatSettings {
public:
    explicit TScopedFormatSettings(const TFormatSettings& F) : FSaved(FormatSettings) { FormatSettings = F; }
    ~TScopedFormatSettings() { FormatSettings = FSaved; }
    TScopedFormatSettings(const TScopedFormatSettings&) = delete;
    TScopedFormatSettings& operator=(const TScopedFormatSettings&) = delete;

private:
    TFormatSettings FSaved;
};
