// The rich edit control through its messages: character formats of selections and of typing,
// sub- and superscript (as offsets and as effects) and where they are drawn, notifications in
// order, RTF streamed out and in (Unicode, escapes, other writers' RTF), damaged RTF refused with
// the content unchanged, plain-text streams and the clipboard.
#include <gtest/gtest.h>
#include <cstring>
#include <tuple>
#include "host/win/WinClipboard.h"
#include "host/win/RichText.h"
#include "host/win/WinRichEdit.h"
#include "tests/support/HostTest.h"

namespace {

using namespace TestSupport;

struct TNote {
    UINT Code;
    CHARRANGE Range;
    RECT Rect;
};
std::vector<TNote>& Notes() {
    static std::vector<TNote> N;
    return N;
}

class RichEdit : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Notes().clear();
        RegisterTestClass(u"RichParent", [](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
            if (Msg == WM_COMMAND) {
                Notes().push_back({HIWORD(W), {}, {}});
                return 0;
            }
            if (Msg == WM_NOTIFY) {
                const auto* H = reinterpret_cast<const NMHDR*>(L);
                TNote N{H->code, {}, {}};
                if (H->code == EN_SELCHANGE) N.Range = reinterpret_cast<const SELCHANGE*>(L)->chrg;
                if (H->code == EN_REQUESTRESIZE) N.Rect = reinterpret_cast<const REQRESIZE*>(L)->rc;
                Notes().push_back(N);
                return 0;
            }
            return DefWindowProcW(Wnd, Msg, W, L);
        });
        Top = CreateWindowExW(0, u"RichParent", u"Top", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
        EnsureRichEditClass();
    }
    HWND Make(DWORD Style = ES_MULTILINE, int W = 200, int H = 60) {
        HWND E = CreateWindowExW(0, RichEditClassName, u"", WS_CHILD | WS_VISIBLE | Style, 10, 10, W, H, Top,
                                 reinterpret_cast<HMENU>(intptr_t(5)), nullptr, nullptr);
        PumpUntilIdle();
        return E;
    }
    static void Select(HWND E, int From, int To) {
        CHARRANGE R{From, To};
        SendMessageW(E, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&R));
    }
    static void SetOffset(HWND E, int Offset) {
        CHARFORMATW Cf;   // cbSize 92, as the grid sends it
        Cf.dwMask = CFM_OFFSET;
        Cf.yOffset = Offset;
        SendMessageW(E, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Cf));
    }
    static CHARFORMAT2W Format(HWND E, WPARAM Which = SCF_SELECTION) {
        CHARFORMAT2W Cf;
        SendMessageW(E, EM_GETCHARFORMAT, Which, reinterpret_cast<LPARAM>(&Cf));
        return Cf;
    }
    static String Text(HWND E) {
        std::vector<char16_t> B(size_t(SendMessageW(E, WM_GETTEXTLENGTH, 0, 0)) + 1);
        SendMessageW(E, WM_GETTEXT, B.size(), reinterpret_cast<LPARAM>(B.data()));
        return B.data();
    }
    static DWORD CALLBACK_Read(DWORD_PTR Cookie, BYTE* Buf, LONG Cb, LONG* Pcb) {
        auto* S = reinterpret_cast<std::pair<std::string, size_t>*>(Cookie);
        const size_t N = std::min<size_t>(size_t(Cb), S->first.size() - S->second);
        std::memcpy(Buf, S->first.data() + S->second, N);
        S->second += N;
        *Pcb = LONG(N);
        return 0;
    }
    static DWORD CALLBACK_Write(DWORD_PTR Cookie, BYTE* Buf, LONG Cb, LONG* Pcb) {
        reinterpret_cast<std::string*>(Cookie)->append(reinterpret_cast<const char*>(Buf), size_t(Cb));
        *Pcb = Cb;
        return 0;
    }
    static LRESULT StreamIn(HWND E, const std::string& Bytes, WPARAM Format, DWORD* Error = nullptr) {
        std::pair<std::string, size_t> Src{Bytes, 0};
        EDITSTREAM Es;
        Es.dwCookie = reinterpret_cast<DWORD_PTR>(&Src);
        Es.pfnCallback = &CALLBACK_Read;
        const LRESULT R = SendMessageW(E, EM_STREAMIN, Format, reinterpret_cast<LPARAM>(&Es));
        if (Error) *Error = Es.dwError;
        return R;
    }
    static std::string StreamOut(HWND E, WPARAM Format) {
        std::string Out;
        EDITSTREAM Es;
        Es.dwCookie = reinterpret_cast<DWORD_PTR>(&Out);
        Es.pfnCallback = &CALLBACK_Write;
        SendMessageW(E, EM_STREAMOUT, Format, reinterpret_cast<LPARAM>(&Es));
        return Out;
    }
    // The box of dark pixels the control paints (client coordinates); Bottom 0 when none.
    static TRect Ink(HWND E, int FromX = 0, int ToX = 1 << 20) {
        RECT C;
        GetClientRect(E, &C);
        HDC Screen = GetDC(nullptr);
        HDC M = CreateCompatibleDC(Screen);
        HBITMAP B = CreateCompatibleBitmap(Screen, C.Right, C.Bottom);
        ReleaseDC(nullptr, Screen);
        HGDIOBJ Old = SelectObject(M, B);
        SendMessageW(E, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(M), PRF_CLIENT);
        TRect R(C.Right, C.Bottom, 0, 0);
        for (int Y = 0; Y < C.Bottom; ++Y)
            for (int X = std::max(0, FromX); X < std::min<int>(C.Right, ToX); ++X) {
                const COLORREF P = GetPixel(M, X, Y);
                if ((P & 0xFF) + ((P >> 8) & 0xFF) + ((P >> 16) & 0xFF) < 3 * 128) {
                    R.Left = std::min(R.Left, X);
                    R.Top = std::min(R.Top, Y);
                    R.Right = std::max(R.Right, X + 1);
                    R.Bottom = std::max(R.Bottom, Y + 1);
                }
            }
        SelectObject(M, Old);
        DeleteObject(B);
        DeleteDC(M);
        return R;
    }
    HWND Top = nullptr;
};

