#pragma once
// What the printing tests share: a PDF printer of the test's own, the poppler tools that read
// the documents back (text, word boxes, page pixels), and pixel searches on preview pages.
#include <gtest/gtest.h>
#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include "host/platform/PlatformPrint.h"
#include "host/vcl/Printers.h"
#include "tests/grid/GridTestUtil.h"
#include "tests/support/TempFolder.h"

namespace PrintTests {

inline std::string RunTool(const std::string& Command) {
    std::string Out;
    if (FILE* P = popen(Command.c_str(), "r")) {
        char Buf[4096];
        size_t N;
        while ((N = fread(Buf, 1, sizeof Buf, P)) > 0) Out.append(Buf, N);
        pclose(P);
    }
    return Out;
}

inline bool HavePoppler() {
    return system("command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") == 0;
}
inline bool HavePdfToPpm() { return system("command -v pdftoppm >/dev/null 2>&1") == 0; }
inline std::string Quote(const std::filesystem::path& P) { return "'" + P.string() + "'"; }

inline int PdfPages(const std::filesystem::path& P) {
    const std::string Info = RunTool("pdfinfo " + Quote(P) + " 2>/dev/null");
    const size_t Label = Info.find("Pages:");
    if (Label == std::string::npos) return -1;
    const size_t Number = Info.find_first_not_of(" \t", Label + 6);
    if (Number == std::string::npos || !std::isdigit(static_cast<unsigned char>(Info[Number]))) return -1;
    return std::stoi(Info.substr(Number));
}

// The text of each page, as pdftotext gives it (pages end with a form feed).
inline std::vector<std::string> PdfPageTexts(const std::filesystem::path& P) {
    const std::string All = RunTool("pdftotext -enc UTF-8 " + Quote(P) + " - 2>/dev/null");
    std::vector<std::string> Pages;
    size_t From = 0;
    for (size_t F = All.find('\f'); F != std::string::npos; F = All.find('\f', From)) {
        Pages.push_back(All.substr(From, F - From));
        From = F + 1;
    }
    return Pages;
}

// A word of a PDF and its box in points, y growing downwards from the sheet's top.
struct TWordBox {
    std::string Word;
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};
// The number in attribute Name="..." of a tag; false when the tag has none.
inline bool TagNumber(const std::string& Tag, const std::string& Name, double& Value) {
    const size_t At = Tag.find(" " + Name + "=\"");
    if (At == std::string::npos) return false;
    Value = std::stod(Tag.substr(At + Name.size() + 3));
    return true;
}
// The words of each page (pdftotext's word elements: <word xMin=".." yMin=".." xMax=".." yMax="..">).
inline std::vector<std::vector<TWordBox>> PdfPageWords(const std::filesystem::path& P) {
    const std::string Box = RunTool("pdftotext -bbox -enc UTF-8 " + Quote(P) + " - 2>/dev/null");
    std::vector<std::vector<TWordBox>> Pages;
    for (size_t At = Box.find("<"); At != std::string::npos; At = Box.find("<", At + 1)) {
        if (Box.compare(At, 6, "<page ") == 0) Pages.emplace_back();
        if (Box.compare(At, 6, "<word ") != 0 || Pages.empty()) continue;
        const size_t TagEnd = Box.find('>', At);
        const size_t TextEnd = Box.find('<', TagEnd);
        if (TagEnd == std::string::npos || TextEnd == std::string::npos) break;
        const std::string Tag = Box.substr(At, TagEnd - At);
        TWordBox W;
        W.Word = Box.substr(TagEnd + 1, TextEnd - TagEnd - 1);
        if (TagNumber(Tag, "xMin", W.X0) && TagNumber(Tag, "yMin", W.Y0) && TagNumber(Tag, "xMax", W.X1) &&
            TagNumber(Tag, "yMax", W.Y1))
            Pages.back().push_back(W);
    }
    return Pages;
}
// The words of the whole document.
inline std::vector<TWordBox> PdfWords(const std::filesystem::path& P) {
    std::vector<TWordBox> Words;
    for (std::vector<TWordBox>& Page : PdfPageWords(P)) Words.insert(Words.end(), Page.begin(), Page.end());
    return Words;
}
// The first box of Word; Word empty when it is not in the document.
inline TWordBox FindWord(const std::vector<TWordBox>& Words, const std::string& Word) {
    for (const TWordBox& B : Words)
        if (B.Word == Word) return B;
    return TWordBox();
}

// The first page of a PDF as pixels (0xRRGGBB) at Dpi, read from pdftoppm's PPM output.
struct TPagePixels {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Rgb;
    uint32_t At(int X, int Y) const { return Rgb[size_t(Y) * size_t(Width) + size_t(X)]; }
};
inline TPagePixels PdfFirstPage(const std::filesystem::path& P, int Dpi) {
    const std::string Ppm = RunTool("pdftoppm -f 1 -l 1 -r " + std::to_string(Dpi) + " " + Quote(P) + " 2>/dev/null");
    TPagePixels Out;
    // "P6", width, height, maximum, one blank, then the samples.
    size_t Pos = 0;
    std::vector<long> Fields;
    while (Fields.size() < 4 && Pos < Ppm.size()) {
        while (Pos < Ppm.size() && isspace(static_cast<unsigned char>(Ppm[Pos]))) ++Pos;
        const size_t Start = Pos;
        while (Pos < Ppm.size() && !isspace(static_cast<unsigned char>(Ppm[Pos]))) ++Pos;
        const std::string F = Ppm.substr(Start, Pos - Start);
        if (Fields.empty() && F != "P6") return Out;
        Fields.push_back(Fields.empty() ? 0 : std::stol(F));
    }
    if (Fields.size() < 4 || Fields[3] != 255) return Out;
    ++Pos;
    const size_t W = size_t(Fields[1]), H = size_t(Fields[2]);
    if (Ppm.size() < Pos + W * H * 3) return Out;
    Out.Width = int(W), Out.Height = int(H);
    Out.Rgb.resize(W * H);
    for (size_t i = 0; i < W * H; ++i) {
        const auto* S = reinterpret_cast<const unsigned char*>(Ppm.data() + Pos + i * 3);
        Out.Rgb[i] = uint32_t(S[0]) << 16 | uint32_t(S[1]) << 8 | S[2];
    }
    return Out;
}

// Colour tests on 0xRRGGBB values (pdftoppm) and on TColor values (0xBBGGRR, the preview).
inline bool RedRgb(uint32_t V) { return ((V >> 16) & 0xFF) > 180 && ((V >> 8) & 0xFF) < 90 && (V & 0xFF) < 90; }
inline bool Reddish(uint32_t V) { return (V & 0xFF) > 180 && ((V >> 8) & 0xFF) < 90 && ((V >> 16) & 0xFF) < 90; }
inline bool Yellowish(uint32_t V) { return (V & 0xFF) > 180 && ((V >> 8) & 0xFF) > 180 && ((V >> 16) & 0xFF) < 90; }
inline bool NotWhite(uint32_t V) { return (V & 0xFFFFFF) != 0xFFFFFF; }
inline bool IsDark(TColor C) {
    const uint32_t V = uint32_t(ColorToRGB(C));
    return (V & 0xFF) < 100 && ((V >> 8) & 0xFF) < 100 && ((V >> 16) & 0xFF) < 100;
}
// Tenths of a millimetre as pixels of a preview page (96 per inch).
inline int ToPixels(int TenthsOfMm) { return TenthsOfMm * 96 / 254; }

// A grid of six 110-pixel columns and three rows without fixed cells, printed without borders,
// at its own size and with its graphics: the layout the cell-content print tests measure in.
inline void SetUpCellPrintGrid(TKivStringGrid& G) {
    G.SetColCount(6);
    G.SetRowCount(3);
    G.SetFixedCols(0);
    G.SetFixedRows(0);
    for (int c = 0; c < 6; ++c) G.SetColWidths(c, 110);
    G.PrintSettings()->Borders = pbNoborder;
    G.PrintSettings()->NoAutoSize = true;
    G.PrintSettings()->PrintGraphics = true;
}

// The box of the pixels matching Want inside [X0, X1) of a page; empty when none match.
inline TRect PixelBox(TBitmap* Page, int X0, int X1, const std::function<bool(uint32_t)>& Want) {
    TRect B(100000, 100000, -1, -1);
    for (int y = 0; y < Page->Height(); ++y)
        for (int x = std::max(0, X0); x < std::min(X1, Page->Width()); ++x)
            if (Want(uint32_t(ColorToRGB(Page->Canvas()->Pixels(x, y))))) {
                B.Left = std::min(B.Left, x), B.Top = std::min(B.Top, y);
                B.Right = std::max(B.Right, x + 1), B.Bottom = std::max(B.Bottom, y + 1);
            }
    return B.Right < 0 ? TRect() : B;
}

// A grid test whose printer writes its documents to one PDF file.
class PdfPrintTest : public GridTests::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        FPrinter = new TPrinter;
        FOld = SetPrinter(FPrinter);
        const int Pdf = FPrinter->Printers()->IndexOf(Platform::PdfPrinterName());
        ASSERT_GE(Pdf, 0);
        FPrinter->SetPrinterIndex(Pdf);
        FPrinter->SetFileName(String((Tmp / "grid.pdf").u16string()));
    }
    void TearDown() override {
        delete SetPrinter(FOld);
        GridTest::TearDown();
    }
    std::filesystem::path Pdf() const { return Tmp / "grid.pdf"; }
    TestSupport::TTempFolder Tmp;
    TPrinter* FPrinter = nullptr;
    TPrinter* FOld = nullptr;
};

}  // namespace PrintTests
