// Theme services: the effective mode, renderer registration and selection, dispatch to a renderer
// or to nothing, and the detail ordinals.
#include <gtest/gtest.h>
#include "panels/WendoThemes.h"
#include <memory>
#include "tests/support/HostTest.h"

using namespace TestSupport;

namespace {
class TProbeRenderer : public TWendoThemeRenderer {
public:
    String GetThemeRendererName() const override { return u"Probe"; }
    bool ActivateDefaultTheme(const String&, bool) override {
        ++Activations;
        return true;
    }
    Cardinal GetThemeColor(const TThemedElementDetails&, int) override { return 0x123456; }
    void DrawThemeText(HDC, const TThemedElementDetails& D, const String&, int, DWORD, DWORD, const TRect&) override {
        Last = D;
    }
    int Activations = 0;
    TThemedElementDetails Last;
};

class Themes : public HostTest {
protected:
    std::unique_ptr<TBitmap> Sheet(int W, int H) {
        auto B = std::make_unique<TBitmap>();
        B->SetPixelFormat(pf24bit);
        B->SetSize(W, H);
        B->Canvas()->Brush()->SetColor(TColor(0x00FF00));
        B->Canvas()->FillRect(TRect(0, 0, W, H));
        return B;
    }
    static int ChangedPixels(TBitmap* B) {
        int N = 0;
        for (int Y = 0; Y < B->Height(); ++Y)
            for (int X = 0; X < B->Width(); ++X) N += B->Canvas()->Pixels(X, Y) != TColor(0x00FF00);
        return N;
    }
};

// A renderer that draws typed buttons only.
class TButtonRenderer : public TWendoThemeRenderer {
public:
    String GetThemeRendererName() const override { return u"Buttons"; }
    bool ActivateDefaultTheme(const String&, bool) override { return true; }
    using TWendoThemeRenderer::DrawElement;
    void DrawElement(HDC, TThemedButton Detail, const TRect&, const TRect*) override { Drawn.push_back(int(Detail)); }
    std::vector<int> Drawn;
};

class TPluggedController : public TWendoThemesControllerBase {
public:
    using TWendoThemesControllerBase::TWendoThemesControllerBase;
    TButtonRenderer Renderer;

protected:
    TWendoThemeRenderer* GetThemeRenderer() override { return &Renderer; }
};
}  // namespace

TEST_F(Themes, ModesRenderersAndDispatch) {
    TWendoThemeServices S;
    EXPECT_EQ(S.UseTheme(ttmNative), S.UseTheme(ttmPlatform));
    EXPECT_FALSE(S.ThemesEnabled(ttmNative));
    EXPECT_TRUE(S.ThemesEnabled(ttmNone));
    EXPECT_EQ(S.UseTheme(ttmNone), ttmNone);
    EXPECT_EQ(S.GetThemeColor(ttmNone, {teButton, 1, 1}, 0), Cardinal(clNone));
    EXPECT_EQ(S.ContentRect(ttmNone, nullptr, {teButton, 1, 1}, TRect(1, 2, 3, 4)), TRect(1, 2, 3, 4));
    int Broadcasts = 0;
    S.OnThemeChange = [&](TObject*) { ++Broadcasts; };
    TProbeRenderer R;
    S.RegisterThemeRenderer(&R);
    EXPECT_EQ(S.CurrentRenderer(), &R);
    EXPECT_EQ(R.Activations, 1);
    EXPECT_EQ(Broadcasts, 1);
    EXPECT_EQ(S.UseTheme(ttmNative), ttmNative);
    EXPECT_EQ(S.GetThemeColor(ttmNative, {teEdit, 1, 1}, 0), 0x123456u);
    S.SelectThemeRenderer(u"Other");
    S.SelectThemeRenderer(-1);
    EXPECT_EQ(R.Activations, 1);
    S.DrawThemeText(ttmNative, nullptr, {teToolBar, 1, 4}, u"x", 1, 0, 0, TRect());
    EXPECT_EQ(R.Last, (TThemedElementDetails{teButton, 1, 4}));
    S.SetSubstToolBarToButton(true);
    EXPECT_EQ(Broadcasts, 1);
    S.SetSubstToolBarToButton(false);
    EXPECT_EQ(Broadcasts, 2);
    S.DrawThemeText(ttmNative, nullptr, {teToolBar, 1, 4}, u"x", 1, 0, 0, TRect());
    EXPECT_EQ(R.Last.Element, teToolBar);
    R.SetEnabled(false);
    EXPECT_NE(S.UseTheme(ttmNative), ttmNative);
}

