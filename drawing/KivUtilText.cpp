// Locale accessors, integer and colour arithmetic, searches, text classification and the
// line-break codecs of the grid family.
#include <cmath>
#include "drawing/KivUtil.h"
#include "host/rtl/StringList.h"

namespace {

String ReplaceAll(const String& S, const String& Find, const String& With) {
    return StringReplace(S, Find, With, TReplaceFlags{rfReplaceAll});
}

int RoundHalfEven(double V) { return static_cast<int>(std::nearbyint(V)); }

int ClampByte(int V) { return V < 0 ? 0 : (V > 255 ? 255 : V); }

// The characters 128..255 of the OEM code page 437.
constexpr char16_t Oem437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

Char LocaleTimeSeparator() { return FormatSettings.TimeSeparator; }
Char LocaleDateSeparator() { return FormatSettings.DateSeparator; }
Char LocaleThousandSeparator() { return FormatSettings.ThousandSeparator; }
Char LocaleDecimalSeparator() { return FormatSettings.DecimalSeparator; }
String LocaleShortDateFormat() { return FormatSettings.ShortDateFormat; }

int ClampToLimits(int Value, int Lower, int Upper) {
    if (Lower == Upper) return Value;
    int R = Value;
    if (Value < Lower && Lower > 0) R = Lower;
    if (Value > Upper && Upper > 0) R = Upper;
    return R;
}

int MaxOf(int A, int B) { return A > B ? A : B; }
int MinOf(int A, int B) { return A < B ? A : B; }

bool CellInGridRect(const TRect& Rect, int Col, int Row) {
    return Rect.Left <= Col && Col <= Rect.Right && Rect.Top <= Row && Row <= Rect.Bottom;
}

TColor HalveColor(TColor Color) {
    COLORREF C = static_cast<COLORREF>(ColorToRGB(Color));
    return static_cast<TColor>(RGB(GetRValue(C) >> 1, GetGValue(C) >> 1, GetBValue(C) >> 1));
}

TColor AdjustColorPercent(TColor Color, int Percent) {
    COLORREF C = static_cast<COLORREF>(ColorToRGB(Color));
    auto Adjust = [Percent](int V) { return ClampByte(RoundHalfEven(V + V * Percent / 100.0)); };
    return static_cast<TColor>(RGB(Adjust(GetRValue(C)), Adjust(GetGValue(C)), Adjust(GetBValue(C))));
}

String ColorToHexRGB(TColor Color) {
    uint32_t C = static_cast<uint32_t>(Color);
    return IntToHex(C & 0xFF, 2) + IntToHex((C >> 8) & 0xFF, 2) + IntToHex((C >> 16) & 0xFF, 2);
}

int UpperPos(const String& Needle, const String& Text) { return Pos(Needle, UpperCase(Text)); }

int PosToVar(const String& Sub, const String& Text, int& P) {
    P = Pos(Sub, Text);
    return P;
}

int FindCharPos(Char Ch, const String& Text, int& P) {
    size_t At = Text.find(Ch);
    if (At == String::npos) return 0;
    P = static_cast<int>(At) + 1;
    return P;
}

int CharIndex(Char Ch, const String& Text) {
    size_t At = Text.find(Ch);
    return At == String::npos ? 0 : static_cast<int>(At) + 1;
}

int CharCount(Char Ch, const String& Text) { return static_cast<int>(std::count(Text.begin(), Text.end(), Ch)); }

String SplitAtSeparator(String& Source, const String& Sep) {
    int P = Pos(Sep, Source);
    if (P == 0) return String();
    String Before = Source.substr(0, P - 1);
    Source.erase(0, P);
    return Before;
}

String JoinLines(TStrings* List) {
    String R;
    if (List)
        for (int I = 0; I < List->Count(); ++I) R += List->Strings(I);
    return R;
}

int ClosingQuotePos(Char Quote, const String& Text, int& P) {
    int Run = 0;
    P = 0;
    for (size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == Quote) {
            if (I + 1 == Text.size()) {
                P = static_cast<int>(I) + 1;
                return P;
            }
            ++Run;
        } else if (Run % 2 == 1) {
            P = static_cast<int>(I);
            return P;
        } else {
            Run = 0;
        }
    }
    return 0;
}

