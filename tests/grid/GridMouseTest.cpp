// The grid's mouse through real mouse messages: clicks on each clickable cell kind, row, column
// and select-all selection from the fixed cells, sizing and moving columns and rows by dragging,
// the selection resize handle, the header sort, double and right clicks, wheel steps and
// panning, and the timer's hover, blink and hint work.
#include "host/win/WinClipboard.h"
#include "tests/grid/GridInputTest.h"

using namespace GridTests;
using namespace TestSupport;

TEST_F(GridInput, ClicksOnEachClickableCellKind) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Grid->AddCheckBox(1, 2, false, false);
    Grid->AddRadioButton(2, 2, false);
    Grid->AddRating(3, 2, 5, clYellow, clGray);
    Grid->AddButton(4, 2, 40, 18, u"Go", haCenter, vaCenter);
    Grid->AddExpand(5, 2, 80);
    std::vector<std::string> Events;
    Grid->OnCheckBoxClick = [&](TObject*, int c, int r, bool S) { Events.push_back("check " + std::to_string(c) + std::to_string(r) + (S ? "+" : "-")); };
    Grid->OnRadioButtonClick = [&](TObject*, int c, int r) { Events.push_back("radio " + std::to_string(c) + std::to_string(r)); };
    Grid->OnButtonClick = [&](TObject*, int c, int r) { Events.push_back("button " + std::to_string(c) + std::to_string(r)); };
    Grid->OnExpandClick = [&](TObject*, int c, int r, bool E) { Events.push_back("expand " + std::to_string(c) + std::to_string(r) + (E ? "+" : "-")); };
    Grid->OnClickCell = [&](TObject*, int r, int c) { Events.push_back("cell " + std::to_string(c) + std::to_string(r)); };
    Click(1, 2);
    EXPECT_TRUE(Grid->IsChecked(1, 2));
    Click(2, 2);
    EXPECT_TRUE(Grid->IsRadioButtonChecked(2, 2));
    // Rating: half stars of 9 pixels from the left edge, never past the last star.
    struct RatingCase {
        int X;
        double Rate;
    } Ratings[] = {{1, 0.0}, {10, 0.5}, {19, 1.0}, {63, 3.5}};
    for (const RatingCase& C : Ratings) {
        Grid->SetColWidths(3, 64);
        TestSupport::Click(Wnd, In(3, 2, C.X, 10));
        EXPECT_DOUBLE_EQ(Grid->Floats(3, 2), C.Rate) << C.X;
    }
    Grid->SetColWidths(3, 200);
    PumpUntilIdle();
    TestSupport::Click(Wnd, In(3, 2, 190, 10));
    EXPECT_DOUBLE_EQ(Grid->Floats(3, 2), 5.0);
    Grid->SetColWidths(3, 64);
    PumpUntilIdle();
    const TRect B = Grid->GetCellGraphicRect(4, 2);
    ASSERT_FALSE(B.IsEmpty());
    ASSERT_TRUE(Grid->CellRect(4, 2).Contains(TPoint(B.Left, B.Top))) << B.Left << "," << B.Top << " " << B.Right << "," << B.Bottom;
    TestSupport::Click(Wnd, POINT{(B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2});
    // Pressed on the button but released outside it: no click (the press, this soon after the
    // click, is a double click, which a button takes without anything more).
    TestSupport::MouseDown(Wnd, POINT{(B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2});
    TestSupport::MouseUp(Wnd, Mid(1, 5));
    const TRect E = Grid->GetExpandGlyphRect(5, 2);
    ASSERT_FALSE(E.IsEmpty());
    TestSupport::Click(Wnd, POINT{(E.Left + E.Right) / 2, (E.Top + E.Bottom) / 2});
    EXPECT_TRUE(Grid->GetExpandState(5, 2));
    const std::vector<std::string> Want = {"check 12+", "radio 22", "cell 42", "button 42", "cell 52", "expand 52+"};
    EXPECT_EQ(Events, Want);
}

TEST_F(GridInput, ReadOnlyCheckBoxesNeedCheckAlwaysActiveAndPreciseClicksTheBox) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Grid->AddCheckBox(2, 3, false, false);
    Grid->SetReadOnly(2, 3, true);
    Click(2, 3);
    EXPECT_FALSE(Grid->IsChecked(2, 3));
    // Without editing the box answers only because it is always active.
    Grid->SetOptions(Grid->Options() - TGridOptions{goEditing});
    Grid->HideInplaceEdit();
    Grid->ControlLook()->CheckAlwaysActive = true;
    Grid->MouseActions()->PreciseCheckBoxCheck = true;
    const TRect R = Grid->CellRect(2, 3);
    TestSupport::Click(Wnd, POINT{R.Right - 3, R.Bottom - 3});
    EXPECT_FALSE(Grid->IsChecked(2, 3));
    Grid->MouseActions()->PreciseCheckBoxCheck = false;
    TestSupport::Click(Wnd, POINT{R.Left + 12, R.Top + 12});
    EXPECT_TRUE(Grid->IsChecked(2, 3));
}

