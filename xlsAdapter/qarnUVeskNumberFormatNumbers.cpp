// The number part of a section: digit placement, thousands and scaling, percent, scientific,
// fractions and General.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include "host/rtl/FloatFormat.h"
#include "host/rtl/ShortestDigits.h"
#include "xlsAdapter/qarnUVeskNumberFormatImpl.h"

namespace VeskNumberFormat {

void SignificantDigits(double Value, std::string& Digits, int& Exponent) {
    // The shortest digits that read back as the same double are its rounding to 15 digits whenever
    // there are at most 15 of them: for normal doubles, neighbouring 15-digit decimals lie more than
    // four doubles apart, so the value is far closer to those digits than to any other 15-digit
    // decimal.
    const double Magnitude = std::fabs(Value);
    if (Magnitude >= std::numeric_limits<double>::min() && std::isfinite(Magnitude)) {
        char Shortest[17];
        int Power = 0;
        const int Count = ShortestDigits(Magnitude, Shortest, Power);
        if (Count <= 15) {
            Digits.assign(Shortest, static_cast<size_t>(Count));
            Exponent = Power;
            return;
        }
    }
    TFloatRec Rec;
    FloatToDecimal(Rec, std::fabs(Value), 15, 9999);
    Digits = Rec.Digits;
    Exponent = Digits.empty() ? 0 : Rec.Exponent;
}

void RoundDigitString(std::string& Digits, int& Exponent, int Keep) {
    if (Keep >= static_cast<int>(Digits.size())) return;
    if (Keep < 0 || (Keep == 0 && Digits[0] < '5')) {
        Digits.clear();
        Exponent = 0;
        return;
    }
    const bool Up = Digits[static_cast<size_t>(Keep)] >= '5';
    Digits.resize(static_cast<size_t>(Keep));
    if (Up) {
        int K = Keep - 1;
        while (K >= 0 && Digits[static_cast<size_t>(K)] == '9') Digits[static_cast<size_t>(K--)] = '0';
        if (K >= 0) ++Digits[static_cast<size_t>(K)];
        else {
            Digits.insert(Digits.begin(), '1');
            ++Exponent;
        }
    }
    while (!Digits.empty() && Digits.back() == '0') Digits.pop_back();
    if (Digits.empty()) Exponent = 0;
}

namespace {

String Widen(const std::string& Ascii) { return String(Ascii.begin(), Ascii.end()); }

// The digits of Count places starting Offset places after the first digit (zeros past the end).
std::string DigitsAt(const std::string& Digits, int Offset, int Count) {
    std::string R;
    for (int K = 0; K < Count; ++K) {
        const int At = Offset + K;
        R += (At >= 0 && At < static_cast<int>(Digits.size())) ? Digits[static_cast<size_t>(At)] : '0';
    }
    return R;
}

// The integer digits of a whole non-negative number ("" for zero).
std::string WholeDigits(double Whole) {
    std::string D;
    int E = 0;
    SignificantDigits(Whole, D, E);
    return E > 0 ? DigitsAt(D, 0, E) : std::string();
}

String Padding(Char Holder) {
    if (Holder == u'0') return u"0";
    if (Holder == u'?') return u" ";
    return String();
}

// Integer digits into placeholders, right-aligned; digits beyond the placeholders go to the first.
void PlaceInteger(const TSection& S, const std::vector<size_t>& Holders, const std::string& Digits, bool Grouping,
                  std::vector<String>& Out) {
    const size_t N = Holders.size();
    if (N == 0) return;
    for (size_t J = 0; J < N; ++J) {
        const size_t FromRight = N - 1 - J;
        String& Text = Out[Holders[J]];
        Text.clear();
        if (J == 0 && Digits.size() > N) Text.assign(Digits.begin(), Digits.end() - static_cast<std::ptrdiff_t>(N - 1));
        else if (FromRight < Digits.size()) Text.assign(1, static_cast<Char>(Digits[Digits.size() - 1 - FromRight]));
        else if (const Char Holder = S.Tokens[Holders[J]].Ch; Holder == u'0' || Holder == u'?')
            Text.assign(1, Holder == u'0' ? u'0' : u' ');
    }
    if (!Grouping) return;
    const Char Sep = FormatSettings.ThousandSeparator;
    int Count = 0;
    String Reversed;
    for (size_t J = N; J-- > 0;) {
        String& Text = Out[Holders[J]];
        Reversed.clear();
        for (size_t K = Text.size(); K-- > 0;) {
            // blanks of ? placeholders keep their place, and a blank stands for their separator
            const Char C = Text[K];
            if ((C >= u'0' && C <= u'9') || C == u' ') {
                if (Count > 0 && Count % 3 == 0) Reversed += C == u' ' ? u' ' : Sep;
                ++Count;
            }
            Reversed += C;
        }
        Text.assign(Reversed.rbegin(), Reversed.rend());
    }
}

// Decimal digits into placeholders, left-aligned; trailing zeros vanish under # and become blanks
// under ?.
void PlaceDecimals(const TSection& S, const std::vector<size_t>& Holders, const std::string& Digits,
                   std::vector<String>& Out) {
    bool Trailing = true;
    for (size_t J = Holders.size(); J-- > 0;) {
        const Char Holder = S.Tokens[Holders[J]].Ch;
        const char D = Digits[J];
        if (Trailing && D == '0' && Holder != u'0') {
            Out[Holders[J]] = Padding(Holder);
            continue;
        }
        Trailing = false;
        Out[Holders[J]] = String(1, static_cast<Char>(D));
    }
}

// A denominator into placeholders, left-aligned, blanks after it under ?.
void PlaceDenominator(const TSection& S, const std::vector<size_t>& Holders, const std::string& Digits,
                      std::vector<String>& Out) {
    for (size_t J = 0; J < Holders.size(); ++J) {
        String Text;
        if (J + 1 == Holders.size() && Digits.size() > Holders.size()) Text = Widen(Digits.substr(J));
        else if (J < Digits.size()) Text = String(1, static_cast<Char>(Digits[J]));
        else Text = Padding(S.Tokens[Holders[J]].Ch);
        Out[Holders[J]] = Text;
    }
}

}  // namespace

TNumberLayout AnalyseNumberLayout(const TSection& S) {
    TNumberLayout L;
    const auto& T = S.Tokens;
    for (size_t K = 0; K < T.size(); ++K)
        if (T[K].Kind == tkSlash && T[K].Fraction) {
            L.Slash = K;
            break;
        }
    if (L.Slash != SIZE_MAX) {
        size_t NumStart = L.Slash;
        while (NumStart > 0 && T[NumStart - 1].Kind == tkDigit) --NumStart;
        for (size_t K = 0; K < NumStart; ++K)
            if (T[K].Kind == tkDigit) L.Int.push_back(K);
        for (size_t K = NumStart; K < L.Slash; ++K) L.Num.push_back(K);
        size_t K = L.Slash + 1;
        if (K < T.size() && T[K].Kind == tkLiteralDigit) {
            // The digits are all shown; the value divided by stops growing at nine of them.
            while (K < T.size() && (T[K].Kind == tkLiteralDigit || (T[K].Kind == tkDigit && T[K].Ch == u'0'))) {
                if (L.FixedDenominator < 100000000) L.FixedDenominator = L.FixedDenominator * 10 + (T[K].Ch - u'0');
                ++K;
            }
            L.FixedEnd = K;
        } else {
            while (K < T.size() && T[K].Kind == tkDigit) L.Den.push_back(K++);
        }
    } else {
        std::vector<size_t>* Part = &L.Int;
        for (size_t K = 0; K < T.size(); ++K) {
            if (T[K].Kind == tkDecimalPoint && L.DecimalPoint == SIZE_MAX && L.Exponent == SIZE_MAX) {
                L.DecimalPoint = K;
                Part = &L.Dec;
            } else if (T[K].Kind == tkExponent && L.Exponent == SIZE_MAX) {
                L.Exponent = K;
                Part = &L.Exp;
            } else if (T[K].Kind == tkDigit) {
                Part->push_back(K);
            }
        }
    }
    for (const TToken& Tok : T) {
        if (Tok.Kind == tkComma && Tok.Comma == crGrouping) L.Grouping = true;
        if (Tok.Kind == tkComma && Tok.Comma == crScaling) ++L.Scaling;
        if (Tok.Kind == tkPercent) ++L.Percent;
        if (Tok.Kind == tkGeneral) L.General = true;
    }
    L.Plain = !L.Int.empty() && L.Slash == SIZE_MAX && L.Exponent == SIZE_MAX && !L.General && !L.Scaling && !L.Percent;
    for (size_t K = 0; K < T.size() && L.Plain; ++K) {
        const TToken& Tok = T[K];
        const bool Whole = L.DecimalPoint == SIZE_MAX || K < L.DecimalPoint;
        if (Tok.Kind == tkDigit && Whole && Tok.Ch == u'0') ++L.IntZeros;
        else if (Tok.Kind == tkDigit && Whole) L.Plain = Tok.Ch == u'#' && L.IntZeros == 0;
        else if (Tok.Kind == tkDigit) L.Plain = Tok.Ch == u'0';
        else if (Tok.Kind == tkComma) L.Plain = Tok.Comma == crGrouping;
        else L.Plain = Tok.Kind == tkDecimalPoint && K == L.DecimalPoint;
    }
    return L;
}

const TNumberLayout& NumberLayout(const TSection& S) {
    if (!S.LayoutReady) {
        S.Layout = AnalyseNumberLayout(S);
        S.LayoutReady = true;
    }
    return S.Layout;
}

bool RenderPlainNumber(const TNumberLayout& L, double V, String& Text) {
    std::string D;
    int E = 0;
    SignificantDigits(V, D, E);
    const int Decimals = static_cast<int>(L.Dec.size());
    RoundDigitString(D, E, E + Decimals);
    const int Count = static_cast<int>(D.size());
    const int Whole = std::max(E, 0);
    const int Shown = std::max(Whole, L.IntZeros);
    const Char Sep = FormatSettings.ThousandSeparator;
    Text.clear();
    Text.reserve(static_cast<size_t>(Shown + Shown / 3 + 1 + Decimals));
    // whole digits right-aligned over the zero placeholders, grouped in threes from the right
    for (int K = 0; K < Shown; ++K) {
        const int At = K - (Shown - Whole);
        Text += At >= 0 && At < Count ? static_cast<Char>(D[static_cast<size_t>(At)]) : u'0';
        const int Right = Shown - 1 - K;
        if (L.Grouping && Right > 0 && Right % 3 == 0) Text += Sep;
    }
    if (Decimals > 0) Text += FormatSettings.DecimalSeparator;
    for (int K = 0; K < Decimals; ++K) {
        const int At = E + K;
        Text += At >= 0 && At < Count ? static_cast<Char>(D[static_cast<size_t>(At)]) : u'0';
    }
    return Count > 0;
}

namespace {

bool RenderPlain(const TSection& S, const TNumberLayout& L, double V, std::vector<String>& Out) {
    std::string D;
    int E = 0;
    SignificantDigits(V, D, E);
    const int Decimals = static_cast<int>(L.Dec.size());
    RoundDigitString(D, E, E + Decimals);
    const std::string IntDigits = E > 0 ? DigitsAt(D, 0, E) : std::string();
    PlaceInteger(S, L.Int, IntDigits, L.Grouping, Out);
    PlaceDecimals(S, L.Dec, DigitsAt(D, E, Decimals), Out);
    if (L.DecimalPoint != SIZE_MAX) {
        bool Shown = false;
        for (size_t K : L.Dec) Shown = Shown || !Out[K].empty();
        String Point = Shown ? String(1, FormatSettings.DecimalSeparator) : String();
        if (L.Int.empty()) Point = Widen(IntDigits) + Point;   // ".00" still shows the whole part
        Out[L.DecimalPoint] = Point;
    }
    return !D.empty();
}

bool RenderScientific(const TSection& S, const TNumberLayout& L, double V, std::vector<String>& Out) {
    const int K = std::max<int>(1, static_cast<int>(L.Int.size()));
    bool Engineering = false;
    for (size_t H : L.Int) Engineering = Engineering || (K > 1 && S.Tokens[H].Ch == u'#');
    const int Decimals = static_cast<int>(L.Dec.size());
    std::string D;
    int E = 0, Ex = 0, IntCount = 1;
    SignificantDigits(V, D, E);
    for (int Pass = 0; Pass < 2 && !D.empty(); ++Pass) {
        const int X = E - 1;
        Ex = Engineering ? static_cast<int>(std::floor(static_cast<double>(X) / K)) * K : X;
        IntCount = X - Ex + 1;
        const int OldE = E;
        RoundDigitString(D, E, IntCount + Decimals);
        if (E == OldE) break;
    }
    if (D.empty()) Ex = 0, IntCount = 1;
    const std::string Mantissa = D.empty() ? std::string() : DigitsAt(D, 0, IntCount);
    PlaceInteger(S, L.Int, Mantissa.find_first_not_of('0') == std::string::npos ? std::string() : Mantissa,
                 L.Grouping, Out);
    PlaceDecimals(S, L.Dec, DigitsAt(D, IntCount, Decimals), Out);
    if (L.DecimalPoint != SIZE_MAX) {
        bool Shown = false;
        for (size_t H : L.Dec) Shown = Shown || !Out[H].empty();
        Out[L.DecimalPoint] = Shown ? String(1, FormatSettings.DecimalSeparator) : String();
    }
    const TToken& Tok = S.Tokens[L.Exponent];
    String Mark(1, Tok.Text[0]);
    if (Ex < 0) Mark += u'-';
    else if (Tok.Text[1] == u'+') Mark += u'+';
    const std::string ExpDigits = std::to_string(std::abs(Ex));
    if (L.Exp.empty()) Mark += Widen(ExpDigits);
    else PlaceInteger(S, L.Exp, ExpDigits == "0" ? std::string() : ExpDigits, false, Out);
    if (!L.Exp.empty() && Ex == 0) {
        // a zero exponent shows at least one digit
        bool Any = false;
        for (size_t H : L.Exp) Any = Any || !Out[H].empty();
        if (!Any) Out[L.Exp.back()] = u"0";
    }
    Out[L.Exponent] = Mark;
    return !D.empty();
}

// The closest fraction with a denominator below 10^Places; ties keep the smaller denominator.
void BestFraction(double F, int Places, double& Num, double& Den) {
    const int MaxDen = static_cast<int>(std::pow(10.0, std::clamp(Places, 1, 5))) - 1;
    double BestErr = INFINITY;
    Num = 0;
    Den = 1;
    for (int Q = 1; Q <= MaxDen; ++Q) {
        const double P = std::floor(F * Q + 0.5);
        const double Err = std::fabs(F - P / Q);
        if (Err < BestErr) {
            BestErr = Err;
            Num = P;
            Den = Q;
            if (Err == 0) break;
        }
    }
}

bool RenderFraction(const TSection& S, const TNumberLayout& L, double V, std::vector<String>& Out) {
    const bool HasInt = !L.Int.empty();
    double Whole = HasInt ? std::floor(V) : 0;
    const double F = V - Whole;
    double Num = 0, Den = 1;
    if (L.FixedDenominator > 0) {
        Den = L.FixedDenominator;
        Num = std::floor(F * Den + 0.5);
    } else {
        BestFraction(F, static_cast<int>(L.Den.size()), Num, Den);
    }
    if (HasInt && Num >= Den) {
        Whole += std::floor(Num / Den);
        Num = std::fmod(Num, Den);
    }
    const bool NonZero = Whole != 0 || Num != 0;
    std::string IntDigits = WholeDigits(Whole);
    if (!NonZero) IntDigits = "0";
    PlaceInteger(S, L.Int, IntDigits, L.Grouping, Out);
    const std::string NumDigits = Num == 0 ? std::string("0") : WholeDigits(Num);
    PlaceInteger(S, L.Num, NumDigits, false, Out);
    Out[L.Slash] = u"/";
    if (L.FixedDenominator > 0) {
        for (size_t K = L.Slash + 1; K < L.FixedEnd; ++K) Out[K] = String(1, S.Tokens[K].Ch);
    } else {
        PlaceDenominator(S, L.Den, WholeDigits(Den), Out);
    }
    if (HasInt && Num == 0) {
        // A whole number: the fraction's place is left blank.
        const size_t From = L.Int.back() + 1;
        const size_t To = L.FixedDenominator > 0 ? L.FixedEnd : (L.Den.empty() ? L.Slash + 1 : L.Den.back() + 1);
        for (size_t K = From; K < To; ++K) Out[K] = String(Out[K].size(), u' ');
    }
    return NonZero;
}

}  // namespace

bool HasNumberTokens(const TSection& Section) {
    for (const TToken& Tok : Section.Tokens)
        if (Tok.Kind == tkDigit || Tok.Kind == tkGeneral) return true;
    return false;
}

bool RenderNumberTokens(const TSection& S, double Value, std::vector<String>& Out) {
    const auto& T = S.Tokens;
    // What every number token shows when it plays no part in a number.
    for (size_t K = 0; K < T.size(); ++K) {
        switch (T[K].Kind) {
            case tkLiteral: Out[K] = T[K].Text; break;
            case tkLiteralDigit: case tkDigit: Out[K] = String(1, T[K].Ch); break;
            case tkDecimalPoint: Out[K] = u"."; break;
            case tkComma: Out[K] = T[K].Comma == crLiteral ? u"," : u""; break;
            case tkPercent: Out[K] = u"%"; break;
            case tkExponent: Out[K] = T[K].Text; break;
            case tkSlash: Out[K] = u"/"; break;
            case tkTimeSep: Out[K] = u":"; break;
            default: break;
        }
    }
    if (!HasNumberTokens(S)) return false;
    // A section is laid out once, on its first number.
    const TNumberLayout& L = NumberLayout(S);
    double V = L.Percent || L.Scaling ? Value * std::pow(100.0, L.Percent) / std::pow(1000.0, L.Scaling) : Value;
    bool NonZero = false;
    if (L.General) {
        for (size_t K = 0; K < T.size(); ++K)
            if (T[K].Kind == tkGeneral) Out[K] = GeneralNumberText(V);
        NonZero = V != 0;
    }
    bool HasDigits = false;
    for (const TToken& Tok : T) HasDigits = HasDigits || Tok.Kind == tkDigit;
    if (!HasDigits) return NonZero;
    if (L.Slash != SIZE_MAX) return RenderFraction(S, L, V, Out) || NonZero;
    if (L.Exponent != SIZE_MAX) return RenderScientific(S, L, V, Out) || NonZero;
    return RenderPlain(S, L, V, Out) || NonZero;
}

}  // namespace VeskNumberFormat

