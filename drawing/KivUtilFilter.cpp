// Filter conditions and the date parsing and stepping of the grid's sorting and series fill.
#include <cmath>
#include "drawing/KivUtil.h"

namespace {

const std::vector<Char> FilterOperators = {u'(', u';', u'^', u'&', u'|'};

// The operand after an operator: blanks skipped, up to a blank, the end, or an "&" or "|" outside
// quotes; a leading and a trailing double quote dropped; at most 255 characters.
String ScanOperand(const String& Pattern, size_t From) {
    size_t I = From;
    while (I < Pattern.size() && Pattern[I] == u' ') ++I;
    bool InQuotes = false;
    String Operand;
    for (; I < Pattern.size(); ++I) {
        const Char C = Pattern[I];
        if (C == u'"') InQuotes = !InQuotes;
        if (!InQuotes && (C == u' ' || C == u'&' || C == u'|')) break;
        Operand += C;
    }
    if (!Operand.empty() && Operand.front() == u'"') Operand.erase(0, 1);
    if (!Operand.empty() && Operand.back() == u'"') Operand.pop_back();
    if (Operand.size() > 255) Operand.resize(255);
    return Operand;
}

bool ReadNumber(const String& Text, double& Value) {
    const String N = NormalizeDecimalText(Text);
    if (N.empty() || N.find(u' ') != String::npos) return false;
    TFormatSettings Dot = FormatSettings;
    Dot.DecimalSeparator = u'.';
    Dot.ThousandSeparator = 0;
    if (!TryStrToFloat(N, Value, Dot)) return false;
    TDateTime D;
    return !ParseLocaleDateTime(Text, D);
}

// -1, 0 or 1: as numbers when both read as numbers, else as dates when both are dates, else by
// character codes (at most 255 characters).
int CompareValues(const String& A, const String& B) {
    double X, Y;
    if (ReadNumber(A, X) && ReadNumber(B, Y)) return X < Y ? -1 : (X > Y ? 1 : 0);
    TDateTime DA, DB;
    if (ParseLocaleDateTime(A, DA) && ParseLocaleDateTime(B, DB)) return DA < DB ? -1 : (DA > DB ? 1 : 0);
    const int C = String(A, 0, std::min<size_t>(A.size(), 255)).compare(String(B, 0, std::min<size_t>(B.size(), 255)));
    return C < 0 ? -1 : (C > 0 ? 1 : 0);
}

bool WildcardMatch(const String& Pattern, const String& Value) {
    bool Negate = false;
    size_t P = 0, V = 0;
    bool Ok = true;
    while (Ok && (P < Pattern.size() || V < Value.size())) {
        if (P >= Pattern.size()) {
            Ok = false;
            break;
        }
        const Char C = Pattern[P];
        if (C == u'!') {
            Negate = true;
            ++P;
        } else if (C == u'"') {
            ++P;
        } else if (C == u'*') {
            while (P < Pattern.size() && Pattern[P] == u'*') ++P;
            const String Rest = Pattern.substr(P);
            bool Found = false;
            for (size_t Len = 0; Len <= Value.size() - V && !Found; ++Len)
                Found = MatchCondition(Rest, Value.substr(Value.size() - Len));
            Ok = Found;
            P = Pattern.size();
            V = Value.size();
        } else if (C == u'?') {
            Ok = V < Value.size();
            ++P;
            ++V;
        } else {
            Ok = V < Value.size() && Value[V] == C;
            ++P;
            ++V;
        }
    }
    return Negate ? !Ok : Ok;
}

int RoundYear(int Year) {
    if (Year >= 100) return Year;   // three and four digits: the year as written
    return Year <= 25 ? Year + 2000 : Year + 1900;
}

TDateTime ParseFixedOrderDate(const String& Text, bool DayFirst) {
    Char Sep;
    if (Text.find(u'/') != String::npos) Sep = u'/';
    else if (Text.find(u'.') != String::npos) Sep = u'.';
    else if (Text.find(u'-') != String::npos) Sep = u'-';
    else return 0;
    const size_t First = Text.find(Sep);
    const size_t Second = Text.find(Sep, First + 1);
    if (Second == String::npos) return 0;
    int A, B, Y;
    if (!TryStrToInt(Text.substr(0, First), A) || !TryStrToInt(Text.substr(First + 1, Second - First - 1), B) ||
        !TryStrToInt(Text.substr(Second + 1), Y))
        return 0;
    const int Month = DayFirst ? B : A, Day = DayFirst ? A : B;
    if (Month < 0 || Day < 0 || Y < 0) throw EConvertError(u"Invalid argument to date encode");
    return EncodeDate(static_cast<Word>(RoundYear(Y)), static_cast<Word>(Month), static_cast<Word>(Day));
}

}  // namespace

