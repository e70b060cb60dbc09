// The class library's printer on the PDF printer: documents of pages with titles, orientation,
// copies, page numbers and aborts, read back with the poppler tools.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include "host/platform/PlatformPrint.h"
#include "host/rtl/Strings.h"
#include "host/vcl/Printers.h"
#include "tests/support/HostTest.h"
#include "tests/support/TempFolder.h"

namespace {

std::string RunTool(const std::string& Command) {
    std::string Out;
    if (FILE* P = popen(Command.c_str(), "r")) {
        char Buf[4096];
        size_t N;
        while ((N = fread(Buf, 1, sizeof Buf, P)) > 0) Out.append(Buf, N);
        pclose(P);
    }
    return Out;
}
bool HavePoppler() { return system("command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") == 0; }
std::string Quote(const std::filesystem::path& P) { return "'" + P.string() + "'"; }

class PrinterTest : public TestSupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Platform::SetPdfFolder(String(FTemp.Path().u16string()));
        FPrinter = std::make_unique<TPrinter>();
        FPrinter->SetPrinterIndex(FPrinter->Printers()->IndexOf(u"PDF"));
    }
    void TearDown() override {
        FPrinter.reset();
        Platform::SetPdfFolder(String());
        HostTest::TearDown();
    }
    // Prints one line per page: "Sheet n" in 12 point type an inch from the top-left corner.
    void PrintSheets(int Count) {
        FPrinter->BeginDoc();
        for (int P = 1; P <= Count; ++P) {
            if (P > 1) FPrinter->NewPage();
            EXPECT_EQ(FPrinter->PageNumber(), P);
            TCanvas* C = FPrinter->Canvas();
            C->Font()->SetName(u"DejaVu Sans");
            C->Font()->SetSize(12);
            C->TextOut(300, 300, u"Sheet " + IntToStr(P));
        }
        FPrinter->EndDoc();
    }
    TestSupport::TTempFolder FTemp;
    std::unique_ptr<TPrinter> FPrinter;
};

TEST_F(PrinterTest, ListsThePdfPrinterAndMeasuresItsPage) {
    EXPECT_GE(FPrinter->Printers()->IndexOf(u"PDF"), 0);
    FPrinter->SetPaperSize(DMPAPER_A4);
    EXPECT_NEAR(FPrinter->PageWidth(), 2480, 3);
    EXPECT_NEAR(FPrinter->PageHeight(), 3508, 3);
    FPrinter->SetOrientation(poLandscape);
    EXPECT_NEAR(FPrinter->PageWidth(), 3508, 3);
    EXPECT_EQ(GetDeviceCaps(FPrinter->Canvas()->Handle(), LOGPIXELSY), 300);
    // Font sizes are points on paper: 12 points are 50 pixels at 300 dpi.
    FPrinter->Canvas()->Font()->SetSize(12);
    EXPECT_EQ(FPrinter->Canvas()->Font()->Height(), -50);
    EXPECT_TRUE(FPrinter->Capabilities().Contains(pcOrientation));
    EXPECT_THROW(FPrinter->SetPrinterIndex(99), EPrinter);
    EXPECT_THROW(FPrinter->EndDoc(), EPrinter);
}

