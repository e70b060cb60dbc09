// The floating footer: its template, the fixed footer row it makes, its four painting styles
// seen on screen (the lit top edge of the raised looks, merged footer cells, pictures from the
// grid's cache), the border line, and the clicks and hints it reports by column.
#include <algorithm>
#include "grid/core/GridFooterPanel.h"
#include "drawing/PictureContainer.h"
#include "host/vcl/ControlsMessages.h"
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;
using namespace TestSupport;

namespace {
TEST(FooterTemplate, ColumnReferencesAreFilledFromTheRow) {
    const std::vector<std::pair<String, String>> Cases = {
        {u"Total: <#2>", u"Total: C2"},
        {u"<#0>/<#1>", u"C0/C1"},
        {u"<#x>left", u"left"},            // not a number: dropped
        {u"a<#>b", u"ab"},
        {u"<#12", u"<#12"},                // unfinished: kept
        {u"no references", u"no references"},
        {u"<b><#1></b>", u"<b>C1</b>"},    // markup around it stays
        {u"\u00e9<#3>\u4e2d", u"\u00e9C3\u4e2d"},
        {u"", u""},
    };
    for (const auto& [In, Out] : Cases)
        EXPECT_EQ(ExpandFooterTemplate(In, [](int n) { return u"C" + IntToStr(n); }), Out) << StringToUtf8(In);
}

class FooterCalculations : public GridTest {};

TEST_F(FooterCalculations, AColumnsCalculationLivesInTheLastRowAndIsShownAtOnce) {
    G->SetColCount(3);
    G->SetRowCount(6);
    for (int r = 1; r < 5; ++r) G->SetInts(1, r, r);
    TFloatingFooter* F = G->FloatingFooter();
    F->SetVisible(true);
    EXPECT_EQ(F->ColumnCalc(1), acNONE);
    EXPECT_FALSE(G->HasCellProperties(1, 5)) << "reading creates nothing";
    F->SetColumnCalc(1, acSUM);
    EXPECT_EQ(F->ColumnCalc(1), acSUM);
    EXPECT_EQ(G->CellProperties(1, 5)->CalcType, acSUM);
    EXPECT_DOUBLE_EQ(G->Floats(1, 5), 10) << "the footer cell shows the sum";
    F->SetColumnCalc(1, acMAX);
    EXPECT_DOUBLE_EQ(G->Floats(1, 5), 4);
    F->SetColumnCalc(7, acSUM);   // no such column: nothing
    EXPECT_EQ(F->ColumnCalc(7), acNONE);
}

class FloatingFooter : public GridTest {
protected:
    TForm* Form = nullptr;
    TTestGrid* Grid = nullptr;
    TFooterPanel* P = nullptr;
    void SetUp() override {
        GridTest::SetUp();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 420, 300);
        Grid = new TTestGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 360, 200);
        Grid->SetColCount(4);
        Grid->SetRowCount(10);
        for (int c = 0; c < 4; ++c) Grid->SetColWidths(c, 60);
        Form->Show();
        PumpUntilIdle();
        P = Grid->FooterPanel();
    }
    void TearDown() override {
        delete Form;
        GridTest::TearDown();
    }
    void Show(TFooterStyle Style) {
        Grid->FloatingFooter()->SetFooterStyle(Style);
        Grid->FloatingFooter()->SetVisible(true);
        P->Invalidate();
        PumpUntilIdle();
    }
    uint32_t At(int X, int Y) { return ShownPixel(Form, P, X, Y); }
    // Pixels darker than the footer's face inside the box.
    int Dark(int X0, int X1) {
        int N = 0;
        for (int Y = 1; Y < P->Height() - 1; ++Y)
            for (int X = X0; X < X1; ++X) N += (At(X, Y) & 0xFF) < 0x60;
        return N;
    }
    int Used() const { return 4 * (60 + Grid->GridLineWidth()); }
};

TEST_F(FloatingFooter, TheFixedLastRowStyleMakesOneFixedFooterRow) {
    Grid->FloatingFooter()->SetVisible(true);
    EXPECT_EQ(Grid->FixedFooters(), 1);
    Grid->FloatingFooter()->SetFooterStyle(fsColumnPreview);
    EXPECT_EQ(Grid->FixedFooters(), 0);
    Grid->FloatingFooter()->SetFooterStyle(fsFixedLastRow);
    Grid->FloatingFooter()->SetVisible(false);
    EXPECT_EQ(Grid->FixedFooters(), 0);
    Grid->FloatingFooter()->SetHeight(30);
    Grid->FloatingFooter()->SetVisible(true);
    EXPECT_EQ(P->Height(), 29);
}

