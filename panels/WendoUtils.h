#pragma once
// String utilities shared by the library: blank tests, trimming, joining and splitting, paths,
// the text forms of fonts, points and rectangles, rectangle geometry, and the value ciphers of
// the settings store.
#include <initializer_list>
#include <vector>
#include "host/rtl/Classes.h"
#include "host/rtl/Types.h"
#include "host/vcl/Graphics.h"

// The separator of the text forms (a constant of the library, not the locale's).
constexpr Char WendoListSeparator = u',';

bool WendoIsBlank(const String& S);
String WendoTrim(const String& S);
String WendoFillString(int Count, Char Ch);
String WendoJoinStrings(const std::vector<String>& Values, Char Sep);
String WendoJoinIntegers(const std::vector<int>& Values, Char Sep);
// Clears List and fills it with the pieces of S (nothing at all for an empty S or no list).
void WendoSplitString(const String& S, Char Sep, TStrings* List);
int WendoCountChar(const String& S, Char Ch);
String WendoCutAtLastChar(const String& S, Char Ch);
String WendoIncludeBackslash(const String& S);
String WendoExcludeBackslash(const String& S);
bool WendoStrAt(const String& S, int Index, const String& Sub);
const Char* WendoPWideCharOf(const String& S);
void WendoWriteAnsiString(const AnsiString& S, TStream& Stream);
AnsiString WendoReadAnsiString(TStream& Stream, int Count);
String WendoByteToStr(Byte B);

// The system's ANSI code page (Windows-1252; its five unused bytes map to the same code points),
// one byte per character both ways. Characters it lacks become "?".
AnsiString WendoStrToAnsi(const String& S);
String WendoAnsiToStr(const AnsiString& S);

String WendoFontToStr(TFont* Font);
void WendoStrToFont(const String& S, TFont* Font);
String WendoPointToStr(const TPoint& P);
TPoint WendoStrToPoint(const String& S);
String WendoRectToStr(const TRect& R);
TRect WendoStrToRect(const String& S);

int WendoMaxInt(std::initializer_list<int> Values);
int WendoMinInt(std::initializer_list<int> Values);
double WendoMinFloat(std::initializer_list<double> Values);
inline int WendoRectWidth(const TRect& R) { return R.Right - R.Left; }
inline int WendoRectHeight(const TRect& R) { return R.Bottom - R.Top; }
inline void WendoRectSize(const TRect& R, int& W, int& H) { W = R.Right - R.Left; H = R.Bottom - R.Top; }
bool WendoRectInRect(const TRect& Inner, const TRect& Outer);
void WendoFitRect(const TRect& Source, const TRect& Bounds, TRect& Dest);
void WendoRotatedBounds(TRect& R, int Angle);
int64_t WendoFileSize(const String& FileName);

// The nearest integer, halves to the even neighbour.
int WendoRound(double X);

// The value ciphers. They hide a value from casual view in a settings file and are no
// protection: the key cipher is a 16-bit running-key XOR, the text form a printable encoding.
String WendoKeyEncodeString(const String& S, Word Key);
String WendoKeyDecodeString(const String& S, Word Key);
String WendoTextEncodeString(const String& S);
// EConvertError for a text without ":".
String WendoTextDecodeString(const String& S);
