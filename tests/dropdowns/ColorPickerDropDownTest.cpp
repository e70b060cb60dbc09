// The colour pickers: the cube, the spectrum and the colour box selector on their own, and the
// colour picker dropdown end to end in each style (open, choose, accept, cancel, value, events).
#include "dropdowns/KivColorPickerDropDown.h"
#include "tests/dropdowns/DropDownTestUtil.h"

using namespace DropDownTests;
using namespace TestSupport;

namespace {

// ---- the panels alone

class ColorPanelTest : public DropDownTest {
protected:
    TForm* Form = nullptr;
    int Selects = 0;
    void SetUp() override {
        DropDownTest::SetUp();
        Form = ShownForm(420, 320);
    }
};

TEST_F(ColorPanelTest, TheCubeHitsTheNearestCellWithinItsRadius) {
    auto* Cube = new TKivColorCubePanel(Form);
    Cube->SetParent(Form);
    Cube->ResetCube();
    Cube->OnSelect = [this](TObject*) { ++Selects; };
    PumpUntilIdle();
    EXPECT_EQ(Cube->Width(), 182);
    EXPECT_EQ(Cube->Height(), 160);
    EXPECT_EQ(Cube->CellCentre(64), TPoint(91, 80));
    EXPECT_EQ(Cube->CellColor(64), TColor(0xFFFFFF));
    EXPECT_EQ(Cube->CellCentre(1), TPoint(55, 20));
    EXPECT_EQ(Cube->CellCentre(121), TPoint(55, 140));
    EXPECT_EQ(Cube->CellCentre(127), TPoint(127, 140));
    // Midway between two neighbours (6 pixels from both): the lower number.
    EXPECT_EQ(Cube->CellAtPos(97, 80), 64);
    EXPECT_EQ(Cube->CellAtPos(2, 2), -1);
    // A click picks the cell's colour, marks it and tells.
    Click(Cube->Handle(), POINT{Cube->CellCentre(1).X, Cube->CellCentre(1).Y});
    EXPECT_EQ(Cube->SelectedColor(), TColor(0x663300));
    EXPECT_EQ(Cube->SelectedIndex(), 1);
    EXPECT_EQ(Selects, 1);
    // The selected cell is outlined in black and white; the hot one in red.
    PumpUntilIdle();
    const TPoint C1 = Cube->CellCentre(1);
    EXPECT_EQ(VclTests::ShownColour(Cube, C1.X - 5, C1.Y), 0x000000u);
    MouseMove(Cube->Handle(), POINT{Cube->CellCentre(2).X, Cube->CellCentre(2).Y});
    PumpUntilIdle();
    EXPECT_EQ(Cube->HotIndex(), 2);
    EXPECT_EQ(VclTests::ShownColour(Cube, Cube->CellCentre(2).X - 5, Cube->CellCentre(2).Y), 0xFF0000u);
    EXPECT_EQ(U8(Cube->Hint()), "Red: 51,  Green: 102,  Blue: 153") << "cell 2 is $996633";
    MouseMove(Cube->Handle(), POINT{2, 2});
    EXPECT_EQ(Cube->HotIndex(), 2) << "the gap keeps the hot cell";
    EXPECT_EQ(U8(Cube->Hint()), "");
    Cube->SetSelectedColor(0x123456);
    EXPECT_EQ(Cube->SelectedIndex(), -1);
    Cube->SetSelectedColor(clWhite);
    EXPECT_EQ(Cube->SelectedIndex(), 64);
}

TEST_F(ColorPanelTest, TheSpectrumTakesTheColourUnderThePointer) {
    auto* S = new TKivColorSpectrumPanel(Form);
    S->SetParent(Form);
    S->ArrangeSpectrum();
    S->OnSelect = [this](TObject*) { ++Selects; };
    PumpUntilIdle();
    EXPECT_EQ(S->Width(), 150);
    EXPECT_EQ(S->Height(), 174);
    EXPECT_EQ(S->SpectrumImage()->Left(), 11);
    EXPECT_EQ(S->SelectedRect(), TRect(10, 146, 73, 166));
    EXPECT_EQ(S->HotRect(), TRect(77, 146, 140, 166));
    TImage* I = S->SpectrumImage();
    // The spectrum: white along the top, a pure red at the left of the middle row, black at the bottom.
    auto At = [&](int X, int Y) { return VclTests::ShownColour(S, I->Left() + X, I->Top() + Y); };
    EXPECT_EQ(At(64, 0), 0xFFFFFFu);
    EXPECT_EQ(At(64, 127), 0x000000u);
    const uint32_t Red = At(0, 64);
    EXPECT_GT((Red >> 16) & 0xFF, 200u);
    EXPECT_LT((Red >> 8) & 0xFF, 30u);
    const uint32_t Blue = At(85, 64);   // two thirds of the way: blue
    EXPECT_GT(Blue & 0xFF, 200u);
    EXPECT_LT((Blue >> 16) & 0xFF, 40u);
    // Moving over the picture fills the hot swatch; a press takes that colour.
    MouseMove(S->Handle(), POINT{I->Left() + 85, I->Top() + 64});
    PumpUntilIdle();
    EXPECT_EQ(VclTests::Rgb(S->HotColor()), Blue);
    EXPECT_EQ(VclTests::ShownColour(S, S->HotRect().Left + 10, S->HotRect().Top + 10), Blue);
    MouseDown(S->Handle(), POINT{I->Left() + 85, I->Top() + 64});
    MouseUp(S->Handle(), POINT{I->Left() + 85, I->Top() + 64});
    PumpUntilIdle();
    EXPECT_EQ(VclTests::Rgb(S->SelectedColor()), Blue);
    EXPECT_EQ(Selects, 1);
    EXPECT_EQ(VclTests::ShownColour(S, S->SelectedRect().Left + 10, S->SelectedRect().Top + 10), Blue);
}

TEST_F(ColorPanelTest, ColourBoxesAreLaidOutInFramedColumnsOfShades) {
    auto* B = new TCustomColorSelector(Form);
    B->SetParent(Form);
    B->OnItemSelect = [this](TObject*) { ++Selects; };
    B->ArrangeItems();
    EXPECT_EQ(B->Width(), 100);
    EXPECT_EQ(B->Height(), 50);
    B->FillThemeColors();
    B->ArrangeItems();
    EXPECT_EQ(B->Width(), 165);
    EXPECT_EQ(B->Height(), 84);
    EXPECT_EQ(B->Items()->Items(10)->FRect.Top, 20) << "a gap under the stand-alone row";
    EXPECT_EQ(B->Items()->Items(20)->FRect.Top, 32) << "shades touch";
    B->SetSelectedColor(0x4D50C0);
    EXPECT_EQ(B->ItemIndex(), 5);
    EXPECT_EQ(Selects, 1);
    B->SetSelectedColor(0x204060);
    EXPECT_EQ(B->ItemIndex(), -1);
    EXPECT_EQ(Selects, 1) << "an absent colour clears the selection silently";
    // Five stand-alone boxes in three columns.
    auto* C = new TCustomColorSelector(Form);
    C->SetParent(Form);
    C->SetLeft(220);
    for (int I = 0; I < 5; ++I) C->Items()->Add()->SetColor(TColor(I * 0x101010));
    C->SetColumns(3);
    C->ArrangeItems();
    EXPECT_EQ(C->Items()->Items(3)->FRect.Top, C->Items()->Items(0)->FRect.Top + 12 + 4);
    // Keys: Home, Right, Down by a row in the popup, End.
    PumpUntilIdle();
    B->KeyNavigate(VK_HOME, false, true);
    EXPECT_EQ(B->ItemIndex(), 0);
    B->KeyNavigate(VK_RIGHT, false, true);
    EXPECT_EQ(B->ItemIndex(), 1);
    B->KeyNavigate(VK_DOWN, false, true);
    EXPECT_EQ(B->ItemIndex(), 11);
    B->KeyNavigate(VK_RIGHT, true, false);
    EXPECT_EQ(B->ItemIndex(), 11) << "left and right belong to an enabled editor";
    B->KeyNavigate(VK_END, false, true);
    EXPECT_EQ(B->ItemIndex(), 59);
    // Hover and click with the mouse.
    const TRect R = B->Items()->Items(2)->FRect;
    MouseMove(B->Handle(), POINT{R.Left + 3, R.Top + 3});
    EXPECT_EQ(B->ItemHot(), 2);
    Click(B->Handle(), POINT{R.Left + 3, R.Top + 3});
    EXPECT_EQ(B->ItemIndex(), 2);
    EXPECT_EQ(B->SelectedColor(), TColor(0xE1ECEE));
    PumpUntilIdle();
    EXPECT_EQ(VclTests::ShownColour(B, R.Left, R.Top + 5), 0xFF0000u) << "the selected frame";
}

// ---- the dropdown

class ColorPickerTest : public DropDownTest {
protected:
    TKivColorPickerDropDown* Picker = nullptr;
    TForm* Form = nullptr;
    int Selects = 0;
    std::vector<std::string> Events;
    void SetUp() override {
        DropDownTest::SetUp();
        Form = ShownForm(420, 360);
        Picker = Place<TKivColorPickerDropDown>(Form, 10, 10, 160);
        Picker->AddDefaultColors();
        Picker->OnSelect = [this](TObject*) { ++Selects; };
        Picker->OnDropUp = [this](TObject*, bool Cancelled) { Events.push_back(Cancelled ? "cancelled" : "accepted"); };
        Picker->SetFocus();
        PumpUntilIdle();
    }
    void Open() {
        TDropDownEditButton* B = Picker->Button();
        Click(B->Handle(), POINT{B->Width() / 2, B->Height() / 2});
        ASSERT_TRUE(Picker->DroppedDown());
    }
};

TEST_F(ColorPickerTest, SelectionByColourAndIndexAndItsTextForms) {
    Picker->SetSelectedColor(0x0000FF);
    EXPECT_EQ(Picker->ItemIndex(), 9);
    EXPECT_EQ(Selects, 1);
    EXPECT_EQ(U8(Picker->SelectedColorText()), "Red");
    Picker->SetSelectedColor(0x204060);
    EXPECT_EQ(Picker->ItemIndex(), -1);
    const std::pair<TColorValueText, const char*> Forms[] = {
        {cvtHex, "204060"}, {cvtRGB, "Red:96,Green:64,Blue:32"}, {cvtHTML, "#604020"}, {cvtWebName, "#604020"}, {cvtNone, ""}};
    for (const auto& [Form, Want] : Forms) {
        Picker->ColorValueText = Form;
        EXPECT_EQ(U8(Picker->SelectedColorText()), Want);
    }
    Picker->ColorValueText = cvtWebName;
    Picker->SetColorSelectionStyle(csColorCube);
    Picker->SetSelectedColor(0x0000FF);
    EXPECT_EQ(U8(Picker->SelectedColorText()), "red");
    // A system colour is named by what it shows, in every form.
    Picker->SetSelectedColor(clBtnFace);
    const uint32_t Face = uint32_t(ColorToRGB(clBtnFace));
    char Html[8];
    std::snprintf(Html, sizeof Html, "#%02X%02X%02X", Face & 0xFF, (Face >> 8) & 0xFF, (Face >> 16) & 0xFF);
    Picker->ColorValueText = cvtHTML;
    EXPECT_EQ(U8(Picker->SelectedColorText()), Html);
    Picker->ColorValueText = cvtHex;
    EXPECT_EQ(U8(Picker->SelectedColorText()).size(), 6u);
    Selects = 0;
    Picker->SetItemIndex(Picker->Colors()->Count());
    EXPECT_EQ(Selects, 0) << "an index past the end is ignored";
    Picker->SetItemIndex(-1);
    EXPECT_EQ(Selects, 1);
    EXPECT_EQ(Picker->SelectedColor(), clBtnFace) << "index -1 keeps the colour";
}

TEST_F(ColorPickerTest, TheNamedColourListChoosesByClickAndKeysAndEscapeRestores) {
    Picker->SetSelectedColor(0x008000);   // Green, item 2
    Open();
    TKivCustomItemSelector* S = Picker->ItemSelector();
    ASSERT_TRUE(S && S->Visible());
    EXPECT_EQ(S->ItemIndex(), 2);
    EXPECT_EQ(S->Items()->Count(), 16);
    // Down moves the selection in the open list without closing it.
    PressKey(VK_DOWN);
    EXPECT_TRUE(Picker->DroppedDown());
    EXPECT_EQ(Picker->ItemIndex(), 3);
    EXPECT_EQ(Picker->SelectedColor(), TColor(0x008080));
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->ItemIndex(), 2) << "Escape puts the colour of the opening back";
    EXPECT_EQ(Picker->SelectedColor(), TColor(0x008000));
    EXPECT_EQ(Events.back(), "cancelled");
    // A click on an item chooses it and closes.
    Open();
    const TRect R = S->Items()->Items(5)->ItemRect;   // Purple
    ASSERT_LT(R.Bottom, S->ClientHeight()) << "the item is in view";
    Click(S->Panel()->Handle(), POINT{R.Left + 5, R.Top + R.Height() / 2});
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->ItemIndex(), 5);
    EXPECT_EQ(Picker->SelectedColor(), TColor(0x800080));
    EXPECT_EQ(Events.back(), "accepted");
    // Closed: Up and Down step through the colours; Home and End go to the ends.
    PressKey(VK_UP);
    EXPECT_EQ(Picker->ItemIndex(), 4);
    PressKey(VK_DOWN);
    EXPECT_EQ(Picker->ItemIndex(), 5);
    PressKey(VK_HOME);
    EXPECT_EQ(Picker->ItemIndex(), 0);
    PressKey(VK_END);
    EXPECT_EQ(Picker->ItemIndex(), 15);
    // Type-ahead in the open list: R then E within 500 ms looks for "RE".
    Open();
    PressKey('R');
    PressKey('E');
    EXPECT_EQ(U8(Picker->CurrentSearch()), "RE");
    EXPECT_EQ(Picker->ItemIndex(), 9) << "Red";
    EXPECT_TRUE(Picker->DroppedDown());
    PumpFor(600);
    EXPECT_EQ(U8(Picker->CurrentSearch()), "") << "a pause ends the search";
    PressKey(VK_RETURN);
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->ItemIndex(), 9);
}

