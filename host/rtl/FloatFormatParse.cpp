// The text-to-number readers of FloatFormat.h.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include "host/rtl/Exceptions.h"
#include "host/rtl/FloatFormat.h"
#include "host/rtl/Strings.h"

namespace {

locale_t CLocale() {
    static locale_t L = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return L;
}

enum class TScan { Invalid, Number, NaN, PosInf, NegInf };

// Checks S against the number syntax and writes it in C notation ("-12.5e3") to Out.
TScan ScanNumber(const String& S, const TFormatSettings& FS, std::string& Out) {
    size_t B = 0, E = S.size();
    while (B < E && S[B] == u' ') ++B;
    while (E > B && S[E - 1] == u' ') --E;
    String T = UpperCase(S.substr(B, E - B));
    if (T == u"NAN") return TScan::NaN;
    if (T == u"INF" || T == u"+INF") return TScan::PosInf;
    if (T == u"-INF") return TScan::NegInf;
    Out.clear();
    size_t I = 0, N = T.size();
    if (I < N && (T[I] == u'+' || T[I] == u'-')) Out += static_cast<char>(T[I++]);
    int Digits = 0;
    bool Point = false;
    for (; I < N; ++I) {
        Char C = T[I];
        if (C >= u'0' && C <= u'9') { Out += static_cast<char>(C); ++Digits; }
        else if (C == FS.DecimalSeparator && !Point) { Out += '.'; Point = true; }
        else break;
    }
    if (Digits == 0) return TScan::Invalid;
    if (I < N && T[I] == u'E') {
        Out += 'e';
        ++I;
        if (I < N && (T[I] == u'+' || T[I] == u'-')) Out += static_cast<char>(T[I++]);
        int ExpDigits = 0;
        for (; I < N && T[I] >= u'0' && T[I] <= u'9'; ++I, ++ExpDigits) Out += static_cast<char>(T[I]);
        if (ExpDigits == 0) return TScan::Invalid;
    }
    return I == N ? TScan::Number : TScan::Invalid;
}

template <typename F>
bool TryParse(const String& S, F& Value, const TFormatSettings& FS) {
    std::string Text;
    switch (ScanNumber(S, FS, Text)) {
        case TScan::Invalid: return false;
        case TScan::NaN: Value = std::numeric_limits<F>::quiet_NaN(); return true;
        case TScan::PosInf: Value = std::numeric_limits<F>::infinity(); return true;
        case TScan::NegInf: Value = -std::numeric_limits<F>::infinity(); return true;
        case TScan::Number: break;
    }
    errno = 0;
    F V;
    if constexpr (std::is_same_v<F, double>) V = strtod_l(Text.c_str(), nullptr, CLocale());
    else V = strtold_l(Text.c_str(), nullptr, CLocale());
    if (std::isinf(V)) return false;   // overflow
    Value = V;
    return true;
}

[[noreturn]] void NotAFloat(const String& S) { throw EConvertError(u"'%s' is not a valid floating point value", {S}); }

}  // namespace

bool TryStrToFloat(const String& S, double& Value, const TFormatSettings& FS) { return TryParse(S, Value, FS); }
bool TryStrToFloat(const String& S, long double& Value, const TFormatSettings& FS) { return TryParse(S, Value, FS); }
bool TryStrToFloat(const String& S, double& Value) { return TryParse(S, Value, FormatSettings); }

double StrToFloat(const String& S, const TFormatSettings& FS) {
    double V;
    if (!TryParse(S, V, FS)) NotAFloat(S);
    return V;
}

double StrToFloat(const String& S) { return StrToFloat(S, FormatSettings); }

double StrToFloatDef(const String& S, double Default, const TFormatSettings& FS) {
    double V;
    return TryParse(S, V, FS) ? V : Default;
}

double StrToFloatDef(const String& S, double Default) { return StrToFloatDef(S, Default, FormatSettings); }

bool TryStrToCurr(const String& S, Currency& Value, const TFormatSettings& FS) {
    long double V;
    if (!TryParse(S, V, FS) || !std::isfinite(V)) return false;
    long double Scaled = std::nearbyintl(V * Currency::Scale);
    if (Scaled >= 9223372036854775808.0L || Scaled < -9223372036854775808.0L) return false;
    Value = Currency::FromScaled(static_cast<int64_t>(Scaled));
    return true;
}

bool TryStrToCurr(const String& S, Currency& Value) { return TryStrToCurr(S, Value, FormatSettings); }

Currency StrToCurr(const String& S, const TFormatSettings& FS) {
    Currency V;
    if (!TryStrToCurr(S, V, FS)) NotAFloat(S);
    return V;
}

Currency StrToCurr(const String& S) { return StrToCurr(S, FormatSettings); }

Currency StrToCurrDef(const String& S, Currency Default, const TFormatSettings& FS) {
    Currency V;
    return TryStrToCurr(S, V, FS) ? V : Default;
}

Currency StrToCurrDef(const String& S, Currency Default) { return StrToCurrDef(S, Default, FormatSettings); }
