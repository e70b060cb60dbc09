#pragma once
// Inner workings of the number-format renderer, shared by its source files.
#include <cstddef>
#include <cstdint>
#include <vector>
#include "xlsAdapter/qarnUVeskNumberFormat.h"

namespace VeskNumberFormat {

// ---------------------------------------------------------------------------------------------
// Sections and conditions
// ---------------------------------------------------------------------------------------------
struct TSections {
    String Text[4];
    int Count = 0;
    TResultConditionArray Conditions = TResultConditionArray(4);
    int FirstHolding = -1;   // 0-based first section whose condition holds, or -1
};

// Splits Format into sections and evaluates the conditions against X.
TSections SplitSections(const String& Format, double X);
// Chooses the 0-based section for X (-1: none usable) and whether its minus sign is suppressed.
int ChooseSection(const TSections& Sections, double X, bool& SuppressMinus);
// The colour step: when Section starts with a colour bracket, sets Color and returns the position
// after it; otherwise returns 0.
size_t ApplyColour(const String& Section, int32_t& Color);

// ---------------------------------------------------------------------------------------------
// Tokens of a numeric section
// ---------------------------------------------------------------------------------------------
enum TTokenKind : uint8_t {
    tkLiteral,        // Text
    tkDigit,          // Ch: '0' '#' '?'
    tkLiteralDigit,   // Ch: '1'..'9' (a fixed denominator after a fraction slash, else literal)
    tkDecimalPoint,
    tkComma,          // grouping, scaling or literal, decided by the classification
    tkPercent,
    tkExponent,       // Text: "E+", "E-", "e+" or "e-"
    tkSlash,          // fraction slash, date separator or literal, decided by the classification
    tkGeneral,
    tkDay,            // Count letters
    tkMonth,
    tkMinute,         // an M run that the classification found to be minutes
    tkYear,
    tkHour,
    tkSecond,
    tkSubSecond,      // Count digits of a fraction of a second
    tkAmPm,           // AM/PM: the locale's AM and PM strings
    tkAP,             // A/P as written
    tkTimeSep,
    tkHostLetter,     // Text: other letters the date formatter knows (c, n, t ...)
    tkElapsed,        // Ch 'H', 'M' or 'S', Count letters
};

enum TCommaRole : uint8_t { crLiteral, crGrouping, crScaling };

struct TToken {
    TTokenKind Kind = tkLiteral;
    String Text;
    Char Ch = 0;
    int Count = 0;
    TCommaRole Comma = crLiteral;
    bool Fraction = false;   // tkSlash: a fraction slash
};

// Where a section's number goes: the token positions of its parts and what scales it.
struct TNumberLayout {
    std::vector<size_t> Int, Dec, Exp, Num, Den;
    size_t DecimalPoint = SIZE_MAX;
    size_t Exponent = SIZE_MAX;
    size_t Slash = SIZE_MAX;
    int FixedDenominator = 0;
    size_t FixedEnd = 0;   // one past the fixed denominator's tokens
    bool Grouping = false;
    int Scaling = 0;
    int Percent = 0;
    bool General = false;
    // A plain number: whole-number placeholders ("#" before "0"), grouping commas, one decimal
    // point and "0" decimals, nothing else; written in one pass by RenderPlainNumber.
    bool Plain = false;
    int IntZeros = 0;   // the "0" whole-number placeholders of a plain number
};

struct TSection {
    std::vector<TToken> Tokens;
    bool Unreadable = false;                  // some character no rule reads
    TFormatSettings* Settings = nullptr;  // the default settings or a locale tag's
    bool HasDateTime = false;                 // date, time or elapsed codes
    bool HasDateCodes = false;                // day, month, year or letters that show the date
    bool HasAmPm = false;
    // The number layout, made from Tokens when the section first renders a number.
    mutable bool LayoutReady = false;
    mutable TNumberLayout Layout;
};

TNumberLayout AnalyseNumberLayout(const TSection& Section);
// The section's layout, made on first use.
const TNumberLayout& NumberLayout(const TSection& Section);

// Reads a numeric section from position Start. HostPattern reads a pattern of the runtime's own
// date formatter (the locale's long date and time formats): single quotes quote, "AMPM" is a
// marker.
TSection ScanSection(const String& Section, size_t Start, bool HostPattern = false);

// Characters a section shows as they stand.
bool IsLiteralChar(Char C);

// The settings a locale id gives; false when there are none for it.
bool TryLocaleSettings(uint32_t Lcid, TFormatSettings& Settings);

// ---------------------------------------------------------------------------------------------
// Rendering
// ---------------------------------------------------------------------------------------------
// Fills Out (one text per token) for the number tokens of the section; Value is the magnitude to
// show. Returns whether the shown number is not zero. Sections without number tokens give false.
bool RenderNumberTokens(const TSection& Section, double Value, std::vector<String>& Out);
// The text of a magnitude through a section whose layout is Plain; returns whether the shown
// number is not zero.
bool RenderPlainNumber(const TNumberLayout& Layout, double Value, String& Text);
// Whether the section holds number placeholders or General.
bool HasNumberTokens(const TSection& Section);

// Renders a section with date or time codes for the day serial Value (not negative), with every
// token's text already in Out for literals and numbers. Sets HasDate and HasTime.
String RenderDateSection(const TSection& Section, double Value, bool Is1904, std::vector<String>& Out,
                         bool& HasDate, bool& HasTime);

// The decimal digits of a magnitude rounded to 15 significant digits: Value = 0.Digits * 10^Exponent,
// Digits without trailing zeros, empty for zero.
void SignificantDigits(double Value, std::string& Digits, int& Exponent);
// Rounds a digit string (0.Digits * 10^Exponent) to Keep digits, halves away from zero.
void RoundDigitString(std::string& Digits, int& Exponent, int Keep);

}  // namespace VeskNumberFormat
