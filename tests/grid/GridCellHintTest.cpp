// Cell hints as a user meets them: the pointer rests on a cell, the application asks the grid for
// its hint, and the hint window shows the cell's text, comment or large text at its place, in the
// grid's markup window when the text needs one.
#include "drawing/KivUtil.h"
#include "grid/render/HTMLHintWindow.h"
#include "host/vcl/HintWindowClass.h"
#include "host/vcl/ImgList.h"
#include "tests/grid/GridHoverHint.h"
#include "tests/grid/GridInputTest.h"

using namespace GridTests;

namespace {
class GridCellHint : public GridInput {
protected:
    TPoint ScreenOf(int X, int Y) { return Grid->ClientToScreen(TPoint(X, Y)); }
    uint32_t HintPixel(THintWindow* W, int X, int Y) {
        return WinHost::WindowBackBuffer(W->Handle())->Pixel(X, Y) & 0xFFFFFF;
    }
};
}  // namespace

TEST_F(GridCellHint, HoverShowsTheCellTextAndFiresOnGridHint) {
    Grid->HintShowCells = true;
    Grid->HintColor = TColor(0xC0FFC0);
    std::vector<std::pair<int, int>> Seen;
    Grid->OnGridHint = [&Seen](TObject*, int ARow, int ACol, String& Hint) {
        Seen.push_back({ACol, ARow});
        Hint += u" (hint)";
    };
    const POINT P = Mid(2, 3);
    const THoverHint H = HoverHint(Grid, P);
    ASSERT_TRUE(H.Shown);
    EXPECT_EQ(StringToUtf8(H.Text), "2,3 (hint)");
    EXPECT_EQ(Seen, (std::vector<std::pair<int, int>>{{2, 3}}));
    // The hint of a shown cell sits on the cell's top, by the pointer.
    EXPECT_EQ(H.Window.Left, ScreenOf(P.X, 0).X);
    EXPECT_EQ(H.Window.Top, ScreenOf(0, Grid->CellRect(2, 3).Top).Y);
    EXPECT_EQ(H.HintWindow->Color(), TColor(0xC0FFC0));
    // Another cell: the first move into it ends the old hint, and the new one follows.
    const THoverHint Next = HoverHint(Grid, Mid(4, 5));
    ASSERT_TRUE(Next.Shown);
    EXPECT_EQ(StringToUtf8(Next.Text), "4,5 (hint)");
    EXPECT_EQ(Seen.back(), (std::pair<int, int>{4, 5}));
}

TEST_F(GridCellHint, AGridWithoutCellHintsShowsItsOwnHint) {
    Grid->SetHint(u"The grid");
    const THoverHint H = HoverHint(Grid, Mid(2, 3));
    ASSERT_TRUE(H.Shown);
    EXPECT_EQ(StringToUtf8(H.Text), "The grid");
    // Placed under the cell, by the pointer.
    EXPECT_EQ(H.Window.Top, ScreenOf(0, Grid->CellRect(2, 3).Bottom + 6).Y);
}

TEST_F(GridCellHint, ACommentShowsAtTheCellsTopRightCorner) {
    Grid->AddComment(1, 3, u"note");
    const THoverHint H = HoverHint(Grid, Mid(1, 3));
    ASSERT_TRUE(H.Shown);
    EXPECT_EQ(StringToUtf8(H.Text), "note");
    const TRect R = Grid->CellRect(1, 3);
    EXPECT_EQ(TPoint(H.Window.Left, H.Window.Top), ScreenOf(R.Right, R.Top));
}

TEST_F(GridCellHint, LargeTextShowsWhereHintShowLargeTextPosSays) {
    Grid->HintShowLargeText = true;
    Grid->SetCells(2, 3, u"a text much too long for its cell");
    const POINT P = Mid(2, 3);
    const TRect R = Grid->CellRect(2, 3);
    struct TCase {
        THintShowLargeTextPos Pos;
        TPoint Expected;
    } Cases[] = {{hpCell, TPoint(R.Left, R.Top)}, {hpCursor, TPoint(P.X, R.Bottom + 6)}};
    for (const TCase& K : Cases) {
        SCOPED_TRACE(int(K.Pos));
        Grid->HintShowLargeTextPos = K.Pos;
        const THoverHint H = HoverHint(Grid, P);
        ASSERT_TRUE(H.Shown);
        EXPECT_EQ(StringToUtf8(H.Text), "a text much too long for its cell");
        EXPECT_EQ(TPoint(H.Window.Left, H.Window.Top), ScreenOf(K.Expected.X, K.Expected.Y));
    }
    // A text that fits has no large-text hint: the grid is asked, and nothing shows.
    const THoverHint Fits = HoverHint(Grid, Mid(3, 3));
    EXPECT_TRUE(Fits.Asked);
    EXPECT_FALSE(Fits.Shown);
}