// Repainting the grid repaints its floating footer with it.
TEST_F(FloatingFooter, InvalidatingTheGridRepaintsTheFooter) {
    Show(fsFixedLastRow);
    const int Mid = P->Height() / 2;
    const int X = 3 * (60 + Grid->GridLineWidth()) + 30;
    const uint32_t Before = At(X, Mid) & 0xFFFFFF;
    Grid->FloatingFooter()->Color = TColor(0x00FFFF);   // the setting alone, which repaints nothing
    PumpUntilIdle();
    EXPECT_EQ(At(X, Mid) & 0xFFFFFF, Before);
    Grid->Invalidate();
    PumpUntilIdle();
    const uint32_t After = At(X, Mid);
    EXPECT_GT(int((After >> 16) & 0xFF), 0xC0);
    EXPECT_GT(int((After >> 8) & 0xFF), 0xC0);
    EXPECT_LT(int(After & 0xFF) + 0x40, int((After >> 16) & 0xFF)) << std::hex << After;
}

TEST_F(FloatingFooter, FixedLastRowPaintsTheFooterColourCellColoursAndTheBorderLine) {
    Grid->FloatingFooter()->SetColor(TColor(0x00FFFF));
    Grid->FloatingFooter()->SetBorderColor(TColor(0x0000FF));
    Grid->OnGetCellColor = [](TObject*, int ARow, int ACol, TGridDrawState, TBrush* B, TFont*) {
        if (ACol == 2) B->SetColor(TColor(0x00FF00));
        (void)ARow;
    };
    Grid->SetCells(1, 9, u"WWWW");
    Show(fsFixedLastRow);
    const int W = 60 + Grid->GridLineWidth();
    const int Mid = P->Height() / 2;
    EXPECT_EQ(At(Used() / 2, 0) & 0xFFFFFF, 0xFF0000u);                // the border line (blue-red order: 0xBBGGRR)
    EXPECT_GT(Dark(W + 2, 2 * W - 2), 10);                             // the last row's text under column 1
    // The application's colour in column 2 (under the look's fixed-cell shading): green over the
    // footer's yellow in column 3.
    const uint32_t Green = At(2 * W + 30, Mid), Plain = At(3 * W + 30, Mid);
    auto R = [](uint32_t P) { return int((P >> 16) & 0xFF); };
    auto G = [](uint32_t P) { return int((P >> 8) & 0xFF); };
    auto B = [](uint32_t P) { return int(P & 0xFF); };
    EXPECT_GT(G(Green), R(Green) + 0x40);
    EXPECT_GT(R(Plain), 0xC0);
    EXPECT_GT(G(Plain), 0xC0);
    EXPECT_LT(B(Plain) + 0x40, R(Plain));
    EXPECT_EQ(At(Used() + 10, Mid) & 0xFFFFFF, ShownPixel(Form, Grid, Used() + 10, 5) & 0xFFFFFF);   // the grid's colour past the columns
}

