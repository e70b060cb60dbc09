// The text grid file and stream and CSV: exact bytes, round trips of awkward texts through each
// form, delimiter detection, damaged and foreign files, and CSV files LibreOffice wrote.
#include <cstdlib>
#include <fstream>
#include <future>
#include <malloc.h>
#include <sstream>
#include "host/rtl/Strings.h"
#include "host/rtl/FormatSettings.h"
#include "host/rtl/HeapMemory.h"
#include "tests/grid/GridTestUtil.h"
#include "tests/support/TempFolder.h"

using namespace GridTests;

namespace {

std::string ReadAll(const std::filesystem::path& P) {
    std::ifstream F(P, std::ios::binary);
    std::stringstream S;
    S << F.rdbuf();
    return S.str();
}
String Str(const std::filesystem::path& P) { return Utf8ToString(P.string()); }

// Texts that tend to break files: Unicode past the BMP, quotes, every delimiter candidate, line
// breaks, blanks at either end.
const std::vector<String> Awkward = {
    u"plain",
    u"\u00DCn\u00EFc\u00F6d\u00E9 \u2713 \u6F22\u5B57 \U0001F600",
    u"quote \"inside\" here",
    u"\"",
    u"\"\"",
    u"a,b;c\td|e#f@g*h-i+j&k",
    u"line1\r\nline2\r\nline3",
    u"x,\"y\"\r\nz",
    u"  leading blanks",
    u"trailing blanks  ",
    u"<b>tag</b> & amp",
};

class TextCsvFiles : public GridTest {
protected:
    TestSupport::TTempFolder Dir;
    // A grid of 4 columns without fixed cells: first two plain rows, then each awkward text in
    // column 1 between plain cells, with an empty cell in column 2.
    void Fill(TKivStringGrid& Grid) {
        Grid.SetFixedRows(0);
        Grid.SetFixedCols(0);
        Grid.SetColCount(4);
        Grid.SetRowCount(int(Awkward.size()) + 2);
        for (int c = 0; c < 4; ++c) {
            Grid.SetCells(c, 0, u"h" + IntToStr(c));
            Grid.SetCells(c, 1, u"v" + IntToStr(c));
        }
        for (size_t i = 0; i < Awkward.size(); ++i) {
            const int r = int(i) + 2;
            Grid.SetCells(0, r, u"r" + IntToStr(r));
            Grid.SetCells(1, r, Awkward[i]);
            Grid.SetCells(3, r, u"end");
        }
    }
    void ExpectSame(TKivStringGrid& A, TKivStringGrid& B, const std::string& What) {
        ASSERT_EQ(A.RowCount(), B.RowCount()) << What;
        for (int r = 0; r < A.RowCount(); ++r)
            for (int c = 0; c < A.ColCount(); ++c)
                EXPECT_EQ(StringToUtf8(A.Cells(c, r)), StringToUtf8(B.Cells(c, r))) << What << " cell " << c << "," << r;
    }
    std::unique_ptr<TTestGrid> Fresh() {
        auto B = std::make_unique<TTestGrid>();
        B->SetFixedRows(0);
        B->SetFixedCols(0);
        B->SetColCount(1);
        B->SetRowCount(1);
        B->Multilinecells = true;
        return B;
    }
};

TEST_F(TextCsvFiles, TextFileExactBytes) {
    G->SetFixedRows(0);
    G->SetFixedCols(0);
    G->SetColCount(2);
    G->SetRowCount(1);
    G->SetColWidths(0, 64);
    G->SetColWidths(1, 80);
    G->SetCells(0, 0, u"a");
    G->SetCells(1, 0, u"b");
    G->SaveToFile(Str(Dir / "a.txt"), false);
    EXPECT_EQ(ReadAll(Dir / "a.txt"), "2,1\r\ncw 0,64\r\ncw 1,80\r\n0,0,a\r\n1,0,b\r\n");
    G->SaveToFile(Str(Dir / "u.txt"), true);
    const std::string U = ReadAll(Dir / "u.txt");
    ASSERT_EQ(U.size(), 2u + 2u * std::string("2,1\r\ncw 0,64\r\ncw 1,80\r\n0,0,a\r\n1,0,b\r\n").size());
    EXPECT_EQ(U.substr(0, 4), std::string("\xFF\xFE" "2\0", 4));
    TMemoryStream M;
    G->SaveToStream(M);
    std::u16string Units(M.Bytes().size() / 2, u'\0');
    memcpy(Units.data(), M.Bytes().data(), Units.size() * 2);
    EXPECT_EQ(Units, u"2,1\r\ncw 0,64\r\ncw 1,80\r\n0,0,a\r\n1,0,b\r\n");
}

TEST_F(TextCsvFiles, LineBreaksEscapedAndMultilineSwitch) {
    G->SetFixedRows(0);
    G->SetFixedCols(0);
    G->SetColCount(3);
    G->SetRowCount(1);
    G->SetCells(0, 0, u"a\r\nb");
    G->SetCells(1, 0, u"lf\nonly");   // a bare line feed must not end the cell line
    G->SetCells(2, 0, u"after");
    G->SaveToFile(Str(Dir / "b.txt"), false);
    EXPECT_NE(ReadAll(Dir / "b.txt").find("0,0,a\t\bb\r\n"), std::string::npos);
    auto B = Fresh();
    B->LoadFromFile(Str(Dir / "b.txt"));
    EXPECT_EQ(B->Cells(0, 0), u"a\r\nb");
    EXPECT_EQ(B->Cells(1, 0), u"lf\nonly");
    EXPECT_EQ(B->Cells(2, 0), u"after");
    B->Multilinecells = false;
    B->LoadFromFile(Str(Dir / "b.txt"));
    EXPECT_EQ(B->Cells(0, 0), u"a");
}

TEST_F(TextCsvFiles, FixedCellsKeptWhenNotSaved) {
    G->SetColCount(4);
    G->SetRowCount(3);
    FillCoords();
    G->SaveFixedCells = false;
    G->SaveToFile(Str(Dir / "f.txt"), true);
    EXPECT_EQ(ReadAll(Dir / "f.txt").substr(2, 6), std::string("3\0,\0" "2\0", 6));
    auto B = std::make_unique<TTestGrid>();
    B->SaveFixedCells = false;
    B->LoadFromFile(Str(Dir / "f.txt"));
    EXPECT_EQ(B->ColCount(), 4);
    EXPECT_EQ(B->RowCount(), 3);
    EXPECT_EQ(StringToUtf8(B->Cells(3, 2)), "3,2");
    EXPECT_EQ(B->Cells(0, 0), u"");
}

TEST_F(TextCsvFiles, RoundTripsOfEveryForm) {
    struct TCase {
        const char* Name;
        std::function<void(TKivStringGrid&, const String&)> Save;
        std::function<void(TKivStringGrid&, const String&)> Load;
        std::function<void(TKivStringGrid&)> Setup;
    };
    auto None = [](TKivStringGrid&) {};
    const std::vector<TCase> Cases = {
        {"text file, UTF-16", [](TKivStringGrid& G, const String& F) { G.SaveToFile(F, true); },
         [](TKivStringGrid& G, const String& F) { G.LoadFromFile(F); }, None},
        {"text file, UTF-8", [](TKivStringGrid& G, const String& F) { G.SaveToFile(F, false); },
         [](TKivStringGrid& G, const String& F) { G.LoadFromFile(F); }, None},
        {"text stream",
         [](TKivStringGrid& G, const String& F) {
             TFileStream S(F, fmCreate);
             G.SaveToStream(S);
         },
         [](TKivStringGrid& G, const String& F) {
             TFileStream S(F, fmOpenRead);
             G.LoadFromStream(S);
         },
         None},
        {"CSV detected, UTF-8 mark", [](TKivStringGrid& G, const String& F) { G.SaveToCSV(F, true); },
         [](TKivStringGrid& G, const String& F) { G.LoadFromCSV(F, 0); }, None},
        {"CSV detected, no mark", [](TKivStringGrid& G, const String& F) { G.SaveToCSV(F, false); },
         [](TKivStringGrid& G, const String& F) { G.LoadFromCSV(F, 0); }, None},
        {"CSV semicolon", [](TKivStringGrid& G, const String& F) { G.SaveToCSV(F, true); },
         [](TKivStringGrid& G, const String& F) { G.LoadFromCSV(F, 0); },
         [](TKivStringGrid& G) { G.Delimiter = u';'; }},
        {"CSV tab", [](TKivStringGrid& G, const String& F) { G.SaveToCSV(F, true); },
         [](TKivStringGrid& G, const String& F) { G.LoadFromCSV(F, 0); },
         [](TKivStringGrid& G) { G.Delimiter = u'\t'; }},
        {"CSV always quoted", [](TKivStringGrid& G, const String& F) { G.SaveToCSV(F, true); },
         [](TKivStringGrid& G, const String& F) { G.LoadFromCSV(F, 0); },
         [](TKivStringGrid& G) { G.AlwaysQuotes = true; }},
        {"CSV empty cells unquoted", [](TKivStringGrid& G, const String& F) { G.SaveToCSV(F, false); },
         [](TKivStringGrid& G, const String& F) { G.LoadFromCSV(F, 0); },
         [](TKivStringGrid& G) { G.QuoteEmptyCells = false; }},
        {"CSV Java style", [](TKivStringGrid& G, const String& F) { G.SaveToCSV(F, true); },
         [](TKivStringGrid& G, const String& F) { G.LoadFromCSV(F, 0); },
         [](TKivStringGrid& G) { G.JavaCSV = true; }},
    };
    for (const TCase& C : Cases) {
        auto A = std::make_unique<TTestGrid>();
        Fill(*A);
        auto B = Fresh();
        C.Setup(*A);
        C.Setup(*B);
        const String F = Str(Dir / (std::string(C.Name) + ".out"));
        C.Save(*A, F);
        C.Load(*B, F);
        EXPECT_EQ(B->ColCount(), 4) << C.Name;
        ExpectSame(*A, *B, C.Name);
        EXPECT_EQ(B->Delimiter, A->Delimiter) << C.Name << ": the detected delimiter is not kept";
    }
}

TEST_F(TextCsvFiles, CsvFieldsAsWritten) {
    G->SetFixedRows(0);
    G->SetFixedCols(0);
    G->SetColCount(3);
    G->SetRowCount(2);
    G->SetCells(0, 0, u"a");
    G->SetCells(1, 0, u"b\"c");
    G->SetCells(0, 1, u"x,y");
    G->SetCells(1, 1, u"p\r\nq");
    G->SaveToCSV(Str(Dir / "c.csv"), false);
    EXPECT_EQ(ReadAll(Dir / "c.csv"), "a,\"b\"\"c\",\"\"\r\n\"x,y\",\"p\x0Bq\",\"\"\r\n");
    G->AlwaysQuotes = true;
    G->SaveToCSV(Str(Dir / "q.csv"), false);
    // One record per line even with line breaks in a quoted cell.
    EXPECT_EQ(ReadAll(Dir / "q.csv"), "\"a\",\"b\"\"c\",\"\"\r\n\"x,y\",\"p\x0Bq\",\"\"\r\n");
    G->AlwaysQuotes = false;
    G->JavaCSV = true;
    G->SaveToCSV(Str(Dir / "j.csv"), false);
    // The delimiter inside a Java-style field is quoted, or it would split the cell.
    EXPECT_EQ(ReadAll(Dir / "j.csv"), "a,\"b\"\"c\",^\r\n\"x,y\",p~q,^\r\n");
}

TEST_F(TextCsvFiles, DelimiterDetection) {
    struct TCase {
        std::string File;
        std::vector<std::string> Row0;
    } Cases[] = {
        {"a;b;c\r\n1;2;3\r\n", {"a", "b", "c"}},
        {"a,b;c\r\n1,2;3\r\n", {"a", "b;c"}},
        {"a|b|c\r\n", {"a", "b", "c"}},
        {"x,\"a,b\"\r\n", {"x", "a,b"}},
        {"  lead,trail  \r\n", {"lead", "trail  "}},
        {"a\tb\r\nc\td\r\n", {"a", "b"}},
    };
    for (const TCase& C : Cases) {
        auto B = Fresh();
        B->LoadFromCSV(Str(Dir.WriteFile("d.csv", C.File)), 0);
        EXPECT_EQ(B->ColCount(), int(C.Row0.size())) << C.File;
        for (size_t c = 0; c < C.Row0.size(); ++c) EXPECT_EQ(StringToUtf8(B->Cells(int(c), 0)), C.Row0[c]) << C.File;
        EXPECT_EQ(B->Delimiter, Char(0));
    }
}

TEST_F(TextCsvFiles, MaxRowsFirstRowAndEmptyFiles) {
    std::string Ten;
    for (int i = 0; i < 10; ++i) Ten += "r" + std::to_string(i) + ",x\r\n";
    const String F = Str(Dir.WriteFile("ten.csv", Ten));
    auto B = Fresh();
    B->LoadFromCSV(F, 2);
    EXPECT_EQ(B->RowCount(), 2);
    EXPECT_EQ(B->Cells(0, 1), u"r1");
    B->LoadFirstRow = false;
    B->LoadFromCSV(F, 2);
    EXPECT_EQ(B->Cells(0, 0), u"r1");
    EXPECT_EQ(B->Cells(0, 1), u"r2");
    // A zero-byte file changes nothing; a stream without a line is an error.
    B->LoadFromCSV(Str(Dir.WriteFile("zero.csv", "")), 0);
    EXPECT_EQ(B->Cells(0, 0), u"r1");
    TMemoryStream Empty;
    try {
        B->LoadFromCSVStream(Empty, 0);
        FAIL() << "no error";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), u"File is empty");
    }
    // Inserting adds the records after the last row.
    B->LoadFirstRow = true;
    B->InsertFromCSV(F, 3);
    EXPECT_EQ(B->RowCount(), 5);
    EXPECT_EQ(B->Cells(0, 4), u"r2");
    // Appending keeps the lines there were.
    B->AppendToCSV(F, false);
    const std::string All = ReadAll(Dir / "ten.csv");
    EXPECT_EQ(All.substr(0, Ten.size()), Ten);
    EXPECT_NE(All.find("r2,x\r\n", Ten.size()), std::string::npos);
}

