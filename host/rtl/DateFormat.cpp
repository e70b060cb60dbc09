// FormatDateTime and the short date and time texts.
#include "host/rtl/DateFormat.h"
#include <algorithm>
#include <ctime>
#include "host/rtl/Strings.h"

namespace {

Char Upper(Char C) { return (C >= u'a' && C <= u'z') ? static_cast<Char>(C - 32) : C; }

bool MatchesAt(const String& F, size_t I, const char16_t* Word) {
    for (size_t K = 0; Word[K]; ++K)
        if (I + K >= F.size() || Upper(F[I + K]) != Word[K]) return false;
    return true;
}

class TDateWriter {
public:
    TDateWriter(TDateTime Value, const TFormatSettings& FS) : FS(FS) {
        DecodeDateFully(Value, FYear, FMonth, FDay, FDow);
        DecodeTime(Value, FHour, FMin, FSec, FMSec);
    }

    void Append(const String& F) {
        if (FLevel >= 2) return;   // the record's formats may name each other; stop the recursion
        ++FLevel;
        Char LastToken = 0;
        size_t I = 0, N = F.size();
        while (I < N) {
            Char Starter = F[I++];
            Char Token = Upper(Starter);
            if (Token >= u'A' && Token <= u'Z') {
                if (Token == u'M' && LastToken == u'H') Token = u'N';
                LastToken = Token;
            }
            auto Count = [&] {
                int C = 1;
                while (I < N && F[I] == Starter) { ++I; ++C; }
                return C;
            };
            switch (Token) {
                case u'Y': {
                    int C = Count();
                    Number(C <= 2 ? FYear % 100 : FYear, C <= 2 ? 2 : 4);
                    break;
                }
                case u'M': {
                    int C = Count();
                    if (C <= 2) Number(FMonth, C);
                    else if (FMonth >= 1) FOut += C == 3 ? FS.ShortMonthNames[FMonth - 1] : FS.LongMonthNames[FMonth - 1];
                    break;
                }
                case u'D': {
                    int C = Count();
                    if (C <= 2) Number(FDay, C);
                    else if (C == 3) { if (FDow >= 1) FOut += FS.ShortDayNames[FDow - 1]; }
                    else if (C == 4) { if (FDow >= 1) FOut += FS.LongDayNames[FDow - 1]; }
                    else if (C == 5) Append(FS.ShortDateFormat);
                    else Append(FS.LongDateFormat);
                    break;
                }
                case u'H': {
                    int C = Count();
                    int H = FHour;
                    if (Uses12HourClock(F, I)) H = H == 0 ? 12 : (H > 12 ? H - 12 : H);
                    Number(H, std::min(C, 2));
                    break;
                }
                case u'N': Number(FMin, std::min(Count(), 2)); break;
                case u'S': Number(FSec, std::min(Count(), 2)); break;
                case u'Z': Number(FMSec, std::min(Count(), 3)); break;
                case u'T': Append(Count() == 1 ? FS.ShortTimeFormat : FS.LongTimeFormat); break;
                case u'C':
                    Count();
                    Append(FS.ShortDateFormat);
                    if (FHour != 0 || FMin != 0 || FSec != 0) {
                        FOut += u' ';
                        Append(FS.LongTimeFormat);
                    }
                    break;
                case u'A': AmPm(F, I); break;
                case u'/': if (FS.DateSeparator != 0) FOut += FS.DateSeparator; break;
                case u':': if (FS.TimeSeparator != 0) FOut += FS.TimeSeparator; break;
                case u'"':
                case u'\'':
                    while (I < N && F[I] != Starter) FOut += F[I++];
                    if (I < N) ++I;
                    break;
                default: FOut += Starter;
            }
        }
        --FLevel;
    }

    String Result() const { return FOut; }

private:
    void Number(int V, int Digits) {
        String D = IntToStr(V);
        if (Length(D) < Digits) D.insert(0, static_cast<size_t>(Digits - Length(D)), u'0');
        FOut += D;
    }

