// The cell graphic painter on the offscreen platform: each kind of graphic drawn where its
// alignment puts it, check boxes and radios in each control style, progress kinds (empty ranges
// included), comment marks, ratings, shapes, buttons, node glyphs, bitmaps, images, icons and
// pictures; per-cell borders.
#include "tests/grid/GridPixelFixture.h"
#include "tests/support/ScriptedDialogs.h"

using namespace GridTests;
using namespace KivGridLook;

namespace {
class CellGraphics : public GridPixels {};
}  // namespace

TEST_F(CellGraphics, CheckBoxesFollowTheTextAlignment) {
    Grid->ControlLook()->ControlStyle = csClassic;
    Grid->AddCheckBox(1, 1, true, false);
    Grid->AddCheckBox(1, 2, true, false);
    Grid->SetAlignments(1, 2, taRightJustify);
    Grid->AddCheckBox(2, 2, false, true);   // a data check box shows no text
    Grid->SetAlignments(2, 2, taRightJustify);
    Repaint();
    const TRect Left = Box(1, 1, Dark), Right = Box(1, 2, Dark), Data = Box(2, 2, Dark);
    ASSERT_FALSE(Left.IsEmpty());
    ASSERT_FALSE(Right.IsEmpty());
    ASSERT_FALSE(Data.IsEmpty());
    EXPECT_LT(Left.Left, 8);                        // from the cell's left edge
    EXPECT_GT(Right.Left, 70);                      // at the right edge in a right-aligned cell
    EXPECT_GT(Data.Right, 90);
    EXPECT_LE(Right.Right - Right.Left, 18);        // one box of CheckSize
    const int Ticked = Count(1, 1, Dark), Empty = Count(2, 2, Dark);
    EXPECT_GT(Ticked, Empty);                       // the tick adds ink
}

TEST_F(CellGraphics, CheckGlyphInEveryControlStyle) {
    TBitmap Glyph;
    Glyph.SetSize(12, 12);
    Glyph.Canvas()->Brush()->SetColor(TColor(0x00FF00));
    Glyph.Canvas()->FillRect(TRect(0, 0, 12, 12));
    Glyph.Canvas()->SetPixels(0, 11, TColor(0xFFFFFF));   // the corner colour is transparent
    struct Case {
        KivGridLook::TControlStyle Style;
        bool WithGlyph;
        bool Drawn;
    } Cases[] = {{csClassic, false, true}, {csFlat, false, true}, {csWinXP, false, true}, {csTorvel, false, true},
                 {csQarn, false, true},    {csTheme, false, true}, {csGlyph, true, true},  {csGlyph, false, false}};
    Grid->AddCheckBox(2, 3, true, false);   // away from the selected current cell
    for (const Case& C : Cases) {
        Grid->ControlLook()->ControlStyle = C.Style;
        if (C.WithGlyph) Grid->ControlLook()->SetCheckedGlyph(&Glyph);
        else Grid->ControlLook()->CheckedGlyph()->SetSize(0, 0);
        Repaint();
        const int Ink = Count(2, 3, [](uint32_t P) { return P != 0xFFFFFF; });
        if (C.Drawn) EXPECT_GT(Ink, 12) << int(C.Style);
        else EXPECT_EQ(Ink, 0) << int(C.Style);
        if (C.WithGlyph) { EXPECT_GT(Count(2, 3, Is(TColor(0x00FF00))), 60); }
    }
}

TEST_F(CellGraphics, RadioButtonsAndGroups) {
    Grid->ControlLook()->ControlStyle = csClassic;
    Grid->AddRadioButton(1, 1, true);
    TStringList Items;
    Items.Add(u"A");
    Items.Add(u"B");
    Grid->AddRadio(2, 1, 1, 0, &Items);
    Repaint();
    EXPECT_GT(Count(1, 1, Dark), 6);
    const TRect Group = Box(2, 1, Dark);
    ASSERT_FALSE(Group.IsEmpty());
    EXPECT_GT(Group.Right - Group.Left, 30);   // two glyphs with their texts side by side
}

