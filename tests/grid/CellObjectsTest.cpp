// Per-cell objects: check boxes (plain, data, tri-state, columns, node groups, hidden rows),
// radio buttons and groups, balloons, markers, images, progress kinds, shapes, scroll bars and
// buttons, their toggles, events and undo steps.
#include "grid/core/UndoRedo.h"
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {
class CellObjects : public GridTest {};

struct RangeCase {
    int ColDelta, RowDelta;   // from ColCount / RowCount
    bool Raises;
};

TEST_F(CellObjects, AddingControlsOutsideTheGridRaisesInvalidCell) {
    const RangeCase Cases[] = {{0, -1, true}, {-1, 0, true}, {-1, -1, false}, {1, -5, true}};
    for (const auto& C : Cases) {
        const int c = G->ColCount() + C.ColDelta, r = G->RowCount() + C.RowDelta;
        SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
        for (int Kind = 0; Kind < 3; ++Kind) {
            try {
                if (Kind == 0) G->AddCheckBox(c, r, true, false);
                else if (Kind == 1) G->AddCheckBox(c, r, cbGrayed);
                else G->AddRadioButton(c, r, true);
                EXPECT_FALSE(C.Raises);
                EXPECT_TRUE(Kind == 2 ? G->HasRadioButton(c, r) : G->HasCheckBox(c, r));
            } catch (const EKivGridError& E) {
                EXPECT_TRUE(C.Raises);
                EXPECT_EQ(StringToUtf8(E.Message()), "Invalid cell");
            }
        }
    }
    // A hidden column still counts as part of the grid.
    G->HideColumn(2);
    EXPECT_NO_THROW(G->AddCheckBox(G->ColCount(), 1, true, false));
}

TEST_F(CellObjects, DataCheckBoxWritesTheMatchingTextOnlyOverOtherTexts) {
    struct Case {
        const char* Before;
        bool State;
        const char* After;
    } Cases[] = {{"", true, "Y"}, {"", false, "N"}, {"maybe", true, "Y"}, {"N", true, "N"}, {"Y", false, "Y"}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Before);
        G->SetCells(1, 1, Utf8ToString(C.Before));
        G->AddCheckBox(1, 1, C.State, true);
        EXPECT_EQ(G->GetCellType(1, 1), ctDataCheckBox);
        EXPECT_EQ(Text(1, 1), C.After);
        EXPECT_EQ(G->IsChecked(1, 1), std::string(C.After) == "Y");
    }
    // The check texts come per cell from the events.
    G->OnGetCheckTrue = [](TObject*, int ACol, int, String& V) { if (ACol == 2) V = u"yes"; };
    G->AddCheckBox(2, 1, true, true);
    EXPECT_EQ(Text(2, 1), "yes");
    EXPECT_TRUE(G->IsChecked(2, 1));
}

TEST_F(CellObjects, ToggleCyclesEachKindAndFiresTheChange) {
    std::vector<bool> Fired;
    G->OnCheckBoxChange = [&](TObject*, int, int, bool S) { Fired.push_back(S); };
    G->AddCheckBox(1, 1, cbUnchecked);
    const TCheckBoxState Cycle[] = {cbGrayed, cbChecked, cbUnchecked, cbGrayed};
    for (TCheckBoxState Expected : Cycle) {
        ASSERT_TRUE(G->ToggleCheckBox(1, 1));
        TCheckBoxState S;
        ASSERT_TRUE(G->GetCheckBoxState(1, 1, S));
        EXPECT_EQ(S, Expected);
    }
    EXPECT_EQ(Fired, (std::vector<bool>{false, true, false, false}));

    G->AddCheckBox(2, 1, false, false);
    G->ToggleCheckBox(2, 1);
    EXPECT_TRUE(G->IsChecked(2, 1));
    G->AddCheckBox(3, 1, true, true);
    G->ToggleCheckBox(3, 1);
    EXPECT_EQ(Text(3, 1), "N");
    EXPECT_FALSE(G->IsChecked(3, 1));
    // Other kinds are not toggled; a cell without a check box reads as not checked.
    G->AddRadioButton(4, 1, false);
    EXPECT_FALSE(G->ToggleCheckBox(4, 1));
    EXPECT_FALSE(G->ToggleCheckBox(4, 2));
    EXPECT_FALSE(G->IsChecked(4, 2));
    bool B = true;
    EXPECT_FALSE(G->GetCheckBoxState(4, 2, B));
}

