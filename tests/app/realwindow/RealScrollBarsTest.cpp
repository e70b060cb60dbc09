// The main window's grid on a real X server: right after a long workbook is loaded, and again
// after a switch to its other sheet, the grid's scroll bars are drawn (not a blank strip until
// something else repaints them), for a workbook of 2,000 rows and one of 65,000 rows a sheet.
// The test photographs the screen until the state it needs shows.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "host/rtl/Strings.h"
#include "tests/app/AppFixtures.h"

using namespace AppTests;
using namespace TestSupport;

namespace {
// A sheet of Rows rows and 16 columns; its first column names the sheet.
TSheetData LongSheet(const String& Name, int Rows) {
    TSheetData S{Name, {}};
    for (int r = 0; r < Rows; ++r) {
        std::vector<Variant> Row;
        Row.push_back(Variant(Name + u" " + IntToStr(r)));
        for (int c = 1; c < 16; ++c) Row.push_back(Variant(double(r * 16 + c)));
        S.Rows.push_back(std::move(Row));
    }
    S.Rows[1][1] = Variant(String(u"Padaria & Pastelaria"));
    return S;
}

int Brightness(uint32_t P) { return int((P >> 16) & 0xFF) + int((P >> 8) & 0xFF) + int(P & 0xFF); }
bool Paper(uint32_t P) { return Brightness(P) > 3 * 200; }
// Dark and without a hue: text and glyphs, not the window's blue background.
bool GreyInk(uint32_t P) {
    const int R = int((P >> 16) & 0xFF), G = int((P >> 8) & 0xFF), B = int(P & 0xFF);
    return Brightness(P) < 3 * 160 && std::max({R, G, B}) - std::min({R, G, B}) < 40;
}

// The arrow button of a scroll bar in the 17-pixel square at (X, Y): a light face with a dark
// glyph. A blank strip has no glyph; the form's background behind a hidden grid has no face.
bool ArrowDrawn(const TXwdImage& Screen, int X, int Y) {
    int Face = 0, Glyph = 0;
    for (int y = Y; y < Y + 17; ++y)
        for (int x = X; x < X + 17; ++x) {
            uint32_t P = 0;
            if (!Screen.Pixel(x, y, P)) return false;
            Face += Paper(P) ? 1 : 0;
            Glyph += GreyInk(P) ? 1 : 0;
        }
    return Face >= 17 * 17 / 2 && Glyph >= 6;
}
}  // namespace

class RealScrollBars : public RealProgramFixture, public testing::WithParamInterface<int> {};

TEST_P(RealScrollBars, TheGridsScrollBarsAreDrawnAfterALoadAndASheetSwitch) {
    const int Rows = GetParam();
    const auto Book = Temp / "long.xls";
    WriteWorkbook(Book, {LongSheet(u"Primeira", Rows), LongSheet(u"Segunda", Rows)});
    auto Name = [Rows](const std::string& Step) { return "scrollbars-" + std::to_string(Rows) + "-" + Step; };
    // The grid's client area and its bars, in screen pixels (the workbook stands at 16, 88 and
    // is 553 x 344, with the tabs 22 pixels high at its bottom).
    const int GridLeft = X + 17, GridTop = Y + 90, GridRight = X + 16 + 553 - 2, BarTop = Y + 88 + 344 - 2 - 22 - 17;
    auto Bars = [&](const TXwdImage& S) {
        return ArrowDrawn(S, GridRight - 17, GridTop) && ArrowDrawn(S, GridRight - 17, BarTop - 17) &&
               ArrowDrawn(S, GridLeft, BarTop) && ArrowDrawn(S, GridRight - 34, BarTop);
    };
    // The first column's texts name the sheet shown.
    auto FirstColumn = [&](const TXwdImage& S) {
        std::vector<uint32_t> Pixels;
        for (int y = GridTop + 24; y < GridTop + 120; ++y)
            for (int x = X + 20; x < X + 80; ++x) {
                uint32_t P = 0;
                Pixels.push_back(S.Pixel(x, y, P) ? P : 0);
            }
        return Pixels;
    };
    // Loaded: the grid's light cells with their texts stand where the form's background was.
    auto Loaded = [&](const TXwdImage& S) {
        const std::vector<uint32_t> Pixels = FirstColumn(S);
        const auto Light = std::count_if(Pixels.begin(), Pixels.end(), Paper);
        const auto Ink = std::count_if(Pixels.begin(), Pixels.end(), GreyInk);
        return size_t(Light) > Pixels.size() / 2 && Ink > 40;
    };

    ASSERT_NO_FATAL_FAILURE(ChooseInOpenDialog(Book));
    ASSERT_TRUE(WaitForScreen(Name("loaded"), Loaded)) << "the workbook did not show";
    EXPECT_TRUE(WaitForScreen(Name("loaded"), Bars)) << "no scroll bars after the load (screenshots/" << Name("loaded") << ".xwd)";
    const std::vector<uint32_t> FirstSheet = FirstColumn(TXwdImage(std::filesystem::absolute("screenshots/" + Name("loaded") + ".xwd")));

    // The second sheet's tab, right of the first at the workbook's bottom edge.
    ASSERT_EQ(Click(16 + 110, 88 + 344 - 12), 0);
    ASSERT_TRUE(WaitForScreen(Name("switched"), [&](const TXwdImage& S) { return Loaded(S) && FirstColumn(S) != FirstSheet; }))
        << "the second sheet did not show";
    EXPECT_TRUE(WaitForScreen(Name("switched"), Bars)) << "no scroll bars after the sheet switch (screenshots/" << Name("switched") << ".xwd)";
}

INSTANTIATE_TEST_SUITE_P(Rows, RealScrollBars, testing::Values(2000, 65000));
