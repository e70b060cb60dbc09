// The lookup popup of the typed edit: shown by typing, under the edit, driven by the edit's keys
// and by a click on its list, the chosen row written, hidden by Escape, Alt and leaving the edit.
#include "editors/KivEditLookupPopup.h"
#include "editors/KivEditPersist.h"
#include "host/rtl/Strings.h"
#include "tests/editors/EditorsTestUtil.h"

using namespace EditorsTests;
using namespace TestSupport;

namespace {
class KivEditLookupPopup : public EditorsTest {
protected:
    TKivEdit* LookupEdit(TForm* F) {
        auto* E = Place<TKivEdit>(F, 10, 10);
        TLookupSettings* L = E->Lookup();
        L->Enabled = true;
        L->AddPair(u"Lisboa", u"LIS");
        L->AddPair(u"Lima", u"LIM");
        L->DisplayList->Add(u"Linz");   // no value
        L->DisplayList->Add(u"Liverpool");
        L->DisplayList->Add(u"Lille");
        L->DisplayList->Add(u"Porto");
        L->DisplayCount = 3;
        E->SetFocus();
        PumpUntilIdle();
        return E;
    }
    static std::vector<String> Rows(TKivEdit* E) {
        std::vector<String> V;
        TStrings* Items = E->LookupWindow()->ListControl()->Items();
        for (int i = 0; i < Items->Count(); ++i) V.push_back(Items->Strings(i));
        return V;
    }
    static int Row(TKivEdit* E) { return E->LookupWindow()->ListControl()->ItemIndex(); }
};
}  // namespace

TEST_F(KivEditLookupPopup, TypingShowsTheMatchesUnderTheEdit) {
    TForm* F = ShownForm();
    TKivEdit* E = LookupEdit(F);
    TypeText(u"l");
    EXPECT_FALSE(E->LookupVisible());   // fewer than two characters
    TypeText(u"i");
    ASSERT_TRUE(E->LookupVisible());
    EXPECT_EQ(Rows(E), (std::vector<String>{u"Lille", u"Lima", u"Linz", u"Lisboa", u"Liverpool"}));
    EXPECT_EQ(Row(E), 0);
    TListHintWindow* W = E->LookupWindow();
    const TPoint Origin = E->ClientToScreen(TPoint(0, 0));
    EXPECT_EQ(W->Top(), Origin.Y + E->Height() - 6);
    EXPECT_GE(W->Left(), Origin.X + 8);
    // Five matches, three rows shown: three rows high and wider by a scroll arrow.
    EXPECT_EQ(W->Height(), 3 * 12 + 4);
    const int Wide = W->Width();
    E->Lookup()->DisplayCount = 5;   // all five fit: no scroll arrow
    PressKey(VK_BACK);
    TypeText(u"i");
    EXPECT_EQ(W->Height(), 5 * 12 + 4);
    EXPECT_EQ(Wide - W->Width(), GetSystemMetrics(SM_CXHSCROLL));
    TypeText(u"s");
    EXPECT_EQ(Rows(E), (std::vector<String>{u"Lisboa"}));
    EXPECT_EQ(W->Height(), 12 + 4);
    TypeText(u"x");
    EXPECT_FALSE(E->LookupVisible());   // no match
    PressKey(VK_BACK);
    EXPECT_TRUE(E->LookupVisible());
}

