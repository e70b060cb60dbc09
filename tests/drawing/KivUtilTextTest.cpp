// Text, number and colour helpers, the line-break codecs and the cell text codec.
#include <gtest/gtest.h>
#include "drawing/KivUtil.h"
#include "host/rtl/StringList.h"

namespace {

std::string S8(const String& S) { return StringToUtf8(S); }

// Runs a test under given separators and restores the process's record afterwards.
class LocaleScope {
public:
    LocaleScope(Char Decimal, Char Thousand, Char Date = u'/', const String& ShortDate = u"M/d/yyyy")
        : FSaved(FormatSettings) {
        FormatSettings.DecimalSeparator = Decimal;
        FormatSettings.ThousandSeparator = Thousand;
        FormatSettings.DateSeparator = Date;
        FormatSettings.ShortDateFormat = ShortDate;
    }
    ~LocaleScope() { FormatSettings = FSaved; }

private:
    TFormatSettings FSaved;
};

TEST(KivUtilText, ClampAndColours) {
    EXPECT_EQ(ClampToLimits(5, 10, 0), 10);
    EXPECT_EQ(ClampToLimits(50, 10, 20), 20);
    EXPECT_EQ(ClampToLimits(5, 0, 0), 5);
    EXPECT_EQ(ClampToLimits(-3, 0, 20), -3);
    EXPECT_EQ(MaxOf(3, 7), 7);
    EXPECT_EQ(MinOf(3, 7), 3);
    EXPECT_TRUE(CellInGridRect(TRect(1, 1, 3, 3), 3, 1));
    EXPECT_FALSE(CellInGridRect(TRect(1, 1, 3, 3), 4, 1));
    EXPECT_EQ(HalveColor(0x00FF8040), 0x007F4020);
    // Lightening clamps at full intensity instead of wrapping round to dark.
    EXPECT_EQ(AdjustColorPercent(0x0000C8C8, 50), 0x0000FFFF);
    EXPECT_EQ(AdjustColorPercent(0x00646464, -20), 0x00505050);
    EXPECT_EQ(S8(ColorToHexRGB(0x00332211)), "112233");
    EXPECT_EQ(S8(ColorToHexRGB(clRed)), "FF0000");
}

TEST(KivUtilText, Searches) {
    EXPECT_EQ(UpperPos(u"BC", u"abcd"), 2);
    int P = 9;
    EXPECT_EQ(FindCharPos(u'x', u"abc", P), 0);
    EXPECT_EQ(P, 9);
    EXPECT_EQ(FindCharPos(u'c', u"abc", P), 3);
    EXPECT_EQ(CharIndex(u'b', u"abcb"), 2);
    EXPECT_EQ(CharCount(u'b', u"abcb"), 2);
    String Source = u"key=value";
    EXPECT_EQ(S8(SplitAtSeparator(Source, u"=")), "key");
    EXPECT_EQ(S8(Source), "value");
    EXPECT_EQ(S8(SplitAtSeparator(Source, u"=")), "");
    EXPECT_EQ(S8(Source), "value");
    TStringList List;
    List.Add(u"a");
    List.Add(u"bc");
    EXPECT_EQ(S8(JoinLines(&List)), "abc");
    EXPECT_EQ(ClosingQuotePos(u'"', u"x\"\" y\"", P), 6);
    EXPECT_EQ(P, 6);
    EXPECT_EQ(ClosingQuotePos(u'"', u"ab\"c", P), 3);
    EXPECT_EQ(ClosingQuotePos(u'"', u"abc", P), 0);
    EXPECT_EQ(ClosingQuoteCount(u'"', u"a\"b\"c\""), 3);
}

TEST(KivUtilText, Classification) {
    EXPECT_EQ(CellTextKind(u"=A1", true), 3);
    EXPECT_EQ(CellTextKind(u"{\\rtf1", true), 2);
    EXPECT_EQ(CellTextKind(u"<B>x</B>", true), 1);
    EXPECT_EQ(CellTextKind(u"<B>x</B>", false), 0);
    EXPECT_EQ(CellTextKind(u"", true), 0);
    EXPECT_EQ(CellTextKind(EncodeWideCellText(u"x"), true), 5);
    EXPECT_EQ(CellTextKind(EncodeWideCellText(u"=1"), true), 3);
    EXPECT_TRUE(IsURLText(u"see http://x"));
    EXPECT_TRUE(IsURLText(u"mailto:a@b"));
    EXPECT_FALSE(IsURLText(u"Mailto:a@b"));
    String U = u"https://host/p";
    StripURLProtocol(U);
    EXPECT_EQ(S8(U), "host/p");
    U = u"mailto:a@b";
    StripURLProtocol(U);
    EXPECT_EQ(S8(U), "a@b");
    TPoint Cell(-1, -1);
    EXPECT_TRUE(ParseR1C1Ref(u"r12c3", Cell));
    EXPECT_EQ(Cell, TPoint(3, 12));
    EXPECT_FALSE(ParseR1C1Ref(u"R1C", Cell));
    EXPECT_FALSE(ParseR1C1Ref(u"A1", Cell));
    EXPECT_EQ(Cell, TPoint(3, 12));
    EXPECT_TRUE(IsDigitChar(u'7'));
    EXPECT_TRUE(IsDigitChar(u'\u0663'));   // Arabic-Indic three
    EXPECT_FALSE(IsDigitChar(u'x'));
}

TEST(KivUtilText, NumberTextKind) {
    LocaleScope Locale(u'.', u',');
    const std::pair<const char16_t*, int> Cases[] = {
        {u"123", 0}, {u"-123", 0}, {u"1,234.5", 1}, {u"1,23,4", 2}, {u"1.2.3", 2}, {u"1e5", 5},
        {u"-1e-5", 5}, {u"e5", 2}, {u"abc", 2}, {u"", 2}, {u"1e", 2}, {u"--1", 2}, {u"12.5", 1},
        {u"-", 2},   // a lone sign is no number
    };
    for (auto [Text, Kind] : Cases) EXPECT_EQ(NumberTextKind(Text), Kind) << S8(Text);
}

TEST(KivUtilText, NormalizeNumberText) {
    {
        LocaleScope Locale(u'.', u',');
        const std::pair<const char16_t*, const char16_t*> Cases[] = {
            {u" (1,234.50) ", u"-1234.50"}, {u"$ -12", u"-12"}, {u"12 kg", u"12"}, {u"x", u""}, {u"", u""},
            {u"1.5e3", u"1.5e3"}};
        for (auto [In, Out] : Cases) EXPECT_EQ(S8(NormalizeNumberText(In)), S8(Out)) << S8(In);
    }
    LocaleScope Locale(u',', u'.');
    EXPECT_EQ(S8(NormalizeNumberText(u"1.234,5 €")), "1234.5");
}

TEST(KivUtilText, TransformsAndCodecs) {
    EXPECT_EQ(S8(DoubleQuoteChars(u"a\"b")), "a\"\"b");
    EXPECT_EQ(S8(UndoubleChar(u'"', u"a\"\"b\"\"\"")), "a\"b\"\"");
    String F = u"abc";
    FillWithChar(F, u'*');
    EXPECT_EQ(S8(F), "***");
    EXPECT_EQ(S8(CapitalizeWords(u"mcdonald")), "McDonald");
    EXPECT_EQ(S8(CapitalizeWords(u"ronald mcdonald")), "Ronald McDonald");
    EXPECT_EQ(S8(CapitalizeWords(u"henry iii")), "Henry III");
    EXPECT_EQ(S8(CapitalizeWords(u"O'NEIL-SMITH jr.")), "O'Neil-Smith Jr.");
    EXPECT_EQ(S8(CRToBR(u"a\r\nb")), "a<br>\nb");
    EXPECT_EQ(S8(EscapedNewlinesToCR(u"a\\nb")), "a\rb");
    EXPECT_EQ(S8(CRToEscapedNewlines(u"a\r\nb")), "a\\nb");
    EXPECT_EQ(S8(RemoveCR(u"a\r\nb")), "a\nb");
    EXPECT_EQ(S8(CRToLineFeed(u"a\rb")), "a\nb");
    String T = u"a\r\nb";
    CRLFToLF(T);
    EXPECT_EQ(S8(T), "a\nb");
    T = u"a\r\nb";
    QuoteLinesVT(T);
    EXPECT_EQ(T, String(u"\"a\x0B" u"b\""));
    T = u"a\x0B" u"b";
    VTToCRLF(T);
    EXPECT_EQ(S8(T), "a\r\nb");
    T = u"a\r\nb";
    CRLFToTilde(T);
    EXPECT_EQ(S8(T), "a~b");
    TildeToCRLF(T);
    EXPECT_EQ(S8(T), "a\r\nb");
    T = u"^";
    TildeToCRLF(T);
    EXPECT_EQ(S8(T), "");
    const String Encoded = EncodeLineBreaks(String(u"a\r\nb\0c", 6));
    EXPECT_EQ(Encoded, String(u"a\x09\x08" u"b\x01" u"c"));
    EXPECT_EQ(S8(EncodeLineBreaks(u"plain")), "plain");
    EXPECT_EQ(DecodeLineBreaks(Encoded, true), String(u"a\r\nb\0c", 6));
    EXPECT_EQ(S8(DecodeLineBreaks(Encoded, false)), "a");
    T = u"a\r\nb\rc";
    EXPECT_EQ(S8(TakeFirstLine(T, true)), "a");
    EXPECT_EQ(S8(T), "b\rc");
    EXPECT_EQ(S8(TakeFirstLine(T, false)), "b");
    EXPECT_EQ(S8(T), "");
    T = u"whole";
    EXPECT_EQ(S8(TakeFirstLine(T, true)), "whole");
    EXPECT_EQ(S8(T), "");
    EXPECT_EQ(TextLineCount(u"a\rb\rc", true), 3);
    EXPECT_EQ(TextLineCount(u"a\rb\rc", false), 1);
    T = U("Ça é");
    StringToOem(T);
    EXPECT_EQ(T, String(u"\u20AC" u"a \u201A"));   // bytes 0x80 and 0x82 read in Windows-1252
    OemToString(T);
    EXPECT_EQ(S8(T), "Ça é");
}

TEST(KivUtilCodec, WideCellText) {
    const String E = EncodeWideCellText(u"A");
    EXPECT_EQ(E, String(u"|\\\0A", 4));
    EXPECT_EQ(S8(DecodeWideCellText(E)), "A");
    EXPECT_EQ(S8(DecodeWideCellText(u"abc")), "abc");
    const WideString Wide = U("Ωπ€ x");
    EXPECT_EQ(DecodeWideCellText(EncodeWideCellText(Wide)), Wide);
    EXPECT_EQ(S8(DecodeWideCellText(String(u"|\\\0A\0", 5))), "A");   // an odd last character is ignored
    EXPECT_EQ(WidePos(u"π", U("Ωπ")), 2);
}

TEST(KivUtilCodec, LooksLikeDate) {
    LocaleScope Locale(u'.', u',', u'/');
    EXPECT_TRUE(LooksLikeDate(u"1/2/3"));
    EXPECT_FALSE(LooksLikeDate(u"/1/2"));
    EXPECT_FALSE(LooksLikeDate(u"1//2"));
    EXPECT_FALSE(LooksLikeDate(u"12"));
}

TEST(KivUtilCodec, WrapHTMLClipboardCountsUtf8Bytes) {
    String S = u"0123456789";
    WrapHTMLClipboard(S);
    const std::string Doc = S8(S);
    EXPECT_EQ(Doc.rfind("Version:1.0\r\nStartHTML:00000097\r\n", 0), 0u);
    EXPECT_NE(Doc.find("EndHTML:00000311\r\n"), std::string::npos);
    EXPECT_NE(Doc.find("StartFragment:00000269\r\n"), std::string::npos);
    EXPECT_NE(Doc.find("EndFragment:00000279\r\n"), std::string::npos);
    EXPECT_EQ(Doc.substr(97, 9), "<!DOCTYPE");
    EXPECT_EQ(Doc.substr(269, 10), "0123456789");
    EXPECT_EQ(Doc.size(), 311u);

    String Wide = U("é€");   // 5 bytes in UTF-8
    WrapHTMLClipboard(Wide);
    const std::string WideDoc = S8(Wide);
    EXPECT_NE(WideDoc.find("EndFragment:00000274"), std::string::npos);
    EXPECT_EQ(WideDoc.substr(269, 5), "é€");
    EXPECT_EQ(WideDoc.size(), 306u);
}

TEST(KivUtilCodec, AutoLinkURL) {
    String Dest = u"untouched";
    EXPECT_TRUE(AutoLinkURL(u"see ABC:x/y, now", u"ABC:", Dest));
    EXPECT_EQ(S8(Dest), "see <a href=\"ABC:x/y\">ABC:x/y</a>, now");
    EXPECT_TRUE(AutoLinkURL(u"<b> http://a.b/c_d", u"HTTP://", Dest));
    EXPECT_EQ(S8(Dest), "&lt;b&gt; <a href=\"http://a.b/c_d\">http://a.b/c_d</a>");
    Dest = u"untouched";
    EXPECT_FALSE(AutoLinkURL(u"no link", u"HTTP://", Dest));
    EXPECT_EQ(S8(Dest), "untouched");
}

}  // namespace
