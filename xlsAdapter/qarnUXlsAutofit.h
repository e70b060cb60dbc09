#pragma once
// Automatic row heights and column widths: how a cell's text is measured. The engine measures
// with the text measurer the desktop installs (host/rtl/TextMeasure.h); without one it refuses
// with ErrNoTextMeasurer and changes nothing.
//
// The rules, in pixels of a 96 dots-per-inch screen (one pixel is 15 twips):
// - A cell's text is its value rendered through the number format of its XF (Boolean and error
//   values as their texts), in the XF's font (name, size, bold, italic, underline, strike-out).
//   Line breaks (LF, CR LF or CR) start new lines.
// - Heights: a cell takes (lines x the font's line height + 2) pixels, at least one line even
//   when empty. With wrapping on, every line is broken at spaces into pieces that fit the
//   column's inner width (column width in pixels less 5); a word wider than that stands alone. A
//   row's height is the largest of its cells' and of one line in the row's own format.
// - Widths: a cell takes (its widest line + 5) pixels; an empty text takes nothing. A width in
//   pixels is given in 1/256 of the width of the digit "0" of the workbook's first font, rounded
//   up so that the text fits; column width in pixels = width x digit width / 256, rounded.
// - A merged cell widens no column and heightens no row: cells of a merged range of more than
//   one cell do not count. Hidden rows and columns keep their sizes; cells of hidden columns do
//   not count for row heights, cells of hidden rows not for column widths.
#include <functional>
#include <map>
#include <vector>
#include "host/rtl/TextMeasure.h"
#include "xlsAdapter/qarnUVeskMessages.h"

class TExcelFile;

inline constexpr const char16_t ErrNoTextMeasurer[] =
    u"Automatic row heights and column widths need a text measurer, and none is installed";

// What automatic sizes need of a sheet besides its cells.
struct TAutofitSheet {
    std::function<int(int Col)> ColWidth;   // 1/256 character, 0 for a hidden column; none: all shown, width 0
    std::vector<TXlsCellRange> Merged;      // 0-based merged ranges
};

// The text measurer, or the engine's refusal when none is installed.
ITextMeasurer& RequireTextMeasurer();

// Measures cells of one workbook by the rules above; formats are asked of the workbook once per XF.
class TAutofitMeasure {
public:
    TAutofitMeasure(TExcelFile& Workbook, ITextMeasurer& Measurer);

    // The text a cell with this value and XF shows.
    String CellText(const Variant& Value, int XF);
    // Height in twips of Text in the format XF, wrapped to ColWidth (1/256 character) when the
    // format wraps.
    int HeightTwips(int XF, const String& Text, int ColWidth);
    // Width in 1/256 character of Text in the format XF; 0 for an empty text.
    int Width256(int XF, const String& Text);

    // Pixels of the digit "0" in the workbook's first font (at least 1).
    int DigitWidth();
    static TMeasureFont FontOf(const TVeskFont& Font);

private:
    const TVeskFormat& Format(int XF);

    TExcelFile& FWorkbook;
    ITextMeasurer& FMeasurer;
    std::map<int, TVeskFormat> FFormats;
    int FDigitWidth = 0;
};

// Whether (Row, Col) lies in a merged range of more than one cell.
bool InMergedRange(const TAutofitSheet& Sheet, int Row, int Col);

// A size scaled by Adjustment (when it is not 1 and not negative; halves to even) and capped.
int AdjustedSize(int Size, Extended Adjustment, int Cap);
