// The workbook import into the grid: values through their formats, merged ranges, sizes scaled by
// zoom, the start offsets, whole workbooks into the grid workbook, delimited text, stored
// metafiles, and the refusals.
#include <zlib.h>
#include <cstring>
#include "app/KivGridWorkbook.h"
#include "app/qarnKivGridExcel.h"
#include "tests/app/AppFixtures.h"
#include "tests/host/vcl/VclTestUtil.h"
#include "tests/support/TempFolder.h"
#include "xlsAdapter/qarnXLSAdapter.h"

using namespace AppTests;
using namespace VclTests;

namespace {

class KivGridExcelIOTest : public VclTest {
protected:
    // One sheet: a text, a number with a format, a merged range, sizes, at the given zoom.
    std::filesystem::path FormattedWorkbook(int Zoom) {
        static int Made = 0;
        const auto File = Temp / ("formatted" + std::to_string(++Made) + ".xls");
        TXLSFile Xls(nullptr);
        Xls.Connect();
        Xls.NewFile(1);
        Xls.SetActiveSheetName(u"Dados");
        Xls.SetCellValue(1, 1, Variant(u"Texto"));
        Xls.SetCellValue(1, 2, Variant(1234.5));
        TVeskFormat Fmt = Xls.GetFormatList(15);
        Fmt.Format = u"#,##0.00";
        Xls.SetCellFormat(1, 2, Xls.AddFormat(Fmt));
        Xls.SetCellValue(2, 1, Variant(u"junto"));
        Xls.MergeCells(2, 1, 3, 2);
        Xls.SetCellValue(3, 3, Variant(u"last"));
        Xls.SetColumnWidth(2, 20 * 256);   // 20 characters: 140 pixels
        Xls.SetRowHeight(1, 30 * 15);      // 30 pixels
        Xls.SetSheetZoom(Zoom);
        Xls.Save(true, Str(File), nullptr, nullptr, nullptr);
        return File;
    }
    TKivStringGrid* MakeGrid() {
        TForm* F = MakeForm(400, 300);
        auto* G = new TKivStringGrid(F);
        G->SetParent(F);
        return G;
    }
    TestSupport::TTempFolder Temp;
};

}  // namespace

TEST_F(KivGridExcelIOTest, ASheetLandsAtTheStartCellWithFormattedTextsMergesAndSizes) {
    struct TCase {
        int Zoom, StartRow, StartCol;
        int TextCol, TextRow, ColWidth, RowHeight;
    };
    for (const TCase& C : {TCase{100, 1, 1, 1, 1, 142, 32}, TCase{100, 0, 0, 0, 0, 142, 32},
                           TCase{200, 1, 1, 1, 1, 282, 62}}) {
        SCOPED_TRACE(C.Zoom * 10 + C.StartRow);
        TKivStringGrid* G = MakeGrid();
        TKivGridExcelIO IO(nullptr);
        IO.SetKivStringGrid(G);
        IO.SetGridStartRow(C.StartRow);
        IO.SetGridStartCol(C.StartCol);
        IO.XLSImport(Str(FormattedWorkbook(C.Zoom)));
        EXPECT_EQ(G->GetCellEx(C.TextCol, C.TextRow), u"Texto");
        EXPECT_EQ(G->GetCellEx(C.TextCol + 1, C.TextRow), u"1,234.50");
        EXPECT_TRUE(G->IsMergedCell(C.TextCol, C.TextRow + 1));
        EXPECT_EQ(G->CellSpan(C.TextCol, C.TextRow + 1), TPoint(1, 1));   // two columns, two rows
        EXPECT_EQ(G->ColWidths(C.TextCol + 1), C.ColWidth);
        EXPECT_EQ(G->RowHeights(C.TextRow), C.RowHeight);
        EXPECT_EQ(G->RowCount(), 3 + C.StartRow);   // the used range and the rows above it
        EXPECT_EQ(G->GetCellEx(C.TextCol + 2, C.TextRow + 2), u"last");
        EXPECT_EQ(IO.SheetNamesCount(), 1);
        EXPECT_EQ(IO.GetSheetNames(0), u"Dados");
    }
}

