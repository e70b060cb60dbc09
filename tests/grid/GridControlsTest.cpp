// The grid's own button and check box on the offscreen platform: their looks in pixels and the
// mouse and keys through real messages; the arrow popups, the alpha mask and the blurred mask.
#include "grid/core/KivGridButton.h"
#include "grid/core/KivCheckBox.h"
#include "grid/core/GridOverlays.h"
#include "host/vcl/Forms.h"
#include "host/win/HostWindows.h"
#include "host/win/UxTheme.h"
#include "host/win/WinLayered.h"
#include "tests/grid/GridTestUtil.h"
#include "tests/support/HostTest.h"
#include "tests/support/InputSim.h"

using namespace TestSupport;

namespace {
uint32_t Bgr(TColor C) {   // a colour as the back buffer holds it (0xRRGGBB)
    const uint32_t V = uint32_t(ColorToRGB(C));
    return ((V & 0xFF) << 16) | (V & 0xFF00) | ((V >> 16) & 0xFF);
}
bool Dark(uint32_t P) { return ((P >> 16) & 0xFF) + ((P >> 8) & 0xFF) + (P & 0xFF) < 3 * 100; }

class GridControls : public HostTest {
protected:
    TForm* Form = nullptr;
    void SetUp() override {
        HostTest::SetUp();
        EnableTheming(FALSE);   // the classic look: pixels that do not depend on the desktop style
        SetMessageHandler([] {
            MSG M;
            return Application->ProcessMessage(M);
        });
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 300, 200);
        Form->SetColor(clWhite);
        Form->Show();
        PumpUntilIdle();
    }
    void TearDown() override {
        delete Form;
        SetMessageHandler(nullptr);
        EnableTheming(TRUE);
        HostTest::TearDown();
    }
    // The colour shown at a point of a control's client area.
    uint32_t At(TControl* C, int X, int Y) { return GridTests::ShownPixel(Form, C, X, Y); }
    POINT FormPoint(TControl* C, int X, int Y) { return Form->ScreenToClient(C->ClientToScreen(TPoint(X, Y))); }
    TKivGridButton* MakeButton(int X = 20, int Y = 20) {
        auto* B = new TKivGridButton(Form);
        B->SetParent(Form);
        B->SetBounds(X, Y, 60, 24);
        PumpUntilIdle();
        return B;
    }
};

// ---- grid button

TEST_F(GridControls, ButtonDefaults) {
    TKivGridButton B(nullptr);
    EXPECT_EQ(B.Width(), 23);
    EXPECT_EQ(B.Height(), 22);
    EXPECT_TRUE(B.Flat());
    EXPECT_TRUE(B.Shaded());
    EXPECT_EQ(B.Color(), clBtnFace);
    EXPECT_EQ(B.ColorHot, TColor(0xCAC7C7));
    EXPECT_EQ(B.ColorDown, TColor(0xD8D3D2));
    EXPECT_EQ(B.ColorChecked(), TColor(0x808080));
    EXPECT_EQ(B.Margin(), -1);
    EXPECT_EQ(B.Spacing(), 4);
    B.SetMargin(-2);
    EXPECT_EQ(B.Margin(), -1);
    B.SetMargin(3);
    EXPECT_EQ(B.Margin(), 3);
}

TEST_F(GridControls, ButtonLookPresets) {
    TKivGridButton B(nullptr);
    struct Case {
        int Look;
        TColor Color, Hot, BorderDown;
        bool Rounded;
    };
    const Case Cases[] = {
        {0, TColor(0xEDF1F1), TColor(0xFAFCFC), TColor(0xAF987A), true},
        {1, clBtnFace, TColor(0xEED2C1), TColor(0xC56A31), false},
        {2, TColor(0xFDEADA), TColor(0xCCF4FF), TColor(0x000000), false},
        {5, clBtnFace, clBtnFace, clNone, false},
        {6, TColor(0xCAFFFF), TColor(0xA8F0FD), TColor(0x808080), false},
    };
    for (const Case& C : Cases) {
        B.SetFlat(false);
        B.SetBorderColor(clRed);
        B.SetLook(C.Look);
        EXPECT_EQ(B.Look(), C.Look);
        EXPECT_EQ(B.Color(), C.Color) << C.Look;
        EXPECT_EQ(B.ColorHot, C.Hot) << C.Look;
        EXPECT_EQ(B.BorderDownColor, C.BorderDown) << C.Look;
        EXPECT_EQ(B.Rounded(), C.Rounded) << C.Look;
        EXPECT_TRUE(B.Flat());
        EXPECT_EQ(B.BorderColor(), clNone);
    }
    B.SetLook(7);   // ignored
    EXPECT_EQ(B.Look(), 6);
    EXPECT_EQ(B.Color(), TColor(0xCAFFFF));
}

