#include "panels/WendoUtils.h"

#include <sys/stat.h>
#include <algorithm>
#include <cmath>
#include "host/rtl/SysUtils.h"
#include "panels/WendoClasses.h"

namespace {
// Windows-1252 bytes 0x80..0x9F; the five unused ones keep their own code point so that every
// byte maps to a character and back.
constexpr Char Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char AnsiByteOf(Char C) {
    if (C < 0x80 || (C >= 0xA0 && C <= 0xFF)) return char(C);
    for (int I = 0; I < 32; ++I)
        if (Cp1252High[I] == C) return char(0x80 + I);
    return '?';
}

Char CharOfAnsi(unsigned char B) { return (B >= 0x80 && B < 0xA0) ? Cp1252High[B - 0x80] : Char(B); }
}  // namespace

AnsiString WendoStrToAnsi(const String& S) {
    AnsiString R(S.size(), '\0');
    for (size_t I = 0; I < S.size(); ++I) R[I] = AnsiByteOf(S[I]);
    return R;
}

String WendoAnsiToStr(const AnsiString& S) {
    String R(S.size(), u'\0');
    for (size_t I = 0; I < S.size(); ++I) R[I] = CharOfAnsi(static_cast<unsigned char>(S[I]));
    return R;
}

bool WendoIsBlank(const String& S) {
    return std::all_of(S.begin(), S.end(), [](Char C) { return C == u' '; });
}

String WendoTrim(const String& S) {
    size_t B = 0, E = S.size();
    while (B < E && S[B] < 33) ++B;
    while (E > B && S[E - 1] < 33) --E;
    return S.substr(B, E - B);
}

String WendoFillString(int Count, Char Ch) {
    if (Count <= 0) return String();
    String R(size_t(Count), u'\0');
    WendoFillWord(R.data(), Count, Word(Ch));
    return R;
}

String WendoJoinStrings(const std::vector<String>& Values, Char Sep) {
    String R;
    for (size_t I = 0; I < Values.size(); ++I) {
        if (I) R += Sep;
        R += Values[I];
    }
    return R;
}

String WendoJoinIntegers(const std::vector<int>& Values, Char Sep) {
    std::vector<String> Texts;
    for (int V : Values) Texts.push_back(IntToStr(V));
    return WendoJoinStrings(Texts, Sep);
}

void WendoSplitString(const String& S, Char Sep, TStrings* List) {
    if (S.empty() || !List) return;
    List->Clear();
    String Piece;
    for (Char C : S) {
        if (C == Sep) {
            List->Add(Piece);
            Piece.clear();
        } else {
            Piece += C;
        }
    }
    if (S.back() != Sep) List->Add(Piece);
}

int WendoCountChar(const String& S, Char Ch) { return int(std::count(S.begin(), S.end(), Ch)); }

String WendoCutAtLastChar(const String& S, Char Ch) {
    const size_t P = S.rfind(Ch);
    return P == String::npos ? S : S.substr(0, P);
}

String WendoIncludeBackslash(const String& S) {
    if (!S.empty() && S.back() == u'\\' && !WendoIsBlank(S)) return S;
    return S + u"\\";
}

String WendoExcludeBackslash(const String& S) {
    if (!WendoIsBlank(S) && S.back() == u'\\') return S.substr(0, S.size() - 1);
    return S;
}

bool WendoStrAt(const String& S, int Index, const String& Sub) {
    if (Index < 1 || Index > int(S.size())) return false;
    if (size_t(Index - 1) + Sub.size() > S.size()) return false;
    return S.compare(size_t(Index - 1), Sub.size(), Sub) == 0;
}

const Char* WendoPWideCharOf(const String& S) { return S.empty() ? nullptr : S.data(); }

void WendoWriteAnsiString(const AnsiString& S, TStream& Stream) {
    if (!S.empty()) Stream.WriteBuffer(S.data(), int64_t(S.size()));
}

