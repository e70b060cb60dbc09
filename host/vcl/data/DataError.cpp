#include "host/vcl/data/DataError.h"

#include "host/platform/Platform.h"
#include "host/rtl/Strings.h"

namespace Data {

namespace {

const String Mask = u"****";

bool IsKeywordEnd(Char C) { return C == u';' || C == u'}' || C == u'"' || C == u'\'' || C == u'\r' || C == u'\n'; }

bool IsAlnum(Char C) { return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u'_'; }

}  // namespace

String EngineText(const String& English) { return Platform::DesktopText(English); }

String EngineText(const String& English, std::initializer_list<TVarRec> Args) {
    return Format(Platform::DesktopText(English), Args);
}

String MaskPasswords(const String& Text) {
    static const String Keys[] = {u"password", u"pwd"};
    const String Lower = LowerCase(Text);
    String Out;
    size_t I = 0;
    while (I < Text.size()) {
        bool Masked = false;
        const bool WordStart = I == 0 || !IsAlnum(Text[I - 1]);
        for (const String& Key : Keys) {
            if (!WordStart || Lower.compare(I, Key.size(), Key) != 0) continue;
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

}  // namespace Data