TEST_F(GridControls, ButtonGlyphGreyCopyAndShade) {
    TKivGridButton B(nullptr);
    TBitmap G(4, 4);
    G.Canvas()->Brush()->SetColor(TColor(0x0000FF));   // red
    G.Canvas()->FillRect(TRect(0, 0, 4, 4));
    G.Canvas()->SetPixels(0, 3, clWhite);               // the transparent corner
    B.SetGlyph(&G);
    ASSERT_FALSE(B.GlyphDisabled()->Empty());
    // Red 255: grey 96 + (255 / 3) / 2 = 138.
    EXPECT_EQ(B.GlyphDisabled()->Canvas()->Pixels(1, 1) & 0xFFFFFF, TColor(138 * 0x010101));
    // A second glyph keeps the first grey copy; no shade until Shaded is written.
    TBitmap G2(4, 4);
    G2.Canvas()->Brush()->SetColor(clBlack);
    G2.Canvas()->FillRect(TRect(0, 0, 4, 4));
    G2.Canvas()->SetPixels(0, 3, clWhite);
    B.SetGlyph(&G2);
    EXPECT_EQ(B.GlyphDisabled()->Canvas()->Pixels(1, 1) & 0xFFFFFF, TColor(138 * 0x010101));
    EXPECT_TRUE(B.Shade()->Empty());
    B.SetShaded(true);
    ASSERT_FALSE(B.Shade()->Empty());
    EXPECT_EQ(B.Shade()->Canvas()->Pixels(1, 1) & 0xFFFFFF, TColor(0x808080));
}

TEST_F(GridControls, FlatButtonFacesFollowTheMouse) {
    TKivGridButton* B = MakeButton();
    B->SetColor(TColor(0x00C000));   // green face
    B->ColorHot = TColor(0xC00000);  // blue when hot
    B->ColorDown = TColor(0x0000C0); // red while pressed
    PumpUntilIdle();
    EXPECT_EQ(At(B, 30, 12), Bgr(TColor(0x00C000)));
    EXPECT_EQ(At(B, 0, 0), Bgr(clWhite)) << "a flat face leaves one pixel of the parent around it";
    int Clicks = 0;
    B->OnClick = [&](TObject*) { ++Clicks; };
    MouseMove(Form->Handle(), FormPoint(B, 30, 12));
    EXPECT_TRUE(B->MouseInControl());
    EXPECT_EQ(At(B, 30, 12), Bgr(TColor(0xC00000)));
    MouseDown(Form->Handle(), FormPoint(B, 30, 12));
    EXPECT_EQ(B->State(), bsDown);
    EXPECT_EQ(At(B, 30, 12), Bgr(TColor(0x0000C0)));
    MouseUp(Form->Handle(), FormPoint(B, 30, 12));
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(B->State(), bsUp);
    // A release outside after a press does not click.
    MouseDown(Form->Handle(), FormPoint(B, 30, 12));
    MouseMove(Form->Handle(), FormPoint(B, 200, 100));
    MouseUp(Form->Handle(), FormPoint(B, 200, 100));
    EXPECT_EQ(Clicks, 1);
}

TEST_F(GridControls, GradientFaceAndBorder) {
    TKivGridButton* B = MakeButton();
    B->SetColor(TColor(0x000000));
    B->SetColorTo(TColor(0xF0F0F0));
    B->BorderDownColor = TColor(0x0000FF);   // kept: the face fills the whole client area
    B->SetBorderColor(TColor(0xFF0000));
    PumpUntilIdle();
    EXPECT_EQ(At(B, 0, 12), Bgr(TColor(0xFF0000))) << "the border";
    const uint32_t Top = At(B, 30, 2), Bottom = At(B, 30, 21);
    EXPECT_LT(Top & 0xFF, Bottom & 0xFF) << "the face goes from dark to light";
}

