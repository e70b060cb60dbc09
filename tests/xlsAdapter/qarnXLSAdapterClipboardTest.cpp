// The clipboard through the access class, over a fake provider: a copied range goes out as a
// "Biff8" workbook and as tab-separated text, pasting takes "Biff8" first and plain text
// otherwise, blocks land where asked with their formats, a damaged block fails and changes
// nothing, and without a provider every clipboard operation says so.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include "XlsWorkbookTestSupport.h"
#include "host/rtl/ClipboardProvider.h"
#include "host/rtl/Streams.h"
#include "xlsAdapter/qarnUExcelRecords.h"

namespace {

using namespace xlsbooktest;

std::string Utf8(const String& S) { return StringToUtf8(S); }

// A clipboard in memory.
class TFakeClipboard : public TClipboardProvider {
public:
    unsigned RegisterFormat(const String& Name) override {
        auto It = Registered.find(Name);
        if (It != Registered.end()) return It->second;
        return Registered[Name] = 0xC000 + static_cast<unsigned>(Registered.size());
    }
    bool HasFormat(unsigned Format) override { return Formats.count(Format) > 0; }
    bool HasText() override { return HasPlainText; }
    std::vector<uint8_t> GetBytes(unsigned Format) override {
        ++Reads;
        auto It = Formats.find(Format);
        return It == Formats.end() ? std::vector<uint8_t>() : It->second;
    }
    String GetText() override {
        ++Reads;
        return Text;
    }
    void Clear() override {
        Formats.clear();
        Text.clear();
        HasPlainText = false;
    }
    void SetBytes(unsigned Format, const std::vector<uint8_t>& Bytes) override { Formats[Format] = Bytes; }
    void SetText(const String& Value) override {
        Text = Value;
        HasPlainText = true;
    }

    std::map<String, unsigned> Registered;
    std::map<unsigned, std::vector<uint8_t>> Formats;
    String Text;
    bool HasPlainText = false;
    int Reads = 0;
};

// The fake installed for the length of a test.
class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { SetClipboardProvider(&Board); }
    void TearDown() override { SetClipboardProvider(nullptr); }
    unsigned Biff8() { return Board.RegisterFormat(u"Biff8"); }
    TFakeClipboard Board;
    TEnglishLocale Locale;
};

std::unique_ptr<TXLSFile> NewBook() {
    auto Xls = std::make_unique<TXLSFile>(nullptr);
    Xls->Connect();
    Xls->NewFile(1);
    return Xls;
}

// B2:C3 of a sheet: a number in a bold "0.00" format, a text, a rich text with a second font, and
// an empty cell.
std::unique_ptr<TXLSFile> SourceBook() {
    auto Xls = NewBook();
    TVeskFormat Fmt = Xls->GetFormatList(15);
    Fmt.Format = u"0.00";
    Fmt.Font.Style.Include(flsBold);
    Xls->SetCellValue(2, 2, Variant(1.5));
    Xls->SetCellFormat(2, 2, Xls->AddFormat(Fmt));
    Xls->SetCellValue(2, 3, Variant(u"text, with comma"));
    TVeskFont Italic = Xls->GetFontList(0);
    Italic.Style.Include(flsItalic);
    const int ItalicFont = Xls->AddFont(Italic);
    TXlsCellValue Rich;
    Rich.Value = Variant(u"plain italic");
    Rich.XF = -1;
    Xls->AssignCellValueX2(3, 2, Rich, TRTFRunList{{6, static_cast<Word>(ItalicFont)}});
    Xls->SetCellValue(9, 9, Variant(u"outside"));
    return Xls;
}

TXlsCellRange B2C3() {
    TXlsCellRange R;
    R.Left = 2;
    R.Top = 2;
    R.Right = 3;
    R.Bottom = 3;
    return R;
}

TEST_F(ClipboardTest, CopiedRangeGoesOutAsBiff8AndText) {
    auto Source = SourceBook();
    Source->CopyToClipboard(B2C3());
    ASSERT_TRUE(Board.HasFormat(Biff8()));
    EXPECT_EQ(Utf8(Board.Text), "1.50\ttext, with comma\r\nplain italic\t\r\n");
    // The block is a workbook of its own: its sheet holds the range, and its dimensions say
    // where the range stood.
    auto Block = OpenBytes(Board.Formats[Biff8()]);
    ASSERT_EQ(Block->SheetCount(), 1);
    const TDimensionsRec& D = Block->GetTWorkbook()->WorkSheets(0).OriginalDimensions;
    EXPECT_EQ(D.FirstRow, 1u);
    EXPECT_EQ(D.LastRow, 3u);
    EXPECT_EQ(D.FirstCol, 1);
    EXPECT_EQ(D.LastCol, 3);
    EXPECT_EQ(Block->GetCellValue(2, 2).AsDouble(), 1.5);
    EXPECT_TRUE(Block->GetCellValue(9, 9).IsEmpty());

    // CopyToClipboardFormat gives the same without touching the clipboard.
    String Text = u"old";
    TMemoryStream Xls;
    Source->CopyToClipboardFormat(B2C3(), &Text, &Xls);
    EXPECT_EQ(Utf8(Text), Utf8(Board.Text));
    EXPECT_GT(Xls.Size(), 0);
}

