#include "host/vcl/data/ConnectionString.h"

#include "host/rtl/Strings.h"
#include "host/vcl/data/DataError.h"

namespace Data {

namespace {

bool IsBlank(Char C) { return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n'; }

[[noreturn]] void BadFormat() {
    throw EOleException(EngineText(u"Format of the initialization string is not valid."));
}

}  // namespace

TConnectionParams TConnectionParams::Parse(const String& Text) {
    TConnectionParams R;
    size_t I = 0;
    const size_t N = Text.size();
    while (I < N) {
        if (IsBlank(Text[I]) || Text[I] == u';') { ++I; continue; }
        const size_t Eq = Text.find(u'=', I);
        const size_t Semi = Text.find(u';', I);
        if (Eq == String::npos || (Semi != String::npos && Semi < Eq)) BadFormat();
        const String Key = Trim(Text.substr(I, Eq - I));
        if (Key.empty()) BadFormat();
        I = Eq + 1;
        while (I < N && IsBlank(Text[I])) ++I;
        String Value;
        if (I < N && (Text[I] == u'"' || Text[I] == u'\'')) {
            const Char Quote = Text[I++];
            bool Closed = false;
            while (I < N) {
                if (Text[I] == Quote) {
                    if (I + 1 < N && Text[I + 1] == Quote) { Value += Quote; I += 2; continue; }
                    ++I;
                    Closed = true;
                    break;
                }
                Value += Text[I++];
            }
            if (!Closed) BadFormat();
            while (I < N && IsBlank(Text[I])) ++I;
            if (I < N && Text[I] != u';') BadFormat();
        } else {
            const size_t End = Text.find(u';', I);
            const size_t Stop = End == String::npos ? N : End;
            Value = Trim(Text.substr(I, Stop - I));
            I = Stop;
        }
        R.SetValue(Key, Value);
    }
    return R;
}

TConnectionParams TConnectionParams::ParseOdbc(const String& Text) {
    TConnectionParams R;
    size_t I = 0;
    const size_t N = Text.size();
    while (I < N) {
        if (IsBlank(Text[I]) || Text[I] == u';') { ++I; continue; }
        const size_t Eq = Text.find(u'=', I);
        const size_t Semi = Text.find(u';', I);
        if (Eq == String::npos || (Semi != String::npos && Semi < Eq)) {   // no value: skipped
            I = Semi == String::npos ? N : Semi + 1;
            continue;
        }
        const String Key = Trim(Text.substr(I, Eq - I));
        I = Eq + 1;
        while (I < N && IsBlank(Text[I])) ++I;
        String Value;
        if (I < N && Text[I] == u'{') {
            ++I;
            while (I < N) {
                if (Text[I] == u'}') {
                    if (I + 1 < N && Text[I + 1] == u'}') { Value += u'}'; I += 2; continue; }
                    ++I;
                    break;
                }
                Value += Text[I++];
            }
            const size_t End = Text.find(u';', I);
            I = End == String::npos ? N : End;
        } else {
            const size_t End = Text.find(u';', I);
            const size_t Stop = End == String::npos ? N : End;
            Value = Trim(Text.substr(I, Stop - I));
            I = Stop;
        }
        if (!Key.empty()) R.SetValue(Key, Value);
    }
    return R;
}

int TConnectionParams::IndexOf(const String& Key) const {
    const String K = Trim(Key);
    for (size_t I = 0; I < FItems.size(); ++I)
        if (SameText(FItems[I].Key, K)) return static_cast<int>(I);
    return -1;
}

bool TConnectionParams::Has(const String& Key) const { return IndexOf(Key) >= 0; }

String TConnectionParams::Value(const String& Key, const String& Default) const {
    const int I = IndexOf(Key);
    return I < 0 ? Default : FItems[static_cast<size_t>(I)].Value;
}

void TConnectionParams::SetValue(const String& Key, const String& Value) {
    const int I = IndexOf(Key);
    if (I >= 0) FItems[static_cast<size_t>(I)].Value = Value;
    else FItems.push_back({Trim(Key), Value});
}

void TConnectionParams::Remove(const String& Key) {
    const int I = IndexOf(Key);
    if (I >= 0) FItems.erase(FItems.begin() + I);
}

String OdbcAttribute(const String& Key, const String& Value) {
    const bool NeedsBraces = Value.find_first_of(u";{}=") != String::npos ||
                             (!Value.empty() && (IsBlank(Value.front()) || IsBlank(Value.back())));
    if (!NeedsBraces) return Key + u"=" + Value + u";";
    String Braced = u"{";
    for (Char C : Value) {
        Braced += C;
        if (C == u'}') Braced += u'}';
    }
    return Key + u"=" + Braced + u"};";
}

bool IsTrueValue(const String& Value) {
    const String V = Trim(Value);
    return SameText(V, u"true") || SameText(V, u"yes") || V == u"1";
}

String OleDbAttribute(const String& Key, const String& Value) {
    const bool NeedsQuotes = Value.find_first_of(u";\"'") != String::npos ||
                             (!Value.empty() && (IsBlank(Value.front()) || IsBlank(Value.back())));
    if (!NeedsQuotes) return Key + u"=" + Value + u";";
    String Quoted = u"\"";
    for (Char C : Value) {
        Quoted += C;
        if (C == u'"') Quoted += u'"';
    }
    return Key + u"=" + Quoted + u"\";";
}

String ConnectionStringWithoutPasswords(const String& ConnectionString) {
    TConnectionParams Params;
    try {
        Params = TConnectionParams::Parse(ConnectionString);
    } catch (const EOleException&) {
        return String();
    }
    String Out;
    for (const TConnectionItem& Item : Params.Items()) {
        if (SameText(Item.Key, u"Password") || SameText(Item.Key, u"PWD")) continue;
        String Value = Item.Value;
        if (SameText(Item.Key, u"Extended Properties")) {
            const TConnectionParams Odbc = TConnectionParams::ParseOdbc(Value);
            if (Odbc.Has(u"PWD") || Odbc.Has(u"Password")) {
                Value.clear();
                for (const TConnectionItem& Inner : Odbc.Items())
                    if (!SameText(Inner.Key, u"PWD") && !SameText(Inner.Key, u"Password")) Value += OdbcAttribute(Inner.Key, Inner.Value);
            }
        }
        Out += OleDbAttribute(Item.Key, Value);
    }
    return Out;
}

String ProviderBaseName(const String& Provider) {
    String Name = Trim(Provider);
    const size_t Dot = Name.rfind(u'.');
    if (Dot != String::npos && Dot + 1 < Name.size()) {
        bool Digits = true;
        for (size_t I = Dot + 1; I < Name.size(); ++I) Digits = Digits && Name[I] >= u'0' && Name[I] <= u'9';
        if (Digits) Name.resize(Dot);
    }
    return Name;
}

}  // namespace Data
