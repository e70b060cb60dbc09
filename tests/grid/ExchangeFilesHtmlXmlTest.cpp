// Fixed-width and column text, HTML and XML: the layouts as written, round trips of awkward
// texts, outputs read back by real parsers (Python's html and xml parsers, xmllint) and a real
// browser engine where one is installed, and damaged or hostile XML refused.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "grid/core/CellGraphic.h"
#include "drawing/KivUtil.h"
#include "host/rtl/Strings.h"
#include "host/vcl/ImgList.h"
#include "host/win/ClipboardFormats.h"
#include "host/win/WinClipboard.h"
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
bool Has(const std::string& Cmd) { return std::system(("command -v " + Cmd + " >/dev/null 2>&1").c_str()) == 0; }

// Runs a command and returns what it printed; Status gets its exit status.
std::string RunCmd(const std::string& Cmd, int& Status) {
    std::string Out;
    FILE* P = ::popen(Cmd.c_str(), "r");
    if (!P) {
        Status = -1;
        return Out;
    }
    char Buf[4096];
    size_t N;
    while ((N = fread(Buf, 1, sizeof Buf, P)) > 0) Out.append(Buf, N);
    Status = ::pclose(P);
    return Out;
}

const std::vector<String> Awkward = {
    u"plain",
    u"\u00DCn\u00EFc\u00F6d\u00E9 \u2713 \u6F22\u5B57 \U0001F600",
    u"quote \"inside\" 'single'",
    u"a,b;c\td|e",
    u"line1\r\nline2",
    u"<img src=x onerror=alert(1)> a<b",
    u"<b>bold</b> & <i>markup</i>",
    u"\" onmouseover=\"x",
    u"&lt; stays &amp; literal",
    u"]]> and <!-- -->",
};

class HtmlXmlFiles : public GridTest {
protected:
    TestSupport::TTempFolder Dir;
    void Plain(int Cols, int Rows) {
        G->SetFixedRows(0);
        G->SetFixedCols(0);
        G->SetColCount(Cols);
        G->SetRowCount(Rows);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) G->SetCells(c, r, String());
    }
    // Column 0 the row number, column 1 the awkward text, column 2 empty.
    void FillAwkward() {
        Plain(3, int(Awkward.size()));
        for (size_t i = 0; i < Awkward.size(); ++i) {
            G->SetCells(0, int(i), IntToStr(int(i)));
            G->SetCells(1, int(i), Awkward[i]);
        }
    }
    std::string Py(const std::string& Script, const std::filesystem::path& File, int& Status) {
        const auto S = Dir.WriteFile("check.py", Script);
        return RunCmd("python3 '" + S.string() + "' '" + File.string() + "' 2>&1", Status);
    }
};

// ---- fixed width and column text

TEST_F(HtmlXmlFiles, FixedWidthWriteAndRead) {
    Plain(2, 2);
    G->SetCells(0, 0, u"abcde");
    G->SetCells(1, 0, u"toolongtext");
    G->SetCells(0, 1, u"x");
    G->SetCells(1, 1, u"y");
    TIntList P(0, 0);
    P.Add(0);   // placeholder, replaced below
    P.Clear();
    G->SaveToFixed(Str(Dir / "f.txt"), &P);
    ASSERT_EQ(P.Count(), 2);
    EXPECT_EQ(P[0], 6);
    EXPECT_EQ(P[1], 12);
    EXPECT_EQ(ReadAll(Dir / "f.txt"), "abcde toolongtext \r\nx     y           \r\n");
    TIntList Narrow(0, 0);
    Narrow.Add(3);
    Narrow.Add(4);
    G->SaveToFixed(Str(Dir / "n.txt"), &Narrow);
    EXPECT_EQ(ReadAll(Dir / "n.txt"), "abctool\r\nx  y   \r\n");
    // Positions out of order are sorted; MaxRows stops.
    const String F = Str(Dir.WriteFile("in.txt", "1234 6789 Z\r\nabcd efgh Z\r\nline3xxxxxZ\r\nline4\r\n"));
    TIntList Pos(0, 0);
    Pos.Add(10);
    Pos.Add(1);
    Pos.Add(6);
    G->LoadFromFixed(F, &Pos, true, 3);
    EXPECT_EQ(Pos[0], 1);
    EXPECT_EQ(G->ColCount(), 2);
    EXPECT_EQ(G->Cells(0, 0), u"1234");
    EXPECT_EQ(G->Cells(1, 0), u"6789");
    EXPECT_EQ(G->Cells(1, 1), u"efgh");
    EXPECT_EQ(G->Cells(0, 2), u"line3");
    EXPECT_GE(G->RowCount(), 3);
    EXPECT_THROW(G->LoadFromFixed(Str(Dir / "missing.txt"), &Pos, true, -1), EKivGridError);
}

