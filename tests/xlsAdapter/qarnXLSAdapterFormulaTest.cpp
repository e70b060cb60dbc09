// Formulas through the access class: texts of the formulas LibreOffice wrote (3-D references,
// names, external books, array formulas), formulas written from text, saved and read again with
// their cached results, refused formulas, and the corpus rendered formula by formula.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <unistd.h>
#include <sstream>
#include "LibreOfficeSupport.h"
#include "XlsWorkbookTestSupport.h"
#include "xlsAdapter/qarnUVeskNumberFormat.h"

namespace {

using namespace xlsbooktest;

std::string Utf8(const String& S) {
    std::string R;
    for (char16_t C : S) R += C < 0x80 ? static_cast<char>(C) : '?';
    return R;
}

std::filesystem::path RecordUnitsFile() {
    return DataFolder().parent_path() / "fixtures" / "records" / "RecordUnits.xls";
}

void SelectSheetNamed(TXLSFile& Xls, const String& Name) {
    for (int I = 1; I <= Xls.SheetCount(); ++I) {
        Xls.SetActiveSheet(I);
        if (Xls.GetActiveSheetName() == Name) return;
    }
    FAIL() << "no sheet " << Utf8(Name);
}

struct TFormulaCase {
    int Row;
    int Col;
    const char16_t* Text;
};

// The formulas of the sheet "Data" as the document LibreOffice saved them from says.
const TFormulaCase DataSheetFormulas[] = {
    {1, 2, u"=\"ab\"&\"c\""},           {1, 4, u"=Other!A1*2"},
    {2, 2, u"=A1>0"},                   {2, 4, u"=SUM('It''s'!A1:B2)"},
    {3, 2, u"=1/0"},                    {3, 4, u"=Prices"},
    {4, 2, u"=A1*2"},                   {4, 4, u"=SUM(Prices)*Rate+Local"},
    {5, 2, u"=\"\""},                   {6, 2, u"{=A1:A2*2}"},
    {7, 2, u"{=A1:A2*2}"},
};

TEST(XLSAdapterFormulaTest, FormulasLibreOfficeWroteReadAsText) {
    auto Xls = OpenFile(RecordUnitsFile());
    SelectSheetNamed(*Xls, u"Data");
    for (const TFormulaCase& C : DataSheetFormulas)
        EXPECT_EQ(Utf8(Xls->GetCellFormula(C.Row, C.Col)), Utf8(C.Text)) << C.Row << "," << C.Col;
    // A cell with a value and an empty position have no formula.
    EXPECT_EQ(Xls->GetCellFormula(1, 1), String());
    EXPECT_EQ(Xls->GetCellFormula(60, 60), String());
    // A reference into another workbook names that book.
    EXPECT_NE(Utf8(Xls->GetCellFormula(5, 4)).find("Book.xls"), std::string::npos);
    // The cached results stay readable beside the text (LibreOffice cached the comparison as 1).
    EXPECT_DOUBLE_EQ(Xls->GetCellValue(2, 2).AsDouble(), 1.0);
    EXPECT_EQ(Utf8(Xls->GetCellValue(3, 2).AsString()), "#DIV/0!");
}

int SheetNamed(TXLSFile& Xls, const String& Name) {
    for (int I = 1; I <= Xls.SheetCount(); ++I) {
        Xls.SetActiveSheet(I);
        if (Xls.GetActiveSheetName() == Name) return I;
    }
    return 0;
}

// Sheets inserted and deleted in a workbook with names and 3-D references: the formulas keep
// pointing at the same sheets, and at no sheet once theirs is gone.
TEST(XLSAdapterFormulaTest, SheetsInsertedAndDeletedKeepFormulasInStep) {
    auto Xls = OpenFile(RecordUnitsFile());
    const int Data = SheetNamed(*Xls, u"Data");
    ASSERT_GT(Data, 0);
    Xls->InsertAndCopySheets(0, 1, 2);
    Xls->InsertAndCopySheets(0, Xls->SheetCount() + 1, 1);
    ASSERT_EQ(SheetNamed(*Xls, u"Data"), Data + 2);
    for (const TFormulaCase& C : DataSheetFormulas)
        EXPECT_EQ(Utf8(Xls->GetCellFormula(C.Row, C.Col)), Utf8(C.Text)) << C.Row << "," << C.Col;

    const int Other = SheetNamed(*Xls, u"Other");
    ASSERT_GT(Other, 0);
    Xls->DeleteSheet(1);
    SelectSheetNamed(*Xls, u"Data");
    EXPECT_EQ(Utf8(Xls->GetCellFormula(1, 4)), "=#REF!A1*2");
    EXPECT_EQ(Utf8(Xls->GetCellFormula(2, 4)), "=SUM('It''s'!A1:B2)");
    EXPECT_EQ(Utf8(Xls->GetCellFormula(4, 4)), "=SUM(Prices)*Rate+Local");

    auto Back = OpenBytes(SaveBytes(*Xls));
    SelectSheetNamed(*Back, u"Data");
    EXPECT_EQ(Utf8(Back->GetCellFormula(1, 4)), "=#REF!A1*2");
    EXPECT_EQ(Utf8(Back->GetCellFormula(2, 4)), "=SUM('It''s'!A1:B2)");
    EXPECT_EQ(Utf8(Back->GetCellFormula(4, 4)), "=SUM(Prices)*Rate+Local");
    // Deleting Data takes the names local to it (they come first in the list); the names that
    // stay move up and keep serving, also after saving.
    const int Count = Back->SheetCount();
    const int Names = Back->GetExcelNameCount();
    Back->SetActiveSheet(SheetNamed(*Back, u"Data"));
    Back->DeleteSheet(1);
    EXPECT_EQ(Back->SheetCount(), Count - 1);
    EXPECT_EQ(SheetNamed(*Back, u"Data"), 0);
    ASSERT_EQ(Back->GetExcelNameCount(), Names - 2);
    EXPECT_EQ(Utf8(Back->GetRangeName(1)), "Prices");
    EXPECT_EQ(Utf8(Back->GetRangeName(2)), "Rate");
    auto Again = OpenBytes(SaveBytes(*Back));
    EXPECT_EQ(Again->SheetCount(), Count - 1);
    EXPECT_EQ(Again->GetExcelNameCount(), Names - 2);
    EXPECT_EQ(Utf8(Again->GetRangeName(2)), "Rate");
}

// The formulas of the workbooks LibreOffice and xlwt wrote, as the scripts that made them typed
// them (LibreOffice stores TRUE() as the Boolean constant, which reads "TRUE").
TEST(XLSAdapterFormulaTest, FormulasOfOtherWritersReadAsText) {
    struct TFileCase {
        const char* File;
        const char16_t* Sheet;
        std::vector<TFormulaCase> Formulas;
    };
    const TFileCase Files[] = {
        {"lo_values.xls", u"Text and Formulas",
         {{7, 1, u"=TRUE"}, {8, 1, u"=1=2"}, {9, 1, u"=1+2"}, {10, 1, u"=A1&\" world\""}, {11, 1, u"=1/0"},
          {12, 1, u"=B13*2"}, {1, 1, u""}, {13, 2, u""}}},
        {"xlwt_values.xls", u"Values", {{6, 1, u"=A2*2"}, {2, 1, u""}}},
    };
    for (const TFileCase& F : Files) {
        auto Xls = OpenFile(DataFolder() / F.File);
        SelectSheetNamed(*Xls, F.Sheet);
        for (const TFormulaCase& C : F.Formulas)
            EXPECT_EQ(Utf8(Xls->GetCellFormula(C.Row, C.Col)), Utf8(C.Text)) << F.File << " " << C.Row << "," << C.Col;
    }
}

// The named ranges of a workbook: their names, areas and sheets; an area changed survives saving.
TEST(XLSAdapterFormulaTest, NamedRangesOfAWorkbook) {
    auto Xls = OpenFile(RecordUnitsFile());
    const int Data = SheetNamed(*Xls, u"Data");
    ASSERT_EQ(Xls->GetExcelNameCount(), 4);
    EXPECT_EQ(Utf8(Xls->GetRangeName(2)), "Prices");
    EXPECT_EQ(Utf8(Xls->GetRangeName(4)), "Local");
    EXPECT_EQ(Xls->GetRangeR1(2), 1);
    EXPECT_EQ(Xls->GetRangeR2(2), 5);
    EXPECT_EQ(Xls->GetRangeC1(2), 1);
    EXPECT_EQ(Xls->GetRangeC2(2), 1);
    EXPECT_EQ(Xls->GetRangeSheet(2), Data);
    // A name that stands for a constant has no area.
    EXPECT_EQ(Xls->GetRangeR1(3), 0);
    EXPECT_THROW(Xls->GetRangeName(5), Exception);

    // The column window follows a name's area.
    Xls->SetActiveSheet(Data);
    Xls->SetRangeC1(2, 2);
    Xls->SetRangeC2(2, 4);
    Xls->SetBounds(2);
    EXPECT_EQ(Xls->GetFirstColumn(), 2);
    EXPECT_EQ(Xls->CellCount(1), 3);
    EXPECT_EQ(Utf8(Xls->GetCellData(3, 0).AsString()), "#DIV/0!");   // B3, =1/0
    Xls->SetBounds(3);
    EXPECT_EQ(Xls->GetFirstColumn(), 2);
    Xls->SetRangeC1(2, 1);

    Xls->SetRangeR2(2, 7);
    Xls->SetRangeC2(2, 2);
    auto Back = OpenBytes(SaveBytes(*Xls));
    EXPECT_EQ(Back->GetRangeR2(2), 7);
    EXPECT_EQ(Back->GetRangeC2(2), 2);
    SelectSheetNamed(*Back, u"Data");
    EXPECT_EQ(Utf8(Back->GetCellFormula(4, 4)), "=SUM(Prices)*Rate+Local");
}

// Names added through the access class: formulas use them, they survive saving, and names that
// look like cell references are refused without touching the caller's sheet index.
TEST(XLSAdapterFormulaTest, AddedNamesServeFormulas) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(1);
    Xls.SetActiveSheetName(u"First");
    for (int R = 1; R <= 3; ++R) Xls.SetCellValue(R, 1, Variant(R * 10));
    TXlsNamedRange Total{u"Total", u"=First!$A$1:$A$3", 0, 0};
    Xls.AddRange(Total);
    EXPECT_EQ(Total.NameSheetIndex, 0);
    Xls.SetCellFormula(5, 1, u"=SUM(Total)*2");
    EXPECT_EQ(Utf8(Xls.GetCellFormula(5, 1)), "=SUM(Total)*2");

