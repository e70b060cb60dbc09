// The drop button on screen in each of its looks: the push-button style (themed, flat with a raised
// or an etched edge, classic), the drop-down style with a glyph, a caption beside a glyph or alone,
// and the one-pixel offset of the pressed state; its hint, glyph and enabled state from the dropdown.
#include "tests/dropdowns/DropDownTestUtil.h"
#include "host/win/UxTheme.h"
#include "tests/host/vcl/ThemeTestUtil.h"

using namespace DropDownTests;
using namespace TestSupport;
using VclTests::Rgb;
using VclTests::ShownColour;

namespace {

constexpr TColor GlyphKey = TColor(0xFF00FF);   // the glyph's transparent colour (its corner pixels)
constexpr TColor GlyphInk = TColor(0x0000FF);   // a 4 x 4 block at (3, 3) of a 10 x 10 glyph

std::unique_ptr<TBitmap> MakeGlyph() {
    auto G = std::make_unique<TBitmap>(10, 10);
    G->Canvas()->Brush()->SetColor(GlyphKey);
    G->Canvas()->FillRect(TRect(0, 0, 10, 10));
    G->Canvas()->Brush()->SetColor(GlyphInk);
    G->Canvas()->FillRect(TRect(3, 3, 7, 7));
    return G;
}

// The rectangle that holds every shown pixel of the button for which Is holds (empty when none).
TRect ShownBox(TControl* B, const std::function<bool(uint32_t)>& Is) {
    TRect Box(B->Width(), B->Height(), -1, -1);
    for (int Y = 0; Y < B->Height(); ++Y)
        for (int X = 0; X < B->Width(); ++X)
            if (Is(ShownColour(B, X, Y))) {
                Box.Left = std::min(Box.Left, X);
                Box.Top = std::min(Box.Top, Y);
                Box.Right = std::max(Box.Right, X + 1);
                Box.Bottom = std::max(Box.Bottom, Y + 1);
            }
    return Box.Right < 0 ? TRect() : Box;
}

bool IsInk(uint32_t C) { return C == Rgb(GlyphInk); }
bool IsText(uint32_t C) { return ((C >> 16) & 0xFF) < 0x60 && ((C >> 8) & 0xFF) < 0x60 && (C & 0xFF) < 0x60; }

// Every shown pixel of the button against Want, drawn with the primitives the look names.
testing::AssertionResult ShowsBitmap(TControl* B, TBitmap& Want) {
    for (int Y = 0; Y < B->Height(); ++Y)
        for (int X = 0; X < B->Width(); ++X) {
            const uint32_t Got = ShownColour(B, X, Y), Exp = Rgb(TColor(Want.Canvas()->Pixels(X, Y)));
            if (Got != Exp)
                return testing::AssertionFailure() << "at " << X << "," << Y << " shown " << std::hex << Got << " wanted " << Exp;
        }
    return testing::AssertionSuccess();
}

class DropButtonTest : public DropDownTest {
protected:
    // A dropdown 25 high whose button is Width wide and drawn as a push button.
    TProbeDropDown* PushButtonDropDown(int Width = 17) {
        TForm* F = ShownForm();
        auto* D = Place<TProbeDropDown>(F, 10, 10);
        D->SetHeight(25);
        D->SetDropDownButtonWidth(Width);
        D->Button()->Button()->SetButtonStyle(bsButton);
        PumpUntilIdle();
        return D;
    }
    // The edge a flat push button shows: the face, then the edge over the rectangle one pixel
    // larger to the right and bottom (flat when down).
    static std::unique_ptr<TBitmap> FlatFace(int W, int H, UINT Edge, bool Down) {
        auto B = std::make_unique<TBitmap>(W, H);
        RECT R{0, 0, W, H};
        FillRect(B->Canvas()->Handle(), &R, GetSysColorBrush(COLOR_BTNFACE));
        R.Right += 1;
        R.Bottom += 1;
        DrawEdge(B->Canvas()->Handle(), &R, Edge, BF_RECT | (Down ? BF_FLAT : 0));
        return B;
    }
};

// The flat push button: the raised and the etched edge each as the edge routine draws it, the two
// different from each other; down, the edge goes flat.
TEST_F(DropButtonTest, FlatPushButtonShowsARaisedOrAnEtchedEdge) {
    VclTests::TClassicLook Classic;
    TProbeDropDown* D = PushButtonDropDown();
    TDropDownEditButton* H = D->Button();
    TKivDropDownSpeedButton* B = H->Button();
    B->SetFlat(true);
    PumpUntilIdle();
    auto Raised = FlatFace(H->Width(), H->Height(), EDGE_RAISED, false);
    EXPECT_TRUE(ShowsBitmap(H, *Raised)) << "raised";
    B->SetEtched(true);
    PumpUntilIdle();
    auto Etched = FlatFace(H->Width(), H->Height(), EDGE_ETCHED, false);
    EXPECT_TRUE(ShowsBitmap(H, *Etched)) << "etched";
    EXPECT_NE(Rgb(TColor(Raised->Canvas()->Pixels(0, 0))), Rgb(TColor(Etched->Canvas()->Pixels(0, 0))))
        << "the two edges differ where the test looks";
    MouseDown(H->Handle(), POINT{5, 5});
    auto Down = FlatFace(H->Width(), H->Height(), EDGE_ETCHED, true);
    EXPECT_TRUE(ShowsBitmap(H, *Down)) << "pressed: the flat edge";
    MouseUp(H->Handle(), POINT{5, 5});
}

// The themed push button is the visual style's push button over the button and one pixel more to
// the right and bottom, in the normal, hot and pressed states.
TEST_F(DropButtonTest, ThemedPushButtonIsTheStylesPushButtonInEachState) {
    VclTests::TThemedLook Themed;
    TProbeDropDown* D = PushButtonDropDown();
    TDropDownEditButton* H = D->Button();
    TKivDropDownSpeedButton* B = H->Button();
    auto Expect = [&](int State, const char* What) {
        SCOPED_TRACE(What);
        ASSERT_EQ(B->ThemeState(), State);
        TBitmap Want(H->Width(), H->Height());
        HTHEME Theme = OpenThemeData(H->Handle(), u"button");
        ASSERT_NE(Theme, nullptr);
        RECT R{0, 0, H->Width() + 1, H->Height() + 1};
        Want.Canvas()->FillRect(TRect(0, 0, H->Width(), H->Height()));
        ASSERT_EQ(DrawThemeBackground(Theme, Want.Canvas()->Handle(), 1, State, &R, nullptr), HRESULT(0));
        CloseThemeData(Theme);
        EXPECT_TRUE(ShowsBitmap(H, Want));
    };
    Expect(1, "normal");
    MouseMove(H->Handle(), POINT{4, 8});
    Expect(2, "hot");
    MouseDown(H->Handle(), POINT{4, 8});
    Expect(3, "pressed");
    MouseUp(H->Handle(), POINT{4, 8});
}

// Without visual styles and not flat, the push button is the class library's speed button: the
// pushed-button frame, sunken while pressed.
TEST_F(DropButtonTest, ClassicPushButtonIsTheFramedPushButton) {
    VclTests::TClassicLook Classic;
    TProbeDropDown* D = PushButtonDropDown();
    TDropDownEditButton* H = D->Button();
    for (bool Down : {false, true}) {
        SCOPED_TRACE(Down ? "pressed" : "up");
        if (Down) MouseDown(H->Handle(), POINT{5, 5});
        TBitmap Want(H->Width(), H->Height());
        RECT R{0, 0, H->Width(), H->Height()};
        DrawFrameControl(Want.Canvas()->Handle(), &R, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (Down ? DFCS_PUSHED : 0));
        for (int X = 0; X < H->Width(); ++X) {
            EXPECT_EQ(ShownColour(H, X, 0), Rgb(TColor(Want.Canvas()->Pixels(X, 0)))) << X;
            EXPECT_EQ(ShownColour(H, X, H->Height() - 1), Rgb(TColor(Want.Canvas()->Pixels(X, H->Height() - 1)))) << X;
        }
        for (int Y = 0; Y < H->Height(); ++Y) {
            EXPECT_EQ(ShownColour(H, 0, Y), Rgb(TColor(Want.Canvas()->Pixels(0, Y)))) << Y;
            EXPECT_EQ(ShownColour(H, H->Width() - 1, Y), Rgb(TColor(Want.Canvas()->Pixels(H->Width() - 1, Y)))) << Y;
        }
    }
    MouseUp(H->Handle(), POINT{5, 5});
}

// The drop-down style with a glyph: the button face in a grey outline and the glyph over it at the
// top-left corner with its corner colour left out; no arrow. Set through the dropdown's glyph.
TEST_F(DropButtonTest, DropDownStyleWithAGlyphShowsTheGlyphOnAnOutlinedFace) {
    for (bool Themes : {false, true}) {
        SCOPED_TRACE(Themes ? "themed" : "classic");
        VclTests::TLookGuard Look(Themes ? "1" : "classic");
        TForm* F = ShownForm();
        auto* D = Place<TProbeDropDown>(F, 10, 10);
        auto Glyph = MakeGlyph();
        D->SetDropDownButtonGlyph(Glyph.get());
        PumpUntilIdle();
        TDropDownEditButton* H = D->Button();
        EXPECT_NE(D->DropDownButtonGlyph(), Glyph.get()) << "the dropdown keeps a copy";
        EXPECT_EQ(ShownBox(H, IsInk), TRect(3, 3, 7, 7)) << "the glyph at (0, 0)";
        EXPECT_EQ(ShownColour(H, 0, 0), 0x808080u) << "the outline shows through the glyph's corner colour";
        EXPECT_EQ(ShownColour(H, H->Width() - 1, H->Height() / 2), 0x808080u);
        EXPECT_EQ(ShownColour(H, 5, H->Height() - 1), 0x808080u);
        EXPECT_EQ(ShownColour(H, 12, 12), Rgb(clBtnFace));
        EXPECT_EQ(ShownColour(H, 8, 10), Rgb(clBtnFace)) << "no arrow";
        Click(H->Handle(), POINT{12, 12});
        EXPECT_TRUE(D->DroppedDown()) << "a glyph button still opens the popup";
        D->HideDropDown(true);
    }
}

// A caption alone is centred; beside a glyph (themed) it starts after the glyph while the glyph
// stands two pixels in from the left; the flat look centres the caption over any glyph.
TEST_F(DropButtonTest, CaptionIsCentredAloneAndFollowsTheGlyph) {
    {
        SCOPED_TRACE("caption alone, flat");
        VclTests::TClassicLook Classic;
        TProbeDropDown* D = PushButtonDropDown(40);
        TDropDownEditButton* H = D->Button();
        H->Button()->SetFlat(true);
        H->SetButtonCaption(u"Go");
        PumpUntilIdle();
        EXPECT_EQ(U8(H->ButtonCaption()), "Go");
        const TRect Text = ShownBox(H, IsText);
        ASSERT_GT(Text.Width(), 4);
        EXPECT_LE(std::abs((Text.Left + Text.Right) - H->Width()), 2) << "centred: " << Text.Left << ".." << Text.Right;
    }
    {
        SCOPED_TRACE("caption beside the glyph, themed");
        VclTests::TThemedLook Themed;
        TProbeDropDown* D = PushButtonDropDown(50);
        TDropDownEditButton* H = D->Button();
        auto Glyph = MakeGlyph();
        H->SetGlyph(Glyph.get());
        H->SetButtonCaption(u"Go");
        PumpUntilIdle();
        const TRect Ink = ShownBox(H, IsInk);
        EXPECT_EQ(Ink.Left, 2 + 2 + 3) << "the glyph two pixels in from the shrunk client's left";
        EXPECT_EQ(Ink.Top, (H->Height() - 4 - 10) / 2 + 2 + 3) << "centred vertically";
        const TRect Text = ShownBox(H, IsText);
        ASSERT_GT(Text.Width(), 4);
        EXPECT_GE(Text.Left, 10 + 2) << "after the glyph's width and two pixels";
        EXPECT_LT(Text.Left, 10 + 2 + 4) << "left-aligned there";
    }
    {
        SCOPED_TRACE("glyph alone, themed");
        VclTests::TThemedLook Themed;
        TProbeDropDown* D = PushButtonDropDown(50);
        auto Glyph = MakeGlyph();
        D->Button()->SetGlyph(Glyph.get());
        PumpUntilIdle();
        const TRect Ink = ShownBox(D->Button(), IsInk);
        EXPECT_EQ(Ink.Left, 2 + (50 - 4 - 10) / 2 + 3) << "centred horizontally without a caption";
    }
}

// Pressed, the glyph and the caption move one pixel right and down, in the flat and the themed look.
TEST_F(DropButtonTest, PressedButtonMovesGlyphAndCaptionByOnePixel) {
    for (bool Themes : {false, true}) {
        SCOPED_TRACE(Themes ? "themed" : "flat");
        VclTests::TLookGuard Look(Themes ? "1" : "classic");
        TProbeDropDown* D = PushButtonDropDown(40);
        TDropDownEditButton* H = D->Button();
        H->Button()->SetFlat(!Themes);
        auto Glyph = MakeGlyph();
        H->SetGlyph(Glyph.get());
        PumpUntilIdle();
        const TRect Up = ShownBox(H, IsInk);
        ASSERT_FALSE(Up.IsEmpty());
        MouseDown(H->Handle(), POINT{30, 5});
        const TRect Down = ShownBox(H, IsInk);
        EXPECT_EQ(Down.Left, Up.Left + 1);
        EXPECT_EQ(Down.Top, Up.Top + 1);
        MouseUp(H->Handle(), POINT{30, 5});
        EXPECT_EQ(ShownBox(H, IsInk), Up) << "back in place once released";
        D->HideDropDown(true);
        H->SetGlyph(nullptr);
        H->SetButtonCaption(u"Go");
        PumpUntilIdle();
        const TRect TextUp = ShownBox(H, IsText);
        MouseDown(H->Handle(), POINT{30, 5});
        const TRect TextDown = ShownBox(H, IsText);
        EXPECT_EQ(TextDown.Left, TextUp.Left + 1);
        EXPECT_EQ(TextDown.Top, TextUp.Top + 1);
        MouseUp(H->Handle(), POINT{30, 5});
        D->HideDropDown(true);
    }
}

// The dropdown's hint goes to its button, shown exactly while it is not empty; disabling the
// dropdown disables the inner button; a read-only dropdown's themed button is drawn disabled.
TEST_F(DropButtonTest, HintEnabledStateAndReadOnlyReachTheButton) {
    VclTests::TThemedLook Themed;
    TForm* F = ShownForm();
    auto* D = Place<TProbeDropDown>(F, 10, 10);
    PumpUntilIdle();
    TDropDownEditButton* H = D->Button();
    D->SetDropDownButtonHint(u"Open the list");
    EXPECT_EQ(U8(H->Hint()), "Open the list");
    EXPECT_TRUE(H->ShowHint());
    auto Glyph = MakeGlyph();
    D->SetDropDownButtonGlyph(Glyph.get());
    H->SetButtonCaption(u"Go");
    auto* Copy = Place<TProbeDropDown>(F, 10, 60);
    Copy->Assign(D);
    EXPECT_EQ(U8(Copy->DropDownButtonHint()), "Open the list") << "Assign copies the hint, glyph and caption";
    EXPECT_TRUE(Copy->Button()->ShowHint());
    EXPECT_EQ(Copy->DropDownButtonGlyph()->Width(), 10);
    EXPECT_NE(Copy->DropDownButtonGlyph(), D->DropDownButtonGlyph());
    EXPECT_EQ(U8(Copy->Button()->ButtonCaption()), "Go");
    D->SetDropDownButtonGlyph(nullptr);
    H->SetButtonCaption(u"");
    D->SetDropDownButtonHint(u"");
    EXPECT_FALSE(H->ShowHint());
    D->SetEnabled(false);
    EXPECT_FALSE(H->Enabled());
    EXPECT_FALSE(H->Button()->Enabled());
    D->SetEnabled(true);
    EXPECT_TRUE(H->Button()->Enabled());
    D->SetReadOnly(true);
    PumpUntilIdle();
    EXPECT_EQ(H->Button()->ThemeState(), 4) << "read-only shows the disabled button";
    TBitmap Want(H->Width(), H->Height());
    HTHEME Theme = OpenThemeData(H->Handle(), u"combobox");
    ASSERT_NE(Theme, nullptr);
    RECT R{1, 0, H->Width(), H->Height()};
    DrawThemeBackground(Theme, Want.Canvas()->Handle(), 1, 4, &R, nullptr);
    CloseThemeData(Theme);
    EXPECT_EQ(ShownColour(H, H->Width() / 2, H->Height() / 2), Rgb(TColor(Want.Canvas()->Pixels(H->Width() / 2, H->Height() / 2))));
    Click(H->Handle(), POINT{5, 5});
    EXPECT_FALSE(D->DroppedDown()) << "the disabled button opens nothing";
}

// The button's Focused follows the dropdown's hot state: the pointer over the dropdown or the
// focus in it.
TEST_F(DropButtonTest, ButtonFocusedFollowsThePointerAndTheFocus) {
    TForm* F = ShownForm();
    auto* D = Place<TProbeDropDown>(F, 10, 10);
    auto* Other = Place<TProbeDropDown>(F, 10, 60);
    PumpUntilIdle();
    TKivDropDownSpeedButton* B = D->Button()->Button();
    EXPECT_FALSE(B->Focused());
    MouseMove(D->Handle(), POINT{20, 5});
    EXPECT_TRUE(B->Focused()) << "the pointer over the edit";
    MouseMove(F->Handle(), POINT{300, 150});
    EXPECT_FALSE(B->Focused()) << "the pointer gone";
    D->SetFocus();
    PumpUntilIdle();
    EXPECT_TRUE(B->Focused()) << "the focus in the edit";
    Other->SetFocus();
    PumpUntilIdle();
    EXPECT_FALSE(B->Focused()) << "the focus gone";
}

}  // namespace
