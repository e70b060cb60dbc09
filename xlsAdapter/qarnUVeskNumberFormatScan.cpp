// Reading a numeric section into tokens, and deciding what its slashes, commas and M's mean.
#include <unordered_map>
#include "xlsAdapter/qarnUVeskNumberFormatImpl.h"
#include "xlsAdapter/qarnUVeskMessages.h"

namespace VeskNumberFormat {
namespace {

Char Upper(Char C) { return (C >= u'a' && C <= u'z') ? static_cast<Char>(C - 32) : C; }

// Letters of date and time codes (upper-cased).
bool IsDateLetter(Char U) {
    switch (U) {
        case u'A': case u'C': case u'D': case u'H': case u'M': case u'N': case u'P': case u'Q':
        case u'S': case u'T': case u'W': case u'Y':
            return true;
        default:
            return false;
    }
}

bool MatchesNoCase(const String& S, size_t At, const char16_t* Word) {
    for (size_t K = 0; Word[K]; ++K)
        if (At + K >= S.size() || Upper(S[At + K]) != Word[K]) return false;
    return true;
}

int HexDigit(Char C) {
    if (C >= u'0' && C <= u'9') return C - u'0';
    if (C >= u'A' && C <= u'F') return C - u'A' + 10;
    if (C >= u'a' && C <= u'f') return C - u'a' + 10;
    return -1;
}

TFormatSettings GLocaleTagSettings;

class TScanner {
public:
    TScanner(const String& S, size_t Start, bool HostPattern) : S(S), I(Start), HostPattern(HostPattern) {
        R.Settings = &DefaultFormatSettings();
    }

    TSection Run() {
        while (I < S.size() && !R.Unreadable) Step();
        Classify();
        return std::move(R);
    }

private:
    const String& S;
    size_t I;
    bool HostPattern;
    TSection R;

    void Add(TTokenKind Kind, int Count = 0, Char Ch = 0, String Text = String()) {
        TToken T;
        T.Kind = Kind;
        T.Count = Count;
        T.Ch = Ch;
        T.Text = std::move(Text);
        R.Tokens.push_back(std::move(T));
    }

    void AddLiteral(const String& Text) {
        if (!R.Tokens.empty() && R.Tokens.back().Kind == tkLiteral) R.Tokens.back().Text += Text;
        else Add(tkLiteral, 0, 0, Text);
    }

    int RunLength(Char U) const {
        size_t J = I;
        while (J < S.size() && Upper(S[J]) == U) ++J;
        return static_cast<int>(J - I);
    }

    void Step() {
        const Char C = S[I];
        const Char U = Upper(C);
        if (C == u'[') return Bracket();
        if (C == u'"' || (HostPattern && C == u'\'')) return Quoted(C);
        if (C == u'\\') {
            if (I + 1 < S.size()) AddLiteral(String(1, S[I + 1]));
            I += 2;
            return;
        }
        if (C == u'_') {
            if (I + 1 < S.size()) AddLiteral(u" ");
            I += 2;
            return;
        }
        if (C == u'*') {   // fills the cell's free width: nothing at the text's own width
            I += 2;
            return;
        }
        if (U == u'G' && MatchesNoCase(S, I, u"GENERAL")) {
            Add(tkGeneral);
            I += 7;
            return;
        }
        if (C == u'0' || C == u'#' || C == u'?') {
            Add(tkDigit, 1, C);
            ++I;
            return;
        }
        if (C >= u'1' && C <= u'9') {
            Add(tkLiteralDigit, 1, C);
            ++I;
            return;
        }
        if (C == u'.' || C == u',') {
            if (SubSecond()) return;
            Add(C == u'.' ? tkDecimalPoint : tkComma);
            ++I;
            return;
        }
        if (C == u'%') { Add(tkPercent); ++I; return; }
        if (C == u'/') { Add(tkSlash); ++I; return; }
        if (C == u':') { Add(tkTimeSep); ++I; return; }
        if ((C == u'E' || C == u'e') && I + 1 < S.size() && (S[I + 1] == u'+' || S[I + 1] == u'-')) {
            Add(tkExponent, 0, 0, S.substr(I, 2));
            I += 2;
            return;
        }
        if (IsDateLetter(U)) return DateLetter(U);
        if (IsLiteralChar(C) || (C == u'e' || C == u'E')) {
            AddLiteral(String(1, C));
            ++I;
            return;
        }
        R.Unreadable = true;
    }

    void Quoted(Char Quote) {
        const size_t Close = S.find(Quote, I + 1);
        const size_t End = Close == String::npos ? S.size() : Close;
        if (End > I + 1) AddLiteral(S.substr(I + 1, End - I - 1));
        I = Close == String::npos ? S.size() : Close + 1;
    }

