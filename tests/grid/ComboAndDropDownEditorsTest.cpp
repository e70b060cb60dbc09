// The combo, rich-text, custom and dropdown editors over a cell, driven through real key
// messages: one row per editor type with how it opens (a typed character), the character it
// takes over, the value written on Return, nothing written on Escape, the events in order and
// where Tab, Return and Escape leave the focus.
#include "grid/edit/KivGridCombo.h"
#include "grid/edit/KivGridCustomEditor.h"
#include "grid/edit/KivGridDropDownEditors.h"
#include "grid/edit/KivGridRichEditor.h"
#include "host/vcl/StdCtrls.h"
#include "host/win/WinKeys.h"
#include "tests/grid/GridInputTest.h"
#include "tests/grid/EditBoxLink.h"

using namespace GridTests;

namespace {
class ComboAndDropDownEditors : public GridInput {
protected:
    std::vector<std::string> Events;
    TEditorType Kind = edNormal;
    TEditBoxLink* Link = nullptr;

    void SetUp() override {
        GridInput::SetUp();
        Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
        Grid->SetCells(1, 1, u"old");
        Grid->OnGetEditorType = [this](TObject*, int ACol, int, TEditorType& E) {
            if (ACol == 1) E = Kind;
        };
        Grid->OnGetEditorProp = [this](TObject*, int, int, TEditLink*) { Events.push_back("prop"); };
        Grid->OnEditingDone = [this](TObject*) { Events.push_back("done"); };
        Grid->OnEditCellDone = [this](TObject*, int C, int R) {
            Events.push_back("celldone " + std::to_string(C) + "," + std::to_string(R));
        };
        Link = new TEditBoxLink(Form);
        Grid->EditLink = Link;
        Grid->ClearComboString();
        for (const char16_t* S : {u"apple", u"banana", u"7up"}) Grid->AddComboString(S);
    }
    void Select(int c, int r) {
        Grid->SetCol(c);
        Grid->SetRow(r);
        Grid->SetFocus();
        TestSupport::PumpUntilIdle();
    }
    // Focus of the open editor: its own window or a child of it (a combo's edit).
    bool EditorFocused() {
        if (!Grid->EditCtrl) return false;
        HWND F = GetFocus();
        return F && (F == Grid->EditCtrl->Handle() || IsChild(Grid->EditCtrl->Handle(), F));
    }
    // The first character opens the edit; the others are typed once it has the focus.
    void TypeRow(const char16_t* Typed) {
        const String S = Typed;
        TestSupport::TypeText(S.substr(0, 1));
        TestSupport::PumpUntilIdle();
        if (S.size() > 1) TestSupport::TypeText(S.substr(1));
        TestSupport::PumpUntilIdle();
    }
    std::string Joined() const {
        std::string S;
        for (const auto& E : Events) S += (S.empty() ? "" : " | ") + E;
        return S;
    }
    std::string EditorText() { return Grid->EditCtrl ? StringToUtf8(Grid->EditCtrl->Text()) : std::string(); }
};

struct TKindRow {
    TEditorType Type;
    const char16_t* Typed;     // typed into the grid: the first character opens the edit, the rest goes to it
    const char* Shown;         // what the editor shows after the typing (nullptr: not checked)
    const char* Written;       // the cell after Return
};

const TKindRow Rows[] = {
    {edComboEdit, u"7x", "7x", "7x"},
    {edComboList, u"b", "banana", "banana"},
    {edRichEdit, u"7x", "7x", "7x"},
    {edCustom, u"7x", "7x", "7x"},
    {edTrackbarDropDown, u"7", "7", "7"},
    {edCalculatorDropDown, u"7", nullptr, "7.00"},
    {edGridDropDown, u"7", "7", "7"},
    {edKivGridDropDown, u"7", "7", "7"},
    {edDetailDropDown, u"7", "7", "7"},
    {edMemoDropDown, u"7x", "7x", "7x"},
};

TEST_F(ComboAndDropDownEditors, EachKindOpensTakesTheCharacterWritesOnReturnAndNothingOnEscape) {
    for (const TKindRow& Row : Rows) {
        SCOPED_TRACE(int(Row.Type));
        Kind = Row.Type;
        Grid->SetCells(1, 1, u"old");
        Select(1, 1);
        Events.clear();
        TypeRow(Row.Typed);
        ASSERT_TRUE(Grid->EditMode);
        EXPECT_EQ(Grid->CurrentEditor(), Row.Type);
        ASSERT_NE(Grid->EditCtrl, nullptr);
        EXPECT_TRUE(Grid->EditCtrl->Visible());
        EXPECT_TRUE(EditorFocused());
        EXPECT_EQ(Grid->StartEditChar(), Char(0));   // handed over, then cleared
        if (Row.Type != edRichEdit) { EXPECT_EQ(EditorText().empty(), false); }
        if (Row.Shown && Row.Type != edRichEdit) { EXPECT_EQ(EditorText(), Row.Shown); }
        EXPECT_EQ(Text(1, 1), "old");   // nothing written while typing
        // Return accepts; the rich edit takes Return as a line break and is left by a click.
        if (Row.Type == edRichEdit) {
            Settle();
            Click(3, 4);
        } else {
            TestSupport::PressKey(VK_RETURN);
        }
        TestSupport::PumpUntilIdle();
        EXPECT_FALSE(Grid->EditMode);
        EXPECT_FALSE(Grid->EditCtrl && Grid->EditCtrl->Visible());
        if (Row.Type == edRichEdit) EXPECT_NE(Text(1, 1).find(Row.Written), std::string::npos) << Text(1, 1);
        else EXPECT_EQ(Text(1, 1), Row.Written);
        EXPECT_TRUE(Grid->Focused());
        // One open: the editor's properties asked once, one edit-done of each kind, in order.
        ASSERT_GE(Events.size(), 3u);
        EXPECT_EQ(Events.front(), "prop");
        EXPECT_EQ(std::count(Events.begin(), Events.end(), "done"), 1) << Joined();
        EXPECT_EQ(std::count(Events.begin(), Events.end(), "celldone 1,1"), 1) << Joined();
        EXPECT_LT(std::find(Events.begin(), Events.end(), "done"), std::find(Events.begin(), Events.end(), "celldone 1,1"));

        // Escape: the cell keeps its text (the rich edit has no cancel key: it is left by a click).
        if (Row.Type == edRichEdit) continue;
        Grid->SetCells(1, 1, u"kept");
        Select(1, 1);
        TypeRow(Row.Typed);
        ASSERT_TRUE(Grid->EditMode);
        TestSupport::PressKey(VK_ESCAPE);
        TestSupport::PumpUntilIdle();
        EXPECT_FALSE(Grid->EditMode);
        EXPECT_EQ(Text(1, 1), "kept");
        EXPECT_TRUE(Grid->Focused());
    }
}

// The combo editor's list dropped and closed by the user: the grid hears the combo's
// notifications and reports them with the current row and column; with DirectComboClose a
// picked item ends the edit at once.
TEST_F(ComboAndDropDownEditors, DroppingAndClosingTheComboReachTheGridsComboEvents) {
    Grid->OnComboDropDown = [this](TObject*, int R, int C) {
        Events.push_back("dropdown " + std::to_string(R) + "," + std::to_string(C));
    };
    Grid->OnComboCloseUp = [this](TObject*, int R, int C) {
        Events.push_back("closeup " + std::to_string(R) + "," + std::to_string(C));
    };
    Grid->OnComboChange = [this](TObject*, int C, int R, int I, const String& S) {
        Events.push_back("change " + std::to_string(C) + "," + std::to_string(R) + " " + std::to_string(I) + " " +
                         StringToUtf8(S));
    };
    Grid->OnGetEditorProp = nullptr;
    Grid->OnEditingDone = nullptr;
    Grid->OnEditCellDone = nullptr;
    Grid->SetCells(1, 2, u"old");
    auto OpenOn = [this](const char16_t* Typed) {
        Settle();
        Select(1, 2);
        TypeRow(Typed);
        EXPECT_TRUE(Grid->EditMode);
        Events.clear();
    };
    struct TCase {
        const char* Name;
        TEditorType Type;
        bool DirectClose;
        bool Mouse;              // the button and a click on an item, else Alt+Down, Down and F4
        const char* Seen;
        bool StillEditing;
        const char* Cell;        // after the editor was left with Return (when still open)
    } Cases[] = {
        {"keys, pick list", edComboList, false, false,
         "dropdown 2,1 | change 1,2 2 7up | closeup 2,1", true, "7up"},
        {"keys, typed combo", edComboEdit, false, false,
         "dropdown 2,1 | change 1,2 0 apple | closeup 2,1", true, "apple"},
        {"mouse, pick list", edComboList, false, true,
         "dropdown 2,1 | closeup 2,1 | change 1,2 0 apple", true, "apple"},
        {"mouse, direct close", edComboList, true, true,
         "dropdown 2,1 | change 1,2 0 apple | closeup 2,1", false, "apple"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Kind = C.Type;
        Grid->MouseActions()->DirectComboClose = C.DirectClose;
        Grid->SetCells(1, 2, u"old");
        OpenOn(C.Type == edComboList ? u"b" : u"x");
        TGridCombo* E = Grid->Combobox();
        ASSERT_TRUE(E->Visible());
        if (C.Mouse) {
            Settle();
            TestSupport::Click(E->Handle(), POINT{E->ClientWidth() - 6, E->ClientHeight() / 2});
            ASSERT_TRUE(E->DroppedDown());
            const int H = E->ItemHeight();
            TestSupport::Click(E->ListHandle(), POINT{10, H / 2});
        } else {
            TestSupport::PressKey(VK_DOWN, TestSupport::Alt);
            ASSERT_TRUE(E->DroppedDown());
            TestSupport::PressKey(VK_DOWN);
            TestSupport::PressKey(VK_F4);
        }
        TestSupport::PumpUntilIdle();
        EXPECT_FALSE(E->DroppedDown());
        EXPECT_EQ(Joined(), C.Seen);
        EXPECT_EQ(Grid->EditMode, C.StillEditing);
        if (C.StillEditing) {
            TestSupport::PressKey(VK_RETURN);
            TestSupport::PumpUntilIdle();
        } else {
            EXPECT_TRUE(Grid->Focused());   // the focus is the grid's again
        }
        EXPECT_FALSE(Grid->EditMode);
        EXPECT_EQ(Text(1, 2), C.Cell);
    }
}

TEST_F(ComboAndDropDownEditors, ReturnAdvancesWithAdvanceOnEnter) {
    Grid->Navigation()->AdvanceOnEnter = true;
    Grid->Navigation()->AdvanceDirection = adTopBottom;
    for (TEditorType T : {edComboEdit, edTrackbarDropDown, edCustom}) {
        SCOPED_TRACE(int(T));
        Kind = T;
        Select(1, 2);
        TypeRow(u"5");
        ASSERT_TRUE(Grid->EditMode);
        TestSupport::PressKey(VK_RETURN);
        TestSupport::PumpUntilIdle();
        EXPECT_EQ(Text(1, 2), "5");
        EXPECT_EQ(Grid->Row(), 3);
    }
}

TEST_F(ComboAndDropDownEditors, RefusedValueKeepsTheEditorOpen) {
    Grid->OnCellValidate = [](TObject*, int, int, String& Value, bool& Valid) { Valid = Value != u"9"; };
    for (TEditorType T : {edComboEdit, edTrackbarDropDown, edGridDropDown}) {
        SCOPED_TRACE(int(T));
        Kind = T;
        Grid->SetCells(1, 1, u"1");
        Select(1, 1);
        TypeRow(u"9");
        ASSERT_TRUE(Grid->EditMode);
        TestSupport::PressKey(VK_RETURN);
        TestSupport::PumpUntilIdle();
        EXPECT_TRUE(Grid->EditMode);
        EXPECT_TRUE(EditorFocused());
        EXPECT_EQ(Text(1, 1), "1");   // the refused value is not kept
        TestSupport::PressKey(VK_ESCAPE);
        TestSupport::PumpUntilIdle();
        EXPECT_FALSE(Grid->EditMode);
        EXPECT_EQ(Text(1, 1), "1");
    }
}
// A memo cell: a typed start character replaces the cell's text, whether it reaches the edit
// or, with the popup opened at once, the popup's memo; the lines written are exactly the text.
TEST_F(ComboAndDropDownEditors, MemoEditorTypedTextReplacesTheCellText) {
    Kind = edMemoDropDown;
    struct {
        bool DropAtOnce;
        const char16_t* Start;
        const char16_t* Typed;
        const char* Written;
    } const Cases[] = {
        {false, u"old", u"7", "7"},
        {false, u"7", u"7x", "7x"},
        {false, u"", u"7x", "7x"},
        {true, u"old", u"7", "7"},
        {true, u"7", u"7x", "7x"},
        {true, u"a\r\nb", u"7x", "7x"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(StringToUtf8(C.Start) + " <- " + StringToUtf8(C.Typed) + (C.DropAtOnce ? " dropped" : ""));
        Grid->MouseActions()->DirectComboDrop = C.DropAtOnce;
        Grid->SetCells(1, 1, C.Start);
        Select(1, 1);
        TypeRow(C.Typed);
        ASSERT_TRUE(Grid->EditMode);
        EXPECT_EQ(Grid->MemoDropDown()->DroppedDown(), C.DropAtOnce);
        if (C.DropAtOnce) {
            // The memo writes into the cell as it changes; F4 closes the popup, Return accepts.
            EXPECT_EQ(Text(1, 1), C.Written);
            TestSupport::PressKey(VK_F4);
            TestSupport::PumpUntilIdle();
        } else {
            EXPECT_EQ(EditorText(), C.Written);
        }
        Events.clear();
        TestSupport::PressKey(VK_RETURN);
        TestSupport::PumpUntilIdle();
        EXPECT_FALSE(Grid->EditMode);
        EXPECT_EQ(Text(1, 1), C.Written);
        EXPECT_EQ(std::count(Events.begin(), Events.end(), "done"), 1);
    }
    // Opened and accepted unchanged, a text of two lines stays as it was.
    Grid->MouseActions()->DirectComboDrop = false;
    Grid->SetCells(1, 1, u"a\r\nb");
    Select(1, 1);
    TestSupport::PressKey(VK_F2);
    TestSupport::PumpUntilIdle();
    ASSERT_TRUE(Grid->EditMode);
    TestSupport::PressKey(VK_RETURN);
    TestSupport::PumpUntilIdle();
    EXPECT_EQ(Text(1, 1), "a\r\nb");
}
// The custom link's edit ends once, whichever key ends it: one edit-done of each kind.
TEST_F(ComboAndDropDownEditors, CustomLinkReportsEachEditOnce) {
    Kind = edCustom;
    for (WORD Leave : {WORD(VK_RETURN), WORD(VK_ESCAPE), WORD(VK_TAB), WORD(VK_DOWN)}) {
        SCOPED_TRACE(Leave);
        Grid->SetCells(1, 1, u"old");
        Select(1, 1);
        Events.clear();
        TypeRow(u"5");
        ASSERT_TRUE(Grid->EditMode);
        TestSupport::PressKey(Leave);
        TestSupport::PumpUntilIdle();
        EXPECT_FALSE(Grid->EditMode) << Joined();
        EXPECT_EQ(Text(1, 1), Leave == VK_ESCAPE ? "old" : "5");
        EXPECT_EQ(std::count(Events.begin(), Events.end(), "prop"), 1) << Joined();
        EXPECT_EQ(std::count(Events.begin(), Events.end(), "done"), 1) << Joined();
        EXPECT_EQ(std::count(Events.begin(), Events.end(), "celldone 1,1"), 1) << Joined();
    }
}
}  // namespace
