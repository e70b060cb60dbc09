// The markup renderer: layout, measuring, anchors, hit-testing, inline controls, pictures, and
// pixel checks of renders on the offscreen platform.
#include <gtest/gtest.h>
#include "drawing/KsgHTMLE.h"
#include "tests/support/HostTest.h"
#include "tests/support/TempFolder.h"

namespace {

std::string S8(const String& S) { return StringToUtf8(S); }

struct TMarkupCall {
    bool Result = false;
    String HitHref, PlainText, FocusHref, HitTitle;
    int ExtentWidth = 0, ExtentHeight = 0, AnchorCount = 0, HitAnchorIndex = 0;
    TRect HitAnchorRect, HitControlRect;
    String HitControlID, HitControlValue, HitControlType;
};

struct TMarkupArgs {
    TRect Rect = TRect(0, 0, 400, 200);
    int HitX = -100, HitY = -100;
    int FocusAnchor = -1;
    bool HitTestOnly = false, MeasureOnly = false, WordWrap = false, MouseDown = false;
    String ControlID;
    THTMLPictureCache* Cache = nullptr;
    TPictureContainer* Container = nullptr;
};

class MarkupRender : public TestSupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        FBitmap = std::make_unique<TBitmap>(400, 200);
        FBitmap->SetPixelFormat(pf24bit);
        Clear();
        C()->Font()->SetName(u"Tahoma");
        C()->Font()->SetSize(10);
        C()->Font()->SetColor(clBlack);
    }
    TCanvas* C() { return FBitmap->Canvas(); }
    void Clear() {
        C()->Brush()->SetColor(clWhite);
        C()->FillRect(TRect(0, 0, 400, 200));
    }
    TMarkupCall Run(const String& Text, const TMarkupArgs& A = TMarkupArgs()) {
        TMarkupCall R;
        R.HitControlID = A.ControlID;
        R.Result = DrawMarkup(C(), Text, A.Rect, nullptr, A.HitX, A.HitY, A.FocusAnchor, 0, 1, A.HitTestOnly,
                              A.MeasureOnly, false, false, true, false, A.WordWrap, A.MouseDown, 1.0, clBlue, clNone,
                              clNone, clGray, R.HitHref, R.PlainText, R.FocusHref, R.HitTitle, R.ExtentWidth,
                              R.ExtentHeight, R.AnchorCount, R.HitAnchorIndex, R.HitAnchorRect, R.HitControlRect,
                              R.HitControlID, R.HitControlValue, R.HitControlType, A.Cache, A.Container, nullptr,
                              bdLeftToRight);
        return R;
    }
    TMarkupCall Measure(const String& Text, int Width = 400, bool Wrap = false) {
        TMarkupArgs A;
        A.Rect = TRect(0, 0, Width, 200);
        A.MeasureOnly = true;
        A.WordWrap = Wrap;
        return Run(Text, A);
    }
    int Gh() { return C()->TextHeight(u"gh"); }
    int Width(const String& S) { return C()->TextWidth(S); }
    bool AnyPixel(const TRect& R, TColor Color) {
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                if (C()->Pixels(X, Y) == Color) return true;
        return false;
    }
    std::unique_ptr<TBitmap> FBitmap;
};

