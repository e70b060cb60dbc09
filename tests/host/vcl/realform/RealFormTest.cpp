// A form with an edit, a button, a string grid and a tab set in a real window on an X server:
// xdotool clicks and types, xwd photographs the screen, and the probe program reports what its
// controls received.
#include <gtest/gtest.h>
#include <cstdio>
#include <sstream>
#include "tests/support/XSession.h"
#include "tests/support/TempFolder.h"

using namespace TestSupport;

namespace {
struct TPoints {
    int Edit[2], Button[2], Cell22[2], Cell33[2], Fixed10[2], Tab2[2];
};

bool ParseReady(const std::string& Line, TPoints& P) {
    return std::sscanf(Line.c_str(), "ready %d %d %d %d %d %d %d %d %d %d %d %d", &P.Edit[0], &P.Edit[1], &P.Button[0],
                       &P.Button[1], &P.Cell22[0], &P.Cell22[1], &P.Cell33[0], &P.Cell33[1], &P.Fixed10[0],
                       &P.Fixed10[1], &P.Tab2[0], &P.Tab2[1]) == 12;
}
}  // namespace

TEST(RealForm, EditButtonGridAndTabSetTakeRealInput) {
    const std::string Xvfb = FindProgram("Xvfb"), Xdotool = FindProgram("xdotool"), Xwd = FindProgram("xwd");
    if (Xvfb.empty() || Xdotool.empty() || Xwd.empty())
        GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed (scripts/packages.txt lists them): the real-form test cannot run";
    TestSupport::TTempFolder Temp;
    TXServer Server(Xvfb, Temp.Path());
    if (Server.Display().empty()) GTEST_SKIP() << "Xvfb did not start here: the real-form test cannot run";
    const std::string Display = Server.Display();

    const auto Report = Temp / "probe.txt";
    // The pixels below are those of the classic look.
    TProcess Probe({REALFORM_PROBE, Report.string()}, {Display, "QT_QPA_PLATFORM=xcb", "HOST_VISUAL_STYLES=classic"});
    ASSERT_TRUE(Probe.Running());
    std::string Ready;
    ASSERT_TRUE(WaitForLine(Report, "ready ", Ready)) << "the form did not come up";
    ASSERT_TRUE(WaitForWindow(Xdotool, Display, "^Real form$")) << "the form was not shown on the screen";
    TPoints P;
    ASSERT_TRUE(ParseReady(Ready, P)) << Ready;

    // The screen shows the form's controls as they paint themselves.
    const auto Shot = Temp / "screen.xwd";
    ASSERT_EQ(RunProgram({"/bin/sh", "-c", "exec \"$0\" -root -silent -out \"$1\"", Xwd, Shot.string()}, {Display}), 0);
    uint32_t Rgb = 0;
    ASSERT_TRUE(XwdPixel(Shot, P.Cell33[0], P.Cell33[1], Rgb)) << "unreadable screenshot";
    EXPECT_EQ(Rgb, 0xFFFFFFu);   // a scrollable cell in the window colour
    ASSERT_TRUE(XwdPixel(Shot, P.Fixed10[0], P.Fixed10[1], Rgb));
    EXPECT_EQ(Rgb, 0xF0F0F0u);   // a fixed cell in the button face colour
    ASSERT_TRUE(XwdPixel(Shot, P.Edit[0] + 60, P.Edit[1], Rgb));
    EXPECT_EQ(Rgb, 0xFFFFFFu);   // the empty edit

    auto Click = [&](const int* At) {
        return RunProgram({Xdotool, "mousemove", std::to_string(At[0]), std::to_string(At[1]), "click", "1"}, {Display});
    };
    auto Type = [&](const std::string& Text) {
        return RunProgram({Xdotool, "type", "--delay", "30", Text}, {Display});
    };
    std::string Line;
    // Typing into the edit.
    ASSERT_EQ(Click(P.Edit), 0);
    ASSERT_EQ(Type("hello"), 0);
    EXPECT_TRUE(WaitForLine(Report, "edit hello", Line));
    // The button.
    ASSERT_EQ(Click(P.Button), 0);
    EXPECT_TRUE(WaitForLine(Report, "button ", Line));
    EXPECT_EQ(Line, "button hello");
    // A cell of the grid, then typing into it through the in-place editor.
    ASSERT_EQ(Click(P.Cell22), 0);
    EXPECT_TRUE(WaitForLine(Report, "select 2,2", Line));
    ASSERT_EQ(Type("x"), 0);
    ASSERT_EQ(RunProgram({Xdotool, "key", "Return"}, {Display}), 0);
    EXPECT_TRUE(WaitForLine(Report, "set 2,2 x", Line));
    // The third tab ends the probe.
    ASSERT_EQ(Click(P.Tab2), 0);
    EXPECT_TRUE(WaitForLine(Report, "tab 2", Line));
    EXPECT_EQ(Probe.Wait(StateTimeoutMs), 0) << "the probe did not end with the third tab";
}
