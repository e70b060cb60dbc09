// What the multi-column and the grid dropdown do alike, run on both: the list colours of the
// component styles, AutoSize and word-wrapped columns measured from the items when the popup
// opens, and the columns scaled to fill the popup's width.
#include "dropdowns/KivGridDropDown.h"
#include "dropdowns/KivMultiColumnDropDown.h"
#include "host/rtl/Strings.h"
#include "tests/dropdowns/DropDownTestUtil.h"

using namespace DropDownTests;
using namespace TestSupport;

namespace {

KivMultiColumnDropDown::TKivColGrid* ListOf(TKivMultiColumnDropDown* D) { return D->ColGrid(); }
KivCustomGridDropDown::TKivColGrid* ListOf(TCustomKivGridDropDown* D) { return D->GetColGrid(); }

// The Office 2010 styles give the grid dropdown the base's look only.
constexpr bool TakesOffice2010ListColours(TKivMultiColumnDropDown*) { return true; }
constexpr bool TakesOffice2010ListColours(TCustomKivGridDropDown*) { return false; }

template <class T>
class SharedListTest : public DropDownTest {
protected:
    T* Make(TForm* F, const std::vector<std::pair<String, String>>& Rows) {
        auto* D = Place<T>(F, 10, 10);
        D->Columns()->Add()->Header = u"Fruit";
        D->Columns()->Add()->Header = u"Note";
        D->BeginUpdate();
        for (const auto& [A, B] : Rows) {
            KivDropDownList::TDropDownItem* It = D->Items()->Add();
            It->Text()->Add(A);
            It->Text()->Add(B);
        }
        D->EndUpdate();
        return D;
    }
    void Open(T* D) {
        D->SetFocus();
        PumpUntilIdle();
        D->ShowDropDown();
        ASSERT_TRUE(D->DroppedDown());
    }
};

using Dropdowns = ::testing::Types<TKivMultiColumnDropDown, TCustomKivGridDropDown>;
TYPED_TEST_SUITE(SharedListTest, Dropdowns);

TYPED_TEST(SharedListTest, ComponentStylesSetTheListColours) {
    struct TCase {
        TQarnStyle Style;
        TColor Header, HeaderTo, HeaderFont, SelText, Line, FixedLine;
    };
    const TCase Cases[] = {
        {tsOffice2003Blue, 0xD68759, 0x933803, clWhite, clBlack, 0x962D00, 0x962D00},
        {tsWindowsXP, clBtnFace, clBtnFace, clBlack, clHighlightText, 0xC0C0C0, clBlack},
        {tsWindows7, 0xFDFBFA, 0xFDF3EB, clBlack, clBlack, 0xFBD6B8, 0xFBD6B8},
        {tsOffice2010Blue, 0xEDDBCD, clNone, 0x5B391E, clBlack, 0xEEDDCF, 0xEEDDCF},
    };
    TForm* F = this->ShownForm();
    TypeParam* D = this->Make(F, {{u"Apple", u"red"}});
    for (const TCase& C : Cases) {
        SCOPED_TRACE(int(C.Style));
        D->SetComponentStyle(tsOffice2003Classic);   // a look that differs from every case
        const TColor Before = D->HeaderColor;
        D->SetComponentStyle(C.Style);
        if (C.Style == tsOffice2010Blue && !TakesOffice2010ListColours(D)) {
            EXPECT_EQ(D->HeaderColor, Before);
            continue;
        }
        EXPECT_EQ(D->HeaderColor, C.Header);
        EXPECT_EQ(D->HeaderColorTo, C.HeaderTo);
        EXPECT_EQ(D->HeaderFont()->Color(), C.HeaderFont);
        EXPECT_EQ(D->SelectionTextColor, C.SelText);
        EXPECT_EQ(D->LineColor, C.Line);
        EXPECT_EQ(D->FixedLineColor, C.FixedLine);
    }
}

TYPED_TEST(SharedListTest, AutoSizeAndWordWrappedColumnsAreMeasuredFromTheItems) {
    TForm* F = this->ShownForm(600, 500);
    const String Long = u"a note long enough to need several lines in a narrow column";
    TypeParam* D = this->Make(F, {{u"Fig", u"sweet"}, {u"Kiwi", Long}});
    D->ColumnSizeWithDropDown = false;   // keep the measured widths
    D->Columns()->Items(0)->AutoSize = true;
    D->Columns()->Items(1)->Wordwrap = true;
    D->Columns()->Items(1)->Width = 60;
    this->Open(D);
    auto* G = ListOf(D);
    const int Narrow = G->ColWidths(0);
    EXPECT_GT(Narrow, 0);
    EXPECT_LT(Narrow, 80) << "as wide as \"Kiwi\", not the column's 80";
    EXPECT_EQ(G->Columns()->Items(0)->Width, Narrow);
    EXPECT_EQ(D->Columns()->Items(0)->Width, 80) << "the dropdown's own column keeps its width";
    const int First = G->FixedRows();
    EXPECT_EQ(G->RowHeights(First), 24) << "a short note: the floor of 24";
    EXPECT_GT(G->RowHeights(First + 1), 2 * 24) << "the long note wraps over several lines";
    D->HideDropDown(true);

    D->Items()->Items(0)->Text()->SetStrings(0, u"Blackcurrant and gooseberry");
    this->Open(D);
    EXPECT_GT(G->ColWidths(0), 80) << "the longer text widens the column";
    EXPECT_EQ(D->Columns()->Items(0)->Width, 80);
    D->HideDropDown(true);
}

TYPED_TEST(SharedListTest, ColumnsScaleToFillThePopupWidth) {
    TForm* F = this->ShownForm(600, 500);
    TypeParam* D = this->Make(F, {{u"Apple", u"red"}, {u"Banana", u"yellow"}});
    D->DropDownAutoWidth = false;
    D->SetDropDownWidth(200);
    this->Open(D);
    EXPECT_EQ(ListOf(D)->ColWidths(0), 99);
    EXPECT_EQ(ListOf(D)->ColWidths(1), 99);
    D->HideDropDown(true);
}

}  // namespace
