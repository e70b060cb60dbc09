// The settings store in each back end with every value type, under two locales.
#include <gtest/gtest.h>
#include <cmath>
#include "host/rtl/SysUtils.h"
#include "panels/WendoIniCtrl.h"
#include "panels/WendoSimpleLabel.h"
#include "tests/support/HostTest.h"
#include "tests/support/TempFolder.h"

namespace {
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FSaved = FormatSettings;
        FOldStore = TRegistry::StoreFileName();
        TRegistry::SetStoreFileName(Utf8ToString((Temp / "registry.store").string()));
    }
    void TearDown() override {
        FormatSettings = FSaved;
        TRegistry::SetStoreFileName(FOldStore);
    }
    String TempName(const std::string& N) { return Utf8ToString((Temp / N).string()); }
    TestSupport::TTempFolder Temp;
    TFormatSettings FSaved;
    String FOldStore;
};

TFormatSettings German() {
    TFormatSettings F = TFormatSettings::EnglishUS();
    F.DecimalSeparator = u',';
    F.ThousandSeparator = u'.';
    F.DateSeparator = u'.';
    F.ShortDateFormat = u"dd.MM.yyyy";
    F.TimeSeparator = u':';
    F.LongTimeFormat = u"hh:nn:ss";
    return F;
}

void Configure(TWendoIniCtrl& S, TWendoIniTarget T, const String& IniName, bool Encoded, TWendoIniCryptMode Mode) {
    S.SetIniPrefix(ppFixed);
    S.SetIniFile(IniName);
    S.SetRegPath(u"Software\\WendoTest\\Store");
    S.SetTarget(T);
    S.SetEncoded(Encoded);
    S.SetCryptMode(Mode);
}
}  // namespace

TEST_F(SettingsTest, EveryValueTypeInEveryBackEndUnderTwoLocales) {
    struct Case { TWendoIniTarget Target; bool Encoded; TWendoIniCryptMode Mode; };
    const Case Cases[] = {{itIniFile, false, icmKey}, {itIniFile, true, icmTextKey}, {itRegistry, false, icmKey},
                          {itAuto, true, icmKey}, {itMemIniFile, false, icmKey}, {itMemIniFile, true, icmTextKey}};
    const TFormatSettings Locales[2] = {TFormatSettings::EnglishUS(), German()};
    int N = 0;
    for (const Case& C : Cases) {
        for (int W = 0; W < 2; ++W) {
            const int R = 1 - W;   // written under one locale, read under the other
            const String Ini = TempName("store" + std::to_string(N++) + ".ini");
            const TDateTime When = EncodeDate(2024, 3, 5) + EncodeTime(13, 4, 5, 0);
            {
                FormatSettings = Locales[W];
                TWendoIniCtrl S(nullptr);
                Configure(S, C.Target, Ini, C.Encoded, C.Mode);
                S.WriteString(u"Main", u"Text", u"hello world");
                S.WriteBool(u"Main", u"Flag", true);
                S.WriteInteger(u"Main", u"Count", -42);
                S.WriteFloat(u"Main", u"Ratio", 1.25);
                S.WriteDate(u"Main", u"Day", When);
                S.WriteTime(u"Main", u"Clock", When);
                S.WriteDateTime(u"Main", u"Stamp", When);
                S.WriteColor(u"Main", u"Colour", clTeal);
                TFont F;
                F.SetName(u"Serif");
                F.SetSize(14);
                F.SetStyle({fsBold});
                S.WriteFont(u"Main", u"Font", &F);
                S.WritePoint(u"Main", u"Pos", {7, -8});
                S.WriteRect(u"Main", u"Box", {1, 2, 3, 4});
                TStringList L;
                L.SetText(u"alpha\nbeta\ngamma");
                S.WriteStrings(u"List", u"Item", &L);
                S.Save();
            }
            FormatSettings = Locales[R];
            TWendoIniCtrl S(nullptr);
            Configure(S, C.Target, Ini, C.Encoded, C.Mode);
            const std::string Where = "case " + std::to_string(N);
            EXPECT_EQ(S.ReadString(u"Main", u"Text", u""), u"hello world") << Where;
            EXPECT_EQ(S.ReadString(u"Main", u"Missing", u"dflt"), u"dflt") << Where;
            EXPECT_TRUE(S.ReadBool(u"Main", u"Flag", false)) << Where;
            EXPECT_EQ(S.ReadInteger(u"Main", u"Count", 0), -42) << Where;
            EXPECT_DOUBLE_EQ(double(S.ReadFloat(u"Main", u"Ratio", 0)), 1.25) << Where;
            EXPECT_DOUBLE_EQ(S.ReadDate(u"Main", u"Day", 0), EncodeDate(2024, 3, 5)) << Where;
            EXPECT_NEAR(S.ReadTime(u"Main", u"Clock", 0), EncodeTime(13, 4, 5, 0), 1e-9) << Where;
            EXPECT_NEAR(S.ReadDateTime(u"Main", u"Stamp", 0), When, 1e-8) << Where;
            EXPECT_EQ(S.ReadColor(u"Main", u"Colour", clNone), clTeal) << Where;
            TFont F;
            EXPECT_TRUE(S.ReadFont(u"Main", u"Font", &F)) << Where;
            EXPECT_EQ(F.Name(), u"Serif");
            EXPECT_EQ(F.Size(), 14);
            EXPECT_FALSE(S.ReadFont(u"Main", u"NoFont", &F));
            EXPECT_EQ(S.ReadPoint(u"Main", u"Pos", {}), TPoint(7, -8)) << Where;
            EXPECT_EQ(S.ReadRect(u"Main", u"Box", {}), TRect(1, 2, 3, 4)) << Where;
            TStringList L;
            S.ReadStrings(u"List", u"Item", &L);
            EXPECT_EQ(L.Count(), 3) << Where;
            EXPECT_TRUE(S.ValueExists(u"Main", u"Text")) << Where;
            EXPECT_FALSE(S.ValueExists(u"Main", u"Nope")) << Where;
            S.DeleteKey(u"Main", u"Text");
            EXPECT_FALSE(S.ValueExists(u"Main", u"Text")) << Where;
        }
    }
}

