// The grid's keyboard through real key messages: navigation, selection, Tab over enterable
// cells, editing start, check boxes and nodes, the clipboard keys, rows inserted, deleted,
// appended and moved, cursor wrap and incremental search.
#include <algorithm>
#include "grid/core/GridSearchPanel.h"
#include "host/win/WinClipboard.h"
#include "tests/grid/GridInputTest.h"

using namespace GridTests;
using namespace TestSupport;

namespace {
String ClipboardText() {
    String T;
    if (!OpenClipboard(nullptr)) return T;
    if (HANDLE H = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* P = static_cast<const char16_t*>(GlobalLock(H))) T = P;
        GlobalUnlock(H);
    }
    CloseClipboard();
    return T;
}
void SetClipboardText(const String& T) {
    OpenClipboard(nullptr);
    EmptyClipboard();
    HGLOBAL M = GlobalAlloc(GMEM_MOVEABLE, (T.size() + 1) * 2);
    auto* P = static_cast<char16_t*>(GlobalLock(M));
    std::copy(T.begin(), T.end(), P);
    P[T.size()] = 0;
    GlobalUnlock(M);
    SetClipboardData(CF_UNICODETEXT, M);
    CloseClipboard();
}
}  // namespace

// One key sequence from a start cell and the cell it ends on.
TEST_F(GridInput, NavigationKeyTable) {
    struct Case {
        const char* Name;
        std::function<void(TInputGrid*)> Setup;
        std::vector<std::pair<WORD, unsigned>> Keys;
        int Col, Row;
    } Cases[] = {
        {"down", nullptr, {{VK_DOWN, 0}}, 2, 3},
        {"up", nullptr, {{VK_UP, 0}}, 2, 1},
        {"right left right", nullptr, {{VK_RIGHT, 0}, {VK_LEFT, 0}, {VK_RIGHT, 0}}, 3, 2},
        {"home goes to the first navigable column", nullptr, {{VK_HOME, 0}}, 1, 2},
        {"end goes to the last column", nullptr, {{VK_END, 0}}, 5, 2},
        {"ctrl+home", nullptr, {{VK_HOME, Ctrl}}, 1, 1},
        {"ctrl+end", nullptr, {{VK_END, Ctrl}}, 5, 29},
        {"home first-last cell", [](TInputGrid* G) { G->Navigation()->HomeEndKey = heFirstLastCell; }, {{VK_END, 0}}, 5, 29},
        {"home first-last row", [](TInputGrid* G) { G->Navigation()->HomeEndKey = heFirstLastRow; }, {{VK_HOME, 0}}, 2, 1},
        {"page down", nullptr, {{VK_NEXT, 0}}, 2, 13},
        {"tab", [](TInputGrid* G) { G->SetOptions(G->Options() + TGridOptions{goTabs}); }, {{VK_TAB, 0}}, 3, 2},
        {"shift+tab", [](TInputGrid* G) { G->SetOptions(G->Options() + TGridOptions{goTabs}); }, {{VK_TAB, Shift}}, 1, 2},
        {"tab wraps to the next row",
         [](TInputGrid* G) {
             G->SetOptions(G->Options() + TGridOptions{goTabs});
             G->FocusCell(5, 2, true);
         },
         {{VK_TAB, 0}}, 1, 3},
        {"shift+tab from the first cell goes to the last row",
         [](TInputGrid* G) {
             G->SetOptions(G->Options() + TGridOptions{goTabs});
             G->FocusCell(1, 1, true);
         },
         {{VK_TAB, Shift}}, 5, 29},
        {"tab skips read-only cells when editing",
         [](TInputGrid* G) {
             G->SetOptions(G->Options() + TGridOptions{goTabs, goEditing});
             G->SetReadOnly(3, 2, true);
             G->SetReadOnly(4, 2, true);
             G->Navigation()->AdvanceAutoEdit = false;
         },
         {{VK_TAB, 0}}, 5, 2},
        {"right jumps over a cell made fixed",
         [](TInputGrid* G) { G->OnIsFixedCell = [](TObject*, int, int c, bool& F) { F = F || c == 3; }; }, {{VK_RIGHT, 0}}, 4, 2},
        {"left jumps back over it", [](TInputGrid* G) {
             G->OnIsFixedCell = [](TObject*, int, int c, bool& F) { F = F || c == 3; };
             G->FocusCell(4, 2, true);
         },
         {{VK_LEFT, 0}}, 2, 2},
        {"loop wrap: right in the last column", [](TInputGrid* G) {
             G->Navigation()->CursorAdvance = caLoop;
             G->FocusCell(5, 2, true);
         },
         {{VK_RIGHT, 0}}, 1, 2},
        {"snake wrap: right in the last column goes down a row", [](TInputGrid* G) {
             G->Navigation()->CursorAdvance = caSnake;
             G->FocusCell(5, 2, true);
         },
         {{VK_RIGHT, 0}}, 1, 3},
        {"down skips a disabled row the grid refused", [](TInputGrid* G) {
             G->SetRowEnabled(3, false);
             G->OnSelectCell = [G](TObject*, int, int r, bool& Can) { Can = G->GetRowEnabled(r); };
         },
         {{VK_DOWN, 0}}, 2, 4},
    };
    for (const Case& C : Cases) {
        TearDown();
        SetUp();
        Grid->FocusCell(2, 2, true);
        if (C.Setup) C.Setup(Grid);
        PumpUntilIdle();
        for (auto [K, M] : C.Keys) Key(K, M);
        EXPECT_EQ(Grid->Col(), C.Col) << C.Name;
        EXPECT_EQ(Grid->Row(), C.Row) << C.Name;
    }
}