TEST_F(RichEdit, SubscriptSuperscriptAndNormalSelections) {
    HWND E = Make();
    SetWindowTextW(E, u"H2O x2");
    Select(E, 1, 2);
    SetOffset(E, -40);
    EXPECT_EQ(Format(E).yOffset, -40);
    EXPECT_TRUE(Format(E).dwMask & CFM_OFFSET);
    Select(E, 5, 6);
    SetOffset(E, 40);
    CHARFORMATW Plain;   // the 92-byte record
    Plain.dwMask = CFM_OFFSET;
    SendMessageW(E, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Plain));
    EXPECT_EQ(Plain.yOffset, 40);
    // A selection over different offsets does not vouch for the offset.
    Select(E, 0, 6);
    EXPECT_FALSE(Format(E).dwMask & CFM_OFFSET);
    EXPECT_TRUE(Format(E).dwMask & CFM_BOLD);
    Select(E, 5, 6);
    SetOffset(E, 0);
    EXPECT_EQ(Format(E).yOffset, 0);
    // A record of another size is refused.
    CHARFORMATW Bad;
    Bad.cbSize = 60;
    Bad.dwMask = CFM_OFFSET;
    Bad.yOffset = 99;
    EXPECT_EQ(SendMessageW(E, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Bad)), 0);
    EXPECT_EQ(Format(E).yOffset, 0);
}

TEST_F(RichEdit, FormatsOfSelectionsAllTextAndTyping) {
    HWND E = Make();
    SetWindowTextW(E, u"abc");
    Select(E, 0, 1);
    CHARFORMAT2W Cf;
    Cf.dwMask = CFM_BOLD | CFM_COLOR | CFM_SIZE | CFE_SUPERSCRIPT;
    Cf.dwEffects = CFE_BOLD | CFE_SUPERSCRIPT;
    Cf.crTextColor = RGB(200, 0, 0);
    Cf.yHeight = 240;
    SendMessageW(E, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Cf));
    CHARFORMAT2W Got = Format(E);
    EXPECT_TRUE(Got.dwEffects & CFE_BOLD);
    EXPECT_TRUE(Got.dwEffects & CFE_SUPERSCRIPT);
    EXPECT_FALSE(Got.dwEffects & CFE_AUTOCOLOR);
    EXPECT_EQ(Got.crTextColor, RGB(200, 0, 0));
    EXPECT_EQ(Got.yHeight, 240);
    EXPECT_EQ(Got.wWeight, FW_BOLD);
    Select(E, 1, 3);
    EXPECT_FALSE(Format(E).dwEffects & CFE_BOLD);
    // SCF_ALL sets the face of every character.
    CHARFORMATW Face;
    Face.dwMask = CFM_FACE;
    std::u16string Name = u"DejaVu Serif";
    std::copy(Name.begin(), Name.end(), Face.szFaceName);
    SendMessageW(E, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&Face));
    Select(E, 0, 3);
    EXPECT_EQ(String(Format(E).szFaceName), u"DejaVu Serif");
    EXPECT_TRUE(Format(E).dwMask & CFM_FACE);
    // An empty selection's format is what typing there gets.
    Select(E, 3, 3);
    CHARFORMATW Italic;
    Italic.dwMask = CFM_ITALIC;
    Italic.dwEffects = CFE_ITALIC;
    SendMessageW(E, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Italic));
    SendMessageW(E, WM_CHAR, 'd', 0);
    SendMessageW(E, WM_CHAR, 'e', 0);
    EXPECT_EQ(Text(E), u"abcde");
    Select(E, 3, 5);
    EXPECT_TRUE(Format(E).dwEffects & CFE_ITALIC);
    EXPECT_TRUE(Format(E).dwMask & CFM_ITALIC);
    Select(E, 2, 3);
    EXPECT_FALSE(Format(E).dwEffects & CFE_ITALIC);
}

