#include "host/vcl/data/DataError.h"

#include <algorithm>
#include "host/rtl/Strings.h"

namespace Data {

namespace {

const String Mask = u"****";

bool IsKeywordEnd(Char C) { return C == u';' || C == u'}' || C == u'"' || C == u'\'' || C == u'\r' || C == u'\n'; }

// Masks what follows "password=" or "pwd=" (any letter case) up to the end of that value.
String MaskKeywordValues(const String& Text) {
    static const String Keys[] = {u"password", u"pwd"};
    const String Lower = LowerCase(Text);
    String Out;
    size_t I = 0;
    while (I < Text.size()) {
        bool Masked = false;
        for (const String& Key : Keys) {
            if (Lower.compare(I, Key.size(), Key) != 0) continue;
            size_t J = I + Key.size();
            while (J < Text.size() && Text[J] == u' ') ++J;
            if (J >= Text.size() || Text[J] != u'=') continue;
            ++J;
            while (J < Text.size() && Text[J] == u' ') ++J;
            Out.append(Text, I, J - I);
            size_t End = J;
            if (End < Text.size() && (Text[End] == u'{' || Text[End] == u'"' || Text[End] == u'\'')) {
                const Char Close = Text[End] == u'{' ? u'}' : Text[End];
                End = Text.find(Close, End + 1);
                End = End == String::npos ? Text.size() : End + 1;
            } else {
                while (End < Text.size() && !IsKeywordEnd(Text[End])) ++End;
            }
            if (End > J) Out += Mask;
            I = End;
            Masked = true;
            break;
        }
        if (!Masked) Out += Text[I++];
    }
    return Out;
}

}  // namespace

void TSecrets::Add(const String& Secret) {
    if (Secret.empty() || std::find(FItems.begin(), FItems.end(), Secret) != FItems.end()) return;
    FItems.push_back(Secret);
    // Longest first, so a secret that contains another is masked whole.
    std::sort(FItems.begin(), FItems.end(), [](const String& A, const String& B) { return A.size() > B.size(); });
}

String TSecrets::Scrub(const String& Text) const {
    String Out = MaskKeywordValues(Text);
    for (const String& Secret : FItems) {
        size_t P = 0;
        while ((P = Out.find(Secret, P)) != String::npos) {
            Out.replace(P, Secret.size(), Mask);
            P += Mask.size();
        }
    }
    return Out;
}

}  // namespace Data
