// A track bar dropdown in a real window on an X server: a real click on the drop button opens the
// popup, the arrow keys move its track bar, Return closes it with the new value; a screenshot of
// the open popup is taken (screenshots/ in the test's folder, or HOST_SCREENSHOT_DIR).
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

using namespace TestSupport;

namespace {
std::filesystem::path ScreenshotFolder() {
    const char* Env = std::getenv("HOST_SCREENSHOT_DIR");
    std::filesystem::path Folder = Env && *Env ? std::filesystem::path(Env) : std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(Folder);
    return Folder;
}
}  // namespace

TEST(RealDropDown, OpenedByAClickPickedWithTheKeyboardAndClosedWithReturn) {
    const std::string Xvfb = FindProgram("Xvfb"), Xdotool = FindProgram("xdotool"), Xwd = FindProgram("xwd");
    if (Xvfb.empty() || Xdotool.empty() || Xwd.empty())
        GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed (scripts/packages.txt lists them): the real-window test cannot run";
    TTempFolder Temp;
    TXServer Server(Xvfb, Temp.Path());
    if (Server.Display().empty()) GTEST_SKIP() << "Xvfb did not start here: the real-window test cannot run";
    const std::string Display = Server.Display();
    const auto Report = Temp / "probe.txt";
    TProcess Probe({REALDROPDOWN_PROBE, Report.string()}, {Display, "QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(Probe.Running());
    std::string Line;
    ASSERT_TRUE(WaitForLine(Report, "ready ", Line, 15000)) << "the form did not come up";
    int Bx = 0, By = 0, Fx = 0, Fy = 0;
    ASSERT_EQ(std::sscanf(Line.c_str(), "ready %d %d %d %d", &Bx, &By, &Fx, &Fy), 4) << Line;
    auto X = [&](std::vector<std::string> Args) {
        Args.insert(Args.begin(), Xdotool);
        return RunProgram(Args, {Display});
    };
    ASSERT_EQ(X({"mousemove", std::to_string(Bx), std::to_string(By), "click", "1"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "open ", Line, 5000)) << "the click did not open the popup";
    int Px = 0, Py = 0, Pw = 0, Ph = 0;
    unsigned Face = 0;
    ASSERT_EQ(std::sscanf(Line.c_str(), "open %d %d %d %d %u", &Px, &Py, &Pw, &Ph, &Face), 5) << Line;
    EXPECT_GT(Py, By) << "the popup opens below the edit";
    EXPECT_LT(Px, Bx) << "from the edit's left edge";
    EXPECT_EQ(Pw, 200) << "as wide as the edit, the width its track bar takes";
    EXPECT_EQ(Ph, 50) << "the track bar's 40 pixels held at the popup's least height";
    ASSERT_EQ(X({"key", "Right", "Right"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "position 5", Line, 5000)) << "the keys did not reach the track bar";
    // The screenshot is the form's window read from the screen (-screen), so the popup that lies over
    // it is in the picture. A picture of the whole root window is no good here: the X tool rebuilds
    // it window by window when windows have colormaps of their own (as every toolkit window has),
    // and a window lying wholly inside another comes out black although the screen shows it.
    const auto Shot = ScreenshotFolder() / "dropdown-trackbar-open.xwd";
    ASSERT_EQ(RunProgram({"/bin/sh", "-c",
                          "exec \"$0\" -id \"$(\"$1\" search --onlyvisible --name '^Dropdown$' | head -n 1)\" -screen "
                          "-silent -out \"$2\"",
                          Xwd, Xdotool, Shot.string()},
                         {Display}),
              0);
    ASSERT_TRUE(std::filesystem::exists(Shot));
    // The popup's face (the track bar's background in the button face colour) fills most of the
    // popup, and the track bar's channel and thumb draw other colours in it; nothing is black.
    const uint32_t FaceRgb = ((Face & 0xFF) << 16) | (Face & 0xFF00) | ((Face >> 16) & 0xFF);
    int FacePixels = 0, OtherPixels = 0, Black = 0, Samples = 0;
    for (int Y = 2; Y < Ph - 2; Y += 3)
        for (int X0 = 2; X0 < Pw - 2; X0 += 6) {
            uint32_t Rgb = 0;
            ASSERT_TRUE(XwdPixel(Shot, Px - Fx + X0, Py - Fy + Y, Rgb)) << "popup pixel " << X0 << "," << Y;
            ++Samples;
            if (Rgb == FaceRgb) ++FacePixels;
            else ++OtherPixels;
            if (Rgb == 0) ++Black;
        }
    EXPECT_GT(FacePixels, Samples / 2) << "the popup's face colour fills it";
    EXPECT_GT(OtherPixels, 0) << "the track bar is drawn on it";
    EXPECT_LT(Black, Samples / 10) << "the popup shows its pixels, not black";
    uint32_t Form = 0;
    ASSERT_TRUE(XwdPixel(Shot, 300, 150, Form));
    EXPECT_EQ(Form, FaceRgb) << "the form around the popup";
    ASSERT_EQ(X({"key", "Return"}), 0);
    if (!WaitForLine(Report, "closed accepted 5", Line, 5000)) {
        std::string All;
        for (const std::string& L : ReadLines(Report)) All += L + " | ";
        ADD_FAILURE() << "Return did not close the popup: " << All;
    }
    EXPECT_EQ(Probe.Wait(5000), 0);
}
