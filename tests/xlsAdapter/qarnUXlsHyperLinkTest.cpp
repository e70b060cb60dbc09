// Hyperlinks: HLINK and HLINKTOOLTIP records read and written back, links as the engine's values,
// and the sheet's links following inserted, copied and deleted rows and columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include "tests/xlsAdapter/RecordUnitsTestKit.h"
#include "xlsAdapter/qarnUXlsHyperLink.h"

using namespace xlsunits;

namespace {

const Bytes StdLink = {0xD0, 0xC9, 0xEA, 0x79, 0xF9, 0xBA, 0xCE, 0x11, 0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B};
const Bytes UrlMoniker = {0xE0, 0xC9, 0xEA, 0x79, 0xF9, 0xBA, 0xCE, 0x11, 0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B};
const Bytes FileMoniker = {0x03, 0x03, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};

Bytes Header(int R1, int R2, int C1, int C2, uint32_t Flags) {
    Bytes B = Concat({Words({uint32_t(R1), uint32_t(R2), uint32_t(C1), uint32_t(C2)}), StdLink});
    PutCardinal(B, 2);
    PutCardinal(B, Flags);
    return B;
}
// A 32-bit count of characters with the zero, the characters and the zero.
Bytes Counted(const String& S) {
    Bytes B;
    PutCardinal(B, static_cast<uint32_t>(S.size() + 1));
    return Concat({B, Utf16(S), Words({0})});
}
Bytes UrlPart(const String& Url) {
    Bytes B = UrlMoniker;
    PutCardinal(B, static_cast<uint32_t>(2 * (Url.size() + 1)));
    return Concat({B, Utf16(Url), Words({0})});
}
Bytes TipFrame(int R1, int R2, int C1, int C2, const String& Text) {
    return Frame(0x0800, Concat({Words({0x0800, uint32_t(R1), uint32_t(R2), uint32_t(C1), uint32_t(C2)}), Utf16(Text), Words({0})}));
}

// A URL link on B2:C3 with a description, a text mark and a tooltip.
const Bytes UrlLinkFrames = Concat({
    Frame(0x01B8, Concat({Header(1, 2, 1, 2, 0x1F), Counted(u"Home page"), UrlPart(u"http://example.com/a b"),
                          Counted(u"top")})),
    TipFrame(1, 2, 1, 2, u"Go \u2192 home"),
});

std::unique_ptr<THLinkRecord> Link(int R1, int R2, int C1, int C2, const String& Url = u"http://x") {
    THyperLink H;
    H.LinkType = hl_URL;
    H.Text = Url;
    return THLinkRecord::CreateNew(TXlsCellRange{C1, R1, C2, R2}, H);
}

TSheetInfo OnSheet(int Sheet = 0) {
    TSheetInfo S;
    S.InsSheet = Sheet;
    S.FormulaSheet = Sheet;
    return S;
}

std::vector<std::array<int, 4>> Ranges(const THLinkList& L) {
    std::vector<std::array<int, 4>> R;
    for (int I = 0; I < L.Count(); ++I) R.push_back({L.Items(I)->FirstRow(), L.Items(I)->LastRow(), L.Items(I)->FirstCol(), L.Items(I)->LastCol()});
    std::sort(R.begin(), R.end());
    return R;
}

}  // namespace

using HyperLinkClasses = TWithRecordClasses<&RegisterHyperLinkRecordClasses, recid::HLink, recid::HLinkToolTip>;
class HyperLink : public HyperLinkClasses {};
class HyperLinkList : public HyperLinkClasses {};

