// The visual-styles tables, colour-scheme detection and the theme notifier.
#include <gtest/gtest.h>
#include "drawing/KivStyleIF.h"
#include "drawing/KivXPVS.h"
#include "host/vcl/Forms.h"
#include "tests/support/HostTest.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(ThemeBinding, TablesBindAndRelease) {
    ASSERT_TRUE(KivXPVS::ThemeAPILoaded);
    auto* Open = KivXPVS::OpenThemeData;
    ASSERT_NE(Open, nullptr);
    KivXPVS::BindThemeAPI();   // a second bind leaves the table as it is
    EXPECT_EQ(KivXPVS::OpenThemeData, Open);
    KivXPVS::UnbindThemeAPI();
    EXPECT_FALSE(KivXPVS::ThemeAPILoaded);
    EXPECT_EQ(KivXPVS::OpenThemeData, nullptr);   // nothing left to call after the release
    EXPECT_EQ(KivXPVS::EnableTheming, nullptr);
    KivXPVS::UnbindThemeAPI();                    // without a loaded API: nothing
    EXPECT_NE(ktxpvs::DrawThemeBackground, nullptr);   // the other unit's table is its own
    KivXPVS::BindThemeAPI();
    EXPECT_TRUE(KivXPVS::ThemeAPILoaded);
    EXPECT_EQ(KivXPVS::OpenThemeData, Open);
}

// Each test works on a registry store of its own.
class ThemeRegistry : public TestSupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        FSavedStore = TRegistry::StoreFileName();
        TRegistry::SetStoreFileName(Utf8ToString((FFolder / "registry.txt").string()));
    }
    void TearDown() override {
        TRegistry::SetStoreFileName(FSavedStore);
        HostTest::TearDown();
    }
    static void SetTheme(const String& Key, int Value) {
        TRegistry Reg;
        Reg.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(Reg.OpenKey(Key, true));
        Reg.WriteInteger(u"Theme", Value);
        Reg.CloseKey();
        ASSERT_TRUE(Reg.OpenKey(Key + u"\\General", true));
        Reg.CloseKey();
    }
    TestSupport::TTempFolder FFolder;
    String FSavedStore;
};

TEST_F(ThemeRegistry, OfficeThemeDetection) {
    EXPECT_EQ(InstalledOfficeVersion(), 0);
    const TOfficeTheme Desktop = CurrentOfficeTheme();   // no Office keys: the desktop's scheme
    EXPECT_TRUE(Desktop == ot2003Classic || Desktop == ot2003Blue || Desktop == ot2003Olive || Desktop == ot2003Silver);
    SetTheme(OfficeCommonKey2007, 3);
    EXPECT_EQ(InstalledOfficeVersion(), 1);
    EXPECT_EQ(CurrentOfficeTheme(), ot2007Black);
    SetTheme(OfficeCommonKey2010, 2);
    EXPECT_EQ(InstalledOfficeVersion(), 2);
    EXPECT_EQ(CurrentOfficeTheme(), ot2010Silver);   // whatever the 2007 settings say
    SetTheme(OfficeCommonKey2010, 0);
    EXPECT_EQ(CurrentOfficeTheme(), ot2003Blue);
    TRegistry Reg;
    Reg.SetRootKey(HKEY_CURRENT_USER);
    EXPECT_EQ(ReadOfficeThemeValue(&Reg, u"Software\\Nothing"), -1);
    EXPECT_EQ(ReadOfficeThemeValue(&Reg, OfficeCommonKey2007), 3);
}

TEST_F(ThemeRegistry, NotifierWithoutOfficeHasNoWatch) {
    TThemeNotifier* N = GetThemeNotifier(nullptr);
    ASSERT_NE(N, nullptr);
    EXPECT_EQ(GetThemeNotifier(nullptr), N);
    EXPECT_EQ(N->RegMonitorThread(), nullptr);
    EXPECT_EQ(N->NotifierWindow(), nullptr);
    N->RegisterWindow(reinterpret_cast<HWND>(1));   // nothing happens
    delete N;   // a later call makes a new notifier
    TThemeNotifier* Again = GetThemeNotifier(nullptr);
    ASSERT_NE(Again, nullptr);
    delete Again;
}

TEST_F(ThemeRegistry, NotifierTellsRegisteredWindowsOfChanges) {
    SetTheme(OfficeCommonKey2010, 1);
    TRegistry::FlushStore();
    int WindowHeard = 0;
    String HeardKey;
    TestSupport::RegisterTestClass(u"ThemeListener", [&](HWND W, UINT Msg, WPARAM WP, LPARAM LP) -> LRESULT {
        if (Msg == WM_OFFICETHEMECHANGE) {
            ++WindowHeard;
            EXPECT_EQ(WP, static_cast<WPARAM>(HKEY_CURRENT_USER));
            HeardKey = reinterpret_cast<const char16_t*>(LP);
            return 0;
        }
        return DefWindowProcW(W, Msg, WP, LP);
    });
    HWND Listener = CreateWindowExW(0, u"ThemeListener", u"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                    nullptr);
    ASSERT_NE(Listener, nullptr);
    TForm Owner(nullptr);   // the grid passes itself: a windowed control parents the hidden window
    auto* Notifier = new TThemeNotifier(&Owner);
    ASSERT_NE(Notifier->RegMonitorThread(), nullptr);
    ASSERT_NE(Notifier->NotifierWindow(), nullptr);
    EXPECT_EQ(Notifier->RegMonitorThread()->Filter(), 4);
    int EventsHeard = 0;
    Notifier->OnOfficeThemeChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Notifier);
        ++EventsHeard;
    };
    Notifier->RegisterWindow(Listener);
    Notifier->RegisterWindow(Listener);
    EXPECT_EQ(Notifier->RegMonitorThread()->WindowCount(), 1);
    Notifier->RegMonitorThread()->SetPollInterval(20);
    TestSupport::PumpFor(100);
    SetTheme(OfficeCommonKey2010, 3);
    TRegistry::FlushStore();
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return WindowHeard > 0 && EventsHeard > 0; }, 3000));
    EXPECT_EQ(StringToUtf8(HeardKey), StringToUtf8(OfficeCommonKey2010));
    EXPECT_EQ(CurrentOfficeTheme(), ot2010Black);
    Notifier->UnRegisterWindow(Listener);
    Notifier->UnRegisterWindow(Listener);   // not in the list: nothing changes
    EXPECT_EQ(Notifier->RegMonitorThread()->WindowCount(), 0);
    delete Notifier;   // stops and joins the watcher
    DestroyWindow(Listener);
}

TEST(ThemeHandles, HandleList) {
    THandleList L;
    HWND A = reinterpret_cast<HWND>(0x10), B = reinterpret_cast<HWND>(0x20);
    L.Add(A);
    L.Insert(0, B);
    EXPECT_EQ(L.Items(0), B);
    EXPECT_TRUE(L.HasValue(A));
    L.DeleteValue(reinterpret_cast<HWND>(0x30));
    EXPECT_EQ(L.Count(), 2);
    L.DeleteValue(B);
    EXPECT_EQ(L.Count(), 1);
    L.Delete(0);
    EXPECT_EQ(L.Count(), 0);
    TRegMonitorThread T;
    EXPECT_EQ(T.Filter(), 15);
    EXPECT_EQ(DefaultUIFontName(), u"Segoe UI");
}

}  // namespace