TEST_F(TextCsvFiles, DamagedInputRefusedOrKept) {
    auto B = Fresh();
    B->SetCells(0, 0, u"keep");
    // Text file headers that size nothing, or an impossible grid, leave the grid as it was.
    for (const char* Bad : {"0,0\r\n0,0,x\r\n", "", "99999999,99999999\r\n", ",\r\n"}) {
        const String F = Str(Dir.WriteFile("bad.txt", Bad));
        EXPECT_THROW(B->LoadFromFile(F), EKivGridError) << Bad;
        EXPECT_EQ(B->Cells(0, 0), u"keep") << Bad;
        EXPECT_EQ(B->RowCount(), 1) << Bad;
    }
    EXPECT_THROW(B->LoadFromFile(Str(Dir / "missing.txt")), Exception);
    // Cells and widths outside the grid are skipped; junk lines stop nothing.
    B->LoadFromFile(Str(Dir.WriteFile("skip.txt", "2,2\r\ncw 7,99\r\ncw 1,33\r\n5,5,far\r\n1,1,in\r\njunk\r\n0,0,a,b\r\n")));
    EXPECT_EQ(B->ColWidths(1), 33);
    EXPECT_EQ(B->Cells(1, 1), u"in");
    EXPECT_EQ(B->Cells(0, 0), u"a,b");
    // A quoted CSV field without its closing quote keeps its text.
    auto C = Fresh();
    C->LoadFromCSV(Str(Dir.WriteFile("open.csv", "a,\"never closed,b\r\nnext,row\r\n")), 0);
    EXPECT_EQ(C->Cells(0, 0), u"a");
    EXPECT_EQ(C->Cells(1, 0), u"\"never closed");
    EXPECT_EQ(C->Cells(2, 0), u"b");
    EXPECT_EQ(C->Cells(0, 1), u"next");
    // Absurdly wide lines are refused before anything changes.
    C->SetCells(0, 0, u"still");
    EXPECT_THROW(C->LoadFromCSV(Str(Dir.WriteFile("wide.csv", std::string(20000, ',') + "\r\n")), 0), EKivGridError);
    EXPECT_EQ(C->Cells(0, 0), u"still");
    // The delimiter is restored after a failed read too.
    C->Delimiter = 0;
    EXPECT_THROW(C->LoadFromCSV(Str(Dir / "wide.csv"), 0), EKivGridError);
    EXPECT_EQ(C->Delimiter, Char(0));
}