TEST_F(HyperLink, ReadsAUrlLinkWithItsTooltipAndWritesItBack) {
    auto L = ReadAs<THLinkRecord>(UrlLinkFrames);
    const THyperLink H = L->GetProperties();
    EXPECT_EQ(H.LinkType, hl_URL);
    EXPECT_EQ(H.Description, u"Home page");
    EXPECT_EQ(H.Text, u"http://example.com/a b");
    EXPECT_EQ(H.TextMark, u"top");
    EXPECT_EQ(H.TargetFrame, u"");
    EXPECT_EQ(H.Hint, u"Go \u2192 home");
    const TXlsCellRange R = L->GetCellRange();
    EXPECT_EQ((std::array<int, 4>{R.Left, R.Top, R.Right, R.Bottom}), (std::array<int, 4>{1, 1, 2, 2}));
    EXPECT_EQ(L->TotalSize(), static_cast<int64_t>(UrlLinkFrames.size()));
    EXPECT_EQ(SavedBytes(*L), UrlLinkFrames);
    // Written again from its properties, the link has the same bytes.
    L->SetProperties(H);
    EXPECT_EQ(SavedBytes(*L), UrlLinkFrames);
}

TEST_F(HyperLink, EveryKindOfLinkReadsBackAsItWasSet) {
    struct Case {
        const char* What;
        THyperLinkType Type;
        String Text, Description, Frame, Mark, Hint;
    };
    const Case Cases[] = {
        {"url", hl_URL, u"mailto:a@b.c", u"", u"", u"", u""},
        {"url with all parts", hl_URL, u"http://h/p?q=1", u"Desc", u"_blank", u"frag", u"Tip"},
        {"parent folders", hl_LocalFile, u"..\\..\\docs\\a.xls", u"", u"", u"Sheet1!A1", u""},
        {"absolute file", hl_LocalFile, u"C:\\dir\\b.xls", u"B", u"", u"", u""},
        {"wide file name", hl_LocalFile, u"..\\\u0416\u0443\u0440\u043d\u0430\u043b.xls", u"", u"", u"", u""},
        {"unc", hl_UNC, u"\\\\server\\share\\c.xls", u"", u"", u"", u"h"},
        {"this workbook", hl_CurrentWorkbook, u"", u"Go", u"", u"'My sheet'!B2", u""},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        THyperLink H;
        H.LinkType = C.Type;
        H.Text = C.Text;
        H.Description = C.Description;
        H.TargetFrame = C.Frame;
        H.TextMark = C.Mark;
        H.Hint = C.Hint;
        auto L = THLinkRecord::CreateNew(TXlsCellRange{3, 4, 3, 4}, H);
        auto Again = ReadAs<THLinkRecord>(SavedBytes(*L));
        const THyperLink G = Again->GetProperties();
        EXPECT_EQ(G.LinkType, C.Type);
        EXPECT_EQ(G.Text, C.Text);
        EXPECT_EQ(G.Description, C.Description);
        EXPECT_EQ(G.TargetFrame, C.Frame);
        EXPECT_EQ(G.TextMark, C.Mark);
        EXPECT_EQ(G.Hint, C.Hint);
        EXPECT_EQ(SavedBytes(*Again), SavedBytes(*L));
        EXPECT_EQ(Again->FirstRow(), 4);
        EXPECT_EQ(Again->FirstCol(), 3);
    }
}

TEST_F(HyperLink, WrittenPartsHaveTheFileFormatsLayout) {
    THyperLink H;
    H.Text = u"http://example.com/a";   // 20 characters
    H.Description = u"d";
    auto L = THLinkRecord::CreateNew(TXlsCellRange{0, 0, 0, 0}, H);
    EXPECT_EQ(L->OptionFlags(), 0x14 | 0x03);
    EXPECT_EQ(L->DataSize(), 32 + (4 + 4) + (16 + 4 + 42));
    EXPECT_EQ(L->ReadCardinal(32 + 8 + 16), 42u);

    H.LinkType = hl_LocalFile;
    H.Text = u"..\\..\\docs\\a.xls";
    H.Description = u"";
    L->SetProperties(H);
    const uint8_t* D = L->DataSpan().data();
    EXPECT_EQ(L->OptionFlags(), 0x01);
    EXPECT_EQ(GetWord(D, 48), 2);          // two parent-folder steps
    EXPECT_EQ(GetCardinal(D, 50), 11u);    // "docs\a.xls" and its zero
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(D + 54)), "docs\\a.xls");
    EXPECT_EQ(GetCardinal(D, 65), 0xDEADFFFFu);
    EXPECT_EQ(GetCardinal(D, 89), 0u);     // no Unicode extension
    EXPECT_EQ(L->DataSize(), 93);
}

