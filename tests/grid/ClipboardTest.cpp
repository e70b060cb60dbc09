// The grid and the desktop's clipboard on the offscreen platform: the selection as text, the
// grid's own cell format between grids, rich text, cuts, the text parser's rules, foreign and
// damaged clipboard data, and the smart paste's fills, series and repetitions.
#include <cstring>
#include "host/platform/PlatformClipboard.h"
#include "host/rtl/DateFormat.h"
#include "host/rtl/DateTime.h"
#include "host/rtl/FormatSettings.h"
#include "host/rtl/Strings.h"
#include "host/win/WinClipboard.h"
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {

void PutText(const String& Text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL H = GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * 2);
    std::memcpy(GlobalLock(H), Text.c_str(), (Text.size() + 1) * 2);
    GlobalUnlock(H);
    SetClipboardData(CF_UNICODETEXT, H);
    CloseClipboard();
}

void PutBytes(const char16_t* Format, const std::string& Bytes) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL H = GlobalAlloc(GMEM_MOVEABLE, Bytes.size());
    std::memcpy(GlobalLock(H), Bytes.data(), Bytes.size());
    GlobalUnlock(H);
    SetClipboardData(RegisterClipboardFormatW(Format), H);
    CloseClipboard();
}

String ClipText() {
    String T;
    EXPECT_TRUE(Platform::ClipboardText(T));
    return T;
}

class GridClipboard : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Plain(*G, 4, 4);
    }
    static void Plain(TKivStringGrid& Grid, int Cols, int Rows) {
        Grid.SetFixedRows(0);
        Grid.SetFixedCols(0);
        Grid.SetColCount(Cols);
        Grid.SetRowCount(Rows);
        Grid.SetOptions(Grid.Options() + TGridOptions{goEditing});
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) Grid.SetCells(c, r, String());
    }
    void Select(int L, int T, int R, int B) { G->SetSelection(TGridRect{L, T, R, B}); }
};

TEST_F(GridClipboard, SelectionTextThroughTheDesktopClipboard) {
    G->SetCells(0, 0, u"a");
    G->SetCells(1, 0, u"b");
    G->SetCells(0, 1, u"c");
    G->SetCells(1, 1, u"\u00FCber \u6F22");
    Select(0, 0, 1, 1);
    G->CopySelectionToClipboard();
    EXPECT_EQ(ClipText(), u"a\tb\r\nc\t\u00FCber \u6F22\r\n");
    EXPECT_EQ(G->ClipLastOp(), coCopy);
    Select(0, 0, 1, 0);
    G->CopySelectionToClipboard();
    EXPECT_EQ(ClipText(), u"a\tb");
    // Two lines in one cell: LF inside quotes; with the spreadsheet format, character 11.
    G->SetCells(2, 0, u"one\r\ntwo");
    Select(2, 0, 2, 0);
    G->CopySelectionToClipboard();
    EXPECT_EQ(ClipText(), u"\"one\ntwo\"");
    G->ExcelClipboardFormat = true;
    G->Multilinecells = true;
    G->CopySelectionToClipboard();
    EXPECT_EQ(ClipText(), u"\"one\x0Btwo\"");
    // Markup without its tags when asked.
    G->Navigation()->CopyHTMLTagsToClipboard = false;
    G->SetCells(3, 0, u"<b>bold</b> text");
    Select(3, 0, 3, 0);
    G->CopySelectionToClipboard();
    EXPECT_EQ(ClipText(), u"bold text");
}

