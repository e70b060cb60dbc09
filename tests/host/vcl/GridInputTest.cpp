// The grid under the keyboard and the mouse: a table of key and mouse sequences with the current
// cell, the selection, the first visible cell and the hooks called, in order; sizing a column by
// dragging its line; moving a column; the scroll bars.
#include <sstream>
#include "tests/host/vcl/GridTestUtil.h"

using namespace VclTests;
using namespace TestSupport;

namespace {
// 8 columns of 40 and 30 rows of 20 with one fixed of each, in a client area of 200 x 105: three
// whole scrollable columns and four whole rows show.
class GridInput : public GridTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        Form = MakeForm(400, 300);
        G = MakeRecordingGrid(Form, 200, 105, 8, 30);
        ShowFocused();
    }

    // Runs one action of a sequence: a key with "S+", "C+" prefixes, "click C,R", "sclick C,R",
    // "drag C,R C,R", "wheel N".
    void Run(const std::string& Action) {
        std::istringstream In(Action);
        std::string Verb;
        In >> Verb;
        auto Coord = [&] {
            int C = 0, R = 0;
            char Comma;
            In >> C >> Comma >> R;
            return At(C, R);
        };
        if (Verb == "click") {
            Click(G->Handle(), Coord());
        } else if (Verb == "sclick") {
            const POINT P = Coord();
            KeyDown(VK_SHIFT, Shift);
            Click(G->Handle(), P, TestSupport::TMouseButtonKind::Left, Shift);
            KeyUp(VK_SHIFT);
        } else if (Verb == "drag") {
            const POINT From = Coord(), To = Coord();
            MouseMove(G->Handle(), From);
            MouseDown(G->Handle(), From);
            MouseMove(G->Handle(), To, 0);
            MouseUp(G->Handle(), To);
        } else if (Verb == "wheel") {
            int N = 0;
            In >> N;
            Wheel(G->Handle(), POINT{50, 50}, N);
        } else {
            unsigned Mods = 0;
            std::string K = Verb;
            while (K.size() > 2 && K[1] == '+') {
                Mods |= K[0] == 'S' ? Shift : K[0] == 'C' ? Ctrl : Alt;
                K = K.substr(2);
            }
            static const std::pair<const char*, WORD> Keys[] = {
                {"Up", VK_UP}, {"Down", VK_DOWN}, {"Left", VK_LEFT}, {"Right", VK_RIGHT}, {"PgUp", VK_PRIOR},
                {"PgDn", VK_NEXT}, {"Home", VK_HOME}, {"End", VK_END}, {"Tab", VK_TAB}};
            WORD Vk = 0;
            for (const auto& [Name, Code] : Keys)
                if (K == Name) Vk = Code;
            ASSERT_NE(Vk, 0) << Action;
            PressKey(Vk, Mods);
        }
    }
};

struct TStep {
    const char* Name;
    TGridOptions Add;
    TGridOptions Remove;
    std::vector<std::string> Actions;
    std::string Current;   // "C,R"
    TGridRect Sel;
    std::string TopLeft;   // "LeftCol,TopRow"
    std::vector<std::string> Hooks;
    std::set<std::pair<int, int>> Veto = {};
};

