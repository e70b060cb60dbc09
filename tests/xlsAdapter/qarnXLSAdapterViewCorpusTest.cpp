// The view and print settings of the real workbooks of the corpus (skipped without it): every
// setting reads on every sheet of every workbook the engine opens, reads the same after saving,
// and settings written on every worksheet read back after saving.
#include <gtest/gtest.h>
#include "tests/xlsAdapter/XlsWorkbookTestSupport.h"
#include "SheetViewTestSupport.h"

namespace {

using namespace xlsbooktest;
using namespace viewtest;

// Everything the access class tells of a sheet's view, page setup and outline.
std::string ViewOf(TXLSFile& X) {
    std::string S;
    const auto Add = [&S](const std::string& Part) { S += Part + ";"; };
    int A = 0, B = 0;
    X.GetFrozenPanes(A, B);
    Add("frozen " + std::to_string(A) + "," + std::to_string(B));
    X.GetSplitWindow(A, B);
    Add("split " + std::to_string(A) + "," + std::to_string(B));
    Add("zoom " + std::to_string(X.GetSheetZoom()));
    const TXlsMargins M = X.GetMargins();
    Add("margins " + Num(M.Left) + " " + Num(M.Top) + " " + Num(M.Right) + " " + Num(M.Bottom) + " " + Num(M.Header) +
        " " + Num(M.Footer));
    Add("header " + StringToUtf8(X.GetPageHeader()) + " footer " + StringToUtf8(X.GetPageFooter()));
    Add("grid " + std::to_string(X.GetShowGridLines()) + std::to_string(X.GetShowGridHeaders()) +
        std::to_string(X.GetPrintGridLines()));
    Add("print " + std::to_string(X.GetPrintScale()) + " " + std::to_string(X.GetPrintToFit()) + " " +
        std::to_string(X.GetPrintNumberOfHorizontalPages()) + "x" + std::to_string(X.GetPrintNumberOfVerticalPages()) +
        " " + std::to_string(X.GetPrintOptions()) + " " + std::to_string(X.GetPrintHCentered()) +
        std::to_string(X.GetPrintVCentered()) + " " + std::to_string(X.GetPrintCopies()) + " " +
        std::to_string(X.GetPrintPaperSize()) + " " + std::to_string(X.GetPrintXResolution()) + "x" +
        std::to_string(X.GetPrintYResolution()) + " " + std::to_string(X.GetPrinterDriverSettings().Data.size()));
    Add("outline " + std::to_string(X.GetOutlineSummaryRowsBelowDetail()) +
        std::to_string(X.GetOutlineSummaryColsRightOfDetail()) + std::to_string(X.GetOutlineAutomaticStyles()));
    std::string Levels;
    for (int R = 1; R <= 40; ++R) Levels += std::to_string(X.GetRowOutlineLevel(R));
    for (int C = 1; C <= 20; ++C) Levels += std::to_string(X.GetColOutlineLevel(C));
    Add("levels " + Levels);
    const TXlsCellRange F = X.GetAutoFilterRange();
    Add("filter " + std::to_string(X.HasAutoFilter()) + " " + std::to_string(F.Left) + "," + std::to_string(F.Top) + "," +
        std::to_string(F.Right) + "," + std::to_string(F.Bottom));
    return S;
}

std::vector<std::string> ViewsOf(TXLSFile& X) {
    std::vector<std::string> Views;
    for (int S = 1; S <= X.SheetCount(); ++S) {
        X.SetActiveSheet(S);
        Views.push_back(ViewOf(X));
    }
    Views.push_back("R1C1 " + std::to_string(X.GetOptionsR1C1()));
    return Views;
}

TEST(ViewCorpusTest, SettingsReadAndSurviveSaving) {
    SKIP_WITHOUT_CORPUS();
    int Checked = 0;
    ForEachCorpusWorkbook([&](const std::filesystem::path&, TXLSFile& Book) {
        TXLSFile* X = &Book;
        std::vector<uint8_t> Saved;
        try {
            Saved = SaveBytes(*X);
        } catch (const Exception&) {
            return;   // not saved, with the engine's message: other tests cover that
        }
        std::vector<std::string> Views;
        try {
            Views = ViewsOf(*X);
        } catch (const Exception& E) {
            ADD_FAILURE() << "reading: " << E.what();
            return;
        }
        try {
            EXPECT_EQ(ViewsOf(*OpenBytes(Saved)), Views);
        } catch (const Exception& E) {
            ADD_FAILURE() << "reopening: " << E.what();
            return;
        }

        // Settings written on every worksheet read back after saving.
        for (int S = 1; S <= X->SheetCount(); ++S) {
            if (!X->IsWorksheet(S)) continue;
            X->SetActiveSheet(S);
            X->FreezePanes(3, 2);
            X->SetSheetZoom(90);
            X->SetMargins(TXlsMargins{0.4, 0.5, 0.6, 0.7, 0.2, 0.3});
            X->SetRowOutlineLevel(2, 3, 1);
            X->SetAutoFilter(1, 1, 2);
        }
        std::vector<uint8_t> Changed;
        try {
            Changed = SaveBytes(*X);
        } catch (const Exception& E) {
            ADD_FAILURE() << E.what();
            return;
        }
        const std::vector<std::string> Expected = ViewsOf(*X);
        auto Back = OpenBytes(Changed);
        EXPECT_EQ(ViewsOf(*Back), Expected);
        for (int S = 1; S <= Back->SheetCount(); ++S) {
            if (!Back->IsWorksheet(S)) continue;
            Back->SetActiveSheet(S);
            int R = 0, C = 0;
            Back->GetFrozenPanes(R, C);
            EXPECT_EQ(R * 10 + C, 32);
            EXPECT_EQ(Back->GetRowOutlineLevel(2), 1);
            EXPECT_TRUE(Back->HasAutoFilter(1, 2));
        }
        ++Checked;
    });
    EXPECT_EQ(Checked, OpenedCorpusWorkbookCount);
}

}  // namespace
