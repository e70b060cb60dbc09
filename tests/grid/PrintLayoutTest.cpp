// The page engine on a canvas: font heights in print units, centring and fitting, repeated fixed
// rows, forced and cancelled page breaks, the page range of a preview, wide grids, rows taller
// than a page, and the canvas left as it was.
#include <gtest/gtest.h>
#include <map>
#include "grid/exchange/KivGridPrint.h"
#include "tests/grid/GridTestUtil.h"

namespace {

using namespace GridTests;

// An A4 sheet at screen resolution.
const TRect Sheet(0, 0, 794, 1123);

class PrintLayoutTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Bmp.SetSize(Sheet.Right, Sheet.Bottom);
        G->OnCustomCellDraw = [this](TObject*, TCanvas*, int ACol, int ARow, TGridDrawState, TRect, bool Printing) {
            if (Printing && ACol == FirstDrawnCol) Drawn[Page].push_back(ARow);
        };
        G->OnPrintPage = [this](TObject*, TCanvas*, int PageNr, int, int) {
            Page = PageNr;
            Starts.push_back(PageNr);
            ColPages.push_back({G->PrintColStart, G->PrintColEnd});
        };
    }
    void Fill(int Cols, int Rows) {
        G->SetColCount(Cols);
        G->SetRowCount(Rows);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) G->SetCells(c, r, Utf8ToString("c" + std::to_string(c) + "r" + std::to_string(r)));
    }
    void Preview() {
        Drawn.clear();
        Starts.clear();
        ColPages.clear();
        Page = 0;
        G->PrintPreview(Bmp.Canvas(), Sheet);
    }
    int TotalWidth(int Cols) {
        int W = 0;
        for (int c = 0; c < Cols; ++c) W += G->PrintColWidth(c) + 20;
        return W;
    }
    TBitmap Bmp;
    int Page = 0;
    int FirstDrawnCol = 0;
    std::map<int, std::vector<int>> Drawn;   // page -> rows drawn on it, in order
    std::vector<int> Starts;
    std::vector<std::pair<int, int>> ColPages;
};

}  // namespace

TEST_F(PrintLayoutTest, FontHeightsArePointsInTenthsOfAMillimetreScaledByTheFitFactor) {
    struct TCase {
        int Points;
        double Scale;
        int Height;
    };
    for (const TCase& C : std::vector<TCase>{{10, 1.0, -35}, {10, 0.5, -17}, {8, 1.0, -28}, {12, 2.0, -84}, {0, 1.0, 0}}) {
        G->Fontscalefactor = C.Scale;
        EXPECT_EQ(G->MapFontHeight(C.Points), C.Height) << C.Points << " pt at " << C.Scale;
    }
    G->Fontscalefactor = 1.0;
    EXPECT_EQ(TKivStringGrid::MapFontSize(35), 9);
    EXPECT_EQ(TKivStringGrid::MapFontSize(-35), -9);
}

TEST_F(PrintLayoutTest, ANarrowGridIsCentredAndFittingScalesItsColumnsAsTheModeSays) {
    Fill(3, 6);
    Preview();
    const int W = G->PrintPageRect.Right;
    EXPECT_GT(W, 2000);   // 794 pixels are about 210 mm
    EXPECT_EQ(G->PrintColOffset(0), (W - G->PrintPageWidth) / 2);
    const int Natural = TotalWidth(3);
    struct TCase {
        TFitToPage Mode;
        bool Allow;
        bool Widens;
    };
    for (const TCase& C : std::vector<TCase>{{fpNever, true, false}, {fpShrink, true, false}, {fpGrow, true, true},
                                             {fpAlways, true, true}, {fpCustom, true, true}, {fpCustom, false, false}}) {
        SCOPED_TRACE(int(C.Mode));
        G->PrintSettings()->FitToPage = C.Mode;
        double Offered = 0;
        G->OnFitToPage = [&](TObject*, double& Scale, bool& Allow) {
            Offered = Scale;
            Allow = C.Allow;
        };
        Preview();
        if (C.Mode == fpCustom) { EXPECT_GT(Offered, 1.0); }
        if (C.Widens) {
            EXPECT_GT(TotalWidth(3), W - 3 * 20);       // fills the page, short by truncation only
            EXPECT_LE(TotalWidth(3), W);
        } else {
            EXPECT_EQ(TotalWidth(3), Natural);
        }
    }
}

TEST_F(PrintLayoutTest, FixedRowsRepeatOnEveryPageAfterTheFirstAndBreaksFollowTheEvents) {
    Fill(3, 200);
    G->SetFixedRows(2);
    G->PrintSettings()->RepeatFixedRows = true;
    Preview();
    const int Total = G->PrintNrOfPages();
    ASSERT_GE(Total, 3);
    // The preview draws page 1; ask for each page in turn.
    int Expected = 2;
    for (int p = 1; p <= Total; ++p) {
        G->SetPreviewPage(p);
        Preview();
        const std::vector<int>& Rows = Drawn[p];
        ASSERT_GE(Rows.size(), 3u) << "page " << p;
        EXPECT_EQ(Rows[0], 0);
        EXPECT_EQ(Rows[1], 1);
        const size_t First = p == 1 ? 2 : 2;
        EXPECT_EQ(Rows[First], Expected) << "page " << p;
        Expected = Rows.back() + 1;
        for (int q = 1; q <= Total; ++q)
            if (q != p) { EXPECT_TRUE(Drawn[q].empty()) << "page " << q << " drawn in the preview of " << p; }
    }
    EXPECT_EQ(Expected, 200);

    // A forced break after row 10, and a cancel after page 2.
    G->SetPreviewPage(2);
    G->OnPrintNewPage = [](TObject*, int ARow, bool& NewPage) { NewPage = ARow == 11; };
    Preview();
    ASSERT_GE(Drawn[2].size(), 3u);
    EXPECT_EQ(Drawn[2][2], 11);
    G->OnPrintNewPage = nullptr;
    std::vector<int> Asked;
    G->OnPrintCancel = [&Asked](TObject*, int PageNr, bool& Cancel) {
        Asked.push_back(PageNr);
        Cancel = PageNr == 2;
    };
    G->SetPreviewPage(1);
    Preview();
    EXPECT_EQ(Asked, (std::vector<int>{1, 2}));
}

