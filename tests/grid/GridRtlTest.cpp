// Right-to-left grids on the offscreen platform: the columns laid out from the right edge, the
// fixed column at the right, texts aligned by the reading order, check boxes and sort marks at
// their mirrored places, and clicks landing in the mirrored cell. Left to right nothing moves.
#include "tests/grid/GridInputTest.h"
#include "tests/grid/GridPixelFixture.h"
#include "tests/support/InputSim.h"

using namespace GridTests;

namespace {
class GridRtl : public GridPixels {
protected:
    void SetUp() override {
        GridPixels::SetUp();
        Grid->SetColor(clWhite);
        for (int r = 0; r < Grid->RowCount(); ++r) Grid->SetColors(0, r, TColor(0x00C0FF));   // orange fixed column
        // The current cell out of the way of the cells looked at.
        Grid->SetCol(3);
        Grid->SetRow(5);
        Repaint();
    }
    void RightToLeft() {
        Grid->SetBiDiMode(bdRightToLeft);
        Repaint();
    }
    int W() { return Grid->ClientWidth(); }
    // Pixels of a client row from x0 up to x1 for which Test holds.
    int InRow(int y, int x0, int x1, const std::function<bool(uint32_t)>& Test) {
        int N = 0;
        for (int x = x0; x < x1; ++x) N += Test(At(x, y));
        return N;
    }
    static bool Ink(uint32_t P) { return Dark(P); }
};

TEST_F(GridRtl, ColumnsRunFromTheRightEdgeWithTheFixedColumnAtTheRight) {
    std::vector<TRect> Ltr;
    for (int c = 0; c < Grid->ColCount(); ++c) Ltr.push_back(Grid->CellRect(c, 1));
    const TRect LtrData = Ltr[1];
    EXPECT_EQ(Ltr[0].Left, 0);
    EXPECT_TRUE(Is(TColor(0x00C0FF))(At(50, 45)));
    RightToLeft();
    // Every cell rectangle is the mirror image of its left-to-right one.
    for (int c = 0; c < Grid->ColCount(); ++c) {
        const TRect R = Grid->CellRect(c, 1);
        EXPECT_EQ(R.Left, W() - Ltr[size_t(c)].Right) << c;
        EXPECT_EQ(R.Right, W() - Ltr[size_t(c)].Left) << c;
    }
    EXPECT_EQ(Grid->CellRect(0, 1).Right, W());
    EXPECT_EQ(Grid->CellRect(1, 1).Width(), LtrData.Width());
    // The fixed column's colour fills the right edge; the left edge, beyond the last column,
    // takes the grid's colour, and the first data column stands next to the fixed one.
    const TRect F = Grid->CellRect(0, 2);
    EXPECT_GE(Count(0, 2, Is(TColor(0x00C0FF))), (F.Width() - 4) * (F.Height() - 4));
    for (int y : {45, 75, 105, 135}) {
        EXPECT_TRUE(Is(TColor(0x00C0FF))(At(W() - 3, y))) << y;
        EXPECT_TRUE(Is(clWhite)(At(W() - 150, y))) << y;
        EXPECT_TRUE(Is(clWhite)(At(5, y))) << y;
    }
    EXPECT_FALSE(Is(TColor(0x00C0FF))(At(50, 45)));
}

TEST_F(GridRtl, TextsAlignByTheReadingOrder) {
    struct Case {
        TAlignment Align;
        int Side;   // -1: against the cell's left, 0: centred, 1: against its right
    };
    for (const Case& K : {Case{taLeftJustify, 1}, Case{taRightJustify, -1}, Case{taCenter, 0}}) {
        SCOPED_TRACE(int(K.Align));
        Grid->SetBiDiMode(bdLeftToRight);
        Grid->SetCells(1, 1, u"WWW");
        Grid->SetAlignments(1, 1, K.Align);
        Repaint();
        const TRect Ltr = Box(1, 1, Ink);
        ASSERT_FALSE(Ltr.IsEmpty());
        RightToLeft();
        const TRect Rtl = Box(1, 1, Ink), Cell = Grid->CellRect(1, 1);
        ASSERT_FALSE(Rtl.IsEmpty());
        // The same text, readable (not mirrored: the same width and height), on the side the
        // reading order puts it.
        EXPECT_EQ(Rtl.Width(), Ltr.Width());
        EXPECT_EQ(Rtl.Height(), Ltr.Height());
        const int Left = Rtl.Left, Right = Cell.Width() - Rtl.Right;
        if (K.Side > 0) {
            EXPECT_LT(Right, 8);
            EXPECT_GT(Left, 40);
        } else if (K.Side < 0) {
            EXPECT_LT(Left, 8);
            EXPECT_GT(Right, 40);
        } else {
            EXPECT_NEAR(Left, Right, 3);
        }
        // Not drawn where the left-to-right layout put it.
        EXPECT_EQ(InRow((Cell.Top + Cell.Bottom) / 2, 0, 20, Ink), 0);
    }
}

TEST_F(GridRtl, CheckBoxStandsAtTheMirroredPlace) {
    Grid->ControlLook()->ControlStyle = KivGridLook::csClassic;
    Grid->AddCheckBox(1, 2, true, false);
    Repaint();
    const TRect Ltr = Box(1, 2, Ink);
    ASSERT_FALSE(Ltr.IsEmpty());
    RightToLeft();
    const TRect Rtl = Box(1, 2, Ink), Cell = Grid->CellRect(1, 2);
    ASSERT_FALSE(Rtl.IsEmpty());
    EXPECT_EQ(Rtl.Width(), Ltr.Width());
    EXPECT_EQ(Rtl.Height(), Ltr.Height());
    EXPECT_EQ(Rtl.Top, Ltr.Top);
    // At the left in left-to-right, at the right right to left, the same distance in.
    EXPECT_LT(Ltr.Left, 10);
    EXPECT_NEAR(Cell.Width() - Rtl.Right, Ltr.Left, 1);
}

TEST_F(GridRtl, SortMarkStandsBeforeTheMirroredText) {
    Grid->SortSettings()->SetShow(true);
    for (int r = 1; r < Grid->RowCount(); ++r) Grid->SetCells(2, r, IntToStr(r * 7 % 5));
    Grid->SetCells(2, 0, u"Ab");
    Grid->Sort(2, sdAscending);
    RightToLeft();
    const TRect H = Grid->CellRect(2, 0);
    const TRect Text = Box(2, 0, Ink);
    ASSERT_FALSE(Text.IsEmpty());
    // The text against the right, the mark somewhere left of it (pointing up: a white base at
    // the bottom), with nothing of it right of the text.
    EXPECT_GT(Text.Left, H.Width() / 2);
    auto IsGrey = Is(TColor(0x808080), 12), IsWhite = Is(clWhite, 12);
    auto MarkIn = [&](int x0, int x1) {
        TRect M(10000, 10000, -1, -1);
        for (int y = H.Top + 2; y < H.Bottom - 3; ++y)   // inside the cell's lines
            for (int x = x0; x < x1; ++x)
                if (IsGrey(At(x, y)) || IsWhite(At(x, y)))
                    M = TRect(std::min(M.Left, x), std::min(M.Top, y), std::max(M.Right, x + 1), std::max(M.Bottom, y + 1));
        return M;
    };
    const TRect M = MarkIn(H.Left + 3, H.Left + Text.Left - 1);
    ASSERT_GE(M.Right, 0);
    EXPECT_LT(MarkIn(H.Left + Text.Right + 1, H.Right - 3).Right, 0);
    EXPECT_NEAR(M.Right - M.Left, 9, 1);
    EXPECT_NEAR(M.Bottom - M.Top, 9, 1);
    int Base = 0;
    for (int x = M.Left; x < M.Right; ++x) Base += IsWhite(At(x, M.Bottom - 1));
    EXPECT_GE(Base, 7);
}

TEST_F(GridRtl, BitmapsKeepTheirOwnOrientationAtTheMirroredPlace) {
    // Left half blue, right half green: a flipped picture would show green first.
    TBitmap Bmp;
    Bmp.SetSize(16, 10);
    Bmp.Canvas()->Brush()->SetColor(clBlue);
    Bmp.Canvas()->FillRect(TRect(0, 0, 8, 10));
    Bmp.Canvas()->Brush()->SetColor(clLime);
    Bmp.Canvas()->FillRect(TRect(8, 0, 16, 10));
    Bmp.Canvas()->Brush()->SetColor(clWhite);   // the bottom row: the colour a transparent bitmap leaves out
    Bmp.Canvas()->FillRect(TRect(0, 9, 16, 10));
    for (bool Transparent : {false, true}) {
        SCOPED_TRACE(Transparent);
        Grid->SetBiDiMode(bdLeftToRight);
        Grid->AddBitmap(1, 3, &Bmp, Transparent, haLeft, vaTop);
        Repaint();
        const TRect LB = Box(1, 3, Is(clBlue)), LG = Box(1, 3, Is(clLime));
        ASSERT_FALSE(LB.IsEmpty());
        EXPECT_LT(LB.Left, LG.Left);
        RightToLeft();
        const TRect RB = Box(1, 3, Is(clBlue)), RG = Box(1, 3, Is(clLime)), Cell = Grid->CellRect(1, 3);
        ASSERT_FALSE(RB.IsEmpty());
        ASSERT_FALSE(RG.IsEmpty());
        EXPECT_LT(RB.Left, RG.Left);   // blue still left of green
        EXPECT_EQ(RB.Width(), LB.Width());
        EXPECT_EQ(RB.Top, LB.Top);
        // The picture's box is the mirror image of its left-to-right box within the cell.
        EXPECT_EQ(Cell.Width() - RG.Right, LB.Left);
    }
}

TEST_F(GridRtl, MergedCellsAndMarkupAreMirroredWhole) {
    Grid->MergeCells(1, 2, 2, 1);
    Grid->SetColors(1, 2, clYellow);
    Grid->SetCells(1, 2, u"<b>WW</b> x");
    Repaint();
    const TRect Area = Grid->CellRect(1, 2);   // a merged area's rectangle is its left-to-right one
    auto InkIn = [&](const TRect& A) {
        TRect Ink(10000, 10000, -1, -1);
        for (int y = A.Top + 1; y < A.Bottom - 1; ++y)
            for (int x = A.Left + 1; x < A.Right - 1; ++x)
                if (Dark(At(x, y)))
                    Ink = TRect(std::min(Ink.Left, x), std::min(Ink.Top, y), std::max(Ink.Right, x + 1), std::max(Ink.Bottom, y + 1));
        return Ink;
    };
    const TRect LtrInk = InkIn(Area);
    ASSERT_GE(LtrInk.Right, 0);
    EXPECT_LT(LtrInk.Left - Area.Left, 8);
    RightToLeft();
    // The area fills the mirror image of both columns, once.
    const TRect Shown(W() - Area.Right, Area.Top, W() - Area.Left, Area.Bottom);
    const int Mid = (Shown.Top + Shown.Bottom) / 2 + 9;
    EXPECT_GE(InRow(Mid, Shown.Left + 2, Shown.Right - 2, Is(clYellow)), Shown.Width() - 8);
    EXPECT_EQ(InRow(Mid, 0, Shown.Left - 2, Is(clYellow)), 0);
    // The markup, laid out from the top-left of that mirror image, readable.
    const TRect Ink = InkIn(Shown);
    ASSERT_GE(Ink.Right, 0);
    EXPECT_EQ(Ink.Width(), LtrInk.Width());
    EXPECT_EQ(Ink.Top, LtrInk.Top);
    EXPECT_EQ(Ink.Left - Shown.Left, LtrInk.Left - Area.Left);
}

TEST_F(GridRtl, ScrollingShowsWhatARepaintShows) {
    Grid->SetColCount(12);
    for (int c = 1; c < 12; ++c)
        for (int r = 1; r < 6; ++r) Grid->SetCells(c, r, IntToStr(c * 10 + r));
    RightToLeft();
    auto Snapshot = [&] {
        std::vector<uint32_t> P;
        for (int y = 0; y < 180; y += 2)
            for (int x = 0; x < W(); x += 2) P.push_back(At(x, y));
        return P;
    };
    Grid->SetLeftCol(3);   // scrolls the window's pixels
    TestSupport::PumpUntilIdle();
    const std::vector<uint32_t> Scrolled = Snapshot();
    Repaint();
    EXPECT_EQ(Snapshot(), Scrolled);
    // Column 3 now stands next to the fixed column.
    EXPECT_EQ(Grid->CellRect(3, 1).Right, Grid->CellRect(0, 1).Left);
    Grid->SetLeftCol(1);
    TestSupport::PumpUntilIdle();
    const std::vector<uint32_t> Back = Snapshot();
    Repaint();
    EXPECT_EQ(Snapshot(), Back);
}

TEST_F(GridRtl, ClicksLandInTheMirroredCell) {
    RightToLeft();
    struct Case {
        int X, Y, Col, Row;
    };
    // Points near the right edge belong to column 0; the leftmost column shown is the last.
    for (const Case& K : {Case{W() - 2, 45, 0, 1}, Case{W() - 102, 45, 1, 1}, Case{W() - 100, 45, 0, 1},
                          Case{W() - 101, 45, -1, -1}, Case{W() - 350, 75, 3, 2}, Case{5, 75, -1, -1}}) {
        SCOPED_TRACE(K.X);
        int c = -2, r = -2;
        Grid->MouseToCell(K.X, K.Y, c, r);
        if (K.Col == -1) {
            EXPECT_TRUE(c == -1 || c == 1) << c;   // the line between two cells or nothing
            continue;
        }
        EXPECT_EQ(c, K.Col);
        EXPECT_EQ(r, K.Row);
    }
    // A real click selects the cell under the pointer.
    const TRect Target = Grid->CellRect(2, 3);
    TestSupport::Click(Grid->Handle(), POINT{(Target.Left + Target.Right) / 2, (Target.Top + Target.Bottom) / 2});
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 3);
    // The selection is painted in the mirrored cell.
    Repaint();
    const TRect Sel = Grid->CellRect(2, 3);
    EXPECT_GT(Count(2, 3, [](uint32_t P) { return !Near(P, 0xFFFFFF, 8); }), Sel.Width() * Sel.Height() / 2);
}