TEST_F(CellObjects, MouseTogglesOnlyEditableCellsUnlessAlwaysActive) {
    struct TLocked : TTestGrid {
        void GetCellEditable(int, int, bool& CanEdit) override { CanEdit = false; }
    } L;
    L.AddCheckBox(1, 1, false, false);
    EXPECT_FALSE(L.ToggleCheckBox(1, 1, true));
    EXPECT_TRUE(L.ToggleCheckBox(1, 1, false));
    L.ControlLook()->CheckAlwaysActive = true;
    EXPECT_TRUE(L.ToggleCheckBox(1, 1, true));
    EXPECT_FALSE(L.IsChecked(1, 1));
}

TEST_F(CellObjects, NodeGroupCheckBoxFollowsItsChildrenAndLeadsThem) {
    G->SetRowCount(8);
    G->AddNode(1, 4);   // node row 1 with children 2..4
    G->Grouping()->AutoCheckGroup = true;
    G->AddCheckBoxColumn(1, false, false);
    EXPECT_EQ(G->GetCellType(1, 1), ctTriStateCheckBox);
    EXPECT_EQ(G->GetCellType(1, 2), ctCheckBox);
    auto NodeState = [&] {
        TCheckBoxState S = cbUnchecked;
        G->GetCheckBoxState(1, 1, S);
        return S;
    };
    struct Step {
        int Row;
        TCheckBoxState Node;
    } Steps[] = {{2, cbGrayed}, {3, cbGrayed}, {4, cbChecked}, {3, cbGrayed}, {3, cbChecked}};
    for (const auto& S : Steps) {
        SCOPED_TRACE(S.Row);
        ASSERT_TRUE(G->ToggleCheckBox(1, S.Row));
        EXPECT_EQ(NodeState(), S.Node);
    }
    // Unchecking the node unchecks every child.
    ASSERT_TRUE(G->ToggleCheckBox(1, 1));
    EXPECT_EQ(NodeState(), cbUnchecked);
    for (int r = 2; r <= 4; ++r) EXPECT_FALSE(G->IsChecked(1, r)) << r;
    EXPECT_FALSE(G->HasCheckBox(1, 0));   // fixed row skipped without CheckAllCheck
}

TEST_F(CellObjects, UndoStepFollowsTheNewStateOfEveryKind) {
    TKivGridUndoRedo U(nullptr);
    G->SetUndoRedo(&U);
    G->AddCheckBox(1, 1, true, true);   // data box: state is the text
    G->ToggleCheckBox(1, 1);            // now unchecked
    ASSERT_EQ(U.Count(), 1);
    EXPECT_EQ(StringToUtf8(U.Items(0).OrigValue), "Y");
    EXPECT_EQ(StringToUtf8(U.Items(0).Value), "N");
    G->AddCheckBox(2, 1, cbGrayed);
    G->ToggleCheckBox(2, 1);   // grayed -> checked
    EXPECT_EQ(StringToUtf8(U.Items(U.Count() - 1).Value), "Y");
    G->SetUndoRedo(nullptr);
}

TEST_F(CellObjects, StatesOfHiddenRowsAreReadAndWrittenInTheStore) {
    G->AddCheckBox(1, 3, true, false);
    G->AddCheckBox(2, 3, false, true);
    G->HideRow(3);
    EXPECT_TRUE(G->IsChecked(1, 3));
    EXPECT_FALSE(G->IsChecked(2, 3));
    EXPECT_TRUE(G->SetCheckBoxState(2, 3, true));
    EXPECT_TRUE(G->SetCheckBoxState(1, 3, false));
    // A visible row below the hidden one is found by its real index.
    G->AddCheckBox(1, 4 - 1, true, false);   // display row 3 is real row 4
    EXPECT_TRUE(G->IsChecked(1, 4));
    G->UnHideRowsAll();
    EXPECT_EQ(Text(2, 3), "Y");
    EXPECT_FALSE(G->IsChecked(1, 3));
}

