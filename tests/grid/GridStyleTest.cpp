// Looks, colour styles, XP schemes and colour tones applied as a whole, checked in the colours
// they set and in the pixels of a few cells; every alignment pair, merged areas and turned text.
#include "grid/edit/KivGridCombo.h"
#include "grid/edit/KivGridDropDownEditors.h"
#include "grid/edit/KivGridEditorControls.h"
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

namespace {
bool Ink(uint32_t P) { return ((P >> 16) & 0xFF) + ((P >> 8) & 0xFF) + (P & 0xFF) < 3 * 110; }

// The box of the dark (text) pixels inside a cell's lines, relative to the cell; empty when none.
TRect InkBox(TKivStringGrid* G, TForm* F, int c, int r) {
    TestSupport::PumpUntilIdle();
    const TRect R = G->CellRect(c, r);
    TRect B(1 << 20, 1 << 20, -1, -1);
    for (int y = R.Top; y < R.Bottom - 1; ++y)
        for (int x = R.Left; x < R.Right - 1; ++x)
            if (Ink(ShownPixel(F, G, x, y))) {
                B.Left = std::min(B.Left, x - R.Left);
                B.Top = std::min(B.Top, y - R.Top);
                B.Right = std::max(B.Right, x - R.Left + 1);
                B.Bottom = std::max(B.Bottom, y - R.Top + 1);
            }
    return B.Right < 0 ? TRect() : B;
}
}  // namespace

// The remaining looks: the list-view look draws the desktop's header with a white line along its
// top, the Vista look lines its fixed cells with white at both sides (inside the grid line), and
// the Vista, Windows 7 and Office 2007 looks fill them with their gradients from the first colour
// at the top to another at the bottom.
TEST_F(GridStyle, ListViewVistaWin7AndOffice2007LooksPaintTheirFixedCells) {
    struct Case {
        TGridLook Look;
        bool Gradient;
        bool WhiteSides;
    } Cases[] = {{glListView, false, false}, {glVista, true, true}, {glWin7, true, false}, {glOffice2007, true, false}};
    for (const Case& C : Cases) {
        Grid->SetLook(C.Look);
        Repaint();
        const std::string Name = StringToUtf8(TKivStringGrid::LookToString(C.Look));
        const TRect H = Grid->CellRect(3, 0);
        const uint32_t Top = At(H.Left + 30, H.Top + 2), Bottom = At(H.Left + 30, H.Bottom - 4);
        if (C.Gradient) {
            EXPECT_TRUE(Near(Top, Rgb(Grid->QarnGradientFrom), 24)) << Name;
            EXPECT_FALSE(Near(Top, Bottom, 4)) << Name;
        } else {
            for (int x = H.Left + 2; x < H.Right - 2; ++x) ASSERT_EQ(At(x, H.Top), 0xFFFFFFu) << Name << " " << x;
        }
        const int MidY = (H.Top + H.Bottom) / 2;
        const bool Sides = At(H.Left, MidY) == 0xFFFFFFu && At(H.Right - 2, MidY) == 0xFFFFFFu;
        EXPECT_EQ(Sides, C.WhiteSides) << Name;
        EXPECT_EQ(At(H.Right - 1, MidY) == 0xFFFFFFu, false) << Name;   // the grid line stays
    }
}

