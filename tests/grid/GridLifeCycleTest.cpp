// The grid's window life cycle through real messages: the incremental search the grid timer
// ends, the wheel, resizing with the owner form (also with several grids
// chained), the grid's own resize, scroll bars shown always, the edit-change repaint and the
// companion windows.
#include "grid/core/GridOverlays.h"
#include "tests/grid/GridTestUtil.h"
#include "host/win/DesktopSettings.h"
#include "tests/support/InputSim.h"

using namespace GridTests;
using namespace TestSupport;

namespace {
class TTickGrid : public TTestGrid {
public:
    using TTestGrid::TTestGrid;
};

class GridLifeCycle : public GridTest {
protected:
    TForm* Form = nullptr;
    TTickGrid* Grid = nullptr;
    void SetUp() override {
        GridTest::SetUp();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 420, 300);
        Grid = MakeGrid();
        Form->Show();
        PumpUntilIdle();
    }
    void TearDown() override {
        delete Form;
        ForgetProgramSettings();
        GridTest::TearDown();
    }
    TTickGrid* MakeGrid() {
        auto* G = new TTickGrid(Form);
        G->SetParent(Form);
        G->SetBounds(0, 0, 300, 200);
        G->SetColCount(3);
        G->SetRowCount(30);
        return G;
    }
    void Tick(int Count) {
        for (int i = 0; i < Count; ++i) SendMessageW(Grid->Handle(), WM_TIMER, TKivStringGrid::GridTimerID, 0);
    }
    void Type(Char Key) { SendMessageW(Grid->Handle(), WM_CHAR, Key, 0); }
};

TEST_F(GridLifeCycle, FourTicksAfterTheLastKeyStartANewIncrementalSearch) {
    const char16_t* Names[] = {u"apple", u"banana", u"blueberry", u"cherry", u"lemon"};
    for (int r = 1; r <= 5; ++r) Grid->SetCells(1, r, Names[r - 1]);
    Grid->SortSettings()->Column = 1;
    Grid->Navigation()->AutoGotoWhenSorted = true;
    Grid->Navigation()->AutoGotoIncremental = true;
    struct Case {
        int Ticks;
        int Row;   // after "b", the ticks, then "l"
    };
    const Case Cases[] = {{0, 3}, {3, 3}, {4, 5}, {9, 5}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Ticks);
        Tick(4);   // an empty buffer to start from
        Type(u'b');
        EXPECT_EQ(Grid->Row(), 2);
        Tick(C.Ticks);
        Type(u'l');
        EXPECT_EQ(Grid->Row(), C.Row);
    }
    // The grid's own timer ends the search after about two seconds of real time.
    Tick(4);
    Type(u'b');
    PumpFor(2300);
    Type(u'l');
    EXPECT_EQ(Grid->Row(), 5);
    // Without incremental search each key is a search of its own.
    Grid->Navigation()->AutoGotoIncremental = false;
    Type(u'c');
    EXPECT_EQ(Grid->Row(), 4);
}

TEST_F(GridLifeCycle, TheWheelMovesTheGridOnlyWhenEnabled) {
    struct Case {
        bool Enabled;
        int Notches;
        bool Moves;
    };
    const Case Cases[] = {{true, -2, true}, {true, 0, false}, {false, -2, false}, {false, 3, false}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(::testing::Message() << C.Enabled << " " << C.Notches);
        Grid->EnableWheel = C.Enabled;
        Grid->SetRow(5);
        Grid->SetTopRow(3);
        PumpUntilIdle();
        const int Row = Grid->Row(), Top = Grid->TopRow();
        Grid->SetFocus();
        if (C.Notches) Wheel(Grid->Handle(), POINT{50, 50}, C.Notches);
        PumpUntilIdle();
        EXPECT_EQ(Grid->Row() != Row || Grid->TopRow() != Top, C.Moves);
    }
}

TEST_F(GridLifeCycle, WheelLinesComeFromTheDesktopWhenTheWindowIsMade) {
    struct Case {
        UINT Lines;
        int Expected;
    };
    // (The host's desktop settings cap the lines at 1000, so a page per notch cannot be set.)
    const Case Cases[] = {{3, 3}, {7, 7}, {1, 1}};
    for (const Case& C : Cases) {
        SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, C.Lines, nullptr, 0);
        TTickGrid* G = MakeGrid();
        G->HandleNeeded();
        EXPECT_EQ(G->WheelMessage(), UINT(WM_MOUSEWHEEL));
        EXPECT_EQ(G->WheelScrollLines(), C.Expected) << C.Lines;
        delete G;
    }
}

