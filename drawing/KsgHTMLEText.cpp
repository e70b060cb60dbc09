// The markup text routines: positions, plain text, highlighting, entities and CONTROL tags.
#include "drawing/KsgHTMLE.h"

namespace {

// The named entities, in the order both directions of the codec use them.
struct TEntity {
    char16_t Ch;
    const char16_t* Name;
};
constexpr TEntity Entities[] = {
    {u'é', u"&eacute;"}, {u'è', u"&egrave;"}, {u'ë', u"&euml;"},   {u'ê', u"&ecirc;"},  {u'ó', u"&oacute;"},
    {u'ò', u"&ograve;"}, {u'ö', u"&ouml;"},   {u'ô', u"&ocirc;"},  {u'í', u"&iacute;"}, {u'ì', u"&igrave;"},
    {u'ï', u"&iuml;"},   {u'î', u"&icirc;"},  {u'ú', u"&uacute;"}, {u'ù', u"&ugrave;"}, {u'ü', u"&uuml;"},
    {u'û', u"&ucirc;"},  {u'á', u"&aacute;"}, {u'à', u"&agrave;"}, {u'ä', u"&auml;"},   {u'â', u"&acirc;"},
    {u'É', u"&Eacute;"}, {u'È', u"&Egrave;"}, {u'Ë', u"&Euml;"},   {u'Ê', u"&Ecirc;"},  {u'Ó', u"&Oacute;"},
    {u'Ò', u"&Ograve;"}, {u'Ö', u"&Ouml;"},   {u'Ô', u"&Ocirc;"},  {u'Í', u"&Iacute;"}, {u'Ì', u"&Igrave;"},
    {u'Ï', u"&Iuml;"},   {u'Î', u"&Icirc;"},  {u'Ú', u"&Uacute;"}, {u'Ù', u"&Ugrave;"}, {u'Ü', u"&Uuml;"},
    {u'Û', u"&Ucirc;"},  {u'Á', u"&Aacute;"}, {u'À', u"&Agrave;"}, {u'Ä', u"&Auml;"},   {u'Â', u"&Acirc;"},
    {u'ç', u"&ccedil;"}, {u'Ç', u"&Ccedil;"}, {u'ø', u"&oslash;"}, {u'Ø', u"&Oslash;"}, {u'å', u"&aring;"},
    {u'Å', u"&Aring;"},  {u'©', u"&copy;"},   {u'®', u"&reg;"},    {u'€', u"&euro;"},   {u'«', u"&laquo;"},
    {u'»', u"&raquo;"},
};

String ReplaceAll(const String& S, const String& Find, const String& With) {
    return StringReplace(S, Find, With, TReplaceFlags{rfReplaceAll});
}

// Every tag from "<" to the first ">" after it is dropped; an unclosed "<" keeps the rest.
String DropTags(const String& S) {
    String R;
    R.reserve(S.size());
    size_t I = 0;
    while (I < S.size()) {
        if (S[I] == u'<') {
            size_t Close = S.find(u'>', I + 1);
            if (Close == String::npos) {
                R.append(S, I, String::npos);
                break;
            }
            I = Close + 1;
        } else {
            R += S[I++];
        }
    }
    return R;
}

// The value of NAME= in a tag: the text between the first double quote after the name (searched
// in the upper-cased tag) and the next one; empty without quotes.
String AttributeValue(const String& Tag, const String& UpperTag, const String& Name) {
    size_t At = UpperTag.find(Name);
    if (At == String::npos) return String();
    size_t Open = Tag.find(u'"', At + Name.size());
    if (Open == String::npos) return String();
    size_t Close = Tag.find(u'"', Open + 1);
    if (Close == String::npos) return String();
    return Tag.substr(Open + 1, Close - Open - 1);
}

// One "<CONTROL ...>" tag of a text: where it starts (0-based) and its length.
struct TControlSpan {
    size_t Start = 0;
    size_t Length = 0;
    String Text;
};

// Every CONTROL tag of S, in text order; a tag without ">" runs to the end of the text.
std::vector<TControlSpan> ControlTags(const String& S) {
    std::vector<TControlSpan> Tags;
    String Upper = UpperCase(S);
    size_t From = 0;
    while (true) {
        size_t At = Upper.find(u"<CONTROL ", From);
        if (At == String::npos) break;
        size_t Close = S.find(u'>', At);
        size_t End = Close == String::npos ? S.size() : Close + 1;
        Tags.push_back({At, End - At, S.substr(At, End - At)});
        From = End;
    }
    return Tags;
}

struct TControlAttributes {
    String Type, ID, Value, Width, Height, Prop, MaxLen;
};

TControlAttributes ParseControl(const String& Tag) {
    TControlAttributes A;
    ParseControlTag(Tag, A.Type, A.ID, A.Value, A.Width, A.Height, A.Prop, A.MaxLen);
    return A;
}

}  // namespace

