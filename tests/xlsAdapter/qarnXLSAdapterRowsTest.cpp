// Rows and columns inserted, copied and deleted through the access class, with everything that
// holds a position following as a spreadsheet program does it: values, formulas (their references,
// 3-D ones from other sheets included), defined names, merged ranges, conditional formats,
// hyperlinks, page breaks and column widths; edits that cannot be done change nothing.
#include <gtest/gtest.h>
#include "XlsRecordStreams.h"
#include "XlsWorkbookTestSupport.h"
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUXlsCondFmt.h"
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnUXlsFormulaParser.h"
#include "xlsAdapter/qarnUXlsReferences.h"

namespace {

using namespace xlsbooktest;

std::string Utf8(const String& S) { return StringToUtf8(S); }

using xlstest::MessageOf;

std::string FormulaAt(TXLSFile& Xls, int Row, int Col) { return Utf8(Xls.GetCellFormula(Row, Col)); }
double NumberAt(TXLSFile& Xls, int Row, int Col) {
    const Variant V = Xls.GetCellValue(Row, Col);
    return V.IsEmpty() ? -1 : V.AsDouble();
}

// A new workbook with the sheets "First" and "Other"; First is active.
std::unique_ptr<TXLSFile> NewBook() {
    auto Xls = std::make_unique<TXLSFile>(nullptr);
    Xls->Connect();
    Xls->NewFile(2);
    Xls->SetActiveSheet(2);
    Xls->SetActiveSheetName(u"Other");
    Xls->SetActiveSheet(1);
    Xls->SetActiveSheetName(u"First");
    return Xls;
}

// ---------------------------------------------------------------------------------------------
// Rows: references on the edited sheet, on another sheet and in a defined name
// ---------------------------------------------------------------------------------------------

// First: A2..A12 hold 2..12; row 1 holds the formulas (above every edit of the tables). Other holds
// 3-D references to First, and the name Block stands for First!$A$3:$A$5.
std::unique_ptr<TXLSFile> RowBook() {
    auto Xls = NewBook();
    for (int R = 2; R <= 12; ++R) Xls->SetCellValue(R, 1, Variant(R));
    Xls->SetCellFormula(1, 2, u"=SUM(A3:A5)");
    Xls->SetCellFormula(1, 3, u"=A4");
    Xls->SetCellFormula(1, 4, u"=$A$6*2");
    Xls->SetCellFormula(1, 5, u"=SUM(A:A)");
    TXlsNamedRange Block{u"Block", u"=First!$A$3:$A$5", 0, 0};
    Xls->AddRange(Block);
    Xls->SetActiveSheet(2);
    Xls->SetCellFormula(1, 1, u"=SUM(First!A3:A5)");
    Xls->SetCellFormula(2, 1, u"=First!A4+A9");
    Xls->SetCellFormula(3, 1, u"=SUM(Block)");
    Xls->SetActiveSheet(1);
    return Xls;
}

struct TRowCase {
    const char* What;
    bool Delete;
    int Row;     // 1-based: where rows are inserted, or the first row deleted
    int Count;
    const char* Sum;      // First!B1
    const char* Single;   // First!C1
    const char* Absolute; // First!D1
    const char* Other;    // Other!A1
    const char* OtherCell;// Other!A2 (its A9 is on Other and never moves)
    int BlockTop, BlockBottom;   // the name's rows, 0 when it no longer has an area
};

const TRowCase RowCases[] = {
    {"insert before the area", false, 2, 2, "=SUM(A5:A7)", "=A6", "=$A$8*2", "=SUM(First!A5:A7)", "=First!A6+A9", 5, 7},
    {"insert at the area's first row", false, 3, 2, "=SUM(A5:A7)", "=A6", "=$A$8*2", "=SUM(First!A5:A7)", "=First!A6+A9", 5, 7},
    {"insert inside the area", false, 4, 2, "=SUM(A3:A7)", "=A6", "=$A$8*2", "=SUM(First!A3:A7)", "=First!A6+A9", 3, 7},
    {"insert right after the area", false, 6, 2, "=SUM(A3:A5)", "=A4", "=$A$8*2", "=SUM(First!A3:A5)", "=First!A4+A9", 3, 5},
    {"insert far after", false, 10, 3, "=SUM(A3:A5)", "=A4", "=$A$6*2", "=SUM(First!A3:A5)", "=First!A4+A9", 3, 5},
    {"delete before the area", true, 2, 1, "=SUM(A2:A4)", "=A3", "=$A$5*2", "=SUM(First!A2:A4)", "=First!A3+A9", 2, 4},
    {"delete the area's first rows", true, 2, 2, "=SUM(A2:A3)", "=A2", "=$A$4*2", "=SUM(First!A2:A3)", "=First!A2+A9", 2, 3},
    {"delete inside the area", true, 4, 1, "=SUM(A3:A4)", "=#REF!", "=$A$5*2", "=SUM(First!A3:A4)", "=#REF!+A9", 3, 4},
    {"delete the area's last rows", true, 4, 3, "=SUM(A3:A3)", "=#REF!", "=#REF!*2", "=SUM(First!A3:A3)", "=#REF!+A9", 3, 3},
    {"delete the whole area", true, 3, 3, "=SUM(#REF!)", "=#REF!", "=$A$3*2", "=SUM(#REF!)", "=#REF!+A9", 0, 0},
    {"delete after the area", true, 7, 2, "=SUM(A3:A5)", "=A4", "=$A$6*2", "=SUM(First!A3:A5)", "=First!A4+A9", 3, 5},
};

class RowEditTest : public ::testing::TestWithParam<TRowCase> {};

TEST_P(RowEditTest, ReferencesFollowAsInASpreadsheet) {
    const TRowCase& C = GetParam();
    auto Xls = RowBook();
    if (C.Delete) Xls->DeleteRows(C.Row, C.Count);
    else Xls->InsertAndCopyRows(20, 20, C.Row, C.Count, false);   // row 20 is empty: blank rows
    EXPECT_TRUE(Xls->GetInvalidateFormulas());

    auto Check = [&](TXLSFile& X, const char* When) {
        X.SetActiveSheet(1);
        EXPECT_EQ(FormulaAt(X, 1, 2), C.Sum) << When;
        EXPECT_EQ(FormulaAt(X, 1, 3), C.Single) << When;
        EXPECT_EQ(FormulaAt(X, 1, 4), C.Absolute) << When;
        EXPECT_EQ(FormulaAt(X, 1, 5), "=SUM(A:A)") << When;   // whole columns stay whole
        X.SetActiveSheet(2);
        EXPECT_EQ(FormulaAt(X, 1, 1), C.Other) << When;
        EXPECT_EQ(FormulaAt(X, 2, 1), C.OtherCell) << When;
        EXPECT_EQ(FormulaAt(X, 3, 1), "=SUM(Block)") << When;
        EXPECT_EQ(X.GetRangeR1(1), C.BlockTop) << When;
        EXPECT_EQ(X.GetRangeR2(1), C.BlockBottom) << When;
        X.SetActiveSheet(1);
    };
    Check(*Xls, "after the edit");
    // The values moved with their rows.
    const int Shift = C.Delete ? -C.Count : C.Count;
    for (int R = 2; R <= 12; ++R) {
        const bool Moves = R >= C.Row;
        if (C.Delete && R >= C.Row && R < C.Row + C.Count) continue;
        EXPECT_EQ(NumberAt(*Xls, Moves ? R + Shift : R, 1), R) << "value " << R;
    }
    auto Back = OpenBytes(SaveBytes(*Xls));
    Check(*Back, "saved and opened again");
}

INSTANTIATE_TEST_SUITE_P(Rows, RowEditTest, ::testing::ValuesIn(RowCases),
                         [](const auto& Info) {
                             std::string N;
                             for (const char* P = Info.param.What; *P; ++P) N += std::isalnum(*P) ? *P : '_';
                             return N;
                         });

// ---------------------------------------------------------------------------------------------
// Columns: the same with columns; deleting a referenced area's columns turns it into #REF!
// ---------------------------------------------------------------------------------------------
struct TColCase {
    const char* What;
    bool Delete;
    int Col;
    int Count;
    const char* Sum;      // First!A2
    const char* Single;   // First!A3
    const char* Other;    // Other!A1
};

const TColCase ColCases[] = {
    {"insert before the area", false, 2, 2, "=SUM(E1:G1)", "=F1", "=SUM(First!E1:G1)"},
    {"insert inside the area", false, 4, 1, "=SUM(C1:F1)", "=E1", "=SUM(First!C1:F1)"},
    {"insert after the area", false, 6, 1, "=SUM(C1:E1)", "=D1", "=SUM(First!C1:E1)"},
    {"delete before the area", true, 2, 1, "=SUM(B1:D1)", "=C1", "=SUM(First!B1:D1)"},
    {"delete inside the area", true, 4, 1, "=SUM(C1:D1)", "=#REF!", "=SUM(First!C1:D1)"},
    {"delete the area's first columns", true, 2, 2, "=SUM(B1:C1)", "=B1", "=SUM(First!B1:C1)"},
    {"delete the whole area", true, 3, 3, "=SUM(#REF!)", "=#REF!", "=SUM(#REF!)"},
    {"delete after the area", true, 6, 2, "=SUM(C1:E1)", "=D1", "=SUM(First!C1:E1)"},
};

class ColEditTest : public ::testing::TestWithParam<TColCase> {};

TEST_P(ColEditTest, ReferencesFollowAsInASpreadsheet) {
    const TColCase& C = GetParam();
    auto Xls = NewBook();
    for (int Col = 2; Col <= 10; ++Col) Xls->SetCellValue(1, Col, Variant(Col));
    Xls->SetColumnWidth(4, 5000);   // D
    Xls->SetCellFormula(2, 1, u"=SUM(C1:E1)");
    Xls->SetCellFormula(3, 1, u"=D1");
    Xls->SetActiveSheet(2);
    Xls->SetCellFormula(1, 1, u"=SUM(First!C1:E1)");
    Xls->SetActiveSheet(1);

    if (C.Delete) Xls->DeleteCols(C.Col, C.Count);
    else Xls->InsertAndCopyCols(30, 30, C.Col, C.Count, false);   // column 30 is empty
    EXPECT_EQ(FormulaAt(*Xls, 2, 1), C.Sum);
    EXPECT_EQ(FormulaAt(*Xls, 3, 1), C.Single);
    const int Shift = C.Delete ? -C.Count : C.Count;
    for (int Col = 2; Col <= 10; ++Col) {
        if (C.Delete && Col >= C.Col && Col < C.Col + C.Count) continue;
        EXPECT_EQ(NumberAt(*Xls, 1, Col >= C.Col ? Col + Shift : Col), Col) << "value " << Col;
    }
    // The column's width went with it (or with the column, when deleted).
    const bool WidthDeleted = C.Delete && 4 >= C.Col && 4 < C.Col + C.Count;
    if (!WidthDeleted) {
        EXPECT_EQ(Xls->GetColumnWidth(4 >= C.Col ? 4 + Shift : 4), 5000);
    }
    Xls->SetActiveSheet(2);
    EXPECT_EQ(FormulaAt(*Xls, 1, 1), C.Other);
    auto Back = OpenBytes(SaveBytes(*Xls));
    Back->SetActiveSheet(2);
    EXPECT_EQ(FormulaAt(*Back, 1, 1), C.Other);
}

INSTANTIATE_TEST_SUITE_P(Cols, ColEditTest, ::testing::ValuesIn(ColCases),
                         [](const auto& Info) {
                             std::string N;
                             for (const char* P = Info.param.What; *P; ++P) N += std::isalnum(*P) ? *P : '_';
                             return N;
                         });

// ---------------------------------------------------------------------------------------------
// Copies of blocks
// ---------------------------------------------------------------------------------------------
TEST(RowCopyTest, CopiesOfABlockKeepTheirRelativeReferences) {
    auto Xls = NewBook();
    Xls->SetCellValue(1, 1, Variant(1));
    Xls->SetCellValue(2, 1, Variant(2));
    Xls->SetCellFormula(1, 2, u"=A1*10");
    Xls->SetCellFormula(2, 2, u"=A2+B1+$A$1");
    Xls->SetCellValue(5, 1, Variant(99));
    // Two copies of rows 1-2 at row 4: rows 4-7 hold them, old row 5 moves to 9.
    Xls->InsertAndCopyRows(1, 2, 4, 2, false);
    const double Values[] = {1, 2, 1, 2};
    const char* Formulas[] = {"=A4*10", "=A5+B4+$A$1", "=A6*10", "=A7+B6+$A$1"};
    for (int I = 0; I < 4; ++I) {
        EXPECT_EQ(NumberAt(*Xls, 4 + I, 1), Values[I]);
        EXPECT_EQ(FormulaAt(*Xls, 4 + I, 2), Formulas[I]);
    }
    EXPECT_EQ(NumberAt(*Xls, 9, 1), 99);
    EXPECT_EQ(FormulaAt(*Xls, 1, 2), "=A1*10");

    // A source below the insertion: rows 7-9 (a copy, an empty row and 99) copied to row 1; the
    // insertion moves the absolute reference too, and B0 does not exist.
    Xls->InsertAndCopyRows(7, 9, 1, 1, false);
    EXPECT_EQ(NumberAt(*Xls, 1, 1), 2);
    EXPECT_EQ(FormulaAt(*Xls, 1, 2), "=A1+#REF!+$A$4");
    EXPECT_TRUE(Xls->GetCellValue(2, 1).IsEmpty());
    EXPECT_EQ(NumberAt(*Xls, 3, 1), 99);
    EXPECT_EQ(NumberAt(*Xls, 4, 1), 1);
    EXPECT_EQ(NumberAt(*Xls, 12, 1), 99);

    // Only formulas: the values are not copied.
    Xls->InsertAndCopyRows(4, 5, 20, 1, true);
    EXPECT_TRUE(Xls->GetCellValue(20, 1).IsEmpty());
    EXPECT_EQ(FormulaAt(*Xls, 20, 2), "=A20*10");
    EXPECT_EQ(FormulaAt(*Xls, 21, 2), "=A21+B20+$A$4");
}

// A copied text shares its string with the original: deleting the original keeps the copy's text.
TEST(RowCopyTest, CopiedTextsOutliveTheirOriginals) {
    auto Xls = NewBook();
    Xls->SetCellValue(1, 1, Variant(u"shared text"));
    Xls->InsertAndCopyRows(1, 1, 3, 1, false);
    Xls->InsertAndCopyCols(1, 1, 5, 1, false);
    Xls->DeleteRows(1, 1);
    auto Back = OpenBytes(SaveBytes(*Xls));
    EXPECT_EQ(Utf8(Back->GetCellValue(2, 1).AsString()), "shared text");
    Back->DeleteCols(5, 1);
    Back->DeleteRows(2, 1);
    EXPECT_EQ(Back->MaxRow(), 0);
    auto Empty = OpenBytes(SaveBytes(*Back));
    EXPECT_EQ(Empty->MaxRow(), 0);
}

TEST(ColCopyTest, CopiesOfColumnsKeepTheirRelativeReferencesAndWidths) {
    auto Xls = NewBook();
    Xls->SetCellValue(1, 1, Variant(5));
    Xls->SetCellFormula(1, 2, u"=A1*2");
    Xls->SetColumnWidth(2, 4000);
    Xls->InsertAndCopyCols(1, 2, 4, 2, false);   // D:G hold two copies of A:B
    EXPECT_EQ(NumberAt(*Xls, 1, 4), 5);
    EXPECT_EQ(FormulaAt(*Xls, 1, 5), "=D1*2");
    EXPECT_EQ(NumberAt(*Xls, 1, 6), 5);
    EXPECT_EQ(FormulaAt(*Xls, 1, 7), "=F1*2");
    EXPECT_EQ(Xls->GetColumnWidth(5), 4000);
    EXPECT_EQ(Xls->GetColumnWidth(7), 4000);
    auto Back = OpenBytes(SaveBytes(*Xls));
    EXPECT_EQ(FormulaAt(*Back, 1, 7), "=F1*2");
}

// ---------------------------------------------------------------------------------------------
// Merged ranges, page breaks and hyperlinks
// ---------------------------------------------------------------------------------------------
std::vector<std::string> MergedOf(TXLSFile& Xls) {
    std::vector<std::string> R;
    for (int I = 0; I < Xls.CellMergedListCount(); ++I) {
        const TXlsCellRange M = Xls.CellMergedList(I);
        R.push_back(std::to_string(M.Left) + "," + std::to_string(M.Top) + ":" + std::to_string(M.Right) + "," +
                    std::to_string(M.Bottom));
    }
    return R;
}

std::vector<std::string> LinksOf(TXLSFile& Xls) {
    std::vector<std::string> R;
    for (int I = 1; I <= Xls.HyperLinkCount(); ++I) {
        const TXlsCellRange L = Xls.GetHyperLinkCellRange(I);
        R.push_back(Utf8(Xls.GetHyperLink(I).Text) + "@" + std::to_string(L.Left) + "," + std::to_string(L.Top) + ":" +
                    std::to_string(L.Right) + "," + std::to_string(L.Bottom));
    }
    std::sort(R.begin(), R.end());
    return R;
}

THyperLink Url(const char16_t* Text) {
    THyperLink L;
    L.LinkType = hl_URL;
    L.Text = Text;
    return L;
}

TEST(RowObjectsTest, MergedRangesPageBreaksAndLinksFollowRows) {
    auto Xls = NewBook();
    Xls->MergeCells(3, 2, 4, 3);    // B3:C4 (column, row below: 2,3:3,4)
    Xls->MergeCells(8, 1, 8, 2);    // A8:B8
    Xls->InsertHPageBreak(5);       // below row 5
    Xls->AddHyperLink(TXlsCellRange{3, 5, 3, 5}, Url(u"http://c5/"));      // C5
    Xls->AddHyperLink(TXlsCellRange{1, 9, 2, 9}, Url(u"http://a9/"));      // A9:B9

    Xls->InsertAndCopyRows(30, 30, 2, 2, false);   // two blank rows at row 2
    EXPECT_EQ(MergedOf(*Xls), (std::vector<std::string>{"2,5:3,6", "1,10:2,10"}));
    EXPECT_TRUE(Xls->HasHPageBreak(7));
    EXPECT_FALSE(Xls->HasHPageBreak(5));
    EXPECT_EQ(LinksOf(*Xls), (std::vector<std::string>{"http://a9/@1,11:2,11", "http://c5/@3,7:3,7"}));

    // A copy of rows 5-7 (not at the sheet's corner) at row 20: the link keeps its column.
    Xls->InsertAndCopyRows(5, 7, 20, 1, false);
    EXPECT_EQ(MergedOf(*Xls), (std::vector<std::string>{"2,5:3,6", "1,10:2,10", "2,20:3,21"}));
    EXPECT_EQ(LinksOf(*Xls),
              (std::vector<std::string>{"http://a9/@1,11:2,11", "http://c5/@3,22:3,22", "http://c5/@3,7:3,7"}));

    // Deleting rows 6-7: the merge B5:C6 loses a row, the link in row 7 goes, the break moves up.
    Xls->DeleteRows(6, 2);
    EXPECT_EQ(MergedOf(*Xls), (std::vector<std::string>{"2,5:3,5", "1,8:2,8", "2,18:3,19"}));
    EXPECT_EQ(LinksOf(*Xls), (std::vector<std::string>{"http://a9/@1,9:2,9", "http://c5/@3,20:3,20"}));
    EXPECT_TRUE(Xls->HasHPageBreak(5));

    auto Back = OpenBytes(SaveBytes(*Xls));
    EXPECT_EQ(MergedOf(*Back), MergedOf(*Xls));
    EXPECT_EQ(LinksOf(*Back), LinksOf(*Xls));
    EXPECT_TRUE(Back->HasHPageBreak(5));
}

TEST(ColObjectsTest, MergedRangesPageBreaksAndLinksFollowColumns) {
    auto Xls = NewBook();
    Xls->MergeCells(2, 3, 3, 4);    // C2:D3
    Xls->InsertVPageBreak(4);       // right of column D
    Xls->AddHyperLink(TXlsCellRange{5, 6, 5, 6}, Url(u"http://e6/"));      // E6

    Xls->InsertAndCopyCols(40, 40, 2, 3, false);   // three blank columns at B
    EXPECT_EQ(MergedOf(*Xls), (std::vector<std::string>{"6,2:7,3"}));
    EXPECT_TRUE(Xls->HasVPageBreak(7));
    EXPECT_EQ(LinksOf(*Xls), (std::vector<std::string>{"http://e6/@8,6:8,6"}));

    // A copy of column H (the link's) at column 12: the copy keeps its row.
    Xls->InsertAndCopyCols(8, 8, 12, 1, false);
    EXPECT_EQ(LinksOf(*Xls), (std::vector<std::string>{"http://e6/@12,6:12,6", "http://e6/@8,6:8,6"}));

    Xls->DeleteCols(7, 2);   // G:H: half the merge, the first link
    EXPECT_EQ(MergedOf(*Xls), (std::vector<std::string>{"6,2:6,3"}));
    EXPECT_EQ(LinksOf(*Xls), (std::vector<std::string>{"http://e6/@10,6:10,6"}));
    EXPECT_FALSE(Xls->HasVPageBreak(7));
}

// ---------------------------------------------------------------------------------------------
// Conditional formats (a workbook LibreOffice wrote: data/rowcol_condfmt.xls)
// ---------------------------------------------------------------------------------------------
struct TCondFmtView {
    std::vector<std::string> Ranges;
    std::vector<std::string> Rules;
};

// The conditional formats of the active sheet: each format's ranges (0-based) and the first
// formula of each rule as the formula renderer shows it.
std::vector<TCondFmtView> CondFmtsOf(TXLSFile& Xls) {
    std::vector<TCondFmtView> Result;
    TWorkSheet& W = Xls.GetTWorkbook()->WorkSheets(Xls.GetActiveSheet() - 1);
    const auto Context = W.Cells().CellList().FormulaContext(Xls.GetActiveSheet() - 1);
    for (int I = 0; I < W.Ranges().Count(); ++I) {
        auto* CF = dynamic_cast<const TCondFmt*>(W.Ranges().Items(I));
        if (!CF) continue;
        TCondFmtView V;
        for (int J = 0; J < CF->RangeValuesList().Count(); ++J) {
            const TExcelRange& R = CF->RangeValuesList().Items(J);
            V.Ranges.push_back(std::to_string(R.C1) + "," + std::to_string(R.R1) + ":" + std::to_string(R.C2) + "," +
                               std::to_string(R.R2));
        }
        for (int J = 0; J < CF->CFs().Count(); ++J) {
            const TCFRecord* Rule = CF->CFs().Items(J);
            std::vector<uint8_t> Tokens{static_cast<uint8_t>(Rule->Cce1()), static_cast<uint8_t>(Rule->Cce1() >> 8)};
            Tokens.insert(Tokens.end(), Rule->DataSpan().begin() + Rule->Formula1Start(),
                          Rule->DataSpan().begin() + Rule->Formula1Start() + Rule->Cce1());
            V.Rules.push_back(Utf8(TokensToFormulaText(Tokens, 2, Context.get())));
        }
        Result.push_back(V);
    }
    return Result;
}

TEST(CondFmtRowsTest, RangesAndRuleFormulasFollowRowsAndColumns) {
    auto Xls = OpenFile(DataFolder() / "rowcol_condfmt.xls");
    auto Formats = CondFmtsOf(*Xls);
    ASSERT_EQ(Formats.size(), 2u);
    EXPECT_EQ(Formats[0].Ranges, (std::vector<std::string>{"1,1:1,3"}));   // B2:B4
    EXPECT_EQ(Formats[0].Rules, (std::vector<std::string>{"=$A$2"}));
    EXPECT_EQ(Formats[1].Ranges, (std::vector<std::string>{"3,0:3,5"}));   // D1:D6

    Xls->InsertAndCopyRows(30, 30, 3, 2, false);   // inside both formats
    Formats = CondFmtsOf(*Xls);
    EXPECT_EQ(Formats[0].Ranges, (std::vector<std::string>{"1,1:1,5"}));
    EXPECT_EQ(Formats[0].Rules, (std::vector<std::string>{"=$A$2"}));
    EXPECT_EQ(Formats[1].Ranges, (std::vector<std::string>{"3,0:3,7"}));

    Xls->InsertAndCopyRows(30, 30, 1, 1, false);   // above both: the rule's reference follows
    Formats = CondFmtsOf(*Xls);
    EXPECT_EQ(Formats[0].Ranges, (std::vector<std::string>{"1,2:1,6"}));
    EXPECT_EQ(Formats[0].Rules, (std::vector<std::string>{"=$A$3"}));

    Xls->InsertAndCopyCols(30, 30, 1, 1, false);   // a column at A: everything moves right
    Formats = CondFmtsOf(*Xls);
    EXPECT_EQ(Formats[0].Ranges, (std::vector<std::string>{"2,2:2,6"}));
    EXPECT_EQ(Formats[0].Rules, (std::vector<std::string>{"=$B$3"}));
    EXPECT_EQ(Formats[1].Ranges, (std::vector<std::string>{"4,1:4,8"}));

    // Deleting the rows of the first format's range and of its rule's cell.
    Xls->DeleteRows(3, 5);
    Formats = CondFmtsOf(*Xls);
    EXPECT_TRUE(Formats[0].Ranges.empty());
    EXPECT_EQ(Formats[0].Rules, (std::vector<std::string>{"=#REF!"}));
    EXPECT_EQ(Formats[1].Ranges, (std::vector<std::string>{"4,1:4,3"}));

    auto Back = OpenBytes(SaveBytes(*Xls));
    Formats = CondFmtsOf(*Back);
    ASSERT_EQ(Formats.size(), 1u);   // a format without ranges is not written
    EXPECT_EQ(Formats[0].Ranges, (std::vector<std::string>{"4,1:4,3"}));
}

// ---------------------------------------------------------------------------------------------
// Array formulas, refused edits, the edges of the sheet
// ---------------------------------------------------------------------------------------------
std::filesystem::path RecordUnitsFile() { return DataFolder().parent_path() / "fixtures" / "records" / "RecordUnits.xls"; }

int SheetNamed(TXLSFile& Xls, const String& Name) {
    for (int I = 1; I <= Xls.SheetCount(); ++I) {
        Xls.SetActiveSheet(I);
        if (Xls.GetActiveSheetName() == Name) return I;
    }
    return 0;
}

TEST(ArrayRowsTest, ArrayFormulasMoveWithTheirRowsAndColumns) {
    auto Xls = OpenFile(RecordUnitsFile());
    const int Data = SheetNamed(*Xls, u"Data");
    ASSERT_GT(Data, 0);
    ASSERT_EQ(FormulaAt(*Xls, 6, 2), "{=A1:A2*2}");   // B6:B7
    Xls->InsertAndCopyRows(200, 200, 1, 2, false);
    EXPECT_EQ(FormulaAt(*Xls, 8, 2), "{=A3:A4*2}");
    EXPECT_EQ(FormulaAt(*Xls, 9, 2), "{=A3:A4*2}");
    const TBaseRecord* A = Xls->GetTWorkbook()->WorkSheets(Data - 1).Cells().CellList().ArrayFormula(7, 1);
    EXPECT_EQ(A->ReadWord(0), 7);   // the array's rows moved with it
    EXPECT_EQ(A->ReadWord(2), 8);
    Xls->InsertAndCopyCols(200, 200, 1, 1, false);
    EXPECT_EQ(FormulaAt(*Xls, 8, 3), "{=B3:B4*2}");
    A = Xls->GetTWorkbook()->WorkSheets(Data - 1).Cells().CellList().ArrayFormula(7, 2);
    EXPECT_EQ(A->ReadByte(4), 2);
    EXPECT_EQ(A->ReadByte(5), 2);
    auto Back = OpenBytes(SaveBytes(*Xls));
    Back->SetActiveSheet(Data);
    EXPECT_EQ(FormulaAt(*Back, 9, 3), "{=B3:B4*2}");
}

// Deleting one row of an array formula cannot be done: the edit fails and changes nothing, on any
// sheet (no formula is left half rewritten).
TEST(ArrayRowsTest, AnEditThatCannotBeDoneChangesNothing) {
    auto Xls = OpenFile(RecordUnitsFile());
    const int Data = SheetNamed(*Xls, u"Data");
    std::vector<std::string> Before = DumpCells(*Xls);
    std::vector<std::string> Formulas;
    auto AllFormulas = [&] {
        std::vector<std::string> F;
        for (int S = 1; S <= Xls->SheetCount(); ++S) {
            Xls->SetActiveSheet(S);
            if (!Xls->IsWorksheet(S)) continue;
            for (int R = 1; R <= Xls->MaxRow(); ++R)
                for (int C = 1; C <= Xls->MaxCol(); ++C) F.push_back(FormulaAt(*Xls, R, C));
        }
        Xls->SetActiveSheet(Data);
        return F;
    };
    Formulas = AllFormulas();
    Xls->SetActiveSheet(Data);
    EXPECT_NE(MessageOf([&] { Xls->DeleteRows(6, 1); }), "");
    EXPECT_EQ(DumpCells(*Xls), Before);
    EXPECT_EQ(AllFormulas(), Formulas);
    // The whole array can go.
    Xls->SetActiveSheet(Data);
    Xls->DeleteRows(6, 2);
    EXPECT_EQ(FormulaAt(*Xls, 6, 2), "");
}

TEST(SheetEdgeTest, NumbersPastTheSheetAreRefusedNotWrapped) {
    auto Xls = NewBook();
    Xls->SetCellValue(1, 1, Variant(7));
    const std::string Bad = StringToUtf8(ErrInsertAndCopyRowsArgs);
    EXPECT_EQ(MessageOf([&] { Xls->InsertAndCopyRows(1, 1, 65537, 1, false); }), Bad);
    EXPECT_EQ(MessageOf([&] { Xls->InsertAndCopyRows(2, 1, 5, 1, false); }), Bad);
    EXPECT_EQ(MessageOf([&] { Xls->InsertAndCopyRows(1, 3, 2, 1, false); }), Bad);   // inside the block
    EXPECT_EQ(MessageOf([&] { Xls->InsertAndCopyRows(1, 1, 65536, 1, false); }), Bad);
    EXPECT_EQ(MessageOf([&] { Xls->InsertAndCopyRows(1, 1, 5, -1, false); }), Bad);
    EXPECT_EQ(MessageOf([&] { Xls->InsertAndCopyCols(1, 1, 257, 1, false); }), Bad);
    EXPECT_EQ(MessageOf([&] { Xls->InsertAndCopyCols(1, 1, 250, 7, false); }), Bad);
    EXPECT_EQ(NumberAt(*Xls, 1, 1), 7);
    EXPECT_EQ(Xls->MaxRow(), 1);

    // A cell in the last row cannot be pushed off the sheet: nothing moves.
    Xls->SetCellValue(65536, 2, Variant(8));
    EXPECT_EQ(MessageOf([&] { Xls->InsertAndCopyRows(10, 10, 3, 1, false); }),
              StringToUtf8(Format(ErrTooManyEntries, {65536, 65535})));
    EXPECT_EQ(NumberAt(*Xls, 65536, 2), 8);
    Xls->SetCellValue(2, 256, Variant(9));
    EXPECT_THROW(Xls->InsertAndCopyCols(10, 10, 3, 1, false), Exception);
    EXPECT_EQ(NumberAt(*Xls, 2, 256), 9);
    EXPECT_EQ(NumberAt(*Xls, 1, 1), 7);
}

TEST(SheetEdgeTest, CopiesNearTheLastRowAndColumnNeverWrap) {
    auto Xls = NewBook();
    // A1 refers to B60000; its copy 65000 rows down would refer past the last row: #REF!, not a
    // row counted again from the top.
    Xls->SetCellFormula(1, 1, u"=B60000+$B$1");
    Xls->InsertAndCopyRows(1, 1, 65001, 1, false);
    EXPECT_EQ(FormulaAt(*Xls, 65001, 1), "=#REF!+$B$1");
    // The same with columns: A3 refers to CA3; its copy at column GR (199 columns right).
    Xls->SetCellFormula(3, 1, u"=CA3+$B$1");
    Xls->SetColumnWidth(1, 3000);
    Xls->InsertAndCopyCols(1, 1, 200, 1, false);
    EXPECT_EQ(FormulaAt(*Xls, 3, 200), "=#REF!+$B$1");
    EXPECT_EQ(Xls->GetColumnWidth(200), 3000);
    auto Back = OpenBytes(SaveBytes(*Xls));
    EXPECT_EQ(FormulaAt(*Back, 65001, 1), "=#REF!+$B$1");
    EXPECT_EQ(FormulaAt(*Back, 3, 200), "=#REF!+$B$1");

    // Inserting a column pushes a reference to the last column off the sheet: #REF!.
    Xls->SetCellFormula(5, 1, u"=IV5");
    Xls->InsertAndCopyCols(100, 100, 2, 1, false);
    EXPECT_EQ(FormulaAt(*Xls, 5, 1), "=#REF!");

    // A link in the last column cannot be pushed off the sheet: the insertion changes nothing.
    Xls->AddHyperLink(TXlsCellRange{256, 3, 256, 3}, Url(u"http://iv3/"));
    Xls->SetCellFormula(6, 1, u"=C6");
    EXPECT_THROW(Xls->InsertAndCopyCols(100, 100, 2, 1, false), Exception);
    EXPECT_EQ(LinksOf(*Xls), (std::vector<std::string>{"http://iv3/@256,3:256,3"}));
    EXPECT_EQ(FormulaAt(*Xls, 6, 1), "=C6");
}

// ---------------------------------------------------------------------------------------------
// Marked rows
// ---------------------------------------------------------------------------------------------
TEST(MarkedRowsTest, MarkedRowsAreDeletedFromTheBottomUp) {
    auto Xls = NewBook();
    const char16_t* ColumnA[] = {u"keep", u"x", u"x", u"keep", u"x", u"keep"};
    for (int R = 1; R <= 6; ++R) {
        Xls->SetCellValue(R, 1, Variant(ColumnA[R - 1]));
        Xls->SetCellValue(R, 2, Variant(R));
    }
    Xls->SetCellFormula(8, 2, u"=SUM(B1:B6)");
    Xls->DeleteMarkedRows(u"x");
    EXPECT_EQ(NumberAt(*Xls, 1, 2), 1);
    EXPECT_EQ(NumberAt(*Xls, 2, 2), 4);
    EXPECT_EQ(NumberAt(*Xls, 3, 2), 6);
    EXPECT_EQ(FormulaAt(*Xls, 5, 2), "=SUM(B1:B3)");
    EXPECT_TRUE(Xls->GetInvalidateFormulas());
}

TEST(MarkedRowsTest, MarkedRowsBecomePageBreaks) {
    auto Xls = NewBook();
    Xls->SetCellValue(3, 1, Variant(u"--"));
    Xls->SetCellValue(6, 1, Variant(u"--"));
    Xls->SetCellValue(4, 1, Variant(u"data"));
    Xls->MakePageBreaks(u"--");
    EXPECT_TRUE(Xls->GetCellValue(3, 1).IsEmpty());
    EXPECT_TRUE(Xls->HasHPageBreak(2));   // the break lies just above the marked row
    EXPECT_TRUE(Xls->HasHPageBreak(5));
    EXPECT_EQ(Utf8(Xls->GetCellValue(4, 1).AsString()), "data");
    // The breaks follow later edits.
    Xls->DeleteRows(1, 1);
    EXPECT_TRUE(Xls->HasHPageBreak(1));
    EXPECT_TRUE(Xls->HasHPageBreak(4));
}

// ---------------------------------------------------------------------------------------------
// Hyperlinks through the access class
// ---------------------------------------------------------------------------------------------
TEST(HyperLinkSlotsTest, LinksAreReadWrittenAddedAndDeleted) {
    auto Xls = NewBook();
    EXPECT_EQ(Xls->HyperLinkCount(), 0);
    THyperLink Local;
    Local.LinkType = hl_CurrentWorkbook;
    Local.TextMark = u"Other!A1";
    Local.Description = u"go";
    Local.Hint = u"to the other sheet";
    Xls->AddHyperLink(TXlsCellRange{2, 3, 2, 3}, Url(u"http://example.com/"));
    Xls->AddHyperLink(TXlsCellRange{1, 1, 1, 1}, Local);
    ASSERT_EQ(Xls->HyperLinkCount(), 2);
    EXPECT_EQ(Utf8(Xls->GetHyperLink(1).Text), "http://example.com/");
    EXPECT_EQ(Utf8(Xls->GetHyperLink(2).Hint), "to the other sheet");

    Xls->SetHyperLinkCellRange(1, TXlsCellRange{5, 11, 4, 10});   // corners in any order
    const TXlsCellRange R = Xls->GetHyperLinkCellRange(1);
    EXPECT_EQ(R.Left, 4);
    EXPECT_EQ(R.Top, 10);
    EXPECT_EQ(R.Right, 5);
    EXPECT_EQ(R.Bottom, 11);
    THyperLink Changed = Url(u"http://changed/");
    Xls->SetHyperLink(1, Changed);
    EXPECT_EQ(Utf8(Xls->GetHyperLink(1).Text), "http://changed/");

    const std::string OutOfRange = StringToUtf8(Format(ErrPropertyIndexRange, {3, String(u"HyperLinkIndex"), 1, 2}));
    EXPECT_EQ(MessageOf([&] { Xls->GetHyperLink(3); }), OutOfRange);
    EXPECT_EQ(MessageOf([&] { Xls->DeleteHyperLink(3); }), OutOfRange);
    EXPECT_NE(MessageOf([&] { Xls->GetHyperLinkCellRange(0); }), "");
    // A range past the sheet is refused rather than wrapped.
    EXPECT_NE(MessageOf([&] { Xls->SetHyperLinkCellRange(1, TXlsCellRange{1, 1, 257, 1}); }), "");
    EXPECT_NE(MessageOf([&] { Xls->AddHyperLink(TXlsCellRange{1, 65537, 1, 65537}, Local); }), "");

    auto Back = OpenBytes(SaveBytes(*Xls));
    ASSERT_EQ(Back->HyperLinkCount(), 2);
    // Saved sorted by row: the local link (A1) comes first.
    EXPECT_EQ(Utf8(Back->GetHyperLink(1).TextMark), "Other!A1");
    EXPECT_EQ(Utf8(Back->GetHyperLink(1).Description), "go");
    EXPECT_EQ(Utf8(Back->GetHyperLink(2).Text), "http://changed/");
    Back->DeleteHyperLink(1);
    EXPECT_EQ(Back->HyperLinkCount(), 1);
    EXPECT_EQ(OpenBytes(SaveBytes(*Back))->HyperLinkCount(), 1);
}

// On a chart sheet: no hyperlinks to count, the other hyperlink operations fail as a type cast
// does, and row edits do nothing (also to the formulas of the worksheet).
TEST(HyperLinkSlotsTest, AChartSheetHasNoLinksAndNoRowsToEdit) {
    auto Xls = OpenFile(DataFolder() / "chart_sheet.xls");
    ASSERT_FALSE(Xls->IsWorksheet(2));
    const std::vector<std::string> Before = DumpCells(*Xls);
    Xls->SetActiveSheet(2);
    EXPECT_EQ(Xls->HyperLinkCount(), 0);
    EXPECT_THROW(Xls->GetHyperLink(1), EInvalidCast);
    EXPECT_THROW(Xls->DeleteHyperLink(1), EInvalidCast);
    Xls->AddHyperLink(TXlsCellRange{1, 1, 1, 1}, Url(u"http://nowhere/"));
    Xls->InsertAndCopyRows(5, 5, 1, 2, false);
    Xls->DeleteCols(1, 1);
    EXPECT_EQ(DumpCells(*Xls), Before);
}

}  // namespace