    const char16_t* Refused[] = {u"A1", u"AB12", u"r", u"", u"1abc", u"a b"};
    for (const char16_t* Name : Refused) {
        TXlsNamedRange Bad{Name, u"=First!$A$1", 0, 1};
        EXPECT_THROW(Xls.AddRange(Bad), Exception) << Utf8(Name);
        EXPECT_EQ(Bad.NameSheetIndex, 1);
    }
    const char16_t* Accepted[] = {u"ABC12", u"A1B", u"_Under"};
    for (const char16_t* Name : Accepted) {
        TXlsNamedRange Good{Name, u"=First!$B$2", 0, 0};
        EXPECT_NO_THROW(Xls.AddRange(Good)) << Utf8(Name);
    }
    EXPECT_EQ(Xls.GetExcelNameCount(), 4);
    // The same name again (case aside) replaces it in place: formulas read the new spelling.
    TXlsNamedRange Again{u"total", u"=First!$A$1:$A$2", 0, 0};
    Xls.AddRange(Again);
    EXPECT_EQ(Xls.GetExcelNameCount(), 4);
    EXPECT_EQ(Xls.GetRangeR2(1), 2);

    EXPECT_EQ(Utf8(Xls.GetCellFormula(5, 1)), "=SUM(total)*2");
    auto Back = OpenBytes(SaveBytes(Xls));
    EXPECT_EQ(Utf8(Back->GetCellFormula(5, 1)), "=SUM(total)*2");
    EXPECT_EQ(Back->GetExcelNameCount(), 4);
    EXPECT_EQ(Back->GetRangeR1(1), 1);
    EXPECT_EQ(Back->GetRangeR2(1), 2);
    EXPECT_EQ(Back->GetRangeSheet(1), 1);
}

