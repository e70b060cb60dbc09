// Client anchors: absolute positions from cells and back, and how anchors follow inserted and
// deleted rows and columns.
#include <gtest/gtest.h>

#include "tests/xlsAdapter/EscherTestSupport.h"

using namespace escher_test;

namespace {

TClientAnchor MakeAnchor(Word Flag, Word Col1, Word Dx1, Word Row1, Word Dy1, Word Col2, Word Dx2, Word Row2, Word Dy2) {
    TClientAnchor A;
    A.Flag = Flag, A.Col1 = Col1, A.Dx1 = Dx1, A.Row1 = Row1, A.Dy1 = Dy1;
    A.Col2 = Col2, A.Dx2 = Dx2, A.Row2 = Row2, A.Dy2 = Dy2;
    return A;
}

bool Same(const TClientAnchor& A, const TClientAnchor& B) {
    return A.Flag == B.Flag && A.Col1 == B.Col1 && A.Dx1 == B.Dx1 && A.Row1 == B.Row1 && A.Dy1 == B.Dy1 &&
           A.Col2 == B.Col2 && A.Dx2 == B.Dx2 && A.Row2 == B.Row2 && A.Dy2 == B.Dy2;
}

std::string Text(const TClientAnchor& A) {
    char B[160];
    std::snprintf(B, sizeof B, "flag %d col %d+%d row %d+%d to col %d+%d row %d+%d", A.Flag, A.Col1, A.Dx1, A.Row1, A.Dy1,
                  A.Col2, A.Dx2, A.Row2, A.Dy2);
    return B;
}

// An anchor of a drawing with an anchor cache, saved against Sheet.
struct TAnchorFixture {
    TEscherDwgCache Cache;
    std::unique_ptr<TEscherClientAnchorRecord> Anchor;
    TAnchorFixture(const TClientAnchor& A, const IEscherSheetSizes* Sheet) {
        Cache.Reset();
        Anchor = TEscherClientAnchorRecord::CreateFromData(A, {0x0000, escher::ClientAnchor, 18}, nullptr, &Cache, nullptr, Sheet);
    }
};

const TSheetInfo ThisSheet{0, 0, nullptr, nullptr, nullptr};

}  // namespace

TEST(ClientAnchor, AbsolutePositionsFromCells) {
    TFakeSheet Sheet;   // columns 1024 wide, rows 255 high
    EXPECT_EQ(ColToX(Sheet, 0, 0), 0);
    EXPECT_EQ(ColToX(Sheet, 2, 512), 2560);
    EXPECT_EQ(RowToY(Sheet, 3, 100), 865);
    // Products rounded half to even.
    TFakeSheet Narrow;
    Narrow.Widths = {2};
    EXPECT_EQ(ColToX(Narrow, 0, 256), 0);   // 0.5
    EXPECT_EQ(ColToX(Narrow, 0, 768), 2);   // 1.5
    // Columns beyond the sheet count nothing.
    EXPECT_EQ(ColToX(Sheet, 300, 500), 256 * 1024);
}

TEST(ClientAnchor, CellsFromAbsolutePositions) {
    TFakeSheet Sheet;
    struct TCase {
        int64_t Pos;
        int Col, Dx, Row, Dy;
    };
    const TCase Cases[] = {
        {0, 0, 0, 0, 0},
        {-5, 0, 0, 0, 0},
        {2047, 1, 1023, 8, 7},            // 2047 = 8 x 255 + 7
        {2048, 2, 0, 8, 8},               // exactly at a column boundary: the next column, offset 0
        {2560, 2, 512, 10, 10},           // 2560 = 10 x 255 + 10
        {256 * 1024 + 5000, 255, 1024, 1047, 159},   // beyond column 255: offset capped
        {int64_t(65536) * 255 + 900, 255, 1024, 65535, 255},   // beyond row 65535: offset capped
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Pos);
        int Col = -1, Dx = -1, Row = -1, Dy = -1;
        XToCol(Sheet, C.Pos, Col, Dx);
        YToRow(Sheet, C.Pos, Row, Dy);
        EXPECT_EQ(Col, C.Col);
        EXPECT_EQ(Dx, C.Dx);
        EXPECT_EQ(Row, C.Row);
        EXPECT_EQ(Dy, C.Dy);
    }
}

