// Integer lists with their comma text and notifications, and sort key lists with their text.
#include <gtest/gtest.h>
#include "grid/core/IntList.h"
#include "host/rtl/StringList.h"

namespace {
std::vector<int> ValuesOf(const TIntList& L) { return L.Items(); }
}  // namespace

TEST(IntList, WhichOperationsNotify) {
    TIntList L(3, 4);
    std::vector<std::string> Log;
    L.OnChange = [&](TObject* S, int C, int R) {
        Log.push_back(std::to_string(C) + "," + std::to_string(R));
        EXPECT_EQ(S, &L);
    };
    L.Add(1);
    L.Insert(0, 5);
    L.SetInteger(1, 7);
    L.DeleteValue(42);
    L.DeleteValue(5);
    L.Clear();
    EXPECT_EQ(Log, (std::vector<std::string>{"3,4", "3,4", "3,4"}));
}

TEST(IntList, CommaTextBothWays) {
    TIntList L(0, 0);
    EXPECT_EQ(L.StrValue(), u"");
    L.SetStrValue(u"1 2,3");
    EXPECT_EQ(ValuesOf(L), (std::vector<int>{1, 2, 3}));
    L.Clear();
    L.Add(3);
    L.Add(-1);
    L.Add(12);
    EXPECT_EQ(L.StrValue(), u"3,-1,12");
    EXPECT_THROW(L.SetStrValue(u"4,x,5"), EConvertError);
    EXPECT_EQ(ValuesOf(L), (std::vector<int>{4}));
}

TEST(IntList, IndexErrorsChangeNothing) {
    TIntList L(0, 0);
    L.Add(1);
    EXPECT_THROW(L.Delete(1), EListError);
    EXPECT_THROW(L.Insert(3, 0), EListError);
    EXPECT_THROW(L.GetInteger(-1), EListError);
    EXPECT_EQ(ValuesOf(L), (std::vector<int>{1}));
}

TEST(SortIndexList, TextFormCases) {
    struct Case {
        const char16_t* Text;
        std::vector<int> Columns;
        std::vector<bool> Ascending;
    };
    const Case Cases[] = {
        {u"u3;;d1;", {3, 1}, {true, false}},
        {u"U5", {5}, {false}},
        {u"u", {}, {}},
        {u"u12x", {12}, {true}},
        {u"ua", {0}, {true}},
        {u"d$1F", {31}, {false}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(StringToUtf8(C.Text));
        TSortIndexList L;
        L.LoadFromString(C.Text);
        ASSERT_EQ(L.Count(), int(C.Columns.size()));
        for (int i = 0; i < L.Count(); ++i) {
            EXPECT_EQ(L.GetSortColumns(i), C.Columns[size_t(i)]);
            EXPECT_EQ(L.GetSortDirections(i), C.Ascending[size_t(i)]);
        }
    }
}

TEST(SortIndexList, SavesLow16BitsWithDirections) {
    TSortIndexList L;
    L.AddIndex(2, true);
    L.AddIndex(0, false);
    EXPECT_EQ(L.SaveToString(), u"u2;d0");
    TSortIndexList Wide;
    Wide.AddIndex(70000, true);
    EXPECT_EQ(Wide.SaveToString(), u"u4464");
    EXPECT_EQ(TSortIndexList().SaveToString(), u"");
}

TEST(SortIndexList, ToggleFindAndSetters) {
    TSortIndexList L;
    L.AddIndex(4, true);
    L.AddIndex(4, false);
    EXPECT_EQ(L.FindIndex(4), 0);
    L.ToggleIndex(4);
    EXPECT_FALSE(L.GetSortDirections(0));
    EXPECT_FALSE(L.GetSortDirections(1));
    L.ToggleIndex(9);
    EXPECT_EQ(L.Count(), 2);
    L.SetSortColumns(1, 6);
    EXPECT_EQ(L.GetSortColumns(1), 6);
    EXPECT_FALSE(L.GetSortDirections(1));
    L.SetSortDirections(1, true);
    EXPECT_EQ(L.GetInteger(1), 6);
}
