// Header cells under the mouse: the hover and pressed looks of fixed cells, the dropdown button
// and the fixed dropdown menu it pops up, and the filter button of the filter row with its list.
#include "grid/exchange/KivGridFilterDrop.h"
#include "host/vcl/Menus.h"
#include "tests/grid/GridInputTest.h"

using namespace GridTests;
using namespace TestSupport;

namespace {
uint32_t Rgb(TColor C) {
    const uint32_t V = uint32_t(ColorToRGB(C));
    return ((V & 0xFF) << 16) | (V & 0xFF00) | ((V >> 16) & 0xFF);
}
bool Near(uint32_t P, uint32_t Q, int Tol = 24) {
    for (int s = 0; s < 24; s += 8)
        if (std::abs(int((P >> s) & 0xFF) - int((Q >> s) & 0xFF)) > Tol) return false;
    return true;
}

// Records where it was popped up and what the grid showed meanwhile, instead of running a menu loop.
class TRecordingMenu : public TPopupMenu {
public:
    explicit TRecordingMenu(TComponent* AOwner) : TPopupMenu(AOwner) {}
    int Pops = 0;
    TPoint At;
    std::function<void()> WhileOpen;
    void Popup(int X, int Y) override {
        ++Pops;
        At = TPoint(X, Y);
        if (WhileOpen) WhileOpen();
    }
};

class HeaderButtons : public GridInput {
protected:
    void SetUp() override {
        GridInput::SetUp();
        Grid->SetLook(glXP);
        Grid->SortSettings()->Show = true;
        PumpUntilIdle();
    }
    uint32_t At(int X, int Y) {
        PumpUntilIdle();
        return ShownPixel(Form, Grid, X, Y);
    }
    void Hover(int X, int Y) {
        MouseMove(Wnd, POINT{X, Y});
        PumpUntilIdle();
    }
    // Black pixels in the 16 x 16 square at the right of a cell's top.
    int DarkInButton(int c, int r) {
        const TRect R = Grid->CellRect(c, r);
        int N = 0;
        for (int y = R.Top; y < R.Top + 16; ++y)
            for (int x = R.Right - 16; x < R.Right; ++x) N += Near(At(x, y), 0, 40);
        return N;
    }
};
}  // namespace

// Which fixed cells follow the pointer, for each setting.
TEST_F(HeaderButtons, HoverFixedCellsChoosesTheCellsThatFollowThePointer) {
    struct Case {
        THoverFixedCells Mode;
        bool HeaderRow, HeaderCol;
    } Cases[] = {{hfNone, false, false}, {hfAll, true, true}, {hfFixedRows, true, false}, {hfFixedColumns, false, true}};
    for (const Case& C : Cases) {
        Grid->SetHoverFixedCells(C.Mode);
        EXPECT_EQ(Grid->HoverAppliesToFixedCell(2, 0), C.HeaderRow) << int(C.Mode);
        EXPECT_EQ(Grid->HoverAppliesToFixedCell(0, 3), C.HeaderCol) << int(C.Mode);
        EXPECT_FALSE(Grid->HoverAppliesToFixedCell(2, 3)) << int(C.Mode);
        const TRect H = Grid->CellRect(2, 0);
        Hover(H.Left + 20, H.Top + 8);
        const bool Hovered = C.Mode != hfNone;
        EXPECT_EQ(Grid->HoveredFixedCell() == TPoint(2, 0), Hovered) << int(C.Mode);
        // The hover gradient starts in its own first colour; the plain header in white.
        EXPECT_TRUE(Near(At(H.Left + 20, H.Top + 3), Rgb(C.HeaderRow ? Grid->QarnGradientHoverFrom : clWhite)))
            << int(C.Mode);
        const TRect D = Grid->CellRect(3, 4);
        Hover(D.Left + 5, D.Top + 5);
        EXPECT_TRUE(Near(At(H.Left + 20, H.Top + 3), Rgb(clWhite))) << int(C.Mode);
        Grid->ResetFixedCellHighlight();
    }
}

TEST_F(HeaderButtons, LeavingTheGridTakesTheHoverLookAway) {
    Grid->SetHoverFixedCells(hfAll);
    const TRect H = Grid->CellRect(0, 5);
    Hover(H.Left + 10, H.Top + 5);
    EXPECT_EQ(Grid->HoveredFixedCell(), TPoint(0, 5));
    EXPECT_TRUE(Near(At(H.Left + 10, H.Top + 3), Rgb(Grid->QarnGradientHoverFrom)));
    SendMessageW(Wnd, CM_MOUSELEAVE, 0, 0);
    PumpUntilIdle();
    EXPECT_EQ(Grid->HoveredFixedCell(), TPoint(-1, -1));
    EXPECT_TRUE(Near(At(H.Left + 10, H.Top + 3), Rgb(clWhite)));
    // The classic looks have no hover gradient.
    Grid->SetLook(glClassic);
    Hover(H.Left + 10, H.Top + 5);
    EXPECT_TRUE(Near(At(H.Left + 10, H.Top + 3), Rgb(clBtnFace)));
}

