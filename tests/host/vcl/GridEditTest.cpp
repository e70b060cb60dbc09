// Editing in the grid: the in-place editor opens over the current cell (a click on it, F2,
// typing, Return), is filled through GetEditText, writes back through SetEditText as the user
// types; Return accepts, Escape brings the old text back.
#include "tests/host/vcl/GridTestUtil.h"

using namespace VclTests;
using namespace TestSupport;

namespace {
class GridEdit : public GridTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        Form = MakeForm(400, 300);
        G = MakeRecordingGrid(Form, 250, 150);
        G->SetOptions(G->Options() + TGridOptions{goEditing});
        for (int C = 1; C < 5; ++C)
            for (int R = 1; R < 5; ++R) G->SetCells(C, R, U("old" + Cell(C, R)));
        ShowFocused();
    }

    TInplaceEdit* Editor() { return G->InplaceEditor(); }
    bool Shown() { return Editor() && Editor()->Visible(); }
};
}  // namespace

TEST_F(GridEdit, AClickOnTheCurrentCellOpensTheEditorAndTypingWritesSetEditText) {
    Click(G->Handle(), At(2, 2));   // another cell: it becomes current, no editor yet
    EXPECT_FALSE(Shown());
    EXPECT_EQ(G->Log, (std::vector<std::string>{"SelectCell 2,2", "Click"}));
    G->Log.clear();
    PumpFor(600);   // no double-click with the next one
    Click(G->Handle(), At(2, 2));
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(G->EditorMode());
    EXPECT_EQ(G->Log, (std::vector<std::string>{"CreateEditor", "GetEditMask 2,2", "GetEditText 2,2", "GetEditLimit", "Click"}));
    EXPECT_EQ(Editor()->BoundsRect(), G->CellRect(2, 2));
    EXPECT_EQ(Editor()->Text(), u"old2,2");
    EXPECT_EQ(Editor()->SelLength(), 6);   // all selected
    EXPECT_EQ(GetFocus(), Editor()->Handle());
    EXPECT_EQ(Form->ActiveControl(), G);   // the form sees the grid as focused
    G->Log.clear();
    TypeText(u"ab");
    EXPECT_EQ(G->Log, (std::vector<std::string>{"SetEditText 2,2 a", "SetEditText 2,2 ab"}));
    EXPECT_EQ(G->Cells(2, 2), u"ab");   // written as typed
    G->Log.clear();
    PressKey(VK_RETURN);   // accepts
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(G->EditorMode());
    EXPECT_EQ(G->Log, (std::vector<std::string>{"SetEditText 2,2 ab"}));
    EXPECT_EQ(G->Cells(2, 2), u"ab");
    EXPECT_EQ(GetFocus(), G->Handle());
    // The same editor serves the next edit.
    G->Log.clear();
    PressKey(VK_RETURN);   // Return on the grid opens it again
    EXPECT_TRUE(Shown());
    EXPECT_EQ(G->Log, (std::vector<std::string>{"GetEditMask 2,2", "GetEditText 2,2", "GetEditLimit"}));
}

TEST_F(GridEdit, TypingStartsEditingAndEscapeBringsTheOldTextBack) {
    TypeText(u"xy");
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Editor()->Text(), u"xy");   // the first key replaced the text
    EXPECT_EQ(G->Cells(1, 1), u"xy");
    G->Log.clear();
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(G->Cells(1, 1), u"old1,1");
    // Once as the editor takes the old text back, once as it closes.
    EXPECT_EQ(G->Log, (std::vector<std::string>{"SetEditText 1,1 old1,1", "SetEditText 1,1 old1,1"}));
    // F2 opens with the caret at the end: typing appends.
    PressKey(VK_F2);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Editor()->SelLength(), 0);
    TypeText(u"!");
    EXPECT_EQ(G->Cells(1, 1), u"old1,1!");
    // Moving away accepts and closes.
    PressKey(VK_DOWN);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Cell(G->Col(), G->Row()), "1,2");
    EXPECT_EQ(G->Cells(1, 1), u"old1,1!");
    // Without goEditing typing does nothing to the cells.
    G->SetOptions(G->Options() - TGridOptions{goEditing});
    TypeText(u"z");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(G->Cells(1, 2), u"old1,2");
}

