// The panel class chain: the windowed base's hit test and update counter, the bevel panel, the
// parent panel's back buffer and grandparent background, and the bitmap effect object applied to
// a panel's background, in pixel checks on the offscreen platform.
#include <gtest/gtest.h>
#include "host/vcl/ControlsMessages.h"
#include "host/vcl/Forms.h"
#include "panels/WendoCFCSettings.h"
#include "panels/WendoFaceController.h"
#include "panels/WendoPanelFill.h"
#include "tests/support/HostTest.h"

using namespace TestSupport;

namespace {
TColor At(TBitmap& B, int X, int Y) {
    const auto* P = static_cast<const uint8_t*>(B.ScanLine(Y)) + X * (B.PixelFormat() == pf32bit ? 4 : 3);
    return TColor(P[2] | P[1] << 8 | P[0] << 16);
}

std::unique_ptr<TBitmap> Solid(int W, int H, TColor C) {
    auto B = std::make_unique<TBitmap>();
    B->SetPixelFormat(pf24bit);
    B->SetSize(W, H);
    B->Canvas()->Brush()->SetColor(C);
    B->Canvas()->FillRect(TRect(0, 0, W, H));
    return B;
}

std::unique_ptr<TBitmap> Shoot(TForm* Form, int W, int H) {
    auto Shot = std::make_unique<TBitmap>();
    Shot->SetPixelFormat(pf24bit);
    Shot->SetSize(W, H);
    Form->PaintTo(Shot->Canvas()->Handle(), 0, 0);
    return Shot;
}

TForm* MakeForm(int W, int H) {
    auto* Form = new TForm(nullptr);
    Form->SetBounds(50, 50, W, H);
    Form->SetClientWidth(W);
    Form->SetClientHeight(H);
    return Form;
}

TWendoPanelFill* BrushPanel(TForm* Form, TWinControl* Parent, const TRect& R, TColor C) {
    auto* P = new TWendoPanelFill(Form);
    P->SetParent(Parent);
    P->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    P->FillObject()->SetStyle(sfBrush);
    P->FillObject()->Brush()->SetColor(C);
    return P;
}

class PanelChain : public HostTest {};
}  // namespace

TEST_F(PanelChain, TheFillPanelIsBuiltOnThePanelLayers) {
    TWendoPanelFill P(nullptr);
    TControl* C = &P;
    EXPECT_NE(dynamic_cast<TWendoCustomPanelFill*>(C), nullptr);
    EXPECT_NE(dynamic_cast<TWendoCustomParentPanel*>(C), nullptr);
    EXPECT_NE(dynamic_cast<TWendoCustomBevelPanel*>(C), nullptr);
    EXPECT_NE(dynamic_cast<TWendoCustomPanel*>(C), nullptr);
    EXPECT_NE(dynamic_cast<TWendoCustomControl*>(C), nullptr);
    EXPECT_NE(dynamic_cast<TWendoBaseCustomControl*>(C), nullptr);
    EXPECT_NE(dynamic_cast<IWendoControlPosSize*>(C), nullptr);
    // Defaults of the layers and of the fill panel's own constructor.
    EXPECT_EQ(P.Width(), 100);
    EXPECT_EQ(P.Height(), 40);
    EXPECT_EQ(P.Color(), clBtnFace);
    EXPECT_TRUE(P.Bevel()->SupportWindowsMode());
    EXPECT_TRUE(P.ControlStyle().Contains(csAcceptsControls));
    EXPECT_TRUE(P.ControlStyle().Contains(csOpaque));
    EXPECT_FALSE(P.ControlStyle().Contains(csParentBackground));
    EXPECT_EQ(P.ThemeMode(), ttmPlatform);
    EXPECT_EQ(P.Alignment(), waCenter);
    EXPECT_EQ(P.FillObject()->Style(), sfNone);
    EXPECT_FALSE(P.BackFX()->Enabled());
}

