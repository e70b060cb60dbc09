// The print preview on screen: the first page drawn on a white sheet, checked pixel by pixel
// against the layout the page engine made (a coloured cell in its column's box, the title in the
// header band, the grid's lines), page stepping, and the preview control painted in a form.
#include <gtest/gtest.h>
#include "grid/exchange/KivGridPreview.h"
#include "grid/exchange/KivGridPrint.h"
#include "host/vcl/Forms.h"
#include "host/win/RichText.h"
#include <cmath>
#include <functional>
#include "tests/grid/PrintTestUtil.h"

namespace {

using namespace GridTests;
using namespace PrintTests;

class PrintPreviewTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        G->SetColCount(4);
        G->SetRowCount(120);
        G->SetFixedCols(0);
        for (int r = 0; r < 120; ++r)
            for (int c = 0; c < 4; ++c) G->SetCells(c, r, Utf8ToString("cell " + std::to_string(c) + "." + std::to_string(r)));
        G->SetColors(2, 3, clRed);
        G->PrintSettings()->Title = ppTopCenter;
        G->PrintSettings()->TitleText = u"Preview title";
        G->PrintSettings()->HeaderSize = 100;
    }
};

}  // namespace

TEST_F(PrintPreviewTest, TheFirstPageShowsTheTitleTheLinesAndTheColouredCellWhereTheLayoutPutThem) {
    TKivGridPreview P(nullptr);
    P.SetGrid(G.get());
    std::unique_ptr<TBitmap> Page = P.RenderPage();
    ASSERT_EQ(Page->Width(), 2100 * 96 / 254);
    EXPECT_GT(P.PageCount(), 1);
    EXPECT_EQ(P.Page(), 1);

    // The red cell lies within its column's box, below the header band.
    int MinX = 100000, MaxX = -1, MinY = 100000, MaxY = -1;
    for (int y = 0; y < Page->Height(); y += 1)
        for (int x = 0; x < Page->Width(); x += 1)
            if (ColorToRGB(Page->Canvas()->Pixels(x, y)) == clRed) {
                MinX = std::min(MinX, x), MaxX = std::max(MaxX, x);
                MinY = std::min(MinY, y), MaxY = std::max(MaxY, y);
            }
    ASSERT_GE(MaxX, 0) << "no red pixel on the page";
    const int Left = ToPixels(G->PrintColOffset(2)), Right = ToPixels(G->PrintColOffset(3));
    EXPECT_NEAR(MinX, Left, 3);
    EXPECT_NEAR(MaxX, Right, 3);
    EXPECT_GT(MinY, ToPixels(100));
    EXPECT_GT(MaxY - MinY, 5);

    // Title text in the header band, centred; nothing dark in the left margin beside it.
    int Dark = 0, DarkLeft = 0;
    for (int y = ToPixels(100); y < ToPixels(100) + 14; ++y)
        for (int x = 0; x < Page->Width(); ++x)
            if (IsDark(Page->Canvas()->Pixels(x, y))) (x < Page->Width() / 3 ? DarkLeft : Dark)++;
    EXPECT_GT(Dark, 20);
    EXPECT_EQ(DarkLeft, 0);

    // The grid's left edge: a vertical line through the rows' band.
    const int LineX = ToPixels(G->PrintColOffset(0));
    int OnLine = 0;
    for (int y = MinY; y <= MaxY; ++y)
        for (int dx = -1; dx <= 1; ++dx)
            if (IsDark(Page->Canvas()->Pixels(LineX + dx, y))) {
                ++OnLine;
                break;
            }
    EXPECT_EQ(OnLine, MaxY - MinY + 1);

    // Page two has no red cell, and stepping stays within the pages.
    P.SetPage(2);
    Page = P.RenderPage();
    bool Red = false;
    for (int y = 0; y < Page->Height() && !Red; y += 2)
        for (int x = 0; x < Page->Width() && !Red; x += 2) Red = ColorToRGB(Page->Canvas()->Pixels(x, y)) == clRed;
    EXPECT_FALSE(Red);
    P.SetPage(1000);
    EXPECT_EQ(P.Page(), P.PageCount());
}