TEST_F(HtmlXmlFiles, FixedWidthRoundTrip) {
    // Fixed-width lines cannot carry line breaks; every other awkward text comes back.
    const std::vector<String> Texts = {u"plain", u"\u00DCn\u00EFc\u00F6d\u00E9 \u6F22\u5B57", u"q \"in\" 'it'",
                                       u"a,b;c|d", u"", u"<tag> & more"};
    Plain(2, int(Texts.size()));
    for (size_t i = 0; i < Texts.size(); ++i) {
        G->SetCells(0, int(i), Texts[i]);
        G->SetCells(1, int(i), u"#" + IntToStr(int(i)));
    }
    TIntList W(0, 0);
    G->SaveToFixed(Str(Dir / "rt.txt"), &W);
    TIntList P(0, 0);
    P.Add(1);
    P.Add(1 + W[0]);
    P.Add(1 + W[0] + W[1]);
    auto B = std::make_unique<TTestGrid>();
    B->SetFixedCols(0);
    B->SetFixedRows(0);
    B->LoadFromFixed(Str(Dir / "rt.txt"), &P, true, -1);
    ASSERT_GE(B->RowCount(), int(Texts.size()));
    for (size_t i = 0; i < Texts.size(); ++i) {
        EXPECT_EQ(StringToUtf8(B->Cells(0, int(i))), StringToUtf8(Texts[i])) << i;
        EXPECT_EQ(B->Cells(1, int(i)), u"#" + IntToStr(int(i)));
    }
}