TEST_F(CellObjects, CheckAllFiresOnlyForChangedBoxes) {
    int Fired = 0;
    G->OnCheckBoxChange = [&](TObject*, int, int, bool) { ++Fired; };
    G->AddCheckBoxColumn(1, false, true);
    G->SetCheckBoxStateDispl(1, 2, true);
    Fired = 0;
    G->CheckAll(1);
    EXPECT_EQ(Fired, G->RowCount() - 2);
    for (int r = 1; r < G->RowCount(); ++r) EXPECT_TRUE(G->IsChecked(1, r)) << r;
    G->UnCheckAll(1);
    EXPECT_EQ(Text(1, 5), "N");
    G->RemoveCheckBoxColumn(1);
    EXPECT_FALSE(G->HasCheckBox(1, 5));
}

TEST_F(CellObjects, PreciseClicksCountOnlyInsideTheBox) {
    G->AddCheckBox(1, 1, false, false);
    const TRect R = G->CellRect(1, 1);
    EXPECT_TRUE(G->IsInCheckBox(1, 1, R.Right - 1, R.Bottom - 1));
    G->MouseActions()->PreciseCheckBoxCheck = true;
    struct Case {
        int X, Y;
        bool In;
    } Cases[] = {{R.Left + 2, R.Top + 2, true}, {R.Left + 16, R.Top + 16, true}, {R.Left + 17, R.Top + 2, false},
                 {R.Left + 1, R.Top + 2, false}, {R.Right - 1, R.Bottom - 1, false}};
    for (const auto& C : Cases) EXPECT_EQ(G->IsInCheckBox(1, 1, C.X, C.Y), C.In) << C.X << "," << C.Y;
    G->AddComment(2, 1, u"c");
    EXPECT_FALSE(G->IsInCheckBox(2, 1, R.Left + 2, R.Top + 2));
}

TEST_F(CellObjects, RadioButtonsKeepOneCheckedPerColumn) {
    G->AddRadioButtonColumn(1);
    EXPECT_EQ(G->GetRadioButtonColumnIndex(1), -1);
    G->SetRadioButtonColumnIndex(1, 3);
    EXPECT_EQ(G->GetRadioButtonColumnIndex(1), 3);
    EXPECT_TRUE(G->ToggleRadioButton(1, 5, false));
    EXPECT_EQ(G->GetRadioButtonColumnIndex(1), 5);
    EXPECT_FALSE(G->IsRadioButtonChecked(1, 3));
    EXPECT_TRUE(G->ToggleRadioButton(1, 5, false));   // already checked
    EXPECT_TRUE(G->IsRadioButtonChecked(1, 5));
    EXPECT_FALSE(G->SetRadioButtonState(2, 5, true));
    G->RemoveRadioButtonColumn(1);
    EXPECT_FALSE(G->HasRadioButton(1, 5));
}

TEST_F(CellObjects, RadioGroupsStepThroughTheirOptions) {
    TStrings* L = G->CreateRadio(1, 1, 0, 1);
    L->Add(u"a");
    L->Add(u"b");
    L->Add(u"c");
    struct Case {
        int Index;
        const char* Text;
    } Steps[] = {{2, "c"}, {0, "a"}, {1, "b"}};
    for (const auto& S : Steps) {
        EXPECT_FALSE(G->NextRadioItem(1, 1, false));
        int Idx = -5;
        EXPECT_TRUE(G->GetRadioIdx(1, 1, Idx));
        EXPECT_EQ(Idx, S.Index);
        EXPECT_EQ(Text(1, 1), S.Text);
    }
    EXPECT_EQ(G->GetRadioStrings(1, 1), L);
    // Below -1 the selection lives in the text alone.
    G->SetRadioIdx(1, 1, -2);
    G->NextRadioItem(1, 1, false);
    EXPECT_EQ(Text(1, 1), "c");
    int Idx = 0;
    G->GetRadioIdx(1, 1, Idx);
    EXPECT_EQ(Idx, -2);
    EXPECT_TRUE(G->SetRadioIdx(1, 1, -1));
    EXPECT_EQ(Text(1, 1), "");
    // Any graphic answers its index, but only a radio group says true.
    TBitmap Bmp;
    G->AddBitmap(2, 1, &Bmp, false, haLeft, vaTop);
    G->GetCellGraphic(2, 1)->CellIndex = 7;
    Idx = 0;
    EXPECT_FALSE(G->GetRadioIdx(2, 1, Idx));
    EXPECT_EQ(Idx, 7);
    Idx = 3;
    EXPECT_FALSE(G->GetRadioIdx(3, 1, Idx));
    EXPECT_EQ(Idx, 3);
}