TEST(ClientAnchor, HiddenColumnsAndEmptyRowsNeverDivideByZero) {
    TFakeSheet Sheet;
    Sheet.HiddenCols = {1, 2};
    Sheet.HiddenRows = {0};
    EXPECT_EQ(ColToX(Sheet, 3, 0), 1024);
    EXPECT_EQ(ColToX(Sheet, 1, 500), 1024);   // an offset in a hidden column adds nothing
    int Col = -1, Dx = -1;
    XToCol(Sheet, 1024, Col, Dx);   // the hidden columns are passed over
    EXPECT_EQ(Col, 3);
    EXPECT_EQ(Dx, 0);
    int Row = -1, Dy = -1;
    YToRow(Sheet, 0, Row, Dy);
    EXPECT_EQ(Row, 1);
    EXPECT_EQ(Dy, 0);
    // A sheet whose every size is 0 ends on the last column and row, offset 0, at once.
    TFakeSheet Flat;
    Flat.Widths = {0};
    Flat.Heights = {0};
    XToCol(Flat, 100, Col, Dx);
    YToRow(Flat, 100, Row, Dy);
    EXPECT_EQ(Col, 255);
    EXPECT_EQ(Dx, 0);
    EXPECT_EQ(Row, 65535);
    EXPECT_EQ(Dy, 0);
    EXPECT_LE(Flat.Calls, 256 + 65536 + 2);
    // Restoring an anchor on such a sheet terminates as well.
    TAnchorFixture F(MakeAnchor(3, 1, 10, 1, 10, 2, 20, 2, 20), &Sheet);
    F.Anchor->RestoreObjectCoords(&Flat);
    EXPECT_EQ(F.Anchor->GetAnchor().Col1, 255);
}

