#include "host/rtl/DateTime.h"
#include <cmath>
#include "host/rtl/Exceptions.h"

bool IsLeapYear(Word Year) { return (Year % 4 == 0) && ((Year % 100 != 0) || (Year % 400 == 0)); }

Word DaysInAMonth(Word Year, Word Month) {
    static const Word Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (Month < 1 || Month > 12) return 0;
    return Days[Month - 1] + ((Month == 2 && IsLeapYear(Year)) ? 1 : 0);
}

bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Date) {
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInAMonth(Year, Month)) return false;
    int64_t Days = Day;
    for (Word M = 1; M < Month; ++M) Days += DaysInAMonth(Year, M);
    int64_t Y = Year - 1;
    Days += Y * 365 + Y / 4 - Y / 100 + Y / 400;
    Date = static_cast<double>(Days - DateDelta);
    return true;
}

bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time) {
    if (Hour >= 24 || Min >= 60 || Sec >= 60 || MSec >= 1000) return false;
    Time = (Hour * 3600000.0 + Min * 60000.0 + Sec * 1000.0 + MSec) / MSecsPerDay;
    return true;
}

TDateTime EncodeDate(Word Year, Word Month, Word Day) {
    TDateTime R;
    if (!TryEncodeDate(Year, Month, Day, R)) throw EConvertError(u"Invalid argument to date encode");
    return R;
}

TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec) {
    TDateTime R;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, R)) throw EConvertError(u"Invalid argument to time encode");
    return R;
}

namespace {
// The runtime rounds the whole value to milliseconds, then splits it into days and the time of
// day; negative values count their time of day forward from midnight.
void SplitTimeStamp(TDateTime Value, int64_t& Days, int64_t& MSecs) {
    double Scaled = std::round(Value * MSecsPerDay);
    if (!(std::fabs(Scaled) < 9.0e18)) Scaled = 0;   // NaN, infinity and absurd serials decode as day 0
    int64_t Total = static_cast<int64_t>(Scaled);
    Days = Total / MSecsPerDay;
    MSecs = (Total < 0 ? -Total : Total) % MSecsPerDay;
}
}  // namespace

bool DecodeDateFully(TDateTime Date, Word& Year, Word& Month, Word& Day, Word& DOW) {
    int64_t Days, Ms;
    SplitTimeStamp(Date, Days, Ms);
    int64_t T = Days + DateDelta;   // days since 1 January 0001, that day being 1
    if (T <= 0 || T > 3652059) {
        Year = Month = Day = DOW = 0;
        return false;
    }
    DOW = static_cast<Word>(T % 7 + 1);
    --T;
    int64_t Y = 1;
    int64_t N400 = T / 146097; T %= 146097; Y += N400 * 400;
    int64_t N100 = T / 36524; T %= 36524;
    if (N100 == 4) { N100 = 3; T += 36524; }
    Y += N100 * 100;
    int64_t N4 = T / 1461; T %= 1461; Y += N4 * 4;
    int64_t N1 = T / 365; T %= 365;
    if (N1 == 4) { N1 = 3; T += 365; }
    Y += N1;
    Year = static_cast<Word>(Y);
    bool Leap = IsLeapYear(Year);
    Word M = 1;
    while (true) {
        Word DM = DaysInAMonth(Year, M);
        if (T < DM) break;
        T -= DM;
        ++M;
    }
    Month = M;
    Day = static_cast<Word>(T + 1);
    return Leap;
}

void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day) {
    Word Dow;
    DecodeDateFully(Date, Year, Month, Day, Dow);
}

void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec) {
    int64_t Days, Ms;
    SplitTimeStamp(Time, Days, Ms);
    Hour = static_cast<Word>(Ms / 3600000);
    Min = static_cast<Word>(Ms / 60000 % 60);
    Sec = static_cast<Word>(Ms / 1000 % 60);
    MSec = static_cast<Word>(Ms % 1000);
}

int DayOfWeek(TDateTime Date) {
    Word Y, M, D, Dow;
    DecodeDateFully(Date, Y, M, D, Dow);
    return Dow;
}
