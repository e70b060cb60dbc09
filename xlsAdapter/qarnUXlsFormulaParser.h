#pragma once
// Formula token arrays rendered as formula text ("=SUM($A$1:B3)*2"), and the pieces of formula
// text the renderer and the parser share: numbers in the file format's own notation (a "." for
// the decimal point whatever the locale), references and sheet prefixes.
//
// A token array lies in a buffer: its byte count cce (u16) at P-2, the tokens from P to P+cce-1,
// then the extra data of array constants and memory areas.
#include <cstdint>
#include <vector>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUXlsReferencesIntf.h"

// The formula text of the token array at P of Data (DataSize bytes valid). CellList answers
// names, sheet prefixes and the ARRAY and TABLE records of anchors; it may be null for formulas
// that need none of these (else EAssertionFailed "References must not be nil").
// Raises ErrFormulaTokenUnsupported for a token it cannot render, ErrReadingRecord when the
// array runs past the buffer, ErrStringStackEmpty for missing operands.
String TokensToFormulaText(const uint8_t* Data, int64_t DataSize, int64_t P, TFormulaReferences* CellList);
inline String TokensToFormulaText(const std::vector<uint8_t>& Data, int64_t P, TFormulaReferences* CellList) {
    return TokensToFormulaText(Data.data(), static_cast<int64_t>(Data.size()), P, CellList);
}

// The general text of a number with at most 15 significant digits, "." as the decimal point and
// "E+"/"E-" before an exponent ("0.5", "1E+20", "1E-5").
String FloatToInvariantText(double Value);
// The reverse: "." as the decimal point, an optional exponent; raises EConvertError for text that
// is not a number.
double InvariantTextToFloat(const String& Text);

// A text constant in double quotes, each double quote inside doubled.
String QuotedFormulaString(const String& Text);

// References. A column word holds the column in its low byte, bit 14 set for a relative column
// and bit 15 set for a relative row; a "$" stands before each absolute part.
String CellReferenceText(int Row, uint16_t ColWord);
// An area: first:last, whole columns ("A:B") when it spans every row, whole rows ("1:3") when it
// spans every column.
String AreaReferenceText(int Row1, int Row2, uint16_t Col1Word, uint16_t Col2Word);

// Letters of formula text: those of every script (identifiers, unquoted sheet names).
bool IsFormulaLetter(char16_t C);

// Whether a sheet name must be put in apostrophes in formula text: any character but letters,
// digits, "_" and "."; a leading digit or "."; a name that reads as a cell reference in A1 or
// R1C1 notation, or as TRUE or FALSE.
bool SheetNameNeedsQuotes(const String& Name);
// The prefix of a 3-D reference or external name, "!" included: "Sheet1!", "'My sheet'!",
// "'It''s'!", "Sheet1:Sheet3!", "[Book.xls]Sheet1!", "'C:\dir\[Book.xls]Sheet1'!"; a book
// without sheets gives "[Book.xls]!" or "'C:\dir\Book.xls'!"; the add-in book and this workbook
// without sheets (its global names) give nothing, and a deleted local sheet "#REF!".
String ExternSheetPrefix(const TExternSheetNames& Names);