TEST_F(PrintLayoutTest, PageNumbersShowTheTotalOnlyWhenItIsKnown) {
    Fill(2, 150);
    G->PrintSettings()->PageNr = ppBottomRight;
    std::vector<String> Numbers;
    G->OnPrintGetPageNum = [&](TObject*, int, int, String& S) { Numbers.push_back(S); };
    Preview();
    const int Total = G->PrintNrOfPages();
    ASSERT_GE(Total, 2);
    ASSERT_FALSE(Numbers.empty());
    EXPECT_EQ(Numbers.back(), u"1/" + IntToStr(Total));
    Numbers.clear();
    G->FastPrint = true;
    G->SetPreviewPage(2);
    Preview();
    ASSERT_FALSE(Numbers.empty());
    EXPECT_EQ(Numbers.back(), u"2");
    G->FastPrint = false;
}

TEST_F(PrintLayoutTest, WideAndTallContentNeverOverrunsOrLoops) {
    // More columns than the old fixed arrays held.
    Fill(600, 3);
    G->PrintSettings()->Centered = false;
    Preview();
    EXPECT_GT(G->PrintNrOfPages(), 10);
    ASSERT_FALSE(ColPages.empty());
    EXPECT_EQ(ColPages.back().second, 599);

    // One column wider than the page: a page of its own, cut at the edge.
    Fill(3, 3);
    G->SetCells(1, 1, String(400, u'W'));
    Preview();
    bool Alone = false;
    for (auto [From, To] : ColPages) Alone = Alone || (From == 1 && To == 1);
    EXPECT_TRUE(Alone);

    // Rows taller than a page each get a page and the layout ends.
    Fill(2, 4);
    G->PrintSettings()->NoAutoSizeRow = true;
    for (int r = 0; r < 4; ++r) G->SetRowHeights(r, 3000);
    Preview();
    EXPECT_EQ(G->PrintNrOfPages(), 4);
}

// Whatever the rows' height, some row ends exactly on the footer's edge for one of them: it goes
// to the next page and the layout ends, every row on exactly one page.
TEST_F(PrintLayoutTest, ARowEndingOnTheFootersEdgeGoesToTheNextPage) {
    Fill(2, 60);
    G->OnCustomCellDraw = nullptr;
    int Steps = 0;
    G->OnPrintNewPage = [&](TObject*, int, bool&) {
        if (++Steps > 100000) throw Exception(u"the layout does not end");
    };
    for (int H = 20; H <= 320; ++H) {
        SCOPED_TRACE("row height " + std::to_string(H));
        G->OnPrintSetRowHeight = [H](TObject*, int, int& Height) { Height = H; };
        Steps = 0;
        std::vector<int> Last;   // the last row of each page
        G->OnPrintPageDone = [&](TObject*, TCanvas*, int LastRow, int, int, int, int) { Last.push_back(LastRow); };
        ASSERT_NO_THROW(G->PrintPreview(Bmp.Canvas(), Sheet));
        ASSERT_FALSE(Last.empty());
        EXPECT_EQ(Last.back(), 60);
        for (size_t i = 1; i < Last.size(); ++i) EXPECT_GT(Last[i], Last[i - 1]);
    }
}

TEST_F(PrintLayoutTest, ThePreviewLeavesTheCanvasAsItWasAlsoWhenAHandlerRaises) {
    Fill(3, 60);
    struct TNotes : TTestGrid {
        std::vector<TGridExportState> States;
        void ExportNotification(TGridExportState S, int ARow) override {
            if (ARow < 0) States.push_back(S);
        }
    } N;
    N.SetColCount(2);
    N.SetRowCount(80);
    HDC DC = Bmp.Canvas()->Handle();
    SetMapMode(DC, MM_TEXT);
    Bmp.Canvas()->Font()->SetSize(11);
    N.PrintPreview(Bmp.Canvas(), Sheet);
    EXPECT_EQ(GetMapMode(DC), MM_TEXT);
    EXPECT_EQ(Bmp.Canvas()->Font()->Size(), 11);
    EXPECT_FALSE(N.IsPrintPreview);
    N.OnPrintPage = [&N](TObject*, TCanvas*, int, int, int) {
        EXPECT_TRUE(N.IsPrintPreview);
        throw Exception(u"stop");
    };
    N.States.clear();
    EXPECT_THROW(N.PrintPreview(Bmp.Canvas(), Sheet), Exception);
    EXPECT_EQ(GetMapMode(DC), MM_TEXT);
    EXPECT_EQ(Bmp.Canvas()->Font()->Size(), 11);
    EXPECT_FALSE(N.IsPrintPreview);
    ASSERT_EQ(N.States.size(), 2u);
    EXPECT_EQ(N.States[0], esExportStart);
    EXPECT_EQ(N.States[1], esExportDone);
    // Drawing one page onto a canvas: the page is the canvas's area.
    N.OnPrintPage = nullptr;
    N.PrintDraw(Bmp.Canvas(), Sheet);
    EXPECT_EQ(N.PrintNrOfPages(), 1);
    EXPECT_EQ(GetMapMode(DC), MM_TEXT);
}