TEST_F(GridInput, ShiftArrowsExtendTheSelectionAndCtrlASelectsAll) {
    Grid->FocusCell(2, 2, true);
    Key(VK_DOWN, Shift);
    Key(VK_RIGHT, Shift);
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 2, 3, 3}));
    int Changes = 0;
    Grid->OnSelectionChanged = [&](TObject*, int, int, int, int) { ++Changes; };
    Key('A', Ctrl);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 5, 29}));
    EXPECT_GE(Changes, 1);
    // Without range or row selection Ctrl+A changes nothing.
    Grid->SetOptions(Grid->Options() - TGridOptions{goRangeSelect});
    Grid->FocusCell(2, 2, true);
    Key('A', Ctrl);
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 2, 2, 2}));
}

TEST_F(GridInput, MoveScrollOnlyScrollsTheViewAndKeepsTheCell) {
    Grid->Navigation()->MoveScrollOnly = true;
    int KeyDowns = 0;
    Grid->OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++KeyDowns; };
    Grid->FocusCell(2, 2, true);
    const int Top = Grid->TopRow();
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Grid->TopRow(), Top + 2);
    EXPECT_EQ(Grid->Row(), 2);
    Key(VK_END);
    EXPECT_EQ(Grid->TopRow(), Grid->RowCount() - Grid->VisibleRowCount());
    Key(VK_DOWN);
    EXPECT_EQ(Grid->TopRow(), Grid->RowCount() - Grid->VisibleRowCount());
    EXPECT_EQ(KeyDowns, 0);
}

TEST_F(GridInput, TabOverAGridWithoutEnterableCellsEnds) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goTabs, goEditing});
    Grid->SetRowCount(400);
    for (int r = 1; r < Grid->RowCount(); ++r)
        for (int c = 1; c < Grid->ColCount(); ++c) Grid->SetReadOnly(c, r, true);
    Grid->FocusCell(2, 2, true);
    Key(VK_TAB);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 2);
    // One refusing OnSelectCell ends the walk the same way.
    Grid->SetOptions(Grid->Options() - TGridOptions{goEditing});
    Grid->OnSelectCell = [](TObject*, int, int, bool& Can) { Can = false; };
    Key(VK_TAB);
    EXPECT_EQ(Grid->Col(), 2);
}