TEST_F(TextCsvFiles, StreamFormStopsAtForeignData) {
    G->SetFixedRows(0);
    G->SetFixedCols(0);
    G->SetColCount(2);
    G->SetRowCount(2);
    G->SetCells(1, 1, u"z");
    TMemoryStream M;
    G->SaveToStream(M);
    const int64_t End = M.Position();
    const std::u16string Tail = u"tail,data\r\n";
    M.WriteBuffer(Tail.data(), int64_t(Tail.size() * 2));
    M.SetPosition(0);
    auto B = Fresh();
    B->LoadFromStream(M);
    EXPECT_EQ(B->Cells(1, 1), u"z");
    EXPECT_EQ(M.Position(), End);
    // A width line with a column out of range is ignored.
    TMemoryStream W;
    const std::u16string Bad = u"2,2\r\ncw 900,5\r\n";
    W.WriteBuffer(Bad.data(), int64_t(Bad.size() * 2));
    W.SetPosition(0);
    B->LoadFromStream(W);
    EXPECT_EQ(B->ColCount(), 2);
}

TEST_F(TextCsvFiles, CellToReal) {
    TFormatSettings Saved = FormatSettings;
    FormatSettings.ThousandSeparator = u'.';
    FormatSettings.DecimalSeparator = u',';
    G->SetCells(1, 1, u"(1.234,50)");
    G->SetCells(2, 1, u"3-4");
    G->SetCells(3, 1, u"12x");
    EXPECT_DOUBLE_EQ(G->CellToReal(1, 1), -1234.5);
    EXPECT_DOUBLE_EQ(G->CellToReal(3, 1), 12);
    EXPECT_DOUBLE_EQ(G->CellToReal(4, 1), 0);
    try {
        G->CellToReal(2, 1);
        ADD_FAILURE() << "no error";
    } catch (const EKivGridError& E) {
        EXPECT_EQ(E.Message(), u"Error at position: 2 in Cell [2, 1].");
    }
    FormatSettings = Saved;
}

