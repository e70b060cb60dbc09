// One row per editor type built here: how its editor opens (F2, a typed character, a click on
// the current cell, a double click), the start character it takes over, the value written back
// on Return, nothing written on Escape, and the editing events in their order.
#include <functional>
#include "host/rtl/DateFormat.h"
#include "host/rtl/FormatSettings.h"
#include "tests/grid/edit/EditTestUtil.h"

using namespace EditTests;
using namespace TestSupport;

namespace {

enum class TEd { Inplace, Spin, EditBtn, Unit, Check, Button, Date, DateTime };

struct TKindCase {
    TEditorType Kind;
    const char* Name;
    TEd Editor;
    // Typed into the grid: the first character opens the editor and is taken over when
    // TakesStart; the rest goes to the open editor.
    const char16_t* Typed;
    bool TakesStart;
    // The editor's text after typing, and the cell's text after the accepting key.
    const char* Shown;
    const char* Written;
    // The accepting key (Return; Space on a push button, whose caption goes through the
    // ellipsis event into the cell without validation, and then Down leaves it).
    WORD Accept = VK_RETURN;
};

// Cells start as "c,r"; the edited cell is (2, 3) and holds "2,3" (a spin reads 2 from it).
const TKindCase Cases[] = {
    {edNormal, "Normal", TEd::Inplace, u"xy", true, "xy", "xy"},
    {edNumeric, "Numeric", TEd::Inplace, u"5a-1", true, "51", "51"},
    {edPositiveNumeric, "PositiveNumeric", TEd::Inplace, u"4-2", true, "42", "42"},
    {edFloat, "Float", TEd::Inplace, u"1,2.5.", true, "12.5", "12.5"},
    {edPositiveFloat, "PositiveFloat", TEd::Inplace, u"2-.5", true, "2.5", "2.5"},
    {edCapital, "Capital", TEd::Inplace, u"ab", true, "AB", "AB"},
    {edUpperCase, "UpperCase", TEd::Inplace, u"cd", true, "CD", "CD"},
    {edLowerCase, "LowerCase", TEd::Inplace, u"EF", true, "ef", "ef"},
    {edMixedCase, "MixedCase", TEd::Inplace, u"ab cd", true, "Ab Cd", "Ab Cd"},
    {edPassword, "Password", TEd::Inplace, u"pw", true, "pw", "pw"},
    {edValidChars, "ValidChars", TEd::Inplace, u"axbyc", true, "abc", "abc"},
    {edSpinEdit, "Spin", TEd::Spin, u"7", true, "7", "7"},
    {edFloatSpinEdit, "FloatSpin", TEd::Spin, u"2.5", true, "2.5", "2.50"},
    {edEditBtn, "EditBtn", TEd::EditBtn, u"ab", true, "ab", "ab"},
    {edNumericEditBtn, "NumericEditBtn", TEd::EditBtn, u"3x4", true, "34", "34"},
    {edFloatEditBtn, "FloatEditBtn", TEd::EditBtn, u"1.2.5", true, "1.25", "1.25"},
    {edUnitEditBtn, "UnitEditBtn", TEd::Unit, u"8", true, "8", "8"},
    {edCheckBox, "CheckBox", TEd::Check, u"z", false, "2,3", "2,3"},
    {edButton, "Button", TEd::Button, u"z", false, "2,3", "2,3!", VK_SPACE},
};

class EditorKinds : public EditFixture, public ::testing::WithParamInterface<TKindCase> {
protected:
    TFormatSettings Saved = FormatSettings;
    void SetUp() override {
        FormatSettings.DecimalSeparator = u'.';
        FormatSettings.ThousandSeparator = u',';
        EditFixture::SetUp();
        Kind = GetParam().Kind;
        Grid->ValidChars = u"abc";
        Grid->OnEllipsClick = [](TObject*, int, int, String& S) { S += u"!"; };
    }
    void TearDown() override {
        EditFixture::TearDown();
        FormatSettings = Saved;
    }
    // The control that edits now.
    TWinControl* Editor() {
        switch (GetParam().Editor) {
            case TEd::Inplace: return Grid->NormalEdit();
            case TEd::Spin: return Grid->SpinEdit();
            case TEd::EditBtn: return Grid->BtnEdit();
            case TEd::Unit: return Grid->BtnUnitEdit();
            case TEd::Check: return Grid->EditCheck();
            case TEd::Button: return Grid->GridButton();
            case TEd::Date: return Grid->GetDatePicker();
            case TEd::DateTime: return Grid->DateAndTimePicker();
        }
        return nullptr;
    }
    bool EditorOpen() {
        TWinControl* E = Editor();
        return E && E->HandleAllocated() && IsWindowVisible(E->Handle()) && Grid->EditMode;
    }
    std::string EditorText() {
        TWinControl* E = Editor();
        if (auto* C = dynamic_cast<TCustomEdit*>(E)) return StringToUtf8(C->Text());
        if (auto* B = dynamic_cast<TButtonControl*>(E)) return StringToUtf8(B->Caption());
        return std::string();
    }
};

}  // namespace

