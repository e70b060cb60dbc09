// Looks, colour styles, XP schemes and colour tones applied as a whole, checked in the colours
// they set and in the pixels of a few cells.
#include "tests/grid/GridInputTest.h"

using namespace GridTests;

namespace {
uint32_t Rgb(TColor C) {
    const uint32_t V = uint32_t(ColorToRGB(C));
    return ((V & 0xFF) << 16) | (V & 0xFF00) | ((V >> 16) & 0xFF);
}
bool Near(uint32_t P, uint32_t Q, int Tol = 8) {
    for (int s = 0; s < 24; s += 8)
        if (std::abs(int((P >> s) & 0xFF) - int((Q >> s) & 0xFF)) > Tol) return false;
    return true;
}

class GridStyle : public GridInput {
protected:
    uint32_t At(int X, int Y) {
        TestSupport::PumpUntilIdle();
        return ShownPixel(Form, Grid, X, Y);
    }
    void Repaint() {
        Grid->Invalidate();
        TestSupport::PumpUntilIdle();
    }
};
}  // namespace

TEST_F(GridStyle, EachStyleSetsItsColoursAndTheCellsShowThem) {
    struct Case {
        TKivGridStyle Style;
        TGridLook Look;
        TColor From, Selection, Line;
        TGridSelectionStyle SelStyle;
    } Cases[] = {
        {gsOffice2003Blue, glXP, TColor(0xFCE1CB), TColor(0x94E6FB), TColor(0xC0C0C0), ssDefault},
        {gsOffice2003Silver, glXP, TColor(0xECE2E1), TColor(0x94E6FB), TColor(0xC0C0C0), ssDefault},
        {gsOffice2003Olive, glXP, TColor(0xCFF0EA), TColor(0x94E6FB), TColor(0xC0C0C0), ssDefault},
        {gsOffice2007Luna, glOffice2007, TColor(0xFBF9F6), TColor(0x5EC1F1), TColor(0xF1EDEB), ssOffice2007},
        {gsOffice2007Obsidian, glOffice2007, TColor(0xF7F7F7), TColor(0x5EC1F1), TColor(0xE5D7D0), ssDefault},
        {gsWindowsXP, glXP, clBtnFace, TColor(0xEACAB6), TColor(0xC0C0C0), ssDefault},   // the look's selection
        {gsWindowsVista, glVista, clWhite, TColor(0xEACAB6), TColor(0xECECF0), ssVista},
        {gsWindows7, glWin7, TColor(0xFDFCFA), TColor(0xEACAB6), TColor(0xECECF0), ssWin7},
        {gsOffice2010Blue, glOffice2007, TColor(0xF5E7DA), TColor(0xFFDBB7), TColor(0xC0C0C0), ssDefault},
        {gsOffice2010Black, glOffice2007, TColor(0x6A6A6A), TColor(0xFFDBB7), TColor(0xC0C0C0), ssDefault},
    };
    for (const Case& C : Cases) {
        Grid->SetStyle(C.Style);
        EXPECT_EQ(Grid->Look(), C.Look) << int(C.Style);
        EXPECT_EQ(Grid->QarnGradientFrom, C.From) << int(C.Style);
        EXPECT_EQ(Grid->SelectionColor, C.Selection) << int(C.Style);
        EXPECT_EQ(Grid->GridLineColor(), C.Line) << int(C.Style);
        EXPECT_EQ(Grid->SelectionStyle(), C.SelStyle) << int(C.Style);
        Repaint();
        // A fixed cell starts in the gradient's first colour; a plain data cell stays the grid's colour.
        const TRect H = Grid->CellRect(2, 0);
        EXPECT_TRUE(Near(At(H.Left + 20, H.Top + 3), Rgb(C.From), 24)) << int(C.Style);
        const TRect D = Grid->CellRect(3, 4);
        EXPECT_TRUE(Near(At(D.Left + 30, D.Top + 3), Rgb(Grid->Color()))) << int(C.Style);
    }
}

TEST_F(GridStyle, StylesOfTheHoverPressedAndSortHeaderColours) {
    Grid->SetStyle(gsWindows7);
    EXPECT_EQ(Grid->QarnGradientHoverFrom, TColor(0xFEFBF8));
    EXPECT_EQ(Grid->QarnGradientDownBorder, TColor(0xD5BCAA));
    EXPECT_EQ(Grid->SortHeaderColor, TColor(0xFCF9F2));
    Grid->SetStyle(gsOffice2010Silver);
    EXPECT_EQ(Grid->SortHeaderMirrorColorTo, TColor(0xAAAAAA));
    // Custom resets the selection and the sort header and touches nothing else.
    const TColor From = Grid->QarnGradientFrom;
    Grid->SetStyle(gsCustom);
    EXPECT_EQ(Grid->SelectionColor, clHighlight);
    EXPECT_EQ(Grid->SelectionTextColor, clHighlightText);
    EXPECT_EQ(Grid->SortHeaderColor, clNone);
    EXPECT_EQ(Grid->QarnGradientFrom, From);
    EXPECT_EQ(Grid->Look(), glOffice2007);
}

