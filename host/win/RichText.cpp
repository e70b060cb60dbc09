// RTF reading and writing for the rich edit control.
#include "host/win/RichText.h"
#include <algorithm>
#include <climits>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <map>

namespace RichText {
namespace {

// Code page 1252's characters 0x80..0x9F (0 where it has none).
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

char16_t AnsiChar(uint8_t B) {
    if (B >= 0x80 && B < 0xA0) return Cp1252High[B - 0x80] ? Cp1252High[B - 0x80] : u'?';
    return char16_t(B);
}

// The 1252 byte of a character, or -1.
int AnsiByte(char16_t C) {
    if (C < 0x80 || (C >= 0xA0 && C <= 0xFF)) return int(C);
    for (int I = 0; I < 32; ++I)
        if (Cp1252High[I] == C && C) return 0x80 + I;
    return -1;
}

// ---- reader

struct TState {
    TFormat F;
    TParaFormat Para;
    int SkipUnits = 1;            // \ucN: fallback characters after \uN
    // Numbering: the paragraph numbering group "{\*\pn ...}", with the texts before and after
    // the number in its groups "{\pntxtb ...}" and "{\pntxta ...}"
    enum TDest : uint8_t { Text, Skip, FontTable, ColorTable, Numbering, NumberBefore, NumberAfter } Dest = Text;
    int FontNumber = -1;          // inside the font table: the font being defined
};

class TReader {
public:
    TReader(const std::string& In, const TFormat& Default) : S(In), Default(Default) {}

    bool Run(TDocument& Out, String& Error) {
        if (S.size() > MaxRtfBytes) return Fail(Error, u"The rich text is too large");
        if (S.compare(0, 5, "{\\rtf") != 0) return Fail(Error, u"The text is not rich text");
        TState State;
        State.F = Default;
        bool Closed = false;
        while (P < S.size()) {
            const char C = S[P];
            if (Closed) {
                // Only blanks and zero bytes may follow the document.
                if (C != ' ' && C != '\r' && C != '\n' && C != '\t' && C != '\0') return Fail(Error, u"Text after the end of the rich text");
                ++P;
                continue;
            }
            if (C == '{') {
                if (int(Stack.size()) >= MaxGroupDepth) return Fail(Error, u"The rich text nests too deeply");
                Stack.push_back(State);
                ++P;
                // "{\*\dest ...}": a destination this reader may not know; skipped unless known.
                if (S.compare(P, 2, "\\*") == 0) {
                    P += 2;
                    if (State.Dest == TState::Text) State.Dest = TState::Skip;
                }
                continue;
            }
            if (C == '}') {
                if (Stack.empty()) return Fail(Error, u"Unbalanced braces in the rich text");
                const bool NumberingEnds = State.Dest == TState::Numbering;
                State = Stack.back();
                Stack.pop_back();
                if (NumberingEnds && State.Dest == TState::Text) SetPara(State, [&](TParaFormat& F) { NumberingRead(F); });
                ++P;
                if (Stack.empty()) Closed = true;
                continue;
            }
            if (C == '\\') {
                if (!ControlWord(State, Error)) return false;
                continue;
            }
            ++P;
            if (C == '\r' || C == '\n' || C == '\0') continue;
            if (State.Dest == TState::FontTable) { FontName(State, C); continue; }
            if (State.Dest == TState::ColorTable) { if (C == ';') EndColor(); continue; }
            if (State.Dest == TState::NumberBefore) { PnBefore += C; continue; }
            if (State.Dest == TState::NumberAfter) { PnAfter += C; continue; }
            if (State.Dest != TState::Text) continue;
            if (PendingSkip > 0) { --PendingSkip; continue; }
            Emit(State, AnsiChar(uint8_t(C)));
        }
        if (!Closed) return Fail(Error, u"The rich text ends inside a group");
        // A paragraph mark at the very end belongs to the document's last paragraph.
        if (!Doc.Text.empty() && Doc.Text.back() == u'\r') {
            Doc.Text.pop_back();
            Doc.Formats.pop_back();
        } else {
            Doc.Paras.push_back(Open);
        }
        Out = std::move(Doc);
        return true;
    }

private:
    static bool Fail(String& Error, const String& Why) {
        Error = Why;
        return false;
    }

    void Emit(const TState& St, char16_t Ch) {
        Doc.Text.push_back(Ch);
        Doc.Formats.push_back(St.F);
        Open = St.Para;
        if (Ch == u'\r') Doc.Paras.push_back(St.Para);
    }

