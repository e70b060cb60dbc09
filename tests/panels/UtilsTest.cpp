// String utilities, text forms and the value ciphers.
#include <gtest/gtest.h>
#include "host/rtl/SysUtils.h"
#include "panels/WendoClasses.h"
#include "panels/WendoUtils.h"

TEST(WendoUtils, BlankTrimFillAndBackslashes) {
    EXPECT_TRUE(WendoIsBlank(u""));
    EXPECT_TRUE(WendoIsBlank(u"   "));
    EXPECT_FALSE(WendoIsBlank(u" \t "));
    EXPECT_EQ(WendoTrim(u"\t\r\n ab c\x01 "), u"ab c");
    EXPECT_EQ(WendoFillString(5, u'x'), u"xxxxx");
    EXPECT_EQ(WendoFillString(0, u'x'), u"");
    EXPECT_EQ(WendoIncludeBackslash(u""), u"\\");
    EXPECT_EQ(WendoIncludeBackslash(u"C:\\a\\"), u"C:\\a\\");
    EXPECT_EQ(WendoIncludeBackslash(u"C:\\a"), u"C:\\a\\");
    EXPECT_EQ(WendoExcludeBackslash(u"C:\\a\\"), u"C:\\a");
    EXPECT_EQ(WendoCutAtLastChar(u"a.b.c", u'.'), u"a.b");
    EXPECT_EQ(WendoCutAtLastChar(u"abc", u'.'), u"abc");
    EXPECT_EQ(WendoCountChar(u"a,b,,c", u','), 3);
    EXPECT_TRUE(WendoStrAt(u"hello", 2, u"ell"));
    EXPECT_FALSE(WendoStrAt(u"hello", 4, u"lox"));
    EXPECT_FALSE(WendoStrAt(u"hello", 6, u""));
    EXPECT_TRUE(WendoStrAt(u"hello", 5, u""));
    EXPECT_EQ(WendoPWideCharOf(u""), nullptr);
    EXPECT_EQ(WendoJoinIntegers({1, 2, 3}, u';'), u"1;2;3");
}

TEST(WendoUtils, FillWordOddCount) {
    Word Cells[5] = {0, 0, 0, 0, 9};
    WendoFillWord(Cells, 3, 0xABCD);
    EXPECT_EQ(Cells[0], 0xABCD);
    EXPECT_EQ(Cells[2], 0xABCD);
    EXPECT_EQ(Cells[3], 0);
    WendoFillWord(Cells, -1, 1);
    EXPECT_EQ(Cells[0], 0xABCD);
}

TEST(WendoUtils, SplitStringTable) {
    struct Case { const char16_t* Text; std::vector<String> Pieces; };
    const Case Cases[] = {
        {u"a,b,c", {u"a", u"b", u"c"}},
        {u"a,,b", {u"a", u"", u"b"}},
        {u",a", {u"", u"a"}},
        {u"a,", {u"a"}},
        {u",", {u""}},
    };
    for (const Case& C : Cases) {
        TStringList L;
        WendoSplitString(C.Text, u',', &L);
        ASSERT_EQ(L.Count(), int(C.Pieces.size())) << StringToUtf8(C.Text);
        for (int I = 0; I < L.Count(); ++I) EXPECT_EQ(L.Strings(I), C.Pieces[size_t(I)]);
    }
    TStringList Kept;
    Kept.Add(u"x");
    WendoSplitString(u"", u',', &Kept);
    EXPECT_EQ(Kept.Count(), 1);
}

TEST(WendoUtils, PointAndRectTextFormsBothWays) {
    struct PCase { const char16_t* Text; TPoint P; };
    const PCase Points[] = {{u"3,4", {3, 4}}, {u" -7 , 12 ", {-7, 12}}, {u"5,", {0, 0}}, {u",9", {0, 9}},
                            {u"nope", {0, 0}}, {u"x,2", {0, 2}}};
    for (const PCase& C : Points) EXPECT_EQ(WendoStrToPoint(C.Text), C.P) << StringToUtf8(C.Text);
    EXPECT_EQ(WendoPointToStr({-3, 8}), u"-3,8");

    struct RCase { const char16_t* Text; TRect R; };
    const RCase Rects[] = {{u"1,2,3,4", {1, 2, 3, 4}}, {u"1,2,3,4,", {1, 2, 3, 4}}, {u"1,2,3", {0, 0, 0, 0}},
                           {u"1,a,3,4", {1, 0, 3, 4}}, {u"", {0, 0, 0, 0}}};
    for (const RCase& C : Rects) EXPECT_EQ(WendoStrToRect(C.Text), C.R) << StringToUtf8(C.Text);
    for (const TRect& R : {TRect(0, 0, 0, 0), TRect(-5, 6, 100, 2000)})
        EXPECT_EQ(WendoStrToRect(WendoRectToStr(R)), R);
}

