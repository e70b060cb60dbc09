// The base grid's cell model: properties objects, merged areas and their queries, display
// hooks, objects and the painting of merged areas once per pass.
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {
class CellModel : public GridTest {};
}  // namespace

TEST_F(CellModel, MergedAreaEncodesSpansAtTheBaseAndOffsetsElsewhere) {
    G->SetColCount(6);
    G->MergeCells(2, 1, 3, 2);
    const TCellProperties* Base = G->PropertiesAt(2, 1);
    ASSERT_NE(Base, nullptr);
    EXPECT_EQ(Base->CellSpanX, 2);
    EXPECT_EQ(Base->CellSpanY, 1);
    EXPECT_TRUE(Base->IsBaseCell);
    const TCellProperties* Far = G->PropertiesAt(4, 2);
    EXPECT_EQ(Far->CellSpanX, 2);
    EXPECT_EQ(Far->CellSpanY, 1);
    EXPECT_FALSE(Far->IsBaseCell);
    EXPECT_EQ(G->BaseCell(4, 2), (TPoint{2, 1}));
    EXPECT_EQ(G->CellExt(3, 1), (TPoint{1, 1}));
    EXPECT_EQ(G->CellSpan(4, 2), (TPoint{2, 1}));
    EXPECT_TRUE(G->IsMergedNonBaseCell(4, 2));
    EXPECT_TRUE(G->IsXMergedCell(3, 2));
    EXPECT_TRUE(G->IsYMergedCell(3, 2));
    EXPECT_EQ(G->FullCell(3, 2), (TGridRect{2, 1, 4, 2}));
    G->SetCells(4, 2, u"area");
    EXPECT_EQ(Text(2, 1), "area");
    EXPECT_EQ(Text(3, 1), "area");
    EXPECT_EQ(StringToUtf8(G->GridCells(4, 2)), "");
    EXPECT_EQ(G->MergeCount(), 1);
}

// A workbook's merged range can reach past the grid it is read into: the cells inside the grid
// are merged, and those outside get nothing (a record made for them would have nowhere to live).
TEST_F(CellModel, AnAreaReachingPastTheGridMergesTheCellsInsideIt) {
    G->SetColCount(4);
    G->SetRowCount(5);
    G->MergeCells(2, 3, 5, 9);
    const TCellProperties* Base = G->PropertiesAt(2, 3);
    ASSERT_NE(Base, nullptr);
    EXPECT_EQ(Base->CellSpanX, 4);
    EXPECT_EQ(Base->CellSpanY, 8);
    EXPECT_TRUE(G->IsMergedNonBaseCell(3, 4));
    EXPECT_EQ(G->BaseCell(3, 4), (TPoint{2, 3}));
    G->SetRowCount(7);
    EXPECT_EQ(G->PropertiesAt(2, 5), nullptr);
    G->MergeCells(-2, -2, 3, 3);   // from before the first cell
    EXPECT_TRUE(G->IsMergedNonBaseCell(0, 0));
    EXPECT_EQ(G->PropertiesAt(0, 0)->CellSpanX, 2);
}

TEST_F(CellModel, SplittingAnyCellOfAnAreaRestoresEveryCell) {
    G->SetColCount(6);
    G->MergeCells(2, 1, 3, 2);
    G->SetGridCells(3, 2, u"kept");
    G->SplitCells(3, 2);
    for (int c = 2; c <= 4; ++c)
        for (int r = 1; r <= 2; ++r) {
            SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
            EXPECT_EQ(G->PropertiesAt(c, r)->CellSpanX, -1);
            EXPECT_EQ(G->PropertiesAt(c, r)->CellSpanY, -1);
            EXPECT_TRUE(G->IsBaseCell(c, r));
        }
    EXPECT_EQ(Text(3, 2), "kept");
    EXPECT_EQ(G->MergeCount(), 0);
}

TEST_F(CellModel, OneByOneMergeIsNotAMergedCell) {
    G->MergeCells(1, 1, 1, 1);
    EXPECT_EQ(G->CellSpan(1, 1), (TPoint{0, 0}));
    EXPECT_FALSE(G->IsMergedCell(1, 1));
    G->MergeCells(1, 1, 0, 3);   // spans below 1 change nothing
    EXPECT_EQ(G->PropertiesAt(1, 2), nullptr);
}