TEST_F(GridClipboard, PastedTextKeepsCellsAndLineBreaks) {
    const String Texts[] = {u"plain", u"\u00DCn\u00EFc\u00F6d\u00E9 \U0001F600", u"quote \"in\" it", u"a,b;c", u"l1\r\nl2", u""};
    for (int i = 0; i < 6; ++i) G->SetCells(i % 2, i / 2, Texts[i]);
    Select(0, 0, 1, 2);
    G->CopySelectionToClipboard();
    auto B = std::make_unique<TTestGrid>();
    Plain(*B, 2, 2);
    B->SetSelection(TGridRect{0, 0, 0, 0});
    B->PasteSelectionFromClipboard();
    ASSERT_EQ(B->RowCount(), 3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(StringToUtf8(B->Cells(i % 2, i / 2)), StringToUtf8(Texts[i])) << i;
    // Text from another program: lines split at LF inside quotes, TAB between cells.
    PutText(u"x\t\"first\nsecond\"\r\ny\tz");
    B->SetSelection(TGridRect{0, 0, 0, 0});
    B->PasteSelectionFromClipboard();
    EXPECT_EQ(B->Cells(1, 0), u"first\r\nsecond");
    EXPECT_EQ(B->Cells(1, 1), u"z");
}

TEST_F(GridClipboard, ParserCountsAndBounds) {
    int Lines = 0, Fields = 0;
    EXPECT_EQ(G->ParsePastedText(0, 0, u"1\t2\r\n3\t4\r\n", Lines, Fields), 5);
    EXPECT_EQ(Lines, 3);
    EXPECT_EQ(Fields, 1);
    EXPECT_EQ(G->Cells(1, 1), u"4");
    // No growth allowed: nothing lands beyond the last column or row.
    G->Navigation()->AllowClipboardColGrow = false;
    G->Navigation()->AllowClipboardRowGrow = false;
    G->ParsePastedText(3, 3, u"p\tq\r\nr\ts", Lines, Fields);
    EXPECT_EQ(G->ColCount(), 4);
    EXPECT_EQ(G->RowCount(), 4);
    EXPECT_EQ(G->Cells(3, 3), u"p");
    // Without editing rights nothing is pasted; a negative place pastes nothing.
    G->SetOptions(G->Options() - TGridOptions{goEditing});
    EXPECT_EQ(G->ParsePastedText(0, 0, u"z", Lines, Fields), 0);
    EXPECT_EQ(G->Cells(0, 0), u"1");
    G->Navigation()->AllowClipboardAlways = true;
    EXPECT_EQ(G->ParsePastedText(-1, 0, u"z", Lines, Fields), 0);
    // The events may change or refuse a value.
    G->OnClipboardBeforePasteCell = [](TObject*, int c, int, String& V, bool& Allow) {
        if (c == 1) Allow = false;
        V = V + u"!";
    };
    std::vector<String> After;
    G->OnClipboardAfterPasteCell = [&](TObject*, int, int, const String& V) { After.push_back(V); };
    G->ParsePastedText(0, 0, u"m\tn", Lines, Fields);
    EXPECT_EQ(G->Cells(0, 0), u"m!");
    EXPECT_EQ(G->Cells(1, 0), u"2");
    EXPECT_EQ(After, std::vector<String>{u"m!"});
}

TEST_F(GridClipboard, GridCellsFormatBetweenGrids) {
    G->Navigation()->AllowFmtClipboard = true;
    G->SetCells(1, 1, u"bold");
    G->SetFontStyles(1, 1, TFontStyles{fsBold});
    G->SetCells(2, 1, u"red");
    G->SetColors(2, 1, clRed);
    Select(1, 1, 2, 1);
    G->CopySelectionToClipboard();
    // The text rides along for other programs.
    EXPECT_EQ(ClipText(), u"bold\tred");
    std::vector<std::pair<TPoint, TRect>> Done;
    struct TSpy : TTestGrid {
        std::vector<std::pair<TPoint, TRect>>* Log = nullptr;
        void PasteDone(TPoint From, TRect To, TClipOperation Op) override {
            Log->push_back({From, To});
            TTestGrid::PasteDone(From, To, Op);
        }
    };
    auto B = std::make_unique<TSpy>();
    B->Log = &Done;
    Plain(*B, 2, 2);
    B->Navigation()->AllowFmtClipboard = true;
    B->SetSelection(TGridRect{1, 1, 1, 1});
    B->PasteSelectionFromClipboard();
    EXPECT_EQ(B->Cells(1, 1), u"bold");
    EXPECT_EQ(B->Cells(2, 1), u"red");
    EXPECT_EQ(B->ColCount(), 3);
    EXPECT_TRUE(B->FontStyles(1, 1).Contains(fsBold));
    EXPECT_EQ(B->Colors(2, 1), clRed);
    ASSERT_FALSE(Done.empty());
    EXPECT_EQ(Done[0].first, TPoint(-1, -1));   // copied from another grid
    EXPECT_EQ(Done[0].second, TRect(1, 1, 2, 1));
}

TEST_F(GridClipboard, DamagedOrForeignDataLeavesTheGrid) {
    G->Navigation()->AllowFmtClipboard = true;
    G->Navigation()->AllowRTFClipboard = true;
    G->SetCells(0, 0, u"keep");
    Select(0, 0, 0, 0);
    struct TCase {
        const char16_t* Format;
        std::string Bytes;
    } Cases[] = {
        {u"TKivStringGrid Cells", "garbage that is no grid stream"},
        {u"TKivStringGrid Cells", std::string("TPF0\x0BTGridPropIO", 16)},
        {u"Rich Text Format", "{\\rtf1 unbalanced {{{"},
        {u"Rich Text Format", std::string(100, 'x')},   // no zero byte, no rich text
    };
    for (const TCase& C : Cases) {
        PutBytes(C.Format, C.Bytes);
        try {
            G->PasteSelectionFromClipboard();
        } catch (const EKivGridError&) {
        }
        EXPECT_EQ(G->Cells(0, 0), u"keep") << StringToUtf8(C.Format);
        EXPECT_EQ(G->ColCount(), 4);
        EXPECT_EQ(G->RowCount(), 4);
    }
}

TEST_F(GridClipboard, RichTextOfferedOnlyWhenValid) {
    G->Navigation()->AllowRTFClipboard = true;
    G->SetCells(0, 0, u"{\\rtf1\\ansi {\\b bold} text\\par}");
    Select(0, 0, 0, 0);
    G->CopySelectionToClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatW(u"Rich Text Format")));
    EXPECT_EQ(ClipText(), u"bold text");
    G->SetCells(0, 0, u"{\\rtf1 broken {");
    G->CopySelectionToClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormatW(u"Rich Text Format")));
}

