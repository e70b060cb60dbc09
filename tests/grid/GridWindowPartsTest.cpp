// The grid's window parts: the column stretched after the owner form resizes it, the text the
// in-place editor gets and gives back (real columns, merged areas, markup), the search bar made
// with the window, and the wheel-panning marker at the panning origin.
#include "grid/core/GridFooterPanel.h"
#include "grid/core/GridSearchPanel.h"
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;
using namespace TestSupport;

namespace {
class TEditTextGrid : public TTestGrid {
public:
    using TTestGrid::TTestGrid;
    using TKivStringGrid::GetEditText;
    using TKivStringGrid::SetEditText;
};

class GridWindowParts : public GridTest {
protected:
    TForm* Form = nullptr;
    TEditTextGrid* Grid = nullptr;
    void SetUp() override {
        GridTest::SetUp();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 420, 300);
        Grid = new TEditTextGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 300, 200);
        Grid->SetColCount(4);
        Grid->SetRowCount(10);
        Form->Show();
        PumpUntilIdle();
    }
    void TearDown() override {
        delete Form;
        GridTest::TearDown();
    }
};
}  // namespace

TEST_F(GridWindowParts, TheStretchColumnFillsTheGridAfterTheFormResizesIt) {
    Grid->SizeWithForm = true;
    Grid->ColumnSize()->StretchColumn = 2;
    Grid->ColumnSize()->SetStretch(true);
    for (int c = 0; c < 4; ++c) Grid->SetColWidths(c, 40);
    Grid->ColumnSize()->SetStretch(true);
    struct TCase {
        int DW;
        int GridW;
    };
    const TCase Cases[] = {{60, 360}, {-100, 260}, {25, 285}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.DW);
        Form->SetBounds(0, 0, Form->Width() + C.DW, Form->Height());
        PumpUntilIdle();
        ASSERT_EQ(Grid->Width(), C.GridW);
        int Others = 0;
        for (int c = 0; c < 4; ++c)
            if (c != 2) Others += Grid->ColWidths(c);
        EXPECT_EQ(Grid->ColWidths(2), Grid->ClientWidth() - Others - 1);
        EXPECT_EQ(Grid->ColWidths(3), 40);
    }
    // Without stretching the columns keep their widths.
    Grid->ColumnSize()->SetStretch(false);
    const int Before = Grid->ColWidths(2);
    Form->SetBounds(0, 0, Form->Width() + 30, Form->Height());
    PumpUntilIdle();
    EXPECT_EQ(Grid->ColWidths(2), Before);
}

TEST_F(GridWindowParts, EditTextIsTheBaseCellsTextWithoutMarkup) {
    Grid->SetCells(1, 1, u"<b>bold</b> text");
    Grid->SetCells(2, 2, u"plain");
    Grid->MergeCells(2, 2, 2, 2);   // 2..3 x 2..3, base (2, 2)
    struct TCase {
        int C, R;
        bool Tags;
        const char16_t* Want;
    };
    const TCase Cases[] = {
        {1, 1, false, u"bold text"},
        {1, 1, true, u"<b>bold</b> text"},
        {3, 3, false, u"plain"},   // a cell inside the merged area edits its base
        {2, 3, false, u"plain"},
        {0, 5, false, u""},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.C << "," << C.R << " tags " << C.Tags);
        Grid->EditWithTags = C.Tags;
        Grid->SetNoEditChange(false);
        EXPECT_EQ(Grid->GetEditText(C.C, C.R), C.Want);
        EXPECT_TRUE(Grid->NoEditChange());
    }
    // Written back to the base cell.
    Grid->SetEditText(3, 3, u"edited");
    EXPECT_EQ(Grid->GridCells(2, 2), u"edited");
    EXPECT_EQ(Grid->GridCells(3, 3), u"");
    // A vertically centred grid centres the editor's text.
    Grid->SetVAlignment(vtaCenter);
    Grid->GetEditText(1, 1);
    EXPECT_TRUE(Grid->EditVCenter());
    Grid->SetVAlignment(vtaTop);
    Grid->GetEditText(1, 1);
    EXPECT_FALSE(Grid->EditVCenter());
}

TEST_F(GridWindowParts, EditTextFollowsTheDisplayedColumnOrder) {
    for (int c = 0; c < 4; ++c) Grid->SetCells(c, 1, Utf8ToString("c" + std::to_string(c)));
    Grid->HideColumn(1);   // display column 1 shows real column 2
    ASSERT_EQ(Grid->RealColIndex(1), 2);
    EXPECT_EQ(Grid->GetEditText(1, 1), u"c2");
    Grid->SetEditText(1, 1, u"new");
    EXPECT_EQ(Grid->AllCells(2, 1), u"new");
    Grid->UnHideColumn(1);
    EXPECT_EQ(Grid->Cells(1, 1), u"c1");
}

