// Typed edits in a real window on an X server: xdotool types into a numeric edit (its key filter
// keeps the digits) and drags the typed number into another edit through the desktop's drag and
// drop; the probe reports what its edits hold.
#include <gtest/gtest.h>
#include <cstdio>
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

using namespace TestSupport;

TEST(RealEdit, TypingAndDraggingTextBetweenTypedEdits) {
    const std::string Xvfb = FindProgram("Xvfb"), Xdotool = FindProgram("xdotool");
    if (Xvfb.empty() || Xdotool.empty())
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/packages.txt lists them): the real-window test cannot run";
    TTempFolder Temp;
    TXServer Server(Xvfb, Temp.Path());
    if (Server.Display().empty()) GTEST_SKIP() << "Xvfb did not start here: the real-window test cannot run";
    const std::string Display = Server.Display();
    const auto Report = Temp / "probe.txt";
    TProcess Probe({REALEDIT_PROBE, Report.string()}, {Display, "QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(Probe.Running());
    std::string Line;
    ASSERT_TRUE(WaitForLine(Report, "ready ", Line)) << "the form did not come up";
    ASSERT_TRUE(WaitForWindow(Xdotool, Display, "^Typed edits$")) << "the form was not shown on the screen";
    int Numeric[2], Plain[2], Free[2];
    ASSERT_EQ(std::sscanf(Line.c_str(), "ready %d %d %d %d %d %d", &Numeric[0], &Numeric[1], &Plain[0], &Plain[1],
                          &Free[0], &Free[1]),
              6)
        << Line;
    auto X = [&](std::vector<std::string> Args) {
        Args.insert(Args.begin(), Xdotool);
        return RunProgram(Args, {Display});
    };
    auto Str = [](int V) { return std::to_string(V); };

    // Typing: the numeric edit keeps the digits only.
    ASSERT_EQ(X({"mousemove", Str(Numeric[0]), Str(Numeric[1]), "click", "1"}), 0);
    ASSERT_EQ(X({"type", "--delay", "40", "12a3b4"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "numeric 1234", Line)) << "typing did not reach the numeric edit";

    // Select the value and drag it into the plain edit.
    ASSERT_EQ(X({"key", "ctrl+a"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "select 0 4 ", Line)) << "Ctrl+A did not select the value";
    int From[2];
    ASSERT_EQ(std::sscanf(Line.c_str(), "select 0 4 %d %d", &From[0], &From[1]), 2) << Line;
    // Press inside the selection and move a few pixels so that the drag starts; once the edit has
    // taken a move with the button down, go over to the plain edit in steps (each its own pointer
    // motion), and release there.
    const int Sx = From[0] + 6, Sy = From[1];
    ASSERT_EQ(X({"mousemove", Str(Sx), Str(Sy), "mousedown", "1", "sleep", "0.3"}), 0);
    for (int Step = 1; Step <= 6; ++Step) ASSERT_EQ(X({"mousemove", Str(Sx + 3 * Step), Str(Sy), "sleep", "0.2"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "pressed move", Line)) << "the numeric edit took no move with the button down";
    for (int Step = 1; Step <= 8; ++Step) {
        const int Px = Sx + (Plain[0] - Sx) * Step / 8, Py = Sy + (Plain[1] - Sy) * Step / 8;
        ASSERT_EQ(X({"mousemove", Str(Px), Str(Py), "sleep", "0.15"}), 0);
    }
    ASSERT_EQ(X({"sleep", "0.3", "mouseup", "1"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "plain 1234", Line)) << "the dragged text did not arrive";
    bool Emptied = false;   // a move leaves the numeric edit empty
    for (const std::string& L : ReadLines(Report)) Emptied |= L == "numeric " || L == "numeric";
    EXPECT_TRUE(Emptied);

    // Ending: typed into the plain edit.
    ASSERT_EQ(X({"mousemove", Str(Plain[0]), Str(Plain[1]), "click", "1"}), 0);
    ASSERT_EQ(X({"key", "ctrl+a"}), 0);
    ASSERT_EQ(X({"type", "--delay", "40", "end"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "plain end", Line));
    EXPECT_EQ(Probe.Wait(StateTimeoutMs), 0);
}