TEST_F(TextCsvFiles, ProgressOnlyWhenItChanges) {
    G->SetColCount(2);
    G->SetRowCount(401);
    std::vector<int> Seen;
    G->OnFileProgress = [&](TObject*, int16_t P) { Seen.push_back(P); };
    G->SaveToFile(Str(Dir / "p.txt"), false);
    ASSERT_FALSE(Seen.empty());
    EXPECT_EQ(Seen.front(), 0);
    EXPECT_EQ(Seen.back(), 100);
    EXPECT_EQ(Seen.size(), 101u);
}

// Cell lines may name rows far outside the grid: those are skipped, and the progress stays a
// percentage all the same.
TEST_F(TextCsvFiles, ProgressOfRowsOutsideTheGridStaysAPercentage) {
    std::ofstream(Dir / "far.txt", std::ios::binary)
        << "2,3\r\n0,0,near\r\n1,2147483647,far\r\n1,-2147483647,before\r\n1,2,last\r\n";
    G->SaveFixedCells = true;
    std::vector<int> Seen;
    G->OnFileProgress = [&](TObject*, int16_t P) { Seen.push_back(P); };
    G->LoadFromFile(Str(Dir / "far.txt"));
    EXPECT_EQ(Seen, (std::vector<int>{0, 100, 0, 100}));
    EXPECT_EQ(G->Cells(0, 0), u"near");
    EXPECT_EQ(G->Cells(1, 2), u"last");
}

