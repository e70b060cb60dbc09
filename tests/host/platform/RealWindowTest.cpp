// A real window on a real X server: Xvfb runs the display, the probe program shows a form with a
// control through Qt's xcb platform, xdotool clicks and types, and xwd takes the screenshot.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

using namespace TestSupport;

TEST(RealWindow, ClickTypingAndScreenshotOnAnXServer) {
    const std::string Xvfb = FindProgram("Xvfb"), Xdotool = FindProgram("xdotool"), Xwd = FindProgram("xwd"),
                      Xmodmap = FindProgram("xmodmap");
    if (Xvfb.empty() || Xdotool.empty() || Xwd.empty() || Xmodmap.empty())
        GTEST_SKIP() << "Xvfb, xdotool, xwd or xmodmap is not installed (scripts/packages.txt lists them): the real-window test cannot run";

    TestSupport::TTempFolder Temp;
    // Xvfb picks a free display itself and tells its number.
    TXServer Server(Xvfb, Temp.Path());
    ASSERT_TRUE(Server.Started());
    if (Server.Display().empty()) GTEST_SKIP() << "Xvfb did not start here: the real-window test cannot run";
    const std::string Display = Server.Display();
    // The server's default keymap has no e-acute. Left to itself, xdotool maps it onto a spare key
    // for the one key press and maps it away again, and a busy client that reads the key after the
    // second change sees nothing. Mapping it before the probe starts makes the typing deterministic.
    ASSERT_EQ(RunProgram({Xmodmap, "-e", "keycode 255 = eacute Eacute"}, {Display}), 0);

    const auto Report = Temp / "probe.txt";
    // The classic look: the test checks the classic system colours.
    TProcess Probe({REALWINDOW_PROBE, Report.string()}, {Display, "QT_QPA_PLATFORM=xcb", "HOST_VISUAL_STYLES=classic"});
    ASSERT_TRUE(Probe.Running());
    std::string Ready;
    ASSERT_TRUE(WaitForLine(Report, "ready ", Ready)) << "the probe window did not come up";
    ASSERT_TRUE(WaitForWindow(Xdotool, Display, "^Probe$")) << "the form was not shown on the screen";
    int CX = 0, CY = 0;
    ASSERT_EQ(std::sscanf(Ready.c_str(), "ready %d %d", &CX, &CY), 2);

    // The screen shows the back buffer: the control's red.
    const auto Shot = Temp / "screen.xwd";
    ASSERT_EQ(RunProgram({"/bin/sh", "-c", "exec \"$0\" -root -silent -out \"$1\"", Xwd, Shot.string()}, {Display}), 0);
    uint32_t Rgb = 0;
    ASSERT_TRUE(XwdPixel(Shot, CX, CY, Rgb)) << "unreadable screenshot";
    EXPECT_EQ(Rgb, 0xFF0000u);
    ASSERT_TRUE(XwdPixel(Shot, CX - 70, CY - 50, Rgb));   // the form around it, outside the control
    EXPECT_EQ(Rgb, 0xF0F0F0u);

    // A real click and real typing.
    ASSERT_EQ(RunProgram({Xdotool, "mousemove", std::to_string(CX - 10), std::to_string(CY - 5), "click", "1"}, {Display}), 0);
    std::string Click;
    ASSERT_TRUE(WaitForLine(Report, "click ", Click));
    EXPECT_EQ(Click, "click 50 35");
    ASSERT_EQ(RunProgram({Xdotool, "type", "--delay", "30", "Hi\xC3\xA9!"}, {Display}), 0);
    EXPECT_EQ(Probe.Wait(StateTimeoutMs), 0) << "the probe did not see the final '!'";
    std::string Typed;
    for (const auto& L : ReadLines(Report))
        if (L.rfind("char ", 0) == 0) Typed += L.substr(5) + " ";
    EXPECT_EQ(Typed, "0048 0069 00E9 0021 ");
}