TEST_F(ColorPickerTest, TheWheelStepsTheClosedListAndPageKeysPageTheOpenOne) {
    Picker->SetSelectedColor(0x008000);   // Green, item 2
    const POINT Mid{20, Picker->Height() / 2};
    Wheel(Picker->Handle(), Mid, -1);
    EXPECT_EQ(Picker->ItemIndex(), 3);
    EXPECT_FALSE(Picker->DroppedDown());
    Wheel(Picker->Handle(), Mid, 1);
    Wheel(Picker->Handle(), Mid, 1);
    EXPECT_EQ(Picker->ItemIndex(), 1);
    Open();
    const int Page = Picker->ItemSelector()->GetVisibleItemCount();
    ASSERT_GT(Page, 1);
    PressKey(VK_NEXT);
    EXPECT_TRUE(Picker->DroppedDown());
    EXPECT_EQ(Picker->ItemIndex(), 1 + Page);
    PressKey(VK_PRIOR);
    EXPECT_EQ(Picker->ItemIndex(), 1);
    PressKey(VK_PRIOR);
    EXPECT_EQ(Picker->ItemIndex(), 0) << "not before the first";
    PressKey(VK_RETURN);
    EXPECT_EQ(Events.back(), "accepted");
}

TEST_F(ColorPickerTest, TheCubeChoosesWithAClickAndLeavesNoListIndex) {
    Picker->SetColorSelectionStyle(csColorCube);
    Picker->SetSelectedColor(0x0000FF);
    ASSERT_EQ(Picker->ItemIndex(), 9);
    Open();
    TKivColorCubePanel* Cube = Picker->ColorCube();
    ASSERT_TRUE(Cube && Cube->Visible());
    EXPECT_EQ(Picker->DropDownForm()->Width(), 182 + 2);
    EXPECT_EQ(Picker->DropDownForm()->Height(), 160 + 2);
    const TPoint White = Cube->CellCentre(64);
    Selects = 0;
    Click(Cube->Handle(), POINT{White.X, White.Y});
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->SelectedColor(), TColor(0xFFFFFF));
    EXPECT_EQ(Picker->ItemIndex(), -1) << "White is in the list, but a cube choice is a colour";
    EXPECT_GE(Selects, 1);
    EXPECT_EQ(Events.back(), "accepted");
    // Escape from the cube keeps the colour of the opening.
    Open();
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Picker->SelectedColor(), TColor(0xFFFFFF));
    // The edit shows a box in the colour, framed in black.
    Picker->SetSelectedColor(0x00FF00);
    PumpUntilIdle();
    EXPECT_EQ(VclTests::ShownColour(Picker, 1 + 4 + 7, Picker->Height() / 2), 0x00FF00u);
    EXPECT_EQ(VclTests::ShownColour(Picker, 1 + 4, Picker->Height() / 2), 0x000000u);
}

