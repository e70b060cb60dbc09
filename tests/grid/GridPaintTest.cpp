// The grid's paint pipeline on the offscreen platform: fixed cells in each look, grid lines,
// selection and focus, bands, alignments and word wrap, markup, rotated text, the sizing line.
#include <cmath>
#include "drawing/KivUtil.h"
#include "grid/core/KivGrid.h"
#include "host/vcl/Forms.h"
#include "host/win/HostWindows.h"
#include "host/win/WinToolTips.h"
#include "tests/grid/GridTestUtil.h"
#include "tests/support/InputSim.h"
#include "tests/support/TempFolder.h"

using namespace GridTests;

namespace {
uint32_t Rgb(TColor C) {
    const uint32_t V = uint32_t(ColorToRGB(C));
    return ((V & 0xFF) << 16) | (V & 0xFF00) | ((V >> 16) & 0xFF);
}
int Red(uint32_t P) { return int(P >> 16) & 0xFF; }
int Green(uint32_t P) { return int(P >> 8) & 0xFF; }
int Blue(uint32_t P) { return int(P) & 0xFF; }
bool Dark(uint32_t P) { return Red(P) + Green(P) + Blue(P) < 3 * 110; }

class GridPaint : public GridTest {
protected:
    TForm* Form = nullptr;
    TTestGrid* Grid = nullptr;
    int Paints = 0;

    void SetUp() override {
        GridTest::SetUp();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 420, 300);
        Grid = new TTestGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 400, 260);
        Grid->SetColCount(4);
        Grid->SetRowCount(6);
        Grid->SetDefaultColWidth(80);
        Grid->SetDefaultRowHeight(30);
        Grid->SetLook(glStandard);
        // The standard look selects in the system's highlight; these checks read dark ink on light cells.
        Grid->SelectionColor = TColor(0xEACAB6);
        Grid->SelectionTextColor = clBlack;
        Grid->OnPainted = [this](TObject*) { ++Paints; };
        Form->Show();
        TestSupport::PumpUntilIdle();
    }
    void TearDown() override {
        delete Form;
        GridTest::TearDown();
    }
    void Repaint() {
        Grid->Invalidate();
        TestSupport::PumpUntilIdle();
    }
    // The colour shown at a point of the grid's client area.
    uint32_t At(int X, int Y) { return ShownPixel(Form, Grid, X, Y); }
    TPoint Mid(int c, int r) {
        const TRect R = Grid->CellRect(c, r);
        return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    }
    // Columns of the cell holding dark (text) pixels, inside the focus frame: first and last, -1 when none.
    std::pair<int, int> InkColumns(int c, int r) {
        const TRect R = Grid->CellRect(c, r);
        int First = -1, Last = -1;
        for (int x = R.Left + 3; x < R.Right - 4; ++x)
            for (int y = R.Top + 3; y < R.Bottom - 4; ++y)
                if (Dark(At(x, y))) {
                    if (First < 0) First = x;
                    Last = x;
                    break;
                }
        return {First, Last};
    }
    std::pair<int, int> InkRows(int c, int r) {
        const TRect R = Grid->CellRect(c, r);
        int First = -1, Last = -1;
        for (int y = R.Top + 3; y < R.Bottom - 4; ++y)
            for (int x = R.Left + 3; x < R.Right - 4; ++x)
                if (Dark(At(x, y))) {
                    if (First < 0) First = y;
                    Last = y;
                    break;
                }
        return {First, Last};
    }
};
}  // namespace

TEST_F(GridPaint, StandardLookFixedAndDataCellsAndLines) {
    const TPoint F = Mid(1, 0), D = Mid(2, 3);
    EXPECT_EQ(At(F.X, F.Y), Rgb(Grid->FixedColor()));
    EXPECT_EQ(At(D.X, D.Y), Rgb(Grid->Color()));
    const TRect R = Grid->CellRect(2, 3);
    // The data cell's own lines at its right and bottom, in the grid line colour.
    EXPECT_EQ(At(R.Right - 1, D.Y), Rgb(Grid->GridLineColor()));
    EXPECT_EQ(At(D.X, R.Bottom - 1), Rgb(Grid->GridLineColor()));
}