int ClosingQuoteCount(Char Quote, const String& Text) {
    String Rest = Text;
    int Count = 0;
    int P = 0;
    while (!Rest.empty() && ClosingQuotePos(Quote, Rest, P) > 0) {
        ++Count;
        Rest.erase(0, P);
    }
    return Count;
}

int CellTextKind(const String& Text, bool AllowMarkup) {
    if (Text.empty()) return 0;
    if (Text[0] == u'=') return 3;
    if (Text.size() >= 2 && Text[0] == u'|' && Text[1] == u'\\') {
        if (Text.size() >= 5 && Text[3] == u'=' && Text[4] == 0) return 3;
        return 5;
    }
    if (Text.size() >= 2 && Text[0] == u'{' && Text[1] == u'\\') return 2;
    if (AllowMarkup && (Pos(u"</", Text) > 0 || Pos(u"<B", Text) > 0 || Pos(u"<I", Text) > 0 || Pos(u"<C", Text) > 0))
        return 1;
    return 0;
}

bool IsDigitChar(Char Ch) {
    // Decimal digits of the common scripts, and the other number characters of Latin-1.
    static constexpr struct { char16_t From, To; } Ranges[] = {
        {0x30, 0x39},     {0xB2, 0xB3},     {0xB9, 0xB9},     {0xBC, 0xBE},     {0x660, 0x669},   {0x6F0, 0x6F9},
        {0x7C0, 0x7C9},   {0x966, 0x96F},   {0x9E6, 0x9EF},   {0xA66, 0xA6F},   {0xAE6, 0xAEF},   {0xB66, 0xB6F},
        {0xBE6, 0xBEF},   {0xC66, 0xC6F},   {0xCE6, 0xCEF},   {0xD66, 0xD6F},   {0xE50, 0xE59},   {0xED0, 0xED9},
        {0xF20, 0xF29},   {0x1040, 0x1049}, {0x17E0, 0x17E9}, {0x1810, 0x1819}, {0x2070, 0x2070}, {0x2074, 0x2079},
        {0x2080, 0x2089}, {0x2150, 0x2182}, {0x2460, 0x249B}, {0x3007, 0x3007}, {0xFF10, 0xFF19},
    };
    for (const auto& R : Ranges)
        if (Ch >= R.From && Ch <= R.To) return true;
    return false;
}

bool IsDigitOrMinus(Char Ch) { return IsDigitChar(Ch) || Ch == u'-'; }

bool IsNumberPartChar(Char Ch) {
    return IsDigitChar(Ch) || Ch == LocaleThousandSeparator() || Ch == LocaleDecimalSeparator() || Ch == u'e' ||
           Ch == u'E';
}

bool IsNumberTextChar(Char Ch) {
    return IsDigitChar(Ch) || Ch == u'-' || Ch == u'.' || Ch == u'e' || Ch == u'E' || Ch == u'+';
}

bool IsSignedNumberPartChar(Char Ch) { return IsNumberPartChar(Ch) || Ch == u'+' || Ch == u'-'; }