TEST_F(HyperLink, AFileLinksExtensionCountsOnlyWithItsMarker) {
    // The 8-bit path, then an extension whose marker is not 3: it is not a UTF-16 path.
    Bytes Path = {'a', '.', 'x', 'l', 's', 0};
    Bytes File = Concat({FileMoniker, Words({1}), Bytes{6, 0, 0, 0}, Path, Bytes{0xFF, 0xFF, 0xAD, 0xDE}, Bytes(20, 0)});
    Bytes Ext = Concat({Bytes{16, 0, 0, 0, 10, 0, 0, 0}, Words({4}), Bytes{':', 'a', '.', 'x', 's', 0, 0, 0, 0, 0}});
    auto L = ReadAs<THLinkRecord>(Frame(0x01B8, Concat({Header(0, 0, 0, 0, 0x01), File, Ext})));
    EXPECT_EQ(L->GetProperties().Text, u"..\\a.xls");
    L->WriteWord(32 + 16 + 2 + 4 + 6 + 24 + 8, 3);   // with the marker 3 the extension wins
    EXPECT_EQ(L->GetProperties().Text, u"..\\\u613a\u782e\u0073");
}

TEST_F(HyperLink, FlagsOfOtherMonikersReadAsALinkIntoTheWorkbook) {
    auto L = ReadAs<THLinkRecord>(Frame(0x01B8, Concat({Header(0, 0, 0, 0, 0x43), UrlPart(u"http://x")})));
    const THyperLink H = L->GetProperties();
    EXPECT_EQ(H.LinkType, hl_CurrentWorkbook);
    EXPECT_EQ(H.Text, u"");
}

TEST_F(HyperLink, AnEmptyHintDropsTheTooltip) {
    auto L = ReadAs<THLinkRecord>(UrlLinkFrames);
    THyperLink H = L->GetProperties();
    H.Hint = u"";
    L->SetProperties(H);
    EXPECT_EQ(L->Hint(), nullptr);
    const Bytes Out = SavedBytes(*L);
    EXPECT_EQ(Out, Bytes(UrlLinkFrames.begin(), UrlLinkFrames.begin() + static_cast<long>(Out.size())));
    EXPECT_EQ(L->TotalSize(), static_cast<int64_t>(Out.size()));
    H.Hint = u"again";
    L->SetProperties(H);
    ASSERT_NE(L->Hint(), nullptr);
    EXPECT_EQ(L->Hint()->Text(), u"again");
}

TEST_F(HyperLink, DamagedRecordsAreRefused) {
    EXPECT_EQ(MessageOf([] { ReadFrames(Frame(0x01B8, Bytes(31))); }), Msg(ErrRecordIdInvalid, {0x1B8}));
    EXPECT_EQ(MessageOf([] { ReadFrames(Concat({Frame(0x01B8, Header(0, 0, 0, 0, 0)), Frame(0x0800, Bytes(9))})); }),
              Msg(ErrRecordIdInvalid, {0x800}));
    // A description that counts more characters than the record holds.
    Bytes Long = Concat({Header(0, 0, 0, 0, 0x14), Bytes{200, 0, 0, 0, 'a', 0}});
    auto L = ReadAs<THLinkRecord>(Frame(0x01B8, Long));
    EXPECT_EQ(MessageOf([&] { L->GetProperties(); }), Msg(ErrReadingRecord));
    Bytes Huge = Concat({Header(0, 0, 0, 0, 0x03), UrlMoniker, Bytes{0xFF, 0xFF, 0xFF, 0xFF}});
    auto U = ReadAs<THLinkRecord>(Frame(0x01B8, Huge));
    EXPECT_EQ(MessageOf([&] { U->GetProperties(); }), Msg(ErrReadingRecord));
    THyperLink H;
    EXPECT_EQ(MessageOf([&] { THLinkRecord::CreateNew(TXlsCellRange{0, 65536, 0, 65536}, H); }), Msg(ErrInvalidRow, {65536}));
    EXPECT_EQ(MessageOf([&] { THLinkRecord::CreateNew(TXlsCellRange{0, 0, 256, 0}, H); }), Msg(ErrInvalidColumn, {256}));
}