TEST_F(MarkupRender, TableOfTextsMeasured) {
    const int H = Gh();
    struct Case {
        const char16_t* Markup;
        const char16_t* Plain;
        int Lines;
    };
    const Case Cases[] = {
        {u"plain", u"plain", 1},
        {u"<B>bold</B> and <I>italic</I> <U>u</U> <S>s</S>", u"bold and italic u s", 1},
        {u"x<BR>y", u"x\ry", 2},
        {u"x\r\ny", u"x\ry", 2},
        {u"x\ny", u"xy", 1},
        {u"x<BR><BR>y", u"x\r\ry", 3},
        {u"<FONT FACE=\"Courier New\" COLOR=\"#FF0000\">a<FONT SIZE=\"5\">b</FONT></FONT>", u"ab", 1},
        {u"<Q>a</Q><DIV>b</DIV></CONTROL>", u"ab", 1},
        {u"a<Z>hidden</Z>b", u"ahiddenb", 1},
        {u"<UL><LI>one<LI>two</UL>", u"onetwo", 3},
        {u"<P ALIGN=\"CENTER\">mid</P>end", u"midend", 2},
        {u"H<SUB>2</SUB>O and x<SUP>2</SUP>", u"H2O and x2", 1},
        {u"<A HREF=\"http://x\">link</A> <HI>hi</HI> <E>err</E> <SHAD>sh</SHAD> <BLINK>bl</BLINK>",
         u"link hi err sh bl", 1},
        {u"a&lt;B&gt;b", u"a<B>b", 1},
        {u"<HR>rule", u"rule", 2},
        {u"text ending in <", u"text ending in ", 1},
        {u"a<B unclosed", u"a", 1},
    };
    for (const Case& K : Cases) {
        const TMarkupCall R = Measure(K.Markup);
        EXPECT_EQ(S8(R.PlainText), S8(K.Plain)) << S8(K.Markup);
        EXPECT_GE(R.ExtentHeight, K.Lines * H) << S8(K.Markup);
        EXPECT_LT(R.ExtentHeight, (K.Lines + 1) * H) << S8(K.Markup);
        EXPECT_FALSE(R.Result);
    }
}

TEST_F(MarkupRender, WidthsFollowTheText) {
    EXPECT_EQ(Measure(u"plain").ExtentWidth, Width(u"plain"));
    EXPECT_EQ(Measure(u"").ExtentHeight, Gh());
    EXPECT_EQ(Measure(u"").ExtentWidth, 0);
    EXPECT_GT(Measure(u"<B>bold text</B>").ExtentWidth, Measure(u"bold text").ExtentWidth);
    EXPECT_EQ(Measure(u"a&amp;b").ExtentWidth, Width(u"a&b"));   // "&amp;" shows one "&"
    EXPECT_EQ(Measure(u"a&b").ExtentWidth, Width(u"ab"));        // "&" underlines the next letter
    EXPECT_EQ(Measure(u"&lt;B&gt;x").ExtentWidth, Width(u"<B>x"));   // no bold: the brackets are text
    EXPECT_EQ(Measure(u"a<IND x=\"50\">b").ExtentWidth, 50 + Width(u"b"));
    EXPECT_EQ(Measure(u"<UL><LI>x</UL>").ExtentWidth, 12 + Width(u"x"));
    // A superscript raises the line by a quarter of the piece height.
    EXPECT_EQ(Measure(u"<SUP>2</SUP>").ExtentHeight, Gh() + Gh() / 4);
    EXPECT_EQ(Measure(u"<SUP>2</SUP><BR>x").ExtentHeight, 2 * Gh() + Gh() / 4);   // ends with its line
}

// A closing tag ends its style: the text after it measures as plain text, and the styled part
// alone measures apart from its plain text (so the case shows a style at all).
TEST_F(MarkupRender, TextAfterAClosingTagIsPlainAgain) {
    const String Tail = u" then the plain text after it";
    struct Case {
        const char16_t* Styled;
        const char16_t* Plain;
    };
    const Case Cases[] = {
        {u"<B>bold words</B>", u"bold words"},
        {u"<FONT SIZE=\"5\">large words</FONT>", u"large words"},
        {u"<FONT FACE=\"Courier New\">fixed words</FONT>", u"fixed words"},
        {u"<B>bold <FONT SIZE=\"5\">and large</FONT></B>", u"bold and large"},
    };
    for (const Case& K : Cases) {
        const int Styled = Measure(K.Styled).ExtentWidth;
        EXPECT_NE(Styled, Measure(K.Plain).ExtentWidth) << S8(K.Styled);
        EXPECT_EQ(Measure(K.Styled + Tail).ExtentWidth, Styled + Measure(Tail).ExtentWidth) << S8(K.Styled);
    }
}

