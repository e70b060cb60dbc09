// Cell content on the printed page: the application's own cell drawing in device pixels, rich
// text broken into lines in a wrapping cell, cells whose objects paint themselves, icons and
// progress pies; each checked on the preview page's pixels and in the PDF's words or pixels.
#include <gtest/gtest.h>
#include <cmath>
#include "grid/exchange/KivGridPreview.h"
#include "grid/exchange/KivGridPrint.h"
#include "host/win/RichText.h"
#include "tests/grid/PrintTestUtil.h"

namespace {

using namespace GridTests;
using namespace PrintTests;

bool Limeish(uint32_t V) { return (V & 0xFF) < 90 && ((V >> 8) & 0xFF) > 180 && ((V >> 16) & 0xFF) < 90; }
bool Blueish(uint32_t V) { return (V & 0xFF) < 90 && ((V >> 8) & 0xFF) < 90 && ((V >> 16) & 0xFF) > 180; }
bool Dark(uint32_t V) { return IsDark(TColor(V)); }

class PrintCellContentTest : public PdfPrintTest {
protected:
    void SetUp() override {
        PdfPrintTest::SetUp();
        SetUpCellPrintGrid(*G);
    }
    std::unique_ptr<TBitmap> Render() {
        TKivGridPreview P(nullptr);
        P.SetGrid(G.get());
        return P.RenderPage();
    }
    int ColLeft(int c) { return ToPixels(G->PrintColOffset(c)); }
};

// An object that paints its cell itself, in one colour over the whole rectangle it is given.
struct TSelfPaintedCell : TObject, IKivGridCell {
    TSelfPaintedCell(int W, int H) : FW(W), FH(H) {}
    void Draw(TCanvas* Canvas, const TRect& R, int Col, int Row, bool Selected, TStringGrid* Grid) override {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(clBlue);
        Canvas->FillRect(R);
        Given = R, GivenCol = Col, GivenRow = Row, GivenSelected = Selected, GivenGrid = Grid;
        ++Draws;
    }
    int GetWidth() override { return FW; }
    int GetHeight() override { return FH; }
    bool IsBackground() override { return false; }
    int FW, FH;
    TRect Given;
    int GivenCol = -1, GivenRow = -1, Draws = 0;
    bool GivenSelected = true;
    TStringGrid* GivenGrid = nullptr;
};

// A 16 x 16 icon: an opaque red square of 8 x 8 in a transparent frame 4 pixels wide.
std::unique_ptr<TIcon> FramedRedIcon() {
    uint8_t MaskRows[16 * 2];
    std::vector<uint32_t> Px(16 * 16, 0);
    for (int y = 0; y < 16; ++y) {
        uint16_t Bits = 0;
        for (int x = 0; x < 16; ++x) {
            const bool Opaque = x >= 4 && x < 12 && y >= 4 && y < 12;
            if (!Opaque) Bits |= uint16_t(0x8000 >> x);
            else Px[size_t(y * 16 + x)] = 0x00FF0000;
        }
        MaskRows[y * 2] = uint8_t(Bits >> 8);
        MaskRows[y * 2 + 1] = uint8_t(Bits & 0xFF);
    }
    ICONINFO II{};
    II.fIcon = TRUE;
    II.hbmMask = CreateBitmap(16, 16, 1, 1, MaskRows);
    II.hbmColor = CreateBitmap(16, 16, 1, 32, Px.data());
    auto Icon = std::make_unique<TIcon>();
    Icon->SetHandle(CreateIconIndirect(&II));
    DeleteObject(II.hbmMask);
    DeleteObject(II.hbmColor);
    return Icon;
}

// Which quarters of a pie (upper right, lower right, lower left, upper left) are filled, for
// the percentages the tests print.
struct TPieCase {
    int Percent;
    bool Filled[4];
};
const TPieCase PieCases[] = {{0, {false, false, false, false}},
                             {25, {true, false, false, false}},
                             {50, {true, true, false, false}},
                             {75, {true, true, true, false}},
                             {100, {true, true, true, true}}};

}  // namespace