TEST_F(CellGraphics, ProgressBarsFillByValueAndEmptyRangesDrawNothingWrong) {
    Grid->AddProgress(1, 1, TColor(0x0000FF), TColor(0xFFFFFF));
    Grid->SetInts(1, 1, 50);
    Grid->AddKivProgress(2, 1, 10, 10);   // minimum equals maximum
    Grid->SetInts(2, 1, 10);
    Grid->AddRangeIndicator(3, 1, 0, TColor(0x0000FF), TColor(0x00FF00), false);   // a range of 0
    Grid->SetInts(3, 1, 5);
    Grid->AddRangeIndicator(3, 2, 10, TColor(0x0000FF), TColor(0x00FF00), false);
    Grid->SetInts(3, 2, 5);
    Repaint();
    const TRect R = Grid->CellRect(1, 1);
    const int Mid = (R.Top + R.Bottom) / 2;
    EXPECT_TRUE(Near(At(R.Left + 20, Mid), Rgb(TColor(0x0000FF)), 30));
    EXPECT_FALSE(Near(At(R.Right - 20, Mid), Rgb(TColor(0x0000FF)), 30));
    // The positive range bar grows right from the centre.
    const TRect B = Box(3, 2, Is(TColor(0x00FF00)));
    ASSERT_FALSE(B.IsEmpty());
    EXPECT_GE(B.Left, 45);
    EXPECT_EQ(Count(3, 1, Is(TColor(0x00FF00))), 0);
}

TEST_F(CellGraphics, PieCommentShapeAndRating) {
    Grid->AddProgressPie(1, 1, TColor(0xFF0000), 75);
    Grid->AddComment(2, 1, u"note");
    Grid->AddShape(3, 1, csRectangle, TColor(0x00FF00), clBlack, haLeft, vaTop);
    Grid->AddRating(1, 2, 5, TColor(0x00FFFF), TColor(0x808080));
    Grid->SetFloats(1, 2, 2.3);   // 2.3 rounds to 2.5: two full stars and half a third
    Repaint();
    EXPECT_GT(Count(1, 1, Is(TColor(0xFF0000), 40)), 20);
    const TRect C = Grid->CellRect(2, 1);
    EXPECT_TRUE(Near(At(C.Right - 5, C.Top + 2), Rgb(clRed)));
    EXPECT_FALSE(Near(At(C.Left + 5, C.Top + 2), Rgb(clRed)));
    EXPECT_GT(Count(3, 1, Is(TColor(0x00FF00))), 100);
    const TRect S = Grid->CellRect(1, 2);
    const int Y = S.Top + 3 + 8;
    auto Fill = [&](int Star) { return At(S.Left + 3 + Star * 18 + 8, Y); };
    EXPECT_TRUE(Near(Fill(0), Rgb(TColor(0x00FFFF)), 20));
    EXPECT_TRUE(Near(Fill(1), Rgb(TColor(0x00FFFF)), 20));
    EXPECT_TRUE(Near(Fill(4), Rgb(TColor(0x808080)), 20));
}

TEST_F(CellGraphics, ButtonsBitmapsAndNodes) {
    Grid->AddButton(1, 1, 60, 22, u"Go", haLeft, vaTop);
    TBitmap Bmp;
    Bmp.SetSize(10, 10);
    Bmp.Canvas()->Brush()->SetColor(TColor(0xFF00FF));
    Bmp.Canvas()->FillRect(TRect(0, 0, 10, 10));
    Grid->AddBitmap(2, 1, &Bmp, false, haRight, vaTop);
    Grid->CellNode()->SetNodeType(cnFlat);
    Grid->AddNode(2, 2);
    Repaint();
    // The button face and its offset kept for hit tests.
    EXPECT_GT(Count(1, 1, [](uint32_t P) { return P != 0xFFFFFF; }), 200);
    const TRect Bmp2 = Box(2, 1, Is(TColor(0xFF00FF)));
    ASSERT_FALSE(Bmp2.IsEmpty());
    EXPECT_GT(Bmp2.Left, 80);   // right-aligned
    EXPECT_EQ(Bmp2.Right - Bmp2.Left, 10);
    EXPECT_FALSE(Box(0, 2, Dark).IsEmpty());   // the node box with its sign
}

