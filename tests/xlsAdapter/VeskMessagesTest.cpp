// The engine's value types and helper routines.
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include "xlsAdapter/qarnUVeskMessages.h"

namespace {

String MessageOf(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const Exception& E) {
        return E.Message();
    }
    return u"(nothing raised)";
}

std::string ExecutableFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

TEST(VeskHelpers, ColumnLetters) {
    const std::pair<int, const char16_t*> Cases[] = {
        {1, u"A"}, {26, u"Z"}, {27, u"AA"}, {52, u"AZ"}, {53, u"BA"}, {256, u"IV"}, {702, u"ZZ"}, {703, u"AAA"},
    };
    for (const auto& [Col, Letters] : Cases) EXPECT_EQ(ColumnToLetters(Col), Letters) << Col;
}

TEST(VeskHelpers, UpperCaseUnicodeMakesSheetNamesMatchWithoutCase) {
    EXPECT_EQ(UpperCaseUnicode(U("preços ação")), U("PREÇOS AÇÃO"));
    EXPECT_EQ(UpperCaseUnicode(U("Folha1")), UpperCaseUnicode(U("FOLHA1")));
}

TEST(VeskHelpers, NamedRangesAndRanges) {
    TXlsNamedRange R{u"Total", u"=Sheet1!$A$1", 32, 3};
    InitNamedRange(R);
    EXPECT_TRUE(R.Name.empty());
    EXPECT_TRUE(R.RangeFormula.empty());
    EXPECT_EQ(R.OptionFlags, 0);
    EXPECT_EQ(R.NameSheetIndex, 0);

    const TXlsCellRange OneBased{2, 3, 4, 5};
    const TXlsCellRange ZeroBased = OffsetRange(OneBased, -1, -1);
    EXPECT_EQ(ZeroBased.Left, 1);
    EXPECT_EQ(ZeroBased.Top, 2);
    EXPECT_EQ(ZeroBased.Right, 3);
    EXPECT_EQ(ZeroBased.Bottom, 4);
    const TXlsCellRange Moved = OffsetRange(OneBased, 10, 0);
    EXPECT_EQ(Moved.Top, 13);
    EXPECT_EQ(Moved.Left, 2);
}

TEST(VeskHelpers, RecordsHaveTheFileFormatsLayout) {
    EXPECT_EQ(sizeof(TClientAnchor), 18u);
    EXPECT_EQ(static_cast<int>(fbs_Slanted_dash_dot), 13);
    EXPECT_EQ(static_cast<int>(xli_Unknown), 5);
    EXPECT_EQ(static_cast<int>(at_DontMoveAndDontResize), 2);
    TXlsCellValue V;
    EXPECT_EQ(V.XF, -1);
    EXPECT_TRUE(V.Value.IsEmpty());
}

TEST(VeskHelpers, VariantToText) {
    EXPECT_EQ(VariantToText(Null()), u"");
    EXPECT_EQ(VariantToText(Variant(U("x"))), u"x");
    EXPECT_EQ(VariantToText(Variant(42)), u"42");
}

TEST(VeskHelpers, RootedPaths) {
    EXPECT_TRUE(IsRootedPath(u"C:\\data\\a.xls"));
    EXPECT_TRUE(IsRootedPath(u"c:a.xls"));
    EXPECT_TRUE(IsRootedPath(u"\\\\server\\share\\a.xls"));
    EXPECT_TRUE(IsRootedPath(u"/tmp/a.xls"));
    EXPECT_FALSE(IsRootedPath(u"a.xls"));
    EXPECT_FALSE(IsRootedPath(u"data\\a.xls"));
    EXPECT_FALSE(IsRootedPath(u""));
}

TEST(VeskHelpers, SearchFileOnPath) {
    const auto Dir = std::filesystem::temp_directory_path() / "vesk-search-test";
    std::filesystem::create_directories(Dir);
    std::ofstream(Dir / "book.xls") << "x";
    const String Folder = Utf8ToString(Dir.string());
    const String Full = Utf8ToString((Dir / "book.xls").string());

    EXPECT_EQ(SearchFileOnPath(u"", Full), Full);
    EXPECT_EQ(SearchFileOnPath(u"/elsewhere", Full), Full);   // a rooted name ignores the path
    EXPECT_EQ(SearchFileOnPath(Folder, u"book.xls"), Folder + u"/book.xls");
    EXPECT_EQ(SearchFileOnPath(Folder + u"/", u"book.xls"), Folder + u"/book.xls");
    EXPECT_EQ(MessageOf([&] { SearchFileOnPath(Folder, u"none.xls"); }),
              u"Can't find the file \"" + Folder + u"/none.xls\"");
    EXPECT_EQ(MessageOf([&] { SearchFileOnPath(u"", Full + u"x"); }), u"Can't find the file \"" + Full + u"x\"");
    EXPECT_EQ(MessageOf([] { SearchFileOnPath(u"  ", u"vesk-no-such-file.xls"); }),
              u"Can't find the file \"vesk-no-such-file.xls\"");
    std::filesystem::remove_all(Dir);

    // With no path a bare name is looked for beside the executable.
    const auto Beside = std::filesystem::path(ExecutableFolder()) / "vesk-beside-test.xls";
    std::ofstream(Beside) << "x";
    EXPECT_EQ(SearchFileOnPath(u"", u"vesk-beside-test.xls"), Utf8ToString(Beside.string()));
    std::filesystem::remove(Beside);
}