// The handler draws in the canvas's device pixels: it gets the row's box of its cell in them,
// the canvas in pixel mode with the print font at its point size, and the cells after it print
// in the page's own units again.
TEST_F(PrintCellContentTest, CustomCellDrawGetsItsCellInDevicePixels) {
    G->SetCells(2, 0, u"Above");
    G->SetCells(2, 2, u"Below");
    G->SetCells(3, 1, u"Right");
    G->PrintSettings()->Font()->SetSize(12);
    TRect Given;
    int Mode = -1, Size = -1, Calls = 0;
    bool Printing = false;
    G->OnCustomCellDraw = [&](TObject*, TCanvas* Canvas, int ACol, int ARow, TGridDrawState, TRect ARect, bool P) {
        if (ACol != 2 || ARow != 1) return;
        ++Calls;
        Given = ARect, Mode = GetMapMode(Canvas->Handle()), Size = Canvas->Font()->Size(), Printing = P;
        Canvas->Brush()->SetColor(clLime);
        Canvas->FillRect(ARect);
    };
    const std::unique_ptr<TBitmap> Page = Render();
    ASSERT_GE(Calls, 1);
    EXPECT_EQ(Mode, MM_TEXT);
    EXPECT_EQ(Size, 12);
    EXPECT_TRUE(Printing);
    // The preview's device is the page bitmap: the box is the cell's column, between its rows.
    EXPECT_NEAR(Given.Left, ColLeft(2), 2);
    EXPECT_NEAR(Given.Right, ColLeft(3), 2);
    ASSERT_GT(Given.Bottom, Given.Top + 5);
    const TRect Lime = PixelBox(Page.get(), 0, Page->Width(), Limeish);
    ASSERT_FALSE(Lime.IsEmpty());
    EXPECT_NEAR(Lime.Left, Given.Left, 1);
    EXPECT_NEAR(Lime.Right, Given.Right, 1);
    EXPECT_NEAR(Lime.Top, Given.Top, 1);
    EXPECT_NEAR(Lime.Bottom, Given.Bottom, 1);
    const TRect Above = PixelBox(Page.get(), ColLeft(2), ColLeft(3), [&](uint32_t V) { return Dark(V); });
    ASSERT_FALSE(Above.IsEmpty());
    EXPECT_LT(Above.Top, Lime.Top);
    // The next cell's text, in its column and at the custom box's height.
    const TRect Right = PixelBox(Page.get(), ColLeft(3), ColLeft(4), Dark);
    ASSERT_FALSE(Right.IsEmpty()) << "the cell after the handler did not print";
    EXPECT_GE(Right.Top, Lime.Top - 1);
    EXPECT_LE(Right.Bottom, Lime.Bottom + 1);
}

// On paper: a word the handler writes at its box's top left lands in its cell, between the
// rows above and below, in the size of the cell text beside it.
TEST_F(PrintCellContentTest, CustomCellDrawWritesIntoItsCellOnThePrintedPage) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    G->SetCells(1, 0, u"Above");
    G->SetCells(1, 2, u"Below");
    G->SetCells(0, 1, u"Beside");
    G->OnCustomCellDraw = [&](TObject*, TCanvas* Canvas, int ACol, int ARow, TGridDrawState, TRect ARect, bool) {
        if (ACol == 1 && ARow == 1) {
            Canvas->Brush()->SetStyle(bsClear);
            Canvas->TextOut(ARect.Left + 4, ARect.Top + 4, u"Custom");
        }
    };
    G->Print();
    const std::vector<TWordBox> Words = PdfWords(Pdf());
    const TWordBox Custom = FindWord(Words, "Custom"), Above = FindWord(Words, "Above");
    const TWordBox Below = FindWord(Words, "Below"), Beside = FindWord(Words, "Beside");
    ASSERT_FALSE(Custom.Word.empty()) << "the handler's word is not on the page";
    ASSERT_FALSE(Above.Word.empty());
    ASSERT_FALSE(Below.Word.empty());
    ASSERT_FALSE(Beside.Word.empty());
    EXPECT_NEAR(Custom.X0, Above.X0, 6);
    EXPECT_GT(Custom.Y0, Above.Y1 - 1);
    EXPECT_LT(Custom.Y1, Below.Y0 + 1);
    EXPECT_NEAR(Custom.Y0, Beside.Y0, 6);
    const double Height = Custom.Y1 - Custom.Y0, CellHeight = Beside.Y1 - Beside.Y0;
    EXPECT_GT(Height, CellHeight * 0.7);
    EXPECT_LT(Height, CellHeight * 1.4);
}

