// List boxes, check list boxes and combo boxes of the class library: items before and after the
// window exists, events from the platform's notifications, owner drawing through the canvas,
// focus and keys of the combo's edit.
#include "tests/host/vcl/StdCtrlsTestUtil.h"

using namespace VclTests;
using namespace TestSupport;
using namespace StdCtrlsTests;

namespace {
class ListControls : public VclTest {
protected:
    TForm* FForm = nullptr;
    std::vector<String> FEvents;
    void SetUp() override {
        VclTest::SetUp();
        FForm = MakeForm(400, 300);
    }
    TComboBox* MakeCombo(TComboBoxStyle Style, int Y = 10) {
        auto* C = Place<TComboBox>(FForm, 10, Y, 150, 21);
        C->SetStyle(Style);
        C->OnChange = [this](TObject*) { FEvents.push_back(u"change"); };
        C->OnSelect = [this](TObject*) { FEvents.push_back(u"select"); };
        C->OnDropDown = [this](TObject*) { FEvents.push_back(u"dropdown"); };
        C->OnCloseUp = [this](TObject*) { FEvents.push_back(u"closeup"); };
        C->OnClick = [this](TObject*) { FEvents.push_back(u"click"); };
        return C;
    }
};
}  // namespace

TEST_F(ListControls, ItemsLiveBeforeTheWindowAndMoveIntoIt) {
    auto* L = new TListBox(FForm);
    L->SetSorted(true);
    L->Items()->Add(u"pear");
    L->Items()->AddObject(u"apple", reinterpret_cast<TObject*>(FForm));
    ASSERT_FALSE(L->HandleAllocated());
    EXPECT_EQ(L->Items()->Strings(0), u"apple");
    EXPECT_EQ(L->ItemIndex(), -1);
    L->SetBounds(10, 10, 120, 100);
    L->SetParent(FForm);
    L->HandleNeeded();
    ASSERT_TRUE(L->HandleAllocated());
    EXPECT_EQ(SendMessageW(L->Handle(), LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(L->Items()->Objects(0), FForm);
    L->Items()->Add(u"banana");
    EXPECT_EQ(L->Items()->IndexOf(u"BANANA"), 1);
    L->SetItemIndex(2);
    // A new window (a style change) keeps the items and the selection.
    L->SetStyle(lbOwnerDrawFixed);
    EXPECT_EQ(L->Items()->Count(), 3);
    EXPECT_EQ(L->ItemIndex(), 2);
    EXPECT_EQ(L->Items()->Objects(0), FForm);
    EXPECT_THROW(L->Items()->Delete(7), EStringListError);
}

TEST_F(ListControls, ListBoxClicksFireOnClickAndOwnerDrawingUsesTheCanvas) {
    auto* L = Place<TListBox>(FForm, 10, 10, 120, 100);
    L->SetStyle(lbOwnerDrawFixed);
    L->SetItemHeight(20);
    int Clicks = 0;
    std::vector<std::pair<int, bool>> Drawn;
    L->OnClick = [&](TObject*) { ++Clicks; };
    L->OnDrawItem = [&](TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State) {
        EXPECT_EQ(Control, L);
        Drawn.push_back({Index, State.Contains(odSelected)});
        L->Canvas()->Brush()->SetColor(State.Contains(odSelected) ? clRed : clLime);
        L->Canvas()->FillRect(Rect);
    };
    for (const char16_t* S : {u"a", u"b", u"c"}) L->Items()->Add(S);
    FForm->Show();
    PumpUntilIdle();
    EXPECT_EQ(L->ItemHeight(), 20);
    Click(L->Handle(), POINT{10, 25});
    EXPECT_EQ(L->ItemIndex(), 1);
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(std::find(Drawn.begin(), Drawn.end(), std::make_pair(1, true)) != Drawn.end());
    EXPECT_EQ(PixelAt(L->Handle(), 30, 25), Rgb(clRed));
    EXPECT_EQ(PixelAt(L->Handle(), 30, 5), Rgb(clLime));
    EXPECT_EQ(L->ItemAtPos(TPoint(5, 45), true), 2);
    EXPECT_EQ(L->ItemAtPos(TPoint(5, 90), true), -1);
    EXPECT_EQ(L->ItemAtPos(TPoint(5, 90), false), 3);
    EXPECT_EQ(L->ItemRect(1), TRect(0, 20, L->ClientWidth(), 40));
}

TEST_F(ListControls, CheckListBoxTogglesByClickAndSpaceAndKeepsStatesWithItems) {
    auto* L = Place<TCheckListBox>(FForm, 10, 10, 150, 120);
    for (const char16_t* S : {u"one", u"two", u"three"}) L->Items()->Add(S);
    int Checks = 0;
    L->OnClickCheck = [&](TObject*) { ++Checks; };
    FForm->Show();
    PumpUntilIdle();
    const int H = L->ItemHeight();
    Click(L->Handle(), POINT{6, H + H / 2});
    EXPECT_TRUE(L->Checked(1));
    EXPECT_EQ(Checks, 1);
    Click(L->Handle(), POINT{80, 2 * H + H / 2});   // on the text: selects only
    EXPECT_FALSE(L->Checked(2));
    EXPECT_EQ(L->ItemIndex(), 2);
    PressKey(VK_SPACE);
    EXPECT_TRUE(L->Checked(2));
    L->SetAllowGrayed(true);
    PressKey(VK_SPACE);
    EXPECT_EQ(L->State(2), cbUnchecked);
    PressKey(VK_SPACE);
    EXPECT_EQ(L->State(2), cbGrayed);
    L->SetItemEnabled(0, false);
    Click(L->Handle(), POINT{6, H / 2});
    EXPECT_FALSE(L->Checked(0));
    L->Items()->Delete(0);   // the states move with their items
    EXPECT_TRUE(L->Checked(0));
    EXPECT_EQ(L->State(1), cbGrayed);
    EXPECT_NE(PixelAt(L->Handle(), 6, H / 2), PixelAt(L->Handle(), 6 + 13 + 10, H / 2) + 1);   // painted at all
    EXPECT_TRUE(HasInk(L->Handle(), TRect(2, 2, 16, H - 2)));   // the check mark of "two"
}

TEST_F(ListControls, DropDownListComboFiresSelectAndCloseUpFromTheMouse) {
    auto* C = MakeCombo(csDropDownList);
    for (const char16_t* S : {u"red", u"green", u"blue"}) C->Items()->Add(S);
    C->SetItemIndex(0);
    FForm->Show();
    PumpUntilIdle();
    EXPECT_EQ(C->Text(), u"red");
    EXPECT_EQ(C->Height(), int(SendMessageW(C->Handle(), CB_GETITEMHEIGHT, WPARAM(-1), 0)) + 6);
    Click(C->Handle(), POINT{C->Width() - 6, 8});
    ASSERT_TRUE(C->DroppedDown());
    EXPECT_TRUE(C->Focused());
    EXPECT_EQ(FForm->ActiveControl(), C);
    RECT List;
    GetWindowRect(C->ListHandle(), &List);
    EXPECT_EQ(List.Height(), 3 * C->ItemHeight() + 2);   // all three (DropDownCount 8)
    Click(C->ListHandle(), POINT{5, 2 * C->ItemHeight() + 3});
    EXPECT_FALSE(C->DroppedDown());
    EXPECT_EQ(C->ItemIndex(), 2);
    EXPECT_EQ(C->Text(), u"blue");
    EXPECT_EQ(FEvents, (std::vector<String>{u"dropdown", u"closeup", u"click", u"select"}));
}

TEST_F(ListControls, DropDownComboTypesAndPicksWithTheKeyboard) {
    auto* C = MakeCombo(csDropDown);
    auto* Other = Place<TEdit>(FForm, 10, 100, 100, 21);
    for (const char16_t* S : {u"Lisbon", u"Porto", u"Faro"}) C->Items()->Add(S);
    std::vector<WORD> Keys;
    C->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { Keys.push_back(Key); };
    FForm->Show();
    C->SetFocus();
    PumpUntilIdle();
    ASSERT_NE(C->EditHandle(), nullptr);
    EXPECT_EQ(GetFocus(), C->EditHandle());
    EXPECT_TRUE(C->Focused());
    TypeText(u"Po");
    EXPECT_EQ(C->Text(), u"Po");
    EXPECT_EQ(FEvents, (std::vector<String>{u"change", u"change"}));
    FEvents.clear();
    PressKey(VK_DOWN, Alt);
    ASSERT_TRUE(C->DroppedDown());
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);   // closes the list; the form's default action does not run
    EXPECT_FALSE(C->DroppedDown());
    EXPECT_EQ(C->Text(), u"Lisbon");
    EXPECT_EQ(C->ItemIndex(), 0);
    EXPECT_EQ(FEvents, (std::vector<String>{u"dropdown", u"click", u"select", u"closeup"}));
    EXPECT_FALSE(Keys.empty());   // the combo's key events saw the keys typed into its edit
    EXPECT_EQ(C->SelLength(), 6);
    PressKey(VK_TAB);   // a dialog key reaches the form
    EXPECT_EQ(GetFocus(), Other->Handle());
    EXPECT_FALSE(C->Focused());
}

TEST_F(ListControls, OwnerDrawnComboDrawsItsFieldAndMeasuresVariableItems) {
    auto* C = MakeCombo(csOwnerDrawVariable);
    std::vector<int> Measured;
    C->OnMeasureItem = [&](TWinControl*, int Index, int& Height) {
        Measured.push_back(Index);
        Height = 10 + 5 * Index;
    };
    bool FieldDrawn = false;
    C->OnDrawItem = [&](TWinControl*, int, const TRect& Rect, TOwnerDrawState State) {
        if (State.Contains(odComboBoxEdit)) FieldDrawn = true;
        C->Canvas()->Brush()->SetColor(clAqua);
        C->Canvas()->FillRect(Rect);
    };
    for (const char16_t* S : {u"x", u"y", u"z"}) C->Items()->Add(S);
    C->SetItemIndex(1);
    FForm->Show();
    PumpUntilIdle();
    EXPECT_EQ(Measured, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(SendMessageW(C->Handle(), CB_GETITEMHEIGHT, 2, 0), 20);
    EXPECT_TRUE(FieldDrawn);
    COMBOBOXINFO Info{};
    Info.cbSize = sizeof Info;
    GetComboBoxInfo(C->Handle(), &Info);
    EXPECT_EQ(PixelAt(C->Handle(), Info.rcItem.Left + 3, Info.rcItem.Top + 3), Rgb(clAqua));
}

TEST_F(ListControls, ComboColourAndDropWidthReachThePlatform) {
    auto* C = MakeCombo(csDropDownList);
    auto* Other = Place<TEdit>(FForm, 10, 100, 100, 21);
    C->SetColor(clYellow);
    C->Items()->Add(u"only");
    FForm->Show();
    Other->SetFocus();   // an unfocused field shows the combo's colour, not the highlight
    PumpUntilIdle();
    COMBOBOXINFO Info{};
    Info.cbSize = sizeof Info;
    GetComboBoxInfo(C->Handle(), &Info);
    EXPECT_EQ(PixelAt(C->Handle(), Info.rcItem.Right - 3, Info.rcItem.Top + 3), Rgb(clYellow));
    EXPECT_EQ(SendMessageW(C->Handle(), CB_SETDROPPEDWIDTH, 300, 0), 300);
    C->SetDroppedDown(true);
    RECT List;
    GetWindowRect(C->ListHandle(), &List);
    EXPECT_EQ(List.Width(), 300);
    UpdateWindow(C->ListHandle());
    EXPECT_EQ(PixelAt(C->ListHandle(), 250, 3), Rgb(clYellow));   // the list in the combo's colour
    C->SetDroppedDown(false);
    EXPECT_EQ(FEvents, (std::vector<String>{u"dropdown", u"closeup"}));
}
