// The text-to-number readers of FloatFormat.h.
#include <cerrno>
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include "host/rtl/Exceptions.h"
#include "host/rtl/FloatFormat.h"
#include "host/rtl/Strings.h"

namespace {

locale_t CLocale() {
    static locale_t L = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return L;
}

// Checks S against the number syntax and writes it in C notation ("-12.5e3") to Out.
bool ScanNumber(const String& S, const TFormatSettings& FS, std::string& Out) {
    size_t B = 0, E = S.size();
    while (B < E && S[B] == u' ') ++B;
    while (E > B && S[E - 1] == u' ') --E;
    String T = UpperCase(S.substr(B, E - B));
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
    if (Digits == 0) return false;
    if (I < N && T[I] == u'E') {
        Out += 'e';
        ++I;
        if (I < N && (T[I] == u'+' || T[I] == u'-')) Out += static_cast<char>(T[I++]);
        int ExpDigits = 0;
        for (; I < N && T[I] >= u'0' && T[I] <= u'9'; ++I, ++ExpDigits) Out += static_cast<char>(T[I]);
        if (ExpDigits == 0) return false;
    }
    return I == N;
}

template <typename F>
bool TryParse(const String& S, F& Value, const TFormatSettings& FS) {
    std::string Text;
    if (!ScanNumber(S, FS, Text)) return false;
    errno = 0;
    F V;
    if constexpr (std::is_same_v<F, double>) V = strtod_l(Text.c_str(), nullptr, CLocale());
    else V = strtold_l(Text.c_str(), nullptr, CLocale());
    if (std::isinf(V)) return false;   // overflow
    Value = V;
    return true;
}

// The exact amount * 10000 of a number in C notation, rounded halves to even; false outside the
// currency range.
bool DecimalToScaled(const std::string& Text, __int128& Out) {
    size_t I = 0;
    bool Neg = false;
    if (Text[I] == '+' || Text[I] == '-') Neg = Text[I++] == '-';
    std::string Digits;
    long Exp = 4;   // the power of ten of the last digit, counted from the scaled value
    bool Point = false;
    for (; I < Text.size() && Text[I] != 'e'; ++I) {
        if (Text[I] == '.') { Point = true; continue; }
        if (Digits.empty() && Text[I] == '0') { if (Point) --Exp; continue; }
        Digits += Text[I];
        if (Point) --Exp;
    }
    if (I < Text.size()) {
        long E = std::strtol(Text.c_str() + I + 1, nullptr, 10);   // digits only, cannot fail
        if (E > 100 || E < -100) { if (E > 0 && !Digits.empty()) return false; if (E < 0) Digits.clear(); }
        else Exp += E;
    }
    if (Digits.empty()) { Out = 0; return true; }
    if (static_cast<long>(Digits.size()) + Exp > 19) return false;
    __int128 V = 0;
    if (Exp >= 0) {
        for (char C : Digits) V = V * 10 + (C - '0');
        for (long K = 0; K < Exp; ++K) V *= 10;
    } else {
        long Keep = static_cast<long>(Digits.size()) + Exp;   // digits left of the scaled point
        for (long K = 0; K < Keep; ++K) V = V * 10 + (Digits[K] - '0');
        // the dropped digits decide the rounding: above a half up, a half to even
        int First = Keep >= 0 ? Digits[Keep] - '0' : 0;
        bool Rest = false;
        for (size_t K = static_cast<size_t>(std::max(Keep + 1, 0L)); K < Digits.size(); ++K) Rest |= Digits[K] != '0';
        if (Keep < -1) { First = 0; Rest = true; }
        if (First > 5 || (First == 5 && (Rest || (V % 2) != 0))) ++V;
    }
    if (Neg) V = -V;
    if (V > INT64_MAX || V < INT64_MIN) return false;
    Out = V;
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
    std::string Text;
    if (!ScanNumber(S, FS, Text)) return false;
    __int128 Scaled;
    if (!DecimalToScaled(Text, Scaled)) return false;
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
