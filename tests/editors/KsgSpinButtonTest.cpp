// The spin button pair: layout of both arrangements, keys, the default glyphs and the looks.
#include <set>
#include "drawing/KivXPVS.h"
#include "editors/KsgSpin.h"
#include "tests/editors/EditorsTestUtil.h"

using namespace EditorsTests;
using namespace TestSupport;

namespace {

class KsgSpinButtonTest : public EditorsTest {
protected:
    void TearDown() override {
        ksgspin::HighContrastQuery = [] { return false; };
        EditorsTest::TearDown();
    }
    TKsgSpinButton* Pair(TForm* F, int W = 15, int H = 25) {
        auto* P = new TKsgSpinButton(F);
        P->SetBounds(20, 20, W, H);
        P->SetParent(F);
        PumpUntilIdle();
        return P;
    }
    // The colour shown at a point of a control's client area.
    uint32_t Shown(TWinControl* C, int X, int Y) {
        HDC Dc = GetDC(C->Handle());
        const COLORREF V = GetPixel(Dc, X, Y);
        ReleaseDC(C->Handle(), Dc);
        return ((V & 0xFF) << 16) | (V & 0xFF00) | ((V >> 16) & 0xFF);
    }
};

}  // namespace

TEST_F(KsgSpinButtonTest, VerticalPairOverlapsByOnePixel) {
    TForm* F = ShownForm();
    TKsgSpinButton* P = Pair(F);
    EXPECT_EQ(P->UpButton()->Top(), 0);
    EXPECT_EQ(P->UpButton()->Height(), 12);
    EXPECT_EQ(P->DownButton()->Top(), 11);
    EXPECT_EQ(P->DownButton()->Height(), 14);
    P->SetBounds(20, 20, 8, 25);
    EXPECT_EQ(P->Width(), 15);
}

TEST_F(KsgSpinButtonTest, HorizontalPairPutsDownOnTheLeft) {
    TForm* F = ShownForm();
    TKsgSpinButton* P = Pair(F);
    P->SetDirection(spHorizontal);
    EXPECT_EQ(P->Width(), 20);
    P->SetBounds(20, 20, 10, 25);
    EXPECT_EQ(P->Width(), 20);
    EXPECT_EQ(P->DownButton()->Left(), 0);
    EXPECT_EQ(P->DownButton()->Width(), 10);
    EXPECT_EQ(P->UpButton()->Left(), 11);
}

TEST_F(KsgSpinButtonTest, ArrowKeysAndSpaceClickTheButtons) {
    TForm* F = ShownForm();
    TKsgSpinButton* P = Pair(F);
    P->SetTabStop(true);
    int Ups = 0, Downs = 0;
    P->OnUpClick = [&](TObject* S) {
        EXPECT_EQ(S, P);
        ++Ups;
    };
    P->OnDownClick = [&](TObject*) { ++Downs; };
    P->SetFocus();
    PumpUntilIdle();
    EXPECT_TRUE(P->UpButton()->TimeBtnState().Contains(tbFocusRect));
    PressKey(VK_UP);
    PressKey(VK_SPACE);
    EXPECT_EQ(Ups, 2);
    PressKey(VK_DOWN);
    EXPECT_EQ(P->FocusedButton(), P->DownButton());
    EXPECT_FALSE(P->UpButton()->TimeBtnState().Contains(tbFocusRect));
    PressKey(VK_SPACE);
    PressKey('A');
    EXPECT_EQ(Downs, 2);
    EXPECT_EQ(Ups, 2);
}

