#pragma once
// Format: the runtime's printf-like formatting with an open array of typed arguments.
// Conversions: %d %u %x (upper-case hex) %s %f %g %e %n %m %p, with "-" left alignment, width,
// precision, "*" for either, and an argument index ("%0:s"). The float conversions take floating
// point and currency arguments and write through FloatToText (FloatFormat.h):
//   %e  ffExponent, precision = significant digits (15 by default), at least 3 exponent digits
//   %g  ffGeneral, precision = significant digits (15 by default), at least 3 exponent digits
//   %f %n  ffFixed / ffNumber, 18 significant digits, precision = fraction digits (2 by default)
//   %m  ffCurrency, precision = fraction digits (the record's CurrencyDecimals by default)
// An argument of the wrong kind, a missing argument or a bad specifier raises EConvertError
// "Format '%s' invalid or incompatible with argument"; nothing is undefined.
#include <cstdint>
#include <initializer_list>
#include "host/rtl/Currency.h"
#include "host/rtl/System.h"

struct TFormatSettings;

// One argument of an open array of const.
struct TVarRec {
    enum TKind : uint8_t { vtInteger, vtInt64, vtExtended, vtCurrency, vtString, vtPointer, vtBoolean, vtChar };
    TKind Kind;
    int64_t IntValue = 0;        // vtInteger, vtInt64, vtBoolean (0/1), vtChar, vtCurrency (value * 10000)
    long double FloatValue = 0;  // vtExtended
    const void* PtrValue = nullptr;
    String StrValue;             // vtString

    TVarRec(int V) : Kind(vtInteger), IntValue(V) {}
    TVarRec(unsigned V) : Kind(vtInt64), IntValue(V) {}
    TVarRec(long V) : Kind(vtInt64), IntValue(V) {}
    TVarRec(unsigned long V) : Kind(vtInt64), IntValue(static_cast<int64_t>(V)) {}
    TVarRec(long long V) : Kind(vtInt64), IntValue(V) {}
    TVarRec(unsigned long long V) : Kind(vtInt64), IntValue(static_cast<int64_t>(V)) {}
    TVarRec(short V) : Kind(vtInteger), IntValue(V) {}
    TVarRec(unsigned short V) : Kind(vtInteger), IntValue(V) {}
    TVarRec(signed char V) : Kind(vtInteger), IntValue(V) {}
    TVarRec(unsigned char V) : Kind(vtInteger), IntValue(V) {}
    TVarRec(double V) : Kind(vtExtended), FloatValue(V) {}
    TVarRec(float V) : Kind(vtExtended), FloatValue(V) {}
    TVarRec(long double V) : Kind(vtExtended), FloatValue(V) {}
    TVarRec(bool V) : Kind(vtBoolean), IntValue(V ? 1 : 0) {}
    TVarRec(char16_t V) : Kind(vtChar), IntValue(V) {}
    TVarRec(const String& V) : Kind(vtString), StrValue(V) {}
    TVarRec(const char16_t* V) : Kind(vtString), StrValue(V ? V : u"") {}
    TVarRec(const char* Utf8) : Kind(vtString), StrValue(Utf8ToString(Utf8 ? Utf8 : "")) {}
    TVarRec(const std::string& Utf8) : Kind(vtString), StrValue(Utf8ToString(Utf8)) {}
    TVarRec(const void* V) : Kind(vtPointer), PtrValue(V) {}
    TVarRec(std::nullptr_t) : Kind(vtPointer), PtrValue(nullptr) {}
    TVarRec(Currency V) : Kind(vtCurrency), IntValue(V.Scaled()) {}

    // A currency amount given as its scaled 64-bit value (amount * 10000).
    static TVarRec FromCurrencyBits(int64_t Scaled) {
        TVarRec R(0);
        R.Kind = vtCurrency;
        R.IntValue = Scaled;
        return R;
    }
};

String Format(const String& Fmt, std::initializer_list<TVarRec> Args);
String Format(const String& Fmt, std::initializer_list<TVarRec> Args, const TFormatSettings& Settings);
String FormatArgs(const String& Fmt, const TVarRec* Args, size_t Count, const TFormatSettings& Settings);
