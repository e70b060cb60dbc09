// Text helpers of the typed edit: the locale's separators, number reading and classifying,
// hexadecimal values, the caret tests of the key filter and proper-casing of names.
#include "editors/KivEdit.h"
#include "host/rtl/FloatFormat.h"
#include "host/rtl/FormatSettings.h"
#include "host/rtl/Strings.h"

Char EditDecimalSeparator() { return FormatSettings.DecimalSeparator; }
Char EditThousandSeparator() { return FormatSettings.ThousandSeparator; }

String StripThousandSeparators(const String& Text) {
    const Char TS = EditThousandSeparator();
    String R;
    for (Char C : Text)
        if (C != TS) R += C;
    return R;
}

long double EditTextToFloat(const TKivEdit*, const String& Text) {
    const String S = Pos(String(1, EditThousandSeparator()), Text) > 0 ? StripThousandSeparators(Text) : Text;
    long double V = 0;
    try {
        if (!TryStrToFloat(S, V, FormatSettings)) return 0;
    } catch (...) {
        return 0;
    }
    return V;
}

namespace {
bool IsDigit(Char C) { return C >= u'0' && C <= u'9'; }
bool IsHexLetter(Char C) { return (C >= u'A' && C <= u'F') || (C >= u'a' && C <= u'f'); }
int HexDigit(Char C) {
    if (IsDigit(C)) return C - u'0';
    if (C >= u'A' && C <= u'F') return C - u'A' + 10;
    if (C >= u'a' && C <= u'f') return C - u'a' + 10;
    return 0;
}
}  // namespace

TNumberKind ClassifyNumber(const String& Text) {
    const bool Empty = Text.empty();
    bool IsInt = !Empty, IsDec = !Empty, IsHex = !Empty;
    const Char DS = EditDecimalSeparator(), TS = EditThousandSeparator();
    int LastTS = -1, DSCount = 0, MinusCount = 0;
    for (int I = 1; I <= Length(Text); ++I) {
        const Char C = Text[size_t(I - 1)];
        if (C != u'-' && !IsDigit(C)) IsInt = false;
        if (C != u',' && C != u'-' && C != u'.' && !IsDigit(C)) IsDec = false;
        if (C != u'-' && !IsDigit(C) && !IsHexLetter(C)) IsHex = false;
        if (C == TS) {
            if (I - LastTS < 3) IsDec = false;
            LastTS = I;
        }
        if (C == DS) ++DSCount;
        if (C == u'-') ++MinusCount;
    }
    TNumberKind R = nkText;
    if (IsHex && !IsInt) R = nkHex;
    if (IsInt) R = nkInteger;
    else if (IsDec) R = nkDecimal;
    if (MinusCount > 1 || DSCount > 1) R = nkText;
    return R;
}

int32_t HexToInt(const String& Text) {
    // A leading minus is a sign (the value typed as "-1F" reads -31); any other character that is
    // not a hexadecimal digit counts as 0.
    const bool Negative = !Text.empty() && Text[0] == u'-';
    uint32_t R = 0, Weight = 1;
    for (size_t I = Text.size(); I > (Negative ? 1u : 0u); --I) {
        R += uint32_t(HexDigit(Text[I - 1])) * Weight;
        Weight *= 16;
    }
    return Negative ? int32_t(0u - R) : int32_t(R);
}

int IntegerLength(const TKivEdit* Edit, const String& Text) {
    const String S = StripThousandSeparators(Text);
    int R = Pos(String(1, EditDecimalSeparator()), S);
    if (R == 0) R = Length(S) + 1;
    const TKivEditType T = Edit->EditType();
    if (Edit->Signed() && (T == etNumeric || T == etFloat || T == etMoney) && Pos(u"-", S) > 0) --R;
    return R;
}

bool DecimalsFull(const TKivEdit* Edit, const String& Value, int Caret) {
    const int Q = Caret - Length(Edit->Prefix());
    const int Prec = Edit->Precision();
    if (Prec <= 0) return false;
    if (Length(Value) - Q > Prec) return false;
    const int D = Pos(String(1, EditDecimalSeparator()), Value);
    if (D == 0) return false;
    return D <= Q && Length(Value) - D >= Prec;
}

bool ThousandSeparatorMisplaced(const TKivEdit* Edit, const String& Value, int Caret) {
    const String TS(1, EditThousandSeparator());
    if (Pos(TS, Value) == 0) return false;
    int Q = Caret - Length(Edit->Prefix());
    String V = Value;
    int M = Length(V);
    while (int P = Pos(TS, V)) {
        const int D = std::abs(P - Q);
        if (D < M) M = D;
        if (D < 3) return true;
        if (P < Q) Q -= P;
        Delete(V, 1, P);
    }
    return M > 3;
}

bool IsNameSeparator(Char C) {
    switch (C) {
        case u' ': case u',': case u'.': case u'-': case u'\'': case u'\\': case u'/': case u':': case u'*':
        case u'$': case u')': case u'"': return true;
        default: return false;
    }
}

String CapitalizeName(const String& Text) {
    String R = Text;
    bool CapitalNext = true;
    const int N = Length(R);
    for (int I = 1; I <= N; ++I) {
        Char& C = R[size_t(I - 1)];
        if (IsNameSeparator(C)) {
            CapitalNext = true;
        } else {
            const String One(1, C);
            C = (CapitalNext ? AnsiUpperCase(One) : AnsiLowerCase(One))[0];
            CapitalNext = false;
        }
        const String Head = Copy(R, 1, I);
        if (Head == u"Mc" || Head == u"Mac") CapitalNext = true;
        const int Mc = Pos(u" Mc", R);
        if (Mc > 0 && Mc + 2 == I && I > 2) CapitalNext = true;
        // A roman numeral at the end of the name: " I" and " II" stay capitals.
        if (I >= N - 2) {
            if (I >= 2 && Copy(R, I - 1, 2) == u" I") CapitalNext = true;
            if (I >= 3 && Copy(R, I - 2, 3) == u" II") CapitalNext = true;
        }
    }
    return R;
}

bool IsRangeSeparator(Char C) { return C == u',' || C == u'-' || C == u';'; }
