// The detail dropdown end to end through key and mouse messages: completion from the captions,
// the item index with its text and events, keys with the popup open and closed, a click on a row,
// Escape putting back the item of the opening, and the row drawing.
#include "dropdowns/KivDetailDropDown.h"
#include "host/rtl/Strings.h"
#include "tests/dropdowns/DropDownTestUtil.h"

using namespace DropDownTests;
using namespace TestSupport;

namespace {

class DetailDropDownTest : public DropDownTest {
protected:
    TKivDetailDropDown* Make(TForm* F, const std::vector<String>& Captions) {
        auto* D = Place<TKivDetailDropDown>(F, 10, 10);
        for (const String& C : Captions) {
            TDetailItem* It = D->Items()->Add();
            It->SetCaption(C);
            It->Notes = u"<b>" + C + u"</b> notes";
        }
        D->OnSelect = [this](TObject*) { ++Selects; };
        D->OnChange = [this](TObject*) { ++Changes; };
        D->OnDropUp = [this](TObject*, bool Cancelled) { DropUps.push_back(Cancelled); };
        return D;
    }
    TKivDetailDropDown* Fruits(TForm* F) { return Make(F, {u"apple", u"apricot", u"banana", u"cherry"}); }
    void Focus(TKivDetailDropDown* D) {
        D->SetFocus();
        PumpUntilIdle();
    }
    int Selects = 0;
    int Changes = 0;
    std::vector<bool> DropUps;
};

TEST_F(DetailDropDownTest, TypingCompletesFromTheCaptionsWithoutSelecting) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    Focus(D);
    TypeText(u"a");
    EXPECT_EQ(U8(D->GetText()), "apple");
    EXPECT_EQ(D->ItemIndex(), 0);
    EXPECT_EQ(D->SelStart(), 1);
    EXPECT_EQ(D->SelLength(), 4);
    EXPECT_EQ(Selects, 0) << "completion sets the index without OnSelect";
    TypeText(u"pr");
    EXPECT_EQ(U8(D->GetText()), "apricot");
    EXPECT_EQ(D->ItemIndex(), 1);
    TypeText(u"x");
    EXPECT_EQ(U8(D->GetText()), "aprx") << "no caption: the text is cut at the caret";
    PressKey(VK_BACK);
    EXPECT_EQ(U8(D->GetText()), "apr") << "Backspace does not complete";
}

TEST_F(DetailDropDownTest, ItemIndexSetterTextSelectionAndEvents) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    D->SetItemIndex(2);
    EXPECT_EQ(U8(D->GetText()), "banana");
    EXPECT_EQ(Selects, 1);
    D->SetItemIndex(2);
    EXPECT_EQ(Selects, 1) << "the same index: nothing";
    D->SetItemIndex(4);
    EXPECT_EQ(D->ItemIndex(), 2) << "beyond the items: nothing";
    D->SetItemIndex(-3);
    EXPECT_EQ(D->ItemIndex(), 2) << "below -1: nothing";
    D->SetItemIndex(-1);
    EXPECT_EQ(D->ItemIndex(), -1);
    EXPECT_EQ(U8(D->GetText()), "");
    EXPECT_EQ(Selects, 1) << "-1 fires no event";
    EXPECT_EQ(D->Items()->IndexOf(u"cherry"), 3);
    EXPECT_EQ(D->Items()->IndexOf(u"Cherry"), -1) << "exact comparison";
}

TEST_F(DetailDropDownTest, AnItemChosenBeforeTheDropDownIsPlacedShowsOnceItIs) {
    TForm* F = ShownForm();
    auto* D = new TKivDetailDropDown(F);
    D->Items()->Add()->SetCaption(u"plum");
    D->SetItemIndex(0);
    D->SetParent(F);
    EXPECT_EQ(U8(D->GetText()), "plum");
}

TEST_F(DetailDropDownTest, EnterSelectsAnExactCaptionCaseSensitively) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    Focus(D);
    TypeText(u"cherry");
    PressKey(VK_RETURN);
    EXPECT_EQ(D->ItemIndex(), 3);
    EXPECT_EQ(Selects, 1);
}

TEST_F(DetailDropDownTest, ClosedPopupArrowsAndWheelMoveThroughTheItems) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    Focus(D);
    PressKey(VK_DOWN);
    EXPECT_EQ(D->ItemIndex(), 0);
    PressKey(VK_DOWN);
    EXPECT_EQ(U8(D->GetText()), "apricot");
    PressKey(VK_UP);
    EXPECT_EQ(D->ItemIndex(), 0);
    Wheel(D->Handle(), POINT{5, 5}, -2);
    EXPECT_EQ(D->ItemIndex(), 1) << "one notch message: one item";
    EXPECT_EQ(Selects, 4);
}