TEST_F(GridControls, ClassicRaisedAndPushedButton) {
    TKivGridButton* B = MakeButton();
    B->SetFlat(false);
    PumpUntilIdle();
    EXPECT_EQ(At(B, 30, 12), Bgr(clBtnFace));
    EXPECT_EQ(At(B, 59, 12), Bgr(cl3DDkShadow)) << "raised: dark outer edge at the right";
    MouseDown(Form->Handle(), FormPoint(B, 30, 12));
    EXPECT_EQ(B->State(), bsDown);
    EXPECT_NE(At(B, 59, 12), Bgr(clBtnFace));
    MouseUp(Form->Handle(), FormPoint(B, 30, 12));
    EXPECT_EQ(At(B, 59, 12), Bgr(cl3DDkShadow));
}

TEST_F(GridControls, CaptionAndGlyphPlaces) {
    TKivGridButton* B = MakeButton();
    B->SetColor(clWhite);
    B->SetCaption(u"Find");
    PumpUntilIdle();
    bool Ink = false;
    for (int x = 10; x < 50 && !Ink; ++x)
        for (int y = 4; y < 20 && !Ink; ++y) Ink = Dark(At(B, x, y));
    EXPECT_TRUE(Ink) << "the caption is drawn";
    // Without caption the glyph sits at the corner whatever the layout says.
    TKivGridButton* G = MakeButton(120, 20);
    G->SetColor(clWhite);
    TBitmap Bmp(8, 8);
    Bmp.Canvas()->Brush()->SetColor(clBlack);
    Bmp.Canvas()->FillRect(TRect(0, 0, 8, 8));
    Bmp.Canvas()->SetPixels(0, 7, clWhite);
    G->SetLayout(blGlyphRight);
    G->SetMargin(10);
    G->SetGlyph(&Bmp);
    PumpUntilIdle();
    EXPECT_EQ(At(G, 3, 3), 0u);
    EXPECT_EQ(At(G, 30, 12), Bgr(clWhite));
}

TEST_F(GridControls, GroupKeepsOneDown) {
    TKivGridButton* B[3];
    for (int i = 0; i < 3; ++i) {
        B[i] = MakeButton(10 + 70 * i, 20);
        B[i]->SetGroupIndex(1);
    }
    B[0]->SetDown(true);
    Click(Form->Handle(), FormPoint(B[1], 30, 12));
    EXPECT_FALSE(B[0]->Down());
    EXPECT_TRUE(B[1]->Down());
    Click(Form->Handle(), FormPoint(B[1], 30, 12));
    EXPECT_TRUE(B[1]->Down()) << "without AllowAllUp the last one stays down";
    B[2]->SetAllowAllUp(true);   // told to the others of the group
    Click(Form->Handle(), FormPoint(B[1], 30, 12));
    EXPECT_FALSE(B[1]->Down());
}

TEST_F(GridControls, CheckStyleTogglesAndDropDownPart) {
    TKivGridButton* B = MakeButton();
    B->SetStyle(tasCheck);
    int Clicks = 0, Drops = 0;
    B->OnClick = [&](TObject*) { ++Clicks; };
    B->OnDropDown = [&](TObject*) { ++Drops; };
    Click(Form->Handle(), FormPoint(B, 20, 12));
    EXPECT_TRUE(B->Down());
    Click(Form->Handle(), FormPoint(B, 20, 12));
    EXPECT_FALSE(B->Down());
    B->SetDropDownButton(true);
    Click(Form->Handle(), FormPoint(B, 55, 12));
    EXPECT_EQ(Drops, 1);
    EXPECT_EQ(Clicks, 2) << "the drop-down part does not click";
    TKivGridButton Plain(nullptr);
    Plain.SetDown(true);
    EXPECT_FALSE(Plain.Down()) << "a plain button outside a group never stays down";
}

// ---- check box

class GridCheckBox : public GridControls {
protected:
    TKivCheckBox* Box = nullptr;
    void SetUp() override {
        GridControls::SetUp();
        Box = new TKivCheckBox(Form);
        Box->SetParent(Form);
        Box->SetBounds(20, 20, 120, 24);
        PumpUntilIdle();
    }
    // Dark pixels inside the 13 x 13 box at the left (y from 4).
    int BoxInk(int Left = 0) {
        int N = 0;
        for (int x = Left + 3; x < Left + 10; ++x)
            for (int y = 7; y < 14; ++y) N += Dark(At(Box, x, y));
        return N;
    }
};