TEST_F(HeaderButtons, TheDropDownButtonPopsUpTheFixedMenuUnderIt) {
    Grid->SetHoverFixedCells(hfFixedRows);
    Grid->ControlLook()->FixedDropDownButton = true;
    auto* Menu = new TRecordingMenu(Form);
    Grid->SetFixedDropDownMenu(Menu);
    const TRect H = Grid->CellRect(2, 0);
    // Hovering shows the button: its triangle sits 8 pixels from the right, 8 below the top.
    Hover(H.Left + 10, H.Top + 5);
    EXPECT_TRUE(Near(At(H.Right - 8, H.Top + 8), 0, 40));
    const TRect Next = Grid->CellRect(3, 0);
    EXPECT_FALSE(Near(At(Next.Right - 8, Next.Top + 8), 0, 40));
    bool SplitSeen = false;
    Menu->WhileOpen = [&] {
        // While the menu is open the button is drawn pressed and the rest of the cell hovered.
        PumpUntilIdle();
        SplitSeen = Near(At(H.Right - 12, H.Top + 2), Rgb(Grid->QarnGradientDownFrom)) &&
                    Near(At(H.Left + 10, H.Top + 2), Rgb(Grid->QarnGradientHoverFrom));
        EXPECT_EQ(Grid->HoveredFixedCell(), TPoint(2, 0));
    };
    Hover(H.Right - 6, H.Top + 5);
    Click(2, 0);   // the middle of the cell: no menu
    EXPECT_EQ(Menu->Pops, 0);
    Settle();
    TestSupport::Click(Wnd, POINT{H.Right - 6, H.Top + 5});
    EXPECT_EQ(Menu->Pops, 1);
    EXPECT_TRUE(SplitSeen);
    EXPECT_EQ(Menu->Tag(), 2);
    const TPoint Under = Grid->ClientToScreen(TPoint(H.Right - 16, H.Bottom));
    EXPECT_EQ(Menu->At, Under);
    EXPECT_EQ(Grid->HoveredFixedCell(), TPoint(-1, -1));
    // The press on the button did not sort; the click in the middle did.
    EXPECT_EQ(Grid->SortSettings()->Column, 2);
    EXPECT_EQ(Grid->SortSettings()->Direction, sdAscending);
    // Data cells and fixed columns have no button under hfFixedRows.
    Settle();
    const TRect F = Grid->CellRect(0, 4);
    TestSupport::Click(Wnd, POINT{F.Right - 6, F.Top + 5});
    EXPECT_EQ(Menu->Pops, 1);
    // Freeing the menu clears the grid's reference.
    delete Menu;
    EXPECT_EQ(Grid->FixedDropDownMenu(), nullptr);
}

TEST_F(HeaderButtons, TheApplicationChoosesTheMenuOrRefusesTheButton) {
    Grid->SetHoverFixedCells(hfAll);
    Grid->ControlLook()->FixedDropDownButton = true;
    auto* First = new TRecordingMenu(Form);
    auto* Second = new TRecordingMenu(Form);
    Grid->SetFixedDropDownMenu(First);
    std::vector<int> Asked;
    Grid->OnFixedDropDownClick = [&](TObject*, int ACol, int ARow, TPopupMenu*& AMenu, bool& Keep) {
        Asked.push_back(ACol * 100 + ARow);
        if (ACol == 3) AMenu = Second;
        if (ACol == 4) AMenu = nullptr;
        Keep = ACol == 3;
    };
    Grid->OnCanShowFixedDropDown = [](TObject*, int ACol, bool& CanShow) { CanShow = ACol != 5; };
    auto PressButton = [&](int c, int r) {
        const TRect R = Grid->CellRect(c, r);
        Hover(R.Right - 6, R.Top + 5);
        Settle();
        TestSupport::Click(Wnd, POINT{R.Right - 6, R.Top + 5});
        PumpUntilIdle();
    };
    PressButton(3, 0);
    EXPECT_EQ(Second->Pops, 1);
    EXPECT_EQ(First->Pops, 0);
    EXPECT_EQ(Second->Tag(), 0);   // the tag goes to the grid's own menu
    EXPECT_EQ(First->Tag(), 3);
    // Keep holds the hover look after the menu: the pointer leaving does not take it away.
    SendMessageW(Wnd, CM_MOUSELEAVE, 0, 0);
    Grid->ResetFixedCellHighlight();
    PressButton(4, 0);
    EXPECT_EQ(First->Pops + Second->Pops, 1);
    PressButton(5, 0);   // refused: the release sorts instead
    EXPECT_EQ(Asked, (std::vector<int>{300, 400}));
    EXPECT_EQ(Grid->SortSettings()->Column, 5);
    PressButton(0, 2);   // a fixed column under hfAll
    EXPECT_EQ(First->Pops, 1);
    EXPECT_EQ(Asked.back(), 2);
}

