// Number-format rendering: sections, conditions, colours, the choice of a section, text values and
// the entry points.
#include "xlsAdapter/qarnUVeskNumberFormat.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include "host/rtl/DateFormat.h"
#include "host/rtl/FloatFormat.h"
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUVeskNumberFormatImpl.h"

namespace VeskNumberFormat {
namespace {

// A condition at Format[At] == '[': "[<=5]" and the like. Returns false when the bracket is none.
bool ParseCondition(const String& Format, size_t At, double X, TResultCondition& Cond, bool& Holds) {
    size_t I = At + 1;
    if (I >= Format.size()) return false;
    String Op;
    const Char C = Format[I];
    const Char Next = I + 1 < Format.size() ? Format[I + 1] : 0;
    if (C == u'=') Op = u"=";
    else if (C == u'<' && (Next == u'=' || Next == u'>')) Op = String(1, C) + Next;
    else if (C == u'>' && Next == u'=') Op = u">=";
    else if (C == u'<' || C == u'>') Op = String(1, C);
    else return false;
    I += Op.size();
    const size_t Close = Format.find(u']', I);
    if (Close == String::npos) return false;
    double V = 0;
    if (!TryStrToFloat(Format.substr(I, Close - I), V, InvariantFormatSettings())) return false;

    bool Neg = false, NegComp = false;
    if (Op == u"=") Holds = X == V, Neg = true, NegComp = false;
    else if (Op == u"<=") Holds = X <= V, Neg = V <= 0, NegComp = true;
    else if (Op == u"<>") Holds = X != V, Neg = false, NegComp = true;
    else if (Op == u"<") Holds = X < V, Neg = V <= 0, NegComp = true;
    else if (Op == u">=") Holds = X >= V, Neg = false, NegComp = V <= 0;
    else Holds = X > V, Neg = false, NegComp = V <= 0;
    Cond.SupressNeg = Neg;
    Cond.SupressNegComp = NegComp;
    Cond.Complement = !Holds;
    Cond.Assigned = true;
    return true;
}

struct TColourName {
    const char16_t* Name;
    int32_t Value;
};
constexpr TColourName ColourNames[] = {
    {u"BLACK", 0x000000},   {u"CYAN", 0xFFFF00}, {u"BLUE", 0xFF0000},  {u"GREEN", 0x008000},
    {u"MAGENTA", 0xFF00FF}, {u"RED", 0x0000FF},  {u"WHITE", 0xFFFFFF}, {u"YELLOW", 0x00FFFF},
};

// The text shown for a value that no format part can show.
String PlainText(const Variant& Value, bool Magnitude) {
    switch (Value.VType()) {
        case varEmpty: case varNull: return String();
        case varSmallint: case varInteger: case varByte: case varInt64: {
            const int64_t I = Value.AsInt64();
            return IntToStr(Magnitude && I < 0 ? -I : I);
        }
        case varSingle: case varDouble: case varCurrency: {
            const double D = Value.AsDouble();
            return GeneralNumberText(Magnitude ? std::fabs(D) : D);
        }
        case varDate: {
            const double D = Value.AsDouble();
            return DateTimeToStr(Magnitude ? std::fabs(D) : D);
        }
        default: return VarToStr(Value);
    }
}

String Concat(const std::vector<String>& Parts) {
    size_t Length = 0;
    for (const String& P : Parts) Length += P.size();
    String R;
    R.reserve(Length);
    for (const String& P : Parts) R += P;
    return R;
}

// The texts of a section's tokens while it renders: per-thread buffers reused from cell to cell,
// so a render allocates only the texts it returns. A nested render takes another buffer.
class TTokenTexts {
public:
    explicit TTokenTexts(size_t Count) : FTexts(Take()) {
        FTexts.resize(Count);
        for (String& T : FTexts) T.clear();
    }
    ~TTokenTexts() {
        std::vector<std::vector<String>>& P = Pool();
        if (P.size() < 4) P.push_back(std::move(FTexts));
    }
    TTokenTexts(const TTokenTexts&) = delete;
    TTokenTexts& operator=(const TTokenTexts&) = delete;
    std::vector<String>& Texts() { return FTexts; }

private:
    static std::vector<std::vector<String>>& Pool() {
        thread_local std::vector<std::vector<String>> P;
        return P;
    }
    static std::vector<String> Take() {
        std::vector<std::vector<String>>& P = Pool();
        if (P.empty()) return {};
        std::vector<String> V = std::move(P.back());
        P.pop_back();
        return V;
    }