TEST_F(GridCheckBox, DefaultsAndClassName) {
    EXPECT_EQ(StringToUtf8(Box->Caption()), "TKivCheckBox");
    EXPECT_EQ(Box->Width(), 120);
    TKivCheckBox Fresh(nullptr);
    EXPECT_EQ(Fresh.Width(), 98);
    EXPECT_EQ(Fresh.Height(), 20);
    EXPECT_EQ(Fresh.State(), cbUnchecked);
}

TEST_F(GridCheckBox, ClassicBoxPaintedByState) {
    EXPECT_EQ(At(Box, 6, 10), Bgr(clWindow)) << "an empty white box";
    EXPECT_EQ(BoxInk(), 0);
    Box->SetChecked(true);
    PumpUntilIdle();
    EXPECT_GT(BoxInk(), 5) << "the check mark";
    Box->SetState(cbGrayed);
    PumpUntilIdle();
    EXPECT_EQ(At(Box, 6, 10), Bgr(clBtnFace)) << "a grayed box is drawn inactive";
    Box->SetCaption(String());
    Box->SetAlignment(taRightJustify);
    Box->SetChecked(true);
    PumpUntilIdle();
    EXPECT_EQ(BoxInk(), 0);
    EXPECT_GT(BoxInk(120 - 13), 5) << "the box moved to the right edge";
    Box->SetAlignment(taCenter);   // any other value: at the left
    PumpUntilIdle();
    EXPECT_GT(BoxInk(), 5);
}

TEST_F(GridCheckBox, CaptionDrawnBesideTheBox) {
    Box->SetCaption(u"Match case");
    PumpUntilIdle();
    int Ink = 0;
    for (int x = 15; x < 110; ++x)
        for (int y = 4; y < 22; ++y) Ink += Dark(At(Box, x, y));
    EXPECT_GT(Ink, 20);
    Box->SetEnabled(false);
    PumpUntilIdle();
    int Grey = 0, Black = 0;
    for (int x = 15; x < 110; ++x)
        for (int y = 4; y < 22; ++y) {
            const uint32_t C = At(Box, x, y);   // the grey text's ink, nearly or fully covered
            Grey += std::abs(int(C >> 16) - 0x80) <= 0x18 && std::abs(int((C >> 8) & 0xFF) - 0x80) <= 0x18 &&
                    std::abs(int(C & 0xFF) - 0x80) <= 0x18;
            Black += At(Box, x, y) == 0u;
        }
    EXPECT_GT(Grey, 10);
    EXPECT_EQ(Black, 0) << "a disabled caption is grey";
}

TEST_F(GridCheckBox, MouseTogglesAndClicks) {
    int Clicks = 0;
    Box->OnClick = [&](TObject*) { ++Clicks; };
    Click(Form->Handle(), FormPoint(Box, 5, 10));
    EXPECT_TRUE(Box->Checked());
    EXPECT_TRUE(Box->Focused());
    EXPECT_EQ(Clicks, 1);
    // Pressed inside, released outside: nothing.
    MouseDown(Form->Handle(), FormPoint(Box, 5, 10));
    EXPECT_TRUE(Box->Down());
    MouseMove(Form->Handle(), FormPoint(Box, 200, 100));
    EXPECT_FALSE(Box->Down());
    MouseUp(Form->Handle(), FormPoint(Box, 200, 100));
    EXPECT_TRUE(Box->Checked());
    EXPECT_EQ(Clicks, 1);
    // Read-only: no change, but the click still fires.
    Box->ReadOnly = true;
    Click(Form->Handle(), FormPoint(Box, 5, 10));
    EXPECT_TRUE(Box->Checked());
    EXPECT_EQ(Clicks, 2);
    // A grayed box becomes checked.
    Box->ReadOnly = false;
    Box->SetState(cbGrayed);
    Box->Toggle();
    EXPECT_EQ(Box->State(), cbChecked);
}