TEST_F(MarkupRender, WordWrapAtWidth) {
    const int Narrow = Width(u"aaa bbb") - 2;
    const TMarkupCall R = Measure(u"aaa bbb ccc", Narrow, true);
    EXPECT_EQ(R.ExtentHeight, 3 * Gh());
    EXPECT_EQ(S8(R.PlainText), "aaa bbb ccc");
    EXPECT_LE(R.ExtentWidth, Narrow);
    // A word wider than the line stays on it, after the other words, and overflows.
    const TMarkupCall Long = Measure(u"a wwwwwwwwwwwwwwwwwwww", Width(u"a ww"), true);
    EXPECT_EQ(Long.ExtentHeight, Gh());
    EXPECT_GT(Long.ExtentWidth, Width(u"a ww"));
    // Without word wrap the line is cut, and what follows a cut piece is dropped.
    const TMarkupCall Cut = Measure(u"<B>first</B> second<BR>third", Width(u"first") + 5, false);
    EXPECT_EQ(Cut.PlainText.find(u"third"), String::npos);
    EXPECT_NE(Cut.PlainText.find(u"second"), String::npos);
    EXPECT_EQ(Cut.ExtentHeight, Gh());
}

TEST_F(MarkupRender, AnchorsAndHitTesting) {
    const String Text = u"go <A HREF=\"http://example.com/Path\" TITLE=\"Tip\">link</A> end";
    const int LinkX = 1 + Width(u"go ") + Width(u"link") / 2;
    TMarkupArgs A;
    A.HitTestOnly = true;
    A.HitX = LinkX;
    A.HitY = Gh() / 2;
    TMarkupCall R = Run(Text, A);
    EXPECT_TRUE(R.Result);
    EXPECT_EQ(S8(R.HitHref), "http://example.com/Path");   // the case is kept
    EXPECT_EQ(S8(R.HitTitle), "Tip");
    EXPECT_EQ(R.HitAnchorIndex, 1);
    EXPECT_EQ(R.AnchorCount, 1);
    EXPECT_EQ(R.HitAnchorRect.Left, 1 + Width(u"go "));
    EXPECT_EQ(R.HitAnchorRect.Right, 1 + Width(u"go link"));
    A.HitX = 2;   // on "go"
    R = Run(Text, A);
    EXPECT_FALSE(R.Result);
    EXPECT_EQ(R.HitAnchorIndex, -1);
    EXPECT_EQ(S8(R.HitHref), "");
    const TMarkupCall Two = Measure(u"<A HREF=\"a\">1</A> <A HREF=\"b\">2</A>");
    EXPECT_EQ(Two.AnchorCount, 2);
}

TEST_F(MarkupRender, FocusAnchorIsReportedAndFramed) {
    TMarkupArgs A;
    A.FocusAnchor = 0;
    const TMarkupCall R = Run(u"x <A HREF=\"first\">aa</A> <A HREF=\"second\">bb</A>", A);
    EXPECT_EQ(S8(R.FocusHref), "first");
    EXPECT_TRUE(AnyPixel(TRect(Width(u"x "), 0, Width(u"x aa") + 2, Gh() + 1), clBlack));
}

