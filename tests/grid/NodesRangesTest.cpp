// Nodes contracting and expanding over hidden rows, expand cells, cell graphics, clearing and
// merging ranges, the save range, footers, the selection listener, notifiers and snapshot.
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {
class Nodes : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        G->SetColCount(4);
        G->SetRowCount(10);
        FillCoords();
    }
    std::string Column1() {
        std::string S;
        for (int r = 0; r < G->RowCount(); ++r) S += (r ? " " : "") + Text(1, r).substr(2);
        return S;
    }
};
class Ranges : public Nodes {};

struct TRecordingNotifier : TGridChangeNotifier {
    TRecordingNotifier() : TGridChangeNotifier(nullptr) {}
    std::vector<TRect> Seen;
    void CellsChanged(const TRect& R) override { Seen.push_back(R); }
};

struct TListener : ITKivStringGridSelect {
    std::vector<std::pair<int, int>> Moves;
    void SelectionMoved(int ACol, int ARow) override { Moves.push_back({ACol, ARow}); }
};
}  // namespace

TEST_F(Nodes, AddingNodesSetsLevelsAndSpans) {
    G->AddNode(1, 3);
    EXPECT_TRUE(G->IsNode(1));
    EXPECT_EQ(G->GetNodeSpan(1), 3);
    EXPECT_FALSE(G->GetNodeState(1));
    EXPECT_EQ(G->NumNodes(), 1);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(G->PropertiesAt(0, r)->NodeLevel, 1);
    G->AddNode(2, 2);
    EXPECT_EQ(G->GetNodeLevel(1), 1);
    EXPECT_EQ(G->GetNodeLevel(2), 2);
    EXPECT_EQ(G->PropertiesAt(0, 3)->NodeLevel, 2);
    EXPECT_EQ(G->GetParentRow(3), 2);
    EXPECT_EQ(G->GetParentRow(2), 1);   // a nested node row belongs to the outer node
    EXPECT_EQ(G->GetParentRow(1), 1);   // a top-level node row answers itself
    EXPECT_EQ(G->GetParentRow(6), -1);
}

TEST_F(Nodes, ContractHidesChildRowsAndExpandBringsThemBack) {
    G->AddNode(1, 3);
    G->ContractNode(1);
    EXPECT_TRUE(G->GetNodeState(1));
    EXPECT_EQ(G->RowCount(), 8);
    EXPECT_EQ(Column1(), "0 1 4 5 6 7 8 9");
    G->ExpandNode(1);
    EXPECT_FALSE(G->GetNodeState(1));
    EXPECT_EQ(Column1(), "0 1 2 3 4 5 6 7 8 9");
}

TEST_F(Nodes, OuterContractOverAContractedInnerNode) {
    G->AddNode(1, 4);
    G->AddNode(2, 2);
    G->ContractNode(2);
    EXPECT_EQ(Column1(), "0 1 2 4 5 6 7 8 9");
    G->ContractNode(1);
    EXPECT_EQ(Column1(), "0 1 5 6 7 8 9");
    G->ExpandNode(1);
    EXPECT_EQ(Column1(), "0 1 2 3 4 5 6 7 8 9");
    EXPECT_FALSE(G->GetNodeState(2));
}

TEST_F(Nodes, ExpandOneContractsTheOthers) {
    G->AddNode(1, 2);
    G->AddNode(5, 2);
    G->ContractAll();
    EXPECT_EQ(Column1(), "0 1 3 4 5 7 8 9");
    G->ExpandNode(5);
    EXPECT_FALSE(G->GetNodeState(G->RealToDisplRow(5)));
    G->CellNode()->ExpandOne = true;
    G->ExpandNode(1);
    EXPECT_FALSE(G->GetNodeState(1));
    EXPECT_TRUE(G->GetNodeState(G->RealToDisplRow(5)));
    EXPECT_EQ(Column1(), "0 1 2 3 4 5 7 8 9");
}

TEST_F(Nodes, SpanTypesAndRemoval) {
    G->AddNode(1, 3);
    G->AddNode(4, 3);
    EXPECT_EQ(G->GetNodeSpanType(1), 0);
    EXPECT_EQ(G->GetNodeSpanType(2), 2);
    EXPECT_EQ(G->GetNodeSpanType(9), 1);
    G->ContractNode(1);
    G->RemoveNode(1);
    EXPECT_EQ(G->NumNodes(), 1);
    EXPECT_EQ(G->RowCount(), 10);
    EXPECT_FALSE(G->IsNode(1));
    G->RemoveAllNodes();
    EXPECT_EQ(G->NumNodes(), 0);
}

TEST_F(Nodes, InsertChildRowOnANodeRowMovesItsTextsDown) {
    G->AddNode(1, 2);
    G->InsertChildRow(1, 0);
    EXPECT_TRUE(G->IsNode(1));
    EXPECT_EQ(Text(1, 1), "");
    EXPECT_EQ(Text(1, 2), "1,1");
    EXPECT_EQ(G->GetNodeSpan(1), 3);
}