TEST_F(GridCheckBox, SpaceTogglesAndEnterActsAsTab) {
    auto* Next = new TKivCheckBox(Form);
    Next->SetParent(Form);
    Next->SetBounds(20, 60, 120, 24);
    Box->SetFocus();
    PumpUntilIdle();
    int Clicks = 0;
    Box->OnClick = [&](TObject*) { ++Clicks; };
    PressKey(VK_SPACE);
    EXPECT_TRUE(Box->Checked());
    EXPECT_EQ(Clicks, 1);
    PressKey(VK_RETURN);
    EXPECT_TRUE(Box->Focused()) << "Enter is a key like others without ReturnIsTab";
    Box->ReturnIsTab = true;
    PressKey(VK_RETURN);
    EXPECT_TRUE(Next->Focused());
}

TEST_F(GridCheckBox, TransparentShowsTheParent) {
    Form->SetColor(TColor(0x00A0FF));
    Box->SetColor(clWhite);
    Box->SetParentColor(false);
    PumpUntilIdle();
    Form->Invalidate();
    PumpUntilIdle();
    EXPECT_EQ(At(Box, 100, 2), Bgr(clWhite));
    Box->SetTransparent(true);
    Box->TransparentChaching = true;
    PumpUntilIdle();
    EXPECT_EQ(At(Box, 100, 2), Bgr(TColor(0x00A0FF)));
}

// ---- overlays and masks

TEST(GridOverlays, ClampsAndKernel) {
    EXPECT_EQ(ClampRealToRange(0, 255, 255.0), 255);
    EXPECT_EQ(ClampRealToRange(0, 255, 254.9), 254);
    EXPECT_EQ(ClampRealToRange(0, 255, -0.5), 0);
    EXPECT_EQ(ClampToRange(0, 9, 12), 9);
    EXPECT_EQ(ClampToRange(0, 9, -3), 0);
    const GridBlur::TKernel K = GridBlur::BuildBlurKernel(3);
    EXPECT_GT(K.Size, 1);
    EXPECT_LT(K.Size, 10);
    float Sum = 0;
    for (int j = -K.Size; j <= K.Size; ++j) Sum += K.Weight(j);
    EXPECT_NEAR(Sum, 1.0f, 1e-5);
    EXPECT_FLOAT_EQ(K.Weight(2), K.Weight(-2));
}

TEST(GridOverlays, ArrowPointsAndDirections) {
    TPoint P[7];
    TArrowWindow::ArrowPoints(arrLeft, P);
    EXPECT_EQ(P[4], TPoint(8, 5)) << "the left arrow's tip points right";
    TArrowWindow::ArrowPoints(arrUp, P);
    EXPECT_EQ(P[0], TPoint(5, 0));
}

TEST_F(GridControls, ArrowWindowIsAShapedPopup) {
    TArrowWindow* A = TArrowWindow::Init(Form, arrDown);
    A->SetBounds(0, 0, 10, 10);
    HWND W = A->Handle();
    EXPECT_EQ(GetWindowLongPtr(W, GWL_STYLE) & (WS_POPUP | WS_CHILD), LONG_PTR(WS_POPUP));
    HRGN R = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(W, R), ERROR);
    EXPECT_TRUE(PtInRegion(R, 5, 6));
    EXPECT_FALSE(PtInRegion(R, 0, 0));
    DeleteObject(R);
    EXPECT_FALSE(A->Visible());
    EXPECT_EQ(A->Color(), TColor(0x00FF00));
    TGridFocusWindow F(nullptr);
    EXPECT_EQ(F.Width(), 0);
    EXPECT_EQ(F.Color(), TColor(0x0000FF));
}

TEST(GridOverlays, MergeMaskPremultiplies) {
    TBitmap Bmp, Mask;
    Bmp.SetPixelFormat(pf24bit);
    Bmp.SetSize(2, 1);
    Mask.SetPixelFormat(pf24bit);
    Mask.SetSize(2, 1);
    Bmp.Canvas()->SetPixels(0, 0, TColor(0x4080C0));
    Bmp.Canvas()->SetPixels(1, 0, TColor(0x4080C0));
    Mask.Canvas()->SetPixels(0, 0, clWhite);
    Mask.Canvas()->SetPixels(1, 0, clBlack);
    TGridAlphaMask A;
    A.MergeMask(&Mask, &Bmp, clNone);
    ASSERT_EQ(A.Width(), 2);
    const auto* P = static_cast<const uint8_t*>(A.ScanLine(0));
    EXPECT_EQ(P[0], 0x40);   // blue kept
    EXPECT_EQ(P[2], 0xC0);
    EXPECT_EQ(P[3], 255);
    EXPECT_EQ(P[4] | P[5] | P[6] | P[7], 0) << "a black mask pixel gives transparent black";
    TGridAlphaMask Copy;
    A.Opacity = 230;
    Copy.Assign(&A);
    EXPECT_EQ(Copy.Opacity, 230);
    EXPECT_EQ(static_cast<const uint8_t*>(Copy.ScanLine(0))[2], 0xC0);
    TBitmap Small;
    Small.SetPixelFormat(pf24bit);
    Small.SetSize(1, 1);
    TGridAlphaMask B;
    B.MergeMask(&Small, &Bmp, clNone);   // a mask of another size is ignored
    EXPECT_EQ(B.Width(), 0);
}

