// Cells dragged between two grids in a real window on an X server, with xdotool's real mouse: the
// drag goes through the desktop's drag and drop, the right grid takes the block in the grid's own
// cell format (texts and colour), selects it, and the left grid's cells move away. A screenshot
// goes to screenshots/ beside the test program (or HOST_SCREENSHOT_DIR).
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

using namespace TestSupport;

namespace {
std::string ReadFile(const std::filesystem::path& File) {
    std::ifstream In(File, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
}

// A pixel of an xwd dump of the screen read into memory (its bytes as stored), or ~0 outside it.
uint32_t ScreenPixel(const std::string& D, int X, int Y) {
    if (D.size() < 100 || X < 0 || Y < 0) return ~0u;
    auto Be32 = [&D](size_t At) {
        return uint32_t(uint8_t(D[At])) << 24 | uint32_t(uint8_t(D[At + 1])) << 16 | uint32_t(uint8_t(D[At + 2])) << 8 |
               uint32_t(uint8_t(D[At + 3]));
    };
    const uint32_t Header = Be32(0), Width = Be32(16), Height = Be32(20), Bpp = Be32(44), Bpl = Be32(48),
                   Colors = Be32(76);
    if (Width == 0 || uint32_t(X) >= Width || uint32_t(Y) >= Height) return ~0u;
    const uint32_t Step = Bpp / 8;
    const size_t At = Header + size_t(Colors) * 12 + size_t(Y) * Bpl + size_t(X) * Step;
    if (Step < 3 || At + 3 > D.size()) return ~0u;
    return uint32_t(uint8_t(D[At])) | uint32_t(uint8_t(D[At + 1])) << 8 | uint32_t(uint8_t(D[At + 2])) << 16;
}

// Waits for a state line holding Wanted; everything reported on failure.
testing::AssertionResult WaitForState(const std::filesystem::path& Report, const std::string& Wanted, int TimeoutMs = StateTimeoutMs) {
    const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    std::vector<std::string> Lines;
    do {
        Lines = ReadLines(Report);
        for (const std::string& L : Lines)
            if (L.rfind("state ", 0) == 0 && L.find(Wanted) != std::string::npos) return testing::AssertionSuccess();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < End);
    std::string All;
    for (const std::string& L : Lines) All += L + " | ";
    return testing::AssertionFailure() << "wanted \"" << Wanted << "\", reported: " << All;
}
}  // namespace

TEST(RealDragDrop, CellsDraggedWithTheRealMouseMoveIntoTheOtherGridAndAreSelected) {
    const std::string Xvfb = FindProgram("Xvfb"), Xdotool = FindProgram("xdotool"), Xwd = FindProgram("xwd");
    if (Xvfb.empty() || Xdotool.empty() || Xwd.empty())
        GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed (scripts/packages.txt lists them): the real-window test cannot run";
    TTempFolder Temp;
    TXServer Server(Xvfb, Temp.Path());
    if (Server.Display().empty()) GTEST_SKIP() << "Xvfb did not start here: the real-window test cannot run";
    const std::string Display = Server.Display();
    const auto Report = Temp / "probe.txt";
    TProcess Probe({REALDRAG_PROBE, Report.string()}, {Display, "QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(Probe.Running());
    std::string Line;
    ASSERT_TRUE(WaitForLine(Report, "ready ", Line)) << "the form did not come up";
    ASSERT_TRUE(WaitForWindow(Xdotool, Display, "^Grid drag run$")) << "the form was not shown on the screen";
    int Fx = 0, Fy = 0, Tx = 0, Ty = 0;
    ASSERT_EQ(std::sscanf(Line.c_str(), "ready %d %d %d %d", &Fx, &Fy, &Tx, &Ty), 4) << Line;
    auto X = [&](std::vector<std::string> Args) {
        Args.insert(Args.begin(), Xdotool);
        return RunProgram(Args, {Display});
    };
    ASSERT_TRUE(WaitForState(Report, "[a12]"));
    // The screen where the drop will go, before the drag.
    ASSERT_EQ(X({"mousemove", std::to_string(Tx), std::to_string(Ty)}), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto BeforeFile = ScreenshotFolder() / "grid-before-drag.xwd";
    ASSERT_EQ(RunProgram({Xwd, "-root", "-silent", "-out", BeforeFile.string()}, {Display}), 0);
    const std::string Before = ReadFile(BeforeFile);

    // Pressed inside the selected block, dragged in small steps onto the other grid, released.
    ASSERT_EQ(X({"mousemove", std::to_string(Fx), std::to_string(Fy), "mousedown", "1"}), 0);
    for (int I = 1; I <= 4; ++I) {
        ASSERT_EQ(X({"mousemove", std::to_string(Fx + 2 * I), std::to_string(Fy)}), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    for (int I = 1; I <= 12; ++I) {
        ASSERT_EQ(X({"mousemove", std::to_string(Fx + 8 + (Tx - Fx - 8) * I / 12), std::to_string(Fy + (Ty - Fy) * I / 12)}), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    // Mid-drag, the dragged cells' picture follows the pointer, 4 pixels off: right of and below
    // the pointer the screen comes to differ from the one taken there before the drag.
    const auto During = ScreenshotFolder() / "grid-dragging-cells.xwd";
    int Differ = 0;
    EXPECT_TRUE(WaitUntil([&] {
        if (RunProgram({Xwd, "-root", "-silent", "-out", During.string()}, {Display}) != 0) return false;
        const std::string Now = ReadFile(During);
        Differ = 0;
        for (int Y = Ty + 6; Y < Ty + 40; ++Y)
            for (int X0 = Tx + 6; X0 < Tx + 100; ++X0) Differ += ScreenPixel(Before, X0, Y) != ScreenPixel(Now, X0, Y);
        return Differ > 1000;
    })) << "no dragged picture beside the pointer: " << Differ << " pixels differ";
    ASSERT_EQ(X({"mouseup", "1"}), 0);

    // The block lands at the drop cell with its colour, is selected there, and leaves the source.
    EXPECT_TRUE(WaitForState(Report, "state 2 4 3 5 [a12|a23|red] []"));
    const auto File = ScreenshotFolder() / "grid-dragged-cells.xwd";
    EXPECT_EQ(RunProgram({"/bin/sh", "-c",
                          "exec \"$0\" -id \"$(\"$1\" search --onlyvisible --name '^Grid drag run$' | head -n 1)\" -silent "
                          "-out \"$2\"",
                          Xwd, Xdotool, File.string()},
                         {Display}),
              0);
    EXPECT_TRUE(std::filesystem::exists(File));
}