TEST_F(CellGraphics, BordersFromTheEventAndFromGrouping) {
    Grid->OnGetCellBorder = [](TObject*, int ARow, int ACol, TPen* P, TCellBorders& B) {
        if (ARow == 1 && ACol == 1) {
            P->SetColor(TColor(0x0000FF));
            B.Include(cbBottom);
            B.Include(cbLeft);
        }
    };
    Repaint();
    const TRect R = Grid->CellRect(1, 1);
    const int MidX = (R.Left + R.Right) / 2, MidY = (R.Top + R.Bottom) / 2;
    EXPECT_TRUE(Near(At(MidX, R.Bottom - 1), Rgb(TColor(0x0000FF))));
    EXPECT_TRUE(Near(At(R.Left, MidY), Rgb(TColor(0x0000FF))));
    EXPECT_FALSE(Near(At(MidX, R.Top), Rgb(TColor(0x0000FF))));
    // No border elsewhere.
    EXPECT_EQ(Count(2, 2, Is(TColor(0x0000FF))), 0);
    // Grouping underlines node rows after the first column in its line colour.
    Grid->OnGetCellBorder = {};
    Grid->Grouping()->HeaderUnderline = true;
    Grid->Grouping()->HeaderLineColor = TColor(0x00FF00);
    Grid->AddNode(3, 2);
    Repaint();
    EXPECT_GT(Count(2, 3, Is(TColor(0x00FF00))), 40);
    EXPECT_EQ(Count(2, 4, Is(TColor(0x00FF00))), 0);
}

// Graphic kinds that show the cell's number meet empty cells and text all the time: they paint
// as for 0, and painting never raises (an error box on every paint would lock the window up).
TEST_F(CellGraphics, NumberKindsOnEmptyOrTextCellsPaintAsZero) {
    TestSupport::TScriptedDialogs Dialogs;
    struct Case {
        const char16_t* Text;
    } Texts[] = {{u""}, {u"n/a"}, {u"12abc"}};
    for (const Case& T : Texts) {
        Grid->AddProgress(1, 1, TColor(0x0000FF), TColor(0xFFFFFF));
        Grid->AddRating(2, 1, 5, TColor(0x00FFFF), TColor(0x808080));
        Grid->AddRangeIndicator(3, 1, 10, TColor(0x0000FF), TColor(0x00FF00), false);
        Grid->AddKivProgress(1, 2, 0, 100);
        Grid->AddDataImage(2, 2, 0, haLeft, vaTop);
        for (int c = 1; c <= 3; ++c) Grid->SetCells(c, 1, T.Text);
        Grid->SetCells(1, 2, T.Text);
        Grid->SetCells(2, 2, T.Text);
        Grid->SetCells(3, 3, u"after");
        Repaint();
        EXPECT_EQ(Dialogs.Asked().size(), 0u) << "an error box while painting";
        const TRect R = Grid->CellRect(1, 1);
        EXPECT_FALSE(Near(At(R.Left + 20, (R.Top + R.Bottom) / 2), Rgb(TColor(0x0000FF)), 30));
        EXPECT_GT(Count(2, 1, Is(TColor(0x808080), 20)), 40);   // five empty stars
        EXPECT_EQ(Count(3, 1, Is(TColor(0x00FF00))), 0);
        EXPECT_FALSE(Box(3, 3, Dark).IsEmpty());                // the cells after them still paint
    }
}

