#include "host/rtl/FloatFormat.h"
#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include "host/rtl/Strings.h"

namespace {

constexpr int16_t NanExponent = -32768;
constexpr int16_t InfExponent = 32767;

// Keeps the first Count digits of Rec (a NUL-terminated digit string), rounding the rest half away
// from zero; Count may be 0 (only a carry can survive) or negative (the value becomes zero).
void RoundDigits(TFloatRec& Rec, int Count) {
    int Len = static_cast<int>(std::strlen(Rec.Digits));
    if (Count < 0) {
        Rec.Digits[0] = 0;
    } else if (Count < Len) {
        bool Up = Rec.Digits[Count] >= '5';
        Rec.Digits[Count] = 0;
        if (Up) {
            int I = Count - 1;
            while (I >= 0 && Rec.Digits[I] == '9') Rec.Digits[I--] = 0;
            if (I >= 0) {
                ++Rec.Digits[I];
            } else {
                Rec.Digits[0] = '1';
                Rec.Digits[1] = 0;
                ++Rec.Exponent;
            }
        }
    }
    int End = static_cast<int>(std::strlen(Rec.Digits));
    while (End > 0 && Rec.Digits[End - 1] == '0') Rec.Digits[--End] = 0;
    if (End == 0) {
        Rec.Exponent = 0;
        Rec.Negative = false;
    }
}

String Ascii(const std::string& S) { return String(S.begin(), S.end()); }

String Exponent(int E, bool AlwaysSign, int MinDigits) {
    String R = u"E";
    if (E < 0) R += u'-';
    else if (AlwaysSign) R += u'+';
    String D = Ascii(std::to_string(E < 0 ? -E : E));
    if (Length(D) < MinDigits) D.insert(0, static_cast<size_t>(MinDigits - Length(D)), u'0');
    return R + D;
}

// Digit I (0-based) of the record, '0' past its end.
Char DigitAt(const TFloatRec& Rec, int I) {
    int Len = static_cast<int>(std::strlen(Rec.Digits));
    return (I >= 0 && I < Len) ? static_cast<Char>(Rec.Digits[I]) : u'0';
}

String GeneralText(const TFloatRec& Rec, int Precision, int Digits, const TFormatSettings& FS) {
    int Len = static_cast<int>(std::strlen(Rec.Digits));
    String R;
    if (Len == 0) return u"0";
    if (Rec.Negative) R += u'-';
    if (Rec.Exponent > Precision || Rec.Exponent < -3) {
        R += static_cast<Char>(Rec.Digits[0]);
        if (Len > 1) {
            R += FS.DecimalSeparator;
            for (int I = 1; I < Len; ++I) R += static_cast<Char>(Rec.Digits[I]);
        }
        return R + Exponent(Rec.Exponent - 1, false, std::clamp(Digits, 0, 4));
    }
    if (Rec.Exponent <= 0) {
        R += u'0';
        R += FS.DecimalSeparator;
        R.append(static_cast<size_t>(-Rec.Exponent), u'0');
        for (int I = 0; I < Len; ++I) R += static_cast<Char>(Rec.Digits[I]);
        return R;
    }
    for (int I = 0; I < Rec.Exponent; ++I) R += DigitAt(Rec, I);
    if (Len > Rec.Exponent) {
        R += FS.DecimalSeparator;
        for (int I = Rec.Exponent; I < Len; ++I) R += static_cast<Char>(Rec.Digits[I]);
    }
    return R;
}

String ExponentText(const TFloatRec& Rec, int Precision, int Digits, const TFormatSettings& FS) {
    String R;
    if (Rec.Negative) R += u'-';
    R += DigitAt(Rec, 0);
    if (Precision > 1) {
        R += FS.DecimalSeparator;
        for (int I = 1; I < Precision; ++I) R += DigitAt(Rec, I);
    }
    int E = Rec.Digits[0] ? Rec.Exponent - 1 : 0;
    return R + Exponent(E, true, std::clamp(Digits, 0, 4));
}

// Unsigned fixed-point digits with Digits fraction digits, thousands separators when asked.
String FixedDigits(const TFloatRec& Rec, int Digits, bool Thousands, const TFormatSettings& FS) {
    String R;
    if (Rec.Exponent <= 0) {
        R += u'0';
    } else {
        for (int I = 0; I < Rec.Exponent; ++I) {
            if (Thousands && I > 0 && (Rec.Exponent - I) % 3 == 0 && FS.ThousandSeparator != 0)
                R += FS.ThousandSeparator;
            R += DigitAt(Rec, I);
        }
    }
    if (Digits > 0) {
        R += FS.DecimalSeparator;
        for (int I = 0; I < Digits; ++I) R += DigitAt(Rec, Rec.Exponent + I);
    }
    return R;
}

String CurrencyLayout(const String& Num, bool Negative, const TFormatSettings& FS) {
    const String& C = FS.CurrencyString;
    if (!Negative) {
        switch (FS.CurrencyFormat) {
            case 1: return Num + C;
            case 2: return C + u" " + Num;
            case 3: return Num + u" " + C;
            default: return C + Num;
        }
    }
    switch (FS.NegCurrFormat) {
        case 1: return u"-" + C + Num;
        case 2: return C + u"-" + Num;
        case 3: return C + Num + u"-";
        case 4: return u"(" + Num + C + u")";
        case 5: return u"-" + Num + C;
        case 6: return Num + u"-" + C;
        case 7: return Num + C + u"-";
        case 8: return u"-" + Num + u" " + C;
        case 9: return u"-" + C + u" " + Num;
        case 10: return Num + u" " + C + u"-";
        case 11: return C + u" " + Num + u"-";
        case 12: return C + u" -" + Num;
        case 13: return Num + u"- " + C;
        case 14: return u"(" + C + u" " + Num + u")";
        case 15: return u"(" + Num + u" " + C + u")";
        default: return u"(" + C + Num + u")";
    }
}

}  // namespace