// The reader's rows are freed as the grid takes them: the outline, read after the cells, still
// comes from the rows as the file has them.
TEST_F(KivGridExcelIOTest, RowOutlinesBecomeNodesWithCellProperties) {
    const auto File = Temp / "outline.xls";
    {
        TXLSFile Xls(nullptr);
        Xls.Connect();
        Xls.NewFile(1);
        for (int r = 1; r <= 8; ++r) Xls.SetCellValue(r, 1, Variant(u"row " + IntToStr(r)));
        Xls.SetRowOutlineLevel(3, 5, 1);
        Xls.SetRowOutlineLevel(4, 4, 2);
        Xls.Save(true, Str(File), nullptr, nullptr, nullptr);
    }
    TKivStringGrid* G = MakeGrid();
    TKivGridExcelIO IO(nullptr);
    IO.SetKivStringGrid(G);
    IO.Options()->ImportCellProperties = true;
    IO.XLSImport(Str(File));
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(G->GetCellEx(1, r), u"row " + IntToStr(r));
    EXPECT_EQ(G->NumNodes(), 2);
    EXPECT_EQ(G->GetNodeSpan(2), 4);   // rows 3 to 5 under the row above them
    EXPECT_EQ(G->GetNodeSpan(3), 2);   // row 4 one level deeper
}

TEST_F(KivGridExcelIOTest, AWholeWorkbookBecomesTheSheetsOfTheGridWorkbook) {
    const auto File = Temp / "catalogue.xls";
    WriteWorkbook(File, SampleCatalogue());
    TForm* F = MakeForm(500, 400);
    auto* W = new TKivGridWorkbook(F);
    W->SetParent(F);
    TKivGridExcelIO IO(nullptr);
    IO.SetKivGridWorkbook(W);
    IO.SetGridStartRow(0);
    IO.SetGridStartCol(0);
    IO.XLSImport(Str(File));
    ASSERT_EQ(W->Sheets()->Count(), 2);
    EXPECT_EQ(W->Sheets()->GetItem(0)->Name(), u"Familias");
    EXPECT_EQ(W->Sheets()->GetItem(1)->Name(), u"Produtos");
    EXPECT_EQ(W->ActiveSheet(), 0);
    TKivStringGrid* G = W->Grid();
    EXPECT_EQ(G->GetCellEx(1, 4), u"Vinhos d'Ouro");
    EXPECT_EQ(G->RowCount(), 7);
    W->SetActiveSheet(1);
    EXPECT_EQ(G->GetCellEx(0, 1), u"Super Bock");
    EXPECT_EQ(G->GetCellEx(8, 1), u"1.25");
    EXPECT_EQ(G->RowCount(), 5);

    // A second file replaces every sheet of the first.
    const auto Other = Temp / "other.xls";
    WriteWorkbook(Other, {TSheetData{u"Only", {{u"a"}}}});
    IO.XLSImport(Str(Other));
    ASSERT_EQ(W->Sheets()->Count(), 1);
    EXPECT_EQ(G->GetCellEx(0, 0), u"a");
}

TEST_F(KivGridExcelIOTest, RefusalsNameWhatIsWrong) {
    const auto File = Temp / "catalogue.xls";
    WriteWorkbook(File, SampleCatalogue());
    TKivGridExcelIO IO(nullptr);
    auto MessageOf = [](const std::function<void()>& F) {
        try {
            F();
        } catch (const Exception& E) {
            return StringToUtf8(E.Message());
        }
        return std::string("no error");
    };
    EXPECT_EQ(MessageOf([&] { IO.XLSImport(Str(File)); }), "There is no KivStringGrid assigned to this component");
    IO.SetKivStringGrid(MakeGrid());
    EXPECT_EQ(MessageOf([&] { IO.XLSImport(Str(File), String(u"Nope")); }), "Invalid sheet name: \"Nope\"");
    EXPECT_EQ(MessageOf([&] { IO.XLSImport(Str(File), String()); }), "Invalid sheet name: \"\"");
    EXPECT_EQ(MessageOf([&] { IO.XLSImport(Str(File), 3); }),
              "The index \"3\" of the property \"ActiveSheet\" is not in the range 1-2");
    EXPECT_EQ(MessageOf([&] { IO.XLSImport(Str(File), String(u"produtos")); }), "no error");
    EXPECT_EQ(IO.KivStringGrid()->GetCellEx(1, 1), u"nome");
    const auto Text = Temp.WriteFile("notes.xls", "just some text, not a workbook\n");
    EXPECT_NE(MessageOf([&] { IO.XLSImport(Str(Text)); }), "no error");
}

