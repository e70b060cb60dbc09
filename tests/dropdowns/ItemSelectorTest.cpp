// The item selector: layout in columns, keyboard and mouse selection, hot tracking, look-up by
// caption, scrolling an item into view, and the hot and selected looks.
#include "dropdowns/KivItemSelector.h"
#include "host/rtl/Strings.h"
#include "tests/dropdowns/DropDownTestUtil.h"

using namespace DropDownTests;
using namespace TestSupport;

namespace {

class ItemSelector : public DropDownTest {
protected:
    TKivCustomItemSelector* Make(TForm* F, int Items, int Columns, TSize Size) {
        auto* S = new TKivCustomItemSelector(F);
        S->SetBounds(10, 10, 200, 150);
        S->SetParent(F);
        S->OnItemSize = [Size](TObject*, TSize& A) { A = Size; };
        S->SetColumns(Columns);
        for (int I = 0; I < Items; ++I) S->Items()->Add()->SetCaption(u"Item " + IntToStr(I));
        S->OnItemSelect = [this](TObject*) { ++Selects; };
        return S;
    }
    int Selects = 0;
};

TEST_F(ItemSelector, ItemsFillColumnsRowByRowAndThePanelFitsThemWithAMargin) {
    TForm* F = ShownForm();
    auto* S = Make(F, 3, 2, TSize(40, 30));
    EXPECT_EQ(S->Items()->Items(0)->ItemRect, TRect(2, 2, 42, 32));
    EXPECT_EQ(S->Items()->Items(1)->ItemRect, TRect(42, 2, 82, 32));
    EXPECT_EQ(S->Items()->Items(2)->ItemRect, TRect(2, 32, 42, 62));
    EXPECT_EQ(S->PanelSize(), TSize(84, 64));
    S->SetColumns(0);
    EXPECT_EQ(S->Columns(), 2) << "zero columns is refused";
    S->Items()->Clear();
    EXPECT_EQ(S->PanelSize(), TSize(100, 50));
    EXPECT_EQ(S->GetVisibleItemCount(), 0);
    EXPECT_THROW(TCustomItemSelector Panel(F), Exception);
}

TEST_F(ItemSelector, KeyboardOperationsMoveByIndexAndAClickSelectsAlsoTheSameItemAgain) {
    TForm* F = ShownForm();
    auto* S = Make(F, 4, 2, TSize(40, 30));
    S->SelectNext();
    EXPECT_EQ(S->ItemIndex(), 0);
    S->SelectNext();
    S->SelectNext();
    EXPECT_EQ(S->ItemIndex(), 2) << "by index, not by row";
    S->SelectLast();
    S->SelectNext();
    EXPECT_EQ(S->ItemIndex(), 3);
    S->SelectPrevious();
    EXPECT_EQ(S->ItemIndex(), 2);
    S->SelectFirst();
    S->SelectPrevious();
    EXPECT_EQ(S->ItemIndex(), 0);
    S->HotNext();
    S->HotNext();
    EXPECT_EQ(S->ItemHot(), 1);
    Selects = 0;
    HWND Panel = S->Panel()->Handle();
    Click(Panel, POINT{50, 40});   // second row, second column
    EXPECT_EQ(S->ItemIndex(), 3);
    Click(Panel, POINT{50, 40});
    EXPECT_EQ(Selects, 2);
    MouseMove(Panel, POINT{10, 10});
    EXPECT_EQ(S->ItemHot(), 0);
    MouseMove(Panel, POINT{95, 70});
    EXPECT_EQ(S->ItemHot(), -1);
}

TEST_F(ItemSelector, LookupMatchesTheStartOfTheCaptionWithoutMarkupInUpperCase) {
    TForm* F = ShownForm();
    auto* S = Make(F, 0, 1, TSize(60, 20));
    S->Items()->Add()->SetCaption(u"pear");
    S->Items()->Add()->SetCaption(u"<b>apple</b>");
    EXPECT_TRUE(S->LookupItem(u"AP"));
    EXPECT_EQ(S->ItemIndex(), 1);
    S->SetItemIndex(0);
    EXPECT_FALSE(S->LookupItem(u"ap"));
    EXPECT_FALSE(S->LookupItem(u""));
    EXPECT_EQ(S->ItemIndex(), 0);
}

TEST_F(ItemSelector, SelectingBelowTheVisibleRowsScrollsTheItemToTheBottomEdgeAndBackToTheTop) {
    TForm* F = ShownForm();
    auto* S = Make(F, 20, 1, TSize(100, 30));
    PumpUntilIdle();
    S->SelectLast();
    const TRect R = S->Items()->Items(19)->ItemRect;
    EXPECT_EQ(R.Bottom - S->ScrollPos(), S->ClientHeight());
    EXPECT_EQ(S->Panel()->Top(), -S->ScrollPos());
    S->SelectFirst();
    EXPECT_EQ(S->ScrollPos(), S->Items()->Items(0)->ItemRect.Top) << "the first item's top at the top edge";
    EXPECT_EQ(S->GetVisibleItemCount(), 150 / 30);
}

TEST_F(ItemSelector, SelectedAndHotItemsShowTheirLooks) {
    TForm* F = ShownForm();
    auto* S = Make(F, 3, 1, TSize(100, 30));
    S->ItemAppearance()->BorderColorHot = 0x0000FF;
    S->ItemAppearance()->ColorHot = 0x00FF00;
    S->ItemAppearance()->ColorHotTo = 0x00FF00;
    S->SetItemIndex(1);
    MouseMove(S->Panel()->Handle(), POINT{50, 70});
    PumpUntilIdle();
    using VclTests::ShownColour;
    EXPECT_EQ(ShownColour(S->Panel(), 2, 70), VclTests::Rgb(0x0000FF)) << "the hot outline replaces the glossy frame";
    EXPECT_EQ(ShownColour(S->Panel(), 50, 64), 0x00FF00u);
    EXPECT_EQ(ShownColour(S->Panel(), 50, 5), VclTests::Rgb(clWindow)) << "a plain item shows the panel colour";
    EXPECT_NE(ShownColour(S->Panel(), 50, 40), VclTests::Rgb(clWindow)) << "the selected item is framed";
}
}  // namespace
