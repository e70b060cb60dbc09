// The file-name edit's folder icon in a real window: smooth (more shades than a 16-colour bitmap)
// and drawn with its own shape over the button (the button's face shows around it). The screenshot
// is kept in screenshots/ beside the test program (or HOST_SCREENSHOT_DIR).
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <set>
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

using namespace TestSupport;

TEST(RealFileEditLook, TheFolderIconIsSmoothAndHasNoSquareBehindIt) {
    const std::string Xvfb = FindProgram("Xvfb"), Xdotool = FindProgram("xdotool"), Xwd = FindProgram("xwd");
    if (Xvfb.empty() || Xdotool.empty() || Xwd.empty())
        GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed (scripts/packages.txt lists them): the real-window test cannot run";
    TTempFolder Temp;
    TXServer Server(Xvfb, Temp.Path());
    if (Server.Display().empty()) GTEST_SKIP() << "Xvfb did not start here: the real-window test cannot run";
    const std::string Display = Server.Display();
    const auto Report = Temp / "probe.txt";
    TProcess Probe({FILELOOK_PROBE, Report.string()}, {Display, "QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(Probe.Running());
    std::string Line;
    ASSERT_TRUE(WaitForLine(Report, "ready ", Line)) << "the form did not come up";
    ASSERT_TRUE(WaitForWindow(Xdotool, Display, "^File edit look$")) << "the form was not shown on the screen";
    int X[2], Y[2], W = 0, H = 0;
    ASSERT_EQ(std::sscanf(Line.c_str(), "ready %d %d %d %d %d %d", &X[0], &Y[0], &X[1], &Y[1], &W, &H), 6) << Line;
    const auto Shot = ScreenshotFolder() / "file-edit.xwd";
    // The icon's pixels: where the button with it differs from the button without it.
    std::set<uint32_t> Shades;
    std::vector<bool> Icon;
    auto Look = [&] {
        if (RunProgram({"/bin/sh", "-c", "exec \"$0\" -root -silent -out \"$1\"", Xwd, Shot.string()}, {Display}) != 0)
            return false;
        const TXwdImage Image(Shot);
        Shades.clear();
        Icon.assign(size_t(W) * size_t(H), false);
        for (int J = 0; J < H; ++J)
            for (int I = 0; I < W; ++I) {
                uint32_t With = 0, Without = 0;
                if (!Image.Pixel(X[0] + I, Y[0] + J, With) || !Image.Pixel(X[1] + I, Y[1] + J, Without)) return false;
                if (With == Without) continue;
                Icon[size_t(J) * size_t(W) + size_t(I)] = true;
                Shades.insert(With);
            }
        return Shades.size() > 16;
    };
    ASSERT_TRUE(WaitUntil(Look)) << "the button shows no smooth icon (" << Shades.size() << " shades)";
    int Left = W, Top = H, Right = -1, Bottom = -1;
    for (int J = 0; J < H; ++J)
        for (int I = 0; I < W; ++I)
            if (Icon[size_t(J) * size_t(W) + size_t(I)]) {
                Left = std::min(Left, I), Top = std::min(Top, J), Right = std::max(Right, I), Bottom = std::max(Bottom, J);
            }
    // No square behind it: the corners of the box the icon covers still show the button's face.
    for (auto [I, J] : {std::pair{Left, Top}, {Right, Top}, {Left, Bottom}, {Right, Bottom}})
        EXPECT_FALSE(Icon[size_t(J) * size_t(W) + size_t(I)]) << "an opaque square at " << I << "," << J;
    Probe.Stop();
}