const TStep Steps[] = {
    {"down", {}, {}, {"Down"}, "1,2", {1, 2, 1, 2}, "1,1", {"SelectCell 1,2", "Click"}},
    {"down past the window scrolls one row",
     {},
     {},
     {"Down", "Down", "Down", "Down"},
     "1,5",
     {1, 5, 1, 5},
     "1,2",
     {"SelectCell 1,2", "Click", "SelectCell 1,3", "Click", "SelectCell 1,4", "Click", "SelectCell 1,5",
      "TopLeftChanged 1,2", "Click"}},
    {"up at the first row stays", {}, {}, {"Up"}, "1,1", {1, 1, 1, 1}, "1,1", {}},
    {"page down moves cell and view by a page",
     {},
     {},
     {"PgDn"},
     "1,4",
     {1, 4, 1, 4},
     "1,4",
     {"TopLeftChanged 1,4", "SelectCell 1,4", "Click"}},
    {"page down then up", {}, {}, {"PgDn", "PgUp"}, "1,1", {1, 1, 1, 1}, "1,1",
     {"TopLeftChanged 1,4", "SelectCell 1,4", "Click", "TopLeftChanged 1,1", "SelectCell 1,1", "Click"}},
    {"ctrl+end goes to the last cell",
     {},
     {},
     {"C+End"},
     "7,29",
     {7, 29, 7, 29},
     "5,26",
     {"SelectCell 7,29", "TopLeftChanged 5,26", "Click"}},
    {"ctrl+home comes back", {}, {}, {"C+End", "C+Home"}, "1,1", {1, 1, 1, 1}, "1,1",
     {"SelectCell 7,29", "TopLeftChanged 5,26", "Click", "SelectCell 1,1", "TopLeftChanged 1,1", "Click"}},
    {"end and home in the row", {}, {}, {"End", "Home"}, "1,1", {1, 1, 1, 1}, "1,1",
     {"SelectCell 7,1", "TopLeftChanged 5,1", "Click", "SelectCell 1,1", "TopLeftChanged 1,1", "Click"}},
    {"ctrl+down scrolls without moving the cell", {}, {}, {"C+Down"}, "1,1", {1, 1, 1, 1}, "1,2",
     {"TopLeftChanged 1,2"}},
    {"ctrl+pgdn goes to the last whole row", {}, {}, {"C+PgDn"}, "1,4", {1, 4, 1, 4}, "1,1",
     {"SelectCell 1,4", "Click"}},
    {"shift extends the selection", {}, {}, {"S+Down", "S+Right"}, "2,2", {1, 1, 2, 2}, "1,1",
     {"SelectCell 1,2", "Click", "SelectCell 2,2", "Click"}},
    {"shift without range selection moves only",
     {},
     {goRangeSelect},
     {"S+Down", "S+Right"},
     "2,2",
     {2, 2, 2, 2},
     "1,1",
     {"SelectCell 1,2", "Click", "SelectCell 2,2", "Click"}},
    {"tab with goTabs goes right, then to the next row",
     {goTabs},
     {},
     {"End", "Tab"},
     "1,2",
     {1, 2, 1, 2},
     "1,1",
     {"SelectCell 7,1", "TopLeftChanged 5,1", "Click", "SelectCell 1,2", "TopLeftChanged 1,1", "Click"}},
    {"shift+tab at the first cell wraps to the last", {goTabs}, {}, {"S+Tab"}, "7,29", {7, 29, 7, 29}, "5,26",
     {"SelectCell 7,29", "TopLeftChanged 5,26", "Click"}},
    {"a refused cell keeps the current one",
     {},
     {},
     {"Down", "Down"},
     "1,2",
     {1, 2, 1, 2},
     "1,1",
     {"SelectCell 1,2", "Click", "SelectCell 1,3 refused", "Click"},
     {{1, 3}}},
    {"a refused cell stops a shift extension",
     {},
     {},
     {"S+Down", "S+Down"},
     "1,2",
     {1, 1, 1, 2},
     "1,1",
     {"SelectCell 1,2", "Click", "SelectCell 1,3 refused", "Click"},
     {{1, 3}}},
    {"click selects", {}, {}, {"click 3,2"}, "3,2", {3, 2, 3, 2}, "1,1", {"SelectCell 3,2", "Click"}},
    // The press starts a range from the current cell, as the platform's grid does.
    {"click on a refused cell", {}, {}, {"click 3,2"}, "1,1", {1, 1, 3, 2}, "1,1", {"SelectCell 3,2 refused", "Click"},
     {{3, 2}}},
    {"click on a fixed cell does nothing", {}, {}, {"click 0,2", "click 2,0"}, "1,1", {1, 1, 1, 1}, "1,1", {}},
    {"dragging selects a block", {}, {}, {"drag 1,1 3,3"}, "1,1", {1, 1, 3, 3}, "1,1",
     {"SelectCell 1,1", "Click"}},
    {"dragging without range selection moves", {}, {goRangeSelect}, {"drag 1,1 3,3"}, "3,3", {3, 3, 3, 3}, "1,1",
     {"SelectCell 1,1", "SelectCell 3,3", "Click"}},
    {"shift+click extends", {}, {}, {"click 2,2", "sclick 3,4"}, "2,2", {2, 2, 3, 4}, "1,1",
     {"SelectCell 2,2", "Click", "Click"}},
    {"row select keeps whole rows", {goRowSelect}, {}, {"Down", "click 3,3"}, "1,3", {1, 3, 7, 3}, "1,1",
     {"SelectCell 1,2", "Click", "SelectCell 3,3", "Click"}},
    {"wheel down and up move the row", {}, {}, {"wheel -2", "wheel 1"}, "1,2", {1, 2, 1, 2}, "1,1",
     {"SelectCell 1,2", "Click", "SelectCell 1,3", "Click", "SelectCell 1,2", "Click"}},
};
}  // namespace

