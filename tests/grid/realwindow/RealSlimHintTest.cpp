// A Metro-look grid in a real window on an X server, worked with xdotool's real mouse: resting on
// a cell shows its markup hint after the pause (OnGridHint runs first), and a click on the slim
// vertical bar below its thumb pages the grid down. Screenshots go to screenshots/ beside the test
// program (or HOST_SCREENSHOT_DIR).
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

using namespace TestSupport;

namespace {
const std::string FormCaption = "Grid slim bars";
// The probe's HintColor (0xE1FFFF, blue-green-red) as the screen's red-green-blue.
constexpr uint32_t HintFill = 0xFFFFE1;

testing::AssertionResult ShotUntil(const std::string& Xwd, const std::string& Xdotool, const std::string& Display,
                                   const std::string& Name,
                                   const std::function<testing::AssertionResult(const TXwdImage&)>& Drawn) {
    return ShotWindowUntil(Xwd, Xdotool, Display, FormCaption, Name, Drawn);
}

bool IsDark(uint32_t Rgb) { return (Rgb >> 16) < 0x60 && ((Rgb >> 8) & 0xFF) < 0x60 && (Rgb & 0xFF) < 0x60; }
bool IsRed(uint32_t Rgb) { return (Rgb >> 16) > 0xC0 && ((Rgb >> 8) & 0xFF) < 0x60 && (Rgb & 0xFF) < 0x60; }
}  // namespace

TEST(RealSlimHint, AHoverShowsTheCellsHintAndAClickOnTheSlimBarPages) {
    const std::string Xvfb = FindProgram("Xvfb"), Xdotool = FindProgram("xdotool"), Xwd = FindProgram("xwd");
    if (Xvfb.empty() || Xdotool.empty() || Xwd.empty())
        GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed (scripts/packages.txt lists them): the real-window test cannot run";
    TTempFolder Temp;
    TXServer Server(Xvfb, Temp.Path());
    if (Server.Display().empty()) GTEST_SKIP() << "Xvfb did not start here: the real-window test cannot run";
    const std::string Display = Server.Display();
    const auto Report = Temp / "probe.txt";
    TProcess Probe({REALSLIMHINT_PROBE, Report.string()}, {Display, "QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(Probe.Running());
    std::string Line;
    ASSERT_TRUE(WaitForLine(Report, "ready ", Line)) << "the form did not come up";
    ASSERT_TRUE(WaitForWindow(Xdotool, Display, "^" + FormCaption + "$")) << "the form was not shown on the screen";
    int Cx = 0, Cy = 0, Px = 0, Py = 0, Gx = 0, Gy = 0, Fx = 0, Fy = 0;
    ASSERT_EQ(std::sscanf(Line.c_str(), "ready %d %d %d %d %d %d %d %d", &Cx, &Cy, &Px, &Py, &Gx, &Gy, &Fx, &Fy), 8)
        << Line;
    auto X = [&](std::vector<std::string> Args) {
        Args.insert(Args.begin(), Xdotool);
        return RunProgram(Args, {Display});
    };

    // The pointer comes to rest on cell 2,3: the grid is asked for its hint, and it shows there.
    ASSERT_EQ(X({"mousemove", std::to_string(Cx - 6), std::to_string(Cy)}), 0);
    ASSERT_EQ(X({"mousemove", std::to_string(Cx), std::to_string(Cy)}), 0);
    ASSERT_TRUE(WaitForLine(Report, "hint 2 3 ", Line)) << "OnGridHint did not run";
    EXPECT_EQ(Line, "hint 2 3 <b>Bold</b> and <font color=\"clRed\">red</font> in a hint");
    ASSERT_TRUE(WaitForLine(Report, "shown ", Line)) << "no hint window showed";
    const std::string Shown = "shown <b>Bold</b> and <font color=\"clRed\">red</font> in a hint ";
    ASSERT_EQ(Line.rfind(Shown, 0), 0u) << Line;
    int Hx = 0, Hy = 0, Hw = 0, Hh = 0;
    ASSERT_EQ(std::sscanf(Line.c_str() + Shown.size(), "%d %d %d %d", &Hx, &Hy, &Hw, &Hh), 4) << Line;
    // The hint sits on the cell's top by the pointer.
    EXPECT_EQ(Hx, Cx);
    EXPECT_LT(Hy, Cy);
    ASSERT_GT(Hw, 40);
    ASSERT_GT(Hh, 8);
    // On the screen, inside its frame: mostly the hint's colour, the dark text and the red word.
    EXPECT_TRUE(ShotUntil(Xwd, Xdotool, Display, "grid-slim-bars-hint.xwd", [&](const TXwdImage& Shot) {
        int Fill = 0, Dark = 0, Red = 0, Inside = 0;
        for (int Dy = 1; Dy < Hh - 1; ++Dy)
            for (int Dx = 1; Dx < Hw - 1; ++Dx) {
                uint32_t Rgb = 0;
                if (!Shot.Pixel(Hx - Fx + Dx, Hy - Fy + Dy, Rgb)) return testing::AssertionFailure() << "no hint pixel";
                ++Inside;
                Fill += Rgb == HintFill;
                Dark += IsDark(Rgb);
                Red += IsRed(Rgb);
            }
        if (Fill > Inside / 2 && Dark > 20 && Red > 5) return testing::AssertionSuccess();
        return testing::AssertionFailure() << Fill << " of " << Inside << " pixels in the hint's colour, " << Dark
                                           << " dark and " << Red << " red text pixels";
    }));

    // A click on the slim bar below its thumb pages down.
    ASSERT_EQ(CountLines(Report, "top "), 1);
    ASSERT_EQ(X({"mousemove", std::to_string(Px), std::to_string(Py), "click", "1"}), 0);
    EXPECT_TRUE(WaitUntil([&] { return CountLines(Report, "top ") >= 2; })) << "the slim bar did not scroll";
    const std::vector<std::string> Lines = ReadLines(Report);
    int Top = 0;
    for (const std::string& L : Lines) std::sscanf(L.c_str(), "top %d", &Top);
    EXPECT_GT(Top, 1);
    EXPECT_TRUE(ShotUntil(Xwd, Xdotool, Display, "grid-slim-bars-paged.xwd",
                          [](const TXwdImage&) { return testing::AssertionSuccess(); }));
}
