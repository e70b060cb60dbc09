// Sizing with the mouse that sizes every column or row together, and what a column or row drag
// shows: the picture of the moved cells and the arrows at the drop place.
#include <cmath>
#include "grid/core/GridOverlays.h"
#include "host/vcl/GridsInternal.h"
#include "tests/grid/GridInputTest.h"

using namespace GridTests;

namespace {
class SizeMove : public GridInput {
protected:
    bool Shown(TWinControl* W) { return W && W->HandleAllocated() && IsWindowVisible(W->Handle()); }
    TPoint ScreenTopLeft(TWinControl* W) {
        RECT R;
        GetWindowRect(W->Handle(), &R);
        return TPoint(R.Left, R.Top);
    }
    // Press on a header and move without letting go.
    void StartDrag(POINT From, std::initializer_list<POINT> Steps) {
        TestSupport::MouseMove(Wnd, From);
        TestSupport::MouseDown(Wnd, From);
        // The grid's own timed scrolling would add lines whenever the machine is slow between
        // two moves; the tests here count what the moves themselves scroll.
        KillTimer(Wnd, GridsImpl::ScrollTimer);
        for (POINT P : Steps) TestSupport::MouseMove(Wnd, P);
    }
};
}  // namespace

// A width the user drags reaches UpdateColumnSize; a width sized to the contents by a double
// click on the border reaches UpdateAutoColumnSize; the event may change either.
TEST_F(SizeMove, UserAndAutomaticWidthsReachTheirOwnHooks) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing});
    Grid->MouseActions()->AutoSizeColOnDblClick = true;
    Grid->OnUpdateColumnSize = [](TObject*, int, int& W) { W += 7; };
    const TRect H = Grid->CellRect(2, 0);
    Grid->Hooks.clear();
    Drag(POINT{H.Right, H.Top + 8}, POINT{H.Right + 32, H.Top + 8});
    EXPECT_EQ(Grid->Hooks, std::vector<std::string>{"user 2"});
    EXPECT_NEAR(Grid->ColWidths(2), 96 + 7, 2);
    Grid->SetCells(2, 4, u"a much longer text than the column holds");
    Settle();
    Grid->Hooks.clear();
    const TRect H2 = Grid->CellRect(2, 0);
    TestSupport::DoubleClick(Wnd, POINT{H2.Right - 1, H2.Top + 8});
    EXPECT_EQ(Grid->Hooks, std::vector<std::string>{"auto 2"});
    EXPECT_GT(Grid->ColWidths(2), 150);
}

TEST_F(SizeMove, AllColumnSizeScalesEveryOtherDataColumn) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing});
    Grid->SetColWidths(3, 40);
    int Ended = -1;
    Grid->OnEndColumnSize = [&](TObject*, int C) { Ended = C; };
    // Off: only the sized column changes.
    const TRect H = Grid->CellRect(2, 0);
    Drag(POINT{H.Right, H.Top + 8}, POINT{H.Right + 32, H.Top + 8});
    EXPECT_NEAR(Grid->ColWidths(2), 96, 2);
    EXPECT_EQ(Grid->ColWidths(1), 64);
    EXPECT_EQ(Ended, 2);
    // On: doubling column 1 doubles the other data columns, not the fixed one.
    Grid->MouseActions()->AllColumnSize = true;
    Grid->SetColWidths(2, 64);
    Ended = -1;
    const TRect H1 = Grid->CellRect(1, 0);
    Drag(POINT{H1.Right, H1.Top + 8}, POINT{H1.Right + 64, H1.Top + 8});
    ASSERT_NEAR(Grid->ColWidths(1), 128, 2);
    const double F = Grid->ColWidths(1) / 64.0;
    EXPECT_EQ(Grid->ColWidths(2), int(std::lround(64 * F)));
    EXPECT_EQ(Grid->ColWidths(3), int(std::lround(40 * F)));
    EXPECT_EQ(Grid->ColWidths(0), 64);
    EXPECT_EQ(Ended, 1);
    // A width set by the program afterwards is no user sizing.
    Grid->SetColWidths(4, 30);
    EXPECT_EQ(Grid->ColWidths(2), int(std::lround(64 * F)));
}

TEST_F(SizeMove, AllRowSizeScalesEveryOtherDataRow) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goRowSizing});
    Grid->MouseActions()->AllRowSize = true;
    int Ended = -1;
    Grid->OnEndRowSize = [&](TObject*, int R) { Ended = R; };
    const TRect V = Grid->CellRect(0, 2);
    Drag(POINT{V.Left + 8, V.Bottom}, POINT{V.Left + 8, V.Bottom + 12});
    ASSERT_NEAR(Grid->RowHeights(2), 36, 2);
    const double F = Grid->RowHeights(2) / 24.0;
    EXPECT_EQ(Grid->RowHeights(5), int(std::lround(24 * F)));
    EXPECT_EQ(Grid->RowHeights(29), int(std::lround(24 * F)));
    EXPECT_EQ(Grid->RowHeights(0), 24);   // the fixed row stays
    EXPECT_EQ(Ended, 2);
}

