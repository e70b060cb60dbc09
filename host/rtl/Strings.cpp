#include "host/rtl/Strings.h"
#include <clocale>
#include <cwctype>
#include <limits>
#include <locale.h>
#include "host/rtl/Exceptions.h"

String Copy(const String& S, int Index, int Count) {
    if (Index < 1) Index = 1;
    if (Count <= 0 || Index > Length(S)) return String();
    size_t Start = static_cast<size_t>(Index - 1);
    return S.substr(Start, std::min<size_t>(static_cast<size_t>(Count), S.size() - Start));
}

int Pos(const String& Sub, const String& S) { return PosEx(Sub, S, 1); }

int PosEx(const String& Sub, const String& S, int Offset) {
    if (Sub.empty() || Offset < 1 || Offset > Length(S)) return 0;
    size_t P = S.find(Sub, static_cast<size_t>(Offset - 1));
    return P == String::npos ? 0 : static_cast<int>(P) + 1;
}

void Delete(String& S, int Index, int Count) {
    if (Index < 1 || Index > Length(S) || Count <= 0) return;
    S.erase(static_cast<size_t>(Index - 1), static_cast<size_t>(Count));
}

void Insert(const String& Source, String& S, int Index) {
    if (Index < 1) Index = 1;
    if (Index > Length(S) + 1) Index = Length(S) + 1;
    S.insert(static_cast<size_t>(Index - 1), Source);
}

String Trim(const String& S) {
    size_t B = 0, E = S.size();
    while (B < E && S[B] <= u' ') ++B;
    while (E > B && S[E - 1] <= u' ') --E;
    return S.substr(B, E - B);
}

String TrimLeft(const String& S) {
    size_t B = 0;
    while (B < S.size() && S[B] <= u' ') ++B;
    return S.substr(B);
}

String TrimRight(const String& S) {
    size_t E = S.size();
    while (E > 0 && S[E - 1] <= u' ') --E;
    return S.substr(0, E);
}

Char UpCase(Char C) { return (C >= u'a' && C <= u'z') ? static_cast<Char>(C - 32) : C; }
static Char LoCase(Char C) { return (C >= u'A' && C <= u'Z') ? static_cast<Char>(C + 32) : C; }

String UpperCase(const String& S) {
    String R(S);
    for (auto& C : R) C = UpCase(C);
    return R;
}

String LowerCase(const String& S) {
    String R(S);
    for (auto& C : R) C = LoCase(C);
    return R;
}

namespace {
locale_t UnicodeLocale() {
    static locale_t L = [] {
        locale_t R = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        if (!R) R = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(0));
        return R;
    }();
    return L;
}

// Maps every code point (surrogate pairs included) through Fn; a mapping that would change the
// number of UTF-16 units keeps the original character.
template <typename F>
String MapUnicode(const String& S, F Fn) {
    String R;
    R.reserve(S.size());
    locale_t L = UnicodeLocale();
    for (size_t I = 0; I < S.size(); ++I) {
        char32_t Cp = S[I];
        bool Pair = Cp >= 0xD800 && Cp <= 0xDBFF && I + 1 < S.size() && S[I + 1] >= 0xDC00 && S[I + 1] <= 0xDFFF;
        if (Pair) Cp = 0x10000 + ((Cp - 0xD800) << 10) + (S[I + 1] - 0xDC00);
        char32_t M = Cp;
        if (Cp < 0x80) M = Fn(static_cast<wint_t>(Cp), static_cast<locale_t>(0), true);
        else if (L) M = static_cast<char32_t>(Fn(static_cast<wint_t>(Cp), L, false));
        bool MPair = M >= 0x10000;
        if (MPair != Pair || (M >= 0xD800 && M <= 0xDFFF)) M = Cp;
        if (M >= 0x10000) {
            R.push_back(static_cast<char16_t>(0xD800 + ((M - 0x10000) >> 10)));
            R.push_back(static_cast<char16_t>(0xDC00 + ((M - 0x10000) & 0x3FF)));
        } else {
            R.push_back(static_cast<char16_t>(M));
        }
        if (Pair) ++I;
    }
    return R;
}

wint_t ToUpper(wint_t C, locale_t L, bool Ascii) { return Ascii ? UpCase(static_cast<Char>(C)) : towupper_l(C, L); }
wint_t ToLower(wint_t C, locale_t L, bool Ascii) { return Ascii ? LoCase(static_cast<Char>(C)) : towlower_l(C, L); }
}  // namespace

String AnsiUpperCase(const String& S) { return MapUnicode(S, ToUpper); }
String AnsiLowerCase(const String& S) { return MapUnicode(S, ToLower); }
String WideUpperCase(const String& S) { return AnsiUpperCase(S); }
String WideLowerCase(const String& S) { return AnsiLowerCase(S); }

