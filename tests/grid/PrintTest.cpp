// Printing the grid: a 1,000-row grid printed to PDF with title, date and page-numbered footer,
// the fixed row repeated on every page and the columns fitted to the page, read back with the
// poppler tools; page ranges chosen by the application; column pages; failures that leave no
// document behind.
#include <gtest/gtest.h>
#include <algorithm>
#include "grid/exchange/KivGridPreview.h"
#include "grid/exchange/KivGridPrint.h"
#include "host/rtl/DateFormat.h"
#include "host/rtl/SysUtils.h"
#include "host/win/RichText.h"
#include "tests/grid/PrintTestUtil.h"

namespace {

using namespace GridTests;
using namespace PrintTests;

// A row's code cell: "R" and four digits.
bool IsRowCode(const std::string& Word) {
    return Word.size() == 5 && Word[0] == 'R' &&
           std::all_of(Word.begin() + 1, Word.end(), [](char C) { return C >= '0' && C <= '9'; });
}

class PrintTest : public PdfPrintTest {
protected:
    // A catalogue: a header row, then Rows rows of code, name, price and stock.
    void FillCatalogue(int Rows, int NameLength = 0) {
        G->SetFixedCols(0);
        G->SetColCount(4);
        G->SetRowCount(Rows + 1);
        G->SetFixedRows(1);
        const char* Head[] = {"Code", "Name", "Price", "Stock"};
        for (int c = 0; c < 4; ++c) G->SetCells(c, 0, Utf8ToString(Head[c]));
        for (int r = 1; r <= Rows; ++r) {
            char Code[16];
            snprintf(Code, sizeof Code, "R%04d", r);
            std::string Name = "Item " + std::to_string(r);
            while (int(Name.size()) < NameLength) Name += " wide";
            G->SetCells(0, r, Utf8ToString(Code));
            G->SetCells(1, r, Utf8ToString(Name));
            G->SetCells(2, r, Utf8ToString(std::to_string(r * 3) + ".50"));
            G->SetCells(3, r, IntToStr(r % 17));
        }
    }
    // A thousand rows, wider than the page, with a title and the date above and page numbers
    // below, the heading repeated on every page and the columns fitted to the page's width.
    void ThousandRowCatalogue() {
        FillCatalogue(1000, 60);
        TPrintSettings* S = G->PrintSettings();
        S->Title = ppTopCenter;
        S->TitleText = u"Catalogue export";
        S->Date = ppTopLeft;
        S->DateFormat = u"yyyy-mm-dd";
        S->PageNr = ppBottomRight;
        S->PagePrefix = u"Page";
        S->RepeatFixedRows = true;
        S->FitToPage = fpAlways;
        S->JobName = u"Catalogue";
        S->FooterSize = 60;   // 6 mm above the sheet's edge
    }
};

}  // namespace

