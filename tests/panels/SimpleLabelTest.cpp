// The simple label's jumps (only web and mail addresses, through the desktop opener), counter and
// colours, twinkling and sizing.
#include <gtest/gtest.h>
#include "host/vcl/Forms.h"
#include "host/vcl/Menus.h"
#include "panels/WendoPanelFill.h"
#include "panels/WendoSimpleLabel.h"
#include "tests/support/HostTest.h"
#include "tests/host/vcl/StdCtrlsTestUtil.h"
#include "tests/support/InputSim.h"

using namespace TestSupport;

namespace {
class SimpleLabel : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Saved = WendoLabelOpenURL;
        WendoLabelOpenURL = [this](const String& U) {
            Opened.push_back(U);
            return true;
        };
    }
    void TearDown() override {
        WendoLabelOpenURL = Saved;
        HostTest::TearDown();
    }
    std::function<bool(const String&)> Saved;
    std::vector<String> Opened;
};

// The menu a right click would show, asked for directly.
class TMenuLabel : public TWendoSimpleLabel {
public:
    explicit TMenuLabel(TComponent* AOwner) : TWendoSimpleLabel(AOwner) {}
    using TWendoSimpleLabel::GetPopupMenu;
};
}  // namespace

TEST_F(SimpleLabel, JumpsOpenOnlyWebAndMailAddresses) {
    struct TCase {
        const char16_t* Jump;
        const char16_t* Caption;
        TWendoJumpModes Mode;
        const char16_t* Want;   // nullptr: refused, the label is disabled
    };
    const TCase Cases[] = {
        {u"https://example.org/a", u"x", jmInternet, u"https://example.org/a"},
        {u"  ", u"www.example.org", jmInternet, u"http://www.example.org"},
        {u"someone@example.org", u"x", jmInternet, u"mailto:someone@example.org"},
        {u"javascript:alert(1)", u"x", jmInternet, nullptr},
        {u"file:///etc/passwd", u"x", jmInternet, nullptr},
        {u"/usr/bin/xterm", u"x", jmApplication, nullptr},
        {u"http://example.org", u"x", jmApplication, u"http://example.org"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(StringToUtf8(C.Jump));
        Opened.clear();
        TWendoSimpleLabel L(nullptr);
        L.SetCaption(C.Caption);
        L.SetJump(C.Jump);
        L.SetJumpMode(C.Mode);
        EXPECT_EQ(L.Font()->Color(), clBlue);
        EXPECT_TRUE(L.Font()->Style().Contains(fsUnderline));
        L.Execute();
        EXPECT_EQ(L.Counter(), 1);
        if (C.Want) {
            ASSERT_EQ(Opened.size(), 1u);
            EXPECT_EQ(Opened[0], String(C.Want));
            EXPECT_TRUE(L.Enabled());
            EXPECT_EQ(L.Font()->Color(), clPurple);
        } else {
            EXPECT_TRUE(Opened.empty());
            EXPECT_FALSE(L.Enabled());
            EXPECT_EQ(L.JumpMode(), jmNone);
        }
    }
    // Without a jump mode a click is the plain click event.
    Opened.clear();
    TWendoSimpleLabel L(nullptr);
    int Clicks = 0;
    L.OnClick = [&](TObject*) { ++Clicks; };
    L.SetCaption(u"http://example.org");
    L.Execute();
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(Opened.empty());
}

TEST_F(SimpleLabel, TwinkleAlternatesAndStopsVisible) {
    auto* Form = new TForm(nullptr);
    Form->SetBounds(100, 100, 100, 50);
    auto* L = new TWendoSimpleLabel(Form);
    L->SetParent(Form);
    L->SetCaption(u"Blink");
    L->SetTwinkleVisible(20);
    L->SetTwinkleInVisible(20);
    Form->Show();
    L->SetTwinkle(true);
    EXPECT_TRUE(PumpUntil([&] { return !L->TwinkleVisiblePhase(); }, 2000));
    L->SetTwinkle(false);
    EXPECT_TRUE(L->TwinkleVisiblePhase());
    delete Form;
}

TEST_F(SimpleLabel, SizesToItsTextAndEmptyTransparentLabelIsEmpty) {
    TWendoSimpleLabel L(nullptr);
    EXPECT_TRUE(L.GetEmpty());
    L.Font()->SetHeight(-13);
    L.SetCaption(u"Ficheiro");
    const int Plain = L.Width();
    EXPECT_GT(Plain, 20);
    L.Font3D()->SetStyle(tdShadow);
    EXPECT_GT(L.Width(), Plain);   // room for the shadow
    L.SetAutoSize(false);
    L.SetBounds(0, 0, 124, 19);
    L.SetCaption(u"Ficheiro a importar");
    EXPECT_EQ(L.Width(), 124);
    EXPECT_FALSE(L.GetEmpty());
}

TEST_F(SimpleLabel, EachThreeDStyleDrawsItsPassesOverThePanelFill) {
    const TColor Face = TColor(0x000000), Light = TColor(0x0000FF), Shadow = TColor(0xFF0000),
                 Fill = TColor(0x00FF00);
    struct TCase {
        TWendoThreeDStyle Style;
        bool LightShown, ShadowShown;
        int LightSide;    // +1: the light pass lies right and below the face, -1: left and above
        int ShadowSide;
    };
    const TCase Cases[] = {
        {tdNone, false, false, 0, 0},         {tdSunken, true, false, +1, 0},
        {tdRaised, true, false, -1, 0},       {tdSunkenShadow, true, true, +1, 0},
        {tdRaisedShadow, true, true, -1, +1}, {tdShadow, false, true, 0, +1},
        {tdOutline, false, false, 0, 0},      {tdExtrude, false, true, 0, 0},
        {tdExtrudeEnh, false, false, 0, 0},   // its passes run from shadow towards light: below
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(int(C.Style));
        auto* Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 160, 60);
        Form->SetClientWidth(160);
        Form->SetClientHeight(60);
        auto* Panel = new TWendoPanelFill(Form);
        Panel->SetParent(Form);
        Panel->SetAlign(alClient);
        Panel->FillObject()->SetStyle(sfBrush);
        Panel->FillObject()->Brush()->SetColor(Fill);
        auto* L = new TWendoSimpleLabel(Form);
        L->SetParent(Panel);
        L->SetBounds(10, 10, 140, 40);
        L->SetAutoSize(false);
        L->Font()->SetName(u"Tahoma");
        L->Font()->SetHeight(-24);
        L->Font()->SetStyle(TFontStyles{fsBold});
        L->Font()->SetColor(Face);
        L->Font3D()->SetLightColor(Light);
        L->Font3D()->SetShadowColor(Shadow);
        L->Font3D()->SetLightDepth(2);
        L->Font3D()->SetShadowDepth(2);
        L->Font3D()->SetStyle(C.Style);
        L->SetCaption(u"HIH");
        Form->Show();
        PumpUntilIdle();
        TBitmap Shot;
        Shot.SetPixelFormat(pf24bit);
        Shot.SetSize(160, 60);
        Form->PaintTo(Shot.Canvas()->Handle(), 0, 0);
        struct TSum {
            int N = 0;
            long X = 0, Y = 0;
            void Add(int x, int y) { ++N, X += x, Y += y; }
        } F, Lt, Sh, Bg;
        for (int Y = 0; Y < 60; ++Y)
            for (int X = 0; X < 160; ++X) {
                const TColor P = Shot.Canvas()->Pixels(X, Y);
                if (P == Face) F.Add(X, Y);
                else if (P == Light) Lt.Add(X, Y);
                else if (P == Shadow) Sh.Add(X, Y);
                else if (P == Fill) Bg.Add(X, Y);
            }
        EXPECT_GT(F.N, 20);
        EXPECT_GT(Bg.N, 4000);   // the panel's fill shows around and between the letters
        EXPECT_EQ(Lt.N > 10, C.LightShown) << Lt.N;
        if (C.Style != tdExtrudeEnh) { EXPECT_EQ(Sh.N > 10, C.ShadowShown) << Sh.N; }
        if (C.Style == tdExtrudeEnh) {
            // The outer of its two passes is halfway between shadow and light, byte by byte.
            int Mid = 0;
            for (int Y = 0; Y < 60; ++Y)
                for (int X = 0; X < 160; ++X) Mid += Shot.Canvas()->Pixels(X, Y) == TColor(0x7F007F);
            EXPECT_GT(Mid, 10);
        }
        auto Side = [&](const TSum& S) {
            const double DX = double(S.X) / S.N - double(F.X) / F.N, DY = double(S.Y) / S.N - double(F.Y) / F.N;
            return DX > 0.3 && DY > 0.3 ? +1 : DX < -0.3 && DY < -0.3 ? -1 : 0;
        };
        if (C.LightSide && Lt.N) { EXPECT_EQ(Side(Lt), C.LightSide); }
        if (C.ShadowSide && Sh.N) { EXPECT_EQ(Side(Sh), C.ShadowSide); }
        delete Form;
    }
}

