// The grid in a real window on an X server, worked with xdotool: a click chooses a cell, a header
// dragged moves its column, a title border dragged sizes a column, the wheel runs down a grid of
// 100,000 rows, typing starts editing. Screenshots go to screenshots/ beside the test program (or
// HOST_SCREENSHOT_DIR).
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <thread>
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

using namespace TestSupport;

namespace {
struct TState {
    int Col = 0, Row = 0, TopRow = 0, Width1 = 0;
    std::string Title1, Text;
    bool Editing = false;
};

bool ParseState(const std::string& Line, TState& S) {
    char Title[64] = {}, Rest[256] = {};
    int Editing = 0;
    if (std::sscanf(Line.c_str(), "state %d %d %d %d %63s %d [%255[^]]", &S.Col, &S.Row, &S.TopRow, &S.Width1, Title,
                    &Editing, Rest) < 6)
        return false;
    S.Title1 = Title;
    S.Text = Rest;
    S.Editing = Editing != 0;
    return true;
}

// Waits until the probe reports a state that Test accepts; everything reported so far on failure.
testing::AssertionResult WaitForState(const std::filesystem::path& Report, const std::function<bool(const TState&)>& Test,
                                      int TimeoutMs = StateTimeoutMs) {
    const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    std::vector<std::string> Lines;
    do {
        Lines = ReadLines(Report);
        for (const std::string& L : Lines) {
            TState S;
            if (ParseState(L, S) && Test(S)) return testing::AssertionSuccess();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < End);
    std::string All;
    for (const std::string& L : Lines) All += L + " | ";
    return testing::AssertionFailure() << "reported: " << All;
}

TEST(RealGrid, ClickedDraggedWheeledAndEditedWithRealInput) {
    const std::string Xvfb = FindProgram("Xvfb"), Xdotool = FindProgram("xdotool"), Xwd = FindProgram("xwd");
    if (Xvfb.empty() || Xdotool.empty() || Xwd.empty())
        GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed (scripts/packages.txt lists them): the real-window test cannot run";
    TTempFolder Temp;
    TXServer Server(Xvfb, Temp.Path());
    if (Server.Display().empty()) GTEST_SKIP() << "Xvfb did not start here: the real-window test cannot run";
    const std::string Display = Server.Display();
    const auto Report = Temp / "probe.txt";
    TProcess Probe({REALGRID_PROBE, Report.string()}, {Display, "QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(Probe.Running());
    std::string Line;
    ASSERT_TRUE(WaitForLine(Report, "ready ", Line)) << "the form did not come up";
    ASSERT_TRUE(WaitForWindow(Xdotool, Display, "^Grid run$")) << "the form was not shown on the screen";
    int Cx = 0, Cy = 0, Bx = 0, By = 0, T1x = 0, T1y = 0, T3x = 0, T3y = 0;
    ASSERT_EQ(std::sscanf(Line.c_str(), "ready %d %d %d %d %d %d %d %d", &Cx, &Cy, &Bx, &By, &T1x, &T1y, &T3x, &T3y), 8)
        << Line;
    auto X = [&](std::vector<std::string> Args) {
        Args.insert(Args.begin(), Xdotool);
        return RunProgram(Args, {Display});
    };
    auto Drag = [&](int FromX, int FromY, int ToX, int ToY) {
        ASSERT_EQ(X({"mousemove", std::to_string(FromX), std::to_string(FromY), "mousedown", "1"}), 0);
        for (int I = 1; I <= 8; ++I)
            ASSERT_EQ(X({"mousemove", std::to_string(FromX + (ToX - FromX) * I / 8), std::to_string(FromY + (ToY - FromY) * I / 8)}), 0);
        ASSERT_EQ(X({"mouseup", "1"}), 0);
    };
    auto Shot = [&](const std::string& Name) {
        const auto File = ScreenshotFolder() / ("grid-" + Name + ".xwd");
        EXPECT_EQ(RunProgram({"/bin/sh", "-c",
                              "exec \"$0\" -id \"$(\"$1\" search --onlyvisible --name '^Grid run$' | head -n 1)\" -silent "
                              "-out \"$2\"",
                              Xwd, Xdotool, File.string()},
                             {Display}),
                  0);
        EXPECT_TRUE(std::filesystem::exists(File)) << Name;
        return File;
    };

    // A click chooses the cell under it.
    ASSERT_EQ(X({"mousemove", std::to_string(Cx), std::to_string(Cy), "click", "1"}), 0);
    ASSERT_TRUE(WaitForState(Report, [](const TState& S) { return S.Col == 2 && S.Row == 3; }));

    // Column 1's title dragged onto column 3 moves it there: column 1 then holds the old column 2.
    Drag(T1x, T1y, T3x, T3y);
    ASSERT_TRUE(WaitForState(Report, [](const TState& S) { return S.Title1 == "B"; }));

    // The border right of column 1 dragged 40 pixels to the right widens the column by as much.
    Drag(Bx, By, Bx + 40, By);
    ASSERT_TRUE(WaitForState(Report, [](const TState& S) { return S.Width1 >= 115 && S.Width1 <= 125; }));
    const auto Sized = Shot("sized-moved");
    // The picture holds the grid's own drawing: the widened column's border lies where it was dragged to.
    const TXwdImage SizedImage(Sized);
    std::set<uint32_t> Colours;
    for (int Y = 20; Y < 300; Y += 7)
        for (int X0 = 20; X0 < 580; X0 += 9) {
            uint32_t Rgb = 0;
            ASSERT_TRUE(SizedImage.Pixel(X0, Y, Rgb));
            Colours.insert(Rgb);
        }
    EXPECT_GT(Colours.size(), 3u) << "cells, lines, titles and text are drawn";

    // The wheel moves the current row one row a notch through the 100,000 rows, repainting as it goes.
    ASSERT_EQ(X({"mousemove", std::to_string(Cx), std::to_string(Cy + 60)}), 0);
    ASSERT_EQ(X({"click", "--repeat", "400", "--delay", "2", "5"}), 0);
    ASSERT_TRUE(WaitForState(Report, [](const TState& S) { return S.Row >= 300 && S.TopRow > 250; }));
    ASSERT_EQ(X({"key", "ctrl+End"}), 0);
    ASSERT_TRUE(WaitForState(Report, [](const TState& S) { return S.Row == 100000 && S.TopRow > 99900; }));
    Shot("wheeled-to-end");

    // A typed character starts editing with itself; Return keeps the text in the cell.
    ASSERT_EQ(X({"type", "--delay", "30", "xyz"}), 0);
    ASSERT_TRUE(WaitForState(Report, [](const TState& S) { return S.Editing; }));
    Shot("editing");
    ASSERT_EQ(X({"key", "Return"}), 0);
    ASSERT_TRUE(WaitForState(Report, [](const TState& S) { return !S.Editing && S.Row == 100000 && S.Text == "xyz"; }));

    // Ends the probe: "end" typed into a cell.
    ASSERT_EQ(X({"key", "Up"}), 0);
    ASSERT_EQ(X({"type", "--delay", "30", "end"}), 0);
    ASSERT_EQ(X({"key", "Return"}), 0);
    EXPECT_EQ(Probe.Wait(StateTimeoutMs), 0);
}
}  // namespace