TEST_F(GridInput, TabAtTheEndAppendsARowOrWraps) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goTabs});
    Grid->Navigation()->AdvanceInsert = true;
    int Added = -1;
    Grid->OnAutoAddRow = [&](TObject*, int R) { Added = R; };
    Grid->FocusCell(5, 29, true);
    Key(VK_TAB);
    EXPECT_EQ(Grid->RowCount(), 31);
    EXPECT_EQ(Added, 30);
    EXPECT_EQ(Grid->Row(), 30);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Text(1, 30), "");
    Grid->OnCanAddRow = [](TObject*, bool& Can) { Can = false; };
    Grid->FocusCell(5, 30, true);
    Key(VK_TAB);
    EXPECT_EQ(Grid->RowCount(), 31);
    EXPECT_EQ(Grid->Row(), 1);
}

TEST_F(GridInput, DownOnTheLastRowAppendsWithAppendOnArrowDown) {
    Grid->Navigation()->AppendOnArrowDown = true;
    Grid->FocusCell(2, 29, true);
    Key(VK_DOWN);
    EXPECT_EQ(Grid->RowCount(), 31);
    EXPECT_EQ(Grid->Row(), 30);
    Grid->OnCanAddRow = [](TObject*, bool& Can) { Can = false; };
    Key(VK_DOWN);
    EXPECT_EQ(Grid->RowCount(), 31);
    EXPECT_EQ(Grid->Row(), 30);
}

TEST_F(GridInput, TypingStartsEditingOnlyInEditableCells) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Grid->FocusCell(2, 2, true);
    TypeText(u"x");
    ASSERT_TRUE(Grid->EditorMode());
    ASSERT_NE(Grid->InplaceEditor(), nullptr);
    EXPECT_EQ(StringToUtf8(Grid->InplaceEditor()->Text()), "x");
    Key(VK_RETURN);
    EXPECT_EQ(Text(2, 2), "x");
    // An accented Latin letter starts editing too.
    Grid->FocusCell(3, 2, true);
    TypeText(u"\u00e9");
    EXPECT_TRUE(Grid->EditorMode());
    Key(VK_ESCAPE);
    Grid->HideInplaceEdit();
    Grid->SetReadOnly(4, 2, true);
    Grid->FocusCell(4, 2, true);
    TypeText(u"y");
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Text(4, 2), "4,2");
}

TEST_F(GridInput, F2AndEnterOpenTheEditorWithRangeSelectAndEdit) {
    Grid->MouseActions()->RangeSelectAndEdit = true;
    Grid->FocusCell(2, 2, true);
    Key(VK_F2);
    EXPECT_TRUE(Grid->Options().Contains(goEditing));
    EXPECT_TRUE(Grid->EditorMode());
    Grid->HideInplaceEdit();
    Grid->SetOptions(Grid->Options() - TGridOptions{goEditing});
    Grid->SetReadOnly(3, 2, true);
    Grid->FocusCell(3, 2, true);
    Key(VK_F2);
    EXPECT_FALSE(Grid->EditorMode());
}

TEST_F(GridInput, SpaceTogglesCheckBoxesOnlyWhereAllowed) {
    Grid->AddCheckBox(2, 3, false, false);
    Grid->AddCheckBox(3, 3, false, false);
    Grid->SetReadOnly(3, 3, true);
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    std::vector<bool> Clicks;
    Grid->OnCheckBoxClick = [&](TObject*, int, int, bool State) { Clicks.push_back(State); };
    Grid->FocusCell(2, 3, true);
    Key(VK_SPACE);
    EXPECT_TRUE(Grid->IsChecked(2, 3));
    Grid->FocusCell(3, 3, true);
    Key(VK_SPACE);
    EXPECT_FALSE(Grid->IsChecked(3, 3));
    Grid->ControlLook()->CheckAlwaysActive = true;
    Key(VK_SPACE);
    EXPECT_TRUE(Grid->IsChecked(3, 3));
    EXPECT_EQ(Clicks, (std::vector<bool>{true, true}));
}

TEST_F(GridInput, ButtonCellsClickOnEnterWhenEditable) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Grid->AddButton(2, 4, 40, 18, u"Go", haCenter, vaCenter);
    int Clicks = 0;
    Grid->OnButtonClick = [&](TObject*, int, int) { ++Clicks; };
    Grid->FocusCell(2, 4, true);
    Key(VK_RETURN);
    EXPECT_EQ(Clicks, 1);
}