int PosNoCase(const String& Sub, const String& S) { return Pos(UpperCase(Sub), UpperCase(S)); }

int PosOfUpper(const String& Sub, const String& S, int& P) {
    P = Pos(Sub, UpperCase(S));
    return P;
}

int PosToOut(const String& Sub, const String& S, int& P) {
    P = Pos(Sub, S);
    return P;
}

int IntOfText(const String& S) {
    size_t I = 0;
    while (I < S.size() && (S[I] == u' ' || S[I] == u'\t')) ++I;
    bool Negative = false;
    if (I < S.size() && (S[I] == u'-' || S[I] == u'+')) Negative = S[I++] == u'-';
    int Base = 10;
    if (I < S.size() && (S[I] == u'$' || S[I] == u'x' || S[I] == u'X')) {
        Base = 16;
        ++I;
    } else if (I + 1 < S.size() && S[I] == u'0' && (S[I + 1] == u'x' || S[I + 1] == u'X')) {
        Base = 16;
        I += 2;
    }
    int64_t Value = 0;
    for (; I < S.size(); ++I) {
        char16_t C = S[I];
        int D;
        if (C >= u'0' && C <= u'9') D = C - u'0';
        else if (Base == 16 && C >= u'a' && C <= u'f') D = C - u'a' + 10;
        else if (Base == 16 && C >= u'A' && C <= u'F') D = C - u'A' + 10;
        else break;
        Value = Value * Base + D;
        if (Value > INT32_MAX) Value = INT32_MAX;   // keeps absurd attribute values in range
    }
    return static_cast<int>(Negative ? -Value : Value);
}

bool ReplaceFirstNoCase(const String& Find, const String& Replacement, String& S) {
    int P = PosNoCase(Find, S);
    if (P == 0) return false;
    S.replace(P - 1, Find.size(), Replacement);
    return true;
}

String PasswordMask(const String& S) { return String(S.size(), u'*'); }

String StripMarkup(const String& S) {
    String R = StringReplace(S, u"<BR>", u"\r\n", TReplaceFlags{rfReplaceAll, rfIgnoreCase});
    R = StringReplace(R, u"<HR>", u"\r\n", TReplaceFlags{rfReplaceAll, rfIgnoreCase});
    return DropTags(R);
}

String RemoveTags(const String& S) { return DropTags(S); }

int PlainToMarkupIndex(const String& S, int N) {
    int Count = 0;
    size_t I = 0;
    while (I < S.size()) {
        if (Count == N - 1) return static_cast<int>(I) + 1;
        if (S[I] == u'<') {
            size_t Close = S.find(u'>', I + 1);
            if (Close != String::npos) {
                I = Close + 1;
                continue;
            }
        }
        ++Count;
        ++I;
    }
    return Count == N - 1 ? static_cast<int>(S.size()) + 1 : 0;
}