TEST_F(PanelChain, HitTestSizesAndMovesOnlyWhenAllowed) {
    TWendoPanelFill P(nullptr);
    P.SetBounds(0, 0, 100, 40);
    struct TCase {
        bool Size, Move, Locked, Aligned, Grip;
        TPoint Pt;
        LRESULT Want;
    };
    const TCase Cases[] = {
        {true, false, false, false, false, {97, 20}, HTRIGHT},       // 3 pixels inside the right edge
        {true, false, false, false, false, {95, 20}, HTCLIENT},      // 5 pixels inside: nothing new
        {true, false, false, false, false, {96, 20}, HTCLIENT},      // the right band is 3 pixels wide
        {true, false, false, false, false, {3, 20}, HTLEFT},
        {true, false, false, false, false, {4, 20}, HTCLIENT},
        {true, false, false, false, false, {50, 38}, HTBOTTOM},
        {true, false, false, false, false, {98, 39}, HTBOTTOMRIGHT},
        {true, false, false, false, false, {1, 1}, HTTOPLEFT},
        {true, false, false, false, false, {99, 0}, HTTOPRIGHT},
        {true, false, false, false, false, {0, 39}, HTBOTTOMLEFT},
        {true, false, true, false, false, {97, 20}, HTCLIENT},       // locked: never
        {false, true, false, false, false, {50, 20}, HTCAPTION},
        {false, true, false, true, false, {50, 20}, HTCLIENT},       // aligned: cannot be dragged
        {false, true, true, false, false, {50, 20}, HTCLIENT},
        {false, false, false, false, false, {96, 20}, HTCLIENT},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Pt.X << "," << C.Pt.Y << " size " << C.Size << " move " << C.Move);
        P.SetAllowSize(C.Size);
        P.SetAllowMove(C.Move);
        P.SetLocked(C.Locked);
        P.SetAlign(C.Aligned ? alTop : alNone);
        P.SetBounds(0, 0, 100, 40);
        EXPECT_EQ(P.HitTest(C.Pt, HTCLIENT), C.Want);
    }
    // A grip sizes from the bottom-right square only.
    P.SetAllowMove(false);
    P.SetAllowSize(true);
    P.SetLocked(false);
    P.SetShowGrip(true);
    EXPECT_EQ(P.HitTest(TPoint(99, 39), HTCLIENT), HTBOTTOMRIGHT);
    EXPECT_EQ(P.HitTest(TPoint(50, 20), HTCLIENT), HTCLIENT);
    // Anything but a client answer passes through.
    EXPECT_EQ(P.HitTest(TPoint(96, 20), HTNOWHERE), HTNOWHERE);
}

TEST_F(PanelChain, UpdateCounterHoldsChangesBackUntilTheLastEndUpdate) {
    auto* Form = MakeForm(80, 60);
    auto* P = BrushPanel(Form, Form, TRect(0, 0, 80, 60), TColor(0x0000FF));
    Form->Show();
    PumpUntilIdle();
    ASSERT_NE(P->Back(), nullptr);
    EXPECT_EQ(At(*P->Back(), 10, 10), TColor(0x0000FF));
    P->BeginUpdate();
    P->BeginUpdate();
    P->FillObject()->Brush()->SetColor(TColor(0x00FF00));
    EXPECT_EQ(At(*P->Back(), 10, 10), TColor(0x0000FF));
    P->EndUpdate(true);
    EXPECT_TRUE(P->IsUpdating());
    EXPECT_EQ(At(*P->Back(), 10, 10), TColor(0x0000FF));
    P->EndUpdate(true);
    EXPECT_FALSE(P->IsUpdating());
    EXPECT_EQ(At(*P->Back(), 10, 10), TColor(0x00FF00));
    delete Form;
}