// The default in-place edit tells the grid about each key, the caret after it and whether a
// formula is being typed; closing the edit reports no formula and no caret.
TEST_F(GridInput, TheInplaceEditReportsKeysCaretAndFormulaToTheGrid) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Grid->FocusCell(2, 3, true);
    TypeText(u"=");
    ASSERT_TRUE(Grid->EditMode);
    Grid->Hooks.clear();
    TypeText(u"1");
    EXPECT_EQ(Grid->Hooks, (std::vector<std::string>{"keymsg 49", "keydown 49", "caret =1 2", "formula"}));
    Grid->Hooks.clear();
    Key(VK_HOME);
    Key(VK_DELETE);
    EXPECT_EQ(Grid->Hooks.back(), "no formula");   // "1" is no formula
    Grid->Hooks.clear();
    Key(VK_RETURN);
    EXPECT_FALSE(Grid->EditMode);
    ASSERT_GE(Grid->Hooks.size(), 4u);
    EXPECT_EQ(Grid->Hooks[0], "keymsg 13");
    EXPECT_EQ(Grid->Hooks[1], "keydown 13");
    // The edit closes: no formula, no caret.
    const std::vector<std::string> Closing{"no formula", "caret 1 -1"};
    EXPECT_NE(std::search(Grid->Hooks.begin(), Grid->Hooks.end(), Closing.begin(), Closing.end()), Grid->Hooks.end());
    EXPECT_EQ(Text(2, 3), "1");
}

// Insert and Delete reach the grid's row hooks, which a descendant may override.
TEST_F(GridInput, InsertAndDeleteKeysGoThroughTheRowHooks) {
    Grid->Navigation()->AllowInsertRow = true;
    Grid->Navigation()->AllowDeleteRow = true;
    Grid->FocusCell(2, 4, true);
    const int Rows = Grid->RowCount();
    Grid->Hooks.clear();
    Key(VK_INSERT);
    EXPECT_EQ(Grid->RowCount(), Rows + 1);
    EXPECT_EQ(Text(2, 4), "");
    Key(VK_DELETE);
    EXPECT_EQ(Grid->RowCount(), Rows);
    EXPECT_EQ(Text(2, 4), "2,4");
    EXPECT_EQ(Grid->Hooks, (std::vector<std::string>{"insert 4", "delete 4"}));
}

TEST_F(GridInput, ClipboardKeysCopyCutAndPasteTheSelection) {
    Grid->Navigation()->AllowClipboardShortCuts = true;
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    // Both keys of each pair do the same.
    for (const auto& [Vk, Mods] : {std::pair<WORD, unsigned>{'C', Ctrl}, {VK_INSERT, Ctrl}}) {
        SetClipboardText(u"old");
        Grid->SetSelection(TGridRect{1, 1, 2, 2});
        Key(Vk, Mods);
        EXPECT_EQ(StringToUtf8(ClipboardText()), "1,1\t2,1\r\n1,2\t2,2\r\n");
    }
    int Changes = 0;
    Grid->OnCellsChanged = [&](TObject*, TRect) { ++Changes; };
    Grid->FocusCell(4, 5, true);
    Grid->Hooks.clear();
    Key('V', Ctrl);
    // The import is told its start, each pasted line into the selection, and its end.
    auto Told = [&](TGridImportState S, int R) {
        return std::count(Grid->Hooks.begin(), Grid->Hooks.end(), "import " + std::to_string(S) + "," + std::to_string(R));
    };
    ASSERT_GE(Grid->Hooks.size(), 5u);
    EXPECT_EQ(Grid->Hooks.front(), "import " + std::to_string(isImportStart) + ",-1");
    EXPECT_GE(Told(isImportSelRow, 5), 1);
    EXPECT_GE(Told(isImportSelRow, 6), 1);
    EXPECT_EQ(Told(isImportNewRow, 5), 0);   // a paste into the selection, not a whole paste
    const std::vector<std::string> End(Grid->Hooks.end() - 2, Grid->Hooks.end());
    EXPECT_EQ(End, (std::vector<std::string>{"import " + std::to_string(isImportDone) + ",-1", "footers"}));
    EXPECT_EQ(Text(4, 5), "1,1");
    EXPECT_EQ(Text(5, 6), "2,2");
    EXPECT_EQ(Text(4, 7), "4,7");
    EXPECT_GT(Changes, 0);
    // A cut clears only the cells that may be edited; read-only cells keep their text.
    Grid->SetReadOnly(2, 8, true);
    Grid->SetSelection(TGridRect{1, 8, 2, 8});
    Key(VK_DELETE, Shift);
    EXPECT_EQ(StringToUtf8(ClipboardText()), "1,8\t2,8");
    EXPECT_EQ(Text(1, 8), "");
    EXPECT_EQ(Text(2, 8), "2,8");
    SetClipboardText(u"p\tq");
    Grid->FocusCell(1, 10, true);
    Key(VK_INSERT, Shift);
    EXPECT_EQ(Text(1, 10), "p");
    EXPECT_EQ(Text(2, 10), "q");
    // Without editing the paste changes nothing, unless the clipboard may always write.
    Grid->SetOptions(Grid->Options() - TGridOptions{goEditing});
    SetClipboardText(u"zz");
    Grid->FocusCell(3, 3, true);
    Key('V', Ctrl);
    EXPECT_EQ(Text(3, 3), "3,3");
    Grid->Navigation()->AllowClipboardAlways = true;
    Key('V', Ctrl);
    EXPECT_EQ(Text(3, 3), "zz");
}