TEST_F(HeaderButtons, TheFilterButtonIsDrawnAndOpensAndClosesTheList) {
    Grid->SetRowCount(8);
    Grid->FilterDropDownAuto = true;
    Grid->Invalidate();
    PumpUntilIdle();
    // Data columns of the filter row show the button; the fixed column does not.
    EXPECT_GT(DarkInButton(2, 0), 10);
    EXPECT_EQ(DarkInButton(0, 0), 0);
    EXPECT_EQ(DarkInButton(2, 1), 0);
    const TRect H = Grid->CellRect(2, 0);
    TestSupport::Click(Wnd, POINT{H.Right - 6, H.Top + 5});
    PumpUntilIdle();
    ASSERT_NE(Grid->DropList(), nullptr);
    EXPECT_TRUE(Grid->DropList()->Visible());
    EXPECT_EQ(Grid->FilterCol(), 2);
    EXPECT_EQ(Grid->DropList()->Items()->Count(), Grid->RowCount());   // "(All)" and one per row
    EXPECT_EQ(Grid->SortSettings()->Column, -1);                     // no sort from the button
    // A second click on the same button closes the list.
    Settle();
    TestSupport::Click(Wnd, POINT{H.Right - 6, H.Top + 5});
    PumpUntilIdle();
    EXPECT_FALSE(Grid->DropList()->Visible());
    EXPECT_EQ(Grid->FilterCol(), -1);
    // Below the button's top 19 pixels the list stays closed, and the button's strip never sorts.
    Settle();
    TestSupport::Click(Wnd, POINT{H.Right - 6, H.Top + 21});
    PumpUntilIdle();
    EXPECT_FALSE(Grid->DropList()->Visible());
    EXPECT_EQ(Grid->SortSettings()->Column, -1);
    Settle();
    Click(2, 0);
    EXPECT_FALSE(Grid->DropList()->Visible());
    EXPECT_EQ(Grid->SortSettings()->Column, 2);
}

// With a column hidden before it, the button of display column 2 opens the list of real column 3,
// placed under that button.
TEST_F(HeaderButtons, TheFilterListOpensUnderItsButtonWithColumnsHidden) {
    Grid->SetRowCount(8);
    Grid->FilterDropDownAuto = true;
    Grid->FilterDropDown()->ColumnWidth = true;
    Grid->HideColumn(1);
    Grid->Invalidate();
    PumpUntilIdle();
    const TRect H = Grid->CellRect(2, 0);
    TestSupport::Click(Wnd, POINT{H.Right - 6, H.Top + 5});
    PumpUntilIdle();
    ASSERT_NE(Grid->DropList(), nullptr);
    ASSERT_TRUE(Grid->DropList()->Visible());
    EXPECT_EQ(Grid->FilterCol(), 3);
    EXPECT_EQ(Grid->DropList()->Left(), H.Left);
    EXPECT_EQ(Grid->DropList()->Width(), H.Right - H.Left);
    // A hidden column has no list to show.
    EXPECT_FALSE(Grid->ShowFilterDropDown(1));
}

TEST_F(HeaderButtons, AnActiveFilterShowsTheActiveGlyph) {
    Grid->FilterDropDownAuto = true;
    TBitmap Plain, Active;
    for (auto [B, C] : {std::pair<TBitmap*, TColor>{&Plain, TColor(0x00C000)}, {&Active, TColor(0x0000FF)}}) {
        B->SetWidth(16);
        B->SetHeight(16);
        B->Canvas()->Brush()->SetColor(C);
        B->Canvas()->FillRect(TRect(0, 0, 16, 16));
        B->Canvas()->SetPixels(0, 15, clFuchsia);   // the transparent colour
    }
    Grid->FilterDropDown()->SetGlyph(&Plain);
    Grid->FilterDropDown()->SetGlyphActive(&Active);
    Grid->Invalidate();
    const TRect H = Grid->CellRect(3, 0);
    EXPECT_TRUE(Near(At(H.Right - 8, H.Top + 8), Rgb(TColor(0x00C000))));
    TFilterData* F = Grid->Filter()->Add();
    F->Column = 3;
    F->Condition = u"3,2";
    Grid->SetFilterActive(true);
    Grid->Invalidate();
    EXPECT_TRUE(Near(At(H.Right - 8, H.Top + 8), Rgb(TColor(0x0000FF))));
    const TRect Other = Grid->CellRect(2, 0);
    EXPECT_TRUE(Near(At(Other.Right - 8, Other.Top + 8), Rgb(TColor(0x00C000))));
}
