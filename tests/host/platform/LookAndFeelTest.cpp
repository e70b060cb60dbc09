// The desktop's look and feel on a real X server: a form of standard controls shown by the probe
// program through Qt's xcb platform, themed and classic. The first control has the focus when the
// form shows, a real double click (xdotool) reaches the edit as down, up, double click, up and
// selects the word, and the screenshots of both looks are kept (screenshots/ beside the test program).
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

using namespace TestSupport;

#ifdef LOOKANDFEEL_PROBE
namespace {

struct TRun {
    std::vector<std::string> Lines;
    std::filesystem::path Shot;
    int X = 0, Y = 0;             // the word "beta" on the screen
    int FormX = 0, FormY = 0;     // the form's client origin on the screen
};

// A true-colour xwd screen dump, read once.
class TXwd {
public:
    explicit TXwd(const std::filesystem::path& File) {
        std::ifstream In(File, std::ios::binary);
        std::ostringstream S;
        S << In.rdbuf();
        FData = S.str();
        if (FData.size() < 100) return;
        FHeader = Be32(0), FWidth = Be32(16), FHeight = Be32(20), FOrder = Be32(28), FBpp = Be32(44);
        FBpl = Be32(48), FColors = Be32(76);
    }
    bool Pixel(int X, int Y, uint32_t& Rgb) const {
        const uint32_t Bytes = FBpp / 8;
        if ((FBpp != 24 && FBpp != 32) || X < 0 || Y < 0 || uint32_t(X) >= FWidth || uint32_t(Y) >= FHeight) return false;
        const size_t At = FHeader + size_t(FColors) * 12 + size_t(Y) * FBpl + size_t(X) * Bytes;
        if (At + Bytes > FData.size()) return false;
        uint32_t V = 0;
        for (uint32_t I = 0; I < Bytes; ++I)
            V |= uint32_t(uint8_t(FData[At + (FOrder == 0 ? I : Bytes - 1 - I)])) << (8 * I);
        Rgb = V & 0xFFFFFF;
        return true;
    }

private:
    uint32_t Be32(size_t At) const {
        uint32_t V = 0;
        for (int I = 0; I < 4; ++I) V = (V << 8) | uint8_t(FData[At + I]);
        return V;
    }
    std::string FData;
    uint32_t FHeader = 0, FWidth = 0, FHeight = 0, FOrder = 0, FBpp = 0, FBpl = 0, FColors = 0;
};

// Runs the probe in a look, takes the screenshot and double-clicks the word "beta".
void RunProbe(const std::string& Look, TRun& Run, bool& Skipped) {
    Skipped = false;
    const std::string Xvfb = FindProgram("Xvfb"), Xdotool = FindProgram("xdotool"), Xwd = FindProgram("xwd");
    if (Xvfb.empty() || Xdotool.empty() || Xwd.empty()) {
        Skipped = true;
        return;
    }
    TestSupport::TTempFolder Temp;
    TXServer Server(Xvfb, Temp.Path());
    ASSERT_TRUE(Server.Started());
    if (Server.Display().empty()) {
        Skipped = true;
        return;
    }
    const std::string Display = Server.Display();
    const auto Report = Temp / "probe.txt";
    TProcess Probe({LOOKANDFEEL_PROBE, Report.string(), Look}, {Display, "QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(Probe.Running());
    std::string Ready, Origin;
    ASSERT_TRUE(WaitForLine(Report, "ready ", Ready)) << "the probe's form did not come up";
    ASSERT_TRUE(WaitForWindow(Xdotool, Display, "^Look and feel$")) << "the form was not shown on the screen";
    ASSERT_TRUE(WaitForLine(Report, "form ", Origin));
    ASSERT_EQ(std::sscanf(Origin.c_str(), "form %d %d", &Run.FormX, &Run.FormY), 2);
    ASSERT_EQ(std::sscanf(Ready.c_str(), "ready %d %d", &Run.X, &Run.Y), 2);
    Run.Shot = ScreenshotFolder() / ("lookandfeel-" + Look + ".xwd");
    ASSERT_EQ(RunProgram({"/bin/sh", "-c", "exec \"$0\" -root -silent -out \"$1\"", Xwd, Run.Shot.string()}, {Display}), 0);
    const std::string Convert = FindProgram("convert");
    if (!Convert.empty()) {   // a PNG beside the dump for people to look at
        auto Png = Run.Shot;
        Png.replace_extension(".png");
        RunProgram({Convert, "xwd:" + Run.Shot.string(), Png.string()}, {});
    }
    ASSERT_EQ(RunProgram({Xdotool, "mousemove", std::to_string(Run.X), std::to_string(Run.Y), "click", "--repeat", "2",
                          "--delay", "60", "1"},
                         {Display}),
              0);
    std::string Selection;
    EXPECT_TRUE(WaitForLine(Report, "selection ", Selection)) << "no double click reached the edit";
    EXPECT_EQ(Probe.Wait(StateTimeoutMs), 0);
    Run.Lines = ReadLines(Report);
}

std::vector<std::string> Starting(const std::vector<std::string>& Lines, const std::string& Prefix) {
    std::vector<std::string> Out;
    for (const auto& L : Lines)
        if (L.rfind(Prefix, 0) == 0) Out.push_back(L);
    return Out;
}

// How many pixels of a screen rectangle differ between two screenshots.
int Differences(const TXwd& A, const TXwd& B, int X0, int Y0, int X1, int Y1) {
    int N = 0;
    for (int Y = Y0; Y < Y1; ++Y)
        for (int X = X0; X < X1; ++X) {
            uint32_t PA = 0, PB = 0;
            if (A.Pixel(X, Y, PA) && B.Pixel(X, Y, PB) && PA != PB) ++N;
        }
    return N;
}

TEST(LookAndFeel, ThemedAndClassicFormsOnAnXServerFocusAndDoubleClickAsWindowsDoes) {
    TRun Themed, Classic;
    bool Skipped = false;
    RunProbe("themed", Themed, Skipped);
    if (Skipped) GTEST_SKIP() << "Xvfb, xdotool or xwd is missing or Xvfb did not start: the look-and-feel test cannot run";
    if (HasFatalFailure()) return;
    RunProbe("classic", Classic, Skipped);
    if (HasFatalFailure() || Skipped) return;
    for (const TRun* Run : {&Themed, &Classic}) {
        EXPECT_EQ(Starting(Run->Lines, "focus "), std::vector<std::string>{"focus edit TEdit"});
        EXPECT_EQ(Starting(Run->Lines, "mouse "),
                  (std::vector<std::string>{"mouse down", "mouse up", "mouse dblclk", "mouse up"}));
        // The word and the space after it, as an edit selects on a double click.
        EXPECT_EQ(Starting(Run->Lines, "selection "), std::vector<std::string>{"selection 6 11"});   // "beta "
    }
    // The themed look takes the desktop palette's system colours, the classic look its own table.
    const auto ThemedFace = Starting(Themed.Lines, "btnface "), ClassicFace = Starting(Classic.Lines, "btnface ");
    ASSERT_EQ(ThemedFace.size(), 1u);
    ASSERT_EQ(ClassicFace.size(), 1u);
    unsigned Sys = 0, Style = 0;
    ASSERT_EQ(std::sscanf(ThemedFace[0].c_str(), "btnface %X %X", &Sys, &Style), 2);
    EXPECT_EQ(Sys, ((Style & 0xFF) << 16) | (Style & 0xFF00) | ((Style >> 16) & 0xFF));
    ASSERT_EQ(std::sscanf(ClassicFace[0].c_str(), "btnface %X %X", &Sys, &Style), 2);
    EXPECT_EQ(Sys, 0xF0F0F0u);
    // The OK button and the scroll bar look different in the two looks.
    const int Left = Themed.FormX, Top = Themed.FormY;
    ASSERT_EQ(Classic.FormX, Left);
    ASSERT_EQ(Classic.FormY, Top);
    const TXwd A(Themed.Shot), B(Classic.Shot);
    EXPECT_GT(Differences(A, B, Left + 220, Top + 10, Left + 300, Top + 36), 40) << "OK button";
    EXPECT_GT(Differences(A, B, Left + 140, Top + 46, Left + 390, Top + 63), 40) << "scroll bar";
}

}  // namespace
#endif
