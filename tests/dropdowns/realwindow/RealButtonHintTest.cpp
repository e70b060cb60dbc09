// A time picker whose drop button has a glyph and a hint, in a real window on an X server: the
// pointer moved onto the button by xdotool makes the hint show; a screenshot shows the hint's
// text over the form and the glyph on the button (screenshots/ in the test's folder, or
// HOST_SCREENSHOT_DIR).
#include "RealPopupRun.h"

using RealPopup::TPopupSession;
using TestSupport::TXwdImage;

TEST(RealButtonHint, RestingOnTheDropButtonShowsItsHintBesideItsGlyph) {
    TPopupSession S;
    if (S.Skipped()) GTEST_SKIP() << S.Skipped();
    if (!S.StartServer()) GTEST_SKIP() << S.Skipped();
    ASSERT_TRUE(S.StartProbe({REALBUTTONHINT_PROBE}, "ButtonHint"));
    ASSERT_EQ(S.X({"mousemove", std::to_string(S.Bx), std::to_string(S.By)}), 0);
    std::string Line;
    ASSERT_TRUE(TestSupport::WaitForLine(S.Report(), "hint ", Line)) << "no hint came: " << RealPopup::AllLines(S.Report());
    int Hx = 0, Hy = 0, Hw = 0, Hh = 0;
    char Text[64] = {};
    ASSERT_EQ(std::sscanf(Line.c_str(), "hint %d %d %d %d %63[^\n]", &Hx, &Hy, &Hw, &Hh, Text), 5) << Line;
    EXPECT_STREQ(Text, "Pick a time");
    EXPECT_GT(Hy, S.By) << "below the pointer";
    EXPECT_GT(Hw, 30);
    // On the screen: inside the hint a fill of its own with dark text pixels; on the button the
    // glyph's blue ring.
    EXPECT_TRUE(S.ShotUntil("dropdown-button-hint.xwd", [&](const TXwdImage& Shot) {
        uint32_t Fill = 0;
        if (!Shot.Pixel(Hx - S.Fx + 2, Hy - S.Fy + 2, Fill)) return testing::AssertionFailure() << "no hint pixel";
        int Dark = 0, Blue = 0;
        for (int Y = 1; Y < Hh - 1; ++Y)
            for (int X = 1; X < Hw - 1; ++X) {
                uint32_t Rgb = 0;
                if (Shot.Pixel(Hx - S.Fx + X, Hy - S.Fy + Y, Rgb) && (Rgb & 0xFF) < 0x60 && ((Rgb >> 8) & 0xFF) < 0x60 &&
                    (Rgb >> 16) < 0x60)
                    ++Dark;
            }
        for (int Y = -10; Y <= 10; ++Y)
            for (int X = -10; X <= 10; ++X) {
                uint32_t Rgb = 0;
                if (Shot.Pixel(S.Bx - S.Fx + X, S.By - S.Fy + Y, Rgb) && Rgb == 0x0000FF) ++Blue;
            }
        if (Dark > 10 && Blue > 10 && Fill != 0) return testing::AssertionSuccess();
        return testing::AssertionFailure() << Dark << " text pixels in the hint, " << Blue << " glyph pixels, fill "
                                           << std::hex << Fill;
    }));
}
