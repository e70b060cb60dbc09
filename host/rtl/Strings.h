#pragma once
// The runtime's string routines. Positions are 1-based; 0 means "not found".
#include "host/rtl/System.h"

inline int Length(const String& S) { return static_cast<int>(S.size()); }

// Up to Count characters from position Index; an Index below 1 counts as 1, past the end gives "".
String Copy(const String& S, int Index, int Count);
// Position of the first Sub in S, or 0. An empty Sub is never found.
int Pos(const String& Sub, const String& S);
// Pos starting at Offset; 0 when Offset is below 1 or past the end.
int PosEx(const String& Sub, const String& S, int Offset = 1);
// Removes Count characters at Index; nothing happens for an Index outside 1..Length.
void Delete(String& S, int Index, int Count);
// Inserts Source before position Index (clamped to 1..Length+1).
void Insert(const String& Source, String& S, int Index);

// Trimming removes blanks and control characters (code 32 and below).
String Trim(const String& S);
String TrimLeft(const String& S);
String TrimRight(const String& S);

// ASCII-only case mapping.
String UpperCase(const String& S);
String LowerCase(const String& S);
// Unicode case mapping.
String AnsiUpperCase(const String& S);
String AnsiLowerCase(const String& S);
String WideUpperCase(const String& S);
String WideLowerCase(const String& S);
Char UpCase(Char C);   // ASCII only

// ASCII case-insensitive comparison: < 0, 0, > 0.
int CompareText(const String& A, const String& B);
bool SameText(const String& A, const String& B);
// Ordinal comparison.
int CompareStr(const String& A, const String& B);
bool SameStr(const String& A, const String& B);
// Unicode case-insensitive comparison (by upper-cased text).
int AnsiCompareText(const String& A, const String& B);
bool AnsiSameText(const String& A, const String& B);
int AnsiCompareStr(const String& A, const String& B);
int AnsiPos(const String& Sub, const String& S);

enum TReplaceFlag : uint8_t { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = Set<TReplaceFlag>;
// Replaces the first (or, with rfReplaceAll, every) OldPattern; rfIgnoreCase compares without case.
String StringReplace(const String& S, const String& OldPattern, const String& NewPattern, TReplaceFlags Flags);

// S in single quotes, inner quotes doubled.
String QuotedStr(const String& S);
String AnsiQuotedStr(const String& S, Char Quote);
// Reverses AnsiQuotedStr from position Pos (0-based index into S); advances Pos past the closing quote.
String AnsiExtractQuotedStr(const String& S, size_t& Pos, Char Quote);
String AnsiDequotedStr(const String& S, Char Quote);

String StringOfChar(Char C, int Count);
String DupeString(const String& S, int Count);
bool StartsText(const String& SubText, const String& Text);
bool EndsText(const String& SubText, const String& Text);
bool StartsStr(const String& SubText, const String& Text);
bool EndsStr(const String& SubText, const String& Text);
String LeftStr(const String& S, int Count);
String RightStr(const String& S, int Count);
String ReverseString(const String& S);
String AdjustLineBreaks(const String& S);   // every CR, LF or CR LF becomes CR LF

inline const String sLineBreak = u"\r\n";

// Integers as text.
String IntToStr(int64_t Value);
String UIntToStr(uint64_t Value);
String IntToHex(int64_t Value, int Digits);   // upper-case, at least Digits digits
// Text to integer: optional blanks, sign, decimal digits or "$"/"0x" hex. EConvertError
// "'%s' is not a valid integer value" on anything else or on overflow.
int StrToInt(const String& S);
int64_t StrToInt64(const String& S);
int StrToIntDef(const String& S, int Default);
int64_t StrToInt64Def(const String& S, int64_t Default);
bool TryStrToInt(const String& S, int& Value);
bool TryStrToInt64(const String& S, int64_t& Value);
bool StrToBool(const String& S);
bool TryStrToBool(const String& S, bool& Value);
String BoolToStr(bool B, bool UseBoolStrs = false);