TEST_F(PrinterTest, ThreePagesWithTitleAndPageNumbers) {
    if (!HavePoppler()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
    FPrinter->SetTitle(u"Stock list");
    FPrinter->SetPaperSize(DMPAPER_A4);
    PrintSheets(3);
    const std::filesystem::path File(FPrinter->OutputFile());
    EXPECT_EQ(File, FTemp / "Stock list.pdf");
    const std::string Info = RunTool("pdfinfo " + Quote(File));
    EXPECT_NE(Info.find("Pages:           3"), std::string::npos) << Info;
    EXPECT_NE(Info.find("Title:           Stock list"), std::string::npos) << Info;
    EXPECT_NE(Info.find("595 x 842 pts (A4)"), std::string::npos) << Info;
    const std::string Text = RunTool("pdftotext " + Quote(File) + " -");
    const auto S1 = Text.find("Sheet 1"), S2 = Text.find("Sheet 2"), S3 = Text.find("Sheet 3");
    ASSERT_NE(S3, std::string::npos) << Text;
    EXPECT_LT(S1, S2);
    EXPECT_LT(S2, S3);
    // The same title again makes a second file; the first stays.
    PrintSheets(1);
    EXPECT_EQ(std::filesystem::path(FPrinter->OutputFile()), FTemp / "Stock list (2).pdf");
    EXPECT_NE(RunTool("pdfinfo " + Quote(File)).find("Pages:           3"), std::string::npos);
}

TEST_F(PrinterTest, LandscapeCopiesAndANamedFile) {
    if (!HavePoppler()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
    const auto File = FTemp / "out.pdf";
    FPrinter->SetFileName(String(File.u16string()));
    FPrinter->SetPaperSize(DMPAPER_A4);
    FPrinter->SetOrientation(poLandscape);
    FPrinter->SetCopies(2);
    PrintSheets(2);
    EXPECT_EQ(std::filesystem::path(FPrinter->OutputFile()), File);
    const std::string Info = RunTool("pdfinfo " + Quote(File));
    EXPECT_NE(Info.find("Pages:           4"), std::string::npos) << Info;
    EXPECT_NE(Info.find("842 x 595 pts (A4)"), std::string::npos) << Info;
    // Uncollated: sheet 1 twice, then sheet 2 twice.
    for (int P = 1; P <= 4; ++P) {
        const std::string T = RunTool("pdftotext -f " + std::to_string(P) + " -l " + std::to_string(P) + " " + Quote(File) + " -");
        EXPECT_NE(T.find("Sheet " + std::to_string((P + 1) / 2)), std::string::npos) << P << ": " << T;
    }
}

TEST_F(PrinterTest, AbortDropsTheDocument) {
    FPrinter->SetTitle(u"Never");
    FPrinter->BeginDoc();
    EXPECT_TRUE(FPrinter->Printing());
    EXPECT_THROW(FPrinter->BeginDoc(), EPrinter);
    EXPECT_THROW(FPrinter->SetOrientation(poLandscape), EPrinter);
    FPrinter->Canvas()->TextOut(10, 10, u"gone");
    FPrinter->Abort();
    EXPECT_TRUE(FPrinter->Aborted());
    EXPECT_FALSE(FPrinter->Printing());
    EXPECT_TRUE(FPrinter->OutputFile().empty());
    EXPECT_FALSE(std::filesystem::exists(FTemp / "Never.pdf"));
    // A file that cannot be written refuses the document.
    FPrinter->SetFileName(u"/proc/no/such/folder/x.pdf");
    EXPECT_THROW(FPrinter->BeginDoc(), EPrinter);
    EXPECT_FALSE(FPrinter->Printing());
}

TEST_F(PrinterTest, AbortedDocumentCanBeBegunAgain) {
    if (!HavePoppler()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
    FPrinter->SetTitle(u"Again");
    FPrinter->BeginDoc();
    FPrinter->Abort();
    EXPECT_FALSE(std::filesystem::exists(FTemp / "Again.pdf"));
    PrintSheets(2);
    EXPECT_EQ(std::filesystem::path(FPrinter->OutputFile()), FTemp / "Again.pdf");
    EXPECT_NE(RunTool("pdfinfo " + Quote(FTemp / "Again.pdf")).find("Pages:           2"), std::string::npos);
    EXPECT_FALSE(FPrinter->Aborted());
}

TEST_F(PrinterTest, TheApplicationsPrinterCanBeReplaced) {
    TPrinter* Mine = new TPrinter;
    std::unique_ptr<TPrinter> Old(SetPrinter(Mine));
    EXPECT_EQ(Printer(), Mine);
    delete SetPrinter(Old.release());
    EXPECT_NE(Printer(), nullptr);
}

}  // namespace
