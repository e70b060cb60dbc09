// Theme services: the effective mode, renderer registration and selection, dispatch to a renderer
// or to nothing, and the detail ordinals.
#include <gtest/gtest.h>
#include "panels/WendoThemes.h"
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

class Themes : public HostTest {};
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
