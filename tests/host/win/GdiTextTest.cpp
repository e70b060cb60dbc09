// Text: measuring agrees with drawing, DrawText's flags, rotation, Unicode and missing faces.
#include "host/platform/Platform.h"
#include "tests/host/win/GdiTestUtil.h"

using GdiTest::TCanvasFixture;

namespace {

HFONT MakeFont(int Height, const char16_t* Face = u"Tahoma", int Escapement = 0, int Weight = FW_NORMAL) {
    LOGFONT L;
    L.lfHeight = Height;
    L.lfWeight = Weight;
    L.lfEscapement = Escapement;
    L.lfOrientation = Escapement;
    for (int I = 0; Face[I] && I < LF_FACESIZE - 1; ++I) L.lfFaceName[I] = Face[I];
    return CreateFontIndirect(&L);
}

struct TTextCanvas : TCanvasFixture {
    HFONT Font;
    explicit TTextCanvas(int W, int H, int FontHeight = -13, const char16_t* Face = u"Tahoma", int Escapement = 0)
        : TCanvasFixture(W, H), Font(MakeFont(FontHeight, Face, Escapement)) {
        Platform::EnsureApplication();
        SelectObject(DC, Font);
        SetBkMode(DC, TRANSPARENT);
    }
    ~TTextCanvas() {
        SelectObject(DC, GetStockObject(SYSTEM_FONT));
        DeleteObject(Font);
    }
    SIZE Extent(const String& S) {
        SIZE Sz;
        GetTextExtentPoint32(DC, S.c_str(), int(S.size()), &Sz);
        return Sz;
    }
};

}  // namespace

TEST(GdiText, MetricsHangTogether) {
    TTextCanvas C(10, 10, -13);
    TEXTMETRIC TM;
    ASSERT_TRUE(GetTextMetrics(C.DC, &TM));
    EXPECT_EQ(TM.tmHeight, TM.tmAscent + TM.tmDescent);
    EXPECT_EQ(TM.tmHeight - TM.tmInternalLeading, 13);   // negative height: the character height
    EXPECT_GT(TM.tmAveCharWidth, 2);
    EXPECT_GE(TM.tmMaxCharWidth, TM.tmAveCharWidth);
    EXPECT_EQ(TM.tmWeight, FW_NORMAL);
    EXPECT_TRUE(TM.tmPitchAndFamily & TMPF_FIXED_PITCH);   // set for a proportional face
    HFONT Cell = MakeFont(20);
    SelectObject(C.DC, Cell);
    GetTextMetrics(C.DC, &TM);
    EXPECT_LE(TM.tmHeight, 20);                               // positive height: the cell height
    EXPECT_GE(TM.tmHeight, 18);
    SelectObject(C.DC, C.Font);
    DeleteObject(Cell);
    HFONT Mono = MakeFont(-13, u"Courier New");
    SelectObject(C.DC, Mono);
    GetTextMetrics(C.DC, &TM);
    EXPECT_FALSE(TM.tmPitchAndFamily & TMPF_FIXED_PITCH);
    EXPECT_EQ(C.Extent(u"iiii").cx, C.Extent(u"WWWW").cx);
    SelectObject(C.DC, C.Font);
    DeleteObject(Mono);
}

TEST(GdiText, TextOutDrawsInsideTheMeasuredBox) {
    TTextCanvas C(200, 40);
    const String S = u"Hello, World";
    const SIZE Sz = C.Extent(S);
    EXPECT_GT(Sz.cx, 40);
    TextOut(C.DC, 10, 5, S.c_str(), int(S.size()));
    const TRect Ink = C.Ink();
    EXPECT_GE(Ink.Left, 10);
    EXPECT_LE(Ink.Right, 10 + Sz.cx);
    EXPECT_GE(Ink.Top, 5);
    EXPECT_LE(Ink.Bottom, 5 + Sz.cy);
    EXPECT_GT(Ink.Width(), Sz.cx * 3 / 4);   // and fills most of it
    // Whole-pixel advances: the extent of a text is the sum of its characters' extents.
    EXPECT_EQ(C.Extent(u"Hello,").cx + C.Extent(u" World").cx, Sz.cx);
    int Dx[12];
    int Fit = 0;
    SIZE Ex;
    GetTextExtentExPoint(C.DC, S.c_str(), int(S.size()), C.Extent(u"Hello").cx, &Fit, Dx, &Ex);
    EXPECT_EQ(Fit, 5);
    EXPECT_EQ(Dx[11], Sz.cx);
    EXPECT_EQ(Dx[4], C.Extent(u"Hello").cx);
}