int NumberTextKind(const String& Text) {
    if (Text.empty()) return 2;
    const Char Thousand = LocaleThousandSeparator();
    const Char Decimal = LocaleDecimalSeparator();
    const size_t N = Text.size();
    bool AllDigits = true, DecimalOK = true, ExponentOK = true, HasE = false, HasDigit = false;
    int Minus = 0, Decimals = 0;
    size_t LastThousand = String::npos;
    for (size_t I = 1; I <= N; ++I) {
        const Char C = Text[I - 1];
        const bool IsE = C == u'e' || C == u'E';
        if (IsDigitChar(C)) HasDigit = true;
        if (!IsDigitOrMinus(C) || (C == u'-' && I > 1)) AllDigits = false;
        if (IsE) {
            if (HasE) ExponentOK = false;
            HasE = true;
            if (I == 1) ExponentOK = false;
        }
        if (I == N && (IsE || C == u'+' || C == u'-')) ExponentOK = false;
        if (C == u'-' && I > 1) DecimalOK = false;
        if (!IsDigitChar(C) && C != u'-' && C != Thousand && C != Decimal) DecimalOK = false;
        if (C == Thousand) {
            if (LastThousand != String::npos && I - LastThousand < 4) DecimalOK = false;
            LastThousand = I;
            ExponentOK = false;
        }
        if (!IsSignedNumberPartChar(C)) ExponentOK = false;
        if (C == u'-') ++Minus;
        if (C == Decimal) ++Decimals;
    }
    // A text without a single digit ("-", "+") is no number.
    if (!HasDigit) return 2;
    int Result = AllDigits ? 0 : (DecimalOK && !HasE ? 1 : 2);
    int MinusAllowed = 1;
    if (ExponentOK && HasE) {
        Result = 5;
        MinusAllowed = 2;
    }
    if (Minus > MinusAllowed || Decimals > 1) return 2;
    return Result;
}

bool IsURLText(const String& Text) { return Pos(u"://", Text) > 0 || Pos(u"mailto:", Text) > 0; }

void StripURLProtocol(String& Text) {
    int P = Pos(u"://", Text);
    if (P > 0) {
        Text.erase(0, P + 2);
        return;
    }
    P = Pos(u"mailto:", Text);
    if (P > 0) Text.erase(0, P + 6);
}

bool ParseR1C1Ref(const String& Text, TPoint& Cell) {
    String U = UpperCase(Text);
    if (U.size() <= 3 || U[0] != u'R') return false;
    size_t C = U.find(u'C', 1);
    if (C == String::npos) return false;
    int Row = 0, Col = 0;
    if (!TryStrToInt(U.substr(1, C - 1), Row) || !TryStrToInt(U.substr(C + 1), Col)) return false;
    Cell = TPoint(Col, Row);
    return true;
}

String DoubleQuoteChars(const String& Text) { return ReplaceAll(Text, u"\"", u"\"\""); }

String UndoubleChar(Char Ch, const String& Text) {
    if (Text.find(Ch) == String::npos) return Text;
    String R;
    for (size_t I = 0; I < Text.size(); ++I) {
        R += Text[I];
        if (Text[I] == Ch && I + 1 < Text.size() && Text[I + 1] == Ch) ++I;
    }
    return R;
}

void FillWithChar(String& Text, Char Ch) { std::fill(Text.begin(), Text.end(), Ch); }

bool IsWordBreakChar(Char Ch) { return Ch == u' ' || Ch == u'\'' || Ch == u',' || Ch == u'-' || Ch == u'.'; }

String CapitalizeWords(const String& Text) {
    String R;
    bool NextUpper = true;
    const size_t N = Text.size();
    for (size_t I = 1; I <= N; ++I) {
        const Char C = Text[I - 1];
        if (IsWordBreakChar(C)) {
            NextUpper = true;
            R += C;
        } else if (NextUpper) {
            R += AnsiUpperCase(String(1, C));
            NextUpper = false;
        } else {
            R += AnsiLowerCase(String(1, C));
        }
        const size_t McAt = R.find(u" Mc");
        if ((I == 2 && R.compare(0, 2, u"Mc") == 0) || (I > 2 && McAt != String::npos && McAt + 3 == I))
            NextUpper = true;
        if (I + 2 >= N) {
            if ((I >= 2 && R.compare(I - 2, 2, u" I") == 0) || (I >= 3 && R.compare(I - 3, 3, u" II") == 0))
                NextUpper = true;
        }
    }
    return R;
}

String CRToBR(const String& Text) {
    return Text.find(u'\r') == String::npos ? Text : ReplaceAll(Text, u"\r", u"<br>");
}

String EscapedNewlinesToCR(const String& Text) { return ReplaceAll(Text, u"\\n", u"\r"); }