// Rich text in a cell that wraps breaks at blanks within the column, the row grows to hold the
// lines, and the runs keep their faces; without wrapping it stays on one line.
TEST_F(PrintCellContentTest, RichTextBreaksIntoLinesInAWrappingCell) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    G->SetColWidths(0, 100);
    const String Rich = u"Alpha beta gamma delta epsilon zeta eta theta";
    std::vector<RichText::TFormat> F(Rich.size());
    for (size_t i = 11; i < 16; ++i) F[i].Bold = true;   // gamma
    for (size_t i = 41; i < Rich.size(); ++i) F[i].AutoColor = false, F[i].Color = 0x0000FF;   // theta, red
    const std::string Rtf = RichText::WriteRtf(Rich, F);
    G->SetCells(0, 0, String(Rtf.begin(), Rtf.end()));
    G->SetCells(0, 1, u"Next");
    const char* Names[] = {"Alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta"};
    G->SetWordWrap(true);
    G->Print();
    std::vector<TWordBox> Words = PdfWords(Pdf());
    const TWordBox Alpha = FindWord(Words, "Alpha"), Next = FindWord(Words, "Next");
    ASSERT_FALSE(Alpha.Word.empty());
    ASSERT_FALSE(Next.Word.empty());
    const double ColumnRight = Alpha.X0 + 100 * 0.75;   // 100 pixels at 96 per inch, in points
    std::vector<double> LineTops;
    for (const char* N : Names) {
        SCOPED_TRACE(N);
        const TWordBox B = FindWord(Words, N);
        ASSERT_FALSE(B.Word.empty());
        EXPECT_LE(B.X1, ColumnRight);
        EXPECT_LT(B.Y1, Next.Y0 + 1);   // the next row starts below the last line
        if (LineTops.empty() || std::abs(LineTops.back() - B.Y0) > 2) LineTops.push_back(B.Y0);
    }
    EXPECT_GE(LineTops.size(), 3u);
    for (size_t i = 1; i < LineTops.size(); ++i) EXPECT_GT(LineTops[i], LineTops[i - 1]);   // read top down
    EXPECT_NE(RunTool("pdffonts " + Quote(Pdf()) + " 2>/dev/null").find("Bold"), std::string::npos);

    // The preview breaks the same way: the red last word lies below the first line.
    const std::unique_ptr<TBitmap> Page = Render();
    const TRect Red = PixelBox(Page.get(), ColLeft(0), ColLeft(1), Reddish);
    const TRect Ink = PixelBox(Page.get(), ColLeft(0), ColLeft(1), Dark);
    ASSERT_FALSE(Red.IsEmpty());
    ASSERT_FALSE(Ink.IsEmpty());
    EXPECT_GT(Red.Top, Ink.Top + 2 * (Red.Bottom - Red.Top) / 2);
    EXPECT_LE(Red.Right, ColLeft(1));

    G->SetWordWrap(false);
    G->Print();
    Words = PdfWords(Pdf());
    for (const char* N : {"Alpha", "beta", "gamma"}) {
        const TWordBox B = FindWord(Words, N);
        ASSERT_FALSE(B.Word.empty()) << N;
        EXPECT_NEAR(B.Y0, FindWord(Words, "Alpha").Y0, 1) << N;
    }
}

// An object that paints its own cell paints on a bitmap of its own size (the graphic's where
// it gives none), which lands in its cell; an object that cannot paint prints nothing.
TEST_F(PrintCellContentTest, SelfPaintingCellsPrintAtTheirOwnSize) {
    TSelfPaintedCell Sized(30, 12), Unsized(0, 0);
    TObject Mute;
    G->AddInterfacedCell(1, 1, &Sized);
    G->AddInterfacedCell(3, 1, &Unsized);
    G->AddInterfacedCell(4, 1, &Mute);
    const std::unique_ptr<TBitmap> Page = Render();
    EXPECT_EQ(Sized.Given, TRect(0, 0, 30, 12));
    EXPECT_EQ(Sized.GivenCol, 1);
    EXPECT_EQ(Sized.GivenRow, 1);
    EXPECT_FALSE(Sized.GivenSelected);
    EXPECT_EQ(Sized.GivenGrid, G.get());
    const TRect Box = PixelBox(Page.get(), ColLeft(1), ColLeft(2), Blueish);
    ASSERT_FALSE(Box.IsEmpty()) << "the object's painting is not on the page";
    EXPECT_NEAR(Box.Right - Box.Left, 30, 2);
    EXPECT_NEAR(Box.Bottom - Box.Top, 12, 2);
    EXPECT_LE(Box.Right, ColLeft(2));
    // Without a size of its own it gets the cell's.
    ASSERT_GE(Unsized.Draws, 1);
    EXPECT_NEAR(Unsized.Given.Right, G->ColWidths(3), 2);
    EXPECT_NEAR(Unsized.Given.Bottom, G->RowHeights(1), 2);
    const TRect Whole = PixelBox(Page.get(), ColLeft(3), ColLeft(4), Blueish);
    ASSERT_FALSE(Whole.IsEmpty());
    EXPECT_GT(Whole.Right - Whole.Left, 100);
    EXPECT_TRUE(PixelBox(Page.get(), ColLeft(4), ColLeft(5), NotWhite).IsEmpty());
    G->RemoveInterfacedCell(1, 1);
    G->RemoveInterfacedCell(3, 1);
    G->RemoveInterfacedCell(4, 1);
}