TEST_F(CellObjects, CommentsOnlyGoWhereNoOtherDecorationIs) {
    G->ControlLook()->CommentColor = clBlue;
    G->AddButton(1, 1, 40, 18, u"Go", haLeft, vaTop);
    G->SetComment(1, 1, u"note");
    EXPECT_EQ(G->GetCellType(1, 1), ctButton);
    EXPECT_EQ(StringToUtf8(G->GetComment(1, 1)), "");
    G->SetComment(2, 1, u"note");
    EXPECT_EQ(StringToUtf8(G->GetComment(2, 1)), "note");
    EXPECT_EQ(TColor(G->GetCellGraphic(2, 1)->CellIndex), clBlue);
}

TEST_F(CellObjects, BalloonsRideOnControlsOrStandAlone) {
    G->AddCheckBox(1, 1, true, false);
    G->AddBalloon(1, 1, u"Title", u"Text", biWarning);
    String T, X;
    TBalloonIcon I = biNone;
    ASSERT_TRUE(G->IsBalloon(1, 1, T, X, I));
    EXPECT_EQ(StringToUtf8(T), "Title");
    EXPECT_EQ(StringToUtf8(X), "Text");
    EXPECT_EQ(I, biWarning);
    EXPECT_EQ(G->GetCellType(1, 1), ctCheckBox);
    G->AddBalloon(1, 1, u"Again", u"Other", biInfo);   // replaces the attached list
    G->RemoveBalloon(1, 1);
    EXPECT_EQ(G->GetCellType(1, 1), ctCheckBox);
    EXPECT_TRUE(G->IsChecked(1, 1));
    EXPECT_FALSE(G->IsBalloon(1, 1, T, X, I));

    G->AddBalloon(2, 1, u"A", u"B", biError);
    EXPECT_TRUE(G->HasBalloon(2, 1));
    G->RemoveBalloon(2, 1);
    EXPECT_EQ(G->GetCellType(2, 1), ctEmpty);
    G->AddProgress(3, 1, clRed, clWhite);
    G->AddBalloon(3, 1, u"A", u"B", biError);
    EXPECT_FALSE(G->IsBalloon(3, 1, T, X, I));
}

TEST_F(CellObjects, MarkersAddToAnyRecordAndRemoveOnlyTheirFields) {
    G->AddProgressFormatted(1, 1, clRed, clWhite, clBlue, clBlack, u"%d%%", 10, 90);
    G->AddMarker(1, 1, 2, 3);
    int From = -1, Len = -1;
    G->GetMarker(1, 1, From, Len);
    EXPECT_EQ(From, 2);
    EXPECT_EQ(Len, 3);
    G->RemoveMarker(1, 1);
    const TCellGraphic* P = G->GetCellGraphic(1, 1);
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->CellType, ctProgress);
    EXPECT_EQ(P->CellErrFrom, 0);
    EXPECT_EQ(P->CellErrLen, 0);
    EXPECT_EQ(P->CellBitmapColor(), clRed);
    EXPECT_EQ(StringToUtf8(P->CellText), "%d%%");

    G->AddMarker(2, 1, 1, 4);
    EXPECT_EQ(G->GetCellType(2, 1), ctEmpty);
    ASSERT_NE(G->GetCellGraphic(2, 1), nullptr);
    G->RemoveAllMarkers();
    EXPECT_EQ(G->GetCellGraphic(2, 1), nullptr);
    G->GetMarker(3, 3, From, Len);
    EXPECT_EQ(From + Len, 0);
}