TEST_F(SizeMove, ColumnDragShowsTheMovedCellsAndArrowsAtTheDropPlace) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goColMoving});
    // Focus changes are blocked from the first move of the drag to the release.
    std::string Focus;
    Grid->OnStartBlockFocus = [&](TObject*) { Focus += "s"; };
    Grid->OnEndBlockFocus = [&](TObject*) { Focus += "e"; };
    StartDrag(Mid(1, 0), {In(1, 0, 40, 10), Mid(3, 0), In(3, 0, 34, 10)});
    EXPECT_EQ(Focus, "sss");   // once a move
    // The picture of the moved column follows the pointer.
    TForm* Picture = Grid->MoveForm();
    ASSERT_NE(Picture, nullptr);
    EXPECT_TRUE(Shown(Picture));
    EXPECT_EQ(Picture->Width(), Grid->ColWidths(1) + 1);
    // The arrows stand at the right edge of column 3, the column the drop would take.
    TArrowWindow* Up = Grid->ArrowWindow(arrUp);
    TArrowWindow* Down = Grid->ArrowWindow(arrDown);
    ASSERT_TRUE(Shown(Up));
    ASSERT_TRUE(Shown(Down));
    const TRect R = Grid->CellRect(3, 0);
    const TPoint TL = Grid->ClientToScreen(TPoint(R.Left, R.Top)), BR = Grid->ClientToScreen(TPoint(R.Right, R.Bottom));
    EXPECT_EQ(ScreenTopLeft(Up), TPoint(TL.X + Grid->ColWidths(3) - 5, BR.Y));
    EXPECT_EQ(ScreenTopLeft(Down), TPoint(TL.X + Grid->ColWidths(3) - 5, TL.Y - 8));
    TestSupport::MouseUp(Wnd, In(3, 0, 34, 10));
    EXPECT_EQ(Focus, "ssse");
    EXPECT_FALSE(Shown(Up));
    EXPECT_FALSE(Shown(Down));
    EXPECT_EQ(Grid->MoveForm(), nullptr);
    EXPECT_EQ(Text(3, 1), "1,1");
}

TEST_F(SizeMove, RowDragShowsArrowsBesideTheTargetRow) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goRowMoving});
    Grid->DragDropSettings()->ShowCells = false;   // the header button instead of the cells
    StartDrag(Mid(0, 5), {In(0, 5, 10, 14), Mid(0, 2), In(0, 2, 12, 10)});
    EXPECT_EQ(Grid->MoveForm(), nullptr);
    EXPECT_TRUE(Shown(Grid->MoveButton()));
    TArrowWindow* Left = Grid->ArrowWindow(arrLeft);
    TArrowWindow* Right = Grid->ArrowWindow(arrRight);
    ASSERT_TRUE(Shown(Left));
    ASSERT_TRUE(Shown(Right));
    // Above the moved row: the arrows point at the target's top edge.
    const TRect R = Grid->CellRect(0, 2);
    const TPoint TL = Grid->ClientToScreen(TPoint(R.Left, R.Top)), BR = Grid->ClientToScreen(TPoint(R.Right, R.Bottom));
    EXPECT_EQ(ScreenTopLeft(Left), TPoint(TL.X - 10, TL.Y - 5));
    EXPECT_EQ(ScreenTopLeft(Right), TPoint(BR.X, TL.Y - 5));
    TestSupport::MouseUp(Wnd, In(0, 2, 12, 10));
    EXPECT_FALSE(Shown(Left));
    EXPECT_EQ(Text(1, 2), "1,5");
}

// A column or row dragged past the grid's edge scrolls the hidden ones in, one a move; past the
// fixed cells it scrolls back.
TEST_F(SizeMove, MovingPastTheEdgeScrollsOneLineAMove) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goColMoving, goRowMoving});
    Grid->SetColCount(20);
    Grid->SetRowCount(60);
    const POINT Beyond{Grid->Width() + 5, Mid(2, 0).Y}, Back{Grid->ColWidths(0) / 2, Mid(2, 0).Y};
    StartDrag(Mid(2, 0), {In(2, 0, 40, 10), Beyond});
    EXPECT_EQ(Grid->LeftCol(), 2);
    TestSupport::MouseMove(Wnd, POINT{Beyond.X + 1, Beyond.Y});
    EXPECT_EQ(Grid->LeftCol(), 3);
    TestSupport::MouseMove(Wnd, Back);
    TestSupport::MouseMove(Wnd, POINT{Back.X + 1, Back.Y});
    EXPECT_EQ(Grid->LeftCol(), 1);
    TestSupport::MouseMove(Wnd, Back);
    EXPECT_EQ(Grid->LeftCol(), 1) << "scrolled into the fixed columns";
    TestSupport::MouseUp(Wnd, Back);

    const POINT Below{Mid(0, 3).X, Grid->Height() + 5};
    StartDrag(Mid(0, 3), {In(0, 3, 10, 14), Below});
    EXPECT_EQ(Grid->TopRow(), 2);
    TestSupport::MouseMove(Wnd, POINT{Below.X, Below.Y + 1});
    EXPECT_EQ(Grid->TopRow(), 3);
    TestSupport::MouseUp(Wnd, POINT{Below.X, Below.Y + 1});
}
