// The grid's companion settings and its search bar, column order, header lookup, wide cells,
// version, graphic sizes and display hooks.
#include "grid/core/GridSearchPanel.h"
#include "grid/core/KivGrid.h"
#include "host/vcl/Forms.h"
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {

// ---- settings objects

TEST(GridSettingsParts, SearchFooterEventsByProperty) {
    TSearchFooter F;
    int Changes = 0;
    F.OnChange = [&](TObject*) { ++Changes; };
    EXPECT_TRUE(F.FindNextCaption.empty()) << "a run-time footer starts without captions";
    EXPECT_TRUE(F.HintClose.empty());
    struct Case {
        const char* Name;
        std::function<void()> Set;
        int Events;
    };
    const Case Cases[] = {
        {"ShowClose same value", [&] { F.SetShowClose(true); }, 1},
        {"Visible same value", [&] { F.SetVisible(false); }, 0},
        {"Visible changed", [&] { F.SetVisible(true); }, 1},
        {"ShowFindNext same", [&] { F.SetShowFindNext(true); }, 0},
        {"ShowHighLight changed", [&] { F.SetShowHighLight(false); }, 1},
        {"Color same value", [&] { F.SetColor(clWhite); }, 1},
        {"caption", [&] { F.SetFindNextCaption(u"Next"); }, 1},
        {"hint", [&] { F.SetHintHighlight(u"Mark"); }, 1},
        {"AutoThemeAdapt", [&] { F.SetAutoThemeAdapt(false); }, 1},
    };
    for (const Case& C : Cases) {
        Changes = 0;
        C.Set();
        EXPECT_EQ(Changes, C.Events) << C.Name;
    }
    TSearchFooter D(true);
    EXPECT_EQ(StringToUtf8(D.FindPrevCaption), "Find &previous");
    EXPECT_EQ(StringToUtf8(D.HintFindNext), "Find next occurrence");
    // Assign copies without events, and leaves AutoSearch, SearchFixedCells and LastSearch.
    D.AutoSearch = false;
    D.SearchFixedCells = true;
    D.LastSearch = String(u"x");
    D.SearchColumn = 3;
    Changes = 0;
    F.Assign(&D);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(F.SearchColumn, 3);
    EXPECT_EQ(StringToUtf8(F.FindPrevCaption), "Find &previous");
    EXPECT_TRUE(F.AutoSearch);
    EXPECT_FALSE(F.SearchFixedCells);
    EXPECT_TRUE(F.LastSearch.empty());
}

TEST(GridSettingsParts, BandsFireOnlyWhenActive) {
    TBands B;
    int Changes = 0;
    B.OnChange = [&](TObject*) { ++Changes; };
    B.SetPrimaryColor(clRed);
    B.SetSecondaryLength(3);
    EXPECT_EQ(Changes, 0) << "inactive bands change silently";
    EXPECT_EQ(B.PrimaryColor, clRed);
    EXPECT_EQ(B.TotalLength(), 4);
    B.SetActive(true);
    EXPECT_EQ(Changes, 1);
    B.SetActive(true);
    EXPECT_EQ(Changes, 1);
    B.SetPrimaryLength(2);
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(B.ColorOf(1), clRed);
    EXPECT_EQ(B.ColorOf(2), clWindow);
    TBands C;
    C.Print = true;
    C.PrimaryLength = 5;
    B.Assign(&C);
    EXPECT_EQ(B.TotalLength(), 6);
    EXPECT_TRUE(B.Print);
}

TEST(GridSettingsParts, SyncGridRefusesItsOwner) {
    TKivStringGrid Owner(nullptr), Other(nullptr);
    TSyncGrid* S = Owner.SyncGrid();
    S->SetGrid(&Other);
    S->SetGrid(&Owner);
    EXPECT_EQ(S->Grid, &Other) << "the owner keeps the previous grid";
    TSyncGrid Copy;
    S->MoveRow = true;
    Copy.Assign(S);
    EXPECT_EQ(Copy.Grid, &Other);
    EXPECT_TRUE(Copy.MoveRow);
    TFocusHelper H, H2;
    H2.Enabled = true;
    H.Assign(&H2);
    EXPECT_TRUE(H.Enabled);
}

class GridParts : public GridTest {};

TEST_F(GridParts, SearchBarFollowsTheFooter) {
    TForm Form(nullptr);
    Form.SetBounds(0, 0, 600, 300);
    G->SetParent(&Form);
    G->SetBounds(0, 0, 580, 250);
    TSearchPanel* P = G->CreateSearchPanel();
    EXPECT_EQ(P->Height(), 0);
    TSearchFooter* F = G->SearchFooter();
    F->SetFindNextCaption(u"Next");
    EXPECT_EQ(StringToUtf8(P->ForwardButton()->Caption()), "Next");
    F->SetHintClose(u"Close it");
    EXPECT_TRUE(P->ExitButton()->ShowHint());
    EXPECT_FALSE(P->ForwardButton()->ShowHint()) << "no hint text, no hint";
    F->SetVisible(true);
    EXPECT_EQ(P->Height(), 32);
    EXPECT_EQ(P->Top(), 250 - 32);
    EXPECT_EQ(P->MatchCase()->Left(), 425);
    F->SetShowHighLight(false);
    EXPECT_EQ(P->MatchCase()->Left(), 330);
    EXPECT_EQ(P->HiliteButton()->Height(), 0);
    EXPECT_TRUE(P->MatchCase()->Transparent());
    // The grid's control look chooses the buttons' look.
    G->ControlLook()->ControlStyle = KivGridLook::csClassic;
    F->SetColor(clYellow);
    EXPECT_FALSE(P->ForwardButton()->Flat());
    EXPECT_FALSE(P->ForwardButton()->AutoXPStyle);
    G->ControlLook()->ControlStyle = KivGridLook::csFlat;
    F->SetColor(clYellow);
    EXPECT_TRUE(P->ForwardButton()->Flat());
    EXPECT_EQ(P->Color(), clYellow);
    F->SetVisible(false);
    EXPECT_EQ(P->Height(), 0);
    G->SetParent(nullptr);
}

// ---- column order, header lookup, wide cells, version

TEST_F(GridParts, ColumnOrderFollowsMoves) {
    struct TMovable : TTestGrid {
        using TStringGrid::MoveColumn;
    };
    G = std::make_unique<TMovable>();
    G->SetColCount(4);
    EXPECT_EQ(G->ColumnPosition(3), 3) << "an empty list: positions are initial indexes";
    EXPECT_EQ(G->ColumnAtPosition(3), 3);
    EXPECT_EQ(G->ColumnOrder()->Count(), 4) << "asking filled the list";
    FillCoords();
    // Column 0 moved to position 2: the move keeps its entry in step.
    static_cast<TMovable*>(G.get())->MoveColumn(0, 2);
    const int Expected[] = {1, 2, 0, 3};
    for (int p = 0; p < 4; ++p) EXPECT_EQ(G->ColumnOrder()->GetInteger(p), Expected[p]);
    EXPECT_EQ(G->ColumnAtPosition(2), 0);
    EXPECT_EQ(G->ColumnPosition(0), 2);
    EXPECT_EQ(G->ColumnPosition(9), 9) << "an index that is not listed stands for itself";
    EXPECT_EQ(G->ColumnAtPosition(40), 40) << "a position past the list stands for itself";
    EXPECT_EQ(Text(2, 1), "0,1");
    G->ResetColumnOrder();
    for (int p = 0; p < 4; ++p) EXPECT_EQ(G->ColumnOrder()->GetInteger(p), p);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Text(c, 1), std::to_string(c) + ",1");
    // While grouped, positions after the grouped column shift by one.
    G->SetGroupedColumn(1);
    EXPECT_EQ(G->ColumnPosition(2), 1);
    EXPECT_EQ(G->ColumnAtPosition(1), 2);
    EXPECT_EQ(G->ColumnAtPosition(0), 0);
    G->SetGroupedColumn(-1);
}

