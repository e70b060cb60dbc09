// Formulas of real workbooks. The fixture FormulaTokens.xls was written by a spreadsheet program
// from FormulaTokens.txt (see make_formula_tokens.py): its token arrays render as the texts the
// formulas were typed as, and the parser writes the same tokens. The shared corpus of workbooks
// from many programs (skipped when absent): every formula that renders parses back to the same
// text.
#include <gtest/gtest.h>
#include "tests/xlsAdapter/XlsWorkbookTestSupport.h"

#include <fstream>
#include <set>
#include "tests/xlsAdapter/FormulaFileReferences.h"
#include "xlsAdapter/qarnUXlsEncodeFormula.h"
#include "xlsAdapter/qarnUXlsFormulaParser.h"

using namespace xlstest;

namespace {

const std::filesystem::path Fixtures = std::filesystem::path(XLS_TEST_DIR) / "fixtures";

std::vector<uint8_t> TokensOf(const std::vector<uint8_t>& Data, size_t Pos) {
    const size_t Cce = GetWord(Data.data(), Pos - 2);
    return std::vector<uint8_t>(Data.begin() + static_cast<std::ptrdiff_t>(Pos),
                                Data.begin() + static_cast<std::ptrdiff_t>(Pos + Cce));
}

// The tokens without the attributes that only speed up calculation (volatile, IF, CHOOSE and skip
// jumps), which the parser does not write.
size_t TokenSize(const std::vector<uint8_t>& T, size_t Pos) {
    const uint8_t Id = T[Pos];
    if (Id < 0x20) {
        switch (Id) {
            case 0x01: case 0x02: return 5;
            case 0x17: return 3 + static_cast<size_t>(T[Pos + 1]) * ((T[Pos + 2] & 1) ? 2 : 1);
            case 0x19: return 4 + ((T[Pos + 1] & 0x04) ? 2 * (GetWord(T.data(), Pos + 2) + 1) : 0);
            case 0x1C: case 0x1D: return 2;
            case 0x1E: return 3;
            case 0x1F: return 9;
            default: return 1;
        }
    }
    switch ((Id & 0x40) ? ((Id & 0x3F) | 0x20) : (Id & 0x3F)) {
        case 0x20: return 8;
        case 0x21: case 0x29: return 3;
        case 0x22: return 4;
        case 0x23: case 0x24: case 0x2A: case 0x2C: return 5;
        case 0x25: case 0x2B: case 0x2D: return 9;
        case 0x26: case 0x27: case 0x2E: case 0x39: case 0x3A: case 0x3C: return 7;
        case 0x3B: case 0x3D: return 11;
        default: return 1;
    }
}

// The tokens without the attributes that only speed up calculation (volatile, IF, CHOOSE and skip
// jumps), which the parser does not write, and without what array constant tokens hold in their
// reserved bytes.
std::vector<uint8_t> WithoutJumps(const std::vector<uint8_t>& T) {
    std::vector<uint8_t> R;
    for (size_t Pos = 0; Pos < T.size();) {
        const size_t Size = std::min(TokenSize(T, Pos), T.size() - Pos);
        if (T[Pos] != 0x19 || (T[Pos + 1] & 0x50) != 0)
            R.insert(R.end(), T.begin() + static_cast<std::ptrdiff_t>(Pos), T.begin() + static_cast<std::ptrdiff_t>(Pos + Size));
        if (T[Pos] >= 0x20 && (T[Pos] & 0x9F) == 0 && Size == 8) std::fill(R.end() - 7, R.end(), 0);
        Pos += Size;
    }
    return R;
}

std::vector<uint8_t> Parsed(const String& Text, TFormulaReferences* Refs) {
    TParseString P(Text, Refs, fmValue);
    P.Parse();
    std::vector<uint8_t> B(static_cast<size_t>(P.TotalSize()));
    P.CopyToPtr(B.data(), 0);
    return B;
}

}  // namespace

