#pragma once
// The formula vocabulary of the engine: the texts formula text is made of (punctuation, operator
// symbols, error constants, TRUE and FALSE), the messages of the formula code, the return-class
// enumeration and the table of the file format's built-in functions 0 to 367.
#include <cstdint>
#include "host/rtl/SysUtils.h"

// The class a formula's (or an operand's) result takes.
enum TFmReturnType : uint8_t { fmValue, fmRef, fmArray };

// ---------------------------------------------------------------------------------------------
// Formula text pieces
// ---------------------------------------------------------------------------------------------
inline constexpr const char16_t fmStartFormula[] = u"=";
inline constexpr const char16_t fmOpenParen[] = u"(";
inline constexpr const char16_t fmCloseParen[] = u")";
inline constexpr const char16_t fmOpenArray[] = u"{";
inline constexpr const char16_t fmCloseArray[] = u"}";
inline constexpr const char16_t fmArrayColSep[] = u",";
inline constexpr const char16_t fmArrayRowSep[] = u";";
inline constexpr const char16_t fmFunctionSep[] = u",";
inline constexpr const char16_t fmUnion[] = u",";
inline constexpr const char16_t fmRangeSep[] = u":";
inline constexpr const char16_t fmIntersect[] = u" ";
inline constexpr const char16_t fmStr[] = u"\"";
inline constexpr const char16_t fmSingleQuote[] = u"'";
inline constexpr const char16_t fmExternalRef[] = u"!";
inline constexpr const char16_t fmAbsoluteRef[] = u"$";
inline constexpr const char16_t fmPlus[] = u"+";
inline constexpr const char16_t fmMinus[] = u"-";
inline constexpr const char16_t fmMul[] = u"*";
inline constexpr const char16_t fmDiv[] = u"/";
inline constexpr const char16_t fmPower[] = u"^";
inline constexpr const char16_t fmAnd[] = u"&";
inline constexpr const char16_t fmPercent[] = u"%";
inline constexpr const char16_t fmTable[] = u"TABLE";
inline constexpr const char16_t fmTrue[] = u"TRUE";
inline constexpr const char16_t fmFalse[] = u"FALSE";
inline constexpr const char16_t fmErrNull[] = u"#NULL!";
inline constexpr const char16_t fmErrDiv0[] = u"#DIV/0!";
inline constexpr const char16_t fmErrValue[] = u"#VALUE!";
inline constexpr const char16_t fmErrRef[] = u"#REF!";
inline constexpr const char16_t fmErrName[] = u"#NAME?";
inline constexpr const char16_t fmErrNum[] = u"#NUM!";
inline constexpr const char16_t fmErrNA[] = u"#N/A";
// The text of an error code the file format does not define.
inline constexpr const char16_t fmErrUnknown[] = u"#VESK_UNKNOWN";

// ---------------------------------------------------------------------------------------------
// Messages of the formula code (the parser's and the walker's own are in qarnXlsMessages.h)
// ---------------------------------------------------------------------------------------------
inline constexpr const char16_t ErrStringStackEmpty[] = u"String Stack is empty";
inline constexpr const char16_t ErrWhiteSpaceStackEmpty[] = u"WhiteSpace Stack is empty";
inline constexpr const char16_t ErrReferencesNil[] = u"References must not be nil";
inline constexpr const char16_t ErrInvalidSheet[] = u"Invalid sheet: %s";
// The property name ErrPropertyIndexRange names for a function index out of the table.
inline constexpr const char16_t FunctionNameProperty[] = u"Function name";

// The seven error constants: code and text.
struct TFormulaErrorCode {
    uint8_t Code;
    const char16_t* Text;
};
inline constexpr int FormulaErrorCodeCount = 7;
extern const TFormulaErrorCode FormulaErrorCodes[FormulaErrorCodeCount];
// The text of an error code; fmErrUnknown for a code without one.
String ErrorCodeToText(int Code);
// The length of the longest error text (7, "#DIV/0!" and "#VALUE!").
int MaxErrorTextLength();

// ---------------------------------------------------------------------------------------------
// Built-in functions
// ---------------------------------------------------------------------------------------------
// One built-in function. MaxArgCount 30 means open-ended. The return class is the second byte of
// Flags (0 value, 1 reference, 2 array). ParamType holds one letter per argument position (V value,
// R reference, A array, - none); arguments beyond it take its last letter. Numbers without a
// function are named "NotAFunction" plus the number and take no arguments.
struct TCellFunctionData {
    int32_t Index;
    const char16_t* Name;
    uint8_t MinArgCount;
    uint8_t MaxArgCount;
    uint16_t Flags;
    const char16_t* ParamType;
};

inline constexpr int FunctionCount = 368;
extern const TCellFunctionData FuncNameArray[FunctionCount];

// The function with this index; raises ErrPropertyIndexRange (Index, "Function name", 0, 367)
// outside the table.
const TCellFunctionData& FunctionByIndex(int Index);
// The index of the first function whose name equals Name exactly (case-sensitive), -1 for none.
int FindFunctionByName(const String& Name);
// The return class of a function.
TFmReturnType FunctionReturnType(const TCellFunctionData& Func);
// The kind letter of argument ArgIndex (0-based): the last letter for arguments beyond the list,
// 'V' for a function without kinds.
char16_t FunctionArgKind(const TCellFunctionData& Func, int ArgIndex);