TEST_F(RichEdit, NotificationsFollowTheEventMask) {
    HWND E = Make(ES_MULTILINE, 150, 20);
    SetWindowTextW(E, u"one");
    Notes().clear();
    Select(E, 0, 2);
    EXPECT_TRUE(Notes().empty());   // no mask, no notifications
    EXPECT_EQ(SendMessageW(E, EM_SETEVENTMASK, 0, ENM_SELCHANGE | ENM_CHANGE | ENM_REQUESTRESIZE), 0);
    EXPECT_EQ(SendMessageW(E, EM_GETEVENTMASK, 0, 0), LRESULT(ENM_SELCHANGE | ENM_CHANGE | ENM_REQUESTRESIZE));
    Select(E, 1, 3);
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_EQ(Notes()[0].Code, EN_SELCHANGE);
    EXPECT_EQ(Notes()[0].Range.cpMin, 1);
    EXPECT_EQ(Notes()[0].Range.cpMax, 3);
    Notes().clear();
    SendMessageW(E, EM_REQUESTRESIZE, 0, 0);
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_EQ(Notes()[0].Code, EN_REQUESTRESIZE);
    const int OneLine = Notes()[0].Rect.Bottom - Notes()[0].Rect.Top;
    EXPECT_GT(OneLine, 8);
    // Typing a second line: the selection moves, the text changes, the content asks to grow.
    Select(E, 3, 3);
    Notes().clear();
    SendMessageW(E, WM_CHAR, '\r', 0);
    std::vector<UINT> Codes;
    for (const TNote& N : Notes()) Codes.push_back(N.Code);
    EXPECT_EQ(Codes, (std::vector<UINT>{EN_CHANGE, EN_SELCHANGE, EN_REQUESTRESIZE}));
    EXPECT_EQ(Notes().back().Rect.Bottom - Notes().back().Rect.Top, 2 * OneLine);
    // Changing nothing of the size asks nothing.
    Notes().clear();
    SendMessageW(E, WM_CHAR, 'x', 0);
    for (const TNote& N : Notes()) EXPECT_NE(N.Code, EN_REQUESTRESIZE);
    EXPECT_EQ(Text(E), u"one\r\nx");
    EXPECT_EQ(SendMessageW(E, WM_GETTEXTLENGTH, 0, 0), 6);
    GETTEXTLENGTHEX G;
    EXPECT_EQ(SendMessageW(E, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&G), 0), 5);
}

TEST_F(RichEdit, RtfRoundTripKeepsUnicodeEscapesAndFormats) {
    HWND A = Make();
    const String Content = u"Caf\u00e9 \u20ac5 \u03a9 \U0001F600 {braces} back\\slash\ttab\rH2O x2";
    SendMessageW(A, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Content.c_str()));
    Select(A, 0, 4);
    CHARFORMAT2W Cf;
    Cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_COLOR | CFM_UNDERLINE;
    Cf.dwEffects = CFE_BOLD | CFE_UNDERLINE;
    Cf.crTextColor = RGB(0, 0, 255);
    SendMessageW(A, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Cf));
    const int H2O = int(Content.find(u"H2O"));
    Select(A, H2O + 1, H2O + 2);
    SetOffset(A, -40);
    Select(A, H2O + 5, H2O + 6);
    CHARFORMATW Sup;
    Sup.dwMask = CFM_SUPERSCRIPT;
    Sup.dwEffects = CFE_SUPERSCRIPT;
    SendMessageW(A, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Sup));

    const std::string Rtf = StreamOut(A, SF_RTF);
    ASSERT_EQ(Rtf.rfind("{\\rtf1", 0), 0u) << Rtf;
    int Depth = 0;
    for (size_t I = 0; I < Rtf.size(); ++I) {
        EXPECT_LT(uint8_t(Rtf[I]), 0x80) << "7-bit output";
        if (Rtf[I] == '\\') { ++I; continue; }
        Depth += Rtf[I] == '{' ? 1 : Rtf[I] == '}' ? -1 : 0;
        ASSERT_GE(Depth, 0);
    }
    EXPECT_EQ(Depth, 0);
    EXPECT_NE(Rtf.find("\\'e9"), std::string::npos);
    EXPECT_NE(Rtf.find("\\'80"), std::string::npos);            // the euro in the ANSI code page
    EXPECT_NE(Rtf.find("\\u937?"), std::string::npos);          // omega
    EXPECT_NE(Rtf.find("\\u-10179?\\u-8704?"), std::string::npos);   // the surrogate pair
    EXPECT_NE(Rtf.find("\\{braces\\}"), std::string::npos);
    EXPECT_NE(Rtf.find("back\\\\slash"), std::string::npos);
    EXPECT_NE(Rtf.find("\\dn4"), std::string::npos);
    EXPECT_NE(Rtf.find("\\super"), std::string::npos);

    HWND B = Make();
    const LRESULT Read = StreamIn(B, Rtf, SF_RTF);
    EXPECT_EQ(Read, LRESULT(Content.size()));
    EXPECT_EQ(Text(B), Text(A));
    EXPECT_EQ(StreamOut(B, SF_RTF), Rtf);
    Select(B, 0, 4);
    const CHARFORMAT2W Bf = Format(B);
    EXPECT_TRUE((Bf.dwEffects & CFE_BOLD) && (Bf.dwEffects & CFE_UNDERLINE));
    EXPECT_EQ(Bf.crTextColor, RGB(0, 0, 255));
    Select(B, H2O + 1, H2O + 2);
    EXPECT_EQ(Format(B).yOffset, -40);
    Select(B, H2O + 5, H2O + 6);
    EXPECT_TRUE(Format(B).dwEffects & CFE_SUPERSCRIPT);
}

TEST_F(RichEdit, ReadsOtherWritersRtf) {
    HWND E = Make();
    const std::string Rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times New Roman;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Some writer;}{\\info{\\title t}}\r\n"
        "\\pard\\f1\\fs20 Caf\\'e9 \\b bold\\b0  \\cf1 red\\cf0 \\uc0\\u8364 \\uc1\\u937?x{\\super 2}\\up6 u\\up0\\par\r\n"
        "second\\tab line}";
    ASSERT_GT(StreamIn(E, Rtf, SF_RTF), 0);
    EXPECT_EQ(Text(E), u"Caf\u00e9 bold red\u20ac\u03a9x2u\r\nsecond\tline");   // "\\cf0 " ends with its blank
    Select(E, 0, 1);
    EXPECT_EQ(String(Format(E).szFaceName), u"Times New Roman");
    EXPECT_EQ(Format(E).yHeight, 200);
    Select(E, 5, 9);
    EXPECT_TRUE(Format(E).dwEffects & CFE_BOLD);
    Select(E, 10, 13);
    EXPECT_EQ(Format(E).crTextColor, RGB(255, 0, 0));
    Select(E, 16, 17);
    EXPECT_TRUE(Format(E).dwEffects & CFE_SUPERSCRIPT);
    Select(E, 17, 18);
    EXPECT_EQ(Format(E).yOffset, 60);
}

