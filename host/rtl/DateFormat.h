#pragma once
// Date and time as text: FormatDateTime's pattern language, the short conversions that follow the
// locale record, and the readers of dates and times typed in the record's short formats.
#include "host/rtl/DateTime.h"
#include "host/rtl/FormatSettings.h"
#include "host/rtl/System.h"

// FormatDateTime's pattern language (letters in any case):
//   c        the short date format, then the long time format when the time of day is not zero
//   d dd     day (1..31, 01..31); ddd dddd short and long day names; ddddd the short date format;
//   dddddd   the long date format
//   m mm     month (1..12, 01..12), or minutes right after an h/hh; mmm mmmm month names
//   yy yyyy  two- and four-digit year
//   h hh     hour (the 12-hour clock when an am/pm specifier follows); n nn minutes; s ss seconds
//            (more letters count as two)
//   z zzz    milliseconds with at least 1, 2 or 3 digits; t tt the short and long time formats
//   aaa aaaa short and long day names
//   am/pm a/p   the 12-hour clock with "am"/"pm" or "a"/"p" in the case written
//   ampm     the 12-hour clock with the record's TimeAMString/TimePMString
//   /  :     the record's date and time separators
//   "..." '...'  quoted text as it is; any other character itself
// An empty pattern means "c". Nested short/long formats are expanded at most twice.
String FormatDateTime(const String& Format, TDateTime DateTime);
String FormatDateTime(const String& Format, TDateTime DateTime, const TFormatSettings& FS);

String DateToStr(TDateTime Date);                                 // "ddddd"
String DateToStr(TDateTime Date, const TFormatSettings& FS);
String TimeToStr(TDateTime Time);                                 // "tt"
String TimeToStr(TDateTime Time, const TFormatSettings& FS);
String DateTimeToStr(TDateTime DateTime);                         // "c"
String DateTimeToStr(TDateTime DateTime, const TFormatSettings& FS);

// Readers following the record: a date is two or three numbers separated by the record's date
// separator, in the order of the first of the letters d, m, y in its short date format; with two
// numbers the year is the current one. A year of one or two digits is placed in the century window
// (TwoDigitYearCenturyWindow years back from the current year). A time is h[:n[:s[.z]]] with the
// record's time and decimal separators and an AM/PM before or after it (the record's strings or
// "AM"/"PM", any case); with AM/PM the hour must be 1..12. Blanks may stand between the parts.
// A date separator may follow a full three-number date ("5.3.2024."). StrToDateTime takes a date
// followed by a time, or either alone. The whole text must be read.
// Errors: EConvertError "'%s' is not a valid date", "'%s' is not a valid time",
// "'%s' is not a valid date and time".
bool TryStrToDate(const String& S, TDateTime& Value);
bool TryStrToDate(const String& S, TDateTime& Value, const TFormatSettings& FS);
bool TryStrToTime(const String& S, TDateTime& Value);
bool TryStrToTime(const String& S, TDateTime& Value, const TFormatSettings& FS);
bool TryStrToDateTime(const String& S, TDateTime& Value);
bool TryStrToDateTime(const String& S, TDateTime& Value, const TFormatSettings& FS);
TDateTime StrToDate(const String& S);
TDateTime StrToDate(const String& S, const TFormatSettings& FS);
TDateTime StrToTime(const String& S);
TDateTime StrToTime(const String& S, const TFormatSettings& FS);
TDateTime StrToDateTime(const String& S);
TDateTime StrToDateTime(const String& S, const TFormatSettings& FS);
TDateTime StrToDateDef(const String& S, TDateTime Default);
TDateTime StrToDateDef(const String& S, TDateTime Default, const TFormatSettings& FS);
TDateTime StrToTimeDef(const String& S, TDateTime Default);
TDateTime StrToTimeDef(const String& S, TDateTime Default, const TFormatSettings& FS);
TDateTime StrToDateTimeDef(const String& S, TDateTime Default);
TDateTime StrToDateTimeDef(const String& S, TDateTime Default, const TFormatSettings& FS);

// The clock, local time, to the millisecond.
TDateTime Now();
TDateTime Date();
TDateTime Time();
