// FormatFloat and FormatCurr: the runtime's number pattern language.
#include <cmath>
#include <cstring>
#include <vector>
#include "host/rtl/FloatFormat.h"
#include "host/rtl/Strings.h"

namespace {

bool IsQuote(Char C) { return C == u'"' || C == u'\''; }

// Index just past the quoted text starting at I (or the end of F).
size_t SkipQuoted(const String& F, size_t I) {
    size_t E = F.find(F[I], I + 1);
    return E == String::npos ? F.size() : E + 1;
}

std::vector<String> SplitSections(const String& F) {
    std::vector<String> R(1);
    for (size_t I = 0; I < F.size();) {
        if (IsQuote(F[I])) {
            size_t E = SkipQuoted(F, I);
            R.back() += F.substr(I, E - I);
            I = E;
        } else if (F[I] == u';') {
            R.emplace_back();
            ++I;
        } else {
            R.back() += F[I++];
        }
    }
    return R;
}

bool IsExponentAt(const String& F, size_t I) {
    return (F[I] == u'E' || F[I] == u'e') && I + 1 < F.size() && (F[I + 1] == u'+' || F[I + 1] == u'-');
}

// What a section asks for.
struct TSectionInfo {
    int DigitCount = 0;      // "0" and "#" placeholders of the mantissa
    int DecimalIndex = -1;   // placeholders before the decimal point
    int FirstDigit = 32767;  // index of the first "0"
    int LastDigit = 0;       // index just past the last "0"
    bool Thousands = false;
    bool Scientific = false;
};

TSectionInfo ScanSection(const String& F) {
    TSectionInfo S;
    for (size_t I = 0; I < F.size();) {
        Char C = F[I];
        if (IsQuote(C)) { I = SkipQuoted(F, I); continue; }
        if (C == u'#' || C == u'0') {
            if (C == u'0') {
                if (S.DigitCount < S.FirstDigit) S.FirstDigit = S.DigitCount;
                S.LastDigit = S.DigitCount + 1;
            }
            ++S.DigitCount;
        } else if (C == u'.') {
            if (S.DecimalIndex < 0) S.DecimalIndex = S.DigitCount;
        } else if (C == u',') {
            S.Thousands = true;
        } else if (IsExponentAt(F, I)) {
            S.Scientific = true;
            I += 2;
            while (I < F.size() && F[I] == u'0') ++I;
            continue;
        }
        ++I;
    }
    if (S.DecimalIndex < 0) S.DecimalIndex = S.DigitCount;
    return S;
}

// The value to format: a floating-point number or a currency amount.
struct TSource {
    bool IsCurrency;
    long double Float;
    Currency Curr;

    bool IsNegative() const { return IsCurrency ? Curr.Scaled() < 0 : Float < 0; }
    bool IsZero() const { return IsCurrency ? Curr.Scaled() == 0 : Float == 0; }

    void Decimal(TFloatRec& Rec, const TSectionInfo& S) const {
        if (S.Scientific) FloatToDecimal(Rec, IsCurrency ? Curr.ToExtended() : Float, std::max(S.DigitCount, 1), 9999);
        else if (IsCurrency) CurrToDecimal(Rec, Curr, S.DigitCount - S.DecimalIndex);
        else FloatToDecimal(Rec, Float, 18, S.DigitCount - S.DecimalIndex);
    }
};

class TPatternWriter {
public:
    TPatternWriter(const String& F, const TSectionInfo& S, const TFloatRec& Rec, const TFormatSettings& FS)
        : F(F), S(S), Rec(Rec), FS(FS) {
        Len = static_cast<int>(std::strlen(Rec.Digits));
        IntLen = S.Scientific ? S.DecimalIndex : std::max<int>(Rec.Exponent, 0);
        FracStart = S.Scientific ? S.DecimalIndex : Rec.Exponent;
    }

