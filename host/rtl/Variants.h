#pragma once
// Variant: a value of one of the runtime's variant kinds, tagged with the runtime's type codes,
// with the runtime's conversions between them:
// - Empty reads as 0, "" or False; Null refuses every conversion (EVariantTypeCastError
//   "Could not convert variant of type (Null) into type (...)") except through VarToStr/VarToStrDef.
// - Booleans read as the text "True"/"False" and as the numbers -1/0.
// - Numbers read as text with the current locale record (FloatToStr, CurrToStr, DateTimeToStr);
//   text reads as a number through the current locale (StrToFloat rules, and "True"/"False").
// - Conversions to integer kinds round halves to even and raise EVariantOverflowError
//   ("Variant overflow") when the value does not fit.
#include <cstdint>
#include "host/rtl/Currency.h"
#include "host/rtl/DateTime.h"
#include "host/rtl/Exceptions.h"
#include "host/rtl/System.h"

using TVarType = uint16_t;

constexpr TVarType varEmpty = 0x0000;
constexpr TVarType varNull = 0x0001;
constexpr TVarType varSmallint = 0x0002;
constexpr TVarType varInteger = 0x0003;
constexpr TVarType varSingle = 0x0004;
constexpr TVarType varDouble = 0x0005;
constexpr TVarType varCurrency = 0x0006;
constexpr TVarType varDate = 0x0007;
constexpr TVarType varOleStr = 0x0008;
constexpr TVarType varError = 0x000A;
constexpr TVarType varBoolean = 0x000B;
constexpr TVarType varShortInt = 0x0010;
constexpr TVarType varByte = 0x0011;
constexpr TVarType varWord = 0x0012;
constexpr TVarType varLongWord = 0x0013;
constexpr TVarType varInt64 = 0x0014;
constexpr TVarType varUInt64 = 0x0015;
constexpr TVarType varString = 0x0100;
constexpr TVarType varUString = 0x0102;
constexpr TVarType varTypeMask = 0x0FFF;

RTL_DECLARE_EXCEPTION(EVariantTypeCastError, EVariantError);
RTL_DECLARE_EXCEPTION(EVariantOverflowError, EVariantError);
RTL_DECLARE_EXCEPTION(EVariantBadVarTypeError, EVariantError);

class Variant {
public:
    Variant() = default;
    Variant(bool V) : FType(varBoolean), FInt(V ? 1 : 0) {}
    Variant(signed char V) : FType(varShortInt), FInt(V) {}
    Variant(unsigned char V) : FType(varByte), FInt(V) {}
    Variant(short V) : FType(varSmallint), FInt(V) {}
    Variant(unsigned short V) : FType(varWord), FInt(V) {}
    Variant(int V) : FType(varInteger), FInt(V) {}
    Variant(unsigned V) : FType(varLongWord), FInt(V) {}
    Variant(long V) : FType(varInt64), FInt(V) {}
    Variant(long long V) : FType(varInt64), FInt(V) {}
    Variant(unsigned long V) : FType(varUInt64), FInt(static_cast<int64_t>(V)) {}
    Variant(unsigned long long V) : FType(varUInt64), FInt(static_cast<int64_t>(V)) {}
    Variant(float V) : FType(varSingle), FFloat(V) {}
    Variant(double V) : FType(varDouble), FFloat(V) {}
    Variant(Currency V) : FType(varCurrency), FInt(V.Scaled()) {}
    Variant(const String& V) : FType(varUString), FStr(V) {}
    Variant(String&& V) : FType(varUString), FStr(std::move(V)) {}
    Variant(const char16_t* V) : FType(varUString), FStr(V ? V : u"") {}
    Variant(char16_t V) : FType(varUString), FStr(1, V) {}                      // a character is text
    Variant(const char* Utf8) : FType(varUString), FStr(Utf8ToString(Utf8 ? Utf8 : "")) {}
    Variant(const void*) = delete;   // no pointer may turn into a Boolean

