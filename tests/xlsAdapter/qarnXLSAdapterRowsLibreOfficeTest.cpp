// Workbooks whose rows and columns the engine inserted, copied and deleted open in LibreOffice with
// the formulas a spreadsheet program would have made, and LibreOffice calculates the values the
// moved cells give. Skipped when LibreOffice is not installed.
#include <gtest/gtest.h>
#include "LibreOfficeSupport.h"
#include "XlsWorkbookTestSupport.h"

namespace {

using namespace xlsbooktest;
using namespace lotest;

TEST(RowsLibreOfficeTest, EditedWorkbooksOpenWithTheFormulasASpreadsheetMakes) {
    if (!HasLibreOffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const std::filesystem::path Folder = TempFolder("xlsadapter_rows_lo");

    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(2);
    Xls.SetActiveSheet(2);
    Xls.SetActiveSheetName(u"Other");
    Xls.SetActiveSheet(1);
    Xls.SetActiveSheetName(u"First");
    for (int R = 1; R <= 10; ++R) Xls.SetCellValue(R, 1, Variant(R));
    Xls.SetCellFormula(1, 2, u"=SUM(A3:A5)");
    Xls.SetCellFormula(1, 3, u"=A4*2");
    Xls.SetCellFormula(1, 4, u"=$A$6+A10");
    Xls.MergeCells(2, 5, 3, 6);   // E2:F3
    TXlsNamedRange Block{u"Block", u"=First!$A$3:$A$5", 0, 0};
    Xls.AddRange(Block);
    Xls.SetActiveSheet(2);
    Xls.SetCellFormula(1, 1, u"=SUM(First!A3:A5)");
    Xls.SetCellFormula(2, 1, u"=SUM(Block)");
    Xls.SetActiveSheet(1);

    Xls.InsertAndCopyRows(30, 30, 2, 2, false);   // two blank rows at row 2
    Xls.InsertAndCopyCols(30, 30, 1, 1, false);   // a blank column at A
    Xls.DeleteRows(5, 1);                         // the row that held 3
    Xls.SetCellFormula(10, 3, u"=B10*2");
    Xls.InsertAndCopyRows(10, 10, 14, 2, false);  // two copies of row 10 at row 14
    WriteFile(Folder / "edited.xls", SaveBytes(Xls));

    // Conditional formats of a workbook LibreOffice wrote, after rows and a column were inserted.
    auto Cf = OpenFile(DataFolder() / "rowcol_condfmt.xls");
    Cf->InsertAndCopyRows(30, 30, 3, 2, false);
    Cf->InsertAndCopyCols(30, 30, 1, 1, false);
    WriteFile(Folder / "condfmt.xls", SaveBytes(*Cf));

    // One LibreOffice run reads both.
    ASSERT_TRUE(Convert(Folder, {"edited.xls", "condfmt.xls"}, "fods"));
    const std::string Doc = ReadText(Folder / "edited.fods");
    ASSERT_FALSE(Doc.empty());
    // LibreOffice's notation of the formulas, and the values it calculates from the moved cells.
    const char* Expected[] = {
        R"x(table:formula="of:=SUM([.B5:.B6])" office:value-type="float" office:value="9")x",
        R"x(table:formula="of:=[.B5]*2" office:value-type="float" office:value="8")x",
        R"x(table:formula="of:=[.$B$7]+[.B11]" office:value-type="float" office:value="16")x",
        R"x(table:formula="of:=[.B10]*2" office:value-type="float" office:value="18")x",
        R"x(table:formula="of:=[.B14]*2" office:value-type="float" office:value="18")x",
        R"x(table:formula="of:=[.B15]*2" office:value-type="float" office:value="18")x",
        R"x(table:formula="of:=SUM([$First.B5:.B6])" office:value-type="float" office:value="9")x",
        R"x(table:formula="of:=SUM(Block)" office:value-type="float" office:value="9")x",
        R"x(table:named-range table:name="Block" table:base-cell-address="$First.$A$1" table:cell-range-address="$First.$B$5:.$B$6")x",
        R"x(table:number-columns-spanned="2" table:number-rows-spanned="1")x",
    };
    for (const char* E : Expected) EXPECT_NE(Doc.find(E), std::string::npos) << E;

    const std::string CfDoc = ReadText(Folder / "condfmt.fods");
    ASSERT_FALSE(CfDoc.empty());
    EXPECT_NE(CfDoc.find(R"x(calcext:target-range-address="Sheet1.C2:Sheet1.C6")x"), std::string::npos);
    EXPECT_NE(CfDoc.find(R"x(calcext:target-range-address="Sheet1.E1:Sheet1.E8")x"), std::string::npos);
    // The rules' references moved with the cells they name.
    EXPECT_NE(CfDoc.find(R"x(calcext:value="&gt;[.$B$2]")x"), std::string::npos);
    EXPECT_NE(CfDoc.find(R"x(calcext:value="formula-is([.D1]&gt;5)")x"), std::string::npos);
    std::filesystem::remove_all(Folder);
}

}  // namespace