    // A change of the paragraph format in effect, which the open paragraph takes.
    template <class TChange>
    void SetPara(TState& St, TChange Change) {
        Change(St.Para);
        Open = St.Para;
    }

    // Left indent li of all lines and first-line indent fi (relative to li), as RTF states them.
    static void SetIndents(TParaFormat& F, int Li, int Fi) {
        F.StartIndent = std::clamp(Li + Fi, -MaxIndent, MaxIndent);
        F.Offset = std::clamp(-Fi, -MaxIndent, MaxIndent);
    }

    void FontName(TState& St, char C) {
        if (St.FontNumber < 0) return;
        if (C == ';') {
            String& N = Fonts[St.FontNumber];
            while (!N.empty() && N.back() == u' ') N.pop_back();
            St.FontNumber = -1;
            return;
        }
        Fonts[St.FontNumber].push_back(AnsiChar(uint8_t(C)));
    }

    void EndColor() {
        Colors.push_back(ColorSet ? COLORREF(R | (G << 8) | (B << 16)) : COLORREF(-1));
        R = G = B = 0;
        ColorSet = false;
    }

    bool ControlWord(TState& St, String& Error) {
        ++P;   // the backslash
        if (P >= S.size()) return Fail(Error, u"The rich text ends inside a control word");
        const char C = S[P];
        if (!std::isalpha(static_cast<unsigned char>(C))) {
            ++P;
            char16_t Ch = 0;
            switch (C) {
            case '\\': case '{': case '}': Ch = char16_t(C); break;
            case '~': Ch = 0xA0; break;
            case '_': Ch = 0x2011; break;
            case '\r': case '\n': Ch = u'\r'; break;   // "\" before a line end is \par
            case '\'': {
                if (P + 2 > S.size() || !std::isxdigit(static_cast<unsigned char>(S[P])) ||
                    !std::isxdigit(static_cast<unsigned char>(S[P + 1])))
                    return Fail(Error, u"A broken hex escape in the rich text");
                const int V = std::stoi(S.substr(P, 2), nullptr, 16);
                P += 2;
                if (St.Dest == TState::FontTable) { FontName(St, char(V)); return true; }
                Ch = AnsiChar(uint8_t(V));
                break;
            }
            case '*': return true;
            default: return true;   // \- \| \: and other symbols show nothing here
            }
            if (St.Dest != TState::Text) return true;
            if (PendingSkip > 0) { --PendingSkip; return true; }
            Emit(St, Ch);
            return true;
        }
        const size_t Start = P;
        while (P < S.size() && std::isalpha(static_cast<unsigned char>(S[P]))) ++P;
        if (P - Start > 32) return Fail(Error, u"A control word in the rich text is too long");
        const std::string Word = S.substr(Start, P - Start);
        bool HasParam = false;
        long long Param = 0;
        if (P < S.size() && (S[P] == '-' || std::isdigit(static_cast<unsigned char>(S[P])))) {
            const bool Neg = S[P] == '-';
            if (Neg) ++P;
            const size_t D = P;
            while (P < S.size() && std::isdigit(static_cast<unsigned char>(S[P]))) ++P;
            if (P == D || P - D > 10) return Fail(Error, u"A malformed number in the rich text");
            Param = std::stoll(S.substr(D, P - D));
            if (Neg) Param = -Param;
            if (Param < INT_MIN || Param > INT_MAX) return Fail(Error, u"A number out of range in the rich text");
            HasParam = true;
        }
        if (P < S.size() && S[P] == ' ') ++P;   // the delimiting blank belongs to the word
        return Apply(St, Word, HasParam, int(Param), Error);
    }

