// The pointer's shape over the grid's zones, chosen when the desktop asks (WM_SETCURSOR before
// each move): the selection zones' own cursors, the split cursors over sizable fixed edges and
// the application's cursor per cell.
#include "host/vcl/Forms.h"
#include "tests/grid/GridInputTest.h"

using namespace GridTests;

namespace {
HCURSOR ProgramCursor(int Id) { return LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(uintptr_t(Id))); }

class GridCursor : public GridInput {
protected:
    // The pointer arrives at P: the shape is chosen for the zone the last move found.
    HCURSOR CursorAt(POINT P) {
        TestSupport::MouseMove(Wnd, P);
        TestSupport::MouseMove(Wnd, POINT{P.X + 1, P.Y});
        return GetCursor();
    }
};
}  // namespace

TEST_F(GridCursor, EachZoneShowsItsCursor) {
    const TRect Handle = Grid->CellRect(2, 3);
    struct TCase {
        const char* Zone;
        std::function<void(TInputGrid*)> Set;
        POINT At;
        HCURSOR Expected;
    } Cases[] = {
        {"column header", [](TInputGrid* G) { G->MouseActions()->ColSelect = true; }, Mid(2, 0), ProgramCursor(8011)},
        {"row header", [](TInputGrid* G) { G->MouseActions()->RowSelect = true; }, Mid(0, 3), ProgramCursor(8010)},
        {"corner", [](TInputGrid* G) { G->MouseActions()->AllSelect = true; }, Mid(0, 0), ProgramCursor(8012)},
        {"selection handle",
         [](TInputGrid* G) {
             G->SetSelectionRectangle(true);
             G->SetSelectionResizer(true);
             G->FocusCell(2, 3, true);
         },
         POINT{Handle.Right - 4, Handle.Bottom - 3}, ProgramCursor(8012)},
        {"fixed column edge", [](TInputGrid* G) { G->MouseActions()->SizeFixedCol = true; },
         POINT{Grid->ColWidths(0), Mid(0, 3).Y}, Screen->Cursors(crHSplit)},
        {"fixed row edge", [](TInputGrid* G) { G->MouseActions()->SizeFixedRow = true; },
         POINT{Mid(2, 0).X, Grid->RowHeights(0)}, Screen->Cursors(crVSplit)},
    };
    const HCURSOR Plain = CursorAt(Mid(4, 5));
    for (const TCase& K : Cases) {
        SCOPED_TRACE(K.Zone);
        ASSERT_NE(K.Expected, nullptr);
        ASSERT_NE(K.Expected, Plain);
        K.Set(Grid);
        EXPECT_EQ(CursorAt(K.At), K.Expected);
        // A plain cell gives the plain shape back.
        EXPECT_EQ(CursorAt(Mid(4, 5)), Plain);
        TMouseActions* MA = Grid->MouseActions();
        MA->ColSelect = MA->RowSelect = MA->AllSelect = MA->SizeFixedCol = MA->SizeFixedRow = false;
        Grid->SetSelectionResizer(false);
        Grid->SetSelectionRectangle(false);
    }
}

TEST_F(GridCursor, OnGetCellCursorChoosesTheCursorOfACell) {
    std::vector<std::pair<int, int>> Asked;
    Grid->OnGetCellCursor = [&Asked](TObject*, int ACol, int ARow, int, int, TCursor& C) {
        Asked.push_back({ACol, ARow});
        if (ACol == 3 && ARow == 4) C = crHandPoint;
    };
    EXPECT_EQ(CursorAt(Mid(3, 4)), Screen->Cursors(crHandPoint));
    ASSERT_FALSE(Asked.empty());
    EXPECT_EQ(Asked.back(), (std::pair<int, int>{3, 4}));
    EXPECT_NE(CursorAt(Mid(2, 4)), Screen->Cursors(crHandPoint));
    EXPECT_EQ(Asked.back(), (std::pair<int, int>{2, 4}));
}

TEST_F(GridCursor, TheZoneCursorsAreDrawnShapes) {
    for (int Id : {8010, 8011, 8012, 8014}) {
        SCOPED_TRACE(Id);
        const HCURSOR C = ProgramCursor(Id);
        ASSERT_NE(C, nullptr);
        EXPECT_NE(C, LoadCursorW(nullptr, IDC_ARROW));
    }
}