TEST_F(CellObjects, ImageKindsNeedTheGridsImageList) {
    G->SetCells(1, 1, u"kept");
    G->AddImageIdx(1, 1, 2, haLeft, vaTop);
    G->AddDataImage(2, 1, 3, haLeft, vaTop);
    G->AddMultiImage(3, 1, 0, haLeft, vaTop);
    EXPECT_EQ(G->GetCellGraphic(1, 1), nullptr);
    EXPECT_EQ(G->GetCellType(2, 1), ctEmpty);
    EXPECT_EQ(G->GetCellImages(3, 1), nullptr);
    EXPECT_EQ(Text(1, 1), "kept");

    TImageList Images(nullptr);
    G->SetGridImages(&Images);
    G->AddImageIdx(1, 1, 2, haLeft, vaTop);
    int Idx = -1;
    EXPECT_TRUE(G->GetImageIdx(1, 1, Idx));
    EXPECT_EQ(Idx, 2);
    G->SetImageIdx(1, 1, 5);
    EXPECT_EQ(G->GetCellImageKey(1, 1), 5);
    G->AddDataImage(2, 1, 3, haLeft, vaTop);
    EXPECT_EQ(Text(2, 1), "3");
    EXPECT_TRUE(G->HasDataImage(2, 1));
    G->RemoveDataImage(2, 1);
    EXPECT_EQ(Text(2, 1), "");
    G->SetCells(2, 2, u"gone");
    G->RemoveDataImage(2, 2);   // empties the text even without a data image
    EXPECT_EQ(Text(2, 2), "");
    G->AddMultiImage(3, 1, 1, haLeft, vaTop);
    ASSERT_NE(G->GetCellImages(3, 1), nullptr);
    G->GetCellImages(3, 1)->Add(4);
    EXPECT_FALSE(G->GetCellGraphic(3, 1)->CellBoolean);
    G->SetGridImages(nullptr);
}

TEST_F(CellObjects, DecorationParametersAndTheirQueries) {
    EXPECT_EQ(G->GetShapeColor(1, 1), clNone);
    G->AddShape(1, 1, csDiamond, clRed, clBlack, haCenter, vaCenter);
    EXPECT_EQ(G->GetShapeColor(1, 1), clRed);
    G->SetShapeColor(1, 1, clLime);
    EXPECT_EQ(G->GetShapeColor(1, 1), clLime);
    G->AddRating(2, 1, 5, clYellow, clGray);
    EXPECT_TRUE(G->HasRating(2, 1));
    EXPECT_EQ(G->GetCellGraphic(2, 1)->CellHAlign, haFull);
    G->SetShapeColor(2, 1, clLime);   // only a shape changes
    EXPECT_EQ(G->GetCellGraphic(2, 1)->CellIndex, int32_t(clYellow));

    G->AutoNumAlign = true;
    G->AddProgress(3, 1, clRed, clWhite);
    EXPECT_EQ(G->Alignments(3, 1), taRightJustify);
    EXPECT_FALSE(G->GetCellGraphic(3, 1)->CellBoolean);
    EXPECT_EQ(G->GetCellGraphic(3, 1)->CellErrLen, 100);
    G->AddProgressPie(4, 1, clRed, 30);
    G->SetProgressPie(4, 1, 60);
    EXPECT_EQ(G->GetCellGraphic(4, 1)->CellAngle, 60);

    EXPECT_EQ(G->GetScrollPosition(1, 2), -1);
    EXPECT_EQ(G->GetScrollProp(1, 2).Range, -1);
    G->AddScrollBar(1, 2, false);
    EXPECT_EQ(G->GetScrollProp(1, 2).Range, 100);
    G->SetScrollPosition(1, 2, 40);
    EXPECT_EQ(G->GetScrollPosition(1, 2), 40);
    EXPECT_FALSE(G->HasAutoRangeScrollBar(1, 2));
    G->SetCells(2, 2, u"one\r\ntwo\r\nthree");
    G->AddScrollBar(2, 2, true);
    const TScrollProp P = G->GetScrollProp(2, 2);
    EXPECT_EQ(P.PageSize, G->RowHeights(2));
    EXPECT_GT(P.Range, P.PageSize);
    G->SetCells(2, 2, u"one");
    EXPECT_LT(G->GetScrollProp(2, 2).Range, P.Range);
}

