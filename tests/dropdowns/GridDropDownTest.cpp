// The grid dropdown end to end through key and mouse messages: completion in the edit, the popup's
// list grid chosen by keys, type-ahead, narrowing and clicks, Escape putting the value of the
// opening back, grid mode, sorting, and the list grid's events raised as the dropdown's.
#include <set>
#include "dropdowns/KivGridDropDown.h"
#include "host/rtl/Strings.h"
#include "tests/dropdowns/DropDownTestUtil.h"

using namespace DropDownTests;
using namespace TestSupport;
using KivCustomGridDropDown::TDropDownItem;

namespace {

class GridDropDownTest : public DropDownTest {
protected:
    TCustomKivGridDropDown* Make(TForm* F, const std::vector<std::pair<String, String>>& Rows) {
        auto* D = Place<TCustomKivGridDropDown>(F, 10, 10);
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
        D->OnDropUp = [this](TObject*, bool Cancelled) { DropUps.push_back(Cancelled); };
        return D;
    }
    TCustomKivGridDropDown* Fruits(TForm* F) {
        return Make(F, {{u"Apple", u"red"}, {u"Apricot", u"orange"}, {u"Banana", u"yellow"}, {u"Cherry", u"red"}});
    }
    void Focus(TCustomKivGridDropDown* D) {
        D->SetFocus();
        PumpUntilIdle();
    }
    int Selects = 0;
    int Changes = 0;
    std::vector<bool> DropUps;
};

TEST_F(GridDropDownTest, TypingCompletesAndEnterKeepsTheItem) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    Focus(D);
    TypeText(u"a");
    EXPECT_EQ(U8(D->GetText()), "Apple");
    EXPECT_EQ(D->ItemIndex(), 0);
    EXPECT_EQ(D->SelStart(), 1);
    EXPECT_EQ(D->SelLength(), 4);
    EXPECT_GT(Changes, 0);
    TypeText(u"pr");
    EXPECT_EQ(U8(D->GetText()), "Apricot");
    EXPECT_EQ(D->ItemIndex(), 1);
    EXPECT_EQ(D->SelStart(), 3);
    PressKey(VK_RETURN);
    EXPECT_EQ(U8(D->GetText()), "Apricot");
    EXPECT_EQ(D->ItemIndex(), 1);
    EXPECT_EQ(U8(D->Version()), "6.0.1.2");
}

TEST_F(GridDropDownTest, BackspaceAtTheEndOfAValueTakesOneCharacterOnly) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    D->SetItemIndex(3);
    Focus(D);
    PressKey(VK_END);
    PressKey(VK_BACK);
    EXPECT_EQ(U8(D->GetText()), "Cherr") << "the edit's own Backspace, nothing more";
}

TEST_F(GridDropDownTest, PopupRowsByKeysEscapeRestoresAndEnterAccepts) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    D->SetItemIndex(0);
    Focus(D);
    PressKey(VK_DOWN, Alt);
    ASSERT_TRUE(D->DroppedDown());
    auto* G = D->GetColGrid();
    EXPECT_TRUE(G->Focused());
    EXPECT_EQ(G->Row(), 1);
    EXPECT_EQ(U8(G->Cells(0, 0)), "Fruit");
    EXPECT_EQ(U8(G->Cells(1, 3)), "yellow");
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(G->Row(), 3);
    EXPECT_EQ(D->ItemIndex(), 2) << "a row change shows its value at once";
    EXPECT_EQ(U8(D->GetText()), "Banana");
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(D->ItemIndex(), 0) << "Escape puts the item of the opening back";
    EXPECT_EQ(U8(D->GetText()), "Apple");
    ASSERT_EQ(DropUps.size(), 1u);
    EXPECT_TRUE(DropUps[0]);
    EXPECT_EQ(Selects, 0);
    PressKey(VK_DOWN, Alt);
    ASSERT_TRUE(D->DroppedDown());
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(D->ItemIndex(), 1);
    EXPECT_EQ(U8(D->GetText()), "Apricot");
    EXPECT_EQ(Selects, 1);
    ASSERT_EQ(DropUps.size(), 2u);
    EXPECT_FALSE(DropUps[1]);
    EXPECT_TRUE(D->Focused()) << "the edit has the focus back";
}

