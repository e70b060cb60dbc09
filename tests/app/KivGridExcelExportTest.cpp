// The grid written into .xls workbooks: texts, formats, merged ranges, pictures and comments read
// back through the engine and opened in LibreOffice; writing into existing files, the overwrite
// question, a failing save that keeps the old file, and the export's text and colour rules.
#include "grid/core/KivGrid.h"
#include "app/KivGridWorkbook.h"
#include "app/qarnKivGridExcel.h"
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "tests/app/AppFixtures.h"
#include "tests/host/vcl/VclTestUtil.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"
#include "xlsAdapter/qarnXLSAdapter.h"

using namespace AppTests;
using namespace VclTests;
using TestSupport::TScriptedDialogs;

namespace {

class KivGridExcelExportTest : public VclTest {
protected:
    TKivStringGrid* MakeGrid(int Cols, int Rows) {
        TForm* F = MakeForm(500, 400);
        auto* G = new TKivStringGrid(F);
        G->SetParent(F);
        G->SetColCount(Cols);
        G->SetRowCount(Rows);
        return G;
    }
    std::unique_ptr<TXLSFile> Open(const std::filesystem::path& File) {
        auto X = std::make_unique<TXLSFile>(nullptr);
        X->Connect();
        X->OpenFile(Str(File));
        return X;
    }
    TestSupport::TTempFolder Temp;
};

// The grid of the round trip: a header row, a bold red text on a yellow fill, a number, a merged
// 2 x 3 area, a rotated cell, a <br> text, a comment and a picture.
struct TSampleGrid {
    TKivStringGrid* Grid;
    std::unique_ptr<TBitmap> Picture;
};

TSampleGrid FillSample(TKivStringGrid* G) {
    G->SetCells(0, 0, u"Código");
    G->SetCells(1, 0, u"Nome");
    G->SetCells(2, 0, u"Preço");
    G->SetCells(1, 1, u"Maçã");
    G->SetFontStyles(1, 1, TFontStyles{fsBold});
    G->SetFontColors(1, 1, clRed);
    G->SetColors(1, 1, clYellow);
    G->SetCells(2, 1, u"12.5");
    G->SetCells(1, 2, u"junto");
    G->MergeCells(1, 2, 2, 3);
    G->SetCells(3, 1, u"inclinado");
    G->SetRotated(3, 1, -30);
    G->SetCells(3, 2, u"uma<br>duas");
    G->SetCells(0, 5, u"nota");
    G->AddComment(0, 5, u"Comentário da célula");
    auto B = std::make_unique<TBitmap>();
    B->SetSize(16, 12);
    B->Canvas()->Brush()->SetColor(clBlue);
    B->Canvas()->FillRect(TRect(0, 0, 16, 12));
    G->AddBitmap(3, 4, B.get(), false, haLeft, vaTop);
    return {G, std::move(B)};
}

}  // namespace