TEST_F(GridRtl, LeftToRightComesBackUnchanged) {
    Grid->SetCells(1, 1, u"WWW");
    Repaint();
    std::vector<uint32_t> Before;
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < W(); x += 3) Before.push_back(At(x, y));
    RightToLeft();
    Grid->SetBiDiMode(bdLeftToRight);
    Repaint();
    size_t I = 0, Same = 0;
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < W(); x += 3) Same += At(x, y) == Before[I++];
    EXPECT_EQ(Same, Before.size());
    EXPECT_EQ(Grid->CellRect(0, 1).Left, 0);
}

// Keys and the mouse through the desktop's input on a right-to-left grid.
class GridRtlInput : public GridInput {
protected:
    void SetUp() override {
        GridInput::SetUp();
        Grid->SetBiDiMode(bdRightToLeft);
        TestSupport::PumpUntilIdle();
    }
};

TEST_F(GridRtlInput, LeftAndRightGoTheWayTheyPoint) {
    Grid->SetCol(2);
    Grid->SetRow(3);
    Key(VK_LEFT);
    EXPECT_EQ(Grid->Col(), 3);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    EXPECT_EQ(Grid->Col(), 1);
    Key(VK_RIGHT);   // the fixed column stops it
    EXPECT_EQ(Grid->Col(), 1);
    // Left to right again, as before.
    Grid->SetBiDiMode(bdLeftToRight);
    Key(VK_RIGHT);
    EXPECT_EQ(Grid->Col(), 2);
}

