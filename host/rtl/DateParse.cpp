#include "host/rtl/DateParse.h"
#include <vector>
#include "host/rtl/DateFormat.h"
#include "host/rtl/Strings.h"

namespace {

const char16_t* const EnglishLongMonths[12] = {u"January", u"February", u"March", u"April", u"May", u"June",
                                               u"July", u"August", u"September", u"October", u"November", u"December"};
const char16_t* const EnglishShortMonths[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
const char16_t* const EnglishLongDays[7] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
const char16_t* const EnglishShortDays[7] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};

enum TTokenKind : uint8_t { tkNumber, tkMonth, tkAm, tkPm, tkDateSep, tkTimeSep, tkBlank };

struct TToken {
    TTokenKind Kind;
    int Value = 0;    // number, or month 1..12
    int Digits = 0;   // digits of a number
};

bool IsLetter(Char C) { return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z') || C >= 0x00C0; }

// Month 1..12 for a word, 0 when it is none.
int MonthOf(const String& W, const TFormatSettings& FS) {
    for (int M = 0; M < 12; ++M)
        if (AnsiSameText(W, FS.LongMonthNames[M]) || AnsiSameText(W, FS.ShortMonthNames[M])) return M + 1;
    for (int M = 0; M < 12; ++M)
        if (SameText(W, EnglishLongMonths[M]) || SameText(W, EnglishShortMonths[M])) return M + 1;
    return 0;
}

bool IsDayName(const String& W, const TFormatSettings& FS) {
    for (int D = 0; D < 7; ++D)
        if (AnsiSameText(W, FS.LongDayNames[D]) || AnsiSameText(W, FS.ShortDayNames[D]) ||
            SameText(W, EnglishLongDays[D]) || SameText(W, EnglishShortDays[D]))
            return true;
    return false;
}

bool Tokenize(const String& S, const TFormatSettings& FS, std::vector<TToken>& Out) {
    // A dot separates times only where the locale writes times with dots and dates without.
    bool DotIsTime = FS.TimeSeparator == u'.' && FS.DateSeparator != u'.';
    size_t I = 0, N = S.size();
    while (I < N) {
        Char C = S[I];
        if (C >= u'0' && C <= u'9') {
            TToken T{tkNumber};
            while (I < N && S[I] >= u'0' && S[I] <= u'9') {
                if (T.Digits < 9) T.Value = T.Value * 10 + (S[I] - u'0');
                ++T.Digits;
                ++I;
            }
            Out.push_back(T);
        } else if (IsLetter(C)) {
            size_t B = I;
            while (I < N && IsLetter(S[I])) ++I;
            String W = S.substr(B, I - B);
            if (int M = MonthOf(W, FS)) Out.push_back({tkMonth, M});
            else if (AnsiSameText(W, FS.TimeAMString) || SameText(W, u"AM") || SameText(W, u"A")) Out.push_back({tkAm});
            else if (AnsiSameText(W, FS.TimePMString) || SameText(W, u"PM") || SameText(W, u"P")) Out.push_back({tkPm});
            else if (IsDayName(W, FS)) continue;
            else return false;
            // a dot right after a name abbreviates it ("Jan. 5")
            if (I < N && S[I] == u'.' && !DotIsTime) ++I;
        } else if (C == u':' || (C == FS.TimeSeparator && C != u' ') || (C == u'.' && DotIsTime)) {
            Out.push_back({tkTimeSep});
            ++I;
        } else if (C == u'/' || C == u'-' || C == u'.' || C == FS.DateSeparator) {
            Out.push_back({tkDateSep});
            ++I;
        } else if (C == u' ' || C == u',' || C == u'\t') {
            if (Out.empty() || Out.back().Kind != tkBlank) Out.push_back({tkBlank});
            ++I;
        } else {
            return false;
        }
    }
    return true;
}

int ExpandYear(int Year, int Digits) {
    if (Digits <= 2) return Year < 30 ? 2000 + Year : 1900 + Year;
    return Year;
}

bool MakeDate(int Y, int M, int D, TDateTime& Out) {
    if (Y < 1 || Y > 9999 || M < 1 || M > 12 || D < 1 || D > 31) return false;
    return TryEncodeDate(static_cast<Word>(Y), static_cast<Word>(M), static_cast<Word>(D), Out);
}

int CurrentYear() {
    Word Y, M, D;
    DecodeDate(Now(), Y, M, D);
    return Y;
}

enum TOrder { oMDY, oDMY, oYMD };

TOrder OrderOf(const TFormatSettings& FS) {
    for (Char C : FS.ShortDateFormat) {
        switch (UpCase(C)) {
            case u'Y': return oYMD;
            case u'M': return oMDY;
            case u'D': return oDMY;
            default: break;
        }
    }
    return oMDY;
}

struct TNum { int Value, Digits; };

bool DateFromNumbers(const std::vector<TNum>& Nums, int Month, const TFormatSettings& FS, TDateTime& Out) {
    auto IsYear = [](const TNum& N) { return N.Digits >= 3 || N.Value > 31; };
    if (Month > 0) {
        if (Nums.size() == 1) {
            if (IsYear(Nums[0])) return MakeDate(ExpandYear(Nums[0].Value, Nums[0].Digits), Month, 1, Out);
            return MakeDate(CurrentYear(), Month, Nums[0].Value, Out);
        }
        if (Nums.size() != 2) return false;
        const TNum& A = Nums[0];
        const TNum& B = Nums[1];
        if (IsYear(A) && !IsYear(B)) return MakeDate(ExpandYear(A.Value, A.Digits), Month, B.Value, Out);
        return MakeDate(ExpandYear(B.Value, B.Digits), Month, A.Value, Out);
    }
    TOrder Order = OrderOf(FS);
    if (Nums.size() == 2) {
        const TNum& A = Nums[0];
        const TNum& B = Nums[1];
        if (IsYear(A)) return MakeDate(ExpandYear(A.Value, A.Digits), B.Value, 1, Out);
        if (IsYear(B)) return MakeDate(ExpandYear(B.Value, B.Digits), A.Value, 1, Out);
        int Y = CurrentYear();
        bool DayFirst = Order == oDMY;
        return MakeDate(Y, DayFirst ? B.Value : A.Value, DayFirst ? A.Value : B.Value, Out) ||
               MakeDate(Y, DayFirst ? A.Value : B.Value, DayFirst ? B.Value : A.Value, Out);
    }
    if (Nums.size() != 3) return false;
    const TNum& A = Nums[0];
    const TNum& B = Nums[1];
    const TNum& C = Nums[2];
    if (A.Digits >= 3) {
        int Y = ExpandYear(A.Value, A.Digits);
        return MakeDate(Y, B.Value, C.Value, Out) || MakeDate(Y, C.Value, B.Value, Out);
    }
    int YLast = ExpandYear(C.Value, C.Digits);
    int YFirst = ExpandYear(A.Value, A.Digits);
    switch (Order) {
        case oMDY:
            return MakeDate(YLast, A.Value, B.Value, Out) || MakeDate(YLast, B.Value, A.Value, Out) ||
                   MakeDate(YFirst, B.Value, C.Value, Out);
        case oDMY:
            return MakeDate(YLast, B.Value, A.Value, Out) || MakeDate(YLast, A.Value, B.Value, Out) ||
                   MakeDate(YFirst, B.Value, C.Value, Out);
        default:
            return MakeDate(YFirst, B.Value, C.Value, Out) || MakeDate(YLast, B.Value, A.Value, Out) ||
                   MakeDate(YLast, A.Value, B.Value, Out);
    }
}

}  // namespace

bool TryVarDateFromStr(const String& Text, TDateTime& Value, const TFormatSettings& FS) {
    std::vector<TToken> T;
    if (!Tokenize(Text, FS, T)) return false;

    // The time: numbers joined by time separators, or an hour next to AM/PM.
    std::vector<bool> Used(T.size(), false);
    int TimeParts[3] = {0, 0, 0};
    int TimeCount = 0;
    int AmPm = -1;   // 0 AM, 12 PM
    size_t HourAt = T.size();
    for (size_t I = 0; I < T.size(); ++I) {
        if (T[I].Kind == tkAm || T[I].Kind == tkPm) {
            if (AmPm >= 0) return false;
            AmPm = T[I].Kind == tkAm ? 0 : 12;
            Used[I] = true;
        }
    }
    for (size_t I = 0; I + 1 < T.size() && TimeCount == 0; ++I) {
        if (T[I].Kind != tkNumber || T[I + 1].Kind != tkTimeSep) continue;
        HourAt = I;
        size_t K = I;
        while (true) {
            if (TimeCount == 3 || T[K].Digits > 2) return false;
            TimeParts[TimeCount++] = T[K].Value;
            Used[K] = true;
            if (K + 2 < T.size() && T[K + 1].Kind == tkTimeSep && T[K + 2].Kind == tkNumber) {
                Used[K + 1] = true;
                K += 2;
            } else {
                break;
            }
        }
        if (TimeCount < 2) return false;
    }
    if (TimeCount == 0 && AmPm >= 0) {
        // "3 PM" or "3PM": the number just before the designator (a bare hour after it, as in
        // "A1", is no time)
        for (size_t I = 0; I < T.size(); ++I) {
            if (T[I].Kind != tkAm && T[I].Kind != tkPm) continue;
            size_t J = I;
            if (J > 0 && T[J - 1].Kind == tkBlank) --J;
            if (J > 0 && T[J - 1].Kind == tkNumber) HourAt = J - 1;
            break;
        }
        if (HourAt == T.size() || T[HourAt].Digits > 2) return false;
        TimeParts[0] = T[HourAt].Value;
        TimeCount = 1;
        Used[HourAt] = true;
    }
    if (AmPm >= 0 && TimeCount == 0) return false;

    // The date: the remaining numbers and a month name.
    std::vector<TNum> Nums;
    int Month = 0;
    for (size_t I = 0; I < T.size(); ++I) {
        if (Used[I]) continue;
        switch (T[I].Kind) {
            case tkNumber: Nums.push_back({T[I].Value, T[I].Digits}); break;
            case tkMonth:
                if (Month) return false;
                Month = T[I].Value;
                break;
            case tkTimeSep: return false;
            default: break;
        }
    }
    bool HasDate = !Nums.empty() || Month > 0;
    if (!HasDate && TimeCount == 0) return false;

    TDateTime D = 0, Tm = 0;
    if (HasDate) {
        if (Month == 0 && Nums.size() < 2) return false;
        if (Month > 0 && Nums.empty()) return false;
        if (!DateFromNumbers(Nums, Month, FS, D)) return false;
    }
    if (TimeCount > 0) {
        int H = TimeParts[0];
        if (AmPm >= 0) {
            if (H < 1 || H > 12) return false;
            H = (H == 12 ? 0 : H) + AmPm;
        }
        if (H > 23 || TimeParts[1] > 59 || TimeParts[2] > 59) return false;
        if (!TryEncodeTime(static_cast<Word>(H), static_cast<Word>(TimeParts[1]), static_cast<Word>(TimeParts[2]), 0, Tm))
            return false;
    }
    Value = D >= 0 ? D + Tm : D - Tm;
    return true;
}