TEST_F(PanelChain, BackgroundEffectsChangeTheRenderedFill) {
    auto* Form = MakeForm(60, 40);
    auto* P = BrushPanel(Form, Form, TRect(0, 0, 60, 40), TColor(0x0000FF));   // pure red
    Form->Show();
    PumpUntilIdle();
    struct TCase {
        const char* Name;
        std::function<void(TWendoBitmapEffectObject*)> Set;
        TColor Want;
    };
    const TCase Cases[] = {
        {"invert", [](TWendoBitmapEffectObject* E) { E->SetInvert(true); }, TColor(0xFFFF00)},
        {"grey", [](TWendoBitmapEffectObject* E) { E->SetGrayScale(true); }, TColor(0x4C4C4C)},
        {"brightness", [](TWendoBitmapEffectObject* E) { E->SetBrightness(-55); }, TColor(0x0000C8)},
        {"grey then invert", [](TWendoBitmapEffectObject* E) { E->SetGrayScale(true); E->SetInvert(true); },
         TColor(0xB3B3B3)},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TWendoBitmapEffectObject Off(nullptr);
        P->SetBackFX(&Off);
        C.Set(P->BackFX());
        ASSERT_TRUE(P->BackFX()->Enabled());
        ASSERT_NE(P->Back(), nullptr);
        EXPECT_EQ(At(*P->Back(), 30, 20), C.Want);
        PumpUntilIdle();
        auto Shot = Shoot(Form, 60, 40);
        EXPECT_EQ(At(*Shot, 30, 20), C.Want);
    }
    // An alpha fill of white at strength 0.5 halfway over red.
    TWendoBitmapEffectObject Off(nullptr);
    P->SetBackFX(&Off);
    P->BackFX()->AlphaBlend()->FillObject()->SetStyle(sfBrush);
    P->BackFX()->AlphaBlend()->FillObject()->Brush()->SetColor(clWhite);
    P->BackFX()->AlphaBlend()->SetStrength(0.5f);
    const TColor Mixed = At(*P->Back(), 30, 20);
    EXPECT_EQ(Mixed & 0xFF, 0xFFu);
    EXPECT_NEAR(int((Mixed >> 8) & 0xFF), 128, 1);
    delete Form;
}

TEST_F(PanelChain, FlipsRunBeforeColourEffectsAndABufferedResultStaysUntilAChange) {
    TWendoBitmapEffectObject E(nullptr);
    auto B = Solid(4, 2, TColor(0x000000));
    static_cast<uint8_t*>(B->ScanLine(0))[2] = 200;   // top-left pixel red 200
    E.SetFlipVertical(true);
    E.SetFlipHorizontal(true);
    E.SetBrightness(10);
    E.Draw(B.get());
    EXPECT_EQ(At(*B, 3, 1), TColor(0x0A0AD2));   // moved to the bottom right, then brightened
    EXPECT_EQ(At(*B, 0, 0), TColor(0x0A0A0A));
    EXPECT_EQ(E.GetSetStr(), u"{FV,FH,B}");

    E.SetBuffered(true);
    auto First = Solid(4, 2, TColor(0x000000));
    E.Draw(First.get());
    EXPECT_TRUE(E.BufferValid());
    auto Other = Solid(4, 2, TColor(0x00FF00));
    E.Draw(Other.get());   // the stored result, whatever the target showed
    EXPECT_EQ(At(*Other, 1, 1), TColor(0x0A0A0A));
    E.SetInvert(true);
    EXPECT_FALSE(E.BufferValid());
    Other = Solid(4, 2, TColor(0x00FF00));
    E.Draw(Other.get());
    EXPECT_EQ(At(*Other, 1, 1), TColor(0xFF0AFF));   // green inverted, then brightened
}

