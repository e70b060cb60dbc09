// The runtime's clipboard provider over this layer's clipboard: installing it, registered formats
// and text going out and coming back, and the clipboard closed again after every call, also
// after one that found nothing.
#include "host/win/WinClipboard.h"
#include "host/win/WinClipboardProvider.h"
#include "tests/support/HostTest.h"

using namespace TestSupport;

namespace {
class WinClipboardProvider : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        InstallWinClipboardProvider();
    }
    void TearDown() override {
        UninstallWinClipboardProvider();
        HostTest::TearDown();
    }
};

// The clipboard is closed: this program can open it again at once.
bool ClipboardClosed() {
    if (!OpenClipboard(nullptr)) return false;
    CloseClipboard();
    return true;
}
}  // namespace

TEST_F(WinClipboardProvider, InstalledOnceAndRemoved) {
    TClipboardProvider* P = ClipboardProvider();
    ASSERT_NE(P, nullptr);
    InstallWinClipboardProvider();
    EXPECT_EQ(ClipboardProvider(), P);
    UninstallWinClipboardProvider();
    EXPECT_EQ(ClipboardProvider(), nullptr);
    InstallWinClipboardProvider();
}

TEST_F(WinClipboardProvider, FormatsAndTextGoOutAndComeBack) {
    TClipboardProvider& P = *ClipboardProvider();
    const unsigned Biff8 = P.RegisterFormat(u"Biff8");
    EXPECT_EQ(P.RegisterFormat(u"Biff8"), Biff8);
    EXPECT_EQ(Biff8, RegisterClipboardFormatW(u"Biff8"));
    const std::vector<uint8_t> Bytes = {0xD0, 0xCF, 0x11, 0x00, 0xE0};
    P.Clear();
    EXPECT_FALSE(P.HasFormat(Biff8));
    P.SetBytes(Biff8, Bytes);
    P.SetText(u"1\t2\r\n");
    EXPECT_TRUE(ClipboardClosed());
    EXPECT_TRUE(P.HasFormat(Biff8));
    EXPECT_TRUE(P.HasText());
    EXPECT_EQ(P.GetBytes(Biff8), Bytes);
    EXPECT_EQ(P.GetText(), u"1\t2\r\n");
    EXPECT_TRUE(ClipboardClosed());
    // Clearing takes both away; reading what is not there gives nothing and closes again.
    P.Clear();
    EXPECT_FALSE(P.HasFormat(Biff8));
    EXPECT_TRUE(P.GetBytes(Biff8).empty());
    EXPECT_TRUE(ClipboardClosed());
}

TEST_F(WinClipboardProvider, ClipboardOpenElsewhereFailsTheCall) {
    TClipboardProvider& P = *ClipboardProvider();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_THROW(P.GetText(), EWinClipboardError);
    EXPECT_THROW(P.Clear(), EWinClipboardError);
    CloseClipboard();
    EXPECT_NO_THROW(P.Clear());
}
