#pragma once
// The locale record: separators, date and time formats, currency layout and names.
#include "host/rtl/System.h"

struct TFormatSettings {
    String CurrencyString = u"$";
    Byte CurrencyFormat = 0;      // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    Byte NegCurrFormat = 0;       // 0..15, the platform's negative currency layouts
    Char ThousandSeparator = u',';
    Char DecimalSeparator = u'.';
    Byte CurrencyDecimals = 2;
    Char DateSeparator = u'/';
    Char TimeSeparator = u':';
    Char ListSeparator = u',';
    String ShortDateFormat = u"M/d/yyyy";
    String LongDateFormat = u"dddd, MMMM d, yyyy";
    String TimeAMString = u"AM";
    String TimePMString = u"PM";
    String ShortTimeFormat = u"h:mm AMPM";
    String LongTimeFormat = u"h:mm:ss AMPM";
    String ShortMonthNames[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                  u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    String LongMonthNames[12] = {u"January", u"February", u"March", u"April", u"May", u"June",
                                 u"July", u"August", u"September", u"October", u"November", u"December"};
    String ShortDayNames[7] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
    String LongDayNames[7] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
    Word TwoDigitYearCenturyWindow = 50;

    // The fixed record of English (United States), locale 1033.
    static TFormatSettings EnglishUS();
};

// The process-wide current record, read at every use by the routines that take no settings.
// Built from the user's locale at start-up; tests assign records to it explicitly.
extern TFormatSettings FormatSettings;

// Resets the current record from the user's locale (LC_ALL / LC_NUMERIC / LC_TIME / LANG).
void InitFormatSettingsFromLocale();
