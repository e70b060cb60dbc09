#include "tests/xlsAdapter/LibreOfficeFormulaTexts.h"

#include <zlib.h>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>
#include <sstream>
#include "host/rtl/SysUtils.h"

namespace loformula {

namespace {

using lotest::Attribute;
using lotest::XmlText;

std::string ReadAll(const std::filesystem::path& File) {
    std::ifstream In(File, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

uint32_t Le(const std::string& B, size_t Pos, int Bytes) {
    uint32_t R = 0;
    for (int I = Bytes - 1; I >= 0; --I) R = (R << 8) | static_cast<uint8_t>(B.at(Pos + static_cast<size_t>(I)));
    return R;
}

std::string Inflate(const std::string& In, size_t Pos, size_t Size, size_t OutSize) {
    std::string Out(OutSize, '\0');
    z_stream Z{};
    if (inflateInit2(&Z, -MAX_WBITS) != Z_OK) return {};
    Z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(In.data() + Pos));
    Z.avail_in = static_cast<uInt>(Size);
    Z.next_out = reinterpret_cast<Bytef*>(Out.data());
    Z.avail_out = static_cast<uInt>(OutSize);
    const int Rc = inflate(&Z, Z_FINISH);
    inflateEnd(&Z);
    if (Rc != Z_STREAM_END) return {};
    Out.resize(Z.total_out);
    return Out;
}

// "AB12" -> row 12, column 28.
void ParseCellName(const std::string& Name, int& Row, int& Col) {
    Row = 0;
    Col = 0;
    for (char C : Name) {
        if (C >= 'A' && C <= 'Z') Col = Col * 26 + (C - 'A' + 1);
        else if (C >= '0' && C <= '9') Row = Row * 10 + (C - '0');
    }
}

std::string ReplaceAll(std::string S, const std::string& From, const std::string& To) {
    for (size_t P = S.find(From); P != std::string::npos; P = S.find(From, P + To.size())) S.replace(P, From.size(), To);
    return S;
}

}  // namespace

bool ConvertToXlsx(const std::vector<std::filesystem::path>& Sources, const std::filesystem::path& OutFolder,
                   const std::filesystem::path& ProfileFolder, int Runs) {
    std::filesystem::create_directories(OutFolder);
    std::filesystem::create_directories(ProfileFolder);
    std::vector<std::string> Files;
    for (const auto& S : Sources) Files.push_back(std::filesystem::absolute(S).string());
    return static_cast<bool>(
        lotest::ConvertSideBySide(ProfileFolder, Files, "xlsx", std::filesystem::absolute(OutFolder).string(), Runs));
}

std::map<std::string, std::string> ReadZip(const std::filesystem::path& File) {
    std::map<std::string, std::string> R;
    const std::string B = ReadAll(File);
    if (B.size() < 22) return R;
    size_t End = B.size() - 22;
    while (End > 0 && Le(B, End, 4) != 0x06054b50) --End;
    if (Le(B, End, 4) != 0x06054b50) return R;
    const uint32_t Count = Le(B, End + 10, 2);
    size_t P = Le(B, End + 16, 4);
    for (uint32_t I = 0; I < Count && P + 46 <= B.size() && Le(B, P, 4) == 0x02014b50; ++I) {
        const uint32_t Method = Le(B, P + 10, 2), CSize = Le(B, P + 20, 4), USize = Le(B, P + 24, 4);
        const uint32_t NameLen = Le(B, P + 28, 2), ExtraLen = Le(B, P + 30, 2), CommentLen = Le(B, P + 32, 2);
        const uint32_t Local = Le(B, P + 42, 4);
        const std::string Name = B.substr(P + 46, NameLen);
        const size_t Data = Local + 30 + Le(B, Local + 26, 2) + Le(B, Local + 28, 2);
        if (Method == 0) R[Name] = B.substr(Data, CSize);
        else if (Method == 8) R[Name] = Inflate(B, Data, CSize, USize);
        P += 46 + NameLen + ExtraLen + CommentLen;
    }
    return R;
}

std::map<TCellKey, TLoFormula> XlsxFormulas(const std::filesystem::path& File) {
    std::map<TCellKey, TLoFormula> R;
    const auto Zip = ReadZip(File);
    if (!Zip.count("xl/workbook.xml") || !Zip.count("xl/_rels/workbook.xml.rels")) return R;
    // Relationship id -> sheet part.
    std::map<std::string, std::string> Targets;
    const std::string& Rels = Zip.at("xl/_rels/workbook.xml.rels");
    for (size_t P = Rels.find("<Relationship "); P != std::string::npos; P = Rels.find("<Relationship ", P + 1)) {
        const std::string Tag = Rels.substr(P, Rels.find('>', P) - P);
        Targets[Attribute(Tag, "Id")] = "xl/" + Attribute(Tag, "Target");
    }
    const std::string& Book = Zip.at("xl/workbook.xml");
    for (size_t P = Book.find("<sheet "); P != std::string::npos; P = Book.find("<sheet ", P + 1)) {
        const std::string Tag = Book.substr(P, Book.find('>', P) - P);
        const std::string Sheet = Attribute(Tag, "name");
        const auto Part = Zip.find(Targets[Attribute(Tag, "r:id")]);
        if (Part == Zip.end()) continue;
        const std::string& X = Part->second;
        for (size_t C = X.find("<c "); C != std::string::npos; C = X.find("<c ", C + 1)) {
            const size_t TagEnd = X.find('>', C);
            if (X[TagEnd - 1] == '/') continue;   // an empty cell
            // The formula is looked for inside the cell only: a search to the sheet's next formula
            // from every cell would read a large sheet of values over and over.
            const size_t CellEnd = X.find("</c>", C);
            const size_t InCell = std::string_view(X).substr(C, CellEnd - C).find("<f");
            if (InCell == std::string_view::npos) continue;
            const size_t F = C + InCell;
            if (X[F + 2] != '>' && X[F + 2] != ' ') continue;
            const size_t FTagEnd = X.find('>', F);
            const std::string FTag = X.substr(F, FTagEnd - F);
            TLoFormula L;
            if (X[FTagEnd - 1] != '/') L.Text = XmlText(X.substr(FTagEnd + 1, X.find("</f>", FTagEnd) - FTagEnd - 1));
            L.IsArray = Attribute(FTag, "t") == "array";
            L.IsShared = Attribute(FTag, "t") == "shared" && L.Text.empty();
            int Row, Col;
            ParseCellName(Attribute(X.substr(C, TagEnd - C), "r"), Row, Col);
            L.Row2 = Row;
            L.Col2 = Col;
            if (L.IsArray) {
                const std::string Ref = Attribute(FTag, "ref");
                const size_t Colon = Ref.find(':');
                if (Colon != std::string::npos) ParseCellName(Ref.substr(Colon + 1), L.Row2, L.Col2);
            }
            R[{Sheet, Row, Col}] = L;
        }
    }
    return R;
}

namespace {
const std::string ErrorTexts[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};
}

TEngineBook EngineFormulas(TXLSFile& Xls) {
    TEngineBook R;
    for (int S = 1; S <= Xls.SheetCount(); ++S) {
        if (!Xls.IsWorksheet(S)) continue;
        Xls.SetActiveSheet(S);
        const std::string Sheet = StringToUtf8(Xls.GetActiveSheetName());
        for (int Row = 1; Row <= Xls.MaxRow(); ++Row)
            for (int I = 1; I <= Xls.ColIndexCount(Row); ++I) {
                const int Col = Xls.ColByIndex(Row, I);
                const TXlsCellValue V = Xls.GetCellValueX(Row, Col);
                if (!V.IsFormula) {
                    // Error cells read as their texts ("#N/A").
                    const bool Error = V.Value.VType() == varError ||
                                       (V.Value.IsText() && std::find(std::begin(ErrorTexts), std::end(ErrorTexts),
                                                                        StringToUtf8(V.Value.AsString())) != std::end(ErrorTexts));
                    if (V.Value.VType() == varBoolean || Error) R.BooleanOrError.insert({Sheet, Row, Col});
                    continue;
                }
                try {
                    R.Formulas[{Sheet, Row, Col}] = StringToUtf8(Xls.GetCellFormula(Row, Col));
                } catch (const Exception& E) {
                    R.Formulas[{Sheet, Row, Col}] = std::string("ERROR: ") + E.what();
                }
            }
    }
    return R;
}

namespace {

// Applies Change to the parts of a formula text outside text constants ("...") and quoted sheet
// names ('...').
template <class F>
std::string OutsideQuotes(const std::string& Text, F Change) {
    std::string R, Part;
    char Quote = 0;
    for (char C : Text) {
        if (Quote) {
            R += C;
            if (C == Quote) Quote = 0;   // a doubled quote closes and opens again: the same
        } else if (C == '"' || C == '\'') {
            R += Change(Part);
            Part.clear();
            R += C;
            Quote = C;
        } else {
            Part += C;
        }
    }
    return R + Change(Part);
}

// Spaces and line breaks between tokens taken out; an intersection (a space between two
// references, which LibreOffice keeps) loses its space on both sides alike.
std::string WithoutBlanks(const std::string& Text) {
    return OutsideQuotes(Text, [](std::string P) {
        P.erase(std::remove_if(P.begin(), P.end(), [](char C) { return C == ' ' || C == '\r' || C == '\n'; }), P.end());
        return P;
    });
}

std::string CommonNotation(std::string T) {
    return OutsideQuotes(T, [](std::string P) {
        P = ReplaceAll(P, "TRUE()", "TRUE");
        return ReplaceAll(P, "FALSE()", "FALSE");
    });
}

// A match found at a position of a text: how many characters it takes, and what it becomes.
struct TMatch {
    size_t Length;
    std::string Replacement;
};

// Each match of MatchAt, tried from left to right at every position and never overlapping,
// replaced.
template <class F>
std::string ReplaceMatches(const std::string& Text, F MatchAt) {
    std::string R;
    for (size_t P = 0; P < Text.size();) {
        if (const std::optional<TMatch> M = MatchAt(Text, P)) {
            R += M->Replacement;
            P += M->Length;
        } else {
            R += Text[P++];
        }
    }
    return R;
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsUpper(char C) { return C >= 'A' && C <= 'Z'; }
bool IsWordChar(char C) { return IsDigit(C) || IsUpper(C) || (C >= 'a' && C <= 'z') || C == '_'; }

// Reads an optional '$' at P; returns it ("$" or "").
std::string OptionalDollar(const std::string& T, size_t& P) {
    if (P < T.size() && T[P] == '$') return ++P, "$";
    return {};
}

// Reads up to Most characters of a kind at P (at least one); empty when there is none.
template <class Kind>
std::string Run(const std::string& T, size_t& P, Kind Is, size_t Most = std::string::npos) {
    const size_t Start = P;
    while (P < T.size() && P - Start < Most && Is(T[P])) ++P;
    return T.substr(Start, P - Start);
}

bool Take(const std::string& T, size_t& P, std::string_view Word) {
    if (T.compare(P, Word.size(), Word) != 0) return false;
    P += Word.size();
    return true;
}

bool AtWordEnd(const std::string& T, size_t P) { return P == T.size() || !IsWordChar(T[P]); }

// A whole column written as rows 1 to 65536 ("$A$1:$A$65536"): "$A:$A".
std::optional<TMatch> WholeColumnAt(const std::string& T, size_t Start) {
    size_t P = Start;
    const std::string Dollar1 = OptionalDollar(T, P);
    const std::string Col1 = Run(T, P, IsUpper, 3);
    if (Col1.empty()) return std::nullopt;
    OptionalDollar(T, P);
    if (!Take(T, P, "1:")) return std::nullopt;
    const std::string Dollar2 = OptionalDollar(T, P);
    const std::string Col2 = Run(T, P, IsUpper, 3);
    if (Col2.empty()) return std::nullopt;
    OptionalDollar(T, P);
    if (!Take(T, P, "65536") || !AtWordEnd(T, P)) return std::nullopt;
    return TMatch{P - Start, Dollar1 + Col1 + ":" + Dollar2 + Col2};
}

// A whole row written as columns A to IV ("$A$1:$IV$1"): "$1:$1".
std::optional<TMatch> WholeRowAt(const std::string& T, size_t Start) {
    size_t P = Start;
    OptionalDollar(T, P);
    if (!Take(T, P, "A")) return std::nullopt;
    const std::string Dollar1 = OptionalDollar(T, P);
    const std::string Row1 = Run(T, P, IsDigit);
    if (Row1.empty() || !Take(T, P, ":")) return std::nullopt;
    OptionalDollar(T, P);
    if (!Take(T, P, "IV")) return std::nullopt;
    const std::string Dollar2 = OptionalDollar(T, P);
    const std::string Row2 = Run(T, P, IsDigit);
    if (Row2.empty() || !AtWordEnd(T, P)) return std::nullopt;
    return TMatch{P - Start, Dollar1 + Row1 + ":" + Dollar2 + Row2};
}

// An exponent with leading zeros ("1E+020"): "1E+20"; a zero exponent keeps one zero.
std::optional<TMatch> ExponentAt(const std::string& T, size_t Start) {
    size_t P = Start;
    if (P >= T.size() || !(IsDigit(T[P]) || T[P] == '.')) return std::nullopt;
    ++P;
    if (!Take(T, P, "E") || P >= T.size() || (T[P] != '+' && T[P] != '-')) return std::nullopt;
    const std::string Head = T.substr(Start, P - Start + 1);
    ++P;
    const std::string Zeros = Run(T, P, [](char C) { return C == '0'; });
    if (Zeros.empty()) return std::nullopt;
    if (P < T.size() && IsDigit(T[P])) return TMatch{P + 1 - Start, Head + T[P]};
    if (Zeros.size() < 2) return std::nullopt;
    return TMatch{P - Start, Head + "0"};
}

}  // namespace

std::string NormaliseEngineFormula(const std::string& Text) {
    if (Text.rfind("ERROR: ", 0) == 0) return Text;
    return CommonNotation(WithoutBlanks(Text));
}

std::string NormaliseLibreOfficeFormula(const TLoFormula& F) {
    std::string T = OutsideQuotes(WithoutBlanks(F.Text), [](std::string P) {
        P = ReplaceAll(P, "~", ",");
        P = ReplaceAll(P, "_xlfn.", "");
        P = ReplaceMatches(P, WholeColumnAt);
        P = ReplaceMatches(P, WholeRowAt);
        return ReplaceMatches(P, ExponentAt);
    });
    T = CommonNotation(T);
    return F.IsArray ? "{=" + T + "}" : "=" + T;
}

std::string CellName(int Row, int Col) {
    std::string Letters;
    for (int C = Col; C > 0; C = (C - 1) / 26) Letters.insert(Letters.begin(), static_cast<char>('A' + (C - 1) % 26));
    return Letters + std::to_string(Row);
}

void TComparison::Add(const std::string& File, const TEngineBook& Engine, const std::map<TCellKey, TLoFormula>& Lo) {
    // The cells of each array range, with the text of its anchor.
    std::map<TCellKey, std::string> ArrayCells;
    for (const auto& [Key, F] : Lo) {
        if (!F.IsArray) continue;
        const auto& [Sheet, Row, Col] = Key;
        for (int R = Row; R <= F.Row2; ++R)
            for (int C = Col; C <= F.Col2; ++C)
                if (R != Row || C != Col) ArrayCells[{Sheet, R, C}] = NormaliseLibreOfficeFormula(F);
    }
    auto Where = [&](const TCellKey& K) {
        return File + " " + std::get<0>(K) + "!" + CellName(std::get<1>(K), std::get<2>(K));
    };
    auto Explain = [&](const TCellKey& K, const std::string& Mine, const std::string& Theirs, TExplained Why) {
        const std::string Line = Where(K) + ": " + Mine + " | " + Theirs;
        if (Why == exNone) {
            Unexplained.push_back(Line);
        } else {
            ++ExplainedCount[Why];
            Explained.push_back(Line);
        }
    };
    auto KnownFor = [&](const TCellKey& K) {
        for (const TKnownDifference& D : Known)
            if (File == D.File && std::get<0>(K) == D.Sheet && CellName(std::get<1>(K), std::get<2>(K)) == D.Cell) return true;
        return false;
    };
    for (const auto& [Key, Raw] : Engine.Formulas) {
        const std::string Text = NormaliseEngineFormula(Raw);
        std::string Expected;
        const auto L = Lo.find(Key);
        if (L != Lo.end()) {
            if (L->second.IsShared) {
                ++SharedWithoutText;
                continue;
            }
            Expected = NormaliseLibreOfficeFormula(L->second);
        } else if (ArrayCells.count(Key)) {
            Expected = ArrayCells[Key];
            ++ArrayMembers;
        } else {
            ++OnlyEngine;
            Explain(Key, Raw, "(no formula)", KnownFor(Key) ? exKnown : exNone);
            continue;
        }
        ++Compared;
        if (Text == Expected) {
            ++Equal;
            continue;
        }
        std::string WithoutErrors = Text;
        for (const std::string& E : ErrorTexts) WithoutErrors = ReplaceAll(WithoutErrors, E, "");
        TExplained Why = exNone;
        if (KnownFor(Key)) Why = exKnown;
        else if (Expected.find("#NAME") != std::string::npos && Text.find("#NAME") == std::string::npos) Why = exLoUnreadable;
        else if (WithoutErrors == Expected) Why = exLoDropsErrors;
        Explain(Key, Raw, Expected, Why);
    }
    for (const auto& [Key, F] : Lo) {
        if (Engine.Formulas.count(Key)) continue;
        ++OnlyLibreOffice;
        const bool ValueAsFormula = Engine.BooleanOrError.count(Key) &&
                                    (F.Text.empty() || F.Text == "NA()" || F.Text == "TRUE()" || F.Text == "FALSE()");
        Explain(Key, "(no formula)", NormaliseLibreOfficeFormula(F),
                ValueAsFormula ? exLoValueAsFormula : KnownFor(Key) ? exKnown : exNone);
    }
}

}  // namespace loformula