TEST_F(SettingsTest, OlderLocaleDatesAreReadWithSeparatorsAdapted) {
    FormatSettings = German();
    const String Ini = TempName("old.ini");
    {
        TIniFile F(Ini);
        F.WriteString(u"Main", u"Dashed", u"05-03-2024");
        F.WriteString(u"Main", u"Dotted", u"06.03.2024");
        F.WriteString(u"Main", u"Float", u"2,5");
    }
    TWendoIniCtrl S(nullptr);
    Configure(S, itIniFile, Ini, false, icmKey);
    EXPECT_DOUBLE_EQ(S.ReadDate(u"Main", u"Dashed", 0), EncodeDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(S.ReadDate(u"Main", u"Dotted", 0), EncodeDate(2024, 3, 6));
    EXPECT_DOUBLE_EQ(double(S.ReadFloat(u"Main", u"Float", 0)), 2.5);
    EXPECT_THROW(S.ReadDate(u"Main", u"Float", 0), EConvertError);
}

TEST_F(SettingsTest, SectionNamingAndDefaults) {
    TWendoIniCtrl S(nullptr);
    EXPECT_EQ(S.Target(), itAuto);
    EXPECT_EQ(S.IniPrefix(), ppWindows);
    EXPECT_EQ(S.EncKey(), 28461);
    EXPECT_EQ(S.GetSectionName(u""), u"Common");
    EXPECT_EQ(S.GetSectionName(u"A"), u"A");
    EXPECT_EQ(S.GetSectionName(u" "), u"A");
    EXPECT_EQ(S.GetSectionName(u"#ROOT"), u"");
    // the default INI file lies in the user's own configuration folder
    EXPECT_EQ(ExtractFileDir(S.GetIniName()), GetConfigHome());
    S.SetTarget(itIniFile);
    S.SetCommon(false);
    S.SetUser(u"ann");
    EXPECT_EQ(S.GetSectionName(u"Main"), u"ann.Main");
    S.SetUser(u"");
    EXPECT_EQ(S.GetSectionName(u"Main"), u".Main");
    S.SetMaxEntries(30);
    S.SetAlphaCounter(true);
    EXPECT_EQ(S.MaxEntries(), 26);
    S.SetMaxEntries(30);
    EXPECT_EQ(S.MaxEntries(), 26);
    S.SetRegPath(u"Software\\X");
    EXPECT_EQ(S.GetRegPath(), u"Software\\X\\");
}

TEST_F(SettingsTest, StringListsNumberedAndLettered) {
    const String Ini = TempName("lists.ini");
    TWendoIniCtrl S(nullptr);
    Configure(S, itIniFile, Ini, false, icmKey);
    TStringList L;
    for (int I = 0; I < 20; ++I) L.Add(u"v" + IntToStr(I));
    S.WriteStrings(u"L", u"p", &L);
    TStringList Keys;
    S.ReadSection(u"L", &Keys);
    EXPECT_EQ(Keys.Count(), 16);
    EXPECT_EQ(Keys.Strings(15), u"p15");
    S.DeleteKey(u"L", u"p2");
    TStringList Back;
    S.ReadStrings(u"L", u"p", &Back);
    EXPECT_EQ(Back.Count(), 2);
    S.SetAlphaCounter(true);
    S.WriteStrings(u"M", u"k", &L);
    S.ReadSection(u"M", &Keys);
    EXPECT_EQ(Keys.Strings(0), u"kA");
}

TEST_F(SettingsTest, RegistryQueriesNeverCreateKeysAndRootSection) {
    TWendoIniCtrl S(nullptr);
    S.SetRegPath(u"Software\\WendoTest\\Query");
    EXPECT_FALSE(S.SectionExists(u"Nothing"));
    EXPECT_FALSE(S.ValueExists(u"Nothing", u"x"));
    TRegistry R(KEY_READ);
    EXPECT_FALSE(R.KeyExists(u"\\Software\\WendoTest\\Query"));
    S.WriteString(u"#ROOT", u"Top", u"at key");
    S.WriteString(u"Main", u"Inner", u"in section");
    EXPECT_TRUE(R.OpenKeyReadOnly(u"\\Software\\WendoTest\\Query"));
    EXPECT_EQ(R.ReadString(u"Top"), u"at key");
    EXPECT_TRUE(S.SectionExists(u"Main"));
}

TEST_F(SettingsTest, CustomCipherAndMemoryImage) {
    TWendoIniCtrl S(nullptr);
    Configure(S, itMemIniFile, TempName("mem.ini"), true, icmCustom);
    S.WriteString(u"A", u"k", u"plain");   // no events: stored unchanged
    TStringList Lines;
    S.MemIniFile()->GetStrings(&Lines);
    EXPECT_NE(Lines.IndexOf(u"k=plain"), -1);
    S.OnEncodeString = [](TObject*, String& D) { D = u"<" + D + u">"; };
    S.OnDecodeString = [](TObject*, String& D) { D = D.substr(1, D.size() - 2); };
    S.WriteString(u"A", u"k2", u"v");
    EXPECT_EQ(S.ReadString(u"A", u"k2", u""), u"v");
    S.MemIniFile()->GetStrings(&Lines);
    EXPECT_NE(Lines.IndexOf(u"k2=<v>"), -1);
    S.OnDecodeString = nullptr;
    S.MemIniFile()->RenameSection(u"a", u"B");
    EXPECT_EQ(S.ReadString(u"B", u"k", u"none"), u"plain");
    TStringList Dirty;
    Dirty.SetText(u"[S]\n  name = value ;comment\nplain;rem");
    S.MemIniFile()->SetStrings(&Dirty);
    S.MemIniFile()->Normalize(u";", true);
    S.MemIniFile()->GetStrings(&Lines);
    EXPECT_NE(Lines.IndexOf(u"name=value"), -1);
    EXPECT_NE(Lines.IndexOf(u"plain"), -1);
}

TEST_F(SettingsTest, ObjectsAreWrittenAndReadByTheirPublishedProperties) {
    TestSupport::EnsureHostApplication();
    for (const TWendoIniTarget Target : {itIniFile, itRegistry}) {
        TWendoIniCtrl S(nullptr);
        Configure(S, Target, TempName("objects.ini"), true, icmTextKey);
        TFont Font;
        Font.SetName(u"DejaVu Sans");
        Font.SetColor(TColor(0x123456));
        Font.SetStyle(TFontStyles{fsBold, fsUnderline});
        S.WriteObject(u"Font", &Font);
        TStringList Values;
        S.ReadSectionValues(u"Font", &Values);
        EXPECT_EQ(Values.Values(u"Name"), u"DejaVu Sans");   // never enciphered
        EXPECT_EQ(Values.Values(u"Style"), u"5");
        EXPECT_EQ(Values.Values(u"Color"), IntToStr(0x123456));

        TFont Back;
        S.ReadObject(u"Font", &Back);
        EXPECT_EQ(Back.Name(), u"DejaVu Sans");
        EXPECT_EQ(Back.Color(), TColor(0x123456));
        EXPECT_EQ(Back.Style(), (TFontStyles{fsBold, fsUnderline}));

        // Values equal to their declared default and empty strings are not written; reading
        // keeps a property whose key is missing.
        TWendoSimpleLabel Label(nullptr);
        Label.SetAutoSize(false);
        Label.SetWidth(123);
        Label.SetHint(u"");
        Label.SetJumpUnderline(true);
        S.WriteObject(u"Label", &Label);
        S.ReadSectionValues(u"Label", &Values);
        EXPECT_EQ(Values.Values(u"Width"), u"123");
        EXPECT_EQ(Values.IndexOfName(u"Visible"), -1);
        EXPECT_EQ(Values.IndexOfName(u"Hint"), -1);
        Label.SetVisible(false);
        Label.SetHint(u"Tip");
        S.WriteObject(u"Label", &Label);
        TWendoSimpleLabel Other(nullptr);
        Other.SetAutoSize(false);   // a sized label keeps the width it reads
        Other.SetWidth(5);
        Other.SetJumpUnderline(false);
        S.ReadObject(u"Label", &Other);
        EXPECT_EQ(Other.Width(), 123);
        EXPECT_FALSE(Other.Visible());
        EXPECT_EQ(Other.Hint(), u"Tip");
        EXPECT_TRUE(Other.JumpUnderline());
    }
}
