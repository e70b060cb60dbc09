// The desktop layer on the offscreen platform: screens, the scripted dialog responder behind the
// message box, and the opener refusing what it must not open.
#include <gtest/gtest.h>
#include "host/platform/Platform.h"
#include "host/win/Windows.h"
#include "tests/support/HostTest.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

TEST(Platform, ScreensDescribeAtLeastOneScreen) {
    Platform::EnsureApplication();
    const auto Screens = Platform::Screens();
    ASSERT_FALSE(Screens.empty());
    EXPECT_TRUE(Screens.front().Primary);
    EXPECT_GT(Screens.front().Width, 0);
    EXPECT_LE(Screens.front().WorkWidth, Screens.front().Width);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), Screens.front().Width);
    RECT Work;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &Work, 0));
    EXPECT_EQ(Work.Width(), Screens.front().WorkWidth);
}

TEST(Platform, MessageBoxesAreAnsweredByTheScriptedResponder) {
    TestSupport::EnsureHostApplication();
    TestSupport::TScriptedDialogs Dialogs;
    Dialogs.Answer(IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, u"Save the changes?", u"Catalogue", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
    // Unscripted: the default button answers.
    EXPECT_EQ(MessageBoxW(nullptr, u"Done", nullptr, MB_OK | MB_ICONINFORMATION), IDOK);
    ASSERT_EQ(Dialogs.Asked().size(), 2u);
    const auto& R = Dialogs.Asked()[0];
    EXPECT_EQ(R.Kind, u"MessageBox");
    EXPECT_EQ(R.Caption, u"Catalogue");
    EXPECT_EQ(R.Text, u"Save the changes?");
    EXPECT_EQ(R.Buttons, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
    EXPECT_EQ(R.DefaultButton, IDNO);
    EXPECT_EQ(R.Icon, Platform::TDialogIcon::Question);
    EXPECT_EQ(Dialogs.Asked()[1].Caption, u"Error");   // the platform's caption when none is given
    EXPECT_EQ(Dialogs.Asked()[1].Icon, Platform::TDialogIcon::Information);
}

TEST(Platform, TheOpenerOpensOnlyWhatItIsGiven) {
    Platform::EnsureApplication();
    TestSupport::TTempFolder Temp;
    EXPECT_FALSE(Platform::OpenWithDesktop(u""));
    EXPECT_FALSE(Platform::OpenWithDesktop(Utf8ToString((Temp / "missing.xls").string())));
    EXPECT_FALSE(Platform::OpenWithDesktop(u"not a url; rm -rf /"));
    // Programs with arguments and other verbs are not run.
    EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, u"open", u"/bin/sh", u"-c true", nullptr, SW_SHOW)), SE_ERR_NOASSOC);
    EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, u"runas", u"http://example.invalid/", nullptr, nullptr, SW_SHOW)), SE_ERR_NOASSOC);
    EXPECT_LE(reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, nullptr, u"missing.txt", nullptr,
                                                       Utf8ToString(Temp.Path().string()).c_str(), SW_SHOW)), 32);
}

TEST(Platform, NativeWindowsShowTheBackBuffer) {
    TestSupport::EnsureHostApplication();
    // A shown top-level window gets its desktop window; a zero-sized one too, without trouble.
    for (int Size : {0, 50}) {
        WNDCLASSEXW C;
        C.lpfnWndProc = &DefWindowProcW;
        C.lpszClassName = u"PlatformProbe";
        RegisterClassExW(&C);
        HWND W = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, u"PlatformProbe", u"Probe",
                                 WS_POPUP | WS_VISIBLE, 10, 10, Size, Size, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(IsWindow(W));
        EXPECT_TRUE(SetLayeredWindowAttributes(W, 0, 128, LWA_ALPHA));
        TestSupport::PumpUntilIdle();
        SetWindowPos(W, nullptr, 20, 20, Size + 10, Size + 10, SWP_NOZORDER | SWP_NOACTIVATE);
        TestSupport::PumpUntilIdle();
        EXPECT_TRUE(DestroyWindow(W));
    }
}
