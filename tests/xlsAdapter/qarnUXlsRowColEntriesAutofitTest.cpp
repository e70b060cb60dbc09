// Automatic row heights and column widths through the access class, measured by a fake text
// measurer whose sizes follow from the font alone: every character is SizePoints x 0.7 pixels
// wide (x 0.8 bold), a line is SizePoints x 1.5 pixels high. A 10-point line is thus 15 pixels
// and a row 17 pixels (255 twips); the digit "0" of the 10-point first font is 7 pixels wide.
#include <gtest/gtest.h>

#include <cmath>
#include "XlsWorkbookTestSupport.h"
#include "tests/xlsAdapter/EscherTestSupport.h"
#include "xlsAdapter/qarnUXlsAutofit.h"

namespace {

class TFakeMeasurer : public ITextMeasurer {
public:
    TTextExtent MeasureText(const TMeasureFont& Font, const String& Text) override {
        ++Calls;
        const double CharWidth = Font.SizePoints * (Font.Bold ? 0.8 : 0.7);
        return TTextExtent{static_cast<int>(std::lround(CharWidth * static_cast<double>(Text.size()))),
                           static_cast<int>(std::lround(Font.SizePoints * 1.5))};
    }
    int Calls = 0;
};

// Installs a fake measurer for the length of a test.
struct TMeasured {
    TFakeMeasurer Fake;
    TMeasured() { SetTextMeasurer(&Fake); }
    ~TMeasured() { SetTextMeasurer(nullptr); }
};

struct TBook {
    TXLSFile Xls{nullptr};
    TBook(int Sheets = 1) {
        Xls.Connect();
        Xls.NewFile(Sheets);
    }
    // A format like the default cell format with a font size (points), bold and wrapping.
    int Format(int Points, bool Bold = false, bool Wrap = false) {
        TVeskFormat F = Xls.GetFormatList(15);
        F.Font.Size20 = static_cast<Word>(Points * 20);
        if (Bold) F.Font.Style.Include(flsBold);
        F.WrapText = Wrap;
        return Xls.AddFormat(F);
    }
    void Put(int Row, int Col, const Variant& V, int XF = -1) {
        Xls.SetCellValue(Row, Col, V);
        if (XF >= 0) Xls.SetCellFormat(Row, Col, XF);
    }
};

constexpr int Twips(int Pixels) { return Pixels * 15; }
// The width in 1/256 of a 7-pixel digit of a text Pixels wide, margins (5 pixels) included.
constexpr int Width256(int Pixels) { return ((Pixels + 5) * 256 + 6) / 7; }

TEST(AutofitTest, RefusedWithoutAMeasurerAndNothingChanges) {
    TBook B;
    B.Put(1, 1, Variant(u"text"));
    B.Xls.SetRowHeight(2, 600);
    B.Put(2, 1, Variant(1.5));
    ASSERT_EQ(TextMeasurer(), nullptr);
    for (int Op = 0; Op < 3; ++Op) {
        try {
            if (Op == 0) B.Xls.AutofitRow(1, 2, true, false, 1);
            if (Op == 1) B.Xls.AutofitCol(1, 1, false, 1);
            if (Op == 2) B.Xls.AutofitRowsOnWorkbook(true, false, 1);
            ADD_FAILURE() << "operation " << Op << " did not refuse";
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), String(ErrNoTextMeasurer));
        }
    }
    EXPECT_EQ(B.Xls.GetRowHeight(2), 600);
    EXPECT_EQ(B.Xls.GetColumnWidth(1), B.Xls.GetDefaultColWidth());
}

TEST(AutofitTest, RowHeightsFollowFontsLinesAndWrapping) {
    TMeasured M;
    TBook B;
    const int Big = B.Format(20), Wrap = B.Format(10, false, true);
    B.Put(1, 1, Variant(u"abc"));                  // one 10-point line
    B.Put(2, 1, Variant(u"abc"), Big);             // one 20-point line: 30 pixels
    B.Put(2, 2, Variant(u"x"));
    B.Put(3, 1, Variant(u"a\nb\r\nc"));            // three lines
    B.Put(4, 1, Variant(u"aaaa bbbb cccc"), Wrap); // words of 28 pixels in 40: one per line
    B.Put(5, 1, Variant(u"aa bb"), Wrap);          // 35 pixels fit in one line
    B.Put(6, 1, Variant(u""), Big);                // an empty cell in a big font still takes a line
    // Column A: 45 pixels, so wrapped text has 40 pixels.
    B.Xls.SetColumnWidth(1, (45 * 256 + 6) / 7);
    B.Xls.AutofitRow(1, 6, false, false, 1);
    const int Expected[] = {Twips(15 + 2), Twips(30 + 2), Twips(45 + 2), Twips(45 + 2), Twips(15 + 2), Twips(30 + 2)};
    for (int Row = 1; Row <= 6; ++Row) {
        EXPECT_EQ(B.Xls.GetRowHeight(Row), Expected[Row - 1]) << "row " << Row;
        EXPECT_FALSE(B.Xls.GetAutoRowHeight(Row)) << "row " << Row;
    }
}