TEST_F(MarkupRender, InlineControls) {
    const String Form = u"Name <CONTROL TYPE=\"EDIT\" ID=\"name\" VALUE=\"Ann\" WIDTH=\"60\"> ok "
                        u"<CONTROL TYPE=\"CHECK\" ID=\"agree\" VALUE=\"true\" WIDTH=\"16\">";
    const TMarkupCall M = Measure(Form);
    EXPECT_EQ(M.ExtentWidth, Width(u"Name ") + 60 + Width(u" ok ") + 16);
    TMarkupArgs A;
    A.HitX = 1 + Width(u"Name ") + 60 + Width(u" ok ") + 8;
    A.HitY = 8;
    TMarkupCall R = Run(Form, A);
    EXPECT_TRUE(R.Result);
    EXPECT_EQ(S8(R.HitHref), "ctrl");
    EXPECT_EQ(S8(R.HitControlType), "CHECK");
    EXPECT_EQ(S8(R.HitControlID), "agree");
    EXPECT_EQ(S8(R.HitControlValue), "true");
    // Locating a control by its ID.
    TMarkupArgs L;
    L.HitTestOnly = true;
    L.ControlID = u"name";
    R = Run(Form, L);
    EXPECT_TRUE(R.Result);
    EXPECT_EQ(R.HitControlRect.Left, 1 + Width(u"Name "));
    EXPECT_EQ(R.HitControlRect.Width(), 60);
    EXPECT_EQ(S8(R.HitControlValue), "Ann");
    // Drawn: the edit box is white inside a frame, its value in the text colour.
    Clear();
    Run(u"<BODY BGCOLOR=\"clSilver\"><CONTROL TYPE=\"EDIT\" ID=\"e\" VALUE=\"WWW\" WIDTH=\"60\">");
    EXPECT_EQ(C()->Pixels(300, 100), clSilver);
    EXPECT_TRUE(AnyPixel(TRect(3, 5, 60, 22), clWhite));
    EXPECT_TRUE(AnyPixel(TRect(3, 5, 60, 22), clBlack));
    // A control without WIDTH is ignored.
    EXPECT_EQ(Measure(u"<CONTROL TYPE=\"EDIT\" ID=\"e\">x").ExtentWidth, Width(u"x"));
}

TEST_F(MarkupRender, PixelChecksOfColours) {
    Run(u"<FONT COLOR=\"#00ff00\">WWWW</FONT>");
    EXPECT_TRUE(AnyPixel(TRect(0, 0, 60, Gh()), clLime));
    EXPECT_FALSE(AnyPixel(TRect(0, 0, 60, Gh()), clBlack));
    Clear();
    Run(u"<FONT COLOR=\"clRed\">WWWW</FONT> <FONT COLOR=\"nonsense\">MMMM</FONT>");
    EXPECT_TRUE(AnyPixel(TRect(0, 0, Width(u"WWWW"), Gh()), clRed));
    EXPECT_TRUE(AnyPixel(TRect(Width(u"WWWW "), 0, 200, Gh()), clBlack));
    Clear();
    Run(u"<P BGCOLOR=\"#0000FF\">para</P>after");
    EXPECT_EQ(C()->Pixels(350, 2), clBlue);          // the band runs across the rectangle
    EXPECT_EQ(C()->Pixels(350, Gh() + 2), clWhite);  // and ends with its paragraph
    Clear();
    SetMarkupHighlightColors(clYellow, clNavy);
    Run(u"a<HI>WWW</HI>");
    EXPECT_TRUE(AnyPixel(TRect(Width(u"a"), 0, Width(u"aWWW"), Gh()), clYellow));
    EXPECT_TRUE(AnyPixel(TRect(Width(u"a"), 0, Width(u"aWWW"), Gh()), clNavy));
    SetMarkupHighlightColors(clHighlight, clHighlightText);
    Clear();
    Run(u"<E>wrong</E>");
    EXPECT_TRUE(AnyPixel(TRect(0, Gh() - 2, Width(u"wrong"), Gh() + 3), clRed));
    Clear();
    Run(u"<A HREF=\"x\">WWW</A>");
    EXPECT_TRUE(AnyPixel(TRect(0, 0, Width(u"WWW") + 2, Gh()), clBlue));   // the anchor colour
    // The canvas leaves the call as it came.
    EXPECT_EQ(C()->Font()->Color(), clBlack);
    EXPECT_FALSE(C()->Font()->Style().Contains(fsUnderline));
    EXPECT_EQ(C()->Brush()->Color(), clWhite);
}