TEST_F(RichEdit, DamagedRtfIsRefusedAndChangesNothing) {
    HWND E = Make();
    SetWindowTextW(E, u"keep");
    const std::string Deep = "{\\rtf1 " + std::string(300, '{') + "x" + std::string(300, '}') + "}";
    const std::string LongWord = "{\\rtf1 \\" + std::string(40, 'a') + " x}";
    for (const std::string& Bad : {std::string(), std::string("plain words"), std::string("{\\rtf1 never closed"),
                                   std::string("{\\rtf1 x}}"), std::string("{\\rtf1 \\'zz}"), std::string("{\\rtf1 \\u}"),
                                   std::string("{\\rtf1 \\fs99999999999 x}"), std::string("{\\rtf2 x}"),
                                   std::string("{\\rtf1 x}trailing"), std::string("{\\rtf1 \\"), Deep, LongWord}) {
        DWORD Error = 0;
        EXPECT_EQ(StreamIn(E, Bad, SF_RTF, &Error), 0) << Bad;
        EXPECT_EQ(Error, RE_STREAM_BADRTF) << Bad;
        EXPECT_EQ(Text(E), u"keep") << Bad;
    }
    // A reader that fails stops the stream with its own error.
    EDITSTREAM Es;
    Es.pfnCallback = [](DWORD_PTR, BYTE*, LONG, LONG* Pcb) -> DWORD { *Pcb = 0; return 5; };
    EXPECT_EQ(SendMessageW(E, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&Es)), 0);
    EXPECT_EQ(Es.dwError, 5u);
    EXPECT_EQ(Text(E), u"keep");
    // WM_SETTEXT with broken rich text takes it as plain text.
    SetWindowTextW(E, u"{\\rtf1 broken");
    EXPECT_EQ(Text(E), u"{\\rtf1 broken");
    SetWindowTextW(E, u"{\\rtf1 {\\b fine}}");
    EXPECT_EQ(Text(E), u"fine");
}

TEST_F(RichEdit, PlainTextStreamsAndSelections) {
    HWND E = Make();
    ASSERT_EQ(StreamIn(E, "line \x80 one\r\nline two", SF_TEXT), 19);
    EXPECT_EQ(Text(E), u"line \u20ac one\r\nline two");
    EXPECT_EQ(StreamOut(E, SF_TEXT), "line \x80 one\r\nline two");
    const std::string U = StreamOut(E, SF_TEXT | SF_UNICODE);
    EXPECT_EQ(U.size(), 2 * Text(E).size());
    Select(E, 0, 4);
    StreamIn(E, "{\\rtf1 {\\b LINE}}", SF_RTF | SFF_SELECTION);
    EXPECT_EQ(Text(E), u"LINE \u20ac one\r\nline two");
    Select(E, 0, 4);
    EXPECT_TRUE(Format(E).dwEffects & CFE_BOLD);
    Select(E, 5, 6);
    EXPECT_EQ(StreamOut(E, SF_TEXT | SFF_SELECTION), "\x80");
    wchar_t Dummy = 0;
    (void)Dummy;
    char16_t Buf[8] = {};
    TEXTRANGE R;
    R.chrg = {0, 4};
    R.lpstrText = Buf;
    EXPECT_EQ(SendMessageW(E, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&R)), 4);
    EXPECT_EQ(String(Buf), u"LINE");
}

TEST_F(RichEdit, SubAndSuperscriptAreDrawnBelowAndAboveTheBaseline) {
    struct TCase { int Offset; DWORD Effect; };
    // "xx" with the second x formatted: the ink of the first and of the second character.
    auto InkOf = [&](TCase C) {
        HWND E = Make(ES_MULTILINE, 80, 60);
        CHARFORMATW Big;
        Big.dwMask = CFM_SIZE | CFM_FACE;
        Big.yHeight = 360;   // 18 points: 24 pixels
        std::u16string Name = u"DejaVu Sans";
        std::copy(Name.begin(), Name.end(), Big.szFaceName);
        SendMessageW(E, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&Big));
        SetWindowTextW(E, u"xx");
        Select(E, 1, 2);
        CHARFORMATW Cf;
        Cf.dwMask = CFM_OFFSET | CFM_SUBSCRIPT;
        Cf.yOffset = C.Offset;
        Cf.dwEffects = C.Effect;
        SendMessageW(E, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Cf));
        Select(E, 2, 2);
        POINT Split;
        SendMessageW(E, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&Split), 1);
        const std::pair<TRect, TRect> R{Ink(E, 0, Split.X), Ink(E, Split.X, 80)};
        DestroyWindow(E);
        return R;
    };
    const auto [Normal, Same] = InkOf({0, 0});
    ASSERT_GT(Normal.Bottom, Normal.Top);
    EXPECT_EQ(Same.Top, Normal.Top);
    EXPECT_EQ(Same.Bottom, Normal.Bottom);
    // 40 twips are 2.67 pixels: three pixels up or down, the glyph's size unchanged.
    for (const int Offset : {40, -40}) {
        const auto [First, Second] = InkOf({Offset, 0});
        EXPECT_EQ(Second.Top, First.Top - Offset / 40 * 3) << Offset;
        EXPECT_EQ(Second.Bottom - Second.Top, First.Bottom - First.Top) << Offset;
    }
    // The effects draw a smaller glyph: superscript ends above the normal glyph's middle,
    // subscript goes below the normal baseline.
    const auto [SupBase, Sup] = InkOf({0, CFE_SUPERSCRIPT});
    EXPECT_LT(Sup.Bottom - Sup.Top, SupBase.Bottom - SupBase.Top);
    EXPECT_LE(Sup.Bottom, (SupBase.Top + SupBase.Bottom) / 2 + 1);
    const auto [SubBase, Sub] = InkOf({0, CFE_SUBSCRIPT});
    EXPECT_LT(Sub.Bottom - Sub.Top, SubBase.Bottom - SubBase.Top);
    EXPECT_GT(Sub.Bottom, SubBase.Bottom);
    EXPECT_GT(Sub.Top, SubBase.Top);
}