    bool Apply(TState& St, const std::string& W, bool HasParam, int N, String& Error) {
        const bool On = !HasParam || N != 0;
        // Destinations
        if (W == "fonttbl") { St.Dest = TState::FontTable; return true; }
        if (St.Dest == TState::Numbering && (W == "pntxtb" || W == "pntxta")) {
            St.Dest = W == "pntxtb" ? TState::NumberBefore : TState::NumberAfter;
            return true;
        }
        if (W == "colortbl") { St.Dest = TState::ColorTable; return true; }
        static const char* const Skipped[] = {"stylesheet", "info", "pict", "object", "header", "footer", "headerl", "headerr",
                                              "footerl", "footerr", "footnote", "field", "fldinst", "listtable",
                                              "listoverridetable", "rsidtbl", "generator", "themedata", "colorschememapping",
                                              "latentstyles", "datastore", "xmlnstbl", "mmathPr", "pntext", "pntxta", "pntxtb",
                                              "revtbl", "filetbl", "template", "bkmkstart", "bkmkend", "nonshppict", "shp"};
        for (const char* Sk : Skipped)
            if (W == Sk) { St.Dest = TState::Skip; return true; }
        if (W == "fldrslt") { if (St.Dest == TState::Skip) St.Dest = TState::Text; return true; }
        if (W == "pn") {
            St.Dest = !Stack.empty() && Stack.back().Dest == TState::Text ? TState::Numbering : TState::Skip;
            PnKind = pnNone;
            PnStart = 1;
            PnBefore.clear();
            PnAfter.clear();
            return true;
        }
        if (St.Dest == TState::Numbering) {
            static const char* const Kinds[] = {"", "pnlvlblt", "pndec", "pnlcltr", "pnucltr", "pnlcrm", "pnucrm"};
            for (size_t K = 1; K < std::size(Kinds); ++K)
                if (W == Kinds[K]) PnKind = TNumbering(K);
            // a body level without a kind of its own counts in decimal
            if (W == "pnlvlbody" && PnKind == pnNone) PnKind = pnDecimal;
            if (W == "pnstart" && HasParam) PnStart = std::clamp(N, 1, MaxNumber);
            return true;
        }
        if (St.Dest == TState::FontTable) {
            if (W == "f" && HasParam) { St.FontNumber = N; Fonts[N].clear(); }
            return true;
        }
        if (St.Dest == TState::ColorTable) {
            if (W == "red") { R = std::clamp(N, 0, 255); ColorSet = true; }
            else if (W == "green") { G = std::clamp(N, 0, 255); ColorSet = true; }
            else if (W == "blue") { B = std::clamp(N, 0, 255); ColorSet = true; }
            return true;
        }
        if (W == "rtf") {
            if (HasParam && N != 1) return Fail(Error, u"An unknown rich text version");
            return true;
        }
        if (W == "uc") { St.SkipUnits = std::clamp(N, 0, 16); return true; }
        if (W == "u") {
            if (!HasParam) return Fail(Error, u"A Unicode escape without its number");
            if (St.Dest == TState::Text) Emit(St, char16_t(uint16_t(int16_t(N < -32768 || N > 65535 ? '?' : N))));
            PendingSkip = St.SkipUnits;
            return true;
        }
        if (St.Dest != TState::Text) return true;
        TFormat& F = St.F;
        if (W == "par" || W == "line" || W == "sect" || W == "page") { PendingSkip = 0; Emit(St, u'\r'); }
        else if (W == "tab") Emit(St, u'\t');
        else if (W == "emdash") Emit(St, 0x2014);
        else if (W == "endash") Emit(St, 0x2013);
        else if (W == "bullet") Emit(St, 0x2022);
        else if (W == "lquote") Emit(St, 0x2018);
        else if (W == "rquote") Emit(St, 0x2019);
        else if (W == "ldblquote") Emit(St, 0x201C);
        else if (W == "rdblquote") Emit(St, 0x201D);
        else if (W == "plain") F = Default;
        else if (W == "pard") SetPara(St, [](TParaFormat& P) { P = TParaFormat(); });
        else if (W == "ql") SetPara(St, [](TParaFormat& P) { P.Align = paLeft; });
        else if (W == "qr") SetPara(St, [](TParaFormat& P) { P.Align = paRight; });
        else if (W == "qc") SetPara(St, [](TParaFormat& P) { P.Align = paCenter; });
        else if (W == "qj") SetPara(St, [](TParaFormat& P) { P.Align = paJustify; });
        else if (W == "li") SetPara(St, [&](TParaFormat& P) { SetIndents(P, std::clamp(N, -MaxIndent, MaxIndent), -P.Offset); });
        else if (W == "fi") SetPara(St, [&](TParaFormat& P) { SetIndents(P, P.StartIndent + P.Offset, std::clamp(N, -MaxIndent, MaxIndent)); });
        else if (W == "ri") SetPara(St, [&](TParaFormat& P) { P.RightIndent = std::clamp(N, -MaxIndent, MaxIndent); });
        else if (W == "b") F.Bold = On;
        else if (W == "i") F.Italic = On;
        else if (W == "ul") F.Underline = On;
        else if (W == "ulnone") F.Underline = false;
        else if (W == "strike") F.StrikeOut = On;
        else if (W == "protect") F.Protected = On;
        else if (W == "fs") { if (HasParam && N > 0) F.Height = std::min(N, 3276) * 10; }
        else if (W == "f") { if (HasParam) { auto It = Fonts.find(N); if (It != Fonts.end() && !It->second.empty()) F.Face = It->second; } }
        else if (W == "cf") F.AutoColor = !ColorAt(N, F.Color);
        else if (W == "cb" || W == "highlight") F.AutoBack = !ColorAt(N, F.Back);
        else if (W == "up") F.Offset = std::clamp(HasParam ? N : 6, -32768, 32767) * 10;
        else if (W == "dn") F.Offset = -std::clamp(HasParam ? N : 6, -32768, 32767) * 10;
        else if (W == "super") F.Script = On ? scSuperscript : scNone;
        else if (W == "sub") F.Script = On ? scSubscript : scNone;
        else if (W == "nosupersub") F.Script = scNone;
        return true;   // other words (spacing, tabs, document settings) change nothing shown
    }