TEST_F(PrintTest, AThousandRowsPrintToPdfWithHeaderFooterPageNumbersRepeatedHeadingAndFit) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
    ThousandRowCatalogue();
    G->Print();
    const int Pages = G->PrintNrOfPages();
    ASSERT_GT(Pages, 10);
    EXPECT_LT(Pages, 60);
    EXPECT_EQ(PdfPages(Pdf()), Pages);

    const std::vector<std::string> Texts = PdfPageTexts(Pdf());
    ASSERT_EQ(int(Texts.size()), Pages);
    const std::string Today = StringToUtf8(FormatDateTime(u"yyyy-mm-dd", Now()));
    std::vector<int> Codes;
    for (int p = 0; p < Pages; ++p) {
        const std::string& T = Texts[size_t(p)];
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_NE(T.find("Catalogue export"), std::string::npos);
        EXPECT_NE(T.find(Today), std::string::npos);
        EXPECT_NE(T.find("Page " + std::to_string(p + 1) + "/" + std::to_string(Pages)), std::string::npos);
        // The heading row on every page, all four columns on it: the grid was fitted to the width.
        for (const char* H : {"Code", "Name", "Price", "Stock"}) EXPECT_NE(T.find(H), std::string::npos) << H;
        for (size_t At = T.find('R'); At != std::string::npos; At = T.find('R', At + 1))
            if (IsRowCode(T.substr(At, 5))) Codes.push_back(std::stoi(T.substr(At + 1, 4)));
    }
    // Every row exactly once, in order, across the pages.
    ASSERT_EQ(Codes.size(), 1000u);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(Codes[size_t(i)], i + 1);

    // Where things stand on each page: the date at the left and the title in the middle above
    // the heading, the heading once and above the rows, the rows down to the page number at
    // the bottom right.
    const std::vector<std::vector<TWordBox>> PageWords = PdfPageWords(Pdf());
    ASSERT_EQ(int(PageWords.size()), Pages);
    for (int p = 0; p < Pages; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::vector<TWordBox>& W = PageWords[size_t(p)];
        const TWordBox Title = FindWord(W, "Catalogue"), Date = FindWord(W, Today), Number = FindWord(W, "Page");
        ASSERT_FALSE(Title.Word.empty());
        ASSERT_FALSE(Date.Word.empty());
        ASSERT_FALSE(Number.Word.empty());
        int Headings = 0;
        TWordBox Heading;
        double RowsTop = 1e9, RowsBottom = -1, Pitch = 1e9, LastTop = -1;
        for (const TWordBox& B : W) {
            if (B.Word == "Code") ++Headings, Heading = B;
            if (IsRowCode(B.Word)) {
                RowsTop = std::min(RowsTop, B.Y0), RowsBottom = std::max(RowsBottom, B.Y1);
                if (LastTop >= 0) Pitch = std::min(Pitch, B.Y0 - LastTop);
                LastTop = B.Y0;
            }
        }
        ASSERT_EQ(Headings, 1);
        // The repeated heading keeps the first page's (fitted) size.
        EXPECT_NEAR(Heading.Y1 - Heading.Y0, FindWord(PageWords[0], "Code").Y1 - FindWord(PageWords[0], "Code").Y0, 0.5);
        ASSERT_GE(RowsBottom, 0);
        EXPECT_LT(Title.Y1, Heading.Y0);
        EXPECT_LT(Date.Y1, Heading.Y0);
        EXPECT_LE(Heading.Y1, RowsTop);
        EXPECT_LT(RowsBottom, Number.Y0);
        EXPECT_LT(Date.X1, Title.X0);
        EXPECT_LT(Title.X1, Number.X0);
        // Full pages reach down to the footer: less than three rows of room are left.
        if (p + 1 < Pages) { EXPECT_LT(Number.Y0 - RowsBottom, 3 * Pitch); }
    }
    // Fitting scaled the columns into the page's width.
    int Used = 0;
    for (int c = 0; c < 4; ++c) Used += G->PrintColWidth(c) + 20;
    EXPECT_LE(Used, G->PrintPageRect.Right - G->PrintPageRect.Left);
    EXPECT_GT(Used, (G->PrintPageRect.Right - G->PrintPageRect.Left) * 9 / 10);
}