AnsiString WendoReadAnsiString(TStream& Stream, int Count) {
    if (Count <= 0) return AnsiString();
    // never more than the stream still holds
    const int64_t Left = Stream.Size() - Stream.Position();
    if (Count > Left) throw EReadError(u"Stream read error");
    AnsiString R(size_t(Count), '\0');
    Stream.ReadBuffer(R.data(), Count);
    return R;
}

String WendoByteToStr(Byte B) { return IntToStr(B); }

String WendoFontToStr(TFont* Font) {
    const TFontStyles St = Font->Style();
    return WendoJoinStrings({Font->Name(), IntToStr(Font->Size()), ColorToString(Font->Color()),
                             St.Contains(fsBold) ? u"1" : u"0", St.Contains(fsItalic) ? u"1" : u"0",
                             St.Contains(fsUnderline) ? u"1" : u"0", St.Contains(fsStrikeOut) ? u"1" : u"0"},
                            WendoListSeparator);
}

void WendoStrToFont(const String& S, TFont* Font) {
    TStringList Pieces;
    WendoSplitString(S, WendoListSeparator, &Pieces);
    if (Pieces.Count() != 7 || !Font) return;
    Font->SetName(Pieces.Strings(0));
    Font->SetSize(StrToIntDef(Pieces.Strings(1), 10));
    Font->SetColor(StringToColor(Pieces.Strings(2)));
    TFontStyles St;
    const TFontStyle Styles[4] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
    for (int I = 0; I < 4; ++I)
        if ((StrToInt(Pieces.Strings(3 + I)) & 0xFF) != 0) St.Include(Styles[I]);
    Font->SetStyle(St);
}

String WendoPointToStr(const TPoint& P) { return IntToStr(P.X) + u"," + IntToStr(P.Y); }

TPoint WendoStrToPoint(const String& S) {
    const size_t C = S.find(WendoListSeparator);
    if (C == String::npos || C + 1 == S.size()) return TPoint();
    return TPoint(StrToIntDef(Trim(S.substr(0, C)), 0), StrToIntDef(Trim(S.substr(C + 1)), 0));
}

String WendoRectToStr(const TRect& R) {
    return WendoJoinIntegers({R.Left, R.Top, R.Right, R.Bottom}, WendoListSeparator);
}

TRect WendoStrToRect(const String& S) {
    TStringList Pieces;
    WendoSplitString(S, WendoListSeparator, &Pieces);
    if (S.empty() || Pieces.Count() != 4) return TRect();
    return TRect(StrToIntDef(Pieces.Strings(0), 0), StrToIntDef(Pieces.Strings(1), 0),
                 StrToIntDef(Pieces.Strings(2), 0), StrToIntDef(Pieces.Strings(3), 0));
}

int WendoMaxInt(std::initializer_list<int> Values) { return Values.size() ? std::max(Values) : 0; }
int WendoMinInt(std::initializer_list<int> Values) { return Values.size() ? std::min(Values) : 0; }
double WendoMinFloat(std::initializer_list<double> Values) { return Values.size() ? std::min(Values) : 0.0; }

bool WendoRectInRect(const TRect& Inner, const TRect& Outer) {
    return PtInRect(Outer, Inner.TopLeft()) && PtInRect(Outer, Inner.BottomRight());
}

void WendoFitRect(const TRect& Source, const TRect& Bounds, TRect& Dest) {
    const int SW = Source.Width(), SH = Source.Height();
    if (SW <= 0 || SH <= 0) {
        Dest = TRect(Bounds.Left, Bounds.Top, Bounds.Left, Bounds.Top);
        return;
    }
    const double F = std::min(double(Bounds.Width()) / SW, double(Bounds.Height()) / SH);
    Dest = TRect(0, 0, int(std::trunc(SW * F)), int(std::trunc(SH * F)));
    OffsetRect(Dest, Bounds.Left, Bounds.Top);
}

