// The clipboard: opening rules, the text formats converting into each other, registered formats
// carrying their bytes, the formats on offer and the change count.
#include <cstring>
#include "host/win/WinClipboard.h"
#include "tests/support/HostTest.h"

using namespace TestSupport;

namespace {
class Clipboard : public HostTest {};

HGLOBAL Block(const void* Data, size_t Size) {
    HGLOBAL H = GlobalAlloc(GMEM_MOVEABLE, Size);
    std::memcpy(GlobalLock(H), Data, Size);
    GlobalUnlock(H);
    return H;
}

std::string BytesOf(HANDLE H) {
    const auto* P = static_cast<const char*>(GlobalLock(H));
    std::string S(P, GlobalSize(H));
    GlobalUnlock(H);
    return S;
}
}  // namespace

TEST_F(Clipboard, OnlyOneOpenerAtATimeAndDataOnlyWhileOpen) {
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_FALSE(OpenClipboard(reinterpret_cast<HWND>(uintptr_t(0x12345))));   // not a window
}

TEST_F(Clipboard, UnicodeTextComesBackAsUnicodeAndAnsiText) {
    const char16_t Text[] = u"Preis \u00e9 5\u20ac";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    const DWORD Before = GetClipboardSequenceNumber();
    HGLOBAL Mem = Block(Text, sizeof Text);
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, Mem), Mem);
    EXPECT_NE(GetClipboardSequenceNumber(), Before);
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE U = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(U, nullptr);
    EXPECT_EQ(String(static_cast<const Char*>(GlobalLock(U))), String(Text));
    GlobalUnlock(U);
    HANDLE A = GetClipboardData(CF_TEXT);
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(A))), std::string("Preis \xe9 5\x80"));   // Windows-1252
    GlobalUnlock(A);
    UINT First = EnumClipboardFormats(0);
    EXPECT_EQ(First, CF_UNICODETEXT);
    CloseClipboard();
}

TEST_F(Clipboard, RegisteredFormatsCarryTheirBytes) {
    const UINT Private = RegisterClipboardFormatW(u"Catalogue Rows");
    const UINT Html = RegisterClipboardFormatW(u"text/html");
    EXPECT_GE(Private, 0xC000u);
    const std::string Rows("\x01\x02\x00\x03", 4);
    const std::string Page = "<b>x</b>";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(Private, Block(Rows.data(), Rows.size()));
    SetClipboardData(Html, Block(Page.data(), Page.size()));
    SetClipboardData(CF_UNICODETEXT, Block(u"rows", sizeof u"rows"));
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(Private));
    EXPECT_TRUE(IsClipboardFormatAvailable(Html));
    EXPECT_EQ(CountClipboardFormats(), 5);   // the Unicode text also as ANSI and OEM text
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(BytesOf(GetClipboardData(Private)), Rows);
    EXPECT_EQ(BytesOf(GetClipboardData(Html)), Page);
    std::vector<UINT> Seen;
    for (UINT F = EnumClipboardFormats(0); F; F = EnumClipboardFormats(F)) Seen.push_back(F);
    EXPECT_EQ(Seen.size(), 5u);
    // Emptying takes everything away.
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(Private));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(CountClipboardFormats(), 0);
}