TEST_F(GridDropDownTest, EscapeKeepsAFreeTextTypedBeforeTheOpening) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    Focus(D);
    TypeText(u"kiwi");
    EXPECT_EQ(U8(D->GetText()), "kiwi");
    EXPECT_EQ(D->ItemIndex(), -1);
    PressKey(VK_DOWN, Alt);
    ASSERT_TRUE(D->DroppedDown());
    EXPECT_EQ(D->ItemIndex(), -1) << "opening shows a row current but chooses nothing";
    PressKey(VK_DOWN);
    EXPECT_EQ(U8(D->GetText()), "Apricot");
    PressKey(VK_ESCAPE);
    EXPECT_EQ(U8(D->GetText()), "kiwi");
    EXPECT_EQ(D->ItemIndex(), -1);
}

// Escape over a free text typed over a chosen item, with the popup closed and open: the text
// stays as typed and names no item; a text that names an item takes that item.
TEST_F(GridDropDownTest, EscapeOverFreeTextLeavesTextAndIndexAgreeing) {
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

TEST_F(GridDropDownTest, TypeAheadInThePopupJumpsToTheRow) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    Focus(D);
    PressKey(VK_DOWN, Alt);
    auto* G = D->GetColGrid();
    TypeText(u"b");
    EXPECT_EQ(G->Row(), 3);
    EXPECT_EQ(D->ItemIndex(), 2);
    EXPECT_EQ(U8(D->GetText()), "Banana");
    EXPECT_EQ(D->SelStart(), 1);
    EXPECT_EQ(D->SelLength(), 5);
    TypeText(u"x");
    EXPECT_EQ(U8(D->LookupEntry()), "") << "a failed search clears the entry";
    TypeText(u"ch");
    EXPECT_EQ(G->Row(), 4);
    EXPECT_EQ(U8(D->LookupEntry()), "ch");
    PressKey(VK_RETURN);
    EXPECT_EQ(D->ItemIndex(), 3);
    EXPECT_EQ(U8(D->GetText()), "Cherry");
    EXPECT_EQ(Selects, 1);
}

TEST_F(GridDropDownTest, NarrowingHidesTheRowsThatDoNotContainTheEntry) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    D->LookupMethod = lmNarrowDown;
    Focus(D);
    PressKey(VK_DOWN, Alt);
    auto* G = D->GetColGrid();
    EXPECT_EQ(G->RowCount(), 5);
    TypeText(u"an");
    EXPECT_EQ(G->RowCount(), 2) << "only Banana contains 'an'";
    EXPECT_EQ(U8(G->Cells(0, 1)), "Banana");
    EXPECT_EQ(U8(D->GetText()), "Banana");
    EXPECT_EQ(D->ItemIndex(), 2) << "the row keeps its item through the filter";
    PressKey(VK_BACK);
    EXPECT_EQ(G->RowCount(), 4) << "'a' again: Apple, Apricot and Banana";
    PressKey(VK_BACK);
    EXPECT_EQ(G->RowCount(), 5) << "an empty entry shows every row";
    TypeText(u"r");
    EXPECT_EQ(G->RowCount(), 3) << "Apricot and Cherry";
    PressKey(VK_RETURN);
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(U8(D->GetText()), "Apricot");
    EXPECT_EQ(D->ItemIndex(), 1);
    EXPECT_EQ(G->RowCount(), 5) << "back in the edit every row shows again";
}

TEST_F(GridDropDownTest, ClickOnADataRowChoosesItTheWheelMovesTheRow) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    Focus(D);
    Click(D->Button()->Handle(), POINT{5, 5});
    ASSERT_TRUE(D->DroppedDown());
    auto* G = D->GetColGrid();
    EXPECT_EQ(G->Row(), 1);
    Wheel(G->Handle(), POINT{20, 40}, -1);
    EXPECT_EQ(G->Row(), 2) << "one notch towards the user: the next row";
    EXPECT_EQ(U8(D->GetText()), "Apricot") << "the value follows the row as with the arrow keys";
    EXPECT_TRUE(D->DroppedDown());
    const TRect R = G->CellRect(0, 3);
    Click(G->Handle(), POINT{R.Left + 5, R.Top + 5});
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(D->ItemIndex(), 2);
    EXPECT_EQ(U8(D->GetText()), "Banana");
    EXPECT_EQ(Selects, 1);
    Click(D->Button()->Handle(), POINT{5, 5});
    ASSERT_TRUE(D->DroppedDown());
    const TRect R1 = G->CellRect(0, 1);
    Click(G->Handle(), POINT{R1.Left + 5, R1.Top + 5}, TMouseButtonKind::Right);
    EXPECT_TRUE(D->DroppedDown()) << "the right button never chooses";
    D->HideDropDown(true);
}