    std::vector<String> FTexts;
};

// A scanned numeric section: Magnitude through the section's tokens, with the minus sign in front
// when Negative and the shown number is not zero.
String RenderScanned(const TSection& S, const Variant& Value, double X, bool SuppressMinus, bool Is1904,
                     bool& HasDate, bool& HasTime) {
    if (S.Unreadable) return PlainText(Value, SuppressMinus && X < 0);
    const bool Negative = X < 0 && !SuppressMinus;
    const double Magnitude = std::fabs(X);
    if (!S.HasDateTime && NumberLayout(S).Plain) {
        String Text;
        const bool NonZero = RenderPlainNumber(S.Layout, Magnitude, Text);
        return Negative && NonZero ? u"-" + Text : Text;
    }
    TTokenTexts Buffer(S.Tokens.size());
    std::vector<String>& Out = Buffer.Texts();
    const bool NonZero = RenderNumberTokens(S, Magnitude, Out);
    if (S.HasDateTime) {
        bool Elapsed = false;
        for (const TToken& Tok : S.Tokens) Elapsed = Elapsed || Tok.Kind == tkElapsed;
        if (Negative && (S.HasDateCodes || !Elapsed)) return NoSectionText;
        const String Text = RenderDateSection(S, Magnitude, Is1904, Out, HasDate, HasTime);
        return (Negative && Text != u"##" ? u"-" : u"") + Text;
    }
    const String Text = Concat(Out);
    return Negative && NonZero ? u"-" + Text : Text;
}

String RenderNumeric(const String& Section, const Variant& Value, double X, bool SuppressMinus, bool Is1904,
                     int32_t& Color, bool& HasDate, bool& HasTime) {
    const size_t Start = ApplyColour(Section, Color);
    return RenderScanned(ScanSection(Section, Start), Value, X, SuppressMinus, Is1904, HasDate, HasTime);
}

// A format without conditions chooses its section by the sign of the value alone: such formats
// are split, their tags looked at and their sections scanned once per thread, since a workbook
// renders its few formats for every cell.
struct TCompiledSection {
    bool SystemDate = false;   // [$-F800]
    bool SystemTime = false;   // [$-F400]
    bool HasColour = false;
    int32_t Colour = 0;
    bool Scanned = false;      // false for a section read with a locale tag's settings
    TSection Section;
};

struct TCompiledFormat {
    TSections Sections;
    TCompiledSection Compiled[4];
};

// The compiled form of Format, or none for a format with conditions.
const TCompiledFormat* CompiledFormat(const String& Format) {
    thread_local std::unordered_map<String, std::unique_ptr<TCompiledFormat>> Compiled;
    if (auto It = Compiled.find(Format); It != Compiled.end()) return It->second.get();
    auto F = std::make_unique<TCompiledFormat>();
    F->Sections = SplitSections(Format, 0);
    if (std::ranges::any_of(F->Sections.Conditions, &TResultCondition::Assigned)) F.reset();
    if (F) {
        for (int I = 0; I < F->Sections.Count; ++I) {
            const String& Text = F->Sections.Text[I];
            TCompiledSection& C = F->Compiled[I];
            const String Upper = UpperCase(Text);
            C.SystemDate = Upper.find(u"[$-F800]") != String::npos;
            C.SystemTime = Upper.find(u"[$-F400]") != String::npos;
            int32_t Colour = -1;
            const size_t Start = ApplyColour(Text, Colour);
            C.HasColour = Start > 0;
            C.Colour = Colour;
            C.Section = ScanSection(Text, Start);
            C.Scanned = C.Section.Settings == &DefaultFormatSettings();
        }
    }
    if (Compiled.size() >= 256) Compiled.clear();
    return Compiled.emplace(Format, std::move(F)).first->second.get();
}

// The locale's long date or long time format ([$-F800], [$-F400]).
String RenderSystemPattern(const String& Pattern, double X, bool Is1904) {
    if (X < 0) return NoSectionText;
    TSection S = ScanSection(Pattern, 0, true);
    S.Settings = &FormatSettings;
    TTokenTexts Buffer(S.Tokens.size());
    std::vector<String>& Out = Buffer.Texts();
    RenderNumberTokens(S, X, Out);
    bool HasDate = false, HasTime = false;
    return RenderDateSection(S, X, Is1904, Out, HasDate, HasTime);
}

// A text section: literals, currency tags and @.
String RenderTextSection(const String& Section, const String& Text, int32_t& Color) {
    size_t I = ApplyColour(Section, Color);
    String R;
    while (I < Section.size()) {
        const Char C = Section[I];
        if (C == u'[') {
            const size_t Close = Section.find(u']', I);
            if (Close == String::npos) return Text;
            if (I + 1 < Section.size() && Section[I + 1] == u'$') {
                size_t J = I + 2;
                while (J < Close && Section[J] != u'-') ++J;
                R += Section.substr(I + 2, J - I - 2);
            }
            I = Close + 1;
        } else if (C == u'"') {
            const size_t Close = Section.find(u'"', I + 1);
            const size_t End = Close == String::npos ? Section.size() : Close;
            R += Section.substr(I + 1, End - I - 1);
            I = Close == String::npos ? End : Close + 1;
        } else if (C == u'\\') {
            if (I + 1 < Section.size()) R += Section[I + 1];
            I += 2;
        } else if (C == u'_') {
            if (I + 1 < Section.size()) R += u' ';
            I += 2;
        } else if (C == u'*') {
            I += 2;
        } else if (C == u'@') {
            R += Text;
            ++I;
        } else if (IsLiteralChar(C)) {
            R += C;
            ++I;
        } else {
            return Text;
        }
    }
    return R;
}

String RenderText(const String& Text, const String& Format, int32_t& Color) {
    // Without sections, a text placeholder or a colour ("General" and most number formats) the
    // text is shown as it is.
    if (Format.find_first_of(u";@[") == String::npos) return Text;
    const TSections Secs = SplitSections(Format, 0);
    if (Secs.Count == 4) return RenderTextSection(Secs.Text[3], Text, Color);
    if (Secs.Text[0].find(u'@') != String::npos) return RenderTextSection(Secs.Text[0], Text, Color);
    int32_t Colour = Color;
    const size_t After = ApplyColour(Secs.Text[0], Colour);
    if (After > 0) {
        const String Rest = UpperCase(Secs.Text[0].substr(After));
        if (Rest.empty() || Rest == u"GENERAL") Color = Colour;
    }
    return Text;
}

}  // namespace

TSections SplitSections(const String& Format, double X) {
    TSections R;
    bool InQuotes = false;
    int Index = 0;
    size_t SectionStart = 0;
    for (size_t I = 0; I < Format.size(); ++I) {
        const Char C = Format[I];
        if (InQuotes) {
            if (C == u'"') InQuotes = false;
            continue;
        }
        if (C == u'"') {
            InQuotes = true;
        } else if (C == u'\\') {
            ++I;
        } else if (C == u'[') {
            bool Holds = false;
            if (ParseCondition(Format, I, X, R.Conditions[static_cast<size_t>(Index)], Holds) && Holds &&
                R.FirstHolding < 0)
                R.FirstHolding = Index;
            const size_t Close = Format.find(u']', I);
            I = Close == String::npos ? Format.size() : Close;
        } else if (C == u';') {
            R.Text[Index] = Format.substr(SectionStart, I - SectionStart);
            ++Index;
            SectionStart = I + 1;
            if (Index == 4) break;
        }
    }
    if (Index < 4) {
        R.Text[Index] = SectionStart < Format.size() ? Format.substr(SectionStart) : String();
        ++Index;
    }
    R.Count = Index;
    return R;
}

int ChooseSection(const TSections& Sections, double X, bool& SuppressMinus) {
    const auto& C = Sections.Conditions;
    SuppressMinus = false;
    if (Sections.FirstHolding >= 0) {
        SuppressMinus = C[static_cast<size_t>(Sections.FirstHolding)].SupressNeg;
        return Sections.FirstHolding;
    }
    const int N = Sections.Count;
    int Chosen;
    if (!C[0].Assigned && (X > 0 || N <= 1 || (X == 0 && N <= 2))) {
        Chosen = 0;
    } else if (!C[1].Assigned && (X < 0 || N <= 2)) {
        Chosen = 1;
        SuppressMinus = (N == 2 && C[0].Assigned) ? C[0].SupressNegComp : true;
    } else {
        Chosen = C[2].Assigned ? 3 : 2;
    }
    return Chosen < N ? Chosen : -1;
}

size_t ApplyColour(const String& Section, int32_t& Color) {
    if (Section.empty() || Section[0] != u'[') return 0;
    const size_t Close = Section.find(u']');
    if (Close == String::npos) return 0;
    const String Name = UpperCase(Section.substr(1, Close - 1));
    for (const TColourName& C : ColourNames)
        if (Name == C.Name) {
            Color = C.Value;
            return Close + 1;
        }
    return 0;
}

}  // namespace VeskNumberFormat

