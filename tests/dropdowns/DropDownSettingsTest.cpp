// The attached label, copying settings between dropdowns, the item colours of the styles, the
// focused look of a value that cannot be typed, the wheel and the owner's caption.
#include "dropdowns/KivItemSelector.h"
#include "host/vcl/StdCtrls.h"
#include "tests/dropdowns/DropDownTestUtil.h"

using namespace DropDownTests;
using namespace TestSupport;

namespace {

TEST_F(DropDownTest, TheLabelStandsWhereItsPositionSaysAndFollowsTheDropdown) {
    TForm* F = ShownForm();
    auto* D = Place<TKivCustomDropDown>(F, 100, 50);
    D->SetLabelCaption(u"Name");
    TLabel* L = D->EditLabel();
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(L->Parent(), F);
    EXPECT_EQ(L->Left(), 100 - L->Width() - 4);
    EXPECT_EQ(L->Top(), 50);
    D->SetLabelPosition(lpLeftCenter);
    EXPECT_EQ(L->Top(), 50 + (D->Height() - L->Height()) / 2);
    D->SetLabelPosition(lpTopLeft);
    EXPECT_EQ(L->Left(), 100);
    EXPECT_EQ(L->Top(), 50 - L->Height() - 4);
    D->SetLabelPosition(lpRighBottom);
    D->SetLabelMargin(10);
    EXPECT_EQ(L->Left(), 100 + D->Width() + 10);
    EXPECT_EQ(L->Top(), 50 + D->Height() - L->Height());
    D->SetBounds(120, 70, D->Width(), D->Height());
    EXPECT_EQ(L->Left(), 120 + D->Width() + 10);
    int Clicks = 0;
    D->OnLabelClick = [&](TObject* S) {
        EXPECT_EQ(S, D);
        ++Clicks;
    };
    L->Click();
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(U8(D->LabelCaption()), "Name");
}

TEST_F(DropDownTest, AssignCopiesSettingsButNotTheTextAndIgnoresOtherSources) {
    TForm* F = ShownForm();
    auto* A = Place<TKivCustomDropDown>(F, 10, 10);
    auto* B = Place<TKivCustomDropDown>(F, 10, 40);
    A->SetEditType(etFloat);
    A->SetPrecision(3);
    A->SetPrefix(u"$");
    A->DropDownColor = 0x123456;
    A->DropDownHeader()->Caption = u"Head";
    A->SetDropDownButtonWidth(25);
    A->SetText(u"1");
    B->SetText(u"mine");
    B->Assign(A);
    EXPECT_EQ(B->EditType(), etFloat);
    EXPECT_EQ(B->Precision(), 3);
    EXPECT_EQ(U8(B->Prefix()), "$");
    EXPECT_EQ(B->DropDownColor, TColor(0x123456));
    EXPECT_EQ(U8(B->DropDownHeader()->Caption), "Head");
    EXPECT_EQ(B->DropDownButtonWidth(), 25);
    EXPECT_EQ(U8(B->RawText()), "mine");
    TKivButtonAppearance Other;
    EXPECT_NO_THROW(B->Assign(&Other));
}

TEST_F(DropDownTest, ItemAppearanceTakesTheHotAndSelectedColoursOfAStyle) {
    TForm* F = ShownForm();
    auto* D = Place<TKivCustomDropDown>(F, 10, 10);
    TItemAppearance A;
    A.BorderColorHot = 0x111111;
    D->ApplyItemAppearanceStyle(&A, tsCustom);
    EXPECT_EQ(A.BorderColorHot, TColor(0x111111)) << "custom changes nothing";
    D->ApplyItemAppearanceStyle(&A, tsWindows7);
    EXPECT_EQ(A.BorderColorHot, clNone);
    EXPECT_EQ(A.ColorHot, TColor(0xFDFBFA));
    EXPECT_EQ(A.BorderColor, TColor(0xCEA27D));
    EXPECT_EQ(A.EdgeColor, TColor(0xE0C5AE));
    D->ApplyItemAppearanceStyle(&A, tsWindowsXP);
    EXPECT_EQ(A.ColorSelected, clHighlight);
    EXPECT_EQ(A.ColorSelectedTo, clNone);
    EXPECT_EQ(A.ColorSelectedText, clHighlightText);
    EXPECT_EQ(A.BorderColorTop, clNone);
    D->ApplyItemAppearanceStyle(&A, tsOffice2007Luna);
    EXPECT_EQ(A.BorderColorTop, TColor(0xF4FEFF));
    EXPECT_EQ(A.ColorMirrorSelectedTo, TColor(0x7AE1FE));
}

TEST_F(DropDownTest, AFocusedNonEditableValueShowsWhiteOnHighlightInABlackFrame) {
    TForm* F = ShownForm();
    auto* D = Place<TKivCustomDropDown>(F, 10, 10);
    D->SetText(u"MMMM");
    D->SetEditorEnabled(false);
    D->SetFocus();
    PumpUntilIdle();
    D->Invalidate();
    PumpUntilIdle();
    using VclTests::Rgb;
    using VclTests::ShownColour;
    EXPECT_EQ(ShownColour(D, 2, 2), 0x000000u);
    EXPECT_EQ(ShownColour(D, 150, D->Height() / 2), Rgb(clHighlight));
    bool White = false;
    for (int X = 4; X < 60 && !White; ++X)
        for (int Y = 4; Y < D->Height() - 4 && !White; ++Y) White = ShownColour(D, X, Y) == Rgb(clHighlightText);
    EXPECT_TRUE(White) << "the value in the highlight text colour";
}

class TWheelDropDown : public TProbeDropDown {
public:
    using TProbeDropDown::TProbeDropDown;
    int Next = 0, Previous = 0;

protected:
    void SelectNextItem() override { ++Next; }
    void SelectPreviousItem() override { ++Previous; }
};

TEST_F(DropDownTest, TheWheelOverTheEditStepsItemsAndTheOwnerKeepsItsCaptionActive) {
    TForm* F = ShownForm();
    auto* D = Place<TWheelDropDown>(F, 10, 10);
    D->SetFocus();
    PumpUntilIdle();
    Wheel(D->Handle(), POINT{20, 10}, -1);
    Wheel(D->Handle(), POINT{20, 10}, 2);
    EXPECT_EQ(D->Next, 1);
    EXPECT_GE(D->Previous, 1);
    D->ShowDropDown();
    PumpUntilIdle();
    EXPECT_TRUE(D->DropDownForm()->Active() || GetActiveWindow() == D->DropDownForm()->Handle());
    EXPECT_EQ(GetWindowLongPtrW(D->DropDownForm()->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, LONG_PTR(WS_EX_TOPMOST));
}
}  // namespace
