// The application's say in a cell's look: the gradient, float format and word wrap events, and
// the disabled-row font and lighter disjunct row selection the grid gives on its own.
#include "drawing/KivUtil.h"
#include "tests/grid/GridPixelFixture.h"

using namespace GridTests;

namespace {
class TLookGrid : public TTestGrid {
public:
    using TKivStringGrid::GetVisualProperties;
};

struct TLook {
    TColor Brush = clNone, ColorTo = clNone, Mirror = clNone, MirrorTo = clNone, FontColor = clNone;
    TCellGradientDirection GD = GradientHorizontal;
    bool WW = true;
    TGridDrawState State;
};

TLook LookOf(TLookGrid& G, int c, int r) {
    TLook L;
    TBrush Brush;
    TFont Font;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    G.GetVisualProperties(c, r, L.State, false, true, true, &Brush, L.ColorTo, L.Mirror, L.MirrorTo, &Font, HA, VA,
                          L.WW, L.GD);
    L.Brush = Brush.Color();
    L.FontColor = Font.Color();
    return L;
}

class CellLookEvents : public TestSupport::HostTest {
protected:
    TLookGrid G;
    void SetUp() override {
        TestSupport::HostTest::SetUp();
        G.SetColCount(4);
        G.SetRowCount(6);
    }
};
}  // namespace

TEST_F(CellLookEvents, FloatFormatEventFormatsNumberCells) {
    struct TCase {
        const char* Text;
        bool IsFloat;
        const char* Format;
        const char* Shown;
        bool Asked;
    } Cases[] = {
        {"3.5", true, "%.3f", "3.500", true},
        {"2", true, "%.1f", "2.0", true},
        {"7", true, "%4d", "   7", true},
        {"1e2", true, "%.1f", "100.0", true},
        {"3.5", true, "%d", "3.5", true},   // a format that does not fit the value shows the text
        {"3.5", false, "%.3f", "3.5", true},
        {"3.5", true, "", "3.5", true},
        {"abc", true, "%.3f", "abc", false},
        {"", true, "%.3f", "", false},
    };
    for (const TCase& K : Cases) {
        SCOPED_TRACE(K.Text);
        G.SetCells(1, 1, Utf8ToString(K.Text));
        bool Asked = false;
        String Offered;
        G.OnGetFloatFormat = [&](TObject*, int ACol, int ARow, bool& IsFloat, String& Fmt) {
            Asked = ACol == 1 && ARow == 1;
            Offered = Fmt;
            IsFloat = K.IsFloat;
            Fmt = Utf8ToString(K.Format);
        };
        EXPECT_EQ(StringToUtf8(G.GetFormattedCell(1, 1)), K.Shown);
        EXPECT_EQ(StringToUtf8(G.DisplCells(1, 1)), K.Shown);
        EXPECT_EQ(Asked, K.Asked);
        if (K.Asked) {
            EXPECT_EQ(StringToUtf8(Offered), "%.2f");   // the grid's FloatFormat is offered
        }
        EXPECT_EQ(StringToUtf8(G.Cells(1, 1)), K.Text);         // the stored text stays as it was
    }
}

TEST_F(CellLookEvents, WithoutFloatFormatEventTheTextIsShownAsStored) {
    G.SetCells(1, 1, u"3.14159");
    EXPECT_EQ(StringToUtf8(G.GetFormattedCell(1, 1)), "3.14159");
}

TEST_F(CellLookEvents, GradientEventSetsColoursAndDirection) {
    int Calls = 0;
    G.OnGetCellGradient = [&](TObject*, int ARow, int ACol, TColor& Color, TColor& ColorTo, TColor& Mirror,
                              TColor& MirrorTo, TCellGradientDirection& GD) {
        ++Calls;
        if (ACol != 2 || ARow != 3) return;
        EXPECT_EQ(Color, G.Color());   // the brush reached so far is offered
        Color = clRed;
        ColorTo = clBlue;
        Mirror = clLime;
        MirrorTo = clYellow;
        GD = GradientHorizontal;
    };
    const TLook L = LookOf(G, 2, 3);
    EXPECT_GT(Calls, 0);
    EXPECT_EQ(L.Brush, clRed);
    EXPECT_EQ(L.ColorTo, clBlue);
    EXPECT_EQ(L.Mirror, clLime);
    EXPECT_EQ(L.MirrorTo, clYellow);
    EXPECT_EQ(L.GD, GradientHorizontal);
    const TLook Other = LookOf(G, 1, 3);
    EXPECT_EQ(Other.Brush, G.Color());
    EXPECT_EQ(Other.ColorTo, clNone);
}