TEST_F(GridPaint, FixedCellsFollowTheLook) {
    struct Case {
        TGridLook Look;
        bool Flat;
        bool Gradient;
    } Cases[] = {{glStandard, false, false}, {glXP, false, true}, {glVista, false, true}, {glXP, true, false}};
    for (const Case& C : Cases) {
        Grid->SetLook(C.Look);
        Grid->SetFlat(C.Flat);
        Grid->QarnGradientFrom = clWhite;
        Grid->QarnGradientTo = TColor(0x808080);
        Grid->QarnGradientMirrorFrom = Grid->QarnGradientMirrorTo = clNone;   // the Vista look sets mirrors
        Repaint();
        const TRect R = Grid->CellRect(1, 0);
        const uint32_t Top = At(R.Left + 10, R.Top + 3), Bottom = At(R.Left + 10, R.Bottom - 4);
        if (C.Gradient) {
            EXPECT_GT(Red(Top), Red(Bottom) + 40) << int(C.Look);
            EXPECT_GT(Red(Top), 0xE0) << int(C.Look);
        } else {
            EXPECT_EQ(Top, Bottom) << int(C.Look);
        }
    }
}

// Fixed cells of one size share one drawn gradient; what the screen shows must be exactly the
// stripes the gradient painter draws for that cell, for each size and after the colours change.
TEST_F(GridPaint, FixedGradientsMatchTheStripesForEachSizeAndColour) {
    Grid->SetLook(glXP);
    Grid->QarnGradientMirrorFrom = Grid->QarnGradientMirrorTo = clNone;
    Grid->SetColWidths(2, 120);
    struct Case {
        TColor From, To;
    } Cases[] = {{clWhite, TColor(0x808080)}, {clWhite, TColor(0x204060)}, {TColor(0xF0E0D0), TColor(0x204060)}, {clWhite, TColor(0x808080)}};
    for (const Case& C : Cases) {
        Grid->QarnGradientFrom = C.From;
        Grid->QarnGradientTo = C.To;
        Repaint();
        for (int Col : {1, 2}) {
            const TRect R = Grid->CellRect(Col, 0);
            TBitmap Want;
            Want.SetSize(R.Right - R.Left, R.Bottom - R.Top);
            GradientFillRect(Want.Canvas(), C.From, C.To, false, TRect(0, 0, R.Right - R.Left, R.Bottom - R.Top), 64);
            // Inside the 3D edges and the text margin's first columns, every row of the cell.
            int Wrong = 0;
            for (int y = R.Top + 2; y < R.Bottom - 3; ++y) {
                const uint32_t Shown = At(R.Left + 3, y);
                Wrong += Shown == Rgb(Want.Canvas()->Pixels(3, y - R.Top)) ? 0 : 1;
            }
            EXPECT_EQ(Wrong, 0) << "column " << Col << " colour " << std::hex << uint32_t(C.To);
        }
    }
}

TEST_F(GridPaint, SelectionBandsAndFocus) {
    Grid->Bands()->Active = true;
    Grid->Bands()->PrimaryColor = TColor(0x00FFFF);
    Grid->Bands()->SecondaryColor = TColor(0xFFFFFF);
    Grid->Bands()->PrimaryLength = 2;
    Grid->SetFocus();
    Grid->SetSelection(TGridRect{1, 1, 2, 2});
    Repaint();
    // Rows 1, 2 primary, 3 secondary, 4, 5 primary (data rows 0, 1 | 2 | 3, 4).
    const TPoint R3 = Mid(3, 3), R4 = Mid(3, 4), R5 = Mid(3, 5), R1 = Mid(3, 1);
    EXPECT_EQ(At(R1.X, R1.Y), Rgb(TColor(0x00FFFF)));
    EXPECT_EQ(At(R3.X, R3.Y), Rgb(TColor(0xFFFFFF)));
    EXPECT_EQ(At(R4.X, R4.Y), Rgb(TColor(0x00FFFF)));
    EXPECT_EQ(At(R5.X, R5.Y), Rgb(TColor(0x00FFFF)));
    // Selected cells take the selection colour.
    const TPoint S = Mid(1, 1);
    EXPECT_EQ(At(S.X, S.Y), Rgb(Grid->SelectionColor));
    // The current cell (2, 2) has a dotted focus frame inside its lines; none with HideFocusRect.
    const TRect C = Grid->CellRect(2, 2);
    auto Dots = [&] {
        int N = 0;
        for (int x = C.Left + 2; x < C.Right - 3; ++x) N += Dark(At(x, C.Top + 1)) ? 1 : 0;
        return N;
    };
    EXPECT_GT(Dots(), 10);
    Grid->HideFocusRect = true;
    Repaint();
    EXPECT_EQ(Dots(), 0);
}