// A block whose first cell is B2 pasted at row 5, column 3 puts B2 into C5, with its format,
// its runs and its neighbours in place.
TEST_F(ClipboardTest, PastedBlockLandsAtTheGivenCell) {
    SourceBook()->CopyToClipboard(B2C3());
    auto Target = NewBook();
    Target->SetCellValue(6, 4, Variant(u"overwritten"));
    Target->PasteFromClipboard(5, 3);
    EXPECT_EQ(Target->GetCellValue(5, 3).AsDouble(), 1.5);
    const TVeskFormat Fmt = Target->GetFormatList(Target->GetCellFormat(5, 3));
    EXPECT_EQ(Utf8(Fmt.Format), "0.00");
    EXPECT_TRUE(Fmt.Font.Style.Contains(flsBold));
    EXPECT_EQ(Utf8(Target->GetCellValue(5, 4).AsString()), "text, with comma");
    TXlsCellValue V;
    TRTFRunList Runs;
    Target->GetCellValueX2(6, 3, V, Runs);
    EXPECT_EQ(Utf8(V.Value.AsString()), "plain italic");
    ASSERT_EQ(Runs.size(), 1u);
    EXPECT_TRUE(Target->GetFontList(Runs[0].FontIndex).Style.Contains(flsItalic));
    // The empty source cell clears its target.
    EXPECT_TRUE(Target->GetCellValue(6, 4).IsEmpty());
    EXPECT_TRUE(Target->GetCellValue(9, 9).IsEmpty());
    EXPECT_TRUE(Target->IsFileModified);
    // Saved and opened again, the pasted cells are there.
    auto Back = OpenBytes(SaveBytes(*Target));
    EXPECT_EQ(Back->GetCellValue(5, 3).AsDouble(), 1.5);
}

TEST_F(ClipboardTest, PlainTextIsPastedAsTabSeparatedValues) {
    Board.SetText(u"1\tabc\r\n\"a\tb\"\t2.5\r\n\t\"say \"\"hi\"\"\"\n12/31/2023\r\n");
    auto Target = NewBook();
    Target->SetCellValue(4, 2, Variant(u"cleared"));
    Target->PasteFromClipboard(2, 2);
    EXPECT_EQ(Target->GetCellValue(2, 2).AsDouble(), 1);
    EXPECT_EQ(Utf8(Target->GetCellValue(2, 3).AsString()), "abc");
    EXPECT_EQ(Utf8(Target->GetCellValue(3, 2).AsString()), "a\tb");
    EXPECT_EQ(Target->GetCellValue(3, 3).AsDouble(), 2.5);
    EXPECT_TRUE(Target->GetCellValue(4, 2).IsEmpty());
    EXPECT_EQ(Utf8(Target->GetCellValue(4, 3).AsString()), "say \"hi\"");
    EXPECT_EQ(Target->GetCellValue(5, 2).AsDouble(), 45291);   // a date entered as typed
    EXPECT_TRUE(Target->GetCellValue(6, 2).IsEmpty());
}

// What is pasted: "Biff8" when it is there, else the text, else nothing.
TEST_F(ClipboardTest, Biff8IsTakenBeforeText) {
    struct TCase {
        const char* What;
        bool WithBiff8, WithText;
        const char* Expected;
    };
    const TCase Cases[] = {
        {"both", true, true, "from the block"},
        {"only text", false, true, "from the text"},
        {"nothing", false, false, "before"},
    };
    TMemoryStream Block;
    auto Source = NewBook();
    Source->SetCellValue(1, 1, Variant(u"from the block"));
    TXlsCellRange A1{1, 1, 1, 1};
    Source->CopyToClipboardFormat(A1, nullptr, &Block);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        Board.Clear();
        if (C.WithBiff8) Board.SetBytes(Biff8(), Block.Bytes());
        if (C.WithText) Board.SetText(u"from the text");
        auto Target = NewBook();
        Target->SetCellValue(1, 1, Variant(u"before"));
        Target->IsFileModified = false;
        Target->PasteFromClipboard(1, 1);
        EXPECT_EQ(Utf8(Target->GetCellValue(1, 1).AsString()), C.Expected);
        EXPECT_EQ(Target->IsFileModified, C.WithBiff8 || C.WithText);
    }
}

