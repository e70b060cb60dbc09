#include "host/rtl/Variants.h"
#include <cfloat>
#include <cmath>
#include <limits>
#include "host/rtl/DateFormat.h"
#include "host/rtl/DateParse.h"
#include "host/rtl/FloatFormat.h"
#include "host/rtl/Strings.h"

namespace {

[[noreturn]] void CastError(TVarType From, TVarType To) {
    throw EVariantTypeCastError(u"Could not convert variant of type (%s) into type (%s)",
                                {VarTypeAsText(From), VarTypeAsText(To)});
}

[[noreturn]] void RangeError(TVarType From, TVarType To) {
    throw EVariantOverflowError(u"Range check error while converting variant of type (%s) into type (%s)",
                                {VarTypeAsText(From), VarTypeAsText(To)});
}

bool IsTextType(TVarType T) { return T == varOleStr || T == varString || T == varUString; }

// The Boolean words of text: "True" and "False" in any case.
bool TextAsBoolWord(const String& S, bool& B) {
    String T = Trim(S);
    if (SameText(T, u"True")) { B = true; return true; }
    if (SameText(T, u"False")) { B = false; return true; }
    return false;
}

// Rounds halves to even into the range [Lo, Hi]; false when the value does not fit.
bool RoundInto(double V, long double Lo, long double Hi, int64_t& Out) {
    if (!std::isfinite(V)) return false;
    long double R = std::nearbyintl(static_cast<long double>(V));
    if (R < Lo || R > Hi) return false;
    Out = static_cast<int64_t>(R);
    return true;
}

}  // namespace

Variant Variant::FromDateTime(TDateTime V) {
    Variant R;
    R.FType = varDate;
    R.FFloat = V;
    return R;
}

Variant Variant::FromError(int32_t Code) {
    Variant R;
    R.FType = varError;
    R.FInt = Code;
    return R;
}

Variant Variant::FromOleStr(const String& V) {
    Variant R(V);
    R.FType = varOleStr;
    return R;
}

Variant Variant::NullValue() {
    Variant R;
    R.FType = varNull;
    return R;
}

Variant VarFromDateTime(TDateTime V) { return Variant::FromDateTime(V); }
Variant VarAsError(int32_t Code) { return Variant::FromError(Code); }

bool Variant::IsOrdinal() const {
    switch (FType) {
        case varBoolean: case varShortInt: case varByte: case varSmallint: case varWord:
        case varInteger: case varLongWord: case varInt64: case varUInt64:
            return true;
        default:
            return false;
    }
}

String Variant::AsString() const {
    switch (FType) {
        case varEmpty: return String();
        case varBoolean: return FInt ? u"True" : u"False";
        case varShortInt: case varByte: case varSmallint: case varWord:
        case varInteger: case varLongWord: case varInt64:
            return IntToStr(FInt);
        case varUInt64: return UIntToStr(static_cast<uint64_t>(FInt));
        case varSingle: case varDouble: return FloatToStr(FFloat);
        case varCurrency: return CurrToStr(Currency::FromScaled(FInt));
        case varDate: return DateTimeToStr(FFloat);
        case varOleStr: case varString: case varUString: return FStr;
        default: CastError(FType, varOleStr);
    }
}

double Variant::AsDouble() const {
    switch (FType) {
        case varEmpty: return 0;
        case varBoolean: return FInt ? -1 : 0;
        case varUInt64: return static_cast<double>(static_cast<uint64_t>(FInt));
        case varSingle: case varDouble: case varDate: return FFloat;
        case varCurrency: return Currency::FromScaled(FInt).ToDouble();
        case varOleStr: case varString: case varUString: {
            double D;
            if (TryStrToFloat(FStr, D)) return D;
            bool B;
            if (TextAsBoolWord(FStr, B)) return B ? -1 : 0;
            CastError(FType, varDouble);
        }
        default:
            if (IsOrdinal()) return static_cast<double>(FInt);
            CastError(FType, varDouble);
    }
}

