// The multi-column dropdown end to end: completion in the edit, the popup's rows chosen by keys,
// type-ahead and clicks, Escape putting the value of the opening back, sizes, and 10,000 items.
#include "dropdowns/KivMultiColumnDropDown.h"
#include "host/rtl/Strings.h"
#include "tests/dropdowns/DropDownTestUtil.h"

using namespace DropDownTests;
using namespace TestSupport;
using KivMultiColumnDropDown::TDropDownItem;

namespace {

class MultiColumnTest : public DropDownTest {
protected:
    TKivMultiColumnDropDown* Make(TForm* F, const std::vector<std::pair<String, String>>& Rows) {
        auto* D = Place<TKivMultiColumnDropDown>(F, 10, 10);
        D->Columns()->Add()->Header = u"Fruit";
        D->Columns()->Add()->Header = u"Colour";
        D->BeginUpdate();
        for (const auto& [A, B] : Rows) {
            TDropDownItem* It = D->Items()->Add();
            It->Text()->Add(A);
            It->Text()->Add(B);
        }
        D->EndUpdate();
        D->OnSelect = [this](TObject*) { ++Selects; };
        D->OnChange = [this](TObject*) { ++Changes; };
        return D;
    }
    TKivMultiColumnDropDown* Fruits(TForm* F) {
        return Make(F, {{u"Apple", u"red"}, {u"Apricot", u"orange"}, {u"Banana", u"yellow"}});
    }
    void Focus(TKivMultiColumnDropDown* D) {
        D->SetFocus();
        PumpUntilIdle();
    }
    int Selects = 0;
    int Changes = 0;
};

TEST_F(MultiColumnTest, TypingCompletesFromTheLookupColumnAndEnterKeepsTheItem) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    Focus(D);
    TypeText(u"a");
    EXPECT_EQ(U8(D->GetText()), "Apple") << "the item's own case once the key is up";
    EXPECT_EQ(D->ItemIndex(), 0);
    EXPECT_EQ(D->SelStart(), 1);
    EXPECT_EQ(D->SelLength(), 4);
    EXPECT_GT(Changes, 0);
    TypeText(u"pr");
    EXPECT_EQ(U8(D->GetText()), "Apricot");
    EXPECT_EQ(D->ItemIndex(), 1);
    EXPECT_EQ(D->SelStart(), 3);
    EXPECT_EQ(D->SelLength(), 4);
    PressKey(VK_RETURN);
    EXPECT_EQ(U8(D->GetText()), "Apricot");
    EXPECT_EQ(D->ItemIndex(), 1);
}

TEST_F(MultiColumnTest, NoMatchKeepsTheTypedPartAndBackspaceStopsCompleting) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    Focus(D);
    TypeText(u"apx");
    EXPECT_EQ(U8(D->GetText()), "Apx");
    EXPECT_EQ(D->SelStart(), 3);
    PressKey(VK_BACK);
    PressKey(VK_BACK);
    EXPECT_EQ(U8(D->GetText()), "A") << "no completion after Backspace";
    TypeText(u"p");
    EXPECT_EQ(U8(D->GetText()), "Apple") << "the next key completes again";
}

TEST_F(MultiColumnTest, ItemSetterGetItemIndexAndItemsWithoutTheLookupLine) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    D->Items()->Add()->Text()->Add(u"only one line");
    D->SetLookupColumn(1);
    D->EndUpdate();
    D->SetItemIndex(2);
    EXPECT_EQ(U8(D->GetText()), "yellow");
    D->SetItemIndex(3);
    EXPECT_EQ(U8(D->GetText()), "") << "an item without the line gives an empty text";
    D->SetItemIndex(4);
    EXPECT_EQ(D->ItemIndex(), 3) << "beyond the items: nothing happens";
    EXPECT_EQ(D->GetItemIndex(u"orange"), 1);
    EXPECT_EQ(D->GetItemIndex(u"Orange"), -1) << "exact comparison";
    EXPECT_EQ(D->GetItemIndex(u"nothing"), -1) << "the short item is skipped, not an error";
    String Found;
    int Index = -1;
    EXPECT_TRUE(D->FindLookupMatch(u"YEL", Found, Index));
    EXPECT_EQ(Index, 2);
    D->SetItemIndex(-1);
    EXPECT_EQ(U8(D->GetText()), "");
}