TEST_F(RichEdit, ClipboardCarriesTextAndRichText) {
    HWND A = Make();
    SetWindowTextW(A, u"x2 y");
    Select(A, 1, 2);
    SetOffset(A, 40);
    Select(A, 0, 2);
    SendMessageW(A, WM_COPY, 0, 0);
    ASSERT_TRUE(OpenClipboard(nullptr));
    const UINT RtfFormat = RegisterClipboardFormat(u"Rich Text Format");
    HANDLE M = GetClipboardData(RtfFormat);
    ASSERT_NE(M, nullptr);
    const std::string Rtf(static_cast<const char*>(GlobalLock(HGLOBAL(M))));
    GlobalUnlock(HGLOBAL(M));
    HANDLE T = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(T, nullptr);
    EXPECT_EQ(String(static_cast<const char16_t*>(GlobalLock(HGLOBAL(T)))), u"x2");
    GlobalUnlock(HGLOBAL(T));
    CloseClipboard();
    EXPECT_EQ(Rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(Rtf.find("\\up4"), std::string::npos);
    HWND B = Make();
    SendMessageW(B, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(B), u"x2");
    Select(B, 1, 2);
    EXPECT_EQ(Format(B).yOffset, 40);
    Select(B, 0, 1);
    EXPECT_EQ(Format(B).yOffset, 0);
}

}  // namespace

namespace {
PARAFORMAT ParaOf(HWND E, LRESULT* Mask = nullptr) {
    PARAFORMAT Pf;
    const LRESULT M = SendMessageW(E, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Pf));
    if (Mask) *Mask = M;
    return Pf;
}

LRESULT SetPara(HWND E, DWORD Mask, WORD Align, LONG Start = 0, LONG Offset = 0, LONG Right = 0, WORD Numbering = 0) {
    PARAFORMAT Pf;
    Pf.dwMask = Mask;
    Pf.wAlignment = Align;
    Pf.dxStartIndent = Start;
    Pf.dxOffset = Offset;
    Pf.dxRightIndent = Right;
    Pf.wNumbering = Numbering;
    return SendMessageW(E, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Pf));
}

constexpr DWORD AllPara = PFM_ALIGNMENT | PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT | PFM_NUMBERING;
}  // namespace

TEST_F(RichEdit, ParagraphFormatsGoToTheSelectedParagraphsAndFollowEditing) {
    HWND E = Make();
    SetWindowTextW(E, u"one\r\ntwo\r\nthree");   // paragraphs at 0, 4 and 8
    Select(E, 5, 9);                              // "two" and "three"
    EXPECT_EQ(SetPara(E, AllPara, PFA_CENTER, 720, -360, 240, PFN_BULLET), 1);
    Select(E, 9, 9);
    LRESULT Mask = 0;
    PARAFORMAT Pf = ParaOf(E, &Mask);
    EXPECT_EQ(DWORD(Mask), AllPara);
    EXPECT_EQ(Pf.wAlignment, PFA_CENTER);
    EXPECT_EQ(Pf.dxStartIndent, 720);
    EXPECT_EQ(Pf.dxOffset, -360);
    EXPECT_EQ(Pf.dxRightIndent, 240);
    EXPECT_EQ(Pf.wNumbering, PFN_BULLET);
    Select(E, 0, 0);
    EXPECT_EQ(ParaOf(E).wAlignment, PFA_LEFT);
    Select(E, 1, 6);   // "one" and "two" differ in everything
    ParaOf(E, &Mask);
    EXPECT_EQ(DWORD(Mask), 0u);
    // A start indent can move by an amount; an unknown alignment is refused.
    Select(E, 5, 5);
    SetPara(E, PFM_OFFSETINDENT, 0, 100);
    EXPECT_EQ(ParaOf(E).dxStartIndent, 820);
    EXPECT_EQ(SetPara(E, PFM_ALIGNMENT, 9), 0);
    EXPECT_EQ(ParaOf(E).wAlignment, PFA_CENTER);

    // Enter splits a paragraph into two of the same format; undo puts the one back.
    Select(E, 5, 5);
    SendMessageW(E, WM_CHAR, u'\r', 0);
    Select(E, 6, 6);
    EXPECT_EQ(ParaOf(E).wAlignment, PFA_CENTER);
    Select(E, 4, 4);
    EXPECT_EQ(ParaOf(E).wAlignment, PFA_CENTER);
    SendMessageW(E, EM_UNDO, 0, 0);
    EXPECT_EQ(Text(E), u"one\r\ntwo\r\nthree");
    SendMessageW(E, EM_UNDO, 0, 0);   // the indent move
    SendMessageW(E, EM_UNDO, 0, 0);   // the format change
    Select(E, 5, 5);
    EXPECT_EQ(ParaOf(E).wAlignment, PFA_LEFT);
    // Joining two paragraphs keeps the first one's format.
    Select(E, 5, 9);
    SetPara(E, PFM_ALIGNMENT, PFA_RIGHT);
    Select(E, 3, 4);
    SendMessageW(E, WM_CLEAR, 0, 0);
    EXPECT_EQ(Text(E), u"onetwo\r\nthree");
    Select(E, 4, 4);
    EXPECT_EQ(ParaOf(E).wAlignment, PFA_LEFT);
    Select(E, 8, 8);
    EXPECT_EQ(ParaOf(E).wAlignment, PFA_RIGHT);
}