// The preview draws the same pages: the first shows the title and the date at the top, the
// heading under them and the page number at the bottom; the second repeats everything above the
// first data row and numbers itself differently.
TEST_F(PrintTest, ThePreviewOfAThousandRowsShowsTheHeaderHeadingAndPageNumbers) {
    ThousandRowCatalogue();
    G->PrintSettings()->Borders = pbNoborder;   // ink bands are then the lines of text
    TKivGridPreview P(nullptr);
    P.SetGrid(G.get());
    const std::unique_ptr<TBitmap> First = P.RenderPage();
    EXPECT_GT(P.PageCount(), 10);
    P.SetPage(2);
    const std::unique_ptr<TBitmap> Second = P.RenderPage();
    const int W = First->Width(), H = First->Height();
    auto Inked = [](TBitmap* B, int y, int X0, int X1) {
        for (int x = X0; x < X1; ++x)
            if (IsDark(B->Canvas()->Pixels(x, y))) return true;
        return false;
    };
    // The bands of text lines from the top of the first page.
    std::vector<std::pair<int, int>> Bands;
    for (int y = 0; y < H; ++y) {
        if (!Inked(First.get(), y, 0, W)) continue;
        if (Bands.empty() || Bands.back().second < y - 1) Bands.push_back({y, y});
        Bands.back().second = y;
    }
    ASSERT_GT(Bands.size(), 20u);
    // The first band holds the date at the left and the title in the middle, nothing at the right.
    EXPECT_TRUE(Inked(First.get(), (Bands[0].first + Bands[0].second) / 2, 0, W / 4) ||
                Inked(First.get(), Bands[0].second - 1, 0, W / 4));
    int TitleInk = 0, RightInk = 0;
    for (int y = Bands[0].first; y <= Bands[0].second; ++y)
        for (int x = W / 3; x < W; ++x)
            if (IsDark(First->Canvas()->Pixels(x, y))) (x < 2 * W / 3 ? TitleInk : RightInk)++;
    EXPECT_GT(TitleInk, 20);
    EXPECT_EQ(RightInk, 0);
    // The last band is the page number at the bottom right, below the rows.
    const auto& Footer = Bands.back();
    EXPECT_GT(Footer.first, H * 9 / 10);
    EXPECT_FALSE(Inked(First.get(), (Footer.first + Footer.second) / 2, 0, W / 2));
    EXPECT_TRUE(Inked(First.get(), (Footer.first + Footer.second) / 2, W / 2, W));
    // Page two: the same pixels down to the first data row (the title, the date and the repeated
    // heading), different ones there and in the page number.
    int Same = 0;
    while (Same < H) {
        bool Equal = true;
        for (int x = 0; x < W && Equal; ++x) Equal = First->Canvas()->Pixels(x, Same) == Second->Canvas()->Pixels(x, Same);
        if (!Equal) break;
        ++Same;
    }
    ASSERT_LT(Same, H);
    EXPECT_GE(Same, Bands[1].second) << "the heading is not repeated";
    EXPECT_LE(Same, Bands[2].second) << "the first data rows are alike";
    bool FooterDiffers = false;
    for (int y = Footer.first; y <= Footer.second && !FooterDiffers; ++y)
        for (int x = W / 2; x < W && !FooterDiffers; ++x)
            FooterDiffers = First->Canvas()->Pixels(x, y) != Second->Canvas()->Pixels(x, y);
    EXPECT_TRUE(FooterDiffers);
}

TEST_F(PrintTest, WithoutFittingAWideGridPrintsColumnPagesNumberedRowPageDashColumnPage) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    FillCatalogue(30, 160);
    G->PrintSettings()->PageNr = ppBottomCenter;
    G->PrintSettings()->RepeatFixedCols = true;
    G->Print();
    const std::vector<std::string> Texts = PdfPageTexts(Pdf());
    ASSERT_GE(Texts.size(), 2u);
    EXPECT_EQ(int(Texts.size()), G->PrintNrOfPages());
    EXPECT_NE(Texts[0].find("1-1"), std::string::npos);
    EXPECT_NE(Texts[1].find("1-2"), std::string::npos);
    // The first column page holds the codes; the last holds the stock column.
    EXPECT_NE(Texts[0].find("R0030"), std::string::npos);
    EXPECT_NE(Texts.back().find("Stock"), std::string::npos);
}