TEST_F(DetailDropDownTest, PopupKeysMoveTheListEnterAcceptsEscapeRestores) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    D->SetItemIndex(1);
    Selects = 0;
    Focus(D);
    PressKey(VK_DOWN, Alt);
    ASSERT_TRUE(D->DroppedDown());
    EXPECT_EQ(D->Selector()->ItemIndex(), 1);
    EXPECT_TRUE(D->Selector()->Focused());
    PressKey(VK_DOWN);
    EXPECT_TRUE(D->DroppedDown()) << "a move of the dropdown's own does not close";
    EXPECT_EQ(D->ItemIndex(), 2);
    EXPECT_EQ(U8(D->GetText()), "banana");
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(D->ItemIndex(), 1) << "the item of the opening comes back";
    EXPECT_EQ(U8(D->GetText()), "apricot");
    ASSERT_EQ(DropUps.size(), 1u);
    EXPECT_TRUE(DropUps[0]);
    PressKey(VK_DOWN, Alt);
    PressKey(VK_END);
    EXPECT_EQ(D->ItemIndex(), 3);
    PressKey(VK_RETURN);
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(D->ItemIndex(), 3);
    EXPECT_EQ(U8(D->GetText()), "cherry");
    ASSERT_EQ(DropUps.size(), 2u);
    EXPECT_FALSE(DropUps[1]);
}

TEST_F(DetailDropDownTest, EscapeWithNothingSelectedAtTheOpeningLeavesNoItem) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    Focus(D);
    PressKey(VK_DOWN, Alt);
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(D->ItemIndex(), 1);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(D->ItemIndex(), -1);
    EXPECT_EQ(U8(D->GetText()), "");
}

TEST_F(DetailDropDownTest, AClickOnARowChoosesItAndClosesThePopup) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    Focus(D);
    Click(D->Button()->Handle(), POINT{5, 5});
    ASSERT_TRUE(D->DroppedDown());
    TCustomItemSelector* P = D->Selector()->Panel();
    const TRect R = D->Selector()->Items()->Items(2)->ItemRect;
    EXPECT_EQ(R.Height(), 22) << "rows are ItemHeight high";
    Click(P->Handle(), POINT{R.Left + 10, R.Top + 5});
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(D->ItemIndex(), 2);
    EXPECT_EQ(U8(D->GetText()), "banana");
    EXPECT_EQ(Selects, 1);
}

TEST_F(DetailDropDownTest, PageDownWithTenVisibleRowsReachesTheLastOfTwelve) {
    TForm* F = ShownForm(420, 400);
    std::vector<String> C;
    for (int I = 0; I < 12; ++I) C.push_back(u"item " + IntToStr(I));
    auto* D = Make(F, C);
    D->SetDropDownHeight(22 * 10 + 8);
    D->SetItemIndex(3);
    Focus(D);
    PressKey(VK_DOWN, Alt);
    ASSERT_TRUE(D->DroppedDown());
    PressKey(VK_NEXT);
    EXPECT_EQ(D->ItemIndex(), 11);
    PressKey(VK_PRIOR);
    EXPECT_EQ(D->ItemIndex(), 11 - D->Selector()->GetVisibleItemCount());
    D->HideDropDown(false);
}

TEST_F(DetailDropDownTest, TypedLettersLookUpACaptionAfterTheFirstOpening) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    Focus(D);
    D->ShowDropDown();
    D->HideDropDown(false);
    Focus(D);
    TypeText(u"c");
    EXPECT_EQ(D->ItemIndex(), 3) << "the search selects cherry, the character then completes it";
    EXPECT_EQ(U8(D->GetText()), "cherry");
    EXPECT_TRUE(D->KeyTimerRunning());
    EXPECT_EQ(U8(D->SearchText()), "C");
    PumpFor(700);
    EXPECT_EQ(U8(D->SearchText()), "") << "the search text is forgotten after 500 ms";
}

TEST_F(DetailDropDownTest, RowsShowTheCaptionAndTheirOwnDrawing) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    int Drawn = 0;
    Focus(D);
    D->ShowDropDown();
    ASSERT_TRUE(D->DroppedDown());
    D->Selector()->Panel()->Update();
    // The caption's pixels: dark text in the first row's caption line, none past its end.
    TControl* P = D->Selector()->Panel();
    const TRect R = D->Selector()->Items()->Items(0)->ItemRect;
    auto DarkIn = [&](int X0, int X1) {
        int Dark = 0;
        for (int X = X0; X < X1; ++X)
            for (int Y = R.Top + 2; Y < R.Top + 16; ++Y)
                if (VclTests::ShownColour(P, X, Y) < 0x404040) ++Dark;
        return Dark;
    };
    EXPECT_GT(DarkIn(R.Left + 4, R.Left + 60), 10) << "the caption";
    EXPECT_EQ(DarkIn(R.Left + 100, R.Right - 4), 0) << "nothing after a short caption";
    D->HideDropDown(true);
    D->OnDrawSelectedImage = [&](TObject* Sender, TCanvas*, TRect) {
        EXPECT_EQ(Sender, D);
        ++Drawn;
    };
    D->ShowDropDown();
    D->Selector()->Panel()->Update();
    PumpUntilIdle();
    EXPECT_GE(Drawn, 4) << "the event draws every row";
    D->HideDropDown(true);
}

TEST_F(DetailDropDownTest, RowsWithoutHeightMakeThePageKeysDoNothing) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    D->ItemHeight = 0;
    D->SetItemIndex(1);
    Focus(D);
    PressKey(VK_DOWN, Alt);
    ASSERT_TRUE(D->DroppedDown());
    PressKey(VK_NEXT);
    PressKey(VK_PRIOR);
    EXPECT_EQ(D->ItemIndex(), 1);
    PressKey(VK_DOWN);
    EXPECT_EQ(D->ItemIndex(), 2) << "the arrows still move";
    PressKey(VK_RETURN);
    EXPECT_EQ(U8(D->GetText()), "banana");
}

}  // namespace
