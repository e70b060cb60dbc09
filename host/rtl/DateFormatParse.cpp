// StrToDate, StrToTime, StrToDateTime and their Try/Def forms.
#include "host/rtl/DateFormat.h"
#include "host/rtl/Exceptions.h"
#include "host/rtl/Strings.h"

namespace {

enum TDateOrder { doMDY, doDMY, doYMD };

TDateOrder DateOrderOf(const String& ShortDateFormat) {
    for (Char C : ShortDateFormat) {
        switch (UpCase(C)) {
            case u'Y': return doYMD;
            case u'M': return doMDY;
            case u'D': return doDMY;
            default: break;
        }
    }
    return doMDY;
}

class TScanner {
public:
    TScanner(const String& S, const TFormatSettings& FS) : S(S), FS(FS) {}

    bool AtEnd() const { return P >= S.size(); }
    size_t Position() const { return P; }
    void SetPosition(size_t Value) { P = Value; }

    void Blanks() { while (P < S.size() && S[P] == u' ') ++P; }

    // Up to four digits after optional blanks.
    bool Number(int& N, int& Len) {
        Blanks();
        size_t I = P;
        N = 0;
        while (I < S.size() && S[I] >= u'0' && S[I] <= u'9' && N < 1000) N = N * 10 + (S[I++] - u'0');
        if (I == P) return false;
        Len = static_cast<int>(I - P);
        P = I;
        return true;
    }

    // An optional character after optional blanks; true when it was there.
    bool Optional(Char C) {
        Blanks();
        if (C != 0 && P < S.size() && S[P] == C) { ++P; return true; }
        return false;
    }

    bool Word(const String& W) {
        Blanks();
        if (W.empty() || P + W.size() > S.size()) return false;
        if (!AnsiSameText(S.substr(P, W.size()), W)) return false;
        P += W.size();
        return true;
    }

    bool Date(TDateTime& Value) {
        int N1, N2, N3, L1, L2, L3;
        if (!Number(N1, L1) || !Optional(FS.DateSeparator) || !Number(N2, L2)) return false;
        TDateOrder Order = DateOrderOf(FS.ShortDateFormat);
        int Y, M, D;
        if (Optional(FS.DateSeparator)) {
            if (!Number(N3, L3)) return false;
            int YearLen;
            switch (Order) {
                case doMDY: Y = N3; YearLen = L3; M = N1; D = N2; break;
                case doDMY: Y = N3; YearLen = L3; M = N2; D = N1; break;
                default: Y = N1; YearLen = L1; M = N2; D = N3; break;
            }
            if (YearLen <= 2) {
                int CenturyBase = CurrentYear() - FS.TwoDigitYearCenturyWindow;
                Y += CenturyBase / 100 * 100;
                if (FS.TwoDigitYearCenturyWindow > 0 && Y < CenturyBase) Y += 100;
            }
        } else {
            Y = CurrentYear();
            if (Order == doDMY) { D = N1; M = N2; } else { M = N1; D = N2; }
        }
        Optional(FS.DateSeparator);
        Blanks();
        if (Y < 1 || Y > 9999 || M < 1 || M > 12 || D < 1) return false;
        return TryEncodeDate(static_cast<::Word>(Y), static_cast<::Word>(M), static_cast<::Word>(D), Value);
    }

    bool Time(TDateTime& Value) {
        int BaseHour = AmPm();
        int Hour, Min = 0, Sec = 0, MSec = 0, L;
        if (!Number(Hour, L)) return false;
        if (Optional(FS.TimeSeparator)) {
            if (!Number(Min, L)) return false;
            if (Optional(FS.TimeSeparator)) {
                if (!Number(Sec, L)) return false;
                if (Optional(FS.DecimalSeparator) && !Number(MSec, L)) return false;
            }
        }
        if (BaseHour < 0) BaseHour = AmPm();
        if (BaseHour >= 0) {
            if (Hour == 0 || Hour > 12) return false;
            if (Hour == 12) Hour = 0;
            Hour += BaseHour;
        }
        Blanks();
        if (Hour > 23 || Min > 59 || Sec > 59 || MSec > 999) return false;
        return TryEncodeTime(static_cast<::Word>(Hour), static_cast<::Word>(Min), static_cast<::Word>(Sec),
                             static_cast<::Word>(MSec), Value);
    }

private:
    // 0 for AM, 12 for PM, -1 when neither is there.
    int AmPm() {
        if (Word(FS.TimeAMString) || Word(u"AM")) return 0;
        if (Word(FS.TimePMString) || Word(u"PM")) return 12;
        return -1;
    }

