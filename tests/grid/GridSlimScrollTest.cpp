// The slim scroll bars of the Metro scroll type, worked as a user works them: a thumb where the
// visible rows or columns lie, a press before or after it that pages, a drag of it, the wheel
// over it, and no thumb when everything shows.
#include "grid/render/ScrollControl.h"
#include "tests/grid/GridInputTest.h"
#include "tests/grid/GridPixelFixture.h"

using namespace GridTests;

namespace {
TColorTones WhiteTones() {
    TColorTones T;
    T.Background = {clWhite, TColor(0x808080), clBlack};
    T.Foreground = {TColor(0xE0E0E0), TColor(0x808080), clBlack};
    T.Selected = {TColor(0xF0D0B0), TColor(0x808080), clBlack};
    T.Hover = {TColor(0xF8E8D8), TColor(0x808080), clBlack};
    T.Disabled = {TColor(0xF0F0F0), TColor(0xC0C0C0), TColor(0x808080)};
    return T;
}

class GridSlimScroll : public GridInput {
protected:
    TScrollControl* V = nullptr;
    TScrollControl* H = nullptr;

    void SetUp() override {
        GridInput::SetUp();
        Grid->SetColorTones(WhiteTones());
        TestSupport::PumpUntilIdle();
        V = Grid->SlimScrollVert();
        H = Grid->SlimScrollHorz();
    }
    uint32_t At(int X, int Y) { return ShownPixel(Form, Grid, X, Y); }
    bool Silver(int X, int Y) { return At(X, Y) == Rgb(clSilver); }
    // The rows of the vertical strip (grid coordinates) that show the thumb's colour.
    std::vector<int> ThumbRows() {
        std::vector<int> Rows;
        for (int y = V->Top(); y < V->Top() + V->Height(); ++y)
            if (Silver(V->Left() + 1, y)) Rows.push_back(y);
        return Rows;
    }
    std::pair<int, int> Thumb(TScrollControl* Bar) {
        int Position = 0, Size = 0;
        Bar->ThumbRect(Position, Size);
        return {Position, Size};
    }
};
}  // namespace

TEST_F(GridSlimScroll, ColorTonesGiveSlimBarsThatDrawTheirThumb) {
    ASSERT_NE(V, nullptr);
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(Grid->ScrollBarsEx(), ssNone);
    EXPECT_EQ(V->Width(), 6);
    EXPECT_EQ(V->Left() + V->Width(), Grid->ClientWidth());
    EXPECT_EQ(H->Height(), 6);
    EXPECT_EQ(H->Top() + H->Height(), Grid->ClientHeight());
    // The thumb starts below the fixed row, as long as the visible share of the rows.
    const auto [Position, Size] = Thumb(V);
    EXPECT_EQ(Position, Grid->RowHeights(0));
    const int Track = V->Height() - Grid->RowHeights(0);
    EXPECT_EQ(Size, std::max(20, int(std::lround(double(Track) * Grid->VisibleRowCount() / Grid->RowCount()))));
    const std::vector<int> Rows = ThumbRows();
    ASSERT_FALSE(Rows.empty());
    EXPECT_EQ(Rows.front(), V->Top() + Position);
    EXPECT_EQ(Rows.back(), V->Top() + Position + Size - 1);
    // Around the thumb the grid shows through: the thumb is 4 pixels of the 6, and below it the
    // grid's own colour.
    const int Mid = V->Top() + Position + Size / 2;
    EXPECT_FALSE(Silver(V->Left() + 5, Mid));
    EXPECT_EQ(At(V->Left() + 1, V->Top() + Position + Size + 20), Rgb(Grid->Color()));
    // All columns show: the horizontal bar draws no thumb.
    for (int x = H->Left(); x < H->Left() + H->Width(); ++x) EXPECT_FALSE(Silver(x, H->Top() + 1)) << x;
}