TEST_F(PanelChain, AlphaObjectIsEnabledOnlyWithAFillAndAStrengthBelowOne) {
    TWendoAlphaObject A(nullptr);
    EXPECT_FALSE(A.Enabled());
    EXPECT_EQ(A.GetSetStr(), u"{Disabled}");
    EXPECT_FALSE(A.StrengthStored());
    A.FillObject()->SetStyle(sfGradient);
    EXPECT_TRUE(A.Enabled());
    EXPECT_EQ(A.GetSetStr(), u"{Enabled (grad), strength: 0.600}");
    A.SetStrength(1.0f);
    EXPECT_FALSE(A.Enabled());
    EXPECT_TRUE(A.StrengthStored());
    TWendoBitmapEffectObject E(nullptr);
    EXPECT_EQ(E.GetSetStr(), u"{Disabled}");
    int Changes = 0;
    E.OnChange = [&](TObject*) { ++Changes; };
    E.SetGrayScale(true);
    E.SetGrayScale(true);
    E.AlphaBlend()->SetStrength(0.25f);
    EXPECT_EQ(Changes, 2);
}

TEST_F(PanelChain, TransparentPanelWithFDSupportShowsItsGrandparentsFill) {
    auto* Form = MakeForm(120, 80);
    auto* Outer = BrushPanel(Form, Form, TRect(0, 0, 120, 80), TColor(0xFF0000));   // blue
    auto* Middle = new TWendoPanelFill(Form);                                      // empty, opaque
    Middle->SetParent(Outer);
    Middle->SetBounds(10, 10, 100, 60);
    Middle->SetColor(TColor(0x00FF00));
    auto* Inner = new TWendoPanelFill(Form);
    Inner->SetParent(Middle);
    Inner->SetBounds(10, 10, 50, 30);
    Inner->SetColor(TColor(0x00FFFF));
    Inner->SetTransparent(true);
    Form->Show();
    PumpUntilIdle();
    EXPECT_EQ(Middle->Back(), nullptr);   // nothing of its own to show
    EXPECT_EQ(Inner->Back(), nullptr);
    auto Shot = Shoot(Form, 120, 80);
    EXPECT_EQ(At(*Shot, 30, 30), TColor(0x00FFFF));   // no background to borrow: its own colour
    Inner->SetFDSupport(true);
    PumpUntilIdle();
    Form->Repaint();
    PumpUntilIdle();
    Shot = Shoot(Form, 120, 80);
    EXPECT_EQ(At(*Shot, 30, 30), TColor(0xFF0000));   // the grandparent's fill
    EXPECT_EQ(At(*Shot, 15, 15), TColor(0x00FF00));   // the middle panel around it
    delete Form;
}

TEST_F(PanelChain, TransparentPanelPassesItsParentsFillThroughItsEffects) {
    auto* Form = MakeForm(100, 60);
    auto* Outer = BrushPanel(Form, Form, TRect(0, 0, 100, 60), TColor(0x0000FF));
    auto* Inner = new TWendoPanelFill(Form);
    Inner->SetParent(Outer);
    Inner->SetBounds(20, 10, 40, 30);
    Inner->FillObject()->SetStyle(sfBrush);
    Inner->FillObject()->Brush()->SetColor(TColor(0x00FF00));
    Form->Show();
    PumpUntilIdle();
    EXPECT_EQ(At(*Shoot(Form, 100, 60), 30, 20), TColor(0x00FF00));
    // Transparent without a pass-through effect: no buffer of its own, the parent's fill shows.
    Inner->SetTransparent(true);
    PumpUntilIdle();
    EXPECT_EQ(Inner->Back(), nullptr);
    EXPECT_EQ(At(*Shoot(Form, 100, 60), 30, 20), TColor(0x0000FF));
    // With the effect passed through, the copy of the parent's fill is inverted.
    Inner->BackFX()->SetInvert(true);
    Inner->SetBackFXPass(true);
    PumpUntilIdle();
    ASSERT_NE(Inner->Back(), nullptr);
    EXPECT_EQ(At(*Inner->Back(), 5, 5), TColor(0xFFFF00));
    delete Form;
}

