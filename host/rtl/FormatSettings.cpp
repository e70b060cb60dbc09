#include "host/rtl/FormatSettings.h"
#include <langinfo.h>
#include <locale.h>
#include <cstring>
#include "host/rtl/Strings.h"
#include "host/rtl/UnitRegistry.h"

TFormatSettings TFormatSettings::EnglishUS() { return TFormatSettings(); }

TFormatSettings FormatSettings;

namespace {

bool IsAsciiLetter(Char C) { return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z'); }

// The first separator character after a conversion in a strftime format: "." in "%d.%m.%Y".
Char SeparatorOf(const std::string& Format, Char Default) {
    String F = Utf8ToString(Format);
    for (size_t I = 0; I + 1 < F.size(); ++I) {
        if (F[I] != u'%') continue;
        ++I;
        while (I < F.size() && (F[I] == u'E' || F[I] == u'O' || F[I] == u'-' || F[I] == u'_' || F[I] == u'0' || F[I] == u'^'))
            ++I;
        if (I + 1 < F.size() && F[I + 1] != u'%') {
            Char C = F[I + 1];
            if (C > u' ' && C < 0x7F && !IsAsciiLetter(C) && !(C >= u'0' && C <= u'9')) return C;
            return Default;
        }
    }
    return Default;
}

const char* Expansion(Char Conv) {
    switch (Conv) {
        case u'r': return "%I:%M:%S %p";
        case u'R': return "%H:%M";
        case u'T': return "%H:%M:%S";
        case u'D': return "%m/%d/%y";
        case u'F': return "%Y-%m-%d";
        default: return nullptr;
    }
}

const char16_t* PatternOf(Char Conv) {
    switch (Conv) {
        case u'd': return u"dd";
        case u'e': return u"d";
        case u'm': return u"MM";
        case u'y': return u"yy";
        case u'Y': return u"yyyy";
        case u'b': case u'h': return u"MMM";
        case u'B': return u"MMMM";
        case u'a': return u"ddd";
        case u'A': return u"dddd";
        case u'H': case u'I': return u"hh";
        case u'k': case u'l': return u"h";
        case u'M': return u"mm";
        case u'S': return u"ss";
        case u'p': case u'P': return u"AMPM";
        case u'n': case u't': return u" ";
        case u'%': return u"%";
        default: return u"";   // time zone, week and day numbers, centuries: no counterpart
    }
}

// Separators stay as they are written, as in the platform's own records ("dd.MM.yyyy"); only a
// "/" or ":" that is not the record's separator, and letters, need quotes.
void AppendLiteral(String& Out, Char C, Char DateSep, Char TimeSep) {
    bool Quote = IsAsciiLetter(C) || (C == u'/' && DateSep != u'/') || (C == u':' && TimeSep != u':');
    if (Quote) { Out += u'"'; Out += C; Out += u'"'; }
    else Out += C;
}

// Joins neighbouring quoted pieces ("a""b" to "ab"), collapses blanks and trims.
String Tidy(const String& S) {
    String R;
    for (size_t I = 0; I < S.size(); ++I) {
        if (S[I] == u'"' && !R.empty() && R.back() == u'"' && I + 1 < S.size()) { R.pop_back(); continue; }
        if (S[I] == u' ' && (R.empty() || R.back() == u' ')) continue;
        R += S[I];
    }
    while (!R.empty() && R.back() == u' ') R.pop_back();
    return R;
}

void Convert(const String& F, Char DateSep, Char TimeSep, String& Out, int Depth) {
    for (size_t I = 0; I < F.size(); ++I) {
        if (F[I] != u'%') { AppendLiteral(Out, F[I], DateSep, TimeSep); continue; }
        ++I;
        bool Unpadded = false;
        while (I < F.size() && (F[I] == u'E' || F[I] == u'O' || F[I] == u'-' || F[I] == u'_' || F[I] == u'0' || F[I] == u'^' || F[I] == u'#'))
            Unpadded |= F[I++] == u'-';
        if (I >= F.size()) break;
        if (const char* E = Expansion(F[I]); E && Depth < 2) {
            Convert(Utf8ToString(E), u'/', u':', Out, Depth + 1);
        } else {
            String P = PatternOf(F[I]);
            // "%-d" and the like: without the leading zero
            if (Unpadded && (P == u"dd" || P == u"MM" || P == u"hh")) P.pop_back();
            Out += P;
        }
    }
}

bool IsTimeConversion(Char C) {
    return String(u"HkIlMSpPrRTXZzs").find(C) != String::npos;
}

// The date part of a date-and-time format, with full day and month names.
std::string DatePart(const std::string& DateTimeFmt) {
    String F = Utf8ToString(DateTimeFmt);
    String R;
    for (size_t I = 0; I < F.size(); ++I) {
        if (F[I] != u'%') {
            if (F[I] != u':') R += F[I];
            continue;
        }
        size_t Start = I++;
        while (I < F.size() && (F[I] == u'E' || F[I] == u'O' || F[I] == u'-' || F[I] == u'_' || F[I] == u'0' || F[I] == u'^'))
            ++I;
        if (I >= F.size()) break;
        Char C = F[I];
        if (IsTimeConversion(C)) continue;
        if (C == u'a') R += u"%A";
        else if (C == u'b' || C == u'h') R += u"%B";
        else if (C == u'd') R += u"%e";
        else R += F.substr(Start, I - Start + 1);
    }
    return StringToUtf8(R);
}

int NegativeCurrencyFormat(bool Precedes, bool Space, int SignPosn) {
    if (SignPosn == 0) return Precedes ? (Space ? 14 : 0) : (Space ? 15 : 4);
    if (Precedes) {
        if (!Space) return SignPosn == 4 ? 2 : SignPosn == 2 ? 3 : 1;
        return SignPosn == 4 ? 12 : SignPosn == 2 ? 11 : 9;
    }
    if (!Space) return SignPosn == 3 ? 6 : (SignPosn == 2 || SignPosn == 4) ? 7 : 5;
    return SignPosn == 3 ? 13 : (SignPosn == 2 || SignPosn == 4) ? 10 : 8;
}

Char SingleChar(const std::string& Utf8, Char Default) {
    String S = Utf8ToString(Utf8);
    if (S.empty()) return 0;
    return S.size() == 1 ? S[0] : Default;
}

bool IsCLocaleName(const char* Name) {
    if (!Name || !*Name) return true;
    return std::strcmp(Name, "C") == 0 || std::strcmp(Name, "POSIX") == 0 || std::strncmp(Name, "C.", 2) == 0;
}

// Text of a locale item: UTF-8 as it is, the single-byte Latin-1 codeset by byte.
std::string ItemText(nl_item Item, locale_t L, bool Latin1) {
    const char* V = nl_langinfo_l(Item, L);
    std::string S = V ? V : "";
    if (!Latin1) return S;
    String W;
    for (unsigned char B : S) W += static_cast<Char>(B);
    return StringToUtf8(W);
}

int ItemByte(nl_item Item, locale_t L) {
    const char* V = nl_langinfo_l(Item, L);
    return V ? static_cast<unsigned char>(*V) : 127;
}

TPosixLocaleData ReadLocale(locale_t L) {
    TPosixLocaleData D;
    D.NumericIsC = IsCLocaleName(nl_langinfo_l(_NL_LOCALE_NAME(LC_NUMERIC), L));
    D.MonetaryIsC = IsCLocaleName(nl_langinfo_l(_NL_LOCALE_NAME(LC_MONETARY), L));
    D.TimeIsC = IsCLocaleName(nl_langinfo_l(_NL_LOCALE_NAME(LC_TIME), L));
    const char* Codeset = nl_langinfo_l(CODESET, L);
    bool Latin1 = Codeset && (std::strcmp(Codeset, "ISO-8859-1") == 0 || std::strcmp(Codeset, "ISO-8859-15") == 0);
    D.DecimalPoint = ItemText(RADIXCHAR, L, Latin1);
    D.ThousandsSep = ItemText(THOUSEP, L, Latin1);
    D.CurrencySymbol = ItemText(__CURRENCY_SYMBOL, L, Latin1);
    D.FracDigits = ItemByte(__FRAC_DIGITS, L);
    D.PCsPrecedes = ItemByte(__P_CS_PRECEDES, L);
    D.PSepBySpace = ItemByte(__P_SEP_BY_SPACE, L);
    D.NCsPrecedes = ItemByte(__N_CS_PRECEDES, L);
    D.NSepBySpace = ItemByte(__N_SEP_BY_SPACE, L);
    D.NSignPosn = ItemByte(__N_SIGN_POSN, L);
    D.DateFmt = ItemText(D_FMT, L, Latin1);
    D.TimeFmt = ItemText(T_FMT, L, Latin1);
    D.DateTimeFmt = ItemText(D_T_FMT, L, Latin1);
    D.AmStr = ItemText(AM_STR, L, Latin1);
    D.PmStr = ItemText(PM_STR, L, Latin1);
    for (int I = 0; I < 12; ++I) {
        D.Months[I] = ItemText(static_cast<nl_item>(MON_1 + I), L, Latin1);
        D.AbMonths[I] = ItemText(static_cast<nl_item>(ABMON_1 + I), L, Latin1);
    }
    for (int I = 0; I < 7; ++I) {
        D.Days[I] = ItemText(static_cast<nl_item>(DAY_1 + I), L, Latin1);
        D.AbDays[I] = ItemText(static_cast<nl_item>(ABDAY_1 + I), L, Latin1);
    }
    return D;
}

}  // namespace

String StrftimeToPattern(const std::string& Format, Char DateSep, Char TimeSep) {
    String Out;
    Convert(Utf8ToString(Format), DateSep, TimeSep, Out, 0);
    return Tidy(Out);
}

TFormatSettings FormatSettingsFromPosix(const TPosixLocaleData& D) {
    TFormatSettings F = TFormatSettings::EnglishUS();
    if (!D.NumericIsC) {
        F.DecimalSeparator = SingleChar(D.DecimalPoint, u'.');
        if (F.DecimalSeparator == 0) F.DecimalSeparator = u'.';
        F.ThousandSeparator = SingleChar(D.ThousandsSep, u' ');
        if (F.ThousandSeparator == F.DecimalSeparator) F.ThousandSeparator = 0;
        F.ListSeparator = F.DecimalSeparator == u',' ? u';' : u',';
    }
    if (!D.MonetaryIsC) {
        F.CurrencyString = Utf8ToString(D.CurrencySymbol);
        if (D.FracDigits >= 0 && D.FracDigits <= 18) F.CurrencyDecimals = static_cast<Byte>(D.FracDigits);
        bool PPre = D.PCsPrecedes != 0, PSpace = D.PSepBySpace == 1 || D.PSepBySpace == 2;
        F.CurrencyFormat = static_cast<Byte>(PPre ? (PSpace ? 2 : 0) : (PSpace ? 3 : 1));
        bool NPre = D.NCsPrecedes != 0, NSpace = D.NSepBySpace == 1 || D.NSepBySpace == 2;
        F.NegCurrFormat = static_cast<Byte>(NegativeCurrencyFormat(NPre, NSpace, D.NSignPosn > 4 ? 1 : D.NSignPosn));
    }
    if (!D.TimeIsC) {
        F.DateSeparator = SeparatorOf(D.DateFmt, u'/');
        F.TimeSeparator = SeparatorOf(D.TimeFmt == "%r" || D.TimeFmt == "%T" ? "%H:%M" : D.TimeFmt, u':');
        F.ShortDateFormat = StrftimeToPattern(D.DateFmt, F.DateSeparator, F.TimeSeparator);
        F.LongTimeFormat = StrftimeToPattern(D.TimeFmt, F.DateSeparator, F.TimeSeparator);
        String Short = F.LongTimeFormat;
        size_t S = Short.find(u":ss");
        if (S != String::npos) Short.erase(S, 3);
        else if ((S = Short.find(u"ss")) != String::npos) Short.erase(S, 2);
        F.ShortTimeFormat = Tidy(Short);
        String Long = StrftimeToPattern(DatePart(D.DateTimeFmt), F.DateSeparator, F.TimeSeparator);
        if (Long.find_first_of(u"dMy") == String::npos)
            Long = u"dddd, " + StringReplace(F.ShortDateFormat, u"MM", u"MMMM", {});
        F.LongDateFormat = Long;
        F.TimeAMString = Utf8ToString(D.AmStr);
        F.TimePMString = Utf8ToString(D.PmStr);
        for (int I = 0; I < 12; ++I) {
            if (!D.Months[I].empty()) F.LongMonthNames[I] = Utf8ToString(D.Months[I]);
            if (!D.AbMonths[I].empty()) F.ShortMonthNames[I] = Utf8ToString(D.AbMonths[I]);
        }
        for (int I = 0; I < 7; ++I) {
            if (!D.Days[I].empty()) F.LongDayNames[I] = Utf8ToString(D.Days[I]);
            if (!D.AbDays[I].empty()) F.ShortDayNames[I] = Utf8ToString(D.AbDays[I]);
        }
    }
    return F;
}

TFormatSettings TFormatSettings::Create(const String& LocaleName) {
    std::string Name = StringToUtf8(LocaleName);
    if (IsCLocaleName(Name.c_str())) return EnglishUS();
    locale_t L = newlocale(LC_ALL_MASK, Name.c_str(), static_cast<locale_t>(0));
    if (!L) return EnglishUS();
    TFormatSettings F = FormatSettingsFromPosix(ReadLocale(L));
    freelocale(L);
    return F;
}

void InitFormatSettingsFromLocale() {
    // "" takes each category's locale from LC_ALL, the category's variable or LANG
    locale_t L = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    if (!L) {
        FormatSettings = TFormatSettings::EnglishUS();
        return;
    }
    FormatSettings = FormatSettingsFromPosix(ReadLocale(L));
    freelocale(L);
}

namespace {
// Start-up builds the current record from the user's locale.
const TUnitRegistration FormatSettingsUnit("FormatSettings", 100, InitFormatSettingsFromLocale, nullptr);
}  // namespace