TEST_F(PrintPreviewTest, ThePreviewControlPaintsTheScaledSheetInItsForm) {
    auto Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 420, 560);
    auto* P = new TKivGridPreview(Form.get());
    P->SetParent(Form.get());
    P->SetBounds(0, 0, 400, 540);
    P->SetGrid(G.get());
    Form->Show();
    TestSupport::PumpUntilIdle();
    const TRect R = P->PageRect();
    EXPECT_EQ(ShownPixel(Form.get(), P, 2, 2), uint32_t(ColorToRGB(P->BackColor)) & 0xFFFFFF);
    EXPECT_EQ(ShownPixel(Form.get(), P, R.Left + 3, R.Top + 3), 0xFFFFFFu);
    // Somewhere on the sheet the grid's red cell shows, scaled down.
    bool Red = false;
    for (int y = R.Top; y < R.Bottom && !Red; ++y)
        for (int x = R.Left; x < R.Right && !Red; ++x) {
            const uint32_t Px = ShownPixel(Form.get(), P, x, y);
            Red = ((Px >> 16) & 0xFF) > 200 && ((Px >> 8) & 0xFF) < 60 && (Px & 0xFF) < 60;   // 0xRRGGBB
        }
    EXPECT_TRUE(Red);
    // The grid going away leaves the preview empty, not dangling.
    G.reset();
    EXPECT_EQ(P->Grid(), nullptr);
}

namespace {
class PrintCellsPreviewTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        SetUpCellPrintGrid(*G);
    }
    std::unique_ptr<TBitmap> Render() {
        TKivGridPreview P(nullptr);
        P.SetGrid(G.get());
        return P.RenderPage();
    }
    int ColLeft(int c) { return ToPixels(G->PrintColOffset(c)); }
};
}  // namespace

TEST_F(PrintCellsPreviewTest, CellGraphicsPrintInTheirColumnsAsTheScreenPaintsThem) {
    std::unique_ptr<TStringList> Options(new TStringList);
    for (const char* O : {"one", "two", "three"}) Options->Add(Utf8ToString(O));
    G->SetCells(0, 1, u"3");
    G->AddRating(0, 1, 5, clYellow, clSilver);
    G->AddShape(1, 1, csSquare, clRed, clBlack, haLeft, vaTop);
    G->AddRadio(2, 1, 0, 1, Options.get());
    G->AddButton(3, 1, 60, 20, u"Go", haLeft, vaTop);
    G->SetCells(4, 1, u"40");
    G->AddProgressPie(4, 1, clRed, 40);
    const std::unique_ptr<TBitmap> With = Render();
    // The stars and the square in their colours, each within its own column.
    const TRect Stars = PixelBox(With.get(), 0, With->Width(), Yellowish);
    ASSERT_FALSE(Stars.IsEmpty()) << "no star printed";
    EXPECT_GE(Stars.Left, ColLeft(0));
    EXPECT_LE(Stars.Right, ColLeft(1) + 1);
    EXPECT_GT(Stars.Right - Stars.Left, 30);   // three filled stars side by side
    const TRect Square = PixelBox(With.get(), ColLeft(1), ColLeft(2), Reddish);
    ASSERT_FALSE(Square.IsEmpty()) << "no square printed";
    EXPECT_GE(Square.Left, ColLeft(1));
    EXPECT_NEAR(Square.Right - Square.Left, Square.Bottom - Square.Top, 3);
    EXPECT_FALSE(PixelBox(With.get(), ColLeft(4), ColLeft(5), Reddish).IsEmpty()) << "no pie printed";

    // Every graphic column shows something, and nothing of it once the graphics are removed.
    G->PrintSettings()->PrintGraphics = false;
    const std::unique_ptr<TBitmap> Without = Render();
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE("column " + std::to_string(c));
        int Differ = 0;
        for (int y = 0; y < With->Height(); ++y)
            for (int x = ColLeft(c); x < ColLeft(c + 1); ++x)
                Differ += With->Canvas()->Pixels(x, y) != Without->Canvas()->Pixels(x, y);
        EXPECT_GT(Differ, 30);
    }
    // The radio group's cell prints no text of its own.
    EXPECT_TRUE(PixelBox(Without.get(), ColLeft(2), ColLeft(3), NotWhite).IsEmpty());
}