TEST_F(GridDropDownTest, DropDownListStyleHomeEndAndSingleCharacterSearch) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    D->SetStyle(dsDropDownList);
    EXPECT_FALSE(D->EditorEnabled());
    Focus(D);
    PressKey(VK_END);
    EXPECT_EQ(D->ItemIndex(), 3);
    PressKey(VK_HOME);
    EXPECT_EQ(D->ItemIndex(), 0);
    PressKey(VK_END, Shift);
    EXPECT_EQ(D->ItemIndex(), 0) << "not with Shift";
    TypeText(u"c");
    EXPECT_EQ(D->ItemIndex(), 3);
    EXPECT_EQ(U8(D->GetText()), "Cherry");
    TypeText(u"b");
    EXPECT_EQ(D->ItemIndex(), 2) << "'cb' matches nothing, 'b' alone starts a new entry";
    EXPECT_EQ(U8(D->LookupEntry()), "b");
    TypeText(u"z");
    EXPECT_EQ(U8(D->LookupEntry()), "");
    EXPECT_EQ(D->ItemIndex(), 2);
}

TEST_F(GridDropDownTest, PopupHeightRoundsToWholeRows) {
    TForm* F = ShownForm(600, 500);
    auto* D = Fruits(F);
    D->DropDownAutoWidth = false;
    D->SetDropDownWidth(200);
    D->ShowDropDown();
    EXPECT_EQ(D->DropDownForm()->Height(), 185);
    D->HideDropDown(true);
}

TEST_F(GridDropDownTest, GridModeChoosesAnApplicationFilledRow) {
    TForm* F = ShownForm();
    auto* D = Place<TCustomKivGridDropDown>(F, 10, 10);
    D->UseItems = false;
    D->SetLookupColumn(1);
    auto* G = D->GetColGrid();
    G->SetColCount(2);
    G->SetRowCount(5);
    const char16_t* Names[] = {u"one", u"two", u"three", u"four"};
    for (int R = 1; R <= 4; ++R) {
        G->SetCells(0, R, IntToStr(R));
        G->SetCells(1, R, Names[R - 1]);
    }
    EXPECT_EQ(D->ItemCount(), 4);
    D->SetItemIndex(1);
    EXPECT_EQ(U8(D->GetText()), "two");
    Focus(D);
    PressKey(VK_DOWN, Alt);
    ASSERT_TRUE(D->DroppedDown());
    EXPECT_EQ(G->Row(), 2) << "the row whose lookup cell the text starts";
    EXPECT_GE(D->Columns()->Count(), 2) << "columns follow the grid";
    const TRect R = G->CellRect(0, 3);
    Click(G->Handle(), POINT{R.Left + 5, R.Top + 5});
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(D->ItemIndex(), 2);
    EXPECT_EQ(U8(D->GetText()), "three");
    PressKey(VK_DOWN);
    EXPECT_EQ(U8(D->GetText()), "four");
    PressKey(VK_DOWN);
    EXPECT_EQ(D->ItemIndex(), 3) << "no move past the last row";
}

