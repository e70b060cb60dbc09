#pragma once
// The records and enumerations of the spreadsheet engine's access interface, the engine's small
// shared helpers (column letters, upper-casing, file search, cached locale records, date and
// number text helpers) and the message texts of this unit.
#include <cstdint>
#include <vector>
#include "host/rtl/SysUtils.h"
#include "host/rtl/Variants.h"

// ---------------------------------------------------------------------------------------------
// Message texts (placeholders follow the runtime's Format)
// ---------------------------------------------------------------------------------------------
inline constexpr const char16_t SVeskIndexOutOfRange[] =
    u"The index \"%d\" of the property \"%s\" is not in the range %d-%d";
inline constexpr const char16_t SVeskNoOpenFile[] = u"There is no open file";
inline constexpr const char16_t SVeskFileNotFound[] = u"Can't find the file \"%s\"";
inline constexpr const char16_t SVeskTrue[] = u"TRUE";
inline constexpr const char16_t SVeskFalse[] = u"FALSE";
inline constexpr const char16_t SVeskWmfInvalid[] = u"Wmf file is invalid";
inline constexpr const char16_t SVeskNoGridAssigned[] = u"There is no KivStringGrid assigned to this component";
inline constexpr const char16_t SVeskInvalidSheetName[] = u"Invalid sheet name: \"%s\"";
inline constexpr const char16_t SVeskInvalidNamedRange[] = u"Invalid named range: \"%s\"";

// ---------------------------------------------------------------------------------------------
// Cell and range records
// ---------------------------------------------------------------------------------------------
struct TXlsCellValue {
    Variant Value;          // empty, a number, a date, a text or a Boolean
    int XF = -1;            // format record index; -1: no cell (reading) or keep the format (writing)
    bool IsFormula = false; // the value is a formula's cached result
};