TEST(WendoUtils, FontAndColourTextForms) {
    struct Case { const char16_t* Name; int Size; TColor Color; TFontStyles Style; const char16_t* Text; };
    const Case Cases[] = {
        {u"Arial", 10, clRed, {fsBold}, u"Arial,10,clRed,1,0,0,0"},
        {u"Courier New", 12, TColor(0x123456), {fsItalic, fsStrikeOut}, u"Courier New,12,$00123456,0,1,0,1"},
        {u"Serif", 8, clBtnFace, {fsUnderline}, u"Serif,8,clBtnFace,0,0,1,0"},
    };
    for (const Case& C : Cases) {
        TFont F;
        F.SetName(C.Name);
        F.SetSize(C.Size);
        F.SetColor(C.Color);
        F.SetStyle(C.Style);
        EXPECT_EQ(WendoFontToStr(&F), C.Text);
        TFont G;
        WendoStrToFont(C.Text, &G);
        EXPECT_EQ(G.Name(), C.Name);
        EXPECT_EQ(G.Size(), C.Size);
        EXPECT_EQ(G.Color(), C.Color);
        EXPECT_TRUE(G.Style() == C.Style);
    }
    TFont F;
    F.SetName(u"Keep");
    WendoStrToFont(u"A,B font,10,clRed,1,0,0,0", &F);   // a comma in the name: eight pieces
    EXPECT_EQ(F.Name(), u"Keep");
    WendoStrToFont(u"X,notanumber,clRed,0,0,0,0", &F);
    EXPECT_EQ(F.Size(), 10);
    EXPECT_THROW(WendoStrToFont(u"X,10,clRed,b,0,0,0", &F), EConvertError);
}

TEST(WendoUtils, GeometryHelpers) {
    EXPECT_TRUE(WendoRectInRect(TRect(1, 1, 5, 5), TRect(0, 0, 10, 10)));
    EXPECT_FALSE(WendoRectInRect(TRect(1, 1, 10, 5), TRect(0, 0, 10, 10)));   // right edge excluded
    TRect D;
    WendoFitRect(TRect(0, 0, 40, 20), TRect(10, 10, 30, 110), D);
    EXPECT_EQ(D, TRect(10, 10, 30, 20));
    TRect R(0, 0, 40, 20);
    WendoRotatedBounds(R, 90);
    EXPECT_EQ(R, TRect(0, 0, 20, 40));
    R = TRect(5, 5, 45, 25);
    WendoRotatedBounds(R, 0);
    EXPECT_EQ(R, TRect(5, 5, 45, 25));
    EXPECT_EQ(WendoMaxInt({3, 9, -2}), 9);
    EXPECT_EQ(WendoMinInt({3, 9, -2}), -2);
    EXPECT_DOUBLE_EQ(WendoMinFloat({3.5, -1.25}), -1.25);
    EXPECT_EQ(WendoFileSize(u"/definitely/not/here"), -1);
    EXPECT_EQ(WendoFileSize(u"/tmp"), -1);
}

