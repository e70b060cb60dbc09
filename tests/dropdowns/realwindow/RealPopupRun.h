// One run of a dropdown in a real window on an X server, shared by the real-window dropdown tests:
// a probe program shows a form with the dropdown and reports on a line file; a real click on the
// drop button opens the popup, a screenshot of it open is taken (screenshots/ in the test's
// folder, or HOST_SCREENSHOT_DIR), real keys work it and close it with the value.
#pragma once
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <set>
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

namespace RealPopup {
using namespace TestSupport;

inline std::filesystem::path ScreenshotFolder() {
    const char* Env = std::getenv("HOST_SCREENSHOT_DIR");
    std::filesystem::path Folder = Env && *Env ? std::filesystem::path(Env) : std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(Folder);
    return Folder;
}

struct TPopupCase {
    const char* Kind;
    std::vector<std::string> Keys;
    const char* Closed;
    uint32_t MustShow;   // a colour (0xRRGGBB) that fills a part of the open popup
    int MinHeight;       // the popup is higher than this
};

inline void RunPopupCase(const TPopupCase& C, const char* ProbeProgram, const char* FormCaption) {
    const std::string Xvfb = FindProgram("Xvfb"), Xdotool = FindProgram("xdotool"), Xwd = FindProgram("xwd");
    if (Xvfb.empty() || Xdotool.empty() || Xwd.empty())
        GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed (scripts/packages.txt lists them): the real-window test cannot run";
    TTempFolder Temp;
    TXServer Server(Xvfb, Temp.Path());
    if (Server.Display().empty()) GTEST_SKIP() << "Xvfb did not start here: the real-window test cannot run";
    const std::string Display = Server.Display();
    const auto Report = Temp / "probe.txt";
    TProcess Probe({ProbeProgram, Report.string(), C.Kind}, {Display, "QT_QPA_PLATFORM=xcb"});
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
    ASSERT_EQ(std::sscanf(Line.c_str(), "open %d %d %d %d", &Px, &Py, &Pw, &Ph), 4) << Line;
    EXPECT_GT(Py, By) << "the popup opens below the edit";
    EXPECT_GT(Pw, 80);
    EXPECT_GT(Ph, C.MinHeight);
    // The form's window read from the screen, so that the popup lying over it is in the picture.
    const auto Shot = ScreenshotFolder() / (std::string("dropdown-") + C.Kind + "-open.xwd");
    ASSERT_EQ(RunProgram({"/bin/sh", "-c",
                          "exec \"$0\" -id \"$(\"$1\" search --onlyvisible --name \"^$3\\$\" | head -n 1)\" -screen "
                          "-silent -out \"$2\"",
                          Xwd, Xdotool, Shot.string(), FormCaption},
                         {Display}),
              0);
    ASSERT_TRUE(std::filesystem::exists(Shot));
    // The popup shows its own drawing: several colours, one of them its own, hardly any black.
    std::set<uint32_t> Colours;
    int Black = 0, Own = 0, Samples = 0;
    for (int Y = 3; Y < Ph - 3; Y += 3)
        for (int X0 = 3; X0 < Pw - 3; X0 += 4) {
            uint32_t Rgb = 0;
            ASSERT_TRUE(XwdPixel(Shot, Px - Fx + X0, Py - Fy + Y, Rgb)) << "popup pixel " << X0 << "," << Y;
            ++Samples;
            Colours.insert(Rgb);
            if (Rgb == 0) ++Black;
            if (Rgb == C.MustShow) ++Own;
        }
    EXPECT_GT(Colours.size(), 4u) << "the popup's content is drawn";
    EXPECT_GE(Own, 4) << "the popup's colour " << std::hex << C.MustShow;
    EXPECT_LT(Black, Samples / 4) << "the popup shows its pixels, not black";
    for (const std::string& K : C.Keys) ASSERT_EQ(X({"key", K}), 0);
    if (!WaitForLine(Report, std::string("closed ") + C.Closed, Line, 5000)) {
        std::string All;
        for (const std::string& L : ReadLines(Report)) All += L + " | ";
        ADD_FAILURE() << "the keys did not close the popup with the value: " << All;
    }
    EXPECT_EQ(Probe.Wait(5000), 0);
}
}  // namespace RealPopup