// An icon prints at its size in its cell, its transparent parts showing the cell's colour.
TEST_F(PrintCellContentTest, IconsPrintOverTheCellsColour) {
    const std::unique_ptr<TIcon> Icon = FramedRedIcon();
    G->SetColors(3, 1, clYellow);
    G->AddIcon(3, 1, Icon.get(), haLeft, vaTop);
    const std::unique_ptr<TBitmap> Page = Render();
    const TRect Red = PixelBox(Page.get(), ColLeft(3), ColLeft(4), Reddish);
    ASSERT_FALSE(Red.IsEmpty()) << "no icon printed";
    EXPECT_NEAR(Red.Right - Red.Left, 8, 1);
    EXPECT_NEAR(Red.Bottom - Red.Top, 8, 1);
    // The transparent frame around the red square shows the yellow cell.
    for (const TPoint& P : {TPoint(Red.Left - 2, Red.Top + 3), TPoint(Red.Right + 1, Red.Top + 3),
                            TPoint(Red.Left + 3, Red.Top - 2), TPoint(Red.Left + 3, Red.Bottom + 1)})
        EXPECT_TRUE(Yellowish(uint32_t(ColorToRGB(Page->Canvas()->Pixels(P.X, P.Y))))) << P.X << "," << P.Y;
    G->RemoveIcon(3, 1);
}