TEST_F(CellLookEvents, SelectionColoursWinOverTheGradientEvent) {
    G.SetSelection(TGridRect{1, 1, 1, 1});
    G.OnGetCellGradient = [](TObject*, int, int, TColor& Color, TColor& ColorTo, TColor&, TColor&,
                             TCellGradientDirection&) {
        Color = clRed;
        ColorTo = clBlue;
    };
    const TLook L = LookOf(G, 1, 1);
    EXPECT_EQ(L.Brush, G.SelectionColor);
    EXPECT_EQ(L.ColorTo, G.SelectionColorTo);
}

TEST_F(CellLookEvents, WordWrapEventDecidesPerCell) {
    G.OnGetWordWrap = [](TObject*, int ACol, int ARow, bool& WW) {
        if (ACol == 2 && ARow == 2) WW = false;
    };
    EXPECT_FALSE(LookOf(G, 2, 2).WW);
    EXPECT_TRUE(LookOf(G, 1, 2).WW);
}

TEST_F(CellLookEvents, DisabledRowsTakeTheDisabledFontColour) {
    G.Font()->SetColor(clBlack);
    G.DisabledFontColor = clMaroon;
    G.SetRowEnabled(3, false);
    EXPECT_EQ(LookOf(G, 1, 3).FontColor, clMaroon);
    EXPECT_EQ(LookOf(G, 1, 2).FontColor, clBlack);
    G.UseDisabledFont = false;
    EXPECT_EQ(LookOf(G, 1, 3).FontColor, clBlack);
}

TEST_F(CellLookEvents, DisjunctRowSelectionLightensSelectedRowsOtherThanTheCurrent) {
    G.MouseActions()->DisjunctRowSelect = true;
    G.SetSelection(TGridRect{1, 1, 3, 2});
    G.SetRowSelect(1, true);
    G.SetRowSelect(2, true);
    const int Current = G.Row(), Other = Current == 1 ? 2 : 1;
    const TColor Lighter = AdjustColorPercent(G.SelectionColor, 7);
    ASSERT_NE(Lighter, G.SelectionColor);
    EXPECT_EQ(LookOf(G, 1, Other).Brush, Lighter);
    EXPECT_EQ(LookOf(G, 1, Current).Brush, G.SelectionColor);
    G.SelectionColorTo = clWhite;   // a selection gradient keeps its colours
    EXPECT_EQ(LookOf(G, 1, Other).Brush, G.SelectionColor);
    G.SelectionColorTo = clNone;
    G.MouseActions()->DisjunctRowSelect = false;   // plain selections are never lightened
    EXPECT_EQ(LookOf(G, 1, Other).Brush, G.SelectionColor);
}

// Painted: the gradient the event gives and the disabled row's ink.
class CellLookPixels : public GridPixels {};

TEST_F(CellLookPixels, GradientEventIsPainted) {
    Grid->OnGetCellGradient = [](TObject*, int ARow, int ACol, TColor& Color, TColor& ColorTo, TColor&, TColor&,
                                 TCellGradientDirection& GD) {
        if (ACol != 2 || ARow != 3) return;
        Color = clRed;
        ColorTo = clBlue;
        GD = GradientVertical;
    };
    Repaint();
    const TRect R = Grid->CellRect(2, 3);
    const int X = (R.Left + R.Right) / 2;
    EXPECT_TRUE(Near(At(X, R.Top + 1), Rgb(clRed), 40));
    EXPECT_TRUE(Near(At(X, R.Bottom - 3), Rgb(clBlue), 40));
    const TRect Other = Grid->CellRect(1, 3);
    EXPECT_TRUE(Near(At((Other.Left + Other.Right) / 2, Other.Top + 1), Rgb(Grid->Color())));
}

TEST_F(CellLookPixels, DisabledRowTextIsGrey) {
    Grid->Font()->SetColor(clBlack);
    Grid->DisabledFontColor = clRed;
    Grid->SetCells(1, 2, u"WWWW");
    Grid->SetCells(1, 3, u"WWWW");
    Grid->SetRowEnabled(3, false);
    Repaint();
    EXPECT_GT(Count(1, 3, Is(clRed, 60)), 10);
    EXPECT_EQ(Count(1, 2, Is(clRed, 60)), 0);
    EXPECT_GT(Count(1, 2, Dark), 10);
}