TEST_F(GridDropDownTest, HeaderClickSortsAndTheChosenItemStaysCurrent) {
    TForm* F = ShownForm(600, 500);
    auto* D = Make(F, {{u"Pear", u"3"}, {u"Apple", u"1"}, {u"Fig", u"2"}});
    D->Sorting = gsSingleColumn;
    bool Asked = false;
    D->OnGridCanSort = [&](TObject*, int, bool&) { Asked = true; };
    D->SetItemIndex(0);
    Focus(D);
    PressKey(VK_DOWN, Alt);
    auto* G = D->GetColGrid();
    ASSERT_EQ(G->Row(), 1);
    const TRect H = G->CellRect(0, 0);
    Click(G->Handle(), POINT{H.Left + 10, H.Top + 5});
    EXPECT_EQ(U8(G->Cells(0, 1)), "Apple") << "sorted by the first column";
    EXPECT_EQ(U8(G->Cells(0, 3)), "Pear");
    EXPECT_EQ(G->Row(), 3) << "Pear is still the current row";
    EXPECT_EQ(D->ItemOfRow(3), 0);
    EXPECT_FALSE(Asked) << "the sort handlers take the place of the forwarded sort events";
    PressKey(VK_UP);
    PressKey(VK_RETURN);
    EXPECT_EQ(U8(D->GetText()), "Fig");
    EXPECT_EQ(D->ItemIndex(), 2);
}

TEST_F(GridDropDownTest, ForwardedEventsCarryTheColumnSettingsAndTheRightSender) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    D->Columns()->Items(1)->Alignment = taRightJustify;
    D->Columns()->Items(1)->Color = TColor(0x00FFEE);
    TAlignment Seen = taLeftJustify;
    int Aligns = 0;
    D->OnGridGetAlignment = [&](TObject* Sender, int, int ACol, TAlignment& HA, TVAlignment&) {
        EXPECT_EQ(Sender, D->GetColGrid());
        if (ACol == 1) Seen = HA;
        ++Aligns;
    };
    TColor Brush = clNone;
    D->OnGridGetCellColor = [&](TObject*, int ARow, int ACol, TGridDrawState, TBrush* B, TFont*) {
        if (ACol == 1 && ARow == 2) Brush = B->Color();
    };
    TObject* TopLeftSender = nullptr;
    D->OnGridTopLeftChanged = [&](TObject* Sender) { TopLeftSender = Sender; };
    int Moves = 0;
    D->OnGridMouseMove = [&](TObject*, TShiftState, int, int) { ++Moves; };
    Focus(D);
    PressKey(VK_DOWN, Alt);
    auto* G = D->GetColGrid();
    G->Update();
    PumpUntilIdle();
    EXPECT_GT(Aligns, 0);
    EXPECT_EQ(Seen, taRightJustify);
    EXPECT_EQ(Brush, TColor(0x00FFEE));
    MouseMove(G->Handle(), POINT{10, 30});
    EXPECT_GT(Moves, 0);
    G->SetTopRow(2);
    EXPECT_EQ(TopLeftSender, D) << "the top-left change names the dropdown";
    bool Blocked = false;
    D->OnGridButtonClick = [&](TObject*, int, int) { Blocked = D->DropDownForm()->BlockActivate; };
    G->OnButtonClick(G, 0, 1);
    EXPECT_TRUE(Blocked) << "the popup stays open while the handler's window is up";
    EXPECT_FALSE(D->DropDownForm()->BlockActivate);
    D->HideDropDown(true);
}