int64_t Variant::AsInt64() const {
    int64_t R = 0;
    switch (FType) {
        case varEmpty: return 0;
        case varBoolean: return FInt ? -1 : 0;
        case varUInt64:
            if (FInt < 0) RangeError(FType, varInt64);
            return FInt;
        case varSingle: case varDouble: case varDate:
            if (!RoundInto(FFloat, -9223372036854775808.0L, 9223372036854775807.0L, R)) RangeError(FType, varInt64);
            return R;
        case varCurrency: {
            // scaled / 10000 rounded halves to even
            int64_t Q = FInt / Currency::Scale, Rem = FInt % Currency::Scale;
            int64_t Twice = (Rem < 0 ? -Rem : Rem) * 2;
            if (Twice > Currency::Scale || (Twice == Currency::Scale && Q % 2 != 0)) Q += FInt < 0 ? -1 : 1;
            return Q;
        }
        case varOleStr: case varString: case varUString: {
            if (TryStrToInt64(Trim(FStr), R)) return R;
            double D;
            if (TryStrToFloat(FStr, D)) {
                if (!RoundInto(D, -9223372036854775808.0L, 9223372036854775807.0L, R)) RangeError(FType, varInt64);
                return R;
            }
            bool B;
            if (TextAsBoolWord(FStr, B)) return B ? -1 : 0;
            CastError(FType, varInt64);
        }
        default:
            if (IsOrdinal()) return FInt;
            CastError(FType, varInt64);
    }
}

uint64_t Variant::AsUInt64() const {
    if (FType == varUInt64) return static_cast<uint64_t>(FInt);
    int64_t V;
    try {
        V = AsInt64();
    } catch (const EVariantTypeCastError&) {
        CastError(FType, varUInt64);
    } catch (const EVariantOverflowError&) {
        RangeError(FType, varUInt64);
    }
    if (V < 0) RangeError(FType, varUInt64);
    return static_cast<uint64_t>(V);
}

int32_t Variant::AsInteger() const {
    // report the conversion the caller asked for, not the 64-bit step in between
    int64_t V;
    try {
        V = AsInt64();
    } catch (const EVariantTypeCastError&) {
        CastError(FType, varInteger);
    } catch (const EVariantOverflowError&) {
        RangeError(FType, varInteger);
    }
    if (V < INT32_MIN || V > INT32_MAX) RangeError(FType, varInteger);
    return static_cast<int32_t>(V);
}

bool Variant::AsBoolean() const {
    switch (FType) {
        case varEmpty: return false;
        case varSingle: case varDouble: case varDate: return FFloat != 0;
        case varCurrency: return FInt != 0;
        case varOleStr: case varString: case varUString: {
            bool B;
            if (TextAsBoolWord(FStr, B)) return B;
            double D;
            if (TryStrToFloat(FStr, D)) return D != 0;
            CastError(FType, varBoolean);
        }
        default:
            if (IsOrdinal()) return FInt != 0;
            CastError(FType, varBoolean);
    }
}

Currency Variant::AsCurrency() const {
    switch (FType) {
        case varEmpty: return Currency();
        case varCurrency: return Currency::FromScaled(FInt);
        case varBoolean: return Currency(FInt ? -1 : 0);
        case varSingle: case varDouble: case varDate: {
            Currency C;
            if (!TryFloatToCurr(FFloat, C)) RangeError(FType, varCurrency);
            return C;
        }
        case varOleStr: case varString: case varUString: {
            Currency C;
            if (TryStrToCurr(FStr, C)) return C;
            double D;
            if (TryStrToFloat(FStr, D)) RangeError(FType, varCurrency);
            bool B;
            if (TextAsBoolWord(FStr, B)) return Currency(B ? -1 : 0);
            CastError(FType, varCurrency);
        }
        case varUInt64:
            if (FInt < 0 || FInt > INT64_MAX / Currency::Scale) RangeError(FType, varCurrency);
            return Currency::FromInt64(FInt);
        default:
            if (!IsOrdinal()) CastError(FType, varCurrency);
            if (FInt > INT64_MAX / Currency::Scale || FInt < INT64_MIN / Currency::Scale) RangeError(FType, varCurrency);
            return Currency::FromInt64(FInt);
    }
}

TDateTime Variant::AsDateTime() const {
    if (FType == varDate) return FFloat;
    if (IsTextType(FType)) {
        TDateTime D;
        if (TryStrToDateTime(FStr, D) || TryVarDateFromStr(FStr, D, FormatSettings)) return D;
        CastError(FType, varDate);
    }
    if (FType == varNull || FType == varError) CastError(FType, varDate);
    return AsDouble();
}

int32_t Variant::ErrorCode() const {
    if (FType != varError) CastError(FType, varError);
    return static_cast<int32_t>(FInt);
}

String VarToStr(const Variant& V) { return VarToStrDef(V, String()); }

String VarToStrDef(const Variant& V, const String& Default) {
    if (V.IsNull()) return Default;
    return V.AsString();
}