    // "am/pm", "a/p" (written in the case of the pattern), "ampm" (the record's strings), "aaaa"
    // and "aaa" (long and short day names); I is just past the "a". Any other "a" is itself.
    void AmPm(const String& F, size_t& I) {
        size_t Start = I - 1;
        bool Pm = FHour >= 12;
        if (MatchesAt(F, Start, u"AM/PM")) {
            FOut += F.substr(Pm ? Start + 3 : Start, 2);
            I = Start + 5;
        } else if (MatchesAt(F, Start, u"A/P")) {
            FOut += F[Pm ? Start + 2 : Start];
            I = Start + 3;
        } else if (MatchesAt(F, Start, u"AMPM")) {
            FOut += Pm ? FS.TimePMString : FS.TimeAMString;
            I = Start + 4;
        } else if (MatchesAt(F, Start, u"AAAA")) {
            if (FDow >= 1) FOut += FS.LongDayNames[FDow - 1];
            I = Start + 4;
        } else if (MatchesAt(F, Start, u"AAA")) {
            if (FDow >= 1) FOut += FS.ShortDayNames[FDow - 1];
            I = Start + 3;
        } else {
            FOut += F[Start];
        }
    }

    // Whether an am/pm specifier follows in the rest of the pattern (outside quoted text).
    static bool Uses12HourClock(const String& F, size_t From) {
        for (size_t I = From; I < F.size(); ++I) {
            Char C = F[I];
            if (C == u'"' || C == u'\'') {
                size_t E = F.find(C, I + 1);
                if (E == String::npos) return false;
                I = E;
            } else if (Upper(C) == u'A' &&
                       (MatchesAt(F, I, u"AM/PM") || MatchesAt(F, I, u"A/P") || MatchesAt(F, I, u"AMPM"))) {
                return true;
            }
        }
        return false;
    }

    const TFormatSettings& FS;
    Word FYear = 0, FMonth = 0, FDay = 0, FDow = 0, FHour = 0, FMin = 0, FSec = 0, FMSec = 0;
    int FLevel = 0;
    String FOut;
};

}  // namespace

String FormatDateTime(const String& Format, TDateTime DateTime, const TFormatSettings& FS) {
    TDateWriter W(DateTime, FS);
    W.Append(Format.empty() ? String(u"C") : Format);
    return W.Result();
}

String FormatDateTime(const String& Format, TDateTime DateTime) { return FormatDateTime(Format, DateTime, FormatSettings); }

String DateToStr(TDateTime Date, const TFormatSettings& FS) { return FormatDateTime(FS.ShortDateFormat, Date, FS); }
String DateToStr(TDateTime Date) { return DateToStr(Date, FormatSettings); }
String TimeToStr(TDateTime Time, const TFormatSettings& FS) { return FormatDateTime(FS.LongTimeFormat, Time, FS); }
String TimeToStr(TDateTime Time) { return TimeToStr(Time, FormatSettings); }
String DateTimeToStr(TDateTime DateTime, const TFormatSettings& FS) { return FormatDateTime(u"c", DateTime, FS); }
String DateTimeToStr(TDateTime DateTime) { return DateTimeToStr(DateTime, FormatSettings); }

TDateTime Now() {
    timespec Ts{};
    clock_gettime(CLOCK_REALTIME, &Ts);
    time_t Secs = Ts.tv_sec;
    tm Local{};
    localtime_r(&Secs, &Local);
    TDateTime D, T;
    TryEncodeDate(static_cast<Word>(Local.tm_year + 1900), static_cast<Word>(Local.tm_mon + 1),
                  static_cast<Word>(Local.tm_mday), D);
    TryEncodeTime(static_cast<Word>(Local.tm_hour), static_cast<Word>(Local.tm_min),
                  static_cast<Word>(Local.tm_sec > 59 ? 59 : Local.tm_sec), static_cast<Word>(Ts.tv_nsec / 1000000), T);
    return D + T;
}

TDateTime Date() {
    TDateTime N = Now();
    return static_cast<double>(static_cast<int64_t>(N));
}

TDateTime Time() {
    TDateTime N = Now();
    return N - static_cast<double>(static_cast<int64_t>(N));
}