TEST_F(GridRtlInput, ArrowsStepOverFixedCellsTheWayTheyPoint) {
    Grid->SetCol(2);
    Grid->SetRow(3);
    Grid->OnIsFixedCell = [](TObject*, int ARow, int ACol, bool& IsFixed) { IsFixed = IsFixed || (ACol == 3 && ARow > 0); };
    Key(VK_LEFT);   // over column 3, which counts as fixed
    EXPECT_EQ(Grid->Col(), 4);
    Key(VK_RIGHT);
    EXPECT_EQ(Grid->Col(), 2);
}

TEST_F(GridRtlInput, TheResizeHandleIsAtTheBottomLeft) {
    Grid->SetSelectionRectangle(true);
    Grid->SetSelectionResizer(true);
    Grid->SetSelection(TGridRect{1, 1, 2, 1});
    TestSupport::PumpUntilIdle();
    const TRect R = Grid->CellRect(2, 1);
    // Not at the bottom-right any more.
    TestSupport::MouseMove(Wnd, POINT{R.Right - 3, R.Bottom - 3});
    TestSupport::MouseDown(Wnd, POINT{R.Right - 3, R.Bottom - 3});
    TestSupport::MouseUp(Wnd, POINT{R.Right - 3, R.Bottom - 3});
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 1, 2, 1}));   // a plain click on the cell
    Grid->SetSelection(TGridRect{1, 1, 2, 1});
    TestSupport::PumpUntilIdle();
    Settle();
    Drag(POINT{R.Left + 2, R.Bottom - 3}, Mid(2, 4));
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 2, 4}));
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(Text(1, r), "1,1");
        EXPECT_EQ(Text(2, r), "2,1");
    }
}

