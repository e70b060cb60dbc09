// The cell store's row and column edits: ROW records and cells move and are copied with their rows
// and columns, ROW records keep their first and last columns in step, and the formulas of another
// sheet follow an edit without their cells moving.
#include <gtest/gtest.h>
#include "XlsWorkbookTestSupport.h"
#include "xlsAdapter/qarnUExcelRecords.h"

namespace {

using namespace xlsbooktest;

// A new workbook of two sheets and the first sheet's store.
struct TStoreBook {
    TStoreBook() {
        Xls.Connect();
        Xls.NewFile(2);
        Xls.SetActiveSheet(2);
        Xls.SetActiveSheetName(u"Two");
        Xls.SetActiveSheet(1);
    }
    TCells& Cells(int Sheet = 0) { return Xls.GetTWorkbook()->WorkSheets(Sheet).Cells(); }
    TWorkbook& Book() { return *Xls.GetTWorkbook(); }
    // The value of a 0-based cell of the first sheet, -1 for none.
    double Value(int Row, int Col) {
        const TXlsCellValue V = Cells().CellList().GetValue(Row, Col);
        return V.XF < 0 ? -1 : V.Value.AsDouble();
    }
    void Put(int Row, int Col, double V) {
        TXlsCellValue Value;
        Value.Value = Variant(V);
        Cells().CellList().SetValueX2(Row, Col, Value, TRTFRunList(), false);
    }
    TXLSFile Xls{nullptr};
};

TEST(CellStoreEdits, DeletingRowsPastTheLastRowRemovesOnlyWhatIsThere) {
    TStoreBook B;
    for (int R = 0; R <= 6; ++R) B.Put(R, 0, R);
    B.Book().DeleteRowsAndCols(0, 5, 5, 0, 0);   // rows 5 to 9
    EXPECT_EQ(B.Cells().RowList().Count(), 5);
    EXPECT_EQ(B.Cells().CellList().Count(), 5);
    for (int R = 0; R <= 4; ++R) EXPECT_EQ(B.Value(R, 0), R);
    EXPECT_EQ(B.Cells().LastUsedRow(), 4);
}

TEST(CellStoreEdits, CopiesOfRowsGoWhereTheyAreInsertedWithTheirRowRecords) {
    TStoreBook B;
    for (int R = 0; R <= 6; ++R) B.Put(R, 0, R);
    B.Cells().RowList().SetRowHeight(2, 600);
    // Two copies of rows 1-2 at row 4: rows 4-7 hold 1, 2, 1, 2 and old rows 4.. are at 8..
    B.Book().InsertAndCopyRowsAndCols(0, 1, 2, 4, 2, 0, 0, 0, 0, false);
    const double Expected[] = {0, 1, 2, 3, 1, 2, 1, 2, 4, 5, 6};
    for (int R = 0; R <= 10; ++R) EXPECT_EQ(B.Value(R, 0), Expected[R]) << R;
    for (int R : {2, 5, 7}) EXPECT_EQ(B.Cells().RowList().RowHeight(R), 600) << R;
    for (int R = 0; R <= 10; ++R) EXPECT_EQ(B.Cells().RowList().GetItems(R)->Row(), R);

    // A source below the insertion: rows 9-10 (5 and 6) copied to row 1.
    B.Book().InsertAndCopyRowsAndCols(0, 9, 10, 1, 1, 0, 0, 0, 0, false);
    EXPECT_EQ(B.Value(1, 0), 5);
    EXPECT_EQ(B.Value(2, 0), 6);
    EXPECT_EQ(B.Value(3, 0), 1);
    EXPECT_EQ(B.Value(12, 0), 6);
    for (int R = 0; R < B.Cells().RowList().Count(); ++R) EXPECT_EQ(B.Cells().RowList().GetItems(R)->Row(), R);
}

TEST(CellStoreEdits, OnlyFormulasCopyTheFormulasAndTheWholeRowRecord) {
    TStoreBook B;
    B.Put(0, 0, 3);
    B.Cells().CellList().AssignFormulaX(0, 1, u"=A1*2", Variant(), false, 0);
    B.Cells().RowList().SetRowHeight(0, 700);
    B.Book().InsertAndCopyRowsAndCols(0, 0, 0, 5, 1, 0, 0, 0, 0, true);
    EXPECT_EQ(B.Value(5, 0), -1);
    EXPECT_EQ(StringToUtf8(B.Cells().CellList().GetFormula(5, 1, 0)), "=A6*2");
    EXPECT_EQ(B.Cells().RowList().RowHeight(5), 700);
}

TEST(CellStoreEdits, RowRecordsKeepTheFirstAndLastColumnsOfTheirCells) {
    TStoreBook B;
    for (int C : {0, 3, 7}) B.Put(0, C, C);
    B.Book().DeleteRowsAndCols(0, 0, 0, 0, 1);   // column A
    EXPECT_EQ(B.Value(0, 2), 3);
    EXPECT_EQ(B.Value(0, 6), 7);
    EXPECT_EQ(B.Cells().RowList().GetItems(0)->MinCol(), 2);
    EXPECT_EQ(B.Cells().RowList().GetItems(0)->MaxCol(), 7);
    B.Book().InsertAndCopyRowsAndCols(0, 0, 0, 0, 0, 6, 6, 1, 2, false);   // two copies of G at B
    EXPECT_EQ(B.Value(0, 1), 7);
    EXPECT_EQ(B.Value(0, 2), 7);
    EXPECT_EQ(B.Value(0, 4), 3);
    EXPECT_EQ(B.Value(0, 8), 7);
    EXPECT_EQ(B.Cells().RowList().GetItems(0)->MinCol(), 1);
    EXPECT_EQ(B.Cells().RowList().GetItems(0)->MaxCol(), 9);
    // Saved and read again, the row block says the same.
    auto Back = OpenBytes(SaveBytes(B.Xls));
    EXPECT_EQ(Back->GetCellValue(1, 9).AsInteger(), 7);
    EXPECT_EQ(Back->MaxCol(), 9);
}

TEST(CellStoreEdits, AnotherSheetsEditMovesNothingHereButItsReferences) {
    TStoreBook B;
    B.Put(5, 0, 1);
    B.Cells().CellList().AssignFormulaX(5, 1, u"=A6+Two!A6", Variant(), false, 0);
    B.Book().InsertAndCopyRowsAndCols(1, 20, 20, 2, 3, 0, 0, 0, 0, false);   // three rows at row 2 of Two
    EXPECT_EQ(B.Value(5, 0), 1);
    EXPECT_EQ(StringToUtf8(B.Cells().CellList().GetFormula(5, 1, 0)), "=A6+Two!A9");
    EXPECT_EQ(B.Cells().RowList().GetItems(5)->Row(), 5);
    B.Book().DeleteRowsAndCols(1, 0, 0, 0, 1);   // column A of Two
    EXPECT_EQ(StringToUtf8(B.Cells().CellList().GetFormula(5, 1, 0)), "=A6+#REF!");
    EXPECT_EQ(B.Value(5, 0), 1);
}

TEST(CellStoreEdits, BadSheetsAndPositionsAreRefused) {
    TStoreBook B;
    EXPECT_THROW(B.Book().InsertAndCopyRowsAndCols(2, 0, 0, 3, 1, 0, 0, 0, 0, false), Exception);
    EXPECT_THROW(B.Book().DeleteRowsAndCols(-1, 0, 1, 0, 0), Exception);
    EXPECT_THROW(B.Book().DeleteRowsAndCols(0, 65536, 1, 0, 0), Exception);
    EXPECT_THROW(B.Book().DeleteRowsAndCols(0, 0, 0, 256, 1), Exception);
    // The last row and column are there to delete; what lies past them is not.
    B.Put(65535, 255, 9);
    B.Book().DeleteRowsAndCols(0, 65535, 10, 255, 10);
    EXPECT_EQ(B.Cells().LastUsedRow(), -1);
}

}  // namespace