TEST_F(Nodes, ExpandCellsToggleTheirState) {
    G->AddExpand(2, 2, 80);
    EXPECT_TRUE(G->HasExpand(2, 2));
    EXPECT_TRUE(G->ToggleExpand(2, 2));
    EXPECT_FALSE(G->ToggleExpand(2, 2));
    EXPECT_EQ(G->GetExpandHeight(2, 2, true), 80);
    EXPECT_EQ(G->GetExpandHeight(2, 2, false), 22);
    EXPECT_EQ(G->GetExpandHeight(3, 3, true), 22);
}

TEST_F(Nodes, CellGraphicKindsAndRemoval) {
    EXPECT_EQ(G->GetCellType(-1, 2), ctEmpty);
    EXPECT_EQ(G->GetCellType(2, 2), ctEmpty);
    TCellGraphic* Gr = G->CreateCellGraphic(2, 2);
    Gr->SetButton(70000, 20, u"Go", haLeft, vaTop);
    EXPECT_EQ(Gr->CellIndex & 0xFFFF, 4464);
    EXPECT_TRUE(G->IsControlCell(2, 2));
    EXPECT_EQ(Text(2, 2), "2,2");
    G->SetCells(3, 3, u"");
    G->CreateCellGraphic(3, 3);
    EXPECT_EQ(Text(3, 3), "");   // an empty cell stays empty with its graphic
    EXPECT_EQ(G->GetCellType(3, 3), ctNone);
    EXPECT_FALSE(G->RemoveCellGraphicOfType(2, 2, ctCheckBox));
    EXPECT_TRUE(G->RemoveCellGraphicOfType(2, 2, ctButton));
    EXPECT_EQ(G->GetCellType(2, 2), ctEmpty);
    G->MouseActions()->HotmailRowSelect = true;
    EXPECT_EQ(G->GetCellType(0, 3), ctRowCheckBox);
    EXPECT_FALSE(G->RemoveCellGraphic(0, 5) && G->GetCellGraphic(0, 5) == nullptr);
}

TEST_F(Nodes, AnglesAndPictureSizes) {
    TCellGraphic Gr;
    Gr.SetAngle(-90);
    EXPECT_EQ(Gr.CellAngle, 270);
    Gr.SetAngle(720);
    EXPECT_EQ(Gr.CellAngle, 360);
    auto* Pic = new TPicture;
    auto Bmp = std::make_unique<TBitmap>();
    Bmp->SetSize(200, 100);
    Pic->SetBitmap(Bmp.get());
    TCellGraphic P;
    P.CellCreated = true;
    struct Case {
        TStretchMode Mode;
        TPoint Size;
    };
    for (Case C : {Case{Stretch, {100, 100}}, Case{StretchWithAspectRatio, {100, 50}}, Case{Shrink, {100, 100}},
                   Case{ShrinkWithAspectRatio, {100, 50}}, Case{noStretch, {200, 100}}}) {
        P.SetPicture(Pic, false, C.Mode, 0, haLeft, vaTop);
        TPoint R;
        P.GetPictureSize(100, 100, false, R);
        EXPECT_EQ(R, C.Size) << int(C.Mode);
    }
}

TEST_F(Ranges, ClearingKeepsOrDropsProperties) {
    G->SetColors(1, 1, clRed);
    G->ClearTextOnly = true;
    G->Clear();
    EXPECT_EQ(G->Colors(1, 1), clRed);
    EXPECT_EQ(Text(1, 1), "");
    G->ClearTextOnly = false;
    G->ClearRows(1, 1);
    EXPECT_TRUE(G->FHasCellProps);
    G->Clear();
    EXPECT_FALSE(G->HasCellProperties(1, 1));
    EXPECT_FALSE(G->FHasCellProps);
}

// A large grid holding a few cells far apart, one of them in a hidden column: clearing reaches
// each of them across the empty rows between.
TEST_F(Ranges, ClearingReachesCellsFarApartAcrossEmptyRows) {
    G->SetRowCount(5000);
    G->ClearRect(0, 1, G->ColCount() - 1, G->RowCount() - 1);
    G->SetCells(1, 1, u"first");
    G->SetColors(2, 2500, clRed);
    G->SetCells(2, 4999, u"last");
    G->HideColumn(2);
    G->Clear();
    G->UnHideColumn(2);
    EXPECT_EQ(Text(1, 1), "");
    EXPECT_EQ(Text(2, 4999), "");
    EXPECT_FALSE(G->HasCellProperties(2, 2500));
}

TEST_F(Ranges, ClearRowsReachesHiddenColumns) {
    G->HideColumn(2);
    G->ClearRows(3, 1);
    EXPECT_EQ(StringToUtf8(G->AllCells(2, 3)), "");
    EXPECT_EQ(StringToUtf8(G->AllCells(2, 4)), "2,4");
}