// Each clipboard key asks the application first; a refusal leaves cells and clipboard alone.
TEST_F(GridInput, ClipboardKeysRefusedOrSwitchedOff) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Grid->Navigation()->AllowClipboardShortCuts = true;
    std::vector<std::string> Asked;
    Grid->OnClipboardCut = [&](TObject*, bool& Allow) { Asked.push_back("cut"), Allow = false; };
    Grid->OnClipboardCopy = [&](TObject*, bool& Allow) { Asked.push_back("copy"), Allow = false; };
    Grid->OnClipboardPaste = [&](TObject*, bool& Allow) { Asked.push_back("paste"), Allow = false; };
    SetClipboardText(u"zz");
    Grid->FocusCell(3, 3, true);
    Key('X', Ctrl);
    Key('C', Ctrl);
    Key('V', Ctrl);
    EXPECT_EQ(Asked, (std::vector<std::string>{"cut", "copy", "paste"}));
    EXPECT_EQ(Text(3, 3), "3,3");
    EXPECT_EQ(StringToUtf8(ClipboardText()), "zz");
    Grid->OnClipboardCut = nullptr;
    Grid->OnClipboardPaste = nullptr;
    Grid->Navigation()->AllowClipboardShortCuts = false;
    Key('X', Ctrl);
    Key('V', Ctrl);
    EXPECT_EQ(Text(3, 3), "3,3");
    EXPECT_EQ(StringToUtf8(ClipboardText()), "zz");
    EXPECT_EQ(Asked.size(), 3u);
}

TEST_F(GridInput, InsertAndDeleteKeysAddAndRemoveRows) {
    Grid->Navigation()->AllowInsertRow = true;
    Grid->Navigation()->AllowDeleteRow = true;
    Grid->FocusCell(2, 5, true);
    Key(VK_INSERT);
    EXPECT_EQ(Grid->RowCount(), 31);
    EXPECT_EQ(Text(2, 5), "");
    EXPECT_EQ(Text(2, 6), "2,5");
    Key(VK_DELETE);
    EXPECT_EQ(Grid->RowCount(), 30);
    EXPECT_EQ(Text(2, 5), "2,5");
    Grid->OnCanDeleteRow = [](TObject*, int, bool& Can) { Can = false; };
    Key(VK_DELETE);
    EXPECT_EQ(Grid->RowCount(), 30);
    EXPECT_EQ(Grid->Row(), 5);
}

TEST_F(GridInput, CtrlDownMovesTheSelectedRows) {
    Grid->Navigation()->CursorMoveRows = true;
    Grid->FocusCell(2, 5, true);
    Key(VK_DOWN, Ctrl);
    EXPECT_EQ(Text(2, 6), "2,5");
    EXPECT_EQ(Grid->Row(), 6);
    Key(VK_UP, Ctrl);
    EXPECT_EQ(Text(2, 5), "2,5");
    Grid->FocusCell(2, 29, true);
    Key(VK_DOWN, Ctrl);
    EXPECT_EQ(Text(2, 29), "2,29");
}

