// Printer device contexts and print jobs: the PDF printer's page geometry, the printer list and
// paper sizes, documents written to PDF and read back with the poppler tools, and files that are
// never replaced unless named.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include "host/platform/PlatformPrint.h"
#include "host/rtl/SysUtils.h"
#include "host/win/WinPrint.h"
#include "tests/support/HostTest.h"
#include "tests/support/TempFolder.h"

namespace {

using TestSupport::TTempFolder;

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

std::string InfoField(const std::string& Info, const std::string& Key) {
    std::istringstream In(Info);
    std::string Line;
    while (std::getline(In, Line))
        if (Line.rfind(Key + ":", 0) == 0) {
            std::string V = Line.substr(Key.size() + 1);
            V.erase(0, V.find_first_not_of(' '));
            return V;
        }
    return {};
}

std::string ReadAll(const std::filesystem::path& P) {
    std::ifstream F(P, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(F), {});
}

HDC PdfDC(short Paper = DMPAPER_A4, bool Landscape = false, LPCWSTR Output = nullptr) {
    DEVMODE M;
    M.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
    M.dmPaperSize = Paper;
    M.dmOrientation = Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    return CreateDC(u"WINSPOOL", u"PDF", Output, &M);
}

// Prints Pages pages, each with "Page n of N" near its top-left (MM_LOMETRIC) and a black box.
int PrintPages(HDC DC, int Pages, LPCWSTR Title, LPCWSTR Output) {
    DOCINFO Info;
    Info.lpszDocName = Title;
    Info.lpszOutput = Output;
    const int Job = StartDoc(DC, &Info);
    if (Job <= 0) return Job;
    for (int P = 1; P <= Pages; ++P) {
        if (StartPage(DC) <= 0) return SP_ERROR;
        SetMapMode(DC, MM_LOMETRIC);
        LOGFONT LF;
        LF.lfHeight = -50;   // 5 mm
        std::u16string Face = u"DejaVu Sans";
        std::copy(Face.begin(), Face.end(), LF.lfFaceName);
        HFONT F = CreateFontIndirect(&LF);
        HGDIOBJ Old = SelectObject(DC, F);
        const String Text = u"Page " + IntToStr(P) + u" of " + IntToStr(Pages);
        TextOut(DC, 200, -200, Text.c_str(), int(Text.size()));
        SelectObject(DC, Old);
        DeleteObject(F);
        RECT Box{200, -400, 700, -900};
        FillRect(DC, &Box, HBRUSH(GetStockObject(BLACK_BRUSH)));
        if (EndPage(DC) <= 0) return SP_ERROR;
    }
    return EndDoc(DC);
}

class PrintingTest : public TestSupport::HostTest {};

TEST_F(PrintingTest, PdfPrinterDCReportsItsResolutionAndPage) {
    struct TCase { short Paper; bool Landscape; int W, H; };
    for (const TCase& C : {TCase{DMPAPER_A4, false, 2480, 3508}, TCase{DMPAPER_A4, true, 3508, 2480},
                           TCase{DMPAPER_LETTER, false, 2550, 3300}, TCase{DMPAPER_A5, false, 1748, 2480}}) {
        HDC DC = PdfDC(C.Paper, C.Landscape);
        ASSERT_NE(DC, nullptr);
        EXPECT_TRUE(IsPrinterDC(DC));
        EXPECT_EQ(GetDeviceCaps(DC, TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(GetDeviceCaps(DC, LOGPIXELSX), 300);
        EXPECT_EQ(GetDeviceCaps(DC, LOGPIXELSY), 300);
        EXPECT_NEAR(GetDeviceCaps(DC, HORZRES), C.W, 3) << C.Paper;   // sizes are whole points
        EXPECT_NEAR(GetDeviceCaps(DC, VERTRES), C.H, 3) << C.Paper;
        EXPECT_EQ(GetDeviceCaps(DC, PHYSICALWIDTH), GetDeviceCaps(DC, HORZRES));
        EXPECT_EQ(GetDeviceCaps(DC, PHYSICALOFFSETX), 0);
        EXPECT_NEAR(GetDeviceCaps(DC, HORZSIZE), C.W * 25.4 / 300, 1);
        EXPECT_EQ(GetDeviceCaps(DC, BITSPIXEL), 32);
        DeleteDC(DC);
    }
    // The screen stays the screen; unknown printers give no DC.
    HDC Screen = CreateDC(u"DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(GetDeviceCaps(Screen, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_FALSE(IsPrinterDC(Screen));
    DeleteDC(Screen);
    EXPECT_EQ(CreateDC(u"WINSPOOL", u"No Such Printer", nullptr, nullptr), nullptr);
}

TEST_F(PrintingTest, MappingModesMeasureInPaperUnits) {
    HDC DC = PdfDC();
    SetMapMode(DC, MM_LOMETRIC);
    POINT P{1000, -1000};   // 10 cm right and down
    LPtoDP(DC, &P, 1);
    EXPECT_NEAR(P.X, 1181, 1);
    EXPECT_NEAR(P.Y, 1181, 1);
    DeleteDC(DC);
}

TEST_F(PrintingTest, ThePageIsTheClipBoxInPaperUnits) {
    TestSupport::TTempFolder T;
    HDC DC = PdfDC();
    DOCINFO Info;
    const String Out = String((T / "clip.pdf").u16string());
    Info.lpszOutput = Out.c_str();
    ASSERT_GT(StartDoc(DC, &Info), 0);
    ASSERT_GT(StartPage(DC), 0);
    SetMapMode(DC, MM_LOMETRIC);
    RECT Box;
    EXPECT_EQ(GetClipBox(DC, &Box), SIMPLEREGION);
    // y grows upwards: the page runs from 0 down to -297 mm.
    EXPECT_EQ(Box.Left, 0);
    EXPECT_EQ(Box.Top, 0);
    EXPECT_NEAR(Box.Right, 2100, 3);
    EXPECT_NEAR(Box.Bottom, -2970, 3);
    SetMapMode(DC, MM_TEXT);
    GetClipBox(DC, &Box);
    EXPECT_EQ(Box.Bottom, GetDeviceCaps(DC, VERTRES));
    EXPECT_GT(EndDoc(DC), 0);
    DeleteDC(DC);
}

TEST_F(PrintingTest, PrinterListDefaultAndPapers) {
    DWORD Needed = 0, Count = 0;
    EXPECT_FALSE(EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &Needed, &Count));
    ASSERT_GT(Needed, sizeof(PRINTER_INFO_4));
    std::vector<BYTE> Buf(Needed);
    ASSERT_TRUE(EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 4, Buf.data(), Needed, &Needed, &Count));
    ASSERT_GE(Count, 1u);
    const auto* Info = reinterpret_cast<const PRINTER_INFO_4*>(Buf.data());
    EXPECT_EQ(String(Info[0].pPrinterName), u"PDF");
    WCHAR Small[2];
    DWORD Size = 2;
    std::vector<String> Names;
    for (DWORD I = 0; I < Count; ++I) Names.push_back(Info[I].pPrinterName);
    if (!GetDefaultPrinter(Small, &Size)) {
        std::vector<WCHAR> Name(Size);
        ASSERT_TRUE(GetDefaultPrinter(Name.data(), &Size));
        EXPECT_NE(std::find(Names.begin(), Names.end(), String(Name.data())), Names.end());
    }

    const int N = DeviceCapabilities(u"PDF", nullptr, DC_PAPERS, nullptr, nullptr);
    ASSERT_GT(N, 5);
    std::vector<WORD> Ids(static_cast<size_t>(N));
    std::vector<POINT> Sizes(static_cast<size_t>(N));
    std::vector<WCHAR> PaperNames(size_t(N) * 64);
    DeviceCapabilities(u"PDF", nullptr, DC_PAPERS, reinterpret_cast<LPWSTR>(Ids.data()), nullptr);
    DeviceCapabilities(u"PDF", nullptr, DC_PAPERSIZE, reinterpret_cast<LPWSTR>(Sizes.data()), nullptr);
    DeviceCapabilities(u"PDF", nullptr, DC_PAPERNAMES, PaperNames.data(), nullptr);
    const auto A4 = std::find(Ids.begin(), Ids.end(), WORD(DMPAPER_A4)) - Ids.begin();
    ASSERT_LT(A4, N);
    EXPECT_EQ(Sizes[size_t(A4)].X, 2100);
    EXPECT_EQ(Sizes[size_t(A4)].Y, 2970);
    EXPECT_EQ(String(PaperNames.data() + A4 * 64), u"A4");
    EXPECT_EQ(DeviceCapabilities(u"PDF", nullptr, DC_ORIENTATION, nullptr, nullptr), 90);
    EXPECT_EQ(DeviceCapabilities(u"No Such Printer", nullptr, DC_PAPERS, nullptr, nullptr), -1);
}

TEST_F(PrintingTest, ThreePagesToPdfReadBack) {
    if (!HavePoppler()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
    TTempFolder T;
    const auto File = T / "three pages.pdf";
    const String Out = String(File.u16string());
    HDC DC = PdfDC();
    ASSERT_GT(PrintPages(DC, 3, u"Quarterly report", Out.c_str()), 0);
    EXPECT_EQ(PrinterDCOutputFile(DC), Out);
    DeleteDC(DC);
    const std::string Info = RunTool("pdfinfo " + Quote(File));
    EXPECT_EQ(InfoField(Info, "Pages"), "3");
    EXPECT_EQ(InfoField(Info, "Title"), "Quarterly report");
    EXPECT_EQ(InfoField(Info, "Page size"), "595 x 842 pts (A4)") << Info;
    for (int P = 1; P <= 3; ++P) {
        const std::string Text = RunTool("pdftotext -layout -f " + std::to_string(P) + " -l " + std::to_string(P) + " " + Quote(File) + " -");
        EXPECT_NE(Text.find("Page " + std::to_string(P) + " of 3"), std::string::npos) << Text;
        EXPECT_EQ(Text.find("Page " + std::to_string(P % 3 + 1) + " of 3"), std::string::npos) << Text;
    }
    // Text placement: 2 cm from the left and top edges, within a point.
    const std::string Box = RunTool("pdftotext -bbox -f 1 -l 1 " + Quote(File) + " -");
    const auto W = Box.find(">Page<");
    ASSERT_NE(W, std::string::npos) << Box;
    const auto XMin = Box.rfind("xMin=\"", W);
    const double X = std::stod(Box.substr(XMin + 6));
    EXPECT_NEAR(X, 20 / 25.4 * 72, 1.5);
    // The box is ink on the page: 5 x 5 cm from (2 cm, 4 cm). At 10 dpi: pixels 8..27 x 16..35.
    if (system("command -v pdftoppm >/dev/null 2>&1") == 0) {
        const auto Pgm = T / "page";
        RunTool("pdftoppm -gray -r 10 -f 1 -l 1 -singlefile " + Quote(File) + " " + Quote(Pgm));
        const std::string Img = ReadAll(T / "page.pgm");
        std::istringstream In(Img);
        std::string Magic;
        int Wd = 0, Ht = 0, Max = 0;
        In >> Magic >> Wd >> Ht >> Max;
        In.get();
        const std::string Pix = Img.substr(size_t(In.tellg()));
        ASSERT_EQ(Magic, "P5");
        ASSERT_EQ(Pix.size(), size_t(Wd) * size_t(Ht));
        auto At = [&](int X, int Y) { return uint8_t(Pix[size_t(Y) * size_t(Wd) + size_t(X)]); };
        EXPECT_LT(At(17, 25), 40);    // inside the box
        EXPECT_GT(At(40, 25), 200);   // right of it
        EXPECT_GT(At(17, 60), 200);   // below it
    }
}

TEST_F(PrintingTest, PdfPrinterNeverReplacesAFileNobodyNamed) {
    TTempFolder T;
    Platform::SetPdfFolder(String(T.Path().u16string()));
    T.WriteFile("Report.pdf", "keep me");
    HDC DC = PdfDC();
    ASSERT_GT(PrintPages(DC, 1, u"Report", nullptr), 0);
    EXPECT_EQ(ReadAll(T / "Report.pdf"), "keep me");
    EXPECT_EQ(PrinterDCOutputFile(DC), String((T / "Report (2).pdf").u16string()));
    EXPECT_EQ(ReadAll(T / "Report (2).pdf").substr(0, 5), "%PDF-");
    // A title that looks like a path stays inside the folder.
    ASSERT_GT(PrintPages(DC, 1, u"../../etc/x", nullptr), 0);
    EXPECT_EQ(std::filesystem::path(PrinterDCOutputFile(DC)).parent_path(), T.Path());
    DeleteDC(DC);
    Platform::SetPdfFolder(String());
}

TEST_F(PrintingTest, AbortLeavesNoFileAndKeepsANamedOne) {
    TTempFolder T;
    Platform::SetPdfFolder(String(T.Path().u16string()));
    HDC DC = PdfDC();
    DOCINFO Info;
    Info.lpszDocName = u"Dropped";
    ASSERT_GT(StartDoc(DC, &Info), 0);
    EXPECT_EQ(StartDoc(DC, &Info), SP_ERROR);   // one job at a time
    StartPage(DC);
    TextOut(DC, 10, 10, u"x", 1);
    EXPECT_GT(AbortDoc(DC), 0);
    EXPECT_FALSE(std::filesystem::exists(T / "Dropped.pdf"));
    EXPECT_EQ(EndPage(DC), SP_ERROR);
    EXPECT_EQ(EndDoc(DC), SP_ERROR);

    const auto Named = T.WriteFile("named.pdf", "old content");
    const String N = String(Named.u16string());
    Info.lpszOutput = N.c_str();
    ASSERT_GT(StartDoc(DC, &Info), 0);
    StartPage(DC);
    EndPage(DC);
    AbortDoc(DC);
    EXPECT_EQ(ReadAll(Named), "old content");   // replaced only by a complete document
    ASSERT_GT(PrintPages(DC, 1, u"Named", N.c_str()), 0);
    EXPECT_EQ(ReadAll(Named).substr(0, 5), "%PDF-");
    // A document left open when the DC goes is dropped.
    Info.lpszOutput = nullptr;
    Info.lpszDocName = u"Left open";
    ASSERT_GT(StartDoc(DC, &Info), 0);
    DeleteDC(DC);
    EXPECT_FALSE(std::filesystem::exists(T / "Left open.pdf"));
    // A folder that cannot be written refuses the job.
    HDC DC2 = PdfDC();
    Info.lpszOutput = u"/proc/no/such/folder/x.pdf";
    EXPECT_EQ(StartDoc(DC2, &Info), SP_ERROR);
    DeleteDC(DC2);
    Platform::SetPdfFolder(String());
}

}  // namespace