TEST_F(HtmlXmlFiles, ColumnTextAlignsAndContinuesLines) {
    Plain(3, 2);
    G->Multilinecells = true;
    G->SetCells(0, 0, u"7");
    G->SetAlignments(0, 0, taRightJustify);
    G->SetCells(0, 1, u"1234");
    G->SetCells(1, 0, u"ab");
    G->SetAlignments(1, 0, taCenter);
    G->SetCells(1, 1, u"abcde");
    G->SetCells(2, 0, u"one\r\ntwo");
    G->SaveToASCII(Str(Dir / "a.txt"), false);
    // "   7" and a blank; "  ab  " (6 > 5: no padding); the second line of column 2 under it.
    EXPECT_EQ(ReadAll(Dir / "a.txt"), "   7   ab  one \r\n           two\r\n1234 abcde     \r\n");
    // Wide columns are kept at their width (no 8-bit limit).
    Plain(2, 1);
    G->SetCells(0, 0, String(300, u'w'));
    G->SetCells(1, 0, u"z");
    G->SaveToASCII(Str(Dir / "w.txt"), true);
    const std::string W = ReadAll(Dir / "w.txt");
    EXPECT_EQ(W.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(W.size(), 2 + 2 * (300 + 1 + 1 + 1 + 2));
    G->AppendToASCII(Str(Dir / "w.txt"), true);
    EXPECT_EQ(ReadAll(Dir / "w.txt").size(), 2 + 4 * (300 + 1 + 1 + 1 + 2));
}

// ---- HTML

TEST_F(HtmlXmlFiles, HtmlTableAsWritten) {
    Plain(2, 2);
    G->SetCells(0, 0, u"a");
    G->SetCells(1, 0, u"b");
    G->SetCells(0, 1, u"c\r\nd");
    const std::string H = StringToUtf8(G->SaveToHTMLString(String()));
    EXPECT_NE(H.find("<TABLE BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"0\"  WIDTH=\"100%\">\r\n"), std::string::npos) << H;
    auto Count = [&](const std::string& Needle) {
        int N = 0;
        for (size_t P = H.find(Needle); P != std::string::npos; P = H.find(Needle, P + 1)) ++N;
        return N;
    };
    EXPECT_EQ(Count("<TR>\r\n"), 2);
    EXPECT_EQ(Count("</TR>\r\n"), 2);
    EXPECT_EQ(Count("<TD class=\"c"), 4);
    EXPECT_NE(H.find(">&nbsp;</td>"), std::string::npos);
    EXPECT_NE(H.find(">c<br>\nd</td>"), std::string::npos);
    EXPECT_NE(H.find("<style>\r\n.c0 {"), std::string::npos);
    // Merged cells: one cell with its span, none for the covered ones.
    Plain(3, 1);
    G->MergeCells(0, 0, 3, 1);
    const std::string M = StringToUtf8(G->SaveToHTMLString(String()));
    EXPECT_NE(M.find("COLSPAN=\"3\""), std::string::npos);
    EXPECT_EQ(M.find("<TD", M.find("COLSPAN") + 1), std::string::npos);
}

TEST_F(HtmlXmlFiles, HtmlLinksOnlyForWebAndMail) {
    Plain(4, 1);
    G->URLShow = true;
    G->SetCells(0, 0, u"https://example.org/a?b=1&c=\"2\"");
    G->SetCells(1, 0, u"javascript://%0Aalert(1)");
    G->SetCells(2, 0, u"mailto:someone@example.org");
    G->SetCells(3, 0, u"ftp://files.example.org");
    const std::string H = StringToUtf8(G->SaveToHTMLString(String()));
    EXPECT_NE(H.find("<a href=\"https://example.org/a?b=1&amp;c=&quot;2&quot;\">example.org/a?b=1&amp;c=&quot;2&quot;</a>"),
              std::string::npos)
        << H;
    EXPECT_EQ(H.find("href=\"javascript"), std::string::npos);
    EXPECT_NE(H.find("<a href=\"mailto:someone@example.org\">someone@example.org</a>"), std::string::npos);
    G->URLFull = true;
    EXPECT_NE(StringToUtf8(G->SaveToHTMLString(String())).find(">ftp://files.example.org</a>"), std::string::npos);
}

TEST_F(HtmlXmlFiles, HtmlPicturesAsJpegFiles) {
    Plain(3, 2);
    for (int c = 0; c < 2; ++c) {
        TBitmap* B = G->CreateBitmap(c, 0, false, haLeft, vaTop);
        B->SetSize(8, 6);
        B->Canvas()->Brush()->SetColor(c ? clRed : clBlue);
        B->Canvas()->FillRect(TRect(0, 0, 8, 6));
    }
    G->SetCells(2, 0, u"text");
    G->AddMultiImage(2, 0, 0, haLeft, vaTop);   // no image list: the text alone
    G->SaveToHTML(Str(Dir / "p.html"), false, false);
    for (const char* Name : {"images/img1.jpg", "images/img2.jpg"}) {
        const std::string J = ReadAll(Dir / Name);
        ASSERT_GE(J.size(), 4u) << Name;
        EXPECT_EQ(J.substr(0, 2), "\xFF\xD8") << Name;
    }
    const std::string H = ReadAll(Dir / "p.html");
    EXPECT_NE(H.find("<img src=\"images/img1.jpg\""), std::string::npos);
    EXPECT_EQ(H.find("file://"), std::string::npos);
    EXPECT_NE(H.find(">text</td>"), std::string::npos);
}

TEST_F(HtmlXmlFiles, HtmlHeaderRowWidthsAndEncodings) {
    G->SetColCount(2);
    G->SetRowCount(2);
    G->SetFixedCols(0);
    G->SetCells(0, 0, u"Head");
    G->SetCells(0, 1, u"\u00E9t\u00E9 \u6F22");
    G->HTMLSettings()->ColWidths()->Add(40);
    G->HTMLSettings()->ColWidths()->Add(50);
    G->SaveToHTML(Str(Dir / "a.html"), false, false);
    const std::string A = ReadAll(Dir / "a.html");
    EXPECT_NE(A.find("WIDTH=\"40\">Head"), std::string::npos) << A;
    EXPECT_EQ(A.find("WIDTH=\"40\">&#"), std::string::npos);
    // Without Unicode the file stays ASCII; other letters become character references.
    EXPECT_NE(A.find("&#233;t&#233; &#28450;"), std::string::npos) << A;
    for (unsigned char C : A) EXPECT_LT(C, 0x80);
    G->SaveToHTML(Str(Dir / "u.html"), false, true);
    const std::string U = ReadAll(Dir / "u.html");
    EXPECT_EQ(U.substr(0, 2), "\xFF\xFE");
}

const char* HtmlCheck = R"(import sys, html.parser
class P(html.parser.HTMLParser):
    def __init__(s):
        super().__init__(); s.rows=[]; s.cell=None; s.tags=[]
    def handle_starttag(s, t, a):
        s.tags.append(t)
        if t=='tr': s.rows.append([])
        if t=='td': s.cell=''
        if t=='br' and s.cell is not None: s.cell+='\n'
    def handle_endtag(s, t):
        if t=='td': s.rows[-1].append(s.cell); s.cell=None
    def handle_data(s, d):
        if s.cell is not None: s.cell+=d.replace('\r','').replace('\n','')
data=open(sys.argv[1],'rb').read()
text=data.decode('utf-16') if data[:2]==b'\xff\xfe' else data.decode('utf-8')
p=P(); p.feed(text); p.close()
print('TAGS', sorted(set(p.tags)))
for r in p.rows: print('ROW', '\t'.join(c.replace('\xa0',' ').encode('unicode_escape').decode('ascii') for c in r))
)";