String GeneralNumberText(double Value) {
    using namespace VeskNumberFormat;
    if (!std::isfinite(Value)) return FloatToStr(Value);
    std::string D;
    int E = 0;
    SignificantDigits(Value, D, E);
    if (D.empty()) return u"0";
    const Char Sep = FormatSettings.DecimalSeparator;
    const int Count = static_cast<int>(D.size());
    const int X = E - 1;
    String R;
    R.reserve(static_cast<size_t>(Count) + 24);
    if (Value < 0) R += u'-';
    if (X >= -9 && X <= 15) {
        if (E <= 0) {
            R += u'0';
            R += Sep;
            R.append(static_cast<size_t>(-E), u'0');
            R.append(D.begin(), D.end());
            return R;
        }
        // the whole digits, zeros past the significant ones, then the rest after the separator
        R.append(D.begin(), D.begin() + std::min(E, Count));
        if (E > Count) R.append(static_cast<size_t>(E - Count), u'0');
        if (Count > E) {
            R += Sep;
            R.append(D.begin() + E, D.end());
        }
        return R;
    }
    R += static_cast<Char>(D[0]);
    if (Count > 1) {
        R += Sep;
        R.append(D.begin() + 1, D.end());
    }
    R += X < 0 ? u"E-" : u"E+";
    const int Power = std::abs(X);
    if (Power < 10) R += u'0';
    for (char C : std::to_string(Power)) R += static_cast<Char>(C);
    return R;
}