TEST_F(KivGridExcelExportTest, FormatsMergesPicturesAndCommentsReadBackThroughTheEngine) {
    TKivStringGrid* G = MakeGrid(4, 7);
    TSampleGrid Sample = FillSample(G);
    TKivGridExcelIO IO(nullptr);
    IO.SetKivStringGrid(G);
    IO.SetGridStartRow(0);
    IO.SetGridStartCol(0);
    IO.Options()->ExportHTMLTags = false;
    IO.Options()->ExportCellFormats = false;   // texts as strings
    const auto File = Temp / "export.xls";
    ASSERT_TRUE(IO.XLSExport(Str(File), u"Produtos"));

    auto X = Open(File);
    EXPECT_EQ(X->GetActiveSheetName(), u"Produtos");
    EXPECT_EQ(X->GetCellValue(1, 1).AsString(), u"Código");
    EXPECT_EQ(X->GetCellValue(2, 2).AsString(), u"Maçã");
    EXPECT_EQ(X->GetCellValue(2, 3).AsString(), u"12.5");
    // Bold red on yellow.
    const TVeskFormat F = X->GetFormatList(X->GetCellFormat(2, 2));
    EXPECT_TRUE(F.Font.Style.Contains(flsBold));
    EXPECT_EQ(X->GetColorPalette(F.Font.ColorIndex) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(F.FillPattern.Pattern, 2);
    EXPECT_EQ(X->GetColorPalette(F.FillPattern.FgColorIndex) & 0xFFFFFF, 0x00FFFFu);
    // A white grid gives no fill; fixed cells take the fixed colour.
    EXPECT_EQ(X->GetFormatList(X->GetCellFormat(2, 3)).FillPattern.Pattern, 1);
    EXPECT_EQ(X->GetFormatList(X->GetCellFormat(2, 1)).FillPattern.Pattern, 2);
    // The merged 2 x 3 area, each of its six cells with the base cell's format.
    const TXlsCellRange M = X->GetCellMergedBounds(3, 2);
    EXPECT_EQ(M.Left, 2);
    EXPECT_EQ(M.Top, 3);
    EXPECT_EQ(M.Right, 3);
    EXPECT_EQ(M.Bottom, 5);
    EXPECT_EQ(X->GetCellValue(3, 2).AsString(), u"junto");
    const int BaseXF = X->GetCellFormat(3, 2);
    for (int r = 3; r <= 5; ++r)
        for (int c = 2; c <= 3; ++c) EXPECT_EQ(X->GetCellFormat(r, c), BaseXF) << r << "," << c;
    // -30 degrees is written as downward text, 120.
    EXPECT_EQ(X->GetFormatList(X->GetCellFormat(2, 4)).Rotation, 120);
    // <br> became a line break and wraps.
    EXPECT_EQ(X->GetCellValue(3, 4).AsString(), u"uma\r\nduas");
    EXPECT_TRUE(X->GetFormatList(X->GetCellFormat(3, 4)).WrapText);
    // The comment and the picture.
    EXPECT_EQ(X->GetCellComment(6, 1), u"Comentário da célula");
    ASSERT_EQ(X->GetPicturesCount(-1), 1);
    TMemoryStream Pic;
    TXlsImgTypes Type = xli_Unknown;
    TClientAnchor A;
    X->GetPicture(-1, 0, &Pic, Type, A);
    EXPECT_EQ(Type, xli_Jpeg);
    EXPECT_EQ(A.Row1, 5);
    EXPECT_EQ(A.Col1, 4);
    EXPECT_GT(Pic.Size(), 100);
}

TEST_F(KivGridExcelExportTest, TypedCellsBecomeNumbersAndRowAndColumnSizesFollowTheGrid) {
    TKivStringGrid* G = MakeGrid(3, 3);
    G->SetCells(1, 1, u"42");
    G->SetCells(2, 1, u"texto");
    G->SetCells(1, 2, u"=B2*2");
    G->SetColWidths(1, 140);
    G->SetRowHeights(1, 30);
    TKivGridExcelIO IO(nullptr);
    IO.SetKivStringGrid(G);
    IO.SetGridStartRow(0);
    IO.SetGridStartCol(0);
    IO.Options()->ExportCellMargins = true;
    const auto File = Temp / "typed.xls";
    ASSERT_TRUE(IO.XLSExport(Str(File)));
    auto X = Open(File);
    EXPECT_EQ(X->GetCellValue(2, 2).AsDouble(), 42.0);
    EXPECT_EQ(X->GetCellValue(2, 3).AsString(), u"texto");
    EXPECT_EQ(X->GetCellFormula(3, 2), u"=B2*2");
    EXPECT_EQ(X->GetColumnWidth(2), int(std::lround(140 * 256.0 / 7.0)));
    EXPECT_EQ(X->GetRowHeight(2), 30 * 15);
}

TEST_F(KivGridExcelExportTest, TheSavedFileOpensInLibreOfficeWithTheSameTexts) {
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    TKivStringGrid* G = MakeGrid(4, 7);
    TSampleGrid Sample = FillSample(G);
    TKivGridExcelIO IO(nullptr);
    IO.SetKivStringGrid(G);
    IO.SetGridStartRow(0);
    IO.SetGridStartCol(0);
    IO.Options()->ExportHTMLTags = false;
    IO.Options()->ExportCellFormats = false;
    const auto File = Temp / "lo.xls";
    ASSERT_TRUE(IO.XLSExport(Str(File)));
    const std::string Command = "cd '" + Temp.Path().string() + "' && soffice -env:UserInstallation=file://" +
                                (Temp.Path() / "profile").string() +
                                " --headless --convert-to csv:\"Text - txt - csv (StarCalc)\":44,34,76 lo.xls >/dev/null 2>&1";
    ASSERT_EQ(std::system(Command.c_str()), 0) << Command;
    std::ifstream In(Temp.Path() / "lo.csv");
    std::stringstream S;
    S << In.rdbuf();
    const std::string Csv = S.str();
    EXPECT_NE(Csv.find("Código,Nome,Preço"), std::string::npos) << Csv;
    EXPECT_NE(Csv.find(",Maçã,12.5,inclinado"), std::string::npos) << Csv;
    EXPECT_NE(Csv.find(",junto,,\"uma\nduas\""), std::string::npos) << Csv;
    EXPECT_NE(Csv.find("nota,,,"), std::string::npos) << Csv;
}

TEST_F(KivGridExcelExportTest, AnExistingFileKeepsItsOtherSheetsAndGetsRowsInserted) {
    const auto File = Temp / "existing.xls";
    WriteWorkbook(File, {{u"Primeira", {{Variant(u"a1")}}},
                         {u"Dados", {{Variant(u"topo")}, {Variant(u"meio")}, {Variant(u"fim")}}}});
    TKivStringGrid* G = MakeGrid(2, 10);
    for (int r = 1; r < 10; ++r) G->SetCells(1, r, u"linha " + IntToStr(r));
    TKivGridExcelIO IO(nullptr);
    IO.SetKivStringGrid(G);
    IO.Options()->ExportOverwrite = omNever;
    // 10 rows from grid row 1, all but the first and second: 7 empty rows at sheet row 2, so the
    // sheet's second and third rows move to 9 and 10; the grid's 9 rows land on rows 1 to 9.
    ASSERT_TRUE(IO.XLSExport(Str(File), u"dados", -1, 1, InsertInSheet_InsertRowsExceptFirstAndSecond));
    auto X = Open(File);
    ASSERT_EQ(X->SheetCount(), 2);
    X->SetActiveSheet(1);
    EXPECT_EQ(X->GetCellValue(1, 1).AsString(), u"a1");
    X->SetActiveSheet(2);
    EXPECT_EQ(X->GetActiveSheetName(), u"dados");
    EXPECT_EQ(X->GetCellValue(1, 1).AsString(), u"linha 1");
    EXPECT_EQ(X->GetCellValue(9, 1).AsString(), u"linha 9");
    EXPECT_EQ(X->GetCellValue(10, 1).AsString(), u"fim");

    // A new name becomes a new sheet before the given position.
    ASSERT_TRUE(IO.XLSExport(Str(File), u"Nova", 1));
    auto Y = Open(File);
    ASSERT_EQ(Y->SheetCount(), 3);
    Y->SetActiveSheet(1);
    EXPECT_EQ(Y->GetActiveSheetName(), u"Nova");
}

TEST_F(KivGridExcelExportTest, TheOverwriteQuestionAndAFailingSaveLeaveTheOldFile) {
    const auto File = Temp / "keep.xls";
    WriteWorkbook(File, {{u"Velha", {{Variant(u"antigo")}}}});
    TKivStringGrid* G = MakeGrid(2, 2);
    G->SetCells(1, 1, u"novo");
    TKivGridExcelIO IO(nullptr);
    IO.SetKivStringGrid(G);
    IO.Options()->ExportOverwrite = omWarn;
    {
        TScriptedDialogs Dialogs;
        Dialogs.Answer(Platform::daNo);
        EXPECT_FALSE(IO.XLSExport(Str(File)));
        ASSERT_EQ(Dialogs.Asked().size(), 1u);
    }
    EXPECT_EQ(Open(File)->GetCellValue(1, 1).AsString(), u"antigo");
    // A save that cannot be written: the old file stays.
    IO.Options()->ExportOverwrite = omAlways;
    std::filesystem::create_directory(Temp / "keep.xls.~export");
    std::filesystem::create_directory(Temp / "keep.xls.~export" / "blocker");
    EXPECT_ANY_THROW(IO.XLSExport(Str(File)));
    EXPECT_EQ(Open(File)->GetCellValue(1, 1).AsString(), u"antigo");
    std::filesystem::remove_all(Temp / "keep.xls.~export");
    {
        TScriptedDialogs Dialogs;
        IO.Options()->ExportOverwrite = omWarn;
        Dialogs.Answer(Platform::daYes);
        EXPECT_TRUE(IO.XLSExport(Str(File)));
    }
    auto X = Open(File);
    EXPECT_EQ(X->SheetCount(), 1);
    EXPECT_EQ(X->GetCellValue(1, 1).AsString(), u"novo");
    // Without a grid the export refuses.
    TKivGridExcelIO None(nullptr);
    EXPECT_THROW(None.XLSExport(Str(File)), Exception);
}

TEST_F(KivGridExcelExportTest, AWholeWorkbookWritesEverySheetUnderItsName) {
    TForm* F = MakeForm(500, 400);
    auto* W = new TKivGridWorkbook(F);
    W->SetParent(F);
    W->Sheets()->GetItem(0)->SetName(u"Um");
    W->Sheets()->GetItem(1)->SetName(u"Dois");
    W->SetActiveSheet(0);
    W->Grid()->SetCells(1, 1, u"primeira");
    W->SetActiveSheet(1);
    W->Grid()->SetCells(1, 1, u"segunda");
    TKivGridExcelIO IO(nullptr);
    IO.SetKivGridWorkbook(W);
    const auto File = Temp / "book.xls";
    ASSERT_TRUE(IO.XLSExport(Str(File)));
    EXPECT_EQ(W->ActiveSheet(), 1);
    auto X = Open(File);
    ASSERT_EQ(X->SheetCount(), 3);
    X->SetActiveSheet(1);
    EXPECT_EQ(X->GetActiveSheetName(), u"Um");
    EXPECT_EQ(X->GetCellValue(1, 1).AsString(), u"primeira");
    X->SetActiveSheet(2);
    EXPECT_EQ(X->GetActiveSheetName(), u"Dois");
    EXPECT_EQ(X->GetCellValue(1, 1).AsString(), u"segunda");
    X->SetActiveSheet(3);
    EXPECT_EQ(X->GetActiveSheetName(), u"Sheet 3");
}

TEST_F(KivGridExcelExportTest, HardBordersCarryToTheNeighboursAndThePaletteAdapts) {
    TKivStringGrid* G = MakeGrid(3, 3);
    G->SetCells(1, 1, u"x");
    G->SetColors(1, 1, TColor(0x123456));
    TKivGridExcelIO IO(nullptr);
    IO.SetKivStringGrid(G);
    IO.SetGridStartRow(0);
    IO.SetGridStartCol(0);
    IO.Options()->ExportHardBorders = true;
    IO.Options()->UseExcelStandardColorPalette = false;
    const auto File = Temp / "borders.xls";
    ASSERT_TRUE(IO.XLSExport(Str(File)));
    auto X = Open(File);
    const TVeskFormat F = X->GetFormatList(X->GetCellFormat(2, 2));
    EXPECT_EQ(F.Borders.Left.Style, fbs_Thin);
    EXPECT_EQ(F.Borders.Right.Style, fbs_Thin);
    EXPECT_EQ(F.Borders.Top.Style, fbs_Thin);
    EXPECT_EQ(F.Borders.Bottom.Style, fbs_Thin);
    // The exact colour took a free palette entry.
    EXPECT_EQ(X->GetColorPalette(F.FillPattern.FgColorIndex) & 0xFFFFFF, 0x123456u);
}

TEST_F(KivGridExcelExportTest, ACellsOwnBorderIsCarriedToItsNeighbours) {
    TKivStringGrid* G = MakeGrid(4, 4);
    G->SetCells(1, 1, u"x");
    // The cell (1, 1) draws its bottom and right sides in red.
    G->OnGetCellBorder = [](TObject*, int ARow, int ACol, TPen* Pen, TCellBorders& Borders) {
        if (ACol == 1 && ARow == 1) {
            Pen->SetColor(clRed);
            Borders = TCellBorders{cbBottom, cbRight};
        }
    };
    TKivGridExcelIO IO(nullptr);
    IO.SetKivStringGrid(G);
    IO.SetGridStartRow(0);
    IO.SetGridStartCol(0);
    const auto File = Temp / "own.xls";
    ASSERT_TRUE(IO.XLSExport(Str(File)));
    auto X = Open(File);
    auto Fmt = [&](int r, int c) { return X->GetFormatList(X->GetCellFormat(r, c)); };
    EXPECT_EQ(Fmt(2, 2).Borders.Bottom.Style, fbs_Thin);
    EXPECT_EQ(X->GetColorPalette(Fmt(2, 2).Borders.Bottom.ColorIndex) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(Fmt(2, 2).Borders.Right.Style, fbs_Thin);
    EXPECT_EQ(Fmt(2, 2).Borders.Top.Style, fbs_None);
    // The cell below takes the bottom line as its top, the cell on the right as its left.
    EXPECT_EQ(Fmt(3, 2).Borders.Top.Style, fbs_Thin);
    EXPECT_EQ(Fmt(2, 3).Borders.Left.Style, fbs_Thin);
    EXPECT_EQ(Fmt(3, 3).Borders.Left.Style, fbs_None);
    EXPECT_EQ(Fmt(4, 2).Borders.Top.Style, fbs_None);
}

TEST_F(KivGridExcelExportTest, HiddenColumnsAreLeftOutOrWrittenHidden) {
    TKivStringGrid* G = MakeGrid(4, 2);
    for (int c = 0; c < 4; ++c) G->SetCells(c, 1, u"c" + IntToStr(c));
    G->HideColumn(2);
    TKivGridExcelIO IO(nullptr);
    IO.SetKivStringGrid(G);
    IO.SetGridStartRow(0);
    IO.SetGridStartCol(0);
    const auto File = Temp / "hidden.xls";
    ASSERT_TRUE(IO.XLSExport(Str(File)));
    {
        auto X = Open(File);
        EXPECT_EQ(X->GetCellValue(2, 2).AsString(), u"c1");
        EXPECT_EQ(X->GetCellValue(2, 3).AsString(), u"c3");
        EXPECT_TRUE(X->GetCellValue(2, 4).AsString().empty());
    }
    EXPECT_EQ(G->ColCount(), 3);   // put back after the export
    IO.Options()->ExportHiddenColumns = true;
    IO.Options()->ExportOverwrite = omAlways;
    ASSERT_TRUE(IO.XLSExport(Str(File)));
    auto X = Open(File);
    EXPECT_EQ(X->GetCellValue(2, 3).AsString(), u"c2");
    EXPECT_TRUE(X->GetColumnHidden(3));
    EXPECT_EQ(X->GetCellValue(2, 4).AsString(), u"c3");
    EXPECT_FALSE(X->GetColumnHidden(4));
    EXPECT_EQ(G->ColCount(), 3);
}

TEST(KivGridExcelExportText, TextRulesRotationsAndRtf) {
    EXPECT_EQ(KivGridExcel::CRLFToLF(u"a\r\nb\rc\nd"), u"a\nb\nc\nd");
    EXPECT_EQ(KivGridExcel::BreakTagsToCRLF(u"a<BR>b<br>c"), u"a\r\nb\r\nc");
    struct TRot {
        int Angle, Written;
    };
    for (const TRot& R : {TRot{0, 0}, TRot{45, 45}, TRot{90, 90}, TRot{-30, 120}, TRot{270, 180}, TRot{315, 135},
                          TRot{180, -1}, TRot{-90, 180}, TRot{405, 45}})
        EXPECT_EQ(KivGridExcel::RotationOfAngle(R.Angle), R.Written) << R.Angle;
    EXPECT_EQ(KivGridExcel::RtfToPlainText(
                  u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0 Ol\\'e1 \\b mundo\\b0\\par "
                  u"linha \\u8364?\\par}"),
              u"Olá mundo\r\nlinha €");
}