TEST_F(GridLifeCycle, TheGridFollowsItsFormAndChainsTheFormsHandler) {
    delete Form;
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 420, 300);
    int Calls = 0;
    Form->OnResize = [&](TObject*) { ++Calls; };
    Grid = MakeGrid();
    Grid->SizeWithForm = true;
    Form->Show();
    PumpUntilIdle();
    Calls = 0;
    struct Case {
        int DW, DH;
        int W, H;   // the grid's size afterwards
    };
    const Case Cases[] = {{50, 30, 350, 230}, {-100, -50, 250, 180}, {0, 10, 250, 190}};
    for (const Case& C : Cases) {
        Form->SetBounds(0, 0, Form->Width() + C.DW, Form->Height() + C.DH);
        PumpUntilIdle();
        EXPECT_EQ(Grid->Width(), C.W);
        EXPECT_EQ(Grid->Height(), C.H);
    }
    EXPECT_EQ(Calls, 3);
    // Without SizeWithForm the grid keeps its size; the form's handler still runs.
    Grid->SizeWithForm = false;
    Form->SetBounds(0, 0, Form->Width() + 40, Form->Height());
    EXPECT_EQ(Grid->Width(), 250);
    EXPECT_EQ(Calls, 4);
    // A handler that throws does not stop the grid.
    Form->OnResize = nullptr;
    delete Grid;
    Form->OnResize = [&](TObject*) {
        ++Calls;
        throw Exception(u"form handler");
    };
    Grid = MakeGrid();
    Grid->SizeWithForm = true;
    EXPECT_NO_THROW(Form->SetBounds(0, 0, Form->Width() + 20, Form->Height()));
    EXPECT_EQ(Grid->Width(), 320);
    EXPECT_EQ(Calls, 5);
    // Gone, the grid gives the form its handler back.
    delete Grid;
    Grid = nullptr;
    EXPECT_THROW(Form->OnResize(Form), Exception);
    EXPECT_EQ(Calls, 6);
}

TEST_F(GridLifeCycle, GridsLeaveAChainOfResizeHandlersInAnyOrder) {
    int Calls = 0;
    Form->OnResize = [&](TObject*) { ++Calls; };
    delete Grid;
    TTickGrid* A = MakeGrid();
    TTickGrid* B = MakeGrid();
    TTickGrid* C = MakeGrid();
    for (TTickGrid* G : {A, B, C}) G->SizeWithForm = true;
    delete B;   // out of the middle of the chain
    Form->SetBounds(0, 0, Form->Width() + 10, Form->Height());
    EXPECT_EQ(A->Width(), 310);
    EXPECT_EQ(C->Width(), 310);
    EXPECT_EQ(Calls, 1);
    delete A;   // the first one, under C
    Form->SetBounds(0, 0, Form->Width() + 10, Form->Height());
    EXPECT_EQ(C->Width(), 320);
    EXPECT_EQ(Calls, 2);
    delete C;   // the head: the form's own handler comes back
    Grid = nullptr;
    Form->SetBounds(0, 0, Form->Width() + 10, Form->Height());
    EXPECT_EQ(Calls, 3);
}

TEST_F(GridLifeCycle, ResizingFiresTheGridsOwnEvent) {
    int Resized = 0;
    Grid->OnResize = [&](TObject*) { ++Resized; };
    Grid->SetBounds(0, 0, 260, 150);
    PumpUntilIdle();
    EXPECT_GE(Resized, 1);
}

TEST_F(GridLifeCycle, ScrollBarsShownAlwaysWhenAsked) {
    struct Case {
        TScrollBarAlways Mode;
        int Rows, Cols;
        bool Vert, Horz;   // shown
    };
    const Case Cases[] = {
        {saNone, 3, 2, false, false}, {saVert, 3, 2, true, false},  {saHorz, 3, 2, false, true},
        {saBoth, 3, 2, true, true},   {saVert, 60, 2, true, false}, {saNone, 60, 2, true, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(::testing::Message() << int(C.Mode) << " rows " << C.Rows);
        Grid->SetScrollBarAlways(saNone);
        Grid->SetRowCount(C.Rows);
        Grid->SetColCount(C.Cols);
        Grid->SetScrollBarAlways(C.Mode);
        Grid->SetBounds(0, 0, 300, 201);   // a resize keeps them
        Grid->SetBounds(0, 0, 300, 200);
        PumpUntilIdle();
        const LONG_PTR Style = GetWindowLongPtrW(Grid->Handle(), GWL_STYLE);
        EXPECT_EQ((Style & WS_VSCROLL) != 0, C.Vert);
        EXPECT_EQ((Style & WS_HSCROLL) != 0, C.Horz);
    }
}

TEST_F(GridLifeCycle, AnEditChangeSkipsOneInvalidation) {
    PumpUntilIdle();
    RECT R;
    Grid->SetEditChange(true);
    Grid->Invalidate();
    EXPECT_FALSE(GetUpdateRect(Grid->Handle(), &R, FALSE));
    EXPECT_FALSE(Grid->EditChange());
    Grid->Invalidate();
    EXPECT_TRUE(GetUpdateRect(Grid->Handle(), &R, FALSE));
}

TEST_F(GridLifeCycle, CompanionWindowsBelongToTheGrid) {
    const TArrowDirection Dirs[] = {arrUp, arrDown, arrLeft, arrRight};
    for (TArrowDirection D : Dirs) {
        TArrowWindow* A = Grid->ArrowWindow(D);
        ASSERT_NE(A, nullptr);
        EXPECT_EQ(A->Dir, D);
        EXPECT_EQ(A->Parent(), Grid);
        EXPECT_FALSE(A->Visible());
    }
    EXPECT_EQ(TKivStringGrid::FindParentForm(Grid), Form);
    EXPECT_EQ(TKivStringGrid::FindParentForm(nullptr), nullptr);
    // A grid made in code: the defaults of a new grid.
    TKivStringGrid G(nullptr);
    EXPECT_EQ(G.RowCount(), 10);
    EXPECT_EQ(G.ColCount(), 5);
    EXPECT_EQ(G.DefaultRowHeight(), 22);
    EXPECT_EQ(G.FixedRowHeight(), 22);
    EXPECT_EQ(G.FixedColWidth(), 64);
    EXPECT_EQ(G.Width(), 400);
    EXPECT_EQ(G.Height(), 250);
    EXPECT_EQ(G.BorderColor(), TColor(0xB99D7F));
    EXPECT_EQ(G.Look(), glXP);
}
}  // namespace
