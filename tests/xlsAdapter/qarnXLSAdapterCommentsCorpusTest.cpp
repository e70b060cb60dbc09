// Real workbooks (the corpus, when it is there): every comment of every worksheet reads the same
// after the workbook is saved and opened again, and after a blank row and column are inserted at
// the top and left and deleted again (a refused edit changes nothing).
#include <gtest/gtest.h>
#include "XlsWorkbookTestSupport.h"
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUXlsNotes.h"

namespace {

using namespace xlsbooktest;

// Every comment of every worksheet: sheet, cell, author and text.
std::vector<std::string> Comments(TXLSFile& Xls) {
    std::vector<std::string> Result;
    TWorkbook* Book = Xls.GetTWorkbook();
    for (int S = 0; S < Book->Sheets().Count(); ++S) {
        auto* W = dynamic_cast<TWorkSheet*>(Book->Sheets().Items(S));
        if (!W) continue;
        for (int R = 0; R < W->Notes().Count(); ++R)
            for (int J = 0; J < W->Notes().Items(R)->Count(); ++J) {
                const TNoteRecord* N = W->Notes().Items(R)->Items(J);
                Result.push_back(std::to_string(S) + "!" + std::to_string(N->Row()) + "," + std::to_string(N->Column()) +
                                 " [" + StringToUtf8(N->Author()) + "] " + StringToUtf8(N->Text()));
            }
    }
    return Result;
}

TEST(CommentsCorpusTest, CommentsSurviveSavingAndRowAndColumnEdits) {
    SKIP_WITHOUT_CORPUS();
    int WithComments = 0;
    ForEachCorpusWorkbook([&](const std::filesystem::path&, TXLSFile& Book) {
        TXLSFile* Xls = &Book;
        std::vector<std::string> Before;
        try {
            Before = Comments(*Xls);
        } catch (const Exception&) {
            return;   // comments the engine refuses to read
        }
        if (Before.empty()) return;
        ++WithComments;
        EXPECT_EQ(Comments(*OpenBytes(SaveBytes(*Xls))), Before);
        for (int S = 1; S <= Xls->SheetCount(); ++S) {
            if (!Xls->IsWorksheet(S)) continue;
            Xls->SetActiveSheet(S);
            const int Rows = Xls->MaxRow() + 5;
            try {
                Xls->InsertAndCopyRows(Rows, Rows, 1, 1, false);
                Xls->DeleteRows(1, 1);
                Xls->InsertAndCopyCols(250, 250, 1, 1, false);
                Xls->DeleteCols(1, 1);
            } catch (const Exception&) {
            }
            EXPECT_EQ(Comments(*Xls), Before) << "sheet " << S;
        }
        EXPECT_EQ(Comments(*OpenBytes(SaveBytes(*Xls))), Before);
    });
    EXPECT_EQ(WithComments, 2);
}

}  // namespace