    // A point (or the comma of some locales' built-in "mm:ss,0") right after seconds and followed
    // by zeros shows fractions of a second.
    bool SubSecond() {
        if (R.Tokens.empty() || I + 1 >= S.size() || S[I + 1] != u'0') return false;
        const TToken& Last = R.Tokens.back();
        if (Last.Kind != tkSecond && !(Last.Kind == tkElapsed && Last.Ch == u'S')) return false;
        size_t J = I + 1;
        while (J < S.size() && S[J] == u'0') ++J;
        Add(tkSubSecond, static_cast<int>(std::min<size_t>(J - I - 1, 3)));
        I = J;
        return true;
    }

    void DateLetter(Char U) {
        if (MatchesNoCase(S, I, u"AM/PM")) {
            Add(tkAmPm);
            I += 5;
            return;
        }
        if (HostPattern && MatchesNoCase(S, I, u"AMPM")) {
            Add(tkAmPm);
            I += 4;
            return;
        }
        if (MatchesNoCase(S, I, u"A/P")) {
            Add(tkAP, 0, 0, S.substr(I, 3));
            I += 3;
            return;
        }
        const int N = RunLength(U);
        switch (U) {
            case u'D': Add(tkDay, N); break;
            case u'M': Add(tkMonth, N); break;
            case u'Y': Add(tkYear, N); break;
            case u'H': Add(tkHour, N); break;
            case u'S': Add(tkSecond, N); break;
            default: Add(tkHostLetter, N, U, S.substr(I, static_cast<size_t>(N))); break;
        }
        I += static_cast<size_t>(N);
    }

    void Bracket() {
        const size_t Close = S.find(u']', I + 1);
        if (I + 1 < S.size() && S[I + 1] == u'$') return LocaleTag(Close);
        if (Close == String::npos) {
            R.Unreadable = true;   // an unclosed bracket
            return;
        }
        if (Close > I + 1) {
            const Char Unit = Upper(S[I + 1]);
            bool Elapsed = Unit == u'H' || Unit == u'M' || Unit == u'S';
            for (size_t J = I + 1; J < Close && Elapsed; ++J) Elapsed = Upper(S[J]) == Unit;
            if (Elapsed) {
                Add(tkElapsed, static_cast<int>(Close - I - 1), Unit);
                I = Close + 1;
                return;
            }
        }
        I = Close + 1;   // conditions, colours after the first bracket and other tags show nothing
    }

    // [$text] or [$text-lcid]: the text is shown; the locale id switches the section's settings.
    void LocaleTag(size_t Close) {
        size_t J = I + 2;
        while (J < S.size() && S[J] != u'-' && S[J] != u']') ++J;
        if (J > I + 2) AddLiteral(S.substr(I + 2, J - I - 2));
        if (J >= S.size()) {
            I = S.size();
            return;
        }
        if (S[J] == u'-') {
            const size_t End = Close == String::npos ? S.size() : Close;
            const size_t From = (End - (J + 1) > 4) ? End - 4 : J + 1;
            uint32_t Lcid = 0;
            bool Valid = true;
            for (size_t K = From; K < End && Valid; ++K) {
                const int D = HexDigit(S[K]);
                if (D < 0) Valid = false;
                else Lcid = Lcid * 16 + static_cast<uint32_t>(D);
            }
            if (Valid && TryLocaleSettings(Lcid, GLocaleTagSettings)) R.Settings = &GLocaleTagSettings;
            I = Close == String::npos ? S.size() : Close + 1;
            return;
        }
        I = J + 1;
    }

    static bool IsDateTimeKind(TTokenKind K) {
        switch (K) {
            case tkDay: case tkMonth: case tkMinute: case tkYear: case tkHour: case tkSecond: case tkSubSecond:
            case tkAmPm: case tkAP: case tkHostLetter: case tkElapsed:
                return true;
            default:
                return false;
        }
    }

    // The nearest date or time code before (Step -1) or after (Step 1) token K.
    const TToken* NearestCode(size_t K, int Step) const {
        for (long J = static_cast<long>(K) + Step; J >= 0 && J < static_cast<long>(R.Tokens.size()); J += Step)
            if (IsDateTimeKind(R.Tokens[static_cast<size_t>(J)].Kind)) return &R.Tokens[static_cast<size_t>(J)];
        return nullptr;
    }

