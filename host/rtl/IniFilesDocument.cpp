#include "host/rtl/IniFilesDocument.h"
#include <unordered_set>
#include "host/rtl/Strings.h"

namespace {

String OneLine(const String& S) {
    String R = S;
    for (Char& C : R)
        if (C == u'\r' || C == u'\n') C = u' ';
    return R;
}

// Names in first-seen order, each once (compared without case as AnsiSameText does), in time
// linear in their number.
class TUniqueNames {
public:
    void Add(const String& Name) {
        if (FSeen.insert(AnsiUpperCase(Name)).second) FNames.push_back(Name);
    }
    std::vector<String> Take() { return std::move(FNames); }

private:
    std::unordered_set<String> FSeen;
    std::vector<String> FNames;
};

}  // namespace

bool IniIsSection(const String& Line, String& Name) {
    String T = Trim(Line);
    if (T.empty() || T[0] != u'[') return false;
    size_t Close = T.find(u']');
    Name = Trim(T.substr(1, Close == String::npos ? String::npos : Close - 1));
    return true;
}

bool IniIsEntry(const String& Line, String& Key, String& Value) {
    String T = Trim(Line);
    if (T.empty() || T[0] == u';' || T[0] == u'[') return false;
    size_t Eq = T.find(u'=');
    if (Eq == String::npos) return false;
    Key = Trim(T.substr(0, Eq));
    Value = Trim(T.substr(Eq + 1));
    return true;
}

void TIniDocument::Load(const std::vector<uint8_t>& Bytes, const TEncoding* Encoding) {
    FEncoding = Encoding;
    String Text = DecodeTextBytes(Bytes.data(), Bytes.size(), FEncoding);
    size_t FirstBreak = Text.find_first_of(u"\r\n");
    FLineBreak = FirstBreak != String::npos && Text[FirstBreak] == u'\r' ? String(u"\r\n") : String(u"\n");
    FLines.clear();
    size_t P = 0;
    while (P < Text.size()) {
        size_t Start = P;
        while (P < Text.size() && Text[P] != u'\r' && Text[P] != u'\n') ++P;
        FLines.push_back(Text.substr(Start, P - Start));
        if (P < Text.size() && Text[P] == u'\r') ++P;
        if (P < Text.size() && Text[P] == u'\n') ++P;
    }
}

std::vector<uint8_t> TIniDocument::Save() const {
    String Text;
    for (const String& L : FLines) Text += L + FLineBreak;
    return EncodeTextBytes(Text, FEncoding);
}

int TIniDocument::SectionStart(const String& Section) const {
    String Name;
    for (size_t I = 0; I < FLines.size(); ++I)
        if (IniIsSection(FLines[I], Name) && AnsiSameText(Name, Section)) return static_cast<int>(I);
    return -1;
}

int TIniDocument::SectionEnd(int Start) const {
    String Name;
    size_t I = static_cast<size_t>(Start) + 1;
    while (I < FLines.size() && !IniIsSection(FLines[I], Name)) ++I;
    return static_cast<int>(I);
}

bool TIniDocument::Find(const String& Section, const String& Ident, String& Value) const {
    int Start = SectionStart(Section);
    if (Start < 0) return false;
    String Key, Val;
    for (int I = Start + 1, End = SectionEnd(Start); I < End; ++I)
        if (IniIsEntry(FLines[static_cast<size_t>(I)], Key, Val) && AnsiSameText(Key, Trim(Ident))) {
            Value = Val;
            return true;
        }
    return false;
}

void TIniDocument::Write(const String& Section, const String& Ident, const String& Value) {
    String S = OneLine(Section), K = OneLine(Ident), V = OneLine(Value);
    int Start = SectionStart(S);
    if (Start < 0) {
        if (!FLines.empty() && !Trim(FLines.back()).empty()) FLines.push_back(String());
        FLines.push_back(u"[" + S + u"]");
        FLines.push_back(K + u"=" + V);
        return;
    }
    String Key, Val;
    int End = SectionEnd(Start), InsertAt = Start + 1;
    for (int I = Start + 1; I < End; ++I) {
        String& Line = FLines[static_cast<size_t>(I)];
        if (!IniIsEntry(Line, Key, Val)) continue;
        if (AnsiSameText(Key, Trim(K))) {
            Line = Key + u"=" + V;   // the key keeps its spelling in the file
            return;
        }
        InsertAt = I + 1;
    }
    FLines.insert(FLines.begin() + InsertAt, K + u"=" + V);
}

bool TIniDocument::DeleteKey(const String& Section, const String& Ident) {
    bool Removed = false, In = false;
    String Name, Key, Val;
    for (size_t I = 0; I < FLines.size();) {
        if (IniIsSection(FLines[I], Name)) In = AnsiSameText(Name, Section);
        else if (In && IniIsEntry(FLines[I], Key, Val) && AnsiSameText(Key, Trim(Ident))) {
            FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(I));
            Removed = true;
            continue;
        }
        ++I;
    }
    return Removed;
}

bool TIniDocument::EraseSection(const String& Section) {
    bool Removed = false;
    for (int Start = SectionStart(Section); Start >= 0; Start = SectionStart(Section)) {
        FLines.erase(FLines.begin() + Start, FLines.begin() + SectionEnd(Start));
        Removed = true;
    }
    return Removed;
}

std::vector<String> TIniDocument::Sections() const {
    TUniqueNames R;
    String Name;
    for (const String& L : FLines)
        if (IniIsSection(L, Name)) R.Add(Name);
    return R.Take();
}

std::vector<String> TIniDocument::Keys(const String& Section) const {
    TUniqueNames R;
    int Start = SectionStart(Section);
    if (Start < 0) return {};
    String Key, Val;
    for (int I = Start + 1, End = SectionEnd(Start); I < End; ++I)
        if (IniIsEntry(FLines[static_cast<size_t>(I)], Key, Val)) R.Add(Key);
    return R.Take();
}
