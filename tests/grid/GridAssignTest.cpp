// Assigning one grid to another copies every setting the grid hands on, then the cells; loading
// from a form finishes with the look and the column sizes the loaded settings ask for.
#include <gtest/gtest.h>
#include <functional>
#include "grid/core/HintInfo.h"
#include "grid/exchange/GridPrintSettings.h"
#include "host/vcl/Forms.h"
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {
struct TSetting {
    const char* Name;
    std::function<void(TKivStringGrid&)> Change;            // away from the default, on the source
    std::function<bool(TKivStringGrid&, TKivStringGrid&)> Same;   // the copy against the source
};

#define SAME(Expr) [](TKivStringGrid& A, TKivStringGrid& B) { return A.Expr == B.Expr; }

const std::vector<TSetting> Settings = {
    {"font", [](auto& G) { G.Font()->SetSize(15); }, SAME(Font()->Size())},
    {"active cell colour", [](auto& G) { G.SetActiveCellColor(clLime); }, SAME(ActiveCellColor)},
    {"active cell colour to", [](auto& G) { G.SetActiveCellColorTo(clAqua); }, SAME(ActiveCellColorTo)},
    {"active cell font", [](auto& G) { G.ActiveCellFont()->SetSize(17); }, SAME(ActiveCellFont()->Size())},
    {"active cell show", [](auto& G) { G.SetActiveCellShow(true); }, SAME(ActiveCellShow())},
    {"active row show", [](auto& G) { G.SetActiveRowShow(true); }, SAME(ActiveRowShow())},
    {"align", [](auto& G) { G.SetAlign(alRight); }, SAME(Align())},
    {"filter dropdown", [](auto& G) { G.FilterDropDown()->Height = 77; }, SAME(FilterDropDown()->Height)},
    {"anchor hint", [](auto& G) { G.AnchorHint = true; }, SAME(AnchorHint)},
    {"automatic number alignment", [](auto& G) { G.AutoNumAlign = true; }, SAME(AutoNumAlign)},
    {"auto size", [](auto& G) { G.SetAutoSizeEx(true); }, SAME(AutoSizeEx())},
    {"auto theme adapt", [](auto& G) { G.SetAutoThemeAdapt(true); }, SAME(AutoThemeAdapt())},
    {"auto filter update", [](auto& G) { G.AutoFilterUpdate = false; }, SAME(AutoFilterUpdate)},
    {"mouse actions", [](auto& G) { G.MouseActions()->AllColumnSize = true; }, SAME(MouseActions()->AllColumnSize)},
    {"navigation", [](auto& G) { G.Navigation()->AllowInsertRow = true; }, SAME(Navigation()->AllowInsertRow)},
    {"grouping", [](auto& G) { G.Grouping()->GroupCountFormat = u" (%d)"; }, SAME(Grouping()->GroupCountFormat)},
    {"search footer", [](auto& G) { G.SearchFooter()->SearchColumn = 3; }, SAME(SearchFooter()->SearchColumn)},
    {"print settings", [](auto& G) { G.PrintSettings()->TitleText = u"Title"; }, SAME(PrintSettings()->TitleText)},
    {"filter", [](auto& G) { G.Filter()->Add()->Condition = u">3"; },
     [](auto& A, auto& B) { return B.Filter()->Count() == 1 && A.Filter()->Items(0)->Condition == B.Filter()->Items(0)->Condition; }},
    {"html settings", [](auto& G) { G.HTMLSettings()->CellPadding = 6; }, SAME(HTMLSettings()->CellPadding)},
    {"bands", [](auto& G) { G.Bands()->PrimaryLength = 3; }, SAME(Bands()->PrimaryLength)},
    {"cell node", [](auto& G) { G.CellNode()->NodeColor = clRed; }, SAME(CellNode()->NodeColor)},
    {"sort settings", [](auto& G) { G.SortSettings()->Row = 2; }, SAME(SortSettings()->Row)},
    {"drag scroll options", [](auto& G) { G.DragScrollOptions()->Active = true; }, SAME(DragScrollOptions()->Active)},
    {"drag and drop settings", [](auto& G) { G.DragDropSettings()->OleAcceptText = false; },
     SAME(DragDropSettings()->OleAcceptText)},
    {"progress appearance", [](auto& G) { G.ProgressAppearance()->SetSteps(4); }, SAME(ProgressAppearance()->Steps())},
    {"column size", [](auto& G) { G.ColumnSize()->Key = u"key"; }, SAME(ColumnSize()->Key)},
    {"sync grid", [](auto& G) { G.SyncGrid()->MoveRow = true; }, SAME(SyncGrid()->MoveRow)},
    {"focus helper", [](auto& G) { G.FocusHelper()->Enabled = true; }, SAME(FocusHelper()->Enabled)},
    {"office hint", [](auto& G) { G.OfficeHint()->Title = u"Hint"; }, SAME(OfficeHint()->Title)},
    {"fixed row always", [](auto& G) { G.SetFixedRowAlways(true); }, SAME(FixedRowAlways())},
    {"column count", [](auto& G) { G.SetColCount(7); }, SAME(ColCount())},
    {"row count", [](auto& G) { G.SetRowCount(13); }, SAME(RowCount())},
    {"fixed rows", [](auto& G) { G.SetFixedRows(2); }, SAME(FixedRows())},
    {"fixed columns", [](auto& G) { G.SetFixedCols(2); }, SAME(FixedCols())},
    {"default column width", [](auto& G) { G.SetDefaultColWidth(55); }, SAME(DefaultColWidth())},
    {"default row height", [](auto& G) { G.SetDefaultRowHeight(27); }, SAME(DefaultRowHeight())},
    {"fixed row height", [](auto& G) { G.SetFixedRowHeight(31); }, SAME(FixedRowHeight())},
    {"fixed column width", [](auto& G) { G.SetFixedColWidth(41); }, SAME(FixedColWidth())},
    {"invalid entry title", [](auto& G) { G.InvalidEntryTitle = u"Wrong"; }, SAME(InvalidEntryTitle)},
    {"invalid entry icon", [](auto& G) { G.InvalidEntryIcon = ieError; }, SAME(InvalidEntryIcon)},
    {"invalid entry text", [](auto& G) { G.InvalidEntryText = u"Not a number"; }, SAME(InvalidEntryText)},
    {"options", [](auto& G) { G.SetOptions(G.Options() + TGridOptions{goEditing, goRowSizing}); }, SAME(Options())},
    {"a column width", [](auto& G) { G.SetColWidths(3, 99); }, SAME(ColWidths(3))},
    {"column headers", [](auto& G) { G.ColumnHeaders()->Add(u"Head"); }, SAME(ColumnHeaders()->Text())},
    {"a row height", [](auto& G) { G.SetRowHeights(5, 44); }, SAME(RowHeights(5))},
    {"proportional scrolling", [](auto& G) { G.SetScrollProportional(true); }, SAME(ScrollProportional)},
    {"synchronous scrolling", [](auto& G) { G.ScrollSynch = true; }, SAME(ScrollSynch)},
    {"scroll hints", [](auto& G) { G.ScrollHints = shBoth; }, SAME(ScrollHints)},
    {"scroll bars always", [](auto& G) { G.SetScrollBarAlways(saBoth); }, SAME(ScrollBarAlways())},
    {"scroll bars", [](auto& G) { G.SetScrollBarsEx(ssVertical); }, SAME(ScrollBars())},
    {"scroll colour", [](auto& G) { G.SetScrollColor(clMaroon); }, SAME(ScrollColor())},
    {"scroll type", [](auto& G) { G.SetScrollType(ssFlat); }, SAME(ScrollType())},
    {"scroll width", [](auto& G) { G.SetScrollWidth(9); }, SAME(ScrollWidth())},
    {"cells", [](auto& G) { G.SetCells(4, 6, u"copied"); }, SAME(Cells(4, 6))},
};
#undef SAME

class GridAssign : public GridTest {};

TEST_F(GridAssign, EverySettingIsCopied) {
    TForm Form(nullptr);
    TTestGrid Source, Fresh;
    for (TKivStringGrid* Grid : {static_cast<TKivStringGrid*>(&Source), static_cast<TKivStringGrid*>(&Fresh),
                                 static_cast<TKivStringGrid*>(G.get())})
        Grid->SetParent(&Form);
    for (const TSetting& S : Settings) S.Change(Source);
    for (const TSetting& S : Settings)
        ASSERT_FALSE(S.Same(Source, Fresh)) << S.Name << ": the change leaves the default";
    G->Assign(&Source);
    for (const TSetting& S : Settings) EXPECT_TRUE(S.Same(Source, *G)) << S.Name;
    for (TKivStringGrid* Grid : {static_cast<TKivStringGrid*>(&Source), static_cast<TKivStringGrid*>(&Fresh),
                                 static_cast<TKivStringGrid*>(G.get())})
        Grid->SetParent(nullptr);
}

TEST_F(GridAssign, AnotherClassChangesNothing) {
    G->SetCells(1, 1, u"kept");
    TStringList Other;
    G->Assign(&Other);
    EXPECT_EQ(Text(1, 1), "kept");
}

struct TLoadingGrid : TTestGrid {
    void StartLoading() { FComponentState.Include(csLoading); }
};

TEST_F(GridAssign, LoadingFinishesTheLookAndTheColumnSizes) {
    TForm Form(nullptr);
    TLoadingGrid L;
    L.SetParent(&Form);
    L.StartLoading();
    L.SetLook(glQarn);   // while loading the look's colours are not applied
    L.SetAutoSizeEx(true);
    L.SetCells(1, 1, u"a text much wider than the column");
    L.SetColWidths(1, 20);
    L.QarnGradientFrom = clNone;
    L.Loaded();
    EXPECT_EQ(L.Look(), glQarn);
    EXPECT_NE(L.QarnGradientFrom, clNone) << "the look's colours are applied";
    EXPECT_GT(L.ColWidths(1), 100) << "the columns are sized to their texts";
    EXPECT_EQ(L.MinColWidth, 10);
    EXPECT_EQ(L.MinRowHeight, L.DefaultRowHeight());
    L.SetParent(nullptr);
}
}  // namespace
