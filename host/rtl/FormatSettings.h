#pragma once
// The locale record: separators, date and time formats, currency layout and names.
#include <string>
#include "host/rtl/System.h"

struct TFormatSettings {
    String CurrencyString = u"$";
    Byte CurrencyFormat = 0;      // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    Byte NegCurrFormat = 0;       // 0..15, the platform's negative currency layouts
    Char ThousandSeparator = u',';   // 0: none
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

    bool operator==(const TFormatSettings&) const = default;

    // The fixed record of English (United States), locale 1033.
    static TFormatSettings EnglishUS();
    // The record of an installed POSIX locale ("de_DE.UTF-8"); the English (United States) record
    // for the C and POSIX locales and for a locale that is not installed.
    static TFormatSettings Create(const String& LocaleName);
};

// The process-wide current record, read at every use by the routines that take no settings.
// It starts as the English (United States) record; the unit start-up (RunUnitInitializations)
// rebuilds it with InitFormatSettingsFromLocale. Tests assign records to it explicitly.
extern TFormatSettings FormatSettings;

// Resets the current record from the user's locale: numbers from LC_NUMERIC, currency from
// LC_MONETARY, dates and times from LC_TIME (each as LC_ALL, the category's variable or LANG
// name it). A category in the C or POSIX locale keeps the English (United States) values. The
// program's global locale is never changed.
void InitFormatSettingsFromLocale();

// What a POSIX locale reports (nl_langinfo), as UTF-8 text; the input of the record mapping.
struct TPosixLocaleData {
    bool NumericIsC = false, MonetaryIsC = false, TimeIsC = false;   // categories in the C/POSIX locale
    std::string DecimalPoint = ".", ThousandsSep = ",";
    std::string CurrencySymbol = "$";
    int FracDigits = 2;                                  // 127 (CHAR_MAX): not given
    int PCsPrecedes = 1, PSepBySpace = 0;                // symbol before positive amounts, blank between
    int NCsPrecedes = 1, NSepBySpace = 0, NSignPosn = 1; // the same for negative ones; sign position 0..4
    std::string DateFmt = "%m/%d/%Y";                    // D_FMT
    std::string TimeFmt = "%r";                          // T_FMT
    std::string DateTimeFmt = "%a %d %b %Y %r %Z";       // D_T_FMT
    std::string AmStr = "AM", PmStr = "PM";
    std::string Months[12], AbMonths[12], Days[7], AbDays[7];   // empty: keep the English names
};

// The record for a locale's data: separators, currency layouts (CurrencyFormat from the symbol's
// place and blank, NegCurrFormat from those and the sign position), names, and the strftime
// formats rewritten in the runtime's pattern language ("%d.%m.%Y" gives "dd.MM.yyyy", "%H:%M:%S"
// gives "hh:mm:ss", "%I ... %p" the 12-hour clock with AMPM). The short time format is the long
// one without its seconds; the long date format comes from the date part of D_T_FMT with full
// day and month names.
TFormatSettings FormatSettingsFromPosix(const TPosixLocaleData& Data);

// A strftime format in the runtime's pattern language: separators are kept as written, letters
// and a "/" or ":" other than the record's DateSep and TimeSep are quoted, "%-d" and the like lose
// their leading zero, conversions without a counterpart (time zone, week numbers) are dropped.
String StrftimeToPattern(const std::string& Format, Char DateSep, Char TimeSep);
