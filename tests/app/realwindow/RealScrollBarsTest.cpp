// The main window's grid on a real X server: right after a long workbook is loaded, and again
// after a switch to its other sheet, the grid's scroll bars are drawn (not a blank strip until
// something else repaints them). The test photographs the screen until the state it needs shows.
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <thread>
#include "host/rtl/Strings.h"
#include "tests/app/AppFixtures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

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

// The arrow button of a scroll bar in the 17-pixel square at (X, Y): its glyph darkens a few
// pixels inside the square's edges; a blank strip has none.
bool ArrowDrawn(const TXwdImage& Screen, int X, int Y) {
    int Glyph = 0;
    for (int y = Y + 2; y < Y + 15; ++y)
        for (int x = X + 2; x < X + 15; ++x) {
            uint32_t P = 0;
            if (Screen.Pixel(x, y, P) && ((P >> 16) & 0xFF) + ((P >> 8) & 0xFF) + (P & 0xFF) < 3 * 160) ++Glyph;
        }
    return Glyph >= 6;
}
}  // namespace

TEST(RealScrollBars, TheGridsScrollBarsAreDrawnAfterALoadAndASheetSwitch) {
    const std::string Xvfb = FindProgram("Xvfb"), Xdotool = FindProgram("xdotool"), Xwd = FindProgram("xwd");
    if (Xvfb.empty() || Xdotool.empty() || Xwd.empty())
        GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed: the real-window grid cannot be photographed";
    TTempFolder Temp;
    TXServer Server(Xvfb, Temp.Path(), "1024x768x24");
    if (Server.Display().empty()) GTEST_SKIP() << "Xvfb did not start here";
    const std::string Display = Server.Display();
    const auto Program = Temp / "CatalogueImporter";
    std::filesystem::copy_file(CATALOGUE_IMPORTER, Program);
    WriteDataLink(Temp / "Brelmo.udl", "Provider=SQLite;Data Source=Brelmo.db");
    const auto Book = Temp / "long.xls";
    WriteWorkbook(Book, {LongSheet(u"Primeira", 2000), LongSheet(u"Segunda", 2000)});

    TProcess App({Program.string()}, {Display, "QT_QPA_PLATFORM=xcb", "HOME=" + Temp.Path().string()});
    ASSERT_TRUE(App.Running());
    int X = 0, Y = 0;
    std::string Report;
    ASSERT_TRUE(WaitForWindowAt(Xdotool, Display, "Importador", X, Y, Report))
        << "the main window did not come up: " << Report;
    auto Run = [&](const std::vector<std::string>& Args) { return RunProgram(Args, {Display}); };
    std::filesystem::create_directories("screenshots");
    int Shots = 0;
    // Photographs the screen until Ready holds for it (at most a minute: the machine may be busy).
    auto WaitFor = [&](const std::string& Name, const std::function<bool(const TXwdImage&)>& Ready) {
        const auto Shot = std::filesystem::absolute("screenshots/" + Name + ".xwd");
        const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        do {
            ++Shots;
            if (Run({"/bin/sh", "-c", "exec \"$0\" -root -silent -out \"$1\"", Xwd, Shot.string()}) != 0) return false;
            if (Ready(TXwdImage(Shot))) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        } while (std::chrono::steady_clock::now() < Until);
        return false;
    };
    // The grid's client area and its bars, in screen pixels (the workbook stands at 16, 88 and
    // is 553 x 344, with the tabs 22 pixels high at its bottom).
    const int GridLeft = X + 17, GridTop = Y + 90, GridRight = X + 16 + 553 - 2, BarTop = Y + 88 + 344 - 2 - 22 - 17;
    auto Bars = [&](const TXwdImage& S) {
        return ArrowDrawn(S, GridRight - 17, GridTop) && ArrowDrawn(S, GridRight - 17, BarTop - 17) &&
               ArrowDrawn(S, GridLeft, BarTop) && ArrowDrawn(S, GridRight - 34, BarTop);
    };
    // The first column's texts show the loaded sheet.
    auto Loaded = [&](const TXwdImage& S) {
        int Ink = 0;
        for (int y = GridTop + 24; y < GridTop + 120; ++y)
            for (int x = X + 20; x < X + 80; ++x) {
                uint32_t P = 0;
                if (S.Pixel(x, y, P) && ((P >> 16) & 0xFF) + ((P >> 8) & 0xFF) + (P & 0xFF) < 3 * 110) ++Ink;
            }
        return Ink > 40;
    };

    ASSERT_EQ(Run({Xdotool, "mousemove", std::to_string(X + 656), std::to_string(Y + 63), "click", "1"}), 0);
    ASSERT_FALSE(ProgramOutput({Xdotool, "search", "--sync", "--onlyvisible", "--name", "Ficheiro|Abrir|Open"}, Display).empty());
    ASSERT_EQ(Run({Xdotool, "type", "--delay", "20", Book.string()}), 0);
    ASSERT_EQ(Run({Xdotool, "key", "Return"}), 0);
    ASSERT_TRUE(WaitFor("scrollbars-loaded", Loaded)) << "the workbook did not show";
    EXPECT_TRUE(WaitFor("scrollbars-loaded", Bars)) << "no scroll bars after the load (screenshots/scrollbars-loaded.xwd)";

    // The second sheet's tab, right of the first at the workbook's bottom edge.
    ASSERT_EQ(Run({Xdotool, "mousemove", std::to_string(X + 16 + 110), std::to_string(Y + 88 + 344 - 12), "click", "1"}), 0);
    EXPECT_TRUE(WaitFor("scrollbars-switched", Bars)) << "no scroll bars after the sheet switch (screenshots/scrollbars-switched.xwd)";
    App.Stop();
}