TEST_F(GridEdit, AlwaysShowEditorFollowsTheCurrentCell) {
    G->SetOptions(G->Options() + TGridOptions{goAlwaysShowEditor});
    PumpUntilIdle();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Editor()->Text(), u"old1,1");
    PressKey(VK_DOWN);   // up and down leave the cell; the editor goes along
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Cell(G->Col(), G->Row()), "1,2");
    EXPECT_EQ(Editor()->Text(), u"old1,2");
    EXPECT_EQ(Editor()->BoundsRect(), G->CellRect(1, 2));
    // With the whole text selected (or the caret at its end) Right goes to the next cell.
    PressKey(VK_RIGHT);
    EXPECT_EQ(Cell(G->Col(), G->Row()), "2,2");
    TypeText(u"q");
    PressKey(VK_LEFT);   // inside the text the arrows move the caret
    EXPECT_EQ(Cell(G->Col(), G->Row()), "2,2");
    EXPECT_EQ(Editor()->SelStart(), 0);
    PressKey(VK_ESCAPE);   // the editor stays, the text comes back
    EXPECT_TRUE(Shown());
    EXPECT_EQ(G->Cells(2, 2), u"old2,2");
    // A program's change to the current cell shows in the editor.
    G->SetCells(2, 2, u"new");
    EXPECT_EQ(Editor()->Text(), u"new");
}

TEST_F(GridEdit, DrawGridEditEventsAndEditLimit) {
    class TLimitedGrid : public TDrawGrid {
    public:
        using TDrawGrid::TDrawGrid;
        using TCustomGrid::MoveColRow;
        int Limit = 0;

    protected:
        int GetEditLimit() override { return Limit; }
    };
    auto* D = new TLimitedGrid(Form);
    D->SetBounds(10, 170, 250, 100);
    D->SetOptions(D->Options() + TGridOptions{goEditing});
    String Stored = u"draw";
    D->OnGetEditText = [&](TObject*, int, int, String& V) { V = Stored; };
    D->OnSetEditText = [&](TObject*, int, int, const String& V) { Stored = V; };
    D->OnGetEditMask = [&](TObject*, int, int, String& V) { V = u"999"; };
    D->Limit = 5;
    D->SetParent(Form);
    D->SetFocus();
    PumpUntilIdle();
    PressKey(VK_F2);
    ASSERT_TRUE(D->InplaceEditor() && D->InplaceEditor()->Visible());
    EXPECT_EQ(D->InplaceEditor()->Text(), u"draw");
    EXPECT_EQ(D->InplaceEditor()->EditMask(), u"999");
    EXPECT_EQ(D->InplaceEditor()->MaxLength(), 5);
    TypeText(u"ing!");   // the limit stops it at five characters
    EXPECT_EQ(Stored, u"drawi");
    PressKey(VK_RETURN);
    // A limit of -1 makes the cell read-only.
    D->Limit = -1;
    D->MoveColRow(2, 1, true, true);
    PressKey(VK_F2);
    TypeText(u"zz");
    PressKey(VK_BACK);
    EXPECT_EQ(Stored, u"drawi");
}

TEST_F(GridEdit, AGridDeletedWhileItsEditorHasTheFocusLeavesNothingBehind) {
    TypeText(u"x");
    ASSERT_TRUE(Shown());
    const HWND EditorWindow = Editor()->Handle();
    ASSERT_EQ(GetFocus(), EditorWindow);
    // The editor's window going hands the focus to the grid being deleted: no editor may be made
    // then (the sanitizer build stops on one reaching back into the grid).
    delete G;
    G = nullptr;
    EXPECT_EQ(Form->ControlCount(), 0);
    EXPECT_FALSE(IsWindow(EditorWindow));
    const HWND Focus = GetFocus();
    EXPECT_TRUE(Focus == nullptr || IsWindow(Focus));
}
