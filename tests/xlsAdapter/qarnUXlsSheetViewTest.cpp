// Sheet view and print records: where records made on demand go in the saved substream, the
// defaults of sheets that lack a record, the printer driver's data, the outline gutter written
// on saving, and header texts whose size changes.
#include <gtest/gtest.h>
#include "SheetViewTestSupport.h"
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUXlsSheet.h"

namespace {

using namespace xlsbooktest;
using namespace viewtest;

std::unique_ptr<TXLSFile> NewBook(int SheetCount = 1) {
    auto X = std::make_unique<TXLSFile>(nullptr);
    X->Connect();
    X->NewFile(SheetCount);
    return X;
}

TWorkSheet& FirstWorkSheet(TXLSFile& X) { return X.GetTWorkbook()->WorkSheets(0); }

// The ids of the saved worksheet's records from the first with id From, Count of them.
std::vector<uint16_t> IdsFrom(const std::vector<TRawRecord>& Sheet, uint16_t From, int Count) {
    const std::vector<uint16_t> All = Ids(Sheet);
    const int At = IndexOfId(Sheet, From);
    if (At < 0) return {};
    return std::vector<uint16_t>(All.begin() + At, All.begin() + std::min<size_t>(All.size(), At + Count));
}

TEST(SheetViewTest, ZoomIsCreatedAfterTheWindowAndLimited) {
    auto X = NewBook();
    TWorkSheet& W = FirstWorkSheet(*X);
    W.SetSheetZoom(5);
    EXPECT_EQ(W.SheetZoom(), 10);
    W.SetSheetZoom(1000);
    EXPECT_EQ(W.SheetZoom(), 400);
    W.FreezePanes(1, 1);
    const TGroups G = Substreams(SaveBytes(*X));
    // WINDOW2, SCL, PANE, then the selection the template had.
    EXPECT_EQ(IdsFrom(G[1], 0x023E, 4), (std::vector<uint16_t>{0x023E, 0x00A0, 0x0041, 0x001D}));
    EXPECT_EQ(DataOf(G[1], 0x00A0), (std::vector<uint8_t>{0x90, 0x01, 100, 0}));
}

// Without at least one record after WINDOW2 the zoom and the panes stay as they are.
TEST(SheetViewTest, NoZoomOrPaneWithoutTheWindowRecords) {
    auto X = OpenBytes(NewBookWith([](std::vector<TRawRecord>& S) { Drop(S, 0x001D); }));
    X->SetSheetZoom(150);
    X->FreezePanes(3, 3);
    EXPECT_EQ(X->GetSheetZoom(), 100);
    int R = 0, C = 0;
    X->GetFrozenPanes(R, C);
    EXPECT_EQ(R, 1);
    EXPECT_EQ(C, 1);
    EXPECT_EQ(WordAt(DataOf(Substreams(SaveBytes(*X))[1], 0x023E), 0) & 0x0108, 0);
}

TEST(SheetViewTest, MarginsAreCreatedAfterTheCentring) {
    auto X = NewBook();
    X->SetMargins(TXlsMargins{1, 2, 3, 4, 0.25, 0.5});
    const TGroups G = Substreams(SaveBytes(*X));
    EXPECT_EQ(IdsFrom(G[1], 0x0084, 6), (std::vector<uint16_t>{0x0084, 0x0026, 0x0027, 0x0028, 0x0029, 0x00A1}));
    EXPECT_EQ(DataOf(G[1], 0x0026), DoubleBytes(1));
    EXPECT_EQ(DataOf(G[1], 0x0027), DoubleBytes(3));
    EXPECT_EQ(DataOf(G[1], 0x0028), DoubleBytes(2));
    EXPECT_EQ(DataOf(G[1], 0x0029), DoubleBytes(4));
    // Writing again changes the records in place.
    X->SetMargins(TXlsMargins{0.5, 0.5, 0.5, 0.5, 0.25, 0.5});
    const TGroups Again = Substreams(SaveBytes(*X));
    EXPECT_EQ(Ids(Again[1]), Ids(G[1]));
    EXPECT_EQ(DataOf(Again[1], 0x0028), DoubleBytes(0.5));
}

TEST(SheetViewTest, SheetWithoutWindowOrPrintRecords) {
    // A PANE record before the cells, no WINDOW2 and no PRINTGRIDLINES.
    auto X = OpenBytes(NewBookWith([](std::vector<TRawRecord>& S) {
        Drop(S, 0x023E);
        Drop(S, 0x002B);
        S.insert(S.begin() + 1, TRawRecord{0x0041, {2, 0, 5, 0, 5, 0, 2, 0, 0, 0}});
    }));
    TWorkSheet& W = FirstWorkSheet(*X);
    EXPECT_TRUE(W.ShowGridLines());
    EXPECT_TRUE(W.ShowGridHeaders());
    EXPECT_FALSE(W.Selected());
    EXPECT_TRUE(W.PrintGridLines());
    W.SetPrintGridLines(false);
    EXPECT_TRUE(W.PrintGridLines());
    int R = 0, C = 0;
    W.GetFrozenPanes(R, C);
    EXPECT_EQ(R, 5);
    EXPECT_EQ(C, 2);
    W.GetSplitWindow(R, C);
    EXPECT_EQ(R, 0);
    EXPECT_EQ(C, 0);
}

TEST(SheetViewTest, PrinterDriverDataGoesBeforeTheSetup) {
    auto X = NewBook();
    TWorkSheet& W = FirstWorkSheet(*X);
    W.SetPrintOptions(W.PrintOptions() | 0x0004);
    TPrinterDriverSettings P;
    P.OperatingEnviroment = 0;
    P.Data.assign(9000, 0x5A);   // longer than one record
    W.SetPrinterDriverSettings(P);
    EXPECT_EQ(W.PrintOptions() & 0x0004, 0);
    EXPECT_EQ(W.PrinterDriverSettings().Data, P.Data);
    const TGroups G = Substreams(SaveBytes(*X));
    EXPECT_EQ(IndexOfId(G[1], 0x004D) + 1, IndexOfId(G[1], 0x00A1));
    auto Back = OpenBytes(SaveBytes(*X));
    EXPECT_EQ(Back->GetPrinterDriverSettings().Data, P.Data);

    // Empty data removes the record.
    W.SetPrinterDriverSettings(TPrinterDriverSettings{7, {}});
    EXPECT_EQ(W.PrinterDriverSettings().OperatingEnviroment, 0);
    EXPECT_TRUE(W.PrinterDriverSettings().Data.empty());
    EXPECT_FALSE(Has(Substreams(SaveBytes(*X))[1], 0x004D));
}

TEST(SheetViewTest, ResolutionsAreIndependent) {
    auto X = NewBook();
    TWorkSheet& W = FirstWorkSheet(*X);
    W.SetPrintXResolution(300);
    W.SetPrintYResolution(1200);
    EXPECT_EQ(W.PrintXResolution(), 300);
    EXPECT_EQ(W.PrintYResolution(), 1200);
}

// Without a SETUP record the print fields give their defaults, writing them does nothing, and
// values out of range are refused all the same.
TEST(SheetViewTest, SheetWithoutSetup) {
    auto X = OpenBytes(NewBookWith([](std::vector<TRawRecord>& S) { Drop(S, 0x00A1); }));
    TWorkSheet& W = FirstWorkSheet(*X);
    W.SetPrintScale(50);
    W.SetPrintCopies(4);
    EXPECT_EQ(W.PrintScale(), 100);
    EXPECT_EQ(W.PrintCopies(), 1);
    EXPECT_EQ(W.PrintPaperSize(), 1);
    EXPECT_EQ(W.PrintXResolution(), 600);
    EXPECT_EQ(W.Margins().Header, 0);
    EXPECT_THROW(W.SetPrintScale(-5), Exception);
    // The printer driver data goes at the end of the records before the cells.
    W.SetPrinterDriverSettings(TPrinterDriverSettings{1, {1, 2, 3}});
    const TGroups G = Substreams(SaveBytes(*X));
    EXPECT_EQ(IndexOfId(G[1], 0x004D) + 1, IndexOfId(G[1], 0x0200));
}

// The outline gutter follows the highest levels when the workbook is saved; a sheet without
// one gets it in front of its default row height.
TEST(SheetViewTest, OutlineGutterOnSaving) {
    auto X = OpenBytes(NewBookWith([](std::vector<TRawRecord>& S) { Drop(S, 0x0080); }));
    X->SetRowOutlineLevel(2, 3, 2);
    X->SetRowOutlineLevel(4, 4, 1);
    X->SetColOutlineLevel(1, 1, 3);
    const TGroups G = Substreams(SaveBytes(*X));
    EXPECT_EQ(IndexOfId(G[1], 0x0080) + 1, IndexOfId(G[1], 0x0225));
    // Gutters 12 * level + 29, levels stored plus one.
    EXPECT_EQ(DataOf(G[1], 0x0080), (std::vector<uint8_t>{53, 0, 65, 0, 3, 0, 4, 0}));

    X->SetRowOutlineLevel(2, 4, 0);
    X->SetColOutlineLevel(1, 1, 0);
    EXPECT_EQ(DataOf(Substreams(SaveBytes(*X))[1], 0x0080), (std::vector<uint8_t>(8, 0)));
}

// Header and footer texts of any length keep the sizes exact: the sheet after them still loads.
TEST(SheetViewTest, LongerHeadersKeepTheStreamPositions) {
    auto X = NewBook(2);
    X->SetActiveSheet(1);
    X->SetPageHeader(String(300, u'h'));
    X->SetPageFooter(u"&F");
    X->SetActiveSheet(2);
    X->SetCellValue(1, 1, Variant(u"second"));
    auto Back = OpenBytes(SaveBytes(*X));
    Back->SetActiveSheet(1);
    EXPECT_EQ(Back->GetPageHeader(), String(300, u'h'));
    EXPECT_EQ(StringToUtf8(Back->GetPageFooter()), "&F");
    Back->SetActiveSheet(2);
    EXPECT_EQ(StringToUtf8(Back->GetCellValue(1, 1).AsString()), "second");
    // An empty header written as its count alone reads empty and can be replaced.
    auto Short = OpenBytes(NewBookWith([](std::vector<TRawRecord>& S) {
        for (TRawRecord& R : S)
            if (R.Id == 0x0014) R.Bytes = {0, 0};
    }));
    EXPECT_EQ(StringToUtf8(Short->GetPageHeader()), "");
    Short->SetPageHeader(u"&CNew");
    EXPECT_EQ(StringToUtf8(OpenBytes(SaveBytes(*Short))->GetPageHeader()), "&CNew");
    // A sheet without a HEADER record keeps no header.
    auto NoHeader = OpenBytes(NewBookWith([](std::vector<TRawRecord>& S) { Drop(S, 0x0014); }));
    NoHeader->SetPageHeader(u"ignored");
    EXPECT_EQ(StringToUtf8(NoHeader->GetPageHeader()), "");
}

}  // namespace