// CSV files written by LibreOffice from a spreadsheet with awkward cells.
TEST_F(TextCsvFiles, ReadsCsvWrittenByLibreOffice) {
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const std::vector<std::vector<std::string>> Sheet = {
        {"Name", "Comment", "Price"},
        {"\xC3\x9C" "ber \xE6\xBC\xA2\xE5\xAD\x97", "say \"hi\", then go", "1.5"},
        {"semi;colon", "", "tab\there"},
        {"two", "line one|line two", "x"},
    };
    std::string Xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
        "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\"><office:body><office:spreadsheet>"
        "<table:table table:name=\"S\">";
    auto Esc = [](std::string S) {
        std::string R;
        for (char C : S) R += C == '&' ? "&amp;" : C == '<' ? "&lt;" : C == '"' ? "&quot;" : std::string(1, C);
        return R;
    };
    for (const auto& Row : Sheet) {
        Xml += "<table:table-row>";
        for (const std::string& Cell : Row) {
            if (Cell.empty()) {
                Xml += "<table:table-cell/>";
                continue;
            }
            Xml += "<table:table-cell office:value-type=\"string\">";
            size_t Start = 0, Bar;
            std::string Text = Cell == "x" || Cell.find('|') == std::string::npos ? Cell : Cell;
            while ((Bar = Text.find('|', Start)) != std::string::npos) {
                Xml += "<text:p>" + Esc(Text.substr(Start, Bar - Start)) + "</text:p>";
                Start = Bar + 1;
            }
            Xml += "<text:p>" + Esc(Text.substr(Start)) + "</text:p></table:table-cell>";
        }
        Xml += "</table:table-row>";
    }
    Xml += "</table:table></office:spreadsheet></office:body></office:document>\n";
    Dir.WriteFile("sheet.fods", Xml);
    struct TCase {
        const char* Filter;
        const char* Name;
    } Cases[] = {{"csv:Text - txt - csv (StarCalc):44,34,76,1", "comma"}, {"csv:Text - txt - csv (StarCalc):59,34,76,1", "semicolon"}};
    // One run per separator (a run writes one kind of file), side by side, each with a profile of its own.
    std::vector<std::string> Commands;
    std::vector<std::future<int>> Runs;
    for (const TCase& C : Cases) {
        const auto Out = Dir / C.Name;
        std::filesystem::create_directories(Out);
        Commands.push_back("cd '" + Dir.Path().string() + "' && timeout 180 soffice -env:UserInstallation=file://" +
                           (Dir / ("profile-" + std::string(C.Name))).string() + " --headless --convert-to '" +
                           C.Filter + "' --outdir '" + Out.string() + "' sheet.fods >/dev/null 2>&1");
        Runs.push_back(std::async(std::launch::async, [Cmd = Commands.back()] { return std::system(Cmd.c_str()); }));
    }
    for (size_t I = 0; I < Runs.size(); ++I) ASSERT_EQ(Runs[I].get(), 0) << Commands[I];
    for (const TCase& C : Cases) {
        const auto File = Dir / C.Name / "sheet.csv";
        ASSERT_TRUE(std::filesystem::exists(File)) << C.Name;
        auto B = Fresh();
        B->LoadFromCSV(Str(File), 0);
        EXPECT_EQ(B->RowCount(), 4) << C.Name << ": " << ReadAll(File);
        EXPECT_EQ(B->ColCount(), 3) << C.Name << ": " << ReadAll(File);
        for (size_t r = 0; r < Sheet.size(); ++r)
            for (size_t c = 0; c < 3; ++c) {
                std::string Want = Sheet[r][c];
                for (size_t P; (P = Want.find('|')) != std::string::npos;) Want.replace(P, 1, "\r\n");
                EXPECT_EQ(StringToUtf8(B->Cells(int(c), int(r))), Want) << C.Name << " " << c << "," << r;
            }
    }
}

}  // namespace