TEST(AutofitTest, ForcedKeepAutofitAndAdjustment) {
    TMeasured M;
    TBook B;
    B.Put(1, 1, Variant(u"a"));
    B.Put(2, 1, Variant(u"a"));
    B.Xls.SetRowHeight(2, 900);   // set by hand: not automatic
    // Not forced: the hand-set row stays; kept automatic: row 1 stays automatic.
    B.Xls.AutofitRow(1, 2, false, true, 1);
    EXPECT_EQ(B.Xls.GetRowHeight(1), 255);
    EXPECT_TRUE(B.Xls.GetAutoRowHeight(1));
    EXPECT_EQ(B.Xls.GetRowHeight(2), 900);
    // Forced: both, times the adjustment; halves go to even (255 x 1.5 = 382.5 -> 382).
    struct {
        Extended Adjustment;
        int Height;
    } const Cases[] = {{2, 510}, {1.5L, 382}, {0, 0}, {-1, 255}};
    for (const auto& C : Cases) {
        B.Xls.AutofitRow(1, 2, true, false, C.Adjustment);
        EXPECT_EQ(B.Xls.GetRowHeight(1), C.Height) << static_cast<double>(C.Adjustment);
        EXPECT_EQ(B.Xls.GetRowHeight(2), C.Height) << static_cast<double>(C.Adjustment);
        EXPECT_FALSE(B.Xls.GetAutoRowHeight(2));
    }
}

TEST(AutofitTest, HiddenRowsHiddenColumnsAndMergedCellsDoNotCount) {
    TMeasured M;
    TBook B;
    const int Big = B.Format(20);
    B.Put(1, 1, Variant(u"a"));
    B.Put(1, 2, Variant(u"tall"), Big);   // hidden column: does not count
    B.Xls.SetColumnHidden(2, true);
    B.Put(2, 1, Variant(u"tall"), Big);   // hidden row: keeps its height
    B.Xls.SetRowHidden(2, true);
    B.Put(3, 1, Variant(u"tall"), Big);   // merged over rows 3-4: does not count
    B.Put(3, 2, Variant(u"a"));
    B.Xls.MergeCells(3, 1, 4, 1);
    B.Put(5, 1, Variant(u"tall"), Big);   // merged over columns A-B: does not count either
    B.Xls.MergeCells(5, 1, 5, 2);
    B.Xls.AutofitRow(1, 5, true, false, 1);
    EXPECT_EQ(B.Xls.GetRowHeight(1), 255);
    EXPECT_EQ(B.Xls.GetRowHeight(2), 255);
    EXPECT_TRUE(B.Xls.GetRowHidden(2));
    EXPECT_EQ(B.Xls.GetRowHeight(3), 255);
    EXPECT_EQ(B.Xls.GetRowHeight(5), 255);
}

TEST(AutofitTest, ColumnWidthsFollowTheWidestText) {
    TMeasured M;
    TBook B;
    const int Bold = B.Format(10, true);
    B.Put(1, 1, Variant(u"abcdefghij"));          // 70 pixels
    B.Put(2, 1, Variant(12345));                  // "12345": 35 pixels
    B.Put(3, 1, Variant(u"one\nlonger line"));    // widest line 11 characters: 77 pixels
    B.Put(1, 2, Variant(u"abcde"), Bold);         // bold: 8 pixels a character
    B.Put(1, 3, Variant(true));                   // "TRUE"
    B.Put(1, 4, Variant(u"wide text in a merged range"));
    B.Xls.MergeCells(1, 4, 1, 5);
    B.Put(2, 4, Variant(u"ab"));
    B.Put(1, 6, Variant(u"hidden"));
    B.Xls.SetColumnHidden(6, true);
    const int Hidden = B.Xls.GetColumnWidth(6);
    B.Xls.AutofitCol(1, 7, false, 1);
    EXPECT_EQ(B.Xls.GetColumnWidth(1), Width256(77));
    EXPECT_EQ(B.Xls.GetColumnWidth(2), Width256(40));
    EXPECT_EQ(B.Xls.GetColumnWidth(3), Width256(28));
    EXPECT_EQ(B.Xls.GetColumnWidth(4), Width256(14));
    EXPECT_EQ(B.Xls.GetColumnWidth(6), Hidden);
    EXPECT_EQ(B.Xls.GetColumnWidth(7), B.Xls.GetDefaultColWidth());   // no cells: unchanged
    // Texts ignored: the number decides; adjusted by 2.
    B.Xls.AutofitCol(1, 1, true, 2);
    EXPECT_EQ(B.Xls.GetColumnWidth(1), 2 * Width256(35));
}