TEST_F(GridClipboard, CutClearsExactlyTheCopiedCells) {
    Plain(*G, 3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) G->SetCells(c, r, IntToStr(c * 10 + r));
    // The save range without the fixed row: rows 1 and 2.
    G->SaveFixedCells = false;
    G->SetFixedRows(1);
    G->CutToClipboard();
    EXPECT_EQ(G->ClipLastOp(), coCut);
    EXPECT_EQ(ClipText(), u"1\t11\t21\r\n2\t12\t22\r\n");
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(G->Cells(c, r), r == 0 ? IntToStr(c * 10) : String()) << c << "," << r;
    for (int r = 0; r < 3; ++r) G->SetCells(1, r, u"x");
    Select(1, 1, 1, 2);
    G->CutSelectionToClipboard();
    EXPECT_EQ(ClipText(), u"x\r\nx\r\n");
    EXPECT_EQ(G->Cells(1, 0), u"x");
    EXPECT_EQ(G->Cells(1, 1), u"");
    EXPECT_EQ(G->Cells(1, 2), u"");
}

// ---- smart paste

TEST_F(GridClipboard, SmartFillAndSeries) {
    Plain(*G, 4, 8);
    G->Navigation()->AllowSmartClipboard = true;
    G->SetCells(0, 0, u"7");
    Select(0, 0, 0, 0);
    G->CopySelectionToClipboard();
    Select(1, 1, 3, 2);
    G->PasteSelectionFromClipboard();
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 2; ++r) EXPECT_EQ(G->Cells(c, r), u"7") << c << "," << r;
    // Two integers continue as a series.
    Plain(*G, 4, 8);
    G->SetCells(0, 0, u"1");
    G->SetCells(0, 1, u"3");
    Select(0, 0, 0, 1);
    G->CopySelectionToClipboard();
    Select(1, 0, 1, 4);
    G->PasteSelectionFromClipboard();
    for (int r = 0; r < 5; ++r) EXPECT_EQ(G->Cells(1, r), IntToStr(1 + 2 * r)) << r;
    // Without smart paste only the top-left cell is filled.
    G->Navigation()->AllowSmartClipboard = false;
    G->SetCells(0, 0, u"9");
    Select(0, 0, 0, 0);
    G->CopySelectionToClipboard();
    Select(2, 0, 3, 3);
    G->PasteSelectionFromClipboard();
    EXPECT_EQ(G->Cells(2, 0), u"9");
    EXPECT_EQ(G->Cells(3, 3), u"");
}

TEST_F(GridClipboard, SmartNumberAndDateSeries) {
    TFormatSettings Saved = FormatSettings;
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    FormatSettings.DateSeparator = u'/';
    FormatSettings.ShortDateFormat = u"dd/mm/yyyy";
    Plain(*G, 5, 8);
    G->Navigation()->AllowSmartClipboard = true;
    PutText(u"1,5\t2");
    Select(0, 0, 3, 0);
    G->PasteSelectionFromClipboard();
    EXPECT_EQ(G->Cells(0, 0), u"1,50");
    EXPECT_EQ(G->Cells(1, 0), u"2,00");
    EXPECT_EQ(G->Cells(2, 0), u"2,50");
    EXPECT_EQ(G->Cells(3, 0), u"3,00");
    // Months: the 31st goes on only while the month has one.
    PutText(u"31/01/2024\r\n31/03/2024\r\n");
    Select(4, 0, 4, 6);
    G->PasteSelectionFromClipboard();
    EXPECT_EQ(G->Cells(4, 2), u"31/05/2024");
    EXPECT_EQ(G->Cells(4, 3), u"31/07/2024");
    EXPECT_EQ(G->Cells(4, 4), u"");
    // One day back per cell.
    PutText(u"15/01/2024\r\n14/01/2024\r\n");
    Select(1, 1, 1, 4);
    G->PasteSelectionFromClipboard();
    EXPECT_EQ(G->Cells(1, 4), u"12/01/2024");
    FormatSettings = Saved;
}

TEST_F(GridClipboard, SmartRepetitionOfBlocks) {
    Plain(*G, 4, 6);
    G->Navigation()->AllowSmartClipboard = true;
    G->SetCells(0, 0, u"a");
    G->SetCells(1, 0, u"b");
    G->SetCells(2, 0, u"c");
    Select(0, 0, 2, 0);
    G->CopySelectionToClipboard();
    Select(0, 1, 2, 4);
    G->PasteSelectionFromClipboard();
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(G->Cells(2, r), u"c") << r;
    // A block that fits the selection exactly is pasted once.
    Plain(*G, 4, 6);
    PutText(u"p\tq\r\nr\ts\r\n");
    Select(0, 0, 1, 1);
    G->PasteSelectionFromClipboard();
    EXPECT_EQ(G->Cells(1, 1), u"s");
    EXPECT_EQ(G->Cells(0, 2), u"");
}

}  // namespace