// Each of the nine pairs of horizontal and vertical alignment puts the text against its edges.
TEST_F(GridStyle, EveryAlignmentPairPlacesTheText) {
    Grid->SetDefaultRowHeight(60);
    Grid->SetDefaultColWidth(110);
    Grid->SetWordWrap(false);
    Grid->FocusCell(1, 1, true);   // selection and focus away from the checked cell
    const TAlignment Hs[] = {taLeftJustify, taCenter, taRightJustify};
    const TVAlignment Vs[] = {vtaTop, vtaCenter, vtaBottom};
    for (TAlignment HA : Hs)
        for (TVAlignment VA : Vs) {
            Grid->SetDefaultAlignment(HA);
            Grid->SetVAlignment(VA);
            Grid->SetCells(2, 2, u"MMM");
            Repaint();
            const TRect R = Grid->CellRect(2, 2);
            const TRect B = InkBox(Grid, Form, 2, 2);
            ASSERT_FALSE(B.IsEmpty()) << int(HA) << "," << int(VA);
            const int W = R.Right - R.Left, H = R.Bottom - R.Top;
            const int Left = B.Left, Right = W - B.Right, Top = B.Top, Bottom = H - B.Bottom;
            const std::string Where = std::to_string(int(HA)) + "," + std::to_string(int(VA));
            if (HA == taLeftJustify) { EXPECT_LT(Left, 8) << Where; }
            if (HA == taRightJustify) { EXPECT_LT(Right, 10) << Where; }
            if (HA == taCenter) { EXPECT_LE(std::abs(Left - Right), 3) << Where; }
            if (HA != taCenter) { EXPECT_GT(std::max(Left, Right), 50) << Where; }   // and far from the other edge
            if (VA == vtaTop) { EXPECT_LT(Top, 10) << Where; }
            if (VA == vtaBottom) { EXPECT_LT(Bottom, 12) << Where; }
            if (VA == vtaCenter) { EXPECT_LE(std::abs(Top - Bottom), 4) << Where; }
            if (VA != vtaCenter) { EXPECT_GT(std::max(Top, Bottom), 30) << Where; }
        }
}

// A merged area paints once as one cell: its base cell's colour over all of it with no grid
// lines inside, and only the base cell's text, centred in the whole area.
TEST_F(GridStyle, MergedAreasPaintOnceWithoutInnerLines) {
    Grid->FocusCell(5, 1, true);
    Grid->SetColors(2, 2, TColor(0x80FFFF));
    Grid->SetAlignments(2, 2, taCenter);
    Grid->SetCells(2, 2, u"WW");
    Grid->SetCells(3, 2, u"hidden");
    Grid->MergeCells(2, 2, 2, 2);
    Repaint();
    const TRect A = Grid->CellRect(2, 2), Right = Grid->CellRect(3, 2), Below = Grid->CellRect(2, 3);
    const uint32_t Yellow = Rgb(TColor(0x80FFFF));
    // The area spans both columns and rows; where the inner lines were, the fill goes on.
    ASSERT_GE(A.Right, Right.Right - 1);
    ASSERT_GE(A.Bottom, Below.Bottom - 1);
    const int InnerX = Grid->CellRect(2, 1).Right - 1, InnerY = Grid->CellRect(1, 2).Bottom - 1;
    EXPECT_EQ(At(InnerX, A.Bottom - 3), Yellow);   // below the text
    EXPECT_EQ(At(A.Left + 5, InnerY), Yellow);
    EXPECT_EQ(At(A.Right - 3, A.Bottom - 3), Yellow);
    // The area's own lines at its right and bottom.
    EXPECT_EQ(At(A.Right - 1, A.Top + 5), Rgb(Grid->GridLineColor()));
    EXPECT_EQ(At(A.Left + 5, A.Bottom - 1), Rgb(Grid->GridLineColor()));
    // One short text in the middle of the whole area; the hidden cell's text is not drawn.
    const TRect B = InkBox(Grid, Form, 2, 2);
    ASSERT_FALSE(B.IsEmpty());
    EXPECT_LT(B.Right - B.Left, 30);
    EXPECT_LE(std::abs(B.Left - ((A.Right - A.Left) - B.Right)), 3);
    EXPECT_GT(B.Left, 30);
}

// Turned text at the four main angles and between them: the ink's shape follows the angle and
// stays inside the cell.
TEST_F(GridStyle, RotatedTextAtEachQuarterAndBetween) {
    Grid->SetDefaultRowHeight(90);
    Grid->SetDefaultColWidth(90);
    Grid->FocusCell(5, 1, true);
    Grid->SetCells(2, 2, u"MMMMM");
    struct Case {
        int Angle;
        int Shape;   // 1 wider than tall, -1 taller than wide, 0 about square
    } Cases[] = {{0, 1}, {90, -1}, {180, 1}, {270, -1}, {45, 0}};
    int InkAt0 = 0;
    for (const Case& C : Cases) {
        Grid->SetRotated(2, 2, C.Angle);
        Repaint();
        const TRect B = InkBox(Grid, Form, 2, 2);
        ASSERT_FALSE(B.IsEmpty()) << C.Angle;
        const TRect R = Grid->CellRect(2, 2);
        const int W = B.Right - B.Left, H = B.Bottom - B.Top;
        if (C.Shape > 0) { EXPECT_GT(W, 2 * H) << C.Angle; }
        if (C.Shape < 0) { EXPECT_GT(H, 2 * W) << C.Angle; }
        if (C.Shape == 0) { EXPECT_NEAR(W, H, std::max(W, H) / 3) << C.Angle; }
        EXPECT_GE(B.Left, 0);
        EXPECT_LE(B.Right, R.Right - R.Left - 1);
        if (C.Angle == 0) InkAt0 = W;
        if (C.Angle == 90 || C.Angle == 270) { EXPECT_NEAR(H, InkAt0, 3) << C.Angle; }   // the same run, turned
    }
}

