// The calculator dropdown end to end: keypad clicks, keys in the closed edit and in the open popup,
// accepting and cancelling, and the keypad's layout and mouse tracking.
#include <sstream>
#include "dropdowns/KivCalculatorDropDown.h"
#include "tests/dropdowns/DropDownTestUtil.h"

using namespace DropDownTests;
using namespace TestSupport;

namespace {

class CalculatorTest : public DropDownTest {
protected:
    TKivCalculatorDropdown* Calc = nullptr;
    TForm* Form = nullptr;
    std::vector<std::string> Events;
    void SetUp() override {
        DropDownTest::SetUp();
        Form = ShownForm(420, 300);
        Calc = Place<TKivCalculatorDropdown>(Form, 10, 10);
        Calc->OnDropDown = [this](TObject*, bool&) { Events.push_back("down"); };
        Calc->OnDropUp = [this](TObject*, bool Cancelled) { Events.push_back(Cancelled ? "up cancelled" : "up accepted"); };
        Calc->SetFocus();
        PumpUntilIdle();
    }
    std::string Display() { return U8(Calc->GetText()); }
    void Open() {
        // A real click on the drop button.
        TDropDownEditButton* B = Calc->Button();
        Click(B->Handle(), POINT{B->Width() / 2, B->Height() / 2});
        ASSERT_TRUE(Calc->DroppedDown());
    }
    // Clicks the keypad key with this caption ("ON" for the blank key) through mouse messages.
    void Key(const std::string& Caption) {
        TCustomButtonPanel* P = Calc->ButtonPanel();
        for (int I = 0; I < P->Buttons()->Count(); ++I) {
            TButtonItem* B = P->Buttons()->Items(I);
            if (U8(B->Caption) == Caption || (Caption == "ON" && B->Caption.empty())) {
                const TRect R = B->GetRect();
                const POINT At{R.Left + R.Width() / 2, R.Top + R.Height() / 2};
                MouseMove(P->Handle(), At);
                Click(P->Handle(), At);
                return;
            }
        }
        FAIL() << "no key " << Caption;
    }
};

struct TKeyCase {
    const char* Keys;       // keypad captions, separated by blanks
    const char* Displays;   // the display after each key, separated by blanks
};

TEST_F(CalculatorTest, KeypadSequencesShowTheirDisplaysKeyByKey) {
    const TKeyCase Cases[] = {
        // left to right, no precedence; an operator shows the intermediate result
        {"2 + 3 * 4 =", "2.00 2.00 3.00 5.00 4.00 20.00"},
        // division by zero, then a digit starts a new number
        {"5 / 0 = 7", "5.00 5.00 0 Error 7.00"},
        {"2 + +", "2.00 2.00 4.00"},
        {"9 = = =", "9.00 9.00 9.00 9.00"},
        {"5 . 7 5 9", "5.00 5.00 5.70 5.75 5.76"},
        // sign change: later digits extend a negative number away from zero
        {"5 +/- 3 . 2", "5.00 -5.00 -53.00 -53.00 -53.20"},
        {"1 2 +/- +/-", "1.00 12.00 -12.00 12.00"},
        {"5 3 . 7 6 Back", "5.00 53.00 53.00 53.70 53.76 53.70"},
        {"2 + 5 Back", "2.00 2.00 5.00 5.00"},
        {"2 0 0 + 1 0 % =", "2.00 20.00 200.00 200.00 1.00 10.00 20.00 220.00"},
        {"9 sqrt", "9.00 3.00"},
        {"4 +/- sqrt", "4.00 -4.00 Error"},
        {"0 1/x", "0 Error"},
        {"4 1/x", "4.00 0.25"},
        // memory: store, add, recall, clear; a display that is no number leaves the memory alone
        {"7 MS C 3 M+ MR", "7.00 7.00 0.00 3.00 3.00 10.00"},
        {"8 MS C 5 / 0 = MS MR", "8.00 8.00 0.00 5.00 5.00 0 Error Error 8.00"},
        {"6 MS MC MR", "6.00 6.00 6.00 0.00"},
        {"4 + 5 CE = ON 3", "4.00 4.00 5.00 0.00 0.00 0.00 3.00"},
    };
    for (const TKeyCase& C : Cases) {
        SCOPED_TRACE(C.Keys);
        Calc->SetText(u"0");
        Open();
        Key("C");
        Key("MC");
        std::istringstream Ks(C.Keys), Ds(C.Displays);
        std::string K, D, Shown, Want;
        while (Ks >> K) {
            ASSERT_TRUE(Ds >> D);
            ASSERT_NO_THROW(Key(K));
            // "0" stands for a display written without decimals: the shape differs, the number not.
            Shown += Display() + " ";
            Want += (D == "0" ? Display() : D) + " ";
        }
        EXPECT_EQ(Shown, Want);
        PressKey(VK_RETURN);
        EXPECT_FALSE(Calc->DroppedDown());
    }
}

TEST_F(CalculatorTest, MaxLengthStopsEntryKeysButNotOperators) {
    Calc->SetMaxLength(7);
    Calc->SetText(u"1234");
    Open();
    Key("1");   // the first digit after opening starts a new number
    Key("2");
    Key("3");
    Key("4");
    ASSERT_EQ(Display(), "1234.00");
    Calc->SetModifiedState(false);
    Key("5");
    Key("+/-");
    Key(".");
    EXPECT_EQ(Display(), "1234.00");
    EXPECT_FALSE(Calc->GetModifiedState()) << "ignored clicks do not mark the edit modified";
    Key("+");
    Key("1");   // the display is still 7 characters long
    Key("=");
    EXPECT_EQ(Display(), "2468.00");
}

TEST_F(CalculatorTest, ThousandSeparatorsAreShownAndReadBackAsTheNumber) {
    Calc->SetShowThousandSeparator(true);
    Open();
    for (const char* K : {"1", "2", "3", "4"}) Key(K);
    EXPECT_EQ(Display(), "1,234.00");
    Key("MS");
    Key("+");
    Key("1");
    Key("=");
    EXPECT_EQ(Display(), "1,235.00");
    Key("MR");
    EXPECT_EQ(Display(), "1,234.00");
    EXPECT_DOUBLE_EQ(double(Calc->Memory()), 1234.0);
    EXPECT_DOUBLE_EQ(double(Calc->Value()), 1234.0);
}

TEST_F(CalculatorTest, TypedKeysInTheClosedEditCalculate) {
    TypeText(u"12");
    EXPECT_EQ(Display(), "12");
    TypeText(u"+");
    EXPECT_EQ(Display(), "12.00") << "+ completes the pending step and shows it";
    TypeText(u"3");
    EXPECT_EQ(Display(), "3.00");
    PressKey(VK_RETURN);
    EXPECT_EQ(Display(), "15.00");
    TypeText(u"*4=");
    EXPECT_EQ(Display(), "60.00");
    TypeText(u"-");
    EXPECT_EQ(Display(), "60.00") << "the - arms subtraction and does not change the sign";
    TypeText(u"70=");
    EXPECT_EQ(Display(), "-10.00");
    TypeText(u"c");
    EXPECT_EQ(Display(), "0.00");
    EXPECT_TRUE(Events.empty()) << "no popup was involved";
}

TEST_F(CalculatorTest, TypedKeysInTheOpenPopupAndReturnAccepts) {
    Open();
    EXPECT_TRUE(Calc->ButtonPanel()->Focused());
    TypeText(u"7*6");
    EXPECT_EQ(Display(), "6.00");
    EXPECT_EQ(Calc->PendingOperator(), 1);
    PressKey(VK_RETURN);
    EXPECT_FALSE(Calc->DroppedDown());
    EXPECT_EQ(Display(), "42.00");
    EXPECT_EQ(Events, (std::vector<std::string>{"down", "up accepted"}));
    EXPECT_TRUE(Calc->Focused());
    // Tab and F4 close keeping the value; Backspace takes the last character away.
    PressKey(VK_F4);
    ASSERT_TRUE(Calc->DroppedDown());
    TypeText(u"125");
    PressKey(VK_BACK);
    EXPECT_EQ(Display(), "12.00");
    PressKey(VK_TAB);
    EXPECT_FALSE(Calc->DroppedDown());
    EXPECT_EQ(Display(), "12.00");
}

TEST_F(CalculatorTest, EscapePutsBackTheValueAndThePendingStepOfTheOpening) {
    Calc->SetText(u"12.34");
    TypeText(u"+");   // arms addition with 12.34
    ASSERT_EQ(Calc->PendingOperator(), 0);
    Calc->SetModifiedState(false);
    Open();
    Key("9");
    Key("*");
    Key("2");
    Key("=");
    ASSERT_EQ(Display(), "42.68");
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(Calc->DroppedDown());
    EXPECT_EQ(Display(), "12.34");
    EXPECT_EQ(Calc->PendingOperator(), 0);
    EXPECT_FALSE(Calc->GetModifiedState());
    EXPECT_EQ(Events.back(), "up cancelled");
    TypeText(u"1=");
    EXPECT_EQ(Display(), "13.34") << "the addition pending at the opening goes on";

    // A click outside keeps what was calculated.
    Open();
    Key("5");
    Key("0");
    Click(Form->Handle(), POINT{300, 250});
    EXPECT_FALSE(Calc->DroppedDown());
    EXPECT_EQ(Display(), "50.00");
    EXPECT_EQ(Events.back(), "up accepted");
}

TEST_F(CalculatorTest, ValueReadsAndWritesTheDisplay) {
    Calc->SetValue(3.14159);
    EXPECT_EQ(Display(), "3.14");
    EXPECT_NEAR(double(Calc->Value()), 3.14, 1e-9);
    Calc->SetText(u"Error");
    EXPECT_EQ(double(Calc->Value()), 0.0);
    Calc->SetValue(-2);
    EXPECT_EQ(Display(), "-2.00");
    // Deleting the whole display leaves 0, never an empty or unreadable display.
    Calc->SelectAll();
    PressKey(VK_DELETE);
    EXPECT_EQ(Display(), "0.00");
    Calc->SetText(u"Error");
    PressKey(VK_DELETE);
    EXPECT_EQ(Display(), "0.00");
}

TEST_F(CalculatorTest, KeysForwardedByAnEditorCalculateLikeTypedOnes) {
    for (Char K : String(u"5+3\r")) Calc->KeyPress(K);
    EXPECT_EQ(Display(), "8.00");
    Char Minus = u'-';
    Calc->KeyPress(Minus);
    EXPECT_EQ(Calc->PendingOperator(), 2);
    EXPECT_EQ(Minus, Char(0)) << "the key was used up";
}

TEST_F(CalculatorTest, TheKeysTakeTheDropButtonColoursOfTheStyle) {
    TKivButtonAppearance* B = Calc->ButtonAppearance();
    TButtonAppearance* A = Calc->CalcButtonAppearance();
    EXPECT_EQ(A->Color(), B->Color());
    EXPECT_EQ(A->ColorHotTo(), B->ColorHotTo());
    EXPECT_EQ(A->GlowColorDown(), TColor(0xD5C244));
    EXPECT_EQ(A->GlowColorHot(), B->ColorDownTo());
    Calc->SetComponentStyle(tsOffice2010Blue);
    EXPECT_EQ(A->GlowColorHot(), Calc->ButtonAppearance()->ColorHot());
    EXPECT_EQ(A->GlowColorDown(), Calc->ButtonAppearance()->ColorHot());
    EXPECT_EQ(A->BorderColorDown(), Calc->ButtonAppearance()->BorderColorDown());
    A->SetSpecialTextColor(0x00FF00);
    Open();
    EXPECT_EQ(Calc->ButtonPanel()->ButtonAppearance()->SpecialTextColor(), TColor(0x00FF00)) << "copied at each opening";
    EXPECT_EQ(Calc->ButtonPanel()->Color(), Calc->DropDownColor);
    PressKey(VK_ESCAPE);
}

// ---- the keypad alone

class ButtonPanelTest : public DropDownTest {
protected:
    TCustomButtonPanel* Panel = nullptr;
    std::vector<int> Clicks;
    void SetUp() override {
        DropDownTest::SetUp();
        TForm* F = ShownForm(400, 300);
        Panel = new TCustomButtonPanel(F);
        Panel->SetParent(F);
        Panel->SetBounds(10, 10, 240, 200);   // a key area of 224 x 184
        Panel->Loaded();
        Panel->OnButtonClick = [this](TObject*, int Index) { Clicks.push_back(Index); };
        PumpUntilIdle();
    }
    TRect R(int I) { return Panel->Buttons()->Items(I)->GetRect(); }
};

TEST_F(ButtonPanelTest, TheKeypadIsLaidOutInSixColumnsUnderTheTopRow) {
    ASSERT_EQ(Panel->Buttons()->Count(), 28);
    EXPECT_EQ(R(0), TRect(8, 8, 44, 44));
    EXPECT_EQ(R(1).Width(), 57);
    EXPECT_EQ(R(2).Width(), 57);
    EXPECT_EQ(R(3).Width(), 59);
    EXPECT_EQ(R(3).Right, R(27).Right) << "the clear key takes the rounding rest";
    // The grid: MC 7 8 9 / sqrt on the first row, M+ 0 +/- . + = on the last.
    const int Rows[4][6] = {{4, 11, 12, 19, 20, 27}, {5, 10, 13, 18, 21, 26}, {6, 9, 14, 17, 22, 25}, {7, 8, 15, 16, 23, 24}};
    for (int Row = 0; Row < 4; ++Row)
        for (int Col = 0; Col < 6; ++Col) {
            SCOPED_TRACE(Row * 10 + Col);
            EXPECT_EQ(R(Rows[Row][Col]).Top, 48 + 35 * Row);
            EXPECT_EQ(R(Rows[Row][Col]).Width(), 36);
            EXPECT_EQ(R(Rows[Row][Col]).Height(), 36);
        }
    EXPECT_EQ(R(11).Left - R(4).Right, 4) << "a gap between memory keys and digits";
    EXPECT_EQ(R(12).Left, R(11).Right - 1) << "digits share their border";
    EXPECT_EQ(Panel->ButtonAtPos(R(12).Left, R(12).Top + 10), 11) << "a shared pixel belongs to the lower index";
    EXPECT_EQ(Panel->ButtonAtPos(2, 2), -1);
    TRect Bad;
    Panel->GetButtonRect(99, Bad);
    EXPECT_EQ(Bad, TRect(-1, -1, -1, -1));
}

TEST_F(ButtonPanelTest, APressCountsOnlyWhenReleasedOnItsKey) {
    const TRect Seven = R(11), Eight = R(12);
    const POINT In{Seven.Left + 10, Seven.Top + 10}, Off{Eight.Left + 10, Eight.Top + 10};
    MouseMove(Panel->Handle(), In);
    EXPECT_EQ(Panel->ButtonHot(), 11);
    MouseDown(Panel->Handle(), In);
    EXPECT_EQ(Panel->ButtonDown(), 11);
    MouseMove(Panel->Handle(), Off, MK_LBUTTON);
    MouseUp(Panel->Handle(), Off);
    EXPECT_TRUE(Clicks.empty());
    EXPECT_EQ(Panel->ButtonDown(), -1);
    MouseDown(Panel->Handle(), In);
    MouseMove(Panel->Handle(), Off, MK_LBUTTON);
    MouseMove(Panel->Handle(), In, MK_LBUTTON);
    MouseUp(Panel->Handle(), In);
    EXPECT_EQ(Clicks, std::vector<int>{11});
    // A disabled key turns neither hot nor pressed.
    Panel->Buttons()->Items(12)->Enabled = false;
    MouseMove(Panel->Handle(), Off);
    EXPECT_EQ(Panel->ButtonHot(), -1);
    Click(Panel->Handle(), Off);
    EXPECT_EQ(Clicks, std::vector<int>{11});
    MouseLeaveWindow(Panel->Handle());
    EXPECT_EQ(Panel->ButtonHot(), -1);
}

TEST_F(ButtonPanelTest, TheHotKeyGlowsBeyondItsEdgesAndTheFaceFollowsTheState) {
    const TRect K = R(13);   // "5", in the middle of the digits
    auto Face = [&] { return VclTests::ShownColour(Panel, K.Left + K.Width() / 2, K.Bottom - 4); };
    const uint32_t Normal = Face();
    const uint32_t Back = VclTests::ShownColour(Panel, 4, 4);
    EXPECT_NE(Normal, Back) << "the key has a face";
    // M+ on the bottom row: its halo reaches 8 pixels below it, no farther.
    const TRect M = R(7);
    const POINT Near{M.Left + 10, M.Bottom + 3}, Beyond{M.Left + 10, M.Bottom + 9};
    ASSERT_LT(Beyond.Y, Panel->Height() - 1);
    EXPECT_EQ(VclTests::ShownColour(Panel, Near.X, Near.Y), Back);
    MouseMove(Panel->Handle(), POINT{M.Left + 5, M.Top + 5});
    PumpUntilIdle();
    EXPECT_NE(VclTests::ShownColour(Panel, Near.X, Near.Y), Back) << "the halo below the hot key";
    EXPECT_EQ(VclTests::ShownColour(Panel, Beyond.X, Beyond.Y), Back) << "past the halo's reach";
    MouseMove(Panel->Handle(), POINT{K.Left + 5, K.Top + 5});
    PumpUntilIdle();
    EXPECT_EQ(VclTests::ShownColour(Panel, Near.X, Near.Y), Back) << "the halo goes with the hot mark";
    const uint32_t Hot = Face();
    MouseDown(Panel->Handle(), POINT{K.Left + 5, K.Top + 5});
    PumpUntilIdle();
    const uint32_t Down = Face();
    EXPECT_NE(Hot, Normal);
    EXPECT_NE(Down, Hot);
    MouseUp(Panel->Handle(), POINT{K.Left + 5, K.Top + 5});
    EXPECT_EQ(Clicks, std::vector<int>{13});
}

TEST_F(ButtonPanelTest, TheLargestKeyContentGivesTheLargestKeySize) {
    TPoint Size;
    Panel->GetMaxButtonSize(Size);
    TCanvas* C = Panel->Canvas();
    C->Font()->Assign(Panel->Font());
    const TSize Sqrt = C->TextExtent(u"sqrt"), Back = C->TextExtent(u"Back");
    const int Widest = std::max(Sqrt.cx, Back.cx);
    EXPECT_EQ(Size.X, 2 * 4 + Widest) << "captions only: offsets and the widest caption";
    EXPECT_EQ(Size.Y, Sqrt.cy + 2 * 4);
    Panel->ButtonLayout = ilCaptionTop;
    Panel->GetMaxButtonSize(Size);
    EXPECT_EQ(Size.X, Widest + 2 * 4);
}

TEST_F(ButtonPanelTest, ACustomPanelKeepsItsOwnKeysAndRectangles) {
    TCustomButtonPanel* P = new TCustomButtonPanel(Panel->Owner());
    P->SetButtonPanelType(plCustom);
    TButtonItem* B = P->Buttons()->Add();
    B->Caption = String(u"x");
    B->FLeft = 3;
    B->FWidth = 20;
    B->FHeight = 20;
    P->CreateButtons();
    EXPECT_EQ(P->Buttons()->Count(), 1);
    EXPECT_EQ(B->GetRect(), TRect(3, 0, 23, 20));
    TButtonItem Copy;
    Copy.Assign(*P->Buttons()->Items(0));
    EXPECT_EQ(U8(Copy.Caption), "x");
    EXPECT_EQ(Copy.FLeft, 0) << "the rectangle is not copied";
    EXPECT_THROW(P->Buttons()->Items(5), EListError);
}

}  // namespace
