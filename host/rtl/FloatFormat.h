#pragma once
// Floating-point and currency text: the runtime's FloatToText family, FormatFloat's pattern
// language and the text-to-number readers. Every routine without a settings argument reads the
// process-wide record FormatSettings at the call.
#include <cstdint>
#include "host/rtl/Currency.h"
#include "host/rtl/FormatSettings.h"
#include "host/rtl/System.h"

enum TFloatFormat : uint8_t { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// A value as decimal digits: 0.Digits * 10^Exponent. Digits are ASCII without trailing zeros; a
// zero value has no digits and Exponent 0. NaN has Exponent -32768, the infinities 32767.
struct TFloatRec {
    int16_t Exponent = 0;
    bool Negative = false;
    char Digits[21] = {};
};

// Rounds |Value| to at most Precision significant digits (1..18) and at most Decimals digits after
// the decimal point, halves away from zero. A value that rounds to zero is not negative.
void FloatToDecimal(TFloatRec& Result, long double Value, int Precision, int Decimals);
// The exact digits of a currency amount, rounded to at most Decimals fraction digits.
void CurrToDecimal(TFloatRec& Result, Currency Value, int Decimals);
// Text of a decimal record in one of the five formats:
// - ffGeneral: the shortest of fixed and scientific; scientific when the decimal exponent is above
//   Precision or the value is below 0.0001; the exponent has no "+" and at least Digits (0..4) digits.
// - ffExponent: "d.ddd" with Precision digits, "E", a sign and at least Digits (0..4) exponent digits.
// - ffFixed, ffNumber (with thousands separators), ffCurrency (the currency layouts): Digits (0..18)
//   fraction digits; a value with more integer digits than Precision is written as ffGeneral.
// NaN, +infinity and -infinity are "NAN", "INF" and "-INF".
String FloatRecToText(const TFloatRec& Rec, TFloatFormat Format, int Precision, int Digits, const TFormatSettings& FS);

String FloatToStrF(long double Value, TFloatFormat Format, int Precision, int Digits);
String FloatToStrF(long double Value, TFloatFormat Format, int Precision, int Digits, const TFormatSettings& FS);
// ffGeneral with 15 significant digits.
String FloatToStr(long double Value);
String FloatToStr(long double Value, const TFormatSettings& FS);
String CurrToStrF(Currency Value, TFloatFormat Format, int Digits);
String CurrToStrF(Currency Value, TFloatFormat Format, int Digits, const TFormatSettings& FS);
// Every significant digit of the amount, ffGeneral.
String CurrToStr(Currency Value);
String CurrToStr(Currency Value, const TFormatSettings& FS);

// FormatFloat's pattern language: up to three sections "positive;negative;zero"; "0" a digit that
// is always shown, "#" a digit shown when significant, the first "." the decimal separator, ","
// anywhere in the section turns thousands separators on, "E+" "E-" "e+" "e-" followed by "0"s
// scientific notation, text between double or single quotes as it is, any other character itself.
// An empty pattern gives FloatToStrF(Value, ffGeneral, 15, 0).
String FormatFloat(const String& Format, long double Value);
String FormatFloat(const String& Format, long double Value, const TFormatSettings& FS);
String FormatCurr(const String& Format, Currency Value);
String FormatCurr(const String& Format, Currency Value, const TFormatSettings& FS);

// Text to number: optional blanks around, an optional sign, digits with at most one decimal
// separator of the settings, an optional exponent ("E" or "e", optional sign, digits). No
// thousands separators; "NAN" and "INF" are not numbers (text entry must not store them); a
// value out of the double range is not valid, one too small to represent reads as 0.
// StrToFloat raises EConvertError "'%s' is not a valid floating point value".
bool TryStrToFloat(const String& S, double& Value);
bool TryStrToFloat(const String& S, double& Value, const TFormatSettings& FS);
bool TryStrToFloat(const String& S, long double& Value, const TFormatSettings& FS);
double StrToFloat(const String& S);
double StrToFloat(const String& S, const TFormatSettings& FS);
double StrToFloatDef(const String& S, double Default);
double StrToFloatDef(const String& S, double Default, const TFormatSettings& FS);
// The same text rules, rounded to four decimals (halves to even); NaN, infinities and amounts
// outside the currency range are not valid.
bool TryStrToCurr(const String& S, Currency& Value);
bool TryStrToCurr(const String& S, Currency& Value, const TFormatSettings& FS);
Currency StrToCurr(const String& S);
Currency StrToCurr(const String& S, const TFormatSettings& FS);
Currency StrToCurrDef(const String& S, Currency Default);
Currency StrToCurrDef(const String& S, Currency Default, const TFormatSettings& FS);