TEST_F(Themes, DetailOrdinals) {
    struct TCase {
        TThemedElementDetails D;
        int Want;
    };
    for (const TCase& C : {TCase{{teButton, 1, 1}, 2}, TCase{{teWindow, 19, 1}, 56}, TCase{{teButton, 0, 0}, 0},
                           TCase{{teComboBox, 0, 4}, 5}, TCase{{teHeader, 0, 0}, 2}, TCase{{teTreeview, 0, 1}, 1},
                           TCase{{teTab, 10, 2}, 44}, TCase{{teClock, 1, 1}, 0}})
        EXPECT_EQ(TWendoThemeServices::GetDetailOrd(C.D), C.Want) << int(C.D.Element) << "/" << C.D.Part;
}

TEST_F(Themes, ThePlatformModeAnswersWhetherThemesWereOnWhenTheServicesWereMade) {
    ASSERT_GE(EnableTheming(TRUE), 0);
    if (!IsThemeActive()) GTEST_SKIP() << "themes are off in this environment";
    TWendoThemeServices WithThemes;
    EnableTheming(FALSE);
    EXPECT_TRUE(WithThemes.ThemesEnabled(ttmPlatform));
    TWendoThemeServices Without;
    EXPECT_FALSE(Without.ThemesEnabled(ttmPlatform));
    EnableTheming(TRUE);
    EXPECT_FALSE(Without.ThemesEnabled(ttmPlatform));
}

TEST_F(Themes, PlatformMetricsComeFromTheDesktopStyleAndNothingWithoutThemes) {
    if (!IsThemeActive()) GTEST_SKIP() << "themes are off in this environment";
    TWendoThemeServices S;
    auto B = Sheet(200, 40);
    HDC DC = B->Canvas()->Handle();
    SIZE Check{};
    ASSERT_TRUE(S.GetThemePartSize(ttmPlatform, DC, teButton, BP_CHECKBOX, 1, Check));
    EXPECT_GT(Check.cx, 4);
    EXPECT_GT(Check.cy, 4);
    EXPECT_FALSE(S.GetThemePartSize(ttmNone, DC, {teButton, BP_CHECKBOX, 1}, Check));

    TRect Short, Long;
    ASSERT_TRUE(S.GetThemeTextExtent(ttmPlatform, DC, {teButton, 1, 1}, u"Hello", 5, DT_SINGLELINE, nullptr, Short));
    ASSERT_TRUE(S.GetThemeTextExtent(ttmPlatform, DC, teButton, 1, 1, u"Hello, world", 12, DT_SINGLELINE, nullptr,
                                     Long));
    EXPECT_GT(Short.Width(), 10);
    EXPECT_GT(Long.Width(), Short.Width());
    EXPECT_GT(Short.Height(), 5);
    TRect None;
    EXPECT_FALSE(S.GetThemeTextExtent(ttmNone, DC, teButton, 1, 1, u"Hello", 5, 0, nullptr, None));

    TRect Extent;
    ASSERT_TRUE(S.GetThemeBackgroundExtent(ttmPlatform, DC, {teButton, BP_PUSHBUTTON, 1}, TRect(10, 10, 50, 30), Extent));
    EXPECT_TRUE(Extent.Left <= 10 && Extent.Top <= 10 && Extent.Right >= 50 && Extent.Bottom >= 30);

    LOGFONTW Font{};
    EXPECT_TRUE(S.GetThemeFont(ttmPlatform, DC, teButton, 1, 1, TMT_FONT, Font));
    EXPECT_NE(Font.lfFaceName[0], 0);
    EXPECT_FALSE(S.GetThemeFont(ttmNone, DC, teButton, 1, 1, TMT_FONT, Font));

    EXPECT_EQ(S.GetThemeSysColor(ttmPlatform, teButton, COLOR_WINDOW), Cardinal(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(S.GetThemeSysColor(ttmNone, teButton, COLOR_WINDOW), Cardinal(clNone));
}

TEST_F(Themes, TextIsMeasuredUnderAnApplicationStyleToo) {
    if (!IsThemeActive()) GTEST_SKIP() << "themes are off in this environment";
    TWendoThemeServices S;
    auto B = Sheet(200, 40);
    TRect Plain, Styled;
    ASSERT_TRUE(S.GetThemeTextExtent(ttmPlatform, B->Canvas()->Handle(), teEdit, 1, 1, u"Hello", 5, DT_SINGLELINE,
                                     nullptr, Plain));
    TStyleManager::SetStyle(std::make_shared<TCustomStyleServices>(u"Slate"));
    const bool Measured = S.GetThemeTextExtent(ttmPlatform, B->Canvas()->Handle(), teEdit, 1, 1, u"Hello", 5,
                                               DT_SINGLELINE, nullptr, Styled);
    TStyleManager::SetStyle(nullptr);
    ASSERT_TRUE(Measured);
    EXPECT_EQ(Styled, Plain);
}

TEST_F(Themes, ATypedDetailDrawsWhatItsPartAndStateDraw) {
    if (!IsThemeActive()) GTEST_SKIP() << "themes are off in this environment";
    TWendoThemeServices S;
    const TThemedButton PushNormal = TThemedButton(2);
    ASSERT_EQ(StyleServices()->GetElementDetails(PushNormal), (TThemedElementDetails{teButton, BP_PUSHBUTTON, 1}));
    auto Typed = Sheet(60, 24), ByDetails = Sheet(60, 24), Plain = Sheet(60, 24);
    S.DrawElement(ttmPlatform, Typed->Canvas()->Handle(), PushNormal, TRect(0, 0, 60, 24));
    S.DrawElement(ttmPlatform, ByDetails->Canvas()->Handle(), {teButton, BP_PUSHBUTTON, 1}, TRect(0, 0, 60, 24));
    S.DrawElement(ttmNone, Plain->Canvas()->Handle(), PushNormal, TRect(0, 0, 60, 24));
    EXPECT_GT(ChangedPixels(Typed.get()), 60 * 24 / 2);
    EXPECT_EQ(ChangedPixels(Plain.get()), 0);
    for (int Y = 0; Y < 24; Y += 3)
        for (int X = 0; X < 60; X += 3)
            ASSERT_EQ(Typed->Canvas()->Pixels(X, Y), ByDetails->Canvas()->Pixels(X, Y)) << X << "," << Y;
}

TEST_F(Themes, DetailsAndOrdinalsAreInverse) {
    struct TCase {
        TThemedElement E;
        int Ordinal;
        TThemedElementDetails Want;
    };
    for (const TCase& C : {TCase{teButton, 2, {teButton, 1, 1}}, TCase{teButton, 9, {teButton, 2, 2}},
                           TCase{teButton, 0, {teButton, 0, 0}}, TCase{teScrollBar, 23, {teScrollBar, 2, 2}},
                           TCase{teTreeview, 1, {teTreeview, 0, 1}}, TCase{teWindow, 56, {teWindow, 19, 1}},
                           TCase{teTab, 43, {teTab, 10, 1}}, TCase{teClock, 5, {teClock, 0, 0}}}) {
        EXPECT_EQ(TWendoThemeServices::GetDetails(C.E, C.Ordinal), C.Want) << int(C.E) << ":" << C.Ordinal;
        if (C.Want.Part || C.Want.State) {
            EXPECT_EQ(TWendoThemeServices::GetDetailOrd(C.Want), C.Ordinal);
        }
    }
}

TEST_F(Themes, TheRendererBaseRaisesUntilAnEngineGivesItsOperations) {
    TWendoThemeRenderer R;
    EXPECT_EQ(R.GetCurrentThemeHandle(), 1);
    EXPECT_TRUE(R.FormThemeProviderOptions().Empty());
    EXPECT_FALSE(R.FormThemeProvidersEnabled());
    try {
        R.Controller();
        ADD_FAILURE();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), u"TWendoThemesRenderer.Controller method is not implemented!");
    }
    try {
        R.Init();
        ADD_FAILURE();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), u"TWendoThemesRenderer.Init method is not implemented!");
    }
    SIZE Size{};
    EXPECT_THROW(R.GetThemePartSize(nullptr, teButton, 1, 1, Size), EAbstractError);
    EXPECT_THROW(R.DrawElement(nullptr, TThemedEdit(2), TRect()), EAbstractError);
}