// Formulas written from text in a new workbook, with and without a cached result.
const TFormulaCase WrittenFormulas[] = {
    {1, 2, u"=A1*2+1"},
    {2, 2, u"=SUM(A1:A3)/COUNT(A1:A3)"},
    {3, 2, u"=IF(A1>0,\"positive\",\"other\")"},
    {4, 2, u"=Other!A1+Other!B2"},
    {5, 2, u"=SUM(First:Other!A1)"},
    {6, 2, u"=$A$1&\"-\"&TEXT(A2,\"0.00\")"},
    {7, 2, u"=ROUND(PI(),2)"},
};

TEST(XLSAdapterFormulaTest, WrittenFormulasSurviveSaveAndReopen) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(2);
    Xls.SetActiveSheet(2);
    Xls.SetActiveSheetName(u"Other");
    Xls.SetActiveSheet(1);
    Xls.SetActiveSheetName(u"First");
    Xls.SetCellValue(1, 1, Variant(5));
    Xls.SetCellFormat(1, 2, 20);
    for (const TFormulaCase& C : WrittenFormulas) Xls.SetCellFormula(C.Row, C.Col, C.Text);
    EXPECT_TRUE(Xls.IsFileModified);
    for (const TFormulaCase& C : WrittenFormulas)
        EXPECT_EQ(Utf8(Xls.GetCellFormula(C.Row, C.Col)), Utf8(C.Text)) << C.Row;

    auto Back = OpenBytes(SaveBytes(Xls));
    Back->SetActiveSheet(1);
    for (const TFormulaCase& C : WrittenFormulas)
        EXPECT_EQ(Utf8(Back->GetCellFormula(C.Row, C.Col)), Utf8(C.Text)) << C.Row;
    // The cell keeps the format it had before the formula came.
    EXPECT_EQ(Back->GetCellFormat(1, 2), 20);
    EXPECT_DOUBLE_EQ(Back->GetCellValue(1, 1).AsDouble(), 5.0);
}