TEST_F(GridStyle, LooksAndTheirNames) {
    Grid->SetLook(glXP);
    EXPECT_EQ(Grid->ActiveCellColor, TColor(0xEACAB6));
    EXPECT_EQ(Grid->QarnGradientTo, clBtnFace);
    Grid->GridBorderColor = clRed;
    Grid->SetLook(glXP);   // unchanged: not even the border colour
    EXPECT_EQ(Grid->GridBorderColor, clRed);
    Grid->SetLook(glQarn);
    EXPECT_EQ(Grid->QarnGradientTo, TColor(0xC0C0C0));
    EXPECT_EQ(Grid->GridBorderColor, TColor(0xB99D7F));
    Grid->SetLook(glClassic);
    EXPECT_EQ(Grid->SelectionColor, clHighlight);
    EXPECT_EQ(Grid->FixedColor(), clBtnFace);
    Repaint();
    const TRect H = Grid->CellRect(2, 0);
    EXPECT_TRUE(Near(At(H.Left + 20, H.Top + 3), Rgb(clBtnFace), 24));
    EXPECT_EQ(TKivStringGrid::LookToString(glOffice2007), u"glOffice2007");
    EXPECT_EQ(TKivStringGrid::LookDisplayName(glXP), u"Windows XP");
    EXPECT_EQ(TKivStringGrid::LookToString(glCustom), String());
}

TEST_F(GridStyle, ComponentStyleThemesAndTones) {
    Grid->SetScrollType(ssMetro);
    Grid->SetComponentStyle(tsCustom);
    EXPECT_EQ(Grid->ScrollType(), ssMetro);
    Grid->SetComponentStyle(tsOffice2010Blue);
    EXPECT_EQ(Grid->ScrollType(), ssNormal);
    EXPECT_EQ(Grid->ComponentStyle(), tsOffice2010Blue);
    Grid->SetTheme(xpGreen);
    EXPECT_EQ(Grid->QarnGradientFrom, TColor(0xCFF0EA));
    EXPECT_EQ(Grid->SearchFooterColorTo, TColor(0x8CC0B1));
    EXPECT_EQ(Grid->ActiveCellColorTo, TColor(0x1595EE));
    TColorTones T;
    T.Background = {TColor(0xFFFFFF), TColor(0xCCCCCC), clBlack};
    T.Foreground = {TColor(0x404040), clNone, clWhite};
    T.Selected = {TColor(0x00A0FF), clNone, clWhite};
    T.Hover = {TColor(0x80C0FF), clNone, clBlack};
    Grid->SetColorTones(T);
    EXPECT_EQ(Grid->BorderStyle(), bsNone);
    EXPECT_EQ(Grid->ControlLook()->ControlStyle, KivGridLook::csGlyph);
    EXPECT_EQ(Grid->FixedColor(), TColor(0x404040));
    EXPECT_EQ(Grid->GridFixedLineColor(), TColor(0x333333));
    Grid->FocusCell(3, 3, true);
    Repaint();
    const TRect H = Grid->CellRect(2, 0);
    EXPECT_TRUE(Near(At(H.Left + 20, H.Top + 3), Rgb(TColor(0x404040)), 12));
}

// Each look as a whole: the header's first and last gradient colours, its edges and the colour of
// a selected cell, read from the pixels.
TEST_F(GridStyle, EachLookPaintsItsHeaderEdgesAndSelection) {
    const TColor Face = clBtnFace;
    struct Case {
        TGridLook Look;
        TColor Top, Bottom;     // the header at its top and bottom
        TColor EdgeColor;       // the pixel at EdgeX (from the cell's right), EdgeY (from its top)
        int EdgeX, EdgeY;
        TColor Selected;
    } Cases[] = {
        {glStandard, Face, Face, Face, 10, 5, clHighlight},
        {glSoft, Face, Face, Face, 10, 5, clHighlight},
        {glClassic, Face, Face, Face, 10, 5, clHighlight},
        {glQarn, clWhite, TColor(0xC0C0C0), clWhite, 20, 1, TColor(0xEACAB6)},
        {glXP, clWhite, Face, clWhite, 20, 1, TColor(0xEACAB6)},
    };
    Grid->SetSelection(TGridRect{2, 3, 3, 4});
    for (const Case& C : Cases) {
        Grid->SetLook(C.Look);
        EXPECT_EQ(Grid->Look(), C.Look);
        Repaint();
        const TRect H = Grid->CellRect(2, 0);
        const std::string Name = StringToUtf8(TKivStringGrid::LookToString(C.Look));
        EXPECT_TRUE(Near(At(H.Left + 20, H.Top + 3), Rgb(C.Top), 24)) << Name;
        EXPECT_TRUE(Near(At(H.Left + 20, H.Bottom - 5), Rgb(C.Bottom), 24)) << Name;
        EXPECT_TRUE(Near(At(H.Right - C.EdgeX, H.Top + C.EdgeY), Rgb(C.EdgeColor), 16)) << Name;
        const TRect S = Grid->CellRect(3, 4);
        EXPECT_TRUE(Near(At(S.Left + 30, S.Top + 12), Rgb(C.Selected), 16)) << Name;
        const TRect D = Grid->CellRect(4, 6);
        EXPECT_TRUE(Near(At(D.Left + 30, D.Top + 12), Rgb(Grid->Color()))) << Name;
    }
}