TEST_F(GridRtlInput, DraggingAHeaderLineSizesTheColumnRightOfIt) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing});
    const int Before = Grid->ColWidths(2);
    const TRect R = Grid->CellRect(2, 0);
    // Column 2's far end is its left edge on the screen: dragging it left widens the column.
    Drag(POINT{R.Left - 1, R.Top + 5}, POINT{R.Left - 21, R.Top + 5});
    EXPECT_EQ(Grid->ColWidths(2), Before + 20);
    EXPECT_EQ(Grid->CellRect(2, 0).Right, R.Right);
}

TEST_F(GridRtlInput, RatingsCountHalfStarsFromTheRightEdge) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Grid->AddRating(3, 2, 5, clYellow, clGray);
    // Distances from the cell's right edge, as they are from its left edge left to right.
    struct Case {
        int FromRight;
        double Rate;
    };
    for (const Case& K : {Case{1, 0.0}, Case{10, 0.5}, Case{19, 1.0}, Case{63, 3.5}}) {
        const TRect R = Grid->CellRect(3, 2);
        Settle();
        TestSupport::Click(Wnd, POINT{R.Right - 1 - K.FromRight, R.Top + 10});
        EXPECT_DOUBLE_EQ(Grid->Floats(3, 2), K.Rate) << K.FromRight;
    }
}