// A text as Python's unicode_escape writes it.
std::string PyEscape(const String& S) {
    std::string R;
    char B[16];
    for (size_t i = 0; i < S.size(); ++i) {
        uint32_t C = S[i];
        if (C >= 0xD800 && C <= 0xDBFF && i + 1 < S.size()) C = 0x10000 + ((C - 0xD800) << 10) + (S[++i] - 0xDC00);
        if (C == '\t') R += "\\t";
        else if (C == '\n') R += "\\n";
        else if (C == '\r') R += "\\r";
        else if (C == '\\') R += "\\\\";
        else if (C < 0x20 || (C >= 0x7F && C <= 0xFF)) std::snprintf(B, sizeof B, "\\x%02x", C), R += B;
        else if (C < 0x7F) R += char(C);
        else if (C <= 0xFFFF) std::snprintf(B, sizeof B, "\\u%04x", C), R += B;
        else std::snprintf(B, sizeof B, "\\U%08x", C), R += B;
    }
    return R;
}

TEST_F(HtmlXmlFiles, HtmlReadBackByAnHtmlParser) {
    if (!Has("python3")) GTEST_SKIP() << "python3 is not installed";
    FillAwkward();
    for (bool Unicode : {false, true}) {
        G->SaveToHTML(Str(Dir / "t.html"), false, Unicode);
        int St = 0;
        const std::string Out = Py(HtmlCheck, Dir / "t.html", St);
        ASSERT_EQ(St, 0) << Out;
        // Only the table's own tags: no cell text became markup.
        EXPECT_NE(Out.find("TAGS ['br', 'style', 'table', 'td', 'tr']"), std::string::npos) << Out;
        std::istringstream L(Out);
        std::string Line;
        int Row = 0;
        while (std::getline(L, Line)) {
            if (Line.rfind("ROW ", 0) != 0) continue;
            String T = StringReplace(Awkward[size_t(Row)], u"\r\n", u"\n", TReplaceFlags{rfReplaceAll});
            // Markup cells are exported as the text they show.
            if (CellTextKind(T, true) == 1) T = u"bold & markup";
            EXPECT_EQ(Line.substr(4), std::to_string(Row) + "\t" + PyEscape(T) + "\t ") << (Unicode ? "unicode" : "ascii");
            ++Row;
        }
        EXPECT_EQ(Row, int(Awkward.size()));
    }
}

