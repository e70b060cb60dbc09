// Range texts read into integer lists and written back.
#include "editors/KivRangeList.h"
#include "tests/editors/EditorsTestUtil.h"

using namespace EditorsTests;

namespace {
class KivRangeList : public EditorsTest {};

std::vector<int> Items(const TRangeList& L) {
    std::vector<int> V;
    for (int I = 0; I < L.Count(); ++I) V.push_back(L.GetInteger(I));
    return V;
}
}  // namespace

TEST_F(KivRangeList, RangeTextsGiveTheirIntegers) {
    struct TCase {
        const char* Text;
        std::vector<int> Values;
        bool Ok;
    };
    const TCase Cases[] = {
        {"1-3,5;7-8", {1, 2, 3, 5, 7, 8}, true},
        {"3-1", {}, true},
        {"1,x", {1}, false},
        {"1,,2", {1, 2}, false},
        {"1-3,2", {1, 2, 3}, true},
        {"", {}, true},
        {"-4", {}, false},
        {"10", {10}, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Text);
        TRangeList L;
        EXPECT_EQ(L.StrToList(Utf8ToString(C.Text)), C.Ok);
        EXPECT_EQ(Items(L), C.Values);
    }
}

TEST_F(KivRangeList, ListsAreWrittenAsSortedRuns) {
    TRangeList L;
    L.StrToList(u"8,7,1-3,5");
    EXPECT_EQ(L.ToRangeStr(), u"1-3,5,7-8");
    L.Add(4);
    L.Add(4);
    EXPECT_EQ(L.Count(), 7);
    EXPECT_EQ(L.ToRangeStr(), u"1-5,7-8");
    TRangeList Empty;
    EXPECT_EQ(Empty.ToRangeStr(), u"");   // an empty list is an empty text
    L.Clear();
    L.AddMultiple(2147483646, 2);
    EXPECT_EQ(L.ToRangeStr(), u"2147483646-2147483647");
}

TEST_F(KivRangeList, TheEditReadsAndWritesItsValue) {
    TForm* F = ShownForm();
    auto* E = Place<TKivEdit>(F, 10, 10);
    E->SetEditType(etRange);
    E->SetText(u"1-3,5");
    TRangeList L;
    EXPECT_TRUE(E->RangeStrToList(&L));
    EXPECT_EQ(Items(L), (std::vector<int>{1, 2, 3, 5}));
    L.Add(4);
    E->ListToRangeStr(&L);
    EXPECT_EQ(E->Text(), u"1-5");
    TRangeList Empty;
    E->ListToRangeStr(&Empty);
    EXPECT_EQ(E->Text(), u"");
}