TEST_F(GridInput, KeyAndMouseSequences) {
    for (const TStep& S : Steps) {
        SCOPED_TRACE(S.Name);
        // A click elsewhere first, so that no click of the step makes a double-click with the last step's.
        Click(Form->Handle(), POINT{390, 290});
        G->SetOptions((G->Options() + S.Add) - S.Remove);
        G->Veto.clear();
        G->MoveColRow(1, 1, true, true);
        G->SetTopRow(1);
        G->SetLeftCol(1);
        G->SetFocus();
        PumpUntilIdle();
        G->Veto = S.Veto;
        G->Log.clear();
        for (const std::string& A : S.Actions) Run(A);
        EXPECT_EQ(Cell(G->Col(), G->Row()), S.Current);
        EXPECT_EQ(G->Selection(), S.Sel);
        EXPECT_EQ(Cell(G->LeftCol(), G->TopRow()), S.TopLeft);
        EXPECT_EQ(G->Log, S.Hooks);
        EXPECT_EQ(G->GridState(), gsNormal);
        G->SetOptions((G->Options() - S.Add) + S.Remove);
    }
}

TEST_F(GridInput, TabWithoutGoTabsLeavesTheGrid) {
    auto* Other = new TProbe(Form);
    Other->SetBounds(10, 200, 50, 20);
    Other->SetParent(Form);
    PumpUntilIdle();
    G->SetFocus();
    PumpUntilIdle();
    PressKey(VK_TAB);
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Cell(G->Col(), G->Row()), "1,1");
}

TEST_F(GridInput, DraggingAHeaderLineSizesTheColumn) {
    G->SetOptions(G->Options() + TGridOptions{goColSizing, goRowSizing});
    // Column 1 spans 41..80; its line is at x = 81 (the left edge of the next cell's line).
    MouseMove(G->Handle(), POINT{82, 10});
    EXPECT_EQ(GetCursor(), Screen->Cursors(crHSplit));
    MouseMove(G->Handle(), POINT{60, 10});
    EXPECT_NE(GetCursor(), Screen->Cursors(crHSplit));
    MouseMove(G->Handle(), POINT{20, 41});   // a row line in the fixed column
    EXPECT_EQ(GetCursor(), Screen->Cursors(crVSplit));
    MouseMove(G->Handle(), POINT{100, 41});  // a row line outside the fixed column: nothing
    EXPECT_NE(GetCursor(), Screen->Cursors(crVSplit));

    TGridState State = gsNormal;
    int Index = 0, Pos = 0, Ofs = 0;
    bool Fixed = true;
    G->CalcSizingState(82, 10, State, Index, Pos, Ofs, Fixed);
    EXPECT_EQ(State, gsColSizing);
    EXPECT_EQ(Index, 1);
    EXPECT_EQ(Pos, 81);
    EXPECT_EQ(Ofs, -1);
    EXPECT_FALSE(Fixed);
    G->CalcSizingState(40, 5, State, Index, Pos, Ofs, Fixed);   // the fixed column's own line
    EXPECT_EQ(State, gsColSizing);
    EXPECT_EQ(Index, 0);
    EXPECT_TRUE(Fixed);

    const uint32_t Before = ShownColour(G, 101, 60);
    G->Log.clear();
    MouseDown(G->Handle(), POINT{82, 10});
    EXPECT_EQ(G->GridState(), gsColSizing);
    MouseMove(G->Handle(), POINT{102, 10}, 0);
    // The sizing line shows at the new place while dragging (XOR, dotted): somewhere along it.
    bool LineShown = false;
    for (int Y = 30; Y < 40 && !LineShown; ++Y) LineShown = ShownColour(G, 101, Y) != Before;
    EXPECT_TRUE(LineShown);
    MouseUp(G->Handle(), POINT{102, 10});
    EXPECT_EQ(G->ColWidths(1), 60);
    EXPECT_EQ(G->GridState(), gsNormal);
    EXPECT_EQ(G->Log, (std::vector<std::string>{"DrawSizingLine", "DrawSizingLine", "DrawSizingLine",
                                                "DrawSizingLine", "ColWidthsChanged"}));
    EXPECT_EQ(G->CellRect(2, 1).Left, 41 + 61);

    // A row in the fixed column, and the fixed column itself.
    MouseDown(G->Handle(), POINT{20, 41});
    MouseMove(G->Handle(), POINT{20, 51}, 0);
    MouseUp(G->Handle(), POINT{20, 51});
    EXPECT_EQ(G->RowHeights(1), 30);
    MouseDown(G->Handle(), POINT{40, 5});
    MouseMove(G->Handle(), POINT{25, 5}, 0);
    MouseUp(G->Handle(), POINT{25, 5});
    EXPECT_EQ(G->ColWidths(0), 25);
}