// A precise check box toggles on the box where it shows: at the cell's right edge right to left.
TEST_F(GridRtlInput, PreciseCheckBoxesToggleAtTheirMirroredPlace) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Grid->MouseActions()->PreciseCheckBoxCheck = true;
    Grid->AddCheckBox(2, 3, false, false);
    const TRect R = Grid->CellRect(2, 3);
    const int Size = Grid->ControlLook()->CheckSize, Y = R.Top + 2 + Size / 2;
    bool State = false;
    Settle();
    TestSupport::Click(Wnd, POINT{R.Left + 2 + Size / 2, Y});   // where the box stands left to right
    ASSERT_TRUE(Grid->GetCheckBoxState(2, 3, State));
    EXPECT_FALSE(State);
    Settle();
    TestSupport::Click(Wnd, POINT{R.Right - 3 - Size / 2, Y});
    ASSERT_TRUE(Grid->GetCheckBoxState(2, 3, State));
    EXPECT_TRUE(State) << "a press on the shown box does not toggle it";
}

// The header's dropdown button shows at the cell's left right to left, and answers there.
TEST_F(GridRtlInput, TheHeaderDropDownButtonAnswersAtItsMirroredPlace) {
    Grid->SetLook(glXP);
    Grid->SetHoverFixedCells(hfFixedRows);
    Grid->ControlLook()->FixedDropDownButton = true;
    int Clicks = 0;
    Grid->OnFixedDropDownClick = [&](TObject*, int, int, TPopupMenu*&, bool&) { ++Clicks; };
    const TRect R = Grid->CellRect(2, 0);
    Settle();
    TestSupport::MouseMove(Wnd, POINT{R.Right - 6, R.Top + 8});
    TestSupport::Click(Wnd, POINT{R.Right - 6, R.Top + 8});   // where the button stands left to right
    EXPECT_EQ(Clicks, 0);
    Settle();
    TestSupport::MouseMove(Wnd, POINT{R.Left + 6, R.Top + 8});
    TestSupport::Click(Wnd, POINT{R.Left + 6, R.Top + 8});
    EXPECT_EQ(Clicks, 1) << "a press on the shown button does not open it";
}