    void Classify() {
        auto& T = R.Tokens;
        // An M run of one or two letters right after an hour or right before seconds is minutes.
        for (size_t K = 0; K < T.size(); ++K) {
            if (T[K].Kind != tkMonth || T[K].Count > 2) continue;
            const TToken* Before = NearestCode(K, -1);
            const TToken* After = NearestCode(K, 1);
            if ((Before && (Before->Kind == tkHour || (Before->Kind == tkElapsed && Before->Ch == u'H'))) ||
                (After && (After->Kind == tkSecond || (After->Kind == tkElapsed && After->Ch == u'S'))))
                T[K].Kind = tkMinute;
        }
        for (const TToken& Tok : T) {
            if (IsDateTimeKind(Tok.Kind)) R.HasDateTime = true;
            if (Tok.Kind == tkDay || Tok.Kind == tkMonth || Tok.Kind == tkYear || Tok.Kind == tkHostLetter)
                R.HasDateCodes = true;
            if (Tok.Kind == tkAmPm || Tok.Kind == tkAP) R.HasAmPm = true;
        }

        // A slash between placeholders (or before a fixed denominator) in a number section is a
        // fraction slash.
        for (size_t K = 0; K < T.size(); ++K) {
            if (T[K].Kind != tkSlash || R.HasDateTime) continue;
            const bool DigitBefore = K > 0 && T[K - 1].Kind == tkDigit;
            const bool DigitAfter = K + 1 < T.size() && (T[K + 1].Kind == tkDigit || T[K + 1].Kind == tkLiteralDigit);
            T[K].Fraction = DigitBefore && DigitAfter;
        }
        // Commas: between placeholders they group thousands; after the last placeholder of a part
        // each one divides by 1000; elsewhere they are shown.
        for (size_t K = 0; K < T.size(); ++K) {
            if (T[K].Kind != tkComma) continue;
            size_t End = K;
            while (End < T.size() && T[End].Kind == tkComma) ++End;
            const bool DigitBefore = K > 0 && T[K - 1].Kind == tkDigit;
            const bool DigitAfter = End < T.size() && T[End].Kind == tkDigit;
            const TCommaRole Role = !DigitBefore ? crLiteral : DigitAfter ? crGrouping : crScaling;
            for (size_t J = K; J < End; ++J) T[J].Comma = Role;
            K = End - 1;
        }
    }
};

}  // namespace

bool IsLiteralChar(Char C) {
    switch (C) {
        case u' ': case u'!': case u'$': case u'&': case u'\'': case u'(': case u')': case u'<':
        case u'=': case u'>': case u'^': case u'{': case u'}': case u'~': case u'-': case u'+':
            return true;
        default:
            // Symbols and letters outside ASCII (currency signs, units) are literal too.
            return C >= 0x80;
    }
}

TSection ScanSection(const String& Section, size_t Start, bool HostPattern) {
    // A workbook renders its few formats again and again: the sections read with the default
    // settings are kept per thread (a locale tag's section is read each time, since it sets the
    // tag's settings).
    if (HostPattern) return TScanner(Section, Start, HostPattern).Run();
    thread_local std::unordered_map<String, TSection> Scanned;
    const String Key = Section.substr(Start);
    if (auto It = Scanned.find(Key); It != Scanned.end()) return It->second;
    TSection Result = TScanner(Section, Start, HostPattern).Run();
    if (Result.Settings == &DefaultFormatSettings()) {
        if (Scanned.size() >= 256) Scanned.clear();
        Scanned.emplace(Key, Result);
    }
    return Result;
}

bool TryLocaleSettings(uint32_t Lcid, TFormatSettings& Settings) {
    // Windows locale ids of the common locales and the names of their installed counterparts.
    static const struct {
        uint16_t Lcid;
        const char16_t* Name;
    } Known[] = {
        {0x0409, u"en_US"}, {0x0809, u"en_GB"}, {0x0C09, u"en_AU"}, {0x1009, u"en_CA"}, {0x1409, u"en_NZ"},
        {0x1809, u"en_IE"}, {0x0407, u"de_DE"}, {0x0807, u"de_CH"}, {0x0C07, u"de_AT"}, {0x040C, u"fr_FR"},
        {0x080C, u"fr_BE"}, {0x0C0C, u"fr_CA"}, {0x100C, u"fr_CH"}, {0x0410, u"it_IT"}, {0x0413, u"nl_NL"},
        {0x0813, u"nl_BE"}, {0x0816, u"pt_PT"}, {0x0416, u"pt_BR"}, {0x040A, u"es_ES"}, {0x0C0A, u"es_ES"},
        {0x080A, u"es_MX"}, {0x0415, u"pl_PL"}, {0x0419, u"ru_RU"}, {0x041D, u"sv_SE"}, {0x0406, u"da_DK"},
        {0x0414, u"nb_NO"}, {0x040B, u"fi_FI"}, {0x0405, u"cs_CZ"}, {0x040E, u"hu_HU"}, {0x0408, u"el_GR"},
        {0x041F, u"tr_TR"}, {0x0411, u"ja_JP"}, {0x0804, u"zh_CN"}, {0x0404, u"zh_TW"}, {0x0412, u"ko_KR"},
    };
    if (Lcid == 0x0409) {
        Settings = TFormatSettings::EnglishUS();
        return true;
    }
    for (const auto& K : Known) {
        if (K.Lcid != Lcid) continue;
        // A locale that is not installed gives the English record: no record for it here.
        TFormatSettings Found = TFormatSettings::Create(String(K.Name) + u".UTF-8");
        if (Found == TFormatSettings::EnglishUS()) return false;
        Settings = Found;
        return true;
    }
    return false;
}

}  // namespace VeskNumberFormat
