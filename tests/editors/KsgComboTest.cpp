// The flat combo box on the offscreen desktop: button width limits, the flat and focus colours,
// the list's close-up event, the label and the drop button's looks in pixels.
#include "editors/KsgCombo.h"
#include "tests/editors/EditorsTestUtil.h"

using namespace EditorsTests;
using namespace TestSupport;

namespace {
class KsgComboTest : public EditorsTest {
protected:
    TKsgComboBox* Combo(TForm* F, int X = 150, int Y = 40) {
        auto* C = new TKsgComboBox(F);
        C->SetBounds(X, Y, 120, 24);
        C->SetParent(F);
        for (const char16_t* S : {u"one", u"two", u"three"}) C->Items()->Add(S);
        PumpUntilIdle();
        return C;
    }
    uint32_t Shown(HWND Wnd, int X, int Y) {
        HDC Dc = GetDC(Wnd);
        const COLORREF V = GetPixel(Dc, X, Y);
        ReleaseDC(Wnd, Dc);
        return ((V & 0xFF) << 16) | (V & 0xFF00) | ((V >> 16) & 0xFF);
    }
};
}  // namespace

TEST_F(KsgComboTest, ButtonWidthTakesOnly14To32) {
    TForm* F = ShownForm();
    TKsgComboBox* C = Combo(F);
    const int W = C->ButtonWidth();
    for (int V : {13, 33}) {
        C->SetButtonWidth(V);
        EXPECT_EQ(C->ButtonWidth(), W);
    }
    for (int V : {14, 32}) {
        C->SetButtonWidth(V);
        EXPECT_EQ(C->ButtonWidth(), V);
    }
}

TEST_F(KsgComboTest, FlatTakesTheParentsColourAndGivesItBack) {
    TForm* F = ShownForm();
    F->SetColor(TColor(0x00E0F0));
    TKsgComboBox* C = Combo(F);
    C->SetFlat(true);
    EXPECT_EQ(C->Color(), TColor(0x00E0F0));
    C->SetFlat(false);
    EXPECT_EQ(C->Color(), clWindow);
}

TEST_F(KsgComboTest, FocusColourWhileFocusedThenTheColourBefore) {
    TForm* F = ShownForm();
    TKsgComboBox* C = Combo(F);
    auto* Other = new TEdit(F);
    Other->SetBounds(10, 120, 80, 24);
    Other->SetParent(F);
    C->FocusColor = TColor(0xCCFFFF);
    C->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(C->Color(), TColor(0xCCFFFF));
    Other->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(C->Color(), clWindow);   // never loaded, never Init: still its own colour, not black
}

TEST_F(KsgComboTest, ClosingTheListFiresDropUpOnce) {
    TForm* F = ShownForm();
    TKsgComboBox* C = Combo(F);
    int Ups = 0, Downs = 0;
    C->OnDropUp = [&](TObject*) { ++Ups; };
    C->OnDropDown = [&](TObject*) { ++Downs; };
    C->SetFocus();
    PumpUntilIdle();
    C->SetDroppedDown(true);
    PumpUntilIdle();
    EXPECT_EQ(Downs, 1);
    EXPECT_EQ(Ups, 0);
    C->SetDroppedDown(false);
    PumpUntilIdle();
    EXPECT_EQ(Ups, 1);
}

TEST_F(KsgComboTest, SelectItemAndLabel) {
    TForm* F = ShownForm();
    TKsgComboBox* C = Combo(F);
    C->SelectItem(u"two");
    EXPECT_EQ(C->ItemIndex(), 1);
    C->SelectItem(u"none");
    EXPECT_EQ(C->ItemIndex(), 1);
    C->SetLabelCaption(u"A caption much wider than the combo box");
    TLabel* L = C->ComboLabel();
    ASSERT_NE(L, nullptr);
    C->SetLabelPosition(lpTopCenter);
    EXPECT_LT(L->Left(), C->Left());
    EXPECT_EQ(L->Left(), C->Left() + (C->Width() - L->Width()) / 2);
    EXPECT_EQ(L->Top(), C->Top() - L->Height() - 4);
    C->SetEnabled(false);
    EXPECT_FALSE(L->Enabled());
}

TEST_F(KsgComboTest, DropButtonLooksInPixels) {
    TForm* F = ShownForm();
    TKsgComboBox* C = Combo(F);
    C->ButtonColor = TColor(0x0000FF);   // red
    C->SetBorderColor(TColor(0xFF0000));   // blue
    C->Invalidate();
    PumpUntilIdle();
    RECT W;
    GetWindowRect(C->Handle(), &W);
    const int Cw = C->ClientWidth(), Ch = C->ClientHeight();
    // The button's fill and its arrow in the middle.
    const int Bx = Cw - C->ButtonWidth() / 2;
    EXPECT_EQ(Shown(C->Handle(), Cw - 4, 4), 0xFF0000u);
    EXPECT_EQ(Shown(C->Handle(), Bx + 1, Ch / 2), 0x000000u);
    // The frame in the border colour.
    HDC Dc = GetWindowDC(C->Handle());
    const COLORREF Corner = GetPixel(Dc, 0, (W.Bottom - W.Top) / 2);
    ReleaseDC(C->Handle(), Dc);
    EXPECT_EQ(Corner, COLORREF(0xFF0000));
}