TEST_F(GridDropDownTest, SearchEditorPropertyAndBlockFocusEventsReachTheDropDown) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    std::vector<std::string> Seen;
    D->OnGridSearchEditChange = [&](TObject* Sender, const String& Value, bool& DefaultSearch) {
        EXPECT_EQ(Sender, D->GetColGrid());
        Seen.push_back("search " + StringToUtf8(Value));
        DefaultSearch = false;
    };
    D->OnGridGetEditorProp = [&](TObject* Sender, int ACol, int ARow) {
        EXPECT_EQ(Sender, D->GetColGrid());
        Seen.push_back("editor " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    Focus(D);
    PressKey(VK_DOWN, Alt);
    PumpUntilIdle();
    auto* G = D->GetColGrid();
    ASSERT_TRUE(G->OnSearchEditChange);
    bool DefaultSearch = true;
    G->OnSearchEditChange(G, u"ap", DefaultSearch);
    EXPECT_FALSE(DefaultSearch) << "the handler's answer goes back to the list grid";
    G->GetEditorProp(1, 2, nullptr);
    EXPECT_EQ(Seen, (std::vector<std::string>{"search ap", "editor 1,2"}));
    G->StartBlockFocus();
    EXPECT_TRUE(D->DropDownForm()->BlockActivate) << "the popup stays open while a block focus lasts";
    G->EndBlockFocus();
    EXPECT_FALSE(D->DropDownForm()->BlockActivate);
    D->HideDropDown(true);
}

TEST_F(GridDropDownTest, GradientAndNumberFormatHandlersFireWhenTheListPaints) {
    TForm* F = ShownForm();
    auto* D = Make(F, {{u"Apple", u"1.5"}, {u"Banana", u"22"}});
    std::set<int> GradientRows;
    TObject* GradientSender = nullptr;
    D->OnGridGetCellGradient = [&](TObject* Sender, int ARow, int, TColor&, TColor& ColorTo, TColor&, TColor&,
                                   TCellGradientDirection&) {
        GradientSender = Sender;
        GradientRows.insert(ARow);
        ColorTo = clRed;
    };
    std::vector<std::string> FormatsHanded;
    D->OnGridGetFloatFormat = [&](TObject* Sender, int ACol, int, bool&, String& FloatFormat) {
        EXPECT_EQ(Sender, D->GetColGrid());
        FormatsHanded.push_back(U8(FloatFormat));
        if (ACol == 1) FloatFormat = u"%.3f";
    };
    Focus(D);
    PressKey(VK_DOWN, Alt);
    auto* G = D->GetColGrid();
    G->Update();
    PumpUntilIdle();
    EXPECT_EQ(GradientSender, G);
    EXPECT_TRUE(GradientRows.count(1) && GradientRows.count(2)) << "every data row asks for its gradient";
    ASSERT_FALSE(FormatsHanded.empty()) << "the number cells ask for their format";
    for (const std::string& Handed : FormatsHanded) EXPECT_EQ(Handed, "") << "the list grid's own format is not handed on";
    EXPECT_EQ(U8(G->DisplCells(1, 1)), "1.500");
    EXPECT_EQ(U8(G->DisplCells(0, 1)), "Apple");
    D->HideDropDown(true);
}

TEST_F(GridDropDownTest, AutoShowDropDownOpensOnTheFirstCharacter) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    D->AutoShowDropDown = true;
    Focus(D);
    TypeText(u"c");
    EXPECT_TRUE(D->DroppedDown());
    EXPECT_EQ(D->ItemIndex(), 3);
    EXPECT_EQ(D->GetColGrid()->Row(), 4);
    PressKey(VK_RETURN);
    EXPECT_EQ(U8(D->GetText()), "Cherry");
    EXPECT_EQ(D->ItemIndex(), 3);
}

TEST_F(GridDropDownTest, TenThousandItemsLookupNarrowingAndCompletion) {
    TForm* F = ShownForm();
    auto* D = Place<TCustomKivGridDropDown>(F, 10, 10);
    D->Columns()->Add();
    D->Columns()->Add();
    D->BeginUpdate();
    for (int I = 0; I < 10000; ++I) {
        TDropDownItem* It = D->Items()->Add();
        It->Text()->Add(u"Item " + IntToStr(100000 + I));
        It->Text()->Add(IntToStr(I));
    }
    D->EndUpdate();
    String Found;
    int Index = -1;
    EXPECT_TRUE(D->FindLookupMatch(u"item 1099", Found, Index));
    EXPECT_EQ(Index, 9900);
    Focus(D);
    TypeText(u"item 10500");
    EXPECT_EQ(U8(D->GetText()), "Item 105000");
    EXPECT_EQ(D->ItemIndex(), 5000);
    PressKey(VK_DOWN, Alt);
    auto* G = D->GetColGrid();
    ASSERT_TRUE(D->DroppedDown());
    EXPECT_EQ(G->Row(), 5001);
    EXPECT_LE(G->TopRow(), 5001);
    TypeText(u"item 1099");
    EXPECT_EQ(D->ItemIndex(), 9900);
    EXPECT_EQ(G->Row(), 9901);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(D->ItemIndex(), 5000);
    EXPECT_EQ(U8(D->GetText()), "Item 105000");
    D->LookupMethod = lmNarrowDown;
    PressKey(VK_DOWN, Alt);
    TypeText(u"0999");
    EXPECT_EQ(G->RowCount(), 1 + 11) << "Item 100999 and the ten of Item 10999x";
    TypeText(u"7");
    EXPECT_EQ(G->RowCount(), 2);
    EXPECT_EQ(U8(G->Cells(0, 1)), "Item 109997");
    PressKey(VK_RETURN);
    EXPECT_EQ(D->ItemIndex(), 9997);
    EXPECT_EQ(U8(D->GetText()), "Item 109997");
}

