// The date and time part of a section: one pattern for the runtime's date formatter, built from the
// section's codes, with the section's literals, elapsed counts and fractions of a second quoted in
// it, formatted in one call.
#include <cmath>
#include "host/rtl/DateFormat.h"
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUVeskNumberFormatImpl.h"

namespace VeskNumberFormat {
namespace {

// Text quoted for the date formatter.
String Quoted(const String& Text) {
    if (Text.empty()) return String();
    if (Text.find(u'"') == String::npos) return u"\"" + Text + u"\"";
    if (Text.find(u'\'') == String::npos) return u"'" + Text + u"'";
    String R;
    for (Char C : Text) R += C == u'"' ? String(u"'\"'") : u"\"" + String(1, C) + u"\"";
    return R;
}

String Digits(long long Value, int MinWidth) {
    std::string D = std::to_string(Value < 0 ? -Value : Value);
    if (static_cast<int>(D.size()) < MinWidth) D.insert(0, static_cast<size_t>(MinWidth) - D.size(), '0');
    return (Value < 0 ? u"-" : u"") + String(D.begin(), D.end());
}

String Repeat(Char C, int Count) { return String(static_cast<size_t>(Count), C); }

// The calendar a serial shows: the runtime's TDateTime to format, and what it cannot show itself
// (the file format's 1900 has a 29 February and a day 0).
struct TShownDay {
    TDateTime DateTime = 0;
    bool Year1900 = false;   // serials 0..60: the year is 1900 whatever the stand-in's is
    bool DayZero = false;    // serial 0: "0 January 1900"
};

// Days 1..60 of 1900 fall on the same weekdays as 1 January..29 February 1984, a leap year that
// also starts on a Sunday; day 0 falls on a Saturday like 31 December 1983.
TShownDay ShownDay(long long Days, double TimeOfDay, bool Is1904) {
    TShownDay R;
    if (Is1904) {
        R.DateTime = static_cast<double>(Days + 1462) + TimeOfDay;
    } else if (Days >= 61) {
        R.DateTime = static_cast<double>(Days) + TimeOfDay;
    } else if (Days >= 1) {
        R.DateTime = EncodeDate(1984, 1, 1) + static_cast<double>(Days - 1) + TimeOfDay;
        R.Year1900 = true;
    } else {
        R.DateTime = EncodeDate(1983, 12, 31) + TimeOfDay;
        R.Year1900 = true;
        R.DayZero = true;
    }
    return R;
}

String MonthText(int Count, Word Month, const TFormatSettings& FS, bool Literal) {
    if (Count >= 5) return Quoted(FS.LongMonthNames[Month - 1].substr(0, 1));
    if (!Literal) return Repeat(u'm', Count);
    switch (Count) {
        case 1: return Quoted(Digits(Month, 1));
        case 2: return Quoted(Digits(Month, 2));
        case 3: return Quoted(FS.ShortMonthNames[Month - 1]);
        default: return Quoted(FS.LongMonthNames[Month - 1]);
    }
}

// Only day and month numbers, years and slashes.
bool IsNumericDate(const std::vector<TToken>& Tokens) {
    if (Tokens.empty()) return false;
    for (const TToken& Tok : Tokens) {
        switch (Tok.Kind) {
            case tkDay: case tkMonth:
                if (Tok.Count > 2) return false;
                break;
            case tkYear: case tkSlash: break;
            default: return false;
        }
    }
    return true;
}

// Value in decimal, zero-padded to Width digits.
void AppendPadded(String& Out, unsigned Value, int Width) {
    Char Buf[12];
    int N = 0;
    do {
        Buf[N++] = static_cast<Char>(u'0' + Value % 10);
        Value /= 10;
    } while (Value != 0);
    for (int K = N; K < Width; ++K) Out += u'0';
    while (N > 0) Out += Buf[--N];
}

}  // namespace

String RenderDateSection(const TSection& S, double Value, bool Is1904, std::vector<String>& Out, bool& HasDate,
                         bool& HasTime) {
    const auto& T = S.Tokens;
    int SubDigits = 0;
    for (const TToken& Tok : T) {
        switch (Tok.Kind) {
            case tkDay: case tkMonth: case tkYear: HasDate = true; break;
            case tkHour: case tkMinute: case tkSecond: case tkSubSecond: case tkAmPm: case tkAP: case tkElapsed:
                HasTime = true;
                break;
            case tkHostLetter:
                if (Tok.Ch == u'C') HasDate = true;
                if (Tok.Ch == u'N') HasTime = true;
                break;
            default: break;
        }
        if (Tok.Kind == tkSubSecond) SubDigits = std::max(SubDigits, Tok.Count);
    }
    if (!(Value < 1e9)) return u"##";

    // Whole seconds are cut, not rounded (the clock shows 10:29:59 until 10:30:00); what it shows of
    // a second is rounded. Noise below a microsecond is dropped first.
    const long double Exact = static_cast<long double>(Value) * 86400;
    const long double Scale = std::pow(10.0L, SubDigits);
    const long double Ticks = SubDigits > 0 ? std::round(Exact * Scale) : std::floor(std::round(Exact * 1e6L) / 1e6L);
    const long long Seconds = static_cast<long long>(std::floor(Ticks / Scale));
    const long long Fraction = static_cast<long long>(Ticks - static_cast<long double>(Seconds) * Scale);
    const long long Days = Seconds / 86400;
    const double TimeOfDay = static_cast<double>(Seconds % 86400) / 86400;

    if (S.HasDateCodes && Days + (Is1904 ? 1462 : 0) > 2958465) return u"##";   // past 31 December 9999
    const TShownDay Day = S.HasDateCodes ? ShownDay(Days, TimeOfDay, Is1904) : TShownDay{TimeOfDay};
    Word Year = 0, Month = 1, DayOfMonth = 0;
    DecodeDate(Day.DateTime, Year, Month, DayOfMonth);
    if (Day.DayZero) Month = 1;

    TFormatSettings& FS = *S.Settings;
    if (!Day.DayZero && !Day.Year1900 && IsNumericDate(T)) {
        // The common day/month/year forms are written directly, as the date writer would.
        EnsureAmPm(FS);
        String Text;
        for (const TToken& Tok : T) {
            switch (Tok.Kind) {
                case tkDay: AppendPadded(Text, DayOfMonth, Tok.Count); break;
                case tkMonth: AppendPadded(Text, Month, Tok.Count); break;
                case tkYear:
                    if (Tok.Count <= 2) AppendPadded(Text, Year % 100, 2);
                    else AppendPadded(Text, Year, 4);
                    break;
                default:
                    if (FS.DateSeparator != 0) Text += FS.DateSeparator;
                    break;
            }
        }
        return Text;
    }
    String Pattern;
    for (size_t K = 0; K < T.size(); ++K) {
        const TToken& Tok = T[K];
        switch (Tok.Kind) {
            case tkDay:
                if (Day.DayZero && Tok.Count <= 2) Pattern += Quoted(Repeat(u'0', Tok.Count));
                else Pattern += Repeat(u'd', std::min(Tok.Count, 4));
                break;
            case tkMonth: Pattern += MonthText(std::min(Tok.Count, 5), Month, FS, Day.DayZero); break;
            case tkMinute: Pattern += Tok.Count == 1 ? u"n" : u"nn"; break;
            case tkYear:
                if (Day.Year1900) Pattern += Quoted(Tok.Count <= 2 ? u"00" : u"1900");
                else Pattern += Tok.Count <= 2 ? u"yy" : u"yyyy";
                break;
            case tkHour:
                if (S.HasAmPm) {   // the 12-hour clock wherever the AM/PM marker stands
                    const long long Hour = (Seconds % 86400) / 3600;
                    Pattern += Quoted(Digits(Hour % 12 == 0 ? 12 : Hour % 12, Tok.Count == 1 ? 1 : 2));
                } else {
                    Pattern += Tok.Count == 1 ? u"h" : u"hh";
                }
                break;
            case tkSecond: Pattern += Tok.Count == 1 ? u"s" : u"ss"; break;
            case tkSubSecond: {
                String Shown = Digits(Fraction, SubDigits).substr(0, static_cast<size_t>(Tok.Count));
                Pattern += Quoted(String(1, FS.DecimalSeparator) + Shown);
                break;
            }
            case tkAmPm: Pattern += u"ampm"; break;
            case tkAP: case tkHostLetter: Pattern += Tok.Text; break;
            case tkSlash: Pattern += u"/"; break;
            case tkTimeSep: Pattern += u":"; break;
            case tkElapsed: {
                const long long Count = Tok.Ch == u'H' ? Seconds / 3600 : Tok.Ch == u'M' ? Seconds / 60 : Seconds;
                Pattern += Quoted(Digits(Count, Tok.Count));
                break;
            }
            default: Pattern += Quoted(Out[K]); break;
        }
    }
    if (Pattern.empty()) return String();
    EnsureAmPm(FS);
    try {
        return FormatDateTime(Pattern, Day.DateTime, FS);
    } catch (const std::exception&) {
        return u"##";
    }
}

}  // namespace VeskNumberFormat