TEST_P(EditorKinds, OpensByKeyAndEscapeWritesNothing) {
    const TKindCase& K = GetParam();
    Go(2, 3);
    Key(VK_F2);
    ASSERT_TRUE(EditorOpen()) << K.Name;
    EXPECT_EQ(Grid->CurrentEditor(), K.Kind);
    EXPECT_EQ(FocusControl(), Editor());
    Key(VK_ESCAPE);
    EXPECT_FALSE(Grid->EditMode);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(Text(2, 3), "2,3");
    EXPECT_EQ(Undo->Count(), 0);
    EXPECT_EQ(FocusControl(), Grid);
    // The edit ends once and nothing is validated or changed.
    EXPECT_EQ(Events, (std::vector<std::string>{"editingdone", "editcelldone 2,3"})) << Joined();
}

TEST_P(EditorKinds, OpensByCharacterAndReturnWritesOnce) {
    const TKindCase& K = GetParam();
    Go(2, 3);
    Type(K.Typed);
    ASSERT_TRUE(EditorOpen()) << K.Name;
    // A special editor took the start character over; the default edit got it as a keystroke.
    if (K.Editor != TEd::Inplace) {
        EXPECT_EQ(Grid->StartEditChar(), Char(0));
    }
    EXPECT_EQ(EditorText(), K.Shown);
    Key(K.Accept);
    if (K.Accept == VK_SPACE) Key(VK_DOWN);
    PumpUntilIdle();
    EXPECT_FALSE(Grid->EditMode);
    EXPECT_EQ(Text(2, 3), K.Written);
    const bool Changed = std::string(K.Written) != "2,3";
    if (K.Accept != VK_RETURN) return;
    EXPECT_EQ(Undo->Count(), Changed ? 1 : 0);
    if (Changed) {
        const std::string V = "validate 2,3 ";
        ASSERT_GE(Events.size(), 4u) << Joined();
        EXPECT_EQ(Events[0].rfind(V, 0), 0u) << Joined();
        EXPECT_EQ(Events[1], "changed 2,3") << Joined();
        EXPECT_EQ(Events[2], "editingdone") << Joined();
        EXPECT_EQ(Events[3], "editcelldone 2,3") << Joined();
        EXPECT_EQ(Events.size(), 4u) << Joined();
    }
}

TEST_P(EditorKinds, OpensByClickOnTheCurrentCellAndByDoubleClickOnly) {
    const TKindCase& K = GetParam();
    Click(2, 3);
    Settle();
    Click(2, 3);
    EXPECT_TRUE(EditorOpen()) << K.Name << ": a click on the current cell";
    Key(VK_ESCAPE);
    Settle();
    Go(3, 4);
    Settle();
    // With EditOnDblClickOnly a double click opens the editor (a single click does not).
    Grid->MouseActions()->EditOnDblClickOnly = true;
    Click(2, 3);
    EXPECT_FALSE(EditorOpen()) << K.Name << ": a single click";
    Settle();
    Go(3, 4);
    Settle();
    DoubleClick(2, 3);
    EXPECT_TRUE(EditorOpen()) << K.Name << ": a double click";
    EXPECT_EQ(Grid->Col(), 2);
    Key(VK_ESCAPE);
    EXPECT_EQ(Text(2, 3), "2,3");    // Once the edit is done the next edit again needs a double click.
    PumpUntilIdle();
    EXPECT_FALSE(Grid->Options().Contains(goEditing));
    Settle();
    Click(2, 3);
    PumpUntilIdle();
    EXPECT_FALSE(Grid->EditMode) << K.Name << ": a click after the edit";
}

// With DirectEdit a single click on another cell moves there and opens its editor.
TEST_P(EditorKinds, DirectEditOpensByOneClick) {
    const TKindCase& K = GetParam();
    Grid->MouseActions()->DirectEdit = true;
    Go(3, 4);
    Settle();
    Click(2, 3);
    PumpUntilIdle();
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 3);
    ASSERT_TRUE(EditorOpen()) << K.Name;
    EXPECT_EQ(Grid->CurrentEditor(), K.Kind);
    Key(VK_ESCAPE);
    PumpUntilIdle();
    EXPECT_FALSE(Grid->EditMode);
    EXPECT_EQ(Text(2, 3), "2,3");
    EXPECT_EQ(Undo->Count(), 0);
}