String VarTypeAsText(TVarType AType) {
    static const char16_t* const Names[] = {
        u"Empty", u"Null", u"Smallint", u"Integer", u"Single", u"Double", u"Currency", u"Date",
        u"OleStr", u"Dispatch", u"Error", u"Boolean", u"Variant", u"Unknown", u"Decimal", u"$0F",
        u"ShortInt", u"Byte", u"Word", u"LongWord", u"Int64", u"UInt64"};
    TVarType T = AType & varTypeMask;
    if (T <= varUInt64) return Names[T];
    if (T == varString) return u"String";
    if (T == varUString) return u"UnicodeString";
    return u"$" + IntToHex(T, 4);
}

Variant VarAsType(const Variant& V, TVarType AType) {
    TVarType From = V.VType();
    if (From == AType) return V;
    if (From == varNull) {
        if (AType == varEmpty) return Variant();
        CastError(From, AType);
    }
    auto Ranged = [&](long double Lo, long double Hi) {
        int64_t I;
        try {
            I = V.AsInt64();
        } catch (const EVariantTypeCastError&) {
            CastError(From, AType);
        } catch (const EVariantOverflowError&) {
            RangeError(From, AType);
        }
        if (I < Lo || I > Hi) RangeError(From, AType);
        return I;
    };
    switch (AType) {
        case varEmpty: return Variant();
        case varNull: return Null();
        case varSmallint: return Variant(static_cast<short>(Ranged(INT16_MIN, INT16_MAX)));
        case varInteger: return Variant(V.AsInteger());
        case varShortInt: return Variant(static_cast<signed char>(Ranged(INT8_MIN, INT8_MAX)));
        case varByte: return Variant(static_cast<unsigned char>(Ranged(0, UINT8_MAX)));
        case varWord: return Variant(static_cast<unsigned short>(Ranged(0, UINT16_MAX)));
        case varLongWord: return Variant(static_cast<unsigned>(Ranged(0, UINT32_MAX)));
        case varInt64: return Variant(static_cast<long long>(V.AsInt64()));
        case varUInt64: return Variant(static_cast<unsigned long long>(V.AsUInt64()));
        case varSingle: {
            double D = V.AsDouble();
            if (std::isfinite(D) && std::fabs(D) > FLT_MAX) RangeError(From, AType);
            return Variant(static_cast<float>(D));
        }
        case varDouble: return Variant(V.AsDouble());
        case varCurrency: return Variant(V.AsCurrency());
        case varDate: return Variant::FromDateTime(V.AsDateTime());
        case varBoolean: return Variant(V.AsBoolean());
        case varOleStr: return Variant::FromOleStr(V.AsString());
        case varString: case varUString: {
            Variant R(V.AsString());
            R.FType = AType;
            return R;
        }
        case varError: CastError(From, AType);
        default: throw EVariantBadVarTypeError(u"Invalid variant type");
    }
}

namespace {

template <typename T>
TVariantRelationship Order(const T& A, const T& B) {
    if (A == B) return vrEqual;
    return A < B ? vrLessThan : vrGreaterThan;
}

// Ordering of two values that are neither Null nor Empty.
TVariantRelationship CompareValues(const Variant& A, const Variant& B) {
    if (A.IsText() && B.IsText()) {
        int C = CompareStr(A.AsString(), B.AsString());
        return C == 0 ? vrEqual : (C < 0 ? vrLessThan : vrGreaterThan);
    }
    if (A.VType() == varDate || B.VType() == varDate) return Order(A.AsDateTime(), B.AsDateTime());
    if (A.VType() == varCurrency && B.VType() == varCurrency) return Order(A.AsCurrency(), B.AsCurrency());
    if (A.IsOrdinal() && B.IsOrdinal()) {
        auto Wide = [](const Variant& V) -> __int128 {
            return V.VType() == varUInt64 ? static_cast<__int128>(V.AsUInt64()) : static_cast<__int128>(V.AsInt64());
        };
        return Order(Wide(A), Wide(B));
    }
    return Order(A.AsDouble(), B.AsDouble());
}

}  // namespace

TVariantRelationship VarCompareValue(const Variant& A, const Variant& B) {
    bool AN = A.IsNull() || A.IsEmpty(), BN = B.IsNull() || B.IsEmpty();
    if (AN || BN) return (A.VType() == B.VType()) ? vrEqual : vrNotEqual;
    return CompareValues(A, B);
}

bool operator==(const Variant& A, const Variant& B) {
    if (A.IsNull() || B.IsNull()) return A.IsNull() && B.IsNull();
    if (A.IsEmpty() && B.IsEmpty()) return true;
    if (A.IsEmpty() || B.IsEmpty()) {
        const Variant& Other = A.IsEmpty() ? B : A;
        if (Other.IsText()) return Other.AsString().empty();
        if (Other.VType() == varError) return false;
        return Other.AsDouble() == 0;
    }
    return CompareValues(A, B) == vrEqual;
}
