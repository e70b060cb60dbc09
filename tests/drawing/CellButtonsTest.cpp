// Combo, push and spin buttons in their looks, transparent bitmaps and the error underline.
#include <gtest/gtest.h>
#include "drawing/KivStyleIF.h"
#include "drawing/KivUtil.h"
#include "host/vcl/Forms.h"
#include "tests/support/HostTest.h"

namespace {

class CellButtons : public TestSupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        FBitmap = std::make_unique<TBitmap>(120, 40);
        FBitmap->SetPixelFormat(pf24bit);
        C()->Brush()->SetColor(clWhite);
        C()->FillRect(TRect(0, 0, 120, 40));
        FTones.Background = {clYellow, clNavy, clRed};
        FTones.Hover = {clAqua, clBlack, clBlack};
        FTones.Selected = {clLime, clBlack, clBlack};
        FTones.Disabled = {clSilver, clGray, clGray};
    }
    TCanvas* C() { return FBitmap->Canvas(); }
    void Clear() {
        C()->Brush()->SetStyle(bsSolid);
        C()->Brush()->SetColor(clWhite);
        C()->FillRect(TRect(0, 0, 120, 40));
    }
    bool Changed(const TRect& R) {
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                if (C()->Pixels(X, Y) != clWhite) return true;
        return false;
    }
    std::unique_ptr<TBitmap> FBitmap;
    TColorTones FTones;
};

TEST_F(CellButtons, ComboButtonCoversTheCellsRightEnd) {
    DrawComboButton(C(), nullptr, TRect(0, 0, 100, 20), FTones, 0, 1);
    EXPECT_TRUE(Changed(TRect(81, 1, 98, 19)));
    EXPECT_FALSE(Changed(TRect(0, 0, 80, 20)));
    EXPECT_FALSE(Changed(TRect(99, 0, 100, 20)));
    Clear();
    DrawComboButton(C(), nullptr, TRect(0, 0, 100, 20), FTones, 1, 3);   // custom colours, hot
    EXPECT_EQ(C()->Pixels(90, 3), clAqua);
    EXPECT_EQ(C()->Pixels(85, 10), clNavy);   // the separator in Background's border colour
    EXPECT_EQ(C()->Pixels(92, 9), clRed);     // the arrow in Background's text colour
    Clear();
    DrawComboButton(C(), nullptr, TRect(0, 0, 100, 20), FTones, 0, 0);   // themed
    EXPECT_TRUE(Changed(TRect(81, 1, 98, 19)));
}

TEST_F(CellButtons, PushAndSpinButtons) {
    DrawPushButton(C(), nullptr, TRect(10, 5, 50, 30), FTones, 2, 3);
    EXPECT_EQ(C()->Pixels(30, 15), clLime);
    EXPECT_EQ(C()->Pixels(10, 15), clBlack);
    for (int Look = 0; Look < 3; ++Look)
        for (int State = 0; State < 4; ++State) {
            Clear();
            DrawPushButton(C(), nullptr, TRect(10, 5, 50, 30), FTones, State, Look);
            EXPECT_TRUE(Changed(TRect(10, 5, 50, 30))) << Look << " " << State;
        }
    Clear();
    DrawSpinButton(C(), nullptr, TRect(0, 0, 100, 30), FTones, 3, 3);
    EXPECT_EQ(C()->Pixels(96, 8), clSilver);    // upper button, disabled tone
    EXPECT_EQ(C()->Pixels(96, 22), clSilver);   // lower button
    EXPECT_EQ(C()->Pixels(91, 3), clBlack);     // the up arrow
    EXPECT_FALSE(Changed(TRect(0, 0, 84, 30)));
    Clear();
    DrawSpinButton(C(), nullptr, TRect(0, 0, 100, 30), FTones, 0, 1);
    EXPECT_TRUE(Changed(TRect(84, 0, 99, 14)));
    EXPECT_TRUE(Changed(TRect(84, 15, 99, 29)));
}

TEST_F(CellButtons, TransparentBitmap) {
    TBitmap B(8, 8);
    B.SetPixelFormat(pf24bit);
    B.Canvas()->Brush()->SetColor(clFuchsia);
    B.Canvas()->FillRect(TRect(0, 0, 8, 8));
    B.Canvas()->Brush()->SetColor(clBlue);
    B.Canvas()->FillRect(TRect(2, 2, 6, 6));
    DrawTransparentBitmap(C(), &B, clYellow, TRect(20, 10, 100, 100));
    EXPECT_EQ(C()->Pixels(20, 10), clYellow);   // magenta replaced
    EXPECT_EQ(C()->Pixels(23, 13), clBlue);
    EXPECT_EQ(C()->Pixels(28, 10), clWhite);    // drawn in its own size only
    DrawTransparentResBitmap(C(), clYellow, TRect(0, 0, 10, 10), u"NO_SUCH_BITMAP");   // nothing, no failure
    EXPECT_EQ(C()->Pixels(1, 1), clWhite);
}

TEST_F(CellButtons, ErrorUnderline) {
    TForm Form(nullptr);
    Form.SetBounds(0, 0, 200, 100);
    C()->Font()->SetName(u"Tahoma");
    C()->Font()->SetSize(10);
    DrawErrorUnderline(&Form, C(), u"Hello wrold", 5, 6, 10, TRect(0, 0, 120, 20));
    const int WordLeft = C()->TextWidth(u"Hello ");
    bool Red = false, RedBefore = false;
    for (int Y = 0; Y < 40; ++Y)
        for (int X = 0; X < 120; ++X) {
            if (C()->Pixels(X, Y) != clRed) continue;
            if (X >= WordLeft) Red = true;
            if (X < WordLeft - 3) RedBefore = true;
        }
    EXPECT_TRUE(Red);
    EXPECT_FALSE(RedBefore);
}

}  // namespace
