// The print preview on screen: the first page drawn on a white sheet, checked pixel by pixel
// against the layout the page engine made (a coloured cell in its column's box, the title in the
// header band, the grid's lines), page stepping, and the preview control painted in a form.
#include <gtest/gtest.h>
#include "grid/exchange/KivGridPreview.h"
#include "grid/exchange/KivGridPrint.h"
#include "host/vcl/Forms.h"
#include "tests/grid/GridTestUtil.h"

namespace {

using namespace GridTests;

bool IsDark(TColor C) {
    const uint32_t V = uint32_t(ColorToRGB(C));
    return (V & 0xFF) < 100 && ((V >> 8) & 0xFF) < 100 && ((V >> 16) & 0xFF) < 100;
}
int ToPixels(int TenthsOfMm) { return TenthsOfMm * 96 / 254; }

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