TEST_F(GridDropDownTest, ItemsWithoutTheLookupLineAndAZeroRowHeightFailNothing) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    D->Items()->Add()->Text()->Add(u"one line only");
    D->SetLookupColumn(1);
    D->EndUpdate();
    D->DropDownRowHeight = 0;
    Focus(D);
    PressKey(VK_DOWN, Alt);
    ASSERT_TRUE(D->DroppedDown());
    EXPECT_GT(D->DropDownForm()->Height(), 0) << "a zero row height keeps the popup's height";
    TypeText(u"y");
    EXPECT_EQ(D->ItemIndex(), 2) << "'yellow'; the short item is no match and no error";
    EXPECT_EQ(U8(D->GetText()), "yellow");
    TypeText(u"q");
    EXPECT_EQ(U8(D->LookupEntry()), "");
    PressKey(VK_END);
    EXPECT_EQ(D->GetColGrid()->Row(), 5);
    PressKey(VK_RETURN);
    EXPECT_EQ(D->ItemIndex(), 4);
    EXPECT_EQ(U8(D->GetText()), "") << "the short item's value is empty";
}

TEST_F(GridDropDownTest, EditableGridChoosesByClickWithoutClosing) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    D->GridEditable = true;
    Focus(D);
    PressKey(VK_DOWN, Alt);
    auto* G = D->GetColGrid();
    EXPECT_TRUE(G->Options().Contains(goEditing));
    const TRect R = G->CellRect(1, 2);
    Click(G->Handle(), POINT{R.Left + 5, R.Top + 5});
    EXPECT_TRUE(D->DroppedDown()) << "an editable list stays open";
    EXPECT_EQ(Selects, 1);
    EXPECT_EQ(D->ItemIndex(), 1);
    EXPECT_EQ(U8(D->GetText()), "Apricot");
    D->HideDropDown(false);
    EXPECT_EQ(D->ItemIndex(), 1);
}

TEST_F(GridDropDownTest, ACheckBoxClickIsForwardedAndChoosesNoRowKeysReachTheGridEvents) {
    TForm* F = ShownForm();
    auto* D = Fruits(F);
    auto* G = D->GetColGrid();
    D->OnBeforeDropDown = [&](TObject*) {
        G->ControlLook()->CheckAlwaysActive = true;
        G->AddCheckBox(1, 2, false, false);
    };
    std::vector<std::pair<int, int>> Checked;
    D->OnGridCheckBoxClick = [&](TObject* Sender, int ACol, int ARow, bool) {
        EXPECT_EQ(Sender, G);
        Checked.push_back({ACol, ARow});
    };
    std::vector<Char> Pressed;
    D->OnGridKeyPress = [&](TObject* Sender, Char& Key) {
        EXPECT_EQ(Sender, D) << "the popup's key events name the dropdown";
        Pressed.push_back(Key);
    };
    Focus(D);
    PressKey(VK_DOWN, Alt);
    ASSERT_TRUE(D->DroppedDown());
    ASSERT_TRUE(G->HasCheckBox(1, 2));
    const TRect R = G->CellRect(1, 2);
    Click(G->Handle(), POINT{R.Left + R.Width() / 2, R.Top + R.Height() / 2});
    EXPECT_TRUE(D->DroppedDown()) << "releasing on a check box chooses no row";
    EXPECT_EQ(Selects, 0);
    ASSERT_EQ(Checked.size(), 1u);
    EXPECT_EQ(Checked[0], std::make_pair(1, 2));
    TypeText(u"c");
    ASSERT_EQ(Pressed.size(), 1u);
    EXPECT_EQ(Pressed[0], u'c');
    D->HideDropDown(true);
}

}  // namespace