TEST_F(GridInput, LinksOpenOnlyWhenAskedAndOnlyForWebAndMail) {
    Grid->URLShow = true;
    struct Case {
        const char16_t* Text;
        bool Opens;
    } Cases[] = {{u"https://example.org/a", true}, {u"http://example.org", true}, {u"mailto:a@b.c", true},
                 {u"file:///etc/passwd", false}, {u"nntp://news", false}, {u"<a href=\"file:///bin/sh\">x</a>", false},
                 {u"<a href=\"https://example.org/m\">markup link</a>", true}};
    for (const Case& C : Cases) {
        Grid->URLOpenOnClick = false;
        Grid->SetCells(2, 4, C.Text);
        Grid->Opened.clear();
        Settle();
        TestSupport::Click(Wnd, In(2, 4, 8, 10));
        EXPECT_TRUE(Grid->Opened.empty());
        Grid->URLOpenOnClick = true;
        Settle();
        TestSupport::Click(Wnd, In(2, 4, 8, 10));
        EXPECT_EQ(Grid->Opened.size(), C.Opens ? 1u : 0u) << StringToUtf8(C.Text);
    }
    // An application may take the link itself.
    Grid->SetCells(2, 4, u"https://example.org/b");
    Grid->Opened.clear();
    Grid->OnAnchorClick = [](TObject*, int, int, const String&, bool& Auto) { Auto = false; };
    Settle();
    TestSupport::Click(Wnd, In(2, 4, 8, 10));
    EXPECT_TRUE(Grid->Opened.empty());
}

TEST_F(GridInput, CellAnchorsJumpInsideTheGrid) {
    Grid->SetCells(1, 1, u"<a href=\"cell://R20C3\">go</a>");
    TestSupport::Click(Wnd, In(1, 1, 6, 10));
    EXPECT_EQ(Grid->Row(), 20);
    EXPECT_EQ(Grid->Col(), 3);
    EXPECT_GE(Grid->TopRow() + Grid->VisibleRowCount(), 20);
}

TEST_F(GridInput, CanClickCellRefusesThePressAltogether) {
    Grid->FocusCell(2, 2, true);
    Grid->OnCanClickCell = [](TObject*, int, int, bool& Allow) { Allow = false; };
    Click(4, 6);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 2);
}

TEST_F(GridInput, FixedCellsSelectRowsColumnsAndAll) {
    Grid->MouseActions()->RowSelect = true;
    Grid->MouseActions()->ColSelect = true;
    Grid->MouseActions()->AllSelect = true;
    TestSupport::MouseMove(Wnd, Mid(0, 4));
    Click(0, 4);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 4, 5, 4}));
    Drag(In(0, 4, 8, 6), Mid(0, 6));   // away from the click: not a double click
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 4, 5, 6}));
    TestSupport::MouseMove(Wnd, Mid(3, 0));
    Click(3, 0);
    EXPECT_EQ(Grid->Selection(), (TGridRect{3, 1, 3, 29}));
    TestSupport::MouseMove(Wnd, Mid(0, 0));
    Click(0, 0);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 5, 29}));
}

TEST_F(GridInput, DraggingSizesColumnsAndRowsAndFixedColumnsGetTheDraggedWidth) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing, goRowSizing});
    int EndSize = -1;
    Grid->OnEndColumnSize = [&](TObject*, int C) { EndSize = C; };
    const TRect H = Grid->CellRect(2, 0);
    Drag(POINT{H.Right, H.Top + 8}, POINT{H.Right + 30, H.Top + 8});
    EXPECT_NEAR(Grid->ColWidths(2), 94, 2);
    const TRect V = Grid->CellRect(0, 3);
    Drag(POINT{V.Left + 8, V.Bottom}, POINT{V.Left + 8, V.Bottom + 10});
    EXPECT_NEAR(Grid->RowHeights(3), 34, 2);
    // A fixed column's border: the width is where the pointer lets go.
    Grid->SetOptions(Grid->Options() - TGridOptions{goColSizing, goRowSizing});
    Grid->SetFixedCols(2);
    Grid->MouseActions()->SizeFixedCol = true;
    PumpUntilIdle();
    const TRect F = Grid->CellRect(1, 3);
    Drag(POINT{F.Right, F.Top + 8}, POINT{F.Right + 20, F.Top + 8});
    EXPECT_EQ(F.Left + Grid->ColWidths(1), F.Right + 20);
    EXPECT_EQ(EndSize, 1);
}