// With RangeSelectAndEdit and goEditing off, typing opens the editor and the typed text reaches
// it once.
TEST_P(EditorKinds, RangeSelectAndEditOpensByCharacter) {
    const TKindCase& K = GetParam();
    Grid->SetOptions(Grid->Options() - TGridOptions{goEditing});
    Grid->MouseActions()->RangeSelectAndEdit = true;
    Go(2, 3);
    const String T = K.Typed;
    TypeText(T.substr(0, 1));
    PumpUntilIdle();
    ASSERT_TRUE(EditorOpen()) << K.Name;
    if (T.size() > 1) TypeText(T.substr(1));
    PumpUntilIdle();
    EXPECT_EQ(EditorText(), K.Shown) << K.Name;
    Key(VK_ESCAPE);
    PumpUntilIdle();
    EXPECT_FALSE(Grid->EditMode) << K.Name;
    EXPECT_EQ(Text(2, 3), "2,3");
}

// With AlwaysEdit the editor opens on the cell an arrow key reaches.
TEST_P(EditorKinds, AlwaysEditOpensOnTheReachedCell) {
    const TKindCase& K = GetParam();
    Grid->Navigation()->AlwaysEdit = true;
    Go(2, 2);
    Key(VK_DOWN);
    PumpUntilIdle();
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_TRUE(EditorOpen()) << K.Name;
    EXPECT_EQ(Grid->CurrentEditor(), K.Kind);
    Grid->Navigation()->AlwaysEdit = false;
    Key(VK_ESCAPE);
    PumpUntilIdle();
    EXPECT_FALSE(Grid->EditMode) << K.Name;
    EXPECT_EQ(Text(2, 3), "2,3");
}

INSTANTIATE_TEST_SUITE_P(Table, EditorKinds, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TKindCase>& I) { return std::string(I.param.Name); });

namespace {
// The editors of their own (every kind but the default edit, whose keys the key-routing table of
// EditorKeyRoutingTest covers).
std::vector<TKindCase> OwnEditorCases() {
    std::vector<TKindCase> R;
    for (const TKindCase& C : Cases)
        if (C.Editor != TEd::Inplace) R.push_back(C);
    return R;
}

class OwnEditorKinds : public EditorKinds {};
}  // namespace

// Tab (with goTabs) and Return hand the editor back to the grid: Tab writes, closes and moves to
// the next editable cell; Return writes and closes in place (a push button is clicked by Return
// and stays; Tab and Return are no keys of a check box or push button, whose editor Tab closes
// through the focus leaving it).
TEST_P(OwnEditorKinds, TabAndReturnHandTheEditorBackToTheGrid) {
    const TKindCase& K = GetParam();
    const bool OwnKeys = K.Editor == TEd::Check || K.Editor == TEd::Button;
    Grid->SetOptions(Grid->Options() + TGridOptions{goTabs});
    Grid->Navigation()->AdvanceAutoEdit = false;   // the reached cell's editor stays closed
    Go(2, 3);
    Key(VK_F2);
    ASSERT_TRUE(EditorOpen()) << K.Name;
    // The cell gets what the editor shows (a spin shows the number it read from "2,3").
    const std::string Shown = OwnKeys ? "2,3" : EditorText();
    Key(VK_TAB);
    PumpUntilIdle();
    EXPECT_FALSE(EditorOpen()) << K.Name << ": Tab";
    if (!OwnKeys) {
        EXPECT_EQ(Grid->Col(), 3) << K.Name;
        EXPECT_EQ(Grid->Row(), 3) << K.Name;
        EXPECT_EQ(FocusControl(), Grid) << K.Name;
    }
    EXPECT_EQ(Text(2, 3), Shown);
    if (K.Editor == TEd::Button) return;
    Go(2, 4);
    Key(VK_F2);
    ASSERT_TRUE(EditorOpen()) << K.Name;
    const std::string Shown4 = OwnKeys ? "2,4" : EditorText();
    Key(VK_RETURN);
    PumpUntilIdle();
    EXPECT_FALSE(EditorOpen()) << K.Name << ": Return";
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 4);
    EXPECT_EQ(FocusControl(), Grid) << K.Name;
    EXPECT_EQ(Text(2, 4), Shown4);
}

INSTANTIATE_TEST_SUITE_P(Table, OwnEditorKinds, ::testing::ValuesIn(OwnEditorCases()),
                         [](const ::testing::TestParamInfo<TKindCase>& I) { return std::string(I.param.Name); });
