// One run of a dropdown in a real window on an X server, shared by the real-window dropdown tests:
// a probe program (RealPopupProbe.h) shows a form with the dropdown and reports on a line file; a
// real click on the drop button opens the popup, a screenshot of it open is taken (screenshots/
// beside the test program, or HOST_SCREENSHOT_DIR), real keys work it and close it with the value.
// Every step waits for the state it needs (the form on the screen, the popup drawn, a line
// reported), never for a fixed time.
#pragma once
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

namespace RealPopup {
using namespace TestSupport;

inline std::string AllLines(const std::filesystem::path& Report) {
    std::string All;
    for (const std::string& L : ReadLines(Report)) All += L + " | ";
    return All;
}

// A probe on an X server of its own, its form on the screen, its popup opened by a real click.
class TPopupSession {
public:
    // Skips the test (with the reason in Skipped()) where Xvfb, xdotool or xwd is missing.
    TPopupSession() : FXvfb(FindProgram("Xvfb")), FXdotool(FindProgram("xdotool")), FXwd(FindProgram("xwd")) {}
    const char* Skipped() const {
        if (FXvfb.empty() || FXdotool.empty() || FXwd.empty())
            return "Xvfb, xdotool or xwd is not installed (scripts/packages.txt lists them): the real-window test cannot run";
        if (FServer && FServer->Display().empty()) return "Xvfb did not start here: the real-window test cannot run";
        return nullptr;
    }
    bool StartServer() {
        FServer = std::make_unique<TXServer>(FXvfb, FTemp.Path());
        return !FServer->Display().empty();
    }
    // Starts the probe and waits until its form is on the screen; the ready line's numbers.
    testing::AssertionResult StartProbe(const std::vector<std::string>& Args, const std::string& FormCaption) {
        FCaption = FormCaption;
        std::vector<std::string> All = Args;
        All.insert(All.begin() + 1, Report().string());
        FProbe = std::make_unique<TProcess>(All, std::vector<std::string>{Display(), "QT_QPA_PLATFORM=xcb"});
        if (!FProbe->Running()) return testing::AssertionFailure() << "the probe did not start";
        std::string Line;
        if (!WaitForLine(Report(), "ready ", Line)) return testing::AssertionFailure() << "the form did not come up";
        if (std::sscanf(Line.c_str(), "ready %d %d %d %d", &Bx, &By, &Fx, &Fy) != 4)
            return testing::AssertionFailure() << Line;
        if (!WaitForWindow(FXdotool, Display(), "^" + FCaption + "$"))
            return testing::AssertionFailure() << "the form was not shown on the screen";
        return testing::AssertionSuccess();
    }
    // Clicks the drop button and waits for the popup; its "open" line.
    testing::AssertionResult Open(std::string& Line) {
        if (X({"mousemove", std::to_string(Bx), std::to_string(By), "click", "1"}) != 0)
            return testing::AssertionFailure() << "xdotool failed";
        if (!WaitForLine(Report(), "open ", Line)) return testing::AssertionFailure() << "the click did not open the popup";
        return testing::AssertionSuccess();
    }
    int X(std::vector<std::string> Args) {
        Args.insert(Args.begin(), FXdotool);
        return RunProgram(Args, {Display()});
    }
    // Screenshots of the form's window as the screen shows it, until Drawn accepts one: the popup
    // is drawn on the screen by then.
    testing::AssertionResult ShotUntil(const std::string& Name,
                                       const std::function<testing::AssertionResult(const TXwdImage&)>& Drawn) {
        return ShotWindowUntil(FXwd, FXdotool, Display(), FCaption, Name, Drawn);
    }
    // Waits for the probe's "closed" line and checks it is Expected ("accepted <value>").
    testing::AssertionResult Closed(const std::string& Expected) {
        std::string Line;
        if (!WaitForLine(Report(), "closed ", Line))
            return testing::AssertionFailure() << "the popup did not close: " << AllLines(Report());
        if (Line != "closed " + Expected) return testing::AssertionFailure() << "closed with: " << AllLines(Report());
        return testing::AssertionSuccess();
    }
    int ProbeExit() { return FProbe->Wait(StateTimeoutMs); }
    std::filesystem::path Report() const { return FTemp / "probe.txt"; }
    std::string Display() const { return FServer->Display(); }
    const std::string& Xdotool() const { return FXdotool; }

    int Bx = 0, By = 0, Fx = 0, Fy = 0;   // the drop button's centre and the form's client origin

private:
    std::string FXvfb, FXdotool, FXwd, FCaption;
    TTempFolder FTemp;
    std::unique_ptr<TXServer> FServer;
    std::unique_ptr<TProcess> FProbe;
};

struct TPopupCase {
    const char* Kind;
    std::vector<std::string> Keys;
    const char* Closed;
    uint32_t MustShow;   // a colour (0xRRGGBB) that fills a part of the open popup
    int MinHeight;       // the popup is higher than this
};

inline void RunPopupCase(const TPopupCase& C, const char* ProbeProgram, const char* FormCaption) {
    TPopupSession S;
    if (S.Skipped()) GTEST_SKIP() << S.Skipped();
    if (!S.StartServer()) GTEST_SKIP() << S.Skipped();
    ASSERT_TRUE(S.StartProbe({ProbeProgram, C.Kind}, FormCaption));
    std::string Line;
    ASSERT_TRUE(S.Open(Line));
    int Px = 0, Py = 0, Pw = 0, Ph = 0;
    ASSERT_EQ(std::sscanf(Line.c_str(), "open %d %d %d %d", &Px, &Py, &Pw, &Ph), 4) << Line;
    EXPECT_GT(Py, S.By) << "the popup opens below the edit";
    EXPECT_GT(Pw, 80);
    EXPECT_GT(Ph, C.MinHeight);
    // The popup shows its own drawing: several colours, one of them its own, hardly any black.
    EXPECT_TRUE(S.ShotUntil(std::string("dropdown-") + C.Kind + "-open.xwd", [&](const TXwdImage& Shot) {
        std::set<uint32_t> Colours;
        int Black = 0, Own = 0, Samples = 0;
        for (int Y = 3; Y < Ph - 3; Y += 3)
            for (int X0 = 3; X0 < Pw - 3; X0 += 4) {
                uint32_t Rgb = 0;
                if (!Shot.Pixel(Px - S.Fx + X0, Py - S.Fy + Y, Rgb))
                    return testing::AssertionFailure() << "no popup pixel " << X0 << "," << Y;
                ++Samples;
                Colours.insert(Rgb);
                if (Rgb == 0) ++Black;
                if (Rgb == C.MustShow) ++Own;
            }
        if (Colours.size() > 4 && Own >= 4 && Black < Samples / 4) return testing::AssertionSuccess();
        return testing::AssertionFailure() << Colours.size() << " colours (more than 4 drawn), " << Own
                                           << " pixels of the popup's colour " << std::hex << C.MustShow << std::dec
                                           << " (at least 4), " << Black << " black of " << Samples;
    }));
    for (const std::string& K : C.Keys) ASSERT_EQ(S.X({"key", K}), 0);
    EXPECT_TRUE(S.Closed(C.Closed)) << "the keys did not close the popup with the value";
    EXPECT_EQ(S.ProbeExit(), 0);
}
}  // namespace RealPopup
