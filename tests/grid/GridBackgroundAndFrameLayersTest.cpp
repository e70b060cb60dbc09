// The optional layers of a cell's paint, each seen in the pixels: the frame round the window, the
// row indicator, the list-view header, the always-visible editor buttons, the background picture
// and gradient inside the cells, the selection frame and its handle, the error underline and the
// sort header's text shift.
#include "host/win/UxTheme.h"
#include "tests/grid/GridPixelFixture.h"

using namespace GridTests;

namespace {
class GridLayers : public GridPixels {
protected:
    // The colour at a point of the grid's window, non-client area included.
    uint32_t AtWindow(int X, int Y) {
        RECT W;
        GetWindowRect(Grid->Handle(), &W);
        const TPoint Origin = Grid->ClientToScreen(TPoint(0, 0));
        return At(X - (Origin.X - W.Left), Y - (Origin.Y - W.Top));
    }
    void RepaintFrame() {
        RedrawWindow(Grid->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        Repaint();
    }
    // A Size x Size picture: a coloured square with a 2-pixel white rim (the transparent colour).
    static std::unique_ptr<TBitmap> Marked(TColor Color, int Size) {
        auto B = std::make_unique<TBitmap>();
        B->SetSize(Size, Size);
        B->Canvas()->Brush()->SetColor(clWhite);
        B->Canvas()->FillRect(TRect(0, 0, Size, Size));
        B->Canvas()->Brush()->SetColor(Color);
        B->Canvas()->FillRect(TRect(2, 2, Size - 2, Size - 2));
        return B;
    }
    // A picture of vertical stripes: the left half green, the right half blue.
    static std::unique_ptr<TBitmap> Striped(int Size) {
        auto B = std::make_unique<TBitmap>();
        B->SetSize(Size, Size);
        B->Canvas()->Brush()->SetColor(clLime);
        B->Canvas()->FillRect(TRect(0, 0, Size / 2, Size));
        B->Canvas()->Brush()->SetColor(clBlue);
        B->Canvas()->FillRect(TRect(Size / 2, 0, Size, Size));
        return B;
    }
    int StripCount(int c, int r, int FromRight, int Width, const std::function<bool(uint32_t)>& Test) {
        const TRect R = Grid->CellRect(c, r);
        int N = 0;
        for (int y = R.Top + 1; y < R.Bottom - 2; ++y)
            for (int x = R.Right - FromRight; x < R.Right - FromRight + Width; ++x)
                if (Test(At(x, y))) ++N;
        return N;
    }
};

bool Differs(uint32_t P, uint32_t Q) { return !Near(P, Q, 12); }
}  // namespace

TEST_F(GridLayers, FramedLooksDrawTheBorderColourRoundTheWindow) {
    struct TCase {
        TGridLook Look;
        bool Flat;
        TColor Border;
        bool Framed;
    } Cases[] = {
        {glXP, false, clRed, true},           {glSoft, false, clRed, true},  {glOffice2007, false, clRed, true},
        {glStandard, false, clRed, false},    {glClassic, false, clRed, false}, {glXP, true, clRed, false},
        {glXP, false, clNone, false},
    };
    for (const TCase& K : Cases) {
        SCOPED_TRACE(int(K.Look));
        Grid->SetLook(K.Look);
        Grid->SetFlat(K.Flat);
        Grid->SetBorderColor(K.Border);
        RepaintFrame();
        RECT W;
        GetWindowRect(Grid->Handle(), &W);
        const int MidX = (W.Right - W.Left) / 2, MidY = (W.Bottom - W.Top) / 2;
        for (TPoint P : {TPoint(1, MidY), TPoint(MidX, 1), TPoint(W.Right - W.Left - 2, MidY),
                         TPoint(MidX, W.Bottom - W.Top - 2)})
            EXPECT_EQ(Near(AtWindow(P.X, P.Y), Rgb(clRed), 30), K.Framed) << P.X << "," << P.Y;
        if (K.Framed) {
            EXPECT_TRUE(Near(AtWindow(0, MidY), Rgb(Form->Color()), 12));
        }
    }
    // When the cells need not fit inside the frame it is the window's outermost ring.
    Grid->SetLook(glXP);
    Grid->SetFlat(false);
    Grid->SetBorderColor(clRed);
    Grid->FitCellsInGrid = false;
    RepaintFrame();
    RECT W;
    GetWindowRect(Grid->Handle(), &W);
    const int MidY = (W.Bottom - W.Top) / 2;
    EXPECT_TRUE(Near(AtWindow(0, MidY), Rgb(clRed), 30));
    EXPECT_TRUE(Near(AtWindow((W.Right - W.Left) / 2, 0), Rgb(clRed), 30));
    EXPECT_FALSE(Near(AtWindow(1, MidY), Rgb(clRed), 30));
}

TEST_F(GridLayers, RowIndicatorMarksColumnZeroOfTheCurrentRow) {
    auto Indicator = Marked(clRed, 12);
    Grid->RowIndicator()->Assign(Indicator.get());
    Grid->SetRow(2);
    Repaint();
    const TRect Box2 = Box(0, 2, Is(clRed, 40));
    ASSERT_FALSE(Box2.IsEmpty());
    EXPECT_EQ(Box2.Left, 4);   // 2 pixels in, past the transparent rim
    EXPECT_EQ(Box2.Width(), 8);
    EXPECT_LT(Box2.Top, 6);
    EXPECT_EQ(Count(0, 3, Is(clRed, 40)), 0);
    EXPECT_EQ(Count(1, 2, Is(clRed, 40)), 0);
    EXPECT_EQ(Count(0, 2, Is(clWhite, 0)), 0);   // the rim is transparent
    Grid->SetRow(3);
    Repaint();
    EXPECT_EQ(Count(0, 2, Is(clRed, 40)), 0);
    EXPECT_GT(Count(0, 3, Is(clRed, 40)), 40);
    Grid->SetVAlignment(vtaCenter);
    Repaint();
    const TRect Centred = Box(0, 3, Is(clRed, 40));
    const int Free = Grid->CellRect(0, 3).Height() - 8;
    EXPECT_NEAR(Centred.Top, Free / 2, 3);
}

TEST_F(GridLayers, ListViewLookDrawsThemedHeaders) {
    Grid->SetLook(glListView);
    Repaint();
    const TRect R = Grid->CellRect(3, 0);
    TBitmap Ref;
    Ref.SetSize(R.Width() - 1, R.Height() - 2);
    HTHEME Theme = OpenThemeData(Grid->Handle(), u"header");
    ASSERT_NE(Theme, nullptr);
    RECT Box{0, 0, Ref.Width(), Ref.Height()};
    DrawThemeBackground(Theme, Ref.Canvas()->Handle(), HP_HEADERITEMRIGHT, HIS_NORMAL, &Box, nullptr);
    CloseThemeData(Theme);
    int Same = 0, Seen = 0;
    for (int y = 3; y < Ref.Height() - 3; y += 3)
        for (int x = 3; x < Ref.Width() - 3; x += 7, ++Seen)
            if (Near(At(R.Left + x, R.Top + y), Rgb(TColor(Ref.Canvas()->Pixels(x, y) & 0xFFFFFF)), 10))
                ++Same;
    EXPECT_GT(Same, Seen * 9 / 10);
    EXPECT_TRUE(Near(At(R.Left + R.Width() / 2, R.Top), Rgb(clWhite), 4));   // the white line along the top
}

TEST_F(GridLayers, AlwaysVisibleEditorButtonsArePaintedAtTheCellsRight) {
    Grid->SetColor(clWhite);
    Grid->OnHasComboBox = [](TObject*, int ACol, int, bool& Has) { Has = ACol == 1; };
    Grid->OnHasSpinEdit = [](TObject*, int ACol, int, bool& Has) { Has = ACol == 2; };
    Repaint();
    const auto NotWhite = [](uint32_t P) { return Differs(P, Rgb(clWhite)); };
    EXPECT_EQ(StripCount(1, 3, 17, 16, NotWhite), 0);   // off: nothing
    const int FixedBefore = StripCount(1, 0, 17, 16, NotWhite);
    Grid->ControlLook()->DropDownAlwaysVisible = true;
    Grid->ControlLook()->SpinButtonsAlwaysVisible = true;
    Repaint();
    EXPECT_GT(StripCount(1, 3, 17, 16, NotWhite), 100);   // the combo button
    EXPECT_GT(StripCount(2, 3, 17, 16, NotWhite), 100);   // the spin buttons
    EXPECT_EQ(StripCount(3, 3, 17, 16, NotWhite), 0);     // a plain cell
    EXPECT_EQ(StripCount(1, 0, 17, 16, NotWhite), FixedBefore);   // never in fixed cells
}

TEST_F(GridLayers, TiledBackgroundPictureShowsInNormalCellsOnly) {
    auto Picture = Striped(16);
    Grid->BackGround()->Bitmap()->Assign(Picture.get());
    Grid->SetColors(3, 4, clYellow);
    Repaint();
    EXPECT_GT(Count(2, 3, Is(clLime)), 600);
    EXPECT_GT(Count(2, 3, Is(clBlue)), 600);
    EXPECT_EQ(Count(1, 0, Is(clLime)), 0);   // fixed cells keep their colour
    EXPECT_EQ(Count(0, 3, Is(clLime)), 0);
    EXPECT_EQ(Count(3, 4, Is(clLime)), 0);   // so does a cell with a colour of its own
    EXPECT_EQ(Count(1, 1, Is(clLime)), 0);   // and the selected cell
    Grid->BackGround()->Cells = bcFixed;
    Repaint();
    EXPECT_EQ(Count(2, 3, Is(clLime)), 0);
    EXPECT_GT(Count(2, 0, Is(clLime)), 300);
}

TEST_F(GridLayers, TiledPictureContinuesFromCellToCell) {
    // The picture's offset in a cell is the width of the data columns before it: the stripes of
    // the second column go on from where the first column's left off.
    auto Picture = Striped(16);
    Grid->BackGround()->Bitmap()->Assign(Picture.get());
    Repaint();
    for (int c = 1; c <= 2; ++c) {
        SCOPED_TRACE(c);
        const TRect R = Grid->CellRect(c, 3);
        const int Before = (c - 1) * Grid->ColWidths(1);
        const int Origin = R.Left - Before % 16;   // body left (cell left + 1) less one pixel
        const int Y = (R.Top + R.Bottom) / 2;
        int Agree = 0, Seen = 0;
        for (int x = R.Left + 1; x < R.Right - 1; ++x, ++Seen)
            if (Near(At(x, Y), Rgb((x - Origin) % 16 < 8 ? clLime : clBlue))) ++Agree;
        EXPECT_GT(Agree, Seen - 3);
    }
}

TEST_F(GridLayers, BackgroundGradientSpansTheControlAcrossTheCells) {
    Grid->BackGround()->Display = bdGradientHorz;
    Grid->BackGround()->Color = clRed;
    Grid->BackGround()->ColorTo = clBlue;
    Repaint();
    const TRect L = Grid->CellRect(1, 3), R = Grid->CellRect(3, 3);
    const uint32_t Left = At(L.Left + 3, (L.Top + L.Bottom) / 2), Right = At(R.Right - 4, (R.Top + R.Bottom) / 2);
    EXPECT_GT(Red(Left), Blue(Left));
    EXPECT_GT(Blue(Right), Red(Right));
    // Along a row the colour moves steadily from red to blue, across the cell borders.
    int Previous = -1, Backwards = 0;
    for (int x = L.Left + 2; x < R.Right - 3; x += 5) {
        const TRect C = Grid->CellRect(x < Grid->CellRect(2, 3).Left ? 1 : x < R.Left ? 2 : 3, 3);
        if (x >= C.Right - 2) continue;
        const int B = Blue(At(x, (L.Top + L.Bottom) / 2));
        if (B + 3 < Previous) ++Backwards;
        Previous = B;
    }
    EXPECT_EQ(Backwards, 0);
    Grid->BackGround()->ColorTo = clNone;   // no second colour: no gradient
    Repaint();
    EXPECT_TRUE(Near(At(L.Left + 3, (L.Top + L.Bottom) / 2), Rgb(Grid->Color())));
}

TEST_F(GridLayers, SelectionRectangleFramesTheSelectionAndItsHandle) {
    Grid->SelectionRectangleColor = clRed;
    Grid->SetSelection(TGridRect{1, 1, 2, 3});
    Grid->SetSelectionRectangle(true);
    Repaint();
    const auto Red = Is(clRed, 40);
    const TRect L = Grid->CellRect(1, 2), Rr = Grid->CellRect(2, 2), B = Grid->CellRect(2, 3);
    int LeftSide = 0, Inner = 0, RightSide = 0, Bottom = 0;
    for (int y = L.Top + 3; y < L.Bottom - 3; ++y) {
        for (int x = L.Left - 1; x <= L.Left + 1; ++x) LeftSide += Red(At(x, y));
        for (int x = L.Right - 3; x <= Rr.Left + 2; ++x) Inner += Red(At(x, y));
        for (int x = Rr.Right - 3; x <= Rr.Right; ++x) RightSide += Red(At(x, y));
    }
    for (int x = B.Left + 3; x < B.Right - 8; ++x)
        for (int y = B.Bottom - 2; y <= B.Bottom + 1; ++y) Bottom += Red(At(x, y));
    EXPECT_GT(LeftSide, 20);
    EXPECT_GT(RightSide, 20);
    EXPECT_GT(Bottom, 40);
    EXPECT_EQ(Inner, 0);
    EXPECT_EQ(Count(3, 2, Red), 0);
    // The resize handle: a filled square in the bottom-right cell's corner, inside the frame's
    // lines.
    auto HandleFilled = [&] {
        int N = 0;
        for (int y = B.Bottom - 5; y < B.Bottom - 2; ++y)
            for (int x = B.Right - 5; x < B.Right - 3; ++x) N += Red(At(x, y));
        return N;
    };
    EXPECT_EQ(HandleFilled(), 0);
    Grid->SetSelectionResizer(true);
    Repaint();
    EXPECT_GE(HandleFilled(), 5);
    Grid->SetSelectionRectangle(false);
    Repaint();
    EXPECT_EQ(Count(1, 2, Red), 0);
}

// A merged cell is framed along its whole area, wherever in it the selection's corners lie.
TEST_F(GridLayers, SelectionRectangleFramesAMergedCellAlongItsWholeArea) {
    Grid->SelectionRectangleColor = clRed;
    Grid->MergeCells(1, 1, 2, 2);
    Grid->SetSelectionRectangle(true);
    Grid->SetSelectionResizer(true);
    const auto Red = Is(clRed, 40);
    for (const TGridRect S : {TGridRect{1, 1, 1, 1}, TGridRect{1, 1, 2, 2}, TGridRect{2, 2, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << "selection " << S.Left << "," << S.Top << " - " << S.Right << "," << S.Bottom);
        Grid->SetSelection(S);
        Repaint();
        const TRect M = Grid->CellRect(1, 1);
        ASSERT_GT(M.Width(), Grid->ColWidths(1) + 10) << "the merged cell does not span two columns";
        const int MidX = M.Left + Grid->ColWidths(1), MidY = M.Top + Grid->RowHeights(1);
        int LeftSide = 0, RightSide = 0, TopSide = 0, BottomSide = 0, Inner = 0;
        for (int y = M.Top + 3; y < M.Bottom - 6; ++y) {
            for (int x = M.Left - 1; x <= M.Left + 1; ++x) LeftSide += Red(At(x, y));
            for (int x = M.Right - 3; x <= M.Right; ++x) RightSide += Red(At(x, y));
            for (int x = MidX - 2; x <= MidX + 2; ++x) Inner += Red(At(x, y));
        }
        for (int x = M.Left + 3; x < M.Right - 6; ++x) {
            for (int y = M.Top - 1; y <= M.Top + 1; ++y) TopSide += Red(At(x, y));
            for (int y = M.Bottom - 2; y <= M.Bottom + 1; ++y) BottomSide += Red(At(x, y));
            for (int y = MidY - 2; y <= MidY + 2; ++y) Inner += Red(At(x, y));
        }
        EXPECT_GT(LeftSide, M.Height() / 2);
        EXPECT_GT(RightSide, M.Height() / 2);
        EXPECT_GT(TopSide, M.Width() / 2);
        EXPECT_GT(BottomSide, M.Width() / 2);
        EXPECT_EQ(Inner, 0) << "a frame line crosses the merged cell";
        int Handle = 0;
        for (int y = M.Bottom - 5; y < M.Bottom - 2; ++y)
            for (int x = M.Right - 5; x < M.Right - 3; ++x) Handle += Red(At(x, y));
        EXPECT_GE(Handle, 5) << "no resize handle in the merged cell's corner";
    }
}

TEST_F(GridLayers, ErrorMarkerUnderlinesItsCharactersInRed) {
    Grid->SetCells(1, 2, u"Hello world");
    Repaint();
    const auto Red = Is(clRed, 60);
    EXPECT_EQ(Count(1, 2, Red), 0);
    Grid->AddMarker(1, 2, 6, 5);
    Repaint();
    const TRect Under = Box(1, 2, Red);
    ASSERT_FALSE(Under.IsEmpty());
    const TRect Ink = Box(1, 2, Dark);
    EXPECT_GT(Under.Top, Ink.Top);                        // below the text
    EXPECT_GT(Under.Left, Ink.Left + Ink.Width() / 3);    // under "world", not "Hello"
    Grid->RemoveMarker(1, 2);
    Repaint();
    EXPECT_EQ(Count(1, 2, Red), 0);
}

TEST_F(GridLayers, CentredSortHeaderTextMakesRoomForTheIndicator) {
    Grid->SetRowCount(6);
    for (int c = 1; c <= 2; ++c) Grid->SetCells(c, 0, u"AB");
    Grid->OnGetAlignment = [](TObject*, int ARow, int, TAlignment& HA, TVAlignment&) {
        if (ARow == 0) HA = taCenter;
    };
    Grid->SortSettings()->Row = 0;
    Grid->SortSettings()->Column = 1;
    Grid->SortSettings()->SetShow(true);
    Repaint();
    const TRect Sorted = Box(1, 0, Dark), Plain = Box(2, 0, Dark);
    ASSERT_FALSE(Sorted.IsEmpty());
    ASSERT_FALSE(Plain.IsEmpty());
    EXPECT_EQ(Sorted.Width(), Plain.Width());
    EXPECT_NEAR(Sorted.Left - Plain.Left, 5, 1);   // the text's box starts 10 pixels further right
}