TEST(VeskHelpers, CachedLocaleRecords) {
    TFormatSettings& Default = DefaultFormatSettings();
    EXPECT_NE(Default.DecimalSeparator, 0);
    EXPECT_EQ(&Default, &DefaultFormatSettings());
    const TFormatSettings& Invariant = InvariantFormatSettings();
    EXPECT_EQ(Invariant.DecimalSeparator, u'.');
    EXPECT_EQ(Invariant.LongMonthNames[0], u"January");
    EXPECT_EQ(&Invariant, &InvariantFormatSettings());

    TFormatSettings S;
    S.TimeAMString.clear();
    S.TimePMString = u"pm";
    EnsureAmPm(S);
    EXPECT_EQ(S.TimeAMString, u"AM");
    EXPECT_EQ(S.TimePMString, u"pm");
}

TEST(VeskHelpers, TryValNumber) {
    struct {
        const char16_t* Text;
        bool Ok;
        double Value;
    } Cases[] = {
        {u"1.5", true, 1.5},   {u"-2e3", true, -2000}, {u"+.5", true, 0.5},  {u"  12", true, 12},
        {u"1E-2", true, 0.01}, {u"1,5", false, 0},     {u"", false, 0},      {u"1.5x", false, 0},
        {u"e5", false, 0},     {u"1e", false, 0},      {u"12 ", false, 0},   {u".", false, 0},
    };
    for (const auto& C : Cases) {
        Extended V = -99;
        EXPECT_EQ(TryValNumber(C.Text, V), C.Ok) << StringToUtf8(C.Text);
        if (C.Ok) { EXPECT_DOUBLE_EQ(static_cast<double>(V), C.Value); }
    }
}

TEST(VeskHelpers, MatchesAtAndReplaceOutsideQuotes) {
    EXPECT_TRUE(MatchesAt(u"bc", u"abcd", 2));
    EXPECT_FALSE(MatchesAt(u"cde", u"abcd", 3));   // S too short
    EXPECT_FALSE(MatchesAt(u"ab", u"abcd", 0));
    EXPECT_EQ(ReplaceOutsideQuotes(u"h:mm AMPM \"AMPM\"", u"AMPM", u"AM/PM"), u"h:mm AM/PM \"AMPM\"");
    EXPECT_EQ(ReplaceOutsideQuotes(u"hh ampm", u"AMPM", u"AM/PM"), u"hh AM/PM");
    EXPECT_EQ(ReplaceOutsideQuotes(u"x", u"", u"y"), u"x");
}

TEST(VeskHelpers, IsRealDate) {
    EXPECT_TRUE(IsRealDate(u"15/3/2023", 45000));
    EXPECT_TRUE(IsRealDate(u"10:30", 0.4375));    // a time of day counts
    EXPECT_TRUE(IsRealDate(u"12", 0.5));
    EXPECT_FALSE(IsRealDate(u"1.5", 0.2));        // a decimal number read as a time
    EXPECT_FALSE(IsRealDate(u"1.2.3", 0.1));
    EXPECT_TRUE(IsRealDate(u"-1.5", 0.2));
}

TEST(VeskHelpers, DaySerialsAndTheRuntimesDates) {
    TDateTime DT = 0;
    ASSERT_TRUE(SerialToDateTime(1, false, DT));
    EXPECT_EQ(DT, EncodeDate(1900, 1, 1));
    ASSERT_TRUE(SerialToDateTime(59.5, false, DT));
    EXPECT_EQ(DT, EncodeDate(1900, 2, 28) + 0.5);
    EXPECT_FALSE(SerialToDateTime(60.25, false, DT));   // 29 February 1900
    ASSERT_TRUE(SerialToDateTime(61, false, DT));
    EXPECT_EQ(DT, EncodeDate(1900, 3, 1));
    ASSERT_TRUE(SerialToDateTime(0.75, false, DT));
    EXPECT_EQ(DT, 0.75);
    ASSERT_TRUE(SerialToDateTime(0, true, DT));
    EXPECT_EQ(DT, EncodeDate(1904, 1, 1));

    EXPECT_EQ(DateTimeToSerial(EncodeDate(1900, 1, 1), false), 1);
    EXPECT_EQ(DateTimeToSerial(EncodeDate(1900, 3, 1), false), 61);
    EXPECT_EQ(DateTimeToSerial(EncodeDate(2023, 3, 15), false), 45000);
    EXPECT_EQ(DateTimeToSerial(EncodeDate(1904, 1, 2), true), 1);
}

