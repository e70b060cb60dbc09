// Setting objects of shared looks: the three small setting classes, the named collection and the
// table of named states.
#include <gtest/gtest.h>
#include "panels/WendoCFCSettings.h"

TEST(CFCSettings, SettingClassesSignalOnlyRealChanges) {
    TWendoCtlSettings C(nullptr);
    int Changes = 0;
    C.OnChange = [&](TObject*) { ++Changes; };
    C.SetCtlXP(true);
    EXPECT_EQ(Changes, 0);
    C.SetTransparent(true);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(C.GetSetStr(), u"Transp.: True, CtlXP: True");
    TWendoCtlSettings D(nullptr);
    D.Assign(&C);
    EXPECT_TRUE(D.Transparent());
    TWendoColorObject Col(nullptr);
    EXPECT_EQ(Col.GetSetStr(), u"clBtnFace");
}

TEST(CFCSettings, CollectionNamesAndOwnsItsObjects) {
    TWendoCFCSettingObjects L(nullptr);
    EXPECT_EQ(L.Add(cfcFont), 0);
    EXPECT_EQ(L.Names(0), u"TFont0");
    EXPECT_EQ(L.Add(cfcFont), 1);
    EXPECT_EQ(L.Names(1), u"TFont1");
    EXPECT_EQ(L.Add(cfcUnknown), -1);
    EXPECT_EQ(L.Add(nullptr, u"x"), -1);
    L.Add(cfcFontFX);
    EXPECT_EQ(L.FindInstanceOf<TWendo3DCaption>(false, 0), 2);
    EXPECT_EQ(L.FindInstanceOf<TWendo3DCaption>(true, 0), -1);
    EXPECT_EQ(L.FindInstanceOf<TFont>(true, 5), -1);
    L.SetNames(1, u"TFont0");   // taken: a unique variant is stored
    EXPECT_EQ(L.Names(1), u"TFont00");
    EXPECT_EQ(L.Remove(L.Items(0)), 0);
    EXPECT_EQ(L.Count(), 2);
    EXPECT_EQ(L.IndexOf(u"TFont00"), 0);
}

TEST(CFCSettings, NamedStates) {
    const auto& T = WendoStateNames();
    ASSERT_EQ(T.size(), 8u);
    EXPECT_EQ(T[0].Name, u"Disabled");
    EXPECT_EQ(T[4].Name, u"Hot");
    EXPECT_EQ(T[4].Kind, (TWendoStateList{2, 1, 0, 0, 2, 2, 2}));
    EXPECT_EQ(T[7].Kind, (TWendoStateList{2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(std::u16string(WendoStateFlagNames[5]), u"WrongData");
}