TEST_F(GridRtlInput, ClickingACellSelectsIt) {
    Settle();
    Click(4, 6);
    EXPECT_EQ(Grid->Col(), 4);
    EXPECT_EQ(Grid->Row(), 6);
    const TRect R = Grid->CellRect(4, 6);
    EXPECT_GT(R.Left, Grid->CellRect(5, 6).Left);   // column 5 stands left of column 4
}

// The host's drawing on a canvas whose orientation mirrors x: shapes and bitmaps land on their
// mirror image, a text keeps its glyphs readable inside the mirror image of its box.
TEST(MirroredCanvas, ShapesTextAndBitmapsLandOnTheirMirrorImage) {
    const int W = 120, H = 40;
    auto Draw = [&](bool Mirrored) {
        auto B = std::make_unique<TBitmap>();
        B->SetSize(W, H);
        TCanvas* C = B->Canvas();
        C->Brush()->SetColor(clWhite);
        C->FillRect(TRect(0, 0, W, H));
        HDC DC = C->Handle();
        if (Mirrored) {
            SetMapMode(DC, MM_ANISOTROPIC);
            SetWindowOrgEx(DC, W, 0, nullptr);
            SetWindowExtEx(DC, -1, 1, nullptr);
            SetViewportExtEx(DC, 1, 1, nullptr);
        }
        C->Brush()->SetColor(clRed);
        C->FillRect(TRect(5, 5, 25, 15));
        C->Brush()->SetStyle(bsClear);
        C->Font()->SetColor(clBlack);
        C->TextOut(40, 10, u"Ab");
        SetMapMode(DC, MM_TEXT);   // pixels are read back unmirrored
        SetWindowOrgEx(DC, 0, 0, nullptr);
        return B;
    };
    auto Plain = Draw(false), Mirror = Draw(true);
    auto BoxOf = [&](TBitmap* B, const std::function<bool(uint32_t)>& Test) {
        TRect Box(W, H, -1, -1);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (Test(uint32_t(ColorToRGB(B->Canvas()->Pixels(x, y))))) {
                    Box = TRect(std::min(Box.Left, x), std::min(Box.Top, y), std::max(Box.Right, x + 1), std::max(Box.Bottom, y + 1));
                }
        return Box;
    };
    auto Red = [](uint32_t P) { return (P & 0xFF) > 200 && ((P >> 8) & 0xFF) < 60; };
    auto Black = [](uint32_t P) { return (P & 0xFF) < 110 && ((P >> 8) & 0xFF) < 110 && ((P >> 16) & 0xFF) < 110; };
    const TRect R0 = BoxOf(Plain.get(), Red), R1 = BoxOf(Mirror.get(), Red);
    EXPECT_EQ(R0, TRect(5, 5, 25, 15));
    EXPECT_EQ(R1, TRect(W - 25, 5, W - 5, 15));
    const TRect T0 = BoxOf(Plain.get(), Black), T1 = BoxOf(Mirror.get(), Black);
    ASSERT_GE(T0.Right, 0);
    ASSERT_GE(T1.Right, 0);
    // The text's ink keeps its shape: the same pixels, moved, not flipped.
    EXPECT_EQ(T1.Width(), T0.Width());
    EXPECT_EQ(T1.Top, T0.Top);
    EXPECT_GE(T1.Left, W - 40 - T0.Width() - 3);
    EXPECT_LE(T1.Right, W - 40 + 1);
    for (int y = T0.Top; y < T0.Bottom; ++y)
        for (int x = 0; x < T0.Width(); ++x)
            EXPECT_EQ(Black(uint32_t(ColorToRGB(Plain->Canvas()->Pixels(T0.Left + x, y)))),
                      Black(uint32_t(ColorToRGB(Mirror->Canvas()->Pixels(T1.Left + x, y)))))
                << x << "," << y;
}
}  // namespace