    // Colour N of the table: false for 0 (auto), missing entries and entries without a colour.
    bool ColorAt(int N, COLORREF& Out) const {
        if (N <= 0 || size_t(N) >= Colors.size() || Colors[size_t(N)] == COLORREF(-1)) return false;
        Out = Colors[size_t(N)];
        return true;
    }

    const std::string& S;
    TFormat Default;
    size_t P = 0;
    int PendingSkip = 0;
    TDocument Doc;
    std::map<int, String> Fonts;
    std::vector<COLORREF> Colors;
    int R = 0, G = 0, B = 0;
    bool ColorSet = false;
    std::vector<TState> Stack;
    TParaFormat Open;      // the format of the paragraph being read
    // The numbering group read so far: its kind, start, and the texts around the number.
    TNumbering PnKind = pnNone;
    int PnStart = 1;
    std::string PnBefore, PnAfter;

    void NumberingRead(TParaFormat& F) const {
        F.Numbering = PnKind;
        F.NumberingStart = PnKind == pnNone || PnKind == pnBullet ? 1 : PnStart;
        F.NumberStyle = nsParen;
        if (PnKind == pnNone || PnKind == pnBullet) return;
        if (PnBefore.find('(') != std::string::npos) F.NumberStyle = nsParens;
        else if (PnAfter.find(')') != std::string::npos) F.NumberStyle = nsParen;
        else if (PnAfter.find('.') != std::string::npos) F.NumberStyle = nsPeriod;
        else F.NumberStyle = nsPlain;
    }
};

// ---- writer

void Append(std::string& Out, const char* Fmt, long long V) {
    char Buf[48];
    std::snprintf(Buf, sizeof Buf, Fmt, V);
    Out += Buf;
}

std::string FaceRtf(const String& Face) {
    std::string O;
    for (char16_t C : Face) {
        if (C == u'\\' || C == u'{' || C == u'}' || C == u';') continue;
        if (C >= 0x20 && C < 0x80) O += char(C);
        else { O += "\\u"; O += std::to_string(int16_t(C)); O += '?'; }
    }
    return O.empty() ? "Tahoma" : O;
}

// The numbering group of a numbered or bulleted paragraph.
std::string NumberingGroup(const TParaFormat& P) {
    if (P.Numbering == pnBullet) return "{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}";
    static const char* const Kinds[] = {"", "", "\\pndec", "\\pnlcltr", "\\pnucltr", "\\pnlcrm", "\\pnucrm"};
    std::string G = "{\\*\\pn\\pnlvlbody";
    G += Kinds[P.Numbering];
    G += "\\pnstart" + std::to_string(P.NumberingStart);
    if (P.NumberStyle == nsParens) G += "{\\pntxtb (}";
    if (P.NumberStyle == nsParen || P.NumberStyle == nsParens) G += "{\\pntxta )}";
    if (P.NumberStyle == nsPeriod) G += "{\\pntxta .}";
    return G + "}";
}

// Number N in a numbered kind: decimal, letters (a .. z, aa, ab ...) or roman numerals.
String NumberText(TNumbering Kind, int N) {
    std::string T;
    if (Kind == pnLowerLetter || Kind == pnUpperLetter) {
        for (int V = N; V > 0; V = (V - 1) / 26) T.insert(T.begin(), char('a' + (V - 1) % 26));
    } else if (Kind == pnLowerRoman || Kind == pnUpperRoman) {
        static const std::pair<int, const char*> Digits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                             {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                             {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"}, {1, "i"}};
        int V = N;
        for (const auto& [Value, Text] : Digits)
            for (; V >= Value; V -= Value) T += Text;
    } else {
        T = std::to_string(N);
    }
    if (Kind == pnUpperLetter || Kind == pnUpperRoman)
        for (char& C : T) C = char(std::toupper(static_cast<unsigned char>(C)));
    return String(T.begin(), T.end());
}

bool SameNumbering(const TParaFormat& A, const TParaFormat& B) {
    return A.Numbering == B.Numbering && A.NumberStyle == B.NumberStyle && A.NumberingStart == B.NumberingStart;
}

}  // namespace

std::vector<String> ParagraphLabels(const std::vector<TParaFormat>& Paras) {
    std::vector<String> Labels(Paras.size());
    int Number = 0;
    for (size_t I = 0; I < Paras.size(); ++I) {
        const TParaFormat& P = Paras[I];
        if (P.Numbering == pnNone) continue;
        if (P.Numbering == pnBullet) {
            Labels[I] = String(1, u'\u2022');
            continue;
        }
        Number = I > 0 && SameNumbering(Paras[I - 1], P) ? std::min(Number + 1, MaxNumber)
                                                          : std::clamp(P.NumberingStart, 1, MaxNumber);
        const String Digits = NumberText(P.Numbering, Number);
        static const char16_t* const Before[] = {u"", u"(", u"", u""};
        static const char16_t* const After[] = {u")", u")", u".", u""};
        Labels[I] = Before[P.NumberStyle] + Digits + After[P.NumberStyle];
    }
    return Labels;
}

bool ReadRtf(const std::string& Bytes, const TFormat& Default, TDocument& Out, String& Error) {
    TReader R(Bytes, Default);
    return R.Run(Out, Error);
}

size_t ParagraphCount(const String& Text) { return size_t(std::count(Text.begin(), Text.end(), u'\r')) + 1; }

std::string WriteRtf(const String& Text, const std::vector<TFormat>& Formats, const std::vector<TParaFormat>& Paras) {
    const TFormat Base = Formats.empty() ? TFormat() : Formats.front();
    std::vector<String> Faces;
    std::vector<COLORREF> Colors;
    auto FaceIndex = [&](const String& F) {
        auto It = std::find(Faces.begin(), Faces.end(), F);
        if (It != Faces.end()) return int(It - Faces.begin());
        Faces.push_back(F);
        return int(Faces.size() - 1);
    };
    auto ColorIndex = [&](COLORREF C) {
        auto It = std::find(Colors.begin(), Colors.end(), C);
        if (It != Colors.end()) return int(It - Colors.begin()) + 1;
        Colors.push_back(C);
        return int(Colors.size());
    };
    FaceIndex(Base.Face);
    for (const TFormat& F : Formats) {
        FaceIndex(F.Face);
        if (!F.AutoColor) ColorIndex(F.Color);
        if (!F.AutoBack) ColorIndex(F.Back);
    }
    std::string Body;
    TFormat Cur;   // what the body has said so far: RTF's defaults
    Cur.Face.clear();
    Cur.Height = 240;
    bool NeedSpace = false;
    auto Word = [&](const std::string& W) {
        Body += W;
        NeedSpace = true;
    };
    // At each paragraph's start: its format when it differs from the one before (\pard first
    // resets it), and the bullet text for readers without numbering.
    TParaFormat CurPara;
    size_t ParaNo = 0;
    const std::vector<String> Labels = ParagraphLabels(Paras);
    auto StartParagraph = [&] {
        const TParaFormat P = ParaNo < Paras.size() ? Paras[ParaNo] : TParaFormat();
        ++ParaNo;
        if (P != CurPara) {
            Word("\\pard");
            static const char* const Aligns[] = {"", "\\qr", "\\qc", "\\qj"};
            if (P.Align != paLeft) Word(Aligns[P.Align]);
            if (P.StartIndent + P.Offset != 0) Word("\\li" + std::to_string(P.StartIndent + P.Offset));
            if (P.Offset != 0) Word("\\fi" + std::to_string(-P.Offset));
            if (P.RightIndent != 0) Word("\\ri" + std::to_string(P.RightIndent));
            if (P.Numbering != pnNone) {
                Body += NumberingGroup(P);
                NeedSpace = false;
            }
            CurPara = P;
        }
        if (P.Numbering != pnNone) {
            // The label as plain text for readers without numbering.
            Body += "{\\pntext " + (P.Numbering == pnBullet ? std::string("\\'b7") : ToAnsi(Labels[ParaNo - 1])) + "\\tab}";
            NeedSpace = false;
        }
    };
    StartParagraph();
    for (size_t I = 0; I < Text.size(); ++I) {
        if (I > 0 && Text[I - 1] == u'\r') StartParagraph();
        const TFormat& F = I < Formats.size() ? Formats[I] : Base;
        if (F.Face != Cur.Face) Word("\\f" + std::to_string(FaceIndex(F.Face)));
        if (F.Height != Cur.Height) Word("\\fs" + std::to_string(std::max(1, (F.Height + 5) / 10)));
        if (F.Bold != Cur.Bold) Word(F.Bold ? "\\b" : "\\b0");
        if (F.Italic != Cur.Italic) Word(F.Italic ? "\\i" : "\\i0");
        if (F.Underline != Cur.Underline) Word(F.Underline ? "\\ul" : "\\ulnone");
        if (F.StrikeOut != Cur.StrikeOut) Word(F.StrikeOut ? "\\strike" : "\\strike0");
        if (F.Protected != Cur.Protected) Word(F.Protected ? "\\protect" : "\\protect0");
        if (F.AutoColor != Cur.AutoColor || F.Color != Cur.Color) Word("\\cf" + std::to_string(F.AutoColor ? 0 : ColorIndex(F.Color)));
        if (F.AutoBack != Cur.AutoBack || F.Back != Cur.Back) Word("\\highlight" + std::to_string(F.AutoBack ? 0 : ColorIndex(F.Back)));
        if (F.Offset != Cur.Offset) {
            if (F.Offset >= 0) Word("\\up" + std::to_string(F.Offset / 10));
            else Word("\\dn" + std::to_string(-F.Offset / 10));
        }
        if (F.Script != Cur.Script) Word(F.Script == scSuperscript ? "\\super" : F.Script == scSubscript ? "\\sub" : "\\nosupersub");
        Cur = F;
        const char16_t C = Text[I];
        if (C == u'\r') { Body += "\\par\r\n"; NeedSpace = false; continue; }
        if (C == u'\t') { Word("\\tab"); continue; }
        if (C == u'\\' || C == u'{' || C == u'}') {
            Body += '\\';
            Body += char(C);
            NeedSpace = false;
            continue;
        }
        if (C >= 0x20 && C < 0x80) {
            if (NeedSpace) Body += ' ';
            NeedSpace = false;
            Body += char(C);
            continue;
        }
        const int A = AnsiByte(C);
        if (A >= 0x80) {
            Append(Body, "\\'%02x", A);
            NeedSpace = false;
        } else if (C < 0x20) {
            continue;   // other control characters are not text
        } else {
            Word("\\u" + std::to_string(int16_t(C)));
            Body += '?';
            NeedSpace = false;
        }
    }
    std::string Out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (size_t I = 0; I < Faces.size(); ++I) Out += "{\\f" + std::to_string(I) + "\\fnil " + FaceRtf(Faces[I]) + ";}";
    Out += "}\r\n";
    if (!Colors.empty()) {
        Out += "{\\colortbl ;";
        for (COLORREF C : Colors) {
            Append(Out, "\\red%lld", C & 0xFF);
            Append(Out, "\\green%lld", (C >> 8) & 0xFF);
            Append(Out, "\\blue%lld;", (C >> 16) & 0xFF);
        }
        Out += "}\r\n";
    }
    if (!Text.empty() && Text.back() == u'\r') StartParagraph();   // the empty last paragraph
    Out += "\\viewkind4\\pard ";
    Out += Body;
    Out += "\\par\r\n}\r\n";
    return Out;
}

std::string ToAnsi(const String& S) {
    std::string O;
    O.reserve(S.size());
    for (char16_t C : S) {
        const int A = AnsiByte(C);
        O += A >= 0 ? char(A) : '?';
    }
    return O;
}

String FromAnsi(const std::string& S) {
    String O;
    O.reserve(S.size());
    for (char C : S) O.push_back(AnsiChar(uint8_t(C)));
    return O;
}

}  // namespace RichText
