// The grid's model: defaults, counts and their errors, options, sizes, cell geometry, and the
// string grid's store of texts and objects with its row and column lists.
#include <functional>
#include "tests/host/vcl/GridTestUtil.h"

using namespace VclTests;
using namespace TestSupport;

namespace {
class Grid : public VclTest {
protected:
    // A grid without border and scroll bars, so its client area is its size.
    TRecordingGrid* MakeGrid(int Width = 200, int Height = 105) {
        TForm* Form = MakeForm(400, 300);
        auto* G = new TRecordingGrid(Form);
        G->SetBorderStyle(bsNone);
        G->SetScrollBars(ssNone);
        G->SetBounds(10, 10, Width, Height);
        G->SetParent(Form);
        Form->Show();
        PumpUntilIdle();
        return G;
    }
};

// Counts destructions: the grid must never free what its cells hold.
struct TCountedObject : TObject {
    explicit TCountedObject(int& Deleted) : FDeleted(Deleted) {}
    ~TCountedObject() override { ++FDeleted; }
    int& FDeleted;
};

std::string MessageOf(const std::function<void()>& Action) {
    try {
        Action();
    } catch (EInvalidGridOperation& E) {
        return StringToUtf8(E.Message());
    }
    return "no error";
}
}  // namespace

TEST_F(Grid, DefaultsAreThoseOfTheClassLibrary) {
    TStringGrid G(nullptr);
    EXPECT_EQ(G.ColCount(), 5);
    EXPECT_EQ(G.RowCount(), 5);
    EXPECT_EQ(G.FixedCols(), 1);
    EXPECT_EQ(G.FixedRows(), 1);
    EXPECT_EQ(G.DefaultColWidth(), 64);
    EXPECT_EQ(G.DefaultRowHeight(), 24);
    EXPECT_EQ(G.GridLineWidth(), 1);
    EXPECT_EQ(G.Width(), 320);
    EXPECT_EQ(G.Height(), 120);
    EXPECT_EQ(G.Col(), 1);
    EXPECT_EQ(G.Row(), 1);
    EXPECT_EQ(G.LeftCol(), 1);
    EXPECT_EQ(G.TopRow(), 1);
    EXPECT_EQ(G.ScrollBars(), ssBoth);
    EXPECT_EQ(G.FixedColor(), clBtnFace);
    EXPECT_EQ(G.Color(), clWindow);
    EXPECT_TRUE(G.TabStop());
    EXPECT_TRUE(G.DefaultDrawing());
    EXPECT_FALSE(G.EditorMode());
    EXPECT_EQ(G.Options(), (TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect}));
    // The options in their declared order: streams store the set as these bits.
    EXPECT_EQ(G.Options().ToBits(), 0x1Fu);
    EXPECT_EQ(TGridOptions{goThumbTracking}.ToBits(), 1u << 14);
    EXPECT_EQ(TGridOptions{goEditing}.ToBits(), 1u << 10);
    EXPECT_EQ(G.Selection(), (TGridRect{1, 1, 1, 1}));
}

TEST_F(Grid, InvalidOperationsRaiseWithTheLibrarysMessages) {
    TRecordingGrid G(nullptr);
    struct TCase {
        const char* What;
        std::function<void()> Action;
        const char* Message;
    };
    const TCase Cases[] = {
        {"fixed columns = columns", [&] { G.SetFixedCols(5); }, "Fixed column count must be less than column count"},
        {"fixed rows = rows", [&] { G.SetFixedRows(7); }, "Fixed row count must be less than row count"},
        {"negative fixed columns", [&] { G.SetFixedCols(-1); }, "Grid index out of range"},
        {"negative fixed rows", [&] { G.SetFixedRows(-1); }, "Grid index out of range"},
        {"width past the columns", [&] { G.SetColWidths(5, 10); }, "Grid index out of range"},
        {"height of a negative row", [&] { G.SetRowHeights(-1, 10); }, "Grid index out of range"},
        {"current cell outside", [&] { G.MoveColRow(5, 1, true, true); }, "Grid index out of range"},
        {"move a column that is not there", [&] { G.MoveColumn(1, 9); }, "Grid index out of range"},
        {"too many rows", [&] { G.SetRowCount(200000000); }, "Grid too large for operation"},
        {"too many columns", [&] { G.SetColCount(0x7FFFFFFF); }, "Grid too large for operation"},
        {"negative cell", [&] { G.SetCells(-1, 0, u"x"); }, "Grid index out of range"},
        {"insert into a row", [&] { G.Rows(1)->Insert(0, u"x"); }, "Cannot insert or delete rows from grid"},
        {"delete from a column", [&] { G.Cols(1)->Delete(0); }, "Cannot insert or delete rows from grid"},
    };
    for (const TCase& C : Cases) EXPECT_EQ(MessageOf(C.Action), C.Message) << C.What;
    // Nothing changed on the way.
    EXPECT_EQ(G.ColCount(), 5);
    EXPECT_EQ(G.RowCount(), 5);
    EXPECT_EQ(G.FixedCols(), 1);
    EXPECT_EQ(G.FixedRows(), 1);
}