// A range of a workbook another program wrote (with drawing objects on its sheet) travels whole:
// every value and shown text arrives, shifted to where it was pasted.
TEST_F(ClipboardTest, RangeOfAnotherProgramsWorkbookTravels) {
    auto Source = OpenFile(DataFolder() / "lo_values.xls");
    Source->SetActiveSheet(1);
    const int Rows = Source->MaxRow(), Cols = Source->MaxCol();
    ASSERT_GT(Rows, 1);
    Source->CopyToClipboard();
    auto Target = NewBook();
    Target->PasteFromClipboard(3, 2);
    for (int R = 1; R <= Rows; ++R)
        for (int C = 1; C <= Cols; ++C) {
            const TXlsCellValue From = Source->GetCellValueX(R, C);
            const TXlsCellValue To = Target->GetCellValueX(R + 2, C + 1);
            EXPECT_EQ(Utf8(To.Value.AsString()), Utf8(From.Value.AsString())) << R << "," << C;
            EXPECT_EQ(Utf8(Target->GetFormatList(To.XF).Format), Utf8(Source->GetFormatList(From.XF).Format))
                << R << "," << C;
        }
    // The text the clipboard got is what a delimited save of the sheet shows.
    EXPECT_EQ(std::count(Board.Text.begin(), Board.Text.end(), u'\n'), Rows);
}

// A damaged block fails with the loading message and leaves the target as it was.
TEST_F(ClipboardTest, DamagedBlockFailsAndChangesNothing) {
    auto Target = SourceBook();
    const std::vector<std::string> Before = DumpCells(*Target);
    const std::vector<std::vector<uint8_t>> Damaged = {
        {1, 2, 3, 4, 5},
        std::vector<uint8_t>(600, 0xAB),
    };
    // A real block cut short.
    TMemoryStream Block;
    SourceBook()->CopyToClipboardFormat(B2C3(), nullptr, &Block);
    std::vector<uint8_t> Cut(Block.Bytes().begin(), Block.Bytes().begin() + Block.Bytes().size() / 2);
    for (std::vector<uint8_t> Bytes : {Damaged[0], Damaged[1], Cut}) {
        Board.Clear();
        Board.SetBytes(Biff8(), Bytes);
        Target->IsFileModified = false;
        EXPECT_THROW(Target->PasteFromClipboard(5, 3), Exception);
        EXPECT_EQ(DumpCells(*Target), Before);
        EXPECT_FALSE(Target->IsFileModified);
    }
}

// A sheet that is not a worksheet has no cells: copying leaves the clipboard as it is, pasting
// changes nothing.
TEST_F(ClipboardTest, SheetOfAnotherKindNeitherCopiesNorPastes) {
    auto Xls = OpenFile(DataFolder() / "chart_sheet.xls");
    int Chart = 0;
    for (int S = 1; S <= Xls->SheetCount() && !Chart; ++S)
        if (!Xls->IsWorksheet(S)) Chart = S;
    ASSERT_GT(Chart, 0);
    Xls->SetActiveSheet(Chart);
    Board.SetText(u"kept");
    Xls->CopyToClipboard();
    EXPECT_EQ(Utf8(Board.Text), "kept");
    EXPECT_FALSE(Board.HasFormat(Biff8()));
    const std::vector<std::string> Before = DumpCells(*Xls);
    Xls->IsFileModified = false;
    Xls->PasteFromClipboard(1, 1);
    EXPECT_EQ(DumpCells(*Xls), Before);
    EXPECT_FALSE(Xls->IsFileModified);
}

TEST(ClipboardWithoutProviderTest, EveryOperationSaysThereIsNoClipboard) {
    ASSERT_EQ(ClipboardProvider(), nullptr);
    auto Xls = NewBook();
    const std::string Expected = "There is no clipboard: the application has not installed a clipboard provider";
    auto MessageOf = [](const std::function<void()>& Call) {
        try {
            Call();
        } catch (const Exception& E) {
            return Utf8(E.Message());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(MessageOf([&] { Xls->CopyToClipboard(); }), Expected);
    EXPECT_EQ(MessageOf([&] { Xls->CopyToClipboard(B2C3()); }), Expected);
    EXPECT_EQ(MessageOf([&] { Xls->PasteFromClipboard(1, 1); }), Expected);
    // The formats themselves need no clipboard.
    String Text;
    Xls->SetCellValue(1, 1, Variant(3));
    Xls->CopyToClipboardFormat(TXlsCellRange{1, 1, 1, 1}, &Text, nullptr);
    EXPECT_EQ(Utf8(Text), "3\r\n");
}

}  // namespace