TEST_F(GridParts, HeaderLookupAndWideCells) {
    G->SetColCount(4);
    G->SetCells(0, 0, u"Code");
    G->SetCells(2, 0, u"Name");
    G->SetCells(3, 0, u"Name");
    struct Case {
        const char16_t* Header;
        int Col;
    };
    const Case Cases[] = {{u"Name", 2}, {u"Code", 0}, {u"name", -1}, {u"", 1}, {u"Price", -1}};
    for (const Case& C : Cases) EXPECT_EQ(G->ColumnByHeader(C.Header), C.Col) << StringToUtf8(C.Header);
    G->HideColumn(2);
    EXPECT_EQ(G->ColumnByHeader(u"Name"), 2) << "hidden columns are searched too";
    G->UnHideColumn(2);
    G->SetWideCells(1, 1, u"\u0394\u03b5\u03bb\u03c4\u03b1");
    EXPECT_EQ(G->GetWideCells(1, 1), WideString(u"\u0394\u03b5\u03bb\u03c4\u03b1"));
    G->MergeCells(1, 1, 2, 1);
    EXPECT_EQ(G->GetWideCells(2, 1), WideString(u"\u0394\u03b5\u03bb\u03c4\u03b1")) << "through the base cell";
}

TEST_F(GridParts, VersionAndRememberedWidths) {
    EXPECT_EQ(G->VersionNr(), 100794880);
    EXPECT_EQ(StringToUtf8(G->VersionString()), "6.2.2.0 Oct, 2012");
    G->SetColCount(3);
    G->SetColWidths(1, 90);
    G->InitOrigColSizes();
    ASSERT_EQ(G->OrigColSizes()->Count(), 3);
    EXPECT_EQ(G->OrigColSizes()->GetInteger(1), 90);
    EXPECT_EQ(G->OrigGridWidth(), G->Width());
}