TEST(VeskHelpers, FormatDateTimeSafe) {
    const TFormatSettings En = TFormatSettings::EnglishUS();
    EXPECT_EQ(FormatDateTimeSafe(u"dd/mm/yyyy", false, En, 45000), u"15/03/2023");
    EXPECT_EQ(FormatDateTimeSafe(u"dd/mm/yyyy", false, En, 1), u"01/01/1900");
    EXPECT_EQ(FormatDateTimeSafe(u"dd/mm/yyyy", true, En, 1), u"02/01/1904");
    EXPECT_EQ(FormatDateTimeSafe(u"dd/mm/yyyy", false, En, 60), u"##");
    EXPECT_EQ(FormatDateTimeSafe(u"dd/mm/yyyy", false, En, NAN), u"##");
    EXPECT_EQ(FormatDateTimeSafe(u"dd/mm/yyyy", false, En, 1e12), u"##");
}

class TextToDateTime : public ::testing::Test {
protected:
    void SetUp() override {
        FSavedDefault = DefaultFormatSettings();
        DefaultFormatSettings() = TFormatSettings::EnglishUS();
    }
    void TearDown() override { DefaultFormatSettings() = FSavedDefault; }

private:
    TFormatSettings FSavedDefault;
};

TEST_F(TextToDateTime, BareTimeOfDay) {
    double V = 0;
    String Fmt;
    bool HasTime = false, HasDate = true;
    ASSERT_TRUE(TryTextToDateTime(u"12:30", V, Fmt, nullptr, u"", u"", HasTime, HasDate));
    EXPECT_TRUE(HasTime);
    EXPECT_FALSE(HasDate);
    EXPECT_EQ(Fmt, u"h:mm AM/PM");   // the short time format with AMPM spelt the spreadsheet's way
    EXPECT_NEAR(V, 12.5 / 24, 1e-12);
}

TEST_F(TextToDateTime, DatesGiveTheSpreadsheetsSerials) {
    double V = 0;
    String Fmt;
    bool HasTime = true, HasDate = false;
    ASSERT_TRUE(TryTextToDateTime(u"3/15/2023", V, Fmt, nullptr, u"", u"", HasTime, HasDate));
    EXPECT_TRUE(HasDate);
    EXPECT_FALSE(HasTime);
    EXPECT_EQ(Fmt, u"M/d/yyyy");
    EXPECT_EQ(V, 45000);
    ASSERT_TRUE(TryTextToDateTime(u"1/1/1900", V, Fmt, nullptr, u"", u"", HasTime, HasDate));
    EXPECT_EQ(V, 1);
    ASSERT_TRUE(TryTextToDateTime(u"3/15/2023 18:00", V, Fmt, nullptr, u"hh:mm", u"dd/mm/yyyy", HasTime, HasDate));
    EXPECT_TRUE(HasDate);
    EXPECT_TRUE(HasTime);
    EXPECT_EQ(Fmt, u"dd/mm/yyyy hh:mm");
    EXPECT_EQ(V, 45000.75);
}

TEST_F(TextToDateTime, NumbersAndWordsAreNoDates) {
    double V = 0;
    String Fmt;
    bool HasTime = false, HasDate = false;
    EXPECT_FALSE(TryTextToDateTime(u"abc", V, Fmt, nullptr, u"", u"", HasTime, HasDate));
    EXPECT_FALSE(TryTextToDateTime(u"42", V, Fmt, nullptr, u"", u"", HasTime, HasDate));
    EXPECT_TRUE(Fmt.empty());
}

TEST(VeskMessages, Texts) {
    EXPECT_EQ(Format(SVeskIndexOutOfRange, {7, u"Pictures", 0, 3}),
              u"The index \"7\" of the property \"Pictures\" is not in the range 0-3");
    EXPECT_EQ(Format(SVeskInvalidNamedRange, {u"1abc"}), u"Invalid named range: \"1abc\"");
    EXPECT_EQ(String(SVeskTrue) + SVeskFalse, u"TRUEFALSE");
}

}  // namespace