TEST_F(GridPaint, AlignmentsAndWordWrap) {
    struct Case {
        TAlignment HA;
        TVAlignment VA;
    } Cases[] = {{taLeftJustify, vtaTop}, {taCenter, vtaCenter}, {taRightJustify, vtaBottom}};
    Grid->SetDefaultRowHeight(60);
    for (const Case& C : Cases) {
        Grid->SetDefaultAlignment(C.HA);
        Grid->SetVAlignment(C.VA);
        Grid->SetCells(1, 1, u"MMM");
        Repaint();
        const TRect R = Grid->CellRect(1, 1);
        const auto [X1, X2] = InkColumns(1, 1);
        const auto [Y1, Y2] = InkRows(1, 1);
        ASSERT_GE(X1, 0);
        const int LeftGap = X1 - R.Left, RightGap = R.Right - X2;
        const int TopGap = Y1 - R.Top, BottomGap = R.Bottom - Y2;
        if (C.HA == taLeftJustify) { EXPECT_LT(LeftGap, 8); }
        if (C.HA == taRightJustify) { EXPECT_LT(RightGap, 10); }
        if (C.HA == taCenter) { EXPECT_LE(std::abs(LeftGap - RightGap), 3); }
        if (C.VA == vtaTop) { EXPECT_LT(TopGap, 10); }
        if (C.VA == vtaBottom) { EXPECT_LT(BottomGap, 12); }
        if (C.VA == vtaCenter) { EXPECT_LE(std::abs(TopGap - BottomGap), 4); }
    }
    // A long text wraps onto more lines than a short one takes.
    Grid->SetDefaultAlignment(taLeftJustify);
    Grid->SetVAlignment(vtaTop);
    Grid->SetCells(1, 1, u"MM MM MM MM");
    Repaint();
    const auto [W1, W2] = InkRows(1, 1);
    Grid->SetWordWrap(false);
    Repaint();
    const auto [S1, S2] = InkRows(1, 1);
    EXPECT_GT(W2 - W1, (S2 - S1) + 8);
}

TEST_F(GridPaint, MarkupTextIsDrawnAndNeverLoadsFiles) {
    Grid->SetCells(1, 1, u"<font color=\"clRed\">RRRR</font>");
    Repaint();
    const TRect R = Grid->CellRect(1, 1);
    auto RedPixels = [&] {
        int N = 0;
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left; x < R.Right; ++x) {
                const uint32_t P = At(x, y);
                N += Red(P) > 180 && Green(P) < 80 && Blue(P) < 80 ? 1 : 0;
            }
        return N;
    };
    EXPECT_GT(RedPixels(), 10);
    // A picture named by a file path or URL in a cell's markup is not read.
    TestSupport::TTempFolder Temp;
    TBitmap Bmp;
    Bmp.SetWidth(20);
    Bmp.SetHeight(20);
    Bmp.Canvas()->Brush()->SetColor(clRed);
    Bmp.Canvas()->FillRect(TRect(0, 0, 20, 20));
    const String Path = Utf8ToString((Temp / "red.bmp").string());
    Bmp.SaveToFile(Path);
    Grid->SetCells(1, 1, u"<img src=\"file://" + Path + u"\"><img src=\"" + Path + u"\">");
    Repaint();
    EXPECT_EQ(RedPixels(), 0);
}

TEST_F(GridPaint, RotatedTextIsDrawnAndMeasuredByItsCorners) {
    Grid->SetCells(1, 1, u"MMMMMM");
    const TSize Flat = Grid->GetCellTextSize(1, 1, false, false);
    Grid->SetRotated(1, 1, 90);
    const TSize Up = Grid->GetCellTextSize(1, 1, false, false);
    EXPECT_EQ(Up.cx, Flat.cy + 12);
    EXPECT_EQ(Up.cy, Flat.cx + 12);
    Grid->SetRotated(1, 1, 45);
    const TSize Slant = Grid->GetCellTextSize(1, 1, false, false);
    const int Expected = int(std::lround((Flat.cx + Flat.cy) * std::sqrt(0.5))) + 12;
    EXPECT_NEAR(Slant.cx, Expected, 2);
    EXPECT_NEAR(Slant.cy, Expected, 2);
    // Drawn turned: at 90 degrees the ink is taller than wide.
    Grid->SetDefaultRowHeight(80);
    Grid->SetRotated(1, 1, 90);
    Repaint();
    const auto [X1, X2] = InkColumns(1, 1);
    const auto [Y1, Y2] = InkRows(1, 1);
    ASSERT_GE(X1, 0);
    EXPECT_GT(Y2 - Y1, X2 - X1);
}