// ---- graphic sizes

TEST_F(GridParts, GraphicSizesOnScreen) {
    TBitmap Bmp(32, 16);
    struct Case {
        const char* Name;
        TCellHAlign H;
        TCellVAlign V;
        bool Text;
        TPoint Size;
    };
    const Case Bitmaps[] = {
        {"left top with text", haLeft, vaTop, true, TPoint(0, 0)},
        {"before text", haBeforeText, vaTop, true, TPoint(32, 0)},
        {"before and under text", haBeforeText, vaUnderText, true, TPoint(32, 16)},
        {"no text", haLeft, vaTop, false, TPoint(32, 16)},
    };
    for (const Case& C : Bitmaps) {
        G->SetCells(1, 1, C.Text ? u"abc" : u"");
        G->AddBitmap(1, 1, &Bmp, false, C.H, C.V);
        EXPECT_EQ(G->GetCellGraphicSize(1, 1), C.Size) << C.Name;
        G->RemoveBitmap(1, 1);
    }
    G->SetCells(2, 2, u"abc");
    G->AddButton(2, 2, 80, 22, u"Go", haCenter, vaTop);
    EXPECT_EQ(G->GetCellGraphicSize(2, 2), TPoint(0, 0));
    G->SetCells(2, 2, u"");
    EXPECT_EQ(G->GetCellGraphicSize(2, 2), TPoint(80, 22));
    G->AddRating(3, 3, 5, clYellow, clGray);   // haFull by default, but its width is fixed
    EXPECT_EQ(G->GetCellGraphicSize(3, 3), TPoint(90, 16));
    G->GetCellGraphic(3, 3)->CellVAlign = vaFull;
    const TRect R = G->CellRect(3, 3);
    EXPECT_EQ(G->GetCellGraphicSize(3, 3), TPoint(R.Width(), R.Height())) << "full height also takes the full width";
    G->AddCheckBox(1, 4, false, false);
    EXPECT_EQ(G->GetCellGraphicSize(1, 4), TPoint(15, 15));
    G->AddProgressPie(2, 4, clRed, 10);
    EXPECT_EQ(G->GetCellGraphicSize(2, 4), TPoint(20, 20));
    EXPECT_EQ(G->GetCellGraphicSize(4, 4), TPoint(0, 0)) << "no graphic";
}

