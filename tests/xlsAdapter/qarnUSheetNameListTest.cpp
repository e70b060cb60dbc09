// Sheet names: unique names that differ in case, numbered names for inserted sheets, renames
// that leave the list unchanged when they fail, and legal names made from any text.
#include <gtest/gtest.h>

#include "tests/xlsAdapter/RecordClassTestKit.h"
#include "xlsAdapter/qarnUSheetNameList.h"

using namespace xlstest;

namespace {

std::vector<String> Names(const TSheetNameList& L) {
    std::vector<String> R;
    for (int I = 0; I < L.Count(); ++I) R.push_back(L.Items(I).FullName());
    return R;
}

}  // namespace

TEST(SheetNames, NamesThatDifferInCaseAreDifferentNames) {
    TSheetNameList L;
    L.Add(u"Data");
    L.Add(u"data");
    EXPECT_EQ(L.Count(), 2);
    EXPECT_EQ(MessageOf([&] { L.Add(u"Data"); }), Msg(ErrSheetNameExists, {u"Data"}));
    EXPECT_EQ(L.Count(), 2);
    // Ordered by length, then by code units.
    L.Add(u"Zz");
    L.Add(u"Abcde");
    EXPECT_EQ(Names(L), (std::vector<String>{u"Zz", u"Data", u"data", u"Abcde"}));
    int Index = -1;
    EXPECT_TRUE(L.FindFullString(u"data", Index));
    EXPECT_EQ(Index, 2);
    EXPECT_FALSE(L.FindFullString(u"Dat", Index));
    EXPECT_EQ(Index, 1);
}

TEST(SheetNames, InsertedSheetsGetTheFirstFreeNumber) {
    TSheetNameList L;
    for (const char16_t* N : {u"Sheet1", u"Sheet2", u"Sheet3"}) L.Add(N);
    EXPECT_EQ(L.AddUniqueName(u"Sheet"), u"Sheet");
    EXPECT_EQ(L.AddUniqueName(u"Sheet"), u"Sheet4");
    EXPECT_EQ(L.AddUniqueName(u"Sheet"), u"Sheet5");
    EXPECT_EQ(L.AddUniqueName(u"Other"), u"Other");
    EXPECT_EQ(Names(L), (std::vector<String>{u"Other", u"Sheet", u"Sheet1", u"Sheet2", u"Sheet3", u"Sheet4", u"Sheet5"}));
    L.DeleteSheet(u"Sheet4");
    EXPECT_EQ(L.AddUniqueName(u"Sheet"), u"Sheet4");

    // A name that is there already is never handed out again, whatever the roots look like.
    TSheetNameList M;
    M.Add(u"Sheet");
    M.AddUniqueName(u"A");
    for (int I = 0; I < 12; ++I) M.AddUniqueName(u"A");
    const String Next = M.AddUniqueName(u"Sheet");
    EXPECT_EQ(Next, u"Sheet1");
    std::vector<String> All = Names(M);
    std::sort(All.begin(), All.end());
    EXPECT_EQ(std::adjacent_find(All.begin(), All.end()), All.end());
}

TEST(SheetNames, RenamesAndDeletions) {
    TSheetNameList L;
    L.Add(u"One");
    L.Add(u"Two");
    L.Rename(u"One", u"One");   // its own name: nothing happens
    L.Rename(u"One", u"First");
    EXPECT_EQ(Names(L), (std::vector<String>{u"Two", u"First"}));
    EXPECT_EQ(MessageOf([&] { L.Rename(u"First", u"Two"); }), Msg(ErrSheetNameExists, {u"Two"}));
    EXPECT_EQ(Names(L), (std::vector<String>{u"Two", u"First"}));
    EXPECT_EQ(MessageOf([&] { L.Rename(u"Missing", u"Third"); }), Msg(ErrLogicalError));
    EXPECT_EQ(MessageOf([&] { L.DeleteSheet(u"Missing"); }), Msg(ErrLogicalError));
    EXPECT_EQ(Names(L), (std::vector<String>{u"Two", u"First"}));
    L.DeleteSheet(u"Two");
    EXPECT_EQ(Names(L), (std::vector<String>{u"First"}));
}

TEST(SheetNames, ValidNamesAreMadeFromAnyText) {
    const String Forty = u"abc:def/ghi\\jk?lm[no]pq*rstuvwxyz0123456";
    ASSERT_EQ(Forty.size(), 40u);
    EXPECT_EQ(TSheetNameList::MakeValidSheetName(Forty), u"abc.def_ghi_jk_lm_no_pq_rstuvwx");
    EXPECT_EQ(TSheetNameList::MakeValidSheetName(u""), u"");
    EXPECT_EQ(TSheetNameList::MakeValidSheetName(u"\u0416 'quoted'"), u"\u0416 'quoted'");
}
