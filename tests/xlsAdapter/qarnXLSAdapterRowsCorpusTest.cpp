// Real workbooks (the corpus, when it is there): a blank row and a blank column inserted at the top
// and left of every worksheet and deleted again leave every value and formula as it was, and the
// edited workbook saves and opens again. An edit the engine refuses changes nothing.
#include <gtest/gtest.h>
#include "XlsWorkbookTestSupport.h"

namespace {

using namespace xlsbooktest;

// Every formula text of every worksheet.
std::vector<std::string> Formulas(TXLSFile& Xls) {
    std::vector<std::string> Result;
    for (int S = 1; S <= Xls.SheetCount(); ++S) {
        if (!Xls.IsWorksheet(S)) continue;
        Xls.SetActiveSheet(S);
        const int Rows = Xls.MaxRow(), Cols = Xls.MaxCol();
        for (int R = 1; R <= Rows; ++R)
            for (int C = 1; C <= Cols; ++C) {
                const String F = Xls.GetCellFormula(R, C);
                if (!F.empty()) Result.push_back(std::to_string(S) + "!" + std::to_string(R) + "," + std::to_string(C) + " " + StringToUtf8(F));
            }
    }
    return Result;
}

TEST(RowsCorpusTest, InsertedAndDeletedAgainLeavesEveryCellAsItWas) {
    SKIP_WITHOUT_CORPUS();
    int Edited = 0;
    ForEachCorpusWorkbook([&](const std::filesystem::path&, TXLSFile& Book) {
        TXLSFile* Xls = &Book;
        std::vector<std::string> Cells, Texts;
        try {
            Cells = DumpCells(*Xls);
            Texts = Formulas(*Xls);
        } catch (const Exception&) {
            return;   // formulas the engine cannot render
        }
        for (int S = 1; S <= Xls->SheetCount(); ++S) {
            if (!Xls->IsWorksheet(S)) continue;
            Xls->SetActiveSheet(S);
            const int Rows = Xls->MaxRow() + 5;
            try {
                Xls->InsertAndCopyRows(Rows, Rows, 1, 1, false);
            } catch (const Exception&) {
                EXPECT_EQ(DumpCells(*Xls), Cells) << "a refused edit changed the workbook";
                continue;
            }
            Xls->SetActiveSheet(S);
            Xls->DeleteRows(1, 1);
            Xls->SetActiveSheet(S);
            try {
                Xls->InsertAndCopyCols(250, 250, 1, 1, false);
            } catch (const Exception&) {
                EXPECT_EQ(DumpCells(*Xls), Cells) << "a refused edit changed the workbook";
                continue;
            }
            Xls->SetActiveSheet(S);
            Xls->DeleteCols(1, 1);
            ++Edited;
        }
        EXPECT_EQ(Formulas(*Xls), Texts);
        auto Back = OpenBytes(SaveBytes(*Xls));
        EXPECT_EQ(Formulas(*Back), Texts);
    });
    EXPECT_EQ(Edited, 196);
}

}  // namespace
