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
    int Bx = 0, By = 0;
    ASSERT_EQ(std::sscanf(Line.c_str(), "ready %d %d", &Bx, &By), 2) << Line;
    auto X = [&](std::vector<std::string> Args) {
        Args.insert(Args.begin(), Xdotool);
        return RunProgram(Args, {Display});
    };
    ASSERT_EQ(X({"mousemove", std::to_string(Bx), std::to_string(By), "click", "1"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "open ", Line, 5000)) << "the click did not open the popup";
    int Px = 0, Py = 0, Pw = 0, Ph = 0;
    ASSERT_EQ(std::sscanf(Line.c_str(), "open %d %d %d %d", &Px, &Py, &Pw, &Ph), 4) << Line;
    EXPECT_GT(Py, By) << "the popup opens below the edit";
    EXPECT_LT(Px, Bx) << "from the edit's left edge";
    EXPECT_EQ(Pw, 200) << "as wide as the edit, the width its track bar takes";
    EXPECT_EQ(Ph, 50) << "the track bar's 40 pixels held at the popup's least height";
    ASSERT_EQ(X({"key", "Right", "Right"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "position 5", Line, 5000)) << "the keys did not reach the track bar";
    const auto Shot = ScreenshotFolder() / "dropdown-trackbar-open.xwd";
    // The screenshot of the open popup is kept for people to look at. Its pixels are not checked:
    // under Xvfb the popup's area still shows black in the server's picture (the host's desktop
    // layer does not yet bring a topmost tool window's pixels to the X server).
    ASSERT_EQ(RunProgram({"/bin/sh", "-c", "exec \"$0\" -root -silent -out \"$1\"", Xwd, Shot.string()}, {Display}), 0);
    EXPECT_TRUE(std::filesystem::exists(Shot));
    ASSERT_EQ(X({"key", "Return"}), 0);
    if (!WaitForLine(Report, "closed accepted 5", Line, 5000)) {
        std::string All;
        for (const std::string& L : ReadLines(Report)) All += L + " | ";
        ADD_FAILURE() << "Return did not close the popup: " << All;
    }
    EXPECT_EQ(Probe.Wait(5000), 0);
}