TEST_F(KsgSpinButtonTest, DefaultGlyphsAreOliveWithABlackArrow) {
    TBitmap G;
    ksgspin::LoadDefaultGlyph(&G, true);
    ASSERT_EQ(G.Width(), 9);
    ASSERT_EQ(G.Height(), 6);
    const int Widths[] = {0, 1, 3, 5, 7, 0};
    for (int Row = 0; Row < 6; ++Row) {
        int Black = 0;
        for (int X = 0; X < 9; ++X) {
            const TColor C = G.Canvas()->Pixels(X, Row);
            if (C == clBlack) ++Black;
            else EXPECT_EQ(C, TColor(0x008080)) << X << "," << Row;
        }
        EXPECT_EQ(Black, Widths[Row]) << Row;
    }
    EXPECT_EQ(G.Canvas()->Pixels(4, 1), clBlack);
}

TEST_F(KsgSpinButtonTest, NoGlyphRestoresTheDefaultAndOneImage) {
    TForm* F = ShownForm();
    TKsgSpinButton* P = Pair(F);
    P->SetDownNumGlyphs(2);
    TBitmap Other;
    Other.SetSize(4, 4);
    P->SetDownGlyph(&Other);
    EXPECT_EQ(P->DownGlyph()->Width(), 4);
    P->SetDownGlyph(nullptr);
    EXPECT_EQ(P->DownGlyph()->Width(), 9);
    EXPECT_EQ(P->DownNumGlyphs(), 1);
}

TEST_F(KsgSpinButtonTest, LooksInPixels) {
    TForm* F = ShownForm();
    TKsgSpinButton* P = Pair(F, 15, 30);
    // Custom colours: the fill and the black arrow of the up button (apex at (6, 2)).
    P->ButtonColor = TColor(0x00C0FF);
    P->ButtonColorHot = TColor(0x00FF00);
    P->ButtonColorDown = TColor(0xFF0000);
    P->Invalidate();
    P->UpButton()->Invalidate();
    P->DownButton()->Invalidate();
    PumpUntilIdle();
    EXPECT_EQ(Shown(P, 1, 8), 0xFFC000u);
    EXPECT_EQ(Shown(P, 6, 3), 0x000000u);
    EXPECT_EQ(Shown(P, 1, 20), 0xFFC000u);
    // High contrast wins over the colours: black with a white arrow at the right edge.
    ksgspin::HighContrastQuery = [] { return true; };
    P->UpButton()->Invalidate();
    PumpUntilIdle();
    EXPECT_EQ(Shown(P, 1, 8), 0x000000u);
    EXPECT_EQ(Shown(P, 15 - 7, 5), 0xFFFFFFu);
    // Classic: the button face with the glyph's black arrow in the middle.
    ksgspin::HighContrastQuery = [] { return false; };
    P->ButtonColor = clNone;
    P->UpButton()->Invalidate();
    PumpUntilIdle();
    EXPECT_NE(Shown(P, 2, 2), 0xFFC000u);
    EXPECT_NE(Shown(P, 2, 2), 0u);
    int Black = 0;
    for (int Y = 0; Y < 15; ++Y)
        for (int X = 0; X < 15; ++X) Black += Shown(P, X, Y) == 0 ? 1 : 0;
    EXPECT_EQ(Black, 16);   // the arrow's 1 + 3 + 5 + 7 pixels
}

TEST_F(KsgSpinButtonTest, ThemedLookDrawsTheSpinParts) {
    TForm* F = ShownForm();
    TKsgSpinButton* P = Pair(F, 15, 30);
    P->SetIsWinXP(true);
    P->UpButton()->Invalidate();
    PumpUntilIdle();
    if (!KivXPVS::ThemeAPILoaded) KivXPVS::BindThemeAPI();
    HTHEME Theme = KivXPVS::OpenThemeData ? KivXPVS::OpenThemeData(P->Handle(), u"spin") : nullptr;
    if (!Theme) GTEST_SKIP() << "no spin theme";
    KivXPVS::CloseThemeData(Theme);
    // The themed part draws something other than a flat face over the button.
    std::set<uint32_t> Colours;
    for (int Y = 0; Y < 15; ++Y)
        for (int X = 0; X < 15; ++X) Colours.insert(Shown(P, X, Y));
    EXPECT_GT(Colours.size(), 2u);
}