TEST_F(ColorPickerTest, TheSpectrumChoosesTheColourUnderThePointer) {
    Picker->SetColorSelectionStyle(csSpectrum);
    Open();
    TKivColorSpectrumPanel* S = Picker->Spectrum();
    ASSERT_TRUE(S && S->Visible());
    EXPECT_EQ(Picker->DropDownForm()->Height(), 174 + 2);
    TImage* I = S->SpectrumImage();
    MouseMove(S->Handle(), POINT{I->Left() + 2, I->Top() + 64});
    const TColor Hot = S->HotColor();
    Click(S->Handle(), POINT{I->Left() + 2, I->Top() + 64});
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->SelectedColor(), Hot);
    EXPECT_GT(uint32_t(Hot) & 0xFF, 200u) << "red at the left of the middle row";
    EXPECT_EQ(Picker->ItemIndex(), -1);
}

TEST_F(ColorPickerTest, TheThemePaletteChoosesAndEscapeAfterArrowKeysRestores) {
    Picker->SetColorSelectionStyle(csDiscrete);
    Picker->SetSelectedColor(0x4D50C0);   // not among the named colours; box 5 of the palette
    Open();
    TCustomColorSelector* B = Picker->ColorSelector();
    ASSERT_TRUE(B && B->Visible());
    EXPECT_EQ(B->ItemIndex(), 5);
    EXPECT_EQ(Picker->DropDownForm()->Width(), 165 + 2);
    PressKey(VK_RIGHT);
    PressKey(VK_DOWN);
    EXPECT_TRUE(Picker->DroppedDown());
    EXPECT_EQ(B->ItemIndex(), 16);
    EXPECT_EQ(Picker->SelectedColor(), TColor(0xDDF1EB));
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->SelectedColor(), TColor(0x4D50C0));
    EXPECT_EQ(B->ItemIndex(), 5);
    // A click on a box chooses it.
    Open();
    const TRect R = B->Items()->Items(1)->FRect;
    Click(B->Handle(), POINT{R.Left + 3, R.Top + 3});
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->SelectedColor(), TColor(0x000000));
    EXPECT_EQ(Picker->ItemIndex(), -1);
    EXPECT_EQ(Events.back(), "accepted");
    // Return on the hot box chooses it.
    Open();
    const TRect R2 = B->Items()->Items(3)->FRect;
    MouseMove(B->Handle(), POINT{R2.Left + 3, R2.Top + 3});
    PressKey(VK_RETURN);
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->SelectedColor(), TColor(0x7D491F));
}