TEST_F(KivEditLookupPopup, KeysMoveTheSelectionAndReturnWritesTheChoice) {
    struct TCase {
        const char* Name;
        std::vector<WORD> Keys;
        int Row;                 // the selected row before Return
        const char16_t* Value;   // the value after Return
    };
    const TCase Cases[] = {
        {"Return takes the first row", {}, 0, u"Lille"},
        {"Down twice", {VK_DOWN, VK_DOWN}, 2, u"Linz"},
        {"Down stops at the end", {VK_END, VK_DOWN}, 4, u"Liverpool"},
        {"Up stops at the top", {VK_DOWN, VK_UP, VK_UP}, 0, u"Lille"},
        {"End then Home", {VK_END, VK_HOME}, 0, u"Lille"},
        {"Page Down by three rows", {VK_NEXT}, 3, u"LIS"},
        {"Page Down near the end goes to the last", {VK_NEXT, VK_NEXT}, 4, u"Liverpool"},
        {"Page Up within the first page goes to the top", {VK_DOWN, VK_DOWN, VK_PRIOR}, 0, u"Lille"},
        {"Page Up from beyond the first page", {VK_END, VK_PRIOR}, 1, u"LIM"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TForm* F = ShownForm();
        TKivEdit* E = LookupEdit(F);
        TypeText(u"li");
        ASSERT_TRUE(E->LookupVisible());
        for (WORD K : C.Keys) PressKey(K);
        EXPECT_EQ(Row(E), C.Row);
        PressKey(VK_RETURN);
        EXPECT_FALSE(E->LookupVisible());
        EXPECT_EQ(E->Text(), String(C.Value));
        EXPECT_EQ(Selection(E->Handle()), std::make_pair(0, Length(String(C.Value))));
        EXPECT_TRUE(E->Focused());
        F->Hide();
    }
}

TEST_F(KivEditLookupPopup, EscapeAltAndLeavingTheEditHideThePopup) {
    TForm* F = ShownForm();
    TKivEdit* E = LookupEdit(F);
    auto* Other = Place<TKivEdit>(F, 10, 60);
    E->SetFocus();
    PumpUntilIdle();
    TypeText(u"li");
    ASSERT_TRUE(E->LookupVisible());
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(E->LookupVisible());
    EXPECT_EQ(E->Text(), u"li");
    TypeText(u"m");
    ASSERT_TRUE(E->LookupVisible());
    PressKey(VK_MENU);
    EXPECT_FALSE(E->LookupVisible());
    TypeText(u"a");
    ASSERT_TRUE(E->LookupVisible());
    Other->SetFocus();
    PumpUntilIdle();
    EXPECT_FALSE(E->LookupVisible());
    EXPECT_EQ(E->Text(), u"lima");
    // While hidden, Up and Down leave the value alone.
    E->SetFocus();
    PumpUntilIdle();
    PressKey(VK_DOWN);
    EXPECT_FALSE(E->LookupVisible());
    EXPECT_EQ(E->Text(), u"lima");
}

TEST_F(KivEditLookupPopup, AClickOnTheListChoosesThatRow) {
    TForm* F = ShownForm();
    TKivEdit* E = LookupEdit(F);
    String Seen;
    int SeenIndex = -1;
    E->OnLookupSelect = [&](TObject*, String& V) { Seen = V; };
    E->OnLookupIndexSelect = [&](TObject*, int Index, String& V) {
        SeenIndex = Index;
        V = V + u"!";
    };
    TypeText(u"li");
    ASSERT_TRUE(E->LookupVisible());
    TListBoxTab* List = E->LookupWindow()->ListControl();
    const TRect R = List->ItemRect(1);
    Click(List->Handle(), POINT{R.Left + 5, R.Top + 4});
    PumpUntilIdle();
    EXPECT_FALSE(E->LookupVisible());
    EXPECT_EQ(Seen, u"LIM");
    EXPECT_EQ(SeenIndex, 1);   // Lima is the second entry of the list
    EXPECT_EQ(E->Text(), u"LIM!");
}

TEST_F(KivEditLookupPopup, MultiCompletesThePartAfterTheLastSeparator) {
    TForm* F = ShownForm();
    auto* E = Place<TKivEdit>(F, 10, 10);
    TLookupSettings* L = E->Lookup();
    L->Enabled = L->Multi = true;
    for (const char16_t* S : {u"green", u"grey", u"red"}) L->DisplayList->Add(S);
    E->SetFocus();
    PumpUntilIdle();
    TypeText(u"red;gre");
    ASSERT_TRUE(E->LookupVisible());
    EXPECT_EQ(Rows(E), (std::vector<String>{u"green", u"grey"}));
    PressKey(VK_RETURN);
    EXPECT_EQ(E->Text(), u"red;green;");
    EXPECT_EQ(Selection(E->Handle()), std::make_pair(10, 10));
    // The list opens right of the first part.
    TypeText(u"gr");
    ASSERT_TRUE(E->LookupVisible());
    const TPoint Origin = E->ClientToScreen(TPoint(0, 0));
    EXPECT_GT(E->LookupWindow()->Left(), Origin.X + 8 + 20);
}

TEST_F(KivEditLookupPopup, TheListShowsTheLookupColourAndTheSelectedRow) {
    TForm* F = ShownForm();
    TKivEdit* E = LookupEdit(F);
    E->Lookup()->Color = TColor(0x00FFFF);   // yellow
    TypeText(u"li");
    ASSERT_TRUE(E->LookupVisible());
    PumpUntilIdle();
    TListBoxTab* List = E->LookupWindow()->ListControl();
    HDC Dc = GetWindowDC(List->Handle());
    const COLORREF Unselected = GetPixel(Dc, List->ClientWidth() - 3, 12 + 6);
    const COLORREF Selected = GetPixel(Dc, List->ClientWidth() - 3, 6);
    ReleaseDC(List->Handle(), Dc);
    EXPECT_EQ(Unselected & 0xFFFFFF, 0x00FFFFu);
    EXPECT_EQ(Selected & 0xFFFFFF, ColorToRGB(clHighlight) & 0xFFFFFF);
}