TEST_F(Themes, AControllerPlugsItsRendererInAndTheNativeModeDrawsWithIt) {
    WendoFreeThemeServices();
    TWendoThemeServices* S = WendoThemeServices();
    TProbeRenderer First;
    TComponent Owner(nullptr);
    auto* C = new TPluggedController(&Owner);
    S->RegisterThemeRenderer(&First);
    S->RegisterThemeRenderer(&C->Renderer);
    ASSERT_EQ(S->CurrentRenderer(), &First);
    C->SetEnabled(true);
    EXPECT_EQ(S->CurrentRenderer(), &C->Renderer);
    S->DrawElement(ttmNative, nullptr, TThemedButton(3), TRect(0, 0, 10, 10));
    EXPECT_EQ(C->Renderer.Drawn, std::vector<int>{3});
    C->SetEnabled(false);
    EXPECT_FALSE(C->Renderer.Enabled());
    EXPECT_NE(S->UseTheme(ttmNative), ttmNative);
    WendoFreeThemeServices();

    TWendoThemesControllerBase Base(nullptr);
    try {
        Base.ThemeRenderer();
        ADD_FAILURE();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), u"TWendoThemesControllerBase.GetThemeRenderer method is not implemented!");
    }
}

TEST_F(Themes, TheBaseControllerRaisesWhenAComponentIsInsertedIntoIt) {
    TWendoThemesControllerBase Base(nullptr);
    try {
        Base.InsertComponent(new TComponent(nullptr));
        ADD_FAILURE();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), u"TWendoThemesControllerBase.RegisterController method undefined!");
    }
}