using namespace VeskNumberFormat;

String FormatValueText(const Variant& Value, const String& Format, bool Is1904, int32_t& Color, bool& HasDate,
                       bool& HasTime, const TFormatSettings* Settings) {
    HasDate = false;
    HasTime = false;
    const TFormatSettings& FS = Settings ? *Settings : DefaultFormatSettings();
    if (Value.IsEmpty() || Value.IsNull()) return String();
    if (Value.VType() == varBoolean) return Value.AsBoolean() ? SVeskTrue : SVeskFalse;   // whatever the format
    if (Format.empty()) return PlainText(Value, false);
    switch (Value.VType()) {
        case varSmallint: case varInteger: case varByte: case varInt64: case varSingle: case varDouble:
        case varCurrency: case varDate: {
            const double X = Value.AsDouble();
            if (!std::isfinite(X)) return PlainText(Value, false);
            if (const TCompiledFormat* F = CompiledFormat(Format)) {
                bool Suppress = false;
                const int Index = ChooseSection(F->Sections, X, Suppress);
                if (Index < 0) return NoSectionText;
                const TCompiledSection& C = F->Compiled[Index];
                if (C.SystemDate) {
                    HasDate = true;
                    return RenderSystemPattern(FS.LongDateFormat, X, Is1904);
                }
                if (C.SystemTime) {
                    HasTime = true;
                    return RenderSystemPattern(FS.LongTimeFormat, X, Is1904);
                }
                if (Value.VType() == varDate && X < 0) return NoSectionText;
                if (!C.Scanned)
                    return RenderNumeric(F->Sections.Text[Index], Value, X, Suppress, Is1904, Color, HasDate, HasTime);
                if (C.HasColour) Color = C.Colour;
                return RenderScanned(C.Section, Value, X, Suppress, Is1904, HasDate, HasTime);
            }
            const TSections Secs = SplitSections(Format, X);
            bool Suppress = false;
            const int Index = ChooseSection(Secs, X, Suppress);
            if (Index < 0) return NoSectionText;
            const String& Section = Secs.Text[Index];
            const String Upper = UpperCase(Section);
            if (Upper.find(u"[$-F800]") != String::npos) {
                HasDate = true;
                return RenderSystemPattern(FS.LongDateFormat, X, Is1904);
            }
            if (Upper.find(u"[$-F400]") != String::npos) {
                HasTime = true;
                return RenderSystemPattern(FS.LongTimeFormat, X, Is1904);
            }
            if (Value.VType() == varDate && X < 0) return NoSectionText;
            return RenderNumeric(Section, Value, X, Suppress, Is1904, Color, HasDate, HasTime);
        }
        case varOleStr: case varString: case varUString: return RenderText(Value.AsString(), Format, Color);
        default: return PlainText(Value, false);
    }
}

String FormatCellValue(const Variant& Value, const String& Format, bool Is1904, int32_t& Color,
                       const TFormatSettings* Settings) {
    bool HasDate = false, HasTime = false;
    return FormatValueText(Value, Format, Is1904, Color, HasDate, HasTime, Settings);
}

bool IsDateTimeFormat(const String& Format, bool& HasDate, bool& HasTime, const TFormatSettings* Settings) {
    int32_t Color = -1;
    FormatValueText(Variant(10.0), Format, false, Color, HasDate, HasTime, Settings);
    return HasDate || HasTime;
}