TEST_F(TextCsvFiles, ManyShortLinesAfterAWideFirstLineStaySmall) {
    // 64 fields, then 100,000 lines of one field (about 200 KB): each short row keeps room for the
    // fields it has, not for the first line's.
    std::string Csv;
    for (int c = 0; c < 64; ++c) Csv += (c ? "," : "") + std::string("h") + std::to_string(c);
    Csv += "\r\n";
    for (int r = 0; r < 100000; ++r) Csv += "v\r\n";
    const auto File = Dir / "wide_then_short.csv";
    std::ofstream(File, std::ios::binary) << Csv;
    G->SetFixedRows(0);
    G->SetFixedCols(0);
    const auto HeapInUse = [] {
        const struct mallinfo2 M = mallinfo2();
        return M.uordblks + M.hblkhd + CarvedBytesHeld();   // rows may sit in carved blocks
    };
    const size_t Before = HeapInUse();
    G->LoadFromCSV(Str(File), 0);
    const size_t After = HeapInUse();
    const size_t Grown = After > Before ? After - Before : 0;
    EXPECT_EQ(G->ColCount(), 64);
    EXPECT_GE(G->RowCount(), 100001);
    EXPECT_EQ(G->Cells(63, 0), u"h63");
    EXPECT_EQ(G->Cells(0, 100000), u"v");
    EXPECT_EQ(G->Cells(1, 100000), u"");
    // Far below the 64 cells a row the first line would reserve (over 150 MB).
    EXPECT_LT(Grown, size_t(64) << 20);
}