TEST_F(GridInput, NodeKeysExpandAndContract) {
    Grid->AddNode(3, 4);
    Grid->FocusCell(0, 3, true);
    const int Rows = Grid->RowCount();
    Grid->ContractNode(3);
    EXPECT_EQ(Grid->RowCount(), Rows - 3);
    Grid->MergeCells(1, 3, 2, 1);
    Grid->FocusCell(1, 3, true);
    Key(VK_RIGHT);
    EXPECT_EQ(Grid->RowCount(), Rows);
    Grid->FocusCell(1, 3, true);
    Key(VK_LEFT);
    EXPECT_EQ(Grid->RowCount(), Rows - 3);
}

TEST_F(GridInput, IncrementalSearchAndItsReset) {
    for (int r = 1; r < Grid->RowCount(); ++r) Grid->SetCells(1, r, Utf8ToString(std::string(1, char('a' + r % 26)) + "x"));
    Grid->SortSettings()->Column = 1;
    Grid->Navigation()->AutoGotoWhenSorted = true;
    Grid->Navigation()->AutoGotoIncremental = true;
    Grid->FocusCell(1, 1, true);
    TypeText(u"e");
    EXPECT_EQ(Grid->Row(), 4);
    EXPECT_EQ(StringToUtf8(Grid->IncrementalSearchText()), "e");
    Tick(3);
    EXPECT_EQ(StringToUtf8(Grid->IncrementalSearchText()), "e");
    Tick(1);
    EXPECT_EQ(Grid->IncrementalSearchText(), String());
}

// Typing searches the column the sort shows, or the first data column when the sort does not
// show: a sort column that is not shown, or none at all, does not decide.
TEST_F(GridInput, IncrementalSearchLooksInTheShownSortColumnOrTheFirstDataColumn) {
    for (int r = 1; r < Grid->RowCount(); ++r)
        for (int c = 0; c < 4; ++c) Grid->SetCells(c, r, u"x");
    Grid->SetCells(0, 2, u"bingo");    // a fixed column: never searched
    Grid->SetCells(1, 3, u"banana");
    Grid->SetCells(2, 5, u"<b>Berry</b>");
    Grid->SetCells(3, 7, u"bean");
    Grid->Navigation()->AutoGotoWhenSorted = true;
    struct TCase {
        const char* Name;
        bool Show, IndexShow;
        int Column;
        std::vector<int> Indexes;
        int FixedCols;
        int Row;   // where "b" lands; 10 when nothing is found (the row stays)
    } Cases[] = {
        {"no sort column", false, false, -1, {}, 1, 3},
        {"a sort column that does not show", false, false, 2, {}, 1, 3},
        {"the shown sort column", true, false, 2, {}, 1, 5},
        {"the first shown sort index", true, true, -1, {3, 2}, 1, 7},
        {"no sort index", true, true, 2, {}, 1, 3},
        {"no shown sort column", true, false, -1, {}, 1, 10},
        {"two fixed columns", false, false, -1, {}, 2, 5},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Grid->SetFixedCols(C.FixedCols);
        Grid->SortSettings()->Show = C.Show;
        Grid->SortSettings()->IndexShow = C.IndexShow;
        Grid->SortSettings()->Column = C.Column;
        Grid->SortIndexes()->Clear();
        for (int I : C.Indexes) Grid->SortIndexes()->AddIndex(I, true);
        Grid->FocusCell(C.FixedCols, 10, true);
        TypeText(u"b");
        EXPECT_EQ(Grid->Row(), C.Row);
    }
}