TEST(ClientAnchor, RowsAndColumnsInsertedAndDeleted) {
    struct TCase {
        const char* Name;
        TClientAnchor Before;
        int RowPos, RowCount, ColPos, ColCount;
        bool Forced;
        TClientAnchor After;
    };
    const TCase Cases[] = {
        {"2 rows inserted at row 5 move a flag-0 anchor on rows 6-8", MakeAnchor(0, 1, 5, 6, 7, 2, 8, 8, 9), 5, 2, 0, 0, false,
         MakeAnchor(0, 1, 5, 8, 7, 2, 8, 10, 9)},
        {"an anchor above the insertion stays", MakeAnchor(0, 1, 5, 1, 7, 2, 8, 3, 9), 5, 2, 0, 0, false,
         MakeAnchor(0, 1, 5, 1, 7, 2, 8, 3, 9)},
        {"rows 5-9 deleted end a flag-0 anchor of rows 3-7 at row 5", MakeAnchor(0, 1, 5, 3, 7, 2, 8, 7, 9), 5, -5, 0, 0, false,
         MakeAnchor(0, 1, 5, 3, 7, 2, 8, 5, 0)},
        {"a flag-0 anchor inside deleted rows collapses onto the row after them", MakeAnchor(0, 1, 5, 6, 7, 2, 8, 8, 9), 5, -5, 0, 0,
         false, MakeAnchor(0, 1, 5, 5, 0, 2, 8, 5, 0)},
        {"columns inserted near the last column stop there", MakeAnchor(0, 250, 5, 1, 7, 252, 8, 2, 9), 0, 0, 249, 10, false,
         MakeAnchor(0, 255, 5, 1, 7, 255, 8, 2, 9)},
        {"columns deleted move an anchor left", MakeAnchor(0, 10, 5, 1, 7, 12, 8, 2, 9), 0, 0, 2, -3, false,
         MakeAnchor(0, 7, 5, 1, 7, 9, 8, 2, 9)},
        {"a flag-2 anchor moves with its first corner", MakeAnchor(2, 1, 5, 6, 7, 2, 8, 8, 9), 5, 2, 0, 0, false,
         MakeAnchor(2, 1, 5, 8, 7, 2, 8, 10, 9)},
        {"a flag-2 anchor whose first row is deleted starts at the row after", MakeAnchor(2, 1, 5, 6, 7, 2, 8, 8, 9), 5, -3, 0, 0,
         false, MakeAnchor(2, 1, 5, 5, 7, 2, 8, 7, 9)},
        {"a forced anchor moves like flag 2", MakeAnchor(0, 1, 5, 6, 7, 2, 8, 8, 9), 5, -3, 0, 0, true,
         MakeAnchor(0, 1, 5, 5, 7, 2, 8, 7, 9)},
        {"a flag-3 anchor without a sheet stays", MakeAnchor(3, 1, 5, 6, 7, 2, 8, 8, 9), 5, 2, 0, 0, false,
         MakeAnchor(3, 1, 5, 6, 7, 2, 8, 8, 9)},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TAnchorFixture F(C.Before, nullptr);
        F.Anchor->ArrangeInsertRowsAndCols(C.RowPos, C.RowCount, C.ColPos, C.ColCount, ThisSheet, C.Forced, nullptr);
        EXPECT_TRUE(Same(F.Anchor->GetAnchor(), C.After)) << Text(F.Anchor->GetAnchor());
    }
    // A change on another sheet moves nothing.
    TAnchorFixture F(MakeAnchor(0, 1, 5, 6, 7, 2, 8, 8, 9), nullptr);
    F.Anchor->ArrangeInsertRowsAndCols(5, 2, 0, 0, TSheetInfo{0, 1, nullptr, nullptr, nullptr}, false, nullptr);
    EXPECT_EQ(F.Anchor->GetAnchor().Row1, 6);
}

TEST(ClientAnchor, AnchorsThatKeepTheirSizeOrPlaceAfterRestoring) {
    TFakeSheet Sheet;   // rows 255 high
    // Flag 2: moved by 2 inserted rows, it keeps its height.
    TAnchorFixture Sized(MakeAnchor(2, 1, 0, 6, 10, 2, 0, 8, 30), &Sheet);
    EXPECT_EQ(Sized.Anchor->SaveRect.y1, 6 * 255 + 10);
    EXPECT_EQ(Sized.Anchor->SaveRect.y2, 8 * 255 + 30);
    TFakeSheet Taller = Sheet;
    Taller.Heights = {255, 255, 255, 255, 255, 255, 255, 255, 100, 100, 100, 100, 255};
    Sized.Anchor->ArrangeInsertRowsAndCols(5, 2, 0, 0, ThisSheet, false, &Taller);
    const TClientAnchor S = Sized.Anchor->GetAnchor();
    EXPECT_EQ(S.Row1, 8);
    EXPECT_EQ(S.Dy1, 10);
    // The saved height, 2 x 255 + 20 = 530, from row 8 + 10/255 of 100 (2044): rows of 100 from
    // 2040 to 2440, then rows of 255: 2574 is row 12 + 134.
    EXPECT_EQ(S.Row2, 12);
    EXPECT_EQ(S.Dy2, 134);

    // Flag 3: rows inserted above it, 510 twips high each: it stays where it was on the sheet.
    TAnchorFixture Fixed(MakeAnchor(3, 1, 0, 6, 0, 2, 0, 8, 0), &Sheet);
    TFakeSheet Inserted = Sheet;
    Inserted.Heights = {510, 510, 255};
    Fixed.Anchor->ArrangeInsertRowsAndCols(0, 2, 0, 0, ThisSheet, false, &Inserted);
    const TClientAnchor A = Fixed.Anchor->GetAnchor();
    EXPECT_EQ(A.Row1, 4);   // 6 x 255 = 1530 = 2 x 510 + 2 x 255
    EXPECT_EQ(A.Dy1, 0);
    EXPECT_EQ(A.Row2, 6);
    EXPECT_EQ(A.Col1, 1);
    // The saved rectangle itself is kept.
    EXPECT_EQ(Fixed.Anchor->SaveRect.y1, 1530);
}