String CRToEscapedNewlines(const String& Text) { return ReplaceAll(ReplaceAll(Text, u"\r", u"\\n"), u"\n", u""); }

String RemoveCR(const String& Text) { return ReplaceAll(Text, u"\r", u""); }

String CRToLineFeed(const String& Text) { return ReplaceAll(Text, u"\r", u"\n"); }

void CRLFToLF(String& Text) { Text = ReplaceAll(Text, u"\r\n", u"\n"); }

void QuoteLinesVT(String& Text) { Text = u"\"" + ReplaceAll(Text, u"\r\n", u"\x0B") + u"\""; }

void VTToCRLF(String& Text) {
    if (Text.find(u'\x0B') != String::npos) Text = ReplaceAll(Text, u"\x0B", u"\r\n");
}

void CRLFToTilde(String& Text) { Text = ReplaceAll(ReplaceAll(Text, u"\r", u"~"), u"\n", u""); }

void TildeToCRLF(String& Text) {
    Text = ReplaceAll(Text, u"~", u"\r\n");
    if (Text == u"^") Text.clear();
}

String EncodeLineBreaks(const String& Text) {
    if (Text.find(u'\r') == String::npos) return Text;
    String R = Text;
    for (Char& C : R) {
        if (C == 13) C = 9;
        else if (C == 10) C = 8;
        else if (C == 0) C = 1;
    }
    return R;
}

String DecodeLineBreaks(const String& Text, bool KeepAll) {
    if (Text.find(Char(8)) == String::npos) return Text;
    String R = Text;
    for (Char& C : R) {
        if (C == 9) C = 13;
        else if (C == 8) C = 10;
        else if (C == 1) C = 0;
    }
    if (KeepAll) return R;
    return TakeFirstLine(R, false);
}

String TakeFirstLine(String& Text, bool KeepRest) {
    size_t CR = Text.find(u'\r');
    if (CR == String::npos) {
        String All = Text;
        Text.clear();
        return All;
    }
    String Line = Text.substr(0, CR);
    size_t Next = CR + 1;
    if (Next < Text.size() && Text[Next] == u'\n') ++Next;
    if (KeepRest) Text.erase(0, Next);
    else Text.clear();
    return Line;
}

int TextLineCount(const String& Text, bool MultiLine) { return MultiLine ? 1 + CharCount(u'\r', Text) : 1; }

void StringToOem(String& Text) {
    // Each character to its byte in code page 437 ("?" for those it lacks), that byte read as ANSI.
    std::vector<uint8_t> Bytes;
    Bytes.reserve(Text.size());
    for (Char C : Text) {
        if (C < 0x80) {
            Bytes.push_back(static_cast<uint8_t>(C));
            continue;
        }
        const Char* Found = std::find(std::begin(Oem437High), std::end(Oem437High), C);
        Bytes.push_back(Found == std::end(Oem437High) ? uint8_t('?') : uint8_t(0x80 + (Found - Oem437High)));
    }
    Text = TEncoding::ANSI()->GetString(Bytes);
}

void OemToString(String& Text) {
    std::vector<uint8_t> Bytes = TEncoding::ANSI()->GetBytes(Text);
    String R;
    R.reserve(Bytes.size());
    for (uint8_t B : Bytes) R += B < 0x80 ? Char(B) : Oem437High[B - 0x80];
    Text = R;
}

String NormalizeNumberText(const String& Source) {
    if (Source.empty()) return String();
    String Text = Trim(Source);
    bool Negative = !Text.empty() && Text.front() == u'(' && Text.back() == u')';
    while (Text.size() >= 2 && !IsNumberPartChar(Text[0])) {
        if (Text[0] == u'-') Negative = true;
        Text.erase(0, 1);
    }
    const Char Thousand = LocaleThousandSeparator();
    const Char Decimal = LocaleDecimalSeparator();
    String R;
    for (Char C : Text) {
        if (C == Thousand) continue;
        if (C == Decimal) R += u'.';
        else if (IsNumberTextChar(C)) R += C;
        else break;
    }
    return Negative ? u"-" + R : R;
}