    static int CurrentYear() {
        ::Word Y, M, D;
        DecodeDate(Now(), Y, M, D);
        return Y;
    }

    const String& S;
    const TFormatSettings& FS;
    size_t P = 0;
};

}  // namespace

bool TryStrToDate(const String& S, TDateTime& Value, const TFormatSettings& FS) {
    TScanner Sc(S, FS);
    TDateTime D;
    if (!Sc.Date(D) || !Sc.AtEnd()) return false;
    Value = D;
    return true;
}

bool TryStrToTime(const String& S, TDateTime& Value, const TFormatSettings& FS) {
    TScanner Sc(S, FS);
    TDateTime T;
    if (!Sc.Time(T) || !Sc.AtEnd()) return false;
    Value = T;
    return true;
}

bool TryStrToDateTime(const String& S, TDateTime& Value, const TFormatSettings& FS) {
    TScanner Sc(S, FS);
    TDateTime D, T = 0;
    if (Sc.Date(D) && (Sc.AtEnd() || (Sc.Time(T) && Sc.AtEnd()))) {
        // before 30 December 1899 the time of day counts forward from midnight too
        Value = D >= 0 ? D + T : D - T;
        return true;
    }
    return TryStrToTime(S, Value, FS);
}

bool TryStrToDate(const String& S, TDateTime& Value) { return TryStrToDate(S, Value, FormatSettings); }
bool TryStrToTime(const String& S, TDateTime& Value) { return TryStrToTime(S, Value, FormatSettings); }
bool TryStrToDateTime(const String& S, TDateTime& Value) { return TryStrToDateTime(S, Value, FormatSettings); }

namespace {
template <typename F>
TDateTime OrRaise(F Try, const String& S, const TFormatSettings& FS, const char16_t* Message) {
    TDateTime V;
    if (!Try(S, V, FS)) throw EConvertError(Message, {S});
    return V;
}

template <typename F>
TDateTime OrDefault(F Try, const String& S, TDateTime Default, const TFormatSettings& FS) {
    TDateTime V;
    return Try(S, V, FS) ? V : Default;
}

using TTry = bool (*)(const String&, TDateTime&, const TFormatSettings&);
constexpr TTry DateReader = TryStrToDate;
constexpr TTry TimeReader = TryStrToTime;
constexpr TTry DateTimeReader = TryStrToDateTime;
}  // namespace

TDateTime StrToDate(const String& S, const TFormatSettings& FS) { return OrRaise(DateReader, S, FS, u"'%s' is not a valid date"); }
TDateTime StrToTime(const String& S, const TFormatSettings& FS) { return OrRaise(TimeReader, S, FS, u"'%s' is not a valid time"); }
TDateTime StrToDateTime(const String& S, const TFormatSettings& FS) {
    return OrRaise(DateTimeReader, S, FS, u"'%s' is not a valid date and time");
}
TDateTime StrToDate(const String& S) { return StrToDate(S, FormatSettings); }
TDateTime StrToTime(const String& S) { return StrToTime(S, FormatSettings); }
TDateTime StrToDateTime(const String& S) { return StrToDateTime(S, FormatSettings); }

TDateTime StrToDateDef(const String& S, TDateTime Default, const TFormatSettings& FS) { return OrDefault(DateReader, S, Default, FS); }
TDateTime StrToTimeDef(const String& S, TDateTime Default, const TFormatSettings& FS) { return OrDefault(TimeReader, S, Default, FS); }
TDateTime StrToDateTimeDef(const String& S, TDateTime Default, const TFormatSettings& FS) {
    return OrDefault(DateTimeReader, S, Default, FS);
}
TDateTime StrToDateDef(const String& S, TDateTime Default) { return StrToDateDef(S, Default, FormatSettings); }
TDateTime StrToTimeDef(const String& S, TDateTime Default) { return StrToTimeDef(S, Default, FormatSettings); }
TDateTime StrToDateTimeDef(const String& S, TDateTime Default) { return StrToDateTimeDef(S, Default, FormatSettings); }
