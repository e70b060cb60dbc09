// Text of the default quality follows the desktop's font smoothing (anti-aliased grey levels);
// a font asking for non-anti-aliased quality draws only ink and paper.
#include <gtest/gtest.h>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include "host/win/DesktopSettings.h"
#include "host/win/WinUser.h"
#include "tests/host/win/GdiTestUtil.h"

namespace {

// Sets HOST_FONT_SMOOTHING for one test and forgets the program's own choice before and after.
class TSmoothing {
public:
    explicit TSmoothing(const char* Value) {
        if (const char* Old = std::getenv("HOST_FONT_SMOOTHING")) FOld = Old;
        if (Value) setenv("HOST_FONT_SMOOTHING", Value, 1);
        else unsetenv("HOST_FONT_SMOOTHING");
        ForgetProgramSettings();
    }
    ~TSmoothing() {
        if (FOld) setenv("HOST_FONT_SMOOTHING", FOld->c_str(), 1);
        else unsetenv("HOST_FONT_SMOOTHING");
        ForgetProgramSettings();
    }

private:
    std::optional<std::string> FOld;
};

// The distinct colours of black text drawn on white in a font of the given quality.
std::set<uint32_t> TextColours(BYTE Quality) {
    GdiTest::TCanvasFixture C(160, 40);
    LOGFONT L;
    L.lfHeight = -16;
    L.lfQuality = Quality;
    const char16_t Face[] = u"Segoe UI";
    std::copy(std::begin(Face), std::end(Face), L.lfFaceName);
    HFONT Font = CreateFontIndirect(&L);
    HGDIOBJ Old = SelectObject(C.DC, Font);
    SetTextColor(C.DC, RGB(0, 0, 0));
    SetBkMode(C.DC, TRANSPARENT);
    TextOut(C.DC, 4, 4, u"Smooth Wag 0123", 15);
    SelectObject(C.DC, Old);
    DeleteObject(Font);
    std::set<uint32_t> Colours;
    for (uint32_t P : C.Surface.Pixels) Colours.insert(P & 0xFFFFFF);
    return Colours;
}

bool HasGreyLevels(const std::set<uint32_t>& Colours) {
    for (uint32_t C : Colours)
        if (C != 0 && C != 0xFFFFFF) return true;
    return false;
}

TEST(FontSmoothing, DefaultQualityFollowsTheDesktopAndNonAntialiasedNeverSmooths) {
    TSmoothing Desktop(nullptr);
    BOOL On = FALSE;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &On, 0));
    EXPECT_TRUE(On);   // the headless desktop smooths, as the desktops do by default
    EXPECT_TRUE(HasGreyLevels(TextColours(DEFAULT_QUALITY)));
    EXPECT_TRUE(HasGreyLevels(TextColours(CLEARTYPE_QUALITY)));
    const std::set<uint32_t> Sharp = TextColours(NONANTIALIASED_QUALITY);
    EXPECT_FALSE(HasGreyLevels(Sharp));
    EXPECT_TRUE(Sharp.count(0));   // the text is there
}

TEST(FontSmoothing, TheEnvironmentAndTheProgramTurnSmoothingOff) {
    {
        TSmoothing Off("0");
        EXPECT_FALSE(HasGreyLevels(TextColours(DEFAULT_QUALITY)));
        EXPECT_TRUE(HasGreyLevels(TextColours(ANTIALIASED_QUALITY)));   // asked for by the font itself
    }
    {
        TSmoothing Desktop(nullptr);
        ASSERT_TRUE(SystemParametersInfoW(SPI_SETFONTSMOOTHING, FALSE, nullptr, 0));
        BOOL On = TRUE;
        SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &On, 0);
        EXPECT_FALSE(On);
        EXPECT_FALSE(HasGreyLevels(TextColours(DEFAULT_QUALITY)));   // fonts made before follow too
        SystemParametersInfoW(SPI_SETFONTSMOOTHING, TRUE, nullptr, 0);
        EXPECT_TRUE(HasGreyLevels(TextColours(DEFAULT_QUALITY)));
    }
}

TEST(DesktopSettings, TheHeadlessDesktopHasTheWindowsDefaults) {
    TSmoothing Desktop(nullptr);
    EXPECT_EQ(GetDoubleClickTime(), 500u);
    EXPECT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), 4);
    UINT Lines = 0;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0));
    EXPECT_EQ(Lines, 3u);
    EXPECT_EQ(ScreenLogicalDpi(), 96);
    GdiTest::TCanvasFixture C;
    EXPECT_EQ(GetDeviceCaps(C.DC, LOGPIXELSX), 96);
    EXPECT_EQ(DesktopCaretBlinkTime(), 530);
    // The program's own choices win until forgotten.
    SystemParametersInfoW(SPI_SETDOUBLECLICKTIME, 300, nullptr, 0);
    SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, 5, nullptr, 0);
    EXPECT_EQ(GetDoubleClickTime(), 300u);
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
    EXPECT_EQ(Lines, 5u);
    ForgetProgramSettings();
    EXPECT_EQ(GetDoubleClickTime(), 500u);
}

}  // namespace
