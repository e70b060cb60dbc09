// The clipboard's standard formats on the desktop: HTML with its header (offsets in bytes of the
// UTF-8 it carries), rich text, bitmaps; what other programs offer is mapped and checked.
#include <cstring>
#include "host/platform/PlatformClipboard.h"
#include "host/win/ClipboardFormats.h"
#include "host/win/WinClipboard.h"
#include "tests/support/HostTest.h"

using namespace TestSupport;

namespace {
class ClipboardFormats : public HostTest {
protected:
    static HGLOBAL Block(const std::string& Bytes) {
        HGLOBAL H = GlobalAlloc(GMEM_MOVEABLE, Bytes.size());
        std::memcpy(GlobalLock(H), Bytes.data(), Bytes.size());
        GlobalUnlock(H);
        return H;
    }
    static std::string Read(UINT Format) {
        std::string S;
        if (!OpenClipboard(nullptr)) return S;
        if (HANDLE H = GetClipboardData(Format)) {
            S.assign(static_cast<const char*>(GlobalLock(H)), GlobalSize(H));
            GlobalUnlock(H);
        }
        CloseClipboard();
        return S;
    }
    static void Write(UINT Format, const std::string& Bytes) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        SetClipboardData(Format, Block(Bytes));
        CloseClipboard();
    }
    // What another program would put on the desktop's clipboard.
    static void Foreign(const std::vector<Platform::TClipboardItem>& Items) { Platform::SetClipboardContents(Items); }
    static UINT Html() { return RegisterClipboardFormatW(u"HTML Format"); }
    static UINT Rtf() { return RegisterClipboardFormatW(u"Rich Text Format"); }
};
}  // namespace

TEST_F(ClipboardFormats, HtmlHeaderOffsetsAreBytesOfTheUtf8) {
    const std::string Fragment = "<td>Pre\xC3\xA7o 5\xE2\x82\xAC</td>";   // "Preço 5€": 3 characters take 6 bytes
    const std::string Wrapped = ClipFormats::WrapHtml(Fragment);
    ClipFormats::THtmlOffsets O;
    ASSERT_TRUE(ClipFormats::ParseHtmlHeader(Wrapped, O));
    EXPECT_EQ(Wrapped.substr(size_t(O.StartFragment), size_t(O.EndFragment - O.StartFragment)), Fragment);
    EXPECT_EQ(O.EndHtml, long(Wrapped.size()));
    EXPECT_EQ(Wrapped.substr(size_t(O.StartHtml), 6), "<html>");
    // A whole document keeps its body as the fragment.
    const std::string Doc = ClipFormats::WrapHtml("<html><body class=x><b>A</b></body></html>");
    ASSERT_TRUE(ClipFormats::ParseHtmlHeader(Doc, O));
    EXPECT_EQ(Doc.substr(size_t(O.StartFragment), size_t(O.EndFragment - O.StartFragment)), "<b>A</b>");
}

TEST_F(ClipboardFormats, DamagedHtmlHeadersAreRefused) {
    const std::string Good = ClipFormats::WrapHtml("<p>x</p>");
    struct TCase {
        const char* Name;
        std::string Bytes;
        bool Valid;
    };
    const std::vector<TCase> Cases = {
        {"as written", Good, true},
        {"no version", Good.substr(8), false},
        {"cut short", Good.substr(0, Good.size() - 20), false},
        {"fragment before the header", "Version:0.9\r\nStartFragment:0000000002\r\nEndFragment:0000000005\r\n<p>x</p>", false},
        {"fragment reversed", "Version:0.9\r\nStartFragment:0000000060\r\nEndFragment:0000000055\r\n<p>x</p>", false},
        {"no context", "Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:0000000089\r\nEndFragment:0000000097\r\n<p>x</p>", true},
        {"not a number", "Version:0.9\r\nStartFragment:abc\r\nEndFragment:0000000079\r\n<p>x</p>", false},
    };
    for (const TCase& C : Cases) {
        ClipFormats::THtmlOffsets O;
        EXPECT_EQ(ClipFormats::ParseHtmlHeader(C.Bytes, O), C.Valid) << C.Name;
    }
}

TEST_F(ClipboardFormats, HtmlWrittenHereIsTextHtmlOnTheDesktop) {
    const std::string Bytes = ClipFormats::WrapHtml("<b>\xC3\xA9t\xC3\xA9</b>");
    Write(Html(), Bytes);
    std::string Desktop;
    ASSERT_TRUE(Platform::ClipboardData(u"text/html", Desktop));
    EXPECT_NE(Desktop.find("<b>\xC3\xA9t\xC3\xA9</b>"), std::string::npos);
    EXPECT_EQ(Desktop.find("Version:"), std::string::npos);   // the header is for Windows-style readers only
    EXPECT_EQ(Read(Html()), Bytes);
    EXPECT_TRUE(IsClipboardFormatAvailable(Html()));
    EXPECT_EQ(CountClipboardFormats(), 1);
}

