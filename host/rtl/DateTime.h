#pragma once
// TDateTime: days since 30 December 1899 in the whole part, the time of day in the fraction.
#include "host/rtl/System.h"

using TDateTime = double;

constexpr int HoursPerDay = 24;
constexpr int MinsPerDay = 24 * 60;
constexpr int SecsPerDay = MinsPerDay * 60;
constexpr int MSecsPerDay = SecsPerDay * 1000;
constexpr int DateDelta = 693594;   // days from 1 January 0001 to 30 December 1899

bool IsLeapYear(Word Year);
Word DaysInAMonth(Word Year, Word Month);   // 0 for a month outside 1..12

bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Date);
bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time);
TDateTime EncodeDate(Word Year, Word Month, Word Day);              // EConvertError "Invalid argument to date encode"
TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec);     // EConvertError "Invalid argument to time encode"
void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day);
bool DecodeDateFully(TDateTime Date, Word& Year, Word& Month, Word& Day, Word& DOW);   // DOW 1 = Sunday; true in a leap year
void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec);
int DayOfWeek(TDateTime Date);   // 1 = Sunday .. 7 = Saturday