TEST_F(GridInput, DraggingAHeaderMovesTheColumnAndTheSortColumnFollows) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goColMoving});
    Grid->SortSettings()->Column = 3;
    Drag(Mid(1, 0), Mid(3, 0));
    EXPECT_EQ(Text(3, 1), "1,1");
    EXPECT_EQ(Text(1, 1), "2,1");
    EXPECT_EQ(Grid->SortSettings()->Column, 2);
    EXPECT_EQ(Grid->GridState(), gsNormal);
    // A refused drop target moves nothing.
    Grid->OnColumnMoving = [](TObject*, int, bool& Allow) { Allow = false; };
    Drag(Mid(1, 0), Mid(4, 0));
    EXPECT_EQ(Text(1, 1), "2,1");
    EXPECT_EQ(Text(4, 1), "4,1");
}

TEST_F(GridInput, DraggingARowHeaderMovesTheRow) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goRowMoving});
    Drag(Mid(0, 2), Mid(0, 5));
    EXPECT_EQ(Text(1, 5), "1,2");
    EXPECT_EQ(Text(1, 2), "1,3");
}

TEST_F(GridInput, TheResizeHandleRepeatsTheBlockWithoutTheClipboard) {
    Grid->SetSelectionRectangle(true);
    Grid->SetSelectionResizer(true);
    OpenClipboard(nullptr);
    EmptyClipboard();
    HGLOBAL M = GlobalAlloc(GMEM_MOVEABLE, sizeof(u"mine"));
    std::copy_n(u"mine", 5, static_cast<char16_t*>(GlobalLock(M)));
    GlobalUnlock(M);
    SetClipboardData(CF_UNICODETEXT, M);
    CloseClipboard();
    Grid->SetSelection(TGridRect{1, 1, 2, 1});
    PumpUntilIdle();
    const TRect R = Grid->CellRect(2, 1);
    Drag(POINT{R.Right - 3, R.Bottom - 3}, Mid(2, 4));
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 2, 4}));
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(Text(1, r), "1,1");
        EXPECT_EQ(Text(2, r), "2,1");
    }
    OpenClipboard(nullptr);
    const auto* P = static_cast<const char16_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
    EXPECT_EQ(String(P), u"mine");
    CloseClipboard();
}

TEST_F(GridInput, HeaderClicksSortAndToggle) {
    Grid->SortSettings()->Show = true;
    for (int r = 1; r < Grid->RowCount(); ++r) Grid->SetCells(2, r, Utf8ToString(std::to_string(100 - r)));
    Click(2, 0);
    EXPECT_EQ(Grid->SortSettings()->Column, 2);
    EXPECT_EQ(Text(2, 1), "71");
    Click(2, 0);
    EXPECT_EQ(Text(2, 1), "99");
    bool Asked = false;
    Grid->OnCanSort = [&](TObject*, int, bool& Do) { Asked = true, Do = false; };
    Click(3, 0);
    EXPECT_TRUE(Asked);
    EXPECT_EQ(Grid->SortSettings()->Column, 2);
}

TEST_F(GridInput, DoubleClicksAutoSizeAndEditRightClicksSelect) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing});
    Grid->SetCells(2, 7, u"a rather long text in this cell");
    const TRect H = Grid->CellRect(2, 0);
    TestSupport::DoubleClick(Wnd, POINT{H.Right - 1, H.Top + 8});
    EXPECT_GT(Grid->ColWidths(2), 150);
    int Dbl = 0, Right = 0;
    Grid->OnDblClickCell = [&](TObject*, int r, int c) { Dbl += (c == 3 && r == 5); };
    Grid->OnRightClickCell = [&](TObject*, int r, int c) { Right += (c == 4 && r == 6); };
    TestSupport::DoubleClick(Wnd, Mid(3, 5));
    EXPECT_EQ(Dbl, 1);
    Grid->MouseActions()->EditOnDblClickOnly = true;
    TestSupport::DoubleClick(Wnd, Mid(3, 6));
    EXPECT_TRUE(Grid->EditorMode());
    Grid->HideInplaceEdit();
    Grid->MouseActions()->SelectOnRightClick = true;
    TestSupport::Click(Wnd, Mid(4, 6), TMouseButtonKind::Right);
    EXPECT_EQ(Right, 1);
    EXPECT_EQ(Grid->Col(), 4);
    EXPECT_EQ(Grid->Row(), 6);
}