// Inclusive corners; 1-based at the interface; -1 in all four means no range.
struct TXlsCellRange {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

struct TXlsNamedRange {
    String Name;
    String RangeFormula;    // formula text starting with "="
    int OptionFlags = 0;    // the NAME record's option bits
    int NameSheetIndex = 0; // 1-based sheet the name belongs to
};

struct TRTFRun {
    Word FirstChar = 0;
    Word FontIndex = 0;
};
using TRTFRunList = std::vector<TRTFRun>;

struct TRichString {
    String Value;
    TRTFRunList RTFRuns;
};

using ByteArray = std::vector<uint8_t>;
using BooleanArray = std::vector<bool>;
using TColorPaletteRange = int;   // 1..56

// ---------------------------------------------------------------------------------------------
// Links, pictures, sheets, page setup
// ---------------------------------------------------------------------------------------------
enum THyperLinkType : uint8_t { hl_URL, hl_LocalFile, hl_UNC, hl_CurrentWorkbook };

struct THyperLink {
    THyperLinkType LinkType = hl_URL;
    String Description;
    String TargetFrame;
    String TextMark;
    String Text;
    String Hint;
};

// First and last cell a picture or comment box covers, dx in 1/1024 of the cell's width,
// dy in 1/255 of its height.
struct TImageProperties {
    int Col1 = 0;
    int dx1 = 0;
    int Row1 = 0;
    int dy1 = 0;
    int Col2 = 0;
    int dx2 = 0;
    int Row2 = 0;
    int dy2 = 0;
    String FileName;
};

// The drawing format's client anchor (18 bytes). Flag 0: move and size with the cells,
// 2: move but do not size, 3: neither.
#pragma pack(push, 1)
struct TClientAnchor {
    Word Flag = 0;
    Word Col1 = 0;
    Word Dx1 = 0;
    Word Row1 = 0;
    Word Dy1 = 0;
    Word Col2 = 0;
    Word Dx2 = 0;
    Word Row2 = 0;
    Word Dy2 = 0;
};
#pragma pack(pop)
static_assert(sizeof(TClientAnchor) == 18, "TClientAnchor is the 18-byte record of the file format");

enum TVeskAnchorType : uint8_t { at_MoveAndResize, at_MoveAndDontResize, at_DontMoveAndDontResize };
enum TXlsImgTypes : uint8_t { xli_Emf, xli_Wmf, xli_Jpeg, xli_Png, xli_Bmp, xli_Unknown };
enum TXlsSheetVisible : uint8_t { sv_Visible, sv_Hidden, sv_VeryHidden };

struct TXlsMargins {   // inches
    Extended Left = 0;
    Extended Top = 0;
    Extended Right = 0;
    Extended Bottom = 0;
    Extended Header = 0;
    Extended Footer = 0;
};

struct TPrinterDriverSettings {
    Word OperatingEnviroment = 0;
    ByteArray Data;   // the printer driver's private settings as the file keeps them
};

// ---------------------------------------------------------------------------------------------
// Format and font records of the interface
// ---------------------------------------------------------------------------------------------
enum TVeskFontStyle : uint8_t { flsBold, flsItalic, flsStrikeOut, flsSuperscript, flsSubscript };
using SetOfTVeskFontStyle = Set<TVeskFontStyle>;
enum TVeskUnderline : uint8_t { fu_None, fu_Single, fu_Double, fu_SingleAccounting, fu_DoubleAccounting };

struct TVeskFont {
    String Name;
    Word Size20 = 0;          // twentieths of a point
    int ColorIndex = 0;       // palette index
    SetOfTVeskFontStyle Style;
    TVeskUnderline Underline = fu_None;
    Byte Family = 0;
    Byte CharSet = 0;
};

enum TVeskBorderStyle : uint8_t {
    fbs_None, fbs_Thin, fbs_Medium, fbs_Dashed, fbs_Dotted, fbs_Thick, fbs_Double, fbs_Hair,
    fbs_Medium_dashed, fbs_Dash_dot, fbs_Medium_dash_dot, fbs_Dash_dot_dot, fbs_Medium_dash_dot_dot,
    fbs_Slanted_dash_dot
};

struct TVeskOneBorder {
    TVeskBorderStyle Style = fbs_None;
    int ColorIndex = 0;
};

enum TVeskDiagonalBorder : uint8_t { fdb_None, fdb_DiagDown, fdb_DiagUp, fdb_Both };

struct TVeskBorders {
    TVeskOneBorder Left;
    TVeskOneBorder Right;
    TVeskOneBorder Top;
    TVeskOneBorder Bottom;
    TVeskOneBorder Diagonal;
    TVeskDiagonalBorder DiagonalStyle = fdb_None;
};

using TVeskPatternStyle = int;   // the file format's fill pattern number, 0..19

struct TVeskFillPattern {
    TVeskPatternStyle Pattern = 0;
    int FgColorIndex = 0;
    int BgColorIndex = 0;
};

enum THVeskAlignment : uint8_t {
    fha_general, fha_left, fha_center, fha_right, fha_fill, fha_justify, fha_center_across_selection
};
enum TVVeskAlignment : uint8_t { fva_top, fva_center, fva_bottom, fva_justify, fva_distributed };

struct TVeskFormat {
    TVeskFont Font;
    TVeskBorders Borders;
    String Format;   // number-format text
    TVeskFillPattern FillPattern;
    THVeskAlignment HAlignment = fha_general;
    TVVeskAlignment VAlignment = fva_top;
    bool Locked = false;
    bool Hidden = false;
    int Parent = 0;   // parent style XF
    bool WrapText = false;
    bool ShrinkToFit = false;
    Byte Rotation = 0;
    Byte Indent = 0;
};

// ---------------------------------------------------------------------------------------------
// Helper routines
// ---------------------------------------------------------------------------------------------
// "A" for 1, "Z" for 26, "AA" for 27, "IV" for 256.
String ColumnToLetters(int Col);
// Unicode upper-casing.
String UpperCaseUnicode(const String& Text);
void InitNamedRange(TXlsNamedRange& Range);
// Top and Bottom moved by dRow, Left and Right by dCol.
TXlsCellRange OffsetRange(const TXlsCellRange& Range, int dRow, int dCol);
// The runtime's plain text of a variant (Null gives "").
String VariantToText(const Variant& Value);

// True for a name with a drive ("C:"), or one that starts with a path delimiter.
bool IsRootedPath(const String& FileName);
// The full name of an existing file: a rooted name as it is; else Path plus FileName when Path is
// not blank; else beside the executable, then beside the module that holds the engine. Raises
// Exception SVeskFileNotFound when there is none.
String SearchFileOnPath(const String& Path, const String& FileName);

// The two cached locale records: the engine's default (taken from the process-wide record the
// first time it is asked for) and the invariant one (English, United States). Callers may read
// and adjust them; they live for the whole process.
TFormatSettings& DefaultFormatSettings();
TFormatSettings& InvariantFormatSettings();
// Empty AM/PM strings become "AM" and "PM".
void EnsureAmPm(TFormatSettings& Settings);

// Reads a whole text as a number with "." as the decimal point, an optional sign and exponent.
bool TryValNumber(const String& Text, Extended& Value);
// Whether S holds Sub exactly at the 1-based position Pos.
bool MatchesAt(const String& Sub, const String& S, int Pos);
// Every Old outside double-quoted parts of Text replaced by New, compared without regard to case.
String ReplaceOutsideQuotes(const String& Text, const String& Old, const String& New);

// Whether a text the date parser read as Value is a real date or time rather than a decimal number
// such as 1.5 read as a time of day.
bool IsRealDate(const String& Text, double Value);
// The date recogniser of text entry. Value receives the spreadsheet's day serial of the text,
// Format the date and/or time format that fits it. Settings may be null (default settings);
// empty TimeFormat and DateFormat take the settings' short formats.
bool TryTextToDateTime(const String& Text, double& Value, String& Format, const TFormatSettings* Settings,
                       const String& TimeFormat, const String& DateFormat, bool& HasTime, bool& HasDate);

// Day serials of the spreadsheet and the runtime's TDateTime. In the 1900 system serials from 61 on
// are equal to TDateTime; serials 1..59 (1 January to 28 February 1900) are one day behind it,
// serial 60 is the 29 February 1900 the file format counts and serial 0 is "0 January 1900".
// In the 1904 system a serial is 1462 days behind TDateTime.
// SerialToDateTime fails for serial 60 (no such TDateTime); a time of day alone (0 <= s < 1) is
// kept as it is.
bool SerialToDateTime(double Serial, bool Is1904, TDateTime& Value);
double DateTimeToSerial(TDateTime Value, bool Is1904);

// The runtime's date-time formatting (its own pattern language) of a day serial; "##" when it
// cannot be formatted.
String FormatDateTimeSafe(const String& Format, bool Is1904, const TFormatSettings& Settings, double Value);
String FormatDateTimeDefault(const String& Format, bool Is1904, double Value);