TEST(WendoUtils, CipherRoundTrips) {
    const String Values[] = {u"", u"a", u"secret value", u"Gr\u00FC\u00DFe \u20AC 100", String(300, u'z'),
                             U("\x01\x02 tabs\tand\r\nbreaks")};
    for (const String& V : Values) {
        for (Word Key : {Word(28461), Word(0), Word(65535)}) {
            const String E = WendoKeyEncodeString(V, Key);
            EXPECT_EQ(E.size(), V.size());
            EXPECT_EQ(WendoKeyDecodeString(E, Key), V);
            if (V.size() > 3 && Key == 28461) { EXPECT_NE(E, V); }
        }
        const String T = WendoTextEncodeString(WendoKeyEncodeString(V, 28461));
        for (Char C : T.substr(T.find(u':') + 1)) {
            EXPECT_GE(C, u'0');
            EXPECT_LE(C, u'o');
        }
        EXPECT_EQ(WendoKeyDecodeString(WendoTextDecodeString(T), 28461), V);
    }
    EXPECT_EQ(WendoTextEncodeString(u"abc"), u"3:HF9S");
    EXPECT_EQ(WendoTextEncodeString(u""), u"0:8200");
    EXPECT_EQ(WendoTextDecodeString(u"0:8200"), u"");
    EXPECT_THROW(WendoTextDecodeString(u"HF9S"), EConvertError);
    // a count beyond the data or a ragged tail reads only what is there
    EXPECT_EQ(WendoTextDecodeString(u"9:HF9SH"), u"abc");
    EXPECT_EQ(WendoTextDecodeString(u"3:\u20AC\u20AC\u20AC\u20AC").size(), 3u);   // damaged text stays in bounds
}

TEST(WendoUtils, VersionDetectionTable) {
    struct Case { TWendoOSVersion V; int Version; bool Vista, Win7, Win7Up, XPUp, NT, NTFamily, SP2, SP3; };
    const Case Cases[] = {
        {{2, 6, 2, u"", false, false, false}, 7, true, false, true, true, true, true, false, false},
        {{2, 6, 1, u"", false, false, false}, 8, false, true, true, true, true, true, false, false},
        {{2, 5, 1, u"Service Pack 3", false, false, false}, 5, false, false, false, true, true, true, true, true},
        {{2, 5, 1, u"Service Pack 2", false, false, false}, 5, false, false, false, true, true, true, true, false},
        {{2, 5, 1, u"Service Pack 1", false, false, false}, 5, false, false, false, true, true, true, false, false},
        {{1, 4, 10, u"", false, false, false}, 1, false, false, false, false, false, false, false, false},
        {{1, 4, 90, u"", false, false, false}, 2, false, false, false, false, false, false, false, false},
    };
    for (const Case& C : Cases) {
        const TWendoSysInfo S = WendoDetectWindowsVersion(C.V);
        EXPECT_EQ(S.WendoSIWindowsVersion, C.Version);
        EXPECT_EQ(S.WendoSIWinVista, C.Vista);
        EXPECT_EQ(S.WendoSIWin7, C.Win7);
        EXPECT_EQ(S.WendoSIWin7Up, C.Win7Up);
        EXPECT_EQ(S.WendoSIXPUp, C.XPUp);
        EXPECT_EQ(S.WendoSIWinNT, C.NT);
        EXPECT_EQ(S.WendoSINTFamily, C.NTFamily);
        EXPECT_EQ(S.WendoSIXPSP2, C.SP2);
        EXPECT_EQ(S.WendoSIXPSP3, C.SP3);
    }
}

TEST(WendoFoundation, ObjectFlagAndComponentCounter) {
    TWendoObject O(nullptr);
    int Changes = 0;
    O.OnChange = [&](TObject*) { ++Changes; };
    O.BeginUpdate();
    O.BeginUpdate();
    O.Change();
    EXPECT_EQ(Changes, 0);
    O.EndUpdate(false);   // one EndUpdate ends both
    EXPECT_FALSE(O.IsUpdating());
    EXPECT_EQ(Changes, 0);
    O.BeginUpdate();
    O.EndUpdate(true);
    EXPECT_EQ(Changes, 1);

    TWendoCustomComponent C(nullptr);
    int CC = 0;
    C.OnChange = [&](TObject*) { ++CC; };
    C.BeginUpdate();
    C.BeginUpdate();
    C.EndUpdate(true);
    EXPECT_EQ(CC, 0);
    EXPECT_TRUE(C.IsUpdating());
    C.EndUpdate(true);
    EXPECT_EQ(CC, 1);
    C.EndUpdate(true);   // already 0: still raises, stays 0
    EXPECT_EQ(CC, 2);
    EXPECT_FALSE(C.IsUpdating());
    EXPECT_NE(WendoUserName(), u"");
}
