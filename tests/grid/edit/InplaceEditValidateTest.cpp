// Validation of edited values: refusals keep the editor open with the balloon tip, corrections
// of the handler and of the cell checker land in the cell, undo sees one step per accepted edit,
// and a handler that raises leaves neither the unvalidated text nor a dead editor behind.
#include "grid/core/GridUnit.h"
#include "host/win/WinToolTips.h"
#include "tests/grid/edit/EditTestUtil.h"

using namespace EditTests;
using namespace TestSupport;

namespace {

class Validate : public EditFixture {};

// A visible balloon tip of this thread showing Text for the tool window Tool.
struct TBalloonQuery {
    HWND Tool;
    std::string Text;
    bool Found = false;
};

BOOL FindBalloon(HWND W, LPARAM L) {
    auto* Q = reinterpret_cast<TBalloonQuery*>(L);
    char16_t Cls[64] = {};
    GetClassNameW(W, Cls, 64);
    if (String(Cls) != String(ToolTipsClassName) || !IsWindowVisible(W)) return TRUE;
    TOOLINFOW Ti;
    char16_t Buf[256] = {};
    Ti.hwnd = Q->Tool;
    Ti.uId = reinterpret_cast<UINT_PTR>(Q->Tool);
    Ti.lpszText = Buf;
    SendMessageW(W, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&Ti));
    if (StringToUtf8(String(Buf)) == Q->Text) Q->Found = true;
    return Q->Found ? FALSE : TRUE;
}

bool BalloonShowing(HWND Tool, const std::string& Text) {
    TBalloonQuery Q{Tool, Text};
    EnumThreadWindows(GetCurrentThreadId(), FindBalloon, reinterpret_cast<LPARAM>(&Q));
    return Q.Found;
}

class UpperChecker : public TKivStringGridCheck {
public:
    using TKivStringGridCheck::TKivStringGridCheck;
    String Correct(int, int, const String& S) override { return AnsiUpperCase(S); }
};

}  // namespace

TEST_F(Validate, ARefusedValueKeepsTheEditorOpenWithTheBalloonTip) {
    Grid->InvalidEntryTitle = u"Invalid";
    Grid->InvalidEntryText = u"Not allowed here";
    Refuse = u"bad";
    Go(2, 3);
    Type(u"bad");
    Key(VK_RETURN);
    ASSERT_TRUE(Grid->EditMode);
    ASSERT_NE(Grid->NormalEdit(), nullptr);
    EXPECT_TRUE(Grid->NormalEdit()->Visible());
    EXPECT_EQ(StringToUtf8(Grid->NormalEdit()->Text()), "bad");
    EXPECT_EQ(Text(2, 3), "2,3");
    EXPECT_EQ(Grid->LastBalloonWindow(), Grid->NormalEdit()->Handle());
    EXPECT_TRUE(BalloonShowing(Grid->NormalEdit()->Handle(), "Not allowed here"));
    EXPECT_EQ(Undo->Count(), 0);
    EXPECT_EQ(Events.size(), 1u) << Joined();
    // Corrected and accepted: the balloon goes, the value lands once.
    Key('A', Ctrl);
    Type(u"good");
    Key(VK_RETURN);
    PumpUntilIdle();
    EXPECT_FALSE(Grid->EditMode);
    EXPECT_EQ(Text(2, 3), "good");
    EXPECT_EQ(Undo->Count(), 1);
    EXPECT_FALSE(BalloonShowing(Grid->NormalEdit()->Handle(), "Not allowed here"));
}

TEST_F(Validate, NoBalloonWithoutAnInvalidEntryText) {
    Refuse = u"bad";
    Go(2, 3);
    Type(u"bad");
    Key(VK_RETURN);
    EXPECT_TRUE(Grid->EditMode);
    EXPECT_EQ(Grid->LastBalloonWindow(), nullptr);
}

TEST_F(Validate, TheHandlersCorrectionLandsInTheCell) {
    Correct = u"fixed";
    Go(2, 3);
    Type(u"abc");
    Key(VK_RETURN);
    PumpUntilIdle();
    EXPECT_FALSE(Grid->EditMode);
    EXPECT_EQ(Text(2, 3), "fixed");
    ASSERT_EQ(Undo->Count(), 1);
    EXPECT_EQ(StringToUtf8(Undo->Items(0).Value), "fixed");
    EXPECT_EQ(StringToUtf8(Undo->Items(0).OrigValue), "2,3");
}

TEST_F(Validate, ARefusalWithACorrectionShowsAndWritesTheCorrection) {
    Refuse = u"bad";
    Correct = u"good";
    Go(2, 3);
    Type(u"bad");
    Key(VK_RETURN);
    EXPECT_TRUE(Grid->EditMode);
    EXPECT_EQ(Text(2, 3), "good");
    EXPECT_EQ(StringToUtf8(Grid->NormalEdit()->Text()), "good");
    EXPECT_EQ(Undo->Count(), 0);
}