TEST_F(Ranges, MergeColumnCellsMergesRunsOfEqualTexts) {
    G->SetRowCount(6);
    const char16_t* Texts[] = {u"h", u"x", u"x", u"y", u"y", u"y"};
    for (int r = 0; r < 6; ++r) G->SetCells(1, r, Texts[r]);
    G->MergeColumnCells(1, true);
    EXPECT_EQ(G->CellSpan(1, 1), (TPoint{0, 1}));
    EXPECT_EQ(G->CellSpan(1, 3), (TPoint{0, 2}));
    EXPECT_EQ(G->BaseCell(1, 5), (TPoint{1, 3}));
    G->SplitColumnCells(1);
    EXPECT_FALSE(G->IsMergedCell(1, 3));
}

TEST_F(Ranges, UsedCellsIsCellAndDistinctValues) {
    G->Clear();
    EXPECT_EQ(G->UsedCells(), (TGridRect{0, 0, 0, 0}));
    G->SetCells(0, 0, u"x");
    EXPECT_EQ(G->UsedCells(), (TGridRect{0, 0, 0, 0}));
    G->SetCells(2, 3, u"b");
    G->SetCells(2, 4, u"a");
    G->SetCells(2, 5, u"b");
    EXPECT_EQ(G->UsedCells(), (TGridRect{0, 0, 2, 5}));
    int C = -1, R = -1;
    EXPECT_TRUE(G->IsCell(u"b", C, R));
    EXPECT_EQ(R, 3);
    std::unique_ptr<TStringList> D(G->DistinctValues(2, true));
    ASSERT_EQ(D->Count(), 3);   // "", "a", "b"
    EXPECT_EQ(D->Strings(1), u"a");
}

TEST_F(Ranges, SaveRangeFollowsTheSaveFlags) {
    EXPECT_EQ(G->SaveStartCol(), 0);
    EXPECT_EQ(G->SaveEndRow(), 9);
    G->SaveFixedCells = false;
    G->SaveFixedRows = true;
    EXPECT_EQ(G->SaveStartRow(), 0);
    EXPECT_EQ(G->SaveStartCol(), 1);
    EXPECT_EQ(G->SaveColCount(), 3);
}

TEST_F(Ranges, FooterCalculations) {
    G->FloatingFooter()->SetVisible(true);
    for (int r = 1; r < 9; ++r) G->SetInts(1, r, r);
    G->SetCells(1, 4, u"text");
    G->CellProperties(1, 9)->CalcType = acSUM;
    G->CellProperties(2, 9)->CalcType = acCOUNT;
    G->CellProperties(3, 9)->CalcType = acCUSTOM;
    G->SetCells(0, 9, u"kept");
    G->FloatingFooter()->OnCalcFooter = [](TObject*, int, int, String& V) { V = u"custom"; };
    G->CalcFooter(-1);
    EXPECT_EQ(Text(1, 9), "32.00");
    EXPECT_EQ(Text(2, 9), "8");
    EXPECT_EQ(Text(3, 9), "custom");
    EXPECT_EQ(Text(0, 9), "kept");
    // The average leaves the text cell out of the sum and divides by every row of the range.
    EXPECT_DOUBLE_EQ(G->ColumnAvg(1, 1, 8), 32.0 / 8);
    G->FloatingFooter()->FooterStyle = fsColumnPreview;
    G->SetCells(1, 9, u"");
    G->CalcFooter(-1);
    EXPECT_EQ(Text(1, 9), "");
}

TEST_F(Ranges, NotifiersAreToldOnceEachAndListenersReplaced) {
    TRecordingNotifier N;
    G->RegisterNotifier(&N);
    G->RegisterNotifier(&N);
    G->ClearRect(1, 1, 2, 2);
    ASSERT_EQ(N.Seen.size(), 1u);
    EXPECT_EQ(N.Seen[0], (TRect{1, 1, 2, 2}));
    G->UnRegisterNotifier(&N);
    G->ClearRect(1, 1, 2, 2);
    EXPECT_EQ(N.Seen.size(), 1u);

    auto A = std::make_shared<TListener>(), B = std::make_shared<TListener>();
    G->RegisterSelListener(A);
    G->RegisterSelListener(B);
    EXPECT_EQ(A.use_count(), 1);
    G->UnRegisterSelListener(A);
    EXPECT_EQ(G->SelListener(), nullptr);
}

TEST_F(Ranges, SelectionSnapshotIsTheSameForEitherCornerOrder) {
    TForm* Form = new TForm(nullptr);
    auto* Grid = new TTestGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 300, 200);
    Form->Show();
    TestSupport::PumpUntilIdle();
    TForm* F1 = Grid->SelectionToForm(TGridRect{1, 1, 2, 3});
    TForm* F2 = Grid->SelectionToForm(TGridRect{2, 3, 1, 1});
    EXPECT_EQ(F1->ClientWidth(), F2->ClientWidth());
    EXPECT_EQ(F1->ClientHeight(), F2->ClientHeight());
    EXPECT_EQ(F1->ClientWidth(), 2 * 64 + 1);
    EXPECT_EQ(F1->ClientHeight(), 3 * 22 + 1);
    EXPECT_EQ(F1->Owner(), Grid);
    EXPECT_FALSE(F1->Visible());
    delete Form;
}