TEST_F(FloatingFooter, TheRaisedLooksLightTheTopOfTheFixedLastRow) {
    // The application fills every footer cell, so only the separators show the look.
    Grid->OnFooterPaint = [](TObject*, int, TCanvas* C, const TRect& R) {
        C->Brush()->SetColor(TColor(0xFF00FF));
        C->FillRect(R);
    };
    struct TCase {
        TGridLook Look;
        bool Flat, HorzLines, Lit;
    };
    const TCase Cases[] = {
        {glSoft, false, false, true},      {glXP, false, false, true},        {glQarn, false, false, true},
        {glListView, false, false, true},  {glSoft, true, false, false},      {glXP, true, false, false},
        {glStandard, false, false, false}, {glClassic, false, false, false},  {glVista, false, false, false},
        {glSoft, false, true, true},       {glStandard, false, true, false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(int(C.Look) * 100 + C.Flat * 10 + C.HorzLines);
        Grid->SetLook(C.Look);
        Grid->SetFlat(C.Flat);
        TGridOptions O = Grid->Options() - TGridOptions{goFixedHorzLine};
        if (C.HorzLines) O = O + TGridOptions{goFixedHorzLine};
        Grid->SetOptions(O);
        Show(fsFixedLastRow);
        // With horizontal lines the line colour takes the top row and the light goes under it.
        const int Y = C.HorzLines ? 1 : 0;
        for (int X : {5, 90, 200})
            EXPECT_EQ((At(X, Y) & 0xFFFFFF) == 0xFFFFFFu, C.Lit) << X;
        if (C.HorzLines) { EXPECT_NE(At(90, 0) & 0xFFFFFF, 0xFFFFFFu); }
        EXPECT_EQ(At(90, P->Height() / 2) & 0xFFFFFF, 0xFF00FFu);
    }
}

TEST_F(FloatingFooter, AMergedFooterCellSpansItsColumnsAndShiftsInTheRaisedLooks) {
    Grid->MergeCells(1, 9, 2, 1);
    Grid->SetColors(2, 9, TColor(0x00FF00));   // a colour of the covered column stays under the cell
    std::vector<int> Painted;
    TRect Merged;
    Grid->OnFooterPaint = [&](TObject*, int AColumn, TCanvas* C, const TRect& R) {
        Painted.push_back(AColumn);
        if (AColumn != 1) return;
        Merged = R;
        C->Brush()->SetColor(TColor(0xFF00FF));
        C->FillRect(R);
    };
    const int W = 60 + Grid->GridLineWidth();
    struct TCase {
        TGridLook Look;
        bool HorzLines;
        int Shift;
    };
    const TCase Cases[] = {{glSoft, true, 1}, {glXP, true, 1}, {glSoft, false, 0}, {glStandard, true, 0}, {glClassic, true, 0}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(int(C.Look) * 10 + C.HorzLines);
        Grid->SetLook(C.Look);
        TGridOptions O = Grid->Options() - TGridOptions{goFixedHorzLine} + TGridOptions{goFixedVertLine};
        if (C.HorzLines) O = O + TGridOptions{goFixedHorzLine};
        Grid->SetOptions(O);
        Painted.clear();
        Show(fsFixedLastRow);
        EXPECT_EQ(std::count(Painted.begin(), Painted.end(), 2), 0);   // covered by the merged cell
        ASSERT_GE(std::count(Painted.begin(), Painted.end(), 1), 1);
        EXPECT_EQ(Merged.Left, W + C.Shift);
        EXPECT_EQ(Merged.Right, 3 * W + 1 + C.Shift);
        const int Mid = P->Height() / 2;
        auto Magenta = [&](int X) { return (At(X, Mid) & 0xFFFFFF) == 0xFF00FFu; };
        for (int X : {W + 1, W + 60, 2 * W + 30})      // no separator or column colour inside
            EXPECT_TRUE(Magenta(X)) << X;
        EXPECT_EQ(Magenta(3 * W + 1), C.Shift == 1);   // one pixel into the next column
        EXPECT_FALSE(Magenta(3 * W + 1 + C.Shift));
    }
}

TEST_F(FloatingFooter, ColumnPreviewShowsTheFocusedRowsCellInARaisedBox) {
    Grid->SetCells(2, 3, u"WWWWW");
    Grid->FocusCell(1, 3, true);
    Grid->FloatingFooter()->SetColumn(2);
    Show(fsColumnPreview);
    EXPECT_EQ(At(0, 0) & 0xFFFFFF, 0xFFFFFFu);                         // lit top and left edges
    EXPECT_EQ(At(Used() - 1, P->Height() - 1) & 0xFFFFFF, 0x808080u);  // shaded bottom and right
    EXPECT_GT(Dark(2, Used() - 2), 10);
    Grid->FocusCell(1, 4, true);   // an empty cell in column 2
    P->Invalidate();
    PumpUntilIdle();
    EXPECT_EQ(Dark(2, Used() - 2), 0);
}

TEST_F(FloatingFooter, CustomPreviewDrawsTheFilledTemplate) {
    Grid->SetCells(1, 2, u"WWWWW");
    Grid->FocusCell(1, 2, true);
    Grid->FloatingFooter()->SetCustomTemplate(u"<#1>");
    Show(fsCustomPreview);
    EXPECT_GT(Dark(2, Used() - 2), 10);
    Grid->FloatingFooter()->SetCustomTemplate(u"<#3>");   // empty in that row
    PumpUntilIdle();
    EXPECT_EQ(Dark(2, Used() - 2), 0);
}

TEST_F(FloatingFooter, CustomPreviewDrawsPicturesFromTheGridsCache) {
    TBitmap Source(40, 10);
    Source.SetPixelFormat(pf24bit);
    Source.Canvas()->Brush()->SetColor(clRed);
    Source.Canvas()->FillRect(TRect(0, 0, 40, 10));
    TMemoryStream Bytes;
    Source.SaveToStream(Bytes);
    Bytes.SetPosition(0);
    THTMLPicture* Pic = Grid->ImageCache()->AddPicture();
    Pic->LoadFromStream(Bytes);
    Pic->SetID(u"app://mark");
    auto Red = [&] {
        int N = 0;
        for (int Y = 0; Y < P->Height(); ++Y)
            for (int X = 0; X < Used(); ++X) N += (At(X, Y) & 0xFFFFFF) == 0xFF0000u;
        return N;
    };
    Grid->FloatingFooter()->SetCustomTemplate(u"<IMG SRC=\"app://mark\"> <#1>");
    Show(fsCustomPreview);
    EXPECT_GE(Red(), 40 * 8);
    EXPECT_EQ(Grid->ImageCache()->Count(), 1);   // found in the cache, nothing loaded
    Grid->FloatingFooter()->SetCustomTemplate(u"<IMG SRC=\"app://other\">");
    PumpUntilIdle();
    EXPECT_EQ(Red(), 0);
}

TEST_F(FloatingFooter, CustomPaintLeavesThePanelToTheApplication) {
    int Column = -1;
    Grid->FloatingFooter()->SetColumn(3);
    Grid->OnFooterPaint = [&](TObject*, int AColumn, TCanvas* C, const TRect& R) {
        Column = AColumn;
        C->Brush()->SetColor(TColor(0xFF00FF));
        C->FillRect(R);
    };
    Show(fsCustomPaint);
    EXPECT_EQ(Column, 3);
    EXPECT_EQ(At(P->Width() - 3, P->Height() / 2) & 0xFFFFFF, 0xFF00FFu);
}

TEST_F(FloatingFooter, ClicksAndHintsAreReportedForTheColumnUnderTheMouse) {
    Grid->SetFixedCols(1);
    Show(fsFixedLastRow);
    const int W = 60 + Grid->GridLineWidth();
    struct TCase {
        int X, LeftCol, Column;
    };
    const TCase Cases[] = {{0, 1, 0}, {W - 1, 1, 0}, {W, 1, 1}, {3 * W + 5, 1, 3}, {W + 5, 2, 2}, {4 * W + 5, 1, -1}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.X);
        Grid->SetLeftCol(C.LeftCol);
        EXPECT_EQ(P->ColumnAt(C.X), C.Column);
    }
    Grid->SetLeftCol(1);
    bool Clicked = false;
    int ClickRow = -1, ClickCol = -1;
    Grid->OnClick = [&](TObject*) { Clicked = true; };
    Grid->OnClickCell = [&](TObject*, int ARow, int ACol) { ClickRow = ARow, ClickCol = ACol; };
    P->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    P->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(Clicked);
    EXPECT_EQ(ClickRow, Grid->RowCount() - 1);
    EXPECT_EQ(ClickCol, 0);

    int HintRow = -1, HintCol = -1;
    Grid->OnGridHint = [&](TObject*, int ARow, int ACol, String& H) {
        HintRow = ARow, HintCol = ACol;
        H = u"sum of column " + IntToStr(ACol);
    };
    for (bool ShowHint : {false, true}) {
        SCOPED_TRACE(ShowHint);
        Grid->FloatingFooter()->SetShowHint(ShowHint);
        THintInfo Info;
        Info.CursorPos = TPoint(2 * W + 5, 5);
        const LRESULT Res = P->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info));
        EXPECT_EQ(Res == 0, ShowHint);
        EXPECT_EQ(HintRow, Grid->RowCount() - 1);
        EXPECT_EQ(HintCol, 2);
        EXPECT_EQ(Info.HintStr, u"sum of column 2");
        EXPECT_EQ(P->LastHintX(), ShowHint ? 2 : -1);
    }
    P->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));   // another column: the hint column moves on
    EXPECT_EQ(P->LastHintX(), 0);
}
}  // namespace