// The XP look's node box shows a plus when collapsed and a minus when expanded; the leaf look
// shows its green leaf, closed and opened in two different glyphs.
TEST_F(CellGraphics, XPAndLeafNodeGlyphs) {
    Grid->AddNode(2, 2);
    const auto Black = Is(TColor(0x000000), 40);
    const auto LeafGreen = [](uint32_t P) { return Green(P) > 150 && Red(P) < 100 && Blue(P) < 100; };
    Grid->CellNode()->SetNodeType(cnXP);
    Repaint();
    const int Minus = Count(0, 2, Black);
    const TRect Open = Box(0, 2, Black);
    Grid->ContractNode(2);
    Repaint();
    const int Plus = Count(0, 2, Black);
    const TRect Closed = Box(0, 2, Black);
    EXPECT_EQ(Minus, 5);                    // the minus bar
    EXPECT_EQ(Plus, 9);                     // and the plus's upright through it
    EXPECT_EQ(Open.Right - Open.Left, 5);
    EXPECT_EQ(Closed.Bottom - Closed.Top, 5);
    EXPECT_EQ(Count(0, 2, LeafGreen), 0);
    Grid->CellNode()->SetNodeType(cnLeaf);
    Repaint();
    const int ClosedLeaf = Count(0, 2, LeafGreen);
    const TRect ClosedBox = Box(0, 2, LeafGreen);
    Grid->ExpandNode(2);
    Repaint();
    const int OpenLeaf = Count(0, 2, LeafGreen);
    const TRect OpenBox = Box(0, 2, LeafGreen);
    EXPECT_GT(ClosedLeaf, 20);
    EXPECT_GT(OpenLeaf, 20);
    EXPECT_EQ(ClosedBox.Bottom - ClosedBox.Top, 9);   // the upright leaf
    EXPECT_EQ(OpenBox.Bottom - OpenBox.Top, 7);       // the opened, flatter one
    EXPECT_EQ(Count(0, 2, Is(TColor(0xFF00FF))), 0);   // the magenta ground stays transparent
}

// The 3D node look raises a ground in the node colour round its box (white above and left, grey
// below and right) and leaves the node cell's text, painted before the glyph, as the flat look does.
TEST_F(CellGraphics, ThreeDNodeRaisesAGroundRoundItsBoxAndKeepsTheText) {
    Grid->AddNode(2, 2);
    Grid->SetCells(0, 2, u"Node text");
    Grid->CellNode()->Color = TColor(0x20A0F0);
    const auto Ground = Is(TColor(0x20A0F0));
    const TRect Cell = Grid->CellRect(0, 2);
    auto Pixels = [&](int FromX) {
        std::vector<uint32_t> P;
        for (int y = Cell.Top; y < Cell.Bottom - 1; ++y)
            for (int x = Cell.Left + FromX; x < Cell.Right - 1; ++x) P.push_back(At(x, y));
        return P;
    };
    Grid->CellNode()->SetNodeType(cnFlat);
    Repaint();
    const TRect FlatBox = Box(0, 2, Ground);
    Grid->CellNode()->SetNodeType(cn3D);
    Repaint();
    const TRect G = Box(0, 2, Ground);
    ASSERT_FALSE(G.IsEmpty());
    // The ground inside its frame: 10 x 10, reaching 2 pixels beyond the box the flat look outlines
    // (whose colour starts inside the outline).
    EXPECT_EQ(G.Right - G.Left, 10);
    EXPECT_EQ(G.Bottom - G.Top, 10);
    EXPECT_EQ(G.Left, FlatBox.Left - 2);
    EXPECT_EQ(G.Top, FlatBox.Top - 2);
    for (int x = G.Left - 1; x < G.Right; ++x) EXPECT_EQ(At(Cell.Left + x, Cell.Top + G.Top - 1), 0xFFFFFFu) << x;
    for (int y = G.Top - 1; y < G.Bottom; ++y) EXPECT_EQ(At(Cell.Left + G.Left - 1, Cell.Top + y), 0xFFFFFFu) << y;
    for (int x = G.Left; x <= G.Right; ++x) EXPECT_EQ(At(Cell.Left + x, Cell.Top + G.Bottom), 0x808080u) << x;
    for (int y = G.Top; y <= G.Bottom; ++y) EXPECT_EQ(At(Cell.Left + G.Right, Cell.Top + y), 0x808080u) << y;
    // The box's sign on the ground: a minus while expanded, a plus when collapsed.
    auto Sign = [&] {
        int N = 0;
        for (int y = G.Top; y < G.Bottom; ++y)
            for (int x = G.Left; x < G.Right; ++x) N += Near(At(Cell.Left + x, Cell.Top + y), 0, 40);
        return N;
    };
    EXPECT_EQ(Sign(), 5);
    // Right of the ground the cell looks as with the flat look: the text is still there.
    const std::vector<uint32_t> ThreeD = Pixels(G.Right + 2);
    Grid->ContractNode(2);
    Repaint();
    EXPECT_EQ(Sign(), 9);
    EXPECT_EQ(Box(0, 2, Ground), G);
    Grid->ExpandNode(2);
    Grid->CellNode()->SetNodeType(cnFlat);
    Repaint();
    EXPECT_EQ(Pixels(G.Right + 2), ThreeD);
    EXPECT_GT(std::count_if(ThreeD.begin(), ThreeD.end(), Dark), 20);
}