TEST_F(KivGridExcelIOTest, DelimitedTextIsReadAsAOneSheetWorkbook) {
    TKivStringGrid* G = MakeGrid();
    TKivGridExcelIO IO(nullptr);
    IO.SetKivStringGrid(G);
    IO.SetGridStartRow(0);
    IO.SetGridStartCol(0);
    const auto Csv = Temp.WriteFile("lista.CSV", "Codigo,Nome\r\n1,\"Caf\xC3\xA9, \"\"forte\"\"\"\r\n2,\"duas\nlinhas\"\r\n");
    IO.XLSImport(Str(Csv));
    EXPECT_EQ(G->GetCellEx(1, 0), u"Nome");
    EXPECT_EQ(G->GetCellEx(1, 1), u"Café, \"forte\"");
    EXPECT_EQ(G->GetCellEx(1, 2), u"duas\r\nlinhas");
    EXPECT_EQ(IO.GetSheetNames(0), u"lista");
    const auto Tab = Temp.WriteFile("lista.txt", "a\tb,c\n");
    IO.XLSImport(Str(Tab));
    EXPECT_EQ(G->GetCellEx(1, 0), u"b,c");
}

TEST(KivGridExcelHelpers, StoredMetafilesExpand) {
    // A blip header: size, bounds 1,2,301,402, EMU size, saved size, compression, filter.
    auto Header = [](uint8_t Compression) {
        std::vector<uint8_t> H(34, 0);
        const int32_t Bounds[4] = {1, 2, 301, 402};
        std::memcpy(&H[4], Bounds, 16);
        H[32] = Compression;
        return H;
    };
    const std::string Body = "metafile records, metafile records, metafile records";
    auto Expand = [](const std::vector<uint8_t>& Data, TXlsImgTypes Type, int64_t Limit = 1 << 20) {
        TBytesStream In(Data);
        TMemoryStream Out;
        KivGridExcel::ExpandMetafile(In, Type, Out, Limit);
        return std::string(Out.Bytes().begin(), Out.Bytes().end());
    };
    std::vector<uint8_t> Stored = Header(0xFE);
    Stored.insert(Stored.end(), Body.begin(), Body.end());
    EXPECT_EQ(Expand(Stored, xli_Emf), Body);   // an EMF gets no header

    std::vector<uint8_t> Deflated = Header(0);
    std::vector<uint8_t> Packed(compressBound(uLong(Body.size())));
    uLongf PackedSize = uLongf(Packed.size());
    ASSERT_EQ(compress(Packed.data(), &PackedSize, reinterpret_cast<const Bytef*>(Body.data()), uLong(Body.size())), Z_OK);
    Deflated.insert(Deflated.end(), Packed.begin(), Packed.begin() + long(PackedSize));
    const std::string Wmf = Expand(Deflated, xli_Wmf);
    ASSERT_EQ(Wmf.size(), 22 + Body.size());
    EXPECT_EQ(Wmf.substr(22), Body);
    uint16_t W[11];
    std::memcpy(W, Wmf.data(), 22);
    EXPECT_EQ(W[0], 0xCDD7);
    EXPECT_EQ(W[1], 0x9AC6);
    EXPECT_EQ((std::vector<uint16_t>{W[3], W[4], W[5], W[6], W[7]}), (std::vector<uint16_t>{1, 2, 301, 402, 96}));
    uint16_t Sum = 0;
    for (int i = 0; i < 10; ++i) Sum ^= W[i];
    EXPECT_EQ(W[10], Sum);

    // Damaged, truncated and oversized data are refused with the same message.
    std::vector<uint8_t> Damaged = Header(0);
    Damaged.insert(Damaged.end(), {1, 2, 3, 4, 5});
    std::vector<uint8_t> Truncated(Deflated.begin(), Deflated.end() - 6);
    for (const auto& Bad : {Damaged, Truncated, std::vector<uint8_t>(10, 0)}) {
        try {
            Expand(Bad, xli_Emf);
            ADD_FAILURE() << "accepted";
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), u"Wmf file is invalid");
        }
    }
    EXPECT_THROW(Expand(Deflated, xli_Emf, 10), Exception);
}

TEST(KivGridExcelHelpers, LineFeedsGetCarriageReturns) {
    EXPECT_EQ(KivGridExcel::LFToCRLF(u"a\nb\r\nc"), u"a\r\nb\r\r\nc");
    EXPECT_EQ(KivGridExcel::LFToCRLF(u""), u"");
}