int CompareText(const String& A, const String& B) {
    size_t N = std::min(A.size(), B.size());
    for (size_t I = 0; I < N; ++I) {
        int D = static_cast<int>(UpCase(A[I])) - static_cast<int>(UpCase(B[I]));
        if (D != 0) return D;
    }
    return static_cast<int>(A.size()) - static_cast<int>(B.size());
}

bool SameText(const String& A, const String& B) { return A.size() == B.size() && CompareText(A, B) == 0; }

int CompareStr(const String& A, const String& B) {
    size_t N = std::min(A.size(), B.size());
    for (size_t I = 0; I < N; ++I)
        if (A[I] != B[I]) return static_cast<int>(A[I]) - static_cast<int>(B[I]);
    return static_cast<int>(A.size()) - static_cast<int>(B.size());
}

bool SameStr(const String& A, const String& B) { return A == B; }

int AnsiCompareStr(const String& A, const String& B) { return CompareStr(A, B); }
int AnsiCompareText(const String& A, const String& B) {
    // Upper-casing keeps every unit's place, so a run of ASCII is compared in place; the first
    // unit beyond ASCII on either side (which may upper-case into ASCII) compares the whole texts.
    const size_t N = std::min(A.size(), B.size());
    for (size_t I = 0; I < N; ++I) {
        if (A[I] >= 0x80 || B[I] >= 0x80) return CompareStr(AnsiUpperCase(A), AnsiUpperCase(B));
        const int D = static_cast<int>(UpCase(A[I])) - static_cast<int>(UpCase(B[I]));
        if (D != 0) return D;
    }
    return static_cast<int>(A.size()) - static_cast<int>(B.size());
}
bool AnsiSameText(const String& A, const String& B) { return AnsiCompareText(A, B) == 0; }
int AnsiPos(const String& Sub, const String& S) { return Pos(Sub, S); }

String StringReplace(const String& S, const String& OldPattern, const String& NewPattern, TReplaceFlags Flags) {
    if (OldPattern.empty()) return S;
    bool IgnoreCase = Flags.Contains(rfIgnoreCase);
    const String SearchIn = IgnoreCase ? AnsiUpperCase(S) : S;
    const String Pattern = IgnoreCase ? AnsiUpperCase(OldPattern) : OldPattern;
    // Upper-casing keeps the length of every UTF-16 unit, so positions agree between the copies.
    String R;
    size_t From = 0;
    while (true) {
        size_t P = SearchIn.find(Pattern, From);
        if (P == String::npos) break;
        R.append(S, From, P - From);
        R.append(NewPattern);
        From = P + Pattern.size();
        if (!Flags.Contains(rfReplaceAll)) break;
    }
    R.append(S, From, String::npos);
    return R;
}

String AnsiQuotedStr(const String& S, Char Quote) {
    String R(1, Quote);
    for (Char C : S) {
        R.push_back(C);
        if (C == Quote) R.push_back(C);
    }
    R.push_back(Quote);
    return R;
}

String QuotedStr(const String& S) { return AnsiQuotedStr(S, u'\''); }

String AnsiExtractQuotedStr(const String& S, size_t& Pos, Char Quote) {
    if (Pos >= S.size() || S[Pos] != Quote) return String();
    String R;
    size_t I = Pos + 1;
    while (I < S.size()) {
        if (S[I] == Quote) {
            if (I + 1 < S.size() && S[I + 1] == Quote) {
                R.push_back(Quote);
                I += 2;
                continue;
            }
            ++I;
            break;
        }
        R.push_back(S[I++]);
    }
    Pos = I;
    return R;
}

String AnsiDequotedStr(const String& S, Char Quote) {
    size_t P = 0;
    String R = AnsiExtractQuotedStr(S, P, Quote);
    if (P == 0) return S;   // not quoted: unchanged
    return R;
}

String StringOfChar(Char C, int Count) { return Count > 0 ? String(static_cast<size_t>(Count), C) : String(); }

String DupeString(const String& S, int Count) {
    String R;
    for (int I = 0; I < Count; ++I) R += S;
    return R;
}

bool StartsText(const String& SubText, const String& Text) {
    return SubText.size() <= Text.size() && AnsiSameText(Text.substr(0, SubText.size()), SubText);
}
bool EndsText(const String& SubText, const String& Text) {
    return SubText.size() <= Text.size() && AnsiSameText(Text.substr(Text.size() - SubText.size()), SubText);
}
bool StartsStr(const String& SubText, const String& Text) {
    return SubText.size() <= Text.size() && Text.compare(0, SubText.size(), SubText) == 0;
}
bool EndsStr(const String& SubText, const String& Text) {
    return SubText.size() <= Text.size() && Text.compare(Text.size() - SubText.size(), SubText.size(), SubText) == 0;
}
String LeftStr(const String& S, int Count) { return Copy(S, 1, Count); }
String RightStr(const String& S, int Count) {
    if (Count <= 0) return String();
    if (Count >= Length(S)) return S;
    return S.substr(S.size() - static_cast<size_t>(Count));
}
String ReverseString(const String& S) { return String(S.rbegin(), S.rend()); }