// Pies print with their sector filled clockwise from twelve o'clock, on the preview and in the
// PDF.
TEST_F(PrintCellContentTest, ProgressPiesFillTheirSectorOnThePage) {
    for (int c = 0; c < 5; ++c) G->AddProgressPie(c, 1, clRed, PieCases[c].Percent);
    const std::unique_ptr<TBitmap> Page = Render();
    for (int c = 0; c < 5; ++c) {
        const TPieCase& K = PieCases[c];
        SCOPED_TRACE(std::to_string(K.Percent) + "%");
        // The disc's outline gives its middle.
        const TRect Disc = PixelBox(Page.get(), ColLeft(c), ColLeft(c + 1), [](uint32_t V) {
            const int R = V & 0xFF, Gr = (V >> 8) & 0xFF, B = (V >> 16) & 0xFF;
            return std::abs(R - 128) < 30 && std::abs(Gr - 128) < 30 && std::abs(B - 128) < 30;
        });
        ASSERT_FALSE(Disc.IsEmpty());
        EXPECT_NEAR(Disc.Right - Disc.Left, 20, 2);
        const int MX = (Disc.Left + Disc.Right) / 2, MY = (Disc.Top + Disc.Bottom) / 2, Q = 4;
        const TPoint Probes[4] = {{MX + Q, MY - Q}, {MX + Q, MY + Q}, {MX - Q, MY + Q}, {MX - Q, MY - Q}};
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(Reddish(uint32_t(ColorToRGB(Page->Canvas()->Pixels(Probes[q].X, Probes[q].Y)))), K.Filled[q])
                << "quarter " << q;
    }

    if (!HavePoppler() || !HavePdfToPpm()) GTEST_SKIP() << "poppler-utils are not installed";
    // Labels above the pies find their columns on the sheet.
    for (int c = 0; c < 5; ++c) G->SetCells(c, 0, Utf8ToString("P" + std::to_string(PieCases[c].Percent)));
    G->Print();
    const std::vector<TWordBox> Words = PdfWords(Pdf());
    const TPagePixels Sheet = PdfFirstPage(Pdf(), 144);   // two pixels a point
    ASSERT_GT(Sheet.Width, 0);
    for (int c = 0; c < 5; ++c) {
        const TPieCase& K = PieCases[c];
        SCOPED_TRACE("printed " + std::to_string(K.Percent) + "%");
        const TWordBox Label = FindWord(Words, "P" + std::to_string(K.Percent));
        ASSERT_FALSE(Label.Word.empty());
        // The pie lies in the row below its label, within the label's column.
        // Columns are 88 points apart, 176 pixels here.
        const int X0 = int(Label.X0 * 2) - 10, X1 = X0 + 150;
        const int Y0 = int(Label.Y1 * 2) + 2, Y1 = Y0 + 60;
        // Ink, not the faint seams between the page image's strips.
        auto Inked = [](uint32_t V) { return ((V >> 16) & 0xFF) < 200 || ((V >> 8) & 0xFF) < 200 || (V & 0xFF) < 200; };
        TRect Disc(100000, 100000, -1, -1);
        for (int y = Y0; y < std::min(Y1, Sheet.Height); ++y)
            for (int x = std::max(0, X0); x < std::min(X1, Sheet.Width); ++x)
                if (Inked(Sheet.At(x, y))) {
                    Disc.Left = std::min(Disc.Left, x), Disc.Top = std::min(Disc.Top, y);
                    Disc.Right = std::max(Disc.Right, x + 1), Disc.Bottom = std::max(Disc.Bottom, y + 1);
                }
        ASSERT_GT(Disc.Right, 0) << "no pie on the printed page";
        EXPECT_NEAR(Disc.Right - Disc.Left, 30, 4);   // 20 screen pixels are 15 points
        const int MX = (Disc.Left + Disc.Right) / 2, MY = (Disc.Top + Disc.Bottom) / 2, Q = 6;
        const TPoint Probes[4] = {{MX + Q, MY - Q}, {MX + Q, MY + Q}, {MX - Q, MY + Q}, {MX - Q, MY - Q}};
        for (int q = 0; q < 4; ++q) EXPECT_EQ(RedRgb(Sheet.At(Probes[q].X, Probes[q].Y)), K.Filled[q]) << "quarter " << q;
    }
}

// A password cell prints masked as it shows, every character the password character.
TEST_F(PrintCellContentTest, PasswordCellsPrintMasked) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    G->PasswordChar = u'#';
    G->OnIsPasswordCell = [](TObject*, int ARow, int ACol, bool& IsPassword) { IsPassword = ACol == 1 && ARow == 1; };
    G->SetCells(1, 1, u"secret");
    G->SetCells(2, 1, u"visible");
    G->Print();
    const std::vector<TWordBox> Words = PdfWords(Pdf());
    EXPECT_FALSE(FindWord(Words, "visible").Word.empty());
    EXPECT_TRUE(FindWord(Words, "secret").Word.empty()) << "the password is on the page";
    EXPECT_FALSE(FindWord(Words, "######").Word.empty());
}

// Turned text of two lines prints as two lines: the second follows the first across the line
// direction (below it unturned, right of it turned a quarter left).
TEST_F(PrintCellContentTest, TurnedTextOfSeveralLinesPrintsAsSeveralLines) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    G->SetRowHeights(1, 120);
    G->AddRotated(1, 1, 0, u"alpha\r\nbeta");
    G->AddRotated(3, 1, 90, u"gamma\r\ndelta");
    G->Print();
    const std::vector<TWordBox> Words = PdfWords(Pdf());
    const TWordBox First = FindWord(Words, "alpha"), Second = FindWord(Words, "beta");
    ASSERT_FALSE(First.Word.empty());
    ASSERT_FALSE(Second.Word.empty());
    EXPECT_GT(Second.Y0, First.Y1 - 2) << "the second line is not below the first";
    EXPECT_NEAR(Second.X0, First.X0, 3);
    const TWordBox Third = FindWord(Words, "gamma"), Fourth = FindWord(Words, "delta");
    ASSERT_FALSE(Third.Word.empty());
    ASSERT_FALSE(Fourth.Word.empty());
    EXPECT_GT(Fourth.X0, Third.X1 - 2) << "the turned second line is not beside the first";
}
