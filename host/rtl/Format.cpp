#include "host/rtl/Format.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include "host/rtl/Exceptions.h"
#include "host/rtl/FormatSettings.h"
#include "host/rtl/Strings.h"

namespace {

[[noreturn]] void BadFormat(const String& Fmt) {
    throw EConvertError(u"Format '%s' invalid or incompatible with argument", {Fmt});
}

String Ascii(const char* S) { return String(S, S + std::char_traits<char>::length(S)); }

// Digits of |Value| with Decimals fraction digits, "." as the point.
std::string FixedDigits(long double Value, int Decimals) {
    char Buf[512];
    std::snprintf(Buf, sizeof Buf, "%.*Lf", std::min(Decimals, 18), std::fabs(Value));
    return Buf;
}

String WithSettings(const std::string& Digits, bool Thousands, const TFormatSettings& FS) {
    size_t Dot = Digits.find('.');
    std::string IntPart = Digits.substr(0, Dot);
    String R;
    for (size_t I = 0; I < IntPart.size(); ++I) {
        if (Thousands && I > 0 && (IntPart.size() - I) % 3 == 0 && FS.ThousandSeparator != 0)
            R.push_back(FS.ThousandSeparator);
        R.push_back(static_cast<Char>(IntPart[I]));
    }
    if (Dot != std::string::npos) {
        R.push_back(FS.DecimalSeparator);
        for (size_t I = Dot + 1; I < Digits.size(); ++I) R.push_back(static_cast<Char>(Digits[I]));
    }
    return R;
}

bool IsZeroText(const std::string& Digits) { return Digits.find_first_not_of("0.") == std::string::npos; }

String FormatFixed(long double V, int Prec, bool Thousands, const TFormatSettings& FS) {
    std::string D = FixedDigits(V, Prec);
    String R = WithSettings(D, Thousands, FS);
    if (std::signbit(V) && !IsZeroText(D)) R.insert(R.begin(), u'-');
    return R;
}

String FormatScientific(long double V, int Prec, const TFormatSettings& FS) {
    if (Prec < 1) Prec = 1;
    if (Prec > 18) Prec = 18;
    char Buf[128];
    std::snprintf(Buf, sizeof Buf, "%.*Le", Prec - 1, std::fabs(V));
    std::string S = Buf;
    size_t E = S.find('e');
    std::string Mant = S.substr(0, E);
    int Exp = std::atoi(S.c_str() + E + 1);
    String R = WithSettings(Mant, false, FS);
    if (std::signbit(V) && std::fabs(V) != 0) R.insert(R.begin(), u'-');
    char ExpBuf[16];
    std::snprintf(ExpBuf, sizeof ExpBuf, "E%c%03d", Exp < 0 ? '-' : '+', std::abs(Exp));
    return R + Ascii(ExpBuf);
}

// Shortest of fixed and scientific with Prec significant digits, trailing zeros removed.
String FormatGeneral(long double V, int Prec, const TFormatSettings& FS) {
    if (Prec <= 0 || Prec > 18) Prec = 15;
    if (V == 0) return u"0";
    char Buf[128];
    std::snprintf(Buf, sizeof Buf, "%.*Le", Prec - 1, std::fabs(V));
    int Exp = std::atoi(std::strchr(Buf, 'e') + 1);
    String R;
    if (Exp >= Prec || Exp < -5) {
        std::string S = Buf;
        size_t E = S.find('e');
        std::string Mant = S.substr(0, E);
        if (Mant.find('.') != std::string::npos) {
            while (Mant.back() == '0') Mant.pop_back();
            if (Mant.back() == '.') Mant.pop_back();
        }
        R = WithSettings(Mant, false, FS);
        char ExpBuf[16];
        std::snprintf(ExpBuf, sizeof ExpBuf, "E%c%02d", Exp < 0 ? '-' : '+', std::abs(Exp));
        R += Ascii(ExpBuf);
    } else {
        std::string D = FixedDigits(V, std::max(0, Prec - 1 - Exp));
        if (D.find('.') != std::string::npos) {
            while (D.back() == '0') D.pop_back();
            if (D.back() == '.') D.pop_back();
        }
        R = WithSettings(D, false, FS);
    }
    if (std::signbit(V)) R.insert(R.begin(), u'-');
    return R;
}

String FormatMoney(long double V, int Prec, const TFormatSettings& FS) {
    String Num = WithSettings(FixedDigits(V, Prec), true, FS);
    const String& C = FS.CurrencyString;
    bool Neg = std::signbit(V) && !IsZeroText(FixedDigits(V, Prec));
    if (!Neg) {
        switch (FS.CurrencyFormat) {
            case 1: return Num + C;
            case 2: return C + u" " + Num;
            case 3: return Num + u" " + C;
            default: return C + Num;
        }
    }
    switch (FS.NegCurrFormat) {
        case 0: return u"(" + C + Num + u")";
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
        default: return u"-" + C + Num;
    }
}

long double AsFloat(const TVarRec& A, const String& Fmt) {
    if (A.Kind == TVarRec::vtExtended) return A.FloatValue;
    if (A.Kind == TVarRec::vtCurrency) return static_cast<long double>(A.IntValue) / 10000.0L;
    BadFormat(Fmt);
}

}  // namespace