namespace {
// A square bitmap of one colour.
std::unique_ptr<TBitmap> Square(int Size, TColor Color) {
    auto B = std::make_unique<TBitmap>();
    B->SetSize(Size, Size);
    B->Canvas()->Brush()->SetColor(Color);
    B->Canvas()->FillRect(TRect(0, 0, Size, Size));
    return B;
}
}  // namespace

// The picture kinds: an image of the grid's list, the image a cell's number names, several images
// side by side or stacked, an icon, and a picture at its place or stretched over the cell.
TEST_F(CellGraphics, ImagesIconsAndPicturesDrawWhereTheirKindSays) {
    const TColor RedC = TColor(0x0000FF), GreenC = TColor(0x00FF00);
    TImageList Images(nullptr);
    Images.SetWidth(12);
    Images.SetHeight(12);
    Images.Add(Square(12, RedC).get(), nullptr);
    Images.Add(Square(12, GreenC).get(), nullptr);
    Grid->SetGridImages(&Images);
    Grid->AddImageIdx(1, 1, 1, haLeft, vaTop);
    Grid->AddDataImage(2, 1, 0, haLeft, vaTop);
    Grid->AddMultiImage(3, 1, 0, haLeft, vaTop);
    Grid->GetCellImages(3, 1)->Add(0);
    Grid->GetCellImages(3, 1)->Add(1);
    Grid->AddMultiImage(3, 2, 1, haLeft, vaTop);
    Grid->GetCellImages(3, 2)->Add(0);
    Grid->GetCellImages(3, 2)->Add(1);
    Repaint();
    const auto IsRed = Is(RedC), IsGreen = Is(GreenC);
    EXPECT_EQ(Count(1, 1, IsGreen), 144);
    EXPECT_EQ(Count(1, 1, IsRed), 0);
    EXPECT_EQ(Count(2, 1, IsRed), 144);   // the cell holds 0
    Grid->SetCells(2, 1, u"1");
    Repaint();
    EXPECT_EQ(Count(2, 1, IsGreen), 144);
    EXPECT_EQ(Count(2, 1, IsRed), 0);
    // Direction 0 puts the images side by side, any other stacks them.
    const TRect RowR = Box(3, 1, IsRed), RowG = Box(3, 1, IsGreen);
    EXPECT_EQ(RowG.Left, RowR.Right);
    EXPECT_EQ(RowG.Top, RowR.Top);
    const TRect ColR = Box(3, 2, IsRed), ColG = Box(3, 2, IsGreen);
    EXPECT_EQ(ColG.Top, ColR.Bottom);
    EXPECT_EQ(ColG.Left, ColR.Left);

    // An icon from a colour and a mask bitmap: its opaque pixels show, the masked ones show the cell.
    auto IconColour = Square(10, TColor(0xFF0000));
    auto IconMask = Square(10, clBlack);
    IconMask->Canvas()->Brush()->SetColor(clWhite);
    IconMask->Canvas()->FillRect(TRect(0, 5, 10, 10));   // the lower half transparent
    ICONINFO II{};
    II.fIcon = TRUE;
    II.hbmMask = IconMask->Handle();
    II.hbmColor = IconColour->Handle();
    TIcon Icon;
    Icon.SetHandle(CreateIconIndirect(&II));
    Grid->AddIcon(1, 2, &Icon, haRight, vaTop);
    // A picture at the top left, and one stretched over its cell.
    TPicture Small, Wide;
    Small.SetBitmap(Square(8, TColor(0xFF00FF)).get());
    Wide.SetBitmap(Square(8, TColor(0x00FFFF)).get());
    Grid->AddPicture(1, 3, &Small, false, noStretch, 0, haLeft, vaTop);
    Grid->AddPicture(2, 3, &Wide, false, Stretch, 0, haLeft, vaTop);
    Repaint();
    const TRect I = Box(1, 2, Is(TColor(0xFF0000)));
    ASSERT_FALSE(I.IsEmpty());
    EXPECT_EQ(I.Right - I.Left, 10);
    EXPECT_EQ(I.Bottom - I.Top, 5);
    EXPECT_GT(I.Left, 80);   // at the right
    const TRect P = Box(1, 3, Is(TColor(0xFF00FF)));
    EXPECT_EQ(P.Right - P.Left, 8);
    EXPECT_LT(P.Left, 4);
    EXPECT_LT(P.Top, 4);
    const TRect S = Box(2, 3, Is(TColor(0x00FFFF)));
    EXPECT_GT(S.Right - S.Left, 90);   // stretched over (nearly) the whole cell
    EXPECT_GT(S.Bottom - S.Top, 24);
    Grid->SetGridImages(nullptr);
}

