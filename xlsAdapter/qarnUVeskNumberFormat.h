#pragma once
// Number-format rendering: turns a cell value and a spreadsheet number format (the text of a FORMAT
// record such as "#,##0.00;[Red]-#,##0.00" or "dd/mm/yyyy h:mm AM/PM") into the text the cell
// shows, the font colour the format asks for and whether the rendered section showed a date or a
// time.
//
// A format has up to four sections separated by ";" (positive; negative; zero; text). Conditions
// ([>100], [<=0], [=5], [<>1], [<5], [>=2]) choose a section; a colour name in the first bracket of
// a section ([Black] [Cyan] [Blue] [Green] [Magenta] [Red] [White] [Yellow], any case) sets the
// colour. Inside a section: digit placeholders 0 # ?, the decimal point, thousands and scaling
// commas, %, scientific E+ E-, fractions (# ?/?, ?/16), General, @ (text), literals (quoted text,
// \x, _x, *x, currency and locale tags [$€-407]), and date and time codes (d m y h s, AM/PM, A/P,
// elapsed [h] [mm] [ss], fractions of a second after s).
//
// Numbers are written with the process-wide locale record (FormatSettings); dates and times with
// the engine's default settings (DefaultFormatSettings) or a section's locale tag. Day serials
// follow the spreadsheet's own calendar (see SerialToDateTime).
#include <cstdint>
#include <vector>
#include "host/rtl/SysUtils.h"
#include "host/rtl/Variants.h"

// A section's condition: whether the section shows its value without the minus sign when it is
// chosen through its own condition (SupressNeg) or, as the second of two sections, because the
// first section's condition failed (SupressNegComp); Complement is the negation of the condition
// for the value; Assigned tells the section has a valid condition.
struct TResultCondition {
    bool SupressNeg = false;
    bool SupressNegComp = false;
    bool Complement = false;
    bool Assigned = false;
};
using TResultConditionArray = std::vector<TResultCondition>;

// The text of the 19 number signs shown when no section can show a value.
inline constexpr const char16_t NoSectionText[] = u"###################";

// Renders Value through Format. Color is left as it is unless the chosen section names a colour
// (0x00BBGGRR). Settings (may be null) are used for the system date and time tags [$-F800] and
// [$-F400]; null means the engine's default settings.
String FormatCellValue(const Variant& Value, const String& Format, bool Is1904, int32_t& Color,
                       const TFormatSettings* Settings = nullptr);
// The same, reporting whether the rendered section showed a date and/or a time.
String FormatValueText(const Variant& Value, const String& Format, bool Is1904, int32_t& Color, bool& HasDate,
                       bool& HasTime, const TFormatSettings* Settings = nullptr);
// Whether Format shows a date or a time for a positive number (10, 1900 date system).
bool IsDateTimeFormat(const String& Format, bool& HasDate, bool& HasTime, const TFormatSettings* Settings = nullptr);

// The spreadsheet's "General" text of a number: up to 15 significant digits, fixed notation for
// magnitudes from 1E-9 below 1E+16, scientific ("1.5E+20", "1E-10") outside; process-wide
// decimal separator.
String GeneralNumberText(double Value);