TEST(ClientAnchor, SavedRectangleOnlyForAnchorsThatNeedIt) {
    TFakeSheet Sheet;
    TAnchorFixture Moving(MakeAnchor(0, 1, 0, 1, 0, 2, 0, 2, 0), &Sheet);
    EXPECT_EQ(Moving.Anchor->SaveRect.x2, 0);
    TAnchorFixture NoSheet(MakeAnchor(2, 1, 0, 1, 0, 2, 0, 2, 0), nullptr);
    EXPECT_EQ(NoSheet.Anchor->SaveRect.x2, 0);
    NoSheet.Anchor->SetAnchor(MakeAnchor(2, 1, 0, 1, 0, 3, 512, 2, 0), &Sheet);
    EXPECT_EQ(NoSheet.Anchor->SaveRect.x1, 1024);
    EXPECT_EQ(NoSheet.Anchor->SaveRect.x2, 3 * 1024 + 512);
    EXPECT_EQ(NoSheet.Anchor->Row(), 1);
    EXPECT_EQ(NoSheet.Anchor->Col(), 1);
}

TEST(ClientAnchor, CopyAndDeleteWithCells) {
    struct TCase {
        Word Flag;
        bool Copy, Delete;
    };
    const TCase Cases[] = {{0, true, true}, {1, false, false}, {2, true, false}, {3, false, false}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Flag);
        TAnchorFixture F(MakeAnchor(C.Flag, 2, 0, 5, 0, 4, 0, 7, 0), nullptr);
        EXPECT_EQ(F.Anchor->AllowCopy(5, 7, 2, 4), C.Copy);
        EXPECT_EQ(F.Anchor->AllowDelete(5, 7, 0, 256), C.Delete);
        // Not wholly inside the range: neither.
        EXPECT_FALSE(F.Anchor->AllowCopy(6, 7, 0, 256));
        EXPECT_FALSE(F.Anchor->AllowDelete(5, 6, 0, 256));
        EXPECT_FALSE(F.Anchor->AllowDelete(0, 65536, 3, 4));
    }
}

TEST(ClientAnchor, CacheAndContainerMembership) {
    TEscherDwgCache Cache;
    Cache.Reset();
    TEscherSpContainerRecord Shape({0x000F, escher::SpContainer, 0}, nullptr, &Cache, nullptr);
    auto* A = static_cast<TEscherClientAnchorRecord*>(Shape.ContainedRecords().Add(TEscherClientAnchorRecord::CreateFromData(
        MakeAnchor(0, 4, 0, 9, 0, 5, 0, 10, 0), {0, escher::ClientAnchor, 18}, nullptr, &Cache, &Shape, nullptr)));
    EXPECT_EQ(Shape.ClientAnchor, A);
    EXPECT_EQ(Cache.Anchor->Count(), 1);
    EXPECT_EQ(Shape.Row(), 9);
    EXPECT_EQ(Shape.Col(), 4);
    Cache.Anchor->ArrangeInsertRowsAndCols(0, 1, 0, 0, ThisSheet, false, nullptr);
    EXPECT_EQ(Shape.Row(), 10);
    Shape.ContainedRecords().Delete(0);
    EXPECT_EQ(Shape.ClientAnchor, nullptr);
    EXPECT_EQ(Cache.Anchor->Count(), 0);
    EXPECT_EQ(Shape.Row(), 0);
}