TEST_F(GridInput, WheelStepsMoveOrScroll) {
    Grid->FocusCell(2, 2, true);
    Wheel(Wnd, Mid(2, 2), -1);
    EXPECT_EQ(Grid->Row(), 5);
    Wheel(Wnd, Mid(2, 2), 1);
    EXPECT_EQ(Grid->Row(), 2);
    Grid->MouseActions()->WheelAction = waScroll;
    const int Top = Grid->TopRow();
    Wheel(Wnd, Mid(2, 2), -1);
    Wheel(Wnd, Mid(2, 2), -1);
    EXPECT_EQ(Grid->TopRow(), Top + 6);
    EXPECT_EQ(Grid->Row(), 2);
    Grid->SetTopRow(2);
    Wheel(Wnd, Mid(2, 2), 1);
    EXPECT_EQ(Grid->TopRow(), 1);
    Grid->EnableWheel = false;
    Wheel(Wnd, Mid(2, 2), -1);
    EXPECT_EQ(Grid->TopRow(), 1);
    Grid->EnableWheel = true;
    Grid->MouseActions()->WheelAction = waMoveSelection;
    Grid->MouseActions()->WheelIncrement = 1;
    int Downs = 0;
    Grid->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool&) { ++Downs; };
    Wheel(Wnd, Mid(2, 2), -1);
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(Downs, 1);
}

TEST_F(GridInput, MiddleButtonPansUntilAKey) {
    Grid->FocusCell(2, 2, true);
    TestSupport::MouseDown(Wnd, Mid(2, 4), TMouseButtonKind::Middle);
    TestSupport::MouseUp(Wnd, Mid(2, 4), TMouseButtonKind::Middle);
    ASSERT_TRUE(Grid->WheelPanning());
    TestSupport::MouseMove(Wnd, POINT{Mid(2, 4).X, Mid(2, 4).Y + 40});
    for (int i = 0; i < 3; ++i) SendMessageW(Wnd, WM_TIMER, TKivStringGrid::PanTimerID, 0);
    EXPECT_EQ(Grid->Row(), 5);
    EXPECT_EQ(Grid->Col(), 2);
    Key(VK_SHIFT);
    EXPECT_FALSE(Grid->WheelPanning());
}

TEST_F(GridInput, TimerTicksHoverAndBlink) {
    Grid->Hovering = true;
    Grid->FocusCell(2, 2, true);
    TestSupport::MouseMove(Wnd, Mid(0, 5));
    Tick();
    EXPECT_EQ(Grid->Row(), 2);
    TestSupport::MouseMove(Wnd, Mid(4, 6));
    Tick();
    EXPECT_EQ(Grid->Col(), 4);
    EXPECT_EQ(Grid->Row(), 6);
    Grid->Hovering = false;
    Grid->EnableBlink = true;
    const bool Phase = Grid->BlinkPhase();
    Tick();
    EXPECT_NE(Grid->BlinkPhase(), Phase);
}

TEST_F(GridInput, SizingHintShowsTheWidthWhileDragging) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing});
    Grid->HintShowSizing = true;
    const TRect H = Grid->CellRect(2, 0);
    TestSupport::MouseMove(Wnd, POINT{H.Right, H.Top + 8});
    TestSupport::MouseDown(Wnd, POINT{H.Right, H.Top + 8});
    TestSupport::MouseMove(Wnd, POINT{H.Right + 10, H.Top + 8});
    ASSERT_TRUE(Grid->SizingHintShowing());
    EXPECT_EQ(StringToUtf8(Grid->HintWindow()->Caption()).rfind("cw=<b>", 0), 0u);
    TestSupport::MouseUp(Wnd, POINT{H.Right + 10, H.Top + 8});
    EXPECT_FALSE(Grid->SizingHintShowing());
}