TEST_F(GridCellHint, HintMaxWidthWrapsAPlainHint) {
    Grid->HintShowCells = true;
    Grid->SetCells(2, 3, u"several words that make a long hint text");
    const THoverHint Wide = HoverHint(Grid, Mid(2, 3));
    ASSERT_TRUE(Wide.Shown);
    Grid->ControlLook()->HintMaxWidth = 60;
    const THoverHint Narrow = HoverHint(Grid, Mid(2, 3));
    ASSERT_TRUE(Narrow.Shown);
    EXPECT_GT(Wide.Window.Width(), 100);
    EXPECT_LE(Narrow.Window.Width(), 60 + 8);
    EXPECT_GT(Narrow.Window.Height(), 2 * (Wide.Window.Height() - 4));
}

TEST_F(GridCellHint, MarkupShowsInTheGridsHintWindowWithItsImages) {
    TImageList Images(8, 8);
    TBitmap Red;
    Red.SetSize(8, 8);
    Red.Canvas()->Brush()->SetColor(clRed);
    Red.Canvas()->FillRect(TRect(0, 0, 8, 8));
    Images.Add(&Red, nullptr);
    Grid->SetGridImages(&Images);
    Grid->HintShowCells = true;
    Grid->HTMLHint = true;
    Grid->SetCells(2, 3, u"<b>Red</b> <img src=\"idx:0\">");
    struct TCase {
        bool Internal;
        bool MarkupWindow;
    } Cases[] = {{true, true}, {false, false}};
    for (const TCase& K : Cases) {
        SCOPED_TRACE(K.Internal);
        Grid->UseInternalHintClass = K.Internal;
        const THoverHint H = HoverHint(Grid, Mid(2, 3));
        ASSERT_TRUE(H.Shown);
        EXPECT_EQ(StringToUtf8(H.Text), "<b>Red</b> <img src=\"idx:0\">");
        auto* Markup = dynamic_cast<THTMLHintWindow*>(H.HintWindow);
        EXPECT_EQ(Markup != nullptr, K.MarkupWindow);
        if (!Markup) continue;
        EXPECT_EQ(Markup->Images(), &Images);
        // The picture is drawn: red pixels inside the window.
        int RedPixels = 0;
        for (int y = 0; y < H.Window.Height(); ++y)
            for (int x = 0; x < H.Window.Width(); ++x)
                if (HintPixel(H.HintWindow, x, y) == 0xFF0000) ++RedPixels;
        EXPECT_GE(RedPixels, 8 * 8 - 8);
    }
    Grid->SetGridImages(nullptr);
}

TEST_F(GridCellHint, AWideTextShowsDecodedOnOneLineInTheGridsFont) {
    Grid->HintShowCells = true;
    const String Decoded = u"Wide \u00fcn\u00efc\u00f6d\u00e9 text";
    Grid->SetCells(2, 3, EncodeWideCellText(Decoded));
    const THoverHint H = HoverHint(Grid, Mid(2, 3));
    ASSERT_TRUE(H.Shown);
    auto* W = dynamic_cast<THTMLHintWindow*>(H.HintWindow);
    ASSERT_NE(W, nullptr);
    TBitmap Probe;
    Probe.Canvas()->Font()->Assign(W->Font());
    Probe.Canvas()->Font()->SetName(Grid->Font()->Name());
    EXPECT_EQ(W->TextWidth(), Probe.Canvas()->TextWidth(Decoded));
    EXPECT_EQ(W->TextHeight(), Probe.Canvas()->TextHeight(Decoded));
    EXPECT_EQ(H.Window.Width(), W->TextWidth() + 8);
}

TEST_F(GridCellHint, UseHTMLHintsMakesEveryHintAMarkupWindow) {
    Grid->HintShowCells = true;
    Grid->UseInternalHintClass = false;
    Grid->SetUseHTMLHints(true);
    const THoverHint H = HoverHint(Grid, Mid(2, 3));
    const bool Markup = dynamic_cast<THTMLHintWindow*>(H.HintWindow) != nullptr;
    Grid->SetUseHTMLHints(false);   // the application's hint window goes with the kind
    ASSERT_TRUE(H.Shown);
    EXPECT_TRUE(Markup);
    EXPECT_EQ(StringToUtf8(H.Text), "2,3");
    const THoverHint Plain = HoverHint(Grid, Mid(2, 3));
    ASSERT_TRUE(Plain.Shown);
    EXPECT_EQ(dynamic_cast<THTMLHintWindow*>(Plain.HintWindow), nullptr);
}

TEST_F(GridCellHint, TheFloatingFootersRowRunsNoHintEvents) {
    Grid->HintShowCells = true;
    int Events = 0;
    Grid->OnGridHint = [&Events](TObject*, int, int, String&) { ++Events; };
    Grid->SetRowCount(8);
    Grid->FloatingFooter()->SetVisible(true);
    TestSupport::PumpUntilIdle();
    ASSERT_TRUE(HoverHint(Grid, Mid(2, 7)).Asked);
    EXPECT_EQ(Events, 0);
    ASSERT_TRUE(HoverHint(Grid, Mid(2, 6)).Asked);
    EXPECT_EQ(Events, 1);
    Grid->FloatingFooter()->SetVisible(false);
    TestSupport::PumpUntilIdle();
    ASSERT_TRUE(HoverHint(Grid, Mid(2, 7)).Asked);
    EXPECT_EQ(Events, 2);
}
