// Rich text into and out of cells (round trips, characters past Latin-1, damaged rich text),
// and the grid's Escape and Return through real key messages.
#include "host/vcl/ComCtrlsRichEdit.h"
#include "tests/grid/GridTestUtil.h"
#include "tests/support/InputSim.h"

using namespace GridTests;
using namespace TestSupport;

namespace {
class GridRichKeys : public GridTest {
protected:
    TForm* Form = nullptr;
    TTestGrid* Grid = nullptr;
    TRichEdit* Rich = nullptr;
    void SetUp() override {
        GridTest::SetUp();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 500, 320);
        Grid = new TTestGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 300, 240);
        Grid->SetColCount(4);
        Grid->SetRowCount(6);
        Rich = new TRichEdit(Form);
        Rich->SetParent(Form);
        Rich->SetBounds(310, 0, 180, 100);
        Form->Show();
        PumpUntilIdle();
    }
    void TearDown() override {
        delete Form;
        GridTest::TearDown();
    }
    String RichText() {
        String T = Rich->Text();
        while (!T.empty() && (T.back() == u'\r' || T.back() == u'\n')) T.pop_back();
        return T;
    }
};

TEST_F(GridRichKeys, CellTextsRoundTripThroughARichEditor) {
    struct Case {
        const char* Name;
        String Cell;
        String Shown;   // the editor's plain text
    };
    const Case Cases[] = {
        {"plain ASCII", u"hello grid", u"hello grid"},
        {"Latin-1", u"caf\u00e9 cr\u00e8me", u"caf\u00e9 cr\u00e8me"},
        {"Greek and Japanese", u"\u0395\u03bb\u03bb\u03ac\u03b4\u03b1 \u65e5\u672c", u"\u0395\u03bb\u03bb\u03ac\u03b4\u03b1 \u65e5\u672c"},
        {"half-width katakana (above 0x7FFF)", u"\uff71\uff72", u"\uff71\uff72"},
        {"rich text", u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain \\b bold\\b0  end}", u"plain bold end"},
        {"rich text with raw non-ASCII", u"{\\rtf1\\ansi caf\u00e9 \u65e5}", u"caf\u00e9 \u65e5"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Grid->SetCells(1, 1, C.Cell);
        Grid->CellToRich(1, 1, Rich);
        EXPECT_EQ(RichText(), C.Shown);
        Grid->RichToCell(2, 2, Rich);
        const String Stored = Grid->Cells(2, 2);
        EXPECT_EQ(Stored.compare(0, 5, u"{\\rtf"), 0);
        for (char16_t Ch : Stored) EXPECT_LT(int(Ch), 0x80);   // rich text is 7-bit
        Rich->Clear();
        Grid->CellToRich(2, 2, Rich);   // and back again: the same text
        EXPECT_EQ(RichText(), C.Shown);
    }
}

TEST_F(GridRichKeys, RichFormattingSurvivesTheRoundTrip) {
    Grid->SetCells(1, 1, u"{\\rtf1\\ansi plain \\b bold\\b0}");
    Grid->CellToRich(1, 1, Rich);
    Grid->RichToCell(1, 2, Rich);
    Rich->Clear();
    Grid->CellToRich(1, 2, Rich);
    Rich->SetSelStart(7);
    Rich->SetSelLength(4);
    EXPECT_TRUE(Rich->SelAttributes()->Style().Contains(fsBold));
    Rich->SetSelStart(0);
    Rich->SetSelLength(5);
    EXPECT_FALSE(Rich->SelAttributes()->Style().Contains(fsBold));
}

TEST_F(GridRichKeys, EmptyDamagedAndPlainTextEditors) {
    Rich->SetText(u"left over");
    Grid->CellToRich(3, 3, Rich);   // an empty cell empties the editor
    EXPECT_EQ(RichText(), u"");
    Grid->SetCells(1, 1, u"{\\rtf1 never closed");
    EXPECT_NO_THROW(Grid->CellToRich(1, 1, Rich));
    EXPECT_EQ(RichText(), u"{\\rtf1 never closed");   // shown as it is, nothing lost
    Rich->SetPlainText(true);
    Rich->SetText(u"\u65e5\u672c plain");
    EXPECT_EQ(Grid->RichToString(Rich), u"\u65e5\u672c plain");
    EXPECT_EQ(Grid->RichToString(nullptr), u"");
}

TEST_F(GridRichKeys, EscapePutsTheTextFromBeforeTheEditBack) {
    struct Case {
        const char* Name;
        String Before;
        String Typed;
    };
    const Case Cases[] = {
        {"plain text", u"old", u"new"},
        {"markup kept", u"<b>bold</b> text", u"xy"},
    };
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Grid->SetCells(1, 1, C.Before);
        Grid->SetCol(1);
        Grid->SetRow(1);
        Grid->SetFocus();
        PumpUntilIdle();
        int Presses = 0;
        Grid->OnKeyPress = [&](TObject*, Char& K) { Presses += K == 27; };
        PressKey(VK_F2);
        ASSERT_TRUE(Grid->EditorMode());
        TypeText(C.Typed);
        ASSERT_NE(Grid->InplaceEditor(), nullptr);
        EXPECT_NE(Grid->InplaceEditor()->Text().find(C.Typed), String::npos);
        PressKey(VK_ESCAPE);
        PumpUntilIdle();
        EXPECT_EQ(Grid->Cells(1, 1), C.Before);
        EXPECT_EQ(Grid->CellCache(), C.Before);
        EXPECT_FALSE(Grid->EditorMode());
        EXPECT_EQ(Presses, 1);
        Grid->OnKeyPress = nullptr;
    }
}

TEST_F(GridRichKeys, ReturnWhereTheGridDoesNotEditAdvancesOrIsSwallowed) {
    struct Case {
        const char* Name;
        bool AdvanceOnEnter;
        bool CheckBox;   // the current cell holds a check box
        int Row;         // after Return from row 1
    };
    const Case Cases[] = {
        {"no advance, not editable: swallowed", false, false, 1},
        {"advance on a check box cell", true, true, 2},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Grid->Navigation()->AdvanceOnEnter = C.AdvanceOnEnter;
        Grid->Navigation()->AdvanceDirection = adTopBottom;
        if (C.CheckBox) Grid->AddCheckBox(1, 1, false, false);
        Grid->SetCol(1);
        Grid->SetRow(1);
        Grid->SetFocus();
        PumpUntilIdle();
        int Presses = 0;
        Grid->OnKeyPress = [&](TObject*, Char& K) { Presses += K == u'\r'; };
        PressKey(VK_RETURN);
        PumpUntilIdle();
        EXPECT_EQ(Grid->Row(), C.Row);
        EXPECT_EQ(Presses, 1);
        Grid->OnKeyPress = nullptr;
        if (C.CheckBox) Grid->RemoveCheckBox(1, 1);
    }
}
}  // namespace
