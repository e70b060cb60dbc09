#pragma once
// The bottom of the spreadsheet engine: its exception class, its message texts, the byte-array
// types, little-endian access to record data, checked counters and BIFF8 string helpers.
#include <cstdint>
#include <functional>
#include "host/rtl/SysUtils.h"

// The engine's exception class. Formula token errors raise a class derived from it; every other
// engine failure is the runtime's plain Exception carrying one of the texts below.
RTL_DECLARE_EXCEPTION(EExcelException, Exception);

// ---------------------------------------------------------------------------------------------
// Message texts, in table order. Placeholders follow the runtime's Format.
// ---------------------------------------------------------------------------------------------
inline constexpr const char16_t ErrFileInvalid[] = u"The file \"%s\" is invalid";
inline constexpr const char16_t ErrExcelRecordsInvalid[] = u"Error reading Excel records. File invalid";
inline constexpr const char16_t ErrRecordIdInvalid[] = u"Record with ID 0x%x is invalid";
inline constexpr const char16_t ErrFormulaTokenUnsupported[] = u"Error reading formula, Token Id: 0x%2x is not supported";
inline constexpr const char16_t ErrFormulaAtCellUnsupported[] = u"Formula at Row %d, column %d is not supported. Token Id: 0x%2x";
inline constexpr const char16_t ErrWorksheetNameToken[] = u"Error in Worksheet name: \"%s\". Token Id: 0x%2x";
inline constexpr const char16_t ErrCondFormatToken[] = u"Bad Conditional format. Token Id: 0x%2x";
inline constexpr const char16_t ErrChartFormulaToken[] = u"Error in Chart formula. Token Id: 0x%2x";
inline constexpr const char16_t ErrReadingRecord[] = u"Error reading record";
inline constexpr const char16_t ErrTemplateVersion[] = u"Template file is saved with an invalid Excel version";
inline constexpr const char16_t ErrTooManyEntries[] = u"Too many entries for this kind of record (%d out of a maximum of %d)";
inline constexpr const char16_t ErrSectionNotLoaded[] = u"A section of the workbook is not loaded";
inline constexpr const char16_t ErrTwoContinues[] = u"Trying to add more than one CONTINUE record to the same record";
inline constexpr const char16_t ErrUnsupportedDrawing[] = u"The file has an usupported drawing record";
inline constexpr const char16_t ErrInvalidCondFormat[] = u"Invalid conditional format record";
inline constexpr const char16_t ErrSheetNameExists[] = u"Sheet name already exists: %s";
inline constexpr const char16_t ErrDuplicatedRow[] = u"Duplicated ROW record";
inline constexpr const char16_t ErrMissingRow[] = u"Missing ROW Record for row %d";
inline constexpr const char16_t ErrInsertAndCopyRowsArgs[] = u"Ivalid arguments to call InsertAndCopyRows";
inline constexpr const char16_t ErrInvalidSheetNumber[] = u"Sheet number \"%d\" invalid. Must be between %d and %d";
inline constexpr const char16_t ErrEscherNotLoaded[] = u"Escher record is not fully loaded";
inline constexpr const char16_t ErrLoadingEscher[] = u"Error loading Escher record";
inline constexpr const char16_t ErrEscherDuplicatedBStore[] = u"Error loading Escher record. Duplicated BStore";
inline constexpr const char16_t ErrEscherDuplicatedDg[] = u"Error loading Escher record. Duplicated Dg";
inline constexpr const char16_t ErrEscherDuplicatedDgg[] = u"Error loading Escher record. Duplicated Dgg";
inline constexpr const char16_t ErrEscherDuplicatedSolver[] = u"Error loading Escher record. Duplicated Solver container";
inline constexpr const char16_t ErrProcessingEscher[] = u"Error processing Escher record";
inline constexpr const char16_t ErrLogicalError[] = u"Vesk: Logical Error";
inline constexpr const char16_t ErrCantCopyOleObjects[] = u"Can't copy OLE objects embedded on a sheet";
inline constexpr const char16_t ErrInvalidCellErrorCode[] = u"Invalid cell error code: \"%s\"";
inline constexpr const char16_t ErrInvalidCellValue[] = u"Invalid cell value: \"%s\"";
inline constexpr const char16_t ErrCantWriteToFile[] = u"Can't write to file \"%s\". Check it is not in use by another user";
inline constexpr const char16_t ErrSharedFormulaNotFound[] = u"Can't find Shared Formula";
inline constexpr const char16_t ErrStrLenLength[] = u"StrLenLength should be 1 or 2";
inline constexpr const char16_t ErrInvalidStringRecord[] = u"Invalid String record";
inline constexpr const char16_t ErrNotImplementedRecord[] = u"This file has a not implemented kind of record: %s";
inline constexpr const char16_t SheetBaseName[] = u"Sheet";
inline constexpr const char16_t ErrTooManyPageBreaks[] = u"Too many manual Page breaks for this sheet";
inline constexpr const char16_t ErrInvalidRow[] = u"Invalid Row (%d)";
inline constexpr const char16_t ErrInvalidColumn[] = u"Invalid Column (%d)";
inline constexpr const char16_t ErrPropertyIndexRange[] = u"The index \"%d\" of the property \"%s\" is not in the range %d-%d";
inline constexpr const char16_t ErrFilePasswordProtected[] = u"File is password protected";
inline constexpr const char16_t ErrStringExpected[] = u"String expected";
inline constexpr const char16_t ErrUnexpectedEndOfFormula[] = u"Unexpected end of formula: \"%s\"";
inline constexpr const char16_t ErrUnexpectedChar[] = u"Unexpected char \"%s\" at pos %d on formula: \"%s\"";
inline constexpr const char16_t ErrUnterminatedString[] = u"Unterminated string on formula: \"%s\"";
inline constexpr const char16_t ErrMissingParenthesis[] = u"Missing closing parentheses on formula: \"%s\"";
inline constexpr const char16_t ErrFormulaTooLong[] = u"Formula too long: \"%s\"";
inline constexpr const char16_t ErrUnexpectedIdentifier[] = u"Unexpected Identifier: \"%s\" on formula \"%s\"";
inline constexpr const char16_t ErrFunctionNotFound[] = u"Function not found: \"%s\" on formula \"%s\"";
inline constexpr const char16_t ErrInvalidParameterCount[] = u"Invalid number of parameters to function \"%s\": Expected %d and found %d";
inline constexpr const char16_t ErrFormulaNotEvaluable[] = u"Formula can't be evaluated: \"%s\"";
inline constexpr const char16_t ErrFormulaMustStartWithEqual[] = u"Formula must start with \"=\": \"%s\"";
inline constexpr const char16_t ErrSelectVisibleSheet[] = u"To save this file, you must select a visible sheet";
inline constexpr const char16_t ErrNoVisibleSheets[] = u"There are not visible sheets on the file";