TEST_F(HtmlXmlFiles, XhtmlIsWellFormedXml) {
    FillAwkward();
    G->HTMLSettings()->XHTML = true;
    G->URLShow = true;
    G->SetCells(2, 0, u"https://example.org/?a=1&b=2");
    G->SaveToHTML(Str(Dir / "x.html"), false, false);
    G->SaveToHTML(Str(Dir / "xu.html"), false, true);
    if (Has("xmllint")) {
        int St = 0;
        const std::string Out = RunCmd("xmllint --noout --nonet '" + (Dir / "x.html").string() + "' '" +
                                        (Dir / "xu.html").string() + "' 2>&1",
                                    St);
        EXPECT_EQ(St, 0) << Out;
    }
    if (!Has("python3")) GTEST_SKIP() << "python3 is not installed";
    int St = 0;
    const std::string Out = Py(R"(import sys, xml.etree.ElementTree as E
ns={'h':'http://www.w3.org/1999/xhtml'}
for f in sys.argv[1:]:
    t=E.parse(f)
    cells=[''.join(td.itertext()) for td in t.getroot().iter('{http://www.w3.org/1999/xhtml}td')]
    print(len(cells), repr(cells[13]), repr(cells[16]), repr(cells[2]))
)",
                               Dir / "x.html", St);
    ASSERT_EQ(St, 0) << Out;
    EXPECT_NE(Out.find("30 'line1\\nline2' '<img src=x onerror=alert(1)> a<b' 'example.org/?a=1&b=2'"), std::string::npos) << Out;
}

TEST_F(HtmlXmlFiles, HtmlOpensInABrowserEngine) {
    std::string Browser;
    for (const char* B : {"chromium", "chromium-browser"})
        if (Browser.empty() && Has(B)) Browser = B;
    if (Browser.empty()) GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh adds it): the HTML export is not opened in a browser";
    if (!Has("python3")) GTEST_SKIP() << "python3 is not installed";
    FillAwkward();
    G->SaveToHTML(Str(Dir / "b.html"), false, true);
    // The browser's own profile in a fresh folder; nothing reaches the network.
    const auto Profile = Dir / "profile";
    std::filesystem::create_directories(Profile);
    int St = 0;
    const std::string Dom =
        RunCmd("timeout 60 " + Browser +
                   " --headless --no-sandbox --disable-gpu --disable-background-networking --disable-component-update"
                   " --disable-sync --no-first-run --user-data-dir='" + Profile.string() + "' --dump-dom 'file://" +
                   (Dir / "b.html").string() + "' 2>/dev/null",
               St);
    ASSERT_EQ(St, 0) << "the browser failed";
    const auto DomFile = Dir.WriteFile("dom.html", Dom);
    // The table's cells as the browser built them, read from its DOM.
    const std::string Out = Py(HtmlCheck, DomFile, St);
    ASSERT_EQ(St, 0) << Out;
    // No cell text became an element of the page.
    const std::string Tags = Out.substr(0, Out.find('\n'));
    for (const char* Tag : {"'img'", "'b'", "'i'", "'script'"}) EXPECT_EQ(Tags.find(Tag), std::string::npos) << Tags;
    std::istringstream L(Out);
    std::string Line;
    int Row = 0;
    while (std::getline(L, Line)) {
        if (Line.rfind("ROW ", 0) != 0) continue;
        ASSERT_LT(Row, int(Awkward.size())) << Out;
        String T = StringReplace(Awkward[size_t(Row)], u"\r\n", u"\n", TReplaceFlags{rfReplaceAll});
        if (CellTextKind(T, true) == 1) T = u"bold & markup";   // markup cells are exported as the text they show
        EXPECT_EQ(Line.substr(4), std::to_string(Row) + "\t" + PyEscape(T) + "\t ");
        ++Row;
    }
    EXPECT_EQ(Row, int(Awkward.size())) << Out;
}

