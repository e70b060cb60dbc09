#pragma once
// The platform's lenient "date from text" recogniser (the automation date parser), used by text
// entry in the spreadsheet engine. It reads:
// - a date of two or three numbers joined by "/", "-", ".", "," or blanks or the record's date
//   separator. A first number of three or more digits is a year (year, month, day). Otherwise the
//   numbers follow the record's short date order (ShortDateFormat); when that gives no valid
//   date, day and month are swapped, then year-month-day is tried. With two numbers, a number
//   above 31 or of three or more digits is the year and the other the month (day 1); else they
//   are month and day (or day and month) of the current year.
// - month names (the record's long and short names, then the English ones, any case) in place of
//   the month number: "12 Jan 2024", "January 12, 2024", "Jan 2024" (day 1), "12-jan" (this year).
//   Day names (record's or English) are skipped.
// - a time of day h:mm[:ss] with ":" or the record's time separator, or a bare hour followed by
//   AM/PM ("3 PM"); AM/PM is the record's TimeAMString/TimePMString or "AM"/"PM"/"A"/"P", any
//   case, before or after an h:mm time but only after a bare hour (so "A1" is no time). With
//   AM/PM the hour is 1..12 (12 AM is midnight).
// - a date and a time in either order, or either alone. A bare number is not a date.
// Years of one or two digits fall in 1930..2029 (00-29 are 2000-2029, 30-99 are 1930-1999); years
// run to 9999. A date alone gives the day's serial, a time alone a fraction of day 0.
// Any other character, a fourth date number or an invalid date or time makes it fail.
#include "host/rtl/DateTime.h"
#include "host/rtl/FormatSettings.h"
#include "host/rtl/System.h"

bool TryVarDateFromStr(const String& Text, TDateTime& Value, const TFormatSettings& FS);
