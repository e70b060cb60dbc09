// The grid's in-place editors on a real X server, driven with xdotool: a text cell typed into,
// a spin cell opened by a typed digit, a date cell stepped with the arrow key, a combo cell and
// a memo dropdown cell typed into, each accepted with Return; every open editor is photographed
// with xwd (screenshots/grid-edit-*.xwd).
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

using namespace TestSupport;

namespace {
int Sum(uint32_t Rgb) { return int((Rgb >> 16) & 0xFF) + int((Rgb >> 8) & 0xFF) + int(Rgb & 0xFF); }
}  // namespace

TEST(RealGridEdit, TextSpinDateComboAndMemoCellsEditedWithRealInput) {
    const std::string Xvfb = FindProgram("Xvfb"), Xdotool = FindProgram("xdotool"), Xwd = FindProgram("xwd");
    if (Xvfb.empty() || Xdotool.empty() || Xwd.empty())
        GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed: the real-window editing test cannot run";
    TTempFolder Temp;
    TXServer Server(Xvfb, Temp.Path(), "800x600x24");
    if (Server.Display().empty()) GTEST_SKIP() << "Xvfb did not start here: the real-window test cannot run";
    const std::string Display = Server.Display();
    const auto Report = Temp / "probe.txt";
    TProcess Probe({REALGRIDEDIT_PROBE, Report.string()}, {Display, "QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(Probe.Running());
    std::string Line;
    ASSERT_TRUE(WaitForLine(Report, "ready ", Line, 15000)) << "the form did not come up";
    int Cell[5][2];
    ASSERT_EQ(std::sscanf(Line.c_str(), "ready %d %d %d %d %d %d %d %d %d %d", &Cell[0][0], &Cell[0][1], &Cell[1][0],
                          &Cell[1][1], &Cell[2][0], &Cell[2][1], &Cell[3][0], &Cell[3][1], &Cell[4][0], &Cell[4][1]),
              10)
        << Line;
    auto X = [&](std::vector<std::string> Args) {
        Args.insert(Args.begin(), Xdotool);
        return RunProgram(Args, {Display});
    };
    auto Str = [](int V) { return std::to_string(V); };
    auto Pause = [](int Ms) { std::this_thread::sleep_for(std::chrono::milliseconds(Ms)); };
    std::filesystem::create_directories("screenshots");
    // Photographs the screen and checks that the open editor (its middle Mx, My) shows something.
    auto Shoot = [&](const std::string& Name, int Mx, int My) {
        const auto Shot = std::filesystem::absolute("screenshots/grid-edit-" + Name + ".xwd");
        ASSERT_EQ(RunProgram({"/bin/sh", "-c", "exec \"$0\" -root -silent -out \"$1\"", Xwd, Shot.string()}, {Display}), 0);
        int Ink = 0;
        for (int dx = -40; dx <= 40; ++dx)
            for (int dy = -6; dy <= 6; ++dy) {
                uint32_t P = 0;
                if (XwdPixel(Shot, Mx + dx, My + dy, P) && Sum(P) < 3 * 120) ++Ink;
            }
        EXPECT_GT(Ink, 5) << Name << ": the open editor shows no text";
    };
    int Ex = 0, Ey = 0, Type = -1;

    // A text cell: a click selects, typing opens the default edit, Return writes.
    ASSERT_EQ(X({"mousemove", Str(Cell[0][0]), Str(Cell[0][1]), "click", "1"}), 0);
    Pause(300);
    ASSERT_EQ(X({"type", "--delay", "40", "hello"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "open ", Line, 5000)) << "no editor opened on the text cell";
    ASSERT_EQ(std::sscanf(Line.c_str(), "open %d %d %d", &Type, &Ex, &Ey), 3);
    EXPECT_EQ(Type, 0);
    Pause(300);
    Shoot("text", Ex, Ey);
    ASSERT_EQ(X({"key", "Return"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "cell 1 1 hello", Line, 5000)) << "the typed text was not written";

    // A spin cell: the typed digit opens the spin editor and is its first keystroke.
    ASSERT_EQ(X({"mousemove", Str(Cell[1][0]), Str(Cell[1][1]), "click", "1"}), 0);
    Pause(300);
    ASSERT_EQ(X({"type", "--delay", "40", "42"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "open 1 ", Line, 5000)) << "no spin editor opened";
    ASSERT_EQ(std::sscanf(Line.c_str(), "open %d %d %d", &Type, &Ex, &Ey), 3);
    Pause(300);
    Shoot("spin", Ex, Ey);
    ASSERT_EQ(X({"key", "Return"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "cell 2 1 42", Line, 5000)) << "the spin value was not written";

    // A date cell: F2 opens the picker, Up steps the day, Return writes the shown date.
    ASSERT_EQ(X({"mousemove", Str(Cell[2][0]), Str(Cell[2][1]), "click", "1"}), 0);
    Pause(300);
    ASSERT_EQ(X({"key", "F2"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "open 6 ", Line, 5000)) << "no date picker opened";
    ASSERT_EQ(std::sscanf(Line.c_str(), "open %d %d %d", &Type, &Ex, &Ey), 3);
    Pause(300);
    Shoot("date", Ex, Ey);
    ASSERT_EQ(X({"key", "Up"}), 0);
    Pause(200);
    ASSERT_EQ(X({"key", "Return"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "cell 3 1 ", Line, 5000)) << "the date was not written";
    std::string Before;
    ASSERT_TRUE(WaitForLine(Report, "date ", Before, 100));
    EXPECT_NE(Line.substr(9), Before.substr(5)) << "the stepped date was not written";
    EXPECT_NE(Line.find("2024"), std::string::npos) << Line;

    // A combo cell: the typed text opens the combo with it (a text the list does not hold).
    ASSERT_EQ(X({"mousemove", Str(Cell[3][0]), Str(Cell[3][1]), "click", "1"}), 0);
    Pause(300);
    ASSERT_EQ(X({"type", "--delay", "60", "kiwi"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "open 2 ", Line, 5000)) << "no combo opened";
    ASSERT_EQ(std::sscanf(Line.c_str(), "open %d %d %d", &Type, &Ex, &Ey), 3);
    Pause(300);
    Shoot("combo", Ex, Ey);
    ASSERT_EQ(X({"key", "Return"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "cell 4 1 kiwi", Line, 5000)) << "the combo's text was not written";

    // A memo dropdown cell: the typed text replaces the cell's text (not put before it).
    ASSERT_EQ(X({"mousemove", Str(Cell[4][0]), Str(Cell[4][1]), "click", "1"}), 0);
    Pause(300);
    ASSERT_EQ(X({"type", "--delay", "60", "7xyz"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "open 31 ", Line, 5000)) << "no memo dropdown opened";
    ASSERT_EQ(std::sscanf(Line.c_str(), "open %d %d %d", &Type, &Ex, &Ey), 3);
    Pause(300);
    Shoot("memo", Ex, Ey);
    ASSERT_EQ(X({"key", "Return"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "cell 5 1 ", Line, 5000)) << "the memo's text was not written";
    EXPECT_EQ(Line, "cell 5 1 7xyz");
    Probe.Stop();
}