TEST_F(Grid, CountsClampFixedCountsAndCurrentCell) {
    TRecordingGrid G(nullptr);
    G.SetFixedCols(2);
    G.SetColCount(2);   // at or below the fixed count: the fixed count drops below it
    EXPECT_EQ(G.FixedCols(), 1);
    G.SetRowCount(0);
    EXPECT_EQ(G.RowCount(), 1);
    EXPECT_EQ(G.FixedRows(), 0);
    G.SetRowCount(10);
    G.SetColCount(6);
    G.MoveColRow(5, 9, true, true);
    G.Log.clear();
    G.SetRowCount(4);   // the current cell follows
    EXPECT_EQ(G.Row(), 3);
    EXPECT_EQ(G.Col(), 5);
    EXPECT_EQ(G.Log, (std::vector<std::string>{"SelectCell 5,3", "SizeChanged 6,10"}));
}

TEST_F(Grid, SizesDefaultsAndHiddenLines) {
    TRecordingGrid G(nullptr);
    G.SetColWidths(2, 100);
    G.SetRowHeights(3, 40);
    EXPECT_EQ(G.ColWidths(2), 100);
    EXPECT_EQ(G.ColWidths(1), 64);
    EXPECT_EQ(G.RowHeights(3), 40);
    EXPECT_EQ(G.Log, (std::vector<std::string>{"ColWidthsChanged", "RowHeightsChanged"}));
    G.Log.clear();
    G.SetColWidths(2, 100);   // the same size: nothing happens
    EXPECT_TRUE(G.Log.empty());
    // A new default resets every size.
    G.SetDefaultColWidth(30);
    EXPECT_EQ(G.ColWidths(2), 30);
    G.SetDefaultRowHeight(18);
    EXPECT_EQ(G.RowHeights(3), 18);
    // Raised counts take the default.
    G.SetColWidths(4, 77);
    G.SetColCount(8);
    EXPECT_EQ(G.ColWidths(7), 30);
    EXPECT_EQ(G.ColWidths(4), 77);
}