TEST_F(PanelChain, FaceControllerGivesTheEffectOfTheControlsState) {
    auto* Form = MakeForm(60, 40);
    auto* FC = new TWendoFaceController(Form);
    auto* P = BrushPanel(Form, Form, TRect(0, 0, 60, 40), TColor(0x0000FF));
    const int Fx = FC->AddSettingObject(cfcBitmapEffect);
    ASSERT_GE(Fx, 0);
    auto* Effect = dynamic_cast<TWendoBitmapEffectObject*>(FC->Settings()->Items(Fx));
    ASSERT_NE(Effect, nullptr);
    EXPECT_EQ(FC->Settings()->Names(Fx), u"TWendoBitmapEffectObject0");
    Effect->SetInvert(true);
    TWendoCFCStateObject* Normal = FC->States()->Add();
    Normal->setKind(WendoStateNames().back().Kind);
    ASSERT_TRUE(Normal->Add(Effect, false));
    EXPECT_EQ(Normal->IndexOfSetting(cfcBitmapEffect), 0);
    P->SetFaceController(FC);
    Form->Show();
    PumpUntilIdle();
    EXPECT_EQ(FC->GetBackFX(P), Effect);
    EXPECT_EQ(P->GetBackFX(), Effect);
    ASSERT_NE(P->Back(), nullptr);
    EXPECT_EQ(At(*P->Back(), 10, 10), TColor(0xFFFF00));
    P->SetEnabled(false);   // "Disabled" has no state object: the panel's own (empty) effects
    EXPECT_EQ(P->GetBackFX(), P->BackFX());
    EXPECT_EQ(At(*P->Back(), 10, 10), TColor(0x0000FF));
    delete Form;
}

TEST_F(PanelChain, SeveralEffectsOfARectangleCopyCompose) {
    TWendoBitmapEffectObject E(nullptr);
    auto Src = Solid(4, 1, TColor(0x000000));
    static_cast<uint8_t*>(Src->ScanLine(0))[2] = 100;   // left pixel red 100
    auto Dst = Solid(6, 1, TColor(0xFFFFFF));
    E.SetFlipHorizontal(true);
    E.SetInvert(true);
    E.DrawCopyRect(Src.get(), TRect(0, 0, 4, 1), Dst.get(), TPoint(1, 0));
    EXPECT_EQ(At(*Dst, 4, 0), TColor(0xFFFF9B));   // flipped to the right end, then inverted
    EXPECT_EQ(At(*Dst, 1, 0), TColor(0xFFFFFF));   // black inverted
    EXPECT_EQ(At(*Dst, 0, 0), TColor(0xFFFFFF));   // outside the rectangle: untouched
    EXPECT_EQ(At(*Dst, 5, 0), TColor(0xFFFFFF));
}

TEST_F(PanelChain, AssigningAFillKeepsItsPictureLayoutAndOpacity) {
    TWendoFillObject A(nullptr);
    A.SetStyle(sfPng);
    A.SetTileMode(tmStretch);
    TWendoPNGObject P(6, 8, 3, 2);
    P.SetPixels(2, 1, TColor(0x0000FF));
    A.SetPng(&P);
    A.SetAlignment(waBottomRight);
    A.SetOffsetX(4);
    A.SetAlphaLevel(100);
    TWendoPanelFill Panel(nullptr);
    Panel.SetFillObject(&A);
    EXPECT_EQ(Panel.FillObject()->Style(), sfPng);
    EXPECT_EQ(Panel.FillObject()->Png()->Width(), 3);
    EXPECT_EQ(Panel.FillObject()->Png()->GetPixels(2, 1), TColor(0x0000FF));
    EXPECT_EQ(Panel.FillObject()->Alignment(), waBottomRight);
    EXPECT_EQ(Panel.FillObject()->OffsetX(), 4);
    EXPECT_EQ(Panel.FillObject()->AlphaLevel(), 100);
    // The opacity alone is a change that repaints.
    int Changes = 0;
    A.OnChange = [&](TObject*) { ++Changes; };
    A.SetAlphaLevel(100);
    A.SetAlphaLevel(200);
    EXPECT_EQ(Changes, 1);
}