TEST_F(GridPaint, BlendColorsMixesEachComponent) {
    struct Case {
        TColor A, B;
        int Percent;
        TColor Expected;
    } Cases[] = {{TColor(0xFF0000), TColor(0x0000FF), 50, TColor(0x800080)},
                 {TColor(0xFF0000), TColor(0x0000FF), 100, TColor(0xFF0000)},
                 {TColor(0xFF0000), TColor(0x0000FF), 0, TColor(0x0000FF)},
                 {clNone, TColor(0x0000FF), 50, TColor(0x0000FF)},
                 {TColor(0xFF0000), clNone, 50, TColor(0xFF0000)}};
    for (const Case& C : Cases) EXPECT_EQ(TKivStringGrid::BlendColors(C.A, C.B, C.Percent), C.Expected);
}

TEST_F(GridPaint, SizingLineDrawnTwiceLeavesNothing) {
    const uint32_t Before = At(150, 100);
    Grid->DrawColSizingLine(150);
    Grid->DrawColSizingLine(150);
    Grid->DrawRowSizingLine(100);
    Grid->DrawRowSizingLine(100);
    EXPECT_EQ(At(150, 100), Before);
}

TEST_F(GridPaint, NestedUpdatesPaintOnceAtTheEnd) {
    Paints = 0;
    Grid->BeginUpdate();
    Grid->BeginUpdate();
    Grid->SetCells(1, 1, u"a");
    Grid->Invalidate();
    TestSupport::PumpUntilIdle();
    Grid->EndUpdate();
    TestSupport::PumpUntilIdle();
    EXPECT_EQ(Paints, 0);
    EXPECT_TRUE(Grid->LockUpdate());
    Grid->EndUpdate();
    TestSupport::PumpUntilIdle();
    EXPECT_EQ(Paints, 1);
    EXPECT_FALSE(Grid->LockUpdate());
}

TEST_F(GridPaint, FillingManyRowsInsideALockPaintsNothing) {
    Paints = 0;
    Grid->BeginUpdate();
    Grid->SetRowCount(65001);
    for (int r = 1; r <= 65000; ++r) Grid->SetCells(1, r, u"x");
    TestSupport::PumpUntilIdle();
    EXPECT_EQ(Paints, 0);
    Grid->EndUpdate();
    TestSupport::PumpUntilIdle();
    EXPECT_EQ(Paints, 1);
}

TEST_F(GridPaint, AGridHiddenDuringALockIsUnlockedByItsEndUpdate) {
    Grid->BeginUpdate();
    Grid->SetVisible(false);
    Grid->EndUpdate();
    EXPECT_FALSE(Grid->LockUpdate());
    Grid->SetVisible(true);
    Paints = 0;
    Repaint();
    EXPECT_EQ(Paints, 1);
}


TEST_F(GridPaint, ProportionalScrollBarTracksAMillionRows) {
    Grid->SetRowCount(1000000);
    Grid->ScrollProportional = true;
    Grid->UpdateVertScrollBar();
    SCROLLINFO SI{};
    SI.cbSize = sizeof(SI);
    SI.fMask = SIF_ALL;
    GetScrollInfo(Grid->Handle(), SB_VERT, &SI);
    EXPECT_EQ(SI.nMin, 0);
    EXPECT_EQ(int(SI.nMax - SI.nPage + 1), 127);   // positions keep the 0..127 scale
    EXPECT_EQ(SI.nPos, 0);
    // Thumb at both ends: the first data row and the last page.
    Grid->Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 127), 0);
    EXPECT_EQ(Grid->TopRow(), Grid->RowCount() - Grid->VisibleRowCount());
    GetScrollInfo(Grid->Handle(), SB_VERT, &SI);
    EXPECT_EQ(SI.nPos, 127);
    Grid->Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    EXPECT_EQ(Grid->TopRow(), Grid->FixedRows());
    GetScrollInfo(Grid->Handle(), SB_VERT, &SI);
    EXPECT_EQ(SI.nPos, 0);
    // A middle position lands in the middle of the rows.
    Grid->Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 64), 0);
    EXPECT_NEAR(Grid->TopRow(), 500000, 10000);
}

