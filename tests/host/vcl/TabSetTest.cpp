// The tab set: choosing tabs with the mouse and OnChange's veto, the scroll buttons when the tabs
// do not fit, the looks (colours, soft top, dithering, position) and owner drawing.
#include "host/rtl/Strings.h"
#include "host/vcl/Tabs.h"
#include "tests/host/vcl/ThemeTestUtil.h"
#include "tests/host/vcl/VclTestUtil.h"

using namespace VclTests;
using namespace TestSupport;

namespace {
class TabSet : public VclTest {
protected:
    TClassicLook Classic;   // the tests measure and look at the classic tabs
    TForm* Form = nullptr;
    TTabSet* T = nullptr;
    std::vector<std::string> Seen;

    void SetUp() override {
        VclTest::SetUp();
        Form = MakeForm(400, 200);
        T = new TTabSet(Form);
        T->SetBounds(10, 10, 300, 21);
        for (const char16_t* S : {u"First", u"Second", u"Third"}) T->Tabs()->Add(S);
        T->OnChange = [this](TObject*, int NewTab, bool& Allow) {
            Seen.push_back("change " + std::to_string(NewTab));
            Allow = NewTab != 2;
        };
        T->OnClick = [this](TObject*) { Seen.push_back("click " + std::to_string(T->TabIndex())); };
        T->SetParent(Form);
        Form->Show();
        PumpUntilIdle();
    }
    POINT Middle(int Index) {
        const TRect R = T->ItemRect(Index);
        return POINT{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }
};
}  // namespace

TEST_F(TabSet, ClicksChooseTabsAndOnChangeCanRefuse) {
    EXPECT_EQ(T->TabIndex(), -1);
    EXPECT_EQ(T->Width(), 300);
    Click(T->Handle(), Middle(1));
    EXPECT_EQ(T->TabIndex(), 1);
    Click(T->Handle(), Middle(2));   // refused
    EXPECT_EQ(T->TabIndex(), 1);
    Click(T->Handle(), Middle(1));   // already chosen: nothing is asked
    EXPECT_EQ(Seen, (std::vector<std::string>{"change 1", "click 1", "change 2"}));
    // The chosen tab shows in the selected colour, the others in the unselected one.
    T->SetSelectedColor(clYellow);
    T->SetUnselectedColor(clAqua);
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(T, Middle(1).X, 3), Rgb(clYellow));
    EXPECT_EQ(ShownColour(T, Middle(0).X, 3), Rgb(clAqua));
    EXPECT_EQ(ShownColour(T, Middle(1).X, 0), Rgb(clYellow));       // no line above the chosen tab
    EXPECT_EQ(ShownColour(T, Middle(0).X, 0), Rgb(clWindowFrame));  // the line above the others
    // Program changes ask too, and raise for an index without a tab.
    Seen.clear();
    T->SetTabIndex(0);
    EXPECT_EQ(T->TabIndex(), 0);
    EXPECT_THROW(T->SetTabIndex(3), EInvalidOperation);
    T->SelectNext(false);   // wraps to the last, which is refused
    EXPECT_EQ(T->TabIndex(), 0);
    T->SelectNext(true);
    EXPECT_EQ(T->TabIndex(), 1);
    EXPECT_EQ(Seen, (std::vector<std::string>{"change 0", "click 0", "change 2", "change 1", "click 1"}));
    // Deleting tabs keeps the index where there is still a tab.
    T->Tabs()->Delete(0);
    EXPECT_EQ(T->TabIndex(), 1);
    T->Tabs()->Delete(1);
    EXPECT_EQ(T->TabIndex(), 0);
    T->Tabs()->Clear();
    EXPECT_EQ(T->TabIndex(), -1);
}