// Colour tones and styles reach the editors already made: the button, spin, combo and date
// editors take the tones' button colours, the dropdown editors the tones and the style; editors
// made later are left to their own making.
TEST_F(GridStyle, TonesAndStylesReachTheEditorsMadeSoFar) {
    TGridEditBtn* Btn = Grid->BtnEdit();
    TGridSpin* Spin = Grid->SpinEdit();
    TGridCombo* Combo = Grid->Combobox();
    TGridDatePicker* Date = Grid->GetDatePicker();
    TGridMemoDropDown* Memo = Grid->MemoDropDown();
    TGridColorDropDown* Colours = Grid->ColorPickerDropDown();
    TGridTrackbarDropDown* Track = Grid->TrackbarDropDown();

    TColorTones T;
    T.Background = {TColor(0xF0F0F0), TColor(0x909090), clBlack};
    T.Foreground = {TColor(0x505050), clNone, clWhite};
    T.Selected = {TColor(0x0080FF), clNone, clWhite};
    T.Hover = {TColor(0x60B0FF), clNone, clBlack};
    Grid->SetColorTones(T);

    struct Buttons {
        const char* Name;
        TColor Color, Hot, Down, Border;
    } Seen[] = {
        {"button edit", Btn->Button()->ButtonColor, Btn->Button()->ButtonColorHot, Btn->Button()->ButtonColorDown,
         Btn->Button()->ButtonBorderColor},
        {"spin", Spin->Button()->ButtonColor, Spin->Button()->ButtonColorHot, Spin->Button()->ButtonColorDown,
         Spin->Button()->ButtonBorderColor},
        {"combo", Combo->ButtonColor, Combo->ButtonColorHot, Combo->ButtonColorDown, Combo->ButtonBorderColor},
        {"date", Date->ButtonColor, Date->ButtonColorHot, Date->ButtonColorDown, Date->ButtonBorderColor},
    };
    for (const Buttons& B : Seen) {
        SCOPED_TRACE(B.Name);
        EXPECT_EQ(B.Color, TColor(0xF0F0F0));
        EXPECT_EQ(B.Hot, TColor(0x60B0FF));
        EXPECT_EQ(B.Down, TColor(0x0080FF));
        EXPECT_EQ(B.Border, TColor(0x909090));
    }
    EXPECT_TRUE(Combo->Flat());
    EXPECT_EQ(Combo->BorderColor(), Grid->Color());
    EXPECT_TRUE(Date->MetroStyle());
    EXPECT_EQ(Date->BorderColor(), TColor(0xF0F0F0));
    // The dropdown editors' borders follow the tones' background border.
    for (TKivCustomDropDown* D : {static_cast<TKivCustomDropDown*>(Memo), static_cast<TKivCustomDropDown*>(Colours),
                                  static_cast<TKivCustomDropDown*>(Track)})
        EXPECT_EQ(D->BorderColor(), TColor(0x909090));
    EXPECT_TRUE(Grid->ControlLook()->FlatButton);
    EXPECT_EQ(Grid->FloatingFooter()->Color, TColor(0x505050));

    // A style reaches the dropdown editors made so far, except the track bar.
    Track->SetComponentStyle(tsOffice2003Olive);
    Grid->SetComponentStyle(tsOffice2007Obsidian);
    EXPECT_EQ(Memo->GetComponentStyle(), tsOffice2007Obsidian);
    EXPECT_EQ(Colours->GetComponentStyle(), tsOffice2007Obsidian);
    EXPECT_EQ(Track->GetComponentStyle(), tsOffice2003Olive);
}