// A web jump that shows its URL menu offers "&Open URL" and "&Copy URL" on a right click; a menu
// of its own, another jump mode or the flag off leave the URL menu away.
TEST_F(SimpleLabel, TheURLMenuOpensOrCopiesTheJumpTarget) {
    auto* Form = new TForm(nullptr);
    Form->SetBounds(100, 100, 240, 100);
    auto* L = new TMenuLabel(Form);
    L->SetParent(Form);
    L->SetCaption(u"www.example.org");
    L->SetBounds(10, 10, 150, 24);
    L->SetJump(u"https://example.org/menu");
    L->SetJumpMode(jmInternet);
    L->SetShowURLMenu(true);
    Form->Show();
    PumpUntilIdle();

    std::vector<String> Captions;
    int Choose = 0;   // how many times Down is pressed before Return
    TTimer Driver(nullptr);
    Driver.SetInterval(10);
    Driver.OnTimer = [&](TObject*) {
        TPopupMenu* Menu = L->GetPopupMenu();
        if (!Menu || !Menu->Window() || !Captions.empty()) return;
        for (int I = 0; I < Menu->Items()->Count(); ++I) Captions.push_back(Menu->Items()->Items(I)->Caption());
        for (int I = 0; I < Choose; ++I) PressKey(VK_DOWN, 0, false);
        PressKey(VK_RETURN, 0, false);
    };
    auto RightClick = [&](int DownPresses) {
        Captions.clear();
        Choose = DownPresses;
        Click(Form->Handle(), POINT{40, 20}, TMouseButtonKind::Right);
        PumpUntilIdle();
    };

    RightClick(1);
    EXPECT_EQ(Captions, (std::vector<String>{u"&Open URL", u"&Copy URL"}));
    EXPECT_EQ(Opened, (std::vector<String>{u"https://example.org/menu"}));
    EXPECT_EQ(L->Counter(), 0);   // opening from the menu is the click, not an activation

    RightClick(2);
    EXPECT_EQ(StdCtrlsTests::ClipboardText(), u"https://example.org/menu");
    EXPECT_EQ(Opened.size(), 1u);

    // No URL menu without the flag or outside the web jump mode; an assigned menu always wins.
    L->SetShowURLMenu(false);
    EXPECT_EQ(L->GetPopupMenu(), nullptr);
    L->SetShowURLMenu(true);
    L->SetJumpMode(jmApplication);
    EXPECT_EQ(L->GetPopupMenu(), nullptr);
    L->SetJumpMode(jmInternet);
    auto* Own = new TPopupMenu(Form);
    L->SetPopupMenu(Own);
    EXPECT_EQ(L->GetPopupMenu(), Own);
    delete Form;
}
