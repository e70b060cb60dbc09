// The sorted column's header seen on screen: the direction mark in both directions, the
// application's glyphs, index-sort markers, header colours; and a header click with
// AutoColumnMerge merging equal neighbours again after the sort.
#include "tests/grid/GridPixelFixture.h"
#include "tests/support/HostTest.h"
#include "tests/support/InputSim.h"

using namespace GridTests;

namespace {
class SortHeader : public GridPixels {
protected:
    void Sorted(int Col, TSortDirection Dir) {
        Grid->SortSettings()->SetShow(true);
        for (int r = 1; r < Grid->RowCount(); ++r) Grid->SetCells(Col, r, IntToStr(r * 7 % 5));
        Grid->SetCells(Col, 0, u"Ab");
        Grid->Sort(Col, Dir);
        Repaint();
    }
    // The box of the pixels near a colour in the header cell of column c.
    TRect Marks(int c, TColor Color, int Tol = 8) { return Box(c, 0, Is(Color, Tol)); }
};

TEST_F(SortHeader, DirectionMarkSitsAfterTheTextAndPointsTheSortsWay) {
    for (TSortDirection Dir : {sdAscending, sdDescending}) {
        SCOPED_TRACE(int(Dir));
        Sorted(2, Dir);
        EXPECT_TRUE(Marks(1, TColor(0x808080), 12).IsEmpty());   // only the sorted column
        // The mark: grey and white pixels right of the text.
        const int TextW = Grid->Canvas()->TextWidth(u"Ab");
        const TRect H = Grid->CellRect(2, 0);
        auto IsGrey = Is(TColor(0x808080), 12), IsWhite = Is(clWhite, 12);
        TRect M(10000, 10000, -1, -1);
        for (int y = H.Top; y < H.Bottom - 2; ++y)
            for (int x = H.Left + TextW + 3; x < H.Right - 1; ++x)
                if (IsGrey(At(x, y)) || IsWhite(At(x, y)))
                    M = TRect(std::min(M.Left, x), std::min(M.Top, y), std::max(M.Right, x + 1), std::max(M.Bottom, y + 1));
        ASSERT_GE(M.Right, 0);
        EXPECT_NEAR((M.Left + M.Right) / 2 - H.Left, TextW + 10, 2);
        EXPECT_NEAR(M.Right - M.Left, 9, 1);
        EXPECT_NEAR(M.Bottom - M.Top, 9, 1);
        EXPECT_NEAR((M.Top + M.Bottom) / 2, (H.Top + H.Bottom) / 2, 2);   // centred on the cell
        auto InRow = [&](int y, const std::function<bool(uint32_t)>& Test) {
            int N = 0;
            for (int x = M.Left; x < M.Right; ++x) N += Test(At(x, y));
            return N;
        };
        // Descending: a grey base along the top; ascending: a white base along the bottom.
        if (Dir == sdDescending) {
            EXPECT_GE(InRow(M.Top, IsGrey), 7);
            EXPECT_LE(InRow(M.Bottom - 1, IsWhite), 2);
        } else {
            EXPECT_GE(InRow(M.Bottom - 1, IsWhite), 7);
            EXPECT_LE(InRow(M.Top, IsGrey), 2);
        }
    }
}

TEST_F(SortHeader, TheApplicationsGlyphsReplaceTheMark) {
    // Each glyph: a square of its colour inside a border of the transparent colour.
    TBitmap Up(8, 8), Down(8, 8);
    for (auto [B, C] : {std::pair{&Up, clRed}, std::pair{&Down, clBlue}}) {
        B->Canvas()->Brush()->SetColor(clFuchsia);
        B->Canvas()->FillRect(TRect(0, 0, 8, 8));
        B->Canvas()->Brush()->SetColor(C);
        B->Canvas()->FillRect(TRect(1, 1, 7, 7));
    }
    Grid->SortSettings()->SetUpGlyph(&Up);
    Grid->SortSettings()->SetDownGlyph(&Down);
    Sorted(2, sdAscending);
    EXPECT_EQ(Count(2, 0, Is(clRed)), 36);
    EXPECT_EQ(Count(2, 0, Is(clFuchsia)), 0);   // the border is transparent
    EXPECT_EQ(Count(2, 0, Is(clBlue)), 0);
    Sorted(2, sdDescending);
    EXPECT_EQ(Count(2, 0, Is(clBlue)), 36);
    EXPECT_EQ(Count(2, 0, Is(clRed)), 0);
}

TEST_F(SortHeader, IndexSortMarksEveryIndexedColumn) {
    Grid->SortSettings()->SetShow(true);
    Grid->SortSettings()->IndexShow = true;
    Grid->SortSettings()->IndexColor = clYellow;
    for (int r = 1; r < Grid->RowCount(); ++r) Grid->SetCells(1, r, IntToStr(r % 2)), Grid->SetCells(3, r, IntToStr(r));
    Grid->SortIndexes()->AddIndex(3, false);
    Grid->SortIndexes()->AddIndex(1, true);
    Grid->QSortIndexed();
    Repaint();
    EXPECT_GT(Count(1, 0, Is(clYellow)), 20);
    EXPECT_GT(Count(3, 0, Is(clYellow)), 20);
    EXPECT_EQ(Count(2, 0, Is(clYellow)), 0);
}

TEST_F(SortHeader, HeaderColoursFillTheSortedHeader) {
    Grid->SortSettings()->SetHeaderColor(clLime);
    Grid->SortSettings()->SetHeaderColorTo(clLime);
    Sorted(1, sdAscending);
    const TRect H = Grid->CellRect(1, 0);
    const int Area = (H.Right - H.Left - 1) * (H.Bottom - H.Top - 1);
    EXPECT_GT(Count(1, 0, Is(clLime)), Area / 2);
    EXPECT_EQ(Count(2, 0, Is(clLime)), 0);
    // A mirror colour takes the lower half.
    Grid->SortSettings()->SetHeaderMirrorColor(clAqua);
    Grid->SortSettings()->SetHeaderMirrorColorTo(clAqua);
    Repaint();
    const TRect Aqua = Box(1, 0, Is(clAqua));
    ASSERT_FALSE(Aqua.IsEmpty());
    EXPECT_GE(Aqua.Top, (H.Bottom - H.Top) / 2 - 1);
    EXPECT_GT(Count(1, 0, Is(clLime)), Area / 4);
}

TEST_F(SortHeader, AHeaderClickWithAutoColumnMergeMergesEqualNeighboursAgain) {
    const char* Groups[] = {"", "b", "a", "b", "a", "c"};
    const char* Values[] = {"", "4", "1", "3", "2", "5"};
    for (int r = 1; r < 6; ++r) {
        Grid->SetCells(1, r, Utf8ToString(Groups[r]));
        Grid->SetCells(2, r, Utf8ToString(Values[r]));
    }
    Grid->MergedColumns()->Add(1);   // merges the runs now: none are longer than one
    Grid->SortSettings()->SetShow(true);
    Grid->SortSettings()->AutoColumnMerge = true;
    const TRect H = Grid->CellRect(1, 0);
    TestSupport::Click(Grid->Handle(), POINT{(H.Left + H.Right) / 2, (H.Top + H.Bottom) / 2});
    TestSupport::PumpUntilIdle();
    EXPECT_EQ(Grid->SortSettings()->Column, 1);
    for (int r = 1; r < 6; ++r) EXPECT_EQ(StringToUtf8(Grid->AllCells(1, r)), std::string(r <= 2 ? "a" : r <= 4 ? "b" : "c"));
    EXPECT_EQ(Grid->CellSpan(1, 1), (TPoint{0, 1}));   // the two "a" cells, merged
    EXPECT_EQ(Grid->CellSpan(1, 3), (TPoint{0, 1}));
    EXPECT_FALSE(Grid->IsMergedCell(1, 5));
    // Without it, nothing is merged again.
    Grid->SortSettings()->AutoColumnMerge = false;
    for (int c = 0; c < 4; ++c) Grid->SplitColumnCells(c);
    TestSupport::PumpFor(int(GetDoubleClickTime()) + 20);
    TestSupport::Click(Grid->Handle(), POINT{(H.Left + H.Right) / 2, (H.Top + H.Bottom) / 2});
    TestSupport::PumpUntilIdle();
    EXPECT_FALSE(Grid->IsMergedCell(1, 1));
}
}  // namespace