TEST(GridOverlays, RoundRectMaskAndBlur) {
    TBitmap M;
    DrawRoundRectMask(&M, 60, 40, 4, 5, 3);
    EXPECT_EQ(M.PixelFormat(), pf24bit);
    const auto Red = [&](int x, int y) { return static_cast<const uint8_t*>(M.ScanLine(y))[3 * x + 2]; };
    EXPECT_GT(Red(4, 20), 100) << "the frame's left side";
    EXPECT_EQ(Red(30, 20), 0) << "the inside stays black";
    EXPECT_GT(Red(2, 20), 0) << "the blur softens the outer edge";
    EXPECT_LT(Red(2, 20), Red(4, 20));
    TBitmap Filled;
    DrawRoundRectMask(&Filled, 30, 30, 0, 5, 0);
    EXPECT_EQ(static_cast<const uint8_t*>(Filled.ScanLine(15))[3 * 15 + 2], 255);
    BlurBitmap(&Filled, 0);   // no radius: left as it is
    EXPECT_EQ(static_cast<const uint8_t*>(Filled.ScanLine(15))[3 * 15 + 2], 255);
    EXPECT_EQ(static_cast<const uint8_t*>(Filled.ScanLine(0))[2], 0);
    TBitmap Bad;
    Bad.SetPixelFormat(pf32bit);
    Bad.SetSize(4, 4);
    try {
        BlurBitmap(&Bad, 2);
        FAIL() << "a 32-bit bitmap is refused";
    } catch (const Exception& E) {
        EXPECT_EQ(StringToUtf8(E.Message()), "Blur only works for 24-bit bitmaps");
    }
}

}  // namespace

namespace {
// The themed looks: drawn by the desktop's style, so the checks compare states with each other.
TEST_F(GridCheckBox, ThemedBoxFollowsItsState) {
    EnableTheming(TRUE);
    ASSERT_TRUE(IsThemedComCtl6());
    Box->SetCaption(String());
    Box->Invalidate();
    PumpUntilIdle();
    auto Snapshot = [&] {
        std::vector<uint32_t> P;
        for (int y = 4; y < 18; ++y)
            for (int x = 0; x < 14; ++x) P.push_back(At(Box, x, y));
        return P;
    };
    const auto Unchecked = Snapshot();
    int NotBackground = 0;
    for (uint32_t P : Unchecked) NotBackground += P != Bgr(Box->Color());
    EXPECT_GT(NotBackground, 10) << "the themed box is drawn";
    Box->SetChecked(true);
    PumpUntilIdle();
    EXPECT_NE(Snapshot(), Unchecked) << "the checked state looks different";
}

TEST_F(GridControls, ThemedPushButtonWhenAsked) {
    EnableTheming(TRUE);
    TKivGridButton* B = MakeButton();
    B->SetFlat(false);
    B->AutoXPStyle = true;
    B->SetColor(TColor(0x0000FF));
    PumpUntilIdle();
    int Red = 0;
    for (int x = 0; x < 60; ++x) Red += At(B, x, 12) == 0xFF0000u;
    EXPECT_EQ(Red, 0) << "the themed button ignores the face colour";
    const uint32_t Up = At(B, 30, 3);
    MouseDown(Form->Handle(), FormPoint(B, 30, 12));
    EXPECT_EQ(B->State(), bsDown);
    MouseUp(Form->Handle(), FormPoint(B, 30, 12));
    EXPECT_EQ(At(B, 30, 3), Up);
}
}  // namespace