TEST_F(Grid, CellRectanglesAndHitTestingFollowTheLayout) {
    TRecordingGrid* G = MakeGrid();
    G->SetColCount(8);
    G->SetRowCount(30);
    G->SetDefaultColWidth(40);
    G->SetDefaultRowHeight(20);
    // Fixed column 0..40, line at 40; column 1 at 41..81, ...; the client is 200 x 105.
    EXPECT_EQ(G->CellRect(0, 0), TRect(0, 0, 40, 20));
    EXPECT_EQ(G->CellRect(1, 1), TRect(41, 21, 81, 41));
    EXPECT_EQ(G->CellRect(4, 4), TRect(164, 84, 200, 104));   // the partly shown column is clipped
    EXPECT_EQ(G->CellRect(5, 1), TRect());                    // beyond the window
    EXPECT_EQ(G->VisibleColCount(), 3);
    EXPECT_EQ(G->VisibleRowCount(), 4);
    EXPECT_EQ(G->GridWidth(), 200);
    EXPECT_EQ(G->GridHeight(), 105);
    EXPECT_EQ(G->MouseCoord(45, 25), (TGridCoord{1, 1}));
    EXPECT_EQ(G->MouseCoord(40, 5), (TGridCoord{0, 0}));      // a line belongs to the cell before it
    EXPECT_EQ(G->MouseCoord(199, 104), (TGridCoord{4, 4}));
    int C = 0, R = 0;
    G->MouseToCell(130, 70, C, R);
    EXPECT_EQ(Cell(C, R), "3,3");
    G->SetTopRow(10);
    G->SetLeftCol(3);
    EXPECT_EQ(G->CellRect(1, 1), TRect());                    // scrolled away
    EXPECT_EQ(G->CellRect(3, 10), TRect(41, 21, 81, 41));
    EXPECT_EQ(G->CellRect(0, 10), TRect(0, 21, 40, 41));      // fixed cells stay
    EXPECT_EQ(G->MouseCoord(45, 25), (TGridCoord{3, 10}));
    // Hidden columns take no room.
    G->SetLeftCol(1);
    G->SetColWidths(2, -1);
    EXPECT_EQ(G->CellRect(3, 10), TRect(82, 21, 122, 41));
    EXPECT_EQ(G->MouseCoord(90, 25), (TGridCoord{3, 10}));
    // No lines: the cells touch.
    G->SetOptions(TGridOptions{goRangeSelect});
    EXPECT_EQ(G->CellRect(1, 11), TRect(40, 40, 80, 60));
}

TEST_F(Grid, TextsAndObjectsSurviveLoweringAndRaisingTheCounts) {
    int Deleted = 0;
    TCountedObject Kept(Deleted);   // outlives the grid
    TCountedObject* B = &Kept;
    {
        TStringGrid G(nullptr);
        auto* A = new TCountedObject(Deleted);
        G.SetRowCount(1000000);
        G.SetCells(3, 4, u"three-four");
        G.SetObjects(3, 4, A);
        G.SetCells(1, 999999, u"last");
        G.SetObjects(4, 2, B);   // an object without text
        G.SetRowCount(2);
        G.SetColCount(2);
        EXPECT_EQ(G.Cells(3, 4), u"three-four");   // the store does not depend on the counts
        G.SetRowCount(1000000);
        G.SetColCount(5);
        EXPECT_EQ(G.Cells(3, 4), u"three-four");
        EXPECT_EQ(G.Objects(3, 4), A);
        EXPECT_EQ(G.Cells(1, 999999), u"last");
        EXPECT_EQ(G.Objects(4, 2), B);
        EXPECT_EQ(G.Cells(4, 2), u"");
        G.SetObjects(3, 4, nullptr);   // taken out, not freed
        EXPECT_EQ(Deleted, 0);
        delete A;
        EXPECT_EQ(Deleted, 1);
    }
    EXPECT_EQ(Deleted, 1);   // the grid went without touching B
}

TEST_F(Grid, RowsAndColsAreStringListsOfTextsAndObjects) {
    int Deleted = 0;
    TCountedObject Obj(Deleted);
    TStringGrid G(nullptr);
    G.SetColCount(4);
    G.SetRowCount(3);
    TStrings* Row1 = G.Rows(1);
    EXPECT_EQ(Row1->Count(), 4);
    EXPECT_EQ(G.Cols(2)->Count(), 3);
    TStringList Source;
    Source.AddObject(u"a", &Obj);
    Source.Add(u"b");
    Source.Add(u"c");
    Source.Add(u"d");
    Source.Add(u"beyond the row");
    G.SetCells(3, 1, u"old");
    G.SetRows(1, &Source);   // as far as the row reaches
    EXPECT_EQ(G.Cells(0, 1), u"a");
    EXPECT_EQ(G.Objects(0, 1), &Obj);
    EXPECT_EQ(G.Cells(3, 1), u"d");
    EXPECT_EQ(G.Cells(4, 1), u"");
    EXPECT_EQ(Row1->Strings(2), u"c");
    EXPECT_EQ(Row1->Objects(0), &Obj);
    EXPECT_EQ(G.Cols(0)->Strings(1), u"a");
    EXPECT_EQ(G.Cols(0)->Text(), u"\r\na\r\n\r\n");
    // Add fills the first empty cell; an empty text becomes a blank.
    TStrings* Col1 = G.Cols(1);
    EXPECT_EQ(Col1->Add(u"x"), 0);
    EXPECT_EQ(Col1->Add(u""), 2);
    EXPECT_EQ(G.Cells(1, 2), u" ");
    EXPECT_EQ(Col1->Add(u"full"), -1);
    // Assigning a row list copies texts and objects to another row.
    G.SetRows(2, G.Rows(1));
    EXPECT_EQ(G.Cells(0, 2), u"a");
    EXPECT_EQ(G.Objects(0, 2), &Obj);
    Row1->Clear();
    EXPECT_EQ(G.Cells(0, 1), u"");
    EXPECT_EQ(G.Objects(0, 1), nullptr);
    EXPECT_EQ(G.Cells(0, 2), u"a");
    EXPECT_EQ(Deleted, 0);
}