TEST_F(GridSlimScroll, APressBeforeOrAfterTheThumbPagesAndTheThumbFollows) {
    const int Visible = Grid->VisibleRowCount();
    const auto [Position, Size] = Thumb(V);
    TestSupport::Click(V->Handle(), POINT{2, Position + Size + 10});
    EXPECT_EQ(Grid->TopRow(), 1 + Visible);
    const auto [Moved, MovedSize] = Thumb(V);
    EXPECT_GT(Moved, Position + Size / 2);
    const std::vector<int> Rows = ThumbRows();
    ASSERT_FALSE(Rows.empty());
    EXPECT_EQ(Rows.front(), V->Top() + Moved);
    EXPECT_FALSE(Silver(V->Left() + 1, V->Top() + Position + 1));
    TestSupport::PumpFor(int(GetDoubleClickTime()) + 20);
    TestSupport::Click(V->Handle(), POINT{2, Moved - 5});
    EXPECT_EQ(Grid->TopRow(), 1);
    (void)MovedSize;
}

TEST_F(GridSlimScroll, DraggingTheThumbScrollsWithIt) {
    const auto [Position, Size] = Thumb(V);
    const POINT Down{2, Position + Size / 2};
    TestSupport::MouseDown(V->Handle(), Down);
    const int Dy = 60;
    TestSupport::MouseMove(V->Handle(), POINT{2, Down.Y + Dy});
    const int N = int(std::lround(double(Dy) / (V->Height() - Grid->RowHeights(0)) * Grid->RowCount()));
    const int Expected = std::max(1, std::min(N + 1, Grid->RowCount() - Grid->VisibleRowCount()));
    EXPECT_GT(Expected, 1);
    EXPECT_EQ(Grid->TopRow(), Expected);
    TestSupport::MouseUp(V->Handle(), POINT{2, Down.Y + Dy});
    // Released: moving over the bar scrolls no more.
    TestSupport::MouseMove(V->Handle(), POINT{2, Down.Y + Dy + 40});
    EXPECT_EQ(Grid->TopRow(), Expected);
    EXPECT_EQ(ThumbRows().front(), V->Top() + Thumb(V).first);
}

TEST_F(GridSlimScroll, TheWheelOverTheBarScrollsAndTheThumbFollows) {
    const int Before = Thumb(V).first;
    // The wheel moves the current row; far enough down, the rows scroll with it.
    for (int i = 0; i < 8; ++i) TestSupport::Wheel(V->Handle(), POINT{2, 100}, -1);
    EXPECT_GT(Grid->TopRow(), 1);
    const int After = Thumb(V).first;
    EXPECT_GT(After, Before);
    EXPECT_EQ(ThumbRows().front(), V->Top() + After);
}

TEST_F(GridSlimScroll, TheHorizontalBarPagesColumns) {
    Grid->SetColCount(20);
    TestSupport::PumpUntilIdle();
    const auto [Position, Size] = Thumb(H);
    EXPECT_EQ(Position, Grid->ColWidths(0));
    EXPECT_TRUE(Silver(H->Left() + Position + Size / 2, H->Top() + 1));
    const int Visible = Grid->VisibleColCount();
    TestSupport::Click(H->Handle(), POINT{Position + Size + 10, 2});
    EXPECT_EQ(Grid->LeftCol(), 1 + Visible);
    EXPECT_TRUE(Silver(H->Left() + Thumb(H).first + 2, H->Top() + 1));
}

TEST_F(GridSlimScroll, NoThumbWhenAllRowsShowAndTheBarsGoWithTheType) {
    Grid->SetRowCount(5);
    TestSupport::PumpUntilIdle();
    EXPECT_TRUE(ThumbRows().empty());
    Grid->SetScrollType(ssNormal);
    TestSupport::PumpUntilIdle();
    EXPECT_EQ(Grid->SlimScrollVert(), nullptr);
    EXPECT_EQ(Grid->SlimScrollHorz(), nullptr);
    EXPECT_EQ(Grid->ScrollBarsEx(), ssBoth);
}

TEST_F(GridSlimScroll, TonesGivenBeforeTheWindowMakeTheBarsWithIt) {
    auto* F = new TForm(nullptr);
    F->SetBounds(0, 0, 300, 200);
    auto* G = new TKivStringGrid(F);
    G->SetColorTones(WhiteTones());
    G->SetParent(F);
    G->SetBounds(0, 0, 280, 180);
    G->SetRowCount(40);
    F->Show();
    TestSupport::PumpUntilIdle();
    ASSERT_NE(G->SlimScrollVert(), nullptr);
    EXPECT_TRUE(G->SlimScrollVert()->Visible());
    EXPECT_EQ(G->ScrollBarsEx(), ssNone);
    delete F;
}
