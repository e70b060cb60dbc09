#pragma once
// Dates, times and exact decimal amounts as the text databases exchange them
// ("2024-03-05 14:30:00.250", "-1234.5678").
#include "host/rtl/Currency.h"
#include "host/rtl/DateTime.h"
#include "host/rtl/System.h"

namespace Data {

// "yyyy-mm-dd hh:nn:ss", with ".zzz" added when the value has milliseconds.
String DateTimeToIsoText(TDateTime Value);
// Reads "yyyy-mm-dd", "yyyy-mm-dd hh:nn[:ss[.fff]]" (or with "T" between date and time, and a
// trailing "Z"), or a time alone "hh:nn[:ss[.fff]]". False for anything else.
bool TryIsoTextToDateTime(const String& Text, TDateTime& Value);
// A date and a time of day joined into one value, the way the runtime counts days before 1899
// (the time of day always runs forward from midnight).
TDateTime CombineDateTime(TDateTime Date, TDateTime Time);

// An amount as plain decimal text with four decimals, whatever the locale: "-1234.5000".
String CurrencyToDecimalText(Currency Value);
// Plain decimal text ("12", "-0.5", "1234.56789", blanks around allowed; no exponent, no
// thousands separators) as a currency amount, decimals past the Decimals-th (0 to 4) rounded half
// away from zero. False for anything else or a value out of range.
bool TryDecimalTextToCurrency(const String& Text, Currency& Value, int Decimals = 4);
// The shortest decimal text that reads back as Value ("1.235", "-0.1"), without an exponent.
String DoubleToDecimalText(double Value);

}  // namespace Data