TEST_F(ClipboardFormats, HtmlFromAnotherProgramGetsAHeader) {
    Foreign({{u"text/html", "<i>caf\xC3\xA9</i>"}, {u"text/plain", "cafe"}});
    ASSERT_TRUE(IsClipboardFormatAvailable(Html()));
    const std::string Bytes = Read(Html());
    ClipFormats::THtmlOffsets O;
    ASSERT_TRUE(ClipFormats::ParseHtmlHeader(Bytes, O));
    EXPECT_EQ(Bytes.substr(size_t(O.StartFragment), size_t(O.EndFragment - O.StartFragment)), "<i>caf\xC3\xA9</i>");
    // A damaged header of another program is replaced by one built from its text/html.
    Foreign({{u"application/x-qt-windows-mime;value=\"HTML Format\"", "Version:0.9\r\nStartFragment:0000009999\r\nEndFragment:0000099999\r\n<i>x</i>"},
             {u"text/html", "<i>y</i>"}});
    ASSERT_TRUE(ClipFormats::ParseHtmlHeader(Read(Html()), O));
    EXPECT_NE(Read(Html()).find("<i>y</i>"), std::string::npos);
    // ... and without any HTML to build from, there is none.
    Foreign({{u"application/x-qt-windows-mime;value=\"HTML Format\"", "Version:0.9\r\nStartFragment:99\r\n"}});
    EXPECT_EQ(Read(Html()), "");
}

TEST_F(ClipboardFormats, RichTextTravelsAsRtf) {
    const std::string Doc = "{\\rtf1\\ansi {\\b bold}}";
    Write(Rtf(), Doc);
    std::string Desktop;
    ASSERT_TRUE(Platform::ClipboardData(u"text/rtf", Desktop));
    EXPECT_EQ(Desktop, Doc);
    Foreign({{u"application/rtf", "{\\rtf1 other}"}});
    EXPECT_TRUE(IsClipboardFormatAvailable(Rtf()));
    EXPECT_EQ(Read(Rtf()), "{\\rtf1 other}");
}

TEST_F(ClipboardFormats, BitmapsBecomeDesktopPicturesAndComeBack) {
    // 2 x 2, 32 bits: red, green over blue, white (rows stored bottom-up).
    BITMAPINFO Bi{};
    Bi.bmiHeader.biWidth = 2;
    Bi.bmiHeader.biHeight = 2;
    Bi.bmiHeader.biPlanes = 1;
    Bi.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    HBITMAP B = CreateDIBSection(nullptr, &Bi, DIB_RGB_COLORS, &Bits, nullptr, 0);
    ASSERT_NE(B, nullptr);
    const uint32_t Pixels[4] = {0x000000FF, 0x00FFFFFF, 0x00FF0000, 0x0000FF00};   // bottom row first
    std::memcpy(Bits, Pixels, sizeof Pixels);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    EXPECT_EQ(SetClipboardData(CF_BITMAP, B), B);   // the clipboard owns it now
    CloseClipboard();
    EXPECT_TRUE(Platform::ClipboardHasImage());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    const std::string Dib = Read(CF_DIB);
    ASSERT_EQ(Dib.size(), sizeof(BITMAPINFOHEADER) + 16);
    EXPECT_EQ(std::memcmp(Dib.data() + sizeof(BITMAPINFOHEADER), Pixels, 16), 0);
    // A picture from another program: its pixels arrive as a DIB and as a bitmap.
    std::string Bmp;
    ASSERT_TRUE(Platform::ClipboardImage(Bmp));
    Foreign({{u"image/bmp", Bmp}});
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    const std::string Again = Read(CF_DIB);
    ASSERT_GE(Again.size(), sizeof(BITMAPINFOHEADER) + 16);
    BITMAPINFOHEADER H;
    std::memcpy(&H, Again.data(), sizeof H);
    EXPECT_EQ(H.biWidth, 2);
    EXPECT_EQ(std::abs(H.biHeight), 2);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HBITMAP Got = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    ASSERT_NE(Got, nullptr);
    HDC Dc = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(Dc, Got);
    EXPECT_EQ(GetPixel(Dc, 0, 0) & 0xFFFFFF, RGB(255, 0, 0));   // top-left: red
    EXPECT_EQ(GetPixel(Dc, 1, 1) & 0xFFFFFF, RGB(255, 255, 255));
    SelectObject(Dc, Old);
    DeleteDC(Dc);
    CloseClipboard();
    // Bytes that are no bitmap are refused.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL Junk = Block("not a bitmap at all, just some bytes here");
    EXPECT_EQ(SetClipboardData(CF_DIB, Junk), nullptr);
    GlobalFree(Junk);
    CloseClipboard();
}
