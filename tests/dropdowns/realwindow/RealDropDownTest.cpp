// A track bar dropdown in a real window on an X server: a real click on the drop button opens the
// popup, the arrow keys move its track bar, Return closes it with the new value; a screenshot of
// the open popup is taken (screenshots/ in the test's folder, or HOST_SCREENSHOT_DIR).
#include "RealPopupRun.h"

using RealPopup::TPopupSession;
using TestSupport::TXwdImage;

TEST(RealDropDown, OpenedByAClickPickedWithTheKeyboardAndClosedWithReturn) {
    TPopupSession S;
    if (S.Skipped()) GTEST_SKIP() << S.Skipped();
    if (!S.StartServer()) GTEST_SKIP() << S.Skipped();
    ASSERT_TRUE(S.StartProbe({REALDROPDOWN_PROBE}, "Dropdown"));
    std::string Line;
    ASSERT_TRUE(S.Open(Line));
    int Px = 0, Py = 0, Pw = 0, Ph = 0;
    unsigned Face = 0;
    ASSERT_EQ(std::sscanf(Line.c_str(), "open %d %d %d %d %u", &Px, &Py, &Pw, &Ph, &Face), 5) << Line;
    EXPECT_GT(Py, S.By) << "the popup opens below the edit";
    EXPECT_LT(Px, S.Bx) << "from the edit's left edge";
    EXPECT_EQ(Pw, 200) << "as wide as the edit, the width its track bar takes";
    EXPECT_EQ(Ph, 50) << "the track bar's 40 pixels held at the popup's least height";
    ASSERT_EQ(S.X({"key", "Right", "Right"}), 0);
    EXPECT_TRUE(TestSupport::WaitForLine(S.Report(), "position 5", Line)) << "the keys did not reach the track bar";
    // The popup's face (the track bar's background in the button face colour) fills most of the
    // popup, and the track bar's channel and thumb draw other colours in it; nothing is black; the
    // form around the popup shows the face colour too.
    const uint32_t FaceRgb = ((Face & 0xFF) << 16) | (Face & 0xFF00) | ((Face >> 16) & 0xFF);
    EXPECT_TRUE(S.ShotUntil("dropdown-trackbar-open.xwd", [&](const TXwdImage& Shot) {
        int FacePixels = 0, OtherPixels = 0, Black = 0, Samples = 0;
        for (int Y = 2; Y < Ph - 2; Y += 3)
            for (int X0 = 2; X0 < Pw - 2; X0 += 6) {
                uint32_t Rgb = 0;
                if (!Shot.Pixel(Px - S.Fx + X0, Py - S.Fy + Y, Rgb))
                    return testing::AssertionFailure() << "no popup pixel " << X0 << "," << Y;
                ++Samples;
                if (Rgb == FaceRgb) ++FacePixels;
                else ++OtherPixels;
                if (Rgb == 0) ++Black;
            }
        uint32_t Form = 0;
        if (FacePixels > Samples / 2 && OtherPixels > 0 && Black < Samples / 10 && Shot.Pixel(300, 150, Form) &&
            Form == FaceRgb)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << FacePixels << " face pixels of " << Samples << " (more than half), "
                                           << OtherPixels << " others (the track bar), " << Black
                                           << " black; the form around it " << std::hex << Form;
    }));
    ASSERT_EQ(S.X({"key", "Return"}), 0);
    EXPECT_TRUE(S.Closed("accepted 5")) << "Return did not close the popup";
    EXPECT_EQ(S.ProbeExit(), 0);
}