TEST(GdiText, OpaqueBackgroundFillsTheCellsAndAlignmentMovesTheText) {
    TTextCanvas C(200, 40);
    SetBkMode(C.DC, OPAQUE);
    SetBkColor(C.DC, RGB(255, 0, 0));
    const SIZE Sz = C.Extent(u"Box");
    TextOut(C.DC, 20, 5, u"Box", 3);
    EXPECT_EQ(C.Ink(), TRect(20, 5, 20 + Sz.cx, 5 + Sz.cy));
    TTextCanvas R(200, 40);
    SetTextAlign(R.DC, TA_RIGHT | TA_BOTTOM);
    SetBkMode(R.DC, OPAQUE);
    SetBkColor(R.DC, RGB(255, 0, 0));
    TextOut(R.DC, 100, 30, u"Box", 3);
    EXPECT_EQ(R.Ink(), TRect(100 - Sz.cx, 30 - Sz.cy, 100, 30));
}

TEST(GdiText, ExtTextOutFillsAndClipsToItsRectangle) {
    TTextCanvas C(200, 40);
    SetBkColor(C.DC, RGB(0, 0, 255));
    const RECT R(10, 10, 40, 30);
    ExtTextOut(C.DC, 12, 12, ETO_OPAQUE | ETO_CLIPPED, &R, u"Wide text that runs out", 23, nullptr);
    EXPECT_EQ(C.Ink(), TRect(10, 10, 40, 30));
    EXPECT_GT(C.Count(0), 0);
    // With character advances given, characters go where the caller says.
    TTextCanvas D(200, 40);
    const int Dx[3] = {30, 30, 30};
    ExtTextOut(D.DC, 0, 0, 0, nullptr, u"iii", 3, Dx);
    EXPECT_GE(D.Ink().Width(), 60);
}

TEST(GdiText, CharacterExtraAddsToEveryCharacter) {
    TTextCanvas C(10, 10);
    const int Plain = C.Extent(u"abcd").cx;
    SetTextCharacterExtra(C.DC, 3);
    EXPECT_EQ(C.Extent(u"abcd").cx, Plain + 12);
    EXPECT_EQ(GetTextCharacterExtra(C.DC), 3);
}