String AdjustLineBreaks(const String& S) {
    String R;
    R.reserve(S.size());
    for (size_t I = 0; I < S.size(); ++I) {
        if (S[I] == u'\r') {
            R += u"\r\n";
            if (I + 1 < S.size() && S[I + 1] == u'\n') ++I;
        } else if (S[I] == u'\n') {
            R += u"\r\n";
        } else {
            R.push_back(S[I]);
        }
    }
    return R;
}

String IntToStr(int64_t Value) {
    std::string A = std::to_string(Value);
    return String(A.begin(), A.end());
}

String UIntToStr(uint64_t Value) {
    std::string A = std::to_string(Value);
    return String(A.begin(), A.end());
}

String IntToHex(int64_t Value, int Digits) {
    static const char16_t Hex[] = u"0123456789ABCDEF";
    uint64_t V = static_cast<uint64_t>(Value);
    String R;
    do {
        R.insert(R.begin(), Hex[V & 15]);
        V >>= 4;
    } while (V != 0);
    if (Digits > Length(R)) R.insert(0, static_cast<size_t>(Digits - Length(R)), u'0');
    return R;
}

bool TryStrToInt64(const String& S, int64_t& Value) {
    size_t I = 0, N = S.size();
    while (I < N && S[I] == u' ') ++I;
    bool Neg = false;
    if (I < N && (S[I] == u'+' || S[I] == u'-')) Neg = S[I++] == u'-';
    bool Hex = false;
    if (I < N && S[I] == u'$') { Hex = true; ++I; }
    else if (I + 1 < N && S[I] == u'0' && (S[I + 1] == u'x' || S[I + 1] == u'X')) { Hex = true; I += 2; }
    else if (I < N && (S[I] == u'x' || S[I] == u'X')) { Hex = true; ++I; }
    if (I >= N) return false;
    uint64_t Acc = 0;
    const uint64_t Limit = Hex ? std::numeric_limits<uint64_t>::max() : uint64_t(1) << 63;
    for (; I < N; ++I) {
        Char C = S[I];
        unsigned D;
        if (C >= u'0' && C <= u'9') D = C - u'0';
        else if (Hex && C >= u'a' && C <= u'f') D = C - u'a' + 10;
        else if (Hex && C >= u'A' && C <= u'F') D = C - u'A' + 10;
        else return false;
        unsigned Base = Hex ? 16 : 10;
        if (Acc > (Limit - D) / Base) return false;
        Acc = Acc * Base + D;
    }
    if (!Hex && !Neg && Acc > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    Value = Neg ? static_cast<int64_t>(0 - Acc) : static_cast<int64_t>(Acc);
    return true;
}

bool TryStrToInt(const String& S, int& Value) {
    int64_t V;
    if (!TryStrToInt64(S, V)) return false;
    // Hex texts may spell a 32-bit pattern ("$FFFFFFFF" is -1), as the runtime reads them.
    bool Hex = S.find_first_of(u"$xX") != String::npos;
    if (Hex && V >= 0 && V <= 0xFFFFFFFFLL) V = static_cast<int32_t>(static_cast<uint32_t>(V));
    if (V < std::numeric_limits<int>::min() || V > std::numeric_limits<int>::max()) return false;
    Value = static_cast<int>(V);
    return true;
}

int StrToInt(const String& S) {
    int V;
    if (!TryStrToInt(S, V)) throw EConvertError(u"'%s' is not a valid integer value", {S});
    return V;
}

int64_t StrToInt64(const String& S) {
    int64_t V;
    if (!TryStrToInt64(S, V)) throw EConvertError(u"'%s' is not a valid integer value", {S});
    return V;
}

int StrToIntDef(const String& S, int Default) {
    int V;
    return TryStrToInt(S, V) ? V : Default;
}

int64_t StrToInt64Def(const String& S, int64_t Default) {
    int64_t V;
    return TryStrToInt64(S, V) ? V : Default;
}

bool TryStrToBool(const String& S, bool& Value) {
    if (SameText(S, u"True")) { Value = true; return true; }
    if (SameText(S, u"False")) { Value = false; return true; }
    int64_t N;
    if (TryStrToInt64(S, N)) { Value = N != 0; return true; }
    return false;
}

bool StrToBool(const String& S) {
    bool V;
    if (!TryStrToBool(S, V)) throw EConvertError(u"'%s' is not a valid boolean value", {S});
    return V;
}

String BoolToStr(bool B, bool UseBoolStrs) {
    if (UseBoolStrs) return B ? u"True" : u"False";
    return B ? u"-1" : u"0";
}