int WendoRound(double X) { return int(std::nearbyint(X)); }

void WendoRotatedBounds(TRect& R, int Angle) {
    if (Angle == 0) return;
    const double A = Angle * M_PI / 180.0;
    const double Cs = std::cos(A), Sn = std::sin(A);
    const int W2 = R.Width() / 2, H2 = R.Height() / 2;
    const int Cx[4] = {-W2, W2, W2, -W2}, Cy[4] = {-H2, -H2, H2, H2};
    int MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    for (int I = 0; I < 4; ++I) {
        const int X = WendoRound(Cx[I] * Cs + Cy[I] * Sn);
        const int Y = WendoRound(-Cx[I] * Sn + Cy[I] * Cs);
        if (I == 0 || X < MinX) MinX = X;
        if (I == 0 || X > MaxX) MaxX = X;
        if (I == 0 || Y < MinY) MinY = Y;
        if (I == 0 || Y > MaxY) MaxY = Y;
    }
    R = TRect(0, 0, MaxX - MinX, MaxY - MinY);
}

int64_t WendoFileSize(const String& FileName) {
    struct stat St{};
    if (FileName.empty() || stat(StringToUtf8(FileName).c_str(), &St) != 0 || S_ISDIR(St.st_mode)) return -1;
    return int64_t(St.st_size);
}

namespace {
String KeyCipher(const String& S, Word Key, bool Encode) {
    const AnsiString In = WendoStrToAnsi(S);
    AnsiString Out(In.size(), '\0');
    Word K = Key;
    for (size_t I = 0; I < In.size(); ++I) {
        const uint8_t B = uint8_t(In[I]);
        const uint8_t O = uint8_t(B ^ (K >> 8));
        Out[I] = char(O);
        const uint8_t C = Encode ? O : B;
        K = Word((uint32_t(K) + C) * 52845u + 22719u);
    }
    return WendoAnsiToStr(Out);
}
}  // namespace

String WendoKeyEncodeString(const String& S, Word Key) { return KeyCipher(S, Key, true); }
String WendoKeyDecodeString(const String& S, Word Key) { return KeyCipher(S, Key, false); }

String WendoTextEncodeString(const String& S) {
    AnsiString In = WendoStrToAnsi(S);
    const int N = int(In.size());
    if (N == 0) {
        In = AnsiString("  ") + '\0';
    } else {
        In.append(size_t(2 - ((N - 1) % 3)), ' ');
    }
    String R = IntToStr(N) + u":";
    for (size_t I = 0; I + 2 < In.size(); I += 3) {
        const uint32_t V = (uint32_t(uint8_t(In[I])) << 16) | (uint32_t(uint8_t(In[I + 1])) << 8) | uint8_t(In[I + 2]);
        R += Char((V >> 18) + 48);
        R += Char(((V >> 12) & 63) + 48);
        R += Char(((V >> 6) & 63) + 48);
        R += Char((V & 63) + 48);
    }
    return R;
}

String WendoTextDecodeString(const String& S) {
    const size_t Colon = S.find(u':');
    const int N = StrToInt(Colon == String::npos ? String() : S.substr(0, Colon));
    AnsiString Bytes;
    // Whole groups of four only; a shorter tail is ignored.
    for (size_t I = Colon + 1; I + 3 < S.size(); I += 4) {
        // characters outside "0".."o" come from damaged text: the arithmetic stays in 64 bits
        const int64_t V = int64_t(S[I]) * 262144 + int64_t(S[I + 1]) * 4096 + int64_t(S[I + 2]) * 64 +
                          int64_t(S[I + 3]) - 12782640;
        Bytes += char((V >> 16) & 0xFF);
        Bytes += char((V >> 8) & 0xFF);
        Bytes += char(V & 0xFF);
    }
    if (N <= 0) return String();
    if (size_t(N) < Bytes.size()) Bytes.resize(size_t(N));
    return WendoAnsiToStr(Bytes);
}