// A printed check box sits at the left, centre or right of its cell as the cell's alignment says.
TEST_F(PrintCellsPreviewTest, CheckBoxesFollowTheCellsAlignment) {
    G->AddCheckBox(1, 1, true, false);
    struct Case {
        TAlignment Align;
        const char* Where;
    } Cases[] = {{taLeftJustify, "left"}, {taCenter, "centre"}, {taRightJustify, "right"}};
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Where);
        G->OnGetAlignment = [&K](TObject*, int, int, TAlignment& HA, TVAlignment&) { HA = K.Align; };
        const std::unique_ptr<TBitmap> Page = Render();
        const TRect B = PixelBox(Page.get(), ColLeft(1), ColLeft(2), [](uint32_t V) { return (V & 0xFFFFFF) == 0; });
        ASSERT_FALSE(B.IsEmpty()) << "no check box printed";
        const int Middle = (B.Left + B.Right) / 2, ColMiddle = (ColLeft(1) + ColLeft(2)) / 2;
        const int Quarter = (ColLeft(2) - ColLeft(1)) / 4;
        if (K.Align == taLeftJustify) { EXPECT_LT(Middle, ColMiddle - Quarter); }
        if (K.Align == taCenter) { EXPECT_NEAR(Middle, ColMiddle, 3); }
        if (K.Align == taRightJustify) { EXPECT_GT(Middle, ColMiddle + Quarter); }
    }
}

TEST_F(PrintCellsPreviewTest, TurnedTextStandsUpAndColouredMarkupAndRichTextKeepTheirColours) {
    G->AddRotated(0, 1, 90, u"WWWWWWWW");
    G->EnableHTML = true;
    G->SetCells(1, 1, u"<font color=\"clred\">Redword</font>");
    const String Rich = u"Bluish and red";
    std::vector<RichText::TFormat> F(Rich.size());
    for (size_t i = 11; i < Rich.size(); ++i) F[i].AutoColor = false, F[i].Color = 0x0000FF;
    const std::string Rtf = RichText::WriteRtf(Rich, F);
    G->SetCells(2, 1, String(Rtf.begin(), Rtf.end()));
    const std::unique_ptr<TBitmap> Page = Render();
    const TRect Turned = PixelBox(Page.get(), ColLeft(0), ColLeft(1), NotWhite);
    ASSERT_FALSE(Turned.IsEmpty());
    EXPECT_GT(Turned.Bottom - Turned.Top, 2 * (Turned.Right - Turned.Left));
    const TRect Markup = PixelBox(Page.get(), ColLeft(1), ColLeft(2), Reddish);
    ASSERT_FALSE(Markup.IsEmpty()) << "markup colour not printed";
    EXPECT_GT(Markup.Right - Markup.Left, 20);
    // The rich text's red run sits right of its black words.
    const TRect Red = PixelBox(Page.get(), ColLeft(2), ColLeft(3), Reddish);
    const TRect Dark = PixelBox(Page.get(), ColLeft(2), ColLeft(3), [](uint32_t V) { return IsDark(TColor(V)); });
    ASSERT_FALSE(Red.IsEmpty()) << "rich text colour not printed";
    ASSERT_FALSE(Dark.IsEmpty());
    EXPECT_GT(Red.Left, Dark.Left + 20);
}

TEST(RotatedTextQuadrantTest, TheStartPointFollowsTheAngleAndTheAlignments) {
    // A 100 x 40 text in the rectangle (0, 0) - (400, -300), y growing upwards; the extents
    // hc and ws arrive negated.
    struct TCase {
        int Angle;
        TAlignment HA;
        TVAlignment VA;
        int X, Y;
    };
    const std::vector<TCase> Cases = {
        {0, taLeftJustify, vtaTop, 0, 0},            // as unturned text
        {0, taRightJustify, vtaBottom, 300, -260},
        {0, taCenter, vtaCenter, 150, -130},
        {90, taLeftJustify, vtaTop, 0, -100},        // reads upwards: starts at the bottom left
        {90, taRightJustify, vtaBottom, 360, -300},
        {180, taLeftJustify, vtaTop, 100, -40},
        {270, taRightJustify, vtaTop, 400, 0},
        {300, taLeftJustify, vtaTop, 35, 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::to_string(Case.Angle) + " " + std::to_string(Case.HA) + " " + std::to_string(Case.VA));
        const double A = Case.Angle * M_PI / 180.0;
        const int hc = int(std::lround(std::fabs(std::cos(A) * 40))), ws = int(std::lround(std::fabs(std::sin(A) * 100)));
        const int hs = int(std::lround(std::fabs(std::sin(A) * 40))), wc = int(std::lround(std::fabs(std::cos(A) * 100)));
        int L = 0, T = 0;
        RotatedTextQuadrant(L, T, 400, -300, Case.HA, Case.VA, -hc, -ws, hs, wc, Case.Angle);
        EXPECT_EQ(L, Case.X);
        EXPECT_EQ(T, Case.Y);
    }
}