// Formulas given with their results keep them when the workbook is not marked modified, and a
// workbook saved unchanged keeps the results LibreOffice cached.
TEST(XLSAdapterFormulaTest, CachedResultsSurvive) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(1);
    Xls.SetCellFormulaX(8, 2, u"=A1*3", Variant(15.0));
    Xls.SetCellFormulaX(9, 2, u"=\"a\"&\"b\"", Variant(u"ab"));
    Xls.SetCellFormulaX(10, 2, u"=A1>1", Variant(true));
    EXPECT_FALSE(Xls.IsFileModified);
    auto Back = OpenBytes(SaveBytes(Xls));
    EXPECT_EQ(Utf8(Back->GetCellFormula(8, 2)), "=A1*3");
    EXPECT_EQ(Utf8(Back->GetCellFormula(9, 2)), "=\"a\"&\"b\"");
    EXPECT_EQ(Utf8(Back->GetCellFormula(10, 2)), "=A1>1");
    EXPECT_DOUBLE_EQ(Back->GetCellValue(8, 2).AsDouble(), 15.0);
    EXPECT_EQ(Utf8(Back->GetCellValue(9, 2).AsString()), "ab");
    EXPECT_TRUE(Back->GetCellValue(10, 2).AsBoolean());

    auto Lo = OpenFile(RecordUnitsFile());
    auto LoBack = OpenBytes(SaveBytes(*Lo));
    SelectSheetNamed(*LoBack, u"Data");
    for (const TFormulaCase& C : DataSheetFormulas)
        EXPECT_EQ(Utf8(LoBack->GetCellFormula(C.Row, C.Col)), Utf8(C.Text)) << C.Row << "," << C.Col;
    EXPECT_DOUBLE_EQ(LoBack->GetCellValue(2, 2).AsDouble(), 1.0);
    EXPECT_EQ(Utf8(LoBack->GetCellValue(3, 2).AsString()), "#DIV/0!");
    EXPECT_DOUBLE_EQ(LoBack->GetCellValue(6, 2).AsDouble(), 2.0);
}