TEST_F(RichEdit, ParagraphFormatsAreWrittenAndReadInRtf) {
    HWND A = Make();
    SetWindowTextW(A, u"right\r\nitem\r\nplain\r\n");
    Select(A, 0, 0);
    SetPara(A, PFM_ALIGNMENT | PFM_RIGHTINDENT, PFA_RIGHT, 0, 0, 300);
    Select(A, 7, 7);
    SetPara(A, PFM_NUMBERING | PFM_STARTINDENT | PFM_OFFSET, 0, 360, 360, 0, PFN_BULLET);
    Select(A, 13, 17);   // "plain" and the empty last paragraph
    SetPara(A, PFM_ALIGNMENT | PFM_STARTINDENT | PFM_OFFSET, PFA_JUSTIFY, 720, -720);
    const std::string Rtf = StreamOut(A, SF_RTF);
    for (const char* Word : {"\\qr", "\\ri300", "\\pnlvlblt", "\\pntext", "\\li720", "\\fi-360", "\\qj", "\\fi720"})
        EXPECT_NE(Rtf.find(Word), std::string::npos) << Word << "\n" << Rtf;

    HWND B = Make();
    StreamIn(B, Rtf, SF_RTF);
    EXPECT_EQ(Text(B), Text(A));   // the bullet text is not content
    for (int At : {0, 7, 13, 17}) {
        Select(A, At, At);
        Select(B, At, At);
        const PARAFORMAT Pa = ParaOf(A), Pb = ParaOf(B);
        EXPECT_EQ(Pb.wAlignment, Pa.wAlignment) << At;
        EXPECT_EQ(Pb.dxStartIndent, Pa.dxStartIndent) << At;
        EXPECT_EQ(Pb.dxOffset, Pa.dxOffset) << At;
        EXPECT_EQ(Pb.dxRightIndent, Pa.dxRightIndent) << At;
        EXPECT_EQ(Pb.wNumbering, Pa.wNumbering) << At;
    }
    EXPECT_EQ(StreamOut(B, SF_RTF), Rtf);

    // Another writer's list: a hanging bullet paragraph, then \pard back to plain.
    HWND C = Make();
    StreamIn(C, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\qc title\\par"
                "\\pard{\\pntext\\f0\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li720 point\\par"
                "\\pard after}",
             SF_RTF);
    EXPECT_EQ(Text(C), u"title\r\npoint\r\nafter");
    Select(C, 0, 0);
    EXPECT_EQ(ParaOf(C).wAlignment, PFA_CENTER);
    Select(C, 7, 7);
    const PARAFORMAT Point = ParaOf(C);
    EXPECT_EQ(Point.wNumbering, PFN_BULLET);
    EXPECT_EQ(Point.dxStartIndent, 360);
    EXPECT_EQ(Point.dxOffset, 360);
    EXPECT_EQ(Point.wAlignment, PFA_LEFT);
    Select(C, 14, 14);
    const PARAFORMAT After = ParaOf(C);
    EXPECT_EQ(After.wNumbering, 0);
    EXPECT_EQ(After.dxStartIndent, 0);
}

TEST_F(RichEdit, AlignmentIndentsAndBulletsPlaceTheInk) {
    // One word in a 200-pixel wide control, per paragraph format: where its ink starts and ends.
    auto InkOf = [&](DWORD Mask, WORD Align, LONG Start, WORD Numbering = 0) {
        HWND E = Make(ES_MULTILINE, 200, 40);
        SetWindowTextW(E, u"Word");
        Select(E, 0, 0);
        SetPara(E, Mask, Align, Start, 0, 0, Numbering);
        const TRect R = Ink(E);
        DestroyWindow(E);
        return R;
    };
    const TRect Left = InkOf(0, 0, 0);
    ASSERT_GT(Left.Right, Left.Left);
    const int Width = Left.Right - Left.Left;
    const TRect Right = InkOf(PFM_ALIGNMENT, PFA_RIGHT, 0);
    EXPECT_GT(Right.Left, 150);
    EXPECT_EQ(Right.Right - Right.Left, Width);
    const TRect Center = InkOf(PFM_ALIGNMENT, PFA_CENTER, 0);
    EXPECT_NEAR((Center.Left + Center.Right) / 2, 100, 4);
    const TRect Indented = InkOf(PFM_STARTINDENT, 0, 720);   // half an inch: 48 pixels
    EXPECT_EQ(Indented.Left - Left.Left, 48);
    const TRect Bulleted = InkOf(PFM_NUMBERING, 0, 0, PFN_BULLET);
    EXPECT_LT(Bulleted.Left, Left.Left + 8);   // the bullet at the indent
    EXPECT_EQ(Bulleted.Right - Left.Right, 24);   // the text a quarter inch further
}