TEST_F(GridWindowParts, TheSearchBarIsMadeWithTheWindowAndSizedByItsSettings) {
    TSearchPanel* P = Grid->SearchPanel();
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->Parent(), Grid);
    EXPECT_FALSE(P->Visible());
    EXPECT_EQ(P->Height(), 0);
    // A grid whose search footer shows when its window is made.
    auto* Second = new TEditTextGrid(Form);
    Second->SearchFooter()->Visible = true;
    Second->SetParent(Form);
    Second->SetBounds(0, 0, 300, 180);
    PumpUntilIdle();
    ASSERT_NE(Second->SearchPanel(), nullptr);
    EXPECT_TRUE(Second->SearchPanel()->Visible());
    EXPECT_EQ(Second->SearchPanel()->Height(), 32);
    EXPECT_EQ(Second->SearchPanel()->Top(), Second->ClientHeight() - 32);   // along the bottom edge
}

TEST_F(GridWindowParts, TheWheelPanMarkerIsDrawnAtThePanningOrigin) {
    Grid->SetRowCount(60);
    for (TIntelliPan Mode : {ipVertical, ipHorizontal, ipBoth}) {
        SCOPED_TRACE(int(Mode));
        Grid->IntelliPan = Mode;
        Grid->Invalidate();
        PumpUntilIdle();
        SendMessageW(Grid->Handle(), WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(150, 100));
        // The marker's rim (black) and face (white) show inside its square; the magenta around it
        // is transparent.
        int Black = 0, Magenta = 0;
        for (int Y = 0; Y < 32; ++Y)
            for (int X = 0; X < 32; ++X) {
                const uint32_t C = ShownPixel(Form, Grid, 150 + X, 100 + Y);
                Black += C == 0;
                Magenta += C == 0xFF00FF || C == 0xFF00FFu;
            }
        EXPECT_GT(Black, 60);
        EXPECT_EQ(Magenta, 0);
        SendMessageW(Grid->Handle(), WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(150, 100));   // stops
        PumpUntilIdle();
    }
    // The three markers differ: arrows up and down against left and right.
    TBitmap V, H;
    V.LoadFromResourceName(nullptr, u"INTLI3");
    H.LoadFromResourceName(nullptr, u"INTLI2");
    ASSERT_EQ(V.Width(), 32);
    EXPECT_EQ(V.Canvas()->Pixels(16, 5), TColor(0));
    EXPECT_NE(H.Canvas()->Pixels(16, 5), TColor(0));
    EXPECT_EQ(H.Canvas()->Pixels(5, 16), TColor(0));
}

TEST_F(GridWindowParts, TheFloatingFootersPanelShowsTheLastRowUnderTheColumns) {
    TFooterPanel* P = Grid->FooterPanel();
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->Parent(), Grid);
    EXPECT_FALSE(P->Visible());
    EXPECT_EQ(P->Height(), 0);
    for (int c = 0; c < 4; ++c) Grid->SetCells(c, 9, u"WWWW");
    Grid->FloatingFooter()->SetVisible(true);
    PumpUntilIdle();
    EXPECT_TRUE(P->Visible());
    EXPECT_EQ(P->Height(), Grid->DefaultRowHeight() - 1);
    EXPECT_EQ(P->Top() + P->Height(), Grid->ClientHeight());   // along the bottom edge
    // The panel shows the last row's texts (dark pixels over the panel's face) under columns 1..3.
    auto Dark = [&](int X0, int X1) {
        int N = 0;
        for (int Y = 0; Y < P->Height(); ++Y)
            for (int X = X0; X < X1; ++X) N += (ShownPixel(Form, P, X, Y) & 0xFF) < 0x60;
        return N;
    };
    int X = 0;
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_GT(Dark(X + 2, X + Grid->ColWidths(c) - 2), 10);
        X += Grid->ColWidths(c) + Grid->GridLineWidth();
    }
    // Emptied texts leave the panel's face.
    for (int c = 0; c < 4; ++c) Grid->SetCells(c, 9, u"");
    P->Invalidate();
    PumpUntilIdle();
    EXPECT_EQ(Dark(Grid->ColWidths(0) + 4, Grid->ColWidths(0) + 30), 0);
    Grid->FloatingFooter()->SetVisible(false);
    EXPECT_FALSE(P->Visible());
    EXPECT_EQ(P->Height(), 0);
}