void FloatToDecimal(TFloatRec& Result, long double Value, int Precision, int Decimals) {
    Result = TFloatRec();
    if (std::isnan(Value)) { Result.Exponent = NanExponent; return; }
    Result.Negative = std::signbit(Value);
    if (std::isinf(Value)) { Result.Exponent = InfExponent; return; }
    if (Value == 0) { Result.Negative = false; return; }
    Precision = std::clamp(Precision, 1, 18);
    // 18 significant digits, then the runtime's decimal rounding to the digits asked for. A value
    // that is a double (every cell value) takes the exact digits from to_chars, which gives the
    // same correctly rounded digits as the long double printf without its cost.
    char Buf[64];
    const long double Magnitude = std::fabs(Value);
    const double Narrow = static_cast<double>(Magnitude);
    char* End;
    if (static_cast<long double>(Narrow) == Magnitude)
        End = std::to_chars(Buf, Buf + sizeof Buf - 1, Narrow, std::chars_format::scientific, 17).ptr;
    else
        End = Buf + std::snprintf(Buf, sizeof Buf, "%.17Le", Magnitude);
    *End = 0;
    int K = 0;
    for (const char* P = Buf; *P && *P != 'e'; ++P)
        if (*P >= '0' && *P <= '9') Result.Digits[K++] = *P;
    Result.Digits[K] = 0;
    Result.Exponent = static_cast<int16_t>(std::atoi(std::strchr(Buf, 'e') + 1) + 1);
    long Count = std::min<long>(Precision, static_cast<long>(Result.Exponent) + std::min(Decimals, 9999));
    RoundDigits(Result, static_cast<int>(Count));
}

void CurrToDecimal(TFloatRec& Result, Currency Value, int Decimals) {
    Result = TFloatRec();
    int64_t S = Value.Scaled();
    if (S == 0) return;
    Result.Negative = S < 0;
    uint64_t Mag = S < 0 ? 0 - static_cast<uint64_t>(S) : static_cast<uint64_t>(S);
    std::string D = std::to_string(Mag);
    std::memcpy(Result.Digits, D.data(), D.size());
    Result.Digits[D.size()] = 0;
    Result.Exponent = static_cast<int16_t>(static_cast<int>(D.size()) - 4);
    RoundDigits(Result, Result.Exponent + std::clamp(Decimals, 0, 4));
}

String FloatRecToText(const TFloatRec& Rec, TFloatFormat Format, int Precision, int Digits, const TFormatSettings& FS) {
    if (Rec.Exponent == NanExponent) return u"NAN";
    if (Rec.Exponent == InfExponent) return Rec.Negative ? u"-INF" : u"INF";
    switch (Format) {
        case ffExponent: return ExponentText(Rec, std::clamp(Precision, 1, 18), Digits, FS);
        case ffFixed:
        case ffNumber:
        case ffCurrency: {
            if (Rec.Exponent > Precision) return GeneralText(Rec, Precision, Digits, FS);
            Digits = std::clamp(Digits, 0, 18);
            String Num = FixedDigits(Rec, Digits, Format != ffFixed, FS);
            if (Format == ffCurrency) return CurrencyLayout(Num, Rec.Negative, FS);
            return Rec.Negative ? u"-" + Num : Num;
        }
        default: return GeneralText(Rec, Precision, Digits, FS);
    }
}

String FloatToStrF(long double Value, TFloatFormat Format, int Precision, int Digits, const TFormatSettings& FS) {
    Precision = std::clamp(Precision, 1, 18);
    TFloatRec Rec;
    int Decimals = (Format == ffGeneral || Format == ffExponent) ? 9999 : std::clamp(Digits, 0, 18);
    FloatToDecimal(Rec, Value, Precision, Decimals);
    return FloatRecToText(Rec, Format, Precision, Digits, FS);
}

String FloatToStrF(long double Value, TFloatFormat Format, int Precision, int Digits) {
    return FloatToStrF(Value, Format, Precision, Digits, FormatSettings);
}

String FloatToStr(long double Value, const TFormatSettings& FS) { return FloatToStrF(Value, ffGeneral, 15, 0, FS); }
String FloatToStr(long double Value) { return FloatToStr(Value, FormatSettings); }

String CurrToStrF(Currency Value, TFloatFormat Format, int Digits, const TFormatSettings& FS) {
    TFloatRec Rec;
    int Decimals = (Format == ffGeneral || Format == ffExponent) ? 4 : Digits;
    CurrToDecimal(Rec, Value, Decimals);
    return FloatRecToText(Rec, Format, 19, Digits, FS);
}

String CurrToStrF(Currency Value, TFloatFormat Format, int Digits) {
    return CurrToStrF(Value, Format, Digits, FormatSettings);
}

String CurrToStr(Currency Value, const TFormatSettings& FS) { return CurrToStrF(Value, ffGeneral, 0, FS); }
String CurrToStr(Currency Value) { return CurrToStr(Value, FormatSettings); }