TEST_F(GridInput, FocusRingSurroundsTheCell) {
    Grid->FocusHelper()->Enabled = true;
    Grid->ShowFocusWindow(TRect(10, 10, 74, 30));
    ASSERT_NE(Grid->FocusWindow(), nullptr);
    RECT W;
    GetWindowRect(Grid->FocusWindow()->Handle(), &W);
    EXPECT_EQ(W.Right - W.Left, 73);
    EXPECT_EQ(W.Bottom - W.Top, 29);
    const TPoint P = Grid->ClientToScreen(TPoint(10, 10));
    EXPECT_EQ(W.Left, P.X - 4);
    EXPECT_FALSE(IsWindowEnabled(Grid->FocusWindow()->Handle()));
    EXPECT_EQ(GetFocus(), Grid->Handle());
    Grid->HideFocusWindow();
    EXPECT_FALSE(IsWindowVisible(Grid->FocusWindow()->Handle()));
}

// A radio group takes the item under the click.
TEST_F(GridInput, RadioGroupItemsTakeClicks) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Grid->SetColWidths(2, 120);
    Grid->SetRowHeights(3, 70);
    TStrings* L = Grid->CreateRadio(2, 3, 0, 0);
    L->Add(u"one"), L->Add(u"two"), L->Add(u"three");
    std::vector<int> Picked;
    Grid->OnRadioClick = [&](TObject*, int, int, int i) { Picked.push_back(i); };
    PumpUntilIdle();
    // Items are stacked one line (at least one radio glyph) high.
    Grid->Canvas()->Font()->Assign(Grid->Font());
    const int Glyph = Grid->ControlLook()->ControlStyle > KivGridLook::csFlat ? 16 : Grid->ControlLook()->RadioSize;
    const int E = std::max(Glyph, Grid->Canvas()->TextHeight(u"gh"));
    ASSERT_LT(3 * E, 70);
    for (int k : {2, 0, 1}) {
        Settle();
        TestSupport::Click(Wnd, In(2, 3, 10, k * E + E / 2));
    }
    EXPECT_EQ(Picked, (std::vector<int>{2, 0, 1}));
    int Idx = -1;
    EXPECT_TRUE(Grid->GetRadioIdx(2, 3, Idx));
    EXPECT_EQ(Idx, 1);
}

TEST_F(GridInput, NodeGlyphClicksContractAndExpandTheNode) {
    Grid->AddNode(3, 4);
    const int Rows = Grid->RowCount();
    std::vector<std::string> Events;
    Grid->OnContractNode = [&](TObject*, int r, int) { Events.push_back("contract " + std::to_string(r)); };
    Grid->OnExpandNode = [&](TObject*, int r, int) { Events.push_back("expand " + std::to_string(r)); };
    PumpUntilIdle();
    // With precise node clicks (the default) only a press on the glyph counts.
    Click(0, 3);
    EXPECT_EQ(Grid->RowCount(), Rows);
    EXPECT_FALSE(Grid->GetNodeState(3));
    TestSupport::Click(Wnd, In(0, 3, 8, 8));
    EXPECT_EQ(Grid->RowCount(), Rows - 3);
    EXPECT_TRUE(Grid->GetNodeState(3));
    PumpUntilIdle();
    Grid->MouseActions()->PreciseNodeClick = false;
    Click(0, 3);
    EXPECT_EQ(Grid->RowCount(), Rows);
    EXPECT_FALSE(Grid->GetNodeState(3));
    // With a row hidden above it, the node shows on display row 2 and the click still works on it.
    Grid->HideRow(1);
    PumpUntilIdle();
    ASSERT_TRUE(Grid->IsNode(2));
    TestSupport::Click(Wnd, In(0, 2, 8, 8));   // away from the last click: no double click
    EXPECT_TRUE(Grid->GetNodeState(2));
    EXPECT_EQ(Grid->RowCount(), Rows - 1 - 3);
    Click(0, 2);
    EXPECT_FALSE(Grid->GetNodeState(2));
    EXPECT_EQ(Grid->RowCount(), Rows - 1);
    // Each change is reported once, with the display row.
    const std::vector<std::string> Want = {"contract 3", "expand 3", "contract 2", "expand 2"};
    EXPECT_EQ(Events, Want);
}

// A header click sorts through the grid's format hook: a descendant may choose how a column
// compares.
TEST_F(GridInput, AHeaderClickAsksTheFormatHookOfTheSortedColumn) {
    Grid->SortSettings()->Show = true;
    for (int r = 1; r < Grid->RowCount(); ++r) Grid->SetCells(2, r, Utf8ToString(std::to_string(100 - r)));
    Grid->Hooks.clear();
    Click(2, 0);
    ASSERT_FALSE(Grid->Hooks.empty());
    EXPECT_EQ(Grid->Hooks.front(), "format 2");
    EXPECT_EQ(Text(2, 1), "71");   // sorted ascending: 100 - 29 first
}
