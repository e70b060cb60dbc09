// Page setup, view, panes, outline levels and options through the access class: each setting
// read back after it is written and after the workbook is saved and opened again; the values
// other sheet kinds give; the named ranges and options that depend on the sheet kind.
#include <gtest/gtest.h>
#include <functional>
#include "SheetViewTestSupport.h"
#include "xlsAdapter/qarnUVeskMessages.h"

namespace {

using namespace xlsbooktest;
using namespace viewtest;
using xlstest::MessageOf;
using xlstest::Msg;

std::string B(bool V) { return V ? "1" : "0"; }

std::string MarginsText(TXLSFile& X) {
    const TXlsMargins M = X.GetMargins();
    return Num(M.Left) + " " + Num(M.Top) + " " + Num(M.Right) + " " + Num(M.Bottom) + " " + Num(M.Header) + " " +
           Num(M.Footer);
}

std::string RowLevels(TXLSFile& X, int Count) {
    std::string S;
    for (int R = 1; R <= Count; ++R) S += std::to_string(X.GetRowOutlineLevel(R));
    return S;
}

std::string ColLevels(TXLSFile& X, int Count) {
    std::string S;
    for (int C = 1; C <= Count; ++C) S += std::to_string(X.GetColOutlineLevel(C));
    return S;
}

std::string FrozenText(TXLSFile& X) {
    int R = -1, C = -1;
    X.GetFrozenPanes(R, C);
    return std::to_string(R) + "," + std::to_string(C);
}

std::string SplitText(TXLSFile& X) {
    int H = -1, V = -1;
    X.GetSplitWindow(H, V);
    return std::to_string(H) + "," + std::to_string(V);
}

std::string DriverText(TXLSFile& X) {
    const TPrinterDriverSettings P = X.GetPrinterDriverSettings();
    std::string S = std::to_string(P.OperatingEnviroment) + ":";
    for (uint8_t Byte : P.Data) S += std::to_string(Byte) + ".";
    return S;
}

struct TSettingCase {
    const char* Name;
    std::function<void(TXLSFile&)> Set;
    std::function<std::string(TXLSFile&)> Get;
    std::string Expected;
};

TPrinterDriverSettings SomeDriverData() {
    TPrinterDriverSettings P;
    P.OperatingEnviroment = 1;
    for (int I = 0; I < 12; ++I) P.Data.push_back(static_cast<uint8_t>(I * 3 + 1));
    return P;
}

const TSettingCase SettingCases[] = {
    {"header", [](TXLSFile& X) { X.SetPageHeader(u"&CCatalogue"); },
     [](TXLSFile& X) { return StringToUtf8(X.GetPageHeader()); }, "&CCatalogue"},
    {"footer", [](TXLSFile& X) { X.SetPageFooter(u"&RPage &P of &N"); },
     [](TXLSFile& X) { return StringToUtf8(X.GetPageFooter()); }, "&RPage &P of &N"},
    {"grid lines", [](TXLSFile& X) { X.SetShowGridLines(false); }, [](TXLSFile& X) { return B(X.GetShowGridLines()); }, "0"},
    {"headings", [](TXLSFile& X) { X.SetShowGridHeaders(false); }, [](TXLSFile& X) { return B(X.GetShowGridHeaders()); }, "0"},
    {"printed grid lines", [](TXLSFile& X) { X.SetPrintGridLines(true); },
     [](TXLSFile& X) { return B(X.GetPrintGridLines()); }, "1"},
    {"zoom", [](TXLSFile& X) { X.SetSheetZoom(150); }, [](TXLSFile& X) { return std::to_string(X.GetSheetZoom()); }, "150"},
    {"margins", [](TXLSFile& X) { X.SetMargins(TXlsMargins{0.5, 0.7, 0.6, 0.8, 0.3, 0.35}); }, MarginsText,
     "0.5 0.7 0.6 0.8 0.3 0.35"},
    {"scale", [](TXLSFile& X) { X.SetPrintScale(75); }, [](TXLSFile& X) { return std::to_string(X.GetPrintScale()); }, "75"},
    {"fit to pages", [](TXLSFile& X) { X.SetPrintToFit(true); }, [](TXLSFile& X) { return B(X.GetPrintToFit()); }, "1"},
    {"pages", [](TXLSFile& X) { X.SetPrintNumberOfHorizontalPages(2), X.SetPrintNumberOfVerticalPages(3); },
     [](TXLSFile& X) {
         return std::to_string(X.GetPrintNumberOfHorizontalPages()) + "x" + std::to_string(X.GetPrintNumberOfVerticalPages());
     },
     "2x3"},
    {"options", [](TXLSFile& X) { X.SetPrintOptions(0x0A); }, [](TXLSFile& X) { return std::to_string(X.GetPrintOptions()); }, "10"},
    {"centred", [](TXLSFile& X) { X.SetPrintHCentered(true), X.SetPrintVCentered(true); },
     [](TXLSFile& X) { return B(X.GetPrintHCentered()) + B(X.GetPrintVCentered()); }, "11"},
    {"copies", [](TXLSFile& X) { X.SetPrintCopies(3); }, [](TXLSFile& X) { return std::to_string(X.GetPrintCopies()); }, "3"},
    {"paper", [](TXLSFile& X) { X.SetPrintPaperSize(8); }, [](TXLSFile& X) { return std::to_string(X.GetPrintPaperSize()); }, "8"},
    {"resolutions", [](TXLSFile& X) { X.SetPrintXResolution(300), X.SetPrintYResolution(1200); },
     [](TXLSFile& X) { return std::to_string(X.GetPrintXResolution()) + "x" + std::to_string(X.GetPrintYResolution()); },
     "300x1200"},
    {"printer driver", [](TXLSFile& X) { X.SetPrinterDriverSettings(SomeDriverData()); }, DriverText,
     "1:1.4.7.10.13.16.19.22.25.28.31.34."},
    {"frozen panes", [](TXLSFile& X) { X.FreezePanes(3, 2); }, FrozenText, "3,2"},
    {"split window", [](TXLSFile& X) { X.SplitWindow(1200, 600); }, SplitText, "1200,600"},
    {"row outline", [](TXLSFile& X) { X.SetRowOutlineLevel(2, 4, 2); }, [](TXLSFile& X) { return RowLevels(X, 5); }, "02220"},
    {"column outline", [](TXLSFile& X) { X.SetColOutlineLevel(2, 3, 1); }, [](TXLSFile& X) { return ColLevels(X, 4); }, "0110"},
    {"summary rows", [](TXLSFile& X) { X.SetOutlineSummaryRowsBelowDetail(false); },
     [](TXLSFile& X) { return B(X.GetOutlineSummaryRowsBelowDetail()); }, "0"},
    {"summary columns", [](TXLSFile& X) { X.SetOutlineSummaryColsRightOfDetail(false); },
     [](TXLSFile& X) { return B(X.GetOutlineSummaryColsRightOfDetail()); }, "0"},
    {"automatic styles", [](TXLSFile& X) { X.SetOutlineAutomaticStyles(true); },
     [](TXLSFile& X) { return B(X.GetOutlineAutomaticStyles()); }, "1"},
    {"R1C1", [](TXLSFile& X) { X.SetOptionsR1C1(true); }, [](TXLSFile& X) { return B(X.GetOptionsR1C1()); }, "1"},
    {"1904 dates", [](TXLSFile& X) { X.SetOptions1904Dates(true); }, [](TXLSFile& X) { return B(X.GetOptions1904Dates()); },
     "1"},
    {"precision as displayed", [](TXLSFile& X) { X.SetOptionsPrecisionAsDisplayed(true); },
     [](TXLSFile& X) { return B(X.GetOptionsPrecisionAsDisplayed()); }, "1"},
    {"external link values", [](TXLSFile& X) { X.SetOptionsSaveExternalLinkValues(false); },
     [](TXLSFile& X) { return B(X.GetOptionsSaveExternalLinkValues()); }, "0"},
    {"template", [](TXLSFile& X) { X.SetIsXltTemplate(true); }, [](TXLSFile& X) { return B(X.GetIsXltTemplate()); }, "1"},
};

std::unique_ptr<TXLSFile> NewBook(int SheetCount = 1) {
    auto X = std::make_unique<TXLSFile>(nullptr);
    X->Connect();
    X->NewFile(SheetCount);
    return X;
}

TEST(XLSAdapterPageSetupTest, SettingsReadBackAndSurviveSaving) {
    for (const TSettingCase& C : SettingCases) {
        SCOPED_TRACE(C.Name);
        auto X = NewBook();
        const std::string Before = C.Get(*X);
        C.Set(*X);
        EXPECT_EQ(C.Get(*X), C.Expected);
        EXPECT_NE(Before, C.Expected);
        auto Back = OpenBytes(SaveBytes(*X));
        EXPECT_EQ(C.Get(*Back), C.Expected);
    }
}

// What a new worksheet reads before anything is set: the template's records, or the defaults
// where it has none (no zoom, no margins, no panes, no printer data).
TEST(XLSAdapterPageSetupTest, NewSheetDefaults) {
    auto X = NewBook();
    EXPECT_EQ(X->GetSheetZoom(), 100);
    EXPECT_EQ(MarginsText(*X), Num(1.9 / 2.54) + " " + Num(2.5 / 2.54) + " " + Num(1.9 / 2.54) + " " + Num(2.5 / 2.54) +
                                   " " + Num(X->GetMargins().Header) + " " + Num(X->GetMargins().Footer));
    EXPECT_EQ(FrozenText(*X), "1,1");
    EXPECT_EQ(SplitText(*X), "0,0");
    EXPECT_EQ(DriverText(*X), "0:");
    EXPECT_TRUE(X->GetShowGridLines());
    const TXlsCellRange R = X->GetAutoFilterRange();
    EXPECT_EQ((std::vector<int>{R.Left, R.Top, R.Right, R.Bottom}), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(X->HasAutoFilter());
    EXPECT_FALSE(X->HasAutoFilter(1, 1));
}

TEST(XLSAdapterPageSetupTest, FreezingTheFirstRowOnly) {
    auto X = NewBook();
    X->FreezePanes(2, 1);
    EXPECT_EQ(FrozenText(*X), "2,1");
    const TGroups G = Substreams(SaveBytes(*X));
    const std::vector<uint8_t> Window = DataOf(G[1], 0x023E);
    EXPECT_EQ(WordAt(Window, 0) & 0x0108, 0x0108);
    const std::vector<uint8_t> Pane = DataOf(G[1], 0x0041);
    ASSERT_EQ(Pane.size(), 10u);
    EXPECT_EQ(WordAt(Pane, 0), 0);   // no column frozen
    EXPECT_EQ(WordAt(Pane, 2), 1);   // one row
    EXPECT_EQ(WordAt(Pane, 4), 1);   // the lower pane starts at the second row
    EXPECT_EQ(WordAt(Pane, 8), 2);   // the lower left pane is active

    // Unfreezing removes the pane and the flags; a split window is no frozen pane.
    X->FreezePanes(1, 1);
    EXPECT_EQ(FrozenText(*X), "1,1");
    const TGroups After = Substreams(SaveBytes(*X));
    EXPECT_FALSE(Has(After[1], 0x0041));
    EXPECT_EQ(WordAt(DataOf(After[1], 0x023E), 0) & 0x0108, 0);
    X->SplitWindow(900, 0);
    EXPECT_EQ(FrozenText(*X), "1,1");
    EXPECT_EQ(SplitText(*X), "900,0");
}

// A column count below 1 freezes no column instead of storing a split of 65535 columns.
TEST(XLSAdapterPageSetupTest, FreezingWithoutColumnsStoresNoNegativeSplit) {
    auto X = NewBook();
    X->FreezePanes(4, 0);
    EXPECT_EQ(FrozenText(*X), "4,1");
    const std::vector<uint8_t> Pane = DataOf(Substreams(SaveBytes(*X))[1], 0x0041);
    ASSERT_EQ(Pane.size(), 10u);
    EXPECT_EQ(WordAt(Pane, 0), 0);
    EXPECT_EQ(WordAt(Pane, 2), 3);
}

TEST(XLSAdapterPageSetupTest, OutlineLevelsOfAnEmptyRangeChangeNothing) {
    auto X = NewBook();
    const std::vector<uint8_t> Before = SaveBytes(*X);
    X->SetRowOutlineLevel(5, 3, 1);
    X->SetColOutlineLevel(4, 2, 1);
    EXPECT_EQ(RowLevels(*X, 6), "000000");
    EXPECT_EQ(SaveBytes(*X), Before);
    // A range that leaves the sheet is refused before any row changes.
    EXPECT_THROW(X->SetRowOutlineLevel(65535, 65537, 1), Exception);
    EXPECT_EQ(X->GetRowOutlineLevel(65535), 0);
    EXPECT_THROW(X->SetColOutlineLevel(255, 257, 1), Exception);
    EXPECT_EQ(X->GetColOutlineLevel(255), 0);
}

// The five print fields that hold 16-bit values refuse others with the property's name.
TEST(XLSAdapterPageSetupTest, PrintFieldsOutOfRange) {
    const struct {
        const char16_t* Property;
        std::function<void(TXLSFile&, int)> Set;
        std::function<int(TXLSFile&)> Get;
    } Fields[] = {
        {u"PrintScale", [](TXLSFile& X, int V) { X.SetPrintScale(V); }, [](TXLSFile& X) { return X.GetPrintScale(); }},
        {u"PrintCopies", [](TXLSFile& X, int V) { X.SetPrintCopies(V); }, [](TXLSFile& X) { return X.GetPrintCopies(); }},
        {u"PrintPaperSize", [](TXLSFile& X, int V) { X.SetPrintPaperSize(V); },
         [](TXLSFile& X) { return X.GetPrintPaperSize(); }},
        {u"PrintXResolution", [](TXLSFile& X, int V) { X.SetPrintXResolution(V); },
         [](TXLSFile& X) { return X.GetPrintXResolution(); }},
        {u"PrintYResolution", [](TXLSFile& X, int V) { X.SetPrintYResolution(V); },
         [](TXLSFile& X) { return X.GetPrintYResolution(); }},
    };
    auto X = NewBook();
    for (const auto& F : Fields) {
        SCOPED_TRACE(StringToUtf8(F.Property));
        const int Before = F.Get(*X);
        for (int Bad : {-1, 65536})
            EXPECT_EQ(MessageOf([&] { F.Set(*X, Bad); }), Msg(SVeskIndexOutOfRange, {Bad, String(F.Property), 0, 65535}));
        EXPECT_EQ(F.Get(*X), Before);
        F.Set(*X, 65535);
        EXPECT_EQ(F.Get(*X), 65535);
    }
}

// Settings that need a worksheet give their neutral values on a chart sheet and are not
// changed there; zoom and margins are read from the chart's own records.
TEST(XLSAdapterPageSetupTest, ChartSheetSettings) {
    auto X = OpenBytes(ChartFirstBook(true));
    X->SetActiveSheet(1);
    ASSERT_FALSE(X->IsWorksheet(1));
    EXPECT_EQ(X->GetPrintScale(), 100);
    X->SetPrintScale(70000);
    X->SetPrintScale(40);
    EXPECT_EQ(X->GetPrintScale(), 100);
    EXPECT_EQ(X->GetPrintCopies(), 1);
    EXPECT_EQ(X->GetPrintPaperSize(), 0);
    EXPECT_EQ(X->GetPrintXResolution(), 600);
    EXPECT_EQ(X->GetPrintNumberOfHorizontalPages(), 1);
    EXPECT_FALSE(X->GetPrintToFit());
    EXPECT_TRUE(X->GetShowGridLines());
    EXPECT_TRUE(X->GetOutlineSummaryRowsBelowDetail());
    EXPECT_EQ(X->GetRowOutlineLevel(1), 0);
    X->SetRowOutlineLevel(1, 3, 2);
    // The chart has no panes: freezing leaves its window as it was.
    X->FreezePanes(3, 3);
    EXPECT_EQ(FrozenText(*X), "1,1");
    EXPECT_EQ(DataOf(Substreams(SaveBytes(*X))[1], 0x023E), (std::vector<uint8_t>{0xA0, 0x06, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(X->GetSheetZoom(), 75);
    X->SetSheetZoom(200);
    EXPECT_EQ(X->GetSheetZoom(), 75);
    EXPECT_EQ(X->GetMargins().Left, 0.25);
    const TXlsCellRange R = X->GetAutoFilterRange();
    EXPECT_EQ((std::vector<int>{R.Left, R.Top, R.Right, R.Bottom}), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_FALSE(X->HasAutoFilter());

    // The margins the chart lacks are created in its own records.
    X->SetMargins(TXlsMargins{0.3, 0.4, 0.5, 0.6, 0, 0});
    X->SetPageHeader(u"Chart header");
    auto Back = OpenBytes(SaveBytes(*X));
    Back->SetActiveSheet(1);
    EXPECT_EQ(MarginsText(*Back).substr(0, 15), "0.3 0.4 0.5 0.6");
    EXPECT_EQ(StringToUtf8(Back->GetPageHeader()), "Chart header");
    Back->SetActiveSheet(2);
    EXPECT_EQ(Back->GetSheetZoom(), 100);
}

// The reference style is the first worksheet's, also when a chart sheet comes first; setting
// it changes every worksheet.
TEST(XLSAdapterPageSetupTest, ReferenceStyleOfTheFirstWorksheet) {
    for (bool R1C1 : {false, true}) {
        auto X = OpenBytes(ChartFirstBook(R1C1));
        X->SetActiveSheet(1);
        EXPECT_EQ(X->GetOptionsR1C1(), R1C1);
        X->SetOptionsR1C1(!R1C1);
        EXPECT_EQ(X->GetOptionsR1C1(), !R1C1);
        EXPECT_EQ(OpenBytes(SaveBytes(*X))->GetOptionsR1C1(), !R1C1);
    }
    auto Two = NewBook(2);
    Two->SetOptionsR1C1(true);
    const TGroups G = Substreams(SaveBytes(*Two));
    EXPECT_EQ(DataOf(G[1], 0x000F), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(DataOf(G[2], 0x000F), (std::vector<uint8_t>{0, 0}));
}

// Names are added on worksheets only; the caller's sheet index is the same afterwards, whether
// the name was added, refused or not added at all.
TEST(XLSAdapterPageSetupTest, AddRangeKeepsTheSheetIndex) {
    auto X = OpenBytes(ChartFirstBook(false));
    X->SetActiveSheet(1);
    TXlsNamedRange OnChart{u"Ignored", u"=Sheet1!$A$1", 0, 1};
    X->AddRange(OnChart);
    EXPECT_EQ(X->GetExcelNameCount(), 0);
    EXPECT_EQ(OnChart.NameSheetIndex, 1);

    X->SetActiveSheet(2);
    TXlsNamedRange Local{u"Local", u"=$B$2:$C$4", 0, 2};
    X->AddRange(Local);
    EXPECT_EQ(Local.NameSheetIndex, 2);
    ASSERT_EQ(X->GetExcelNameCount(), 1);
    EXPECT_EQ(StringToUtf8(X->GetRangeName(1)), "Local");
    EXPECT_EQ((std::vector<int>{X->GetRangeR1(1), X->GetRangeC1(1), X->GetRangeR2(1), X->GetRangeC2(1)}),
              (std::vector<int>{2, 2, 4, 3}));
    EXPECT_EQ(X->GetRangeSheet(1), 2);
    TXlsNamedRange Refused{u"B12", u"=$B$2", 0, 2};
    EXPECT_THROW(X->AddRange(Refused), Exception);
    EXPECT_EQ(Refused.NameSheetIndex, 2);
    EXPECT_EQ(X->GetExcelNameCount(), 1);
}

// A print area as a built-in name of the sheet: the caller sees the built-in flag the name got.
TEST(XLSAdapterPageSetupTest, PrintAreaName) {
    auto X = NewBook(2);
    X->SetActiveSheet(2);
    TXlsNamedRange Area{String(1, char16_t(6)), u"=$A$1:$D$20", 0, 2};
    X->AddRange(Area);
    EXPECT_EQ(Area.OptionFlags & 0x0020, 0x0020);
    EXPECT_EQ(Area.NameSheetIndex, 2);
    auto Back = OpenBytes(SaveBytes(*X));
    ASSERT_EQ(Back->GetExcelNameCount(), 1);
    EXPECT_EQ(Back->GetRangeName(1), String(1, char16_t(6)));
    EXPECT_EQ(Back->GetRangeSheet(1), 2);
    EXPECT_EQ((std::vector<int>{Back->GetRangeR1(1), Back->GetRangeC1(1), Back->GetRangeR2(1), Back->GetRangeC2(1)}),
              (std::vector<int>{1, 1, 20, 4}));
}

}  // namespace
