// The grid's in-place editors on a real X server, driven with xdotool: a text cell typed into,
// a spin cell opened by a typed digit, a date cell stepped with the arrow key, a combo cell and
// a memo dropdown cell typed into, and a list dropdown cell whose popup list is opened and an
// item chosen, each accepted with Return; every open editor is photographed with xwd
// (screenshots/grid-edit-*.xwd).
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

using namespace TestSupport;

namespace {
int Sum(uint32_t Rgb) { return int((Rgb >> 16) & 0xFF) + int((Rgb >> 8) & 0xFF) + int(Rgb & 0xFF); }
}  // namespace

TEST(RealGridEdit, TextSpinDateComboMemoAndListCellsEditedWithRealInput) {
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
    ASSERT_TRUE(WaitForLine(Report, "ready ", Line)) << "the form did not come up";
    ASSERT_TRUE(WaitForWindow(Xdotool, Display, "^Grid editing$")) << "the form was not shown on the screen";
    int Cell[6][2];
    ASSERT_EQ(std::sscanf(Line.c_str(), "ready %d %d %d %d %d %d %d %d %d %d %d %d", &Cell[0][0], &Cell[0][1],
                          &Cell[1][0], &Cell[1][1], &Cell[2][0], &Cell[2][1], &Cell[3][0], &Cell[3][1], &Cell[4][0],
                          &Cell[4][1], &Cell[5][0], &Cell[5][1]),
              12)
        << Line;
    auto X = [&](std::vector<std::string> Args) {
        Args.insert(Args.begin(), Xdotool);
        return RunProgram(Args, {Display});
    };
    auto Str = [](int V) { return std::to_string(V); };
    std::filesystem::create_directories("screenshots");
    // Dark pixels of a screenshot in the box from (X1, Y1) to (X2, Y2).
    auto InkIn = [](const std::filesystem::path& File, int X1, int Y1, int X2, int Y2) {
        const TXwdImage Shot(File);
        int Ink = 0;
        for (int x = X1; x <= X2; ++x)
            for (int y = Y1; y <= Y2; ++y) {
                uint32_t P = 0;
                if (Shot.Pixel(x, y, P) && Sum(P) < 3 * 120) ++Ink;
            }
        return Ink;
    };
    // Photographs the screen until the open editor (its middle Mx, My) shows something.
    auto Shoot = [&](const std::string& Name, int Mx, int My) {
        const auto Shot = std::filesystem::absolute("screenshots/grid-edit-" + Name + ".xwd");
        int Ink = 0;
        EXPECT_TRUE(WaitUntil([&] {
            return RunProgram({"/bin/sh", "-c", "exec \"$0\" -root -silent -out \"$1\"", Xwd, Shot.string()}, {Display}) == 0 &&
                   (Ink = InkIn(Shot, Mx - 40, My - 6, Mx + 40, My + 6)) > 5;
        })) << Name << ": the open editor shows no text (" << Ink << " dark pixels)";
        return Shot;
    };
    int Ex = 0, Ey = 0, Type = -1;

    // A text cell: a click selects, typing opens the default edit, Return writes.
    ASSERT_EQ(X({"mousemove", Str(Cell[0][0]), Str(Cell[0][1]), "click", "1"}), 0);
    ASSERT_EQ(X({"type", "--delay", "40", "hello"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "open ", Line)) << "no editor opened on the text cell";
    ASSERT_EQ(std::sscanf(Line.c_str(), "open %d %d %d", &Type, &Ex, &Ey), 3);
    EXPECT_EQ(Type, 0);
    Shoot("text", Ex, Ey);
    ASSERT_EQ(X({"key", "Return"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "cell 1 1 hello", Line)) << "the typed text was not written";

    // A spin cell: the typed digit opens the spin editor and is its first keystroke.
    ASSERT_EQ(X({"mousemove", Str(Cell[1][0]), Str(Cell[1][1]), "click", "1"}), 0);
    ASSERT_EQ(X({"type", "--delay", "40", "42"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "open 1 ", Line)) << "no spin editor opened";
    ASSERT_EQ(std::sscanf(Line.c_str(), "open %d %d %d", &Type, &Ex, &Ey), 3);
    Shoot("spin", Ex, Ey);
    ASSERT_EQ(X({"key", "Return"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "cell 2 1 42", Line)) << "the spin value was not written";

    // A date cell: F2 opens the picker, Up steps the day, Return writes the shown date.
    ASSERT_EQ(X({"mousemove", Str(Cell[2][0]), Str(Cell[2][1]), "click", "1"}), 0);
    ASSERT_EQ(X({"key", "F2"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "open 6 ", Line)) << "no date picker opened";
    ASSERT_EQ(std::sscanf(Line.c_str(), "open %d %d %d", &Type, &Ex, &Ey), 3);
    Shoot("date", Ex, Ey);
    ASSERT_EQ(X({"key", "Up"}), 0);
    ASSERT_EQ(X({"key", "Return"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "cell 3 1 ", Line)) << "the date was not written";
    std::string Before;
    ASSERT_TRUE(WaitForLine(Report, "date ", Before));
    EXPECT_NE(Line.substr(9), Before.substr(5)) << "the stepped date was not written";
    EXPECT_NE(Line.find("2024"), std::string::npos) << Line;

    // A combo cell: the typed text opens the combo with it (a text the list does not hold).
    ASSERT_EQ(X({"mousemove", Str(Cell[3][0]), Str(Cell[3][1]), "click", "1"}), 0);
    ASSERT_EQ(X({"type", "--delay", "60", "kiwi"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "open 2 ", Line)) << "no combo opened";
    ASSERT_EQ(std::sscanf(Line.c_str(), "open %d %d %d", &Type, &Ex, &Ey), 3);
    Shoot("combo", Ex, Ey);
    ASSERT_EQ(X({"key", "Return"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "cell 4 1 kiwi", Line)) << "the combo's text was not written";

    // A memo dropdown cell: the typed text replaces the cell's text (not put before it).
    ASSERT_EQ(X({"mousemove", Str(Cell[4][0]), Str(Cell[4][1]), "click", "1"}), 0);
    ASSERT_EQ(X({"type", "--delay", "60", "7xyz"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "open 31 ", Line)) << "no memo dropdown opened";
    ASSERT_EQ(std::sscanf(Line.c_str(), "open %d %d %d", &Type, &Ex, &Ey), 3);
    Shoot("memo", Ex, Ey);
    ASSERT_EQ(X({"key", "Return"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "cell 5 1 ", Line)) << "the memo's text was not written";
    EXPECT_EQ(Line, "cell 5 1 7xyz");

    // A list dropdown cell: F2 opens the detail list editor on "Alpha", Alt+Down its popup list,
    // Down twice reaches the third item and Return takes it and ends the edit.
    ASSERT_EQ(X({"mousemove", Str(Cell[5][0]), Str(Cell[5][1]), "click", "1"}), 0);
    ASSERT_EQ(X({"key", "F2"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "open 34 ", Line)) << "no list dropdown opened";
    ASSERT_EQ(std::sscanf(Line.c_str(), "open %d %d %d", &Type, &Ex, &Ey), 3);
    ASSERT_EQ(X({"key", "alt+Down"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "drop ", Line)) << "the list's popup did not open";
    int Px = 0, Py = 0, Pw = 0, Ph = 0, Fx = 0, Fy = 0;
    ASSERT_EQ(std::sscanf(Line.c_str(), "drop %d %d %d %d %d %d", &Px, &Py, &Pw, &Ph, &Fx, &Fy), 6) << Line;
    // The popup hangs below the cell, wholly on the 800 x 600 screen.
    EXPECT_GE(Py, Ey) << Line;
    EXPECT_GE(Px, 0);
    EXPECT_LE(Px + Pw, 800) << Line;
    EXPECT_LE(Py + Ph, 600) << Line;
    int Item[4][4];
    for (int I = 0; I < 4; ++I) {
        ASSERT_TRUE(WaitForLine(Report, "item " + Str(I) + " ", Line));
        ASSERT_EQ(std::sscanf(Line.c_str() + 7, "%d %d %d %d", &Item[I][0], &Item[I][1], &Item[I][2], &Item[I][3]), 4) << Line;
    }
    ASSERT_EQ(X({"key", "Down"}), 0);
    ASSERT_EQ(X({"key", "Down"}), 0);
    // The form's window read from the screen (-screen), so that the popup lying over it is in
    // the picture: a picture of the root window rebuilds it window by window and shows a window
    // wholly inside another as black.
    // Taken until the popup shows its first item on a ground of its own and the editor the item
    // reached.
    const auto ListShot = std::filesystem::absolute("screenshots/grid-edit-list.xwd");
    EXPECT_TRUE(WaitUntil([&] {
        if (RunProgram({"/bin/sh", "-c",
                        "exec \"$0\" -id \"$(\"$1\" search --onlyvisible --name '^Grid editing$' | head -n 1)\" -screen "
                        "-silent -out \"$2\"",
                        Xwd, Xdotool, ListShot.string()},
                       {Display}) != 0)
            return false;
        uint32_t Ground = 0;
        return TXwdImage(ListShot).Pixel(Item[0][2] - 3 - Fx, Item[0][1] + 2 - Fy, Ground) && Ground != 0 &&
               InkIn(ListShot, Ex - 40 - Fx, Ey - 6 - Fy, Ex + 40 - Fx, Ey + 6 - Fy) > 5;
    })) << "the list's popup was not drawn";
    // Every item lies inside the popup and shows its caption and notes on its ground (a popup
    // not drawn would be black): ink in its upper and lower half, and none along its bottom
    // edge, where a line cut off would end.
    const TXwdImage ListImage(ListShot);
    for (int I = 0; I < 4; ++I) {
        SCOPED_TRACE(I);
        EXPECT_GE(Item[I][0], Px);
        EXPECT_GE(Item[I][1], Py);
        EXPECT_LE(Item[I][2], Px + Pw);
        EXPECT_LE(Item[I][3], Py + Ph);
        const int L = Item[I][0] - Fx, T = Item[I][1] - Fy, R = Item[I][2] - Fx, B = Item[I][3] - Fy;
        uint32_t Ground = 0;
        ASSERT_TRUE(ListImage.Pixel(R - 3, T + 2, Ground));
        EXPECT_NE(Ground, 0u) << "item " << I << " is black";
        auto InkRows = [&](int Y1, int Y2) {
            int N = 0;
            for (int x = L + 1; x < R - 1; ++x)
                for (int y = Y1; y < Y2; ++y) {
                    uint32_t P = 0;
                    if (ListImage.Pixel(x, y, P) && std::abs(Sum(P) - Sum(Ground)) > 150) ++N;
                }
            return N;
        };
        const int Mid = (T + B) / 2;
        EXPECT_GT(InkRows(T + 1, Mid), 10) << "item " << I << ": no caption";
        EXPECT_GT(InkRows(Mid, B - 1), 10) << "item " << I << ": no notes";
        EXPECT_EQ(InkRows(B - 2, B), 0) << "item " << I << ": a line is cut off at its bottom";
    }
    // The editor itself shows the item reached (the edit of the open editor).
    EXPECT_GT(InkIn(ListShot, Ex - 40 - Fx, Ey - 6 - Fy, Ex + 40 - Fx, Ey + 6 - Fy), 5) << "the list editor shows no text";
    ASSERT_EQ(X({"key", "Return"}), 0);
    if (!WaitForLine(Report, "cell 6 1 ", Line)) {
        std::string All;
        for (const std::string& L : ReadLines(Report)) All += L + " | ";
        FAIL() << "the chosen item was not written: " << All;
    }
    EXPECT_EQ(Line, "cell 6 1 Charlie");
    Probe.Stop();
}