TEST_F(GridParts, StackedRadioGroupSize) {
    TForm Form(nullptr);
    G->SetParent(&Form);
    TStringList* L = new TStringList();
    L->Add(u"aa");
    L->Add(u"bbbbbb");
    L->Add(u"c");
    G->AddRadio(1, 1, 0, 0, L);
    int W = 12;
    for (int i = 0; i < 3; ++i) W = std::max(W, G->Canvas()->TextWidth(L->Strings(i)) + 12);
    const int H = std::max(16, G->Canvas()->TextHeight(u"gh")) * 3;
    EXPECT_EQ(G->GetCellGraphicSize(1, 1), TPoint(W, H));
    G->GetCellGraphic(1, 1)->CellBoolean = true;   // side by side
    int SW = 0;
    for (int i = 0; i < 3; ++i) SW += G->Canvas()->TextWidth(L->Strings(i)) + 12;
    EXPECT_EQ(G->GetCellGraphicSize(1, 1), TPoint(SW, G->Canvas()->TextHeight(u"gh")));
    G->RemoveRadio(1, 1);
    delete L;
    G->SetParent(nullptr);
}

TEST_F(GridParts, GraphicSizesForPrinting) {
    TBitmap Bmp(32, 16);
    G->SetCells(1, 1, u"abc");
    G->AddBitmap(1, 1, &Bmp, false, haLeft, vaTop);
    EXPECT_EQ(G->CalcPrintGraphicSize(1, 1, 100, 100, 1.0), TPoint(32, 16)) << "no alignment test when printing";
    G->AddRating(2, 1, 5, clYellow, clGray);
    EXPECT_EQ(G->CalcPrintGraphicSize(2, 1, 100, 100, 1.0), TPoint(0, 0));
    G->SetDefaultRowHeight(30);
    G->AddShape(3, 1, csRectangle, clRed, clBlack, haLeft, vaTop);
    EXPECT_EQ(G->CalcPrintGraphicSize(3, 1, 100, 100, 1.0), TPoint(26, 26));
    G->AddProgress(3, 2, clBlue, clWhite);
    EXPECT_EQ(G->CalcPrintGraphicSize(3, 2, 100, 100, 1.0), TPoint(G->ColWidths(3), 30));
}

// ---- display hooks

TEST_F(GridParts, LinksInCellTexts) {
    G->SetCells(1, 1, u"see www.example.org or http://example.com/x");
    EXPECT_EQ(Text(1, 1), "see www.example.org or http://example.com/x") << "off by default";
    G->URLShowInText = true;
    const std::string T = Text(1, 1);
    EXPECT_NE(T.find("<a href=\"http://example.com/x\">"), std::string::npos) << T;
    EXPECT_EQ(T.find("href=\"www."), std::string::npos) << "the first prefix tried wins";
    EXPECT_EQ(G->GridCells(1, 1), String(u"see www.example.org or http://example.com/x")) << "the stored text stays";
}

TEST_F(GridParts, SortIndicatorCell) {
    G->SortSettings()->Show = true;
    G->SortSettings()->Row = 0;
    G->SetRowCount(2);
    EXPECT_FALSE(G->IsSortIndicatorCell(1, 0)) << "one data row";
    G->SetRowCount(5);
    EXPECT_TRUE(G->IsSortIndicatorCell(1, 0));
    EXPECT_FALSE(G->IsSortIndicatorCell(1, 1));
    G->SortSettings()->Show = false;
    EXPECT_FALSE(G->IsSortIndicatorCell(1, 0));
}

}  // namespace