TEST_F(MultiColumnTest, PopupRowsByKeysEscapeRestoresAndEnterAccepts) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    D->SetItemIndex(0);
    Focus(D);
    PressKey(VK_DOWN, Alt);
    ASSERT_TRUE(D->DroppedDown());
    EXPECT_TRUE(D->ColGrid()->Focused());
    EXPECT_EQ(D->ColGrid()->Row(), 1);
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(D->ItemIndex(), 2) << "a row change shows its value at once";
    EXPECT_EQ(U8(D->GetText()), "Banana");
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(D->ItemIndex(), 0);
    EXPECT_EQ(U8(D->GetText()), "Apple");
    EXPECT_EQ(Selects, 0);
    PressKey(VK_DOWN, Alt);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(D->ItemIndex(), 1);
    EXPECT_EQ(U8(D->GetText()), "Apricot");
    EXPECT_EQ(Selects, 1);
}

TEST_F(MultiColumnTest, EscapeKeepsAFreeTextTypedBeforeTheOpening) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    Focus(D);
    TypeText(u"kiwi");
    EXPECT_EQ(U8(D->GetText()), "kiwi");
    EXPECT_EQ(D->ItemIndex(), -1);
    PressKey(VK_DOWN, Alt);
    ASSERT_TRUE(D->DroppedDown());
    EXPECT_EQ(D->ItemIndex(), -1) << "opening shows the first row current but chooses nothing";
    PressKey(VK_DOWN);
    EXPECT_EQ(U8(D->GetText()), "Apricot");
    PressKey(VK_ESCAPE);
    EXPECT_EQ(U8(D->GetText()), "kiwi") << "the free text of the opening comes back";
    EXPECT_EQ(D->ItemIndex(), -1);
}

// Escape over a free text typed over a chosen item, with the popup closed and open: the text
// stays as typed and names no item; a text that names an item takes that item.
TEST_F(MultiColumnTest, EscapeOverFreeTextLeavesTextAndIndexAgreeing) {
    struct TCase {
        const char* Name;
        bool OpenFirst;
        const char16_t* Typed;
        const char* Text;
        int Index;
    };
    const TCase Cases[] = {
        {"popup closed", false, u"kiwi", "kiwi", -1},
        {"popup open", true, u"kiwi", "kiwi", -1},
        {"an item's text, popup closed", false, u"apricot", "Apricot", 1},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TForm* F = ShownForm();
        auto* D = Fruits(F);
        Focus(D);
        PressKey(VK_DOWN, Alt);
        PressKey(VK_DOWN);
        PressKey(VK_DOWN);
        PressKey(VK_RETURN);
        ASSERT_EQ(U8(D->GetText()), "Banana");
        ASSERT_EQ(D->ItemIndex(), 2);
        D->SelectAll();
        TypeText(C.Typed);
        if (C.OpenFirst) {
            PressKey(VK_DOWN, Alt);
            ASSERT_TRUE(D->DroppedDown());
        }
        PressKey(VK_ESCAPE);
        EXPECT_FALSE(D->DroppedDown());
        EXPECT_EQ(U8(D->GetText()), C.Text);
        EXPECT_EQ(D->ItemIndex(), C.Index);
    }
}