TEST_F(PrintTest, TheApplicationChoosesThePagesAndTheirNumbersFollowTheDocument) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    FillCatalogue(200);
    G->PrintSettings()->PageNr = ppBottomLeft;
    struct TCase {
        int From, To, Offset;
        std::vector<std::string> Numbers;   // the numbers the printed pages show
    };
    G->PrintPreview(TBitmap().Canvas(), TRect(0, 0, 794, 1123));   // counts the pages on a canvas
    const int Total = G->PrintNrOfPages();
    ASSERT_GE(Total, 3);
    const std::string T = std::to_string(Total);
    const std::vector<TCase> Cases = {
        {2, 3, 0, {"2/" + T, "3/" + T}},
        {1, 1, 10, {"11/" + T}},
        {Total, Total, 0, {T + "/" + T}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::to_string(Case.From) + ".." + std::to_string(Case.To));
        G->PrintSettings()->PageNumberOffset = Case.Offset;
        int Offered = 0;
        G->OnPrintStart = [&](TObject*, int N, int& From, int& To) {
            Offered = N;
            From = Case.From;
            To = Case.To;
        };
        G->Print();
        EXPECT_GE(Offered, 3);
        const std::vector<std::string> Texts = PdfPageTexts(Pdf());
        ASSERT_EQ(Texts.size(), Case.Numbers.size());
        for (size_t i = 0; i < Texts.size(); ++i) EXPECT_NE(Texts[i].find(Case.Numbers[i]), std::string::npos) << Texts[i];
    }
    // A refused range prints nothing and leaves no file.
    std::filesystem::remove(Pdf());
    G->OnPrintStart = [](TObject*, int, int& From, int& To) { From = 3, To = 2; };
    G->Print();
    EXPECT_FALSE(std::filesystem::exists(Pdf()));
}

TEST_F(PrintTest, AFailureWhilePrintingLeavesNoDocumentAndIsReported) {
    FillCatalogue(100);
    struct TNotes : TTestGrid {
        std::vector<TGridExportState> States;
        void ExportNotification(TGridExportState S, int ARow) override {
            if (ARow < 0) States.push_back(S);
        }
    };
    auto N = std::make_unique<TNotes>();
    N->SetColCount(3);
    N->SetRowCount(300);
    for (int r = 0; r < 300; ++r) N->SetCells(1, r, u"text");
    N->OnPrintPage = [](TObject*, TCanvas*, int Page, int, int) {
        if (Page == 3) throw Exception(u"paper jam");
    };
    EXPECT_THROW(N->Print(), Exception);
    EXPECT_FALSE(std::filesystem::exists(Pdf()));
    ASSERT_FALSE(N->States.empty());
    EXPECT_EQ(N->States.front(), esExportStart);
    EXPECT_EQ(N->States.back(), esExportFail);
    EXPECT_FALSE(FPrinter->Printing());
    // The printer works again afterwards.
    N->OnPrintPage = nullptr;
    N->Print();
    EXPECT_TRUE(std::filesystem::exists(Pdf()));
    EXPECT_EQ(N->States.back(), esExportDone);
}

TEST_F(PrintTest, MarkupAndRichTextPrintAsTheyShowWithTheirFontsAndNotAsTheirSource) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    G->SetColCount(2);
    G->SetRowCount(4);
    G->SetFixedRows(0);
    G->SetFixedCols(0);
    G->EnableHTML = true;
    G->SetCells(0, 0, u"<b>Heavy</b> markup <i>\u00dcn\u00efcode</i> &amp; more");
    // Rich text with its second word bold.
    const String Rich = u"Rich wording here";
    std::vector<RichText::TFormat> F(Rich.size());
    for (size_t i = 5; i < 12; ++i) F[i].Bold = true;
    const std::string Rtf = RichText::WriteRtf(Rich, F);
    G->SetCells(0, 1, String(Rtf.begin(), Rtf.end()));
    G->SetCells(0, 2, u"plain cell");
    G->Print();
    const std::vector<std::string> Texts = PdfPageTexts(Pdf());
    ASSERT_EQ(Texts.size(), 1u);
    const std::string& T = Texts[0];
    EXPECT_NE(T.find("Heavy markup \xc3\x9cn\xc3\xaf" "code & more"), std::string::npos) << T;
    EXPECT_NE(T.find("Rich wording here"), std::string::npos) << T;
    EXPECT_NE(T.find("plain cell"), std::string::npos) << T;
    for (const char* Source : {"<b>", "&amp;", "rtf", "fonttbl", "\\b"}) EXPECT_EQ(T.find(Source), std::string::npos) << Source;
    // The bold runs are set in a bold face: without them the document has none.
    const std::string Fonts = RunTool("pdffonts " + Quote(Pdf()) + " 2>/dev/null");
    EXPECT_NE(Fonts.find("Bold"), std::string::npos) << Fonts;
    G->SetCells(0, 0, u"Heavy markup");
    G->SetCells(0, 1, u"Rich wording here");
    G->Print();
    EXPECT_EQ(RunTool("pdffonts " + Quote(Pdf()) + " 2>/dev/null").find("Bold"), std::string::npos);
}