// A formula given with its result shows that result at once, in the same session, through the
// cell's value and its shown text, until something recalculates it.
TEST(XLSAdapterFormulaTest, GivenResultIsShownBeforeSaving) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(1);
    Xls.SetCellValue(1, 1, Variant(5.0));
    const struct {
        int Row;
        const char16_t* Formula;
        Variant Given;
        const char* Shown;
    } Cases[] = {
        {2, u"=A1*3", Variant(15.0), "15"},
        {3, u"=A1/4", Variant(1.25), "1.25"},
        {4, u"=\"a\"&\"b\"", Variant(u"ab"), "ab"},
        {5, u"=A1>1", Variant(true), "TRUE"},
        {6, u"=A1<1", Variant(false), "FALSE"},
    };
    for (const auto& C : Cases) Xls.SetCellFormulaX(C.Row, 2, C.Formula, C.Given);
    for (const auto& C : Cases) {
        const TXlsCellValue V = Xls.GetCellValueX(C.Row, 2);
        EXPECT_EQ(V.Value.VType(), C.Given.VType()) << C.Row;
        EXPECT_EQ(Utf8(VarToStr(V.Value)), Utf8(VarToStr(C.Given))) << C.Row;
        int32_t Color = 0;
        EXPECT_EQ(Utf8(FormatCellValue(V.Value, Xls.GetFormatList(V.XF).Format, false, Color)), C.Shown) << C.Row;
        EXPECT_EQ(Utf8(Xls.GetCellFormula(C.Row, 2)), Utf8(C.Formula)) << C.Row;
    }
    // The cell that the formulas read changes: the given results stay as they were given.
    Xls.SetCellValue(1, 1, Variant(0.0));
    EXPECT_DOUBLE_EQ(Xls.GetCellValue(2, 2).AsDouble(), 15.0);
    EXPECT_TRUE(Xls.GetCellValue(5, 2).AsBoolean());
}

TEST(XLSAdapterFormulaTest, EmptyFormulaDeletesTheCell) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(1);
    Xls.SetCellFormula(3, 3, u"=1+2");
    EXPECT_EQ(Utf8(Xls.GetCellFormula(3, 3)), "=1+2");
    Xls.SetCellFormula(3, 3, u"");
    EXPECT_EQ(Xls.GetCellFormula(3, 3), String());
    EXPECT_TRUE(Xls.GetCellValue(3, 3).IsEmpty());
}

TEST(XLSAdapterFormulaTest, WrongFormulaRaisesAndLeavesTheCell) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(1);
    Xls.SetCellValue(2, 2, Variant(7));
    Xls.SetCellFormula(3, 3, u"=B2*2");
    const char16_t* Wrong[] = {u"=SUM(1,", u"=1+*2", u"=NoSuchSheet!A1", u"=NOSUCHFUNCTION(1)", u"=(1+2"};
    for (const char16_t* W : Wrong) {
        EXPECT_THROW(Xls.SetCellFormula(2, 2, W), Exception) << Utf8(W);
        EXPECT_THROW(Xls.SetCellFormula(3, 3, W), Exception) << Utf8(W);
        EXPECT_DOUBLE_EQ(Xls.GetCellValue(2, 2).AsDouble(), 7.0);
        EXPECT_EQ(Xls.GetCellFormula(2, 2), String());
        EXPECT_EQ(Utf8(Xls.GetCellFormula(3, 3)), "=B2*2");
    }
    EXPECT_THROW(Xls.SetCellFormula(0, 1, u"=1"), Exception);
    EXPECT_THROW(Xls.GetCellFormula(1, 300), Exception);
}