String FormatArgs(const String& Fmt, const TVarRec* Args, size_t Count, const TFormatSettings& FS) {
    String R;
    size_t ArgIndex = 0;
    size_t I = 0, N = Fmt.size();
    while (I < N) {
        Char C = Fmt[I];
        if (C != u'%') { R.push_back(C); ++I; continue; }
        ++I;
        if (I >= N) BadFormat(Fmt);
        if (Fmt[I] == u'%') { R.push_back(u'%'); ++I; continue; }

        // [index:] [-] [width] [.prec] type
        auto ReadNumber = [&](int& Out) -> bool {
            if (I < N && Fmt[I] == u'*') {
                if (ArgIndex >= Count || Args[ArgIndex].Kind != TVarRec::vtInteger) BadFormat(Fmt);
                Out = static_cast<int>(Args[ArgIndex++].IntValue);
                ++I;
                return true;
            }
            bool Any = false;
            int V = 0;
            while (I < N && Fmt[I] >= u'0' && Fmt[I] <= u'9') {
                V = V * 10 + (Fmt[I] - u'0');
                if (V > 100000) BadFormat(Fmt);
                ++I;
                Any = true;
            }
            if (Any) Out = V;
            return Any;
        };
        int Num = -1;
        bool HaveNum = ReadNumber(Num);
        if (HaveNum && I < N && Fmt[I] == u':') {
            ArgIndex = static_cast<size_t>(Num);
            ++I;
            Num = -1;
            HaveNum = false;
        }
        bool LeftAlign = false;
        if (!HaveNum && I < N && Fmt[I] == u'-') { LeftAlign = true; ++I; }
        int Width = -1;
        if (HaveNum) Width = Num; else ReadNumber(Width);
        int Prec = -1;
        if (I < N && Fmt[I] == u'.') {
            ++I;
            Prec = 0;
            ReadNumber(Prec);
        }
        if (I >= N) BadFormat(Fmt);
        Char Type = static_cast<Char>(UpCase(Fmt[I++]));
        if (ArgIndex >= Count) BadFormat(Fmt);
        const TVarRec& A = Args[ArgIndex++];
        String Piece;
        switch (Type) {
            case u'D':
            case u'U': {
                if (A.Kind != TVarRec::vtInteger && A.Kind != TVarRec::vtInt64) BadFormat(Fmt);
                int64_t V = A.IntValue;
                if (Type == u'U' && A.Kind == TVarRec::vtInteger) V = static_cast<uint32_t>(V);
                bool Neg = V < 0;
                String Digits = Neg ? UIntToStr(0 - static_cast<uint64_t>(V)) : UIntToStr(static_cast<uint64_t>(V));
                if (Prec > Length(Digits)) Digits.insert(0, static_cast<size_t>(Prec - Length(Digits)), u'0');
                Piece = Neg ? u"-" + Digits : Digits;
                break;
            }
            case u'X': {
                if (A.Kind != TVarRec::vtInteger && A.Kind != TVarRec::vtInt64) BadFormat(Fmt);
                int64_t V = A.IntValue;
                if (A.Kind == TVarRec::vtInteger) V = static_cast<uint32_t>(V);
                Piece = IntToHex(V, Prec > 0 ? Prec : 1);
                break;
            }
            case u'S':
                if (A.Kind == TVarRec::vtString) Piece = A.StrValue;
                else if (A.Kind == TVarRec::vtChar) Piece = String(1, static_cast<Char>(A.IntValue));
                else BadFormat(Fmt);
                if (Prec >= 0 && Prec < Length(Piece)) Piece.resize(static_cast<size_t>(Prec));
                break;
            case u'P': {
                if (A.Kind != TVarRec::vtPointer) BadFormat(Fmt);
                Piece = IntToHex(static_cast<int64_t>(reinterpret_cast<uintptr_t>(A.PtrValue)), 16);
                break;
            }
            case u'F': Piece = FormatFixed(AsFloat(A, Fmt), Prec < 0 ? 2 : Prec, false, FS); break;
            case u'N': Piece = FormatFixed(AsFloat(A, Fmt), Prec < 0 ? 2 : Prec, true, FS); break;
            case u'E': Piece = FormatScientific(AsFloat(A, Fmt), Prec < 0 ? 15 : Prec, FS); break;
            case u'G': Piece = FormatGeneral(AsFloat(A, Fmt), Prec < 0 ? 15 : Prec, FS); break;
            case u'M': Piece = FormatMoney(AsFloat(A, Fmt), Prec < 0 ? FS.CurrencyDecimals : Prec, FS); break;
            default: BadFormat(Fmt);
        }
        if (Width > Length(Piece)) {
            String Pad(static_cast<size_t>(Width - Length(Piece)), u' ');
            Piece = LeftAlign ? Piece + Pad : Pad + Piece;
        }
        R += Piece;
    }
    return R;
}

String Format(const String& Fmt, std::initializer_list<TVarRec> Args, const TFormatSettings& Settings) {
    return FormatArgs(Fmt, Args.begin(), Args.size(), Settings);
}

String Format(const String& Fmt, std::initializer_list<TVarRec> Args) {
    return FormatArgs(Fmt, Args.begin(), Args.size(), FormatSettings);
}