    String Write(bool MinusSign) {
        if (MinusSign) Out += u'-';
        int Placeholder = 0;
        bool PointDone = false;
        for (size_t I = 0; I < F.size();) {
            Char C = F[I];
            if (IsQuote(C)) {
                size_t E = SkipQuoted(F, I);
                size_t End = (E > I + 1 && E <= F.size() && F[E - 1] == C) ? E - 1 : E;
                Out += F.substr(I + 1, End - I - 1);
                I = E;
                continue;
            }
            if (C == u'#' || C == u'0') {
                Digit(Placeholder++);
            } else if (C == u'.') {
                if (!PointDone) {
                    PointDone = true;
                    if (Placeholder == 0) ExtraIntegerDigits();
                    if (HasFraction()) Out += FS.DecimalSeparator;
                }
            } else if (C == u',') {
                // only switches thousands separators on
            } else if (IsExponentAt(F, I)) {
                Out += C;
                int E = Rec.Digits[0] ? Rec.Exponent - S.DecimalIndex : 0;
                if (E < 0) Out += u'-';
                else if (F[I + 1] == u'+') Out += u'+';
                I += 2;
                int MinDigits = 0;
                while (I < F.size() && F[I] == u'0') { ++I; ++MinDigits; }
                String D = IntToStr(E < 0 ? -E : E);
                if (Length(D) < std::min(MinDigits, 4)) D.insert(0, static_cast<size_t>(std::min(MinDigits, 4) - Length(D)), u'0');
                Out += D;
                continue;
            } else {
                Out += C;
            }
            ++I;
        }
        return Out;
    }

private:
    Char DigitAt(int Index) const { return (Index >= 0 && Index < Len) ? static_cast<Char>(Rec.Digits[Index]) : u'0'; }

    // Integer digit of power Power (0 = units), with the thousands separator after it.
    void IntegerDigit(int Power) {
        Out += DigitAt(IntLen - 1 - Power);
        if (S.Thousands && Power > 0 && Power % 3 == 0 && FS.ThousandSeparator != 0) Out += FS.ThousandSeparator;
    }

    // The digits of a number wider than the integer placeholders, written at the first one.
    void ExtraIntegerDigits() {
        for (int Power = IntLen - 1; Power >= S.DecimalIndex; --Power) IntegerDigit(Power);
    }

    bool HasFraction() const { return S.LastDigit > S.DecimalIndex || Len > FracStart; }

    void Digit(int Index) {
        if (Index < S.DecimalIndex) {
            if (Index == 0) ExtraIntegerDigits();
            int Power = S.DecimalIndex - 1 - Index;
            if (Power < IntLen) IntegerDigit(Power);
            else if (Index >= S.FirstDigit) Out += u'0';
            return;
        }
        int Pos = Index - S.DecimalIndex;   // 0 = first fraction digit
        if (Index < S.LastDigit || FracStart + Pos < Len) Out += DigitAt(FracStart + Pos);
    }

    const String& F;
    const TSectionInfo& S;
    const TFloatRec& Rec;
    const TFormatSettings& FS;
    int Len = 0, IntLen = 0, FracStart = 0;
    String Out;
};

String FormatPattern(const String& Format, const TSource& V, const TFormatSettings& FS) {
    if (Format.empty()) {
        return V.IsCurrency ? CurrToStrF(V.Curr, ffGeneral, 0, FS) : FloatToStrF(V.Float, ffGeneral, 15, 0, FS);
    }
    if (!V.IsCurrency && !std::isfinite(V.Float)) return FloatToStrF(V.Float, ffGeneral, 15, 0, FS);
    std::vector<String> Sections = SplitSections(Format);
    auto Usable = [&](size_t I) { return I < Sections.size() && !Sections[I].empty(); };
    size_t Index = 0;
    if (V.IsNegative() && Usable(1)) Index = 1;
    else if (V.IsZero() && Usable(2)) Index = 2;

    TSectionInfo S = ScanSection(Sections[Index]);
    TFloatRec Rec;
    V.Decimal(Rec, S);
    if (!S.Scientific && Rec.Exponent > 18) return FloatToStrF(V.IsCurrency ? V.Curr.ToExtended() : V.Float, ffGeneral, 15, 0, FS);
    if (Rec.Digits[0] == 0 && Index != 2 && Usable(2)) {
        // rounds to zero: the zero section
        Index = 2;
        S = ScanSection(Sections[Index]);
        Rec = TFloatRec();
    }
    TPatternWriter W(Sections[Index], S, Rec, FS);
    return W.Write(Index == 0 && Rec.Negative);
}

}  // namespace

String FormatFloat(const String& Format, long double Value, const TFormatSettings& FS) {
    return FormatPattern(Format, TSource{false, Value, Currency()}, FS);
}

String FormatFloat(const String& Format, long double Value) { return FormatFloat(Format, Value, FormatSettings); }

String FormatCurr(const String& Format, Currency Value, const TFormatSettings& FS) {
    return FormatPattern(Format, TSource{true, 0, Value}, FS);
}

String FormatCurr(const String& Format, Currency Value) { return FormatCurr(Format, Value, FormatSettings); }
