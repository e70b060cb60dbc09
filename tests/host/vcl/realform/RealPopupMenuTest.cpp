// A control's popup menu on a real X server: a real right click brings it up at the pointer and
// a real click chooses an item; Shift+F10 and the menu key bring it up from the keyboard.
#include <gtest/gtest.h>
#include <cstdio>
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

using namespace TestSupport;

TEST(RealPopupMenu, RightClickAndKeyboardBringItUpAndAnItemIsChosen) {
    const std::string Xvfb = FindProgram("Xvfb"), Xdotool = FindProgram("xdotool");
    if (Xvfb.empty() || Xdotool.empty()) GTEST_SKIP() << "Xvfb or xdotool is not installed: the real menu cannot run";
    TTempFolder Temp;
    TXServer Server(Xvfb, Temp.Path());
    if (Server.Display().empty()) GTEST_SKIP() << "Xvfb did not start here";
    const std::string Display = Server.Display();
    const auto Report = Temp / "probe.txt";
    TProcess Probe({REALPOPUPMENU_PROBE, Report.string()}, {Display, "QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(Probe.Running());
    std::string Line;
    ASSERT_TRUE(WaitForLine(Report, "ready ", Line));
    int EditX = 0, EditY = 0;
    ASSERT_EQ(std::sscanf(Line.c_str(), "ready %d %d", &EditX, &EditY), 2) << Line;
    ASSERT_TRUE(WaitForWindow(Xdotool, Display, "^Popup form$"));
    ASSERT_TRUE(WaitForFocus(Xdotool, Display, "Popup form"));
    auto Run = [&](const std::vector<std::string>& Args) { return RunProgram(Args, {Display}); };
    // The n-th menu report (1-based): the menu's screen rectangle.
    auto WaitForMenu = [&](int N, int& L, int& T, int& R, int& B) {
        if (!WaitUntil([&] { return CountLines(Report, "menu ") >= N; })) return false;
        int Seen = 0;
        for (const std::string& S : ReadLines(Report))
            if (S.rfind("menu ", 0) == 0 && ++Seen == N) return std::sscanf(S.c_str(), "menu %d %d %d %d", &L, &T, &R, &B) == 4;
        return false;
    };

    // A right click: the menu's corner is at the pointer; its last item, "Third", is clicked.
    ASSERT_EQ(Run({Xdotool, "mousemove", std::to_string(EditX), std::to_string(EditY), "click", "3"}), 0);
    int L = 0, T = 0, R = 0, B = 0;
    ASSERT_TRUE(WaitForMenu(1, L, T, R, B)) << "no menu after a right click";
    EXPECT_EQ(L, EditX);
    EXPECT_EQ(T, EditY);
    // Four items and a separator (9 pixels) inside a 3-pixel frame: the last item's middle.
    const int ItemHeight = (B - T - 6 - 9) / 4;
    ASSERT_EQ(Run({Xdotool, "mousemove", std::to_string((L + R) / 2), std::to_string(B - 3 - ItemHeight / 2), "click", "1"}), 0);
    ASSERT_TRUE(WaitForLine(Report, "click ", Line)) << "choosing by mouse did nothing";
    EXPECT_EQ(Line, "click Third");

    // Shift+F10 on the focused edit: the menu at the edit's corner; Down and Return choose "First".
    // The pointer waits outside the form, where no menu comes up under it.
    ASSERT_EQ(Run({Xdotool, "mousemove", "5", "5"}), 0);
    ASSERT_EQ(Run({Xdotool, "key", "shift+F10"}), 0);
    ASSERT_TRUE(WaitForMenu(2, L, T, R, B)) << "no menu after Shift+F10";
    ASSERT_EQ(Run({Xdotool, "key", "Down", "Return"}), 0);
    ASSERT_TRUE(WaitUntil([&] { return CountLines(Report, "click ") >= 2; }));
    EXPECT_EQ(ReadLines(Report).back(), "click First");

    // The menu key: Down twice passes the separator to "Second".
    ASSERT_EQ(Run({Xdotool, "key", "Menu"}), 0);
    ASSERT_TRUE(WaitForMenu(3, L, T, R, B)) << "no menu after the menu key";
    ASSERT_EQ(Run({Xdotool, "key", "Down", "Down", "Return"}), 0);
    ASSERT_TRUE(WaitUntil([&] { return CountLines(Report, "click ") >= 3; }));
    EXPECT_EQ(ReadLines(Report).back(), "click Second");
}