namespace {
// Numbers a paragraph range through the long paragraph format.
LRESULT SetNumbering(HWND E, WORD Kind, WORD Start, WORD Style, DWORD Mask = PFM_NUMBERING | PFM_NUMBERINGSTART |
                                                                               PFM_NUMBERINGSTYLE) {
    PARAFORMAT2 Pf;
    Pf.dwMask = Mask;
    Pf.wNumbering = Kind;
    Pf.wNumberingStart = Start;
    Pf.wNumberingStyle = Style;
    return SendMessageW(E, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Pf));
}

PARAFORMAT2 Numbering(HWND E, LRESULT* Mask = nullptr) {
    PARAFORMAT2 Pf;
    const LRESULT M = SendMessageW(E, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Pf));
    if (Mask) *Mask = M;
    return Pf;
}

RichText::TParaFormat Numbered(RichText::TNumbering Kind, RichText::TNumberStyle Style = RichText::nsPeriod, int Start = 1) {
    RichText::TParaFormat P;
    P.Numbering = Kind;
    P.NumberStyle = Style;
    P.NumberingStart = Start;
    return P;
}
}  // namespace

TEST(RichTextNumbering, LabelsCountThroughRunsInEachKindAndStyle) {
    using namespace RichText;
    struct TCase {
        const char* Name;
        std::vector<TParaFormat> Paras;
        std::vector<String> Labels;
    };
    const TParaFormat Plain;
    const TCase Cases[] = {
        {"decimal from 1", {Numbered(pnDecimal), Numbered(pnDecimal), Numbered(pnDecimal)}, {u"1.", u"2.", u"3."}},
        {"each style", {Numbered(pnDecimal, nsParen, 5), Numbered(pnDecimal, nsParens, 5), Numbered(pnDecimal, nsPlain, 5)},
         {u"5)", u"(5)", u"5"}},
        {"a plain paragraph ends the run", {Numbered(pnDecimal), Plain, Numbered(pnDecimal)}, {u"1.", u"", u"1."}},
        {"another start starts another run", {Numbered(pnDecimal), Numbered(pnDecimal, nsPeriod, 7)}, {u"1.", u"7."}},
        {"letters past z", {Numbered(pnLowerLetter, nsPeriod, 26), Numbered(pnLowerLetter, nsPeriod, 26),
                            Numbered(pnUpperLetter, nsPeriod, 703)},
         {u"z.", u"aa.", u"AAA."}},
        {"roman numerals", {Numbered(pnLowerRoman, nsPlain, 4), Numbered(pnUpperRoman, nsPlain, 1994),
                            Numbered(pnUpperRoman, nsPlain, 1994)},
         {u"iv", u"MCMXCIV", u"MCMXCV"}},
        {"bullets", {Numbered(pnBullet), Numbered(pnBullet)}, {u"\u2022", u"\u2022"}},
        {"the count stops at the largest number", {Numbered(pnDecimal, nsPlain, MaxNumber), Numbered(pnDecimal, nsPlain, MaxNumber)},
         {u"32767", u"32767"}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(ParagraphLabels(C.Paras), C.Labels);
    }
}

TEST_F(RichEdit, NumberedParagraphsAreSetReadAndKeptThroughEditing) {
    HWND E = Make();
    SetWindowTextW(E, u"one\r\ntwo\r\nthree");   // paragraphs at 0, 4 and 8
    Select(E, 0, 9);
    EXPECT_EQ(SetNumbering(E, PFN_UCROMAN, 3, PFNS_PARENS), 1);
    Select(E, 9, 9);
    LRESULT Mask = 0;
    PARAFORMAT2 Pf = Numbering(E, &Mask);
    EXPECT_EQ(Pf.wNumbering, PFN_UCROMAN);
    EXPECT_EQ(Pf.wNumberingStart, 3);
    EXPECT_EQ(Pf.wNumberingStyle, PFNS_PARENS);
    EXPECT_TRUE(Mask & PFM_NUMBERINGSTART);
    // The short form carries the kind alone.
    EXPECT_EQ(ParaOf(E).wNumbering, PFN_UCROMAN);
    // Values outside the kinds, numbers and styles are refused and change nothing.
    for (const auto& [Kind, Start, Style] : {std::tuple<WORD, WORD, WORD>{7, 1, 0}, {PFN_ARABIC, 0, 0},
                                             {PFN_ARABIC, 1, 0x0400}, {PFN_ARABIC, 1, 0x0201}})
        EXPECT_EQ(SetNumbering(E, Kind, Start, Style), 0);
    EXPECT_EQ(Numbering(E).wNumbering, PFN_UCROMAN);

    // Enter in a numbered paragraph makes another one; the count goes on through it.
    Select(E, 3, 3);
    SendMessageW(E, WM_CHAR, u'\r', 0);
    EXPECT_EQ(Text(E), u"one\r\n\r\ntwo\r\nthree");
    const std::string Rtf = StreamOut(E, SF_RTF);
    for (const char* Label : {"{\\pntext (III)\\tab}", "{\\pntext (IV)\\tab}", "{\\pntext (V)\\tab}", "{\\pntext (VI)\\tab}"})
        EXPECT_NE(Rtf.find(Label), std::string::npos) << Label << "\n" << Rtf;
    // Undo takes the paragraph out again; a mixed selection answers no numbering in common.
    SendMessageW(E, EM_UNDO, 0, 0);
    EXPECT_EQ(Text(E), u"one\r\ntwo\r\nthree");
    Select(E, 4, 4);
    SetNumbering(E, PFN_ARABIC, 1, PFNS_PERIOD);
    Select(E, 0, 9);
    Numbering(E, &Mask);
    EXPECT_EQ(Mask & (PFM_NUMBERING | PFM_NUMBERINGSTART | PFM_NUMBERINGSTYLE), 0);

    // Whole paragraphs pasted elsewhere keep their numbering.
    Select(E, 0, 8);   // "one" and "two" with their paragraph ends
    SendMessageW(E, WM_COPY, 0, 0);
    HWND B = Make();
    SendMessageW(B, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(B), u"one\r\ntwo\r\n");
    Select(B, 0, 0);
    EXPECT_EQ(Numbering(B).wNumbering, PFN_UCROMAN);
    Select(B, 4, 4);
    EXPECT_EQ(Numbering(B).wNumbering, PFN_ARABIC);
    EXPECT_EQ(Numbering(B).wNumberingStyle, PFNS_PERIOD);
}


TEST_F(RichEdit, NumbersAreDrawnBeforeTheirParagraphsText) {
    // One word per control: the ink left of where the text starts is the paragraph's number.
    auto InkOf = [&](WORD Kind, WORD Style, int ToX = 1 << 20) {
        HWND E = Make(ES_MULTILINE, 200, 40);
        SetWindowTextW(E, u"Word");
        Select(E, 0, 0);
        if (Kind) SetNumbering(E, Kind, 8, Style);
        const TRect R = Ink(E, 0, ToX);
        DestroyWindow(E);
        return R;
    };
    const TRect Plain = InkOf(0, 0);
    const TRect Number = InkOf(PFN_ARABIC, PFNS_PLAIN);
    EXPECT_EQ(Number.Right - Plain.Right, 24);   // the text a quarter inch further
    const int TextLeft = Plain.Left + 24;
    const TRect Eight = InkOf(PFN_ARABIC, PFNS_PLAIN, TextLeft - 1);
    const TRect Parens = InkOf(PFN_ARABIC, PFNS_PARENS, TextLeft - 1);
    ASSERT_GT(Eight.Right, Eight.Left);   // "8" is drawn
    EXPECT_LT(Eight.Left, Plain.Left + 4);
    EXPECT_GT(Parens.Right - Parens.Left, Eight.Right - Eight.Left);   // "(8)" is wider than "8"
}

TEST_F(RichEdit, NumberedParagraphsAreWrittenAndReadInRtf) {
    HWND A = Make();
    SetWindowTextW(A, u"a\r\nb\r\nc\r\nd\r\ne\r\nf");
    const std::tuple<int, WORD, WORD, WORD> Formats[] = {
        {0, PFN_ARABIC, 1, PFNS_PERIOD},  {2, PFN_LCLETTER, 2, PFNS_PAREN}, {4, PFN_UCLETTER, 3, PFNS_PARENS},
        {6, PFN_LCROMAN, 4, PFNS_PLAIN}, {8, PFN_UCROMAN, 9, PFNS_PERIOD},
    };
    for (const auto& [At, Kind, Start, Style] : Formats) {
        Select(A, At, At);
        SetNumbering(A, Kind, Start, Style);
    }
    const std::string Rtf = StreamOut(A, SF_RTF);
    for (const char* Word : {"\\pndec", "\\pnlcltr", "\\pnucltr", "\\pnlcrm", "\\pnucrm", "\\pnstart9", "{\\pntxtb (}",
                             "{\\pntxta .}", "{\\pntext IX.\\tab}", "{\\pntext b)\\tab}"})
        EXPECT_NE(Rtf.find(Word), std::string::npos) << Word << "\n" << Rtf;
    HWND B = Make();
    StreamIn(B, Rtf, SF_RTF);
    EXPECT_EQ(Text(B), Text(A));   // the number text is not content
    for (int At = 0; At <= 10; At += 2) {
        Select(A, At, At);
        Select(B, At, At);
        const PARAFORMAT2 Pa = Numbering(A), Pb = Numbering(B);
        EXPECT_EQ(Pb.wNumbering, Pa.wNumbering) << At;
        EXPECT_EQ(Pb.wNumberingStart, Pa.wNumberingStart) << At;
        EXPECT_EQ(Pb.wNumberingStyle, Pa.wNumberingStyle) << At;
    }
    EXPECT_EQ(StreamOut(B, SF_RTF), Rtf);

    // Another writer's numbered list: a body level in decimal with a period after the number.
    HWND C = Make();
    StreamIn(C, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
                "\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}"
                "\\fi-360\\li720 first\\par{\\pntext\\f0 2.\\tab}second\\par\\pard after}",
             SF_RTF);
    EXPECT_EQ(Text(C), u"first\r\nsecond\r\nafter");
    Select(C, 7, 7);
    const PARAFORMAT2 Second = Numbering(C);
    EXPECT_EQ(Second.wNumbering, PFN_ARABIC);
    EXPECT_EQ(Second.wNumberingStyle, PFNS_PERIOD);
    EXPECT_EQ(Second.wNumberingStart, 1);
    Select(C, 14, 14);
    EXPECT_EQ(Numbering(C).wNumbering, 0);
}
