// The track bar and memo dropdowns end to end, cancel included.
#include "dropdowns/KivTrackBarDropDown.h"
#include "tests/dropdowns/DropDownTestUtil.h"

using namespace DropDownTests;
using namespace TestSupport;

namespace {

TEST_F(DropDownTest, TrackBarUpLowersAndDownRaisesWithinTheRangeInWholeSteps) {
    TForm* F = ShownForm();
    auto* D = Place<TKivTrackBarDropDown>(F, 10, 10);
    D->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(D->Position(), 0);
    PressKey(VK_UP);
    EXPECT_EQ(D->Position(), 0) << "no step below Min";
    for (int I = 1; I <= 12; ++I) PressKey(VK_DOWN);
    EXPECT_EQ(D->Position(), 10);
    D->SetFrequency(3);
    D->SetPosition(9);
    PressKey(VK_DOWN);
    EXPECT_EQ(D->Position(), 9) << "12 is above Max: no partial step";
    PressKey(VK_UP);
    EXPECT_EQ(D->Position(), 6);
}

TEST_F(DropDownTest, TrackBarDragAcrossTheEditMovesByPageSizePixels) {
    TForm* F = ShownForm();
    auto* D = Place<TKivTrackBarDropDown>(F, 10, 10);
    MouseDown(D->Handle(), POINT{20, 10});
    MouseMove(D->Handle(), POINT{27, 10});
    EXPECT_EQ(D->Position(), 3);
    MouseMove(D->Handle(), POINT{28, 10});
    EXPECT_EQ(D->Position(), 3) << "a 1-pixel move adds nothing";
    MouseUp(D->Handle(), POINT{28, 10});
    D->ShowDropDown();   // the click handling may have opened it: a drag leaves it usable
}

TEST_F(DropDownTest, TrackBarPopupChoosesWithKeysAndEscapeRestoresThePositionOfTheOpening) {
    TForm* F = ShownForm();
    auto* D = Place<TKivTrackBarDropDown>(F, 10, 10);
    int TrackChanges = 0;
    D->OnTrackChange = [&](TObject*) { ++TrackChanges; };
    D->SetText(u"4");
    EXPECT_EQ(D->Position(), 4) << "a written text moves the position";
    D->SetFocus();
    PumpUntilIdle();
    PressKey(VK_DOWN, Alt);
    ASSERT_TRUE(D->DroppedDown());
    EXPECT_TRUE(D->TrackBar()->Focused());
    EXPECT_EQ(D->TrackBar()->Position(), 4);
    PressKey(VK_RIGHT);
    PressKey(VK_RIGHT);
    EXPECT_EQ(D->Position(), 6);
    EXPECT_EQ(U8(D->GetText()), "6");
    EXPECT_GE(TrackChanges, 2);
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(D->Position(), 4);
    EXPECT_EQ(U8(D->GetText()), "4");
    // Return keeps the choice; so does a click outside (no cancel on deactivation).
    PressKey(VK_DOWN, Alt);
    PressKey(VK_RIGHT);
    PressKey(VK_RETURN);
    EXPECT_EQ(D->Position(), 5);
    PressKey(VK_DOWN, Alt);
    PressKey(VK_RIGHT);
    Click(F->Handle(), POINT{300, 150});
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(D->Position(), 6);
}

TEST_F(DropDownTest, TrackBarTakesItsPositionFromATextWrittenBeforeItHasAWindow) {
    TForm* F = MakeForm();
    auto* D = new TKivTrackBarDropDown(F);
    D->SetText(u"3");
    EXPECT_EQ(D->Position(), 3);
    D->SetParent(F);
    F->Show();
    PumpUntilIdle();
    D->ShowDropDown();
    EXPECT_EQ(D->TrackBar()->Position(), 3);
}

TEST_F(DropDownTest, TrackBarEditTypedEmptyNeverRaises) {
    TForm* F = ShownForm();
    auto* D = Place<TKivTrackBarDropDown>(F, 10, 10);
    D->SetEditorEnabled(true);
    D->SetText(u"7");
    EXPECT_EQ(D->Position(), 7);
    D->SetFocus();
    PumpUntilIdle();
    PressKey(VK_END);
    EXPECT_NO_THROW(PressKey(VK_BACK));
    EXPECT_EQ(U8(D->GetText()), "");
    EXPECT_EQ(D->Position(), 7);
    TypeText(u"3");
    EXPECT_EQ(D->Position(), 3);
}

TEST_F(DropDownTest, MemoSummaryShowsTheFirstLineAndAnEllipsisWhenNotEditable) {
    TForm* F = ShownForm();
    auto* D = Place<TKivMemoDropDown>(F, 10, 10);
    D->SetEditorEnabled(false);
    D->MemoText()->SetText(u"one\ntwo");
    EXPECT_EQ(U8(D->RawText()), "one...");
    D->MemoText()->SetText(u"one");
    EXPECT_EQ(U8(D->RawText()), "one");
    D->MemoText()->SetText(u"a very long first line that never fits into the edit at all, not even nearly");
    const String Shown = D->RawText();
    EXPECT_EQ(U8(Shown.substr(Shown.size() - 3)), "...");
    EXPECT_LT(Shown.size(), D->MemoText()->Strings(0).size());
    D->SetEditorEnabled(true);
    D->MemoText()->SetText(u"one\ntwo");
    EXPECT_EQ(U8(D->RawText()), "one\r\ntwo\r\n");
}

TEST_F(DropDownTest, MemoEscapeDiscardsTheEditAndAClickOutsideKeepsIt) {
    TForm* F = ShownForm();
    auto* D = Place<TKivMemoDropDown>(F, 10, 10);
    D->SetEditorEnabled(false);
    D->MemoText()->SetText(u"first\nsecond");
    D->SetFocus();
    PumpUntilIdle();
    PressKey(VK_F4);
    ASSERT_TRUE(D->DroppedDown());
    ASSERT_TRUE(D->Memo()->Focused());
    PressKey(VK_END, Ctrl);
    PressKey(VK_RETURN);   // a new line in the memo, not a close
    EXPECT_TRUE(D->DroppedDown());
    TypeText(u"third");
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(D->MemoText()->Count(), 2);
    EXPECT_EQ(U8(D->MemoText()->Strings(1)), "second");
    EXPECT_EQ(U8(D->RawText()), "first...");

    PressKey(VK_F4);
    ASSERT_TRUE(D->DroppedDown());
    PressKey(VK_END, Ctrl);   // the start of the empty line after the last line break
    TypeText(u"third");
    PressKey(VK_RETURN);
    TypeText(u"fourth");
    Click(F->Handle(), POINT{300, 150});
    EXPECT_FALSE(D->DroppedDown());
    ASSERT_EQ(D->MemoText()->Count(), 4);
    EXPECT_EQ(U8(D->MemoText()->Strings(2)), "third");
    EXPECT_EQ(U8(D->MemoText()->Strings(3)), "fourth");
}

TEST_F(DropDownTest, MemoTypingInTheEditReplacesTheTextAndAutoDropOpensOnceOnEntry) {
    TForm* F = ShownForm();
    auto* Other = Place<TKivCustomDropDown>(F, 10, 60);
    auto* D = Place<TKivMemoDropDown>(F, 10, 10);
    Other->SetFocus();
    PumpUntilIdle();
    D->SetFocus();
    PumpUntilIdle();
    D->SelectAll();
    TypeText(u"typed");
    EXPECT_EQ(U8(D->MemoText()->Text()), "typed\r\n");
    D->AutoDrop = true;
    Other->SetFocus();
    PumpUntilIdle();
    D->SetFocus();
    PumpUntilIdle();
    EXPECT_TRUE(D->DroppedDown());
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_TRUE(D->Focused());
    PumpUntilIdle();
    EXPECT_FALSE(D->DroppedDown()) << "the focus coming back does not reopen it";
}
}  // namespace