TEST_F(MultiColumnTest, TypeAheadInThePopupAndCaseSensitiveSearch) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    Focus(D);
    PressKey(VK_DOWN, Alt);
    TypeText(u"b");
    EXPECT_EQ(D->ItemIndex(), 2);
    EXPECT_EQ(D->ColGrid()->Row(), 3);
    EXPECT_EQ(U8(D->GetText()), "Banana");
    EXPECT_EQ(D->SelStart(), 1);
    EXPECT_EQ(D->SelLength(), 5);
    TypeText(u"x");
    EXPECT_EQ(U8(D->LookupEntry()), "") << "a failed search clears the entry";
    PressKey(VK_ESCAPE);
    D->CaseSensitive = true;
    PressKey(VK_DOWN, Alt);
    TypeText(u"b");
    EXPECT_EQ(D->ColGrid()->Row(), 1) << "'b' is not 'B' with the case counted";
    TypeText(u"B");
    EXPECT_EQ(D->ColGrid()->Row(), 3);
    PressKey(VK_RETURN);
    EXPECT_EQ(D->ItemIndex(), 2);
}

TEST_F(MultiColumnTest, AClickOnADataRowChoosesItAndTheWheelOnlyMovesTheRow) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    Focus(D);
    D->ShowDropDown();
    ASSERT_TRUE(D->DroppedDown());
    auto* G = D->ColGrid();
    Wheel(G->Handle(), POINT{20, 40}, -1);
    EXPECT_EQ(D->ItemIndex(), -1) << "the wheel does not choose";
    const TRect R = G->CellRect(0, 3);
    Click(G->Handle(), POINT{R.Left + 5, R.Top + 5});
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(D->ItemIndex(), 2);
    EXPECT_EQ(U8(D->GetText()), "Banana");
    EXPECT_EQ(Selects, 1);
}

TEST_F(MultiColumnTest, PopupHeightRoundsToWholeRowsAndColumnsFillTheWidth) {
    TForm* F = ShownForm(600, 500);
    auto* D = Fruits(F);
    D->DropDownAutoWidth = false;
    D->SetDropDownWidth(200);
    D->ShowDropDown();
    EXPECT_EQ(D->DropDownForm()->Height(), 181);
    EXPECT_EQ(D->ColGrid()->ColWidths(0), 99);
    EXPECT_EQ(D->ColGrid()->ColWidths(1), 99);
    D->HideDropDown(true);
    D->DropDownHeader()->SetVisible(true);
    D->DropDownHeader()->Height = 20;
    D->ShowDropDown();
    EXPECT_EQ(D->DropDownForm()->Height(), 20 + 27 + 6 * 22);
    D->HideDropDown(true);
}

TEST_F(MultiColumnTest, TenThousandItemsLookupCompletionAndTypeAhead) {
    TForm* F = ShownForm();
    auto* D = Place<TKivMultiColumnDropDown>(F, 10, 10);
    D->Columns()->Add();
    D->Columns()->Add();
    D->BeginUpdate();
    for (int I = 0; I < 10000; ++I) {
        TDropDownItem* It = D->Items()->Add();
        It->Text()->Add(u"Item " + IntToStr(100000 + I));
        It->Text()->Add(IntToStr(I));
    }
    D->EndUpdate();
    EXPECT_EQ(D->GetItemIndex(u"Item 109999"), 9999);
    Focus(D);
    TypeText(u"item 10500");
    EXPECT_EQ(U8(D->GetText()), "Item 105000");
    EXPECT_EQ(D->ItemIndex(), 5000);
    PressKey(VK_DOWN, Alt);
    ASSERT_TRUE(D->DroppedDown());
    EXPECT_EQ(D->ColGrid()->Row(), 5001);
    EXPECT_GE(D->ColGrid()->Row(), D->ColGrid()->TopRow());
    TypeText(u"Item 1099");
    EXPECT_EQ(D->ItemIndex(), 9900);
    EXPECT_EQ(D->ColGrid()->Row(), 9901);
    EXPECT_LE(D->ColGrid()->TopRow(), 9901);
    EXPECT_GT(D->ColGrid()->TopRow() + D->ColGrid()->VisibleRowCount(), 9900) << "the row is in view";
    PressKey(VK_RETURN);
    EXPECT_EQ(U8(D->GetText()), "Item 109900");
}

}  // namespace