TEST(XLSAdapterFormulaTest, FormulaTooLongForOneRecordIsRefused) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(1);
    String Long = u"=1";
    for (int I = 0; I < 900; ++I) Long += u"+\"abcdefgh\"";
    EXPECT_THROW(Xls.SetCellFormula(1, 1, Long), Exception);
    EXPECT_EQ(Xls.GetCellFormula(1, 1), String());
}

// Every formula cell of every corpus workbook that opens renders or raises the engine's message
// (saving the corpus is the round-trip test's).
TEST(XLSAdapterFormulaTest, CorpusFormulasRender) {
    SKIP_WITHOUT_CORPUS();
    int Rendered = 0;
    ForEachCorpusWorkbook([&](const std::filesystem::path&, TXLSFile& Book) {
        TXLSFile* Xls = &Book;
        for (int S = 1; S <= Xls->SheetCount(); ++S) {
            Xls->SetActiveSheet(S);
            if (!Xls->IsWorksheet(S)) continue;
            for (int R = 1; R <= Xls->MaxRow(); ++R)
                for (int I = 1; I <= Xls->ColIndexCount(R); ++I) {
                    try {
                        if (!Xls->GetCellFormula(R, Xls->ColByIndex(R, I)).empty()) ++Rendered;
                    } catch (const Exception&) {
                    }
                }
        }
    });
    EXPECT_EQ(Rendered, 2944);
}

}  // namespace
namespace {

// A new workbook's formulas, saved by the engine, read the same in LibreOffice, which calculates
// them. Skipped when LibreOffice is not installed.
TEST(XLSAdapterFormulaTest, SavedFormulasOpenInLibreOffice) {
    if (!lotest::HasLibreOffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const std::filesystem::path Folder = lotest::TempFolder("xlsadapter_formula_lo");
    {
        TXLSFile Xls(nullptr);
        Xls.Connect();
        Xls.NewFile(2);
        Xls.SetActiveSheet(2);
        Xls.SetActiveSheetName(u"Other");
        Xls.SetCellValue(1, 1, Variant(4));
        Xls.SetActiveSheet(1);
        Xls.SetActiveSheetName(u"First");
        Xls.SetCellValue(1, 1, Variant(5));
        Xls.SetCellFormula(1, 2, u"=A1*2+1");
        Xls.SetCellFormula(2, 2, u"=Other!A1+A1");
        Xls.SetCellFormula(3, 2, u"=SUM(First:Other!A1)");
        Xls.SetCellFormula(4, 2, u"=IF(A1>0,\"positive\",\"other\")");
        lotest::WriteFile(Folder / "formulas.xls", SaveBytes(Xls));
    }
    const std::string Text = lotest::FlatDocument(Folder, "formulas.xls");
    ASSERT_FALSE(Text.empty());
    // LibreOffice's own notation of the same formulas, and the values it calculates.
    const char* Expected[] = {
        R"x(table:formula="of:=[.A1]*2+1" office:value-type="float" office:value="11")x",
        R"x(table:formula="of:=[$Other.A1]+[.A1]" office:value-type="float" office:value="9")x",
        R"x(table:formula="of:=SUM([$First.A1:$Other.A1])" office:value-type="float" office:value="9")x",
        R"x(table:formula="of:=IF([.A1]&gt;0;&quot;positive&quot;;&quot;other&quot;)" office:value-type="string" office:string-value="positive")x",
    };
    for (const char* E : Expected) EXPECT_NE(Text.find(E), std::string::npos) << E;
    std::filesystem::remove_all(Folder);
}

}  // namespace