String RemoveSpacesOutsideQuotes(const String& Text) {
    String R;
    bool InQuotes = false;
    for (Char C : Text) {
        if (C == u'"') InQuotes = !InQuotes;
        if (C == u' ' && !InQuotes) continue;
        R += C;
    }
    return R;
}

int MatchingParenPos(const String& Text) {
    int Open = 0, Close = 0;
    for (size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == u'(') ++Open;
        else if (Text[I] == u')') {
            ++Close;
            if (Open == Close) return static_cast<int>(I) + 1;
        }
    }
    return 0;
}

Char FindDelimiterOutsideQuotes(const std::vector<Char>& Delimiters, const String& Text, int& P) {
    int Quotes = 0;
    for (size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == u'"') ++Quotes;
        if (Quotes % 2 == 0 && std::find(Delimiters.begin(), Delimiters.end(), Text[I]) != Delimiters.end()) {
            P = static_cast<int>(I) + 1;
            return Text[I];
        }
    }
    P = -1;
    return 0;
}

String NormalizeDecimalText(const String& Text) {
    String R;
    for (Char C : Text) {
        if (C == LocaleDecimalSeparator()) R += u'.';
        else if (C != LocaleThousandSeparator()) R += C;
    }
    return R;
}

bool ParseLocaleDateTime(const String& Text, TDateTime& DateTime) {
    const String Fmt = UpperCase(LocaleShortDateFormat());
    const size_t PD = Fmt.find(u'D'), PM = Fmt.find(u'M'), PY = Fmt.find(u'Y');
    if (PD == String::npos || PM == String::npos || PY == String::npos) return false;
    const Char Sep = LocaleDateSeparator();
    const size_t S1 = Text.find(Sep);
    if (S1 == String::npos) return false;
    const size_t S2 = Text.find(Sep, S1 + 1);
    if (S2 == String::npos) return false;
    int Fields[3];
    if (!TryStrToInt(Text.substr(0, S1), Fields[0]) || !TryStrToInt(Text.substr(S1 + 1, S2 - S1 - 1), Fields[1]))
        return false;
    String Rest = Trim(Text.substr(S2 + 1));
    String TimePart;
    const size_t Space = Rest.find(u' ');
    if (Space != String::npos) {
        TimePart = Rest.substr(Space);
        Rest = Rest.substr(0, Space);
    }
    if (!TryStrToInt(Rest, Fields[2])) return false;
    // The field order follows the positions of D, M and Y in the format.
    std::pair<size_t, char> Order[3] = {{PD, 'D'}, {PM, 'M'}, {PY, 'Y'}};
    std::sort(std::begin(Order), std::end(Order));
    int Day = 0, Month = 0, Year = 0;
    for (int I = 0; I < 3; ++I) (Order[I].second == 'D' ? Day : Order[I].second == 'M' ? Month : Year) = Fields[I];
    if (Day >= 32 || Month > 12 || Day < 0 || Month < 0 || Year < 0) return false;
    int Hour = 0, Minute = 0, Second = 0;
    if (!TimePart.empty()) {
        TimePart = Trim(TimePart);
        const Char TS = LocaleTimeSeparator();
        const size_t T1 = TimePart.find(TS);
        if (T1 == String::npos || !TryStrToInt(TimePart.substr(0, T1), Hour) || Hour > 23 || Hour < 0) return false;
        const String After = TimePart.substr(T1 + 1);
        const size_t T2 = After.find(TS);
        if (T2 == String::npos) {
            if (!TryStrToInt(After, Minute)) return false;
        } else {
            if (!TryStrToInt(After.substr(0, T2), Minute) || !TryStrToInt(After.substr(T2 + 1), Second)) return false;
            if (Second > 60 || Second < 0) return false;
        }
        if (Minute >= 60 || Minute < 0) return false;
    }
    TDateTime D, T;
    if (!TryEncodeDate(static_cast<Word>(Year), static_cast<Word>(Month), static_cast<Word>(Day), D)) return false;
    if (!TryEncodeTime(static_cast<Word>(Hour), static_cast<Word>(Minute), static_cast<Word>(Second), 0, T))
        return false;
    DateTime = D + T;
    return true;
}

