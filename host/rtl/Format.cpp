#include "host/rtl/Format.h"
#include <algorithm>
#include "host/rtl/Exceptions.h"
#include "host/rtl/FloatFormat.h"
#include "host/rtl/FormatSettings.h"
#include "host/rtl/Strings.h"

namespace {

[[noreturn]] void BadFormat(const String& Fmt) {
    throw EConvertError(u"Format '%s' invalid or incompatible with argument", {Fmt});
}

// A floating-point or currency argument as text in one of the float formats.
String FloatArg(const TVarRec& A, const String& Fmt, TFloatFormat Format, int Precision, int Digits,
                const TFormatSettings& FS) {
    TFloatRec Rec;
    bool Fraction = Format == ffGeneral || Format == ffExponent;
    if (A.Kind == TVarRec::vtCurrency && !Fraction) {
        // every digit of the amount, rounded to the fraction digits asked for
        CurrToDecimal(Rec, Currency::FromScaled(A.IntValue), Digits);
        return FloatRecToText(Rec, Format, 19, Digits, FS);
    }
    long double V;
    if (A.Kind == TVarRec::vtCurrency) V = Currency::FromScaled(A.IntValue).ToExtended();
    else if (A.Kind == TVarRec::vtExtended) V = A.FloatValue;
    else BadFormat(Fmt);
    FloatToDecimal(Rec, V, Precision, Fraction ? 9999 : Digits);
    return FloatRecToText(Rec, Format, Precision, Digits, FS);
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
                if (Out > 100000) BadFormat(Fmt);   // a width no text needs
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
            // precision: significant digits for %e and %g (15 by default), fraction digits for
            // %f and %n (2) and %m (the record's currency decimals), at most 18
            case u'E': Piece = FloatArg(A, Fmt, ffExponent, Prec < 0 ? 15 : std::min(Prec, 18), 3, FS); break;
            case u'G': Piece = FloatArg(A, Fmt, ffGeneral, Prec < 0 ? 15 : std::min(Prec, 18), 3, FS); break;
            case u'F': Piece = FloatArg(A, Fmt, ffFixed, 18, Prec < 0 ? 2 : std::min(Prec, 18), FS); break;
            case u'N': Piece = FloatArg(A, Fmt, ffNumber, 18, Prec < 0 ? 2 : std::min(Prec, 18), FS); break;
            case u'M': Piece = FloatArg(A, Fmt, ffCurrency, 18, Prec < 0 ? FS.CurrencyDecimals : std::min(Prec, 18), FS); break;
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
