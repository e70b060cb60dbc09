// TStrings as one text: lines, delimited and comma text, files and streams.
#include "host/rtl/StringList.h"
#include "host/rtl/Strings.h"

namespace {

bool IsBlank(Char C) { return C >= 1 && C <= u' '; }

// Runs Body between BeginUpdate and EndUpdate.
template <class F>
void InUpdate(TStrings& S, F&& Body) {
    S.BeginUpdate();
    try {
        Body();
    } catch (...) {
        S.EndUpdate();
        throw;
    }
    S.EndUpdate();
}

String JoinDelimited(const TStrings& L, Char Delimiter, Char Quote, bool Strict) {
    int N = L.Count();
    if (N == 1 && L.Strings(0).empty()) return String(2, Quote);
    String R;
    for (int I = 0; I < N; ++I) {
        String S = L.Strings(I);
        bool NeedsQuotes = false;
        for (Char C : S)
            if (C == Quote || C == Delimiter || C == 0 || (!Strict && IsBlank(C))) {
                NeedsQuotes = true;
                break;
            }
        if (NeedsQuotes) S = AnsiQuotedStr(S, Quote);
        if (I > 0) R.push_back(Delimiter);
        R += S;
    }
    return R;
}

void SplitDelimited(TStrings& L, const String& Value, Char Delimiter, Char Quote, bool Strict) {
    InUpdate(L, [&] {
        L.Clear();
        size_t P = 0, End = Value.size();
        auto SkipBlanks = [&] {
            if (!Strict)
                while (P < End && IsBlank(Value[P])) ++P;
        };
        SkipBlanks();
        while (P < End) {
            String S;
            if (Value[P] == Quote) {
                S = AnsiExtractQuotedStr(Value, P, Quote);
            } else {
                size_t Start = P;
                while (P < End && Value[P] != Delimiter && (Strict || !IsBlank(Value[P]))) ++P;
                S = Value.substr(Start, P - Start);
            }
            L.Add(S);
            SkipBlanks();
            if (P < End && Value[P] == Delimiter) {
                if (P + 1 == End) L.Add(String());   // a delimiter at the very end closes an empty item
                ++P;
                SkipBlanks();
            }
        }
    });
}

}  // namespace

String TStrings::GetTextStr() const {
    String R;
    for (int I = 0; I < GetCount(); ++I) {
        R += Get(I);
        R += FLineBreak;
    }
    return R;
}

void TStrings::SetTextStr(const String& Value) {
    InUpdate(*this, [&] {
        Clear();
        size_t P = 0, End = Value.size();
        if (FLineBreak == sLineBreak || FLineBreak.empty()) {
            while (P < End) {
                size_t Start = P;
                while (P < End && Value[P] != u'\r' && Value[P] != u'\n') ++P;
                Add(Value.substr(Start, P - Start));
                if (P < End && Value[P] == u'\r') ++P;
                if (P < End && Value[P] == u'\n') ++P;
            }
        } else {
            while (P < End) {
                size_t Found = Value.find(FLineBreak, P);
                if (Found == String::npos) {
                    Add(Value.substr(P));
                    break;
                }
                Add(Value.substr(P, Found - P));
                P = Found + FLineBreak.size();
            }
        }
    });
}

String TStrings::CommaText() const { return JoinDelimited(*this, u',', u'"', false); }

void TStrings::SetCommaText(const String& Value) { SplitDelimited(*this, Value, u',', u'"', false); }

String TStrings::DelimitedText() const { return JoinDelimited(*this, FDelimiter, FQuoteChar, FStrictDelimiter); }

void TStrings::SetDelimitedText(const String& Value) {
    SplitDelimited(*this, Value, FDelimiter, FQuoteChar, FStrictDelimiter);
}

void TStrings::LoadFromStream(TStream& Stream, const TEncoding* Encoding) {
    int64_t Size = Stream.Size() - Stream.Position();
    std::vector<uint8_t> Buffer(static_cast<size_t>(Size > 0 ? Size : 0));
    if (!Buffer.empty()) Stream.ReadBuffer(Buffer.data(), static_cast<int64_t>(Buffer.size()));
    const TEncoding* Found = Encoding;
    String Text = DecodeTextBytes(Buffer.data(), Buffer.size(), Found);
    InUpdate(*this, [&] {
        FEncoding = Found;
        SetTextStr(Text);
    });
}

void TStrings::LoadFromFile(const String& FileName, const TEncoding* Encoding) {
    TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(Stream, Encoding);
}

void TStrings::SaveToStream(TStream& Stream, const TEncoding* Encoding) const {
    std::vector<uint8_t> Bytes = EncodeTextBytes(GetTextStr(), Encoding ? Encoding : FEncoding, FWriteBOM);
    if (!Bytes.empty()) Stream.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
}

void TStrings::SaveToFile(const String& FileName, const TEncoding* Encoding) const {
    TFileStream Stream(FileName, fmCreate);
    SaveToStream(Stream, Encoding);
}