TEST_F(TabSet, ScrollButtonsShowWhenTheTabsDoNotFit) {
    EXPECT_TRUE(T->ScrollerRect().IsEmpty());
    EXPECT_EQ(T->VisibleTabs(), 3);
    for (int I = 4; I <= 12; ++I) T->Tabs()->Add(u"Sheet " + IntToStr(I));
    PumpUntilIdle();
    const TRect S = T->ScrollerRect();
    ASSERT_FALSE(S.IsEmpty());
    EXPECT_EQ(S.Right, 300 - T->EndMargin());
    const int Visible = T->VisibleTabs();
    EXPECT_LT(Visible, 12);
    EXPECT_LE(T->ItemRect(Visible - 1).Right, S.Left);   // the tabs stop before the buttons
    EXPECT_TRUE(T->ItemRect(Visible).IsEmpty());
    const POINT Left{S.Left + 4, (S.Top + S.Bottom) / 2}, Right{S.Right - 4, (S.Top + S.Bottom) / 2};
    Click(T->Handle(), Right);
    EXPECT_EQ(T->FirstIndex(), 1);
    EXPECT_EQ(T->ItemAtPos(TPoint(T->StartMargin() + 2, 10)), 1);
    PumpFor(600);   // no double-click
    Click(T->Handle(), Left);
    EXPECT_EQ(T->FirstIndex(), 0);
    PumpFor(600);
    Click(T->Handle(), Left);   // nothing further left
    EXPECT_EQ(T->FirstIndex(), 0);
    // Choosing a tab out of view brings it into view.
    T->SetTabIndex(11);
    EXPECT_GT(T->FirstIndex(), 0);
    EXPECT_FALSE(T->ItemRect(11).IsEmpty());
    EXPECT_TRUE(T->ItemRect(0).IsEmpty());
    EXPECT_EQ(T->FirstIndex() + T->VisibleTabs(), 12);
    // Right cannot go further once the last tab shows.
    const int First = T->FirstIndex();
    Click(T->Handle(), Right);
    EXPECT_EQ(T->FirstIndex(), First);
    // Without AutoScroll there are no buttons.
    T->SetAutoScroll(false);
    EXPECT_TRUE(T->ScrollerRect().IsEmpty());
}

TEST_F(TabSet, LooksSoftTopDitherAndPosition) {
    T->SetTabIndex(0);
    T->SetDitherBackground(false);
    T->SetBackgroundColor(clLime);
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(T, 290, 10), Rgb(clLime));   // beyond the tabs
    EXPECT_EQ(ShownColour(T, 290, 0), Rgb(clWindowFrame));
    T->SetSoftTop(true);
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(T, 290, 0), Rgb(clBtnShadow));
    // Dithered: the background colour and white alternate.
    T->SetDitherBackground(true);
    PumpUntilIdle();
    const uint32_t A = ShownColour(T, 290, 10), B = ShownColour(T, 291, 10);
    EXPECT_NE(A, B);
    EXPECT_TRUE((A == Rgb(clLime) && B == Rgb(clWhite)) || (A == Rgb(clWhite) && B == Rgb(clLime)));
    // Tabs on top: they rise from the bottom edge.
    T->SetTabPosition(tpTop);
    T->SetBounds(10, 10, 300, 30);
    PumpUntilIdle();
    const TRect R = T->ItemRect(0);
    EXPECT_EQ(R.Bottom, 30);
    EXPECT_EQ(R.Top, 10);
    EXPECT_EQ(ShownColour(T, 290, 29), Rgb(clBtnShadow));
    EXPECT_EQ(ShownColour(T, (R.Left + R.Right) / 2, 25), Rgb(T->SelectedColor()));
    EXPECT_EQ(T->ItemAtPos(TPoint((R.Left + R.Right) / 2, 25)), 0);
    EXPECT_EQ(T->ItemAtPos(TPoint((R.Left + R.Right) / 2, 5)), -1);
}

TEST_F(TabSet, OwnerDrawnTabsAreMeasuredAndDrawnByTheEvents) {
    std::vector<std::string> Drawn;
    T->SetStyle(tsOwnerDraw);
    T->OnMeasureTab = [](TObject*, int Index, int& W) { W = 20 + 10 * Index; };
    T->OnDrawTab = [&](TObject*, TCanvas* C, const TRect& R, int Index, bool Selected) {
        Drawn.push_back(std::to_string(Index) + (Selected ? " selected " : " ") + std::to_string(R.Width()));
        C->Brush()->SetColor(clRed);
        C->FillRect(TRect(R.Left + 2, R.Top + 4, R.Right - 2, R.Bottom - 4));
    };
    T->SetTabIndex(1);
    Drawn.clear();
    T->Invalidate();
    PumpUntilIdle();
    // Measured widths plus the slanted edges.
    EXPECT_EQ(T->ItemRect(0), TRect(5, 0, 5 + 20 + 9, 20));
    EXPECT_EQ(T->ItemRect(1), TRect(34, 0, 34 + 30 + 9, 20));
    EXPECT_EQ(Drawn, (std::vector<std::string>{"0 20", "2 40", "1 selected 30"}));
    EXPECT_EQ(ShownColour(T, 34 + 4 + 15, 10), Rgb(clRed));
}