bool MatchCondition(const String& Pattern, const String& Value) {
    bool GreaterOK = true, LessOK = true, HasGreater = false, HasLess = false;
    const size_t Gt = Pattern.find(u'>'), Lt = Pattern.find(u'<');
    if (Gt != String::npos) {
        const bool OrEqual = Gt + 1 < Pattern.size() && Pattern[Gt + 1] == u'=';
        const int C = CompareValues(Value, ScanOperand(Pattern, Gt + (OrEqual ? 2 : 1)));
        GreaterOK = OrEqual ? C >= 0 : C > 0;
        HasGreater = true;
    }
    if (Lt != String::npos) {
        const bool OrEqual = Lt + 1 < Pattern.size() && Pattern[Lt + 1] == u'=';
        const int C = CompareValues(Value, ScanOperand(Pattern, Lt + (OrEqual ? 2 : 1)));
        LessOK = OrEqual ? C <= 0 : C < 0;
        HasLess = true;
    }
    if (Pattern.find(u'!') != String::npos) {
        if (Gt == String::npos) HasGreater = true;
        if (Lt == String::npos) HasLess = true;
    }
    if (Pattern.find(u'^') != String::npos && (HasGreater || HasLess)) return LessOK || GreaterOK;
    if (Pattern.find(u'&') != String::npos && HasGreater && HasLess) return LessOK && GreaterOK;
    if (Gt != String::npos && GreaterOK) return true;
    if (Lt != String::npos && LessOK) return true;
    return WildcardMatch(Pattern, Value);
}

bool MatchFilterTerm(const String& Term, const String& Value, bool CaseSensitive) {
    if (CaseSensitive) return MatchCondition(Term, Value);
    return MatchCondition(AnsiUpperCase(Term), AnsiUpperCase(Value));
}

bool MatchFilterExpression(const String& Condition, const String& Value, bool CaseSensitive) {
    String C = RemoveSpacesOutsideQuotes(Trim(Condition));
    if (!C.empty() && C[0] == u'=') C.erase(0, 1);
    Char Previous = 0;
    bool Result = true;
    auto Combine = [&](bool R) {
        switch (Previous) {
            case u'&': return R && Result;
            case u';':
            case u'^':
            case u'|': return R || Result;
            case u'(': return Result;
            default: return R;
        }
    };
    int P = 0;
    Char Op;
    while ((Op = FindDelimiterOutsideQuotes(FilterOperators, C, P)) != 0) {
        bool R;
        if (C[0] == u'(') {
            const int Q = MatchingParenPos(C);
            if (Q == 0) {
                // A group without its ")" runs to the end of the condition.
                R = MatchFilterExpression(C.substr(1), Value, CaseSensitive);
                C.clear();
            } else {
                R = MatchFilterExpression(C.substr(1, static_cast<size_t>(Q) - 2), Value, CaseSensitive);
                C.erase(0, static_cast<size_t>(Q));
            }
            Op = u'(';
        } else {
            R = MatchFilterTerm(C.substr(0, static_cast<size_t>(P) - 1), Value, CaseSensitive);
            C.erase(0, static_cast<size_t>(P));
        }
        Result = Combine(R);
        Previous = Op;
    }
    return Combine(MatchFilterTerm(C, Value, CaseSensitive));
}

TDateTime ParseMDYDate(const String& Text) { return ParseFixedOrderDate(Text, false); }
TDateTime ParseDMYDate(const String& Text) { return ParseFixedOrderDate(Text, true); }

TDateTime StepDate(TDateTime Date, int16_t Years, int16_t Months, int16_t Days, double Step) {
    Word Y, M, D;
    DecodeDate(Date, Y, M, D);
    const int Set = (Years != 0) + (Months != 0) + (Days != 0);
    if (Set != 1) return Date + Step;
    if (Days != 0) return Date + Days;
    int Year = Y, Month = M;
    if (Years != 0) {
        Year += Years;
    } else {
        const int Total = Year * 12 + (Month - 1) + Months;
        Year = Total / 12;
        Month = Total % 12 + 1;
    }
    if (Year < 1 || Year > 9999) throw EConvertError(u"Invalid argument to date encode");
    const Word Last = DaysInAMonth(static_cast<Word>(Year), static_cast<Word>(Month));
    return EncodeDate(static_cast<Word>(Year), static_cast<Word>(Month), std::min<Word>(D, Last));
}