TEST_F(CellModel, CellsWithoutPropertiesArePlain) {
    EXPECT_EQ(G->CellSpan(1, 1), (TPoint{0, 0}));
    EXPECT_EQ(G->CellExt(1, 1), (TPoint{0, 0}));
    EXPECT_TRUE(G->IsBaseCell(1, 1));
    EXPECT_FALSE(G->IsMergedCell(1, 1));
    EXPECT_EQ(G->Objects(1, 1), nullptr);
    EXPECT_EQ(G->GraphicObjects(1, 1), nullptr);
    EXPECT_FALSE(G->HasCellProperties(-1, 0));
    EXPECT_FALSE(G->HasCellProperties(0, 100));
}

TEST_F(CellModel, RowSpanIdenticalNeedsOneCommonAreaAndNoConflict) {
    G->SetColCount(6);
    EXPECT_FALSE(G->RowSpanIdentical(1, 2));
    G->MergeCells(1, 1, 1, 2);
    EXPECT_TRUE(G->RowSpanIdentical(1, 2));
    // Column 2 puts rows 1 and 2 into different areas.
    G->MergeCells(2, 0, 1, 2);
    G->MergeCells(2, 2, 1, 2);
    EXPECT_FALSE(G->RowSpanIdentical(1, 2));
    EXPECT_EQ(G->MinRowSpan(5), G->RowCount());
    EXPECT_EQ(G->MaxRowSpan(1), 1);
}

TEST_F(CellModel, WideDisplayHookReturnsTheEscapedForm) {
    G->SetCells(1, 1, u"ab");
    G->OnGetDisplWideText = [](TObject*, int, int, WideString&) {};
    EXPECT_EQ(G->Cells(1, 1), String(u"|\\") + String(1, char16_t(0)) + u"a" + String(1, char16_t(0)) + u"b");
}

TEST_F(CellModel, ScratchRowsAreReadWithoutTheDisplayHook) {
    G->SetCells(1, 1, u"x");
    G->SetCells(1, 9, u"x");
    G->OnGetDisplText = [](TObject*, int, int, String& V) { V += u"!"; };
    G->FNormalRowCount = 5;
    EXPECT_EQ(Text(1, 1), "x!");
    EXPECT_EQ(Text(1, 9), "x");
}

TEST_F(CellModel, ObjectsLiveInThePropertiesAndAreNeverFreed) {
    int Deleted = 0;
    auto* Obj = new TCounted(Deleted);
    G->SetObjects(2, 2, Obj);
    EXPECT_EQ(G->Objects(2, 2), Obj);
    EXPECT_EQ(Text(2, 2), "");
    EXPECT_NE(G->GridObjects(2, 2), Obj);   // the slot holds the properties object
    G->CreateCellGraphic(2, 3)->SetCheckBox(true, false, true, haLeft, vaTop);
    G.reset();
    EXPECT_EQ(Deleted, 0);
    delete Obj;
}

TEST_F(CellModel, PropertiesTakeTheGridsAppearanceWhenCreated) {
    G->SetWordWrap(false);
    TCellProperties* P = G->CellProperties(1, 1);
    EXPECT_FALSE(P->WordWrap());
    EXPECT_EQ(P->BrushColor(), G->Color());
    EXPECT_EQ(P->BrushColorTo(), clNone);
    EXPECT_EQ(P->CellSpanX, -1);
    EXPECT_TRUE(G->FHasCellProps);
}

TEST_F(CellModel, RightArrowOnAWideAreaLandsAfterIt) {
    G->SetColCount(8);
    G->MergeCells(1, 1, 3, 1);
    G->SetCol(1);
    G->SetRow(1);
    WORD Key = VK_RIGHT;
    G->KeyDown(Key, TShiftState{});
    EXPECT_EQ(G->Col(), 4);
}

TEST_F(CellModel, AMergedAreaIsPaintedOncePerPass) {
    TForm* Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 500, 300);
    auto* Grid = new TTestGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 400, 250);
    Grid->SetColCount(5);
    Grid->MergeCells(1, 1, 3, 2);
    Form->Show();
    TestSupport::PumpUntilIdle();
    auto BaseBodies = [&] {
        int N = 0;
        for (auto& C : Grid->BodyCells) N += C == std::make_pair(1, 1) ? 1 : 0;
        return N;
    };
    Grid->BodyCells.clear();
    // Two non-base cells of the area in one pass: the area is drawn once.
    Grid->RenderCell(Grid->Canvas(), 2, 1, TRect{}, TGridDrawState{}, true);
    Grid->RenderCell(Grid->Canvas(), 3, 2, TRect{}, TGridDrawState{}, true);
    EXPECT_EQ(BaseBodies(), 1);
    ++Grid->FPaintID;   // the next pass draws it again
    Grid->RenderCell(Grid->Canvas(), 2, 2, TRect{}, TGridDrawState{}, true);
    EXPECT_EQ(BaseBodies(), 2);
    delete Form;
}