int FindTextFrom(const String& Sub, const String& S, int Offset, bool CaseSensitive, int& P) {
    String Rest = Copy(S, Offset + 1, Length(S));
    int Found = CaseSensitive ? Pos(Sub, Rest) : Pos(AnsiUpperCase(Sub), AnsiUpperCase(Rest));
    P = Found > 0 ? Offset + Found : 0;
    return P;
}

void HighlightMarkup(const String& Source, const String& FindText, const String& Tag, bool CaseSensitive,
                     String& Result) {
    String S = Source;
    String Find = FindText;
    String V = RemoveTags(S);
    if (!Find.empty() && Pos(Find, S) > 0 && (V.find(u'<') != String::npos || V.find(u'>') != String::npos)) {
        V = ReplaceAll(ReplaceAll(V, u"<", u"&lt;"), u">", u"&gt;");
        S = V;
        Find = ReplaceAll(ReplaceAll(Find, u"<", u"&lt;"), u">", u"&gt;");
    }
    if (!Find.empty()) {
        const String Open = u"<" + Tag + u">";
        const String Close = u"</" + Tag + u">";
        int Offset = 0;
        int P = 0;
        while (FindTextFrom(Find, V, Offset, CaseSensitive, P) > 0) {
            int At = PlainToMarkupIndex(S, P);
            if (At > 0) Insert(Open, S, At);
            Offset = P + Length(Find);
            At = PlainToMarkupIndex(S, Offset);
            if (At > 0) Insert(Close, S, At);
        }
    }
    Result = S;
}

String HighlightMarkup(const String& S, const String& Find, const String& Tag, bool CaseSensitive) {
    String R;
    HighlightMarkup(S, Find, Tag, CaseSensitive, R);
    return R;
}

void UnhighlightMarkup(const String& Source, const String& Tag, String& Result) {
    String S = Source;
    while (ReplaceFirstNoCase(u"<" + Tag + u">", String(), S)) {}
    while (ReplaceFirstNoCase(u"</" + Tag + u">", String(), S)) {}
    Result = ReplaceAll(ReplaceAll(S, u"&lt;", u"<"), u"&gt;", u">");
}

String UnhighlightMarkup(const String& S, const String& Tag) {
    String R;
    UnhighlightMarkup(S, Tag, R);
    return R;
}

void DecodeHTMLEntities(const String& S, bool Named, String& Result) {
    String R = ReplaceAll(S, u"&lt;", u"<");
    R = ReplaceAll(R, u"&gt;", u">");
    R = ReplaceAll(R, u"&amp;", u"&");
    R = ReplaceAll(R, u"&quot;", u"\"");
    if (Named)
        for (const TEntity& E : Entities) R = ReplaceAll(R, E.Name, String(1, E.Ch));
    Result = R;
}

String DecodeHTMLEntities(const String& S, bool Named) {
    String R;
    DecodeHTMLEntities(S, Named, R);
    return R;
}

void EncodeHTMLEntities(const String& S, bool Named, String& Result) {
    String R = ReplaceAll(S, u"&", u"&amp;");
    R = ReplaceAll(R, u"\"", u"&quot;");
    R = ReplaceAll(R, u"<", u"&lt;");
    R = ReplaceAll(R, u">", u"&gt;");
    if (Named)
        for (const TEntity& E : Entities) R = ReplaceAll(R, String(1, E.Ch), E.Name);
    Result = R;
}

String EncodeHTMLEntities(const String& S, bool Named) {
    String R;
    EncodeHTMLEntities(S, Named, R);
    return R;
}

String SpacesToNbsp(const String& S) { return ReplaceAll(S, u" ", u"&nbsp;"); }

void ParseControlTag(const String& TagText, String& Type, String& ID, String& Value, String& Width, String& Height,
                     String& Prop, String& MaxLen) {
    const String Upper = UpperCase(TagText);
    Type = UpperCase(AttributeValue(TagText, Upper, u"TYPE="));
    Width = AttributeValue(TagText, Upper, u"WIDTH=");
    Height = AttributeValue(TagText, Upper, u"HEIGHT=");
    ID = AttributeValue(TagText, Upper, u"ID=");
    Value = DecodeHTMLEntities(AttributeValue(TagText, Upper, u"VALUE="), true);
    Prop = DecodeHTMLEntities(AttributeValue(TagText, Upper, u"PROP="), true);
    MaxLen = AttributeValue(TagText, Upper, u"MAXLEN=");
}