TEST_F(ColorPickerTest, AnOwnItemPainterAndTheSelectionStyleReachTheList) {
    std::vector<int> Drawn;
    Picker->OnDrawColor = [&](TObject* Sender, TCanvas*, TRect, int Index) {
        EXPECT_EQ(Sender, Picker);
        Drawn.push_back(Index);
    };
    Picker->Columns = 2;
    Open();
    PumpUntilIdle();
    EXPECT_FALSE(Drawn.empty());
    EXPECT_EQ(Picker->ItemSelector()->Columns(), 2);
    Picker->SetSelectionColorStyle(scWindows7);
    EXPECT_EQ(Picker->ItemSelector()->ItemAppearance()->ColorStyle(), scWindows7);
    // Down in two columns moves a row: two items on.
    Picker->SetItemIndex(0);
    PressKey(VK_DOWN);
    EXPECT_EQ(Picker->ItemIndex(), 2);
    PressKey(VK_ESCAPE);
}

TEST_F(ColorPickerTest, AnOwnPainterReplacesTheBoxAndText) {
    int Calls = 0;
    Picker->OnDrawSelectedColor = [&](TObject*, TCanvas* C, TRect R) {
        ++Calls;
        C->Brush()->SetColor(0x00FFFF);
        C->FillRect(R);
    };
    Picker->SetSelectedColor(0x0000FF);
    Picker->Invalidate();
    PumpUntilIdle();
    EXPECT_GT(Calls, 0);
    EXPECT_EQ(VclTests::ShownColour(Picker, 1 + 4 + 7, Picker->Height() / 2), 0xFFFF00u) << "no red box";
}

}  // namespace