TEST_F(GridInput, DraggingAColumnHeaderMovesTheColumn) {
    for (int C = 0; C < 8; ++C) G->SetCells(C, 2, U("c" + std::to_string(C)));
    G->SetOptions(G->Options() + TGridOptions{goColMoving});
    G->Log.clear();
    MouseMove(G->Handle(), At(1, 0));
    MouseDown(G->Handle(), At(1, 0));
    EXPECT_EQ(G->GridState(), gsColMoving);
    MouseMove(G->Handle(), At(3, 0), 0);
    MouseUp(G->Handle(), At(3, 0));
    EXPECT_EQ(G->Log, (std::vector<std::string>{"ColumnMoved 1,3"}));
    EXPECT_EQ(G->Cells(3, 2), u"c1");
    EXPECT_EQ(G->Cells(1, 2), u"c2");
    EXPECT_EQ(Cell(G->Col(), G->Row()), "3,1");   // the current cell went with it
    // Rows likewise, with goRowMoving, in the fixed column.
    G->SetOptions(G->Options() + TGridOptions{goRowMoving});
    G->Log.clear();
    MouseDown(G->Handle(), At(0, 2));
    MouseMove(G->Handle(), At(0, 1), 0);
    MouseUp(G->Handle(), At(0, 1));
    EXPECT_EQ(G->Log, (std::vector<std::string>{"RowMoved 2,1"}));
    EXPECT_EQ(G->Cells(3, 1), u"c1");
}

TEST_F(GridInput, ScrollBarsUseAThumbOf0To127) {
    G->SetScrollBars(ssBoth);
    G->SetBounds(10, 10, 217, 122);   // the same cells beside the bars
    G->SetRowCount(1000);
    PumpUntilIdle();
    HWND H = G->Handle();
    int Min = -1, Max = -1;
    GetScrollRange(H, SB_VERT, &Min, &Max);
    EXPECT_EQ(Min, 0);
    EXPECT_EQ(Max, 127);
    GetScrollRange(H, SB_HORZ, &Min, &Max);
    EXPECT_EQ(Max, 127);
    EXPECT_EQ(G->ClientRect(), TRect(0, 0, 200, 105));
    G->Log.clear();
    SendMessageW(H, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(G->TopRow(), 2);
    SendMessageW(H, WM_VSCROLL, SB_PAGEDOWN, 0);   // a page is the rows fully in view less one
    EXPECT_EQ(G->TopRow(), 5);
    SendMessageW(H, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(G->TopRow(), 996);   // the last four rows fill the window
    EXPECT_EQ(GetScrollPos(H, SB_VERT), 127);
    SendMessageW(H, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 64), 0);
    EXPECT_EQ(G->TopRow(), 1 + (995 * 64 + 63) / 127);
    EXPECT_EQ(GetScrollPos(H, SB_VERT), 64);
    // Tracking moves only with goThumbTracking.
    const int Top = G->TopRow();
    SendMessageW(H, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 10), 0);
    EXPECT_EQ(G->TopRow(), Top);
    G->SetOptions(G->Options() + TGridOptions{goThumbTracking});
    SendMessageW(H, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 10), 0);
    EXPECT_EQ(G->TopRow(), 1 + (995 * 10 + 63) / 127);
    SendMessageW(H, WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(G->LeftCol(), 2);
    EXPECT_EQ(GetScrollPos(H, SB_HORZ), 32);   // 1 of 4 steps to the last left column (5)
    ASSERT_GE(G->Log.size(), 6u);
    EXPECT_EQ(G->Log.front(), "TopLeftChanged 1,2");
    EXPECT_EQ(G->Log.back(), "TopLeftChanged 2," + std::to_string(G->TopRow()));
    // No bars where there is nothing to scroll.
    G->SetRowCount(3);
    G->SetColCount(3);
    PumpUntilIdle();
    GetScrollRange(H, SB_VERT, &Min, &Max);
    EXPECT_EQ(Max, 0);
    EXPECT_EQ(G->ClientRect(), TRect(0, 0, 217, 122));
}
