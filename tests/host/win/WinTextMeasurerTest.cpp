// The desktop's text measurer: extents of the fonts drawing uses, consistent with each other
// (sizes, styles, joined texts) and with what a device context measures for the same font.
#include <gtest/gtest.h>

#include "host/platform/Platform.h"
#include "host/win/WinGdi.h"
#include "host/win/WinTextMeasurer.h"

namespace {

TMeasureFont Font(double Points, bool Bold = false, const char16_t* Name = u"DejaVu Sans") {
    TMeasureFont F;
    F.Name = Name;
    F.SizePoints = Points;
    F.Bold = Bold;
    return F;
}

TEST(WinTextMeasurer, ExtentsFollowTextSizeAndStyle) {
    TWinTextMeasurer M;
    const TTextExtent Empty = M.MeasureText(Font(10), u"");
    const TTextExtent Word = M.MeasureText(Font(10), u"Measure");
    EXPECT_EQ(Empty.Width, 0);
    EXPECT_GT(Empty.Height, 8);
    EXPECT_EQ(Word.Height, Empty.Height);
    EXPECT_GT(Word.Width, 20);
    // A longer text is wider; two texts side by side are about as wide as both.
    const int A = M.MeasureText(Font(10), u"Mea").Width, B = M.MeasureText(Font(10), u"sure").Width;
    EXPECT_NEAR(Word.Width, A + B, 2);
    // Twice the size: about twice as wide and high.
    const TTextExtent Big = M.MeasureText(Font(20), u"Measure");
    EXPECT_NEAR(Big.Width, 2 * Word.Width, Word.Width / 5);
    EXPECT_NEAR(Big.Height, 2 * Word.Height, Word.Height / 5);
    // Bold is at least as wide.
    EXPECT_GE(M.MeasureText(Font(10, true), u"Measure").Width, Word.Width);
    // Back to the first font: the same extent as before.
    const TTextExtent Again = M.MeasureText(Font(10), u"Measure");
    EXPECT_EQ(Again.Width, Word.Width);
    EXPECT_EQ(Again.Height, Word.Height);
}

TEST(WinTextMeasurer, AgreesWithADeviceContext) {
    Platform::EnsureApplication();
    TWinTextMeasurer M;
    HDC DC = CreateCompatibleDC(nullptr);
    LOGFONT L;
    L.lfHeight = -16;   // 12 points at 96 dots per inch
    L.lfWeight = FW_NORMAL;
    const String Face = u"DejaVu Sans";
    for (size_t I = 0; I < Face.size(); ++I) L.lfFaceName[I] = Face[I];
    HFONT F = CreateFontIndirect(&L);
    HGDIOBJ Old = SelectObject(DC, F);
    const String Text = u"Row height 12";
    SIZE S{0, 0};
    GetTextExtentPoint32(DC, Text.c_str(), static_cast<int>(Text.size()), &S);
    TEXTMETRIC Tm;
    GetTextMetrics(DC, &Tm);
    SelectObject(DC, Old);
    DeleteObject(F);
    DeleteDC(DC);
    const TTextExtent E = M.MeasureText(Font(12), Text);
    EXPECT_EQ(E.Width, S.cx);
    EXPECT_EQ(E.Height, Tm.tmHeight);
}

TEST(WinTextMeasurer, InstalledForTheProcess) {
    ITextMeasurer* Before = TextMeasurer();
    InstallWinTextMeasurer();
    ITextMeasurer* Installed = TextMeasurer();
    ASSERT_NE(Installed, nullptr);
    InstallWinTextMeasurer();
    EXPECT_EQ(TextMeasurer(), Installed);   // one measurer, installed again
    EXPECT_GT(Installed->MeasureText(Font(10), u"x").Width, 0);
    SetTextMeasurer(Before);
}

}  // namespace