TEST(GdiText, DrawTextCentresByTheMeasuredWidth) {
    TTextCanvas C(200, 60);
    const String S = u"Centre";
    const SIZE Sz = C.Extent(S);
    RECT R(0, 0, 200, 60);
    const int H = DrawText(C.DC, S.c_str(), -1, &R, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const int Left = (200 - Sz.cx) / 2, Top = (60 - Sz.cy) / 2;
    EXPECT_EQ(H, Top + Sz.cy);
    const TRect Ink = C.Ink();
    EXPECT_GE(Ink.Left, Left);
    EXPECT_LE(Ink.Right, Left + Sz.cx);
    EXPECT_GE(Ink.Top, Top);
    EXPECT_LE(Ink.Bottom, Top + Sz.cy);
    // Right alignment puts the text's end at the right edge.
    TTextCanvas D(200, 60);
    RECT R2(0, 0, 200, 60);
    DrawText(D.DC, S.c_str(), -1, &R2, DT_RIGHT | DT_SINGLELINE);
    EXPECT_GE(D.Ink().Left, 200 - Sz.cx);
}

TEST(GdiText, DrawTextWordBreaksAndCalcRectMeasures) {
    TTextCanvas C(200, 200);
    TEXTMETRIC TM;
    GetTextMetrics(C.DC, &TM);
    const String S = u"one two three four five six";
    const int W = C.Extent(u"three four").cx + 2;
    RECT Calc(0, 0, W, 0);
    const int H = DrawText(C.DC, S.c_str(), -1, &Calc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(C.Ink(), TRect());   // measuring draws nothing
    EXPECT_EQ(H, 3 * TM.tmHeight);   // "one two" / "three four" / "five six"
    EXPECT_EQ(Calc.Bottom, H);
    EXPECT_LE(Calc.Right, W);
    RECT R(0, 0, W, 200);
    EXPECT_EQ(DrawText(C.DC, S.c_str(), -1, &R, DT_WORDBREAK), H);
    const TRect Ink = C.Ink();
    EXPECT_LE(Ink.Right, W);
    EXPECT_GT(Ink.Bottom, 2 * TM.tmHeight);
    EXPECT_LE(Ink.Bottom, 3 * TM.tmHeight);
    // Hard line breaks count too.
    RECT R3(0, 0, 200, 0);
    EXPECT_EQ(DrawText(C.DC, u"a\r\nb\nc", -1, &R3, DT_CALCRECT), 3 * TM.tmHeight);
    // Single-line calc-rect reports the text's width.
    RECT R4(5, 5, 6, 6);
    DrawText(C.DC, u"width", -1, &R4, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(R4.Right - R4.Left, C.Extent(u"width").cx);
    EXPECT_EQ(R4.Bottom - R4.Top, TM.tmHeight);
}

TEST(GdiText, DrawTextEllipsises) {
    TTextCanvas C(300, 40);
    const int W = C.Extent(u"A long file name").cx;
    char16_t Buffer[64] = u"A long file name that does not fit";
    RECT R(0, 0, W, 20);
    DrawText(C.DC, Buffer, -1, &R, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
    const String Shown(Buffer);
    ASSERT_GE(Shown.size(), 4u);
    EXPECT_EQ(Shown.substr(Shown.size() - 3), u"...");
    EXPECT_LE(C.Extent(Shown).cx, W);
    EXPECT_EQ(Shown.substr(0, 2), u"A ");
    EXPECT_LE(C.Ink().Right, W);
    // Path ellipsis keeps the file name at the end.
    char16_t Path[96] = u"C:\\Program Files\\Some Vendor\\Some Product\\readme.txt";
    const int PW = C.Extent(u"C:\\Program...\\readme.txt").cx;
    RECT P(0, 0, PW, 20);
    DrawText(C.DC, Path, -1, &P, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING);
    const String PS(Path);
    EXPECT_NE(PS.find(u"..."), String::npos);
    EXPECT_EQ(PS.substr(PS.size() - 11), u"\\readme.txt");
    EXPECT_EQ(PS.substr(0, 3), u"C:\\");
    EXPECT_LE(C.Extent(PS).cx, PW);
}

TEST(GdiText, PrefixesUnderlineAndDisappear) {
    TTextCanvas A(100, 30), B(100, 30), N(100, 30);
    RECT R(0, 0, 100, 30);
    DrawText(A.DC, u"&File", -1, &R, DT_SINGLELINE);
    DrawText(B.DC, u"File", -1, &R, DT_SINGLELINE);
    DrawText(N.DC, u"&File", -1, &R, DT_SINGLELINE | DT_HIDEPREFIX);
    EXPECT_GT(A.Count(0), B.Count(0));   // the underline under "F"
    EXPECT_EQ(N.Surface.Pixels, B.Surface.Pixels);
    RECT Calc(0, 0, 0, 0);
    DrawText(A.DC, u"a&&b", -1, &Calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(Calc.Right, A.Extent(u"a&b").cx);
    RECT Raw(0, 0, 0, 0);
    DrawText(A.DC, u"a&&b", -1, &Raw, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(Raw.Right, A.Extent(u"a&&b").cx);
}

TEST(GdiText, TabsExpandToStops) {
    TTextCanvas C(300, 30);
    TEXTMETRIC TM;
    GetTextMetrics(C.DC, &TM);
    RECT R(0, 0, 300, 30);
    DrawText(C.DC, u"a\tb", -1, &R, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    EXPECT_EQ(R.Right, 8 * TM.tmAveCharWidth + C.Extent(u"b").cx);
}

TEST(GdiText, RotatedTextRunsUpwards) {
    TTextCanvas Flat(200, 200, -16), Up(200, 200, -16, u"Tahoma", 900);
    const String S = u"Rotated text";
    TextOut(Flat.DC, 20, 100, S.c_str(), int(S.size()));
    TextOut(Up.DC, 100, 180, S.c_str(), int(S.size()));
    const TRect A = Flat.Ink(), B = Up.Ink();
    EXPECT_GT(A.Width(), 3 * A.Height());
    EXPECT_GT(B.Height(), 3 * B.Width());
    EXPECT_LE(B.Bottom, 181);           // from the start point upwards
    EXPECT_GE(B.Left, 100);             // the glyphs hang to the right of the baseline: top is left
    EXPECT_NEAR(B.Height(), A.Width(), 3);
    EXPECT_NEAR(Flat.Count(0), Up.Count(0), Flat.Count(0) / 5);
}

TEST(GdiText, UnicodeAndMissingFacesDrawWithoutTrouble) {
    TTextCanvas C(300, 40, -13, u"No Such Face Anywhere");
    wchar_t Face[64] = {};
    char16_t Face16[64] = {};
    (void)Face;
    EXPECT_GT(GetTextFace(C.DC, 64, Face16), 1);
    const String S = U("Grüße Ωμέγα 中文 עברית 😀");
    const SIZE Sz = C.Extent(S);
    EXPECT_GT(Sz.cx, 0);
    TextOut(C.DC, 2, 2, S.c_str(), int(S.size()));
    const TRect Ink = C.Ink();
    int Dark = 0;   // ink, however the desktop's hinting shades the stems
    for (uint32_t P : C.Surface.Pixels) Dark += ((P >> 16) & 0xFF) + ((P >> 8) & 0xFF) + (P & 0xFF) < 3 * 0x80;
    EXPECT_GT(Dark, 50);
    EXPECT_GE(Ink.Left, 2);
    EXPECT_LE(Ink.Right, 2 + Sz.cx + 2);
    // A lone surrogate and control characters neither crash nor take room.
    const char16_t Odd[] = {u'a', 0xD800, u'b', 0x0001, u'c'};
    SIZE O;
    GetTextExtentPoint32(C.DC, Odd, 5, &O);
    TextOut(C.DC, 0, 20, Odd, 5);
    EXPECT_GE(O.cx, C.Extent(u"abc").cx);
    // Drawing outside the surface and with empty text is harmless.
    TextOut(C.DC, -500, -500, S.c_str(), int(S.size()));
    TextOut(C.DC, 10, 10, u"", 0);
    RECT Empty(0, 0, 0, 0);
    DrawText(C.DC, S.c_str(), -1, &Empty, DT_WORDBREAK);
}

// Characters that the face lacks (Syriac letters here, which few desktops have a font for) come
// from another font or show the missing-glyph box: they take room and ink, in every face and size.
TEST(GdiText, CharactersWithoutAFontTakeABoxOrAnotherFont) {
    const String Syriac = U("\u0710\u072D");
    const String Text = u"a" + Syriac + u"b";
    for (const char16_t* Face : {u"Tahoma", u"Courier New", u"Times New Roman", u"No Such Face Anywhere"})
        for (int Height : {-9, -13, -40}) {
            SCOPED_TRACE(StringToUtf8(Face) + " " + std::to_string(Height));
            TTextCanvas C(200, 60, Height, Face);
            const SIZE Plain = C.Extent(u"ab");
            EXPECT_GT(C.Extent(Text).cx, Plain.cx + 1);
            TextOut(C.DC, 2, 2, Syriac.c_str(), int(Syriac.size()));
            EXPECT_GT(C.Count(0), 3);
            RECT Box(0, 0, 200, 60);
            DrawText(C.DC, Text.c_str(), -1, &Box, DT_CALCRECT | DT_WORDBREAK);
            EXPECT_GT(Box.Right, 0);
        }
}