TEST_F(Grid, MovingAndDeletingColumnsAndRowsCarryTheCells) {
    TRecordingGrid G(nullptr);
    for (int C = 0; C < 5; ++C)
        for (int R = 0; R < 5; ++R) G.SetCells(C, R, U(Cell(C, R)));
    G.SetColWidths(1, 11);
    G.MoveColumn(1, 3);
    EXPECT_EQ(G.Cells(3, 2), u"1,2");
    EXPECT_EQ(G.Cells(1, 2), u"2,2");
    EXPECT_EQ(G.Cells(2, 2), u"3,2");
    EXPECT_EQ(G.ColWidths(3), 11);
    G.MoveRow(4, 1);
    EXPECT_EQ(G.Cells(0, 1), u"0,4");
    EXPECT_EQ(G.Cells(0, 2), u"0,1");
    EXPECT_EQ(Cell(G.Col(), G.Row()), "3,2");   // the current cell went with its column and row
    G.Log.clear();
    G.DeleteRow(2);   // to the end, then one row less: the current row with it
    EXPECT_EQ(G.RowCount(), 4);
    EXPECT_EQ(G.Cells(0, 2), u"0,2");
    EXPECT_EQ(G.Log, (std::vector<std::string>{"RowMoved 2,4", "SelectCell 3,3", "SizeChanged 5,5"}));
    G.Log.clear();
    G.DeleteColumn(1);
    EXPECT_EQ(G.ColCount(), 4);
    EXPECT_EQ(G.Cells(1, 0), u"3,0");
    EXPECT_EQ(G.Log, (std::vector<std::string>{"ColumnMoved 1,4", "ColWidthsChanged", "SizeChanged 5,4"}));
    // The current cell moves with its column.
    G.MoveColRow(2, 1, true, false);
    G.MoveColumn(2, 3);
    EXPECT_EQ(G.Col(), 3);
}

TEST_F(Grid, DrawGridEventsTakeTheHooks) {
    struct TOpenDrawGrid : TDrawGrid {
        using TDrawGrid::TDrawGrid;
        using TCustomGrid::MoveColumn;
        using TCustomGrid::MoveRow;
    } G(nullptr);
    std::vector<std::string> Seen;
    G.OnSelectCell = [&](TObject*, int C, int R, bool& Can) {
        Seen.push_back("select " + Cell(C, R));
        Can = C != 3;
    };
    G.OnColumnMoved = [&](TObject*, int F, int T) { Seen.push_back("column " + Cell(F, T)); };
    G.OnRowMoved = [&](TObject*, int F, int T) { Seen.push_back("row " + Cell(F, T)); };
    G.OnTopLeftChanged = [&](TObject*) { Seen.push_back("topleft"); };
    G.SetCol(2);
    G.SetCol(3);   // refused
    EXPECT_EQ(G.Col(), 2);
    G.SetRowCount(50);
    G.SetTopRow(20);
    G.MoveColumn(4, 1);
    G.MoveRow(1, 2);
    EXPECT_EQ(Seen, (std::vector<std::string>{"select 2,1", "select 3,1", "topleft", "column 4,1", "row 1,2"}));
    EXPECT_EQ(G.Col(), 3);   // column 2 moved one to the right
}