TEST_F(Validate, TheCellCheckersCorrectionLandsInTheCell) {
    UpperChecker Checker(nullptr);
    Checker.AutoCorrect = true;
    Grid->SetCellChecker(&Checker);
    Grid->OnCellValidate = nullptr;
    Go(2, 3);
    Type(u"abc");
    Key(VK_RETURN);
    PumpUntilIdle();
    EXPECT_EQ(Text(2, 3), "ABC");
    EXPECT_EQ(Undo->Count(), 1);
    Grid->SetCellChecker(nullptr);
}

TEST_F(Validate, UndoSeesOneStepPerAcceptedEdit) {
    Go(2, 3);
    Type(u"one");
    Key(VK_RETURN);
    Go(3, 3);
    Type(u"two");
    Key(VK_RETURN);
    Go(3, 3);
    Key(VK_F2);
    Key(VK_RETURN);   // unchanged: no step
    PumpUntilIdle();
    ASSERT_EQ(Undo->Count(), 2);
    Undo->Undo();
    EXPECT_EQ(Text(3, 3), "3,3");
    EXPECT_EQ(Text(2, 3), "one");
    Undo->Undo();
    EXPECT_EQ(Text(2, 3), "2,3");
}

TEST_F(Validate, AnUnchangedTextRunsNoEventUnlessAlwaysValidate) {
    Go(2, 3);
    Key(VK_F2);
    Key(VK_RETURN);
    PumpUntilIdle();
    for (const auto& E : Events) EXPECT_EQ(E.rfind("validate", 0), std::string::npos) << Joined();
    Events.clear();
    Grid->AlwaysValidate = true;
    Go(2, 3);
    Key(VK_F2);
    Key(VK_RETURN);
    PumpUntilIdle();
    ASSERT_FALSE(Events.empty());
    EXPECT_EQ(Events[0], "validate 2,3 2,3");
    for (const auto& E : Events) EXPECT_EQ(E.rfind("changed", 0), std::string::npos) << Joined();
    EXPECT_EQ(Undo->Count(), 0);
}

TEST_F(Validate, AHandlerThatRaisesLeavesNoUnvalidatedTextAndEditingAlive) {
    Grid->OnCellValidate = [](TObject*, int, int, String&, bool&) { throw Exception(u"handler failed"); };
    Go(2, 3);
    Key(VK_F2);
    Grid->NormalEdit()->SetText(u"half");
    Grid->SetCurrentCell(u"half");   // as typed text reaches the cell
    EXPECT_THROW(Grid->ValidateCell(u"half"), Exception);
    EXPECT_EQ(Text(2, 3), "2,3");
    EXPECT_FALSE(Grid->FValidating);
    Grid->HideInplaceEdit();
    Grid->OnCellValidate = nullptr;
    Go(2, 3);
    Type(u"ok");
    Key(VK_RETURN);
    PumpUntilIdle();
    EXPECT_EQ(Text(2, 3), "ok");
}

TEST_F(Validate, AWideHandlerThatRaisesLeavesEditingAlive) {
    Grid->OnCellValidate = nullptr;
    Grid->OnCellValidateWide = [](TObject*, int, int, WideString&, bool&) { throw Exception(u"wide failed"); };
    Go(2, 3);
    Key(VK_F2);
    Grid->SetWideCells(2, 3, u"wide");
    EXPECT_THROW(Grid->ValidateCellWide(u"wide"), Exception);
    EXPECT_FALSE(Grid->FValidating);
    EXPECT_EQ(Text(2, 3), "2,3");
}

TEST_F(Validate, SelectingAnotherCellValidatesAndARefusalKeepsTheCell) {
    Refuse = u"bad";
    Kind = edSpinEdit;
    Grid->OnGetEditorProp = [this](TObject*, int, int, TEditLink*) { Grid->SpinEdit()->MaxValue = 1000; };
    Go(2, 3);
    Key(VK_F2);
    ASSERT_TRUE(Grid->SpinEdit()->Visible());
    Refuse = u"9";
    Grid->SpinEdit()->SetText(u"9");
    Click(4, 5);
    PumpUntilIdle();
    // The spin's value was stored, validated and refused: the old text is back, the spin open again.
    EXPECT_EQ(Text(2, 3), "2,3");
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_TRUE(Grid->SpinEdit()->Visible());
}

TEST_F(Validate, TheFollowedGridIsForgottenWhenItIsDestroyed) {
    Grid->FocusHelper()->Enabled = true;
    Go(2, 3);
    Key(VK_F2);
    EXPECT_EQ(KivGridUnit::UnitState().ActiveGrid, Grid);
    Key(VK_ESCAPE);
    delete Grid;
    Grid = nullptr;
    EXPECT_EQ(KivGridUnit::UnitState().ActiveGrid, nullptr);
    // Window moves after the grid's end reach no freed grid.
    Form->SetBounds(10, 10, 500, 300);
    PumpUntilIdle();
}
