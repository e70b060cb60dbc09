// The main window's grid on a real X server after a workbook is loaded: photographed with xwd
// and checked where the grid's own painting shows (header cells in the look's colours, grid
// lines, cell texts).
#include <gtest/gtest.h>
#include <cstdlib>
#include "tests/app/AppFixtures.h"

using namespace AppTests;
using namespace TestSupport;

namespace {
int Sum(uint32_t Rgb) { return int((Rgb >> 16) & 0xFF) + int((Rgb >> 8) & 0xFF) + int(Rgb & 0xFF); }

// The 0xRRGGBB pixel of a screen; 0 outside it.
uint32_t Pixel(const TXwdImage& Screen, int X, int Y) {
    uint32_t Rgb = 0;
    return Screen.Pixel(X, Y, Rgb) ? Rgb : 0;
}

using RealGridPaint = RealProgramFixture;
}  // namespace

TEST_F(RealGridPaint, TheLoadedWorkbookIsPaintedByTheGrid) {
    const auto Catalogue = Temp / "catalogue.xls";
    WriteWorkbook(Catalogue, SampleCatalogue());
    ASSERT_NO_FATAL_FAILURE(ChooseInOpenDialog(Catalogue));

    // Screenshots until the grid has painted its current cell (0, 1) in the selection colour
    // $EACAB6 and its header row: the window may show half-painted states before that.
    std::unique_ptr<TXwdImage> Shown;
    uint32_t Seen = 0;
    const bool Painted = WaitForScreen("grid-loaded", [&](const TXwdImage& S) {
        Shown = std::make_unique<TXwdImage>(S);
        Seen = Pixel(S, X + 60, Y + 118);
        const uint32_t Head = Pixel(S, X + 211, Y + 93);
        return std::abs(int(Seen >> 16) - 0xB6) <= 12 && std::abs(int((Seen >> 8) & 0xFF) - 0xCA) <= 12 &&
               std::abs(int(Seen & 0xFF) - 0xEA) <= 12 && Head != 0xFFFFFFu && Sum(Head) > 3 * 180;
    });
    ASSERT_TRUE(Painted) << "the grid did not show its current cell and header: " << std::hex << Seen;
    auto Px = [&](int RX, int RY) { return Pixel(*Shown, X + RX, Y + RY); };
    // The header row in the look's light gradient, neither white nor dark.
    const uint32_t Header = Px(211, 93);   // right of the header text "FamiliaPai"
    EXPECT_NE(Header, 0xFFFFFFu);
    EXPECT_GT(Sum(Header), 3 * 180);
    // The current cell (0, 1) in the selection colour $EACAB6.
    const uint32_t Current = Px(60, 118);
    EXPECT_NEAR(int(Current >> 16), 0xB6, 12);
    EXPECT_NEAR(int((Current >> 8) & 0xFF), 0xCA, 12);
    EXPECT_NEAR(int(Current & 0xFF), 0xEA, 12);
    // Down column 2 through the six data rows: white cells parted by silver grid lines.
    int Lines = 0, White = 0;
    uint32_t Before = 0;
    for (int y = 108; y < 224; ++y) {
        const uint32_t P = Px(177, y);
        if (P == 0xFFFFFF) ++White;
        if (P != 0xFFFFFF && Sum(P) > 3 * 150 && Before == 0xFFFFFF) ++Lines;
        Before = P;
    }
    EXPECT_GE(Lines, 5) << "no grid lines between the rows";
    EXPECT_GT(White, 80);
    // The names of column 1 in dark text.
    int Ink = 0;
    for (int y = 108; y < 224; ++y)
        for (int x = 86; x < 148; ++x)
            if (Sum(Px(x, y)) < 3 * 110) ++Ink;
    EXPECT_GT(Ink, 60) << "no cell texts";
    // Below the last row the grid's own colour.
    EXPECT_EQ(Px(100, 300), 0xFFFFFFu);
}