TEST_F(HtmlXmlFiles, HtmlClipboardCopyHasMatchingOffsetsAndNoFiles) {
    Plain(2, 1);
    G->SetCells(0, 0, u"\u00FCber \u6F22\u5B57");
    TBitmap* B = G->CreateBitmap(1, 0, false, haLeft, vaTop);
    B->SetSize(4, 4);
    const auto Cwd = std::filesystem::current_path();
    std::filesystem::current_path(Dir.Path());
    G->CopyToClipBoardAsHTML();
    std::filesystem::current_path(Cwd);
    EXPECT_FALSE(std::filesystem::exists(Dir / "images"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE H = GetClipboardData(RegisterClipboardFormatW(u"HTML Format"));
    ASSERT_NE(H, nullptr);
    const std::string Bytes(static_cast<const char*>(GlobalLock(H)), GlobalSize(H));
    GlobalUnlock(H);
    CloseClipboard();
    ClipFormats::THtmlOffsets O;
    ASSERT_TRUE(ClipFormats::ParseHtmlHeader(Bytes, O)) << Bytes;
    const std::string Fragment = Bytes.substr(size_t(O.StartFragment), size_t(O.EndFragment - O.StartFragment));
    EXPECT_EQ(Fragment.substr(0, 7), "<style>");
    EXPECT_NE(Fragment.find("\xC3\xBC" "ber \xE6\xBC\xA2\xE5\xAD\x97"), std::string::npos);
    EXPECT_EQ(Fragment.substr(Fragment.size() - 10), "</TABLE>\r\n");
}

// ---- XML

TEST_F(HtmlXmlFiles, XmlAsWritten) {
    Plain(2, 1);
    G->SetCells(0, 0, u"a");
    G->SetCells(1, 0, u"b");
    G->SaveToXML(Str(Dir / "a.xml"), u"L", u"R", nullptr, true);
    EXPECT_EQ(ReadAll(Dir / "a.xml"), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<L>\r\n<R>\r\n<FIELD0>a</FIELD0>\r\n"
                                      "<FIELD1>b</FIELD1>\r\n</R>\r\n</L>\r\n");
    // Empty cells: left out (numbers follow the column) or written as two quotes.
    Plain(3, 1);
    G->SetCells(0, 0, u"a<b&c");
    G->SetCells(2, 0, u"z");
    G->SaveToXML(Str(Dir / "e.xml"), u"L", u"R", nullptr, false);
    std::string E = ReadAll(Dir / "e.xml");
    EXPECT_NE(E.find("<FIELD0>a&lt;b&amp;c</FIELD0>\r\n<FIELD2>z</FIELD2>"), std::string::npos) << E;
    TStringList Names;
    Names.Add(u"first");
    G->SaveToXML(Str(Dir / "q.xml"), u"L", u"R", &Names, true);
    E = ReadAll(Dir / "q.xml");
    EXPECT_NE(E.find("<first>a&lt;b&amp;c</first>\r\n<FIELD1>&quot;&quot;</FIELD1>"), std::string::npos) << E;
    auto B = std::make_unique<TTestGrid>();
    B->LoadFromXML(Str(Dir / "q.xml"), false, false);
    EXPECT_EQ(B->Cells(0, 0), u"a<b&c");
    EXPECT_EQ(B->Cells(1, 0), u"");
    EXPECT_EQ(B->Cells(2, 0), u"z");
    // Merged cells give one element, at the base cell's number.
    Plain(3, 1);
    G->SetCells(0, 0, u"m");
    G->MergeCells(0, 0, 2, 1);
    G->SaveToXML(Str(Dir / "m.xml"), u"L", u"R", nullptr, true);
    E = ReadAll(Dir / "m.xml");
    EXPECT_NE(E.find("<FIELD0>m</FIELD0>\r\n<FIELD2>"), std::string::npos) << E;
    // Names that are no element names are refused before the file is made.
    EXPECT_THROW(G->SaveToXML(Str(Dir / "bad.xml"), u"a b", u"R", nullptr, true), EKivGridError);
    EXPECT_FALSE(std::filesystem::exists(Dir / "bad.xml"));
}

TEST_F(HtmlXmlFiles, XmlRoundTripsInEachEncoding) {
    FillAwkward();
    for (const char16_t* Enc : {u"UTF-8", u"UTF-16", u"ISO-8859-1", u"windows-1252", u"US-ASCII"}) {
        G->XMLEncoding = Enc;
        const auto File = Dir / "r.xml";
        G->SaveToXML(Str(File), u"rows", u"row", nullptr, true);
        auto B = std::make_unique<TTestGrid>();
        B->LoadFromXML(Str(File), false, false);
        ASSERT_EQ(B->RowCount(), G->RowCount()) << StringToUtf8(Enc);
        for (int r = 0; r < G->RowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(StringToUtf8(B->Cells(c, r)), StringToUtf8(G->Cells(c, r))) << StringToUtf8(Enc) << " " << c << "," << r;
        if (Has("xmllint")) {
            int St = 0;
            const std::string Out = RunCmd("xmllint --noout --nonet '" + File.string() + "' 2>&1", St);
            EXPECT_EQ(St, 0) << StringToUtf8(Enc) << Out;
        }
        if (Has("python3")) {
            int St = 0;
            const std::string Out = Py("import sys, xml.etree.ElementTree as E\nr=E.parse(sys.argv[1]).getroot()\n"
                                       "print(len(r), ascii(r[1][1].text), ascii(r[4][1].text))\n",
                                       File, St);
            EXPECT_EQ(St, 0) << Out;
            EXPECT_NE(Out.find("'\\xdcn\\xefc\\xf6d\\xe9 \\u2713 \\u6f22\\u5b57 \\U0001f600' 'line1\\r\\nline2'"), std::string::npos)
                << StringToUtf8(Enc) << Out;
        }
    }
    G->XMLEncoding = u"EBCDIC";
    EXPECT_THROW(G->SaveToXML(Str(Dir / "x.xml"), u"rows", u"row", nullptr, true), EKivGridError);
}

TEST_F(HtmlXmlFiles, XmlReaderTakesAttributesAndTitles) {
    const String F = Str(Dir.WriteFile("att.xml", "<list><item id=\"1\" name=\"one\"/><item id=\"2\" name=\"two\"/></list>"));
    auto B = std::make_unique<TTestGrid>();
    B->LoadFromXML(F, false, false);
    EXPECT_EQ(B->Cells(0, 0), u"1");
    EXPECT_EQ(B->Cells(1, 1), u"two");
    // With titles: element names in the fixed row.
    const String T = Str(Dir.WriteFile("t.xml", "<l><r><code>A1</code><qty>3</qty></r><r><code>B2</code><qty>4</qty></r></l>"));
    auto C = std::make_unique<TTestGrid>();
    C->LoadFromXML(T, false, true);
    EXPECT_EQ(C->Cells(0, 0), u"code");
    EXPECT_EQ(C->Cells(1, 0), u"qty");
    EXPECT_EQ(C->Cells(0, 1), u"A1");
    EXPECT_EQ(C->Cells(1, 2), u"4");
}

TEST_F(HtmlXmlFiles, XmlDamagedOrHostileRefused) {
    G->SetCells(1, 1, u"keep");
    const int Rows = G->RowCount();
    struct TCase {
        const char* Name;
        std::string Xml;
    } Cases[] = {
        {"unclosed", "<l><r><a>1</a></r>"},
        {"not xml", "just text"},
        {"entity bomb",
         "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><l><r><x>&b;</x></r></l>"},
        {"external file", "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY f SYSTEM \"file:///etc/passwd\">]><l><r><x>&f;</x></r></l>"},
        {"empty", ""},
    };
    for (const TCase& C : Cases) {
        const String F = Str(Dir.WriteFile("bad.xml", C.Xml));
        try {
            G->LoadFromXML(F, false, false);
            ADD_FAILURE() << C.Name << ": no error";
        } catch (const Exception& E) {
            EXPECT_EQ(StringToUtf8(E.Message()).rfind("XMLDOM Parsing error", 0), 0u) << C.Name << ": " << E.what();
        }
        EXPECT_EQ(G->Cells(1, 1), u"keep") << C.Name;
        EXPECT_EQ(G->RowCount(), Rows) << C.Name;
    }
    try {
        G->LoadFromXML(Str(Dir / "none.xml"), false, false);
        ADD_FAILURE() << "no error";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), u"XML file not found");
    }
}

}  // namespace
