// The print settings in an INI file section. One table names each key with how it is written
// and read, so saving and loading cannot drift apart.
//
// Loading only reads: the file is not written back. A font's stored style is its whole style,
// so a saved plain font loads plain; a missing style leaves the font's style as it is.
#include "grid/core/KivGrid.h"
#include "grid/exchange/KivGridPersistUtil.h"
#include "host/rtl/Strings.h"

using namespace KivGridPersist;

namespace {
// Written values and read-back rules of one key.
class TPrintWriter {
public:
    TPrintWriter(TCustomIniFile& Ini, const String& Section) : FIni(Ini), FSection(Section) {}
    void Int(const String& Key, int& Field, int) { FIni.WriteInteger(FSection, Key, Field); }
    void Bool(const String& Key, bool& Field, bool) { FIni.WriteString(FSection, Key, Field ? u"Y" : u"N"); }
    // INI values lose the blanks around them: such a text is written in double quotes.
    void Text(const String& Key, String& Field) {
        const bool Quote = !Field.empty() && (Field.front() == u' ' || Field.back() == u' ' || Field.front() == u'"');
        FIni.WriteString(FSection, Key, Quote ? u"\"" + Field + u"\"" : Field);
    }
    // An ordinal kept when the stored value lies outside Min..Max (Fallback >= 0: read as it).
    template <class E>
    void Ordinal(const String& Key, E& Field, int, int, int) {
        FIni.WriteInteger(FSection, Key, int(Field));
    }
    void Font(const String& Prefix, TFont* F, const std::function<void(TFont*)>&) {
        FIni.WriteString(FSection, Prefix + u"Name", F->Name());
        FIni.WriteInteger(FSection, Prefix + u"Size", F->Size());
        int Bits = 0;
        for (int i = 0; i < 4; ++i)
            if (F->Style().Contains(TFontStyle(i))) Bits |= 1 << i;
        FIni.WriteInteger(FSection, Prefix + u"Style", Bits);
        FIni.WriteInteger(FSection, Prefix + u"Color", int(F->Color()));
    }
    void Lines(const String& Key, TStringList* L) {
        String S;
        for (Char C : L->Text()) {
            if (C == u'\r') S += u"\\n";
            else if (C != u'\n') S += C;
        }
        FIni.WriteString(FSection, Key, S);
    }

private:
    TCustomIniFile& FIni;
    String FSection;
};

class TPrintReader {
public:
    TPrintReader(TCustomIniFile& Ini, const String& Section) : FIni(Ini), FSection(Section) {}
    void Int(const String& Key, int& Field, int Default) { Field = FIni.ReadInteger(FSection, Key, Default); }
    void Bool(const String& Key, bool& Field, bool Default) {
        Field = FIni.ReadString(FSection, Key, Default ? u"Y" : u"N") == u"Y";
    }
    void Text(const String& Key, String& Field) {
        Field = FIni.ReadString(FSection, Key, String());
        if (Field.size() >= 2 && Field.front() == u'"' && Field.back() == u'"') Field = Field.substr(1, Field.size() - 2);
    }
    template <class E>
    void Ordinal(const String& Key, E& Field, int Min, int Max, int Fallback) {
        const int V = FIni.ReadInteger(FSection, Key, 0);
        if (V >= Min && V <= Max) Field = E(V);
        else if (Fallback >= 0) Field = E(Fallback);
    }
    void Font(const String& Prefix, TFont* Current, const std::function<void(TFont*)>& Set) {
        TFont F;
        F.Assign(Current);
        F.SetName(FIni.ReadString(FSection, Prefix + u"Name", u"Arial"));
        const int Size = FIni.ReadInteger(FSection, Prefix + u"Size", 10);
        F.SetSize(Size >= 1 && Size <= 1000 ? Size : 10);
        if (FIni.ValueExists(FSection, Prefix + u"Style")) {
            const int Bits = FIni.ReadInteger(FSection, Prefix + u"Style", -1);
            if (Bits >= 0 && Bits <= 15) {
                TFontStyles S;
                for (int i = 0; i < 4; ++i)
                    if (Bits & (1 << i)) S.Include(TFontStyle(i));
                F.SetStyle(S);
            }
        }
        F.SetColor(TColor(FIni.ReadInteger(FSection, Prefix + u"Color", 0)));
        Set(&F);
    }
    void Lines(const String& Key, TStringList* L) {
        const String S = FIni.ReadString(FSection, Key, String());
        String T;
        for (size_t i = 0; i < S.size(); ++i) {
            if (S[i] == u'\\' && i + 1 < S.size() && S[i + 1] == u'n') {
                T += u'\r';
                ++i;
            } else {
                T += S[i];
            }
        }
        L->SetText(T);
    }

private:
    TCustomIniFile& FIni;
    String FSection;
};

template <class V>
void VisitPrintSettings(TPrintSettings* P, V& v) {
    v.Int(u"ColumnSpacing", P->ColumnSpacing, 20);
    v.Int(u"RowSpacing", P->RowSpacing, 20);
    v.Int(u"TitleSpacing", P->TitleSpacing, 20);
    v.Int(u"FixedHeight", P->FixedHeight, 0);
    v.Int(u"FixedWidth", P->FixedWidth, 0);
    v.Bool(u"Centered", P->Centered, true);
    v.Bool(u"NoAutoSize", P->NoAutoSize, false);
    v.Bool(u"UseFixedHeight", P->UseFixedHeight, false);
    v.Bool(u"UseFixedWidth", P->UseFixedWidth, false);
    v.Bool(u"RepeatFixedRows", P->RepeatFixedRows, false);
    v.Bool(u"RepeatFixedCols", P->RepeatFixedCols, false);
    v.Bool(u"UseDisplFont", P->UseDisplayFont, false);
    v.Bool(u"UseDefOrientation", P->UseDefaultOrientation, false);
    v.Ordinal(u"Borders", P->Borders, 0, 8, -1);
    int BorderColor = int(P->BorderColor);
    v.Int(u"BorderColor", BorderColor, 0);
    P->BorderColor = TColor(BorderColor);
    v.Ordinal(u"BorderStyle", P->BorderStyle, 0, 6, -1);
    v.Ordinal(u"Date", P->Date, 1, 6, ppNone);
    v.Ordinal(u"PageNr", P->PageNr, 1, 6, ppNone);
    v.Ordinal(u"Title", P->Title, 1, 6, ppNone);
    v.Ordinal(u"Time", P->Time, 1, 6, ppNone);
    v.Text(u"DateFormat", P->DateFormat);
    v.Text(u"TitleText", P->TitleText);
    v.Int(u"FooterSize", P->FooterSize, 100);
    v.Int(u"HeaderSize", P->HeaderSize, 100);
    v.Int(u"LeftSize", P->LeftSize, 100);
    v.Int(u"RightSize", P->RightSize, 100);
    v.Ordinal(u"FitToPage", P->FitToPage, 0, 4, -1);
    v.Font(u"Font", P->Font(), [P](TFont* F) { P->SetFont(F); });
    v.Font(u"HeaderFont", P->HeaderFont(), [P](TFont* F) { P->SetHeaderFont(F); });
    v.Font(u"FooterFont", P->FooterFont(), [P](TFont* F) { P->SetFooterFont(F); });
    v.Text(u"PageNumSep", P->PageNumSep);
    v.Text(u"PageSuffix", P->PageSuffix);
    v.Text(u"PagePrefix", P->PagePrefix);
    v.Ordinal(u"Orientation", P->Orientation, 0, 1, -1);
    v.Lines(u"TitleLines", P->TitleLines());
    v.Bool(u"PrintGraphics", P->PrintGraphics, false);
}
}  // namespace

void TKivStringGrid::SavePrintSettings(const String& Key, const String& Section) {
    CheckSettingsFileSize(Key);
    TMemIniFile Ini(Key);
    TPrintWriter W(Ini, Section);
    VisitPrintSettings(PrintSettings(), W);
    Ini.UpdateFile();
}

void TKivStringGrid::LoadPrintSettings(const String& Key, const String& Section) {
    CheckSettingsFileSize(Key);
    TMemIniFile Ini(Key);
    // Read into a copy first: the grid's settings change only when the whole section has been read.
    TPrintSettings Loaded;
    Loaded.Assign(PrintSettings());
    TPrintReader R(Ini, Section);
    VisitPrintSettings(&Loaded, R);
    PrintSettings()->Assign(&Loaded);
}