TEST_F(CellObjects, ButtonsByDisplayColumnAndTheirRectangle) {
    G->AddButton(2, 1, 40, 18, u"Go", haLeft, vaTop);
    G->GetCellGraphic(2, 1)->CellValue = double((3 << 16) | 5);
    const TRect C = G->CellRect(2, 1);
    EXPECT_EQ(G->GetCellGraphicRect(2, 1), (TRect{C.Left + 5, C.Top + 3, C.Left + 45, C.Top + 21}));
    EXPECT_EQ(G->GetCellGraphicRect(3, 1), TRect{});
    G->HideColumn(1);   // real column 2 shows as column 1
    EXPECT_EQ(StringToUtf8(G->GetButtonText(1, 1)), "Go");
    G->SetButtonText(1, 1, u"Stop");
    G->PushButton(1, 1, true);
    EXPECT_TRUE(G->GetCellGraphic(2, 1)->CellBoolean);
    G->UnHideColumn(1);
    EXPECT_EQ(StringToUtf8(G->GetButtonText(2, 1)), "Stop");
    TBitmap* Glyph = G->CreateBitButton(3, 1, 30, 30, u"B", haLeft, vaTop);
    EXPECT_NE(Glyph, nullptr);
    EXPECT_TRUE(G->HasButton(3, 1));
    G->RemoveAllButtons();
    EXPECT_FALSE(G->HasButton(2, 1));
    EXPECT_FALSE(G->HasButton(3, 1));
}

TEST_F(CellObjects, CreatedObjectsBelongToTheCellAddedOnesToTheCaller) {
    int Deleted = 0;
    G->AddInterfacedCell(1, 1, new TCounted(Deleted));
    TObject* Mine = G->GetInterfacedCell(1, 1);
    G->RemoveInterfacedCell(1, 1);
    EXPECT_EQ(Deleted, 0);
    delete Mine;
    TBitmap Own;
    G->AddBitmap(1, 2, &Own, true, haLeft, vaTop);
    EXPECT_EQ(G->GetBitmap(1, 2), &Own);
    G->RemoveBitmap(1, 2);   // the caller's bitmap stays alive
    EXPECT_EQ(G->GetBitmap(1, 2), nullptr);
    EXPECT_NE(G->CreateBitmap(1, 3, false, haLeft, vaTop), nullptr);
    EXPECT_NE(G->CreateIcon(1, 4, haLeft, vaTop), nullptr);
    EXPECT_NE(G->CreateFilePicture(1, 5, false, Stretch, 2, haLeft, vaTop), nullptr);
    EXPECT_NE(G->GetFilePicture(1, 5), nullptr);
    EXPECT_TRUE(G->GetCellGraphic(1, 5)->CellCreated);
}

TEST_F(CellObjects, RowCheckBoxesShowAndToggleTheRowSelection) {
    G->MouseActions()->DisjunctRowSelect = true;
    G->MouseActions()->HotmailRowSelect = true;
    G->SetCells(0, 2, u"text");
    EXPECT_TRUE(G->ToggleCheckBox(0, 2));
    EXPECT_TRUE(G->GetRowSelect(2));
    EXPECT_TRUE(G->IsChecked(0, 2));
    EXPECT_EQ(Text(0, 2), "text");
    EXPECT_TRUE(G->SetCheckBoxState(0, 2, false));
    EXPECT_FALSE(G->GetRowSelect(2));
    EXPECT_THROW(G->GetRowSelect(G->RowCount()), EKivGridError);
}

}  // namespace