TEST(AutofitTest, RowsOnWorkbookVisitEveryWorksheet) {
    TMeasured M;
    TBook B(2);
    for (int S = 1; S <= 2; ++S) {
        B.Xls.SetActiveSheet(S);
        const int Big = B.Format(10 * S);
        B.Put(3, 1, Variant(u"a"), Big);
        B.Xls.SetRowHeight(3, 1000);
        B.Xls.SetAutoRowHeight(3, true);
    }
    B.Xls.AutofitRowsOnWorkbook(false, true, 1);
    B.Xls.SetActiveSheet(1);
    EXPECT_EQ(B.Xls.GetRowHeight(3), Twips(15 + 2));
    EXPECT_TRUE(B.Xls.GetAutoRowHeight(3));
    B.Xls.SetActiveSheet(2);
    EXPECT_EQ(B.Xls.GetRowHeight(3), Twips(30 + 2));
}

// A picture that keeps its place on the page moves left in cells when the column before it widens,
// and one that keeps its size spans fewer rows when a row it covers grows.
TEST(AutofitTest, DrawingsFollowTheNewSizes) {
    TMeasured M;
    TBook B;
    const auto Png = escher_test::ReadFile(escher_test::FixtureFolder() / "px.png");
    TImageProperties P;
    P.Row1 = 2;
    P.Col1 = 3;
    P.Row2 = 4;
    P.Col2 = 5;
    B.Xls.AddImage(ByteArray(Png.begin(), Png.end()), xli_Png, P, at_DontMoveAndDontResize);
    B.Xls.AddImage(ByteArray(Png.begin(), Png.end()), xli_Png, P, at_MoveAndDontResize);
    TClientAnchor Before[2], After[2];
    TXlsImgTypes Kind;
    for (int I = 0; I < 2; ++I) B.Xls.GetPicture(-1, I, nullptr, Kind, Before[I]);
    B.Put(1, 1, Variant(u"a text much wider than the column it stands in"));
    B.Put(3, 6, Variant(u"tall"), B.Format(40));
    B.Xls.AutofitCol(1, 1, false, 1);
    B.Xls.AutofitRow(3, 3, false, false, 1);
    ASSERT_GT(B.Xls.GetColumnWidth(1), B.Xls.GetDefaultColWidth());
    for (int I = 0; I < 2; ++I) B.Xls.GetPicture(-1, I, nullptr, Kind, After[I]);
    EXPECT_LT(After[0].Col1 * 1024 + After[0].Dx1, Before[0].Col1 * 1024 + Before[0].Dx1);
    EXPECT_EQ(After[1].Row1, Before[1].Row1);
    EXPECT_LT(After[1].Row2 * 256 + After[1].Dy2, Before[1].Row2 * 256 + Before[1].Dy2);
}

// Every worksheet of every corpus workbook the engine opens autofits without failing, and the
// workbook saves and opens again with the new sizes (skipped without the corpus).
TEST(AutofitTest, CorpusWorkbooksAutofitAndSave) {
    SKIP_WITHOUT_CORPUS();
    TMeasured M;
    int Fitted = 0;
    xlsbooktest::ForEachCorpusWorkbook([&](const std::filesystem::path&, TXLSFile& Book) {
        TXLSFile* Xls = &Book;
        Xls->AutofitRowsOnWorkbook(true, false, 1);
        for (int S = 1; S <= Xls->SheetCount(); ++S) {
            if (!Xls->IsWorksheet(S)) continue;
            Xls->SetActiveSheet(S);
            Xls->AutofitCol(1, 256, false, 1);
            for (int Row = 1; Row <= Xls->MaxRow(); ++Row) EXPECT_LE(Xls->GetRowHeight(Row), 0x7FFF);
        }
        // The new sizes are saved and read again.
        Xls->SetActiveSheet(1);
        const int Height = Xls->GetRowHeight(1), Width = Xls->GetColumnWidth(1);
        auto Again = xlsbooktest::OpenBytes(xlsbooktest::SaveBytes(*Xls));
        Again->SetActiveSheet(1);
        EXPECT_EQ(Again->GetRowHeight(1), Height);
        EXPECT_EQ(Again->GetColumnWidth(1), Width);
        ++Fitted;
    });
    EXPECT_EQ(Fitted, xlsbooktest::OpenedCorpusWorkbookCount);
}

}  // namespace
