// The markup text routines: plain text, highlighting, entities and the inline CONTROL tags.
#include <gtest/gtest.h>
#include "drawing/KsgHTMLE.h"

namespace {

std::string S8(const String& S) { return StringToUtf8(S); }

TEST(MarkupText, StripMarkupTable) {
    struct Case { const char16_t* In; const char16_t* Out; };
    const Case Cases[] = {
        {u"a<B>b</B><BR>c", u"ab\r\nc"},
        {u"x < y", u"x < y"},
        {u"a > b <i>c</i>", u"a > b c"},
        {u"one<hr>two<br>three", u"one\r\ntwo\r\nthree"},
        {u"&amp;<b>x", u"&amp;x"},
        {u"", u""},
    };
    for (const Case& C : Cases) EXPECT_EQ(S8(StripMarkup(C.In)), S8(C.Out)) << S8(C.In);
    EXPECT_EQ(S8(RemoveTags(u"a<BR>b<i")), "ab<i");
}

TEST(MarkupText, PositionsAndIntegers) {
    EXPECT_EQ(PosNoCase(u"bc", u"ABCD"), 2);
    EXPECT_EQ(PosNoCase(u"x", u"ABCD"), 0);
    int P = -1;
    EXPECT_EQ(PosOfUpper(u"CD", u"abcd", P), 3);
    EXPECT_EQ(P, 3);
    EXPECT_EQ(PosToOut(u"cd", u"abcd", P), 3);
    const std::pair<const char16_t*, int> Ints[] = {
        {u"3\"", 3}, {u"", 0}, {u"  -12x", -12}, {u"$1F", 31}, {u"0x10", 16}, {u"abc", 0}, {u"+7", 7}};
    for (auto [Text, Value] : Ints) EXPECT_EQ(IntOfText(Text), Value) << S8(Text);
    String S = u"One TWO two";
    EXPECT_TRUE(ReplaceFirstNoCase(u"two", u"2", S));
    EXPECT_EQ(S8(S), "One 2 two");
    EXPECT_FALSE(ReplaceFirstNoCase(u"three", u"3", S));
    EXPECT_EQ(S8(PasswordMask(u"abc")), "***");
}

TEST(MarkupText, PlainToMarkupIndex) {
    const String S = u"<B>ab</B>c";
    EXPECT_EQ(PlainToMarkupIndex(S, 1), 1);    // before the tag that precedes the first character
    EXPECT_EQ(PlainToMarkupIndex(S, 2), 5);    // "b"
    EXPECT_EQ(PlainToMarkupIndex(S, 3), 6);    // the closing tag before "c"
    EXPECT_EQ(PlainToMarkupIndex(S, 4), 11);   // one past the end
    EXPECT_EQ(PlainToMarkupIndex(S, 5), 0);
}

TEST(MarkupText, HighlightAndUnhighlight) {
    String R;
    HighlightMarkup(u"<B>abc</B> abc", u"b", u"hi", true, R);
    EXPECT_EQ(S8(R), "<B>a<hi>b</hi>c</B> a<hi>b</hi>c");
    EXPECT_EQ(S8(UnhighlightMarkup(R, u"hi")), "<B>abc</B> abc");

    R = HighlightMarkup(u"1 < 2", u"2", u"hi", true);
    EXPECT_EQ(S8(R), "1 &lt; <hi>2</hi>");
    EXPECT_EQ(S8(UnhighlightMarkup(R, u"hi")), "1 < 2");

    EXPECT_EQ(S8(HighlightMarkup(u"Abc aBC", u"bc", u"e", false)), "A<e>bc</e> a<e>BC</e>");
    EXPECT_EQ(S8(HighlightMarkup(u"Abc aBC", u"bc", u"e", true)), "A<e>bc</e> aBC");
    EXPECT_EQ(S8(HighlightMarkup(u"abc", u"", u"e", true)), "abc");
    int P = 0;
    EXPECT_EQ(FindTextFrom(u"b", u"abab", 2, true, P), 4);
    EXPECT_EQ(FindTextFrom(u"x", u"abab", 0, true, P), 0);
    EXPECT_EQ(P, 0);
}

TEST(MarkupText, EntityCodec) {
    EXPECT_EQ(S8(DecodeHTMLEntities(u"&lt;b&gt;", false)), "<b>");
    EXPECT_EQ(S8(DecodeHTMLEntities(u"&amp;lt;", false)), "&lt;");
    EXPECT_EQ(S8(DecodeHTMLEntities(u"&Eacute;&eacute;", true)), "Éé");
    EXPECT_EQ(S8(DecodeHTMLEntities(u"&Eacute;", false)), "&Eacute;");
    EXPECT_EQ(S8(EncodeHTMLEntities(u"a&b", false)), "a&amp;b");
    EXPECT_EQ(S8(EncodeHTMLEntities(U("é"), true)), "&eacute;");
    EXPECT_EQ(S8(EncodeHTMLEntities(U("é"), false)), "é");
    EXPECT_EQ(S8(EncodeHTMLEntities(u"\"<€>\"", true)), "&quot;&lt;&euro;&gt;&quot;");
    const String Round = U("«Ça coûte 5 € & plus»");
    EXPECT_EQ(S8(DecodeHTMLEntities(EncodeHTMLEntities(Round, true), true)), S8(Round));
    EXPECT_EQ(S8(SpacesToNbsp(u"a b")), "a&nbsp;b");
}

TEST(MarkupText, ControlTags) {
    const String Form = u"Name <CONTROL TYPE=\"EDIT\" ID=\"n\" VALUE=\"Ann &amp; Bo\" WIDTH=\"80\" MAXLEN=\"12\">"
                        u" ok <control type=\"check\" id=\"c\" value=\"TRUE\" width=\"16\">"
                        u" <CONTROL TYPE=\"MASK\" ID=\"m\" VALUE=\"\" WIDTH=\"60\" HEIGHT=\"30\" PROP=\"99/99\">"
                        u" <CONTROL TYPE=\"RADIO\" ID=\"r\" VALUE=\"TRUE\" WIDTH=\"16\">";
    EXPECT_TRUE(HasControlTag(Form));
    EXPECT_FALSE(HasControlTag(u"<B>x</B>"));
    String Value = u"untouched";
    EXPECT_TRUE(GetControlValue(Form, u"n", Value));
    EXPECT_EQ(S8(Value), "Ann & Bo");
    EXPECT_FALSE(GetControlValue(Form, u"zz", Value));
    EXPECT_EQ(S8(Value), "Ann & Bo");
    EXPECT_EQ(S8(GetControlProp(Form, u"m")), "99/99");
    EXPECT_EQ(S8(GetControlProp(Form, u"zz")), "");
    EXPECT_EQ(GetControlMaxLen(Form, u"n"), 12);
    EXPECT_EQ(GetControlMaxLen(Form, u"zz"), 0);

    EXPECT_EQ(S8(NextEditControlID(Form, u"")), "n");
    EXPECT_EQ(S8(NextEditControlID(Form, u"n")), "m");   // the check box is skipped
    EXPECT_EQ(S8(NextEditControlID(Form, u"m")), "");    // no wrap-around
    EXPECT_EQ(S8(NextEditControlID(Form, u"gone")), "n");
    EXPECT_EQ(S8(NextEditControlID(u"plain", u"")), "");

    String Type, ID, Val, Width, Height, Prop, MaxLen;
    ParseControlTag(u"<control type=\"check\" id=\"c\" value=\"x\" width=\"16\">", Type, ID, Val, Width, Height, Prop,
                    MaxLen);
    EXPECT_EQ(S8(Type), "CHECK");
    EXPECT_EQ(S8(ID), "c");
    EXPECT_EQ(S8(Width), "16");
    EXPECT_EQ(S8(Height), "");
}

TEST(MarkupText, SetControlValueKeepsTheRest) {
    String Form = u"a <CONTROL TYPE=\"MASK\" ID=\"m\" VALUE=\"\" WIDTH=\"60\" HEIGHT=\"30\" PROP=\"a<b\" MAXLEN=\"5\"> z";
    ASSERT_TRUE(SetControlValue(Form, u"m", u"say \"hi\""));
    EXPECT_EQ(S8(Form), "a <CONTROL ID=\"m\" VALUE=\"say &quot;hi&quot;\" WIDTH=\"60\" HEIGHT=\"30\" TYPE=\"MASK\" "
                        "PROP=\"a&lt;b\" MAXLEN=\"5\"> z");
    String Value;
    ASSERT_TRUE(GetControlValue(Form, u"m", Value));
    EXPECT_EQ(S8(Value), "say \"hi\"");
    EXPECT_EQ(S8(GetControlProp(Form, u"m")), "a<b");
    const String Before = Form;
    EXPECT_FALSE(SetControlValue(Form, u"none", u"x"));
    EXPECT_EQ(Form, Before);
}

TEST(MarkupText, ClearRadioControls) {
    const String Form = u"<CONTROL TYPE=\"RADIO\" ID=\"a\" VALUE=\"TRUE\" WIDTH=\"16\">"
                        u"<CONTROL TYPE=\"CHECK\" ID=\"b\" VALUE=\"TRUE\" WIDTH=\"16\">"
                        u"<CONTROL TYPE=\"radio\" ID=\"c\" VALUE=\"TRUE\" WIDTH=\"16\">";
    const String R = ClearRadioControls(Form);
    String V;
    ASSERT_TRUE(GetControlValue(R, u"a", V));
    EXPECT_EQ(S8(V), "FALSE");
    ASSERT_TRUE(GetControlValue(R, u"b", V));
    EXPECT_EQ(S8(V), "TRUE");
    ASSERT_TRUE(GetControlValue(R, u"c", V));
    EXPECT_EQ(S8(V), "FALSE");
}

}  // namespace