bool HasControlTag(const String& S) { return PosNoCase(u"<CONTROL", S) > 0; }

void NextEditControlID(const String& S, const String& CurrentID, String& ID) {
    ID = NextEditControlID(S, CurrentID);
}

String NextEditControlID(const String& S, const String& CurrentID) {
    auto IsEdit = [](const TControlAttributes& A) {
        return A.Type != u"BUTTON" && A.Type != u"CHECK" && A.Type != u"RADIO";
    };
    std::vector<TControlAttributes> Controls;
    for (const TControlSpan& T : ControlTags(S)) Controls.push_back(ParseControl(T.Text));
    bool Passed = CurrentID.empty();
    bool Known = false;
    for (const TControlAttributes& A : Controls) {
        if (Passed && IsEdit(A)) return A.ID;
        if (!CurrentID.empty() && A.ID == CurrentID) Passed = Known = true;
    }
    if (!Known && !CurrentID.empty())   // an ID the text does not hold starts from the first control
        for (const TControlAttributes& A : Controls)
            if (IsEdit(A)) return A.ID;
    return String();
}

bool GetControlValue(const String& S, const String& ID, String& Value) {
    for (const TControlSpan& T : ControlTags(S)) {
        TControlAttributes A = ParseControl(T.Text);
        if (A.ID == ID) {
            Value = A.Value;
            return true;
        }
    }
    return false;
}

void GetControlProp(const String& S, const String& ID, String& Prop) { Prop = GetControlProp(S, ID); }

String GetControlProp(const String& S, const String& ID) {
    for (const TControlSpan& T : ControlTags(S)) {
        TControlAttributes A = ParseControl(T.Text);
        if (A.ID == ID) return A.Prop;
    }
    return String();
}

int GetControlMaxLen(const String& S, const String& ID) {
    for (const TControlSpan& T : ControlTags(S)) {
        TControlAttributes A = ParseControl(T.Text);
        if (A.ID == ID) return IntOfText(A.MaxLen);
    }
    return 0;
}

bool SetControlValue(String& S, const String& ID, const String& Value) {
    for (const TControlSpan& T : ControlTags(S)) {
        TControlAttributes A = ParseControl(T.Text);
        if (A.ID != ID) continue;
        const String Upper = UpperCase(T.Text);
        auto Quoted = [](const String& V) { return u"\"" + V + u"\""; };
        String Tag = u"<CONTROL ID=" + Quoted(A.ID) + u" VALUE=" + Quoted(EncodeHTMLEntities(Value, true)) +
                     u" WIDTH=" + Quoted(A.Width);
        if (Upper.find(u"HEIGHT=") != String::npos) Tag += u" HEIGHT=" + Quoted(A.Height);
        Tag += u" TYPE=" + Quoted(A.Type);
        if (Upper.find(u"PROP=") != String::npos) Tag += u" PROP=" + Quoted(EncodeHTMLEntities(A.Prop, true));
        if (Upper.find(u"MAXLEN=") != String::npos) Tag += u" MAXLEN=" + Quoted(A.MaxLen);
        Tag += u">";
        S.replace(T.Start, T.Length, Tag);
        return true;
    }
    return false;
}

void ClearRadioControls(const String& S, String& Result) {
    String R = S;
    for (const TControlSpan& T : ControlTags(S)) {
        TControlAttributes A = ParseControl(T.Text);
        if (A.Type == u"RADIO") SetControlValue(R, A.ID, u"FALSE");
    }
    Result = R;
}

String ClearRadioControls(const String& S) {
    String R;
    ClearRadioControls(S, R);
    return R;
}