// ---------------------------------------------------------------------------------------------
// Byte arrays and shared records
// ---------------------------------------------------------------------------------------------
// The view of a record's data buffer, and a pointer to it.
using ArrayOfByte = uint8_t[];
using PArrayOfByte = uint8_t*;

// The 4-byte header in front of every BIFF8 record.
struct TRecordHeader {
    Word Id = 0;
    Word Size = 0;
};

class TNameRecordList;

// Maps a sheet reference to an Integer (external-sheet index to sheet index, or back).
using TGetSheet = std::function<int(Word)>;

// The context of row, column and sheet operations across sheets.
struct TSheetInfo {
    int InsSheet = -1;
    int FormulaSheet = -1;
    TGetSheet GetSheet;
    TGetSheet SetSheet;
    TNameRecordList* Names = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Little-endian access to a data buffer (no bounds checks: callers check the record's size)
// ---------------------------------------------------------------------------------------------
inline Word GetWord(const uint8_t* Data, int64_t Pos) {
    return static_cast<Word>(Data[Pos] | (Data[Pos + 1] << 8));
}
inline uint32_t GetCardinal(const uint8_t* Data, int64_t Pos) {
    return static_cast<uint32_t>(Data[Pos]) | (static_cast<uint32_t>(Data[Pos + 1]) << 8) |
           (static_cast<uint32_t>(Data[Pos + 2]) << 16) | (static_cast<uint32_t>(Data[Pos + 3]) << 24);
}
inline void SetWord(uint8_t* Data, int64_t Pos, uint32_t Value) {
    Data[Pos] = static_cast<uint8_t>(Value);
    Data[Pos + 1] = static_cast<uint8_t>(Value >> 8);
}
inline void SetCardinal(uint8_t* Data, int64_t Pos, uint32_t Value) {
    Data[Pos] = static_cast<uint8_t>(Value);
    Data[Pos + 1] = static_cast<uint8_t>(Value >> 8);
    Data[Pos + 2] = static_cast<uint8_t>(Value >> 16);
    Data[Pos + 3] = static_cast<uint8_t>(Value >> 24);
}
// Adds Delta to the u32 at Pos, wrapping around.
inline void IncCardinal(uint8_t* Data, int64_t Pos, int64_t Delta) {
    SetCardinal(Data, Pos, static_cast<uint32_t>(GetCardinal(Data, Pos) + static_cast<uint64_t>(Delta)));
}

// ---------------------------------------------------------------------------------------------
// Counting with a maximum. The checked forms raise ErrTooManyEntries (new value, Max) and store
// nothing when the new value is below 0 or above Max.
// ---------------------------------------------------------------------------------------------
void IncWord(uint8_t* Data, int64_t Pos, int64_t Delta, int64_t Max);
void IncByte(uint8_t* Data, int64_t Pos, int64_t Delta, int64_t Max);
void IncMax(Word& W, int64_t Delta, int64_t Max);
// W + Delta limited to Min..Max.
void IncWordClamped(Word& W, int64_t Delta, int64_t Max, int64_t Min);

// ---------------------------------------------------------------------------------------------
// BIFF8 strings: a character count (u16 when Length16, else a byte; absent with UseExtStrLen,
// where ExtStrLen is the count), an option byte (0x01 16-bit characters, 0x04 far-east data,
// 0x08 rich-text runs), the run count (u16) and far-east size (u32) when flagged, the characters,
// 4 bytes per run and the far-east data.
// DataSize is the number of valid bytes at Data: a string that does not fit in it raises
// ErrReadingRecord instead of reading past the buffer.
// ---------------------------------------------------------------------------------------------
int64_t GetStrLen(bool Length16, const uint8_t* Data, int64_t Pos, Word ExtStrLen, bool UseExtStrLen,
                  int64_t DataSize);
// StrLen receives the total size (as GetStrLen) and Text the characters, 8-bit ones widened.
void ReadUnicodeString(bool Length16, const uint8_t* Data, int64_t Pos, int64_t& StrLen, String& Text,
                       Word ExtStrLen, bool UseExtStrLen, int64_t DataSize);

// ---------------------------------------------------------------------------------------------
// Text conversions (no code page involved)
// ---------------------------------------------------------------------------------------------
// True when some character is above 255.
bool IsWide(const String& Text);
// Byte i is the low 8 bits of character i.
AnsiString UnicodeToByteString(const String& Text);
// Each character as one byte at Dest + Pos onward; characters above 255 become '?'.
void WideToByteArray(const String& Text, uint8_t* Dest, int64_t Pos);
// Character i is byte i.
String ByteStringToUnicode(const AnsiString& Bytes);