// Bitmap buttons centre their glyph when they have no caption; the expand button is a 13 x 13
// square in the top-right corner with its chevron; the level progress bar fills by its value; the
// tri-state check box shows each of its three states differently.
TEST_F(CellGraphics, BitButtonExpandLevelProgressAndTriState) {
    auto Glyph = Square(10, TColor(0xFF0000));
    Glyph->Canvas()->SetPixels(0, 9, clWhite);   // the lower-left colour is the transparent one
    Grid->AddBitButton(1, 2, 60, 22, u"", Glyph.get(), haLeft, vaTop);   // off the current cell
    Grid->AddExpand(2, 1, 80);
    Grid->ProgressAppearance()->SetShowGradient(false);
    Grid->ProgressAppearance()->SetShowPercentage(false);
    Grid->AddKivProgress(3, 1, 0, 100);
    Grid->SetInts(3, 1, 50);
    Grid->ControlLook()->ControlStyle = csClassic;
    Grid->AddCheckBox(1, 3, cbUnchecked);
    Grid->AddCheckBox(2, 3, cbChecked);
    Grid->AddCheckBox(3, 3, cbGrayed);
    Repaint();
    // The glyph in the middle of the 60 x 22 button placed at the cell's top left.
    const TRect G = Box(1, 2, Is(TColor(0xFF0000)));
    ASSERT_FALSE(G.IsEmpty());
    EXPECT_EQ(G.Right - G.Left, 10);
    const TRect Face = Box(1, 2, [](uint32_t P) { return P != 0xFFFFFF; });
    EXPECT_NEAR((G.Left + G.Right) / 2, (Face.Left + Face.Right) / 2, 2);
    EXPECT_NEAR((G.Top + G.Bottom) / 2, (Face.Top + Face.Bottom) / 2, 2);
    // The expand button: ink only in the 13 x 13 corner, and dark chevron pixels inside it.
    const TRect E = Box(2, 1, [](uint32_t P) { return P != 0xFFFFFF; });
    const TRect Cell = Grid->CellRect(2, 1);
    ASSERT_FALSE(E.IsEmpty());
    EXPECT_GE(E.Left, Cell.Right - Cell.Left - 14);
    EXPECT_LE(E.Bottom, 14);
    EXPECT_GE(Count(2, 1, Dark), 6);
    // Half the level bar in the first level's colour.
    const TRect Bar = Box(3, 1, Is(TColor(0x00FF00), 30));
    ASSERT_FALSE(Bar.IsEmpty());
    EXPECT_NEAR(Bar.Right - Bar.Left, (Cell.Right - Cell.Left) / 2, 6);
    EXPECT_LT(Bar.Left, 6);
    // Three states, three pictures.
    auto Ink = [&](int c) {
        std::vector<uint32_t> P;
        const TRect R = Grid->CellRect(c, 3);
        for (int y = R.Top; y < R.Bottom - 1; ++y)
            for (int x = R.Left; x < R.Right - 1; ++x) P.push_back(At(x, y));
        return P;
    };
    const auto Unchecked = Ink(1), Checked = Ink(2), Grayed = Ink(3);
    EXPECT_NE(Unchecked, Checked);
    EXPECT_NE(Grayed, Checked);
    EXPECT_NE(Grayed, Unchecked);
}