TEST_F(HyperLinkList, SavesSortedByRowThenColumn) {
    THLinkList List;
    List.Add(Link(4, 4, 1, 1, u"http://b5"));
    List.Add(Link(0, 0, 0, 0, u"http://a1"));
    List.Add(Link(9, 9, 0, 0, u"http://a10"));
    const Bytes Out = Written([&](TOle2File& F) { List.SaveToStream(F); }, List.TotalSize());
    auto Records = ReadFrames(Out);
    ASSERT_EQ(Records.size(), 3u);
    std::vector<String> Order;
    for (auto& R : Records) Order.push_back(static_cast<THLinkRecord&>(*R).GetProperties().Text);
    EXPECT_EQ(Order, (std::vector<String>{u"http://a1", u"http://b5", u"http://a10"}));
    const TXlsCellRange Range{0, 3, 255, 5};
    EXPECT_EQ(List.TotalRangeSize(Range), List.Items(1)->TotalSize());
    EXPECT_EQ(Written([&](TOle2File& F) { List.SaveRangeToStream(F, Range); }, List.TotalRangeSize(Range)), SavedBytes(*List.Items(1)));
}

TEST_F(HyperLinkList, DeletedRowsTakeTheirLinksAndMoveTheRest) {
    THLinkList List;
    List.Add(Link(3, 3, 0, 0));
    List.Add(Link(10, 10, 2, 2));
    List.Add(Link(2, 5, 1, 1));    // loses rows 3 and 4
    List.Add(Link(1, 3, 4, 4));    // loses its last row
    List.Add(Link(0, 0, 0, 0));
    List.DeleteRange(TXlsCellRange{0, 3, 255, 4}, 1, 0, OnSheet());
    EXPECT_EQ(Ranges(List), (std::vector<std::array<int, 4>>{{0, 0, 0, 0}, {1, 2, 4, 4}, {2, 3, 1, 1}, {8, 8, 2, 2}}));
    // Columns: a link in the deleted columns goes, one right of them moves left.
    List.DeleteRange(TXlsCellRange{1, 0, 2, 65535}, 0, 1, OnSheet());
    EXPECT_EQ(Ranges(List), (std::vector<std::array<int, 4>>{{0, 0, 0, 0}, {1, 2, 2, 2}}));
    // Another sheet's change leaves the links alone.
    TSheetInfo Other = OnSheet(1);
    Other.FormulaSheet = 0;
    List.DeleteRange(TXlsCellRange{0, 0, 255, 65535}, 1, 0, Other);
    EXPECT_EQ(List.Count(), 2);
}

