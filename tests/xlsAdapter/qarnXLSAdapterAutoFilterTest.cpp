// The autofilter through the access class: the AUTOFILTERINFO record, one drop-down button per
// filtered column in the drawing, the sheet's built-in filter-database name, and their removal.
#include <gtest/gtest.h>
#include "SheetViewTestSupport.h"

namespace {

using namespace xlsbooktest;
using namespace viewtest;

std::vector<int> RangeOf(TXLSFile& X) {
    const TXlsCellRange R = X.GetAutoFilterRange();
    return {R.Left, R.Top, R.Right, R.Bottom};
}

// The drop-down buttons of a saved worksheet: OBJ records of drop-down lists (object type 0x14).
int DropDownObjects(const std::vector<TRawRecord>& Sheet) {
    int Count = 0;
    for (const TRawRecord& R : Sheet)
        if (R.Id == 0x005D && R.Bytes.size() >= 6 && WordAt(R.Bytes, 0) == 0x15 && WordAt(R.Bytes, 4) == 0x14) ++Count;
    return Count;
}

std::unique_ptr<TXLSFile> NewBook(int SheetCount) {
    auto X = std::make_unique<TXLSFile>(nullptr);
    X->Connect();
    X->NewFile(SheetCount);
    return X;
}

TEST(XLSAdapterAutoFilterTest, FilterOnTheFirstRow) {
    auto X = NewBook(2);
    X->SetActiveSheet(2);
    X->SetAutoFilter(1, 3, 5);
    EXPECT_TRUE(X->HasAutoFilter());
    EXPECT_EQ(RangeOf(*X), (std::vector<int>{3, 1, 5, 1}));
    EXPECT_TRUE(X->HasAutoFilter(1, 3));
    EXPECT_TRUE(X->HasAutoFilter(1, 5));
    EXPECT_FALSE(X->HasAutoFilter(1, 6));
    EXPECT_FALSE(X->HasAutoFilter(2, 4));
    ASSERT_EQ(X->GetExcelNameCount(), 1);
    EXPECT_EQ(X->GetRangeName(1), String(1, char16_t(13)));
    EXPECT_EQ(X->GetRangeSheet(1), 2);
    X->SetActiveSheet(1);
    EXPECT_FALSE(X->HasAutoFilter());
    EXPECT_EQ(RangeOf(*X), (std::vector<int>{0, 0, 0, 0}));

    const std::vector<uint8_t> Saved = SaveBytes(*X);
    const TGroups G = Substreams(Saved);
    EXPECT_EQ(DataOf(G[2], 0x009D), (std::vector<uint8_t>{3, 0}));
    EXPECT_EQ(DropDownObjects(G[2]), 3);
    EXPECT_EQ(DropDownObjects(G[1]), 0);
    // The built-in name: hidden and built-in, local to the second sheet, its area absolute.
    const std::vector<uint8_t> Name = DataOf(G[0], 0x0018);
    ASSERT_GE(Name.size(), 16u);
    EXPECT_EQ(WordAt(Name, 0) & 0x0021, 0x0021);
    EXPECT_EQ(WordAt(Name, 8), 2);

    auto Back = OpenBytes(Saved);
    Back->SetActiveSheet(2);
    EXPECT_TRUE(Back->HasAutoFilter());
    EXPECT_EQ(RangeOf(*Back), (std::vector<int>{3, 1, 5, 1}));
}

TEST(XLSAdapterAutoFilterTest, ReplacingAndRemoving) {
    auto X = NewBook(1);
    X->SetAutoFilter(2, 1, 4);
    X->SetAutoFilter(3, 2, 3);
    EXPECT_EQ(X->GetExcelNameCount(), 1);
    EXPECT_EQ(RangeOf(*X), (std::vector<int>{2, 3, 3, 3}));
    const TGroups G = Substreams(SaveBytes(*X));
    EXPECT_EQ(DataOf(G[1], 0x009D), (std::vector<uint8_t>{2, 0}));
    EXPECT_EQ(DropDownObjects(G[1]), 2);

    // Columns given the wrong way round remove the filter; the name stays.
    X->SetAutoFilter(3, 4, 2);
    EXPECT_FALSE(X->HasAutoFilter());
    EXPECT_EQ(RangeOf(*X), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(X->GetExcelNameCount(), 1);
    const TGroups After = Substreams(SaveBytes(*X));
    EXPECT_FALSE(Has(After[1], 0x009D));
    EXPECT_EQ(DropDownObjects(After[1]), 0);

    X->SetAutoFilter(1, 1, 1);
    X->RemoveAutoFilter();
    EXPECT_FALSE(X->HasAutoFilter());
    EXPECT_EQ(DropDownObjects(Substreams(SaveBytes(*X))[1]), 0);
}

// A filter outside the sheet is refused before anything changes.
TEST(XLSAdapterAutoFilterTest, CellsOutsideTheSheetAreRefused) {
    auto X = NewBook(1);
    EXPECT_THROW(X->SetAutoFilter(0, 1, 2), Exception);
    EXPECT_THROW(X->SetAutoFilter(1, 1, 257), Exception);
    EXPECT_FALSE(X->HasAutoFilter());
    EXPECT_EQ(X->GetExcelNameCount(), 0);
}

}  // namespace

namespace {

// Drop-down buttons share the drawing with the sheet's pictures: adding and removing them keeps
// the pictures.
TEST(XLSAdapterAutoFilterTest, ButtonsBesidePictures) {
    auto X = NewBook(1);
    TImageProperties P;
    P.Col1 = 2, P.Row1 = 4, P.Col2 = 4, P.Row2 = 8;
    X->AddImage(ByteArray(), xli_Bmp, P, at_MoveAndResize);
    X->SetAutoFilter(1, 1, 3);
    auto Back = OpenBytes(SaveBytes(*X));
    EXPECT_EQ(Back->GetPicturesCount(-1), 1);
    EXPECT_TRUE(Back->HasAutoFilter(1, 3));
    EXPECT_EQ(DropDownObjects(Substreams(SaveBytes(*Back))[1]), 3);
    Back->RemoveAutoFilter();
    auto Again = OpenBytes(SaveBytes(*Back));
    EXPECT_EQ(Again->GetPicturesCount(-1), 1);
    EXPECT_EQ(DropDownObjects(Substreams(SaveBytes(*Again))[1]), 0);
}

}  // namespace
