// The main window's grid on a real X server after a workbook is loaded: photographed with xwd
// and checked where the grid's own painting shows (header cells in the look's colours, grid
// lines, cell texts).
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <thread>
#include "tests/app/AppFixtures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

using namespace AppTests;
using namespace TestSupport;

namespace {
int Sum(uint32_t Rgb) { return int((Rgb >> 16) & 0xFF) + int((Rgb >> 8) & 0xFF) + int(Rgb & 0xFF); }

// An xwd dump of the screen, read once.
class TScreen {
public:
    explicit TScreen(const std::filesystem::path& File) : FImage(File) {}
    bool Valid() const {
        uint32_t Rgb = 0;
        return FImage.Pixel(0, 0, Rgb);
    }
    // 0xRRGGBB; 0 outside the screen.
    uint32_t Pixel(int X, int Y) const {
        uint32_t Rgb = 0;
        return FImage.Pixel(X, Y, Rgb) ? Rgb : 0;
    }

private:
    TXwdImage FImage;
};
}  // namespace

TEST(RealGridPaint, TheLoadedWorkbookIsPaintedByTheGrid) {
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
    const auto Catalogue = Temp / "catalogue.xls";
    WriteWorkbook(Catalogue, SampleCatalogue());

    TProcess App({Program.string()}, {Display, "QT_QPA_PLATFORM=xcb", "HOME=" + Temp.Path().string()});
    ASSERT_TRUE(App.Running());
    int X = 0, Y = 0;
    std::string Report;
    ASSERT_TRUE(WaitForWindowAt(Xdotool, Display, "Importador", X, Y, Report))
        << "the main window did not come up: " << Report;
    auto Run = [&](const std::vector<std::string>& Args) { return RunProgram(Args, {Display}); };
    ASSERT_EQ(Run({Xdotool, "mousemove", std::to_string(X + 656), std::to_string(Y + 63), "click", "1"}), 0);
    ASSERT_TRUE(WaitForFocus(Xdotool, Display, "Open")) << "the open dialog did not come up";
    ASSERT_EQ(Run({Xdotool, "type", "--delay", "20", Catalogue.string()}), 0);
    ASSERT_EQ(Run({Xdotool, "key", "Return"}), 0);

    // Screenshots until the grid shows: the current cell (0, 1) is painted in a colour of its own.
    std::filesystem::create_directories("screenshots");
    const auto Shot = std::filesystem::absolute("screenshots/grid-loaded.xwd");
    EXPECT_TRUE(WaitUntil([&] {
        if (Run({"/bin/sh", "-c", "exec \"$0\" -root -silent -out \"$1\"", Xwd, Shot.string()}) != 0) return false;
        const TScreen Shown(Shot);
        return Shown.Valid() && Shown.Pixel(X + 60, Y + 118) != Shown.Pixel(X + 60, Y + 300);
    })) << "the grid did not show";
    const TScreen Screen(Shot);
    ASSERT_TRUE(Screen.Valid());
    auto Px = [&](int RX, int RY) { return Screen.Pixel(X + RX, Y + RY); };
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
    App.Stop();
}