TEST(FormulaFile, TokensMatchWhatTheSpreadsheetProgramWrote) {
    std::vector<String> Texts;
    std::ifstream In(Fixtures / "FormulaTokens.txt");
    for (std::string Line; std::getline(In, Line);)
        if (!Line.empty()) Texts.push_back(Utf8ToString(Line));
    TFileFormulaReferences Book;
    ASSERT_TRUE(Book.Load(Fixtures / "FormulaTokens.xls"));
    ASSERT_EQ(Book.Sheets, (std::vector<String>{u"Sheet1", u"Sheet2", u"My Sheet", u"It's", u"2010"}));
    ASSERT_EQ(Book.Formulas.size(), Texts.size());
    // What the writing program read differently from the text: error constants as text, TRUE as
    // a number, whole rows as deleted references.
    const std::set<String> ReadDifferently = {u"=#N/A", u"=#DIV/0!", u"=TRUE", u"=1:3", u"=SUM(1:1,2)"};
    int Compared = 0;
    for (const auto& F : Book.Formulas) {
        ASSERT_EQ(F.Sheet, 0);
        ASSERT_EQ(F.Col, 0);
        const String& Text = Texts.at(static_cast<size_t>(F.Row));
        if (ReadDifferently.count(Text)) continue;
        SCOPED_TRACE(StringToUtf8(Text));
        EXPECT_EQ(TokensToFormulaText(F.Data, 22, &Book), Text);
        const std::vector<uint8_t> Mine = Parsed(Text, &Book);
        EXPECT_EQ(WithoutJumps(TokensOf(Mine, 2)), WithoutJumps(TokensOf(F.Data, 22)));
        EXPECT_EQ(std::vector<uint8_t>(Mine.begin() + 2 + GetWord(Mine.data(), 0), Mine.end()),
                  std::vector<uint8_t>(F.Data.begin() + 22 + GetWord(F.Data.data(), 20), F.Data.end()));
        ++Compared;
    }
    EXPECT_EQ(Compared, static_cast<int>(Texts.size() - ReadDifferently.size()));
}

TEST(FormulaFile, CorpusFormulasParseBackToTheSameText) {
    SKIP_WITHOUT_CORPUS();
    const std::vector<std::filesystem::path> Files = xlsbooktest::CorpusWorkbooks();
    int Rendered = 0, NotRendered = 0, SameTokens = 0, Untypable = 0;
    std::set<std::string> RenderFailures;
    for (const auto& Path : Files) {
        TFileFormulaReferences Book;
        if (!Book.Load(Path)) continue;
        for (const auto& F : Book.Formulas) {
            Book.CurrentSheet = F.Sheet;
            String Text;
            try {
                Text = TokensToFormulaText(F.Data, 22, &Book);
            } catch (const Exception& E) {
                ++NotRendered;   // tokens the engine does not read (older versions' marks, damaged arrays)
                RenderFailures.insert(E.what());
                continue;
            }
            ++Rendered;
            SCOPED_TRACE(Path.filename().string() + " " + StringToUtf8(Text));
            // Texts no one can type: references to deleted sheets ("#REF!A1") and numbers
            // without a built-in function.
            const int RefPos = Pos(u"#REF!", Text);
            const char16_t AfterRef = RefPos > 0 && RefPos + 5 <= Length(Text) ? Text[static_cast<size_t>(RefPos + 4)] : u' ';
            if ((RefPos > 0 && (IsFormulaLetter(AfterRef) || AfterRef == u'$' || AfterRef == u'_')) ||
                Pos(u"NotAFunction", Text) > 0) {
                ++Untypable;
                continue;
            }
            // An array formula shows its ARRAY record's formula in braces; that is what is typed.
            const bool ArrayFormula = StartsStr(u"{=", Text) && EndsStr(u"}", Text);
            if (ArrayFormula) Text = Copy(Text, 2, Length(Text) - 2);
            try {
                const std::vector<uint8_t> Mine = Parsed(Text, &Book);
                EXPECT_EQ(TokensToFormulaText(Mine, 2, &Book), Text);
                if (WithoutJumps(TokensOf(Mine, 2)) == WithoutJumps(TokensOf(F.Data, 22))) ++SameTokens;
            } catch (const Exception& E) {
                ADD_FAILURE() << E.what();
            }
        }
    }
    std::cout << "corpus formulas: " << Rendered << " rendered and parsed back (" << SameTokens
              << " to the same tokens), " << Untypable << " that cannot be typed, " << NotRendered
              << " not rendered\n";
    for (const auto& M : RenderFailures) std::cout << "  not rendered: " << M << "\n";
    EXPECT_EQ(Rendered, 2895);
}