TEST_F(MarkupRender, PicturesFromContainerAndCache) {
    TBitmap Source(200, 50);
    Source.SetPixelFormat(pf24bit);
    Source.Canvas()->Brush()->SetColor(clRed);
    Source.Canvas()->FillRect(TRect(0, 0, 200, 50));
    TMemoryStream Bytes;
    Source.SaveToStream(Bytes);
    TPictureContainer Container(nullptr);
    TPictureItem* Item = Container.Items()->Add();
    Item->SetName(u"Logo");
    Bytes.SetPosition(0);
    Item->Picture()->LoadFromStream(Bytes);
    ASSERT_EQ(Item->Picture()->Width(), 200);
    EXPECT_EQ(Container.FindPicture(u"logo"), Item->Picture());
    EXPECT_EQ(S8(Container.Version()), "1.0.0.0");

    TMarkupArgs A;
    A.Container = &Container;
    A.MeasureOnly = true;
    TMarkupCall R = Run(u"<IMG SRC=\"logo\" WIDTH=\"100\">", A);
    EXPECT_EQ(R.ExtentWidth, 100);
    EXPECT_EQ(R.ExtentHeight, 25);
    A.MeasureOnly = false;
    Run(u"<IMG SRC=\"logo\" WIDTH=\"100\">", A);
    EXPECT_EQ(C()->Pixels(50, 12), clRed);
    EXPECT_EQ(C()->Pixels(150, 12), clWhite);
    // A plain file path has a colon and no "://": nothing is found.
    TestSupport::TTempFolder Folder;
    const std::string Path = (Folder / "pic.bmp").string();
    Bytes.SaveToFile(Utf8ToString(Path));
    THTMLPictureCache Cache;
    A.Cache = &Cache;
    A.MeasureOnly = true;
    EXPECT_EQ(Run(Utf8ToString("<IMG SRC=\"c:" + Path + "\">"), A).ExtentWidth, 0);
    // Markup may not read local files unless the application allows it for its cache.
    const String FileImg = Utf8ToString("<IMG SRC=\"file://" + Path + "\">");
    EXPECT_EQ(Run(FileImg, A).ExtentWidth, 0);
    EXPECT_EQ(Cache.Count(), 1);
    THTMLPictureCache Allowed;
    Allowed.SetAllowFileURLs(true);
    A.Cache = &Allowed;
    EXPECT_EQ(Run(FileImg, A).ExtentWidth, 200);
    EXPECT_EQ(Run(FileImg, A).ExtentWidth, 200);
    EXPECT_EQ(Allowed.Count(), 1);   // loaded once
    // Other schemes are never fetched.
    EXPECT_EQ(Run(u"<IMG SRC=\"http://example.com/x.png\">", A).ExtentWidth, 0);
    EXPECT_TRUE(Allowed.FindPicture(u"http://example.com/x.png")->Empty());
}

TEST_F(MarkupRender, PictureDecoding) {
    THTMLPicture P;
    EXPECT_TRUE(P.Empty());
    EXPECT_FALSE(P.IsGIF());
    EXPECT_EQ(P.FrameCount(), -1);
    TMemoryStream Junk;
    Junk.Write("not a picture", 13);
    Junk.SetPosition(0);
    try {
        P.LoadFromStream(Junk);
        FAIL() << "no error";
    } catch (const Exception& E) {
        EXPECT_EQ(S8(E.Message()), "Could not load image. Invalid format");
    }
    EXPECT_TRUE(P.Empty());
    P.LoadFromFile(u"/nonexistent/file.png");   // swallowed
    EXPECT_TRUE(P.Empty());
    P.SetAsynch(false);
    P.LoadFromURL(u"ftp://host/x.gif");
    EXPECT_EQ(S8(P.ID()), "ftp://host/x.gif");
    EXPECT_TRUE(P.Empty());
    EXPECT_FALSE(P.Busy());
}

}  // namespace