    // A date-time value (TDateTime is a double, so it needs its own constructor).
    static Variant FromDateTime(TDateTime V);
    // An error value carrying a status code (varError).
    static Variant FromError(int32_t Code);
    // Text of the old wide-string kind (varOleStr).
    static Variant FromOleStr(const String& V);
    static Variant NullValue();

    TVarType VType() const { return FType; }
    bool IsEmpty() const { return FType == varEmpty; }
    bool IsNull() const { return FType == varNull; }
    bool IsText() const { return FType == varOleStr || FType == varString || FType == varUString; }
    bool IsOrdinal() const;   // Boolean and every integer kind
    bool IsFloat() const { return FType == varSingle || FType == varDouble || FType == varCurrency; }
    bool IsNumeric() const { return IsOrdinal() || IsFloat(); }

    // Conversions with the runtime's rules (see the top of this file).
    String AsString() const;
    double AsDouble() const;
    int32_t AsInteger() const;
    int64_t AsInt64() const;
    uint64_t AsUInt64() const;
    bool AsBoolean() const;
    Currency AsCurrency() const;
    TDateTime AsDateTime() const;
    int32_t ErrorCode() const;   // EVariantTypeCastError unless varError

    explicit operator String() const { return AsString(); }
    explicit operator double() const { return AsDouble(); }
    explicit operator int() const { return AsInteger(); }
    explicit operator int64_t() const { return AsInt64(); }
    explicit operator bool() const { return AsBoolean(); }
    explicit operator Currency() const { return AsCurrency(); }

    // Equality as the runtime's `=` on variants: Null equals only Null; Empty equals the zero,
    // False or empty text of the other side; text and numbers compare as numbers (a text that is
    // no number raises EVariantTypeCastError); two texts compare case-sensitively.
    friend bool operator==(const Variant& A, const Variant& B);
    friend bool operator!=(const Variant& A, const Variant& B) { return !(A == B); }

private:
    friend Variant VarAsType(const Variant& V, TVarType AType);
    TVarType FType = varEmpty;
    int64_t FInt = 0;     // ordinal kinds, Boolean (0/1), currency (scaled), error code
    double FFloat = 0;    // varSingle, varDouble, varDate
    String FStr;          // text kinds
};

inline Variant Null() { return Variant::NullValue(); }
inline Variant Unassigned() { return Variant(); }

inline TVarType VarType(const Variant& V) { return V.VType(); }
inline bool VarIsNull(const Variant& V) { return V.IsNull(); }
inline bool VarIsEmpty(const Variant& V) { return V.IsEmpty(); }
inline bool VarIsClear(const Variant& V) { return V.IsEmpty(); }
inline bool VarIsStr(const Variant& V) { return V.IsText(); }
inline bool VarIsNumeric(const Variant& V) { return V.IsNumeric(); }
inline bool VarIsOrdinal(const Variant& V) { return V.IsOrdinal(); }
inline bool VarIsFloat(const Variant& V) { return V.IsFloat(); }
inline bool VarIsError(const Variant& V) { return V.VType() == varError; }
Variant VarFromDateTime(TDateTime V);
Variant VarAsError(int32_t Code);

// Text of a variant; Null gives "" (VarToStr) or Default (VarToStrDef) instead of an error.
String VarToStr(const Variant& V);
String VarToStrDef(const Variant& V, const String& Default);
// The runtime's name of a type code: "Empty", "Null", "Smallint", ..., "UnicodeString".
String VarTypeAsText(TVarType AType);
// The value converted to another kind; EVariantTypeCastError when it cannot be,
// EVariantOverflowError when it does not fit, EVariantBadVarTypeError for an unknown code.
Variant VarAsType(const Variant& V, TVarType AType);

enum TVariantRelationship : uint8_t { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };
// Ordering of two variants; vrNotEqual when either side is Null or Empty and they differ.
TVariantRelationship VarCompareValue(const Variant& A, const Variant& B);
