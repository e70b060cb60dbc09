// The application's visual style colours the grid: choosing a style other than the plain one
// gives the grid the style's cell fill, line and text colours (drawn so) and removes the fixed
// lines, and the in-place editors opened afterwards take the fill and text colours; the plain
// style changes nothing.
#include "host/vcl/Themes.h"
#include "tests/grid/edit/EditTestUtil.h"
#include "tests/host/vcl/VclTestUtil.h"

using namespace EditTests;
using namespace TestSupport;

namespace {

const TColor Fill = TColor(0x302820), Lines = TColor(0x504840), FixedLines = TColor(0x706860),
             Ink = TColor(0xE0E8F0), SelectedInk = TColor(0x00FFFF), FixedInk = TColor(0xC0C0C0);

std::shared_ptr<TCustomStyleServices> DarkStyle() {
    auto S = std::make_shared<TCustomStyleServices>(u"Dark slate");
    S->SetElementColor(tgCellNormal, ecFillColor, Fill);
    S->SetElementColor(tgCellNormal, ecBorderColor, Lines);
    S->SetElementColor(tgCellNormal, ecTextColor, Ink);
    S->SetElementColor(tgCellSelected, ecTextColor, SelectedInk);
    S->SetElementColor(tgFixedCellNormal, ecBorderColor, FixedLines);
    S->SetElementColor(tgFixedCellNormal, ecTextColor, FixedInk);
    return S;
}

class StyleColors : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        Grid->SetOptions(Grid->Options() + TGridOptions{goFixedVertLine, goFixedHorzLine});
        Grid->SetColor(clWindow);
        Grid->Font()->SetColor(clWindowText);
    }
    void TearDown() override {
        TStyleManager::SetStyle(nullptr);
        EditFixture::TearDown();
    }
    uint32_t ShownAt(int c, int r) {
        Grid->Invalidate();
        Grid->Update();
        PumpUntilIdle();
        const TRect R = Grid->CellRect(c, r);
        return VclTests::ShownColour(Grid, R.Right - 4, R.Top + 3);
    }
};

struct TEditorCase {
    const char* Name;
    TEditorType Kind;
};
const TEditorCase Editors[] = {{"Normal", edNormal}, {"Spin", edSpinEdit}, {"ComboEdit", edComboEdit},
                               {"EditBtn", edEditBtn}, {"Memo", edMemoDropDown}, {"Calculator", edCalculatorDropDown}};

}  // namespace

TEST_F(StyleColors, ThePlainStyleChangesNothing) {
    TStyleManager::SetStyle(nullptr);
    EXPECT_EQ(StringToUtf8(StyleServices()->Name()), "Windows");
    EXPECT_FALSE(Grid->FUseVCLStyles);
    EXPECT_EQ(Grid->Color(), clWindow);
    EXPECT_TRUE(Grid->Options().Contains(goFixedVertLine));
    // A chosen style that is not enabled does not count either.
    auto S = DarkStyle();
    S->SetEnabled(false);
    TStyleManager::SetStyle(S);
    EXPECT_FALSE(Grid->FUseVCLStyles);
    EXPECT_EQ(Grid->Color(), clWindow);
    EXPECT_EQ(Grid->Font()->Color(), clWindowText);
}

TEST_F(StyleColors, AChosenStyleColoursTheGridAndItsEditors) {
    const uint32_t Before = ShownAt(2, 3);
    TStyleManager::SetStyle(DarkStyle());
    EXPECT_TRUE(Grid->FUseVCLStyles);
    EXPECT_EQ(Grid->Color(), Fill);
    EXPECT_EQ(Grid->GridLineColor(), Lines);
    EXPECT_EQ(Grid->GridFixedLineColor(), FixedLines);
    EXPECT_FALSE(Grid->Options().Contains(goFixedVertLine));
    EXPECT_FALSE(Grid->Options().Contains(goFixedHorzLine));
    EXPECT_EQ(Grid->Font()->Color(), Ink);
    EXPECT_EQ(Grid->SelectionTextColor, SelectedInk);
    EXPECT_EQ(Grid->FixedFont()->Color(), FixedInk);
    EXPECT_NE(Before, VclTests::Rgb(Fill));
    EXPECT_EQ(ShownAt(2, 3), VclTests::Rgb(Fill)) << "the cells are drawn on the style's fill";
    // Every editor opened over a cell takes the fill and the text colour.
    for (const TEditorCase& E : Editors) {
        SCOPED_TRACE(E.Name);
        Kind = E.Kind;
        Go(2, 3);
        Key(VK_F2);
        PumpUntilIdle();
        ASSERT_TRUE(Grid->EditMode);
        TWinControl* Ed = Grid->EditCtrl ? Grid->EditCtrl : Grid->InplaceEditor();
        ASSERT_NE(Ed, nullptr);
        EXPECT_EQ(Ed->Color(), Fill);
        EXPECT_EQ(Ed->Font()->Color(), Ink);
        Key(VK_ESCAPE);
        PumpUntilIdle();
        EXPECT_FALSE(Grid->EditMode);
    }
}

TEST_F(StyleColors, TextColoursOnlyWhereTheStyleGivesThem) {
    const TColor Selected = Grid->SelectionTextColor;
    auto S = std::make_shared<TCustomStyleServices>(u"Fill only");
    S->SetElementColor(tgCellNormal, ecFillColor, Fill);
    S->SetElementColor(tgCellNormal, ecTextColor, clNone);
    TStyleManager::SetStyle(S);
    EXPECT_EQ(Grid->Color(), Fill);
    EXPECT_EQ(Grid->Font()->Color(), clWindowText) << "clNone is no colour";
    EXPECT_EQ(Grid->SelectionTextColor, Selected);
    // Back to the plain style: the grid no longer counts as styled.
    TStyleManager::SetStyle(nullptr);
    EXPECT_FALSE(Grid->FUseVCLStyles);
}

// Fixed and selected cells are painted with the style's own parts instead of the look's
// gradients and edges; the plain style leaves them to the look.
TEST_F(StyleColors, FixedAndSelectedCellsArePaintedWithTheStylesParts) {
    const TColor FixedFill = TColor(0x2060A0), SelectedFill = TColor(0x20A040);
    Grid->SetLook(glXP);
    Go(2, 3);
    auto S = DarkStyle();
    S->SetElementColor(tgFixedCellNormal, ecFillColor, FixedFill);
    S->SetElementColor(tgCellSelected, ecFillColor, SelectedFill);
    EXPECT_FALSE(Grid->IsStyled());
    const uint32_t LookHeader = ShownAt(2, 0);
    TStyleManager::SetStyle(S);
    EXPECT_TRUE(Grid->IsStyled());
    EXPECT_NE(LookHeader, VclTests::Rgb(FixedFill));
    EXPECT_EQ(ShownAt(2, 0), VclTests::Rgb(FixedFill)) << "a fixed cell shows the style's fixed part";
    EXPECT_EQ(ShownAt(0, 3), VclTests::Rgb(FixedFill));
    TGridRect Sel;
    Sel.Left = 2, Sel.Top = 5, Sel.Right = 3, Sel.Bottom = 6;
    Grid->SetSelection(Sel);
    EXPECT_EQ(ShownAt(3, 6), VclTests::Rgb(SelectedFill)) << "a selected cell shows the style's selected part";
    EXPECT_EQ(ShownAt(4, 6), VclTests::Rgb(Fill)) << "other cells keep the style's fill";
    TStyleManager::SetStyle(nullptr);
    EXPECT_FALSE(Grid->IsStyled());
    EXPECT_EQ(ShownAt(2, 0), LookHeader);
}
