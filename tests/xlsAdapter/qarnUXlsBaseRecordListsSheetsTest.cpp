// The BOUNDSHEET record list: names and visibility by sheet index, and a cached size that
// follows renames.
#include <gtest/gtest.h>

#include "tests/xlsAdapter/RecordClassTestKit.h"
#include "xlsAdapter/qarnUXlsBaseRecordListsSheets.h"

using namespace xlstest;

TEST(BoundSheetList, RenamesKeepTheCachedSizeExact) {
    TBoundSheetRecordList L;
    L.Add(TBoundSheetRecord::CreateNew(0, u"Sheet1"));
    L.Add(TBoundSheetRecord::CreateNew(0x0201, u"Chart"));
    EXPECT_EQ(L.TotalSize(), (4 + 6 + 2 + 6) + (4 + 6 + 2 + 5));
    L.SetSheetName(0, u"A much longer name");
    EXPECT_EQ(L.GetSheetName(0), u"A much longer name");
    EXPECT_EQ(L.TotalSize(), (4 + 6 + 2 + 18) + (4 + 6 + 2 + 5));
    L.SetSheetName(1, u"\u0416");
    EXPECT_EQ(L.TotalSize(), (4 + 6 + 2 + 18) + (4 + 6 + 2 + 2));
    const int64_t Size = L.TotalSize();
    EXPECT_EQ(static_cast<int64_t>(Written([&](TOle2File& F) { L.SaveToStream(F); }, static_cast<size_t>(Size)).size()), Size);
    EXPECT_EQ(MessageOf([&] { L.SetSheetName(0, String(300, u'x')); }), Msg(ErrInvalidStringRecord));
    EXPECT_EQ(L.TotalSize(), Size);
}

TEST(BoundSheetList, VisibilityUsesTheLowTwoBits) {
    TBoundSheetRecordList L;
    L.Add(TBoundSheetRecord::CreateNew(0x0203, u"S"));
    EXPECT_EQ(L.GetSheetVisible(0), sv_Visible);   // 3 is no visibility of its own
    L.SetSheetVisible(0, sv_Hidden);
    EXPECT_EQ(L.GetSheetVisible(0), sv_Hidden);
    EXPECT_EQ(L.Items(0)->OptionFlags(), 0x0201);
    L.SetSheetVisible(0, sv_VeryHidden);
    EXPECT_EQ(L.GetSheetVisible(0), sv_VeryHidden);
    L.SetSheetVisible(0, sv_Visible);
    EXPECT_EQ(L.Items(0)->OptionFlags(), 0x0200);
    EXPECT_THROW(L.GetSheetName(1), EListError);
}