// Title lines written in markup print as markup: above the cells at a top position, below them
// otherwise, in their bold face and without their tags.
TEST_F(PrintTest, AMarkupTitlePrintsAsMarkupAboveOrBelowTheCells) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    FillCatalogue(3);
    G->EnableHTML = true;
    G->PrintSettings()->TitleLines()->Add(u"<b>Annual</b> list &amp; prices");
    for (TPrintPosition P : {ppTopCenter, ppBottomLeft}) {
        SCOPED_TRACE(int(P));
        G->PrintSettings()->Title = P;
        G->Print();
        const std::vector<std::string> Texts = PdfPageTexts(Pdf());
        ASSERT_EQ(Texts.size(), 1u);
        const std::string& T = Texts[0];
        const size_t Title = T.find("Annual list & prices"), FirstCell = T.find("R0001"), LastCell = T.find("R0003");
        ASSERT_NE(Title, std::string::npos) << T;
        ASSERT_NE(FirstCell, std::string::npos) << T;
        if (P == ppTopCenter) EXPECT_LT(Title, FirstCell) << T;
        else EXPECT_GT(Title, LastCell) << T;
        // The title's words do not overlap the cells: above the first row or below the last.
        const std::vector<TWordBox> Words = PdfWords(Pdf());
        const TWordBox Annual = FindWord(Words, "Annual"), Code = FindWord(Words, "Code"), Last = FindWord(Words, "R0003");
        ASSERT_FALSE(Annual.Word.empty()) << T;
        ASSERT_FALSE(Code.Word.empty()) << T;
        ASSERT_FALSE(Last.Word.empty()) << T;
        if (P == ppTopCenter) EXPECT_LT(Annual.Y1, Code.Y0) << T;
        else EXPECT_GT(Annual.Y0, Last.Y1) << T;
        for (const char* Source : {"<b>", "&amp;"}) EXPECT_EQ(T.find(Source), std::string::npos) << Source;
        EXPECT_NE(RunTool("pdffonts " + Quote(Pdf()) + " 2>/dev/null").find("Bold"), std::string::npos);
    }
}

TEST_F(PrintTest, TurnedTextPrintsUpTheCellAndLongTextsEndInAnEllipsisWithEnhTextSize) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    G->SetColCount(3);
    G->SetRowCount(3);
    G->SetFixedRows(0);
    G->SetFixedCols(0);
    G->AddRotated(0, 0, 90, u"Turned");
    G->SetCells(1, 0, u"Level");
    G->SetColWidths(2, 60);
    G->SetCells(2, 0, u"A long description that cannot fit tailword");
    G->PrintSettings()->NoAutoSize = true;
    G->EnhTextSize = true;
    G->Print();
    // Word boxes from the PDF: the turned word stands upright, the level one lies flat.
    const std::vector<TWordBox> Words = PdfWords(Pdf());
    auto WordBox = [&](const std::string& Word) {
        const TWordBox B = FindWord(Words, Word);
        if (B.Word.empty()) return std::pair<double, double>(-1, -1);
        return std::pair<double, double>(B.X1 - B.X0, B.Y1 - B.Y0);
    };
    const auto [TW, TH] = WordBox("Turned");
    const auto [LW, LH] = WordBox("Level");
    ASSERT_GT(TW, 0);
    ASSERT_GT(LW, 0);
    EXPECT_GT(TH, TW * 2);
    EXPECT_GT(LW, LH * 2);
    const std::string T = PdfPageTexts(Pdf()).at(0);
    EXPECT_NE(T.find("A long"), std::string::npos) << T;
    EXPECT_NE(T.find("..."), std::string::npos) << T;
    EXPECT_EQ(T.find("tailword"), std::string::npos) << T;
    // Without it the text is cut at the cell's edge but not shortened.
    G->EnhTextSize = false;
    G->Print();
    EXPECT_EQ(PdfPageTexts(Pdf()).at(0).find("..."), std::string::npos);
}