TEST_F(HyperLinkList, CopiedRowsAwayFromTheTopCopyTheirLinksAndMoveTheRest) {
    THLinkList List;
    List.Add(Link(5, 5, 0, 0, u"http://source"));
    List.Add(Link(7, 7, 0, 0, u"http://between"));
    List.Add(Link(21, 21, 3, 3, u"http://after"));
    // Two copies of rows 5..6 inserted at row 20.
    List.InsertAndCopyRange(TXlsCellRange{0, 5, 255, 6}, 20, 0, 2, 0, OnSheet());
    EXPECT_EQ(Ranges(List), (std::vector<std::array<int, 4>>{{5, 5, 0, 0}, {7, 7, 0, 0}, {20, 20, 0, 0}, {22, 22, 0, 0}, {25, 25, 3, 3}}));

    // One copy of row 10 inserted above it, at row 2: the source moves down first.
    THLinkList Up;
    Up.Add(Link(10, 10, 1, 1));
    Up.Add(Link(1, 1, 1, 1));
    Up.InsertAndCopyRange(TXlsCellRange{0, 10, 255, 10}, 2, 0, 1, 0, OnSheet());
    EXPECT_EQ(Ranges(Up), (std::vector<std::array<int, 4>>{{1, 1, 1, 1}, {2, 2, 1, 1}, {11, 11, 1, 1}}));

    // Rows copied on another sheet leave these links alone.
    TSheetInfo Other = OnSheet(1);
    Other.FormulaSheet = 0;
    Up.InsertAndCopyRange(TXlsCellRange{0, 1, 255, 2}, 0, 0, 3, 0, Other);
    EXPECT_EQ(Up.Count(), 3);
    EXPECT_EQ(Ranges(Up).back(), (std::array<int, 4>{11, 11, 1, 1}));
}

TEST_F(HyperLinkList, CopiedColumnsCopyTheirLinks) {
    THLinkList List;
    List.Add(Link(0, 0, 3, 3));
    List.Add(Link(4, 4, 9, 9));
    // One copy of columns D:E inserted at column I.
    List.InsertAndCopyRange(TXlsCellRange{3, 0, 4, 65535}, 0, 8, 0, 1, OnSheet());
    EXPECT_EQ(Ranges(List), (std::vector<std::array<int, 4>>{{0, 0, 3, 3}, {0, 0, 8, 8}, {4, 4, 11, 11}}));
}

TEST_F(HyperLinkList, CopiesPastTheLastRowFailAndChangeNothing) {
    THLinkList List;
    List.Add(Link(65530, 65530, 0, 0));
    List.Add(Link(2, 2, 0, 0));
    const auto Before = Ranges(List);
    EXPECT_EQ(MessageOf([&] { List.InsertAndCopyRange(TXlsCellRange{0, 2, 255, 2}, 3, 0, 10, 0, OnSheet()); }),
              Msg(ErrTooManyEntries, {65540, 65535}));
    EXPECT_EQ(Ranges(List), Before);
    EXPECT_EQ(List.Count(), 2);
    auto L = Link(65535, 65535, 255, 255);
    EXPECT_EQ(MessageOf([&] { L->Offset(1, 0); }), Msg(ErrTooManyEntries, {65536, 65535}));
    EXPECT_EQ(MessageOf([&] { L->Offset(0, 1); }), Msg(ErrTooManyEntries, {256, 255}));
    EXPECT_EQ(L->FirstRow(), 65535);
}

TEST_F(HyperLinkList, CopiesAndCopiedObjectsAreIndependent) {
    THLinkList List;
    auto First = ReadAs<THLinkRecord>(UrlLinkFrames);
    List.Add(std::move(First));
    List.Add(Link(50, 50, 0, 0));
    THLinkList Copy;
    Copy.CopyFrom(List);
    List.Items(0)->Offset(1, 1);
    EXPECT_EQ(Copy.Items(0)->FirstRow(), 1);
    EXPECT_EQ(Copy.Items(0)->GetProperties().Hint, u"Go \u2192 home");
    THLinkList Pasted;
    Pasted.CopyObjectsFrom(&Copy, TXlsCellRange{0, 0, 10, 10}, 100, 3);
    Pasted.CopyObjectsFrom(nullptr, TXlsCellRange{0, 0, 10, 10}, 0, 0);
    EXPECT_EQ(Ranges(Pasted), (std::vector<std::array<int, 4>>{{101, 102, 4, 5}}));
}