// The design box's look line opens the menu of looks: the last entry is "Windows 7"; Escape
// keeps the look.
TEST_F(GridPaint, DesignBoxLookMenuSetsTheChosenLook) {
    Grid->SetDesigning(true, false);
    Grid->SetLook(glXP);
    Repaint();
    TPoint Look(-1, -1);
    for (int y = Grid->ClientHeight() - 1; y > Grid->ClientHeight() - 80 && Look.X < 0; --y)
        for (int x = Grid->ClientWidth() - 150; x < Grid->ClientWidth(); ++x)
            if (Grid->DesignHelperHitTest(x, y) == 3) {
                Look = TPoint(x + 2, y);
                break;
            }
    ASSERT_GE(Look.X, 0);
    TestSupport::PressKey(VK_ESCAPE, 0, false);
    Grid->DesignHelperClick(Look.X, Look.Y);
    EXPECT_EQ(Grid->Look(), glXP);
    TestSupport::PressKey(VK_UP, 0, false);   // up from the top wraps to the last entry
    TestSupport::PressKey(VK_RETURN, 0, false);
    Grid->DesignHelperClick(Look.X, Look.Y);
    EXPECT_EQ(Grid->Look(), glWin7);
    // The close mark is the close bitmap, 16 pixels from the right and 2 below the box's top.
    TBitmap Close;
    Close.LoadFromResourceName(nullptr, u"KSGCLOSE");
    ASSERT_GT(Close.Width(), 0);
    const TColor Ground = Close.Canvas()->Pixels(0, Close.Height() - 1);
    int Top = -1;
    for (int y = Grid->ClientHeight() - 1; y > 0 && Top < 0; --y)
        if (Grid->DesignHelperHitTest(Grid->ClientWidth() - 8, y) == 4) Top = y;
    ASSERT_GE(Top, 0);
    Repaint();
    // The box's top is the first row above the close area's hit rows.
    while (Top > 0 && Grid->DesignHelperHitTest(Grid->ClientWidth() - 8, Top - 1) == 4) --Top;
    const int X0 = Grid->ClientWidth() - 16, Y0 = Top - 1 + 2;
    int Marked = 0, Matching = 0;
    for (int y = 0; y < Close.Height(); ++y)
        for (int x = 0; x < Close.Width(); ++x) {
            const TColor P = Close.Canvas()->Pixels(x, y);
            if (P == Ground) continue;
            ++Marked;
            const uint32_t V = uint32_t(ColorToRGB(P));
            Matching += At(X0 + x, Y0 + y) == (((V & 0xFF) << 16) | (V & 0xFF00) | ((V >> 16) & 0xFF));
        }
    EXPECT_GT(Marked, 10);
    EXPECT_GE(Matching, Marked * 9 / 10) << Matching << " of " << Marked;
    Grid->SetDesigning(false, false);
}

// The balloon tool tip asks the grid for the text of the cell under the pointer: markup
// stripped, a long text cut to 2045 characters and "...", nothing while balloons are off.
TEST_F(GridPaint, BalloonTextRequestAnswersWithTheCellUnderThePointer) {
    Grid->SetCells(1, 1, u"<b>Bold</b> note");
    Grid->SetCells(2, 1, String(3000, u'x'));
    auto Ask = [&](int c, int r) {
        const TRect R = Grid->CellRect(c, r);
        const TPoint S = Grid->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
        SetCursorPos(S.X, S.Y);
        NMTTDISPINFOW Info;
        Info.hdr.code = TTN_GETDISPINFOW;
        SendMessageW(Grid->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&Info));
        return Info.lpszText ? String(Info.lpszText) : String(u"(none)");
    };
    EXPECT_EQ(Ask(1, 1), u"(none)");
    Grid->Balloon()->SetEnable(true);
    EXPECT_EQ(Ask(1, 1), u"Bold note");
    const String Long = Ask(2, 1);
    EXPECT_EQ(Long.size(), 2048u);
    EXPECT_EQ(Long.substr(2045), u"...");
    EXPECT_EQ(Grid->LastBalloonCell(), TPoint(2, 1));
    Grid->Balloon()->SetEnable(false);
}