// Each merged cell keeps a record of its own, so a sheet merges a bounded number of cells: a
// range that would go past the bound stays unmerged, and the ranges after it merge while the
// bound allows.
TEST_F(KivGridExcelIOTest, ASheetMergesNoMoreCellsThanItsBound) {
    constexpr int Rows = 65536;
    static_assert(int64_t(Rows) * 2 == TKivGridExcelIO::MaxMergedCellsPerSheet);
    struct TCase {
        int WideCols;           // columns of the range over every row
        bool WideMerged, SmallMerged;
    };
    for (const TCase& C : {TCase{2, true, false}, TCase{3, false, true}, TCase{1, true, true}}) {
        SCOPED_TRACE(C.WideCols);
        const auto File = Temp / ("merged" + std::to_string(C.WideCols) + ".xls");
        {
            TXLSFile Xls(nullptr);
            Xls.Connect();
            Xls.NewFile(1);
            Xls.SetCellValue(1, 1, Variant(u"wide"));
            Xls.SetCellValue(Rows, 1, Variant(u"last row"));
            Xls.MergeCells(1, 1, Rows, C.WideCols);
            Xls.SetCellValue(2, 7, Variant(u"small"));
            Xls.MergeCells(2, 7, 3, 8);
            Xls.Save(true, Str(File), nullptr, nullptr, nullptr);
        }
        TKivStringGrid* G = MakeGrid();
        TKivGridExcelIO IO(nullptr);
        IO.SetKivStringGrid(G);
        IO.SetGridStartRow(0);
        IO.SetGridStartCol(0);
        IO.XLSImport(Str(File));
        ASSERT_EQ(G->RowCount(), Rows);
        EXPECT_EQ(G->GetCellEx(0, 0), u"wide");
        EXPECT_EQ(G->IsMergedCell(0, 0), C.WideMerged);
        EXPECT_EQ(G->GetCellEx(6, 1), u"small");
        EXPECT_EQ(G->IsMergedCell(6, 1), C.SmallMerged);
    }
}

// The bound holds for each sheet on its own: the two sheets of one workbook, and one sheet
// imported twice through the same importer, each merge more than half the bound.
TEST_F(KivGridExcelIOTest, EverySheetMergesUpToTheWholeBound) {
    constexpr int Rows = 40000, Cols = 2;
    static_assert(int64_t(Rows) * Cols > TKivGridExcelIO::MaxMergedCellsPerSheet / 2);
    static_assert(int64_t(Rows) * Cols <= TKivGridExcelIO::MaxMergedCellsPerSheet);
    const auto File = Temp / "two-merged.xls";
    {
        TXLSFile Xls(nullptr);
        Xls.Connect();
        Xls.NewFile(2);
        for (int Sheet = 1; Sheet <= 2; ++Sheet) {
            Xls.SetActiveSheet(Sheet);
            Xls.SetCellValue(1, 1, Variant(u"wide"));
            Xls.SetCellValue(Rows, 1, Variant(u"last row"));
            Xls.MergeCells(1, 1, Rows, Cols);
        }
        Xls.SetActiveSheet(1);
        Xls.Save(true, Str(File), nullptr, nullptr, nullptr);
    }
    TForm* F = MakeForm(500, 400);
    auto* W = new TKivGridWorkbook(F);
    W->SetParent(F);
    TKivGridExcelIO IO(nullptr);
    IO.SetKivGridWorkbook(W);
    IO.SetGridStartRow(0);
    IO.SetGridStartCol(0);
    IO.XLSImport(Str(File));
    ASSERT_EQ(W->Sheets()->Count(), 2);
    for (int Sheet : {0, 1}) {
        W->SetActiveSheet(Sheet);
        EXPECT_EQ(W->Grid()->RowCount(), Rows) << "sheet " << Sheet;
        EXPECT_TRUE(W->Grid()->IsMergedCell(0, 0)) << "sheet " << Sheet;
    }

    TKivStringGrid* G = MakeGrid();
    TKivGridExcelIO Again(nullptr);
    Again.SetKivStringGrid(G);
    Again.SetGridStartRow(0);
    Again.SetGridStartCol(0);
    for (int Import : {1, 2}) {
        Again.XLSImport(Str(File));
        EXPECT_TRUE(G->IsMergedCell(0, 0)) << "import " << Import;
    }
}