// The rest of the key table: control cells, row-select scrolling, Shift+Home, disjunct lists,
// insert after, refused Enter, the search bar's Ctrl+F, editing on key-up and wide characters.
TEST_F(GridInput, KeyTableOfActions) {
    struct Case {
        const char* Name;
        std::function<void(TInputGrid*)> Setup;
        std::function<void(TInputGrid*)> Keys;
        std::function<std::string(TInputGrid*)> Seen;
        std::string Want;
    } Cases[] = {
        {"space moves a radio group to its next item",
         [](TInputGrid* G) {
             G->SetOptions(G->Options() + TGridOptions{goEditing});
             TStrings* L = G->CreateRadio(2, 2, 0, 0);
             L->Add(u"a"), L->Add(u"b"), L->Add(u"c");
             G->OnRadioClick = [G](TObject*, int c, int r, int i) { G->SetCells(0, 0, Utf8ToString(std::to_string(c * 100 + r * 10 + i))); };
         },
         [](TInputGrid*) { PressKey(VK_SPACE); },
         [](TInputGrid* G) {
             int I = -1;
             G->GetRadioIdx(2, 2, I);
             return std::to_string(I) + " " + StringToUtf8(G->Cells(0, 0));
         },
         "1 221"},
        {"space on a read-only radio group needs RadioAlwaysActive",
         [](TInputGrid* G) {
             TStrings* L = G->CreateRadio(2, 2, 0, 0);
             L->Add(u"a"), L->Add(u"b");
         },
         [](TInputGrid* G) {
             PressKey(VK_SPACE);
             int I = -1;
             G->GetRadioIdx(2, 2, I);
             G->SetCells(0, 0, IntToStr(I));
             G->ControlLook()->RadioAlwaysActive = true;
             PressKey(VK_SPACE);
         },
         [](TInputGrid* G) {
             int I = -1;
             G->GetRadioIdx(2, 2, I);
             return StringToUtf8(G->Cells(0, 0)) + " " + std::to_string(I);
         },
         "0 1"},
        {"space selects this row's radio button in its column",
         [](TInputGrid* G) {
             G->SetOptions(G->Options() + TGridOptions{goEditing});
             G->AddRadioButton(2, 1, true);
             G->AddRadioButton(2, 2, false);
             G->OnRadioButtonClick = [G](TObject*, int c, int r) { G->SetCells(0, 0, Utf8ToString(std::to_string(c * 10 + r))); };
         },
         [](TInputGrid*) { PressKey(VK_SPACE); },
         [](TInputGrid* G) {
             return std::to_string(G->IsRadioButtonChecked(2, 1)) + std::to_string(G->IsRadioButtonChecked(2, 2)) + " " +
                    StringToUtf8(G->Cells(0, 0));
         },
         "01 22"},
        {"left and right scroll a row-select grid by a column",
         [](TInputGrid* G) {
             G->SetColCount(20);
             G->SetOptions(G->Options() + TGridOptions{goRowSelect});
         },
         [](TInputGrid*) { PressKey(VK_RIGHT), PressKey(VK_RIGHT), PressKey(VK_LEFT); },
         [](TInputGrid* G) { return std::to_string(G->LeftCol()) + " " + std::to_string(G->Row()); }, "2 2"},
        {"shift+home with first-last row selects up to the first data row across all columns",
         [](TInputGrid* G) {
             G->Navigation()->HomeEndKey = heFirstLastRow;
             G->FocusCell(2, 6, true);
         },
         [](TInputGrid*) { PressKey(VK_HOME, Shift); },
         [](TInputGrid* G) {
             const TGridRect S = G->Selection();
             return std::to_string(S.Left) + "," + std::to_string(S.Top) + "-" + std::to_string(S.Right) + "," +
                    std::to_string(S.Bottom);
         },
         "0,1-5,6"},
        {"space toggles a row's mark, shift+arrows mark the selected rows, a plain arrow only the new row",
         [](TInputGrid* G) { G->MouseActions()->DisjunctRowSelect = true; },
         [](TInputGrid* G) {
             auto Marks = [G] {
                 std::string M;
                 for (int r = 2; r <= 4; ++r) M += std::to_string(G->GetRowSelect(r));
                 return M + " ";
             };
             std::string Seen;
             PressKey(VK_SPACE);
             Seen += Marks();
             PressKey(VK_SPACE);
             Seen += Marks();
             PressKey(VK_DOWN, Shift);
             Seen += Marks();
             G->SetCells(0, 0, Utf8ToString(Seen));
             PressKey(VK_DOWN);
         },
         [](TInputGrid* G) {
             std::string M;
             for (int r = 2; r <= 4; ++r) M += std::to_string(G->GetRowSelect(r));
             return StringToUtf8(G->Cells(0, 0)) + M;
         },
         "100 000 110 001"},
        {"insert after row 5 puts the new row at 6 and the cursor on it",
         [](TInputGrid* G) {
             G->Navigation()->AllowInsertRow = true;
             G->Navigation()->InsertPosition = pInsertAfter;
             G->FocusCell(2, 5, true);
         },
         [](TInputGrid*) { PressKey(VK_INSERT); },
         [](TInputGrid* G) {
             return std::to_string(G->Row()) + " " + StringToUtf8(G->Cells(2, 5)) + "|" + StringToUtf8(G->Cells(2, 6)) +
                    "|" + StringToUtf8(G->Cells(2, 7));
         },
         "6 2,5||2,6"},
        {"insert refused by the application changes nothing",
         [](TInputGrid* G) {
             G->Navigation()->AllowInsertRow = true;
             G->OnCanInsertRow = [](TObject*, int, bool& Can) { Can = false; };
         },
         [](TInputGrid*) { PressKey(VK_INSERT); },
         [](TInputGrid* G) { return std::to_string(G->RowCount()) + " " + std::to_string(G->Row()); }, "30 2"},
        {"enter on a read-only cell while editing fires OnKeyDown and opens nothing",
         [](TInputGrid* G) {
             G->SetOptions(G->Options() + TGridOptions{goEditing});
             G->SetReadOnly(2, 2, true);
             G->OnKeyDown = [G](TObject*, WORD& K, TShiftState) {
                 if (K == VK_RETURN) G->SetCells(0, 0, u"down");
             };
         },
         [](TInputGrid*) { PressKey(VK_RETURN); },
         [](TInputGrid* G) { return StringToUtf8(G->Cells(0, 0)) + " " + std::to_string(G->EditorMode()); }, "down 0"},
        {"AlwaysEdit opens the editor on the cell an arrow moved to",
         [](TInputGrid* G) {
             G->SetOptions(G->Options() + TGridOptions{goEditing});
             G->Navigation()->AlwaysEdit = true;
         },
         [](TInputGrid*) { PressKey(VK_DOWN); },
         [](TInputGrid* G) { return std::to_string(G->EditorMode()) + " " + std::to_string(G->Row()); }, "1 3"},
        {"a character beyond 255 starts no editing",
         [](TInputGrid* G) { G->SetOptions(G->Options() + TGridOptions{goEditing}); },
         [](TInputGrid*) { TypeText(u"\u0416"); },
         [](TInputGrid* G) { return std::to_string(G->EditorMode()) + " " + StringToUtf8(G->Cells(2, 2)); }, "0 2,2"},
        {"ctrl+f puts the focus into the visible search bar",
         [](TInputGrid* G) { G->SearchFooter()->SetVisible(true); },
         [](TInputGrid*) { PressKey('F', Ctrl); },
         [](TInputGrid* G) {
             return std::to_string(G->SearchPanel() && G->SearchPanel()->EditControl()->Focused());
         },
         "1"},
        {"ctrl+space toggles a cell's mark in disjunct cell selection",
         [](TInputGrid* G) { G->MouseActions()->DisjunctCellSelect = true; },
         [](TInputGrid* G) {
             PressKey(VK_SPACE, Ctrl);
             G->SetCells(0, 0, IntToStr(G->SelectedCells(2, 2)));
             PressKey(VK_SPACE, Ctrl);
         },
         [](TInputGrid* G) { return StringToUtf8(G->Cells(0, 0)) + " " + std::to_string(G->SelectedCells(2, 2)); }, "1 0"},
    };
    for (const Case& C : Cases) {
        TearDown();
        SetUp();
        Grid->FocusCell(2, 2, true);
        C.Setup(Grid);
        PumpUntilIdle();
        C.Keys(Grid);
        PumpUntilIdle();
        EXPECT_EQ(C.Seen(Grid), C.Want) << C.Name;
    }
}
