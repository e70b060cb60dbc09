// The grid's cell query hooks with their events, the editors' handlers, the appearance setters,
// the flat scroll bars and the balloon tool-tip window.
#include "grid/core/KivGrid.h"
#include "grid/render/ScrollControl.h"
#include "host/vcl/Forms.h"
#include "host/win/WinDateTime.h"
#include "host/win/WinLayered.h"
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {
class GridHooks : public GridTest {};

TEST_F(GridHooks, NewPropertiesNeverKeepBorrowedColours) {
    G->SetRowCount(6);
    struct Case {
        const char* Name;
        int Col, Row;
        std::function<void()> Before;
        TColor Brush;
    };
    const Case Cases[] = {
        {"fixed cell", 0, 2, [] {}, clNone},
        {"normal cell", 2, 2, [] {}, clWindow},
        {"normal cell with bands", 2, 3, [this] { G->Bands()->SetActive(true); }, clNone},
        {"gradient background", 3, 3, [this] { G->Bands()->SetActive(false); G->BackGround()->Display = bdGradientVert; },
         clNone},
    };
    for (const Case& C : Cases) {
        C.Before();
        EXPECT_EQ(G->CellProperties(C.Col, C.Row)->BrushColor(), C.Brush) << C.Name;
    }
}

TEST_F(GridHooks, ActiveHeaderCellsAndCellColours) {
    G->SetColCount(5);
    G->SetRowCount(7);
    G->SetCol(3);
    G->SetRow(5);
    G->SetActiveCellShow(true);
    G->ActiveCellColor = TColor(0x123456);
    TBrush B;
    TFont F;
    struct Case {
        int Col, Row;
        bool Active;
    };
    const Case Cases[] = {{0, 5, true}, {3, 0, true}, {0, 4, false}, {2, 0, false}, {3, 5, false}};
    for (const Case& C : Cases) {
        B.SetColor(clWhite);
        F.SetStyle(TFontStyles{});
        G->GetCellColor(C.Col, C.Row, TGridDrawState{}, &B, &F);
        EXPECT_EQ(B.Color() == TColor(0x123456), C.Active) << C.Col << "," << C.Row;
        EXPECT_EQ(F.Style().Contains(fsBold), C.Active) << C.Col << "," << C.Row;
    }
    // A check box cell keeps the grid's brush; its font settings still apply.
    G->AddCheckBox(2, 2, false, false);
    G->CellProperties(2, 2)->SetBrushColor(clRed);
    G->CellProperties(2, 2)->FontColor = clBlue;
    B.SetColor(clWhite);
    G->GetCellColor(2, 2, TGridDrawState{}, &B, &F);
    EXPECT_EQ(B.Color(), clWhite);
    EXPECT_EQ(F.Color(), clBlue);
    G->CellProperties(1, 2)->SetBrushColor(clRed);
    G->GetCellColor(1, 2, TGridDrawState{}, &B, &F);
    EXPECT_EQ(B.Color(), clRed);
    int Events = 0;
    G->OnGetCellColor = [&](TObject*, int, int, TGridDrawState, TBrush* Br, TFont*) {
        ++Events;
        Br->SetColor(clLime);
    };
    G->GetCellColor(1, 2, TGridDrawState{}, &B, &F);
    EXPECT_EQ(Events, 1);
    EXPECT_EQ(B.Color(), clLime);
}

TEST_F(GridHooks, ColumnFilterList) {
    G->SetRowCount(5);
    G->SetCells(1, 1, u"a");
    G->SetCells(1, 2, u"b c");
    G->SetCells(1, 3, u" a ");
    G->SetCells(1, 4, u"z");
    G->HideRow(4);
    EXPECT_FALSE(G->GetColumnFilter(1)) << "without FilterDropDownAuto the list stays empty";
    G->FilterDropDownAuto = true;
    ASSERT_TRUE(G->GetColumnFilter(1));
    std::vector<std::string> L;
    for (int i = 0; i < G->ColumnFilterList()->Count(); ++i) L.push_back(StringToUtf8(G->ColumnFilterList()->Strings(i)));
    EXPECT_EQ(L, (std::vector<std::string>{"(All)", "a", "b c=\"b c\"", "z"})) << "hidden rows are offered too";
    G->FilterIncremental = true;
    G->GetColumnFilter(1);
    EXPECT_EQ(G->ColumnFilterList()->Count(), 3);
    EXPECT_FALSE(G->GetColumnFilter(0) && G->ColumnFilterList()->Count() > 1) << "a fixed column offers nothing";
    G->FilterDropDownColumns = fdAll;
    int Seen = -1;
    G->OnGetColumnFilter = [&](TObject*, int Column, TStrings* Filter) {
        Seen = Column;
        Filter->Add(u"extra");
    };
    G->GetColumnFilter(0);
    EXPECT_EQ(Seen, 0);
    EXPECT_EQ(StringToUtf8(G->ColumnFilterList()->Strings(G->ColumnFilterList()->Count() - 1)), "extra");
}

TEST_F(GridHooks, FixedAndEditableCells) {
    int FixedEvents = 0;
    G->OnIsFixedCell = [&](TObject*, int ARow, int ACol, bool& IsFixed) {
        ++FixedEvents;
        IsFixed = ACol == 3 && ARow == 3;
    };
    struct Case {
        int Col, Row;
        bool Fixed;
        int Events;
    };
    const Case Cases[] = {{0, 2, true, 0}, {2, 0, true, 0}, {2, 2, false, 1}, {3, 3, true, 1}};
    for (const Case& C : Cases) {
        FixedEvents = 0;
        EXPECT_EQ(G->IsFixedCell(C.Col, C.Row), C.Fixed) << C.Col << "," << C.Row;
        EXPECT_EQ(FixedEvents, C.Events) << C.Col << "," << C.Row;
    }
    G->SetFixedRowAlways(true);
    G->SetRowCount(1);
    FixedEvents = 0;
    EXPECT_TRUE(G->IsFixedCell(2, 1)) << "the fixed row stays fixed when it is the only row";
    G->SetFixedRowAlways(false);
    G->SetRowCount(6);

    // Editable: cells without properties stay editable; with properties, goEditing and ReadOnly decide.
    G->OnIsFixedCell = nullptr;
    EXPECT_TRUE(G->GetCellEditable(2, 2));
    G->CellProperties(2, 2);
    EXPECT_FALSE(G->GetCellEditable(2, 2)) << "without goEditing";
    G->MouseActions()->RangeSelectAndEdit = true;
    EXPECT_TRUE(G->GetCellEditable(2, 2));
    G->SetReadOnly(2, 2, true);
    EXPECT_FALSE(G->GetCellEditable(2, 2));
    G->SetReadOnly(2, 2, false);
    int Asked = 0;
    G->OnCanEditCell = [&](TObject*, int ARow, int ACol, bool& CanEdit) {
        ++Asked;
        CanEdit = !(ACol == 2 && ARow == 2);
    };
    EXPECT_FALSE(G->GetCellEditable(2, 2));
    G->MergeCells(1, 3, 2, 1);
    EXPECT_TRUE(G->GetCellEditable(2, 3));
    EXPECT_EQ(Asked, 2);
}

TEST_F(GridHooks, EditorKindQuestions) {
    EXPECT_FALSE(G->HasNoEditor(1, 1));
    EXPECT_FALSE(G->HasComboBox(1, 1));
    EXPECT_FALSE(G->HasSpinEdit(1, 1));
    G->OnGetEditorType = [](TObject*, int ACol, int, TEditorType& E) {
        if (ACol == 1) E = edNone;
        if (ACol == 2) E = edComboList;
        if (ACol == 3) E = edFloatSpinEdit;
    };
    struct Case {
        int Col;
        bool NoEditor, Combo, Spin;
    };
    G->ControlLook()->DropDownAlwaysVisible = true;
    G->ControlLook()->SpinButtonsAlwaysVisible = true;
    const Case Cases[] = {{1, true, false, false}, {2, false, true, false}, {3, false, false, true}, {4, false, false, false}};
    for (const Case& C : Cases) {
        EXPECT_EQ(G->HasNoEditor(C.Col, 1), C.NoEditor) << C.Col;
        EXPECT_EQ(G->HasComboBox(C.Col, 1), C.Combo) << C.Col;
        EXPECT_EQ(G->HasSpinEdit(C.Col, 1), C.Spin) << C.Col;
    }
    G->OnHasSpinEdit = [](TObject*, int, int, bool& Has) { Has = true; };
    EXPECT_FALSE(G->HasSpinEdit(2, 0)) << "never in a fixed row";
    EXPECT_TRUE(G->HasSpinEdit(2, 1));
    G->OnHasComboBox = [](TObject*, int, int, bool& Has) { Has = false; };
    EXPECT_FALSE(G->HasComboBox(2, 1)) << "the event has the last word";
}

TEST_F(GridHooks, EventsReportTheirCells) {
    std::vector<std::string> Log;
    auto Note = [&](const char* What, int A, int B) { Log.push_back(std::string(What) + " " + std::to_string(A) + "," + std::to_string(B)); };
    G->OnButtonClick = [&](TObject*, int C, int R) { Note("button", C, R); };
    G->OnComboCloseUp = [&](TObject*, int C, int R) { Note("closeup", C, R); };
    G->OnComboDropDown = [&](TObject*, int C, int R) { Note("dropdown", C, R); };
    G->OnCanEditCell = [&](TObject*, int R, int C, bool&) { Note("canedit", C, R); };
    G->OnSearchFooterAction = [&](TObject*, const String& V, int C, int R, TSearchAction A) {
        Note(StringToUtf8(V).c_str(), C, R);
        EXPECT_EQ(A, saFindNext);
    };
    G->OnIsPasswordCell = [&](TObject*, int R, int C, bool& P) { Note("password", C, R); P = true; };
    G->OnGetWordWrap = [&](TObject*, int C, int R, bool& W) { Note("wrap", C, R); W = false; };
    G->ButtonClick(1, 2);
    G->ComboCloseUp(2, 3);
    G->ComboDropDown(3, 4);
    bool E = true;
    G->CanEditCell(4, 1, E);
    G->SearchFooterAction(u"find", 1, 1, saFindNext);
    bool P = false, W = true;
    G->QueryPasswordCell(2, 2, P);
    G->QueryWordWrap(3, 3, W);
    EXPECT_TRUE(P);
    EXPECT_FALSE(W);
    G->SetCol(2);
    G->SetRow(3);
    G->GridButtonClick(nullptr);
    const std::vector<std::string> Expected{"button 1,2", "closeup 2,3", "dropdown 3,4", "canedit 4,1", "find 1,1",
                                            "password 2,2", "wrap 3,3", "button 2,3"};
    EXPECT_EQ(Log, Expected);
    EXPECT_EQ(StringToUtf8(G->GetCheckTrue(1, 1)), "Y");
}

TEST_F(GridHooks, HintsBordersAlignmentAndExpand) {
    G->OnGridHint = [](TObject*, int ARow, int ACol, String& H) { H = u"cell " + IntToStr(ACol) + u"," + IntToStr(ARow); };
    TKivHintInfo* Seen = nullptr;
    G->OnOfficeHint = [&](TObject*, int, int, TKivHintInfo* I) { Seen = I; };
    String H;
    WideString WH;
    G->GridHint(2, 3, H, WH);
    EXPECT_EQ(StringToUtf8(H), "cell 2,3");
    EXPECT_EQ(Seen, G->OfficeHint());
    EXPECT_EQ(StringToUtf8(Trim(G->OfficeHint()->Notes()->Text())), "cell 2,3");
    G->OnGridWideHint = [](TObject*, int, int, WideString& W) { W = u"\u03a9"; };
    G->GridHint(2, 3, H, WH);
    EXPECT_EQ(H, EncodeWideCellText(u"\u03a9"));

    G->AddNode(2, 2);
    G->Grouping()->HeaderUnderline = true;
    G->Grouping()->HeaderLineColor = clRed;
    TPen Pen;
    TCellBorders B;
    G->GetCellBorder(1, 2, &Pen, B);
    EXPECT_EQ(B, TCellBorders{cbBottom});
    EXPECT_EQ(Pen.Color(), clRed);
    EXPECT_EQ(Pen.Width(), 2);
    B = TCellBorders{};
    G->GetCellBorder(0, 2, &Pen, B);
    EXPECT_TRUE(B.Empty()) << "not in column 0";

    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    G->MouseActions()->HotmailRowSelect = true;
    G->GetAlignment(0, 1, HA, VA);
    EXPECT_EQ(HA, taCenter);
    HA = taLeftJustify;
    G->GetAlignment(1, 1, HA, VA);
    EXPECT_EQ(HA, taLeftJustify);

    G->AddExpand(1, 4, 60);
    bool Told = false;
    G->OnExpandClick = [&](TObject*, int, int, bool Expanded) { Told = Expanded; };
    G->ExpandClick(1, 4, true);
    EXPECT_TRUE(Told);
    EXPECT_EQ(G->RowHeights(4), 60);
}

TEST_F(GridHooks, EditorHandlers) {
    G->SetCol(2);
    G->SetRow(3);
    TDateTime Got = 0;
    G->OnDateTimeChange = [&](TObject*, int C, int R, TDateTime D) {
        EXPECT_EQ(C, 2);
        EXPECT_EQ(R, 3);
        Got = D;
    };
    G->DateTimePickerChanged(45000.5);
    EXPECT_DOUBLE_EQ(Got, 45000.5);
    String Text;
    G->OnEditChange = [&](TObject*, int, int, String& V) { Text = V; };
    G->DatePickerChanged(45000.5, false);
    EXPECT_EQ(Text, DateToStr(45000.5));
    G->DatePickerChanged(45000.5, true);
    EXPECT_EQ(Text, TimeToStr(45000.5));
    int CloseUps = 0;
    G->OnDatePickerCloseUp = [&](TObject*, int, int) { ++CloseUps; };
    G->DatePickerCloseUp();
    EXPECT_EQ(CloseUps, 1);
    EXPECT_EQ(TKivStringGrid::DatePickerCalendarStyle(0, false, false, true), DWORD(0x10 | 0x8 | 0x4));
    EXPECT_EQ(TKivStringGrid::DatePickerCalendarStyle(0x1, true, true, false), DWORD(0x1));
    String Unit;
    int UnitRow = -1;
    G->HideRow(1);
    G->OnUnitChanged = [&](TObject*, int, int R, const String& U) {
        Unit = U;
        UnitRow = R;
    };
    G->UnitChanged(u"kg");
    EXPECT_EQ(StringToUtf8(Unit), "kg");
    EXPECT_EQ(UnitRow, G->RealRow()) << "the real row is reported";
}

// ---- appearance

TEST_F(GridHooks, AppearanceSetters) {
    const std::pair<int, int> Mixer[] = {{150, 100}, {-5, 0}, {30, 30}};
    for (auto [In, Out] : Mixer) {
        G->SetSelectionColorMixerFactor(In);
        EXPECT_EQ(G->SelectionColorMixerFactor, Out) << In;
    }
    G->SetSpreadSheet(false);
    EXPECT_TRUE(G->SelectionRectangle());
    EXPECT_TRUE(G->SelectionResizer());
    EXPECT_TRUE(G->Navigation()->AllowSmartClipboard);
    EXPECT_TRUE(G->Options().Contains(goEditing));
    EXPECT_TRUE(G->Options().Contains(goRangeSelect));
    EXPECT_TRUE(G->MouseActions()->RangeSelectAndEdit);
    G->SetShowSelection(false);
    EXPECT_FALSE(G->FShowSel);
    EXPECT_TRUE(G->ActiveCellFont()->Style().Contains(fsBold));
    G->SetAutoThemeAdapt(true);
    EXPECT_TRUE(G->SearchFooter()->AutoThemeAdapt);
    TForm Form(nullptr);
    G->SetParent(&Form);
    G->SetCells(2, 1, u"a rather long text");
    G->SetAutoSizeEx(true);
    EXPECT_EQ(G->ColWidths(2), G->GetCellTextSize(2, 1, false, false).cx + 10);
    G->SetParent(nullptr);
}

TEST_F(GridHooks, FlatAndMetroScrollBars) {
    TForm Form(nullptr);
    Form.SetBounds(0, 0, 300, 200);
    G->SetParent(&Form);
    G->SetBounds(0, 0, 200, 100);
    G->SetRowCount(50);
    G->HandleNeeded();
    G->SetScrollColor(clRed);
    G->SetScrollType(ssFlat);
    EXPECT_TRUE(G->FlatScrollBarsOn());
    INT_PTR Style = -1, Color = -1, Width = -1;
    FlatSB_GetScrollProp(G->Handle(), WSB_PROP_VSTYLE, &Style);
    FlatSB_GetScrollProp(G->Handle(), WSB_PROP_VBKGCOLOR, &Color);
    FlatSB_GetScrollProp(G->Handle(), WSB_PROP_CXVSCROLL, &Width);
    EXPECT_EQ(Style, FSB_FLAT_MODE);
    EXPECT_EQ(Color, INT_PTR(ColorToRGB(clRed)));
    EXPECT_EQ(Width, 17);
    G->SetScrollType(ssNormal);
    EXPECT_FALSE(G->FlatScrollBarsOn());
    G->SetScrollType(ssMetro);
    ASSERT_NE(G->SlimScrollVert(), nullptr);
    EXPECT_EQ(G->SlimScrollVert()->Width(), 6);
    EXPECT_EQ(G->ScrollBars(), ssNone);
    G->SetScrollType(ssNormal);
    EXPECT_EQ(G->SlimScrollVert(), nullptr);
    EXPECT_EQ(G->ScrollBars(), ssBoth) << "leaving the Metro look restores both bars";
    G->SetParent(nullptr);
}

// ---- balloon tool-tips and the custom editor's dialog codes

TEST_F(GridHooks, BalloonWindowMadeOnce) {
    TForm Form(nullptr);
    Form.SetBounds(0, 0, 300, 200);
    G->SetParent(&Form);
    G->Balloon()->Transparency = 55;
    G->BalloonInit();
    HWND W = G->BalloonWindow();
    ASSERT_NE(W, nullptr);
    G->BalloonInit();
    EXPECT_EQ(G->BalloonWindow(), W) << "one tool-tip window";
    EXPECT_TRUE(GetWindowLongPtrW(W, GWL_EXSTYLE) & WS_EX_LAYERED);
    G->BalloonDone();
    EXPECT_EQ(G->BalloonWindow(), nullptr);
    EXPECT_FALSE(IsWindow(W));
    // The switch works outside loading only.
    G->Balloon()->SetEnable(true);
    EXPECT_NE(G->BalloonWindow(), nullptr);
    G->Balloon()->SetEnable(false);
    EXPECT_EQ(G->BalloonWindow(), nullptr);
    // The grid starts loading: its (protected) state reached through a member pointer.
    struct TLoadingGrid : TTestGrid {
        using TTestGrid::FComponentState;
    };
    (G.get()->*&TLoadingGrid::FComponentState).Include(csLoading);
    G->Balloon()->SetEnable(true);
    EXPECT_EQ(G->BalloonWindow(), nullptr);
    G->Loaded();
    EXPECT_NE(G->BalloonWindow(), nullptr) << "loading sets it up";
    G->SetParent(nullptr);
}

TEST_F(GridHooks, CustomEditorDialogCodes) {
    TForm Form(nullptr);
    Form.SetBounds(0, 0, 300, 200);
    G->SetParent(&Form);
    TEdit* E = new TEdit(&Form);
    E->SetParent(&Form);
    const LRESULT Plain = SendMessageW(E->Handle(), WM_GETDLGCODE, 0, 0);
    G->HookCustomEditor(E);
    EXPECT_EQ(SendMessageW(E->Handle(), WM_GETDLGCODE, 0, 0), Plain) << "without goTabs the query passes unchanged";
    TGridOptions O = G->Options();
    O.Include(goTabs);
    G->SetOptions(O);
    EXPECT_EQ(SendMessageW(E->Handle(), WM_GETDLGCODE, 0, 0), Plain | 0x83);
    G->UnhookCustomEditor();
    EXPECT_EQ(SendMessageW(E->Handle(), WM_GETDLGCODE, 0, 0), Plain);
    G->SetParent(nullptr);
}

}  // namespace
